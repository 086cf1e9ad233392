// Treatment, station, record-type, decision, field-definition, value, code-list, variety
// and time lists.
#include "FixtureListas.h"

using namespace mdlVariables;
using namespace mdlLeeCombos;
using fixlis::Datos;
using fixlis::Parcela;
using fixlis::Textos;

namespace {

QString TablaOpc() { return TablaDeSerie("datos.sql", "D_OPC"); }

// An operation row of parcel 41/091/P01 (campaign 2012, calendar year 2013 from January).
QString Opc(const QString& tipo, int diaJul, const QString& clave, const QString& dato1, const QString& dato4 = "Null",
            const QString& parc = "P01", int campania = 2012, const QString& dato9 = "Null")
{
    // Day 274 is 1 October in a common year, the campaign start that EstadoInicial sets as
    // "01/10". For campaign 2012, day 280 falls in 2012 and day 40 in 2013.
    const int anio = diaJul >= 274 ? campania : campania + 1;
    // DIAJES joins year and day into one sortable number: day 40 of 2013 gives 2013040. The three
    // DATO arguments are raw SQL, so a text brings its own quotes and the default stays a real
    // Null.
    return "INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, TIPOMUESTREO, "
           "DATOCLAVE, DATO1, DATO4, DATO9) VALUES ('41', '091', '" + parc + "', " + QString::number(campania) + ", " +
           QString::number(anio) + ", " + QString::number(diaJul) + ", " + QString::number(anio * 1000 + diaJul) +
           ", '" + tipo + "', '" + clave + "', " + dato1 + ", " + dato4 + ", " + dato9 + ")";
}

// Each test starts from freshly created databases, so one that drops a table or adds rows does not
// disturb the others.
class Listas : public fixlis::ConBD {
protected:
    void SetUp() override
    {
        // The expected lists below depend on these rows. P01, X9 and R1 are marked, P02 and A1 are
        // not. DATO9 is filled in three operations only: Pulgón on P01 at day 50, araña roja on
        // P02 at day 60 and Ácaro on P02 at day 70. Day 40 of P01 holds a Null, an empty text and
        // a name that is too long, for the treatment list.
        Crea({fixlis::TablaParcelas(), TablaOpc(),
              Parcela("41", "091", "P01", 2012, true, 1, "Huerta", "DATO3, DATO4", "'Arcilloso', 'Goteo'"),
              Parcela("41", "091", "P02", 2012, false, 1, "Bajo", "DATO3, DATO4", "'arenoso', 'Surco'"),
              Parcela("41", "004", "A1", 2011, false, 1, "Viña", "DATO3, DATO4", "'Franco', ''"),
              Parcela("04", "013", "X9", 2012, true, 1, "Inv", "DATO3", "'Ácido'"),
              Parcela("41", "-11", "R1", 2012, true, 1, "Prov", "DATO3", "'Calizo'"),
              Opc("TRATFA0", 40, "---", "'7'"),
              Opc("TRATFP1", 40, "---", "'Oxicloruro de cobre 50%'", "'Mildiu'"),
              Opc("TRATFP2", 40, "x", "Null", "'Oídio'"),
              Opc("TRATFP3", 40, "y", "'Producto con un nombre comercial larguísimo que no cabe'"),
              Opc("TRATFA0", 40, "z", "''"),
              Opc("RIEGO01", 40, "40", "'Goteo 2 h'"),
              Opc("TRATFP1", 41, "---", "'Azufre'"),
              Opc("TRATFP1", 50, "---", "'Azufre'", "Null", "P01", 2012, "'Pulgón'"),
              Opc("TRATFP1", 60, "---", "'Azufre'", "Null", "P02", 2012, "'araña roja'"),
              Opc("TRATFP1", 70, "---", "'Azufre'", "Null", "P02", 2012, "'Ácaro'")});
    }
};

TEST_F(Listas, TratamientosDeUnDia)
{
    // Mode 410 takes the TRATFP rows as "DATO1 - DATO4": a Null DATO1 leaves " - Oídio", while a
    // Null DATO4 drops the separator. Mode 411 takes TRATFA0, and mode 0 takes DATO1 of every type
    // present that day. Rows with nothing to show are left out, and the long name is cut to its
    // first 50 characters, losing " cabe".
    struct Caso {
        int modo, dia;
        int resultado;
        QStringList items;
    } casos[] = {
        {410, 40, 1, {"Oxicloruro de cobre 50% - Mildiu", " - Oídio", "Producto con un nombre comercial larguísimo que no"}},
        {411, 40, 1, {"7"}},
        {0, 40, 1, {"7", "Oxicloruro de cobre 50%", "Producto con un nombre comercial larguísimo que no", "Goteo 2 h"}},
        {410, 45, 0, {}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(LeeTratamientosDia(bd, &lst, c.modo, "41", "091", 2013, "P01", c.dia), c.resultado) << c.modo;
        QStringList items = Textos(&lst);
        // takeFirst() needs a non-empty list, so the test stops here if even the clear item is
        // missing.
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(items.takeFirst(), "(Sin dato - Borrar dato)");
        // Both sides are sorted because only the place of the clear item is fixed; the order of
        // the treatments is not part of this check.
        items.sort();
        QStringList esperado = c.items;
        esperado.sort();
        EXPECT_EQ(items, esperado) << c.modo << " " << c.dia;
    }
    EXPECT_EQ(LeeTratamientosDia(bd, &lst, 410, "41", "091", 2013, "P'01", 40), 0);   // quote: no row, no failure
    // With its table gone the query must fail. The reader is expected to return 0, as it does for
    // a day without rows, and still leave the clear item.
    bd.Ejecutar("DROP TABLE D_OPC");
    EXPECT_EQ(LeeTratamientosDia(bd, &lst, 410, "41", "091", 2013, "P01", 40), 0);    // failure: silent
    EXPECT_EQ(Textos(&lst), QStringList({"(Sin dato - Borrar dato)"}));
}

TEST_F(Listas, EstacionesYSusAnios)
{
    for (const QString& s : EsquemaDeSerie("datos.sql", {"ESTACIONES", "ESTACIONANIO"})) bd.Ejecutar(s);
    // A recognisable old value shows that the code list is left untouched when there are no
    // stations.
    gCodEstaciones = QStringList({"previa"});
    EXPECT_EQ(LeeEstaciones(bd, &lst, "SELECC"), 0);   // no stations: only the clear item
    EXPECT_EQ(Textos(&lst), QStringList({"(Sin dato - Borrar dato)"}));
    EXPECT_EQ(gCodEstaciones, QStringList({"previa"}));

    for (const char* s : {"INSERT INTO ESTACIONES VALUES ('41', 'SE02', 'écija')",
                          "INSERT INTO ESTACIONES VALUES ('41', 'SE01', 'Tomejil')",
                          "INSERT INTO ESTACIONES VALUES ('14', 'CO01', 'Córdoba')",
                          "INSERT INTO ESTACIONANIO VALUES ('SE01', 2013)",
                          "INSERT INTO ESTACIONANIO VALUES ('SE01', 1111)",
                          "INSERT INTO ESTACIONANIO VALUES ('SE01', 2012)"})
        bd.Ejecutar(s);
    // Only the two stations of province 41 are read. "écija" comes before "Tomejil", so neither
    // the accent nor the lower-case initial pushes it to the end.
    EXPECT_EQ(LeeEstaciones(bd, &cmb, "41"), 2);
    EXPECT_EQ(Textos(&cmb), QStringList({"écija", "Tomejil"}));
    // The code array runs parallel to the items and has one empty entry more than there are
    // stations: three entries for two.
    EXPECT_EQ(gCodEstaciones, QStringList({"SE02", "SE01", ""}));
    // "SELECC" lists the stations of every province and puts the clear item first. The result
    // counts stations, so it is 3 while the list holds 4 items.
    EXPECT_EQ(LeeEstaciones(bd, &lst, "SELECC"), 3);
    EXPECT_EQ(Textos(&lst), QStringList({"(Sin dato - Borrar dato)", "Córdoba", "écija", "Tomejil"}));
    EXPECT_EQ(gCodEstaciones.mid(0, 3), QStringList({"CO01", "SE02", "SE01"}));   // item k + 1 is station k
    // An empty province also reads all stations, but without the clear item, so here the item
    // index and the station index agree.
    EXPECT_EQ(LeeEstaciones(bd, &lst, ""), 3);
    EXPECT_EQ(lst.count(), 3);

    // The last argument chooses the label: true shows 2012 as the campaign "2012-13", false shows
    // the plain year. Year 1111 is shown as "MEDIA" in both and sorts first as the lowest number.
    // The item data keeps the stored year either way.
    EXPECT_EQ(LeeAniosEstacion(bd, &cmb, "SE01", true), 3);
    EXPECT_EQ(Textos(&cmb), QStringList({"MEDIA", "2012-13", "2013-14"}));
    EXPECT_EQ(Datos(&cmb), QStringList({"1111", "2012", "2013"}));
    EXPECT_EQ(LeeAniosEstacion(bd, &cmb, "SE01", false), 3);
    EXPECT_EQ(Textos(&cmb), QStringList({"MEDIA", "2012", "2013"}));
    // The quote matches no station, and the three years of the previous call must be gone from the
    // box.
    EXPECT_EQ(LeeAniosEstacion(bd, &cmb, "SE'09", false), 0);
    EXPECT_EQ(cmb.count(), 0);
}

TEST_F(Listas, TiposDeOperacionYAnalisis)
{
    const QStringList codigos = {"LABORE1", "TRATFA0", "XFICHA1", "INCID01", "RIEGO01", "TRATFP1"};
    gTiposOpc.Redim(8, codigos.size());
    for (int i = 1; i <= codigos.size(); ++i) {
        // Row 0 holds the code and row 1 the text. Types are numbered from 1, hence the i - 1 into
        // the zero-based list.
        gTiposOpc(0, i) = codigos[i - 1];
        gTiposOpc(1, i) = "Tipo " + codigos[i - 1];
    }
    gNumTipos.Opc = codigos.size();
    // The item data is the type's number in gTiposOpc, not its place in the box. With the three
    // flags off only LABORE1 and RIEGO01 remain, 1 and 5; the flags let in the codes that begin
    // with TRAT, X and INCID in turn.
    struct Caso {
        bool trat, x, incid;
        QStringList datos;
    } casos[] = {
        {false, false, false, {"1", "5"}},
        {true, false, true, {"1", "2", "4", "5", "6"}},
        {true, true, true, {"1", "2", "3", "4", "5", "6"}},
    };
    for (const auto& c : casos) {
        LeeTiposOperacion(&cmb, c.trat, c.x, c.incid);
        EXPECT_EQ(Datos(&cmb), c.datos) << c.trat << c.x << c.incid;
        EXPECT_EQ(cmb.currentIndex(), 0);
    }
    // This relies on the last case above, which left all six types in the box, so index 2 is type
    // 3.
    EXPECT_EQ(cmb.itemText(2), "Tipo XFICHA1");
    LeeTiposFichaX(&cmb);
    EXPECT_EQ(Textos(&cmb), QStringList({"Tipo XFICHA1", "Tipo INCID01"}));
    EXPECT_EQ(Datos(&cmb), QStringList({"3", "4"}));

    gTiposAnalisis.Redim(8, 2);
    gTiposAnalisis(1, 1) = "Suelo";
    gTiposAnalisis(1, 2) = "Agua";
    gNumTipos.Analisis = 2;
    LeeTiposAnalisis(&cmb);
    EXPECT_EQ(Textos(&cmb), QStringList({"Suelo", "Agua"}));
    EXPECT_EQ(cmb.currentIndex(), 0);
    // The array still holds both names; the count alone decides how many are listed.
    gNumTipos.Analisis = 0;
    LeeTiposAnalisis(&cmb);   // empty: nothing to choose
    EXPECT_EQ(cmb.currentIndex(), -1);
}

TEST_F(Listas, Decisiones)
{
    BDatos aux;
    // The rows go in as 2, 1, 3 by NORDEN, so the expected order can come neither from insertion
    // nor by chance from the table.
    CreaBD(aux, env.Ruta("aux.mdb"),
           {TablaDeSerie("auxiliar.sql", "B_DECISIONES"),
            "INSERT INTO B_DECISIONES (DECISION, NORDEN) VALUES ('Tratar', 2)",
            "INSERT INTO B_DECISIONES (DECISION, NORDEN) VALUES ('No tratar', 1)",
            "INSERT INTO B_DECISIONES (DECISION, NORDEN) VALUES ('Vigilar', 3)",
            "CREATE TABLE B_DEC2 (DECISION TEXT(50), NORDEN SHORT)"});   // another table of the same shape
    EXPECT_EQ(LeeDecisiones(aux, &cmb), 3);
    EXPECT_EQ(Textos(&cmb), QStringList({"No tratar", "Tratar", "Vigilar"}));
    // The table must exist again but without the DECISION column, so that the read fails on the
    // field.
    aux.Ejecutar("DROP TABLE B_DECISIONES");   // rows that cannot be read: a layout without DECISION
    aux.Ejecutar("CREATE TABLE B_DECISIONES (TEXTO TEXT(50), NORDEN SHORT)");
    aux.Ejecutar("INSERT INTO B_DECISIONES VALUES ('Tratar', 1)");
    // The message has to be in the script before the call that shows it. An error here, unlike one
    // in the treatment list, is told to the user.
    ui::GuionUI guion;
    guion.MsgBox("Error al leer Tabla Decisiones");
    EXPECT_EQ(LeeDecisiones(aux, &cmb), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // TearDown closes only bd and the common database, so a test that opens its own must close it.
    aux.Cerrar();
}

TEST_F(Listas, CamposDeUnaFicha)
{
    BDatos aux;
    CreaBD(aux, env.Ruta("aux.mdb"),
           {TablaDeSerie("auxiliar.sql", "X_PARCELAS"),
            "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, PAGINA, NORDEN, LISTAABIERTA, CAMPOBUSCA, CAMPOEXPORTA) "
            "VALUES ('P07', 'Variedad', 1, 2, True, True, False)",
            "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, PAGINA, NORDEN, LISTAABIERTA, CAMPOBUSCA, CAMPOEXPORTA) "
            "VALUES ('P05', 'Sistema de riego', 1, 1, True, False, False)",
            "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, PAGINA, NORDEN, LISTAABIERTA, CAMPOBUSCA, CAMPOEXPORTA) "
            "VALUES ('P12', 'Especie', 2, 1, False, True, False)",
            TablaDeSerie("auxiliar.sql", "X_OPC"),
            "INSERT INTO X_OPC (TIPOMUESTREO, CODDATO, NORDEN, DESCDATO, LISTAABIERTA) VALUES ('TRATFP1', 10, 1, 'PLAGA O ENFERMEDAD', True)",
            "INSERT INTO X_OPC (TIPOMUESTREO, CODDATO, NORDEN, DESCDATO, LISTAABIERTA) VALUES ('TRATFP1', 9, 2, 'PLAGA PRINCIPAL', True)",
            "INSERT INTO X_OPC (TIPOMUESTREO, CODDATO, NORDEN, DESCDATO, LISTAABIERTA) VALUES ('TRATFP1', 12, 3, 'OBJETO DE LA APLICACIÓN 1', True)",
            "INSERT INTO X_OPC (TIPOMUESTREO, CODDATO, NORDEN, DESCDATO, LISTAABIERTA) VALUES ('TRATFP1', 4, 4, 'Plaga (minúsculas)', True)",
            "INSERT INTO X_OPC (TIPOMUESTREO, CODDATO, NORDEN, DESCDATO, LISTAABIERTA) VALUES ('RIEGO01', 2, 1, 'Sistema', True)",
            TablaDeSerie("auxiliar.sql", "PRODUCTOSTIPOS"),
            "INSERT INTO PRODUCTOSTIPOS (CODDATO, DESCDATO, LISTAABIERTA) VALUES ('2', 'Fungicidas', True)",
            "INSERT INTO PRODUCTOSTIPOS (CODDATO, DESCDATO, LISTAABIERTA) VALUES ('1', 'Insecticidas', True)"});
    // The third argument selects the first item when true and leaves nothing selected when false.
    // The item data is the number inside the code, so P05 gives 5 and P12 gives 12.
    EXPECT_EQ(LeeCamposFicha(aux, &cmb, true, "X_PARCELAS", "LISTAABIERTA", ""), 1);
    EXPECT_EQ(Textos(&cmb), QStringList({"Sistema de riego", "Variedad"}));   // by page and order
    EXPECT_EQ(Datos(&cmb), QStringList({"5", "7"}));
    EXPECT_EQ(cmb.currentIndex(), 0);
    // The flag column named in the call filters the fields: CAMPOBUSCA is true for P07 and P12,
    // and page 1 goes before page 2.
    EXPECT_EQ(LeeCamposFicha(aux, &cmb, false, "X_PARCELAS", "CAMPOBUSCA", ""), 1);
    EXPECT_EQ(Datos(&cmb), QStringList({"7", "12"}));
    EXPECT_EQ(cmb.currentIndex(), -1);
    // Operation fields come by CODDATO, 4, 9, 10, 12, although NORDEN would give 10, 9, 12, 4. The
    // upper-case pest names are both shortened to "PLAGAS", so only the item data tells them
    // apart; the mixed-case one is kept whole.
    EXPECT_EQ(LeeCamposFicha(aux, &cmb, true, "X_OPC", "LISTAABIERTA", "TRATFP1"), 1);
    EXPECT_EQ(Textos(&cmb), QStringList({"Plaga (minúsculas)", "PLAGAS", "PLAGAS", "OBJETO APLICACIÓN"}));
    EXPECT_EQ(Datos(&cmb), QStringList({"4", "9", "10", "12"}));
    // Product types follow their code, so '1' comes first though it was inserted last and sorts
    // later by name.
    EXPECT_EQ(LeeCamposFicha(aux, &cmb, true, "PRODUCTOSTIPOS", "LISTAABIERTA", ""), 1);
    EXPECT_EQ(Textos(&cmb), QStringList({"Insecticidas", "Fungicidas"}));
    // No field is marked for export, so there is no first item to select even though true is
    // passed.
    EXPECT_EQ(LeeCamposFicha(aux, &cmb, true, "X_PARCELAS", "CAMPOEXPORTA", ""), 0);
    EXPECT_EQ(cmb.count(), 0);
    EXPECT_EQ(cmb.currentIndex(), -1);
    EXPECT_EQ(LeeCamposFicha(aux, &cmb, true, "X_OPC", "LISTAABIERTA", "TRAT'X"), 0);
    aux.Cerrar();
}

TEST_F(Listas, ValoresDeUnDatoDeParcela)
{
    // Province "-1" or "" means all provinces, an empty municipality the whole province, and year
    // 0 all years. Asking for 2012 drops "Franco", whose parcel A1 is of 2011. For DATO4 in
    // province 41, A1 has an empty text and R1 a Null, which leaves "Goteo" and "Surco".
    struct Caso {
        const char *campo, *prov, *term;
        int anio;
        QStringList esperado;
    } casos[] = {
        {"DATO3", "-1", "", 0, {"Ácido", "Arcilloso", "arenoso", "Calizo", "Franco"}},
        {"DATO3", "", "", 2012, {"Ácido", "Arcilloso", "arenoso", "Calizo"}},
        {"DATO3", "41", "091", 0, {"Arcilloso", "arenoso"}},
        {"DATO4", "41", "", 0, {"Goteo", "Surco"}},   // empty texts and Nulls never appear
        {"DATO3", "4'1", "", 0, {}},
        {"NOEXISTE", "", "", 0, {}},                  // a failure ends the list quietly
    };
    for (const auto& c : casos) {
        // The same list serves every case, so the empty expectations also show that the values of
        // the case before were cleared.
        LeeValoresDatoParcela(bd, &lst, c.campo, c.prov, c.term, c.anio);
        EXPECT_EQ(Textos(&lst), c.esperado) << c.campo << " " << c.prov << " " << c.term << " " << c.anio;
    }
}

TEST_F(Listas, ValoresDeUnDatoDeOperacion)
{
    struct Caso {
        const char* modo;
        const char *prov, *term;
        int anio, criterio;
        const char *campoCrit, *valorCrit;
        long ini, fin;
        QStringList esperado;
    } casos[] = {
        {"ResOPC", "41", "", 2012, 0, "", "", 0, 0, {"TODO", "Ácaro", "araña roja", "Pulgón"}},
        {"Busca", "41", "091", 2012, 1, "", "", 0, 0, {"Ácaro", "araña roja", "Pulgón"}},
        {"Busca", "41", "-11", 2012, 1, "", "", 0, 0, {"Ácaro", "araña roja", "Pulgón"}},
        {"Marcadas", "", "", 2012, 0, "", "", 0, 0, {"TODO", "Pulgón"}},
        {"Marcadas2", "", "", 0, 0, "", "", 0, 0, {"Pulgón"}},
        {"Busca", "-1", "", 0, 2, "DATO1", "Bajo", 0, 0, {"Ácaro", "araña roja"}},
        {"Busca", "-1", "", 0, 2, "DATO1", "Ba'jo", 0, 0, {}},
        {"ResOPC", "41", "", 2012, 0, "", "", 2013050, 2013065, {"TODO", "araña roja", "Pulgón"}},
    };
    for (const auto& c : casos) {
        LeeValoresDatoOpc(bd, c.modo, &cmb, "TRATFP1", "DATO9", c.prov, c.term, c.anio, c.criterio, c.campoCrit,
                          c.valorCrit, c.ini, c.fin);
        EXPECT_EQ(Textos(&cmb), c.esperado) << c.modo << " " << c.prov << " " << c.criterio << " " << c.ini;
    }
    // operations of parcels whose municipality code begins with "-" never count
    bd.Ejecutar("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, TIPOMUESTREO, "
                "DATOCLAVE, DATO9) VALUES ('41', '-11', 'R1', 2012, 2013, 80, 2013080, 'TRATFP1', '---', 'Trips')");
    // Parcel R1 is marked, so the mark alone would let "Trips" in; the municipality code is what
    // keeps it out.
    LeeValoresDatoOpc(bd, "Marcadas2", &cmb, "TRATFP1", "DATO9", "", "", 2012, 0, "", "", 0, 0);
    EXPECT_EQ(Textos(&cmb), QStringList({"Pulgón"}));
}

TEST_F(Listas, ListaDeDatosGenerica)
{
    for (const QString& s :
         QStringList{TablaDeSerie("datos.sql", "Z_DATOS_PAR"),
          // Written by hand without its key: a row below leaves DESCDATO Null, which the shipped key refuses.
          QString("CREATE TABLE Z_DATOS_OPC (TIPOOPC TEXT(10), CODDATO SHORT, DESCDATO TEXT(50))"),
          TablaDeSerie("datos.sql", "D_CUADERNOS"), TablaDeSerie("datos.sql", "D_AGENDA"),
          "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P05', 'Surco')", "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P05', 'goteo')",
          "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P05', 'Aspersión')", "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P06', 'Otro')",
          "INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P''5', 'Raro')",
          "INSERT INTO Z_DATOS_OPC VALUES ('RIEGO01', 2, 'Nocturno')",
          "INSERT INTO Z_DATOS_OPC VALUES ('RIEGO01', 3, 'Diurno')",
          "INSERT INTO Z_DATOS_OPC VALUES ('RIEGO01', 3, Null)",
          "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('AB/0001', 2012, Null)",
          "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('AB-0002', 2012, Null)",
          "INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES ('AC/0003', 2013, Null)",
          "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO2, DATO3) VALUES ('Cooperativa', 3, Null, Null, Null)",
          "INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO2, DATO3) VALUES ('Almacén', 3, Null, Null, Null)"})
        bd.Ejecutar(s);
    // The result counts the fixed entries as well as the rows read: P05 gives 2 + 3 = 5. In
    // Z_DATOS_OPC it is 3 with two items shown, because the Null row is counted but not listed.
    // The numeric key goes in numero, with valor left empty for the year and the agenda type.
    struct Caso {
        int cultivo;
        const char *tabla, *campo, *clave, *valor;
        int numero;
        bool borrar, anadir;
        int resultado;
        QStringList esperado;
    } casos[] = {
        {10, "Z_DATOS_PAR", "DESCDATO", "CODDATO", "P05", 0, true, true, 5,
         {"(Sin dato - Borrar dato)", "(Añadir dato a lista)", "Aspersión", "goteo", "Surco"}},
        {10, "Z_DATOS_PAR", "DESCDATO", "CODDATO", "P'5", 0, false, false, 1, {"Raro"}},
        {10, "Z_DATOS_PAR", "DESCDATO", "CODDATO", "P99", 0, true, true, 2,
         {"(Sin dato - Borrar dato)", "(Añadir dato a lista)"}},
        {10, "Z_DATOS_OPC", "DESCDATO", "TIPOOPC", "RIEGO01", 3, false, true, 3, {"(Añadir dato a lista)", "Diurno"}},
        {10, "D_CUADERNOS", "CODIGO", "ANIO", "", 2012, false, false, 1, {"AB/0001"}},
        {11, "D_CUADERNOS", "CODIGO", "ANIO", "", 2012, false, false, 2, {"AB-0002", "AB/0001"}},
        {10, "D_AGENDA", "CODIGO", "TIPODATO", "", 3, true, false, 3,
         {"(Sin dato - Borrar dato)", "Almacén", "Cooperativa"}},
    };
    for (const auto& c : casos) {
        // The crop number changes what D_CUADERNOS gives: for 2012, crop 10 lists only "AB/0001",
        // while crop 11 lists "AB-0002" too.
        gNumCultivo = c.cultivo;
        EXPECT_EQ(LeeListaDatos(bd, c.tabla, &lst, c.campo, c.clave, c.valor, c.numero, c.borrar, c.anadir),
                  c.resultado)
            << c.tabla << " " << c.valor << " " << c.numero;
        EXPECT_EQ(Textos(&lst), c.esperado) << c.tabla << " " << c.valor << " " << c.numero;
    }
}

TEST_F(Listas, Variedades)
{
    for (const QString& s : EsquemaDeSerie("datos.sql", {"Z_VARIEDADES"})) bd.Ejecutar(s);
    for (const char* s : {"INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('Tomate', 'Rambo')",
                          "INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('Tomate', 'daniela')",
                          "INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('Tomate', 'Ángela')",
                          "INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('Pimiento', 'Lamuyo')",
                          "INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD) VALUES ('Melón d''Or', 'Piel de sapo')"})
        bd.Ejecutar(s);
    // Here the result counts varieties only, 3 for a list of five items, unlike LeeListaDatos,
    // which includes the two fixed entries.
    EXPECT_EQ(LeeVariedades(bd, &lst, "Tomate"), 3);
    EXPECT_EQ(Textos(&lst), QStringList({"(Sin dato - Borrar dato)", "(Añadir dato a lista)", "Ángela", "daniela",
                                         "Rambo"}));
    EXPECT_EQ(LeeVariedades(bd, &lst, "Melón d'Or"), 1);
    EXPECT_EQ(Textos(&lst).last(), "Piel de sapo");
    // A species without varieties leaves the list wholly empty, without even the fixed entries.
    EXPECT_EQ(LeeVariedades(bd, &lst, "Berenjena"), 0);
    EXPECT_EQ(lst.count(), 0);
}

TEST_F(Listas, MediasHoras)
{
    EXPECT_EQ(LeeHoras(bd, &cmb), 1);
    const QStringList h = Textos(&cmb);
    // 24 hours by two make 48 entries, 0 to 47, plus the clear item, which comes last here instead
    // of first. The size is asserted because the indexes below need it.
    ASSERT_EQ(h.size(), 49);
    EXPECT_EQ(h.mid(0, 3), QStringList({"00:00", "00:30", "01:00"}));
    EXPECT_EQ(h[47], "23:30");
    EXPECT_EQ(h[48], "(Sin dato - Borrar dato)");
    EXPECT_EQ(cmb.currentIndex(), -1);
}
}
