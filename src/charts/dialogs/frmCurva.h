#pragma once
#include <QDialog>
#include <QList>
#include <array>

#include "core/print/mdlGrafic.h"

class BDatos;
class PanelMuestra;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The curve editor: legend, colour, width, dash, kind (line or bar), bar fill and place,
// value scale, plain or accumulated values and the curve's place in the drawing order.
class frmCurva : public QDialog {
    Q_OBJECT
public:
    explicit frmCurva(QWidget* parent = nullptr);

    // Edits Cur in place and NoCurva (its place, 1 = drawn first, MaxCurvas = last):
    // 1 accepted, 2 the user asked to delete the curve, 0 cancelled or refused (nothing
    // written). Presence marks, ratio circles and stacked bars are refused with a message.
    int Edita_Curva(Curva& Cur, int& NoCurva, int MaxCurvas);

    BDatos* BD = nullptr;   // the chart's data database (not used here)

    QGroupBox* fraLeyenda;
    QList<QPushButton*> cmdLinea;      // 0 "Modificar", 1 colour ... 5 fill
    QPushButton* cmdLeyendDef;
    QLineEdit* txtLeyenda;
    QGroupBox* fraTrazo;
    QList<QLabel*> lblTrazo;           // "Color:", "Grosor:", "Trazo:", "Tipo Grafica:"
    QList<PanelMuestra*> pctLinea;     // 1 colour, 2 width, 3 dash, 4 kind, 5 fill (0 unused)
    QFrame* pctGrosores;
    QList<PanelMuestra*> pctGrosor;    // 1 to 5
    QFrame* pctTramas;
    QList<PanelMuestra*> pctTrama;     // 0 to 4
    QFrame* pctSelGraf;
    QList<PanelMuestra*> pctTipoGraf;  // 0 line, 1 bar
    QFrame* fraOpcBarras;
    QFrame* pctRellenos;
    QList<PanelMuestra*> pctRelleno;   // 0 to 7
    QComboBox* cmbPosicion;
    QGroupBox* fraOpcClima;
    std::array<QRadioButton*, 2> optUmbral{};
    QFrame* fraOpcAum;
    QLineEdit* txtUmbral;
    QLineEdit* txtDiaIniAc;
    QPushButton* cmdFecha;
    QGroupBox* fraEscala;
    QList<QLineEdit*> txtEscala;       // 1 maximum, 2 minimum, 3 interval (0 unused)
    QPushButton* cmdDefecto;
    QPushButton* cmdAlFondo;
    QPushButton* cmdAlFrente;
    QLineEdit* txtPosCurva;
    QSpinBox* UpD1;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdEliminar;
    QPushButton* cmdAyuda;

public slots:
    void reject() override;   // Esc and the close box: cancel

private slots:
    void cmdLinea_Click(int i);
    void Grosor_Click(int n);
    void Trama_Click(int n);
    void TipoGraf_Click(int n);
    void Relleno_Click(int n);
    void cmbPosicion_Click(int i);
    void cmdLeyendDef_Click();
    void cmdDefecto_Click();
    void cmdAlFondo_Click();
    void cmdAlFrente_Click();
    void txtPosCurva_Change();
    void txtEscala_Change(int i);
    void optUmbral_Click(int i);
    void cmdFecha_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdEliminar_Click();
    void cmdAyuda_Click();

private:
    void LeeCurva();
    void MuestraCurva();
    void EligeColor();
    void PonUmbralDefecto();
    bool ValidaCurva();
    void HabilitaTrazo();
    void OcultaListas();
    bool eventFilter(QObject* o, QEvent* e) override;

    Curva* cur_ = nullptr;
    int noCurva_ = 1, maxCurvas_ = 1;
    // Working values.
    QString leyenda_;
    int tipo_ = 0, grosor_ = 1, trazo_ = 0, relleno_ = 0, posicion_ = 0;
    long color_ = 0;
    std::array<float, 4> escala_{};   // 1 maximum, 2 minimum, 3 interval
    std::array<QString, 3> escalaMostrada_;   // the scale as the curve brought it (1, 2), left as it is
    float umbral_ = 0;
    int diaIni_ = 0;
    QString fechaIni_;
    bool acumulada_ = false;
    int resultado_ = 0;
    int posCurva_ = 1;
    bool cargando_ = false;
};
