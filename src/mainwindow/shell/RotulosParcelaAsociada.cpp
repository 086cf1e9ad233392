/*
 * Shows one of two label pairs by a flag, leaving their texts untouched.
 */
#include "mainwindow/shell/RotulosParcelaAsociada.h"

#include <QLabel>

#include "mainwindow/shell/frmMain.h"

void RotulosParcelaAsociada(frmMain& f, bool asociada)
{
    f.lblParcelaAso->setVisible(asociada);
    f.lblLinkPasoc->setVisible(asociada);
    // These share grid cells with the pair above, so the flag is negated.
    f.lblParcelas->setVisible(!asociada);
    f.lblIdentificacion->setVisible(!asociada);
}
