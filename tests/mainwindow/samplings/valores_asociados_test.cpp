// The associated parcel's values beside the samplings sheet read whole where they are drawn, and
// stand where the parcel's own values stand: every type of each crop whose example parcel has an
// associated parcel with samplings, the associated parcel's last record shown.
#include <QImage>
#include <QPixmap>

#include "PruebaMuestreos.h"

using namespace mdlVariables;

namespace {

// The columns a widget's text is drawn in, as the screen shows it: the first and last column
// holding a pixel clearly unlike the ground (the colour most of the widget is painted in);
// -1, -1 when nothing is drawn on it.
struct Tinta {
    int izquierda = -1, derecha = -1;
};
Tinta TintaDe(QWidget* w)
{
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> veces;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++veces[img.pixel(x, y)];
    QRgb fondo = 0;
    int mas = -1;
    for (auto i = veces.cbegin(); i != veces.cend(); ++i)
        if (i.value() > mas) {
            mas = i.value();
            fondo = i.key();
        }
    const auto distinto = [fondo](QRgb p) {
        return std::max({std::abs(qRed(p) - qRed(fondo)), std::abs(qGreen(p) - qGreen(fondo)),
                         std::abs(qBlue(p) - qBlue(fondo))}) > 90;
    };
    Tinta t;
    // the box's frame (the outer two pixels all round) is not its text
    const int borde = qobject_cast<QLineEdit*>(w) ? 3 : 0;
    for (int x = borde; x < img.width() - borde; ++x)
        for (int y = borde; y < img.height() - borde; ++y)
            if (distinto(img.pixel(x, y))) {
                if (t.izquierda < 0) t.izquierda = x;
                t.derecha = x;
                break;
            }
    return t;
}

struct CasoAsociada {
    const char* nombre;
    ParcelaEjemplo parcela;
};

class ValoresAsociados : public PruebaMuestreos, public ::testing::WithParamInterface<CasoAsociada> {};

TEST_P(ValoresAsociados, SeLeenEnterosYAlineadosComoLosPropios)
{
    const ParcelaEjemplo& p = GetParam().parcela;
    frmMain* f = Abre(p);
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(gDatoParcAsociada.isEmpty());
    f->show();
    QApplication::processEvents();
    int vistos = 0;
    for (int i = 1; i <= gNumTipos.Muestreo; ++i) {
        SCOPED_TRACE(gTiposMuestreo.Valor(1, i).toStdString());
        if (f->chkParcAsoc->isChecked()) f->chkParcAsoc->click();
        f->optMuestreo_Click(i);
        QApplication::processEvents();
        // where the parcel's own values end, in the sheet's rows
        int propia = -1;
        for (int n = 1; n <= f->NumDatos[3] && n < int(f->txtDElabv.size()); ++n) {
            QLineEdit* caja = f->txtDElabv[size_t(n)];
            if (!caja->isVisible() || caja->text().trimmed().isEmpty()) continue;
            const Tinta t = TintaDe(caja);
            if (t.derecha >= 0) propia = caja->mapTo(f, QPoint(t.derecha, 0)).x();
        }
        f->chkParcAsoc->click();
        QApplication::processEvents();
        ASSERT_TRUE(f->chkParcAsoc->isChecked());
        for (int n = 1; n < int(f->lblDElabA.size()); ++n) {
            QLabel* a = f->lblDElabA[size_t(n)];
            const QString valor = a->text().trimmed();
            if (!a->isVisible() || valor.isEmpty()) continue;
            SCOPED_TRACE(a->objectName().toStdString() + " '" + valor.toStdString() + "'");
            const Tinta t = TintaDe(a);
            ASSERT_GE(t.derecha, 0);
            // the whole value, its last digit clear of the label's edge
            EXPECT_GE(t.derecha - t.izquierda + 2, a->fontMetrics().tightBoundingRect(valor).width());
            EXPECT_LT(t.derecha, a->width() - 1);
            EXPECT_GT(t.izquierda, 0);
            // its decimals under the parcel's own
            if (propia >= 0) {
                EXPECT_NEAR(a->mapTo(f, QPoint(t.derecha, 0)).x(), propia, 1);
            }
            ++vistos;
        }
    }
    EXPECT_GE(vistos, 5);
}

INSTANTIATE_TEST_SUITE_P(Parcela, ValoresAsociados,
                         ::testing::Values(CasoAsociada{"Remolacha", {8, "11", "006", "015-00044-01", "Vega del Guadalete"}},
                                           CasoAsociada{"Horticolas", kPimiento}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
