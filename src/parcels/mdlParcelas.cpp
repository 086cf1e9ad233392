/*
 * Builds and runs the SQL that creates, checks, recodes, copies, deletes and reads the campaign
 * rows of a parcel, along with its dated records and enclosures. The helpers at the top compose
 * the CODIGOPT text, the key conditions and the table order, so that writing and searching agree
 * on them. CODIGOPT repeats the province, municipality and parcel codes, so code that changes one
 * of these writes CODIGOPT again too. Crop, data version and table names come from the globals of
 * mdlVariables. Database errors travel as ErrorBD, which some methods let through and others turn
 * into a result, a message or silence.
 */
#include "parcels/mdlParcelas.h"

#include <array>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "parcels/clRecintos.h"

using mdlSQL::Texto;

namespace {
QString Num(long long n) { return QString::number(n); }

// Joins "41", "004" and "001-00023-04-01" into "41-004-001-00023-04-01". The enclosure table is
// searched by this exact text, so a change of separator or order here would lose the rows already
// stored.
QString CodigoPT(const QString& prov, const QString& term, const QString& parc)
{
    return prov + "-" + term + "-" + parc;
}

// " WHERE CODPROVINCIA = .. AND CODTERMINO = .. " (+ " AND CODPARCELA = .. ")
QString WhereTermino(const QString& prov, const QString& term)
{
    return " WHERE CODPROVINCIA = " + Texto(prov) + " AND CODTERMINO = " + Texto(term) + " ";
}
QString WhereParcela(const QString& prov, const QString& term, const QString& parc)
{
    return WhereTermino(prov, term) + " AND CODPARCELA = " + Texto(parc) + " ";
}

// Campaign condition of a record table: D_PARCELAS by ANIO, the dated-record tables by CAMPAÑA.
QString CondicionCampania(int tabla, int campania)
{
    // Table 1 with campaign 2021 gives " AND ANIO = 2021 ". The blanks at both ends let it be
    // appended to a WHERE that already has a condition.
    return (tabla == 1 ? QStringLiteral(" AND ANIO = ") : QStringLiteral(" AND CAMPAÑA = ")) + Num(campania) + " ";
}

// Index 0 of the fixed list is an empty filler, so that the loops can run from 1 to 4 and table 1
// is D_PARCELAS, the one table with ANIO and TERMCATAS.
const std::array<QString, 5>& Tablas()
{
    // The record tables in their fixed order; the shared table when it has been filled.
    static const std::array<QString, 5> fijas{QString(), "D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"};
    const auto& g = mdlVariables::gTablasRegistro;
    // Only element 1 is tested to tell whether the shared table has been filled, so it has to be
    // filled as a whole.
    return g[1].isEmpty() ? fijas : g;
}
}

// ---------------------------------------------------------------------------------------
// Parcel-campaign rows

QString mdlParcelas::NombreComarca(const QString& codProvincia, const QString& codTermino)
{
    using namespace mdlVariables;
    // Two steps are needed because the municipality row holds only the district's code; the name
    // is then looked up by that code within the same province.
    const QString comarca = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODPROVINCIA", codProvincia, "CODTERMINO",
                                                  codTermino, 0, "CODCOMARCAPAC");
    return mdlFunciones::LeeDato(gBDComun(), "B_COMARCAS", "CODPROVINCIA", codProvincia, "CODCOMARCAPAC", comarca, 0,
                                 "DESCCOMARCA");
}

// Only sets fields. The caller must have called AddNew before, and afterwards must call Update, or
// CancelUpdate when a field throws.
void mdlParcelas::PonCamposNuevaParcela(Recordset& rs, const QString& codProvincia, const QString& codTermino,
                                        int campania, const QString& codParcela, const QString& identificacion,
                                        const QString& termCatastral, const QString& tipoParcela,
                                        const QString& nomComarca)
{
    using namespace mdlVariables;
    rs["TIPOPARC"] = tipoParcela;
    rs["CODIGOPT"] = CodigoPT(codProvincia, codTermino, codParcela);
    rs["CODPROVINCIA"] = codProvincia;
    rs["CODTERMINO"] = codTermino;
    rs["ANIO"] = campania;
    rs["CODPARCELA"] = codParcela;
    rs["VERSIONDAT"] = gLastVers;
    rs["TERMCATAS"] = termCatastral;
    rs["DATO1"] = identificacion;
    if (!codProvincia.isEmpty() && !codTermino.isEmpty()) {
        // The district column is not fixed: with gNumDatoComarca at 12 the name goes to DATO12.
        rs["DATO" + Num(gNumDatoComarca)] = nomComarca;
        if (gCultivo == QLatin1String("Remolacha") && !termCatastral.isEmpty()) {
            QString zona;
            // The zone depends on the first three characters of the parcel code only:
            // "001-00023-04-01" in province 41 and municipality 004 is looked up as "41-004-001".
            mdlFunciones::ZonaZB(CodigoPT(codProvincia, codTermino, codParcela.left(3)), zona);
            rs["DATO56"] = zona;
        }
        if (gCultivo == QLatin1String("Horticolas")) {
            // The cycle digit that ends a land-register code; a code that does not
            // end in a digit (a free code) has no cycle.
            const QString ultimo = codParcela.right(1);
            // A code such as "001-00023-04-012" gives cycle 2. The test for an empty text must
            // come first, as at(0) needs at least one character.
            if (!ultimo.isEmpty() && ultimo.at(0).isDigit()) rs["MARCA2"] = ultimo.toInt();
        }
    }
}

int mdlParcelas::NuevaParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                              const QString& codParcela, const QString& identificacion, const QString& termCatastral,
                              const QString& tipoParcela, int conRecinto)
{
    Recordset rs;
    try {
        rs = bd.AbreDynamic("SELECT * FROM D_PARCELAS");
        rs.AddNew();
        try {
            // Looked up inside the inner try, so that a database error here also discards the row
            // that AddNew has begun.
            const QString nomComarca = !codProvincia.isEmpty() && !codTermino.isEmpty()
                                           ? NombreComarca(codProvincia, codTermino)
                                           : QString();
            PonCamposNuevaParcela(rs, codProvincia, codTermino, campania, codParcela, identificacion, termCatastral,
                                  tipoParcela, nomComarca);
            rs.Update();
        } catch (const ErrorBD&) {
            // CancelUpdate runs shielded so that a second error cannot replace the first, which is
            // then thrown on to the outer catch and becomes the result 0.
            SinErrorBD([&] { rs.CancelUpdate(); });
            throw;
        }
        rs.Close();
    } catch (const ErrorBD&) {
        return 0;
    }
    // Reached only once the parcel row is stored. The enclosure swallows its own failures, so the
    // result stays 1 even if it could not be added.
    if (!termCatastral.isEmpty() && conRecinto == 1)
        NuevoRecintoParcela(bd, codProvincia, codTermino, campania, codParcela);
    return 1;
}

void mdlParcelas::NuevoRecintoParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                                      int campania, const QString& codParcela)
{
    SinErrorBD([&] {
        Recordset rs = bd.AbreDynamic("SELECT * FROM zRELPARCELAS_SIG2 ");
        rs.AddNew();
        // Each part on its own: a part that cannot be set does not stop the others.
        auto pon = [&rs](const QString& campo, const QVariant& v) {
            SinErrorBD([&] { rs[campo] = v; });
        };
        pon("CODIGOPT", CodigoPT(codProvincia, codTermino, codParcela));
        pon("CODPROVINCIA", codProvincia);
        pon("CODTERMINO", codTermino);
        pon("AÑOC", campania);
        // The positions follow the layout "001-00023-04-01": polygon "001" at 0, parcel "00023" at
        // 4, enclosure "04" at 10 and sub-enclosure "01" at 13, skipping the hyphens. A cycle
        // digit in position 15 is left out. A shorter code gives empty texts for the parts it
        // lacks.
        pon("POLIGONO", codParcela.mid(0, 3));
        pon("PARCELA", codParcela.mid(4, 5));
        pon("RECINTO", codParcela.mid(10, 2));
        pon("SUBRECINTO", codParcela.mid(13, 2));
        try {
            rs.Update();
        } catch (const ErrorBD&) {
            rs.CancelUpdate();
        }
        rs.Close();
    });
}

// The checks run from the most specific to the most lenient, and the first that applies decides:
// no row found, same campaign, new parcel, other municipality, and last a question to the user.
int mdlParcelas::CompruebaCodigo(BDatos& bd, const QString& codProvincia, const QString& termCatastral,
                                 int campania, const QString& codParcela, int modo, const QString& origen,
                                 const QString& nomTermino)
{
    QString sql = "SELECT * FROM D_PARCELAS WHERE CODPROVINCIA = " + Texto(codProvincia);
    // Without a cadastral municipality the condition is dropped, and the code is then searched in
    // the whole province.
    if (!termCatastral.isEmpty()) sql += " AND TERMCATAS = " + Texto(termCatastral) + " ";
    sql += " AND CODPARCELA = " + Texto(codParcela) + " ";
    if (modo == 2) sql += " AND ANIO = " + Num(campania) + " ";
    sql += " ORDER BY ANIO ASC";

    Recordset rs = bd.AbreStatic(sql);
    if (rs.Eof()) {
        rs.Close();
        return 1;
    }
    // Rows come by ascending campaign, so the last one is the most recent: with rows of 2019 and
    // 2022 the messages name the parcel as it stood in 2022.
    rs.MoveLast();
    const QString identificacion = mdlValores::Nz(rs["DATO1"].Value());
    const QString codTermino = mdlValores::Nz(rs["CODTERMINO"].Value());
    rs.Close();
    const QString nomTerminoHallado = mdlFunciones::LeeDato(mdlVariables::gBDComun(), "B_TERMINOS", "CODTERMINO",
                                                            codTermino, "CODPROVINCIA", codProvincia, 0, "DESCTERMINO");
    const QString base = "Código " + termCatastral + "-" + codParcela + " ya usado por la Parcela " + identificacion +
                         " en el Término " + nomTerminoHallado;
    const bool nueva = origen == QLatin1String("NUEVA");
    // In mode 2 a row found belongs to the campaign asked for, so the answer is -1 whatever the
    // origin; the origin only changes the wording.
    if (modo == 2) {
        if (nueva)
            ui::MsgBox("La Parcela " + identificacion + " ya esta abierta para el año " + Num(campania),
                       ui::vbExclamation);
        else
            ui::MsgBox(base + " para el año " + Num(campania), ui::vbExclamation);
        return -1;
    }
    if (nueva) {
        ui::MsgBox(base + ". Seleccionar otro Código", ui::vbExclamation);
        return 0;
    }
    // Municipalities are compared by name, so nomTermino must be the description as B_TERMINOS
    // writes it, not the code.
    if (nomTerminoHallado != nomTermino) {
        ui::MsgBox(base + ". No puede haber parcelas con igual código en diferentes términos", ui::vbExclamation);
        return 0;
    }
    return ui::MsgBox(base + ". ¿Continuar de todos modos?", ui::vbYesNo) == ui::vbYes ? 1 : 0;
}

void mdlParcelas::CambiaCodigoParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                                      int campania, const QString& oldCodParcela, const QString& newTermCatastral,
                                      const QString& newCodParcela, const QString& nuevoTermino)
{
    // Nothing is returned, so the message is the only sign of a failure; a caller that must react
    // to one uses CambiaCodigoParcelaBD.
    try {
        CambiaCodigoParcelaBD(bd, codProvincia, codTermino, campania, oldCodParcela, newTermCatastral, newCodParcela,
                              nuevoTermino);
    } catch (const ErrorBD& e) {
        ui::MsgBox("Error cambiando código: " + e.descripcion, ui::vbOKOnly);
    }
}

void mdlParcelas::CambiaCodigoParcelaBD(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                                        int campania, const QString& oldCodParcela, const QString& newTermCatastral,
                                        const QString& newCodParcela, const QString& nuevoTermino)
{
    // A text made only of blanks counts as no change of municipality.
    const bool cambiaTermino = !nuevoTermino.trimmed().isEmpty();
    const QString oldCodigoPT = CodigoPT(codProvincia, codTermino, oldCodParcela);
    const QString newCodigoPT = CodigoPT(codProvincia, cambiaTermino ? nuevoTermino : codTermino, newCodParcela);
    // The condition names the old key while SET writes the new one, so it is built once from the
    // old codes and serves the four tables.
    const QString w = WhereParcela(codProvincia, codTermino, oldCodParcela);
    const auto& tablas = Tablas();
    // The parcel must never be left half recoded: every statement or none.
    {
        TransaccionBD tr(bd);
        for (int t = 1; t <= 4; ++t) {
            QString sql = "UPDATE " + tablas[static_cast<size_t>(t)] + " SET CODPARCELA = " + Texto(newCodParcela) +
                          " , CODIGOPT = " + Texto(newCodigoPT) + " ";
            if (t == 1) sql += " , TERMCATAS = " + Texto(newTermCatastral) + " ";
            if (cambiaTermino) sql += " ,CODTERMINO = " + Texto(nuevoTermino) + " ";
            sql += w;
            // With campaign 0 or less no condition is added and every campaign of the parcel is
            // recoded; the enclosure update below follows the same rule.
            if (campania > 0) sql += CondicionCampania(t, campania);
            bd.Ejecutar(sql);
        }
        QString sql = "UPDATE zRELPARCELAS_SIG2 SET CODIGOPT = " + Texto(newCodigoPT) + " WHERE CODIGOPT = " +
                      Texto(oldCodigoPT) + " ";
        if (campania > 0) sql += " AND AÑOC = " + Num(campania) + " ";
        bd.Ejecutar(sql);
        // Confirmed only after the four tables and the enclosures are done; an ErrorBD from an
        // earlier statement skips this line, and the change is undone.
        tr.Confirma();
    }
}

void mdlParcelas::CopiaParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                               const QString& codParcela, const QString& newCodParcela,
                               const QString& newTermCatastral)
{
    const QString newCodigoPT = CodigoPT(codProvincia, codTermino, newCodParcela);
    const auto& tablas = Tablas();
    for (int t = 1; t <= 4; ++t) {
        const QString sql = "SELECT * FROM " + tablas[static_cast<size_t>(t)] + WhereTermino(codProvincia, codTermino) +
                            CondicionCampania(t, campania);
        Recordset destino = bd.AbreDynamic(sql);
        // The source is the same query narrowed to one parcel. Both select the same columns in the
        // same order, which is what lets the copy below go by field index.
        Recordset origen = bd.AbreStatic(sql + " AND CODPARCELA = " + Texto(codParcela) + " ");
        const int n = origen.NumCampos();
        while (!origen.Eof()) {
            destino.AddNew();
            try {
                for (int i = 0; i < n; ++i) destino[i] = origen[i].Value();
                // The key fields must be overwritten after the copy loop, which has just filled
                // them with the codes of the source parcel.
                destino["CODIGOPT"] = newCodigoPT;
                destino["CODPARCELA"] = newCodParcela;
                if (t == 1) destino["TERMCATAS"] = newTermCatastral;
                destino.Update();
            } catch (const ErrorBD&) {
                SinErrorBD([&] { destino.CancelUpdate(); });
                throw;
            }
            origen.MoveNext();
        }
        origen.Close();
        destino.Close();
    }
}

void mdlParcelas::BorraParcelas(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                                const QString& codParcela)
{
    // A failure is swallowed and leaves no trace, so the caller cannot tell from this call whether
    // rows were deleted.
    SinErrorBD([&] {
        bd.Ejecutar("DELETE * FROM D_PARCELAS " +
                    mdlCampania::WhereParcelaAnio(codProvincia, codTermino, campania, codParcela));
    });
}

// The campaign condition is added in every case: unlike in BorraParcelas, a campaign of 0 does not
// stand for all of them.
void mdlParcelas::EliminaParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino, int campania,
                                 const QString& codParcela)
{
    const auto& tablas = Tablas();
    for (int t = 1; t <= 4; ++t)
        bd.Ejecutar("DELETE * FROM " + tablas[static_cast<size_t>(t)] + " " +
                    WhereParcela(codProvincia, codTermino, codParcela) + CondicionCampania(t, campania));
    bd.Ejecutar("DELETE * FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = " +
                Texto(CodigoPT(codProvincia, codTermino, codParcela)) + " AND AÑOC = " + Num(campania) + " ");
}

QString mdlParcelas::LeeDatoParcela(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                                    int campania, const QString& codParcela, const QString& campo)
{
    QString sql = "SELECT * FROM D_PARCELAS  WHERE CODPROVINCIA = " + mdlSQL::Texto(codProvincia) +
                  " AND CODTERMINO = " + mdlSQL::Texto(codTermino) + " ";
    // Only 0 widens the search to all campaigns; a negative number is compared as it stands.
    if (campania != 0) sql += " AND ANIO = " + QString::number(campania) + " ";
    sql += " AND CODPARCELA = " + mdlSQL::Texto(codParcela) + " ";
    Recordset rs = bd.AbreStatic(sql);
    if (rs.Eof()) {
        rs.Close();
        return {};
    }
    rs.MoveLast();
    // The value is taken out before the record set is closed. The column name is used as given, so
    // it must exist in D_PARCELAS.
    const QVariant v = rs[campo].Value();
    rs.Close();
    return v.isNull() ? QString() : mdlValores::CStr(v);
}

void mdlParcelas::CopiaRecintos(BDatos& bd, const QString& codigoPT, int anioOrigen, int anioDestino)
{
    clRecintos recintos;
    recintos.LeeRecintos(bd, codigoPT, QString(), anioOrigen);
    // The campaign has to be switched between reading and saving: earlier the reading has yet to
    // load the source year, and later the rows would already have been saved.
    recintos.AnioC = anioDestino;
    recintos.GuardaRecintos(bd);
}
