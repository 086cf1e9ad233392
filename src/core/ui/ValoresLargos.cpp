#include "core/ui/ValoresLargos.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
// The tooltip of a box follows its value and its width.
class AyudaDeValor : public QObject {
public:
    explicit AyudaDeValor(QLineEdit* caja) : QObject(caja), caja_(caja)
    {
        setObjectName(QStringLiteral("ayudaDeValor"));
        connect(caja, &QLineEdit::textChanged, this, [this] { Actualiza(); });
        Actualiza();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == caja_ && (e->type() == QEvent::Resize || e->type() == QEvent::FontChange)) Actualiza();
        return false;
    }

private:
    void Actualiza()
    {
        const QString valor = caja_->text();
        const int necesario = caja_->fontMetrics().horizontalAdvance(valor) + (caja_->hasFrame() ? 8 : 2);
        if (caja_->width() < necesario) {
            caja_->setToolTip(valor);
            propia_ = valor;
        } else if (!propia_.isNull() && caja_->toolTip() == propia_) {
            // a tooltip the box had of its own stays
            caja_->setToolTip(QString());
            propia_ = QString();
        }
    }
    QLineEdit* caja_;
    QString propia_;
};
}  // namespace

void ui::ValorEnteroEnAyuda(QLineEdit* caja)
{
    if (!caja || caja->findChild<QObject*>(QStringLiteral("ayudaDeValor"), Qt::FindDirectChildrenOnly)) return;
    caja->installEventFilter(new AyudaDeValor(caja));
}

ui::EtiquetaRuta::EtiquetaRuta(QWidget* padre) : QLabel(padre)
{
    // the width comes from the layout or the window, never from the path
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ui::EtiquetaRuta::PonRuta(const QString& ruta)
{
    ruta_ = ruta;
    setToolTip(ruta);
    Recorta();
}

QSize ui::EtiquetaRuta::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(ruta_) + 2 * frameWidth() + 2 * margin() + 2, QLabel::sizeHint().height()};
}

QSize ui::EtiquetaRuta::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 2 * frameWidth() + 2 * margin() + 2,
            QLabel::minimumSizeHint().height()};
}

void ui::EtiquetaRuta::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    Recorta();
}

void ui::EtiquetaRuta::Recorta()
{
    const int sitio = contentsRect().width() - 2 * margin() - 2;
    const QString visible = fontMetrics().elidedText(ruta_, Qt::ElideMiddle, qMax(0, sitio));
    if (visible != text()) setText(visible);
}

void ui::OpcionVariasLineas::PonLinea(int caracteres)
{
    if (caracteres == caracteres_) return;
    caracteres_ = caracteres;
    updateGeometry();
    update();
}

QString ui::OpcionVariasLineas::Lineas() const
{
    const QString texto = text();
    if (caracteres_ <= 0) return texto;
    const QFontMetrics fm = fontMetrics();
    const int ancho = fm.averageCharWidth() * caracteres_;
    if (fm.horizontalAdvance(texto) <= ancho) return texto;
    QStringList lineas;
    QString linea;
    for (const QString& p : texto.split(' ', Qt::SkipEmptyParts)) {
        const QString mas = linea.isEmpty() ? p : linea + ' ' + p;
        if (!linea.isEmpty() && fm.horizontalAdvance(mas) > ancho) {
            lineas << linea;
            linea = p;
        } else {
            linea = mas;
        }
    }
    if (!linea.isEmpty()) lineas << linea;
    return lineas.join('\n');
}

QSize ui::OpcionVariasLineas::sizeHint() const
{
    // as a one-line option does, with the caption's lines
    ensurePolished();
    QStyleOptionButton o;
    initStyleOption(&o);
    o.text = Lineas();
    const QSize t = style()->itemTextRect(fontMetrics(), QRect(), Qt::TextShowMnemonic, false, o.text).size();
    return style()->sizeFromContents(QStyle::CT_RadioButton, &o, t, this);
}

void ui::OpcionVariasLineas::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    o.text = Lineas();
    p.drawControl(QStyle::CE_RadioButton, o);
}

bool ui::OpcionVariasLineas::hitButton(const QPoint& p) const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    o.text = Lineas();
    return style()->subElementRect(QStyle::SE_RadioButtonClickRect, &o, this).contains(p);
}

void ui::ColumnasConCabecera(QTreeView* lista)
{
    QHeaderView* h = lista->header();
    for (int c = 0; c < h->count(); ++c) {
        // a column given no width is hidden on purpose
        if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
        const int cabecera = h->sectionSizeHint(c);
        if (h->sectionSize(c) < cabecera) h->resizeSection(c, cabecera);
    }
}
