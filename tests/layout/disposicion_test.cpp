// Every window a user reaches from the main window opens whole on the smallest screen the
// program supports (1366×768, a window manager's frame counted): it fits the screen at its
// opening and its minimum size, each
// control lies inside its parent and on no sibling, every caption, option, button, group title
// and combo value shows whole, texts keep a contrast of at least 3:1 with their background, and
// a size and place a window remembers are brought back onto the screen.
//
// For each crop the main window opens on the shipped example, unlocked; each tab is measured,
// then every enabled button of each tab and every enabled menu and toolbar entry is used once.
// Each window that opens is measured as it is shown and closed (cancelled) at once; questions
// are answered with their refusal ("No", "Cancelar"), file and folder choosers are cancelled.
// Each fault names the crop, the window, the control(s) and the measure, e.g.
//   Patata | frmMain "Datos Muestreos" | overlap: chtMuestreo / chtMuestreo2 overlap 357×187 ...
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>

#include "Disposicion.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/GuionRechazo.h"
#include "core/ui/LetraPrograma.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// The offscreen platform shows one screen of 1366×768 to this program: the application is made
// on it, with its configuration file, before any test runs.
class Pantalla1366 : public ::testing::Environment {
public:
    void SetUp() override
    {
        QFile f(ruta_);
        if (f.open(QIODevice::WriteOnly))
            f.write(R"({"screens": [{"name": "Portatil", "x": 0, "y": 0, "width": 1366, "height": 768,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        if (QApplication::instance()) return;
        static int argc = 3;
        static QByteArray plataforma = ("offscreen:configfile=" + ruta_).toUtf8();
        static char nombre[] = "pruebas", opcion[] = "-platform";
        static char* argv[] = {nombre, opcion, plataforma.data(), nullptr};
        new QApplication(argc, argv);
        ui::LetraDelPrograma();
    }
    void TearDown() override { QFile::remove(ruta_); }

private:
    QString ruta_ = QDir::temp().filePath(QStringLiteral("ulvera_pantalla_%1.json").arg(QCoreApplication::applicationPid()));
};
[[maybe_unused]] ::testing::Environment* const kPantalla = ::testing::AddGlobalTestEnvironment(new Pantalla1366);

// Entries the walk does not use, with why.
struct SinUsar {
    const char* nombre;
    const char* motivo;
};
const SinUsar kSinUsar[] = {
    {"mnuSalir", "ends the program"},
    {"tlb_Salir", "ends the program"},
    {"mnuAbrirBD", "locks or unlocks the database the walk keeps unlocked"},
    {"mnuCerrarBD", "locks the database the walk keeps unlocked"},
    {"tlb_AbrirBD", "locks the database the walk keeps unlocked"},
};

// Faults the check accepts, each with why: window (object name), a text of the fault line that
// names the control(s) (empty: every fault of the window), and the reason.
struct Exencion {
    const char* ventana;
    const char* control;
    const char* motivo;
};
const Exencion kExenciones[] = {
    {"frmAcercaDe", "imgFondo_", "the credits' background picture lies behind their captions on purpose"},
    {"frmGraficas", "pctFondo", "the background picture lies under the whole window on purpose"},
    {"frmGraficas", "pctTitulo", "the chart's header, which the selection strip covers on purpose"},
    {"frmMain", "lvwHistParc", "the history list, raised, lies over the tree and the sheets on purpose"},
    {"frmMain", "fraDwn", "the buttons of the raised history list lie over the sheets with it"},
    {"frmMain", "fraBoton", "the crop's picture is the face of its help button"},
    {"frmMain", "fraRelParcSIG", "the enclosures panel is laid over the sheets on purpose"},
    {"frmMain", "fraTitUHC", "the enclosures title is laid over the parcel frame on purpose"},
};

bool SinUsarPorNombre(const QString& nombre)
{
    for (const SinUsar& s : kSinUsar)
        if (nombre == QLatin1String(s.nombre)) return true;
    return false;
}

// ULVERA_SIN_EXENCIONES=1 lists every fault, exempted or not.
bool Exenta(const QString& ventana, const QString& linea)
{
    if (qEnvironmentVariable("ULVERA_SIN_EXENCIONES") == QLatin1String("1")) return false;
    for (const Exencion& e : kExenciones) {
        if (ventana == QLatin1String(e.ventana) && linea.contains(QString::fromUtf8(e.control))) return true;
    }
    return false;
}

void Procesa()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class Disposicion : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<const char*> {
protected:
    // Measures a window as it shows now (and at its minimum size) and notes its faults.
    void Mide(QWidget* v, const QString& donde)
    {
        const QString nombre = v->objectName().isEmpty() ? QString::fromLatin1(v->metaObject()->className())
                                                         : v->objectName();
        const QString titulo = donde.isEmpty() ? v->windowTitle() : donde;
        ++medidas_;
        const QRect pantalla = v->screen()->availableGeometry();
        auto anota = [&](const QString& medida, const QStringList& lineas) {
            for (const QString& l : lineas) {
                if (l.isEmpty()) continue;
                if (Exenta(nombre, medida + ": " + l)) {
                    ++exentas_;
                    continue;
                }
                const QString falta = QStringLiteral("%1 | %2 \"%3\" | %4: %5").arg(cultivo_, nombre, titulo, medida, l);
                if (!faltas_.contains(falta)) faltas_ << falta;
            }
        };
        // each fault of the controls as "kind: fault"; at the minimum size "kind at minimum size: fault"
        auto controles = [&](const QString& tamanio) {
            for (const QString& l : FallosDeControles(v)) {
                const qsizetype dos = l.indexOf(QStringLiteral(": "));
                anota(l.left(dos) + tamanio, {l.mid(dos + 2)});
            }
        };
        anota("fits the screen", {NoCabeEnPantalla(v), FueraDePantalla(v, pantalla)});
        controles(QString());

        const QSize minimo = v->minimumSize();
        const QSize cabe = kPantallaMinima.shrunkBy(kMarcoVentana);
        if (minimo.width() > cabe.width() || minimo.height() > cabe.height())
            anota("fits the screen", {QStringLiteral("minimum size %1×%2 with its frame larger than the screen %3×%4")
                                          .arg(minimo.width())
                                          .arg(minimo.height())
                                          .arg(kPantallaMinima.width())
                                          .arg(kPantallaMinima.height())});
        else if (!minimo.isEmpty() && minimo != v->size() && v->maximumSize().expandedTo(minimo) == v->maximumSize()) {
            const QSize antes = v->size();
            v->resize(minimo);
            Procesa();
            controles(QStringLiteral(" at minimum size %1×%2").arg(minimo.width()).arg(minimo.height()));
            v->resize(antes);
            Procesa();
        }
    }

    // A window that remembers its size and place (a setting under its name once it closes)
    // opens on the screen whatever was remembered.
    void MideRecordada(QWidget* v)
    {
        if (v->objectName().isEmpty() || GetSetting("Ulvera", "Ventanas", v->objectName()).isEmpty()) return;
        SaveSetting("Ulvera", "Ventanas", v->objectName(), "-400,-300,4000,3000,0");
        ui::RecuerdaGeometria(v);
        v->show();
        Procesa();
        const QString fuera = FueraDePantalla(v, v->screen()->availableGeometry());
        if (!fuera.isEmpty())
            faltas_ << QStringLiteral("%1 | %2 \"%3\" | remembered geometry: -400,-300 4000×3000 opens %4")
                           .arg(cultivo_, v->objectName(), v->windowTitle(), fuera);
        v->hide();
    }

    // Every window run while the walk uses an entry: measured as it shows, then cancelled.
    void Responde(ui::GuionUI& g)
    {
        ui::RechazaMensajes();
        g.Ventana("*", [this](QDialog& d) {
            d.show();
            Procesa();
            Mide(&d, QString());
            d.hide();
            MideRecordada(&d);
            ventanas_ << (d.objectName().isEmpty() ? QString::fromLatin1(d.metaObject()->className()) : d.objectName());
            return int(QDialog::Rejected);
        });
    }

    // Closes what an entry left open besides the main window: popup menus, and windows shown
    // without waiting (measured first).
    void CierraSobrantes(frmMain* f)
    {
        while (QWidget* p = QApplication::activePopupWidget()) p->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != f && w->isVisible() && !qobject_cast<QMenu*>(w)) {
                Mide(w, QString());
                w->close();
            }
    }

    // Uses one entry of the main window; false when the window is gone.
    bool Usa(frmMain* f, const QString& nombre, const std::function<void()>& uso)
    {
        try {
            uso();
        } catch (const std::exception& e) {
            faltas_ << QStringLiteral("%1 | frmMain | %2: the entry threw %3").arg(cultivo_, nombre, e.what());
        }
        Procesa();
        if (frmMain::Instancia() != f) {
            faltas_ << QStringLiteral("%1 | frmMain | %2: the main window closed").arg(cultivo_, nombre);
            return false;
        }
        CierraSobrantes(f);
        if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
        return true;
    }

    QString cultivo_;
    QStringList faltas_;
    QStringList ventanas_;
    int medidas_ = 0;
    int exentas_ = 0;
};

TEST_P(Disposicion, CadaVentanaCabeYSeLeeEnteraEn1366x768)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    cultivo_ = QString::fromLatin1(GetParam());
    const int n = mdlPerfilCultivo::NumeroCultivo(cultivo_);
    ASSERT_GE(n, 0);
    ASSERT_FALSE(CopiaEjemplo(cultivo_).isEmpty());
    ui::GuionUI guion;
    Responde(guion);
    frmMain* f = Abre(n);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    Procesa();

    auto* pestanias = f->tbsDatos->findChild<QTabBar*>();
    for (int t = 1; t <= f->tbsDatos->NumTabs(); ++t) {
        f->tbsDatos->Selecciona(t);
        Procesa();
        const QString pestania = pestanias ? pestanias->tabText(t - 1) : f->tbsDatos->Clave(t);
        Mide(f, pestania);
        QList<QPointer<QAbstractButton>> botones;
        for (QWidget* w : ControlesPropios(f)) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            auto* tb = qobject_cast<QToolButton*>(w);
            if (b && b->isEnabled() && (qobject_cast<QPushButton*>(w) || (tb && !tb->defaultAction())))
                botones << b;
        }
        for (const QPointer<QAbstractButton>& b : botones) {
            if (!b || !b->isEnabled() || !b->isVisibleTo(f) || SinUsarPorNombre(b->objectName())) continue;
            const QString nombre = b->objectName().isEmpty() ? b->text() : b->objectName();
            if (!Usa(f, nombre, [&] { b->click(); })) return;
            if (f->tbsDatos->Seleccionado() != t) {
                f->tbsDatos->Selecciona(t);
                Procesa();
            }
        }
    }

    f->tbsDatos->Selecciona(1);
    Procesa();
    QList<QPointer<QAction>> entradas;
    for (QAction* a : f->findChildren<QAction*>())
        if (!a->isSeparator() && !a->menu() && !a->text().isEmpty() && !SinUsarPorNombre(a->objectName())) entradas << a;
    for (const QPointer<QAction>& a : entradas) {
        if (!a || !a->isEnabled() || !a->isVisible()) continue;
        const QString nombre = a->objectName().isEmpty() ? a->text() : a->objectName();
        if (!Usa(f, nombre, [&] { a->trigger(); })) return;
    }

    ventanas_.removeDuplicates();
    ventanas_.sort();
    std::printf("%s: %d measures, %d faults exempted; windows reached: %s\n", qUtf8Printable(cultivo_), medidas_,
                exentas_, qUtf8Printable(ventanas_.join(", ")));
    EXPECT_TRUE(faltas_.isEmpty()) << faltas_.size() << " faults:\n" << faltas_.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, Disposicion,
                         ::testing::Values("Horticolas", "Olivo", "Patata", "Algodon", "FlorCortada"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// The main window comes back onto the screen from a size and place remembered on a larger
// screen (or moved off this one).
TEST_F(PruebaVentanaPrincipal, LaVentanaPrincipalRecordadaVuelveALaPantalla)
{
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    SaveSetting("Ulvera", "Ventanas", "frmMain", "1900,1200,2560,1440,0");
    ui::GuionUI guion;
    ui::RechazaMensajes();
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Horticolas"));
    ASSERT_NE(f, nullptr);
    Procesa();
    const QString fuera = FueraDePantalla(f, f->screen()->availableGeometry());
    const QString falta = "remembered geometry: 1900,1200 2560×1440 opens " + fuera;
    if (!fuera.isEmpty() && Exenta("frmMain", falta)) std::printf("exempted: frmMain | %s\n", qUtf8Printable(falta));
    else EXPECT_EQ(fuera, QString()) << falta.toStdString();
}

// Windows that open maximised take the whole screen also under a window manager that keeps a
// window without a maximise button at the size it asks for: the size they ask for is the
// screen's room less the window manager's frame. Each opened from its main window entry.
TEST_F(PruebaVentanaPrincipal, LasVentanasMaximizadasPidenTodaLaPantalla)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    ASSERT_FALSE(CopiaEjemplo("Olivo").isEmpty());
    ui::GuionUI guion;
    ui::RechazaMensajes();
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Olivo"));
    ASSERT_NE(f, nullptr);
    const struct {
        const char* clase;
        QAction* entrada;
    } ventanas[] = {{"frmAgenda", f->mnuAgenda},         {"frmCuadernExp", f->mnuCuaderno},
                    {"frmPlanos", f->mnuPlanos},         {"frmResumen", f->mnuResumenes},
                    {"frmHojaClima", f->mnuEditClima},
                    {"frmOpenList", f->mnuEditListas},   {"frmVistaPrevImp", f->mnuIOrden[4]}};
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.clase);
        QSize pedida;
        bool maximizada = false;
        guion.Ventana(v.clase, [&](QDialog& d) {
            maximizada = d.windowState() & Qt::WindowMaximized;
            pedida = d.size();
            return int(QDialog::Rejected);
        });
        v.entrada->trigger();
        EXPECT_TRUE(maximizada);
        const QSize sitio = kPantallaMinima.shrunkBy(kMarcoVentana);
        EXPECT_GE(pedida.width(), sitio.width() - 20) << pedida.width() << "×" << pedida.height();
        EXPECT_GE(pedida.height(), sitio.height() - 20) << pedida.width() << "×" << pedida.height();
        EXPECT_LE(pedida.width(), sitio.width());
        EXPECT_LE(pedida.height(), sitio.height());
    }
}

}  // namespace

// The applications sheet shows whole the longest company and equipment the examples hold (as
// the sheet fills them, with a space at each side), and the main window still fits the screen.
TEST_P(Disposicion, LaHojaDeAplicacionesMuestraEnterosLaEmpresaYElEquipo)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    cultivo_ = QString::fromLatin1(GetParam());
    ASSERT_FALSE(CopiaEjemplo(cultivo_).isEmpty());
    ui::GuionUI guion;
    Responde(guion);
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo(cultivo_));
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(3);   // "Aplicaciones"
    Procesa();
    ASSERT_GT(f->txtDAplic.size(), size_t(7));
    const std::pair<int, const char*> valores[] = {
        {5, "Pulverizador hidráulico"}, {6, "Sanz PH-2000 ¦ ROMA 04-0331"}, {7, "Tratamientos Agrícolas Hermanos Ruiz"}};
    for (auto [dato, valor] : valores) f->txtDAplic[size_t(dato)]->setText(" " + QString::fromUtf8(valor) + " ");
    Procesa();
    EXPECT_EQ(CajasCortadas(f->fraDatos[5]).join("\n").toStdString(), "");
    EXPECT_LE(f->frameGeometry().width(), 1366);
    EXPECT_EQ(FueraDePantalla(f, f->screen()->availableGeometry()).toStdString(), "");
}
