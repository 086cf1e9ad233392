// Opening, closing and action queries of BDatos, with the messages the user sees.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/BDatos.h"
#include "SoporteTest.h"
#include "core/mdlSQL.h"
#include "core/ui/Prompts.h"

namespace {

const QStringList kTablaT = {
    "CREATE TABLE T (ID LONG, NOMBRE TEXT(20), CONSTRAINT ClaveT PRIMARY KEY (ID))",
    "INSERT INTO T (ID, NOMBRE) VALUES (1, 'uno')",
    "INSERT INTO T (ID, NOMBRE) VALUES (2, 'dos')",
};

long Cuenta(BDatos& bd, const QString& sql)
{
    Recordset rs = bd.AbreStatic(sql);
    return rs.Eof() ? 0 : rs[0].toInt();
}

}

TEST(BDatos, AbrirSinClaveLeeYEscribe)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("a.mdb");
    CreaBD(ruta, kTablaT);
    BDatos bd;
    ui::GuionUI guion;
    ASSERT_EQ(bd.Abrir(ruta, QString()), 1);
    EXPECT_TRUE(bd.EstaAbierta());
    bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (3, 'tres')");
    EXPECT_EQ(bd.RegistrosAfectados(), 1);
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 3);
    Recordset rs = bd.AbreStatic("SELECT * FROM T ORDER BY ID");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["NOMBRE"].toString(), "uno");
    rs.MoveNext();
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
    ui::GuionUI guion;
    guion.MsgBox("falta.mdb");
    EXPECT_EQ(bd.Abrir(e.Ruta("falta.mdb"), QString()), 0);
    ASSERT_EQ(guion.Mostrados().size(), 1);
    EXPECT_EQ(guion.Mostrados()[0].estilo, ui::vbOKOnly);
    EXPECT_TRUE(guion.Mostrados()[0].titulo.isEmpty() || guion.Mostrados()[0].titulo == "Ulvera Revudeza");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    // the earlier database is still open and current
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 2);
    EXPECT_FALSE(QFile::exists(e.Ruta("falta.mdb")));
}

TEST(BDatos, ArchivoQueNoEsBaseDeDatos)
{
    EntornoPrueba e;
    const QString ruta = e.Ruta("texto.mdb");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("esto no es una base de datos, sino un texto cualquiera bastante largo\n").repeated(100));
    }
    const QString vacio = e.Ruta("vacio.mdb");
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
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    BDatos bd;
    ui::GuionUI guion;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    bd.Ejecutar("UPDATE T SET NOMBRE = 'otro' WHERE ID = 1");
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T WHERE NOMBRE = 'otro'"), 1);
    EXPECT_TRUE(QFileInfo(ruta).isWritable());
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
        EXPECT_EQ(bd.Tablas(), QStringList{"T"});
    }
    BDatos bd;
    {
        ui::GuionUI guion;
        guion.MsgBox("Contraseña no válida");
        EXPECT_EQ(bd.Abrir(ruta, "otra"), 0);
        EXPECT_EQ(bd.Abrir(ruta, "secreta"), 1);
        guion.MsgBox("Error abriendo base de datos " + ruta);
        BDatos grupo;
        EXPECT_EQ(grupo.AbrirGrupo(ruta), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    }
    // A file without password opens with any password, and with an empty one.
    const QString libre = e.Ruta("libre.mdb");
    CreaBD(libre, kTablaT);
    ui::GuionUI guion;
    BDatos b2;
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
    bd.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (5, 'cinco')");
    rs.MoveNext();
    EXPECT_EQ(rs["NOMBRE"].toString(), "dos");
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 3);
    rs.Close();
    bd.Cerrar();
    EXPECT_FALSE(bd.EstaAbierta());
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
    Recordset rs = a.AbreDynamic("SELECT * FROM T");
    EXPECT_FALSE(rs.Eof());
    b.Ejecutar("INSERT INTO T (ID, NOMBRE) VALUES (7, 'siete')");
    rs.AddNew();
    rs["ID"] = 8;
    rs["NOMBRE"] = "ocho";
    rs.Update();
    rs.Close();
    EXPECT_EQ(Cuenta(b, "SELECT COUNT(*) FROM T"), 4);
    EXPECT_EQ(Cuenta(a, "SELECT COUNT(*) FROM T"), 4);
}

TEST(BDatos, ClaveDuplicadaNoCambiaNada)
{
    EntornoPrueba e;
    BDatos bd;
    CreaBD(bd, e.Ruta("d.mdb"), kTablaT);
    bd.Ejecutar("CREATE TABLE U (ID LONG, NOMBRE TEXT(20))");
    bd.Ejecutar("INSERT INTO U (ID, NOMBRE) VALUES (3, 'tres')");
    bd.Ejecutar("INSERT INTO U (ID, NOMBRE) VALUES (1, 'uno bis')");
    try {
        bd.Ejecutar("INSERT INTO T SELECT ID, NOMBRE FROM U");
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
            if (QString(c.sql).startsWith("SELECT")) bd.AbreStatic(c.sql);
            else bd.Ejecutar(c.sql);
            ADD_FAILURE() << c.sql << ": sin error";
        } catch (const ErrorBD& err) {
            EXPECT_EQ(err.numero, c.numero) << c.sql << " -> " << err.descripcion.toStdString();
            if (c.numero == 3058) {
                EXPECT_EQ(err.descripcion, "El índice o la clave principal no puede contener un valor nulo.");
            }
        }
    }
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T WHERE ID IN (1, 2) AND NOMBRE IN ('uno', 'dos')"), 2);
    EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM T"), 2);
    EXPECT_THROW(bd.EliminaTabla("NOEXISTE"), ErrorBD);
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
        EXPECT_TRUE(QFile::exists(ruta + "-wal"));   // while open, several handles may share it
        bd.Cerrar();
    }
    EXPECT_FALSE(QFile::exists(ruta + "-wal"));
    ASSERT_TRUE(QFile::copy(ruta, e.Ruta("copia.mdb")));
    BDatos copia;
    ui::GuionUI guion;
    ASSERT_EQ(copia.AbrirGrupo(e.Ruta("copia.mdb")), 1);
    EXPECT_EQ(Cuenta(copia, "SELECT COUNT(*) FROM T"), 3);
}
