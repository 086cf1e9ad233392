// A data database that is there but does not open (cut short, its header broken) is named and
// called damaged at start, never "not found".
#include <gtest/gtest.h>

#include <QFile>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/mdlConfig.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"

namespace {
class BaseDaniada : public PruebaVentanaPrincipal {};
}   // namespace

TEST_F(BaseDaniada, SeDiceDaniadaYSeNombraEnVezDeBuscarla)
{
    struct Caso {
        const char* nombre;
        void (*dania)(const QString&);
    };
    const Caso casos[] = {{"cortada", CortaArchivo}, {"cabecera rota", RompeCabecera}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        SaveSetting("Ulvera", "Horticolas", "ProvIni", "Almería");
        c.dania(ruta);
        ui::GuionUI guion;
        guion.MsgBox("Error abriendo base de datos " + ruta);
        guion.MsgBox(QString::fromUtf8("dañad"), ui::vbNo);   // No: the program ends
        EXPECT_THROW(Abre(10), mdlArranque::FinPrograma);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        ASSERT_EQ(guion.Textos().size(), 2);
        EXPECT_TRUE(guion.Textos()[1].contains(ruta)) << guion.Textos()[1].toStdString();
        EXPECT_FALSE(guion.Textos()[1].contains("No se encuentra"));
        EXPECT_TRUE(QFile::exists(ruta));
    }
}
