/*
 * Asks for a group of whole percentages, one row each, and keeps them as text such as " 5%
 * Menores; 20% Jóvenes". The mode decides the captions, and their number decides how many rows
 * there are. Mostrar prepares the mode, creates the rows and reads the caller's text into them
 * before running the dialog; ComponeTextos writes the text back on accepting. Reading and writing
 * depend on the same layout, a value two characters wide followed by the unit, so they have to be
 * changed together. The mode "RegenDehesa" spreads its text over two strings.
 */
#include "frmIntroPorcent.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/ValorTecleado.h"
#include "core/mdlValores.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;
constexpr int kMaxFilas = 5;   // the most values a mode asks for
}  // namespace

frmIntroPorcent::frmIntroPorcent(QWidget* parent) : QDialog(parent)
{
    Frame1 = ui::Nombrado<QGroupBox>(QStringLiteral("Frame1"));
    Frame1->setMinimumWidth(Px(5160));
    // a row per value: its box, then its caption
    filas_ = new QGridLayout(Frame1);
    filas_->setColumnStretch(1, 1);
    // Values use rows 1 to kMaxFilas; the row after them takes up the spare height, so a mode with
    // fewer values keeps its rows at the top.
    filas_->setRowStretch(kMaxFilas + 1, 1);

    // Being at index 0, the templates let txtValor[i] and lblValor[i] belong to row i, counted
    // from 1.
    auto* plantilla = new QLineEdit(Frame1);   // the templates of a row: never shown
    plantilla->setObjectName(QStringLiteral("txtValor0"));
    plantilla->setAlignment(Qt::AlignRight);
    plantilla->hide();
    txtValor.push_back(plantilla);
    auto* etiqueta = new QLabel(Frame1);
    etiqueta->setObjectName(QStringLiteral("lblValor0"));
    etiqueta->hide();
    lblValor.push_back(etiqueta);

    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame1, 1);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar}));
    capa->setSizeConstraint(QLayout::SetFixedSize);
    Frame1->setMinimumHeight(Px(2850));
    connect(cmdAceptar, &QPushButton::clicked, this, &frmIntroPorcent::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmIntroPorcent::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

int frmIntroPorcent::Mostrar(const QString& Modo, QString& valor, QString& valor2)
{
    modo_ = Modo;
    valor_ = valor;
    valor2_ = valor2;
    Form_Load();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    if (resultado_ != 1) return 0;
    valor = valor_;
    // In the other modes the whole text is in valor, and the caller's valor2 isn't written.
    if (modo_ == QLatin1String("RegenDehesa")) valor2 = valor2_;
    return 1;
}

// The order matters: PreparaModo sets the captions and numFilas_, CreaFilas builds that many
// boxes, and LeeTextos fills them.
void frmIntroPorcent::Form_Load()
{
    resultado_ = 0;
    PreparaModo();
    CreaFilas();
    LeeTextos();
}

// The long captions label the rows on screen and the short ones go into the stored text. Both
// lists must have the same length and order, because the row count comes from the long one and
// ComponeTextos uses it to index the short one.
void frmIntroPorcent::PreparaModo()
{
    etiquetasLargas_.clear();
    etiquetasCortas_.clear();
    if (modo_ == QLatin1String("EdadDehesa")) {
        etiquetasLargas_ = {QStringLiteral("Pies Menores (diametro < 10 cm)"), QStringLiteral("Pies Jóvenes (diametro 10-30 cm)"),
                            QStringLiteral("Pies Maduros (diametro 30-50 cm)"), QStringLiteral("Pies Viejos (diametro > 50 cm)")};
        etiquetasCortas_ = {QStringLiteral("Menores"), QStringLiteral("Jóvenes"), QStringLiteral("Maduros"),
                            QStringLiteral("Viejos")};
        setWindowTitle(QStringLiteral("Edad estrato arbórero"));
    } else if (modo_ == QLatin1String("RegenDehesa")) {
        etiquetasLargas_ = {QStringLiteral("Mata baja"), QStringLiteral("Mata alta"), QStringLiteral("Arbustedo"),
                            QStringLiteral("Vardascal bajo"), QStringLiteral("Vardascal alto")};
        etiquetasCortas_ = {QStringLiteral("Mata baja"), QStringLiteral("Mata alta"), QStringLiteral("Arbustedo"),
                            QStringLiteral("Vardascal bajo"), QStringLiteral("Vard. alto")};
        setWindowTitle(QStringLiteral("Tipo regeneración estrato arbórero"));
    } else if (modo_ == QLatin1String("GraminLegum")) {
        etiquetasLargas_ = {QStringLiteral("Gramineas"), QStringLiteral("Leguminosas")};
        etiquetasCortas_ = etiquetasLargas_;
        setWindowTitle(QStringLiteral("% Gramineas / % Leguminosas"));
    } else {
        return;
    }
    numFilas_ = static_cast<int>(etiquetasLargas_.size());
    unidad_ = QStringLiteral("%");
    separador_ = QStringLiteral(";");
}

void frmIntroPorcent::CreaFilas()
{
    for (int i = 1; i <= numFilas_; ++i) {
        auto* t = ui::Nombrado<QLineEdit>(QStringLiteral("txtValor%1").arg(i));
        t->setAlignment(txtValor[0]->alignment());
        t->setFixedWidth(Px(600));
        // a paste longer than the box is refused and told, never cut to its first digits
        ui::LimitaTecleo(t, 2, QStringLiteral("% ") + etiquetasLargas_[i - 1]);
        t->setText(QStringLiteral("0"));
        t->installEventFilter(this);
        filas_->addWidget(t, i, 0);
        txtValor.push_back(t);
        auto* l = ui::Nombrado<QLabel>(QStringLiteral("lblValor%1").arg(i), QStringLiteral("% ") + etiquetasLargas_[i - 1]);
        filas_->addWidget(l, i, 1);
        lblValor.push_back(l);
        // a whole percentage of two digits at most, read alike when typed, pasted and accepted
        ValorTecleado::Dato dato;
        dato.rotulo = l->text();
        dato.entrada = ValorTecleado::Entrada::Entero;
        dato.cifras = 2;
        ValorTecleado::Instala(t, dato);
    }
}

// Takes the first three characters of each part as its value; a row without a part, or whose part
// isn't numeric, keeps the "0" from CreaFilas.
void frmIntroPorcent::LeeTextos()
{
    if (valor_.isEmpty()) return;
    // A stored text lost the leading blank of a one-digit first value: put it back, so that
    // every value ends at the third character of its part.
    auto normaliza = [this](QString t) {
        t = QStringLiteral(" ") + t;
        // "5% Menores" becomes " 5% Menores" above; its third character is the unit, so a second
        // blank is added and the first three are "  5". "25% Menores" becomes " 25% Menores",
        // whose first three are already " 25".
        if (t.mid(2, 1) == unidad_) t = QStringLiteral(" ") + t;
        return t;
    };
    QString texto = normaliza(valor_);
    // Joined again with the separator, the two strings split into parts like the text of the other
    // modes.
    if (modo_ == QLatin1String("RegenDehesa")) texto += separador_ + normaliza(valor2_);
    const QStringList partes = texto.split(separador_);
    for (int i = 1; i <= numFilas_; ++i) {
        if (i > partes.size()) break;
        const QString v = partes[i - 1].left(3).trimmed();
        if (mdlValores::IsNumeric(v)) txtValor[static_cast<size_t>(i)]->setText(v);
    }
}

// Returns 0, with valor_ and valor2_ unchanged, when the values add up to more than 100; a lower
// sum is accepted, so 40, 30, 20 and 5 pass.
int frmIntroPorcent::ComponeTextos()
{
    QStringList valores;
    double suma = 0;
    for (int i = 1; i <= numFilas_; ++i) {
        QLineEdit* t = txtValor[static_cast<size_t>(i)];
        if (t->text().isEmpty() || t->text() == QLatin1String("00")) t->setText(QStringLiteral("0"));
        QString v = t->text();
        // Pads one digit to two characters; the reading in LeeTextos and the fixed cut further
        // down count on this width.
        if (v.size() == 1) v = QStringLiteral(" ") + v;
        valores.append(v);
        suma += std::round(mdlValores::Val(t->text().trimmed()));
    }
    if (suma > 100) {
        ui::MsgBox(QStringLiteral("Los valores de % suman más de 100"));
        return 0;
    }
    QStringList partes;
    for (int i = 1; i <= numFilas_; ++i)
        partes.append(valores[i - 1] + unidad_ + QStringLiteral(" ") + etiquetasCortas_[i - 1]);
    const QString texto = partes.join(separador_ + QStringLiteral(" "));
    if (modo_ == QLatin1String("RegenDehesa")) {
        // Cuts after the second value. " 5% Mata baja" and "20% Mata alta" have 13 characters
        // each, and with the "; " between them make 28. The next separator takes positions 28 and
        // 29, so the third value starts at 30. Changing the length of either short caption, the
        // unit or the separator moves this cut.
        valor_ = texto.left(28);
        valor2_ = texto.mid(30);
    } else {
        valor_ = texto;
    }
    return 1;
}

void frmIntroPorcent::cmdAceptar_Click()
{
    for (int i = 1; i <= numFilas_; ++i)
        if (!ValorTecleado::CompruebaCaja(txtValor[static_cast<size_t>(i)])) {
            txtValor[static_cast<size_t>(i)]->setFocus();
            return;
        }
    // A refused sum gives 0 and leaves the dialog open for correction.
    resultado_ = ComponeTextos();
    if (resultado_ == 1) done(QDialog::Accepted);
}

void frmIntroPorcent::cmdCancelar_Click() { done(QDialog::Rejected); }

// cmdCancelar_Click ends in done(), so this doesn't call itself.
void frmIntroPorcent::reject() { cmdCancelar_Click(); }

bool frmIntroPorcent::eventFilter(QObject* obj, QEvent* ev)
{
    auto* caja = qobject_cast<QLineEdit*>(obj);
    if (caja && ev->type() == QEvent::FocusIn) {
        // Deferred until the pending events are handled: when a click gives the focus, the mouse
        // press that follows would undo a selection made right now.
        QTimer::singleShot(0, caja, &QLineEdit::selectAll);
    } else if (caja && ev->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(ev);
        for (int i = 1; i <= numFilas_; ++i) {
            if (txtValor[static_cast<size_t>(i)] != caja) continue;
            // The vertical arrows move between rows. They are consumed at the first and last row
            // too, where there is nowhere to go, and the remaining keys go to ValorTecleado.
            if (tecla->key() == Qt::Key_Up) {
                if (i > 1) txtValor[static_cast<size_t>(i - 1)]->setFocus();
                return true;
            }
            if (tecla->key() == Qt::Key_Down) {
                if (i < numFilas_) txtValor[static_cast<size_t>(i + 1)]->setFocus();
                return true;
            }
            return ValorTecleado::FiltraEvento(caja, tecla);
        }
    }
    return QDialog::eventFilter(obj, ev);
}
