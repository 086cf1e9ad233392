#pragma once
#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

#include "core/ui/LecturaEntera.h"
#include "registers/clMaquina.h"

class BDatos;
class ErrorBD;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;

// The register of the application machinery: the machines of one group, which the user adds,
// modifies and deletes through the machine card, and for the chosen machine its inspections
// (added, modified and deleted through the inspection card) and its uses, every application
// head of any parcel and campaign that names it.
class frmMaquinaria : public QDialog {
    Q_OBJECT
public:
    explicit frmMaquinaria(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the caller's data database; set before Mostrar

    // Shows the register with the machine of that key chosen (empty: none). 500 when a machine
    // was modified and saved while it was open, else 0.
    int Mostrar(const QString& MaquinaK);
    // Opens the register from any window (database, machine key).
    static int Abre(BDatos* bd, const QString& maquinaK, QWidget* padre = nullptr);

    // The machines modified while the register was open, each as it was and as it is now (in
    // the order modified): a window that shows a machine not yet stored follows them.
    std::vector<std::pair<clMaquina, clMaquina>> Modificadas;

    // Deletes the current machine's inspection of that date after asking, only while the file
    // holds it as the list shows it: 1 deleted, 0 not (refused for another user's change or
    // deletion: told, and the list shows the inspections as stored now).
    int EliminaRevision(const QString& fecha);
    void LeeRevisiones();
    void LeeUsos();

    const clMaquina& MaquinaActual() const { return maquina_; }
    int PestaniaVisible() const { return pestania_; }

    // ---- Controls ----
    QFrame* fraFondo = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* icmbGrupoMaq = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* icmbMaquina = nullptr;
    QPushButton *cmdEditMaquina = nullptr, *cmdNewMaquina = nullptr, *cmdDelMaquina = nullptr;
    QLineEdit* Text2_0 = nullptr;
    QTabBar* tbs1 = nullptr;
    std::vector<QFrame*> fraMaquina;        // 1 inspections, 2 uses
    std::vector<QPushButton*> cmdRevision;  // 1 new, 2 modify, 3 delete
    QTreeWidget* lvwRevision = nullptr;
    QTreeWidget* lvwUsos = nullptr;
    QPushButton* cmdCerrar = nullptr;
    QPushButton* cmdDummy = nullptr;

public slots:
    void icmbMaquina_Click();
    void tbs1_Click();
    void cmdNewMaquina_Click();
    void cmdEditMaquina_Click();
    void cmdDelMaquina_Click();
    void cmdRevision_Click(int Index);
    void cmdCerrar_Click();

private:
    void Form_Load();
    void LlenaMaquinas();
    bool EligeMaquina(const QString& clave);
    bool PasaClave();
    void LeeMaquinaMostrada();
    void AvisaMaquinaNoEliminada(const ErrorBD& e);
    void AvisaRevisionNoEliminada(const ErrorBD& e, const QString& fecha, const RegistroLeido& leida);

    QStackedWidget* pila_ = nullptr;   // the place the two tabs' frames share
    clMaquina maquina_;
    RegistroLeido maquinaLeida_;   // the chosen machine's row as read when it was chosen
    long long filaMaquina_ = 0;    // that row's place in the file, to follow it when renamed; 0 none
    int pestania_ = 1;
    QString preseleccion_;
    int resultado_ = 0;
    // a list read over a damaged file is not shown: the user is told once while the window is open
    ui::AvisoDanioVentana avisoDanio_;
};
