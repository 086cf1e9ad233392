// Parcel-sheet data that reference another parcel, and their rewrite after a recode.
#include "FixtureParcelas.h"
#include "parcels/mdlAct2Camp.h"

using namespace mdlAct2Camp;
using fixpar::Filas;
using fixpar::Parcela;
using fixpar::Q;

namespace {

TEST(TextoReferencia, IdentificacionRellenaHasta21)
{
    struct Caso {
        QString id, esperado;
    } casos[] = {
        {"Olivar", "Olivar               41-091-P'1"},
        {"12345678901234567890", "12345678901234567890 41-091-P'1"},
        {"123456789012345678901", "12345678901234567890141-091-P'1"},
        {"1234567890123456789012345", "123456789012345678901234541-091-P'1"},
        {"", "                     41-091-P'1"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TextoReferenciaParcela(c.id, "41", "091", "P'1"), c.esperado);
        // What the main window reads back from position 22 on is the parcel's full code.
        if (c.id.length() <= 20) {
            EXPECT_EQ(c.esperado.mid(21), "41-091-P'1");
        }
    }
}

class Referencias : public fixpar::ConBD {
protected:
    QStringList AuxConReferencias()
    {
        QStringList a = fixpar::Auxiliar();
        a << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P01', 'Nombre', 1)"
          << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P05', 'Parcela agua', 8)"
          << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P12', 'Parcela suelo', 8)";
        return a;
    }
    QString Ref(const QString& id, const QString& term, const QString& parc)
    {
        return Q(TextoReferenciaParcela(id, "41", term, parc));
    }
    QStringList Datos() { return Filas(bd, "SELECT DATO1, ANIO, DATO5, DATO12 FROM D_PARCELAS ORDER BY DATO1, ANIO"); }
};

TEST_F(Referencias, LeeLasColumnasDeReferencia)
{
    Crea({}, AuxConReferencias());
    EXPECT_EQ(LeeCamposReferencia(), 1);
    EXPECT_EQ(mdlVariables::gCamposRefParcela, QStringList({"DATO5", "DATO12"}));
    TearDown();

    Crea({});   // a crop without reference data: the list stays as it was
    mdlVariables::gCamposRefParcela = QStringList({"DATO9"});
    EXPECT_EQ(LeeCamposReferencia(), 0);
    EXPECT_EQ(mdlVariables::gCamposRefParcela, QStringList({"DATO9"}));
}

TEST_F(Referencias, ReescribeTodasLasReferenciasAlCambiarDeCodigo)
{
    Crea({Parcela("41", "091", "OLD'1", 2011, "Agua'2", ", DATO5", ", " + Ref("Ref'1", "091", "OLD'1")),
          Parcela("41", "091", "P3", 2012, "Suelo", ", DATO5, DATO12",
                  ", '(X - Parcela de referencia)', " + Ref("Ref'1", "091", "OLD'1")),
          Parcela("41", "004", "P4", 2013, "Otra", ", DATO5, DATO12",
                  ", " + Ref("Antiguo nombre", "091", "OLD'1") + ", " + Ref("Ref'1", "091", "OLD'12"))},
         AuxConReferencias());
    ActualizaReferenciasParcela(bd, "Ref'1", "41", "091", "039", "OLD'1", "NEW'1");
    const QString nuevo = TextoReferenciaParcela("Ref'1", "41", "039", "NEW'1");
    EXPECT_EQ(Datos(), QStringList({"Agua'2|2011|" + nuevo + "|~",
                                    "Otra|2013|" + TextoReferenciaParcela("Antiguo nombre", "41", "091", "OLD'1") + "|" +
                                        TextoReferenciaParcela("Ref'1", "41", "091", "OLD'12"),
                                    "Suelo|2012|(X - Parcela de referencia)|" + nuevo}));
}

TEST_F(Referencias, SinDatosDeReferenciaNoCambiaNada)
{
    Crea({Parcela("41", "091", "P3", 2012, "Suelo", ", DATO5", ", " + Ref("Ref", "091", "OLD"))});
    const QStringList antes = Datos();
    ActualizaReferenciasParcela(bd, "Ref", "41", "091", "091", "OLD", "NEW");
    EXPECT_EQ(Datos(), antes);
}
}
