// The parcel history of the main window: one row per cultivation-operation record of the
// parcel-campaign shown, in date order, with two summary texts composed from the record's data.
// A click on a row opens the record in its sheet; the list can be raised over the sheets,
// refreshed and copied to a spreadsheet.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFuncionesCultivo.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/EleccionTeclado.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Carpetas.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"

using namespace mdlVariables;

namespace {

// A row of the history: sorted by its date it sorts by the hidden day column (the day and its
// ordinal), so that the date's header shows the order of the dates.
class FilaHistorial : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& otra) const override
    {
        int columna = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (columna == 0) columna = 1;
        return text(columna) < otra.text(columna);
    }
};

// Item data of column 0 of a history row.
constexpr int kRolClave = Qt::UserRole;        // row key
constexpr int kRolTipo = Qt::UserRole + 1;     // TIPOMUESTREO as stored
constexpr int kRolDiaJes = Qt::UserRole + 2;   // DIAJES
constexpr int kRolClaveDato = Qt::UserRole + 3;   // DATOCLAVE (empty when Null)
constexpr int kRolOrden = Qt::UserRole + 4;    // DATO1 of application rows: the order number
constexpr int kRolRegistro = Qt::UserRole + 5; // the record's own number in D_OPC (its rowid)

// The fields of one record as the summary rules read them.
class Campos {
public:
    explicit Campos(Recordset& rs) : rs_(rs) {}
    QVariant V(int n) const { return rs_["DATO" + QString::number(n)]; }
    QVariant V(const QString& campo) const { return rs_[campo]; }
    // present: not Null
    bool P(int n) const { return !V(n).isNull(); }
    // filled: present and not blank after trimming
    bool L(int n) const { return P(n) && !T(n).trimmed().isEmpty(); }
    QString T(int n) const { return mdlValores::CStr(V(n)); }

private:
    Recordset& rs_;
};

// The "Detalles" and "Otros detalles" texts of one record.
void Resumen(const Campos& c, const QString& tipo, int g, const QString& especie, QString& det, QString& otros)
{
    det.clear();
    otros.clear();
    if (tipo == QLatin1String("SIEMBRA") && gTipoCultivo == QLatin1String("ANUAL")) {
        const QString campo = gCultivo == QLatin1String("Remolacha") ? QStringLiteral("DATO2") : gDatoVariedadSiembra;
        if (!campo.isEmpty()) {
            const QVariant v = c.V(campo);
            if (!v.isNull()) det = (gNumDatoEspecie > 0 ? especie + "  " : QString()) + mdlValores::CStr(v);
        }
    } else if (tipo == QLatin1String("TRATFA0")) {
        det = "nº orden: " + (c.P(1) ? c.T(1) : QString());
        if (c.L(3)) det += ": " + c.T(3) + " (L/Ha)";
        if (c.L(4)) det += ".  " + c.T(4);
    } else if (tipo.startsWith(QLatin1String("TRATFP"))) {
        if (c.L(4)) det = c.T(4);
        if (c.L(5)) det += " (" + c.T(5) + " %)";
        if (c.L(7)) det += "  / " + c.T(7);
        if (c.L(8)) det += " " + c.T(8);
        if (c.L(9)) otros = c.T(9);
        if (c.L(10)) otros += " + " + c.T(10);
        if (c.L(11)) otros += " / " + c.T(11);
    } else if (tipo == QLatin1String("FERTILI")) {
        if (c.P(3)) {
            det = c.T(3);
            if (!det.trimmed().isEmpty()) det += "; ";
        }
        if (det.isEmpty() && c.P(14)) det += c.T(14) + "; ";
        if (det.isEmpty() && c.P(4)) det += c.T(4) + "; ";
        if (!det.isEmpty()) {
            if (c.P(6)) det += c.T(6) + " ";
            if (c.P(17)) det += c.T(17) + " ";
        }
        if (c.P(11)) otros = c.T(11) + "; ";
        if (c.P(10)) otros += c.T(10);
        if (otros.trimmed() == QLatin1String(";")) otros.clear();
    } else if (tipo == QLatin1String("RIEGO")) {
        if (c.P(1)) det = c.T(1) + ":  ";
        if (c.P(3))
            det += c.T(3) + " " + mdlFunciones::UnidadAguaSup();
        if (c.P(6)) otros = c.T(6) + ".  ";
        if (c.P(8)) otros += c.T(8);
    } else if (tipo == QLatin1String("LABOREO")) {
        int a = 0, b = 0;
        if (gLetraLaboreo == QLatin1String("A")) a = 2, b = 6;
        else if (gLetraLaboreo == QLatin1String("M")) a = 3, b = 4;
        else if (gLetraLaboreo == QLatin1String("R")) a = 3, b = 5;
        if (c.P(1)) det = c.T(1);
        if (a > 0 && c.P(a)) det += "; " + c.T(a);
        if (b > 0 && c.P(b)) otros = c.T(b);
    } else if (tipo == QLatin1String("XVENTA") || tipo == QLatin1String("XCOMPRA")) {
        if (c.P(2)) det = c.T(2) + "; ";
        else if (c.P(3)) det = c.T(3) + "; ";
        if (!det.isEmpty()) {
            if (c.P(4)) det += c.T(4) + " ";
            if (c.P(5)) det += c.T(5) + " ";
        }
        if (c.P(6)) otros = c.T(6) + " € ";
    } else {
        // the datum the type charts; a type unknown to the catalogue, or whose charted datum is
        // not a number, shows no details
        const QString dato = gTiposOpc.Valor(8, g).trimmed();
        bool ok = false;
        const int n = dato.toInt(&ok);
        if (ok && n > 0 && c.P(n)) det = c.T(n);
    }
}

// Data tab that shows a record of that type: 3 applications, 6 other records, 4 operations.
int TabDeTipo(const QString& tipo)
{
    if (tipo.left(5) == QLatin1String("TRATF")) return 3;
    if (tipo == QLatin1String("INCID01") || tipo.startsWith(QLatin1Char('X'))) return 6;
    return 4;
}
// The key of a record's row in the history: its sheet, type, day and key datum.
QString ClaveFila(const QString& tipo, int diaJes, const QString& claveDato)
{
    return "k" + QString::number(TabDeTipo(tipo)) + tipo + QString::number(diaJes) + claveDato;
}

// The own number (rowid) of the D_OPC record a record set stands on, found by the table's key
// as the record now stands; 0 when the key does not name one record alone.
long long RegistroDeOpc(BDatos& bd, Recordset& rs)
{
    QString sql = QStringLiteral("SELECT _rowid_ AS REGISTRO FROM D_OPC WHERE ");
    const struct {
        const char* nombre;
        bool numero;
    } columnas[] = {{"CODPROVINCIA", false}, {"CODTERMINO", false}, {"CODPARCELA", false}, {"CAMPAÑA", true},
                    {"TIPOMUESTREO", false}, {"DIAJES", true}, {"DATOCLAVE", false}};
    bool primera = true;
    for (const auto& c : columnas) {
        const QString campo = QString::fromUtf8(c.nombre);
        const QVariant v = rs[campo];
        if (!primera) sql += QStringLiteral(" AND ");
        primera = false;
        if (v.isNull())
            sql += campo + QStringLiteral(" Is Null");
        else
            sql += campo + " = " + (c.numero ? QString::number(v.toLongLong()) : mdlSQL::Texto(mdlValores::CStr(v)));
    }
    Recordset r = bd.AbreStatic(sql);
    if (r.Eof()) return 0;
    const long long id = r["REGISTRO"].toLongLong();
    r.MoveNext();
    return r.Eof() ? id : 0;
}

}  // namespace

void mdlLeeCombos::LlenaListaRegistros(BDatos& bd, QTreeWidget* lvw, const QString& codigoPT, int campania,
                                       const QString& especie)
{
    lvw->clear();
    QString sql = mdlCampania::SqlParcelaCampo("D_OPC", codigoPT, "CAMPAÑA", campania) + " ORDER BY DIAJUT, TIPOMUESTREO ";
    // each row also carries its record's own number, by which a save of the sheet finds it again
    if (sql.startsWith(QLatin1String("SELECT "))) sql.insert(7, QStringLiteral("_rowid_ AS REGISTRO, "));
    Recordset rs = bd.AbreStatic(sql);
    const Campos c(rs);
    QSet<QString> claves;
    QList<QTreeWidgetItem*> filas;
    int diaAnterior = -1, ordinal = 0;
    try {
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tipoGuardado = rs["TIPOMUESTREO"].toString();
        const QString tipo = tipoGuardado.toUpper();
        const int g = mdlMuestreos::IndiceOpc(tipo);
        const int tab = TabDeTipo(tipo);
        const int diaJes = rs["DIAJES"].toInt();
        QString det, otros;
        Resumen(c, tipo, g, especie, det, otros);
        const QVariant claveDato = rs["DATOCLAVE"];
        QString clave = ClaveFila(tipo, diaJes, claveDato.isNull() ? QString() : mdlValores::CStr(claveDato));
        // two records that the key does not tell apart (a type without a key datum, twice on
        // one day) are both listed
        if (claves.contains(clave.toUpper())) {
            int n = 2;
            while (claves.contains((clave + "~" + QString::number(n)).toUpper())) ++n;
            clave += "~" + QString::number(n);
        }
        claves.insert(clave.toUpper());
        if (diaJes == diaAnterior) {
            ++ordinal;
        } else {
            ordinal = 1;
            diaAnterior = diaJes;
        }
        QString desc = gTiposOpc.Valor(2, g);
        if (tipo.startsWith(QLatin1String("TRATFP"))) desc = "    - " + desc;
        auto* item = new FilaHistorial(QStringList{mdlCampania::FechaDeDiaJes(diaJes, 1),
                                                     QString::number(diaJes) + "-" + QString::number(ordinal), desc,
                                                     det, otros});
        item->setData(0, kRolClave, clave);
        item->setData(0, kRolTipo, tipoGuardado);
        item->setData(0, kRolDiaJes, diaJes);
        item->setData(0, kRolClaveDato, claveDato.isNull() ? QString() : mdlValores::CStr(claveDato));
        if (tab == 3) item->setData(0, kRolOrden, mdlValores::CStr(rs["DATO1"]));
        item->setData(0, kRolRegistro, rs["REGISTRO"].toLongLong());
        filas << item;
    }
    } catch (const ErrorBD&) {
        // the rows read before the failure stay, unsorted
        lvw->addTopLevelItems(filas);
        mdlFunciones::QuitaOrden(lvw);
        throw;
    }
    rs.Close();
    lvw->addTopLevelItems(filas);
    // in the order of the column and direction the list was last sorted by
    mdlFunciones::RestableceOrden(lvw);
}

// ---------------------------------------------------------------- the window's handlers

void frmMain::ConectaHistorial()
{
    lvwHistParc->setColumnCount(5);
    lvwHistParc->setHeaderLabels({"Fecha", "NoDia", "Operación", "Detalles", "Otros detalles"});
    lvwHistParc->header()->setMinimumSectionSize(0);
    const int anchos[] = {900, 0, 2700, 0, 5300};
    for (int i = 0; i < 5; ++i)
        if (anchos[i] > 0) lvwHistParc->setColumnWidth(i, anchos[i] / 15);
    lvwHistParc->setColumnWidth(3, 4000 / 15);
    lvwHistParc->setColumnHidden(1, true);
    lvwHistParc->setAllColumnsShowFocus(true);
    lvwHistParc->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwHistParc->setUniformRowHeights(true);
    ui::ColumnasConCabecera(lvwHistParc);
    ui::ColumnasConValores(lvwHistParc);   // the list scrolls sideways rather than cut a value
    // the header's clicks go to the window's own sort (the date column sorts by the hidden one)
    mdlFunciones::ConectaOrden(lvwHistParc, [this](int c) { lvwHistParc_ColumnClick(c); });

    lblHlpHistorial->setText(" doble clic sobre una operación para acceder a su ficha");
    lblHlpHistorial->hide();
    fraDwn->hide();
    cmdUpDwn.resize(3, nullptr);
    cmdActHistorial.resize(3, nullptr);
    {
        // the buttons of the raised list, as the lowered list's own
        const QSize lado = cmdUpDwn[1]->minimumSize();
        auto boton = [lado](const QString& nombre, const QString& texto) {
            auto* b = ui::Nombrado<QPushButton>(nombre, texto);
            b->setFixedSize(lado);
            return b;
        };
        cmdUpDwn[2] = boton("cmdUpDwn_2", "v");
        cmdHist2Excel[0] = boton("cmdHist2Excel_0", "X");
        cmdActHistorial[2] = boton("cmdActHistorial_2", "R");
        auto* capa = new QVBoxLayout(fraDwn);
        capa->setContentsMargins(0, 0, 0, 0);
        capa->setSpacing(1);
        for (QPushButton* b : {cmdUpDwn[2], cmdHist2Excel[0], cmdActHistorial[2]}) capa->addWidget(b);
        capa->addStretch();
    }
    cmdUpDwn[1]->setToolTip("Ampliar historial");
    cmdUpDwn[2]->setToolTip("Disminuir historial");
    for (int i : {0, 1}) cmdHist2Excel[i]->setToolTip("Exportar historial a Excel");
    for (int i : {1, 2}) cmdActHistorial[i]->setToolTip("Releer-Actualizar historial");
    cmdHistParc->setToolTip("Ir a la parcela previa");
    for (int i : {1, 2}) {
        connect(cmdUpDwn[i], &QPushButton::clicked, this, [this, i] { cmdUpDwn_Click(i); });
        connect(cmdActHistorial[i], &QPushButton::clicked, this, [this, i] { cmdActHistorial_Click(i); });
        cmdUpDwn[i]->setEnabled(true);
        cmdActHistorial[i]->setEnabled(true);
    }
    for (int i : {0, 1}) {
        connect(cmdHist2Excel[i], &QPushButton::clicked, this, [this, i] { cmdHist2Excel_Click(i); });
        cmdHist2Excel[i]->setEnabled(true);
    }
    connect(lvwHistParc, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { lvwHistParc_ItemClick(it); });
    ui::EligeConTeclado(lvwHistParc, [this](QTreeWidgetItem* it, bool) { lvwHistParc_ItemClick(it); });
    connect(lvwHistParc, &QTreeWidget::itemDoubleClicked, this, [this] { lvwHistParc_DblClick(); });
}

// The species the history names with a sowing's variety: the parcel sheet's.
static QString EspecieDeFicha(const std::vector<QLineEdit*>& txtDParc)
{
    if (gNumDatoEspecie > 0 && gNumDatoEspecie < int(txtDParc.size()) && txtDParc[size_t(gNumDatoEspecie)])
        return txtDParc[size_t(gNumDatoEspecie)]->text();
    return {};
}

void frmMain::ActualizaHistorial()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString especie = EspecieDeFicha(txtDParc);
    try {
        mdlLeeCombos::LlenaListaRegistros(BDDatos, lvwHistParc, CodigoPT, Anio, especie);
    } catch (const ErrorBD& e) {
        QApplication::restoreOverrideCursor();
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmMain::ActualizaFilaHistorial(Recordset& rs)
{
    if (!rs.Abierto() || rs.Eof() || rs.Bof()) return;
    const QString tipo = rs["TIPOMUESTREO"].toString().toUpper();
    const int diaJes = rs["DIAJES"].toInt();
    const QVariant v = rs["DATOCLAVE"];
    const QString claveDato = v.isNull() ? QString() : mdlValores::CStr(v);
    // the row of this very record, whatever its key datum was when the list was read: two
    // operations of a type and day may each have held the key the other holds now
    const long long registro = RegistroDeOpc(BDDatos, rs);
    if (registro == 0) {
        // a record the table's key does not tell apart: the whole list is read again
        ActualizaHistorial();
        return;
    }
    QTreeWidgetItem* fila = nullptr;
    for (int i = 0; i < lvwHistParc->topLevelItemCount() && !fila; ++i)
        if (lvwHistParc->topLevelItem(i)->data(0, kRolRegistro).toLongLong() == registro)
            fila = lvwHistParc->topLevelItem(i);
    if (!fila) return;
    fila->setData(0, kRolClaveDato, claveDato);
    fila->setData(0, kRolClave, ClaveFila(tipo, diaJes, claveDato));
    QString det, otros;
    Resumen(Campos(rs), tipo, mdlMuestreos::IndiceOpc(tipo), EspecieDeFicha(txtDParc), det, otros);
    fila->setText(3, det);
    fila->setText(4, otros);
    mdlFunciones::RestableceOrden(lvwHistParc);   // sorted by a summary, the row takes its new place
}

void frmMain::cmdHist2Excel_Click(int)
{
    cmdDummy->setFocus();
    if (lvwHistParc->topLevelItemCount() == 0) {
        ui::MsgBox("No hay resultados que exportar", ui::vbExclamation);
        return;
    }
    QString nombre = "Historial " + (TxtParcela.isEmpty() ? CodParcela : TxtParcela) + " " + QString::number(Anio);
    const QString ruta = ui::DialogoGuardar("Exportar historial a Excel", ui::NombreDeArchivo(nombre) + ".xlsx",
                                            "Hojas de cálculo (*.xlsx)");
    if (ruta.isEmpty()) return;
    mdlStdModulo::ListaAExcel(lvwHistParc, ruta);
}

void frmMain::cmdActHistorial_Click(int)
{
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    ActualizaHistorial();
    SinError([&] { cmdDummy->setFocus(); });
}

void frmMain::cmdUpDwn_Click(int Index)
{
    SinError([&] { cmdDummy->setFocus(); });
    // raised, the list covers the tabs and the sheets with the buttons of its own frame
    if (Index == 1 || Index == 2) mdlCuerpoPrincipal::ColocaHistorial(this, Index == 1);
}

void frmMain::lvwHistParc_ColumnClick(int columna)
{
    // the date sorts by the hidden day column; the arrow stands on the date's header
    if (columna == 0) columna = 1;
    mdlFunciones::OrdenaColumna(lvwHistParc, columna, ColOrdenHistorial);
    QHeaderView* cab = lvwHistParc->header();
    if (cab->sortIndicatorSection() == 1) cab->setSortIndicator(0, cab->sortIndicatorOrder());
}

void frmMain::lvwHistParc_ItemClick(QTreeWidgetItem* item)
{
    if (!item) return;
    const QString clave = item->data(0, kRolClave).toString();
    const int tab = clave.mid(1, 1).toInt();
    if (tab < 1 || tab > tbsDatos->NumTabs()) return;
    tbsDatos->Selecciona(tab);
    const QString tipo = item->data(0, kRolTipo).toString();
    const int diaJes = item->data(0, kRolDiaJes).toInt();
    bool elegido = false;
    if (FichaActual == 2) {
        elegido = SeleccionaRegistro(2, diaJes, tipo, item->data(0, kRolClaveDato).toString());
    } else if (FichaActual == 5) {
        // the application of that day with the row's order number
        const QString orden = item->data(0, kRolOrden).toString();
        QComboBox* c = cmbFechas[5];
        for (int i = 0; i < c->count() && !elegido; ++i) {
            const int p = c->itemData(i).toInt();
            if (p < 1 || p >= int(DiaJesAplic.size()) || p >= NumOrdenAplic.size()) continue;
            if (DiaJesAplic[size_t(p)] != diaJes || NumOrdenAplic[p] != orden) continue;
            c->setCurrentIndex(i);
            cmbFechas_Click(5);
            elegido = true;
        }
    }
    if (!elegido) SeleccionaFicha(FichaActual, item->text(0), tipo);
    lvwHistParc->setCurrentItem(item);
    lvwHistParc->setFocus();
}

void frmMain::lvwHistParc_DblClick()
{
    if (fraDwn->isVisible()) cmdUpDwn_Click(2);
}
