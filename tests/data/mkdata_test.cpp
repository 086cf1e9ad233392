// The builder run as the build runs it: sources with quoted texts load as written, a bad
// source stops it with the file and line and leaves the earlier files untouched, and the
// large-data generator writes a database in the shapes the program reads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "ComunDatos.h"
#include "core/Recordset.h"

using namespace datos_prueba;

namespace {

// The defaults matter: a run that fails to start or outlasts the wait is returned with codigo
// still at -1 and both texts empty.
struct Salida {
    int codigo = -1;
    QString errores;
    QString texto;
};

// Runs the builder synchronously and captures its two output streams, so a test can read the files
// it wrote as soon as this returns.
Salida Ejecuta(const QStringList& args)
{
    QProcess p;
    p.start(Mkdata(), args);
    Salida s;
    // The limit is in milliseconds, five minutes. Returning here also ends the process, because
    // the QProcess destructor kills a child that is still running.
    if (!p.waitForFinished(300000)) return s;
    // exitCode() means something only after a normal exit, so a crash is mapped to -1 and cannot
    // be taken for success.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.errores = QString::fromUtf8(p.readAllStandardError());
    s.texto = QString::fromUtf8(p.readAllStandardOutput());
    return s;
}

// Returns void because ASSERT_TRUE needs it; a failed assertion leaves this helper but not the
// calling test. Missing parent folders are created, which lets a test name crop folders the
// fixture did not make. The file is closed on return, so the content is on disk before the builder
// starts.
void Escribe(const QString& ruta, const QByteArray& contenido)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(contenido);
}

// A source folder with the real schema and no rows.
class Fuentes : public ::testing::Test {
protected:
    // The schema is copied into the temporary folder, so a test may alter it without touching the
    // real sources.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        datos_ = dir_.filePath("data");
        salida_ = dir_.filePath("salida");
        QDir().mkpath(datos_ + "/schema");
        const QDir esquema(FuentesDatos() + "/schema");
        for (const QString& f : esquema.entryList({"*.sql"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(esquema.filePath(f), datos_ + "/schema/" + f));
    }
    // Constructed anew for each test and deleted with the fixture, so sources and built databases
    // do not pass from one test to the next.
    QTemporaryDir dir_;
    QString datos_, salida_;
};
}

TEST_F(Fuentes, TextosEntrecomilladosYNulos)
{
    // Four ways to write a field: A1 holds a line break and a comma inside quotes, A2 doubles its
    // inner quotes, A3 is empty without quotes and must load as null, A4 is a quoted empty text
    // and must load as empty but not null. The codes sort in this order, so the MoveNext calls
    // below meet them one by one.
    Escribe(datos_ + "/common/LITERALES.csv",
            "CODLIT,DESCLIT\n"
            "A1,\"Dos líneas:\nsegunda, con coma\"\n"
            "A2,\"Dice \"\"hola\"\"\"\n"
            "A3,\n"
            "A4,\"\"\n");
    Escribe(datos_ + "/common/X_CLIMA.csv", "NORDEN,CodDato,DesDato,ValorMax\n1,TempMax,Temperatura máxima (ºC),45.5\n");
    const Salida s = Ejecuta({datos_, salida_});
    ASSERT_EQ(s.codigo, 0) << s.errores.toStdString();
    BDatos bd;
    ASSERT_TRUE(datos_prueba::Abre(bd, salida_ + "/UCCmn.MDB", kClaveAux));
    Recordset rs = bd.AbreStatic("SELECT * FROM LITERALES ORDER BY CODLIT");
    ASSERT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs["DESCLIT"].toString(), "Dos líneas:\nsegunda, con coma");
    rs.MoveNext();
    EXPECT_EQ(rs["DESCLIT"].toString(), "Dice \"hola\"");
    rs.MoveNext();
    EXPECT_TRUE(rs["DESCLIT"].isNull());
    rs.MoveNext();
    EXPECT_FALSE(rs["DESCLIT"].isNull());
    EXPECT_EQ(rs["DESCLIT"].toString(), "");
    Recordset clima = bd.AbreStatic("SELECT * FROM X_CLIMA");
    EXPECT_EQ(clima["NORDEN"].toInt(), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(clima["ValorMax"].toDouble()), 45.5f);
    // Every crop got its three files, the common and the Rorudiz databases.
    EXPECT_EQ(QDir(salida_).entryList({"UC*.MDB"}, QDir::Files).size(), 18);
    // Seventeen crops give seventeen templates and seventeen examples; the 18 above are their
    // auxiliary files plus UCCmn.MDB.
    EXPECT_EQ(QDir(salida_).entryList({"ULV*4.MDB"}, QDir::Files).size(), 17);
    EXPECT_EQ(QDir(salida_).entryList({"ULV*.ejp"}, QDir::Files).size(), 17);
    EXPECT_TRUE(QFileInfo::exists(salida_ + "/URorudiz.mdb"));
}

// The data databases start with the crop's master lists, unless their own sources give them.
TEST_F(Fuentes, ListasMaestrasEnLaPlantillaYElEjemplo)
{
    // Both rows share TIPOOPC and CODDATO, and both must arrive: a repeated code is legitimate in
    // this list.
    Escribe(datos_ + "/crops/Horticolas/aux/Z_DATOS_OPC.csv", "TIPOOPC,CODDATO,DESCDATO\nRIEGO,1,Goteo\nRIEGO,1,Aspersión\n");
    Escribe(datos_ + "/crops/Horticolas/aux/Z_DATOS_PAR.csv", "CODDATO,DESCDATO\nP05,Enarenado\n");
    // The same code as in aux with another text. The query below expects Hidropónico alone, so the
    // crop's own data source replaces the master list rather than adding to it.
    Escribe(datos_ + "/crops/Horticolas/datos/Z_DATOS_PAR.csv", "CODDATO,DESCDATO\nP05,Hidropónico\n");
    Escribe(datos_ + "/crops/Horticolas/aux/X_PARCELAS.csv", "CODDATO,DESCDATO,PAGINA,NORDEN,LISTAABIERTA\nP01,Identificación,1,1,0\nP05,Suelo,1,2,-1\n");
    Escribe(datos_ + "/crops/Horticolas/aux/Z_AGENTESBIO.csv", "NomComercial,Empresa,Especie\nSwirskii-Mite,Koppert,Amblyseius swirskii\n");
    const Salida s = Ejecuta({datos_, salida_});
    ASSERT_EQ(s.codigo, 0) << s.errores.toStdString();
    for (const char* archivo : {"ULVHorti4.MDB", "ULVHorti.ejp"}) {
        SCOPED_TRACE(archivo);
        ui::GuionUI guion;
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(salida_ + "/" + archivo), 1);
        EXPECT_EQ(Columna(bd, "SELECT DESCDATO FROM Z_DATOS_OPC ORDER BY DESCDATO", "DESCDATO"),
                  (QStringList{"Aspersión", "Goteo"}));
        EXPECT_EQ(Columna(bd, "SELECT DESCDATO FROM Z_DATOS_PAR", "DESCDATO"), QStringList{"Hidropónico"});
        EXPECT_EQ(Columna(bd, "SELECT CODDATO FROM X_PARCELAS WHERE LISTAABIERTA = -1", "CODDATO"), QStringList{"P05"});
        // The list changes name on the way: the rows given as Z_AGENTESBIO in aux are read here
        // from Z_AGENTESBIO2.
        EXPECT_EQ(Columna(bd, "SELECT Especie FROM Z_AGENTESBIO2", "Especie"), QStringList{"Amblyseius swirskii"});
    }
    // Another crop does not get them.
    ui::GuionUI guion;
    BDatos otro;
    ASSERT_EQ(otro.AbrirGrupo(salida_ + "/ULVFresa4.MDB"), 1);
    EXPECT_EQ(Cuenta(otro, "Z_DATOS_OPC"), 0);
}

TEST_F(Fuentes, UnaFuenteMalaParaElConstructorYNoDejaArchivosAMedias)
{
    struct Caso {
        const char* que;
        const char* archivo;
        QByteArray contenido;
        QString esperado;   // text the message must carry
        // Cases that break a common source or a folder name keep this default; the unclosed quote
        // sits in a crop's aux source, so it names UCHorti.MDB instead.
        QString afectado = "UCCmn.MDB";   // the file whose build fails
    };
    const QList<Caso> casos = {
        {"columna desconocida", "common/LITERALES.csv", "CODLIT,TEXTO\nA,b\n", "LITERALES.csv:1"},
        {"tabla desconocida", "common/NOEXISTE.csv", "A\n1\n", "NOEXISTE.csv:1"},
        {"número mal escrito", "common/X_CLIMA.csv", "NORDEN,CodDato\n1,TempMax\ndos,TempMin\n", "X_CLIMA.csv:3"},
        {"fila con campos de menos", "common/B_PROVINCIAS.csv", "CODPROVINCIA,DESCPROVINCIA\n04,Almería\n18\n",
         "B_PROVINCIAS.csv:3"},
        {"clave repetida", "common/B_PROVINCIAS.csv", "CODPROVINCIA,DESCPROVINCIA\n04,Almería\n\n04,Otra\n",
         "B_PROVINCIAS.csv:4"},
        {"texto demasiado largo", "common/B_TERMINOS.csv", "CODPROVINCIA,CODTERMINO\n04,9020\n", "B_TERMINOS.csv:2"},
        {"cultivo mal escrito", "crops/Horticola/aux/B_OPC.csv", "TIPOMUESTREO\nRIEGO\n", "crops/Horticola"},
        {"carpeta desconocida", "crops/Horticolas/auxiliar/B_OPC.csv", "TIPOMUESTREO\nRIEGO\n", "crops/Horticolas/auxiliar"},
        {"comillas sin cerrar", "crops/Horticolas/aux/B_OPC.csv", "TIPOMUESTREO,DESCOPC\nRIEGO,\"Riego\n", "B_OPC.csv:2",
         "UCHorti.MDB"},
    };
    // A good build first: its files must survive the failed ones.
    ASSERT_EQ(Ejecuta({datos_, salida_}).codigo, 0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Reading inside a lambda closes the file before the builder runs, so no open handle
        // interferes with the build.
        const QByteArray antes = [&] {
            QFile f(salida_ + "/" + c.afectado);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_FALSE(antes.isEmpty());
        const QString ruta = datos_ + "/" + c.archivo;
        Escribe(ruta, c.contenido);
        const Salida s = Ejecuta({datos_, salida_});
        EXPECT_NE(s.codigo, 0);
        EXPECT_TRUE(s.errores.contains(c.esperado)) << s.errores.toStdString();
        // The bad source must go before the next case, or its error could hide the one being
        // tested. The two folder removals are needed as well, since deleting the file leaves its
        // misspelt folder in place.
        QFile::remove(ruta);
        QDir(datos_ + "/crops/Horticola").removeRecursively();
        QDir(datos_ + "/crops/Horticolas/auxiliar").removeRecursively();
        const QStringList restos = QDir(salida_).entryList({"*.tmp*"}, QDir::Files);
        EXPECT_TRUE(restos.isEmpty()) << restos.join(", ").toStdString();
        QFile f(salida_ + "/" + c.afectado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not the bytes
        // of two databases.
        EXPECT_TRUE(f.readAll() == antes) << "la base anterior cambió";
    }
    BDatos bd;
    EXPECT_TRUE(datos_prueba::Abre(bd, salida_ + "/UCCmn.MDB", kClaveAux));
}

TEST_F(Fuentes, UnaSentenciaMalaDelEsquemaNombraSuLinea)
{
    QFile f(datos_ + "/schema/rorudiz.sql");
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\n-- prueba\nCREATE TABLE MAL (A TEXT(10),\n  B NOEXISTE(3) CHECK);\n");
    // Closed before counting, so the appended lines are flushed and included.
    f.close();
    const int lineas = [&] {
        QFile g(datos_ + "/schema/rorudiz.sql");
        g.open(QIODevice::ReadOnly);
        return static_cast<int>(g.readAll().count('\n'));
    }();
    const Salida s = Ejecuta({datos_, salida_});
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.errores.contains("rorudiz.sql:" + QString::number(lineas - 1))) << s.errores.toStdString();
}

TEST(Sintetico, BaseGrandeConLasFormasDelPrograma)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath("grande.mdb");
    const Salida s = Ejecuta({"--sintetico", "40", ruta, "Horticolas"});
    ASSERT_EQ(s.codigo, 0) << s.errores.toStdString();
    EXPECT_TRUE(s.texto.contains("registros fechados")) << s.texto.toStdString();
    ui::GuionUI guion;
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    // 40 parcels over three campaigns.
    EXPECT_EQ(Cuenta(bd, "D_PARCELAS"), 120);
    EXPECT_EQ(Columna(bd, "SELECT DISTINCT ANIO FROM D_PARCELAS ORDER BY ANIO", "ANIO"),
              (QStringList{"2022", "2023", "2024"}));
    const long fechados = Cuenta(bd, "D_OPC") + Cuenta(bd, "D_MUESTREOS") + Cuenta(bd, "D_ANALISIS");
    EXPECT_GE(fechados, 120 * 15);
    // Day columns and parcel codes as the record store writes them.
    Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC");
    while (!rs.Eof()) {
        // The day key is year times 1000 plus day of the year: day 45 of 2023 gives 2023045. Three
        // digits hold any day, so keys sort by date.
        ASSERT_EQ(rs["DIAJES"].toInt(), rs["ANIO"].toInt() * 1000 + rs["DIAJUL"].toInt());
        ASSERT_EQ(rs["CODIGOPT"].toString(), rs["CODPROVINCIA"].toString() + "-" + rs["CODTERMINO"].toString() + "-" +
                                                 rs["CODPARCELA"].toString());
        rs.MoveNext();
    }
    // Every application has one head and its products on the same day under its order number.
    Recordset cab = bd.AbreStatic("SELECT * FROM D_OPC WHERE TIPOMUESTREO = 'TRATFA0'");
    ASSERT_FALSE(cab.Eof());
    while (!cab.Eof()) {
        const QString orden = cab["DATO1"].toString();
        EXPECT_EQ(cab["DATOCLAVE"].toString(), orden);
        // Products are looked up by parcel and day, not by order number, so the check below also
        // requires that a parcel has no two applications with different orders on one day.
        Recordset prod = bd.AbreStatic("SELECT * FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRATFP*' AND CODIGOPT = '" +
                                       cab["CODIGOPT"].toString() + "' AND DIAJES = " + cab["DIAJES"].toString());
        EXPECT_GE(prod.RecordCount(), 1);
        while (!prod.Eof()) {
            // A product's key is the head's order followed by its own DATO4: order 7 with DATO4 2
            // would give 72.
            EXPECT_EQ(prod["DATOCLAVE"].toString(), orden + prod["DATO4"].toString());
            prod.MoveNext();
        }
        cab.MoveNext();
    }
    // The version row comes from the crop's template: the program accepts the database.
    Recordset v = bd.AbreStatic("SELECT * FROM 0VERSION");
    if (!v.Eof()) {
        v.MoveLast();
        // 10 is the number of Horticolas, the crop passed on the command line.
        EXPECT_EQ(v["sCULTIVO"].toString().toInt(), 10);
    }
}

TEST(Sintetico, ArgumentosMalos)
{
    // In turn: no count or path, a count that is not a number, a crop that does not exist, and a
    // source folder without an output folder.
    for (const QStringList& args : {QStringList{"--sintetico"}, QStringList{"--sintetico", "cero", "x.mdb"},
                                    QStringList{"--sintetico", "5", "/tmp/x.mdb", "Berenjena"}, QStringList{"solo"}})
        EXPECT_NE(Ejecuta(args).codigo, 0) << args.join(' ').toStdString();
}
