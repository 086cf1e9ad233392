#pragma once
// Values longer than the room a layout gives them: shown shortened, and whole in a tooltip.
#include <QLabel>

class QLineEdit;

namespace ui {

// From now on the box shows its whole value in its tooltip whenever it is narrower than the
// value (a read-only box of a record's head, whose values are as long as the user typed them).
void ValorEnteroEnAyuda(QLineEdit* caja);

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

}  // namespace ui
