// The samplings sheet reads whole in every crop and for every sampling type: each control
// inside its parent and clear of its siblings, captions, options and lists as wide as their
// texts, and the type colours readable on the sheet's ground (grey, and pink for the
// associated parcel) while keeping their hue.
#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>

#include "Legibilidad.h"
#include "PruebaMuestreos.h"
#include "core/ui/Controles.h"
#include "mainwindow/sheets/GraficoMuestreo.h"

using namespace mdlVariables;

namespace {

// Named controls under 'raiz' that show on it: reaching out of their parent (a panel that
// scrolls may be larger than its view) or covering a named sibling that shows.
QStringList FueraOSolapados(const QWidget* raiz)
{
    auto cuenta = [raiz](const QWidget* w) {
        return w->isVisibleTo(raiz) && !w->objectName().isEmpty() && !w->objectName().startsWith("qt_") &&
               w->parentWidget() && w->parentWidget()->objectName() != "qt_scrollarea_viewport";
    };
    QStringList r;
    const auto hijos = raiz->findChildren<QWidget*>();
    for (const QWidget* w : hijos) {
        if (!cuenta(w)) continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            r << QString("%1 out of %2").arg(w->objectName(), w->parentWidget()->objectName());
        auto donde = [](const QWidget* x) {
            const QRect g = x->geometry();
            return QString("%1(%2,%3 %4x%5)").arg(x->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        };
        for (const QWidget* v : hijos)
            if (v != w && v->parentWidget() == w->parentWidget() && cuenta(v) && w->objectName() < v->objectName() &&
                w->geometry().intersects(v->geometry()))
                r << donde(w) + " / " + donde(v);
    }
    return r;
}

// Ground a control's text is drawn on: its own when it fills it, else its parents'.
QColor Fondo(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground()) return p->palette().color(p->backgroundRole());
    return w->palette().color(QPalette::Window);
}

// Captions and options under 'raiz' whose text colour has less than 3:1 contrast with its ground.
QStringList ColoresIlegibles(const QWidget* raiz)
{
    QStringList r;
    for (const QWidget* w : raiz->findChildren<QWidget*>()) {
        // a disabled control is greyed on purpose
        if (!w->isVisibleTo(raiz) || !w->isEnabled()) continue;
        QString texto;
        if (auto* l = qobject_cast<const QLabel*>(w)) texto = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(w)) texto = b->text();
        if (texto.trimmed().isEmpty()) continue;
        // a push button draws its text on its own face
        const bool boton = qobject_cast<const QPushButton*>(w);
        const double c = boton ? ui::Contraste(w->palette().color(QPalette::ButtonText), w->palette().color(QPalette::Button))
                               : ui::Contraste(w->palette().color(QPalette::WindowText), Fondo(w));
        if (c < 3.0) r << QString("%1 '%2' %3:1").arg(w->objectName(), texto).arg(c, 0, 'f', 2);
    }
    return r;
}

QStringList CombosCortados(const QWidget* raiz)
{
    QStringList r;
    for (const QComboBox* c : raiz->findChildren<QComboBox*>())
        if (c->isVisibleTo(raiz) && !ComboCortado(c).isEmpty()) r << ComboCortado(c);
    return r;
}

// Pairs of controls that cover each other, leaving out a row of the scrolling rows panel
// against a control outside it (the panel's view clips its rows).
QStringList SinCruces(const QStringList& pares, const QWidget* panel)
{
    QStringList r;
    for (const QString& par : pares) {
        const QStringList dos = par.split(" / ");
        int dentro = 0;
        for (const QString& n : dos)
            if (panel->findChild<QWidget*>(n)) ++dentro;
        if (dos.size() != 2 || dentro != 1) r << par;
    }
    return r;
}

// Every fault of the sheet as it shows now, one list.
QString Faltas(const QWidget* hoja)
{
    const QWidget* panel = hoja->findChild<QWidget*>("hojaMuestreo");
    QStringList r = FueraOSolapados(hoja);
    r << EtiquetasCortadas(hoja) << SinCruces(EtiquetasSolapadas(hoja), panel)
      << OpcionesCortadas(hoja) << SinCruces(OpcionesSolapadas(hoja), panel) << CombosCortados(hoja)
      << ColoresIlegibles(hoja);
    return r.join(" | ");
}

class LegibilidadMuestreos : public PruebaMuestreos, public ::testing::WithParamInterface<int> {};

// Every type of the crop, on the parcel's own samplings and on the associated parcel's
// (pink ground), at the size the window gives the sheet.
TEST_P(LegibilidadMuestreos, CadaTipoSeLeeEnteroYNadaSeSolapa)
{
    const int n = GetParam();
    const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
    mdlConfig::ReiniciaAjustes();
    SaveSetting("Ulvera", cultivo, "BDRemind", "True");
    ASSERT_FALSE(CopiaEjemplo(cultivo).isEmpty());
    frmMain* f = PruebaVentanaPrincipal::Abre(n);
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(2);
    f->show();
    QApplication::processEvents();
    QFrame* hoja = f->fraDatos[3];
    ASSERT_GE(gNumTipos.Muestreo, 1);
    const QColor gris = hoja->palette().color(QPalette::Window);
    for (int i = 1; i <= gNumTipos.Muestreo; ++i) {
        SCOPED_TRACE(gTiposMuestreo.Valor(0, i).toStdString());
        f->optMuestreo_Click(i);
        QApplication::processEvents();
        EXPECT_EQ(Faltas(hoja).toStdString(), "");
        if (qEnvironmentVariableIsSet("ULVERA_CAPTURAS"))
            hoja->grab().save(QString("%1/muestreos_%2_%3.png").arg(qEnvironmentVariable("ULVERA_CAPTURAS"), cultivo).arg(i));
        // the type's colour keeps its hue and reads on grey and on pink
        const QColor propio = f->optMuestreo[i]->property("colorTipo").value<QColor>();
        const QColor visto = f->optMuestreo[i]->palette().color(QPalette::WindowText);
        ASSERT_TRUE(propio.isValid());
        EXPECT_GE(ui::Contraste(visto, gris), 3.0);
        EXPECT_GE(ui::Contraste(visto, QColor(255, 192, 192)), 3.0);
        if (propio.hslSaturation() > 0 && propio != visto) {
            EXPECT_EQ(visto.hslHue(), propio.hslHue());
        }
        // the chart in use stands alone in its place
        EXPECT_NE(f->MSChart1[1]->isVisibleTo(hoja) && f->MSChart1[2]->isVisibleTo(hoja), true);
    }
    delete f;
}

INSTANTIATE_TEST_SUITE_P(Cultivos, LegibilidadMuestreos, ::testing::Range(0, 17),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return mdlPerfilCultivo::NombreCultivo(i.param).toStdString();
                         });

}  // namespace
