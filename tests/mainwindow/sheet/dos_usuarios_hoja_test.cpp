// Two users on one data file: the operation shown in the first user's window is deleted or
// changed by the second one; what the first then types into it is not written anywhere, and the
// sheet says why.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

class HojaDosUsuarios : public PruebaVentanaPrincipal {};

// The rows of one list that the other lacks, each marked with the list it is in.
QStringList Diferencias(const QStringList& antes, const QStringList& despues)
{
    QStringList r;
    for (const QString& f : antes)
        if (!despues.contains(f)) r << "antes: " + f;
    for (const QString& f : despues)
        if (!antes.contains(f)) r << "después: " + f;
    return r;
}

}  // namespace

TEST_F(HojaDosUsuarios, LoEscritoEnUnaOperacionQueOtroBorroOCambioNoSeGuardaYSeDice)
{
    struct Caso {
        const char* nombre;
        // what the second user does to the row shown (its rowid is ?1 in the SQL)
        QStringList otro;
        const char* aviso;   // the engine's words in the message shown
    };
    const Caso casos[] = {
        // the operation deleted and a new one added, which takes the deleted row's place
        {"borrada y otra en su lugar",
         {"CREATE TEMP TABLE nueva AS SELECT * FROM D_OPC WHERE _rowid_ = ?1",
          "UPDATE nueva SET TIPOMUESTREO = 'RIEGO', DIAJES = DIAJES + 4, DIAJUL = DIAJUL + 4, DATO1 = 'Goteo', "
          "DATO2 = 'Pozo', DATOCLAVE = 'Goteo'",
          "DELETE FROM D_OPC WHERE _rowid_ = ?1",
          "INSERT INTO D_OPC (_rowid_, {cols}) SELECT ?1, {cols} FROM nueva"},
         "El registro se ha eliminado."},
        {"borrada", {"DELETE FROM D_OPC WHERE _rowid_ = ?1"}, "El registro se ha eliminado."},
        // the datum the first user then types in ({obs}: its column)
        {"cambiada", {"UPDATE D_OPC SET {obs} = 'CAMBIADO EN B' WHERE _rowid_ = ?1"},
         "usted y otro usuario están intentando cambiar los mismos datos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        QTabBar* barra = f->tbsDatos->barra;
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(3).center());   // "Operaciones"
        // an operation whose sheet has the observations box
        QLineEdit* obs = nullptr;
        for (int i = 0; i < f->cmbFechas[2]->count() && !obs; ++i) {
            Elige(f->cmbFechas[2], i);
            obs = CajaOpc(f, "Observaciones");
        }
        ASSERT_NE(obs, nullptr);
        QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
        ASSERT_NE(candado, nullptr);
        QTest::mouseClick(candado, Qt::LeftButton);
        ASSERT_EQ(f->EstadoBD, 1);

        // the second user, on a handle of his own
        BDatos b;
        ASSERT_EQ(b.AbrirGrupo(ruta), 1);
        const QString clave = QString("CODPROVINCIA = '%1' AND CODTERMINO = '%2' AND CODPARCELA = '%3' AND "
                                      "TIPOMUESTREO = '%4' AND DIAJES = %5")
                                  .arg(f->RecFichas[2].Valor("CODPROVINCIA").toString(),
                                       f->RecFichas[2].Valor("CODTERMINO").toString(),
                                       f->RecFichas[2].Valor("CODPARCELA").toString(),
                                       f->RecFichas[2].Valor("TIPOMUESTREO").toString(),
                                       f->RecFichas[2].Valor("DIAJES").toString());
        const QStringList fila = FilasDe(b, "SELECT _rowid_ FROM D_OPC WHERE " + clave);
        ASSERT_EQ(fila.size(), 1);
        const QString cols = "\"" + b.Campos("D_OPC").join("\",\"") + "\"";
        const auto caja = std::find(f->txtDOpc.begin(), f->txtDOpc.end(), obs);
        const QString columnaObs = "DATO" + QString::number(caja - f->txtDOpc.begin());
        for (QString s : c.otro)
            b.conexion()->ejecuta(s.replace("?1", fila[0]).replace("{cols}", cols).replace("{obs}", columnaObs));
        const QString todo = "SELECT _rowid_, * FROM D_OPC ORDER BY _rowid_";
        const QStringList antes = FilasDe(b, todo);

        {
            ui::GuionUI g;
            g.MsgBox("No se puede guardar la ficha.");
            QTest::mouseClick(obs, Qt::LeftButton);
            QTest::keyClicks(obs, "ESCRITO EN A");
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());   // another tab
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            ASSERT_EQ(g.Mostrados().size(), 1);
            EXPECT_TRUE(g.Mostrados()[0].texto.contains(QString::fromUtf8(c.aviso)))
                << g.Mostrados()[0].texto.toStdString();
        }
        EXPECT_EQ(barra->currentIndex(), 0);   // told, the window went on to the tab clicked
        EXPECT_EQ(Diferencias(antes, FilasDe(b, todo)), QStringList());
        {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbNo);
            f->close();
            delete f;
        }
        EXPECT_EQ(Diferencias(antes, FilasDe(b, todo)), QStringList()) << "al cerrar";
    }
}
