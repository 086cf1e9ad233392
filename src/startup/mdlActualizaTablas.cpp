// Tables and columns added by later versions, list and table copies from the auxiliary crop
// database, and the derived data the upgrade rebuilds.
#include "startup/mdlActualiza.h"

#include <QHash>
#include <QRegularExpression>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

using mdlVariables::gBDAux;

namespace {

// A data-definition statement whose failure (table or column already there, or missing)
// is passed over.
void EjecutaSinError(BDatos& bd, const QString& sql)
{
    SinErrorBD([&] { bd.Ejecutar(sql); });
}

// Adds DATO columns from primero to ultimo, both included: 13 and 18 give DATO13 to DATO18. Each
// column has its own statement, so one that already exists does not stop the others. If primero is
// greater than ultimo nothing is done.
void AnadeColumnas(BDatos& bd, const QString& tabla, int primero, int ultimo, const QString& tipo)
{
    for (int n = primero; n <= ultimo; ++n)
        EjecutaSinError(bd, "ALTER TABLE " + tabla + " ADD COLUMN DATO" + QString::number(n) + " " + tipo + "; ");
}

// Saves the row being added or edited; a refused row is dropped and the set stays usable.
bool GuardaFila(Recordset& rs)
{
    try {
        rs.Update();
        return true;
    } catch (const ErrorBD&) {
        // Cancelling can fail as well, and that second error must not hide the plain false the
        // callers expect.
        SinErrorBD([&] { rs.CancelUpdate(); });
        return false;
    }
}

// Sets one field and passes over a missing column or a refused value, so the other fields of the
// row can still be saved.
void PonCampo(Recordset& rs, const QString& campo, const QVariant& v)
{
    SinErrorBD([&] { rs[campo] = v; });
}

// Yes/no values read from a definition table go into numeric copies as -1/0.
QVariant ComoNumero(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
    return v;
}
}

// ---------------------------------------------------------------------------------------
// Tables and columns

void mdlActualiza::CreaTablaRecintos(BDatos& bd)
{
    // If the table is already there the statement fails quietly and its rows stay. The key covers
    // every column except the two surfaces, so the same enclosure can appear once per year for a
    // plot.
    EjecutaSinError(bd, "CREATE TABLE zRELPARCELAS_SIG2 (CODIGOPT TEXT(25), AÑOC SHORT, CODPROVINCIA TEXT(2), "
                        "CODTERMINO TEXT(3), POLIGONO TEXT(3), PARCELA TEXT(5), RECINTO TEXT(5), SUBRECINTO TEXT(5), "
                        "SUPERFTotal SINGLE, SUPERFPI SINGLE, "
                        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODIGOPT, AÑOC, CODPROVINCIA, CODTERMINO, "
                        "POLIGONO, PARCELA, RECINTO, SUBRECINTO))");
}

void mdlActualiza::CreaTablasMedias(BDatos& bd)
{
    // The two tables are made by separate guarded statements, so finding the first one in place
    // does not prevent the second from being created.
    EjecutaSinError(bd, "CREATE TABLE B_MEDIAS2 (CODMEDIA TEXT(25), DESCMEDIA TEXT(20), CODPROVINCIA TEXT(3), "
                        "ANIO SHORT, MINPARCELAS TEXT(5), CONSTRAINT MiCampoRestringido PRIMARY KEY (CODMEDIA))");
    EjecutaSinError(bd, "CREATE TABLE X_MEDIAS2 (CODMEDIA TEXT(25), CODIGOPT TEXT(25), ANIO SHORT, "
                        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODMEDIA, CODIGOPT, ANIO))");
}

void mdlActualiza::CreaTablaMezclas(BDatos& bd)
{
    // This table has no primary key, so it accepts repeated rows.
    EjecutaSinError(bd, "CREATE TABLE TEMPmezclaMA (PARCELA TEXT(50), DIAJES INTEGER, PLAGA TEXT(50), "
                        "MA01 TEXT(100), MA02 TEXT(100), MA03 TEXT(100), MA04 TEXT(100), MA05 TEXT(100))");
}

namespace {
constexpr int kAnchoOrden = 255;   // what the notebook window lets the user type
}

// Decides from the column type alone. An empty type stands for a column that does not exist and
// gives true, TEXT(5) gives true, TEXT(255) gives false, and any type not written as TEXT(n) gives
// false.
bool mdlActualiza::OrdenPorEnsanchar(const QString& tipo)
{
    static const QRegularExpression re(QStringLiteral("^TEXT\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tipo.trimmed());
    // a long-text or wide enough column stays
    return tipo.isEmpty() || (m.hasMatch() && m.captured(1).toInt() < kAnchoOrden);
}

// Widens ORDEN by reading its values, dropping the column, adding it again and writing the values
// back. Once the column is wide enough, OrdenPorEnsanchar answers false and later runs leave at
// once. Errors are not swallowed here, so they reach the caller.
void mdlActualiza::EnsanchaOrdenVersion(BDatos& bd)
{
    if (!bd.ExisteTabla(QStringLiteral("0VERSION"))) return;
    const QString tipo = bd.TipoCampo(QStringLiteral("0VERSION"), QStringLiteral("ORDEN"));
    if (!OrdenPorEnsanchar(tipo)) return;

    // the column is made again wider, its values kept row by row (in the table's order)
    TransaccionBD t(bd);
    QList<QVariant> valores;
    if (!tipo.isEmpty()) {
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT ORDEN FROM 0VERSION"));
        // Nulls are kept in the list too, because each value is later matched to its row by
        // position alone.
        for (; !rs.Eof(); rs.MoveNext()) valores << rs[QStringLiteral("ORDEN")].Value();
        // The reading set is closed before the column it reads is dropped.
        rs.Close();
        bd.Ejecutar(QStringLiteral("ALTER TABLE 0VERSION DROP COLUMN ORDEN"));
    }
    bd.Ejecutar(QStringLiteral("ALTER TABLE 0VERSION ADD COLUMN ORDEN TEXT(%1)").arg(kAnchoOrden));
    if (!valores.isEmpty()) {
        Recordset rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM 0VERSION"));
        // The first value goes to the first row, the second to the second, and so on, which relies
        // on both reads giving the rows in the same order.
        for (const QVariant& v : valores) {
            if (rs.Eof()) break;
            // The new column starts as Null, so a Null value needs no edit, but the row must still
            // be stepped over to keep the positions in line.
            if (!v.isNull()) {
                rs.Edit();
                rs[QStringLiteral("ORDEN")] = v;
                rs.Update();
            }
            rs.MoveNext();
        }
        rs.Close();
    }
    t.Confirma();
}

// Joins the three name parts of TIPODATO 22 records into DATO1. The rows are first gathered in
// memory and the set closed, and only then does the transaction write, so no open set is being
// read while its rows change. A database without D_AGENDA is left alone.
void mdlActualiza::AjustaFichasAgenda(BDatos& bd)
{
    if (!bd.ExisteTabla(QStringLiteral("D_AGENDA"))) return;
    QList<QPair<QString, QString>> operadores;   // code, whole name
    Recordset rs = bd.AbreStatic(
        QStringLiteral("SELECT * FROM D_AGENDA WHERE TIPODATO = 22 AND (DATO2 <> Null OR DATO3 <> Null)"));
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList partes;
        for (const char* c : {"DATO1", "DATO2", "DATO3"}) partes << mdlValores::Nz(rs[QLatin1String(c)].Value());
        operadores << qMakePair(mdlValores::Nz(rs[QStringLiteral("CODIGO")].Value()),
                                mdlFunciones::NombreCompleto(partes));
    }
    rs.Close();
    TransaccionBD t(bd);
    for (const auto& o : operadores) {
        // An empty name is written as the bare word Null, not as a quoted text; any other name
        // goes through mdlSQL::Texto to become a literal.
        const QString nombre = o.second.isEmpty() ? QStringLiteral("Null") : mdlSQL::Texto(o.second);
        // DATO2 and DATO3 are cleared in the same statement that fills DATO1, so no record is left
        // with its surname parts both joined and separate.
        bd.Ejecutar("UPDATE D_AGENDA SET DATO1 = " + nombre + ", DATO2 = Null, DATO3 = Null WHERE TIPODATO = 22 " +
                    "AND CODIGO = " + mdlSQL::Texto(o.first));
    }
    // For TIPODATO 6, a DATO1 that only repeats the code is cleared; different texts stay.
    bd.Ejecutar(QStringLiteral("UPDATE D_AGENDA SET DATO1 = Null WHERE TIPODATO = 6 AND DATO1 = CODIGO"));
    t.Confirma();
}

// Makes both definition tables afresh, so whatever they held is lost. The caller has to fill them
// again, as RehaceDefinicionesListas does. The drop is guarded because the table may not exist
// yet.
void mdlActualiza::CreaTablasX(BDatos& bd)
{
    EjecutaSinError(bd, "DROP TABLE X_PARCELAS ");
    EjecutaSinError(bd, "CREATE TABLE X_PARCELAS (CODDATO TEXT(7), LISTAABIERTA SHORT, "
                        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO))");
    EjecutaSinError(bd, "DROP TABLE X_OPC ");
    EjecutaSinError(bd, "CREATE TABLE X_OPC (TIPOMUESTREO TEXT(7), CODDATO SHORT, LISTAABIERTA SHORT, "
                        "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOMUESTREO, CODDATO))");
}

// Parcel data columns are text of up to 50 characters, while the sampling columns added by
// AnadeCamposMuestreo are numeric.
void mdlActualiza::AnadeCamposParcela(BDatos& bd, int primero, int ultimo)
{
    AnadeColumnas(bd, QStringLiteral("D_PARCELAS"), primero, ultimo, QStringLiteral("TEXT(50)"));
}

void mdlActualiza::AnadeCamposMuestreo(BDatos& bd, int primero, int ultimo)
{
    AnadeColumnas(bd, QStringLiteral("D_MUESTREOS"), primero, ultimo, QStringLiteral("SINGLE"));
}

void mdlActualiza::AnadeCamposOPIs(BDatos& bd)
{
    // One statement per column, so a database that already has some of them still receives the
    // rest.
    for (const char* c : {"TECAT", "TIPOSTAT", "EMPRESA"})
        EjecutaSinError(bd, QStringLiteral("ALTER TABLE D_OPIs ADD COLUMN %1 TEXT(50); ").arg(QLatin1String(c)));
}

void mdlActualiza::CreaTablaAgentesBio(BDatos& bd)
{
    EjecutaSinError(bd, "CREATE TABLE Z_AGENTESBIO2 (NomComercial TEXT(75), Empresa TEXT(75), Especie TEXT(75), "
                        "CONSTRAINT MiCampoRestringido PRIMARY KEY (NomComercial, Empresa, Especie))");
}

void mdlActualiza::CreaTablaProdUsos(BDatos& bd)
{
    EjecutaSinError(bd, "CREATE TABLE PROD_MAPA_u (MATERIA_ACTIVA TEXT(75), Usos TEXT(5), Cultivo TEXT(25), "
                        "CONSTRAINT MiCampoRestringido PRIMARY KEY (MATERIA_ACTIVA, Usos, Cultivo))");
}

// Replaces the LMR table, rows included, with the layout that has a single limit column.
// CreaTablaLMRHorticolas builds a table of the same name with one column per vegetable, so the
// last of the two to run decides the layout.
void mdlActualiza::CreaTablaLMR(BDatos& bd)
{
    EjecutaSinError(bd, "DROP TABLE LMR");
    EjecutaSinError(bd, "CREATE TABLE LMR (M_ACTIVA TEXT(50), LMR SINGLE, DESCRESIDUO TEXT(255), "
                        "ACTUALIZADO TEXT(255), CONSTRAINT MiCampoRestringido PRIMARY KEY (M_ACTIVA))");
}

void mdlActualiza::CreaTablaLMRHorticolas(BDatos& bd)
{
    EjecutaSinError(bd, "DROP TABLE LMR");
    EjecutaSinError(bd, "CREATE TABLE LMR (M_ACTIVA TEXT(50), LMR_Tomate SINGLE, LMR_Pimiento SINGLE, "
                        "LMR_Berenjena SINGLE, LMR_Melón SINGLE, LMR_Sandía SINGLE, LMR_Pepino SINGLE, "
                        "LMR_Calabacín SINGLE, LMR_Judía SINGLE, DESCRESIDUO TEXT(255), ACTUALIZADO TEXT(255), "
                        "CONSTRAINT MiCampoRestringido PRIMARY KEY (M_ACTIVA))");
}

// ---------------------------------------------------------------------------------------
// Lists and tables

void mdlActualiza::AnadeDatoLista(BDatos& bd, const QString& tabla, const QString& tipo, const QString& codigo,
                                  const QString& texto)
{
    // an entry that cannot be added is passed over
    SinErrorBD([&] {
        Recordset rs = bd.AbreDynamic("SELECT * FROM " + tabla);
        rs.AddNew();
        // Z_DATOS_OPC is keyed by type plus a number, so the code text is converted, "1" becoming
        // 1. In other tables the code is stored as text and tipo is ignored.
        if (tabla.compare(QLatin1String("Z_DATOS_OPC"), Qt::CaseInsensitive) == 0) {
            PonCampo(rs, QStringLiteral("TIPOOPC"), tipo);
            PonCampo(rs, QStringLiteral("CODDATO"), int(mdlValores::Val(codigo)));
        } else {
            PonCampo(rs, QStringLiteral("CODDATO"), codigo);
        }
        PonCampo(rs, QStringLiteral("DESCDATO"), texto);
        // The result is not used: a refused entry is dropped and the caller is not told.
        GuardaFila(rs);
        rs.Close();
    });
}

// Adds rows from the auxiliary database to the same table of bd and never deletes, so entries to
// be replaced must be removed beforehand. The filter is a CODDATO for Z_DATOS_PAR and a TIPOOPC
// for Z_DATOS_OPC; for other tables it is ignored and all rows are offered.
void mdlActualiza::RefrescaLista(BDatos& bd, const QString& tabla, const QString& filtro)
{
    QString sql = "SELECT * FROM " + tabla + " ";
    if (!filtro.isEmpty()) {
        if (tabla.compare(QLatin1String("Z_DATOS_PAR"), Qt::CaseInsensitive) == 0)
            sql += "WHERE CODDATO = " + mdlSQL::Texto(filtro) + " ";
        else if (tabla.compare(QLatin1String("Z_DATOS_OPC"), Qt::CaseInsensitive) == 0)
            sql += "WHERE TIPOOPC = " + mdlSQL::Texto(filtro) + " ";
    }
    // Opening errors reach the caller.
    Recordset origen = gBDAux().AbreStatic(sql);
    if (origen.Eof()) return;
    Recordset destino = bd.AbreDynamic("SELECT * FROM " + tabla + " ");
    SinErrorBD([&] {
        const int n = origen.NumCampos();
        while (!origen.Eof()) {
            // The guard around each row sits inside the loop, so one bad row does not end the
            // reload. Moving on is outside it and happens whether or not the row was saved.
            SinErrorBD([&] {
                destino.AddNew();
                for (int i = 0; i < n; ++i) {
                    // Fields are matched by position, so both tables need their columns in the
                    // same order. CopiaTabla matches by name instead.
                    SinErrorBD([&] { destino[i] = origen[i].Value(); });
                }
                GuardaFila(destino);
            });
            origen.MoveNext();
        }
    });
}

// Adds all rows of one table to another, matching fields by name and deleting nothing first. An
// empty tablaDestino means the same name as the source. Unlike RefrescaLista, a table that cannot
// be opened ends the copy quietly.
void mdlActualiza::CopiaTabla(BDatos& origenBD, BDatos& destinoBD, const QString& tablaOrigen,
                              const QString& tablaDestino)
{
    Recordset origen, destino;
    try {
        origen = origenBD.AbreStatic("SELECT * FROM " + tablaOrigen + " ");
        destino = destinoBD.AbreDynamic("SELECT * FROM " + (tablaDestino.isEmpty() ? tablaOrigen : tablaDestino) + " ");
        if (origen.Eof()) return;
        origen.MoveFirst();
    } catch (const ErrorBD&) {
        return;
    }
    SinErrorBD([&] {
        const int n = origen.NumCampos();
        // Target position of each source field, by name; -1 when the target lacks it.
        std::vector<int> destinoDe(size_t(n), -1);
        for (int i = 0; i < n; ++i) destinoDe[size_t(i)] = destino.IndiceCampo(origen.NombreCampo(i));
        while (!origen.Eof()) {
            SinErrorBD([&] {
                destino.AddNew();
                for (int i = 0; i < n; ++i) {
                    // Source fields without a counterpart are left out, and target fields the
                    // source lacks receive no value here.
                    if (destinoDe[size_t(i)] < 0) continue;
                    SinErrorBD([&] { destino[destinoDe[size_t(i)]] = origen[i].Value(); });
                }
                GuardaFila(destino);
            });
            origen.MoveNext();
        }
    });
}

void mdlActualiza::RecargaProductos(BDatos& bd)
{
    // Only rows whose note starts with 'Fuente: MAPA' are deleted, so entries with other notes
    // survive the reload. PRODUCTOS, in contrast, is emptied completely.
    bd.Ejecutar("DELETE * FROM PRODUCTOS_PI WHERE NO_AUTORIZADO_EN LIKE 'Fuente: MAPA*' ");
    bd.Ejecutar("DELETE * FROM PRODUCTOS");
    CopiaTabla(gBDAux(), bd, QStringLiteral("PRODUCTOS_PI"), QStringLiteral("PRODUCTOS_PI"));
    CopiaTabla(gBDAux(), bd, QStringLiteral("PRODUCTOS"), QStringLiteral("PRODUCTOS"));
}

// ---------------------------------------------------------------------------------------
// Derived data

void mdlActualiza::RehaceCodigoPT(BDatos& bd, const QString& tabla)
{
    Recordset rs;
    try {
        rs = bd.AbreDynamic("SELECT * FROM " + tabla);
        if (rs.Eof()) return;
        rs.MoveFirst();
    } catch (const ErrorBD&) {
        return;
    }
    using mdlValores::Nz;
    // Row work and movement have separate handlers. A failing row is cancelled and the next one is
    // tried, but a failing MoveNext must end the loop, or it would stay on the same row for good.
    while (true) {
        try {
            if (rs.Eof()) break;
            rs.Edit();
            rs["CODIGOPT"] = Nz(rs["CODPROVINCIA"].Value()) + "-" + Nz(rs["CODTERMINO"].Value()) + "-" +
                             Nz(rs["CODPARCELA"].Value());
            GuardaFila(rs);
        } catch (const ErrorBD&) {
            SinErrorBD([&] { rs.CancelUpdate(); });
        }
        try {
            rs.MoveNext();
        } catch (const ErrorBD&) {
            break;
        }
    }
}

// Picks the rows where at least one of the three derived day fields is 0 or Null and then
// recalculates all three, so a row with only one gap also has its other two values rewritten.
void mdlActualiza::RecalculaDias(BDatos& bd, const QString& tabla)
{
    Recordset rs;
    try {
        rs = bd.AbreDynamic("SELECT * FROM " + tabla + " WHERE DIAJUT = 0 OR DIAJUT is Null " +
                            " OR DIAORD = 0 OR DIAORD is Null " + " OR DIAOR2 = 0 OR DIAOR2 is Null ");
        if (rs.Eof()) return;
        rs.MoveFirst();
    } catch (const ErrorBD&) {
        return;
    }
    using mdlValores::CLng;
    while (true) {
        try {
            if (rs.Eof()) break;
            rs.Edit();
            // DIAJUT comes from DIAJES alone, while the other two start from DIAJUL and the year;
            // only DIAOR2 also takes the campaign into account. An engine error in any of these
            // reads or writes cancels the row, so it is not saved half recalculated.
            const int diaJes = int(CLng(rs["DIAJES"].Value()));
            rs["DIAJUT"] = mdlCampania::DiaSerieDeDiaJes(diaJes);
            const int campania = int(CLng(rs["CAMPAÑA"].Value()));
            const int anio = int(CLng(rs["ANIO"].Value()));
            const int diaJul = int(CLng(rs["DIAJUL"].Value()));
            rs["DIAOR2"] = mdlCampania::DiaOrdinal(diaJul, anio, campania);
            rs["DIAORD"] = mdlCampania::DiaDeCampania(diaJul, anio);
            GuardaFila(rs);
        } catch (const ErrorBD&) {
            SinErrorBD([&] { rs.CancelUpdate(); });
        }
        try {
            rs.MoveNext();
        } catch (const ErrorBD&) {
            break;
        }
    }
}

// Works in four steps that depend on their order: add the column, add a row for each defined
// datum, give every row its order key, and delete the rows marked -1. Each step passes over its
// own errors and lets the next one run.
void mdlActualiza::ActualizaOrdenMuestreos(BDatos& bd)
{
    EjecutaSinError(bd, "ALTER TABLE X_MUESTREOS ADD COLUMN NoRDEN TEXT(5); ");

    // Sampling data newly defined: added, not selected.
    SinErrorBD([&] {
        Recordset def = gBDAux().AbreStatic("SELECT CODDATO, NORDEN FROM X_ELABORADOS ");
        Recordset xm = bd.AbreDynamic("SELECT * FROM X_MUESTREOS ");
        while (!def.Eof()) {
            SinErrorBD([&] {
                xm.AddNew();
                xm["CODDATO"] = def["CODDATO"].Value();
                // The new row starts with SELECC at 0. If the table refuses the row, GuardaFila
                // drops it and the loop goes on to the next definition.
                xm["SELECC"] = 0;
                GuardaFila(xm);
            });
            def.MoveNext();
        }
    });

    // Order key: two digits of the type's order, two of the datum's order within it.
    SinErrorBD([&] {
        Recordset xm = bd.AbreDynamic("SELECT * FROM X_MUESTREOS ");
        while (!xm.Eof()) {
            try {
                const QString codDato = mdlValores::Nz(xm["CODDATO"].Value());
                const QString ordenDato =
                    mdlFunciones::LeeDato(gBDAux(), "X_ELABORADOS", "CODDATO", codDato, "", "", 0, "NORDEN");
                // The first character of the datum code is used as its sample type.
                QString ordenTipo =
                    mdlFunciones::LeeDato(gBDAux(), "B_MUESTREOS", "TIPOMUESTREO", codDato.left(1), "", "", 0, "NORDEN");
                // Padding keeps the keys in numeric order when compared as text. A type order of 3
                // and a datum order of 7 give 0307, which sorts before 1002.
                if (ordenTipo.length() == 1) ordenTipo = "0" + ordenTipo;
                // An empty order means no usable definition was found in X_ELABORADOS. The mark -1
                // makes the last statement of this method delete the row.
                const QString noRden = ordenDato.isEmpty()
                                           ? QStringLiteral("-1")
                                           : ordenTipo + mdlStdModulo::RellenaCeros(int(mdlValores::Val(ordenDato)), 2);
                xm.Edit();
                xm["NoRDEN"] = noRden;
                GuardaFila(xm);
            } catch (const ErrorBD&) {
                SinErrorBD([&] { xm.CancelUpdate(); });
            }
            xm.MoveNext();
        }
    });

    EjecutaSinError(bd, "DELETE * FROM X_MUESTREOS WHERE X_MUESTREOS.NoRDEN = '-1' ");
}

// Counts the rows of X_ELABORADOS for each sample type and stores the count in B_MUESTREOS, both
// in the auxiliary database. A type without rows does not appear in the grouping, so its NUMDATOS
// keeps its old value.
void mdlActualiza::ActualizaNumDatos()
{
    // An auxiliary file opened only for reading (the shipped one, when the folder of the working
    // copies takes no files) keeps the counts it was shipped with: the start goes on.
    if (gBDAux().SoloLectura()) return;
    Recordset rs = gBDAux().AbreStatic("SELECT TIPOMUESTREO, COUNT(X_ELABORADOS.TIPOMUESTREO) AS CUENTA "
                                       "FROM X_ELABORADOS "
                                       "GROUP BY TIPOMUESTREO ");
    // No groups at all means X_ELABORADOS is empty; the user is told and no count is changed.
    if (rs.Eof()) {
        ui::MsgBox("Error ANDM al actualizar Base datos");
        return;
    }
    while (!rs.Eof()) {
        gBDAux().Ejecutar("UPDATE B_MUESTREOS SET B_MUESTREOS.NUMDATOS = " +
                          QString::number(mdlValores::CLng(rs["CUENTA"].Value())) + " " +
                          "WHERE B_MUESTREOS.TIPOMUESTREO = " + mdlSQL::Texto(mdlValores::Nz(rs["TIPOMUESTREO"].Value())) +
                          " ");
        rs.MoveNext();
    }
}

void mdlActualiza::RehaceDefinicionesListas(BDatos& bd)
{
    CreaTablasX(bd);
    for (const QString& tabla : {QStringLiteral("X_PARCELAS"), QStringLiteral("X_OPC")}) {
        const bool conTipo = tabla == QLatin1String("X_OPC");
        // After a normal rebuild there is nothing to delete. It matters when the drop failed and
        // the old table, with its rows, is still in place.
        EjecutaSinError(bd, "DELETE * FROM " + tabla + " ");
        // Each table has its own guard, so a failure while filling X_PARCELAS still lets X_OPC be
        // filled.
        SinErrorBD([&] {
            Recordset origen = gBDAux().AbreStatic("SELECT * FROM " + tabla + " ");
            Recordset destino = bd.AbreDynamic("SELECT * FROM " + tabla + " ");
            while (!origen.Eof()) {
                SinErrorBD([&] {
                    destino.AddNew();
                    if (conTipo) PonCampo(destino, "TIPOMUESTREO", origen["TIPOMUESTREO"].Value());
                    PonCampo(destino, "CODDATO", origen["CODDATO"].Value());
                    // LISTAABIERTA is SHORT in the tables made by CreaTablasX, so a yes/no source
                    // value must become -1 or 0 before it is stored.
                    PonCampo(destino, "LISTAABIERTA", ComoNumero(origen["LISTAABIERTA"].Value()));
                    GuardaFila(destino);
                });
                origen.MoveNext();
            }
        });
    }
}
