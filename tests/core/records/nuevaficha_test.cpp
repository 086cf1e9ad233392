// Creation of new dated records: key and day columns, type defaults, refusals.
#include "FixtureRegistros.h"

#include "core/mdlFunciones.h"

using namespace mdlVariables;
using fixreg::ConBD;

namespace {

class NuevaFicha : public ConBD {
protected:
    void SetUp() override
    {
        Crea({fixreg::TablaOpc(), fixreg::TablaMuestreos(), fixreg::TablaAnalisis(), fixreg::TablaParcelas()});
        fixreg::TiposOpc({{"SIEMBRA", 0}, {"TRATFA0", 0}, {"ABONADO", 2}, {"RIEGO", 0}});
    }
    int Nueva(int tipoReg, int anio, int campania, const QString& tipo, int dia, int conDefecto = 0)
    {
        return mdlMuestreos::NuevaFicha(bd, tipoReg, "41", "091", anio, campania, "12", tipo, dia, conDefecto);
    }
};

struct CasoDia {
    const char* inicio;   // campaign start
    int anio, dia, campania;
    int diajes, diajut, diaord, diaor2;
};

// Every day column of a new record, for campaigns starting in autumn and on 1 January.
TEST_F(NuevaFicha, EscribeCadaColumnaDeDia)
{
    const CasoDia casos[] = {
        {"01/10", 2012, 60, 2011, 2012060, 40967, 152, 425},   // 29/02/2012, second year of 2011-12
        {"01/10", 2013, 1, 2012, 2013001, 41274, 93, 367},
        {"01/10", 2012, 366, 2012, 2012366, 41273, 92, 366},
        {"01/10", 2012, 275, 2012, 2012275, 41182, 1, 275},    // the campaign's first day
        {"01/01", 2012, 1, 2012, 2012001, 40908, 1, 1},
        {"01/01", 2012, 60, 2012, 2012060, 40967, 60, 60},
    };
    for (const CasoDia& c : casos) {
        SCOPED_TRACE(QString("%1 %2/%3").arg(c.inicio).arg(c.dia).arg(c.anio).toStdString());
        bd.Ejecutar("DELETE * FROM D_OPC");
        gFechaIniCamp = c.inicio;
        gCampaniaPartida = gFechaIniCamp != "01/01";
        ASSERT_EQ(Nueva(2, c.anio, c.campania, "SIEMBRA", c.dia), 1);
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC");
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs["CODIGOPT"].toString(), "41-091-12");
        EXPECT_EQ(rs["CODPROVINCIA"].toString(), "41");
        EXPECT_EQ(rs["CODTERMINO"].toString(), "091");
        EXPECT_EQ(rs["CODPARCELA"].toString(), "12");
        EXPECT_EQ(rs["TIPOMUESTREO"].toString(), "SIEMBRA");
        EXPECT_EQ(rs["ANIO"].toInt(), c.anio);
        EXPECT_EQ(rs["CAMPAÑA"].toInt(), c.campania);
        EXPECT_EQ(rs["DIAJUL"].toInt(), c.dia);
        EXPECT_EQ(rs["DIAJES"].toInt(), c.diajes);
        EXPECT_EQ(rs["DIAJUT"].toInt(), c.diajut);
        EXPECT_EQ(rs["DIAORD"].toInt(), c.diaord);
        EXPECT_EQ(rs["DIAOR2"].toInt(), c.diaor2);
    }
}

TEST_F(NuevaFicha, DatoClaveYCabeceraDeAplicacion)
{
    struct Caso {
        const char* tipo;
        const char* datoClave;
        QVariant dato1;
    } casos[] = {
        {"SIEMBRA", "60", QVariant()},      // type without key datum: the day
        {"ABONADO", "---", QVariant()},     // key datum not entered yet
        {"PODA", "60", QVariant()},         // not in the catalogue: no key datum
        {"TRATFA0", "60", QVariant("NUEVA")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ASSERT_EQ(Nueva(2, 2012, 2011, c.tipo, 60), 1);
        Recordset rs = bd.AbreStatic(QString("SELECT * FROM D_OPC WHERE TIPOMUESTREO = '%1'").arg(c.tipo));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs["DATOCLAVE"].toString(), c.datoClave);
        EXPECT_EQ(rs["DATO1"].Value(), c.dato1);
    }
}

TEST_F(NuevaFicha, DiaCeroNoCreaNada)
{
    EXPECT_EQ(Nueva(2, 2012, 2011, "SIEMBRA", 0), 0);
    EXPECT_EQ(Cuenta("D_OPC"), 0);
}

// A record that exists already is refused silently (the caller says so to the user).
TEST_F(NuevaFicha, RegistroRepetidoDevuelveCeroSinMensaje)
{
    ui::GuionUI guion;
    ASSERT_EQ(Nueva(3, 2012, 2011, "A", 60), 1);
    EXPECT_EQ(Nueva(3, 2012, 2011, "A", 60), 0);
    EXPECT_EQ(Cuenta("D_MUESTREOS"), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Any other failure of the store is reported as a failure, not as an existing record.
TEST_F(NuevaFicha, FalloDelAlmacenSeInformaComoFallo)
{
    ui::GuionUI guion;
    guion.MsgBox("");
    const QString parcelaLarga(30, QChar('9'));   // longer than CODPARCELA TEXT(25)
    EXPECT_EQ(mdlMuestreos::NuevaFicha(bd, 2, "41", "091", 2012, 2011, parcelaLarga, "SIEMBRA", 60, 0), -1);
    EXPECT_EQ(Cuenta("D_OPC"), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
}

TEST_F(NuevaFicha, RiegoYSiembraCopianDeLaFilaDeParcela)
{
    bd.Ejecutar("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, ANIO, DATO5, DATO7) "
                "VALUES ('41', '091', '12', '41-091-12', 2011, 'Goteo', '2,5')");
    Recordset fila = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
    mdlMuestreos::FilaParcelaActual = [&fila] { return &fila; };

    // A crop whose profile names no irrigation fields and no sowing surface copies nothing.
    ASSERT_EQ(Nueva(2, 2012, 2011, "RIEGO", 60), 1);
    ASSERT_EQ(Nueva(2, 2012, 2011, "SIEMBRA", 60), 1);
    EXPECT_EQ(Filas("SELECT TIPOMUESTREO, DATO1, DATO2, DATO3 FROM D_OPC ORDER BY TIPOMUESTREO"),
              QStringList({"RIEGO|~|~|~", "SIEMBRA|~|~|~"}));

    bd.Ejecutar("DELETE * FROM D_OPC");
    gDatoRiego1 = "DATO5";
    gDatoRiego2 = "DATO6";          // Null in the parcel row: copied as it stands
    gNumDatoSupSiembra = 3;
    gNumDatoSupCult = 7;
    ASSERT_EQ(Nueva(2, 2012, 2011, "RIEGO", 61), 1);
    ASSERT_EQ(Nueva(2, 2012, 2011, "SIEMBRA", 61), 1);
    EXPECT_EQ(Filas("SELECT TIPOMUESTREO, DATO1, DATO2, DATO3 FROM D_OPC ORDER BY TIPOMUESTREO"),
              QStringList({"RIEGO|Goteo|~|~", "SIEMBRA|~|~|2,5"}));
}

TEST_F(NuevaFicha, ValoresPorDefectoDeMuestreo)
{
    gTiposMuestreo.Redim(3, 1);
    gTiposMuestreo(0, 1) = "A";
    gTiposMuestreo(2, 1) = "4";
    gNumTipos.Muestreo = 1;
    gMaxDatosMuestreo = 4;
    gValoresIniMuestreo = {0.0f, 0.0f, -1.0f, 3.5f, -1.0f};

    ASSERT_EQ(Nueva(3, 2012, 2011, "A", 60, -1), 1);
    ASSERT_EQ(Nueva(3, 2012, 2011, "A", 61, 1), 1);    // only -1 asks for the defaults
    mdlFunciones::MarcaTodosDatos();
    ASSERT_EQ(Nueva(3, 2012, 2011, "A", 62, -1), 1);
    EXPECT_EQ(Filas("SELECT DIAJUL, DATO1, DATO2, DATO3, DATO4, DATO5 FROM D_MUESTREOS ORDER BY DIAJUL"),
              QStringList({"60|0|~|3.5|~|~", "61|~|~|~|~|~", "62|~|~|~|~|~"}));
}

TEST_F(NuevaFicha, AnalisisLlevaFechaDeAlta)
{
    ASSERT_EQ(Nueva(4, 2012, 2011, "NEMATOD", 60), 1);
    Recordset rs = bd.AbreStatic("SELECT * FROM D_ANALISIS");
    ASSERT_FALSE(rs.Eof());
    EXPECT_FALSE(rs["DATOB1"].isNull());
    EXPECT_EQ(rs["DIAJES"].toInt(), 2012060);
}

// The applications sheet's placeholder: created, read back, deleted; the record set keeps
// the computed key and day columns for the application card.
TEST_F(NuevaFicha, MarcadorDeAplicacionNueva)
{
    ASSERT_EQ(Nueva(2, 2013, 2012, "TRATFA0", 20), 1);
    Recordset rs;
    ASSERT_EQ(mdlMuestreos::LeeRegistrosAplic(bd, rs, "41", "091", 2013, "12", "TRAT*", 20, "NUEVA"), 1);
    mdlMuestreos::BorraAplicacion(bd, "41", "091", 2013, "12", 20, "NUEVA");
    EXPECT_EQ(Cuenta("D_OPC"), 0);
    rs.MoveFirst();
    EXPECT_EQ(rs["DIAJES"].toInt(), 2013020);
    EXPECT_EQ(rs["CAMPAÑA"].toInt(), 2012);
    EXPECT_EQ(rs["CODIGOPT"].toString(), "41-091-12");
}
}
