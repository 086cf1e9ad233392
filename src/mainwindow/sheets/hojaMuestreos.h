#pragma once
#include <QColor>
#include <QPixmap>
#include <QSize>

class frmMain;
class QWidget;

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
// The ground of a value above its datum's warning value (&HFFC0FF).
inline const QColor kColorAviso(255, 192, 255);
// A value's box (or the associated parcel's value beside it) in that ground or in the boxes'
// own: the value's colour, not a panel's (panels take theirs through ui::PonColorFondo).
void PonColorValor(QWidget* w, const QColor& c);
}
