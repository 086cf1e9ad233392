#pragma once
// The date box of every window: a date picker with its calendar whose text can also be typed
// whole. Typing replaces the text shown, so "15/09/2026" typed over any date is that date; the
// date is taken as soon as the text is a whole date, and a text that is not one is refused
// with a message when the user leaves the box.
#include <QDateEdit>

namespace ui {

class CajaFecha : public QDateEdit {
public:
    explicit CajaFecha(QWidget* padre = nullptr);
    explicit CajaFecha(const QDate& fecha, QWidget* padre = nullptr);

    // A typed text as a date: day, month and year separated by '/', '-' or '.' (day and month
    // of one or two digits, year of four), or eight digits together (ddmmyyyy). With
    // 'anioCorto' a two-digit year is one of this century. Invalid when it is not a date.
    static QDate LeeTexto(const QString& texto, bool anioCorto = false);

protected:
    QValidator::State validate(QString& texto, int& pos) const override;
    void fixup(QString& texto) const override;
    QDateTime dateTimeFromText(const QString& texto) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Ends a typing run: takes the typed date, or says why the text is refused and shows the
    // date kept. False when refused.
    bool TerminaTecleo();
    bool tecleando_ = false;
};

}  // namespace ui
