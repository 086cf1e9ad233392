// Province, municipality, campaign and parcel lists.
#include "FixtureListas.h"


using namespace mdlVariables;
using namespace mdlLeeCombos;
using fixlis::Datos;
using fixlis::Parcela;
using fixlis::Textos;

namespace {

// Fills combos and lists through readers such as LeeTerminos and LeeParcelas and compares the
// result with a small set of rows that SetUp stores before each test. Texts are read back with
// Textos and item data with Datos, because the data carry the number or index behind a visible
// row. Some readers also take input from globals such as gCultivo, gPrefsInicio and
// gCampaniaPartida, so a test sets them before the call. The parcel reader leaves codes and names
// in global lists too, which are checked beside the widget. Tests refill one widget repeatedly, so
// leftovers from an earlier call would show.
class Geografia : public fixlis::ConBD {
protected:
    void SetUp() override
    {
        // The rows differ in just the points the filters look at: P01 exists in 2011 and 2012 but
        // is marked in 2012 alone, P02 and A1 belong to cycle 2, X9 changes from cycle 1 to cycle
        // 3. Municipality -11 stands for the whole province, -2 for abroad, and 99 and 77 are
        // codes without a province name. Several tests share these rows, so a changed or added one
        // alters expected lists in more than one place.
        Crea({fixlis::TablaParcelas(),
              Parcela("41", "091", "P01", 2011, false, 1, "Huerta Norte"),
              Parcela("41", "091", "P01", 2012, true, 1, "Huerta Norte"),
              Parcela("41", "091", "P02", 2012, false, 2, "cortijo bajo"),
              Parcela("41", "091", "P03", 2012, false, 1, "Álamo"),
              Parcela("41", "091", "P04", 2012, false, 1, "Zarzal"),
              Parcela("41", "004", "A1", 2012, true, 2, "Viña"),
              Parcela("41", "-11", "R1", 2012, false, 1, "Provincial"),
              Parcela("04", "013", "X9", 1111, false, 1, "Invernadero"),
              Parcela("04", "013", "X9", 2013, false, 3, "Invernadero"),
              Parcela("99", "001", "Z1", 2012, false, 1, "Sin provincia"),
              Parcela("-2", "001", "E1", 2012, false, 1, "Fuera"),
              Parcela("08", "101", "O'Donnell", 2010, false, 1, "D'Ors"),
              TablaDeSerie("datos.sql", "ESTACIONES"),
              "INSERT INTO ESTACIONES VALUES ('41', 'SE01', 'Tomejil')",
              "INSERT INTO ESTACIONES VALUES ('41', 'SE02', 'Écija')",
              "INSERT INTO ESTACIONES VALUES ('14', 'CO01', 'Palma del Río')",
              "INSERT INTO ESTACIONES VALUES ('77', 'XX01', 'Sin provincia')"});
    }
};

TEST_F(Geografia, CodigosDeDatos)
{
    // Item data hold plain numbers while the tables hold padded text, and these functions lead
    // back to the table form: two characters for a province, three for a municipality. The minus
    // sign counts towards the width, so -1 becomes "-01" and -11 stays as it is.
    EXPECT_EQ(CodProvinciaDeDato(4), "04");
    EXPECT_EQ(CodProvinciaDeDato(41), "41");
    EXPECT_EQ(CodTerminoDeDato(91), "091");
    EXPECT_EQ(CodTerminoDeDato(-11), "-11");
    EXPECT_EQ(CodTerminoDeDato(-1), "-01");
    EXPECT_TRUE(EsItemSinDato("(Sin dato - Borrar dato)"));
    EXPECT_TRUE(EsItemAnadirDato("(Añadir dato a lista)"));
    EXPECT_TRUE(EsItemTeclearDato("(Teclear dato)"));
    // The parentheses and the rest of the wording are part of the match, so a stored value that
    // merely reads "Sin dato" is not taken for the special entry.
    EXPECT_FALSE(EsItemSinDato("Sin dato"));
}

TEST_F(Geografia, ProvinciasPorNombreEnOrdenEspanol)
{
    BDatos otra;   // the handle given is not used: the common database is read
    LeeProvincias(otra, &cmb, false);
    // Accents and case do not affect the order: Ávila follows Almería and the lower-case barcelona
    // comes before Cádiz. A plain comparison of character codes would put both after Sevilla.
    EXPECT_EQ(Textos(&cmb), QStringList({"Albacete", "Almería", "Ávila", "barcelona", "Cádiz", "Córdoba", "Sevilla"}));
    EXPECT_EQ(Datos(&cmb), QStringList({"2", "4", "5", "8", "11", "14", "41"}));
    EXPECT_EQ(cmb.currentIndex(), -1);

    LeeProvincias(otra, &cmb, true);
    // The entry for abroad is sorted in by its name, between Córdoba (5) and Sevilla (7), and is
    // recognised by its data -2 rather than by its position.
    EXPECT_EQ(Textos(&cmb).indexOf("Extranjero"), 6);
    EXPECT_EQ(cmb.itemData(6).toInt(), -2);
    EXPECT_EQ(cmb.count(), 8);
}

TEST_F(Geografia, RellenarNoCuentaComoEleccion)
{
    // An item added to an empty combo becomes the current one, so this is done before connecting
    // the counter. It also gives the reader a selection to remove: clearing the combo with signals
    // on would already raise the count.
    cmb.addItem("antes");
    int cambios = 0;
    QObject::connect(&cmb, &QComboBox::currentIndexChanged, [&] { ++cambios; });
    LeeProvincias(bd, &cmb, false);
    EXPECT_EQ(cambios, 0);
    EXPECT_EQ(cmb.currentIndex(), -1);
    gNumTipos.Opc = 1;   // a reader that chooses its first item does so as the user would
    // Types are stored by column from 1, with the code in row 0 and the name in row 1. A single
    // type is enough for the reader to have a first item to choose, which moves the index from -1
    // to 0 and so counts as one change.
    gTiposOpc.Redim(8, 1);
    gTiposOpc(0, 1) = "RIEGO01";
    gTiposOpc(1, 1) = "Riego";
    LeeTiposOperacion(&cmb, false, false, false);
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(cmb.currentIndex(), 0);
}

TEST_F(Geografia, ProvinciasConParcelas)
{
    // Campaigns 0 and -5 both leave the year unfiltered, as cycles 0 and -1 do for the cycle. The
    // guiones flag lets in codes that start with a minus, and "-2" sorts before "04", which puts
    // Extranjero first. With cycle 3 just X9 of 2013 qualifies, hence Almería alone, whereas the
    // same cycle under Olivo changes nothing.
    struct Caso {
        const char* cultivo;
        int anio;
        bool guiones, marcadas;
        int ciclo;
        QStringList esperado;
    } casos[] = {
        {"Horticolas", 0, false, false, -1, {"Almería", "barcelona", "Sevilla"}},        // by code; 99 has no name
        {"Horticolas", -5, true, false, 0, {"Extranjero", "Almería", "barcelona", "Sevilla"}},
        {"Horticolas", 2012, false, false, 0, {"Sevilla"}},
        {"Horticolas", 1111, false, false, 0, {"Almería"}},
        {"Horticolas", 0, false, true, 0, {"Sevilla"}},
        {"Horticolas", 0, false, false, 3, {"Almería"}},
        {"Olivo", 0, false, false, 3, {"Almería", "barcelona", "Sevilla"}},            // cycle only for vegetables
    };
    for (const auto& c : casos) {
        // The reader looks at the crop to decide whether the cycle counts, so it has to be set
        // before the call.
        gCultivo = c.cultivo;
        LeeProvinciasParcelas(bd, &cmb, c.anio, c.guiones, c.marcadas, c.ciclo);
        EXPECT_EQ(Textos(&cmb), c.esperado) << c.cultivo << " " << c.anio << " " << c.guiones << c.marcadas << c.ciclo;
    }
    LeeProvinciasParcelas(bd, &cmb, 0, false, false, 0);
    EXPECT_EQ(Datos(&cmb), QStringList({"4", "8", "41"}));
    // The query is compared as a whole string, double spaces included. The NOT LIKE condition is
    // what drops "-2" when guiones is false, and GROUP BY leaves one row for a province with many
    // parcels.
    EXPECT_EQ(SqlProvinciasParcelas(2012, false, true, 0),
              "SELECT CODPROVINCIA FROM D_PARCELAS  WHERE ANIO = 2012  AND D_PARCELAS.MARCA = True "
              " AND CODPROVINCIA NOT LIKE '-*'  GROUP BY CODPROVINCIA");
}

TEST_F(Geografia, ProvinciasConEstacionesEnListaOCombo)
{
    // Sevilla has two stations and is listed once; the station of province 77 is left out because
    // that code has no name. The same reader takes a list or a combo.
    LeeProvinciasEstaciones(bd, &lst);
    EXPECT_EQ(Textos(&lst), QStringList({"Córdoba", "Sevilla"}));
    EXPECT_EQ(Datos(&lst), QStringList({"14", "41"}));
    LeeProvinciasEstaciones(bd, &cmb);
    EXPECT_EQ(cmb.count(), 2);
}

TEST_F(Geografia, TerminosDeUnaProvincia)
{
    LeeTerminos(bd, &cmb, "41", false);
    EXPECT_EQ(Textos(&cmb), QStringList({"Alcalá de Guadaíra", "Dos Hermanas", "Sevilla"}));
    EXPECT_EQ(Datos(&cmb), QStringList({"4", "38", "91"}));
    LeeTerminos(bd, &cmb, "41", true);
    // By name this entry would fall between Dos Hermanas and Sevilla; it is placed ahead of the
    // municipalities instead, with -11 as its data.
    EXPECT_EQ(Textos(&cmb).first(), "Provincia de Sevilla");
    EXPECT_EQ(cmb.itemData(0).toInt(), -11);
    LeeTerminos(bd, &cmb, "4'1", true);   // a quote in the code finds nothing and breaks nothing
    // Zero also means that the items of the previous call are gone and that the province-wide
    // entry, although asked for, is not added for an unknown province.
    EXPECT_EQ(cmb.count(), 0);
}

TEST_F(Geografia, TerminosConParcelasSegunModo)
{
    // The mode governs the province-wide entry with data -11. SIEMPRE adds it even for province
    // 14, which has no parcels; SICONDATOS adds it under the province's name if a parcel carries
    // municipality "-11", as R1 does in 41; NUNCA leaves it out even then. The expected data are
    // plain numbers, so "004" appears as 4.
    struct Caso {
        const char* prov;
        const char* modo;
        int anio;
        bool marcadas;
        QStringList textos, datos;
    } casos[] = {
        {"41", "SIEMPRE", 0, false, {" ~ PROVINCIAL", "Alcalá de Guadaíra", "Sevilla"}, {"-11", "4", "91"}},
        {"41", "SICONDATOS", 0, false, {"Provincia de Sevilla", "Alcalá de Guadaíra", "Sevilla"}, {"-11", "4", "91"}},
        {"41", "NUNCA", 0, false, {"Alcalá de Guadaíra", "Sevilla"}, {"4", "91"}},
        {"41", "NUNCA", 0, true, {"Alcalá de Guadaíra", "Sevilla"}, {"4", "91"}},
        {"41", "NUNCA", 2011, false, {"Sevilla"}, {"91"}},
        {"04", "SICONDATOS", 0, false, {"Almería"}, {"13"}},     // no parcel carries "-11" there
        {"14", "SIEMPRE", 0, false, {" ~ PROVINCIAL"}, {"-11"}}, // province without parcels
        {"99", "NUNCA", 0, false, {}, {}},                       // municipality without a name
    };
    for (const auto& c : casos) {
        LeeTerminosParcelas(bd, &cmb, c.prov, c.anio, c.modo, c.marcadas, 0);
        EXPECT_EQ(Textos(&cmb), c.textos) << c.prov << " " << c.modo << " " << c.anio;
        EXPECT_EQ(Datos(&cmb), c.datos) << c.prov << " " << c.modo;
    }
    gCultivo = "Horticolas";
    // Cycle 2 is found in P02 (municipality 091) and A1 (004), both of 2012. Asking for 2011 as
    // well leaves nothing, since the filters add up and the one parcel of that year, P01, is in
    // cycle 1.
    LeeTerminosParcelas(bd, &cmb, "41", 0, "NUNCA", false, 2);
    EXPECT_EQ(Textos(&cmb), QStringList({"Alcalá de Guadaíra", "Sevilla"}));
    LeeTerminosParcelas(bd, &cmb, "41", 2011, "NUNCA", false, 2);
    EXPECT_EQ(cmb.count(), 0);
}

TEST_F(Geografia, Campanias)
{
    // Empty province, municipality and parcel widen the search to the whole table, and a campaign
    // shared by several parcels is listed once. X9 has rows in 1111 and 2013, but cycle 3 keeps
    // just 2013. The quote in O'Donnell must reach the query as part of the value.
    struct Caso {
        const char *prov, *term, *parc;
        bool etiquetas, marcadas;
        int ciclo;
        QStringList esperado;
    } casos[] = {
        {"", "", "", false, false, -1, {"1111", "2010", "2011", "2012", "2013"}},
        {"41", "091", "P01", true, false, -1, {"2011-12", "2012-13"}},
        {"41", "", "", false, true, -1, {"2012"}},
        {"04", "013", "", false, false, 3, {"2013"}},
        {"08", "101", "O'Donnell", false, false, 0, {"2010"}},
        {"41", "091", "NADA", false, false, 0, {}},
    };
    for (const auto& c : casos) {
        LeeCampanias(bd, &cmb, c.prov, c.term, c.parc, c.etiquetas, c.marcadas, c.ciclo);
        EXPECT_EQ(Textos(&cmb), c.esperado) << c.prov << "/" << c.term << "/" << c.parc;
        // The data are the same "~" for every campaign, so a caller has to take the year from the
        // text.
        EXPECT_EQ(Datos(&cmb), QStringList(c.esperado.size(), "~"));
    }
    gCampaniaPartida = false;   // one-year campaigns: the label is the year
    LeeCampanias(bd, &cmb, "41", "091", "P01", true, false, -1);
    EXPECT_EQ(Textos(&cmb), QStringList({"2011", "2012"}));
}

TEST_F(Geografia, CampaniasConMedias)
{
    // Campaign 1111 is left out here although LeeCampanias lists it: X9, with rows in 1111 and
    // 2013, yields 2013 alone. The third flag puts MEDIAS at the top; the first two choose split
    // labels and marked parcels.
    LeeCampaniasMedias(bd, &lst, "", "", "", true, false, true, -1);
    EXPECT_EQ(Textos(&lst), QStringList({"MEDIAS", "2010-11", "2011-12", "2012-13", "2013-14"}));
    LeeCampaniasMedias(bd, &lst, "04", "013", "X9", false, false, true, -1);
    EXPECT_EQ(Textos(&lst), QStringList({"MEDIAS", "2013"}));
    LeeCampaniasMedias(bd, &lst, "04", "", "", false, false, false, -1);
    EXPECT_EQ(Textos(&lst), QStringList({"2013"}));
    LeeCampaniasMedias(bd, &lst, "41", "", "", false, true, false, 2);
    EXPECT_EQ(Textos(&lst), QStringList({"2012"}));
}

// ---- Parcels ----

TEST_F(Geografia, TextoParcelaSegunModo)
{
    // Index is the mode: 1 code and name, 2 name and code, 3 name, 4 code. Modes 0 and 5 lie
    // outside that range and give an empty text, not an error.
    const QStringList esperado = {"", "P01 Huerta", "Huerta P01", "Huerta", "P01", ""};
    for (int modo = 0; modo <= 5; ++modo) {
        gPrefsInicio.ModoListParc = modo;
        EXPECT_EQ(TextoParcela("P01", "Huerta"), esperado[modo]) << modo;
    }
}

TEST_F(Geografia, ParcelasSegunModoYCampania)
{
    // The order follows the text on show, by code in mode 1 and by name in modes 2 and 3. P01 has
    // rows in two campaigns but appears once when the campaign is 0.
    struct Caso {
        int modo, anio;
        QStringList textos, codigos;
    } casos[] = {
        {1, 0, {"P01 Huerta Norte", "P02 cortijo bajo", "P03 Álamo", "P04 Zarzal"}, {"P01", "P02", "P03", "P04"}},
        {2, 0, {"Álamo P03", "cortijo bajo P02", "Huerta Norte P01", "Zarzal P04"}, {"P03", "P02", "P01", "P04"}},
        {3, 2012, {"Álamo", "cortijo bajo", "Huerta Norte", "Zarzal"}, {"P03", "P02", "P01", "P04"}},
        {4, 2011, {"P01"}, {"P01"}},
        {7, 2011, {""}, {"P01"}},   // a mode the preferences do not offer: empty texts
    };
    for (const auto& c : casos) {
        gPrefsInicio.ModoListParc = c.modo;
        LeeParcelas(bd, &cmb, "41", "091", c.anio, 0, false, 0);
        EXPECT_EQ(Textos(&cmb), c.textos) << c.modo;
        // Item data are the row's index, and that index finds the code in gCodParcelas, so both
        // must keep the same order. The two spare entries at the end are why just the first part
        // is compared.
        EXPECT_EQ(gCodParcelas.mid(0, c.codigos.size()), c.codigos) << c.modo;
        EXPECT_EQ(gCodParcelas.size(), c.codigos.size() + 2);   // two spare entries, empty
        EXPECT_TRUE(gCodParcelas.last().isEmpty());
        EXPECT_EQ(gNomParcelas.size(), gCodParcelas.size());
        for (int i = 0; i < cmb.count(); ++i) EXPECT_EQ(cmb.itemData(i).toInt(), i);
        EXPECT_EQ(cmb.currentIndex(), -1);
    }
    // After the last case the combo shows an empty text, yet the name is there: gNomParcelas is
    // filled whatever the display mode.
    EXPECT_EQ(gNomParcelas.first(), "Huerta Norte");
}

TEST_F(Geografia, ParcelasSinFilasDejanLasListas)
{
    gPrefsInicio.ModoListParc = 1;
    LeeParcelas(bd, &cmb, "41", "091", 0, 0, false, 0);
    // A read without rows empties the combo but leaves the codes of the previous read in place.
    // The length of gCodParcelas therefore does not tell how many parcels are on show.
    const QStringList antes = gCodParcelas;
    LeeParcelas(bd, &cmb, "41", "091", -1, 0, false, 0);   // campaign -1: nothing read
    EXPECT_EQ(cmb.count(), 0);
    EXPECT_EQ(gCodParcelas, antes);
    LeeParcelas(bd, &cmb, "41", "777", 0, 0, false, 0);    // municipality without parcels
    EXPECT_EQ(cmb.count(), 0);
    EXPECT_EQ(gCodParcelas, antes);
}

TEST_F(Geografia, ParcelasMarcadasCicloYSegundaLista)
{
    gPrefsInicio.ModoListParc = 4;
    // A value that no parcel has, so that a write to the first list would be noticed while the
    // codes go to gCodParcelas2.
    gCodParcelas = QStringList({"intacta"});
    lst.setSelectionMode(QAbstractItemView::MultiSelection);
    LeeParcelas(bd, &lst, "41", "091", 2012, 5, false, 0);
    EXPECT_EQ(Textos(&lst), QStringList({"P01", "P02", "P03", "P04"}));
    EXPECT_EQ(gCodParcelas2.mid(0, 4), QStringList({"P01", "P02", "P03", "P04"}));
    EXPECT_EQ(gCodParcelas, QStringList({"intacta"}));
    QList<bool> marcas;
    for (int i = 0; i < lst.count(); ++i) marcas << lst.item(i)->isSelected();
    // Here marked parcels are selected, not filtered: the four parcels of 2012 are listed and P01,
    // the marked one, is selected. With the marked flag true, as in the next call, P01 is the sole
    // item.
    EXPECT_EQ(marcas, QList<bool>({true, false, false, false}));

    LeeParcelas(bd, &cmb, "41", "091", 0, 0, true, 0);
    EXPECT_EQ(Textos(&cmb), QStringList({"P01"}));
    LeeParcelas(bd, &cmb, "41", "091", 0, 0, false, 2);
    EXPECT_EQ(Textos(&cmb), QStringList({"P02"}));

    LeeParcelas(bd, &cmb, "08", "101", 0, 0, false, 0);   // a quote in the parcel code
    EXPECT_EQ(Textos(&cmb), QStringList({"O'Donnell"}));
    EXPECT_EQ(gNomParcelas.first(), "D'Ors");
}

TEST_F(Geografia, ParcelasDelComboPrincipal)
{
    gPrefsInicio.ModoListParc = 4;
    LeeParcelasCombo(bd, 1, &cmb, "41", "091", 2011, false, 0);   // campaign first: that campaign
    EXPECT_EQ(Textos(&cmb), QStringList({"P01"}));
    LeeParcelasCombo(bd, 2, &cmb, "41", "091", 2011, false, 0);   // otherwise every campaign
    EXPECT_EQ(cmb.count(), 4);
}

TEST_F(Geografia, ParcelasDeReferencia)
{
    const QString n20 = "Finca de veinte letr";     // 20 characters: padded to 21
    const QString n21 = "Finca de veintiuna le";    // 21: the code follows at once
    // The two lengths sit on either side of the padding limit, and the expected texts below depend
    // on them. Editing a name without keeping its length would stop the test here.
    ASSERT_EQ(n20.size(), 20);
    ASSERT_EQ(n21.size(), 21);
    bd.Ejecutar(Parcela("41", "038", "R2", 2012, false, 1, n20, "DATO5, DATO6", "'(X - Parcela de referencia)', 'A'"));
    bd.Ejecutar(Parcela("41", "038", "R2", 2011, false, 1, n20, "DATO5, DATO6", "'(X - Parcela de referencia)', 'A'"));
    bd.Ejecutar(Parcela("41", "038", "R3", 2012, false, 1, n21, "DATO5, DATO6", "'(x - parcela de referencia)', 'B'"));
    bd.Ejecutar(Parcela("41", "038", "R4", 2011, false, 1, "Bancal", "DATO5, DATO6", "'(X - Parcela de referencia)', 'O''B'"));
    // R5 holds a parcel name in DATO5 instead of the reference marker, so it must not be listed.
    // R2 is stored for two campaigns and must appear once, and R3 has the marker in lower case and
    // still counts.
    bd.Ejecutar(Parcela("41", "038", "R5", 2012, false, 1, "Otra", "DATO5", "'Bancal'"));

    // Campaign -1 means no year filter in this reader, as 0 does, while LeeParcelas reads nothing
    // for -1.
    LeeParcelasReferencia(bd, -1, &lst, "DATO5", "", "");
    EXPECT_EQ(Textos(&lst), QStringList({"(Sin dato - Borrar dato)", "(X - Parcela de referencia)",
                                         "Bancal               41-038-R4", n20 + " 41-038-R2", n21 + "41-038-R3"}));
    LeeParcelasReferencia(bd, 2012, &lst, "DATO5", "DATO6", "B");
    // The first two items are fixed entries, hence mid(2). DATO6 narrows the rest: "B" with 2012
    // leaves R3, and "O'B" without a year leaves R4 of 2011.
    EXPECT_EQ(Textos(&lst).mid(2), QStringList({n21 + "41-038-R3"}));
    LeeParcelasReferencia(bd, 0, &lst, "DATO5", "DATO6", "O'B");
    EXPECT_EQ(Textos(&lst).mid(2), QStringList({"Bancal               41-038-R4"}));
}

TEST_F(Geografia, SeriesDeMedias)
{
    bd.Ejecutar(TablaDeSerie("datos.sql", "B_MEDIAS2"));
    bd.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, ANIO) VALUES ('M2', 'vega alta', 2012)");
    bd.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, ANIO) VALUES ('M1', 'Campiña veinte letra', 2013)");
    LeeMedias(bd, &lst, 0);
    // The name takes 20 characters and " - " three more, so the code starts at index 23 for a
    // short name as well as for one of exactly 20.
    EXPECT_EQ(Textos(&lst), QStringList({"Campiña veinte letra - M1", "vega alta            - M2"}));
    EXPECT_EQ(lst.currentRow(), 0);
    EXPECT_EQ(Textos(&lst)[1].mid(23).trimmed(), "M2");   // callers read the code from character 24
    LeeMedias(bd, &cmb, 2012);
    EXPECT_EQ(Textos(&cmb), QStringList({"vega alta            - M2"}));
    // The first series is chosen at once, unlike the parcel reader, which leaves the index at -1.
    EXPECT_EQ(cmb.currentIndex(), 0);
    LeeMedias(bd, &cmb, 1999);
    EXPECT_EQ(cmb.count(), 0);
}

TEST_F(Geografia, ConsultaFallidaPasaAlLlamador)
{
    // Dropping the table makes the query fail for certain. These readers do not turn the failure
    // into an empty list, so their callers have to be ready for ErrorBD; SetUp creates the table
    // again for the next test.
    bd.Ejecutar("DROP TABLE D_PARCELAS");
    EXPECT_THROW(LeeCampanias(bd, &cmb, "", "", "", false, false, -1), ErrorBD);
    EXPECT_THROW(LeeParcelas(bd, &cmb, "41", "091", 0, 0, false, 0), ErrorBD);
}
}
