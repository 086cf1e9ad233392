#pragma once
#include <QStringList>

class QWidget;

// Captions under 'raiz' that show on it (visible to it, with a one-line text) but are narrower
// than their text at their own font or reach out of their parent, each as
// "name 'text' width < needed"; empty when every caption reads whole.
QStringList EtiquetasCortadas(const QWidget* raiz);

// Pairs of captions under 'raiz' that show on it and cover each other, each as "name1 / name2".
QStringList EtiquetasSolapadas(const QWidget* raiz);
