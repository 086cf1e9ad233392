// The analyses sheet's header shows whole, in every crop's example and for every analysis type,
// the longest values the example stores for its data, and the main window holding it still fits
// the smallest screen: from the size it opens with, as each type in turn makes it grow, and at
// its least size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include "Disposicion.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// Lets the layouts settle as the event loop would.
void AsientaCabecera()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The longest value the data database stores for header datum 'dato' in the analyses of 'tipo';
// for the eight data every type shares, of any type when that type has none stored.
QString DatoMasLargo(BDatos& bd, const QString& tipo, int dato)
{
    const QString col = "DATOB" + QString::number(dato);
    QString largo, deOtro;
    Recordset rs = bd.AbreStatic("SELECT TIPOMUESTREO, " + col + " FROM D_ANALISIS WHERE " + col + " IS NOT NULL");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString v = rs[col].Value().toString().trimmed();
        QString& destino = rs["TIPOMUESTREO"].Value().toString() == tipo ? largo : deOtro;
        if (v.size() > destino.size()) destino = v;
    }
    return largo.isEmpty() && dato <= 8 ? deOtro : largo;
}

class CabeceraAnalisis : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<int> {};

TEST_P(CabeceraAnalisis, MuestraEnterosLosValoresMasLargosDelEjemploYLaVentanaCabe)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    const QString cultivo = mdlPerfilCultivo::NombreCultivo(GetParam());
    ASSERT_FALSE(CopiaEjemplo(cultivo).isEmpty());
    frmMain* f = Abre(GetParam());
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(5);   // "Análisis"
    AsientaCabecera();
    const QSize primera = f->size();
    ASSERT_GE(mdlVariables::gTiposAnalisis.UltimaFila(), 1);
    for (int t = 1; t <= mdlVariables::gTiposAnalisis.UltimaFila(); ++t) {
        const QString tipo = mdlVariables::gTiposAnalisis.Valor(0, t);
        SCOPED_TRACE(tipo.toStdString());
        f->lblDscAnalisis->setText(mdlVariables::gTiposAnalisis.Valor(1, t));
        f->CreaFichaAnalisis(tipo);
        EXPECT_EQ(f->lblLinkLMR->isHidden(), tipo != "RESIDUO");   // the residue limits' link
        for (int k = 1; k < int(f->txtDAnalisisB.size()); ++k)
            if (!f->txtDAnalisisB[size_t(k)]->isHidden())
                f->txtDAnalisisB[size_t(k)]->setText(DatoMasLargo(f->BDDatos, tipo, k));
        // as the window shows it, grown from where the type shown before left it, then at its least size
        for (const bool menor : {false, true}) {
            if (menor) f->resize(f->minimumSize());
            AsientaCabecera();
            SCOPED_TRACE(QStringLiteral("%1×%2").arg(f->width()).arg(f->height()).toStdString());
            EXPECT_EQ(CajasCortadas(f->fraDatos[4]).join("\n").toStdString(), "");
            EXPECT_EQ((ControlesFuera(f->fraDatos[4]) + ControlesSolapados(f->fraDatos[4])).join("\n").toStdString(), "");
            EXPECT_EQ(NoCabeEnPantalla(f).toStdString(), "");
        }
        f->resize(primera);
    }
}

INSTANTIATE_TEST_SUITE_P(Cultivos, CabeceraAnalisis, ::testing::Range(0, 17),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return mdlPerfilCultivo::NombreCultivo(i.param).toStdString();
                         });

}  // namespace
