#pragma once
#include <QDialog>
#include <array>

class GraficaControl;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// The chart properties dialog: the type, border, background and shadow of the chart, the
// font, border, interior and shadow of the title, the legend and the footnote, and the value
// scale, edited on a preview chart with sample data. Only on acceptance is the preview's look
// copied onto the caller's chart.
class frmGraf2Prop : public QDialog {
    Q_OBJECT
public:
    explicit frmGraf2Prop(QWidget* parent = nullptr);

    // mscRes: the caller's chart; TipoChart: its mode 1-5, given the chosen mode on
    // acceptance; NoFichaIni: the tab shown first (1-5). Returns 1 accepted, 0 cancelled,
    // -1 closed without applying.
    int Mostrar(GraficaControl& mscRes, short& TipoChart, short NoFichaIni);

    short Resultado = -1;
    short TipoChart = 1;
    short FichaActual = 0;

    QTabBar* TabStrip1;
    std::array<QFrame*, 6> fraProp{};                // 1..5
    QComboBox* cmbEstiloChart;
    std::array<QComboBox*, 6> cmbBorde{};            // 1, 2, 3, 5
    std::array<QPushButton*, 6> cmdColorBorde{};     // 1, 2, 3, 5
    std::array<QPushButton*, 12> cmdColorFondo{};    // 1 "Otro...", 2, 3, 5 interior, 10 white, 11 grey
    std::array<QRadioButton*, 8> optSombra{};        // 0/1 chart, 2/3 title, 4/5 legend, 6/7 footnote
    std::array<QRadioButton*, 8> optTColorInt{};     // 2/3 title, 4/5 legend, 6/7 footnote
    std::array<QPushButton*, 6> cmdSombraColor{};    // 1, 2, 3, 5
    std::array<QPushButton*, 6> cmdTituloFont{};     // 2, 3, 4, 5
    std::array<QPushButton*, 6> cmdFuenteColor{};    // 2, 3, 4, 5
    QLineEdit* txtEscala;
    QLabel* Label2;
    QComboBox* cmbDivisiones;
    QLabel* Label1;
    GraficaControl* msc1;
    QLabel* lblHlp;
    QPushButton *cmdAceptar, *cmdCancelar, *cmdAyuda, *cmdDummy;

    void TabStrip1_Click(int k);
    void cmbEstiloChart_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void IniciaFichas();
    void cmdAceptar_Click();
    void Borde(int n);
    void ColorBorde(int n);
    void ColorInterior(int n);
    void Interior(int par, bool opaco);
    void Sombra(int par, bool con);
    void ColorSombra(int n);
    void FuenteElemento(int n);
    void ColorFuente(int n);
    void txtEscala_Change();
    static short Codigo(int posicion);

    GraficaControl* mscEditado = nullptr;
    short noFichaIni_ = 1;
};
