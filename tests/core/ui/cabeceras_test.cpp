// A list's columns stay at least as wide as their headings whatever the program does with them
// later; a column the user narrows by hand, or one hidden by giving it no width, stays so.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Legibilidad.h"
#include "SoporteTest.h"
#include "core/ui/ValoresLargos.h"

namespace {

const QStringList kCabeceras{"Código", "Representante Explotación", "Empresa Serv. Técnico", "Nuevo Cuaderno Explotación"};

// What the program did before the list shows again.
void Muestra(QWidget& w)
{
    w.show();
    QCoreApplication::processEvents();
}

// The user drags the right edge of a column by 'dx' pixels.
void Arrastra(QHeaderView* h, int c, int dx)
{
    const QPointF borde(h->sectionViewportPosition(c) + h->sectionSize(c) - 1, h->height() / 2);
    const QPointF hasta = borde + QPointF(dx, 0);
    QWidget* v = h->viewport();
    QMouseEvent pulsa(QEvent::MouseButtonPress, borde, v->mapToGlobal(borde), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent mueve(QEvent::MouseMove, hasta, v->mapToGlobal(hasta), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent suelta(QEvent::MouseButtonRelease, hasta, v->mapToGlobal(hasta), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(v, &pulsa);
    QCoreApplication::sendEvent(v, &mueve);
    QCoreApplication::sendEvent(v, &suelta);
    QCoreApplication::processEvents();
}

TEST(ColumnasConCabecera, NingunaCabeceraCortadaHagaLoQueHagaElPrograma)
{
    AseguraAplicacion();
    struct Caso {
        const char* que;
        std::function<void(QTreeWidget&)> cambio;
    } casos[] = {
        {"the columns as the list first shows them", [](QTreeWidget&) {}},
        {"the program narrows every column", [](QTreeWidget& l) {
             for (int c = 0; c < l.columnCount(); ++c) l.setColumnWidth(c, 12);
         }},
        {"a heading grows longer", [](QTreeWidget& l) { l.headerItem()->setText(0, "Código de la explotación agraria"); }},
        {"a column is added", [](QTreeWidget& l) {
             l.setColumnCount(5);
             l.headerItem()->setText(4, "Técnico responsable del cuaderno");
         }},
        {"the list is sorted by a column", [](QTreeWidget& l) {
             l.setSortingEnabled(true);
             l.sortByColumn(1, Qt::AscendingOrder);
         }},
        {"the columns' default width shrinks", [](QTreeWidget& l) { l.header()->setDefaultSectionSize(20); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        QWidget ventana;
        ventana.resize(300, 200);   // narrower than the columns: the list scrolls sideways
        auto* l = new QTreeWidget;
        l->setObjectName("lista");
        (new QVBoxLayout(&ventana))->addWidget(l);
        l->setHeaderLabels(kCabeceras);
        new QTreeWidgetItem(l, {"1", "Ana", "Agroservicios", "CE-2"});
        ui::ColumnasConCabecera(l);
        Muestra(ventana);
        c.cambio(*l);
        Muestra(ventana);
        EXPECT_EQ(CabecerasCortadas(&ventana).join("\n").toStdString(), "");
    }
}

TEST(ColumnasConCabecera, UnaTablaConColumnasQueLlegan)
{
    AseguraAplicacion();
    QTableWidget t;
    ui::ColumnasConCabecera(&t);
    t.resize(300, 200);
    Muestra(t);
    t.setColumnCount(3);
    t.setHorizontalHeaderLabels({"Fecha", "Nº adultos por trampa", "% Observ. con presencia"});
    Muestra(t);
    EXPECT_EQ(CabecerasCortadas(&t).join("\n").toStdString(), "");
}

TEST(ColumnasConCabecera, LoQueElUsuarioEstrechaYLoOcultoSeQuedan)
{
    AseguraAplicacion();
    QTreeWidget l;
    l.setObjectName("lista");
    l.setHeaderLabels(kCabeceras);
    l.header()->setMinimumSectionSize(0);
    l.setColumnWidth(2, 0);   // hidden on purpose
    ui::ColumnasConCabecera(&l);
    l.resize(900, 200);
    Muestra(l);
    EXPECT_EQ(l.columnWidth(2), 0);

    const int antes = l.columnWidth(1);
    Arrastra(l.header(), 1, -60);
    EXPECT_EQ(l.columnWidth(1), antes - 60);
    // the program refilling the list or renaming another heading leaves the user's width alone
    l.headerItem()->setText(0, "Código de la explotación");
    Muestra(l);
    EXPECT_EQ(l.columnWidth(1), antes - 60);
    EXPECT_EQ(l.columnWidth(2), 0);
    // the only cut heading is the one the user narrowed
    const QStringList cortadas = CabecerasCortadas(&l);
    ASSERT_EQ(cortadas.size(), 1);
    EXPECT_TRUE(cortadas[0].startsWith("lista heading 'Representante Explotación'")) << cortadas[0].toStdString();
}

}  // namespace
