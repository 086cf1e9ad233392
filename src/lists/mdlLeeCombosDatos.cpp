// Treatment, station, record-type, decision, field-definition, value, code-list, variety
// and time lists.
#include "lists/mdlLeeCombos.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;

namespace mdlLeeCombos {

namespace {
// Null goes through Nz before Val sees it, and the cast then cuts the result down to an int.
int NumeroDe(const QVariant& v)
{
    // Codes stored as text and codes stored as numbers take the same path here, so callers can
    // pass a field value straight from the record set.
    return static_cast<int>(mdlValores::Val(mdlValores::Nz(v)));
}

// Table names are compared without regard to case, so "x_opc" and "X_OPC" lead to the same branch
// in LeeCamposFicha and LeeListaDatos.
bool EsTabla(const QString& tabla, const char* nombre)
{
    return tabla.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}
}

// ---- Treatments, stations, record types, decisions ----

int LeeTratamientosDia(BDatos& bd, ControlLista lst, int modo, const QString& codProvincia,
                       const QString& codTermino, int anio, const QString& codParcela, int diaJul)
{
    RellenoLista relleno(lst);
    lst.Limpia();
    // The no-data item goes in before the query runs, so the list still offers it when the day has
    // no treatments or the reading fails.
    lst.Agrega(ItemSinDato);
    QString sql = "SELECT * FROM D_OPC" + mdlCampania::WhereParcelaAnio(codProvincia, codTermino, anio, codParcela) +
                  " AND DIAJUL = " + QString::number(diaJul) + " ";
    // Modes 410 and 411 each keep one family of record types by prefix, with * as the Access
    // wildcard. Any other mode lists all the records of that parcel and day.
    if (modo == 410) sql += " AND TIPOMUESTREO LIKE 'TRATFP*' ";
    else if (modo == 411) sql += " AND TIPOMUESTREO LIKE 'TRATFA*' ";
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return 0;
        while (!rs.Eof()) {
            QString texto = mdlValores::Nz(rs["DATO1"].Value());
            // In mode 410 a second datum is joined to the first: "A" and "B" give "A - B", while a
            // Null DATO4 leaves "A" alone.
            if (modo == 410) {
                const QVariant dato4 = rs["DATO4"].Value();
                if (!dato4.isNull()) texto += " - " + mdlValores::Nz(dato4);
            }
            // Rows with no text add no line, and longer texts are cut to 50 characters, so the
            // listed text may be shorter than the stored one.
            if (!texto.isEmpty()) lst.Agrega(texto.left(50));
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        // A database error gives the same 0 as a day without records. Items added before the error
        // stay in the list.
        return 0;
    }
    return 1;
}

int LeeEstaciones(BDatos& bd, ControlLista ctl, const QString& codProvincia)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    // "SELECC" is a marker and not a province code: it turns the province filter off, as an empty
    // code does, and also puts the no-data item at the top.
    const bool selecc = codProvincia == QLatin1String("SELECC");
    QString sql = "SELECT * FROM ESTACIONES ";
    if (!codProvincia.isEmpty() && !selecc) sql += " WHERE CODPROVINCIA = " + mdlSQL::Texto(codProvincia) + " ";
    sql += " ORDER BY DESESTAC ASC";
    if (selecc) ctl.Agrega(ItemSinDato);
    Recordset rs = bd.AbreStatic(sql);
    // The count lives outside the guarded block, so it can still be returned if an error cuts the
    // reading short.
    long n = 0;
    SinErrorBD([&] {
        if (rs.Eof()) return;
        n = rs.RecordCount();
        // gCodEstaciones runs parallel to the record set: entry k holds the code of row k, and the
        // extra entry at the end stays empty. With "SELECC" the no-data item comes first, so row k
        // is then one place further down in the list. A query without rows returns earlier and
        // leaves the array as it was.
        gCodEstaciones = QStringList(n + 1, QString());
        rs.MoveFirst();
        for (int k = 0; !rs.Eof(); ++k) {
            // a row that cannot be read is left out
            SinErrorBD([&] {
                ctl.Agrega(mdlValores::Nz(rs["DesEstac"].Value()));
                gCodEstaciones[k] = mdlValores::Nz(rs["CodEstac"].Value());
            });
            rs.MoveNext();
        }
    });
    rs.Close();
    return static_cast<int>(n);
}

int LeeAniosEstacion(BDatos& bd, ControlLista cmb, const QString& codEstacion, bool etiquetas)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    Recordset rs = bd.AbreStatic("SELECT * FROM ESTACIONANIO  WHERE CODESTAC = " + mdlSQL::Texto(codEstacion) +
                                 "  ORDER BY ANIO ASC");
    // Opening the query and testing for rows happen outside the try, so an error there reaches the
    // caller. Errors while reading the rows are shown in a message and give 0.
    if (rs.Eof()) return 0;
    try {
        while (!rs.Eof()) {
            const int anio = NumeroDe(rs["ANIO"].Value());
            QString texto;
            // AnioMedias is a marker stored in the year column, so it must be tested before the
            // year is turned into a campaign name or a number.
            if (anio == AnioMedias) texto = ItemMedia;
            else if (etiquetas) texto = mdlCampania::NombreCampania(QString::number(anio));
            else texto = QString::number(anio);
            // The year travels with the item as its number, because the visible text may be a
            // campaign name or ItemMedia and could not be converted back.
            cmb.Agrega(texto, anio);
            rs.MoveNext();
        }
        const int n = static_cast<int>(rs.RecordCount());
        rs.Close();
        return n;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return 0;
    }
}

// Lists the record types held in gTiposOpc, where column 0 has the code and column 1 the text.
// Each flag that is false leaves out one group: codes starting with TRAT, codes starting with X,
// or INCID01.
void LeeTiposOperacion(ControlLista cmb, bool conTratamientos, bool conX, bool conIncidencias)
{
    {
        // The inner block ends the life of relleno before the first item is selected, so the
        // selection happens after the filling is over.
        RellenoLista relleno(cmb);
        cmb.Limpia();
        for (int i = 1; i <= gNumTipos.Opc; ++i) {
            const QString c = gTiposOpc.Valor(0, i);
            if (!conTratamientos && c.startsWith(QLatin1String("TRAT"))) continue;
            if (!conX && c.startsWith(QLatin1String("X"))) continue;
            if (!conIncidencias && c == QLatin1String("INCID01")) continue;
            // The row number in gTiposOpc goes with the item because skipped rows break the match
            // with the list position. If row 1 is left out, row 2 sits at position 0 but still
            // carries 2.
            cmb.Agrega(gTiposOpc.Valor(1, i), i);
        }
    }
    if (cmb.Cuenta() > 0) cmb.Selecciona(0);
}

void LeeTiposFichaX(ControlLista cmb)
{
    {
        RellenoLista relleno(cmb);
        cmb.Limpia();
        for (int i = 1; i <= gNumTipos.Opc; ++i) {
            const QString c = gTiposOpc.Valor(0, i);
            // This takes the types that LeeTiposOperacion drops when conX and conIncidencias are
            // both false, and it stores the same row number with each item.
            if (c.startsWith(QLatin1String("X")) || c == QLatin1String("INCID01")) cmb.Agrega(gTiposOpc.Valor(1, i), i);
        }
    }
    if (cmb.Cuenta() > 0) cmb.Selecciona(0);
}

void LeeTiposAnalisis(ControlLista cmb)
{
    {
        RellenoLista relleno(cmb);
        cmb.Limpia();
        // No row is skipped here, so the items need no number of their own: position p in the list
        // is row p + 1 of gTiposAnalisis.
        for (int i = 1; i <= gNumTipos.Analisis; ++i) cmb.Agrega(gTiposAnalisis.Valor(1, i));
    }
    if (cmb.Cuenta() > 0) cmb.Selecciona(0);
}

int LeeDecisiones(BDatos& bd, ControlLista cmb)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    Recordset rs = bd.AbreStatic("SELECT * FROM B_DECISIONES  ORDER BY NORDEN ASC");
    try {
        while (!rs.Eof()) {
            cmb.Agrega(mdlValores::Nz(rs["DECISION"].Value()));
            rs.MoveNext();
        }
        // The count is taken once the loop has gone through all the rows and before the record set
        // is closed.
        const int n = static_cast<int>(rs.RecordCount());
        rs.Close();
        return n;
    } catch (const ErrorBD&) {
        ui::MsgBox("Error al leer Tabla Decisiones", ui::vbExclamation);
        return 0;
    }
}

// ---- Field definitions, values, code lists, varieties, times ----

int LeeCamposFicha(BDatos& bd, ControlLista cmb, bool seleccionaPrimero, const QString& tabla,
                   const QString& campoMarca, const QString& tipoRegistro)
{
    {
        RellenoLista relleno(cmb);
        cmb.Limpia();
        // The table and the mark field are pasted into the query as names, without quoting, so
        // callers must pass names that exist in the database.
        QString sql = "SELECT * FROM " + tabla + "  WHERE " + campoMarca + " = TRUE ";
        // Each table has its own order: X_PARCELAS follows page and position, X_OPC is first
        // narrowed to one record type, and the others go by datum code.
        if (EsTabla(tabla, "X_PARCELAS")) sql += " ORDER BY PAGINA, NORDEN ";
        else if (EsTabla(tabla, "X_OPC"))
            sql += " AND TIPOMUESTREO = " + mdlSQL::Texto(tipoRegistro) + "   ORDER BY CODDATO ";
        else sql += " ORDER BY CODDATO ";
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) {
            rs.Close();
            return 0;
        }
        while (!rs.Eof()) {
            const QString desc = mdlValores::Nz(rs["DESCDATO"].Value());
            QString texto = desc;
            // Descriptions are replaced by a general label when they contain these words, with
            // case taken into account: "PLAGA 1" is listed as "PLAGAS".
            if (desc.contains(QLatin1String("PLAGA"))) texto = "PLAGAS";
            else if (desc.contains(QStringLiteral("APLICACIÓN 1"))) texto = QStringLiteral("OBJETO APLICACIÓN");
            const QString cod = mdlValores::Nz(rs["CODDATO"].Value());
            // Without a record type the number is taken from the last two characters of the code,
            // so a code ending in "07" gives 7. With a record type the whole code is read as the
            // number.
            const int dato = tipoRegistro.isEmpty() ? NumeroDe(cod.right(2)) : NumeroDe(cod);
            cmb.Agrega(texto, dato);
            rs.MoveNext();
        }
        rs.Close();
    }
    // Selection waits until the block above has closed and relleno is gone. An empty result has
    // already returned 0 by then.
    if (seleccionaPrimero && cmb.Cuenta() > 0) cmb.Selecciona(0);
    return 1;
}

void LeeValoresDatoParcela(BDatos& bd, ControlLista ctl, const QString& campo, const QString& codProvincia,
                           const QString& codTermino, int anio)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    // The comparison with '' drops empty texts and also Nulls, since a comparison with Null is not
    // true in SQL.
    QString sql = "SELECT DISTINCT " + campo + " FROM D_PARCELAS WHERE " + campo + " <> '' ";
    // An empty province and "-1" both mean all provinces. The town and year filters are likewise
    // left out when the town is empty or the year is not above 0.
    if (!codProvincia.isEmpty() && codProvincia != QLatin1String("-1"))
        sql += " AND CODPROVINCIA = " + mdlSQL::Texto(codProvincia);
    if (!codTermino.isEmpty()) sql += " AND CODTERMINO = " + mdlSQL::Texto(codTermino) + " ";
    if (anio > 0) sql += " AND ANIO = " + QString::number(anio) + " ";
    sql += " ORDER BY " + campo;
    // the list keeps what was read
    SinErrorBD([&] {
        Recordset rs = bd.AbreStatic(sql);
        while (!rs.Eof()) {
            const QVariant v = rs[0].Value();
            if (!v.isNull()) ctl.Agrega(mdlValores::CStr(v));
            rs.MoveNext();
        }
        rs.Close();
    });
}

void LeeValoresDatoOpc(BDatos& bd, const QString& modo, ControlLista cmb, const QString& tipoOpc,
                       const QString& campo, const QString& codProvincia, const QString& codTermino, int anio,
                       int tipoCriterio, const QString& campoCriterio, const QString& valorCriterio,
                       long diaJesIni, long diaJesFin)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    // Both marked modes filter the same parcels. They differ in that "Marcadas" gets the ItemTodo
    // line and "Marcadas2" does not.
    const bool marcadas = modo == QLatin1String("Marcadas") || modo == QLatin1String("Marcadas2");
    if (modo == QLatin1String("Marcadas") || modo == QLatin1String("ResOPC")) cmb.Agrega(ItemTodo);
    // The join needs all four keys to tie a record to its parcel in the same campaign; the year is
    // called ANIO in one table and CAMPAÑA in the other. Parcels whose town code starts with a
    // dash are left out.
    QString sql = "SELECT DISTINCT D_OPC." + campo + "  FROM D_PARCELAS INNER JOIN D_OPC ON "
                  "(D_PARCELAS.CODPROVINCIA = D_OPC.CODPROVINCIA) AND "
                  "(D_PARCELAS.CODTERMINO = D_OPC.CODTERMINO) AND "
                  "(D_PARCELAS.CODPARCELA = D_OPC.CODPARCELA) AND "
                  "(D_PARCELAS.ANIO = D_OPC.CAMPAÑA)  WHERE D_PARCELAS.CODTERMINO NOT LIKE '-*' ";
    if (anio != 0) sql += " AND D_PARCELAS.ANIO = " + QString::number(anio) + " ";
    // The parcel mark takes the place of the province, town and criterion filters, which are
    // ignored in these modes. The year filter above still applies.
    if (marcadas) {
        sql += " AND D_PARCELAS.MARCA = True ";
    } else {
        if (codProvincia != QLatin1String("-1") && !codProvincia.isEmpty())
            sql += " AND D_PARCELAS.CODPROVINCIA = " + mdlSQL::Texto(codProvincia) + " ";
        // With criterion 1, a town code starting with a dash stands for no town filter. Criterion
        // 2 compares a parcel field chosen by the caller instead.
        if (tipoCriterio == 1 && !codTermino.startsWith(QLatin1Char('-')))
            sql += " AND D_PARCELAS.CODTERMINO = " + mdlSQL::Texto(codTermino) + " ";
        else if (tipoCriterio == 2)
            sql += " AND D_PARCELAS." + campoCriterio + " = " + mdlSQL::Texto(valorCriterio);
    }
    sql += " AND D_OPC.TIPOMUESTREO = " + mdlSQL::Texto(tipoOpc) + " ";
    // The start day switches the whole range on: at 0 or below, the end day is ignored too. Both
    // limits are included.
    if (diaJesIni > 0)
        sql += " AND D_OPC.DIAJES >= " + QString::number(diaJesIni) + "  AND D_OPC.DIAJES <= " +
               QString::number(diaJesFin) + " ";
    sql += " AND D_OPC." + campo + " <> ''  ORDER BY D_OPC." + campo;
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        const QVariant v = rs[0].Value();
        if (!v.isNull()) cmb.Agrega(mdlValores::CStr(v));
        rs.MoveNext();
    }
    rs.Close();
}

int LeeListaDatos(BDatos& bd, const QString& tabla, ControlLista ctl, const QString& campoLista,
                  const QString& campoClave, const QString& valorClave, int numero, bool conBorrar, bool conAnadir)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    QString sql = "SELECT " + campoLista + " , " + campoClave + "  FROM " + tabla + " ";
    const bool cuadernos = EsTabla(tabla, "D_CUADERNOS");
    // D_CUADERNOS and D_AGENDA are filtered by comparing the key field with numero as a number. In
    // the other tables the key is a text, valorClave, and numero may narrow the query by CODDATO.
    if (!cuadernos && !EsTabla(tabla, "D_AGENDA")) {
        sql += " WHERE " + campoClave + " = " + mdlSQL::Texto(valorClave) + " ";
        if (numero > 0) sql += " AND CODDATO = " + QString::number(numero) + " ";
    } else {
        sql += " WHERE " + campoClave + " = " + QString::number(numero) + " ";
        if (cuadernos && gNumCultivo != 11) sql += " AND CODIGO LIKE '?" "?/*' ";
    }
    sql += " GROUP BY " + campoLista + " , " + campoClave + "  ORDER BY " + campoLista;
    Recordset rs = bd.AbreStatic(sql);
    // The result counts the rows read plus the extra items: 5 rows with both conBorrar and
    // conAnadir give 7. A Null row is counted although it is not listed.
    int n = static_cast<int>(rs.RecordCount());
    if (conBorrar) {
        ctl.Agrega(ItemSinDato);
        ++n;
    }
    if (conAnadir) {
        ctl.Agrega(ItemAnadirDato);
        ++n;
    }
    while (!rs.Eof()) {
        const QVariant v = rs[0].Value();
        if (!v.isNull()) ctl.Agrega(mdlValores::CStr(v));
        rs.MoveNext();
    }
    rs.Close();
    return n;
}

int LeeVariedades(BDatos& bd, ControlLista ctl, const QString& especie)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    // Within the species, varieties come in the key's (alphabetical) order.
    Recordset rs = bd.AbreStatic("SELECT VARIEDAD FROM Z_VARIEDADES WHERE ESPECIE = " + mdlSQL::Texto(especie) +
                                 " ORDER BY ESPECIE, VARIEDAD");
    const int n = static_cast<int>(rs.RecordCount());
    // The two extra items appear when the species has varieties, and they are not in the result: 4
    // varieties give 6 lines and a return value of 4.
    if (n > 0) {
        ctl.Agrega(ItemSinDato);
        ctl.Agrega(ItemAnadirDato);
    }
    while (!rs.Eof()) {
        ctl.Agrega(mdlValores::Nz(rs[0].Value()));
        rs.MoveNext();
    }
    rs.Close();
    return n;
}

int LeeHoras(BDatos&, ControlLista ctl)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    // Builds 48 half-hour texts, from "00:00" to "23:30", with the hour padded to two digits. The
    // no-data item comes last here, unlike in the other lists.
    for (int h = 0; h <= 23; ++h) {
        const QString hh = mdlStdModulo::RellenaCeros(h, 2);
        ctl.Agrega(hh + ":00");
        ctl.Agrega(hh + ":30");
    }
    ctl.Agrega(ItemSinDato);
    return 1;
}
}
