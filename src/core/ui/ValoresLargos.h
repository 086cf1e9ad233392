#pragma once
// Values longer than the room a layout gives them: shown shortened, and whole in a tooltip.
#include <QLabel>
#include <QRadioButton>

class QAbstractItemView;
class QLineEdit;
class QTreeView;

namespace ui {

// From now on the box shows its whole value in its tooltip whenever it is narrower than the
// value (a read-only box of a record's head, whose values are as long as the user typed them).
void ValorEnteroEnAyuda(QLineEdit* caja);

// Every shown column of a list (its column headings) is at least as wide as its heading, now and
// from then on: a column the program makes narrower, a heading that changes and a column added
// later are widened to their heading before the list next shows; what the columns no longer fit
// scrolls sideways. A column the user narrows by hand stays as the user left it, and one given
// no width (hidden on purpose) stays hidden. Call it once the list has its headings.
void ColumnasConCabecera(QAbstractItemView* lista);

// Every shown column of a list at least as wide as its values and its heading, now and from then
// on: a column narrower than them widens to them before the list next shows, as rows are added,
// changed or read again (what the columns no longer fit scrolls sideways); none is made narrower
// than it is. A column the user sizes by hand stays as the user left it, and one given no width
// (hidden on purpose) stays hidden. Called again, it widens at once.
void ColumnasConValores(QTreeView* lista);

// A caption showing a file's path: whole when it fits, else with its middle elided (the folder's
// start and the file's name stay); the whole path is always in its tooltip.
class EtiquetaRuta : public QLabel {
public:
    explicit EtiquetaRuta(QWidget* padre = nullptr);

    void PonRuta(const QString& ruta);
    const QString& Ruta() const { return ruta_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Recorta();
    QString ruta_;
};

// An option whose caption, when it is longer than a line of so many characters, goes on several
// lines of at most that length, broken between words (a longer word keeps a line of its own).
class OpcionVariasLineas : public QRadioButton {
public:
    explicit OpcionVariasLineas(QWidget* padre = nullptr) : QRadioButton(padre) {}

    // Lines of at most 'caracteres' characters of the option's font; 0: the caption on one line.
    void PonLinea(int caracteres);
    // The caption as it shows, its lines joined by '\n'.
    QString Lineas() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& p) const override;

private:
    int caracteres_ = 0;
};

}  // namespace ui
