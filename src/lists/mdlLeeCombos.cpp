// Province, municipality, campaign and parcel lists.
#include "lists/mdlLeeCombos.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <algorithm>

#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"

using namespace mdlVariables;

namespace mdlLeeCombos {

namespace {

// Turns a code or year column into item data; Nz comes first so that a null column still reaches
// Val as a plain value. A code loses its leading zeros here ("04" becomes 4), and
// CodProvinciaDeDato and CodTerminoDeDato pad them back.
int Numero(const QVariant& v)
{
    return static_cast<int>(mdlValores::Val(mdlValores::Nz(v)));
}

// The cycle filter applies to vegetables only.
QString FiltroCiclo(int ciclo)
{
    // The text opens with " AND ", so it can only follow a query that already has its WHERE
    // clause; LeeCampanias, which may have none yet, cuts those five characters off. For other
    // crops, or a cycle of 0 or less, the result is empty and appending it changes nothing.
    if (gCultivo == QLatin1String("Horticolas") && ciclo > 0)
        return " AND D_PARCELAS.MARCA2 = " + QString::number(ciclo) + " ";
    return {};
}

QString NombreProvincia(const QString& cod)
{
    return mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", cod, "", "", 0, "DESCPROVINCIA");
}

// A municipality is looked up by its code and its province together, because the code alone does
// not identify it: "-11", for instance, exists in several provinces.
QString NombreTermino(const QString& codProv, const QString& codTerm)
{
    return mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", codTerm, "CODPROVINCIA", codProv, 0,
                                 "DESCTERMINO");
}

// Adds, for each province code of the query's first column, its name (codes without a
// name are left out); item data the numeric code.
void AgregaProvinciasConNombre(BDatos& bd, const ControlLista& ctl, const QString& sql)
{
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        const QString cod = mdlValores::Nz(rs[0].Value());
        const QString nombre = NombreProvincia(cod);
        // Each code costs one more lookup in the common database, made while the record set is
        // open. The name cannot come from a join here, since the codes are read from bd and the
        // names from gBDComun().
        if (!nombre.isEmpty()) ctl.Agrega(nombre, Numero(cod));
        rs.MoveNext();
    }
    rs.Close();
}

// Joins the conditions of a campaign query: the first one opens the WHERE clause.
void Condicion(QString& sql, bool& hayWhere, const QString& condicion)
{
    // Starting from hayWhere = false, "ANIO = 2012" adds " WHERE ANIO = 2012 " and a following
    // "MARCA = True" adds " AND MARCA = True ". The caller must pass the same flag to each call
    // for one query.
    sql += (hayWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condicion + QStringLiteral(" ");
    hayWhere = true;
}

QString TextoAnio(const QVariant& anio, bool etiquetas)
{
    const QString t = QString::number(Numero(anio));
    return etiquetas ? mdlCampania::NombreCampania(t) : t;
}
}

// Only the first eight characters are compared, so a longer text with the same beginning also
// matches, while a text shorter than eight never does.
bool EsItemSinDato(const QString& texto) { return texto.left(8) == ItemSinDato.left(8); }
bool EsItemAnadirDato(const QString& texto) { return texto.left(8) == ItemAnadirDato.left(8); }
bool EsItemTeclearDato(const QString& texto) { return texto.left(8) == ItemTeclearDato.left(8); }

QString CodProvinciaDeDato(int dato)
{
    // 4 gives "04" and 28 stays "28"; padding never shortens a longer number.
    return QString::number(dato).rightJustified(2, QLatin1Char('0'));
}

QString CodTerminoDeDato(int dato)
{
    // The sign is set apart before padding so that the zeros go after it: -5 gives "-05" and -11
    // gives "-11". right(2) keeps just the last two digits. Positive numbers take three, so 91
    // gives "091".
    if (dato < 0) return "-" + QString::number(-dato).rightJustified(2, QLatin1Char('0')).right(2);
    return QString::number(dato).rightJustified(3, QLatin1Char('0'));
}

// ---- Provinces, municipalities and campaigns ----

void LeeProvincias(BDatos&, ControlLista cmb, bool conGuiones)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    QString sql = "SELECT * FROM B_PROVINCIAS ";
    // The asterisk is the engine's wildcard for any run of characters, so this leaves out the
    // codes that begin with a hyphen.
    if (!conGuiones) sql += " WHERE CODPROVINCIA NOT LIKE '-*'";
    sql += " ORDER BY DESCPROVINCIA ASC";
    // The provinces come from the common database; the BDatos argument is unnamed and plays no
    // part.
    Recordset rs = gBDComun().AbreStatic(sql);
    while (!rs.Eof()) {
        cmb.Agrega(mdlValores::Nz(rs["DESCPROVINCIA"].Value()), Numero(rs["CODPROVINCIA"].Value()));
        rs.MoveNext();
    }
    rs.Close();
}

// Both branches of the year test open the WHERE clause, which is why the later conditions can
// simply begin with AND. The query ends at its GROUP BY, leaving the caller to append an ORDER BY,
// as LeeProvinciasParcelas does.
QString SqlProvinciasParcelas(int anio, bool conGuiones, bool soloMarcadas, int ciclo)
{
    QString sql = "SELECT CODPROVINCIA FROM D_PARCELAS ";
    if (anio > 0) sql += " WHERE ANIO = " + QString::number(anio) + " ";
    else sql += " WHERE ANIO > 0 ";
    if (soloMarcadas) sql += " AND D_PARCELAS.MARCA = True ";
    sql += FiltroCiclo(ciclo);
    if (!conGuiones) sql += " AND CODPROVINCIA NOT LIKE '-*' ";
    sql += " GROUP BY CODPROVINCIA";
    return sql;
}

void LeeProvinciasParcelas(BDatos& bd, ControlLista cmb, int anio, bool conGuiones, bool soloMarcadas, int ciclo)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    AgregaProvinciasConNombre(bd, cmb,
                              SqlProvinciasParcelas(anio, conGuiones, soloMarcadas, ciclo) + " ORDER BY CODPROVINCIA");
}

void LeeProvinciasEstaciones(BDatos& bd, ControlLista ctl)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    AgregaProvinciasConNombre(bd, ctl,
                              "SELECT CODPROVINCIA  FROM ESTACIONES  GROUP BY CODPROVINCIA  ORDER BY CODPROVINCIA ");
}

void LeeTerminos(BDatos&, ControlLista cmb, const QString& codProvincia, bool conGuiones)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    QString sql = "SELECT * FROM B_TERMINOS WHERE CODPROVINCIA = " + mdlSQL::Texto(codProvincia);
    if (!conGuiones) sql += " AND CODTERMINO NOT LIKE '-*'";
    sql += " ORDER BY CODTERMINO ASC ";
    Recordset rs = gBDComun().AbreStatic(sql);
    while (!rs.Eof()) {
        cmb.Agrega(mdlValores::Nz(rs["DESCTERMINO"].Value()), Numero(rs["CODTERMINO"].Value()));
        rs.MoveNext();
    }
    rs.Close();
}

// The mode argument is unnamed because it does not alter the query: rows with code "-11" are
// returned in every mode, and LeeTerminosParcelas decides whether to show them. As in
// SqlProvinciasParcelas, no ORDER BY is included.
QString SqlTerminosParcelas(const QString& codProvincia, int anio, const QString&, bool soloMarcadas, int ciclo)
{
    QString sql = "SELECT CODTERMINO  FROM D_PARCELAS  WHERE CODPROVINCIA = " + mdlSQL::Texto(codProvincia);
    if (soloMarcadas) sql += " AND MARCA = True ";
    sql += FiltroCiclo(ciclo);
    if (anio > 0) sql += " AND ANIO = " + QString::number(anio) + " ";
    sql += " GROUP BY CODTERMINO";
    return sql;
}

void LeeTerminosParcelas(BDatos& bd, ControlLista cmb, const QString& codProvincia, int anio, const QString& modo,
                         bool soloMarcadas, int ciclo)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    // This item is added before reading and does not depend on the parcels, so it is there even
    // when the query returns no rows.
    if (modo == QLatin1String("SIEMPRE")) cmb.Agrega(ItemProvincial, DatoProvincial);
    Recordset rs =
        bd.AbreStatic(SqlTerminosParcelas(codProvincia, anio, modo, soloMarcadas, ciclo) + " ORDER BY CODTERMINO");
    while (!rs.Eof()) {
        const QString cod = mdlValores::Nz(rs[0].Value());
        QString nombre = NombreTermino(codProvincia, cod);
        // the reference list names the province-wide pseudo-municipality of each province, not
        // the one of parcels of several provinces (average parcels): it takes the same name
        if (nombre.isEmpty() && cod == QLatin1String("-11")) nombre = ItemProvincial;
        // A "-11" row is listed only in mode "SICONDATOS". In "SIEMPRE" the item is already at the
        // top and would appear twice; in other modes it stays hidden. Any other code, negative
        // ones included, needs only a name.
        if (!nombre.isEmpty() && (cod != QLatin1String("-11") || modo == QLatin1String("SICONDATOS")))
            cmb.Agrega(nombre, Numero(cod));
        rs.MoveNext();
    }
    rs.Close();
}

void LeeCampanias(BDatos& bd, ControlLista cmb, const QString& codProvincia, const QString& codTermino,
                  const QString& codParcela, bool etiquetas, bool soloMarcadas, int ciclo)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    // Each filter is optional and an empty code means no restriction, so with no filters at all
    // the query has no WHERE clause. Condicion is used because any of the five conditions may turn
    // out to be the first.
    QString sql = "SELECT DISTINCT ANIO FROM D_PARCELAS ";
    bool hayWhere = false;
    if (!codProvincia.isEmpty()) Condicion(sql, hayWhere, "CODPROVINCIA = " + mdlSQL::Texto(codProvincia));
    if (!codTermino.isEmpty()) Condicion(sql, hayWhere, "CODTERMINO = " + mdlSQL::Texto(codTermino));
    if (!codParcela.isEmpty()) Condicion(sql, hayWhere, "CODPARCELA = " + mdlSQL::Texto(codParcela));
    if (soloMarcadas) Condicion(sql, hayWhere, "MARCA = True");
    const QString ciclos = FiltroCiclo(ciclo);
    // Condicion supplies its own WHERE or AND, so the filter's connector has to go; left in, it
    // would give "WHERE  AND" when the cycle is the only condition.
    if (!ciclos.isEmpty()) Condicion(sql, hayWhere, ciclos.mid(5));   // without its leading " AND "
    sql += " ORDER BY ANIO";
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        cmb.Agrega(TextoAnio(rs[0].Value(), etiquetas));
        rs.MoveNext();
    }
    rs.Close();
}

void LeeCampaniasMedias(BDatos& bd, ControlLista cmb, const QString& codProvincia, const QString& codTermino,
                        const QString& codParcela, bool etiquetas, bool soloMarcadas, bool conMedias, int ciclo)
{
    RellenoLista relleno(cmb);
    cmb.Limpia();
    // The null test opens the WHERE clause so that each later filter can start with AND. It also
    // drops rows without a province, which LeeCampanias keeps when no province is given.
    QString sql = "SELECT DISTINCT ANIO FROM D_PARCELAS WHERE CODPROVINCIA IS NOT NULL ";
    if (!codProvincia.isEmpty()) sql += " AND CODPROVINCIA = " + mdlSQL::Texto(codProvincia) + " ";
    if (!codTermino.isEmpty()) sql += " AND CODTERMINO = " + mdlSQL::Texto(codTermino) + " ";
    if (!codParcela.isEmpty()) sql += " AND CODPARCELA = " + mdlSQL::Texto(codParcela) + " ";
    if (soloMarcadas) sql += " AND MARCA = True ";
    sql += FiltroCiclo(ciclo);
    // This removes the means year 1111 and anything below it, such as a year 0.
    if (!conMedias) sql += " AND ANIO > 1111 ";
    sql += " ORDER BY ANIO ASC ";
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        const QVariant anio = rs[0].Value();
        // The means year is caught before TextoAnio, so it reads "MEDIAS" whether or not campaign
        // labels were asked for.
        cmb.Agrega(Numero(anio) == AnioMedias ? ItemMedias : TextoAnio(anio, etiquetas));
        rs.MoveNext();
    }
    rs.Close();
}

// ---- Parcels ----

QString TextoParcela(const QString& codParcela, const QString& identificacion)
{
    switch (gPrefsInicio.ModoListParc) {
    case 1: return codParcela + " " + identificacion;
    case 2: return identificacion + " " + codParcela;
    case 3: return identificacion;
    case 4: return codParcela;
    default: return {};
    }
}

void LeeParcelas(BDatos& bd, ControlLista ctl, const QString& codProvincia, const QString& codTermino, int anio,
                 int selector, bool soloMarcadas, int ciclo)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    // The control has already been emptied here, but the shared code and name arrays keep their
    // earlier contents; the same holds when the query returns no rows.
    if (anio == -1) return;
    const bool conMarca = selector == 5;
    QString sql = "SELECT CODPARCELA, DATO1";
    // MARCA is selected only when it will be used, and must then also appear in the GROUP BY.
    // Grouping gives one row per distinct combination: with every campaign listed, a parcel whose
    // name changed appears once for each name.
    if (conMarca) sql += ", MARCA ";
    sql += " FROM D_PARCELAS WHERE CODPROVINCIA = " + mdlSQL::Texto(codProvincia) +
           " AND CODTERMINO = " + mdlSQL::Texto(codTermino) + " ";
    if (soloMarcadas) sql += " AND MARCA = True ";
    sql += FiltroCiclo(ciclo);
    if (anio > 0) sql += " AND ANIO = " + QString::number(anio) + " ";
    const int modo = gPrefsInicio.ModoListParc;
    // The order follows what the item text begins with: the code in modes 1 and 4, the name in
    // modes 2 and 3. Modes outside 1 to 4 also sort by name, though TextoParcela gives them an
    // empty text.
    if (modo == 1 || modo == 4) {
        sql += " GROUP BY CODPARCELA, DATO1";
        if (conMarca) sql += ", MARCA ";
        sql += " ORDER BY CODPARCELA ASC";
    } else {
        sql += " GROUP BY DATO1, CODPARCELA";
        if (conMarca) sql += ", MARCA ";
        sql += " ORDER BY DATO1 ASC ";
    }
    Recordset rs = bd.AbreStatic(sql);
    if (rs.Eof()) return;
    const long n = rs.RecordCount();
    QStringList& codigos = selector == 0 ? gCodParcelas : gCodParcelas2;
    QStringList& nombres = selector == 0 ? gNomParcelas : gNomParcelas2;
    // The arrays are replaced, not extended, and sized before the loop because it writes by index.
    // For 10 parcels they hold 12 entries: 0 to 9 filled and the last two empty.
    codigos = QStringList(n + 2, QString());
    nombres = QStringList(n + 2, QString());
    for (int i = 0; !rs.Eof(); ++i) {
        const QString cod = mdlValores::Nz(rs["CODPARCELA"].Value());
        const QString nom = mdlValores::Nz(rs["DATO1"].Value());
        // Two numbers are in play: i, kept as item data, is the index into both arrays, while item
        // is what Agrega returns and is the one Marca needs.
        const int item = ctl.Agrega(TextoParcela(cod, nom), i);
        nombres[i] = nom;
        codigos[i] = cod;
        if (conMarca) ctl.Marca(item, rs["MARCA"].toBool());
        rs.MoveNext();
    }
    rs.Close();
}

void LeeParcelasCombo(BDatos& bd, int modoBusca, ControlLista cmb, const QString& codProvincia,
                      const QString& codTermino, int anio, bool soloMarcadas, int ciclo)
{
    // Selector 0 means that this call refills gCodParcelas and gNomParcelas, replacing the codes
    // and names of the previous list.
    LeeParcelas(bd, cmb, codProvincia, codTermino, modoBusca == 1 ? anio : 0, 0, soloMarcadas, ciclo);
}

void LeeParcelasReferencia(BDatos& bd, int anio, ControlLista lst, const QString& campoReferencia,
                           const QString& campoExtra, const QString& valorExtra)
{
    RellenoLista relleno(lst);
    lst.Limpia();
    lst.Agrega(ItemSinDato);
    lst.Agrega(ItemParcelaReferencia);
    // The pattern matches the beginning of ItemParcelaReferencia, "(X". campoReferencia and
    // campoExtra go into the SQL as they are and must be column names; only valorExtra is quoted
    // as a value.
    QString sql = "SELECT DATO1, CODPROVINCIA, CODTERMINO, CODPARCELA FROM D_PARCELAS WHERE " + campoReferencia +
                  " LIKE '(X*' ";
    if (anio > 0) sql += "AND ANIO = " + QString::number(anio) + " ";
    if (!valorExtra.isEmpty()) sql += "AND " + campoExtra + " = " + mdlSQL::Texto(valorExtra) + " ";
    sql += "GROUP BY DATO1, CODPROVINCIA, CODTERMINO, CODPARCELA "
           "ORDER BY DATO1, CODPROVINCIA, CODTERMINO, CODPARCELA";
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        QString nom = mdlValores::Nz(rs["DATO1"].Value());
        // Names of up to 20 characters are filled to 21, so at least one space separates them from
        // the code and the codes line up from character 22. Longer names are not cut, and push the
        // code to the right.
        if (nom.size() <= 20) nom = nom.leftJustified(21, QLatin1Char(' '));
        lst.Agrega(nom + mdlValores::Nz(rs["CODPROVINCIA"].Value()) + "-" + mdlValores::Nz(rs["CODTERMINO"].Value()) +
                   "-" + mdlValores::Nz(rs["CODPARCELA"].Value()));
        rs.MoveNext();
    }
    rs.Close();
}

void LeeMedias(BDatos& bd, ControlLista ctl, int anio)
{
    {
        RellenoLista relleno(ctl);
        ctl.Limpia();
        QString sql = "SELECT * FROM B_MEDIAS2 ";
        if (anio > 0) sql += "WHERE ANIO = " + QString::number(anio) + " ";
        sql += "ORDER BY DESCMEDIA ";
        Recordset rs = bd.AbreStatic(sql);
        // an unreadable row ends the list quietly
        SinErrorBD([&] {
            // Only the row loop is guarded: items added before a failing row stay in the list,
            // whereas an error on opening the query above passes to the caller.
            while (!rs.Eof()) {
                QString desc = mdlValores::Nz(rs["DESCMEDIA"].Value());
                if (desc.size() <= 20) desc = desc.leftJustified(21, QLatin1Char(' '));
                // For a name of up to 21 characters the code starts at character 24: 21 for the
                // name and 2 for "- ". Changing the padding or the separator would break whoever
                // reads the code back from that position.
                ctl.Agrega(desc + "- " + mdlValores::Nz(rs["CODMEDIA"].Value()));
                rs.MoveNext();
            }
        });
        rs.Close();
    }
    // The choice is made after the inner block has closed and relleno has been destroyed, so it
    // counts as a selection and not as part of the filling. An empty list is left without one.
    if (ctl.Cuenta() > 0) ctl.Selecciona(0);
}
}

void mdlLeeCombos::OrdenaLista(QListWidget* lst)
{
    QList<QListWidgetItem*> items;
    {
        // Signals stay blocked while the list is emptied and refilled. takeItem hands ownership of
        // each item to this function and addItem gives it back, so the same objects return with
        // their data, and every item taken must be added again.
        const QSignalBlocker bloqueo(lst);
        while (lst->count() > 0) items << lst->takeItem(0);
        // The stable sort keeps lines that the engine's collation considers equal in their
        // previous order. ComparaJet works on UTF-8 bytes with explicit lengths, hence the
        // conversion of both texts.
        std::stable_sort(items.begin(), items.end(), [](const QListWidgetItem* a, const QListWidgetItem* b) {
            const QByteArray ua = a->text().toUtf8(), ub = b->text().toUtf8();
            return bd::ComparaJet(ua.constData(), int(ua.size()), ub.constData(), int(ub.size())) < 0;
        });
        for (auto* it : items) lst->addItem(it);
    }
}

void mdlLeeCombos::OrdenaPorNombre(QComboBox* cmb)
{
    QList<QPair<QString, QVariant>> items;
    // Only the text and the Qt::UserRole data are copied, because the entries are created anew
    // below; an icon or data under another role would not survive.
    for (int i = 0; i < cmb->count(); ++i) items.append({cmb->itemText(i), cmb->itemData(i)});
    // The Spanish collation places "Ñ" between N and O and accented vowels beside the plain ones,
    // which a comparison by character code would not do.
    QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(),
                     [&orden](const auto& a, const auto& b) { return orden.compare(a.first, b.first) < 0; });
    const QSignalBlocker bloqueo(cmb);
    cmb->clear();
    for (const auto& it : items) cmb->addItem(it.first, it.second);
    // A combo box makes the first entry added to an empty list current by itself, so the selection
    // has to be cleared after refilling. The blocker is still active, so listeners on the combo
    // box hear nothing of the change.
    cmb->setCurrentIndex(-1);
}
