#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks for a parcel's code in the regional alert network: either "0", to register the parcel
// as a new network station, or the eight digits the network's manager supplied: the province
// code, the network's code of the crop (fixed here) and four digits typed by the user.
class frmExpVESOc : public QDialog {
    Q_OBJECT
public:
    explicit frmExpVESOc(QWidget* parent = nullptr);

    // CdProvincia: the parcel's two-digit province code; CodVESOprev: what the datum holds now;
    // Especie: the species datum for vegetables and citrus (empty for the other crops).
    // Returns "0", the eight-digit code, or "" when cancelled or when the crop has no network
    // code (a message says so; the dialog is then not shown).
    QString Mostrar(const QString& CdProvincia, const QString& CodVESOprev, const QString& Especie);

    // The network's two-digit code of the current crop; "" when none can be found (the
    // species lookup of vegetables and citrus shows its own message).
    static QString CodigoCultivoVESO(const QString& Especie);

    QGroupBox* fraCodigo = nullptr;
    std::vector<QRadioButton*> optModo;   // 0 new station, 1 code supplied by the manager
    QLabel* lblCod1 = nullptr;            // fixed part: province + crop code
    QLineEdit* txtCod2 = nullptr;         // the four typed digits
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

protected:
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Activate();
    void optModo_Click(int Index);
    void cmdAceptar_Click();

    QString codCultivo_;
    QString cdProvincia_;
    QString codVESOprev_;
    QString resultado_;
};
