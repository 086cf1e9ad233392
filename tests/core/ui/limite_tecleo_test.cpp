// The typing limit of a box: it stops what is typed or pasted beyond the limit, never a text
// that the program shows in the box; a paste that does not fit is not cut to the limit but
// refused, and the user told.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "SoporteTest.h"
#include "core/BDatos.h"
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
            guion.MsgBox("El texto no cabe en esta casilla, que admite como mucho 5 caracteres: no se ha pegado. "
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

} // namespace
