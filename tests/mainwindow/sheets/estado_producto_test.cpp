// The product status box of the operations sheet on the vegetables example: highlighting a
// trade name or an active substance in an open product list shows, beside the list, where the
// substance may not be used and its integrated-production status with its warning images and
// the restriction link; richness and company lines leave it alone, and it closes with the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "EjemploHorticolas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {

class EstadoProducto : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        bd.Ejecutar("DELETE FROM D_OPC WHERE CODPROVINCIA = '04' AND CODTERMINO = '902'");
        InsertaOpc(bd, kProv, kTerm, kParc, kCampania, 2024, 249, "SIEMBRA", "Pitenza",
                   {"Trasplante", "Tomate", "Pitenza"});
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The sowing shown on the operations tab, the window unlocked.
    frmMain* AbreSiembra()
    {
        frmMain* f = Abre(10);
        if (!f || !IrA(f, kProv, kTerm, kCampania, kParc, kNombre)) return nullptr;
        f->tbsDatos->Selecciona(4);
        if (f->TipoFicha[2] != "SIEMBRA") return nullptr;
        f->mnuAbrirBD_Click();
        return f;
    }

    // Highlights a line of the open list as the arrow keys or a single click do.
    static void Resalta(frmMain* f, const QString& linea)
    {
        const int i = int(Lineas(f->lstOpc).indexOf(linea));
        ASSERT_GE(i, 0) << linea.toStdString();
        f->lstOpc->setCurrentRow(i);
    }

    // The integrated-production row of one substance of the seed treatments.
    void PonPI(const QString& materia, const QString& noAutorizado, const QString& restriccion,
               const QString& propuestos)
    {
        auto v = [](const QString& s) { return s.isEmpty() ? QStringLiteral("Null") : mdlSQL::Texto(s); };
        bd.Ejecutar("UPDATE PRODUCTOS_PI SET NO_AUTORIZADO_EN = " + v(noAutorizado) + ", RESTRICCION_PI = " +
                    v(restriccion) + ", PROPUESTOS_PI = " + v(propuestos) +
                    " WHERE MATERIA_ACTIVA = " + mdlSQL::Texto(materia));
    }

    BDatos bd;
};

TEST_F(EstadoProducto, CajaOcultaJuntoALaListaConSusEnlaces)
{
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->pctRestricc, nullptr);
    EXPECT_TRUE(f->pctRestricc->isHidden());
    ASSERT_NE(f->pctRestricc->layout(), nullptr);   // its texts, images and links laid out in it
    EXPECT_EQ(f->lblPI->text(), "Producción integrada:");
    // the two links live in the box
    EXPECT_EQ(f->lblVerRestricc->parentWidget(), f->pctRestricc);
    EXPECT_EQ(f->lblVerTProduc->parentWidget(), f->pctRestricc);
    ASSERT_EQ(f->imgBomb.size(), 4u);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(f->imgBomb[i]->pixmap().isNull()) << i;
}

// Each status of a substance as its line is highlighted in the substance list.
TEST_F(EstadoProducto, EstadoDeLaMateriaResaltada)
{
    struct Caso {
        const char* que;
        QString noAutorizado, restriccion, propuestos;
        bool sinFilaPI;
        QString textoRestricc;
        bool bomba1, bomba2, bomba3, enlaceRestricc;
    };
    const Caso casos[] = {
        {"con restricciones", "Autorizado en Hortícolas", "Solo en semillero", "SI", false,
         " Autorizado con Restricciones: Solo en semillero", false, false, true, true},
        {"autorizado", "Autorizado en Hortícolas", "", "SI", false, "    Autorizado ", false, false, false, false},
        {"no propuesto", "", "", "NO", false, "   No Autorizado ", false, true, false, false},
        {"sin propuesta", "", "", "", false, "   No Autorizado ", false, true, false, false},
        {"usos limitados", "Autorizado sólo en semillero, excepto lechuga", "", "SI", false, "    Autorizado ",
         true, false, false, false},
        {"sólo sin excepto", "Autorizado sólo en semillero", "", "SI", false, "    Autorizado ", false, false, false,
         false},
        {"sin fila", "", "", "", true, "   No Autorizado ", false, true, false, false},
    };
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    f->txtDOpc[kMateria]->setText("FLUDIOXONIL");
    f->txtDOpc_Click(kMateria);
    ASSERT_FALSE(f->lstOpc->isHidden());
    // the line preselected as the list opens shows its status at once
    EXPECT_FALSE(f->pctRestricc->isHidden());
    EXPECT_EQ(f->lblRestricc->text(), "    Autorizado ");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (c.sinFilaPI)
            bd.Ejecutar("DELETE FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = 'METALAXIL-M'");
        else
            PonPI("METALAXIL-M", c.noAutorizado, c.restriccion, c.propuestos);
        Resalta(f, "METALAXIL-M");
        EXPECT_FALSE(f->pctRestricc->isHidden());
        EXPECT_EQ(f->lblNoAutorizen->text(), c.noAutorizado);
        EXPECT_EQ(f->lblRestricc->text(), c.textoRestricc);
        EXPECT_EQ(!f->imgBomb[1]->isHidden(), c.bomba1);
        EXPECT_EQ(!f->imgBomb[2]->isHidden(), c.bomba2);
        EXPECT_EQ(!f->imgBomb[3]->isHidden(), c.bomba3);
        EXPECT_EQ(!f->lblVerRestricc->isHidden(), c.enlaceRestricc);
        // at the left of the list, up to it, 195 twips above it
        EXPECT_EQ(f->pctRestricc->y(), f->lstOpc->y() - ui::Px(195));
        EXPECT_GE(f->pctRestricc->x(), 0);
        EXPECT_LT(f->pctRestricc->geometry().right(), f->lstOpc->x());
        EXPECT_GE(f->pctRestricc->height(), f->pctRestricc->minimumSizeHint().height());
        // back to the first substance: its own status, the images of the other gone
        Resalta(f, "FLUDIOXONIL");
        EXPECT_EQ(f->lblRestricc->text(), "    Autorizado ");
        for (int i = 1; i <= 3; ++i) EXPECT_TRUE(f->imgBomb[i]->isHidden()) << i;
    }
}

// A trade name shows the status of its product's substance; the richness and company lists
// leave the box as it was; choosing a line, Esc, and a crop without the box close or keep it
// hidden.
TEST_F(EstadoProducto, NombreComercialRiquezaYCierre)
{
    PonPI("FLUDIOXONIL", "", "Solo en semillero", "SI");
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    f->txtDOpc_Click(kNombreCom);
    ASSERT_FALSE(f->lstOpc->isHidden());
    Resalta(f, "Fludio Max FS");
    EXPECT_FALSE(f->pctRestricc->isHidden());
    EXPECT_EQ(f->lblRestricc->text(), " Autorizado con Restricciones: Solo en semillero");
    // the restriction link reads whole (its caption comes from the crop's table)
    EXPECT_EQ(f->lblVerRestricc->text(), "Ver tabla de restricciones");
    EXPECT_GE(f->lblVerRestricc->width(), ui::AnchoTexto(f->lblVerRestricc));
    Resalta(f, "Metala Pro ES");
    EXPECT_EQ(f->lblRestricc->text(), "    Autorizado ");
    // choosing closes the box with the list
    f->lstOpc_DblClick();
    EXPECT_TRUE(f->lstOpc->isHidden());
    EXPECT_TRUE(f->pctRestricc->isHidden());

    // the richness list of the substance chosen: no status shown
    f->txtDOpc[kNombreCom]->clear();
    f->txtDOpc[kEmpresa]->clear();
    f->txtDOpc[kMateria]->setText("FLUDIOXONIL");
    f->txtDOpc_Click(kRiqueza);
    ASSERT_FALSE(f->lstOpc->isHidden());
    EXPECT_TRUE(f->pctRestricc->isHidden());
    f->OcultaListas();

    // Esc closes both
    f->txtDOpc_Click(kMateria);
    ASSERT_FALSE(f->pctRestricc->isHidden());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f->lstOpc, &esc);
    EXPECT_TRUE(f->lstOpc->isHidden());
    EXPECT_TRUE(f->pctRestricc->isHidden());

    // industrial tomato has no status box
    const QString cultivo = gCultivo;
    gCultivo = "TomateI";
    f->txtDOpc_Click(kMateria);
    ASSERT_FALSE(f->lstOpc->isHidden());
    Resalta(f, "FLUDIOXONIL");
    EXPECT_TRUE(f->pctRestricc->isHidden());
    f->OcultaListas();

    // olive's other products: neither status text nor restriction link
    gCultivo = "Olivo";
    f->txtDOpc_Click(kMateria);
    const QString tipo = f->TipoFicha[2];
    f->TipoFicha[2] = "TRATFP3";
    Resalta(f, "METALAXIL-M");
    Resalta(f, "FLUDIOXONIL");
    EXPECT_FALSE(f->pctRestricc->isHidden());
    EXPECT_EQ(f->lblRestricc->text(), "");
    EXPECT_TRUE(f->lblVerRestricc->isHidden());
    EXPECT_TRUE(f->imgBomb[2]->isHidden());
    EXPECT_TRUE(f->imgBomb[3]->isHidden());
    f->TipoFicha[2] = tipo;
    gCultivo = cultivo;
    f->OcultaListas();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

}  // namespace
