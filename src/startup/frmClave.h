#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// The one place where a user password is typed: to set one ("ESTABLECER"), to give one
// ("SOLICITAR") or to remove one ("ELIMINAR"). It compares and returns texts; it writes
// nothing itself.
class frmClave : public QDialog {
    Q_OBJECT
public:
    explicit frmClave(QWidget* parent = nullptr);

    // Shows the dialog modally. Result by mode, confirmed / cancelled:
    // ESTABLECER: the new password / ""; SOLICITAR: the stored password / "";
    // ELIMINAR: "" / the stored password.
    QString Mostrar(const QString& Modo, const QString& TipoClave, const QString& ContrasenaAct);

    std::vector<QLabel*> Label1;        // (0) "Contraseña:", (1) "Confirmar contraseña:"
    std::vector<QLineEdit*> txtCodigo;  // (0) password, (1) confirmation
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    void Form_Load();

    QString modo_;
    QString claveAct_;
    QString tipo_;
    QString resultado_;
};
