#include "IconosOperacion.h"

#include <QDir>
#include <QFileInfo>

#include "core/mdlConfig.h"

namespace mdlIconosOpc {
QString CarpetaIconos() { return mdlConfig::CarpetaPrograma() + QStringLiteral("/IMAGES"); }

QPixmap Icono(int n)
{
    if (n < 1 || n > 255) return {};
    const QString ruta = QDir(CarpetaIconos()).filePath(QStringLiteral("OPC%1.ICO").arg(n, 2, 10, QLatin1Char('0')));
    QPixmap p;
    if (QFileInfo::exists(ruta)) p.load(ruta, "ICO");
    return p;
}
}
