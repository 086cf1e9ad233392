// A data database that is there but does not open (cut short, its header broken) is named and
// called damaged at start, never "not found".
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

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
        std::function<void(QFile&)> dania;
    };
    const Caso casos[] = {
        {"cortada", [](QFile& f) { f.resize(f.size() / 2); }},
        {"cabecera rota",
         [](QFile& f) {
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.write(QByteArray(100, '\x5a'));
             f.close();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        SaveSetting("Ulvera", "Horticolas", "ProvIni", "Almería");
        QFile f(ruta);
        c.dania(f);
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
