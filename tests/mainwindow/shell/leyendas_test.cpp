// Texts from the data as they show, on the potato example opened in the main window, read as
// written, never as markup: the calibres' legend labels ("Calibre < 35 mm ( 7%") in the samplings
// sheet's small chart, in the chart window its button opens and in that window's picture for
// paper, in every style each offers; a datum's caption and its tooltip.
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "../samplings/PruebaMuestreos.h"
#include "charts/graf2/GraficaControl.h"
#include "charts/graf2/frmGraf2.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "mainwindow/sheets/GraficoMuestreo.h"

namespace {

inline const ParcelaEjemplo kPatata{5, "41", "024", "009-00150-01", "Vega Baja"};

using Leyendas = PruebaMuestreos;

// The texts a chart shows as laid out (legend, slice and axis labels), as they read: each text
// item that lies whole inside the chart and inside every item that clips it.
QStringList TextosMostrados(const QGraphicsScene* escena)
{
    QStringList r;
    if (!escena) return r;
    for (QGraphicsItem* i : escena->items()) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(i);
        if (!t || !t->isVisible()) continue;
        const QRectF sitio = t->sceneBoundingRect().adjusted(1, 1, -1, -1);
        bool entero = escena->sceneRect().contains(sitio);
        for (QGraphicsItem* p = t->parentItem(); p && entero; p = p->parentItem())
            if (p->flags() & QGraphicsItem::ItemClipsChildrenToShape) entero = p->sceneBoundingRect().contains(sitio);
        if (entero) r << t->toPlainText().trimmed();
    }
    return r;
}

// The labels of the legend that do not show whole among the chart's texts.
QStringList NoMostradas(const QStringList& etiquetas, const QStringList& mostrados)
{
    QStringList r;
    for (const QString& e : etiquetas)
        if (!mostrados.contains(e.trimmed())) r << e.trimmed();
    return r;
}

void Asienta()
{
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

}  // namespace

TEST_F(Leyendas, LasEtiquetasDeCalibresSeLeenComoSeEscriben)
{
    PreparaBD(kPatata);
    frmMain* f = Abre(kPatata);
    ASSERT_NE(f, nullptr);
    f->showMaximized();
    f->optMuestreo_Click(Indice("K"));
    ASSERT_FALSE(f->ValoresGraf.isEmpty());
    // the example's last calibres: the caption up to "%", the value and "%"
    QStringList etiquetas;
    for (int i = 0; i < f->NombresGraf.size(); ++i)
        etiquetas << f->NombresGraf[i] + " " + mdlValores::CStrDouble(f->ValoresGraf[i]) + "%";
    ASSERT_EQ(etiquetas.value(0).trimmed(), "Calibre < 35 mm ( 7%");
    ASSERT_EQ(etiquetas.value(4).trimmed(), "Calibre > 75 mm ( 10%");

    for (int estilo = 0; estilo < f->cmbEstiloChart[2]->count(); ++estilo) {
        const std::string nombre = f->cmbEstiloChart[2]->itemText(estilo).toStdString();
        // the sheet's small chart
        f->cmbEstiloChart[2]->setCurrentIndex(estilo);
        emit f->cmbEstiloChart[2]->activated(estilo);
        Asienta();
        GraficoMuestreo* g = f->Grafico(2);
        EXPECT_EQ(NoMostradas(etiquetas, TextosMostrados(g->scene())), QStringList())
            << "gráfico de la hoja, " << nombre << ": " << TextosMostrados(g->scene()).join(" | ").toStdString();

        // the chart window, as shown and as laid out for paper
        ui::GuionUI guion;
        bool abierta = false;
        guion.Ventana("frmGraf2", [&](QDialog& d) {
            abierta = true;
            auto& v = static_cast<frmGraf2&>(d);
            v.show();
            Asienta();
            const QGraphicsScene* escena = v.msc1->chart()->scene();
            EXPECT_EQ(NoMostradas(etiquetas, TextosMostrados(escena)), QStringList())
                << "ventana de la gráfica, " << nombre << ": " << TextosMostrados(escena).join(" | ").toStdString();
            // the picture printed is the chart drawn at 800×600
            v.msc1->resize(800, 600);
            Asienta();
            EXPECT_EQ(NoMostradas(etiquetas, TextosMostrados(escena)), QStringList())
                << "papel, " << nombre << ": " << TextosMostrados(escena).join(" | ").toStdString();
            v.hide();
            return 0;
        });
        f->cmdImpPatata->click();
        EXPECT_TRUE(abierta) << nombre;
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

namespace {
// The tooltip shown for a widget, as the mouse resting on it asks for it: its label, or null.
QLabel* MuestraAyuda(QWidget* w)
{
    QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &e);
    Asienta();
    for (QWidget* v : QApplication::topLevelWidgets())
        if (v->objectName() == "qtooltip_label" && v->isVisible()) return qobject_cast<QLabel*>(v);
    return nullptr;
}
}  // namespace

// A datum's caption and its comment written with what reads as markup ("<b>", "<i>") show as
// written in the samplings sheet: the caption's label and the tooltip over it are plain text.
TEST_F(Leyendas, RotuloYAyudaDeUnDatoSeLeenComoSeEscriben)
{
    PreparaBD(kPatata);
    frmMain* f = Abre(kPatata);
    ASSERT_NE(f, nullptr);
    f->showMaximized();
    const QString rotulo = "Calibre <b>grueso</b> (%)", ayuda = "Tubérculos <i>de</i> más de 75 mm";
    mdlVariables::gBDAux().Ejecutar("UPDATE X_ELABORADOS SET DESCDATO = " + mdlSQL::Texto(rotulo) +
                                    ", COMENTARIO = " + mdlSQL::Texto(ayuda) + " WHERE CODDATO = 'K05'");
    f->optMuestreo_Click(Indice("F"));
    f->optMuestreo_Click(Indice("K"));
    Asienta();
    QLabel* l = f->lblDElab[5];
    ASSERT_TRUE(l->isVisible());
    ASSERT_EQ(l->text().trimmed(), rotulo);
    // plain text: the label asks for the room of the whole text, tags included
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_GE(l->sizeHint().width(), QFontMetrics(l->font()).horizontalAdvance(l->text()));
    QLabel* tip = MuestraAyuda(l);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), ayuda);
    EXPECT_EQ(tip->textFormat(), Qt::PlainText);
    // and all of it inside the tooltip (it may wrap)
    const QRect dentro = tip->contentsRect();
    const QRect pide = QFontMetrics(tip->font())
                           .boundingRect(QRect(0, 0, dentro.width(), 100000),
                                         Qt::AlignLeft | Qt::AlignTop | (tip->wordWrap() ? int(Qt::TextWordWrap) : 0), ayuda);
    EXPECT_LE(pide.width(), dentro.width());
    EXPECT_LE(pide.height(), dentro.height());
    QToolTip::hideText();
}
