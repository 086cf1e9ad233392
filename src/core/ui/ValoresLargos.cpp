#include "core/ui/ValoresLargos.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSet>
#include <QTableView>
#include <QTreeView>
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

// What the two column keepers below share: knowing while the user drags a column's edge, and
// widening once what the program is doing with the list is done (it sizes many columns, or fills
// many rows, one at a time and reports each as it goes).
class ColumnasVigiladas : public QObject {
public:
    explicit ColumnasVigiladas(QHeaderView* h) : QObject(h), cabecera_(h) { h->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) arrastra_ = true;
        else if (e->type() == QEvent::MouseButtonRelease) arrastra_ = false;
        else if (e->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton)
            arrastra_ = false;   // a release the list kept for itself
        return false;
    }
    // Widens now what the keeper keeps wide.
    virtual void Ensancha() = 0;

protected:
    bool Arrastra() const { return arrastra_; }
    void Pide()
    {
        if (pendiente_) return;
        pendiente_ = true;
        QMetaObject::invokeMethod(
            cabecera_,
            [this] {
                pendiente_ = false;
                Ensancha();
            },
            Qt::QueuedConnection);
    }
    QAbstractItemModel* modelo_ = nullptr;
    QSet<int> aMano_;   // columns the user sized by hand

private:
    QHeaderView* cabecera_;
    bool arrastra_ = false;
    bool pendiente_ = false;
};

// Keeps each column of a list at least as wide as its heading (see ColumnasConCabecera).
class ColumnasAnchas : public ColumnasVigiladas {
public:
    explicit ColumnasAnchas(QHeaderView* h) : ColumnasVigiladas(h), h_(h)
    {
        setObjectName(QStringLiteral("columnasConCabecera"));
        connect(h, &QHeaderView::sectionResized, this, [this](int c, int, int ancho) {
            if (!Arrastra()) return Pide();
            // the user's own width stands, until the user widens it again past the heading
            if (ancho > 0 && ancho < h_->sectionSizeHint(c)) aMano_.insert(c);
            else aMano_.remove(c);
        });
        connect(h, &QHeaderView::sectionCountChanged, this, [this] { Pide(); });
        // the column sorted by shows an arrow beside its heading
        connect(h, &QHeaderView::sortIndicatorChanged, this, [this] { Pide(); });
        Ensancha();
    }
    // Widens every column narrower than its heading now.
    void Ensancha() override
    {
        if (h_->model() != modelo_) {
            // a heading that changes its text is widened too
            if (modelo_) disconnect(modelo_, nullptr, this, nullptr);
            modelo_ = h_->model();
            if (modelo_) connect(modelo_, &QAbstractItemModel::headerDataChanged, this, [this] { Pide(); });
        }
        if (!modelo_) return;
        for (int c = 0; c < h_->count(); ++c) {
            if (h_->isSectionHidden(c) || h_->sectionSize(c) <= 0 || aMano_.contains(c)) continue;
            const QHeaderView::ResizeMode modo = h_->sectionResizeMode(c);
            if (modo != QHeaderView::Interactive && modo != QHeaderView::Fixed) continue;
            if (modelo_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().isEmpty()) continue;
            const int cabecera = h_->sectionSizeHint(c);
            if (h_->sectionSize(c) < cabecera) h_->resizeSection(c, cabecera);
        }
    }

private:
    QHeaderView* h_;
};

// Keeps each column of a list at least as wide as its values (see ColumnasConValores).
class ColumnasDeValores : public ColumnasVigiladas {
public:
    explicit ColumnasDeValores(QTreeView* l) : ColumnasVigiladas(l->header()), l_(l)
    {
        setObjectName(QStringLiteral("columnasConValores"));
        // a column the user sizes by hand stays as the user leaves it
        connect(l->header(), &QHeaderView::sectionResized, this, [this](int c, int, int) {
            if (Arrastra()) aMano_.insert(c);
        });
    }
    // Widens every column narrower than its values now.
    void Ensancha() override
    {
        Vigila();
        for (int c = 0; c < l_->header()->count(); ++c) {
            const int ancho = l_->columnWidth(c);
            if (l_->isColumnHidden(c) || ancho <= 0 || aMano_.contains(c)) continue;
            l_->resizeColumnToContents(c);
            if (l_->columnWidth(c) < ancho) l_->setColumnWidth(c, ancho);
        }
    }

private:
    // Rows added, changed or read again widen their columns too.
    void Vigila()
    {
        if (l_->model() == modelo_) return;
        if (modelo_) disconnect(modelo_, nullptr, this, nullptr);
        modelo_ = l_->model();
        if (!modelo_) return;
        connect(modelo_, &QAbstractItemModel::rowsInserted, this, [this] { Pide(); });
        connect(modelo_, &QAbstractItemModel::dataChanged, this, [this] { Pide(); });
        connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { Pide(); });
        connect(modelo_, &QAbstractItemModel::layoutChanged, this, [this] { Pide(); });
    }
    QTreeView* l_;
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

void ui::ColumnasConCabecera(QAbstractItemView* lista)
{
    QHeaderView* h = nullptr;
    if (auto* arbol = qobject_cast<QTreeView*>(lista)) h = arbol->header();
    else if (auto* tabla = qobject_cast<QTableView*>(lista)) h = tabla->horizontalHeader();
    if (!h) return;
    // the object of that name is only ever one of these
    if (auto* ya = h->findChild<QObject*>(QStringLiteral("columnasConCabecera"), Qt::FindDirectChildrenOnly))
        static_cast<ColumnasAnchas*>(ya)->Ensancha();   // columns added since widen now
    else
        new ColumnasAnchas(h);
}


void ui::ColumnasConValores(QTreeView* lista)
{
    if (!lista || !lista->header()) return;
    auto* ya = lista->header()->findChild<QObject*>(QStringLiteral("columnasConValores"), Qt::FindDirectChildrenOnly);
    // the object of that name is only ever one of these
    auto* c = ya ? static_cast<ColumnasDeValores*>(ya) : new ColumnasDeValores(lista);
    c->Ensancha();
}
