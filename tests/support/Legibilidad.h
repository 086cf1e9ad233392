#pragma once
#include <QStringList>

class QComboBox;
class QWidget;

// Captions under 'raiz' that show on it (visible to it, with a one-line text) but are narrower
// than their text at their own font or reach out of their parent, each as
// "name 'text' width < needed"; empty when every caption reads whole.
QStringList EtiquetasCortadas(const QWidget* raiz);

// Pairs of captions under 'raiz' that show on it and cover each other, each as "name1 / name2".
QStringList EtiquetasSolapadas(const QWidget* raiz);

// Option buttons (radio and check boxes) under 'raiz' that show on it but are narrower than
// their text needs, each as "name 'text' width < needed".
QStringList OpcionesCortadas(const QWidget* raiz);

// Option buttons under 'raiz' that show on it and cover another option or a caption, each as
// "name1 / name2".
QStringList OpcionesSolapadas(const QWidget* raiz);

// Empty when the combo box shows its current text whole with its arrow, else
// "name 'text' width < needed".
QString ComboCortado(const QComboBox* c);
