// Saved chart styles: storing, reading back, listing, deleting and copying a chart's look.
#include <gtest/gtest.h>

#include "SoporteTest.h"
#include "charts/chartstyles/mdlGrafChart.h"
#include "core/BDatos.h"

using namespace mdlGrafChart;

namespace {

// Checks that a chart's look survives being stored in the X_CONFCHART table and read back. The
// fixture builds a new, empty database before each test; GuardaEstiloChart then writes rows under
// a code, and AplicaEstiloChart, LeeEstilos and EliminaEstiloChart work on those same rows.
// Muestra supplies a look with recognisable values and ComparaEstilo compares two looks field by
// field. The colour and copy tests need no database and work on the structures alone.
class Estilos : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreaBD(bd, env.Ruta("datos.mdb"), EsquemaDeSerie("datos.sql", {"X_CONFCHART"}));
    }
    // Declared before bd so that it is destroyed after it: the database object goes first, then
    // the environment that gave it its path.
    EntornoPrueba env;
    BDatos bd;
};

// A look with a different value in every style property.
ChartEstilo Muestra()
{
    ChartEstilo e;
    e.MarcoEstilo = 2;
    e.MarcoColor = ColorRGB(1, 2, 3);
    e.BrochaColor = ColorRGB(192, 192, 192);
    e.SombraEstilo = 1;
    e.SombraColor = ColorRGB(4, 5, 6);
    // Changes per box, 10 for the title, 17 for the legend and 24 for the footer, so a value read
    // into the wrong box is noticed. The title gets "Fuente10", size 18.5 and style 10 % 4 = 2;
    // the footer gets style 0.
    long n = 10;
    for (CajaChart* c : {&e.Titulo, &e.Leyenda, &e.Pie}) {
        c->FuenteNombre = QStringLiteral("Fuente%1").arg(n);
        c->FuenteTam = 8.5f + float(n);
        c->FuenteEstilo = short(n % 4);
        c->FuenteColor = ColorRGB(int(n), 20, 30);
        c->MarcoEstilo = 3;
        c->MarcoColor = ColorRGB(int(n), 0, 255);
        c->RellenoEstilo = 1;
        c->BrochaEstilo = 1;
        c->BrochaColor = ColorRGB(255, int(n), 0);
        c->SombraEstilo = 1;
        c->SombraColor = ColorRGB(0, 0, int(n));
        n += 7;
    }
    // The fraction checks that decimals survive storage.
    e.EscalaMaximo = 62.5;
    e.EscalaDivMayor = 5;
    return e;
}

// Compares just the fields a stored style carries. Texts, the chart's own fill and brush style,
// the minimum, the type and stacking are left out, so tests that care about them check them
// separately.
void ComparaEstilo(const ChartEstilo& a, const ChartEstilo& b)
{
    EXPECT_EQ(a.MarcoEstilo, b.MarcoEstilo);
    EXPECT_EQ(a.MarcoColor, b.MarcoColor);
    EXPECT_EQ(a.BrochaColor, b.BrochaColor);
    EXPECT_EQ(a.SombraEstilo, b.SombraEstilo);
    EXPECT_EQ(a.SombraColor, b.SombraColor);
    const CajaChart* ca[3] = {&a.Titulo, &a.Leyenda, &a.Pie};
    const CajaChart* cb[3] = {&b.Titulo, &b.Leyenda, &b.Pie};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ca[i]->FuenteNombre, cb[i]->FuenteNombre);
        EXPECT_FLOAT_EQ(ca[i]->FuenteTam, cb[i]->FuenteTam);
        EXPECT_EQ(ca[i]->FuenteEstilo, cb[i]->FuenteEstilo);
        EXPECT_EQ(ca[i]->FuenteColor, cb[i]->FuenteColor);
        EXPECT_EQ(ca[i]->MarcoEstilo, cb[i]->MarcoEstilo);
        EXPECT_EQ(ca[i]->MarcoColor, cb[i]->MarcoColor);
        EXPECT_EQ(ca[i]->RellenoEstilo, cb[i]->RellenoEstilo);
        EXPECT_EQ(ca[i]->BrochaEstilo, cb[i]->BrochaEstilo);
        EXPECT_EQ(ca[i]->BrochaColor, cb[i]->BrochaColor);
        EXPECT_EQ(ca[i]->SombraEstilo, cb[i]->SombraEstilo);
        EXPECT_EQ(ca[i]->SombraColor, cb[i]->SombraColor);
    }
    EXPECT_DOUBLE_EQ(a.EscalaMaximo, b.EscalaMaximo);
    EXPECT_EQ(a.EscalaDivMayor, b.EscalaDivMayor);
}

TEST(ColoresEstilo, UnNumeroPorColor)
{
    // Red sits in the low byte, then green, then blue: 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(ColorRGB(10, 20, 30), 10 + 20 * 256 + 30 * 65536);
    EXPECT_EQ(ColorRGB(255, 255, 255), 16777215);
    EXPECT_EQ(ColorRGB(192, 192, 192), 12632256);
    const long c = ColorRGB(10, 20, 30);
    EXPECT_EQ(ColorRojo(c), 10);
    EXPECT_EQ(ColorVerde(c), 20);
    EXPECT_EQ(ColorAzul(c), 30);
}

TEST_F(Estilos, GuardaYAplicaDevuelveElMismoAspecto)
{
    const ChartEstilo e = Muestra();
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "Mi estilo", e, 3));
    // Reads the row directly, so a mistake made alike in saving and loading cannot hide. The third
    // value is the title's font colour, and 62.5 comes back with a decimal comma.
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGO, GchartType, TitVtFVtC, ValueScaleVMax FROM X_CONFCHART"),
              QStringList{"Mi estilo|3|" + QString::number(10 + 20 * 256 + 30 * 65536) + "|62,5"})
        << "stored as given";
    ChartEstilo leido;
    // Starts at a value no style has, so the 3 must come from the row.
    short tipo = -1;
    ASSERT_TRUE(AplicaEstiloChart(bd, "Mi estilo", leido, tipo));
    EXPECT_EQ(tipo, 3);
    EXPECT_EQ(leido.ChartType, 3);
    EXPECT_FALSE(leido.Stacking);
    ComparaEstilo(leido, e);
}

TEST_F(Estilos, TipoGuardadoConApilado)
{
    struct Caso { short guardado, tipo; bool apilado; };
    // One stored number holds both the type and stacking: from 100 up the chart is stacked and the
    // type is what remains, so 101 is type 1 stacked, while 14 is plain type 14.
    const Caso casos[] = {{101, 1, true}, {100, 0, true}, {14, 14, false}, {5, 5, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        const QString cod = QString::number(c.guardado);
        ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", cod, Muestra(), c.guardado));
        ChartEstilo e;
        // Seeded with the opposite of what is expected, so loading has to set the flag as well as
        // clear it.
        e.Stacking = !c.apilado;
        short tipo = -1;
        ASSERT_TRUE(AplicaEstiloChart(bd, cod, e, tipo));
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(e.ChartType, c.tipo);
        EXPECT_EQ(e.Stacking, c.apilado);
    }
}

TEST_F(Estilos, EditaReescribeLaFilaDelCodigo)
{
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "~DEFECTO", ChartEstilo{}, 1));
    // A second row shows that editing touches the row of the given code alone and adds none.
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "Otro", ChartEstilo{}, 2));
    const ChartEstilo e = Muestra();
    ASSERT_TRUE(GuardaEstiloChart(bd, "EDITA", "~DEFECTO", e, 4));
    EXPECT_EQ(FilasDe(bd, "SELECT CODIGO, GchartType FROM X_CONFCHART ORDER BY CODIGO"),
              (QStringList{"Otro|2", "~DEFECTO|4"}));
    ChartEstilo leido;
    short tipo = 0;
    ASSERT_TRUE(AplicaEstiloChart(bd, "~DEFECTO", leido, tipo));
    ComparaEstilo(leido, e);
}

TEST_F(Estilos, FallosAlGuardarNoDejanNada)
{
    // "EDITA" needs an existing row and does not create one; a mode other than the two known is
    // refused.
    EXPECT_FALSE(GuardaEstiloChart(bd, "EDITA", "No existe", Muestra(), 1)) << "no row to edit";
    EXPECT_FALSE(GuardaEstiloChart(bd, "OTRA", "X", Muestra(), 1)) << "unknown mode";
    EXPECT_TRUE(FilasDe(bd, "SELECT * FROM X_CONFCHART").isEmpty());
    // Without the table, saving must report false.
    BDatos sinTabla;
    CreaBD(sinTabla, env.Ruta("vacia.mdb"), {});
    EXPECT_FALSE(GuardaEstiloChart(sinTabla, "NUEVA", "X", Muestra(), 1));
}

TEST_F(Estilos, DosFilasDelMismoCodigoSeAplicaLaUltima)
{
    ChartEstilo a = Muestra();
    ChartEstilo b = Muestra();
    b.EscalaMaximo = 40;
    b.Titulo.FuenteNombre = "Segunda";
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "Doble", a, 1));
    // "NUEVA" does not look for the code first, so a second row is added; on loading, the later
    // row wins with type 2 and maximum 40.
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "Doble", b, 2));
    ChartEstilo leido;
    short tipo = 0;
    ASSERT_TRUE(AplicaEstiloChart(bd, "Doble", leido, tipo));
    EXPECT_EQ(tipo, 2);
    ComparaEstilo(leido, b);
    QStringList lista;
    ASSERT_TRUE(LeeEstilos(bd, lista));
    // The list has one entry per row, so a repeated code appears twice.
    EXPECT_EQ(lista, (QStringList{"Doble", "Doble"}));
}

TEST_F(Estilos, FilaIncompletaNoCambiaNada)
{
    // A row that lacks one value, early, in the middle or as the very last column, is not
    // applied at all: the chart keeps its whole look and the caller its type.
    const char* const huecos[] = {"GchartType", "BacFraSty", "TitVtFSiz", "LegVtFNam", "ValueScaleVMax",
                                  "ValueScaleMDiv", "FooBacShaBruFco"};
    for (const char* hueco : huecos) {
        SCOPED_TRACE(hueco);
        // Leaves the row saved next as the only one, so the column emptied in the previous pass
        // plays no part.
        bd.Ejecutar("DELETE * FROM X_CONFCHART");
        // Saved as 101, which would load as type 1 stacked; against 14 and unstacked below, even a
        // partial load would be seen.
        ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "Cojo", Muestra(), 101));
        bd.Ejecutar(QStringLiteral("UPDATE X_CONFCHART SET %1 = NULL").arg(QLatin1String(hueco)));
        ChartEstilo e;
        e.ChartType = 14;
        e.Stacking = false;
        e.Titulo.FuenteNombre = "Antes";
        const ChartEstilo antes = e;
        short tipo = 3;
        EXPECT_FALSE(AplicaEstiloChart(bd, "Cojo", e, tipo));
        EXPECT_EQ(tipo, 3);
        EXPECT_EQ(e.ChartType, 14);
        EXPECT_FALSE(e.Stacking);
        // Refrescos and the type are checked here because ComparaEstilo does not cover them.
        EXPECT_EQ(e.Refrescos, antes.Refrescos);
        ComparaEstilo(e, antes);
    }

    ChartEstilo f;
    short t2 = 77;
    // A code with no row behaves like an incomplete one: false, and the type stays at 77.
    EXPECT_FALSE(AplicaEstiloChart(bd, "No existe", f, t2));
    EXPECT_EQ(t2, 77);
}

TEST_F(Estilos, ListaSinOcultosYTablaVacia)
{
    QStringList lista{"basura"};
    // An empty table gives false, whereas a table whose codes are all hidden gives true and an
    // empty list, as checked next.
    EXPECT_FALSE(LeeEstilos(bd, lista)) << "a table without rows";
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "~DEFECTO", Muestra(), 1));
    ASSERT_TRUE(LeeEstilos(bd, lista));
    // A code that starts with "~" is hidden; the old entry "basura" must be gone too.
    EXPECT_TRUE(lista.isEmpty()) << "hidden codes are not listed";
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "Azul", Muestra(), 1));
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "~Oculto", Muestra(), 1));
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "Rojo", Muestra(), 1));
    ASSERT_TRUE(LeeEstilos(bd, lista));
    EXPECT_EQ(lista, (QStringList{"Azul", "Rojo"}));

    BDatos sinTabla;
    CreaBD(sinTabla, env.Ruta("vacia.mdb"), {});
    EXPECT_FALSE(LeeEstilos(sinTabla, lista));
}

TEST_F(Estilos, EliminaTodasLasFilasDelCodigo)
{
    for (const char* c : {"Uno", "Dos", "Uno", "~DEFECTO"})
        ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", c, Muestra(), 1));
    // One call must remove both rows saved as "Uno".
    EliminaEstiloChart(bd, "Uno");
    QStringList lista;
    ASSERT_TRUE(LeeEstilos(bd, lista));
    EXPECT_EQ(lista, QStringList{"Dos"});
    // Deleting a code that has no row does nothing.
    EliminaEstiloChart(bd, "No existe");
    BDatos sinTabla;
    CreaBD(sinTabla, env.Ruta("vacia.mdb"), {});
    EliminaEstiloChart(sinTabla, "Uno");  // failures are passed over
}

TEST_F(Estilos, ComillaEnElCodigoNoRompeNada)
{
    // The apostrophe also delimits text in SQL, so the code must be escaped in each statement that
    // uses it: insert, edit, read and delete.
    const QString cod = "Estilo de O'Brien";
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", cod, Muestra(), 1));
    ASSERT_TRUE(GuardaEstiloChart(bd, "NUEVA", "Otro", Muestra(), 1));
    ASSERT_TRUE(GuardaEstiloChart(bd, "EDITA", cod, Muestra(), 2));
    ChartEstilo e;
    short tipo = 0;
    ASSERT_TRUE(AplicaEstiloChart(bd, cod, e, tipo));
    EXPECT_EQ(tipo, 2);
    EliminaEstiloChart(bd, cod);
    QStringList lista;
    ASSERT_TRUE(LeeEstilos(bd, lista));
    // The other row survives, so the deletion matched the whole code and nothing else.
    EXPECT_EQ(lista, QStringList{"Otro"});
}

TEST(CopiaEstilo, TipoYApiladoSoloDelCodigo)
{
    struct Caso { short cod, tipo; bool apilado; };
    const Caso casos[] = {{101, 1, true}, {100, 0, true}, {14, 14, false}, {1, 1, false}, {0, 0, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cod);
        ChartEstilo origen = Muestra();
        // The source has type 5 and the opposite stacking, neither of which may arrive: both come
        // from the code passed, split as for stored rows.
        origen.ChartType = 5;
        origen.Stacking = !c.apilado;
        ChartEstilo destino;
        // Starts stacked, so the codes below 100 have to clear the flag.
        destino.Stacking = true;
        CopiaEstiloChart(destino, origen, c.cod);
        EXPECT_EQ(destino.ChartType, c.tipo);
        EXPECT_EQ(destino.Stacking, c.apilado);
    }
}

TEST(CopiaEstilo, CopiaLasPropiedadesDelEstiloYNadaMas)
{
    ChartEstilo origen = Muestra();
    origen.RellenoEstilo = 0;  // transparent interior
    origen.BrochaEstilo = 0;
    origen.Leyenda.RellenoEstilo = 0;
    origen.Leyenda.BrochaEstilo = 0;
    origen.Titulo.Texto = "Titulo origen";
    origen.Pie.Texto = "Pie origen";
    // These and the texts above are not part of a style; they differ from the destination's values
    // so that copying them would be noticed.
    origen.LeyendaVisible = false;
    origen.EscalaMinimo = 7;
    origen.EscalaDivMenor = 3;
    origen.EscalaAuto = true;
    // Taken before the call, to prove afterwards that the source is unchanged.
    const ChartEstilo copiaOrigen = origen;

    ChartEstilo destino;
    destino.Titulo.Texto = "Mi titulo";
    destino.Pie.Texto = "Mi pie";
    destino.EscalaMinimo = 2;
    CopiaEstiloChart(destino, origen, 14);

    // The transparent legend is covered here as well, since ComparaEstilo includes the fill and
    // brush style of the boxes.
    ComparaEstilo(destino, origen);
    EXPECT_EQ(destino.RellenoEstilo, 1) << "chart interior always a solid fill";
    EXPECT_EQ(destino.BrochaEstilo, 1);
    EXPECT_EQ(destino.BrochaColor, origen.BrochaColor);
    EXPECT_EQ(destino.Leyenda.RellenoEstilo, 0) << "a transparent legend stays transparent";
    EXPECT_EQ(destino.Leyenda.BrochaEstilo, 0);
    EXPECT_EQ(destino.Titulo.Texto, "Mi titulo");
    EXPECT_EQ(destino.Pie.Texto, "Mi pie");
    EXPECT_TRUE(destino.LeyendaVisible);
    // The minimum stays at the destination's own 2, although the maximum and the major divisions
    // are copied.
    EXPECT_EQ(destino.EscalaMinimo, 2);
    EXPECT_EQ(destino.EscalaDivMenor, 1);
    EXPECT_FALSE(destino.EscalaAuto);
    // the source is not changed
    ComparaEstilo(origen, copiaOrigen);
    // Checked apart because ComparaEstilo skips the chart's own fill, the one value the copy
    // forces to 1 in the destination.
    EXPECT_EQ(origen.RellenoEstilo, 0);
}

}  // namespace
