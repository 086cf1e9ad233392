#pragma once
#include <QDialog>
#include <QPixmap>
#include <QString>
#include <vector>

#include "core/RegistroLeido.h"

class BDatos;
class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
namespace ui { class EtiquetaRuta; }

// The plans of each holding notebook: numbered picture files of the holding with a short
// description, shown as a grid of thumbnails for the notebook chosen in a campaign, added,
// edited and deleted (the rest renumbered), and opened one at a time in a viewer at their
// own size. The printed notebook prints the same plans in the same order.
class frmPlanos : public QDialog {
    Q_OBJECT
public:
    explicit frmPlanos(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // FincaSel: the notebook to show first ("" for the first of the list); AnioC: the campaign
    // to preselect (0 or less for the newest). Returns when the window closes.
    void Mostrar(const QString& FincaSel, int AnioC);

    // ---- state read by tests ----
    int Huecos() const { return S_; }
    int NumPlanos() const { return N_; }
    int PlanoSeleccionado() const { return seleccionado_; }
    QString CuadernoActual() const;
    bool VisorAbierto() const;

    // ---- controls ----
    QMenuBar* barraMenus = nullptr;
    QMenu* mnuArchivo = nullptr;
    QMenu* mnuEdicion = nullptr;
    QAction* mnuNuevo = nullptr;
    QAction* mnuDelPlano = nullptr;
    QAction* mnuSalir = nullptr;
    QAction* mnuEditar = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QLabel* lblAnios = nullptr;
    QComboBox* cmbAnios = nullptr;
    QTreeWidget* lvwLista = nullptr;
    QLabel* lblNExplot = nullptr;
    QLabel* lblNombre = nullptr;   // hidden: the notebook shown
    QLabel* imgControl = nullptr;  // hidden scratch picture
    std::vector<QLabel*> lblFondo;     // 1..S slot frames
    std::vector<QLabel*> imgPlano;     // 1..S thumbnails
    std::vector<QLabel*> lblPiePlano;  // 1..S captions

    QStackedWidget* pilaCuerpo = nullptr;   // the list and the grid, or the viewer in their place
    QStackedWidget* pilaLista = nullptr;    // the notebook list, or the new/edit panel in its place
    QWidget* fraRejilla = nullptr;          // the grid of plans, which scrolls

    // new/edit panel
    QFrame* fraFondoNueva = nullptr;
    QLabel* lblTituloNueva = nullptr;
    QLabel* lblNumPlano = nullptr;
    QLineEdit* txtDescPlano = nullptr;
    ui::EtiquetaRuta* lblPathPlano = nullptr;
    QPushButton* cmdFichero = nullptr;
    QPushButton* cmdAceptarNew = nullptr;
    QPushButton* cmdCancelarNew = nullptr;
    QPushButton* cmdCerrarNew = nullptr;

    // viewer
    QFrame* FraBaseVisor = nullptr;
    QLabel* lblMarco = nullptr;
    QLabel* pctFoto = nullptr;
    QLabel* lblAvisoVisor = nullptr;   // why a plan's picture can't be shown
    QScrollBar* hsc = nullptr;
    QScrollBar* vsc = nullptr;
    QPushButton* cmdCerrarVista = nullptr;
    QFrame* fraTapon = nullptr;

    // ---- handlers (public so that tests can drive them as the user does) ----
    void cmbAnios_Click();
    void lvwLista_ItemClick(QTreeWidgetItem* item);
    void Hueco_Click(int k);
    void Hueco_DblClick(int k);
    void Toolbar1_ButtonClick(const QString& clave);
    void mnuNuevo_Click();
    void mnuEditar_Click();
    void mnuDelPlano_Click();
    void mnuSalir_Click();
    void cmdFichero_Click();
    void cmdAceptarNew_Click();
    void cmdCancelarNew_Click();
    void cmdCerrarVista_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

public slots:
    void reject() override;

private:
    void Form_Activate();
    void DimensionaRejilla();
    void ColocaControles();
    void CreaRejilla();
    // `aviso` goes before the engine's message when the plans cannot be read
    void CargaCuaderno(const QString& codigo, const QString& aviso = {});
    void LeePlanos(const QString& codigo, const QString& aviso = {});
    void MuestraPlano(int k, const QString& descripcion, const QString& ruta);
    void ColocaPie(int k);
    void SeleccionaPlano(int n);
    void LimpiaPlanos();
    void AbreFichaPlano(const QString& titulo, int numero, const QString& descripcion, const QString& ruta);
    void SigueAlPlanoRenumerado(const QString& codigo, int& numero);
    bool GuardaPlano(const QString& modo, const QString& codigo, int& numero, const QString& descripcion,
                     const QString& ruta);
    bool EliminaPlano(int d);
    bool PasaClave();
    int NumeroLibre(const QString& codigo);
    bool FichaAbierta() const;
    bool DejaSinGuardar();
    bool DejaFichaSinGuardar();
    void ColocaVisor();
    void AbreVisor(int k);
    void ActivaMenus(bool activo);
    void CierraVisorSiAbierto();
    void MuevePlanoVisor();
    QWidget* ConstruyeCuerpo();
    QFrame* ConstruyeFicha();
    QFrame* ConstruyeVisor();

    QGridLayout* rejilla_ = nullptr;

    QString fincaSel_;
    int anioC_ = 0;
    int S_ = 9, R_ = 3, C_ = 3;
    int N_ = 0;
    int seleccionado_ = 0;
    std::vector<QString> rutas_;         // 1..S
    std::vector<QPixmap> naturales_;     // 1..S: the picture of each slot at its own size
    std::vector<QString> avisos_;        // 1..S: why the slot's picture is missing ("" when shown)
    QColor fondoPie_, textoPie_;
    bool construida_ = false;
    QString fichaCodigo_;   // the notebook the new/edit panel was opened on
    int fichaNumero_ = 0;   // the plan it edits (its number now), 0 for a new plan
    RegistroLeido planoLeido_;   // that plan as the panel showed it
    bool fichaRechazada_ = false;   // the panel's last "Aceptar" did not save it: leaving asks first
};
