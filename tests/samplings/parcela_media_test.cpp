// The average parcel: weeks, weekly means and phenology presence of the marked parcels,
// the pseudo-parcel and its rows, and the saved parcel groups.
#include "FixtureMedia.h"
#include "core/mdlMuestreos.h"
#include "samplings/ParcelaMedia.h"
#include "startup/mdlArranque.h"

using fixmed::Filas;
using fixmed::Muestreo;
using fixmed::Parcela;

namespace {

TEST(SemanasMedia, InicioDeLasSemanas)
{
    struct Caso {
        int anio, intervalo, esperado;
    } casos[] = {
        {2013, 0, 6},    // 1 January 2013 is a Tuesday: first Sunday on day 6
        {2013, 1, 7},    // Monday to Sunday
        {2013, 6, 12},
        {2012, 0, 1},    // 1 January 2012 is a Sunday
        {2018, 0, 7},    // 1 January 2018 is a Monday
        {1111, 0, 1},    // several campaigns: weeks from day 1
        {1111, 3, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.anio) + "/" + std::to_string(c.intervalo));
        EXPECT_EQ(ParcelaMedia::InicioSemanas(c.anio, c.intervalo), c.esperado);
    }
}

TEST(SemanasMedia, SemanasQueCubrenLosMuestreos)
{
    struct Caso {
        const char* nombre;
        int inicio, primero, ultimo;
        QVector<int> semanas;
    } casos[] = {
        {"semana del primero, las siguientes y una mas", 7, 10, 24, {7, 14, 21, 28}},
        {"primero justo al empezar la semana", 7, 14, 14, {14, 21}},
        {"primero el ultimo dia de la semana", 7, 20, 20, {14, 21}},
        {"muestreos antes del inicio no tienen semana", 7, 3, 3, {7}},
        {"final del segundo año", 1, 730, 731, {729, 736}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ParcelaMedia::Semanas(c.inicio, c.primero, c.ultimo), c.semanas);
    }
}

TEST(SemanasMedia, RedondeoDeLasMedias)
{
    struct Caso {
        float v, esperado;
    } casos[] = {
        {5.0f, 5.0f},        {12.3456f, 12.35f},   {12.345f, 12.35f},   {0.004f, 0.0f},
        {999.996f, 1000.0f}, {1234.9f, 1230.0f},   {1239.99f, 1230.0f}, {99999.9f, 99990.0f},
        {100000.0f, 100000.0f}, {123456.7f, 123400.0f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.v);
        EXPECT_FLOAT_EQ(ParcelaMedia::RedondeaMedia(c.v), c.esperado);
    }
}

class ParcelaMediaBD : public fixmed::ConBD {
protected:
    // Three marked parcels of Sevilla 2013, one unmarked, one marked of another province and
    // one marked of campaign 2012, and an earlier average parcel that is marked too.
    QStringList Parcelas()
    {
        return {Parcela("41", "091", "A", 2013, true),     Parcela("41", "091", "B", 2013, true),
                Parcela("41", "004", "C", 2013, true),     Parcela("41", "091", "N", 2013, false),
                Parcela("14", "021", "D", 2013, true),     Parcela("41", "091", "A", 2012, true),
                Parcela("41", "-11", "VIEJA", 2013, true)};
    }
    ParcelaMedia Media(const QString& codigo = "MED1")
    {
        ParcelaMedia m;
        m.BDr = &bd;
        m.AnioMedia = 2013;
        m.CodProvMedia = "41";
        m.ModoAnio = 1;
        m.ModoZona = 1;
        m.Codigo = codigo;
        m.Identificacion1 = "MEDIA VEGA";
        m.Identificacion2 = "MEDIA VEGA";
        m.Intervalo = 1;   // Monday to Sunday: weeks start on days 7, 14, 21 ... of 2013
        return m;
    }
    // Rows of the average parcel: type, date, DIAOR2 and its first data.
    QStringList FilasMedia(const QString& codigoPT = "41--11-MED1")
    {
        return Filas(bd, "SELECT TIPOMUESTREO, ANIO, DIAJUL, CAMPAÑA, DIAOR2, DATO1, DATO2, DATO3, DATO4, DATO5 "
                         "FROM D_MUESTREOS WHERE CODIGOPT = " + fixmed::Q(codigoPT) +
                         " ORDER BY TIPOMUESTREO DESC, DIAJES");
    }
};

TEST_F(ParcelaMediaBD, MediaSemanalConMinimoDeMuestreos)
{
    struct Caso {
        const char* minimo;
        QStringList filas;
    } casos[] = {
        // 2, 4 and 9 in the week of days 7..13 (dated on day 10); datum 2 has two values.
        {"", {"P|2013|10|2013|10|5|3|~|~|~", "P|2013|17|2013|17|1230|~|~|~|~"}},
        {"3", {"P|2013|10|2013|10|5|~|~|~|~"}},
        {" 2 ", {"P|2013|10|2013|10|5|3|~|~|~"}},
        {"4", {}},   // no datum reaches the minimum: the week has no row
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.minimo);
        Crea(Parcelas() + QStringList{
            Muestreo("41", "091", "A", 2013, "P", "07/01/2013", {"2", "1"}),
            Muestreo("41", "091", "B", 2013, "P", "09/01/2013", {"4", ""}),
            Muestreo("41", "004", "C", 2013, "P", "13/01/2013", {"9", "5"}),
            Muestreo("41", "004", "C", 2013, "P", "15/01/2013", {"1234.9"}),
            // Left out: unmarked, another province, another campaign, a pseudo-municipality.
            Muestreo("41", "091", "N", 2013, "P", "08/01/2013", {"100"}),
            Muestreo("14", "021", "D", 2013, "P", "08/01/2013", {"100"}),
            Muestreo("41", "091", "A", 2012, "P", "08/01/2012", {"100"}),
            Muestreo("41", "-11", "VIEJA", 2013, "P", "08/01/2013", {"100"})});
        ui::GuionUI g;
        g.MsgBox("Parcela Media elaborada");
        ParcelaMedia m = Media();
        m.MinParcelas2 = c.minimo;
        QStringList tipos;
        m.MuestraTipo = [&](const QString& t) { tipos << t; };
        EXPECT_TRUE(m.ElaboraParcelaMedia());
        SinErrores(g);
        EXPECT_EQ(tipos, QStringList({"Plagas", "Fenología"}));
        EXPECT_EQ(FilasMedia(), c.filas);
        EXPECT_EQ(Filas(bd, "SELECT TIPOPARC, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, TERMCATAS, DATO1, MARCA "
                            "FROM D_PARCELAS WHERE CODIGOPT = '41--11-MED1'"),
                  QStringList({"MED|41|-11|MED1|2013|-|MEDIA VEGA|False"}));
    }
}

TEST_F(ParcelaMediaBD, VariasProvinciasYCampanias)
{
    // Province "-1" and the means year 1111: every marked parcel of every campaign counts,
    // by its DIAOR2; weeks start on day 1 + the pattern index.
    Crea(Parcelas() + QStringList{
        Muestreo("41", "091", "A", 2013, "P", "07/01/2013", {"2"}),
        Muestreo("14", "021", "D", 2013, "P", "05/01/2013", {"4"}),
        Muestreo("41", "091", "A", 2012, "P", "03/01/2012", {"6"}),
        Muestreo("41", "091", "A", 2013, "P", "12/01/2013", {"10"}),
        Muestreo("41", "091", "N", 2013, "P", "08/01/2013", {"100"}),
        Muestreo("41", "-11", "VIEJA", 2013, "P", "08/01/2013", {"100"})});
    ui::GuionUI g;
    g.MsgBox("Parcela Media elaborada");
    ParcelaMedia m = Media();
    m.AnioMedia = 1111;
    m.CodProvMedia = "-1";
    m.ModoAnio = 0;
    m.ModoZona = 0;
    m.Intervalo = 0;   // weeks 1..7, 8..14
    m.ElaboraParcelaMedia();
    SinErrores(g);
    EXPECT_EQ(FilasMedia("-1--11-MED1"), QStringList({"P|1111|4|1111|4|4|~|~|~|~", "P|1111|11|1111|11|10|~|~|~|~"}));
    EXPECT_EQ(Filas(bd, "SELECT TIPOPARC, ANIO FROM D_PARCELAS WHERE CODIGOPT = '-1--11-MED1'"),
              QStringList({"MED|1111"}));
}

TEST_F(ParcelaMediaBD, CampaniaQueEmpiezaEnOctubre)
{
    // Campaign 2012 from 1 October: the week 377..383 ("Viernes a Jueves") has its middle day
    // DIAOR2 380, campaign day 106, 14 January 2013.
    Crea(Parcelas() + QStringList{});
    mdlVariables::gFechaIniCamp = "01/10";
    mdlVariables::gCampaniaPartida = true;
    bd.Ejecutar(Muestreo("41", "091", "A", 2012, "P", "12/01/2013", {"3"}));
    bd.Ejecutar(Muestreo("41", "091", "A", 2012, "P", "20/10/2012", {"8"}));
    ui::GuionUI g;
    g.MsgBox("Parcela Media elaborada");
    ParcelaMedia m = Media();
    m.AnioMedia = 2012;
    m.Intervalo = 5;
    m.ElaboraParcelaMedia();
    SinErrores(g);
    EXPECT_EQ(Filas(bd, "SELECT ANIO, DIAJUL, DIAJES, CAMPAÑA, DIAORD, DIAOR2, DATO1 FROM D_MUESTREOS "
                        "WHERE CODIGOPT = '41--11-MED1' ORDER BY DIAJES"),
              QStringList({"2012|296|2012296|2012|22|296|8", "2013|14|2013014|2012|106|380|3"}));
}

TEST_F(ParcelaMediaBD, PresenciaDeEstadosFenologicos)
{
    struct Caso {
        const char* cultivo;
        QStringList filas;
    } casos[] = {
        // State 3 shown by one of two samplings is present; states of no sampling stay empty;
        // a week whose samplings show no state still gets its row.
        {"Olivo", {"F|2013|10|2013|10|1|~|1|~|~", "F|2013|24|2013|24|~|~|~|~|~"}},
        // Cotton averages its phenology data like any other sampling.
        {"Algodon", {"F|2013|10|2013|10|1|~|2|~|~", "F|2013|24|2013|24|~|~|~|~|0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cultivo);
        Crea(Parcelas() + QStringList{
            Muestreo("41", "091", "A", 2013, "F", "08/01/2013", {"1", "", "2"}),
            Muestreo("41", "091", "B", 2013, "F", "09/01/2013", {"1"}),
            Muestreo("41", "091", "B", 2013, "F", "23/01/2013", {"", "", "", "", "0"}),
            Muestreo("41", "091", "N", 2013, "F", "09/01/2013", {"", "2", "", "", ""}),
            Muestreo("41", "-11", "VIEJA", 2013, "F", "09/01/2013", {"", "", "", "2"})});
        mdlVariables::gCultivo = c.cultivo;
        ui::GuionUI g;
        g.MsgBox("Parcela Media elaborada");
        Media().ElaboraParcelaMedia();
        SinErrores(g);
        EXPECT_EQ(FilasMedia(), c.filas);
    }
}

TEST_F(ParcelaMediaBD, RecalculoReemplazaLaParcelaMedia)
{
    Crea(Parcelas() + QStringList{
        Muestreo("41", "091", "A", 2013, "P", "08/01/2013", {"6"}),
        // Rows of an earlier computation of this average parcel, and of another one.
        Parcela("41", "-11", "MED1", 2013, false),
        Muestreo("41", "-11", "MED1", 2013, "P", "01/03/2013", {"77"}),
        Muestreo("41", "-11", "MED1", 2013, "F", "01/03/2013", {"1"}),
        Parcela("41", "-11", "MED1", 2012, false),
        Muestreo("41", "-11", "MED1", 2012, "P", "01/03/2012", {"55"})});
    ui::GuionUI g;
    g.MsgBox("Parcela Media elaborada").MsgBox("Parcela Media elaborada");
    ParcelaMedia m = Media();
    m.ElaboraParcelaMedia();
    m.ElaboraParcelaMedia();
    SinErrores(g);
    // The average parcel of another campaign keeps its rows.
    EXPECT_EQ(FilasMedia(), QStringList({"P|2012|61|2012|61|55|~|~|~|~", "P|2013|10|2013|10|6|~|~|~|~"}));
    EXPECT_EQ(Filas(bd, "SELECT ANIO, TIPOPARC FROM D_PARCELAS WHERE CODIGOPT = '41--11-MED1' ORDER BY ANIO"),
              QStringList({"2012|PCC", "2013|MED"}));
    // The scratch copy of the last type stays in the database.
    EXPECT_EQ(Filas(bd, "SELECT CODPARCELA, TIPOMUESTREO FROM D_MUESTREOSM"), QStringList());
}

TEST_F(ParcelaMediaBD, SinParcelasMarcadasYCodigoConComilla)
{
    Crea(Parcelas() + QStringList{Muestreo("41", "091", "A", 2013, "P", "08/01/2013", {"6"})});
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
    ui::GuionUI g;
    g.MsgBox("Parcela Media elaborada");
    ParcelaMedia m = Media("O'M");
    m.Identificacion1 = "LA 'MEDIA'";
    EXPECT_TRUE(m.ElaboraParcelaMedia());
    SinErrores(g);
    EXPECT_EQ(Filas(bd, "SELECT DATO1, TIPOPARC FROM D_PARCELAS WHERE CODPARCELA = 'O''M'"),
              QStringList({"LA 'MEDIA'|MED"}));
    EXPECT_EQ(FilasMedia("41--11-O'M"), QStringList());
}

TEST_F(ParcelaMediaBD, ParcelaMediaQueNoSePuedeCrear)
{
    // A code longer than the parcel-code column: the pseudo-parcel is refused and no type
    // is computed.
    Crea(Parcelas() + QStringList{Muestreo("41", "091", "A", 2013, "P", "08/01/2013", {"6"})});
    ui::GuionUI g;
    g.MsgBox("No se ha podido Abrir la nueva Parcela Media");
    ParcelaMedia m = Media(QString(30, 'X'));
    bool panel = false;
    m.MuestraPanel = [&](bool v) { panel = v; };
    EXPECT_FALSE(m.ElaboraParcelaMedia());
    SinErrores(g);
    EXPECT_FALSE(panel);
    EXPECT_EQ(g.Mostrados().at(0).estilo & 0x70, ui::vbExclamation);
    EXPECT_EQ(Filas(bd, "SELECT COUNT(*) FROM D_MUESTREOS WHERE CODTERMINO = '-11' AND CODPARCELA <> 'VIEJA'"),
              QStringList({"0"}));
}

TEST_F(ParcelaMediaBD, GuardaConfiguracionDelGrupo)
{
    Crea(Parcelas());
    ui::GuionUI g;
    g.MsgBox("Configuración parcela media guardada").MsgBox("Configuración parcela media guardada");
    ParcelaMedia m = Media("G'1");
    m.Identificacion2 = "GRUPO O'DONNELL";
    m.MinParcelas2 = " 3 ";
    EXPECT_TRUE(m.GuardaConfiguracion());
    // Saving again replaces the group; a blank minimum is stored as Null.
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False WHERE CODPARCELA = 'VIEJA' OR ANIO = 2012");
    m.MinParcelas2 = "  ";
    m.AnioMedia = 1111;
    m.CodProvMedia = "-1";
    EXPECT_TRUE(m.GuardaConfiguracion());
    SinErrores(g);
    EXPECT_EQ(Filas(bd, "SELECT * FROM B_MEDIAS2"), QStringList({"G'1|GRUPO O'DONNELL|-1|1111|~"}));
    EXPECT_EQ(Filas(bd, "SELECT CODMEDIA, CODIGOPT, ANIO FROM X_MEDIAS2 ORDER BY CODIGOPT"),
              QStringList({"G'1|14-021-D|2013", "G'1|41-004-C|2013", "G'1|41-091-A|2013", "G'1|41-091-B|2013"}));
}

TEST_F(ParcelaMediaBD, GuardaConfiguracionSinMarcadas)
{
    // The group row is written and the old members removed; no confirmation.
    Crea(Parcelas() + QStringList{"INSERT INTO X_MEDIAS2 VALUES ('G1', '41-091-A', 2013)",
                                  "INSERT INTO X_MEDIAS2 VALUES ('G2', '41-091-A', 2013)"});
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
    ui::GuionUI g;
    ParcelaMedia m = Media("G1");
    m.MinParcelas2 = "2";
    EXPECT_FALSE(m.GuardaConfiguracion());
    SinErrores(g);
    EXPECT_EQ(Filas(bd, "SELECT * FROM B_MEDIAS2"), QStringList({"G1|MEDIA VEGA|41|2013|2"}));
    EXPECT_EQ(Filas(bd, "SELECT CODMEDIA FROM X_MEDIAS2"), QStringList({"G2"}));
}

TEST_F(ParcelaMediaBD, GuardaConfiguracionSinTablasDeGrupos)
{
    Crea(Parcelas());
    bd.Ejecutar("DROP TABLE B_MEDIAS2");
    ui::GuionUI g;
    g.MsgBox("No se ha podido guardar la configuración de la parcela media");
    EXPECT_FALSE(Media().GuardaConfiguracion());
    SinErrores(g);
}

// The shipped template and catalogue of the vegetables crop, end to end.
TEST(ParcelaMediaPlantilla, PlantillaDeHorticolas)
{
    AseguraAplicacion();
    EntornoPrueba env(true);
    const QString serie = env.CarpetaPrograma() + "/";
    if (!QFile::exists(serie + "ULVHorti4.MDB")) GTEST_SKIP() << "sin bases de serie";
    using namespace mdlVariables;
    fixmed::EstadoInicial();
    gCultivo = "Horticolas";
    ASSERT_TRUE(fixmed::CopiaEscribible(serie + "UCHorti.MDB", env.Ruta("aux.mdb")));
    ASSERT_TRUE(fixmed::CopiaEscribible(serie + "UCCmn.MDB", env.Ruta("comun.mdb")));
    ASSERT_TRUE(fixmed::CopiaEscribible(serie + "ULVHorti4.MDB", env.Ruta("datos.mdb")));
    ASSERT_EQ(gBDAux().Abrir(env.Ruta("aux.mdb"), mdlArranque::ClaveAuxiliar), 1);
    ASSERT_EQ(gBDComun().Abrir(env.Ruta("comun.mdb"), mdlArranque::ClaveAuxiliar), 1);
    BDatos bd;
    ASSERT_EQ(bd.Abrir(env.Ruta("datos.mdb"), QString()), 1);
    ASSERT_GT(mdlMuestreos::LeeTiposMuestreo(gBDAux()), 0);
    // The first sampling type that is not the phenology one.
    QString tipo;
    for (int d = 1; d <= gNumTipos.Muestreo && tipo.isEmpty(); ++d)
        if (gTiposMuestreo.Valor(0, d) != "F" && mdlValores::Val(gTiposMuestreo.Valor(2, d)) >= 1)
            tipo = gTiposMuestreo.Valor(0, d);
    ASSERT_FALSE(tipo.isEmpty());
    gValoresIniMuestreo.assign(static_cast<size_t>(std::max(gMaxDatosMuestreo, 60)) + 1, -1.0f);

    for (const QString& s : {Parcela("41", "091", "T1", 2013, true), Parcela("41", "091", "T2", 2013, true),
                             Muestreo("41", "091", "T1", 2013, tipo, "08/01/2013", {"3"}),
                             Muestreo("41", "091", "T2", 2013, tipo, "10/01/2013", {"6"})})
        bd.Ejecutar(s);
    ui::GuionUI g;
    g.MsgBox("Parcela Media elaborada").MsgBox("Configuración parcela media guardada");
    ParcelaMedia m;
    m.BDr = &bd;
    m.AnioMedia = 2013;
    m.CodProvMedia = "41";
    m.Codigo = "MEDIA";
    m.Identificacion1 = m.Identificacion2 = "MEDIA HUERTA";
    m.Intervalo = 1;
    EXPECT_TRUE(m.ElaboraParcelaMedia());
    EXPECT_TRUE(m.GuardaConfiguracion());
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas(bd, "SELECT TIPOMUESTREO, DIAJUL, DATO1 FROM D_MUESTREOS WHERE CODIGOPT = '41--11-MEDIA'"),
              QStringList({tipo + "|10|4,5"}));
    EXPECT_EQ(Filas(bd, "SELECT CODIGOPT FROM X_MEDIAS2 WHERE CODMEDIA = 'MEDIA' ORDER BY CODIGOPT"),
              QStringList({"41-091-T1", "41-091-T2"}));
    bd.Cerrar();
    gBDAux().Cerrar();
    gBDComun().Cerrar();
}

} // namespace
