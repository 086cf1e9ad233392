/*
 * Lookup and update helpers for the application's databases: a call turns a few keys into one
 * plain value, a count, a yes or no, or a small batch of writes. Most readers build their SQL,
 * open a static record set and turn an ErrorBD into the same neutral result as a missing row, so a
 * caller cannot tell the two apart; a few let the error through. The summary card is rebuilt as a
 * unit: RehaceFichaR empties FICHA_R, IniciaFichaR seeds its first rows, and the number it returns
 * is where the rebuild goes on counting. Connections, the crop, the decimal separator and the
 * array sizes come from the globals of mdlVariables, which must be set beforehand.
 */
#include "core/mdlFunciones.h"

#include <QFile>
#include <QRegularExpression>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"
#include "startup/frmClave.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {
// Text of a record-set value; Null reads as an empty text.
QString Texto0(const QVariant& v)
{
    return v.isNull() ? QString() : mdlValores::CStr(v);
}

// The number is not padded: 7 gives "DATO7", not "DATO07".
QString NumDato(int n)
{
    return "DATO" + QString::number(n);
}

// One column of the first (ultima false) or last row of a query; empty on any failure.
QString ValorDeFila(BDatos& bd, const QString& sql, const QString& campo, bool ultima)
{
    // The column is read inside the try as well, so a failure there also ends as an empty text.
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return {};
        // The row reached is the last in the order of the query, so a caller that wants the latest
        // record has to sort by date in its SQL.
        if (ultima) rs.MoveLast();
        const QString r = Texto0(rs[campo].Value());
        rs.Close();
        return r;
    } catch (const ErrorBD&) {
        return {};
    }
}
}

// ---------------------------------------------------------------------------------------
// One-field lookups, password gate and reference additions

// Value of one column in the first row matching one or two keys; empty when there is none.
QString mdlFunciones::LeeDato(BDatos& bd, const QString& tabla, const QString& campo1, const QString& valor1,
                              const QString& campo2, const QString& valor2, int valor2Num,
                              const QString& campoResult)
{
    // Table and column names enter the statement as they are; the text values go through Texto.
    // The names must therefore be valid identifiers already.
    QString sql = "SELECT " + campoResult + "  FROM " + tabla + "  WHERE " + campo1 + " = " + Texto(valor1) + " ";
    // An empty campo2 leaves a one-key search. With campo2 given, an empty valor2 switches to the
    // number: "ANIO", "" and 2020 add " AND ANIO = 2020 ". An empty text can therefore not be
    // searched for as second key.
    if (!campo2.isEmpty())
        sql += " AND " + campo2 + " = " + (valor2.isEmpty() ? QString::number(valor2Num) : Texto(valor2)) + " ";
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return {};
        const QVariant v = rs[campoResult].Value();
        rs.Close();
        return Texto0(v);
    } catch (const ErrorBD&) {
        return {};   // a missing table or column reads as "no value", silently
    }
}

// The gate in front of every editing action: asks for the password only once per load.
bool mdlFunciones::CompruebaClave(const QString& clave, const QString& tipoClave, bool& dada)
{
    // An empty password means there is no gate. The flag dada belongs to the caller and is set on
    // an exact match alone, so a wrong or cancelled entry leaves it as it was and the next call
    // asks again.
    if (clave.isEmpty() || dada) return true;
    frmClave dlg;
    const QString tecleada = dlg.Mostrar("SOLICITAR", tipoClave, clave);
    if (tecleada == clave) {
        dada = true;
        return true;
    }
    return false;
}

// Blanks before a number cut to two decimals, so that numbers line up in a box.
QString mdlFunciones::AlineaNumero(const QString& numero, int ancho)
{
    // "-1" stands for "no value" here and shows as an empty box, just like an empty text.
    if (numero.isEmpty() || numero == "-1") return {};
    QString s = numero.trimmed();
    const int p = s.indexOf(gSepDecimal.isEmpty() ? QString(",") : gSepDecimal) + 1;   // 1-based, 0 none
    int enteros;
    if (p > 0) {
        // The added zero completes a single decimal, and the cut drops further ones without
        // rounding. With a comma as separator "12,5" has p = 3 and becomes "12,50"; "3,14159" has
        // p = 2 and becomes "3,14".
        s = (s + "0").left(p + 2);
        enteros = p - 1;
    } else {
        enteros = s.length();
    }
    // Each character before the separator counts as two blanks. With ancho 10, "12,50" gets 10 - 2
    // * 2 = 6 blanks and "3,14" gets 8. A number too long for the width gets none and is not cut.
    const int blancos = ancho - 2 * enteros;
    return QString(blancos > 0 ? blancos : 0, QChar(' ')) + s;
}

QString mdlFunciones::NombreCompleto(const QStringList& partes)
{
    // Blank parts are dropped before joining, so they leave no double spaces: "A", " ", " B "
    // gives "A B".
    QStringList llenas;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty()) llenas << p.trimmed();
    return llenas.join(QChar(' '));
}

// Which agenda entity a sheet datum refers to (0 none).
int mdlFunciones::LeeCampoAgenda(BDatos& bd, const QString& tabla, const QString& codDato,
                                 const QString& tipoMuestreo, int numDato)
{
    // X_PARCELAS is keyed by CODDATO as text, so tipoMuestreo and numDato are ignored for it.
    // Other tables need the sampling type plus a numeric CODDATO, and there codDato is ignored.
    QString sql = "SELECT CAMPOAGENDA  FROM " + tabla + " ";
    if (tabla.compare("X_PARCELAS", Qt::CaseInsensitive) == 0)
        sql += "WHERE CODDATO = " + Texto(codDato) + " ";
    else
        sql += "WHERE TIPOMUESTREO = " + Texto(tipoMuestreo) + " AND CODDATO = " + QString::number(numDato);
    Recordset rs = bd.AbreStatic(sql);   // a query that cannot be opened reaches the caller
    try {
        if (rs.Eof()) return 0;
        const QVariant v = rs["CAMPOAGENDA"].Value();
        if (v.isNull()) return 0;
        // A value that does not convert to an integer counts as no entity, the same as Null or no
        // row.
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok ? n : 0;
    } catch (const ErrorBD&) {
        return 0;
    }
}

// Adds a province or a municipality to the reference tables; a row already there is left.
void mdlFunciones::AnadeProvinciaTermino(BDatos& bd, const QString& tabla, const QString& codProvincia,
                                         const QString& descProvincia, const QString& codTermino,
                                         const QString& descTermino)
{
    // Declared outside the try so that the handler can still reach it and drop a pending AddNew.
    Recordset rs;
    try {
        // There is no search for an existing row first. A duplicate is kept out by the table
        // itself refusing it in Update, which arrives as ErrorBD and discards the new row; any
        // other database error is dropped in the same silent way.
        rs = bd.AbreDynamic("SELECT * FROM " + tabla + " ");
        rs.AddNew();
        if (tabla.compare("B_PROVINCIAS", Qt::CaseInsensitive) == 0) {
            rs["CODPROVINCIA"] = codProvincia;
            rs["DESCPROVINCIA"] = descProvincia;
        } else if (tabla.compare("B_TERMINOS", Qt::CaseInsensitive) == 0) {
            rs["CODPROVINCIA"] = codProvincia;
            rs["CODTERMINO"] = codTermino;
            rs["DESCTERMINO"] = descTermino;
        }
        rs.Update();
        rs.Close();
    } catch (const ErrorBD&) {
        DescartaEdicion(rs);
    }
}

void mdlFunciones::MarcaTodosDatos()
{
    // Data are numbered from 1, so the vector needs one element more than the maximum: 30 data
    // need 31 elements. It is only ever enlarged here, and element 0 is not marked.
    if (gValoresIniMuestreo.size() < static_cast<size_t>(gMaxDatosMuestreo) + 1)
        gValoresIniMuestreo.resize(static_cast<size_t>(gMaxDatosMuestreo) + 1, 0.0f);
    for (int i = 1; i <= gMaxDatosMuestreo; ++i) gValoresIniMuestreo[static_cast<size_t>(i)] = -1.0f;
}

// ---------------------------------------------------------------------------------------
// Record and parcel lookups

QString mdlFunciones::FechaUltimoLABORE2(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                                         const QString& codParcela)
{
    // Sorting by ANIO before DIAJUL puts day 5 of 2021 after day 300 of 2020, so the last row is
    // the latest record. There is no catch here: a database error reaches the caller, while an
    // empty result gives the text "Sin dato", which is not a date.
    Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODPROVINCIA = " + Texto(codProvincia) +
                                 " AND CODTERMINO = " + Texto(codTermino) + " AND CODPARCELA = " +
                                 Texto(codParcela) + " AND TIPOMUESTREO = 'LABORE2' ORDER BY ANIO, DIAJUL ");
    if (rs.Eof()) {
        rs.Close();
        return "Sin dato";
    }
    rs.MoveLast();
    const int dia = rs["DIAJUL"].toInt();
    const int anio = rs["ANIO"].toInt();
    rs.Close();
    return mdl_Fechas::FechaCompletaDeDiaJul(dia, anio);
}

QString mdlFunciones::LeeDatoParcelaAnio(BDatos& bd, const QString& codigoPT, int anio, const QString& campo)
{
    return ValorDeFila(bd,
                       "SELECT * FROM D_PARCELAS WHERE CODIGOPT = " + Texto(codigoPT) +
                           " AND ANIO = " + QString::number(anio) + " ",
                       campo, true);
}

QString mdlFunciones::LeeDatoOpcParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                                        const QString& codParcela, int campania, const QString& tipoOpc,
                                        const QString& campo, long modo)
{
    // WhereParcelaCampania has to supply the WHERE keyword, because the text continues with AND.
    // With modo 1 the row with the highest DIAJES is read; any other modo reads the lowest.
    return ValorDeFila(bd,
                       "SELECT * FROM D_OPC " +
                           mdlCampania::WhereParcelaCampania(codProvincia, codTermino, campania, codParcela) +
                           " AND TIPOMUESTREO = " + Texto(tipoOpc) + " ORDER BY DIAJES ",
                       campo, modo == 1);
}

QString mdlFunciones::LeeDatoOpcCampania(BDatos& bd, const QString& codigoPT, int campania, const QString& tipoOpc,
                                         const QString& campo, long modo)
{
    // Same choice by modo as in LeeDatoOpcParcela, but keyed by CODIGOPT. Qt reads these literals
    // as UTF-8, so the source must keep that encoding or the column name CAMPAÑA no longer
    // matches.
    return ValorDeFila(bd,
                       "SELECT * FROM D_OPC WHERE CODIGOPT = " + Texto(codigoPT) + " AND CAMPAÑA = " +
                           QString::number(campania) + " AND TIPOMUESTREO = " + Texto(tipoOpc) +
                           " ORDER BY DIAJES ",
                       campo, modo == 1);
}

float mdlFunciones::SumaDatoOpc(BDatos& bd, const QString& tipoOpc, const QString& campo, const QString& codigoPT,
                                long diaJesIni, long diaJesFin, int& cuenta)
{
    float suma = 0.0f;
    // Reset before the query, so the count is valid even when the record set cannot be opened.
    cuenta = 0;
    Recordset rs;
    try {
        // Both ends of the DIAJES range are included.
        rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODIGOPT = " + Texto(codigoPT) +
                           " AND DIAJES >= " + QString::number(diaJesIni) + " AND DIAJES <= " +
                           QString::number(diaJesFin) + " AND TIPOMUESTREO = " + Texto(tipoOpc) +
                           " ORDER BY DIAJES ");
    } catch (const ErrorBD&) {
        return 0.0f;
    }
    while (true) {
        try {
            if (rs.Eof()) break;
            const QVariant v = rs[campo].Value();
            if (!v.isNull()) {
                const float x = mdlStdModulo::ValorNumerico(mdlValores::CStr(v), 0.0f);
                // Zeros are left out of the count as well as the sum: values 2, 0, Null and 3 give
                // 5 with cuenta 2. A mean made from both results is one of the non-zero entries,
                // and cuenta must be checked for 0 before dividing.
                if (x != 0.0f) {
                    suma += x;
                    ++cuenta;
                }
            }
            rs.MoveNext();
        } catch (const ErrorBD&) {
            break;   // an unreadable column or row ends the sum with what was reached
        }
    }
    // The loop may have ended on an error, so closing is guarded apart; a failure here must not
    // lose the sum already reached.
    SinErrorBD([&] { rs.Close(); });
    return suma;
}

int mdlFunciones::UltimaCampaniaAnalisis(BDatos& bd, const QString& tipoAnalisis, const QString& codProvincia,
                                         const QString& codTermino, const QString& codParcela)
{
    try {
        // The order is by DIAJES, so the result is the season of the latest analysis, not the
        // highest CAMPAÑA found. No row, a Null season and a failed query all give 0.
        Recordset rs = bd.AbreStatic("SELECT * FROM D_ANALISIS WHERE CODPROVINCIA = " + Texto(codProvincia) +
                                     " AND CODTERMINO = " + Texto(codTermino) + " AND CODPARCELA = " +
                                     Texto(codParcela) + " AND TIPOMUESTREO = " + Texto(tipoAnalisis) +
                                     " ORDER BY DIAJES ");
        if (rs.Eof()) return 0;
        rs.MoveLast();
        const QVariant v = rs["CAMPAÑA"].Value();
        rs.Close();
        return v.isNull() ? 0 : v.toInt();
    } catch (const ErrorBD&) {
        return 0;
    }
}

int mdlFunciones::LeeCuaderno(BDatos& bd, const QString& codigo, QString& dato3, QString& dato4, QString& dato5,
                              QString& dato6, QString& dato7)
{
    // All outputs are emptied first, so nothing from a previously read notebook survives. They are
    // complete only when 1 is returned: an error halfway gives 0 but keeps the fields read up to
    // then.
    dato3.clear();
    dato4.clear();
    dato5.clear();
    dato6.clear();
    dato7.clear();
    try {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_CUADERNOS WHERE CODIGO = " + Texto(codigo) + " ");
        if (rs.Eof()) return 0;
        rs.MoveLast();
        auto lee = [&rs](const char* campo, QString& destino) {
            const QVariant v = rs[QString::fromLatin1(campo)].Value();
            if (!v.isNull()) destino = mdlValores::CStr(v);
        };
        lee("DATO3", dato3);
        lee("DATO7", dato7);
        // The third character of the code chooses the layout. "12/034" fills dato4, dato5 and
        // dato6 from their own columns; "12-034" fills dato4 alone. A code under three characters,
        // or with another character there, gets just dato3 and dato7.
        const QChar c = codigo.length() >= 3 ? codigo.at(2) : QChar();
        if (c == QChar('/')) {
            lee("DATO4", dato4);
            lee("DATO5", dato5);
            lee("DATO6", dato6);
        } else if (c == QChar('-')) {
            lee("DATO5", dato4);   // older notebooks keep the holder in DATO5
        }
        rs.Close();
        return 1;
    } catch (const ErrorBD&) {
        return 0;
    }
}

bool mdlFunciones::ExisteCuaderno(BDatos& bd, const QString& codigo)
{
    // False also covers a failed query, so it does not prove that the code is free.
    try {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_CUADERNOS WHERE CODIGO = " + Texto(codigo) + " ");
        const bool hay = !rs.Eof();
        rs.Close();
        return hay;
    } catch (const ErrorBD&) {
        return false;
    }
}

int mdlFunciones::CuentaOPIs(BDatos& bd, int anio)
{
    try {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPIs WHERE AÑOC = " + QString::number(anio));
        const int n = rs.Eof() ? 0 : static_cast<int>(rs.RecordCount());
        rs.Close();
        return n;
    } catch (const ErrorBD&) {
        return 0;
    }
}

int mdlFunciones::ExisteNumOrden(BDatos& bd, const QString& codigoPT, int campania, const QString& numOrden)
{
    try {
        // Only TRATFA0 records of that parcel and season are searched, and the order number is
        // compared as text, so "7" and "07" are different numbers.
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE D_OPC.CODIGOPT = " + Texto(codigoPT) +
                                     " AND D_OPC.CAMPAÑA = " + QString::number(campania) +
                                     " AND D_OPC.TIPOMUESTREO = 'TRATFA0' AND D_OPC.DATO1 = " + Texto(numOrden) +
                                     " ");
        const int r = rs.Eof() ? 0 : 1;
        rs.Close();
        return r;
    } catch (const ErrorBD&) {
        return 0;
    }
}

QString mdlFunciones::LeeDatoVersion(BDatos& bd, const QString& campo)
{
    try {
        Recordset rs = bd.AbreStatic("SELECT * FROM 0VERSION ");
        // "-1" means no version row or a failed read, whereas a row whose column is Null gives an
        // empty text.
        if (rs.Eof()) return "-1";
        rs.MoveLast();
        const QVariant v = rs[campo].Value();
        rs.Close();
        return Texto0(v);
    } catch (const ErrorBD&) {
        return "-1";
    }
}

namespace {
int Zona(BDatos& bd, const QString& tablaPol, const QString& tablaZona, const QString& preCodT, QString& descZona)
{
    try {
        // Several tablaPol rows may point to the same zone; the GROUP BY folds them into one row
        // per zone. If more than one zone is left, the last row wins. When no row matches,
        // descZona keeps what the caller had in it.
        Recordset rs = bd.AbreStatic("SELECT " + tablaZona + ".Z AS Z, " + tablaZona + ".DZ AS DZ FROM " + tablaPol +
                                     " INNER JOIN " + tablaZona + " ON " + tablaPol + ".Zona = " + tablaZona +
                                     ".Z WHERE " + tablaPol + ".PreCodT = " + Texto(preCodT) + " GROUP BY " +
                                     tablaZona + ".Z, " + tablaZona + ".DZ ");
        if (rs.Eof()) return 0;
        rs.MoveLast();
        const int z = rs["Z"].toInt();
        descZona = Texto0(rs["DZ"].Value());
        rs.Close();
        return z;
    } catch (const ErrorBD&) {
        return 0;
    }
}
}

int mdlFunciones::ZonaZV(const QString& preCodT, QString& descZona)
{
    // The two zone systems live in different databases: PZV and ZV are read through gBDComun, PZB
    // and ZB through gBDAux. Table names and connection must change together.
    return Zona(gBDComun(), "PZV", "ZV", preCodT, descZona);
}

int mdlFunciones::ZonaZB(const QString& preCodT, QString& descZona)
{
    return Zona(gBDAux(), "PZB", "ZB", preCodT, descZona);
}

int mdlFunciones::BorraBloqueoBD()
{
    // The last four characters are taken as the extension: "datos.mdb" leads to "datos.ldb", the
    // lock file Access keeps beside an open database. The result is 0 when no lock file remains,
    // and 1 when the path is too short or the file cannot be removed.
    if (gRutaBD.length() < 4) return 1;
    const QString bloqueo = gRutaBD.left(gRutaBD.length() - 4) + ".ldb";
    if (!QFile::exists(bloqueo)) return 0;
    return QFile::remove(bloqueo) ? 0 : 1;
}

void mdlFunciones::AsignaParcelaReferencia(BDatos& bd, const QString& valorUHC, int numDato, const QString& textoRef,
                                           int anio)
{
    // The order of the two updates matters. The first writes the reference text into all parcels
    // of the group for that year, which can include the reference parcel itself; the second then
    // replaces that parcel's text with the marker. Swapped, the marker would be overwritten. Each
    // has its own guard, so the second runs even if the first fails.
    const QString campo = "D_PARCELAS." + NumDato(numDato);
    SinErrorBD([&] {
        bd.Ejecutar("UPDATE D_PARCELAS SET " + campo + " = " + Texto(textoRef) + " WHERE D_PARCELAS." +
                    NumDato(gNumDatoUHC) + " = " + Texto(valorUHC) + " AND D_PARCELAS.ANIO = " +
                    QString::number(anio) + " ");
    });
    // The parcel code is what follows the first 21 characters of textoRef, so callers must keep
    // that fixed prefix width.
    const QString codigoRef = textoRef.mid(21).trimmed();
    SinErrorBD([&] {
        bd.Ejecutar("UPDATE D_PARCELAS SET " + campo + " = '(X - Parcela de referencia)' WHERE D_PARCELAS.CODIGOPT = " +
                    Texto(codigoRef) + " AND D_PARCELAS.ANIO = " + QString::number(anio) + " ");
    });
}

// ---------------------------------------------------------------------------------------
// Summary-card layout and phenology summary

namespace {
// Code family of the card's first theme: cotton keeps its phenology under "D".
QString FamiliaPrimerTema()
{
    return gCultivo == "Algodon" ? "D" : "F";
}
}

int mdlFunciones::IniciaFichaR(BDatos& bd)
{
    try {
        // The result is the next free NUMORD: 1 when no datum of the first theme is selected or
        // the database fails, 2 once row 1 has been written. The asterisk is the Access wildcard,
        // so "F*" matches the codes that begin with F.
        Recordset rs = bd.AbreStatic("SELECT * FROM X_MUESTREOS WHERE CODDATO LIKE " + Texto(FamiliaPrimerTema() + "*") +
                                     " AND SELECC > 0 ");
        if (rs.Eof()) return 1;
        rs.MoveLast();
        rs.Close();
        // The first data row is copied whole from the template table FICHA; the TEMA row added
        // next covers just that row, from 1 to 1.
        gBDAux().Ejecutar("INSERT INTO FICHA_R SELECT * FROM FICHA WHERE CODIGO = 'DATO' AND NUMORD = 1 ");
        Recordset f = gBDAux().AbreDynamic("SELECT * FROM FICHA_R");
        f.AddNew();
        f["CODIGO"] = "TEMA";
        f["NUMORD"] = 1;
        f["DATOINI"] = 1;
        f["DATOFIN"] = 1;
        f.Update();
        f.Close();
        return 2;
    } catch (const ErrorBD&) {
        return 1;
    }
}

void mdlFunciones::RehaceFichaR(BDatos& bd)
{
    BDatos& aux = gBDAux();
    // The old rows go before the new ones are built, and errors are not caught in this method, so
    // a failure midway reaches the caller with the card partly filled.
    aux.Ejecutar("DELETE * FROM FICHA_R WHERE NUMORD > 0 ");
    // Three counters run through the loop: n is the next DATO number, s the first DATO of the
    // current theme and t the next TEMA number. All start at 1, or at 2 when IniciaFichaR has
    // already used the first.
    int n = IniciaFichaR(bd);
    int s = n;
    int t = n == 1 ? 1 : 2;
    const QString familia = FamiliaPrimerTema();
    Recordset ficha = aux.AbreDynamic("SELECT * FROM FICHA_R");
    for (int i = 1; i <= gNumTipos.Muestreo; ++i) {
        const QString tipo = gTiposMuestreo.Valor(0, i);
        // This family is the theme handled by IniciaFichaR; without the skip it would appear
        // twice.
        if (tipo == familia) continue;
        Recordset sel = bd.AbreStatic("SELECT * FROM X_MUESTREOS WHERE SELECC = 1 AND CODDATO LIKE " +
                                      Texto(tipo + "*") + " ORDER BY CODDATO ");
        // A type with nothing selected uses up no number, so themes and data stay consecutive.
        if (sel.Eof()) {
            sel.Close();
            continue;
        }
        // Each theme opens with a DATO row that carries just the type, with no description or
        // datum number. It takes a number of its own and belongs to the theme's range.
        ficha.AddNew();
        ficha["CODIGO"] = "DATO";
        ficha["NUMORD"] = n;
        ficha["CODTABLADAT"] = tipo;
        ficha.Update();
        ++n;
        while (!sel.Eof()) {
            const QString codDato = sel["CODDATO"].toString();
            const QString desc = LeeDato(aux, "X_ELABORADOS", "CODDATO", codDato, "", "", 0, "DESCDATO");
            ficha.AddNew();
            ficha["CODIGO"] = "DATO";
            ficha["NUMORD"] = n;
            // A datum without description is stored as Null rather than as an empty text.
            ficha["DESCRIPCION"] = desc.isEmpty() ? QVariant() : QVariant(desc);
            ficha["CODTABLADAT"] = tipo;
            ficha["NUMDATO"] = codDato.right(2);
            ficha.Update();
            ++n;
            sel.MoveNext();
        }
        // The theme row comes after its data because DATOFIN is not known earlier. Starting from n
        // = s = 2 with three selected data, the heading takes 2 and the data 3 to 5, n ends at 6,
        // and the theme gets DATOINI 2 and DATOFIN 5; the next one starts at 6.
        ficha.AddNew();
        ficha["CODIGO"] = "TEMA";
        ficha["NUMORD"] = t;
        const QString descTipo = gTiposMuestreo.Valor(1, i);
        ficha["DESCRIPCION"] = descTipo.isEmpty() ? QVariant() : QVariant(descTipo);
        ficha["DATOINI"] = s;
        ficha["DATOFIN"] = n - 1;
        ficha.Update();
        s = n;
        ++t;
        sel.Close();
    }
    ficha.Close();
}

QString mdlFunciones::ResumenEstadosF(const QString& estados, const QString& orden, const QString& separador)
{
    const int num = gNumEstadosF;
    // There must be exactly one character per state, in the order of the state numbers.
    if (estados.length() != num || num <= 0) return {};
    std::vector<QString> codigos(static_cast<size_t>(num) + 1);
    try {
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_ELABORADOS WHERE TIPOMUESTREO = 'F' ORDER BY CODDATO ");
        bool completo = false;
        while (!rs.Eof()) {
            const QString cod = rs["CODDATO"].toString();
            // The state number is the last two characters of the code, so "F03" fills element 3;
            // element 0 stays unused. A number outside 1 to num rejects the whole summary.
            const int k = mdlValores::CInt(mdlValores::Val(cod.right(2)));
            if (k <= 0 || k > num) return {};
            codigos[static_cast<size_t>(k)] = Texto0(rs["DESCDATO"].Value()).left(2).trimmed();
            // Thanks to the sort by CODDATO, reaching state num means the earlier codes have been
            // read. If it never turns up the list is incomplete and the result is empty.
            if (k == num) {
                completo = true;
                break;
            }
            rs.MoveNext();
        }
        rs.Close();
        if (!completo) return {};
    } catch (const ErrorBD&) {
        return {};
    }
    // a is the first state above '0', b the first above '1' and c the last above '0'. With five
    // states, "01210" picks states 2, 3 and 4. If no state exceeds '1', b stays empty but both
    // separators are still written, as in "X--Y".
    QString a, b, c;
    for (int i = 1; i <= num; ++i)
        if (estados.at(i - 1) > QChar('0')) {
            a = codigos[static_cast<size_t>(i)];
            break;
        }
    for (int i = 1; i <= num; ++i)
        if (estados.at(i - 1) > QChar('1')) {
            b = codigos[static_cast<size_t>(i)];
            break;
        }
    for (int i = num; i >= 1; --i)
        if (estados.at(i - 1) > QChar('0')) {
            c = codigos[static_cast<size_t>(i)];
            break;
        }
    // Any orden other than these two gives an empty text.
    if (orden == "ABC") return a + separador + b + separador + c;
    if (orden == "BAC") return b + separador + a + separador + c;
    return {};
}

int mdlFunciones::AnchoCampoTexto(BDatos& bd, const QString& tabla, const QString& campo)
{
    // "TEXT(50)" gives 50, in upper or lower case. A type without a length in brackets, or one
    // that is not text, gives 0, so 0 means "no known limit" and not a width.
    static const QRegularExpression re(QStringLiteral("^TEXT\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    try {
        const QRegularExpressionMatch m = re.match(bd.TipoCampo(tabla, campo).trimmed());
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    } catch (const ErrorBD&) {
        return 0;   // no database open: no width known
    }
}
