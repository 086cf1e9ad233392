#pragma once
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Pictures of the kinds of application line, shipped in the program folder's picture folder
// (IMAGES/TRATFP1.ICO ... IMAGES/FERTI.ICO): "TRATFP1" insecticide, "TRATFP2" fungicide,
// "TRATFP3" other products, "TRATFP4" herbicide, "FERTI" foliar fertiliser.
namespace mdlImagenesProducto {
// Key of the picture of a record type: a product type is its own key, the foliar fertiliser's
// record type "FERTILI" takes "FERTI"; any other text is returned upper-cased.
QString ClaveImagen(const QString& tipo);
// The shipped picture of a kind of line, by key or record type; a null picture when the
// program folder has none.
QPixmap Imagen(const QString& tipo);
// The five kinds' pictures as icons by key, for the lists of lines; a kind without a shipped
// picture is left out. Read once for each program folder.
QHash<QString, QIcon> Iconos();
}
