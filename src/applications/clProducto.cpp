/*
 * Keeps the nineteen texts of an application line behind a checked index, builds its collection
 * keys from them and looks up the description of its type. Keys are built afresh at each call, so
 * changing a text they use leaves the key already stored in a collection as it was.
 */
#include "applications/clProducto.h"

#include <stdexcept>

#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"

namespace {
int Indice(int n)
{
    if (n < 1 || n > 19) throw std::out_of_range("clProducto: dato fuera de intervalo");
    return n;
}
}

QString clProducto::DatoP(int NoDato) const { return datos_[Indice(NoDato)]; }

void clProducto::DatoP(int NoDato, const QString& valor) { datos_[Indice(NoDato)] = valor; }

QString clProducto::ProdKey() const
{
    return QStringLiteral("P") + datos_[2] + QStringLiteral("¦") + datos_[4];
}

QString clProducto::FertKey() const
{
    QString nombre = datos_[3].trimmed();
    if (nombre.isEmpty()) nombre = QStringLiteral("---");
    return QStringLiteral("F") + nombre + QStringLiteral("¦") + datos_[4];
}

QString clProducto::TipoProd() const
{
    if (pTipoMuest.isEmpty()) return {};
    QString codigo;
    // The last character picks the code: "TRATFP2" gives 2, hence P05; "FERTILI" gives 0 and an
    // empty result.
    switch (pTipoMuest.right(1).toInt()) {
    case 1: codigo = QStringLiteral("P01"); break;
    case 2: codigo = QStringLiteral("P05"); break;
    case 3:
        if (!datos_[2].isEmpty()) return {};
        codigo = QStringLiteral("P09");
        break;
    case 4: codigo = QStringLiteral("P02"); break;
    default: return {};
    }
    return mdlFunciones::LeeDato(mdlVariables::gBDAux(), QStringLiteral("PRODUCTOSTIPOS"), QStringLiteral("CODDATO"),
                                 codigo, QString(), QString(), 0, QStringLiteral("DESCDATO"));
}
