// The application record: its rows in D_OPC, reading them back, its lines and keys.
#include <QTreeWidget>

#include "FixtureAplicaciones.h"

using namespace fixaplic;

namespace {

class Aplicacion : public ConBD {};

// One product and one fertiliser saved under order 12 must give three rows, head included. The
// test then checks how the stored keys are formed and which columns hold a text, an empty text or
// Null.
TEST_F(Aplicacion, GuardaEscribeCabeceraProductosYAbonosConSusClaves)
{
    clAplicacion a = Nueva("12", 45);
    a.DiaOrdenA = 137;
    a.DiaOrdenB = 411;
    a.DiaJutA = 41319;
    a.DatoApl(3, "1000");
    auto p = Prod("TRATFP1", "Insecticida", "Azufrol", "Azufre");
    // These six data are filled on purpose: a product line is stored without them, and the last
    // loop of the test expects their columns to be Null.
    for (int n = 14; n <= 19; ++n) p->DatoP(n, "no se escribe");
    ASSERT_EQ(a.Producto("", p), 1);
    auto f = Abono(" Nitrato ", "Nitrato potásico");
    f->DatoF(1, "Abono foliar");
    // In a stored fertiliser row datum 12 is the link to the head, so the save puts the order
    // number there and "otro" must not reach the table.
    f->DatoF(12, "otro");
    ASSERT_EQ(a.Fertiliz("", f), 1);
    EXPECT_EQ(f->FertKey(), "FNitrato¦Nitrato potásico");

    ui::GuionUI guion;
    ASSERT_EQ(a.GuardaAplicacion(bd), 1);
    EXPECT_TRUE(guion.Errores().isEmpty());

    // DATOCLAVE is the order number followed by the substance, or by the trimmed name for a
    // fertiliser: 12 + Azufre, 12 + Nitrato. The head has the bare number. FERTILI comes first
    // because Resumen sorts.
    EXPECT_EQ(Resumen(), QStringList({"FERTILI|12Nitrato|45|Abono foliar|12", "TRATFA0|12|45|12|", "TRATFP1|12Azufre|45|12|"}));
    Recordset cab = bd.AbreStatic("SELECT * FROM D_OPC WHERE TIPOMUESTREO = 'TRATFA0'");
    EXPECT_EQ(cab["CODIGOPT"].toString(), CodPT);
    EXPECT_EQ(cab["CAMPAÑA"].toInt(), 2012);
    EXPECT_EQ(cab["ANIO"].toInt(), 2013);
    EXPECT_EQ(cab["DIAJES"].toInt(), 2013045);
    EXPECT_EQ(cab["DIAJUT"].toInt(), 41319);
    EXPECT_EQ(cab["DIAORD"].toInt(), 137);
    EXPECT_EQ(cab["DIAOR2"].toInt(), 411);
    EXPECT_EQ(cab["DATO3"].toString(), "1000");
    EXPECT_FALSE(cab["DATO4"].isNull()) << "an empty head datum is an empty text";
    EXPECT_EQ(cab["DATO4"].toString(), "");
    // Head data run from 1 to 19, so nothing writes this column and it stays Null, unlike the
    // unset DATO4, which is written as an empty text.
    EXPECT_TRUE(cab["DATO20"].isNull());
    Recordset pr = bd.AbreStatic("SELECT * FROM D_OPC WHERE TIPOMUESTREO = 'TRATFP1'");
    EXPECT_EQ(pr["DATO2"].toString(), "Insecticida");
    for (int n = 14; n <= 19; ++n) EXPECT_TRUE(pr["DATO" + QString::number(n)].isNull()) << n;
}

// The order number is part of every stored key, so without one the save stops with a notice and
// returns 0, and the product line is not written either.
TEST_F(Aplicacion, GuardaSinNumeroDeOrdenAvisaYNoEscribe)
{
    clAplicacion a = Nueva("", 45);
    a.Producto("", Prod("TRATFP1", "", "Azufrol", "Azufre"));
    ui::GuionUI guion;
    guion.MsgBox("Debe indicar el 'Nº de Orden de Tratamiento'");
    EXPECT_EQ(a.GuardaAplicacion(bd), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.Mostrados().at(0).estilo, ui::vbInformation);
    EXPECT_TRUE(Resumen().isEmpty());
}

TEST_F(Aplicacion, GuardaQueFallaNoDejaFilasAMedias)
{
    // Two lines of one record type and one substance share the table's key.
    clAplicacion a = Nueva("3", 45);
    // In memory the two keys differ by type text, but both rows would be TRATFP1 with DATOCLAVE
    // "3Abamectina". The table refuses the second one, and the head and first line must then
    // disappear with it.
    a.Producto("", Prod("TRATFP1", "Insecticida", "A", "Abamectina"));
    a.Producto("", Prod("TRATFP1", "Acaricida", "B", "Abamectina"));
    ui::GuionUI guion;
    guion.MsgBox("");
    EXPECT_EQ(a.GuardaAplicacion(bd), 0);
    EXPECT_TRUE(guion.Errores().isEmpty());
    EXPECT_TRUE(Resumen().isEmpty());
}

// The key held in memory and the stored key treat a missing name differently, and both forms are
// pinned here.
TEST_F(Aplicacion, AbonoSinNombreNiComposicion)
{
    clAplicacion a = Nueva("5", 45);
    auto f = Abono("  ", "");
    // A blank name becomes "---" while a blank composition leaves nothing after the separator.
    // With order 5 and neither text present the stored key is "5---".
    EXPECT_EQ(f->FertKey(), "F---¦");
    a.Fertiliz("", f);
    ASSERT_EQ(a.GuardaAplicacion(bd), 1);
    EXPECT_EQ(Resumen("WHERE TIPOMUESTREO = 'FERTILI'"), QStringList({"FERTILI|5---|45||5"}));
    // Composition stands in for a missing name in the stored key.
    clAplicacion b = Nueva("6", 45);
    b.Fertiliz("", Abono("", " 20-20-20 "));
    ASSERT_EQ(b.GuardaAplicacion(bd), 1);
    // Order 6 and the trimmed composition run together as "620-20-20".
    EXPECT_EQ(Resumen("WHERE DATO12 = '6'"), QStringList({"FERTILI|620-20-20|45||6"}));
}

// Reads one application out of a table that also holds rows resembling its own. Only the rows of
// the same day that carry its order number may be gathered.
TEST_F(Aplicacion, LeeCabeceraProductosYAbonosEnlazados)
{
    Fila("TRATFA0", 45, "9", {{1, "9"}, {2, "10/02/13"}, {12, "Viento flojo"}});
    Fila("TRATFP1", 45, "9Azufre", {{1, "9"}, {2, "Insecticida"}, {3, "Azufrol"}, {4, "Azufre"}, {9, "Trips"}});
    Fila("TRATFP2", 45, "9Cobre", {{1, "9"}, {3, "Cuprosan"}, {4, "Cobre"}});
    Fila("TRATFP3", 45, "9Aceite", {{1, "9"}, {4, "Aceite"}});
    Fila("TRATFP4", 45, "9Glifosato", {{1, "9"}, {4, "Glifosato"}});
    // Datum 12 equal to 9 ties this fertiliser to the head. The Urea row lacks that link and the
    // Quelato row has it on another day, so one of the three counts.
    Fila("FERTILI", 45, "9Nitrato", {{1, "x"}, {3, "Nitrato"}, {4, "NK"}, {12, "9"}});
    Fila("FERTILI", 45, "Urea", {{3, "Urea"}});                       // not linked
    Fila("FERTILI", 46, "9Quelato", {{3, "Quelato"}, {12, "9"}});     // another day
    Fila("TRATFA0", 46, "8", {{1, "8"}});                             // another application

    clAplicacion a;
    // With -1 as DIAJUT the search goes by year, day and order number. The result 2 means that a
    // head row was found, whether or not it has fertilisers.
    EXPECT_EQ(a.LeeAplicParcelaFecha(bd, CodPT, -1, 2013, 45, "9"), 2);
    EXPECT_EQ(a.NoOrden, "9");
    EXPECT_EQ(a.CodProvinciaA, Prov);
    EXPECT_EQ(a.CodParcelaA, Parc);
    EXPECT_EQ(a.CampaniaA, 2012);
    EXPECT_EQ(a.DiaJesA, 2013045);
    EXPECT_EQ(a.DatoApl(2), "10/02/13");
    EXPECT_EQ(a.DatoApl(12), "Viento flojo");
    EXPECT_EQ(a.NumProductos(), 4);
    EXPECT_EQ(a.NumFertiliz(), 1);
    EXPECT_EQ(a.NoFertili, 1);
    // Four products plus one linked fertiliser.
    EXPECT_EQ(a.TotalProductos, 5);
    EXPECT_TRUE(a.ProdLeidos);
    EXPECT_EQ(a.FertilizNo(1)->DatoF(1), "x");
    EXPECT_EQ(a.FertilizNo(1)->pTipoMuest, "FERTILI");
    auto p = a.Producto("PInsecticida¦Azufre");
    EXPECT_EQ(p->pTipoMuest, "TRATFP1");
    EXPECT_EQ(p->DatoP(9), "Trips");
    // Neither value is in the D_OPC row: they are looked up in PRODUCTOS for the product named in
    // the line, here Azufrol.
    EXPECT_EQ(p->NumRegistro, "ES-00123");
    EXPECT_EQ(p->PlazoSeg, "5 días");
    // The row carries no type text, so its key has nothing between the P and the separator.
    EXPECT_EQ(a.Producto("P¦Cobre")->NumRegistro, "") << "not in the register";

    // The same application by its DIAJUT, and any application of that day.
    bd.Ejecutar("UPDATE D_OPC SET DIAJUT = 41319 WHERE DIAJUL = 45");
    clAplicacion b;
    // A given DIAJUT replaces year and day, passed here as 0, and an empty order number takes the
    // application of that day. The update also marked the Urea row, yet the total stays at 5
    // because that row has no link.
    EXPECT_EQ(b.LeeAplicParcelaFecha(bd, CodPT, 41319, 0, 0, ""), 2);
    EXPECT_EQ(b.TotalProductos, 5);
    clAplicacion c;
    EXPECT_EQ(c.LeeAplicParcelaFecha(bd, CodPT, -1, 2013, 47, "9"), 0) << "nothing that day";
}

TEST_F(Aplicacion, ResultadosDeLecturaDesdeFilas)
{
    // Each day holds one situation: 50 a product without a head, 51 a head alone, 52 two
    // substances that differ by a trailing blank, 53 two record types with one type text and
    // substance. Day 49 has no rows.
    Fila("TRATFP1", 50, "4Azufre", {{1, "4"}, {2, "Insecticida"}, {4, "Azufre"}});
    Fila("TRATFA0", 51, "4", {{1, "4"}});
    Fila("TRATFP1", 52, "4Azufre", {{1, "4"}, {2, "Insecticida"}, {4, "Azufre"}});
    Fila("TRATFP1", 52, "4Azufre ", {{1, "4"}, {2, "Insecticida"}, {4, "Azufre "}});
    Fila("TRATFP1", 53, "4Azufre", {{1, "4"}, {2, "Insecticida"}, {4, "Azufre"}});
    Fila("TRATFP2", 53, "4Azufre", {{1, "4"}, {2, "Insecticida"}, {4, "Azufre"}});

    struct Caso {
        int dia;
        bool muestraErr;
        int esperado;
        int mensajes;
        const char* que;
    } casos[] = {
        {49, true, 0, 1, "empty set, message shown"},
        {49, false, 0, 0, "empty set, silent"},
        {50, true, 1, 0, "no head row: read, nothing linked"},
        {51, true, 2, 0, "head with no linked fertiliser"},
        {53, true, 0, 1, "two lines with one type and substance"},
    };
    for (const Caso& c : casos) {
        clAplicacion a;
        // A marker value: if it is still there after the read, the key fields were not filled from
        // a row.
        a.CampaniaA = 1999;
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE DIAJUL = " + QString::number(c.dia));
        ui::GuionUI guion;
        guion.AceptaMensajes();
        EXPECT_EQ(a.LeeAplicacionDeRec(bd, rs, c.muestraErr), c.esperado) << c.que;
        EXPECT_EQ(guion.Mostrados().size(), c.mensajes) << c.que;
        // The two rows of day 53 differ in record type, so the table takes both, but in memory
        // both have the key "PInsecticida¦Azufre". The second line is refused, the read returns 0
        // and the first line remains in the object.
        if (c.esperado == 0 && c.dia == 53) {
            EXPECT_TRUE(guion.Mostrados().at(0).texto.contains("clave")) << "the repeated-key description";
            EXPECT_EQ(a.NumProductos(), 1) << "lines read before the failure stay";
        }
        if (c.dia == 50) {
            EXPECT_EQ(a.CampaniaA, 1999) << "key fields untouched without a head";
            EXPECT_TRUE(a.NoOrden.isEmpty());
            EXPECT_TRUE(rs.Eof());
        }
        if (c.dia == 51) {
            EXPECT_EQ(a.NoFertili, 0);
        }
    }
    // Keys are compared without regard to case: two substances differing in case are one.
    clAplicacion a;
    Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE DIAJUL = 52");
    // The trailing blank is part of the key, which keeps the lines apart. The result is 1 and not
    // 2 because day 52 has no head row.
    EXPECT_EQ(a.LeeAplicacionDeRec(bd, rs, false), 1) << "'Azufre' and 'Azufre ' are two lines";
    EXPECT_EQ(a.NumProductos(), 2);
}

TEST_F(Aplicacion, LineasPorClave)
{
    clAplicacion a = Nueva("1", 45);
    auto p1 = Prod("TRATFP1", "Insecticida", "A", "Azufre");
    auto p2 = Prod("TRATFP2", "Fungicida", "B", "Cobre");
    // An empty key adds the given line, a filled key with a line replaces the one stored under it,
    // and a key alone fetches the line.
    ASSERT_EQ(a.Producto("", p1), 1);
    ASSERT_EQ(a.Producto("", p2), 1);
    EXPECT_EQ(a.Producto("PInsecticida¦Azufre").get(), p1.get()) << "the same object, not a copy";
    EXPECT_THROW(a.Producto("PNada¦Nada"), std::out_of_range);

    // Editing p2 so that it takes p1's key: refused, and p2 is no longer there.
    ui::GuionUI guion;
    guion.MsgBox("Ya existe otro producto con Azufre");
    // The key follows the line's data, so it has to be taken before the edit; afterwards the list
    // could not be asked for the line under its former key.
    const QString antes = p2->ProdKey();
    p2->DatoP(2, "Insecticida");
    p2->DatoP(4, "Azufre");
    // A refusal costs the list the edited line: the former key is gone and the new one was not
    // added, so two products become one. A caller that wants to keep the line must put it back
    // itself.
    EXPECT_EQ(a.Producto(antes, p2), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(a.NumProductos(), 1);

    // A former key that is not there: nothing added, nothing shown.
    EXPECT_EQ(a.Producto("PNo¦Esta", Prod("TRATFP4", "", "C", "Glifosato")), 0);
    EXPECT_EQ(a.NumProductos(), 1);

    // Replacing a line under its former key keeps the order of the others.
    auto f1 = Abono("Urea", "N");
    auto f2 = Abono("Nitrato", "NK");
    a.Fertiliz("", f1);
    a.Fertiliz("", f2);
    const QString k = f1->FertKey();
    f1->DatoF(3, "Urea 46");
    // The replaced line goes to the end: Urea was first and is second after the change, with
    // Nitrato moved up.
    EXPECT_EQ(a.Fertiliz(k, f1), 1);
    EXPECT_EQ(a.FertilizNo(1)->DatoF(3), "Nitrato");
    EXPECT_EQ(a.FertilizNo(2)->DatoF(3), "Urea 46");
    EXPECT_THROW(a.FertilizNo(3), std::out_of_range);

    // The first letter of the key chooses the list, F for fertilisers and P for products. Another
    // letter or an absent key changes nothing, so these four calls remove one fertiliser and the
    // last product.
    a.BorraProducto("FNitrato¦NK");
    a.BorraProducto("PInsecticida¦Azufre");
    a.BorraProducto("XOtra");
    a.BorraProducto("FNo¦Esta");
    EXPECT_EQ(a.NumProductos(), 0);
    EXPECT_EQ(a.NumFertiliz(), 1);
}

TEST_F(Aplicacion, DatosFechaYTipoDeProducto)
{
    clProducto p;
    // Data are numbered from 1 to 19 for lines and head alike, and a number outside throws instead
    // of reading a neighbour.
    EXPECT_THROW(p.DatoP(0), std::out_of_range);
    EXPECT_THROW(p.DatoF(20, "x"), std::out_of_range);
    clAplicacion a;
    EXPECT_THROW(a.DatoApl(20), std::out_of_range);
    p.DatoF(7, "3");
    EXPECT_EQ(p.DatoP(7), "3") << "both names reach one text";

    a.AnioA = 2013;
    a.diaJulA = 45;
    // Day 45 is the 31 days of January plus 14, hence 14 February. Day 400 is in no year, so the
    // day and month come out empty and only "/2013" is left.
    EXPECT_EQ(a.FechaA(), "14/02/2013");
    a.diaJulA = 400;
    EXPECT_EQ(a.FechaA(), "/2013");

    struct Caso {
        const char* tipo;
        const char* tipoTexto;
        const char* esperado;
    } casos[] = {
        {"TRATFP1", "", "Insecticida"}, {"TRATFP2", "", "Fungicida"},  {"TRATFP2", "Acaricida", "Fungicida"},
        {"TRATFP3", "", "Otros"},       {"TRATFP3", "Abono", ""},      {"TRATFP4", "", "Herbicida"},
        {"FERTILI", "", ""},            {"TRATFP7", "", ""},            {"", "", ""},
    };
    // The expected names are the descriptions the fixture puts in PRODUCTOSTIPOS. The record type
    // decides: TRATFP2 stays Fungicida even with the text Acaricida, whereas TRATFP3 gives Otros
    // only while its type text is empty.
    for (const Caso& c : casos) {
        clProducto q;
        q.pTipoMuest = c.tipo;
        q.DatoP(2, c.tipoTexto);
        EXPECT_EQ(q.TipoProd(), c.esperado) << c.tipo << " " << c.tipoTexto;
    }
}

// Apostrophes in the order number, head, product and fertiliser must survive both the writing and
// the search by order number, where a bare one would end the SQL text early.
TEST_F(Aplicacion, ComillaEnLosValores)
{
    clAplicacion a = Nueva("7'B", 45);
    a.DatoApl(12, "d'aquí");
    a.Producto("", Prod("TRATFP1", "Insecticida", "L'Azufre", "Azufre d'or"));
    a.Fertiliz("", Abono("Nitrat d'ou", "NK"));
    ASSERT_EQ(a.GuardaAplicacion(bd), 1);

    clAplicacion b;
    ASSERT_EQ(b.LeeAplicParcelaFecha(bd, CodPT, -1, 2013, 45, "7'B"), 2);
    EXPECT_EQ(b.NoOrden, "7'B");
    EXPECT_EQ(b.DatoApl(12), "d'aquí");
    EXPECT_EQ(b.Producto("PInsecticida¦Azufre d'or")->DatoP(3), "L'Azufre");
    // The fertiliser was found through its link, so the quoted order number matched there as well
    // as in the head.
    EXPECT_EQ(b.Fertiliz("FNitrat d'ou¦NK")->DatoF(12), "7'B");
    EXPECT_EQ(b.TotalProductos, 2);
}

// ---- Lists and printed-order lines ----

TEST_F(Aplicacion, ListaProductosYAbonos)
{
    AseguraAplicacion();
    clAplicacion a = Nueva("1", 45);
    auto p1 = Prod("TRATFP1", "Insecticida", "Azufrol", "Azufre");
    p1->DatoP(5, "80");
    p1->DatoP(6, "Agroquim");
    p1->DatoP(7, "2");
    p1->DatoP(9, "Pulgón");
    p1->DatoP(10, "Trips");
    p1->DatoP(11, "Umbral");
    p1->DatoP(12, "Obs");
    p1->DatoP(13, "Coop");
    // Deliberately different from the register's values for Azufrol, so that the listing shows
    // which of the two sources it uses.
    p1->NumRegistro = "ES-1";
    p1->PlazoSeg = "5";
    auto p2 = Prod("TRATFP2", "Fungicida", "", "Cobre");
    p2->DatoP(10, "Oidio");
    auto f = Abono("", "NPK");
    f->DatoF(14, "15-15-15");
    f->DatoF(17, "Kg/Ha");
    f->DatoF(7, "1");
    f->DatoF(8, "2");
    f->DatoF(9, "3");
    f->DatoF(5, "Sumin");
    f->DatoF(10, "Nota");
    f->DatoF(11, "Carencia");
    a.Producto("", p1);
    a.Producto("", p2);
    a.Fertiliz("", f);

    QTreeWidget lvw;
    lvw.setColumnCount(10);
    // A leftover entry that the listing has to clear; were it kept, four rows would be counted
    // instead of three.
    new QTreeWidgetItem(&lvw, QStringList{"viejo"});
    QHash<QString, QIcon> imagenes;
    QPixmap px(8, 8);
    px.fill(Qt::red);
    imagenes.insert("FERTI", QIcon(px));
    ASSERT_EQ(a.ListaProductos(bd, &lvw, imagenes), 1);
    ASSERT_EQ(lvw.topLevelItemCount(), 3);

    auto fila = [&](int i) {
        QStringList c;
        for (int k = 0; k < 10; ++k) c << lvw.topLevelItem(i)->text(k);
        return c;
    };
    // the register number and safety interval are the register's for the product the line names
    // (Azufrol: ES-00123, 5 días), not what the line carried
    EXPECT_EQ(fila(0), QStringList({"Azufrol", "2 ", "Azufre (80) %", "Pulgón + Trips", "Umbral", "Agroquim", "ES-00123",
                                    "5 días", "Coop", "Obs"}));
    // A product without a name is called after its position, here the second line. Its empty dose
    // and unit still leave the blank that joins them.
    EXPECT_EQ(fila(1), QStringList({"Producto2", " ", "Cobre () %", "Oidio", "", "", "", "", "", ""}));
    EXPECT_EQ(fila(2), QStringList({"Producto?", "", "NPK - 15-15-15", "N: 1 / P: 2 / K: 3    U.F", "Carencia", "",
                                    "", "", "Sumin", "Nota"}));
    // Each entry carries its line's key in UserRole and the record type in the next role, which is
    // how a row of the list leads back to its line.
    EXPECT_EQ(lvw.topLevelItem(0)->data(0, Qt::UserRole).toString(), "PInsecticida¦Azufre");
    EXPECT_EQ(lvw.topLevelItem(1)->data(0, Qt::UserRole + 1).toString(), "TRATFP2");
    EXPECT_EQ(lvw.topLevelItem(2)->data(0, Qt::UserRole).toString(), "F---¦NPK");
    EXPECT_FALSE(lvw.topLevelItem(2)->icon(0).isNull());
    EXPECT_TRUE(lvw.topLevelItem(0)->icon(0).isNull()) << "no picture given for TRATFP1";
    EXPECT_EQ(p2->DatoP(3), "Producto2") << "the listed name stays with the line";
    EXPECT_EQ(f->DatoF(3), "") << "a nameless fertiliser keeps its empty name";

    // Printed-order lines: products first, then fertilisers, all keyed "P" + number.
    ASSERT_EQ(a.LeeDPructosOrden(), 1);
    // One numbering runs through both kinds, so the fertiliser after two products is "P3"; the
    // first datum of the line, P or F, tells them apart.
    EXPECT_EQ(a.NumDPOrden(), 3);
    auto linea = [&](const QString& k) {
        QStringList c;
        for (int i = 1; i <= 8; ++i) c << a.DPOrden(k)->DPO(i);
        return c;
    };
    EXPECT_EQ(linea("P1"),
              QStringList({"P", "Azufrol", "Azufre (80) %", "2 ", "Pulgón, Trips", "Umbral", "ES-00123", "5 días"}));
    EXPECT_EQ(linea("P2"), QStringList({"P", "Producto2", "Cobre () %", " ", ", Oidio", "", "", ""}));
    EXPECT_EQ(linea("P3"), QStringList({"F", "", "NPK (15-15-15)", " Kg/Ha", "", "Carencia", "", ""}));
    EXPECT_THROW(a.DPOrden("P4"), std::out_of_range);
    EXPECT_THROW(a.DPOrden("P1")->DPO(9), std::out_of_range);

    // A dose with an empty unit keeps the blank; an empty fertiliser dose leaves the column empty.
    EXPECT_EQ(fila(2).at(1), "");

    // Removing every line empties the list; the printed-order lines stay as they were.
    a.BorraProducto(p1->ProdKey());
    // The listing gave this line a name, but the name is no part of the key, so ProdKey still
    // finds it.
    a.BorraProducto(p2->ProdKey());
    a.BorraProducto(f->FertKey());
    EXPECT_EQ(a.ListaProductos(bd, &lvw), 0);
    EXPECT_EQ(lvw.topLevelItemCount(), 0);
    EXPECT_EQ(a.LeeDPructosOrden(), 0);
    EXPECT_EQ(a.NumDPOrden(), 3);
}

// Round trip: what is saved must come back datum by datum in a fresh object.
TEST_F(Aplicacion, GuardadaYLeidaDeNuevoEsLaMisma)
{
    clAplicacion a = Nueva("21", 60);
    // A different text in each datum makes a swapped or shifted column show up. Datum 1 is left
    // out because it holds the order number, which is checked on its own below.
    for (int n = 2; n <= 19; ++n) a.DatoApl(n, "h" + QString::number(n));
    auto p = Prod("TRATFP4", "Herbicida", "Glifo", "Glifosato");
    for (int n = 5; n <= 13; ++n) p->DatoP(n, "p" + QString::number(n));
    a.Producto("", p);
    auto f = Abono("Urea", "N");
    for (int n : {1, 2, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19}) f->DatoF(n, "f" + QString::number(n));
    a.Fertiliz("", f);
    ASSERT_EQ(a.GuardaAplicacion(bd), 1);

    clAplicacion b;
    ASSERT_EQ(b.LeeAplicParcelaFecha(bd, CodPT, -1, 2013, 60, "21"), 2);
    for (int n = 2; n <= 19; ++n) EXPECT_EQ(b.DatoApl(n), a.DatoApl(n)) << n;
    EXPECT_EQ(b.DatoApl(1), "21");
    // The comparison stops at 13 because the later data of a product are not stored, and starts at
    // 2 because datum 1 holds the order number.
    for (int n = 2; n <= 13; ++n) EXPECT_EQ(b.ProductoNo(1)->DatoP(n), p->DatoP(n)) << n;
    // Datum 12 is compared with the order number, not with the original line, since the save fills
    // it as the link to the head.
    for (int n = 1; n <= 19; ++n)
        EXPECT_EQ(b.FertilizNo(1)->DatoF(n), n == 12 ? QString("21") : f->DatoF(n)) << n;
}
}
