// Product, residue-limit and integrated-production readers; notebook, operator, machine
// and column readers.
#include "lists/mdlLeeCombos.h"

#include <QComboBox>
#include <QSet>
#include <QTreeWidget>

#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;
using mdlValores::Nz;

namespace mdlLeeCombos {

namespace {
// Product types are one-character texts compared as texts.
bool AntesDe(const QString& a, const QString& b) { return QString::compare(a, b) < 0; }

// Keys of a list view's items, as compared (without regard to case).
QSet<QString> ClavesDe(QTreeWidget* lvw)
{
    // Keys are case-folded here in the same way as in AgregaItemClave, so the two can be used
    // together on a list that already has items.
    QSet<QString> r;
    for (int i = 0; i < lvw->topLevelItemCount(); ++i)
        r.insert(lvw->topLevelItem(i)->data(0, Qt::UserRole).toString().toCaseFolded());
    return r;
}

// A list-view item with its key; null when the key is already there (the item is not added).
QTreeWidgetItem* AgregaItemClave(QTreeWidget* lvw, QSet<QString>& claves, const QString& clave, const QString& texto)
{
    // The folded key serves for the comparison, while the item keeps the key as it was given.
    const QString k = clave.toCaseFolded();
    if (claves.contains(k)) return nullptr;
    claves.insert(k);
    // Creating the item with the list view as parent adds it at once and gives the view its
    // ownership, so the duplicate check has to come first.
    auto* item = new QTreeWidgetItem(lvw);
    item->setText(0, texto);
    item->setData(0, Qt::UserRole, clave);
    return item;
}

// The record set's value as a list text; a Null value cannot be listed.
QString TextoNoNulo(const QVariant& v)
{
    // 94 is the Visual Basic error number for an invalid use of Null. Throwing it lets the
    // caller's handler treat it like any database error.
    if (v.isNull()) throw ErrorBD(94, QStringLiteral("Uso no válido de Null"));
    return mdlValores::CStr(v);
}
}

// ---- Products, residue limits, integrated production ----

int LeeProductos(BDatos& bd, ControlLista lst, const QString& tipo, int nivel, const QString& columna,
                 const QString&, const QString& materiaActiva, const QString& riqueza, const QString& empresa)
{
    RellenoLista relleno(lst);
    lst.Limpia();
    // A bare column name is tied to PRODUCTOS because the joined tables both have MATERIA_ACTIVA,
    // and the query could not tell which one is meant.
    const QString col = columna.contains(QLatin1Char('.')) ? columna : "PRODUCTOS." + columna;
    QString sql = "SELECT " + col + "  FROM PRODUCTOS INNER JOIN PRODUCTOS_PI "
                  " ON PRODUCTOS.MATERIA_ACTIVA = PRODUCTOS_PI.MATERIA_ACTIVA ";
    bool unTipo = true;
    // The type is compared as text: those before "3", and "5" and "8", are each listed alone. The
    // rest share one list of all types after "2" except "5", and annual crops leave "8" out of it
    // too.
    if (AntesDe(tipo, "3") || tipo == QLatin1String("5")) {
        sql += " WHERE PRODUCTOS_PI.CODDATO = " + mdlSQL::Texto(tipo) + " ";
    } else if (tipo == QLatin1String("8")) {
        sql += " WHERE PRODUCTOS_PI.CODDATO = '8' ";
    } else {
        unTipo = false;
        sql += " WHERE PRODUCTOS_PI.CODDATO > '2'  AND PRODUCTOS_PI.CODDATO <> '5' ";
        if (gTipoCultivo == QLatin1String("ANUAL")) sql += " AND PRODUCTOS_PI.CODDATO <> '8' ";
    }
    // The filter on proposed products applies when a single type was asked for; the shared list
    // ignores gSoloPPI.
    if (gSoloPPI && unTipo) sql += " AND PRODUCTOS_PI.PROPUESTOS_PI = 'SI' ";
    // Levels 1 and 2 list the column without further filters. Level 3 narrows by substance and
    // company, level 4 by substance and richness, and a filter is left out when its value is empty
    // or, for the substance, has three characters or fewer.
    if (nivel != 1 && nivel != 2) {
        if (materiaActiva.size() > 3) sql += "AND PRODUCTOS.MATERIA_ACTIVA = " + mdlSQL::Texto(materiaActiva) + " ";
        if (nivel == 3 && !empresa.isEmpty()) sql += "AND PRODUCTOS.EMPRESA = " + mdlSQL::Texto(empresa) + " ";
        if (nivel == 4 && !riqueza.isEmpty()) sql += "AND PRODUCTOS.RIQUEZA = " + mdlSQL::Texto(riqueza) + " ";
    }
    // Grouping removes the repeats that the join creates when one substance has several rows in
    // PRODUCTOS_PI.
    sql += " GROUP BY " + col + " ORDER BY " + col;
    Recordset rs = bd.AbreStatic(sql);
    if (rs.Eof()) {
        rs.Close();
        return 0;
    }
    // The count is of rows, so an empty value is included in it although the loop does not list
    // it.
    const int n = static_cast<int>(rs.RecordCount());
    while (!rs.Eof()) {
        const QString v = Nz(rs[0].Value());
        if (!v.isEmpty()) lst.Agrega(v);
        rs.MoveNext();
    }
    rs.Close();
    return n;
}

int LeeLMR(BDatos& bd, ControlLista lst, const QString& columnaLMR, const QString& columnaLMR2, const QString&)
{
    RellenoLista relleno(lst);
    // The list is not cleared here: the limits are added after whatever it already holds.
    relleno.ConservaSeleccion();
    Recordset rs = bd.AbreStatic("SELECT * FROM LMR ORDER BY M_ACTIVA ");
    if (rs.Eof()) return 0;
    // The column name doubles as a label: "LMR_ABC" leaves "ABC", which some crops show beside the
    // value.
    const QString marca = columnaLMR.mid(4);   // after "LMR_"
    while (!rs.Eof()) {
        const QVariant lmr = rs[columnaLMR].Value();
        // A Null limit is written out in words, while a number gets a slash and two decimals: 0.5
        // becomes "/0.50", with the decimal sign that Format uses.
        QString v = lmr.isNull() ? QStringLiteral("LMR No armonizado ") : "/" + mdlValores::Format(lmr, "##0.00");
        if (!columnaLMR2.isEmpty()) {
            const QVariant lmr2 = rs[columnaLMR2].Value();
            // The second limit is added for two crops, each with its own letters. With 0.5 and 1,
            // Olivo gives "/0.50M/1.00A" and Vid "/0.50V/1.00M".
            if (!lmr2.isNull() && mdlValores::IsNumeric(lmr2)) {
                const QString t2 = mdlValores::Format(lmr2, "##0.00");
                if (gCultivo == QLatin1String("Olivo")) v += "M/" + t2 + "A";
                else if (gCultivo == QLatin1String("Vid")) v += "V/" + t2 + "M";
            }
        }
        // With the label "ABC", Melocoton shows " Abc" and Horticolas " ABC". Citricos adds the
        // same three letters further down without a space.
        if (gCultivo == QLatin1String("Melocoton")) v += " " + marca.left(1) + marca.mid(1, 2).toLower();
        else if (gCultivo == QLatin1String("Horticolas")) v += " " + marca.left(3);
        QString unidad;
        if (gCultivo == QLatin1String("Citricos")) unidad = marca.left(3);
        else if (gCultivo == QLatin1String("Vid")) unidad = QStringLiteral(" ppm");
        lst.Agrega(Nz(rs["M_ACTIVA"].Value()) + " " + v + unidad);
        rs.MoveNext();
    }
    rs.Close();
    return 1;
}

int LeeDatosPI(BDatos& bd, const QString& materiaActiva, const QString& tipo, QString& noAutorizadoEn,
               QString& restriccionPI, QString& propuestosPI, QString& plagas)
{
    // The four results are emptied first, so nothing from an earlier product remains when there is
    // no row or a field is empty.
    noAutorizadoEn.clear();
    restriccionPI.clear();
    propuestosPI.clear();
    plagas.clear();
    QString sql = "SELECT * FROM PRODUCTOS_PI WHERE MATERIA_ACTIVA = " + mdlSQL::Texto(materiaActiva) + " ";
    // For the other types no CODDATO filter is added, so the row may belong to any type of that
    // substance. One row is read, and the query sets no order among several.
    if (tipo == QLatin1String("5") || AntesDe(tipo, "3")) sql += "AND CODDATO = " + mdlSQL::Texto(tipo) + " ";
    Recordset rs = bd.AbreStatic(sql);
    if (!rs.Eof()) {
        auto copia = [&](const char* campo, QString& destino) {
            const QString v = Nz(rs[QLatin1String(campo)].Value());
            if (!v.isEmpty()) destino = v;
        };
        copia("NO_AUTORIZADO_EN", noAutorizadoEn);
        copia("RESTRICCION_PI", restriccionPI);
        copia("PROPUESTOS_PI", propuestosPI);
        copia("PLAGAS", plagas);
    }
    rs.Close();
    // The result is 1 even when no row was found; the caller can tell from the texts, which are
    // then empty.
    return 1;
}

// ---- Notebooks, operators, machines, column values ----

int BuscaClave(QTreeWidget* lvw, const QString& clave)
{
    // Compares the stored keys without regard to case, as AgregaItemClave does, and gives the
    // position of the first match or -1.
    for (int i = 0; i < lvw->topLevelItemCount(); ++i)
        if (lvw->topLevelItem(i)->data(0, Qt::UserRole).toString().compare(clave, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int LeeCuadernos(BDatos& bd, QTreeWidget* lvw, int anio, const QString& tipo, const QString& modo)
{
    RellenoLista relleno(lvw);
    try {
        QString sql = "SELECT * FROM D_CUADERNOS WHERE ANIO = " + QString::number(anio) + " ";
        // The type is looked for from the third character of the code: two characters of any kind,
        // then tipo, then anything. Crop 11 takes all the notebooks of the year.
        if (gNumCultivo != 11) sql += "AND CODIGO LIKE " + mdlSQL::Texto("??" + tipo + "*") + " ";
        sql += "ORDER BY CODIGO ASC";
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return 0;
        // The view is not cleared, so the keys already in it are collected first and count as
        // taken for the new notebooks.
        QSet<QString> claves = ClavesDe(lvw);
        while (!rs.Eof()) {
            const QString codigo = Nz(rs["CODIGO"].Value()).trimmed();
            if (!codigo.isEmpty()) {
                QTreeWidgetItem* item = AgregaItemClave(lvw, claves, codigo, codigo);
                // A repeated code ends the reading: the handler below shows its message and 0 is
                // returned, while the notebooks added so far remain in the view.
                if (!item) throw ErrorBD(35602, QStringLiteral("La clave no es única en la colección"));
                const QString explotacion = Nz(rs["DATO3"].Value());
                if (modo == QLatin1String("ADEXPLOT") && !explotacion.isEmpty()) item->setText(1, explotacion);
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        ui::MsgBox(QStringLiteral("Error al leer datos Cuadernos Explotación"), ui::vbExclamation);
        return 0;
    }
    return 1;
}

// Fills the list with the years that have notebooks, newest first, shown as campaign names when
// etiquetas is set. The type filter uses the same code pattern as LeeCuadernos, and it is left out
// for crop 11 or an empty type.
void LeeCampaniasCuadernos(BDatos& bd, ControlLista ctl, bool etiquetas, const QString& tipo)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    QString sql = "SELECT DISTINCT ANIO FROM D_CUADERNOS ";
    if (!tipo.isEmpty() && gNumCultivo != 11) sql += "WHERE CODIGO LIKE " + mdlSQL::Texto("??" + tipo + "*") + " ";
    sql += "ORDER BY ANIO DESC";
    Recordset rs = bd.AbreStatic(sql);
    while (!rs.Eof()) {
        const QVariant v = rs[0].Value();
        if (!v.isNull()) {   // notebooks without a campaign add no year
            const QString anio = QString::number(mdlValores::CLng(v));
            ctl.Agrega(etiquetas ? mdlCampania::NombreCampania(anio) : anio);
        }
        rs.MoveNext();
    }
    rs.Close();
}

int LeeOperadores(BDatos& bd, ControlLista ctl, const QString& tabla, int anio)
{
    RellenoLista relleno(ctl);
    ctl.Limpia();
    try {
        const bool agenda = tabla.compare(QLatin1String("D_AGENDA"), Qt::CaseInsensitive) == 0;
        QString sql = "SELECT * FROM " + tabla + " ";
        // D_AGENDA holds the names in its own rows, of which TIPODATO 22 is taken. Other tables
        // hold a code and a year, and their names are looked up in D_AGENDA.
        if (agenda) sql += "WHERE TIPODATO = 22 ORDER BY CODIGO";
        else {
            // A year of 1900 or less means no year filter, so the operators of all years are
            // listed in order of code and year.
            if (anio > 1900) sql += "WHERE AÑOC = " + QString::number(anio) + " ";
            sql += "ORDER BY CODOPI, AÑOC";
        }
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return 0;
        while (!rs.Eof()) {
            QString codigo, nombre;
            if (agenda) {
                codigo = Nz(rs["CODIGO"].Value());
                for (const char* c : {"DATO1", "DATO2", "DATO3"}) {
                    const QVariant v = rs[QLatin1String(c)].Value();
                    if (!v.isNull()) nombre += mdlValores::CStr(v) + " ";
                }
                nombre = nombre.trimmed();
            } else {
                codigo = Nz(rs["CODOPI"].Value());
                // first name and surnames with one space between them, as the agenda shows them
                QStringList partes;
                for (const char* c : {"DATO1", "DATO2", "DATO3"}) {
                    // Each part of the name is a separate query, three for every operator listed,
                    // so a long list costs many lookups.
                    const QString p = mdlFunciones::LeeDato(bd, "D_AGENDA", "CODIGO", codigo, "TIPODATO", "", 22,
                                                            QLatin1String(c)).trimmed();
                    if (!p.isEmpty()) partes << p;
                }
                nombre = partes.join(QLatin1Char(' '));
            }
            ctl.Agrega(codigo + " - " + nombre);
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        return 0;
    }
    return 1;
}

QString ClaveMaquina(const QString& tipo, const QString& marcaModelo, const QString& idMaquina)
{
    // The separator is a broken bar with a space on each side. Type "T", model "M" and number "7"
    // give "KT ¦ M ¦ 7", so code that builds or splits such keys must use exactly this form.
    const QString sep = QStringLiteral(" \u00A6 ");
    return "K" + tipo + sep + marcaModelo + sep + idMaquina;
}

int LeeMaquinas(BDatos& bd, QComboBox* cmb, bool limpia, const QString& grupo, bool conAnadir, bool conBorrar)
{
    RellenoLista relleno(cmb);
    // Without limpia the machines are added to those already in the box, which allows several
    // groups to be gathered by repeated calls.
    if (limpia) cmb->clear();
    else relleno.ConservaSeleccion();
    try {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_MAQUINAS WHERE GRUPO = " + mdlSQL::Texto(grupo) +
                                     " ORDER BY TIPO, MARCAMODELO, IDMAQUINA");
        // A group without machines returns before the two extra entries are added, so the box then
        // gets neither of them.
        if (rs.Eof()) return 0;
        auto agrega = [cmb](const QString& texto, const QString& clave) {
            // An entry whose key is already in the box is skipped. This keeps the extra entries
            // from being repeated when the box is filled by more than one call.
            for (int i = 0; i < cmb->count(); ++i)
                if (cmb->itemData(i, Qt::UserRole).toString().compare(clave, Qt::CaseInsensitive) == 0) return;
            cmb->addItem(texto, clave);
        };
        // The keys of the extra entries do not start with "K", so they cannot be equal to a key
        // made by ClaveMaquina.
        if (conBorrar) agrega(QStringLiteral("Borrar dato"), QStringLiteral("Borrar~"));
        if (conAnadir) agrega(QStringLiteral("Añadir máquina"), QStringLiteral("Añadir~"));
        while (!rs.Eof()) {
            const QString tipo = Nz(rs["TIPO"].Value());
            const QString marca = Nz(rs["MARCAMODELO"].Value());
            const QString id = Nz(rs["IDMAQUINA"].Value());
            agrega(tipo + " " + marca + " " + id, ClaveMaquina(tipo, marca, id));
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        return 0;
    }
    return 1;
}

int LeeValoresColumna(BDatos& bd, const QString& modo, ControlLista lst, const QString& tabla,
                      const QString& columna, const QString& campoFiltro, const QString& valorFiltro)
{
    RellenoLista relleno(lst);
    lst.Limpia();
    try {
        QString sql = "SELECT " + columna + " FROM " + tabla + " ";
        if (!campoFiltro.isEmpty()) sql += " WHERE " + campoFiltro + " = " + mdlSQL::Texto(valorFiltro) + " ";
        sql += " GROUP BY " + columna + " ORDER BY " + columna;
        Recordset rs = bd.AbreStatic(sql);
        const int n = static_cast<int>(rs.RecordCount());
        // A column named ESPECIE gets no extra items. For the others they are added when there are
        // rows, and they are not part of the returned count.
        if (n > 0 && columna.toUpper() != QLatin1String("ESPECIE")) {
            lst.Agrega(ItemSinDato);
            if (modo == QLatin1String("Teclear")) lst.Agrega(ItemTeclearDato);
        }
        while (!rs.Eof()) {
            // A Null value stops the reading here: its message is shown and 0 is returned, with
            // the earlier items left in the list.
            lst.Agrega(TextoNoNulo(rs[0].Value()));
            rs.MoveNext();
        }
        rs.Close();
        return n;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return 0;
    }
}

int LlenaListaParcelasCE(BDatos& bd, QTreeWidget* lvw, const QString& codCuaderno, int anio, int ciclo)
{
    RellenoLista relleno(lvw);
    lvw->clear();
    // The result is 1 when every parcel has its order value, -2 when some parcel lacks it, and 0
    // when there are no parcels, a key is repeated or the database fails.
    int resultado = 1;
    try {
        QString sql = "SELECT * FROM D_PARCELAS WHERE DATO" + QString::number(gNumDatoCuaderno) + " = " +
                      mdlSQL::Texto(codCuaderno) + " ";
        if (gCultivo == QLatin1String("Horticolas"))
            sql += "AND CODIGOPT LIKE " + mdlSQL::Texto(QString("__-___-___-_____-__-__").replace(QLatin1Char('_'), QLatin1Char('?')) + QString::number(ciclo)) + " ";
        sql += "ORDER BY " + gDatoCodParcCE;
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return 0;
        QSet<QString> claves;
        while (!rs.Eof()) {
            const QVariant orden = rs[gDatoCodParcCE].Value();
            QString texto;
            if (orden.isNull()) {
                texto = QStringLiteral("-");
                // A parcel without an order value is still listed; it just changes the final
                // result to -2.
                resultado = -2;
            } else {
                texto = mdlValores::CStr(orden);
                if (texto.isEmpty()) resultado = -2;
                // Shorter texts are padded on the left to six characters, so that numbers line up
                // and sort properly as text: "12" gets four spaces and comes before "100".
                if (texto.size() < 6) texto = texto.rightJustified(6, QLatin1Char(' '));
            }
            const QString codigoPT = Nz(rs["CODIGOPT"].Value());
            const QString prov = Nz(rs["CODPROVINCIA"].Value());
            const QString term = Nz(rs["CODTERMINO"].Value());
            // The key joins the year passed by the caller and the parcel code, so the same code
            // under two campaigns gives one key and is caught below.
            QTreeWidgetItem* item = AgregaItemClave(lvw, claves, "~" + QString::number(anio) + codigoPT, texto);
            if (!item) return 0;   // a parcel listed twice (two campaigns under one notebook code)
            // Skips the first seven characters of the code, which in the mask above are the
            // two-character and three-character groups with their dashes.
            item->setText(1, TextoParcela(codigoPT.mid(7), Nz(rs["DATO1"].Value())));
            // Province and town names come from the common database and not from bd, and are shown
            // as the name with its code in brackets. The town needs both codes for its lookup.
            item->setText(2, mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, "", "", 0,
                                                   "DESCPROVINCIA") + " (" + prov + ")");
            item->setText(3, mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODPROVINCIA", prov, "CODTERMINO",
                                                   term, 0, "DESCTERMINO") + " (" + term + ")");
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        return 0;
    }
    return resultado;
}
}
