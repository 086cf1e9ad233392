#pragma once
#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTreeView;

// Lets the user pick a folder in the folder tree.
class frmSelDir : public QDialog {
    Q_OBJECT
public:
    explicit frmSelDir(QWidget* parent = nullptr);

    // The chosen folder without a trailing "/" (the root stays "/"), or empty when the user
    // cancels or closes the window. The tree opens on PathIni, or on the last folder used
    // (else the documents folder) when PathIni is empty, the root or not a folder.
    QString Mostrar(const QString& Titulo, const QString& PathIni);

    // Moves the folder tree to a folder, as a click on it does; false when it is not one.
    bool IrACarpeta(const QString& ruta);

    QLabel* lblTitulo;
    QLabel* lblLocalizacion;
    QLineEdit* txtRuta;
    QTreeView* dirCarpetas;
    QFileSystemModel* modeloCarpetas;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

public slots:
    void reject() override;   // Esc or closing: as "Cancelar"

private slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void dirCarpetas_Change(const QModelIndex& actual);

private:
    void Form_Activate();
    QString titulo_, pathIni_, resultado_;
};
