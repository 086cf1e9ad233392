// Storing agenda cards and offering their names in the type's value list.
#include "FixtureRegistros.h"
#include "registers/mdlParcelasAgenda.h"

using mdlParcelas::GuardaElementoAgenda;

namespace {

// Checks what GuardaElementoAgenda writes when it stores a card: the row in D_AGENDA and, for
// types that have a value list, the name in Z_DATOS_PAR or Z_DATOS_OPC. A card is identified by
// name and type together. The result is 1 when the card is stored, even if the list gains nothing,
// and 0 when it is not.
class AgendaStore : public fixreg::ConRegistros {};

TEST_F(AgendaStore, LineasDeLaFicha)
{
    struct Caso {
        int numDato;
        const char* dato;
        const char* columnaEscrita;   // "" none
    };
    // Only 4, 11 and 13 are seen to reach their column. With 0, -1, 3 or 14 the text is dropped,
    // and an empty text leaves DATO4 Null, yet the card itself is stored and the result is still
    // 1.
    const Caso casos[] = {{0, "x", ""}, {-1, "x", ""}, {3, "x", ""}, {14, "x", ""}, {4, "", ""},
                          {4, "B-12345678", "DATO4"}, {11, "a@b.es", "DATO11"}, {13, "notas", "DATO13"}};
    int i = 0;
    for (const Caso& c : casos) {
        ui::GuionUI guion;
        // A new name each round, because a second card with the same name and type 24 would be
        // refused.
        const QString nombre = "Nombre " + QString::number(++i);
        ASSERT_EQ(GuardaElementoAgenda(bd, nombre, 24, "", "", "", c.numDato, QString::fromUtf8(c.dato), true), 1);
        Recordset rs = bd.AbreStatic("SELECT * FROM D_AGENDA WHERE CODIGO = '" + nombre + "'");
        ASSERT_FALSE(rs.Eof());
        for (int n = 1; n <= 13; ++n) {
            const QString col = "DATO" + QString::number(n);
            if (col == QLatin1String(c.columnaEscrita)) {
                EXPECT_EQ(rs[col].toString(), QString::fromUtf8(c.dato)) << c.numDato;
            } else {
                EXPECT_TRUE(rs[col].isNull()) << col.toStdString() << " numDato " << c.numDato;
            }
        }
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
}

TEST_F(AgendaStore, ListaDelTipo)
{
    ui::GuionUI guion;
    // Five characters replace five, so the length stays 60: D_AGENDA keeps them all and the list
    // entry the first 50. The apostrophe has to survive both inserts.
    const QString largo = QString(60, QChar('x')).replace(0, 5, "Ab'cd");
    // a name that comes from a file, not typed, is kept whole; its list entry takes what fits
    EXPECT_EQ(GuardaElementoAgenda(bd, largo, 6, "Uno", "Dos", "Tres", 0, "", false), 1);
    EXPECT_EQ(GuardaElementoAgenda(bd, "Inspecciones Sur", 13, "", "", "", 0, "", true), 1);
    EXPECT_EQ(GuardaElementoAgenda(bd, "P-001", 22, "Juan", "Pérez", "Gil", 4, "12345678Z", true), 1);
    EXPECT_EQ(GuardaElementoAgenda(bd, "Ana", 24, "", "", "", 11, "ana@x.es", true), 1);      // no list
    EXPECT_EQ(GuardaElementoAgenda(bd, "Sin tipo", 30, "", "", "", 0, "", true), 1);         // no X_AGENDA row
    EXPECT_TRUE(guion.Errores().isEmpty());

    EXPECT_EQ(Filas("SELECT CODIGO, TIPODATO, DATO1, DATO2, DATO3 FROM D_AGENDA WHERE TIPODATO = 6"),
              QStringList{largo + "|6|Uno|Dos|Tres"});
    EXPECT_EQ(Filas("SELECT * FROM Z_DATOS_PAR"), QStringList{"12P|" + largo.left(50)});
    // Type 13 feeds MAQUINA 53 and type 22 feeds CUADER 0, while type 6 went to 12P above; types
    // 24 and 30 leave no entry anywhere.
    EXPECT_EQ(Filas("SELECT * FROM Z_DATOS_OPC ORDER BY TIPOOPC"),
              (QStringList{"CUADER|0|P-001", "MAQUINA|53|Inspecciones Sur"}));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_AGENDA"), QStringList{"5"});
}

TEST_F(AgendaStore, FichaRepetida)
{
    {
        ui::GuionUI guion;
        ASSERT_EQ(GuardaElementoAgenda(bd, "Revisa S.L.", 13, "", "", "", 0, "", true), 1);
        // The same name under another type is another card.
        ASSERT_EQ(GuardaElementoAgenda(bd, "Revisa S.L.", 6, "", "", "", 0, "", true), 1);
        EXPECT_TRUE(guion.Errores().isEmpty());
    }
    {
        ui::GuionUI guion;
        guion.MsgBox("Elemento de agenda repetido");
        // Letter case does not make a name different. The new DATO1 must not reach the stored card
        // either, which the last check of the test confirms.
        EXPECT_EQ(GuardaElementoAgenda(bd, "REVISA s.l.", 13, "otra", "", "", 0, "", true), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    {
        ui::GuionUI guion;   // silent
        EXPECT_EQ(GuardaElementoAgenda(bd, "Revisa S.L.", 13, "", "", "", 0, "", false), 0);
        EXPECT_TRUE(guion.Mostrados().isEmpty());
    }
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM D_AGENDA"), QStringList{"2"});
    // Only the type 13 card has its list in this table, and the two refused calls added no second
    // entry.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM Z_DATOS_OPC"), QStringList{"1"});
    EXPECT_EQ(Filas("SELECT DATO1 FROM D_AGENDA WHERE TIPODATO = 13"), QStringList{"~"});
}

TEST_F(AgendaStore, NombreYaEnLaListaYOtrosErrores)
{
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('MAQUINA', 53, 'Itv Agro')");
    ui::GuionUI guion;
    EXPECT_EQ(GuardaElementoAgenda(bd, "Itv Agro", 13, "", "", "", 0, "", true), 1);   // list row refused silently
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM Z_DATOS_OPC"), QStringList{"1"});
    EXPECT_TRUE(guion.Errores().isEmpty());

    bd.Ejecutar("DROP TABLE D_AGENDA");
    ui::GuionUI guion2;
    guion2.MsgBox("3078 // ");
    // With D_AGENDA gone the card cannot be stored, and its name must not enter the list either:
    // the count stays at 1.
    EXPECT_EQ(GuardaElementoAgenda(bd, "Otro", 13, "", "", "", 0, "", true), 0);
    EXPECT_TRUE(guion2.Errores().isEmpty()) << guion2.Errores().join("\n").toStdString();
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM Z_DATOS_OPC"), QStringList{"1"});
}
}  // namespace
