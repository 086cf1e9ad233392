/*
 * Composes the SQL text of the notebook sheets and runs none of it. SQLFicha picks a branch by
 * sheet family and joins fragments in a fixed order: columns, join, notebook condition, then type,
 * cycle and period. The cycle and period fragments begin with AND, so they can only follow a WHERE
 * that is already open. The crop and the column numbers are read from mdlVariables at the moment
 * of the call, so they must be set beforehand, and a text built earlier does not follow a later
 * change.
 */
#include "notebook/mdlConsultasFicha.h"

#include "core/mdlSQL.h"
#include "core/mdlVariables.h"

namespace {

QString N() { return "DATO" + QString::number(mdlVariables::gNumDatoCuaderno); }
QString Num(long long n) { return QString::number(n); }

// Notebook condition.
QString W(const mdlConsultasFicha::DatosConsulta& d)
{
    // This opens the WHERE, so joins must be complete before it and later conditions must start
    // with AND. The trailing space lets them be appended directly.
    return "WHERE D_PARCELAS." + N() + " = " + mdlSQL::Texto(d.codCuaderno) + " ";
}

// Cycle condition of the vegetables crop: full land-register codes ending in the cycle digit.
QString H(const mdlConsultasFicha::DatosConsulta& d, const QString& prefijo = "D_PARCELAS.")
{
    // For other crops the condition is empty and the parcels of the notebook are not narrowed.
    if (mdlVariables::gCultivo != "Horticolas") return {};
    // province, municipality, polygon, parcel, enclosure and sub-enclosure, then the cycle digit
    auto Q = [](int n) { return QString(n, QChar('?')); };
    const QString patron = Q(2) + "-" + Q(3) + "-" + Q(3) + "-" + Q(5) + "-" + Q(2) + "-" + Q(2);
    return "AND " + prefijo + "CODIGOPT LIKE '" + patron + Num(d.ciclo) + "' ";
}

// A record type condition that leaves the operations' index by type aside. Through that index
// a sheet would read every record of the type in the database (of every notebook) to keep its
// own; without it the query starts at the notebook's parcels (by their notebook index) and reads
// their records alone. The unary plus keeps the column's comparison rules.
QString TipoSinIndice(const char* tipo)
{
    // The type goes between the quotes as it is, so pass only plain literals. No AND is included;
    // the caller writes it.
    return QStringLiteral("+D_OPC.TIPOMUESTREO = '") + QLatin1String(tipo) + QStringLiteral("' ");
}

// Period condition on operations.
QString PO(const mdlConsultasFicha::DatosConsulta& d)
{
    // Both ends are included, so equal values select a single day. It names D_OPC and cannot serve
    // a query that does not join that table.
    return "AND D_OPC.DIAJES >= " + Num(d.diaJesDesde) + " AND D_OPC.DIAJES <= " + Num(d.diaJesHasta) + " ";
}
}

QString mdlConsultasFicha::TipoRegistroFicha(const QString& codigo)
{
    if (codigo == "FERTIL2") return QStringLiteral("FERTILI");
    if (codigo == "MAARESID") return QStringLiteral("RESIDUO");
    // Other codes pass unchanged, wildcards included: "LABORE*" stays a pattern for the LIKE of
    // the OPCSTD sheets.
    return codigo;
}

QString mdlConsultasFicha::SQLUnionOPC()
{
    // The text has no parentheses of its own. A caller that adds a further join wraps it in them,
    // as PRODUCT and REVISIO do.
    return "D_PARCELAS INNER JOIN D_OPC ON "
           "D_PARCELAS.ANIO = D_OPC.CAMPAÑA "
           "AND D_PARCELAS.CODPARCELA = D_OPC.CODPARCELA "
           "AND D_PARCELAS.CODTERMINO = D_OPC.CODTERMINO "
           "AND D_PARCELAS.CODPROVINCIA = D_OPC.CODPROVINCIA ";
}

QString mdlConsultasFicha::SQLCamposOPC(const DatosConsulta& d)
{
    QString s;
    // With a maximum of 3 this gives "D_OPC.DATO1, D_OPC.DATO2, D_OPC.DATO3, ". TIPOMUESTREO
    // closes the list without a comma, and the FROM and WHERE come right after it, so the caller's
    // own columns go before this text and its conditions after.
    for (int i = 1; i <= mdlVariables::gMaxDatosOpc; ++i) s += "D_OPC.DATO" + Num(i) + ", ";
    return s + "D_OPC.TIPOMUESTREO " + "FROM " + SQLUnionOPC() + W(d);
}

// The aux values and the table are inserted as bare identifiers, not quoted as data, so they must
// be real column and table names. The notebook code is the value that goes through mdlSQL::Texto.
QString mdlConsultasFicha::SQLFicha(const DatosConsulta& d, const QString& tipo, const QString& codigo,
                                    const QString& aux1, const QString& aux2, const QString& aux3,
                                    const QString& aux4, const QString& tabla)
{
    using namespace mdlVariables;
    const QString P = gDatoCodParcCE;
    const QString R = TipoRegistroFicha(codigo);
    const QString K = mdlSQL::Texto(d.codCuaderno);

    // The rows come from the sheet's own table, so columns are unqualified and the cycle condition
    // takes an empty prefix. That table needs the notebook column, the parcel number and, for
    // vegetables, CODIGOPT.
    if (tipo == "RELPARC") {
        QString s = "SELECT * FROM " + tabla + " " + "WHERE " + N() + " = " + K + " ";
        s += H(d, QString());
        return s + "ORDER BY " + P + " ";
    }
    // A parcel gives one row for each matching row of zRELPARCELAS_SIG2, and none when there is no
    // match, because the join is an inner one.
    if (tipo == "RELRECINT") {
        QString s = "SELECT D_PARCELAS.DATO1, D_PARCELAS." + P + " AS CODPARCCE, D_PARCELAS.CODIGOPT AS CODPT, "
                    "D_PARCELAS.DATO" + Num(gNumDatoSupCult) + " AS SUPERFSEMB, ";
        // Without this test a number of 0 would ask for a column DATO0. When the column is left
        // out, those after it move one place.
        if (gNumDatoEspecie > 0) s += "D_PARCELAS.DATO" + Num(gNumDatoEspecie) + ", ";
        s += "zRELPARCELAS_SIG2.CODPROVINCIA AS CODPROV, zRELPARCELAS_SIG2.CODTERMINO AS CODTERM, "
             "zRELPARCELAS_SIG2.POLIGONO, "
             "zRELPARCELAS_SIG2.PARCELA, zRELPARCELAS_SIG2.RECINTO, zRELPARCELAS_SIG2.SUBRECINTO, "
             "zRELPARCELAS_SIG2.SUPERFPI "
             "FROM D_PARCELAS INNER JOIN zRELPARCELAS_SIG2 ON (D_PARCELAS.ANIO = zRELPARCELAS_SIG2.AÑOC) AND "
             "(D_PARCELAS.CODIGOPT = zRELPARCELAS_SIG2.CODIGOPT) ";
        return s + W(d) + H(d) + "ORDER BY D_PARCELAS." + P + " ";
    }
    // Both families share one query; what tells the sheets apart is the record type taken from the
    // sheet's code.
    if (tipo == "ANALREL" || tipo == "ANALPRO") {
        QString s = "SELECT D_ANALISIS.DIAJES, D_PARCELAS." + P + " AS CODPARCCE, "
                    "D_PARCELAS.CODPROVINCIA, D_PARCELAS.CODPARCELA, D_PARCELAS.TERMCATAS, ";
        const int cabecera = 12 - 1;
        for (int i = 1; i <= cabecera; ++i) s += "D_ANALISIS.DATOB" + Num(i) + ", ";
        for (int i = 1; i <= 23; ++i) s += "D_ANALISIS.DATOV" + Num(i) + ", D_ANALISIS.DATOT" + Num(i) + ", ";
        // The last of the 24 pairs is written outside the loop so that no comma is left before
        // FROM.
        s += "D_ANALISIS.DATOV24, D_ANALISIS.DATOT24 "
             "FROM D_PARCELAS INNER JOIN D_ANALISIS ON "
             "D_PARCELAS.ANIO = D_ANALISIS.CAMPAÑA "
             "AND D_PARCELAS.CODPARCELA = D_ANALISIS.CODPARCELA "
             "AND D_PARCELAS.CODTERMINO = D_ANALISIS.CODTERMINO "
             "AND D_PARCELAS.CODPROVINCIA = D_ANALISIS.CODPROVINCIA ";
        // The period is spelled out here because PO tests D_OPC, which this join does not contain.
        // The type is compared with =, so a wildcard in the code would not act as one.
        s += W(d) + H(d) + "AND D_ANALISIS.TIPOMUESTREO = " + mdlSQL::Texto(R) + " " +
             "AND D_ANALISIS.DIAJES >= " + Num(d.diaJesDesde) + " " + "AND D_ANALISIS.DIAJES <= " +
             Num(d.diaJesHasta) + " " + "ORDER BY D_PARCELAS." + P + ", D_ANALISIS.DIAJES ";
        return s;
    }
    if (tipo == "OPCSTD") {
        QString s = "SELECT D_PARCELAS." + P + " AS CODPARCCE, D_PARCELAS.DATO1 AS IDPARC, " + "D_OPC.DIAJES, " +
                    "D_PARCELAS.CODPROVINCIA, D_PARCELAS.CODTERMINO, D_PARCELAS.CODPARCELA, D_PARCELAS.TERMCATAS, ";
        const QString aux[4] = {aux1, aux2, aux3, aux4};
        const char* alias[4] = {" AS ESPECIAL, ", " AS ESPECIAL2, ", " AS ESPECIAL3, ", " AS ESPECIAL4, "};
        // A leading '-' marks an unused auxiliary column. An empty text does not count as unused:
        // it would produce "D_PARCELAS. AS ESPECIAL".
        for (int i = 0; i < 4; ++i)
            if (!aux[i].startsWith('-')) s += "D_PARCELAS." + aux[i] + alias[i];
        s += SQLCamposOPC(d);
        const QString rq = mdlSQL::Texto(R);
        // The parentheses are essential. AND binds tighter than OR, so without them the second
        // type would escape the notebook condition and bring in records of other notebooks.
        if ((gCultivo == "Arroz" || gCultivo == "Algodon") && R == "SIEMBRA")
            s += "AND (D_OPC.TIPOMUESTREO LIKE " + rq + " OR D_OPC.TIPOMUESTREO LIKE 'RESIEMB' ) ";
        else if (gCultivo == "Arroz" && R == "LABORE*")
            s += "AND (D_OPC.TIPOMUESTREO LIKE " + rq + " OR D_OPC.TIPOMUESTREO = 'ESCARDA' ) ";
        else
            s += "AND D_OPC.TIPOMUESTREO LIKE " + rq + " ";
        return s + H(d) + PO(d) + "ORDER BY D_PARCELAS." + P + ", D_OPC.DIAJES ";
    }
    if (tipo == "TRATAM") {
        // Takes every type beginning with TRAT, whatever the sheet's code. Within a parcel and
        // day, the rows are ordered by DATO1 and then by type.
        return "SELECT D_PARCELAS." + P + " AS CODPARCCE, D_PARCELAS.CODPROVINCIA, D_PARCELAS.CODPARCELA, "
               "D_PARCELAS.TERMCATAS, " + "D_OPC.DIAJES, D_OPC.TIPOMUESTREO, " + SQLCamposOPC(d) +
               "AND (D_OPC.TIPOMUESTREO LIKE 'TRAT*') " + H(d) + PO(d) + "ORDER BY D_PARCELAS." + P +
               ", D_OPC.DIAJES, D_OPC.DATO1, D_OPC.TIPOMUESTREO ";
    }
    if (tipo == "PRODUCT") {
        // Every product used, with its catalogue data when the catalogue has it: a product the
        // catalogue lacks (added by hand, or gone from it since) is still listed as used.
        // When the catalogue holds one trade name under two active substances, a line takes the
        // row of its own substance (aux2), and none when no row has it: a use is counted once.
        const QString nombre = "D_OPC." + aux1;
        QString union_ = nombre + " = PRODUCTOS.NOMBRE_COMERCIAL ";
        // This belongs in the ON, since in the WHERE it would drop the unmatched products. If a
        // name is listed under substances A and B, a line with A joins the A row and a line with C
        // joins none; if the name has a single row, any substance joins it.
        if (!aux2.startsWith('-'))
            union_ += "AND (D_OPC." + aux2 + " = PRODUCTOS.MATERIA_ACTIVA OR (SELECT Count(*) FROM PRODUCTOS AS P2 "
                      "WHERE P2.NOMBRE_COMERCIAL = " + nombre + ") = 1) ";
        // In 'TRAT?P*' the sixth character must be P, so a TRATFA0 record is not counted. Every
        // selected column except the count has to be repeated in GROUP BY.
        return "SELECT " + nombre + " AS NOMBRE_COMERCIAL, PRODUCTOS.MATERIA_ACTIVA, PRODUCTOS.RIQUEZA, "
               "PRODUCTOS.NoREGISTRO, PRODUCTOS.PLAZOSEG, Count(*) AS USOPRODUCTO "
               "FROM (" + SQLUnionOPC() + ") " + "LEFT JOIN PRODUCTOS ON " + union_ + W(d) + "AND D_OPC.TIPOMUESTREO LIKE 'TRAT?P*' AND " + nombre +
               " <> Null " + H(d) + PO(d) + "GROUP BY " + nombre + ", PRODUCTOS.MATERIA_ACTIVA, "
               "PRODUCTOS.RIQUEZA, PRODUCTOS.NoREGISTRO, PRODUCTOS.PLAZOSEG "
               "ORDER BY " + nombre + ", PRODUCTOS.MATERIA_ACTIVA ";
    }
    if (tipo == "LLUVIA") {
        // GROUP BY reduces the parcels to one row per distinct value of the auxiliary column.
        // Neither the cycle nor the print period applies here.
        return "SELECT " + aux1 + " AS ESPECIAL FROM D_PARCELAS " + "WHERE " + N() + " = " + K + " " + "AND " +
               aux1 + " <> Null " + "GROUP BY " + aux1 + " " + "ORDER BY " + aux1 + " ";
    }
    if (tipo == "REVISIO") {
        // One list serves both SELECT and GROUP BY, which must agree. The grouping gives a
        // revision once even when the machine appears in ten operations.
        const QString C = " D_MAQUINAREV2.TIPO, D_MAQUINAREV2.MARCAMODID, D_MAQUINAREV2.DIAJES, "
                          "D_MAQUINAREV2.FECHA, D_MAQUINAREV2.DATO1, D_MAQUINAREV2.DATO2, D_MAQUINAREV2.DATO3 ";
        return "SELECT " + C + "FROM (" + SQLUnionOPC() + ") " +
               " INNER JOIN D_MAQUINAREV2 ON D_OPC.DATO6 = D_MAQUINAREV2.MARCAMODID " + " WHERE D_PARCELAS." + N() +
               " = " + K + " AND " + TipoSinIndice("TRATFA0") + " AND D_OPC.DATO5 <> '' AND D_OPC.DATO5 <> Null " +
               " GROUP BY " + C + " ORDER BY D_MAQUINAREV2.TIPO, D_MAQUINAREV2.MARCAMODID, D_MAQUINAREV2.DIAJES ";
    }
    if (tipo == "FERTIRR" || tipo == "FERTILN") {
        // This join uses CODIGOPT and the campaign instead of the separate parcel columns of
        // SQLUnionOPC. The type is fixed to FERTILI, so the sheet's code has no effect.
        QString s = "SELECT D_PARCELAS.CODIGOPT AS CODIGOPT, " + QString(" D_PARCELAS.ANIO, D_PARCELAS.") + P +
                    " AS CODPARCCE, " + " D_PARCELAS.DATO" + Num(gNumDatoSupCult) + " AS SUPERF, " +
                    "D_PARCELAS." + aux4 + " AS SECREG, " + " D_OPC.* " +
                    " FROM D_PARCELAS INNER JOIN D_OPC ON (D_PARCELAS.CODIGOPT = D_OPC.CODIGOPT) AND "
                    "(D_PARCELAS.ANIO = D_OPC.CAMPAÑA) " + " WHERE D_PARCELAS." + N() + " = " + K + " " +
                    " AND D_PARCELAS.ANIO = " + Num(d.anio) + " " + " AND " + TipoSinIndice("FERTILI");
        // FERTILN keeps the records with DATO7 filled in, and FERTIRR those whose DATO2 begins
        // with "FERTIR".
        if (tipo == "FERTILN")
            s += " AND D_OPC.DATO7 Is Not Null  AND D_OPC.DATO7 <> '' ";
        else
            s += " AND D_OPC.DATO2 LIKE 'FERTIR*' ";
        return s + PO(d) + "ORDER BY D_PARCELAS." + P + ", D_OPC.DIAJES, D_OPC.DATO1, D_OPC.TIPOMUESTREO ";
    }
    // An unknown family gives an empty text, which the caller must check for before opening a
    // query.
    return {};
}
