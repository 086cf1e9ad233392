// The query of every notebook sheet: which rows each family lists, in which order, with
// the crop's additions, the vegetables cycle and the print period.
#include "FixtureHojas.h"
#include "notebook/mdlConsultasFicha.h"

using namespace fixhojas;
using mdlConsultasFicha::DatosConsulta;
using mdlConsultasFicha::SQLFicha;

namespace {

// Parcels: A (number 02, cycle 1) and B (number 01, cycle 2) in the notebook "CU1";
// C (cycle 1) in the notebook "CU'2", whose code holds a quote.

class Consultas : public ConBD {
protected:
    // Builds one campaign that all the query tests share. Parcel A is inserted first but has the
    // higher number, so a list that starts with 01 was sorted by parcel number and not by order of
    // insertion.
    void SetUp() override
    {
        ConBD::SetUp();
        Parcela(A, "CU1", "02", {{"DATO5", "1,5"}, {"DATO12", "Regadío"}, {"DATO20", "EST1"}});
        Parcela(B, "CU1", "01", {{"DATO5", "2"}, {"DATO12", "Secano"}, {"DATO20", "EST1"}});
        Parcela(C, "CU'2", "01", {{"DATO20", "EST2"}});
        // It has no operations either, so it shows up only in the parcel lists, and the rain sheet
        // must not list an empty station for it.
        Parcela("001-00004-01-011", "CU1", "03");   // no station
        Opc(A, "LABORE1", 60);
        Opc(A, "LABORE2", 70);
        Opc(A, "ESCARDA", 80);
        Opc(A, "SIEMBRA", 50);
        Opc(A, "RESIEMB", 55);
        Opc(A, "FERTILI", 100, {{"DATO2", "FERTIRRIGACION"}, {"DATO7", "12"}}, "f1");
        // The empty DATO7 keeps this row out of the FERTILN sheet, which lists only days 100 and
        // 120, but not out of FERTIL2.
        Opc(A, "FERTILI", 110, {{"DATO2", "ABONADO FONDO"}, {"DATO7", ""}}, "f2");
        Opc(A, "FERTILI", 120, {{"DATO2", "ABONADO FONDO"}, {"DATO7", "20"}}, "f3");
        Opc(A, "RESIDUO", 130);
        // A header and its product lines share the treatment number in DATO1. The TRATAM sheet
        // lists them together, the header first.
        Opc(A, "TRATFA0", 90, {{"DATO1", "1"}, {"DATO5", "x"}, {"DATO6", "Pulv X"}}, "1");
        Opc(A, "TRATFP1", 90, {{"DATO1", "1"}, {"DATO3", "Insecto Plus"}}, "1a");
        Opc(A, "TRATFP2", 90, {{"DATO1", "1"}, {"DATO3", "Fungo"}}, "1b");
        Opc(A, "TRATFA0", 95, {{"DATO1", "2"}, {"DATO5", "y"}, {"DATO6", "Pulv X"}}, "2");
        Opc(A, "TRATFP1", 95, {{"DATO1", "2"}, {"DATO3", "Insecto Plus"}}, "2a");
        Opc(A, "TRATFP1", 300, {{"DATO1", "3"}, {"DATO3", "Insecto Plus"}}, "3a");   // outside the period
        Opc(B, "LABORE1", 65);
        Opc(B, "SIEMBRA", 40);
        Opc(B, "FERTILI", 105, {{"DATO2", "FERTIRRIGACION"}}, "f1");
        // Belongs to the other notebook, so it must never appear in the lists of CU1.
        Opc(C, "LABORE1", 61);
        bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, RIQUEZA, NoREGISTRO, PLAZOSEG) "
                    "VALUES ('I', 'DELTAMETRIN', 'Insecto Plus', '2,5%', '12345', '7')");
        bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, RIQUEZA, NoREGISTRO, PLAZOSEG) "
                    "VALUES ('F', 'AZUFRE', 'Fungo', '80%', '999', '3')");
        // The sprayer named in DATO6 of the treatments has two inspections, inserted with the
        // later one first; the sheet lists them by date.
        bd.Ejecutar("INSERT INTO D_MAQUINAREV2 (GRUPO, TIPO, MARCAMODID, FECHA, DIAJES, DATO1) "
                    "VALUES ('G', 'PULVERIZADOR', 'Pulv X', '01/02/2023', 2023032, 'ITEAF')");
        bd.Ejecutar("INSERT INTO D_MAQUINAREV2 (GRUPO, TIPO, MARCAMODID, FECHA, DIAJES, DATO1) "
                    "VALUES ('G', 'PULVERIZADOR', 'Pulv X', '01/02/2020', 2020032, 'ITEAF')");
        // A machine of another type that no treatment names, which the inspection sheet must leave
        // out.
        bd.Ejecutar("INSERT INTO D_MAQUINAREV2 (GRUPO, TIPO, MARCAMODID, FECHA, DIAJES, DATO1) "
                    "VALUES ('G', 'ABONADORA', 'Otra', '01/02/2020', 2020032, '-')");
        // The area 1.25 differs from the 1,5 in DATO5 of the parcel, so the result shows that
        // SUPERFSEMB comes from the parcel.
        bd.Ejecutar("INSERT INTO zRELPARCELAS_SIG2 (CODIGOPT, AÑOC, CODPROVINCIA, CODTERMINO, POLIGONO, PARCELA, "
                    "RECINTO, SUBRECINTO, SUPERFPI) VALUES ('41-091-" + A + "', 2024, '41', '091', '1', '1', '1', '-', 1.25)");
        bd.Ejecutar("INSERT INTO zRELPARCELAS_SIG2 (CODIGOPT, AÑOC, CODPROVINCIA, CODTERMINO, POLIGONO, PARCELA, "
                    "RECINTO, SUBRECINTO, SUPERFPI) VALUES ('41-091-" + B + "', 2024, '41', '091', '1', '2', '1', '-', 2)");
        bd.Ejecutar("INSERT INTO D_ANALISIS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJES, "
                    "TIPOMUESTREO, DATOB1, DATOT1, DATOV1) VALUES ('41-091-" + A + "', '41', '091', '" + A +
                    "', 2024, 2024, 2024150, 'ANSUELO', 'Lab', 'pH', '7,2')");
        bd.Ejecutar("INSERT INTO D_ANALISIS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJES, "
                    "TIPOMUESTREO, DATOB1, DATOT1, DATOV1) VALUES ('41-091-" + B + "', '41', '091', '" + B +
                    "', 2024, 2024, 2024140, 'ANSUELO', 'Lab', 'pH', '6,9')");
        // Starting request of every test: notebook CU1 and days 1 to 200 of 2024, which leaves out
        // the treatment of day 300. The tests change single fields from here.
        d.codCuaderno = "CU1";
        d.anio = 2024;
        d.ciclo = 1;
        d.diaJesDesde = 2024001;
        d.diaJesHasta = 2024200;
    }
    // Lists the operations that a code selects for a crop and cycle, within the notebook and
    // period already set in d. It leaves the crop global and d.ciclo changed for whatever the test
    // runs next.
    QStringList Opcs(const QString& cultivo, const QString& codigo, int ciclo = 1)
    {
        mdlVariables::gCultivo = cultivo;
        d.ciclo = ciclo;
        return Filas(SQLFicha(d, "OPCSTD", codigo, "-", "-", "-", "-", "D_OPC"),
                     {"CODPARCCE", "TIPOMUESTREO", "DIAJES"});
    }
    DatosConsulta d;
};

TEST_F(Consultas, OperacionesPorTipoCultivoYCiclo)
{
    // Codes are not always the stored type: LABORE* covers the numbered tillage types, FERTIL2
    // reads FERTILI and MAARESID reads RESIDUO. Arroz adds ESCARDA to tillage, and both Arroz and
    // Algodon add RESIEMB to SIEMBRA.
    struct Caso {
        const char* cultivo;
        const char* codigo;
        // Only Horticolas filters by cycle, so cycle 1 leaves parcel A and cycle 2 leaves parcel
        // B; the other crops list both with the same value.
        int ciclo;
        // Expected rows, by parcel number and then by date, so day 65 of parcel 01 comes before
        // day 60 of parcel 02.
        QStringList filas;
    } casos[] = {
        {"Olivo", "LABORE*", 1, {"01/LABORE1/2024065", "02/LABORE1/2024060", "02/LABORE2/2024070"}},
        {"Arroz", "LABORE*", 1,
         {"01/LABORE1/2024065", "02/LABORE1/2024060", "02/LABORE2/2024070", "02/ESCARDA/2024080"}},
        {"Arroz", "SIEMBRA", 1, {"01/SIEMBRA/2024040", "02/SIEMBRA/2024050", "02/RESIEMB/2024055"}},
        {"Algodon", "SIEMBRA", 1, {"01/SIEMBRA/2024040", "02/SIEMBRA/2024050", "02/RESIEMB/2024055"}},
        {"Olivo", "SIEMBRA", 1, {"01/SIEMBRA/2024040", "02/SIEMBRA/2024050"}},
        {"Horticolas", "LABORE*", 1, {"02/LABORE1/2024060", "02/LABORE2/2024070"}},
        {"Horticolas", "SIEMBRA", 2, {"01/SIEMBRA/2024040"}},
        {"Olivo", "FERTIL2", 1, {"01/FERTILI/2024105", "02/FERTILI/2024100", "02/FERTILI/2024110", "02/FERTILI/2024120"}},
        {"Olivo", "MAARESID", 1, {"02/RESIDUO/2024130"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cultivo) + " " + c.codigo);
        EXPECT_EQ(Opcs(c.cultivo, c.codigo, c.ciclo), c.filas);
    }
}

TEST_F(Consultas, OperacionesDelPeriodoYDeUnCuadernoConComilla)
{
    // Both limits belong to the period. Day 70 of parcel A is listed and its day 60 is not; below,
    // day 61 of parcel C falls exactly on the first day.
    d.diaJesDesde = 2024061;
    d.diaJesHasta = 2024070;
    EXPECT_EQ(Opcs("Olivo", "LABORE*"), (QStringList{"01/LABORE1/2024065", "02/LABORE2/2024070"}));
    // The quote has to be escaped inside the query, or the SQL text would end in the middle of the
    // code.
    d.codCuaderno = "CU'2";
    EXPECT_EQ(Opcs("Olivo", "LABORE*"), QStringList{"01/LABORE1/2024061"});
}

TEST_F(Consultas, ColumnasEspecialesSoloLasNombradas)
{
    mdlVariables::gCultivo = "Olivo";
    // Only the second special column is named. The first row is parcel B, number 01, hence
    // "Secano".
    Recordset rs = bd.AbreStatic(SQLFicha(d, "OPCSTD", "LABORE1", "-", "DATO12", "-", "-", "D_OPC"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["ESPECIAL2"].toString(), "Secano");
    EXPECT_EQ(rs["IDPARC"].toString(), "Parcela 01");
    // A column given as "-" is not selected at all, so reading its alias throws instead of
    // returning an empty value.
    for (const char* alias : {"ESPECIAL", "ESPECIAL3", "ESPECIAL4"})
        EXPECT_THROW(rs[alias], ErrorBD) << alias;
}

TEST_F(Consultas, FamiliasDeHojas)
{
    // One case for each kind of sheet, all run over the rows of SetUp with the same notebook and
    // period.
    struct Caso {
        const char* cultivo;
        // RELPARC and ANALPRO keep to the cycle for Horticolas. The two fertiliser sheets do not:
        // with cycle 2 they still list parcel A, which is of cycle 1.
        int ciclo;
        const char* tipo;
        const char* codigo;
        // Name of the column the sheet is built on: the product name in DATO3 for PRODUCT, the
        // weather station in DATO20 for LLUVIA. Station EST1 is listed once although two parcels
        // share it, and EST2 belongs to the other notebook.
        const char* aux1;
        // Parcel column that FERTIRR returns as SECREG, here DATO12.
        const char* aux4;
        const char* tabla;
        QStringList campos;
        // Expected rows, with "~" for Null. USOPRODUCTO counts the product lines within the
        // period: Insecto Plus has 2, on days 90 and 95, because day 300 falls outside.
        QStringList filas;
    } casos[] = {
        {"Olivo", 1, "RELPARC", "RELPARC", "-", "-", "D_PARCELAS", {"DATO4", "DATO1"},
         {"01/Parcela 01", "02/Parcela 02", "03/Parcela 03"}},
        {"Horticolas", 1, "RELPARC", "RELPARC", "-", "-", "D_PARCELAS", {"DATO4"}, {"02", "03"}},
        {"Horticolas", 2, "RELPARC", "RELPARC", "-", "-", "D_PARCELAS", {"DATO4"}, {"01"}},
        {"Olivo", 1, "RELRECINT", "RELRECINT", "-", "-", "", {"CODPARCCE", "CODPROV", "CODTERM", "PARCELA", "SUPERFSEMB"},
         {"01/41/091/2/2", "02/41/091/1/1,5"}},
        {"Olivo", 1, "ANALREL", "ANSUELO", "-", "-", "", {"CODPARCCE", "DIAJES", "DATOT1", "DATOV1", "DATOB11"},
         {"01/2024140/pH/6,9/~", "02/2024150/pH/7,2/~"}},
        {"Horticolas", 1, "ANALPRO", "ANSUELO", "-", "-", "", {"CODPARCCE", "DATOV1"}, {"02/7,2"}},
        {"Olivo", 1, "TRATAM", "TRATAM", "-", "-", "", {"CODPARCCE", "DIAJES", "DATO1", "TIPOMUESTREO"},
         {"02/2024090/1/TRATFA0", "02/2024090/1/TRATFP1", "02/2024090/1/TRATFP2", "02/2024095/2/TRATFA0",
          "02/2024095/2/TRATFP1"}},
        {"Olivo", 1, "PRODUCT", "PRODUCT", "DATO3", "-", "", {"NOMBRE_COMERCIAL", "NoREGISTRO", "USOPRODUCTO"},
         {"Fungo/999/1", "Insecto Plus/12345/2"}},
        {"Horticolas", 2, "LLUVIA", "LLUVIA", "DATO20", "-", "", {"ESPECIAL"}, {"EST1"}},
        {"Horticolas", 2, "REVISIO", "REVISIO", "-", "-", "", {"TIPO", "MARCAMODID", "FECHA"},
         {"PULVERIZADOR/Pulv X/01/02/2020", "PULVERIZADOR/Pulv X/01/02/2023"}},
        {"Horticolas", 2, "FERTIRR", "FERTILI", "-", "DATO12", "", {"CODPARCCE", "DIAJES", "SECREG", "SUPERF"},
         {"01/2024105/Secano/2", "02/2024100/Regadío/1,5"}},
        {"Horticolas", 2, "FERTILN", "FERTILI", "-", "DATO12", "", {"CODPARCCE", "DIAJES", "DATO7"},
         {"02/2024100/12", "02/2024120/20"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.cultivo + " ciclo " + std::to_string(c.ciclo));
        mdlVariables::gCultivo = c.cultivo;
        d.ciclo = c.ciclo;
        EXPECT_EQ(Filas(SQLFicha(d, c.tipo, c.codigo, c.aux1, "-", "-", c.aux4, c.tabla), c.campos), c.filas);
    }
}

TEST_F(Consultas, PeriodoDeProductosYOtrasCampanias)
{
    mdlVariables::gCultivo = "Olivo";
    // 2024 has 366 days, so the period now covers the whole year, and the line of day 300 raises
    // Insecto Plus from 2 uses to 3.
    d.diaJesHasta = 2024366;
    EXPECT_EQ(Filas(SQLFicha(d, "PRODUCT", "PRODUCT", "DATO3", "-", "-", "-", ""), {"NOMBRE_COMERCIAL", "USOPRODUCTO"}),
              (QStringList{"Fungo/1", "Insecto Plus/3"}));
    // A product the catalogue lacks is listed as used all the same, without catalogue data.
    Opc(A, "TRATFP2", 95, {{"DATO1", "2"}, {"DATO3", "Caldo de ortiga"}}, "2b");
    EXPECT_EQ(Filas(SQLFicha(d, "PRODUCT", "PRODUCT", "DATO3", "-", "-", "-", ""),
                    {"NOMBRE_COMERCIAL", "NoREGISTRO", "USOPRODUCTO"}),
              (QStringList{"Caldo de ortiga/~/1", "Fungo/999/1", "Insecto Plus/12345/3"}));
    // The fertiliser sheets keep to the window's campaign.
    d.anio = 2023;
    EXPECT_TRUE(Filas(SQLFicha(d, "FERTILN", "FERTILI", "-", "-", "-", "DATO12", ""), {"DIAJES"}).isEmpty());
}

// One trade name under two active substances in the catalogue: each product line counts once,
// on the catalogue row of its own substance, and the uses add up to the lines of the period.
TEST_F(Consultas, ProductoDeNombreRepetidoEnElCatalogo)
{
    mdlVariables::gCultivo = "Olivo";
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, RIQUEZA, NoREGISTRO, PLAZOSEG) "
                "VALUES ('1', 'ACEITE DE PARAFINA', 'Aceite Duo EC', '83', 'ES-21098', '0')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, RIQUEZA, NoREGISTRO, PLAZOSEG) "
                "VALUES ('9', 'ACEITE VEGETAL (COADYUVANTE)', 'Aceite Duo EC', '92', 'ES-21434', '0')");
    const QString aceite = "Aceite Duo EC";
    Opc(A, "TRATFP3", 90, {{"DATO1", "1"}, {"DATO3", aceite}, {"DATO4", "ACEITE VEGETAL (COADYUVANTE)"}}, "1c");
    // The same substance in lower case must count on the same catalogue row, which gives ES-21434
    // its 2 uses.
    Opc(A, "TRATFP3", 95, {{"DATO1", "2"}, {"DATO3", aceite}, {"DATO4", "aceite vegetal (coadyuvante)"}}, "2c");
    Opc(B, "TRATFP1", 95, {{"DATO1", "1"}, {"DATO3", aceite}, {"DATO4", "ACEITE DE PARAFINA"}}, "1a");
    // This substance matches neither catalogue row, so the line is listed apart, with Null
    // catalogue data, and is not lost or given to one of the two.
    Opc(B, "TRATFP3", 96, {{"DATO1", "2"}, {"DATO3", aceite}, {"DATO4", "ACEITE"}}, "2a");
    const QStringList campos{"NOMBRE_COMERCIAL", "MATERIA_ACTIVA", "NoREGISTRO", "USOPRODUCTO"};
    // The second column name tells the query where the substance of each line is. Joining on the
    // trade name alone would count each of these lines twice.
    const QStringList filas = Filas(SQLFicha(d, "PRODUCT", "PRODUCT", "DATO3", "DATO4", "-", "-", ""), campos);
    EXPECT_EQ(filas, (QStringList{"Aceite Duo EC/~/~/1", "Aceite Duo EC/ACEITE DE PARAFINA/ES-21098/1",
                                  "Aceite Duo EC/ACEITE VEGETAL (COADYUVANTE)/ES-21434/2", "Fungo/AZUFRE/999/1",
                                  "Insecto Plus/DELTAMETRIN/12345/2"}));
    int usos = 0;
    // The count is the last field of the row, and -1 takes it from the end. Here the sum is 1 + 1
    // + 2 + 1 + 2 = 7.
    for (const QString& f : filas) usos += f.section('/', -1).toInt();
    // Counts the same lines straight from the table, as a check that does not depend on the
    // product query. The pattern needs a P after the fifth character, so the TRATFA0 headers are
    // left out; parcel A has 5 lines and B has 2.
    Recordset rs = bd.AbreStatic("SELECT Count(*) AS N FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRAT?P*' AND DIAJES >= " +
                                 QString::number(d.diaJesDesde) + " AND DIAJES <= " + QString::number(d.diaJesHasta) +
                                 " AND CODPARCELA IN (" + mdlSQL::Texto(A) + ", " + mdlSQL::Texto(B) + ")");
    EXPECT_EQ(usos, rs["N"].toInt());
}

// These checks only compare SQL text, so they need no database, but the globals must still be set
// by hand.
TEST(ConsultasTexto, FamiliaDesconocidaYPiezasComunes)
{
    EstadoInicial("Olivo");
    DatosConsulta d;
    d.codCuaderno = "K";
    // An unknown kind of sheet gives an empty text, not an error.
    EXPECT_EQ(SQLFicha(d, "OTRA", "X", "-", "-", "-", "-", "D_OPC"), QString());
    // A parcel and its operations are joined on province, municipality, parcel code and year, the
    // parcel's ANIO against the operation's CAMPAÑA.
    EXPECT_EQ(mdlConsultasFicha::SQLUnionOPC(),
              "D_PARCELAS INNER JOIN D_OPC ON D_PARCELAS.ANIO = D_OPC.CAMPAÑA AND D_PARCELAS.CODPARCELA = "
              "D_OPC.CODPARCELA AND D_PARCELAS.CODTERMINO = D_OPC.CODTERMINO AND D_PARCELAS.CODPROVINCIA = "
              "D_OPC.CODPROVINCIA ");
    // This global sets how many DATO columns are listed: with 2, the list stops at DATO2.
    mdlVariables::gMaxDatosOpc = 2;
    // The piece has no SELECT and ends in a space after the notebook condition, so a caller can
    // put text before it and add conditions behind it.
    EXPECT_EQ(mdlConsultasFicha::SQLCamposOPC(d),
              "D_OPC.DATO1, D_OPC.DATO2, D_OPC.TIPOMUESTREO FROM " + mdlConsultasFicha::SQLUnionOPC() +
                  "WHERE D_PARCELAS.DATO3 = 'K' ");
}
}
