// Notebook rows and the parcels' notebook data: creation, recoding, numbering, the check of
// the numbers and the sowing date on water.
#include "FixtureCuaderno.h"

#include <QFile>
#include <sqlite3.h>

#include "notebook/mdlCuaderno.h"

using namespace mdlVariables;
using fixcua::Txt;

namespace {

// The operator code seeded in the agenda and campaign tables, and the first part of kCodigo. The
// recoding tests also store it in DATO1 to see whether that column follows the code.
const QString kOPI = "AN/41-00001";
// Gives "AN/41-00001-12-0001": operator code, two-digit campaign year, serial number.
const QString kCodigo = kOPI + "-12-0001";
// The order here fixes the order of the values in every expected text of the creation test. DATO4
// is left out, so nothing is checked about it there.
const QStringList kCabecera = {"ANIO", "DATO1", "DATO2", "DATO3", "DATO5", "DATO6", "DATO7", "DATO8"};

// One operator with an agenda card but a campaign row for 2012 only. A notebook for 2013 therefore
// shows which data come from the card and which from the campaign row.
class CuadernoCreacion : public fixcua::ConBD {
protected:
    void SetUp() override
    {
        // The base step has to come first: it opens the database and empties D_AGENDA and D_OPIs,
        // the two tables filled below.
        fixcua::ConBD::SetUp();
        // The doubled apostrophe is SQL quoting. The stored name is "Agrupación O'Donnell", as the
        // ATRIA cases expect it.
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('" + kOPI + "', 22, 'Agrupación O''Donnell')");
        bd.Ejecutar("INSERT INTO D_OPIs (CODOPI, AÑOC, EMPRCERT, CODAPI, TECAT, TIPOSTAT, EMPRESA) VALUES ('" + kOPI +
                    "', 2012, 'Certifica S.L.', 'API1', 'Luis Pérez', 'SERVICIO TÉCNICO PROPIO', 'Agroservicios')");
    }
};

// Crop and mode reach CreaCuaderno through globals, not parameters, so each case sets them just
// before the call.
TEST_F(CuadernoCreacion, RowFollowsTheOperatorsCampaign)
{
    struct Caso {
        const char *cultivo, *modo, *codigo;
        int anio;
        const char *explotacion, *esperado;
    };
    // In Operador mode DATO2 takes CODAPI ("API1") and DATO8 takes EMPRCERT. In ATRIA mode DATO2
    // takes the agenda name, DATO5 to DATO7 take TIPOSTAT, EMPRESA and TECAT, and DATO8 stays
    // Null. An empty holding name is stored as Null, shown as "~".
    const Caso casos[] = {
        {"Horticolas", "Operador", "AN/41-00001-12-0001", 2012, "Finca Norte",
         "2012|AN/41-00001|API1|Finca Norte|~|~|~|Certifica S.L."},
        // No campaign row for the year: the operator's data stay empty.
        {"Horticolas", "Operador", "AN/41-00001-13-0001", 2013, "Finca Norte", "2013|AN/41-00001|~|Finca Norte|~|~|~|~"},
        {"Dehesa", "ATRIA", "AN/41-00001-12-0002", 2012, "",
         "2012|AN/41-00001|Agrupación O'Donnell|~|SERVICIO TÉCNICO PROPIO|Agroservicios|Luis Pérez|~"},
        // The group's name comes from its agenda card whatever the campaign.
        {"Dehesa", "ATRIA", "AN/41-00001-13-0002", 2013, "", "2013|AN/41-00001|Agrupación O'Donnell|~|~|~|~|~"},
        // Processing-tomato codes do not begin with an operator code.
        {"TomateI", "Operador", "AN/41-00001-12-0003", 2012, "La Vega", "2012|~|API1|La Vega|~|~|~|Certifica S.L."},
        {"TomateI", "Operador", "TOM-0004", 2012, "", "2012|~|~|~|~|~|~|~"},
    };
    // The cases share one database, so each needs a code of its own: a repeated one would be
    // refused as a duplicate.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        gCultivo = c.cultivo;
        gModoATRIA = c.modo;
        // Nothing is scripted, and Textos must stay empty: a successful creation is silent even
        // with the report flag set.
        ui::GuionUI g;
        EXPECT_EQ(mdlCuaderno::CreaCuaderno(bd, c.codigo, c.anio, c.explotacion, true), 1);
        EXPECT_EQ(Cuaderno(c.codigo, kCabecera), c.esperado);
        EXPECT_TRUE(g.Textos().isEmpty());
    }
}

TEST_F(CuadernoCreacion, RefusedRowAddsNothing)
{
    // This row makes the next two calls duplicates. They pass another year and name, so an
    // overwrite would show in the checks below.
    ASSERT_EQ(mdlCuaderno::CreaCuaderno(bd, kCodigo, 2012, "Finca Norte", false), 1);
    {
        ui::GuionUI g;
        g.MsgBox("Ya hay abierto un cuaderno con ese código");
        EXPECT_EQ(mdlCuaderno::CreaCuaderno(bd, kCodigo, 2013, "Otra", true), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        // value(0) gives a default entry when no message was shown, so the test fails on the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(g.Mostrados().value(0).estilo, ui::vbExclamation);
    }
    {
        ui::GuionUI g;   // silent without the report flag
        EXPECT_EQ(mdlCuaderno::CreaCuaderno(bd, kCodigo, 2013, "Otra", false), 0);
        EXPECT_TRUE(g.Textos().isEmpty());
    }
    EXPECT_EQ(Cuenta("D_CUADERNOS"), 1);
    EXPECT_EQ(Cuaderno(kCodigo, {"ANIO", "DATO3"}), "2012|Finca Norte");

    // Any other refusal shows the engine's own description.
    ui::GuionUI g;
    // The wording belongs to the engine, so the test accepts what comes and then checks only that
    // it is neither empty nor the duplicate text.
    g.AceptaMensajes();
    // The suffix makes a code of 42 characters that no row has, so this refusal cannot be the
    // duplicate one.
    EXPECT_EQ(mdlCuaderno::CreaCuaderno(bd, kCodigo + "-CODIGO-DEMASIADO-LARGO", 2012, "", true), 0);
    // ASSERT and not EXPECT, because the lines below index element 0.
    ASSERT_EQ(g.Mostrados().size(), 1);
    EXPECT_FALSE(g.Mostrados()[0].texto.contains("Ya hay abierto"));
    EXPECT_FALSE(g.Mostrados()[0].texto.isEmpty());
    EXPECT_EQ(g.Mostrados()[0].estilo, ui::vbExclamation);
    EXPECT_EQ(Cuenta("D_CUADERNOS"), 1);
}

using CuadernoParcelas = fixcua::ConBD;

// Two notebooks with parcels and plans of their own. The first is recoded; the second serves both
// as a bystander that must not change and as a target code already taken.
class CuadernoRecodificacion : public fixcua::ConBD {
protected:
    void SetUp() override
    {
        fixcua::ConBD::SetUp();
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1, DATO3) VALUES ('" + kCodigo + "', 2012, '" + kOPI +
                    "', 'Finca Norte')");
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1) VALUES ('AN/41-00002-12-0001', 2012, 'AN/41-00002')");
        Parcela("001", 2012, "Norte", kCodigo, "01");
        Parcela("001", 2013, "Norte", kCodigo, "01");   // carried over: the old code in another campaign
        Parcela("002", 2012, "Sur", "AN/41-00002-12-0001", "01");
        // A parcel without a notebook: its Null must still be Null after a recoding.
        Parcela("003", 2012, "Este", QVariant(), QVariant());
        // No column list, so the values depend on the table's column order, which starts with
        // CODIGO and NORDEN. The base fixture does not empty D_PLANOS and Planos() lists every
        // row, so the template has to ship it without rows.
        bd.Ejecutar("INSERT INTO D_PLANOS VALUES ('" + kCodigo + "', 1, 'Plano general', '/planos/norte.png')");
        bd.Ejecutar("INSERT INTO D_PLANOS VALUES ('" + kCodigo + "', 2, 'Riego', '/planos/riego.png')");
        bd.Ejecutar("INSERT INTO D_PLANOS VALUES ('AN/41-00002-12-0001', 1, 'Sur', '/planos/sur.png')");
    }
    // Every plan as "notebook/order".
    QStringList Planos()
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT CODIGO, NORDEN FROM D_PLANOS ORDER BY CODIGO, NORDEN");
        for (; !rs.Eof(); rs.MoveNext()) r << rs["CODIGO"].toString() + "/" + rs["NORDEN"].toString();
        return r;
    }
};

TEST_F(CuadernoRecodificacion, NewCodeInTheRowAndEveryParcel)
{
    const QString nuevo = "AN/41-00009-12-0001";
    ui::GuionUI g;
    EXPECT_EQ(mdlCuaderno::CambiaCodCuaderno(bd, kCodigo, nuevo), 1);
    EXPECT_TRUE(g.Textos().isEmpty());
    // Cuaderno() gives "" only when no row is found, so this proves the row was renamed and not
    // copied.
    EXPECT_EQ(Cuaderno(kCodigo, {"CODIGO"}), "");
    // DATO1 is rewritten with the operator part of the new code, "AN/41-00009"; the year and the
    // holding's name are kept.
    EXPECT_EQ(Cuaderno(nuevo, {"ANIO", "DATO1", "DATO3"}), "2012|AN/41-00009|Finca Norte");
    // The change goes by notebook code alone, not by year: parcel 001 gets the new code in 2013 as
    // well as in 2012.
    EXPECT_EQ(ColumnaParcelas("DATO3"), QStringList({"001/2012=" + nuevo, "001/2013=" + nuevo,
                                                     "002/2012=AN/41-00002-12-0001", "003/2012=~"}));
    // the notebook's plans follow it; another notebook's stay
    EXPECT_EQ(Planos(), QStringList({"AN/41-00002-12-0001/1", nuevo + "/1", nuevo + "/2"}));
}

// For this crop the code does not start with an operator code, so DATO1 must not be derived from
// it. The apostrophe in the new code also checks the quoting of the updates to the notebook and
// its parcels.
TEST_F(CuadernoRecodificacion, ProcessingTomatoKeepsItsFirstDatum)
{
    gCultivo = "TomateI";
    EXPECT_EQ(mdlCuaderno::CambiaCodCuaderno(bd, kCodigo, "TOM'0001"), 1);
    EXPECT_EQ(Cuaderno("TOM'0001", {"DATO1"}), kOPI);
    EXPECT_EQ(ColumnaParcelas("DATO3").first(), "001/2012=TOM'0001");
}

TEST_F(CuadernoRecodificacion, RefusalsChangeNothing)
{
    struct Caso {
        const char *desde, *hasta;
        int numDato;
        const char* mensaje;
        int estilo;
    };
    // Three ways to fail: the target code is taken, the source code has no row, and the parcel
    // column does not exist. Only the first has its own message and the exclamation style.
    const Caso casos[] = {
        {"AN/41-00001-12-0001", "AN/41-00002-12-0001", 3, "Ya existe un Cuaderno con ese código", ui::vbExclamation},
        {"AN/41-00005-12-0001", "AN/41-00009-12-0001", 3, "Error al modificar código Cuaderno", ui::vbOKOnly},
        // The parcels cannot be changed: the notebook keeps its code too.
        {"AN/41-00001-12-0001", "AN/41-00009-12-0001", 99, "Error al modificar código Cuaderno", ui::vbOKOnly},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hasta);
        // The number selects the parcel column that holds the notebook code: 3 is DATO3, while 99
        // makes the parcel update fail.
        gNumDatoCuaderno = c.numDato;
        ui::GuionUI g;
        g.MsgBox(c.mensaje);
        EXPECT_EQ(mdlCuaderno::CambiaCodCuaderno(bd, c.desde, c.hasta), 0);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("; ").toStdString();
        EXPECT_EQ(g.Mostrados().value(0).estilo, c.estilo);
        gNumDatoCuaderno = 3;
        // Every case must leave exactly the state built in SetUp, which is why the cases can run
        // one after another without refilling the tables.
        EXPECT_EQ(Cuaderno(kCodigo, {"DATO1"}), kOPI);
        EXPECT_EQ(Cuenta("D_CUADERNOS"), 2);
        EXPECT_EQ(ColumnaParcelas("DATO3"), QStringList({"001/2012=" + kCodigo, "001/2013=" + kCodigo,
                                                         "002/2012=AN/41-00002-12-0001", "003/2012=~"}));
        EXPECT_EQ(Planos(), QStringList({"AN/41-00001-12-0001/1", "AN/41-00001-12-0001/2", "AN/41-00002-12-0001/1"}));
    }
}

TEST_F(CuadernoParcelas, NumberingFollowsParcelCodes)
{
    // Twelve parcels added out of order, some with numbers already, plus neighbours that
    // must keep theirs: another campaign and another notebook.
    const int orden[] = {7, 3, 12, 1, 9, 5, 11, 2, 10, 4, 8, 6};
    // Parcels 3, 6, 9 and 12 start with Null and the other eight share "07", so both missing and
    // repeated numbers have to be replaced.
    for (int n : orden)
        Parcela(QString("P%1").arg(n, 2, 10, QChar('0')), 2012, "Parcela", kCodigo, n % 3 ? QVariant("07") : QVariant());
    Parcela("P01", 2013, "Parcela", kCodigo, "55");
    Parcela("Q01", 2012, "Parcela", "OTRO", "66");
    ui::GuionUI g;
    mdlCuaderno::NumeraParcelas(bd, kCodigo, 2012);
    EXPECT_TRUE(g.Textos().isEmpty());
    QStringList esperado;
    for (int n = 1; n <= 12; ++n) {
        // arg() replaces both "%1" at once: n = 3 gives "P03/2012=03".
        esperado << QString("P%1/2012=%1").arg(n, 2, 10, QChar('0'));
        // ColumnaParcelas sorts by parcel and then by year, so the 2013 row of P01 comes right
        // after its 2012 row.
        if (n == 1) esperado << "P01/2013=55";
    }
    esperado << "Q01/2012=66";
    EXPECT_EQ(ColumnaParcelas("DATO4"), esperado);
}

// Two digits are a minimum width, not a limit: 1 gives "01", 99 gives "99" and 100 gives "100".
TEST_F(CuadernoParcelas, HundredthParcelIsNotPadded)
{
    // Three-digit parcel codes keep text order equal to numeric order. With two digits "P100"
    // would sort between "P10" and "P11" and the expected positions would shift.
    for (int n = 1; n <= 101; ++n) Parcela(QString("P%1").arg(n, 3, 10, QChar('0')), 2012, "Parcela", kCodigo, {});
    mdlCuaderno::NumeraParcelas(bd, kCodigo, 2012);
    const QStringList c = ColumnaParcelas("DATO4");
    ASSERT_EQ(c.size(), 101);
    EXPECT_EQ(c[0], "P001/2012=01");
    EXPECT_EQ(c[98], "P099/2012=99");
    EXPECT_EQ(c[99], "P100/2012=100");
    EXPECT_EQ(c[100], "P101/2012=101");
}

TEST_F(CuadernoParcelas, NumberingFailureIsShown)
{
    Parcela("P01", 2012, "Parcela", kCodigo, {});
    // A column that does not exist makes the numbering fail. The failure has to end in one message
    // and not escape to the caller. The next SetUp puts the global back.
    gDatoCodParcCE = "DATO999";
    ui::GuionUI g;
    g.AceptaMensajes();
    mdlCuaderno::NumeraParcelas(bd, kCodigo, 2012);
    ASSERT_EQ(g.Mostrados().size(), 1);
    EXPECT_EQ(g.Mostrados()[0].estilo, ui::vbOKOnly);
    EXPECT_FALSE(g.Mostrados()[0].texto.isEmpty());
}

// A numbering the file refuses half-way is undone whole: no parcel is left with a new number
// beside others with their old ones.
TEST_F(CuadernoParcelas, NumberingIsAllOrNothing)
{
    // The old numbers 91 to 93 differ from the 01 to 03 a numbering would give, so a single parcel
    // left renumbered would be seen.
    for (int n = 1; n <= 3; ++n) Parcela("P0" + QString::number(n), 2012, "Parcela", kCodigo, "9" + QString::number(n));
    // The trigger is made over a separate SQLite connection to the same file, outside the BDatos
    // object under test.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(env.Ruta("datos.mdb")).constData(), &db), SQLITE_OK);
    // Only the update of P03 is refused. RAISE(ABORT) undoes just the statement that fired it, so
    // updates already made to P01 and P02 go back only if the numbering runs in a transaction that
    // is rolled back.
    const int r = sqlite3_exec(db, "CREATE TRIGGER rechazo_prueba BEFORE UPDATE ON D_PARCELAS WHEN NEW.CODPARCELA = 'P03' "
                                   "BEGIN SELECT RAISE(ABORT, 'escritura rechazada por la prueba'); END",
                               nullptr, nullptr, nullptr);
    // Closed before the result is asserted, so that a failed assertion does not leave the
    // connection open on the file.
    sqlite3_close(db);
    ASSERT_EQ(r, SQLITE_OK);
    ui::GuionUI g;
    g.AceptaMensajes();
    mdlCuaderno::NumeraParcelas(bd, kCodigo, 2012);
    EXPECT_EQ(g.Mostrados().size(), 1);
    EXPECT_EQ(ColumnaParcelas("DATO4"), QStringList({"P01/2012=91", "P02/2012=92", "P03/2012=93"}));
}

// The return value counts anomalies, not parcels: each repeated number is one, and the parcels
// without a number together are one more.
TEST_F(CuadernoParcelas, CheckOfTheNumbers)
{
    struct Fila {
        const char *parcela, *nombre;
        QVariant numero;
    };
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        const char* cultivo;
        int ciclo;
        int anomalias;
        QStringList mensajes;
    };
    const QString sinNumero = "Algunas parcelas no tienen relleno el dato \nCODIGO PARCELA EN CUADERNO DE EXPLOTACIÓN";
    // In the second case Norte and Sur share "03" (one) and two parcels have Null (one more), so
    // the result is 2. Blank texts count as missing and not as a number that repeats, hence 1 for
    // two of them. The messages are compared in order, with the missing-number one last.
    const Caso casos[] = {
        {"todas distintas", {{"001", "Norte", "01"}, {"002", "Sur", "02"}, {"003", "Este", "03"}}, "Fresa", 1, 0, {}},
        {"una repetida y dos sin numero",
         {{"001", "Norte", "03"}, {"002", "Sur", "03"}, {"003", "Este", QVariant()}, {"004", "Oeste", QVariant()},
          {"005", "Centro", "01"}},
         "Fresa", 1, 2,
         {"Las parcelas, Norte, Sur tienen el mismo CODIGO DE PARCELA EN C. EXPLOTACIÓN = 03", sinNumero}},
        {"dos repetidas",
         {{"001", "Norte", "01"}, {"002", "Sur", "01"}, {"003", "Este", "02"}, {"004", "O'Neill", "02"},
          {"005", "Centro", "02"}},
         "Fresa", 1, 2,
         {"Las parcelas, Este, O'Neill, Centro tienen el mismo CODIGO DE PARCELA EN C. EXPLOTACIÓN = 02",
          "Las parcelas, Norte, Sur tienen el mismo CODIGO DE PARCELA EN C. EXPLOTACIÓN = 01"}},
        {"sin numero en blanco", {{"001", "Norte", ""}, {"002", "Sur", ""}}, "Fresa", 1, 1, {sinNumero}},
        // Vegetables: only the parcels of the cycle asked for (last digit of the parcel code).
        {"ciclo con repetidas",
         {{"001-00001-01-012", "Norte", "01"}, {"001-00002-01-012", "Sur", "01"}, {"001-00003-01-011", "Este", "01"}},
         "Horticolas", 2, 1, {"Las parcelas, Norte, Sur tienen el mismo CODIGO DE PARCELA EN C. EXPLOTACIÓN = 01"}},
        {"otro ciclo sin repetidas",
         {{"001-00001-01-012", "Norte", "01"}, {"001-00002-01-012", "Sur", "01"}, {"001-00003-01-011", "Este", "01"}},
         "Horticolas", 1, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases reuse the same parcel codes, so the table is emptied before each.
        bd.Ejecutar("DELETE * FROM D_PARCELAS");
        gCultivo = c.cultivo;
        for (const Fila& f : c.filas) Parcela(f.parcela, 2012, f.nombre, kCodigo, f.numero);
        // A neighbour with number "01" in another notebook. In the last case it is in cycle 1 like
        // Este, which also has "01", so the expected 0 holds only if the check filters by
        // notebook.
        Parcela("001-00009-01-011", 2012, "Ajena", "OTRO", "01");
        ui::GuionUI g;
        g.AceptaMensajes();
        EXPECT_EQ(mdlCuaderno::CompruebaNumParcelas(bd, "DATO3", kCodigo, c.ciclo), c.anomalias);
        EXPECT_EQ(g.Textos(), c.mensajes);
    }
    // A column that does not exist: no anomaly and no message.
    ui::GuionUI g;
    EXPECT_EQ(mdlCuaderno::CompruebaNumParcelas(bd, "DATO999", kCodigo, 1), 0);
    EXPECT_TRUE(g.Textos().isEmpty());
}

class CuadernoSiembraAgua : public fixcua::ConBD {
protected:
    // diaJes joins year and day of the year: 2012140 splits into ANIO 2012 and DIAJUL 140. As 2012
    // is a leap year, day 121 is 30 April and day 140 is 19 May.
    void Opc(const QString& parcela, int campania, const QString& tipo, int diaJes, const QVariant& accion)
    {
        bd.Ejecutar("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, DIAJES, "
                    "TIPOMUESTREO, DATOCLAVE, DATO1) VALUES ('41', '091', " + mdlSQL::Texto(parcela) + ", " +
                    mdlSQL::Texto("41-091-" + parcela) + ", " + QString::number(campania) + ", " +
                    QString::number(diaJes / 1000) + ", " + QString::number(diaJes % 1000) + ", " +
                    QString::number(diaJes) + ", " + mdlSQL::Texto(tipo) + ", '-', " + mdlSQL::Literal(accion) + ")");
    }
};

// Days 160, 170 and 180 are later than 140 but must not win: one is no sowing, one has a Null
// action and one has another record type. The apostrophe in the parcel code checks the quoting of
// the query.
TEST_F(CuadernoSiembraAgua, LatestSowingOfTheCampaign)
{
    Opc("O'Brien", 2012, "MNJAGUA", 2012140, "Siembra en agua");   // 19/05/2012
    Opc("O'Brien", 2012, "MNJAGUA", 2012125, "SIEMBRA");           // 04/05/2012
    Opc("O'Brien", 2012, "MNJAGUA", 2012160, "Inundación");        // not a sowing
    Opc("O'Brien", 2012, "MNJAGUA", 2012170, QVariant());
    Opc("O'Brien", 2012, "RIEGO", 2012180, "Siembra");              // another record type
    Opc("O'Brien", 2013, "MNJAGUA", 2013130, "Siembra");            // another campaign
    Opc("Vacia", 2012, "MNJAGUA", 2012130, "Secado");
    struct Caso {
        const char* parcela;
        int campania, modo;
        const char* esperado;
    };
    // The mode sets the year's form: 0 leaves it out, 1 gives two digits, 2 gives four. "Sin dato"
    // covers both a parcel with records but no sowing and a parcel with no records.
    const Caso casos[] = {
        {"O'Brien", 2012, 0, "19/05"},  {"O'Brien", 2012, 1, "19/05/12"}, {"O'Brien", 2012, 2, "19/05/2012"},
        {"O'Brien", 2013, 1, "10/05/13"}, {"Vacia", 2012, 1, "Sin dato"},  {"Nada", 2012, 1, "Sin dato"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.parcela) + " " + std::to_string(c.modo));
        EXPECT_EQ(mdlCuaderno::FechaSiembraAgua(bd, "41", "091", c.parcela, c.campania, c.modo), c.esperado);
    }
}

// An empty text marks a failed query, as opposed to "Sin dato" for a query that found nothing.
// Dropping the table harms no other test, since each SetUp makes its own copy of the template.
TEST_F(CuadernoSiembraAgua, DatabaseErrorGivesEmptyText)
{
    bd.Ejecutar("DROP TABLE D_OPC");
    EXPECT_EQ(mdlCuaderno::FechaSiembraAgua(bd, "41", "091", "001", 2012, 1), "");
}

}   // namespace
