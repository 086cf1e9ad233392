#pragma once
#include <QDialog>
#include <QIcon>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/LecturaEntera.h"
#include "parcels/mdlBuscaParcelas.h"

class BDatos;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;

// Finds parcel-campaigns of the data database by a parcel datum (tab 1), by an operation datum
// (tab 2) or by province and campaign (tab 3), lists them, and hands one back to the caller or
// makes the found group the selection (D_PARCELAS.MARCA). Mode "COMPLETO" serves the printing
// of the data sheets of the found group.
class frmSelParcela : public QDialog {
    Q_OBJECT
public:
    explicit frmSelParcela(QWidget* parent = nullptr);

    BDatos* BDs = nullptr;   // the data database, set by the caller

    // valor: province name to preselect on tab 3. Campania: campaign text to preselect; out,
    // the chosen parcel's campaign. Prov, Term: out, the chosen parcel's province and
    // municipality (after "Imprimir" in mode "COMPLETO": the search description and the count
    // text). NomParc: out, the chosen parcel's list text. Ciclo: vegetables cycle in and out.
    // Returns 0 cancelled, 1 a parcel chosen, 2 chosen and the group marked, 99 the group
    // marked for printing. With 0 nothing is written back.
    int Mostrar(const QString& valor, QString& Campania, QString& Prov, QString& Term, QString& NomParc,
                const QString& Modo, int& Ciclo);

    // The text that describes the search of a tab (empty on failure).
    QString TituloBusqueda(int tab) const;

    QTabBar* TabStrip1 = nullptr;
    std::vector<QFrame*> fraCriterio;   // 1..3
    QStackedWidget* pilaCriterios_ = nullptr;   // the criteria of the tab shown
    QComboBox *cmbDatParc = nullptr, *cmbCriterios = nullptr, *cmbAnioC = nullptr;
    QPushButton* cmdSinDato = nullptr;
    QComboBox *cmbOpc = nullptr, *cmbDatOpc = nullptr, *cmbValor = nullptr;
    QPushButton* cmdSinDatoOPC = nullptr;
    QComboBox *cmbProvincias = nullptr, *cmbAnios = nullptr;
    QLabel *lblTotal = nullptr, *Label8 = nullptr, *lblHlpImp = nullptr;
    QTreeWidget* lvwParcelas = nullptr;
    QLineEdit* txtCiclo = nullptr;
    QComboBox* cmbCiclo = nullptr;
    QCheckBox* chkMarcar = nullptr;
    QPushButton *cmdImprimir = nullptr, *cmdAceptar = nullptr, *cmdCancelar = nullptr, *cmdAyuda = nullptr,
                *cmdDummy = nullptr;

    // Handlers, public so that the window's behaviour can be driven as the user drives it.
    void TabStrip1_Click(int tab);
    void cmbDatParc_Click();
    void cmbCriterios_Click();
    void cmdSinDato_Click();
    void cmbOpc_Click();
    void cmbDatOpc_Click();
    void cmbValor_Click();
    void cmdSinDatoOPC_Click();
    void BuscaPorProvincia();
    void cmbCiclo_Click();
    void lvwParcelas_ColumnClick(int columna);
    void lvwParcelas_DblClick();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdImprimir_Click();
    void cmdAyuda_Click();

protected:
    void done(int r) override;

private:
    void CreaControles();
    QFrame* CreaMarcoBusqueda();
    QHBoxLayout* CreaBotones();
    void Conecta();
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload();
    void LeeCamposOpc(const QString& tipo);
    void BuscaParcelas(const QString& columna, const QString& valor, short campania);
    bool MarcaSeleccion();
    short CampaniaFiltro() const;
    void VaciaLista();
    // Runs a reading of the window's lists; a damage met leaves them for the window to show
    // nothing of it, and is told to the user once while the window is open.
    bool LeeEntera(const std::function<void()>& lectura);
    // False, with the user told why, while the list shown lacks what a damaged file kept from it.
    bool ListaEntera(const QString& consecuencia);

    QString modo_;
    int resultado_ = 0;
    mdlBuscaParcelas::EstadoBusqueda e_;   // ready flag, tab, operation type, cycle, criteria
    short anioProv_ = 0;                  // campaign year of tab 3
    int colOrden_ = 0;
    QString campania_, prov_, term_, nomParc_, valor_;
    int ciclo_ = 0;
    int critBusca_ = 1, critBusca2_ = 0;
    bool descargado_ = false;
    ui::AvisoDanioVentana avisoDanio_;
    std::optional<ErrorBD> danio_;   // the damage that left the list (or its criteria) unread
    QIcon iconoCultivo_;             // the crop's icon, before each parcel found
};
