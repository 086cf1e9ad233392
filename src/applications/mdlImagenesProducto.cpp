/*
 * Turns a kind of application line into its picture: the text becomes a key, the key an .ICO file
 * name in the icon folder, and the folder's pictures are kept as a shared table of icons that is
 * rebuilt when the folder changes.
 */
#include "applications/mdlImagenesProducto.h"

#include <QDir>
#include <QFileInfo>

#include "charts/dialogs/IconosOperacion.h"

namespace mdlImagenesProducto {

QString ClaveImagen(const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    return t == QLatin1String("FERTILI") ? QStringLiteral("FERTI") : t;
}

QPixmap Imagen(const QString& tipo)
{
    const QString clave = ClaveImagen(tipo);
    if (clave.isEmpty()) return {};
    const QString ruta = QDir(mdlIconosOpc::CarpetaIconos()).filePath(clave + QStringLiteral(".ICO"));
    QPixmap p;
    if (QFileInfo::exists(ruta)) p.load(ruta, "ICO");
    return p;
}

QHash<QString, QIcon> Iconos()
{
    // read once for each program folder: the sheet lists the lines at every move
    static QString carpeta;
    static QHash<QString, QIcon> h;
    const QString actual = mdlIconosOpc::CarpetaIconos();
    // Only the folder's path is compared, so a picture added to the same folder later does not
    // appear until the path changes.
    if (actual == carpeta) return h;
    carpeta = actual;
    h.clear();
    for (const char* clave : {"TRATFP1", "TRATFP2", "TRATFP3", "TRATFP4", "FERTI"}) {
        const QPixmap p = Imagen(QLatin1String(clave));
        if (!p.isNull()) h.insert(QLatin1String(clave), QIcon(p));
    }
    return h;
}

}  // namespace mdlImagenesProducto
