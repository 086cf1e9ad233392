#pragma once
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QString>
#include <array>
#include <optional>
#include <memory>
#include <vector>

#include "core/RegistroLeido.h"

class BDatos;
class Recordset;
class clAplicacion;
class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;

// The application card: records or edits one plant-protection application of the current
// parcel and campaign (date, order number and date, the nineteen head data and its lines),
// and saves it through "Guardar y salir".
class frmNewAplic2 : public QDialog {
    Q_OBJECT
public:
    explicit frmNewAplic2(QWidget* parent = nullptr);
    ~frmNewAplic2() override;

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Shows the card on the rows of RecAplicacion. Returns the day of the year of the saved
    // application (FechaAnioNew "dd/mm/yyyy" and NoOrden then hold what was saved), or 0 when
    // the card was left without saving (both left as they were).
    int Mostrar(Recordset& RecAplicacion, QString& FechaAnioNew, QString& NoOrden, const QString& Modo,
                const QString& Provincia, const QString& Termino, int Anio, const QString& Parcel,
                const QString& MuestraProd);

    // The work the program's first card does whatever the application it shows: its pictures
    // and cursors read, the faces and sizes of its captions loaded and their letters drawn, its
    // kinds of controls styled, its head laid out from the definitions. Done on a card that is
    // never shown, once, while the main window 'ventana' stands idle; nothing when a card has
    // already been opened, when 'ventana' is hidden or while a modal window is open.
    static void PreparaPrimeraApertura(QWidget* ventana);
    // Calls PreparaPrimeraApertura as soon as the shown 'ventana' has been painted for the first
    // time (never when it is destroyed first).
    static void PreparaTrasPintar(QWidget* ventana);

    // ---- What the card holds while it is open ----
    // -99 loading, -1 open, 0 left without saving, 1 saved.
    int Resultado() const { return resultado_; }
    // The application being edited (lines and head data as read; changed only in memory).
    clAplicacion& Aplicacion() { return *aplic_; }
    // Cultivated surface of the parcel shown in the main window (0 when it cannot be read).
    float SupParcela() const { return supParcela_; }
    // Entry type of head datum 1..19, and the kept type (last clicked box with a type not 0).
    float TipoEntrada(int n) const { return n >= 1 && n <= 19 ? tipoEntrada_[size_t(n)] : 0.0f; }
    float TipoActual() const { return tipoActual_; }
    int DatoActual() const { return datoActual_; }
    // True once a save found no lines and, answered Yes, deleted the stored application.
    bool AplicacionBorrada() const { return borrada_; }
    // A machine was modified in the machinery register opened from the card (and so renamed in
    // the records that name it).
    bool MaquinaModificada() const { return maquinaModificada_; }

    // ---- Controls ----
    QToolBar* Toolbar1 = nullptr;
    QAction* Boton(const QString& clave) const;   // toolbar button of a key ("NewF1" ... "NewA")
    std::array<QPushButton*, 2> cmdSalir{};       // 0 "Salir sin guardar", 1 "Guardar y salir"
    QGroupBox* fraParcela = nullptr;
    QLabel *lblProvincia = nullptr, *lblTermino = nullptr, *lblAnios = nullptr, *lblParcelas = nullptr;
    QLabel *lblDProvin = nullptr, *lblDTermin = nullptr, *lblDAnio = nullptr, *lblDParc = nullptr;
    QFrame* fraDatos = nullptr;
    QPushButton* cmdVerNoOrden = nullptr;
    QFrame* fraControlMuestr5 = nullptr;
    QLabel* Label1 = nullptr;
    QDateEdit* dtpFAplic = nullptr;
    QDateEdit* dtpOrden = nullptr;
    std::vector<QLabel*> lblEAplic;               // 0 the hidden model, 1..19 the head data
    std::vector<QLineEdit*> txtDAplic;            // 0 the hidden model, 1..19 the head data
    QLabel* lblHa = nullptr;
    QLabel* lblPorc = nullptr;
    QComboBox* icmbMaquina = nullptr;
    QTreeWidget* lvwProductos = nullptr;
    std::array<QPushButton*, 4> cmdGestProd{};    // 1 add, 2 edit, 3 delete
    QListWidget* lstOpc = nullptr;
    QPushButton* cmdDummy = nullptr;
    QMenu* mnuArchivo = nullptr;                  // pop-up of "Añadir producto"
    QMenu* mnuNewProd1 = nullptr;
    std::array<QAction*, 5> mnuNewFito{};         // 1..4
    QAction* mnuNewFoliar = nullptr;

    // ---- What the user does (each as the click or key it stands for) ----
    void Toolbar1_ButtonClick(const QString& clave);
    void cmdSalir_Click(int Index);
    void txtDAplic_Click(int Index);
    void lstOpc_DblClick();
    void icmbMaquina_Click();
    void cmdGestProd_Click(int Index);
    void mnuNewFito_Click(int Index);
    void mnuNewFoliar_Click();
    void lvwProductos_DblClick();
    void cmdVerNoOrden_Click();
    // Hides the pick list and the machinery list.
    void OcultaListas();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void reject() override;

private:
    QGridLayout* cabecera_ = nullptr;   // the head data, laid out by their definition rows
    // building the window
    void CreaControles();
    void CreaCabecera();
    void CreaDatos();
    void CreaMenu();
    void PreparaVentana();
    void CreaFicha();
    void LeeSupParcela();
    // showing the application
    void MuestraAplicacion();
    void PonFechaAplicacion();
    void PonFechaOrden();
    void Form_Load();
    void Form_Activate();
    // data boxes
    // A change by the user in a box (typed, pasted, cut, dropped, or put back by Esc): the
    // treated surface and its share of the parcel follow each other.
    void txtDAplic_Change(int Index);
    void txtDAplic_LostFocus(int Index);
    bool CompruebaSuperficie(int Index);
    bool FueraDeLimites(int Index, double v) const;
    bool txtDAplic_KeyPress(int Index, QKeyEvent* e);
    void ListaDato(int n);
    void ListaMaquinas(int n);
    void AmpliaLista();
    void PonCaja(int n, const QString& valor);
    // lines
    void NuevoProducto(int tipo);
    void NuevoAbono();
    void EditaLinea();
    void BorraLinea();
    void Relista();
    QString ClaveSeleccionada() const;
    // The stored application as the file holds it now, after a refusal or a rename made from a
    // window opened here: the head data and lines the user did not change show the file's, and
    // the next save compares with them. False when the file holds no such application.
    bool ReleeDelArchivo();
    // leaving
    int Guarda();
    void Termina(int resultado);

    std::unique_ptr<clAplicacion> aplic_;
    Recordset* rec_ = nullptr;        // the rows the card was opened on (during the load)
    QString modo_;
    QString provincia_, termino_, parcela_, muestraProd_;
    int anio_ = 0;
    QString noOrdenAbierto_;
    int anioAbierto_ = 0, diaJulAbierto_ = 0;
    float supParcela_ = 0.0f;
    std::array<float, 20> tipoEntrada_{};
    std::array<std::optional<QString>, 20> guardado_{};   // head data as read, by number
    RegistroLeido cabeceraLeida_;     // the stored head as the card showed it (an edit of one)
    int datoActual_ = 0;
    float tipoActual_ = 0.0f;
    int resultado_ = -99;
    bool activada_ = false;
    bool borrada_ = false;
    bool maquinaModificada_ = false;
    int superficieTrasClic_ = 0;      // surface box whose check waits for the click that left it
    // the surface box whose value was refused, both boxes emptied: no save until the user enters
    // a surface or share again (0 none)
    int superficieRechazada_ = 0;
    int diaResultado_ = 0;
    QString noOrdenResultado_, fechaResultado_;
    QHash<QString, QIcon> imagenes_;
    std::vector<QAction*> botones_;
};
