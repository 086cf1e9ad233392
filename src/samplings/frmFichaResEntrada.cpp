// Entering values on the summary sampling card: the keys a box takes, the checks of a typed
// value against its datum's warning value, the pick list of yes/no and group lines, the
// phenology dialog, the values one line derives into another, and the two reset buttons.
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/ValorTecleado.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/NotaCasilla.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmFenologia.h"
#include "samplings/frmFichaRes.h"

using namespace mdlVariables;

namespace {
const QColor kColorAvisoEntrada(255, 192, 255);   // &HFFC0FF: above the datum's warning value
const QString kSinFecha = QStringLiteral("Seleccione una fecha de muestreo antes de introducir los datos");

// Key codes as the handlers number them (40 down, 38 up, 46 Delete, 12 Clear, 13 Enter,
// 8 Backspace, 27 Esc, 9 Tab); 0 for any other key.
int CodigoTecla(const QKeyEvent* ke)
{
    switch (ke->key()) {
    case Qt::Key_Down: return 40;
    case Qt::Key_Up: return 38;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    default: return 0;
    }
}
}  // namespace

// ---------------------------------------------------------------- events of a box

bool frmFichaRes::FiltraCaja(int n, QEvent* e)
{
    QLineEdit* caja = txtDElabv[size_t(n)];
    switch (e->type()) {
    case QEvent::FocusIn:
        caja->event(e);
        // back from its own menu the box is as the user left it, for the menu's command
        if (!ValorTecleado::PorSuMenu(caja, static_cast<QFocusEvent*>(e))) txtDElabv_GotFocus(n);
        return true;
    case QEvent::FocusOut: {
        caja->event(e);
        if (ValorTecleado::PorSuMenu(caja, static_cast<QFocusEvent*>(e))) return true;   // its own menu opened
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(e)->reason();
        if (razon == Qt::MouseFocusReason) {
            // left by a press of the mouse on another control: a message now would take the
            // release of that press, and a button pressed would not act. The line is checked
            // once the press is released and what it does is done (a save or a move checks the
            // line itself first, so its warning comes before the save goes on).
            txtDElabv_LostFocus(n, false);
            CompruebaAlSoltar(n);
        } else {
            txtDElabv_LostFocus(n, razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
        caja->event(e);
        txtDElabv_Click(n);
        return true;
    case QEvent::KeyPress: break;
    default: return false;
    }
    auto* ke = static_cast<QKeyEvent*>(e);
    // an edit by a shortcut (a paste by Shift+Insert as by Ctrl+V, a cut, an undo) is no key typed:
    // what it changes is checked as a change of the box's text, as the box's menu's is
    if (ke->matches(QKeySequence::Paste) || ke->matches(QKeySequence::Cut) || ke->matches(QKeySequence::Undo) ||
        ke->matches(QKeySequence::Redo))
        return false;
    // what the key does to the box is checked here, not again as a change of its text
    const QScopedValueRollback<bool> tecla(tecleando_, true);
    int codigo = CodigoTecla(ke);
    if (codigo == 9) return false;   // Tab moves the focus as everywhere
    const int original = codigo;
    txtDElabv_KeyDown(n, codigo);
    if (codigo == 0 && original != 0) return true;
    if (original == 40 || original == 38) return true;
    // shortcuts go to the box after this filter: what they change (a paste) is checked as a
    // change of the box's text
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    int ascii = 0;
    if (original == 13)
        ascii = 13;
    else if (original == 8)
        ascii = 8;
    else if (original == 27)
        ascii = 27;
    else if (original == 0 && !ke->text().isEmpty() && ke->text().at(0).unicode() >= 32 &&
             ke->text().at(0).unicode() != 127)
        ascii = ke->text().at(0).unicode();
    if (ascii != 0) {
        int k = ascii;
        txtDElabv_KeyPress(n, k);
        // Enter never reaches the box: in a dialog it would press a button
        if (k != 0 && k != 13) {
            if (k != ascii)
                caja->insert(QString(QChar(k)));
            else
                caja->event(e);
        }
    } else {
        caja->event(e);
    }
    if (HayFecha() && n < int(txtDElabv.size())) txtDElabv_KeyUp(n);
    return true;
}

// What a number line's box gets other than through its keys (pasted, dropped) is read by the rule
// every number box of the program reads by: a text that reads as the datum's number is taken,
// its decimal sign written as the program's; anything else is refused naming the datum and the
// box shows its stored value again, rather than the text being stored as no value, or as another
// number, unseen.
void frmFichaRes::txtDElabv_Editado(int Index)
{
    if (tecleando_ || Index < 1 || Index > NumLineas) return;
    QLineEdit* caja = txtDElabv[size_t(Index)];
    if (!HayFecha()) {
        ui::NotaCasilla(caja, kSinFecha);
        caja->clear();
        return;
    }
    Cambios = true;
    if (!LineaNumerica(Index)) return;   // lines of picked values
    const QString texto = caja->text().trimmed();
    const ValorTecleado::Dato dato = ValorTecleado::DatoDe(caja);
    if (!ValorTecleado::Legible(dato, texto)) {
        ui::MsgBox(ValorTecleado::Aviso(dato, texto), ui::vbExclamation);
        DevuelveGuardado(Index);
        caja->setFocus();
        return;
    }
    const QString sep = gSepDecimal.isEmpty() ? QStringLiteral(",") : gSepDecimal;
    QString numero = texto;
    numero.replace(QLatin1Char('.'), sep).replace(QLatin1Char(','), sep);
    if (numero != caja->text()) caja->setText(numero);
    txtDElabv_KeyUp(Index);
    // a pasted value is whole: checked at once
    CompruebaLinea(Index);
}

bool frmFichaRes::LineaNumerica(int Index) const
{
    if (Index < 1 || Index > NumLineas) return false;
    const LineaFicha& l = Lineas[size_t(Index)];
    return l.DatoFin == 0 && l.TipoEntrada != 11 && l.TipoEntrada != 12;
}

ValorTecleado::Dato frmFichaRes::DatoLinea(int Index) const
{
    ValorTecleado::Dato d;
    d.rotulo = Index >= 1 && Index < int(lblDElab.size()) ? lblDElab[size_t(Index)]->text().trimmed() : QString();
    d.entrada = ValorTecleado::Entrada::Decimal;
    d.cifras = 7;   // the digits a line's box shows
    return d;
}

// ---------------------------------------------------------------- focus and clicks

void frmFichaRes::txtDElabv_GotFocus(int Index)
{
    if (Index < 1 || Index > NumLineas) return;
    LineaActual = Index;
    if (Lineas[size_t(Index)].TipoEntrada < 6) {
        QLineEdit* caja = txtDElabv[size_t(Index)];
        caja->setText(caja->text().trimmed());
        caja->selectAll();
    }
}

void frmFichaRes::txtDElabv_LostFocus(int Index, bool salida)
{
    if (Index < 1 || Index > NumLineas) return;
    // the line left (not the window losing the focus to a message or a menu): its value checked
    if (salida && !CompruebaLinea(Index)) return;
    if (Lineas[size_t(Index)].TipoEntrada < 6) {
        QLineEdit* caja = txtDElabv[size_t(Index)];
        caja->setText(AlineaValor(caja->text()));
    }
}

void frmFichaRes::SiguienteCaja(int Index)
{
    if (Index >= 1 && Index < NumLineas) VeALinea(Index + 1);
}

int frmFichaRes::PaginaDeLinea(int Index) const
{
    // the rows of the page as MuestraPagina lays them: the first half of the lines down the left
    // column, the rest down the right one; the last page also holds the rows after it
    const int mitad = NumLineas / 2;
    const bool derecha = Index > mitad && Index != 1;
    const int fila = (derecha ? Index - mitad : Index) - 1;
    return std::clamp(fila / std::max(1, filasPagina_) + 1, 1, std::max(1, Paginas));
}

void frmFichaRes::VeALinea(int Index)
{
    if (Index < 1 || Index > NumLineas) return;
    QLineEdit* caja = txtDElabv[size_t(Index)];
    if (caja->isHidden() && Paginas > 1) UpDownH->setValue(Paginas - PaginaDeLinea(Index) + 1);
    caja->setFocus();
}

void frmFichaRes::txtDElabv_Click(int Index)
{
    if (Index < 1 || Index > NumLineas) return;
    if (!HayFecha()) {
        ui::MsgBox("Seleccione una fecha de muestreo o abra una nueva antes de introducir los datos",
                   ui::vbInformation);
        return;
    }
    LineaActual = Index;
    OcultaListas();
    const LineaFicha& l = Lineas[size_t(Index)];
    QLineEdit* caja = txtDElabv[size_t(Index)];
    if (l.DatoFin <= 0) {
        if (l.TipoEntrada == 11) {
            QString estados = lblFenol->text();
            frmFenologia dlg(this);
            if (dlg.Mostrar(ModoFenologia, estados) == 1) {
                lblFenol->setText(estados);
                caja->setText(" " + mdlFunciones::ResumenEstadosF(estados, "ABC", "-"));
            }
        } else if (l.TipoEntrada == 12) {
            lstDatos->clear();
            lstDatos->addItems({"Sin Dato", "SI", "NO"});
            MuestraListaDatos(Index);
        }
    } else if (LlenaListaDatos(Index) == 1) {
        MuestraListaDatos(Index);
    }
    Cambios = true;
}

// ---------------------------------------------------------------- keys

void frmFichaRes::txtDElabv_KeyDown(int Index, int& KeyCode)
{
    if (Index < 1 || Index > NumLineas) return;
    if (KeyCode != 40 && KeyCode != 38 && KeyCode != 46 && KeyCode != 12) return;
    if (!HayFecha()) {
        ui::NotaCasilla(txtDElabv[size_t(Index)], kSinFecha);
        KeyCode = 0;
        return;
    }
    if (KeyCode == 40) {
        SiguienteCaja(Index);
    } else if (KeyCode == 38) {
        if (Index >= 2) VeALinea(Index - 1);
    } else {
        Cambios = true;
    }
}

void frmFichaRes::txtDElabv_KeyPress(int Index, int& KeyAscii)
{
    if (Index < 1 || Index > NumLineas) return;
    if (!HayFecha()) {
        ui::NotaCasilla(txtDElabv[size_t(Index)], kSinFecha);
        KeyAscii = 0;
        return;
    }
    Cambios = true;
    const LineaFicha& l = Lineas[size_t(Index)];
    if (l.DatoFin != 0) {
        if (KeyAscii == 13) txtDElabv_Click(Index);
        return;
    }
    if (KeyAscii == 8) {
    } else if (KeyAscii == 13) {
        if (l.TipoEntrada == 12)
            txtDElabv_Click(Index);
        else
            SiguienteCaja(Index);
    } else if (LineaNumerica(Index)) {
        QLineEdit* caja = txtDElabv[size_t(Index)];
        ValorTecleado::FiltraTecla(ValorTecleado::DatoDe(caja), caja, KeyAscii);
    } else {
        KeyAscii = 0;
    }
}

frmFichaRes::Exceso frmFichaRes::ExcesoLinea(int Index) const
{
    if (Index < 1 || Index > NumLineas) return Exceso::Ninguno;
    const QString texto = txtDElabv[size_t(Index)]->text().trimmed();
    if (!mdlValores::IsNumeric(texto)) return Exceso::Ninguno;
    const double v = mdlValores::ANumero(texto);
    const float m = Lineas[size_t(Index)].ValorMax;
    if (m > 0 && v > m) return m > 5 ? Exceso::Habitual : Exceso::Maximo;
    if (m > 0) return Exceso::Ninguno;
    const QString titulo = lblDElab[size_t(Index)]->text();
    return (v > 3 && titulo.contains("Nivel (0-3)")) || (v > 100 && titulo.contains("%")) ? Exceso::Maximo
                                                                                        : Exceso::Ninguno;
}

namespace {
// The check a box's value waits for until its line is left (what its keys left above a most).
const char* const kPorComprobar = "frmFichaRes::porComprobar";
}  // namespace

// After each change of a line's value by the user: a value above its datum's usual maximum is
// highlighted at once; the message, and the refusal of a value above the maximum, wait until the
// line is left (CompruebaLinea), so that the keys typed after the one that passed it still reach
// the box ("450" stays 450, not 45 with the 0 lost to a message window). Then the datum derived
// from this one is computed again.
void frmFichaRes::txtDElabv_KeyUp(int Index)
{
    if (Index < 1 || Index > NumLineas) return;
    const LineaFicha& l = Lineas[size_t(Index)];
    QLineEdit* caja = txtDElabv[size_t(Index)];
    const Exceso exceso = ExcesoLinea(Index);
    if (exceso == Exceso::Habitual) {
        // told once while the box stays highlighted
        if (caja->palette().color(QPalette::Base) != kColorAvisoEntrada) {
            PonFondo(caja, kColorAvisoEntrada);
            caja->setProperty(kPorComprobar, int(Exceso::Habitual));
        }
    } else {
        PonFondo(caja, FondoPlantilla());
        caja->setProperty(kPorComprobar, exceso == Exceso::Maximo ? QVariant(int(Exceso::Maximo)) : QVariant());
    }
    if (!l.Relacion.isEmpty()) AplicaRelacion(Index);
}

void frmFichaRes::CompruebaAlSoltar(int Index)
{
    if (lineaAlSoltar_ == 0) qApp->installEventFilter(this);
    lineaAlSoltar_ = Index;
}

void frmFichaRes::SueltaRaton()
{
    const int n = std::exchange(lineaAlSoltar_, 0);
    qApp->removeEventFilter(this);
    // after the release has reached the control pressed and its action is done
    QTimer::singleShot(0, this, [this, n] {
        if (n >= 1 && n <= NumLineas && size_t(n) < txtDElabv.size() && !txtDElabv[size_t(n)]->hasFocus())
            CompruebaLinea(n);
    });
}

bool frmFichaRes::CompruebaLinea(int Index)
{
    if (Index < 1 || Index > NumLineas) return true;
    QLineEdit* caja = txtDElabv[size_t(Index)];
    const QVariant pendiente = caja->property(kPorComprobar);
    if (!pendiente.isValid()) return true;
    caja->setProperty(kPorComprobar, QVariant());
    const Exceso exceso = ExcesoLinea(Index);
    if (exceso == Exceso::Habitual && pendiente.toInt() == int(Exceso::Habitual)) {
        // told beside the line: the keys typed into the control the user went on to reach it
        ui::NotaCasilla(caja, "El valor excede el máximo habitual = " +
                                  mdlValores::CStrSingle(Lineas[size_t(Index)].ValorMax));
    } else if (exceso == Exceso::Maximo) {
        ui::NotaCasilla(caja, "El valor excede el máximo para el dato");
        DevuelveGuardado(Index);
        VeALinea(Index);
        return false;
    }
    return true;
}

void frmFichaRes::DevuelveGuardado(int Index)
{
    if (Index < 1 || Index > NumLineas) return;
    QLineEdit* caja = txtDElabv[size_t(Index)];
    const LineaFicha& l = Lineas[size_t(Index)];
    const QString leido = size_t(Index) < leidos_.size() ? leidos_[size_t(Index)] : QString();
    if (leido.isEmpty())
        caja->clear();
    else
        caja->setText(AlineaValor(leido));
    // the background the value has when the date is shown
    const bool sobreAviso = l.ValorMax > 0 && mdlValores::IsNumeric(leido) && mdlValores::ANumero(leido) > l.ValorMax;
    PonFondo(caja, sobreAviso ? kColorAvisoEntrada : FondoPlantilla());
    caja->setProperty(kPorComprobar, QVariant());
    if (!l.Relacion.isEmpty()) AplicaRelacion(Index);
}

// ---------------------------------------------------------------- pick list

int frmFichaRes::LlenaListaDatos(int Index)
{
    lstDatos->clear();
    if (Index < 1 || Index > NumLineas) return 0;
    const LineaFicha& l = Lineas[size_t(Index)];
    try {
        Recordset rs = gBDAux().AbreStatic(
            "SELECT * FROM X_ELABORADOS WHERE CODDATO >= " +
            mdlSQL::Texto(l.Tipo + mdlStdModulo::RellenaCeros(l.Dato, 2)) + " AND CODDATO <= " +
            mdlSQL::Texto(l.Tipo + mdlStdModulo::RellenaCeros(l.DatoFin, 2)) + " ORDER BY CODDATO ");
        QStringList items{"00- Sin dato/Borrar dato"};
        for (int k = l.Dato; !rs.Eof(); rs.MoveNext(), ++k)
            items << mdlStdModulo::RellenaCeros(k, 2) + "- " + mdlValores::Nz(rs["DESCDATO"].Value());
        lstDatos->addItems(items);
        return 1;
    } catch (const ErrorBD&) {
        lstDatos->clear();
        return 0;
    }
}

void frmFichaRes::MuestraListaDatos(int Index)
{
    if (Index < 1 || Index > NumLineas) return;
    QLineEdit* caja = txtDElabv[size_t(Index)];
    // over the box, kept inside the card's width
    const int x = std::max(0, std::min(caja->x(), fraFichaMovil->width() - lstDatos->width()));
    lstDatos->move(x, caja->y());
    mdlStdModulo::BuscaEnLista(false, lstDatos, caja->text().trimmed(), 0);
    lstDatos->raise();
    lstDatos->show();
    lstDatos->setFocus();
}

void frmFichaRes::lstDatos_DblClick()
{
    Cambios = true;
    QListWidgetItem* item = lstDatos->currentItem();
    if (!item || LineaActual < 1 || LineaActual > NumLineas) {
        lstDatos->hide();
        return;
    }
    const QString t = item->text();
    QLineEdit* caja = txtDElabv[size_t(LineaActual)];
    if (t.startsWith("00") || t == "Sin Dato")
        caja->clear();
    else
        caja->setText(" " + t.left(7));
    lstDatos->hide();
    SiguienteCaja(LineaActual);
}

void frmFichaRes::lstDatos_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13) {
        lstDatos_DblClick();
    } else if (KeyAscii == 27) {
        lstDatos->hide();
        VeALinea(LineaActual);
    }
}

// ---------------------------------------------------------------- derived values

void frmFichaRes::AplicaRelacion(int Index)
{
    if (Index < 1 || Index > NumLineas) return;
    const QString R = Lineas[size_t(Index)].Relacion;
    const QString regla = R.mid(3, 3);
    if (regla == "000") return;
    const QString tipo = R.left(1);
    const int dato = int(mdlValores::Val(R.mid(1, 2)));
    int j = 0;
    for (int i = 1; i <= NumLineas && j == 0; ++i)
        if (Lineas[size_t(i)].Tipo == tipo && Lineas[size_t(i)].Dato == dato) j = i;
    if (j == 0) return;
    QLineEdit* destino = txtDElabv[size_t(j)];
    const QString fuente = txtDElabv[size_t(Index)]->text().trimmed();
    if (regla != "A00" && fuente.isEmpty()) {
        destino->clear();
        return;
    }
    const double v = mdlValores::IsNumeric(fuente) ? mdlValores::ANumero(fuente) : 0.0;
    if (regla == "D50" || regla == "X50") {
        const mdlMuestreos::Derivado d = mdlMuestreos::DerivaDato(R, fuente, QString());
        if (d.que == mdlMuestreos::Derivado::Numero) destino->setText(mdlValores::CStrDouble(d.valor));
    } else if (regla == "A00") {
        const float antes = mdlMuestreos::SumaDatoMuestreos(*BD, CodProvincia + "-" + CodTermino + "-" + CodParcela,
                                                            Campania, tipo, Lineas[size_t(Index)].Dato, DiaJes, 0);
        destino->setText(mdlValores::CStrSingle(float(v + antes)));
    }
    destino->setText(AlineaValor(destino->text()));
}

// ---------------------------------------------------------------- reset buttons

void frmFichaRes::cmdValorIni_Click(int Index)
{
    const QString pregunta = Index == 0 ? "¿Aplicar valor = 0 a" : "¿Borrar";
    if (ui::MsgBox(pregunta + " todos los datos de esta ficha?", ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
        for (int i = 2; i <= NumLineas; ++i) {
            if (Index == 0)
                txtDElabv[size_t(i)]->setText("0");
            else
                txtDElabv[size_t(i)]->clear();
        }
    }
    Cambios = true;
}
