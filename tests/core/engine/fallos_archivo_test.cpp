// Writes that meet a failing file: a full disk, another program holding a write, a read-only
// or damaged file, a folder that takes no new files, a file replaced while open. Each is refused with the cause in Spanish,
// naming the file, and nothing is reported as written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>

#include "FallosArchivo.h"
#include "SoporteTest.h"
#include "core/AperturaExamen.h"
#include "core/BDatos.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"
#include "core/bd/Examen.h"
#include "core/bd/ErroresArchivo.h"
#include "core/ui/Prompts.h"

namespace {

const QStringList kTablaUno = {
    "CREATE TABLE T (ID LONG, NOMBRE TEXT(255), CONSTRAINT ClaveT PRIMARY KEY (ID))",
    "INSERT INTO T (ID, NOMBRE) VALUES (1, 'uno')",
};

// The error a write raises; numero 0 when it was written.
ErrorBD Falla(const std::function<void()>& escritura)
{
    try {
        escritura();
    } catch (const ErrorBD& e) {
        return e;
    }
    return ErrorBD(0, QString());
}

QStringList Ids(const QString& ruta)
{
    BDatos bd;
    ui::GuionUI g;
    if (bd.AbrirGrupo(ruta) != 1) return {"<no abre>"};
    return FilasDe(bd, "SELECT ID FROM T ORDER BY ID");
}

// A database on a disk of its own that is full once opened. Where no disk can be mounted
// the engine's page limit holds the file to its present size, which fails the same way.
class DiscoLleno {
public:
    // `dejar`: bytes left free on the disk.
    DiscoLleno(EntornoPrueba& e, BDatos& bd, int kilobytes = 400, long long dejar = 0) : disco_(e.Ruta("disco"), kilobytes)
    {
        ruta = e.Ruta("disco") + "/lleno.mdb";
        CreaBD(bd, ruta, kTablaUno);
        if (disco_.Montado()) disco_.Llena(dejar);
        else bd.conexion()->ejecuta("PRAGMA max_page_count = " + QString::number(Paginas(bd)));
    }
    // The engine's own statement, sent as the program sends its own: straight to the
    // connection, not through the dialect, which reads only the queries of the windows.
    static long Paginas(BDatos& bd)
    {
        sqlite3_stmt* st = bd.conexion()->prepara(QByteArrayLiteral("PRAGMA page_count"));
        const long n = sqlite3_step(st) == SQLITE_ROW ? long(sqlite3_column_int64(st, 0)) : 0;
        sqlite3_finalize(st);
        return n;
    }
    bool Montado() const { return disco_.Montado(); }
    QString ruta;

private:
    DiscoPequenio disco_;
};

QString Largo(int n) { return QString(n, QChar('x')); }

}   // namespace

TEST(FallosDeArchivo, CadaFalloDelMotorSeDiceConSuCausaYNombraElArchivo)
{
    struct Caso {
        const char* nombre;
        int numero;
        const char* texto;
        // makes the fault on an open database and returns the path the message must name;
        // empty where this user cannot make it
        std::function<QString(EntornoPrueba&, BDatos&, std::optional<DiscoLleno>&, std::optional<BloqueoEscritura>&,
                              std::optional<Inmutable>&)>
            falla;
    };
    const Caso casos[] = {
        {"disco lleno", NumErrorBD::DiscoLleno, "No hay espacio suficiente en el disco",
         [](EntornoPrueba& e, BDatos& bd, auto& disco, auto&, auto&) {
             disco.emplace(e, bd);
             return disco->ruta;
         }},
        {"en uso por otro programa", NumErrorBD::Bloqueo, "otro usuario o programa está usando",
         [](EntornoPrueba& e, BDatos& bd, auto&, auto& bloqueo, auto&) {
             const QString r = e.Ruta("usada.mdb");
             CreaBD(bd, r, kTablaUno);
             bloqueo.emplace(r);
             EXPECT_TRUE(bloqueo->Bloqueado());
             return r;
         }},
        {"solo lectura", NumErrorBD::SoloLectura, "es de sólo lectura",
         [](EntornoPrueba& e, BDatos& bd, auto&, auto&, auto& inmutable) {
             const QString r = e.Ruta("fija.mdb");
             CreaBD(r, kTablaUno);
             // only an immutable file stays read-only: the program gives its owner back the
             // right to write a file that merely lacks it (not root: it cannot be made here)
             inmutable.emplace(r);
             if (!inmutable->Hecho()) return QString();
             ui::GuionUI g;
             g.AceptaMensajes();
             bd.AbrirGrupo(r);
             return r;
         }},
        {"carpeta sin escritura", NumErrorBD::SoloLectura, "No se puede escribir en la carpeta",
         [](EntornoPrueba& e, BDatos& bd, auto&, auto&, auto& inmutable) {
             // a file closed cleanly opens and reads; each change needs a journal made beside it
             QDir().mkpath(e.Ruta("fija"));
             const QString r = e.Ruta("fija/datos.mdb");
             CreaBD(r, kTablaUno);
             inmutable.emplace(e.Ruta("fija"));
             if (!inmutable->Hecho()) return QString();
             ui::GuionUI g;
             g.AceptaMensajes();
             bd.AbrirGrupo(r);
             return r;
         }},
    };
    const TemporalEnDisco enDisco;   // the read-only cases make their file or folder immutable
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba e;
        BDatos bd;
        std::optional<DiscoLleno> disco;
        std::optional<BloqueoEscritura> bloqueo;
        std::optional<Inmutable> inmutable;
        const QString ruta = c.falla(e, bd, disco, bloqueo, inmutable);
        if (ruta.isEmpty()) {
            std::cout << "[ SKIPPED  ] " << c.nombre << ": hace falta ser root (chattr +i)\n";
            continue;
        }
        if (!bd.EstaAbierta()) {
            ADD_FAILURE() << "no se abrió";
            continue;
        }
        const ErrorBD err = Falla([&] {
            bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (2, '" + Largo(200) + "')");
            for (int i = 3; i < 200; ++i)
                bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (" + QString::number(i) + ", '" + Largo(200) + "')");
        });
        EXPECT_EQ(err.numero, c.numero) << err.descripcion.toStdString();
        EXPECT_TRUE(err.descripcion.contains(QString::fromUtf8(c.texto))) << err.descripcion.toStdString();
        EXPECT_TRUE(err.descripcion.contains(ruta)) << err.descripcion.toStdString();
        EXPECT_EQ(EsReintentable(err), c.numero == NumErrorBD::Bloqueo);
        EXPECT_TRUE(EsErrorDeArchivo(err));
    }
}

TEST(FallosDeArchivo, UnArchivoDaniadoSeDiceDaniadoYNuncaQueFalta)
{
    struct Caso {
        const char* nombre;
        void (*dania)(const QString&);
    };
    const Caso casos[] = {{"truncado", CortaArchivo}, {"cabecera rota", RompeCabecera}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba e;
        const QString ruta = e.Ruta("dañada.mdb");
        {
            BDatos bd;
            CreaBD(bd, ruta, kTablaUno);
            for (int i = 2; i < 300; ++i)
                bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (" + QString::number(i) + ", '" + Largo(200) + "')");
        }
        c.dania(ruta);
        BDatos bd;
        ui::GuionUI g;
        g.MsgBox(QString::fromUtf8("dañad"));
        EXPECT_EQ(bd.Abrir(ruta, QString()), 0);
        g.MsgBox("Error abriendo base de datos " + ruta);
        EXPECT_EQ(bd.AbrirGrupo(ruta), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        ASSERT_FALSE(g.Textos().isEmpty());
        EXPECT_TRUE(g.Textos()[0].contains(ruta)) << g.Textos()[0].toStdString();
        EXPECT_FALSE(g.Textos().join('\n').contains("No se pudo encontrar"));
        EXPECT_TRUE(bd::CausaApertura().contains(ruta));
        EXPECT_TRUE(bd::CausaApertura().contains(QString::fromUtf8("dañad")));
    }
}

// A write to a file deleted or replaced while open would go to a file nobody reads again: it is
// refused naming the path, whether an action query, a record set or a transaction's end.
TEST(FallosDeArchivo, ElArchivoSustituidoOBorradoNoRecibeEscrituras)
{
    struct Caso {
        const char* nombre;
        bool borrar;   // deleted, or another copy renamed over it
        int via;       // 0 action query, 1 record set, 2 transaction begun before the change
    };
    const Caso casos[] = {
        {"sustituido, consulta", false, 0}, {"sustituido, registro", false, 1}, {"sustituido, transacción", false, 2},
        {"borrado, consulta", true, 0},     {"borrado, registro", true, 1},     {"borrado, transacción", true, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba e;
        const QString ruta = e.Ruta("datos.mdb");
        const QString copia = e.Ruta("copia.mdb");
        CreaBD(ruta, kTablaUno);   // closed: the file holds all, for the copy
        ASSERT_TRUE(QFile::copy(ruta, copia));
        BDatos bd;
        {
            ui::GuionUI g;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        }
        std::optional<TransaccionBD> t;
        if (c.via == 2) {
            t.emplace(bd);
            bd.Ejecutar("INSERT INTO T (ID) VALUES (2)");
        }
        if (c.borrar) ASSERT_TRUE(QFile::remove(ruta));
        else ASSERT_EQ(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(ruta).constData()), 0);
        const ErrorBD err = Falla([&] {
            if (c.via == 0) bd.Ejecutar("INSERT INTO T (ID) VALUES (3)");
            if (c.via == 1) {
                Recordset rs = bd.AbreDynamic("SELECT * FROM T");
                rs.AddNew();
                rs["ID"] = 3;
                rs.Update();
            }
            if (c.via == 2) t->Confirma();
        });
        EXPECT_EQ(err.numero, NumErrorBD::ArchivoSustituido);
        EXPECT_TRUE(err.descripcion.contains(ruta)) << err.descripcion.toStdString();
        EXPECT_TRUE(err.descripcion.contains("No se ha guardado nada")) << err.descripcion.toStdString();
        t.reset();
        bd.Cerrar();
        if (!c.borrar) {
            EXPECT_EQ(Ids(ruta), QStringList{"1"});
        }
    }
}

// While this program has a file open, another file put at its path (a copy renamed over it, or a
// new one where it was deleted) is not opened there by any means: the engine would read the log
// the open file keeps beside it as the new file's own, and copy the open file's rows into it. The
// opening is refused naming the path, as the writes into the open file are; the file put there is
// left byte for byte as it was. The handle on the file that is gone, opened again at that place,
// lets it go and opens the file there now as itself.
TEST(FallosDeArchivo, NadaSeAbreDondeEstabaUnArchivoAbiertoQueYaNoEsta)
{
    using Apertura = std::function<bool(const QString&)>;   // true when the file opened
    struct Caso {
        const char* nombre;
        Apertura abre;
    };
    BDatos otra;
    const Caso casos[] = {
        {"Abrir", [&](const QString& r) { return otra.Abrir(r, QString()) == 1; }},
        {"AbrirGrupo", [&](const QString& r) { return otra.AbrirGrupo(r) == 1; }},
        {"Abrir en examen", [&](const QString& r) { return bd::AbrirEnExamen(otra, r, QString()) == 1; }},
        {"AbrirGrupo en examen", [&](const QString& r) { return bd::AbrirGrupoEnExamen(otra, r) == 1; }},
        {"examen de solo lectura",
         [](const QString& r) {
             QString causa;
             const bd::Examen ex = bd::ExaminaArchivo(r, {"T"}, causa);
             if (ex != bd::Examen::Valida) ui::MsgBox(causa);
             return ex == bd::Examen::Valida;
         }},
    };
    for (const bool borrado : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (borrado ? ", borrado y hecho de nuevo" : ", sustituido"));
            EntornoPrueba e;
            const QString ruta = e.Ruta("datos.mdb");
            const QString copia = e.Ruta("copia.mdb");
            CreaBD(ruta, kTablaUno);
            ASSERT_TRUE(QFile::copy(ruta, copia));
            BDatos bd;
            {
                ui::GuionUI g;
                ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            }
            bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (2, 'solo en el abierto')");   // in its log
            if (borrado) {
                ASSERT_TRUE(QFile::remove(ruta));
            }
            ASSERT_EQ(::rename(QFile::encodeName(copia).constData(), QFile::encodeName(ruta).constData()), 0);
            const QByteArray antes = [&] {
                QFile f(ruta);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            {
                ui::GuionUI g;
                g.AceptaMensajes(ui::vbOK);
                EXPECT_FALSE(c.abre(ruta));
                ASSERT_EQ(g.Mostrados().size(), 1);
                EXPECT_TRUE(g.Mostrados()[0].texto.contains("ya no es el archivo que se abrió"))
                    << g.Mostrados()[0].texto.toStdString();
                EXPECT_TRUE(g.Mostrados()[0].texto.contains(ruta)) << g.Mostrados()[0].texto.toStdString();
            }
            otra.Cerrar();
            {
                QFile f(ruta);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_TRUE(f.readAll() == antes) << "se escribió en el archivo puesto en su lugar";
            }
            // the handle on the file gone from there, opened again at that place (the user opens
            // it again): it lets that file go and opens the one there now, as itself
            {
                ui::GuionUI g;
                ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
                EXPECT_EQ(FilasDe(bd, "SELECT ID FROM T ORDER BY ID"), QStringList{"1"});
            }
            bd.Cerrar();
            EXPECT_EQ(Ids(ruta), QStringList{"1"});
        }
    }
}

// The engine may undo a whole transaction on its own when the disk fills up. The rows written
// after that must not land one by one outside it: the transaction ends with an error that
// says why, and the file keeps none of it.
TEST(FallosDeArchivo, UnaTransaccionQueElMotorDeshizoNoSeDaPorEscrita)
{
    EntornoPrueba e;
    BDatos bd;
    // the engine undoes the transaction when it cannot spill its cache to a full disk; some
    // space is left so that single rows written after that would find room
    DiscoLleno disco(e, bd, 600, 60000);
    if (!disco.Montado()) GTEST_SKIP() << "hace falta montar un disco pequeño (tmpfs)";
    int fallos = 0;
    ErrorBD err(0, QString());
    {
        TransaccionBD t(bd);
        // as a list import did: a refused row is passed over and the next one tried
        // more than the connection's page cache holds, so that the engine spills to the file
        for (int i = 2; i < 45000; ++i) {
            try {
                bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (" + QString::number(i) + ", '" + Largo(250) + "')");
            } catch (const ErrorBD&) {
                ++fallos;
            }
        }
        err = Falla([&] { t.Confirma(); });
    }
    EXPECT_GT(fallos, 0);
    EXPECT_NE(err.numero, 0);
    EXPECT_TRUE(EsErrorDeArchivo(err)) << err.numero;
    EXPECT_TRUE(err.descripcion.contains("espacio suficiente")) << err.descripcion.toStdString();
    EXPECT_EQ(FilasDe(bd, "SELECT ID FROM T ORDER BY ID"), QStringList{"1"});
    bd.Cerrar();
}

// A database opened on a disk with little room left. One closed cleanly opens and reads, is not
// switched to the engine's log (whose shared index could not be made beside it), and changes
// that outgrow the room are refused as a full disk; closed, it is a whole file again. One that a stopped program left in
// the log's mode cannot be read without that index: it is named as on a full disk, not damaged.
TEST(FallosDeArchivo, EnUnDiscoSinSitioNadaPasaAlRegistroNiSeLlamaDaniado)
{
    struct Caso {
        const char* nombre;
        bool enRegistro;   // left in the log's mode, its side files gone
    };
    for (const Caso& c : {Caso{"cerrada limpiamente", false}, Caso{"dejada en modo registro", true}}) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba e;
        DiscoPequenio disco(e.Ruta("disco"), 600);
        if (!disco.Montado()) GTEST_SKIP() << "hace falta montar un disco pequeño (tmpfs)";
        const QString ruta = e.Ruta("disco") + "/lleno.mdb";
        CreaBD(ruta, kTablaUno);
        if (c.enRegistro) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        // room for the engine's journal of a small change, not for the log's shared index
        disco.Llena(16 * 1024);
        BDatos bd;
        ui::GuionUI g;
        g.AceptaMensajes();
        if (c.enRegistro) {
            EXPECT_EQ(bd.AbrirGrupo(ruta), 0);
            EXPECT_TRUE(bd::CausaApertura().contains("espacio suficiente")) << bd::CausaApertura().toStdString();
            EXPECT_TRUE(bd::CausaApertura().contains(ruta)) << bd::CausaApertura().toStdString();
            continue;
        }
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        EXPECT_EQ(FilasDe(bd, "SELECT ID FROM T"), QStringList{"1"});
        const ErrorBD err = Falla([&] {
            for (int i = 2; i < 200; ++i)
                bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (" + QString::number(i) + ", '" + Largo(250) + "')");
        });
        EXPECT_EQ(err.numero, NumErrorBD::DiscoLleno) << err.descripcion.toStdString();
        bd.Cerrar();
        EXPECT_EQ(QDir(e.Ruta("disco")).entryList({"lleno.mdb*"}, QDir::Files | QDir::Hidden), QStringList{"lleno.mdb"});
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(20).at(18), 1);   // the header of a file on its own, not of one in the log's mode
    }
}
