// The samplings sheet's button beside the potato per-record chart: opens the chart window
// with the values of the small chart.
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "charts/chartstyles/mdlGrafChart.h"
#include "charts/graf2/frmGraf2.h"
#include "core/SinError.h"
#include "core/mdlVariables.h"
#include "core/print/mdlGrafic.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

void frmMain::ConectaGraf2()
{
    if (!cmdImpPatata) return;
    connect(cmdImpPatata, &QPushButton::clicked, this, [this] { cmdImpPatata_Click(); });
    cmdImpPatata->setEnabled(true);
}

void frmMain::cmdImpPatata_Click()
{
    long color = 0;
    if (IndTipoMuestreo >= 1 && IndTipoMuestreo < int(optMuestreo.size()) && optMuestreo[size_t(IndTipoMuestreo)]) {
        // the type's own colour: its option shows it darkened where the ground asks for it
        const QColor c = optMuestreo[size_t(IndTipoMuestreo)]->property("colorTipo").value<QColor>();
        if (c.isValid()) color = mdlGrafChart::ColorRGB(c.red(), c.green(), c.blue());
    }
    if (gCultivo == QLatin1String("Patata") && color != 0 && color != mdlGrafic::ColorPaleta(12)) {
        const int modo = cmbEstiloChart[2]->currentIndex() + 1;
        const QString titulo = txtTituloChart->text() + QStringLiteral(" % Tubérculos afectados (") +
                               cmbFechas[3]->currentText().right(8) + QStringLiteral(")");
        frmGraf2 ventana(this);
        ventana.BD = &BDDatos;
        ventana.Mostrar(QStringLiteral("Gráfica ") + txtTituloChart->text(), titulo, NombresGraf, ValoresGraf, modo);
    }
    SinError([&] { cmdGrafRefresh->setFocus(); });
}
