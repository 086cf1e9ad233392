// Saves of the main window's own that fail for a cause of the file system: the data password
// under another program's write, a full disk and a replaced file, and the settings file that
// takes no writes. Each says why, and the settings file is named once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <iostream>
#include <optional>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/frmClave.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {
class GuardadosFallos : public PruebaVentanaPrincipal {};
}   // namespace

TEST_F(GuardadosFallos, LaContraseniaQueNoSeGuardaDiceLaCausa)
{
    for (const FalloEscritura& c : kFallosEscritura) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        std::optional<DiscoPequenio> disco;
        if (c.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, c.nombre)) {
            ASSERT_FALSE(disco->Montado());
            continue;
        }
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        {
            const FalloProvocado fallo(c, ruta, f->BDDatos, disco ? &*disco : nullptr);
            ui::GuionUI guion;
            guion.Ventana("frmClave", [](QDialog& d) {
                auto& v = static_cast<frmClave&>(d);
                v.txtCodigo[0]->setText("pw");
                v.txtCodigo[1]->setText("pw");
                v.cmdAceptar->click();
                return 1;
            });
            guion.MsgBox(QString::fromUtf8(c.causa), ui::vbCancel);
            f->mnuClave_Click();
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
            ASSERT_EQ(guion.Mostrados().size(), 1);
            EXPECT_TRUE(guion.Mostrados()[0].texto.startsWith(QString::fromUtf8("No se ha podido guardar la contraseña")))
                << guion.Mostrados()[0].texto.toStdString();
            EXPECT_EQ(guion.Mostrados()[0].estilo & 7, c.reintento ? int(ui::vbRetryCancel) : int(ui::vbOKOnly));
        }
        EXPECT_EQ(gClave, "");
        EXPECT_EQ(f->mnuClave->text(), QString::fromUtf8("Establecer contraseña para la B. datos"));
        {
            ui::GuionUI guion;
            guion.AceptaMensajes();
            f->close();
            delete frmMain::Instancia();
        }
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        EXPECT_EQ(FilasDe(bd, "SELECT CLAVE FROM 0VERSION ORDER BY rowid DESC").value(0, "<sin filas>"), "~");
    }
}

// A settings file that takes no writes (one nothing may change, one on a full disk) is named
// with its cause at the first write refused, and only then: the close's ten settings and a
// second close say nothing more.
TEST_F(GuardadosFallos, AjustesQueNoSeEscribenSeDicenUnaVez)
{
    const TemporalEnDisco enDisco;   // chattr +i needs a disk's file system
    struct Caso {
        const char* nombre;
        const char* causa;
        bool lleno;   // the settings file on a full disk; otherwise made immutable
    };
    for (const Caso& c : {Caso{"sólo lectura", "no tiene permiso de escritura", false},
                          Caso{"disco lleno", "el disco está lleno", true}}) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        std::optional<DiscoPequenio> disco;
        QString ajustes = qEnvironmentVariable("ULVERA_CONFIG");
        if (c.lleno) {
            disco.emplace(entorno->Ruta("ajustes"), 256);
            if (!disco->Montado()) {
                std::cout << "[ SKIPPED  ] " << c.nombre << ": no se puede montar un disco pequeño\n";
                continue;
            }
            ajustes = entorno->Ruta("ajustes/Ulvera.ini");
            qputenv("ULVERA_CONFIG", ajustes.toUtf8());
            mdlConfig::ReiniciaAjustes();
        }
        ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_FALSE(f->NomProvincia.isEmpty());   // the close writes the parcel shown
        std::optional<Inmutable> fijo;
        if (c.lleno) {
            disco->Llena();
        } else {
            fijo.emplace(ajustes);
            if (!fijo->Hecho()) GTEST_SKIP() << "the settings file cannot be made immutable here";
        }
        QStringList textos;
        for (int vez = 0; vez < 2; ++vez) {
            ui::GuionUI guion;
            if (vez == 0) guion.MsgBox("No se pueden guardar los ajustes del programa en el archivo " + ajustes);
            f->close();
            delete frmMain::Instancia();
            EXPECT_TRUE(guion.Errores().isEmpty()) << vez << ": " << guion.Errores().join('\n').toStdString();
            textos << guion.Textos();
            if (vez == 0) {
                f = Abre(10);
                ASSERT_NE(f, nullptr);
            }
        }
        ASSERT_EQ(textos.size(), 1);
        EXPECT_TRUE(textos[0].contains(QString::fromUtf8(c.causa))) << textos[0].toStdString();
        fijo.reset();
        if (disco) QFile::remove(entorno->Ruta("ajustes/relleno"));
    }
}
