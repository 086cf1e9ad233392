// The main window under a window manager on a screen of 1366×768: opened on each crop's example,
// every data tab clicked in turn shows its sheet above the history list and its buttons, and the
// window stays on the screen, also where it stands as low as the screen lets it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

#include "Disposicion.h"
#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "core/mdlVariables.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// The parts of the body that show side by side, each apart from the others and inside the
// window; a list of the faults.
QStringList PartesSolapadas(frmMain* f)
{
    QStringList r;
    const QList<QWidget*> partes{f->fraParcela,  f->fraTree,        f->tbsDatos,          mdlCuerpoPrincipal::Pila(f),
                                 f->lvwHistParc, f->cmdUpDwn[1], f->cmdHist2Excel[1], f->cmdActHistorial[1]};
    const QRect dentro = f->central->rect();
    for (QWidget* w : partes) {
        if (!w->isVisibleTo(f->central)) continue;
        if (!dentro.contains(w->geometry())) r << w->objectName() + " sale de la ventana";
    }
    for (int i = 0; i < partes.size(); ++i)
        for (int j = i + 1; j < partes.size(); ++j) {
            if (!partes[i]->isVisibleTo(f->central) || !partes[j]->isVisibleTo(f->central)) continue;
            const QRect comun = partes[i]->geometry().intersected(partes[j]->geometry());
            if (!comun.isEmpty())
                r << QString("%1 cubre %2 px de %3")
                         .arg(partes[i]->objectName())
                         .arg(comun.height())
                         .arg(partes[j]->objectName());
        }
    return r;
}

// Empty when the window's frame lies whole on the screen's free area.
QString FueraDeLaPantalla(const QWidget* v)
{
    const QRect zona = v->screen()->availableGeometry(), marco = v->frameGeometry();
    if (zona.contains(marco)) return {};
    return QString("con su marco %1×%2 en (%3, %4), fuera de la pantalla %5×%6")
        .arg(marco.width()).arg(marco.height()).arg(marco.x()).arg(marco.y()).arg(zona.width()).arg(zona.height());
}

void DejaQueSeColoque()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class PrincipalBajoGestor : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
};

}  // namespace

// Each tab clicked, first with the window moved as low as its frame lets it stay on the screen,
// then back where it opened: where the window cannot grow down it keeps the height it opened with (a
// sheet that needs more scrolls); everywhere its frame stays on the screen and the sheet shown
// lies above the history list and its buttons, covering none of them.
TEST_P(PrincipalBajoGestor, CadaPestaniaCabeEnElTamanioConQueSeAbre)
{
    frmMain* f = AbreEnMundoNuevo(QString::fromLatin1(GetParam()));
    ASSERT_NE(f, nullptr);
    MuestraAlGestor(f);
    DejaQueSeColoque();
    EsperaAlMarco(f->windowHandle());
    const QSize abierta = f->size();
    const QPoint donde = f->pos();
    ASSERT_EQ(FueraDeLaPantalla(f).toStdString(), "") << "al abrirse";
    QTabBar* barra = f->tbsDatos->barra;
    for (const bool abajo : {true, false}) {
        SCOPED_TRACE(abajo ? "lo más abajo que cabe" : "donde se abrió");
        const QRect zona = f->screen()->availableGeometry();
        f->move(donde.x(), abajo ? donde.y() + zona.bottom() - f->frameGeometry().bottom() : donde.y());
        EsperaAlMarco(f->windowHandle());
        ASSERT_EQ(FueraDeLaPantalla(f).toStdString(), "");
        for (int t = 0; t < barra->count(); ++t) {
            SCOPED_TRACE(barra->tabText(t).toStdString());
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(t).center());
            DejaQueSeColoque();
            EsperaAlMarco(f->windowHandle());
            if (abajo) {
                EXPECT_EQ(f->height(), abierta.height());
            }
            EXPECT_EQ(FueraDeLaPantalla(f).toStdString(), "");
            EXPECT_EQ(PartesSolapadas(f).join(", ").toStdString(), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cultivo, PrincipalBajoGestor, ::testing::ValuesIn(kCultivosRevisados),
                         [](const auto& i) { return std::string(i.param); });

namespace {

// Empty when the sheet shown lies whole in the sheets' place, with nothing to scroll to; else
// how much of it lies out of view.
QString HojaQueSeDesplaza(frmMain* f)
{
    QStackedWidget* pila = mdlCuerpoPrincipal::Pila(f);
    QWidget* actual = pila->currentWidget();
    auto* hoja = qobject_cast<QScrollArea*>(actual);
    if (actual == f->fraDatos[3]) hoja = f->fraDatos[3]->findChild<QScrollArea*>("desplazaHojaMuestreos");
    if (actual == f->fraDatos[2]) hoja = f->fraDatos[2]->findChild<QScrollArea*>("desplazaFilasOpc");
    if (!hoja || !hoja->isVisible() || hoja->verticalScrollBar()->maximum() == 0) return {};
    return QString("%1 px de %2 fuera de la vista de %3 px")
        .arg(hoja->verticalScrollBar()->maximum())
        .arg(hoja->widget() ? hoja->widget()->objectName() : QString())
        .arg(hoja->viewport()->height());
}

void Asentada()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class ConGestor : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
};
class CultivoBajoGestor : public ConGestor, public ::testing::WithParamInterface<int> {};

}  // namespace

// Opened on the crop's example, the window keeps the size it opened with on every tab, every
// sampling type locked and unlocked and every analysis type: the sheet shown lies whole in its
// place, nothing to scroll, and the window whole on the screen.
TEST_P(CultivoBajoGestor, CadaHojaEnteraEnElTamanioConQueSeAbre)
{
    using namespace mdlVariables;
    frmMain* f = AbreEnMundoNuevo(mdlPerfilCultivo::NombreCultivo(GetParam()));
    ASSERT_NE(f, nullptr);
    MuestraAlGestor(f);
    Asentada();
    const QSize abierta = f->size();
    const auto revisa = [&](const QString& donde) {
        SCOPED_TRACE(donde.toStdString());
        EXPECT_EQ(f->size(), abierta);
        EXPECT_EQ(HojaQueSeDesplaza(f).toStdString(), "");
        EXPECT_EQ(FueraDeLaPantalla(f).toStdString(), "");
        EXPECT_EQ(PartesSolapadas(f).join(", ").toStdString(), "");
    };
    QTabBar* barra = f->tbsDatos->barra;
    for (int t = 0; t < barra->count(); ++t) {
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(t).center());
        Asentada();
        revisa(barra->tabText(t));
        if (f->FichaActual == 3) {
            for (int i = 1; i <= gNumTipos.Muestreo; ++i) {
                f->optMuestreo[size_t(i)]->click();
                Asentada();
                revisa(gTiposMuestreo.Valor(1, i) + ", bloqueada");
                // unlocked, the comment of the datum being typed shows under the rows
                f->mnuAbrirBD->trigger();
                Asentada();
                ASSERT_EQ(f->EstadoBD, 1);
                revisa(gTiposMuestreo.Valor(1, i) + ", desbloqueada: " + f->lblFenol->text());
                ASSERT_TRUE(f->mnuCerrarBD_Click());
            }
        } else if (f->FichaActual == 4) {
            for (int k = 1; k <= gTiposAnalisis.UltimaFila(); ++k) {
                f->lblDscAnalisis->setText(gTiposAnalisis.Valor(1, k));
                f->CreaFichaAnalisis(gTiposAnalisis.Valor(0, k));
                Asentada();
                revisa(gTiposAnalisis.Valor(1, k));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cultivos, CultivoBajoGestor, ::testing::Range(0, mdlPerfilCultivo::NumCultivos),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return mdlPerfilCultivo::NombreCultivo(i.param).toStdString();
                         });
