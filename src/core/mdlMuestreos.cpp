/*
 * Loads the record-type catalogues into shared tables and creates, copies, pastes, deletes, counts
 * and sums the dated records of a parcel. The catalogue readers fill gTiposOpc, gTiposMuestreo and
 * gTiposAnalisis and return their row counts, while the index lookups search up to the counts in
 * gNumTipos, so both must be in place before records are handled. Copying goes through the work
 * table D_BTemp: CopiaFicha fills it, and PegaFicha rewrites its rows for the target parcel and
 * hands them to the caller. Derived sampling data follow the RELACION rules of X_ELABORADOS, which
 * either compute one datum from another or keep a running sum over the rows in date order. Some
 * functions turn a database error into a neutral result or a message and others let it through, so
 * check which before adding a call.
 */
#include "core/mdlMuestreos.h"

#include <QComboBox>
#include <QDateTime>
#include <QListWidget>
#include <cmath>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {
// The number isn't padded: datum 5 is column DATO5, although its catalogue code ends in 05.
QString CampoDato(int n)
{
    return "DATO" + QString::number(n);
}

// Text of a catalogue value: Null reads as empty, numbers as their trimmed decimal text.
QString TextoCatalogo(const QVariant& v)
{
    return v.isNull() ? QString() : mdlValores::CStr(v).trimmed();
}

// Catalogue rows count from 1, which leaves 0 free to mean "not found".
int Indice(const TablaTextos& tabla, int numTipos, const QString& tipo)
{
    for (int i = 1; i <= numTipos; ++i)
        if (tabla.Valor(0, i) == tipo) return i;
    return 0;
}

// For paths where a failing close must not replace the result or the error already at hand.
void CierraSinError(Recordset& rs)
{
    SinErrorBD([&] { rs.Close(); });
}

// Opens a type catalogue of the auxiliary crop database in NORDEN order and counts its
// rows. An empty catalogue shows its warning, is closed and counts 0.
int AbreCatalogo(BDatos& bd, const QString& tabla, const QString& aviso, Recordset& rs)
{
    // The loaders store rows as they arrive, so NORDEN also fixes the row numbers that the index
    // functions return.
    rs = bd.AbreStatic("SELECT * FROM " + tabla + " ORDER BY NORDEN ASC");
    const int n = rs.Eof() ? 0 : static_cast<int>(rs.RecordCount());
    if (n == 0) {
        ui::MsgBox(aviso, ui::vbExclamation);
        CierraSinError(rs);
    }
    return n;
}

// Whether an operation type has a key datum (DatoClave of its catalogue row not 0).
bool TieneDatoClave(const QString& tipo)
{
    // Column 4 is filled by LeeTiposOpc, so the operation catalogue must be loaded before this is
    // asked.
    return mdlValores::Val(gTiposOpc.Valor(4, mdlMuestreos::IndiceOpc(tipo))) != 0.0;
}

// A number of a sampling row as single precision (texts in the locale's form are read too).
float NumeroDe(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) return static_cast<float>(mdlValores::ANumero(v));
    return v.toFloat();
}
}

// ---------------------------------------------------------------------------------------
// Record-type catalogues

int mdlMuestreos::LeeTiposOpc(BDatos& bd)
{
    Recordset rs;
    const int n = AbreCatalogo(bd, "B_OPC", "Error al leer Tipos Operaciones de Cultivo ", rs);
    // An empty catalogue leaves the table and the maximum of an earlier load as they were.
    if (n == 0) return 0;
    // Columns 0 to 8 are filled below; rows are used from 1 to n.
    gTiposOpc.Redim(8, n);
    gMaxDatosOpc = 0;
    for (int i = 1; !rs.Eof() && i <= n; ++i, rs.MoveNext()) {
        const QString tipo = TextoCatalogo(rs["TipoMuestreo"].Value());
        gTiposOpc(0, i) = tipo;
        gTiposOpc(1, i) = TextoCatalogo(rs["DESCOPC"].Value());
        gTiposOpc(2, i) = TextoCatalogo(rs["DESCOPC2"].Value());
        gTiposOpc(3, i) = TextoCatalogo(rs["YGRAFICAS"].Value());
        gTiposOpc(4, i) = TextoCatalogo(rs["DatoClave"].Value());
        // This runs one more query per type while the catalogue set is still open.
        const int numDatos = NumDatosOpc(bd, tipo);
        gTiposOpc(5, i) = QString::number(numDatos);
        gTiposOpc(6, i) = TextoCatalogo(rs["DATODURACION"].Value());
        gTiposOpc(7, i) = TextoCatalogo(rs["NoICO"].Value());
        gTiposOpc(8, i) = TextoCatalogo(rs["DatoGraf"].Value());
        // Keeps the largest count: types with 12, 19 and 7 data leave 19.
        if (numDatos > gMaxDatosOpc) gMaxDatosOpc = numDatos;
    }
    CierraSinError(rs);
    return n;
}

// Counts the rows of X_OPC that define the type's data, 0 when there are none. A database error
// isn't caught here, so it also ends LeeTiposOpc, which calls this for each type.
int mdlMuestreos::NumDatosOpc(BDatos& bd, const QString& tipo)
{
    if (tipo == "TRATFA0") return 19;   // the application head's data are defined in X_APLIC
    Recordset rs = bd.AbreStatic("SELECT * FROM X_OPC  WHERE TIPOMUESTREO = " + Texto(tipo) + " ");
    const int n = rs.Eof() ? 0 : static_cast<int>(rs.RecordCount());
    rs.Close();
    return n;
}

// Loads the sampling types and sizes the default values to the type with most data. Columns are 0
// code, 1 description, 2 number of data and 3 button colour. Unlike the operation loader, a cell
// that can't be read is skipped and the load goes on.
int mdlMuestreos::LeeTiposMuestreo(BDatos& bd)
{
    Recordset rs;
    const int n = AbreCatalogo(bd, "B_MUESTREOS", "Error al leer Tipos de Muestreos ", rs);
    if (n == 0) return 0;
    gTiposMuestreo.Redim(3, n);
    gMaxDatosMuestreo = 0;
    for (int i = 1; !rs.Eof() && i <= n; ++i, rs.MoveNext()) {
        // Each cell on its own: an empty catalogue value leaves the cell as it is.
        auto copia = [&](int col, const char* campo) {
            SinErrorBD([&] {
                const QVariant v = rs[QString::fromLatin1(campo)].Value();
                if (!v.isNull()) gTiposMuestreo(col, i) = TextoCatalogo(v);
            });
        };
        // Set before the copies, so that a Null COLORBOTON leaves "0" in the cell.
        gTiposMuestreo(3, i) = "0";
        copia(1, "descMuestreo");
        copia(0, "TipoMuestreo");
        copia(2, "numdatos");
        copia(3, "COLORBOTON");
        SinErrorBD([&] {
            const QVariant v = rs["numdatos"].Value();
            if (!v.isNull() && gMaxDatosMuestreo < v.toInt()) gMaxDatosMuestreo = v.toInt();
        });
    }
    CierraSinError(rs);
    // Values are indexed by datum number, with element 0 unused: 12 data need 13 elements.
    // NuevaFicha writes any value of 0 or more, so these zeros count as defaults until they are
    // replaced by a negative number.
    if (gMaxDatosMuestreo > 0) gValoresIniMuestreo.assign(static_cast<size_t>(gMaxDatosMuestreo) + 1, 0.0f);
    return n;
}

// Loads the analysis types in NORDEN order; just the code (column 0) and the description (column
// 1) are filled.
int mdlMuestreos::LeeTiposAnalisis(BDatos& bd)
{
    Recordset rs;
    const int n = AbreCatalogo(bd, "B_ANALISIS", QString::fromUtf8("Error al leer Tipos Análisis "), rs);
    if (n == 0) return 0;
    gTiposAnalisis.Redim(8, n);
    for (int i = 1; !rs.Eof() && i <= n; ++i, rs.MoveNext()) {
        gTiposAnalisis(0, i) = TextoCatalogo(rs["TIPOMUESTREO"].Value());
        gTiposAnalisis(1, i) = TextoCatalogo(rs["DESCANALISIS"].Value());
    }
    CierraSinError(rs);
    return n;
}

// The search ends at gNumTipos.Opc, not at the size of the table, so that count must follow each
// load. The same holds for the two lookups below with their own counts.
int mdlMuestreos::IndiceOpc(const QString& tipo)
{
    return Indice(gTiposOpc, gNumTipos.Opc, tipo);
}

int mdlMuestreos::IndiceMuestreo(const QString& tipo)
{
    return Indice(gTiposMuestreo, gNumTipos.Muestreo, tipo);
}

int mdlMuestreos::IndiceAnalisis(const QString& tipo)
{
    return Indice(gTiposAnalisis, gNumTipos.Analisis, tipo);
}

// Fills the list in catalogue order. Each item carries the character code of the first letter of
// its type, so "G" is stored as 71, and an empty code is stored as 0.
void mdlMuestreos::LlenaListaMuestreos(QListWidget* lista)
{
    lista->clear();
    for (int i = 1; i <= gNumTipos.Muestreo; ++i) {
        auto* item = new QListWidgetItem(gTiposMuestreo.Valor(1, i), lista);
        const QString cod = gTiposMuestreo.Valor(0, i);
        item->setData(Qt::UserRole, cod.isEmpty() ? 0 : static_cast<int>(cod.at(0).unicode()));
    }
}

// Same order and item data as the list version, so a selection is decoded in the same way from
// either control.
void mdlMuestreos::LlenaListaMuestreos(QComboBox* lista)
{
    lista->clear();
    for (int i = 1; i <= gNumTipos.Muestreo; ++i) {
        const QString cod = gTiposMuestreo.Valor(0, i);
        lista->addItem(gTiposMuestreo.Valor(1, i), cod.isEmpty() ? 0 : static_cast<int>(cod.at(0).unicode()));
    }
}

// Loads the warning values of one sampling type into gValoresAviso, indexed by datum number. The
// values of the previous type are replaced as soon as the query has opened.
void mdlMuestreos::LeeValoresAviso(const QString& tipo)
{
    SinErrorBD([&] {
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_ELABORADOS WHERE TIPOMUESTREO = " + Texto(tipo) +
                                           " ORDER BY CODDATO ");
        // A type without data definitions has no warning values (not the previous type's).
        const int n = rs.Eof() ? 0 : static_cast<int>(rs.RecordCount());
        // One element more than there are rows, because data count from 1; all start at 0, meaning
        // that no value has been read.
        gValoresAviso.assign(static_cast<size_t>(n) + 1, 0.0f);
        while (!rs.Eof()) {
            // The datum number is the last two digits of the code: "G05" gives 5.
            const int k = static_cast<int>(mdlValores::Val(rs["CODDATO"].toString().right(2)));
            // This check keeps the index inside the vector. A number out of range ends the
            // reading: values already stored stay and the others remain 0.
            if (k < 1 || k > n) return;
            const QVariant v = rs["VALORAVISO"].Value();
            gValoresAviso[static_cast<size_t>(k)] = v.isNull() ? 0.0f : NumeroDe(v);
            rs.MoveNext();
        }
        rs.Close();
    });
}

// Gives the comment of one datum of a sampling type. No row, a Null comment and a database error
// all come back as an empty text.
QString mdlMuestreos::LeeComentarioDato(BDatos& bd, const QString& tipo, int numDato)
{
    // Builds the catalogue code with a two-digit number: type "G" and datum 5 give "G05".
    const QString codDato = tipo + mdlStdModulo::RellenaCeros(numDato, 2);
    try {
        Recordset rs = bd.AbreStatic("SELECT COMENTARIO FROM X_ELABORADOS WHERE CODDATO = " + Texto(codDato) + " ");
        if (rs.Eof()) return {};
        // If several rows share the code, the last one supplies the comment.
        rs.MoveLast();
        const QVariant v = rs["COMENTARIO"].Value();
        rs.Close();
        return v.isNull() ? QString() : v.toString();
    } catch (const ErrorBD&) {
        return {};
    }
}

// ---------------------------------------------------------------------------------------
// Dated-record creation

int mdlMuestreos::NuevaFicha(BDatos& bd, int tipoRegistro, const QString& codProvincia, const QString& codTermino,
                             int anio, int campania, const QString& codParcela, const QString& tipo, int diaJul,
                             int conDefecto, QString* datoB1)
{
    // Day 0 gives the same result as an existing record, 0, and shows no message; -1 is kept for
    // an unknown record type and for failures of the store.
    if (diaJul == 0) return 0;
    if (tipoRegistro < 2 || tipoRegistro > 4) return -1;
    QString tabla = gTablasRegistro[static_cast<size_t>(tipoRegistro)];
    // Falls back on the usual table when none is configured for the record type.
    if (tabla.isEmpty()) tabla = tipoRegistro == 2 ? "D_OPC" : tipoRegistro == 3 ? "D_MUESTREOS" : "D_ANALISIS";

    Recordset rs;
    try {
        rs = bd.AbreDynamic("SELECT * FROM " + tabla + " ");
        rs.AddNew();
        // Year and day of the year in one number: day 45 of 2023 is 2023045. Numeric order is
        // therefore date order, which the range conditions and ORDER BY DIAJES rely on.
        const int diaJes = anio * 1000 + diaJul;
        // CODIGOPT repeats the three key parts joined by hyphens. Queries use either form, so both
        // must be written together.
        rs["CODIGOPT"] = codProvincia + "-" + codTermino + "-" + codParcela;
        rs["CODPROVINCIA"] = codProvincia;
        rs["CODTERMINO"] = codTermino;
        rs["CODPARCELA"] = codParcela;
        rs["DIAJES"] = diaJes;
        rs["DIAJUT"] = mdlCampania::DiaSerieDeDiaJes(diaJes);
        rs["CAMPAÑA"] = campania;
        rs["DIAORD"] = mdlCampania::DiaDeCampania(diaJul, anio);
        rs["DIAOR2"] = mdlCampania::DiaOrdinal(diaJul, anio, campania);
        rs["ANIO"] = anio;
        rs["TIPOMUESTREO"] = tipo;
        rs["DIAJUL"] = diaJul;

        if (tipoRegistro == 2) {
            if (tipo == "TRATFA0") rs["DATO1"] = "NUEVA";
            // Types with a key datum start with the mark "---"; the others hold the day number as
            // text, which PegaFicha renews when it moves a row to another day.
            rs["DATOCLAVE"] = TieneDatoClave(tipo) ? QString("---") : QString::number(diaJul);
            // The current parcel row comes from a callback that may not be set, and its set may be
            // closed or off its rows. In those cases the record is created without the parcel's
            // values.
            Recordset* parcela = FilaParcelaActual ? FilaParcelaActual() : nullptr;
            const bool hayParcela = parcela && parcela->Abierto() && !parcela->Eof() && !parcela->Bof();
            if (hayParcela && !gDatoRiego1.isEmpty() && tipo == "RIEGO") {
                rs["DATO1"] = (*parcela)[gDatoRiego1].Value();
                if (!gDatoRiego2.isEmpty()) rs["DATO2"] = (*parcela)[gDatoRiego2].Value();
            }
            if (hayParcela && tipo == "SIEMBRA" && gNumDatoSupSiembra > 0)
                rs[CampoDato(gNumDatoSupSiembra)] = (*parcela)[CampoDato(gNumDatoSupCult)].Value();
        } else if (tipoRegistro == 3 && conDefecto == -1) {
            // The type's own number of data limits the loop, and so does the vector's size, in
            // case fewer defaults are held. A negative default leaves the column unwritten.
            const int n = static_cast<int>(mdlValores::Val(gTiposMuestreo.Valor(2, IndiceMuestreo(tipo))));
            for (int c = 1; c <= n && c < static_cast<int>(gValoresIniMuestreo.size()); ++c) {
                const float v = gValoresIniMuestreo[static_cast<size_t>(c)];
                if (v >= 0.0f) rs[CampoDato(c)] = v;
            }
        }
        // an analysis is told apart from others of its type and day by when it was made
        const QString creada = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (tipoRegistro == 4) rs["DATOB1"] = creada;
        rs.Update();
        rs.Close();
        // Handed out once the row is stored, with the very text written in DATOB1, so that the
        // caller can find this analysis again.
        if (datoB1 && tipoRegistro == 4) *datoB1 = creada;
        return 1;
    } catch (const ErrorBD& e) {
        // The row begun by AddNew is still pending here; it is dropped before the set is closed.
        DescartaEdicion(rs);
        CierraSinError(rs);
        // A record with that key exists already: the caller says so. Anything else is a
        // failure of the store, reported here as such.
        if (e.numero == NumErrorBD::ClaveDuplicada) return 0;
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return -1;
    }
}

// ---------------------------------------------------------------------------------------
// Copy and paste

int mdlMuestreos::CopiaFicha(BDatos& bd, const QString& codProvincia, const QString& codTermino, int anio,
                             const QString& codParcela, const QString& tipo, int diaJul, const QString& numOrden)
{
    // there was no copy yet
    SinErrorBD([&] { bd.Ejecutar("DROP TABLE D_BTemp"); });
    // Shared start of both queries: parcel, year and day. Further conditions are appended with
    // AND.
    const QString clave = mdlCampania::WhereParcelaAnio(codProvincia, codTermino, anio, codParcela) +
                          " AND DIAJUL = " + QString::number(diaJul) + " ";
    try {
        // SELECT INTO creates the table, which is why the previous copy is dropped first.
        QString sql = "SELECT * INTO D_BTemp FROM D_OPC " + clave;
        // With an order number the copy takes a whole application: tipo is then a LIKE pattern and
        // DATO1 must hold that number. Without one, tipo must match exactly.
        if (!numOrden.isEmpty())
            sql += " AND TIPOMUESTREO LIKE " + Texto(tipo) + "  AND DATO1 = " + Texto(numOrden) + " ";
        else
            sql += " AND TIPOMUESTREO = " + Texto(tipo) + " ";
        bd.Ejecutar(sql);
        if (!numOrden.isEmpty()) {
            // Clears the order number of the copied treatment rows. It runs before the fertiliser
            // rows are added, so the DATO1 of those is kept.
            bd.Ejecutar("UPDATE D_BTemp SET D_BTemp.DATO1 = Null ");
            // Fertiliser rows of an application carry its order number in DATO12, not in DATO1.
            bd.Ejecutar("INSERT INTO D_BTemp SELECT * FROM D_OPC " + clave +
                        " AND TIPOMUESTREO LIKE 'FERTILI'  AND DATO12 = " + Texto(numOrden) + " ");
        }
        return 1;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return 0;
    }
}

// Writes the surface into the column that the record type keeps it in. The caller must have the
// row in edit mode and store it afterwards, since nothing is updated here.
void mdlMuestreos::PonSuperficieFicha(Recordset& rs, const QString& tipo, const QString& superficie)
{
    QString campo;
    if (tipo == "SIEMBRA") campo = gDatoSupSiembra;
    else if (tipo == "LABOREO") campo = gDatoSupLaboreo;
    else if (tipo == "FERTILI") campo = "DATO13";
    // Other types, and types whose surface column isn't configured, keep the row as it is.
    if (campo.isEmpty()) return;
    // An empty surface is stored as Null, so a surface copied from another parcel doesn't survive.
    rs[campo] = superficie.isEmpty() ? QVariant() : QVariant(superficie);
}

// Rewrites the rows of D_BTemp in place for the target parcel, campaign and, if given, date, then
// hands them over in rsDestino. Nothing is inserted into D_OPC here: that is left to the caller.
// On a database error no message appears and rsDestino keeps what it had. A second paste works on
// the rows as the first one left them.
void mdlMuestreos::PegaFicha(BDatos& bd, Recordset& rsDestino, const QString& codigoPT, const QString& codProvincia,
                             const QString& codTermino, const QString& codParcela, int diaJul, int anio, int campania)
{
    Recordset rs;
    try {
        rs = bd.AbreDynamic("SELECT * FROM D_BTemp ");
        // The target parcel's cultivated surface in the campaign pasted into.
        const QString superficie =
            gNumDatoSupCult > 0
                ? mdlParcelas::LeeDatoParcela(bd, codProvincia, codTermino, campania, codParcela, CampoDato(gNumDatoSupCult))
                : QString();
        if (!rs.Eof()) rs.MoveFirst();
        while (!rs.Eof()) {
            rs.Edit();
            rs["CODIGOPT"] = codigoPT;
            rs["CODPROVINCIA"] = codProvincia;
            rs["CODTERMINO"] = codTermino;
            rs["CODPARCELA"] = codParcela;
            const QString tipo = rs["TIPOMUESTREO"].toString();
            // An application head loses its data 10 to 19; data 1 to 9 travel with the copy.
            if (tipo == "TRATFA0")
                for (int k = 10; k <= 19; ++k) rs[CampoDato(k)] = QVariant();
            rs["CAMPAÑA"] = campania;
            // With diaJul or anio at 0 the rows keep the date they were copied with. Otherwise all
            // the date columns are renewed together, since each is derived from the same day and
            // year.
            if (diaJul > 0 && anio > 0) {
                rs["DIAJUL"] = diaJul;
                rs["ANIO"] = anio;
                rs["DIAORD"] = mdlCampania::DiaDeCampania(diaJul, anio);
                rs["DIAOR2"] = mdlCampania::DiaOrdinal(diaJul, anio, campania);
                rs["DIAJES"] = anio * 1000 + diaJul;
                rs["DIAJUT"] = mdlCampania::DiaSerieDeDiaJes(anio * 1000 + diaJul);
                // Types with a key datum keep the DATOCLAVE they were copied with; for the rest it
                // is the day and has to follow it.
                if (!TieneDatoClave(tipo)) rs["DATOCLAVE"] = QString::number(diaJul);
            }
            PonSuperficieFicha(rs, tipo, superficie);
            if (!gDatoVariedadSiembra.isEmpty() && !gDatoVariedad.isEmpty() && tipo == "SIEMBRA") {
                const QVariant variedad = rs[gDatoVariedadSiembra].Value();
                if (!variedad.isNull()) {
                    // Pasting a sowing also changes the parcel's own variety, in its D_PARCELAS
                    // row of the target campaign. The statement takes effect at once, even if a
                    // later row of the paste fails. A Null variety leaves the parcel untouched.
                    bd.Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS." + gDatoVariedad + " = " +
                                Texto(mdlValores::CStr(variedad)) + " WHERE D_PARCELAS.CODIGOPT = " + Texto(codigoPT) +
                                " AND D_PARCELAS.ANIO = " + QString::number(campania) + " ");
                    // For rice, datum 2 of the sowing is carried to DATO23 of the parcel too, but
                    // not when the variety above is Null.
                    const QVariant codVariedad = rs["DATO2"].Value();
                    if (gCultivo == "Arroz" && !codVariedad.isNull())
                        bd.Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS.DATO23 = " +
                                    Texto(mdlValores::CStr(codVariedad)) + " WHERE D_PARCELAS.CODIGOPT = " +
                                    Texto(codigoPT) + " AND D_PARCELAS.ANIO = " + QString::number(campania) + " ");
                }
            }
            rs.Update();
            rs.MoveNext();
        }
        rs.Close();
        Recordset copia = bd.AbreStatic("SELECT * FROM D_BTemp ");
        if (!copia.Eof()) {
            // Read through, so that the caller's set does not keep D_BTemp busy for the next copy.
            copia.MoveLast();
            copia.MoveFirst();
        }
        // The caller's set is replaced at the very end, after the whole paste has succeeded.
        rsDestino = std::move(copia);
    } catch (const ErrorBD&) {
        // the paste stops here; rows already stored stay rewritten
        DescartaEdicion(rs);
        CierraSinError(rs);
    }
}

// ---------------------------------------------------------------------------------------
// Application rows, record counts and sums

int mdlMuestreos::LeeRegistrosAplic(BDatos& bd, Recordset& rs, const QString& codProvincia, const QString& codTermino,
                                    int anio, const QString& codParcela, const QString& patron, int diaJul,
                                    const QString& numOrden)
{
    // Opens the rows of one application in the caller's set and returns how many there are; a
    // database error gives 0, the same as no rows.
    try {
        rs = bd.AbreStatic("SELECT * FROM D_OPC " +
                           mdlCampania::WhereParcelaAnio(codProvincia, codTermino, anio, codParcela) +
                           " AND DIAJUL = " + QString::number(diaJul) + "  AND TIPOMUESTREO LIKE " + Texto(patron) +
                           "  AND DATO1 = " + Texto(numOrden) + "  ORDER BY TIPOMUESTREO, DATO9, DATO4 ");
        if (rs.Eof()) return 0;
        // Going to the end makes the count complete, but it leaves the set on its last row: a
        // caller that walks the rows must go back to the first.
        rs.MoveLast();
        return static_cast<int>(rs.RecordCount());
    } catch (const ErrorBD&) {
        return 0;
    }
}

// Deletes an application in two steps, because treatment rows hold the order number in DATO1 and
// fertiliser rows in DATO12, the same split that CopiaFicha follows. Errors go to the caller, and
// no transaction is opened here: if the second step fails, the first has already run.
void mdlMuestreos::BorraAplicacion(BDatos& bd, const QString& codProvincia, const QString& codTermino, int anio,
                                   const QString& codParcela, int diaJul, const QString& numOrden)
{
    const QString clave = mdlCampania::WhereParcelaAnio(codProvincia, codTermino, anio, codParcela) +
                          " AND DIAJUL = " + QString::number(diaJul) + " ";
    bd.Ejecutar("DELETE * FROM D_OPC " + clave + " AND TIPOMUESTREO LIKE 'TRAT*'  AND DATO1 = " + Texto(numOrden) +
                " ");
    bd.Ejecutar("DELETE * FROM D_OPC " + clave + " AND TIPOMUESTREO = 'FERTILI'  AND DATO12 = " +
                Texto(numOrden) + " ");
}

// Counts the operations of a type on one day of a year. An empty datoClave counts them all, while
// a given one narrows the count to that key. Database errors reach the caller, so 0 does mean no
// rows.
int mdlMuestreos::CuentaOpc(BDatos& bd, const QString& codProvincia, const QString& codTermino, int anio,
                            const QString& codParcela, const QString& tipo, int diaJul, const QString& datoClave)
{
    QString sql = "SELECT * FROM D_OPC " + mdlCampania::WhereParcelaAnio(codProvincia, codTermino, anio, codParcela) +
                  " AND TIPOMUESTREO = " + Texto(tipo) + "  AND DIAJUL = " + QString::number(diaJul) + " ";
    if (!datoClave.isEmpty()) sql += " AND DATOCLAVE = " + Texto(datoClave) + " ";
    Recordset rs = bd.AbreStatic(sql);
    const int n = rs.Eof() ? 0 : static_cast<int>(rs.RecordCount());
    rs.Close();
    return n;
}

// Counts the samplings of a type in a campaign, or on one day of it when diaJul is above 0.
// Database errors reach the caller.
int mdlMuestreos::CuentaMuestreos(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                                  const QString& codParcela, const QString& tipo, int diaJul)
{
    QString sql = "SELECT DIAJUL FROM D_MUESTREOS " +
                  mdlCampania::WhereParcelaCampania(codProvincia, codTermino, campania, codParcela) +
                  "AND D_MUESTREOS.TIPOMUESTREO = " + Texto(tipo) + " ";
    if (diaJul > 0) sql += " AND DIAJUL = " + QString::number(diaJul) + " ";
    Recordset rs = bd.AbreStatic(sql);
    const int n = rs.Eof() ? 0 : static_cast<int>(rs.RecordCount());
    rs.Close();
    return n;
}

// Adds up one datum over the parcel's samplings of a type in a campaign. A database error gives 0,
// which can't be told from a true sum of 0.
float mdlMuestreos::SumaDatoMuestreos(BDatos& bd, const QString& codigoPT, int campania, const QString& tipo,
                                      int numDato, long diaJesMax, long diaJesMin)
{
    QString sql = "SELECT SUM(D_MUESTREOS." + CampoDato(numDato) + ") AS SUMADEDATO FROM D_MUESTREOS " +
                  " WHERE CODIGOPT = " + Texto(codigoPT) + " AND CAMPAÑA = " + QString::number(campania) + " " +
                  " AND TIPOMUESTREO = " + Texto(tipo) + " ";
    // Both limits are exclusive, and one of 0 or less isn't applied. With a maximum of 2023060 and
    // a minimum of 2023031, days 2023032 to 2023059 are summed.
    if (diaJesMax > 0) sql += " AND DIAJES < " + QString::number(diaJesMax) + " ";
    if (diaJesMin > 0) sql += " AND DIAJES > " + QString::number(diaJesMin) + " ";
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return 0.0f;
        const QVariant v = rs["SUMADEDATO"].Value();
        rs.Close();
        // SUM over no rows, or over Nulls alone, still returns one row holding Null.
        return v.isNull() ? 0.0f : NumeroDe(v);
    } catch (const ErrorBD&) {
        return 0.0f;
    }
}

namespace {
// One field of the set's current row rewritten; on a failure the edit is dropped, so that the set
// stays usable, and the error goes on to the caller.
void EscribeCampo(Recordset& rs, const QString& campo, const QVariant& valor)
{
    try {
        rs.Edit();
        rs[campo] = valor;
        rs.Update();
    } catch (const ErrorBD&) {
        DescartaEdicion(rs);
        // Rethrown so that a running sum stops at the row that failed instead of going on with
        // later ones.
        throw;
    }
}

// The running sum of datum 'origen' written into 'destino' of every row of the set from the first
// (a Null adds nothing; a row whose stored sum is right already is not written again); the sum
// at the row of 'diaJes', or -1. The current row is kept. Throws ErrorBD.
float EscribeSumaCorrida(Recordset& rs, int origen, int destino, long diaJes)
{
    float resultado = -1.0f;
    if (rs.Eof() && rs.Bof()) return resultado;   // no rows: nothing to sum
    // Noted before the walk moves the set; a negative position means there is no current row to
    // return to.
    const long posicion = rs.AbsolutePosition();
    rs.MoveFirst();
    float suma = 0.0f;
    const QString campoOrigen = CampoDato(origen);
    const QString campoDestino = CampoDato(destino);
    while (!rs.Eof()) {
        const QVariant v = rs[campoOrigen].Value();
        // Source values 2, Null and 3 give the sums 2, 2 and 5. The sum follows the order of the
        // set, so the caller must open it by date.
        if (!v.isNull()) suma += NumeroDe(v);
        const QVariant guardada = rs[campoDestino].Value();
        // The sum is kept in single precision and the stored value is read the same way, so an
        // unchanged sum compares equal and saves a write.
        if (guardada.isNull() || NumeroDe(guardada) != suma) {
            EscribeCampo(rs, campoDestino, suma);
        }
        // If several rows share the day, the sum at the last of them is returned. A diaJes of 0,
        // as RecalculaSumas passes, matches no dated row.
        if (rs["DIAJES"].toLongLong() == diaJes) resultado = suma;
        rs.MoveNext();
    }
    if (posicion >= 0) rs.SetAbsolutePosition(posicion);
    return resultado;
}
}  // namespace

// Runs the sum on the caller's set and shows a database error as a message. The result -1 stands
// for an error as well as for a day that isn't in the set; rows written before an error keep their
// new sums.
float mdlMuestreos::AcumulaDato(Recordset& rs, int datoOrigen, int datoDestino, long diaJes)
{
    try {
        return EscribeSumaCorrida(rs, datoOrigen, datoDestino, diaJes);
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
    return -1.0f;
}

// Applies one relation to a source text. A relation has six characters: the type letter, two
// digits for the destination datum and a three-character rule. The result says whether there is a
// number to store, whether the destination is to be emptied, or neither, in which case
// RecalculaDerivadosDeParcela leaves the stored value alone.
mdlMuestreos::Derivado mdlMuestreos::DerivaDato(const QString& relacion, const QString& fuente,
                                                const QString& datoParcela)
{
    Derivado d;
    const QString regla = relacion.mid(3, 3);
    // No rule, rule 000 and running sums (A00) derive nothing from a single row; the sums belong
    // to EscribeSumaCorrida.
    if (regla.isEmpty() || regla == QLatin1String("000") || regla == QLatin1String("A00")) return d;
    const QString texto = fuente.trimmed();
    // An emptied source empties its destination, whatever the rule below.
    if (texto.isEmpty()) {
        d.que = Derivado::Vacio;
        return d;
    }
    // A source that isn't a number counts as 0, so the destination receives a computed value
    // instead of being emptied.
    const double S = mdlValores::IsNumeric(texto) ? mdlValores::ANumero(texto) : 0.0;
    // two decimals, a half going to the even neighbour
    const auto numero = [&d](double v) {
        d.que = Derivado::Numero;
        // For example 0.125 becomes 12.5 and then 12, which gives 0.12.
        d.valor = std::nearbyint(v * 100.0) / 100.0;
        return d;
    };
    // These two rules use the fixed factor 50 and need no parcel datum, so they are settled before
    // it is checked: 125 gives 2.5 with D50 and 6250 with X50.
    if (regla == QLatin1String("D50")) return numero(S / 50.0);
    if (regla == QLatin1String("X50")) return numero(S * 50.0);
    const QString parcela = datoParcela.trimmed();
    // Without a numeric parcel datum the other rules can't be worked out, and the result stays as
    // it was created.
    if (!mdlValores::IsNumeric(parcela)) return d;
    const double V = mdlValores::ANumero(parcela);
    // The first letter chooses the operation. With S = 50 and V = 4, P gives 4 * 0.5 = 2, H gives
    // 50 * 4 = 200, S gives 5000 / 4 = 1250 and A gives 50 / 4 = 12.5.
    switch (regla.at(0).unicode()) {
    case 'P': return numero(V * (S / 100.0));
    case 'H': return numero(S * V);
    case 'S':
    case 'A':
        // nothing can be derived from a division by a zero parcel datum
        if (V == 0) {
            d.que = Derivado::Vacio;
            return d;
        }
        return numero(regla.at(0) == QLatin1Char('S') ? S * 100.0 / V : S / V);
    default: return d;
    }
}

// Tells which parcel datum a relation depends on: "G07H12" gives 12. The result is 0 for running
// sums, for the fixed-factor rules and for a relation without a rule.
int mdlMuestreos::DatoParcelaDeRegla(const QString& relacion)
{
    const QString regla = relacion.mid(3, 3);
    if (regla.isEmpty() || !QStringLiteral("PHSA").contains(regla.at(0)) || regla == QLatin1String("A00")) return 0;
    return static_cast<int>(mdlValores::Val(relacion.mid(4, 2)));
}

// Renews the sampling data derived from one parcel datum after that datum takes the value in
// texto. datoParcela must be 1 or more, because DatoParcelaDeRegla returns 0 for rules that use no
// parcel datum. Errors in the definitions end it quietly, whereas errors in the sampling rows
// reach the caller. Running sums aren't renewed here; RecalculaSumas does that.
void mdlMuestreos::RecalculaDerivadosDeParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                                               int campania, const QString& codParcela, int datoParcela,
                                               const QString& texto)
{
    struct Regla {
        QString tipo, relacion;
        int origen, destino;
    };
    // The rules are collected first, so the definitions are completely read before any sampling
    // row changes.
    QList<Regla> reglas;
    try {
        Recordset rs = gBDAux().AbreStatic("SELECT TIPOMUESTREO, CODDATO, RELACION FROM X_ELABORADOS "
                                           "WHERE RELACION IS NOT NULL ORDER BY TIPOMUESTREO, CODDATO");
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString relacion = TextoCatalogo(rs["RELACION"].Value());
            const QString tipo = TextoCatalogo(rs["TIPOMUESTREO"].Value());
            // Keeps the rules that use this parcel datum and whose destination belongs to the same
            // type as the source.
            if (DatoParcelaDeRegla(relacion) != datoParcela || relacion.left(1) != tipo) continue;
            const int origen = static_cast<int>(mdlValores::Val(TextoCatalogo(rs["CODDATO"].Value()).right(2)));
            const int destino = static_cast<int>(mdlValores::Val(relacion.mid(1, 2)));
            // Both numbers must name a real column, and a datum derived from itself would change
            // again at each run.
            if (origen >= 1 && destino >= 1 && origen != destino) reglas.append({tipo, relacion, origen, destino});
        }
    } catch (const ErrorBD&) {
        return;   // no definitions to read: nothing derived to keep
    }
    for (const Regla& r : reglas) {
        Recordset rs = bd.AbreDynamic("SELECT * FROM D_MUESTREOS " +
                                      mdlCampania::WhereParcelaCampania(codProvincia, codTermino, campania, codParcela) +
                                      " AND TIPOMUESTREO = " + Texto(r.tipo) + " ORDER BY DIAJES ASC");
        const QString origen = CampoDato(r.origen), destino = CampoDato(r.destino);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant fuente = rs[origen].Value();
            // A row without a source value keeps whatever its destination holds, even if that was
            // typed by hand.
            if (fuente.isNull()) continue;
            // the source as the sheet shows it to be typed over
            const Derivado d = DerivaDato(r.relacion, mdlValores::CStrSingle(NumeroDe(fuente)), texto);
            const QVariant antes = rs[destino].Value();
            // Starts from the stored value, so a rule that yields nothing ends as "no change"
            // below.
            QVariant despues = antes;
            if (d.que == Derivado::Vacio) despues = QVariant();
            else if (d.que == Derivado::Numero) despues = d.valor;
            // Compared in single precision: 2.1 as a double differs from 2.1 read as a float, and
            // without the cast such rows would be rewritten each time.
            if (despues.isNull() == antes.isNull() && (despues.isNull() || float(despues.toDouble()) == NumeroDe(antes)))
                continue;
            EscribeCampo(rs, destino, despues);
        }
    }
}

// Lists the running sums defined for a sampling type, or for all types when tipo is empty, as
// pairs of type and source and destination data. If reading fails midway, the partial list is
// discarded.
QList<QPair<QString, mdlMuestreos::SumaCorrida>> mdlMuestreos::SumasCorridas(const QString& tipo)
{
    QList<QPair<QString, SumaCorrida>> sumas;
    try {
        QString sql = "SELECT TIPOMUESTREO, CODDATO, RELACION FROM X_ELABORADOS WHERE RELACION IS NOT NULL ";
        if (!tipo.isEmpty()) sql += " AND TIPOMUESTREO = " + Texto(tipo) + " ";
        Recordset rs = gBDAux().AbreStatic(sql + " ORDER BY TIPOMUESTREO, CODDATO");
        for (; !rs.Eof(); rs.MoveNext()) {
            // "G05A00" on G01: datum 5 of the same type holds the running sum of datum 1
            const QString relacion = TextoCatalogo(rs["RELACION"].Value());
            const QString tipoDato = TextoCatalogo(rs["TIPOMUESTREO"].Value());
            const QString codigo = TextoCatalogo(rs["CODDATO"].Value());
            // The rule must be A00 and the relation's letter must be the type of the source datum:
            // a sum doesn't cross from one type to another.
            if (relacion.mid(3, 3) != QLatin1String("A00") || relacion.left(1) != tipoDato) continue;
            SumaCorrida s;
            s.origen = static_cast<int>(mdlValores::Val(codigo.right(2)));
            s.destino = static_cast<int>(mdlValores::Val(relacion.mid(1, 2)));
            // A datum summed into itself would overwrite the values still to be added, so such a
            // definition is left out.
            if (s.origen < 1 || s.destino < 1 || s.origen == s.destino) continue;
            sumas.append({tipoDato, s});
        }
    } catch (const ErrorBD&) {
        sumas.clear();   // no definitions to read: no sum to keep
    }
    return sumas;
}

// Renews the sums on a set that is already open. The set must hold rows of the given type alone,
// in date order, since the walk checks neither. A closed set is ignored, and database errors reach
// the caller.
void mdlMuestreos::RecalculaSumas(Recordset& rs, const QString& tipo)
{
    if (!rs.Abierto()) return;
    for (const auto& s : SumasCorridas(tipo)) EscribeSumaCorrida(rs, s.second.origen, s.second.destino, 0);
}

// Renews the sums of a parcel's campaign from the database, for one type or for all when tipo is
// empty. It opens the rows by date, as the running sum needs.
void mdlMuestreos::RecalculaSumas(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                                  const QString& codParcela, const QString& tipo)
{
    // Types are gathered once each: a type with two sums would otherwise have its rows opened
    // twice, although a single call already renews both.
    QStringList tipos;
    for (const auto& s : SumasCorridas(tipo))
        if (!tipos.contains(s.first)) tipos << s.first;
    for (const QString& t : tipos) {
        Recordset rs = bd.AbreDynamic("SELECT * FROM D_MUESTREOS " +
                                      mdlCampania::WhereParcelaCampania(codProvincia, codTermino, campania, codParcela) +
                                      " AND TIPOMUESTREO = " + Texto(t) + " ORDER BY DIAJES ASC");
        RecalculaSumas(rs, t);
        rs.Close();
    }
}

// Returns the DIAJES of the last treatment whose DATO9 or DATO10 equals the name, for example
// 2023045 for day 45 of 2023. No match, a Null date and a database error all give 0.
long mdlMuestreos::FechaUltimoTrat(BDatos& bd, const QString& codigoPT, int campania, const QString& tipo,
                                   const QString& nombre)
{
    try {
        // The most recent treatment: the last row in date order.
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODIGOPT = " + Texto(codigoPT) + " AND CAMPAÑA = " +
                                     QString::number(campania) + "  AND TIPOMUESTREO = " + Texto(tipo) +
                                     "  AND (DATO9 = " + Texto(nombre) + " OR DATO10 = " + Texto(nombre) +
                                     ") ORDER BY DIAJES ");
        if (rs.Eof()) return 0;
        rs.MoveLast();
        const QVariant v = rs["DIAJES"].Value();
        rs.Close();
        return v.isNull() ? 0 : static_cast<long>(v.toLongLong());
    } catch (const ErrorBD&) {
        return 0;
    }
}
