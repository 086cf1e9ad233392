// The typing limit of a box: it stops what is typed or pasted beyond the limit, never a text
// that the program shows in the box; a paste that does not fit is not cut to the limit but
// refused, and the user told.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "PegadoUI.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlStdModulo.h"
#include "core/ValorTecleado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"

namespace {

void Teclea(QLineEdit& caja, const QString& texto)
{
    for (const QChar c : texto) {
        QKeyEvent p(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&caja, &p);
    }
}

void Borra(QLineEdit& caja)
{
    QKeyEvent p(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(&caja, &p);
}

TEST(LimiteTecleo, LimitaLoTecleadoYNoLoMostrado)
{
    AseguraAplicacion();
    struct Caso {
        const char* nombre;
        QString guardado;   // text the program put into the box
        int cursor;         // -1: at the end
        QString tecleado, pegado;
        QString resultado;
        bool aviso = false;   // the user is told the paste does not fit
    };
    const Caso casos[] = {
        {"vacía: lo tecleado se corta en el límite", "", -1, "abcdefgh", "", "abcde"},
        {"guardado más largo: se muestra entero", "abcdefghij", -1, "", "", "abcdefghij"},
        {"guardado más largo: no crece al teclear", "abcdefghij", -1, "xy", "", "abcdefghij"},
        {"guardado más largo: no crece en medio", "abcdefghij", 3, "x", "", "abcdefghij"},
        {"pegado que no cabe: no se pega, se dice", "ab", -1, "", "cdefgh", "ab", true},
        {"pegado en medio que no cabe: no se pega, se dice", "ab", 1, "", "XYZW", "ab", true},
        {"pegado que por uno no cabe: no se pega, se dice", "abcd", -1, "", "ef", "abcd", true},
        {"pegado en una casilla llena: no se pega, se dice", "abcde", -1, "", "fg", "abcde", true},
        {"pegado que cabe", "ab", 1, "", "XYZ", "aXYZb"},
        {"hasta el límite se teclea", "abc", -1, "de", "", "abcde"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guion;
        if (c.aviso)
            guion.Nota("El texto no cabe en esta casilla, que admite como mucho 5 caracteres: no se ha pegado. "
                         "Acórtelo y vuelva a pegarlo.");
        QLineEdit caja;
        ui::LimitaTecleo(&caja, 5);
        EXPECT_EQ(ui::LimiteTecleo(&caja), 5);
        caja.setText(c.guardado);
        caja.setCursorPosition(c.cursor < 0 ? int(c.guardado.size()) : c.cursor);
        Teclea(caja, c.tecleado);
        if (!c.pegado.isEmpty()) caja.insert(c.pegado);
        QApplication::processEvents();
        EXPECT_EQ(caja.text(), c.resultado);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// A longer stored text can be shortened, and once it fits it is bound by the limit again.
TEST(LimiteTecleo, UnTextoLargoSeAcortaYLuegoQuedaEnElLimite)
{
    AseguraAplicacion();
    QLineEdit caja;
    ui::LimitaTecleo(&caja, 5);
    caja.setText("abcdefg");
    Borra(caja);
    EXPECT_EQ(caja.text(), "abcdef");
    Borra(caja);
    Borra(caja);
    EXPECT_EQ(caja.text(), "abcd");
    Teclea(caja, "xyz");
    EXPECT_EQ(caja.text(), "abcdx");
    // without a limit nothing is cut
    ui::LimitaTecleo(&caja, 0);
    EXPECT_EQ(ui::LimiteTecleo(&caja), 0);
    Teclea(caja, "yz");
    EXPECT_EQ(caja.text(), "abcdxyz");
}

// A box saved into a text column never takes more than the column holds in that database; a
// smaller limit of its own stays, and a column without a width sets none.
TEST(LimiteTecleo, NoPasaDelAnchoDeLaColumna)
{
    AseguraAplicacion();
    EntornoPrueba entorno;
    BDatos bd;
    CreaBD(bd, entorno.Ruta("limites.mdb"),
           {"CREATE TABLE T (CORTA TEXT(10), ANCHA TEXT(255), NOTAS MEMO, NUMERO SINGLE)"});
    struct Caso {
        const char* campo;
        int propio;
        int limite;
    } casos[] = {
        {"CORTA", 50, 10}, {"CORTA", 5, 5}, {"CORTA", 0, 10}, {"ANCHA", 80, 80}, {"ANCHA", 0, 255},
        {"NOTAS", 80, 80}, {"NOTAS", 0, 0}, {"NUMERO", 7, 7}, {"NOEXISTE", 12, 12},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + std::to_string(c.propio));
        QLineEdit caja;
        ui::LimitaTecleoCampo(&caja, bd, "T", c.campo, c.propio);
        EXPECT_EQ(ui::LimiteTecleo(&caja), c.limite);
    }
    QLineEdit caja;
    ui::LimitaTecleoCampo(&caja, bd, "T", "CORTA", 50);
    Teclea(caja, "abcdefghijklmn");
    EXPECT_EQ(caja.text(), "abcdefghij");
    bd.Cerrar();
}

// The character rule of a box holds for whatever a user's edit puts into it, the way it comes
// (typed, Ctrl+V, the box's own "Pegar", over a selection or at the cursor): the text is the same
// as the one typing gives, with the cursor after what went in.
TEST(FiltraEntrada, LoPegadoQuedaComoLoTecleado)
{
    AseguraAplicacion();
    const std::function<void(int&)> sinComillas = ui::SinComillas, mayusculas = ui::MayusculasSinComillas;
    const std::function<void(int&)> coma = [](int& c) { c = mdlStdModulo::TeclaMayuscula(c); };
    struct Caso {
        const char* nombre;
        std::function<void(int&)> regla;
        QString guardado;   // text the program put into the box
        int desde, largo;   // the selection the text goes over (largo 0: the cursor at 'desde')
        QString puesto, resultado;
        int cursor;
    };
    const Caso casos[] = {
        {"sin comillas, en una casilla vacía", sinComillas, "", 0, 0, "it's \"big\"", "its big", 7},
        {"mayúsculas sin comillas", mayusculas, "", 0, 0, "syngenta's crop", "SYNGENTAS CROP", 14},
        {"mayúsculas sin comillas: comillas dobles", mayusculas, "", 0, 0, "vertimec \"pro\"", "VERTIMEC PRO", 12},
        {"un texto que la regla deja como está", mayusculas, "", 0, 0, "ES-25123", "ES-25123", 8},
        {"sobre una selección", mayusculas, "abcdef", 2, 2, "x'Y\"z", "abXYZef", 5},
        {"en medio, el cursor tras lo puesto", sinComillas, "ab", 1, 0, "'x'y'", "axyb", 3},
        {"el punto decimal pasa a coma", coma, "", 0, 0, "cobre 1.5 l", "COBRE 1,5 L", 11},
        {"lo guardado con comillas no se toca", mayusculas, "l'eau", 5, 0, "s'", "l'eauS", 6},
        {"sólo comillas: la casilla queda como estaba", sinComillas, "abc", 1, 0, "'\"", "abc", 1},
    };
    for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(NombreVia(via)) + ": " + c.nombre);
            ui::GuionUI guion;
            QLineEdit caja;
            caja.show();
            ui::FiltraEntrada(&caja, c.regla);
            caja.setText(c.guardado);
            EXPECT_EQ(caja.text(), c.guardado);
            if (c.largo > 0) caja.setSelection(c.desde, c.largo);
            else caja.setCursorPosition(c.desde);
            PonTexto(&caja, c.puesto, via);
            EXPECT_EQ(caja.text(), c.resultado);
            EXPECT_EQ(caja.cursorPosition(), c.cursor);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }
    }
}

// A text dropped onto the box (dragged from another program) is an edit of the user's too.
TEST(FiltraEntrada, LoSoltadoPasaPorLaRegla)
{
    AseguraAplicacion();
    QLineEdit caja;
    caja.show();
    ui::FiltraEntrada(&caja, ui::MayusculasSinComillas);
    Suelta(&caja, QStringLiteral("o'k \"ya\""), QPoint(2, caja.height() / 2));
    EXPECT_EQ(caja.text(), "OK YA");
}

// A key the rule drops changes nothing: the box is not marked as edited, as when the key filter
// swallowed it; a key the rule keeps is an edit as any other.
TEST(FiltraEntrada, UnaComillaTecleadaNoEsUnCambio)
{
    AseguraAplicacion();
    QLineEdit caja;
    caja.show();
    ui::FiltraEntrada(&caja, ui::SinComillas);
    caja.setText(QStringLiteral("abc"));
    QSignalSpy editado(&caja, &QLineEdit::textEdited);
    QTest::keyClicks(&caja, QStringLiteral("'\""));
    EXPECT_EQ(caja.text(), "abc");
    EXPECT_EQ(editado.count(), 0);
    QTest::keyClicks(&caja, QStringLiteral("d"));
    EXPECT_EQ(caja.text(), "abcd");
    EXPECT_EQ(editado.count(), 1);
}

// With a typing limit the rule runs first: what counts against the limit is what the rule lets
// in, whichever of the two was installed first; a paste that does not fit once filtered is
// refused and told.
TEST(FiltraEntrada, ConLimiteCuentaLoQueEntra)
{
    AseguraAplicacion();
    struct Caso {
        const char* nombre;
        QString pegado, resultado;
        bool aviso;
    };
    const Caso casos[] = {
        {"cabe sin sus comillas", "a'b'c'd'e", "abcde", false},
        {"no cabe aun sin comillas", "abc'def", "", true},
        {"cabe justo", "abcde", "abcde", false},
    };
    for (const bool limitePrimero : {true, false}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (limitePrimero ? ", límite primero" : ", regla primero"));
            ui::GuionUI guion;
            if (c.aviso)
                guion.Nota("El texto no cabe en la casilla «Nota», que admite como mucho 5 caracteres: no se ha "
                             "pegado. Acórtelo y vuelva a pegarlo.");
            QLineEdit caja;
            caja.show();
            if (limitePrimero) ui::LimitaTecleo(&caja, 5, QStringLiteral("Nota"));
            ui::FiltraEntrada(&caja, ui::SinComillas);
            if (!limitePrimero) ui::LimitaTecleo(&caja, 5, QStringLiteral("Nota"));
            EXPECT_EQ(ui::LimiteTecleo(&caja), 5);
            PonTexto(&caja, c.pegado, Via::CtrlV);
            EXPECT_EQ(caja.text(), c.resultado);
            // and typing goes on up to the limit, through the rule
            caja.setText(QStringLiteral("abc"));
            caja.end(false);
            QTest::keyClicks(&caja, QStringLiteral("'d\"ef"));
            EXPECT_EQ(caja.text(), "abcde");
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }
    }
}

// A box of several lines holds its rule for every way a text comes, and keeps its line breaks;
// a text the program puts into it is shown as it is.
TEST(FiltraEntrada, CajaDeVariasLineas)
{
    AseguraAplicacion();
    for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
        SCOPED_TRACE(NombreVia(via));
        std::unique_ptr<QPlainTextEdit> caja(ui::CajaVariasLineas(ui::SinComillas));
        caja->show();
        caja->setPlainText(QStringLiteral("l'eau\n"));
        EXPECT_EQ(caja->toPlainText(), "l'eau\n");
        caja->moveCursor(QTextCursor::End);
        PonTexto(caja.get(), QStringLiteral("it's \"big\""), via);
        EXPECT_EQ(caja->toPlainText(), "l'eau\nits big");
    }
    std::unique_ptr<QPlainTextEdit> caja(ui::CajaVariasLineas(ui::SinComillas));
    caja->show();
    Suelta(caja.get(), QStringLiteral("o'k\n\"ya\""), QPoint(2, 2));
    EXPECT_EQ(caja->toPlainText(), "ok\nya");
}

// Installing a rule again replaces the one the box had; none leaves every character in.
TEST(FiltraEntrada, OtraReglaSustituyeALaAnterior)
{
    AseguraAplicacion();
    QLineEdit caja;
    caja.show();
    ui::FiltraEntrada(&caja, ui::SinComillas);
    ui::FiltraEntrada(&caja, ui::MayusculasSinComillas);
    PonTexto(&caja, QStringLiteral("a'b"), Via::CtrlV);
    EXPECT_EQ(caja.text(), "AB");
    ui::FiltraEntrada(&caja, nullptr);
    PonTexto(&caja, QStringLiteral("c'd"), Via::CtrlV);
    EXPECT_EQ(caja.text(), "ABc'd");
}

} // namespace

namespace {
// A box as the program makes it: with no rule of its own, with a character rule, with a typing
// limit, or as a number datum's box.
struct TipoDeCaja {
    const char* nombre;
    std::function<void(QLineEdit&)> prepara;
};
const TipoDeCaja kTiposDeCaja[] = {
    {"sin regla", [](QLineEdit&) {}},
    {"sin comillas", [](QLineEdit& c) { ui::FiltraEntrada(&c, ui::SinComillas); }},
    {"con límite", [](QLineEdit& c) { ui::LimitaTecleo(&c, 60); }},
};
}  // namespace

// A box of one line shows a line break or a tab as a blank: what is pasted (Ctrl+V, its menu's
// "Pegar", the middle button) or dropped into it is taken on one line, the words a break parted
// joined by one blank and a break at either end dropped, whatever other rule the box has, so
// that what is stored is what the box shows. A text the program puts into the box is left as it
// is.
TEST(UnaLinea, LoPegadoDeVariasLineasQuedaEnUna)
{
    AseguraAplicacion();
    struct Caso {
        const char* nombre;
        QString puesto, resultado;
    };
    const Caso casos[] = {
        {"dos líneas con salto final", "Riego nocturno\nRevisar goteros sector 3\n", "Riego nocturno Revisar goteros sector 3"},
        {"salto de Windows", "Calle Mayor 5\r\nBajo", "Calle Mayor 5 Bajo"},
        {"tabulador", "Sector\t12", "Sector 12"},
        {"líneas vacías entre medias", "a\n\n\nb", "a b"},
        {"un blanco ya junto al salto", "a \nb", "a b"},
        {"separador de línea", QStringLiteral("a") + QChar(QChar::LineSeparator) + "b", "a b"},
        {"salto al principio", "\nabc", "abc"},
    };
    enum class Forma { CtrlV, MenuPegar, Soltado, BotonCentral };
    const std::pair<Forma, const char*> formas[] = {
        {Forma::CtrlV, "Ctrl+V"}, {Forma::MenuPegar, "Pegar del menú"}, {Forma::Soltado, "soltado"},
        {Forma::BotonCentral, "botón central"}};
    for (const TipoDeCaja& tipo : kTiposDeCaja) {
        for (const auto& [forma, nombreForma] : formas) {
            if (forma == Forma::BotonCentral && !QApplication::clipboard()->supportsSelection()) continue;
            for (const Caso& c : casos) {
                SCOPED_TRACE(std::string(tipo.nombre) + ", " + nombreForma + ": " + c.nombre);
                ui::GuionUI guion;
                QLineEdit caja;
                caja.resize(300, caja.sizeHint().height());
                caja.show();
                tipo.prepara(caja);
                switch (forma) {
                case Forma::CtrlV: PonTexto(&caja, c.puesto, Via::CtrlV); break;
                case Forma::MenuPegar: PonTexto(&caja, c.puesto, Via::MenuPegar); break;
                case Forma::Soltado: Suelta(&caja, c.puesto, QPoint(2, caja.height() / 2)); break;
                case Forma::BotonCentral:
                    QApplication::clipboard()->setText(c.puesto, QClipboard::Selection);
                    QTest::mouseClick(&caja, Qt::MiddleButton, Qt::NoModifier, QPoint(2, caja.height() / 2));
                    break;
                }
                EXPECT_EQ(caja.text(), c.resultado);
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            }
        }
    }
    // what the program puts into the box (a stored value) is shown as it is
    QLineEdit caja;
    caja.show();
    caja.setText("a\nb");
    EXPECT_EQ(caja.text(), "a\nb");
}

// A number datum's box reads a pasted number followed by a line break (a cell copied from a
// sheet) as the number typed.
TEST(UnaLinea, UnNumeroPegadoConSaltoEsElNumero)
{
    AseguraAplicacion();
    ui::GuionUI guion;
    QLineEdit caja;
    caja.show();
    ValorTecleado::Dato dato;
    dato.rotulo = "Volumen";
    dato.entrada = ValorTecleado::Entrada::Decimal;
    ValorTecleado::InstalaConTeclas(&caja, dato);
    PonTexto(&caja, "12,5\r\n", Via::CtrlV);
    EXPECT_EQ(caja.text(), "12,5");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}
