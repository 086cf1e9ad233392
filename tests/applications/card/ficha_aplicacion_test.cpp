// The application card on the shipped example databases, with the main window standing on a
// parcel as when its applications sheet opens the card: new and edited applications saved and
// read back, the refusals of the save, the head data by crop, the pick lists, the machinery
// list, the treated surface, the typing rules, the lines, the close question and the pasted
// application. The card is driven through its handler in the prompt script; the product
// dialog is answered by filling the line it is given.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "AvisoCasilla.h"
#include "Disposicion.h"
#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "PegadoUI.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/clAplicacion.h"
#include "applications/frmNewAProd.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/frmOpenList.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/frmClave.h"

using namespace mdlVariables;

namespace {

// A parcel of an example database and the application stored on it.
struct Parcela {
    QString cultivo;
    int numCultivo;
    QString prov, term, parc, nombre;
    int dia;          // day of the year of its application, 2024
    QString orden;    // order number of its application
};
const Parcela kTomate{"Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama", 286, "1"};
const Parcela kArroz{"Arroz", 3, "41", "902", "004-00012-01", "Tabla 7", 197, "1"};
const Parcela kAlgodon{"Algodon", 0, "41", "053", "022-00118-01", "Hoja del Pozo", 141, "1"};
const Parcela kMelon{"Horticolas", 10, "04", "066", "031-00008-01-002", "Parral Melón", 74, "3"};   // 2025

// What Mostrar gave back.
struct Salida {
    int dia = -1;
    QString fecha = "antes";
    QString orden = "antes";
};

using Accion = std::function<void(frmNewAplic2&)>;
using Linea = std::function<int(clProducto&)>;

class FichaAplicacionCard : public PruebaVentanaPrincipal {
protected:
    // The main window of the crop's example on the parcel, its applications sheet shown.
    // 'prepara' runs on the copied database before the window opens it.
    void Abre(const Parcela& p, const std::function<void(BDatos&)>& prepara = {})
    {
        par = p;
        const QString ruta = CopiaEjemplo(p.cultivo);
        ASSERT_FALSE(ruta.isEmpty());
        if (prepara) {
            BDatos b;
            ASSERT_EQ(b.AbrirGrupo(ruta), 1);
            prepara(b);
            b.Cerrar();
        }
        f = PruebaVentanaPrincipal::Abre(p.numCultivo);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, p.prov, p.term, 2024, p.parc, p.nombre));
        f->tbsDatos->Selecciona(3);
    }

    QString CodPT() const { return par.prov + "-" + par.term + "-" + par.parc; }

    // The rows of an application as the sheet hands them over: head first.
    Recordset Filas(const QString& orden, int dia, int anio = 2024)
    {
        return f->BDDatos.AbreStatic("SELECT * FROM D_OPC WHERE CODIGOPT = '" + CodPT() + "' AND ANIO = " +
                                     QString::number(anio) + " AND DIAJUL = " + QString::number(dia) +
                                     " AND TIPOMUESTREO LIKE 'TRAT*' AND DATO1 = '" + orden +
                                     "' ORDER BY TIPOMUESTREO");
    }

    // The rows of a new application as the sheet makes them: a placeholder head with the day's
    // keys, read and then deleted, so that nothing stays stored behind the card.
    Recordset Nueva(int dia, int anio = 2024)
    {
        EXPECT_EQ(mdlMuestreos::NuevaFicha(f->BDDatos, 2, par.prov, par.term, anio, 2024, par.parc, "TRATFA0", dia, 0),
                  1);
        const QString donde = " WHERE CODIGOPT = '" + CodPT() + "' AND ANIO = " + QString::number(anio) +
                              " AND DIAJUL = " + QString::number(dia) + " AND TIPOMUESTREO = 'TRATFA0' ";
        Recordset rs = Filas("NUEVA", dia, anio);
        EXPECT_EQ(rs.RecordCount(), 1);
        rs.MoveLast();
        rs.MoveFirst();
        f->BDDatos.Ejecutar("DELETE FROM D_OPC" + donde + " AND DATO1 = 'NUEVA'");
        return rs;
    }

    // Opens the card on those rows; 'acciones' runs while it is open (after its first activation).
    Salida Ficha(ui::GuionUI& g, Recordset& rs, const QString& modo, const Accion& acciones,
                 const QString& muestraProd = {})
    {
        g.Ventana("frmNewAplic2", [&](QDialog& d) {
            auto& c = static_cast<frmNewAplic2&>(d);
            c.show();
            QApplication::processEvents();
            acciones(c);
            return 0;
        });
        Salida s;
        frmNewAplic2 card(f);
        card.BD = &f->BDDatos;
        s.dia = card.Mostrar(rs, s.fecha, s.orden, modo, "Almería", "Níjar", 2024, par.nombre, muestraProd);
        return s;
    }

    // The product dialog: each opening fills the line it is given through 'linea'.
    static void Producto(ui::GuionUI& g, const Linea& linea)
    {
        g.Ventana("frmNewAProd", [linea](QDialog& d) {
            auto& dlg = static_cast<frmNewAProd&>(d);
            return dlg.pProducto ? linea(*dlg.pProducto) : 0;
        });
    }

    static Linea Fitosanitario(const QString& nombre, const QString& materia, const QString& dosis = "1")
    {
        return [=](clProducto& p) {
            p.DatoP(2, p.pTipoMuest == "TRATFP4" ? "HERBICIDA" : "INSECTICIDA - ACARICIDA");
            p.DatoP(3, nombre);
            p.DatoP(4, materia);
            p.DatoP(7, dosis);
            p.DatoP(8, "Kg-l/Ha");
            p.DatoP(9, "Mosca blanca (Bemisia tabaci)");
            return 1;
        };
    }

    // Keys typed into a box as the user types them.
    static void Teclea(QWidget* w, const QString& texto)
    {
        for (const QChar ch : texto) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &e);
        }
    }
    static void Tecla(QWidget* w, int tecla)
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, tecla == Qt::Key_Escape ? QString(QChar(27)) : QString());
        QApplication::sendEvent(w, &e);
    }
    // Empties a box and types into it.
    static void Escribe(QLineEdit* t, const QString& texto)
    {
        t->selectAll();
        Tecla(t, Qt::Key_Backspace);
        Teclea(t, texto);
    }
    static void SaleDe(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }

    static QStringList Lineas(QListWidget* l) { return PruebaVentanaPrincipal::Lineas(l); }
    static QStringList Claves(QTreeWidget* t)
    {
        QStringList r;
        for (int i = 0; i < t->topLevelItemCount(); ++i) r << t->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return r;
    }
    static QStringList Textos(QComboBox* c) { return Items(c); }

    // Rows of the parcel's applications as "TIPO|DIAJUL|DATO1|DATO4|DATO12", sorted.
    QStringList Guardadas()
    {
        return FilasDe(f->BDDatos, "SELECT TIPOMUESTREO, DIAJUL, DATO1, DATO4, DATO12 FROM D_OPC WHERE CODIGOPT = '" +
                                       CodPT() + "' AND (TIPOMUESTREO LIKE 'TRAT*' OR (TIPOMUESTREO = 'FERTILI' AND DATO12 <> '')) "
                                       "ORDER BY TIPOMUESTREO, DIAJUL, DATO1, DATO4");
    }

    static void SinErrores(const ui::GuionUI& g)
    {
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }

    Parcela par;
    frmMain* f = nullptr;
};

// ---------------------------------------------------------------- new and edited applications

TEST_F(FichaAplicacionCard, NuevaConProductosYAbonoSeGuardaYSeLeeDeNuevo)
{
    Abre(kTomate);
    Recordset rs = Nueva(290);
    ui::GuionUI g;
    QList<Linea> lineas{Fitosanitario("Spirot Plus SC", "SPIROTETRAMAT", "0,75"),
                        Fitosanitario("Glifo 36", "GLIFOSATO", "3"),
                        [](clProducto& p) {
                            // a new foliar fertiliser arrives as such
                            EXPECT_EQ(p.pTipoMuest, "FERTILI");
                            EXPECT_EQ(p.DatoF(2), "FOLIAR");
                            p.DatoF(3, "Quelato de hierro");
                            p.DatoF(4, "Fe EDDHA 6%");
                            p.DatoF(6, "2");
                            return 1;
                        }};
    QStringList tipos;
    g.Ventana("frmNewAProd", [&](QDialog& d) {
        auto& dlg = static_cast<frmNewAProd&>(d);
        tipos << dlg.pProducto->pTipoMuest;
        return lineas.isEmpty() ? 0 : lineas.takeFirst()(*dlg.pProducto);
    });
    const Salida s = Ficha(g, rs, "NEW", [&](frmNewAplic2& c) {
        EXPECT_EQ(c.windowTitle(), "Entrada Ficha Aplicación de Productos");
        EXPECT_EQ(c.Resultado(), -1);
        EXPECT_EQ(c.lblDProvin->text(), " Almería");
        EXPECT_EQ(c.lblDParc->text(), " Inv. Tomate Rama");
        EXPECT_EQ(c.lblDAnio->text(), " " + mdlCampania::NombreCampania("2024"));
        EXPECT_EQ(c.txtDAplic[1]->text(), "");               // a new application has no number yet
        EXPECT_EQ(c.dtpFAplic->date(), QDate(2024, 10, 16));
        EXPECT_EQ(c.dtpOrden->date(), QDate(2024, 10, 16));
        EXPECT_EQ(c.txtDAplic[13]->text(), " 9800");         // the parcel's surface, all of it
        EXPECT_EQ(c.txtDAplic[14]->text(), " 100");
        EXPECT_EQ(c.lblHa->text(), " m²");
        EXPECT_EQ(c.lvwProductos->topLevelItemCount(), 0);
        EXPECT_EQ(c.lvwProductos->headerItem()->text(6), "Nº Registro");

        c.Boton("NewF1")->trigger();
        c.mnuNewFito[4]->trigger();
        c.Boton("NewA")->trigger();
        EXPECT_EQ(Claves(c.lvwProductos), QStringList({"PINSECTICIDA - ACARICIDA¦SPIROTETRAMAT", "PHERBICIDA¦GLIFOSATO",
                                                       "FQuelato de hierro¦Fe EDDHA 6%"}));
        c.txtDAplic[1]->setText(" 15");
        c.txtDAplic[3]->setText(" 600 ");
        c.dtpOrden->setDate(QDate(2024, 10, 14));
        c.cmdSalir[1]->click();
        EXPECT_EQ(c.Resultado(), 1);
    });
    SinErrores(g);
    EXPECT_EQ(tipos, QStringList({"TRATFP1", "TRATFP4", "FERTILI"}));
    EXPECT_EQ(s.dia, 290);
    EXPECT_EQ(s.fecha, "16/10/2024");
    EXPECT_EQ(s.orden, "15");

    clAplicacion a;
    ASSERT_EQ(a.LeeAplicParcelaFecha(f->BDDatos, CodPT(), -1, 2024, 290, "15"), 2);
    EXPECT_EQ(a.NumProductos(), 2);
    EXPECT_EQ(a.NumFertiliz(), 1);
    EXPECT_EQ(a.DatoApl(2), "14/10/24");
    EXPECT_EQ(a.DatoApl(3), "600");
    EXPECT_EQ(a.DatoApl(13), "9800");
    EXPECT_EQ(a.DatoApl(14), "100");
    EXPECT_EQ(a.CampaniaA, 2024);
    EXPECT_EQ(a.Producto("PINSECTICIDA - ACARICIDA¦SPIROTETRAMAT")->DatoP(7), "0,75");
    EXPECT_EQ(a.FertilizNo(1)->DatoF(12), "15");
}

TEST_F(FichaAplicacionCard, EditadaCambiaNumeroYFechaYSeMueveEntera)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    const Salida s = Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        // what the card shows of the stored application
        EXPECT_EQ(c.txtDAplic[1]->text(), " 1");
        EXPECT_EQ(c.txtDAplic[3]->text(), " 800");
        EXPECT_EQ(c.txtDAplic[6]->text(), " Sanz PH-2000 ¦ ROMA 04-0331");
        EXPECT_EQ(c.txtDAplic[1]->toolTip(), "1, ");   // the numbers used in the campaign
        EXPECT_TRUE(c.txtDAplic[2]->isHidden());
        EXPECT_FALSE(c.dtpOrden->isHidden());
        EXPECT_EQ(c.dtpFAplic->date(), QDate(2024, 10, 12));
        EXPECT_EQ(c.dtpOrden->date(), QDate(2024, 10, 12));
        EXPECT_EQ(c.lvwProductos->topLevelItemCount(), 2);
        EXPECT_EQ(c.lvwProductos->topLevelItem(0)->text(0), "Spirot Plus SC");

        c.txtDAplic[1]->setText(" 21");
        c.dtpFAplic->setDate(QDate(2024, 10, 14));
        c.cmdSalir[1]->click();
    });
    SinErrores(g);
    EXPECT_EQ(s.dia, 288);
    EXPECT_EQ(s.fecha, "14/10/2024");
    EXPECT_EQ(s.orden, "21");
    // moved whole: each row keeps its data as stored (an empty datum stays Null)
    EXPECT_EQ(Guardadas(), QStringList({"TRATFA0|288|21|Pulverización|~", "TRATFP1|288|21|SPIROTETRAMAT|~",
                                        "TRATFP2|288|21|CIPRODINIL + FLUDIOXONIL|~"}));
}

TEST_F(FichaAplicacionCard, ElProductoPulsadoEnLaHojaSeAbreAlEntrar)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    int abierto = 0;
    Producto(g, [&](clProducto& p) {
        ++abierto;
        EXPECT_EQ(p.DatoP(4), "CIPRODINIL + FLUDIOXONIL");
        p.DatoP(7, "1,2");
        return 1;
    });
    const Salida s = Ficha(
        g, rs, "EDIT",
        [&](frmNewAplic2& c) {
            EXPECT_EQ(abierto, 1);
            c.show();   // a later activation opens nothing
            QApplication::processEvents();
            EXPECT_EQ(abierto, 1);
            c.cmdSalir[1]->click();
        },
        "PFUNGICIDA - BACTERICIDA¦CIPRODINIL + FLUDIOXONIL");
    SinErrores(g);
    EXPECT_EQ(s.dia, 286);
    EXPECT_EQ(FilasDe(f->BDDatos, "SELECT DATO7 FROM D_OPC WHERE CODIGOPT = '" + CodPT() +
                                      "' AND TIPOMUESTREO = 'TRATFP2' AND DATO1 = '1'"),
              QStringList({"1,2"}));
}

// A line whose product is changed in the product dialog shows the register number and safety
// interval of the product it now names, not those of the product it had.
TEST_F(FichaAplicacionCard, LaLineaMuestraElRegistroDelProductoQueNombra)
{
    Abre(kMelon);
    Recordset rs = Filas(kMelon.orden, kMelon.dia, 2025);
    ui::GuionUI g;
    int abierto = 0;
    g.Ventana("frmNewAProd", [&](QDialog& d) {
        ++abierto;
        auto& p = static_cast<frmNewAProd&>(d);
        QLineEdit* nombre = p.txtDatoP[3];
        EXPECT_EQ(nombre->text().trimmed(), "Azufre Plus WG");
        ClicIzquierdo(nombre);
        EXPECT_TRUE(p.lstOpc->isVisibleTo(&p));
        const QList<QListWidgetItem*> linea = p.lstOpc->findItems("Mancoz Forte WP", Qt::MatchExactly);
        if (linea.isEmpty()) {
            ADD_FAILURE() << "Mancoz Forte WP no está en la lista";
            return 0;
        }
        QTest::mouseClick(p.lstOpc->viewport(), Qt::LeftButton, {}, p.lstOpc->visualItemRect(linea[0]).center());
        QTest::keyClick(p.lstOpc, Qt::Key_Return);
        EXPECT_EQ(nombre->text().trimmed(), "Mancoz Forte WP");
        p.cmdSalir[1]->click();
        return 0;
    });
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        QTreeWidget* l = c.lvwProductos;
        QTreeWidgetItem* azufre = nullptr;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == "Azufre Plus WG") azufre = l->topLevelItem(i);
        ASSERT_NE(azufre, nullptr);
        EXPECT_EQ(azufre->text(6), "ES-21280");
        EXPECT_EQ(azufre->text(7), "5");
        l->scrollToItem(azufre);
        const QPoint p = l->visualItemRect(azufre).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(abierto, 1);
        QTreeWidgetItem* mancoz = nullptr;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(0) == "Mancoz Forte WP") mancoz = l->topLevelItem(i);
        ASSERT_NE(mancoz, nullptr);
        EXPECT_EQ(mancoz->text(6), "ES-21196");
        EXPECT_EQ(mancoz->text(7), "21");
        c.cmdSalir[0]->click();
    });
    SinErrores(g);
}

TEST_F(FichaAplicacionCard, SalirSinGuardarNoEscribeNada)
{
    Abre(kTomate);
    const QStringList antes = Guardadas();
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    Producto(g, Fitosanitario("Azufre Plus WG", "AZUFRE"));
    const Salida s = Ficha(g, rs, "EDIT", [](frmNewAplic2& c) {
        c.Boton("NewF2")->trigger();
        c.txtDAplic[1]->setText(" 9");
        c.cmdSalir[0]->click();
        EXPECT_EQ(c.Resultado(), 0);
    });
    SinErrores(g);
    EXPECT_EQ(s.dia, 0);
    EXPECT_EQ(s.fecha, "antes");
    EXPECT_EQ(s.orden, "antes");
    EXPECT_EQ(Guardadas(), antes);
}

// The main window prepares the first card once it stands painted and idle. A window destroyed
// before that leaves nothing behind to run, and the card opened after the preparation is the
// card as ever: its head, its lines and its toolbar.
TEST_F(FichaAplicacionCard, LaPreparacionDeLaPrimeraFichaNoEstorba)
{
    const auto reposa = [] {
        QElapsedTimer reloj;
        reloj.start();
        while (reloj.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    Abre(kTomate);
    delete f;
    f = nullptr;
    reposa();
    ASSERT_EQ(frmMain::Instancia(), nullptr);

    Abre(kTomate);
    reposa();
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    const Salida s = Ficha(g, rs, "EDIT", [](frmNewAplic2& c) {
        EXPECT_TRUE(c.isVisible());
        EXPECT_TRUE(c.isMaximized());
        EXPECT_EQ(c.txtDAplic[1]->text().trimmed(), "1");
        EXPECT_GT(c.lvwProductos->topLevelItemCount(), 0);
        for (int i = 0; i < c.lvwProductos->topLevelItemCount(); ++i)
            EXPECT_FALSE(c.lvwProductos->topLevelItem(i)->text(0).startsWith("TRATFP"));
        // every button of its toolbar in sight (this test's screen may be narrower than the card)
        EXPECT_GE(c.Toolbar1->width(), c.Toolbar1->sizeHint().width());
        c.cmdSalir[0]->click();
    });
    SinErrores(g);
    EXPECT_EQ(s.dia, 0);
}

// ---------------------------------------------------------------- refusals of the save

TEST_F(FichaAplicacionCard, CadaNegativaDelGuardadoDejaLaFichaAbierta)
{
    Abre(kTomate, [](BDatos& b) {
        // a second application of the parcel, on another day
        InsertaOpc(b, "04", "902", "012-00045-01-001", 2024, 2024, 300, "TRATFA0", "7", {"7"});
        InsertaOpc(b, "04", "902", "012-00045-01-001", 2024, 2024, 300, "TRATFP1", "7ACETAMIPRID",
                   {"7", "INSECTICIDA - ACARICIDA", "Acetam", "ACETAMIPRID"});
    });
    const QStringList antes = Guardadas();
    struct Caso {
        const char* que;
        bool nueva;
        int dia;
        Accion prepara;
        const char* mensaje;
        bool focoEnOrden;
    } casos[] = {
        {"no order number", true, 286, [](frmNewAplic2& c) { c.txtDAplic[1]->setText("  "); },
         "El dato 'Nº de Orden de tratamiento' es necesario para identificar la Aplicación", true},
        {"order after the application", false, 286,
         [](frmNewAplic2& c) { c.dtpOrden->setDate(c.dtpFAplic->date().addDays(1)); },
         "La fecha de la orden de aplicación no puede ser posterior a la aplicación", false},
        {"new with a number used on another day", true, 286, [](frmNewAplic2& c) { c.txtDAplic[1]->setText(" 7"); },
         "Nº de orden repetido para esta Parcela y Campaña", true},
        {"edit to a number used", false, 286, [](frmNewAplic2& c) { c.txtDAplic[1]->setText(" 7"); },
         "Nº de orden repetido para esta parcela", true},
        {"new with a substance applied that day", true, 286, [](frmNewAplic2& c) { c.txtDAplic[1]->setText(" 8"); },
         "Materia activa: SPIROTETRAMAT repetida para esa fecha", false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Recordset rs = k.nueva ? Nueva(k.dia) : Filas("1", 286);
        ui::GuionUI g;
        Producto(g, Fitosanitario("Spirot Plus SC", "SPIROTETRAMAT"));
        EsperaAviso(g, k.mensaje);
        bool foco = false;
        const Salida s = Ficha(g, rs, k.nueva ? "NEW" : "EDIT", [&](frmNewAplic2& c) {
            if (k.nueva) c.Boton("NewF1")->trigger();
            k.prepara(c);
            c.cmdSalir[1]->click();
            EXPECT_EQ(c.Resultado(), -1);
            EXPECT_TRUE(c.isVisible());
            foco = QApplication::focusWidget() == c.txtDAplic[1];
            c.cmdSalir[0]->click();
        });
        SinErrores(g);
        if (k.focoEnOrden) {
            EXPECT_TRUE(foco);
        }
        EXPECT_EQ(s.dia, 0);
        EXPECT_EQ(Guardadas(), antes);
    }
}

TEST_F(FichaAplicacionCard, SinLineasPreguntaSiBorrarLaAplicacion)
{
    Abre(kTomate);
    for (const int respuesta : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(respuesta);
        Recordset rs = Filas("1", 286);
        ui::GuionUI g;
        g.MsgBox("¿Eliminar producto Spirot Plus SC?", ui::vbYes);
        g.MsgBox("¿Eliminar producto Ciprod Top WG?", ui::vbYes);
        g.MsgBox("No ha indicado ningun producto. ¿eliminar esta aplicación?", respuesta);
        bool borrada = false;
        const Salida s = Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
            c.cmdGestProd[3]->click();
            c.cmdGestProd[3]->click();
            EXPECT_EQ(c.lvwProductos->topLevelItemCount(), 0);
            c.cmdSalir[1]->click();
            if (respuesta == ui::vbNo) {
                EXPECT_EQ(c.Resultado(), -1);
                c.cmdSalir[0]->click();
            }
            borrada = c.AplicacionBorrada();
        });
        SinErrores(g);
        EXPECT_EQ(s.dia, 0);
        EXPECT_EQ(borrada, respuesta == ui::vbYes);
        EXPECT_EQ(Guardadas().size(), respuesta == ui::vbYes ? 0 : 3);
    }
}

// ---------------------------------------------------------------- head data by crop

TEST_F(FichaAplicacionCard, ElDato9SoloEsDeArrozYAlgodon)
{
    const struct {
        Parcela p;
        bool visible;
        const char* rotulo;
        const char* valor;
    } casos[] = {
        {kTomate, false, " Bajantes", ""},
        {kArroz, true, " Via aplicación", " Terrestre"},
        {kAlgodon, true, " Bajantes", nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.p.cultivo.toStdString());
        if (f) {
            delete f;
            f = nullptr;
            NuevoEntorno();
        }
        Abre(k.p);
        Recordset rs = Filas(k.p.orden, k.p.dia);
        ui::GuionUI g;
        Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
            EXPECT_EQ(!c.txtDAplic[9]->isHidden(), k.visible);
            EXPECT_EQ(!c.lblEAplic[9]->isHidden(), k.visible);
            if (k.visible) {
                EXPECT_EQ(c.lblEAplic[9]->text(), k.rotulo);
            }
            if (k.visible && k.valor) {
                EXPECT_EQ(c.txtDAplic[9]->text(), k.valor);
            }
            const bool azul = c.lblEAplic[9]->palette().color(QPalette::WindowText) == QColor(Qt::blue);
            EXPECT_EQ(azul, k.p.cultivo == "Arroz");
            // the other head data stand where their definition rows put them
            EXPECT_GT(c.txtDAplic[12]->y(), c.txtDAplic[16]->geometry().bottom());
            EXPECT_LT(c.txtDAplic[12]->geometry().bottom(), c.txtDAplic[18]->y());
            EXPECT_TRUE(ControlesMuertos(&c).isEmpty()) << ControlesMuertos(&c).join("\n").toStdString();
            EXPECT_TRUE(EtiquetasCortadas(&c).isEmpty()) << EtiquetasCortadas(&c).join("\n").toStdString();
            EXPECT_TRUE(EtiquetasSolapadas(&c).isEmpty()) << EtiquetasSolapadas(&c).join("\n").toStdString();
            c.cmdSalir[0]->click();
        });
        SinErrores(g);
    }
}

// ---------------------------------------------------------------- pick lists

TEST_F(FichaAplicacionCard, ListasDeValoresElegirYBorrar)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    int editor = 0;
    QString listaEditada, datoEditado;
    g.Ventana("frmOpenList", [&](QDialog& d) {
        ++editor;
        auto& l = static_cast<frmOpenList&>(d);
        Q_UNUSED(l);
        return 0;
    });
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        // a value list: the two special entries first, the values in order, the box's value chosen
        c.txtDAplic_Click(4);
        ASSERT_FALSE(c.lstOpc->isHidden());
        const QStringList l4 = Lineas(c.lstOpc);
        ASSERT_GE(l4.size(), 4);
        EXPECT_EQ(l4.mid(0, 2), QStringList({"(Añadir dato a lista)", "(Sin dato - Borrar dato)"}));
        EXPECT_TRUE(l4.contains("Atomización"));
        EXPECT_EQ(c.lstOpc->currentItem()->text(), "Pulverización");
        EXPECT_EQ(c.lstOpc->x(), c.fraDatos->x() + c.txtDAplic[4]->x());
        EXPECT_EQ(c.lstOpc->width(), c.txtDAplic[4]->width());
        c.lstOpc->setCurrentRow(l4.indexOf("Atomización"));
        c.lstOpc_DblClick();
        EXPECT_EQ(c.txtDAplic[4]->text(), " Atomización");
        EXPECT_TRUE(c.lstOpc->isHidden());

        // "(Sin dato - Borrar dato)" empties the box
        c.txtDAplic_Click(4);
        c.lstOpc->setCurrentRow(1);
        c.lstOpc_DblClick();
        EXPECT_EQ(c.txtDAplic[4]->text().trimmed(), "");

        // entry type 27 lists the values of datum 7, and its list editor is that of box 7
        c.txtDAplic_Click(7);
        EXPECT_TRUE(Lineas(c.lstOpc).contains("Tratamientos Agrícolas Hermanos Ruiz"));
        c.lstOpc->setCurrentRow(0);
        c.lstOpc_DblClick();
        EXPECT_EQ(editor, 1);
        EXPECT_FALSE(c.lstOpc->isHidden());   // open again on the list as it now stands
        EXPECT_EQ(c.DatoActual(), 7);

        // the hours, 600 twips above the box
        c.txtDAplic_Click(10);
        EXPECT_EQ(c.lstOpc->count(), 49);
        EXPECT_EQ(c.lstOpc->currentItem()->text(), "08:30");
        EXPECT_EQ(c.lstOpc->y(), c.fraDatos->y() + c.txtDAplic[10]->y() - 40);
        Tecla(c.lstOpc, Qt::Key_Escape);
        EXPECT_TRUE(c.lstOpc->isHidden());

        // a typed datum opens nothing
        c.txtDAplic_Click(3);
        EXPECT_TRUE(c.lstOpc->isHidden());
        c.cmdSalir[0]->click();
    });
    SinErrores(g);
}

TEST_F(FichaAplicacionCard, ListaSiNoYListaCerradaYContrasenias)
{
    Abre(kTomate);
    // datum 11 as a yes/no datum, datum 18 with a closed list, and a data password
    gBDComun().Ejecutar("UPDATE X_APLIC SET TIPOENTRADA = 10 WHERE CODDATO = 'A11'");
    gBDAux().Ejecutar("UPDATE X_OPC SET LISTAABIERTA = 0 WHERE TIPOMUESTREO = 'TRATFA0' AND CODDATO = 18");
    gClave = "secreta";
    gClaveDada = false;
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    int pedida = 0, editor = 0;
    g.Ventana("frmClave", [&](QDialog& d) {
        ++pedida;
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText("otra");
        c.cmdAceptar->click();
        return 1;
    });
    g.Ventana("frmOpenList", [&](QDialog&) {
        ++editor;
        return 0;
    });
    g.AceptaMensajes();
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        c.txtDAplic_Click(11);
        EXPECT_EQ(Lineas(c.lstOpc), QStringList({"(Sin dato - Borrar dato)", "No", "Si"}));
        c.lstOpc->setCurrentRow(2);
        c.lstOpc_DblClick();
        EXPECT_EQ(c.txtDAplic[11]->text(), " Si");

        c.txtDAplic_Click(18);
        EXPECT_FALSE(Lineas(c.lstOpc).contains("(Añadir dato a lista)"));
        EXPECT_TRUE(Lineas(c.lstOpc).contains("Boquillas antideriva"));

        // a refused password opens no editor and leaves the list as it was
        c.txtDAplic_Click(19);
        c.lstOpc->setCurrentRow(0);
        c.lstOpc_DblClick();
        EXPECT_EQ(pedida, 1);
        EXPECT_EQ(editor, 0);
        EXPECT_FALSE(c.lstOpc->isHidden());
        c.cmdSalir[0]->click();
    });
    EXPECT_EQ(g.Errores().size(), 0) << g.Errores().join("\n").toStdString();
}

TEST_F(FichaAplicacionCard, ListaDeMaquinasRellenaTipoYMarca)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        c.txtDAplic_Click(6);
        ASSERT_FALSE(c.icmbMaquina->isHidden());
        EXPECT_TRUE(c.lstOpc->isHidden());
        // the application machines after the entries that clear the data and open the register
        EXPECT_EQ(Textos(c.icmbMaquina),
                  QStringList({"Borrar dato", "Añadir máquina", "Atomizador Pulverizadores Levante AT-1500 ROMA 04-0517",
                               "Pulverizador hidráulico Sanz PH-2000 ROMA 04-0331"}));
        EXPECT_EQ(c.icmbMaquina->currentIndex(), 3);   // the machine of the application
        EXPECT_EQ(c.icmbMaquina->x(), c.lblEAplic[6]->x());
        c.icmbMaquina->setCurrentIndex(2);
        emit c.icmbMaquina->activated(2);
        EXPECT_EQ(c.txtDAplic[5]->text(), " Atomizador");
        EXPECT_EQ(c.txtDAplic[6]->text(), " Pulverizadores Levante AT-1500 ¦ ROMA 04-0517");
        EXPECT_TRUE(c.icmbMaquina->isHidden());

        c.txtDAplic_Click(5);
        c.icmbMaquina->setCurrentIndex(0);
        emit c.icmbMaquina->activated(0);
        EXPECT_EQ(c.txtDAplic[5]->text(), "");
        EXPECT_EQ(c.txtDAplic[6]->text(), "");

        // opening the pick list hides the machines
        c.txtDAplic_Click(5);
        c.txtDAplic_Click(4);
        EXPECT_TRUE(c.icmbMaquina->isHidden());
        EXPECT_FALSE(c.lstOpc->isHidden());
        c.cmdSalir[0]->click();
    });
    SinErrores(g);

    // no machines: a message, and the boxes as they were
    f->BDDatos.Ejecutar("DELETE FROM D_MAQUINAS");
    Recordset rs2 = Filas("1", 286);
    ui::GuionUI g2;
    g2.MsgBox("No hay fichas de maquinaria");
    Ficha(g2, rs2, "EDIT", [&](frmNewAplic2& c) {
        c.txtDAplic_Click(5);
        EXPECT_TRUE(c.icmbMaquina->isHidden());
        EXPECT_EQ(c.txtDAplic[5]->text(), " Pulverizador hidráulico");
        c.cmdSalir[0]->click();
    });
    SinErrores(g2);
}

// ---------------------------------------------------------------- treated surface and typing

TEST_F(FichaAplicacionCard, SuperficieTratadaEnHaYPorcentaje)
{
    Abre(kTomate, [](BDatos& b) {
        b.Ejecutar("UPDATE D_PARCELAS SET DATO20 = '2,5' WHERE CODPARCELA = '012-00045-01-001'");
    });
    Recordset rs = Nueva(290);
    ui::GuionUI g;
    g.MsgBox("El valor excede la superficie indicada para la parcela de 2,5 m²");
    g.MsgBox("% entre 0-100");
    Ficha(g, rs, "NEW", [&](frmNewAplic2& c) {
        EXPECT_FLOAT_EQ(c.SupParcela(), 2.5f);
        EXPECT_EQ(c.txtDAplic[13]->text(), " 2,5");
        EXPECT_EQ(c.txtDAplic[14]->text(), " 100");
        QLineEdit* ha = c.txtDAplic[13];
        QLineEdit* porc = c.txtDAplic[14];
        c.txtDAplic_Click(13);
        Escribe(ha, "1");
        EXPECT_EQ(porc->text(), " 40");
        c.txtDAplic_Click(14);
        Escribe(porc, "50");
        EXPECT_EQ(ha->text(), " 1,25");
        c.txtDAplic_Click(13);
        Escribe(ha, "2,5");   // the whole parcel is not above its surface
        EXPECT_EQ(porc->text(), " 100");
        Escribe(ha, "3");   // refused when the box is left
        EXPECT_EQ(porc->text().trimmed(), "");
        SaleDe(ha);
        EXPECT_EQ(ha->text(), "");
        EXPECT_EQ(porc->text(), "");
        c.txtDAplic_Click(14);
        Escribe(porc, "101");
        EXPECT_EQ(ha->text().trimmed(), "");
        SaleDe(porc);
        EXPECT_EQ(porc->text(), "");
        // a change made by the card itself does not couple back
        ha->setText(" 2");
        EXPECT_EQ(porc->text(), "");
        c.cmdSalir[0]->click();
    });
    SinErrores(g);
}

// A treated surface above the parcel's, or a share outside 0-100, typed at speed into the card
// opened from the applications sheet: every key reaches the box (the one after the key that passed
// the limit is not lost to the message window), and the value is refused once, when the box is
// left with Tab or the card is saved with "Guardar y salir", naming the parcel's surface in the
// unit the crop measures surfaces in (m² for vegetables and cut flowers, Ha for the others), the
// unit the card shows beside the box. Refused, both boxes are emptied, the focus is back in the
// box and the card stays open: a click on "Guardar y salir" that met the refusal saves nothing.
TEST_F(FichaAplicacionCard, SuperficieExcedidaSeAvisaAlDejarLaCajaConTodoLoTecleado)
{
    const Parcela melon{"Horticolas", 10, "04", "066", "031-00008-01-002", "Parral Melón", 0, ""};
    const Parcela claveles{"FlorCortada", 0, "11", "016", "005-00311-01", "Invernadero Claveles", 0, ""};
    const struct {
        Parcela p;
        int caja;          // 13 the surface, 14 its share
        const char* tecleado;
        const char* aviso;
        bool guardando;    // left with "Guardar y salir" instead of Tab
    } casos[] = {
        {melon, 13, "9000,5", "El valor excede la superficie indicada para la parcela de 8200 m²", false},
        {claveles, 13, "50000", "El valor excede la superficie indicada para la parcela de 4200 m²", false},
        {kArroz, 13, "30,5", "El valor excede la superficie indicada para la parcela de 24,6 Ha", false},
        {melon, 14, "105,5", "% entre 0-100", false},
        {kArroz, 13, "30,5", "El valor excede la superficie indicada para la parcela de 24,6 Ha", true},
        {melon, 14, "1000", "% entre 0-100", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.p.cultivo.toStdString() + " " + c.tecleado + (c.guardando ? " y Guardar y salir" : " y Tab"));
        f = AbreEnMundoNuevo(c.p.cultivo);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, c.p.prov, c.p.term, 2024, c.p.parc, c.p.nombre));
        ui::GuionUI g;
        bool abierta = false;
        g.Ventana("frmNewAplic2", [&](QDialog& d) {
            auto& card = static_cast<frmNewAplic2&>(d);
            abierta = true;
            card.show();
            QApplication::processEvents();
            card.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&card));
            QLineEdit* caja = card.txtDAplic[size_t(c.caja)];
            QTest::mouseClick(caja, Qt::LeftButton);
            EXPECT_TRUE(caja->hasFocus());
            QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
            {
                ui::GuionUI tecleo;   // nothing is said while the keys go in
                QTest::keyClicks(caja, c.tecleado);
                EXPECT_TRUE(tecleo.Textos().isEmpty()) << tecleo.Textos().join("\n").toStdString();
            }
            EXPECT_EQ(caja->text().trimmed(), c.tecleado);
            ui::GuionUI salida;
            EsperaAviso(salida, c.aviso);
            if (c.guardando) {
                // the refusal stops the click that met it: nothing is saved
                QTest::mouseClick(card.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
                QApplication::processEvents();
                EXPECT_EQ(card.Resultado(), -1);
                EXPECT_TRUE(card.isVisible());
            } else {
                QTest::keyClick(caja, Qt::Key_Tab);
            }
            EXPECT_EQ(salida.PasosPendientes(), 0);
            EXPECT_TRUE(salida.Errores().isEmpty()) << salida.Errores().join("\n").toStdString();
            EXPECT_EQ(salida.Textos().size(), 1) << salida.Textos().join("\n").toStdString();
            // refused: both boxes emptied for a new value, the focus back in the box and the card
            // open, whether left with Tab or with "Guardar y salir"
            EXPECT_EQ(card.txtDAplic[13]->text().trimmed(), "");
            EXPECT_EQ(card.txtDAplic[14]->text().trimmed(), "");
            EXPECT_EQ(card.focusWidget(), caja);
            card.cmdSalir[0]->click();
            return 0;
        });
        AbreFichaAplicacion(f, g);
        EXPECT_TRUE(abierta);
        SinErrores(g);
    }
}

// A point typed into the treated surface before three digits may be a thousands mark: the
// card asks on saving, and the share of the parcel follows the number the user says was meant;
// one above the parcel's surface is refused as when typed, and the card stays open.
TEST_F(FichaAplicacionCard, PuntoDeMilesEnLaSuperficieTratadaSigueAlPorcentaje)
{
    struct Caso {
        const char* tecleado;
        int respuesta;           // to "¿Quería escribir ...?"
        const char* ha;          // as stored; empty when the card stays open
        const char* porcentaje;
        int dia;
    };
    const Caso casos[] = {
        {"1.250", ui::vbYes, "1250", "12,76", 300},
        {"1.250", ui::vbNo, "1,250", "0,01", 301},
        {"9.900", ui::vbYes, "", "", 302},
    };
    Abre(kTomate);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tecleado) + (caso.respuesta == ui::vbYes ? " sí" : " no"));
        Recordset rs = Nueva(caso.dia);
        const QString orden = QString::number(caso.dia);
        ui::GuionUI g;
        g.Ventana("frmNewAProd", [&](QDialog& d) {
            return Fitosanitario("Spirot Plus SC", "SPIROTETRAMAT", "0,75")(*static_cast<frmNewAProd&>(d).pProducto);
        });
        const QString miles = QString(caso.tecleado).remove('.');
        g.MsgBox("¿Quería escribir " + miles + "?", caso.respuesta);
        const bool guarda = *caso.ha != 0;
        if (!guarda) g.MsgBox("El valor excede la superficie indicada para la parcela de 9800");
        Ficha(g, rs, "NEW", [&](frmNewAplic2& c) {
            c.Boton("NewF1")->trigger();
            c.txtDAplic[1]->setText(" " + orden);
            c.txtDAplic_Click(13);
            Escribe(c.txtDAplic[13], caso.tecleado);
            c.cmdSalir[1]->click();
            EXPECT_EQ(c.Resultado(), guarda ? 1 : -1);
            if (!guarda) c.cmdSalir[0]->click();
        });
        SinErrores(g);
        clAplicacion a;
        if (!guarda) {
            EXPECT_EQ(a.LeeAplicParcelaFecha(f->BDDatos, CodPT(), -1, 2024, caso.dia, orden), 0);
            continue;
        }
        ASSERT_EQ(a.LeeAplicParcelaFecha(f->BDDatos, CodPT(), -1, 2024, caso.dia, orden), 2);
        EXPECT_EQ(a.DatoApl(13), caso.ha);
        EXPECT_EQ(a.DatoApl(14), caso.porcentaje);
    }
}

// A text pasted into a number datum of the head (volume of broth, pressure, speed) is stored only
// when it reads as the number meant: otherwise the datum is named and the card stays open with
// the text as pasted; once corrected the card is saved with it.
TEST_F(FichaAplicacionCard, TextoPegadoEnUnDatoNumericoSePregunta)
{
    struct Caso {
        int caja;
        const char* pegado;
        const char* aviso;
    };
    const Caso casos[] = {
        {3, "300 l", "El valor «300 l» del dato «Volumen de caldo (l/Ha)» no se puede guardar tal cual"},
        {3, "1e3", "El valor «1e3» del dato «Volumen de caldo (l/Ha)»"},
        {16, "2.500", "El valor «2.500» del dato «Presión de trabajo (bar)»"},
        {17, "-4", "El valor «-4» del dato «Velocidad avance (km/h)»"},
        {17, "4,5,1", "El valor «4,5,1» del dato «Velocidad avance (km/h)»"},
    };
    Abre(kTomate);
    Recordset rs = Nueva(303);
    ui::GuionUI g;
    Producto(g, Fitosanitario("Spirot Plus SC", "SPIROTETRAMAT", "0,75"));
    for (const Caso& c : casos) EsperaAviso(g, c.aviso);
    Ficha(g, rs, "NEW", [&](frmNewAplic2& c) {
        c.Boton("NewF1")->trigger();
        c.txtDAplic[1]->setText(" 303");
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.pegado);
            c.txtDAplic[3]->setText(" 450");
            c.txtDAplic[16]->setText(" 2,5");
            c.txtDAplic[17]->setText(" 6");
            c.txtDAplic[size_t(caso.caja)]->setText(caso.pegado);
            c.cmdSalir[1]->click();
            EXPECT_EQ(c.Resultado(), -1);
            EXPECT_EQ(c.txtDAplic[size_t(caso.caja)]->text().trimmed(), caso.pegado);
        }
        c.txtDAplic[17]->setText(" 6");
        c.cmdSalir[1]->click();
        EXPECT_EQ(c.Resultado(), 1);
    });
    SinErrores(g);
    clAplicacion a;
    ASSERT_EQ(a.LeeAplicParcelaFecha(f->BDDatos, CodPT(), -1, 2024, 303, "303"), 2);
    EXPECT_EQ(a.DatoApl(3), "450");
    EXPECT_EQ(a.DatoApl(16), "2,5");
    EXPECT_EQ(a.DatoApl(17), "6");
}

TEST_F(FichaAplicacionCard, LaSuperficieSeComparaASuPropiaPrecision)
{
    // 2,3 is not exact as a single; typing it must not count as more than the parcel
    Abre(kTomate, [](BDatos& b) {
        b.Ejecutar("UPDATE D_PARCELAS SET DATO20 = '2,3' WHERE CODPARCELA = '012-00045-01-001'");
    });
    Recordset rs = Nueva(290);
    ui::GuionUI g;
    Ficha(g, rs, "NEW", [&](frmNewAplic2& c) {
        c.txtDAplic_Click(13);
        Escribe(c.txtDAplic[13], "2,3");
        EXPECT_EQ(c.txtDAplic[14]->text(), " 100");
        c.cmdSalir[0]->click();
    });
    SinErrores(g);
}

TEST_F(FichaAplicacionCard, SinSuperficieLasCajasSonIndependientes)
{
    Abre(kTomate, [](BDatos& b) {
        b.Ejecutar("UPDATE D_PARCELAS SET DATO20 = NULL WHERE CODPARCELA = '012-00045-01-001'");
    });
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        EXPECT_EQ(c.SupParcela(), 0.0f);
        EXPECT_EQ(c.txtDAplic[13]->text(), " 9800");   // as the record holds them
        c.txtDAplic_Click(13);
        Escribe(c.txtDAplic[13], "5");
        EXPECT_EQ(c.txtDAplic[14]->text(), " 100");
        c.cmdSalir[0]->click();
    });
    SinErrores(g);
}

TEST_F(FichaAplicacionCard, ElTecleoSigueAlDatoDeCadaCaja)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        QLineEdit* volumen = c.txtDAplic[3];      // decimal
        QLineEdit* notas = c.txtDAplic[12];       // free text
        c.txtDAplic_Click(3);
        EXPECT_EQ(c.TipoActual(), 3.0f);
        g.Nota("El número ya tiene separador decimal");   // the second separator is refused, and said
        Escribe(volumen, "1a2.5,3");
        EXPECT_EQ(volumen->text(), "12,53");
        // the remarks box typed into without a click takes its own keys, not the decimal ones
        Escribe(notas, "ok 7");
        EXPECT_EQ(notas->text(), "ok 7");
        c.txtDAplic_Click(12);
        EXPECT_EQ(c.TipoActual(), 1.0f);
        Escribe(notas, "Sin viento");
        EXPECT_EQ(notas->text(), "Sin viento");
        // a box of type 0 keeps the type kept
        // leaving a box writes it as a blank and its trimmed text
        notas->setText("  con rocío  ");
        SaleDe(notas);
        EXPECT_EQ(notas->text(), " con rocío");
        // Esc in a box puts back that box's own text as it was at its click, never another box's
        c.txtDAplic_Click(3);
        volumen->setText(" 999");
        Tecla(notas, Qt::Key_Escape);
        EXPECT_EQ(notas->text(), "ok 7");   // the remarks as they were at their click
        Tecla(volumen, Qt::Key_Escape);
        EXPECT_EQ(volumen->text(), "12,53");
        EXPECT_TRUE(c.isVisible());   // Esc does not leave the card
        c.cmdSalir[0]->click();
    });
    SinErrores(g);
}

// Esc in a box gives back the text that box had when the user entered it, by a click or by Tab:
// clicking the order number and going on with Tab to the broth volume, Esc leaves the volume as
// it was (never the order number in its place), also after typing over it; the card stores it so.
TEST_F(FichaAplicacionCard, EscDevuelveElTextoDeLaPropiaCaja)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        c.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
        QLineEdit* orden = c.txtDAplic[1];
        QLineEdit* volumen = c.txtDAplic[3];
        QTest::mouseClick(orden, Qt::LeftButton);
        ASSERT_EQ(c.focusWidget(), orden);
        for (int k = 0; k < 8 && c.focusWidget() != volumen; ++k) QTest::keyClick(c.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(c.focusWidget(), volumen);
        QTest::keyClick(volumen, Qt::Key_Escape);
        EXPECT_EQ(volumen->text().trimmed(), "800");
        QApplication::processEvents();   // the box selects its text as it is entered
        volumen->selectAll();
        QTest::keyClicks(volumen, "95");
        EXPECT_EQ(volumen->text().trimmed(), "95");
        QTest::keyClick(volumen, Qt::Key_Escape);
        EXPECT_EQ(volumen->text().trimmed(), "800");
        EXPECT_EQ(orden->text().trimmed(), "1");
        c.cmdSalir[1]->click();   // "Guardar y salir"
    });
    SinErrores(g);
    Recordset guardada = Filas("1", 286);
    ASSERT_FALSE(guardada.Eof());
    EXPECT_EQ(guardada.Valor("DATO3").toString().trimmed(), "800");
}

// Remarks of several lines pasted into the card's one-line "Observaciones" are stored on one
// line, as the box shows them (the treatment order prints them inside their margin).
TEST_F(FichaAplicacionCard, ObservacionesPegadasEnVariasLineasSeGuardanEnUna)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        QLineEdit* notas = c.txtDAplic[12];
        c.txtDAplic_Click(12);
        notas->selectAll();
        PonTexto(notas, "Sin viento\nRevisar boquillas\n", Via::CtrlV);
        EXPECT_EQ(notas->text(), "Sin viento Revisar boquillas");
        c.cmdSalir[1]->click();   // "Guardar y salir"
    });
    SinErrores(g);
    Recordset guardada = Filas("1", 286);
    ASSERT_FALSE(guardada.Eof());
    EXPECT_EQ(guardada.Valor("DATO12").toString().trimmed(), "Sin viento Revisar boquillas");
}

// ---------------------------------------------------------------- lines

TEST_F(FichaAplicacionCard, UnaLineaEditadaConLaClaveDeOtraNoSePierde)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    // the second line is given the type and substance of the first
    Producto(g, [](clProducto& p) {
        p.pTipoMuest = "TRATFP1";
        p.DatoP(2, "INSECTICIDA - ACARICIDA");
        p.DatoP(4, "SPIROTETRAMAT");
        return 1;
    });
    g.MsgBox("Ya existe otro producto con SPIROTETRAMAT");
    const Salida s = Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        c.lvwProductos->setCurrentItem(c.lvwProductos->topLevelItem(1));
        c.cmdGestProd[2]->click();
        EXPECT_EQ(c.lvwProductos->topLevelItemCount(), 2);
        EXPECT_TRUE(Claves(c.lvwProductos).contains("PFUNGICIDA - BACTERICIDA¦CIPRODINIL + FLUDIOXONIL"));
        c.cmdSalir[1]->click();
    });
    SinErrores(g);
    EXPECT_EQ(s.dia, 286);
    // the lines as stored: nothing of them was changed (an empty datum stays Null)
    EXPECT_EQ(Guardadas(), QStringList({"TRATFA0|286|1|Pulverización|~", "TRATFP1|286|1|SPIROTETRAMAT|~",
                                        "TRATFP2|286|1|CIPRODINIL + FLUDIOXONIL|~"}));
}

TEST_F(FichaAplicacionCard, MenuDeProductosYOrdenesUsadas)
{
    Abre(kTomate);
    Recordset rs = Filas("1", 286);
    ui::GuionUI g;
    Producto(g, [](clProducto&) { return 0; });   // the dialog left without saving
    g.MsgBox("1, ");
    Ficha(g, rs, "EDIT", [&](frmNewAplic2& c) {
        c.cmdGestProd[1]->click();
        EXPECT_TRUE(c.mnuArchivo->isVisible());
        c.mnuArchivo->hide();
        c.mnuNewFito[2]->trigger();
        c.mnuNewFoliar->trigger();
        EXPECT_EQ(c.lvwProductos->topLevelItemCount(), 2);   // nothing added
        c.cmdVerNoOrden->click();
        c.cmdSalir[0]->click();
    });
    SinErrores(g);

    // a parcel whose campaign has no application yet
    f->BDDatos.Ejecutar("DELETE FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRAT*'");
    f->cmbFechas[5]->setToolTip(QString());
    Recordset rs2 = Nueva(290);
    ui::GuionUI g2;
    g2.MsgBox("No hay aplicaciones en esta parcela");
    Ficha(g2, rs2, "NEW", [](frmNewAplic2& c) {
        c.cmdVerNoOrden->click();
        c.cmdSalir[0]->click();
    });
    SinErrores(g2);
}

// ---------------------------------------------------------------- close box and pasted application

TEST_F(FichaAplicacionCard, CerrarPreguntaSiGuardar)
{
    Abre(kTomate);
    {
        Recordset rs = Filas("1", 286);
        ui::GuionUI g;
        g.MsgBox("¿Guardar cambios en la ficha", ui::vbNo);
        const Salida s = Ficha(g, rs, "EDIT", [](frmNewAplic2& c) {
            c.txtDAplic[1]->setText(" 5");
            c.close();
            EXPECT_FALSE(c.isVisible());
            EXPECT_EQ(c.Resultado(), 0);
        });
        SinErrores(g);
        EXPECT_EQ(s.dia, 0);
    }
    {
        // Yes with no order number: the save stops and the card stays; then Yes saves
        Recordset rs = Filas("1", 286);
        ui::GuionUI g;
        g.MsgBox("¿Guardar cambios en la ficha", ui::vbYes);
        g.MsgBox("El dato 'Nº de Orden de tratamiento' es necesario");
        g.MsgBox("¿Guardar cambios en la ficha", ui::vbYes);
        const Salida s = Ficha(g, rs, "EDIT", [](frmNewAplic2& c) {
            c.txtDAplic[1]->setText(" ");
            c.close();
            EXPECT_TRUE(c.isVisible());
            EXPECT_EQ(c.Resultado(), -1);
            c.txtDAplic[1]->setText(" 5");
            c.close();
            EXPECT_FALSE(c.isVisible());
            EXPECT_EQ(c.Resultado(), 1);
        });
        SinErrores(g);
        EXPECT_EQ(s.dia, 286);
        EXPECT_EQ(s.orden, "5");
    }
    EXPECT_EQ(Guardadas().filter("|5|").size(), 3);
}

TEST_F(FichaAplicacionCard, AplicacionPegadaAvisaUnaVezYSeGuardaConSuNumero)
{
    Abre(kTomate);
    // the pasted rows: those of the application as the copy leaves them, with no order number
    f->BDDatos.Ejecutar("UPDATE D_OPC SET DATO1 = NULL, DATOCLAVE = 'PEGADA' & DATOCLAVE WHERE CODIGOPT = '" +
                        CodPT() + "' AND TIPOMUESTREO LIKE 'TRAT*' AND DATO1 = '1'");
    const QString pegadas = " FROM D_OPC WHERE CODIGOPT = '" + CodPT() + "' AND DATOCLAVE LIKE 'PEGADA*' ";
    Recordset rs = f->BDDatos.AbreStatic("SELECT *" + pegadas + "ORDER BY TIPOMUESTREO");
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveLast();
    rs.MoveFirst();
    f->BDDatos.Ejecutar("DELETE" + pegadas);
    ui::GuionUI g;
    g.MsgBox("Ficha pegada: No olvide modificar la fecha e introducir el Nº de Orden de Tratamiento");
    const Salida s = Ficha(g, rs, "EDIT", [](frmNewAplic2& c) {
        c.hide();
        c.show();   // shown again: no second reminder
        QApplication::processEvents();
        c.txtDAplic[1]->setText(" 33");
        c.dtpFAplic->setDate(QDate(2024, 10, 20));
        c.dtpOrden->setDate(QDate(2024, 10, 20));
        c.cmdSalir[1]->click();
    });
    SinErrores(g);
    EXPECT_EQ(s.dia, 294);
    EXPECT_EQ(s.orden, "33");
    EXPECT_EQ(Guardadas(), QStringList({"TRATFA0|294|33|Pulverización|", "TRATFP1|294|33|SPIROTETRAMAT|",
                                        "TRATFP2|294|33|CIPRODINIL + FLUDIOXONIL|"}));
}

// The card opened from the applications sheet keeps every button of its toolbar in sight at
// any width it can take, from its narrowest to the whole screen: none goes behind the
// toolbar's extension arrow, the last one ("Agregar Abono foliar...") included, and each shows
// its whole caption.
TEST_F(FichaAplicacionCard, LaBarraCabeEnCualquierAncho)
{
    for (const Parcela& p : {kTomate, kArroz}) {
        SCOPED_TRACE(p.cultivo.toStdString());
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        Abre(p);
        f->mnuAbrirBD_Click();
        ui::GuionUI g;
        bool abierta = false;
        auto mide = [&](frmNewAplic2& c) {
            c.show();
            QApplication::processEvents();
            EXPECT_TRUE(c.isMaximized());
            // as opened, then from its narrowest to the width of the smallest screen
            const int pantalla = kPantallaMinima.width();
            QList<int> anchos{c.width()};
            c.showNormal();
            QApplication::processEvents();
            ASSERT_LE(c.minimumWidth(), pantalla);
            for (int w = c.minimumWidth(); w < pantalla; w += 97) anchos << w;
            anchos << pantalla;
            for (int w : anchos) {
                SCOPED_TRACE(w);
                c.resize(w, c.height());
                QApplication::processEvents();
                EXPECT_EQ(c.Toolbar1->width(), c.width());
                const auto* flecha = c.Toolbar1->findChild<QToolButton*>("qt_toolbar_ext_button");
                EXPECT_TRUE(!flecha || !flecha->isVisible());
                for (const char* b : {"NewF4", "NewF1", "NewF2", "NewF3", "NewA"}) {
                    const QWidget* boton = c.Toolbar1->widgetForAction(c.Boton(b));
                    ASSERT_NE(boton, nullptr) << b;
                    EXPECT_TRUE(boton->isVisible()) << b;
                    EXPECT_LE(boton->geometry().right(), c.Toolbar1->contentsRect().right()) << b;
                }
            }
        };
        g.Ventana("frmNewAplic2", [&](QDialog& d) {
            auto& c = static_cast<frmNewAplic2&>(d);
            abierta = true;
            // the buttons read as their captions, the dots of the last two included
            const struct {
                const char* clave;
                const char* texto;
            } botones[] = {{"NewF4", "Agregar Herbicida"},
                           {"NewF1", "Agregar Producto contra Plagas"},
                           {"NewF2", "Agregar Producto contra Enfermedades/nematodos"},
                           {"NewF3", "Agregar Otros Productos..."},
                           {"NewA", "Agregar Abono foliar, Corrector carencias..."}};
            for (const auto& b : botones) {
                const auto* boton = qobject_cast<const QToolButton*>(c.Toolbar1->widgetForAction(c.Boton(b.clave)));
                EXPECT_EQ(boton ? boton->text() : QString("<sin botón>"), QString::fromUtf8(b.texto)) << b.clave;
            }
            mide(c);
            c.cmdSalir[0]->click();
            return 0;
        });
        f->txtDAplic_Click(3);
        EXPECT_TRUE(abierta);
        SinErrores(g);
    }
}

}  // namespace

// The card of an application already saved opens whole on the smallest screen in each crop:
// nothing cut, covered or unreadable.
TEST_F(FichaAplicacionCard, SeVeEnteraEnLaPantallaMinima)
{
    for (const Parcela& p : {kTomate, kArroz, kAlgodon}) {
        SCOPED_TRACE(p.cultivo.toStdString());
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        Abre(p);
        Recordset rs = Filas(p.orden, p.dia);
        ui::GuionUI g;
        Ficha(g, rs, "EDIT", [](frmNewAplic2& c) {
            EXPECT_EQ(AbreYRevisa(&c).join("\n").toStdString(), "");
            c.cmdSalir[0]->click();
        });
        SinErrores(g);
    }
}
