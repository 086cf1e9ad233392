// Two users on one data file: the parcel-campaign the first user's window shows, unlocked and
// typed into, is deleted by the second user. Whichever way the first user leaves the sheet, he
// is told that what was typed was not saved and that the parcel is gone; the window then shows
// a parcel that exists, neither the tree nor the parcel list holds the deleted one, and the
// sheet unlocks and locks again without a word. Nothing of the deleted parcel is written back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "PruebaVentanaPrincipal.h"
#include "applications/frmNewAplic2.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlHerramientasParcela.h"
#include "parcels/mdlParcelas.h"

namespace {

const QString kProv = "04", kTerm = "902";
const QString kTomateEliminada = "012-00045-01-001", kNombre = "Inv. Tomate Rama";
const QString kCopia = "012-00045-02-001";   // the tomato greenhouse duplicated with enclosure 02
const QString kPimientoEliminada = "013-00102-02-001";
const QString kTermParcelaMelon = "066", kParcelaMelon = "031-00008-01-002";   // the melon greenhouse, in another municipality
constexpr int kAnio = 2024;

class ParcelaEliminada : public PruebaVentanaPrincipal {};

void PulsaCandado(frmMain* f)
{
    QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
    ASSERT_NE(candado, nullptr);
    QTest::mouseClick(candado, Qt::LeftButton);
}

void PulsaClave(frmMain* f, const QString& clave)
{
    QTreeWidget* arbol = f->trvParcelas;
    QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(arbol, clave);
    ASSERT_NE(n, nullptr) << clave.toStdString();
    arbol->scrollToItem(n);
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(n).center());
}

void PulsaNodo(frmMain* f, const QString& parcela)
{
    QTreeWidget* arbol = f->trvParcelas;
    QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(arbol, "k" + kProv + "-" + kTerm + "-" + parcela);
    ASSERT_NE(n, nullptr) << parcela.toStdString();
    arbol->scrollToItem(n);
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(n).center());
}

QLineEdit* Observaciones(frmMain* f)
{
    for (size_t n = 1; n < f->txtDParc.size() && n < f->lblDParc.size(); ++n)
        if (f->lblDParc[n]->text().trimmed() == "Observaciones") {
            const int pagina = f->DatosParc[n].PaginaDatoParc;
            if (f->txtDParc[n]->isHidden() && pagina >= 1)
                QTest::mouseClick(f->TabStrip1, Qt::LeftButton, {}, f->TabStrip1->tabRect(pagina - 1).center());
            return f->txtDParc[n];
        }
    return nullptr;
}

}  // namespace

TEST_F(ParcelaEliminada, LaVentanaLoDiceYMuestraUnaParcelaQueExiste)
{
    struct Salida {
        const char* nombre;
        std::function<void(frmMain*)> sale;
        QString destino;   // the parcel the user went to; empty: any that exists
    };
    const Salida salidas[] = {
        {"candado", PulsaCandado, {}},
        {"otra parcela en el árbol", [](frmMain* f) { PulsaNodo(f, kPimientoEliminada); }, kPimientoEliminada},
        {"otra parcela en la lista",
         [](frmMain* f) {
             Elige(f->cmbParcelas, Items(f->cmbParcelas).indexOf(mdlLeeCombos::TextoParcela(kPimientoEliminada, "Invernadero Pimiento")));
         },
         kPimientoEliminada},
        {"otra pestaña",
         [](frmMain* f) {
             QTabBar* barra = f->tbsDatos->barra;
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(3).center());   // "Operaciones"
         },
         {}},
    };
    for (const Salida& s : salidas) {
        SCOPED_TRACE(s.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        BDatos otro;   // the other user's copy of the program
        ASSERT_EQ(otro.AbrirGrupo(ruta), 1);
        mdlParcelas::CopiaParcela(otro, kProv, kTerm, kAnio, kTomateEliminada, kCopia, kTerm);

        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->chkVerArbol->isChecked());
        ASSERT_TRUE(IrA(f, kProv, kTerm, kAnio, kCopia, kNombre));
        const QString textoCopia = f->cmbParcelas->currentText();
        const QString nodoCopia = "k" + f->CodigoPT;
        ASSERT_NE(mdlLeeCombos::BuscaNodo(f->trvParcelas, nodoCopia), nullptr);
        PulsaCandado(f);
        ASSERT_EQ(f->EstadoBD, 1);
        QLineEdit* obs = Observaciones(f);
        ASSERT_NE(obs, nullptr);
        QTest::mouseClick(obs, Qt::LeftButton);
        QTest::keyClicks(obs, "ESCRITO EN A");

        mdlHerramientasParcela::EliminaParcelaCampania(otro, kProv, kTerm, kAnio, kCopia);
        {
            ui::GuionUI g;
            g.MsgBox("No se puede guardar la ficha.");
            g.MsgBox("otro usuario la ha eliminado");
            s.sale(f);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            ASSERT_EQ(g.Mostrados().size(), 2);
            EXPECT_TRUE(g.Mostrados()[0].texto.contains("El registro se ha eliminado")) << g.Mostrados()[0].texto.toStdString();
            EXPECT_TRUE(g.Mostrados()[1].texto.contains(textoCopia)) << g.Mostrados()[1].texto.toStdString();
        }
        // a parcel that exists on show, in the lists and the tree, the deleted one in neither
        EXPECT_FALSE(Items(f->cmbParcelas).contains(textoCopia));
        EXPECT_EQ(mdlLeeCombos::BuscaNodo(f->trvParcelas, nodoCopia), nullptr);
        ASSERT_NE(f->CodParcela, kCopia);
        if (!s.destino.isEmpty()) {
            EXPECT_EQ(f->CodParcela, s.destino);
        }
        const QStringList fila = FilasDe(otro, "SELECT DATO1 FROM D_PARCELAS WHERE CODPARCELA = '" + f->CodParcela +
                                                   "' AND ANIO = " + QString::number(kAnio));
        ASSERT_EQ(fila.size(), 1);
        EXPECT_EQ(f->txtDParc[1]->text(), fila[0]);
        EXPECT_EQ(f->cmbParcelas->currentText(), f->TxtParcela);
        ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
        EXPECT_EQ(mdlLeeCombos::ClaveNodo(f->trvParcelas->currentItem()), "k" + f->CodigoPT);
        {
            // the sheet unlocks and locks again without a word
            ui::GuionUI g;
            if (f->EstadoBD == 1) PulsaCandado(f);
            PulsaCandado(f);
            EXPECT_EQ(f->EstadoBD, 1);
            PulsaCandado(f);
            EXPECT_EQ(f->EstadoBD, -1);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
        }
        for (const char* t : {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"})
            EXPECT_EQ(FilasDe(otro, QString("SELECT * FROM %1 WHERE CODPARCELA = '%2'").arg(t, kCopia)), QStringList()) << t;
        EXPECT_TRUE(FilasDe(otro, "SELECT DATO19 FROM D_PARCELAS WHERE DATO19 LIKE '*ESCRITO EN A*'").isEmpty());
        otro.Cerrar();
        {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbNo);
            f->close();
            delete f;
        }
    }
}

// Two users on one data file: the first one's window shows the tomato greenhouse's copy, locked;
// the second user deletes it. Wherever the first user's window then reads it again (its node
// still in the tree, its item still in the parcel list, "Desbloquear", another tab, "Nuevo" on a
// record sheet, the application card whose save the delete refused), he is told that another
// user deleted it, with the message of a refused save, and the window shows a parcel that
// exists: its sheet as stored, the tree and the list read again without the deleted one. No
// empty sheet of it is shown or takes typing, and nothing of it, or for the parcel shown in its
// place, is written.
TEST_F(ParcelaEliminada, LoQueOtroBorroNoSeMuestraComoSiEstuviera)
{
    struct Camino {
        const char* nombre;
        // what the user does; 'borra' is the other user's delete, run where it happens
        std::function<void(frmMain*, ui::GuionUI&, const std::function<void()>& borra)> recorre;
    };
    static const QString kAvisoEliminada = "otro usuario la ha eliminado";
    // "Nuevo" on the operations sheet, unlocked, with or without a datum of the operation shown
    // typed: no new operation is asked for, neither for the deleted parcel nor for the parcel
    // shown in its place
    const auto NuevaOperacion = [](bool teclea) {
        return [teclea](frmMain* f, ui::GuionUI& g, const std::function<void()>& borra) {
            QTabBar* barra = f->tbsDatos->barra;
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(3).center());   // "Operaciones"
            PulsaCandado(f);
            ASSERT_EQ(f->EstadoBD, 1);
            if (teclea) {
                QLineEdit* obs = CajaOpc(f, "Observaciones");
                ASSERT_NE(obs, nullptr);
                QTest::mouseClick(obs, Qt::LeftButton);
                QTest::keyClicks(obs, "OBS A");
            }
            borra();
            if (teclea) g.MsgBox("No se puede guardar la ficha.");
            g.MsgBox(kAvisoEliminada);
            QTest::mouseClick(f->cmdNuevoMuest[2], Qt::LeftButton);   // "Nuevo"
        };
    };
    const auto copiaEnLista = [](frmMain* f) {
        return Items(f->cmbParcelas).indexOf(mdlLeeCombos::TextoParcela(kCopia, kNombre));
    };
    const Camino caminos[] = {
        {"otra parcela y el nodo de la copia",
         [](frmMain* f, ui::GuionUI& g, const std::function<void()>& borra) {
             borra();
             PulsaNodo(f, kPimientoEliminada);
             g.MsgBox(kAvisoEliminada);
             PulsaNodo(f, kCopia);
         }},
        // the parcel shown before is of another municipality: its list does not hold the copy
        {"una parcela de otro municipio en el árbol y el nodo de la copia",
         [](frmMain* f, ui::GuionUI& g, const std::function<void()>& borra) {
             PulsaClave(f, "k" + kProv + "-" + kTermParcelaMelon);   // the municipality reads its parcels
             PulsaClave(f, "k" + kProv + "-" + kTermParcelaMelon + "-" + kParcelaMelon);
             ASSERT_EQ(f->CodParcela, kParcelaMelon);
             borra();
             ASSERT_NE(mdlLeeCombos::BuscaNodo(f->trvParcelas, "k" + kProv + "-" + kTerm + "-" + kCopia), nullptr);
             g.MsgBox(kAvisoEliminada);
             PulsaNodo(f, kCopia);
         }},
        {"otra parcela y la copia en la lista",
         [&](frmMain* f, ui::GuionUI& g, const std::function<void()>& borra) {
             borra();
             PulsaNodo(f, kPimientoEliminada);
             ASSERT_GE(copiaEnLista(f), 0);
             g.MsgBox(kAvisoEliminada);
             Elige(f->cmbParcelas, copiaEnLista(f));
         }},
        {"la copia en la lista, con la parcela antes que la campaña",
         [&](frmMain* f, ui::GuionUI& g, const std::function<void()>& borra) {
             QWidget* orden = f->tlbOpciones->widgetForAction(f->BotonToolbar("BuscaPorParc"));
             ASSERT_NE(orden, nullptr);
             QTest::mouseClick(orden, Qt::LeftButton);
             ASSERT_EQ(f->OrdenSeleccion, -1);
             ASSERT_EQ(f->CodParcela, kCopia);
             borra();
             PulsaNodo(f, kPimientoEliminada);
             ASSERT_GE(copiaEnLista(f), 0);
             g.MsgBox(kAvisoEliminada);
             Elige(f->cmbParcelas, copiaEnLista(f));
         }},
        {"Desbloquear",
         [](frmMain* f, ui::GuionUI& g, const std::function<void()>& borra) {
             borra();
             g.MsgBox(kAvisoEliminada);
             PulsaCandado(f);
         }},
        {"otra pestaña",
         [](frmMain* f, ui::GuionUI& g, const std::function<void()>& borra) {
             borra();
             g.MsgBox(kAvisoEliminada);
             QTabBar* barra = f->tbsDatos->barra;
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(3).center());   // "Operaciones"
         }},
        {"Nuevo en Operaciones", NuevaOperacion(false)},
        {"Nuevo en Operaciones con lo tecleado", NuevaOperacion(true)},
        {"la tarjeta de la aplicación",
         [](frmMain* f, ui::GuionUI& g, const std::function<void()>& borra) {
             QTabBar* barra = f->tbsDatos->barra;
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());   // "Aplicaciones"
             ASSERT_GT(f->cmbFechas[5]->count(), 0);
             PulsaCandado(f);
             ASSERT_EQ(f->EstadoBD, 1);
             bool abierta = false;
             g.Ventana("frmNewAplic2", [&](QDialog& d) {
                 abierta = true;
                 auto& c = static_cast<frmNewAplic2&>(d);
                 c.show();
                 EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
                 borra();
                 QLineEdit* obs = c.txtDAplic[12];
                 QTest::mouseClick(obs, Qt::LeftButton);
                 QTest::keyClicks(obs, "OBS A");
                 g.MsgBox("No se ha guardado la aplicación.");
                 QTest::mouseClick(c.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir": refused
                 EXPECT_TRUE(c.isVisible());
                 g.MsgBox(kAvisoEliminada);
                 QTest::mouseClick(c.cmdSalir[0], Qt::LeftButton);   // "Salir sin guardar"
                 return c.result();
             });
             QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);   // "Editar"
             EXPECT_TRUE(abierta);
         }},
    };
    BDatos otro;   // the other user's copy of the program
    // one path, to its end or to its first fatal failure
    const auto recorre = [&](const Camino& c) {
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        ASSERT_EQ(otro.AbrirGrupo(ruta), 1);
        mdlParcelas::CopiaParcela(otro, kProv, kTerm, kAnio, kTomateEliminada, kCopia, kTerm);

        frmMain* f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->chkVerArbol->isChecked());
        ASSERT_TRUE(IrA(f, kProv, kTerm, kAnio, kCopia, kNombre));
        ASSERT_EQ(f->EstadoBD, -1);
        const QString textoCopia = f->cmbParcelas->currentText();
        const QString nodoCopia = "k" + f->CodigoPT;
        {
            ui::GuionUI g;
            c.recorre(f, g, [&] { mdlHerramientasParcela::EliminaParcelaCampania(otro, kProv, kTerm, kAnio, kCopia); });
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            const QString ultimo = g.Mostrados().isEmpty() ? QString() : g.Mostrados().back().texto;
            EXPECT_TRUE(ultimo.contains(textoCopia)) << ultimo.toStdString();
        }
        // a parcel that exists on show, its sheet as stored, in the lists and the tree; the
        // deleted one in neither
        EXPECT_FALSE(Items(f->cmbParcelas).contains(textoCopia));
        EXPECT_EQ(mdlLeeCombos::BuscaNodo(f->trvParcelas, nodoCopia), nullptr);
        ASSERT_NE(f->CodParcela, kCopia);
        const QStringList fila = FilasDe(otro, "SELECT DATO1 FROM D_PARCELAS WHERE CODPARCELA = '" + f->CodParcela +
                                                   "' AND ANIO = " + QString::number(kAnio));
        ASSERT_EQ(fila.size(), 1);
        EXPECT_EQ(f->txtDParc[1]->text(), fila[0]);
        EXPECT_EQ(f->cmbParcelas->currentText(), f->TxtParcela);
        ASSERT_NE(f->trvParcelas->currentItem(), nullptr);
        EXPECT_EQ(mdlLeeCombos::ClaveNodo(f->trvParcelas->currentItem()), "k" + f->CodigoPT);
        {
            // the parcel shown unlocks, takes typing and locks again without a word
            ui::GuionUI g;
            if (f->EstadoBD == 1) PulsaCandado(f);
            if (f->FichaActual != 1) {
                QTabBar* barra = f->tbsDatos->barra;
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());   // "Datos Parcela"
            }
            PulsaCandado(f);
            EXPECT_EQ(f->EstadoBD, 1);
            QLineEdit* obs = Observaciones(f);
            ASSERT_NE(obs, nullptr);
            QTest::mouseClick(obs, Qt::LeftButton);
            QTest::keyClicks(obs, "OBS A");
            PulsaCandado(f);
            EXPECT_EQ(f->EstadoBD, -1);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            EXPECT_TRUE(g.Mostrados().isEmpty()) << g.Textos().join('\n').toStdString();
        }
        EXPECT_EQ(FilasDe(otro, "SELECT COUNT(*) FROM D_PARCELAS WHERE CODPARCELA = '" + f->CodParcela +
                                    "' AND ANIO = " + QString::number(kAnio) + " AND DATO19 LIKE '*OBS A*'"),
                  QStringList{"1"});
        for (const char* t : {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"})
            EXPECT_EQ(FilasDe(otro, QString("SELECT * FROM %1 WHERE CODPARCELA = '%2'").arg(t, kCopia)), QStringList()) << t;
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        recorre(c);
        otro.Cerrar();
        if (frmMain* f = frmMain::Instancia()) {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbNo);
            f->close();
            delete f;
        }
    }
}
