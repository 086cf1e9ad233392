#include "core/ui/CajaFecha.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>

#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");

// A key that types part of a date: a digit or a separator, without Ctrl or Alt.
bool TeclaDeFecha(const QKeyEvent* e)
{
    if (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    const QString t = e->text();
    if (t.size() != 1) return false;
    const QChar c = t.at(0);
    return c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// The box whose date is being typed, while it is: one at a time, the one with the keys.
QPointer<ui::CajaFecha> cajaTecleada;

// A modifier alone (Mayús, Ctrl, Alt...): the start of a key typed with it, not a key that ends
// the typing ('/' is Mayús+7 on a Spanish keyboard).
bool TeclaModificadora(int tecla)
{
    return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_AltGr ||
           tecla == Qt::Key_Meta || tecla == Qt::Key_CapsLock || tecla == Qt::Key_NumLock;
}

// Keys that delete part of the text shown: the start of a correction made in place.
bool TeclaDeBorrado(int tecla) { return tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete; }

// Keys that edit the typed text rather than end it.
bool TeclaDeEdicion(int tecla)
{
    return tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete || tecla == Qt::Key_Left ||
           tecla == Qt::Key_Right || tecla == Qt::Key_Home || tecla == Qt::Key_End;
}

}  // namespace

namespace ui {

CajaFecha::CajaFecha(QWidget* padre) : CajaFecha(QDate(2000, 1, 1), padre) {}

CajaFecha::CajaFecha(const QDate& fecha, QWidget* padre) : QDateEdit(fecha, padre)
{
    setDisplayFormat(kFormato);
    setCalendarPopup(true);
    // a typed date is taken when its typing ends (TerminaTecleo), not at each key that happens to
    // leave a whole date in the box
    setKeyboardTracking(false);
    // the middle button's paste of the selection goes through Pega, as the other pastes
    lineEdit()->installEventFilter(this);
}

QDate CajaFecha::LeeTexto(const QString& texto, bool anioCorto)
{
    static const QRegularExpression partes(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})\\s*$"));
    static const QRegularExpression juntos(QStringLiteral("^\\s*(\\d{2})(\\d{2})(\\d{4})\\s*$"));
    QRegularExpressionMatch m = partes.match(texto);
    if (!m.hasMatch()) m = juntos.match(texto);
    if (!m.hasMatch()) return {};
    int anio = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        if (!anioCorto) return {};
        anio += 2000;
    }
    return QDate(anio, m.captured(2).toInt(), m.captured(1).toInt());
}

QValidator::State CajaFecha::validate(QString& texto, int& pos) const
{
    // a date pasted with a line break after it (copied from a list or a sheet) is the date
    const QString unaLinea = EnUnaLinea(texto);
    if (unaLinea != texto) {
        texto = unaLinea;
        pos = std::min(pos, int(texto.size()));
    }
    if (!tecleando_) return QDateEdit::validate(texto, pos);
    const QDate d = LeeTexto(texto);
    if (d.isValid() && d >= minimumDate() && d <= maximumDate()) return QValidator::Acceptable;
    // on the way to a date: digits, or day, month and year so far (a day or a month deleted in a
    // correction leaves its place empty for a while: "/05/2024")
    static const QRegularExpression parcial(
        QStringLiteral("^\\s*(\\d{0,8}|\\d{0,2}[/.-](\\d{0,2}([/.-]\\d{0,4})?)?)\\s*$"));
    return parcial.match(texto).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void CajaFecha::fixup(QString& texto) const
{
    if (!tecleando_) QDateEdit::fixup(texto);
}

QDateTime CajaFecha::dateTimeFromText(const QString& texto) const
{
    if (!tecleando_) return QDateEdit::dateTimeFromText(texto);
    const QDate d = LeeTexto(texto);
    return d.isValid() ? QDateTime(d, time()) : dateTime();
}

void CajaFecha::EmpiezaTecleo(bool reemplaza)
{
    tecleando_ = true;
    cajaTecleada = this;
    if (reemplaza) lineEdit()->selectAll();
    // the picker reads none of the text while it is typed: it would keep a day read from it
    // (the 31 of "31/02") and put it into the next date read from the box
    lineEdit()->blockSignals(true);
}

void CajaFecha::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste) || (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ShiftModifier)) {
        Pega();
        e->accept();
        return;
    }
    if (tecleando_ && TeclaModificadora(e->key())) {
        e->ignore();
        return;
    }
    if (TeclaDeFecha(e) || (tecleando_ && TeclaDeEdicion(e->key()))) {
        if (!tecleando_) EmpiezaTecleo(true);
        QAbstractSpinBox::keyPressEvent(e);   // the text as typed, not section by section
        return;
    }
    if (TeclaDeBorrado(e->key()) && !isReadOnly()) {
        // a correction of the date shown: the text is edited where the cursor stands, and what
        // is typed next goes there
        EmpiezaTecleo(false);
        QAbstractSpinBox::keyPressEvent(e);   // the text as typed, not section by section
        return;
    }
    if (tecleando_ && e->key() == Qt::Key_Escape) {
        tecleando_ = false;
        cajaTecleada = nullptr;
        lineEdit()->blockSignals(false);
        lineEdit()->setText(date().toString(displayFormat()));
        e->accept();
        return;
    }
    if (tecleando_ && !TerminaTecleo() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->accept();   // a refused text does not accept the window either
        return;
    }
    QDateEdit::keyPressEvent(e);
}

void CajaFecha::focusOutEvent(QFocusEvent* e)
{
    if (enSuMenu_) {
        // the box's own menu, open or closing (the window given back its activation): the typing
        // goes on (its "Pegar" adds to it), and the text typed stays as it is
        QWidget::focusOutEvent(e);
        return;
    }
    if (tecleando_) TerminaTecleo();
    QDateEdit::focusOutEvent(e);
}

void CajaFecha::contextMenuEvent(QContextMenuEvent* e)
{
    // the line's own menu, as the date box shows it, but its "Pegar" puts the text in as typed
    QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu) return;
    const QString pegar = QLineEdit::tr("&Paste");
    for (QAction* a : menu->actions()) {
        if (a->objectName() != QLatin1String("edit-paste") && !a->text().startsWith(pegar)) continue;
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, this, [this] { Pega(); });
    }
    menu->addSeparator();
    const StepEnabled pasos = stepEnabled();
    QAction* sube = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    sube->setEnabled(pasos & StepUpEnabled);
    QAction* baja = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    baja->setEnabled(pasos & StepDownEnabled);
    const QPoint donde = e->reason() == QContextMenuEvent::Mouse
                             ? e->globalPos()
                             : mapToGlobal(QPoint(e->pos().x(), 0)) + QPoint(width() / 2, height() / 2);
    const QPointer<CajaFecha> sigue = this;
    enSuMenu_ = true;
    const QAction* elegida = menu->exec(donde);
    delete static_cast<QMenu*>(menu);
    e->accept();
    if (!sigue) return;
    enSuMenu_ = false;
    if (elegida != sube && elegida != baja) return;
    if (tecleando_ && !TerminaTecleo()) return;
    stepBy(elegida == sube ? 1 : -1);
}

bool CajaFecha::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == lineEdit() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // the line would put the selection in as it is, where the box reads it section by section
        // and drops what does not fit: it is put in as typed, at the place clicked while typing
        if (tecleando_) {
            QLineEdit* linea = lineEdit();
            linea->deselect();
            linea->setCursorPosition(linea->cursorPositionAt(static_cast<QMouseEvent*>(e)->position().toPoint()));
        }
        Pega(QClipboard::Selection);
        return true;
    }
    return QDateEdit::eventFilter(objeto, e);
}

void CajaFecha::Pega(QClipboard::Mode modo)
{
    if (isReadOnly()) return;
    const QString pegado = EnUnaLinea(QGuiApplication::clipboard()->text(modo));
    if (pegado.isEmpty()) return;
    if (!tecleando_) EmpiezaTecleo(true);
    // over the selection, or at the cursor, as the same text typed
    QLineEdit* linea = lineEdit();
    QString texto = linea->text();
    int desde = linea->cursorPosition(), cuantos = 0;
    if (linea->hasSelectedText()) {
        desde = linea->selectionStart();
        cuantos = int(linea->selectedText().size());
    }
    texto.replace(desde, cuantos, pegado);
    linea->setText(texto);
    linea->setCursorPosition(desde + int(pegado.size()));
    // a text that no more keys could make a date is refused at once, named whole
    int pos = linea->cursorPosition();
    if (validate(texto, pos) == QValidator::Invalid) TerminaTecleo();
}

bool CajaFecha::TerminaTecleoAntesDe(QObject* destino)
{
    CajaFecha* caja = cajaTecleada;
    if (!caja || !caja->tecleando_) return true;
    // the box's own parts (its text, its arrows) are the typing itself
    for (QObject* o = destino; o; o = o->parent())
        if (o == caja) return true;
    return caja->TerminaTecleo();
}

bool CajaFecha::TerminaTecleo()
{
    tecleando_ = false;
    if (cajaTecleada == this) cajaTecleada = nullptr;
    lineEdit()->blockSignals(false);
    const QString texto = lineEdit()->text().trimmed();
    const QString mostrada = date().toString(displayFormat());
    if (texto == mostrada) return true;
    const QDate d = LeeTexto(texto, true);
    const bool enIntervalo = d.isValid() && d >= minimumDate() && d <= maximumDate();
    // (a rule on the date, a period's, may refuse it and put back the date in force)
    if (enIntervalo) setDate(d);
    // the box shows the date it holds; still read as typed text while it changes, since the
    // section reading of the box would take a day such as 31/02 for the month's last day
    tecleando_ = true;
    lineEdit()->setText(date().toString(displayFormat()));
    tecleando_ = false;
    if (enIntervalo) return date() == d;
    if (!d.isValid())
        ui::MsgBox(QStringLiteral("«") + texto +
                       QStringLiteral("» no es una fecha. Escriba día/mes/año, por ejemplo 15/09/2026."),
                   ui::vbExclamation);
    else
        ui::MsgBox(QStringLiteral("La fecha ") + d.toString(kFormato) + QStringLiteral(" está fuera de las admitidas (") +
                       minimumDate().toString(kFormato) + QStringLiteral(" a ") + maximumDate().toString(kFormato) +
                       QStringLiteral(")."),
                   ui::vbExclamation);
    return false;
}

// ---------------------------------------------------------------- period

PeriodoDeFechas::PeriodoDeFechas(QDateEdit* inicio, QDateEdit* fin, std::function<void()> avisa,
                                 std::function<void(int)> alCambiar, QObject* padre)
    : QObject(padre), avisa_(std::move(avisa)), alCambiar_(std::move(alCambiar))
{
    cajas_[1] = inicio;
    cajas_[2] = fin;
    for (int i : {1, 2}) {
        vigente_[i] = cajas_[i]->date();
        connect(cajas_[i], &QDateEdit::dateChanged, this, [this, i] { Cambia(i); });
    }
}

bool PeriodoDeFechas::Pon(const QDate& inicio, const QDate& fin)
{
    bool cambia = false;
    const QDate fechas[3] = {QDate(), inicio, fin};
    for (int i : {1, 2}) {
        if (!fechas[i].isValid()) continue;
        const QSignalBlocker b(cajas_[i]);
        cajas_[i]->setDate(fechas[i]);
        cambia = cambia || cajas_[i]->date() != vigente_[i];
        vigente_[i] = cajas_[i]->date();
    }
    return cambia;
}

void PeriodoDeFechas::Cambia(int caja)
{
    QDate inicio = cajas_[1]->date(), fin = cajas_[2]->date();
    if (caja == 1 && FinTrasInicio) {
        const QDate sigue = FinTrasInicio(inicio);
        if (sigue.isValid()) fin = sigue;
    }
    if (fin < inicio) {
        // the box shows the date in force again before the user is told, whole
        {
            const QSignalBlocker b(cajas_[caja]);
            cajas_[caja]->setDate(vigente_[caja]);
        }
        if (avisa_) avisa_();
        return;
    }
    if (fin != cajas_[2]->date()) {
        const QSignalBlocker b(cajas_[2]);
        cajas_[2]->setDate(fin);
    }
    vigente_[1] = cajas_[1]->date();
    vigente_[2] = cajas_[2]->date();
    if (alCambiar_) alCambiar_(caja);
}

}  // namespace ui
