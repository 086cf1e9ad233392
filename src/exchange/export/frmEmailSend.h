#pragma once
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The message window of an export sent by mail: recipient, editable subject and text, and the
// exported file as attachment; "Enviar" hands the message to the desktop's mail program.
class frmEmailSend : public QDialog {
    Q_OBJECT
public:
    explicit frmEmailSend(QWidget* parent = nullptr);

    // Shows the window modally for one message. 'Provincia' is empty for a plain export.
    void Mostrar(const QString& entidad, const QString& DireMail, const QString& FicheroNom,
                 const QString& FicheroPath, const QString& Provincia);

    QFrame* FraCorreo = nullptr;
    QLabel* lblPara = nullptr;
    QLineEdit* txtAsunto = nullptr;
    QLabel* lblAdjuntar = nullptr;
    QPlainTextEdit* txtMsg = nullptr;
    QPushButton* cmdEnviar = nullptr;
    QPushButton* cmdCancelar = nullptr;

private slots:
    void cmdEnviar_Click();
    void cmdCancelar_Click();

private:
    void PreparaCorreo();

    QString entidad_, direMail_, ficheroNom_, ficheroPath_, provincia_;
};
