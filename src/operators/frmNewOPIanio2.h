#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include "core/RegistroLeido.h"

class BDatos;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Opens a campaign for one operator (mode 1) or edits the data of an open campaign (mode 2):
// a row of D_OPIs with the certification body and group flag of an operator, or the
// technical service of an ATRIA group. Every new notebook of the operator in that campaign
// copies these data into its header.
class frmNewOPIanio2 : public QDialog {
    Q_OBJECT
public:
    explicit frmNewOPIanio2(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Returns the year saved, 0 when nothing was saved; in mode 2 also 0 when neither the
    // certification body nor the group flag differs from the values given. sEcc and codAPI
    // receive the dialog's final values.
    int Mostrar(const QString& CodOPI, const QString& NomOPI, int& AnioC, QString& sEcc, QString& codAPI, int& Modo);

    int Campania() const;   // the year shown

    // ---- Controls ----
    QLabel *Label1 = nullptr, *lblNomOPI = nullptr, *Label2 = nullptr, *lblCodOPI = nullptr;
    QFrame* fraAnio = nullptr;
    QLabel* lblAnio = nullptr;
    QLineEdit* txtCampania = nullptr;
    QPushButton *cmdAtras = nullptr, *cmdAvance = nullptr;
    QFrame* fraECCyAPI = nullptr;
    QLabel* lblCmbECI = nullptr;
    QComboBox* cmbEcc = nullptr;
    QPushButton* cmdNewECI = nullptr;
    QCheckBox* chkEsAPI = nullptr;
    QFrame* fraATRIA = nullptr;
    QLabel *lblNombre = nullptr, *Label3 = nullptr;
    std::vector<QLineEdit*> txtServTecnico;   // 1 technician, 2 company
    std::vector<QRadioButton*> optTipoST;     // 2 external, 3 own service
    QListWidget* lstPar = nullptr;
    QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr, *cmdAyudaMain = nullptr;

    void cmdAvance_Click();
    void cmdAtras_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdNewECI_Click();
    void optTipoST_Click();
    void txtServTecnico_Click(int Index);
    void lstPar_DblClick();
    void cmdAyudaMain_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PreparaVentana();
    int GuardaCampaniaOPI(int modo);
    int LeeUltimaEccApi(QString& ecc, QString& api);
    void LeeEntidades();
    void TomaIniciales();
    RegistroLeido::Valores DatosMostrados() const;
    void MuestraGuardadaTrasRechazo();
    void PonCampania(int anio);

    QString codOPI_, nomOPI_, sEcc_, codAPI_;
    int anio_ = 0, modo_ = 1, resultado_ = 0;
    int cajaLista_ = 0;   // the technical-service box the pick list serves
    // what an edited campaign showed on opening: the group flag, and the technician, the kind
    // of service and the company
    bool apiInicial_ = false, externoInicial_ = false;
    QString tecnicoInicial_, empresaInicial_;
    RegistroLeido campaniaLeida_;   // the campaign edited, as the window showed it
};
