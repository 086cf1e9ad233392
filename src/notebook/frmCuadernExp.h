#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include "core/RegistroLeido.h"
#include "core/ui/LecturaEntera.h"

class BDatos;
class fraOpImpCuaderno;
class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The holdings' field notebooks of one campaign: the notebook list, the chosen notebook's
// header sheet (laid out from X_CUADERNOS, edited and saved into D_CUADERNOS), its parcels
// and land-register enclosures, and the commands that create, recode, delete, exchange and
// list notebooks. Opened by the main window (origin "MAIN": a double-click on a parcel hands
// its go-to key back) and by the operators window (origin "OPI").
//
// Window, selection and lists: frmCuadernExp.cpp; commands: frmCuadernExpComandos.cpp;
// header sheet: frmCuadernExpFicha.cpp.
class frmCuadernExp : public QDialog {
    Q_OBJECT
public:
    explicit frmCuadernExp(QWidget* parent = nullptr);
    ~frmCuadernExp() override;

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Origen "MAIN" or "OPI"; CuadernoSel the notebook to select (operator code + "-----":
    // the template of a new notebook of that operator); AnioC the campaign (below 1: the most
    // recent); Modo 1 opens straight into a new notebook, 2 browses; Ciclo the vegetables
    // cycle (outside 1..3 counts as 1). Returns the go-to-parcel key of a double-clicked
    // parcel (origin "MAIN"), else the code of the last notebook made or recoded, else "".
    QString Mostrar(const QString& Origen, const QString& CuadernoSel, const QString& Provincia, int AnioC, int Modo,
                    int Ciclo);

    // ---- controls (names as the window's design has them) ----
    QMenuBar* barraMenus = nullptr;
    QMenu *mnuArchivo = nullptr, *mnuEdicion = nullptr, *mnuPrefs = nullptr;
    std::vector<QAction*> mnuNuevo;        // 1 new notebook, 2 change the code (0 unused)
    std::vector<QAction*> mnuImpPortada;   // 0..3 cover preview and printing
    QAction *mnuAdParcelas = nullptr, *mnuDelCuaderno = nullptr, *mnuExportar = nullptr, *mnuImportar = nullptr,
            *mnuSep03 = nullptr, *mnuVistaPrevC = nullptr, *mnuImpFichas = nullptr, *mnuSep04 = nullptr,
            *mnuSalir = nullptr, *mnuEditar = nullptr, *mnuDefLogoPI = nullptr, *mnuLogoPI = nullptr;
    QToolBar* tlbCuaderno = nullptr;
    QPushButton* cmdAyudaMain = nullptr;
    QFrame* fraOrden = nullptr;
    QLabel* Label19 = nullptr;
    QLineEdit* txtOrden = nullptr;

    QLabel* Label1 = nullptr;
    QComboBox* cmbCiclo = nullptr;
    QComboBox* cmbAnios = nullptr;
    QLabel* lblCampAzucar = nullptr;
    QTreeWidget* lvwLista = nullptr;

    QLabel *lblImgLogo = nullptr, *lblFondo = nullptr, *imgLogoECI = nullptr;   // certification body's logo
    QLabel *lblImgLogoPI = nullptr, *lblFondoPI = nullptr, *imgLogoPI = nullptr; // integrated-production logo
    QLabel* imgControl = nullptr;                                                 // scratch picture

    QFrame* fraFicha = nullptr;
    QLabel *lblNombre = nullptr, *lblExplotacion = nullptr, *lblSuperficies = nullptr;
    QLabel* lblParcelasFuera = nullptr;   // vegetables: the notebook's parcels the list leaves out, and why
    std::vector<QLabel*> lblDCuaderno;       // header captions, 1..n (0: template)
    std::vector<QLineEdit*> txtDCuaderno;    // header cells, 1..n (0: template)
    std::vector<QPushButton*> cmdAgenda;     // agenda buttons, 1..n (0: template): the cell's card
    QListWidget* lstPar = nullptr;           // pick list of the current cell

    QTabBar* TabParcYRecin = nullptr;
    std::vector<QFrame*> fraPAyREC;          // 1 parcels, 2 enclosures
    std::vector<QLabel*> lblPAyRec;
    std::vector<QPushButton*> cmdImpPAyRec, cmdPAyRecExcel;
    QTreeWidget *lvwParcelas = nullptr, *lvwRefParcSIG = nullptr;

    // Place of the print options panel and previews: laid over the window while open.
    QWidget* fraOpImp = nullptr;
    fraOpImpCuaderno* panelImp = nullptr;    // the same widget: options, previews and printing
    QPushButton* cmdDummy = nullptr;         // takes the focus away from the lists

    // The toolbar key of that name ("Nuevo", "Editar", ...); null when there is none.
    QAction* BotonToolbar(const QString& clave) const;

    // ---- selection and lists ----
    void cmbAnios_Click();
    void lvwLista_ItemClick(QTreeWidgetItem* item);
    void cmbCiclo_Click();
    void TabParcYRecin_Click();
    void lvwParcelas_DblClick();
    void lvwRefParcSIG_DblClick();
    void lvwParcelas_ColumnClick(int columna);
    void lvwLista_ColumnClick(int columna);
    void cmdAyudaMain_Click();

    // ---- printing (frmCuadernExpImpresion.cpp) ----
    void ConectaImpresion();
    // Tells the print panel the notebook shown, its parcels and its header as they stand.
    void SincronizaImpresion();
    void mnuAdParcelas_Click();

    // ---- commands ----
    void mnuNuevo_Click(int Index);
    void mnuDelCuaderno_Click();
    void mnuEditar_Click();
    void mnuLogoPI_Click();
    void mnuDefLogoPI_Click();
    void mnuSalir_Click();
    void mnuExportar_Click();
    void mnuImportar_Click();
    void cmdImpPAyRec_Click(int Index);
    void cmdPAyRecExcel_Click(int Index);
    QString TituloListaPAyRec(int Index) const;
    // Picture file of a logo ("Logotipo " + palabra); empty when none was chosen.
    QString EligeFicheroLogo(const QString& palabra);

    // ---- header sheet ----
    int LeeConfigCuaderno();
    void LeeCuaderno(BDatos& bd, const QString& codigo);
    void LimpiaCuaderno();
    void ModoEdicion(bool activo);
    bool Editando() const;
    // Writes the cells into the notebook's row; false (after the engine's reason) when the
    // database refuses them.
    bool GuardaCuaderno(BDatos& bd, const QString& codigo);
    // Ends the editing saving the cells. When they cannot be saved the editing goes on, and on
    // leaving ('alSalir') the user is asked whether to close without them: false while the
    // window is to stay open.
    bool TerminaEdicion(bool alSalir);
    // Cells that could not be saved, on leaving: true (editing ended) when the user closes
    // without them.
    bool SaleSinGuardar();
    void MuestraLogoPI(const QString& ruta);
    void MuestraLogoEntidad(const QString& ruta);
    void AbreListaDato();
    void AnadeDatoALista();
    void txtDCuaderno_Click(int Index);
    void cmdAgenda_Click(int Index);
    // Returns true when the key was handled (and must not reach the cell).
    bool txtDCuaderno_KeyDown(int Index, int tecla);
    void lstPar_DblClick();
    int DatoActual() const { return datoActual_; }
    int TipoEntrada(int i) const;


protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* central_ = nullptr;   // the working area; the print panel takes its place
    QStackedWidget* pilaListas_ = nullptr;   // the parcels' and the enclosures' lists, one place
    QGridLayout* rejillaFicha_ = nullptr;   // the header rows of the sheet   // the working area; the print panel takes its place
    // Fits a logo picture shown into its framed box again (after the box moved or grew).
    void AjustaLogo(QLabel* imagen, QLabel* fondo);
    // Loads (or takes from the loader) a logo and fits it inside its framed box.
    void EncajaLogo(const QString& ruta, QLabel* imagen, QLabel* cargador, QLabel* fondo);
    void CreaControles();
    void CreaMenus();
    void CreaFicha();
    void CreaListas();
    // Loading steps; false when the window must close at once.
    bool Form_Load();
    void Form_Activate();
    // Closing steps; false when the window stays open.
    bool Form_QueryUnload();
    // The notebook list's item with that key, chosen and shown; false when it is not listed.
    bool EligeCuaderno(const QString& codigo);
    // Refills the campaign combo and selects that label (exact), or the first entry.
    void RecargaCampanias(const QString& etiqueta);
    void LlenaParcelas();
    void LlenaRecintos();
    void LlenaListas();
    void SalEdicion();
    void AparcaFoco();
    QTreeWidget* ListaDeIndice(int Index) const;

    // header sheet
    void OcultaLista();
    void CierraListaYVuelve();
    // The sheet's own controls (the frame, captions, cells, agenda buttons), the pick list aside.
    bool EsDeLaFicha(QObject* o) const;

    // state kept from Mostrar
    QString origen_, cuadernoSel_, provincia_;
    int modo_ = 2;
    int anioNuevos_ = 0;      // campaign of new notebooks
    int anioMostrado_ = 0;    // campaign shown
    int ciclo_ = 1;
    bool nuevoPendiente_ = false;
    int configLeida_ = 0;     // 1 when the header definitions were read
    QString ordenCargado_;    // regulation text as loaded
    int tabMostrada_ = 1;     // 1 parcels, 2 enclosures
    QString columnaOrden_;    // parcel-list column last sorted ("" none)
    QString datoCuaderno_;    // "DATO" + notebook datum of the parcels
    QString resultado_;
    bool cerrada_ = false;
    bool cargando_ = false;
    bool editando_ = false;   // the header cells are open to changes
    RegistroLeido cuadernoLeido_;   // the notebook shown, as read when shown
    // the parcel list read over a damaged file is not shown: the user is told once while the window is open
    ui::AvisoDanioVentana avisoDanio_;

    // header sheet state, per datum 1..n
    std::vector<int> tipoEntrada_, campoAgenda_;
    std::vector<QString> claveOpc_, listaAbierta_;
    int datoActual_ = 0;
    int datoLista_ = 0;     // the cell the pick list was opened for (0: none)
    int celdaPulsada_ = 0;  // the cell the mouse button went down on (0: none)
};
