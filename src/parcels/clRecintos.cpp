/*
 * Reads land-register enclosures from zRELPARCELAS_SIG2 into an ordered, keyed collection, adds up
 * their areas, shows them in a list and writes them back. The three readers choose their rows
 * differently, but each starts with Inicia, turns a row into an enclosure with LeeFila and adds it
 * under "k" plus a running number. LlenaListaRecintos puts that number into the list items, which
 * is how a chosen item leads back to the key that EliminaRecinto needs. GuardaRecintos works from
 * CodParcT, AnioC and the collection alone, so these three must belong together when it is called.
 */
#include "parcels/clRecintos.h"

#include <QLabel>
#include <QTreeWidget>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "lists/mdlLeeCombos.h"

using mdlSQL::Texto;
using mdlVariables::gCultivo;

namespace {
// Full land-register code with sub-enclosure, before the cycle digit.
const QString kPatronCiclo = QStringLiteral("\?\?-\?\?\?-\?\?\?-\?\?\?\?\?-\?\?-\?\?");

QString Num(long long n) { return QString::number(n); }

// Text of a value read from a row; empty for Null.
QString TextoDe(const QVariant& v) { return v.isNull() ? QString() : mdlValores::CStr(v); }
}

// ---------------------------------------------------------------------------------------
// ColeccionRecintos

int ColeccionRecintos::Indice(const QString& clave) const
{
    // The search ignores case, so "K1" finds the item stored under "k1", and Add refuses "K1" when
    // "k1" is there.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].first.compare(clave, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void ColeccionRecintos::Add(const clRecinto& r, const QString& clave)
{
    if (Indice(clave) >= 0)
        throw ErrorBD(457, QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
    items_.emplace_back(clave, r);
}

// The reference points into the vector. A later Add, Remove or Clear can invalidate it, so fetch
// the item again after changing the collection.
clRecinto& ColeccionRecintos::Item(const QString& clave)
{
    const int i = Indice(clave);
    if (i < 0) throw ErrorBD(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    return items_[static_cast<size_t>(i)].second;
}

clRecinto& ColeccionRecintos::Item(int posicion)
{
    if (posicion < 1 || posicion > Count())
        throw ErrorBD(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    return items_[static_cast<size_t>(posicion - 1)].second;
}

QString ColeccionRecintos::Clave(int posicion) const
{
    // A position out of range gives an empty key here, whereas Item throws for the same position.
    if (posicion < 1 || posicion > Count()) return {};
    return items_[static_cast<size_t>(posicion - 1)].first;
}

bool ColeccionRecintos::Existe(const QString& clave) const { return Indice(clave) >= 0; }

void ColeccionRecintos::Remove(const QString& clave)
{
    const int i = Indice(clave);
    if (i < 0) throw ErrorBD(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    // The items behind the erased one move down one position but keep their keys, so position and
    // key number may differ from then on.
    items_.erase(items_.begin() + i);
}

// ---------------------------------------------------------------------------------------
// clRecintos

clRecintos::clRecintos()
{
    // Slot 0 is a filler, so that the index is the part number clRecinto::DatoRecinto uses. The
    // order of the names must follow that numbering.
    campos_ = {QString(), "CODPROVINCIA", "CODTERMINO", "POLIGONO", "PARCELA", "RECINTO", "SUBRECINTO"};
    numCampos_ = 6;
}

// Must run before the rows are read, because LeeFila adds to the totals. CodParcT and NoParcUHC
// are not reset here.
void clRecintos::Inicia(int AnioCamp)
{
    SupTotalP = 0.0f;
    SupCultP = 0.0f;
    oRecintos.Clear();
    AnioC = AnioCamp;
}

// The code parts and areas of the current row; the areas go into the totals.
clRecinto clRecintos::LeeFila(Recordset& rs)
{
    clRecinto r;
    for (int k = 1; k <= numCampos_; ++k) {
        const QVariant v = rs[campos_[static_cast<size_t>(k)]].Value();
        // A Null part is skipped and stays empty. The setter also shortens the enclosure: a stored
        // "005" becomes "05".
        if (!v.isNull()) r.DatoRecinto(k, mdlValores::CStr(v));
    }
    const QVariant st = rs["SUPERFTotal"].Value();
    if (!st.isNull()) {
        r.SuperfT = mdlValores::CSng(st);
        // Calling LeeFila changes the totals of the set, so it must run once per row. A Null area
        // adds nothing and leaves the enclosure's area at 0.
        SupTotalP += r.SuperfT;
    }
    const QVariant sp = rs["SUPERFPI"].Value();
    if (!sp.isNull()) {
        r.SuperfPI = mdlValores::CSng(sp);
        SupCultP += r.SuperfPI;
    }
    return r;
}

void clRecintos::LeeRecintos(BDatos& BD, const QString& CodUlvera, const QString& IdParcela, int AnioCamp)
{
    Inicia(AnioCamp);
    CodParcT = CodUlvera;
    // what was read stays in the set
    SinErrorBD([&] {
        Recordset rs = BD.AbreStatic("SELECT * FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = " + Texto(CodUlvera) +
                                     " AND AÑOC = " + Num(AnioCamp) + " " +
                                     "ORDER BY CODPROVINCIA, CODTERMINO, POLIGONO, PARCELA, RECINTO, SUBRECINTO ");
        int n = 0;
        while (!rs.Eof()) {
            ++n;
            clRecinto r = LeeFila(rs);
            r.NombParc = IdParcela;
            r.ParcelaT = CodUlvera;
            oRecintos.Add(r, "k" + Num(n));
            rs.MoveNext();
        }
        rs.Close();
    });
}

void clRecintos::LeeRecintosUHC(BDatos& BD, const QString& auxUHC, int AnioCamp, const QString& CodOPI, int NoCiclo,
                                int NoDatoUHC)
{
    Inicia(AnioCamp);
    CodParcT = auxUHC;
    const int ciclo = NoCiclo > 3 ? 1 : NoCiclo;
    // With a cycle the pattern ends in its digit and fits codes of 23 characters; with cycle 0 it
    // fits only those of 22, without a digit. Cycle 5 is searched as 1.
    const QString patron = kPatronCiclo + (ciclo > 0 ? Num(ciclo) : QString());
    // what was read stays; NoParcUHC keeps its value
    SinErrorBD([&] {
        QString sql = "SELECT zRELPARCELAS_SIG2.*, D_PARCELAS.DATO1 FROM D_PARCELAS INNER JOIN zRELPARCELAS_SIG2 ON "
                      "D_PARCELAS.CODIGOPT = zRELPARCELAS_SIG2.CODIGOPT AND D_PARCELAS.ANIO = zRELPARCELAS_SIG2.AÑOC"
                      " WHERE D_PARCELAS.ANIO = " + Num(AnioCamp);
        sql += " AND D_PARCELAS.DATO" + Num(NoDatoUHC) + " = " + Texto(auxUHC) + " ";
        // Only the parcels of the operator: their notebook code begins with the operator code.
        const QString opi = CodOPI.trimmed();
        // The comparison takes as many characters as the operator code has: for "123" it is
        // Left(..., 3) = '123'. An empty operator code or no notebook datum leaves the condition
        // out.
        if (!opi.isEmpty() && mdlVariables::gNumDatoCuaderno > 0)
            sql += " AND Left(D_PARCELAS.DATO" + Num(mdlVariables::gNumDatoCuaderno) + ", " + Num(opi.length()) +
                   ") = " + Texto(opi) + " ";
        if (gCultivo == QLatin1String("Horticolas")) sql += " AND D_PARCELAS.CODIGOPT LIKE " + Texto(patron) + " ";
        sql += " ORDER BY zRELPARCELAS_SIG2.CODIGOPT";
        Recordset rs = BD.AbreStatic(sql);
        int n = 0, cuenta = 0;
        QString anterior;
        while (!rs.Eof()) {
            ++n;
            clRecinto r = LeeFila(rs);
            r.ParcelaT = TextoDe(rs["CODIGOPT"].Value());
            r.NombParc = TextoDe(rs["DATO1"].Value());
            oRecintos.Add(r, "k" + Num(n));
            // Counting changes of code gives the number of different parcels only because the
            // query is ordered by CODIGOPT. Rows with codes A, A, B count as 2.
            if (r.ParcelaT != anterior) {
                ++cuenta;
                anterior = r.ParcelaT;
            }
            rs.MoveNext();
        }
        rs.Close();
        NoParcUHC = cuenta;
    });
}

void clRecintos::LeeRecintosCE(BDatos& BD, const QString& auxCE, int AnioCamp, int NoCiclo)
{
    using namespace mdlVariables;
    Inicia(AnioCamp);
    Recordset rs;
    const QString campoSup = "DATO" + Num(gNumDatoSupCult);
    // Opening the query is guarded apart from the reading: without an open recordset there is
    // nothing to go through, and the set stays as Inicia left it, empty.
    try {
        QString sql = "SELECT zRELPARCELAS_SIG2.*, D_PARCELAS.CODIGOPT, D_PARCELAS.DATO1, D_PARCELAS." + gDatoCodParcCE +
                      ", D_PARCELAS." + campoSup;
        sql += " FROM D_PARCELAS INNER JOIN zRELPARCELAS_SIG2 ON D_PARCELAS.CODIGOPT = zRELPARCELAS_SIG2.CODIGOPT AND "
               "D_PARCELAS.ANIO = zRELPARCELAS_SIG2.AÑOC WHERE D_PARCELAS.DATO" + Num(gNumDatoCuaderno) + " = " +
               Texto(auxCE) + " AND zRELPARCELAS_SIG2.AÑOC = " + Num(AnioCamp);
        if (gCultivo == QLatin1String("Horticolas"))
            sql += " AND D_PARCELAS.CODIGOPT LIKE " + Texto(kPatronCiclo + Num(NoCiclo)) +
                   " ORDER BY zRELPARCELAS_SIG2.CODIGOPT";
        else
            sql += " ORDER BY zRELPARCELAS_SIG2.CODIGOPT";
        rs = BD.AbreStatic(sql);
    } catch (const ErrorBD&) {
        return;
    }
    // Reads one column into a variable; a column that cannot be read leaves it empty.
    auto lee = [&rs](const QString& campo, QString& destino) {
        SinErrorBD([&] { destino = TextoDe(rs[campo].Value()); });
    };
    int n = 0;
    SinErrorBD([&] {
        while (!rs.Eof()) {
            ++n;
            clRecinto r;
            // If LeeFila throws, the assignment does not take place and r stays blank, but the
            // parcel data below are still read and the row still gets its item and key.
            SinErrorBD([&] { r = LeeFila(rs); });
            lee(gDatoCodParcCE, r.NoOrdPar);
            // Both joined tables supply a CODIGOPT column, so this one is asked for with its table
            // name.
            lee("D_PARCELAS.CODIGOPT", r.ParcelaT);
            lee("DATO1", r.NombParc);
            lee(campoSup, r.SupToPar);
            oRecintos.Add(r, "k" + Num(n));
            rs.MoveNext();
        }
        rs.Close();
    });
}

void clRecintos::LlenaListaRecintos(BDatos& /*BD*/, QTreeWidget* Lista, QLabel* TotalesSup, const QString& Modo)
{
    if (!Lista || !TotalesSup) return;
    Lista->clear();
    for (int i = 1; i <= oRecintos.Count(); ++i) {
        clRecinto& r = oRecintos.Item(i);
        // The item key carries the enclosure's collection number, so that the window can
        // turn a chosen item back into its key ("k0003..." -> "k3").
        int numero = i;
        // The number comes from the key and not from the position, since they part after a
        // removal: once "k2" is gone, the second item still has key "k3" and gets "k0003".
        const QString clave = oRecintos.Clave(i);
        bool ok = false;
        const int n = clave.mid(1).toInt(&ok);
        if (ok && clave.startsWith('k', Qt::CaseInsensitive)) numero = n;
        const QString claveItem =
            "k" + mdlStdModulo::RellenaCeros(numero, 4) + "~" + Num(AnioC) + r.ParcelaT;

        // Padding to six characters makes order numbers compare as text in number order: "     9"
        // comes before "    12".
        const QString orden = r.NoOrdPar.isEmpty() ? QString() : r.NoOrdPar.rightJustified(6, ' ') + "  /  ";
        const QString textoParcela = mdlLeeCombos::TextoParcela(r.ParcelaT.mid(7), r.NombParc);

        auto* item = new QTreeWidgetItem(Lista);
        item->setData(0, Qt::UserRole, claveItem);
        item->setText(0, orden + textoParcela);
        item->setText(1, r.SupToPar);
        // The enclosure's own province and municipality, which may differ from the parcel's.
        item->setText(2, r.NomProvin() + "  (" + r.DatoRecinto(1) + ")");
        item->setText(3, r.NomTermin() + "  (" + r.DatoRecinto(2) + ")");
        // Parts 3 to 6 go into columns 4 to 7, because column 3 already holds the municipality.
        for (int k = 3; k <= 6; ++k) item->setText(k + 1, r.DatoRecinto(k));
        item->setText(8, r.SuperfT > 0 ? mdlValores::CStrSingle(r.SuperfT) : QStringLiteral("-"));
        item->setText(9, r.SuperfPI > 0 ? mdlValores::CStrSingle(r.SuperfPI) : QString());
        QString descZona;
        const int zona =
            mdlFunciones::ZonaZV(r.DatoRecinto(1) + "-" + r.DatoRecinto(2) + "-" + r.DatoRecinto(3), descZona);
        if (zona > 0) item->setText(10, Num(zona) + ": " + descZona);
        if (Modo == QStringLiteral("Explotación")) item->setText(11, textoParcela);
    }

    QString totales;
    // A total of 0 drops the whole total caption, while the caption of the cultivated area stays
    // and only its figure is left blank.
    if (SupTotalP > 0) totales = " Sup. Total " + Modo + ": " + mdlValores::CStrSingle(SupTotalP);
    totales += "    Sup. cultivada " + Modo + ": " + (SupCultP > 0 ? mdlValores::CStrSingle(SupCultP) : QString());
    TotalesSup->setText(totales);
}

void clRecintos::GuardaRecintos(BDatos& BD)
{
    // The delete and the inserts share one transaction, and only Confirma at the end makes them
    // final. An empty set therefore leaves the parcel-campaign without rows.
    TransaccionBD t(BD);
    BD.Ejecutar("DELETE * FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = " + Texto(CodParcT) + " AND AÑOC = " +
                Num(AnioC) + " ");
    Recordset rs = BD.AbreDynamic("SELECT * FROM zRELPARCELAS_SIG2 ");
    for (int i = 1; i <= oRecintos.Count(); ++i) {
        const clRecinto& r = oRecintos.Item(i);
        rs.AddNew();
        // Rows go under the code of the set, not under each enclosure's own ParcelaT, so a set of
        // several parcels would be stored under one code.
        rs["CODIGOPT"] = CodParcT;
        rs["AÑOC"] = AnioC;
        for (int k = 1; k <= numCampos_; ++k) {
            const QString parte = r.DatoRecinto(k);
            // An empty part is stored as "-", and reads back as "-", not as empty.
            rs[campos_[static_cast<size_t>(k)]] = parte.isEmpty() ? QStringLiteral("-") : parte;
        }
        if (r.SuperfT > 0) rs["SUPERFTotal"] = r.SuperfT;
        if (r.SuperfPI > 0) rs["SUPERFPI"] = r.SuperfPI;
        try {
            rs.Update();
        } catch (const ErrorBD&) {
            // The pending new row is dropped before the error goes on to the caller, which also
            // skips Confirma.
            rs.CancelUpdate();
            throw;
        }
    }
    rs.Close();
    t.Confirma();
}

// The remaining keys are not renumbered: removing "k2" from three leaves "k1" and "k3", so a new
// key made from Count() + 1 would be "k3" again and Add would throw.
void clRecintos::EliminaRecinto(const QString& RecintoK) { oRecintos.Remove(RecintoK); }
