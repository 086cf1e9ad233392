#pragma once
#include <QDialog>
#include <QString>

class BDatos;
class QComboBox;
class QLineEdit;
class QPushButton;

// The recipient of an exported database sent by mail: one of the agenda contacts that hold
// an e-mail address (a new one may be added), and the sender entity.
class frmeMail : public QDialog {
    Q_OBJECT
public:
    explicit frmeMail(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // data database whose agenda lists the recipients

    // 1 when accepted (DireMail and Remitente then hold the chosen address and the sender
    // typed), 0 when cancelled or closed (both stay as they were). DireMail comes in as the
    // preferred recipient, Remitente as the proposed sender.
    int Mostrar(QString& DireMail, QString& Remitente);

    QLineEdit* txtRemitente = nullptr;
    QComboBox* icmbDestinos = nullptr;   // entries keyed "K" + address (item data)
    QPushButton* cmdAgenda = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

private slots:
    void cmdAgenda_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    void ActualizaDestinos();
    int LlenaDestinos();

    QString direMail_, remitente_;
    int resultado_ = 0;
};
