// Unit conversion of analysis results: the conversion table, the checks and the results.
#include "FixtureMedia.h"
#include "samplings/mdlConvUI.h"
#include "startup/mdlArranque.h"

using namespace mdlConvUI;

namespace {

// Rows count from 1, in the order of the list. Requiere is true for rows 1 and 3, the two that
// give meq and so need a valence and a molecular weight; rows 2 and 4 only scale the value.
TEST(ConversionUnidades, EntradasDeLaLista)
{
    EXPECT_EQ(LlenaConversiones(),
              QStringList({" de mg/l ó ppm     a    meq/l", " de mg/100 g       a    mg/Kg",
                           " de mg/Kg ó ppm    a    meq/100 g", " de mg/Kg ó ppm    a    %"}));
    EXPECT_TRUE(DatosConversion(1).Requiere);
    EXPECT_FALSE(DatosConversion(2).Requiere);
    EXPECT_TRUE(DatosConversion(3).Requiere);
    EXPECT_FALSE(DatosConversion(4).Requiere);
    // The list has four entries, so row 5 is the first past the end and must throw.
    EXPECT_THROW(DatosConversion(5), std::out_of_range);
}

// Results carry four decimals. Row 1 gives value × valence / weight: 100 × 2 / 40,08 = 4,9900. Row
// 3 also divides by 10: 200 × 1 / 39,1 / 10 = 0,5115. Row 2 multiplies by 10 and row 4 divides by
// 10000. A zero valence is accepted and gives 0, but a zero weight, being the divisor, is refused.
// A lone comma as weight passes the empty and zero checks and fails only in the conversion itself.
TEST(ConversionUnidades, ConversionesYComprobaciones)
{
    AseguraAplicacion();
    // The inputs and expected results below are written with a decimal comma, so this global must
    // be set first.
    mdlVariables::gSepDecimal = ",";
    struct Caso {
        const char* nombre;
        int fila;
        const char *valencia, *peso, *valor;
        const char* resultado;   // result box afterwards ("ANTES" = unchanged)
        const char* mensaje;     // prompt shown, or "" for none
        Caja foco;
    } casos[] = {
        {"meq/l", 1, "2", "40,08", "100", "4,9900", "", Ninguna},
        {"mg/Kg", 2, "", "", "25", "250,0000", "", Ninguna},
        {"porcentaje", 4, "", "", "5000", "0,5000", "", Ninguna},
        {"meq/100 g", 3, "1", "39,1", "200", "0,5115", "", Ninguna},
        {"peso decimal", 1, "1", "0,5", "1", "2,0000", "", Ninguna},
        {"valencia cero", 1, "0", "40,08", "100", "0,0000", "", Ninguna},
        {"decimales del valor", 2, "", "", "0,12345", "1,2345", "", Ninguna},
        {"sin valencia", 1, "", "40,08", "100", "ANTES", "Debe rellenar el valor requerido: Valencia elemento o compuesto:",
         CajaValencia},
        {"sin peso", 3, "1", "", "100", "ANTES", "Debe rellenar el valor requerido: Peso molecular del compuesto:",
         CajaPeso},
        {"peso cero", 1, "2", "0", "100", "ANTES", "El valor Peso molecular del compuesto: no puede ser cero", CajaPeso},
        {"peso cero con decimales", 3, "2", "0,00", "100", "ANTES", "El valor Peso molecular del compuesto: no puede ser cero",
         CajaPeso},
        {"sin valor", 3, "1", "39,1", "", "ANTES", "Debe intruducir el valor de mg/Kg ó ppm a convertir", CajaValor},
        {"sin valor fila 2", 2, "", "", "", "ANTES", "No se ha podido realizar la conversión", Ninguna},
        {"sin valor fila 4", 4, "", "", "", "ANTES", "No se ha podido realizar la conversión", Ninguna},
        {"peso ilegible", 1, "2", ",", "100", "ANTES", "No se ha podido realizar la conversión", Ninguna},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI g;
        if (*c.mensaje) g.MsgBox(c.mensaje);
        // The marker shows whether a refused conversion left the result box untouched.
        QString resultado = "ANTES";
        Caja foco = Ninguna;
        const bool ok = Convierte(c.fila, c.valencia, c.peso, c.valor, resultado, foco);
        EXPECT_EQ(ok, !*c.mensaje);
        EXPECT_EQ(resultado, QString(c.resultado));
        EXPECT_EQ(foco, c.foco);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        if (*c.mensaje) {
            // The mask keeps only the icon bits of the message style, dropping the button bits.
            ASSERT_EQ(g.Mostrados().size(), 1);
            // The checks inform; a failed conversion warns.
            const int icono = g.Mostrados().at(0).estilo & 0x70;
            EXPECT_EQ(icono, QString(c.mensaje).startsWith("No se ha") ? ui::vbExclamation : ui::vbInformation);
        }
    }
}

TEST(ConversionUnidades, FormulasDeLaBaseComun)
{
    AseguraAplicacion();
    EntornoPrueba env(true);
    const QString serie = env.CarpetaPrograma() + "/";
    if (!QFile::exists(serie + "UCCmn.MDB")) GTEST_SKIP() << "sin bases de serie";
    // The test deletes a row further down, so it works on a copy of the shipped database.
    ASSERT_TRUE(fixmed::CopiaEscribible(serie + "UCCmn.MDB", env.Ruta("comun.mdb")));
    ASSERT_EQ(mdlVariables::gBDComun().Abrir(env.Ruta("comun.mdb"), mdlArranque::ClaveAuxiliar), 1);
    for (int fila = 1; fila <= NumConversiones; ++fila) {
        SCOPED_TRACE(fila);
        const QStringList esperado =
            fixmed::Filas(mdlVariables::gBDComun(), "SELECT DESCLIT FROM LITERALES WHERE CODLIT = 'CONVERS" +
                                                        QString::number(fila) + "'");
        ASSERT_EQ(esperado.size(), 1);
        EXPECT_EQ(LeeFormula(fila), esperado.at(0));
        // Without this, two empty texts would satisfy the comparison above.
        EXPECT_FALSE(LeeFormula(fila).isEmpty());
    }
    // A missing key gives an empty formula.
    mdlVariables::gBDComun().Ejecutar("DELETE * FROM LITERALES WHERE CODLIT = 'CONVERS2'");
    // The loop has just read a non-empty formula for this row, so an empty one here also shows
    // that the table is read on each call.
    EXPECT_EQ(LeeFormula(2), QString());
    // The common database is a shared global; closing it keeps this copy from staying open for
    // later tests.
    mdlVariables::gBDComun().Cerrar();
}

} // namespace
