// The analyses sheet reads whole in every crop and for every analysis type: each control
// inside its parent and clear of its siblings, captions, options and lists as wide as their
// texts and readable on the sheet's ground.
#include "../samplings/FaltasHoja.h"
#include "../samplings/PruebaMuestreos.h"

using namespace mdlVariables;

namespace {

class LegibilidadAnalisis : public PruebaMuestreos, public ::testing::WithParamInterface<int> {};

TEST_P(LegibilidadAnalisis, CadaTipoSeLeeEnteroYNadaSeSolapa)
{
    const int n = GetParam();
    const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
    mdlConfig::ReiniciaAjustes();
    SaveSetting("Ulvera", cultivo, "BDRemind", "True");
    ASSERT_FALSE(CopiaEjemplo(cultivo).isEmpty());
    frmMain* f = PruebaVentanaPrincipal::Abre(n);
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(5);
    f->show();
    QApplication::processEvents();
    QFrame* hoja = f->fraDatos[4];
    EXPECT_EQ(Faltas(hoja, "hojaAnalisis").toStdString(), "");
    ASSERT_GE(gTiposAnalisis.UltimaFila(), 1);
    for (int k = 1; k <= gTiposAnalisis.UltimaFila(); ++k) {
        const QString tipo = gTiposAnalisis.Valor(0, k);
        SCOPED_TRACE(tipo.toStdString());
        f->lblDscAnalisis->setText(gTiposAnalisis.Valor(1, k));
        f->CreaFichaAnalisis(tipo);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(Faltas(hoja, "hojaAnalisis").toStdString(), "");
        if (qEnvironmentVariableIsSet("ULVERA_CAPTURAS"))
            hoja->grab().save(
                QString("%1/analisis_%2_%3.png").arg(qEnvironmentVariable("ULVERA_CAPTURAS"), cultivo).arg(k));
    }
    delete f;
}

INSTANTIATE_TEST_SUITE_P(Cultivos, LegibilidadAnalisis, ::testing::Range(0, 17),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return mdlPerfilCultivo::NombreCultivo(i.param).toStdString();
                         });

}  // namespace
