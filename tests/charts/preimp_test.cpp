// Print preview and page set-up: the page set-up kept in the settings, margins and sizes
// checked against the printable area, centring, orientation, print set-up files, and a
// chart printed into a PDF file at the place chosen.
#include <QAction>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSlider>

#include "AvisoCasilla.h"
#include "ControlesMuertos.h"
#include "DialogosGrafica.h"
#include "charts/dialogs/PanelMuestra.h"
#include "charts/dialogs/frmPreImp.h"
#include "core/mdlConfig.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlGrafic.h"

namespace {

// Twips per millimetre across and down the PDF printer's A4 sheet (whole twips per sheet).
const double kTwipsX = std::round(210 * 1440.0 / 25.4) / 210;
// The sheet is rounded to whole twips before dividing: 297 mm is 16837.8 twips, taken as 16838,
// which gives about 56.694 twips per millimetre instead of 56.693.
const double kTwipsY = std::round(297 * 1440.0 / 25.4) / 297;

// The settings are kept per crop, so this follows gCultivo; the default "<ninguno>" tells a
// missing key from one stored empty.
QString Ajuste(const QString& clave) { return GetSetting("Ulvera", mdlVariables::gCultivo, clave, "<ninguno>"); }

class PreImpTest : public DialogoGraficaTest {
protected:
    void SetUp() override
    {
        DialogoGraficaTest::SetUp();
        ASSERT_TRUE(Impresoras::Elige("PDF"));   // A4, the whole sheet printable
        // The printer is shared by the tests and some of them leave it in landscape, so each one
        // starts again from portrait (1).
        Impresoras::Printer().setOrientation(1);
    }
    // Opens the dialog once with a small picture, runs accion inside it and returns the dialog's
    // result: 1 when printing was chosen, 0 when it was left. The script is registered first
    // because the call to the dialog does not return until it closes.
    int Presenta(std::function<void(frmPreImp&)> accion, float altoCab = 0)
    {
        guion.Ventana("frmPreImp", [accion](QDialog& d) {
            accion(static_cast<frmPreImp&>(d));
            return d.result();
        });
        frmPreImp w;
        QImage grafica(300, 150, QImage::Format_RGB32);
        grafica.fill(Qt::yellow);
        // The height goes before the width in this call; both are ints, so swapping them would
        // compile unnoticed.
        return w.Presenta("GP", x, y, alto, ancho, altoCab, grafica);
    }
    // Filled by reference when the user prints; -1 shows that a dialog left without printing wrote
    // nothing.
    int x = -1, y = -1, alto = -1, ancho = -1;
};

TEST_F(PreImpTest, PrimerUsoYSalirGuardanLaPagina)
{
    // A marker value: leaving without printing must not touch the header height.
    mdlGrafic::gAltoCabecera = 77;
    EXPECT_EQ(Presenta([](frmPreImp& w) {
                  EXPECT_TRUE(ControlesMuertos(&w).isEmpty()) << ControlesMuertos(&w).join(", ").toStdString();
                  EXPECT_EQ(w.txtMrg[1]->text(), "20");
                  EXPECT_EQ(w.txtMrg[2]->text(), "20");
                  EXPECT_EQ(w.txtXYGraf[1]->text(), "170");
                  EXPECT_EQ(w.txtXYGraf[2]->text(), "90");
                  EXPECT_TRUE(w.Boton("PapelV")->isChecked());
                  EXPECT_FALSE(w.Boton("PapelH")->isChecked());
                  EXPECT_FALSE(w.mnuSave[1]->isEnabled());
                  // Changes one default, so that the stored 95 below proves the page is saved on
                  // leaving even though the result is 0.
                  w.txtXYGraf[2]->setText("95");
                  w.Boton("Salir")->trigger();
              }),
              0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(mdlGrafic::gAltoCabecera, 77);
    EXPECT_EQ(Ajuste("MrgXIMP"), "20");
    EXPECT_EQ(Ajuste("MrgYIMP"), "20");
    EXPECT_EQ(Ajuste("AnchoImp"), "170");
    EXPECT_EQ(Ajuste("AltoImp"), "95");
    EXPECT_EQ(Ajuste("Orientacion"), "1");

    // Kept in the locale's form and read back the same way.
    SaveSetting("Ulvera", mdlVariables::gCultivo, "MrgXIMP", "12,5");
    // Second opening: the margin comes from the setting just written and the height, 95, from the
    // first exit.
    EXPECT_EQ(Presenta([](frmPreImp& w) {
                  EXPECT_FLOAT_EQ(w.MargenIzq(), 12.5f);
                  EXPECT_FLOAT_EQ(w.AltoGrafica(), 95);
                  w.reject();
              }),
              0);
    // Closing writes the settings again, and the decimal comma must survive that round trip.
    EXPECT_EQ(Ajuste("MrgXIMP"), "12,5");
}

TEST_F(PreImpTest, ValoresFueraDelAreaImprimible)
{
    struct Caso {
        const char* nombre;
        int caja;   // 1, 2 margins; 3, 4 width and height
        const char* texto;
        const char* mensaje;   // empty: accepted
        const char* queda;
    };
    // The limits are the A4 sheet in portrait, 210 across and 297 down. A value equal to the limit
    // is accepted, as 210 is for the width, while 211 and 298 are refused.
    const Caso casos[] = {
        {"ancho mayor que el área", 3, "250", "Debe ser un valor comprendido entre 1 - 210", "170"},
        {"alto mayor que el área", 4, "298", "Debe ser un valor comprendido entre 1 - 297", "90"},
        {"margen izquierdo mayor", 1, "211", "Debe ser un valor comprendido entre 1 - 210", "20"},
        {"ancho igual al área", 3, "210", "", "210"},
        {"margen cero", 2, "0", "", "0"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The notice has to be expected before the dialog opens, and just for the cases that have
        // a message.
        if (*k.mensaje) EsperaAviso(guion, k.mensaje);
        Presenta([&](frmPreImp& w) {
            // Both arrays start at 1, so box 3 becomes txtXYGraf[1], the width, and box 4 becomes
            // txtXYGraf[2], the height.
            QLineEdit* caja = k.caja <= 2 ? w.txtMrg[k.caja] : w.txtXYGraf[k.caja - 2];
            caja->setText(k.texto);
            // The check runs on setText itself: by now a refused value has already been replaced
            // by the previous one, without leaving the box.
            EXPECT_EQ(caja->text(), k.queda);
            w.reject();
        });
        // Closing the dialog stores its values; removing them lets the next case start from 20,
        // 20, 170 and 90 again.
        DeleteSetting("Ulvera", mdlVariables::gCultivo);
    }
}

TEST_F(PreImpTest, CentradoSobreElPapel)
{
    struct Caso {
        const char* ancho;
        const char* alto;
        const char* boton;
        int mrgX, mrgY;
    };
    // A centred margin is half the space left over, cut to whole millimetres: (210 - 170) / 2 =
    // 20, (210 - 171) / 2 = 19.5 gives 19, (297 - 97) / 2 = 100, and (297 - 100) / 2 = 98.5 gives
    // 98. The direction that is not centred keeps the margin typed, 3 or 20.
    const Caso casos[] = {
        {"170", "90", "CentX", 20, 20},
        {"171", "90", "CentX", 19, 20},
        {"170", "97", "CentY", 3, 100},
        {"100", "100", "CentXY", 55, 98},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ancho);
        Presenta([&](frmPreImp& w) {
            // No case centres to 3, so a left margin still at 3 shows it was left alone. All four
            // values are typed each time because the previous case has stored its own.
            w.txtMrg[1]->setText("3");
            w.txtMrg[2]->setText("20");
            w.txtXYGraf[1]->setText(k.ancho);
            w.txtXYGraf[2]->setText(k.alto);
            w.Boton(k.boton)->trigger();
            EXPECT_FLOAT_EQ(w.MargenIzq(), k.mrgX);
            EXPECT_FLOAT_EQ(w.MargenSup(), k.mrgY);
            EXPECT_EQ(w.txtMrg[1]->text(), QString::number(k.mrgX));
            // A centred margin cannot be typed until centring is turned off again.
            const bool x = QString(k.boton) != "CentY", y = QString(k.boton) != "CentX";
            // CentXY makes both flags true. The text box is checked for one margin and the slider
            // for the other.
            EXPECT_EQ(w.txtMrg[1]->isEnabled(), !x);
            EXPECT_EQ(w.sldMrg[2]->isEnabled(), !y);
            // A second press turns centring off and unlocks the margins, but they keep the centred
            // value instead of going back to the one typed.
            w.Boton(k.boton)->trigger();
            EXPECT_EQ(w.Centrado(), 0);
            EXPECT_TRUE(w.txtMrg[1]->isEnabled());
            EXPECT_TRUE(w.sldMrg[2]->isEnabled());
            EXPECT_FLOAT_EQ(w.MargenIzq(), k.mrgX);
            w.reject();
        });
    }
    // The menu item does the same and is checked while active.
    Presenta([](frmPreImp& w) {
        w.mnuCent[1]->trigger();
        EXPECT_TRUE(w.mnuCent[1]->isChecked());
        EXPECT_TRUE(w.Boton("CentX")->isChecked());
        // The centring modes exclude each other: choosing 3, both directions, must clear the mark
        // on 1.
        w.mnuCent[3]->trigger();
        EXPECT_FALSE(w.mnuCent[1]->isChecked());
        EXPECT_TRUE(w.mnuCent[3]->isChecked());
        EXPECT_EQ(w.Centrado(), 3);
        w.reject();
    });
}

TEST_F(PreImpTest, ApaisadoCambiaElAreaYSeGuarda)
{
    Presenta([](frmPreImp& w) {
        // The slider limits follow the sheet, so turning the paper swaps 210 and 297.
        EXPECT_EQ(w.sldMrg[1]->maximum(), 210);
        EXPECT_EQ(w.sldMrg[2]->maximum(), 297);
        EXPECT_LT(w.pctHoja[1]->width(), w.pctHoja[1]->height());
        w.mnuPagHorizontal->trigger();
        EXPECT_TRUE(w.Boton("PapelH")->isChecked());
        EXPECT_FALSE(w.Boton("PapelV")->isChecked());
        EXPECT_EQ(w.sldMrg[1]->maximum(), 297);
        EXPECT_EQ(w.sldMrg[2]->maximum(), 210);
        EXPECT_GT(w.pctHoja[1]->width(), w.pctHoja[1]->height());
        w.Boton("PapelH")->trigger();   // already landscape: stays pressed
        EXPECT_TRUE(w.Boton("PapelH")->isChecked());
        // 250 is refused in portrait, where the limit is 210, but fits the 297 of the turned
        // sheet.
        w.txtXYGraf[1]->setText("250");
        w.reject();
    });
    EXPECT_EQ(Ajuste("Orientacion"), "2");
    EXPECT_EQ(Ajuste("AnchoImp"), "250");
    // The orientation is applied to the shared printer as well as to the settings, and it outlasts
    // the dialog.
    EXPECT_EQ(Impresoras::Printer().Orientation(), 2);
}

TEST_F(PreImpTest, FicheroDeConfiguracionGuardadoYLeido)
{
    const QString ruta = env.Ruta("pagina.CIM");
    // Queues the answer to the file dialog that mnuSave[2] opens further down.
    guion.Espera("Guardar", "Guardar Fichero Configuración", ruta);
    Presenta([](frmPreImp& w) {
        w.txtMrg[1]->setText("15");
        w.txtMrg[2]->setText("30");
        w.txtXYGraf[1]->setText("120");
        w.txtXYGraf[2]->setText("60");
        // Centring down the page replaces the 30 typed above: (297 - 60) / 2 = 118.5, cut to 118,
        // which is the value the file must hold.
        w.Boton("CentY")->trigger();
        w.mnuSave[2]->trigger();
        w.reject();
    });
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The layout of the file, one value per line ending in CR LF: version mark, left margin, top
    // margin, width, height, centring (2 is CentY) and orientation (1 is portrait).
    EXPECT_EQ(f.readAll(), QByteArray("\"ver1\"\r\n15\r\n118\r\n120\r\n60\r\n2\r\n1\r\n"));
    // The folder of the file saved is remembered, with a slash at the end.
    EXPECT_EQ(Ajuste("TrabajoDI"), env.Carpeta() + "/");

    // Other values in use; opening the file brings back its values and its centring.
    guion.Espera("Abrir", "Abrir Fichero Configuración", ruta);
    Presenta([](frmPreImp& w) {
        // Orientation, width and centring are moved away from what the file holds, so the load has
        // to bring back each of them. CentX alone puts the left margin at (297 - 200) / 2 = 48,
        // and it must return to 15.
        w.Boton("PapelH")->trigger();
        w.txtXYGraf[1]->setText("200");
        w.Boton("CentX")->trigger();
        w.Boton("Load")->trigger();
        EXPECT_FLOAT_EQ(w.MargenIzq(), 15);
        EXPECT_FLOAT_EQ(w.MargenSup(), 118);
        EXPECT_FLOAT_EQ(w.AnchoGrafica(), 120);
        EXPECT_FLOAT_EQ(w.AltoGrafica(), 60);
        EXPECT_EQ(w.Centrado(), 2);
        EXPECT_TRUE(w.Boton("CentY")->isChecked());
        // Loading centring 2 must also release the CentX button pressed before.
        EXPECT_FALSE(w.Boton("CentX")->isChecked());
        EXPECT_TRUE(w.Boton("PapelV")->isChecked());
        w.reject();
    });
    EXPECT_EQ(Impresoras::Printer().Orientation(), 1);

}

// A set-up file that does not read whole (cut short, a value that is not a number, a centring
// or an orientation out of range, empty) is named and changes nothing.
TEST_F(PreImpTest, FicheroDeConfiguracionDaniadoSeNombraYNoCambiaNada)
{
    // Each content breaks one rule of the format. "cortado" stops after two of the six values, and
    // the later cases hold good numbers before the bad one, so the whole file must be checked
    // before any value is applied.
    const struct {
        const char* nombre;
        QByteArray contenido;
    } casos[] = {
        {"cortado", "\"ver1\"\r\n10\r\n20\r\n"},
        {"no es un número", "\"ver1\"\r\n10\r\nx\r\n120\r\n60\r\n0\r\n1\r\n"},
        {"centrado fuera de rango", "\"ver1\"\r\n10\r\n20\r\n120\r\n60\r\n7\r\n1\r\n"},
        {"orientación fuera de rango", "\"ver1\"\r\n10\r\n20\r\n120\r\n60\r\n0\r\n3\r\n"},
        {"vacío", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = env.Ruta(QString::fromUtf8(c.nombre) + ".CIM");
        QFile r(ruta);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(c.contenido);
        r.close();
        // Two answers in the order they are needed: the file chosen, then the message box that
        // names it.
        guion.Espera("Abrir", "", ruta)
            .MsgBox("El fichero " + ruta + " no es un fichero de configuración de impresión válido.\n"
                    "No se ha cambiado la presentación.");
        Presenta([](frmPreImp& w) {
            // 15 and 100 differ from the 10 and 120 in the files, so even a partly applied file
            // would show up below.
            w.txtMrg[1]->setText("15");
            w.txtXYGraf[1]->setText("100");
            w.mnuOpen->trigger();
            EXPECT_FLOAT_EQ(w.MargenIzq(), 15);
            EXPECT_FLOAT_EQ(w.AnchoGrafica(), 100);
            w.reject();
        });
        // Checked inside the loop, so that a message that was not the expected one is reported
        // under the case that caused it.
        EXPECT_EQ(guion.Errores(), QStringList());
    }
}

// A set-up file that cannot be written says so and names it; a file already there keeps its
// bytes, and no half-written file is left.
TEST_F(PreImpTest, ConfiguracionQueNoSePuedeGuardarLoDice)
{
    const QString enCarpetaQueNoExiste = env.Ruta("no-existe/pagina.CIM");
    // A folder that already has the name chosen is the second way to make the write fail; the
    // first is a parent folder that does not exist.
    const QString carpeta = env.Ruta("carpeta.CIM");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    for (const QString& ruta : {enCarpetaQueNoExiste, carpeta}) {
        SCOPED_TRACE(ruta.toStdString());
        guion.Espera("Guardar", "Guardar Fichero Configuración", ruta)
            .MsgBox("No se ha podido guardar la configuración de impresión en el fichero " + ruta +
                    ".\nEl fichero que hubiera con ese nombre se conserva.");
        Presenta([](frmPreImp& w) {
            w.mnuSave[2]->trigger();
            w.reject();
        });
        EXPECT_EQ(guion.Errores(), QStringList());
        // A failed save must not be remembered as the working folder.
        EXPECT_NE(Ajuste("TrabajoDI"), QFileInfo(ruta).absolutePath() + "/");
    }
    // Neither failure may leave anything behind: no file appears at the first path, and the folder
    // at the second is still a folder.
    EXPECT_FALSE(QFileInfo::exists(enCarpetaQueNoExiste));
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
}

// A set-up file that is not text (NUL bytes) is refused with the reason, naming the file and
// the line, and changes nothing.
TEST_F(PreImpTest, FicheroDeConfiguracionQueNoEsTextoDiceSuMotivo)
{
    const QString ruta = env.Ruta("binario.CIM");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\"ver1\"\r\n10\r\n\0\r\n", 14));
    f.close();
    guion.Espera("Abrir", "", ruta).MsgBox("El fichero " + ruta + ", línea 3: contiene caracteres nulos");
    Presenta([](frmPreImp& w) {
        w.txtMrg[1]->setText("15");
        w.mnuOpen->trigger();
        EXPECT_FLOAT_EQ(w.MargenIzq(), 15);
        w.reject();
    });
}

TEST_F(PreImpTest, ImprimirDevuelveElSitioEnTwipsYSeImprimeEnPDF)
{
    // Answers the message raised by the first attempt to print, made with the height empty.
    guion.MsgBox("Debe rellenar los márgenes, anchura y altura de la gráfica");
    EXPECT_EQ(Presenta(
                  [](frmPreImp& w) {
                      w.txtXYGraf[2]->setText("");
                      w.Boton("Imprimir")->trigger();
                      EXPECT_EQ(w.result(), 0);   // still open
                      // With the height filled in, the menu item prints and closes the dialog with
                      // 1.
                      w.txtXYGraf[2]->setText("80");
                      w.mnuImprimir->trigger();
                  },
                  12.5f),
              1);
    // Millimetres become twips and are cut, not rounded: 20 mm is 1133.9 twips and gives 1133. The
    // header, 12.5 mm, becomes 708 in the same way.
    EXPECT_EQ(x, int(20 * kTwipsX));
    EXPECT_EQ(y, int(20 * kTwipsY));
    EXPECT_EQ(ancho, int(170 * kTwipsX));
    EXPECT_EQ(alto, int(80 * kTwipsY));
    EXPECT_EQ(mdlGrafic::gAltoCabecera, int(12.5 * kTwipsY));
    EXPECT_EQ(Ajuste("AltoImp"), "80");

    // The caller prints its picture there, with the printer left in twips.
    SuperficieImpresora& p = Impresoras::Printer();
    const QString pdf = env.Ruta("grafica.pdf");
    p.setArchivoPDF(pdf);
    // Clears the strokes recorded so far, so that the count of one below is this picture alone.
    p.BorraTrazos();
    ASSERT_EQ(p.ScaleMode(), int(Superficie::vbTwips));
    QImage grafica(300, 150, QImage::Format_RGB32);
    grafica.fill(Qt::blue);
    p.PaintPicture(grafica, x, y, ancho, alto);
    p.EndDoc();
    ASSERT_EQ(p.Trazos().size(), 1);
    const Superficie::Trazo t = p.Trazos().first();
    // The recorded stroke is in millimetres, as two corners: 20 + 170 = 190 across and 20 + 80 =
    // 100 down. A twip is about 0.018 mm, so the tolerance of 0.05 covers the cut to whole twips.
    EXPECT_NEAR(t.x1, 20, 0.05);
    EXPECT_NEAR(t.y1, 20, 0.05);
    EXPECT_NEAR(t.x2, 190, 0.05);
    EXPECT_NEAR(t.y2, 100, 0.05);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is complete after EndDoc, so its signature is read last.
    EXPECT_TRUE(f.read(5) == "%PDF-");

    // The chart-control window passes no header.
    guion.Ventana("frmPreImp", [](QDialog& d) {
        static_cast<frmPreImp&>(d).mnuImprimir->trigger();
        return 1;
    });
    frmPreImp w;
    EXPECT_EQ(w.Presenta("G2", x, y, alto, ancho, 0), 1);
    // The header height is written even when it is 0, replacing the 708 left by the first print.
    EXPECT_EQ(mdlGrafic::gAltoCabecera, 0);
}

TEST_F(PreImpTest, ConfigurarImpresoraCambiaLaOrientacion)
{
    // This window opens from inside the preview, so its script must be registered before the
    // preview is shown.
    guion.Ventana("dlgImpresora", [](QDialog& d) {
        auto& dlg = static_cast<dlgImpresora&>(d);
        dlg.optHorizontal->setChecked(true);
        dlg.accept();
        return int(QDialog::Accepted);
    });
    Presenta([](frmPreImp& w) {
        w.Boton("PrinterSetup")->trigger();
        // Accepting the printer dialog must refresh the open preview, both the orientation button
        // and the slider limit, and not just the printer.
        EXPECT_TRUE(w.Boton("PapelH")->isChecked());
        EXPECT_EQ(w.sldMrg[1]->maximum(), 297);
        w.reject();
    });
    EXPECT_EQ(Ajuste("Orientacion"), "2");
}

TEST_F(PreImpTest, LaCalidadEsLaResolucionDeLaImpresora)
{
    QPrinter* impresora = Impresoras::Printer().Dispositivo();
    const int antes = impresora->resolution();
    // Menu items count from 1 and this array from 0, so item 1 is 150 and item 4 is 1200.
    const int ppp[4] = {150, 300, 600, 1200};
    Presenta([&](frmPreImp& w) {
        for (int i = 1; i <= 4; ++i) {
            w.mnuCalidImp[i]->trigger();
            EXPECT_EQ(impresora->resolution(), ppp[i - 1]) << w.mnuCalidImp[i]->text().toStdString();
        }
        w.reject();
    });
    // The printer device is shared with the other tests, so its resolution is put back.
    impresora->setResolution(antes);
}

}  // namespace
