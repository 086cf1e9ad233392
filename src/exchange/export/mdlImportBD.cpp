// Import of parcel-campaigns from another data database of the crop.
#include "exchange/export/mdlImportBD.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include "core/ui/PunteroEspera.h"
#include "core/AperturaExamen.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlSQL.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlAct2CampCopia.h"
#include "exchange/export/mdlExpImp.h"
#include "parcels/mdlParcelas.h"
#include "startup/mdlActualiza.h"

using namespace mdlVariables;

namespace {

// Importa saves the option under this key once a run has ended well and LeeOpcionImport reads it
// back, so both depend on the same text.
const QString kClaveOpcion = QStringLiteral("OptMachak");

// Used for a file that cannot be opened and also for one that opens but raises an ErrorBD while
// CompruebaBDOrigen reads its version row.
const QString kErrorAbrir = QStringLiteral("Error al abrir Base de Datos seleccionada");
const QString kOtroCultivo = QStringLiteral("La Base de Datos seleccionada pertenece a otro cultivo o está dañada");
const QString kMismaBD = QStringLiteral("La Base de Datos seleccionada es la misma que está abierta");

// A refusal of the chosen file names it on a line of its own under the message.
QString ConFichero(const QString& mensaje, const QString& ruta)
{
    return ruta.isEmpty() ? mensaje : mensaje + "\r" + ruta;
}

using ui::PunteroEspera;

// When a file is chosen, AbreOrigen closes the source and CompruebaBDOrigen does so again, so this
// also runs on a source that has just been closed.
void CierraSinError(BDatos& bd)
{
    SinError([&] { bd.Cerrar(); });
}

// A text column of the current row that must hold a value.
QString Requerido(Recordset& rs, const QString& campo)
{
    const QVariant v = rs[campo].Value();
    // A null is raised as an error instead of being converted; the catch in LlenaParcelasOrigen
    // turns it into a message and ends the listing there.
    if (v.isNull()) throw ErrorBD(94, QStringLiteral("Uso no válido de Null"));
    return mdlValores::CStr(v);
}

// Compares canonical paths, so a relative path, one with ".." in it or a symbolic link still
// matches the file it leads to.
bool MismoFichero(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    // The canonical path of a file that does not exist is empty; without the first test two
    // missing files would count as the same one.
    return !ca.isEmpty() && ca == cb;
}

// Rows of one table that belong to the source's marked parcel-campaigns, counted in a database
// (the source's, or the target's copies of the same parcel-campaigns).
long long CuentaFilas(BDatos& bd, const QString& tabla, const QString& columnaCampania,
                      const QList<QPair<QString, int>>& parcelas)
{
    // Adds up one count per pair of parcel code and year. A pair listed twice is counted twice,
    // which does not upset the comparison in CompruebaCopia because both databases are counted
    // with the same list.
    long long n = 0;
    for (const auto& p : parcelas) {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM " + tabla + " WHERE CODIGOPT = " + mdlSQL::Texto(p.first) +
                                     " AND " + columnaCampania + " = " + QString::number(p.second));
        n += rs["N"].Value().toLongLong();
    }
    return n;
}

// After the marked-parcel copy: every parcel-campaign of the source must have its parcel row in
// the target, and when it replaced the target's copy, every one of the source's records; a row
// that could not be written would otherwise leave the parcel-campaign without what it had.
void CompruebaCopia(BDatos& origen, BDatos& destino, bool reemplazar)
{
    QList<QPair<QString, int>> parcelas;
    {
        // The inner block ends the life of this recordset before the counting queries start on the
        // same source.
        Recordset rs = origen.AbreStatic(QStringLiteral("SELECT CODIGOPT, ANIO FROM D_PARCELAS WHERE MARCA = True "));
        while (!rs.Eof()) {
            parcelas.append({mdlValores::CStr(rs["CODIGOPT"].Value()), rs["ANIO"].Value().toInt()});
            rs.MoveNext();
        }
    }
    // Without replacement just the parcel rows are compared: the target keeps its own records
    // then, so a count of them would say nothing about the copy.
    QStringList tablas{QStringLiteral("D_PARCELAS")};
    if (reemplazar) tablas << QStringLiteral("D_MUESTREOS") << QStringLiteral("D_OPC") << QStringLiteral("D_ANALISIS");
    for (const QString& tabla : tablas) {
        // The parcel table holds the year in ANIO, the record tables in CAMPAÑA.
        const QString campania = tabla == QLatin1String("D_PARCELAS") ? QStringLiteral("ANIO") : QStringLiteral("CAMPAÑA");
        // The target may hold more rows than the source but not fewer: with 12 rows in the source,
        // 12 or 15 in the target pass and 11 raise the error. Importa catches it, and the whole
        // run is undone.
        if (CuentaFilas(destino, tabla, campania, parcelas) < CuentaFilas(origen, tabla, campania, parcelas))
            throw ErrorBD(3022, QStringLiteral("No se han podido copiar todos los datos de las parcelas (") + tabla +
                                    QStringLiteral(")."));
    }
}

// The running sums of the samplings of every parcel-campaign imported, written again from the
// values the target now holds: the dates added to a parcel the target had already change them.
void RecalculaSumasImportadas(BDatos& origen, BDatos& destino)
{
    // Relies on the marks Importa has set in the source, so it must run before anything changes
    // them, and after the copy, since the sums come from the target's rows.
    Recordset rs = origen.AbreStatic(
        QStringLiteral("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO FROM D_PARCELAS WHERE MARCA = True "));
    for (; !rs.Eof(); rs.MoveNext())
        mdlMuestreos::RecalculaSumas(destino, mdlValores::CStr(rs["CODPROVINCIA"].Value()),
                                     mdlValores::CStr(rs["CODTERMINO"].Value()), rs["ANIO"].Value().toInt(),
                                     mdlValores::CStr(rs["CODPARCELA"].Value()));
}

}  // namespace

int mdlImportBD::LeeOpcionImport()
{
    const QString v = GetSetting(mdlConfig::kApp, gCultivo, kClaveOpcion, QStringLiteral("2"));
    // Tested before the conversion, so a damaged setting such as "abc" gives 0, which is neither
    // of the two options, instead of an error.
    if (!mdlValores::IsNumeric(v)) return 0;
    return mdlValores::CInt(QVariant(v));
}

QString mdlImportBD::InfoOpcion(int opcion)
{
    // Just the value 1 means replacement, as in Importa; whatever else comes in, 0 included, gets
    // the text about new dates.
    if (opcion == 1)
        return QStringLiteral("   Los datos de las parcelas ya existentes se reemplazarán con los de las parcelas importadas.");
    return QStringLiteral(
        "   Sólo se importarán las nuevas fechas de datos muestreos, tratamientos, operaciones y análisis.");
}

QString mdlImportBD::TituloVentana()
{
    return QStringLiteral("Ulvera: Importación de Datos");
}

QString mdlImportBD::EligeFichero()
{
    return ui::DialogoAbrir("Base Datos Ulvera " + gDescCultivo, QString(),
                            QStringLiteral("Bases de datos (*.mdb *.MDB);;Todos los ficheros (*)"));
}

// Runs from the cheapest test to the dearest: same file, opening, data version, crop and campaign
// start. The source is accepted and written to after the last of them, so a refusal at an earlier
// step comes before any day column is computed.
int mdlImportBD::CompruebaBDOrigen(BDatos& origen, const QString& ruta, BDatos& destino)
{
    CierraSinError(origen);
    if (MismoFichero(ruta, destino.Ruta())) {
        ui::MsgBox(kMismaBD, ui::vbExclamation);
        return 0;
    }
    // examined before it is taken: a file refused here is left as it was found
    if (bd::AbrirEnExamen(origen, ruta, QString()) != 1) {
        ui::MsgBox(ConFichero(kErrorAbrir, ruta), ui::vbExclamation);
        return 0;
    }
    try {
        Recordset rs = origen.AbreStatic(QStringLiteral("SELECT * FROM 0VERSION "));
        // MoveLast needs a row to go to, so an empty version table is raised as an error here and
        // ends in the message of the catch below.
        if (rs.Eof()) throw ErrorBD(NumErrorBD::SinRegistroActual, QStringLiteral("No hay registro activo."));
        // The version, the crop and the campaign start are all taken from the last row the query
        // returns.
        rs.MoveLast();
        const QString lastAct = mdlValores::CStr(rs["LASTACT"].Value());
        if (lastAct < VersionMinima) {
            rs.Close();
            ui::MsgBox(QStringLiteral("La Base de Datos seleccionada pertenece a una versión anterior.") + "\r" +
                           QStringLiteral("Puede actualizarla (abrirla) con este mismo programa antes de importar"),
                       ui::vbInformation);
            return 0;
        }
        const QString cultivo = mdlValores::CStr(rs["sCULTIVO"].Value()).trimmed();
        // An empty crop is treated like a null one: the throw leads to the message for a file that
        // cannot be opened, not to the one about another crop.
        if (cultivo.isEmpty()) throw ErrorBD(94, QStringLiteral("Uso no válido de Null"));
        const QString fechaIni = mdlValores::CStr(rs["FECHAINICAMP"].Value());
        // The crop is compared as a number and the campaign start as exact text; a difference in
        // either one refuses the file.
        if (mdlValores::Val(cultivo) != gNumCultivo || fechaIni != gFechaIniCamp) {
            rs.Close();
            ui::MsgBox(ConFichero(kOtroCultivo, ruta), ui::vbExclamation);
            return 0;
        }
        // Acceptance comes before RecalculaDias because that call writes to the source, which
        // until now was under examination.
        bd::Acepta(origen);
        for (const char* tabla : {"D_MUESTREOS", "D_OPC", "D_ANALISIS"})
            mdlActualiza::RecalculaDias(origen, QLatin1String(tabla));
        rs.Close();
        return 1;
    } catch (const ErrorBD&) {
        ui::MsgBox(ConFichero(kErrorAbrir, ruta), ui::vbExclamation);
        return 0;
    }
}

int mdlImportBD::LlenaParcelasOrigen(BDatos& origen, QList<ParcelaOrigen>& parcelas)
{
    parcelas.clear();
    try {
        // The listing writes to the source: marks left by an earlier import are cleared, to match
        // the entries, which start unticked.
        origen.Ejecutar(QStringLiteral("UPDATE D_PARCELAS SET MARCA = 0 "));
        Recordset rs =
            origen.AbreStatic(QStringLiteral("SELECT * FROM D_PARCELAS ORDER BY CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO"));
        if (rs.Eof()) return 0;
        while (!rs.Eof()) {
            ParcelaOrigen p;
            p.CodProvincia = Requerido(rs, QStringLiteral("CODPROVINCIA"));
            p.CodTermino = Requerido(rs, QStringLiteral("CODTERMINO"));
            p.CodParcela = Requerido(rs, QStringLiteral("CODPARCELA"));
            const QString anio = Requerido(rs, QStringLiteral("ANIO"));
            p.Anio = mdlValores::CInt(QVariant(anio));
            const QString dato1 = Requerido(rs, QStringLiteral("DATO1"));
            const QString provincia = mdlFunciones::LeeDato(gBDComun(), QStringLiteral("B_PROVINCIAS"),
                                                            QStringLiteral("CODPROVINCIA"), p.CodProvincia, QString(),
                                                            QString(), 0, QStringLiteral("DESCPROVINCIA"));
            // The municipality is looked up together with its province, so the same municipality
            // code in another province does not give its name here.
            const QString termino = mdlFunciones::LeeDato(gBDComun(), QStringLiteral("B_TERMINOS"),
                                                          QStringLiteral("CODTERMINO"), p.CodTermino,
                                                          QStringLiteral("CODPROVINCIA"), p.CodProvincia, 0,
                                                          QStringLiteral("DESCTERMINO"));
            // With names P and T, codes 11, 020 and 0005, DATO1 "X" and year 2020 the entry reads
            // "P T:  11 020 0005 - X - 2020", with two spaces after the colon.
            p.Texto = provincia + " " + termino + ": " + " " + p.CodProvincia + " " + p.CodTermino + " " +
                      p.CodParcela + " - " + dato1 + " - " + QString::number(p.Anio);
            parcelas.append(p);
            rs.MoveNext();
        }
        rs.Close();
        return 1;
    } catch (const ErrorBD& e) {
        ui::MsgBox(ConFichero("Error al Leer Fichero" + e.descripcion, origen.Ruta()), ui::vbExclamation);
        return 0;
    }
}

int mdlImportBD::AbreOrigen(BDatos& origen, const QString& ruta, BDatos& destino, QList<ParcelaOrigen>& parcelas)
{
    // Emptied here as well as in LlenaParcelasOrigen, because a refused file returns before that
    // call and would leave the parcels of the previous source in the list.
    parcelas.clear();
    CierraSinError(origen);
    if (CompruebaBDOrigen(origen, ruta, destino) != 1) return 0;
    return LlenaParcelasOrigen(origen, parcelas);
}

int mdlImportBD::Importa(BDatos& origen, BDatos& destino, const QList<ParcelaOrigen>& parcelas, int fuenteValida,
                         const OpcionesImport& opciones)
{
    // fuenteValida is the result of AbreOrigen; with 0 nothing is touched in either database.
    if (fuenteValida == 0) {
        ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("IMPORTMSG01")), ui::vbExclamation);
        return 0;
    }
    // The source's marks become exactly the ticked parcel-campaigns.
    int marcadas = 0;
    try {
        // Cleared first so that a parcel-campaign ticked in an earlier attempt and unticked since
        // is not copied. These marks are what CompruebaCopia and RecalculaSumasImportadas select
        // by.
        origen.Ejecutar(QStringLiteral("UPDATE D_PARCELAS SET MARCA = 0 "));
        for (const ParcelaOrigen& p : parcelas) {
            if (!p.Marcada) continue;
            mdlParcelas::MarcaParcela(origen, p.CodProvincia, p.CodTermino, p.Anio, p.CodParcela, 255);
            ++marcadas;
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return 0;
    }
    if (marcadas == 0) {
        ui::MsgBox(QStringLiteral("No hay parcelas seleccionadas para importar"));
        return 0;
    }

    // One run is one transaction on the target: it ends either with every copy done or with the
    // database as it was. A table read short because either database is damaged (the copies pass
    // it over like a row they cannot copy) undoes the run too: the watch tells.
    PunteroEspera puntero;
    // Declared before the copies so that it is there while they read, and outside the try so that
    // the handler can still ask it for the table and the cause.
    mdlExpImp::DanioCopia danio;
    try {
        // Belongs to the try block, so it is destroyed before the handler runs; when Confirma has
        // not been reached, the messages below speak of a database already restored.
        TransaccionBD t(destino);
        mdlExpImp::CopiaParcelasMarcadas(origen, destino, opciones.OpcionImport == 1, QStringLiteral("EI"));
        // Checked right after the parcels, before their rows are counted and their sums written
        // from data that was read short.
        if (danio.Danio()) throw *danio.Danio();
        CompruebaCopia(origen, destino, opciones.OpcionImport == 1);
        RecalculaSumasImportadas(origen, destino);
        mdlExpImp::CopiaTabla(origen, destino, QStringLiteral("zRELPARCELAS_SIG2"), QString(), QString(), -1);
        if (opciones.AgendayCE)
            for (const char* tabla : {"D_CUADERNOS", "D_AGENDA", "D_OPIs"})
                mdlExpImp::CopiaTabla(origen, destino, QLatin1String(tabla), QString(), QString(), 0);
        if (opciones.Maquinaria)
            for (const char* tabla : {"D_MAQUINAS", "D_MAQUINAREV2"})
                mdlExpImp::CopiaTabla(origen, destino, QLatin1String(tabla), QString(), QString(), 0);
        if (opciones.ListasyMA) mdlAct2Camp::CopiaListas(origen, destino);
        if (opciones.Clima) mdlAct2Camp::CopiaClima(origen, destino, -1);
        // The second check covers the tables copied since the first one; after Confirma it would
        // be too late to undo them.
        if (danio.Danio()) throw *danio.Danio();
        t.Confirma();
    } catch (const ErrorBD& e) {
        // The wait cursor goes before the message, which waits for the user.
        puntero.Quita();
        if (danio.Danio())
            ui::MsgBox(QStringLiteral("No se ha hecho la importación: al copiar la tabla %1 no se han podido leer "
                                      "enteros los datos.\n%2\nLa base de datos queda como estaba.")
                           .arg(danio.Tabla(), danio.Danio()->descripcion),
                       ui::vbExclamation);
        else
            ui::MsgBox(QStringLiteral("No se ha podido completar la importación; la base de datos queda como estaba.\n") +
                           e.descripcion,
                       ui::vbExclamation);
        return 0;
    }
    puntero.Quita();

    ui::MsgBox(QStringLiteral("Importación Terminada"));
    // Saved after the commit, so a refused or undone import leaves the remembered option as it
    // was.
    SaveSetting(mdlConfig::kApp, gCultivo, kClaveOpcion, QString::number(opciones.OpcionImport));
    return 1;
}
