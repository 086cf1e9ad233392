/*
 * Edits a text of one character per phenological state through a column of check boxes, for the
 * states present, and a combo, for the dominant one. Mostrar reads the states from the database,
 * which fills the combo and creates the boxes, then decodes the caller's text into them and runs
 * the dialog; accepting encodes the controls back into a text. One number n ties the parts
 * together: combo entry n, chkEstado[n] and character n - 1 of the text are the same state, so the
 * states must be numbered from 1 without gaps.
 */
#include "frmFenologia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;
}  // namespace

void CasillaEstado::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class toggles the box, so it has to run first: RellenaIntervalo, reached through
    // alSoltar, reads isChecked and would otherwise see the state before the click.
    QCheckBox::mouseReleaseEvent(e);
    if (alSoltar) alSoltar();
}

frmFenologia::frmFenologia(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Estado fenológico"));
    Frame1 = ui::Nombrado<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Estado dominante o más abundante"));
    cmbEstados = ui::Nombrado<QComboBox>(QStringLiteral("cmbEstados"));
    cmbEstados->setBackgroundRole(QPalette::Light);
    cmbEstados->setMinimumWidth(Px(4770));
    (new QVBoxLayout(Frame1))->addWidget(cmbEstados);

    // one box per state, one under another, and the hint under them
    fraPres = ui::Nombrado<QGroupBox>(QStringLiteral("fraPres"), QStringLiteral("Estados presentes"));
    // It takes index 0, so that the box pushed for state n lands at chkEstado[n].
    auto* plantilla = new CasillaEstado(fraPres);   // the template of the boxes: never shown
    plantilla->setObjectName(QStringLiteral("chkEstado0"));
    plantilla->hide();
    chkEstado.push_back(plantilla);
    estados_ = new QVBoxLayout;
    estados_->setSpacing(0);
    Label1 = ui::Nombrado<QLabel>(QStringLiteral("Label1"),
                                  QStringLiteral("Marcar el primero y el último de los estados presentes"));
    auto* presentes = new QVBoxLayout(fraPres);
    presentes->addLayout(estados_);
    presentes->addStretch();
    presentes->addWidget(Label1);

    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame1);
    capa->addWidget(fraPres, 1);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar}));
    // The window follows the size hint of its layout, so it grows with the boxes CreaCasilla adds
    // after construction.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmbEstados, &QComboBox::currentIndexChanged, this, &frmFenologia::cmbEstados_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmFenologia::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmFenologia::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

int frmFenologia::Mostrar(const QString& Modo, QString& EstadoF)
{
    modo_ = Modo;
    estadoF_ = EstadoF;
    aceptado_ = 0;
    cambiado_ = false;
    numEstados_ = mdlVariables::gNumEstadosF;
    if (!PreparaEstados()) return 0;
    MuestraEstadoF(estadoF_);
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    if (aceptado_ != 1) return 0;
    EstadoF = estadoF_;
    return 1;
}

CasillaEstado* frmFenologia::CreaCasilla(int n, const QString& caption)
{
    auto* c = new CasillaEstado(caption);
    c->setObjectName(QStringLiteral("chkEstado%1").arg(n));
    c->alSoltar = [this, n] { chkEstado_MouseUp(n); };
    estados_->addWidget(c);
    return c;
}

// Returns 1 only when the rows give states 1, 2, 3 and so on up to numEstados_, in that order.
// With numEstados_ at 3 and codes ending in 01, 02 and 04, the third row has n = 4 where 3 is
// expected, and the result is 0. A database error also gives 0.
int frmFenologia::LeeEstadosF()
{
    {
        // The first entry added to an empty combo becomes current and emits currentIndexChanged;
        // the blocker keeps cmbEstados_Click from taking that for a choice by the user.
        const QSignalBlocker bloqueo(cmbEstados);
        cmbEstados->clear();
        cmbEstados->addItem(QStringLiteral("  Sin dato"), 0);
        cmbEstados->setCurrentIndex(-1);
    }
    if (numEstados_ <= 0) return 0;
    Recordset rs;
    int resultado = 0;
    try {
        rs = mdlVariables::gBDAux().AbreStatic(
            QStringLiteral("SELECT * FROM X_ELABORADOS WHERE TIPOMUESTREO = 'F' ORDER BY CODDATO "));
        int ultimo = 0;
        while (true) {
            // Tested before Eof, so rows after the last expected state are ignored.
            if (ultimo >= numEstados_) {
                resultado = 1;
                break;
            }
            if (rs.Eof()) break;   // rows ran out before the last state
            const QString cod = mdlValores::CStr(rs["CODDATO"].Value());
            const int n = static_cast<int>(mdlValores::Val(cod.right(2)));
            // The n-th row must be state n: a gap, a repeat or a number out of range fails.
            if (n != ultimo + 1) break;
            const QString desc = mdlValores::CStr(rs["DESCDATO"].Value());
            const QSignalBlocker bloqueo(cmbEstados);
            cmbEstados->addItem(desc, n);
            chkEstado.push_back(CreaCasilla(n, desc));
            ultimo = n;
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        resultado = 0;
    }
    SinErrorBD([&] { if (rs.Abierto()) rs.Close(); });
    return resultado;
}

bool frmFenologia::PreparaEstados()
{
    if (LeeEstadosF() == 1) return true;
    ui::MsgBox(QStringLiteral("Error al leer estados fenológicos"), ui::vbExclamation);
    return false;
}

// Character n - 1 describes state n: with "0120", box 2 is checked by its '1', and box 3 is
// checked and made dominant by its '2'. A text shorter than the number of states leaves the
// remaining boxes as they are.
void frmFenologia::MuestraEstadoF(const QString& texto)
{
    for (int n = 1; n <= numEstados_ && n <= texto.size(); ++n) {
        const QChar c = texto.at(n - 1);
        if (c >= QLatin1Char('1')) chkEstado[static_cast<size_t>(n)]->setChecked(true);
        if (c > QLatin1Char('1')) cmbEstados->setCurrentIndex(n);
    }
    RellenaIntervalo();
}

// Checks the boxes between the first and the last checked one: with 2 and 5 checked, 3 and 4
// follow. Clearing a box inside the interval is therefore undone at once, while clearing one at an
// end shortens it. With nothing checked it does nothing.
void frmFenologia::RellenaIntervalo()
{
    int primero = 0, ultimo = 0;
    for (int n = 1; n <= numEstados_; ++n)
        if (chkEstado[static_cast<size_t>(n)]->isChecked()) {
            primero = n;
            break;
        }
    if (primero == 0) return;
    for (int n = numEstados_; n >= 1; --n)
        if (chkEstado[static_cast<size_t>(n)]->isChecked()) {
            ultimo = n;
            break;
        }
    for (int n = primero; n <= ultimo; ++n) chkEstado[static_cast<size_t>(n)]->setChecked(true);
}

void frmFenologia::chkEstado_MouseUp(int /*Index*/)
{
    RellenaIntervalo();
    cambiado_ = true;
}

void frmFenologia::cmbEstados_Click()
{
    const int k = cmbEstados->currentIndex();
    // Entry 0, "Sin dato", and -1, no entry, have no box to check.
    if (k > 0 && k <= numEstados_) chkEstado[static_cast<size_t>(k)]->setChecked(true);
    cambiado_ = true;
}

// Builds the text from the controls, or returns an empty one when a check or an answer of the user
// refuses it. With four states, boxes 2 and 3 checked and 3 dominant, the loop gives "0110" and
// the last step turns it into "0120".
QString frmFenologia::ComponeEstadoF()
{
    const int k = cmbEstados->currentIndex();
    if (k > 0 && !chkEstado[static_cast<size_t>(k)]->isChecked()) {
        ui::MsgBox(QStringLiteral("El estado dominante seleccionado no está en el intervalo de estados presentes"),
                   ui::vbExclamation);
        return {};
    }
    if (k <= 0) {
        if (modo_ == QLatin1String("VESO")) {
            QPalette antes = cmbEstados->palette();
            QPalette rojo = antes;
            rojo.setColor(QPalette::Base, Qt::red);
            rojo.setColor(QPalette::Button, Qt::red);
            cmbEstados->setPalette(rojo);
            ui::MsgBox(QStringLiteral("Debe indicar el estado dominante"), ui::vbExclamation);
            // The message box has returned by now, so the combo was red just while the message was
            // on screen.
            cmbEstados->setPalette(antes);
            return {};
        }
        if (ui::MsgBox(QStringLiteral("No ha indicado el estado dominante. ¿Continuar de todos modos?"), ui::vbYesNo) ==
            ui::vbNo)
            return {};
    }
    QString texto;
    int marcados = 0;
    for (int n = 1; n <= numEstados_; ++n) {
        const bool m = chkEstado[static_cast<size_t>(n)]->isChecked();
        texto += m ? QLatin1Char('1') : QLatin1Char('0');
        if (m) ++marcados;
    }
    if (marcados == 0 &&
        ui::MsgBox(QStringLiteral("No hay marcado ningún estado. ¿Continuar de todos modos?"), ui::vbYesNo) == ui::vbNo)
        return {};
    if (k > 0) texto[k - 1] = QLatin1Char('2');
    return texto;
}

void frmFenologia::cmdAceptar_Click()
{
    const QString texto = ComponeEstadoF();
    // A refused text is empty and fails the size test; with no states an empty text would pass it,
    // hence the second test.
    if (texto.size() != numEstados_ || numEstados_ == 0) return;
    estadoF_ = texto;
    aceptado_ = 1;
    cambiado_ = false;
    done(QDialog::Accepted);
}

void frmFenologia::cmdCancelar_Click()
{
    aceptado_ = 0;
    cambiado_ = false;
    done(QDialog::Rejected);
}

// Safe from recursion because cmdCancelar_Click ends in done(), not in reject().
void frmFenologia::reject() { cmdCancelar_Click(); }

void frmFenologia::closeEvent(QCloseEvent* e)
{
    // The event is refused because done() closes the dialog, here or inside cmdAceptar_Click. This
    // is the path that asks about changes; cmdCancelar_Click drops them without a question.
    e->ignore();
    if (cambiado_) {
        if (ui::MsgBox(QStringLiteral("¿Actualizar los cambios?"), ui::vbYesNo) == ui::vbYes) {
            cmdAceptar_Click();   // closes with the new text, or stays open when it is refused
            return;
        }
    }
    aceptado_ = 0;
    done(QDialog::Rejected);
}
