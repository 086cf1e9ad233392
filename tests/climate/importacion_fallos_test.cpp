// Climate files imported from the climate sheet while the data file takes no writes (another
// program holding it, a full disk, the file replaced while open).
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

}  // namespace
