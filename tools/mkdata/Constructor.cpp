/*
 * Builds the program's database files from text sources and records which files were made.
 * ConstruyeTodo checks the source tree, then hands ConstruyeArchivo one callback per database; the
 * callback runs a schema script before it loads CSV folders, so the tables exist before their
 * rows. A crop's auxiliary database is finished first, because LlenaBaseDatos opens it to copy
 * lists into the template and the example. Engine errors raised while a file is being filled come
 * out as Fallo.
 */
#include "Constructor.h"
#include "Carga.h"
#include "Cultivos.h"
#include "Fallo.h"
#include "Guion.h"
#include "Iconos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/bd/Conexion.h"
#include "core/ui/Prompts.h"

#include <sqlite3.h>

namespace mkdata {

namespace {
// QFile::remove just returns false for a missing file, so this can be called whether or not SQLite
// left its side files behind.
void BorraConRestos(const QString& ruta)
{
    for (const char* sufijo : {"", "-wal", "-shm", "-journal"}) QFile::remove(ruta + sufijo);
}

// The names of the files made, one a line in name order, written whole or not at all.
void EscribeListaArchivos(const QDir& salida, QStringList hechos)
{
    hechos.sort();
    QSaveFile lista(salida.filePath(kListaArchivos));
    if (!lista.open(QIODevice::WriteOnly) || lista.write((hechos.join('\n') + '\n').toUtf8()) < 0 || !lista.commit())
        throw Fallo(lista.fileName() + ": no se puede escribir: " + lista.errorString());
}
}

void ConstruyeArchivo(const QString& destino, const QString& clave, const std::function<void(BDatos&)>& llena)
{
    // The process number keeps two builders on one folder apart: process 4321 fills
    // UCCmn.MDB.tmp4321. Being beside 'destino', the file can be renamed without a copy.
    const QString temporal = destino + ".tmp" + QString::number(QCoreApplication::applicationPid());
    BorraConRestos(temporal);
    try {
        BDatos::CreaBaseDatos(temporal);
        BDatos bd;
        ui::GuionUI guion;   // an opening failure shows a message: keep it for the report
        guion.AceptaMensajes();
        if (!bd.Abrir(temporal, QString()))
            throw Fallo(destino + ": no se puede abrir la base nueva: " + guion.Textos().join(" / "));
        // Written whole under a temporary name and renamed at the end; a build stopped half-way
        // writes it again. Nothing to sync while writing (on a busy disk the syncs took two
        // thirds of the run).
        sqlite3_exec(bd.conexion()->db(), "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        bd.IniciaTransaccion();
        try {
            llena(bd);
            bd.ConfirmaTransaccion();
        } catch (...) {
            // A rollback that fails too is swallowed, so that the throw below passes on the first
            // error, the one that tells what went wrong.
            try { bd.DeshaceTransaccion(); } catch (...) {}
            throw;
        }
        // The new file is opened and filled with an empty password; the real one goes on last,
        // after the commit.
        if (!clave.isEmpty()) bd.CambiaClave(clave);
        bd.Cerrar();
    } catch (const ErrorBD& e) {
        // 'bd' lives inside the try block, so its connection is already gone when a handler
        // deletes the files. ErrorBD gains the file name here; a Fallo from 'llena', which may
        // already name file and line, goes through the next handler unchanged.
        BorraConRestos(temporal);
        throw Fallo(destino + ": error " + QString::number(e.numero) + ": " + e.descripcion);
    } catch (...) {
        BorraConRestos(temporal);
        throw;
    }
    for (const char* sufijo : {"-wal", "-shm"}) QFile::remove(temporal + sufijo);
    // QFile::rename does not overwrite an existing file, and a stale side file of the old database
    // must not end up beside the new one.
    BorraConRestos(destino);
    if (!QFile::rename(temporal, destino)) {
        BorraConRestos(temporal);
        throw Fallo(destino + ": no se puede escribir");
    }
}

// Returns 0 without writing when either table is missing, the target has rows or no column name is
// shared. The result counts rows inserted, not rows read: a source row refused for a duplicate key
// is skipped.
int CopiaSiVacia(BDatos& origen, const QString& tablaOrigen, BDatos& destino, const QString& tablaDestino)
{
    if (!origen.ExisteTabla(tablaOrigen) || !destino.ExisteTabla(tablaDestino)) return 0;
    {
        Recordset hay = destino.AbreStatic("SELECT COUNT(*) AS N FROM " + tablaDestino);
        if (hay["N"].toLongLong() > 0) return 0;
    }
    const QStringList columnasDestino = destino.Campos(tablaDestino);
    QStringList de, a;
    // 'de' and 'a' stay parallel: de[i] is read and a[i] written, each in its own table's
    // spelling. Source columns A, B, C and target columns B, C, D copy B and C.
    for (const QString& c : origen.Campos(tablaOrigen))
        for (const QString& d : columnasDestino)
            if (bd::NombreNormal(c) == bd::NombreNormal(d)) { de << c; a << d; }
    if (de.isEmpty()) return 0;
    Insercion ins(destino, tablaDestino, a);
    Recordset rs = origen.AbreStatic("SELECT * FROM " + tablaOrigen);
    std::vector<QVariant> valores(de.size());
    int n = 0;
    while (!rs.Eof()) {
        for (int i = 0; i < de.size(); ++i) {
            QVariant v = rs[de[i]].Value();
            // Insercion takes values already converted, so dates go as ISO text, for example
            // 2024-03-05 or 2024-03-05 14:30:00.
            if (v.typeId() == QMetaType::QDate) v = v.toDate().toString("yyyy-MM-dd");
            else if (v.typeId() == QMetaType::QDateTime) v = v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
            valores[i] = v;
        }
        try {
            ins.Inserta(valores);
            ++n;
        } catch (const ErrorBD& e) {
            if (e.numero != NumErrorBD::ClaveDuplicada)
                throw Fallo(tablaDestino + ": la copia de " + tablaOrigen + " falla: " + e.descripcion);
        }
        rs.MoveNext();
    }
    return n;
}

void LlenaBaseDatos(BDatos& bd, const QString& carpetaDatos, const QString& cultivo, bool conEjemplo,
                    const QString& rutaAuxiliar)
{
    const QDir d(carpetaDatos);
    // The copy from the auxiliary database must stay last: CopiaSiVacia leaves a table with rows
    // alone, so rows from the CSV folders win over the master lists.
    EjecutaGuion(bd, d.filePath("schema/datos.sql"), cultivo);
    CargaCarpeta(bd, d.filePath("datos"));
    CargaCarpeta(bd, d.filePath("crops/" + cultivo + "/datos"));
    if (conEjemplo) CargaCarpeta(bd, d.filePath("crops/" + cultivo + "/ejemplo"));
    if (rutaAuxiliar.isEmpty()) return;
    BDatos aux;
    ui::GuionUI guion;
    guion.AceptaMensajes();
    if (!aux.Abrir(rutaAuxiliar, kClaveAuxiliar))
        throw Fallo(rutaAuxiliar + ": no se puede abrir: " + guion.Textos().join(" / "));
    // The user's lists start as the crop's master copies, as the upgrade would copy them.
    const QList<QPair<QString, QString>> maestras = {
        {"Z_DATOS_PAR", "Z_DATOS_PAR"}, {"Z_DATOS_OPC", "Z_DATOS_OPC"}, {"Z_VARIEDADES", "Z_VARIEDADES"},
        {"Z_AGENTESBIO", "Z_AGENTESBIO2"}, {"PRODUCTOS_PI", "PRODUCTOS_PI"}, {"PRODUCTOS", "PRODUCTOS"},
        {"LMR", "LMR"}, {"X_ELABORADOS_FR", "X_MUESTREOS"}, {"X_PARCELAS", "X_PARCELAS"}, {"X_OPC", "X_OPC"}};
    for (const auto& [de, a] : maestras) CopiaSiVacia(aux, de, bd, a);
    aux.Cerrar();
}

int ConstruyeTodo(const QString& carpetaDatos, const QString& carpetaSalida)
{
    const QDir d(carpetaDatos);
    if (!d.exists("schema")) throw Fallo(carpetaDatos + ": no es la carpeta de fuentes (falta schema/)");
    if (!QDir().mkpath(carpetaSalida)) throw Fallo(carpetaSalida + ": no se puede crear");
    const QDir salida(carpetaSalida);
    int archivos = 0;

    // A misspelt crop or folder name would silently leave its rows out.
    const QDir cultivos(d.filePath("crops"));
    for (const QString& nombre : cultivos.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const Cultivo* c = BuscaCultivo(nombre);
        // BuscaCultivo ignores case, so the second test insists on the exact spelling: "olivo"
        // finds Olivo but is refused, since the paths below are built from Nombre().
        if (!c || c->Nombre() != nombre) throw Fallo(cultivos.filePath(nombre) + ": no es el nombre de un cultivo");
        for (const QString& sub : QDir(cultivos.filePath(nombre)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (sub != "aux" && sub != "datos" && sub != "ejemplo")
                throw Fallo(cultivos.filePath(nombre + "/" + sub) + ": carpeta desconocida (aux, datos o ejemplo)");
    }

    // every file made, by its name in the output folder: the list the build's digests and the
    // package take, so that a file the builder did not make is neither checked nor shipped
    QStringList hechos;
    const auto construye = [&](const QString& nombre, const QString& clave, const std::function<void(BDatos&)>& llena) {
        ConstruyeArchivo(salida.filePath(nombre), clave, llena);
        hechos << nombre;
        ++archivos;
    };
    construye(kArchivoComun, kClaveAuxiliar, [&](BDatos& bd) {
        EjecutaGuion(bd, d.filePath("schema/comun.sql"), QString());
        CargaCarpeta(bd, d.filePath("common"));
    });
    construye(kArchivoRorudiz, kClaveRorudiz, [&](BDatos& bd) {
        EjecutaGuion(bd, d.filePath("schema/rorudiz.sql"), QString());
        CargaCarpeta(bd, d.filePath("rorudiz"));
    });
    // Algodon gives UCAlgod.MDB, ULVAlgod4.MDB and ULVAlgod.ejp, in that order. With two shared
    // databases and three for each of 17 crops the result is 2 + 3 * 17 = 53; icons are listed but
    // not counted.
    for (const Cultivo& c : kCultivos) {
        const QString nombre = c.Nombre();
        construye(c.Auxiliar(), kClaveAuxiliar, [&](BDatos& bd) {
            EjecutaGuion(bd, d.filePath("schema/auxiliar.sql"), nombre);
            CargaCarpeta(bd, d.filePath("crops/" + nombre + "/aux"));
        });
        const QString aux = salida.filePath(c.Auxiliar());
        construye(c.Plantilla(), QString(), [&](BDatos& bd) {
            LlenaBaseDatos(bd, carpetaDatos, nombre, false, aux);
        });
        construye(c.Ejemplo(), QString(), [&](BDatos& bd) {
            LlenaBaseDatos(bd, carpetaDatos, nombre, true, aux);
        });
    }
    // The operation icons of the program folder's picture folder.
    for (const QString& icono : EscribeIconos(d.filePath("iconos"), salida.filePath("IMAGES")))
        hechos << QStringLiteral("IMAGES/") + icono;
    EscribeListaArchivos(salida, hechos);
    return archivos;
}
}
