// The windows that open centred on the screen do so every time under a window manager, as the
// user sees them on the smallest screen the program supports: each is opened from where the user
// opens it (the main window's menus and buttons, on a crop's example), again and again, run as the
// program runs it until it is closed, shown to openbox on a screen of 1366×768. Each time its frame
// must lie wholly on the screen, its title bar included, centred on the screen's free area, and
// the program must neither move nor resize it while openbox frames it: the window system sends
// such a change with the place it last heard of, and while openbox is framing a window that is
// the screen's corner, where the window goes with its title bar above the screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "charts/graf2/frmGraf2.h"
#include "charts/window/frmGraficas.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "registers/frmMaquinaria.h"
#include "reports/frmResumen.h"
#include "startup/frmPrefs.h"

namespace {

// Times each window is opened: the place goes wrong only now and then, when the program's change
// meets openbox's framing.
constexpr int kVeces = 5;
// A pixel or two either way: a frame of odd size has no middle pixel, and a window's frame may
// differ by a pixel from the frame of the windows it was placed by.
constexpr int kHolguraVentana = 2;

// How the user opens a window, from the main window of a crop's example: 'abre' opens it 'veces'
// times, with 'g' the test's prompt script.
struct Centrada {
    const char* clase;
    const char* cultivo;
    std::function<void(frmMain* f, ui::GuionUI& g, int veces)> abre;
};

// 'entrada' run 'veces' times.
std::function<void(frmMain*, ui::GuionUI&, int)> Cada(const std::function<void(frmMain*)>& entrada)
{
    return [entrada](frmMain* f, ui::GuionUI&, int veces) {
        for (int i = 0; i < veces; ++i) entrada(f);
    };
}

// 'dentro' runs in the window of class 'clase' that 'abre' opens, shown as the user sees it.
void EnVentana(ui::GuionUI& g, const char* clase, const std::function<void()>& abre,
               const std::function<void(QDialog&)>& dentro)
{
    g.Ventana(clase, [&](QDialog& d) {
        MuestraAlGestor(&d);
        dentro(d);
        d.hide();
        return int(QDialog::Rejected);
    });
    abre();
}

// 'dentro' runs in the curve chart window of the main window's menu.
void EnGraficas(frmMain* f, ui::GuionUI& g, const std::function<void(frmGraficas&)>& dentro)
{
    EnVentana(g, "frmGraficas", [f] { f->mnuGraficas->trigger(); },
              [&](QDialog& d) { dentro(static_cast<frmGraficas&>(d)); });
}

// What the user saw of one opening.
struct VistaVentana {
    QRect marco;      // the window's frame, where openbox put it
    QRect zona;       // the free area of its screen
    int cambios = 0;  // moves and resizes the program made while openbox framed the window
};

// Counts the moves and resizes the program makes to a window from the moment its window goes to
// the window manager until the window manager has framed it (the window manager's own come as
// spontaneous events).
class Vigia : public QObject {
public:
    explicit Vigia(QWidget* v) : v_(v) { v_->installEventFilter(this); }
    ~Vigia() override { v_->removeEventFilter(this); }
    int cambios = 0;
    bool mirando = true;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == v_ && mirando && (e->type() == QEvent::Move || e->type() == QEvent::Resize) && !e->spontaneous() &&
            v_->windowHandle() && v_->windowHandle()->isVisible())
            ++cambios;
        return false;
    }

private:
    QWidget* v_;
};

class AbreCentrada : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }

    static const std::vector<Centrada>& Ventanas()
    {
        static const std::vector<Centrada> v = {
            // the totals of the vegetables' tomato parcel, whose title is wider than the window's
            // controls
            {"frmTotalOpc", "Horticolas",
             [](frmMain* f, ui::GuionUI&, int veces) {
                 ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));
                 for (int i = 0; i < veces; ++i) f->mnuAcumuladoOpc->trigger();
             }},
            {"frmPrefs", "Olivo", Cada([](frmMain* f) { f->mnuTools->trigger(); })},
            // the folder of the data, from the preferences
            {"frmSelDir", "Olivo",
             [](frmMain* f, ui::GuionUI& g, int veces) {
                 EnVentana(g, "frmPrefs", [f] { f->mnuTools->trigger(); }, [&](QDialog& d) {
                     for (int i = 0; i < veces; ++i) static_cast<frmPrefs&>(d).cmdLocalizar->click();
                 });
             }},
            {"frmClave", "Olivo", Cada([](frmMain* f) { f->mnuClave->trigger(); })},
            {"frmAcercaDe", "Olivo", Cada([](frmMain* f) { f->mnuAbout[1]->trigger(); })},
            // the rice crop's own credits
            {"frmAcercaDe2", "Arroz", Cada([](frmMain* f) { f->mnuAbout[2]->trigger(); })},
            {"frmCodigo", "Olivo", Cada([](frmMain* f) { f->mnuReCodifica->trigger(); })},
            {"frmSelParcela", "Olivo", Cada([](frmMain* f) { f->mnuBuscaParc->trigger(); })},
            {"frmConvUI", "Olivo", Cada([](frmMain* f) { f->mnuConvUI->trigger(); })},
            {"frmMaquinaria", "Olivo", Cada([](frmMain* f) { f->mnuMaquinaria->trigger(); })},
            // a new machine's card, from the machinery window
            {"frmMaquinariaNew", "Olivo",
             [](frmMain* f, ui::GuionUI& g, int veces) {
                 EnVentana(g, "frmMaquinaria", [f] { f->mnuMaquinaria->trigger(); }, [&](QDialog& d) {
                     for (int i = 0; i < veces; ++i) static_cast<frmMaquinaria&>(d).cmdNewMaquina->click();
                 });
             }},
            // a new campaign for a group of parcels
            {"frmNewMultiParc2", "Olivo", Cada([](frmMain* f) { f->cmdNewCampParc[2]->click(); })},
            // a new operation, from the operations sheet with the database unlocked
            {"frmNuevaFecha", "Olivo",
             [](frmMain* f, ui::GuionUI&, int veces) {
                 f->tbsDatos->Selecciona(4);   // "Operaciones"
                 for (int i = 0; i < veces; ++i) {
                     if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
                     f->cmdNuevoMuest[2]->click();
                 }
             }},
            // the date of a new application, from the applications sheet
            {"frmIntroFecha", "Olivo",
             [](frmMain* f, ui::GuionUI&, int veces) {
                 f->tbsDatos->Selecciona(3);   // "Aplicaciones"
                 for (int i = 0; i < veces; ++i) f->NuevaAplicacion();
             }},
            // a new enclosure of the parcel shown, from the enclosures panel
            {"frmRefParcSIG", "Olivo",
             [](frmMain* f, ui::GuionUI&, int veces) {
                 f->mnuRelParcSIG->trigger();
                 for (int i = 0; i < veces; ++i) f->cmdParcSIG[1]->click();
             }},
            // the chart's options, from the curve chart window
            {"frmGPrefs", "Olivo",
             [](frmMain* f, ui::GuionUI& g, int veces) {
                 EnGraficas(f, g, [&](frmGraficas& v) {
                     for (int i = 0; i < veces; ++i) v.mnuPrefs->trigger();
                 });
             }},
            // a line curve's editor, from its row of the chart's legend
            {"frmCurva", "Olivo",
             [](frmMain* f, ui::GuionUI& g, int veces) {
                 EnGraficas(f, g, [&](frmGraficas& v) {
                     v.Curvas[1] = Curva{};
                     v.Curvas[1].Leyend_C = "Temperatura media";
                     v.Curvas[1].Grosor_C = 1;
                     v.Curvas[1].Max_C = 40;
                     v.NumCurvas = 1;
                     for (int i = 0; i < veces; ++i) v.pctLeyCurv_Click(1);
                     v.NumCurvas = 0;
                 });
             }},
            // an operation icon's dialog, from the icon on the chart
            {"frmGOpc", "Olivo",
             [](frmMain* f, ui::GuionUI& g, int veces) {
                 EnGraficas(f, g, [&](frmGraficas& v) {
                     PonIconoDeTratamiento(v);
                     for (int i = 0; i < veces; ++i) v.imgOpc_Click(1);
                     v.NumIconos = 0;
                 });
             }},
            // the properties of the periodic reports' chart of operations over the region
            {"frmGraf2Prop", "Olivo",
             [](frmMain* f, ui::GuionUI& g, int veces) {
                 EnVentana(g, "frmResumen", [f] { f->mnuResumenes->trigger(); }, [&](QDialog& d) {
                     auto& r = static_cast<frmResumen&>(d);
                     CalculaOperacionesDeLaRegion(r);
                     EnVentana(g, "frmGraf2", [&r] { r.cmdGraf->click(); }, [&](QDialog& w) {
                         for (int i = 0; i < veces; ++i) static_cast<frmGraf2&>(w).mnuPropiedades->trigger();
                     });
                 });
             }},
        };
        return v;
    }

public:
    static std::vector<const char*> Clases()
    {
        std::vector<const char*> r;
        for (const Centrada& c : Ventanas()) r.push_back(c.clase);
        return r;
    }
};

TEST_P(AbreCentrada, CadaVezCentradaYEnLaPantalla)
{
    const Centrada* c = nullptr;
    for (const Centrada& v : Ventanas())
        if (QLatin1String(v.clase) == QLatin1String(GetParam())) c = &v;
    ASSERT_NE(c, nullptr);
    frmMain* f = AbreEnMundoNuevo(QString::fromLatin1(c->cultivo));
    ASSERT_NE(f, nullptr);
    MuestraAlGestor(f);
    ui::GuionUI g;
    g.AceptaMensajes(ui::vbNo);   // questions on the way are refused
    QList<VistaVentana> vistas;
    // the window run as the program runs it, until the user has seen it and closes it
    g.Ventana(c->clase, [&](QDialog& d) {
        Vigia vigia(&d);
        VistaVentana v;
        QTimer::singleShot(0, &d, [&] {
            EsperaAlMarco(d.windowHandle());
            vigia.mirando = false;
            v.marco = d.windowHandle()->frameGeometry();
            v.zona = d.screen()->availableGeometry();
            v.cambios = vigia.cambios;
            d.reject();
        });
        const int r = d.exec();
        vistas.append(v);
        return r;
    });
    c->abre(f, g, kVeces);
    ASSERT_EQ(vistas.size(), kVeces) << c->clase << " no se abrió cada vez";
    for (int i = 0; i < vistas.size(); ++i) {
        const VistaVentana& v = vistas[i];
        const QString donde = QStringLiteral("apertura %1: marco %2×%3 en (%4, %5); pantalla libre %6×%7 en (%8, %9)")
                                  .arg(i + 1).arg(v.marco.width()).arg(v.marco.height()).arg(v.marco.left())
                                  .arg(v.marco.top()).arg(v.zona.width()).arg(v.zona.height()).arg(v.zona.left())
                                  .arg(v.zona.top());
        SCOPED_TRACE(donde.toStdString());
        EXPECT_TRUE(v.zona.contains(v.marco)) << "fuera de la pantalla";
        EXPECT_LE(qAbs(v.marco.center().x() - v.zona.center().x()), kHolguraVentana) << "no centrada a lo ancho";
        EXPECT_LE(qAbs(v.marco.center().y() - v.zona.center().y()), kHolguraVentana) << "no centrada a lo alto";
        EXPECT_EQ(v.cambios, 0) << "movida o redimensionada mientras el gestor de ventanas la enmarcaba";
    }
}

INSTANTIATE_TEST_SUITE_P(Ventana, AbreCentrada, ::testing::ValuesIn(AbreCentrada::Clases()),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
