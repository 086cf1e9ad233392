// Station-year climate files (.UCL): export window, file bytes and import window; and the
// import of the climate network's daily files.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTreeWidget>

#include "SoporteTest.h"
#include "climate/FicheroSecuencial.h"
#include "climate/frmActClima.h"
#include "climate/frmActKOR.h"
#include "climate/frmClimaEI2.h"
#include "climate/mdlClima.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlConfig.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;

// Readable lists in failure reports.
static void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(" ; ").toStdString(); }

namespace {

// Both climate databases are built from these same three tables, so a row exported from one fits
// the other. A table left out here is absent from both, and a test that needs one missing drops it
// itself.
QStringList TablasClima() { return EsquemaDeSerie("datos.sql", {"ESTACIONES", "ESTACIONANIO", "DATOS"}); }

// The DATOS columns the cases fill, in the order Dias shows them.
const char* kColumnasDias = "CODESTAC, ANIO, DIAJUL, TempMax, TempMin, Pluviom, HumMax, RadSolar, VVieMin, VVieMed";

// Writes a text file in the files' code page with CR LF line ends.
void EscribeFichero(const QString& ruta, const QStringList& lineas)
{
    // The function returns void because the ASSERT macros need that. A failed open ends this
    // helper only: the calling test carries on without its file.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // join puts CR LF between the lines and the extra one closes the last, so {"a", "b"} is
    // written as a CR LF b CR LF. An empty string in the list becomes a blank line.
    f.write(mdlClima::CodificaTexto(lineas.join("\r\n") + "\r\n"));
}

// Gives back the lines without their ends. A file that cannot be opened yields one marker line
// rather than an empty list, so callers may use last() on the result and the failed comparison
// shows the reason.
QStringList LeeFichero(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {"<no existe>"};
    const QString t = mdlClima::DecodificaTexto(f.readAll());
    EXPECT_TRUE(t.endsWith("\r\n"));
    // The text ends in CR LF, so the split leaves an empty piece after the last line: "a", "b" and
    // "". Dropping that piece restores the real line count, which the size check on exported files
    // depends on.
    QStringList l = t.split("\r\n");
    l.removeLast();
    return l;
}

// Each test gets a new object of this class, hence its own folder and its own three databases: the
// shared catalogue, one to export from and one to import into. g holds the scripted answers for
// windows and message boxes. A test registers them before calling the code that opens them, and
// lambdas that capture locals by reference must run before those locals go out of scope.
class FicherosClima : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    BDatos origen, destino;
    ui::GuionUI g;

    void SetUp() override
    {
        AseguraAplicacion();
        // The import window stores the chosen folder as a setting. Resetting the settings keeps a
        // folder remembered in one test from reaching the next.
        mdlConfig::ReiniciaAjustes();
        // The crop name is the section under which the import folder is saved. The round-trip test
        // reads the setting back under this same text, so the two must change together.
        gCultivo = "Horticolas";
        // X_CLIMA drives both formats: CodDato is the column name in station-year files and
        // CODQOMA the name that follows the station code in network headers. One description
        // contains a comma and NoExiste has no DATOS column, to exercise quoting and missing
        // columns. B_TERMINOS starts with the provincial entry of 41 alone, which lets a later
        // test see the one for 14 being added.
        CreaBD(gBDComun(), entorno.Ruta("comun.mdb"),
               {TablaDeSerie("comun.sql", "X_CLIMA"),
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (1, 'TempMax', 'Temperatura máxima (ºC)', 'TMax')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (2, 'TempMin', 'Temperatura mínima, en ºC', 'TMin')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (3, 'Pluviom', 'Precipitación (mm)', 'Precip')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (4, 'HumMax', 'Humedad máxima', 'HumMax')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (5, 'RadSolar', 'Radiación', 'Rad')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (6, 'VVieMin', 'Viento mínimo', 'VVMin')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (7, 'VVieMed', 'Viento medio', 'VVMed')",
                "INSERT INTO X_CLIMA (NORDEN, CodDato, DesDato, CODQOMA) VALUES (8, 'NoExiste', 'Columna que DATOS no tiene', 'NoHay')",
                TablaDeSerie("comun.sql", "B_PROVINCIAS"),
                "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('41', 'Sevilla')",
                "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('14', 'Córdoba')",
                "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('04', 'Almería')",
                TablaDeSerie("comun.sql", "B_TERMINOS"),
                "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('41', '-11', ' ~ PROVINCIAL')",
                TablaDeSerie("comun.sql", "LITERALES"),
                "INSERT INTO LITERALES VALUES ('FRMACTCLIMA', 'Importar ficheros de clima Ulvera (*.UCL)')",
                "INSERT INTO LITERALES VALUES ('CLIMAHOMSG03', 'Seleccione la carpeta de los ficheros de clima')",
                "INSERT INTO LITERALES VALUES ('CLINO01', 'No hay ficheros de clima (*.UCL) en la carpeta:')"});
        CreaBD(origen, entorno.Ruta("origen.mdb"), TablasClima());
        CreaBD(destino, entorno.Ruta("destino.mdb"), TablasClima());
        // export takes the station-year files and red the network ones. vacia must stay empty,
        // since two tests depend on finding no climate file in it.
        QDir(entorno.Carpeta()).mkpath("export");
        QDir(entorno.Carpeta()).mkpath("vacia");
        QDir(entorno.Carpeta()).mkpath("red");
    }
    void TearDown() override
    {
        // Differences gathered by the UI script are reported here, after the test body, so a test
        // can fail at this point even when its own checks passed.
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        origen.Cerrar();
        destino.Cerrar();
        gBDComun().Cerrar();
    }

    // An empty path stands for a cancelled folder dialog. Like the other answers, it has to be
    // registered before the click that opens the dialog.
    void RespondeCarpeta(const QString& ruta) { RespondeSelDir(g, ruta); }
    // Every DATOS row "station|year|day|values..." in key order.
    static QStringList Dias(BDatos& bd, const QString& where = QString())
    {
        QStringList r;
        // where is pasted in as given, so the caller includes the word WHERE. The explicit order
        // makes the result comparable with a fixed list whatever order the rows were inserted in.
        Recordset rs = bd.AbreStatic(QString("SELECT ") + kColumnasDias + " FROM DATOS " + where + " ORDER BY CODESTAC, ANIO, DIAJUL");
        while (!rs.Eof()) {
            QStringList f;
            for (int i = 0; i < rs.NumCampos(); ++i) {
                const QVariant v = rs[i].Value();
                // A null becomes a dash, which keeps it distinct from a stored 0. Numbers come out
                // with a decimal comma: 20.5 followed by a null reads "20,5|-". Expected lists are
                // therefore written with commas although the files use points.
                f << (v.isNull() ? QStringLiteral("-") : mdlValores::CStr(v));
            }
            r << f.join('|');
            rs.MoveNext();
        }
        return r;
    }
    // Returns the first field of the first row as text. No row and a null field give different
    // markers, so a failed check tells a missing record from an empty value.
    static QString Uno(BDatos& bd, const QString& sql)
    {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return "<ninguno>";
        const QVariant v = rs[0].Value();
        return v.isNull() ? QStringLiteral("<null>") : mdlValores::CStr(v);
    }
    QString Carpeta(const QString& nombre) const { return entorno.Ruta(nombre); }

    // A station-year file as the program writes it, for the import cases.
    static QStringList FicheroUCL(const QString& etiqueta, const QString& version, const QString& codEstac,
                                  const QStringList& columnas, const QStringList& dias)
    {
        QStringList l{"3,5,2012,\"" + etiqueta + "\",\"" + version + "\"",
                      "\"41\",\"Sevilla\",\"Tablada\",\"" + codEstac + "\",2010",
                      QString::number(columnas.size())};
        // The description has a comma inside its quotes, so a reader that split on every comma
        // would take part of it for the column name and shift what follows.
        for (const QString& c : columnas) l << "\"Descripción, con coma\"" << c;
        return l + dias;
    }

    // Runs the network import of a folder to its end and returns the report line of each file.
    QStringList ImportaRed(const QString& dir)
    {
        QStringList lineas;
        // The script presses no import button before reading the list, so Mostrar must have
        // processed the folder and filled lstFicheros by the time the window is handed over. The
        // texts are copied here because v, which owns the list, is destroyed when this function
        // returns.
        g.Ventana("frmActKOR", [&](QDialog& d) {
            auto& f = static_cast<frmActKOR&>(d);
            for (int i = 0; i < f.lstFicheros->count(); ++i) lineas << f.lstFicheros->item(i)->text();
            f.cmdTerminado->click();
            return 1;
        });
        g.MsgBox("Terminada la importación de ficheros de clima");
        frmActKOR v;
        v.BD = &destino;
        EXPECT_EQ(v.Mostrar(dir, "KOR"), 1);
        return lineas;
    }
};

// ---------------------------------------------------------------------------------------
// Station-year files

TEST_F(FicherosClima, ExportaEImportaUnaEstacionAnio)
{
    origen.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('41', 'SE01', 'Tablada \"Sur\"')");
    origen.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('14', 'CO02', 'Sin días')");
    origen.Ejecutar("INSERT INTO ESTACIONANIO (CodEstac, Anio) VALUES ('SE01', 2005)");
    // Day 3 is inserted before day 1 so that the ascending order in the exported file has to come
    // from the export and not from the order of insertion.
    origen.Ejecutar(QString("INSERT INTO DATOS (") + kColumnasDias + ") VALUES ('SE01', 2005, 3, 1, 2, 3, 4, 5, 6, 7)");
    origen.Ejecutar(QString("INSERT INTO DATOS (") + kColumnasDias + ") VALUES ('SE01', 2005, 1, 12.346, -3.456, Null, 0.5, -0.25, Null, 1440)");
    // Year 1111 has a day but no ESTACIONANIO row. It is still expected in the export list, which
    // shows that days, not that table, decide what is offered.
    origen.Ejecutar(QString("INSERT INTO DATOS (") + kColumnasDias + ") VALUES ('SE01', 1111, 60, 20.5, Null, Null, Null, Null, Null, Null)");

    const QString dir = Carpeta("export");
    RespondeCarpeta(dir);
    QStringList filas;
    // The script runs while Mostrar has the window open, and the rows are collected there for
    // checking afterwards. Its first export click, with nothing checked, must end in the "No hay
    // Ficheros" message. The folder answer is registered once and serves the second click.
    g.Ventana("frmClimaEI2", [&](QDialog& d) {
        auto& f = static_cast<frmClimaEI2&>(d);
        EXPECT_EQ(f.cboProvincia->itemText(0), " TODAS");
        for (int i = 0; i < f.lvwEstaciones->topLevelItemCount(); ++i) {
            const auto* it = f.lvwEstaciones->topLevelItem(i);
            filas << QStringList{it->text(0), it->text(1), it->text(2), it->text(3), it->text(4)}.join('|');
        }
        f.cmdExportar->click();   // nothing checked
        f.cmdMarcar->click();
        f.cmdExportar->click();
        // The icon in the first column marks a row whose file was written, so after a full export
        // each row must have one.
        for (int i = 0; i < f.lvwEstaciones->topLevelItemCount(); ++i)
            EXPECT_FALSE(f.lvwEstaciones->topLevelItem(i)->icon(0).isNull());
        f.cmdSalir->click();
        return 0;
    });
    g.MsgBox("No hay Ficheros seleccionados").MsgBox("Exportación Terminada");
    frmClimaEI2 ventana;
    ventana.BD = &origen;
    ventana.Mostrar();

    // only station-years with days; a station without days is not listed
    filas.sort();
    EXPECT_EQ(filas, (QStringList{"Sevilla|Tablada \"Sur\"|1111|SE01|41", "Sevilla|Tablada \"Sur\"|2005|SE01|41"}));

    // The file name is the station code followed by the year: SE01 and 2005 give SE012005.UCL.
    const QStringList l = LeeFichero(dir + "/SE012005.UCL");
    // Three header lines, two for each of the eight catalogue entries and two days make 21 lines.
    // The eighth column's name is therefore at index 3 + 2 * 7 + 1 = 18 and the days at 19 and 20.
    // Adding a catalogue row in SetUp moves these indexes.
    ASSERT_EQ(l.size(), 3 + 2 * 8 + 2);
    EXPECT_TRUE(QRegularExpression("^\\d{1,2},\\d{1,2},\\d{4},\"ULVERACLIMA\",\"ver2.0\"$").match(l[0]).hasMatch())
        << l[0].toStdString();
    // a double quote inside a text is written as a single one so that the file reads back
    EXPECT_EQ(l[1], "\"41\",\"Sevilla\",\"Tablada 'Sur'\",\"SE01\",2005");
    EXPECT_EQ(l[2], "8");
    EXPECT_EQ(l[3], "\"Temperatura máxima (ºC)\"");
    EXPECT_EQ(l[4], "TempMax");
    EXPECT_EQ(l[18], "NoExiste");
    // ascending days, two decimals half up, -99 for no value and for the column DATOS lacks
    EXPECT_EQ(l[19], "1,12.35,-3.46,-99,0.5,-0.25,-99,1440,-99");
    EXPECT_EQ(l[20], "3,1,2,3,4,5,6,7,-99");
    EXPECT_EQ(LeeFichero(dir + "/SE011111.UCL").last(), "60,20.5,-99,-99,-99,-99,-99,-99,-99");

    // ... and back into another database through the import window
    RespondeCarpeta(dir);
    QStringList lineas;
    // The import button has to stay disabled until a folder is accepted. optModo[1] is the mode
    // checked on opening, and this run keeps it.
    g.Ventana("frmActClima", [&](QDialog& d) {
        auto& f = static_cast<frmActClima&>(d);
        EXPECT_EQ(f.windowTitle(), "Importar ficheros de clima Ulvera (*.UCL)");
        EXPECT_FALSE(f.cmdImportar->isEnabled());
        EXPECT_TRUE(f.optModo[1]->isChecked());
        f.cmdCarpeta->click();
        EXPECT_EQ(f.txtCarpeta->text(), dir);
        EXPECT_TRUE(f.cmdImportar->isEnabled());
        f.cmdImportar->click();
        for (int i = 0; i < f.lstFicheros->count(); ++i) lineas << f.lstFicheros->item(i)->text();
        f.cmdSalir->click();
        return 1;
    });
    g.MsgBox("Importados ficheros de clima");
    frmActClima imp;
    imp.BD = &destino;
    EXPECT_EQ(imp.Mostrar(), 1);
    // The label ends with the last day imported: day 3 gives 03/01. Day 60 of 1111 reads 29/02
    // although 1111 is not a leap year and the calendar would give 1 March, so that year is
    // labelled as if it had a 29 February.
    EXPECT_EQ(lineas, (QStringList{"Tablada 'Sur' 1111 hasta 29/02", "Tablada 'Sur' 2005 hasta 03/01"}));
    EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "DirImpUCL"), dir);
    // What returns is what the file held, not the original: 12.346 was written as 12.35 and stays
    // so, while -99 is turned back into a null. NoExiste has no column to go to and leaves no
    // trace.
    EXPECT_EQ(Dias(destino), (QStringList{"SE01|1111|60|20,5|-|-|-|-|-|-", "SE01|2005|1|12,35|-3,46|-|0,5|-0,25|-|1440",
                                          "SE01|2005|3|1|2|3|4|5|6|7"}));
    EXPECT_EQ(Uno(destino, "SELECT CodProvincia & '/' & DesEstac FROM ESTACIONES"), "41/Tablada 'Sur'");
    // Two station-years are registered although the source had only 2005 in this table, so the
    // import adds the row for 1111 itself.
    EXPECT_EQ(Uno(destino, "SELECT COUNT(*) FROM ESTACIONANIO WHERE CodEstac = 'SE01'"), "2");
}

// No window script is registered in either half: Mostrar is expected to report through message
// boxes and return without showing frmClimaEI2.
TEST_F(FicherosClima, ExportacionSinDatosQueListar)
{
    // a province with stations but no days: the window does not open
    origen.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('14', 'CO02', 'Sin días')");
    g.MsgBox("Error al leer Estaciones");
    frmClimaEI2 v1;
    v1.BD = &origen;
    v1.Mostrar();
    EXPECT_EQ(g.Mostrados().value(0).estilo, ui::vbCritical);

    // an empty catalogue: the loader's message, then the window's own
    gBDComun().Ejecutar("DELETE * FROM X_CLIMA");
    g.MsgBox("Error al leer Tipo Datos").MsgBox("Error al leer tipo de datos climáticos");
    frmClimaEI2 v2;
    v2.BD = &origen;
    v2.Mostrar();
}

TEST_F(FicherosClima, ExportacionPorProvincia)
{
    origen.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('41', 'SE01', 'Tablada')");
    origen.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('04', 'AL01', 'Níjar')");
    // The key fields alone are enough for a station-year to be listed; its values may all be null.
    origen.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL) VALUES ('SE01', 2005, 1)");
    origen.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL) VALUES ('AL01', 2006, 1)");
    QMap<QString, QStringList> porProvincia;
    g.Ventana("frmClimaEI2", [&](QDialog& d) {
        auto& f = static_cast<frmClimaEI2&>(d);
        // Choosing a province refilters the list, so the station codes are gathered after each
        // change and filed under the province's displayed text.
        for (int p = 0; p < f.cboProvincia->count(); ++p) {
            f.cboProvincia->setCurrentIndex(p);
            QStringList codigos;
            for (int i = 0; i < f.lvwEstaciones->topLevelItemCount(); ++i)
                codigos << f.lvwEstaciones->topLevelItem(i)->text(3);
            codigos.sort();
            porProvincia[f.cboProvincia->itemText(p)] = codigos;
        }
        // a cancelled folder dialog writes nothing
        f.cmdMarcar->click();
        f.cmdExportar->click();
        return 0;
    });
    RespondeCarpeta("");
    frmClimaEI2 v;
    v.BD = &origen;
    v.Mostrar();
    // QMap returns its keys sorted, so this checks which provinces are offered and not their order
    // in the box. Córdoba is in B_PROVINCIAS but absent here because no station of it has days.
    EXPECT_EQ(porProvincia.keys(), (QStringList{" TODAS", "Almería", "Sevilla"}));
    EXPECT_EQ(porProvincia[" TODAS"], (QStringList{"AL01", "SE01"}));
    EXPECT_EQ(porProvincia["Almería"], QStringList{"AL01"});
    EXPECT_EQ(QDir(Carpeta("export")).entryList(QDir::Files), QStringList());
}

TEST_F(FicherosClima, ModosDeImportacion)
{
    // -99 must clear a value, .5 must read as 0.5, and the line end after "3," must not count as
    // an empty value. Day 3 takes 30 from the next line as TempMax, and TempMin, which the file
    // ends without giving, stays null.
    const QStringList fichero = FicheroUCL("ULVERACLIMA", "ver2.0", "SE01", {"TempMax", "TempMin"},
                                           {"1,10,-99", "2,20.5,.5", "3,", "30"});   // the last day across two lines
    EscribeFichero(Carpeta("export") + "/SE012010.UCL", fichero);
    struct Caso {
        bool reemplazar;
        // Replacing removes the station-year's stored days first, so day 9 disappears and the 5 in
        // day 1's TempMin becomes null. Otherwise stored days win: day 1 keeps 5 and 5, day 9
        // stays, and just days 2 and 3 are added.
        QStringList dias;
    } casos[] = {
        {true, {"SE01|2010|1|10|-", "SE01|2010|2|20,5|0,5", "SE01|2010|3|30|-"}},
        {false, {"SE01|2010|1|5|5", "SE01|2010|2|20,5|0,5", "SE01|2010|3|30|-", "SE01|2010|9|9|9"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.reemplazar ? "reemplazar" : "solo nuevos");
        destino.Ejecutar("DELETE * FROM DATOS");
        destino.Ejecutar("DELETE * FROM ESTACIONES");
        destino.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('14', 'SE01', 'Nombre guardado')");
        destino.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax, TempMin) VALUES ('SE01', 2010, 1, 5, 5)");
        destino.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax, TempMin) VALUES ('SE01', 2010, 9, 9, 9)");
        g.MsgBox("Importados ficheros de clima");
        frmActClima imp;
        imp.BD = &destino;
        EXPECT_EQ(imp.ImportaFicherosClima(Carpeta("export"), c.reemplazar), 1);
        // The label uses the name in the file, Tablada, even though the station keeps its own
        // stored name in the database.
        EXPECT_EQ(imp.lstFicheros->item(0)->text(), "Tablada 2010 hasta 03/01");
        // Dias shows seven values and the cases list two, so trailing dashes are cut on both
        // sides: "SE01|2010|1|10|-|-|-|-|-|-" and "SE01|2010|1|10|-" both become "SE01|2010|1|10".
        // replaceInStrings changes the list it is called on, hence the copy of the const expected
        // list.
        EXPECT_EQ(Dias(destino, "WHERE CODESTAC = 'SE01'").replaceInStrings(QRegularExpression("(\\|-)+$"), ""),
                  QStringList(c.dias).replaceInStrings(QRegularExpression("(\\|-)+$"), ""));
        // an existing station keeps its stored province and name
        EXPECT_EQ(Uno(destino, "SELECT CodProvincia & '/' & DesEstac FROM ESTACIONES"), "14/Nombre guardado");
    }
}

TEST_F(FicherosClima, VersionesYCodigoLargo)
{
    struct Caso {
        QString version;
        QString codigo;
        // In a ver1.0 file the column named VVieMin holds what is stored as VVieMed, so its 7 must
        // land there. The later versions keep the column as named.
        QString viento;   // VVieMin|VVieMed of the imported day
    } casos[] = {{"ver1.0", "SE01", "-|7"}, {"ver2.0", "SE01", "7|-"}, {"ver3.1", "SE01", "7|-"},
                 {"ver2.0", "ESTACION1234", "7|-"}};
    for (const auto& c : casos) {
        SCOPED_TRACE((c.version + " " + c.codigo).toStdString());
        destino.Ejecutar("DELETE * FROM DATOS");
        destino.Ejecutar("DELETE * FROM ESTACIONES");
        destino.Ejecutar("DELETE * FROM ESTACIONANIO");
        const QString ruta = Carpeta("export") + "/F.UCL";
        // One file name serves all cases, so station and year have to come from the contents. The
        // 8 belongs to a column DATOS lacks and must be dropped without failing the import.
        EscribeFichero(ruta, FicheroUCL("ULVERACLIMA", c.version, c.codigo, {"VVieMin", "NoExiste"}, {"4,7,8"}));
        frmActClima imp;
        imp.BD = &destino;
        EXPECT_TRUE(imp.ImportaFicheroClima(ruta, true));
        // Station codes are cut to ten characters, ESTACION1234 to ESTACION12, and the same cut
        // code has to appear in all three tables or the days would lose their station.
        const QString cod = c.codigo.left(10);
        // In the query & treats a null as empty text, so a null beside 7 gives "|7" or "7|". The
        // dashes are removed from the expected text to match.
        EXPECT_EQ(Uno(destino, "SELECT VVieMin & '|' & VVieMed FROM DATOS WHERE CODESTAC = '" + cod + "'")
                      .replace("<null>", "-"),
                  QString(c.viento).replace("-|", "|").replace("|-", "|"));
        EXPECT_EQ(Uno(destino, "SELECT CodEstac FROM ESTACIONES"), cod);
        EXPECT_EQ(Uno(destino, "SELECT CodEstac & '/' & Anio FROM ESTACIONANIO"), cod + "/2010");
    }
}

TEST_F(FicherosClima, FicherosNoValidosSeRechazan)
{
    const QString dir = Carpeta("export");
    // The tag is compared with its case and the version needs its "ver" prefix, so the first two
    // files are refused. The third shows that the extension's case does not matter: C_texto.ucl is
    // picked up and then refused for its contents. The .txt file is not opened, so no message is
    // expected for it.
    EscribeFichero(dir + "/A_minusculas.UCL", FicheroUCL("ulveraclima", "ver2.0", "AA01", {"TempMax"}, {"1,1"}));
    EscribeFichero(dir + "/B_sinver.UCL", FicheroUCL("ULVERACLIMA", "2.0", "BB01", {"TempMax"}, {"1,1"}));
    EscribeFichero(dir + "/C_texto.ucl", {"esto no es", "un fichero de clima"});
    EscribeFichero(dir + "/D_bueno.UCL", FicheroUCL("ULVERACLIMA", "ver2.0", "DD01", {"TempMax"}, {"1,1.5"}));
    EscribeFichero(dir + "/E_otro.txt", {"no se lee"});
    for (const char* f : {"A_minusculas.UCL", "B_sinver.UCL", "C_texto.ucl"})
        g.MsgBox("El fichero " + dir + "/" + f + " no es un fichero de clima válido");
    g.MsgBox("Importados ficheros de clima");
    frmActClima imp;
    imp.BD = &destino;
    // The result counts the files imported, not those found: three are refused and one goes in. A
    // refused file does not stop the ones after it.
    EXPECT_EQ(imp.ImportaFicherosClima(dir, true), 1);
    EXPECT_EQ(g.Mostrados().value(0).estilo, ui::vbExclamation);
    ASSERT_EQ(imp.lstFicheros->count(), 1);
    EXPECT_EQ(imp.lstFicheros->item(0)->text(), "Tablada 2010 hasta 01/01");
    EXPECT_EQ(Dias(destino), QStringList{"DD01|2010|1|1,5|-|-|-|-|-|-"});
}

TEST_F(FicherosClima, ReemplazoFallidoNoPierdeLosDias)
{
    // the station-year table is missing: the replacement fails after deleting the days,
    // and the days stay as they were
    destino.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax) VALUES ('SE01', 2010, 1, 5)");
    destino.EliminaTabla("ESTACIONANIO");
    const QString ruta = Carpeta("export") + "/SE012010.UCL";
    EscribeFichero(ruta, FicheroUCL("ULVERACLIMA", "ver2.0", "SE01", {"TempMax"}, {"2,7"}));
    g.MsgBox("");   // the engine's description
    frmActClima imp;
    imp.BD = &destino;
    EXPECT_FALSE(imp.ImportaFicheroClima(ruta, true));
    EXPECT_EQ(imp.lstFicheros->count(), 0);
    // Day 1 is back and day 2 of the file is absent, so deleting the old days and storing the new
    // ones must stand or fall together in one transaction.
    EXPECT_EQ(Dias(destino), QStringList{"SE01|2010|1|5|-|-|-|-|-|-"});
}

TEST_F(FicherosClima, FicheroQueNoSePuedeEscribir)
{
    origen.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('41', 'SE01', 'Tablada')");
    origen.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL) VALUES ('SE01', 2005, 1)");
    origen.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL) VALUES ('SE01', 2006, 1)");
    const QString dir = Carpeta("export");
    QDir(dir).mkpath("SE012005.UCL");   // a folder in the way of one file
    RespondeCarpeta(dir);
    QStringList marcados;
    g.Ventana("frmClimaEI2", [&](QDialog& d) {
        auto& f = static_cast<frmClimaEI2&>(d);
        f.cmdMarcar->click();
        f.cmdExportar->click();
        // Only rows whose file was written carry the icon. Column 2 is the year, so the expected
        // result is 2006 alone: the failure on 2005 leaves its row unmarked and the export goes on
        // with the next.
        for (int i = 0; i < f.lvwEstaciones->topLevelItemCount(); ++i)
            if (!f.lvwEstaciones->topLevelItem(i)->icon(0).isNull()) marcados << f.lvwEstaciones->topLevelItem(i)->text(2);
        return 0;
    });
    // the file that failed is named with why, and no success is said after it
    g.MsgBox("No se ha podido escribir el archivo " + dir + "/SE012005.UCL: hay una carpeta con ese nombre");
    frmClimaEI2 v;
    v.BD = &origen;
    v.Mostrar();
    EXPECT_EQ(marcados, QStringList{"2006"});
    // A day stored with only its key still gets a line: the day number and -99 for each of the
    // eight catalogue columns.
    EXPECT_EQ(LeeFichero(dir + "/SE012006.UCL").last(), "1,-99,-99,-99,-99,-99,-99,-99,-99");
}

TEST_F(FicherosClima, CarpetaSinFicheros)
{
    const QString vacia = Carpeta("vacia");
    RespondeCarpeta(vacia);
    g.Ventana("frmActClima", [&](QDialog& d) {
        auto& f = static_cast<frmActClima&>(d);
        // A folder with no climate files is refused on selection, so the text box stays empty and
        // the import button disabled.
        f.cmdCarpeta->click();
        EXPECT_TRUE(f.txtCarpeta->text().isEmpty());
        EXPECT_FALSE(f.cmdImportar->isEnabled());
        // Calling the method directly passes by the disabled button and reaches its own check for
        // an empty folder, which has a different message.
        EXPECT_EQ(f.ImportaFicherosClima(vacia, true), 0);
        f.cmdSalir->click();
        return 1;
    });
    g.MsgBox("La localización especificada\rno contiene ficheros de clima Ulvera válidos");
    g.MsgBox("No hay ficheros de clima (*.UCL) en la carpeta: " + vacia);
    frmActClima imp;
    imp.BD = &destino;
    // The script returns 1 yet Mostrar gives 0, so the result reflects what was imported and not
    // how the window was closed.
    EXPECT_EQ(imp.Mostrar(), 0);
}

TEST_F(FicherosClima, LectorDeElementos)
{
    const QString ruta = Carpeta("items.txt");
    // Blanks around an item are dropped, quotes protect a comma, and a quoted empty text is an
    // item in its own right. The comma at the end of "x y," and the blank line after it add no
    // item, so these four lines hold five.
    EscribeFichero(ruta, {"  \"a, b\" , 12 ,\"\"", "x y,", "", "ultima"});
    mdlClima::LectorSecuencial f;
    ASSERT_TRUE(f.Abre(ruta));
    QStringList items;
    bool hay = true;
    while (true) {
        // An item may be empty, as the third one is, so the text cannot signal the end of the
        // file. The flag does, and it has to be tested before the item is used.
        const QString s = f.LeeItem(&hay);
        if (!hay) break;
        items << s;
    }
    EXPECT_EQ(items, (QStringList{"a, b", "12", "", "x y", "ultima"}));
    EXPECT_TRUE(f.Eof());
    EXPECT_FALSE(mdlClima::LectorSecuencial().Abre(Carpeta("no_existe.txt")));
}

// ---------------------------------------------------------------------------------------
// Network daily files

TEST_F(FicherosClima, CodigoProvinciaYValoresDeLaRed)
{
    struct Cabecera {
        // The code is taken from the first variable's heading. Accented second letters become
        // plain lower case, Cá01 to Ca01 and JÓ01 to Jo01. The province follows from the two
        // letters whatever their case, al02 giving 04, and is empty when they match none.
        QString linea, codigo, provincia;
    } cabeceras[] = {{"FECHA   DIA  CO101TMax", "CO101", "14"}, {"FECHA   DIA  CO01TMax", "CO01", "14"},
                     {"FECHA   DIA  Cá01TMax", "Ca01", "11"},   {"FECHA   DIA  JÓ01TMax", "Jo01", ""},
                     {"FECHA   DIA  ZZ01TMax", "ZZ01", ""},     {"FECHA   DIA  al02TMax", "al02", "04"}};
    for (const auto& c : cabeceras) {
        SCOPED_TRACE(c.linea.toStdString());
        EXPECT_EQ(frmActKOR::CodigoEstacion(c.linea), c.codigo);
        EXPECT_EQ(frmActKOR::ProvinciaEstacion(c.codigo), c.provincia);
    }
    struct Valor {
        double v, factor;
        // The value is multiplied by the factor and rounded to one decimal, with ties going to the
        // even digit: 12.25 gives 12.2, 12.35 gives 12.4 and 0.05 gives 0. This differs from the
        // export, which rounds halves up to two decimals.
        float esperado;
    } valores[] = {{10.0, 3.6, 36.0f}, {12.37, 1, 12.4f}, {12.25, 1, 12.2f}, {12.35, 1, 12.4f},
                   {-3.45, 1, -3.4f},  {0.05, 1, 0.0f},   {2.5, 3.6, 9.0f}};
    for (const auto& c : valores) EXPECT_FLOAT_EQ(frmActKOR::ValorDiario(c.v, c.factor), c.esperado) << c.v;
    EXPECT_EQ(frmActKOR::NombreFichero("CO101.datos.txt"), "CO101");
    // The name stops at the first dot, and what remains is cut to 30 characters.
    EXPECT_EQ(frmActKOR::NombreFichero(QString(40, 'x') + ".txt"), QString(30, 'x'));
}

TEST_F(FicherosClima, ImportacionDeFicherosDeLaRed)
{
    const QString dir = Carpeta("red");
    // Desconocida and HumMin are not in the catalogue but still take up a position in each data
    // line. In the first line of CO101 the 99 and the 40 are skipped, so 80 goes to HumMax and
    // 15.2 to RadSolar. VVMed is multiplied by 3.6, turning 10.0 into 36.
    const QString cab = "FECHA   DIA  %1TMax %1TMin %1Precip %1Desconocida %1HumMax %1HumMin %1Rad %1VVMin %1VVMed";
    // a new station over two years: good lines, a decimal comma, a dash, a skipped day 0,
    // extra values, a bad line, a repeated day
    EscribeFichero(dir + "/CO101.txt",
                   {cab.arg("CO101"), "           (ºC)   (ºC)   (mm)",
                    "31/12/09 365 12.37 3.0 0.0 99 80 40 15.2 1.0 10.0",
                    "01/01/10 001 14.25 - 1,5",
                    "02/01/10 000 9 9 9",
                    "03/01/10 003 10 2 0 0 1 2 3 4 5 6 7 8",
                    "xx/xx/xx 004 1 1 1",
                    "03/01/10 003 99 99 99",
                    "04/01/10 004 11 1", ""});
    // an existing station keeps its province and name; years 51, 50 and 00
    destino.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('41', 'SE05', 'Mi estación')");
    // Two-digit years turn at 50: 51 is 1951, while 50 is 2050 and 00 is 2000. The report shows
    // the date of the last line read, 05/02, although the 2050 day is later.
    EscribeFichero(dir + "/SE05 campo.txt", {cab.arg("SE05"), "", "01/01/51 001 1", "01/01/50 001 2", "05/02/00 036 3"});
    // the station code's accented second letter
    EscribeFichero(dir + "/Cadiz.txt", {cab.arg("Cá01"), "", "01/01/10 001 5"});
    // FECHA must be in capitals, so this heading makes the file invalid before any day is read.
    EscribeFichero(dir + "/Malo.txt", {"Fecha   DIA  CO101TMax", "", "01/01/10 001 5"});
    // With a heading but no days the file is reported as an error, yet its station ZZ01 is still
    // created, with an empty province and the file's name as description.
    EscribeFichero(dir + "/Vacio.txt", {cab.arg("ZZ01"), "unidades"});
    QString dieciseis = "FECHA   DIA  ";
    // Sixteen variables exceed the limit of fifteen. The whole file is refused with its own
    // message, and XX01 does not appear among the stations.
    for (int i = 1; i <= 16; ++i) dieciseis += QString(" XX01V%1").arg(i);
    EscribeFichero(dir + "/XX01.txt", {dieciseis, "", "01/01/10 001 5"});
    EscribeFichero(dir + "/otro.dat", {"no se lee"});

    // The same folder is imported twice with the same expectations, report included. The window
    // and message answers are used up by each run, so they are registered again inside the loop.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QStringList lineas;
        g.Ventana("frmActKOR", [&](QDialog& d) {
            auto& f = static_cast<frmActKOR&>(d);
            EXPECT_EQ(f.windowTitle(), "Importación de ficheros Diarios formato Q.O.M.A.");
            EXPECT_TRUE(f.cmdTerminado->isEnabled());
            for (int i = 0; i < f.lstFicheros->count(); ++i) lineas << f.lstFicheros->item(i)->text();
            f.cmdTerminado->click();
            return 1;
        });
        g.MsgBox("El fichero " + dir + "/XX01.txt tiene más de 15 variables");
        g.MsgBox("Terminada la importación de ficheros de clima");
        frmActKOR v;
        v.BD = &destino;
        EXPECT_EQ(v.Mostrar(dir, "KOR"), 1);
        // Cadiz comes before CO101, so files are taken in an order that ignores case; by character
        // code the capital O would go first. Day 0 is skipped silently, whereas the line without a
        // valid date is counted and quoted.
        EXPECT_EQ(lineas, (QStringList{dir + "/Cadiz.txt: Importado hasta 01/01",
                                       dir + "/CO101.txt: Importado hasta 04/01; 1 línea ilegible no importada "
                                             "(\"xx/xx/xx 004 1 1 1\")",
                                       dir + "/Malo.txt -> Formato no válido ",
                                       dir + "/SE05 campo.txt: Importado hasta 05/02",
                                       dir + "/Vacio.txt: Error al leer datos ",
                                       dir + "/XX01.txt -> Error al importar"}));
        // days already held are never overwritten: the second import changes nothing
        EXPECT_EQ(Dias(destino, "WHERE CODESTAC = 'CO101'"),
                  (QStringList{"CO101|2009|365|12,4|3|0|80|15,2|1|36", "CO101|2010|1|14,2|-|1,5|-|-|-|-",
                               "CO101|2010|3|10|2|0|1|3|4|18", "CO101|2010|4|11|1|-|-|-|-|-"}));
        EXPECT_EQ(Dias(destino, "WHERE CODESTAC = 'SE05'"),
                  (QStringList{"SE05|1951|1|1|-|-|-|-|-|-", "SE05|2000|36|3|-|-|-|-|-|-", "SE05|2050|1|2|-|-|-|-|-|-"}));
        EXPECT_EQ(Uno(destino, "SELECT COUNT(*) FROM DATOS WHERE CODESTAC = 'Ca01'"), "1");
    }
    Recordset rs = destino.AbreStatic("SELECT CodEstac & '|' & CodProvincia & '|' & DesEstac AS T FROM ESTACIONES ORDER BY CodEstac");
    QStringList estaciones;
    for (; !rs.Eof(); rs.MoveNext()) estaciones << rs[0].toString();
    // A new station is named after its file, but its code comes from the heading, as Cadiz.txt
    // with Ca01 shows.
    EXPECT_EQ(estaciones, (QStringList{"Ca01|11|Cadiz", "CO101|14|CO101", "SE05|41|Mi estación", "ZZ01||Vacio"}));
    // One row for 2009 and one for 2010, and the second import must not have added them again.
    EXPECT_EQ(Uno(destino, "SELECT COUNT(*) FROM ESTACIONANIO WHERE CodEstac = 'CO101'"), "2");
    EXPECT_EQ(Uno(gBDComun(), "SELECT DESCTERMINO FROM B_TERMINOS WHERE CODPROVINCIA = '14' AND CODTERMINO = '-11'"),
              " ~ PROVINCIAL");
}

// Files whose words are separated by tabs are read as those laid out with blanks; a line
// that gives no value is reported and no empty day is stored.
TEST_F(FicherosClima, FicherosDeLaRedConTabuladores)
{
    const QString dir = Carpeta("red");
    // Day 62 has a 7, but in the unknown column, so the line yields no value. Neither do day 63,
    // with nothing after the day, nor day 65, whose known columns hold dashes and text. That makes
    // the three unreadable lines, while day 61 is kept because a single dash only leaves that
    // value null.
    EscribeFichero(dir + "/CO101.txt",
                   {"FECHA\tDIA\tCO101TMax\tCO101TMin\tCO101Desconocida\tCO101Precip", "\t\t(ºC)\t(ºC)\t\t(mm)",
                    "01/03/10\t060\t12.5\t3.1\t7\t0", "02/03/10\t61\t13\t-\t7\t2.5", "03/03/10\t062\tx\ty\t7\tz",
                    "04/03/10\t063", "05/03/10 064 14 4 7 1", "06/03/10 065 - n/d 7 -", "07/03/10\t066\t9.04\t0.96\t7\t1"});
    // The second word is accepted as Dia, so unlike FECHA it is matched without regard to case.
    EscribeFichero(dir + "/AL02.txt", {"FECHA\tDia\tAL02TMax", "", "31/12/10\t365\t8"});
    const QStringList lineas = ImportaRed(dir);
    EXPECT_EQ(lineas, (QStringList{dir + "/AL02.txt: Importado hasta 31/12",
                                   dir + "/CO101.txt: Importado hasta 07/03; 3 líneas ilegibles no importadas "
                                         "(la primera: \"03/03/10 062 x y 7 z\")"}));
    EXPECT_EQ(Dias(destino), (QStringList{"AL02|2010|365|8|-|-|-|-|-|-", "CO101|2010|60|12,5|3,1|0|-|-|-|-",
                                          "CO101|2010|61|13|-|2,5|-|-|-|-", "CO101|2010|64|14|4|1|-|-|-|-",
                                          "CO101|2010|66|9|1|1|-|-|-|-"}));
    EXPECT_EQ(Uno(destino, "SELECT CodProvincia FROM ESTACIONES WHERE CodEstac = 'AL02'"), "04");
    EXPECT_EQ(frmActKOR::CodigoEstacion("FECHA\tDIA\tCO101TMax"), "CO101");
    EXPECT_EQ(frmActKOR::CodigoEstacion("FECHA\tDIA\tCá01TMax"), "Ca01");
}

TEST_F(FicherosClima, DiasDeLaRedQueNoSeLleganAGuardarNoSeDanPorImportados)
{
    // The file's days are written in one go at the end; when that final write is refused the
    // report must not say they were imported, and nothing is left half written.
    const QString dir = Carpeta("red");
    EscribeFichero(dir + "/CO101.txt", {"FECHA   DIA  CO101TMax", "", "01/01/10 001 14.25", "02/01/10 002 11"});
    destino.conexion()->ejecuta(
        "PRAGMA foreign_keys = ON; CREATE TABLE PADRE (id INTEGER PRIMARY KEY); "
        "CREATE TABLE HIJO (p INTEGER REFERENCES PADRE(id) DEFERRABLE INITIALLY DEFERRED); "
        "CREATE TRIGGER DatoSinPadre AFTER INSERT ON DATOS BEGIN INSERT INTO HIJO VALUES (1); END");
    const QStringList lineas = ImportaRed(dir);
    EXPECT_EQ(lineas, QStringList{dir + "/CO101.txt: Error al leer datos "});
    EXPECT_TRUE(Dias(destino).isEmpty());
    // the database is usable afterwards (no transaction left open)
    destino.conexion()->ejecuta("DROP TRIGGER DatoSinPadre");
    destino.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL) VALUES ('X', 2010, 1)");
    EXPECT_EQ(Dias(destino).size(), 1);
}

TEST_F(FicherosClima, CarpetaDeLaRedSinFicheros)
{
    const QString vacia = Carpeta("vacia");
    g.MsgBox("No se encontraron ficheros de clima en la carpeta: " + vacia);
    g.Ventana("frmActKOR", [](QDialog& d) {
        auto& f = static_cast<frmActKOR&>(d);
        EXPECT_TRUE(f.cmdTerminado->isEnabled());
        EXPECT_EQ(f.lstFicheros->count(), 0);
        f.cmdTerminado->click();
        return 1;
    });
    frmActKOR v;
    v.BD = &destino;
    // The window still opens with an empty list after the message, and the 0 returned is the
    // import's result, not the 1 given by the script.
    EXPECT_EQ(v.Mostrar(vacia, "KOR"), 0);
}
// Numbers no day or datum can be (beyond the range of an integer or of a stored value) refuse
// the whole file with a message naming the file and the line, and nothing of it is stored:
// neither its days nor its station.
TEST_F(FicherosClima, NumerosFueraDeRangoRechazanElFichero)
{
    const QString dir = Carpeta("red");
    struct Caso {
        const char* nombre;
        QStringList lineas;
        QString mensaje;   // after "El fichero <ruta>, "
    };
    const QString cab = "FECHA\tDIA\tCO101TMax\tCO101TMin";
    const Caso casos[] = {
        {"dia", {cab, "", "01/01/10\t001\t5\t1", "02/01/10\t5e+09\t6\t2"},
         "línea 4: el día 5e+09 está fuera de rango"},
        {"dia negativo", {cab, "", "01/01/10\t-3e+10\t6\t2"}, "línea 3: el día -3e+10 está fuera de rango"},
        {"valor", {cab, "", "01/01/10\t001\t5\t1", "02/01/10\t002\t1e308\t2"},
         "línea 4: el valor 1e308 está fuera de rango"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The databases are not emptied between cases, as nothing should have been stored.
        // Anything left by one case would make the zero counts of the next fail as well.
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        EscribeFichero(dir + "/CO101.txt", c.lineas);
        g.MsgBox("El fichero " + dir + "/CO101.txt, " + c.mensaje + ". No se ha importado nada de este fichero.");
        EXPECT_EQ(ImportaRed(dir), QStringList{dir + "/CO101.txt -> Error al importar"});
        EXPECT_TRUE(Dias(destino).isEmpty());
        EXPECT_EQ(Uno(destino, "SELECT COUNT(*) FROM ESTACIONES"), "0");
        EXPECT_EQ(Uno(destino, "SELECT COUNT(*) FROM ESTACIONANIO"), "0");
    }

    // Station-year files: the year, the declared column count and the values.
    struct CasoUCL {
        const char* nombre;
        QStringList lineas;
        QString detalle;
    };
    const QString ruta = Carpeta("export") + "/SE012010.UCL";
    QStringList anioEnorme = FicheroUCL("ULVERACLIMA", "ver2.0", "SE01", {"TempMax"}, {"1,5"});
    // The year's error shows 1e+308, the number written out again, whereas a data value is quoted
    // as it stands in the file, 1e308.
    anioEnorme[1].replace(",2010", ",1e308");
    QStringList columnasEnormes = FicheroUCL("ULVERACLIMA", "ver2.0", "SE01", {}, {});
    // 2100000000 is still below the 32-bit limit of 2147483647, so a range check would let it
    // through. The count has to be held against what the file really contains, as it must be for
    // the smaller mismatch of 3 declared and 1 present.
    columnasEnormes[2] = "2100000000";
    QStringList columnasDeMas = FicheroUCL("ULVERACLIMA", "ver2.0", "SE01", {"TempMax"}, {});
    columnasDeMas[2] = "3";
    const CasoUCL ucl[] = {
        {"año", anioEnorme, " no es un fichero de clima válido (línea 2: año 1e+308 fuera de rango)"},
        {"columnas", columnasEnormes,
         " no es un fichero de clima válido (línea 2: declara 2100000000 columnas y el fichero no las contiene)"},
        {"columnas de más", columnasDeMas,
         " no es un fichero de clima válido (línea 2: declara 3 columnas y el fichero no las contiene)"},
        {"valor", FicheroUCL("ULVERACLIMA", "ver2.0", "SE01", {"TempMax"}, {"1,5", "2,1e308"}),
         ", línea 7: el valor 1e308 está fuera de rango. No se ha importado nada de este fichero."},
    };
    for (const CasoUCL& c : ucl) {
        SCOPED_TRACE(c.nombre);
        EscribeFichero(ruta, c.lineas);
        g.MsgBox("El fichero " + ruta + c.detalle);
        frmActClima imp;
        imp.BD = &destino;
        EXPECT_FALSE(imp.ImportaFicheroClima(ruta, true));
        EXPECT_TRUE(Dias(destino).isEmpty());
        EXPECT_EQ(Uno(destino, "SELECT COUNT(*) FROM ESTACIONES"), "0");
    }
}
}
