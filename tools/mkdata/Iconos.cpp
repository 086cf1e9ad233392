/*
 * Renders vector drawings into the icon files that the program and the desktop use. Both functions
 * let the image reader scale while it reads, create their target folders as needed and throw Fallo
 * at the first file that fails, leaving those already written in place.
 */
#include "Iconos.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QFileInfo>
#include <QImageReader>

#include "Fallo.h"

namespace mkdata {
QStringList EscribeIconos(const QString& carpetaDibujos, const QString& carpetaIconos)
{
    const QDir origen(carpetaDibujos);
    // A source tree without drawings is accepted: nothing is created and the list is empty.
    if (!origen.exists()) return {};
    if (!QDir().mkpath(carpetaIconos)) throw Fallo(carpetaIconos + ": no se puede crear");
    QStringList escritos;
    for (const QString& nombre : origen.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name)) {
        QImageReader lector(origen.filePath(nombre));
        lector.setScaledSize(QSize(32, 32));
        const QImage icono = lector.read();
        if (icono.isNull()) throw Fallo(origen.filePath(nombre) + ": " + lector.errorString());
        // opc01.svg becomes OPC01.ICO.
        const QString archivo = QFileInfo(nombre).completeBaseName().toUpper() + ".ICO";
        const QString destino = QDir(carpetaIconos).filePath(archivo);
        QImageWriter w(destino, "ico");
        if (!w.write(icono)) throw Fallo(destino + ": " + w.errorString());
        escritos << archivo;
    }
    return escritos;
}

int EscribeIconoPrograma(const QString& dibujo, const QString& carpetaTema)
{
    const QString nombre = QFileInfo(dibujo).completeBaseName();
    const QDir tema(carpetaTema);
    int n = 0;
    // The drawing is read again for each size, so every icon is rendered from the vector source
    // and not shrunk from a larger picture. Both %1 take the same number: 16 gives 16x16/apps.
    for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
        const QString carpeta = tema.filePath(QStringLiteral("%1x%1/apps").arg(lado));
        if (!QDir().mkpath(carpeta)) throw Fallo(carpeta + ": no se puede crear");
        QImageReader lector(dibujo);
        lector.setScaledSize(QSize(lado, lado));
        const QImage icono = lector.read();
        if (icono.isNull()) throw Fallo(dibujo + ": " + lector.errorString());
        const QString destino = QDir(carpeta).filePath(nombre + QStringLiteral(".png"));
        QImageWriter w(destino, "png");
        if (!w.write(icono)) throw Fallo(destino + ": " + w.errorString());
        ++n;
    }
    const QString escalable = tema.filePath(QStringLiteral("scalable/apps"));
    const QString copia = QDir(escalable).filePath(nombre + QStringLiteral(".svg"));
    // QFile::copy refuses to overwrite, so the copy of an earlier run has to go first.
    QFile::remove(copia);
    if (!QDir().mkpath(escalable) || !QFile::copy(dibujo, copia)) throw Fallo(copia + ": no se puede escribir");
    // Seven PNG sizes plus the scalable copy make 8.
    return n + 1;
}
}
