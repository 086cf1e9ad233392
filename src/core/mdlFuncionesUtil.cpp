#include "mdlFuncionesUtil.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cmath>

#include "mdlValores.h"

namespace {
// The program's "no picture" image (resource IMGNO, found by name regardless of case);
// a plain grey picture with a cross when the resources do not hold it.
QPixmap ImagenNo()
{
    static QPixmap cache;
    if (!cache.isNull()) return cache;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.startsWith(QLatin1String(":/qt-project.org"))) continue;
        if (QFileInfo(f).completeBaseName().compare(QLatin1String("IMGNO"), Qt::CaseInsensitive) == 0) {
            QPixmap p(f);
            if (!p.isNull()) { cache = p; return cache; }
        }
    }
    QPixmap p(120, 90);
    p.fill(QColor(224, 224, 224));
    QPainter g(&p);
    g.setPen(QColor(128, 128, 128));
    g.drawRect(0, 0, 119, 89);
    g.drawLine(0, 0, 119, 89);
    g.drawLine(0, 89, 119, 0);
    g.end();
    cache = p;
    return cache;
}

// Blanks and tabs both separate words.
bool EsBlanco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Removes leading and trailing blanks and tabs.
QString QuitaBlancos(const QString& s)
{
    int i = 0, j = s.size();
    while (i < j && EsBlanco(s.at(i))) ++i;
    while (j > i && EsBlanco(s.at(j - 1))) --j;
    return s.mid(i, j - i);
}
}

namespace mdlFunciones {

QImage LeeImagen(const QString& ruta)
{
    if (!QFileInfo(ruta).isFile()) return {};
    if (QFileInfo(ruta).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0) {
        // a photograph turned as the camera recorded it is read upright
        QImageReader lector(ruta);
        lector.setAutoTransform(true);
        return lector.read();
    }
    QTemporaryDir carpeta;
    if (!carpeta.isValid()) return {};
    const QString salida = carpeta.filePath(QStringLiteral("pagina"));
    QProcess pdf;
    pdf.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("1"), QStringLiteral("-r"), QStringLiteral("150"),
                                           QStringLiteral("-png"), QStringLiteral("-singlefile"), ruta, salida});
    if (!pdf.waitForFinished(30000) || pdf.exitStatus() != QProcess::NormalExit || pdf.exitCode() != 0) {
        pdf.kill();
        return {};
    }
    return QImage(salida + QStringLiteral(".png"));
}

void CargaImagenAjustada(const QString& ruta, QLabel* destino, QLabel* cargador, QWidget* marco, int ancho, int alto)
{
    if (!destino || !cargador || !marco) return;
    auto falla = [&]() { cargador->setPixmap(ImagenNo()); };
    if (!ruta.isEmpty()) {
        if (QFileInfo(ruta).isFile()) {
            const QPixmap p = QPixmap::fromImage(LeeImagen(ruta));
            if (p.isNull()) { falla(); return; }
            cargador->setPixmap(p);
        } else {
            cargador->setPixmap(ImagenNo());
        }
    }
    const QPixmap imagen = cargador->pixmap();
    const int anchoImg = imagen.width(), altoImg = imagen.height();
    if (alto == 0 || altoImg == 0 || imagen.isNull()) { falla(); return; }
    const float relMarco = static_cast<float>(ancho) / static_cast<float>(alto);
    const float relImagen = static_cast<float>(anchoImg) / static_cast<float>(altoImg);
    int x, y, w, h;
    if (relMarco < relImagen) {
        w = ancho;
        h = static_cast<int>(std::nearbyint(ancho / relImagen));
        x = marco->x();
        y = marco->y() + static_cast<int>(std::nearbyint((alto - h) / 2.0));
    } else {
        h = alto;
        w = static_cast<int>(std::nearbyint(relImagen * alto));
        x = marco->x() + static_cast<int>(std::nearbyint((ancho - w) / 2.0));
        y = marco->y();
    }
    destino->setScaledContents(true);
    destino->setPixmap(imagen);
    destino->setGeometry(x, y, w, h);
    destino->setVisible(true);
    QApplication::processEvents();
}

QString SeparaPrimeraPalabra(QString& linea)
{
    linea = QuitaBlancos(linea);
    if (linea.isEmpty()) return {};
    for (int k = 0; k < linea.size(); ++k) {
        const QChar c = linea.at(k);
        if (EsBlanco(c)) {
            const QString palabra = linea.left(k);
            linea = QuitaBlancos(linea.mid(k));
            return palabra;
        }
    }
    const QString palabra = linea;
    linea.clear();
    return palabra;
}

void SeleccionaTodos(QListWidget* lista, bool valor)
{
    if (!lista) return;
    // in a list of check boxes (items that carry a check state) the marks are the boxes
    for (int i = 0; i < lista->count(); ++i) {
        QListWidgetItem* item = lista->item(i);
        if (item->data(Qt::CheckStateRole).isValid()) item->setCheckState(valor ? Qt::Checked : Qt::Unchecked);
        else item->setSelected(valor);
    }
}

QString FormatoCantidad(float valor)
{
    if (static_cast<double>(valor) <= 0.01) return QStringLiteral("0");
    return mdlValores::Format(QVariant(static_cast<double>(valor)), QStringLiteral("##0.00"));
}

void OrdenaColumna(QTreeWidget* lista, int columna, int& ultimaColumna)
{
    if (!lista || lista->topLevelItemCount() == 0) return;
    Qt::SortOrder orden = Qt::AscendingOrder;
    if (columna == ultimaColumna)
        orden = lista->header()->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ultimaColumna = columna;
    OrdenaPorColumna(lista, columna, orden);
}

void OrdenaPorColumna(QTreeWidget* lista, int columna, Qt::SortOrder orden)
{
    if (!lista || lista->topLevelItemCount() == 0) return;
    QHeaderView* cab = lista->header();
    cab->setSortIndicatorShown(true);
    cab->setSortIndicator(columna, orden);
    lista->sortItems(columna, orden);
    if (lista->currentItem()) lista->scrollToItem(lista->currentItem());
}

void RestableceOrden(QTreeWidget* lista)
{
    // the view's own sorting stays off: rows a fill adds stay where it puts them until the fill
    // is done (it may still set their texts, or find them by their place)
    if (!lista || !lista->header()->isSortIndicatorShown()) return;
    lista->sortItems(lista->header()->sortIndicatorSection(), lista->header()->sortIndicatorOrder());
}

void QuitaOrden(QTreeWidget* lista)
{
    if (lista) lista->header()->setSortIndicatorShown(false);
}

namespace {
// Watches the header's viewport: a press makes the sections clickable again and notes the
// sort indicator before the release turns it over.
class VigiaCabecera : public QObject {
public:
    explicit VigiaCabecera(QHeaderView* cab) : QObject(cab), cab_(cab) { cab->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            // the second click of a quick pair is a click as well (the header would take it for
            // a double click and not sort), except on a section's edge, where it fits the width
            auto* m = static_cast<QMouseEvent*>(e);
            const int x = m->position().toPoint().x();
            const int margen = cab_->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, cab_);
            if (m->button() == Qt::LeftButton && cab_->logicalIndexAt(x - margen) == cab_->logicalIndexAt(x + margen)) {
                QMouseEvent pulsa(QEvent::MouseButtonPress, m->position(), m->globalPosition(), m->button(),
                                  m->buttons(), m->modifiers());
                QCoreApplication::sendEvent(cab_->viewport(), &pulsa);
                return true;
            }
        }
        if (e->type() == QEvent::MouseButtonPress) {
            cab_->setSectionsClickable(true);
            columna_ = cab_->sortIndicatorSection();
            orden_ = cab_->sortIndicatorOrder();
        }
        return false;
    }
    void DevuelveIndicador()
    {
        if (columna_ < 0) return;
        const QSignalBlocker b(cab_);
        cab_->setSortIndicator(columna_, orden_);
        columna_ = -1;
    }

private:
    QHeaderView* cab_;
    int columna_ = -1;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
};
}  // namespace

void ConectaOrden(QTreeWidget* lista, std::function<void(int)> alPulsar)
{
    QHeaderView* cab = lista->header();
    auto* vigia = new VigiaCabecera(cab);
    {
        const QSignalBlocker b(cab);
        cab->setSortIndicator(0, Qt::AscendingOrder);
    }
    cab->setSortIndicatorShown(false);
    QObject::connect(cab, &QHeaderView::sectionClicked, lista, [vigia, alPulsar](int columna) {
        vigia->DevuelveIndicador();
        alPulsar(columna);
    });
    cab->setSectionsClickable(true);
}
}
