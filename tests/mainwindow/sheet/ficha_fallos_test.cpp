// The parcel sheet's lock when the write fails: another program holding the file, a full disk,
// the file replaced while open. The failure is shown with its cause, the sheet stays unlocked
// with what was typed, and nothing else is loaded over it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/bd/Conexion.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

const QString kCodNorte = "012-00045-01-001";
const QString kCodSur = "013-00102-02-001";

class FichaFallos : public PruebaVentanaPrincipal {
protected:
    // The vegetables example with two parcels of 2024 as the data database at `ruta`.
    void PreparaDatos(const QString& ruta)
    {
        const QString ejemplo = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ejemplo.isEmpty());
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ejemplo), 1);
            bd.Ejecutar("DELETE FROM D_PARCELAS");
            for (const auto& [cod, nombre] : {std::pair{kCodNorte, "Invernadero Norte"}, std::pair{kCodSur, "Invernadero Sur"}})
                bd.Ejecutar(QString("INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, "
                                    "TERMCATAS, MARCA, DATO1, DATO20) VALUES ('04-902-%1', '04', '902', '%1', 2024, "
                                    "'902', 0, '%2', '10')")
                                .arg(cod, nombre));
        }
        if (ruta != ejemplo) {
            QFile::remove(ruta);
            ASSERT_TRUE(QFile::copy(ejemplo, ruta));
            SaveSetting(mdlConfig::kApp, "Horticolas", "BDLocate", QFileInfo(ruta).absolutePath() + "/");
        }
        SaveSetting(mdlConfig::kApp, "Horticolas", "ProvIni", NombreProvincia("04"));
        SaveSetting(mdlConfig::kApp, "Horticolas", "TermIni", NombreTermino("04", "902"));
        SaveSetting(mdlConfig::kApp, "Horticolas", "AñoIni", "2024");
        SaveSetting(mdlConfig::kApp, "Horticolas", "CodParcIni", kCodNorte);
        SaveSetting(mdlConfig::kApp, "Horticolas", "NomParcIni", "Invernadero Norte");
    }

    static QString Dato20(const QString& ruta, const QString& cod)
    {
        BDatos bd;
        ui::GuionUI g;
        if (bd.AbrirGrupo(ruta) != 1) return "<no abre>";
        return FilasDe(bd, "SELECT DATO20 FROM D_PARCELAS WHERE CODPARCELA = '" + cod + "'").value(0);
    }
};

}   // namespace

TEST_F(FichaFallos, UnFalloAlBloquearSeMuestraYLaFichaSigueAbiertaConLoEscrito)
{
    struct Caso {
        const char* nombre;
        const char* texto;                  // part of the message shown
        bool reintento;                     // the message offers to try again
        bool enDisco;                       // the data database on a small disk of its own
        // makes the fault on the open window; returns how to mend it (empty: it cannot be)
        std::function<std::function<void()>(frmMain*, const QString&, std::optional<BloqueoEscritura>&,
                                            DiscoPequenio*)>
            falla;
    };
    const Caso casos[] = {
        {"en uso por otro programa", "otro usuario o programa", true, false,
         [](frmMain*, const QString& ruta, std::optional<BloqueoEscritura>& b, DiscoPequenio*) -> std::function<void()> {
             b.emplace(ruta);
             EXPECT_TRUE(b->Bloqueado());
             return [&b] { b.reset(); };
         }},
        {"disco lleno", "No hay espacio suficiente en el disco", false, true,
         [](frmMain* f, const QString& ruta, std::optional<BloqueoEscritura>&, DiscoPequenio* d) -> std::function<void()> {
             // the engine's log file emptied first: rewriting its old pages needs no new space
             f->BDDatos.conexion()->ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
             d->Llena();
             return [ruta] { QFile::remove(QFileInfo(ruta).absolutePath() + "/relleno"); };
         }},
        {"archivo sustituido", "ya no es el archivo que se abrió", false, false,
         [](frmMain*, const QString& ruta, std::optional<BloqueoEscritura>&, DiscoPequenio*) -> std::function<void()> {
             const QString otra = ruta + ".otra";
             EXPECT_TRUE(QFile::copy(ruta, otra));
             EXPECT_TRUE(QFile::rename(otra, ruta) || ::rename(QFile::encodeName(otra).constData(),
                                                               QFile::encodeName(ruta).constData()) == 0);
             return {};
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        std::optional<DiscoPequenio> disco;
        QString ruta = mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB";
        if (c.enDisco) {
            const QString carpeta = entorno->Ruta("disco");
            const qint64 ejemplo = QFileInfo(mdlConfig::CarpetaPrograma() + "/ULVHorti.ejp").size();
            disco.emplace(carpeta, int(ejemplo / 1024) + 1024);
            if (!disco->Montado()) {
                // rewriting a row in place needs no new page: only a disk of its own fills up here
                std::cout << "[ SKIPPED  ] " << c.nombre << ": no se puede montar un disco pequeño\n";
                continue;
            }
            ruta = carpeta + "/ULVHorti.MDB";
        }
        PreparaDatos(ruta);
        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->CodParcela, kCodNorte);
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        f->txtDParc[20]->setText("777");
        std::optional<BloqueoEscritura> bloqueo;
        const std::function<void()> arregla = c.falla(f, ruta, bloqueo, disco ? &*disco : nullptr);
        {
            ui::GuionUI g;
            g.MsgBox(QString::fromUtf8(c.texto), ui::vbCancel);
            f->tlbOpciones_ButtonClick("AbrirBD");   // the lock button
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            ASSERT_EQ(g.Mostrados().size(), 1);
            EXPECT_TRUE(g.Mostrados()[0].texto.contains("No se puede guardar la ficha"));
            EXPECT_EQ(g.Mostrados()[0].estilo & 7, c.reintento ? int(ui::vbRetryCancel) : int(ui::vbOKOnly));
        }
        EXPECT_EQ(f->EstadoBD, 1);
        EXPECT_TRUE(f->txtDParc[20]->isEnabled());
        EXPECT_EQ(f->txtDParc[20]->text(), "777");
        EXPECT_TRUE(f->BotonToolbar("AbrirBD")->isChecked());
        {
            // another parcel is not loaded over what was typed: the combo stays on the parcel shown
            ui::GuionUI g;
            g.MsgBox(QString::fromUtf8(c.texto), ui::vbCancel);
            const int otra = Items(f->cmbParcelas).indexOf(f->cmbParcelas->currentText()) == 0 ? 1 : 0;
            Elige(f->cmbParcelas, otra);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            EXPECT_EQ(f->CodParcela, kCodNorte);
            EXPECT_TRUE(f->cmbParcelas->currentText().contains("Invernadero Norte"));
            EXPECT_EQ(f->txtDParc[20]->text(), "777");
            EXPECT_EQ(f->EstadoBD, 1);
        }
        if (arregla) {
            arregla();
            ui::GuionUI g;
            EXPECT_TRUE(f->mnuCerrarBD_Click());
            EXPECT_EQ(f->EstadoBD, -1);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        }
        {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbYes);
            f->close();
            delete f;
        }
        // mended, the lock wrote the typed value; the file put in place was never written
        EXPECT_EQ(Dato20(ruta, kCodNorte), arregla ? "777" : "10");
    }
}

// A click that goes to a parcel of another municipality (its node in the tree, the previous
// parcel's button), or to another data tab, while the sheet shown cannot be saved: the failure is
// shown and the window stays wholly on the parcel and sheet shown, with what was typed; the tree,
// the place combos and the tab bar stand on it again. Mended, the same click moves the window
// wholly, still unlocked.
TEST_F(FichaFallos, IrAOtraParcelaQueNoSeGuardaDejaLaVentanaEnLaMostrada)
{
    const QString kCodOtra = "031-00008-01-002";   // in another municipality
    const QString kNodoNorte = "k04-902-" + kCodNorte, kNodoOtra = "k04-066-" + kCodOtra;
    for (const bool porArbol : {true, false})
        for (const FalloEscritura& c : kFallosEscritura) {
            SCOPED_TRACE(std::string(porArbol ? "árbol, " : "parcela previa, ") + c.nombre);
            NuevoEntorno();
            QString ruta = mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB";
            PreparaDatos(ruta);
            {
                BDatos bd;
                ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
                bd.Ejecutar("INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, TERMCATAS, "
                            "MARCA, DATO1, DATO20) VALUES ('04-066-" + kCodOtra + "', '04', '066', '" + kCodOtra +
                            "', 2024, '066', 0, 'Parral Melón', '20')");
            }
            std::optional<DiscoPequenio> disco;
            if (c.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, c.nombre)) continue;
            frmMain* f = Abre(10);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->BDDatos.Ruta(), ruta);
            ASSERT_TRUE(IrA(f, "04", "066", 2024, kCodOtra, "Parral Melón"));   // the previous parcel
            ASSERT_TRUE(IrA(f, "04", "902", 2024, kCodNorte, "Invernadero Norte"));
            if (!f->chkVerArbol->isChecked()) QTest::mouseClick(f->chkVerArbol, Qt::LeftButton);
            QTreeWidget* arbol = f->trvParcelas;
            auto pulsa = [arbol](const QString& clave) {
                QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(arbol, clave);
                if (!n) return ADD_FAILURE() << "sin nodo " << clave.toStdString();
                arbol->scrollToItem(n);
                QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(n).center());
            };
            auto vaALaOtra = [&] {
                if (porArbol) pulsa(kNodoOtra);
                else QTest::mouseClick(f->cmdHistParc, Qt::LeftButton);
            };
            {
                // the other municipality opened by its arrow reads its parcel
                QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(arbol, "k04-066");
                ASSERT_NE(n, nullptr);
                const QRect r = arbol->visualItemRect(n);
                QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                                  QPoint(r.left() - arbol->indentation() / 2, r.center().y()));
            }
            ASSERT_NE(mdlLeeCombos::BuscaNodo(arbol, kNodoOtra), nullptr);
            ASSERT_NE(arbol->currentItem(), nullptr);
            ASSERT_EQ(mdlLeeCombos::ClaveNodo(arbol->currentItem()), kNodoNorte);
            QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
            ASSERT_NE(candado, nullptr);
            QTest::mouseClick(candado, Qt::LeftButton);
            ASSERT_EQ(f->EstadoBD, 1);
            f->txtDParc[20]->setText("777");
            const QString municipio = f->cmbTerminos->currentText(), parcela = f->cmbParcelas->currentText();
            // what the user sees of the parcel shown: the tree's node, the place and parcel combos,
            // the parcel the sheet was read from, the tab and the sheet shown
            auto enLaMostrada = [&]() -> QString {
                QStringList r;
                if (!arbol->currentItem() || mdlLeeCombos::ClaveNodo(arbol->currentItem()) != kNodoNorte)
                    r << "árbol en " + (arbol->currentItem() ? mdlLeeCombos::ClaveNodo(arbol->currentItem()) : "nada");
                if (f->cmbTerminos->currentText() != municipio) r << "municipio " + f->cmbTerminos->currentText();
                if (f->cmbParcelas->currentText() != parcela) r << "parcela " + f->cmbParcelas->currentText();
                if (f->CodParcela != kCodNorte || f->RecDParc.Valor("CODPARCELA").toString() != kCodNorte)
                    r << "ficha de " + f->RecDParc.Valor("CODPARCELA").toString();
                if (f->txtDParc[20]->text() != "777") r << "dato " + f->txtDParc[20]->text();
                if (f->EstadoBD != 1) r << "bloqueada";
                if (f->FichaActual != 1 || f->tbsDatos->barra->currentIndex() != 0)
                    r << QString("pestaña %1, hoja %2").arg(f->tbsDatos->barra->currentIndex() + 1).arg(f->FichaActual);
                return r.join("; ");
            };
            {
                const FalloProvocado fallo(c, ruta, f->BDDatos, disco ? &*disco : nullptr);
                ui::GuionUI g;
                g.MsgBox(QString::fromUtf8(c.causa), ui::vbCancel);
                g.MsgBox(QString::fromUtf8(c.causa), ui::vbCancel);
                vaALaOtra();
                EXPECT_EQ(enLaMostrada(), "");
                QTabBar* barra = f->tbsDatos->barra;
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(3).center());   // "Operaciones"
                EXPECT_EQ(enLaMostrada(), "");
                EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
                EXPECT_EQ(g.Mostrados().size(), 2);
            }
            if (!c.reintento && !c.enDisco) continue;   // a replaced file is never written again
            ui::GuionUI g;
            vaALaOtra();
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            EXPECT_EQ(f->CodParcela, kCodOtra);
            EXPECT_EQ(f->RecDParc.Valor("CODPARCELA").toString(), kCodOtra);
            EXPECT_EQ(f->cmbTerminos->currentText(), NombreTermino("04", "066"));
            ASSERT_NE(arbol->currentItem(), nullptr);
            EXPECT_EQ(mdlLeeCombos::ClaveNodo(arbol->currentItem()), kNodoOtra);
            EXPECT_EQ(f->txtDParc[20]->text(), "20");
            EXPECT_EQ(f->EstadoBD, 1);
            EXPECT_EQ(Dato20(ruta, kCodNorte), "777");
        }
}
