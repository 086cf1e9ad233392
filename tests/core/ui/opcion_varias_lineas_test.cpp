// An option whose long caption goes on several lines: broken only between words, every word
// kept, its caption unchanged, and as large as its lines need.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "SoporteTest.h"
#include "core/ui/ValoresLargos.h"

namespace {

TEST(OpcionVariasLineas, PartePorPalabrasSinPerderNinguna)
{
    AseguraAplicacion();
    struct Caso {
        const char* texto;
        int caracteres;
        int lineas;   // 0: the caption as it is
    } casos[] = {
        {"Virosis", 34, 0},
        {"Mosca blanca (Bemisia tabaci)", 34, 0},
        {"Mildiu (Phytophthora infestans, Pseudoperonospora cubensis)", 34, 2},
        {"Mildiu (Phytophthora infestans, Pseudoperonospora cubensis)", 0, 0},
        // a word longer than a line keeps a line of its own
        {"Oídio Podosphaeraxanthiiyleveillulataurica final", 10, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ui::OpcionVariasLineas o;
        o.setText(QString::fromUtf8(c.texto));
        o.PonLinea(c.caracteres);
        const QString lineas = o.Lineas();
        EXPECT_EQ(o.text(), QString::fromUtf8(c.texto));
        if (c.lineas == 0) {
            EXPECT_EQ(lineas, o.text());
            continue;
        }
        const QStringList partes = lineas.split('\n');
        EXPECT_EQ(partes.size(), c.lineas);
        EXPECT_EQ(partes.join(' '), o.text());
        const QFontMetrics fm = o.fontMetrics();
        for (const QString& p : partes) {
            if (p.contains(' ')) {
                EXPECT_LE(fm.horizontalAdvance(p), fm.averageCharWidth() * c.caracteres) << p.toStdString();
            }
        }
        // as high as its lines, and no wider than its longest line needs
        EXPECT_GE(o.sizeHint().height(), fm.height() * c.lineas);
        ui::OpcionVariasLineas una;
        una.setText(o.text());
        EXPECT_LT(o.sizeHint().width(), una.sizeHint().width());
    }
}

// A caption that changes, or a line length that changes, lays the option out again.
TEST(OpcionVariasLineas, CambiaConSuTextoYSuLinea)
{
    AseguraAplicacion();
    ui::OpcionVariasLineas o;
    o.setText("Orugas (Spodoptera, Helicoverpa, Chrysodeixis)");
    const QSize una = o.sizeHint();
    o.PonLinea(34);
    EXPECT_GT(o.sizeHint().height(), una.height());
    o.setText("Virosis");
    EXPECT_EQ(o.Lineas(), "Virosis");
    o.PonLinea(0);
    o.setText("Orugas (Spodoptera, Helicoverpa, Chrysodeixis)");
    EXPECT_EQ(o.sizeHint(), una);
}

}  // namespace
