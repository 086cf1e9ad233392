#pragma once
#include <QDialog>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
namespace ValorTecleado { struct Dato; }

// Small calculator for laboratory analysis results: converts one value between the units the
// results are reported in (mdlConvUI holds the conversions). Reads no record, writes nothing.
class frmConvUI : public QDialog {
    Q_OBJECT
public:
    explicit frmConvUI(QWidget* parent = nullptr);

    // Shows the window modally.
    void Mostrar();

    QComboBox* cmbConvers = nullptr;
    QGroupBox* fraConv = nullptr;
    QFrame* fraReq = nullptr;
    std::vector<QLineEdit*> txtReq;     // 1 valence, 2 molecular weight (0 unused)
    std::vector<QLineEdit*> txtValor;   // 1 value to convert, 2 result (0 unused)
    QLabel* lblUI1 = nullptr;
    QLabel* lblUI2 = nullptr;
    QLabel* lblFormula = nullptr;
    QPushButton* cmdConv = nullptr;
    QPushButton* cmdSalir = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private slots:
    void cmbConvers_Click();
    void cmdConv_Click();
    void cmdSalir_Click();

private:
    void Form_Load();
    void MuestraConversion(int fila);
    int FilaActual() const;
    // The datum a number box of the window takes, as its warnings name it; installed on the box
    // whenever the conversion shown changes.
    ValorTecleado::Dato DatoDe(const QLineEdit* caja) const;

    static constexpr int kCifrasCaja = 10;   // characters a number box takes
};
