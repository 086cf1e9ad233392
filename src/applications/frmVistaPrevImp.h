#pragma once
#include <QDialog>
#include <QString>
#include <array>

class BDatos;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class Superficie;
class VistaPrevia;

// The treatment order on screen and on the printer. One use shows one order (of an
// application, a blank order to fill in by hand, or the record of a treatment done) on a
// white box that stands for the printed sheet, and prints it. The other use opens a search
// panel that lists the treatment orders of many parcels in a period, previews one of them
// and prints the ticked ones. The page itself is drawn by mdlImprimir; this window only
// chooses what is drawn, where and when.
class frmVistaPrevImp : public QDialog {
    Q_OBJECT
public:
    explicit frmVistaPrevImp(QWidget* parent = nullptr);
    ~frmVistaPrevImp() override;

    // The data database; the caller sets it before either entry.
    BDatos* BD = nullptr;

    // One order: mode "1" order of the application, "2" blank order, "3" treatment done;
    // the parcel code, its campaign, and the year, day of the year and order number of the
    // application (-1, -1 and "" for a blank order). Shows the window modally.
    void Mostrar_1Aplic(const QString& Modo, const QString& cdPT, int Campania, int Anio, int Djul,
                        const QString& NoOrden);
    // Many orders: the campaign label, province and municipality names the lists start on,
    // and the vegetables cycle (0 none, 1 to 3). Shows the window modally.
    void MostrarMultiOrden(const QString& DefCampania, const QString& DefNomProv, const QString& DefNomTerm,
                           int& CicloH);

    // ---- Page and logo ----
    QWidget* area = nullptr;              // client area under the toolbar
    QScrollArea* scrPagina = nullptr;     // the view of the page box, as wide as the page
    VistaPrevia* pctPrev = nullptr;       // the page box
    QScrollBar* UpDownH = nullptr;        // 0 shows the lower part of the page, its maximum the top
    QLineEdit* txtOpcional = nullptr;     // free text printed at the top of the order
    QLabel* imgLogoOrden = nullptr;       // the fitted logo the header paints
    QLabel* lblMarcoLogo = nullptr;       // the box a logo is fitted into
    QLabel* imgControl = nullptr;         // a logo picture at its natural size
    QPushButton* cmdDummy = nullptr;      // takes the focus from a clicked control
    QToolBar* Toolbar1 = nullptr;
    QAction* tlbImprimir = nullptr;       // toolbar "Imprimir"
    QAction* tlbSalir = nullptr;          // toolbar "Salir"

    // ---- Menus ----
    QMenuBar* barraMenu = nullptr;
    QMenu *mnuArchivo = nullptr, *mnuLogo = nullptr, *mnuOrdenBl = nullptr;
    QAction *mnuImprimir = nullptr, *mnuSalir = nullptr, *mnuDefLogoPI = nullptr, *mnuLogoPI = nullptr,
            *mnuSinLogo = nullptr;
    std::array<QAction*, 7> mnuNumProd{};   // 1..6 product blocks of a blank order

    // ---- Search panel of the many-orders use ----
    QFrame* fraMultiOrden = nullptr;
    QComboBox* cmbAnios = nullptr;        // campaigns
    QComboBox* cmbCiclo = nullptr;        // vegetables cycles, item data 1..3
    QLineEdit* txtCiclo = nullptr;
    std::array<QDateEdit*, 3> DTP{};      // 1 start, 2 end
    QCheckBox* chkd7 = nullptr;           // end = start + 7 days
    QLabel* lblTotDias = nullptr;
    std::array<QRadioButton*, 4> optModoBusca{};   // 1 province/municipality, 2 parcel datum, 3 all
    std::array<QGroupBox*, 4> fraModoBusca{};
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr, *cmbDatParc = nullptr, *cmbValorDParc = nullptr;
    std::array<QPushButton*, 2> cmdSelParc{};     // 1 tick all, 0 untick all
    QLabel* lblNumParc = nullptr;
    QTreeWidget* lvwParcelas = nullptr;   // found orders, a check box on each row
    QFrame* fraBotones = nullptr;
    QPushButton *cmdVistaPrevImp = nullptr, *cmdAceptarImp = nullptr, *cmdCancelarImp = nullptr, *cmdHlp = nullptr;
    QProgressBar* prgImpresion = nullptr;         // orders printed of the ticked ones
    QWidget* fraBarraMenu = nullptr;              // mode bar on the toolbar
    QAction* accBarraMenu = nullptr;
    std::array<QRadioButton*, 4> optModo{};       // 1 order, 3 treatment done
    QPushButton* cmdCerrarVP = nullptr;           // back from the preview of one order

    // Height in twips of the page box while the search panel shows: the order's header.
    static constexpr int kAltoCabecera = 2400;

    // Columns of the list of found orders.
    enum Columna { colProvTerm, colCodigo, colNombre, colFOrden, colNOrden, colFAplic, colExplotacion, colTecnico,
                   colDiaJul, colAnio };

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreaControles();
    void CreaPanelBusqueda();
    void DisponeVentana();
    void AjustaVista();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void DisponeVistaPrevia();
    void DibujaVistaPrevia();
    int DibujaPagina(Superficie& s, const QString& destino, int blancos);
    void CargaLogo();
    void UpDownH_Change();
    void mnuNumProd_Click(int Index);
    void mnuDefLogoPI_Click();
    void mnuLogoPI_Click();
    void mnuSinLogo_Click();
    void mnuImprimir_Click();
    void mnuSalir_Click();

    // many orders
    void CargaBusqueda();
    void cmbAnios_Click();
    void cmbCiclo_Click();
    void RepiteCriterio();
    void optModoBusca_Click(int Index);
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmbDatParc_Click();
    void cmbValorDParc_Click();
    void DTP_Change(int Index);
    void MuestraTotalDias();
    bool LeeFechasPeriodo();
    void BuscaOrdenes();
    void cmdSelParc_Click(int Index);
    void optModo_Click(int Index);
    void cmdVistaPrevImp_Click();
    void cmdCerrarVP_Click();
    void cmdAceptarImp_Click();
    void cmdHlp_Click();
    void VaciaLista();
    void TomaClaves(const QTreeWidgetItem* fila);
    void PonFecha(int Index, const QDate& fecha);

    // State of the order shown.
    int buscar_ = 0;          // 0 one order, -1 many orders
    int modo_ = 1;
    QString codigoPT_;
    int campania_ = 0;
    int anio_ = 0;
    int dia_ = 0;
    QString noOrden_;
    QString orientacion_ = QStringLiteral("VERT");
    QString logoPrint_ = QStringLiteral("-");
    int blancos_ = 5;

    // State of the search.
    int listo_ = 0;           // 0 while the panel is being filled, then -1
    int criterio_ = 1;
    QString defCampania_, defNomProv_, defNomTerm_;
    int ciclo_ = 0;
    QString codProvincia_, codTermino_;
    QString columnaDato_, valorDato_;
    long diaJesIni_ = 0, diaJesFin_ = 0;
    bool fijandoFechas_ = false;
};
