// Entry of the sampling values on the samplings sheet (frame 3): the keys a value box takes,
// the walk down the sheet rows, the check of each value against its datum's warning value,
// the data derived from another datum by the definition's rule, the cotton phenology
// groups set by clicking and the phenological states edited in their dialog.
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/ValorTecleado.h"
#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/NotaCasilla.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "core/SinError.h"
#include "mainwindow/sheets/hojaMuestreos.h"

using namespace mdlVariables;

namespace {
constexpr int kAncho = 48;
// Property of a value box holding the warning value its typed value went above, until the
// user leaves the box and is told.
constexpr char kAvisoPendiente[] = "avisoPendiente";

// The key code of a key event as the handlers number keys (40 down, 38 up, 46 Delete,
// 8 Backspace, 13 Enter, digits and capitals by their character, 188 ",", 190 ".").
int CodigoTecla(const QKeyEvent* ke)
{
    switch (ke->key()) {
    case Qt::Key_Down: return 40;
    case Qt::Key_Up: return 38;
    case Qt::Key_Left: return 37;
    case Qt::Key_Right: return 39;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Space: return 32;
    default: break;
    }
    const int k = ke->key();
    if (k >= 0x01000000) return 0;
    if (k >= 'a' && k <= 'z') return k - 32;
    return k >= 46 ? k : 186;   // any other character key
}
}

// ---------------------------------------------------------------- events of the sheet

bool frmMain::FiltraEventoMuestreo(QObject* o, QEvent* e)
{
    if (o == fraTiposMuestreo) {
        if (e->type() == QEvent::MouseButtonPress) fraTipos_Click(3);
        return false;
    }
    const int n = o->property("indiceMuestreo").toInt();
    if (n < 1 || n >= int(txtDElabv.size())) return false;
    const auto izquierdo = [e] {
        return e->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    };
    if (o == lblDElab[n]) {
        if (izquierdo()) lblDElab_Click(n);
        return false;
    }
    if (o == ImgMarcaDM[n]) {
        if (izquierdo()) ImgMarcaDM_Click(n);
        return false;
    }
    QLineEdit* caja = txtDElabv[n];
    if (o != caja) return false;
    QObject* const destino = caja;   // the box's own handling, run before the sheet's
    switch (e->type()) {
    case QEvent::FocusIn:
        destino->event(e);
        // back from its own menu the box is as the user left it, for the menu's command
        if (!ValorTecleado::PorSuMenu(caja, static_cast<QFocusEvent*>(e))) txtDElabv_GotFocus(n);
        return true;
    case QEvent::FocusOut:
        destino->event(e);
        if (!ValorTecleado::PorSuMenu(caja, static_cast<QFocusEvent*>(e))) txtDElabv_LostFocus(n);
        return true;
    case QEvent::MouseButtonRelease:
        if (!izquierdo() || !caja->isEnabled()) return false;
        destino->event(e);
        txtDElabv_Click(n);
        return true;
    case QEvent::KeyPress: break;
    default: return false;
    }
    auto* ke = static_cast<QKeyEvent*>(e);
    // Shift, Ctrl or Alt pressed alone is no entry yet: the key they go with (Ctrl+V) is the one
    // read, so that a paste without a sampling record is told once
    switch (ke->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr: return false;
    default: break;
    }
    const int shift = (ke->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    const int codigo = CodigoTecla(ke);
    int codigoDown = codigo;
    txtDElabv_KeyDown(n, codigoDown, shift);
    if (codigoDown == 0 || codigo == 40 || codigo == 38) return true;
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    int ascii = 0;
    if (codigo == 13)
        ascii = 13;
    else if (codigo == 8)
        ascii = 8;
    else if (codigo == 27)
        ascii = 27;
    else if (codigo != 46 && !ke->text().isEmpty() && ke->text().at(0).unicode() >= 32 &&
             ke->text().at(0).unicode() != 127)
        ascii = ke->text().at(0).unicode();
    if (ascii == 0) return false;   // the box's own handling (Delete, the cursor keys)
    int k = ascii;
    txtDElabv_KeyPress(n, k);
    if (k == 0) return true;
    // what the key changes reaches txtDElabv_Change, as any other change by the user does
    if (k != ascii)
        caja->insert(QString(QChar(k)));
    else
        destino->event(e);
    return true;
}

// ---------------------------------------------------------------- focus and mouse

void frmMain::txtDElabv_GotFocus(int Index)
{
    if (Index < 1 || Index >= int(txtDElabv.size())) return;
    if (TipoFicha[3] == "F" && gCultivo != "Algodon" && Index <= gNumEstadosF) return;
    QLineEdit* caja = txtDElabv[Index];
    caja->setText(caja->text().trimmed());
    caja->setSelection(0, 100);
    DatoActual = Index;
    if (TipoFicha[3] != "F") lblFenol->setText(mdlMuestreos::LeeComentarioDato(gBDAux(), TipoFicha[3], Index));
}

void frmMain::txtDElabv_LostFocus(int Index)
{
    if (Index < 1 || Index >= int(txtDElabv.size())) return;
    Recordset& rs = RecFichas[3];
    if (!rs.Abierto() || (rs.Eof() && rs.Bof())) return;
    QLineEdit* caja = txtDElabv[Index];
    mdlStdModulo::PreguntaPuntoMiles(caja, Index < int(lblDElab.size()) ? lblDElab[Index]->text() : QString());
    caja->setText(ValorTecleado::Alinea(caja->text(), kAncho));
    const QVariant aviso = caja->property(kAvisoPendiente);
    if (aviso.isValid()) {
        caja->setProperty(kAvisoPendiente, QVariant());
        ValorTecleado::AnotaAviso(caja, "El valor excede el máximo habitual = " + mdlValores::CStrSingle(aviso.toFloat()));
    }
    // told beside the box, which takes no key: the value stays, and the control the user went on
    // to gets what is typed into it
    ValorTecleado::AvisaPendientes(caja);
}

void frmMain::txtDElabv_Click(int Index)
{
    if (Index < 1 || Index >= int(txtDElabv.size())) return;
    if (SinRegistroMuestreo(Index)) return;
    const QString tipo = TipoFicha[3];
    if (gCultivo == "Algodon" && tipo == "D") {
        // one box of each group holds "1"
        const int desde = Index <= 6 ? 1 : 7, hasta = Index <= 6 ? 6 : 10;
        for (int i = desde; i <= hasta && i < int(txtDElabv.size()); ++i) txtDElabv[i]->clear();
        txtDElabv[Index]->setText("1");
    } else if (tipo == "F" && gCultivo != "Algodon" && Index <= gNumEstadosF) {
        QString estados(gNumEstadosF, QChar('0'));
        for (int i = 1; i <= gNumEstadosF && i < int(txtDElabv.size()); ++i) {
            const QString t = txtDElabv[i]->text().trimmed();
            if (t > QStringLiteral("0")) estados[i - 1] = t.at(0);
        }
        QString modo;
        if (!gDatoCodigoVESO.isEmpty()) {
            SinErrorBD([&] {
                if (RecDParc.Abierto() && !RecDParc.Eof() && !RecDParc.Bof() &&
                    !RecDParc.Valor(gDatoCodigoVESO).toString().trimmed().isEmpty())
                    modo = "VESO";
            });
        }
        if (EditaEstadosFenologicos(modo, estados) > 0 && estados.length() == gNumEstadosF) {
            for (int i = 1; i <= gNumEstadosF && i < int(txtDElabv.size()); ++i) {
                const QString c = estados.mid(i - 1, 1);
                txtDElabv[i]->setText(c > QStringLiteral("0") ? mdlFunciones::AlineaNumero(c, kAncho) : QString());
            }
        }
        cmdDummy->setFocus();
    }
}

// ---------------------------------------------------------------- keys

void frmMain::txtDElabv_KeyDown(int Index, int& KeyCode, int)
{
    if (Index < 1 || Index >= int(txtDElabv.size())) return;
    Recordset& rs = RecFichas[3];
    if (!rs.Abierto() || rs.Eof()) {
        // one message for the key: it is not typed either
        SinRegistroMuestreo(Index);
        KeyCode = 0;
        return;
    }
    if (KeyCode == 40 || KeyCode == 38) {
        const int m = BuscaSiguienteDato(KeyCode == 40 ? 1 : -1, Index);
        if (m != 0)
            txtDElabv[m]->setFocus();
        else
            KeyCode = 0;
    }
}

int frmMain::BuscaSiguienteDato(int paso, int n)
{
    if (n < 1 || n >= int(txtDElabv.size())) return 0;
    const int T = txtDElabv[n]->property("TabIndex").toInt();
    if (T < 0) return 0;
    for (int i = 1; i < int(txtDElabv.size()); ++i)
        if (txtDElabv[i]->property("TabIndex").toInt() == T + paso && !txtDElabv[i]->isHidden()) return i;
    return 0;
}

void frmMain::txtDElabv_KeyPress(int Index, int& KeyAscii)
{
    if (Index < 1 || Index >= int(txtDElabv.size())) return;
    if (SinRegistroMuestreo(Index)) {
        KeyAscii = 0;
        return;
    }
    if (gCultivo == "Algodon" && TipoFicha[3] == "D") {
        KeyAscii = 0;   // the groups are set by clicking
        return;
    }
    if (KeyAscii == 13) {
        const int m = BuscaSiguienteDato(1, Index);
        if (m >= 1) txtDElabv[m]->setFocus();
        return;
    }
    if ((KeyAscii == ',' || KeyAscii == '.') && gSepDecimal.isEmpty()) gSepDecimal = QStringLiteral(",");
    ValorTecleado::FiltraTecla(DatoMuestreo(Index), txtDElabv[Index], KeyAscii);
}

bool frmMain::SinRegistroMuestreo(int Index)
{
    Recordset& rs = RecFichas[3];
    if (rs.Abierto() && !rs.Eof() && !rs.Bof()) return false;
    // told beside the box: the keys typed on are not taken by a message window
    QLineEdit* caja = Index >= 1 && Index < int(txtDElabv.size()) ? txtDElabv[Index] : nullptr;
    ui::NotaCasilla(caja, mdlStdModulo::LeeLiteral("MAINMSG09"));
    if (caja) caja->clear();
    return true;
}

// The value against its datum's warning value (W): above a usual maximum (W above 5) the box
// is coloured and the user told once, on leaving it; above a maximum (W of 5 or less, or, with
// no warning value, 100 for a percentage and 3 for a level 0-3) the value is refused and the
// box emptied. Then the datum derived from this one is computed again.
void frmMain::txtDElabv_Change(int Index)
{
    if (Index < 1 || Index >= int(txtDElabv.size())) return;
    if (SinRegistroMuestreo(Index)) return;
    QLineEdit* caja = txtDElabv[Index];
    const QColor base = txtDElabv[0]->palette().color(QPalette::Base);
    const QString texto = caja->text().trimmed();
    const auto rechaza = [caja] {
        ui::NotaCasilla(caja, "El valor excede el máximo para el dato");
        caja->clear();
        caja->setFocus();
    };
    if (mdlValores::IsNumeric(texto)) {
        const float A = mdlValores::CSng(texto);
        const float W = Index < int(gValoresAviso.size()) ? gValoresAviso[size_t(Index)] : 0.0f;
        if (W > 0) {
            if (A > W && W > 5) {
                // coloured at once; the warning is told as the box is left
                if (caja->palette().color(QPalette::Base) != hojaMuestreos::kColorAviso) {
                    hojaMuestreos::PonColorValor(caja, hojaMuestreos::kColorAviso);
                    caja->setProperty(kAvisoPendiente, W);
                }
            } else if (A > W) {
                rechaza();
            } else {
                hojaMuestreos::PonColorValor(caja, base);
                caja->setProperty(kAvisoPendiente, QVariant());
            }
        } else {
            const QString titulo = lblDElab[Index]->text();
            if ((titulo.contains("%") && A > 100) || (titulo.contains("Nivel (0-3)") && A > 3))
                rechaza();
            else
                hojaMuestreos::PonColorValor(caja, base);
        }
    } else {
        hojaMuestreos::PonColorValor(caja, base);
        caja->setProperty(kAvisoPendiente, QVariant());
    }
    if (Index < int(DatosElab.size()) && !DatosElab[size_t(Index)].Relacion.isEmpty()) CalculaDatoRelacionado(Index);
}

// ---------------------------------------------------------------- derived data

void frmMain::CalculaDatoRelacionado(int n)
{
    if (n < 1 || n >= int(DatosElab.size()) || n >= int(txtDElabv.size())) return;
    const QString R = DatosElab[size_t(n)].Relacion;
    const int t = int(mdlValores::Val(R.mid(1, 2)));
    const QString regla = R.mid(3, 3);
    if (regla == "000" || t < 1 || t >= int(txtDElabv.size())) return;
    QLineEdit* destino = txtDElabv[t];
    if (regla == "A00") {
        // stored at once, with every sum of the campaign after it; the total box shows the sum
        // stored, the box typed into what is typed in it
        const int antes = CajaMuestreoEnTecleo;
        CajaMuestreoEnTecleo = n;
        GuardaFichaMuestreo();
        CajaMuestreoEnTecleo = antes;
        return;
    }
    const int p = mdlMuestreos::DatoParcelaDeRegla(R);
    const QString parcela = p >= 1 && p < int(txtDParc.size()) && txtDParc[p] ? txtDParc[p]->text() : QString();
    const mdlMuestreos::Derivado d = mdlMuestreos::DerivaDato(R, txtDElabv[n]->text(), parcela);
    if (d.que == mdlMuestreos::Derivado::Vacio) {
        destino->clear();
        return;
    }
    if (d.que == mdlMuestreos::Derivado::Numero) destino->setText(mdlValores::CStrDouble(d.valor));
    destino->setText(mdlFunciones::AlineaNumero(destino->text().trimmed(), kAncho));
}
