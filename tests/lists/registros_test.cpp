// Product, residue-limit and integrated-production readers; notebook, operator, machine
// and column readers.
#include "FixtureListas.h"

using namespace mdlVariables;
using namespace mdlLeeCombos;
using fixlis::Claves;
using fixlis::Filas;
using fixlis::Parcela;
using fixlis::Textos;

namespace {

// Runs the record readers against two sets of rows, one for products and their substances and one
// for notebooks, operators, machines and parcels, and compares both the filled widget and the
// returned number. That number has no common meaning: it may be a flag, a count of values or a
// negative notice, so each reader's cases pin it down. Globals such as gSoloPPI, gNumCultivo and
// gDatoCodParcCE steer the queries and are set before the call. Where a reader reports trouble in
// a message box, the test announces the message to a GuionUI first and then checks that it noted
// no errors.
class Productos : public fixlis::ConBD {
protected:
    void SetUp() override
    {
        QStringList s = {TablaDeSerie("datos.sql", "PRODUCTOS_PI"), TablaDeSerie("datos.sql", "PRODUCTOS")};
        // The fifth column, SI or NO, is what the gSoloPPI preference filters on. Types 1 and 5
        // have one substance of each kind, so the filter has something to remove in both.
        const char* pi[][6] = {
            {"1", "Abamectina", "Ornamentales", "R1", "SI", "Araña roja"},
            {"1", "Deltametrina", "", "", "NO", ""},
            {"2", "Azufre", "", "", "SI", "Oídio"},
            {"5", "Oxicloruro de cobre", "", "", "SI", ""},
            {"5", "Mancozeb", "", "", "NO", ""},
            {"3", "Glifosato", "", "", "NO", ""},
            {"8", "Aceite de parafina", "", "", "NO", ""},
            {"9", "Feromona", "", "", "NO", ""},
        };
        // Values are placed between quotes as they are, so a row with an apostrophe would need it
        // doubled here.
        for (const auto& r : pi)
            s << QString("INSERT INTO PRODUCTOS_PI VALUES ('%1', '%2', '%3', '%4', '%5', '%6')")
                     .arg(r[0], r[1], r[2], r[3], r[4], r[5]);
        // CODDATO is part of the key: every product carries its substance's type
        const char* pr[][5] = {
            {"1", "Abamectina", "Vertimec", "1,8%", "Syngenta"}, {"1", "Abamectina", "Abamex", "1,8%", "agroquímica"},
            {"1", "Abamectina", "Abafin", "3,6%", "agroquímica"}, {"1", "Deltametrina", "Decis", "2,5%", "Bayer"},
            {"2", "Azufre", "Thiovit", "80%", "Syngenta"}, {"5", "Oxicloruro de cobre", "Cuprocol", "70%", "Syngenta"},
            {"5", "Mancozeb", "Dithane", "80%", "Dow"}, {"3", "Glifosato", "Roundup", "36%", "Bayer"},
            {"8", "Aceite de parafina", "Óleo verano", "83%", "agroquímica"}, {"9", "Feromona", "Trampa", "", ""},
            {"4", "Sin ficha", "Huérfano", "10%", "Nadie"},
        };
        // Huérfano has a type and a substance without a row in PRODUCTOS_PI, and no case expects
        // to see it.
        for (const auto& r : pr)
            s << QString("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, RIQUEZA, EMPRESA) "
                         "VALUES ('%1', '%2', '%3', '%4', '%5')").arg(r[0], r[1], r[2], r[3], r[4]);
        Crea(s);
    }
};

TEST_F(Productos, ListaSegunTipoNivelYPreferencia)
{
    // Type "9" takes in several types: Roundup is stored under 3 and Trampa under 9, and Óleo
    // verano (8) joins them for PANUAL. The later filters add up: substance Abamectina with
    // company agroquímica leaves Abamex and Abafin, hence 1,8% and 3,6%, without Vertimec. With
    // "Aba" the substance is ignored, so the 2,5% of Decis appears too.
    struct Caso {
        const char* tipo;
        bool soloPPI;
        const char* tipoCultivo;
        int nivel;
        const char *columna, *materia, *riqueza, *empresa;
        QStringList esperado;
    } casos[] = {
        {"1", false, "ANUAL", 1, "NOMBRE_COMERCIAL", "", "", "", {"Abafin", "Abamex", "Decis", "Vertimec"}},
        {"1", true, "ANUAL", 1, "NOMBRE_COMERCIAL", "", "", "", {"Abafin", "Abamex", "Vertimec"}},
        {"5", true, "ANUAL", 1, "NOMBRE_COMERCIAL", "", "", "", {"Cuprocol"}},
        {"9", true, "ANUAL", 1, "NOMBRE_COMERCIAL", "", "", "", {"Roundup", "Trampa"}},   // many types: not narrowed
        {"9", false, "PANUAL", 1, "NOMBRE_COMERCIAL", "", "", "", {"Óleo verano", "Roundup", "Trampa"}},
        {"8", false, "ANUAL", 1, "NOMBRE_COMERCIAL", "", "", "", {"Óleo verano"}},
        {"1", false, "ANUAL", 2, "MATERIA_ACTIVA", "", "", "", {"Abamectina", "Deltametrina"}},
        {"1", false, "ANUAL", 3, "RIQUEZA", "Abamectina", "", "agroquímica", {"1,8%", "3,6%"}},
        {"1", false, "ANUAL", 3, "RIQUEZA", "Aba", "", "", {"1,8%", "2,5%", "3,6%"}},   // short substance: no filter
        {"1", false, "ANUAL", 4, "EMPRESA", "Abamectina", "1,8%", "", {"agroquímica", "Syngenta"}},
        {"9", false, "ANUAL", 3, "RIQUEZA", "Feromona", "", "", {}},                    // empty values skipped
        {"1", false, "ANUAL", 4, "EMPRESA", "D'Artagnan", "", "", {}},
    };
    for (const auto& c : casos) {
        gSoloPPI = c.soloPPI;
        gTipoCultivo = c.tipoCultivo;
        // Left in the list on purpose: every expected result lacks it, so the reader must empty
        // the list even when it finds nothing.
        lst.addItem("viejo");
        const int n = LeeProductos(bd, &lst, c.tipo, c.nivel, c.columna, "", c.materia, c.riqueza, c.empresa);
        EXPECT_EQ(Textos(&lst), c.esperado) << c.tipo << " " << c.nivel << " " << c.columna << " " << c.materia;
        // The result tells whether rows were found, not how many items were listed. Feromona has a
        // product whose richness is empty, which gives a positive result and an empty list, while
        // the unknown D'Artagnan gives 0.
        if (c.esperado.isEmpty() && QString(c.materia) != "Feromona") {
            EXPECT_EQ(n, 0);
        } else {
            EXPECT_GT(n, 0);
        }
    }
}

TEST_F(Productos, DatosDeProduccionIntegrada)
{
    // The four output texts start with "x" so that one left untouched would be noticed. When
    // nothing matches they come back empty and the result is still 1, so the caller cannot tell
    // from the result that the substance is missing.
    QString no = "x", res = "x", prop = "x", pla = "x";
    EXPECT_EQ(LeeDatosPI(bd, "Abamectina", "1", no, res, prop, pla), 1);
    EXPECT_EQ(QStringList({no, res, prop, pla}), QStringList({"Ornamentales", "R1", "SI", "Araña roja"}));
    // Abamectina is stored under type 1, so asking for it under type 5 finds no row and clears the
    // values of the previous call.
    EXPECT_EQ(LeeDatosPI(bd, "Abamectina", "5", no, res, prop, pla), 1);   // single type: must match
    EXPECT_EQ(QStringList({no, res, prop, pla}), QStringList({"", "", "", ""}));
    EXPECT_EQ(LeeDatosPI(bd, "Azufre", "9", no, res, prop, pla), 1);       // other types: whatever its type
    EXPECT_EQ(QStringList({no, res, prop, pla}), QStringList({"", "", "SI", "Oídio"}));
    EXPECT_EQ(LeeDatosPI(bd, "D'Artagnan", "1", no, res, prop, pla), 1);
    EXPECT_EQ(QStringList({no, res, prop, pla}), QStringList({"", "", "", ""}));
}

TEST_F(Productos, LimitesDeResiduosPorCultivo)
{
    // Limits are written with two decimals and the separator in gSepDecimal, so 0.5 becomes 0,50
    // or 0.50. The ending depends on crop and column. A Null second limit is left out together
    // with the M of the first, whereas a Null first limit is replaced by "LMR No armonizado". For
    // Arroz the second column is passed but its 3 is not shown.
    struct Caso {
        const char *cultivo, *columnas, *fila, *col1, *col2, *sep;
        const char* esperado;
    } casos[] = {
        {"Olivo", "LMR SINGLE, LMR_ALMAZARA SINGLE", "0.5, 1", "LMR", "LMR_ALMAZARA", ",", "Cobre /0,50M/1,00A"},
        {"Olivo", "LMR SINGLE, LMR_ALMAZARA SINGLE", "0.5, Null", "LMR", "LMR_ALMAZARA", ".", "Cobre /0.50"},
        {"Olivo", "LMR SINGLE, LMR_ALMAZARA SINGLE", "Null, 2", "LMR", "LMR_ALMAZARA", ",",
         "Cobre LMR No armonizado M/2,00A"},
        {"Vid", "LMR_VINIFICACION SINGLE, LMR_MESA SINGLE", "50, 25", "LMR_VINIFICACION", "LMR_MESA", ",",
         "Cobre /50,00V/25,00M ppm"},
        {"Melocoton", "LMR_MELOC SINGLE, LMR_CIRUE SINGLE", "3, 2", "LMR_CIRUE", "", ",", "Cobre /2,00 Cir"},
        {"Horticolas", "LMR_Tomate SINGLE", "0.02", "LMR_Tomate", "", ",", "Cobre /0,02 Tom"},
        {"Citricos", "LMR_NARAN SINGLE", "0.3", "LMR_NARAN", "", ",", "Cobre /0,30NAR"},
        {"Arroz", "LMR SINGLE, LMR2 SINGLE", "125.5, 3", "LMR", "LMR2", ",", "Cobre /125,50"},
    };
    for (const auto& c : casos) {
        gCultivo = c.cultivo;
        gSepDecimal = c.sep;
        // The limit columns differ from crop to crop, so the table is made again for each case
        // with the columns that case names.
        bd.Ejecutar("DROP TABLE IF EXISTS LMR");
        bd.Ejecutar(QString("CREATE TABLE LMR (M_ACTIVA TEXT(50), %1, DESCRESIDUO TEXT(255))").arg(c.columnas));
        lst.clear();
        lst.addItem("(Sin dato - Borrar dato)");   // the caller's own first entries stay
        // The table is still empty, so the result is 0 and the list must keep just the caller's
        // entry; the count of 3 further down would reveal anything added here.
        EXPECT_EQ(LeeLMR(bd, &lst, c.col1, c.col2, ""), 0) << c.cultivo;
        // Taking " SINGLE" out of the column definitions leaves the bare names the INSERT needs:
        // "LMR SINGLE, LMR_ALMAZARA SINGLE" becomes "LMR, LMR_ALMAZARA".
        bd.Ejecutar(QString("INSERT INTO LMR (M_ACTIVA, %1) VALUES ('Cobre', %2)")
                        .arg(QString(c.columnas).remove(" SINGLE"), c.fila));
        // Stored after Cobre but expected before it, which shows that the list is ordered by
        // substance. With no limits given, its columns are Null and it gets the "No armonizado"
        // text.
        bd.Ejecutar("INSERT INTO LMR (M_ACTIVA) VALUES ('Abamectina')");
        EXPECT_EQ(LeeLMR(bd, &lst, c.col1, c.col2, ""), 1);
        // Two substances give a result of 1 above, so the count has to come from the list. It
        // stops the test when wrong, because item(1) or item(2) would be null on a shorter list.
        ASSERT_EQ(lst.count(), 3) << c.cultivo;
        EXPECT_EQ(lst.item(0)->text(), "(Sin dato - Borrar dato)");
        EXPECT_TRUE(lst.item(1)->text().startsWith("Abamectina LMR No armonizado ")) << lst.item(1)->text().toStdString();
        EXPECT_EQ(lst.item(2)->text(), c.esperado) << c.cultivo;
    }
}

// Rows for the notebook, operator, machine, column and parcel readers, with the awkward forms
// these must cope with: trailing blanks in a notebook code, Null and empty names, one code with
// several values, and quotes inside values.
class Registros : public fixlis::ConBD {
protected:
    void SetUp() override
    {
        // The notebook codes come in two forms, with "/" and with "-", because the readers filter
        // by that character. OPI-1 also has an agenda row of type 3, "Otra cosa", which must not
        // turn up among the operators of type 22.
        Crea({fixlis::TablaParcelas(),
              TablaDeSerie("datos.sql", "D_CUADERNOS"),
              "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('AB/0001  ', 2012, 'Finca Norte')",
              "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('AB-0002', 2012, 'Vieja')",
              "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('AC/0003', 2012, '')",
              "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('ZZ/0009', 2013, Null)",
              "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('YY-0001', 2010, Null)",
              TablaDeSerie("datos.sql", "D_AGENDA"),
              "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO2, DATO3) "
              "VALUES ('OPI-2', 22, 'Agro', 'S.A.', 'Sur')",
              "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO2, DATO3) "
              "VALUES ('OPI-1', 22, 'Cooperativa', Null, 'San Isidro')",
              "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO2, DATO3) "
              "VALUES ('OPI-1', 3, 'Otra cosa', Null, Null)",
              TablaDeSerie("datos.sql", "D_OPIs"),
              "INSERT INTO D_OPIs (CODOPI, AÑOC) VALUES ('OPI-2', 2012)",
              "INSERT INTO D_OPIs (CODOPI, AÑOC) VALUES ('OPI-1', 2013)",
              // D_MAQUINAS and Z_DATOS_PAR are written by hand without their keys: their rows leave a key
              // column Null (and repeat a machine in another case), which the shipped keys refuse.
              "CREATE TABLE D_MAQUINAS (GRUPO TEXT(50), TIPO TEXT(50), MARCAMODELO TEXT(50), IDMAQUINA TEXT(50), "
              "EXPLOTACION TEXT(50))",
              "INSERT INTO D_MAQUINAS VALUES ('Maquinaria de Aplicación', 'Pulverizador', 'Hardi 600', 'E-1', Null)",
              "INSERT INTO D_MAQUINAS VALUES ('Maquinaria de Aplicación', 'Atomizador', Null, 'A-2', Null)",
              "INSERT INTO D_MAQUINAS VALUES ('Maquinaria de Aplicación', 'atomizador', Null, 'a-2', Null)",
              "INSERT INTO D_MAQUINAS VALUES ('Tractores', 'Tractor', 'JD 6120', 'T1', Null)",
              "CREATE TABLE Z_VARIEDADES (ESPECIE TEXT(50), VARIEDAD TEXT(50))",
              "INSERT INTO Z_VARIEDADES VALUES ('Tomate', 'Rambo')",
              "INSERT INTO Z_VARIEDADES VALUES ('pimiento', 'Lamuyo')",
              "INSERT INTO Z_VARIEDADES VALUES ('Ñora', 'Bola')",
              "CREATE TABLE Z_DATOS_PAR (CODDATO TEXT(7), DESCDATO TEXT(50))",
              "INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Surco')",
              "INSERT INTO Z_DATOS_PAR VALUES ('P05', 'goteo')",
              "INSERT INTO Z_DATOS_PAR VALUES ('P''6', 'Raro')",
              "INSERT INTO Z_DATOS_PAR VALUES ('P07', Null)"});
        // Four columns hold the widest row shown, that of a notebook's parcel: number, parcel,
        // province and municipality.
        lvw.setColumnCount(4);
    }
    QTreeWidget lvw;
};

TEST_F(Registros, CuadernosDeUnaCampania)
{
    auto* previo = new QTreeWidgetItem(&lvw);   // the list is added to, not emptied
    previo->setText(0, "previo");
    previo->setData(0, Qt::UserRole, "previo");
    // The separator keeps the codes that contain it, so AB-0002 is left out. ADEXPLOT adds the
    // holding's name as a second column, which stays empty for AC/0003. The code is stored as
    // "AB/0001" plus two blanks and must arrive trimmed in both text and key.
    EXPECT_EQ(LeeCuadernos(bd, &lvw, 2012, "/", "ADEXPLOT"), 1);
    EXPECT_EQ(Filas(lvw), QStringList({"previo", "AB/0001|Finca Norte", "AC/0003"}));
    EXPECT_EQ(Claves(lvw), QStringList({"previo", "AB/0001", "AC/0003"}));

    lvw.clear();
    EXPECT_EQ(LeeCuadernos(bd, &lvw, 2012, "/", ""), 1);
    EXPECT_EQ(Filas(lvw), QStringList({"AB/0001", "AC/0003"}));
    gNumCultivo = 11;   // processing tomato: every code form
    lvw.clear();
    EXPECT_EQ(LeeCuadernos(bd, &lvw, 2012, "/", ""), 1);
    EXPECT_EQ(Filas(lvw), QStringList({"AB-0002", "AB/0001", "AC/0003"}));
    // Back to a crop for which the separator counts. The result 0 stands for a campaign without
    // notebooks.
    gNumCultivo = 10;
    EXPECT_EQ(LeeCuadernos(bd, &lvw, 2020, "/", ""), 0);

    ui::GuionUI guion;   // a code already in the list cannot be added
    guion.MsgBox("Error al leer datos Cuadernos Explotación");
    lvw.clear();
    auto* igual = new QTreeWidgetItem(&lvw);
    // The key differs from the stored code in case alone and still collides with it, so keys are
    // compared without regard to case. The reader answers with the announced message and a result
    // of 0 instead of letting the error out.
    igual->setData(0, Qt::UserRole, "ab/0001");
    EXPECT_EQ(LeeCuadernos(bd, &lvw, 2012, "/", ""), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(Registros, CampaniasConCuadernos)
{
    // Newest campaign first, the reverse of LeeCampanias, and 2012 appears once despite its three
    // notebooks. With "/" the year 2010 is missing because its one notebook is YY-0001; an empty
    // separator brings it back.
    LeeCampaniasCuadernos(bd, &cmb, true, "/");
    EXPECT_EQ(Textos(&cmb), QStringList({"2013-14", "2012-13"}));
    LeeCampaniasCuadernos(bd, &cmb, false, "");
    EXPECT_EQ(Textos(&cmb), QStringList({"2013", "2012", "2010"}));
    // For crop 11 the separator is ignored here too, so 2010 is listed although "/" is passed.
    gNumCultivo = 11;
    LeeCampaniasCuadernos(bd, &lst, false, "/");
    EXPECT_EQ(Textos(&lst), QStringList({"2013", "2012", "2010"}));
}

TEST_F(Registros, Operadores)
{
    // Both tables lead to the same names, which come from the agenda; D_OPIs decides which
    // operators belong to a campaign, and year 0 takes them all. The Null DATO2 of OPI-1 leaves no
    // double space between the other two parts. A missing table yields 0 and an empty combo, not
    // an exception.
    struct Caso {
        const char* tabla;
        int anio, resultado;
        QStringList esperado;
    } casos[] = {
        {"D_AGENDA", 0, 1, {"OPI-1 - Cooperativa San Isidro", "OPI-2 - Agro S.A. Sur"}},
        {"D_OPIs", 2012, 1, {"OPI-2 - Agro S.A. Sur"}},
        {"D_OPIs", 0, 1, {"OPI-1 - Cooperativa San Isidro", "OPI-2 - Agro S.A. Sur"}},
        {"D_OPIs", 2020, 0, {}},
        {"NO_TABLA", 0, 0, {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(LeeOperadores(bd, &cmb, c.tabla, c.anio), c.resultado) << c.tabla << " " << c.anio;
        EXPECT_EQ(Textos(&cmb), c.esperado) << c.tabla << " " << c.anio;
    }
}

TEST_F(Registros, Maquinas)
{
    cmb.addItem("viejo");
    // The first flag empties the combo, which removes "viejo". The Null model becomes an empty
    // part, which explains the two spaces in "Atomizador  A-2". The second Atomizador differs just
    // in case, so its key is already taken.
    EXPECT_EQ(LeeMaquinas(bd, &cmb, true, QStringLiteral("Maquinaria de Aplicación"), true, true), 1);
    EXPECT_EQ(Textos(&cmb), QStringList({"Borrar dato", "Añadir máquina", "Atomizador  A-2",
                                         "Pulverizador Hardi 600 E-1"}));   // same key twice: listed once
    EXPECT_EQ(fixlis::Datos(&cmb), QStringList({"Borrar~", "Añadir~", QString::fromUtf8("KAtomizador ¦  ¦ A-2"),
                                                QString::fromUtf8("KPulverizador ¦ Hardi 600 ¦ E-1")}));
    // The key starts with K and joins type, model and identifier with a broken bar between blanks.
    // It keeps the three parts apart even when one is empty, which the visible text does not.
    EXPECT_EQ(ClaveMaquina("Tractor", "JD", "T1"), QString::fromUtf8("KTractor \u00A6 JD \u00A6 T1"));

    EXPECT_EQ(LeeMaquinas(bd, &cmb, false, "Tractores", false, false), 1);   // added to the list
    EXPECT_EQ(cmb.count(), 5);
    EXPECT_EQ(cmb.itemText(4), "Tractor JD 6120 T1");
    // The result is 1 even though no item is added: it says that the group has machines, not that
    // the combo grew.
    EXPECT_EQ(LeeMaquinas(bd, &cmb, false, "Tractores", false, true), 1);    // nothing repeated
    EXPECT_EQ(cmb.count(), 5);

    // With no machines in the group the fixed entries are not added either, although they are
    // asked for. The combo is still emptied, because the first flag is true; in the next call,
    // with false, "queda" survives.
    EXPECT_EQ(LeeMaquinas(bd, &cmb, true, "Cosechadoras", true, true), 0);
    EXPECT_EQ(cmb.count(), 0);
    cmb.addItem("queda");
    EXPECT_EQ(LeeMaquinas(bd, &cmb, false, "O'Hara", true, true), 0);
    EXPECT_EQ(Textos(&cmb), QStringList({"queda"}));
}

TEST_F(Registros, ValoresDeUnaColumna)
{
    // The result counts the values read and leaves out the fixed entries: P05 gives 2 for a list
    // of four. Teclear adds two fixed entries and Añadir one, but the Z_VARIEDADES case gets none.
    // An empty filter reads the whole table, and the column name may differ in case. When no row
    // matches, the fixed entries are missing too.
    struct Caso {
        const char *modo, *tabla, *columna, *filtro, *valor;
        int resultado;
        QStringList esperado;
    } casos[] = {
        {"Teclear", "Z_DATOS_PAR", "DESCDATO", "CODDATO", "P05", 2,
         {"(Sin dato - Borrar dato)", "(Teclear dato)", "goteo", "Surco"}},
        {"Añadir", "Z_DATOS_PAR", "DESCDATO", "CODDATO", "P05", 2, {"(Sin dato - Borrar dato)", "goteo", "Surco"}},
        {"Añadir", "Z_DATOS_PAR", "DESCDATO", "CODDATO", "P'6", 1, {"(Sin dato - Borrar dato)", "Raro"}},
        {"Teclear", "Z_VARIEDADES", "especie", "", "", 3, {"Ñora", "pimiento", "Tomate"}},
        {"Teclear", "Z_DATOS_PAR", "DESCDATO", "CODDATO", "P99", 0, {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(LeeValoresColumna(bd, c.modo, &lst, c.tabla, c.columna, c.filtro, c.valor), c.resultado)
            << c.tabla << " " << c.valor;
        EXPECT_EQ(Textos(&lst), c.esperado) << c.tabla << " " << c.valor;
    }
    ui::GuionUI guion;   // a Null value cannot be listed; a missing table is reported
    guion.MsgBox("Null");
    guion.MsgBox("");
    // Both failures end in 0, the same result as a filter without rows; the message is what sets
    // them apart for the user.
    EXPECT_EQ(LeeValoresColumna(bd, "Añadir", &lst, "Z_DATOS_PAR", "DESCDATO", "CODDATO", "P07"), 0);
    EXPECT_EQ(LeeValoresColumna(bd, "Añadir", &lst, "NO_TABLA", "DESCDATO", "", ""), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(Registros, ParcelasDeUnCuaderno)
{
    gCultivo = "Olivo";
    // These two globals tell the reader where to look in D_PARCELAS: DATO2 holds the notebook code
    // and DATO3 the parcel's number within it. The parcels below fill exactly those columns, so
    // the values have to change together.
    gNumDatoCuaderno = 2;
    gDatoCodParcCE = "DATO3";
    gPrefsInicio.ModoListParc = 2;
    bd.Ejecutar(Parcela("41", "091", "P01", 2012, false, 0, "Huerta", "DATO2, DATO3", "'AB/0001', '7'"));
    bd.Ejecutar(Parcela("41", "004", "A1", 2012, false, 0, "Viña", "DATO2, DATO3", "'AB/0001', '12'"));
    bd.Ejecutar(Parcela("41", "091", "P02", 2012, false, 0, "Otra", "DATO2, DATO3", "'AC/0003', '1'"));
    EXPECT_EQ(LlenaListaParcelasCE(bd, &lvw, "AB/0001", 2012, 0), 1);
    // Numbers are padded on the left to six characters for display, but "12" comes before "7" as
    // it does when the bare texts are compared; the padded forms would sort the other way round.
    EXPECT_EQ(Filas(lvw), QStringList({"    12|Viña A1|Sevilla (41)|Alcalá de Guadaíra (004)",   // order as text
                                       "     7|Huerta P01|Sevilla (41)|Sevilla (091)"}));
    // The key is "~", the year and then province, municipality and parcel joined by dashes, with
    // no separator after the year: "~2012" followed by "41-004-A1".
    EXPECT_EQ(Claves(lvw), QStringList({"~201241-004-A1", "~201241-091-P01"}));

    bd.Ejecutar(Parcela("41", "038", "P9", 2012, false, 0, "Sin número", "DATO2", "'AB/0001'"));
    // One parcel without a number is enough for -2. It is a notice rather than a failure, since
    // the parcel is listed with "-" in place of its number.
    EXPECT_EQ(LlenaListaParcelasCE(bd, &lvw, "AB/0001", 2012, 0), -2);
    EXPECT_EQ(lvw.topLevelItem(0)->text(0), "-");
    EXPECT_EQ(LlenaListaParcelasCE(bd, &lvw, "ZZ/9999", 2012, 0), 0);
    // A notebook without parcels also clears what the previous call had listed.
    EXPECT_EQ(lvw.topLevelItemCount(), 0);
    EXPECT_EQ(LlenaListaParcelasCE(bd, &lvw, "A'B", 2012, 0), 0);

    // the same parcel in two campaigns under one code stops the list
    bd.Ejecutar(Parcela("41", "091", "P01", 2013, false, 0, "Huerta", "DATO2, DATO3", "'AB/0001', '7'"));
    // P9 without a number is still stored, and on its own it gave -2. The repeated parcel turns
    // that into 0 even though the call asks for 2012 alone.
    EXPECT_EQ(LlenaListaParcelasCE(bd, &lvw, "AB/0001", 2012, 0), 0);

    gCultivo = "Horticolas";   // vegetables: the parcels of one crop cycle
    bd.Ejecutar(Parcela("04", "013", "001-00001-01-011", 2012, false, 1, "Inv", "DATO2, DATO3", "'HC/1', '1'"));
    bd.Ejecutar(Parcela("04", "013", "001-00001-01-012", 2012, false, 2, "Inv", "DATO2, DATO3", "'HC/1', '2'"));
    EXPECT_EQ(LlenaListaParcelasCE(bd, &lvw, "HC/1", 2012, 2), 1);
    // Both parcels belong to HC/1 in 2012, and cycle 2 leaves the second. Its code contains dashes
    // of its own, so a key cannot be split at every dash: the parcel is whatever follows the
    // province and municipality.
    EXPECT_EQ(Claves(lvw), QStringList({"~201204-013-001-00001-01-012"}));
}
}
