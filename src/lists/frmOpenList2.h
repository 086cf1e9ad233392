#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class BDatos;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Adds one crop variety (kind 1, Z_VARIEDADES) or one biological-control agent (kind 2,
// Z_AGENTESBIO2) to the data database. Some boxes are typed, others chosen among the values
// already in the table (a chosen box can be unlocked with "(Teclear dato)").
class frmOpenList2 : public QDialog {
    Q_OBJECT
public:
    explicit frmOpenList2(QWidget* parent = nullptr);

    BDatos* BD = nullptr;
    // Shows the dialog for kind 1 or 2; the caller reads its list again afterwards.
    void Mostrar(int TipoDato);

    QFrame* Frame1 = nullptr;
    std::vector<QLabel*> lblDato;        // (0) hidden template, (1..n) the rows
    std::vector<QLineEdit*> txtDato;
    QListWidget* lstDato = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    // Click on a box, as the user does (public so that the box's mouse filter and tests reach it).
    void txtDato_Click(int Index);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private slots:
    void lstDato_DblClick(QListWidgetItem* item);
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    void Form_Load();
    void Frame1_Click();

    int tipo_ = 0;
    int n_ = 0;
    QString tabla_;
    QStringList titulos_, columnas_;
    std::vector<bool> elegido_;
    QGridLayout* rejilla_ = nullptr;   // the rows of Frame1
    int cajaLista_ = 0;
};
