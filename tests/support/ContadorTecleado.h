#pragma once
// What the user puts into a spin box of whole numbers by the keyboard, as a shown window takes
// it: a click in its box, everything in it selected (Ctrl+A), then keys typed one by one or a
// text pasted with Ctrl+V. The messages are told in the note beside the box and awaited by the
// prompt script.
#include <QString>
#include <QStringList>
#include <vector>

class QSpinBox;

struct CasoContador {
    QString teclas;       // typed one by one ('\t' as Tab: the entry ends); pasted whole (Ctrl+V) after a leading '^'
    int valor;            // the spin box's value afterwards
    QStringList avisos;   // the messages shown, in order
};

// The message of the whole-number filter for the datum captioned 'rotulo' ("la coma", "la letra
// «e»", "el texto «1,5»").
QString MensajeSoloEnteros(const QString& rotulo, const QString& que);

// The message of a whole number ('numero') beyond the limits of the spin box captioned 'rotulo',
// which keeps the value 'queda'.
QString MensajeFueraDeLimites(const QString& rotulo, const QString& numero, int minimo, int maximo, int queda);

// Puts the case's keys (or paste) into the spin box, from its value 'inicial', and checks the
// messages shown (each one scripted, no other) and the value afterwards. A spin box that takes
// the focus must have it after the click, as the user's keys go there.
void PruebaContador(QSpinBox* contador, int inicial, const CasoContador& caso);
