#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "core/RegistroLeido.h"
#include "registers/clMaquina.h"

class BDatos;
class ErrorBD;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The machine card: a modal card that registers a new machine of the holdings or edits
// one (and then renames it in every record that names it). Its lines are built at run
// time from numbered value lines; a click on a line opens the date dialog or a pick list
// drawn from a value list or from the agenda, and each list can be extended from the card.
class frmMaquinariaNew : public QDialog {
    Q_OBJECT
public:
    explicit frmMaquinariaNew(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database; set by the caller before an entry

    // ModoFicha 1 new machine, 2 edit of Maquina (the caller's object: after a saved edit
    // it holds the new group, type, make and model and identification). 1 saved, 0 not.
    int MostrarMaquina(int& ModoFicha, clMaquina& Maquina);
    // The inspection card: ModoFicha 1 new inspection of Maquina, 2 edit of its inspection
    // dated fecha ("dd/mm/yyyy", the lookup key for the whole card). 1 saved, 0 not.
    int MostrarRevision(int ModoFicha, clMaquina Maquina, QString fecha);

    // Opens the agenda window on one card (database, code, entity type). The agenda
    // window registers it; while none is registered the agenda button only checks its line.
    static inline std::function<void(BDatos*, const QString&, int)> AbreAgenda;

    // Line kinds.
    enum TipoLinea { Oculta = 0, Libre = 1, Fecha = 4, ListaMaquinaria = 5, Explotacion = 11, EmpresaRevision = 13 };

    int Resultado() const { return resultado_; }
    int NumLineas() const { return numLineas_; }
    int TipoDeLinea(int linea) const { return tipos_.at(linea); }

    // ---- Controls ----
    QFrame* fraFondo = nullptr;
    std::vector<QLabel*> lblEAplic;        // element 0 the template (the date line of inspections)
    std::vector<QLineEdit*> txtDMaq;
    std::vector<QPushButton*> cmdAgenda;   // nullptr where a line has no agenda button
    QListWidget* lstMaq = nullptr;
    QLabel* Label1 = nullptr;              // "Grupo:"
    QComboBox* icmbGrupoM = nullptr;
    QLabel* lblMaquina = nullptr;
    QLabel* lblHlp01 = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

public slots:
    // The user's actions, as the controls raise them.
    void txtDMaq_Click(int Index);
    void lstMaq_DblClick();
    void lstMaq_KeyPress(int KeyAscii);
    void fraFondo_MouseMove();
    void fraFondo_Click();
    void cmdAgenda_Click(int Index);
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    // "Aceptar" on the inspection card (connected to the button by MostrarRevision).
    void cmdAceptarRevision_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

private:
    QGridLayout* lineas_ = nullptr;   // the card's lines, a row each
    void Form_Load();
    void OcultaLista();
    void AmpliaListaLinea();
    void CreaLinea(int n);
    void CreaFichaMaquina();
    int CompruebaMaquina();
    int GuardaMaquinaNueva();
    int ModificaMaquina();
    QString ExplotacionLinea() const;
    void AvisaNoGuardada(const ErrorBD& e, const RegistroLeido& leida, const RegistroLeido::Valores& mostrados);
    void MuestraMaquina(const RegistroLeido::Valores& valores);
    void CreaFichaRevision();
    void LeeRevision(const QString& fecha);
    int CompruebaRevision();
    int GuardaRevision();
    QString SqlRevision(const QString& fecha) const;
    bool DejaSinGuardar();
    BDatos& Base();

    int tipoFicha_ = 1;        // 1 machine card, 2 inspection card
    int modoFicha_ = 1;        // 1 new, 2 edit
    clMaquina* maquina_ = nullptr;
    clMaquina viejo_;          // the machine as it was on entry (edit mode)
    RegistroLeido maquinaLeida_;   // its row as the card showed it (edit mode)
    long long filaMaquina_ = 0;    // that row's place in the file, to follow it when renamed; 0 none
    int numLineas_ = 0;
    std::vector<int> tipos_;
    int lineaActual_ = 0;
    QString codExplotacion_;   // "P07": the holding datum of the parcel sheet, the code of its list
    int resultado_ = 0;
    bool rechazada_ = false;   // an "Aceptar" did not save the card: the close box asks first
    clMaquina revMaquina_;     // the inspected machine (inspection card)
    QString fecha_;            // the edited inspection's date as stored (inspection card)
    RegistroLeido revisionLeida_;   // the edited inspection as the card shows it
};
