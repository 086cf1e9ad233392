#include "Iconos.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QFileInfo>
#include <QImageReader>

#include "Fallo.h"

namespace mkdata {
int EscribeIconos(const QString& carpetaDibujos, const QString& carpetaIconos)
{
    const QDir origen(carpetaDibujos);
    if (!origen.exists()) return 0;
    if (!QDir().mkpath(carpetaIconos)) throw Fallo(carpetaIconos + ": no se puede crear");
    int n = 0;
    for (const QString& nombre : origen.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        QImageReader lector(origen.filePath(nombre));
        lector.setScaledSize(QSize(32, 32));
        const QImage icono = lector.read();
        if (icono.isNull()) throw Fallo(origen.filePath(nombre) + ": " + lector.errorString());
        const QString destino = QDir(carpetaIconos).filePath(QFileInfo(nombre).completeBaseName().toUpper() + ".ICO");
        QImageWriter w(destino, "ico");
        if (!w.write(icono)) throw Fallo(destino + ": " + w.errorString());
        ++n;
    }
    return n;
}
}
