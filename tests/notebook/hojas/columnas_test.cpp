// Texts of the notebook sheet columns that the renderer does not read straight from the
// query: treatments, fertiliser slots, monthly sums and computed columns.
#include "FixtureHojas.h"
#include "notebook/mdlColumnasCuaderno.h"
#include "notebook/mdlCuadernoSumas.h"

using namespace fixhojas;
namespace col = mdlColumnasCuaderno;
using Datos = QMap<QString, QVariant>;

namespace {

// Tests the column functions against a single hand-made row. Each test passes the values it needs
// to Fila, which stores them in the scratch table FILA, and hands the resulting recordset to the
// function under test. The context c carries the parcel, year and sheet that the computed columns
// read, and a test changes only the parts it depends on.
class Columnas : public ConBD {
protected:
    void SetUp() override
    {
        // The base step has to run first: it opens bd, which the CREATE TABLE below needs, and
        // resets the crop globals.
        ConBD::SetUp();
        QStringList cols{"TIPOMUESTREO", "CODIGOPT", "CODPROVINCIA", "CODTERMINO", "CODPARCELA", "TERMCATAS",
                         "CODPROV", "CODTERM"};
        // The table holds the DATO columns of an operation next to the DATOT and DATOV columns of
        // an analysis, so one table serves both kinds of row.
        for (int i = 1; i <= 20; ++i) cols << "DATO" + QString::number(i);
        for (int i = 1; i <= 24; ++i) cols << "DATOT" + QString::number(i);
        for (int i = 1; i <= 8; ++i) cols << "DATOV" + QString::number(i);
        // join writes the type between the names only, so the last column gets its type from the
        // text added at the end.
        bd.Ejecutar("CREATE TABLE FILA (" + cols.join(" TEXT(255), ") + " TEXT(255))");
        // The context keeps a pointer to the fixture's own database, so it is valid only while the
        // fixture lives.
        c.bd = &bd;
        c.anio = 2024;
        c.codProvincia = "41";
        c.codTermino = "091";
        c.codParcela = A;
    }
    // A record set on one row holding the given columns.
    Recordset Fila(const Datos& datos)
    {
        // Emptying the table first keeps the new row the only one, even when a test calls Fila
        // several times.
        bd.Ejecutar("DELETE * FROM FILA");
        // Columns that a test does not name stay out of the INSERT and are therefore Null.
        // TIPOMUESTREO is the exception, with "-" as its default.
        QStringList cols{"TIPOMUESTREO"}, vals{"'-'"};
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            // A given type replaces the default value. Adding it as one more column would name
            // TIPOMUESTREO twice in the INSERT.
            if (it.key() == "TIPOMUESTREO") { vals[0] = mdlSQL::Literal(it.value()); continue; }
            cols << it.key();
            vals << mdlSQL::Literal(it.value());
        }
        bd.Ejecutar("INSERT INTO FILA (" + cols.join(", ") + ") VALUES (" + vals.join(", ") + ")");
        Recordset rs = bd.AbreStatic("SELECT * FROM FILA");
        return rs;
    }
    // Returns the text of a computed column. The flag that TextoCalculado sets, telling whether it
    // knows the column at all, is passed on only when the caller gives a pointer.
    QString Calculado(const Datos& datos, const QString& codDato, bool* calculada = nullptr)
    {
        Recordset rs = Fila(datos);
        bool b = false;
        QString t = col::TextoCalculado(c, rs, codDato, b);
        if (calculada) *calculada = b;
        return t;
    }
    col::ContextoFila c;
};

TEST(TipoTratamiento, AbreviaturaYClase)
{
    // The class does not follow the digit of the code: TRATFP4 gives 3 and TRATFP3 gives 4.
    struct Caso {
        const char* tipo;
        const char* abrev;
        int clase;
    } casos[] = {{"TRATFP1", "Insec", 1}, {"TRATFP2", "Fungi", 2}, {"TRATFP4", "Herbi", 3}, {"TRATFP3", "Otras", 4},
                 {"TRAT*A0", "-----", 0}, {"TRATFA0", "antes", 7}, {"OTRO", "antes", 7}};
    for (const auto& c : casos) {
        // The starting values "antes" and 7 reveal whether the function wrote anything. TRATFA0
        // and OTRO must leave both as they were, while TRAT*A0 overwrites them with "-----" and 0.
        QString abrev = "antes";
        int clase = 7;
        col::LeeTipoTratamiento(c.tipo, abrev, clase);
        EXPECT_EQ(abrev, c.abrev) << c.tipo;
        EXPECT_EQ(clase, c.clase) << c.tipo;
    }
}

TEST_F(Columnas, TipoTratamientoDeLaFila)
{
    QString abrev = "x";
    int clase = 9;
    // For a treatment header the abbreviation comes from DATO4 of the row and the class is 0,
    // whereas LeeTipoTratamiento alone would leave both unchanged for this code.
    Recordset cab = Fila({{"TIPOMUESTREO", "TRATFA0"}, {"DATO4", "Preventivo"}});
    col::TipoTratamientoFila(cab, abrev, clase);
    EXPECT_EQ(abrev, "Preventivo");
    EXPECT_EQ(clase, 0);
    // abrev still holds "Preventivo" from the call before, so the empty text shows that a Null
    // DATO4 overwrites it.
    Recordset cabNula = Fila({{"TIPOMUESTREO", "TRATFA0"}});
    col::TipoTratamientoFila(cabNula, abrev, clase);
    EXPECT_EQ(abrev, "");
    Recordset prod = Fila({{"TIPOMUESTREO", "TRATFP2"}});
    col::TipoTratamientoFila(prod, abrev, clase);
    EXPECT_EQ(abrev, "Fungi");
    EXPECT_EQ(clase, 2);
    EXPECT_EQ(col::NumColumnaTratam("C3"), 3);
}

TEST_F(Columnas, ColumnasDeTratamientos)
{
    // The doubled quote is the SQL escape; the stored name is Insecto O'Plus, which the NoREGISTRO
    // cases look up with its quote.
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, NoREGISTRO) "
                "VALUES ('I', 'DELTAMETRIN', 'Insecto O''Plus', '12345')");
    // one trade name under two active substances, as in the shipped catalogues
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, NoREGISTRO) "
                "VALUES ('1', 'ACEITE DE PARAFINA', 'Aceite Duo EC', 'ES-21098')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, NoREGISTRO) "
                "VALUES ('9', 'ACEITE VEGETAL (COADYUVANTE)', 'Aceite Duo EC', 'ES-21434')");
    // For NoREGISTRO, a trade name found once in the catalogue is enough, even if DATO4 names
    // another substance. A name found twice needs DATO4 to match a substance in full, ignoring
    // case: "aceite de parafina" gives ES-21098, but "ACEITE" or no substance gives an empty text.
    struct Caso {
        const char* cultivo;
        Datos datos;
        const char* codDato;
        // Abbreviation of the treatment type. For TIPOTRATAM it is printed as it is, except that
        // "Otras" gives way to the first five letters of DATO2 and a dot: ACARICIDA becomes
        // "Acari.", and an empty DATO2 gives an empty text.
        const char* abrev;
        // Names of the columns to print, with "-" for none. DATO3 with DATO4 is joined by a comma
        // and the other pairs by a space; when both named columns are blank the result is "---".
        // CONDAPLIC and CONDAPLIC2 are keywords rather than columns: the first builds the line
        // from DATO16 and DATO17, the second from DATO18.
        const char* primero;
        const char* segundo;
        // Expected text, spaces included. A lone second value keeps the separating space, as in "
        // Y", while a lone first value has none after it. A missing pressure or speed prints " - "
        // without its unit.
        QString texto;
    } casos[] = {
        {"Olivo", {{"DATO2", "ACARICIDA"}}, "TIPOTRATAM", "Otras", "-", "-", "Acari."},
        {"Olivo", {{"DATO2", "aceite"}}, "TIPOTRATAM", "Otras", "-", "-", "aceit."},
        {"Olivo", {}, "TIPOTRATAM", "Otras", "-", "-", ""},
        {"Olivo", {{"DATO2", "x"}}, "TIPOTRATAM", "Insec", "-", "-", "Insec"},
        {"Olivo", {}, "TIPOTRATAM", "", "-", "-", ""},
        {"Olivo", {}, "NoREGISTRO", "Insec", "-", "-", ""},
        {"Olivo", {{"DATO3", "Insecto O'Plus"}}, "NoREGISTRO", "Insec", "-", "-", "12345"},
        {"Olivo", {{"DATO3", "Desconocido"}}, "NoREGISTRO", "Insec", "-", "-", ""},
        {"Olivo", {{"DATO3", "Insecto O'Plus"}, {"DATO4", "OTRA"}}, "NoREGISTRO", "Insec", "-", "-", "12345"},
        {"Olivo", {{"DATO3", "Aceite Duo EC"}, {"DATO4", "ACEITE VEGETAL (COADYUVANTE)"}}, "NoREGISTRO", "Otras", "-",
         "-", "ES-21434"},
        {"Olivo", {{"DATO3", "Aceite Duo EC"}, {"DATO4", "aceite de parafina"}}, "NoREGISTRO", "Otras", "-", "-",
         "ES-21098"},
        {"Olivo", {{"DATO3", "Aceite Duo EC"}, {"DATO4", "ACEITE"}}, "NoREGISTRO", "Otras", "-", "-", ""},
        {"Olivo", {{"DATO3", "Aceite Duo EC"}}, "NoREGISTRO", "Otras", "-", "-", ""},
        {"Olivo", {{"DATO3", "X"}, {"DATO4", "Y"}}, "C2", "Insec", "DATO3", "DATO4", "X, Y"},
        {"Olivo", {{"DATO3", "X"}, {"DATO8", "Y"}}, "C2", "Insec", "DATO3", "DATO8", "X Y"},
        {"Olivo", {{"DATO4", "Y"}}, "C2", "Insec", "DATO3", "DATO4", " Y"},
        {"Olivo", {}, "C2", "Insec", "DATO3", "DATO4", "---"},
        {"Olivo", {{"DATO3", "X"}}, "C2", "Insec", "-", "-", " "},
        {"Olivo", {{"DATO3", "X"}}, "C2", "Insec", "-", "DATO3", " , X"},
        // an empty text, as the application card stores an empty datum, prints as Null does
        {"Olivo", {{"DATO9", "Mosca blanca (Bemisia tabaci)"}, {"DATO10", ""}}, "C2", "Insec", "DATO9", "DATO10",
         "Mosca blanca (Bemisia tabaci)"},
        {"Olivo", {{"DATO9", ""}, {"DATO10", "Adultos"}}, "C2", "Insec", "DATO9", "DATO10", " Adultos"},
        {"Olivo", {{"DATO9", " "}, {"DATO10", ""}}, "C2", "Insec", "DATO9", "DATO10", "---"},
        {"Olivo", {{"DATO16", ""}, {"DATO17", "6"}}, "C5", "-----", "CONDAPLIC", "-", "* Presión:  -  / Velocidad: 6 Km/h"},
        {"Arroz", {{"DATO1", "P1"}, {"DATO9", "var"}}, "C1", "-----", "DATO1", "-", "P1, var"},
        {"Arroz", {{"DATO1", "P1"}, {"DATO9", "  "}}, "C1", "-----", "DATO1", "-", "P1"},
        {"Olivo", {{"DATO1", "P1"}, {"DATO9", "var"}}, "C1", "-----", "DATO1", "-", "P1"},
        {"Olivo", {{"DATO16", "3"}}, "C5", "-----", "CONDAPLIC", "-", "* Presión: 3 Kg/cm² / Velocidad:  - "},
        {"Olivo", {{"DATO17", "6"}}, "C5", "-----", "CONDAPLIC", "-", "* Presión:  -  / Velocidad: 6 Km/h"},
        {"Olivo", {{"DATO18", "Boquillas"}}, "C6", "-----", "CONDAPLIC2", "-", "* Sistema antideriva: Boquillas"},
        {"Olivo", {}, "C6", "-----", "CONDAPLIC2", "-", "* Sistema antideriva:  - "},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.codDato) + " " + k.primero + " " + k.segundo + " -> " + k.texto.toStdString());
        // The crop reaches TextoTratam through this global, not through an argument. It matters in
        // C1, where Arroz adds DATO9 after DATO1 if it is not blank and Olivo does not.
        mdlVariables::gCultivo = k.cultivo;
        Recordset rs = Fila(k.datos);
        EXPECT_EQ(col::TextoTratam(bd, rs, k.codDato, k.abrev, k.primero, k.segundo), k.texto);
    }
}

TEST_F(Columnas, HuecosDeFertilizacion)
{
    Parcela(A, "CU1", "01");
    // The rows are inserted out of date order on purpose. The three slots must hold days 100, 110
    // and 120: day 105 has no product name, day 130 comes fourth, and the last row belongs to
    // 2023.
    Opc(A, "FERTILI", 120, {{"DATO3", "Urea"}, {"DATO4", "200"}}, "c");
    Opc(A, "FERTILI", 100, {{"DATO3", "NPK 15-15-15"}}, "a");
    Opc(A, "FERTILI", 105, {{"DATO4", "50"}}, "sin nombre");
    Opc(A, "FERTILI", 110, {{"DATO3", "Nitrato"}, {"DATO4", "80"}}, "b");
    Opc(A, "FERTILI", 130, {{"DATO3", "Cuarto"}, {"DATO4", "10"}}, "d");
    Opc(A, "FERTILI", 90, {{"DATO3", "Otra campaña"}}, "x", 2023);
    col::HuecosFertil h;
    // Leaves an old value in the last slot, which the reading must replace with "Urea".
    h.primero[2] = "viejo";
    col::LeeFertilizacionesParcela(bd, "41", "091", A, 2024, "DATO3", "DATO4", h);
    EXPECT_EQ(col::TextosFertili(h, 1), (QStringList{"NPK 15-15-15", "Nitrato", "Urea"}));
    // Index 2 asks for the amounts. A filled slot without an amount prints "---", unlike an unused
    // slot, which prints an empty text.
    EXPECT_EQ(col::TextosFertili(h, 2), (QStringList{"---", "80", "200"}));
    // A failing query leaves the slots empty.
    col::LeeFertilizacionesParcela(bd, "41", "091", A, 2024, "NOEXISTE", "DATO4", h);
    // The slots held three products from the call before, so the empty texts show that they are
    // cleared even when the query fails.
    EXPECT_EQ(col::TextosFertili(h, 1), (QStringList{"", "", ""}));
}

TEST_F(Columnas, SumasMensuales)
{
    Parcela(A, "CU1", "01");
    // 2024 is a leap year, so March covers days 61 to 91: day 75 falls in March and day 100 in
    // April.
    Opc(A, "RIEGO", 75, {{"DATO2", "1,5"}}, "r1");     // March
    Opc(A, "RIEGO", 100, {{"DATO2", "2,25"}}, "r2");   // April
    Opc(A, "FERTILI", 76, {{"DATO7", "10"}, {"DATO8", "5,5"}}, "f1");
    Opc(A, "FERTILI", 101, {{"DATO7", "2"}, {"DATO9", "1"}}, "f2");
    float lluvia = 0;
    // The operations of the sheet are prepared before any sum is asked for, and again when the
    // test moves on to another type; c.ficha is set to the same type each time.
    mdlCuaderno::CreaTempOPC(bd, "RIEGO", "CU1", 2024);
    c.ficha = "RIEGO";
    // The third argument is a position counted from the first month of the sheet, given by the
    // fourth. With 3 as first month, 1 is March, 2 is April and 3 is May, which has no irrigation
    // and prints "0". Position 13 is the total: 1,5 + 2,25 = 3,75.
    EXPECT_EQ(col::TextosSumaOpc(c, "DATO2", 1, 3, "", lluvia), QStringList{"1,5"});
    EXPECT_EQ(col::TextosSumaOpc(c, "DATO2", 2, 3, "", lluvia), QStringList{"2,25"});
    EXPECT_EQ(col::TextosSumaOpc(c, "DATO2", 3, 3, "", lluvia), QStringList{"0"});
    EXPECT_EQ(col::TextosSumaOpc(c, "DATO2", 13, 3, "", lluvia), QStringList{"3,75"});
    mdlCuaderno::CreaTempOPC(bd, "FERTILI", "CU1", 2024);
    c.ficha = "FERTILI";
    // The fertiliser sheet returns three sums at once, from DATO7, DATO8 and DATO9, so no column
    // is named. March has 10, 5,5 and nothing; the total adds April's 2 and 1.
    EXPECT_EQ(col::TextosSumaOpc(c, "-", 1, 3, "", lluvia), (QStringList{"10", "5,5", "0"}));
    EXPECT_EQ(col::TextosSumaOpc(c, "-", 13, 3, "", lluvia), (QStringList{"12", "5,5", "1"}));
    c.ficha = "SIEMBRA";
    // A sheet without monthly sums gives a single "-".
    EXPECT_EQ(col::TextosSumaOpc(c, "-", 1, 3, "", lluvia), QStringList{"-"});
}

TEST_F(Columnas, LluviaPorMesesYTotal)
{
    // Adds one day of rain for station E1. QString::number writes a decimal point whatever the
    // locale, as SQL needs, although the sheet prints a comma.
    auto Dia = [&](int anio, int dia, double mm) {
        bd.Ejecutar("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, Pluviom) VALUES ('E1', " + QString::number(anio) +
                    ", " + QString::number(dia) + ", " + QString::number(mm) + ")");
    };
    Dia(2024, 15, 10);      // January
    Dia(2024, 60, 2.5);     // 29 February
    Dia(2024, 61, 1);       // 1 March
    Dia(2025, 5, 4);        // January of the next year: month 13
    c.ficha = "LLUVIA";
    // Passed by reference to all the calls below, so that the months add up in it.
    float total = 0;
    QStringList textos;
    // The months are asked for in order, from January. April has no record and prints "---", not
    // the "0" of the operation sums.
    for (int mes = 1; mes <= 4; ++mes) textos << col::TextosSumaOpc(c, "-", mes, 1, "E1", total);
    EXPECT_EQ(textos, (QStringList{"10", "2,5", "1", "---"}));
    // The total is 10 + 2,5 + 1 = 13,5; the 4 of January 2025 stays out of it.
    EXPECT_EQ(col::TextosSumaOpc(c, "-", 13, 1, "E1", total), QStringList{"13,5"});
    // A sheet starting in October reaches January of the next year.
    total = 0;
    // Counting from October, position 4 is January of 2025. The result is 4, not the 10 of January
    // 2024.
    EXPECT_EQ(col::TextosSumaOpc(c, "-", 4, 10, "E1", total), QStringList{"4"});
    EXPECT_FLOAT_EQ(total, 4.0f);
}

TEST_F(Columnas, ColumnasCalculadasDeLaFila)
{
    // UFNPK prints 0 for each missing part. CANTUI and DOSISUI join an amount and its unit:
    // without the amount a "-" takes its place, and without the unit nothing follows the amount.
    struct Caso {
        const char* cultivo;
        Datos datos;
        const char* codDato;
        // Expected text. CPT_PM and CPT_PPR split CODIGOPT, so 41-093-00012 gives "41-093" and
        // "00012".
        QString texto;
    } casos[] = {
        {"Olivo", {}, "BLANCO", "-"},
        {"Olivo", {{"CODIGOPT", "41-093-00012"}}, "CPT_PM", "41-093"},
        {"Olivo", {{"CODIGOPT", "41-093-00012"}}, "CPT_PPR", "00012"},
        {"Olivo", {{"DATO7", "12"}, {"DATO9", "6"}}, "UFNPK", "12 / 0 / 6"},
        {"Olivo", {}, "UFNPK", "0 / 0 / 0"},
        {"Olivo", {{"DATO5", "kg"}}, "CANTUI", "- kg"},
        {"Olivo", {{"DATO4", "30"}, {"DATO5", "kg"}}, "CANTUI", "30 kg"},
        {"Olivo", {{"DATO4", "30"}}, "CANTUI", "30"},
        {"Olivo", {{"DATO6", "2,5"}, {"DATO17", "l/ha"}}, "DOSISUI", "2,5 l/ha"},
        {"Olivo", {}, "DOSISUI", "-"},
        {"Melocoton", {}, "CULTIVO", "FR. de Hueso"},
        {"Olivo", {}, "CULTIVO", "Olivar"},
        {"Olivo", {}, "ESPECIE", "Olivar"},
        {"Olivo", {}, "DATOVT", "-"},
        {"Olivo", {}, "DATOVT2", "-"},
        {"Olivo", {}, "PRODFIN", "0"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.cultivo) + " " + k.codDato);
        mdlVariables::gCultivo = k.cultivo;
        // The description differs from the crop code so that the result shows which one was
        // printed: Olivo prints its description, while Melocoton prints a group name that is
        // neither.
        mdlVariables::gDescCultivo = QString(k.cultivo) == "Olivo" ? "Olivar" : "Melocotonero";
        bool calculada = false;
        EXPECT_EQ(Calculado(k.datos, k.codDato, &calculada), k.texto);
        EXPECT_TRUE(calculada);
    }
    // Zero, the fixture's value, makes ESPECIE fall back on the crop description; 12 makes it read
    // DATO12 of the row.
    mdlVariables::gNumDatoEspecie = 12;
    EXPECT_EQ(Calculado({{"DATO12", "Tomate"}}, "ESPECIE"), "Tomate");
    bool calculada = true;
    // A plain column gives an empty text although DATO3 holds "x": the false flag, not the text,
    // tells the caller to read the column itself.
    EXPECT_EQ(Calculado({{"DATO3", "x"}}, "DATO3", &calculada), "");
    EXPECT_FALSE(calculada);
}

TEST_F(Columnas, EscardaDelArroz)
{
    // The rearranged columns need both this sheet and the rice crop.
    c.ficha = "LABORE*";
    mdlVariables::gCultivo = "Arroz";
    const Datos escarda{{"TIPOMUESTREO", "ESCARDA"}, {"DATO1", "Cuadrilla"}, {"DATO2", "3"}, {"DATO3", "12"}};
    // A weeding row is spread over the columns of the tillage sheet: DATO1 shows a fixed text,
    // DATO3 shows the row's DATO1, and DATO5 joins DATO3 and DATO2 as "12 / 3 peonadas/Ha".
    // Missing data print "---". A LABORE1 row keeps its own data and prints "-" when there is
    // none.
    struct Caso {
        Datos datos;
        const char* codDato;
        QString texto;
    } casos[] = {
        {escarda, "DATO1", "Escarda manual"},
        {escarda, "DATO3", "Cuadrilla"},
        {escarda, "DATO5", "12 / 3 peonadas/Ha"},
        {escarda, "DATO7", "---"},
        {{{"TIPOMUESTREO", "ESCARDA"}}, "DATO3", "---"},
        {{{"TIPOMUESTREO", "ESCARDA"}}, "DATO5", "---"},
        {{{"TIPOMUESTREO", "LABORE1"}, {"DATO3", "Fangueo"}}, "DATO3", "Fangueo"},
        {{{"TIPOMUESTREO", "LABORE1"}}, "DATO5", "-"},
    };
    for (const auto& k : casos) {
        bool calculada = false;
        EXPECT_EQ(Calculado(k.datos, k.codDato, &calculada), k.texto) << k.codDato;
        // The flag is true for the LABORE1 rows too, so on this sheet the caller takes the
        // returned text for them as well.
        EXPECT_TRUE(calculada);
    }
    // In another crop the columns are plain ones.
    mdlVariables::gCultivo = "Olivo";
    bool calculada = true;
    Calculado(escarda, "DATO1", &calculada);
    EXPECT_FALSE(calculada);
}

TEST_F(Columnas, BusquedasEnOtrosRegistros)
{
    Parcela(A, "CU1", "01", {{"DATO19", "Remolacha"}, {"DATO41", "Trigo"}});
    // Where a parcel has several records, ACLAREO and PRODEST show the latest: day 150 gives
    // "último" and day 120 gives 3500.
    Opc(A, "ACLAREO", 100, {{"DATO3", "primero"}}, "a");
    Opc(A, "ACLAREO", 150, {{"DATO3", "último"}}, "b");
    Opc(A, "PREVREC", 100, {{"DATO2", "3000"}}, "a");
    Opc(A, "PREVREC", 120, {{"DATO2", "3500"}}, "b");
    Opc(A, "RECOLEC", 200, {{"DATO4", "1200"}}, "a");
    Opc(A, "RECOLEC", 210, {{"DATO4", "800,5"}}, "b");
    // Day 300 lies after diaJesHasta, so PRODFIN adds only 1200 + 800,5 = 2000,5.
    Opc(A, "RECOLEC", 300, {{"DATO4", "999"}}, "c");
    c.campoAux2 = "DATO2";
    c.campoAux3 = "DATO4";
    // The limits are written as year * 1000 + day of the year, the same form as DIAJES.
    c.diaJesDesde = 2024001;
    c.diaJesHasta = 2024250;
    const Datos fila{{"CODIGOPT", "41-091-" + A}, {"CODPROVINCIA", "41"}, {"TERMCATAS", "091"},
                     {"CODPARCELA", A}, {"CODTERMINO", "091"}};
    EXPECT_EQ(Calculado(fila, "ACLAREO"), "último");
    EXPECT_EQ(Calculado(fila, "PRODEST"), "3500");
    EXPECT_EQ(Calculado(fila, "PRODFIN"), "2000,5");
    EXPECT_EQ(Calculado(fila, "SR_REMOL"), "Remolacha");
    EXPECT_EQ(Calculado(fila, "CULT3CAMP"), "Trigo");
    // No NIVLASER record exists for the parcel, and this column says so in words.
    EXPECT_EQ(Calculado(fila, "NIVLASER"), "Sin dato");
}

TEST_F(Columnas, NombresDeProvinciaYTermino)
{
    // The statements run in a new database of the test's own folder, tables before rows. Both
    // provinces have a municipality 091, so a search by municipality code alone could return the
    // wrong name.
    CreaBD(mdlVariables::gBDComun(), env.Ruta("comun.mdb"),
           {TablaDeSerie("comun.sql", "B_PROVINCIAS"), TablaDeSerie("comun.sql", "B_TERMINOS"),
            "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('41', 'Sevilla')",
            "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('14', 'Córdoba')",
            "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('41', '091', 'Sevilla')",
            "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('14', '091', 'Otro 091')"});
    // The row says province 14 while the context says 41: the name must come from the row.
    EXPECT_EQ(Calculado({{"CODPROV", "14"}, {"CODTERM", "091"}}, "NOMPROVINCIA"), "Córdoba");
    EXPECT_EQ(Calculado({{"CODPROV", "14"}, {"CODTERM", "091"}}, "NOMTERMINO"), "Otro 091");
    EXPECT_EQ(Calculado({{"CODPROV", "99"}, {"CODTERM", "091"}}, "NOMTERMINO"), "");
    // A quote inside a code must give an empty name, not a broken query.
    EXPECT_EQ(Calculado({{"CODPROV", "4'1"}}, "NOMPROVINCIA"), "");
    // This database is a global that the fixture's TearDown does not close, so the test closes it.
    mdlVariables::gBDComun().Cerrar();
}

TEST_F(Columnas, ElementosDeUnAnalisis)
{
    // Writes each element as number@position+extra row, followed by its four texts, so that a
    // whole analysis can be compared as a list.
    auto Resumen = [&](const Datos& datos) {
        Recordset rs = Fila(datos);
        QStringList r;
        for (const auto& e : col::ElementosAnalisis(rs))
            r << QString("%1@%2+%3:%4|%5|%6|%7")
                     .arg(e.elemento)
                     .arg(e.posicion)
                     .arg(e.filaExtra)
                     .arg(e.textos[0], e.textos[1], e.textos[2], e.textos[3]);
        return r;
    };
    Datos cinco;
    for (int h = 1; h <= 5; ++h) cinco["DATOT" + QString::number(h)] = "E" + QString::number(h);
    // Element 1 takes its name from DATOT1, then DATOT9, DATOV1 and DATOT17; a missing text prints
    // "--".
    cinco["DATOT9"] = "mg/kg";
    cinco["DATOV1"] = "7,5";
    cinco["DATOT17"] = "Alto";
    // Elements sit three positions apart, at 1, 4 and 7. The fourth starts again at 1 on an extra
    // row.
    EXPECT_EQ(Resumen(cinco), (QStringList{"1@1+0:E1|mg/kg|7,5|Alto", "2@4+0:E2|--|--|--", "3@7+0:E3|--|--|--",
                                           "4@1+1:E4|--|--|--", "5@4+1:E5|--|--|--"}));
    // Without element 4 the later elements stay on the first row.
    Datos sinCuarto{{"DATOT1", "N"}, {"DATOT5", "K"}, {"DATOT7", "Ca"}, {"DATOT8", "Mg"}};
    // Element 5 takes position 4 of the first row, while 7 and 8 go to the extra row although
    // position 7 is still free.
    EXPECT_EQ(Resumen(sinCuarto),
              (QStringList{"1@1+0:N|--|--|--", "5@4+0:K|--|--|--", "7@1+1:Ca|--|--|--", "8@4+1:Mg|--|--|--"}));
    EXPECT_TRUE(Resumen({}).isEmpty());
}
}
