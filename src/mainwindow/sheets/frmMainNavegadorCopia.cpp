// The rest of the record navigator of frames 2 to 5: browsing (first, previous, next, last and
// the Page Up / Page Down keys), the look-up of a record by date and type, the copy of an
// operation or application and the paste of an operation into the parcel-campaign shown, the
// application shown and the incidences of the record shown.
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "applications/clAplicacion.h"
#include "applications/mdlImagenesProducto.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValorGuardado.h"
#include "mainwindow/shell/frmMain.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {

bool SinFilasCopia(Recordset& rs) { return !rs.Abierto() || (rs.Eof() && rs.Bof()); }

// The main window sees Page Up and Page Down before the control that has the focus, as long as
// the key goes to a control of that window (a dialog opened over it keeps its keys).
class TeclasNavegador : public QObject {
public:
    explicit TeclasNavegador(frmMain* f) : QObject(f), f_(f) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* ke = static_cast<const QKeyEvent*>(e);
        if (ke->key() != Qt::Key_PageUp && ke->key() != Qt::Key_PageDown) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != f_) return false;
        const int shift = (ke->modifiers() & Qt::ShiftModifier ? 1 : 0) |
                          (ke->modifiers() & Qt::ControlModifier ? 2 : 0) |
                          (ke->modifiers() & Qt::AltModifier ? 4 : 0);
        return f_->Form_KeyDown(ke->key() == Qt::Key_PageUp ? 33 : 34, shift);
    }

private:
    frmMain* f_;
};

}  // namespace

// The browsing and copy buttons of every record frame, their handlers and the key filter.
void frmMain::CreaBotonesNavegador()
{
    for (auto* v : {&cmdPrimero, &cmdAtras, &cmdAvance, &cmdUltimo, &cmdOpcCopia, &cmdOpcPega}) v->assign(6, nullptr);
    const char* textos[4] = {"|<", "<", ">", ">|"};
    const char* ayudas[4] = {"Primera ficha", "Ficha anterior", "Ficha siguiente", "Última ficha"};
    for (int f = 2; f <= 5; ++f) {
        // each sheet places its bar in its layout
        std::vector<QPushButton*>* arrays[4] = {&cmdPrimero, &cmdAtras, &cmdAvance, &cmdUltimo};
        for (int i = 0; i < 4; ++i) {
            static const char* nombres[4] = {"cmdPrimero", "cmdAtras", "cmdAvance", "cmdUltimo"};
            auto* b = ui::Nombrado<QPushButton>(QString("%1_%2").arg(nombres[i]).arg(f), textos[i]);
            b->setParent(fraDatos[f]);
            b->setToolTip(QString::fromUtf8(ayudas[i]));
            (*arrays[i])[static_cast<size_t>(f)] = b;
        }
        connect(cmdPrimero[f], &QPushButton::clicked, this, [this, f] { cmdPrimero_Click(f); });
        connect(cmdAtras[f], &QPushButton::clicked, this, [this, f] { cmdAtras_Click(f); });
        connect(cmdAvance[f], &QPushButton::clicked, this, [this, f] { cmdAvance_Click(f); });
        connect(cmdUltimo[f], &QPushButton::clicked, this, [this, f] { cmdUltimo_Click(f); });
        if (f == 2 || f == 5) {
            cmdOpcCopia[f] = ui::Nombrado<QPushButton>(QString("cmdOpcCopia_%1").arg(f), "Copiar");
            cmdOpcPega[f] = ui::Nombrado<QPushButton>(QString("cmdOpcPega_%1").arg(f), "Pegar");
            cmdOpcCopia[f]->setParent(fraDatos[f]);
            cmdOpcPega[f]->setParent(fraDatos[f]);
            cmdOpcCopia[f]->setToolTip(f == 2 ? "Copiar la operación" : "Copiar la aplicación");
            cmdOpcPega[f]->setToolTip(f == 2 ? "Pegar la operación copiada" : "Pegar la aplicación copiada");
            connect(cmdOpcCopia[f], &QPushButton::clicked, this, [this, f] { cmdOpcCopia_Click(f); });
            connect(cmdOpcPega[f], &QPushButton::clicked, this, [this, f] { cmdOpcPega_Click(f); });
        }
    }
    cmdImprOrdenT = new QPushButton("Imprimir", fraDatos[5]);
    cmdImprOrdenT->setObjectName("cmdImprOrdenT");
    cmdImprOrdenT->setToolTip("Imprime orden");
    qApp->installEventFilter(new TeclasNavegador(this));
}

// ---------------------------------------------------------------- browsing

namespace {
// The list the browsing commands of frame f move: the associated parcel's samplings while
// "Parcela Asociada" is ticked, else the frame's record list.
QComboBox* ListaNavegable(frmMain* w, int f)
{
    if (f < 2 || f > 5) return nullptr;
    if (f == 3 && w->chkParcAsoc && w->chkParcAsoc->isChecked() && w->cmbFechasA[3]) return w->cmbFechasA[3];
    return w->cmbFechas[f];
}
}  // namespace

void frmMain::cmdPrimero_Click(int Index)
{
    if (QComboBox* c = ListaNavegable(this, Index); c && c->count() > 0) {
        c->setCurrentIndex(0);
        c == cmbFechas[Index] ? cmbFechas_Click(Index) : cmbFechasA_Click();
    }
    cmdDummy->setFocus();
}

void frmMain::cmdAtras_Click(int Index)
{
    if (QComboBox* c = ListaNavegable(this, Index); c && c->currentIndex() > 0) {
        c->setCurrentIndex(c->currentIndex() - 1);
        c == cmbFechas[Index] ? cmbFechas_Click(Index) : cmbFechasA_Click();
    }
    cmdDummy->setFocus();
}

void frmMain::cmdAvance_Click(int Index)
{
    if (QComboBox* c = ListaNavegable(this, Index); c && c->currentIndex() < c->count() - 1) {
        c->setCurrentIndex(c->currentIndex() + 1);
        c == cmbFechas[Index] ? cmbFechas_Click(Index) : cmbFechasA_Click();
    }
    cmdDummy->setFocus();
}

void frmMain::cmdUltimo_Click(int Index)
{
    if (QComboBox* c = ListaNavegable(this, Index); c && c->count() > 0) {
        c->setCurrentIndex(c->count() - 1);
        c == cmbFechas[Index] ? cmbFechas_Click(Index) : cmbFechasA_Click();
    }
    cmdDummy->setFocus();
}

bool frmMain::Form_KeyDown(int KeyCode, int /*Shift*/)
{
    if (KeyCode != 33 && KeyCode != 34) return false;
    if (FichaActual < 2 || FichaActual > 5) return false;
    if (lstOpc && lstOpc->isVisible()) return false;
    if (KeyCode == 33) cmdAtras_Click(FichaActual);
    else cmdAvance_Click(FichaActual);
    return true;
}

void frmMain::SeleccionaFicha(int ficha, const QString& fecha, const QString& tipo)
{
    if (ficha < 2 || ficha > 5) return;
    QComboBox* c = cmbFechas[ficha];
    if (c->count() == 0) return;
    QString desc;
    if (ficha == 2 || ficha == 5)
        desc = mdlFunciones::LeeDato(gBDAux(), "B_OPC", "TIPOMUESTREO", tipo, QString(), QString(), 0, "DESCOPC2");
    else if (ficha == 4)
        desc = mdlFunciones::LeeDato(gBDAux(), "B_ANALISIS", "TIPOMUESTREO", tipo, QString(), QString(), 0,
                                     "DESCANALISIS");
    for (int i = 0; i < c->count(); ++i) {
        const QString t = c->itemText(i);
        if (!t.contains(fecha)) continue;
        if ((ficha == 2 || ficha == 4) && !t.contains(desc)) continue;
        c->setCurrentIndex(i);
        cmbFechas_Click(ficha);
        return;
    }
}

void frmMain::SeleccionaAplicacion()
{
    QComboBox* c = cmbFechas[5];
    if (!SinFilasCopia(RecAplic)) {
        long diaJes = 0;
        QString orden;
        SinErrorBD([&] {
            RecAplic.MoveFirst();
            diaJes = RecAplic["DIAJES"].toLongLong();
            orden = RecAplic["DATO1"].toString();
        });
        for (int k = 1; k <= c->count() && k < NumOrdenAplic.size() && k < int(DiaJesAplic.size()); ++k) {
            if (NumOrdenAplic[k] == orden && DiaJesAplic[size_t(k)] == diaJes) {
                c->setCurrentIndex(k - 1);
                cmbFechas_Click(5);
                return;
            }
        }
    }
    // not listed: the selection stays, and the rows behind the sheet are again those of the
    // application it shows (a delete or a copy works on what the user sees)
    if (c->currentIndex() >= 0) cmbFechas_Click(5);
}

// ---------------------------------------------------------------- the application shown

void frmMain::MuestraAplicacion()
{
    AplicActual = std::make_shared<clAplicacion>();
    if (AplicActual->LeeAplicacionDeRec(BDDatos, RecAplic, true) > 0)
        AplicActual->ListaProductos(BDDatos, lvwProductos, mdlImagenesProducto::Iconos());
    for (int n = 1; n <= 19 && n < int(txtDAplic.size()); ++n)
        ui::MuestraGuardado(txtDAplic[size_t(n)], " " + AplicActual->DatoApl(n) + " ");
    SinErrorBD([&] {
        if (!SinFilasCopia(RecAplic)) RecAplic.MoveFirst();
    });
}

void frmMain::LimpiaFichaAplic()
{
    for (size_t n = 1; n < txtDAplic.size(); ++n) ui::MuestraGuardado(txtDAplic[n]);
    if (lvwProductos) lvwProductos->clear();
}

void frmMain::MuestraIncidenciasFicha(int ficha)
{
    QLabel* etiqueta = ficha == 2 ? lblIncidenciaOPC : ficha == 3 ? lblIncidencia : ficha == 5 ? lblIncidenciaA : nullptr;
    if (!etiqueta) return;
    long diaJes = -1;
    if (ficha == 3 && chkParcAsoc && chkParcAsoc->isChecked()) {
        // the associated parcel's record is the one shown: its incidences, or none when no
        // record of it is shown
        if (cmbFechasA[3]->currentIndex() >= 0)
            SinErrorBD([&] {
                if (!SinFilasCopia(RecMuestreosAso) && !RecMuestreosAso.Eof() && !RecMuestreosAso.Bof())
                    diaJes = RecMuestreosAso["DIAJES"].toLongLong();
            });
        if (diaJes < 0) {
            mdlParcelas::LimpiaIncidencias(etiqueta);
            return;
        }
        mdlParcelas::MuestraIncidencias(BDDatos, etiqueta, CodProvinciaAso, CodTerminoAso, Anio, CodParcelaAso, diaJes);
        return;
    }
    if (ficha == 5) {
        if (AplicActual) diaJes = AplicActual->DiaJesA;
    } else {
        Recordset& rs = RecFichas[static_cast<size_t>(ficha)];
        SinErrorBD([&] {
            if (!SinFilasCopia(rs) && !rs.Eof() && !rs.Bof()) diaJes = rs["DIAJES"].toLongLong();
        });
    }
    if (diaJes < 0) {
        mdlParcelas::LimpiaIncidencias(etiqueta);
        return;
    }
    mdlParcelas::MuestraIncidencias(BDDatos, etiqueta, CodProvincia, CodTermino, Anio, CodParcela, diaJes);
}

// ---------------------------------------------------------------- copy and paste

void frmMain::cmdOpcCopia_Click(int Index)
{
    const int f = Index;
    cmdDummy->setFocus();
    if (f != 2 && f != 5) return;
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (cmbFechas[f]->count() == 0) {
        ui::MsgBox(QStringLiteral("No hay ninguna ficha para copiar"), ui::vbExclamation);
        return;
    }
    // the copy is taken from the records: what the sheet shows is saved into them first (a
    // sheet that cannot be saved is not copied), and the window is then unlocked again
    const bool desbloquear = EstadoBD == 1;
    if (desbloquear && !mnuCerrarBD_Click()) return;
    CopiaFichaMostrada(f);
    if (desbloquear && EstadoBD != 1) mnuAbrirBD_Click();
}

void frmMain::CopiaFichaMostrada(int f)
{
    QString tipo, orden;
    int dia = 0, anio = 0;
    long marca = 0;
    try {
        if (f == 2) {
            Recordset& rs = RecFichas[2];
            const int pos = cmbFechas[2]->currentIndex();
            if (SinFilasCopia(rs) || pos < 0) return;
            rs.SetAbsolutePosition(pos);
            tipo = rs["TIPOMUESTREO"].toString();
            dia = rs["DIAJUL"].toInt();
            anio = rs["ANIO"].toInt();
            marca = rs["DIAJUT"].toLongLong();
        } else {
            // an application whose rows cannot be read back is not copied
            if (SinFilasCopia(RecAplic)) return;
            RecAplic.MoveFirst();
            tipo = QStringLiteral("TRAT*");
            dia = RecAplic["DIAJUL"].toInt();
            anio = RecAplic["ANIO"].toInt();
            orden = RecAplic["DATO1"].toString();
            if (orden.isEmpty()) return;
            marca = -1;
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return;
    }
    RecPegado.Close();
    RecPegadoAplic.Close();
    MarcaCopia = marca;
    mdlMuestreos::CopiaFicha(BDDatos, CodProvincia, CodTermino, anio, CodParcela, tipo, dia, orden);
    ui::MsgBox(QStringLiteral("Ficha copiada. Ahora puede pegarla sobre esta u otra parcela,\rmodificando los datos necesarios..."),
               ui::vbInformation);
}

void frmMain::cmdOpcPega_Click(int Index)
{
    const int f = Index;
    cmdDummy->setFocus();
    if (f == 5) {
        PegaAplicacion();
        return;
    }
    if (f != 2) return;
    if (MarcaCopia == 0 || MarcaCopia == -1) {
        ui::MsgBox(QStringLiteral("Copiar primero una Operación"));
        return;
    }
    if (!HayParcela()) return;   // no parcel to paste onto: said, as every command says it
    QString nueva;
    int r = 0;
    {
        frmIntroFecha dlg(this);
        r = dlg.Mostrar(mdlCampania::FechaDeDiaSerie(int(MarcaCopia), 2), QStringLiteral("Nueva Fecha Operación"), Anio,
                        nueva, QString());
    }
    if (r <= 0) return;
    const int y = nueva.right(4).toInt();

    // The re-keying of the copy, the parcel data it carries and the new row are one change:
    // any refusal leaves the records as they were.
    QString tipo;
    int diaJes = 0;
    try {
        TransaccionBD t(BDDatos);
        RecPegado.Close();
        mdlMuestreos::PegaFicha(BDDatos, RecPegado, CodigoPT, CodProvincia, CodTermino, CodParcela, r, y, Anio);
        if (SinFilasCopia(RecPegado) || RecPegado.Eof()) {
            RecPegado.Close();
            ui::MsgBox(QStringLiteral("No se ha podido pegar la ficha copiada: vuelva a copiarla."), ui::vbExclamation);
            return;
        }
        RecPegado.MoveFirst();
        std::vector<QVariant> valores;
        for (int i = 0; i < RecPegado.NumCampos(); ++i) valores.push_back(RecPegado[i].Value());
        tipo = RecPegado["TIPOMUESTREO"].toString();
        const QString clave = RecPegado["DATOCLAVE"].toString();
        diaJes = RecPegado["DIAJES"].toInt();
        if (mdlMuestreos::CuentaOpc(BDDatos, CodProvincia, CodTermino, y, CodParcela, tipo, r, clave) > 0) {
            RecPegado.Close();
            ui::MsgBox(QStringLiteral("Operación repetida para esa fecha"));
            return;
        }
        Recordset nuevo = BDDatos.AbreDynamic("SELECT * FROM D_OPC");
        nuevo.AddNew();
        for (int i = 0; i < int(valores.size()) && i < nuevo.NumCampos(); ++i) nuevo[i] = valores[size_t(i)];
        nuevo.Update();
        nuevo.Close();
        t.Confirma();
    } catch (const ErrorBD& e) {
        RecPegado.Close();
        ui::MsgBox(e.numero == 3022 ? QStringLiteral("Operación o Aplicación repetida") : e.descripcion);
        cmbFechas_Click(2);
        cmdDummy->setFocus();
        return;
    }

    const bool bloqueada = EstadoBD == 1;
    if (bloqueada && !mnuCerrarBD_Click()) return;
    RefrescaFicha(2);
    ActualizaHistorial();   // the history lists the pasted record
    const QString desc =
        mdlFunciones::LeeDato(gBDAux(), "B_OPC", "TIPOMUESTREO", tipo, QString(), QString(), 0, "DESCOPC2");
    const QString fecha = mdlCampania::FechaDeDiaJes(diaJes, 1);
    int elegido = -1;
    for (int i = 0; i < cmbFechas[2]->count(); ++i) {
        const QString t = cmbFechas[2]->itemText(i);
        if (t.contains(desc, Qt::CaseInsensitive) && t.contains(fecha, Qt::CaseInsensitive)) elegido = i;
    }
    if (elegido >= 0 && elegido != cmbFechas[2]->currentIndex()) {
        cmbFechas[2]->setCurrentIndex(elegido);
        cmbFechas_Click(2);
    }
    if (bloqueada) mnuAbrirBD_Click();
    cmdDummy->setFocus();
}
