// What the built code reads from every crop's shipped databases: the entry types, agenda types,
// value lists, chart styles and reference data that the windows and modules look for must be
// there, in the form those readers expect.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "ComunDatos.h"
#include "charts/chartstyles/mdlGrafChart.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "parcels/mdlAct2Camp.h"
#include "startup/mdlPerfilCultivo.h"

using namespace datos_prueba;

namespace {

class ListasPorCultivo : public ::testing::TestWithParam<int> {
protected:
    const Cultivo& C() const { return Cultivos()[GetParam()]; }
    const mdlPerfilCultivo::Perfil& Perfil() const { return mdlPerfilCultivo::PerfilDe(C().numero); }
    // The template and the example, each opened as the program opens a data database.
    void AbreDatos(BDatos& plantilla, BDatos& ejemplo)
    {
        ui::GuionUI guion;
        ASSERT_EQ(plantilla.AbrirGrupo(Compartida(C().Plantilla())), 1);
        ASSERT_EQ(ejemplo.AbrirGrupo(Compartida(C().Ejemplo())), 1);
    }
};
// The operations sheet opens the calibre dialog from a datum of entry type 9 and weighs the
// classes on datum 3 of the same record: only the potato has such a datum, and its datum 3 is
// a number.
TEST_P(ListasPorCultivo, DatoDeCalibresSoloEnPatata)
{
    BDatos aux;
    ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
    const QStringList tipos = Columna(aux, "SELECT TIPOMUESTREO FROM X_OPC WHERE TIPOENTRADA = 9", "TIPOMUESTREO");
    if (C().nombre != "Patata") {
        EXPECT_TRUE(tipos.isEmpty()) << tipos.join(", ").toStdString();
        return;
    }
    ASSERT_FALSE(tipos.isEmpty()) << "ningún dato abre el diálogo de calibres";
    for (const QString& t : tipos) {
        const QStringList kg =
            Columna(aux, "SELECT TIPOENTRADA FROM X_OPC WHERE TIPOMUESTREO = '" + t + "' AND CODDATO = 3", "TIPOENTRADA");
        ASSERT_EQ(kg.size(), 1) << t.toStdString();
        EXPECT_TRUE(kg[0].toInt() == 2 || kg[0].toInt() == 3) << "el dato 3 de " << t.toStdString() << " no es un número";
        EXPECT_EQ(Columna(aux, "SELECT TIPOMUESTREO FROM B_OPC WHERE TIPOMUESTREO = '" + t + "'", "TIPOMUESTREO").size(), 1);
    }
}

// Agenda types 1 to 24 without gaps; the numbers the program gives a meaning to carry that meaning.
TEST_P(ListasPorCultivo, TiposDeAgendaDel1Al24)
{
    BDatos aux;
    ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
    QStringList esperados;
    for (int i = 1; i <= 24; ++i) esperados << QString::number(i);
    EXPECT_EQ(Columna(aux, "SELECT NORDEN FROM X_AGENDA ORDER BY NORDEN", "NORDEN"), esperados);
    auto desc = [&](int t) {
        return Columna(aux, QString("SELECT DESCTIPO FROM X_AGENDA WHERE NORDEN = %1").arg(t), "DESCTIPO").value(0);
    };
    struct Significado {
        int tipo;
        const char* contiene;
    } const significados[] = {{2, "Técnico"},       {3, "Productor"},       {6, "certificación"},
                              {13, "maquinaria"},   {23, "servicio técnico"}, {24, "Correo electrónico"}};
    for (const Significado& s : significados)
        EXPECT_TRUE(desc(s.tipo).contains(QString::fromUtf8(s.contiene), Qt::CaseInsensitive))
            << s.tipo << ": " << desc(s.tipo).toStdString();
    EXPECT_TRUE(desc(22).contains(C().nombre == "Dehesa" ? "ATRIA" : "Operador")) << desc(22).toStdString();
    // Each type is named once: the technical-service firm and the e-mail recipients have one type each.
    const QStringList todos = Columna(aux, "SELECT DESCTIPO FROM X_AGENDA", "DESCTIPO");
    EXPECT_EQ(QSet<QString>(todos.begin(), todos.end()).size(), todos.size());

    // The notebook's technical-service firm datum lists the firms of type 23, and the example's
    // firm is a card of that type.
    EXPECT_EQ(Columna(aux, "SELECT LISTAABIERTA FROM X_CUADERNOS WHERE CODDATO = 'C06'", "LISTAABIERTA"),
              QStringList{"A23"});
    BDatos plantilla, ejemplo;
    AbreDatos(plantilla, ejemplo);
    for (const QString& firma : Columna(ejemplo, "SELECT DATO6 FROM D_CUADERNOS", "DATO6"))
        EXPECT_EQ(Columna(ejemplo, "SELECT TIPODATO FROM D_AGENDA WHERE CODIGO = '" + firma + "'", "TIPODATO"),
                  QStringList{"23"})
            << firma.toStdString();
    // Every card of the example is of a shipped type.
    for (const QString& t : Columna(ejemplo, "SELECT DISTINCT TIPODATO FROM D_AGENDA", "TIPODATO"))
        EXPECT_TRUE(esperados.contains(t)) << t.toStdString();
}

// The machine card lists the holdings under the code of the holding datum ("P" and two digits)
// and captions the line with that datum's caption.
TEST_P(ListasPorCultivo, ListaDeExplotacionesConCodigoP)
{
    const QString dato = QString::fromUtf8(Perfil().DatoExplotacion);
    ASSERT_TRUE(dato.startsWith("DATO")) << "el perfil no nombra el dato de explotación";
    const QString codigo = P(dato.mid(4).toInt());
    BDatos aux;
    ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
    EXPECT_FALSE(Columna(aux, "SELECT DESCDATO FROM X_PARCELAS WHERE CODDATO = '" + codigo + "'", "DESCDATO")
                     .value(0)
                     .trimmed()
                     .isEmpty());
    BDatos plantilla, ejemplo;
    AbreDatos(plantilla, ejemplo);
    const QStringList explotaciones =
        Columna(ejemplo, "SELECT DESCDATO FROM Z_DATOS_PAR WHERE CODDATO = '" + codigo + "'", "DESCDATO");
    EXPECT_FALSE(explotaciones.isEmpty());
    for (const QString& m : Columna(ejemplo, "SELECT EXPLOTACION FROM D_MAQUINAS", "EXPLOTACION"))
        EXPECT_TRUE(explotaciones.contains(m)) << m.toStdString();
    // Every list code of the parcel sheet has the form the readers build.
    for (BDatos* bd : {&aux, &plantilla, &ejemplo})
        for (const QString& c : Columna(*bd, "SELECT DISTINCT CODDATO FROM Z_DATOS_PAR", "CODDATO"))
            EXPECT_TRUE(QRegularExpression("^P\\d\\d$").match(c).hasMatch()) << c.toStdString();
}

// The machine card's lists: machine type (2), make and model (3) and inspection result (52),
// in the auxiliary database and in both data databases; the example's machines and inspection
// take their values from them.
TEST_P(ListasPorCultivo, ListasDeMaquinaria)
{
    BDatos aux, plantilla, ejemplo;
    ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
    AbreDatos(plantilla, ejemplo);
    auto lista = [](BDatos& bd, int n) {
        return Columna(bd, QString("SELECT DESCDATO FROM Z_DATOS_OPC WHERE TIPOOPC = 'MAQUINA' AND CODDATO = %1").arg(n),
                       "DESCDATO");
    };
    for (BDatos* bd : {&aux, &plantilla, &ejemplo})
        for (int n : {2, 3, 52}) EXPECT_GE(lista(*bd, n).size(), 3) << "lista " << n;
    const QStringList tipos = lista(ejemplo, 2), marcas = lista(ejemplo, 3), resultados = lista(ejemplo, 52);
    for (const QString& t : Columna(ejemplo, "SELECT TIPO FROM D_MAQUINAS", "TIPO"))
        EXPECT_TRUE(tipos.contains(t)) << t.toStdString();
    for (const QString& m : Columna(ejemplo, "SELECT MARCAMODELO FROM D_MAQUINAS", "MARCAMODELO"))
        EXPECT_TRUE(marcas.contains(m)) << m.toStdString();
    for (const QString& r : Columna(ejemplo, "SELECT DATO2 FROM D_MAQUINAREV2", "DATO2"))
        EXPECT_TRUE(resultados.contains(r)) << r.toStdString();
}

// The two shipped chart styles apply whole, in the template and in the example, and bring a
// usable value scale and a chart-window mode (1 pie, 4 bars).
TEST_P(ListasPorCultivo, EstilosDeGraficaCompletos)
{
    BDatos plantilla, ejemplo;
    AbreDatos(plantilla, ejemplo);
    struct Caso {
        const char* codigo;
        short modo;
    } const casos[] = {{"Barras (estándar)", 4}, {"Sectores (estándar)", 1}};
    for (BDatos* bd : {&plantilla, &ejemplo}) {
        QStringList lista;
        ASSERT_TRUE(mdlGrafChart::LeeEstilos(*bd, lista));
        for (const Caso& c : casos) {
            const QString codigo = QString::fromUtf8(c.codigo);
            SCOPED_TRACE(codigo.toStdString());
            EXPECT_TRUE(lista.contains(codigo));
            // no empty column in the row
            Recordset rs = bd->AbreStatic("SELECT * FROM X_CONFCHART WHERE CODIGO = '" + codigo + "'");
            ASSERT_FALSE(rs.Eof());
            const QStringList campos = bd->Campos("X_CONFCHART");
            for (const QString& campo : campos) EXPECT_FALSE(rs[campo].isNull()) << campo.toStdString();
            mdlGrafChart::ChartEstilo e;
            short tipo = -1;
            ASSERT_TRUE(mdlGrafChart::AplicaEstiloChart(*bd, codigo, e, tipo));
            EXPECT_EQ(tipo, c.modo);
            EXPECT_GT(e.EscalaMaximo, 0);
            EXPECT_GE(e.EscalaDivMayor, 1);
            EXPECT_GT(e.Titulo.FuenteTam, 0);
            EXPECT_GT(e.Leyenda.FuenteTam, 0);
            EXPECT_GT(e.Pie.FuenteTam, 0);
        }
    }
}

// The parcel-reference data: the module that follows a recode finds exactly the data that the
// sheet fills from the list of reference parcels.
TEST_P(ListasPorCultivo, DatosDeReferenciaSeEncuentran)
{
    BDatos& aux = mdlVariables::gBDAux();
    ASSERT_TRUE(Abre(aux, Compartida(C().Auxiliar()), kClaveAux));
    QStringList esperados;
    for (const QString& c :
         Columna(aux, "SELECT CODDATO FROM X_PARCELAS WHERE TIPOENTRADA = 14 OR TIPOENTRADA = 15", "CODDATO"))
        esperados << "DATO" + QString::number(c.right(2).toInt());
    EXPECT_FALSE(esperados.isEmpty()) << "ningún dato de parcela de referencia";
    mdlVariables::gCamposRefParcela.clear();
    EXPECT_EQ(mdlAct2Camp::LeeCamposReferencia(), 1);
    QStringList leidos = mdlVariables::gCamposRefParcela;
    leidos.sort();
    esperados.sort();
    EXPECT_EQ(leidos, esperados);
    aux.Cerrar();

    // The example's references name one of its parcels as the reference text does (its
    // identification, then its code), so that a recode of that parcel rewrites them.
    BDatos plantilla, ejemplo;
    AbreDatos(plantilla, ejemplo);
    QSet<QString> parcelas;
    Recordset rs = ejemplo.AbreStatic("SELECT * FROM D_PARCELAS");
    for (; !rs.Eof(); rs.MoveNext())
        parcelas.insert(mdlAct2Camp::TextoReferenciaParcela(rs["DATO1"].toString(), rs["CODPROVINCIA"].toString(),
                                                            rs["CODTERMINO"].toString(), rs["CODPARCELA"].toString()));
    for (const QString& campo : esperados)
        for (const QString& v : Columna(ejemplo, "SELECT " + campo + " FROM D_PARCELAS WHERE " + campo + " <> ''", campo))
            EXPECT_TRUE(v == "(X - Parcela de referencia)" || parcelas.contains(v)) << campo.toStdString() << ": " << v.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, ListasPorCultivo, ::testing::Range(0, 17), NombreCultivo);

// The mobile program's species codes of the vegetables cycles: one for each species of the
// vegetables crop, named as its species datum lists it, with the vegetables crop number.
TEST(ListasComunes, EspeciesDeLosCiclosDeHorticolas)
{
    const Cultivo& hort = Cultivos()[10];
    ASSERT_EQ(hort.nombre, "Horticolas");
    const int datoEspecie = mdlPerfilCultivo::PerfilDe(10).NumDatoEspecie;
    ASSERT_GT(datoEspecie, 0);
    BDatos aux, comun;
    ASSERT_TRUE(Abre(aux, Compartida(hort.Auxiliar()), kClaveAux));
    ASSERT_TRUE(Abre(comun, Compartida("UCCmn.MDB"), kClaveAux));
    const QStringList especies =
        Columna(aux, "SELECT DESCDATO FROM Z_DATOS_PAR WHERE CODDATO = '" + P(datoEspecie) + "'", "DESCDATO");
    ASSERT_FALSE(especies.isEmpty());
    for (const QString& e : especies) {
        Recordset rs = comun.AbreStatic("SELECT * FROM Z_zCULTIVOS WHERE CULTIVO = '" + e + "'");
        ASSERT_FALSE(rs.Eof()) << "sin código de especie: " << e.toStdString();
        EXPECT_EQ(rs["CODULVERA"].toString(), "10") << e.toStdString();
        EXPECT_EQ(rs["CULTIVO"].toString(), e) << "escrita como la lista de especies";
        EXPECT_FALSE(rs["CODDAFE"].toString().trimmed().isEmpty());
    }
    // The crops keep their own codes.
    for (const Cultivo& c : Cultivos()) {
        const QString num = QString("%1").arg(c.numero, 2, 10, QChar('0'));
        EXPECT_GE(Columna(comun, "SELECT CODDAFE FROM Z_zCULTIVOS WHERE CODULVERA = '" + num + "'", "CODDAFE").size(), 1)
            << c.nombre.toStdString();
    }
}
}  // namespace
