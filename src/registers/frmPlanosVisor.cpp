// The plan viewer of the plans window: one plan's picture at its own size on a panel over
// the window's area, moved with two scroll bars whose values are twips.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolBar>
#include <cmath>

#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "registers/frmPlanos.h"

// The scroll bars step by what they show of the picture.
void frmPlanos::ColocaVisor()
{
    hsc->setPageStep(ui::Tw(lblMarco->width()));
    vsc->setPageStep(ui::Tw(lblMarco->height()));
}

void frmPlanos::AbreVisor(int k)
{
    const QPixmap& imagen = naturales_[k];
    pctFoto->setPixmap(imagen);
    pctFoto->resize(imagen.size());
    // a picture that could not be read says why instead of showing nothing
    lblAvisoVisor->setText(avisos_[k]);
    lblAvisoVisor->setVisible(!avisos_[k].isEmpty());
    // the viewer takes the window's area: laid out before it is measured
    pilaCuerpo->setCurrentWidget(FraBaseVisor);
    ui::AplicaDisposicion(this);
    ColocaVisor();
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
    pilaCuerpo->setCurrentIndex(0);
    ActivaMenus(true);
    QApplication::processEvents();
}

void frmPlanos::CierraVisorSiAbierto()
{
    if (VisorAbierto()) cmdCerrarVista_Click();
}
