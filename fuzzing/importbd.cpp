// Import from another data database of the crop, in both modes, over the example database.
// The input is either the source file itself (a damaged or foreign file) or a list of changes
// made to a small valid source database: hostile values, rows removed or repeated, tables and
// columns missing or retyped.
//   byte 0: bit 0 the input is the file; bit 1 replace (else only new dates); bits 2-5 notebooks
//           and agenda, machinery, lists, climate
//   byte 1: parcel-campaigns ticked, one bit each in the listed order (0: all)
//   then the file, or changes of 4 bytes: operation, table, column, row (a value may take more)
#include <sqlite3.h>

#include <QFile>
#include <QList>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "Comun.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlVariables.h"
#include "exchange/export/mdlImportBD.h"

namespace {

class Entrada {
public:
    Entrada(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool Fin() const { return n_ == 0; }
    uint8_t Byte()
    {
        if (!n_) return 0;
        --n_;
        return *d_++;
    }
    uint32_t Numero()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return v;
    }

private:
    const uint8_t* d_;
    size_t n_;
};

// A working copy of the small source database in memory, changed through SQLite itself.
class Origen {
public:
    explicit Origen(const QByteArray& base)
    {
        sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
        const auto tam = sqlite3_int64(base.size());
        auto* copia = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(tam)));
        memcpy(copia, base.constData(), size_t(tam));
        if (sqlite3_deserialize(db_, "main", copia, tam, tam, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
            SQLITE_OK)
            std::abort();
        bd::RegistraSemantica(db_);
        // Wrong types and too long texts are what the changes are for.
        Ejecuta("PRAGMA ignore_check_constraints = ON; PRAGMA foreign_keys = OFF; BEGIN");
    }
    ~Origen() { sqlite3_close(db_); }
    Origen(const Origen&) = delete;
    Origen& operator=(const Origen&) = delete;

    bool Ejecuta(const QString& sql) { return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

    QStringList Lista(const QString& sql)
    {
        QStringList r;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return r;
        while (sqlite3_step(st) == SQLITE_ROW)
            r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return r;
    }

    // One change; a change SQLite refuses is passed over.
    void Cambia(Entrada& e)
    {
        const uint8_t op = e.Byte();
        const QStringList tablas =
            Lista(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        if (tablas.isEmpty()) return;
        const QString tabla = tablas[e.Byte() % tablas.size()];
        const QString t = bd::Cita(tabla);
        const QStringList columnas = Lista("SELECT name FROM pragma_table_info(" + Literal(tabla) + ")");
        const QString c = columnas.isEmpty() ? QStringLiteral("rowid") : bd::Cita(columnas[e.Byte() % columnas.size()]);
        const QString fila = "(SELECT rowid FROM " + t + " LIMIT 1 OFFSET " + QString::number(e.Byte() % 8) + ")";
        switch (op % 12) {
        case 0: Ejecuta("UPDATE " + t + " SET " + c + " = " + Valor(e) + " WHERE rowid = " + fila); break;
        case 1: Ejecuta("UPDATE " + t + " SET " + c + " = " + Valor(e)); break;
        case 2: Ejecuta("DELETE FROM " + t + " WHERE rowid = " + fila); break;
        case 3: {
            // the same row again: a repeated key where the table has no unique index
            QStringList cs;
            for (const QString& n : columnas) cs << bd::Cita(n);
            Ejecuta("INSERT INTO " + t + " (" + cs.join(',') + ") SELECT " + cs.join(',') + " FROM " + t + " WHERE rowid = " +
                    fila);
            break;
        }
        case 4: Ejecuta("DELETE FROM " + t); break;
        case 5: Ejecuta("DROP TABLE " + t); break;
        case 6: Ejecuta("ALTER TABLE " + t + " DROP COLUMN " + c); break;
        case 7:
            for (const QString& i : Lista("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = " + Literal(tabla)))
                Ejecuta("DROP INDEX " + bd::Cita(i));
            break;
        case 8: {
            static const char* const nombres[] = {"X", "A'B", "DATO1", "CODIGOPT", "marca", "Ñ"};
            Ejecuta("ALTER TABLE " + t + " RENAME COLUMN " + c + " TO " + bd::Cita(QString::fromUtf8(nombres[e.Byte() % 6])));
            break;
        }
        case 9:
            // the same rows with no declared types, keys or checks
            Ejecuta("CREATE TABLE fuzz_sin_tipos AS SELECT * FROM " + t);
            Ejecuta("DROP TABLE " + t);
            Ejecuta("ALTER TABLE fuzz_sin_tipos RENAME TO " + t);
            break;
        case 10: Ejecuta("INSERT INTO " + t + " DEFAULT VALUES"); break;
        default: {
            static const char* const tipos[] = {"TEXT(5)", "LONG", "YESNO", "DATETIME", "LONGBINARY", ""};
            Ejecuta("ALTER TABLE " + t + " ADD COLUMN " + bd::Cita("DATO" + QString::number(e.Byte())) + " " +
                    QString::fromLatin1(tipos[e.Byte() % 6]) + " DEFAULT " + Valor(e));
            break;
        }
        }
    }

    // The changed database as a file.
    QByteArray Bytes()
    {
        Ejecuta(QStringLiteral("COMMIT"));
        sqlite3_int64 tam = 0;
        unsigned char* b = sqlite3_serialize(db_, "main", &tam, 0);
        QByteArray r(reinterpret_cast<const char*>(b), qsizetype(tam));
        sqlite3_free(b);
        return r;
    }

private:
    static QString Literal(const QString& s)
    {
        QString r = s;
        r.replace('\'', QStringLiteral("''"));
        return '\'' + r + '\'';
    }

    // A hostile value in SQL.
    static QString Valor(Entrada& e)
    {
        switch (e.Byte() % 16) {
        case 0: return QStringLiteral("NULL");
        case 1: return QStringLiteral("''");
        case 2: return QStringLiteral("''''");
        case 3: return QStringLiteral("'O''Neill\"; DROP TABLE D_PARCELAS; --'");
        case 4: return QStringLiteral("9223372036854775807");
        case 5: return QStringLiteral("(-9223372036854775807 - 1)");
        case 6: return QStringLiteral("1e308");
        case 7: return QStringLiteral("-0.5");
        case 8: return QStringLiteral("'abc'");
        case 9: return QStringLiteral("'12,5'");
        case 10: return QStringLiteral("'") + QString(300, 'x') + '\'';
        case 11: return QStringLiteral("x'00ff80'");
        case 12: return QStringLiteral("'True'");
        case 13: return QStringLiteral("'  '");
        case 14: return QString::number(qint32(e.Numero()));
        default: {
            // a short text of the input's bytes, taken as they come (not always UTF-8)
            const int n = e.Byte() % 12;
            QString hex;
            for (int i = 0; i < n; ++i) hex += QStringLiteral("%1").arg(e.Byte(), 2, 16, QLatin1Char('0'));
            return "CAST(x'" + hex + "' AS TEXT)";
        }
        }
    }

    sqlite3* db_ = nullptr;
};

// What the target holds, read before and after each input: an input must leave it as it was.
QString Firma(BDatos& bd)
{
    sqlite3* db = bd.conexion()->db();
    QString r = sqlite3_get_autocommit(db) ? QStringLiteral("sin transacción") : QStringLiteral("transacción abierta");
    for (const char* t : {"D_PARCELAS", "D_MUESTREOS", "D_OPC", "D_ANALISIS", "zRELPARCELAS_SIG2", "D_CUADERNOS", "D_AGENDA",
                          "D_OPIs", "D_MAQUINAS", "D_MAQUINAREV2", "LMR", "PRODUCTOS_PI", "PRODUCTOS", "Z_DATOS_OPC",
                          "Z_DATOS_PAR", "Z_AGENTESBIO2", "Z_VARIEDADES", "ESTACIONES", "ESTACIONANIO", "DATOS"}) {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("SELECT count(*), total(rowid) FROM \"") + t + "\"";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            r += QStringLiteral(" %1:%2/%3").arg(QLatin1String(t)).arg(sqlite3_column_int64(st, 0)).arg(sqlite3_column_double(st, 1));
        else
            r += QStringLiteral(" %1:?").arg(QLatin1String(t));
        sqlite3_finalize(st);
    }
    return r + " esquema " + QString::number(bd.Tablas().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam)
{
    fuzz::Inicia();
    using namespace mdlVariables;
    // the example's crop as the program has it once the vegetables database is open
    gNumCultivo = 10;
    gDescCultivo = QStringLiteral("Hortícolas");
    gFechaIniCamp = QStringLiteral("01/08");
    gCampaniaPartida = true;
    gNumDatosParcela = 60;
    gMaxDatosMuestreo = 20;
    gMaxDatosOpc = 20;
    static const QString antes = Firma(fuzz::Datos());

    Entrada e(datos, tam);
    const uint8_t modo = e.Byte();
    const uint8_t marcas = e.Byte();
    const size_t cabecera = tam < 2 ? tam : 2;
    QByteArray fichero;
    if (modo & 1) {
        fichero = QByteArray(reinterpret_cast<const char*>(datos + cabecera), qsizetype(tam - cabecera));
    } else {
        Origen o(fuzz::OrigenPequenio());
        for (int i = 0; i < 64 && !e.Fin(); ++i) o.Cambia(e);
        fichero = o.Bytes();
    }
    const QString ruta = fuzz::Carpeta() + QStringLiteral("/origen.mdb");
    // side files of an earlier source would otherwise be read with this one
    QFile::remove(ruta + QStringLiteral("-wal"));
    QFile::remove(ruta + QStringLiteral("-shm"));
    QFile::remove(ruta + QStringLiteral("-journal"));
    fuzz::Fichero(reinterpret_cast<const uint8_t*>(fichero.constData()), size_t(fichero.size()), QStringLiteral("origen.mdb"));

    mdlImportBD::OpcionesImport opciones;
    opciones.OpcionImport = (modo & 2) ? 1 : 2;
    opciones.AgendayCE = modo & 4;
    opciones.Maquinaria = modo & 8;
    opciones.ListasyMA = modo & 16;
    opciones.Clima = modo & 32;
    {
        BDatos origen;
        QList<mdlImportBD::ParcelaOrigen> parcelas;
        fuzz::Deshaz d;
        const int valida = mdlImportBD::AbreOrigen(origen, ruta, fuzz::Datos(), parcelas);
        for (int i = 0; i < parcelas.size(); ++i) parcelas[i].Marcada = marcas == 0 || (marcas >> (i % 8) & 1);
        mdlImportBD::Importa(origen, fuzz::Datos(), parcelas, valida, opciones);
        origen.Cerrar();
    }
    const QString despues = Firma(fuzz::Datos());
    if (despues != antes) {
        fprintf(stderr, "la base de datos de destino ha cambiado:\n antes:   %s\n después: %s\n", qPrintable(antes),
                qPrintable(despues));
        std::abort();
    }
    return 0;
}
