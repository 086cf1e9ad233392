#pragma once
#include <QDialog>
#include <QString>
#include <QVariant>
#include <vector>

class BDatos;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// Asks for the code of a parcel within its municipality: a land-register code built from
// polygon, parcel, enclosure and sub-enclosure (with its cadastral municipality), or a free
// code of up to nine characters. When recoding it can also move the parcel to another
// municipality of the province. Only the form of the code is checked here; whether it is
// already used is for the caller to find out.
class frmCodigo : public QDialog {
    Q_OBJECT
public:
    explicit frmCodigo(QWidget* parent = nullptr);

    BDatos* BDc = nullptr;   // the data database, set by the caller

    // Titulo: 1 new parcel, 2 duplicate, 3 recode (the only mode with the municipality part;
    // an empty Prov hides it). Returns the new parcel code, or "" when cancelled; on
    // acceptance DevCodTerm is the three-digit code of another municipality chosen (else "")
    // and DevCodTCat the cadastral municipality of a land-register code (else ""). A cancel
    // leaves both as they were.
    QString Mostrar(int Titulo, const QString& Prov, const QVariant& CodProv, const QString& Term,
                    const QString& OldCodTCat, const QString& OldCodParc, QString& DevCodTerm, QString& DevCodTCat);

    // Builds and checks the code from the boxes: 1 valid (the results are set), 0 not (a
    // message has been shown).
    int ComponeCodigo();

    QGroupBox* fraCodigo = nullptr;
    std::vector<QRadioButton*> optModoCodigo;   // 1 land-register code, 2 free code
    std::vector<QFrame*> fraTipoCodigo;         // 1, 2
    std::vector<QLineEdit*> txtCod;             // 1 cadastral municipality .. 5 sub-enclosure
    QLabel* lblCiclo = nullptr;
    QComboBox* cmbCiclo = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtOtroCod = nullptr;
    QLabel* lblAvisoOtroCod = nullptr;   // vegetables: a free code leaves the parcel out of notebooks
    QGroupBox* fraTermino = nullptr;
    std::vector<QRadioButton*> optModifTermino; // 0 keep, 1 another municipality
    QLabel* lblTermino = nullptr;
    QComboBox* cmbTerminos = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdAyuda = nullptr;

protected:
    void reject() override;

private:
    void Form_Load();
    void Form_Activate();
    void optModoCodigo_Click(int Index);
    void optModifTermino_Click(int Index);
    void cmbTerminos_Click();
    void txtCod_Change(int Index);
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdAyuda_Click();

    int titulo_ = 0;
    QString prov_, codProv_, term_, oldCodTCat_, oldCodParc_;
    QString resultado_ = QStringLiteral("0");
    int modoCodigo_ = 1;
    QStackedWidget* pilaTipoCodigo_ = nullptr;   // fraTipoCodigo(1) and (2) in one place
    int modoTermino_ = 0;
    QString codTermino_;      // three-digit code of the municipality chosen in the list
    QString newCodParc_, newCodTCat_;
};
