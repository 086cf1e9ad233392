#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class BDatos;
class clProducto;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace ValorTecleado {
struct Dato;
}

// The product dialog: enters or edits one line of an application, a plant-protection
// product (TRATFP1..TRATFP4) or a foliar fertiliser (FERTILI). It writes nothing to the
// databases: on "Guardar y salir" it copies its boxes into the caller's line.
//
// Most boxes are locked: a click opens the pick list lstOpc over the box (value lists of the
// operation lists, the unit list, the product registers); while an entry of a register list
// is highlighted the panel pctRestricc shows the product's safety interval and its
// integrated-production data.
class frmNewAProd : public QDialog {
    Q_OBJECT
public:
    explicit frmNewAProd(QWidget* parent = nullptr);

    BDatos* BD = nullptr;               // the data database, set by the caller
    clProducto* pProducto = nullptr;    // the line being edited while the window is open
    // Set by the caller that shows the line's record: after the list editor opened from here
    // renamed data in the records, it reads the line again as the file holds it now (the data
    // the user did not change take the new names); false when it could not.
    std::function<bool(clProducto&)> ReleeLinea;

    // Producto: the line (its pTipoMuest set), in and out; Modo 1 new line, 2 edit (no
    // difference). Returns 1 when the line was saved into Producto, 0 otherwise.
    int Mostrar(clProducto& Producto, int Modo);

    // Type description of an "other" product from its active substance.
    QString LeeTipoProdOtros(const QString& MateriaAct);

    // ---- Controls ----
    QLabel* imgTipo;                            // picture of the line's type
    QLabel* lblTipoP;                           // type label beside it
    QFrame* fraProducto;                        // product section
    std::array<QLineEdit*, 14> txtDatoP{};      // product boxes 1..13 (index = datum)
    std::array<QLabel*, 14> lblDatoP{};         // their captions (null where there is none)
    QLabel* lblCabNombre;                       // "Nombre" over boxes 3 and 4
    QLabel* lblCabRiqueza;                      // "% Riqueza en m.a."
    QLabel* lblCabDosis;                        // "dosis    y    unidad:"
    QLabel* lblCabObjeto1;                      // heading of box 9
    QLabel* lblCabObjeto2;                      // heading of box 10 ("Momento aplicación" for herbicides)
    QFrame* fraAbono;                           // fertiliser section
    std::vector<QLineEdit*> txtDatoF;           // fertiliser boxes by datum; 0 the hidden template
    std::vector<QLabel*> lblDatoF;              // their captions; 0 the hidden template
    std::array<QPushButton*, 2> cmdSalir{};     // 0 "Salir sin guardar", 1 "Guardar y salir"
    QListWidget* lstOpc;                        // the pick list
    QFrame* pctRestricc;                        // information panel
    QLabel* lblPS;                              // safety interval
    QLabel* lblNoAutorizen;                     // authorised uses
    QLabel* lblPI;                              // "Producción integrada:"
    QLabel* lblRestricc;                        // authorisation text
    std::array<QLabel*, 4> imgBomb{};           // warning icons 1..3
    QLabel* lblLinkRegistro;                    // " Ver Registro"
    QLabel* lblVerTProduc;                      // the crop's table of substances (olive only)
    QLabel* lblVerRegistro;                     // hint shown with the panel
    QLabel* lblLinkVESO;                        // the alert network's substances page

    // Web addresses of the links (configuration values of this program).
    static QString HostRegistro();
    static QString DireccionVESO();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mousePressEvent(QMouseEvent* e) override;

private slots:
    void cmdSalir_Click(int Index);
    void lstOpc_Click();
    void lstOpc_DblClick();
    void lblLinkRegistro_Click();
    void lblLinkVESO_Click();
    void lblVerTProduc_Click();

private:
    // Layout and loading
    void Form_Load();
    void PreparaVentana();
    void CreaSeccionProducto();
    void CreaPanelInformacion();
    void LeeEntradasProducto();
    void CreaCamposAbono();
    void LeeListasAbiertas();
    void MuestraDatos();
    int CompruebaDatos();
    bool Guarda();

    // Boxes and pick lists
    void txtDatoP_Click(int Index);
    void txtDatoF_Click(int Index);
    void OcultaLista();
    void MuestraLista(QLineEdit* caja);
    int ListaValores(const QString& tipoOrigen, int datoLista, bool conAnadir);
    int CargaListaProductos(int Index);
    void MuestraInformacion();
    void EligeEntrada();
    void RellenaProducto(const QString& NombreComercial);
    void LimpiaProducto();
    void EditaLista();
    void TomaRenombres();
    void EntraRiqueza();
    QString CodigoTipoProducto() const;
    int TipoEntradaDe(int dato) const;
    // A datum of the line as its box takes typing: its caption and entry.
    ValorTecleado::Dato DatoDe(int dato) const;
    bool ListaAbierta(int dato) const;
    QString TextoF(int dato) const;
    void PonF(int dato, const QString& valor);
    // A database failure behind a list or a lookup: the engine's message; the window goes on.
    void AvisaError(const QString& descripcion);

    int tipoLinea_ = 1;                // 1 product, 2 foliar fertiliser
    int resultado_ = -1;
    int numDatos_ = 0;                 // definition rows read at load
    std::vector<int> tipoEntrada_;     // entry type by datum number
    std::vector<bool> listaAbierta_;   // open-list flag by datum number
    int cajaActual_ = 0;               // box last clicked
    int tipoActual_ = 0;               // its entry type
    int datoLista_ = 0;                // datum whose values the value list shows
    QStringList unidades_;             // the unit list
};
