#pragma once
// The date box of every window: a date picker with its calendar whose text can also be typed
// whole. Typing replaces the text shown, so "15/09/2026" typed over any date is that date; a
// correction starts with Backspace or Delete and edits the text shown where the cursor stands
// ("22/05/2024", Backspace after the year, "3": 22/05/2023), the keys after it typed there. The
// date typed is taken once the typing ends (Enter, or the user leaving the box), never halfway
// through it, so that a rule on the date (a period's end not before its start) is checked on the
// whole date and its message takes none of the keys typed; a text that is not a date is refused
// with a message then. A date set with the arrows or the calendar is taken at once.
// A text pasted (Ctrl+V, Mayús+Insert, the box's menu, the middle button's selection) is the
// same text typed: it replaces the date shown as a first key does, and is read by the same rule
// when the typing ends. Any click
// or shortcut the user gives elsewhere ends the typing first (TerminaTecleoAntesDe), so that a
// command never acts on a date other than the one the box shows.
#include <QClipboard>
#include <QDateEdit>
#include <functional>

namespace ui {

class CajaFecha : public QDateEdit {
public:
    explicit CajaFecha(QWidget* padre = nullptr);
    explicit CajaFecha(const QDate& fecha, QWidget* padre = nullptr);

    // A typed text as a date: day, month and year separated by '/', '-' or '.' (day and month
    // of one or two digits, year of four), or eight digits together (ddmmyyyy). With
    // 'anioCorto' a two-digit year is one of this century. Invalid when it is not a date.
    static QDate LeeTexto(const QString& texto, bool anioCorto = false);

    // Before an action of the user's on 'destino' (a click, a shortcut): a date being typed in a
    // box other than 'destino' (or the box holding it) is ended first and checked whole, so that
    // the action finds the date the box shows. False when the text was refused, the user told:
    // the action is not to go on. The application object calls it for every click and shortcut.
    static bool TerminaTecleoAntesDe(QObject* destino);

protected:
    QValidator::State validate(QString& texto, int& pos) const override;
    void fixup(QString& texto) const override;
    QDateTime dateTimeFromText(const QString& texto) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // Starts a typing run: with 'reemplaza' the whole text selected, to be replaced by what
    // comes; else the text as it stands, edited at its cursor.
    void EmpiezaTecleo(bool reemplaza);
    // Ends a typing run: takes the typed date, or says why the text is refused and shows the
    // date kept. False when refused, by the box or by a rule on the date taken (the box then
    // shows another date than the one typed).
    bool TerminaTecleo();
    // The clipboard's text (or the selection's, the middle button's paste) put in as typed.
    void Pega(QClipboard::Mode modo = QClipboard::Clipboard);
    bool tecleando_ = false;
    bool enSuMenu_ = false;   // the box's own context menu is open
};

// The two date boxes of a period, start and end, both included: the one rule of every window
// that asks for a period. A date the user sets that would leave the end before the start is
// refused: 'avisa' tells it once, and the box shows again the date in force, whole (day, month
// and year), so that the boxes always show the period the window's figures are for. Each date
// the user sets that stands is told to 'alCambiar' (1 start, 2 end).
class PeriodoDeFechas : public QObject {
public:
    PeriodoDeFechas(QDateEdit* inicio, QDateEdit* fin, std::function<void()> avisa,
                    std::function<void(int)> alCambiar, QObject* padre);

    // The window's own setting of both dates (the campaign, the first period): no message and no
    // change told. True when either date changed.
    bool Pon(const QDate& inicio, const QDate& fin);
    // With it, a start date the user sets moves the end to the date it gives (an invalid date
    // leaves the end alone): a period of a fixed length that follows its start.
    std::function<QDate(const QDate&)> FinTrasInicio;

    QDate Inicio() const { return vigente_[1]; }
    QDate Fin() const { return vigente_[2]; }

private:
    void Cambia(int caja);
    QDateEdit* cajas_[3] = {nullptr, nullptr, nullptr};
    QDate vigente_[3];
    std::function<void()> avisa_;
    std::function<void(int)> alCambiar_;
};

}  // namespace ui
