#pragma once
#include <QDialog>
#include <QString>

class BDatos;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// Tree decline of the parcels of one ATRIA group in one campaign (wooded-pasture crop): one
// line per parcel with its holding, surface, species, decline and the dates of the last
// positive laboratory results for five decline pathogens, for all the group's holdings or
// one of them, with the surface totals. The user may pick a parcel to open it.
class frmResDecaim : public QDialog {
    Q_OBJECT
public:
    explicit frmResDecaim(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Shows the summary of the ATRIA 'CodATRIA' in campaign 'anio' modally. Returns the
    // chosen parcel as identification + "~" + year + CODIGOPT, or "" when left without one.
    QString Mostrar(const QString& CodATRIA, int anio);

    // Dates of the last positive results of a parcel code (every campaign counts).
    QString UltimosPositivos(const QString& codigoPT);
    // Date (dd/mm/yy) of the last nematode analysis of the parcel with 'Positivo' in a
    // qualifier column; "" when none or on failure.
    QString FechaUltimoPositivo(const QString& codigoPT, const QString& columna);

    QGroupBox* fraCabecera = nullptr;
    QLineEdit* txtATRIA = nullptr;
    QLineEdit* txtCampania = nullptr;
    QComboBox* cmbExplotacion = nullptr;
    QLabel* lblSuperfATRIA = nullptr;
    QLabel* lblSuperfExpl = nullptr;
    QTreeWidget* lvwParcelas = nullptr;
    QPushButton* cmdSelParcela = nullptr;
    QPushButton* cmdSalir = nullptr;

    int OrdenDecaim = 0;   // remembered sort column of the list (0-based)

protected:
    void reject() override;

private slots:
    void cmbExplotacion_Click();
    void lvwParcelas_ColumnClick(int columna);
    void cmdSelParcela_Click();
    void cmdSalir_Click();

private:
    void Form_Load();
    void MuestraCabecera();
    void LeeExplotaciones();
    void LlenaParcelas(const QString& entrada);

    QString codATRIA_;
    int anio_ = 0;
    QString nombreATRIA_;
    QString resultado_;
};
