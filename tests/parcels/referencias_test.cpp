// Parcel-sheet data that reference another parcel, and their rewrite after a recode.
#include <QFile>

#include "FixtureParcelas.h"
#include "parcels/mdlAct2Camp.h"
#include "parcels/mdlParcelas.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlAct2Camp;
using fixpar::Filas;
using fixpar::Parcela;
using fixpar::Q;

namespace {

// Checks the text by which one parcel's data name another, made of the identification padded to a
// fixed width followed by the full code, and its rewriting when that code changes. The columns
// holding such texts come from the entry types in X_PARCELAS, so the tests first prepare the
// auxiliary database and then the parcels. The last test repeats the recode on copies of each
// crop's own databases.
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
        // The identification is padded but not cut: "Olivar" gets 15 spaces, 21 characters leave
        // no gap before the code, and 25 push the code four places to the right. In that last case
        // reading from index 21 would give "234541-091-P'1", which is why the check below is
        // limited to short names.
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
        // The sheet fills a reference datum from the list of reference parcels of the campaign
        // (entry type 14) or of every campaign (15); 8 marks one too. Other types are no reference.
        QStringList a = fixpar::Auxiliar();
        // The number in CODDATO gives the column without its leading zero: P05 is DATO5 and P12 is
        // DATO12.
        a << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P01', 'Nombre', 1)"
          << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P03', 'Explotación', 5)"
          << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P05', 'Parcela asociada', 14)"
          << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P08', 'Parcela foliar', 8)"
          << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P09', 'Cuaderno', 9)"
          << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, TIPOENTRADA) VALUES ('P12', 'Parcela suelo', 15)";
        return a;
    }
    // Returns a quoted SQL literal, ready to go into the extra values of Parcela; the province is
    // fixed at 41.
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
    EXPECT_EQ(mdlVariables::gCamposRefParcela, QStringList({"DATO5", "DATO8", "DATO12"}));
    // Called by hand so that the test can build a second pair of databases, this time without
    // reference definitions.
    TearDown();

    Crea({});   // a crop without reference data: the list stays as it was
    mdlVariables::gCamposRefParcela = QStringList({"DATO9"});
    EXPECT_EQ(LeeCamposReferencia(), 0);
    EXPECT_EQ(mdlVariables::gCamposRefParcela, QStringList({"DATO9"}));
}

TEST_F(Referencias, ReescribeTodasLasReferenciasAlCambiarDeCodigo)
{
    // A reference is replaced when its whole text matches, in any campaign and even in the recoded
    // parcel's own row. "Antiguo nombre" has the right code but another name, and OLD'12 merely
    // begins like OLD'1, so both stay. The "(X - Parcela de referencia)" mark is not a reference
    // text and must survive next to a rewritten DATO12.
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
    // DATO5 holds exactly the text being replaced, but the auxiliary database does not define it
    // as a reference, so it must not change.
    Crea({Parcela("41", "091", "P3", 2012, "Suelo", ", DATO5", ", " + Ref("Ref", "091", "OLD"))});
    const QStringList antes = Datos();
    ActualizaReferenciasParcela(bd, "Ref", "41", "091", "091", "OLD", "NEW");
    EXPECT_EQ(Datos(), antes);
}

// Every crop's shipped sheet: after a parcel's code changes, the reference data of the other
// parcels, in every campaign, name the new code; the reference parcel's own mark stays.
TEST(ReferenciasDeSerie, RecodificarSigueLasReferenciasEnCadaCultivo)
{
    AseguraAplicacion();
    for (int n = 0; n < mdlPerfilCultivo::NumCultivos; ++n) {
        fixpar::EstadoInicial();
        EntornoPrueba env(true);   // resets the shared values: the crop profile goes after it
        const QString cultivo = mdlPerfilCultivo::PerfilCultivo(n);
        SCOPED_TRACE(cultivo.toStdString());
        const QString letras = mdlArranque::LetrasCultivo(cultivo);
        const QString aux = env.CopiaDeSerie("UC" + letras + ".MDB"), datos = env.CopiaDeSerie("ULV" + letras + "4.MDB", "datos.mdb");
        ASSERT_FALSE(aux.isEmpty());
        ASSERT_FALSE(datos.isEmpty());
        ASSERT_EQ(mdlVariables::gBDAux().Abrir(aux, mdlArranque::ClaveAuxiliar), 1);
        BDatos bd;
        ASSERT_EQ(bd.Abrir(datos, QString()), 1);

        // the reference data as the sheet's definitions give them
        QStringList campos;
        // The columns are worked out here from the definitions, so the expected result does not
        // rest on LeeCamposReferencia. The last two characters of CODDATO are read as a number,
        // "P05" giving DATO5.
        for (const QString& c : FilasDe(mdlVariables::gBDAux(),
                                        "SELECT CODDATO FROM X_PARCELAS WHERE TIPOENTRADA IN (14, 15) ORDER BY CODDATO"))
            campos << "DATO" + QString::number(c.right(2).toInt());
        // With no reference columns the comparison below would pass without checking a single
        // reference.
        ASSERT_FALSE(campos.isEmpty());

        const QString id = "Finca de referencia";
        const QString viejo = TextoReferenciaParcela(id, "41", "091", "009-00150-01");
        const QString marca = "(X - Parcela de referencia)";
        const QString cols = ", " + campos.join(", ");
        // Repeats the value once per reference column with a leading comma, matching cols: two
        // columns give ", 'v', 'v'".
        auto valores = [&](const QString& v) { return QString(", " + Q(v)).repeated(campos.size()); };
        bd.Ejecutar(Parcela("41", "091", "009-00150-01", 2024, id, cols, valores(marca)));
        bd.Ejecutar(Parcela("41", "091", "009-00163-01", 2024, "Otra", cols, valores(viejo)));
        bd.Ejecutar(Parcela("41", "091", "009-00163-01", 2023, "Otra", cols, valores(viejo)));

        // The recode, here for all campaigns with 0, changes the parcel's own rows; the texts in
        // other parcels need the separate call that follows, given the same old and new codes.
        mdlParcelas::CambiaCodigoParcela(bd, "41", "091", 0, "009-00150-01", "091", "009-00151-01", QString());
        ActualizaReferenciasParcela(bd, id, "41", "091", "091", "009-00150-01", "009-00151-01");

        const QString nuevo = TextoReferenciaParcela(id, "41", "091", "009-00151-01");
        const QString sel = "SELECT CODPARCELA, ANIO, " + campos.join(", ") + " FROM D_PARCELAS ORDER BY CODPARCELA, ANIO";
        auto fila = [&](const QString& par, int anio, const QString& v) {
            QString r = par + "|" + QString::number(anio);
            for (int i = 0; i < campos.size(); ++i) r += "|" + v;
            return r;
        };
        // The recoded parcel sorts first, since 00151 comes before 00163, and the 2023 row is
        // updated although the reference parcel exists just in 2024.
        EXPECT_EQ(FilasDe(bd, sel), QStringList({fila("009-00151-01", 2024, marca), fila("009-00163-01", 2023, nuevo),
                                                 fila("009-00163-01", 2024, nuevo)}));
        // The auxiliary database is a shared object that the next crop opens again with another
        // file, so both are closed on each pass.
        bd.Cerrar();
        mdlVariables::gBDAux().Cerrar();
    }
}
}
