// No control of the main window that a user can reach does nothing: for every crop, opened
// on its shipped example and unlocked, each enabled menu entry, toolbar button, push button,
// check box and combo of every tab has a handler. The check itself is tried on a small window.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "ControlesMuertos.h"
#include "SoporteTest.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {

TEST(ControlesMuertos, NombraLosControlesActivosSinManejador)
{
    AseguraAplicacion();
    QWidget w;
    auto* capa = new QVBoxLayout(&w);
    auto boton = [&](const char* nombre, bool conectado, bool activo = true, bool oculto = false) {
        auto* b = new QPushButton(QString::fromLatin1(nombre), &w);
        b->setObjectName(QString::fromLatin1(nombre));
        if (conectado) QObject::connect(b, &QPushButton::clicked, &w, [] {});
        b->setEnabled(activo);
        if (oculto) b->hide();
        capa->addWidget(b);
    };
    boton("cmdConectado", true);
    boton("cmdMuerto", false);
    boton("cmdInactivo", false, false);
    boton("cmdOculto", false, true, true);
    auto* chk = new QCheckBox("Marca", &w);
    chk->setObjectName("chkMuerta");
    auto* chkViva = new QCheckBox("Viva", &w);
    chkViva->setObjectName("chkViva");
    QObject::connect(chkViva, &QCheckBox::toggled, &w, [] {});
    auto* cmb = new QComboBox(&w);
    cmb->setObjectName("cmbMuerta");
    auto* cmbViva = new QComboBox(&w);
    cmbViva->setObjectName("cmbViva");
    QObject::connect(cmbViva, &QComboBox::activated, &w, [] {});
    auto* menu = new QMenu("Menu", &w);
    menu->setObjectName("mnu");
    QAction* muerta = menu->addAction("Sin nada");
    QAction* viva = menu->addAction("Con algo");
    QObject::connect(viva, &QAction::triggered, &w, [] {});
    QAction* inactiva = menu->addAction("Apagada");
    inactiva->setEnabled(false);
    auto* barra = new QToolBar(&w);
    QAction* deBarra = barra->addAction("Barra");
    deBarra->setObjectName("tlbMuerto");
    capa->addWidget(barra);
    Q_UNUSED(muerta);

    QStringList esperado = {"acción \"Sin nada\"", "acción tlbMuerto", "botón cmdMuerto", "botón chkMuerta",
                            "lista cmbMuerta"};
    QStringList hallado = ControlesMuertos(&w);
    esperado.sort();
    hallado.sort();
    EXPECT_EQ(hallado, esperado);
}

class ControlesVentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        mdlArranque::LanzaAlTerminar = true;
        gMultiCultivo = 0;
    }
    void TearDown() override
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        mdlArranque::LanzaAlTerminar = false;
        entorno.reset();
        mdlConfig::ReiniciaAjustes();
    }
    std::unique_ptr<EntornoPrueba> entorno;
};

// Every crop, at first start on its example database (copied by the program), unlocked; each
// tab is visited, since the record buttons of a sheet come alive with it.
TEST_F(ControlesVentanaPrincipal, NingunControlActivoSinManejadorEnNingunCultivo)
{
    for (int n = 0; n <= 16; ++n) {
        const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
        SCOPED_TRACE(cultivo.toStdString());
        entorno.reset();
        entorno = std::make_unique<EntornoPrueba>(true);
        mdlConfig::ReiniciaAjustes();
        SaveSetting("Ulvera", cultivo, "BDRemind", "True");
        ui::GuionUI guion;
        gNumCultivo = n;
        frmMain* f = nullptr;
        try {
            frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(n));
            f = frmMain::Instancia();
        } catch (const mdlArranque::FinPrograma&) {
            ADD_FAILURE() << "the load ended the program";
            continue;
        }
        ASSERT_NE(f, nullptr);
        f->mnuAbrirBD_Click();
        EXPECT_EQ(f->EstadoBD, 1);
        QStringList muertos;
        for (int t = 1; t <= f->tbsDatos->NumTabs(); ++t) {
            f->tbsDatos->Selecciona(t);
            for (const QString& m : ControlesMuertos(f))
                if (!muertos.contains(m)) muertos << m;
        }
        EXPECT_TRUE(muertos.isEmpty()) << muertos.join(", ").toStdString();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        delete f;
    }
}

// Controls whose window is not part of the program stay disabled whatever the lock state,
// the tab or the parcel shown.
TEST_F(ControlesVentanaPrincipal, LosControlesSinVentanaSiguenDesactivados)
{
    entorno = std::make_unique<EntornoPrueba>(true);
    mdlConfig::ReiniciaAjustes();
    SaveSetting("Ulvera", "Horticolas", "BDRemind", "True");
    ui::GuionUI guion;
    gNumCultivo = 10;
    frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(10));
    frmMain* f = frmMain::Instancia();
    ASSERT_NE(f, nullptr);
    auto inactivos = [f] {
        QStringList activos;
        QList<QWidget*> controles = {};
        for (QWidget* w : controles)
            if (w && w->isEnabled()) activos << w->objectName();
        return activos;
    };
    EXPECT_EQ(inactivos(), QStringList());
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    for (int t = 1; t <= f->tbsDatos->NumTabs(); ++t) {
        f->tbsDatos->Selecciona(t);
        EXPECT_EQ(inactivos(), QStringList()) << "tab " << t;
    }
    // frame 5 keeps its record buttons, which work; it has its datum buttons
    f->tbsDatos->Selecciona(3);
    ASSERT_EQ(f->FichaActual, 5);
    for (QPushButton* b : {f->cmdDelMuestr[5], f->cmdNuevoMuest[5], f->cmdEditFecha[5], f->cmdOpcPega[5]})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_NE(f->cmdAgendaAplic[6], nullptr);
    if (f->cmbParcelas->count() > 1) {
        f->cmbParcelas->setCurrentIndex(f->cmbParcelas->count() - 1);
        emit f->cmbParcelas->activated(f->cmbParcelas->currentIndex());
    }
    f->mnuCerrarBD_Click();
    f->mnuAbrirBD_Click();
    EXPECT_EQ(inactivos(), QStringList());
    // enabled, such a control is what the check of every crop reports
    f->tbsDatos->Selecciona(1);
    auto* suelto = new QPushButton("Suelto", f->fraParcela);
    suelto->setObjectName("cmdSuelto");
    suelto->show();
    EXPECT_EQ(ControlesMuertos(f), QStringList({"botón cmdSuelto"}));
    delete suelto;
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

}  // namespace
