#pragma once
// The curve chart window: sampling and climate curves of a parcel-campaign on the day axis of
// the campaign, the cultivation operations as icons, whole decision charts, chart files.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "charts/curves/mdlFicherosGrafica.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/LecturaEntera.h"

class BDatos;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QEvent;
class QObject;
class QMenu;
class QMenuBar;
class QAction;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpacerItem;
class QToolBar;
class QWidget;
class QPixmap;
class VistaPrevia;
class Superficie;

class frmGraficas : public QDialog {
    Q_OBJECT
public:
    explicit frmGraficas(QWidget* parent = nullptr);
    ~frmGraficas() override;

    BDatos* BDg = nullptr;   // the data database, set by the caller before Mostrar

    // Opens the window modally on the caller's province, municipality, campaign and parcel
    // texts; on return they hold what the window showed last, with the marked-only choice
    // and the vegetables cycle.
    void Mostrar(QString& Provincia, QString& Termino, QString& Campania, QString& Parc, const QString& DefEstac,
                 bool ModoBusca, bool& SoloMarcadas, int& CicloH);

    // Drawing defaults of one datum (sampling data) or one climate column.
    struct DefDato {
        QString CodDato;     // climate: the DATOS column
        float Max = 100;
        int TipoGraf = 0;
        long Color = 0;
        int Trazo = 0;
        int Posic = 0;
        int Grosor = 0;
    };

    // ---- Selection ----
    QString NomProvincia, CodProvincia, NomTermino, CodTermino, TxtCampania;
    int AnioCampania = 0;
    QString NomParcela, CodParcela, TxtParcela;
    QString ProvinciaAnt, TerminoAnt, CampaniaAnt, ParcelaAnt;
    QString TxtMuestreo, TxtDato;
    QString EstacionDef;
    QString NomEstacion, CodEstacion;
    int AnioClima = 0;
    QString TxtAnioClima;
    QString AbrevProvincia;
    bool SoloMarca = false;
    int Ciclo = 0;
    int OrdenSeleccion = 1;
    int SelCompleta = 1;

    // ---- Chart content (arrays from index 1) ----
    int TipoDatos = 3;                  // 2 operations, 3 samplings, 4 climate, 5 decision charts
    static constexpr int kMaxCurvas = mdlFicherosGrafica::kMaxCurvas;
    static constexpr int kMaxSeries = mdlFicherosGrafica::kMaxSeriesOpc;
    static constexpr int kMaxIconos = 100;
    std::array<Curva, kMaxCurvas + 1> Curvas{};
    int NumCurvas = 0;
    // Plotted points of each curve as (day index, value), filled each time the curve is
    // plotted on the screen (index = curve number; the slot past the last curve receives a
    // curve being built).
    std::array<std::vector<QPointF>, kMaxCurvas + 2> PuntosCurva{};
    std::array<Cabecera, 4> Cabeceras{};
    std::array<mdlFicherosGrafica::SerieOpc, kMaxSeries + 1> SeriesOpc{};
    int NumSeriesOpc = 0;
    std::array<int, kMaxIconos + 1> SerieIcono{};
    std::array<QString, kMaxIconos + 1> RutaIcono{};
    std::array<int, kMaxIconos + 1> PosIcono{};
    std::array<int, kMaxIconos + 1> PosTextoIcono{};
    std::array<QString, kMaxIconos + 1> TextoIcono{};
    std::array<int, kMaxIconos + 1> DiaIcono{};
    std::array<int, kMaxIconos + 1> DuracionIcono{};
    std::array<int, kMaxIconos + 1> TipoOpcIcono{};
    int NumIconos = 0;
    std::vector<DefDato> DefDatosMuestreo;   // by datum number
    std::vector<DefDato> DefDatosClima;      // by column position from 1
    QString OpcSinDatos;
    int MesIni = 1, MesFin = 12;
    int MargenXImp = 0, MargenYImp = 0, AnchoGImp = 0, AltoGImp = 0;
    // Widths of the strips left and right of the screen plot that hold the value scales of
    // each side (pixels, by mdlGrafic::LadoEscalas; 0 without one).
    std::array<int, 2> FranjaEscalas{};
    QString DirGraficas;
    QString NomFichero;
    float ArrastreX = 0, ArrastreY = 0;
    bool EnResize = false;

    // ---- Controls ----
    QToolBar* tlbOpc = nullptr;
    QCheckBox* chkSoloMarca = nullptr;
    QGroupBox* fraParcela = nullptr;
    QLabel *lblProvincias = nullptr, *lblTerminos = nullptr, *lblAnios = nullptr, *lblParcelas = nullptr;
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr, *cmbAnios = nullptr, *cmbParcelas = nullptr;
    QCheckBox* chkMarca = nullptr;
    QComboBox* cmbCiclo = nullptr;
    QLabel* lblTipoDatos = nullptr;
    QComboBox* cmbTipoDatos = nullptr;
    std::array<QRadioButton*, 5> optTipo{};        // 1 M, 2 D, 3 O, 4 C
    QPushButton* cmdRepresentar = nullptr;
    std::array<QFrame*, 6> fraSelTipo{};            // 2 operations, 3 samplings, 4 climate, 5 decisions
    QComboBox* cmbOpc = nullptr;
    QComboBox *cmbMuestreos = nullptr, *cmbDatos = nullptr;
    QLabel* lblEstac = nullptr;
    QComboBox *cmbEstac = nullptr, *cmbAnioEstac = nullptr, *cmbDClima = nullptr;
    QComboBox* cmbDecisiones = nullptr;
    VistaPrevia* pctTitulo = nullptr;
    std::array<QLabel*, 5> lblEscala{};             // 1, 2 on the header box; 3, 4 on the chart box
    VistaPrevia* pctGraf = nullptr;
    VistaPrevia* pctLeyenda2 = nullptr;
    QWidget* pctLeyenda = nullptr;
    QWidget* pct1 = nullptr;
    std::vector<VistaPrevia*> pctLeyCurv;           // row n for curve n; 0 the hidden model
    QScrollBar* vsc1 = nullptr;
    QPushButton *cmdFinCurvas = nullptr, *cmdMaxLeyenda = nullptr, *cmdOLeyenda = nullptr;
    QGroupBox *fraRotulos = nullptr, *fraCambioEsc = nullptr, *fraLeyOpc = nullptr;
    std::vector<VistaPrevia*> pctFoto;              // 0 the hidden picture buffer
    QPushButton* cmdDummy = nullptr;

    // ---- Entry, load, layout, close ----
    void Form_Load();
    void Form_Resize();
    void ColocaMarcos();
    void mnuAyuda_Click();
    void cmbCiclo_Click();
    void pctGraf_DblClick();
    void pctGraf_DragDrop(double x, double y);
    void pctLeyenda2_MouseDown(double x, double y);
    void cmbTipoDatos_Click();
    void optTipo_Click(int Index);

    // ---- Selectors ----
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmbAnios_Click();
    void cmbParcelas_Click();
    void cmbMuestreos_Click();
    void cmbDatos_Click();
    void cmbEstac_Click();
    void cmbAnioEstac_Click();
    void chkSoloMarca_Click();
    void CambiaParcela();
    void LeeMuestreosParcela();
    void LeeDatosMuestreo(const QString& codigo);
    void LeeDatosClima();
    int IndiceDato(int dato) const;
    void vsc1_Change();
    void cmdFinCurvas_Click();
    void CargaProvincias(const QString& provincia, const QString& termino, const QString& campania,
                         const QString& parcela);

    // ---- Curves, representing, decision charts ----
    void NuevaCurvaMuestreo(int tipoMuestreo, int dato, bool soloConFilas, int desfaseAnio, VistaPrevia* picture);
    void NuevaCurvaClima(int columna, bool soloConFilas);
    // Adds the threshold line of sampling datum 'dato' of the type at position 'tipoMuestreo'
    // (its warning value), on the datum's scale; nothing when the datum has no warning value.
    void NuevaCurvaAviso(int tipoMuestreo, int dato);
    // Adds a curve just plotted (PintaCurva) to the chart and its legend strip.
    void AltaCurva(const Curva& c);
    void CargaFilaLeyenda(int n);
    void DibujaFilaLeyenda(int n, const Curva& curva);
    void cmdRepresentar_Click();
    void DibujaDecision(const QString& decision);

    // ---- Chart files ----
    void mnuLoad_Click();
    void mnuSave_Click();
    void PonRutaFichero(const QString& ruta);
    // Loads a chart file without the dialog (mnuLoad_Click after the choice); false when it
    // could not be read whole.
    bool CargaFichero(const QString& ruta);
    bool GuardaFichero(const QString& ruta);
    // True when the chart drawn differs from the one last saved or opened (an empty chart has
    // nothing to lose).
    bool HayCambiosSinGuardar() const;
    // Whether the window may close: with unsaved changes it asks to save them first (Yes
    // saves, and a save cancelled or failed keeps the window; No closes; Cancel keeps it).
    bool PuedeCerrar();

public slots:
    // Esc, like every other way out, asks first when the chart has unsaved changes.
    void reject() override;

public:

    // drawing, icons, output and editing members (frmGraficasDibujo*.cpp ...)
    // ---- begin: drawing helper's block ----
    // Builds the menu bar and the toolbar buttons of tlbOpc (chkSoloMarca is already on it).
    void CreaMenus();
    // Plots curve 'c' on the screen chart (mdlGrafic::DibujaCurva, mode 1), keeping its
    // points in PuntosCurva[n]; returns the number of records read.
    int PintaCurva(int n, const Curva& c, bool soloConFilas);
    // Draws the three header lines on pctTitulo (screen).
    void PintaCabecera();
    void FijaGeometria(int modo);
    // The curves' value ranges in the order their scales are written, on the screen (1) or on
    // paper (2), and the strips the scales of each side need on a surface in that mode, out of
    // a chart 'ancho' wide: a quarter of it at most each, so that the plot keeps half of it.
    QList<QPair<float, float>> EscalasDeCurvas(int modo) const;
    std::array<int, 2> FranjasNecesarias(Superficie& sup, int modo, double ancho);
    void BorraGrafica();
    // Draws the chart again from the databases; false when a curve met a damaged file: the chart
    // is then emptied (it would lack data) and the user told.
    bool Redibuja();
    void RefrescaCuadroLeyenda();
    void PonModo(bool representar, bool ocultaToolbar);
    void mnuLeyenda_Click();
    // A new height of the header box, and the chart drawn again under it: false when the drawing
    // met a damaged file (the chart is then emptied, and said).
    bool CambiaAltoCabecera(int alto);
    int NuevaSerieOpc();

    // Redraw cycle: geometry of the screen (1) or paper (2), clearing the chart picture,
    // forgetting the value scales drawn on a surface, the floating legend box.
    void LimpiaGrafica();
    void IniciaEscalas(int superficie);
    void DibujaCuadroLeyenda(Superficie& destino, int modo);
    void cmdMaxLeyenda_Click();
    // Operation icons: the image controls on pctGraf (element 0 the hidden model).
    std::vector<QLabel*> imgOpc;
    int DibujaSerieOpc(const mdlFicherosGrafica::SerieOpc& serie, int numSerie);
    void ColocaIconoOpc(int dia, int posicion, QLabel* imagen, float despl, int& duracion, const QString& texto,
                        int posTexto);
    void ImprimeIconosOpc(Superficie& prn);
    void LimpiaIconos(int primero, int ultimo);
    // Picture of an operation type's own icon (its NoICO number): the main window's picture
    // of that number, or a plain numbered tile when there is none.
    QPixmap ImagenTipoOpc(int noIco) const;
    // The whole chart once more on paper (the paper geometry MargenXImp... in twips); the
    // geometry in force before, the paper's drawn scales and the printer's font and fill come
    // back as they were when it ends, also by an error.
    void ImprimeGrafica(Superficie& prn);
    // Output: capture of the window into the picture buffer pctFoto(0) ("Memoria" also
    // puts it on the clipboard), printing, copying, saving as a picture, menus, toolbar.
    void CapturaGrafica(const QString& modo);
    void mnuImprimir_Click();
    void mnuGrafCopy_Click();
    void mnuBMP_Click();
    void mnuSalir_Click();
    void mnuToolbar_Click();
    void mnuModoTrabaja_Click();
    void mnuModoPrev_Click();
    void mnuBorrar_Click();
    void tlbOpc_ButtonClick(const QString& clave);
    void HabilitaMenus(bool habilitar);
    // Saves the picture buffer after a capture; false, with the reason naming the file in
    // 'causa', when it cannot be written.
    bool GuardaImagen(const QString& ruta, QString& causa);
    QMenuBar* mnuBarra = nullptr;
    QMenu *mnuArchivo = nullptr, *mnuVer = nullptr, *mnuPantalla = nullptr, *mnuHerramientas = nullptr,
          *mnuAyudaMenu = nullptr;
    QAction *mnuLoad = nullptr, *mnuSave = nullptr, *mnuBMP = nullptr, *mnuGrafCopy = nullptr,
            *mnuImprimir = nullptr, *mnuSalir = nullptr, *mnuToolbar = nullptr, *mnuLeyenda = nullptr,
            *mnuModoTrabaja = nullptr, *mnuModoPrev = nullptr, *mnuMeses = nullptr, *mnuBorrar = nullptr,
            *mnuLeyOpc = nullptr, *mnuCabecera = nullptr, *mnuRotulaEsc = nullptr, *mnuCambioEscGrupo = nullptr,
            *mnuPrefs = nullptr;
    std::vector<std::pair<QString, QAction*>> BotonesTlb;   // toolbar buttons by key, left to right
    VistaPrevia* pctFondo = nullptr;   // the window's own background: month names and footer
    // Editing in place: scale titles (fraRotulos), one new scale for the curves sharing a
    // maximum (fraCambioEsc), taking operation series off (fraLeyOpc).
    void CreaMarcosEdicion();
    void mnuRotulaEsc_Click();
    void cmdAceptar_Click();
    void ColocaRotulosEscala();
    void mnuCambioEscGrupo_Click();
    void cmdEscAceptar_Click();
    void mnuLeyOpc_Click();
    void cmdAceptLO_Click();
    void MuestraListaOpc(bool ver);
    // A new opening starts with the edit frames hidden and their boxes empty.
    void CierraMarcosEdicion();
    void CompactaIconos();
    bool FiltraTeclaEscala(QObject* o, QEvent* e);
    std::array<QLabel*, 5> lblPosic{};
    std::array<QLineEdit*, 5> txtRotulo{};
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;
    QComboBox* icmbEscalas = nullptr;
    std::array<QLineEdit*, 3> txtNewEscala{};
    QPushButton *cmdEscAceptar = nullptr, *cmdEscCancel = nullptr;
    QListWidget* lstLeyOpc = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton *cmdAceptLO = nullptr, *cmdCancelLO = nullptr;
    // Dialogs: month range, header editor, chart options, curve editor from a legend row,
    // icon dialog from an operation icon.
    void mnuMeses_Click();
    void mnuCabecera_Click();
    void mnuPrefs_Click();
    void pctLeyCurv_Click(int Index);
    void imgOpc_Click(int Index);
    // Runs imgOpc_Click when operation icon n is clicked.
    void ConectaClicIcono(QLabel* imagen, int n);
    // ---- end: drawing helper's block ----

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The chart as its file would hold it, and the same of the last save or opening.
    QByteArray EstadoGrafica() const;
    mdlFicherosGrafica::DefinicionGrafica DefinicionActual() const;
    QByteArray estadoGuardado_;
    bool cierreConfirmado_ = false;
    // The damage of the file met by the window's readings (its lists, and the parcel's sampling
    // types, whose list is then left empty and a decision chart that needs them is not drawn),
    // told once while the window is open, however often the user's choices read it again.
    ui::AvisoDanioVentana avisoDanio_;
    std::optional<ErrorBD> danioMuestreos_;
    // Runs a reading of the selectors' lists under that watch: a damage is told the first time,
    // and met again is not told again.
    template <class F> void LeeLista(F&& lectura)
    {
        avisoDanio_.Lee(lectura, ui::OtrosErrores::Siguen,
                        QString::fromUtf8("Lo que se muestra puede estar incompleto."));
    }
    // The damage of the file that left the chart being made without something the user asked
    // for that is not among its curves: it emptied the chart (a chart file or a decision chart
    // whose curves could not be read, a redraw), or kept a curve or series from being drawn. It
    // belongs to that chart, and ends with it: when another is started (cleared, opened or drawn
    // whole, a first curve drawn on the empty window, or a new opening).
    std::optional<ErrorBD> danioGrafica_;
    // The damage met while each curve and each series of the chart was read and drawn, which may
    // then lack data: a mark of its own that moves with it and goes when it is deleted, and when
    // the chart is cleared or replaced.
    std::array<std::optional<ErrorBD>, kMaxCurvas + 1> danioCurva_{};
    std::array<std::optional<ErrorBD>, kMaxSeries + 1> danioSerie_{};
    // How often a redraw told the user that a damage emptied the chart.
    int avisosDanio_ = 0;
    // True, having told the user 'consecuencia' with the damage, while the chart lacks what a
    // damaged file kept out: the chart emptied or a curve or series of it not drawn (danioGrafica_),
    // or a curve or series in it that was read short. What came before the chart, a list read
    // short among them, is no part of it.
    bool GraficaIncompleta(const QString& consecuencia);

    void DisponeSeleccion();
    void DisponeVentana();
    // The room between the plot and the curve legend: the band the month names (and the
    // footer) take, measured in their fonts (mdlGrafic::AltoBandaMeses).
    void AjustaBandaMeses();
    QSpacerItem* espacioMeses_ = nullptr;
    // An edit frame shown over the selection frame and the header box, at their top left: an
    // overlay out of the layout, so that opening it moves nothing of the chart.
    void ColocaMarcoEdicion(QGroupBox* marco);
    // The chart's surfaces are drawn for a size: when the layout gives the chart box or the
    // header box another one (a header of another height, the band of the month names, the
    // window's size), both are drawn again at the new size, once the events under way are done.
    void PideRedibujoTamanio();
    void RedibujaSiCambia();
    void RedibujaATamanio();
    QSize tamGrafDibujada_, tamTituloPintado_;
    bool redibujoPendiente_ = false;
    void CreaLeyendaCurvas();
    void ColocaGrafica();
    void CreaControles();
    // The window's own handling of a typed key (it sees every key before its controls):
    // true when the key was used up.
    bool Form_KeyPress(QObject* o, QKeyEvent* k);
    void QueryUnload();
    // Chooses by exact text (ignoring case) in a list, the first entry when none matches;
    // the choice runs the list's reaction.
    void EligePorTexto(QComboBox* cmb, const QString& texto);
    bool arrastrando_ = false;
    bool enTipoDatos_ = false;
};
