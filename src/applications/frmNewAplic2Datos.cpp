// The application card's head data boxes (clicks, typing, pick lists, list upkeep, the
// machinery list and the treated surface) and its lines (add, edit, delete).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "applications/clAplicacion.h"
#include "applications/frmNewAProd.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesCultivo.h"
#include "core/ValorTecleado.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "core/ui/TextoAlEntrar.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "lists/mdlProductosRegistro.h"
#include "registers/frmMaquinaria.h"
#include "registers/clMaquina.h"

using namespace mdlVariables;

namespace {

// Height of the pick list (twips).
constexpr int kAltoListaOpc = 2200;

// The group of machines an application is made with.
const QString kGrupoMaquinas = QStringLiteral("Maquinaria de Aplicación");

// A yes/no value as the definition tables store it (-1, "True", "Verdadero").
bool EsVerdadero(const QString& texto)
{
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("verdadero") || t == QStringLiteral("sí")) return true;
    return mdlValores::IsNumeric(t) && mdlValores::ANumero(t) != 0.0;
}

// A treated surface above the parcel's, or a share outside 0-100, typed into its box: the
// message waits until the box is left (or the card saved), so that no key typed after the one
// that passed the limit is lost to the message window.
const char* const kSuperficiePorComprobar = "frmNewAplic2::superficiePorComprobar";

// A number rounded to two decimals (an exact half to the even digit), as text in the locale's form.
QString DosDecimales(double v)
{
    return mdlValores::CStrDouble(std::nearbyint(v * 100.0) / 100.0);
}


}  // namespace

// ---------------------------------------------------------------- events of the boxes and lists

bool frmNewAplic2::eventFilter(QObject* o, QEvent* e)
{
    if (superficieTrasClic_ != 0 && e->type() == QEvent::MouseButtonRelease) {
        // the click that took the focus from a surface out of its limits is over: told now
        const int n = superficieTrasClic_;
        superficieTrasClic_ = 0;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [this, n] { CompruebaSuperficie(n); });
        return false;
    }
    if (o == lstOpc) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                lstOpc_DblClick();
                return true;
            }
            if (k == Qt::Key_Escape) {
                OcultaListas();
                return true;
            }
        }
        return false;
    }
    if (o == fraDatos) {
        if (e->type() == QEvent::MouseButtonPress) OcultaListas();
        return false;
    }
    auto* caja = qobject_cast<QLineEdit*>(o);
    if (!caja) return false;
    const int n = caja->property("indiceAplic").toInt();
    if (n < 1 || n > 19 || txtDAplic[size_t(n)] != caja) return false;
    switch (e->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) txtDAplic_Click(n);
        return false;
    case QEvent::FocusIn:
        if (tipoActual_ < 4) QTimer::singleShot(0, caja, [caja] { caja->setSelection(0, 100); });
        return false;
    case QEvent::FocusOut: {
        // a value out of its limits is told about when the box is left, not when its own
        // context menu opens over it or another window is activated
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::MouseFocusReason && (QApplication::mouseButtons() & Qt::LeftButton) &&
            caja->property(kSuperficiePorComprobar).toBool()) {
            // a click elsewhere: it does what it is for first (a message now would swallow it),
            // the warning comes once the button is released
            superficieTrasClic_ = n;
            qApp->installEventFilter(this);
        } else if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && !QApplication::activePopupWidget() &&
                   !CompruebaSuperficie(n)) {
            return false;
        }
        txtDAplic_LostFocus(n);
        return false;
    }
    case QEvent::KeyPress:
        return txtDAplic_KeyPress(n, static_cast<QKeyEvent*>(e));
    default:
        return false;
    }
}

void frmNewAplic2::mouseMoveEvent(QMouseEvent* e)
{
    OcultaListas();
    QDialog::mouseMoveEvent(e);
}

// A value into a box after its blank, shown from its start.
void frmNewAplic2::PonCaja(int n, const QString& valor)
{
    QLineEdit* t = txtDAplic[size_t(n)];
    t->setText(QStringLiteral(" ") + valor);
    t->setCursorPosition(0);
}

void frmNewAplic2::txtDAplic_Click(int Index)
{
    if (Index < 1 || Index > 19) return;
    ui::AnotaTextoAlEntrar(txtDAplic[size_t(Index)]);
    datoActual_ = Index;
    QApplication::processEvents();
    if (tipoEntrada_[size_t(Index)] != 0.0f) ListaDato(Index);
}

void frmNewAplic2::txtDAplic_LostFocus(int Index)
{
    QLineEdit* t = txtDAplic[size_t(Index)];
    const QString limpio = QStringLiteral(" ") + t->text().trimmed();
    if (t->text() != limpio) t->setText(limpio);
}

// Typing in a box, filtered by the datum installed on the box (not by the box last clicked).
// True when the key was dealt with here.
bool frmNewAplic2::txtDAplic_KeyPress(int Index, QKeyEvent* e)
{
    QLineEdit* caja = txtDAplic[size_t(Index)];
    if (e->key() == Qt::Key_Escape) {
        // the text this box had when it was entered (clicked, or reached by Tab), put back by the
        // user: a change like any other
        if (ui::DevuelveTextoAlEntrar(caja)) txtDAplic_Change(Index);
        return true;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    return ValorTecleado::FiltraEvento(caja, e);
}


// The treated surface in the crop's unit (box 13) and as a share of the parcel (box 14) follow
// each other when the user changes one of them, however (typed, pasted, cut), and the parcel's
// surface is known. A value out of its limits leaves its partner blank and is told about when
// its box is left (CompruebaSuperficie).
void frmNewAplic2::txtDAplic_Change(int Index)
{
    if (Index == 13 || Index == 14) superficieRechazada_ = 0;   // the user's own entry again
    if (supParcela_ <= 0 || (Index != 13 && Index != 14)) return;
    QLineEdit* ha = txtDAplic[13];
    QLineEdit* porc = txtDAplic[14];
    QLineEdit* caja = txtDAplic[size_t(Index)];
    QLineEdit* pareja = Index == 13 ? porc : ha;
    caja->setProperty(kSuperficiePorComprobar, QVariant());
    const QString t = caja->text().trimmed();
    if (!mdlValores::IsNumeric(t)) {
        pareja->setText(QStringLiteral(" "));
        return;
    }
    const double v = mdlValores::ANumero(t);
    if (FueraDeLimites(Index, v)) {
        caja->setProperty(kSuperficiePorComprobar, true);
        pareja->setText(QStringLiteral(" "));
        return;
    }
    if (Index == 13) porc->setText(QStringLiteral(" ") + DosDecimales(v * 100.0 / double(supParcela_)));
    else ha->setText(QStringLiteral(" ") + DosDecimales(v * double(supParcela_) / 100.0));
}

bool frmNewAplic2::FueraDeLimites(int Index, double v) const
{
    // the surface compared at its own precision: typing the parcel's surface itself passes
    return Index == 13 ? float(v) > supParcela_ : (v < 0 || v > 100);
}

// The check of a treated surface or share typed out of its limits, when its box is left or the
// card is saved: the message, both boxes emptied and the focus back in the box. False when the
// value was refused.
bool frmNewAplic2::CompruebaSuperficie(int Index)
{
    if (Index != 13 && Index != 14) return true;
    QLineEdit* caja = txtDAplic[size_t(Index)];
    if (!caja->property(kSuperficiePorComprobar).toBool()) return true;
    caja->setProperty(kSuperficiePorComprobar, QVariant());
    const QString t = caja->text().trimmed();
    if (supParcela_ <= 0 || !mdlValores::IsNumeric(t) || !FueraDeLimites(Index, mdlValores::ANumero(t))) return true;
    if (Index == 13)
        ui::MsgBox(QStringLiteral("El valor excede la superficie indicada para la parcela de ") +
                       mdlValores::CStrSingle(supParcela_) + QStringLiteral(" ") + mdlFunciones::UnidadSup(),
                   ui::vbExclamation);
    else
        ui::MsgBox(QStringLiteral("% entre 0-100"), ui::vbExclamation);
    txtDAplic[13]->clear();
    txtDAplic[14]->clear();
    superficieRechazada_ = Index;
    caja->setFocus();
    return false;
}

// ---------------------------------------------------------------- pick lists

void frmNewAplic2::OcultaListas()
{
    lstOpc->hide();
    icmbMaquina->hide();
}

// Opens the pick list of head datum n by its entry type.
void frmNewAplic2::ListaDato(int n)
{
    OcultaListas();
    const float t = tipoEntrada_[size_t(n)];
    tipoActual_ = t;
    const int tipo = int(t);
    if (t <= 4) return;   // typed data and dates
    if (tipo == 7) {
        ListaMaquinas(n);
        return;
    }
    int lineas = 0;
    try {
        if (tipo == 10) {
            lstOpc->clear();
            lstOpc->addItems({mdlLeeCombos::ItemSinDato, QStringLiteral("Si"), QStringLiteral("No")});
            lineas = lstOpc->count();
        } else if (tipo >= 5 && tipo <= 99) {
            const int dato = (tipo == 27 || tipo == 28) ? tipo - 20 : n;
            const bool abierta =
                EsVerdadero(mdlFunciones::LeeDato(gBDAux(), "X_OPC", "TIPOMUESTREO", "TRATFA0", "CODDATO", QString(),
                                                  n, "LISTAABIERTA"));
            lineas = mdlLeeCombos::LeeListaDatos(*BD, "Z_DATOS_OPC", lstOpc, "DESCDATO", "TIPOOPC", "TRATFA0", dato,
                                                 true, abierta);
        } else if (tipo == 108) {
            lineas = mdlLeeCombos::LeeHoras(*BD, lstOpc);
        } else {
            return;   // no list for this entry type
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return;
    }
    if (lineas <= 0 || lstOpc->count() == 0) return;
    mdlLeeCombos::OrdenaLista(lstOpc);
    QLineEdit* caja = txtDAplic[size_t(n)];
    // the list is laid over the boxes, not laid out: it drops down from its box, as wide as the
    // box (the hours open higher up)
    const QPoint sitio = caja->mapTo(this, QPoint(0, 0)) - QPoint(0, tipo == 108 ? ui::Px(600) : 0);
    lstOpc->setGeometry(QRect(sitio, QSize(caja->width(), ui::Px(kAltoListaOpc))));
    mdlStdModulo::BuscaEnLista(true, lstOpc, caja->text().trimmed(), 0);
    lstOpc->show();
    lstOpc->raise();
    lstOpc->setFocus();
}

// The chosen entry of the pick list goes into the box of the current datum.
void frmNewAplic2::lstOpc_DblClick()
{
    const int n = datoActual_;
    if (n < 1 || n > 19 || !lstOpc->currentItem()) return;
    const QString linea = lstOpc->currentItem()->text();
    if (mdlLeeCombos::EsItemAnadirDato(linea)) {
        AmpliaLista();
        return;
    }
    if (mdlLeeCombos::EsItemSinDato(linea))
        txtDAplic[size_t(n)]->clear();
    else
        PonCaja(n, linea);
    OcultaListas();
}

// The list editor on the value list of the current datum, after both passwords; the pick list
// then opens again with the new values.
void frmNewAplic2::AmpliaLista()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (!mdlFunciones::CompruebaClave(gClave2, "Clave2", gClave2Dada)) return;
    const int n = datoActual_;
    try {
        frmOpenList dlg(this);
        dlg.BD = BD;
        int defLista = 2;
        QString item = mdlFunciones::LeeDato(gBDAux(), "B_OPC", "TIPOMUESTREO", "TRATFA0", QString(), QString(), 0,
                                             "DESCOPC");
        QString item2 = mdlFunciones::LeeDato(gBDAux(), "X_OPC", "TIPOMUESTREO", "TRATFA0", "CODDATO", QString(), n,
                                              "DESCDATO");
        const int renombres = mdlProductosRegistro::RenombresEnRegistros();
        dlg.Mostrar(defLista, item, item2);
        // data renamed in the records are shown by their new names
        if (mdlProductosRegistro::RenombresEnRegistros() != renombres) ReleeDelArchivo();
        ListaDato(n);
    } catch (const ErrorBD&) {
        // the editor reports its own failures
    }
}

// The machines of the application group over the caption and box of datum n, after the
// entries that clear the data and that open the machinery register.
void frmNewAplic2::ListaMaquinas(int n)
{
    if (mdlLeeCombos::LeeMaquinas(*BD, icmbMaquina, true, kGrupoMaquinas, true, true) == 0) {
        ui::MsgBox(QStringLiteral("No hay fichas de maquinaria"));
        return;
    }
    QLabel* l = lblEAplic[size_t(n)];
    QLineEdit* caja = txtDAplic[size_t(n)];
    const int izq = l->isHidden() ? caja->x() : l->x();
    // laid over the caption and the box, as wide as both: not laid out
    icmbMaquina->setGeometry(izq, caja->y() - 1, std::max(caja->x() + caja->width() - izq, ui::Px(2400)),
                             icmbMaquina->sizeHint().height());
    const QString buscada = QStringLiteral("K") + txtDAplic[5]->text().trimmed() + SeparadorMaquina +
                            txtDAplic[6]->text().trimmed();
    for (int i = 0; i < icmbMaquina->count(); ++i) {
        if (icmbMaquina->itemData(i).toString().compare(buscada, Qt::CaseInsensitive) == 0) {
            icmbMaquina->setCurrentIndex(i);
            break;
        }
    }
    icmbMaquina->show();
    icmbMaquina->raise();
    icmbMaquina->setFocus();
}

void frmNewAplic2::icmbMaquina_Click()
{
    const QString clave = icmbMaquina->currentData().toString();
    if (clave == QLatin1String("Borrar~")) {
        txtDAplic[5]->clear();
        txtDAplic[6]->clear();
    } else if (clave == QStringLiteral("Añadir~")) {
        frmMaquinaria registro(this);
        registro.BD = BD;
        registro.Mostrar(QString());
        if (!registro.Modificadas.empty()) maquinaModificada_ = true;
        // a machine renamed there is renamed in the records; the card, whose data are saved
        // as shown, shows the machine it names by its name now
        for (const auto& [antes, ahora] : registro.Modificadas) {
            if (txtDAplic[5]->text().trimmed() != antes.TipoM || txtDAplic[6]->text().trimmed() != antes.MarcaModId())
                continue;
            PonCaja(5, ahora.TipoM);
            PonCaja(6, ahora.MarcaModId());
        }
    } else {
        clMaquina m;
        if (m.LeeDeMaquinaK(clave) == 1) {
            PonCaja(5, m.TipoM);
            PonCaja(6, m.MarcaModM + SeparadorMaquina + m.IdentifM);
        }
    }
    icmbMaquina->hide();
}

void frmNewAplic2::cmdVerNoOrden_Click()
{
    cmdDummy->setFocus();
    const QString usadas = txtDAplic[1]->toolTip();
    ui::MsgBox(usadas.isEmpty() ? QStringLiteral("No hay aplicaciones en esta parcela") : usadas);
}

// ---------------------------------------------------------------- lines

void frmNewAplic2::Toolbar1_ButtonClick(const QString& clave)
{
    if (clave.startsWith(QLatin1String("NewA")))
        NuevoAbono();
    else if (!clave.isEmpty() && clave.back().isDigit())
        NuevoProducto(clave.back().digitValue());
}

void frmNewAplic2::mnuNewFito_Click(int Index) { NuevoProducto(Index); }

void frmNewAplic2::mnuNewFoliar_Click() { NuevoAbono(); }

void frmNewAplic2::cmdGestProd_Click(int Index)
{
    cmdDummy->setFocus();
    if (Index == 1)
        mnuArchivo->popup(cmdGestProd[1]->mapToGlobal(QPoint(0, cmdGestProd[1]->height())));
    else if (Index == 2)
        EditaLinea();
    else if (Index == 3)
        BorraLinea();
}

void frmNewAplic2::lvwProductos_DblClick() { EditaLinea(); }

// A new plant-protection product of kind 1 (insects, mites), 2 (diseases, nematodes), 3 (others)
// or 4 (herbicide).
void frmNewAplic2::NuevoProducto(int tipo)
{
    if (tipo < 1 || tipo > 4) return;
    cmdDummy->setFocus();
    auto p = std::make_shared<clProducto>();
    p->pTipoMuest = QStringLiteral("TRATFP") + QString::number(tipo);
    frmNewAProd dlg(this);
    dlg.BD = BD;
    dlg.ReleeLinea = [this](clProducto&) { ReleeDelArchivo(); return false; };
    if (dlg.Mostrar(*p, 1) <= 0) return;
    aplic_->Producto(QString(), p);
    Relista();
}

void frmNewAplic2::NuevoAbono()
{
    cmdDummy->setFocus();
    auto p = std::make_shared<clProducto>();
    p->pTipoMuest = QStringLiteral("FERTILI");
    p->DatoF(2, QStringLiteral("FOLIAR"));
    frmNewAProd dlg(this);
    dlg.BD = BD;
    dlg.ReleeLinea = [this](clProducto&) { ReleeDelArchivo(); return false; };
    if (dlg.Mostrar(*p, 1) <= 0) return;
    aplic_->Fertiliz(QString(), p);
    Relista();
}

QString frmNewAplic2::ClaveSeleccionada() const
{
    QTreeWidgetItem* it = lvwProductos->currentItem();
    if (!it && lvwProductos->topLevelItemCount() > 0) it = lvwProductos->topLevelItem(0);
    return it ? it->data(0, Qt::UserRole).toString() : QString();
}

// The selected line in the product dialog; it is filed again under its (new) key.
void frmNewAplic2::EditaLinea()
{
    cmdDummy->setFocus();
    if (lvwProductos->topLevelItemCount() == 0) return;
    QString clave = ClaveSeleccionada();
    const bool producto = clave.startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
    if (!producto && !clave.startsWith(QLatin1Char('F'), Qt::CaseInsensitive)) return;
    try {
        std::shared_ptr<clProducto> p = producto ? aplic_->Producto(clave) : aplic_->Fertiliz(clave);
        clProducto antes = *p;
        frmNewAProd dlg(this);
        dlg.BD = BD;
        // a rename made from the dialog: the line (filed again under its key) and the rest of
        // the card read again from the file
        dlg.ReleeLinea = [&](clProducto& l) {
            if (!ReleeDelArchivo()) return false;
            clave = producto ? l.ProdKey() : l.FertKey();
            antes = l;
            return true;
        };
        if (dlg.Mostrar(*p, 2) <= 0) return;
        const int r = producto ? aplic_->Producto(clave, p) : aplic_->Fertiliz(clave, p);
        if (r != 1) {
            // its new key belongs to another line (the record said so): the line stays as it was
            *p = antes;
            if (producto)
                aplic_->Producto(QString(), p);
            else
                aplic_->Fertiliz(QString(), p);
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.numero == 457 || e.numero == 3022 ? QStringLiteral("Producto repetido") : e.descripcion);
        return;
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()));
        return;
    }
    Relista();
    const int i = mdlLeeCombos::BuscaClave(lvwProductos, clave);
    if (i >= 0) lvwProductos->setCurrentItem(lvwProductos->topLevelItem(i));
}

void frmNewAplic2::BorraLinea()
{
    cmdDummy->setFocus();
    if (lvwProductos->topLevelItemCount() == 0) return;
    QTreeWidgetItem* it = lvwProductos->currentItem() ? lvwProductos->currentItem() : lvwProductos->topLevelItem(0);
    if (ui::MsgBox(QStringLiteral("¿Eliminar producto ") + it->text(0) + QStringLiteral("?"), ui::vbYesNo) != ui::vbYes)
        return;
    aplic_->BorraProducto(it->data(0, Qt::UserRole).toString());
    Relista();
}

void frmNewAplic2::Relista()
{
    aplic_->ListaProductos(*BD, lvwProductos, imagenes_);
    if (!lvwProductos->currentItem() && lvwProductos->topLevelItemCount() > 0)
        lvwProductos->setCurrentItem(lvwProductos->topLevelItem(0));
}
