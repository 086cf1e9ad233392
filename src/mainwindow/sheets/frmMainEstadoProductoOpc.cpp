// The product status box of the operations sheet: while a product datum's choice list is open,
// the line highlighted (a trade name or an active substance) shows beside the list where its
// substance may not be used, and whether integrated production authorises it, with or without
// restrictions, with warning images and the links to the two help tables. It closes with the list.
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>

#include "core/ErrorBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;
using ui::PonGeometria;

namespace {
// Back colours of the box's texts (&HBBGGRR): light red for the authorised uses, light green
// for the integrated-production status.
constexpr long kRojoClaro = 0xC0C0FF;
constexpr long kVerdeClaro = 0xC0FFC0;

void Fondo(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

QLabel* Texto(QWidget* padre, const QString& nombre, int izq, int arriba, int ancho, int alto, long fondo)
{
    QLabel* l = ui::Etiqueta(padre, nombre, QString(), izq, arriba, ancho, alto);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Fondo(l, ui::ColorQt(fondo));
    return l;
}
}  // namespace

// Creates the box (hidden) to the left of the choice list, and moves the two help links into it.
void frmMain::CreaCajaProductoOpc()
{
    if (pctRestricc) return;
    QFrame* f = fraDatos[2];
    pctRestricc = new QFrame(f);
    pctRestricc->setObjectName("pctRestricc");
    PonGeometria(pctRestricc, 195, 1080, 4215, 1845);
    Fondo(pctRestricc, palette().color(QPalette::Midlight));
    pctRestricc->hide();

    lblNoAutorizen = Texto(pctRestricc, "lblNoAutorizen", 480, 0, 3675, 690, kRojoClaro);
    lblPI = Texto(pctRestricc, "lblPI", 480, 705, 3660, 195, kVerdeClaro);
    lblPI->setText(QStringLiteral("Producción integrada:"));
    lblRestricc = Texto(pctRestricc, "lblRestricc", 480, 900, 3675, 885, kVerdeClaro);

    const struct {
        int arriba;
        QStyle::StandardPixmap icono;
    } bombas[] = {{90, QStyle::SP_MessageBoxWarning},
                  {735, QStyle::SP_MessageBoxCritical},
                  {735, QStyle::SP_MessageBoxWarning}};
    imgBomb = {nullptr};
    for (int i = 0; i < 3; ++i) {
        auto* img = ui::Crea<QLabel>(pctRestricc, QString("imgBomb_%1").arg(i + 1), 0, bombas[i].arriba, 480, 480);
        img->setPixmap(style()->standardIcon(bombas[i].icono).pixmap(ui::Px(480)));
        img->setAlignment(Qt::AlignCenter);
        img->hide();
        imgBomb.push_back(img);
    }

    // the links: blue, sized to their captions (which the crop's table sets)
    const struct {
        QLabel* enlace;
        int arriba;
    } enlaces[] = {{lblVerTProduc, 1350}, {lblVerRestricc, 1560}};
    for (const auto& e : enlaces) {
        if (!e.enlace) continue;
        e.enlace->setParent(pctRestricc);
        PonGeometria(e.enlace, 600, e.arriba, 0, 195);
        QPalette p = e.enlace->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        e.enlace->setPalette(p);
        e.enlace->setCursor(Qt::PointingHandCursor);
        e.enlace->show();
    }

    connect(lstOpc, &QListWidget::currentRowChanged, this, [this] { lstOpc_Click(); });
}

// The highlighted line of an open product list: the status of its active substance.
void frmMain::lstOpc_Click()
{
    if (!pctRestricc || !lstOpc || lstOpc->isHidden() || !lstOpc->currentItem()) return;
    const int d = DatoActual;
    const float t = d >= 1 && d < int(TipoEntradaOpc.size()) ? TipoEntradaOpc[d] : 0.0f;
    if (t < 1000 || gCultivo == QLatin1String("TomateI")) return;

    const QString linea = lstOpc->currentItem()->text();
    QString materia;
    if (d == DatosProducto[2]) {
        materia = linea;
    } else if (d == DatosProducto[1]) {
        materia = mdlFunciones::LeeDato(BDDatos, "PRODUCTOS", "NOMBRE_COMERCIAL", linea, QString(), QString(), 0,
                                        "MATERIA_ACTIVA");
    } else {
        return;   // richness and company: the box keeps what it showed
    }

    for (int i = 1; i <= 3; ++i) imgBomb[i]->hide();
    QString noAutorizadoEn, restriccion, propuestos, plagas;
    try {
        mdlLeeCombos::LeeDatosPI(BDDatos, materia, ProductoSel, noAutorizadoEn, restriccion, propuestos, plagas);
    } catch (const ErrorBD&) {
        // a substance whose status cannot be read shows as one without status
        noAutorizadoEn.clear();
        restriccion.clear();
        propuestos.clear();
    }
    lblNoAutorizen->setText(noAutorizadoEn);
    imgBomb[1]->setVisible(noAutorizadoEn.contains(QStringLiteral("sólo")) &&
                           noAutorizadoEn.contains(QStringLiteral("excepto")));
    if (!restriccion.isEmpty()) {
        lblRestricc->setText(QStringLiteral(" Autorizado con Restricciones: ") + restriccion);
        lblVerRestricc->show();
        imgBomb[3]->show();
    } else {
        lblVerRestricc->hide();
        if (propuestos == QLatin1String("SI")) {
            lblRestricc->setText(QStringLiteral("    Autorizado "));
        } else {
            lblRestricc->setText(QStringLiteral("   No Autorizado "));
            imgBomb[2]->show();
        }
    }
    // the links take the width of their captions (none for an empty one)
    for (QLabel* enlace : {lblVerRestricc, lblVerTProduc})
        enlace->resize(enlace->text().isEmpty() ? 0 : ui::AnchoTexto(enlace), enlace->height());

    // beside the list, 195 twips above its top
    const QRect g = pctRestricc->geometry();
    pctRestricc->move(g.x(), lstOpc->y() - ui::Px(195));

    if (gCultivo == QLatin1String("Olivo") && TipoFicha[2] == QLatin1String("TRATFP3")) {
        lblVerRestricc->hide();
        lblRestricc->clear();
        imgBomb[2]->hide();
        imgBomb[3]->hide();
    }
    pctRestricc->show();
    pctRestricc->raise();
}
