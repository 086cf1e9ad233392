// The header of the selection frame names the parcel-campaign shown, whichever way the window
// reached it (the parcel combo, the tree by mouse or keys, "<", a go-to text from another
// window), in both selection orders; and with no parcel left to show (a filter that keeps
// none) it names none, nor does the history list show one. On the shipped examples, through
// the shown window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QSignalBlocker>
#include <functional>
#include <map>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"

namespace {

struct Parcela {
    const char* prov;
    const char* term;
    const char* cod;
    const char* nombre;
    QString PT() const { return QString("%1-%2-%3").arg(prov, term, cod); }
    QString Texto() const { return mdlLeeCombos::TextoParcela(cod, QString::fromUtf8(nombre)); }
};

// What the header shows.
struct Cabecera {
    QString identificacion, especie, zona, zonaAyuda;
    bool operator==(const Cabecera&) const = default;
};
void PrintTo(const Cabecera& c, std::ostream* os)
{
    *os << "[" << c.identificacion.toStdString() << "|" << c.especie.toStdString() << "|" << c.zona.toStdString()
        << "|" << c.zonaAyuda.toStdString() << "]";
}
Cabecera LeeCabecera(frmMain* f)
{
    return {f->lblIdentificacion->text(), f->lblSpp->text(), f->lblZV->text(), f->lblZV->toolTip()};
}

// A parcel shown first from the combo, another reached by the path under test.
struct CasoCabecera {
    const char* cultivo;
    int numCultivo;
    Parcela desdeCombo, otra;
};
void PrintTo(const CasoCabecera& c, std::ostream* os) { *os << c.cultivo; }

const CasoCabecera kCasos[] = {
    {"Horticolas", 10, {"04", "902", "012-00045-01-001", "Inv. Tomate Rama"},
     {"04", "902", "013-00102-02-001", "Invernadero Pimiento"}},
    {"Olivo", 2, {"23", "009", "008-00066-02", "Los Cerrillos"}, {"23", "092", "015-00210-01", "Olivar del Camino"}},
};

void PulsaBoton(frmMain* f, const QString& clave)
{
    QWidget* b = f->tlbOpciones->widgetForAction(f->BotonToolbar(clave));
    ASSERT_NE(b, nullptr) << clave.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// The parcel's node of the tree, its municipality opened first when its parcels are not read yet.
QTreeWidgetItem* NodoParcela(frmMain* f, const Parcela& p)
{
    if (QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(f->trvParcelas, "k" + p.PT())) return n;
    QTreeWidgetItem* municipio = mdlLeeCombos::BuscaNodo(f->trvParcelas, QString("k%1-%2").arg(p.prov, p.term));
    if (!municipio) return nullptr;
    municipio->setExpanded(true);
    return mdlLeeCombos::BuscaNodo(f->trvParcelas, "k" + p.PT());
}

void ClicEnNodo(frmMain* f, const Parcela& p)
{
    QTreeWidgetItem* n = NodoParcela(f, p);
    ASSERT_NE(n, nullptr) << p.PT().toStdString();
    f->trvParcelas->scrollToItem(n);
    QTest::mouseClick(f->trvParcelas->viewport(), Qt::LeftButton, {}, f->trvParcelas->visualItemRect(n).center());
}

void EnterEnNodo(frmMain* f, const Parcela& p)
{
    QTreeWidgetItem* n = NodoParcela(f, p);
    ASSERT_NE(n, nullptr) << p.PT().toStdString();
    {
        const QSignalBlocker b(f->trvParcelas);
        f->trvParcelas->setCurrentItem(n);
    }
    f->trvParcelas->setFocus();
    QTest::keyClick(f->trvParcelas, Qt::Key_Return);
}

class CabeceraParcela : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<CasoCabecera> {
protected:
    // The window open on the crop's example, shown at the size of the user's screen.
    frmMain* AbreVentana()
    {
        frmMain* f = AbreEnMundoNuevo(GetParam().cultivo);
        if (!f) return nullptr;
        f->resize(1366, 740);
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // The header of each parcel as the window opened on it in the campaign-first order shows
    // it, the parcel chosen through the combos.
    void Referencias()
    {
        for (const Parcela* p : {&GetParam().desdeCombo, &GetParam().otra}) {
            frmMain* f = AbreVentana();
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(IrA(f, p->prov, p->term, 2024, p->cod, p->nombre));
            referencia[p->cod] = LeeCabecera(f);
        }
    }
    std::map<std::string, Cabecera> referencia;
};

// In the parcel-first order ("Parc./Años"), a parcel chosen in the combo and then another one
// reached by each path: the header names the parcel shown.
TEST_P(CabeceraParcela, NombraLaParcelaMostradaPorCadaCamino)
{
    const CasoCabecera& c = GetParam();
    Referencias();
    const Cabecera refCombo = referencia[c.desdeCombo.cod], refOtra = referencia[c.otra.cod];
    ASSERT_EQ(refCombo.identificacion, c.desdeCombo.PT());
    ASSERT_EQ(refOtra.identificacion, c.otra.PT());

    struct Camino {
        const char* nombre;
        std::function<void(frmMain*)> lleva;   // from the combo's parcel to the other one
    };
    const Parcela otra = c.otra;
    const std::vector<Camino> caminos = {
        {"clic en el árbol", [otra](frmMain* f) { ClicEnNodo(f, otra); }},
        {"Intro en el árbol", [otra](frmMain* f) { EnterEnNodo(f, otra); }},
        {"texto de ir a", [otra](frmMain* f) { f->IrAParcela(otra.Texto() + "~2024" + otra.PT()); }},
    };
    for (const Camino& camino : caminos) {
        SCOPED_TRACE(camino.nombre);
        ui::GuionUI g;
        frmMain* f = AbreVentana();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, c.desdeCombo.prov, c.desdeCombo.term, 2024, c.desdeCombo.cod, c.desdeCombo.nombre));
        PulsaBoton(f, "BuscaPorParc");
        ASSERT_EQ(f->OrdenSeleccion, -1);
        EligeConRaton(f->cmbParcelas, c.desdeCombo.Texto());
        ASSERT_EQ(f->CodParcela, c.desdeCombo.cod);
        EXPECT_EQ(LeeCabecera(f), refCombo);

        camino.lleva(f);
        ASSERT_EQ(f->CodigoPT, c.otra.PT());
        EXPECT_EQ(LeeCabecera(f), refOtra);

        // back with "<": the header goes back with the parcel
        ASSERT_TRUE(f->cmdHistParc->isEnabled());
        QTest::mouseClick(f->cmdHistParc, Qt::LeftButton);
        ASSERT_EQ(f->CodigoPT, c.desdeCombo.PT());
        EXPECT_EQ(LeeCabecera(f), refCombo);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
}

// "Sólo marcadas" with no parcel marked shows no parcel: neither its code, cycle and zone in the
// header nor its records in the history; the sheet stays locked. Unticked, the parcel comes back
// whole and locked as it was.
TEST_P(CabeceraParcela, SoloMarcadasSinNingunaNoDejaLaParcelaAnterior)
{
    const CasoCabecera& c = GetParam();
    Referencias();
    for (const bool desbloqueada : {false, true}) {
        SCOPED_TRACE(desbloqueada ? "desbloqueada" : "bloqueada");
        ui::GuionUI g;
        frmMain* f = AbreVentana();
        ASSERT_NE(f, nullptr);
        f->BDDatos.Ejecutar("UPDATE D_PARCELAS SET MARCA = False");
        ASSERT_TRUE(IrA(f, c.desdeCombo.prov, c.desdeCombo.term, 2024, c.desdeCombo.cod, c.desdeCombo.nombre));
        ASSERT_GT(f->lvwHistParc->topLevelItemCount(), 0);
        if (desbloqueada) {
            f->mnuAbrirBD_Click();
            ASSERT_EQ(f->EstadoBD, 1);
        }
        QTest::mouseClick(f->chkSoloMarca, Qt::LeftButton);
        ASSERT_TRUE(f->chkSoloMarca->isChecked());
        EXPECT_EQ(f->cmbParcelas->count(), 0);
        EXPECT_EQ(LeeCabecera(f), Cabecera{});
        EXPECT_EQ(f->lvwHistParc->topLevelItemCount(), 0);
        EXPECT_EQ(f->EstadoBD, -1);
        EXPECT_FALSE(f->txtDParc[1]->isEnabled());

        QTest::mouseClick(f->chkSoloMarca, Qt::LeftButton);
        ASSERT_FALSE(f->chkSoloMarca->isChecked());
        EXPECT_EQ(f->CodigoPT, c.desdeCombo.PT());
        EXPECT_EQ(LeeCabecera(f), referencia[c.desdeCombo.cod]);
        EXPECT_GT(f->lvwHistParc->topLevelItemCount(), 0);
        EXPECT_EQ(f->EstadoBD, -1);
        EXPECT_FALSE(f->txtDParc[1]->isEnabled());
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cultivos, CabeceraParcela, ::testing::ValuesIn(kCasos));

}  // namespace
