// The machine key: building it, reading it back and the display line.
#include <gtest/gtest.h>

#include "SoporteTest.h"
#include "registers/clMaquina.h"

namespace {

// Checks the text key of a machine, which joins type, make and identification behind a leading
// character, and the line shown for it. Reading a key either replaces those three fields or, when
// the text does not have exactly three parts, returns 0 and changes nothing. This helper fills
// each field with a recognisable value, so that an untouched one can be told from an emptied one.
clMaquina Rellena()
{
    clMaquina m;
    m.GrupoM = "G0";
    m.TipoM = "T0";
    m.MarcaModM = "M0";
    m.IdentifM = "I0";
    m.ExplotM = "E0";
    return m;
}

TEST(ClaveMaquina, LecturaDeUnaClave)
{
    struct Caso {
        const char* clave;
        int resultado;
        const char *tipo, *marca, *ident;
    };
    // Two bars are what counts: "K¦¦" is valid and empties the three fields, while one bar or
    // three are refused. A refused key has to leave T0, M0 and I0 in place.
    const Caso casos[] = {
        {"KAtomizador ¦ Hardi 2000 ¦ B-123", 1, "Atomizador", "Hardi 2000", "B-123"},
        {"XA¦B¦C", 1, "A", "B", "C"},                            // the first character is not compared
        {"K  A  ¦  B ¦C  ", 1, "A", "B", "C"},                   // blanks around parts never reach the fields
        {"K¦¦", 1, "", "", ""},
        {"", 0, "T0", "M0", "I0"},
        {"Borrar~", 0, "T0", "M0", "I0"},
        {"Añadir~", 0, "T0", "M0", "I0"},
        {"KA ¦ B", 0, "T0", "M0", "I0"},                          // one bar only
        {"KA ¦ B¦x ¦ C", 0, "T0", "M0", "I0"},                    // a bar inside a part
        {"KA ¦ B ¦ C ¦", 0, "T0", "M0", "I0"},
    };
    for (const Caso& c : casos) {
        clMaquina m = Rellena();
        EXPECT_EQ(m.LeeDeMaquinaK(QString::fromUtf8(c.clave)), c.resultado) << c.clave;
        EXPECT_EQ(m.TipoM, QString::fromUtf8(c.tipo)) << c.clave;
        EXPECT_EQ(m.MarcaModM, QString::fromUtf8(c.marca)) << c.clave;
        EXPECT_EQ(m.IdentifM, QString::fromUtf8(c.ident)) << c.clave;
        // Group and holding are not part of the key, so they stay the same even after a successful
        // read.
        EXPECT_EQ(m.GrupoM, "G0");
        EXPECT_EQ(m.ExplotM, "E0");
    }
}

TEST(ClaveMaquina, ClaveLineaYVueltaAtras)
{
    clMaquina vacia;
    // The separators remain when the parts are empty, so even a blank machine gives a key with two
    // bars.
    EXPECT_EQ(vacia.MaquinaK(), QString::fromUtf8("K ¦  ¦ "));
    EXPECT_EQ(vacia.LineaSelMaquina(), "  ");

    clMaquina m;
    m.GrupoM = "Maquinaria de Aplicación";
    m.TipoM = "Pulverizador";
    m.MarcaModM = "Fede Q 2000";
    m.IdentifM = "Nº 45/B";
    EXPECT_EQ(m.MaquinaK(), QString::fromUtf8("KPulverizador ¦ Fede Q 2000 ¦ Nº 45/B"));
    EXPECT_EQ(m.LineaSelMaquina(), QString::fromUtf8("Pulverizador Fede Q 2000 Nº 45/B"));
    EXPECT_EQ(m.MarcaModId(), QString::fromUtf8("Fede Q 2000 ¦ Nº 45/B"));

    clMaquina otra;
    otra.GrupoM = "otro grupo";
    otra.ExplotM = "La Vega";
    ASSERT_EQ(otra.LeeDeMaquinaK(m.MaquinaK()), 1);
    EXPECT_EQ(otra.MaquinaK(), m.MaquinaK());
    EXPECT_EQ(otra.GrupoM, "otro grupo");
    EXPECT_EQ(otra.ExplotM, "La Vega");

    clMaquina n;
    // The numbers end up as plain text in the fields.
    n.Iniciar(1, "Atomizador", 25, 7, "Finca");
    EXPECT_EQ(n.GrupoM, "1");
    EXPECT_EQ(n.MarcaModM, "25");
    EXPECT_EQ(n.IdentifM, "7");
    EXPECT_EQ(n.ExplotM, "Finca");
}
}  // namespace
