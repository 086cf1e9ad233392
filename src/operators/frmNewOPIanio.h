#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include <QHash>

#include "core/RegistroLeido.h"
#include "core/ui/LecturaEntera.h"

class BDatos;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Recordset;

// Management of the integrated-production operators (ATRIA groups for the wooded-pasture crop):
// the operators, their campaigns, each campaign's holding notebooks and each notebook's parcels,
// with the notebook tools (parcels of a notebook, certification body and technical service
// applied to notebooks, notebooks carried over from the previous campaign).
class frmNewOPIanio : public QDialog {
    Q_OBJECT
public:
    explicit frmNewOPIanio(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Provincia: the province name handed to the operator dialog; CodCEini: a notebook code whose
    // first 11 characters choose the operator; KeyParcIni: the parcel row to select ("~" + year +
    // CODIGOPT); AnioC: the campaign to select; Ciclo: 1 to 3 (any other value is 1). Returns the
    // parcel chosen to be shown in the main window ("text~yyyy" + CODIGOPT), or empty.
    QString Mostrar(const QString& Provincia, const QString& CodCEini, const QString& KeyParcIni, int AnioC,
                    int Ciclo);

    // Why the operator (or ATRIA) of that code cannot be deleted: its campaigns, and the
    // notebooks in them, hold its code. Empty when it can be deleted.
    static QString MotivoNoBorrar(BDatos& bd, const QString& codOPI);

    // State the window works on
    QString CodigoOperador() const { return codOPI_; }
    int Campania() const { return campania_; }
    QString CuadernoSeleccionado() const { return cuaderno_; }

    // Notebooks of the older code form in a campaign (any operator).
    bool HayCodigosAntiguos(int campania);
    // Offers the replacement of the older codes: 1 when the user accepted it, 0 otherwise.
    int OfreceCambioCodigos();

    // ---- Controls ----
    QFrame* Frame2 = nullptr;
    QLabel *Label1 = nullptr, *lblAnios = nullptr;
    QComboBox *cmbOPI = nullptr, *cmbAnios = nullptr;
    std::vector<QPushButton*> cmdNewOPI;   // 1 new, 2 edit
    QPushButton *cmdAgendaOPI = nullptr, *cmdDelOPI = nullptr, *cmdNewCampaniaOPI = nullptr,
                *cmdEditCampania = nullptr, *cmdDelCampaniaOPI = nullptr, *cmdDecaimiento = nullptr;
    QFrame* FraEccAPI = nullptr;
    QLabel *lblCmbECI = nullptr, *Label4 = nullptr;
    QLineEdit *txtEcc = nullptr, *txtCodAPI = nullptr;
    QPushButton* cmdAplicEccAPI = nullptr;
    QFrame* fraCuadernos = nullptr;
    QLabel *lblOPICampania = nullptr, *Label2 = nullptr;
    QTreeWidget* lvwCExplot = nullptr;
    QPushButton *cmdVerCE = nullptr, *cmdNewCuaderno = nullptr, *cmdNewMultiCE = nullptr, *cmdImprCE = nullptr;
    QGroupBox* fraCE = nullptr;
    QComboBox* cmbCiclo = nullptr;
    std::vector<QLineEdit*> txtDCE;        // 3 to 7
    std::vector<QLabel*> lblDCE;           // 3 to 7
    QGroupBox* Frame3 = nullptr;
    QPushButton* cmdCopiaServTec = nullptr;
    std::vector<QPushButton*> cmdAdParc2CE;   // 1 add, 2 remove
    QLabel *Label3 = nullptr, *Label5 = nullptr;
    QTreeWidget* lvwParcelas = nullptr;
    QPushButton *cmdAyudaMain = nullptr, *cmdSalir = nullptr, *cmdDummy = nullptr;
    // update panel
    QFrame* fraNewMultiCE = nullptr;
    QLabel *lblActCE = nullptr, *lblActCEhlp = nullptr;
    std::vector<QLabel*> lblAplSThlp;      // 0 to 2
    QTreeWidget* lvwAdCE = nullptr;
    QPushButton *cmdActualizaCE = nullptr, *cmdActSTR = nullptr, *cmdCancelActCE = nullptr, *cmdAyudaAct = nullptr;
    std::vector<QPushButton*> cmdSelParc;  // 0 unmark all, 1 mark all
    QMenu* mnuOptMarca = nullptr;

    // ---- Event handlers, public so that the window can be driven as a user would ----
    void cmbOPI_Click();
    void cmbAnios_Click();
    void cmbCiclo_Click();
    void cmdDecaimiento_Click();
    // The notebook selected opened in the notebook window; a new notebook of the operator.
    void AbreCuadernoSeleccionado();
    void cmdNewCuaderno_Click();
    void cmdAgendaOPI_Click();
    void lvwCExplot_ItemClick(QTreeWidgetItem* item);
    void lvwParcelas_DblClick();
    void cmdNewOPI_Click(int Index);
    void cmdDelOPI_Click();
    void cmdDelCampaniaOPI_Click();
    void AbreCampaniaOPI(int Modo);
    void cmdImprCE_Click();
    void cmdAyudaMain_Click();
    void cmdAdParc2CE_Click(int Index);
    void cmdAplicEccAPI_Click();
    void cmdCopiaServTec_Click();
    void cmdNewMultiCE_Click();
    void cmdActualizaCE_Click();
    void cmdActSTR_Click();
    void cmdCancelActCE_Click();
    void cmdSelParc_Click(int Index);
    void MarcaSeleccionados(bool marca);
    void cmdAyudaAct_Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PreparaVentana();
    void Form_Activate();
    int LeeCampaniasOPI(QComboBox* lista, const QString& codOPI);
    void LeeEccApiOPI(const QString& codOPI, int anio);
    int LeeCuadernosOPI(const QString& codOPI, int anio);
    void LimpiaListas();
    void RellenaOperadores();
    int LeeCuadernosAnteriores(int modo, int anio);
    void RefrescaDatosCuaderno();
    void MuestraPanel(bool abierto);
    QString NombreOperador() const;
    QString NombreProvinciaOperador() const;
    // Selects the notebook row of that code, as a click on it does; nothing when it is not listed.
    void SeleccionaCuaderno(const QString& codigo);
    void CompruebaEccApiMostrados();
    void CopiaCuadernos();
    void CopiaServicio();
    void LeeServiciosMostrados();
    void LeeParcelasMostradas();
    void LeeParcelas(const QString& condicion, const QString& dato, QHash<QString, RegistroLeido>& leidas);
    void GuardaEnParcelas(const QString& condicion, const QString& dato, const QVariant& valor,
                          const QHash<QString, RegistroLeido>& leidas);
    static QString DatoTecnicoParcela();
    static QString DondeParcela(Recordset& rs);

    QString provincia_, codOPI_, cuadernoIni_, parcelaIni_, cuaderno_, resultado_;
    int ciclo_ = 1, campania_ = 0, campaniaIni_ = 0;
    bool cargando_ = false;
    int ordenCExplot_ = -1, ordenParcelas_ = -1, ordenAdCE_ = -1;
    // the technical service the update panel shows and copies: type, company and technician of
    // the notebook chosen when the panel opened
    QString servicioCopia_[3];
    QString origenServicio_;   // that notebook
    // the service of each notebook the panel lists and the technician of each of their parcels,
    // as read when the panel showed them (by the condition that finds each row)
    QHash<QString, RegistroLeido> serviciosLeidos_, tecnicosLeidos_;
    // the notebook datum of the campaign's parcels in the holding of each notebook the panel
    // lists to carry over, as read when the panel showed them
    QHash<QString, RegistroLeido> cuadernosLeidos_;
    // a notebook's parcel list read over a damaged file is not shown: told once while the window is open
    ui::AvisoDanioVentana avisoDanio_;
};
