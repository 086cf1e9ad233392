#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class BDatos;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Composes a holding notebook's code (operator code - two year digits - four-digit holding
// code) and creates the notebook (mode 1) or gives an existing notebook the new holding
// part of its code (mode 2), through mdlCuaderno.
class frmNewCE : public QDialog {
    Q_OBJECT
public:
    explicit frmNewCE(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Modo 1: AnioC the campaign to start on (0: the current one), CodActCE empty or a
    // template (operator code + "-----": that operator, campaign fixed). Modo 2: CodActCE the
    // notebook's code. Returns 1 when a notebook was created or recoded (CodActCE then holds
    // the new code), else 0 (CodActCE untouched).
    int Mostrar(int Modo, int AnioC, QString& CodActCE);

    QLabel *Label5 = nullptr, *Label1 = nullptr, *Label3 = nullptr, *Label9 = nullptr, *Label2 = nullptr,
           *Label4 = nullptr, *lblInfo = nullptr, *lblHlp = nullptr;
    QLineEdit* txtCampania = nullptr;   // txtCampaña
    QPushButton *cmdAtras = nullptr, *cmdAvance = nullptr;
    QComboBox *cmbOPI = nullptr, *cmbExplotacion = nullptr;
    std::vector<QLineEdit*> txtCod;          // 0 operator, 1 year digits, 2 holding code
    std::vector<QPushButton*> cmdAceptar;    // 1 create, 2 recode (0 unused)
    QPushButton *cmdCancelar = nullptr, *cmdAyuda = nullptr;

    void cmdAvance_Click();
    void cmdAtras_Click();
    void txtCampania_Change();
    void cmbOPI_Click();
    void cmbExplotacion_Click();
    void cmdAceptar_Click(int Index);
    void cmdCancelar_Click();
    void cmdAyuda_Click();

    // The holding code of the holding's latest notebook (empty when it has none).
    QString LeeCodigoExplotacion(const QString& explotacion);
    // Whether the code parts are complete; tells the user what is missing.
    bool CompruebaDatos();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PreparaVentana();

    int modo_ = 1;
    int anio_ = 0;
    QString codigo_;          // the code given
    QString explotacion_;     // the holding chosen
    QString nuevoCodigo_;
    int resultado_ = 0;
};
