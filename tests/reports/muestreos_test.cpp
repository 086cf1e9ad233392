// Sampling-data report: statistics of every elaborated datum of a type over the scope.
#include "FixtureInformes.h"
#include "reports/mdlInformeMuestreos.h"

using namespace mdlInformeMuestreos;
using mdlAmbitoInforme::AmbitoInforme;
using fixinf::Parcela;
using fixinf::Registro;

namespace {

// Builds a small test database of plots, samples and datum definitions, then checks the rows and
// counts the sampling report produces from it. Small helpers write the SQL for samples and
// definitions, set up a scope and flatten a report row into strings. A fixture loads the shared
// data before each test, so the expected figures in most tests are hand sums over those same
// inserts; the last test loads its own. Changing one sample can therefore shift the expectations
// of several tests.
QString Muestreo(const QString& term, const QString& parc, long diaJes, const QString& tipo, const QString& datos,
                 const QString& valores, int campania = 2012)
{
    return Registro("D_MUESTREOS", "41", term, parc, campania, tipo, diaJes, datos, valores);
}

// The sampling type is the first letter of the code, so "F05" is filed under F. dec and prec enter
// the SQL unquoted and must be valid SQL literals.
QString Definicion(const QString& cod, int orden, const QString& texto, const QString& dec, const QString& prec)
{
    return "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, NORDEN, DESCDATO, Decimales, Precision) VALUES (" +
           fixinf::Q(cod.left(1)) + ", " + fixinf::Q(cod) + ", " + QString::number(orden) + ", " + fixinf::Q(texto) +
           ", " + dec + ", " + prec + ")";
}

// Days are year * 1000 + day of the year; 2012 is a leap year, hence 366. Province and
// municipality stay at their defaults, which these tests use as no filter.
AmbitoInforme Todo(long ini = 2012001, long fin = 2012366)
{
    AmbitoInforme a;
    a.Campania = 2012;
    a.DiaJesIni = ini;
    a.DiaJesFin = fin;
    return a;
}

// Column order is maximum, mean, minimum, number of observations, percentage above zero and number
// of plots. Comparing the whole list also catches a missing or extra column.
QStringList Fila(const FilaDato& f)
{
    QStringList r{f.Clave, f.Texto};
    for (const QString& c : f.Columnas) r << c;
    return r;
}

class Muestreos : public fixinf::ConBD {
protected:
    void SetUp() override
    {
        // Plot B has only type R samples, so it must not raise the plot count of the P rows.
        Crea({Parcela("41", "091", "A", 2012), Parcela("41", "004", "C", 2012), Parcela("41", "091", "B", 2012),
              Parcela("41", "-11", "MEDIA", 2012), Parcela("41", "091", "A", 2013),
              // datum 1: 3, 0, empty, -1 on A; 5 and 0 on C; datum 2 all 0
              Muestreo("091", "A", 2012050, "P", ", DATO1, DATO2", ", 3, 0"),
              Muestreo("091", "A", 2012060, "P", ", DATO1", ", 0"),
              Muestreo("091", "A", 2012070, "P", ", DATO1", ", Null"),
              Muestreo("091", "A", 2012080, "P", ", DATO1", ", -1"),
              Muestreo("004", "C", 2012050, "P", ", DATO1, DATO2", ", 5, 0"),
              Muestreo("004", "C", 2012060, "P", ", DATO1", ", 0"),
              // never in scope: a pseudo municipality and another campaign
              Muestreo("-11", "MEDIA", 2012050, "P", ", DATO1", ", 100"),
              Muestreo("091", "A", 2013050, "P", ", DATO1", ", 100", 2013),
              // rounding data on B
              Muestreo("091", "B", 2012090, "R", ", DATO3, DATO4", ", 12.375, 12.9"),
              // phenology: datum 1 is a state, datum 5 is not
              Muestreo("091", "A", 2012100, "F", ", DATO1, DATO5", ", 1, 4")},
             QStringList{Definicion("P02", 1, "Frutos dañados", "2", "0"), Definicion("P01", 2, "Pulgón", "2", "0"),
                             Definicion("P03", 3, "Sin datos", "1", "0"), Definicion("F01", 1, "Estado A", "0", "0"),
                             Definicion("F05", 2, "Altura", "1", "0")});
    }
};

TEST_F(Muestreos, InformeDeUnTipo)
{
    QStringList mostradas;
    // The type is accepted as a word here and as a single letter in the other tests.
    const auto filas = CalculaDatosMuestreo(bd, Todo(), "PLAGAS", [&](const FilaDato& f) { mostradas << f.Clave; });
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(Fila(filas[0]), (QStringList{"k2", "Frutos dañados", "0", "0", "0", "2", "0,00", "2"}));
    // Null and -1 are not observations, which leaves 3, 0, 5 and 0: mean 8 / 4 = 2, and 2 of 4
    // above zero gives 50,00.
    EXPECT_EQ(Fila(filas[1]), (QStringList{"k1", "Pulgón", "5", "2", "0", "4", "50,00", "2"}));
    // A defined datum without samples still gets its row, with zero counts and blank statistics.
    EXPECT_EQ(Fila(filas[2]), (QStringList{"k3", "Sin datos", "", "", "", "0", "", "0"}));
    EXPECT_EQ(mostradas, (QStringList{"k2", "k1", "k3"}));
}

TEST_F(Muestreos, PeriodoYCriterio)
{
    const struct {
        const char* nombre;
        AmbitoInforme a;
        QStringList pulgon;
    } casos[] = {
        {"un dia", Todo(2012050, 2012050), {"k1", "Pulgón", "5", "4", "3", "2", "100,00", "2"}},
        {"despues del 50", Todo(2012051, 2012366), {"k1", "Pulgón", "0", "0", "0", "2", "0,00", "2"}},
        {"antes de todo", Todo(2012001, 2012049), {"k1", "Pulgón", "", "", "", "0", "", "0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Pulgón has order 2, so it is at index 1 even when the period holds no samples.
        EXPECT_EQ(Fila(CalculaDatosMuestreo(bd, c.a, "P").at(1)), c.pulgon);
    }
    AmbitoInforme municipio = Todo();
    municipio.CodProvincia = "41";
    municipio.CodTermino = "004";
    EXPECT_EQ(Fila(CalculaDatosMuestreo(bd, municipio, "P").at(1)),
              (QStringList{"k1", "Pulgón", "5", "2,5", "0", "2", "50,00", "1"}));
}

// With no decimals 12.9 is expected as 12, not 13, and step 5 then gives 10. With one decimal the
// step counts tenths: 129 goes to 130, shown as 13. Negative decimals and step give the same
// result as zeros.
TEST_F(Muestreos, RedondeoConDecimalesYPaso)
{
    const struct {
        int dato;
        int decimales;
        long paso;
        const char* mostrado;
    } casos[] = {{3, 2, 0, "12,38"}, {4, 0, 0, "12"}, {4, 0, 5, "10"}, {4, 1, 5, "13"}, {4, -1, -3, "12"}};
    for (const auto& c : casos) {
        FilaDato f;
        EXPECT_EQ(EstadisticosDato(bd, Todo(), "R", c.dato, c.decimales, c.paso, f), 1);
        // Datums 3 and 4 have a single sample each, so maximum, mean and minimum must agree.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.Columnas[i], c.mostrado) << c.dato << " " << c.decimales << " " << c.paso << " col " << i;
    }
}

TEST_F(Muestreos, EstadosFenologicosSoloMuestranParcelas)
{
    // Datums numbered up to this limit count as states, so 1 is one and 5 is not.
    mdlVariables::gNumEstadosF = 3;
    auto filas = CalculaDatosMuestreo(bd, Todo(), "F");
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(Fila(filas[0]), (QStringList{"k1", "Estado A", "", "", "", "", "", "1"}));
    EXPECT_EQ(Fila(filas[1]), (QStringList{"k5", "Altura", "4", "4", "4", "1", "100,00", "1"}));
    // For this crop the state row shows its full statistics too.
    mdlVariables::gCultivo = "Algodon";
    filas = CalculaDatosMuestreo(bd, Todo(), "F");
    EXPECT_EQ(Fila(filas[0]), (QStringList{"k1", "Estado A", "1", "1", "1", "1", "100,00", "1"}));
}

TEST_F(Muestreos, CuentasDeRegistros)
{
    // The first word picks what is counted, samples or distinct plots; the second filters them.
    // For datum 1, OBSERV keeps 3, 0, 5 and 0, NOPRES keeps the two zeros, and an empty condition
    // takes all six rows, null and -1 included.
    const struct {
        const char* modo;
        const char* condicion;
        int dato;
        int esperado;
    } casos[] = {
        {"OBSERV", "OBSERV", 1, 4}, {"OBSERV", "NOPRES", 1, 2}, {"OBSERV", "", 1, 6},
        {"PARCEL", "OBSERV", 1, 2}, {"PARCEL", "", 0, 2},       {"PARCEL", "NOPRES", 2, 2},
        {"OBSERV", "OBSERV", 99, 0},   // a column that does not exist counts 0
    };
    for (const auto& c : casos)
        EXPECT_EQ(CuentaRegistrosMuestreo(bd, Todo(), c.modo, c.condicion, "P", c.dato), c.esperado)
            << c.modo << " " << c.condicion << " " << c.dato;
}

class MuestreosSinRedondeo : public fixinf::ConBD {};

TEST_F(MuestreosSinRedondeo, DefinicionesSinColumnasDeRedondeoUsanDosDecimales)
{
    // The definition gives neither decimals nor step, so the mean 7 / 3 must come out as 2,33.
    Crea({Parcela("41", "091", "A", 2012), Muestreo("091", "A", 2012050, "P", ", DATO1", ", 1"),
          Muestreo("091", "A", 2012051, "P", ", DATO1", ", 2"), Muestreo("091", "A", 2012052, "P", ", DATO1", ", 4")},
         {"INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, NORDEN, DESCDATO) VALUES ('P', 'P01', 1, 'Pulgón')"});
    const auto filas = CalculaDatosMuestreo(bd, Todo(), "P");
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(Fila(filas[0]), (QStringList{"k1", "Pulgón", "4", "2,33", "1", "3", "100,00", "1"}));
}
}  // namespace
