// The crop-unit and variety lists of the parcel sheet on the shipped examples, as a grower
// meets them: the crop unit is chosen from an open list of the example's units, and choosing
// one offers to give it to other parcels in the multi-parcel window; the variety is chosen from
// the crop's varieties.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "operators/frmNewMultiParc2.h"

using namespace mdlVariables;

namespace {

struct Caso {
    const char* cultivo;
    int numCultivo;
    const char* prov;
    const char* term;
    const char* parcela;
    const char* nombre;
    const char* uhc;        // the parcel's unit
    QStringList unidades;   // the units of the example
    const char* variedad;   // the parcel's variety
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.cultivo; }

const Caso kCasos[] = {
    {"Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama", "UHC-01", {"UHC-01", "UHC-02"}, "Pitenza"},
    {"Olivo", 2, "23", "092", "015-00210-01", "Olivar del Camino", "UHC-01", {"UHC-01", "UHC-02"}, "Picual"},
    {"Citricos", 4, "14", "049", "012-00055-01", "Navelinas del Río", "UHC-01", {"UHC-01"}, "Navelina"},
    {"Arroz", 3, "41", "902", "004-00012-01", "Tabla 7", "UHC-01", {"UHC-01"}, nullptr},
};

class ListasEjemplo : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<Caso> {
protected:
    frmMain* AbreParcela()
    {
        const Caso& c = GetParam();
        ruta = CopiaEjemplo(c.cultivo);
        if (ruta.isEmpty()) return nullptr;
        frmMain* f = Abre(c.numCultivo);
        if (!f || !IrA(f, c.prov, c.term, 2024, c.parcela, c.nombre)) return nullptr;
        f->mnuAbrirBD_Click();
        return f->EstadoBD == 1 ? f : nullptr;
    }
    // The list a click on a datum shows: its lines and the line selected.
    static QPair<QStringList, QString> Lista(frmMain* f, int dato)
    {
        f->lstPar->clear();
        f->txtDParc_Click(dato);
        QListWidget* l = f->lstPar;
        return {Lineas(l), l->currentItem() ? l->currentItem()->text() : QString()};
    }
    QString ruta;
};

// A click on the crop-unit datum shows an open list of the example's units with the parcel's
// own selected; a click on the variety datum the crop's varieties with the parcel's selected.
TEST_P(ListasEjemplo, UnidadYVariedadSeEligenDeSusListas)
{
    const Caso& c = GetParam();
    frmMain* f = AbreParcela();
    ASSERT_NE(f, nullptr);
    ASSERT_GT(gNumDatoUHC, 0);
    ASSERT_EQ(f->txtDParc[gNumDatoUHC]->text().trimmed(), c.uhc);
    EXPECT_TRUE(f->txtDParc[gNumDatoUHC]->isReadOnly());
    const auto uhc = Lista(f, gNumDatoUHC);
    EXPECT_EQ(uhc.first, QStringList({mdlLeeCombos::ItemAnadirDato, mdlLeeCombos::ItemSinDato}) + c.unidades);
    EXPECT_EQ(uhc.second, c.uhc);
    f->OcultaListas();

    if (!c.variedad) return;
    const int v = gDatoVariedad.mid(4).toInt();
    ASSERT_GT(v, 0);
    ASSERT_EQ(f->txtDParc[v]->text().trimmed(), c.variedad);
    const auto variedades = Lista(f, v);
    EXPECT_GT(variedades.first.size(), 4) << variedades.first.join(", ").toStdString();
    EXPECT_TRUE(variedades.first.contains(mdlLeeCombos::ItemAnadirDato));
    EXPECT_EQ(variedades.second, c.variedad);
    f->OcultaListas();
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, ListasEjemplo, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.cultivo); });

// On the vegetables example: another unit chosen for the parcel asks "Añadir otras parcelas a
// esta UHC"; Yes opens the multi-parcel window to write that unit, and the parcel ticked there
// takes it at once; the parcel shown takes it when its sheet is saved. No writes nothing else.
TEST_F(PruebaVentanaPrincipal, LaUnidadElegidaSeDaAOtrasParcelas)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));
    const QString columna = "DATO" + QString::number(gNumDatoUHC);
    auto unidad = [&](const QString& parcela) {
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return QStringList({"sin base"});
        return FilasDe(bd, "SELECT " + columna + " FROM D_PARCELAS WHERE CODPARCELA = '" + parcela + "' AND ANIO = 2024");
    };
    auto elige = [&](const QString& valor) {
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        f->txtDParc_Click(gNumDatoUHC);
        const auto hallados = f->lstPar->findItems(valor, Qt::MatchExactly);
        ASSERT_EQ(hallados.size(), 1);
        f->lstPar->setCurrentItem(hallados.first());
        f->lstPar_DblClick();
    };

    ui::GuionUI guion;
    guion.MsgBox("Añadir otras parcelas a esta UHC", ui::vbNo);
    elige("UHC-02");
    EXPECT_EQ(unidad("013-00102-02-001"), QStringList({"UHC-01"}));
    f->mnuCerrarBD_Click();
    EXPECT_EQ(unidad("012-00045-01-001"), QStringList({"UHC-02"}));

    guion.MsgBox("Añadir otras parcelas a esta UHC", ui::vbYes);
    guion.MsgBox("Terminado", ui::vbOK);
    bool abierta = false;
    guion.Ventana("frmNewMultiParc2", [&](QDialog& d) {
        auto& w = static_cast<frmNewMultiParc2&>(d);
        abierta = true;
        EXPECT_EQ(w.lblDescDato->text(), "DATO: U.H.C a la que pertenece");
        EXPECT_EQ(w.lblValorDato->text(), "VALOR: UHC-02");
        EXPECT_EQ(w.cmdAbrir->text(), "Introducir el dato en las parcelas seleccionadas");
        QStringList codigos;
        for (QTreeWidgetItem* fila : w.Filas()) {
            codigos << frmNewMultiParc2::CodigoFila(fila);
            if (frmNewMultiParc2::CodigoFila(fila) == "04-902-013-00102-02-001") fila->setCheckState(0, Qt::Checked);
        }
        EXPECT_TRUE(codigos.contains("04-902-013-00102-02-001")) << codigos.join(", ").toStdString();
        w.cmdAbrir->click();
        EXPECT_EQ(w.Resultado(), 1);
        if (w.Resultado() != 99) w.cmdSalir->click();
        return d.result();
    });
    elige("UHC-02");
    EXPECT_TRUE(abierta);
    EXPECT_EQ(unidad("013-00102-02-001"), QStringList({"UHC-02"}));
    EXPECT_EQ(f->txtDParc[gNumDatoUHC]->text(), "UHC-02");
    f->mnuCerrarBD_Click();
    EXPECT_EQ(unidad("012-00045-01-001"), QStringList({"UHC-02"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
}

}  // namespace
