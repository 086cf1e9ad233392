// A main window's first place and a remembered one. The first time, the window asks only for
// its size and leaves the place to the desktop, which keeps its frame (title bar and buttons)
// on the screen: a place asked for would be that of the window's inside, with its frame above
// the screen's top. A remembered place is asked for as it was kept.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "SoporteTest.h"
#include "core/mdlConfig.h"
#include "core/ui/Controles.h"

TEST(PrimerSitioDeLaVentana, SinSitioRecordadoSoloPideSuTamanio)
{
    AseguraAplicacion();
    const QSize pantalla = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Caso {
        const char* nombre;
        const char* guardada;   // kept in the settings; null: nothing kept
        QSize tamanio;          // the window's size before
        bool pideSitio;         // a place asked for (the desktop does not choose it)
        QSize esperado;
    };
    const Caso casos[] = {
        {"primera vez", nullptr, QSize(400, 300), false, QSize(400, 300)},
        {"primera vez, mayor que la pantalla", nullptr, QSize(5000, 4000), false, pantalla},
        {"lo guardado no se lee", "a,b,c,d,0", QSize(400, 300), false, QSize(400, 300)},
        {"sitio recordado", "30,40,500,350,0", QSize(400, 300), true, QSize(500, 350)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba e;
        if (c.guardada) SaveSetting("Ulvera", "Ventanas", "frmPrueba", c.guardada);
        QWidget v;
        v.setObjectName("frmPrueba");
        v.resize(c.tamanio);
        ui::RecuerdaGeometria(&v);
        EXPECT_EQ(v.testAttribute(Qt::WA_Moved), c.pideSitio);
        EXPECT_EQ(v.size(), c.esperado);
        if (c.pideSitio) {
            EXPECT_EQ(v.pos(), QPoint(30, 40));
        }
        // closing it keeps where it was, for the next time
        v.show();
        v.close();
        const QString guardada = GetSetting("Ulvera", "Ventanas", "frmPrueba");
        EXPECT_TRUE(guardada.endsWith(QString(",%1,%2,0").arg(v.width()).arg(v.height()))) << guardada.toStdString();
    }
}

// A place kept by an earlier version with the window's top at the screen's top or above it, or
// past an edge, would leave the title bar (or a border) off the screen: the window comes back
// with room for its frame, at its size; a place with room for the frame is kept as it was.
TEST(PrimerSitioDeLaVentana, SitioRecordadoDejaSuMarcoEnLaPantalla)
{
    AseguraAplicacion();
    const QRect z = QGuiApplication::primaryScreen()->availableGeometry();
    const int titulo = 30, borde = 2;   // the frame assumed before the window first shows
    struct Caso {
        const char* nombre;
        QPoint guardado;
        QPoint esperado;
    };
    const Caso casos[] = {
        {"sitio sano", z.topLeft() + QPoint(30, 40), z.topLeft() + QPoint(30, 40)},
        {"arriba del todo", z.topLeft() + QPoint(30, 0), z.topLeft() + QPoint(30, titulo)},
        {"por encima y a la izquierda", z.topLeft() + QPoint(-50, -20), z.topLeft() + QPoint(borde, titulo)},
        {"pasado el borde derecho", QPoint(z.right() - 100, z.top() + 40),
         QPoint(z.right() + 1 - borde - 300, z.top() + 40)},
        {"pasado el borde de abajo", QPoint(z.left() + 30, z.bottom() - 50),
         QPoint(z.left() + 30, z.bottom() + 1 - borde - 200)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoPrueba e;
        SaveSetting("Ulvera", "Ventanas", "frmPrueba",
                    QString("%1,%2,300,200,0").arg(c.guardado.x()).arg(c.guardado.y()));
        QWidget v;
        v.setObjectName("frmPrueba");
        ui::RecuerdaGeometria(&v);
        EXPECT_EQ(v.size(), QSize(300, 200));
        EXPECT_EQ(v.pos(), c.esperado);
    }
}
