#pragma once
#include "core/RegistroLeido.h"

#include <optional>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class BDatos;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Registers an integrated-production operator (an ATRIA group for the wooded-pasture crop) as
// an agenda card of type 22, or edits an operator's name and code. A new code is carried to
// the operator's agenda cards, campaigns, parcels and notebooks together, or not at all.
class frmNewOPI : public QDialog {
    Q_OBJECT
public:
    explicit frmNewOPI(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Modo 1 registers a new operator, 2 edits the one whose code is OldCodOPI (shown in the
    // province its code names). Provincia is the province to preselect for a new operator, and
    // for an edited one whose code names none (empty: the first). Returns the code saved,
    // empty when nothing was saved. NomOPI is not used (the name is read from the card).
    QString Mostrar(int Modo, const QString& Provincia, const QString& OldCodOPI, const QString& NomOPI);

    // True when region, province and register number make a whole code; with 'avisar' a
    // missing part is told to the user.
    bool CompruebaCodigo(bool avisar);
    QString CodigoNuevo() const;

    // ---- Controls ----
    QGroupBox* fraCodigo = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtNombre = nullptr;
    QGroupBox* fraApellidos = nullptr;
    std::vector<QLineEdit*> txtApell;            // 1, 2
    QGroupBox* fraCIFNIF = nullptr;
    std::vector<QRadioButton*> optPersona;       // 1 natural, 2 legal person
    QLineEdit *txtCIFNIF = nullptr, *txtLetra = nullptr;
    QLabel *lblCIFNIF = nullptr, *lblLetra = nullptr;
    QLabel* lblProvincia = nullptr;
    QComboBox* cmbProvincias = nullptr;
    QLabel *lblCA = nullptr, *lblTitCA = nullptr, *lblTitProv = nullptr, *lblNumero = nullptr, *lblCodigo = nullptr;
    std::vector<QLineEdit*> txtCod;              // 1 province code, 2 register number
    QPushButton *cmdAyudaMain = nullptr, *cmdAceptar = nullptr, *cmdCancelar = nullptr;

    void cmbProvincias_Click();
    void optPersona_Click(int Index);
    void ColocaCIF(int Index);
    void txtCIFNIF_Change();
    void AvisaProvincia();
    void cmdAceptar_Click();
    void cmdAyudaMain_Click();

protected:
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PreparaVentana();
    bool PuedeCerrar();
    // The operator's parcels take the new code in their notebook datum and what their
    // operator datum holds for the operator; failures throw ErrorBD.
    void CambiaCodigoParcelas(const QString& viejo, const QString& nuevo);
    void CambiaCodigoCuadernos(const QString& viejo, const QString& nuevo);
    // The tax code as the boxes show it: number then letter for a natural person, letter then
    // number for a legal one.
    QString CIFMostrado() const;
    // The name, surnames and tax code as the boxes show them, to tell what an edit changed.
    QStringList DatosMostrados() const;
    void PonCIF(const QString& cif);
    void MuestraGuardadaTrasRechazo();

    int modo_ = 1;
    QString provincia_, oldCodOPI_, resultado_;
    // the tax code's number as an edited association brought it (left as it is)
    std::optional<QString> cifMostrado_;
    // what an edited operator's boxes showed on opening
    QStringList datosIniciales_;
    RegistroLeido fichaLeida_;   // the operator's card (type 22) as the dialog showed it
};
