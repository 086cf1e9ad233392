// Application rows, record counts and sampling sums.
#include "FixtureRegistros.h"

#include <QMap>

#include "core/mdlSQL.h"

using fixreg::ConBD;

namespace {

// Runs the application, count and sampling functions of mdlMuestreos against a fresh data database
// holding only D_OPC and D_MUESTREOS. Each test inserts its rows through Op or Muestreo, calls the
// function and compares the returned number, or the rows read back, with a worked-out result. Both
// helpers fix province 41 and municipality 091 and store the parcel twice, as separate codes and
// joined in CODIGOPT ("41-091-12"), so functions taking either form find the same rows. The text
// in DATO20 identifies a D_OPC row when a test checks which ones remain or in what order they
// come.
class Aplicaciones : public ConBD {
protected:
    void SetUp() override { Crea({fixreg::TablaOpc(), fixreg::TablaMuestreos()}); }

    // One D_OPC row of province 41, municipality 091; 'etiqueta' goes into DATO20.
    void Op(const QString& parc, int anio, int dia, int campania, const QString& tipo, const QString& clave,
            const QMap<QString, QString>& datos, const QString& etiqueta)
    {
        // The names must stay in the order of the values below; nothing but position pairs them.
        QString cols = "CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, ANIO, DIAJUL, DIAJES, CAMPAÑA, TIPOMUESTREO, "
                       "DATOCLAVE, DATO20";
        // The day key is year * 1000 + day, so 2013 and 20 give 2013020. The last three texts go
        // in with a single arg call, so a percent sign in one of them is not taken for another
        // placeholder.
        QString vals = QString("'41', '091', %1, %2, %3, %4, %5, %6, %7, %8, %9")
                           .arg(mdlSQL::Texto(parc), mdlSQL::Texto("41-091-" + parc))
                           .arg(anio)
                           .arg(dia)
                           .arg(anio * 1000 + dia)
                           .arg(campania)
                           .arg(mdlSQL::Texto(tipo), mdlSQL::Texto(clave), mdlSQL::Texto(etiqueta));
        // Names and values grow in the same pass, which keeps them paired. A key must not repeat a
        // column already listed above, such as DATO20.
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            cols += ", " + it.key();
            vals += ", " + mdlSQL::Texto(it.value());
        }
        bd.Ejecutar("INSERT INTO D_OPC (" + cols + ") VALUES (" + vals + ")");
    }
    // Takes the joined day key and splits it: 2013030 gives year 2013 and day 30. The campaign is
    // passed apart because a campaign runs over into the next year. A null dato1 stores a sampling
    // without a value.
    void Muestreo(const QString& parc, int campania, int diaJes, const QString& tipo, const QVariant& dato1)
    {
        // Here CAMPAÑA comes before ANIO and DIAJUL, unlike in Op, and the arg calls follow that
        // order.
        bd.Ejecutar(QString("INSERT INTO D_MUESTREOS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, "
                            "DIAJUL, DIAJES, TIPOMUESTREO, DATO1) VALUES ('41', '091', %1, %2, %3, %4, %5, %6, %7, %8)")
                        .arg(mdlSQL::Texto(parc), mdlSQL::Texto("41-091-" + parc))
                        .arg(campania)
                        .arg(diaJes / 1000)
                        .arg(diaJes % 1000)
                        .arg(diaJes)
                        .arg(mdlSQL::Texto(tipo), mdlSQL::Literal(dato1)));
    }
    // Sorted by label rather than by insertion, so expected lists must be written in alphabetical
    // order.
    QStringList Etiquetas() { return Filas("SELECT DATO20 FROM D_OPC ORDER BY DATO20"); }
};

// Two applications and other operations on one day, the same application day in another
// year and on another parcel, and an order number holding a quote.
TEST_F(Aplicaciones, BorraAplicacionSoloBorraSusFilas)
{
    // The year is matched against ANIO, not the campaign: asking for 2012 removes only "h",
    // although "a" to "d" belong to campaign 2012. With 2013, day 20 and order 7, rows "a" to "d"
    // go; year 0 takes "h" as well.
    struct Caso {
        int anio, dia;
        const char* orden;
        QStringList quedan;
    } casos[] = {
        {2013, 20, "7", {"e", "f", "g", "h", "i", "j"}},
        {0, 20, "7", {"e", "f", "g", "i", "j"}},              // year 0: every year of the parcel
        {2012, 20, "7", {"a", "b", "c", "d", "e", "f", "g", "i", "j"}},
        {2013, 21, "D'Art", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        {2013, 20, "9", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.anio).arg(c.dia).arg(c.orden).toStdString());
        // The previous case deleted rows, so every case starts again from the full set.
        bd.Ejecutar("DELETE * FROM D_OPC");
        Op("12", 2013, 20, 2012, "TRATFA0", "k0", {{"DATO1", "7"}}, "a");
        Op("12", 2013, 20, 2012, "TRATFP1", "k1", {{"DATO1", "7"}}, "b");
        Op("12", 2013, 20, 2012, "TRATFP2", "k2", {{"DATO1", "7"}}, "c");
        // Fertiliser rows carry the order number in DATO12, while treatments carry it in DATO1;
        // "d" matches order 7 and "e" does not.
        Op("12", 2013, 20, 2012, "FERTILI", "k3", {{"DATO1", "Quelato"}, {"DATO12", "7"}}, "d");
        Op("12", 2013, 20, 2012, "FERTILI", "k4", {{"DATO1", "Quelato"}, {"DATO12", "8"}}, "e");
        Op("12", 2013, 20, 2012, "TRATFA0", "k5", {{"DATO1", "8"}}, "f");
        // Irrigation with a 7 in DATO1 must survive, since there it is no order number.
        Op("12", 2013, 20, 2012, "RIEGO", "20", {{"DATO1", "7"}}, "g");
        Op("12", 2012, 20, 2011, "TRATFA0", "k0", {{"DATO1", "7"}}, "h");
        Op("13", 2013, 20, 2012, "TRATFA0", "k0", {{"DATO1", "7"}}, "i");
        Op("12", 2013, 21, 2012, "TRATFA0", "k0", {{"DATO1", "D'Art"}}, "j");
        mdlMuestreos::BorraAplicacion(bd, "41", "091", c.anio, "12", c.dia, c.orden);
        EXPECT_EQ(Etiquetas(), c.quedan);
    }
}

TEST_F(Aplicaciones, LeeRegistrosAplicCabeceraPrimero)
{
    // Stored out of order on purpose. The header comes first, then TRATFP1 before TRATFP2 even
    // though the latter has the lower DATO9, and equal DATO9 values are settled by DATO4.
    Op("12", 2013, 20, 2012, "TRATFP2", "k1", {{"DATO1", "7"}, {"DATO9", "A"}}, "fp2");
    Op("12", 2013, 20, 2012, "TRATFP1", "k2", {{"DATO1", "7"}, {"DATO9", "Z"}, {"DATO4", "b"}}, "fp1-b");
    Op("12", 2013, 20, 2012, "TRATFA0", "k0", {{"DATO1", "7"}}, "cab");
    Op("12", 2013, 20, 2012, "TRATFP1", "k3", {{"DATO1", "7"}, {"DATO9", "Z"}, {"DATO4", "a"}}, "fp1-a");
    Op("12", 2013, 20, 2012, "FERTILI", "k4", {{"DATO12", "7"}}, "fert");
    Op("12", 2013, 20, 2012, "TRATFA0", "k5", {{"DATO1", "8"}}, "otra");

    Recordset rs;
    // The pattern leaves out "fert" and the order number leaves out "otra", so four of the six
    // rows remain.
    ASSERT_EQ(mdlMuestreos::LeeRegistrosAplic(bd, rs, "41", "091", 2013, "12", "TRAT*", 20, "7"), 4);
    QStringList orden;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) orden << rs["DATO20"].toString();
    EXPECT_EQ(orden, QStringList({"cab", "fp1-a", "fp1-b", "fp2"}));

    Recordset vacio;
    EXPECT_EQ(mdlMuestreos::LeeRegistrosAplic(bd, vacio, "41", "091", 2013, "12", "TRAT*", 20, "99"), 0);
    // These rows have campaign 2012 but year 2013, so asking for year 2012 finds nothing.
    EXPECT_EQ(mdlMuestreos::LeeRegistrosAplic(bd, vacio, "41", "091", 2012, "12", "TRAT*", 20, "7"), 0);
}

TEST_F(Aplicaciones, CuentaOpcPorTipoDiaYDatoClave)
{
    Op("12", 2013, 20, 2012, "ABONADO", "X", {}, "1");
    Op("12", 2013, 20, 2012, "ABONADO", "Y", {}, "2");
    Op("12", 2013, 20, 2012, "ABONADO", "O'Neil", {}, "3");
    Op("12", 2013, 21, 2012, "ABONADO", "X", {}, "4");
    Op("12", 2013, 20, 2012, "RIEGO", "20", {}, "5");
    // An empty key counts every key of that type and day, hence 3 for ABONADO on day 20; a given
    // key narrows it to its own rows.
    struct Caso {
        const char* tipo;
        int dia;
        const char* clave;
        int n;
    } casos[] = {
        {"ABONADO", 20, "", 3}, {"ABONADO", 20, "X", 1}, {"ABONADO", 20, "Z", 0},
        {"ABONADO", 20, "O'Neil", 1}, {"ABONADO", 22, "", 0}, {"RIEGO", 20, "", 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mdlMuestreos::CuentaOpc(bd, "41", "091", 2013, "12", c.tipo, c.dia, c.clave), c.n)
            << c.tipo << " " << c.dia << " " << c.clave;
}

TEST_F(Aplicaciones, CuentaMuestreosDiceSiHayDatos)
{
    Muestreo("12", 2012, 2012300, "A", 1);
    Muestreo("12", 2012, 2013030, "A", 1);
    // Day 0 stands for any day. Only a positive result is required, not the exact number of
    // samplings.
    EXPECT_GT(mdlMuestreos::CuentaMuestreos(bd, "41", "091", 2012, "12", "A", 0), 0);
    // Day 30 is found through 2013030, the sampling that falls in the second year of the campaign.
    EXPECT_GT(mdlMuestreos::CuentaMuestreos(bd, "41", "091", 2012, "12", "A", 30), 0);
    EXPECT_EQ(mdlMuestreos::CuentaMuestreos(bd, "41", "091", 2012, "12", "A", 31), 0);
    EXPECT_EQ(mdlMuestreos::CuentaMuestreos(bd, "41", "091", 2012, "12", "B", 0), 0);
    EXPECT_EQ(mdlMuestreos::CuentaMuestreos(bd, "41", "091", 2011, "12", "A", 0), 0);
}

// Period sums with exclusive bounds; other parcels, types and campaigns stay out.
TEST_F(Aplicaciones, SumaDatoMuestreosPorPeriodo)
{
    Muestreo("12", 2012, 2012300, "G", 2);
    Muestreo("12", 2012, 2012310, "G", QVariant());
    Muestreo("12", 2012, 2012320, "G", 3);
    Muestreo("12", 2012, 2013010, "G", 5.5);
    // The three rows that must stay out carry large values, so letting one in would change the sum
    // visibly.
    Muestreo("13", 2012, 2012320, "G", 100);
    Muestreo("12", 2012, 2012330, "A", 50);
    Muestreo("12", 2011, 2011330, "G", 70);
    // A bound of 0 means no bound: 2 + 3 + 5.5 gives 10.5, and the null sampling adds nothing. The
    // upper bound is passed before the lower one.
    struct Caso {
        int campania, dato;
        long max, min;
        float suma;
    } casos[] = {
        {2012, 1, 0, 0, 10.5f},
        {2012, 1, 2012320, 0, 2.0f},        // upper bound exclusive
        {2012, 1, 0, 2012300, 8.5f},        // lower bound exclusive
        {2012, 1, 2013010, 2012300, 3.0f},
        {2010, 1, 0, 0, 0.0f},              // no rows
        {2012, 2, 0, 0, 0.0f},              // no values
    };
    for (const auto& c : casos)
        EXPECT_FLOAT_EQ(mdlMuestreos::SumaDatoMuestreos(bd, "41-091-12", c.campania, "G", c.dato, c.max, c.min), c.suma)
            << c.campania << " " << c.dato << " " << c.max << " " << c.min;
}

TEST_F(Aplicaciones, AcumulaDatoEscribeSumaCorrida)
{
    Muestreo("12", 2012, 2012300, "G", 2);
    Muestreo("12", 2012, 2012310, "G", QVariant());
    Muestreo("12", 2012, 2012320, "G", 3);
    // Opened as dynamic because the running sum is written back through this record set.
    Recordset rs = bd.AbreDynamic("SELECT * FROM D_MUESTREOS WHERE CODIGOPT = '41-091-12' ORDER BY DIAJES");
    rs.MoveNext();   // the sheet stands on the second sampling
    // Sums DATO1 into DATO2 from the first row, not from the current one: 2, then 2 again over the
    // null, then 5 at the requested day.
    EXPECT_FLOAT_EQ(mdlMuestreos::AcumulaDato(rs, 1, 2, 2012320), 5.0f);
    // Positions count from 0, so 1 is still the second sampling: the call puts the cursor back.
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    // A day that no row has gives -1, which tells it apart from a sum of 0.
    EXPECT_FLOAT_EQ(mdlMuestreos::AcumulaDato(rs, 1, 2, 2012999), -1.0f);
    rs.Close();
    EXPECT_EQ(Filas("SELECT DIAJES, DATO1, DATO2 FROM D_MUESTREOS ORDER BY DIAJES"),
              QStringList({"2012300|2|2", "2012310|~|2", "2012320|3|5"}));
}

// A failure shows the engine's description and returns what was reached.
TEST_F(Aplicaciones, AcumulaDatoMuestraElError)
{
    Muestreo("12", 2012, 2012300, "G", 2);
    Recordset rs = bd.AbreDynamic("SELECT * FROM D_MUESTREOS ORDER BY DIAJES");
    ui::GuionUI guion;
    // Queues the one message box the failing call is expected to raise; no pending steps
    // afterwards means it was shown.
    guion.MsgBox("");
    EXPECT_FLOAT_EQ(mdlMuestreos::AcumulaDato(rs, 1, 99, 2012300), -1.0f);   // no DATO99
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // Must stop the test on failure, because the next line reads the first message.
    ASSERT_EQ(guion.Mostrados().size(), 1);
    EXPECT_FALSE(guion.Mostrados()[0].texto.isEmpty());

    // An empty record set has nothing to sum and shows nothing.
    Recordset vacio = bd.AbreDynamic("SELECT * FROM D_MUESTREOS WHERE DIAJES = 0");
    ui::GuionUI sinMensajes;
    EXPECT_FLOAT_EQ(mdlMuestreos::AcumulaDato(vacio, 1, 2, 2012300), -1.0f);
    EXPECT_TRUE(sinMensajes.Errores().isEmpty());
}

// The latest treatment against the target, whatever order the rows were stored in.
TEST_F(Aplicaciones, FechaUltimoTratTomaLaMasReciente)
{
    // Day 100 is stored before day 50, so taking the last matching row would give the wrong date.
    // Day 200 has another target and day 210 another type, leaving 2013100 as the answer for
    // Cleonus.
    Op("12", 2013, 100, 2012, "TRATFP1", "a", {{"DATO9", "Cleonus"}}, "1");
    Op("12", 2013, 50, 2012, "TRATFP1", "b", {{"DATO10", "Cleonus"}}, "2");
    Op("12", 2013, 200, 2012, "TRATFP1", "c", {{"DATO9", "Pulgón"}}, "3");
    Op("12", 2013, 210, 2012, "TRATFP2", "d", {{"DATO9", "Cleonus"}}, "4");
    Op("12", 2013, 150, 2012, "TRATFP1", "e", {{"DATO9", "D'Artagnan"}}, "5");
    EXPECT_EQ(mdlMuestreos::FechaUltimoTrat(bd, "41-091-12", 2012, "TRATFP1", "Cleonus"), 2013100);
    EXPECT_EQ(mdlMuestreos::FechaUltimoTrat(bd, "41-091-12", 2012, "TRATFP1", "D'Artagnan"), 2013150);
    // The campaign filters too, and finding no treatment gives 0 rather than an error.
    EXPECT_EQ(mdlMuestreos::FechaUltimoTrat(bd, "41-091-12", 2011, "TRATFP1", "Cleonus"), 0);
    EXPECT_EQ(mdlMuestreos::FechaUltimoTrat(bd, "41-091-12", 2012, "TRATFP1", "Lobesia"), 0);
}
}
