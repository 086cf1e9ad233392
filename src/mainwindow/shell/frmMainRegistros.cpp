// The holding registers reached from the main window: the contacts agenda (menu, toolbar key
// and the agenda buttons beside the data of the sheets) and the machinery register (menu and
// the machine buttons of the applications sheet).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/SinError.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "mainwindow/shell/frmMain.h"
#include "registers/clMaquina.h"
#include "registers/frmAgenda.h"
#include "registers/frmMaquinaria.h"
#include "registers/frmMaquinariaNew.h"

using namespace mdlVariables;

void frmMain::ConectaRegistros()
{
    mnuAgenda->setEnabled(true);
    connect(mnuAgenda, &QAction::triggered, this, [this] { mnuAgenda_Click(); });
    if (QAction* a = BotonToolbar("Agenda")) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { mnuAgenda_Click(); });
    }
    mnuMaquinaria->setEnabled(true);
    connect(mnuMaquinaria, &QAction::triggered, this, [this] { mnuMaquinaria_Click(); });
    // the agenda button beside the inspection firm of the machine cards
    frmMaquinariaNew::AbreAgenda = [](BDatos* bd, const QString& codigo, int tipo) {
        frmAgenda::Abre(bd, codigo, tipo, QApplication::activeModalWidget());
    };
}

void frmMain::mnuAgenda_Click()
{
    ui::PunteroEspera espera;
    frmAgenda::Abre(&BDDatos, QString(), 0, this);
}

void frmMain::mnuMaquinaria_Click()
{
    // the sheet shown is saved first, as before every command that works on the records
    const bool desbloquear = EstadoBD == 1;
    if (desbloquear && !mnuCerrarBD_Click()) return;
    AbreMaquinaria(QString());
    if (desbloquear && EstadoBD != 1) mnuAbrirBD_Click();
}

void frmMain::AbreMaquinaria(const QString& maquinaK)
{
    if (frmMaquinaria::Abre(&BDDatos, maquinaK, this) == 500) MuestraMaquinasGuardadas();
}

// The one way back after another window renamed a datum in the records (a machine, a product,
// an active substance).
void frmMain::MuestraMaquinasGuardadas()
{
    // the records that named the old name name the new one: what the sheets show of them is
    // read again, so that a later save writes back nothing of the old name
    if (cmbFechas[5]->currentIndex() >= 0) cmbFechas_Click(5);
    if (cmbFechas[2]->currentIndex() >= 0) cmbFechas_Click(2);
}

void frmMain::AbreAgendaDatoParcela(int n, const QString& texto)
{
    int tipo = n < int(DatosParc.size()) ? DatosParc[size_t(n)].AgendaDatoParc : 0;
    QString ente = texto;
    if (gModoATRIA == QLatin1String("ATRIA")) {
        // in ATRIA mode the operator's card is looked for by the operator datum
        if (tipo == 5) {
            tipo = 22;
            if (gNumDatoOperador > 0 && gNumDatoOperador < int(txtDParc.size()))
                ente = txtDParc[size_t(gNumDatoOperador)]->text();
        }
    } else if (gModoATRIA != QLatin1String("Operador")) {
        return;
    }
    frmAgenda::Abre(&BDDatos, ente, tipo, this);
}

// The buttons beside the data of the applications sheet: the machinery register on the
// machine shown (data 5 and 6), the agenda on the card of any other datum.
void frmMain::cmdAgendaAplic_Click(int Index)
{
    if (Index < 1 || Index >= int(txtDAplic.size())) return;
    const QString texto = txtDAplic[size_t(Index)]->text().trimmed();
    bool bloqueada = false;
    if (!texto.isEmpty()) {
        QApplication::processEvents();
        if (EstadoBD == 1) {
            if (!mnuCerrarBD_Click()) return;
            bloqueada = true;
        }
        if (Index == 5 || Index == 6) {
            const QString clave = QStringLiteral("K") + txtDAplic[5]->text().trimmed() + SeparadorMaquina
                                  + txtDAplic[6]->text().trimmed();
            AbreMaquinaria(clave);
        } else {
            int tipo = 0;
            SinError([&] {
                tipo = mdlFunciones::LeeDato(gBDComun(), "X_APLIC", "CODDATO",
                                             "A" + mdlStdModulo::RellenaCeros(Index, 2), {}, {}, 0, "CAMPOAGENDA")
                           .toInt();
            });
            frmAgenda::Abre(&BDDatos, texto, tipo, this);
        }
    } else if (Index == 7 || Index == 8) {
        ui::MsgBox("Debe introducir el dato antes", ui::vbInformation);
    } else if (ui::MsgBox("No hay introducido dato de maquinaria. ¿Ir a fichas de maquinaria?", ui::vbYesNo)
               == ui::vbYes) {
        mnuMaquinaria_Click();
    }
    cmdDummy->setFocus();
    if (bloqueada) mnuAbrirBD_Click();
}
