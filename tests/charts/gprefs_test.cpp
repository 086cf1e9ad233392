// Chart options dialog: the fifteen settings written on acceptance and read back into the
// chart values, nothing written on cancelling, the header border rule and the background.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "ControlesMuertos.h"
#include "DialogosGrafica.h"
#include "charts/dialogs/frmGPrefs.h"
#include "core/mdlConfig.h"
#include "core/print/mdlFuncionesImpresion.h"

namespace {

// Works the chart options dialog through scripted answers and checks the two places its result
// goes: the settings stored under the current gCultivo and the shared values in mdlGrafic. The
// fixture loads those shared values before each test, Muestra runs the dialog on them, and Ajustes
// takes a picture of the stored keys to compare. Answers for the font, colour and file boxes must
// be queued before Muestra, in the order the clicks will ask for them. Some choices reach only the
// shared values and are lost at the next reading.
const QStringList kClaves = {"SALEPIEGRAF", "ESCALLEYEN", "BORDECABEC", "BORDECABEC3D", "BORDEGRAFC3D",
                             "BORDELEYEN3D", "PrefsLeyenda", "LinVert", "LinHori", "TEXTPIEGRAF",
                             "COLORPIEGRAF", "FTIPOPIEGRAF", "FITALPIEGRAF", "FNEGRPIEGRAF", "FTAMAPIEGRAF"};

// The default "<ninguno>" tells a key that was never written from one stored empty, as TEXTPIEGRAF
// is after a plain acceptance.
QMap<QString, QString> Ajustes()
{
    QMap<QString, QString> m;
    for (const QString& k : kClaves) m[k] = GetSetting("Ulvera", mdlVariables::gCultivo, k, "<ninguno>");
    return m;
}

class GPrefsTest : public DialogoGraficaTest {
protected:
    void SetUp() override
    {
        DialogoGraficaTest::SetUp();
        // The dialog takes its starting state from the shared values, so they are read before any
        // test opens it.
        mdlFunciones::LeePrefsGrafica();
    }
    // Mostrar takes no arguments here: the outcome is its 1 or 0, and the rest is read from
    // mdlGrafic and the settings.
    int Muestra(std::function<void(frmGPrefs&)> accion)
    {
        guion.Ventana("frmGPrefs", [accion](QDialog& d) {
            accion(static_cast<frmGPrefs&>(d));
            return d.result();
        });
        frmGPrefs w;
        return w.Mostrar();
    }
};

TEST_F(GPrefsTest, AceptarSinCambiosEscribeLasQuinceClaves)
{
    EXPECT_EQ(Muestra([](frmGPrefs& w) {
                  for (int t = 0; t < 5; ++t) {
                      w.TabStrip1->setCurrentIndex(t);
                      EXPECT_TRUE(ControlesMuertos(&w).isEmpty())
                          << t << ": " << ControlesMuertos(&w).join(", ").toStdString();
                  }
                  w.cmdAceptar->click();
              }),
              1);
    // Everything is stored as text: flags as "True" or "False", and the four legend boxes as one
    // digit each in a single string.
    const QMap<QString, QString> esperado = {
        {"SALEPIEGRAF", "False"}, {"ESCALLEYEN", "True"}, {"BORDECABEC", "True"}, {"BORDECABEC3D", "True"},
        {"BORDEGRAFC3D", "True"}, {"BORDELEYEN3D", "False"}, {"PrefsLeyenda", "1111"}, {"LinVert", "True"},
        {"LinHori", "True"}, {"TEXTPIEGRAF", ""}, {"COLORPIEGRAF", "0"}, {"FTIPOPIEGRAF", "MS Sans Serif"},
        {"FITALPIEGRAF", "False"}, {"FNEGRPIEGRAF", "False"}, {"FTAMAPIEGRAF", "8"}};
    EXPECT_EQ(Ajustes(), esperado);
}

TEST_F(GPrefsTest, LoAceptadoSeLeeAlAbrirLaGrafica)
{
    // The answers follow the clicks below: footer font, footer colour, then the font for the entry
    // chosen in cmbDestinoFont. A font is written as name, size and two style flags.
    guion.Espera("Fuente", "", "Liberation Serif;12;1;1")
        .Espera("Color", "", "255")
        .Espera("Fuente", "", "Liberation Mono;9;0;1");
    EXPECT_EQ(Muestra([](frmGPrefs& w) {
                  // Each click toggles the loaded state, so the footer goes on and the legend
                  // scale goes off. The boxes count from 1 and gOpcionesGraf from 0: box 2 here is
                  // option 1 in the checks below.
                  w.chkPrefBoolG[2]->click();    // footer shown
                  w.txtPieGraf->setText("Finca experimental");
                  w.cmdFuentePie->click();
                  w.cmdColorPie->click();
                  w.chkPrefBoolG[3]->click();    // no scale in legends
                  w.chkPrefBoolG[8]->click();    // 3-D legend
                  w.chkPrefBoolG[1]->click();    // dates over bars
                  w.chkGLeyen[2]->click();
                  w.chkGLeyen[4]->click();
                  w.chkLinVert->click();
                  // Entry 1 of this list leads to gFuentesGraf[2]; the footer font is number 4 and
                  // has its own button.
                  w.cmbDestinoFont->setCurrentIndex(1);
                  w.cmdSelFont->click();
                  w.cmdAceptar->click();
              }),
              1);
    using namespace mdlGrafic;
    // These two are checked before the reset because neither is among the fifteen keys, so they
    // last only as long as the shared values.
    EXPECT_EQ(gFuentesGraf[2].Nombre_F, "Liberation Mono");
    EXPECT_TRUE(gOpcionesGraf[0]);
    // Boxes 2 and 4 were cleared, so the second and fourth digits of "1111" become 0.
    EXPECT_EQ(GetSetting("Ulvera", mdlVariables::gCultivo, "PrefsLeyenda"), "1010");

    // A new opening of the chart reads the settings: the footer font stays, the scales font
    // and the dates over bars do not.
    ReiniciaValoresCompartidos();
    // The settings are looked up under gCultivo, so it must name the same section they were
    // written to, or the reading would find none of them.
    mdlVariables::gCultivo = "Horticolas";
    mdlFunciones::LeePrefsGrafica();
    EXPECT_TRUE(gOpcionesGraf[1]);
    EXPECT_FALSE(gOpcionesGraf[2]);
    EXPECT_TRUE(gOpcionesGraf[3]);
    EXPECT_TRUE(gOpcionesGraf[4]);
    EXPECT_TRUE(gOpcionesGraf[6]);
    EXPECT_TRUE(gOpcionesGraf[7]);
    EXPECT_FALSE(gOpcionesGraf[0]);
    // This is "1010" read back, one flag for each digit.
    EXPECT_EQ(gPrefsLeyenda, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_FALSE(gLinVert);
    EXPECT_TRUE(gLinHori);
    EXPECT_EQ(gTextoPieGraf, "Finca experimental");
    EXPECT_EQ(gColorPieGraf, 255);
    EXPECT_EQ(gFuentesGraf[4].Nombre_F, "Liberation Serif");
    EXPECT_EQ(gFuentesGraf[4].Tamanio_F, 12);
    EXPECT_TRUE(gFuentesGraf[4].Negrita_F);
    EXPECT_TRUE(gFuentesGraf[4].Italica_F);
    EXPECT_EQ(gFuentesGraf[2].Nombre_F, "MS Sans Serif");
}

TEST_F(GPrefsTest, CancelarNoCambiaNada)
{
    // Taken before the dialog opens, to compare with the options after both ways of cancelling.
    const auto opciones = mdlGrafic::gOpcionesGraf;
    for (auto cerrar : {std::function<void(frmGPrefs&)>([](frmGPrefs& w) { w.cmdCancelar->click(); }),
                        std::function<void(frmGPrefs&)>([](frmGPrefs& w) { w.reject(); })}) {
        EXPECT_EQ(Muestra([&](frmGPrefs& w) {
                      w.chkPrefBoolG[2]->click();
                      w.chkPrefBoolG[7]->click();
                      w.chkGLeyen[1]->click();
                      w.txtPieGraf->setText("x");
                      // On acceptance this button would leave colour 15, as FondoDeColorOImagen
                      // shows, so finding 7 afterwards proves that it was dropped.
                      w.cmdColorFondo[1]->click();
                      cerrar(w);
                  }),
                  0);
    }
    EXPECT_EQ(mdlGrafic::gOpcionesGraf, opciones);
    EXPECT_EQ(mdlGrafic::gColorFondoGraf, 7);
    EXPECT_EQ(mdlGrafic::gTextoPieGraf, "");
    // Cancelling must not store even the unchanged values, so all the keys still give the default.
    for (const QString& v : Ajustes()) EXPECT_EQ(v, "<ninguno>");
}

TEST_F(GPrefsTest, Cabecera3DSoloConBorde)
{
    EXPECT_EQ(Muestra([](frmGPrefs& w) {
                  // The rule can only be seen starting from both boxes checked, so the test stops
                  // here if the defaults differ.
                  ASSERT_TRUE(w.chkPrefBoolG[4]->isChecked());
                  ASSERT_TRUE(w.chkPrefBoolG[5]->isChecked());
                  w.chkPrefBoolG[4]->click();
                  EXPECT_FALSE(w.chkPrefBoolG[5]->isChecked());
                  // With the border off, a click on the 3-D box must have no effect; it may not
                  // bring the border back or stay checked.
                  w.chkPrefBoolG[5]->click();
                  EXPECT_FALSE(w.chkPrefBoolG[5]->isChecked());
                  w.cmdAceptar->click();
              }),
              1);
    EXPECT_FALSE(mdlGrafic::gOpcionesGraf[3]);
    EXPECT_FALSE(mdlGrafic::gOpcionesGraf[4]);
    EXPECT_EQ(GetSetting("Ulvera", mdlVariables::gCultivo, "BORDECABEC3D"), "False");
}

TEST_F(GPrefsTest, FondoDeColorOImagen)
{
    const QString imagen = env.Ruta("fondo.jpg");
    // A real picture, small but readable, against which the text file below stands as one that
    // exists and cannot be loaded.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(imagen, "JPG"));
    const QString mala = env.Ruta("mala.jpg");
    {
        QFile f(mala);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
    }
    struct Caso {
        const char* nombre;
        QString ruta;
        bool volverAColor;
        QString esperada;
    };
    const Caso casos[] = {
        {"imagen elegida", imagen, false, imagen},
        {"imagen elegida y luego color", imagen, true, QString()},
        {"imagen no válida", mala, false, QString()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The shared values outlive each case, and the first one leaves a picture set; clearing it
        // makes every case open on a colour background, with cmdImagen disabled.
        mdlGrafic::gImagenFondoGraf.clear();
        guion.Espera("Abrir", "Abrir Imagen Fondo", k.ruta);
        // The message comes after the file has been chosen, so it is queued second.
        if (k.ruta == mala) guion.MsgBox("Imagen no Valida");
        EXPECT_EQ(Muestra([&](frmGPrefs& w) {
                      EXPECT_FALSE(w.cmdImagen->isEnabled());
                      w.optFondo[1]->click();
                      EXPECT_TRUE(w.cmdImagen->isEnabled());
                      EXPECT_FALSE(w.cmdColorFondo[0]->isEnabled());
                      w.cmdImagen->click();
                      // Returning to a colour must drop the picture already chosen, not just hide
                      // it.
                      if (k.volverAColor) {
                          w.optFondo[0]->click();
                          w.cmdColorFondo[1]->click();
                      }
                      w.cmdAceptar->click();
                  }),
                  1);
        EXPECT_EQ(mdlGrafic::gImagenFondoGraf, k.esperada);
        // Colour button 1 gives 15; without that click the colour stays at 7, even when the
        // picture is refused.
        EXPECT_EQ(mdlGrafic::gColorFondoGraf, k.volverAColor ? 15 : 7);
        // Put back for the next case: the second one leaves 15, and the third expects 7.
        mdlGrafic::gColorFondoGraf = 7;
    }
}

}  // namespace
