// The main window's way into the climate stations sheet: the menu entry and its toolbar key.
#include <QAction>
#include <QLineEdit>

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
    // a station renamed there is renamed in the parcels that name it: the sheet shown names it
    // by its new name too, so that saving the sheet does not write the old one back
    if (DatoEstacion > 0 && DatoEstacion < int(txtDParc.size()) && txtDParc[DatoEstacion]) {
        QLineEdit* caja = txtDParc[DatoEstacion];
        for (const auto& [anterior, nuevo] : hoja.EstacionesRenombradas())
            if (!caja->text().isEmpty() && caja->text().trimmed().compare(anterior, Qt::CaseInsensitive) == 0)
                caja->setText(nuevo);
    }
}
