// The product status box of the operations sheet: while a product datum's choice list is open,
// the line highlighted (a trade name or an active substance) shows beside the list where its
// substance may not be used, and whether integrated production authorises it, with or without
// restrictions, with warning images and the links to the two help tables. It closes with the list.
#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>

#include "core/ErrorBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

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

QLabel* Texto(const QString& nombre, long fondo)
{
    QLabel* l = ui::Nombrado<QLabel>(nombre);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Fondo(l, ui::ColorQt(fondo));
    return l;
}
}  // namespace

// Creates the box (hidden) to the left of the choice list, and moves the two help links into it:
// warning images in a column at the left of the texts, the links under them.
void frmMain::CreaCajaProductoOpc()
{
    if (pctRestricc) return;
    QFrame* f = fraDatos[2];
    pctRestricc = ui::Nombrado<QFrame>("pctRestricc");
    pctRestricc->setParent(f);
    Fondo(pctRestricc, palette().color(QPalette::Midlight));
    pctRestricc->hide();

    lblNoAutorizen = Texto("lblNoAutorizen", kRojoClaro);
    lblNoAutorizen->setMinimumHeight(ui::Px(690));
    lblPI = Texto("lblPI", kVerdeClaro);
    lblPI->setText(QStringLiteral("Producción integrada:"));
    lblRestricc = Texto("lblRestricc", kVerdeClaro);
    lblRestricc->setMinimumHeight(ui::Px(885));

    const QStyle::StandardPixmap iconos[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                             QStyle::SP_MessageBoxWarning};
    imgBomb = {nullptr};
    for (int i = 0; i < 3; ++i) {
        auto* img = ui::Nombrado<QLabel>(QString("imgBomb_%1").arg(i + 1));
        img->setPixmap(style()->standardIcon(iconos[i]).pixmap(ui::Px(480)));
        img->setAlignment(Qt::AlignCenter);
        img->hide();
        imgBomb.push_back(img);
    }
    auto* rejilla = new QGridLayout(pctRestricc);
    rejilla->setContentsMargins(0, 0, 2, 2);
    rejilla->setSpacing(1);
    rejilla->setColumnStretch(1, 1);
    rejilla->addWidget(imgBomb[1], 0, 0, Qt::AlignTop);
    rejilla->addWidget(lblNoAutorizen, 0, 1);
    // the not-authorised and the restricted images are never shown together: one place
    auto* avisos = new QVBoxLayout;
    avisos->addWidget(imgBomb[2]);
    avisos->addWidget(imgBomb[3]);
    avisos->addStretch();
    rejilla->addLayout(avisos, 1, 0, 2, 1);
    rejilla->addWidget(lblPI, 1, 1);
    rejilla->addWidget(lblRestricc, 2, 1);
    rejilla->setColumnMinimumWidth(0, ui::Px(480));

    // the links: blue, as wide as their captions (which the crop's table sets)
    int fila = 3;
    for (QLabel* enlace : {lblVerTProduc, lblVerRestricc}) {
        if (!enlace) continue;
        rejilla->addWidget(enlace, fila++, 1);
        QPalette p = enlace->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        enlace->setPalette(p);
        enlace->setCursor(Qt::PointingHandCursor);
        enlace->show();
    }
    rejilla->setRowStretch(fila, 1);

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
    // at the left of the list, from the sheet's edge to the list, 195 twips above its top and
    // inside the sheet
    {
        QWidget* marco = fraDatos[2];
        const int izq = marco->layout() ? marco->layout()->contentsMargins().left() : 0;
        const int ancho = qMax(ui::Px(1500), lstOpc->x() - izq - 4);
        const int alto = qMax(ui::Px(1845), pctRestricc->heightForWidth(ancho));
        const int arriba = qBound(0, lstOpc->y() - ui::Px(195), qMax(0, marco->height() - alto));
        pctRestricc->setGeometry(izq, arriba, ancho, alto);
    }

    if (gCultivo == QLatin1String("Olivo") && TipoFicha[2] == QLatin1String("TRATFP3")) {
        lblVerRestricc->hide();
        lblRestricc->clear();
        imgBomb[2]->hide();
        imgBomb[3]->hide();
    }
    pctRestricc->show();
    pctRestricc->raise();
}
