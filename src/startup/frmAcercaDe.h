#pragma once
#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

// The credits window of the crop: its authors (page 1), the collaborators in the crop's
// help (page 2) and the acknowledgements (page 3).
class frmAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercaDe(QWidget* parent = nullptr);
    // Shows the window modally on page Modo (1 to 3).
    void Mostrar(int Modo);

    QLabel* imgLogo = nullptr;
    std::vector<QFrame*> fraCredit;        // 1..3 (0 unused)
    std::vector<QLabel*> imgFondo;         // 1..3
    std::vector<QLabel*> lblAutor;         // 1..7
    QLabel* lblTitCoop = nullptr;
    QLabel* lblCoop = nullptr;
    QLabel* ImgCoop = nullptr;
    QLabel* lblHlpCult = nullptr;
    QLabel* lblAgradec = nullptr;
    QLabel* lblYatodos = nullptr;
    QPushButton* cmdAceptar = nullptr;

    // Fills the lines of the crop gCultivo.
    void LlenaCreditos();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void cmdAceptar_Click();

private:
    void Form_Load();
    int modo_ = 1;
};
