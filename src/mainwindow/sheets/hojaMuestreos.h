#pragma once
#include <QPixmap>
#include <QSize>

class frmMain;

// Shared by the files of the samplings sheet.
namespace hojaMuestreos {
// The mark of a datum chosen for the summary card, at the size of its image.
QPixmap PictureMarca(const QSize& tam);
// Places the rows of the type shown on the sheet's rows panel and fits the panel to them.
void ColocaFilas(frmMain* f);
// Fits the rows panel (and the weevil note under the rows) to what it shows.
void AjustaPanel(frmMain* f);
// The chart pointer beside the row of datum n.
void ApuntaDato(frmMain* f, int n);
}
