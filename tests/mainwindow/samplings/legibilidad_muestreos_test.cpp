// The samplings sheet reads whole in every crop and for every sampling type: each control
// inside its parent and clear of its siblings, captions, options and lists as wide as their
// texts, and the type colours readable on the sheet's ground (grey, and pink for the
// associated parcel) while keeping their hue.
#include <QAbstractButton>
#include <QLineEdit>
#include <QImage>
#include <QHash>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>

#include "FaltasHoja.h"
#include "PruebaMuestreos.h"
#include "core/ui/Controles.h"
#include "mainwindow/sheets/GraficoMuestreo.h"

using namespace mdlVariables;

namespace {

class LegibilidadMuestreos : public PruebaMuestreos, public ::testing::WithParamInterface<int> {};

// Every type of the crop at the size the window gives the sheet; the type colours are
// measured on the grey ground and on the associated parcel's pink one.
TEST_P(LegibilidadMuestreos, CadaTipoSeLeeEnteroYNadaSeSolapa)
{
    const int n = GetParam();
    const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
    mdlConfig::ReiniciaAjustes();
    SaveSetting("Ulvera", cultivo, "BDRemind", "True");
    ASSERT_FALSE(CopiaEjemplo(cultivo).isEmpty());
    frmMain* f = PruebaVentanaPrincipal::Abre(n);
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(2);
    f->show();
    QApplication::processEvents();
    QFrame* hoja = f->fraDatos[3];
    ASSERT_GE(gNumTipos.Muestreo, 1);
    const QColor gris = hoja->palette().color(QPalette::Window);
    for (int i = 1; i <= gNumTipos.Muestreo; ++i) {
        SCOPED_TRACE(gTiposMuestreo.Valor(0, i).toStdString());
        f->optMuestreo_Click(i);
        QApplication::processEvents();
        EXPECT_EQ(Faltas(hoja).toStdString(), "");
        if (qEnvironmentVariableIsSet("ULVERA_CAPTURAS"))
            hoja->grab().save(QString("%1/muestreos_%2_%3.png").arg(qEnvironmentVariable("ULVERA_CAPTURAS"), cultivo).arg(i));
        // the type's colour keeps its hue and reads on grey and on pink
        const QColor propio = f->optMuestreo[i]->property("colorTipo").value<QColor>();
        const QColor visto = f->optMuestreo[i]->palette().color(QPalette::WindowText);
        ASSERT_TRUE(propio.isValid());
        EXPECT_GE(ui::Contraste(visto, gris), 3.0);
        EXPECT_GE(ui::Contraste(visto, QColor(255, 192, 192)), 3.0);
        if (propio.hslSaturation() > 0 && propio != visto) {
            EXPECT_EQ(visto.hslHue(), propio.hslHue());
        }
        // the chart in use stands alone in its place
        EXPECT_NE(f->MSChart1[1]->isVisibleTo(hoja) && f->MSChart1[2]->isVisibleTo(hoja), true);
    }
    delete f;
}

// The window opens locked: every value of the samplings sheet reads (a contrast of 4.5:1 at least
// with its ground), the one above its warning on pink too; unlocked, the same box draws its text
// clearly darker, so that the locked state still shows.
TEST_F(PruebaMuestreos, LaHojaBloqueadaSeLee)
{
    const ParcelaEjemplo melon{10, "04", "066", "031-00008-01-002", "Parral Melón"};
    PreparaBD(melon);
    BorraMuestreos(melon, "T");
    Inserta(melon, "T", 2025, 100, {"50", "1", "", "150"});
    frmMain* f = Abre(melon);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("T"));
    f->show();
    QApplication::processEvents();
    ASSERT_EQ(f->EstadoBD, -1);
    QLineEdit* rosa = f->txtDElabv[4];
    ASSERT_EQ(Fondo(rosa), kRosa);
    int vistas = 0;
    for (int n = 1; n < int(f->txtDElabv.size()); ++n) {
        QLineEdit* caja = f->txtDElabv[size_t(n)];
        if (!caja->isVisible() || caja->text().trimmed().isEmpty()) continue;
        SCOPED_TRACE(caja->objectName().toStdString() + " '" + caja->text().toStdString() + "'");
        EXPECT_FALSE(caja->isEnabled());
        EXPECT_GE(ContrasteDelTexto(caja), 4.5);
        ++vistas;
    }
    EXPECT_GE(vistas, 3);
    const double bloqueada = ContrasteDelTexto(rosa);
    f->mnuAbrirBD->trigger();
    QApplication::processEvents();
    ASSERT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(rosa->isEnabled());
    EXPECT_GE(ContrasteDelTexto(rosa), bloqueada + 3);
}

INSTANTIATE_TEST_SUITE_P(Cultivos, LegibilidadMuestreos, ::testing::Range(0, 17),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return mdlPerfilCultivo::NombreCultivo(i.param).toStdString();
                         });

}  // namespace
