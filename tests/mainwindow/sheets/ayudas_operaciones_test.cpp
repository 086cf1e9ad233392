// Help links of the operations sheet and the help buttons of the parcel frame, driven from the
// main window on the example databases: the harvest help page, the vulnerable-zone notice, the
// pests-and-diseases page and the integrated-production regulations. Nothing is really opened
// in tests: the pages and addresses asked for are read back.
#include <QMouseEvent>

#include "../samplings/PruebaMuestreos.h"
#include "core/mdlStdModulo.h"

using namespace mdlVariables;

namespace {

class AyudasOperaciones : public PruebaMuestreos {
protected:
    void SetUp() override
    {
        PruebaMuestreos::SetUp();
        navegadorAntes = gRutaNavegador;
        modoAntes = gModoATRIA;
        mdlStdModulo::AbiertosEnPrueba().clear();
    }
    void TearDown() override
    {
        gRutaNavegador = navegadorAntes;
        gModoATRIA = modoAntes;
        mdlStdModulo::AbiertosEnPrueba().clear();
        PruebaMuestreos::TearDown();
    }
    // Opens the parcel on the operations tab.
    frmMain* AbreOperaciones(const ParcelaEjemplo& p)
    {
        frmMain* f = Abre(p, false);
        if (f) f->tbsDatos->Selecciona(4);
        return f;
    }
    // Shows the latest listed operation of a type.
    static bool MuestraTipo(frmMain* f, const QString& tipo)
    {
        const int indice = mdlMuestreos::IndiceOpc(tipo);
        for (int i = f->cmbFechas[2]->count() - 1; i >= 0; --i)
            if (f->cmbFechas[2]->itemData(i).toInt() == indice) {
                Elige(f->cmbFechas[2], i);
                return f->TipoFicha[2] == tipo;
            }
        return false;
    }

    QString navegadorAntes, modoAntes;
};

const QString kAvisoZV = "Parcela Agrícola incluida en ZONA VULNERABLE a la contaminación por nitratos";

// The link under the sheet depends on the type of the operation shown: on the olive grove the
// harvest opens its help page; irrigation and fertilisation give the parcel's vulnerable-zone
// notice (the No answer leaves everything as it was).
TEST_F(AyudasOperaciones, EnlaceBajoLaHojaSegunElTipo)
{
    struct Caso {
        QString tipo;
        bool aviso;
    };
    frmMain* f = AbreOperaciones(kOlivar);
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->lblZV->text().isEmpty());
    QStringList vistos;
    for (const Caso& c : QList<Caso>{{"RECOLEC", false}, {"RIEGO", true}, {"FERTILI", true}}) {
        SCOPED_TRACE(c.tipo.toStdString());
        if (!MuestraTipo(f, c.tipo)) continue;   // a type the example holds no record of
        vistos << c.tipo;
        ASSERT_FALSE(f->lblLinkHlp->isHidden());
        mdlStdModulo::AbiertosEnPrueba().clear();
        ui::GuionUI guion;
        if (c.aviso) guion.MsgBox(kAvisoZV, ui::vbNo);
        ClicIzquierdo(f->lblLinkHlp);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        if (c.aviso) {
            EXPECT_EQ(f->lblLinkHlp->text(), f->lblZV->text() + " a nitratos de origen agrario");
            EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().isEmpty());
            ASSERT_EQ(guion.Mostrados().size(), 1);
            const ui::Mostrado& m = guion.Mostrados().first();
            EXPECT_EQ(m.titulo, f->lblZV->toolTip().section('.', 0, 0));
            EXPECT_TRUE(m.titulo.startsWith("Zona vulnerable ")) << m.titulo.toStdString();
            EXPECT_EQ(m.estilo & 7, ui::vbYesNo);
            EXPECT_TRUE(m.texto.endsWith("\r\r¿desea ver la información por recintos?")) << m.texto.toStdString();
        } else {
            ASSERT_EQ(mdlStdModulo::AbiertosEnPrueba().size(), 1);
            EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().first().endsWith("help/divavora/index.html"))
                << mdlStdModulo::AbiertosEnPrueba().first().toStdString();
        }
    }
    EXPECT_TRUE(vistos.contains("RECOLEC")) << vistos.join(",").toStdString();
}

// On the vegetables example the harvest has no link; irrigation and fertilisation give the
// notice of the tomato greenhouse's zone, and so does the zone label of the parcel header.
TEST_F(AyudasOperaciones, AvisoDeZonaVulnerableDelInvernadero)
{
    frmMain* f = AbreOperaciones(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lblZV->text(), "Zona Vulnerable 1");
    ASSERT_TRUE(MuestraTipo(f, "RECOLEC"));
    EXPECT_TRUE(f->lblLinkHlp->isHidden());
    for (const QString& tipo : {QString("RIEGO"), QString("FERTILI")}) {
        SCOPED_TRACE(tipo.toStdString());
        ASSERT_TRUE(MuestraTipo(f, tipo));
        ASSERT_FALSE(f->lblLinkHlp->isHidden());
        ui::GuionUI guion;
        guion.MsgBox(kAvisoZV, ui::vbNo);
        ClicIzquierdo(f->lblLinkHlp);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        ASSERT_EQ(guion.Mostrados().size(), 1);
        EXPECT_EQ(guion.Mostrados().first().titulo, "Zona vulnerable Campo de Dalías (Almería)");
    }
    ui::GuionUI guion;
    guion.MsgBox(kAvisoZV, ui::vbNo);
    ClicIzquierdo(f->lblZV);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A parcel outside every vulnerable zone has no zone label and no link, and clicking the empty
// label says nothing.
TEST_F(AyudasOperaciones, ParcelaFueraDeZonaVulnerable)
{
    frmMain* f = AbreOperaciones(kTomate);
    ASSERT_NE(f, nullptr);
    gBDComun().Ejecutar("DELETE FROM PZV WHERE PreCodT = '04-902-012'");
    ASSERT_TRUE(IrA(f, kPimiento));
    ASSERT_TRUE(IrA(f, kTomate));
    EXPECT_TRUE(f->lblZV->text().isEmpty());
    ASSERT_TRUE(MuestraTipo(f, "RIEGO"));
    EXPECT_TRUE(f->lblLinkHlp->isHidden());
    ui::GuionUI guion;
    ClicIzquierdo(f->lblZV);
    f->lblLinkHlp_Click();
    EXPECT_TRUE(guion.Mostrados().isEmpty());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The crop help button on one crop's example, with and without a browser: the pests-and-diseases
// page opened (field crops), "En proyecto" said (the later crops), or nothing at all.
class BotonAyudaCultivo : public AyudasOperaciones {
protected:
    void Comprueba(const ParcelaEjemplo& p, bool pagina, bool enProyecto)
    {
        frmMain* f = AbreOperaciones(p);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->cmdHLPCultivo->isEnabled());
        for (bool navegador : {true, false}) {
            SCOPED_TRACE(navegador ? "con navegador" : "sin navegador");
            gRutaNavegador = navegador ? QStringLiteral("/usr/bin/navegador") : QString();
            mdlStdModulo::AbiertosEnPrueba().clear();
            ui::GuionUI guion;
            if (navegador && enProyecto) guion.MsgBox("En proyecto");
            f->cmdHLPCultivo->click();
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            if (navegador && enProyecto) {
                ASSERT_EQ(guion.Mostrados().size(), 1);
                EXPECT_EQ(guion.Mostrados().first().estilo, int(ui::vbInformation));
            }
            const bool abre = navegador && pagina;
            ASSERT_EQ(mdlStdModulo::AbiertosEnPrueba().size(), abre ? 1 : 0);
            if (abre) {
                EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().first().startsWith("https://"));
            }
        }
    }
};

TEST_F(BotonAyudaCultivo, AlgodonAbreLaPaginaDePlagas)
{
    Comprueba(kAlgodon, true, false);
}

TEST_F(BotonAyudaCultivo, HorticolasEnProyecto)
{
    Comprueba(kTomate, false, true);
}

// The regulations picture opens the regulations page for an operator, and nothing in the
// groups' mode outside the pasture crop.
TEST_F(AyudasOperaciones, ReglamentosDeProduccionIntegrada)
{
    frmMain* f = AbreOperaciones(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->ImgHlpPI, nullptr);
    EXPECT_EQ(f->ImgHlpPI->toolTip(), "Reglamentos P.I.");
    gRutaNavegador = QStringLiteral("/usr/bin/navegador");
    ui::GuionUI guion;
    gModoATRIA = "Operador";
    ClicIzquierdo(f->ImgHlpPI);
    ASSERT_EQ(mdlStdModulo::AbiertosEnPrueba().size(), 1);
    EXPECT_TRUE(mdlStdModulo::AbiertosEnPrueba().first().startsWith("https://"));
    gModoATRIA = "ATRIA";
    ClicIzquierdo(f->ImgHlpPI);
    EXPECT_EQ(mdlStdModulo::AbiertosEnPrueba().size(), 1);
    EXPECT_TRUE(guion.Mostrados().isEmpty());
}

}  // namespace
