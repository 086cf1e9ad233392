#pragma once
// Keys and clicks of a quick user, who types on without waiting for the screen: the program runs
// between two of them, as it does between the keys a keyboard gives, and each key goes to the
// window that has the focus at the moment it is typed. A window that opens meanwhile (a message
// box) gets the keys typed while it shows, as it would from the keyboard.
#include <QList>
#include <QString>
#include <Qt>

class QWidget;

struct PasoTecleo {
    QString texto;                       // typed key by key
    Qt::Key tecla = Qt::Key_unknown;     // or one key (End, Tab...)
    QWidget* clic = nullptr;             // or a click on the middle of this control

    static PasoTecleo Teclas(const QString& t) { return {t, Qt::Key_unknown, nullptr}; }
    static PasoTecleo Tecla(Qt::Key k) { return {QString(), k, nullptr}; }
    static PasoTecleo Clic(QWidget* w) { return {QString(), Qt::Key_unknown, w}; }
};
// Runs the steps one by one, each in its own turn of the event loop; true when all were done.
bool TecleaSeguido(const QList<PasoTecleo>& pasos);
