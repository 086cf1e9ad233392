#pragma once
#include <QDialog>
#include <QSet>
#include <QString>
#include <array>

class BDatos;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The sugar-beet varieties sown on a parcel: main and secondary variety with their
// percentages and a list of other varieties, edited as five texts.
class frmIVarRemol : public QDialog {
    Q_OBJECT
public:
    explicit frmIVarRemol(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Modo "DPARC" (from the parcel sheet: the main variety is fixed) or "DOPC". Returns 1
    // with the five texts replaced by the boxes' texts; 0 with them unchanged.
    int Mostrar(const QString& Modo, QString& Var1, QString& Porc1, QString& Var2, QString& Porc2, QString& OtrasVar);

    QLabel* lbl1;
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;
    std::array<QLineEdit*, 6> txtDVar{};    // 1..5
    QPushButton* cmdOtrasVar;
    QGroupBox* fraOtras;
    QListWidget* lstSelecVar;
    QPushButton* cmdDel;
    QPushButton* cmdAdd;
    std::array<QListWidget*, 3> lstVar{};   // 1 the drop list, 2 the source of other varieties
    QPushButton* cmdDummy;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    // Handlers a click or double click runs.
    void txtDVar_Click(int Index);
    void lstVar_DblClick(int Index);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mousePressEvent(QMouseEvent* e) override;
    void reject() override;

private slots:
    void cmdOtrasVar_Click();
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    QGridLayout* rejilla_ = nullptr;   // the variety rows, with the drop list under the box it fills
    void Form_Load();
    void CargaVariedades();
    void ComponeOtrasVar();
    void AgregaElegida(const QString& nombre);

    QString modo_;
    std::array<QString, 6> textos_{};
    int resultado_ = 0;
    int destino_ = 0;
    QSet<QString> elegidas_;   // upper-case names of lstSelecVar
};
