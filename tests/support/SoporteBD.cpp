/*
 * Builds test databases from lists of statements and turns query results into plain text that a
 * test can compare with string lists. The readers walk a recordset to its end and join the columns
 * with "|"; they differ in how they write Null and booleans and in whether they sort. The dump
 * does the same walk for each table.
 */
#include "SoporteTest.h"

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlValores.h"

// Kept apart from the folder helpers so that tests which never touch a database
// link without the engine layer.
void CreaBD(BDatos& bd, const QString& ruta, const QStringList& sentencias)
{
    BDatos::CreaBaseDatos(ruta);
    // Abrir reports success as 1; other results become an exception, so no statement runs on a
    // database that is not open.
    if (bd.Abrir(ruta, QString()) != 1) throw ErrorBD(3024, "No se pudo abrir " + ruta);
    for (const QString& s : sentencias) bd.Ejecutar(s);
}

void CreaBD(const QString& ruta, const QStringList& sentencias)
{
    BDatos bd;
    CreaBD(bd, ruta, sentencias);
    bd.Cerrar();
}

namespace {
// Rows of a query, columns joined with "|", Null as "~" and any other value through 'texto'.
template <typename Texto>
QStringList FilasCon(BDatos& bd, const QString& sql, Texto texto)
{
    QStringList r;
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        QStringList c;
        for (int i = 0; i < rs.NumCampos(); ++i) {
            const QVariant v = rs[i].Value();
            c << (v.isNull() ? QStringLiteral("~") : texto(v));
        }
        r << c.join("|");
        rs.MoveNext();
    }
    return r;
}
}  // namespace

QStringList FilasDe(BDatos& bd, const QString& sql)
{
    return FilasCon(bd, sql, [](const QVariant& v) { return mdlValores::CStr(v); });
}

QStringList FilasOrdenadasDe(BDatos& bd, const QString& sql)
{
    // A row holding Null, true and 5 becomes "<null>|-1|5".
    const auto txt = [](const QVariant& v) {
        if (v.isNull()) return QStringLiteral("<null>");
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        return v.toString();
    };
    QStringList r;
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        QStringList f;
        for (int i = 0; i < rs.NumCampos(); ++i) f << txt(rs[i].Value());
        r << f.join('|');
        rs.MoveNext();
    }
    // Sorted as text, so "10" comes before "9"; the order serves comparison, not reading.
    r.sort();
    return r;
}

QMap<QString, QStringList> VolcadoDe(BDatos& bd)
{
    QMap<QString, QStringList> r;
    for (const QString& t : bd.Tablas()) {
        QStringList filas;
        Recordset rs = bd.AbreStatic("SELECT * FROM [" + t + "]");
        while (!rs.Eof()) {
            QStringList f;
            for (int i = 0; i < rs.NumCampos(); ++i) {
                const QVariant v = rs[i].Value();
                f << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            filas << f.join('|');
            rs.MoveNext();
        }
        filas.sort();
        // The column line is put in front after sorting, so it stays first, and a table without
        // rows still has its entry. Columns A and B with one row 1, Null give "A,B" and
        // "1|<null>".
        r.insert(t, QStringList{bd.Campos(t).join(',')} + filas);
    }
    return r;
}

QStringList FilasTextoDe(BDatos& bd, const QString& sql)
{
    return FilasCon(bd, sql, [](const QVariant& v) { return v.toString(); });
}
