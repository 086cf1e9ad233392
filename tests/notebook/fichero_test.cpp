// The notebook exchange file: bytes written, round trips between databases, files refused
// and files read as far as they go.
#include "FixtureCuaderno.h"

#include <QDate>
#include <QStringDecoder>

#include "notebook/mdlFicheroCuadernos.h"

using namespace mdlVariables;
using namespace mdlFicheroCuadernos;
using fixcua::Txt;

namespace {

// Holds a source database (bd), the path of the exchange file and a second database that a test
// opens only when it needs one. The files to import are either exported from bd or built byte by
// byte with Cabecera and Escribe.
class FicheroCuadernos : public fixcua::ConBD {
protected:
    void SetUp() override
    {
        // Must run first: it opens and empties the source database.
        fixcua::ConBD::SetUp();
        ruta = env.Ruta("Cuadernos.TXT");
    }
    // Every column of every notebook in code order: values joined with "|" (Null "~").
    QStringList Cuadernos(BDatos& b)
    {
        QStringList r;
        Recordset rs = b.AbreStatic("SELECT * FROM D_CUADERNOS ORDER BY CODIGO");
        for (; !rs.Eof(); rs.MoveNext()) {
            // Columns are read by position, so the texts follow the table's own order. Trailing
            // Nulls are cut to keep expected texts short, but the code always stays: a row with
            // only two data gives "C1|2012|A|B". An empty text is not cut, so it can be told from
            // Null.
            QStringList c;
            for (int j = 0; j < rs.NumCampos(); ++j) c << Txt(rs[j].Value());
            while (c.size() > 1 && c.last() == "~") c.removeLast();
            r << c.join("|");
        }
        return r;
    }
    // The first item goes to DATO1, the second to DATO2 and so on. "~" stands for Null, as in the
    // texts read back; columns past the end of the list are not named in the INSERT.
    void Inserta(const QString& codigo, int anio, const QStringList& datos)
    {
        QStringList cols = {"CODIGO", "ANIO"}, vals = {mdlSQL::Texto(codigo), QString::number(anio)};
        for (int i = 0; i < datos.size(); ++i) {
            cols << "DATO" + QString::number(i + 1);
            vals << (datos[i] == "~" ? QString("Null") : mdlSQL::Texto(datos[i]));
        }
        bd.Ejecutar("INSERT INTO D_CUADERNOS (" + cols.join(", ") + ") VALUES (" + vals.join(", ") + ")");
    }
    void Escribe(const QByteArray& contenido)
    {
        // WriteOnly empties the file first, so nothing of an earlier case remains. The QFile
        // closes at the end of the method, which puts the whole content on disk before the import
        // reads it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    QByteArray Lee()
    {
        // A file that cannot be opened gives an empty array, which the callers' checks on the
        // content then catch.
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A second, empty database of the same template to import into.
    void AbreDestino()
    {
        // The copy has another name, so it is a separate file and the source database stays open
        // beside it.
        ASSERT_FALSE(env.CopiaDeSerie("ULVHorti4.MDB", "destino.mdb").isEmpty());
        ASSERT_EQ(destino.AbrirGrupo(env.Ruta("destino.mdb")), 1);
        destino.Ejecutar("DELETE * FROM D_CUADERNOS");
    }
    void TearDown() override
    {
        // Runs for each test, also for those that never called AbreDestino, so Cerrar has to cope
        // with a database that was not opened.
        destino.Cerrar();
        fixcua::ConBD::TearDown();
    }
    // The head of a file of this crop and version with f columns.
    static QByteArray Cabecera(int f, const char* cultivo = "Horticolas", const char* version = "2.0")
    {
        // Four lines: a date, the tag with the crop, the version, and the column count between
        // spaces. The count includes CODIGO and ANIO, so Cabecera(4) announces rows with two data.
        return QByteArray("1,2,2013\r\n\"ULVERACUADERNOS\",\"") + cultivo + "\"\r\n\"" + version + "\"\r\n " +
               QByteArray::number(f) + " \r\n";
    }

    QString ruta;
    BDatos destino;
};

TEST_F(FicheroCuadernos, WrittenBytes)
{
    // Inserted against code order: the file must list 00001 before 00002.
    Inserta("AN/41-00002-12-0001", 2012, {"AN/41-00002", "~", "Cortijo Añoro, S.L."});
    Inserta("AN/41-00001-13-0001", 2013, {"AN/41-00001", "API1", "Finca \"La Loma\"", "~", "~", "~", "Ana O'Neill"});
    ui::GuionUI g;
    // the double quotes the notation cannot hold go as apostrophes, and the user is told which
    g.MsgBox("En el fichero " + ruta + " las comillas dobles de estos datos van como comillas simples, porque el "
             "formato del fichero no las admite:\nAN/41-00001-13-0001: Finca \"La Loma\"");
    // The script follows the order of the messages: the warning about the quotes comes first, the
    // closing message second.
    g.MsgBox("Exportación Cuadernos terminada");
    ASSERT_EQ(ExportaCuadernos(bd, ruta), 1);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
    EXPECT_EQ(g.Mostrados().value(0).estilo, ui::vbExclamation);
    EXPECT_EQ(g.Mostrados().value(1).estilo, ui::vbInformation);

    const QByteArray bytes = Lee();
    const QList<QByteArray> lineas = bytes.split('\n');
    ASSERT_EQ(lineas.size(), 7);   // six lines and the empty rest after the last line end
    // Splitting at the line feed leaves the carriage return at the end of each line, which proves
    // the CR LF ends.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(lineas[i].endsWith('\r')) << i;
    const QDate hoy = QDate::currentDate();
    // Day and month go without a leading zero, so the fifth of March would start with "5,3,".
    EXPECT_EQ(lineas[0], QString("%1,%2,%3\r").arg(hoy.day()).arg(hoy.month()).arg(hoy.year()).toLatin1());
    EXPECT_EQ(lineas[1], "\"ULVERACUADERNOS\",\"Horticolas\"\r");
    EXPECT_EQ(lineas[2], "\"2.0\"\r");
    // 32 columns are CODIGO, ANIO and 30 data.
    EXPECT_EQ(lineas[3], " 32 \r");
    // Both rows are spelled out up to DATO7, which leaves 30 - 7 = 23 empty data to add.
    const QByteArray vacios = QByteArray(",\"\"").repeated(23);
    // A Null datum is written as an empty quoted text, and the year goes without quotes.
    EXPECT_EQ(lineas[4], "\"AN/41-00001-13-0001\",2013,\"AN/41-00001\",\"API1\",\"Finca 'La Loma'\",\"\",\"\",\"\","
                         "\"Ana O'Neill\"" + vacios + "\r");
    // One byte per character in the Western code page.
    EXPECT_EQ(lineas[5], "\"AN/41-00002-12-0001\",2012,\"AN/41-00002\",\"\",\"Cortijo A\xF1oro, S.L.\",\"\",\"\",\"\",\"\"" +
                             vacios + "\r");
    EXPECT_TRUE(lineas[6].isEmpty());
}

TEST_F(FicheroCuadernos, RoundTripToAnotherDatabase)
{
    Inserta("AN/41-00002-12-0001", 2012, {"AN/41-00002", "~", "Cortijo Añoro, S.L.", "José Ruiz"});
    // Commas inside the quoted texts must not split a datum. The filled last column after a long
    // run of Nulls shows that the gaps keep their places.
    Inserta("AN/41-00001-13-0001", 2013,
            {"AN/41-00001", "API1", "Finca La Loma", "~", "Consultoría o Empresa Externa", "Agro, S.A.", "Ana O'Neill",
             "Certifica", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~", "~",
             "~", "~", "~", "Último dato"});
    // A notebook with only code and year must survive the trip too.
    Inserta("TOM-0001", 2012, {});
    // Taken before the export, so the comparison below would also notice if exporting changed the
    // source.
    const QStringList antes = Cuadernos(bd);
    ASSERT_EQ(antes.size(), 3);
    AbreDestino();
    ui::GuionUI g;
    g.AceptaMensajes();
    ASSERT_EQ(ExportaCuadernos(bd, ruta), 1);
    ASSERT_EQ(ImportaCuadernos(destino, ruta), 1);
    EXPECT_EQ(g.Textos(), QStringList({"Exportación Cuadernos terminada", "Importación Cuadernos terminada"}));
    EXPECT_EQ(Cuadernos(destino), antes);
    // Null data come back as Null, not as empty texts.
    Recordset rs = destino.AbreStatic("SELECT COUNT(*) AS N FROM D_CUADERNOS WHERE DATO2 IS NULL");
    // The two are AN/41-00002-12-0001 and TOM-0001; the third notebook has "API1" there.
    EXPECT_EQ(rs["N"].toInt(), 2);
}

TEST_F(FicheroCuadernos, ExistingNotebooksAreNeverChanged)
{
    Inserta("AN/41-00001-12-0001", 2012, {"AN/41-00001", "~", "Finca Norte"});
    Inserta("AN/41-00001-12-0002", 2012, {"AN/41-00001", "~", "Finca Sur"});
    {
        // The export has a script of its own, so its message does not mix with those checked for
        // the imports.
        ui::GuionUI g;
        g.AceptaMensajes();
        ASSERT_EQ(ExportaCuadernos(bd, ruta), 1);
    }
    // The database now differs from the file in two ways: one notebook was edited and one is
    // missing. Importing must bring back the missing one and leave the edit alone.
    bd.Ejecutar("UPDATE D_CUADERNOS SET DATO3 = 'Cambiada' WHERE CODIGO = 'AN/41-00001-12-0001'");
    bd.Ejecutar("DELETE * FROM D_CUADERNOS WHERE CODIGO = 'AN/41-00001-12-0002'");
    // the notebooks that exist already are named as kept: the first time one, then both
    const QString existe = ": ya existe en esta base de datos y se ha dejado como estaba";
    const QStringList avisos[] = {
        {"Del fichero " + ruta + " una fila no se ha importado como venía:\nlínea 5: AN/41-00001-12-0001" + existe},
        {"Del fichero " + ruta + " 2 filas no se han importado como venían:\nlínea 5: AN/41-00001-12-0001" + existe +
         "\nlínea 6: AN/41-00001-12-0002" + existe}};
    // The first pass adds 0002 and keeps 0001. By the second both exist, so two rows are reported,
    // yet the tables end the same.
    for (int vez = 0; vez < 2; ++vez) {
        ui::GuionUI g;
        // The script needs only a part of the message: "no se ha" is found both in "no se ha
        // importado" and in "no se han importado". The full text is compared below.
        g.MsgBox("no se ha");
        g.MsgBox("Importación Cuadernos terminada");
        EXPECT_EQ(ImportaCuadernos(bd, ruta), 1);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        ASSERT_EQ(g.Mostrados().size(), 2);
        EXPECT_EQ(g.Mostrados()[0].texto, avisos[vez].join(""));
        EXPECT_EQ(g.Mostrados()[0].estilo, ui::vbExclamation);
        EXPECT_EQ(Cuadernos(bd), QStringList({"AN/41-00001-12-0001|2012|AN/41-00001|~|Cambiada",
                                              "AN/41-00001-12-0002|2012|AN/41-00001|~|Finca Sur"}));
    }
}

TEST_F(FicheroCuadernos, NothingToExport)
{
    ui::GuionUI g;
    g.MsgBox("No hay ningun Cuaderno con datos que exportar");
    EXPECT_EQ(ExportaCuadernos(bd, ruta), 0);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
    // With no notebooks the export ends before creating a file, so no empty one is left behind.
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(FicheroCuadernos, UnwritableFileIsNamed)
{
    Inserta("AN/41-00001-12-0001", 2012, {});
    const QString fichero = env.Ruta("no/existe/Cuadernos.TXT");
    // The second name has a letter the Western code page lacks, so the failure is checked for both
    // encodings the export can choose.
    for (const char* nombre : {"Cortijo", "Ștefan Popescu"}) {   // in the code page or in UTF-8
        SCOPED_TRACE(nombre);
        // No WHERE is needed, as the table holds a single notebook.
        bd.Ejecutar("UPDATE D_CUADERNOS SET DATO7 = " + mdlSQL::Texto(QString::fromUtf8(nombre)));
        ui::GuionUI g;
        g.MsgBox("No se ha podido escribir el archivo " + fichero + ": no existe");
        EXPECT_EQ(ExportaCuadernos(bd, fichero), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        EXPECT_EQ(g.Mostrados().value(0).estilo, ui::vbExclamation);
        EXPECT_FALSE(QFile::exists(fichero));
    }
}

// Names in other alphabets, which the Western code page lacks, come back as they were: the file
// is then written in UTF-8 (marked as such) instead of with question marks in their place.
TEST_F(FicheroCuadernos, NamesOutsideTheCodePageComeBackWhole)
{
    // The last name does fit the Western code page. It goes in the same file to show that its "ñ"
    // also comes back right from UTF-8.
    const QStringList nombres = {"Ștefan Popescu", "Łukasz Wiśniewski", "Ахмед Беннани", "Cortijo Añoro, S.L."};
    Inserta("AN/41-00001-13-0001", 2013, {"AN/41-00001", "~", nombres[3], "~", "~", nombres[0], nombres[1],
                                          nombres[2]});
    ui::GuionUI g;
    g.AceptaMensajes();
    ASSERT_EQ(ExportaCuadernos(bd, ruta), 1);
    const QByteArray bytes = Lee();
    // The UTF-8 mark must be the first three bytes, with the day of the date straight after it.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF") + QByteArray::number(QDate::currentDate().day()) + ","))
        << bytes.left(20).toStdString();
    EXPECT_FALSE(bytes.contains('?'));
    AbreDestino();
    ASSERT_EQ(ImportaCuadernos(destino, ruta), 1);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
    EXPECT_EQ(Cuadernos(destino), Cuadernos(bd));
    // The comparison above would pass if both databases held the same damaged text, so the
    // expected row is also spelled out.
    EXPECT_EQ(Cuadernos(destino).value(0), "AN/41-00001-13-0001|2013|AN/41-00001|~|" + nombres[3] + "|~|~|" +
                                               nombres[0] + "|" + nombres[1] + "|" + nombres[2]);
}

TEST_F(FicheroCuadernos, RefusedFilesAddNothing)
{
    // Three columns, to agree with Cabecera(3): in the cases that use that head with this row,
    // only the crop is wrong.
    const QByteArray fila = "\"AN/41-00001-12-0001\",2012,\"AN/41-00001\"\r\n";
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        const char* mensaje;
        int estilo;
    };
    // Two kinds of refusal. A wrong tag or crop, compared with regard to case, gives "Fichero no
    // válido" with the plain style. Content that cannot be read as announced gives the exclamation
    // style; there the message is left empty and only the style and file name are fixed. The
    // null-byte row passes its length, 16, because a plain literal would end at the \0.
    const Caso casos[] = {
        {"otro cultivo", Cabecera(3, "Fresa") + fila, "Fichero no válido", ui::vbOKOnly},
        {"cultivo en mayusculas", Cabecera(3, "HORTICOLAS") + fila, "Fichero no válido", ui::vbOKOnly},
        {"otra etiqueta", QByteArray("1,2,2013\r\n\"ULVERAAGENDA\",\"Horticolas\"\r\n\"2.0\"\r\n 3 \r\n") + fila,
         "Fichero no válido", ui::vbOKOnly},
        {"vacio", QByteArray(), "", ui::vbExclamation},
        {"solo la fecha", "1,2,2013\r\n", "", ui::vbExclamation},
        {"sin numero de columnas", "1,2,2013\r\n\"ULVERACUADERNOS\",\"Horticolas\"\r\n\"2.0\"\r\n", "",
         ui::vbExclamation},
        {"columnas no numericas", "1,2,2013\r\n\"ULVERACUADERNOS\",\"Horticolas\"\r\n\"2.0\"\r\n\"tres\"\r\n" + fila, "",
         ui::vbExclamation},
        {"cero columnas", Cabecera(0) + fila, "", ui::vbExclamation},
        // a declared count far beyond what the file holds is refused before reserving it
        {"dos mil millones de columnas", Cabecera(2000000000) + fila, "", ui::vbExclamation},
        {"mas columnas que texto", Cabecera(100) + fila, "", ui::vbExclamation},
        {"bytes nulos", Cabecera(3) + QByteArray("\"C1\",2012,\"A\0\"\r\n", 16), "", ui::vbExclamation},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Escribe(c.contenido);
        ui::GuionUI g;
        g.MsgBox(c.mensaje);
        EXPECT_EQ(ImportaCuadernos(bd, ruta), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        ASSERT_EQ(g.Mostrados().size(), 1);
        // the file refused is named
        EXPECT_TRUE(g.Mostrados()[0].texto.contains(ruta)) << g.Mostrados()[0].texto.toStdString();
        EXPECT_EQ(g.Mostrados()[0].estilo, c.estilo);
        // Each refusal leaves the table empty, so the cases need no cleaning between them.
        EXPECT_EQ(Cuenta("D_CUADERNOS"), 0);
    }
    // A file that is not there.
    ui::GuionUI g;
    g.AceptaMensajes();
    EXPECT_EQ(ImportaCuadernos(bd, env.Ruta("no-existe.TXT")), 0);
    EXPECT_EQ(g.Mostrados().value(0).estilo, ui::vbExclamation);
    EXPECT_TRUE(g.Mostrados().value(0).texto.contains(env.Ruta("no-existe.TXT")));
    // what is wrong with a file of another kind or another crop is said
    Escribe(Cabecera(3, "Fresa") + fila);
    // The earlier cases fix the heading of this refusal; here it is the sentence with the reason,
    // which names the crop found and the crop expected.
    g.MsgBox("Sus cuadernos son del cultivo Fresa, no de Horticolas.");
    EXPECT_EQ(ImportaCuadernos(bd, ruta), 0);
    Escribe(QByteArray("1,2,2013\r\n\"ULVERAAGENDA\",\"Horticolas\"\r\n\"2.0\"\r\n 3 \r\n") + fila);
    g.MsgBox("No es un fichero de cuadernos de explotación.");
    EXPECT_EQ(ImportaCuadernos(bd, ruta), 0);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
}

TEST_F(FicheroCuadernos, ColumnsByPositionAsFarAsTheTableGoes)
{
    const QString aviso = "El fichero pertenece a una versión posterior:\nSólo se importan los datos contemplados en esta";
    struct Caso {
        const char *nombre, *versionFichero, *versionLocal;
        int columnas;
        bool avisa;
        const char* esperado;
    };
    // columnas includes CODIGO and ANIO, so 5 leaves A, B and C. The warning depends on versions,
    // not on columns: "10" against "9" gives none because "1" sorts before "9", and the reverse
    // does warn. The last file has 34 columns for a table of 32, so its final two values, "e" and
    // "f", are dropped.
    const Caso casos[] = {
        {"igual con menos columnas", "2.0", "2.0", 5, false, "C1|2012|A|B|C"},
        {"anterior", "1.9", "2.0", 4, false, "C1|2012|A|B"},
        // Versions compare as texts: "10" comes before "9".
        {"10 antes que 9", "10", "9", 4, false, "C1|2012|A|B"},
        {"9 despues de 10", "9", "10", 4, true, "C1|2012|A|B"},
        {"posterior con mas columnas", "3.0", "2.0", 34, true,
         "C1|2012|A|B|C|D|E|F|G|H|I|J|K|L|M|N|O|P|Q|R|S|T|U|V|W|X|Y|Z|a|b|c|d"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Ejecutar("DELETE * FROM D_CUADERNOS");
        // The import compares the version in the file with this global, so each case sets its own.
        gVersCuadExp = c.versionLocal;
        QByteArray fila = "\"C1\", 2012";
        // Column j takes letter j - 2: column 2 is "A" and column 33 is "f".
        for (int j = 2; j < c.columnas; ++j) fila += ",\"" + QByteArray(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh"[j - 2]) + "\"";
        // Rows may break across lines: a row is the next f items.
        fila.replace(",\"B\"", ",\r\n\"B\"");
        Escribe(Cabecera(c.columnas, "Horticolas", c.versionFichero) + fila + "\r\n");
        ui::GuionUI g;
        // Scripted only for later versions, and before the closing message: the warning comes
        // first and does not stop the import.
        if (c.avisa) g.MsgBox(aviso);
        g.MsgBox("Importación Cuadernos terminada");
        EXPECT_EQ(ImportaCuadernos(bd, ruta), 1);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        EXPECT_EQ(Cuadernos(bd), QStringList({c.esperado}));
    }
}

TEST_F(FicheroCuadernos, RowsTheDatabaseRefusesAreSkipped)
{
    // A repeated code, a row without a code, a year that is no number and a row cut short by
    // the end of the file: the rest goes in, and the message names each of them and why.
    Escribe(Cabecera(4) + "\"C1\",2012,\"A\",\"B\"\r\n\"C1\",2013,\"X\",\"Y\"\r\n\"\",2012,\"Sin\",\"codigo\"\r\n"
                          "\"C2\",2012,\"Do\xF1""a\",\"In\xE9s, S.L.\"\r\n"
                          "\"C4\",\"dos mil\",\"E\",\"F\"\r\n"
                          "\"C3\",2012\r\n");
    ui::GuionUI g;
    g.MsgBox("no se han importado como venían");
    g.MsgBox("Importación Cuadernos terminada");
    // Skipped rows do not make the import fail: it still returns 1.
    EXPECT_EQ(ImportaCuadernos(bd, ruta), 1);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
    // C1 keeps the values of its first row, and C2 goes in although two refused rows come before
    // it.
    EXPECT_EQ(Cuadernos(bd), QStringList({"C1|2012|A|B", "C2|2012|Doña|Inés, S.L."}));
    ASSERT_EQ(g.Mostrados().size(), 2);
    EXPECT_EQ(g.Mostrados()[0].texto.split('\n'),
              QStringList({"Del fichero " + ruta + " 4 filas no se han importado como venían:",
                           "línea 6: C1: ya existe en esta base de datos y se ha dejado como estaba",
                           "línea 7: un cuaderno sin código",
                           "línea 9: C4: no se ha importado: No coinciden los tipos de datos en la expresión de "
                           "criterios.",
                           "línea 10: C3: la fila está incompleta (el fichero termina en ella)"}));
}

TEST_F(FicheroCuadernos, CommandsAskForTheFile)
{
    Inserta("AN/41-00001-12-0001", 2012, {"AN/41-00001"});
    {
        ui::GuionUI g;   // a cancelled dialog ends the command
        // An empty answer stands for the cancelled dialog. Both commands then return 0.
        g.Espera("Guardar", "Fichero Exportación", "");
        EXPECT_EQ(ComandoExportar(bd), 0);
        g.Espera("Abrir", "Seleccionar Fichero Cuadernos", "");
        EXPECT_EQ(ComandoImportar(bd), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        // The two entries are the dialogs themselves, so no message followed either cancellation.
        EXPECT_EQ(g.Mostrados().size(), 2);
    }
    AbreDestino();
    ui::GuionUI g;
    // One script covers both commands in calling order: each asks for its file and then shows its
    // closing message. The path answered to the save dialog is given again to the open dialog, so
    // the import reads what was just exported.
    g.Espera("Guardar", "Fichero Exportación", ruta);
    g.MsgBox("Exportación Cuadernos terminada");
    g.Espera("Abrir", "Seleccionar Fichero Cuadernos", ruta);
    g.MsgBox("Importación Cuadernos terminada");
    EXPECT_EQ(ComandoExportar(bd), 1);
    EXPECT_EQ(ComandoImportar(destino), 1);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
    EXPECT_EQ(Cuadernos(destino), Cuadernos(bd));
}

}   // namespace
