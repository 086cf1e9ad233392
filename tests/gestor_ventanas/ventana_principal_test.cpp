// The main window under a window manager on a screen of 1366×768: opened on each crop's example,
// every data tab clicked in turn shows its sheet above the history list and its buttons, and the
// window stays on the screen, also where it stands as low as the screen lets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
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
