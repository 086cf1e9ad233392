// The main window's way into the climate stations sheet: the menu entry and its toolbar key.
#include <QAction>

#include "climate/frmHojaClima.h"
#include "mainwindow/shell/frmMain.h"

void frmMain::ConectaClima()
{
    mnuEditClima->setEnabled(true);
    connect(mnuEditClima, &QAction::triggered, this, [this] { mnuEditClima_Click(); });
    if (QAction* a = BotonToolbar(QStringLiteral("Clima"))) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { mnuEditClima_Click(); });
    }
}

void frmMain::mnuEditClima_Click()
{
    frmHojaClima hoja(this);
    hoja.BDe = &BDDatos;
    hoja.Mostrar(NomProvincia, CodProvincia);
}
