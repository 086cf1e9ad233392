// The list exchange text files: bytes written, and what reading them adds.
#include "FixtureEditor.h"

#include "FallosArchivo.h"
#include "lists/mdlFuncionesListas.h"

using namespace fixed;
namespace mf = mdlFunciones;

namespace {

// Checks the exports and imports of the list and product tables through real files and databases,
// comparing the exact bytes written and the rows read back. Listas() and Productos() fill bd, and
// a test calls the one it needs before it exports; a second database receives the round trips.
// Expected message boxes are scripted in a GuionUI before the calls, and its Errores() is read
// after them. The calls return 1 or 0, which tells whether the file was handled and is not a count
// of rows. List files are read whatever their header says, while table files are refused unless it
// matches.
class Ficheros : public ConBD {
protected:
    // Each list gets one code marked -1 and one marked 0, both with values, so an export has
    // something to leave out: P07 among the parcels and RIEGO among the operations. The two P05
    // texts carry a comma and double quotes, the characters that could break a quoted text line.
    void Listas()
    {
        for (const char* s : {
                 "INSERT INTO X_PARCELAS VALUES ('P05', -1)",
                 "INSERT INTO X_PARCELAS VALUES ('P07', 0)",
                 "INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Arcilloso, pesado')",
                 "INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Franco \"limoso\"')",
                 "INSERT INTO Z_DATOS_PAR VALUES ('P07', 'Goteo')",   // list not open: not exported
                 "INSERT INTO X_OPC VALUES ('LABOREO', 2, -1)",
                 "INSERT INTO X_OPC VALUES ('RIEGO', 3, 0)",
                 "INSERT INTO Z_DATOS_OPC VALUES ('LABOREO', 2, 'Grada de discos')",
                 "INSERT INTO Z_DATOS_OPC VALUES ('RIEGO', 3, 'Aspersión')",
             })
            bd.Ejecutar(QString::fromUtf8(s));
    }
    // The PRODUCTOS rows go in out of order and with Nulls in different columns, so the export has
    // to sort them itself. Accented letters and the inverted question mark are there for the code
    // page conversion.
    void Productos()
    {
        for (const char* s : {
                 "INSERT INTO PRODUCTOS_PI VALUES ('1', 'ABAMECTINA', 'Autorizado en hortícolas', Null, 'SI', 'ARAÑA ROJA')",
                 "INSERT INTO PRODUCTOS_PI VALUES ('1', 'ACEITE DE PARAFINA', Null, 'R1, R2', '¿?', Null)",
                 "INSERT INTO PRODUCTOS_PI VALUES ('2', 'GLIFOSATO', Null, Null, 'NO', Null)",
                 "INSERT INTO PRODUCTOS VALUES ('2', 'GLIFOSATO', 'HERBOL', '36', 'AGRO SA', Null, '21')",
                 "INSERT INTO PRODUCTOS VALUES ('1', 'ABAMECTINA', 'VERTIMEC', '1,8', 'SYN', 'ES-1', '3')",
                 "INSERT INTO PRODUCTOS VALUES ('1', 'ABAMECTINA', 'ABAMEC', '1,8', 'SUR', Null, 'No Presenta')",
                 "INSERT INTO PRODUCTOS VALUES ('1', 'ABAMECTINA', 'AB 5', '5', 'SUR', Null, Null)",
             })
            bd.Ejecutar(QString::fromUtf8(s));
    }
    // The functions under test take folder and file name apart; this joins them the same way, so
    // that a test looks at the very file they use.
    QString Ruta(const QString& f) const { return Carpeta() + "/" + f; }
};

TEST_F(Ficheros, ParcelListsAreWrittenWithTheirHeaderQuotesAndCrLf)
{
    Listas();
    ui::GuionUI g;
    // The result is 1 although two rows are written.
    EXPECT_EQ(mf::ExportaListasParcela(bd, "Z_DATOS_PAR", Carpeta(), "DPARCELA.TXT"), 1);
    // Inner double quotes come out as hyphens, since a quote would end the text early; the comma
    // can stay because the whole text is quoted.
    EXPECT_EQ(LeeBytes(Ruta("DPARCELA.TXT")),
              QByteArray("\"DPARCELA.TXT\",\"ver5.3\"\r\n"
                         "\"P05\",\"Arcilloso, pesado\"\r\n"
                         "\"P05\",\"Franco -limoso-\"\r\n"));
    EXPECT_EQ(mf::ExportaListasOpc(bd, "Z_DATOS_OPC", Carpeta(), "OPERACIONES.TXT"), 1);
    // The number is written bare, unlike the texts around it, and RIEGO is missing because its
    // flag is 0.
    EXPECT_EQ(LeeBytes(Ruta("OPERACIONES.TXT")),
              QByteArray("\"OPERACIONES.TXT\",\"ver5.3\"\r\n\"LABOREO\",2,\"Grada de discos\"\r\n"));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(Ficheros, ListValuesComeBackWholeAndOnlyNewOnesAreAdded)
{
    Listas();
    {
        ui::GuionUI g;
        // ASSERT instead of EXPECT, because the imports below have nothing to read if an export
        // fails.
        ASSERT_EQ(mf::ExportaListasParcela(bd, "Z_DATOS_PAR", Carpeta(), "DPARCELA.TXT"), 1);
        ASSERT_EQ(mf::ExportaListasOpc(bd, "Z_DATOS_OPC", Carpeta(), "OPERACIONES.TXT"), 1);
    }
    // Another database that already holds one of the values.
    BDatos otra;
    CreaBD(otra, env.Ruta("otra.mdb"), EsquemaDatos());
    otra.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Arcilloso, pesado')");
    otra.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P09', 'Propio')");
    ui::GuionUI g;
    // One of the two lines in the file is already in the table, and the import still gives 1.
    EXPECT_EQ(mf::ImportaListasParcela(otra, "Z_DATOS_PAR", Carpeta(), "DPARCELA.TXT"), 1);
    EXPECT_EQ(mf::ImportaListasOpc(otra, "Z_DATOS_OPC", Carpeta(), "OPERACIONES.TXT"), 1);
    // The hyphens stay: the original double quotes are lost on export and the import cannot
    // restore them. P09, which is not in the file, is left as it was.
    EXPECT_EQ(Filas(otra, "SELECT * FROM Z_DATOS_PAR ORDER BY CODDATO, DESCDATO"),
              QStringList({"P05|Arcilloso, pesado", "P05|Franco -limoso-", "P09|Propio"}));
    EXPECT_EQ(Filas(otra, "SELECT * FROM Z_DATOS_OPC"), QStringList({"LABOREO|2|Grada de discos"}));
    EXPECT_TRUE(g.Errores().isEmpty());
}

TEST_F(Ficheros, IncompleteListLinesAddNothingAndTheHeaderIsNotExamined)
{
    // The header names another file and another version, yet the lines below it count. An empty
    // text and an empty code each drop their own line only, and the blank line at the end does no
    // harm.
    Escribe(Ruta("DPARCELA.TXT"), "\"OTRO.TXT\",\"1.0\"\r\n\"P05\",\"\"\r\n\"\",\"Suelto\"\r\n\"P05\",\"Bueno\"\r\n\r\n");
    // For operations the number must be there too: 0 drops the line just as an empty type does.
    // RIEGO comes last to show that reading goes on after dropped lines.
    Escribe(Ruta("OPERACIONES.TXT"),
            "\"OPERACIONES.TXT\",\"x\"\r\n\"LABOREO\",0,\"Cero\"\r\n\"\",2,\"Sin tipo\"\r\n\"RIEGO\",3,\"Pivot\"\r\n");
    ui::GuionUI g;
    EXPECT_EQ(mf::ImportaListasParcela(bd, "Z_DATOS_PAR", Carpeta(), "DPARCELA.TXT"), 1);
    EXPECT_EQ(mf::ImportaListasOpc(bd, "Z_DATOS_OPC", Carpeta(), "OPERACIONES.TXT"), 1);
    EXPECT_EQ(Filas(bd, "SELECT * FROM Z_DATOS_PAR"), QStringList({"P05|Bueno"}));
    EXPECT_EQ(Filas(bd, "SELECT * FROM Z_DATOS_OPC"), QStringList({"RIEGO|3|Pivot"}));
}

TEST_F(Ficheros, NothingToExportWarnsAndLeavesAnExistingFileAlone)
{
    // Known content, so that a file emptied or rewritten by the export would show up below.
    Escribe(Ruta("DPARCELA.TXT"), "antes");
    ui::GuionUI g;
    // Scripted in the order of the exports that show them. The LMR export has no box here because
    // it is expected to stay silent.
    g.MsgBox("No se encuentra lista datos-parcela que exportar");
    g.MsgBox("No se encuentra lista datos-operaciones que exportar");
    EXPECT_EQ(mf::ExportaListasParcela(bd, "Z_DATOS_PAR", Carpeta(), "DPARCELA.TXT"), 0);
    EXPECT_EQ(mf::ExportaListasOpc(bd, "Z_DATOS_OPC", Carpeta(), "OPERACIONES.TXT"), 0);
    // An empty table gives 0 silently.
    EXPECT_EQ(mf::ExportaTablaProductos(bd, "LMR", Carpeta(), "LMR.TXT"), 0);
    // The file may not be truncated before it is known that there are rows to write.
    EXPECT_EQ(LeeBytes(Ruta("DPARCELA.TXT")), QByteArray("antes"));
    EXPECT_FALSE(QFile::exists(Ruta("OPERACIONES.TXT")));
    EXPECT_FALSE(QFile::exists(Ruta("LMR.TXT")));
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(Ficheros, MissingOrEmptyListFilesAreReported)
{
    // DPARCELA.TXT exists with no bytes while the other two files do not exist at all; for a list
    // both cases give the same message.
    Escribe(Ruta("DPARCELA.TXT"), "");
    ui::GuionUI g;
    // The list messages end with the folder, whereas the one for tables names the file.
    g.MsgBox("No se encuentra fichero con listas datos parcela: " + Carpeta());
    g.MsgBox("No se encuentra fichero con listas datos operaciones: " + Carpeta());
    g.MsgBox("No se encuentra el fichero LMR.TXT");
    EXPECT_EQ(mf::ImportaListasParcela(bd, "Z_DATOS_PAR", Carpeta(), "DPARCELA.TXT"), 0);
    EXPECT_EQ(mf::ImportaListasOpc(bd, "Z_DATOS_OPC", Carpeta(), "OPERACIONES.TXT"), 0);
    EXPECT_EQ(mf::ImportaTablaProductos(bd, "LMR", Carpeta(), "LMR.TXT"), 0);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(Ficheros, TablesAreWrittenInOrderWithColumnCountAndEmptyTextsForNull)
{
    Productos();
    // One row covers a decimal number, inner quotes, an accented letter and a Null.
    bd.Ejecutar("INSERT INTO LMR VALUES ('ABAMECTINA', 0.05, 'Suma de \"isómeros\"', Null)");
    ui::GuionUI g;
    ASSERT_EQ(mf::ExportaTablaProductos(bd, "PRODUCTOS", Carpeta(), "PRODUCTOS.TXT"), 1);
    ASSERT_EQ(mf::ExportaTablaProductos(bd, "PRODUCTOS_PI", Carpeta(), "MACTIVAS.TXT"), 1);
    ASSERT_EQ(mf::ExportaTablaProductos(bd, "LMR", Carpeta(), "LMR.TXT"), 1);
    // The third header item is the number of columns, 7 here. Rows go by code and active
    // substance, then the 1,8 rows come before the 5 row; the trade name decides only between
    // ABAMEC and VERTIMEC, otherwise AB 5 would not be last.
    EXPECT_EQ(LeeBytes(Ruta("PRODUCTOS.TXT")),
              QByteArray("\"PRODUCTOS.TXT\",\"ver5.3\",7\r\n"
                         "\"1\",\"ABAMECTINA\",\"ABAMEC\",\"1,8\",\"SUR\",\"\",\"No Presenta\"\r\n"
                         "\"1\",\"ABAMECTINA\",\"VERTIMEC\",\"1,8\",\"SYN\",\"ES-1\",\"3\"\r\n"
                         "\"1\",\"ABAMECTINA\",\"AB 5\",\"5\",\"SUR\",\"\",\"\"\r\n"
                         "\"2\",\"GLIFOSATO\",\"HERBOL\",\"36\",\"AGRO SA\",\"\",\"21\"\r\n"));
    // One byte per character in the Western code page; the decimal comma of the settings.
    EXPECT_EQ(LeeBytes(Ruta("LMR.TXT")),
              QByteArray("\"LMR.TXT\",\"ver5.3\",4\r\n\"ABAMECTINA\",\"0,05\",\"Suma de -is\xF3meros-\",\"\"\r\n"));
    // The literals are split after \xED and \xD1 because a hex escape takes every hex digit that
    // follows, and the c of "colas" and the A after \xD1 are hex digits. \xF3 above needs no
    // split, as m is not one.
    EXPECT_TRUE(LeeBytes(Ruta("MACTIVAS.TXT")).contains("\"1\",\"ABAMECTINA\",\"Autorizado en hort\xED" "colas\",\"\",\"SI\",\"ARA\xD1" "A ROJA\"\r\n"));
}

TEST_F(Ficheros, TablesComeBackWithTheirNullsAndNumbers)
{
    Productos();
    bd.Ejecutar("INSERT INTO LMR VALUES ('ABAMECTINA', 0.05, 'Suma', Null)");
    // Taken before the export and sorted explicitly, since row order without ORDER BY is not
    // guaranteed and the two databases were filled in different orders.
    const QStringList pi = Filas(bd, "SELECT * FROM PRODUCTOS_PI ORDER BY CODDATO, MATERIA_ACTIVA");
    const QStringList pr = Filas(bd, "SELECT * FROM PRODUCTOS ORDER BY CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL");
    const QStringList lmr = Filas(bd, "SELECT * FROM LMR");
    ui::GuionUI g;
    ASSERT_EQ(mf::ExportaTablaProductos(bd, "PRODUCTOS_PI", Carpeta(), "MACTIVAS.TXT"), 1);
    ASSERT_EQ(mf::ExportaTablaProductos(bd, "PRODUCTOS", Carpeta(), "PRODUCTOS.TXT"), 1);
    ASSERT_EQ(mf::ExportaTablaProductos(bd, "LMR", Carpeta(), "LMR.TXT"), 1);
    BDatos otra;
    CreaBD(otra, env.Ruta("otra.mdb"), EsquemaDatos());
    EXPECT_EQ(mf::ImportaTablaProductos(otra, "PRODUCTOS_PI", Carpeta(), "MACTIVAS.TXT"), 1);
    EXPECT_EQ(mf::ImportaTablaProductos(otra, "PRODUCTOS", Carpeta(), "PRODUCTOS.TXT"), 1);
    EXPECT_EQ(mf::ImportaTablaProductos(otra, "LMR", Carpeta(), "LMR.TXT"), 1);
    // Nulls were written as empty texts, so this equality holds only if the import turns an empty
    // text back into Null.
    EXPECT_EQ(Filas(otra, "SELECT * FROM PRODUCTOS_PI ORDER BY CODDATO, MATERIA_ACTIVA"), pi);
    EXPECT_EQ(Filas(otra, "SELECT * FROM PRODUCTOS ORDER BY CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL"), pr);
    EXPECT_EQ(Filas(otra, "SELECT * FROM LMR"), lmr);
    // Importing again adds nothing: every row is refused by the key and dropped silently.
    EXPECT_EQ(mf::ImportaTablaProductos(otra, "PRODUCTOS", Carpeta(), "PRODUCTOS.TXT"), 1);
    EXPECT_EQ(Filas(otra, "SELECT * FROM PRODUCTOS ORDER BY CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL"), pr);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

// A table file whose header is refused adds nothing and shows nothing.
TEST_F(Ficheros, TableFilesOfAnotherListOrVersionAreRefused)
{
    // A complete row with four items, so that only the header can be the reason for adding
    // nothing.
    const QByteArray fila = "\"SPINOSAD\",\"0,5\",\"\",\"\"\r\n";
    // Each case departs in one item from the accepted header "LMR.TXT","ver5.3",4. The first one
    // shows that the version is compared with regard to case.
    const struct {
        const char* caso;
        QByteArray cabecera;
    } casos[] = {
        {"version in capitals", "\"LMR.TXT\",\"VER5.3\",4\r\n"},
        {"version without ver", "\"LMR.TXT\",\"5.3\",4\r\n"},
        {"file of another list", "\"MACTIVAS.TXT\",\"ver5.3\",4\r\n"},
        {"no column count", "\"LMR.TXT\",\"ver5.3\"\r\n"},
        {"column count not a number", "\"LMR.TXT\",\"ver5.3\",\"x\"\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Every case overwrites the same file, and bd stays empty throughout, so a row let in by
        // one case would also fail the later ones.
        Escribe(Ruta("LMR.TXT"), c.cabecera + fila);
        ui::GuionUI g;
        EXPECT_EQ(mf::ImportaTablaProductos(bd, "LMR", Carpeta(), "LMR.TXT"), 0);
        // The separate header check has to agree with what the import does.
        EXPECT_FALSE(mf::CabeceraTablaAceptada(Carpeta(), "LMR.TXT"));
        EXPECT_TRUE(Filas(bd, "SELECT * FROM LMR").isEmpty());
        EXPECT_TRUE(g.Errores().isEmpty());
    }
    // An empty table file: 0 without a message.
    Escribe(Ruta("LMR.TXT"), "");
    // Unlike a missing table file, which brings up a message, an empty one is passed over in
    // silence.
    ui::GuionUI g;
    EXPECT_EQ(mf::ImportaTablaProductos(bd, "LMR", Carpeta(), "LMR.TXT"), 0);
    EXPECT_TRUE(g.Errores().isEmpty());
}

TEST_F(Ficheros, TableRecordsAreBoundByPositionAndRefusedRowsDropped)
{
    // 3 items for a 4-column table; then 6 items; a repeated key in between.
    Escribe(Ruta("LMR.TXT"), "\"LMR.TXT\",\"ver5.3\",3\r\n"
                             "\"SPINOSAD\",\"0,5\",\"Spinosyn A, D\"\r\n"
                             "\"SPINOSAD\",\"9\",\"repetida\"\r\n"
                             "\"AZUFRE\",\"\",\"Azufre\"\r\n");
    ui::GuionUI g;
    // The second SPINOSAD row is refused by the key, but AZUFRE after it still goes in, so one
    // refused row does not end the import.
    EXPECT_EQ(mf::ImportaTablaProductos(bd, "LMR", Carpeta(), "LMR.TXT"), 1);
    // The first SPINOSAD keeps its 0,5. The fourth column, which has no item in the file, becomes
    // Null, shown as ~, and so does the empty number of AZUFRE.
    EXPECT_EQ(Filas(bd, "SELECT * FROM LMR ORDER BY M_ACTIVA"),
              QStringList({"AZUFRE|~|Azufre|~", "SPINOSAD|0,5|Spinosyn A, D|~"}));
    Escribe(Ruta("LMR.TXT"), "\"LMR.TXT\",\"ver5.3\",6\r\n"
                             "\"COBRE\",\"20\",\"Cobre\",\"2024\",\"sobra\",\"sobra\"\r\n"
                             "\"ZIRAM\",1.5,\"\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(mf::ImportaTablaProductos(bd, "LMR", Carpeta(), "LMR.TXT"), 1);
    // Items beyond the fourth are ignored. A quoted "20" and a bare 1.5 both end up as numbers,
    // the latter shown with the decimal comma. The WHERE leaves out the rows of the first import,
    // which are still in the table.
    EXPECT_EQ(Filas(bd, "SELECT * FROM LMR WHERE M_ACTIVA IN ('COBRE', 'ZIRAM') ORDER BY M_ACTIVA"),
              QStringList({"COBRE|20|Cobre|2024", "ZIRAM|1,5|~|~"}));
    EXPECT_TRUE(g.Errores().isEmpty());
}

TEST_F(Ficheros, AFileThatCannotBeWrittenCountsAsNotExported)
{
    // Rows are needed here: with an empty table the 0 would come from having nothing to export and
    // not from the folder that does not exist.
    Productos();
    ui::GuionUI g;
    EXPECT_EQ(mf::ExportaTablaProductos(bd, "PRODUCTOS", env.Ruta("no/existe"), "PRODUCTOS.TXT"), 0);
    EXPECT_TRUE(g.Errores().isEmpty());
}

}  // namespace

// A list file is imported whole or not at all, also when the disk fills up half-way: the
// engine then undoes the transaction, and no row written after that may stay on its own.
TEST_F(Ficheros, AListImportOnAFullDiskLeavesNothingAndSaysWhy)
{
    // Declared before the database, so it is destroyed after it and the disk outlasts the open
    // file.
    DiscoPequenio disco(env.Ruta("disco"), 600);
    if (!disco.Montado()) GTEST_SKIP() << "a small disk of its own (tmpfs) cannot be mounted here";
    BDatos lleno;
    CreaBD(lleno, env.Ruta("disco") + "/lleno.mdb", EsquemaDatos());
    // Stored before the import starts, so undoing the import must leave this row in place.
    lleno.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Antes')");
    QByteArray texto = "\"DPARCELA.TXT\",\"ver5.3\"\r\n";
    // more than the engine's cache holds, so that it writes to the disk before the end
    for (int i = 0; i < 40000; ++i)
        texto += "\"P05\",\"Valor " + QByteArray::number(100000 + i) + " " + QByteArray(36, 'v') + "\"\r\n";
    // Each line has 59 bytes, so the 40000 lines make about 2.36 million. The numbers run from
    // 100000 to 139999, which keeps every value different and none is skipped as already present.
    Escribe(Ruta("DPARCELA.TXT"), texto);
    // Only now, because creating the database and storing its first row need the space.
    disco.Llena(60000);   // room for single rows once the engine has undone the transaction
    ui::GuionUI g;
    // A single box for the whole import, not one for each row that fails.
    g.MsgBox("No hay espacio suficiente en el disco");
    EXPECT_EQ(mf::ImportaListasParcela(lleno, "Z_DATOS_PAR", Carpeta(), "DPARCELA.TXT"), 0);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas(lleno, "SELECT * FROM Z_DATOS_PAR"), QStringList({"P05|Antes"}));
}
