// The main window driven headless: its load on the crop's data database, the selection of a
// parcel-campaign through the four combos in both orders, the edit lock with the data
// password, the settings written at close, and the preparation for each of the crops.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QStackedWidget>
#include <QCalendarWidget>
#include <QLocale>
#include <QCoreApplication>
#include <QGroupBox>
#include <QTreeWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "startup/afrmIntro.h"
#include "startup/frmClave.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {

const QString kApp = "Ulvera";

// The parcels of the test database: province, municipality, parcel code, campaign, name.
struct FilaParcela {
    const char* prov;
    const char* term;
    const char* cod;
    int anio;
    const char* nombre;
    bool catastro;
};
const FilaParcela kParcelas[] = {
    {"04", "902", "012-00045-01-001", 2023, "Invernadero Norte", true},
    {"04", "902", "012-00045-01-001", 2024, "Invernadero Norte", true},
    {"04", "902", "013-00102-02-001", 2024, "Invernadero Sur", true},
    {"04", "066", "031-00008-01-002", 2024, "Parral Melón", true},
    {"41", "091", "P7", 2023, "Huerta Vieja", false},
};

class VentanaPrincipal : public PruebaVentanaPrincipal {
protected:
    // Puts the crop's example database in the data folder with the test parcels (and the
    // data password when given), so that the window opens on known rows.
    void PreparaDatos(const QString& cultivo, const QString& clave = QString(), const QString& inicioCampania = QString())
    {
        const QString destino = CopiaEjemplo(cultivo);
        ASSERT_FALSE(destino.isEmpty());
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(destino), 1);
        bd.Ejecutar("DELETE FROM D_PARCELAS");
        for (const auto& p : kParcelas) {
            const QString cod = QString::fromUtf8(p.cod);
            bd.Ejecutar(QString("INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, "
                                "TERMCATAS, MARCA, DATO1) VALUES ('%1-%2-%3', '%1', '%2', '%3', %4, %5, 0, '%6')")
                            .arg(p.prov, p.term, cod)
                            .arg(p.anio)
                            .arg(p.catastro ? QString("'%1'").arg(p.term) : QString("Null"))
                            .arg(QString::fromUtf8(p.nombre)));
        }
        if (!clave.isEmpty()) bd.Ejecutar("UPDATE 0VERSION SET CLAVE = '" + clave + "'");
        if (!inicioCampania.isEmpty()) bd.Ejecutar("UPDATE 0VERSION SET FECHAINICAMP = '" + inicioCampania + "'");
        bd.Cerrar();
    }

    static void Elige(QComboBox* cmb, const QString& texto)
    {
        const int i = cmb->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        cmb->setCurrentIndex(i);
        emit cmb->activated(i);
    }
};

// ---------------------------------------------------------------- load

TEST_F(VentanaPrincipal, PrimerArranqueCopiaElEjemploYMuestraLaPrimeraParcela)
{
    SaveSetting(kApp, "Horticolas", "BDRemind", "True");
    ui::GuionUI guion;
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(QFile::exists(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB"));
    EXPECT_EQ(gRutaBD, mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB");
    EXPECT_GT(f->cmbProvincias->count(), 0);
    ASSERT_GE(f->cmbParcelas->currentIndex(), 0);
    ASSERT_TRUE(f->RecDParc.Abierto());
    ASSERT_FALSE(f->RecDParc.Eof());
    EXPECT_EQ(f->RecDParc.Valor("CODPARCELA").toString(), f->CodParcela);
    EXPECT_EQ(f->RecDParc.Valor("ANIO").toInt(), f->Anio);
    EXPECT_EQ(f->txtDParc[1]->text(), f->RecDParc.Valor("DATO1").toString());
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_EQ(f->FichaActual, 1);
    EXPECT_EQ(f->OrdenSeleccion, 1);
    EXPECT_TRUE(f->windowTitle().startsWith(" Ulvera 2011 v. "));
    // the record store reads the parcel row shown
    ASSERT_TRUE(mdlMuestreos::FilaParcelaActual);
    EXPECT_EQ(mdlMuestreos::FilaParcelaActual(), &f->RecDParc);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The program formats and reads in Spanish whatever the system's locale: decimals with a
// comma, Spanish month names in the calendars.
TEST_F(VentanaPrincipal, IdiomaEspanolSeaCualSeaElDelSistema)
{
    const QLocale antes;
    QLocale::setDefault(QLocale::c());   // a system whose numbers use a point
    gSepDecimal = ".";
    SaveSetting(kApp, "Horticolas", "BDRemind", "True");
    ui::GuionUI guion;
    ASSERT_NE(Abre(10), nullptr);
    EXPECT_EQ(gSepDecimal, ",");
    EXPECT_EQ(mdlValores::CStr(QVariant(1.57)), "1,57");
    EXPECT_EQ(QLocale().toString(1.5), "1,5");
    QCalendarWidget calendario;
    EXPECT_EQ(calendario.locale().monthName(3), "marzo");
    EXPECT_EQ(calendario.locale().standaloneMonthName(12).toLower(), "diciembre");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    QLocale::setDefault(antes);
}

TEST_F(VentanaPrincipal, BaseSinParcelasDejaLosCombosVaciosYNoSeDesbloquea)
{
    PreparaDatos("Horticolas");
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB"), 1);
        bd.Ejecutar("DELETE FROM D_PARCELAS");
    }
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    for (QComboBox* c : {f->cmbProvincias, f->cmbTerminos, f->cmbAnios, f->cmbParcelas}) EXPECT_EQ(c->count(), 0);
    ui::GuionUI guion;
    guion.MsgBox("No hay parcela seleccionada");
    f->mnuAbrirBD_Click();
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(VentanaPrincipal, BaseAntiguaTerminaElPrograma)
{
    PreparaDatos("Horticolas");
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB"), 1);
        bd.Ejecutar("UPDATE 0VERSION SET BDCATASTRAL = Null");
    }
    ui::GuionUI guion;
    guion.AceptaMensajes();
    EXPECT_THROW(Abre(10), mdlArranque::FinPrograma);
    EXPECT_EQ(frmMain::Instancia(), nullptr);
    EXPECT_TRUE(guion.Textos().join("\n").contains("versión 4.0 o posterior"));
}

TEST_F(VentanaPrincipal, BaseRecordadaQueFaltaPreguntaSiLocalizarla)
{
    // a remembered parcel: no copy of the example is made
    SaveSetting(kApp, "Horticolas", "BDRemind", "True");
    SaveSetting(kApp, "Horticolas", "ProvIni", "Almería");
    ui::GuionUI guion;
    guion.MsgBox("Error abriendo base de datos ");
    // answering No ends the program
    guion.MsgBox("No se encuentra la Base de datos: ", ui::vbNo);
    EXPECT_THROW(Abre(10), mdlArranque::FinPrograma);
    EXPECT_FALSE(QFile::exists(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB"));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(VentanaPrincipal, BaseElegidaEnOtraCarpetaQuedaComoBDLocate)
{
    PreparaDatos("Horticolas");
    const QString otra = entorno->Ruta("otra");
    QDir().mkpath(otra);
    ASSERT_TRUE(QFile::rename(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB", otra + "/Mia.mdb"));
    SaveSetting(kApp, "Horticolas", "BDRemind", "False");
    ui::GuionUI guion;
    guion.Espera("Abrir", "Abrir Base de datos:ULVHorti.MDB", otra + "/Mia.mdb");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gRutaBD, otra + "/Mia.mdb");
    EXPECT_EQ(GetSetting(kApp, "Horticolas", "BDLocate", "?"), otra + "/");
    EXPECT_GE(f->cmbParcelas->currentIndex(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(VentanaPrincipal, DesdeLaVentanaDeInicioYVueltaAElla)
{
    SaveSetting(kApp, "Horticolas", "BDRemind", "True");
    afrmIntro::Mostrar(0, QString());
    ASSERT_NE(afrmIntro::Instancia(), nullptr);
    ui::GuionUI guion;
    afrmIntro::Instancia()->EntraPrograma();
    frmMain* f = frmMain::Instancia();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gCultivo, "Horticolas");
    EXPECT_GE(f->cmbParcelas->currentIndex(), 0);
    EXPECT_FALSE(f->RecDParc.Eof());
    f->Form_Activate();   // the start window is unloaded once the main window is active
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!afrmIntro::Instancia() || !afrmIntro::Instancia()->isVisible());
    // closing brings the crop choice back with the crop preselected
    f->close();
    ASSERT_NE(afrmIntro::Instancia(), nullptr);
    EXPECT_EQ(afrmIntro::Instancia()->Modo(), -1);
    EXPECT_EQ(afrmIntro::Instancia()->Cultivo(), "Horticolas");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    afrmIntro::Descarga();
}

// Archivo > Salir brings the start window back with the crop preselected, also when the main
// window is activated again while it closes (under a window system the menu that asked for the
// close hands the focus back to it); and no window that closes ends the program by itself.
TEST_F(VentanaPrincipal, SalirVuelveSiempreALaVentanaDeInicio)
{
    PreparaDatos("Horticolas");
    gMultiCultivo = 1;
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    ui::GuionUI guion;
    QCoreApplication::postEvent(f, new QEvent(QEvent::WindowActivate));
    f->mnuSalir->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmMain::Instancia(), nullptr);
    afrmIntro* inicio = afrmIntro::Instancia();
    ASSERT_NE(inicio, nullptr);
    EXPECT_TRUE(inicio->isVisible());
    EXPECT_EQ(inicio->Modo(), -1);
    EXPECT_TRUE(inicio->optCultivo[10]->isChecked());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    afrmIntro::Descarga();
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

// The average parcel of a group of parcels of several provinces (province -1, municipality -11,
// which the reference list does not name) is listed under "VARIAS PROVINCIAS" and shown, and the
// next start opens on it; a remembered selection that leads to no parcel (a municipality nobody
// names) gives way to the first parcel of the lists instead of an empty sheet.
TEST_F(VentanaPrincipal, ParcelaMediaDeVariasProvinciasYSeleccionSinParcela)
{
    PreparaDatos("Horticolas");
    auto inserta = [](const QString& term, const QString& cod, const QString& nombre) {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB"), 1);
        bd.Ejecutar(QString("INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, MARCA, DATO1) "
                            "VALUES ('-1-%1-%2', '-1', '%1', '%2', 2024, 0, '%3')")
                        .arg(term, cod, nombre));
    };
    inserta("-11", "MEDIA1", "Media del grupo");
    ui::GuionUI guion;
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    const QString varias = NombreProvincia("-1");
    ASSERT_EQ(varias, "VARIAS PROVINCIAS");
    Elige(f->cmbProvincias, varias);
    EXPECT_EQ(Items(f->cmbTerminos), QStringList{" ~ PROVINCIAL"});
    EXPECT_EQ(f->CodParcela, "MEDIA1");
    EXPECT_EQ(f->txtDParc[1]->text(), "Media del grupo");
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SaveSetting(kApp, "Horticolas", "CicloHortic", "0");
    f = Abre(10);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cmbProvincias->currentText(), varias);
    EXPECT_EQ(f->CodParcela, "MEDIA1");
    delete f;

    // the only parcel of several provinces now lies in a municipality without a name
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB"), 1);
        bd.Ejecutar("DELETE FROM D_PARCELAS WHERE CODPROVINCIA = '-1'");
    }
    inserta("-12", "MEDIA2", "Sin municipio");
    f = Abre(10);
    ASSERT_NE(f, nullptr);
    EXPECT_GE(f->cmbParcelas->currentIndex(), 0);
    EXPECT_NE(f->cmbProvincias->currentText(), varias);
    EXPECT_FALSE(f->CodParcela.isEmpty());
    f->mnuAbrirBD_Click();
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// ---------------------------------------------------------------- selection

TEST_F(VentanaPrincipal, LaSeleccionMuestraLaFilaYLosTextosDeLaParcela)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;

    struct Caso {
        const char* prov;
        const char* term;
        const char* campania;
        const char* etiqueta;   // naming mode 2: identification, blank, code
        const char* cod;
        int anio;
        const char* identificacion;
    };
    const Caso casos[] = {
        {"04", "902", "2024-25", "Invernadero Sur 013-00102-02-001", "013-00102-02-001", 2024, "04-902-013-00102-02-001"},
        {"04", "902", "2023-24", "Invernadero Norte 012-00045-01-001", "012-00045-01-001", 2023, "04-902-012-00045-01-001"},
        {"04", "066", "2024-25", "Parral Melón 031-00008-01-002", "031-00008-01-002", 2024, "04-066-031-00008-01-002"},
        // a parcel without land-register code shows its code and two blanks
        {"41", "091", "2023-24", "Huerta Vieja P7", "P7", 2023, "P7  "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.etiqueta);
        Elige(f->cmbProvincias, NombreProvincia(c.prov));
        Elige(f->cmbTerminos, NombreTermino(c.prov, c.term));
        Elige(f->cmbAnios, QString::fromUtf8(c.campania));
        Elige(f->cmbParcelas, QString::fromUtf8(c.etiqueta));
        EXPECT_EQ(f->CodProvincia, c.prov);
        EXPECT_EQ(f->CodTermino, c.term);
        EXPECT_EQ(f->CodParcela, QString::fromUtf8(c.cod));
        EXPECT_EQ(f->Anio, c.anio);
        EXPECT_EQ(f->CodigoPT, QString("%1-%2-%3").arg(c.prov, c.term, QString::fromUtf8(c.cod)));
        EXPECT_EQ(f->TxtCampania, QString::fromUtf8(c.campania));
        ASSERT_FALSE(f->RecDParc.Eof());
        EXPECT_EQ(f->RecDParc.Valor("CODPARCELA").toString(), QString::fromUtf8(c.cod));
        EXPECT_EQ(f->RecDParc.Valor("ANIO").toInt(), c.anio);
        EXPECT_EQ(f->lblIdentificacion->text(), QString::fromUtf8(c.identificacion));
        EXPECT_EQ(f->txtDParc[1]->text(), f->RecDParc.Valor("DATO1").toString());
        EXPECT_EQ(f->txtCampAzucar->text(), "C. azucar.: " + QString::number(c.anio + 1) + "-" +
                                                QString::number(c.anio + 2).right(2));
    }
    // the previous parcel is remembered for the history button
    f->SeleccionaParcela(0, NombreProvincia("04"), NombreTermino("04", "902"), "2024-25", "013-00102-02-001",
                         "Invernadero Sur", QString());
    Elige(f->cmbParcelas, "Invernadero Norte 012-00045-01-001");
    EXPECT_EQ(f->ParcelaAnterior[3], "013-00102-02-001");
    EXPECT_EQ(f->ParcelaMostrada[3], "012-00045-01-001");
    EXPECT_EQ(f->ParcelaMostrada[2], "Invernadero Norte");
    EXPECT_TRUE(f->cmdHistParc->isEnabled());
    // "<" goes back to it, and the one left becomes the previous one
    f->cmdHistParc->click();
    EXPECT_EQ(f->CodParcela, "013-00102-02-001");
    EXPECT_EQ(f->Anio, 2024);
    EXPECT_EQ(f->txtDParc[1]->text(), "Invernadero Sur");
    EXPECT_EQ(f->ParcelaAnterior[3], "012-00045-01-001");
    f->cmdHistParc->click();
    EXPECT_EQ(f->CodParcela, "012-00045-01-001");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(VentanaPrincipal, IrAParcelaPorTextoYCampaniaQueNoTieneLaParcela)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->IrAParcela("Invernadero Sur 013-00102-02-001~202404-902-013-00102-02-001");
    EXPECT_EQ(f->CodParcela, "013-00102-02-001");
    EXPECT_EQ(f->Anio, 2024);
    // a text without "~" changes nothing
    f->IrAParcela("Invernadero Norte 012-00045-01-001");
    EXPECT_EQ(f->CodParcela, "013-00102-02-001");
    // a campaign the parcel has not got: the campaign is kept, its first parcel is shown
    f->SeleccionaParcela(0, f->NomProvincia, f->NomTermino, "2023-24", QString(), QString(),
                         "Invernadero Sur 013-00102-02-001");
    EXPECT_EQ(f->Anio, 2023);
    EXPECT_EQ(f->CodParcela, "012-00045-01-001");
}

TEST_F(VentanaPrincipal, CambioDeOrdenParcelaAntesQueCampania)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->SeleccionaParcela(-1, NombreProvincia("04"), NombreTermino("04", "902"), "2024-25", "012-00045-01-001",
                         "Invernadero Norte", QString());
    ASSERT_EQ(f->CodParcela, "012-00045-01-001");
    // where the campaign list and the parcel frame stand in the selection frame
    auto izquierda = [f](QWidget* w) {
        f->fraParcela->layout()->activate();
        return w->mapTo(f->fraParcela, QPoint(0, 0)).x();
    };
    const int posX = izquierda(f->cmbAnios);
    EXPECT_LT(posX, izquierda(f->FraParcAgr));

    f->CambiaOrdenSeleccion();
    EXPECT_EQ(f->OrdenSeleccion, -1);
    EXPECT_EQ(izquierda(f->FraParcAgr), posX);
    EXPECT_GT(izquierda(f->cmbAnios), izquierda(f->FraParcAgr) + f->FraParcAgr->width());
    // the parcel list holds the municipality's parcels of every campaign, once each
    EXPECT_EQ(Items(f->cmbParcelas),
              QStringList({"Invernadero Norte 012-00045-01-001", "Invernadero Sur 013-00102-02-001"}));
    // the same parcel-campaign stays shown; the campaign list holds the parcel's campaigns
    EXPECT_EQ(f->CodParcela, "012-00045-01-001");
    EXPECT_EQ(f->Anio, 2024);
    EXPECT_EQ(Items(f->cmbAnios), QStringList({"2023-24", "2024-25"}));
    // choosing the other parcel lists only its campaign
    Elige(f->cmbParcelas, "Invernadero Sur 013-00102-02-001");
    EXPECT_EQ(Items(f->cmbAnios), QStringList({"2024-25"}));
    EXPECT_EQ(f->RecDParc.Valor("CODPARCELA").toString(), "013-00102-02-001");

    f->CambiaOrdenSeleccion();
    EXPECT_EQ(f->OrdenSeleccion, 1);
    EXPECT_EQ(izquierda(f->cmbAnios), posX);
    EXPECT_GT(izquierda(f->FraParcAgr), izquierda(f->cmbAnios) + f->cmbAnios->width());
    EXPECT_EQ(f->CodParcela, "013-00102-02-001");
    EXPECT_EQ(f->Anio, 2024);
}

TEST_F(VentanaPrincipal, CambioDeOrdenSinProvinciaNoHaceNada)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->cmbProvincias->setCurrentIndex(-1);
    f->CambiaOrdenSeleccion();
    EXPECT_EQ(f->OrdenSeleccion, 1);
}

TEST_F(VentanaPrincipal, SoloMarcadasRellenaLasListasYConservaLaParcela)
{
    PreparaDatos("Horticolas");
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB"), 1);
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE CODPARCELA = '013-00102-02-001'");
    }
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->SeleccionaParcela(0, NombreProvincia("04"), NombreTermino("04", "902"), "2024-25", "013-00102-02-001",
                         "Invernadero Sur", QString());
    const int provincias = f->cmbProvincias->count();
    f->chkSoloMarca->setChecked(true);
    f->chkSoloMarca_Click();
    EXPECT_TRUE(f->SoloMarcadas);
    EXPECT_EQ(f->cmbProvincias->count(), 1);
    EXPECT_EQ(Items(f->cmbParcelas), QStringList({"Invernadero Sur 013-00102-02-001"}));
    EXPECT_EQ(f->CodParcela, "013-00102-02-001");
    f->chkSoloMarca->setChecked(false);
    f->chkSoloMarca_Click();
    EXPECT_EQ(f->cmbProvincias->count(), provincias);
    EXPECT_EQ(f->cmbParcelas->count(), 2);
    EXPECT_EQ(f->CodParcela, "013-00102-02-001");
}

// ---------------------------------------------------------------- edit lock

TEST_F(VentanaPrincipal, ElDesbloqueoPideLaContraseniaUnaSolaVez)
{
    PreparaDatos("Horticolas", "abc");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    int pedida = 0;
    QString respuesta = "xyz";
    ui::GuionUI guion;
    guion.Ventana("frmClave", [&](QDialog& d) {
        ++pedida;
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText(respuesta);
        c.cmdAceptar->click();
        return 1;
    });
    guion.AceptaMensajes();
    // a wrong password leaves the window locked
    f->mnuAbrirBD_Click();
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_FALSE(f->txtDParc[1]->isEnabled());
    respuesta = "abc";
    f->tlbOpciones_ButtonClick("AbrirBD");
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(f->txtDParc[1]->isEnabled());
    EXPECT_TRUE(f->BotonToolbar("AbrirBD")->isChecked());
    EXPECT_EQ(f->BotonToolbar("AbrirBD")->toolTip(), "Cerrar Base Datos");
    EXPECT_EQ(pedida, 2);

    f->tlbOpciones_ButtonClick("AbrirBD");
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_EQ(f->BotonToolbar("AbrirBD")->toolTip(), "Abrir Base Datos");
    f->mnuAbrirBD_Click();
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_EQ(pedida, 2);   // given once, not asked again

    // a change of parcel saves the sheet shown and keeps the window unlocked
    f->SeleccionaParcela(0, NombreProvincia("04"), NombreTermino("04", "902"), "2024-25", "013-00102-02-001",
                         "Invernadero Sur", QString());
    ASSERT_EQ(f->EstadoBD, 1);
    f->txtDParc[1]->setText("Invernadero Nuevo");
    f->txtDParc[1]->setModified(true);
    const QString antes = f->CodParcela;
    Elige(f->cmbParcelas, "Invernadero Norte 012-00045-01-001");
    EXPECT_NE(f->CodParcela, antes);
    EXPECT_EQ(f->EstadoBD, 1);
    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(gRutaBD), 1);
    Recordset rs = bd.AbreStatic("SELECT DATO1 FROM D_PARCELAS WHERE CODPARCELA = '" + antes + "' AND ANIO = " +
                                 QString::number(f->Anio));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Valor("DATO1").toString(), "Invernadero Nuevo");

    // the database information reads the version row again: the password is asked once more
    f->mnuCerrarBD_Click();
    f->mnuInfoBD_Click();
    EXPECT_TRUE(guion.Textos().last().endsWith("Protegida por contraseña: Si"));
    f->mnuAbrirBD_Click();
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_EQ(pedida, 3);
}

TEST_F(VentanaPrincipal, CambioDePestaniaConservaElDesbloqueo)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->tbsDatos->Selecciona(3);   // "Aplicaciones"
    EXPECT_EQ(f->FichaActual, 5);
    EXPECT_EQ(f->TabActual, 3);
    EXPECT_FALSE(f->fraDatos[1]->isVisibleTo(f));
    EXPECT_TRUE(f->fraDatos[5]->isVisibleTo(f));
    EXPECT_EQ(f->EstadoBD, 1);
    // the record buttons of the applications sheet follow the lock
    EXPECT_TRUE(f->cmdDelMuestr[5]->isEnabled());
    EXPECT_TRUE(f->cmdNuevoMuest[5]->isEnabled());
    EXPECT_TRUE(f->cmdEditFecha[5]->isEnabled());
    f->mnuCerrarBD_Click();
    EXPECT_FALSE(f->cmdNuevoMuest[5]->isEnabled());
    EXPECT_FALSE(f->cmdEditFecha[5]->isEnabled());
    f->tbsDatos->Selecciona(1);
    EXPECT_EQ(f->FichaActual, 1);
    EXPECT_FALSE(f->fraDatos[5]->isVisibleTo(f));
}

// The highlighted data tab is always the one whose sheet is shown: a click on a tab that does
// nothing (no parcel listed) leaves the tab of the sheet shown highlighted, through the lists
// filled again and a change of campaign, and a click on a tab afterwards shows its sheet.
TEST_F(VentanaPrincipal, LaPestaniaResaltadaEsLaDeLaHojaMostrada)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    Elige(f->cmbProvincias, NombreProvincia("04"));
    Elige(f->cmbTerminos, NombreTermino("04", "902"));   // two campaigns
    ASSERT_EQ(f->cmbAnios->count(), 2);
    QTabBar* barra = f->tbsDatos->barra;
    auto pulsaPestania = [&](const QString& titulo) {
        for (int i = 0; i < barra->count(); ++i)
            if (barra->tabText(i) == titulo) return QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        ADD_FAILURE() << "sin pestaña " << titulo.toStdString();
    };
    // the sheet the highlighted tab stands for, against the sheet shown
    auto desacuerdo = [&]() -> QString {
        int mostrada = 0;
        for (int i = 1; i < int(f->fraDatos.size()); ++i)
            if (f->fraDatos[i] && f->fraDatos[i]->isVisibleTo(f)) mostrada = i;
        const int resaltada = f->tbsDatos->Clave(barra->currentIndex() + 1).right(1).toInt();
        if (resaltada == mostrada && mostrada == f->FichaActual) return {};
        return QString("pestaña '%1' resaltada, hoja %2 mostrada").arg(barra->tabText(barra->currentIndex())).arg(mostrada);
    };
    pulsaPestania("Análisis");
    EXPECT_EQ(f->FichaActual, 4);
    EXPECT_EQ(desacuerdo(), "");

    // no parcel is marked: the lists empty, the tabs do nothing
    QTest::mouseClick(f->chkSoloMarca, Qt::LeftButton);
    ASSERT_TRUE(f->chkSoloMarca->isChecked());
    ASSERT_EQ(f->cmbParcelas->count(), 0);
    pulsaPestania("Operaciones");
    EXPECT_EQ(desacuerdo(), "");
    QTest::mouseClick(f->chkSoloMarca, Qt::LeftButton);
    ASSERT_FALSE(f->chkSoloMarca->isChecked());
    ASSERT_GT(f->cmbParcelas->count(), 0);
    EXPECT_EQ(desacuerdo(), "");
    Elige(f->cmbAnios, f->cmbAnios->itemText(f->cmbAnios->currentIndex() == 0 ? 1 : 0));
    EXPECT_EQ(desacuerdo(), "");

    // and a click on a tab shows its sheet, the one before too
    pulsaPestania("Operaciones");
    EXPECT_EQ(f->FichaActual, 2);
    EXPECT_EQ(desacuerdo(), "");
    pulsaPestania("Datos Parcela");
    EXPECT_EQ(f->FichaActual, 1);
    EXPECT_EQ(desacuerdo(), "");
}

// ---------------------------------------------------------------- close and reopen

TEST_F(VentanaPrincipal, ElCierreGuardaLosAjustesYReabreEnLaMismaParcela)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    const QString prov = NombreProvincia("04");
    const QString term = NombreTermino("04", "902");
    f->SeleccionaParcela(0, prov, term, "2023-24", "012-00045-01-001", "Invernadero Norte", QString());
    ASSERT_EQ(f->Anio, 2023);
    f->UltimaFecha = "15/03/2024";
    f->Ciclo = 2;
    f->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmMain::Instancia(), nullptr);

    const QStringList claves = {"ProvIni", "TermIni", "AñoIni", "CodParcIni", "NomParcIni", "ModoBusca",
                                "fechaDef", "DefTipeMiniCh1", "DefTipeMiniCh2", "LeeArbol", "CicloHortic"};
    const QStringList valores = {prov, term, "2023", "012-00045-01-001", "Invernadero Norte", "1", "15/03/2024",
                                 "1", "1", "1", "2"};
    for (int i = 0; i < claves.size(); ++i)
        EXPECT_EQ(GetSetting(kApp, "Horticolas", claves[i], "?"), valores[i]) << claves[i].toStdString();

    // the cycle filter of the vegetables crop is kept too; clear it so that the parcel is listed
    SaveSetting(kApp, "Horticolas", "CicloHortic", "0");
    frmMain* g = Abre(10);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->CodParcela, "012-00045-01-001");
    EXPECT_EQ(g->Anio, 2023);
    EXPECT_EQ(g->cmbProvincias->currentText(), prov);
    EXPECT_EQ(g->cmbTerminos->currentText(), term);
    EXPECT_EQ(g->OrdenSeleccion, 1);
}

TEST_F(VentanaPrincipal, CierreSinParcelaNoEscribeLaUltimaParcela)
{
    PreparaDatos("Horticolas");
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB"), 1);
        bd.Ejecutar("DELETE FROM D_PARCELAS");
    }
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    gAlgodonActualizado = true;
    f->close();
    EXPECT_EQ(GetSetting(kApp, "Horticolas", "ProvIni", "?"), "?");
    EXPECT_EQ(GetSetting(kApp, "Horticolas", "BDActualizada", "?"), "True");
}

// ---------------------------------------------------------------- layout and crops

TEST_F(VentanaPrincipal, DisposicionAlRedimensionar)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->resize(1366, 700);
    QApplication::processEvents();
    auto g = [f](QWidget* w) { return QRect(w->mapTo(f->central, QPoint(0, 0)), w->size()); };
    const QRect fp = g(f->fraParcela), tb = g(f->tbsDatos), hoja = g(mdlCuerpoPrincipal::Pila(f)), arbol = g(f->fraTree);
    // the selection frame, the tabs and the sheets in one column at the right; the tree at
    // their left from the selection frame down to the end of the sheets
    EXPECT_EQ(tb.x(), fp.x());
    EXPECT_EQ(hoja.x(), fp.x());
    EXPECT_GE(tb.y(), fp.bottom());
    EXPECT_GE(hoja.y(), tb.bottom());
    EXPECT_EQ(arbol.y(), fp.y());
    EXPECT_EQ(arbol.bottom(), hoja.bottom());
    EXPECT_LT(arbol.right(), fp.x());
    // the history list under both, across the window, down to its bottom, its buttons at its right
    const QRect hp = g(f->lvwHistParc);
    EXPECT_GT(hp.y(), hoja.bottom());
    EXPECT_EQ(hp.x(), arbol.x());
    EXPECT_GT(g(f->cmdHist2Excel[1]).x(), hp.right());
    EXPECT_NEAR(hp.bottom(), f->central->height() - 3, 2);
    // a narrower window narrows the tree only
    const int anchoArbol = arbol.width(), anchoHoja = hoja.width();
    f->resize(1300, 700);
    QApplication::processEvents();
    EXPECT_EQ(f->fraTree->width(), anchoArbol - 66);
    EXPECT_EQ(mdlCuerpoPrincipal::Pila(f)->width(), anchoHoja);
}

TEST_F(VentanaPrincipal, PreparacionDeLosDiecisieteCultivosSinMensajes)
{
    struct Caso {
        int n;
        bool fraBoton, cmdHLP, imprimir1;
        const char* unidad;
    };
    const Caso casos[] = {
        {0, true, true, true, "Ha"},    {1, false, true, true, "Ha"},   {2, true, true, true, "Ha"},
        {3, false, true, true, "Ha"},   {4, true, true, false, "Ha"},   {5, true, true, false, "Ha"},
        {6, true, true, false, "Ha"},   {7, true, true, false, "Ha"},   {8, true, true, false, "Ha"},
        {9, true, true, false, "m²"},   {10, true, false, false, "m²"}, {11, true, true, false, "Ha"},
        {12, false, false, false, "Ha"}, {13, false, false, false, "Ha"}, {14, false, false, false, "Ha"},
        {15, false, false, false, "Ha"}, {16, false, false, false, "Ha"},
    };
    for (const auto& c : casos) {
        const QString cultivo = mdlPerfilCultivo::NombreCultivo(c.n);
        SCOPED_TRACE(cultivo.toStdString());
        NuevoEntorno();
        mdlConfig::ReiniciaAjustes();
        SaveSetting(kApp, cultivo, "BDRemind", "True");
        ui::GuionUI guion;
        frmMain* f = nullptr;
        try {
            f = Abre(c.n);
        } catch (const mdlArranque::FinPrograma&) {
            ADD_FAILURE() << "the load ended the program: " << guion.Textos().join(" | ").toStdString();
            continue;
        }
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(guion.Textos().isEmpty()) << guion.Textos().join(" | ").toStdString();
        EXPECT_EQ(f->fraBoton->isVisibleTo(f->fraDatos[1]), c.fraBoton);
        EXPECT_EQ(f->cmdHLPCultivo->isVisibleTo(f->fraDatos[1]), c.cmdHLP);
        EXPECT_EQ(f->mnuImprimir[1]->isVisible(), c.imprimir1);
        EXPECT_EQ(gUnidadSup, QString::fromUtf8(c.unidad));
        EXPECT_EQ(f->cmbCiclo->isVisibleTo(f->FraParcAgr), c.n == 10);
        EXPECT_EQ(f->mnuBajaLuchaBio->isVisible(), c.n == 10);
        EXPECT_EQ(f->txtCampAzucar->isVisibleTo(f->central), c.n == 8);
        EXPECT_EQ(f->mnuNewCampaniaATRIA->isVisible(), c.n == 14);
        EXPECT_EQ(gModoATRIA, c.n == 14 ? "ATRIA" : "Operador");
        if (c.n == 14) {
            EXPECT_EQ(f->ImagenBoton("InfoBD"), 19);
            EXPECT_EQ(f->BotonToolbar("InfoBD")->toolTip(), "Gestion Atria");
            EXPECT_TRUE(gTiposAsesor[0].isEmpty());
        } else {
            EXPECT_EQ(f->cmdGestOPI->text(), "O.P.I.");
        }
        if (c.n == 7 || c.n == 10 || c.n == 14) {
            EXPECT_TRUE(f->mnuExportar[2]->isVisible());
        }
        if (c.n == 8) {
            EXPECT_TRUE(f->windowTitle().contains(" Remolacha Otoño"));
        }
        // the associated-parcel labels lie over the parcel caption: hidden until asked for
        EXPECT_FALSE(f->lblLinkPasoc->isVisibleTo(f->FraParcAgr));
        EXPECT_FALSE(f->lblParcelaAso->isVisibleTo(f->FraParcAgr));
        EXPECT_EQ(EtiquetasSolapadas(f->fraParcela).join(" | ").toStdString(), "");
        EXPECT_EQ(EtiquetasCortadas(f->fraParcela).join(" | ").toStdString(), "");
        // the example parcel of the crop is shown
        EXPECT_GE(f->cmbParcelas->currentIndex(), 0);
        EXPECT_FALSE(f->RecDParc.Eof());
        delete f;
    }
}

TEST_F(VentanaPrincipal, LaSeleccionSeLeeEntera)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    // the first parcel lies in a vulnerable zone: its caption reads whole, over no other caption
    ASSERT_TRUE(f->lblZV->text().startsWith("Zona Vulnerable ")) << f->lblZV->text().toStdString();
    EXPECT_TRUE(f->lblZV->isVisibleTo(f->fraParcela));
    EXPECT_EQ(EtiquetasCortadas(f->fraParcela).join(" | ").toStdString(), "");
    EXPECT_EQ(EtiquetasSolapadas(f->fraParcela).join(" | ").toStdString(), "");
    // a campaign of two years reads whole in its combo, which stays clear of its neighbours
    f->cmbAnios->addItem("2024-25");
    f->cmbAnios->setCurrentIndex(f->cmbAnios->count() - 1);
    EXPECT_EQ(ComboCortado(f->cmbAnios).toStdString(), "");
    EXPECT_FALSE(f->cmbAnios->geometry().intersects(f->cmbTerminos->geometry()));
    EXPECT_FALSE(f->cmbAnios->geometry().intersects(f->FraParcAgr->geometry()));
    EXPECT_EQ(f->lblAnios->x(), f->cmbAnios->x());
}

TEST_F(VentanaPrincipal, LaBarraMuestraTodosSusBotonesEnUnaVentanaAnchaYLosDemasEnSuMenu)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    f->resize(1280, 800);
    f->show();
    QCoreApplication::processEvents();
    EXPECT_GE(f->tlbOpciones->width(), f->central->width() - 2);
    QStringList ocultos;
    for (QAction* a : f->tlbOpciones->actions()) {
        if (a->isSeparator()) continue;
        QWidget* w = f->tlbOpciones->widgetForAction(a);
        if (!w || !w->isVisible()) ocultos << a->text() + a->objectName();
    }
    EXPECT_EQ(ocultos.join(" | ").toStdString(), "");
    EXPECT_TRUE(f->chkSoloMarca->isVisible());
    auto* mas = f->tlbOpciones->findChild<QToolButton*>("qt_toolbar_ext_button");
    EXPECT_TRUE(!mas || !mas->isVisible());

    // the window is never narrower than its whole bar
    f->resize(500, 800);
    QCoreApplication::processEvents();
    EXPECT_GE(f->tlbOpciones->width(), f->tlbOpciones->sizeHint().width());
    // a bar narrower than its keys puts those that do not fit behind the extension button;
    // as wide as the window again, every key is back on the bar
    const int entera = f->tlbOpciones->minimumWidth();
    f->tlbOpciones->setMinimumWidth(0);
    f->tlbOpciones->setMaximumWidth(500);
    QCoreApplication::processEvents();
    mas = f->tlbOpciones->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(mas, nullptr);
    EXPECT_TRUE(mas->isVisible());
    // and "››" opens a menu of those keys
    QStringList fuera, enMenu;
    for (QAction* a : f->tlbOpciones->actions()) {
        QWidget* w = f->tlbOpciones->widgetForAction(a);
        if (!a->isSeparator() && a->isVisible() && !a->text().isEmpty() && (!w || !w->isVisible())) fuera << a->text();
    }
    ASSERT_NE(mas->menu(), nullptr);
    for (QAction* a : mas->menu()->actions())
        if (!a->isSeparator() && !a->text().isEmpty()) enMenu << a->text();
    EXPECT_FALSE(fuera.isEmpty());
    EXPECT_EQ(enMenu, fuera);
    f->tlbOpciones->setMaximumWidth(QWIDGETSIZE_MAX);
    f->tlbOpciones->setMinimumWidth(entera);
    f->resize(1280, 800);
    QCoreApplication::processEvents();
    ocultos.clear();
    for (QAction* a : f->tlbOpciones->actions()) {
        if (a->isSeparator()) continue;
        QWidget* w = f->tlbOpciones->widgetForAction(a);
        if (!w || !w->isVisible()) ocultos << a->text() + a->objectName();
    }
    EXPECT_EQ(ocultos.join(" | ").toStdString(), "");
    EXPECT_FALSE(mas->isVisible());
}

TEST_F(VentanaPrincipal, MenusDeContraseniaCambianSuTexto)
{
    PreparaDatos("Horticolas");
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->mnuClave->text(), "Establecer contraseña para la B. datos");
    EXPECT_EQ(f->mnuClave2->text(), "Establecer contraseña para modificar listas");
    ui::GuionUI guion;
    guion.Ventana("frmClave", [](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText("pw");
        c.txtCodigo[1]->setText("pw");
        c.cmdAceptar->click();
        return 1;
    });
    guion.AceptaMensajes();
    f->mnuClave_Click();
    EXPECT_EQ(gClave, "pw");
    EXPECT_EQ(f->mnuClave->text(), "Eliminar contraseña para la B. datos");
}

}  // namespace
