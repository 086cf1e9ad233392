#pragma once
#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QRadioButton;
class QButtonGroup;

// The month range of the curve chart: a first and a last month in campaign order
// (1 = the month the campaign starts in, 12 = the month before it).
class frmMeses : public QDialog {
    Q_OBJECT
public:
    explicit frmMeses(QWidget* parent = nullptr);

    // Mesini, Mesfin (1 to 12) in and out: 1 when a range was chosen (then written back),
    // 0 otherwise (left as they were).
    int Entra_Meses(int& Mesini, int& Mesfin);

    QPushButton* cmd_ano;
    QPushButton* cmd_defecto;
    QLabel* lblMesIni;
    QLabel* lblMesFin;
    QList<QRadioButton*> op_mes_ini;   // 1 to 12 (index 0 unused)
    QList<QPushButton*> cmd_mes;       // 1 to 12
    QList<QRadioButton*> op_mes_fin;   // 1 to 12
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    int MesIni() const { return mesIni_; }
    int MesFin() const { return mesFin_; }

private slots:
    void op_mes_ini_Click(int i);
    void op_mes_fin_Click(int i);
    void cmd_mes_Click(int i);
    void cmd_ano_Click();
    void cmd_defecto_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    void Form_Load();
    void MuestraMeses();
    void HabilitaMesFin();
    QButtonGroup* grupoIni_;
    QButtonGroup* grupoFin_;
    int mesIni_ = 1, mesFin_ = 12;
    int resultado_ = 0;
};
