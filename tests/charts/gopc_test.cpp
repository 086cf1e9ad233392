// Operation icon dialog: default and file icons, missing and invalid files, the vertical
// position list, the caption and its place, cancelling.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ControlesMuertos.h"
#include "DialogosGrafica.h"
#include "charts/dialogs/IconosOperacion.h"
#include "charts/dialogs/frmGOpc.h"

namespace {

// Works the operation icon dialog without a user and checks what it hands back to its caller. Each
// test sets the members that stand for the caller's values, queues on guion the answers to the
// boxes that will come up, and calls Muestra, whose callback presses the widgets while the dialog
// runs. Accepting gives 1 and leaves the new values in those members; cancelling gives 0 and
// leaves them alone. The members live through a whole test, so a case that depends on one sets it
// before the call.
class GOpcTest : public DialogoGraficaTest {
protected:
    // The callback has to be queued before Mostrar runs the dialog. Handing back d.result() lets
    // the button pressed inside accion decide the value that Mostrar reports.
    int Muestra(std::function<void(frmGOpc&)> accion)
    {
        guion.Ventana("frmGOpc", [accion](QDialog& d) {
            accion(static_cast<frmGOpc&>(d));
            return d.result();
        });
        frmGOpc w;
        return w.Mostrar(numIco, ruta, posIcono, posTexto, texto);
    }
    // The default picture check in IconoPorDefectoDeArchivoAusenteONoValido repeats this 4 as a
    // literal, so both must change together.
    int numIco = 4;
    QString ruta = "~DEF";
    int posIcono = 6, posTexto = 1;
    QString texto = "Riego";
};

// The icon files a user may pick with "Cambiar Icono...", one for each operation icon number.
TEST_F(GOpcTest, SeInstalanLosIconosDeLasOperaciones)
{
    const QDir carpeta(mdlIconosOpc::CarpetaIconos());
    // The number is padded to two digits: 1 gives OPC01.ICO and 16 gives OPC16.ICO.
    auto archivo = [&](int n) { return carpeta.filePath(QString("OPC%1.ICO").arg(n, 2, 10, QChar('0'))); };
    for (int n = 1; n <= 16; ++n) {
        QPixmap p;
        EXPECT_TRUE(p.load(archivo(n), "ICO")) << n;
        EXPECT_EQ(p.size(), QSize(32, 32)) << n;
    }
    // Together with the next check this fixes the set at exactly 1 to 16.
    EXPECT_FALSE(QFile::exists(archivo(17)));
    EXPECT_FALSE(QFile::exists(archivo(0)));
}

TEST_F(GOpcTest, IconoPorDefectoDeArchivoAusenteONoValido)
{
    const QString valido = QDir(mdlIconosOpc::CarpetaIconos()).filePath("OPC09.ICO");
    // This file exists but holds plain text, so loading it fails with a message, while a path that
    // no longer exists falls back to "~DEF" silently.
    const QString malo = env.Ruta("malo.ICO");
    {
        QFile f(malo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es un icono");
    }
    struct Caso {
        const char* nombre;
        QString entrada;       // icon path handed in
        QString elegido;       // icon file chosen with "Cambiar Icono..."; empty: none
        bool aviso;            // "Imagen no válida" shown
        QString sale;
    };
    // In the last row the invalid choice does not bring back the valid path handed in: the result
    // is "~DEF".
    const Caso casos[] = {
        {"por defecto", "~DEF", "", false, "~DEF"},
        {"archivo que ya no existe", env.Ruta("borrado.ICO"), "", false, "~DEF"},
        {"archivo de entrada no válido", malo, "", true, "~DEF"},
        {"archivo de entrada válido", valido, "", false, valido},
        {"icono elegido", "~DEF", valido, false, valido},
        {"icono elegido no válido", valido, malo, true, "~DEF"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ruta = k.entrada;
        // An invalid path handed in is reported without any click, so its message is queued ahead
        // of the file choice.
        if (k.entrada == malo && k.aviso) guion.MsgBox("Imagen no válida");
        if (!k.elegido.isEmpty()) guion.Espera("Abrir", "Seleccionar Icono", k.elegido);
        if (k.elegido == malo) guion.MsgBox("Imagen no válida");
        EXPECT_EQ(Muestra([&](frmGOpc& w) {
                      EXPECT_TRUE(ControlesMuertos(&w).isEmpty()) << ControlesMuertos(&w).join(", ").toStdString();
                      if (!k.elegido.isEmpty()) w.cmdCambiar->click();
                      // ASSERT leaves only this lambda; the accept click is then skipped and the
                      // expected 1 fails too.
                      ASSERT_FALSE(w.imgOpc->pixmap().isNull());
                      if (w.RutaIcono() == "~DEF") {
                          // the picture the chart draws for icon 4 (without a main window, its tile)
                          EXPECT_EQ(w.imgOpc->pixmap().toImage(), mdlIconosOpc::IconoTipo(&w, 4).toImage());
                      }
                      w.cmdAceptar->click();
                  }),
                  1);
        EXPECT_EQ(ruta, k.sale);
    }
    // "Icono por defecto" goes back to the operation type's icon.
    ruta = valido;
    // ruta starts from a valid file here, because the loop ended on "~DEF" and the check below
    // would then prove nothing.
    EXPECT_EQ(Muestra([](frmGOpc& w) {
                  w.cmdDefecto->click();
                  w.cmdAceptar->click();
              }),
              1);
    EXPECT_EQ(ruta, "~DEF");
}

TEST_F(GOpcTest, PosicionYTexto)
{
    struct Caso {
        int entrada;
        const char* entrada_texto;
        int elegida;   // entry chosen; -1 none
        int sale;
    };
    // The list runs downwards, so entry and position differ: entry 5 gives position 5, but entry 0
    // gives 10.
    const Caso casos[] = {
        {0, "  0 (Oculto)", -1, 0},
        {10, "10 (Arriba)", -1, 10},
        {6, "  6 (Centro - Arriba)", 5, 5},
        {3, "  3", 0, 10},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada);
        posIcono = k.entrada;
        EXPECT_EQ(Muestra([&](frmGOpc& w) {
                      EXPECT_EQ(w.cmbPosicion->currentText(), k.entrada_texto);
                      // The guard matters because setCurrentIndex(-1) would clear the selection
                      // instead of leaving it alone.
                      if (k.elegida >= 0) w.cmbPosicion->setCurrentIndex(k.elegida);
                      w.cmdAceptar->click();
                  }),
                  1);
        EXPECT_EQ(posIcono, k.sale);
    }

    // Without text the box is hidden, and what was typed still comes back.
    EXPECT_EQ(Muestra([](frmGOpc& w) {
                  // isVisibleTo answers for the box within the dialog, whether or not the dialog
                  // itself is on screen.
                  EXPECT_TRUE(w.txtIcoText->isVisibleTo(&w));
                  // posTexto 1 puts the caption above the picture and 2 below it, hence the
                  // opposite comparison after the click.
                  EXPECT_LT(w.txtIcoText->y(), w.imgOpc->y());
                  w.optTexto[2]->click();
                  EXPECT_GT(w.txtIcoText->y(), w.imgOpc->y());
                  w.txtIcoText->setText("Riego por goteo");
                  w.optTexto[0]->click();
                  EXPECT_FALSE(w.txtIcoText->isVisibleTo(&w));
                  w.cmdAceptar->click();
              }),
              1);
    EXPECT_EQ(posTexto, 0);
    EXPECT_EQ(texto, "Riego por goteo");
}

TEST_F(GOpcTest, CancelarDejaLosValores)
{
    // Both ways out must behave alike. The second round relies on the first having left the
    // members untouched.
    for (auto cerrar : {std::function<void(frmGOpc&)>([](frmGOpc& w) { w.cmdCancelar->click(); }),
                        std::function<void(frmGOpc&)>([](frmGOpc& w) { w.reject(); })}) {
        EXPECT_EQ(Muestra([&](frmGOpc& w) {
                      w.cmbPosicion->setCurrentIndex(9);
                      w.optTexto[2]->click();
                      w.txtIcoText->setText("otro");
                      cerrar(w);
                  }),
                  0);
        EXPECT_EQ(ruta, "~DEF");
        EXPECT_EQ(posIcono, 6);
        EXPECT_EQ(posTexto, 1);
        EXPECT_EQ(texto, "Riego");
    }
}

}  // namespace
