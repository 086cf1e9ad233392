// The save of a record sheet and what follows it. Saved, the sheet shows the record as stored.
// Refused for another user's change, the user is told that what was typed was not saved, and the
// sheet shows the record as the file holds it now, so that it can be locked, left, typed into and
// saved again. Either way the sheet's next save compares with what it shows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <optional>

#include "core/ErrorBD.h"
#include "core/SinError.h"
#include "core/bd/Conexion.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValorGuardado.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/sheets/GuardaCajas.h"
#include "mainwindow/shell/frmMain.h"

namespace {
const QString kAvisoFicha = QStringLiteral("No se puede guardar la ficha.");
}  // namespace

bool frmMain::EscribeFicha(int ficha, const std::function<void()>& escritura)
{
    std::optional<ErrorBD> rechazo;
    const bool escrita = ui::EscribeConAviso(kAvisoFicha, [&] {
        try {
            escritura();
        } catch (const ErrorBD& e) {
            if (!EsRechazoDeOtro(e)) throw;
            rechazo = e;
        }
    });
    if (!rechazo) {
        if (escrita) MuestraFichaGuardada(ficha);
        return escrita;
    }
    AvisaRechazoFicha(ficha, *rechazo);
    return true;
}

void frmMain::MuestraFichaGuardada(int ficha)
{
    // the record set dropped the row it had read when it wrote it: the values below are read
    // back from the file, and they are what the set's next write back compares with
    SinError([&] {
        switch (ficha) {
        case 1:
            if (RecDParc.Abierto() && !RecDParc.Eof()) MuestraFichaParcela();
            break;
        case 2: {
            // what comes on show is stored already: no key of it is to be confirmed
            const bool entrada = EntradaTecladoOpc;
            EntradaTecladoOpc = false;
            SinError([&] { MuestraFichaOpc(); });
            EntradaTecladoOpc = entrada;
            break;
        }
        case 3: MuestraMuestreoGuardado(); break;
        case 4: MuestraFichaAnalisis(); break;
        default: break;
        }
    });
}

void frmMain::AvisaRechazoFicha(int ficha, const ErrorBD& e)
{
    AvisaRechazoDeOtro(ficha, e, kAvisoFicha + QStringLiteral(" Lo tecleado no se ha guardado."));
}

void frmMain::AvisaRechazoDeOtro(int ficha, const ErrorBD& e, const QString& aviso)
{
    // the engine refuses a write into a record whose key another user changed as into one
    // deleted: the row it was read from tells which of the two it was
    long long fila = 0;
    QString nombre;
    SinError([&] {
        fila = FilaRegistroMostrado(ficha);
        nombre = NombreRegistroEnFila(ficha, fila);
    });
    if (nombre.isEmpty()) {
        ui::AvisaFalloEscritura(aviso, e.numero == NumErrorBD::RegistroEliminado
                                           ? e : bd::ErrorMotor(NumErrorBD::RegistroEliminado));
        RecargaFichaRechazada(ficha);
        return;
    }
    // the data the user wrote over were changed: the engine says so; a key changed is no delete
    ui::MsgBox(aviso + '\r' + (e.numero == NumErrorBD::DatosCambiados ? e.descripcion + '\r' : QString())
                   + QStringLiteral("Otro usuario ha cambiado este registro mientras la ficha lo mostraba: ahora es «")
                   + nombre
                   + QStringLiteral("». La ficha lo muestra como está guardado ahora."),
               ui::vbExclamation);
    RecargaFichaRechazada(ficha, fila);
}

namespace {
// The table of the record of each sheet.
QString TablaFicha(int ficha)
{
    switch (ficha) {
    case 1: return QStringLiteral("D_PARCELAS");
    case 2: return QStringLiteral("D_OPC");
    case 3: return QStringLiteral("D_MUESTREOS");
    case 4: return QStringLiteral("D_ANALISIS");
    default: return {};
    }
}
}  // namespace

long long frmMain::FilaRegistroMostrado(int ficha)
{
    if (ficha < 1 || ficha > 4) return 0;
    Recordset& rs = ficha == 1 ? RecDParc : RecFichas[size_t(ficha)];
    long long fila = 0;
    SinErrorBD([&] {
        if (rs.Abierto() && !rs.Eof() && !rs.Bof()) fila = rs.IdFila();
    });
    return fila;
}

QString frmMain::NombreRegistroEnFila(int ficha, long long fila)
{
    const QString tabla = TablaFicha(ficha);
    if (fila <= 0 || tabla.isEmpty()) return {};
    Recordset& leido = ficha == 1 ? RecDParc : RecFichas[size_t(ficha)];
    QString nombre;
    SinErrorBD([&] {
        Recordset ahora = BDDatos.AbreStatic("SELECT * FROM " + tabla + " WHERE rowid = " + QString::number(fila));
        if (ahora.Eof()) return;
        // the same record: of the same parcel-campaign and type as the one read from that row
        QStringList mismos = {QStringLiteral("CODPROVINCIA"), QStringLiteral("CODTERMINO"), QStringLiteral("CODPARCELA")};
        mismos << (ficha == 1 ? QStringLiteral("ANIO") : QStringLiteral("CAMPAÑA"));
        if (ficha != 1) mismos << QStringLiteral("TIPOMUESTREO");
        for (const QString& c : mismos)
            if (ahora.Valor(c).toString() != leido.Valor(c).toString()) return;
        if (ficha == 1) {
            nombre = mdlLeeCombos::TextoParcela(ahora.Valor("CODPARCELA").toString(), ahora.Valor("DATO1").toString())
                     + QStringLiteral(", campaña ") + mdlCampania::NombreCampania(ahora.Valor("ANIO").toString());
            return;
        }
        const QString tipo = ahora.Valor("TIPOMUESTREO").toString();
        QString desc, clave;
        if (ficha == 2) {
            desc = mdlFunciones::LeeDato(mdlVariables::gBDAux(), "B_OPC", "TIPOMUESTREO", tipo, QString(), QString(), 0, "DESCOPC2");
            clave = ahora.Valor("DATOCLAVE").toString();
        } else if (ficha == 3) {
            desc = lblTipoMuestreo ? lblTipoMuestreo->text().trimmed() : QString();
        } else {
            desc = QStringLiteral("Análisis");
            clave = ahora.Valor("DATOB1").toString();
        }
        if (desc.isEmpty()) desc = tipo;
        nombre = desc + QStringLiteral(" del ") + mdlCampania::FechaDeDiaJes(ahora.Valor("DIAJES").toInt(), 1);
        if (!clave.trimmed().isEmpty() && clave != QLatin1String("---")) nombre += QStringLiteral(": ") + clave;
    });
    return nombre;
}

void frmMain::RecargaFichaRechazada(int ficha, long long fila)
{
    // the parcel-campaign itself gone: no sheet of it can be shown again
    if (!CompruebaParcelaMostrada()) return;
    // the loaders lock an unlocked sheet, saving it, before they show a record: nothing typed
    // may reach the file on the way
    const int estado = EstadoBD;
    EstadoBD = -1;
    SinError([&] {
        if (ficha == 1) {
            LeeFichaParcela(CodProvincia, CodTermino, Anio, CodParcela);
            return;
        }
        if (ficha < 2 || ficha > 4) return;
        Recordset& rs = RecFichas[size_t(ficha)];
        QComboBox* cmb = cmbFechas[size_t(ficha)];
        // the record as the set read it, to find it again in the list read anew
        int diaJes = 0;
        QString tipo, clave;
        long pos = -1;
        SinError([&] {
            if (!rs.Abierto() || rs.Eof() || rs.Bof()) return;
            pos = rs.AbsolutePosition();
            diaJes = rs["DIAJES"].toInt();
            tipo = rs["TIPOMUESTREO"].toString();
            if (ficha == 2) clave = rs["DATOCLAVE"].toString();
            if (ficha == 4) clave = rs["DATOB1"].toString();
        });
        // where the user was going (the navigator moves the list before the sheet is saved)
        const int destino = cmb->currentIndex();
        const int antes = NumFichas[ficha];
        RefrescaFicha(ficha);
        const bool mismaLista = NumFichas[ficha] == antes;
        if (fila > 0 && SeleccionaRegistroEnFila(ficha, fila)) {
            // the record stands where the file holds it, whatever another user made of its date or key
        } else if (pos >= 0 && !SeleccionaRegistro(ficha, diaJes, ficha == 3 ? QString() : tipo, clave) && mismaLista &&
                   pos < cmb->count()) {
            // its date, type or key changed too: the record is where it was in the list
            cmb->setCurrentIndex(int(pos));
            cmbFechas_Click(ficha);
        }
        if (mismaLista && destino >= 0 && destino < cmb->count() && destino != cmb->currentIndex()) {
            const QSignalBlocker b(cmb);
            cmb->setCurrentIndex(destino);
        }
    });
    EstadoBD = estado;
    // a sheet laid out again takes the lock it is under
    if (ficha == FichaActual) HabilitaFicha(estado == 1 ? -1 : 0);
}

void frmMain::MuestraFichaGuardada(int ficha, const std::vector<QString>& antes)
{
    const bool entrada = EntradaTecladoOpc;
    EntradaTecladoOpc = false;
    SinError([&] {
        const auto ahora = CajasGuardadas(ficha);
        for (size_t i = 0; i < ahora.size() && i < antes.size(); ++i) {
            QLineEdit* caja = ahora[i].first;
            if (caja->text() != antes[i] || caja->text() == ahora[i].second) continue;
            ui::MuestraGuardado(caja, ahora[i].second);
            if (ficha == 1) caja->setCursorPosition(0);
        }
    });
    EntradaTecladoOpc = entrada;
}

std::vector<std::pair<QLineEdit*, QString>> frmMain::CajasGuardadas(int ficha)
{
    std::vector<std::pair<QLineEdit*, QString>> cajas;
    // as the sheets' loaders show them (MuestraFichaParcela, MuestraFichaOpc)
    if (ficha == 1 && RecDParc.Abierto() && !RecDParc.Eof()) {
        const int n = qMin(mdlVariables::gNumDatosParcela, qMin(int(txtDParc.size()), int(DatosParc.size())) - 1);
        for (int i = 1; i <= n; ++i) {
            const QVariant v = RecDParc.Valor(DatosParc[size_t(i)].CampoDatoParc);
            cajas.emplace_back(txtDParc[size_t(i)], v.isNull() ? QString() : mdlValores::CStr(v));
        }
    } else if (ficha == 2) {
        Recordset& rs = RecFichas[2];
        if (!rs.Abierto() || rs.Eof() || rs.Bof()) return cajas;
        for (int i = 1; i <= mdlVariables::gMaxDatosOpc && i < int(txtDOpc.size()); ++i)
            cajas.emplace_back(txtDOpc[size_t(i)], rs.Valor("DATO" + QString::number(i)).toString());
    }
    return cajas;
}

std::vector<QString> frmMain::TextosGuardadosFicha(int ficha)
{
    std::vector<QString> textos;
    SinError([&] {
        for (const auto& caja : CajasGuardadas(ficha)) textos.push_back(caja.second);
    });
    return textos;
}

bool frmMain::CompruebaParcelaMostrada()
{
    if (ParcelaMostradaGuardada()) return true;
    // the loaders lock an unlocked sheet, saving it, before they show a record: nothing of the
    // gone one may reach the file on the way
    int estado = EstadoBD;
    EstadoBD = -1;
    SinError([&] { QuitaParcelaEliminada(); });
    if (cmbParcelas->currentIndex() < 0) estado = -1;   // nothing left to unlock
    EstadoBD = estado;
    PonBotonAbrirBD(estado == 1);
    HabilitaFicha(estado == 1 ? -1 : 0);
    return false;
}

bool frmMain::RehusaFichaParcelaSinFila()
{
    if (CodParcela.isEmpty() || cmbParcelas->currentIndex() < 0) return true;   // no parcel shown: nothing to save
    if (!ParcelaMostradaGuardada()) {
        AvisaRechazoFicha(1, bd::ErrorMotor(NumErrorBD::RegistroEliminado));
        return true;
    }
    // its row is there but was not read: what was typed stays on the sheet, to lock again
    ui::MsgBox(kAvisoFicha + QStringLiteral(" Lo tecleado no se ha guardado: no se ha podido leer la ficha guardada."),
               ui::vbExclamation);
    return false;
}

namespace {
// Whether the file holds that parcel in that campaign; a file that cannot be read is not taken for
// one without the parcel.
bool ParcelaEnArchivo(BDatos& bd, const QString& prov, const QString& term, int anio, const QString& parcela)
{
    bool hay = true;
    SinErrorBD([&] {
        Recordset rs = bd.AbreStatic("SELECT CODPARCELA FROM D_PARCELAS" +
                                     mdlCampania::WhereParcelaAnio(prov, term, anio, parcela));
        hay = !rs.Eof();
    });
    return hay;
}
}  // namespace

bool frmMain::ParcelaMostradaGuardada()
{
    return CodParcela.isEmpty() || ParcelaEnArchivo(BDDatos, CodProvincia, CodTermino, Anio, CodParcela);
}

void frmMain::QuitaParcelaEliminada()
{
    ui::MsgBox("La parcela " + TxtParcela + " de " + NomTermino + " ya no existe en la campaña " + TxtCampania +
                   ": otro usuario la ha eliminado. Se muestra otra parcela.",
               ui::vbExclamation);
    // the parcel after it in the list takes its place (the one before, when it was the last)
    QString siguiente;
    const int i = cmbParcelas->findText(TxtParcela);
    if (i >= 0) siguiente = cmbParcelas->itemText(i + 1 < cmbParcelas->count() ? i + 1 : i - 1);
    RecDParc.Close();
    ReconstruyeArbol();   // its node goes
    SeleccionaParcelaListada(NomProvincia, NomTermino, TxtCampania, siguiente);
    // the tree rebuilt marks the parcel shown, whichever order the combos follow
    if (chkVerArbol->isChecked() && !CodigoPT.isEmpty()) {
        LlenaArbolRama(CodigoPT, QString());
        SeleccionaNodoParcela();
    }
}

bool frmMain::CompruebaNodoParcela(QTreeWidgetItem* nodo)
{
    const QString codigo = mdlLeeCombos::ClaveNodo(nodo).mid(1);
    const QString prov = codigo.left(2), term = codigo.mid(3, 3), parcela = codigo.mid(7);
    if (ParcelaEnArchivo(BDDatos, prov, term, Anio, parcela)) return true;
    QString termino = term;
    SinError([&] {
        const QString nombre = mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_TERMINOS", "CODTERMINO", term,
                                                     "CODPROVINCIA", prov, 0, "DESCTERMINO");
        if (!nombre.isEmpty()) termino = nombre;
    });
    ui::MsgBox("La parcela " + nodo->text(0) + " de " + termino + " ya no existe en la campaña " +
                   mdlCampania::NombreCampania(QString::number(Anio)) + ": otro usuario la ha eliminado.",
               ui::vbExclamation);
    // what was typed on the sheet shown is saved before the lists are read again
    bool desbloquear = false;
    if (EstadoBD == 1) {
        if (!mnuCerrarBD_Click()) {
            ReconstruyeArbol();
            if (chkVerArbol->isChecked() && !CodigoPT.isEmpty()) LlenaArbolRama(CodigoPT, QString());
            SeleccionaNodoParcela();
            return false;
        }
        desbloquear = true;
    }
    ReconstruyeArbol();   // its node goes
    SeleccionaParcelaListada(NomProvincia, NomTermino, TxtCampania, TxtParcela);
    if (chkVerArbol->isChecked() && !CodigoPT.isEmpty()) {
        LlenaArbolRama(CodigoPT, QString());
        SeleccionaNodoParcela();
    }
    if (desbloquear && EstadoBD != 1 && cmbParcelas->currentIndex() >= 0) mnuAbrirBD_Click();
    return false;
}
