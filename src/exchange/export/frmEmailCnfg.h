#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// A new mail recipient for the agenda: a name and an address.
class frmEmailCnfg : public QDialog {
    Q_OBJECT
public:
    explicit frmEmailCnfg(QWidget* parent = nullptr);

    // 1 when accepted (then Destino and DireMail hold the name and address typed), 0 when
    // cancelled, -1 when closed by the close box; the values come back only with 1.
    int Mostrar(QString& Destino, QString& DireMail);

    std::vector<QLabel*> lblDCE;        // (1) "Nombre destino:", (2) "Correo destino (*)"
    std::vector<QLineEdit*> txtDeMail;  // (1) name, (2) address
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

private slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    bool ValidaDatos();

    int resultado_ = -1;
};
