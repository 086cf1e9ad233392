#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The richness of one fertiliser: dose and unit, N-P-K percentages with the fertiliser units
// they bring per hectare, the percentages of ten secondary and micro elements and, for
// fertigation, density and amount applied. Everything travels as texts through Mostrar.
class frmFertiliz : public QDialog {
    Q_OBJECT
public:
    explicit frmFertiliz(QWidget* parent = nullptr);

    // Shows the window; on "Aceptar" writes the eleven texts back and returns 1, otherwise
    // returns 0 and leaves them as they were.
    int Mostrar(QString& DosisHa, QString& RiqNPK, QString& UfN, QString& UfP, QString& UfK, QString& RiqCaMgS,
                QString& RiqOtros, QString& Uids, QString& FRiego, QString& Densidad, QString& AbonoAplic);

    QLineEdit* txtDosis;
    QComboBox* cmbUids;
    std::array<QLineEdit*, 4> txtNPKoo{};     // 1 N, 2 P, 3 K
    std::array<QLabel*, 4> lblNPKuf{};        // units of 1 N, 2 P, 3 K
    std::array<QLineEdit*, 11> txtMicro{};    // 0 the hidden template, 1..10 the element rows
    std::array<QLabel*, 11> lblMicro{};
    QCheckBox* optFertirrig;
    QFrame* fraFertirrig;
    QLineEdit* txtDensidad;
    QLineEdit* txtAbonoAplic;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

    // Percentage of a nutrient from a dose and its units: whole, or with ",5"; empty above
    // 100 % or when it cannot be worked out.
    static QString RiquezaDeUF(const QString& dosis, const QString& uf);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void reject() override;

private slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void txtDosis_Change();
    void txtNPKoo_Change(int Index);
    void optFertirrig_Click();

private:
    void Form_Load();
    void CreaFilasElementos();
    // Describes a number box (captioned 'rotulo' in warnings) and has its keys filtered by it.
    void InstalaDato(QLineEdit* caja, const QString& rotulo);
    void PresentaRiquezas();
    void CalculaUF(int k);
    int CompruebaRiquezas();
    QString ComponeRiquezas(int primera, int ultima) const;

    // The texts of the call while the window is open.
    QString mDosisHa, mRiqNPK, mUfN, mUfP, mUfK, mRiqCaMgS, mRiqOtros, mUids, mFRiego, mDensidad, mAbonoAplic;
    int resultado_ = -1;
};
