/*
 * Opens the auxiliary and common databases, loads the version data and start preferences into
 * shared globals, and ends the program in an orderly way. The crop globals must be set beforehand,
 * because the settings section, the auxiliary file name and the crop check depend on them. The
 * auxiliary database has to be open before its version values are read. Passwords live both in the
 * last row of 0VERSION and in globals, and a change made through the dialog reaches the global
 * only after the stored value has been read back.
 */
#include "startup/mdlArranque.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <cstdlib>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"
#include "startup/frmClave.h"

namespace {

// A field of the current row as text; Null, a missing column or any engine error give "".
QString TextoCampo(Recordset& rs, const QString& campo)
{
    try {
        const QVariant v = rs[campo].Value();
        return v.isNull() ? QString() : v.toString();
    } catch (const ErrorBD&) {
        return {};
    }
}

// Opens one auxiliary database into its shared handle; the message names the file.
int AbreAuxiliar(BDatos& bd, const QString& ruta, const QString& queBase)
{
    bool abierta = false;
    // a failure is reported below like a failed opening
    SinError([&] { abierta = bd.Abrir(ruta, mdlArranque::ClaveAuxiliar) != 0; });
    if (abierta) return 1;
    ui::MsgBox(QStringLiteral("No se ha podido abrir la Base de Datos ") + queBase
                   + QStringLiteral("Puede que necesite copiar o reemplazar el archivo:") + QLatin1Char('\r') + ruta
                   + QLatin1Char('\r') + QStringLiteral("con el suministrado en la última versión o actualización"),
               ui::vbExclamation);
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
namespace mdlArranque {

namespace {
// The connections the program keeps for the whole run: closing them folds the engine's log
// back into each file, so the user folder holds only whole files once the program ends.
void CierraAuxiliares()
{
    // Each closing has its own guard, so an error in the first does not leave the second database
    // open.
    SinErrorBD([] { mdlVariables::gBDAux().Cerrar(); });
    SinErrorBD([] { mdlVariables::gBDComun().Cerrar(); });
}
}   // namespace

// Does not return. When LanzaAlTerminar is set or a test is running it throws FinPrograma and
// closes nothing here. Otherwise it closes the kept databases itself, since std::exit does not run
// the destructors of local objects in the calling functions.
void TerminaPrograma(int codigo)
{
    if (LanzaAlTerminar || ui::EnPrueba()) throw FinPrograma(codigo);
    CierraAuxiliares();
    std::exit(codigo);
}

// Compares as numbers, so the text stored in the database need not be written exactly like
// gNumCultivo.
bool EsDelCultivo(const QString& sCultivo)
{
    return mdlValores::Val(sCultivo) == static_cast<double>(mdlVariables::gNumCultivo);
}

void AvisaOtroCultivo()
{
    ui::MsgBox(QStringLiteral("La base de datos no corresponde con el cultivo"), ui::vbCritical);
}

// With this off, closing the last window no longer ends the event loop, so the program must ask
// for it, as FinNormal does.
void ElProgramaDecideElFinal()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void FinNormal()
{
    // the databases kept open for the whole run are closed first, each left a whole file
    CierraAuxiliares();
    // Without a running loop (a test drives the windows) there is nothing to leave, and a
    // quit asked for then would end the next loop that starts.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::quit();
}

QString CarpetaBDDefecto()
{
    return mdlConfig::CarpetaUsuario() + QLatin1Char('/');
}

// Resets the stored folder and the reminder flag, and also the flag in memory, so the current run
// agrees with what the next one will read. gCarpetaBD is not changed here.
void OlvidaBDRecordada()
{
    SaveSetting(mdlConfig::kApp, mdlVariables::gCultivo, QStringLiteral("BDLocate"), CarpetaBDDefecto());
    SaveSetting(mdlConfig::kApp, mdlVariables::gCultivo, QStringLiteral("BDRemind"), TextoBooleano(false));
    mdlVariables::gPrefsInicio.BDRemind = false;
}

// Gives the part of the crop name used in file names: Remolacha gives Remol and so UCRemol.MDB. A
// name of five letters or fewer comes back whole.
QString LetrasCultivo(const QString& cultivo)
{
    return cultivo.left(5);
}

QString RutaBDAuxiliar()
{
    return mdlConfig::CopiaTrabajo(QStringLiteral("UC") + LetrasCultivo(mdlVariables::gCultivo) + QStringLiteral(".MDB"));
}

QString RutaBDComun()
{
    return mdlConfig::CopiaTrabajo(QStringLiteral("UCCmn.MDB"));
}

void AvisaSoloLectura(const BDatos& bd)
{
    if (!bd.SoloLectura()) return;
    ui::MsgBox(QStringLiteral("No se puede escribir en el fichero ") + bd.Ruta() + QLatin1Char('\r')
                   + QStringLiteral("Se abre sólo para consulta: los cambios no se podrán guardar."),
               ui::vbExclamation);
}

// The written form is fixed and does not follow the system language, so LeeBooleano can read it
// back.
QString TextoBooleano(bool valor)
{
    return valor ? QStringLiteral("True") : QStringLiteral("False");
}

// Accepts True and Verdadero in any letter case, and also -1 and 1. Any other text, including an
// empty one, is false.
bool LeeBooleano(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0
           || t.compare(QStringLiteral("Verdadero"), Qt::CaseInsensitive) == 0 || t == QStringLiteral("-1")
           || t == QStringLiteral("1");
}

// The verb depends on whether the password is set in memory, so the text must be asked for again
// after CambiaClave. Any type other than Clave2 counts as the database password.
QString TextoMenuClave(const QString& tipoClave)
{
    const bool hay = tipoClave == QStringLiteral("Clave2") ? !mdlVariables::gClave2.isEmpty()
                                                            : !mdlVariables::gClave.isEmpty();
    return (hay ? QStringLiteral("Eliminar contraseña para ") : QStringLiteral("Establecer contraseña para "))
           + (tipoClave == QStringLiteral("Clave2") ? QStringLiteral("modificar listas") : QStringLiteral("la B. datos"));
}

namespace {
// Writes a password into CLAVE or CLAVE2 of the last version row and reads it back; throws
// ErrorBD with the cause when it was not stored.
void EscribeClave(BDatos& bd, const QString& tipoClave, const QString& clave)
{
    const QString campo = tipoClave == QStringLiteral("Clave2") ? QStringLiteral("CLAVE2") : QStringLiteral("CLAVE");
    mdlVariables::GuardaDatoVersion(bd, campo, clave);
    // Read it back: what the next start will find.
    Recordset rs = bd.AbreStatic(QStringLiteral("SELECT * FROM 0VERSION "));
    if (rs.Eof())
        throw ErrorBD(NumErrorBD::General, QStringLiteral("La tabla de versión de la base de datos ") + bd.Ruta()
                                               + QStringLiteral(" no tiene ninguna fila."));
    // The last row is checked because LeeVersionBD also takes its values from the last row.
    rs.MoveLast();
    const QVariant v = rs[campo].Value();
    // Null and empty text count as equal, so removing a password passes the check whichever of the
    // two was stored.
    if ((v.isNull() ? QString() : v.toString()) != clave)
        throw ErrorBD(NumErrorBD::General, QStringLiteral("Leída de nuevo de la base de datos ") + bd.Ruta()
                                               + QStringLiteral(", la contraseña no es la escrita."));
}
}   // namespace

// Stores a password without dialog or message and reports an engine error as false. The password
// globals are not touched, so a caller that needs them in step must set them.
bool GuardaClave(BDatos& bd, const QString& tipoClave, const QString& clave)
{
    try {
        EscribeClave(bd, tipoClave, clave);
        return true;
    } catch (const ErrorBD&) {
        return false;
    }
}

// One entry point both sets and removes: an empty current password means set, any other means
// remove. Returns true only when the new value was stored.
bool CambiaClave(BDatos& bd, const QString& tipoClave)
{
    // This is a reference to the global itself, so the assignment at the end updates what the rest
    // of the program sees.
    QString& actual = tipoClave == QStringLiteral("Clave2") ? mdlVariables::gClave2 : mdlVariables::gClave;
    const QString modo = actual.isEmpty() ? QStringLiteral("ESTABLECER") : QStringLiteral("ELIMINAR");
    QString nueva;
    {
        frmClave dlg;
        nueva = dlg.Mostrar(modo, tipoClave, actual);
    }
    // Removing needs an empty answer from the dialog and setting needs a non-empty one. Any other
    // combination counts as no change and nothing is written.
    const bool cambia = (modo == QStringLiteral("ELIMINAR") && nueva.isEmpty())
                        || (modo == QStringLiteral("ESTABLECER") && !nueva.isEmpty());
    if (!cambia) return false;
    // the engine's message says why (full disk, file replaced, held by another program)
    if (!ui::EscribeConAviso(QStringLiteral("No se ha podido guardar la contraseña en la base de datos.") + QLatin1Char('\r')
                                 + QStringLiteral("La contraseña no ha cambiado."),
                             [&] { EscribeClave(bd, tipoClave, nueva); }))
        return false;
    // Reached only after EscribeClave has succeeded; on failure the global keeps the old password,
    // in step with the database.
    actual = nueva;
    return true;
}

}  // namespace mdlArranque

// ---------------------------------------------------------------------------------------
namespace mdlVariables {

void LeePrefsInicio()
{
    const QString sec = gCultivo;
    gCarpetaBD = GetSetting(mdlConfig::kApp, sec, QStringLiteral("BDLocate"), mdlArranque::CarpetaBDDefecto());
    // The folder is made to end in a separator so that a file name can be joined to it directly.
    // Either kind of slash is accepted, and an empty folder stays empty.
    if (!gCarpetaBD.isEmpty() && !gCarpetaBD.endsWith(QLatin1Char('/')) && !gCarpetaBD.endsWith(QLatin1Char('\\')))
        gCarpetaBD += QLatin1Char('/');
    gPrefsInicio.BDRemind = mdlArranque::LeeBooleano(GetSetting(mdlConfig::kApp, sec, QStringLiteral("BDRemind"), QStringLiteral("False")));
    gProvIni = GetSetting(mdlConfig::kApp, sec, QStringLiteral("ProvIni"), QStringLiteral("-"));
    gTermIni = GetSetting(mdlConfig::kApp, sec, QStringLiteral("TermIni"), QStringLiteral("-"));
    gAnioIni = GetSetting(mdlConfig::kApp, sec, QStringLiteral("AñoIni"), QStringLiteral("-"));
    gCodParcIni = GetSetting(mdlConfig::kApp, sec, QStringLiteral("CodParcIni"), QStringLiteral("-"));
    gNomParcIni = GetSetting(mdlConfig::kApp, sec, QStringLiteral("NomParcIni"), QStringLiteral("-"));
    // Only the province gets this replacement: both an empty setting and the default - become -~-.
    // The other start values keep the - as it is.
    if (gProvIni.isEmpty() || gProvIni == QStringLiteral("-")) gProvIni = QStringLiteral("-~-");
}

int AbreBDAuxiliar()
{
    QString ruta;
    SinError([&] { ruta = mdlArranque::RutaBDAuxiliar(); });
    return AbreAuxiliar(gBDAux(), ruta, QStringLiteral("auxiliar."));
}

int AbreBDComun()
{
    QString ruta;
    SinError([&] { ruta = mdlArranque::RutaBDComun(); });
    return AbreAuxiliar(gBDComun(), ruta, QStringLiteral("auxiliar común."));
}

// Loads the last row of 0VERSION into the globals. Everything is cleared first, so nothing from a
// previously opened database remains if the read fails. A database of another crop ends the
// program instead of returning.
void LeeVersionBD(BDatos& bd)
{
    gLastVers.clear();
    gLastAct.clear();
    gDescripcionBD.clear();
    gClave.clear();
    gClave2.clear();
    gActClima.clear();
    gBDCatastral.clear();
    gFechaIniCamp.clear();
    gClaveDada = false;
    gClave2Dada = false;
    gCampaniaPartida = false;

    Recordset rs;
    try {
        rs = bd.AbreStatic(QStringLiteral("SELECT * FROM 0VERSION"));
    } catch (const ErrorBD&) {
        // An unreadable database sends the remembered folder back to the default, so the next
        // start does not look in the same place. The method then returns with the globals empty.
        SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("BDLocate"), mdlArranque::CarpetaBDDefecto());
        ui::MsgBox(QStringLiteral("No se puede leer versión de datos. Puede que no sea una base de datos Ulvera, o que esté dañada"),
                   ui::vbExclamation);
        return;
    }

    SinErrorBD([&] { if (!rs.Eof()) rs.MoveLast(); });

    // The crop is checked before any value is taken from the row. A field that cannot be read
    // arrives as empty text.
    if (!mdlArranque::EsDelCultivo(TextoCampo(rs, QStringLiteral("sCULTIVO")))) {
        mdlArranque::AvisaOtroCultivo();
        // Closed by hand because the next call may leave through std::exit, which would not
        // destroy this local set.
        rs.Close();
        mdlArranque::TerminaPrograma(1);
    }

    gLastVers = TextoCampo(rs, QStringLiteral("LASTVERS"));
    gLastAct = TextoCampo(rs, QStringLiteral("LASTACT"));
    gDescripcionBD = TextoCampo(rs, QStringLiteral("DESCRIPCION"));
    gClave = TextoCampo(rs, QStringLiteral("CLAVE"));
    gClave2 = TextoCampo(rs, QStringLiteral("CLAVE2"));
    gActClima = TextoCampo(rs, QStringLiteral("ACTCLIMA"));
    gBDCatastral = TextoCampo(rs, QStringLiteral("BDCATASTRAL"));
    gFechaIniCamp = TextoCampo(rs, QStringLiteral("FECHAINICAMP"));
    // Any start date other than 01/01 sets the flag, and so does an empty field.
    gCampaniaPartida = gFechaIniCamp != QStringLiteral("01/01");
    SinErrorBD([&] { rs.Close(); });
}

// Returns the VALOR of the last row with this code from the auxiliary database. No row, a Null and
// any error all give empty text, so callers cannot tell them apart.
QString LeeValorVersion(const QString& codigo)
{
    try {
        Recordset rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM 0_VERSIONES ") + QStringLiteral("WHERE CODIGO = ")
                                           + mdlSQL::Texto(codigo) + QStringLiteral(" "));
        if (rs.Eof()) return {};
        rs.MoveLast();
        const QVariant v = rs[QStringLiteral("VALOR")].Value();
        return v.isNull() ? QString() : v.toString();
    } catch (...) {
        return {};
    }
}

void AvisoVersionesAux()
{
    // The file actually opened (the user's working copy), else the shipped one.
    QString ruta = gBDAux().Ruta();
    if (ruta.isEmpty())
        ruta = mdlConfig::CarpetaPrograma() + QStringLiteral("/UC") + mdlArranque::LetrasCultivo(gCultivo) + QStringLiteral(".MDB");
    ui::MsgBox(QStringLiteral("Error al leer versiones en base datos auxiliar: ") + ruta + QLatin1Char('\r')
                   + QStringLiteral("Puede que esta base de datos esté dañada. ")
                   + QStringLiteral("Debe volver a realizar la última actualización"),
               ui::vbExclamation);
}

// Reads all three values before judging them, so those that exist are loaded even when another is
// missing. Returns 1 only if none is empty; otherwise it shows the warning and returns 0.
int LeeVersionesAux()
{
    gVersListas = LeeValorVersion(QStringLiteral("VERSLISTAS"));
    gLastVersBD = LeeValorVersion(QStringLiteral("LASTVERSBD"));
    gVersCuadExp = LeeValorVersion(QStringLiteral("VERSCUADEXP"));
    if (!gVersListas.isEmpty() && !gLastVersBD.isEmpty() && !gVersCuadExp.isEmpty()) return 1;
    AvisoVersionesAux();
    return 0;
}

// A setting that is missing or cannot be read counts as not updated.
bool LeeBDActualizada()
{
    try {
        return mdlArranque::LeeBooleano(GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("BDActualizada"), QStringLiteral("False")));
    } catch (...) {
        return false;
    }
}

void GuardaBDActualizada(bool valor)
{
    // A failure to save is passed over, so the stored flag may keep its earlier value.
    SinError([&] { SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("BDActualizada"), mdlArranque::TextoBooleano(valor)); });
}

}  // namespace mdlVariables
