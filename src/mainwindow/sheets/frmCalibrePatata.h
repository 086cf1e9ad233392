#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// Breaks a potato harvest down into thirteen calibre classes by percentage, showing the
// kilograms each percentage stands for and the sum; the result is one text of the thirteen
// percentages joined by "/ ".
class frmCalibrePatata : public QDialog {
    Q_OBJECT
public:
    explicit frmCalibrePatata(QWidget* parent = nullptr);

    // TotalKg: the harvested kilograms (0 or less: none). Returns the new calibre text after
    // "Guardar y salir", or Calibres as passed after "Salir sin guardar".
    QString Mostrar(const int& TotalKg, const QString& Calibres);

    static constexpr int NumCalibres = 13;

    QFrame* Frame1;
    std::vector<QLabel*> lblCalibre;     // 0 the row title, 1..13 the class captions
    std::vector<QLineEdit*> txtCalibre;  // 0 the hidden template, 1..13 the percentages
    std::vector<QLabel*> lblKgXporc;     // 0 the row title, 1..13 the kilograms
    QLabel* lblPorcent;
    QLabel* lblTotalKg;
    QLabel* lblTPorc;
    QLabel* lblvTPorc;
    QLabel* lblInfoError;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    QGridLayout* tabla_ = nullptr;   // the classes' table in Frame1
    void Form_Load();
    void CreaCasillas();
    void CalculaKg();
    void txtCalibre_Change();

    int totalKg_ = 0;
    QString calibres_, resultado_;
    float porcentajes_[NumCalibres + 1] = {};
    bool cargado_ = false;
    bool calculando_ = false;
};
