// Selection marks, cycle marks and the incidences label.
#include <QApplication>
#include <QLabel>

#include "FixtureParcelas.h"
#include "parcels/mdlParcelas.h"

using namespace mdlParcelas;
using fixpar::Filas;
using fixpar::Parcela;
using fixpar::Registro;

namespace {

// Builds small parcel tables, calls the marking functions of mdlParcelas on them and compares the
// rows left marked, written as DATO1|ANIO. MARCA holds the selection and MARCA2 the cycle; calls
// within a test build on the marks left by earlier ones, so their order matters. The Incidencias
// fixture starts without parcels, writes operation records and reads back the text and background
// of one label.
class Marcas : public fixpar::ConBD {
protected:
    void SetUp() override
    {
        Crea({Parcela("41", "091", "001-00001-01-001", 2011, "A", ", DATO5", ", 'Picual'"),
              Parcela("41", "091", "001-00001-01-001", 2012, "A", ", DATO5", ", 'Picual'"),
              Parcela("41", "091", "001-00002-01-002", 2012, "B", ", DATO5", ", 'Hojiblanca'"),
              Parcela("41", "004", "L'HUERTA", 2012, "C", ", DATO5", ", ''"),
              Parcela("41", "004", "HUERTA2", 2012, "D"),
              Parcela("14", "021", "001-00003-01-002", 2012, "E", ", DATO5", ", 'O''Blanca'"),
              Parcela("14", "", "SINTERMINO", 2012, "F", ", DATO5", ", 'Picual'")});
    }
    // Identification and campaign of the marked rows.
    QStringList Marcadas()
    {
        return Filas(bd, "SELECT DATO1, ANIO FROM D_PARCELAS WHERE MARCA = True ORDER BY DATO1, ANIO");
    }
    QStringList Ciclos() { return Filas(bd, "SELECT DATO1, ANIO, MARCA2 FROM D_PARCELAS ORDER BY DATO1, ANIO"); }
};

TEST_F(Marcas, MarcaParcelasPorSeleccionYCriterio)
{
    // An empty or -1 province, an empty municipality, campaign 0 and an empty or -11 value do not
    // narrow the selection, yet F stays out because its own municipality is empty. In the NOIgual
    // case A drops out for holding Picual, while C and D, with no DATO5 text, count as different.
    struct Caso {
        const char* nombre;
        const char* condicion;
        const char* prov;
        const char* term;
        int campania;
        const char* campo;
        const char* valor;
        const char* parcela;
        QStringList marcadas;
    } casos[] = {
        {"todo lo que tiene termino", "Igual", "-1", "", 0, "DATO5", "", "",
         {"A|2011", "A|2012", "B|2012", "C|2012", "D|2012", "E|2012"}},
        {"provincia vacia = todas", "Igual", "", "", 2012, "DATO5", "-11", "", {"A|2012", "B|2012", "C|2012", "D|2012", "E|2012"}},
        {"igual a un valor", "Igual", "-1", "", 0, "DATO5", "Picual", "", {"A|2011", "A|2012"}},
        {"yigual con comilla", "YIgual", "14", "", 2012, "DATO5", "O'Blanca", "", {"E|2012"}},
        {"termino -11 como valor", "Igual", "41", "", 2012, "CODTERMINO", "-11", "", {"A|2012", "B|2012", "C|2012", "D|2012"}},
        {"otra condicion no mira la columna", "Mayor", "41", "091", 2012, "DATO5", "Picual", "", {"A|2012", "B|2012"}},
        {"distinto: tambien los vacios, en la seleccion", "NOIgual", "41", "", 2012, "DATO5", "Picual", "",
         {"B|2012", "C|2012", "D|2012"}},
        {"una parcela de todas las campañas", "Igual", "41", "091", 0, "DATO5", "", "001-00001-01-001",
         {"A|2011", "A|2012"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Marks left by the previous case would otherwise show up in this one's list.
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
        MarcaParcelas(bd, c.condicion, c.prov, c.term, c.campania, c.campo, c.valor, c.parcela, 1);
        EXPECT_EQ(Marcadas(), c.marcadas);
    }

    // Mark 0 clears only the selection; another mark number sets the mark.
    MarcaParcelas(bd, "Igual", "-1", "", 0, "DATO5", "", "", 7);
    // Everything but F is marked by now. B, C and D lose the mark; A keeps it because its value is
    // Picual, and E because it is in province 14.
    MarcaParcelas(bd, "NOIgual", "41", "", 0, "DATO5", "Picual", "", 0);
    EXPECT_EQ(Marcadas(), QStringList({"A|2011", "A|2012", "E|2012"}));
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_PARCELAS WHERE MARCA = -1"), 3);

    EXPECT_THROW(MarcaParcelas(bd, "Igual", "-1", "", 0, "NOEXISTE", "x", "", 1), ErrorBD);
}

// Campaigns 0 and -1 both stand for every campaign of the parcel: 0 with mark 255 adds A|2011 to
// A|2012, and -1 with mark 0 clears both.
TEST_F(Marcas, MarcaUnaParcela)
{
    MarcaParcela(bd, "41", "091", 2012, "001-00001-01-001", 1);
    EXPECT_EQ(Marcadas(), QStringList({"A|2012"}));
    MarcaParcela(bd, "41", "091", 0, "001-00001-01-001", 255);
    EXPECT_EQ(Marcadas(), QStringList({"A|2011", "A|2012"}));
    MarcaParcela(bd, "41", "004", 2012, "L'HUERTA", 1);
    MarcaParcela(bd, "41", "091", -1, "001-00001-01-001", 0);
    EXPECT_EQ(Marcadas(), QStringList({"C|2012"}));
}

TEST_F(Marcas, MarcaCicloSoloCodigosCatastralesDeEseCiclo)
{
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA2 = 3");
    MarcaCiclo(bd, 0);
    EXPECT_EQ(fixpar::Cuenta(bd, "SELECT * FROM D_PARCELAS WHERE MARCA2 IS NOT NULL"), 0);
    // The last group of the cadastral code gives the cycle: 001-00002-01-002 is 2. HUERTA2 also
    // ends in 2 but lacks the groups, so D stays unmarked.
    MarcaCiclo(bd, 2);
    EXPECT_EQ(Filas(bd, "SELECT DATO1, ANIO FROM D_PARCELAS WHERE MARCA2 = 2 ORDER BY DATO1"),
              QStringList({"B|2012", "E|2012"}));
    MarcaCiclo(bd, 1);
    EXPECT_EQ(Filas(bd, "SELECT DATO1, ANIO FROM D_PARCELAS WHERE MARCA2 IS NOT NULL ORDER BY DATO1, ANIO"),
              QStringList({"A|2011", "A|2012"}));
}

TEST_F(Marcas, MarcaLasParcelasConMuestreosDeSuCampania)
{
    bd.Ejecutar(Registro("D_MUESTREOS", "41", "091", "001-00001-01-001", 2011, "PLAGA01", 2011100));
    bd.Ejecutar(Registro("D_MUESTREOS", "41", "091", "001-00002-01-002", 2012, "PLAGA01", 2012100));
    bd.Ejecutar(Registro("D_MUESTREOS", "41", "091", "001-00002-01-002", 2012, "PLAGA01", 2012107));
    bd.Ejecutar(Registro("D_MUESTREOS", "41", "004", "L'HUERTA", 2012, "PLAGA01", 2012100));
    bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE DATO1 = 'D' OR (DATO1 = 'A' AND ANIO = 2012)");
    EXPECT_FALSE(RestauraMarcasUsuario(bd));   // nothing kept aside: nothing changes
    EXPECT_EQ(Marcadas(), QStringList({"A|2012", "D|2012"}));
    MarcaParcelasMuestreos(bd, 0);
    EXPECT_EQ(Marcadas(), QStringList({"A|2011", "B|2012", "C|2012"}));
    // B|2012 is the one row with two samplings, and also the one sampled parcel whose code ends in
    // 002. This second call must not set aside the marks of the first as the user's, or the
    // restore below would bring back A|2011, B and C.
    MarcaParcelasMuestreos(bd, 2);
    EXPECT_EQ(Marcadas(), QStringList({"B|2012"}));
    // the user's marks from before the first call come back, once
    EXPECT_TRUE(RestauraMarcasUsuario(bd));
    EXPECT_EQ(Marcadas(), QStringList({"A|2012", "D|2012"}));
    EXPECT_FALSE(RestauraMarcasUsuario(bd));
    EXPECT_EQ(Marcadas(), QStringList({"A|2012", "D|2012"}));
}

// ---- Incidences ----

class Incidencias : public fixpar::ConBD {
protected:
    void SetUp() override { Crea({}); }
    // diaJes is the year times 1000 plus the day of the year: 2012100 is 9 April 2012. A null
    // texto is written as SQL Null.
    void Incidencia(long diaJes, const QString& texto, const QString& parcela = "P'1", int campania = 2012)
    {
        bd.Ejecutar(Registro("D_OPC", "41", "091", parcela, campania, "INCID01", diaJes, ", DATOCLAVE, DATO1",
                             ", " + fixpar::Q(QString::number(diaJes)) + ", " +
                                 (texto.isNull() ? QStringLiteral("Null") : fixpar::Q(texto))));
    }
    QString Muestra(long diaJes, int campania = 2012)
    {
        MuestraIncidencias(bd, &lbl, "41", "091", campania, "P'1", diaJes);
        return lbl.text();
    }
    QColor Fondo() const { return lbl.palette().color(QPalette::Window); }
    QLabel lbl;
};

TEST_F(Incidencias, LasDeLosSieteDiasHastaLaFecha)
{
    // The window for 2012100 runs from 2012094 to 2012100, both included, so 2012093 and 2012101
    // fall outside. The records kept appear in the order written here, not by date, and a Null
    // text leaves its date with nothing after it.
    Incidencia(2012100, "Granizo");
    Incidencia(2012094, "Helada");
    Incidencia(2012093, "Fuera");
    Incidencia(2012101, "Despues");
    Incidencia(2012098, QString());
    Incidencia(2012099, "Otra parcela", "P2");
    Incidencia(2011099, "Otra campaña", "P'1", 2011);
    bd.Ejecutar(Registro("D_OPC", "41", "091", "P'1", 2012, "RIEGO01", 2012100, ", DATOCLAVE, DATO1", ", '1', 'Riego'"));

    lbl.setText("antes");
    EXPECT_EQ(Muestra(2012100), "Incidencias: 09/04/12: Granizo  ¦  03/04/12: Helada  ¦  07/04/12:   ¦  ");
    EXPECT_EQ(Fondo(), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(lbl.autoFillBackground());

    EXPECT_EQ(Muestra(2012050), "");
    EXPECT_EQ(Fondo(), QApplication::palette().color(QPalette::Button));
}

TEST_F(Incidencias, AlPrincipioDelAnioTambienLasDelAnterior)
{
    // Seven days ending on 3 January 2013 start on 28 December 2012, day 363. Plain subtraction,
    // 2013003 - 6 = 2012997, would lose the December records, so the limit must allow for the
    // length of the year.
    Incidencia(2013002, "Enero", "P'1", 2012);
    Incidencia(2012366, "Nochevieja", "P'1", 2012);   // 2012 is a leap year
    Incidencia(2012363, "Inocentes", "P'1", 2012);
    Incidencia(2012362, "Fuera", "P'1", 2012);
    EXPECT_EQ(Muestra(2013003), "Incidencias: 02/01/13: Enero  ¦  31/12/12: Nochevieja  ¦  28/12/12: Inocentes  ¦  ");
}

TEST_F(Incidencias, UnFalloDejaLaEtiquetaVacia)
{
    Incidencia(2012100, "Granizo");
    // Without the table the query fails; the error must not reach the caller, and the old text
    // must not stay in the label.
    bd.EliminaTabla("D_OPC");
    lbl.setText("antes");
    EXPECT_EQ(Muestra(2012100), "");
    EXPECT_EQ(Fondo(), QApplication::palette().color(QPalette::Button));
}
}
