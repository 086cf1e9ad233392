#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <vector>

#include "core/ui/LecturaEntera.h"

class BDatos;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class Recordset;

// Finds parcels, lists each once with a tick box, and runs one action on every ticked parcel:
//   mode 1  opens a new campaign for them (their row of the listed campaign copied to the new
//           year, their enclosures copied; optionally their holding notebooks carried to an
//           operator of the new campaign);
//   mode 2  joins them to a holding notebook (code, operator, holding, technician, order);
//   mode 3  writes one value into one datum of their row of the campaign.
// A run writes every ticked parcel or none: it shows its progress, can be cancelled, and a
// failure or a cancel leaves the database as it was.
class frmNewMultiParc2 : public QDialog {
    Q_OBJECT
public:
    explicit frmNewMultiParc2(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Modo 1, 2 or 3. DefNomProv/DefNomTerm: province and municipality names to preselect
    // (modes 1 and 3). auxDato: mode 2 the notebook code, mode 3 the datum's description.
    // auxdato2: mode 2 the notebook's holding name, mode 3 the value to write. sCampania: the
    // campaign label to preselect (mode 1) or the only campaign (mode 3). CdDato: mode 3, the
    // D_PARCELAS column to write. Returns 0; 1 once a run of mode 2 or 3 has written; 99 when
    // the user chose to register an operator for the new campaign first (mode 1).
    int Mostrar(int& Modo, const QString& DefNomProv, const QString& DefNomTerm, const QString& auxDato,
                const QString& auxdato2, const QString& sCampania, const QString& CdDato);

    // ---- Controls (public so that the window can be driven as the user drives it) ----
    QGroupBox* Frame1 = nullptr;
    std::vector<QRadioButton*> optModoBusca;   // 1 province/municipality, 2 parcel datum, 3 all
    std::vector<QGroupBox*> fraModoBusca;      // 1..3
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr;
    QComboBox *cmbDatParc = nullptr, *cmbValorDParc = nullptr;
    QLabel* lblProvincia = nullptr;
    std::vector<QLabel*> lblCriterio;          // 0, 1 and 3
    QGroupBox* fraAnioBusca = nullptr;
    QComboBox* cmbAnios = nullptr;
    QLabel *Label1 = nullptr, *lblHLPAnio = nullptr;
    std::vector<QRadioButton*> optExplot;      // 1 holder, 2 representative
    std::vector<QPushButton*> cmdSelParc;      // 0 untick all, 1 tick all
    QLabel *lblEncontradas = nullptr, *Label8 = nullptr;
    QProgressBar* prgNuevas = nullptr;
    QTreeWidget* lvwParcelas = nullptr;
    QMenu* mnuOptMarca = nullptr;
    QAction *mnuMarcar = nullptr, *mnuDesMarcar = nullptr;
    QGroupBox* fraNewCamp = nullptr;
    QLabel* lblNewAnio = nullptr;
    QLineEdit* txtAnio = nullptr;
    QPushButton *cmdAtras = nullptr, *cmdAvance = nullptr;
    QCheckBox* chkActCE = nullptr;
    QComboBox* cmbOPI = nullptr;
    QLabel* lblHlpAd2CE = nullptr;
    QGroupBox* fraMultiDato = nullptr;
    QLabel *lblDescDato = nullptr, *lblValorDato = nullptr;
    QPushButton *cmdAbrir = nullptr, *cmdSalir = nullptr, *cmdAyuda = nullptr, *cmdDummy = nullptr;
    QPushButton* cmdCancelar = nullptr;        // shown while a run goes on: stops it, writing nothing

    // List columns.
    enum Columna { colCodigo = 0, colNombre, colProvTerm, colLastAnio, colExplotacion, colTitular, colTecnico };

    // ---- Handlers ----
    void optModoBusca_Click(int Index);
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmbDatParc_Click();
    void cmbValorDParc_Click();
    void cmbAnios_Click();
    void optExplot_Click(int Index);
    void cmdSelParc_Click(int Index);
    void lvwParcelas_ColumnClick(int columna);
    void mnuMarcar_Click();
    void mnuDesMarcar_Click();
    void txtAnio_Change();
    void cmdAtras_Click();
    void cmdAvance_Click();
    void chkActCE_Click();
    void cmdAbrir_Click();
    void cmdSalir_Click();
    void cmdAyuda_Click();

    // ---- State a caller or a test reads ----
    int Resultado() const { return resultado_; }
    int ModoBusca() const { return modoBusca_; }
    int CampaniaFiltro() const { return filtroAnio_; }
    int VistaTitular() const { return vistaTitular_; }
    QString ColumnaRepresentante() const { return colRepresentante_; }
    QString ColumnaTecnico() const { return colTecnico_; }
    bool EnMarcha() const { return enMarcha_; }
    // Rows of the list, ticked or not; a row's parcel code (key without its "K").
    QList<QTreeWidgetItem*> Filas() const;
    static QString CodigoFila(const QTreeWidgetItem* fila);

    // Closing the window (Esc, the title bar) while a run goes on cancels the run instead.
    void reject() override;

private:
    void Form_Load();
    void PreparaVentana();
    void LeeColumnasCuaderno();
    void LeeCriterioBusca();
    void BuscaParcelas(BDatos& bd, const QString& columna, const QString& valor);
    void VaciaLista();
    void MarcaSeleccionadas(bool marca);
    void AjustaBotonAbrir();

    // Runs (frmNewMultiParc2Acciones.cpp).
    int HayParcelasMarcadas();
    void AbreCampaniaMarcadas();
    void AniadeMarcadasCE();
    void IntroduceDatoParcelas();
    // How the new campaign of one parcel went.
    enum class Apertura { Abierta, YaAbierta, SinOrigen };
    Apertura AbreCampaniaParcelas(Recordset& nuevas, const QString& codigo, int anioAnt, int anioNuevo);
    void CreaCuadernoCampania(const QString& codAnt, const QString& codNuevo, int anio, const QString& entidad,
                              const QString& api);
    void AniadeParcelasCE(const QString& codigo, int anio, const QString& explotacion, const QString& tecnico);
    // Walks the ticked rows inside one transaction: 'trabajo' does one parcel. Returns true when
    // the run was written whole; false when it was cancelled or failed (nothing written, the
    // user told why).
    template <class F> bool Recorre(F&& trabajo);
    void EmpiezaMarcha();
    void TerminaMarcha();

    int modo_ = 1;
    int resultado_ = 0;
    bool cargada_ = false;
    int modoBusca_ = 0;
    int filtroAnio_ = 0;
    QString codProvincia_, codTermino_;
    QString campoDato_;
    int critBusca_ = 1;
    QString campoCuaderno_, colRepresentante_, colTecnico_;
    int colOrden_ = 0;
    int vistaTitular_ = 0;
    int anioCuaderno_ = 0;
    QString defNomProv_, defNomTerm_, auxDato_, auxDato2_, campania_, cdDato_;
    bool enMarcha_ = false;
    bool cancelar_ = false;
    std::vector<QWidget*> bloqueados_;   // controls disabled while a run goes on
    ui::AvisoDanioVentana avisoDanio_;   // tells the user once that the database is damaged
};
