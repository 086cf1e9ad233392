// What a sowing hands to its parcel, checked for every crop against the program's own crop
// profile: the sowing datum the profile names as the variety is the sheet's "Variedad" datum,
// and in the shipped example every sowing carries what its parcel sheet shows (the variety;
// for rice the variety's code and seed type from the variety list; for garlic the type of
// garlic), so that pasting or re-choosing a sown variety keeps the parcel as it is.
#include <gtest/gtest.h>

#include <QMap>

#include "ComunDatos.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"
#include "startup/mdlPerfilCultivo.h"

using namespace datos_prueba;

namespace {

class SiembraPorCultivo : public ::testing::TestWithParam<int> {
protected:
    const Cultivo& C() const { return Cultivos()[GetParam()]; }
    const mdlPerfilCultivo::Perfil& P() const { return mdlPerfilCultivo::PerfilDe(C().numero); }

    void SetUp() override
    {
        ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
        ASSERT_TRUE(Abre(ejemplo, Compartida(C().Ejemplo()), QString()));
        Recordset rs = aux.AbreStatic("SELECT CODDATO, DESCDATO FROM X_OPC WHERE TIPOMUESTREO = 'SIEMBRA'");
        for (; !rs.Eof(); rs.MoveNext()) siembra[rs["CODDATO"].toInt()] = rs["DESCDATO"].toString();
    }

    // Number of a "DATOn" field name; 0 when empty.
    static int Numero(const char* campo) { return QString::fromUtf8(campo).mid(4).toInt(); }

    BDatos aux, ejemplo;
    QMap<int, QString> siembra;   // datum number -> caption of the sowing sheet
};

// The profile's sowing-variety datum is the sowing sheet's variety, and an annual crop whose
// sowing sheet has a variety names it in its profile (sugar beet keeps its varieties in its own
// dialog and has none).
TEST_P(SiembraPorCultivo, ElPerfilNombraElDatoDeVariedadDeLaSiembra)
{
    const int v = Numero(P().DatoVariedadSiembra);
    if (v > 0) {
        EXPECT_EQ(siembra.value(v), "Variedad") << "DATO" << v;
        EXPECT_TRUE(QString::fromUtf8(P().DatoVariedad).startsWith("DATO"));
    }
    const QList<int> variedades = siembra.keys("Variedad");
    if (QString::fromUtf8(P().TipoCultivo) == "ANUAL" && C().nombre != "Remolacha" && !variedades.isEmpty()) {
        EXPECT_TRUE(variedades.contains(v)) << "variedad en el dato " << variedades.first() << ", perfil " << v;
    }
}

// Every sowing of the example carries what its parcel-campaign shows.
TEST_P(SiembraPorCultivo, LaSiembraDelEjemploCuadraConSuParcela)
{
    const int v = Numero(P().DatoVariedadSiembra);
    const QString campoParcela = QString::fromUtf8(P().DatoVariedad);
    const int tipoAjo = siembra.key("Tipo de Ajo", 0);
    int vistas = 0;
    Recordset rs = ejemplo.AbreStatic(
        "SELECT * FROM D_OPC WHERE TIPOMUESTREO = 'SIEMBRA' OR TIPOMUESTREO = 'RESIEMB' ORDER BY CODIGOPT");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigoPT = rs["CODIGOPT"].toString();
        Recordset par = ejemplo.AbreStatic("SELECT * FROM D_PARCELAS WHERE CODIGOPT = " + mdlSQL::Texto(codigoPT) +
                                           " AND ANIO = " + rs["CAMPAÑA"].toString());
        ASSERT_FALSE(par.Eof()) << codigoPT.toStdString();
        ++vistas;
        const QString variedad = v > 0 ? rs["DATO" + QString::number(v)].toString() : QString();
        if (v > 0 && !campoParcela.isEmpty()) {
            EXPECT_EQ(variedad, par[campoParcela].toString()) << codigoPT.toStdString();
        }
        if (C().nombre == "Arroz") {
            Recordset z = aux.AbreStatic("SELECT * FROM Z_VARIEDADES WHERE VARIEDAD = " + mdlSQL::Texto(variedad));
            ASSERT_FALSE(z.Eof()) << variedad.toStdString();
            EXPECT_EQ(rs["DATO2"].toString(), z["CODIGO"].toString()) << variedad.toStdString();
            EXPECT_EQ(rs["DATO6"].toString(), z["TIPOSEMILLA"].toString()) << variedad.toStdString();
            if (rs["TIPOMUESTREO"].toString() == "SIEMBRA") {
                EXPECT_EQ(par["DATO23"].toString(), rs["DATO2"].toString()) << codigoPT.toStdString();
            }
        }
        if (C().nombre == "Ajo") {
            ASSERT_GT(tipoAjo, 0);
            EXPECT_EQ(rs["DATO" + QString::number(tipoAjo)].toString(), par["DATO32"].toString())
                << codigoPT.toStdString();
        }
    }
    if (v > 0) {
        EXPECT_GT(vistas, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cultivos, SiembraPorCultivo, ::testing::Range(0, 17), NombreCultivo);

} // namespace
