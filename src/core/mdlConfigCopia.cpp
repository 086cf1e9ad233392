#include "core/mdlConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>

#include <cstdio>
#include <sqlite3.h>

#include "core/BDatos.h"
#include "core/ArchivoEntero.h"
#include "core/CausaSistema.h"
#include "core/Recordset.h"
#include "core/bd/Conexion.h"
#include "core/bd/ErroresArchivo.h"
#include "core/bd/Examen.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Prompts.h"

// Working copies of the shipped auxiliary files in the user's folder.
namespace {

// Password of the shipped auxiliary databases.
const QString kClaveAuxiliar = QStringLiteral("4HEPSUmd");

// Version rows of an auxiliary file: code -> value (the last row of a code counts).
// 'ok' false when the rows could not be read; then 'fallo' has the engine's error, if any.
QHash<QString, QString> LeeVersiones(const QString& ruta, bool& ok, std::optional<ErrorBD>* fallo = nullptr)
{
    QHash<QString, QString> r;
    ok = false;
    if (!bd::PareceBaseDatos(ruta)) return r;
    try {
        BDatos bd;
        if (bd.Abrir(ruta, kClaveAuxiliar) != 1) return r;
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT CODIGO, VALOR FROM 0_VERSIONES"));
        while (!rs.Eof()) {
            const QString codigo = rs[QStringLiteral("CODIGO")].toString().trimmed().toUpper();
            if (!codigo.isEmpty()) r.insert(codigo, rs[QStringLiteral("VALOR")].toString().trimmed());
            rs.MoveNext();
        }
        rs.Close();
        bd.Cerrar();
        ok = true;
    } catch (const ErrorBD& e) {
        ok = false;
        if (fallo) *fallo = e;
    }
    return r;
}

// A version value as a number ("5.3", "5,3"); false when it is not one.
bool NumeroVersion(const QString& valor, double& n)
{
    QString t = valor.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    n = t.toDouble(&ok);
    return ok;
}

// True when the shipped file carries a code the copy lacks, or a higher value of one.
bool EsMasNueva(const QHash<QString, QString>& deSerie, const QHash<QString, QString>& copia)
{
    for (auto it = deSerie.cbegin(); it != deSerie.cend(); ++it) {
        auto c = copia.constFind(it.key());
        if (c == copia.cend()) return true;
        double nuevo = 0, viejo = 0;
        const bool n1 = NumeroVersion(it.value(), nuevo);
        const bool n2 = NumeroVersion(c.value(), viejo);
        if (n1 && n2) {
            if (nuevo > viejo) return true;
        } else if (n1) {
            return true;                               // the copy's value was not a number
        } else if (!n2 && it.value() != c.value()) {
            return true;                               // texts that are not numbers: any change
        }
    }
    return false;
}

// Tables of an auxiliary file that the user's work writes (the layout of the summary cards): a
// newer shipped file takes them over from the working copy it replaces.
const char* const kTablasDelUsuario[] = {"X_FICHA_RES", "FICHA_R"};

// Puts the engine's log of recent changes into the database file itself, and empties it: the
// file alone then holds every committed row. False when the log could not be emptied.
bool VaciaDiario(BDatos& bd)
{
    int enDiario = 0, pasadas = 0;
    const int rc = sqlite3_wal_checkpoint_v2(bd.conexion()->db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, &enDiario,
                                             &pasadas);
    return rc == SQLITE_OK && (enDiario <= 0 || enDiario == pasadas);
}

// Carries the rows of the user's tables of the working copy 'anterior' into the new file 'nuevo',
// column by name; false when one of them cannot be carried whole. Both files are left without
// pending changes in the engine's log.
bool TraspasaTablasDelUsuario(const QString& anterior, const QString& nuevo)
{
    try {
        BDatos origen, destino;
        if (origen.Abrir(anterior, kClaveAuxiliar) != 1 || destino.Abrir(nuevo, kClaveAuxiliar) != 1) return false;
        // the working copy holds all its rows in its own file before the new one takes its place
        if (!VaciaDiario(origen)) return false;
        destino.IniciaTransaccion();
        for (const char* t : kTablasDelUsuario) {
            const QString tabla = QString::fromLatin1(t);
            if (!origen.ExisteTabla(tabla) || !destino.ExisteTabla(tabla)) continue;
            Recordset o = origen.AbreStatic(QStringLiteral("SELECT * FROM ") + tabla);
            destino.Ejecutar(QStringLiteral("DELETE FROM ") + tabla);
            Recordset d = destino.AbreDynamic(QStringLiteral("SELECT * FROM ") + tabla);
            for (; !o.Eof(); o.MoveNext()) {
                d.AddNew();
                for (int i = 0; i < o.NumCampos(); ++i) {
                    const int j = d.IndiceCampo(o.NombreCampo(i));
                    if (j >= 0) d[j] = o[i].Value();
                }
                d.Update();
            }
            d.Close();
            o.Close();
        }
        destino.ConfirmaTransaccion();
        const bool vaciado = VaciaDiario(destino);
        destino.Cerrar();
        origen.Cerrar();
        return vaciado;
    } catch (const ErrorBD&) {
        return false;
    }
}

// Removes a database file with the engine's side files beside it.
void BorraConDiarios(const QString& ruta)
{
    QFile::remove(ruta);
    archivos::BorraDiarios(ruta);
}

// The new file of a replacement of the working copy 'destino', beside it.
QString RutaNueva(const QString& destino)
{
    return destino + QStringLiteral(".nuevo");
}

// Copies the shipped file over the working copy through a new file beside it, so that a failed
// or killed copy never leaves half a file: the new file is made whole and put on the disk, and
// then takes the old one's place in one step (a rename over it). Until that step the working
// copy stays as it was; after it, the new file is there whole.
// With 'anterior' (the working copy replaced) the user's tables are carried into the new file
// first; when they cannot be, nothing is replaced (false).
bool CopiaSobre(const QString& origen, const QString& destino, const QString& anterior = QString())
{
    const QString temporal = RutaNueva(destino);
    BorraConDiarios(temporal);
    if (!QFile::copy(origen, temporal)) {
        BorraConDiarios(temporal);
        return false;
    }
    QFile::setPermissions(temporal, QFile::permissions(temporal) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    if ((!anterior.isEmpty() && !TraspasaTablasDelUsuario(anterior, temporal)) ||
        archivos::Sincroniza(temporal, false) != 0) {
        BorraConDiarios(temporal);
        return false;
    }
    // the old copy's side files would be read as the new file's: they go first (its log holds
    // nothing by now: the rows were put into the file itself while they were carried)
    if (!archivos::BorraDiarios(destino)) {
        BorraConDiarios(temporal);
        return false;
    }
    if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0) {
        BorraConDiarios(temporal);
        return false;
    }
    archivos::Sincroniza(QFileInfo(destino).absolutePath(), true);   // the new name on the disk too
    return true;
}

// The shipped file takes the place of a working copy that cannot be made or used: the user is
// told which folder cannot be written and why (once for each folder), as the shipped file is only
// read. The working copies already in the folder are left as they are.
QString SinCopia(const QString& deSerie, const QString& carpeta, const QString& causa = QString())
{
    static QSet<QString> avisadas;
    if (!avisadas.contains(carpeta)) {
        avisadas.insert(carpeta);
        const bool hayCopias = !QDir(carpeta).entryList({QStringLiteral("*.MDB")}, QDir::Files).isEmpty();
        ui::MsgBox(QStringLiteral("No se puede escribir en la carpeta ") + carpeta
                       + (causa.isEmpty() ? QString() : QStringLiteral(": ") + causa + QLatin1Char('.'))
                       + QLatin1Char('\r')
                       + (hayCopias ? QStringLiteral("Las copias de trabajo que hay en ella se dejan como están. ")
                                    : QString())
                       + QStringLiteral("Las bases de datos auxiliares se abrirán sólo para consulta: los cambios "
                                        "en ellas no se podrán guardar."),
                   ui::vbExclamation);
    }
    return deSerie;
}

// A free name beside 'ruta' for a file kept aside: its name with 'motivo' and the date and time.
QString NombreApartado(const QString& ruta, const QString& motivo = QStringLiteral("dañada"))
{
    const QFileInfo fi(ruta);
    const QString base = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QLatin1Char('-') + motivo
                         + QLatin1Char('-')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString ext = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    QString r = base + ext;
    for (int n = 2; QFileInfo::exists(r); ++n) r = base + QLatin1Char('-') + QString::number(n) + ext;
    return r;
}

// A working copy that cannot be read may still hold the user's own rows (the summary-card
// layout): it is kept aside as it is under a new name, never deleted, and a copy of the shipped
// file takes its place, with the user's tables of the damaged one carried in when they can still
// be read whole. The user is told what happened and where the damaged file is kept. False when no
// new copy could be made (the damaged file is then kept where it was, or aside).
bool ReponeCopiaIlegible(const QString& deSerie, const QString& copia, const QString& causa)
{
    if (QFileInfo(copia).size() == 0) return CopiaSobre(deSerie, copia);   // an empty file holds nothing
    // the file and the engine's log of its last changes are copied aside as they are, before the
    // user's tables are read from them
    const QString apartada = NombreApartado(copia);
    if (!QFile::copy(copia, apartada)) return false;
    const QString wal = copia + QStringLiteral("-wal");
    if (QFileInfo::exists(wal) && !QFile::copy(wal, apartada + QStringLiteral("-wal"))) {
        QFile::remove(apartada);
        return false;
    }
    const bool traspasadas = CopiaSobre(deSerie, copia, copia);
    const bool repuesta = traspasadas || CopiaSobre(deSerie, copia);
    QString texto = causa.isEmpty() ? QStringLiteral("La base de datos auxiliar ") + copia
                                          + QStringLiteral(" está dañada: no se puede leer.")
                                    : causa;
    texto += QLatin1Char('\r') + QStringLiteral("Se ha guardado aparte como:\r") + apartada;
    if (repuesta) {
        texto += QLatin1Char('\r') + QStringLiteral("En su lugar se usa una copia nueva de la base de datos de serie. ");
        texto += traspasadas ? QStringLiteral("Los diseños propios de las fichas resumen se han pasado a la copia "
                                              "nueva.")
                             : QStringLiteral("Los diseños propios de las fichas resumen no se han podido pasar a la "
                                              "copia nueva: siguen en la copia guardada aparte.");
    }
    ui::MsgBox(texto, ui::vbExclamation);
    ui::AccionUsuario::DanioDicho();   // the damage met in the kept file is told by these words
    return repuesta;
}

// True when the file holds only the first bytes of 'entero' (all of them, or fewer).
bool EsPrincipioDe(const QString& ruta, const QString& entero)
{
    QFile a(ruta), b(entero);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() > b.size()) return false;
    while (!a.atEnd()) {
        const QByteArray bloque = a.read(1 << 16);
        if (bloque.isEmpty() || b.read(bloque.size()) != bloque) return false;
    }
    return true;
}

// The rows of the user's tables of an auxiliary file, each as its columns' texts; false when the
// file cannot be read whole (the engine's own check of its pages included).
bool FilasDelUsuario(const QString& ruta, QSet<QString>& filas)
{
    filas.clear();
    if (!bd::PareceBaseDatos(ruta)) return false;
    try {
        BDatos bd;
        if (bd.Abrir(ruta, kClaveAuxiliar) != 1) return false;
        sqlite3_stmt* st = nullptr;
        bool sana = false;
        if (sqlite3_prepare_v2(bd.conexion()->db(), "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            sana = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == QLatin1String("ok");
        sqlite3_finalize(st);
        if (!sana) return false;
        for (const char* t : kTablasDelUsuario) {
            const QString tabla = QString::fromLatin1(t);
            if (!bd.ExisteTabla(tabla)) continue;
            Recordset rs = bd.AbreStatic(QStringLiteral("SELECT * FROM ") + tabla);
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList campos{tabla};
                for (int i = 0; i < rs.NumCampos(); ++i)
                    campos << rs.NombreCampo(i).toUpper() + QLatin1Char('=') + rs[i].Value().toString();
                filas.insert(campos.join(QChar(0x1f)));
            }
            rs.Close();
        }
        bd.Cerrar();
        return true;
    } catch (const ErrorBD&) {
        return false;
    }
}

// The new file of a replacement of the working copy that an earlier run did not finish (it was
// stopped, or the machine went down) is still beside the copy. It may hold the user's own rows:
// it is never thrown away while it holds any that neither the copy nor the shipped file has. A
// new file without a working copy (the old one gone before the new one took its place) that
// reads whole completes the replacement; one that holds nothing of the user's but what the copy
// holds, or only a part of the shipped file, goes; any other is kept aside under a new name, and
// the user is told where.
void AcabaSustitucion(const QString& deSerie, const QString& copia)
{
    const QString nuevo = RutaNueva(copia);
    if (!QFileInfo::exists(nuevo)) return;
    if (EsPrincipioDe(nuevo, deSerie)) {   // a copy of the shipped file, whole or cut short
        BorraConDiarios(nuevo);
        return;
    }
    QSet<QString> filasNuevo, filasCopia;
    const bool nuevoEntero = FilasDelUsuario(nuevo, filasNuevo);
    if (!QFileInfo::exists(copia)) {
        if (nuevoEntero) {
            archivos::BorraDiarios(copia);
            if (std::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(copia).constData()) == 0) {
                archivos::Sincroniza(QFileInfo(copia).absolutePath(), true);
                return;
            }
        }
    } else if (nuevoEntero && FilasDelUsuario(copia, filasCopia)) {
        // rows of the shipped file are none of the user's
        QSet<QString> filasSerie;
        if (FilasDelUsuario(deSerie, filasSerie)) filasNuevo.subtract(filasSerie);
        if (filasCopia.contains(filasNuevo)) {
            BorraConDiarios(nuevo);   // the working copy holds every row of the user's it holds
            return;
        }
    }
    const QString apartado = NombreApartado(copia, QStringLiteral("sin-terminar"));
    for (const char* resto : {"-wal", "-journal"}) {
        const QString diario = nuevo + QLatin1String(resto);
        if (QFileInfo::exists(diario)) QFile::rename(diario, apartado + QLatin1String(resto));
    }
    QFile::remove(nuevo + QStringLiteral("-shm"));
    if (!QFile::rename(nuevo, apartado)) return;   // it stays where it is, for a later start
    ui::MsgBox(QStringLiteral("No llegó a terminar la sustitución de la base de datos auxiliar ") + copia
                   + QStringLiteral(" por una versión nueva. El archivo que se estaba preparando puede contener "
                                    "diseños propios de las fichas resumen; se ha guardado aparte como:\r")
                   + apartado,
               ui::vbExclamation);
}

}  // namespace

namespace mdlConfig {

QString CarpetaAuxiliares()
{
    const QString carpeta = CarpetaUsuario() + QStringLiteral("/Auxiliares");
    QDir().mkpath(carpeta);
    return carpeta;
}

QString CopiaTrabajo(const QString& nombreArchivo)
{
    const QString deSerie = CarpetaPrograma() + QLatin1Char('/') + nombreArchivo;
    const QString copia = CarpetaAuxiliares() + QLatin1Char('/') + nombreArchivo;
    if (!QFileInfo::exists(deSerie)) return QFileInfo::exists(copia) ? copia : deSerie;

    const QString carpeta = QFileInfo(copia).absolutePath();
    // In a folder that takes no new files the engine can neither open a copy left in its log
    // mode nor change one: nothing there is read as damaged, replaced or set aside.
    const QString sinEscritura = CausaSistema::CarpetaSinEscritura(carpeta);
    if (!sinEscritura.isEmpty()) return SinCopia(deSerie, carpeta, sinEscritura);
    AcabaSustitucion(deSerie, copia);
    // a copy that could not be made names its cause: a disk without room for it among them
    const auto sinCopia = [&] {
        return SinCopia(deSerie, carpeta, CausaSistema::CarpetaNoEscribible(carpeta, QFileInfo(deSerie).size()));
    };
    if (!QFileInfo::exists(copia)) return CopiaSobre(deSerie, copia) ? copia : sinCopia();

    bool okSerie = false, okCopia = false;
    const QHash<QString, QString> vSerie = LeeVersiones(deSerie, okSerie);
    if (!okSerie) return copia;   // the shipped file tells nothing: keep the user's copy
    std::optional<ErrorBD> fallo;
    const QHash<QString, QString> vCopia = LeeVersiones(copia, okCopia, &fallo);
    if (!okCopia) {
        // a copy another program holds at this moment is not unreadable: it is used as it is
        if (fallo && EsReintentable(*fallo)) return copia;
        if (!ReponeCopiaIlegible(deSerie, copia, fallo ? fallo->descripcion : QString())) return sinCopia();
    } else if (EsMasNueva(vSerie, vCopia)) {
        // the user's own tables go into the newer file; when they cannot, the copy stays as it is
        CopiaSobre(deSerie, copia, copia);
    }
    return copia;
}

}  // namespace mdlConfig
