// A list value added in the list editor's frame while the file refuses the write (another
// program's write held on it, a full disk, the file replaced by a copy): the user is told as every
// window tells a failed write, the frame stays open with what was typed, and once the file is
// mended the same "Aceptar" stores it.
#include "FixtureEditor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "FallosArchivo.h"
#include "lists/frmOpenList.h"

using namespace fixed;

namespace {

class EditorFallos : public ConBD {};

TEST_F(EditorFallos, UnValorQueNoSeGuardaSeDiceComoEnLasDemasVentanas)
{
    const QString valores = "SELECT DESCDATO FROM Z_DATOS_OPC ORDER BY DESCDATO";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        bd.Cerrar();
        QString ruta = env.Ruta("ULVHorti.MDB");
        ASSERT_EQ(bd.Abrir(ruta, QString()), 1);
        bd.Ejecutar("DELETE FROM Z_DATOS_OPC");
        bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('LABOREO', 1, 'Arado')");
        bd.Cerrar();
        std::optional<DiscoPequenio> disco;
        if (fallo.enDisco && !CopiaADiscoPequenio(disco, env.Ruta("disco"), "Horticolas", ruta, fallo.nombre))
            continue;
        ASSERT_EQ(bd.Abrir(ruta, QString()), 1);
        const bool arreglable = fallo.reintento || fallo.enDisco;
        ui::GuionUI g;
        auto conduce = [&](frmOpenList& f) {
            f.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
            f.cmdNuevo->click();
            ASSERT_TRUE(f.txtEntrada->isVisible());
            QTest::keyClicks(f.txtEntrada, "Cincel");
            {
                const FalloProvocado provocado(fallo, ruta, bd, disco ? &*disco : nullptr);
                g.MsgBox(QString::fromUtf8(fallo.causa), fallo.reintento ? ui::vbCancel : ui::vbOK);
                QTest::keyClick(f.txtEntrada, Qt::Key_Return);
                EXPECT_EQ(g.PasosPendientes(), 0);
            }
            const ui::Mostrado aviso = g.Mostrados().value(g.Mostrados().size() - 1);
            EXPECT_TRUE(aviso.texto.startsWith("No se ha guardado el dato «Cincel».\r")) << aviso.texto.toStdString();
            EXPECT_EQ(aviso.estilo & 0x70, ui::vbExclamation);
            EXPECT_TRUE(f.txtEntrada->isVisible());
            EXPECT_EQ(f.txtEntrada->text(), "Cincel");
            BDatos otra;   // the file as anyone opening it now finds it
            EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(Filas(otra, valores), QStringList{"Arado"});
            otra.Cerrar();
            if (arreglable) {
                QTest::keyClick(f.txtEntrada, Qt::Key_Return);
                EXPECT_FALSE(f.txtEntrada->isVisible());
            } else {
                f.cmdCancelarStd->click();
            }
        };
        g.Ventana("frmOpenList", [&](QDialog& d) {
            conduce(static_cast<frmOpenList&>(d));
            d.hide();
            return 0;
        });
        frmOpenList dlg;
        dlg.BD = &bd;
        QString a = "Laboreo", b = "Labor";
        int pagina = 2;   // the operations' lists
        dlg.Mostrar(pagina, a, b);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        bd.Cerrar();
        if (arreglable) {
            BDatos otra;
            ASSERT_EQ(otra.Abrir(ruta, QString()), 1);
            EXPECT_EQ(Filas(otra, valores), (QStringList{"Arado", "Cincel"}));
        }
    }
}

}  // namespace
