// What the shipped sheets of every crop promise the windows that use them: the examples fit
// the lengths their sheets allow, the sugar-beet varieties and the wooded-pasture regeneration
// own the data their dialogs write, the sampling warning values do not refuse ordinary counts
// (on the sheet nor on the network card),
// the derived sampling data follow the rule format the samplings sheet reads, and the
// residue-limit list opens from the box that takes a substance.
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "ComunDatos.h"
#include "core/Recordset.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "startup/mdlPerfilCultivo.h"

using namespace datos_prueba;

namespace {

// One row of a parcel sheet's definition.
struct DatoParcela {
    QString desc;
    int tipo = 0;
    int maximo = 0;   // MAXCARACTER, 0 = none
};

class HojasPorCultivo : public ::testing::TestWithParam<int> {
protected:
    const Cultivo& C() const { return Cultivos()[GetParam()]; }

    void SetUp() override
    {
        ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
        ASSERT_TRUE(Abre(ejemplo, Compartida(C().Ejemplo()), QString()));
        Recordset rs = aux.AbreStatic("SELECT CODDATO, DESCDATO, TIPOENTRADA, MAXCARACTER FROM X_PARCELAS");
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = rs["CODDATO"].toString().mid(1).toInt();
            hoja[n] = {rs["DESCDATO"].toString(), int(mdlValores::NzNum(rs["TIPOENTRADA"].Value())),
                       int(mdlValores::NzNum(rs["MAXCARACTER"].Value()))};
        }
    }

    // Numbers of the parcel data of one entry type.
    QList<int> DeTipo(int tipo) const
    {
        QList<int> r;
        for (auto it = hoja.cbegin(); it != hoja.cend(); ++it)
            if (it->tipo == tipo) r << it.key();
        return r;
    }

    BDatos aux, ejemplo;
    QMap<int, DatoParcela> hoja;
};

// The example's parcel texts are shown and saved whole: none is longer than its datum allows
// (the identification 20 characters, every other datum its MAXCARACTER).
TEST_P(HojasPorCultivo, ElEjemploCabeEnLosLimitesDeSuHoja)
{
    Recordset rs = ejemplo.AbreStatic("SELECT * FROM D_PARCELAS");
    ASSERT_FALSE(rs.Eof());
    for (; !rs.Eof(); rs.MoveNext()) {
        for (auto it = hoja.cbegin(); it != hoja.cend(); ++it) {
            const int maximo = it.key() == 1 ? 20 : it->maximo;
            if (maximo <= 0) continue;
            const QString v = rs["DATO" + QString::number(it.key())].toString();
            EXPECT_LE(v.size(), maximo) << "P" << it.key() << " " << v.toStdString();
        }
    }
}

// Entry type 16 opens the sugar-beet varieties dialog, which writes data 32 and 57 to 60: in
// sugar beet exactly those data have it (so no other datum is overwritten by the dialog), and
// no other crop has such a datum.
TEST_P(HojasPorCultivo, LasVariedadesDeRemolachaTienenSusDatos)
{
    const QList<int> tipo16 = DeTipo(16);
    if (C().nombre != "Remolacha") {
        EXPECT_TRUE(tipo16.isEmpty());
        return;
    }
    EXPECT_EQ(tipo16, (QList<int>{32, 57, 58, 59, 60}));
    // the contract data are still on the sheet, elsewhere
    for (const QString& d : {QString("Fecha de contratación"), QString("Nº de contrato con la azucarera"),
                             QString("Toneladas contratadas"), QString("Centro de recepción")}) {
        int n = 0;
        for (auto it = hoja.cbegin(); it != hoja.cend(); ++it)
            if (it->desc == d) n = it.key();
        EXPECT_GT(n, 0) << d.toStdString();
        EXPECT_FALSE(tipo16.contains(n)) << d.toStdString();
    }
}

// The regeneration breakdown of entry type 18 writes its datum and the next one, and type 19
// its datum and the previous one: the two always come as a pair, and never on the irrigation
// data that new irrigation records copy.
TEST_P(HojasPorCultivo, LaRegeneracionOcupaUnParDeDatosPropio)
{
    for (int n : DeTipo(18)) {
        EXPECT_TRUE(hoja.contains(n + 1)) << n;
        EXPECT_EQ(hoja.value(n + 1).tipo, 19) << "P" << n + 1 << " " << hoja.value(n + 1).desc.toStdString();
    }
    for (int n : DeTipo(19)) EXPECT_EQ(hoja.value(n - 1).tipo, 18) << "P" << n - 1;
    mdlPerfilCultivo::PerfilCultivo(C().numero);
    for (const QString& riego : {mdlVariables::gDatoRiego1, mdlVariables::gDatoRiego2}) {
        if (riego.isEmpty()) continue;
        const int n = riego.mid(4).toInt();
        EXPECT_FALSE(hoja.value(n).tipo == 18 || hoja.value(n).tipo == 19) << riego.toStdString();
        EXPECT_GT(hoja.value(n).tipo, 300) << riego.toStdString() << " " << hoja.value(n).desc.toStdString();
    }
    if (C().nombre == "Dehesa") {
        EXPECT_EQ(DeTipo(18).size(), 1);
    }
}

// The price figure of a sugar-beet delivery is computed into datum 8 from data 4, 7 and 6:
// sugar beet ships one record type with that datum, and no other crop has the entry type.
TEST_P(HojasPorCultivo, ElIEADeLaRemolachaTieneSuDato)
{
    QStringList tipos;
    Recordset rs = aux.AbreStatic("SELECT TIPOMUESTREO, CODDATO FROM X_OPC WHERE TIPOENTRADA = 8");
    for (; !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(rs["CODDATO"].toInt(), 8) << rs["TIPOMUESTREO"].toString().toStdString();
        tipos << rs["TIPOMUESTREO"].toString();
    }
    if (C().nombre != "Remolacha") {
        EXPECT_TRUE(tipos.isEmpty()) << tipos.join(",").toStdString();
        return;
    }
    ASSERT_EQ(tipos.size(), 1);
    for (int n : {4, 6, 7}) {
        Recordset d = aux.AbreStatic(QString("SELECT TIPOENTRADA FROM X_OPC WHERE TIPOMUESTREO = '%1' AND CODDATO = %2")
                                         .arg(tipos[0])
                                         .arg(n));
        ASSERT_FALSE(d.Eof()) << n;
        EXPECT_EQ(d["TIPOENTRADA"].toInt(), 3) << n;
    }
    EXPECT_GT(Cuenta(aux, "Z_IndPrecios"), 0);
}

// A warning value of 5 or less is a hard maximum of the sampling sheet: only scales have one,
// and it is the scale's top; the example's own samplings pass every warning rule.
TEST_P(HojasPorCultivo, LosAvisosDeMuestreoNoRechazanConteos)
{
    static const QRegularExpression escala(R"(\(0\s*(?:a|-)\s*(\d+)\))");
    QMap<QString, double> avisos;
    Recordset rs = aux.AbreStatic("SELECT CODDATO, DESCDATO, VALORAVISO FROM X_ELABORADOS");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString cod = rs["CODDATO"].toString(), desc = rs["DESCDATO"].toString();
        const double w = mdlValores::NzNum(rs["VALORAVISO"].Value());
        avisos[cod] = w;
        const auto m = escala.match(desc);
        if (w > 0 && w <= 5) {
            EXPECT_TRUE(m.hasMatch()) << cod.toStdString() << " " << desc.toStdString() << " = " << w;
            if (m.hasMatch()) {
                EXPECT_EQ(w, m.captured(1).toDouble()) << cod.toStdString();
            }
        }
    }
    Recordset mu = ejemplo.AbreStatic("SELECT * FROM D_MUESTREOS");
    for (; !mu.Eof(); mu.MoveNext()) {
        const QString tipo = mu["TIPOMUESTREO"].toString();
        for (int n = 1; n <= 20; ++n) {
            const QString cod = tipo + QString("%1").arg(n, 2, 10, QChar('0'));
            const QVariant v = mu["DATO" + QString::number(n)].Value();
            if (v.isNull() || !avisos.contains(cod)) continue;
            const double w = avisos[cod];
            if (w > 0 && w <= 5) {
                EXPECT_LE(v.toDouble(), w) << cod.toStdString();
            }
        }
    }
}

// The network card's line of a sampling datum warns and refuses as the samplings sheet does for
// that datum: its warning value is the sheet's, so the card takes every value the sheet takes.
TEST_P(HojasPorCultivo, LaFichaVESOTieneLosAvisosDeLaHoja)
{
    QMap<QString, double> avisos;
    for (Recordset rs = aux.AbreStatic("SELECT CODDATO, VALORAVISO FROM X_ELABORADOS"); !rs.Eof(); rs.MoveNext())
        avisos[rs["CODDATO"].toString()] = mdlValores::NzNum(rs["VALORAVISO"].Value());
    int lineas = 0;
    for (Recordset rs = aux.AbreStatic("SELECT CODDATO, VALORMAX FROM X_FICHA_VESO WHERE TIPOENTRADA = 0");
         !rs.Eof(); rs.MoveNext()) {
        const QString cod = rs["CODDATO"].toString();
        ASSERT_TRUE(avisos.contains(cod)) << cod.toStdString();
        EXPECT_EQ(mdlValores::NzNum(rs["VALORMAX"].Value()), avisos[cod]) << cod.toStdString();
        ++lineas;
    }
    EXPECT_GT(lineas, 0);
}

// Derived sampling data: the rule is the derived datum's code of the same type (not the datum
// itself) and "000", "D50", "X50", "A00" or a letter P, H, S, A with a numeric parcel datum.
// The two crops that read the rules ship the derivations they need.
TEST_P(HojasPorCultivo, LasRelacionesDeMuestreoSiguenSuFormato)
{
    static const QRegularExpression formato(R"(^([A-Z])(\d\d)(000|D50|X50|A00|([PHSA])(\d\d))$)");
    QSet<QString> codigos;
    {
        Recordset rs = aux.AbreStatic("SELECT CODDATO FROM X_ELABORADOS");
        for (; !rs.Eof(); rs.MoveNext()) codigos.insert(rs["CODDATO"].toString());
    }
    int reglas = 0;
    Recordset rs = aux.AbreStatic("SELECT TIPOMUESTREO, CODDATO, RELACION FROM X_ELABORADOS WHERE RELACION IS NOT NULL");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString cod = rs["CODDATO"].toString(), rel = rs["RELACION"].toString();
        SCOPED_TRACE(cod.toStdString() + " " + rel.toStdString());
        const auto m = formato.match(rel);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), rs["TIPOMUESTREO"].toString());
        EXPECT_TRUE(codigos.contains(rel.left(3)));
        EXPECT_NE(rel.left(3), cod);
        if (!m.captured(4).isEmpty()) {
            const int p = m.captured(5).toInt();
            ASSERT_TRUE(hoja.contains(p));
            EXPECT_TRUE(hoja[p].tipo == 2 || hoja[p].tipo == 3) << hoja[p].desc.toStdString();
        }
        ++reglas;
    }
    if (C().nombre == "Remolacha" || C().nombre == "Dehesa") {
        EXPECT_GT(reglas, 0);
    }
}

// The residue-limit list (entry type 1000) opens from a value row's qualifier box, where the
// substance goes; the value box takes the result.
TEST(HojasAnalisis, LaListaDeResiduosAbreDesdeElCalificador)
{
    QStringList bases = {Compartida("UCCmn.MDB")};
    for (const Cultivo& c : Cultivos()) bases << Compartida(c.Auxiliar());
    int residuos = 0;
    for (const QString& b : bases) {
        SCOPED_TRACE(b.toStdString());
        BDatos bd;
        ASSERT_TRUE(Abre(bd, b, kClaveAux));
        if (!bd.ExisteTabla("X_ANALISIS")) continue;
        Recordset rs = bd.AbreStatic("SELECT TIPOMUESTREO, CODDATO, TIPOENTRADA, TIPOENTRADA2, POSXDATO2 FROM X_ANALISIS");
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string cod = (rs["TIPOMUESTREO"].toString() + " " + rs["CODDATO"].toString()).toStdString();
            EXPECT_NE(int(mdlValores::NzNum(rs["TIPOENTRADA"].Value())), 1000) << cod;
            if (int(mdlValores::NzNum(rs["TIPOENTRADA2"].Value())) == 1000) {
                EXPECT_GT(int(mdlValores::NzNum(rs["POSXDATO2"].Value())), 0) << cod;
                ++residuos;
            }
        }
    }
    EXPECT_GT(residuos, 0);
}

INSTANTIATE_TEST_SUITE_P(Cultivos, HojasPorCultivo, ::testing::Range(0, 17), NombreCultivo);

} // namespace
