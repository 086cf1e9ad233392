/*
 * Gives tests an isolated environment, an application object, and helpers that act on widgets or
 * inspect them. EntornoPrueba points the program at temporary folders through environment
 * variables and restores them when it goes. The mouse helpers send events to widgets or their
 * windows, the list helpers compare the rows with the header's arrow, and the rest measure painted
 * colour or look up file locks. AseguraAplicacion has to run before a test makes its first widget.
 */
#include "SoporteTest.h"

#include "FlechaOrden.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWindow>
#include <QHeaderView>
#include <QScrollBar>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QMouseEvent>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <cstdlib>
#include <sys/stat.h>

#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/ui/Aplicacion.h"
#include "core/ui/LetraPrograma.h"
#include "core/ui/TextoPlano.h"

namespace {
// habia_ and antes_ use the same indexes as this array, both when saving and when restoring.
const char* kVars[3] = {"ULVERA_CONFIG", "ULVERA_DATA", "ULVERA_HOME"};
}

EntornoPrueba::EntornoPrueba(bool conDatosDeSerie)
{
    for (int i = 0; i < 3; ++i) {
        // Kept apart from the value, because a variable set to an empty text has to come back as
        // set, not be removed.
        habia_[i] = qEnvironmentVariableIsSet(kVars[i]);
        antes_[i] = qgetenv(kVars[i]);
    }
    QDir(dir_.path()).mkpath("datos");
    QDir(dir_.path()).mkpath("programa");
    programa_ = conDatosDeSerie ? QStringLiteral(ULVERA_SHARE_DIR) : dir_.filePath("programa");
    qputenv("ULVERA_CONFIG", dir_.filePath("Ulvera.ini").toUtf8());
    qputenv("ULVERA_DATA", dir_.filePath("datos").toUtf8());
    qputenv("ULVERA_HOME", programa_.toUtf8());
    // Comes after the variables are changed, so that settings are taken up again from the test's
    // own file.
    mdlConfig::ReiniciaAjustes();
}

EntornoPrueba::~EntornoPrueba()
{
    // This body runs before the members are destroyed, so the variables no longer name the folder
    // when dir_ deletes it. valores_, declared first, is destroyed last and so puts the shared
    // values back at the very end.
    for (int i = 0; i < 3; ++i) {
        if (habia_[i]) qputenv(kVars[i], antes_[i]);
        else qunsetenv(kVars[i]);
    }
    mdlConfig::ReiniciaAjustes();
}

QString EntornoPrueba::Carpeta() const { return dir_.path(); }
QString EntornoPrueba::Ruta(const QString& nombre) const { return dir_.filePath(nombre); }
QString EntornoPrueba::CarpetaPrograma() const { return programa_; }

QString EntornoPrueba::CopiaDeSerie(const QString& fichero, const QString& nombre) const
{
    const QString destino = Ruta(nombre.isEmpty() ? fichero : nombre);
    // Fails when the destination already exists, so a second copy under the same name returns an
    // empty path.
    if (!QFile::copy(programa_ + "/" + fichero, destino)) return {};
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

void AseguraAplicacion()
{
    if (QApplication::instance()) return;
    // Qt keeps referring to argc and argv for as long as the application lives, so they are
    // static.
    static int argc = 1;
    static char nombre[] = "pruebas";
    static char* argv[] = {nombre, nullptr};
    // a test program that chose a screen of its own for the offscreen platform keeps it, and one
    // run on a screen with a window manager (tests/gestor_ventanas/con_gestor.sh) shows its windows there
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    const bool conGestor = plataforma == "xcb" && !qEnvironmentVariableIsEmpty("ULVERA_GESTOR_VENTANAS");
    // Qt reads this variable when the application is constructed, so it is set before that. A
    // value starting with "offscreen:" is kept, while "xcb" without ULVERA_GESTOR_VENTANAS becomes
    // "offscreen".
    if (!plataforma.startsWith("offscreen:") && !conGestor) qputenv("QT_QPA_PLATFORM", "offscreen");
    // the program's own application object: what the user does reaches windows through it
    new ui::Aplicacion(argc, argv);
    // the face the program sets at its start: texts are measured as a user sees them
    ui::LetraDelPrograma();
    // and its plain texts
    ui::TextosPlanos();
}

void InsertaOpc(BDatos& bd, const QString& prov, const QString& term, const QString& parcela, int campania, int anio,
                int dia, const QString& tipo, const QString& clave, const QStringList& datos)
{
    const auto c = mdlCampania::ColumnasDeDia(dia, anio, campania);
    QString cols = "CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, DIAJES, DIAJUT, "
                   "DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE";
    // The values follow the order of the names in 'cols'. Codes "41", "091" and "3" give
    // "41-091-3" as CODIGOPT.
    QString vals = QStringList{mdlSQL::Texto(prov), mdlSQL::Texto(term), mdlSQL::Texto(parcela),
                               mdlSQL::Texto(prov + "-" + term + "-" + parcela), QString::number(campania),
                               QString::number(anio), QString::number(dia), QString::number(c.DIAJES),
                               QString::number(c.DIAJUT), QString::number(c.DIAORD), QString::number(c.DIAOR2),
                               mdlSQL::Texto(tipo), mdlSQL::Texto(clave)}
                       .join(", ");
    for (int i = 0; i < datos.size(); ++i) {
        // Names and values grow together: with {"12", "", "7"} the statement gets DATO1 and DATO3
        // and does not mention DATO2.
        if (datos[i].isEmpty()) continue;
        cols += ", DATO" + QString::number(i + 1);
        vals += ", " + mdlSQL::Texto(datos[i]);
    }
    bd.Ejecutar("INSERT INTO D_OPC (" + cols + ") VALUES (" + vals + ")");
}

void ClicIzquierdo(QWidget* w) { ClicIzquierdoEn(w, QPoint(2, 2)); }

// sendEvent delivers straight to the widget and returns once it is handled, so the click works on
// a covered widget too and its effects are there for the next line of the test.
void ClicIzquierdoEn(QWidget* w, const QPoint& en)
{
    const QPointF punto(en);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // buttons() describes the state after the event, so the release reports no button held
        // down.
        QMouseEvent e(t, punto, w->mapToGlobal(punto), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// The ASSERT macros leave only this helper; the calling test goes on unless it checks for the
// failure itself.
void EligeConRaton(QComboBox* combo, const QString& texto)
{
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    ASSERT_TRUE(combo->isVisible()) << combo->objectName().toStdString();
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* lista = combo->view();
    // Waits up to about one second, 100 turns of 10 ms, with events being processed.
    for (int n = 0; n < 100 && !lista->isVisible(); ++n) QTest::qWait(10);
    ASSERT_TRUE(lista->isVisible()) << combo->objectName().toStdString();
    // the list takes no release that comes right after the click that opened it
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The row from findText counts under the combo's own root and column, so the index is built
    // from both.
    const QModelIndex m = combo->model()->index(i, combo->modelColumn(), combo->rootModelIndex());
    // Scrolled to first, because the rectangle of an item out of view would lie outside the
    // viewport.
    lista->scrollTo(m);
    const QRect r = lista->visualRect(m);
    // A row 200 pixels wide is clicked 8 pixels from its left edge, one 10 wide at 5, so the point
    // stays inside the row.
    const QPoint p(r.left() + qMin(8, r.width() / 2), r.center().y());
    QWidget* ventana = lista->window();
    ASSERT_NE(ventana->windowHandle(), nullptr);
    // The click goes to the popup's window, so the point is translated from viewport to window
    // coordinates.
    const QPoint enVentana = lista->viewport()->mapTo(ventana, p);
    QTest::mouseMove(ventana->windowHandle(), enVentana);
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, enVentana);
    for (int n = 0; n < 100 && lista->isVisible(); ++n) QTest::qWait(10);
    ASSERT_FALSE(lista->isVisible()) << combo->objectName().toStdString();
}

void ClicEnCabecera(QTreeView* lista, int columna)
{
    // the list as the user sees it: its window shown, and the widths and fills a window leaves to
    // its event loop done (an unshown header takes a press for the start of a column's drag)
    if (!lista->window()->isVisible()) lista->window()->show();
    QCoreApplication::processEvents();
    if (!lista->isVisible()) ADD_FAILURE() << "la lista " << lista->objectName().toStdString() << " no se ve";
    QHeaderView* cab = lista->header();
    // The middle of the section as scrolled now: one starting at 120 and 60 wide is clicked at
    // 150.
    int x = cab->sectionViewportPosition(columna) + cab->sectionSize(columna) / 2;
    if (!cab->isSectionHidden(columna) && (x < 0 || x >= cab->viewport()->width())) {
        // out of sight: the user scrolls the list sideways to it first
        lista->horizontalScrollBar()->setValue(cab->sectionPosition(columna));
        QCoreApplication::processEvents();
        // Takes the middle of the part that fits: a column 700 wide starting at the left edge of a
        // 300 wide header is clicked at 150, where its own middle, 350, would be out of sight.
        x = cab->sectionViewportPosition(columna) + qMin(cab->sectionSize(columna), cab->viewport()->width()) / 2;
    }
    if (cab->isSectionHidden(columna) || x < 0 || x >= cab->viewport()->width())
        ADD_FAILURE() << "la columna " << columna << " de " << lista->objectName().toStdString()
                      << " no se ve en su cabecera";
    ClicIzquierdoEn(cab->viewport(), QPoint(x, cab->height() / 2));
}

QStringList TextosDeColumna(QTreeWidget* lista, int columna)
{
    QStringList textos;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) textos << lista->topLevelItem(i)->text(columna);
    return textos;
}

bool ColumnaEnOrden(QTreeWidget* lista, int columna, Qt::SortOrder orden)
{
    const QStringList textos = TextosDeColumna(lista, columna);
    QStringList ordenados = textos;
    // Swapping the arguments for descending order, rather than reversing the result, keeps the
    // comparison strict. Texts are compared as texts, so "10" comes before "9" even in a column of
    // numbers.
    std::stable_sort(ordenados.begin(), ordenados.end(), [orden](const QString& a, const QString& b) {
        return orden == Qt::AscendingOrder ? a.compare(b) < 0 : b.compare(a) < 0;
    });
    if (textos != ordenados) return false;
    QStringList distintos = textos;
    distintos.removeDuplicates();
    // An empty list or a single row proves no order either, so both give false.
    return distintos.size() > 1;
}

::testing::AssertionResult FilasSiguenLaFlecha(QTreeWidget* lista)
{
    const QHeaderView* cab = lista->header();
    const QString nombre = lista->objectName();
    if (!cab->isSortIndicatorShown())
        return ::testing::AssertionFailure() << nombre.toStdString() << ": su cabecera no muestra flecha";
    const int columna = cab->sortIndicatorSection();
    const Qt::SortOrder orden = cab->sortIndicatorOrder();
    // ColumnaEnOrden needs two different texts in the column, so a list with uniform rows fails
    // here even though its arrow contradicts nothing.
    if (ColumnaEnOrden(lista, columna, orden)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << nombre.toStdString() << ": la flecha muestra la columna " << columna
                                         << (orden == Qt::AscendingOrder ? " ascendente" : " descendente")
                                         << " y las filas van " << TextosDeColumna(lista, columna).join(" / ").toStdString();
}

::testing::AssertionResult SinFlecha(QTreeWidget* lista)
{
    if (!lista->header()->isSortIndicatorShown()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << lista->objectName().toStdString() << ": su cabecera muestra flecha en la columna "
                                         << lista->header()->sortIndicatorSection();
}

double ParteDelColor(QWidget* w, const QColor& color, int margen)
{
    // grab paints the widget with its children into an image, and RGB32 makes each pixel one QRgb,
    // so the lines can be read directly.
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // An empty image has no share to give and would divide by zero below.
    if (img.isNull() || img.width() * img.height() == 0) return 0;
    long iguales = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (std::abs(qRed(fila[x]) - color.red()) <= margen && std::abs(qGreen(fila[x]) - color.green()) <= margen &&
                std::abs(qBlue(fila[x]) - color.blue()) <= margen)
                ++iguales;
    }
    // Divided by the image's own pixels, so the screen's scale does not matter: 5000 matches in
    // 200 by 100 give 0.25.
    return double(iguales) / (double(img.width()) * img.height());
}

// Finds the file by its inode number, since /proc/locks lists no paths. A file that does not
// exist, or a lock table that cannot be read, gives false.
bool TieneBloqueo(const QString& ruta, long long desde)
{
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0) return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return false;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // The colon makes the whole number match: ":678" does not fit a field ending in ":5678".
    const QString inodo = ':' + QString::number(st.st_ino);
    for (const QByteArray& linea : locks.readAll().split('\n')) {
        const QStringList c = QString::fromLatin1(linea).split(' ', Qt::SkipEmptyParts);
        // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128" (a blocked request starts with "->")
        const int i = c.value(1) == QLatin1String("->") ? 1 : 0;
        // In the line above, field 4 is the process, 5 the device and inode, and 6 the first byte
        // locked; "->" shifts them by one.
        if (c.value(4 + i) == pid && c.value(5 + i).endsWith(inodo) && (desde < 0 || c.value(6 + i).toLongLong() == desde))
            return true;
    }
    return false;
}
