/*
 * Tests of the start window, opened through the static afrmIntro::Mostrar in three modes: 0 at
 * program start, -1 on the way back from the main window and 1 for the cover with the credits. The
 * crop travels in the mdlVariables globals as well as in the name passed to Mostrar, so the tests
 * set or check both sides. The fixture swaps the window's EntradaPrincipal hook for a recorder,
 * and what a test "enters" ends up in entradas. Windows are destroyed by deferred deletion, which
 * the tests flush by hand as no event loop is running.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Disposicion.h"
#include "SoporteTest.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "startup/afrmIntro.h"
#include "startup/mdlPerfilCultivo.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;

namespace {

// A start window in a throw-away world; entering is recorded instead of opening the
// main window.
class StartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        // The globals outlive a test, so each one starts from known values. Zero here lets the
        // program start test see that opening the window is what turns gMultiCultivo into 1.
        gMultiCultivo = 0;
        gNumCultivo = 10;
        // The hook captures this fixture, so it must not stay installed once the fixture is gone;
        // TearDown clears it.
        afrmIntro::EntradaPrincipal = [this](const QString& c) { entradas.append(c); };
    }
    void TearDown() override
    {
        afrmIntro::Descarga();
        // deleteLater only takes effect when its event is delivered. Sending it here destroys the
        // window inside its own test, while the hook is still set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        afrmIntro::EntradaPrincipal = nullptr;
    }
    afrmIntro* Abre(int modo, const QString& cultivo = QString())
    {
        afrmIntro::Mostrar(modo, cultivo);
        return afrmIntro::Instancia();
    }
    EntornoPrueba entorno;
    QStringList entradas;
};

// A label that was given no picture returns a null pixmap.
bool TienePixmap(QLabel* l)
{
    return !l->pixmap().isNull();
}

}  // namespace

TEST_F(StartWindowTest, ProgramStartPreselectsVegetablesAndWritesTheSetting)
{
    afrmIntro* v = Abre(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(gMultiCultivo, 1);
    EXPECT_EQ(gNumCultivo, 10);
    EXPECT_TRUE(v->optCultivo[10]->isChecked());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Ulvera Hortícolas"));
    EXPECT_EQ(v->lblCultivo->text(), QStringLiteral("Hortícolas"));
    EXPECT_EQ(v->lblVersion->text(), QStringLiteral("Vers: 5.4 (Instalación)"));
    EXPECT_EQ(gVersionPrograma, QStringLiteral("5.4 (Instalación)"));
    EXPECT_EQ(v->Cultivo(), QStringLiteral("Horticolas"));
    EXPECT_TRUE(TienePixmap(v->imgLogo));
    EXPECT_TRUE(TienePixmap(v->imgIco));
    EXPECT_TRUE(v->FraCultivos->isVisible());
    EXPECT_TRUE(v->cmdEntrar->isVisible());
    EXPECT_TRUE(v->cmdSalir->isVisible());
    EXPECT_EQ(v->cmdSalir->text(), QStringLiteral("Salir"));
    EXPECT_FALSE(v->fraCredit->isVisible());
    EXPECT_TRUE(v->cmdEntrar->isDefault());
    EXPECT_EQ(v->Frame1->geometry(), v->rect());   // the frame is the whole window
    // Opening alone has already stored the crop, as the enter button was not pressed.
    EXPECT_EQ(GetSetting("Ulvera", "Multicultivo", "NoCultivo"), QStringLiteral("10"));
}

TEST_F(StartWindowTest, SeventeenOptionsFifteenShown)
{
    struct Caso { int indice; const char* titulo; bool visible; };
    const Caso casos[] = {
        {0, "Algodón", true}, {1, "Melocotón", true}, {2, "Olivo", true}, {3, "Arroz", true},
        {4, "Cítricos", true}, {5, "Patata", true}, {6, "Fresa", true}, {7, "Vid", true},
        {8, "Remolacha", true}, {9, "Flor Cortada", true}, {10, "Hortícolas", true}, {11, "Tomate Ind.", true},
        {12, "Trigo duro", true}, {13, "Esparrago", false}, {14, "Dehesa", true}, {15, "Ajo", true},
        {16, "Almendro", false},
    };
    afrmIntro* v = Abre(0);
    // An assertion that stops the test, since the loop below indexes up to 16 and would read past
    // the end of a shorter list.
    ASSERT_EQ(v->optCultivo.size(), 17u);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(v->optCultivo[c.indice]->text(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(v->optCultivo[c.indice]->isVisible(), c.visible);
    }
    // Four columns, rows in the window's order: row 1 holds 0, 1, 2 and 9.
    EXPECT_EQ(v->optCultivo[0]->y(), v->optCultivo[9]->y());
    // Positions are relative to the parent. Option 9 shares the y of option 0 and lies to the
    // right of 2, so it ends the first row; 3 and 10 share a lower one.
    EXPECT_LT(v->optCultivo[2]->x(), v->optCultivo[9]->x());
    EXPECT_EQ(v->optCultivo[3]->y(), v->optCultivo[10]->y());
    EXPECT_GT(v->optCultivo[3]->y(), v->optCultivo[0]->y());
}

// One window goes through all the cases, so each click has to replace what the one before left.
// The first case matters most: the window opens with the Hortícolas picture, and FlorCortada,
// which has none, must clear it.
TEST_F(StartWindowTest, SelectingACropAppliesItsProfileAndPictures)
{
    struct Caso { int indice; const char* cultivo; const char* titulo; bool foto; };
    const Caso casos[] = {
        {9, "FlorCortada", "Ulvera Flor Cortada", false},   // no crop picture, still its icon
        {3, "Arroz", "Ulvera Arroz", true},
        {7, "Vid", "Ulvera Vid", true},
        {14, "Dehesa", "Ulvera Dehesa", true},
    };
    afrmIntro* v = Abre(0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cultivo);
        v->optCultivo[c.indice]->click();
        EXPECT_EQ(gNumCultivo, c.indice);
        EXPECT_EQ(v->Cultivo(), QString::fromUtf8(c.cultivo));
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(v->lblCultivo->text(), gDescCultivo);
        EXPECT_EQ(TienePixmap(v->imgLogo), c.foto);
        EXPECT_TRUE(TienePixmap(v->imgIco));
        EXPECT_EQ(v->lblVersion->text(), QStringLiteral("Vers: 5.4 (Instalación)"));
    }
    // Entering goes on with the crop last selected; Enter is the enter button.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(v, &enter);
    // Dehesa is the last case. A list with that one entry also shows that clicking the options did
    // not enter by itself.
    EXPECT_EQ(entradas, QStringList{QStringLiteral("Dehesa")});
}

TEST_F(StartWindowTest, EveryCropHasItsIconAndAllButTwoAPicture)
{
    for (int i = 0; i < mdlPerfilCultivo::NumCultivos; ++i) {
        const QString c = mdlPerfilCultivo::NombreCultivo(i);
        SCOPED_TRACE(c.toStdString());
        EXPECT_FALSE(mdlRecursos::Imagen("I" + c).isNull());
        const bool sinFoto = c == "FlorCortada" || c == "Almendro";
        // Comparing the two booleans checks both directions: a missing picture fails, and so does
        // one that turns up for the two crops listed as having none.
        EXPECT_EQ(mdlRecursos::Imagen("P" + c).isNull(), sinFoto);
    }
    // Names are matched without regard to letter case; a missing one is just empty.
    EXPECT_EQ(mdlRecursos::RutaRecurso("PHORTICOLAS"), mdlRecursos::RutaRecurso("phorticolas"));
    // Without this the comparison above would also hold for two empty paths.
    EXPECT_FALSE(mdlRecursos::RutaRecurso("PHORTICOLAS").isEmpty());
    EXPECT_TRUE(mdlRecursos::RutaRecurso("PFlorCortada").isEmpty());
    EXPECT_TRUE(mdlRecursos::Icono("INoExiste").isNull());
}

TEST_F(StartWindowTest, BackFromTheMainWindowShowsTheCurrentCropAndFocusesExit)
{
    gMultiCultivo = 1;
    gNumCultivo = 8;
    // A title that belongs to no crop, so the one expected below can only come from applying the
    // profile.
    gTituloApp = "otro";
    afrmIntro* v = Abre(-1, "Remolacha");
    EXPECT_TRUE(v->optCultivo[8]->isChecked());
    EXPECT_EQ(v->Cultivo(), QStringLiteral("Remolacha"));
    EXPECT_EQ(gTituloApp, QStringLiteral("Ulvera Remolacha"));     // profile applied again
    // QWidget::focusWidget gives the window's own focus child, even when the window is not the
    // active one.
    EXPECT_EQ(v->focusWidget(), v->cmdSalir);
    EXPECT_TRUE(v->FraCultivos->isVisible());
    EXPECT_EQ(GetSetting("Ulvera", "Multicultivo", "NoCultivo"), QStringLiteral("8"));
    v->cmdEntrar->click();
    EXPECT_EQ(entradas, QStringList{QStringLiteral("Remolacha")});
}

TEST_F(StartWindowTest, CoverShowsCreditsWithoutOptionsAndClosesAlone)
{
    gMultiCultivo = 1;
    gNumCultivo = 5;
    gNumDatoOperador = 23;   // found by the open main window's parcel sheet
    afrmIntro* v = Abre(1, "Patata");
    EXPECT_FALSE(v->FraCultivos->isVisible());
    EXPECT_FALSE(v->cmdEntrar->isVisible());
    EXPECT_TRUE(v->fraCredit->isVisible());
    EXPECT_TRUE(v->cmdSalir->isVisible());
    EXPECT_EQ(v->cmdSalir->text(), QStringLiteral("Cerrar"));
    EXPECT_EQ(v->Frame1->geometry(), v->rect());
    // "Cerrar" at the foot of the credits, beside them
    EXPECT_GT(v->cmdSalir->geometry().center().y(), v->fraCredit->geometry().center().y());
    // QRect::right is x + width - 1: for credits covering 0 to 99 it gives 99, and a button
    // starting at 100 passes.
    EXPECT_GE(v->cmdSalir->x(), v->fraCredit->geometry().right());
    EXPECT_EQ(gNumDatoOperador, 23);
    EXPECT_EQ(gTituloApp, QStringLiteral("Ulvera Patata"));
    // Patata has its own author list; the unused fourth line stays empty.
    EXPECT_FALSE(v->lblAutores[1]->text().isEmpty());
    EXPECT_TRUE(v->lblAutores[3]->text().isEmpty());
    EXPECT_FALSE(v->lblDisenoPortada->isVisible());       // only crops 0 to 3

    // QPointer becomes null when its object is destroyed, which tells a deleted window from a
    // hidden one. Instancia is null right after the click, but the object itself lives until the
    // deferred deletion is sent.
    QPointer<afrmIntro> guarda = v;
    v->cmdSalir->click();
    EXPECT_EQ(afrmIntro::Instancia(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
    EXPECT_TRUE(entradas.isEmpty());
}

// For crop 12 the author lines are empty but for the third, which holds the placeholder text, and
// the agreement line is empty too.
TEST_F(StartWindowTest, CoverOfACropWithoutOwnCreditsKeepsThePlaceholder)
{
    gMultiCultivo = 1;
    gNumCultivo = 12;
    afrmIntro* v = Abre(1, "Trigo");
    EXPECT_TRUE(v->lblAutores[1]->text().isEmpty());
    EXPECT_EQ(v->lblAutores[2]->text(), QStringLiteral("versión beta con autores por determinar"));
    EXPECT_TRUE(v->lblConvenio->text().isEmpty());
}

TEST_F(StartWindowTest, ShowingAgainReplacesTheWindow)
{
    afrmIntro* primera = Abre(0);
    QPointer<afrmIntro> guarda = primera;
    // The first window worked with crop 10; the number has to agree with the name "Olivo" passed
    // next.
    gNumCultivo = 2;
    afrmIntro* segunda = Abre(-1, "Olivo");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guarda.isNull());
    // Checked after the old window is destroyed, so its end must not reset the instance that now
    // belongs to the second.
    EXPECT_EQ(afrmIntro::Instancia(), segunda);
    EXPECT_TRUE(segunda->optCultivo[2]->isChecked());
}

// The start window reads whole with every crop chosen, and its cover with every crop's credits:
// nothing cut, covered or unreadable.
TEST_F(StartWindowTest, SeLeeEnteraConCadaCultivo)
{
    afrmIntro* v = Abre(0);
    ASSERT_NE(v, nullptr);
    for (int i = 0; i < int(v->optCultivo.size()); ++i) {
        // isVisibleTo ignores whether the window itself is on screen, so just the options hidden
        // on purpose are skipped.
        if (!v->optCultivo[i] || !v->optCultivo[i]->isVisibleTo(v)) continue;
        SCOPED_TRACE(v->optCultivo[i]->text().toStdString());
        v->optCultivo[i]->click();
        // The findings are joined and compared with an empty text so that a failure prints them.
        EXPECT_EQ(AbreYRevisa(v).join("\n").toStdString(), "");
    }
    for (const char* cultivo : kCultivosRevisados) {
        SCOPED_TRACE(cultivo);
        // Opening the cover replaces the window used so far, so v must be taken again on each
        // round.
        v = Abre(1, cultivo);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(AbreYRevisa(v).join("\n").toStdString(), "");
    }
}

// Esc presses the exit button in every mode the window opens in, the cover (opened from the main
// window's "Ayuda" → "Portada", its button captioned "Cerrar") as much as the crop choice.
TEST_F(StartWindowTest, EscCierraLaVentanaEnCadaModo)
{
    struct Caso {
        const char* nombre;
        int modo;
        const char* boton;
    };
    for (const Caso& c : {Caso{"inicio", 0, "Salir"}, Caso{"vuelta de la principal", -1, "Salir"},
                          Caso{"portada", 1, "Cerrar"}}) {
        SCOPED_TRACE(c.nombre);
        gMultiCultivo = 1;
        gNumCultivo = 2;
        afrmIntro* v = Abre(c.modo, "Olivo");
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->cmdSalir->isVisible());
        ASSERT_EQ(v->cmdSalir->text(), QString::fromUtf8(c.boton));
        v->activateWindow();
        QApplication::processEvents();
        QWidget* foco = QApplication::focusWidget();
        // Activation may not take hold on every platform, leaving no focus widget or one of
        // another window. The key then goes to the window itself, so the test does not depend on
        // the window manager.
        if (!foco || foco->window() != v) foco = v;
        QTest::keyClick(foco, Qt::Key_Escape);
        EXPECT_EQ(afrmIntro::Instancia(), nullptr);
        EXPECT_TRUE(entradas.isEmpty());
        // Repeated although Esc should have closed the window: if a case fails, its window does
        // not stay open for the next.
        afrmIntro::Descarga();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
