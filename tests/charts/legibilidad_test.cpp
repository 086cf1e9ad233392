// The chart dialogs read whole: no caption or option cut by its width or covering another, and
// no sign of a caption that no installed face draws.
#include <QAbstractButton>
#include <QGlyphRun>
#include <QTabBar>
#include <QTextLayout>

#include "DialogosGrafica.h"
#include "Legibilidad.h"
#include "charts/dialogs/frmCabecera.h"
#include "charts/dialogs/frmCurva.h"
#include "charts/dialogs/frmGOpc.h"
#include "charts/dialogs/frmGPrefs.h"
#include "charts/dialogs/frmMeses.h"
#include "charts/dialogs/frmPreImp.h"
#include "core/print/Impresoras.h"
#include "core/print/mdlFuncionesImpresion.h"

namespace {

class LegibilidadTest : public DialogoGraficaTest {};

// Buttons whose caption has a sign no installed face draws (the user would see an empty box):
// the symbols some buttons show come from a face the program's own lacks.
QStringList SignosSinDibujo(QWidget& w)
{
    QStringList r;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty()) continue;
        QTextLayout capa(b->text(), b->font());
        capa.beginLayout();
        capa.createLine();
        capa.endLayout();
        for (const QGlyphRun& tramo : capa.glyphRuns())
            for (const quint32 signo : tramo.glyphIndexes())
                if (signo == 0) r << b->objectName() + ": «" + b->text() + "»";
    }
    r.removeDuplicates();
    return r;
}

void Comprueba(QWidget& w, const QString& donde)
{
    SCOPED_TRACE(donde.toStdString());
    for (const QStringList& fallos : {EtiquetasCortadas(&w), EtiquetasSolapadas(&w), OpcionesCortadas(&w),
                                      OpcionesSolapadas(&w), SignosSinDibujo(w)})
        EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}

TEST_F(LegibilidadTest, DialogosDeLaGraficaDeCurvas)
{
    mdlVariables::gCultivo = "Algodon";
    mdlFunciones::LeePrefsGrafica();
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    auto comprueba = [](QDialog& d) {
        Comprueba(d, d.objectName());
        return 0;
    };
    for (const char* clase : {"frmMeses", "frmCurva", "frmCabecera", "frmGOpc", "frmPreImp"}) guion.Ventana(clase, comprueba);
    guion.Ventana("frmGPrefs", [](QDialog& d) {
        auto& w = static_cast<frmGPrefs&>(d);
        for (int t = 0; t < 5; ++t) {
            w.TabStrip1->setCurrentIndex(t);
            Comprueba(w, w.TabStrip1->tabText(t));
        }
        return 0;
    });
    int ini = 1, fin = 12;
    frmMeses().Entra_Meses(ini, fin);
    Curva c;
    c.TipoGraf_C = 1;
    c.Grosor_C = 1;
    c.Max_C = 100;
    c.DiaIniAcum_C = 1;
    c.FechaIniAcum_C = "01/03/2024";
    int pos = 1;
    frmCurva().Edita_Curva(c, pos, 3);
    Cabecera t1, t2, t3;
    int alto = 60;
    frmCabecera().Edita_Cabecera(alto, t1, t2, t3);
    QString ruta = "~DEF", texto = "Riego";
    int posIcono = 5, posTexto = 1;
    frmGOpc().Mostrar(3, ruta, posIcono, posTexto, texto);
    int x = 0, y = 0, a = 0, b = 0;
    frmPreImp().Presenta("GP", x, y, a, b, 0);
    frmGPrefs().Mostrar();
}

}  // namespace
