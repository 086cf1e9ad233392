#include "startup/ExamenBDDatos.h"

#include <QDir>
#include <QStringList>

#include "core/bd/Examen.h"

namespace mdlArranque {

QString RechazoBDDatos(const QString& ruta)
{
    // the tables every data database of the program has, whatever its version
    static const QStringList propias = {QStringLiteral("0VERSION"), QStringLiteral("D_PARCELAS"), QStringLiteral("D_OPC"),
                                        QStringLiteral("D_MUESTREOS"), QStringLiteral("D_ANALISIS")};
    const QString nombre = QDir::toNativeSeparators(ruta);
    const QString intacto = QStringLiteral(" No se ha abierto ni modificado.");
    QString causa;
    switch (bd::ExaminaArchivo(ruta, propias, causa)) {
    case bd::Examen::Carpeta:
        return nombre + QStringLiteral(" es una carpeta, no un archivo de base de datos.");
    case bd::Examen::Ajena:
        return QStringLiteral("El archivo ") + nombre
               + QStringLiteral(" no es una base de datos de Ulvera: le faltan las tablas de los registros (puede "
                                "ser de otro programa).")
               + intacto;
    case bd::Examen::Daniada:
        return QStringLiteral("La base de datos ") + nombre
               + QStringLiteral(" está dañada: algunas de sus páginas no son válidas.") + intacto
               + QStringLiteral(" Recupere una copia de seguridad.");
    default: return QString();
    }
}

}   // namespace mdlArranque
