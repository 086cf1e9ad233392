// The plan viewer of the plans window: one plan's picture at its own size on a panel over
// the window's area, moved with two scroll bars whose values are twips.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <cmath>

#include "core/ui/Controles.h"
#include "registers/frmPlanos.h"

namespace {
constexpr int kAltoMenus = 315;
}  // namespace

void frmPlanos::ColocaVisor(int izq, int arriba, int ancho, int alto)
{
    ui::PonGeometria(FraBaseVisor, izq, arriba + kAltoMenus, ancho, alto);
    ui::PonGeometria(lblMarco, 0, 0, ancho, alto);
    const int boton = ui::Tw(cmdCerrarVista->height());
    ui::PonGeometria(cmdCerrarVista, ancho - ui::Tw(cmdCerrarVista->width()), 0, ui::Tw(cmdCerrarVista->width()), boton);
    const int altoH = ui::Tw(hsc->height());
    ui::PonGeometria(hsc, 0, alto - altoH, ancho - altoH, altoH);
    hsc->setPageStep(ui::Tw(hsc->width()));
    const int anchoV = ui::Tw(vsc->width());
    ui::PonGeometria(vsc, ancho - anchoV, ui::Tw(vsc->y()), anchoV, alto - anchoV - boton);
    vsc->setPageStep(ui::Tw(vsc->height()));
    if (pctFoto->pixmap().isNull()) pctFoto->resize(hsc->width(), vsc->height());
    fraTapon->move(vsc->x(), hsc->y());
    ui::PonGeometria(lblAvisoVisor, 300, 300, std::max(1000, ancho - 900), 1200);
}

void frmPlanos::AbreVisor(int k)
{
    const QPixmap& imagen = naturales_[k];
    pctFoto->setPixmap(imagen);
    pctFoto->resize(imagen.size());
    // a picture that could not be read says why instead of showing nothing
    lblAvisoVisor->setText(avisos_[k]);
    lblAvisoVisor->setVisible(!avisos_[k].isEmpty());
    const int W = ui::Tw(imagen.width()), H = ui::Tw(imagen.height());
    const int L = ui::Tw(vsc->x()), T = ui::Tw(hsc->y());
    const QSignalBlocker bh(hsc), bv(vsc);
    if (W > L) {
        hsc->setMaximum(int(std::lround(W - L + 60.0)));
        hsc->setValue(30);
        hsc->setEnabled(true);
    } else {
        hsc->setMaximum(30);
        hsc->setValue(30);
        hsc->setEnabled(false);
    }
    if (H > T) {
        vsc->setMaximum(int(std::lround(H - T + 60.0)));
        vsc->setValue(30);
        vsc->setEnabled(true);
    } else {
        vsc->setMaximum(30);
        vsc->setValue(30);
        vsc->setEnabled(false);
    }
    pctFoto->move(ui::Px(30), ui::Px(30));
    FraBaseVisor->show();
    FraBaseVisor->raise();
    lblAvisoVisor->raise();
}

void frmPlanos::MuevePlanoVisor()
{
    pctFoto->move(ui::Px(60 - hsc->value()), ui::Px(60 - vsc->value()));
    QApplication::processEvents();
}

void frmPlanos::ActivaMenus(bool activo)
{
    Toolbar1->setVisible(activo);
    mnuArchivo->setEnabled(activo);
    mnuEdicion->setEnabled(activo);
    mnuArchivo->menuAction()->setEnabled(activo);
    mnuEdicion->menuAction()->setEnabled(activo);
}

void frmPlanos::cmdCerrarVista_Click()
{
    FraBaseVisor->hide();
    ActivaMenus(true);
    QApplication::processEvents();
}

void frmPlanos::CierraVisorSiAbierto()
{
    if (VisorAbierto()) cmdCerrarVista_Click();
}
