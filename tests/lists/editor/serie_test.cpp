// The list tools on the shipped vegetables databases: the example's tables travel to a new
// database made from the template, and the editor shows the crop's own residue-limit columns.
#include "FixtureEditor.h"

#include <QComboBox>
#include <QTableView>

#include "lists/frmOpenList.h"
#include "lists/mdlFuncionesListas.h"
#include "startup/mdlArranque.h"

using namespace fixed;

namespace {

class Serie : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        EstadoInicial();
        const QString prog = env.CarpetaPrograma();
        for (const char* f : {"ULVHorti.ejp", "ULVHorti4.MDB", "UCHorti.MDB"})
            ASSERT_TRUE(QFile::copy(prog + "/" + f, env.Ruta(f))) << f;
        ASSERT_EQ(mdlVariables::gBDAux().Abrir(env.Ruta("UCHorti.MDB"), mdlArranque::ClaveAuxiliar), 1);
        ASSERT_EQ(bd.AbrirGrupo(env.Ruta("ULVHorti.ejp")), 1);
        mdlVariables::gRutaBD = env.Ruta("ULVHorti.ejp");
    }
    void TearDown() override
    {
        bd.Cerrar();
        mdlVariables::gBDAux().Cerrar();
        mdlVariables::gRutaBD.clear();
    }
    EntornoPrueba env{true};
    BDatos bd;
};

TEST_F(Serie, ExampleTablesTravelToANewDatabase)
{
    ui::GuionUI g;
    for (const auto& [tabla, fichero] : {std::pair{"PRODUCTOS_PI", "MACTIVAS.TXT"}, std::pair{"PRODUCTOS", "PRODUCTOS.TXT"},
                                         std::pair{"LMR", "LMR.TXT"}}) {
        SCOPED_TRACE(fichero);
        const QString todo = QString("SELECT * FROM ") + tabla;
        const QStringList antes = Filas(bd, todo);
        ASSERT_FALSE(antes.isEmpty());
        ASSERT_EQ(mdlFunciones::ExportaTablaProductos(bd, tabla, env.Carpeta(), fichero), 1);
        BDatos nueva;
        ASSERT_EQ(nueva.AbrirGrupo(env.Ruta("ULVHorti4.MDB")), 1);
        nueva.Ejecutar(QString("DELETE * FROM ") + tabla);
        EXPECT_EQ(mdlFunciones::ImportaTablaProductos(nueva, tabla, env.Carpeta(), fichero), 1);
        QStringList despues = Filas(nueva, todo), esperadas = antes;
        despues.sort();
        esperadas.sort();
        EXPECT_EQ(despues, esperadas);
        nueva.Cerrar();
    }
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(Serie, TheEditorShowsTheCropsListsAndLimitColumns)
{
    ui::GuionUI g;
    g.Ventana("frmOpenList", [&](QDialog& d) {
        auto& f = static_cast<frmOpenList&>(d);
        EXPECT_EQ(f.TabActual(), 8);
        EXPECT_EQ(f.Adodc1->Campos().size(), 11);
        EXPECT_TRUE(f.Adodc1->Campos().contains(QString::fromUtf8("LMR_Melón"), Qt::CaseInsensitive));
        EXPECT_GT(f.cmbDatParcela->count(), 0);
        EXPECT_GT(f.cmbOpc->count(), 1);
        EXPECT_GT(f.cmbProductos->count(), 0);
        f.SeleccionaTab(4);
        EXPECT_GT(f.Adodc1->Filas(), 0);
        return 0;
    });
    frmOpenList dlg;
    dlg.BD = &bd;
    int def = 8;
    QString a, b;
    EXPECT_EQ(dlg.Mostrar(def, a, b), 0);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

}  // namespace
