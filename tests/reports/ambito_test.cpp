// Scope of the periodic reports: period, codes of the boxes, parcel filter, counts and groups.
#include "FixtureInformes.h"
#include "core/DialectoSQL.h"
#include "reports/mdlAmbitoInforme.h"

using namespace mdlAmbitoInforme;
using fixinf::Filas;
using fixinf::Parcela;
using fixinf::Registro;

namespace {

// Builds a scope by value, defaulting to campaign 2012. The day range is not an argument, so a
// test that depends on a period has to set DiaJesIni and DiaJesFin on the result before using it.
AmbitoInforme Ambito(int criterio, const QString& prov, const QString& term, const QString& campo = {},
                     const QString& valor = {}, int campania = 2012)
{
    AmbitoInforme a;
    a.Campania = campania;
    a.Criterio = criterio;
    a.CodProvincia = prov;
    a.CodTermino = term;
    a.CampoDato = campo;
    a.ValorDato = valor;
    return a;
}

TEST(AmbitoCodigos, CodigosDeLasCajasYDelGrupo)
{
    EXPECT_EQ(CodProvinciaDeItem(41), "41");
    EXPECT_EQ(CodProvinciaDeItem(4), "04");
    EXPECT_EQ(CodProvinciaDeItem(-1), "-1");
    // Municipality codes are three characters wide with the sign counted in: 1 gives "001", while
    // -5 gives "-05". Zero falls on the negative side as "-00", not "000", so it is treated as a
    // pseudo municipality rather than a real one.
    const struct {
        int item;
        const char* cod;
    } terminos[] = {{41, "041"}, {1, "001"}, {999, "999"}, {-11, "-11"}, {0, "-00"}, {-5, "-05"}};
    for (const auto& t : terminos) EXPECT_EQ(CodTerminoDeItem(t.item), t.cod) << t.item;
    // Group entries: description padded to 21 characters, "- " and the code.
    EXPECT_EQ(CodigoGrupo(QString("Vega alta").leftJustified(21) + "- G1 "), "G1");
    // This description fills the 21 characters exactly, so no padding comes before the "- ". The
    // code keeps its inner blank and its quote, whereas the blank after "G1" in the previous check
    // is dropped.
    EXPECT_EQ(CodigoGrupo(QString("Grupo de veintiun car") + "- MEDIA'S 2012"), "MEDIA'S 2012");
}

// Criterion 1 filters by province and municipality, 2 by province and one parcel field, 3 by the
// mark alone. Negative province or municipality codes add no condition of their own, and the
// exclusion of pseudo municipalities closes the filter under all three criteria. The comparison is
// on the exact text, so leading and double blanks count too.
TEST(AmbitoFiltro, PasosDelFiltroSegunCriterio)
{
    const struct {
        const char* nombre;
        AmbitoInforme a;
        const char* unida;
        const char* simple;
    } casos[] = {
        {"municipios, regional y provincial", Ambito(1, "-1", "-11"), "AND D_PARCELAS.CODTERMINO NOT LIKE '-*' ",
         "AND CODTERMINO NOT LIKE '-*' "},
        {"municipios, provincia y provincial", Ambito(1, "41", "-11"),
         " AND D_PARCELAS.CODPROVINCIA = '41' AND D_PARCELAS.CODTERMINO NOT LIKE '-*' ",
         " AND CODPROVINCIA = '41' AND CODTERMINO NOT LIKE '-*' "},
        {"municipios, provincia y municipio", Ambito(1, "41", "091"),
         " AND D_PARCELAS.CODPROVINCIA = '41' AND D_PARCELAS.CODTERMINO = '091' "
         "AND D_PARCELAS.CODTERMINO NOT LIKE '-*' ",
         " AND CODPROVINCIA = '41' AND CODTERMINO = '091' AND CODTERMINO NOT LIKE '-*' "},
        {"otros criterios, regional", Ambito(2, "-1", "091", "DATO7", "Picual"),
         " AND D_PARCELAS.DATO7 = 'Picual' AND D_PARCELAS.CODTERMINO NOT LIKE '-*' ",
         " AND DATO7 = 'Picual' AND CODTERMINO NOT LIKE '-*' "},
        {"otros criterios, provincia, valor con comilla", Ambito(2, "41", "091", "DATO7", "O'Blanca"),
         " AND D_PARCELAS.CODPROVINCIA = '41'  AND D_PARCELAS.DATO7 = 'O''Blanca' "
         "AND D_PARCELAS.CODTERMINO NOT LIKE '-*' ",
         " AND CODPROVINCIA = '41'  AND DATO7 = 'O''Blanca' AND CODTERMINO NOT LIKE '-*' "},
        {"preseleccionadas", Ambito(3, "41", "091"),
         " AND D_PARCELAS.MARCA = True AND D_PARCELAS.CODTERMINO NOT LIKE '-*' ",
         " AND MARCA = True AND CODTERMINO NOT LIKE '-*' "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // With true the columns carry the D_PARCELAS prefix, as a join needs to avoid ambiguous
        // names; with false they are bare, for a query on that table alone.
        EXPECT_EQ(FiltroParcelas(c.a, true), c.unida);
        EXPECT_EQ(FiltroParcelas(c.a, false), c.simple);
    }
    // The campaign condition opens the WHERE and the parcel filter continues it with AND. Its
    // trailing blank matters because the filter can start without one, as in the regional case of
    // criterion 1.
    EXPECT_EQ(CondicionCampania(Ambito(1, "-1", "-11"), true), " WHERE D_PARCELAS.ANIO = 2012 ");
    EXPECT_EQ(CondicionCampania(Ambito(1, "-1", "-11"), false), " WHERE ANIO = 2012 ");
}

// Database tests over one small data set. In 2012 there are five countable parcels (A, B, C, D and
// SINT) plus MEDIA, which hangs from the pseudo municipality -11; A exists again in 2013. The
// marked rows are B, D, SINT, MEDIA and the 2013 A. Expected counts in the tests below depend on
// these rows, so adding or changing one means recounting them.
class AmbitoBD : public fixinf::ConBD {
protected:
    void SetUp() override
    {
        // Some rows exist to catch wrong counts: A has two RIEGO records and two P samplings but
        // must count once, B has RIEGO only in 2013, where it has no parcel row, and D has a
        // FERTILI record that must not count as RIEGO.
        Crea({Parcela("41", "091", "A", 2012, ", DATO5", ", 'Picual'"),
              Parcela("41", "091", "B", 2012, ", DATO5, MARCA", ", 'Hojiblanca', True"),
              Parcela("41", "004", "C", 2012, ", DATO5", ", 'O''Blanca'"),
              Parcela("14", "021", "D", 2012, ", DATO5, MARCA", ", 'Picual', True"),
              Parcela("41", "-11", "MEDIA", 2012, ", DATO5, MARCA", ", 'Picual', True"),
              Parcela("41", "091", "A", 2013, ", DATO5, MARCA", ", 'Picual', True"),
              Parcela("14", "", "SINT", 2012, ", MARCA", ", True"),
              Registro("D_OPC", "41", "091", "A", 2012, "RIEGO", 2012100, ", DATOCLAVE", ", '1'"),
              Registro("D_OPC", "41", "091", "A", 2012, "RIEGO", 2012200, ", DATOCLAVE", ", '1'"),
              Registro("D_OPC", "41", "004", "C", 2012, "RIEGO", 2012100, ", DATOCLAVE", ", '1'"),
              Registro("D_OPC", "14", "021", "D", 2012, "RIEGO", 2012100, ", DATOCLAVE", ", '1'"),
              Registro("D_OPC", "14", "021", "D", 2012, "FERTILI", 2012100, ", DATOCLAVE", ", '1'"),
              Registro("D_OPC", "41", "-11", "MEDIA", 2012, "RIEGO", 2012100, ", DATOCLAVE", ", '1'"),
              Registro("D_OPC", "41", "091", "B", 2013, "RIEGO", 2013100, ", DATOCLAVE", ", '1'"),
              Registro("D_MUESTREOS", "41", "091", "A", 2012, "P", 2012050, ", DATO1", ", 3"),
              Registro("D_MUESTREOS", "41", "091", "A", 2012, "P", 2012150, ", DATO1", ", 3"),
              Registro("D_MUESTREOS", "41", "004", "C", 2012, "P", 2012150, ", DATO1", ", 3"),
              Registro("D_MUESTREOS", "41", "091", "B", 2012, "F", 2012150, ", DATO1", ", 3"),
              "INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('G1', 'Vega', '41', 2012)",
              "INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('G2', 'Regional', '-1', 2012)",
              "INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) VALUES ('G''3', 'Campiña', '14', 2012)",
              "INSERT INTO X_MEDIAS2 VALUES ('G1', '41-091-A', 2012)",
              "INSERT INTO X_MEDIAS2 VALUES ('G1', '41-004-C', 2012)",
              "INSERT INTO X_MEDIAS2 VALUES ('G2', '14-021-D', 2012)",
              "INSERT INTO X_MEDIAS2 VALUES ('G2', '41-091-A', 2013)",
              "INSERT INTO X_MEDIAS2 VALUES ('G''3', '14-021-D', 2012)"});
    }
    // Marked rows of every campaign as "code|year", sorted so that lists can be compared directly.
    QStringList Marcadas()
    {
        return Filas(bd, "SELECT CODIGOPT, ANIO FROM D_PARCELAS WHERE MARCA = True ORDER BY CODIGOPT, ANIO");
    }
};

// Checks the separate counts and the combined recount against the same figures. For province 41
// the parcels are A, B and C, and those with RIEGO are A and C, giving 3 and 2. In 2013 only A is
// a parcel and it has no RIEGO, giving 1 and 0.
TEST_F(AmbitoBD, CuentasDeParcelasPorCriterio)
{
    const struct {
        const char* nombre;
        AmbitoInforme a;
        int parcelas;
        int conRiego;
    } casos[] = {
        {"regional: todas menos los pseudo municipios", Ambito(1, "-1", "-11"), 5, 3},
        {"una provincia entera", Ambito(1, "41", "-11"), 3, 2},
        {"un municipio", Ambito(1, "41", "091"), 2, 1},
        {"pseudo codigo de municipio elegido", Ambito(1, "41", "-00"), 3, 2},
        {"dato de parcela, todas las provincias", Ambito(2, "-1", "-11", "DATO5", "Picual"), 2, 2},
        {"dato de parcela ignora el municipio", Ambito(2, "41", "004", "DATO5", "Picual"), 1, 1},
        {"valor con comilla", Ambito(2, "41", "-11", "DATO5", "O'Blanca"), 1, 1},
        {"preseleccionadas ignora provincia y municipio", Ambito(3, "41", "004"), 3, 1},   // B, D and SINT
        {"otra campaña", Ambito(1, "-1", "-11", {}, {}, 2013), 1, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(CuentaParcelas(bd, c.a), c.parcelas);
        EXPECT_EQ(CuentaParcelasOpc(bd, c.a, "RIEGO"), c.conRiego);
        // With the last argument false the marks are not counted and NumMarcadas stays at 0, even
        // though the table holds marked rows.
        const Recuento r = RecuentaParcelas(bd, c.a, "RIEGO", false);
        EXPECT_EQ(r.NumParcelas, c.parcelas);
        EXPECT_EQ(r.NumParcelasOpc, c.conRiego);
        EXPECT_EQ(r.NumMarcadas, 0);
    }
    // Marks are counted over every campaign, pseudo municipalities and empty ones included.
    EXPECT_EQ(CuentaMarcadas(bd), 5);
    // The scope does not narrow NumMarcadas: it gives 5 here, while the preselected parcels of
    // 2012 are only 3, because MEDIA and the 2013 A drop out of that count.
    EXPECT_EQ(RecuentaParcelas(bd, Ambito(3, "-1", "-11"), "RIEGO", true).NumMarcadas, 5);
}

// Days are year * 1000 + day of the year, so 2012366 is the last day of a leap year. A was sampled
// on days 50 and 150, C on day 150, and B on day 150 with type F. Parcels are counted, not
// samplings.
TEST_F(AmbitoBD, ParcelasMuestreadasDependenDelPeriodo)
{
    const struct {
        long ini, fin;
        const char* tipo;
        int esperadas;
    } casos[] = {
        {2012001, 2012366, "P", 2},   // A twice, C once
        {2012100, 2012366, "P", 2},
        {2012001, 2012100, "P", 1},   // only A's first sampling
        {2012050, 2012050, "P", 1},   // both ends included
        {2012151, 2012366, "P", 0},
        {2012001, 2012366, "PLAGAS", 2},   // queried by its first letter
        {2012001, 2012366, "F", 1},
    };
    for (const auto& c : casos) {
        AmbitoInforme a = Ambito(1, "-1", "-11");
        a.DiaJesIni = c.ini;
        a.DiaJesFin = c.fin;
        EXPECT_EQ(CuentaParcelasMuestreadas(bd, a, c.tipo), c.esperadas) << c.ini << "-" << c.fin << " " << c.tipo;
    }
    // The place filter and the period work together: A is also sampled within these days, but
    // municipality 004 leaves only C.
    AmbitoInforme a = Ambito(1, "41", "004");
    a.DiaJesIni = 2012001;
    a.DiaJesFin = 2012366;
    EXPECT_EQ(CuentaParcelasMuestreadas(bd, a, "P"), 1);
}

// The cases run in sequence on the same database, so each group must also clear the marks left by
// the one before. Membership goes by code and year: G2 marks A of 2013 and unmarks A of 2012. A
// group whose province is -1 returns the regional text instead of a province name.
TEST_F(AmbitoBD, AplicarGrupoCambiaLasMarcas)
{
    const struct {
        const char* codigo;
        const char* provincia;
        QStringList marcadas;
    } casos[] = {
        // The row without municipality keeps its mark; every other mark of every campaign goes.
        {"G1", "Sevilla", {"14--SINT|2012", "41-004-C|2012", "41-091-A|2012"}},
        {"G2", " ~ REGIONAL", {"14--SINT|2012", "14-021-D|2012", "41-091-A|2013"}},
        {"G'3", "Córdoba", {"14--SINT|2012", "14-021-D|2012"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        ui::GuionUI g;
        QString provincia;
        EXPECT_EQ(AplicaGrupo(bd, c.codigo, provincia), 1);
        EXPECT_EQ(provincia, c.provincia);
        EXPECT_EQ(Marcadas(), c.marcadas);
        SinErrores(g);
    }
}

// Both statements of a group find the rows to change in the index of the parcel codes with their
// marks, never by reading the records; without that index the marks end the same, Null marks
// included, and a group applied again writes no row either way.
TEST_F(AmbitoBD, GrupoDesdeElIndiceDeCodigosYMarcas)
{
    // The group statements are written in the application's SQL dialect, so they have to be
    // translated before the engine can explain them.
    for (const QString& sql : SqlMarcasGrupo("G1")) {
        const QString plan = fixinf::Plan(bd, DialectoSQL::Traduce(sql).sql);
        EXPECT_TRUE(plan.contains("COVERING INDEX D_PARCELAS_PorCodigoPTMarca")) << plan.toStdString();
        // Whole steps are compared, so only a bare table scan fails; a scan that goes through the
        // covering index has a longer text and is accepted.
        for (const QString& paso : plan.split(" | ")) EXPECT_NE(paso, "SCAN D_PARCELAS") << plan.toStdString();
    }
    // SQLite adds up here every row that an UPDATE touches, even when the new value equals the old
    // one. An unchanged total therefore proves that no row was written, which comparing marks
    // could not show.
    auto cambios = [&] { return sqlite3_total_changes(bd.conexion()->db()); };
    QList<QStringList> conIndice;
    // The indexed pass must go first: its results are the reference for the second pass, and the
    // dropped index is not created again.
    for (const bool indice : {true, false}) {
        SCOPED_TRACE(indice);
        if (!indice) bd.conexion()->ejecuta("DROP INDEX D_PARCELAS_PorCodigoPTMarca");
        // a member (C) and a marked non-member (B) without a mark at all
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = Null WHERE CODPARCELA IN ('B', 'C')");
        QList<QStringList> marcas;
        ui::GuionUI g;
        // G1 is repeated at the end so that it is also applied over the marks of another group,
        // with no Null marks left by then.
        for (const char* codigo : {"G1", "G2", "G'3", "G1"}) {
            QString provincia;
            EXPECT_EQ(AplicaGrupo(bd, codigo, provincia), 1);
            // The last element added is the number of Null marks, not a marked row; the comparison
            // after the second application cuts it off.
            marcas << Marcadas() + Filas(bd, "SELECT COUNT(*) FROM D_PARCELAS WHERE MARCA Is Null");
            const int antes = cambios();
            EXPECT_EQ(AplicaGrupo(bd, codigo, provincia), 1);
            EXPECT_EQ(cambios(), antes) << codigo;
            EXPECT_EQ(Marcadas(), marcas.back().mid(0, marcas.back().size() - 1)) << codigo;
        }
        SinErrores(g);
        if (indice)
            conIndice = marcas;
        else
            EXPECT_EQ(marcas, conIndice);
    }
    // Fixes the actual result of the first group, since the two passes could agree and both be
    // wrong. The final "0" says that the Null mark of B, which is not a member, was also replaced.
    EXPECT_EQ(conIndice.value(0), (QStringList{"14--SINT|2012", "41-004-C|2012", "41-091-A|2012", "0"}));
}

// An unknown group must be detected before any mark is cleared; otherwise the user would lose the
// current selection along with the warning.
TEST_F(AmbitoBD, GrupoQueNoExisteAvisaYNoTocaLasMarcas)
{
    const QStringList antes = Marcadas();
    ui::GuionUI g;
    g.MsgBox("No se ha podido abrir el grupo de parcelas seleccionado");
    QString provincia = "x";
    EXPECT_EQ(AplicaGrupo(bd, "NOEXISTE", provincia), 0);
    EXPECT_EQ(g.Mostrados().at(0).estilo, int(ui::vbExclamation));
    EXPECT_EQ(Marcadas(), antes);
    SinErrores(g);
}

TEST_F(AmbitoBD, SinTablasDeGruposAvisa)
{
    // Without the table the lookup itself fails, and the caller must see the same message and the
    // same 0 as for an unknown group, with the five marks intact.
    bd.Ejecutar("DROP TABLE B_MEDIAS2");
    ui::GuionUI g;
    g.MsgBox("No se ha podido abrir el grupo de parcelas seleccionado");
    QString provincia;
    EXPECT_EQ(AplicaGrupo(bd, "G1", provincia), 0);
    SinErrores(g);
    EXPECT_EQ(CuentaMarcadas(bd), 5);
}

// The campaign start is read as day/month, so "01/10" is 1 October, and a split campaign ends the
// day before the next one starts. Totals include both ends, hence 366 days for the whole of 2012.
TEST(AmbitoPeriodo, CampañaCompletaYSemana)
{
    fixinf::EstadoInicial();
    QDate ini, fin;
    PeriodoCampania(2012, ini, fin);
    EXPECT_EQ(ini, QDate(2012, 1, 1));
    EXPECT_EQ(fin, QDate(2012, 12, 31));
    EXPECT_EQ(TextoTotalDias(ini, fin), "Total: 366 dias");

    mdlVariables::gFechaIniCamp = "01/10";
    mdlVariables::gCampaniaPartida = true;
    PeriodoCampania(2012, ini, fin);
    EXPECT_EQ(ini, QDate(2012, 10, 1));
    EXPECT_EQ(fin, QDate(2013, 9, 30));
    // This test has no fixture to restore the globals, so it must undo the split campaign itself
    // or later tests would inherit it.
    fixinf::EstadoInicial();

    EXPECT_EQ(FinSemana(QDate(2013, 3, 10)), QDate(2013, 3, 16));
    EXPECT_EQ(TextoTotalDias(QDate(2013, 3, 10), FinSemana(QDate(2013, 3, 10))), "Total: 7 dias");
    // A week is the first day plus six, but never beyond 31 December 3000: the 28th would
    // otherwise reach 3 January 3001. The next check shows that an ordinary year end is no limit.
    EXPECT_EQ(FinSemana(QDate(3000, 12, 28)), QDate(3000, 12, 31));
    EXPECT_EQ(FinSemana(QDate(2012, 12, 28)), QDate(2013, 1, 3));
}

// A valid period is stored as day numbers and returns 1; a rejected one returns 0. For 10 March
// 2013 the day is 31 + 28 + 10 = 69, stored as 2013069.
TEST(AmbitoPeriodo, LeePeriodoGuardaLosDiasOAvisa)
{
    AseguraAplicacion();
    AmbitoInforme a;
    ui::GuionUI g;
    EXPECT_EQ(LeePeriodo(QDate(2012, 1, 1), QDate(2012, 12, 31), a), 1);
    EXPECT_EQ(a.DiaJesIni, 2012001);
    EXPECT_EQ(a.DiaJesFin, 2012366);
    EXPECT_EQ(LeePeriodo(QDate(2013, 3, 10), QDate(2013, 3, 10), a), 1);   // one day
    EXPECT_EQ(a.DiaJesIni, 2013069);
    EXPECT_EQ(a.DiaJesFin, 2013069);

    g.MsgBox("La fecha final de periodo debe ser mayor o igual a la fecha inicial");
    EXPECT_EQ(LeePeriodo(QDate(2013, 3, 11), QDate(2013, 3, 10), a), 0);
    EXPECT_EQ(g.Mostrados().at(0).estilo, int(ui::vbInformation));
    // The rejected period must leave the previous days in place, so the scope never holds half of
    // a new period.
    EXPECT_EQ(a.DiaJesIni, 2013069);
    EXPECT_EQ(a.DiaJesFin, 2013069);
    EXPECT_EQ(LeePeriodo(QDate(), QDate(2013, 3, 10), a), 0);   // unreadable: no message
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

// The criterion picks the wording and the name is inserted as given. The blank that ends the
// preselected text is part of the expected result.
TEST(AmbitoTextos, LineasDeRecuento)
{
    EXPECT_EQ(TextoNumParcelas(1, 3, "Plagas"), "3 parcelas muestreadas para Plagas");
    EXPECT_EQ(TextoNumParcelas(2, 0, "Riego"), "0 parcelas con Riego");
    EXPECT_EQ(TextoNumParcelas(3, 12, "preseleccionadas"), "12 Parcelas preseleccionadas ");
    EXPECT_EQ(TextoCalculos(7), "Cálculos sobre 7 parcelas");
}
}  // namespace
