#pragma once
#include <QPixmap>
#include <QSize>

// Shared by the files of the samplings sheet.
namespace hojaMuestreos {
// The mark of a datum chosen for the summary card, at the size of its image.
QPixmap PictureMarca(const QSize& tam);
}
