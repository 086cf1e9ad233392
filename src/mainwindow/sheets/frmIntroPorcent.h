#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Splits one parcel datum into percentages by class (age classes or regeneration kinds of the
// tree layer, grasses against legumes) and writes them as one line of text with short labels.
class frmIntroPorcent : public QDialog {
    Q_OBJECT
public:
    explicit frmIntroPorcent(QWidget* parent = nullptr);

    // Modo "EdadDehesa", "RegenDehesa" or "GraminLegum". Returns 1 after a valid acceptance,
    // with valor (and in "RegenDehesa" valor2) replaced; 0 otherwise, both left untouched.
    int Mostrar(const QString& Modo, QString& valor, QString& valor2);

    QGroupBox* Frame1;
    std::vector<QLineEdit*> txtValor;   // 0 the hidden template, 1.. the rows
    std::vector<QLabel*> lblValor;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void reject() override;

private slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    QGridLayout* filas_ = nullptr;   // the value rows of Frame1
    void Form_Load();
    void PreparaModo();
    void CreaFilas();
    void LeeTextos();
    int ComponeTextos();

    QString modo_, valor_, valor2_;
    int numFilas_ = 0;
    QStringList etiquetasLargas_, etiquetasCortas_;   // index 0 = row 1
    QString unidad_, separador_;
    int resultado_ = 0;
};
