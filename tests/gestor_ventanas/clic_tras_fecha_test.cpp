// A quick click right after a date is typed, as a tap or a mouse gives it (its press and its
// release reach the program together), under a window manager with the X server's own clicks and
// keys: the click ends the date's typing, the window takes the new date (and refreshes what reads
// it), and the click then does what it was for, once, its button drawn up again. The periodic
// reports of vine ("Calcular", "Imprimir", "Gráfica", the plant-protection report's "Calcular")
// and the order search ("Marcar todas las parcelas"). Beside it, a date corrected in place in its
// box with the same real keys.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "EventosX.h"
#include "GestorVentanas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmVistaPrevImp.h"
#include "core/BDatos.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "reports/frmResumen.h"

namespace {

const QString kFechaDMA = QStringLiteral("dd/MM/yyyy");

// The user's typing of a date over the one a box shows, with the X server's keys: a click in
// its text, Ctrl+A and the date key by key. The typing is not ended: no Enter, no Tab.
void TecleaFechaX(QDateEdit* caja, const QString& texto)
{
    QLineEdit* linea = caja->findChild<QLineEdit*>();
    ASSERT_NE(linea, nullptr);
    ASSERT_TRUE(ClicX(linea, QPoint(linea->width() / 3, linea->height() / 2)));
    ASSERT_EQ(QApplication::focusWidget(), caja);
    ASSERT_TRUE(TeclaX("ctrl+a"));
    ASSERT_TRUE(TecleaX(texto));
    ASSERT_EQ(linea->text(), texto) << "the keys did not reach the box";
}

// The window shown to the window manager and given the keyboard, as the user finds it once it
// opens.
void MuestraActiva(QWidget* ventana)
{
    MuestraAlGestor(ventana);
    EsperaHasta([ventana] { return QApplication::activeWindow() == ventana; }, 3000);
}

class ClicTrasFecha : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        if (!BajoGestorDeVentanas()) GTEST_SKIP() << "sólo con un gestor de ventanas (tests/gestor_ventanas/con_gestor.sh)";
    }
    void SinErrores()
    {
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    void EnInformes(frmResumen& v);
    ui::GuionUI guion;
};

// A date box's text corrected with the keys, as in any date box.
class CorreccionDeFecha : public ClicTrasFecha {};

}  // namespace

// In the reports window: each command clicked quickly right after a start date typed.
void ClicTrasFecha::EnInformes(frmResumen& v)
{
    MuestraActiva(&v);
    EXPECT_TRUE(v.chkd7->isChecked());
    QWidget* calcular = v.Toolbar1->widgetForAction(v.Boton("Calcular"));
    QWidget* imprimir = v.Toolbar1->widgetForAction(v.Boton("Imprimir"));
    ASSERT_TRUE(calcular && imprimir);

    const auto sinOperaciones = [&](const QDate& ini) {
        guion.MsgBox("No se encuentra ninguna operación (con datos) de las características especificadas en el "
                     "entorno de Parcelas seleccionado, para el periodo del " +
                     ini.toString(kFechaDMA) + " al " + ini.addDays(6).toString(kFechaDMA));
    };
    struct Caso {
        const char* nombre;
        int pestania;              // tab of the report (1 samplings, 2 operations, 3 plant protection)
        QString fecha;             // start date typed
        QAbstractButton* boton;    // the command clicked
        std::function<void(const QDate&)> avisos;   // what the command says, in order
        int filas;                 // rows the report then lists (-1: not looked at)
    };
    const Caso casos[] = {
        {"Calcular", 2, "15/06/2025", static_cast<QAbstractButton*>(calcular), sinOperaciones, 0},
        {"Gráfica", 2, "22/06/2025", v.cmdGraf,
         [&](const QDate& ini) {
             sinOperaciones(ini);
             guion.MsgBox("No hay resultados que representar");
         },
         0},
        {"Imprimir", 2, "29/06/2025", static_cast<QAbstractButton*>(imprimir), [](const QDate&) {}, -1},
        {"Calcular del informe fitosanitario", 3, "14/05/2025", v.cmdCalcIF, [](const QDate&) {}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (v.Pestania() != c.pestania) {
            ASSERT_TRUE(ClicX(v.tbs1, v.tbs1->tabRect(c.pestania - 1).center()));
            EsperaHasta([&] { return v.Pestania() == c.pestania; }, 3000);
            ASSERT_EQ(v.Pestania(), c.pestania);
            if (c.pestania == 3) {
                // the diseases' treatments, of every object
                v.cmbTipoProd->setCurrentIndex(1);
                ASSERT_GT(v.cmbObjeto->count(), 0);
                v.cmbObjeto->setCurrentIndex(0);
            }
        }
        const QDate ini = QDate::fromString(c.fecha, kFechaDMA);
        ASSERT_NE(v.DTP[1]->date(), ini);
        TecleaFechaX(v.DTP[1], c.fecha);
        c.avisos(ini);
        QSignalSpy clics(c.boton, &QAbstractButton::clicked);
        ASSERT_TRUE(ClicX(c.boton));
        EsperaHasta([&] { return clics.count() > 0 && !c.boton->isDown() && guion.PasosPendientes() == 0; }, 3000);
        EXPECT_EQ(v.DTP[1]->date(), ini);
        EXPECT_EQ(v.DTP[2]->date(), ini.addDays(6)) << "the end did not follow the start";
        EXPECT_EQ(clics.count(), 1) << "the click did not reach its button";
        EXPECT_FALSE(c.boton->isDown()) << "the button stays drawn pressed";
        EXPECT_EQ(guion.PasosPendientes(), 0) << "the command said nothing";
        if (c.filas >= 0) {
            EXPECT_EQ(v.lvwDatos[size_t(c.pestania)]->topLevelItemCount() > 0, c.filas > 0);
        }
    }
}

// Vine, "Informes", a start date typed and a quick click at once on a command: the period is the
// week the date starts, and the command acts on it at that one click. "Calcular" computes the
// operations of the week (none: it says so for that week), "Gráfica" computes them to chart them
// (none to chart: it says so), "Imprimir" is given (nothing computed for the new week: nothing
// printed), and the plant-protection report's "Calcular" lists the treatments of the week.
TEST_F(ClicTrasFecha, UnClicRapidoTrasLaFechaHaceLoQuePide)
{
    frmMain* f = AbreEnMundoNuevo("Vid");
    ASSERT_NE(f, nullptr);
    // the campaign's two vineyards as a parcel group: the plant-protection report's scope
    f->BDDatos.Ejecutar("INSERT INTO B_MEDIAS2 (CODMEDIA, DESCMEDIA, CODPROVINCIA, ANIO) "
                        "VALUES ('VI1', 'Viñedos', '-1', 2024)");
    f->BDDatos.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) SELECT 'VI1', CODIGOPT, ANIO "
                        "FROM D_PARCELAS WHERE ANIO = 2024");
    bool recorrida = false;
    guion.Ventana("frmResumen", [&](QDialog& d) {
        EnInformes(static_cast<frmResumen&>(d));
        recorrida = !HasFatalFailure();
        return int(QDialog::Rejected);
    });
    f->mnuResumenes->trigger();
    EXPECT_TRUE(recorrida);
    SinErrores();
}

// Vine, the order search of the whole campaign: a start date typed and a quick click at once on
// "Marcar todas las parcelas": the orders of the week typed are listed, and every one of them is
// ticked at that one click.
TEST_F(ClicTrasFecha, MarcarTodasTrasLaFechaLasMarca)
{
    frmMain* f = AbreEnMundoNuevo("Vid");
    ASSERT_NE(f, nullptr);
    bool recorrida = false;
    guion.Ventana("frmVistaPrevImp", [&](QDialog& d) {
        auto& v = static_cast<frmVistaPrevImp&>(d);
        [&] {
            MuestraActiva(&v);
            ASSERT_TRUE(v.chkd7->isChecked());
            // the week of the vineyards' treatment against mildew (20/05/2025)
            const QDate ini(2025, 5, 18);
            TecleaFechaX(v.DTP[1], ini.toString(kFechaDMA));
            QSignalSpy clics(v.cmdSelParc[1], &QAbstractButton::clicked);
            ASSERT_TRUE(ClicX(v.cmdSelParc[1]));
            EsperaHasta([&] { return clics.count() > 0 && !v.cmdSelParc[1]->isDown(); }, 3000);
            EXPECT_EQ(v.DTP[1]->date(), ini);
            EXPECT_EQ(v.DTP[2]->date(), ini.addDays(6)) << "the end did not follow the start";
            EXPECT_EQ(clics.count(), 1) << "the click did not reach its button";
            EXPECT_FALSE(v.cmdSelParc[1]->isDown()) << "the button stays drawn pressed";
            QTreeWidget* l = v.lvwParcelas;
            ASSERT_GT(l->topLevelItemCount(), 0) << "no order of the week listed";
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                EXPECT_EQ(l->topLevelItem(i)->checkState(frmVistaPrevImp::colProvTerm), Qt::Checked) << i;
        }();
        recorrida = !HasFatalFailure();
        return int(QDialog::Rejected);
    });
    f->mnuIOrden[4]->trigger();
    EXPECT_TRUE(recorrida);
    SinErrores();
}

// The new sampling's dialog showing 22/05/2024: a date corrected in place as in any date box, a
// click where the part to change ends (or begins), the keys that delete it and the new digits: the
// box shows the date corrected, and takes it when the typing ends.
TEST_F(CorreccionDeFecha, LaFechaSeCorrigeEnSuSitio)
{
    frmMain* f = AbreEnMundoNuevo("Horticolas");
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(2);   // "Datos Muestreos"
    ASSERT_EQ(f->FichaActual, 3);
    f->mnuAbrirBD_Click();        // "Desbloquear"
    ASSERT_TRUE(f->cmdNuevoMuest[3]->isEnabled());
    const QDate mostrada(2024, 5, 22);
    f->UltimaFecha = mostrada.toString(kFechaDMA);
    enum Donde { TrasElAnio, AntesDelDia };
    struct Caso {
        const char* nombre;
        Donde donde;        // where the click puts the cursor
        QString borra;      // the keys that delete, by their X names
        QString teclea;     // the digits typed then
        QString texto;      // what the box then shows
    };
    const Caso casos[] = {
        {"el último dígito del año", TrasElAnio, "BackSpace", "3", "22/05/2023"},
        {"el año entero", TrasElAnio, "BackSpace BackSpace BackSpace BackSpace", "2025", "22/05/2025"},
        {"el día, con Supr", AntesDelDia, "Delete Delete", "15", "15/05/2024"},
    };
    bool recorrida = false;
    guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        [&] {
            MuestraActiva(&dlg);
            QLineEdit* linea = dlg.DTP1->findChild<QLineEdit*>();
            ASSERT_NE(linea, nullptr);
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.nombre);
                ASSERT_EQ(linea->text(), mostrada.toString(kFechaDMA));
                // past the text's end, or on its first character's left half
                const int x = c.donde == TrasElAnio ? linea->width() - 3 : 2;
                ASSERT_TRUE(ClicX(linea, QPoint(x, linea->height() / 2)));
                ASSERT_EQ(QApplication::focusWidget(), dlg.DTP1);
                for (const QString& tecla : c.borra.split(' ')) ASSERT_TRUE(TeclaX(tecla));
                ASSERT_TRUE(TecleaX(c.teclea));
                EXPECT_EQ(linea->text(), c.texto);
                ASSERT_TRUE(TeclaX("Tab"));
                EXPECT_EQ(dlg.DTP1->date().toString(kFechaDMA), c.texto);
                EXPECT_EQ(linea->text(), c.texto);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                // the next one starts from the date shown
                dlg.DTP1->setDate(mostrada);
            }
        }();
        recorrida = !HasFatalFailure();
        return int(QDialog::Rejected);
    });
    f->cmdNuevoMuest[3]->click();
    EXPECT_TRUE(recorrida);
    SinErrores();
}
