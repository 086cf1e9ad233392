// Locked boxes and chosen list lines read in every window a user opens locked or with lists:
// each window rendered as it shows, in each state (head boxes locked, a list's chosen line with
// the focus in the list, elsewhere in the window, and with the window behind another one), and
// the text of each locked box and chosen line measured against its ground, pixel by pixel as
// drawn: 4.5:1 at least.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/mdlMuestreos.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "operators/frmNewOPIanio.h"
#include "operators/frmNewOPIanio2.h"
#include "registers/frmAgenda.h"

namespace {

constexpr double kMinimo = 4.5;

class Bloqueadas : public PruebaVentanaPrincipal {
protected:
    // The crop's example open in the main window on the parcel named.
    frmMain* AbreEjemplo(const QString& cultivo, int num, const QString& prov, const QString& term,
                         const QString& parcela, const QString& ident)
    {
        if (CopiaEjemplo(cultivo).isEmpty()) return nullptr;
        frmMain* f = Abre(num);
        if (!f || !IrA(f, prov, term, 2024, parcela, ident)) return nullptr;
        return f;
    }
    // The window shown in front, with the focus.
    static void AlFrente(QWidget* w)
    {
        w->show();
        w->raise();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }));
        QApplication::processEvents();
    }
    // The chosen line of a list as drawn, in the state the window is in.
    static double LineaElegida(QAbstractItemView* v)
    {
        return ContrasteDelTexto(v->viewport(), v->visualRect(v->currentIndex()).intersected(v->viewport()->rect()));
    }
    // Every locked box and chosen line of the window in three states: as it is, with the focus in
    // the list 'lista' (its line chosen), elsewhere in the window ('otro'), and with the window
    // behind another one.
    void RevisaEstados(QWidget* ventana, QAbstractItemView* lista, QWidget* otro)
    {
        AlFrente(ventana);
        EXPECT_EQ(BloqueadasIlegibles(ventana, kMinimo).join("\n").toStdString(), "") << "tal como se abre";
        ASSERT_TRUE(lista->currentIndex().isValid());
        lista->setFocus();
        QApplication::processEvents();
        EXPECT_GE(LineaElegida(lista), kMinimo) << "la lista con el foco";
        EXPECT_EQ(BloqueadasIlegibles(ventana, kMinimo).join("\n").toStdString(), "") << "la lista con el foco";
        otro->setFocus();
        QApplication::processEvents();
        EXPECT_GE(LineaElegida(lista), kMinimo) << "el foco en otra caja";
        EXPECT_EQ(BloqueadasIlegibles(ventana, kMinimo).join("\n").toStdString(), "") << "el foco en otra caja";
        QWidget delante;
        delante.resize(200, 100);
        AlFrente(&delante);
        EXPECT_GE(LineaElegida(lista), kMinimo) << "la ventana detrás de otra";
        EXPECT_EQ(BloqueadasIlegibles(ventana, kMinimo).join("\n").toStdString(), "") << "la ventana detrás de otra";
        delante.hide();
        AlFrente(ventana);
    }
    // The notebook window's locked head, its list in each state and its open list of cycles.
    void Revisa(frmCuadernExp& v);
    ui::GuionUI guion;
};

// "Herramientas" → "Cuadernos de Explotación" on the vegetables example: the notebook's head
// boxes open locked and read; the notebook list's chosen line reads in each state; the list of
// cycles, open, shows its chosen "Ciclo 2" readable on its pale yellow box.
TEST_F(Bloqueadas, CuadernoDeExplotacion)
{
    frmMain* f = AbreEjemplo("Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama");
    if (!f) GTEST_SKIP() << "sin bases de serie";
    bool abierta = false;
    guion.Ventana("frmCuadernExp", [&](QDialog& d) {
        abierta = true;
        auto& v = static_cast<frmCuadernExp&>(d);
        Revisa(v);
        v.mnuSalir->trigger();
        return 0;
    });
    f->mnuCuaderno->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

void Bloqueadas::Revisa(frmCuadernExp& v)
{
    AlFrente(&v);
    // the head boxes open locked, and hold the notebook's data
    int bloqueadas = 0;
    for (QLineEdit* c : v.txtDCuaderno)
        if (c && c->isVisible() && !c->isEnabled() && !c->text().trimmed().isEmpty()) {
            SCOPED_TRACE(c->objectName().toStdString() + " '" + c->text().toStdString() + "'");
            EXPECT_GE(ContrasteDelTexto(c, c->rect().adjusted(3, 3, -3, -3)), kMinimo);
            ++bloqueadas;
        }
    EXPECT_GE(bloqueadas, 3);
    RevisaEstados(&v, v.lvwLista, v.cmbCiclo);

    // the cycles' list open on "Ciclo 2"
    ASSERT_TRUE(v.cmbCiclo->isVisible());
    v.cmbCiclo->showPopup();
    QAbstractItemView* ciclos = v.cmbCiclo->view();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ciclos->isVisible(); }));
    ciclos->setCurrentIndex(ciclos->model()->index(1, 0));
    QApplication::processEvents();
    ASSERT_EQ(ciclos->currentIndex().data().toString(), "Ciclo 2");
    EXPECT_GE(LineaElegida(ciclos), kMinimo) << "Ciclo 2 elegido en la lista abierta";
    v.cmbCiclo->hidePopup();

    // "Editar" locks the list of notebooks: its chosen line and its headings still read
    v.mnuEditar->trigger();
    ASSERT_TRUE(v.Editando());
    ASSERT_FALSE(v.lvwLista->isEnabled());
    AlFrente(&v);
    EXPECT_GE(LineaElegida(v.lvwLista), kMinimo) << "la lista bloqueada al editar";
    EXPECT_EQ(BloqueadasIlegibles(&v, kMinimo).join("\n").toStdString(), "") << "editando";
    v.mnuEditar->trigger();
    EXPECT_FALSE(v.Editando());
}

// "Agenda" → a card → "Editar": the list of cards locks while the card is edited, and its chosen
// line and its headings still read.
TEST_F(Bloqueadas, AgendaEditandoUnaFicha)
{
    frmMain* f = AbreEjemplo("Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama");
    if (!f) GTEST_SKIP() << "sin bases de serie";
    bool editada = false;
    guion.Ventana("frmAgenda", [&](QDialog& d) {
        auto& a = static_cast<frmAgenda&>(d);
        AlFrente(&a);
        // the first type that has cards, its first card chosen by a click
        for (int i = 0; i < a.cmbEntes->count() && a.lvwLista->topLevelItemCount() == 0; ++i) {
            Elige(a.cmbEntes, i);
        }
        QTreeWidgetItem* ficha = a.lvwLista->topLevelItem(0);
        if (!ficha) {
            ADD_FAILURE() << "ninguna ficha en la agenda del ejemplo";
            return 0;
        }
        const QRect fila = a.lvwLista->visualItemRect(ficha);
        QTest::mouseClick(a.lvwLista->viewport(), Qt::LeftButton, {}, fila.center());
        EXPECT_EQ(a.lvwLista->currentItem(), ficha);
        a.mnuEditar->trigger();
        EXPECT_TRUE(a.Editando());
        EXPECT_FALSE(a.lvwLista->isEnabled());
        AlFrente(&a);
        EXPECT_GE(LineaElegida(a.lvwLista), kMinimo) << "la lista bloqueada al editar";
        EXPECT_EQ(BloqueadasIlegibles(&a, kMinimo).join("\n").toStdString(), "");
        editada = true;
        a.mnuEditar->trigger();
        EXPECT_FALSE(a.Editando());
        a.tlbSalir->trigger();
        return 0;
    });
    f->mnuAgenda->trigger();
    EXPECT_TRUE(editada);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The samplings sheet as the window opens (locked) on potato's "Calibres y rendimiento" and
// cotton's "Órganos fructíferos": every locked value reads on its white box, the lone digits of
// the small type too, and each sampling type's caption, in the type's own colour, reads on the
// sheet's grey ground, as drawn.
TEST_F(Bloqueadas, HojaDeMuestreos)
{
    struct Caso {
        const char* cultivo;
        int num;
        QString prov, term, parcela, ident, tipo, nombre;
    } casos[] = {{"Patata", 5, "41", "024", "009-00150-01", "Vega Baja", "K", "Calibres y rendimiento"},
                 {"Algodon", 0, "41", "053", "022-00118-01", "Hoja del Pozo", "F", "Órganos fructíferos"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cultivo);
        delete frmMain::Instancia();
        NuevoEntorno();
        frmMain* f = AbreEjemplo(k.cultivo, k.num, k.prov, k.term, k.parcela, k.ident);
        if (!f) GTEST_SKIP() << "sin bases de serie";
        AlFrente(f);
        ASSERT_EQ(f->EstadoBD, -1);
        f->tbsDatos->Selecciona(2);
        const int i = mdlMuestreos::IndiceMuestreo(k.tipo);
        ASSERT_GE(i, 1);
        QRadioButton* opcion = f->optMuestreo[size_t(i)];
        ASSERT_EQ(opcion->text(), k.nombre);
        opcion->click();
        f->cmbParcelas->setFocus();
        QApplication::processEvents();
        int bloqueadas = 0;
        for (QLineEdit* c : f->txtDElabv)
            if (c && c->isVisible() && !c->isEnabled() && !c->text().trimmed().isEmpty()) ++bloqueadas;
        EXPECT_GE(bloqueadas, 5) << "valores bloqueados en la hoja";
        EXPECT_EQ(BloqueadasIlegibles(f, kMinimo).join("\n").toStdString(), "");
        for (QRadioButton* o : f->optMuestreo) {
            if (!o || !o->isVisible() || o->text().isEmpty()) continue;
            QStyleOptionButton e;
            e.initFrom(o);
            const QRect texto = o->style()->subElementRect(QStyle::SE_RadioButtonContents, &e, o);
            EXPECT_GE(ContrasteDelTexto(o, texto), kMinimo) << o->text().toStdString();
        }
    }
}

// The main window opens locked: on every sheet of the olive and vegetables examples each
// locked value reads, as does the chosen line of the parcels' tree in each state.
TEST_F(Bloqueadas, VentanaPrincipalEnCadaHoja)
{
    struct Caso {
        const char* cultivo;
        int num;
        QString prov, term, parcela, ident;
    } casos[] = {{"Olivo", 2, "23", "092", "015-00210-01", "Olivar del Camino"},
                 {"Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cultivo);
        delete frmMain::Instancia();
        NuevoEntorno();
        frmMain* f = AbreEjemplo(k.cultivo, k.num, k.prov, k.term, k.parcela, k.ident);
        if (!f) GTEST_SKIP() << "sin bases de serie";
        AlFrente(f);
        ASSERT_EQ(f->EstadoBD, -1);
        for (int i = 1; i <= f->tbsDatos->NumTabs(); ++i) {
            SCOPED_TRACE(f->tbsDatos->Clave(i).toStdString());
            f->tbsDatos->Selecciona(i);
            QApplication::processEvents();
            EXPECT_EQ(BloqueadasIlegibles(f, kMinimo).join("\n").toStdString(), "");
        }
        ASSERT_TRUE(f->trvParcelas->currentIndex().isValid());
        RevisaEstados(f, f->trvParcelas, f->cmbParcelas);
    }
}

// "O.P.I." → a campaign → "Modificar": the campaign's box opens locked on the window's ground and
// reads.
TEST_F(Bloqueadas, CampaniaDelOperador)
{
    frmMain* f = AbreEjemplo("Olivo", 2, "23", "092", "015-00210-01", "Olivar del Camino");
    if (!f) GTEST_SKIP() << "sin bases de serie";
    int vistas = 0;
    guion.Ventana("frmNewOPIanio", [&](QDialog& d) {
        auto& w = static_cast<frmNewOPIanio&>(d);
        guion.Ventana("frmNewOPIanio2", [&](QDialog& d2) {
            auto& c = static_cast<frmNewOPIanio2&>(d2);
            AlFrente(&c);
            EXPECT_TRUE(!c.txtCampania->isEnabled() || c.txtCampania->isReadOnly());
            EXPECT_GE(ContrasteDelTexto(c.txtCampania, c.txtCampania->rect().adjusted(3, 3, -3, -3)), kMinimo);
            EXPECT_EQ(BloqueadasIlegibles(&c, kMinimo).join("\n").toStdString(), "");
            ++vistas;
            c.cmdCancelar->click();
            return d2.result();
        });
        w.cmdEditCampania->click();
        w.cmdSalir->click();
        return d.result();
    });
    f->cmdGestOPI->click();
    EXPECT_EQ(vistas, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

}  // namespace
