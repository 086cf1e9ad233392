// Opening, closing and action queries of BDatos, with the messages the user sees.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

#include "core/BDatos.h"
#include "SoporteTest.h"
#include "core/bd/Conexion.h"
#include "core/mdlSQL.h"
#include "core/ui/Prompts.h"

namespace {

// Base for nearly every test here: two rows with IDs 1 and 2, so a count of 2 means nothing was
// added. The key on ID makes a second 1 or 2 collide, and TEXT(20) sets the length that a longer
// name breaks. The CREATE has to stay ahead of the inserts.
const QStringList kTablaT = {
    "CREATE TABLE T (ID LONG, NOMBRE TEXT(20), CONSTRAINT ClaveT PRIMARY KEY (ID))",
    "INSERT INTO T (ID, NOMBRE) VALUES (1, 'uno')",
    "INSERT INTO T (ID, NOMBRE) VALUES (2, 'dos')",
};

// Reads the first column of the first row, or gives 0 when the query has no rows. Each call opens
// a record set of its own, so it reports what the given handle sees at that moment. An ErrorBD
// from the query passes through to the test.
long Cuenta(BDatos& bd, const QString& sql)
{
    Recordset rs = bd.AbreStatic(sql);
    return rs.Eof() ? 0 : rs[0].toInt();
}

}

TEST(BDatos, AbrirSinClaveLeeYEscribe)
{
    // Declared first, so it is destroyed last, after the handles that use files under it.
    EntornoPrueba e;
    const QString ruta = e.Ruta("a.mdb");
    CreaBD(ruta, kTablaT);
    BDatos bd;
    ui::GuionUI guion;
    ASSERT_EQ(bd.Abrir(ruta, QString()), 1);
    EXPECT_TRUE(bd.EstaAbierta());
    bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (3, 'tres')");
    // Read straight after the insert, before any other statement runs on the handle.
    EXPECT_EQ(bd.RegistrosAfectados(), 1);
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 3);
    Recordset rs = bd.AbreStatic("SELECT * FROM T ORDER BY ID");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["NOMBRE"].toString(), "uno");
    rs.MoveNext();
    // Same column as above in lower case: a field is found whatever the case of its name.
    EXPECT_EQ(rs["nombre"].toString(), "dos");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
}

TEST(BDatos, AbrirArchivoQueFaltaAvisaYConservaLaAnterior)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("a.mdb");
    CreaBD(ruta, kTablaT);
    BDatos bd;
    ASSERT_EQ(bd.Abrir(ruta, QString()), 1);
    // Created after the first opening, so the messages counted below come from the failed opening
    // alone.
    ui::GuionUI guion;
    guion.MsgBox("falta.mdb");
    EXPECT_EQ(bd.Abrir(e.Ruta("falta.mdb"), QString()), 0);
    // ASSERT rather than EXPECT: the next lines index element 0, which must exist.
    ASSERT_EQ(guion.Mostrados().size(), 1);
    EXPECT_EQ(guion.Mostrados()[0].estilo, ui::vbOKOnly);
    EXPECT_TRUE(guion.Mostrados()[0].titulo.isEmpty() || guion.Mostrados()[0].titulo == "Ulvera Revudeza");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    // the earlier database is still open and current
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 2);
    // SQLite can create a missing file when it opens a path, so a refused opening must also be
    // shown to leave nothing on disk.
    EXPECT_FALSE(QFile::exists(e.Ruta("falta.mdb")));
}

TEST(BDatos, ArchivoQueNoEsBaseDeDatos)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("texto.mdb");
    {
        // The inner block closes the file, and so flushes it, before any handle reads it. The 7000
        // bytes written do not begin with the header SQLite expects.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("esto no es una base de datos, sino un texto cualquiera bastante largo\n").repeated(100));
    }
    const QString vacio = e.Ruta("vacio.mdb");
    // The temporary creates a file of zero bytes and closes it at the end of the statement. SQLite
    // by itself accepts such a file as a new, empty database, so the refusal has to come from
    // BDatos.
    QFile(vacio).open(QIODevice::WriteOnly);
    for (const QString& r : {ruta, vacio}) {
        BDatos bd;
        ui::GuionUI guion;
        guion.MsgBox("");
        EXPECT_EQ(bd.Abrir(r, QString()), 0);
        EXPECT_FALSE(bd.EstaAbierta());
        guion.MsgBox("Error abriendo base de datos " + r);
        EXPECT_EQ(bd.AbrirGrupo(r), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
        // One message from Abrir, then one from AbrirGrupo; the checks below look at the second,
        // index 1, whose title, style and text are all fixed.
        ASSERT_EQ(guion.Mostrados().size(), 2);
        EXPECT_EQ(guion.Mostrados()[1].titulo, "Error - DBase");
        EXPECT_EQ(guion.Mostrados()[1].estilo, ui::vbExclamation);
        EXPECT_EQ(guion.Mostrados()[1].texto, "Error abriendo base de datos " + r);
    }
}

TEST(BDatos, ArchivoDeSoloLecturaSeAbreParaEscribir)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("ro.mdb");
    CreaBD(ruta, kTablaT);
    // Takes away every write permission. Outside the program folder, opening has to give it back:
    // the update must succeed and the file must end up writable.
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    BDatos bd;
    ui::GuionUI guion;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    bd.Ejecutar("UPDATE T SET NOMBRE = 'otro' WHERE ID = 1");
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T WHERE NOMBRE = 'otro'"), 1);
    EXPECT_TRUE(QFileInfo(ruta).isWritable());
}

namespace {
// What a write to a file or beside it would change: its bytes, its permissions, its change
// times, and the names in its folder (a journal left beside it).
QString Huella(const QString& ruta)
{
    // The access time is left out of the result, because reading the file here may itself change
    // it.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return "(no se lee)";
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0) return "(sin stat)";
    // The mode is printed in octal, so a regular file with read permission only gives 100444 and
    // an added owner write bit gives 100644. The nanoseconds tell apart two writes within one
    // second, and the change time also moves when permissions are altered and then put back. The
    // listing covers the whole folder, so any file created there between two calls changes the
    // result.
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()) +
           QString(" %1 %2.%3 %4.%5 ").arg(st.st_mode, 0, 8).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec)
               .arg(st.st_ctim.tv_sec).arg(st.st_ctim.tv_nsec) +
           QFileInfo(ruta).dir().entryList(QDir::Files | QDir::Hidden).join(',');
}
}

// A file of the program folder, however it is reached, opens read-only: it reads, refuses
// changes, and neither its bytes, its permissions nor its folder change (no journal mode set,
// no write bit added), even for a user whom permissions would not stop.
TEST(BDatos, ArchivoDeLaCarpetaDelProgramaSoloSeLee)
{
    EntornoPrueba e;
    const QString hecho = e.Ruta("hecho.mdb"), sinClave = e.Ruta("sinclave.mdb");
    CreaBD(sinClave, kTablaT);
    {
        // Closed before it is copied: the password and the rows must all be in the one file, as
        // the copies below take nothing else.
        BDatos bd;
        CreaBD(bd, hecho, kTablaT);
        bd.CambiaClave("serie");
        bd.Cerrar();
    }
    ASSERT_TRUE(QDir(e.CarpetaPrograma()).mkpath("IMAGES"));
    // A way into the program folder through a path that does not begin with that folder's name.
    ASSERT_TRUE(QFile::link(e.CarpetaPrograma(), e.Ruta("enlace")));
    struct Caso {
        const char* nombre;
        QString ruta;          // where the file lies
        QString abierta;       // the path it is opened by
        bool grupo;            // AbrirGrupo (no password) or Abrir with the password
    };
    const QString prog = e.CarpetaPrograma();
    // Each case has a file name of its own, since QFile::copy does not overwrite. In the last two,
    // ruta and abierta are different spellings of one file, so comparing path text alone would not
    // place it in the program folder.
    const Caso casos[] = {
        {"con contraseña", prog + "/UCPrueb.MDB", prog + "/UCPrueb.MDB", false},
        {"sin contraseña, compartida", prog + "/ULVPrueb.ejp", prog + "/ULVPrueb.ejp", true},
        {"en una subcarpeta", prog + "/IMAGES/sub.mdb", prog + "/IMAGES/sub.mdb", false},
        {"por un enlace a la carpeta", prog + "/enlazada.mdb", e.Ruta("enlace/enlazada.mdb"), false},
        {"por un camino con ..", prog + "/puntos.mdb", prog + "/IMAGES/../puntos.mdb", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(QFile::copy(c.grupo ? sinClave : hecho, c.ruta));
        // Must come before the first Huella, because changing permissions changes the mode and the
        // change time.
        ASSERT_TRUE(QFile::setPermissions(c.ruta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QString antes = Huella(c.ruta);
        {
            BDatos bd;
            ui::GuionUI guion;
            ASSERT_EQ(c.grupo ? bd.AbrirGrupo(c.abierta) : bd.Abrir(c.abierta, "serie"), 1);
            EXPECT_TRUE(bd.SoloLectura());
            // Asks SQLite itself, which answers 1 for a read-only database and 0 for a writable
            // one. The refusal must rest on the connection and not only on what SoloLectura
            // reports.
            EXPECT_EQ(sqlite3_db_readonly(bd.conexion()->db(), "main"), 1);
            EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 2);
            EXPECT_THROW(bd.Ejecutar("UPDATE T SET NOMBRE = 'otro' WHERE ID = 1"), ErrorBD);
            EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T WHERE NOMBRE = 'otro'"), 0);
            // Compared while still open as well, since SQLite removes its write-ahead files on
            // closing and a check made only afterwards could miss them.
            EXPECT_EQ(Huella(c.ruta), antes);   // open
            bd.Cerrar();
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
        }
        EXPECT_EQ(Huella(c.ruta), antes);       // closed
    }
    // The same file outside the program folder opens for writing.
    BDatos bd;
    // Same database and password as the copies above, so the folder is what makes the difference.
    ASSERT_EQ(bd.Abrir(hecho, "serie"), 1);
    EXPECT_FALSE(bd.SoloLectura());
}

// The program folder beside the program (here the build's shipped files, beside the test
// program's folder) stays read-only while $ULVERA_HOME names another folder: whoever opens a
// shipped database, for whatever use, the file keeps its bytes and gains no side files.
TEST(BDatos, ArchivosDeSerieSoloSeLeenAunqueOtraSeaLaCarpetaDelPrograma)
{
    EntornoPrueba e;   // the program folder is an empty one of the test's own
    const QString serie = QStringLiteral(ULVERA_SHARE_DIR);
    // Canonical paths have links resolved, so two spellings of one folder would be caught. The
    // path is empty for a folder that does not exist.
    ASSERT_NE(QDir(e.CarpetaPrograma()).canonicalPath(), QDir(serie).canonicalPath());
    for (const char* nombre : {"ULVHorti4.MDB", "ULVHorti.ejp"}) {
        SCOPED_TRACE(nombre);
        const QString ruta = serie + "/" + nombre;
        ASSERT_TRUE(QFileInfo::exists(ruta));
        // These are the shipped files themselves, not copies, so a write that got through would
        // alter them for later runs too.
        const QString antes = Huella(ruta);
        {
            BDatos bd;
            ui::GuionUI guion;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            EXPECT_TRUE(bd.SoloLectura());
            EXPECT_EQ(sqlite3_db_readonly(bd.conexion()->db(), "main"), 1);
            EXPECT_THROW(bd.Ejecutar("CREATE TABLE NUEVA_DE_PRUEBA (ID LONG)"), ErrorBD);
            // The suffixes SQLite gives its side files, looked for while the database is still
            // open.
            for (const char* lado : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(QFileInfo::exists(ruta + lado)) << lado;
            bd.Cerrar();
        }
        EXPECT_EQ(Huella(ruta), antes);
    }
}

TEST(BDatos, ClaveDelMotor)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("clave.mdb");
    {
        BDatos bd;
        CreaBD(bd, ruta, kTablaT);
        bd.CambiaClave("secreta");
        EXPECT_FALSE(bd.Tablas().contains("_MOTOR_CLAVE"));
        // The exact comparison also rules out any other table the engine might add for itself: a
        // caller sees only what it created.
        EXPECT_EQ(bd.Tablas(), QStringList{"T"});
    }
    BDatos bd;
    {
        ui::GuionUI guion;
        guion.MsgBox("Contraseña no válida");
        EXPECT_EQ(bd.Abrir(ruta, "otra"), 0);
        // The same handle that was just refused now opens the file, so a wrong password leaves it
        // usable.
        EXPECT_EQ(bd.Abrir(ruta, "secreta"), 1);
        guion.MsgBox("Error abriendo base de datos " + ruta);
        // AbrirGrupo takes no password, so a protected file is refused with the general opening
        // message and not the password one.
        BDatos grupo;
        EXPECT_EQ(grupo.AbrirGrupo(ruta), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    }
    // A file without password opens with any password, and with an empty one.
    const QString libre = e.Ruta("libre.mdb");
    CreaBD(libre, kTablaT);
    ui::GuionUI guion;
    BDatos b2;
    // Three openings in a row on one handle without Cerrar: each replaces the one before.
    EXPECT_EQ(b2.Abrir(libre, "cualquiera"), 1);
    EXPECT_EQ(b2.Abrir(libre, ""), 1);
    EXPECT_EQ(b2.AbrirGrupo(libre), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());
}

TEST(BDatos, ReabrirMismoArchivoConUnRecordsetVivo)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("comun.mdb");
    CreaBD(ruta, kTablaT);
    ui::GuionUI guion;
    BDatos bd;
    ASSERT_EQ(bd.Abrir(ruta, "x"), 1);
    Recordset rs = bd.AbreStatic("SELECT * FROM T ORDER BY ID");
    EXPECT_EQ(rs["NOMBRE"].toString(), "uno");
    ASSERT_EQ(bd.Abrir(ruta, "x"), 1);   // the earlier handle is still in use by rs
    // Runs on the newly opened connection while rs still reads through the earlier one. The old
    // set must go on to row 2 as if nothing had happened.
    bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (5, 'cinco')");
    rs.MoveNext();
    EXPECT_EQ(rs["NOMBRE"].toString(), "dos");
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 3);
    rs.Close();
    bd.Cerrar();
    EXPECT_FALSE(bd.EstaAbierta());
    // A closed handle reports the mistake as an ErrorBD, like a failed statement.
    EXPECT_THROW(bd.Ejecutar("DELETE FROM T"), ErrorBD);
}

TEST(BDatos, VariosManejadoresSobreUnArchivo)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("datos.mdb");
    CreaBD(ruta, kTablaT);
    ui::GuionUI guion;
    BDatos a, b;
    ASSERT_EQ(a.AbrirGrupo(ruta), 1);
    ASSERT_EQ(b.AbrirGrupo(ruta), 1);
    // Left open on purpose while b inserts: a reader on one handle must not lock out a writer on
    // another.
    Recordset rs = a.AbreDynamic("SELECT * FROM T");
    EXPECT_FALSE(rs.Eof());
    b.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (7, 'siete')");
    rs.AddNew();
    rs["ID"] = 8;
    rs["NOMBRE"] = "ocho";
    rs.Update();
    rs.Close();
    // Two original rows, 7 from b and 8 from the record set of a make 4, and both handles must
    // agree.
    EXPECT_EQ(Cuenta(b, "SELECT COUNT(*) FROM T"), 4);
    EXPECT_EQ(Cuenta(a, "SELECT COUNT(*) FROM T"), 4);
}

TEST(BDatos, ClaveDuplicadaNoCambiaNada)
{
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("d.mdb"), kTablaT);
    bd.Ejecutar("CREATE TABLE U (ID LONG, NOMBRE TEXT(20))");
    // The order matters: U has no key, and 3, which is free in T, is stored before 1, which is
    // taken. The INSERT ... SELECT can therefore write 3 before it fails on 1, and the count of 2
    // afterwards shows that the partial work was undone.
    bd.Ejecutar("INSERT INTO U (ID, NOMBRE) VALUES (3, 'tres')");
    bd.Ejecutar("INSERT INTO U (ID, NOMBRE) VALUES (1, 'uno bis')");
    try {
        bd.Ejecutar("INSERT INTO T SELECT ID, NOMBRE FROM U");
        // FAIL leaves the test at once and throws nothing, so the catch below does not see it.
        FAIL() << "sin error";
    } catch (const ErrorBD& err) {
        EXPECT_EQ(err.numero, 3022);
        EXPECT_FALSE(err.descripcion.isEmpty());
    }
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 2);
    try {
        bd.Ejecutar("UPDATE T SET ID = 2 WHERE ID = 1");
        FAIL() << "sin error";
    } catch (const ErrorBD& err) {
        EXPECT_EQ(err.numero, 3022);
    }
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T WHERE ID = 1"), 1);
}

TEST(BDatos, ErroresPasanAlLlamador)
{
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("d.mdb"), kTablaT);
    struct Caso { const char* sql; int numero; };
    // Each statement breaks one rule. The 26 letters exceed TEXT(20), giving 3163. The insert
    // without ID leaves the key null and gives 3058, the same as setting it to Null. A missing
    // table gives 3078 in all three kinds of statement, but a missing column gives 3061.
    const Caso casos[] = {
        {"SELECT * FROM NOEXISTE", 3078},
        {"DELETE FROM NOEXISTE", 3078},
        {"INSERT INTO NOEXISTE SELECT * FROM T", 3078},
        {"SELECT NOEXISTE FROM T", 3061},
        {"UPDATE T SET NOMBRE = 'abcdefghijklmnopqrstuvwxyz' WHERE ID = 1", 3163},
        {"UPDATE T SET ID = 'abc' WHERE ID = 1", 3464},
        {"UPDATE T SET ID = Null WHERE ID = 1", 3058},
        {"INSERT INTO T (NOMBRE) VALUES ('sin clave')", 3058},
        {"CREATE TABLE T (A LONG)", 3010},
        {"SELEC * FROM T", 3075},
    };
    for (const Caso& c : casos) {
        try {
            // The misspelt SELEC does not start with SELECT, so it goes through Ejecutar and must
            // fail there as a syntax error.
            if (QString(c.sql).startsWith("SELECT")) bd.AbreStatic(c.sql);
            else bd.Ejecutar(c.sql);
            // Unlike FAIL, this records the failure and carries on, so the remaining cases still
            // run.
            ADD_FAILURE() << c.sql << ": sin error";
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, c.numero) << c.sql << " -> " << err.descripcion.toStdString();
            if (c.numero == 3058) {
                EXPECT_EQ(err.descripcion, "El índice o la clave principal no puede contener un valor nulo.");
            }
        }
    }
    // Both rows must keep their original names after all the failed statements; the next line
    // shows that no third row slipped in.
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T WHERE ID IN (1, 2) AND NOMBRE IN ('uno', 'dos')"), 2);
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 2);
    EXPECT_THROW(bd.EliminaTabla("NOEXISTE"), ErrorBD);
    // Given in lower case, yet it drops T: table names ignore case here too. A missing table
    // throws instead of being passed over.
    bd.EliminaTabla("t");
    EXPECT_FALSE(bd.ExisteTabla("T"));
}

TEST(BDatos, AlCerrarQuedaUnSoloArchivoCopiable)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("c.mdb");
    {
        BDatos bd;
        CreaBD(bd, ruta, kTablaT);
        bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (9, 'nueve')");
        // The write-ahead log beside the database can hold commits that are not yet in the main
        // file, so a copy made now could lack rows.
        EXPECT_TRUE(QFile::exists(ruta + "-wal"));   // while open, several handles may share it
        bd.Cerrar();
    }
    // Closing the last handle has to bring the log into the main file and remove it. Only then
    // does copying the one file keep all three rows, the two originals and 9.
    EXPECT_FALSE(QFile::exists(ruta + "-wal"));
    ASSERT_TRUE(QFile::copy(ruta, e.Ruta("copia.mdb")));
    BDatos copia;
    ui::GuionUI guion;
    ASSERT_EQ(copia.AbrirGrupo(e.Ruta("copia.mdb")), 1);
    EXPECT_EQ(Cuenta(copia, "SELECT COUNT(*) FROM T"), 3);
}

// A record set left open part way (or read to its end) must not keep its connection on an old
// view of the file: what another handle commits is seen by the next query of the first one.
TEST(BDatos, UnRecordsetAbiertoNoDejaVerLoQueEscribeOtroManejador)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("datos.mdb");
    CreaBD(ruta, kTablaT);
    ui::GuionUI guion;
    BDatos a, b;
    ASSERT_EQ(a.AbrirGrupo(ruta), 1);
    ASSERT_EQ(b.AbrirGrupo(ruta), 1);
    QList<int> originales = {1, 2};
    // One transaction for the 600 inserts, committed before b writes anything.
    a.IniciaTransaccion();
    for (int id = 10; id < 610; ++id) {   // more rows than one read of the record set takes
        // arg replaces both %1 marks with the same number, so id 10 gives the row (10, 'n10').
        a.Ejecutar(QStringLiteral("INSERT INTO T (ID, NOMBRE) VALUES (%1, 'n%1')").arg(id));
        originales << id;
    }
    a.ConfirmaTransaccion();
    struct Caso { const char* sql; bool dinamico; };
    // Different shapes of query: plain, editable, filtered, sorted, distinct, and two that give a
    // single row. Each must let go of its view of the file once opened.
    const Caso casos[] = {
        {"SELECT * FROM T", false},
        {"SELECT * FROM T", true},
        {"SELECT ID, NOMBRE FROM T WHERE ID > 1 AND NOMBRE <> 'x'", false},
        {"SELECT * FROM T ORDER BY NOMBRE DESC", false},
        {"SELECT DISTINCT NOMBRE FROM T", false},
        {"SELECT COUNT(*) AS N FROM T", false},
        {"SELECT * FROM T WHERE ID = 2", false},
    };
    // Above the last id used so far, 609, and raised once per case, so the seven cases insert 1000
    // to 1006 without a collision.
    int nuevo = 1000;
    for (const Caso& c : casos) {
        Recordset rs = c.dinamico ? a.AbreDynamic(c.sql) : a.AbreStatic(c.sql);
        ASSERT_FALSE(rs.Eof()) << c.sql;
        // Kept to check below that the current row of the set stays put while other queries and
        // writes go on.
        const QVariant primero = rs[0].Value();
        b.Ejecutar(QStringLiteral("INSERT INTO T (ID, NOMBRE) VALUES (%1, 'nuevo')").arg(nuevo));
        // The central check: a still has rs open, and must nevertheless find the row b has just
        // committed.
        EXPECT_EQ(Cuenta(a, QStringLiteral("SELECT COUNT(*) FROM T WHERE ID = %1").arg(nuevo)), 1) << c.sql;
        if (c.dinamico) {   // the open set writes on the current view as well
            // With a write-ahead log, SQLite refuses a write from a connection whose view is older
            // than the last commit, so this Update fails if rs still holds one. It changes NOMBRE
            // and not ID, so the comparison of rs[0] still holds.
            rs.Edit();
            rs["NOMBRE"] = "editado";
            rs.Update();
            EXPECT_EQ(Cuenta(b, "SELECT COUNT(*) FROM T WHERE NOMBRE = 'editado'"), 1);
        }
        EXPECT_EQ(rs[0].Value(), primero) << c.sql;
        ++nuevo;
    }
    // A set read part way goes on with its rows in order, each once.
    Recordset rs = a.AbreStatic("SELECT ID FROM T WHERE ID < 1000");
    QList<int> ids;
    // Takes 1, 2 and then 10 to 107. The delete and the count that follow fall in the middle of
    // the set, and the second loop reads the other 502 rows.
    for (int k = 0; k < 100; ++k, rs.MoveNext()) ids << rs["ID"].toInt();
    b.Ejecutar("DELETE FROM T WHERE ID = 1001");
    EXPECT_EQ(Cuenta(a, "SELECT COUNT(*) FROM T WHERE ID = 1001"), 0);
    for (; !rs.Eof(); rs.MoveNext()) ids << rs["ID"].toInt();
    // Equal lists mean that no row was lost, repeated or moved by the interruption. The query left
    // out ids from 1000 up, so the rows added by the cases do not count.
    EXPECT_EQ(ids, originales);
    EXPECT_EQ(rs.RecordCount(), originales.size());
}

// The user reads the engine's message for each error, never the text of the library below.
TEST(BDatos, ErroresConElMensajeDelMotor)
{
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("d.mdb"), kTablaT);
    bd.Ejecutar("CREATE TABLE R (COD TEXT(5), N SHORT, OBLIGADO TEXT(5) NOT NULL, CONSTRAINT PK PRIMARY KEY (COD))");
    bd.Ejecutar("INSERT INTO R VALUES ('a', 1, 'x')");
    // Shared by two cases: an insert by SQL and one through a record set must give the same text.
    const QString duplicado = QStringLiteral(
        "Los cambios solicitados en la tabla no se realizaron correctamente porque crearían valores duplicados en "
        "el índice, clave principal o relación. Cambie los datos en el campo o los campos que contienen datos "
        "duplicados, quite el índice o vuelva a definirlo para permitir entradas duplicadas e inténtelo de nuevo.");
    struct Caso { std::function<void()> accion; int numero; QString mensaje; };
    // The actions capture bd by reference and run only in the loop, in this order, on the same
    // table. Each relies on R still holding just the row 'a', so one that wrongly succeeded would
    // upset those after it. The first one collides although it inserts 'A', because the key
    // ignores case.
    const Caso casos[] = {
        {[&] { bd.Ejecutar("INSERT INTO R VALUES ('A', 2, 'y')"); }, 3022, duplicado},
        {[&] {
             // OBLIGADO is filled in so that the only rule broken is the duplicate key. The set is
             // local to the action, so it is gone before the next case runs, even when Update
             // throws.
             Recordset rs = bd.AbreDynamic("SELECT * FROM R");
             rs.AddNew();
             rs["COD"] = "a";
             rs["OBLIGADO"] = "z";
             rs.Update();
         }, 3022, duplicado},
        {[&] { bd.Ejecutar("UPDATE R SET COD = 'abcdefgh'"); },
         3163, "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. Intente insertar o pegar menos datos."},
        {[&] {
             // Eight letters against TEXT(5), this time through Update: the length check must hold
             // for record sets as it does for SQL.
             Recordset rs = bd.AbreDynamic("SELECT * FROM R");
             rs.Edit();
             rs["COD"] = "abcdefgh";
             rs.Update();
         }, 3163, "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. Intente insertar o pegar menos datos."},
        {[&] { bd.Ejecutar("UPDATE R SET N = 'uno'"); }, 3464, "No coinciden los tipos de datos en la expresión de criterios."},
        {[&] { bd.Ejecutar("INSERT INTO R (COD, N) VALUES ('b', 2)"); }, 3314,
         "El campo 'OBLIGADO' no puede contener un valor nulo porque la propiedad Requerido para este campo está establecida en True. Escriba un valor en este campo."},
        {[&] { bd.Ejecutar("DELETE FROM NOEXISTE"); }, 3078,
         "El motor de base de datos no puede encontrar la tabla o consulta de entrada 'NOEXISTE'. Asegúrese de que existe y de que su nombre está escrito correctamente."},
        {[&] { Recordset rs = bd.AbreStatic("SELECT * FROM R"); rs["NOEXISTE"].Value(); }, 3265, "Elemento no encontrado en esta colección."},
        {[&] { Recordset rs = bd.AbreStatic("SELECT * FROM R WHERE N > 5"); rs.MoveNext(); }, 3021, "No hay ningún registro activo."},
        {[&] { bd.AbreStatic("SELECT NOEXISTE FROM R"); }, 3061, "Pocos parámetros. Se esperaba 1."},
        {[&] { bd.Ejecutar("CREATE TABLE R (A LONG)"); }, 3010, "La tabla 'R' ya existe."},
    };
    for (const Caso& c : casos) {
        try {
            c.accion();
            ADD_FAILURE() << "sin error: " << c.numero;
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, c.numero) << err.descripcion.toStdString();
            EXPECT_EQ(err.descripcion, c.mensaje) << c.numero;
        }
    }
    // None of the refused inserts, neither by SQL nor by AddNew, may have left a row.
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM R"), 1);
}
