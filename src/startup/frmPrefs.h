#pragma once
#include <QDialog>
#include <vector>

class BDatos;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

// Options of the crop: how parcels are named in the parcel lists, which products are
// offered, and whether the data database opens from a fixed folder or is located by the
// user at each start.
class frmPrefs : public QDialog {
    Q_OBJECT
public:
    explicit frmPrefs(QWidget* parent = nullptr);

    // Shows the dialog modally; 1 when the user accepted (values kept in the working state
    // and the settings), 0 otherwise.
    int Nuevas_Prefs();

    BDatos* BD = nullptr;                     // set by the caller; not used here

    QTabBar* TabPrefs = nullptr;
    std::vector<QGroupBox*> fraPrefs;         // 1..3 (0 unused)
    std::vector<QRadioButton*> optListParc;   // 1..4
    std::vector<QRadioButton*> optSoloPPI;    // 1..2
    std::vector<QRadioButton*> optBD;         // 1..2
    QLabel* lblHeading = nullptr;             // "El programa al iniciarse hará lo siguiente:"
    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtLocalizacion = nullptr;
    QPushButton* cmdLocalizar = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl3 = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdAyuda = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

public slots:
    void reject() override;                   // Esc: as "Cancelar"

private slots:
    void TabPrefs_Click(int indice);
    void optListParc_Click(int Index);
    void optBD_Click(int Index);
    void cmdLocalizar_Click();
    void cmdAyuda_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    QStackedWidget* pilaPrefs_ = nullptr;   // the frame of the tab shown
    void PreparaFormulario();
    void MuestraPrefs();

    int modoList_ = 2;
    bool soloPPI_ = false;
    bool bdRemind_ = false;
    int resultado_ = 0;
    int tabActual_ = 1;
    bool carpetaElegida_ = false;
};
