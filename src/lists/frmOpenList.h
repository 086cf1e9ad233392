#pragma once
#include <QAbstractTableModel>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/RegistroLeido.h"
#include "lists/RejillaListas.h"

class BDatos;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableView;
class QWidget;
class QStackedWidget;
namespace ui {
class EtiquetaRuta;
}

// " Modificación Listas de Valores": the user's value lists of parcel, operation, analysis and
// machinery data, the active substances and commercial products, and the residue limits,
// with the export and import of the list files.
class frmOpenList : public QDialog {
    Q_OBJECT
public:
    explicit frmOpenList(QWidget* parent = nullptr);
    ~frmOpenList() override;

    BDatos* BD = nullptr;
    // DefLista 1 parcel lists, 2 operation lists, 3 substances, 4 products, 5 machinery,
    // 8 residue limits. Returns 1 once the user has used Nuevo (or Editar on a list with rows).
    int Mostrar(int& DefLista, QString& ItemDefecto, QString& ItemDefecto2);

    // Substances of a product type into a combo: their number (0 none).
    int LeeMateriasActivas(BDatos& bd, QComboBox* cmb, const QString& tipo);
    // Richness boxes <-> "10 + ? + 5".
    void SeparaRiqueza(const QString& riqueza);
    QString UneRiqueza();

    int ExportaListas(const QString& carpeta);
    void BuscaListasImportar(const QString& carpeta);
    int ImportaListas(const QString& carpeta);

    int TabActual() const { return tabActual_; }
    int FilaActual() const;                  // current row of the grid, -1 none
    void SeleccionaFila(int fila);
    void SeleccionaTab(int tab);             // as a click on tab 1..8

    // ---- Controls ----
    QTabBar* TabStrip1 = nullptr;            // tabs 1..8 at indices 0..7
    std::vector<QFrame*> fraOpciones;        // (1..8)
    QTableView* DataGrid1 = nullptr;
    RejillaListas* Adodc1 = nullptr;         // the grid's record set
    QWidget* barraNavegacion = nullptr;      // first / previous / next / last
    QComboBox* cmbDatParcela = nullptr;
    QComboBox* cmbOpc = nullptr;
    QComboBox* cmbDatOpc = nullptr;
    QComboBox* cmbMaquinaria = nullptr;
    QComboBox* cmbProductos2 = nullptr;      // substance types (tab 3)
    QComboBox* cmbProductos = nullptr;       // product types (tab 4)
    QLabel* lblHlpARM = nullptr;
    QLabel* lblLinkLMR = nullptr;
    QLabel* lblLinkMA = nullptr;
    QLabel* lblLinkProd = nullptr;

    QFrame* fraBotones = nullptr;
    QPushButton* cmdNuevo = nullptr;
    QPushButton* cmdEditar = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdAyuda = nullptr;
    QPushButton* cmdSalir = nullptr;
    QPushButton* cmdExp = nullptr;
    QPushButton* cmdImp = nullptr;

    // Value frame (tabs 1, 2, 5)
    QGroupBox* fraStdEdit = nullptr;
    QLabel* lblDatoEntrada = nullptr;
    QLineEdit* txtEntrada = nullptr;
    QPushButton* cmdAceptarStd = nullptr;
    QPushButton* cmdCancelarStd = nullptr;

    // Substance frame (tab 3)
    QGroupBox* fraEditFormulado = nullptr;
    QLineEdit* txtFormulado = nullptr;       // "Materia/-s Activa/-s:"
    QLineEdit* txtUsos = nullptr;            // "Usos autorizados:"
    QLineEdit* txtRestricciones = nullptr;   // restriction codes
    QLineEdit* txtPlagas = nullptr;
    QLabel* lblPropuestosPI = nullptr;       // "Autorizado en Producción Integrada:"
    QComboBox* cmbPropuestosPI = nullptr;    // "¿?", "SI", "NO"
    QPushButton* cmdAceptarF = nullptr;
    QPushButton* cmdCancelarF = nullptr;

    // Product frame (tab 4)
    QGroupBox* fraEditProducto = nullptr;
    QComboBox* cmbFormulado = nullptr;
    QLabel* lblAvisoMA = nullptr;            // "Seleccione abajo la M.activa para el nuevo producto"
    std::vector<QLineEdit*> txtRiqueza;      // (1..6)
    QLineEdit* txtNombreComercial = nullptr;
    QLineEdit* txtEmpresa = nullptr;
    QLineEdit* txtNoRegistro = nullptr;
    std::vector<QRadioButton*> optPS;        // (0) "Dias:", (1) "No Presenta", (2) "Ver Registro"
    QLineEdit* txtDias = nullptr;
    QPushButton* cmdAceptarP = nullptr;
    QPushButton* cmdCancelarP = nullptr;

    // Exchange frame
    QFrame* fraExpImp = nullptr;
    QLabel* lblPathEI = nullptr;
    ui::EtiquetaRuta* lblDirTablas = nullptr;   // the chosen folder, its middle elided when long
    QPushButton* cmdFichero = nullptr;
    QLabel* lblExpImpar = nullptr;
    QFrame* Picture1 = nullptr;
    std::vector<QCheckBox*> chkLista;        // (1..7)
    QLabel* lblExpImpados = nullptr;
    QListWidget* lstExpImpadas = nullptr;
    QPushButton* cmdAceptarEI = nullptr;
    QPushButton* cmdCancelarEI = nullptr;

    // Handlers, public so that the window's parts can be driven one by one.
    void TabStrip1_Click();
    void cmdNuevo_Click();
    void cmdEditar_Click();
    void cmdDel_Click();
    void cmdAceptarStd_Click();
    void cmdCancelarStd_Click();
    void cmdAceptarF_Click();
    void cmdCancelarF_Click();
    void cmdAceptarP_Click();
    void cmdCancelarP_Click();
    void optPS_Click(int Index);
    void cmdExp_Click();
    void cmdImp_Click();
    void cmdFichero_Click();
    void chkLista_Click(int Index);
    void cmdAceptarEI_Click();
    void cmdCancelarEI_Click();
    void cmdAyuda_Click();
    void cmdSalir_Click();
    void lblLinkLMR_Click();
    void lblLinkMA_Click();
    void lblLinkProd_Click();
    // The Delete key while the grid edits in place: asks and deletes the current row.
    bool TeclaSuprimir();

    // Addresses the links open; empty when there is nothing to show.
    QString DireccionLMR() const;
    QString DireccionMA();
    QString DireccionProducto();
    // Address hosts of the links (configuration values).
    static QString HostLMR();
    static QString HostRegistro();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaPestanias();
    void CreaRejilla();
    void CreaMarcoValor();
    void CreaMarcoMateria();
    void CreaMarcoProducto();
    void CreaMarcoIntercambio();
    void Conecta();
    void Form_Load();
    void Inicia();
    int AbreLista(const QString& tabla, const QString& codLista, const QString& tipoOpc, int numDato);
    void AbreListaLMR();
    void LeeOperacionesLista(QComboBox* cmb);
    void PonClaveNuevoRegistro(QList<QPair<QString, QVariant>>& valores);
    void EditaDato(const QString& caption);
    void EditaMateriaActiva(const QString& caption);
    void EditaProducto(const QString& caption);
    // Opens the edit frame of the current tab with that caption.
    void AbreEdicion(const QString& caption);
    void GuardaRegistroActual();
    void PermiteEdicionRejilla(bool si);
    void HabilitaControles(bool si);
    void Dispone();
    // An edit or exchange frame laid over the page and the grid: while one is open the tab
    // strip, the navigation bar and "Exportar" and "Importar" are off and the row buttons hidden;
    // closing it gives the page back as it was when the frame opened.
    void AbreMarco(QWidget* marco);
    void CierraMarco();
    bool MarcoAbierto() const;
    void MuestraRejilla(bool si);

    void cmbDatParcela_Click();
    void cmbOpc_Click();
    void cmbDatOpc_Click();
    void cmbMaquinaria_Click();
    void cmbProductos2_Click();
    void cmbProductos_Click();
    QString TextoCombo(QComboBox* c) const;
    void ErrorExclamacion(const QString& texto);
    QString QueEsFila(int fila) const;
    long long IdDeValor(const QString& valor) const;
    // The row 'fila' of the grid as the grid read it, found in the file by the columns of its
    // key ('clave'): what the frame editing it shows and compares its save with. Not read when
    // the row is not in the file.
    RegistroLeido LeeFilaRejilla(int fila, const QStringList& clave) const;
    // The grid's row of the record being edited (found by its key as last read); -1 when the
    // record is gone.
    int FilaEditada() const;
    // After the save of the frame's record was refused for another user's doing: the grid read
    // again, and the data of 'mostrados' the user had not changed given back as stored now
    // (through 'pon'), what was typed staying in the frame to be saved again.
    void ReleeEditado(const QList<QPair<QString, QVariant>>& mostrados,
                      const std::function<void(const QString&, const QVariant&)>& pon);
    void PonDatoProducto(const QString& campo, const QVariant& valor);
    void PonDatoMateria(const QString& campo, const QVariant& valor);
    QString ValorDeId(long long id) const;

    QStackedWidget* pilaOpciones_ = nullptr;   // the choice page of each tab
    QStackedWidget* pilaCuerpo_ = nullptr;     // the page with the grid, or an open frame
    void CierraConexiones();                 // the grid's and the window's own handles closed
    std::unique_ptr<BDatos> bdRejilla_;      // the grid's own connection to the data database
    std::unique_ptr<BDatos> bdPropia_;       // the data database, opened here when the caller gave none
    int tabActual_ = 0;
    int tabPedida_ = 1;
    QString textoDatParcela_, codListaParcela_;
    QString textoOpc_, textoDatOpc_, textoMaquina_;
    QString tipoOpc_;
    int numDato_ = 0;
    int numDatoMaquina_ = 0;
    QString tipoProducto_;
    QString diasRecordados_;
    RegistroLeido editado_;                  // the record the substance or product frame edits
    QStringList claveEditado_;               // the columns of its key
    QString datoEditado_;                    // the value the value frame opened with ("Editar")
    long long idEditado_ = -1;               // that value's row in the file (-1: gone, or a new one)
    // The number boxes of the product being edited with the text each showed when the edit began:
    // a value shown as stored is left as it is on accepting.
    std::vector<std::pair<QLineEdit*, QString>> numerosLeidos_;
    int resultado_ = 0;
    int divisores_[9] = {1, 2, 2, 4, 6, 2, 2, 2, 5};
    QString captionNuevo_ = QStringLiteral("Nuevo"), captionEdicion_ = QString::fromUtf8("Edición");
    QString textoNoPresenta_, textoVerRegistro_;
    bool exportando_ = true;
    QString promptExp_, promptImp_;
    struct Ranura {
        QString titulo, fichero, tabla;
    };
    Ranura ranuras_[8];
    bool enCarga_ = false;
    bool botonesAntesDelMarco_ = false;   // the row buttons showed when the open frame opened
};

namespace mdlEditorListas {
// Opening the list editor from a menu or a sheet: the data password (ClaveBD) and then the
// list password (Clave2) must be given, each asked once until the database is read again.
// -1 when a password is not given; otherwise the editor's result.
int EditaListas(BDatos& bd, int DefLista, const QString& ItemDefecto = QString(),
                const QString& ItemDefecto2 = QString());
}
