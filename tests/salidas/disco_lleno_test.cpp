// Every file the program writes for the user, written onto a disk with no room left and onto
// one with room for half of it, over an earlier file of the same name: the earlier file stays
// byte for byte, the message names the cause and the file chosen, no success message follows,
// and no temporary file is left beside it. Each writer is reached from its window, started
// from the main window on a shipped example.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <iostream>
#include <optional>

#include "../exchange/mobileimport/FixtureDAFE.h"
#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "charts/window/frmGraficas.h"
#include "climate/frmClimaEI2.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/mobileimport/frmImpDAFE.h"
#include "exchange/window/frmExpImp.h"
#include "lists/frmOpenList.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "registers/frmAgenda.h"

namespace {

// The cause a full disk is named by.
const QString kDiscoLleno = QStringLiteral("el disco está lleno");

// Runs the writers under Spain's Spanish as the default locale, which belongs to the whole process
// and so has to be put back for the tests that follow.
class DiscoLleno : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        // A default-constructed QLocale is a copy of the current default, so it must be taken
        // before the next line changes it.
        localeAntes = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    }
    void TearDown() override
    {
        // The base class closes down first, still under the Spanish locale the test ran with.
        PruebaVentanaPrincipal::TearDown();
        QLocale::setDefault(localeAntes);
    }
    QLocale localeAntes;
};

// The exchange window's entries, for the writers' table.
struct Ventanas : PruebaVentanaPrincipal {
    using PruebaVentanaPrincipal::EnExportacion;
};

// One writer: the crop whose example is opened, how the user starts the write into a folder
// (the prompts it answers are queued on the script), and the message that says it went well
// (none for writers that say nothing then).
struct Escritor {
    // Labels the failures and also goes into the folder names, so it must be unique in the table
    // and valid in a path.
    const char* nombre;
    const char* cultivo;
    // Run three times for each writer on the same main window: into a normal folder, onto a full
    // disk and onto one with half the room. It must therefore leave the window ready to be used
    // again.
    std::function<void(frmMain*, ui::GuionUI&, const QString& carpeta)> escribe;
    // Looked for inside the messages: exactly one must contain it on the normal disk and none on
    // the small ones. When empty, both checks are skipped.
    const char* exito;
};

// The chart window of the tomato greenhouse with one sampling curve drawn; 'accion' runs in it.
void EnGraficas(frmMain* f, ui::GuionUI& g, const std::function<void(frmGraficas&)>& accion)
{
    // Only queued here; it runs while mnuGraficas_Click below has the window open, so 'accion',
    // captured by reference, is still alive.
    g.Ventana("frmGraficas", [&](QDialog& d) {
        auto& v = static_cast<frmGraficas&>(d);
        v.resize(1000, 700);
        v.optTipo_Click(1);
        v.cmbMuestreos->setCurrentIndex(0);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand here and for the data box.
        emit v.cmbMuestreos->activated(0);
        v.cmbDatos->setCurrentIndex(0);
        emit v.cmbDatos->activated(0);
        v.cmdRepresentar->click();
        accion(v);
        return 0;
    });
    f->mnuGraficas_Click();
}

// The exchange window's data-database export (entry 1) or network export (entry 2), of every
// parcel of the example.
void ExportaBase(frmMain* f, ui::GuionUI& g, const QString& carpeta, int entrada)
{
    // The setting is kept under the crop in gCultivo, so the example must already be open when
    // this runs.
    SaveSetting(mdlConfig::kApp, mdlVariables::gCultivo, "EntidadRemit", "COOP");
    Ventanas::EnExportacion(g, f, entrada, [&](frmExpImp& w) {
        const QString ruta = carpeta + (entrada == 1 ? "/COOP_exportada.MDB" : "/COOP_Al.MDB");
        // The answer to the save prompt is queued before the clicks that bring the prompt up.
        g.Espera("Guardar", entrada == 1 ? "Base datos Exportación" : "Base datos Exportación parcelas VESO", ruta);
        // Entry 1 needs its parcels picked, all of them, before finishing; entry 2 does its export
        // from a single button.
        if (entrada == 1) {
            w.optCriterio[0]->click();
            w.cmdAddTodos->click();
            w.cmdTerminar1->click();
        } else {
            w.cmdMultiExpVESO->click();
        }
    });
}

// In a new row, queue the answers before the action that asks for them, and make every output land
// in 'carpeta': the test learns what a writer makes by listing that folder. Input files must stay
// outside it.
const Escritor kEscritores[] = {
    {"agenda", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) {
         g.Ventana("frmAgenda", [](QDialog& d) {
             static_cast<frmAgenda&>(d).mnuExportar->trigger();
             return 0;
         });
         g.Espera("Guardar", "Fichero Exportación", carpeta + "/Agenda Ulvera.TXT");
         f->mnuAgenda->trigger();
     },
     "Exportación agenda terminada"},
    {"cuadernos", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) {
         g.Ventana("frmCuadernExp", [](QDialog& d) {
             static_cast<frmCuadernExp&>(d).mnuExportar->trigger();
             return 0;
         });
         g.Espera("Guardar", "", carpeta + "/Cuadernos.TXT");
         f->mnuCuaderno->trigger();
     },
     "Exportación Cuadernos terminada"},
    {"lista de operaciones", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) {
         // The user picks only a folder here, so the file name is the program's own and the test
         // takes it from the run on the normal disk.
         g.Ventana("frmOpenList", [&](QDialog& d) {
             auto& l = static_cast<frmOpenList&>(d);
             l.cmdExp->click();
             RespondeSelDir(g, carpeta);
             l.chkLista[2]->click();
             l.cmdAceptarEI->click();
             return 0;
         });
         // Built directly instead of from a menu, so it has to be given the main window's database
         // before it is shown.
         frmOpenList editor(f);
         editor.BD = &f->BDDatos;
         int lista = 1;
         QString a, b;
         editor.Mostrar(lista, a, b);
     },
     "Exportación terminada"},
    {"fichero de gráfica", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) {
         g.Espera("Guardar", "", carpeta + "/tomate.GRV");
         EnGraficas(f, g, [](frmGraficas& v) { v.mnuSave_Click(); });
     },
     ""},
    {"imagen de gráfica", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) {
         g.Espera("Guardar", "", carpeta + "/tomate.png");
         EnGraficas(f, g, [](frmGraficas& v) { v.mnuBMP->trigger(); });
     },
     ""},
    {"fichero de clima", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) {
         g.Ventana("frmClimaEI2", [&](QDialog& d) {
             auto& v = static_cast<frmClimaEI2&>(d);
             RespondeSelDir(g, carpeta);
             // One station is enough to produce output. The example must have at least one, as
             // topLevelItem gives null on an empty tree.
             v.lvwEstaciones->topLevelItem(0)->setCheckState(0, Qt::Checked);
             v.cmdExportar->click();
             return 0;
         });
         frmClimaEI2 v(f);
         v.BD = &f->BDDatos;
         v.Mostrar();
     },
     "Exportación Terminada"},
    {"base de datos exportada", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) { ExportaBase(f, g, carpeta, 1); },
     "Exportación Terminada"},
    {"base de datos de la red", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) { ExportaBase(f, g, carpeta, 2); },
     "Operación terminada"},
    {"base de datos de la importación del móvil", "Horticolas",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) {
         // The input goes beside the folder, not in it: for '.../normal' it is
         // '.../campo-normal.TXT'. Inside, it would be listed as an output and would need room on
         // the small disk.
         const QString campo = QFileInfo(carpeta).absolutePath() + "/campo-" + QFileInfo(carpeta).fileName() + ".TXT";
         fixdafe::EscribeFichero(campo, fixdafe::FicheroHorticolas());
         g.Ventana("frmImpDAFE", [&](QDialog& d) {
             auto& w = static_cast<frmImpDAFE&>(d);
             g.Espera("Abrir", "", campo);
             w.cmdAbreFichero->click();
             w.txtCod[2]->setText("12345");
             g.MsgBox("Seleccione la localización y nombre");
             g.Espera("Guardar", "", carpeta + "/OPI_nueva.MDB");
             // On the normal disk the file is not there yet and no such question is expected; on
             // the small disks the earlier file brings it up, and the answer yes lets the write go
             // ahead over it.
             if (QFile::exists(carpeta + "/OPI_nueva.MDB")) g.MsgBox("Ya existe el fichero", ui::vbYes);
             g.MsgBox("Confirmar la apertura de", ui::vbYes);
             w.cmdImportar[0]->click();
             w.cmdCancelar->click();
             return 0;
         });
         f->mnuImpDAFE->trigger();
     },
     "Se ha creado la siguiente Base de Datos"},
    {"par de ficheros Rorudiz", "TomateI",
     [](frmMain* f, ui::GuionUI& g, const QString& carpeta) {
         SaveSetting(mdlConfig::kApp, mdlVariables::gCultivo, "EntidadRemit", "Coop");
         Ventanas::EnExportacion(g, f, 3, [&](frmExpImp& w) {
             w.optCriterio[0]->click();
             w.cmdAddTodos->click();
             // One name is chosen for the whole export; whatever files come of it are found by
             // listing the folder, and each is checked.
             g.Espera("Guardar", "Exportación Rorudiz", carpeta + "/tomate.txt");
             w.cmdExpRorudiz->click();
         });
     },
     "Exportación terminada"},
};

// A file that cannot be opened gives a marker text instead of empty bytes, so an earlier file that
// has vanished never compares equal to its old contents.
QByteArray Contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se lee>");
}

// Every name in a folder, hidden ones included.
QStringList Nombres(const QString& carpeta)
{
    // Without the Hidden and System flags a leftover temporary file with a dot name would go
    // unnoticed.
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// An earlier file under each name, told apart by its name.
void EscribeAnteriores(const QString& carpeta, const QStringList& nombres)
{
    // The ASSERT inside leaves only this function, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    for (const QString& n : nombres) {
        // Closed at the end of each turn, which flushes the text to disk before the test reads it
        // back.
        QFile f(carpeta + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("un archivo anterior de nombre " + n.toUtf8() + " que no se debe perder\r\n");
    }
}

TEST_F(DiscoLleno, CadaEscritorDejaElArchivoAnteriorYDiceLaCausa)
{
    {
        // A trial mount in a block of its own, before any window is opened: where it fails the
        // whole test is skipped instead of failing at the first writer.
        DiscoPequenio prueba(entorno->Ruta("prueba"), 64);
        if (!prueba.Montado()) GTEST_SKIP() << "a small disk of its own (tmpfs) cannot be mounted here";
    }
    for (const Escritor& e : kEscritores) {
        SCOPED_TRACE(e.nombre);
        frmMain* f = AbreEnMundoNuevo(e.cultivo);
        ASSERT_NE(f, nullptr);
        mdlVariables::gSepDecimal = ",";
        // These writers start from a chosen parcel; the TomateI one works from whatever the window
        // opens on.
        if (QString(e.cultivo) == "Horticolas") {
            ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));
        }

        // On a disk with room: what the write makes, and its size.
        const QString normal = entorno->Ruta("normal");
        QDir().mkpath(normal);
        // What this first run leaves sets up the disk runs: the names to write beforehand and to
        // compare, and the size that decides how much room is left.
        QStringList salidas;
        qint64 total = 0;
        {
            ui::GuionUI g;
            g.AceptaMensajes();
            e.escribe(f, g, normal);
            salidas = Nombres(normal);
            // With no outputs the loops over them below would check nothing, so the test stops
            // here and shows the messages.
            ASSERT_FALSE(salidas.isEmpty()) << g.Textos().join("\n").toStdString();
            for (const QString& n : salidas) total += QFileInfo(normal + "/" + n).size();
            std::cout << "[ ESCRITOR ] " << e.nombre << ": " << salidas.join(", ").toStdString() << ", " << total
                      << " bytes\n";
            if (*e.exito) {
                EXPECT_TRUE(g.Textos().filter(QString::fromUtf8(e.exito)).size() == 1)
                    << g.Textos().join("\n").toStdString();
            }
        }

        // The two runs fail at different moments: with no room at the first data written, with
        // half the room when part of the output may already be on disk.
        for (const bool mitad : {false, true}) {
            SCOPED_TRACE(mitad ? "sitio para la mitad" : "disco lleno");
            // A folder for each writer and run, as in 'disco-lista_de_operaciones-0' for the full
            // disk and '-1' for the half one.
            const QString carpeta = entorno->Ruta(QString("disco-%1-%2").arg(e.nombre).arg(mitad).replace(' ', '_'));
            // In KiB: one and a half times the output plus 512, so the earlier files fit before
            // the filling. For an output of 102400 bytes, 150 + 512 = 662.
            DiscoPequenio disco(carpeta, int(total * 3 / 2 / 1024) + 512);
            ASSERT_TRUE(disco.Montado());
            ASSERT_NO_FATAL_FAILURE(EscribeAnteriores(carpeta, salidas));
            // Read back from the disk before it is filled, to compare with what is there after the
            // write.
            QMap<QString, QByteArray> antes;
            for (const QString& n : salidas) antes[n] = Contenido(carpeta + "/" + n);
            // Takes up the disk except for the bytes given: 0, or 51200 for an output of 102400.
            // It has to come after the earlier files are written, which need room themselves.
            disco.Llena(mitad ? total / 2 : 0);

            ui::GuionUI g;
            g.AceptaMensajes();
            e.escribe(f, g, carpeta);
            const QString textos = g.Textos().join("\n");

            for (const QString& n : salidas) EXPECT_EQ(Contenido(carpeta + "/" + n), antes[n]) << n.toStdString();
            // The file that takes up the disk is expected too. It is added to a copy, as 'salidas'
            // is used again, and the list is then sorted because Nombres returns the names in
            // order. One name more or less fails the comparison.
            QStringList quedan = QStringList(salidas) << "relleno";
            quedan.sort();
            EXPECT_EQ(Nombres(carpeta), quedan) << "archivos que quedan";
            EXPECT_TRUE(textos.contains(kDiscoLleno)) << textos.toStdString();
            // The full path of one of the outputs is enough, since a writer that makes several
            // files may stop at the first that does not fit.
            bool nombrado = false;
            for (const QString& n : salidas) nombrado = nombrado || textos.contains(carpeta + "/" + n);
            EXPECT_TRUE(nombrado) << "el mensaje no nombra el archivo elegido: " << textos.toStdString();
            if (*e.exito) {
                EXPECT_FALSE(textos.contains(QString::fromUtf8(e.exito))) << textos.toStdString();
            }
        }
    }
}

}  // namespace
