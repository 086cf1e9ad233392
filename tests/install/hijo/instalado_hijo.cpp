// Child of the install test: a copy of this program is put in the bin folder of an installed
// prefix and started there without ULVERA_HOME, with a new user's folders, so that it finds the
// program folder as the installed program does (beside its own folder). It drives what a user
// does on a first start: the start window, a crop, the example opened as the data database, an
// export to the alert network and an import of it, a change in the list editor, a list printed
// to a PDF, and, on a second crop, the Rorudiz export. The parent test checks afterwards that
// nothing of the prefix was written.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "exchange/window/frmExpImp.h"
#include "exchange/window/frmImportW.h"
#include "lists/frmOpenList.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/print/frmImprSp.h"
#include "startup/afrmIntro.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

const QString kApp = "Ulvera";

long long Cuenta(const QString& ruta, const QString& sql)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return -1;
    Recordset rs = bd.AbreStatic(sql);
    return rs.Eof() ? -1 : rs[0].Value().toLongLong();
}

class Instalado : public PruebaVentanaPrincipal {
protected:
    // The folders are the parent's (no throw-away world of the test's own).
    void SetUp() override
    {
        AseguraAplicacion();
        mdlArranque::LanzaAlTerminar = true;
    }
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        PruebaVentanaPrincipal::TearDown();
    }

    // Chooses the crop in the start window and enters; the data database is located where the
    // first start put the crop's example. Returns the main window.
    frmMain* Entra(int numCultivo, const QString& letras)
    {
        afrmIntro* v = afrmIntro::Instancia();
        if (!v) {
            afrmIntro::Mostrar(0, QString());
            v = afrmIntro::Instancia();
        }
        if (!v) return nullptr;
        v->optCultivo[numCultivo]->click();
        guion.Espera("Abrir", "", mdlArranque::CarpetaBDDefecto() + "ULV" + letras + ".MDB");
        v->cmdEntrar->click();
        QCoreApplication::processEvents();
        frmMain* f = frmMain::Instancia();
        return f && !f->CargaFallida ? f : nullptr;
    }

    void Cierra(frmMain* f)
    {
        f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void EnExportacion(frmMain* f, int entrada, const std::function<void(frmExpImp&)>& prueba)
    {
        ASSERT_TRUE(f->mnuExportar[size_t(entrada)]->isVisible());
        PruebaVentanaPrincipal::EnExportacion(guion, f, entrada, prueba);
    }

    void SinErrores(const char* paso)
    {
        EXPECT_TRUE(guion.Errores().isEmpty()) << paso << ": " << guion.Errores().join('\n').toStdString();
    }

    QString Salida(const QString& nombre) const
    {
        const QString carpeta = mdlConfig::CarpetaUsuario() + "/salida";
        QDir().mkpath(carpeta);
        return carpeta + "/" + nombre;
    }

    ui::GuionUI guion;
};

TEST_F(Instalado, PrimerArranqueYTrabajoDeUnUsuario)
{
    // The program folder is found beside the program's own folder.
    ASSERT_FALSE(qEnvironmentVariableIsSet("ULVERA_HOME"));
    const QString programa = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/ulvera");
    ASSERT_EQ(mdlConfig::CarpetaPrograma(), programa);
    ASSERT_TRUE(QFile::exists(programa + "/UCCmn.MDB"));
    const QString usuario = mdlConfig::CarpetaUsuario();
    ASSERT_FALSE(QFile::exists(usuario + "/ULVHorti.MDB"));

    // First start of the vegetables crop: the example becomes the user's data database, the
    // auxiliary databases are worked on in copies of the user's folder.
    const QString parcela = "012-00045-01-001";   // the example's parcel with a network code
    frmMain* f = Entra(10, "Horti");
    ASSERT_NE(f, nullptr) << guion.Errores().join('\n').toStdString();
    SinErrores("arranque");
    const QString datos = usuario + "/ULVHorti.MDB";
    EXPECT_EQ(gRutaBD, datos);
    EXPECT_FALSE(f->BDDatos.SoloLectura());
    EXPECT_EQ(gBDAux().Ruta(), mdlConfig::CarpetaAuxiliares() + "/UCHorti.MDB");
    EXPECT_FALSE(gBDAux().SoloLectura());
    EXPECT_EQ(gBDComun().Ruta(), mdlConfig::CarpetaAuxiliares() + "/UCCmn.MDB");
    EXPECT_FALSE(gBDComun().SoloLectura());

    // Export to the alert network, of the province's coded parcels.
    SaveSetting(kApp, "Horticolas", "EntidadRemit", "COOP");
    const QString red = Salida("COOP_Al.MDB");
    EnExportacion(f, 2, [&](frmExpImp& w) {
        guion.Espera("Guardar", "Base datos Exportación parcelas VESO de ", red)
            .MsgBox("enviar a ", ui::vbNo)
            .MsgBox("Operación terminada");
        w.cmdMultiExpVESO->click();
    });
    SinErrores("exportación a la red");
    EXPECT_EQ(Cuenta(red, "SELECT COUNT(*) FROM D_PARCELAS WHERE CODPARCELA = '" + parcela + "'"), 1);

    // The exported file imported back, replacing the parcel's records.
    bool importa = false;
    guion.Ventana("frmImportW", [&](QDialog& d) {
        importa = true;
        auto& w = static_cast<frmImportW&>(d);
        guion.Espera("Abrir", "", red);
        w.cmdFichero->click();
        EXPECT_EQ(w.lstParcelas->count(), 1);
        w.cmdSelParc[1]->click();
        w.optMachaca[1]->click();
        guion.MsgBox("Importación Terminada");
        w.cmdTerminar->click();
        return w.result();
    });
    ASSERT_TRUE(f->mnuImportar->isEnabled());
    f->mnuImportar->trigger();
    EXPECT_TRUE(importa);
    SinErrores("importación");
    EXPECT_EQ(GetSetting(kApp, "Horticolas", "OptMachak"), "1");

    // A new value in a list of the list editor.
    const QString valor = "Franco arenoso de la instalación";
    int filas = -1;
    guion.Ventana("frmOpenList", [&](QDialog& d) {
        auto& l = static_cast<frmOpenList&>(d);
        filas = l.Adodc1->Filas();
        l.cmdNuevo->click();
        l.txtEntrada->setText(valor);
        l.cmdAceptarStd->click();
        EXPECT_EQ(l.Adodc1->Filas(), filas + 1);
        return 0;
    });
    ASSERT_TRUE(f->mnuEditListas->isEnabled());
    f->mnuEditListas->trigger();
    SinErrores("editor de listas");
    EXPECT_GE(filas, 0);
    EXPECT_EQ(Cuenta(datos, "SELECT COUNT(*) FROM Z_DATOS_PAR WHERE DESCDATO = '" + valor + "'"), 1);

    // The withdrawn releases of the pepper greenhouse's entity printed to a PDF.
    ASSERT_TRUE(IrA(f, "04", "902", 2024, "013-00102-02-001", "Invernadero Pimiento"));
    const QString pdf = Salida("bajas.pdf");
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().setArchivoPDF(pdf);
    guion.Ventana("dlgImpresora", [](QDialog& d) {
        auto& p = static_cast<dlgImpresora&>(d);
        p.cboImpresoras->setCurrentIndex(p.cboImpresoras->findText("PDF"));
        return int(QDialog::Accepted);
    });
    guion.Ventana("frmImprSp", [&](QDialog& d) {
        auto& v = static_cast<frmImprSp&>(d);
        guion.MsgBox("Documento enviado a la impresora");
        v.cmdImprimir->click();
        v.cmdCancelar->click();
        return 0;
    });
    f->mnuBajaLuchaBio->trigger();
    SinErrores("impresión");
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // Back to the start window and on to the processing tomato: its first start, and the
    // Rorudiz export, which reads the shipped codes database.
    Cierra(f);
    {
        BDatos codigos;
        ASSERT_EQ(codigos.Abrir(programa + "/URorudiz.mdb", "Bexolun4728"), 1);
        EXPECT_TRUE(codigos.SoloLectura());
    }
    f = Entra(11, "Tomat");
    ASSERT_NE(f, nullptr) << guion.Errores().join('\n').toStdString();
    SinErrores("arranque del tomate");
    const QString rorudiz = Salida("tomate.txt");
    EnExportacion(f, 3, [&](frmExpImp& w) {
        guion.Espera("InputBox", "Entidad Remitente:", "Coop");
        w.cmdRemitente->click();
        w.optCriterio[0]->click();
        w.cmdAddTodos->click();
        guion.Espera("Guardar", "Exportación Rorudiz", rorudiz).MsgBox("Exportación terminada");
        w.cmdExpRorudiz->click();
    });
    SinErrores("exportación Rorudiz");
    EXPECT_GT(QFileInfo(rorudiz).size(), 0);
    Cierra(f);
    afrmIntro::Descarga();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Every shipped database still opens read-only only.
    for (const QString& n : QDir(programa).entryList({"*.MDB", "*.mdb", "*.ejp"}, QDir::Files)) {
        SCOPED_TRACE(n.toStdString());
        BDatos bd;
        ui::GuionUI g;
        g.AceptaMensajes();   // the auxiliary files carry a password: the opening may refuse
        if (bd.AbrirGrupo(programa + "/" + n) == 1) {
            EXPECT_TRUE(bd.SoloLectura());
        }
    }
}

}  // namespace
