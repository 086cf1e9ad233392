/*
 * Resolves picture names against an in-memory index of the compiled-in :/crops directory and turns
 * the paths found into pixmaps, icons and button faces. Every lookup goes through RutaRecurso, and
 * the first one builds the index. A name without a match ends as a null picture, or as a caption
 * on a button.
 */
#include "startup/mdlRecursos.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include "startup/mdlPerfilCultivo.h"

// The resource file lives in the static library: register it once before the first use.
static void IniciaRecursosCultivos()
{
    // The macro declares an external function, so it has to stay in a function outside every
    // namespace or the program does not link.
    Q_INIT_RESOURCE(crops);
}

namespace {

// Lower-case base name ("phorticolas") -> resource path, built once.
const QHash<QString, QString>& Indice()
{
    static const QHash<QString, QString> indice = [] {
        IniciaRecursosCultivos();
        QHash<QString, QString> h;
        QDirIterator it(QStringLiteral(":/crops"), QDir::Files);
        while (it.hasNext()) {
            const QString ruta = it.next();
            const QFileInfo info(ruta);
            // Two keys per file, so phorticolas.svg answers to "phorticolas" and to
            // "phorticolas.svg"; of two files sharing a base name, the one visited later wins.
            h.insert(info.completeBaseName().toLower(), ruta);
            h.insert(info.fileName().toLower(), ruta);
        }
        return h;
    }();
    return indice;
}

}  // namespace

namespace mdlRecursos {

QString RutaRecurso(const QString& nombre)
{
    return Indice().value(nombre.trimmed().toLower());
}

QPixmap Imagen(const QString& nombre, const QSize& tam)
{
    const QString ruta = RutaRecurso(nombre);
    if (ruta.isEmpty()) return {};
    QImageReader lector(ruta);
    if (tam.isValid()) lector.setScaledSize(tam);
    const QImage img = lector.read();
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

QIcon Icono(const QString& nombre)
{
    const QString ruta = RutaRecurso(nombre);
    return ruta.isEmpty() ? QIcon() : QIcon(ruta);
}

QIcon IconoCultivo(int n)
{
    const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
    return cultivo.isEmpty() ? QIcon() : Icono(QStringLiteral("I") + cultivo);
}

void PonDibujo(QAbstractButton* boton, const QString& nombre, const QString& sinDibujo)
{
    const QIcon icono = Icono(nombre);
    boton->setIcon(icono);
    boton->setText(icono.isNull() ? sinDibujo : QString());
}

}  // namespace mdlRecursos
