// The list editor left with a grid cell whose change the file refuses (another program's write
// held on it, a full disk, the file replaced by a copy), or another user changed meanwhile: the
// user is told, then asked whether to leave without saving; "No" keeps the window with the cell
// open holding what was typed, "Sí" closes it, and the file keeps what it held.
#include "FixtureEditor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <optional>

#include "FallosArchivo.h"
#include "lists/RejillaListas.h"
#include "lists/frmOpenList.h"

using namespace fixed;

namespace {

class EditorSalir : public ConBD {};

// The residue-limit grid: a limit typed into a cell, the save refused, then the window left by
// "Salir" or by its close box.
TEST_F(EditorSalir, UnaCeldaQueNoSeGuardaDejaSalirSinGuardarla)
{
    struct Salida {
        const char* nombre;
        bool boton;   // "Salir"; otherwise the window's close box
    };
    const Salida salidas[] = {{"Salir", true}, {"cierre de la ventana", false}};
    const QString limites = "SELECT * FROM LMR ORDER BY M_ACTIVA";
    const QStringList guardados{"ABAMECTINA|0,02|Suma|~", "AZUFRE|50|~|~"};
    const QString pregunta = "¿Cerrar la ventana sin guardar?";
    // the four ways a save is refused: the three the file gives, and another user's change
    struct Causa {
        const FalloEscritura* fallo;   // none: another user changes the same limit
        const char* texto;
    };
    const Causa causas[] = {{&kFallosEscritura[0], kFallosEscritura[0].causa},
                            {&kFallosEscritura[1], kFallosEscritura[1].causa},
                            {&kFallosEscritura[2], kFallosEscritura[2].causa},
                            {nullptr, "usted y otro usuario están intentando cambiar los mismos datos"}};
    for (const Causa& causa : causas) {
        for (const Salida& salida : salidas) {
            const char* nombre = causa.fallo ? causa.fallo->nombre : "otro usuario";
            SCOPED_TRACE(std::string(nombre) + ", " + salida.nombre);
            bd.Cerrar();
            QString ruta = env.Ruta("ULVHorti.MDB");
            std::optional<DiscoPequenio> disco;
            ASSERT_EQ(bd.Abrir(ruta, QString()), 1);
            bd.Ejecutar("DELETE FROM LMR");
            bd.Ejecutar("INSERT INTO LMR VALUES ('ABAMECTINA', 0.02, 'Suma', Null)");
            bd.Ejecutar("INSERT INTO LMR VALUES ('AZUFRE', 50, Null, Null)");
            bd.Cerrar();
            if (causa.fallo && causa.fallo->enDisco &&
                !CopiaADiscoPequenio(disco, env.Ruta("disco"), "Horticolas", ruta, nombre))
                continue;
            ASSERT_EQ(bd.Abrir(ruta, QString()), 1);
            ui::GuionUI g;
            bool vista = false;
            auto conduce = [&](frmOpenList& f) {
                vista = true;
                f.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
                f.DataGrid1->setCurrentIndex(f.Adodc1->index(0, 1));
                QTest::keyClick(f.DataGrid1, Qt::Key_F2);
                auto* celda = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_TRUE(celda && celda->objectName() == "celdaRejilla");
                celda->selectAll();
                QTest::keyClicks(celda, "0,05");
                std::optional<FalloProvocado> provocado;
                double otroLimite = 0;
                auto provoca = [&] {
                    if (causa.fallo) {
                        if (!provocado) provocado.emplace(*causa.fallo, ruta, bd, disco ? &*disco : nullptr);
                        return;
                    }
                    BDatos otro;   // the other copy of the program stores its limit
                    ASSERT_EQ(otro.Abrir(ruta, QString()), 1);
                    otroLimite += 0.1;
                    otro.Ejecutar("UPDATE LMR SET LMR = " + QString::number(otroLimite) +
                                  " WHERE M_ACTIVA = 'ABAMECTINA'");
                    otro.Cerrar();
                };
                provoca();
                auto sale = [&] {
                    if (salida.boton) QTest::mouseClick(f.cmdSalir, Qt::LeftButton);
                    else f.close();
                    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
                };
                // told, then asked: "No" keeps the window with the cell open holding what was typed
                g.MsgBox(QString::fromUtf8(causa.texto), ui::vbOK);
                g.MsgBox(pregunta, ui::vbNo);
                sale();
                EXPECT_EQ(g.PasosPendientes(), 0);
                EXPECT_TRUE(f.isVisible());
                auto* otra = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_TRUE(otra && otra->objectName() == "celdaRejilla");
                EXPECT_EQ(otra->text(), "0,05");
                EXPECT_EQ(f.DataGrid1->currentIndex(), f.Adodc1->index(0, 1));
                // refused again (the file still refuses, or the other user changed the limit
                // again): told again, and "Sí" closes the window without saving
                provoca();
                g.MsgBox(QString::fromUtf8(causa.texto), ui::vbOK);
                g.MsgBox(pregunta, ui::vbYes);
                sale();
                EXPECT_EQ(g.PasosPendientes(), 0);
                EXPECT_FALSE(f.isVisible());
            };
            g.Ventana("frmOpenList", [&](QDialog& d) {
                conduce(static_cast<frmOpenList&>(d));
                return 0;
            });
            frmOpenList dlg;
            dlg.BD = &bd;
            QString a, b;
            int pagina = 8;   // the residue limits
            dlg.Mostrar(pagina, a, b);
            EXPECT_TRUE(vista);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
            bd.Cerrar();
            BDatos otra;   // the file as anyone opening it now finds it
            ASSERT_EQ(otra.Abrir(ruta, QString()), 1);
            QStringList esperados = guardados;
            if (!causa.fallo) esperados[0] = "ABAMECTINA|0,2|Suma|~";   // the other user's limit stays
            EXPECT_EQ(FilasDe(otra, limites), esperados);
            otra.Cerrar();
        }
    }
}

}  // namespace
