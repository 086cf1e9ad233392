// The help menu's web links, the calculator and the toolbar's "what's new" button and picture,
// driven from the main window on the vegetables example; and, for every crop, no visible entry
// of the menus or the toolbar left disabled once the database is unlocked.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidgetAction>

#include "PruebaVentanaPrincipal.h"
#include "core/PaginasWeb.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/frmResumen.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;
using PaginasWeb::Pagina;

namespace {

class MenusVentanaPrincipal : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        mdlStdModulo::AbiertosEnPrueba().clear();
    }
    void TearDown() override
    {
        mdlStdModulo::AbiertosEnPrueba().clear();
        PruebaVentanaPrincipal::TearDown();
    }
    static QAction* Entrada(frmMain* f, const char* nombre) { return f->findChild<QAction*>(QString::fromLatin1(nombre)); }
};

// Each link opens its own page; the addresses are public pages, one per body, except the
// downloads entry, which opens the shipped "what's new" page.
TEST_F(MenusVentanaPrincipal, CadaEnlaceAbreSuPagina)
{
    CopiaEjemplo("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    gRutaNavegador = QStringLiteral("/usr/bin/navegador");
    gModoATRIA = QStringLiteral("Operador");
    ui::GuionUI guion;

    struct Caso {
        const char* entrada;
        Pagina pagina;
    };
    const Caso casos[] = {
        {"mnuVESO", Pagina::RedAvisos},          {"mnuPlaEnf", Pagina::RedAvisos},
        {"mnuPgUlvera", Pagina::Descargas},      {"mnuOCB", Pagina::OrganismosControl},
        {"mnuMAPA", Pagina::RegistroFitosanitarios}, {"mnuReglamentoPI", Pagina::ReglamentosPI},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        QAction* a = Entrada(f, c.entrada);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        mdlStdModulo::AbiertosEnPrueba().clear();
        a->trigger();
        EXPECT_EQ(mdlStdModulo::AbiertosEnPrueba(), QStringList{PaginasWeb::Direccion(c.pagina)});
    }
    // the link label of the operations sheet and the toolbar picture
    mdlStdModulo::AbiertosEnPrueba().clear();
    ClicIzquierdo(f->lblLinkOCB);
    EXPECT_EQ(mdlStdModulo::AbiertosEnPrueba(), QStringList{PaginasWeb::Direccion(Pagina::OrganismosControl)});
    EXPECT_EQ(f->lblLinkOCB->text(), Entrada(f, "mnuOCB")->text());
    auto* imagen = f->findChild<QLabel*>("ImgHlpVESO");
    ASSERT_NE(imagen, nullptr);
    mdlStdModulo::AbiertosEnPrueba().clear();
    ClicIzquierdo(imagen);
    EXPECT_EQ(mdlStdModulo::AbiertosEnPrueba(), QStringList{PaginasWeb::Direccion(Pagina::RedAvisos)});
    // "what's new" from the toolbar
    auto* novedades = f->findChild<QPushButton*>("cmdAyudaNew");
    ASSERT_NE(novedades, nullptr);
    mdlStdModulo::AbiertosEnPrueba().clear();
    novedades->click();
    ASSERT_EQ(mdlStdModulo::AbiertosEnPrueba().size(), 1);
    EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().first().endsWith("ulveran/index.html", Qt::CaseInsensitive));
    EXPECT_TRUE(guion.Mostrados().isEmpty()) << guion.Textos().join("\n").toStdString();

    // the addresses: public pages, each body its own; the downloads page is a shipped file
    QStringList vistas;
    for (Pagina p : PaginasWeb::Todas()) {
        const QString d = PaginasWeb::DireccionDeSerie(p);
        SCOPED_TRACE(PaginasWeb::Clave(p).toStdString());
        if (p == Pagina::Descargas) {
            ASSERT_TRUE(d.startsWith("file://"));
            EXPECT_TRUE(QFile::exists(QUrl(d).toLocalFile()));
        } else {
            EXPECT_TRUE(d.startsWith("https://"));
        }
        EXPECT_FALSE(vistas.contains(d));
        vistas << d;
    }
}

// A setting replaces a built-in address; with no browser found nothing opens and nothing is said.
TEST_F(MenusVentanaPrincipal, DireccionDeLosAjustesYSinNavegador)
{
    CopiaEjemplo("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    gRutaNavegador = QStringLiteral("/usr/bin/navegador");
    SaveSetting("Ulvera", "Enlaces", "OrganismosControl", "https://ejemplo.org/ocb.pdf");
    Entrada(f, "mnuOCB")->trigger();
    EXPECT_EQ(mdlStdModulo::AbiertosEnPrueba(), QStringList{"https://ejemplo.org/ocb.pdf"});
    SaveSetting("Ulvera", "Enlaces", "OrganismosControl", "  ");
    mdlStdModulo::AbiertosEnPrueba().clear();
    Entrada(f, "mnuOCB")->trigger();
    EXPECT_EQ(mdlStdModulo::AbiertosEnPrueba(), QStringList{PaginasWeb::DireccionDeSerie(Pagina::OrganismosControl)});

    gRutaNavegador.clear();
    mdlStdModulo::AbiertosEnPrueba().clear();
    for (const char* n : {"mnuVESO", "mnuPgUlvera", "mnuOCB", "mnuMAPA"}) Entrada(f, n)->trigger();
    EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().isEmpty());
    EXPECT_TRUE(guion.Mostrados().isEmpty()) << guion.Textos().join("\n").toStdString();
}

// F8 starts the desktop's calculator, whichever of the usual ones is installed; without one the
// user is told in Spanish that none is, naming no program of another system.
TEST_F(MenusVentanaPrincipal, Calculadora)
{
    CopiaEjemplo("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    QAction* calc = Entrada(f, "mnuCalculadora");
    ASSERT_TRUE(calc->isEnabled());
    EXPECT_EQ(calc->shortcut(), QKeySequence(Qt::Key_F8));
    const QByteArray path = qgetenv("PATH");
    struct Caso {
        QString programa;   // the one calculator on PATH; empty: none
    };
    const Caso casos[] = {{"gnome-calculator"}, {"kcalc"},         {"galculator"}, {"mate-calc"},
                          {"qalculate-gtk"},    {"xcalc"},         {""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.programa.toStdString());
        QTemporaryDir carpeta;
        const QString programa = carpeta.filePath(c.programa);
        if (!c.programa.isEmpty()) {
            QFile s(programa);
            ASSERT_TRUE(s.open(QIODevice::WriteOnly));
            s.write("#!/bin/sh\n");
            s.close();
            QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", carpeta.path().toLocal8Bit());
        // the main window's entry, and the summaries window's, opened from it
        for (int ventana = 0; ventana < 2; ++ventana) {
            SCOPED_TRACE(ventana == 0 ? "ventana principal" : "resúmenes");
            mdlStdModulo::AbiertosEnPrueba().clear();
            ui::GuionUI guion;
            QStringList textos;
            if (ventana == 0) {
                calc->trigger();
            } else {
                bool abierta = false;
                guion.AceptaMensajes();
                guion.Ventana("frmResumen", [&](QDialog& d) {
                    abierta = true;
                    ui::GuionUI interno;   // what the entry shows, apart from the window's opening
                    interno.AceptaMensajes();
                    static_cast<frmResumen&>(d).mnuCalculadora->trigger();
                    textos = interno.Textos();
                    return 0;
                });
                f->mnuResumenes->trigger();
                ASSERT_TRUE(abierta);
            }
            if (ventana == 0) textos = guion.Textos();
            if (c.programa.isEmpty()) {
                EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().isEmpty());
                ASSERT_EQ(textos.size(), 1);
                const QString aviso = textos.first();
                EXPECT_TRUE(aviso.startsWith("No hay ninguna calculadora instalada")) << aviso.toStdString();
                for (const char* ajeno : {"C:", "\\", "WINDOWS", ".exe"})
                    EXPECT_FALSE(aviso.contains(ajeno, Qt::CaseInsensitive)) << aviso.toStdString();
            } else {
                EXPECT_EQ(mdlStdModulo::AbiertosEnPrueba(), QStringList{programa});
                EXPECT_TRUE(textos.isEmpty()) << textos.join("\n").toStdString();
            }
        }
    }
    qputenv("PATH", path);
}

// Every crop, unlocked on its example: the visible entries of the menus and the toolbar are all
// enabled, except the few whose state follows the window (the unlock entry while unlocked, the
// paste of a parcel sheet before any copy).
TEST_F(MenusVentanaPrincipal, NingunaEntradaVisibleDesactivada)
{
    const QStringList segunEstado = {"mnuAbrirBD", "mnuFParcCP_1"};
    int vistos = 0;
    for (int n = 0; n <= 16; ++n) {
        const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
        SCOPED_TRACE(cultivo.toStdString());
        NuevoEntorno();
        if (CopiaEjemplo(cultivo).isEmpty()) continue;
        frmMain* f = Abre(n);
        ASSERT_NE(f, nullptr);
        f->mnuAbrirBD_Click();
        ++vistos;
        QStringList apagadas;
        std::function<void(QMenu*)> recorre = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->isSeparator() || !a->isVisible()) continue;
                if (a->menu()) {
                    recorre(a->menu());
                    continue;
                }
                if (!a->isEnabled() && !segunEstado.contains(a->objectName())) apagadas << a->objectName();
            }
        };
        for (QAction* a : f->menuBar()->actions()) {
            if (!a->isVisible()) continue;
            if (a->menu()) recorre(a->menu());
            else if (!a->isEnabled()) apagadas << a->objectName();
        }
        for (QToolBar* t : f->findChildren<QToolBar*>())
            for (QAction* a : t->actions())
                if (a->isVisible() && !a->isSeparator() && !a->isEnabled() && !qobject_cast<QWidgetAction*>(a))
                    apagadas << a->objectName();
        EXPECT_TRUE(apagadas.isEmpty()) << apagadas.join(", ").toStdString();
        delete f;
    }
    EXPECT_EQ(vistos, 17);
}

}  // namespace
