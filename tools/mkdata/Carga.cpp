/*
 * Loads CSV files into existing database tables, one file per table, with the table named by the
 * file name. CargaCarpeta walks a folder and passes each file to CargaCsv, which matches the
 * header to real columns and then takes the records one at a time: ConvierteValor turns each text
 * into a typed value according to the column type, and Insercion binds the row to a single
 * prepared INSERT. Bad input stops the load with a Fallo carrying the file and line. No
 * transaction is opened here, so grouping the inserts is up to the caller.
 */
#include "Carga.h"
#include "Csv.h"
#include "Fallo.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <sqlite3.h>

#include "core/BDatos.h"
#include "core/bd/Conexion.h"

namespace mkdata {

namespace {
bool EsEntero(const QString& tipo)
{
    return tipo == "SHORT" || tipo == "LONG" || tipo == "BYTE" || tipo == "COUNTER";
}
bool EsReal(const QString& tipo)
{
    return tipo == "SINGLE" || tipo == "DOUBLE" || tipo == "CURRENCY";
}
}

// Returns true with valor set, where an invalid QVariant means SQL NULL, or false with motivo
// filled and valor untouched. The caller adds the column, file and line to motivo. Blank text
// counts as NULL for numeric, yes/no and date types, but not for text columns.
bool ConvierteValor(const QString& texto, const QString& tipo, QVariant& valor, QString& motivo)
{
    if (texto.isNull()) { valor = QVariant(); return true; }
    const QString t = texto.trimmed();
    if (EsEntero(tipo)) {
        if (t.isEmpty()) { valor = QVariant(); return true; }
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        if (!ok) { motivo = "\"" + texto + "\" no es un número entero"; return false; }
        // These limits serve LONG and COUNTER; SHORT and BYTE narrow them. So "40000" is rejected
        // for SHORT but accepted for LONG.
        qlonglong minimo = -2147483648LL, maximo = 2147483647LL;
        if (tipo == "SHORT") { minimo = -32768; maximo = 32767; }
        else if (tipo == "BYTE") { minimo = 0; maximo = 255; }
        if (v < minimo || v > maximo) { motivo = "\"" + texto + "\" fuera del rango de " + tipo; return false; }
        valor = v;
        return true;
    }
    if (EsReal(tipo)) {
        if (t.isEmpty()) { valor = QVariant(); return true; }
        bool ok = false;
        double v = t.toDouble(&ok);
        // Second try with a decimal comma: "3,5" becomes 3.5. Text mixing both marks still fails,
        // since "1.234,5" turns into "1.234.5".
        if (!ok) v = QString(t).replace(',', '.').toDouble(&ok);
        if (!ok || !std::isfinite(v)) { motivo = "\"" + texto + "\" no es un número"; return false; }
        // Rounds to single precision before storing, so 0.1 is kept as about 0.100000001.
        if (tipo == "SINGLE") v = static_cast<double>(static_cast<float>(v));
        valor = v;
        return true;
    }
    if (tipo == "YESNO") {
        const QString m = t.toLower();
        if (m.isEmpty()) { valor = QVariant(); return true; }
        // True is stored as -1, the same value Inserta binds for a bool.
        if (m == "-1" || m == "1" || m == "true" || m == "verdadero" || m == "si" || m == "sí" || m == "s")
            { valor = qlonglong(-1); return true; }
        if (m == "0" || m == "false" || m == "falso" || m == "no" || m == "n")
            { valor = qlonglong(0); return true; }
        motivo = "\"" + texto + "\" no es un valor sí/no";
        return false;
    }
    if (tipo == "DATETIME") {
        if (t.isEmpty()) { valor = QVariant(); return true; }
        // Accepted dates are rewritten year first, so stored text sorts chronologically: "5/3/2024
        // 9:05:00" is day first and becomes "2024-03-05 09:05:00".
        for (const char* f : {"yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm:ss", "d/M/yyyy H:mm:ss", "yyyy-MM-dd HH:mm"}) {
            const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
            if (dt.isValid()) { valor = dt.toString("yyyy-MM-dd HH:mm:ss"); return true; }
        }
        for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy"}) {
            const QDate d = QDate::fromString(t, QString::fromLatin1(f));
            if (d.isValid()) { valor = d.toString("yyyy-MM-dd"); return true; }
        }
        motivo = "\"" + texto + "\" no es una fecha";
        return false;
    }
    // Only a null text gets past this type, through the check at the top; even an empty one is
    // refused.
    if (tipo == "LONGBINARY") { motivo = "columna binaria: no se carga desde texto"; return false; }
    valor = texto;   // texts are stored as written (a quoted "" stays an empty text)
    return true;
}

Insercion::Insercion(BDatos& bd, const QString& tabla, const QStringList& columnas)
    : bd_(bd), columnas_(columnas)
{
    // The three lists grow together, so tipos_[i] is the type of columnas[i] and matches the i-th
    // placeholder.
    QStringList citadas, marcas;
    for (const QString& c : columnas) {
        citadas << bd::Cita(c);
        marcas << "?";
        tipos_ << bd.TipoCampo(tabla, c);
    }
    // Names cannot be bound as parameters, so they go through Cita; two columns give VALUES (?,
    // ?).
    const QString sql = "INSERT INTO " + bd::Cita(tabla) + " (" + citadas.join(", ") + ") VALUES ("
                        + marcas.join(", ") + ")";
    st_ = bd.conexion()->prepara(sql);
}

Insercion::~Insercion()
{
    if (st_) sqlite3_finalize(st_);
}

void Insercion::Inserta(const std::vector<QVariant>& valores)
{
    // The statement is reused for each row. Reset must come before binding, and clearing leaves
    // NULL in columns for which valores is too short.
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    for (int i = 0; i < static_cast<int>(valores.size()) && i < columnas_.size(); ++i) {
        const QVariant& v = valores[i];
        // SQLite numbers its parameters from 1.
        const int k = i + 1;
        if (v.isNull() || !v.isValid()) sqlite3_bind_null(st_, k);
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            sqlite3_bind_double(st_, k, v.toDouble());
        else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int
                 || v.typeId() == QMetaType::Bool)
            sqlite3_bind_int64(st_, k, v.typeId() == QMetaType::Bool ? (v.toBool() ? -1 : 0) : v.toLongLong());
        else {
            const QByteArray u = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed
            // before the step runs.
            sqlite3_bind_text(st_, k, u.constData(), u.size(), SQLITE_TRANSIENT);
        }
    }
    // An INSERT without returned rows ends in SQLITE_DONE, so other codes count as failure.
    const int rc = sqlite3_step(st_);
    if (rc != SQLITE_DONE) {
        const ErrorBD e = bd_.conexion()->error(rc);
        sqlite3_reset(st_);
        throw e;
    }
}

int CargaCsv(BDatos& bd, const QString& rutaCsv)
{
    const QString tabla = QFileInfo(rutaCsv).completeBaseName();
    if (!bd.ExisteTabla(tabla)) throw Fallo(rutaCsv, 1, "la tabla " + tabla + " no existe en el esquema");
    const auto registros = LeeArchivoCsv(rutaCsv);
    if (registros.isEmpty()) throw Fallo(rutaCsv, 1, "falta la línea de nombres de columna");
    const QStringList existentes = bd.Campos(tabla);
    QStringList columnas;
    for (const QString& nombre : registros[0].campos) {
        const QString n = nombre.trimmed();
        QString real;
        // Names are compared in normalised form, but the table's own spelling is kept, which lets
        // the duplicate check catch two header variants of one column.
        for (const QString& c : existentes)
            if (bd::NombreNormal(c) == bd::NombreNormal(n)) real = c;
        if (real.isEmpty()) throw Fallo(rutaCsv, registros[0].linea, "columna desconocida en " + tabla + ": " + n);
        if (columnas.contains(real)) throw Fallo(rutaCsv, registros[0].linea, "columna repetida: " + n);
        columnas << real;
    }
    Insercion ins(bd, tabla, columnas);
    // Reused between rows; a successful conversion overwrites its slot, so nothing carries over
    // from the previous record.
    std::vector<QVariant> valores(columnas.size());
    int escritas = 0;
    for (int r = 1; r < registros.size(); ++r) {
        const RegistroCsv& reg = registros[r];
        // Must precede the loop below, which uses one index for fields, types and values.
        if (reg.campos.size() != columnas.size())
            throw Fallo(rutaCsv, reg.linea, QString("la fila tiene %1 campos y la cabecera %2")
                                                .arg(reg.campos.size()).arg(columnas.size()));
        for (int i = 0; i < columnas.size(); ++i) {
            QString motivo;
            if (!ConvierteValor(reg.campos[i], ins.Tipos()[i], valores[i], motivo))
                throw Fallo(rutaCsv, reg.linea, columnas[i] + ": " + motivo);
        }
        // Database errors are rethrown as Fallo so that they also point to the CSV line.
        try {
            ins.Inserta(valores);
        } catch (const ErrorBD& e) {
            throw Fallo(rutaCsv, reg.linea, "fila rechazada (error " + QString::number(e.numero) + "): " + e.descripcion);
        }
        ++escritas;
    }
    return escritas;
}

int CargaCarpeta(BDatos& bd, const QString& carpeta)
{
    QDir dir(carpeta);
    // A missing folder counts as nothing to load, not as an error.
    if (!dir.exists()) return 0;
    int total = 0;
    // Sorting by name fixes the load order, which matters if one table's rows depend on another's.
    const auto archivos = dir.entryInfoList({"*.csv", "*.CSV"}, QDir::Files, QDir::Name);
    for (const QFileInfo& fi : archivos) total += CargaCsv(bd, fi.absoluteFilePath());
    return total;
}
}
