// Where the note told beside a box goes in its window: near the box and over no box the user may
// reach next by a click or by Tab; in a window with no free room, still never over its own box nor
// over the box Tab reaches next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <vector>

#include "SoporteTest.h"
#include "core/ui/NotaCasilla.h"

namespace {

const QString kTexto = QStringLiteral(
    "El dato «Nº de parcela en el cuaderno» admite sólo números enteros: la letra «a» no se ha escrito.");

// The rectangle of a widget on the screen.
QRect EnVentana(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

int Separacion(const QRect& a, const QRect& b)
{
    return std::max({0, a.left() - b.right(), b.left() - a.right()}) +
           std::max({0, a.top() - b.bottom(), b.top() - a.bottom()});
}

TEST(NotaCasilla, VaCercaDeLaCasillaSinTaparOtraQueElUsuarioAlcance)
{
    AseguraAplicacion();
    struct Caso {
        const char* nombre;
        int filas, columnas;
        bool conRotulos;   // a caption before each box
        QSize ventana;
        bool sitioLibre;   // the window has room free of boxes
    };
    const Caso casos[] = {
        {"una columna de casillas con sitio a su lado", 8, 1, true, {900, 330}, true},
        {"casillas en dos columnas con sitio debajo", 6, 2, true, {900, 420}, true},
        {"ventana llena de casillas", 14, 4, false, {760, 14 * 22}, false},
        {"una columna llena de casillas", 14, 1, false, {400, 14 * 22}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QWidget ventana;
        auto* rejilla = new QGridLayout(&ventana);
        rejilla->setSpacing(0);
        rejilla->setContentsMargins(0, 0, 0, 0);
        // the boxes made column by column: Tab goes down each column, as the sheets' does
        std::vector<QLineEdit*> cajas;
        for (int col = 0; col < c.columnas; ++col)
            for (int f = 0; f < c.filas; ++f) {
                auto* caja = new QLineEdit(&ventana);
                caja->setObjectName(QStringLiteral("caja_%1_%2").arg(f).arg(col));
                caja->setFixedWidth(c.conRotulos ? 220 : c.ventana.width() / c.columnas);
                if (c.conRotulos) {
                    rejilla->addWidget(new QLabel(QStringLiteral("Dato %1").arg(f), &ventana), f, 2 * col);
                    rejilla->addWidget(caja, f, 2 * col + 1, Qt::AlignLeft);
                } else {
                    rejilla->addWidget(caja, f, col);
                }
                cajas.push_back(caja);
            }
        if (c.conRotulos) rejilla->setColumnStretch(2 * c.columnas, 1), rejilla->setRowStretch(c.filas, 1);
        ventana.resize(c.ventana);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        // a box in the middle of the first column, and the one Tab reaches from it
        const size_t i = size_t(c.filas / 2);
        QLineEdit* caja = cajas[i];
        QLineEdit* siguiente = cajas[i + 1];
        caja->setFocus();
        ui::NotaCasilla(caja, kTexto);
        const QWidget* nota = ui::NotaALaVista();
        ASSERT_NE(nota, nullptr);
        const QRect deNota = EnVentana(nota);
        EXPECT_TRUE(EnVentana(&ventana).contains(deNota)) << "fuera de la ventana";
        EXPECT_FALSE(deNota.intersects(EnVentana(caja))) << "tapa su casilla";
        EXPECT_FALSE(deNota.intersects(EnVentana(siguiente))) << "tapa la casilla siguiente";
        if (c.sitioLibre) {
            QStringList tapadas;
            for (QLineEdit* otra : cajas)
                if (deNota.intersects(EnVentana(otra))) tapadas << otra->objectName();
            EXPECT_EQ(tapadas.join(", ").toStdString(), "");
            EXPECT_LE(Separacion(deNota, EnVentana(caja)), 200) << "lejos de su casilla";
        }
        // it takes no focus: the box keeps it
        EXPECT_EQ(QApplication::focusWidget(), caja);
    }
}

}  // namespace
