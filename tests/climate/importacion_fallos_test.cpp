// Climate files imported from the climate sheet while the data file takes no writes (another
// program holding it, a full disk, the file replaced while open): the network's daily files and
// the station-year files.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <optional>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "climate/FicheroSecuencial.h"
#include "climate/frmActClima.h"
#include "climate/frmActKOR.h"
#include "climate/frmHojaClima.h"
#include "climate/mdlClima.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

class ImportacionFallos : public PruebaVentanaPrincipal {};

// A network file whose days the data file refuses is told with the cause, with the offer to try
// again where trying may mend it, and the import stops there: neither the station nor any of
// its days is stored. Once the file takes writes again, the same import stores the file whole.
TEST_F(ImportacionFallos, UnFicheroQueElArchivoRechazaNoSeGuardaAMedias)
{
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        NuevoEntorno();
        QString ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        std::optional<DiscoPequenio> disco;
        if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, fallo.nombre)) {
            ASSERT_FALSE(disco->Montado());
            continue;
        }
        const QString red = entorno->Ruta("red");
        QDir().mkpath(red);
        // a year of days each: more than a disk's last free block holds
        for (const char* estacion : {"CO101", "CO102"}) {
            QFile fi(red + "/" + estacion + ".txt");
            ASSERT_TRUE(fi.open(QIODevice::WriteOnly));
            const QString c = QString::fromLatin1(estacion);
            QStringList lineas{"FECHA   DIA  " + c + "TMax " + c + "TMin " + c + "Precip", "           (ºC)   (ºC)   (mm)"};
            for (int dia = 1; dia <= 365; ++dia)
                lineas << QDate(2010, 1, 1).addDays(dia - 1).toString("dd/MM/yy") + " " +
                              QString::number(dia).rightJustified(3, '0') + " 12.4 3.0 0.0";
            fi.write(mdlClima::CodificaTexto(lineas.join("\r\n") + "\r\n"));
        }
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        const bool mendable = !QString(fallo.nombre).contains("sustituido");
        ui::GuionUI guion;
        guion.Ventana("frmHojaClima", [&](QDialog& d) {
            auto& h = static_cast<frmHojaClima&>(d);
            auto importa = [&] {
                RespondeSelDir(guion, red);
                guion.Ventana("frmActKOR", [](QDialog& k) {
                    static_cast<frmActKOR&>(k).cmdTerminado->click();
                    return 1;
                });
                h.mnuImpKOR->trigger();
            };
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox(QString::fromUtf8(fallo.causa), ui::vbCancel);
                importa();
            }
            EXPECT_EQ(guion.PasosPendientes(), 0);
            const QList<ui::Mostrado> mostrados = guion.Mostrados();
            if (!mostrados.isEmpty()) {
                const ui::Mostrado& m = mostrados.back();
                EXPECT_TRUE(m.texto.startsWith("No se ha importado nada del fichero " + red + "/CO101.txt"))
                    << m.texto.toStdString();
                EXPECT_EQ(m.estilo & 7, fallo.reintento ? int(ui::vbRetryCancel) : int(ui::vbOKOnly));
            } else {
                ADD_FAILURE() << "sin aviso";
            }
            if (mendable) {
                guion.MsgBox("Terminada la importación de ficheros de clima");
                importa();
            }
            h.mnuSalir->trigger();
            return 0;
        });
        f->mnuEditClima->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        {
            ui::GuionUI cierre;
            cierre.AceptaMensajes();
            f->close();
            delete frmMain::Instancia();
        }
        BDatos bd;   // the file at its path, also where it was replaced under the window
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        EXPECT_EQ(FilasDe(bd, "SELECT CODESTAC, COUNT(*) FROM DATOS WHERE CODESTAC LIKE 'CO1*' GROUP BY CODESTAC "
                              "ORDER BY CODESTAC"),
                  mendable ? QStringList({"CO101|365", "CO102|365"}) : QStringList{});
        EXPECT_EQ(FilasDe(bd, "SELECT CODESTAC FROM ESTACIONES WHERE CODESTAC LIKE 'CO1*' ORDER BY CODESTAC"),
                  mendable ? QStringList({"CO101", "CO102"}) : QStringList{});
        bd.Cerrar();
    }
}

// Station-year files imported from the climate sheet ("Importar", replacing the station-years the
// file holds) while the data file refuses the write: the user is told the cause, with the offer
// to try again where trying may mend it, and the import stops there: the station-year the first
// file replaces keeps its days and nothing of the second file is stored. Once the file takes
// writes again, the same import stores both files whole.
TEST_F(ImportacionFallos, UnFicheroDeEstacionAnioQueElArchivoRechazaNoSeGuardaAMedias)
{
    const QString al07 = "SELECT COUNT(*), MIN(TempMax), MAX(TempMax) FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024";
    const QString co201 = "SELECT COUNT(*), MIN(TempMax), MAX(TempMax) FROM DATOS WHERE CODESTAC = 'CO201'";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        NuevoEntorno();
        QString ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        std::optional<DiscoPequenio> disco;
        if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, fallo.nombre)) {
            ASSERT_FALSE(disco->Montado());
            continue;
        }
        // a year of days each: more than a disk's last free block holds
        const QString carpeta = entorno->Ruta("ucl");
        QDir().mkpath(carpeta);
        const struct {
            const char *fichero, *cabecera;
            int anio;
        } ficheros[] = {{"AL072024.UCL", "\"04\",\"Almeria\",\"El Ejido\",\"AL07\",2024", 2024},
                        {"CO2012010.UCL", "\"14\",\"Cordoba\",\"Prueba\",\"CO201\",2010", 2010}};
        for (const auto& fi : ficheros) {
            QFile ucl(carpeta + "/" + fi.fichero);
            ASSERT_TRUE(ucl.open(QIODevice::WriteOnly));
            QStringList lineas{"16,12,2026,\"ULVERACLIMA\",\"ver2.0\"", fi.cabecera, "2", "\"Temperatura maxima\"",
                               "TempMax", "\"Temperatura minima\"", "TempMin"};
            for (int dia = 1; dia <= QDate(fi.anio, 1, 1).daysInYear(); ++dia)
                lineas << QString::number(dia) + ",30.5,20";
            ucl.write(mdlClima::CodificaTexto(lineas.join("\r\n") + "\r\n"));
        }
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        const QStringList antes = FilasDe(f->BDDatos, al07);
        ASSERT_NE(antes, QStringList{"366|30,5|30,5"});
        const bool mendable = fallo.reintento || fallo.enDisco;
        ui::GuionUI guion;
        guion.Ventana("frmHojaClima", [&](QDialog& d) {
            auto& h = static_cast<frmHojaClima&>(d);
            auto importa = [&] {
                RespondeSelDir(guion, carpeta);
                guion.Ventana("frmActClima", [](QDialog& k) {
                    auto& a = static_cast<frmActClima&>(k);
                    a.cmdCarpeta->click();
                    a.cmdImportar->click();
                    a.cmdSalir->click();
                    return 1;
                });
                h.mnuImportar->trigger();
            };
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox(QString::fromUtf8(fallo.causa), ui::vbCancel);
                importa();
            }
            EXPECT_EQ(guion.PasosPendientes(), 0);
            const QList<ui::Mostrado> mostrados = guion.Mostrados();
            EXPECT_EQ(mostrados.size(), 1);
            if (!mostrados.isEmpty()) {
                EXPECT_TRUE(mostrados[0].texto.startsWith("No se ha importado nada del fichero " + carpeta +
                                                          "/AL072024.UCL"))
                    << mostrados[0].texto.toStdString();
                EXPECT_EQ(mostrados[0].estilo & 7, fallo.reintento ? int(ui::vbRetryCancel) : int(ui::vbOKOnly));
            }
            BDatos otra;   // the file as anyone opening it now finds it
            EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(FilasDe(otra, al07), antes);
            EXPECT_EQ(FilasDe(otra, co201), QStringList{"0|~|~"});
            otra.Cerrar();
            if (mendable) {
                guion.MsgBox("Importados ficheros de clima");
                importa();
            }
            h.mnuSalir->trigger();
            return 0;
        });
        f->mnuEditClima->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        {
            ui::GuionUI cierre;
            cierre.AceptaMensajes();
            f->close();
            delete frmMain::Instancia();
        }
        BDatos bd;   // the file at its path, also where it was replaced under the window
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        EXPECT_EQ(FilasDe(bd, al07), mendable ? QStringList{"366|30,5|30,5"} : antes);
        EXPECT_EQ(FilasDe(bd, co201), QStringList{mendable ? "365|30,5|30,5" : "0|~|~"});
        bd.Cerrar();
    }
}

}  // namespace
