// The agenda's list of entities on a small database: the cards of the chosen type merged with
// the names typed in the data fields tied to that type, each name once.
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include "../FixtureRegistros.h"
#include "registers/frmAgenda.h"

using namespace mdlVariables;

namespace {

class ListaAgenda : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        gCultivo = "Horticolas";
        gModoATRIA = "Operador";
        gClave.clear();
        QStringList aux = {TablaDeSerie("auxiliar.sql", "X_AGENDA"), TablaDeSerie("auxiliar.sql", "X_PARCELAS"),
                           TablaDeSerie("auxiliar.sql", "X_OPC"), TablaDeSerie("auxiliar.sql", "X_CUADERNOS")};
        for (int t = 1; t <= 22; ++t)
            aux << QString("INSERT INTO X_AGENDA (NORDEN, NOICO, DESCTIPO, DESCDATO1) VALUES (%1, %1, 'Tipo %2', "
                           "'Nombre')")
                       .arg(t)
                       .arg(t, 2, 10, QChar('0'));
        aux << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, CAMPOAGENDA) VALUES ('P05', 'Técnico', 2)"
            << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, CAMPOAGENDA) VALUES ('P06', 'Asesor', 2)"
            << "INSERT INTO X_PARCELAS (CODDATO, DESCDATO, CAMPOAGENDA) VALUES ('P07', 'Operador', 22)"
            << "INSERT INTO X_OPC (TIPOMUESTREO, CODDATO, DESCDATO, CAMPOAGENDA) VALUES ('SUELTA', 8, 'Técnico', 2)"
            << "INSERT INTO X_CUADERNOS (CODDATO, DESCDATO, CAMPOAGENDA) VALUES ('C04', 'Técnico', 2)";
        CreaBD(gBDAux(), env.Ruta("aux.mdb"), aux);
        CreaBD(bd, env.Ruta("datos.mdb"),
               EsquemaDeSerie("datos.sql", {"D_AGENDA", "D_PARCELAS", "D_OPC", "D_ANALISIS", "D_CUADERNOS",
                                            "Z_DATOS_PAR", "Z_DATOS_OPC"}));
        auto parcela = [&](const QString& cod, const QString& d5, const QString& d6, const QString& d7) {
            bd.Ejecutar("INSERT INTO D_PARCELAS (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO5, DATO6, DATO7) "
                        "VALUES ('04', '902', '" + cod + "', 2024, " + d5 + ", " + d6 + ", " + d7 + ")");
        };
        parcela("1", "'Ana'", "'Luis'", "'01/04-00470'");
        parcela("2", "'   '", "Null", "'01/04-00471'");
        parcela("3", "'Luis'", "'ANA'", "Null");
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('Ana', 2, 'Ana Ruiz')");
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('Ana', 3, 'Otra')");
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('01/04-00470', 22, 'Juan')");
        const QStringList suelta = {"", "", "", "", "", "", "", "Marta"};
        const QStringList riego = {"", "", "", "", "", "", "", "Regante"};
        InsertaOpc(bd, "04", "902", "1", 2024, 2024, 100, "SUELTA", "1", suelta);
        InsertaOpc(bd, "04", "902", "1", 2024, 2024, 101, "RIEGO", "1", riego);
        bd.Ejecutar("INSERT INTO D_ANALISIS (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, TIPOMUESTREO, DIAJES, "
                    "DATOB1, DATOB4) VALUES ('04', '902', '1', 2024, 'SUELO', 2024100, 'A-1', 'Laboratorio Sur')");
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, DATO4) VALUES ('01/04-00470/24', 'Pedro')");
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, DATO4) VALUES ('01-04-00470', 'Antiguo')");
    }
    void TearDown() override
    {
        bd.Cerrar();
        gBDAux().Cerrar();
        gModoATRIA.clear();
    }
    // Names listed for a type when the agenda opens on it.
    QStringList Lista(int tipo, const QString& ente = "x")
    {
        QStringList nombres;
        ui::GuionUI guion;
        guion.Ventana("frmAgenda", [&](QDialog& d) {
            auto& a = static_cast<frmAgenda&>(d);
            for (int i = 0; i < a.lvwLista->topLevelItemCount(); ++i) nombres << a.lvwLista->topLevelItem(i)->text(1);
            return 0;
        });
        frmAgenda::Abre(&bd, ente, tipo);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        return nombres;
    }

    EntornoPrueba env;
    BDatos bd;
};

// Cards and parcel, operation, analysis and notebook values of the type, sorted and each once
// (letter case ignored); blanks, other types, other record types and old-form notebooks add
// nothing.
TEST_F(ListaAgenda, UneFichasYDatosDelTipoUnaVezCadaNombre)
{
    struct Caso {
        int tipo;
        QStringList nombres;
    };
    const QList<Caso> casos = {
        {2, {"Ana", "Luis", "Marta", "Pedro"}},
        {3, {"Ana"}},
        {12, {"Laboratorio Sur"}},
        {22, {"01/04-00470", "01/04-00471"}},
        {5, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(Lista(c.tipo), c.nombres);
    }
}

// In ATRIA mode the parcel datum tied to operators adds nothing; their cards still show.
TEST_F(ListaAgenda, EnModoATRIALosOperadoresSoloSonFichas)
{
    gModoATRIA = "ATRIA";
    EXPECT_EQ(Lista(22), QStringList{"01/04-00470"});
}

// A type that no definition has opens with no type chosen and an empty list; the card of a
// name is shown with its lines.
TEST_F(ListaAgenda, TipoDesconocidoYFichaMostrada)
{
    EXPECT_EQ(Lista(30), QStringList());
    ui::GuionUI guion;
    QString linea1, nombre;
    guion.Ventana("frmAgenda", [&](QDialog& d) {
        auto& a = static_cast<frmAgenda&>(d);
        nombre = a.lblNombre->text();
        linea1 = a.TextoLinea(1);
        return 0;
    });
    frmAgenda::Abre(&bd, "ana", 2);
    EXPECT_EQ(nombre, "Ana");
    EXPECT_EQ(linea1, "Ana Ruiz");
}

}  // namespace
