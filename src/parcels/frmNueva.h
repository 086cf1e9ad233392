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

// The two-step wizard that collects what a new parcel-campaign needs: province,
// municipality, campaign, identification and parcel code (mode 1, a parcel not registered
// yet), or only the campaign of a parcel already registered (mode 2). The data page checks
// the code is free; the confirmation page shows the data before "Terminar". The wizard writes
// nothing: the caller creates the rows with what it hands back.
class frmNueva : public QDialog {
    Q_OBJECT
public:
    explicit frmNueva(QWidget* parent = nullptr);

    BDatos* BDat = nullptr;   // the data database, set by the caller

    // Every argument in and out. Provin/Termin preselect the lists; Identif, CodParc and
    // DevCodTCat (cadastral municipality, empty for a free code) describe the parcel in mode 2.
    // Mode 0 or 1 new parcel, 2 new campaign; the campaign always starts on the current one.
    // Returns 1 when finished with "Terminar" (the arguments then hold the choice, Mode 1 or 2),
    // 0 when cancelled (every argument as it was).
    int Mostrar(QString& Provin, QString& CodProvin, QString& Termin, QString& CodTermin, int& Anio,
                QString& Parcel, QString& Identif, QString& CodParc, int& Mode, QString& DevCodTCat);

    // Checks the data page and fills the confirmation page: 1 go on, 0 or -1 stay (a message
    // has been shown).
    int CompruebaPaso();

    // ---- Controls (names as the window's design has them) ----
    QLabel* Image1 = nullptr;
    std::vector<QFrame*> fraPaso;       // 2 data page, 3 confirmation page
    QStackedWidget* pilaPasos_ = nullptr;   // the page shown
    std::vector<QLabel*> Label2;        // 0..3
    QLabel *lblProvincia = nullptr, *lblTermino = nullptr;
    QComboBox *cmbProvincias = nullptr, *cmbTerminos = nullptr;
    QFrame* fraAnio = nullptr;
    QLabel* lblAnio = nullptr;
    QLineEdit* txtAnio = nullptr;
    QPushButton *cmdAtras = nullptr, *cmdAvance = nullptr;
    QLabel* lblCampAzucar = nullptr;
    QLabel *lblIdentif = nullptr, *lblClave = nullptr;
    QLineEdit *txtIdentificacion = nullptr, *txtCodigo = nullptr;
    QLabel *Label8 = nullptr, *Label7 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *Label4 = nullptr;
    QLabel *lblNprovin = nullptr, *lblNtermin = nullptr, *lblNanio = nullptr, *lblNIdent = nullptr,
           *lblNCodigo = nullptr;
    QFrame *Line1 = nullptr, *Line2 = nullptr;
    QPushButton *cmdAnterior = nullptr, *cmdSiguiente = nullptr, *cmdTerminar = nullptr, *cmdCancelar = nullptr,
                *cmdAyuda = nullptr;

    int Paso() const { return paso_; }
    int Campania() const { return campania_; }

    // Event handlers, public so that the window can be driven as a user would.
    void cmbProvincias_Click();
    void cmbTerminos_Click();
    void cmdAtras_Click();
    void cmdAvance_Click();
    void txtCodigo_Click();
    void cmdSiguiente_Click();
    void cmdAnterior_Click();
    void cmdTerminar_Click();
    void cmdCancelar_Click();
    void cmdAyuda_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void PreparaPaso();
    void PonCampania(int anio);
    void txtAnio_Change();
    void txtCodigo_GotFocus();

    int resultado_ = 0;
    int paso_ = 2;
    int modo_ = 1;
    QString nomProvincia_, codProvincia_, nomTermino_, codTermino_;
    int campania_ = 0;
    QString parcela_, identificacion_, codParcela_, termCatastral_;
    QString provinciaCodigo_;      // the province the land-register code was given in
    bool codigoAbierto_ = false;   // the code dialog is showing
};
