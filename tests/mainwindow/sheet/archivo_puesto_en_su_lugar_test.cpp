// Another program puts a copy of the data file in its place while the main window has it open,
// after a datum was saved into the file opened. The list editor opened afterwards works no more on
// the file put there than any other window does: its opening is refused with the same words as
// every write into that file, and nothing of the session (nor the log the open file keeps beside
// it) reaches the copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <cstdio>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "lists/RejillaListas.h"
#include "lists/frmOpenList.h"
#include "mainwindow/shell/frmMain.h"

namespace {

const QString kParral = "031-00008-01-002";
const char* const kSustituido = "ya no es el archivo que se abrió";

QByteArray Bytes(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ArchivoPuestoEnSuLugar : public PruebaVentanaPrincipal {};

}   // namespace

// Vegetables: a copy C of the data file kept before the program opens it; "Parral Melón" →
// "Desbloquear" → "Observaciones" "OBS Y2" → "Bloquear"; C renamed over the data file; then
// "Herramientas" → "Modificar listas de datos" and "Salir", with no edit or after a residue limit
// typed into the L.M.R. grid. The editor's opening is refused naming the file, a limit typed is
// refused as well, and C is left byte for byte as it was, the main window closed too.
TEST_F(ArchivoPuestoEnSuLugar, ElEditorDeListasNoTrabajaEnLaCopiaPuestaEnLugarDelArchivo)
{
    struct Caso {
        const char* nombre;
        bool editaLimite;   // a limit typed in the L.M.R. grid before "Salir"
    };
    const Caso casos[] = {{"Salir sin editar", false}, {"un L.M.R. tecleado", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        const QString sqlLimites = "SELECT * FROM LMR ORDER BY M_ACTIVA";
        QStringList limites;
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            limites = FilasDe(bd, sqlLimites);
        }
        ASSERT_FALSE(limites.isEmpty());
        const QString copia = ruta + ".C";
        ASSERT_TRUE(QFile::copy(ruta, copia));
        const QByteArray bytesCopia = Bytes(copia);
        ASSERT_FALSE(bytesCopia.isEmpty());

        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        f->show();
        QApplication::processEvents();
        ASSERT_TRUE(IrA(f, "04", "066", 2024, kParral, "Parral Melón"));
        int obs = 0;
        for (int i = 1; i < int(f->lblDParc.size()) && obs == 0; ++i)
            if (f->lblDParc[i] && f->lblDParc[i]->text().trimmed() == "Observaciones") obs = i;
        ASSERT_GT(obs, 0);
        const QString campo = f->DatosParc[obs].CampoDatoParc;
        {
            ui::GuionUI g;
            f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
            ASSERT_EQ(f->EstadoBD, 1);
            f->txtDParc[obs]->setText("OBS Y2");
            f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear": saved
            EXPECT_NE(f->EstadoBD, 1);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        }
        // another program: the copy renamed over the data file
        ASSERT_EQ(std::rename(QFile::encodeName(copia).constData(), QFile::encodeName(ruta).constData()), 0);

        {
            ui::GuionUI g;
            bool vista = false;
            g.MsgBox(QString::fromUtf8(kSustituido), ui::vbOK);   // the editor's opening
            if (c.editaLimite) {
                g.MsgBox(QString::fromUtf8(kSustituido), ui::vbOK);   // the limit's write
                g.MsgBox("¿Cerrar la ventana sin guardar?", ui::vbYes);
            }
            g.Ventana("frmOpenList", [&](QDialog& d) {
                auto& e = static_cast<frmOpenList&>(d);
                vista = true;
                d.show();
                QApplication::processEvents();
                if (c.editaLimite) {
                    QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(7).center());   // "L.M.R."
                    QApplication::processEvents();
                    const QModelIndex celda = e.Adodc1->index(0, 1);
                    if (!celda.isValid()) {
                        ADD_FAILURE() << "la rejilla de L.M.R. no muestra el límite";
                    } else {
                        e.DataGrid1->setCurrentIndex(celda);
                        QTest::keyClick(e.DataGrid1, Qt::Key_F2);
                        if (auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                            caja->selectAll();
                            QTest::keyClicks(caja, "0,05");
                        } else {
                            ADD_FAILURE() << "la celda no se abrió";
                        }
                    }
                }
                QTest::mouseClick(e.cmdSalir, Qt::LeftButton);
                for (int k = 0; k < 5; ++k) QApplication::processEvents();
                return 0;
            });
            f->mnuEditListas->trigger();
            QApplication::processEvents();
            EXPECT_TRUE(vista);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            EXPECT_EQ(g.PasosPendientes(), 0);
        }
        EXPECT_TRUE(Bytes(ruta) == bytesCopia) << "el editor escribió en el archivo puesto en lugar del abierto";
        {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbYes);
            f->close();
            delete f;
        }
        EXPECT_TRUE(Bytes(ruta) == bytesCopia) << "al cerrar, el archivo puesto en su lugar cambió";
        EXPECT_FALSE(QFileInfo::exists(ruta + "-wal") && QFileInfo(ruta + "-wal").size() > 0)
            << "queda un registro junto al archivo puesto en su lugar";
        BDatos despues;   // the file as anyone opening it now finds it
        ASSERT_EQ(despues.AbrirGrupo(ruta), 1);
        EXPECT_EQ(FilasDe(despues, "SELECT COUNT(*) FROM D_PARCELAS WHERE " + campo + " = 'OBS Y2'"),
                  QStringList{"0"});
        EXPECT_EQ(FilasDe(despues, sqlLimites), limites);
    }
}
