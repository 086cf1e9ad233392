// Copy of an operation or an application into D_BTemp, and its paste onto another parcel.
#include "FixtureRegistros.h"

#include <QMap>

#include "core/mdlSQL.h"

using namespace mdlVariables;
using fixreg::ConBD;

namespace {

// Checks copying the operations of one day into the table D_BTemp and pasting them onto another
// parcel. CopiaFicha fills D_BTemp from D_OPC; PegaFicha then rewrites those rows for the target
// parcel, opens the caller's record set on them and, for a sowing, also updates the target's sheet
// in D_PARCELAS. A copy must therefore come before a paste, and later pastes start from the rows
// as the previous one left them. Global settings say which DATOn columns hold surface and variety,
// and SetUp fixes them.
class Copia : public ConBD {
protected:
    void SetUp() override
    {
        Crea({fixreg::TablaOpc(), fixreg::TablaParcelas()});
        // The number beside each type is its key datum. Only ABONADO has one here, and this
        // decides whether a dated paste keeps DATOCLAVE or replaces it with the day.
        fixreg::TiposOpc({{"SIEMBRA", 0}, {"ABONADO", 2}, {"TRATFA0", 0}, {"TRATFP1", 0}, {"FERTILI", 0}});
        // Two tables are involved: the surface is read from DATO7 of D_PARCELAS and written to
        // DATO5 or DATO6 of the operation, while the variety goes from DATO1 of the sowing to
        // DATO3 of D_PARCELAS.
        gNumDatoSupCult = 7;
        gDatoSupSiembra = "DATO5";
        gDatoSupLaboreo = "DATO6";
        gDatoVariedadSiembra = "DATO1";
        gDatoVariedad = "DATO3";
        // The target parcel 13 in two campaigns, the later one stored first.
        Parcela("13", 2012, "3,25", "Antigua");
        Parcela("13", 2011, "1,5", "Antigua");
    }
    // Adds a sheet for one campaign. An empty surface is stored as Null, which is how a parcel
    // without surface is represented.
    void Parcela(const QString& parc, int anio, const QString& superficie, const QString& variedad)
    {
        bd.Ejecutar(QString("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, ANIO, DATO7, DATO3) "
                            "VALUES ('41', '091', %1, %2, %3, %4, %5)")
                        .arg(mdlSQL::Texto(parc), mdlSQL::Texto("41-091-" + parc))
                        .arg(anio)
                        .arg(mdlSQL::Literal(superficie.isEmpty() ? QVariant() : QVariant(superficie)),
                             mdlSQL::Texto(variedad)));
    }
    // A row of parcel 12, 2013, campaign 2012.
    void Op(int dia, const QString& tipo, const QString& clave, const QMap<QString, QString>& datos)
    {
        QString cols = "CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, ANIO, DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, "
                       "CAMPAÑA, TIPOMUESTREO, DATOCLAVE";
        // DIAJUT, DIAORD and DIAOR2 receive the arbitrary values 1, 2 and 3, so a paste that
        // recalculates them is easy to tell from one that leaves them alone.
        QString vals = QString("'41', '091', '12', '41-091-12', 2013, %1, %2, 1, 2, 3, 2012, %3, %4")
                           .arg(dia)
                           .arg(2013000 + dia)
                           .arg(mdlSQL::Texto(tipo), mdlSQL::Texto(clave));
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            cols += ", " + it.key();
            vals += ", " + mdlSQL::Texto(it.value());
        }
        bd.Ejecutar("INSERT INTO D_OPC (" + cols + ") VALUES (" + vals + ")");
    }
    // Copies by type and day from parcel 12. The empty last argument is the order number, which
    // matters when a whole application is copied.
    int CopiaOperacion(const QString& tipo, int dia = 20)
    {
        return mdlMuestreos::CopiaFicha(bd, "41", "091", 2013, "12", tipo, dia, "");
    }
    // Day and year are passed as -1 to paste without changing the dates; the campaign is given in
    // either case.
    void Pega(Recordset& rs, const QString& parc, int dia, int anio, int campania)
    {
        mdlMuestreos::PegaFicha(bd, rs, "41-091-" + parc, "41", "091", parc, dia, anio, campania);
    }
};

TEST_F(Copia, CopiaUnaOperacionConTodosSusRegistrosDelDia)
{
    // Both keys of day 20 belong to the copy; the next day's row and the sowing of the same day do
    // not.
    Op(20, "ABONADO", "X", {{"DATO1", "Urea"}});
    Op(20, "ABONADO", "Y", {{"DATO1", "Nitrato"}});
    Op(21, "ABONADO", "X", {{"DATO1", "Otro día"}});
    Op(20, "SIEMBRA", "20", {{"DATO1", "Otro tipo"}});
    ASSERT_EQ(CopiaOperacion("ABONADO"), 1);
    EXPECT_EQ(Filas("SELECT DATOCLAVE, DATO1 FROM D_BTemp ORDER BY DATOCLAVE"),
              QStringList({"X|Urea", "Y|Nitrato"}));
    // A second copy replaces the first.
    ASSERT_EQ(CopiaOperacion("SIEMBRA"), 1);
    EXPECT_EQ(Filas("SELECT DATO1 FROM D_BTemp"), QStringList({"Otro tipo"}));
}

// A dated paste of a sowing: new key and day columns, the surface of the target parcel in
// the campaign pasted into, and the variety carried into that parcel's sheet.
TEST_F(Copia, PegaSiembraConFecha)
{
    Op(20, "SIEMBRA", "20", {{"DATO1", "D'Artagnan"}, {"DATO5", "9"}});
    ASSERT_EQ(CopiaOperacion("SIEMBRA"), 1);
    Recordset rs;
    // The paste is dated in 2013 but belongs to campaign 2012, so the sheet must be chosen by
    // campaign and not by year.
    Pega(rs, "13", 75, 2013, 2012);
    ASSERT_TRUE(rs.Abierto());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["CODIGOPT"].toString(), "41-091-13");
    EXPECT_EQ(rs["CODPARCELA"].toString(), "13");
    EXPECT_EQ(rs["CAMPAÑA"].toInt(), 2012);
    EXPECT_EQ(rs["ANIO"].toInt(), 2013);
    EXPECT_EQ(rs["DIAJUL"].toInt(), 75);
    EXPECT_EQ(rs["DIAJES"].toInt(), 2013075);
    // These three held 1, 2 and 3 in the copied row, so their values show that the paste has
    // worked them out again for the new date.
    EXPECT_EQ(rs["DIAJUT"].toInt(), 41348);
    EXPECT_EQ(rs["DIAORD"].toInt(), 167);
    EXPECT_EQ(rs["DIAOR2"].toInt(), 441);
    // SIEMBRA has no key datum, so its key is the day and changes from 20 to 75 with the date.
    EXPECT_EQ(rs["DATOCLAVE"].toString(), "75");
    // The copied "9" gives way to the surface of parcel 13 in campaign 2012. Its 2011 sheet, with
    // 1,5, is stored last and would be picked up by a search that ignored the campaign.
    EXPECT_EQ(rs["DATO5"].toString(), "3,25");
    EXPECT_EQ(Filas("SELECT ANIO, DATO3 FROM D_PARCELAS ORDER BY ANIO"),
              QStringList({"2011|Antigua", "2012|D'Artagnan"}));
    // The paste never touches D_OPC.
    EXPECT_EQ(Filas("SELECT CODPARCELA, DIAJUL FROM D_OPC"), QStringList({"12|20"}));
}

TEST_F(Copia, PegaConDatoClaveYSinFecha)
{
    Op(20, "ABONADO", "X", {{"DATO1", "Urea"}});
    ASSERT_EQ(CopiaOperacion("ABONADO"), 1);
    Recordset rs;
    Pega(rs, "13", 75, 2013, 2012);   // a type with a key datum keeps it
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["DATOCLAVE"].toString(), "X");
    EXPECT_EQ(rs["DIAJUL"].toInt(), 75);

    Recordset rs2;
    Pega(rs2, "14", -1, -1, 2011);    // no re-dating: the copied day columns stay
    ASSERT_FALSE(rs2.Eof());
    EXPECT_EQ(rs2["CODPARCELA"].toString(), "14");
    EXPECT_EQ(rs2["CAMPAÑA"].toInt(), 2011);
    // The day is 75 and not the original 20, because the first paste had already changed the rows
    // of D_BTemp and this one works on them.
    EXPECT_EQ(rs2["DIAJUL"].toInt(), 75);
    EXPECT_EQ(rs2["DIAJES"].toInt(), 2013075);
    EXPECT_EQ(rs2["DATOCLAVE"].toString(), "X");
}

// A whole application: head and product lines without order number, its own foliar
// fertiliser only; the head loses DATO10-DATO19, fertilisers get the target's surface.
TEST_F(Copia, CopiaYPegaUnaAplicacion)
{
    // The order number contains a quote, so each query that uses it has to escape it.
    QMap<QString, QString> cabecera{{"DATO1", "O'7"}, {"DATO2", "Juan"}};
    for (int k = 10; k <= 19; ++k) cabecera["DATO" + QString::number(k)] = "c" + QString::number(k);
    Op(20, "TRATFA0", "a", cabecera);
    Op(20, "TRATFP1", "b", {{"DATO1", "O'7"}, {"DATO9", "Cleonus"}, {"DATO10", "x"}});
    // A fertiliser row is tied to its application by the order number in DATO12, not in DATO1 as
    // in the other rows. The next fertiliser carries 8 and must stay out.
    Op(20, "FERTILI", "c", {{"DATO1", "Quelato"}, {"DATO12", "O'7"}, {"DATO13", "1"}});
    Op(20, "FERTILI", "d", {{"DATO1", "Ajeno"}, {"DATO12", "8"}});
    Op(20, "TRATFA0", "e", {{"DATO1", "8"}});
    // "TRAT*" asks for the whole application: the head and product types that match the pattern,
    // plus the fertilisers with the same order number.
    ASSERT_EQ(mdlMuestreos::CopiaFicha(bd, "41", "091", 2013, "12", "TRAT*", 20, "O'7"), 1);
    // The copy blanks DATO1 in the head and product rows but leaves the fertiliser's DATO12. The
    // head still has "c12" at this point: its DATO10 to DATO19 are dropped by the paste.
    EXPECT_EQ(Filas("SELECT TIPOMUESTREO, DATO1, DATO12 FROM D_BTemp ORDER BY TIPOMUESTREO"),
              QStringList({"FERTILI|Quelato|O'7", "TRATFA0|~|c12", "TRATFP1|~|~"}));

    Recordset rs;
    Pega(rs, "13", -1, -1, 2012);
    ASSERT_TRUE(rs.Abierto());
    // The product line keeps its DATO10, since the clearing affects the head alone, and the
    // fertiliser's DATO13 changes from 1 to 3,25.
    EXPECT_EQ(Filas("SELECT TIPOMUESTREO, CODPARCELA, DATO2, DATO10, DATO13, DATO19 FROM D_BTemp ORDER BY TIPOMUESTREO"),
              QStringList({"FERTILI|13|~|~|3,25|~", "TRATFA0|13|Juan|~|~|~", "TRATFP1|13|~|x|~|~"}));

    // A parcel without surface leaves the fertiliser's surface empty; pasting again works
    // on the same rows.
    Parcela("15", 2012, "", "");
    Recordset rs2;
    Pega(rs2, "15", -1, -1, 2012);
    // The 3,25 left by the previous paste must be cleared too, or parcel 15 would show the surface
    // of parcel 13.
    EXPECT_EQ(Filas("SELECT CODPARCELA, DATO13 FROM D_BTemp WHERE TIPOMUESTREO = 'FERTILI'"),
              QStringList({"15|~"}));
}

TEST_F(Copia, SiembraDeArrozLlevaVariedadYCodigo)
{
    // For this crop the sowing's DATO2 is also carried into DATO23 of the parcel sheet, besides
    // the variety.
    gCultivo = "Arroz";
    Op(20, "SIEMBRA", "20", {{"DATO1", "Puntal"}});
    ASSERT_EQ(CopiaOperacion("SIEMBRA"), 1);
    Recordset rs;
    Pega(rs, "13", -1, -1, 2012);
    // DATO2 was not filled in the copied sowing, so DATO23 stays Null, shown as "~".
    EXPECT_EQ(Filas("SELECT DATO3, DATO23 FROM D_PARCELAS WHERE ANIO = 2012"), QStringList({"Puntal|~"}));

    // A new copy while the sheet still holds the previous paste's rows.
    bd.Ejecutar("UPDATE D_OPC SET DATO2 = 'R12'");
    // rs is still open on D_BTemp here: the copy has to replace the rows regardless, and the paste
    // has to reuse the same variable.
    ASSERT_EQ(CopiaOperacion("SIEMBRA"), 1);
    Pega(rs, "13", -1, -1, 2012);
    EXPECT_EQ(Filas("SELECT DATO3, DATO23 FROM D_PARCELAS WHERE ANIO = 2012"), QStringList({"Puntal|R12"}));
}

TEST_F(Copia, SuperficieSegunElTipo)
{
    // The column that receives the surface for each type; nullptr marks a type for which nothing
    // may be written.
    struct Caso {
        const char* tipo;
        const char* campo;
    } casos[] = {{"SIEMBRA", "DATO5"}, {"LABOREO", "DATO6"}, {"FERTILI", "DATO13"}, {"RIEGO", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        bd.Ejecutar("DELETE * FROM D_OPC");
        Op(20, c.tipo, "20", {{"DATO5", "v"}, {"DATO6", "v"}, {"DATO13", "v"}});
        Recordset rs = bd.AbreDynamic("SELECT * FROM D_OPC");
        // PonSuperficieFicha just assigns the field on the current row, so the caller has to open
        // the edit and store it.
        rs.Edit();
        mdlMuestreos::PonSuperficieFicha(rs, c.tipo, "4,5");
        rs.Update();
        rs.Close();
        const QStringList fila = Filas("SELECT DATO5, DATO6, DATO13 FROM D_OPC");
        QStringList esperado{"v", "v", "v"};
        // Changes the one expected position, 0 for DATO5, 1 for DATO6 and 2 for DATO13; the other
        // columns must keep "v".
        if (c.campo) esperado[QString(c.campo) == "DATO5" ? 0 : QString(c.campo) == "DATO6" ? 1 : 2] = "4,5";
        EXPECT_EQ(fila, QStringList({esperado.join("|")}));
    }
}

TEST_F(Copia, FalloDeLaCopiaMuestraElErrorDelMotor)
{
    // Without its source table the copy cannot run: it must show a message and return 0 instead of
    // letting the exception out.
    bd.Ejecutar("DROP TABLE D_OPC");
    ui::GuionUI guion;
    guion.MsgBox("");
    EXPECT_EQ(CopiaOperacion("SIEMBRA"), 0);
    // No step left in the script proves that the box was really shown.
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Without a copy there is nothing to paste: the caller's record set stays as it was.
TEST_F(Copia, PegarSinCopiaDejaLaVariable)
{
    Recordset rs;
    Pega(rs, "13", 75, 2013, 2012);
    EXPECT_FALSE(rs.Abierto());
}
}
