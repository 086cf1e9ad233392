#include "Legibilidad.h"

#include <QAbstractButton>
#include <QHash>
#include <QTextEdit>
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QToolBar>

#include "core/ui/Controles.h"
#include "core/ui/VentanaALaVista.h"

namespace {
// Captions of 'raiz' that show on it with a text.
QList<const QLabel*> Visibles(const QWidget* raiz)
{
    QList<const QLabel*> r;
    for (const QLabel* e : raiz->findChildren<QLabel*>())
        if (e->isVisibleTo(raiz) && !e->text().trimmed().isEmpty()) r << e;
    return r;
}

QString Nombre(const QLabel* e) { return e->objectName().isEmpty() ? "'" + e->text() + "'" : e->objectName(); }
}  // namespace

QStringList EtiquetasCortadas(const QWidget* raiz)
{
    QStringList r;
    for (const QLabel* e : Visibles(raiz)) {
        if (e->wordWrap() && !Qt::mightBeRichText(e->text())) {
            // a caption on several lines: each word fits its width, and the lines its height
            const int marco = 2 * e->margin() + 2 * e->frameWidth();
            for (const QString& palabra : e->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                if (e->fontMetrics().horizontalAdvance(palabra) + marco > e->width())
                    r << QString("%1 '%2' word '%3' wider than %4").arg(Nombre(e), e->text(), palabra).arg(e->width());
            if (e->heightForWidth(e->width()) > e->height())
                r << QString("%1 '%2' %3 high < %4")
                         .arg(Nombre(e), e->text())
                         .arg(e->height())
                         .arg(e->heightForWidth(e->width()));
            continue;
        }
        if (e->wordWrap() || e->text().contains('\n') || Qt::mightBeRichText(e->text())) continue;
        const int necesario = e->fontMetrics().horizontalAdvance(e->text()) + 2 * e->margin() + 2 * e->frameWidth();
        if (e->width() < necesario)
            r << QString("%1 '%2' %3 < %4").arg(Nombre(e), e->text()).arg(e->width()).arg(necesario);
        else if (e->parentWidget() && !e->parentWidget()->rect().contains(e->geometry()))
            r << QString("%1 '%2' out of its parent").arg(Nombre(e), e->text());
    }
    return r;
}

QStringList EtiquetasSolapadas(const QWidget* raiz)
{
    QStringList r;
    const auto visibles = Visibles(raiz);
    for (int i = 0; i < visibles.size(); ++i)
        for (int j = i + 1; j < visibles.size(); ++j) {
            const QLabel* a = visibles[i];
            const QLabel* b = visibles[j];
            const QRect ra(a->mapTo(raiz, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(raiz, QPoint(0, 0)), b->size());
            if (ra.intersects(rb)) r << Nombre(a) + " / " + Nombre(b);
        }
    return r;
}


namespace {
// Radio and check boxes of 'raiz' that show on it with a text.
QList<const QAbstractButton*> OpcionesVisibles(const QWidget* raiz)
{
    QList<const QAbstractButton*> r;
    for (const QAbstractButton* b : raiz->findChildren<QAbstractButton*>())
        if ((qobject_cast<const QRadioButton*>(b) || qobject_cast<const QCheckBox*>(b)) && b->isVisibleTo(raiz) &&
            !b->text().trimmed().isEmpty())
            r << b;
    return r;
}

QRect EnRaiz(const QWidget* w, const QWidget* raiz) { return QRect(w->mapTo(raiz, QPoint(0, 0)), w->size()); }
}  // namespace

QStringList OpcionesCortadas(const QWidget* raiz)
{
    QStringList r;
    for (const QAbstractButton* b : OpcionesVisibles(raiz)) {
        const int necesario = b->sizeHint().width();
        if (b->width() < necesario)
            r << QString("%1 '%2' %3 < %4").arg(b->objectName(), b->text()).arg(b->width()).arg(necesario);
    }
    return r;
}

QStringList OpcionesSolapadas(const QWidget* raiz)
{
    QStringList r;
    const auto opciones = OpcionesVisibles(raiz);
    for (int i = 0; i < opciones.size(); ++i) {
        const QRect ri = EnRaiz(opciones[i], raiz);
        for (int j = i + 1; j < opciones.size(); ++j)
            if (ri.intersects(EnRaiz(opciones[j], raiz)))
                r << opciones[i]->objectName() + " / " + opciones[j]->objectName();
        for (const QLabel* e : Visibles(raiz))
            if (ri.intersects(EnRaiz(e, raiz))) r << opciones[i]->objectName() + " / " + Nombre(e);
    }
    return r;
}

QString ComboCortado(const QComboBox* c)
{
    if (!c || c->currentText().isEmpty()) return {};
    QStyleOptionComboBox o;
    o.initFrom(c);
    // the width of the text's ink, as a combo box sizes itself to its entries: at that width the
    // whole text is drawn (the blank after its last letter may fall outside)
    const QFontMetrics fm = c->fontMetrics();
    const QSize s = c->style()->sizeFromContents(QStyle::CT_ComboBox, &o,
                                                 QSize(fm.boundingRect(c->currentText()).width(), fm.height()), c);
    if (c->width() >= s.width()) return {};
    return QString("%1 '%2' %3 < %4").arg(c->objectName(), c->currentText()).arg(c->width()).arg(s.width());
}

// ---- A window's layout ----

namespace {

// A widget whose children the program places itself: the window, frames, group boxes, pages of
// a stack or a tab widget, what a scroll area holds, and widgets of the program's own classes
// that are no list, editor or button. The children of any other widget are Qt's own parts.
bool Contenedor(const QWidget* p, const QWidget* ventana)
{
    if (p == ventana) return true;
    const QString nombre = p->objectName();
    if (nombre == QLatin1String("qt_scrollarea_viewport")) return qobject_cast<const QScrollArea*>(p->parentWidget());
    if (nombre == QLatin1String("qt_tabwidget_stackedwidget")) return true;
    if (nombre.startsWith(QLatin1String("qt_"))) return false;
    if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QLineEdit*>(p) ||
        qobject_cast<const QAbstractButton*>(p) || qobject_cast<const QToolBar*>(p) ||
        qobject_cast<const QMenuBar*>(p) || qobject_cast<const QTabBar*>(p) || qobject_cast<const QLabel*>(p) ||
        qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QDialogButtonBox*>(p) ||
        qobject_cast<const QStatusBar*>(p))
        return false;
    return true;
}

// The children of these are placed by Qt (a main window's bars and body, a tab widget's tabs
// and pages, a splitter's panes, a scroll area's viewport), never on top of each other.
bool OrdenadoPorQt(const QWidget* p)
{
    return qobject_cast<const QMainWindow*>(p) || qobject_cast<const QTabWidget*>(p) ||
           qobject_cast<const QSplitter*>(p) || qobject_cast<const QScrollArea*>(p) ||
           qobject_cast<const QStackedWidget*>(p);
}

bool Propio(const QWidget* w, const QWidget* ventana)
{
    if (w == ventana || !w->isVisibleTo(ventana) || w->width() <= 2 || w->height() <= 2 || w->isWindow()) return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!Contenedor(p, ventana)) return false;
        if (p == ventana) return true;
    }
    return false;
}

QString NombreDe(const QWidget* w)
{
    if (!w->objectName().isEmpty()) return w->objectName();
    QString texto;
    if (auto* e = qobject_cast<const QLabel*>(w)) texto = e->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) texto = b->text();
    else if (auto* g = qobject_cast<const QGroupBox*>(w)) texto = g->title();
    texto.remove(QLatin1Char('&'));
    if (!texto.isEmpty()) return QStringLiteral("'") + texto.left(40) + QStringLiteral("'");
    return QStringLiteral("<") + QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(">");
}

QString Medidas(const QRect& r) { return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

QString SinMnemonico(QString t)
{
    t.replace(QLatin1String("&&"), QString(QChar(0x1)));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(0x1), QLatin1Char('&'));
    return t;
}

// The background a text of 'w' is drawn on: the first of it and its parents that paints its own.
QColor Fondo(const QWidget* w, QPalette::ColorRole* rol = nullptr)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->testAttribute(Qt::WA_StyledBackground) || p->isWindow()) {
            if (rol) *rol = p->backgroundRole();
            return p->palette().color(p->backgroundRole());
        }
    return w->palette().color(QPalette::Window);
}

QString Linea(const QString& nombre, const QString& texto, const QColor& color, const QColor& fondo)
{
    return QStringLiteral("%1 '%2' %3 on %4 contrast %5")
        .arg(nombre, texto.left(40), color.name(), fondo.name())
        .arg(ui::Contraste(color, fondo), 0, 'f', 2);
}

}  // namespace

QList<QWidget*> ControlesPropios(QWidget* ventana)
{
    QList<QWidget*> r;
    if (!ventana) return r;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if (Propio(w, ventana)) r << w;
    return r;
}

QStringList ControlesFuera(QWidget* ventana)
{
    QStringList r;
    for (const QWidget* w : ControlesPropios(ventana)) {
        const QWidget* p = w->parentWidget();
        if (p->objectName() == QLatin1String("qt_scrollarea_viewport")) continue;   // it scrolls
        const QRect g = w->geometry();
        const QRect dentro = p->rect();
        if (dentro.contains(g)) continue;
        QStringList bordes;
        if (g.right() > dentro.right()) bordes << QStringLiteral("right by %1 px").arg(g.right() - dentro.right());
        if (g.bottom() > dentro.bottom()) bordes << QStringLiteral("bottom by %1 px").arg(g.bottom() - dentro.bottom());
        if (g.left() < 0) bordes << QStringLiteral("left by %1 px").arg(-g.left());
        if (g.top() < 0) bordes << QStringLiteral("top by %1 px").arg(-g.top());
        r << QStringLiteral("%1 %2 beyond the %3 edge of %4 %5×%6")
                 .arg(NombreDe(w), Medidas(g), bordes.join(QStringLiteral(", ")),
                      p == ventana ? QStringLiteral("the window") : NombreDe(p))
                 .arg(dentro.width())
                 .arg(dentro.height());
    }
    return r;
}

QStringList ControlesSolapados(QWidget* ventana)
{
    QStringList r;
    QHash<const QWidget*, QList<const QWidget*>> hijos;
    for (const QWidget* w : ControlesPropios(ventana))
        if (!OrdenadoPorQt(w->parentWidget())) hijos[w->parentWidget()] << w;
    for (const auto& lista : hijos)
        for (int i = 0; i < lista.size(); ++i)
            for (int j = i + 1; j < lista.size(); ++j) {
                const QRect comun = lista[i]->geometry() & lista[j]->geometry();
                if (comun.isEmpty()) continue;
                r << QStringLiteral("%1 / %2 overlap %3×%4 at %5,%6 in %7")
                         .arg(NombreDe(lista[i]), NombreDe(lista[j]))
                         .arg(comun.width())
                         .arg(comun.height())
                         .arg(comun.x())
                         .arg(comun.y())
                         .arg(lista[i]->parentWidget() == ventana ? QStringLiteral("the window")
                                                                  : NombreDe(lista[i]->parentWidget()));
            }
    return r;
}

QStringList BotonesCortados(const QWidget* raiz)
{
    QStringList r;
    for (const QPushButton* b : raiz->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(raiz) || b->text().trimmed().isEmpty() || b->width() <= 2) continue;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        if (b->isFlat()) o.features |= QStyleOptionButton::Flat;
        if (b->menu()) o.features |= QStyleOptionButton::HasMenu;
        const QRect sitio = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        const QFontMetrics fm = b->fontMetrics();
        const QStringList lineas = SinMnemonico(b->text()).split(QLatin1Char('\n'));
        int ancho = 0;
        for (const QString& l : lineas) ancho = qMax(ancho, fm.horizontalAdvance(l));
        if (!b->icon().isNull()) ancho += b->iconSize().width() + 4;
        const int alto = fm.height() + (int(lineas.size()) - 1) * fm.lineSpacing();
        if (sitio.width() < ancho)
            r << QStringLiteral("%1 '%2' %3 < %4").arg(NombreDe(b), SinMnemonico(b->text())).arg(sitio.width()).arg(ancho);
        else if (sitio.height() < alto)
            r << QStringLiteral("%1 '%2' %3 high < %4")
                     .arg(NombreDe(b), SinMnemonico(b->text()))
                     .arg(sitio.height())
                     .arg(alto);
    }
    return r;
}

QStringList TitulosCortados(const QWidget* raiz)
{
    QStringList r;
    for (const QGroupBox* g : raiz->findChildren<QGroupBox*>()) {
        if (!g->isVisibleTo(raiz) || g->title().trimmed().isEmpty()) continue;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.lineWidth = 1;
        o.textAlignment = g->alignment();
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat()) o.features |= QStyleOptionFrame::Flat;
        const QFontMetrics fm = g->fontMetrics();
        int ancho = fm.horizontalAdvance(SinMnemonico(g->title()) + QLatin1Char(' '));
        if (g->isCheckable())
            ancho += g->style()->pixelMetric(QStyle::PM_IndicatorWidth, &o, g) +
                     g->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &o, g);
        const int necesario = g->style()->sizeFromContents(QStyle::CT_GroupBox, &o, QSize(ancho, fm.height()), g).width();
        if (g->width() < necesario)
            r << QStringLiteral("%1 '%2' %3 < %4").arg(NombreDe(g), SinMnemonico(g->title())).arg(g->width()).arg(necesario);
    }
    return r;
}

QStringList CabecerasCortadas(const QWidget* raiz)
{
    QStringList r;
    for (const QHeaderView* h : raiz->findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisibleTo(raiz) || !h->model()) continue;
        const QAbstractItemView* lista = qobject_cast<const QAbstractItemView*>(h->parentWidget());
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 0) continue;
            const QString texto = h->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (texto.trimmed().isEmpty() || texto.contains(QLatin1Char('\n'))) continue;
            const QVariant letra = h->model()->headerData(c, Qt::Horizontal, Qt::FontRole);
            const QFontMetrics fm(letra.canConvert<QFont>() ? letra.value<QFont>() : h->font());
            // the room the style leaves for the text: the section less its margins and, on the
            // column the list is sorted by, its arrow
            QStyleOptionHeader o;
            o.initFrom(h);
            o.state |= QStyle::State_Horizontal;
            o.orientation = Qt::Horizontal;
            o.section = c;
            o.text = texto;
            o.rect = QRect(0, 0, h->sectionSize(c), h->height());
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == c)
                o.sortIndicator = h->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                 : QStyleOptionHeader::SortUp;
            const int sitio = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h).width();
            const int necesita = fm.horizontalAdvance(texto);
            if (sitio < necesita)
                r << QStringLiteral("%1 heading '%2' %3 < %4")
                         .arg(lista ? NombreDe(lista) : NombreDe(h), texto)
                         .arg(h->sectionSize(c))
                         .arg(h->sectionSize(c) - sitio + necesita);
        }
    }
    return r;
}

QStringList ValoresDeListaCortados(const QWidget* raiz)
{
    QStringList r;
    for (const QTreeView* l : raiz->findChildren<QTreeView*>()) {
        const QAbstractItemModel* m = l->model();
        if (!l->isVisibleTo(raiz) || !m || l->isHeaderHidden()) continue;
        QStyleOptionViewItem o;
        o.initFrom(l);
        o.font = l->font();
        o.decorationSize = l->iconSize().isValid() ? l->iconSize() : QSize(16, 16);
        o.features = QStyleOptionViewItem::HasDisplay;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (l->isColumnHidden(c) || l->columnWidth(c) <= 0) continue;
            const int ancho = l->columnWidth(c);
            for (int f = 0; f < m->rowCount(); ++f) {
                const QModelIndex i = m->index(f, c);
                const QString texto = i.data(Qt::DisplayRole).toString();
                if (texto.trimmed().isEmpty()) continue;
                QAbstractItemDelegate* d = l->itemDelegateForIndex(i);
                // the indentation of the first column, as the list lays its rows
                const int sangria = c == 0 && l->rootIsDecorated() ? l->indentation() : 0;
                const int necesita = (d ? d->sizeHint(o, i).width() : 0) + sangria;
                if (ancho < necesita) {
                    r << QStringLiteral("%1 column '%2' %3 < %4: %5")
                             .arg(NombreDe(l), m->headerData(c, Qt::Horizontal).toString())
                             .arg(ancho)
                             .arg(necesita)
                             .arg(texto);
                    break;   // one value tells the column
                }
            }
        }
    }
    return r;
}

QStringList CajasCortadas(const QWidget* raiz)
{
    QStringList r;
    for (const QLineEdit* t : raiz->findChildren<QLineEdit*>()) {
        if (!t->isVisibleTo(raiz) || t->text().isEmpty() || qobject_cast<const QAbstractSpinBox*>(t->parentWidget()) ||
            qobject_cast<const QComboBox*>(t->parentWidget()))
            continue;
        const int necesario = t->fontMetrics().horizontalAdvance(t->text()) + (t->hasFrame() ? 8 : 2);
        if (t->width() < necesario)
            r << QStringLiteral("%1 '%2' %3 < %4").arg(NombreDe(t), t->text()).arg(t->width()).arg(necesario);
    }
    return r;
}

QStringList CombosCortados(const QWidget* raiz)
{
    QStringList r;
    for (const QComboBox* c : raiz->findChildren<QComboBox*>())
        if (c->isVisibleTo(raiz))
            if (const QString f = ComboCortado(c); !f.isEmpty()) r << f;
    return r;
}

QStringList TextosIlegibles(QWidget* ventana, double minimo)
{
    QStringList r;
    for (const QWidget* w : ControlesPropios(ventana)) {
        if (!w->isEnabled()) continue;
        QString texto;
        QColor color, fondo;
        if (auto* e = qobject_cast<const QLabel*>(w)) {
            texto = e->text();
            if (Qt::mightBeRichText(texto)) continue;   // a coloured text of its own says its colour in it
            color = e->palette().color(e->foregroundRole());
            fondo = Fondo(e);
        } else if (auto* b = qobject_cast<const QPushButton*>(w)) {
            texto = SinMnemonico(b->text());
            color = b->palette().color(QPalette::ButtonText);
            fondo = b->isFlat() ? Fondo(b) : b->palette().color(QPalette::Button);
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            texto = SinMnemonico(static_cast<const QAbstractButton*>(w)->text());
            color = w->palette().color(w->foregroundRole());
            fondo = Fondo(w);
        } else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
            texto = SinMnemonico(g->title());
            color = g->palette().color(QPalette::WindowText);
            fondo = Fondo(g->parentWidget() ? g->parentWidget() : g);
        } else if (auto* v = qobject_cast<const QAbstractItemView*>(w); v && v->model()) {
            // lines of a list that carry a colour of their own
            const QAbstractItemModel* m = v->model();
            const QColor base = v->palette().color(QPalette::Base);
            int hallados = 0;
            for (int fila = 0; fila < qMin(m->rowCount(), 400) && hallados < 5; ++fila)
                for (int col = 0; col < qMin(m->columnCount(), 60); ++col) {
                    const QModelIndex i = m->index(fila, col);
                    const QVariant f = m->data(i, Qt::ForegroundRole);
                    if (!f.isValid() || m->data(i, Qt::DisplayRole).toString().trimmed().isEmpty()) continue;
                    const QColor c = f.value<QBrush>().color();
                    const QVariant b = m->data(i, Qt::BackgroundRole);
                    const QColor d = b.isValid() && b.value<QBrush>().style() != Qt::NoBrush ? b.value<QBrush>().color() : base;
                    if (ui::Contraste(c, d) >= minimo) continue;
                    r << Linea(QStringLiteral("%1 line %2 column %3").arg(NombreDe(v)).arg(fila + 1).arg(col + 1),
                               m->data(i, Qt::DisplayRole).toString(), c, d);
                    ++hallados;
                }
            continue;
        } else {
            continue;
        }
        if (texto.trimmed().isEmpty() || !color.isValid() || !fondo.isValid()) continue;
        if (ui::Contraste(color, fondo) < minimo) r << Linea(NombreDe(w), texto, color, fondo);
    }
    return r;
}

double ContrasteMarca(QAbstractButton* b)
{
    QStyleOptionButton o;
    o.initFrom(b);
    const bool opcion = qobject_cast<QRadioButton*>(b);
    o.rect = b->style()->subElementRect(opcion ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
    if (o.rect.isEmpty()) return 1;
    // the box drawn by the control's own style with its own colours on the ground it stands on,
    // once chosen and once not (the control itself is left as it is)
    auto caja = [&](QStyle::State estado) {
        QImage imagen(o.rect.size(), QImage::Format_ARGB32);
        imagen.fill(Fondo(b));
        QPainter pintor(&imagen);
        pintor.translate(-o.rect.topLeft());
        QStyleOptionButton e = o;
        e.state = (o.state & ~(QStyle::State_On | QStyle::State_Off)) | estado;
        b->style()->drawPrimitive(opcion ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &e, &pintor, b);
        return imagen;
    };
    const QImage si = caja(QStyle::State_On), no = caja(QStyle::State_Off);
    double mayor = 1;
    for (int y = 0; y < si.height(); ++y)
        for (int x = 0; x < si.width(); ++x) mayor = qMax(mayor, ui::Contraste(si.pixelColor(x, y), no.pixelColor(x, y)));
    return mayor;
}

QStringList MarcasIlegibles(QWidget* ventana, double minimo)
{
    QStringList r;
    for (QWidget* w : ControlesPropios(ventana)) {
        if (!w->isEnabled() || !(qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) continue;
        auto* b = static_cast<QAbstractButton*>(w);
        const double c = ContrasteMarca(b);
        if (c < minimo)
            r << QStringLiteral("%1 '%2' mark contrast %3").arg(NombreDe(b), SinMnemonico(b->text()).left(40)).arg(c, 0, 'f', 2);
    }
    return r;
}

QString FueraDePantalla(const QWidget* ventana, const QRect& pantalla)
{
    const QRect g = ventana->frameGeometry();
    if (pantalla.contains(g)) return {};
    return QStringLiteral("%1×%2 at %3,%4 beyond the screen %5×%6")
        .arg(g.width())
        .arg(g.height())
        .arg(g.x())
        .arg(g.y())
        .arg(pantalla.width())
        .arg(pantalla.height());
}

QString TituloCortado(const QWidget* ventana)
{
    if (!ventana->isWindow() || ventana->windowTitle().isEmpty()) return {};
    // a maximised window's title bar is the screen's width
    if (ventana->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return {};
    const int necesario = ui::AnchoTitulo(ventana);
    if (ventana->width() >= necesario) return {};
    return QStringLiteral("window title '%1' %2 < %3").arg(ventana->windowTitle()).arg(ventana->width()).arg(necesario);
}

QStringList PestaniasOcultas(const QWidget* raiz)
{
    QStringList r;
    for (const QTabBar* t : raiz->findChildren<QTabBar*>()) {
        if (!t->isVisibleTo(raiz) || t->count() == 0) continue;
        const bool vertical = t->shape() == QTabBar::RoundedWest || t->shape() == QTabBar::RoundedEast ||
                              t->shape() == QTabBar::TriangularWest || t->shape() == QTabBar::TriangularEast;
        // each tab's caption whole, with the room the style leaves around it
        const int margen = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        int ancho = 0;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i))
                ancho += t->fontMetrics().horizontalAdvance(SinMnemonico(t->tabText(i))) + margen +
                         (t->tabIcon(i).isNull() ? 0 : t->iconSize().width() + 4);
        bool flechas = false;
        for (const QWidget* b : t->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            flechas = flechas || (qobject_cast<const QAbstractButton*>(b) && b->isVisibleTo(t));
        const int sitio = vertical ? t->height() : t->width();
        if (flechas || ancho > sitio)
            r << QStringLiteral("%1 tabs %2 wide in %3%4")
                     .arg(NombreDe(t))
                     .arg(ancho)
                     .arg(sitio)
                     .arg(flechas ? QStringLiteral(", behind scroll arrows") : QString());
    }
    return r;
}

QStringList PanelesAnchos(const QWidget* raiz)
{
    QStringList r;
    for (const QScrollArea* a : raiz->findChildren<QScrollArea*>()) {
        if (!a->isVisibleTo(raiz) || !a->widget()) continue;
        const int dentro = a->widget()->width(), sitio = a->viewport()->width();
        if (a->horizontalScrollBar()->isVisibleTo(raiz) && a->horizontalScrollBar()->maximum() > 0)
            r << QStringLiteral("%1 holds %2 wide in %3").arg(NombreDe(a)).arg(dentro).arg(sitio);
        else if (a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && dentro > sitio)
            r << QStringLiteral("%1 holds %2 wide in %3, cut at the right").arg(NombreDe(a)).arg(dentro).arg(sitio);
    }
    return r;
}

QStringList BarrasDesbordadas(const QWidget* raiz)
{
    QStringList r;
    for (const QToolBar* b : raiz->findChildren<QToolBar*>()) {
        if (!b->isVisibleTo(raiz)) continue;
        const auto* ext = b->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
        if (!ext || !ext->isVisibleTo(b)) continue;
        QStringList ocultas;
        for (QAction* a : b->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            const QWidget* w = b->widgetForAction(a);
            if (!w || !w->isVisibleTo(b)) ocultas << QStringLiteral("'") + SinMnemonico(a->text()) + QStringLiteral("'");
        }
        r << QStringLiteral("%1 hides %2").arg(NombreDe(b), ocultas.isEmpty() ? QStringLiteral("entries") : ocultas.join(QStringLiteral(", ")));
    }
    return r;
}

namespace {
// While it lives, the hidden widgets of a window keep to themselves the moves and resizes they
// have not been told of yet. QWidget::grab() tells them to every widget of the window before it
// draws, hidden ones included: a hidden page would take a size its layout gave it long before
// (a chart of the samplings sheet keeps the size it is given as the size it asks for, so the
// sheet would then lay itself out taller than the screen once shown). Drawn or not, the window
// stays as it was.
class SinAvisosPendientes {
public:
    explicit SinAvisosPendientes(QWidget* w)
    {
        QWidget* ventana = w->window();
        QList<QWidget*> todos = ventana->findChildren<QWidget*>();
        todos.prepend(ventana);
        for (QWidget* h : todos) {
            if (h->isVisible()) continue;
            const bool mueve = h->testAttribute(Qt::WA_PendingMoveEvent);
            const bool cambia = h->testAttribute(Qt::WA_PendingResizeEvent);
            if (!mueve && !cambia) continue;
            guardados_.append({h, mueve, cambia});
            h->setAttribute(Qt::WA_PendingMoveEvent, false);
            h->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
    ~SinAvisosPendientes()
    {
        for (const Guardado& g : std::as_const(guardados_)) {
            if (!g.w) continue;
            if (g.mueve) g.w->setAttribute(Qt::WA_PendingMoveEvent);
            if (g.cambia) g.w->setAttribute(Qt::WA_PendingResizeEvent);
        }
    }
    SinAvisosPendientes(const SinAvisosPendientes&) = delete;
    SinAvisosPendientes& operator=(const SinAvisosPendientes&) = delete;

private:
    struct Guardado {
        QPointer<QWidget> w;
        bool mueve, cambia;
    };
    QList<Guardado> guardados_;
};

double ContrasteDeImagen(const QImage& im)
{
    QHash<QRgb, int> cuenta;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) ++cuenta[im.pixel(x, y)];
    QRgb fondo = 0;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > cuenta.value(fondo)) fondo = it.key();
    double mayor = 1;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) mayor = qMax(mayor, ui::Contraste(im.pixelColor(x, y), QColor(fondo)));
    return mayor;
}

// The zone of 'w' as drawn, taken while its window keeps still (SinAvisosPendientes).
double ContrasteDeZona(QWidget* w, const QRect& zona)
{
    return ContrasteDeImagen(w->grab(zona.isValid() ? zona : w->rect()).toImage());
}
}  // namespace

double ContrasteDelTexto(QWidget* w, const QRect& zona)
{
    const SinAvisosPendientes quietos(w);
    return ContrasteDeZona(w, zona);
}

QStringList BloqueadasIlegibles(QWidget* ventana, double minimo)
{
    QStringList r;
    // every text of the window is taken while it keeps still, as one picture of it would be
    const SinAvisosPendientes quietos(ventana);
    const auto mide = [&](QWidget* w, const QRect& zona, const QString& texto) {
        const double c = ContrasteDeZona(w, zona);
        if (c < minimo) r << QString("%1 '%2' contraste %3").arg(NombreDe(w), texto).arg(c, 0, 'f', 2);
    };
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // a combo's or a spin box's own editor is measured as its box
            if (!e->isEnabled() && !e->text().trimmed().isEmpty() && e->echoMode() == QLineEdit::Normal)
                mide(e, e->rect().adjusted(3, 3, -3, -3), e->text());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (!c->isEnabled() && !c->isEditable() && !c->currentText().trimmed().isEmpty()) {
                QStyleOptionComboBox o;
                o.initFrom(c);
                o.editable = false;
                mide(c, c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c),
                     c->currentText());
            }
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (!t->isEnabled() && !t->toPlainText().trimmed().isEmpty())
                mide(t->viewport(), t->viewport()->rect(), t->toPlainText().left(30));
        } else if (auto* b = qobject_cast<QTabBar*>(w)) {
            // the captions of a locked tab strip (a window that edits locks it), each inside its tab
            for (int i = 0; i < b->count(); ++i) {
                if ((b->isEnabled() && b->isTabEnabled(i)) || !b->isTabVisible(i) || b->tabText(i).trimmed().isEmpty())
                    continue;
                const QRect zona = b->tabRect(i).adjusted(4, 4, -4, -4).intersected(b->rect());
                if (zona.width() >= 4 && zona.height() >= 4) mide(b, zona, b->tabText(i));
            }
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            // the headings of a locked list, each inside its section's borders
            if (h->isEnabled() || !h->model() || h->orientation() != Qt::Horizontal) continue;
            for (int c = 0; c < h->count(); ++c) {
                const QString texto = h->model()->headerData(c, Qt::Horizontal).toString();
                if (h->isSectionHidden(c) || texto.trimmed().isEmpty()) continue;
                const QRect zona = QRect(h->sectionViewportPosition(c), 0, h->sectionSize(c), h->viewport()->height())
                                       .adjusted(3, 3, -3, -3)
                                       .intersected(h->viewport()->rect());
                if (zona.width() >= 4 && zona.height() >= 4) mide(h->viewport(), zona, texto);
            }
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            if (!v->selectionModel()) continue;
            const QModelIndex i = v->currentIndex();
            if (!i.isValid() || !v->selectionModel()->isSelected(i) || i.data().toString().trimmed().isEmpty()) continue;
            const QRect fila = v->visualRect(i).intersected(v->viewport()->rect());
            if (fila.height() < 4) continue;
            mide(v->viewport(), fila, i.data().toString());
        }
    }
    return r;
}
