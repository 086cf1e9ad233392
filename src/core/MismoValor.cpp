#include "core/MismoValor.h"

#include <QByteArray>
#include <QVariant>

#include "core/bd/Cursor.h"

namespace {

bool EsNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

// A value as a number: yes/no true as -1; a text only when it reads whole as one, as the engine
// reads a text written into a number column.
bool Numero(const QVariant& v, double& d)
{
    if (v.typeId() == QMetaType::Bool) {
        d = v.toBool() ? -1 : 0;
        return true;
    }
    if (v.typeId() == QMetaType::QString) return bd::LeeNumero(v.toString(), d);
    bool ok = false;
    d = v.toDouble(&ok);
    return ok;
}

}  // namespace

bool MismoValor(const QVariant& a, const QVariant& b)
{
    const bool na = a.isNull() || !a.isValid(), nb = b.isNull() || !b.isValid();
    if (na || nb) return na && nb;
    if (EsNumero(a) || EsNumero(b)) {
        if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) {
            // yes/no: any number other than 0 is true
            double da = 0, db = 0;
            if (!Numero(a, da) || !Numero(b, db)) return false;
            return (da != 0) == (db != 0);
        }
        double da = 0, db = 0;
        if (Numero(a, da) && Numero(b, db)) {
            if (da == db) return true;
            // a single keeps the float nearest the number written
            return (a.typeId() == QMetaType::Float || b.typeId() == QMetaType::Float) && float(da) == float(db);
        }
        return false;
    }
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray) return a.toByteArray() == b.toByteArray();
    return a.toString() == b.toString();
}
