// Keys typed into the boxes of the operations, samplings and analyses sheets, on the vegetables
// example opened in the main window: every box takes the keys of its datum by the one rule of
// the program (a text any key; a whole number digits, a decimal separator or a letter refused
// with a message naming the datum; a number with decimals digits and one
// decimal separator, a point typed becoming the comma; a date digits and '/'; a sampling value
// no more than seven digits), and a box filled by a click (a product's data) takes none and
// says nothing about numbers. A key refused is told when the box is left, never while the keys
// come: no key typed after it is lost to the message.
#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <functional>

#include "AvisoCasilla.h"
#include "TecleoSeguido.h"
#include "EjemploHorticolas.h"

using namespace mdlVariables;

namespace {

class TeclasHojas : public PruebaMuestreos {
protected:
    // The box of the operation datum captioned 'rotulo' on the sheet shown.
    static QLineEdit* CajaOpc(frmMain* f, const QString& rotulo)
    {
        for (int n = 1; n < int(f->txtDOpc.size()) && n < int(f->FilaOpc.size()); ++n) {
            const int fila = f->FilaOpc[size_t(n)];
            if (!f->txtDOpc[size_t(n)]->isHidden() && fila >= 1 && fila < int(f->lblDOpc.size()) &&
                f->lblDOpc[size_t(fila)]->text().trimmed() == rotulo)
                return f->txtDOpc[size_t(n)];
        }
        return nullptr;
    }

    struct Caso {
        QLineEdit* caja;
        QString rotulo;     // the box's datum, for the trace
        QString inicial;    // what the box holds before the keys
        QString teclas;     // typed one by one as the user does
        QString queda;      // what the box holds after them
        QString aviso;      // a message expected (empty: none)
    };
    // Types each case's keys at the end of its box; the box is given its earlier text back.
    void Prueba(const std::vector<Caso>& casos)
    {
        for (const Caso& c : casos) {
            SCOPED_TRACE((c.rotulo + " «" + c.inicial + "» + " + c.teclas).toStdString());
            ASSERT_NE(c.caja, nullptr);
            const QString antes = c.caja->text();
            c.caja->setText(c.inicial);
            c.caja->deselect();
            c.caja->end(false);
            ui::GuionUI guion;
            // a key refused is told at the key, in the note beside the box, which takes no key
            if (!c.aviso.isEmpty()) EsperaAviso(guion, c.aviso);
            Teclea(c.caja, c.teclas);
            EXPECT_EQ(c.caja->text(), c.queda);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            // nothing more as the box is left
            const qsizetype dichos = guion.Textos().size();
            Desenfoca(c.caja);
            EXPECT_EQ(guion.Textos().size(), dichos);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            c.caja->setText(antes);
        }
    }
    // The tomato example with one sampling of type "B" (value 50), opened, "," the decimal separator.
    frmMain* AbreConUnMuestreoB()
    {
        PreparaBD(::kTomate);
        BorraMuestreos(::kTomate, "B");
        Inserta(::kTomate, "B", 2024, 264, {"50"});
        frmMain* f = Abre(::kTomate, false);
        gSepDecimal = ",";
        return f;
    }
};

}  // namespace

TEST_F(TeclasHojas, CadaCajaTomaLasTeclasDeSuDato)
{
    frmMain* f = AbreConUnMuestreoB();
    ASSERT_NE(f, nullptr);
    const QString yaTieneSeparador = "El número ya tiene separador decimal («,»): escriba los miles sin separador.";

    // the operations sheet: a harvest, and a treatment whose product data come from the product list
    ASSERT_TRUE(EligeOperacion(f, "RECOLEC"));
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    const QString dias = "Duración de la recolección (días)", kilos = "Producción (Kg)", albaran = "Nº de albarán";
    Prueba({
        {CajaOpc(f, dias), dias, "", "3,5-/", "35",
         "El dato «Duración de la recolección (días)» admite sólo números enteros: la coma no se ha escrito."},
        {CajaOpc(f, dias), dias, "", "1e1", "11",
         "El dato «Duración de la recolección (días)» admite sólo números enteros: la letra «e» no se ha escrito."},
        {CajaOpc(f, kilos), kilos, "", "12a.5-", "12,5", ""},
        {CajaOpc(f, kilos), kilos, "12,5", ",", "12,5", yaTieneSeparador},
        {CajaOpc(f, albaran), albaran, "", "A-12/3,5", "A-12/3,5", ""},
        // no character is taken for an arrow or Delete: '(' is typed, not a move down
        {CajaOpc(f, "Observaciones"), "Observaciones", "", "(a)", "(a)", ""},
    });
    ASSERT_TRUE(f->mnuCerrarBD_Click());
    ASSERT_TRUE(EligeOperacion(f, "DESINSU"));
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    const QString riqueza = "Riqueza (%)", materia = "Materia activa";
    Prueba({
        // filled with the product: no key is typed into them, nor is a number's message shown
        // ('.' is not taken for Delete either, which would ask to empty them)
        {CajaOpc(f, riqueza), riqueza, "1,8", ",.5a", "1,8", ""},
        {CajaOpc(f, materia), materia, "METAM SODIO", ".,5a", "METAM SODIO", ""},
    });
    ASSERT_TRUE(f->mnuCerrarBD_Click());

    // the samplings sheet: a value of at most seven digits, the decimal separator not counted
    f->tbsDatos->Selecciona(2);
    f->optMuestreo_Click(Indice("B"));
    ASSERT_EQ(f->NumFichas[3], 1);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* valor = f->txtDElabv[1];
    const QString muestreo = f->lblDElab[1]->text().trimmed();
    Prueba({
        {valor, muestreo, "", "12a-.5", "12,5", ""},
        {valor, muestreo, "1234567", "8", "1234567", ""},
        {valor, muestreo, "123456", "78", "1234567", ""},
        {valor, muestreo, "12345,6", "7", "12345,67", ""},
        {valor, muestreo, "1,5", ",", "1,5", yaTieneSeparador},
    });
    ASSERT_TRUE(f->mnuCerrarBD_Click());

    // the analyses sheet: a date header box takes digits and its separator
    f->tbsDatos->Selecciona(5);
    Elige(f->cmbFechas[4], 0);
    ASSERT_EQ(f->TipoFicha[4], "SUELO");
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    ASSERT_EQ(f->lblDAnalisisB[2]->text().trimmed(), "Fecha toma de muestra");
    QLineEdit* fecha = f->txtDAnalisisB[2];
    Prueba({
        {fecha, "Fecha toma de muestra", "", "2a0/08-2024", "20/082024", ""},
        {fecha, "Fecha toma de muestra", "", "5/3/2024", "5/3/2024", ""},
        {f->txtDAnalisisV[1], "Arena (%)", "", "4a.5", "4,5", ""},
    });
}

// A decimal separator typed into a whole-number datum is refused with a message naming the datum,
// on the operations sheet and on the parcel sheet alike: "12,5" typed into the days of a harvest
// is never taken for 125 without a word. Both say it at the key, in the note beside the box, which
// takes none of the keys typed after the separator.
TEST_F(TeclasHojas, SeparadorEnDatoEnteroSeRechazaNombrandoElDato)
{
    PreparaBD(::kTomate);
    frmMain* f = Abre(::kTomate, false);
    ASSERT_NE(f, nullptr);
    gSepDecimal = ",";
    const QString soloEnteros = "» admite sólo números enteros: ";
    struct Caso {
        QString operacion;   // the operation shown on the operations sheet; empty: the parcel sheet
        QString rotulo;
        QString teclas;
        QString aviso;
    };
    const Caso casos[] = {
        {"RECOLEC", "Duración de la recolección (días)", "12,5", "la coma no se ha escrito."},
        {"RECOLEC", "Duración de la recolección (días)", "12.5", "el punto no se ha escrito."},
        {"DESINSU", "Duración (días)", "3,5", "la coma no se ha escrito."},
        {"", "Nº de parcela en el cuaderno", "4,5", "la coma no se ha escrito."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.rotulo + " + " + c.teclas).toStdString());
        QLineEdit* caja = nullptr;
        if (c.operacion.isEmpty()) {
            f->tbsDatos->Selecciona(1);
            f->TabStrip1->setCurrentIndex(0);
            for (int n = 1; n < int(f->txtDParc.size()) && !caja; ++n)
                if (f->lblDParc[size_t(n)]->text().trimmed() == c.rotulo) caja = f->txtDParc[size_t(n)];
        } else {
            ASSERT_TRUE(EligeOperacion(f, c.operacion));
            caja = CajaOpc(f, c.rotulo);
        }
        ASSERT_NE(caja, nullptr);
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        caja->clear();
        Foco(caja);
        {
            ui::GuionUI guion;
            const QString aviso = "El dato «" + c.rotulo + soloEnteros + c.aviso;
            // told at the key, in the note beside the box, and not again as the box is left
            EsperaAviso(guion, aviso);
            QTest::keyClicks(caja, c.teclas);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            Desenfoca(caja);
            EXPECT_EQ(guion.Textos(), QStringList{aviso});
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }
        EXPECT_EQ(caja->text(), QString(c.teclas).remove(',').remove('.'));
        caja->clear();
        ui::GuionUI guion;
        guion.AceptaMensajes();
        ASSERT_TRUE(f->mnuCerrarBD_Click());
    }
}

// A point typed before more digits than a sampling value keeps is put to the user as the box is
// left, naming the value's datum; the answer decides the number.
TEST_F(TeclasHojas, PuntoDeMilesEnUnMuestreoNombraElDato)
{
    frmMain* f = AbreConUnMuestreoB();
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(2);
    f->optMuestreo_Click(Indice("B"));
    ASSERT_EQ(f->NumFichas[3], 1);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* valor = f->txtDElabv[1];
    const QString muestreo = f->lblDElab[1]->text().trimmed();
    ASSERT_FALSE(muestreo.isEmpty());
    for (const auto& [respuesta, queda] : {std::pair{int(ui::vbYes), "1250"}, std::pair{int(ui::vbNo), "1,250"}}) {
        SCOPED_TRACE(queda);
        valor->clear();
        Foco(valor);
        ui::GuionUI guion;
        guion.MsgBox("«" + muestreo + "»: ¿Quería escribir 1250? El punto se toma como separador decimal: 1,250",
                     respuesta);
        QTest::keyClicks(valor, "1.250");
        Desenfoca(valor);
        EXPECT_EQ(valor->text().trimmed(), queda);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
}

// "a5" typed quickly at the end of a whole number of the operations sheet, and a second decimal
// separator typed on into a value of the samplings and of the analyses sheet, as the user does on
// the shown window (a click on the box, End, the keys). The refusal is told at the key in the note
// beside the box, which takes no key, so the key after the refused one is written; left by a click
// on another box of the sheet, nothing more is said and the click puts the user in the box
// clicked. Typed again and the sheet locked without leaving the box, the sheet is saved with what
// was typed.
TEST_F(TeclasHojas, UnaTeclaRechazadaSeDiceSinQuitarTeclaNiClicEnCadaHoja)
{
    frmMain* f = AbreConUnMuestreoB();
    ASSERT_NE(f, nullptr);
    f->show();
    const QString yaTieneSeparador = "El número ya tiene separador decimal («,»): escriba los miles sin separador.";
    const QString dias = "Duración de la recolección (días)";
    struct Caso {
        QString hoja;
        std::function<void()> muestra;   // the sheet shown, locked
        std::function<QLineEdit*()> caja, otra;   // the box typed into, another box of the sheet
        QString inicial, teclas, queda, aviso;
    };
    const auto visible = [](const std::vector<QLineEdit*>& cajas, size_t desde) -> QLineEdit* {
        for (size_t n = desde; n < cajas.size(); ++n)
            if (cajas[n]->isVisible() && cajas[n]->isEnabled() && !cajas[n]->isReadOnly()) return cajas[n];
        return nullptr;
    };
    const Caso casos[] = {
        {"operaciones", [&] { ASSERT_TRUE(EligeOperacion(f, "RECOLEC")); },
         [&] { return CajaOpc(f, dias); }, [&] { return CajaOpc(f, "Producción (Kg)"); }, "1", "a5", "15",
         "El dato «" + dias + "» admite sólo números enteros: la letra «a» no se ha escrito."},
        {"muestreos",
         [&] {
             f->tbsDatos->Selecciona(2);
             f->optMuestreo_Click(Indice("B"));
         },
         [&] { return f->txtDElabv[1]; }, [&] { return visible(f->txtDElabv, 2); }, "1,5", ",5", "1,55",
         yaTieneSeparador},
        {"análisis",
         [&] {
             f->tbsDatos->Selecciona(5);
             Elige(f->cmbFechas[4], 0);
         },
         [&] { return f->txtDAnalisisV[1]; }, [&] { return visible(f->txtDAnalisisV, 2); }, "4,5", ",5", "4,55",
         yaTieneSeparador},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hoja.toStdString());
        if (f->EstadoBD == 1) {
            ASSERT_TRUE(f->mnuCerrarBD_Click());
        }
        c.muestra();
        f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
        ASSERT_EQ(f->EstadoBD, 1);
        QLineEdit* caja = c.caja();
        QLineEdit* otra = c.otra();
        ASSERT_NE(caja, nullptr);
        ASSERT_NE(otra, nullptr);
        ASSERT_NE(otra, caja);
        const auto teclea = [&] {
            caja->setText(c.inicial);
            Foco(caja);
            QTest::mouseClick(caja, Qt::LeftButton);
            QTest::keyClick(caja, Qt::Key_End);
            QTest::keyClicks(caja, c.teclas);
        };
        {
            ui::GuionUI guion;
            // told at the key, in the note beside the box, which takes neither key nor click
            EsperaAviso(guion, c.aviso);
            teclea();
            EXPECT_EQ(caja->text().trimmed(), c.queda);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            QTest::mousePress(otra, Qt::LeftButton);
            if (caja->hasFocus() || !caja->isActiveWindow()) {   // no window manager to move the focus
                QFocusEvent sale(QEvent::FocusOut, Qt::MouseFocusReason);
                QApplication::sendEvent(caja, &sale);
            }
            QApplication::processEvents();
            QTest::mouseRelease(otra, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(guion.Textos().size(), 1);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(caja->text().trimmed(), c.queda);
            // the click did its work: the user is in the box clicked
            if (otra->isActiveWindow()) {
                EXPECT_TRUE(otra->hasFocus());
            }
        }
        {
            // typed on at once, the click on the other box between, as a quick user types: every
            // key after the refused one reaches the box it was typed for (a message box would show
            // as the program shows it, and take the keys typed while it shows)
            ui::GuionUI guion;
            guion.MuestraCajas();
            EsperaAviso(guion, c.aviso);
            QApplication::setActiveWindow(f);
            caja->setText(c.inicial);
            otra->clear();
            Foco(caja);
            QTest::mouseClick(caja, Qt::LeftButton);
            ASSERT_TRUE(TecleaSeguido({PasoTecleo::Tecla(Qt::Key_End), PasoTecleo::Teclas(c.teclas),
                                       PasoTecleo::Clic(otra), PasoTecleo::Teclas("5,25")}));
            EXPECT_EQ(caja->text().trimmed(), c.queda);
            EXPECT_EQ(otra->text().trimmed(), "5,25");
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            otra->clear();
        }
        ui::GuionUI guion;
        EsperaAviso(guion, c.aviso);
        teclea();
        EXPECT_EQ(caja->text().trimmed(), c.queda);
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_EQ(guion.Textos().size(), 1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_NE(f->EstadoBD, 1);
    }
}
