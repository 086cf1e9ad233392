// Parcel search: the found rows of each tab and the marking of the found group.
#include "../FixtureParcelas.h"
#include "parcels/mdlBuscaParcelas.h"

using namespace mdlBuscaParcelas;
using fixpar::Filas;
using fixpar::Parcela;
using fixpar::Registro;

namespace {

// Runs parcel searches against a small test database and checks both the rows found and the
// parcels marked afterwards. SetUp loads parcels and operation records picked so that a wrong
// filter would change a count. The tests fill an EstadoBusqueda, pass it with the search values to
// BuscaParcelas, and in some cases hand the same state to MarcaSeleccion, whose effect is read
// back from the MARCA column through Marcadas. Search and marking take their criteria separately,
// so the state's fields must be filled before marking.
class Busqueda : public fixpar::ConBD {
protected:
    void SetUp() override
    {
        // P2 holds a blank, P3 an empty string and P4 no DATO5 at all, so the three kinds of
        // missing value can be told apart. P1 has two records with 'Arado' in one campaign, to
        // show that they give a single row.
        Crea({Parcela("41", "091", "P1", 2011, "A", ", DATO5", ", 'Picual'"),
              Parcela("41", "091", "P1", 2012, "A", ", DATO5", ", 'Picual'"),
              Parcela("41", "004", "P2", 2012, "B", ", DATO5", ", ' '"),
              Parcela("41", "004", "P3", 2012, "C", ", DATO5", ", ''"),
              Parcela("41", "039", "P4", 2012, "D"),
              Parcela("14", "021", "P5", 2012, "E", ", DATO5", ", 'O''Blanca'"),
              Parcela("14", "999", "P6", 2011, "F", ", DATO5", ", 'Picual'"),
              Registro("D_OPC", "41", "091", "P1", 2012, "01", 2012100, ", DATOCLAVE, DATO3", ", '1', 'Arado'"),
              Registro("D_OPC", "41", "091", "P1", 2012, "01", 2012120, ", DATOCLAVE, DATO3", ", '2', 'Arado'"),
              Registro("D_OPC", "41", "004", "P2", 2012, "01", 2012130, ", DATOCLAVE", ", '3'"),
              Registro("D_OPC", "14", "021", "P5", 2012, "02", 2012130, ", DATOCLAVE, DATO3", ", '4', 'Arado'")});
    }
    // Joins the row key, province, municipality and campaign, so a test can check the order of the
    // rows by position.
    static QStringList Textos(const ResultadoBusqueda& r)
    {
        QStringList l;
        for (const FilaParcela& f : r.filas) l << f.clave + "|" + f.provincia + "|" + f.municipio + "|" + f.campania;
        return l;
    }
    QStringList Marcadas() { return Filas(bd, "SELECT CODPARCELA, ANIO FROM D_PARCELAS WHERE MARCA = True ORDER BY CODPARCELA, ANIO"); }
};

TEST_F(Busqueda, CadaPestaniaEncuentraYMarcaSuGrupo)
{
    struct Caso {
        const char* nombre;
        // Selects the criterion: 1 a parcel datum, 2 a datum of the records of one type, 3 a
        // province with a campaign.
        int tab;
        const char* tipo;
        const char* columna;
        QString valor;
        // 0 means all campaigns on tab 1, but on tab 3 it finds nothing.
        short campania;
        QStringList marcadas;
        int filas;
    };
    const Caso casos[] = {
        {"tab1 todas las campañas", 1, "", "DATO5", "Picual", 0, {"P1|2011", "P1|2012", "P6|2011"}, 3},
        {"tab1 una campaña", 1, "", "DATO5", "Picual", 2012, {"P1|2012"}, 1},
        {"tab1 sin dato: Null o un blanco, no el texto vacío", 1, "", "DATO5", kSinDato, 2012, {"P2|2012", "P4|2012"}, 2},
        {"tab1 valor con comilla", 1, "", "DATO5", "O'Blanca", 0, {"P5|2012"}, 1},
        {"tab2 agrupa por parcela-campaña", 2, "01", "DATO3", "Arado", 2011, {"P1|2012"}, 1},
        {"tab2 sin dato", 2, "01", "DATO3", kSinDato, 0, {"P2|2012"}, 1},
        {"tab3 provincia y campaña", 3, "", "", "41", 2012, {"P1|2012", "P2|2012", "P3|2012", "P4|2012"}, 4},
        {"tab3 sin campaña no encuentra nada", 3, "", "", "41", 0, {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Marking every parcel first also wipes what the previous case left. A routine that set
        // marks without clearing others would leave all seven marked and fail.
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True");
        EstadoBusqueda e;
        e.tab = c.tab;
        e.tipoOpc = c.tipo;
        e.columna = c.columna;
        e.valor = c.valor;
        e.campania = c.campania;
        // Tab 2 is searched with campaign 0 while the state keeps its own value. In the 'Arado'
        // case the state says 2011, yet P1 of 2012 is both found and marked.
        const ResultadoBusqueda r = BuscaParcelas(bd, e, c.columna, c.valor, c.tab == 2 ? 0 : c.campania);
        EXPECT_EQ(r.filas.size(), c.filas);
        // An empty result gives an empty total, not a text with 0.
        EXPECT_EQ(r.total, c.filas ? "Parcelas encontradas: " + QString::number(c.filas) : QString());
        e.marcar = true;
        MarcaSeleccion(bd, e);
        EXPECT_EQ(Marcadas(), c.marcadas);   // everything outside the group loses its mark
    }
}

TEST_F(Busqueda, FilasConNombresYOrden)
{
    EstadoBusqueda e;
    const ResultadoBusqueda r = BuscaParcelas(bd, e, "DATO5", "Picual", 0);
    QStringList filas;
    for (const FilaParcela& f : r.filas) {
        filas << f.campania + "|" + f.provincia + "|" + f.municipio;
        EXPECT_FALSE(f.texto.isEmpty());
    }
    EXPECT_EQ(r.filas.size(), 3);
    // The keys are P plus the row's position, not parcel codes: the third row has key P3 but is
    // parcel P1 of 2012.
    EXPECT_EQ(Textos(r).value(0).left(3), "P1|");       // keys follow the result order
    EXPECT_EQ(Textos(r).value(2).left(3), "P3|");
    // Two rows share campaign 2011 and their relative order is not fixed here, so the full list is
    // compared sorted and only the last row by position.
    QStringList ordenadas = filas;
    ordenadas.sort();
    EXPECT_EQ(filas.mid(2), QStringList{"2012|Sevilla|Sevilla"});   // ordered by campaign
    // Municipality not found: listed with an empty name.
    EXPECT_EQ(ordenadas, (QStringList{"2011|Córdoba|", "2011|Sevilla|Sevilla", "2012|Sevilla|Sevilla"}));
}

TEST_F(Busqueda, SinBuscarCuandoNoEstaListoOFaltaCriterio)
{
    EstadoBusqueda e;
    EXPECT_TRUE(BuscaParcelas(bd, e, "DATO5", "", 0).filas.isEmpty());
    // Campaign -1 stops the search, unlike 0, which covers all campaigns.
    EXPECT_TRUE(BuscaParcelas(bd, e, "DATO5", "Picual", -1).filas.isEmpty());
    e.listo = false;
    EXPECT_TRUE(BuscaParcelas(bd, e, "DATO5", "Picual", 0).filas.isEmpty());
    // Without chkMarcar nothing changes.
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True");
    e.listo = true;
    e.valor = "Picual";
    e.columna = "DATO5";
    MarcaSeleccion(bd, e);
    EXPECT_EQ(Marcadas().size(), 7);
}

TEST_F(Busqueda, CicloDeHorticolas)
{
    bd.Ejecutar(Parcela("41", "091", "001-00001-01-002", 2012, "H", ", DATO5", ", 'Lechuga'"));
    bd.Ejecutar(Parcela("41", "091", "001-00001-01-003", 2012, "I", ", DATO5", ", 'Lechuga'"));
    // The cycle filter works on CODIGOPT, whose last digit is the cycle: 002 is cycle 2 and 003 is
    // cycle 3.
    bd.Ejecutar("UPDATE D_PARCELAS SET CODIGOPT = '41-091-001-00001-01-002' WHERE DATO1 = 'H'");
    bd.Ejecutar("UPDATE D_PARCELAS SET CODIGOPT = '41-091-001-00001-01-003' WHERE DATO1 = 'I'");
    mdlVariables::gCultivo = "Horticolas";
    EstadoBusqueda e;
    e.ciclo = 2;
    EXPECT_TRUE(SQLBusqueda(e, "DATO5", "x", 0).contains("AND CODIGOPT LIKE '\?\?-\?\?\?-\?\?\?-\?\?\?\?\?-\?\?-\?\?2' "));
    const ResultadoBusqueda r = BuscaParcelas(bd, e, "DATO5", "Lechuga", 2012);
    EXPECT_EQ(r.filas.size(), 1);
    EXPECT_EQ(r.total, "Parcelas/ciclos encontradas: 1");
    // Cycle 0 drops the filter, so both cycles are found.
    e.ciclo = 0;
    EXPECT_EQ(BuscaParcelas(bd, e, "DATO5", "Lechuga", 2012).filas.size(), 2);
}

}
