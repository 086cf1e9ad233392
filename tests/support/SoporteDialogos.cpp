/*
 * Answers dialogs that would otherwise block a test: the folder dialog through the prompt script,
 * message boxes through a timer that keeps ticking inside the box's own event loop.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>

#include "SoporteTest.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Prompts.h"

void RespondeSelDir(ui::GuionUI& g, const QString& ruta)
{
    g.Ventana("frmSelDir", [ruta](QDialog& d) {
        auto& s = static_cast<frmSelDir&>(d);
        if (ruta.isEmpty()) {
            s.cmdCancelar->click();
        } else {
            s.txtRuta->setText(ruta);
            s.cmdAceptar->click();
        }
        return s.result();
    });
}

// Call it before the step that opens the box. 'texto' is held by reference, so it must outlive the
// wait of up to 5 seconds.
void ContestaCajaCuandoSalga(QString& texto, const QString& pulsar)
{
    auto* espera = new QTimer(qApp);
    auto* reloj = new QElapsedTimer;
    reloj->start();
    QObject::connect(espera, &QTimer::timeout, [espera, reloj, &texto, pulsar] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja && reloj->elapsed() < 5000) return;
        // Stopped before the click, which may run another event loop: a further tick would use the
        // deleted clock.
        espera->stop();
        espera->deleteLater();
        delete reloj;
        if (!caja) return;
        texto = caja->text();
        for (QAbstractButton* b : caja->buttons())
            if (b->text() == pulsar) {
                b->click();
                return;
            }
        caja->reject();
    });
    espera->start(20);
}
