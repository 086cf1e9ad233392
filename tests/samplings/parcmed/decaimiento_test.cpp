// The decline summary of an ATRIA group on the wooded-pasture example: the holdings of the
// group's notebooks, one line per parcel with its surface, species, decline and last positive
// pathogen results, the surface totals, sorting, and the parcel chosen to open.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "../FixtureMedia.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "samplings/frmResDecaim.h"

namespace {

const QString kATRIA = "01/21-00538";
const QString kPozo = "21-007-017-00009-01";
const QString kAlcornocales = "21-025-010-00051-02";

class ResumenDecaimiento : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        ruta = CopiaEjemplo("Dehesa");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(14);
        ASSERT_NE(f, nullptr);
        mdlVariables::gSepDecimal = ",";
    }
    // Shows the summary of an ATRIA and campaign, runs 'accion' on it and returns its result.
    QString Muestra(const QString& atria, int anio, const std::function<void(frmResDecaim&)>& accion)
    {
        guion.Ventana("frmResDecaim", [&](QDialog& d) {
            accion(static_cast<frmResDecaim&>(d));
            return d.result();
        });
        frmResDecaim w(f);
        w.BD = &f->BDDatos;
        const QString r = w.Mostrar(atria, anio);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        return r;
    }
    static QStringList Lineas(QTreeWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList c;
            for (int k = 0; k < l->columnCount(); ++k) c << l->topLevelItem(i)->text(k);
            r << c.join("|");
        }
        return r;
    }

    QString ruta;
    frmMain* f = nullptr;
    ui::GuionUI guion;
};

// Every holding of the group, then one of them; the group's and the holding's surface totals.
TEST_F(ResumenDecaimiento, ParcelasDelGrupoYDeUnaExplotacion)
{
    const QString r = Muestra(kATRIA, 2024, [&](frmResDecaim& w) {
        EXPECT_EQ(w.windowTitle(), "Decaimiento");
        EXPECT_EQ(w.txtATRIA->text(), "ATRIA Sierra de Aracena");
        EXPECT_EQ(PruebaVentanaPrincipal::Items(w.cmbExplotacion), QStringList({"(TODAS)", "Dehesa El Madroñal"}));
        // last positive of each pathogen, from every campaign; the last name has no separator after it
        QStringList lineas = Lineas(w.lvwParcelas);
        lineas.sort();   // both lie in the same holding, the order the list is sorted by
        EXPECT_EQ(lineas,
                  QStringList({kPozo + "|Cerca del Pozo|Dehesa El Madroñal|62|Encina (Quercus ilex)|1 - Ligero|"
                                       "P. cinnamomi: 20/10/24 / B. corticola: 15/02/24 / ",
                               kAlcornocales + "|Los Alcornocales|Dehesa El Madroñal|48,5|"
                                               "Alcornoque (Quercus suber)|2 - Moderado|B. iberica: 15/02/24"}));
        EXPECT_FALSE(w.lvwParcelas->isColumnHidden(2));
        EXPECT_EQ(w.lblSuperfATRIA->text(), "Superficie total ATRIA = 110,5  Ha");
        EXPECT_FALSE(w.lblSuperfExpl->isVisibleTo(&w));
        const QStringList fallos = EtiquetasCortadas(&w) + EtiquetasSolapadas(&w);
        EXPECT_TRUE(fallos.isEmpty()) << fallos.join(", ").toStdString();

        w.cmbExplotacion->setCurrentIndex(1);
        emit w.cmbExplotacion->activated(1);
        EXPECT_TRUE(w.lvwParcelas->isColumnHidden(2));
        EXPECT_EQ(w.lvwParcelas->topLevelItemCount(), 2);
        EXPECT_EQ(w.lblSuperfExpl->text(), "Superficie Explotación = 110,5  Ha");
        EXPECT_TRUE(w.lblSuperfExpl->isVisibleTo(&w));
        EXPECT_EQ(w.lblSuperfATRIA->text(), "Superficie total ATRIA = 110,5  Ha");
        w.cmdSalir->click();
    });
    EXPECT_EQ(r, QString());
}

// The parcel chosen (button or double click) is returned as identification, "~", year and code.
TEST_F(ResumenDecaimiento, ParcelaElegidaYOrden)
{
    const QString r = Muestra(kATRIA, 2024, [&](frmResDecaim& w) {
        // opened sorted by holding: a click on that header reverses, another header sorts ascending
        ClicEnCabecera(w.lvwParcelas, 2);
        EXPECT_EQ(w.lvwParcelas->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        ClicEnCabecera(w.lvwParcelas, 1);
        EXPECT_EQ(w.lvwParcelas->topLevelItem(0)->text(1), "Cerca del Pozo");
        ClicEnCabecera(w.lvwParcelas, 1);
        EXPECT_EQ(w.lvwParcelas->topLevelItem(0)->text(1), "Los Alcornocales");
        w.lvwParcelas->setCurrentItem(w.lvwParcelas->topLevelItem(0));
        w.cmdSelParcela->click();
    });
    EXPECT_EQ(r, "Los Alcornocales~2024" + kAlcornocales);
}

// The list sorted descending by its identification keeps that order when a holding is chosen:
// the list is filled again and its rows follow the arrow.
TEST_F(ResumenDecaimiento, OtraExplotacionSigueLaFlecha)
{
    Muestra(kATRIA, 2024, [&](frmResDecaim& w) {
        ClicEnCabecera(w.lvwParcelas, 1);
        ClicEnCabecera(w.lvwParcelas, 1);
        EXPECT_EQ(TextosDeColumna(w.lvwParcelas, 1), QStringList({"Los Alcornocales", "Cerca del Pozo"}));
        w.cmbExplotacion->setCurrentIndex(1);
        emit w.cmbExplotacion->activated(1);
        EXPECT_EQ(TextosDeColumna(w.lvwParcelas, 1), QStringList({"Los Alcornocales", "Cerca del Pozo"}));
        EXPECT_TRUE(FilasSiguenLaFlecha(w.lvwParcelas));
        EXPECT_EQ(w.lvwParcelas->header()->sortIndicatorSection(), 1);
        w.cmdSalir->click();
    });
}

// A surface that is not a number shows in its line and stays out of the total; an ATRIA
// without notebooks in the campaign, or whose code carries a quote, gives empty lists.
TEST_F(ResumenDecaimiento, SuperficieNoNumericaYGruposSinCuadernos)
{
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO19 = 's/d' WHERE CODIGOPT = '" + kAlcornocales + "'");
        bd.Cerrar();
    }
    Muestra(kATRIA, 2024, [&](frmResDecaim& w) {
        EXPECT_EQ(w.lblSuperfATRIA->text(), "Superficie total ATRIA = 62  Ha");
        ASSERT_EQ(w.lvwParcelas->topLevelItemCount(), 2);
        EXPECT_EQ(w.lvwParcelas->topLevelItem(1)->text(3), "s/d");
        w.cmdSalir->click();
    });
    for (const QString& atria : {kATRIA, QString("01/21-0'538")}) {
        const int anio = atria == kATRIA ? 2023 : 2024;
        Muestra(atria, anio, [&](frmResDecaim& w) {
            EXPECT_EQ(w.cmbExplotacion->count(), 0);
            EXPECT_EQ(w.lvwParcelas->topLevelItemCount(), 0);
            w.cmdSelParcela->click();
        });
    }
}

} // namespace
