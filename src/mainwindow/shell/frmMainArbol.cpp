// The parcel tree of the main window: the parcels of the campaign shown grouped by province
// and municipality, by holding or by technician. Group nodes are built at once; the parcels of
// a group are read only when it is opened or holds the parcel being loaded. A click on a
// parcel moves the whole window to it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/EleccionTeclado.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {

constexpr int kRolClave = Qt::UserRole;        // node key: "k" followed by a value
constexpr int kRolImagen = Qt::UserRole + 1;   // picture key: "C1" group, "TE" municipality, "PA" parcel
const QString kSinDatoArbol = QStringLiteral("Sindato");

QIcon Imagen(const QString& clave)
{
    // made once: the style builds its icons anew on every request
    static const QIcon parcela = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    static const QIcon termino = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    static const QIcon grupo = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    if (clave == QLatin1String("PA")) return parcela;
    if (clave == QLatin1String("TE")) return termino;
    return grupo;
}

// Keys are compared without regard to case, as the tree's own keys were.
QString Indice(const QString& clave) { return clave.toUpper(); }

// Every node of the tree by key.
QHash<QString, QTreeWidgetItem*> Nodos(QTreeWidget* tvw)
{
    QHash<QString, QTreeWidgetItem*> r;
    for (QTreeWidgetItemIterator it(tvw); *it; ++it) r.insert(Indice((*it)->data(0, kRolClave).toString()), *it);
    return r;
}

// A node under 'padre', or a node of its own that is added to its parent later (nullptr).
QTreeWidgetItem* NuevoNodo(QTreeWidgetItem* padre, const QString& clave, const QString& texto, const QString& imagen)
{
    auto* n = padre ? new QTreeWidgetItem(padre, QStringList{texto}) : new QTreeWidgetItem(QStringList{texto});
    n->setData(0, kRolClave, clave);
    n->setData(0, kRolImagen, imagen);
    n->setIcon(0, Imagen(imagen));
    // groups and municipalities can be opened before their parcels have been read
    if (imagen != QLatin1String("PA")) n->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return n;
}

// A holding or technician that is blank counts as no value, as a Null one does.
bool SinValor(const QVariant& v) { return v.isNull() || mdlValores::CStr(v).trimmed().isEmpty(); }

// The filters the selection lists use: marked parcels only, and the vegetables cycle.
QString Filtros(bool soloMarcadas, int ciclo)
{
    QString s;
    if (soloMarcadas) s += QStringLiteral(" AND D_PARCELAS.MARCA = True ");
    if (gNumCultivo == 10 && ciclo > 0) s += QStringLiteral(" AND D_PARCELAS.MARCA2 = ") + QString::number(ciclo) + " ";
    return s;
}
}  // namespace

namespace mdlLeeCombos {

QString ClaveNodo(const QTreeWidgetItem* n) { return n ? n->data(0, kRolClave).toString() : QString(); }
QString ImagenNodo(const QTreeWidgetItem* n) { return n ? n->data(0, kRolImagen).toString() : QString(); }

QTreeWidgetItem* BuscaNodo(QTreeWidget* tvw, const QString& clave)
{
    const QString buscada = Indice(clave);
    for (QTreeWidgetItemIterator it(tvw); *it; ++it)
        if (Indice((*it)->data(0, kRolClave).toString()) == buscada) return *it;
    return nullptr;
}

void LlenaArbolGrupos(BDatos& bd, QTreeWidget* tvw, const QString& raiz, const QString& campo, int anio,
                      bool soloMarcadas, int ciclo)
{
    tvw->clear();
    auto* nodoRaiz = new QTreeWidgetItem(tvw, {raiz});
    nodoRaiz->setData(0, kRolClave, "k" + raiz);
    nodoRaiz->setData(0, kRolImagen, "C1");
    nodoRaiz->setIcon(0, Imagen("C1"));
    if (campo.isEmpty()) return;   // the crop keeps no such datum: the root alone
    try {
        Recordset rs = bd.AbreStatic("SELECT DISTINCT " + campo + " FROM D_PARCELAS WHERE ANIO = " +
                                     QString::number(anio) + Filtros(soloMarcadas, ciclo));
        if (rs.Eof()) return;   // a campaign without parcels: the root alone
        const bool provincias = campo == QLatin1String("CODPROVINCIA");
        QSet<QString> vistos;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant v = rs[campo];
            if (SinValor(v)) continue;
            const QString valor = mdlValores::CStr(v);
            if (vistos.contains(Indice(valor))) continue;
            vistos.insert(Indice(valor));
            QString texto = valor;
            if (provincias)
                texto = mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", valor, QString(), QString(),
                                              0, "DESCPROVINCIA");
            NuevoNodo(nodoRaiz, "k" + valor, texto, "C1");
        }
        if (!provincias) NuevoNodo(nodoRaiz, "k" + kSinDatoArbol, " Sin Dato", "C1");
    } catch (const ErrorBD&) {
        // a query that cannot run leaves the groups read so far
    }
}

void LlenaArbolParcelas(BDatos& bd, QTreeWidget* tvw, QString& campoGrupo, const QString& tipo, int anio,
                        bool soloMarcadas, int ciclo, QString& valorGrupo)
{
    if (campoGrupo.isEmpty()) return;
    const bool municipios = tipo == QLatin1String("CODTERMINO");
    QString sql = "SELECT CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, DATO1";
    if (campoGrupo != QLatin1String("CODPROVINCIA") && campoGrupo != QLatin1String("CODTERMINO"))
        sql += ", " + campoGrupo;
    sql += " FROM D_PARCELAS WHERE ANIO = " + QString::number(anio) + Filtros(soloMarcadas, ciclo);
    if (municipios) {
        sql += " ORDER BY CODTERMINO ";
    } else {
        if (campoGrupo == QLatin1String("CODTERMINO"))
            sql += " AND D_PARCELAS.CODIGOPT LIKE " + mdlSQL::Texto(valorGrupo + "*") + " ";
        else if (!valorGrupo.isEmpty() && valorGrupo != kSinDatoArbol)
            sql += " AND D_PARCELAS." + campoGrupo + " = " + mdlSQL::Texto(valorGrupo) + " ";
        else
            sql += " AND (D_PARCELAS." + campoGrupo + " Is Null OR Trim(D_PARCELAS." + campoGrupo + ") = '') ";
        switch (gPrefsInicio.ModoListParc) {
        case 1: sql += " ORDER BY CODPARCELA, DATO1 "; break;
        case 2: sql += " ORDER BY DATO1, CODPARCELA "; break;
        case 3: sql += " ORDER BY DATO1 "; break;
        case 4: sql += " ORDER BY CODPARCELA "; break;
        default: break;
        }
    }
    Recordset rs;
    try {
        rs = bd.AbreStatic(sql);
        if (rs.Eof()) return;
    } catch (const ErrorBD&) {
        return;
    }
    QHash<QString, QTreeWidgetItem*> nodos = Nodos(tvw);
    // the new nodes go to their parents all at once at the end: one update of the view per parent
    QList<QTreeWidgetItem*> padres;
    QHash<QTreeWidgetItem*, QList<QTreeWidgetItem*>> hijos;
    for (; !rs.Eof(); rs.MoveNext()) {
        SinErrorBD([&] {
            const QString codigo = rs["CODIGOPT"].toString();
            QString padre;
            if (!municipios && campoGrupo == QLatin1String("CODTERMINO"))
                padre = "k" + codigo.left(6);
            else if (SinValor(rs[campoGrupo]))
                padre = "k" + kSinDatoArbol;
            else
                padre = "k" + mdlValores::CStr(rs[campoGrupo]);
            QTreeWidgetItem* nodoPadre = nodos.value(Indice(padre));
            if (!nodoPadre) return;   // a parent not in the tree: the row is left out
            QString clave, texto, imagen;
            if (municipios) {
                const QString termino = rs["CODTERMINO"].toString();
                clave = padre + "-" + termino;
                if (nodos.contains(Indice(clave))) return;   // the municipality is there already
                texto = mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", termino, "CODPROVINCIA",
                                              padre.mid(1), 0, "DESCTERMINO");
                imagen = "TE";
            } else {
                clave = "k" + codigo;
                if (nodos.contains(Indice(clave))) return;
                texto = mdlLeeCombos::TextoParcela(rs["CODPARCELA"].toString(), mdlValores::CStr(rs["DATO1"]));
                imagen = "PA";
            }
            QTreeWidgetItem* nuevo = NuevoNodo(nullptr, clave, texto, imagen);
            nodos.insert(Indice(clave), nuevo);
            if (!hijos.contains(nodoPadre)) padres << nodoPadre;
            hijos[nodoPadre] << nuevo;
        });
    }
    for (QTreeWidgetItem* p : padres) p->addChildren(hijos.value(p));
}

}  // namespace mdlLeeCombos

// ---------------------------------------------------------------- the window's handlers

void frmMain::ConectaArbol()
{
    trvParcelas->setUniformRowHeights(true);
    connect(chkVerArbol, &QCheckBox::clicked, this, [this] { chkVerArbol_Click(); });
    connect(cmbModoArbol, &QComboBox::activated, this, [this] { cmbModoArbol_Click(); });
    connect(trvParcelas, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { trvParcelas_NodeClick(n); });
    // from the keyboard: a parcel node the arrows reach is loaded; Enter or Space on any node
    // does what its click does
    ui::EligeConTeclado(trvParcelas, [this](QTreeWidgetItem* n, bool conEnter) {
        if (conEnter || mdlLeeCombos::ImagenNodo(n) == QLatin1String("PA")) trvParcelas_NodeClick(n);
    });
    // opening a group by its arrow reads its parcels as a click on it does
    connect(trvParcelas, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) {
        if (!EsNodoProvincia(n) && n->parent()) LlenaArbolRama(QString(), mdlLeeCombos::ClaveNodo(n).mid(1));
    });
    chkVerArbol->setEnabled(true);
}

// A province of the province grouping (its municipalities are read with the groups) or the root.
bool frmMain::EsNodoProvincia(const QTreeWidgetItem* n) const
{
    if (!n) return false;
    if (!n->parent()) return true;
    return cmbModoArbol->currentText() == QLatin1String("Provincias") && !n->parent()->parent();
}

void frmMain::chkVerArbol_Click()
{
    if (!chkVerArbol->isChecked()) {
        trvParcelas->clear();
        ClaveArbol = "~";
        cmbModoArbol->setEnabled(false);
        trvParcelas->setEnabled(false);
    } else {
        cmbModoArbol->setEnabled(true);
        trvParcelas->setEnabled(true);
        trvParcelas->show();
        if (cmbModoArbol->currentIndex() < 0) cmbModoArbol->setCurrentIndex(0);
        cmbModoArbol_Click();
    }
    SinError([&] { cmdDummy->setFocus(); });
}

void frmMain::cmbModoArbol_Click()
{
    if (!chkVerArbol->isChecked()) return;
    if (!CargaArbol()) return;
    SinError([&] {
        if (CodigoPT.isEmpty()) return;
        ClaveArbol = "~";
        LlenaArbolRama(CodigoPT, QString());
        SeleccionaNodoParcela();
    });
}

// A reading of the tree over a damaged file would leave groups without a name or without their
// parcels, so that a parcel could not be reached: the user is told and the tree is left empty.
bool frmMain::LeeArbol(const std::function<void()>& lectura)
{
    if (ui::LeeEntero(lectura, QStringLiteral("No se muestra el árbol de parcelas: estaría incompleto."))) return true;
    trvParcelas->clear();
    ClaveArbol = "~";
    return false;
}

bool frmMain::CargaArbol()
{
    const QString modo = cmbModoArbol->currentText();
    bool leido = true;
    if (modo == QStringLiteral("Técnicos") || modo == QLatin1String("Explotaciones")) {
        const QString campo = modo == QStringLiteral("Técnicos") ? gDatoTecnico : gDatoExplotacion;
        leido = LeeArbol(
            [&] { mdlLeeCombos::LlenaArbolGrupos(BDDatos, trvParcelas, modo, campo, Anio, SoloMarcadas, Ciclo); });
        if (leido && trvParcelas->topLevelItemCount() > 0) trvParcelas->topLevelItem(0)->setExpanded(true);
    } else if (modo == QLatin1String("Provincias")) {
        leido = LeeArbol([&] {
            mdlLeeCombos::LlenaArbolGrupos(BDDatos, trvParcelas, modo, "CODPROVINCIA", Anio, SoloMarcadas, Ciclo);
            QString campo = QStringLiteral("CODPROVINCIA"), grupo;
            mdlLeeCombos::LlenaArbolParcelas(BDDatos, trvParcelas, campo, "CODTERMINO", Anio, SoloMarcadas, Ciclo,
                                             grupo);
        });
    } else {
        return true;
    }
    // the tree now holds no parcel: the next branch asked for is read again
    ClaveArbol = "~";
    return leido;
}

// After parcels were deleted or recoded: the tree is built again from the database, since the
// reading of a branch only adds the nodes it lacks and would keep those of parcels now gone.
void frmMain::ReconstruyeArbol()
{
    if (chkVerArbol->isChecked()) CargaArbol();
    ClaveArbol = "~";
}

void frmMain::LlenaArbolRama(const QString& codigo, const QString& grupo)
{
    QString texto = grupo;
    QString campo;
    const QString modo = cmbModoArbol->currentText();
    if (modo == QStringLiteral("Técnicos") || modo == QLatin1String("Explotaciones")) {
        campo = modo == QStringLiteral("Técnicos") ? gDatoTecnico : gDatoExplotacion;
        if (texto.isEmpty() && !campo.isEmpty() && RecDParc.Abierto() && !RecDParc.Eof()) {
            const QVariant v = RecDParc.Valor(campo);
            if (!SinValor(v)) texto = mdlValores::CStr(v);
        }
    } else if (modo == QLatin1String("Provincias")) {
        campo = QStringLiteral("CODTERMINO");
        if (texto.isEmpty()) texto = codigo.left(6);
    } else {
        return;
    }
    if (texto == kSinDatoArbol) texto.clear();
    if (texto == ClaveArbol) return;
    if (LeeArbol([&] {
            mdlLeeCombos::LlenaArbolParcelas(BDDatos, trvParcelas, campo, "PARCELA", Anio, SoloMarcadas, Ciclo, texto);
        }))
        ClaveArbol = texto;
}

void frmMain::SeleccionaNodoParcela()
{
    QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(trvParcelas, "k" + CodigoPT);
    if (!n) {
        // a parcel the tree does not hold yet (an average parcel computed since it was built):
        // no other parcel stays marked as the one shown
        trvParcelas->setCurrentItem(nullptr);
        trvParcelas->clearSelection();
        return;
    }
    trvParcelas->setCurrentItem(n);
    trvParcelas->scrollToItem(n);
}

void frmMain::trvParcelas_NodeClick(QTreeWidgetItem* nodo)
{
    if (!nodo) return;
    trvParcelas->setCursor(Qt::BusyCursor);
    const QString clave = mdlLeeCombos::ClaveNodo(nodo);
    if (mdlLeeCombos::ImagenNodo(nodo) == QLatin1String("PA")) {
        // a parcel another user deleted since the tree was read is not looked for in lists read anew
        if (CompruebaNodoParcela(nodo)) IrAParcelaCodigo(0, clave.mid(1), Anio, nodo->text(0));
    } else {
        // a province holds its municipalities already and the root names no group; any other
        // group, whatever the length of its value, reads its parcels
        if (!EsNodoProvincia(nodo)) LlenaArbolRama(QString(), clave.mid(1));
        nodo->setExpanded(true);
    }
    trvParcelas->unsetCursor();
}
