#pragma once
#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/BDatos.h"
#include "core/Recordset.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QGroupBox;
class QListWidget;
class clAplicacion;
class QTableWidget;
class GraficoMuestreo;
class clRecintos;
namespace ValorTecleado {
struct Dato;
}

// The data tab strip: a frame with its tabs along the top. The data frames stand over it.
class TabStripDatos : public QWidget {
    Q_OBJECT
public:
    explicit TabStripDatos(QWidget* parent = nullptr);
    QTabBar* barra = nullptr;
    // Adds a tab with its caption and key; index from 1 as the program counts tabs.
    void Anade(const QString& titulo, const QString& clave);
    int NumTabs() const;
    QString Clave(int indice) const;           // key of tab 1..NumTabs
    int Seleccionado() const;                  // 1..NumTabs, 0 none
    void Selecciona(int indice);               // selects (runs the click handler)
signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// The main window: one crop per opening. It owns the one handle of the data database, the
// parcel-campaign shown (province, municipality, campaign, parcel), the edit lock and the
// data sheets of that parcel-campaign.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Entry of the crop choice: stores the crop as gCultivo, opens the main window for it
    // (modeless) and runs its load. The window deletes itself when closed.
    static void Mostrar(const QString& NombreCultivo);
    // The main window open now, or nullptr.
    static frmMain* Instancia();

    // ---- Window-level state ----
    BDatos BDDatos;                       // the data database
    int EstadoBD = -1;                    // -1 locked, 1 unlocked
    Recordset RecDParc;                   // D_PARCELAS row of the parcel-campaign shown
    QString NomProvincia, NomTermino, TxtCampania, TxtParcela, NomParcela;
    QString CodProvincia, CodTermino, CodParcela, CodigoPT;
    int Anio = 0;
    QString CodProvinciaAso, CodTerminoAso, CodParcelaAso, NomParcelaAso;
    int EstadoParcAso = 0;
    // province name, municipality name, identification, parcel code, campaign label
    std::array<QString, 5> ParcelaMostrada, ParcelaAnterior;
    int FichaActual = 1;                  // data frame shown, 1..5
    int TabActual = 0;                    // tab selected, 0 after the load
    int PaginaActual = 1;
    std::array<int, 7> NumDatos{};        // per frame (index 1..5)
    std::array<int, 7> NumFichas{};
    std::array<QString, 7> TipoFicha;
    std::array<int, 7> PrimerDato{};
    int DatoActual = 0;
    int IndTipoOpc = 1, IndOpcFicha = 0, IndTipoMuestreo = 0;
    int OrdenSeleccion = 1;               // 1 campaign before parcel, -1 parcel before campaign
    bool CargaActiva = true;
    QString UltimaFecha;
    bool SoloMarcadas = false;
    bool CambioFichaRes = true;
    int GraficoActual = 1;
    std::array<int, 2> EstiloGrafico{1, 1};
    bool GraficasAbiertas = false;
    bool EntradaTecladoOpc = false;
    int DatoEstacion = 0;
    QString ProductoSel;
    bool DatoClaveRechazado = false;
    std::array<Recordset, 5> RecFichas;   // index 2..4
    int Ciclo = 0;
    QString ClaveArbol = QStringLiteral("~");
    int ResultadoActualiza = 0;
    QString ArchivoAyuda;                 // the application's help file
    // True when the load ended the program (a fatal start-up failure).
    bool CargaFallida = false;

    // ---- Controls ----
    QWidget* central = nullptr;
    QToolBar* tlbOpciones = nullptr;
    QCheckBox* chkSoloMarca = nullptr;
    QPushButton* cmdDummy = nullptr;
    // selection frame
    QGroupBox* fraParcela = nullptr;
    QLabel *lblProvincia = nullptr, *lblTermino = nullptr, *lblZV = nullptr, *lblAnios = nullptr;
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr, *cmbAnios = nullptr, *cmbParcelas = nullptr;
    QComboBox* cmbCiclo = nullptr;
    QFrame* FraParcAgr = nullptr;
    QLabel *lblParcelas = nullptr, *lblParcelaAso = nullptr, *lblLinkPasoc = nullptr;
    QLabel *lblIdentificacion = nullptr, *lblSpp = nullptr;
    QPushButton* cmdHistParc = nullptr;
    QLineEdit* txtCampAzucar = nullptr;
    // data tabs and frames
    TabStripDatos* tbsDatos = nullptr;
    std::vector<QFrame*> fraDatos;        // index 1..5 (0 unused)
    QLabel* lblAviso = nullptr;
    QLabel* lblHa = nullptr;
    // parcel sheet (frame 1): captions, boxes and datum buttons of the parcel data, indexed by
    // datum number; element 0 of each is the hidden model the others copy (src/mainwindow/shell/frmMainFicha*.cpp)
    std::vector<QLineEdit*> txtDParc;
    std::vector<QLabel*> lblDParc;
    std::vector<QPushButton*> cmdAgenda;  // nullptr where a datum has no button
    std::vector<QPushButton*> cmdFParcCP; // 0 copy, 1 paste the sheet
    QListWidget* lstPar = nullptr;        // the choice list of the parcel data
    QTabBar* TabStrip1 = nullptr;         // pages of the parcel sheet
    // record sheets (frames 2..5): record lists and record buttons, index = frame
    std::vector<QComboBox*> cmbFechas;
    std::vector<QComboBox*> cmbFechasA;
    std::vector<QPushButton*> cmdEditFecha, cmdNuevoMuest, cmdDelMuestr;
    std::vector<QLineEdit*> txtDOpc, txtDElabv, txtDAnalisisB, txtDAnalisisT, txtDAnalisisV;
    std::vector<QRadioButton*> optOpc;    // element 0 the designed template
    std::vector<QRadioButton*> optOpcModo;
    std::vector<QRadioButton*> optParcAsocA; // 0 this parcel, 1 water, 2 soil, 3 leaf
    QCheckBox *chkParcAsoc = nullptr, *chkSoloConMuestr = nullptr;
    QLabel *lblFenol = nullptr, *lblDscOpc = nullptr, *lblVerRestricc = nullptr, *lblVerTProduc = nullptr;
    QLabel *lblIncidencia = nullptr, *lblIncidenciaA = nullptr, *lblIncidenciaOPC = nullptr;
    QLabel *lblLinkHlp = nullptr, *lblLinkOCB = nullptr, *lblLinkLMR = nullptr, *Label2 = nullptr;
    QPushButton* cmdTotalOpc = nullptr;
    std::vector<QPushButton*> cmdFichaRes; // 1 summary card, 2 network card
    QPushButton *cmdHLPCultivo = nullptr, *cmdGestOPI = nullptr;
    QFrame* fraBoton = nullptr;
    QLabel *ImgHLPCultivo = nullptr, *lblParcRefHlp = nullptr;
    QFrame* fraHlpPI = nullptr;
    QLabel* ImgHlpPI = nullptr;           // integrated-production regulations, inside fraHlpPI
    QTableWidget* MSFOpc = nullptr;       // the operations grid (view "Por Operacion")
    QPushButton* cmdPanelOpc = nullptr;   // widens or narrows the grid
    QTreeWidget* lvwProductos = nullptr;
    // tree, history and panels
    QFrame* fraTree = nullptr;
    QTreeWidget* trvParcelas = nullptr;
    QCheckBox* chkVerArbol = nullptr;
    QComboBox* cmbModoArbol = nullptr;
    QLabel* lblAnioTree = nullptr;
    QTreeWidget* lvwHistParc = nullptr;
    QLabel* lblHlpHistorial = nullptr;
    std::vector<QPushButton*> cmdHist2Excel, cmdUpDwn, cmdActHistorial; // element 1
    QFrame* fraDwn = nullptr;
    QFrame* fraTitUHC = nullptr;
    QFrame* fraRelParcSIG = nullptr;
    QTreeWidget* lvwRefParcSIG = nullptr;
    // enclosure panel and its unit title (src/mainwindow/shell/frmMainRecintos.cpp)
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *lblSuperficies = nullptr,
           *lblNoOPI = nullptr, *lblSIGPACUHC = nullptr, *lblNoParcUHC = nullptr, *lblCampUHC = nullptr,
           *lblOPI = nullptr;
    QPushButton *cmdAplicaSup = nullptr, *cmdCierraSIG = nullptr, *cmdExpExc = nullptr, *cmdImprCE = nullptr,
                *cmdCerrarSIG = nullptr;
    std::vector<QPushButton*> cmdParcSIG;   // 1 add, 2 modify, 3 delete (element 0 unused)

    // ---- Menus (captions as shown; entries of later windows disabled) ----
    QMenu *mnuArchivo = nullptr, *mnuEdit = nullptr, *mnuInformes = nullptr, *mnuHerr = nullptr,
          *mnuAyuda = nullptr, *mnuExtras = nullptr, *mnuImprOrden = nullptr;
    QAction *mnuNuevaParcAnio = nullptr, *mnuDuplica = nullptr, *mnuDelParcela = nullptr,
            *mnuRelParcSIG = nullptr, *mnuImpDAFE = nullptr, *mnuImportar = nullptr, *mnuImpDatos = nullptr,
            *mnuSalir = nullptr, *mnuReCodifica = nullptr, *mnuAbrirBD = nullptr, *mnuCerrarBD = nullptr,
            *mnuBuscaParc = nullptr, *mnuGraficas = nullptr, *mnuResumenes = nullptr,
            *mnuAcumuladoOpc = nullptr, *mnuParcMedia = nullptr, *mnuBajaLuchaBio = nullptr,
            *mnusepI2 = nullptr, *mnuMaquinaria = nullptr, *mnuEditClima = nullptr, *mnuInfoBD = nullptr,
            *mnuActualiza = nullptr, *mnuEditListas = nullptr, *mnuClave2 = nullptr,
            *mnuReponeFichaRes = nullptr, *mnuDescBD = nullptr, *mnuClave = nullptr, *mnuCuaderno = nullptr,
            *mnuAgenda = nullptr, *mnuPlanos = nullptr, *mnuCalculadora = nullptr, *mnuConvUI = nullptr,
            *mnuTools = nullptr, *mnuHelpNew = nullptr, *mnuNewCampaniaATRIA = nullptr, *mnuHelp = nullptr,
            *mnuVESO = nullptr, *mnuPlaEnf = nullptr, *mnuPgUlvera = nullptr, *mnuOCB = nullptr,
            *mnuReglamentoPI = nullptr, *mnuMAPA = nullptr, *mnuPresent = nullptr, *mnuPortada = nullptr;
    std::vector<QAction*> mnuExportar;    // 1..3
    std::vector<QAction*> mnuImprimir;    // 1..2
    std::vector<QAction*> mnuFParcCP;     // 0..1
    std::vector<QAction*> mnuAbout;       // 1..3
    std::vector<QAction*> mnuIOrden;      // 1..4
    // Toolbar button of a key ("AbrirBD", "InfoBD", ...); nullptr when unknown.
    QAction* BotonToolbar(const QString& clave) const;
    // Image number shown by a toolbar button (the ATRIA mode changes "InfoBD" to 19).
    int ImagenBoton(const QString& clave) const;

    // ---- Load and close ----
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload();
    void LeePreferencias();
    int AbreBDDatos();
    void CompruebaBDDatos();
    // The data database is remembered for the next start only once the load has accepted it; a
    // refused one ends the program and is not opened again without asking.
    void RecuerdaBDDatos();
    [[noreturn]] void RechazaBDDatos();
    bool BDRecordada_ = false;       // opened from the remembered folder, without asking
    bool CarpetaPorGuardar_ = false; // located by the user: its folder is saved once accepted

    // ---- Crop preparation ----
    void PreparaVentanaCultivo();
    void PreparaCultivo();
    void PonTitulo();
    void PonMenusClave(int tipo, const QString& clave);
    void MuestraAviso(const QString& texto);

    // ---- Parcel-campaign selection ----
    void cmdHistParc_Click();
    void SeleccionaParcela(int modo, QString provincia, QString termino, QString campania, QString codParcela,
                           QString nomParcela, QString textoParcela);
    // The lists read again and the parcel-campaign named shown; when the lists no longer lead
    // to it (the parcel or its municipality gone from them), the first parcel listed.
    void SeleccionaParcelaListada(const QString& provincia, const QString& termino, const QString& campania,
                                  const QString& textoParcela);
    void IrAParcelaCodigo(int modo, const QString& codigoCompuesto, int anio, const QString& textoParcela);
    void IrAParcela(const QString& textoIr);
    void CargaParcela();
    // The header's captions for the parcel-campaign shown (every load ends with it).
    void RotulaParcelaMostrada();
    void MuestraParcelaAsociada(const QString& tipo, int indice);
    void CambiaOrdenSeleccion();

    // ---- Holding registers: agenda and machinery (frmMainRegistros.cpp) ----
    void ConectaRegistros();
    void mnuAgenda_Click();
    void mnuMaquinaria_Click();
    void cmdAgendaAplic_Click(int Index);
    // The machinery register on the machine of that key (none: the register as it opens); a
    // machine edited there is renamed in the records that name it, and the sheets then show the
    // application and the operation they show as stored now.
    void AbreMaquinaria(const QString& maquinaK);
    // The application and the operation shown read again after a machine was edited elsewhere.
    void MuestraMaquinasGuardadas();
    // Opens the agenda from the parcel sheet's agenda button of datum n holding 'texto'.
    void AbreAgendaDatoParcela(int n, const QString& texto);

    // ---- Edit lock and frame refresh ----
    void mnuAbrirBD_Click();
    // Saves the sheet shown and locks it. False when the save failed: the failure was shown and
    // the sheet stays unlocked with what was typed (the caller must not load another record).
    bool mnuCerrarBD_Click();
    // The date list of a record sheet put back, without its handler, on the record the sheet
    // still shows (its save failed, so another one is not loaded over it).
    void VuelveAlRegistro(int ficha);
    void HabilitaFicha(int estado);
    void RefrescaFicha(int ficha);
    // Runs the write of the record of sheet 'ficha' (1 parcel, 2 operation, 3 sampling, 4
    // analysis) until it is done or the user gives up after a failure, which is shown; the
    // write undoes its own half-made edit before letting an error go. A record that another
    // user deleted or changed since it was read refuses the write: the user is told that what
    // was typed was not saved, the sheet shows the record as the file holds it now, and the
    // window goes on (true). False when the write failed otherwise: the boxes keep what was typed.
    // A write done shows the record as stored (MuestraFichaGuardada).
    bool EscribeFicha(int ficha, const std::function<void()>& escritura);
    // After a write of sheet 'ficha', the record shown again as its record set reads it back from
    // the file: what another user stored in it since it was shown comes on show too, and the
    // sheet's next save compares with what it shows, so that a box showing an old value is never
    // taken for this user's change. Nothing is written on the way.
    void MuestraFichaGuardada(int ficha);
    // The same after a write of some data of the parcel (1) or operation (2) sheet while it may
    // hold what the user typed and has not saved: only the boxes that still show the text of the
    // record as read before that write ('antes', from TextosGuardadosFicha) show it as stored now;
    // what the user typed stays, to be saved with the sheet.
    void MuestraFichaGuardada(int ficha, const std::vector<QString>& antes);
    // The boxes of the parcel (1) or operation (2) sheet, each with the text it shows for its
    // datum as the record set holds the record now; TextosGuardadosFicha: those texts alone.
    std::vector<std::pair<QLineEdit*, QString>> CajasGuardadas(int ficha);
    std::vector<QString> TextosGuardadosFicha(int ficha);
    // The refusal of a write of sheet 'ficha' because another user deleted or changed its record:
    // the user is told that what was typed was not saved and what became of the record, and the
    // sheet is read again (AvisaRechazoDeOtro).
    void AvisaRechazoFicha(int ficha, const ErrorBD& e);
    // The same for any write into the record of sheet 'ficha', 'aviso' saying what was not done.
    // A record still in the file (its row holds it, of the same parcel-campaign and type) was
    // changed by another user, its key too: the user is told so, with the record named as it is
    // stored now, and the sheet shows it. One gone is said to be deleted.
    void AvisaRechazoDeOtro(int ficha, const ErrorBD& e, const QString& aviso);
    // The row of the table of sheet 'ficha' from which its record set read the record shown; 0
    // with none.
    long long FilaRegistroMostrado(int ficha);
    // The record of sheet 'ficha' in the row 'fila' as the file holds it now, named as the user
    // knows it (the parcel, or the record's type, date and key datum); empty when that row is
    // gone or holds another record than the one the set read there.
    QString NombreRegistroEnFila(int ficha, long long fila);
    // Sheet 'ficha' shown again from the file: its record set opened anew (a set goes on refusing
    // a row another user changed under it), its list refilled, the same record shown as it is
    // stored now (the one in row 'fila' when given, whatever its date or key became); a move to
    // another record of an unchanged list goes on. Nothing is saved on the way and the lock is
    // left as it is.
    void RecargaFichaRechazada(int ficha, long long fila = 0);
    // False when the parcel-campaign shown no longer has its row in the file (another user
    // deleted it); true while it has, or when none is shown.
    bool ParcelaMostradaGuardada();
    // The parcel-campaign shown (or just chosen) read in the file before it is shown, unlocked or
    // written to: true while it is there. Gone (another user deleted it), the user is told, the
    // tree and the lists are read again and another parcel is shown (false); nothing typed on the
    // sheet is saved on the way, and the lock stays as it was while a parcel is listed.
    bool CompruebaParcelaMostrada();
    // A save of the parcel sheet that has no row read to write into: a refusal, told. True when
    // the parcel is gone (handled as above) or none is shown; false when its row is there but
    // could not be read (the sheet keeps what was typed).
    bool RehusaFichaParcelaSinFila();
    // The parcel-campaign shown was deleted by another user: the user is told, the tree and the
    // lists are read again without it and the parcel that took its place in the list is shown.
    void QuitaParcelaEliminada();
    // A parcel node of the tree clicked: false when its parcel-campaign (code as the node's key,
    // campaign shown) has no row in the file any more. Then another user deleted it since the tree
    // was read: the user is told, the tree and the lists are read again without it, and the
    // parcel shown stays on show as stored (an unlocked sheet saved first, unlocked again).
    bool CompruebaNodoParcela(QTreeWidgetItem* nodo);
    void OcultaListas();
    void FraDatos_Click(int indice);

    // ---- Parcel data sheet (frame 1) ----
    // What the sheet knows of one parcel datum.
    struct DatoParc {
        int TipoEntradaParc = 0;        // entry type
        int PaginaDatoParc = 0;         // page of the sheet, 0 none
        int OrdenTabParc = 0;           // tab position: page * 20 + place on the page
        bool ListaAbiertaParc = false;  // its choice list takes values not in the list
        int AgendaDatoParc = 0;         // agenda entity type, 0 none
        QString CampoDatoParc;          // column name "DATOn"
    };
    // Per datum, indexed 1..N (element 0 unused).
    std::vector<DatoParc> DatosParc;
    // Lays the sheet out from X_PARCELAS; returns the number of data N.
    int CreaFichaParcela();
    void TabStrip1_Click();
    void LeeFichaParcela(const QString& codProvincia, const QString& codTermino, int anio, const QString& codParcela);
    void MuestraFichaParcela();   // the boxes of the sheet from the row RecDParc stands on
    // The sheet's boxes written to its row; false when the write failed (the failure shown).
    bool GuardaFichaParcela();
    void txtDParc_Click(int Index);
    void txtDParc_LostFocus(int Index);
    void NombraParcelaMostrada(const QString& nombre);
    bool EsParcelaMostrada(const std::array<QString, 5>& p) const;
    // KeyAscii changed in place (0 drops the key).
    void txtDParc_KeyPress(int Index, int& KeyAscii);
    void txtDParc_KeyDown(int Index, int KeyCode, int Shift);
    void lstPar_DblClick();
    void lstPar_KeyPress(int KeyAscii);
    void lstPar_LostFocus();
    void cmdFParcCP_Click(int Index);
    void ListaDatoParcela(int& TipoEntrada);
    void AmpliaListaParcela();
    void EntraVariedadRemolacha(const QString& modo);
    // Asks for a four-digit year; the default when the answer is empty or cancelled.
    QString EntraAnioDato(const QString& titulo, QString& defecto);
    // Closes the parcel choice list and gives the focus back to its datum (no-op when closed).
    void OcultaListaParcela();

    // ---- Operations sheet (frame 2), record lists of frames 2 and 5, operation datum entry ----
    // (src/mainwindow/sheets/frmMainOpc*.cpp)
    std::vector<QLabel*> lblDOpc;              // element 0 the hidden template; label r captions row r
    std::vector<QPushButton*> cmdAgendaOpc;    // element 0 the hidden template; button n beside box n
    QListWidget* lstOpc = nullptr;             // the one choice list of the operation data
    QPushButton* cmdMultOpc = nullptr;         // copy the operation shown to other parcels
    QGroupBox* fraTiposOpc = nullptr;          // frame of the operation-type options (grid mode)
    std::vector<float> TipoEntradaOpc;         // entry type by datum number (1..k of the type laid out)
    std::vector<bool> ListaAbiertaOpc;         // open-list mark by datum number
    std::vector<int> FilaOpc;                  // row (NORDEN) of box n
    std::array<int, 5> DatosProducto{-1, 0, 0, 0, 0};
    QStringList NumOrdenAplic;                 // by running number from 1 (element 0 unused)
    std::vector<long> DiaJesAplic;             // by running number from 1 (element 0 unused)
    Recordset RecAplic;                        // rows of the application shown
    void CreaControlesOpc();
    void CreaOpcionesOpc();
    void CreaFichaOpc(const QString& tipo, int modo);
    void MuestraFichaOpc();
    void VaciaDatosOpc();
    void LimpiaFichaOpc();
    bool GuardaFichaOpc();   // false when the write failed (the failure shown)
    // The operation datum 'n' as its box reads a typed value: by its entry type and caption.
    ValorTecleado::Dato DatoOpc(int n) const;
    void txtDOpc_Change(int Index);
    // The record's key follows its key datum (box 'Index'), checked once the datum is whole: 1 the
    // key written with its datum, 0 nothing to write, 2 refused (told; the datum emptied, or put
    // back as stored), -1 a failure told, -2 the record another user changed, told and shown anew.
    int ConfirmaClaveOpc(int Index);
    void cmdAgendaOpc_Click(int Index);
    void cmdMultOpc_Click();
    void cmdTotalOpc_Click();
    void lblLinkHlp_Click();
    void cmdHLPCultivo_Click();
    void ImgHLPCultivo_Click();
    void ImgHlpPI_Click();
    void lblZV_Click();
    void mnuVESO_Click();
    void mnuPlaEnf_Click();
    void mnuReglamentoPI_Click();
    // Creates the regulations picture and connects the help links of the operations sheet.
    void ConectaAyudasOpc();
    void LeeFechasOpc(int ficha, const QString& codProvincia, const QString& codTermino, int campania,
                      const QString& codParcela);
    // Record loader of the record lists (frames 2 and 5 here).
    void cmbFechas_Click(int Index);
    // Record navigator of frames 2 to 5: new record, change of date, delete.
    void cmdNuevoMuest_Click(int Index);
    void cmdEditFecha_Click(int Index);
    void cmdDelMuestr_Click(int Index);
    int NuevoRegistro(int ficha);
    QString FechaPropuesta() const;
    bool SeleccionaRegistro(int ficha, int diaJes, const QString& tipo, const QString& clave);
    // The same for the record in row 'fila' of the sheet's table; false when the list has none.
    bool SeleccionaRegistroEnFila(int ficha, long long fila);
    void ConectaNavegador();
    // Browsing, copy and paste of the record sheets (src/mainwindow/sheets/frmMainNavegador.cpp);
    // button arrays indexed by frame (2..5; copy and paste 2 and 5 only).
    std::vector<QPushButton*> cmdPrimero, cmdAtras, cmdAvance, cmdUltimo, cmdOpcCopia, cmdOpcPega;
    QPushButton* cmdImprOrdenT = nullptr;      // treatment-order print: pops up the menu mnuImprOrden
    QPushButton* cmdMultAplic = nullptr;       // copy the application shown to other parcels
    // Copy of the application shown to parcels the user chooses
    // (src/mainwindow/sheets/frmMainCopiaParcelas.cpp, with cmdMultOpc_Click).
    void cmdMultAplic_Click();
    long MarcaCopia = 0;                       // 0 nothing copied, -1 an application, else the copied DIAJUT
    Recordset RecPegado, RecPegadoAplic;       // rows of the last paste after re-keying
    std::shared_ptr<clAplicacion> AplicActual; // the application shown on frame 5
    void CreaBotonesNavegador();
    // Treatment orders of the application sheet (src/mainwindow/sheets/frmMainOrdenes.cpp):
    // the print button and the four items of the order menu.
    void ConectaOrdenes();
    void cmdImprOrdenT_Click();
    void mnuIOrden_Click(int Index);
    bool AplicacionVigente();
    void cmdOpcCopia_Click(int Index);
    void CopiaFichaMostrada(int f);   // the operation (2) or application (5) shown, as stored
    void cmdOpcPega_Click(int Index);
    void cmdPrimero_Click(int Index);
    void cmdAtras_Click(int Index);
    void cmdAvance_Click(int Index);
    void cmdUltimo_Click(int Index);
    // Page Up (33) and Page Down (34) browse the frame shown; true when the key was used.
    bool Form_KeyDown(int KeyCode, int Shift);
    // Selects in the list of frame f the first item with the date ("dd/mm/yy") and, on frames
    // 2 and 4, the description of the type; nothing when there is none.
    void SeleccionaFicha(int ficha, const QString& fecha, const QString& tipo);
    // Selects in the application list the application whose rows RecAplic holds.
    void SeleccionaAplicacion();
    void MuestraAplicacion();
    void LimpiaFichaAplic();

    // ---- Applications sheet (frame 5; src/mainwindow/sheets/frmMainAplic.cpp) ----
    // Captions, boxes and datum buttons of the nineteen head data, indexed by datum number;
    // element 0 of each is the hidden template the others copy.
    std::vector<QLabel*> lblEAplic;
    std::vector<QLineEdit*> txtDAplic;
    std::vector<QPushButton*> cmdAgendaAplic;  // nullptr where a datum has no button
    QLabel* lblHaAplic = nullptr;              // surface unit after box 13 (frame 1 has its own lblHa)
    QLabel* lblPorc = nullptr;                 // "  %" after box 14
    QLabel* ImgTractor = nullptr;              // hidden picture of the machinery button
    QLabel* Label10 = nullptr;                 // caption of the application list
    // Lays the sheet out from the X_APLIC rows A01..A19; any other count ends the program.
    void CreaFichaAplic();
    void txtDAplic_Click(int Index);
    void lvwProductos_Click();
    void lvwProductos_DblClick();
    // The navigator on frame 5: a new application through the date dialog and the card, the
    // application shown opened in the card, and the saved application listed and selected.
    void NuevaAplicacion();
    void EditaAplicacion();
    void PegaAplicacion();
    // 'maquina', when given, tells whether a machine was modified from the card.
    int AbreFichaAplic(Recordset& rec, QString& fecha, QString& orden, const QString& modo, const QString& prod,
                       bool* maquina = nullptr);
    void MuestraAplicacionGuardada(int dia, const QString& fecha, const QString& orden);
    // The incidences of the record shown in frame 2, 3 or 5 in that frame's label.
    void MuestraIncidenciasFicha(int ficha);
    void txtDOpc_Click(int Index);
    // The net extractable-sugar index of a delivery (datum 8) worked out from its quantity,
    // polarisation and discount; the reason told when 'avisa'. SigueIEANeto: after the user
    // changed datum 'Index', the index follows it when it is one of those three.
    void CalculaIEANeto(bool avisa);
    void SigueIEANeto(int Index);
    // The fertiliser richness dialog on the fertiliser data of the operation (entry type 610).
    void EntraFertirriego();
    // Product data of an operation (entry types of 1000 and more): lists the candidates of the
    // datum clicked (number of lines listed), fills the data from a trade name, empties them.
    int EntraProductoOpc(QString& TipoEntrada);
    void LeeProductoComercial(const QString& NombreComercial);
    void LimpiaProductoComercial();
    // The help tables of restrictions and of active substances.
    void lblVerRestricc_Click();
    void lblVerTProduc_Click();
    // The product status box beside the choice list of a product datum: authorised uses and
    // integrated-production status of the substance of the line highlighted, with the two help
    // links (src/mainwindow/sheets/frmMainEstadoProductoOpc.cpp).
    QFrame* pctRestricc = nullptr;
    QLabel *lblNoAutorizen = nullptr, *lblPI = nullptr, *lblRestricc = nullptr;
    std::vector<QLabel*> imgBomb;              // warning images 1..3 (element 0 unused)
    void CreaCajaProductoOpc();
    void lstOpc_Click();
    // The list editor on the list of the operation datum being edited.
    void AmpliaListaOpc();
    static bool HayEditorListaOpc(int tipoEntrada);
    // Key handlers of the data boxes; KeyAscii changed in place (0 drops the key).
    void txtDOpc_KeyDown(int Index, int KeyCode, int Shift);
    void txtDOpc_KeyPress(int Index, int& KeyAscii);
    void lstOpc_KeyPress(int KeyAscii);
    void lstOpc_DblClick();
    // Variety of a sowing and type of garlic: related data of the sowing and the parcel-campaign
    // (src/mainwindow/sheets/frmMainVariedadOpc.cpp).
    QString EtiquetaDatoOpc(int d) const;
    void VariedadBorradaOpc(int d);
    void VariedadElegidaOpc(int d, const QString& linea);
    void GrabaDatoParcelaOpc(const std::vector<std::pair<QString, QString>>& campos);
    // Closes the choice list and returns the focus to the datum's box (no-op when closed).
    void OcultaListaOpc();

    // ---- Operations grid (frame 2, view "Por Operacion"; src/mainwindow/sheets/frmMainRejillaOpc.cpp) ----
    // Grid row 0 is the header row, rows 1.. one operation each; column 0 the date, column 1
    // hidden, column r + 1 the datum of row r of the type (DatoColRejilla[r] its datum number).
    std::vector<int> DatoColRejilla;           // 1..k (element 0 unused)
    QString SQLRejilla;
    Recordset RecRejilla;
    void CreaRejillaOpc();
    void optOpcModo_Click(int Index);
    void optOpc_Click(int Index);
    void LlenaRejillaOpc();
    void MSFOpc_DblClick();
    void cmdPanelOpc_Click();
    // Text of one cell of the grid as the printout reads it (row 0: the headings); empty outside.
    QString TextoRejillaOpc(int fila, int columna) const;
    int FilasRejillaOpc() const;               // rows including the header row
    int ColumnasRejillaOpc() const;
    // The record bar of the sheet view (record list and its buttons), hidden in the grid view.
    QList<QWidget*> BarraRegistroOpc() const;
    // A click on a record-type frame (2 operations, 3 samplings) or on a parcel datum caption:
    // closes the open choice list.
    void fraTipos_Click(int Index);
    void lblDParc_Click(int Index);
    // Mouse and key events of the data boxes and of the choice list.
    bool FiltraEventoOpc(QObject* o, QEvent* e);

    // ---- Samplings sheet (frame 3): layout per sampling type, records, entry, derived data ----
    // (src/mainwindow/sheets/frmMainMuestreos*.cpp). Arrays indexed by datum number from 1;
    // element 0 is the hidden template. A box's property "TabIndex" is its place in the walk
    // of the sheet rows (-1 when it has none); a mark's property "Tag" is "1" or "0".
    struct DatoElab {
        QVariant ValorMax;                     // usual maximum (Null when none)
        QString Relacion;                      // derivation rule, empty when none
    };
    QGroupBox* fraTiposMuestreo = nullptr;     // the frame of the type options, caption "Muestreos: "
    std::vector<QRadioButton*> optMuestreo;    // options 1..24 stand for rows of gTiposMuestreo
    std::vector<QLabel*> lblDElab;             // captions
    std::vector<QLabel*> ImgMarcaDM;           // summary-card marks
    std::vector<QLabel*> lblDElabA;            // associated-parcel values
    std::array<QLabel*, 3> lblEF{};            // 1, 2: headings of the cotton phenology groups
    QLabel *lblTipoMuestreo = nullptr, *lblCleonus = nullptr, *img1 = nullptr;
    std::vector<QWidget*> MSChart1;            // 1 evolution chart, 2 per-record chart
    std::vector<QComboBox*> cmbEstiloChart;    // 1, 2: style lists of the two charts
    QLineEdit* txtTituloChart = nullptr;
    QPushButton *cmdChartSize = nullptr, *cmdImpPatata = nullptr, *cmdGrafRefresh = nullptr;
    std::vector<DatoElab> DatosElab;           // by datum number, 1..rows of the type laid out
    int DatoGrafico = 1;                       // datum drawn by the evolution chart
    int UltimoDatoMuestreo = 0;                // largest datum number laid out for the type
    Recordset RecMuestreosAso;                 // the associated parcel's records of the type
    void CreaControlesMuestreo();
    void CreaOpcionesMuestreo();
    void SeleccionaTipoMuestreo(int index);
    void CreaFichaMuestreo(const QString& tipo);
    void MarcaTiposConMuestreos();
    void optMuestreo_Click(int Index);
    void chkParcAsoc_Click();
    void MuestraGraficos(bool visible);
    void LeeFechasMuestreo(const QString& codProvincia, const QString& codTermino, int campania,
                           const QString& codParcela, const QString& tipo);
    // The associated parcel's records of a type into cmbFechasA(3), the last one shown; their
    // number. The incidences label follows the record shown while the associated parcel is.
    int LeeMuestreosAsociada(const QString& tipo);
    int LeeListaMuestreosAsociada(const QString& tipo);
    // Shows the record of frame 3 chosen in cmbFechas(3) / the associated one of cmbFechasA(3).
    void MuestraFichaMuestreo();
    // The boxes of the sheet from the record RecFichas[3] stands on, all but box 'salvo'.
    void MuestraValoresMuestreo(int salvo = 0);
    // After a save of the samplings sheet: every record of its set read again from the file, the
    // record shown in the boxes (all but the one being typed into) and every chart drawn from
    // what is stored.
    void MuestraMuestreoGuardado();
    int CajaMuestreoEnTecleo = 0;    // the value box whose typed value is being saved
    void cmbFechasA_Click();
    bool GuardaFichaMuestreo();   // false when the write failed (the failure shown)
    bool GuardaSumasMuestreo();   // false when the write failed (the failure shown)
    bool GuardaSumasCampania(const QString& tipo);   // the same for the type, from the stored values
    // The sampling value 'n' as its box reads a typed value: a number with decimals of at most
    // seven digits, named by its caption.
    ValorTecleado::Dato DatoMuestreo(int n) const;
    void CalculaDatoRelacionado(int n);
    int BuscaSiguienteDato(int paso, int n);
    void MuestraAcumCleonus();
    void txtDElabv_Click(int Index);
    void txtDElabv_GotFocus(int Index);
    void txtDElabv_LostFocus(int Index);
    // KeyCode / KeyAscii changed in place (0 drops the key).
    void txtDElabv_KeyDown(int Index, int& KeyCode, int Shift);
    void txtDElabv_KeyPress(int Index, int& KeyAscii);
    // Every change the user makes to a value box (typed, pasted, cut, deleted, dropped): the
    // check against the datum's limits, then the datum derived from it.
    void txtDElabv_Change(int Index);
    // A value box changed while there is no record to enter it into: told, and the box emptied.
    // True when that is the case.
    bool SinRegistroMuestreo(int Index);
    bool FiltraEventoMuestreo(QObject* o, QEvent* e);
    // The small charts, the summary-card marks and the phenological-state dialog
    // (src/mainwindow/sheets/frmMainMuestreosGraficos.cpp).
    // Chart 1 (evolution of one datum across the campaign) or 2 (the potato per-record chart).
    GraficoMuestreo* Grafico(int indice) const;
    QList<double> ValoresGraf;                 // values of the per-record chart
    QStringList NombresGraf;                   // their captions
    void LimpiaGrafico();
    void DibujaGrafico();
    void DibujaGraficoEvolucion(int n);
    void DibujaGraficoMuestreo(int i);
    void DibujaGraficoRegistro();   // the per-record chart again, on the record shown
    void AplicaEstiloGrafico(int Index);
    void lblDElab_Click(int Index);
    void cmbEstiloChart_Click(int Index);
    void cmdChartSize_Click();
    void cmdGrafRefresh_Click();
    // Chart window opened from the potato per-record chart (src/mainwindow/shell/frmMainGraf2.cpp).
    void ConectaGraf2();
    void cmdImpPatata_Click();
    // A bar or point of chart Index chosen by the user: serie is its column, punto its row.
    void MSChart1_PointSelected(int Index, int serie, int punto);
    void ImgMarcaDM_Click(int Index);
    // Reads a parcel reference text (identification in its first 21 characters, then the
    // province, municipality and parcel codes): 1 read, -1 the parcel is itself a reference
    // parcel ("(..."), 0 nothing to read. The four texts are emptied first.
    int LeeParcelaAsociada(const QString& t, QString& codProvincia, QString& codTermino, QString& codParcela,
                           QString& identificacion);
    // Edits a phenological state string; 1 accepted (string changed), 0 left.
    int EditaEstadosFenologicos(const QString& modo, QString& estados);

    // ---- Analyses sheet (frame 4): layout from its definition rows, records, choice lists ----
    // (src/mainwindow/sheets/frmMainAnalisis*.cpp). Arrays indexed from 1; element 0 is the
    // hidden template. A box's property "TipoEntrada" holds the entry type of its definition row.
    std::vector<QLabel*> lblDAnalisisB;        // captions of the eight header data
    std::vector<QLabel*> lblDAnalisis;         // captions of value rows, further header data, titles
    std::vector<QPushButton*> cmdAgendaAnal;   // agenda button beside header box k, nullptr none
    QListWidget* lstAnalisis = nullptr;        // the choice list of the header and qualifier boxes
    QFrame* pctInfoLMR = nullptr;              // residue information beside the list
    QLabel *lblActLMR = nullptr, *lblDescResiduo = nullptr, *lblDscAnalisis = nullptr;
    QVBoxLayout* filasAnalisis = nullptr;      // the rows of the type shown, laid out again for each type
    QString TipoCajaAnalisis;                  // "B" header box, "T" qualifier box, "V" value box being edited
    void CreaCabeceraAnalisis();
    void CreaFichaAnalisis(const QString& TipoMuestreo);
    void OcultaFichaAnalisis();
    void AcomodaFichaAnalisis();
    void LeeFechasAnalisis(const QString& codProvincia, const QString& codTermino, int campania,
                           const QString& codParcela, const QString& tipo);
    // Record loader of frame 4: lays out and shows the analysis chosen in cmbFechas(4).
    void CargaFichaAnalisis();
    void MuestraFichaAnalisis();
    // The height the analyses sheet asks for with the largest of the analysis types laid out;
    // the sheet is given back as it was, the record shown with it.
    int AltoMayorAnalisis();
    bool GuardaFichaAnalisis();   // false when the write failed (the failure shown)
    void LimpiaFichaAnalisis();
    void optParcAsocA_Click(int Index);
    void txtDAnalisisB_GotFocus(int Index);
    void txtDAnalisisB_KeyPress(int Index, int& KeyAscii);
    void txtDAnalisisB_Click(int Index);
    void txtDAnalisisV_GotFocus(int Index);
    void txtDAnalisisV_KeyDown(int Index, int KeyCode);
    void txtDAnalisisV_KeyPress(int Index, int& KeyAscii);
    void txtDAnalisisT_KeyPress(int Index, int& KeyAscii);
    void txtDAnalisisT_Click(int Index);
    void txtDAnalisisV_Click(int Index);   // a value chosen from a list: the list opens
    // The header ("B"), qualifier ("T") or value ("V") boxes of the analyses sheet.
    const std::vector<QLineEdit*>& CajasAnalisis(const QString& tipoCaja) const;
    void ListaDatoAnalisis(int caja, const QString& tipoCaja);
    void lstAnalisis_Click();
    void lstAnalisis_DblClick();
    void lstAnalisis_KeyPress(int KeyAscii);
    void AmpliaListaAnalisis(BDatos& BD);
    void DevuelveFocoAnalisis();
    void cmdAgendaAnal_Click(int Index);
    void lblLinkLMR_Click();
    // Closes the analysis choice list and its residue box (no-op when closed).
    void OcultaListaAnalisis();
    bool FiltraEventoAnalisis(QObject* o, QEvent* e);

    // ---- Parcel tree and parcel history (src/mainwindow/shell/frmMainArbol.cpp, frmMainHistorial.cpp) ----
    int ColOrdenHistorial = 0;            // column by which the history list was last sorted
    void chkVerArbol_Click();
    void cmbModoArbol_Click();
    bool CargaArbol();   // false when the file was found damaged (the tree is left empty)
    bool LeeArbol(const std::function<void()>& lectura);
    void ReconstruyeArbol();
    // Reads the parcels of one group: the group of the parcel code when the group is empty.
    void LlenaArbolRama(const QString& codigo, const QString& grupo);
    void trvParcelas_NodeClick(QTreeWidgetItem* nodo);
    // Selects and shows the node of the parcel loaded (nothing when it is not in the tree).
    void SeleccionaNodoParcela();
    void ActualizaHistorial();
    // The history's row of the operation record 'rs' stands on shows the record as stored now.
    void ActualizaFilaHistorial(Recordset& rs);
    void cmdHist2Excel_Click(int Index);
    void cmdActHistorial_Click(int Index);
    void cmdUpDwn_Click(int Index);
    void lvwHistParc_ColumnClick(int columna);
    void lvwHistParc_ItemClick(QTreeWidgetItem* item);
    void lvwHistParc_DblClick();

    // ---- Menu commands handled here ----
    void mnuNuevaParcAnio_Click();
    void mnuClave_Click();
    void mnuClave2_Click();
    void mnuDescBD_Click();
    void mnuInfoBD_Click();
    void mnuPortada_Click();
    void mnuTools_Click();
    void mnuAbout_Click(int indice);
    void mnuHelpNew_Click();
    void mnuNewCampaniaATRIA_Click();
    void mnuHelp_Click();
    void mnuPresent_Click();
    void mnuSalir_Click();

    // ---- Enclosure panel and the parcel sheet's datum buttons (src/mainwindow/shell/frmMainRecintos.cpp) ----
    std::shared_ptr<clRecintos> Recintos;   // the enclosures the panel shows
    void mnuRelParcSIG_Click();
    void mnuPlanos_Click();
    void mnuAcumuladoOpc_Click();
    // (Re)loads the panel with the enclosures of the parcel-campaign shown; leaves the window locked.
    void MuestraRecintos();
    void MuestraPanelRecintos();
    void cmdParcSIG_Click(int Index);
    void lvwRefParcSIG_DblClick();
    void cmdAplicaSup_Click();
    void cmdImprCE_Click();
    void cmdExpExc_Click();
    void cmdCerrarSIG_Click();
    void cmdCierraSIG_Click();
    void cmdAgenda_Click(int Index);
    void lblLinkPasoc_Click();
    // Connects and enables the datum buttons of the parcel sheet whose windows exist.
    void ConectaBotonesFicha();

    // ---- Parcel tools: delete, duplicate, recode, copy and paste of the parcel sheet ----
    // (src/mainwindow/shell/frmMainHerramientas.cpp)
    // The parcel sheet copied to be pasted: the key of its D_PARCELAS row (Hay false: none).
    struct FichaCopiada {
        bool Hay = false;
        QString CodProvincia, CodTermino, CodParcela;
        int Anio = 0;
    };
    FichaCopiada RecFichaCopiada;
    void mnuDelParcela_Click();
    void mnuDuplica_Click();
    // The parcel-campaign shown copied, as stored, under the new code.
    void DuplicaParcelaMostrada(const QString& nuevo, const QString& devTermCatastral);
    void mnuReCodifica_Click();
    void mnuFParcCP_Click(int Index);
    // Copies the data of the copied sheet's row into the row shown (identification, notebook,
    // district and network codes left alone) and reloads the sheet; false when the copied row
    // is no longer there (nothing written). A failing write throws ErrorBD.
    bool PegaFichaParcela();

    // ---- Parcel-campaign commands: new parcel-campaign (mode 0) or new campaign of the parcel
    // shown (mode 2; on return the wizard's mode), cycle, sampled-only box, naming mode
    // (src/mainwindow/shell/frmMainNuevaParcela.cpp) ----
    std::vector<QPushButton*> cmdNewCampParc;   // 1 new campaign of this parcel, 2 of a group (0 unused)
    void NuevaParcelaCampania(int& modo);
    void cmdNewCampParc_Click(int Index);
    void cmbCiclo_Click();
    void MarcaCicloElegido(bool avisa = true);
    void chkSoloConMuestr_Click();
    void RestauraMarcas();
    // A change of which parcels the lists hold ('cambia': the cycle, the marked or the sampled
    // parcels only): the sheet shown is saved first, as a move to another parcel saves it; false,
    // and nothing changed, when it cannot be. The lists are then refilled on the parcel shown.
    bool CambiaFiltroParcelas(const std::function<void()>& cambia);
    // No parcel-campaign on show (the lists hold none): nothing of the one shown before stays on
    // the sheets or in the enclosure panel, and nothing of the emptied sheet can be saved over
    // its row.
    void VaciaFichasSinParcela();
    void CambiaPreferencias();

    // ---- Parcel search, data-sheet printing of a found group, old notebook codes ----
    // (src/mainwindow/shell/frmMainBusqueda.cpp)
    QAction* mnuActCodigoAPI = nullptr;   // tools menu: "Actualizar código API a OPI"
    void mnuBuscaParc_Click();
    void mnuImpDatos_Click();
    void mnuActCodigoAPI_Click();

    // ---- Operators management window (src/mainwindow/shell/frmMainOperadores.cpp) ----
    // Opens it on the operator of the parcel's notebook; a parcel chosen there is shown.
    void cmdGestOPI_Click();
    // ---- Multi-parcel window: new campaign of a group of parcels, other parcels of a UHC ----
    // (src/mainwindow/shell/frmMainMultiParcela.cpp)
    void NuevaCampaniaGrupo();
    void AniadeParcelasUHC(const QString& valor);
    // ---- Summary sampling card: the card buttons of the samplings sheet (1 summary card,
    // 2 network card) and the reset of the card's data (src/mainwindow/shell/frmMainFichaRes.cpp) ----
    void cmdFichaRes_Click(int Index);
    void mnuReponeFichaRes_Click();
    // ---- Holding notebooks window (src/mainwindow/shell/frmMainCuaderno.cpp) ----
    // modo 1 opens straight into a new notebook, 2 on the notebook of the parcel shown.
    void AbreCuaderno(int modo);
    void mnuCuaderno_Click();
    void ConectaCuaderno();

public slots:
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmbAnios_Click();
    void cmbParcelas_Click();
    void tbsDatos_Click();
    void chkSoloMarca_Click();
    void tlbOpciones_ButtonClick(const QString& clave);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreaControles();
    void CreaMenus();
    void CreaToolbar();
    void ConectaHerramientas();
    void ConectaRecintos();
    void ConectaPlanos();
    void ConectaTotales();
    // Periodic reports window (src/mainwindow/shell/frmMainResumen.cpp).
    void ConectaResumen();
    void mnuResumenes_Click();
    void ConectaNuevaParcela();
    void ConectaBusqueda();
    // Average parcel and unit conversion (src/mainwindow/shell/frmMainParcMedia.cpp).
    void ConectaParcMedia();
    void mnuParcMedia_Click();
    void mnuConvUI_Click();
    void ConectaOperadores();
    void ConectaMultiParcela();
    // Curve chart window (src/mainwindow/shell/frmMainGraficas.cpp).
    void ConectaGraficas();
public:
    void mnuGraficas_Click();
    // Pictures of the operation types: picture n (from 1, index n - 1) is the default icon of
    // the types whose NoICO is n.
    std::vector<QImage> imglOpc;
private:
    // climate stations sheet (frmMainClima.cpp)
    void ConectaClima();
    void mnuEditClima_Click();
    // mobile import window (frmMainImpDAFE.cpp)
    void ConectaImpDAFE();
    // web links of the help menu, the calculator, the toolbar's "what's new" button and picture
    void ConectaEnlaces();
    void mnuPgUlvera_Click();
    void mnuOCB_Click();
    void mnuMAPA_Click();
    void mnuCalculadora_Click();
    void cmdAyudaNew_Click();
    QPushButton* cmdAyudaNew = nullptr;
    QLabel* ImgHlpVESO = nullptr;
    void mnuImpDAFE_Click();
    // printed sampling record cards (frmMainFichasMuestreo.cpp)
public:
    QPushButton* cmdPrintFR = nullptr;    // samplings sheet: prints the summary record card
    void mnuImprimir_Click(int indice);
private:
    void ConectaFichasMuestreo();
    void ConectaFichaRes();
    // import of another database and the exports (frmMainExpImp.cpp)
public:
    void mnuImportar_Click();
    void mnuExportar_Click(int indice);
private:
    void ConectaExpImp();
    // Operations grid and biological-control withdrawal printouts (src/mainwindow/shell/frmMainImpresos.cpp).
    void ConectaImpresos();
    void ImprimeRejillaOpc();
    void mnuBajaLuchaBio_Click();
    bool HayParcela();
    QString PideCodigoNuevo(int modo, QString& devTermino, QString& devTermCatastral);
    // Enables the menu entries whose windows are present in this build.
    void ActivaVentanasArranque();
    void PosicionaCombo(QComboBox* cmb, const QString& texto);
    void TerminaCarga();
    void PonBotonAbrirBD(bool abierto);

    QHash<QString, QAction*> botones_;
    QHash<QString, int> imagenes_;
    bool cerrado_ = false;
    bool cargando_ = false;
    // parcel sheet: its model controls, the event filter of its boxes and list
    void CreaPlantillaFichaParcela();
    void ConectaArbol();
    void ConectaHistorial();
    bool EsNodoProvincia(const QTreeWidgetItem* n) const;
    QObject* filtroFicha_ = nullptr;
};
