// The main window's way into the plans of the holding notebooks.
#include <QAction>

#include "mainwindow/shell/frmMain.h"
#include "registers/frmPlanos.h"

void frmMain::ConectaPlanos()
{
    mnuPlanos->setEnabled(true);
    connect(mnuPlanos, &QAction::triggered, this, [this] { mnuPlanos_Click(); });
    if (QAction* a = BotonToolbar(QStringLiteral("Planos"))) a->setEnabled(true);
}

void frmMain::mnuPlanos_Click()
{
    const bool visible = isVisible();
    {
        frmPlanos planos(this);
        planos.BD = &BDDatos;
        planos.Mostrar(QString(), Anio);
    }
    // the plans window hides this one while it is open
    if (visible) show();
}
