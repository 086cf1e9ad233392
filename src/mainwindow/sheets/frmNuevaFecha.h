#pragma once
#include <QDialog>
#include <QString>

class BDatos;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// Date (and, for operations and analyses, type) of a new dated record of the parcel and
// campaign shown; on acceptance the record is created here and its day returned.
class frmNuevaFecha : public QDialog {
    Q_OBJECT
public:
    explicit frmNuevaFecha(QWidget* parent = nullptr);

    BDatos* BDnf = nullptr;   // the data database, set by the caller
    // The first header datum of the analysis created (when it was made): with its type and day,
    // the key the sheet finds it by. Empty for other records.
    QString DatoB1Nuevo;

    // TipoDato 2 operation, 3 sampling, 4 analysis. Returns the day of the year of the
    // created record, writing back FechaAnio ("dd/mm/yyyy") and CodMuestr; 0 when cancelled,
    // with both untouched.
    int Mostrar(int& TipoDato, QString& DescMuestr, QString& CodMuestr, int& AnioCampania, QString& Prov,
                QString& CodProv, QString& Term, QString& CodTerm, QString& Parc, QString& CodParc, QString& FechaAnio);

    QLabel* Label1B;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lblFecha;
    QDateEdit* DTP1;
    QLabel* Label4;
    QComboBox* cmbOpc;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private slots:
    void cmbOpc_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

private:
    void Form_Load();
    void SubeBotones();
    void LeeFecha();
    bool HaySiembra();

    int tipoDato_ = 0;
    QString descMuestr_, codMuestr_;
    int anioCampania_ = 0;
    QString prov_, codProv_, term_, codTerm_, parc_, codParc_;
    QString fechaAnio_;
    int anioFecha_ = 0;
    int resultado_ = 0;
};
