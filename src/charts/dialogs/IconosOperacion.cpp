/*
 * Gives the icon for a number, taken from the main window's picture list when that window is the
 * given one or among its ancestors, else painted as a numbered tile.
 */
#include "IconosOperacion.h"

#include <QPainter>
#include <QWidget>

#include "core/mdlConfig.h"
#include "core/print/mdlGrafic.h"
#include "mainwindow/shell/frmMain.h"

namespace mdlIconosOpc {
QString CarpetaIconos() { return mdlConfig::CarpetaPrograma() + QStringLiteral("/IMAGES"); }

QPixmap IconoTipo(const QWidget* ventana, int n)
{
    for (const QWidget* w = ventana; w; w = w->parentWidget())
        if (auto* principal = qobject_cast<const frmMain*>(w)) {
            // n counts from 1 and the list from 0; an n outside it falls through to the painted
            // tile.
            if (n >= 1 && n <= int(principal->imglOpc.size())) return QPixmap::fromImage(principal->imglOpc[size_t(n - 1)]);
            break;
        }
    // Without the main window's picture: the number on a rounded tile.
    QPixmap p(kLadoIcono, kLadoIcono);
    // A new pixmap starts uninitialised, so the corners outside the rounded tile need this.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // For n from 0 up the index stays within 1 to 14: 13 gives 14, 14 gives 1.
    const long c = mdlGrafic::ColorPaleta(1 + (n % 14));
    g.setBrush(QColor(mdlGrafic::ColorRojo(c), mdlGrafic::ColorVerde(c), mdlGrafic::ColorAzul(c)));
    g.setPen(QPen(Qt::black, 1));
    g.drawRoundedRect(QRectF(2, 2, kLadoIcono - 4, kLadoIcono - 4), 6, 6);
    QFont f = g.font();
    f.setPixelSize(13);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, QString::number(n));
    return p;
}
}
