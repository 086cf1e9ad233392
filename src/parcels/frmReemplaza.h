#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class BDatos;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// Two upkeep jobs on the data database in one window:
// - replacement of a stored value by another in the data columns of one kind of record
//   (parcel data, operation data or analysis header data) and in the agenda codes (Mostrar);
// - conversion of the old holding-notebook codes of a campaign, one grouping code at a time,
//   to codes of an integrated-production operator of that campaign (Mostrar2).
class frmReemplaza : public QDialog {
    Q_OBJECT
public:
    explicit frmReemplaza(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // CodTipo: 1 parcel datum (CodOpc its CODDATO), 2 or 5 operation or analysis datum (CodOpc
    // the operation type or "ANALISI", CodDato the datum number); EsAnalisis 0 or -1. An empty
    // sBuscar returns 0 at once. Returns 1 after a completed replacement (sBuscar then holds
    // the replacement), else 0.
    int Mostrar(short& CodTipo, QString& CodOpc, short& CodDato, short& EsAnalisis, QString& sBuscar);
    // Old notebook codes of campaign AnioC (1900 or less: the user chooses it); DefOPI the
    // operator entry to propose. Returns 55 when the user asked to update the operators first,
    // otherwise 0.
    int Mostrar2(short AnioC, const QString& DefOPI);

    std::vector<QFrame*> fraOpciones;   // 1 replacement, 2 notebook codes
    QLabel *lblOpc = nullptr, *lblOperacion = nullptr, *Label3 = nullptr, *lblDato = nullptr, *Label1 = nullptr,
           *lblBuscar = nullptr, *Label2 = nullptr;
    QLineEdit* txtReemplaza = nullptr;
    QLabel *lblAnios = nullptr, *lblCmbAPI = nullptr, *Label4 = nullptr, *lblNoOPI = nullptr;
    QComboBox *cmbAnios = nullptr, *cmbAPI = nullptr, *cmbOPI = nullptr;
    QPushButton* cmdActOPI = nullptr;
    QFrame* fraActCE = nullptr;
    QLabel* lblHlpReplace = nullptr;
    QPushButton *cmdReemplazar = nullptr, *cmdSalir = nullptr;

    void cmdReemplazar_Click();
    void cmdSalir_Click();
    void cmdActOPI_Click();
    void cmbAnios_Click();
    void MuestraEjemplo();

private:
    void PreparaVentana();
    // Returns false when the window closes at once (no old notebooks).
    bool Form_Activate();
    void Reemplaza();
    void LeeCampaniasAntiguas();
    void LeeCodigosAPI(int anio);
    void ActualizaCodigosCE();

    QString modo_;
    QStackedWidget* pilaOpciones_ = nullptr;   // fraOpciones(1) and (2) in one place
    int resultado_ = -1;
    short codTipo_ = 0, codDato_ = 0, esAnalisis_ = 0;
    QString codOpc_, reemplazo_;
    int anio_ = 0;
    QString defOPI_;
};
