// Record-type catalogues and the helpers on the sampling-datum definitions.
#include "FixtureRegistros.h"

#include <QComboBox>
#include <QListWidget>

#include "core/mdlFunciones.h"

using namespace mdlVariables;
using fixreg::ConBD;

namespace {

// Checks the loaders that turn catalogue tables into global arrays, and the lookups that run on
// those arrays. Each test writes rows into the tables made by SetUp, calls a loader, then reads
// the globals directly. The loaders return a count, which the tests store in gNumTipos themselves
// before they use the index lookups. The globals outlive a test, so what a test relies on has to
// be loaded or filled in that same test. The last test works on definitions held in the auxiliary
// database instead of bd.
class Catalogos : public ConBD {
protected:
    void SetUp() override
    {
        // B_OPC is written by hand without its key: a case lists one operation type twice.
        Crea({"CREATE TABLE B_OPC (TipoMuestreo TEXT(10), DESCOPC TEXT(60), DESCOPC2 TEXT(30), YGRAFICAS TEXT(10), "
              "DatoClave SHORT, DATODURACION SHORT, NoICO SHORT, DatoGraf SHORT, NORDEN SHORT)",
              TablaDeSerie("auxiliar.sql", "X_OPC"), TablaDeSerie("auxiliar.sql", "B_MUESTREOS"),
              TablaDeSerie("auxiliar.sql", "B_ANALISIS"), TablaDeSerie("auxiliar.sql", "X_ELABORADOS")});
    }
    void TearDown() override
    {
        // gBDAux is a global handle, so one opened by a test would stay open into the next; it is
        // closed before the base class tears down its own set-up.
        gBDAux().Cerrar();
        ConBD::TearDown();
    }
    // Adds n definition rows numbered 1 to n for one type. The operation catalogue gets its number
    // of data by counting these rows, so Datos("RIEGO", 3) is what puts the 3 in column 5 of that
    // type.
    void Datos(const QString& tipo, int n)
    {
        for (int i = 1; i <= n; ++i)
            bd.Ejecutar(QString("INSERT INTO X_OPC (TIPOMUESTREO, CODDATO) VALUES ('%1', %2)").arg(tipo).arg(i));
    }
};

TEST_F(Catalogos, TiposOpcEnOrdenDeCatalogo)
{
    // Rows go in out of order on purpose: the last column, NORDEN, gives 3, 1, 2, 4, and the
    // loaded array must follow it rather than the order of insertion.
    bd.Ejecutar("INSERT INTO B_OPC VALUES ('RIEGO', 'Riego', 'Rieg.', 'S', 0, 2, 12, 3, 3)");
    bd.Ejecutar("INSERT INTO B_OPC VALUES ('TRATFA0', 'Tratamiento', 'Trat.', Null, 0, 0, 1, 0, 1)");
    bd.Ejecutar("INSERT INTO B_OPC VALUES ('SIEMBRA', 'Siembra', 'Siem.', 'N', 2, 0, 4, 1, 2)");
    bd.Ejecutar("INSERT INTO B_OPC VALUES ('SIEMBRA', 'Repetida', 'Rep.', 'N', 0, 0, 4, 1, 4)");
    Datos("RIEGO", 3);
    Datos("SIEMBRA", 5);
    Datos("TRATFA0", 2);   // the application head has 19 data whatever X_OPC holds

    gNumTipos.Opc = mdlMuestreos::LeeTiposOpc(bd);
    ASSERT_EQ(gNumTipos.Opc, 4);
    // Joins columns 0 to 8 of one catalogue row. Column 5 is the counted number of data and the
    // others come from B_OPC, so RIEGO's 0, 2, 12, 3 show up as 0, then the count 3, then 2, 12,
    // 3.
    auto fila = [](int i) {
        QStringList l;
        for (int c = 0; c <= 8; ++c) l << gTiposOpc(c, i);
        return l.join("|");
    };
    // Row 0 stays blank because types are numbered from 1, which leaves index 0 free to mean "not
    // found" in the lookups below.
    EXPECT_EQ(fila(0), "||||||||");
    // The Null in YGRAFICAS is loaded as an empty text.
    EXPECT_EQ(fila(1), "TRATFA0|Tratamiento|Trat.||0|19|0|1|0");
    EXPECT_EQ(fila(2), "SIEMBRA|Siembra|Siem.|N|2|5|0|4|1");
    EXPECT_EQ(fila(3), "RIEGO|Riego|Rieg.|S|0|3|2|12|3");
    // The largest number of data over the types: 19 from TRATFA0, against 5 for SIEMBRA and 3 for
    // RIEGO.
    EXPECT_EQ(gMaxDatosOpc, 19);

    // SIEMBRA sits in rows 2 and 4 and the lookup gives the first, 2. The comparison is
    // case-sensitive, so "siembra" gives 0 just like an unknown or empty type.
    struct Caso {
        const char* tipo;
        int indice;
    } casos[] = {{"TRATFA0", 1}, {"SIEMBRA", 2}, {"RIEGO", 3}, {"siembra", 0}, {"PODA", 0}, {"", 0}};
    for (const auto& c : casos) EXPECT_EQ(mdlMuestreos::IndiceOpc(c.tipo), c.indice) << c.tipo;
    EXPECT_EQ(mdlMuestreos::NumDatosOpc(bd, "PODA"), 0);
    EXPECT_EQ(mdlMuestreos::NumDatosOpc(bd, "TRATFA0"), 19);
}

TEST_F(Catalogos, CatalogosVaciosAvisanYConservanLoAnterior)
{
    // One entry is put by hand in each of the three arrays, so that a loader which cleared its
    // array before finding the table empty would be noticed.
    fixreg::TiposOpc({{"SIEMBRA", 0}});
    gTiposMuestreo.Redim(3, 1);
    gTiposMuestreo(0, 1) = "A";
    gTiposAnalisis.Redim(8, 1);
    gTiposAnalisis(0, 1) = "NEMATOD";
    ui::GuionUI guion;
    // The expected boxes are scripted in the order of the three calls below; changing the order of
    // the calls means changing the script too.
    guion.MsgBox("Error al leer Tipos Operaciones de Cultivo ")
        .MsgBox("Error al leer Tipos de Muestreos ")
        .MsgBox(QString::fromUtf8("Error al leer Tipos Análisis "));
    EXPECT_EQ(mdlMuestreos::LeeTiposOpc(bd), 0);
    EXPECT_EQ(mdlMuestreos::LeeTiposMuestreo(bd), 0);
    EXPECT_EQ(mdlMuestreos::LeeTiposAnalisis(bd), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // The mask 0x70 keeps the icon bits of the message box style, so the buttons do not affect the
    // comparison.
    for (const auto& m : guion.Mostrados()) EXPECT_EQ(m.estilo & 0x70, int(ui::vbExclamation));
    EXPECT_EQ(gTiposOpc(0, 1), "SIEMBRA");
    EXPECT_EQ(gTiposMuestreo(0, 1), "A");
    EXPECT_EQ(gTiposAnalisis(0, 1), "NEMATOD");
}

TEST_F(Catalogos, TiposMuestreoYAnalisis)
{
    // NORDEN is again the reverse of the insertion order: 'F' must be loaded as row 1 and 'A' as
    // row 2.
    bd.Ejecutar("INSERT INTO B_MUESTREOS (TIPOMUESTREO, descMuestreo, numdatos, COLORBOTON, NORDEN) VALUES ('A', 'Trips', 5, 255, 2)");
    bd.Ejecutar("INSERT INTO B_MUESTREOS (TIPOMUESTREO, descMuestreo, numdatos, COLORBOTON, NORDEN) VALUES ('F', 'Fenología', 16, Null, 1)");
    bd.Ejecutar("INSERT INTO B_ANALISIS (TIPOMUESTREO, DESCANALISIS, NORDEN) VALUES ('NEMATOD', 'Nematodos', 2)");
    bd.Ejecutar("INSERT INTO B_ANALISIS (TIPOMUESTREO, DESCANALISIS, NORDEN) VALUES ('SUELO', 'Suelo', 1)");
    gNumTipos.Muestreo = mdlMuestreos::LeeTiposMuestreo(bd);
    gNumTipos.Analisis = mdlMuestreos::LeeTiposAnalisis(bd);
    ASSERT_EQ(gNumTipos.Muestreo, 2);
    ASSERT_EQ(gNumTipos.Analisis, 2);
    EXPECT_EQ(QStringList({gTiposMuestreo(0, 1), gTiposMuestreo(1, 1), gTiposMuestreo(2, 1), gTiposMuestreo(3, 1)}),
              QStringList({"F", QString::fromUtf8("Fenología"), "16", "0"}));   // no colour: "0"
    EXPECT_EQ(QStringList({gTiposMuestreo(0, 2), gTiposMuestreo(1, 2), gTiposMuestreo(2, 2), gTiposMuestreo(3, 2)}),
              QStringList({"A", "Trips", "5", "255"}));
    EXPECT_EQ(gMaxDatosMuestreo, 16);
    // The default values are indexed from 1 like the data, so 16 data need 17 elements, created as
    // 0.
    EXPECT_EQ(gValoresIniMuestreo.size(), 17u);
    EXPECT_EQ(gValoresIniMuestreo[16], 0.0f);
    EXPECT_EQ(mdlMuestreos::IndiceMuestreo("A"), 2);
    EXPECT_EQ(mdlMuestreos::IndiceMuestreo("a"), 0);
    EXPECT_EQ(gTiposAnalisis(0, 1), "SUELO");
    EXPECT_EQ(gTiposAnalisis(1, 2), "Nematodos");
    EXPECT_EQ(mdlMuestreos::IndiceAnalisis("NEMATOD"), 2);

    // Sets the defaults to -1, a value that differs from the 0 of a new array; the reload below
    // can then be seen to keep the array.
    mdlFunciones::MarcaTodosDatos();
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(gValoresIniMuestreo[static_cast<size_t>(i)], -1.0f);

    // Types without data: the default values are not re-created.
    bd.Ejecutar("UPDATE B_MUESTREOS SET numdatos = 0");
    EXPECT_EQ(mdlMuestreos::LeeTiposMuestreo(bd), 2);
    EXPECT_EQ(gMaxDatosMuestreo, 0);
    EXPECT_EQ(gValoresIniMuestreo.size(), 17u);
    EXPECT_EQ(gValoresIniMuestreo[1], -1.0f);

    QListWidget lista;
    QComboBox combo;
    bd.Ejecutar("UPDATE B_MUESTREOS SET numdatos = 5");
    // The array is reloaded so that the two lists are filled from a current catalogue and count.
    gNumTipos.Muestreo = mdlMuestreos::LeeTiposMuestreo(bd);
    mdlMuestreos::LlenaListaMuestreos(&lista);
    mdlMuestreos::LlenaListaMuestreos(&combo);
    ASSERT_EQ(lista.count(), 2);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(lista.item(1)->text(), "Trips");
    // Each list entry carries the character code of its type letter as its data, 70 for 'F' and 65
    // for 'A', not its index in the catalogue.
    EXPECT_EQ(lista.item(0)->data(Qt::UserRole).toInt(), int('F'));
    EXPECT_EQ(combo.itemText(0), QString::fromUtf8("Fenología"));
    EXPECT_EQ(combo.itemData(1).toInt(), int('A'));
}

TEST_F(Catalogos, AvisosYComentariosDeDatosDeMuestreo)
{
    // The definitions go into the auxiliary database while the table of the same name in bd stays
    // empty. The warnings found below can therefore come only from gBDAux, which LeeValoresAviso
    // uses without being given a handle.
    CreaBD(gBDAux(), env.Ruta("aux.mdb"),
           {TablaDeSerie("auxiliar.sql", "X_ELABORADOS"),
            "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO, COMENTARIO, VALORAVISO) VALUES ('A', 'A03', 'Ninfas', Null, 2.5)",
            "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO, COMENTARIO, VALORAVISO) VALUES ('A', 'A01', 'Adultos', 'Adultos por trampa', 5)",
            "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO, COMENTARIO, VALORAVISO) VALUES ('A', 'A02', 'Larvas', Null, Null)",
            "INSERT INTO X_ELABORADOS (TIPOMUESTREO, CODDATO, DESCDATO, COMENTARIO, VALORAVISO) VALUES ('B', 'B01', 'Otros', 'de B', 9)"});
    mdlMuestreos::LeeValoresAviso("A");
    // Each value lands at the number in its code, whatever the row order: A01 gives element 1, A03
    // element 3. The Null of A02 becomes 0, element 0 is unused and the row of type B is left out.
    EXPECT_EQ(gValoresAviso, std::vector<float>({0.0f, 5.0f, 0.0f, 2.5f}));
    mdlMuestreos::LeeValoresAviso("Z");   // a type without definitions has no warnings
    EXPECT_EQ(gValoresAviso.size(), 1u);

    EXPECT_EQ(mdlMuestreos::LeeComentarioDato(gBDAux(), "A", 1), "Adultos por trampa");
    // A Null comment and, on the next line, a datum without a definition both read as empty text,
    // so the caller cannot tell them apart.
    EXPECT_EQ(mdlMuestreos::LeeComentarioDato(gBDAux(), "A", 2), "");
    EXPECT_EQ(mdlMuestreos::LeeComentarioDato(gBDAux(), "A", 7), "");
    EXPECT_EQ(mdlMuestreos::LeeComentarioDato(bd, "A", 1), "");   // the handle given: empty table
}
}
