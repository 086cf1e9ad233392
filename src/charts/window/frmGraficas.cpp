#include "charts/window/frmGraficas.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>

frmGraficas::frmGraficas(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmGraficas");
}

frmGraficas::~frmGraficas() = default;

void frmGraficas::resizeEvent(QResizeEvent* e) { QDialog::resizeEvent(e); }
void frmGraficas::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }
void frmGraficas::keyPressEvent(QKeyEvent* e) { QDialog::keyPressEvent(e); }
bool frmGraficas::eventFilter(QObject* o, QEvent* e) { return QDialog::eventFilter(o, e); }
