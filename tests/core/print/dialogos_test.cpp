// Date and folder dialogs, chart preferences and header defaults, window capture.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "SoporteTest.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/print/frmSelDir.h"
#include "core/print/mdlCaptura.h"
#include "core/print/mdlFuncionesImpresion.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/Prompts.h"

namespace {
// Scripted tests for modal dialogs, chart settings, header defaults and window capture. The dialog
// tests share one path: a GuionUI is given a handler for the window's name, Mostrar runs the
// dialog, the handler records its state and clicks a button, and the test then checks the returned
// value and the captured variables. gtest builds a new fixture for each test and calls SetUp
// before its body, so the two globals set there have known values whatever an earlier test left in
// them.
class DialogosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        // Day and month only; the picker completes it with the year passed to Mostrar, so 2012
        // with no initial text opens on 01/10/2012.
        mdlVariables::gFechaIniCamp = "01/10";
        // LeePrefsGrafica looks its settings up under this value, so the section written by the
        // SaveSetting calls of the chart tests must match it.
        mdlVariables::gCultivo = "Horticolas";
    }
    EntornoPrueba entorno;
};
}  // namespace

// What the picker opens on, and what accepting or cancelling returns; it never opens on the root.
TEST_F(DialogosTest, IntroFecha)
{
    struct Caso {
        const char* nombre;
        QString inicial;
        int anio;
        QDate abre;          // the picker's date when the window opens
        QDate elige;         // the date the user picks (invalid: keep)
        bool acepta;
        int resultado;
        QString texto;       // FechaAnioSel afterwards
    };
    // Read at run time because the row with year 1111 expects the picker to open in the current
    // year, not in 1111.
    const int esteAnio = QDate::currentDate().year();
    // An accepted date returns its day of the year: 01/10/2012 is 274 days of January to September
    // in a leap year plus 1, so 275, and 09/09/1999 is 243 + 9 = 252. Cancelling returns 0, which
    // no real date gives. A text that is not a date opens on 09/09/1999, ignoring both the year
    // and the campaign start.
    const Caso casos[] = {
        {"vacia abre en el inicio de campaña", "", 2012, QDate(2012, 10, 1), QDate(), true, 275, "01/10/2012"},
        {"año de medias es el año actual", "", 1111, QDate(esteAnio, 10, 1), QDate(), false, 0, "sin tocar"},
        {"29 de febrero", "15/01/2012", 2012, QDate(2012, 1, 15), QDate(2012, 2, 29), true, 60, "29/02/2012"},
        {"31 de diciembre bisiesto", "", 2012, QDate(2012, 10, 1), QDate(2012, 12, 31), true, 366, "31/12/2012"},
        {"texto que no es fecha", "no es fecha", 2012, QDate(1999, 9, 9), QDate(), true, 252, "09/09/1999"},
        {"cancelar", "03/04/2013", 2013, QDate(2013, 4, 3), QDate(2013, 5, 5), false, 0, "sin tocar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guion;
        QDate abierta;
        QString aviso, titulo;
        bool borrarOculto = false;
        // The handler runs while Mostrar is still executing and writes to the locals by reference,
        // so they are declared before the call and checked after it returns.
        guion.Ventana("frmIntroFecha", [&](QDialog& d) {
            auto& f = static_cast<frmIntroFecha&>(d);
            // Taken before setDate below; afterwards the picker would show the user's choice and
            // the opening date would be lost.
            abierta = f.dtpFecha->date();
            aviso = f.lblDescFecha->text();
            titulo = f.windowTitle();
            // isVisibleTo asks whether the button would show if the dialog did. Plain isVisible is
            // false for every child of a window that is not on screen, so it could pass without
            // the button being hidden.
            borrarOculto = !f.cmdBorrar->isVisibleTo(&f) && !f.cmdBorrar->isEnabled();
            if (c.elige.isValid()) f.dtpFecha->setDate(c.elige);
            (c.acepta ? f.cmdAceptar : f.cmdCancelar)->click();
            return f.result();
        });
        frmIntroFecha dlg;
        // A marker value: on cancel it must come back unchanged, which proves that Mostrar writes
        // the output text only when the date is accepted.
        QString sel = "sin tocar";
        EXPECT_EQ(dlg.Mostrar(c.inicial, "Fecha muestreos", c.anio, sel, "Todos"), c.resultado);
        EXPECT_EQ(sel, c.texto);
        EXPECT_EQ(abierta, c.abre);
        EXPECT_EQ(aviso, "Seleccione Fecha muestreos");
        EXPECT_EQ(titulo, "Selección Fecha");
        EXPECT_TRUE(borrarOculto);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// Esc (the dialog's reject) is a cancel.
TEST_F(DialogosTest, IntroFechaEscCancela)
{
    ui::GuionUI guion;
    guion.Ventana("frmIntroFecha", [](QDialog& d) {
        // Qt's own handling of Esc in a dialog ends in reject(), so calling it directly takes the
        // same path without simulating a key press.
        d.reject();
        return d.result();
    });
    frmIntroFecha dlg;
    QString sel = "igual";
    EXPECT_EQ(dlg.Mostrar("", "Nueva Fecha", 2012, sel), 0);
    EXPECT_EQ(sel, "igual");
}

// The date dialog ends only through its buttons (or Esc): run as the program runs it, the window
// manager is offered a title bar without close, menu, minimise or maximise buttons.
TEST_F(DialogosTest, IntroFechaSinBotonDeCierre)
{
    struct Caso {
        const char* boton;
        Qt::WindowType bandera;
        bool tiene;
    };
    // CustomizeWindowHint has to be present: without it Qt adds its default title bar buttons to a
    // dialog, and leaving out the close hint would have no effect.
    const Caso casos[] = {
        {"título", Qt::WindowTitleHint, true},
        {"a medida", Qt::CustomizeWindowHint, true},
        {"cerrar", Qt::WindowCloseButtonHint, false},
        {"menú de ventana", Qt::WindowSystemMenuHint, false},
        {"minimizar", Qt::WindowMinimizeButtonHint, false},
        {"maximizar", Qt::WindowMaximizeButtonHint, false},
    };
    ui::GuionUI guion;
    Qt::WindowFlags banderas;
    guion.Ventana("frmIntroFecha", [&](QDialog& d) {
        // Read while the dialog is being run, so the flags are those in force at that moment and
        // not just those the constructor set.
        banderas = d.windowFlags();
        d.reject();
        return d.result();
    });
    frmIntroFecha dlg;
    QString sel;
    dlg.Mostrar("", "Fecha", 2012, sel);
    // Qt::Dialog is made of several bits, one shared with other window types, so the type part is
    // masked out and compared whole instead of being tested as a flag.
    EXPECT_EQ(banderas & Qt::WindowType_Mask, Qt::Dialog);
    for (const Caso& c : casos) EXPECT_EQ(banderas.testFlag(c.bandera), c.tiene) << c.boton;
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(DialogosTest, SeleccionDeCarpeta)
{
    const QString base = entorno.Ruta("carpetas");
    // mkpath creates the missing parents too, so this one call also provides the Listas folder
    // that several rows open on.
    QDir().mkpath(base + "/Listas/2024");
    QDir().mkpath(base + "/Otra");
    QDir().mkpath(base + "/.local/share/Ulvera");   // the user's data folder lies under hidden ones
    // with nothing (or the root) to open on, the tree opens on the start folder of the choosers
    // (the last folder chosen, else the documents folder): here the test's remembered one
    const QString documentos = base + "/Documentos";
    QDir().mkpath(documentos);
    // Saved once, before the loop. The row that accepts Otra is followed by one that still expects
    // Documentos, so accepting a folder in this dialog must not change the remembered one.
    SaveSetting("Ulvera", "Multicultivo", "UltimaCarpeta", documentos);

    struct Caso {
        const char* nombre;
        QString pathIni;
        QString abre;        // path box when it opens
        QString elige;       // folder clicked (empty: none)
        bool acepta;
        QString resultado;
    };
    // A final slash is dropped from the start folder, and a missing, empty or root start falls
    // back to the remembered folder. The root is refused only as a start: clicked and accepted, it
    // is returned as "/". Cancelling returns an empty text even after another folder was clicked.
    const Caso casos[] = {
        {"acepta la de inicio", base + "/Listas", base + "/Listas", "", true, base + "/Listas"},
        {"barra final de inicio", base + "/Listas/", base + "/Listas", "", true, base + "/Listas"},
        {"elige otra", base + "/Listas", base + "/Listas", base + "/Listas/2024", true, base + "/Listas/2024"},
        {"inicio inexistente abre la de inicio", base + "/NoExiste", documentos, base + "/Otra", true, base + "/Otra"},
        {"sin inicio", "", documentos, "", true, documentos},
        {"raíz", "/", documentos, "", true, documentos},
        {"elige la raíz", base + "/Otra", base + "/Otra", "/", true, "/"},
        {"bajo carpetas ocultas", base + "/.local/share/Ulvera", base + "/.local/share/Ulvera", "", true,
         base + "/.local/share/Ulvera"},
        {"cancelar", base + "/Listas", base + "/Listas", base + "/Otra", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guion;
        QString abierta, titulo;
        guion.Ventana("frmSelDir", [&](QDialog& d) {
            auto& f = static_cast<frmSelDir&>(d);
            // Read before IrACarpeta moves the selection, since the path box is expected to hold
            // the opening folder only until then.
            abierta = f.txtRuta->text();
            titulo = f.lblTitulo->text();
            if (!c.elige.isEmpty()) {
                EXPECT_TRUE(f.IrACarpeta(c.elige));
            }
            (c.acepta ? f.cmdAceptar : f.cmdCancelar)->click();
            return f.result();
        });
        frmSelDir dlg;
        EXPECT_EQ(dlg.Mostrar("Carpeta de los archivos de listas", c.pathIni), c.resultado);
        EXPECT_EQ(abierta, c.abre);
        EXPECT_EQ(titulo, "Carpeta de los archivos de listas");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// Chart preferences on a first start, and with stored settings.
TEST_F(DialogosTest, PreferenciasDeGrafica)
{
    using namespace mdlGrafic;
    // Options 0 and 5 start as true to tell a reset from an untouched value: after the read 0 must
    // be false, while 5 keeps its true. This first read expects defaults, so it has to come before
    // the settings stored further down.
    gOpcionesGraf[0] = true;
    gOpcionesGraf[5] = true;
    mdlFunciones::LeePrefsGrafica();
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would split it into several macro arguments.
    EXPECT_EQ(gPrefsLeyenda, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_FALSE(gOpcionesGraf[0]);
    EXPECT_FALSE(gOpcionesGraf[1]);
    EXPECT_TRUE(gOpcionesGraf[2]);
    EXPECT_TRUE(gOpcionesGraf[3]);
    EXPECT_TRUE(gOpcionesGraf[4]);
    EXPECT_TRUE(gOpcionesGraf[5]);   // left as it was
    EXPECT_TRUE(gOpcionesGraf[6]);
    EXPECT_FALSE(gOpcionesGraf[7]);
    EXPECT_EQ(gTextoPieGraf, "");
    EXPECT_EQ(gColorPieGraf, 0);
    EXPECT_EQ(gFuentesGraf[1].Nombre_F, "Small Fonts");
    EXPECT_EQ(gFuentesGraf[1].Tamanio_F, 7);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(gFuentesGraf[i].Nombre_F, "MS Sans Serif");
        EXPECT_EQ(gFuentesGraf[i].Tamanio_F, 8);
        EXPECT_FALSE(gFuentesGraf[i].Negrita_F);
    }
    EXPECT_TRUE(gLinVert);
    EXPECT_TRUE(gLinHori);

    const QString s = "Horticolas";
    SaveSetting("Ulvera", s, "PrefsLeyenda", "1010");
    // The four switches cover both spellings of a stored boolean: "True" and "-1" turn options 1
    // and 7 on, "False" and "0" turn 2 and 3 off. Each expected value is the opposite of its
    // default, so a setting that was not read would show.
    SaveSetting("Ulvera", s, "SALEPIEGRAF", "True");
    SaveSetting("Ulvera", s, "ESCALLEYEN", "False");
    SaveSetting("Ulvera", s, "BORDECABEC", "0");
    SaveSetting("Ulvera", s, "BORDELEYEN3D", "-1");
    SaveSetting("Ulvera", s, "TEXTPIEGRAF", "Finca El Olivar");
    SaveSetting("Ulvera", s, "COLORPIEGRAF", "255");
    SaveSetting("Ulvera", s, "FTIPOPIEGRAF", "Arial");
    SaveSetting("Ulvera", s, "FTAMAPIEGRAF", "12");
    SaveSetting("Ulvera", s, "LinHori", "False");
    SaveSetting("Otro", s, "LinVert", "False");   // another application's key is not read
    mdlFunciones::LeePrefsGrafica();
    EXPECT_EQ(gPrefsLeyenda, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_TRUE(gOpcionesGraf[1]);
    EXPECT_FALSE(gOpcionesGraf[2]);
    EXPECT_FALSE(gOpcionesGraf[3]);
    EXPECT_TRUE(gOpcionesGraf[7]);
    EXPECT_EQ(gTextoPieGraf, "Finca El Olivar");
    EXPECT_EQ(gColorPieGraf, 255);
    EXPECT_EQ(gFuentesGraf[4].Nombre_F, "Arial");
    EXPECT_EQ(gFuentesGraf[4].Tamanio_F, 12);
    EXPECT_FALSE(gFuentesGraf[4].Negrita_F);
    EXPECT_FALSE(gFuentesGraf[4].Italica_F);
    // Only entry 4 takes the stored font name and size; its neighbour keeps the defaults.
    EXPECT_EQ(gFuentesGraf[3].Nombre_F, "MS Sans Serif");
    EXPECT_TRUE(gLinVert);
    EXPECT_FALSE(gLinHori);

    // Settings the options dialog would not write still give a usable chart.
    SaveSetting("Ulvera", s, "PrefsLeyenda", "1");
    // A size that is not a number gives 10, unlike a size that was never stored, which gives 8 as
    // in the first read.
    SaveSetting("Ulvera", s, "FTAMAPIEGRAF", "grande");
    SaveSetting("Ulvera", s, "FNEGRPIEGRAF", "True");
    mdlFunciones::LeePrefsGrafica();
    EXPECT_EQ(gPrefsLeyenda, (std::array<bool, 4>{true, false, true, false}));   // "1" sets flag 0 only
    EXPECT_EQ(gFuentesGraf[4].Tamanio_F, 10);
    EXPECT_TRUE(gFuentesGraf[4].Negrita_F);
}

// The legend text sets one flag per character it has; flags beyond its end keep their values.
TEST_F(DialogosTest, PrefsLeyendaCortaSoloFijaSusBanderas)
{
    using Flags = std::array<bool, 4>;
    struct Caso { const char* guardado; Flags antes; Flags despues; };
    // A "1" sets its flag and a "0" clears it. In "2a0 " the digit 2 also counts as set, while the
    // letter and the blank clear theirs. The fifth character of "11111" has no flag and is
    // ignored, and an empty text changes nothing.
    const Caso casos[] = {
        {"1010", {false, true, false, true}, {true, false, true, false}},
        {"0", {true, true, true, true}, {false, true, true, true}},
        {"1", {false, false, false, false}, {true, false, false, false}},
        {"01", {true, false, true, true}, {false, true, true, true}},
        {"000", {true, true, true, true}, {false, false, false, true}},
        {"", {false, true, false, true}, {false, true, false, true}},
        {"11111", {false, false, false, false}, {true, true, true, true}},
        {"2a0 ", {false, false, true, true}, {true, false, false, false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        SaveSetting("Ulvera", "Horticolas", "PrefsLeyenda", c.guardado);
        // The flags are global and survive from row to row, so each row puts its own starting
        // values in place just before the read.
        mdlGrafic::gPrefsLeyenda = c.antes;
        mdlFunciones::LeePrefsGrafica();
        EXPECT_EQ(mdlGrafic::gPrefsLeyenda, c.despues);
    }
}

TEST_F(DialogosTest, IniciaCabecera)
{
    Cabecera c;
    // Every field checked below starts away from its default, so one that IniciaCabecera failed to
    // reset would be noticed. The alignment returns to 2, not to zero.
    c.Fuent = {"Arial", 14, true, true};
    c.Tex = "Campaña 2012";
    c.ColorTex = 255;
    c.JustifTex = 3;
    mdlFunciones::IniciaCabecera(c);
    EXPECT_EQ(c.Fuent.Nombre_F, "MS Sans Serif");
    EXPECT_EQ(c.Fuent.Tamanio_F, 8);
    EXPECT_FALSE(c.Fuent.Negrita_F);
    EXPECT_FALSE(c.Fuent.Italica_F);
    EXPECT_EQ(c.Tex, "");
    EXPECT_EQ(c.ColorTex, 0);
    EXPECT_EQ(c.JustifTex, 2);
}

TEST_F(DialogosTest, CapturaDeVentana)
{
    QWidget ventana;
    ventana.resize(60, 40);
    ventana.setAutoFillBackground(true);
    QPalette pal = ventana.palette();
    pal.setColor(QPalette::Window, Qt::blue);
    ventana.setPalette(pal);
    auto* etiqueta = new QLabel(&ventana);
    etiqueta->setGeometry(30, 20, 30, 20);
    // A child label does not paint its background by default; without this the blue of the window
    // would show through and the yellow checks would fail.
    etiqueta->setAutoFillBackground(true);
    QPalette pe = etiqueta->palette();
    pe.setColor(QPalette::Window, Qt::yellow);
    etiqueta->setPalette(pe);

    // The window is never shown, so the capture has to render the widget itself and cannot copy it
    // from the screen.
    const QImage todo = mdlCaptura::CapturaFormulario(&ventana).toImage();
    // ASSERT, not EXPECT, so that a null or smaller image ends the test before pixels outside it
    // are read.
    ASSERT_EQ(todo.size(), QSize(60, 40));
    EXPECT_EQ(todo.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(todo.pixelColor(45, 30), QColor(Qt::yellow));

    // The region is exactly the label's rectangle, so point (2, 2) of the part is (32, 22) of the
    // window, which is yellow. A capture that ignored the offset would give blue there.
    const QImage parte = mdlCaptura::CapturaVentana(&ventana, true, 30, 20, 30, 20).toImage();
    ASSERT_EQ(parte.size(), QSize(30, 20));
    EXPECT_EQ(parte.pixelColor(2, 2), QColor(Qt::yellow));
    // A region with one side of zero gives a null pixmap, which callers can test with isNull.
    EXPECT_TRUE(mdlCaptura::CapturaVentana(&ventana, true, 0, 0, 0, 10).isNull());
}
