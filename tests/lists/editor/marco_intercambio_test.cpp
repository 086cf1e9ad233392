// The list editor opened from the main window on the vegetables example, shown, with the
// user's clicks and keys: while the export and import frame lies over the page, nothing of the
// page under it can be reached, and closing the frame gives the page back as it was; the value
// frame accepts once per Enter and, after a refused value, saves the next one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <functional>

#include "PruebaVentanaPrincipal.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "lists/frmOpenList.h"
#include "lists/mdlFuncionesListas.h"
#include "mainwindow/shell/frmMain.h"

namespace {

void Procesa()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// What of the page the user can reach: the tab strip and "Exportar" and "Importar" when
// enabled, the navigation bar and the row buttons when shown.
QString Alcanzable(frmOpenList& e)
{
    QStringList r;
    if (e.TabStrip1->isEnabled()) r << "pestañas";
    if (e.barraNavegacion->isVisible()) r << "navegación";
    for (QPushButton* b : {e.cmdExp, e.cmdImp})
        if (b->isEnabled()) r << b->text();
    for (QPushButton* b : {e.cmdNuevo, e.cmdEditar, e.cmdDel})
        if (b->isVisible() && b->isEnabled()) r << b->text();
    return r.join(", ");
}

// A key pressed where the focus is in the window.
void Tecla(QDialog& d, Qt::Key k)
{
    QWidget* foco = QApplication::focusWidget();
    if (!foco || foco->window() != &d) foco = &d;
    QTest::keyClick(foco, k);
    Procesa();
}

// Keys typed into a box, one after another.
void Teclea(QLineEdit* caja, const QString& texto)
{
    for (const QChar c : texto) {
        // a letter beyond ASCII comes as the keyboard gives it: its text with no key of its own
        if (c.unicode() < 128) QTest::keyClick(caja, c.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, caja, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A click of the mouse at a point of the window, on whatever shows there.
void ClicEn(QDialog& d, const QPoint& p)
{
    QWidget* w = d.childAt(p);
    if (!w) w = &d;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(&d, p));
    Procesa();
}

class MarcoIntercambio : public PruebaVentanaPrincipal {
protected:
    // Herramientas > "Modificar listas de datos" on a fresh copy of the vegetables example; the
    // editor is shown and 'pasos' drive it. Folders asked for are answered with the list folder
    // and every message with Yes. The texts of the messages shown.
    QStringList EnElEditor(const std::function<void(frmOpenList&)>& pasos)
    {
        frmMain* f = AbreEnMundoNuevo("Horticolas");
        EXPECT_NE(f, nullptr);
        if (!f) return {};
        carpeta = entorno->Ruta("listas");
        EXPECT_TRUE(QDir().mkpath(carpeta));
        ui::GuionUI g;
        guion = &g;
        RespondeSelDir(g, carpeta);
        g.AceptaMensajes(ui::vbYes);
        bool abierto = false;
        g.Ventana("frmOpenList", [&](QDialog& d) {
            abierto = true;
            auto& e = static_cast<frmOpenList&>(d);
            d.show();
            d.activateWindow();
            (void)QTest::qWaitForWindowActive(&d, 2000);
            Procesa();
            pasos(e);
            d.hide();
            return 0;
        });
        f->mnuEditListas->trigger();
        Procesa();
        guion = nullptr;
        EXPECT_TRUE(abierto);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        return g.Textos();
    }

    // On the parcel page, "Ciclo de cultivo" chosen: "Nuevo", the value typed and Enter.
    void AnadeValor(frmOpenList& e, const QString& valor)
    {
        QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(0).center());
        Procesa();
        const int i = e.cmbDatParcela->findText("Ciclo de cultivo");
        ASSERT_GE(i, 0);
        Elige(e.cmbDatParcela, i);
        Procesa();
        QTest::mouseClick(e.cmdNuevo, Qt::LeftButton);
        Procesa();
        ASSERT_TRUE(e.txtEntrada->isVisible());
        Teclea(e.txtEntrada, valor);
        QTest::keyClick(e.txtEntrada, Qt::Key_Return);
        Procesa();
    }

    // Opens the exchange frame with a click on "Exportar" or "Importar" (the folder asked for
    // at once on importing holds a parcel-list file, so that there is something to tick).
    void AbreMarco(frmOpenList& e, bool importa)
    {
        if (importa) {
            ASSERT_EQ(mdlFunciones::ExportaListasParcela(*e.BD, "Z_DATOS_PAR", carpeta, "DPARCELA.TXT"), 1);
        }
        QTest::mouseClick(importa ? e.cmdImp : e.cmdExp, Qt::LeftButton);
        Procesa();
        ASSERT_TRUE(e.fraExpImp->isVisible());
    }

    QString carpeta;
    ui::GuionUI* guion = nullptr;   // the script of the editor being driven
};

// Each way in ("Exportar", "Importar") and each way out ("Cancelar"; "Terminar" after a run
// with the parcel lists ticked), on a page with the row buttons and on the residue-limit page,
// whose grid is edited in place and has none. While the frame is open: the tab strip off, the
// navigation bar hidden, "Exportar" and "Importar" off and the row buttons hidden; Esc and
// Delete pressed in the frame change none of it and delete nothing. Once it is closed, the page
// is back as it was before.
TEST_F(MarcoIntercambio, MientrasEstaAbiertoNadaDeLaPaginaSeAlcanzaYAlCerrarseVuelveComoEstaba)
{
    struct Pagina {
        int tab;
        const char* antes;   // what the page offers with no frame open
    };
    const Pagina paginas[] = {
        {1, "pestañas, navegación, Exportar, Importar, Nuevo, Editar, Eliminar"},
        {8, "pestañas, navegación, Exportar, Importar"},
    };
    for (const Pagina& p : paginas)
        for (bool importa : {false, true})
            for (bool termina : {false, true}) {
                SCOPED_TRACE(std::string("pestaña ") + std::to_string(p.tab) + (importa ? " Importar" : " Exportar") +
                             (termina ? " > Terminar" : " > Cancelar"));
                QStringList lmrPerdidas;   // residue-limit rows gone while the frame was open
                const QStringList textos = EnElEditor([&](frmOpenList& e) {
                    QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(p.tab - 1).center());
                    Procesa();
                    ASSERT_EQ(e.TabActual(), p.tab);
                    EXPECT_EQ(Alcanzable(e), QString::fromUtf8(p.antes));
                    const QStringList lmrAntes = FilasDe(*e.BD, "SELECT * FROM LMR");
                    AbreMarco(e, importa);
                    EXPECT_EQ(Alcanzable(e), "") << "with the frame open";
                    Tecla(e, Qt::Key_Escape);
                    Tecla(e, Qt::Key_Delete);
                    EXPECT_TRUE(e.fraExpImp->isVisible());
                    EXPECT_EQ(Alcanzable(e), "") << "after Esc and Delete in the frame";
                    const QStringList lmrDespues = FilasDe(*e.BD, "SELECT * FROM LMR");
                    for (const QString& r : lmrAntes)
                        if (!lmrDespues.contains(r)) lmrPerdidas << r;
                    if (termina) {
                        // on the box itself, at the left of its caption
                        QTest::mouseClick(e.chkLista[1], Qt::LeftButton, {}, QPoint(6, e.chkLista[1]->height() / 2));
                        ASSERT_TRUE(e.chkLista[1]->isChecked());
                        QTest::mouseClick(e.cmdAceptarEI, Qt::LeftButton);
                    } else {
                        QTest::mouseClick(e.cmdCancelarEI, Qt::LeftButton);
                    }
                    Procesa();
                    EXPECT_FALSE(e.fraExpImp->isVisible());
                    EXPECT_TRUE(e.DataGrid1->isVisible());
                    EXPECT_EQ(e.TabActual(), p.tab);
                    EXPECT_EQ(Alcanzable(e), QString::fromUtf8(p.antes)) << "after the frame closed";
                });
                EXPECT_EQ(lmrPerdidas.join(" / "), "");
                EXPECT_FALSE(textos.join("\n").contains("eliminar")) << textos.join(" / ").toStdString();
                if (termina) {
                    EXPECT_TRUE(textos.contains(importa ? QString::fromUtf8("Importación terminada")
                                                        : QString::fromUtf8("Exportación terminada")))
                        << textos.join(" / ").toStdString();
                }
            }
}

// The user's sequence: a value added to "Ciclo de cultivo", the exchange frame opened over it
// and a click where "Eliminar" stood, answered Yes: the value stays in the parcel lists.
TEST_F(MarcoIntercambio, UnValorQueElMarcoTapaNoSePuedeEliminar)
{
    const QString valor = QString::fromUtf8("Invierno tardío");
    for (bool importa : {false, true}) {
        SCOPED_TRACE(importa ? "Importar" : "Exportar");
        QStringList antes, despues;
        const QStringList textos = EnElEditor([&](frmOpenList& e) {
            AnadeValor(e, valor);
            const QString sql = "SELECT DESCDATO FROM Z_DATOS_PAR WHERE DESCDATO = '" + valor + "'";
            antes = FilasDe(*e.BD, sql);
            ASSERT_TRUE(e.cmdDel->isVisible());
            const QPoint eliminar = e.cmdDel->mapTo(&e, e.cmdDel->rect().center());
            AbreMarco(e, importa);
            ClicEn(e, eliminar);
            despues = FilasDe(*e.BD, sql);
            QTest::mouseClick(e.cmdCancelarEI, Qt::LeftButton);
            Procesa();
        });
        EXPECT_EQ(antes, QStringList{valor});
        EXPECT_EQ(despues, QStringList{valor}) << textos.join(" / ").toStdString();
    }
}

// "Ciclo de cultivo": a value already in the list, given with Enter to "Editar" on "Verano" and
// to "Nuevo", is refused once, with the engine's reason alone; the frame stays open on its row,
// and the next value accepted there is saved (onto "Verano" for the edit, as a new row for
// "Nuevo").
TEST_F(MarcoIntercambio, UnValorRechazadoDejaElMarcoListoParaGuardarElSiguiente)
{
    struct Caso {
        const char* boton;
        const char* siguiente;
        QStringList esperadas;   // the list's values afterwards, of those the case touches
    };
    const Caso casos[] = {
        {"Editar", "Verano tardio", {QString::fromUtf8("Otoño"), "Verano tardio"}},
        {"Nuevo", "Primavera temprana", {QString::fromUtf8("Otoño"), "Primavera temprana", "Verano"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        QStringList mensajesTrasEnter, mensajesTrasAceptar, valores;
        bool abiertoTrasRechazo = false;
        const QStringList textos = EnElEditor([&](frmOpenList& e) {
            QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(0).center());
            Procesa();
            const int i = e.cmbDatParcela->findText("Ciclo de cultivo");
            ASSERT_GE(i, 0);
            Elige(e.cmbDatParcela, i);
            Procesa();
            int verano = -1;
            for (int r = 0; r < e.Adodc1->Filas(); ++r)
                if (e.Adodc1->Valor(r, "DESCDATO").toString() == "Verano") verano = r;
            ASSERT_GE(verano, 0);
            const QModelIndex celda = e.Adodc1->index(verano, 1);
            QTest::mouseClick(e.DataGrid1->viewport(), Qt::LeftButton, {}, e.DataGrid1->visualRect(celda).center());
            Procesa();
            const bool edita = QString(c.boton) == "Editar";
            QTest::mouseClick(edita ? e.cmdEditar : e.cmdNuevo, Qt::LeftButton);
            Procesa();
            ASSERT_TRUE(e.txtEntrada->isVisible());
            QTest::keyClick(e.txtEntrada, Qt::Key_A, Qt::ControlModifier);
            Teclea(e.txtEntrada, QString::fromUtf8("OTOÑO"));
            const int antes = guion->Textos().size();
            QTest::keyClick(e.txtEntrada, Qt::Key_Return);
            Procesa();
            mensajesTrasEnter = guion->Textos().mid(antes);
            abiertoTrasRechazo = e.txtEntrada->isVisible();
            QTest::keyClick(e.txtEntrada, Qt::Key_A, Qt::ControlModifier);
            Teclea(e.txtEntrada, c.siguiente);
            const int antes2 = guion->Textos().size();
            QTest::mouseClick(e.cmdAceptarStd, Qt::LeftButton);
            Procesa();
            mensajesTrasAceptar = guion->Textos().mid(antes2);
            EXPECT_FALSE(e.txtEntrada->isVisible());
            valores = FilasDe(*e.BD, QString::fromUtf8("SELECT DESCDATO FROM Z_DATOS_PAR WHERE CODDATO = 'P02' AND "
                                                       "DESCDATO IN ('Verano', 'Otoño', '") +
                                         c.siguiente + "') ORDER BY DESCDATO");
        });
        EXPECT_EQ(mensajesTrasEnter.size(), 1) << mensajesTrasEnter.join(" / ").toStdString();
        EXPECT_FALSE(mensajesTrasEnter.join(" / ").contains("registro actual")) << mensajesTrasEnter.join(" / ").toStdString();
        EXPECT_TRUE(abiertoTrasRechazo);
        EXPECT_EQ(mensajesTrasAceptar, QStringList()) << mensajesTrasAceptar.join(" / ").toStdString();
        EXPECT_EQ(valores, c.esperadas);
    }
}

}  // namespace
