// The records of the samplings sheet: their list, showing and saving a record, a new record,
// the keys of the value boxes with the warning values, the data derived by the definition's
// rule, the cotton phenology groups and the sugar-beet weevil totals.
#include <QAbstractItemView>
#include <QDateEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "PruebaMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/print/frmIntroFecha.h"
#include "mainwindow/sheets/frmFenologia.h"
#include "mainwindow/sheets/frmNuevaFecha.h"

using namespace mdlVariables;

namespace {

using RegistrosMuestreos = PruebaMuestreos;

// ---------------------------------------------------------------- record list

TEST_F(RegistrosMuestreos, ListaPorFechaConElUltimoMostradoYValoresAlineados)
{
    PreparaBD(kTomate);
    BorraMuestreos(kTomate, "B");
    // twelve records, the latest with a value above its warning value (datum 4: 10)
    for (int i = 0; i < 12; ++i)
        Inserta(kTomate, "B", 2024, 250 + i, {"50", "0.8", "", i == 11 ? "12.5" : "3"});
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    ASSERT_EQ(f->cmbFechas[3]->count(), 12);
    EXPECT_EQ(f->cmbFechas[3]->itemText(0), "Nº 001/12 Fecha 06/09/24");
    EXPECT_EQ(f->cmbFechas[3]->itemText(6), "Nº 007/12 Fecha 12/09/24");
    EXPECT_EQ(f->cmbFechas[3]->itemText(11), "Nº 012/12 Fecha 17/09/24");
    EXPECT_EQ(f->NumFichas[3], 12);
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 11);
    EXPECT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2024261);
    EXPECT_FALSE(f->txtTituloChart->isHidden());
    // numbers line up on their decimal separator, at most two decimals
    EXPECT_EQ(f->txtDElabv[1]->text(), QString(44, ' ') + "50");
    EXPECT_EQ(f->txtDElabv[2]->text(), QString(46, ' ') + "0,80");
    EXPECT_EQ(f->txtDElabv[3]->text(), "");
    EXPECT_EQ(f->txtDElabv[4]->text(), QString(44, ' ') + "12,50");
    EXPECT_EQ(Fondo(f->txtDElabv[4]), kRosa);
    EXPECT_NE(Fondo(f->txtDElabv[2]), kRosa);
    // another record of the list
    Elige(f->cmbFechas[3], 0);
    EXPECT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2024250);
    EXPECT_EQ(Valor(f, 4), "3");
    EXPECT_NE(Fondo(f->txtDElabv[4]), kRosa);
}

TEST_F(RegistrosMuestreos, TipoSinMuestreosOcultaGraficosYNoAdmiteDatos)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("T"));
    EXPECT_EQ(Items(f->cmbFechas[3]), QStringList({" SIN MUESTREOS "}));
    EXPECT_EQ(f->NumFichas[3], 0);
    EXPECT_TRUE(f->txtTituloChart->isHidden());
    EXPECT_TRUE(f->MSChart1[1]->isHidden());
    EXPECT_TRUE(f->cmdGrafRefresh->isHidden());
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(f->txtDElabv[n]->text().isEmpty()) << n;
    f->mnuAbrirBD_Click();
    const QString aviso = mdlStdModulo::LeeLiteral("MAINMSG09");
    ASSERT_FALSE(aviso.isEmpty());
    ui::GuionUI guion;
    guion.Nota(aviso).Nota(aviso);
    Clic(f->txtDElabv[2]);
    // a key shows the message once and types nothing
    Teclea(f->txtDElabv[2], "5");
    EXPECT_TRUE(f->txtDElabv[2]->text().isEmpty());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // locking writes nothing anywhere
    f->mnuCerrarBD_Click();
    EXPECT_EQ(f->EstadoBD, -1);
}

// ---------------------------------------------------------------- entry, save, reload

TEST_F(RegistrosMuestreos, ValorIntroducidoConAvisosGuardadoYRecargado)
{
    PreparaBD(kTomate);
    BorraMuestreos(kTomate, "B");
    Inserta(kTomate, "B", 2024, 264, {"50"});
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    // a scale whose top is 1 (the shipped types keep such low maxima for scales only)
    gBDAux().Ejecutar("UPDATE X_ELABORADOS SET VALORAVISO = 1 WHERE CODDATO = 'B07'");
    f->optMuestreo_Click(Indice("B"));
    ASSERT_EQ(f->NumFichas[3], 1);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    ASSERT_FLOAT_EQ(gValoresAviso[4], 10.0f);
    ASSERT_FLOAT_EQ(gValoresAviso[7], 1.0f);
    ASSERT_FLOAT_EQ(gValoresAviso[5], 0.0f);

    ui::GuionUI guion;
    // warning value 10: coloured when the text becomes 12, the typing goes on undisturbed and
    // the message comes once, when the box is left; the value stays, coloured
    guion.Nota("El valor excede el máximo habitual = 10");
    QLineEdit* b4 = f->txtDElabv[4];
    Foco(b4);
    EXPECT_EQ(f->DatoActual, 4);
    EXPECT_EQ(f->lblFenol->text(), "Hoja del tercio medio");   // the datum's comment
    Teclea(b4, "1");
    EXPECT_NE(Fondo(b4), kRosa);
    Teclea(b4, "2,5");
    EXPECT_EQ(b4->text(), "12,5") << b4->text().toStdString();
    EXPECT_EQ(Fondo(b4), kRosa);
    EXPECT_EQ(guion.PasosPendientes(), 1);
    Desenfoca(b4);
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_EQ(b4->text().trimmed(), "12,50");   // lined up on leaving
    QFocusEvent vuelve(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(b4, &vuelve);
    // back to 10 or less: the colour goes
    b4->selectAll();
    Teclea(b4, "9");
    EXPECT_EQ(b4->text(), "9");
    EXPECT_NE(Fondo(b4), kRosa);
    guion.Nota("El valor excede el máximo habitual = 10");
    b4->selectAll();
    Teclea(b4, "12,5");
    Desenfoca(b4);

    // warning value 1 (5 or less): the value is refused
    guion.Nota("El valor excede el máximo para el dato");
    Foco(f->txtDElabv[7]);
    Teclea(f->txtDElabv[7], "4");
    EXPECT_TRUE(f->txtDElabv[7]->text().isEmpty());
    Teclea(f->txtDElabv[7], "1");
    EXPECT_EQ(f->txtDElabv[7]->text(), "1");

    // no warning value and a percentage caption: above 100 is refused
    guion.Nota("El valor excede el máximo para el dato");
    Foco(f->txtDElabv[5]);
    Teclea(f->txtDElabv[5], "101");
    EXPECT_TRUE(f->txtDElabv[5]->text().isEmpty());
    Teclea(f->txtDElabv[5], "100");
    EXPECT_EQ(f->txtDElabv[5]->text(), "100");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();

    // leaving a box lines its number up
    Desenfoca(f->txtDElabv[5]);
    EXPECT_EQ(f->txtDElabv[5]->text(), QString(42, ' ') + "100");
    // an emptied box is saved as Null, the numbers as numbers
    f->txtDElabv[1]->clear();
    f->mnuCerrarBD_Click();
    EXPECT_TRUE(Lee(kTomate, "B", 2024264, 1).isNull());
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", 2024264, 4).toFloat(), 12.5f);
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", 2024264, 5).toFloat(), 100.0f);
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", 2024264, 7).toFloat(), 1.0f);

    // shown again from the database after going to another parcel and back
    ASSERT_TRUE(IrA(f, kPimiento));
    ASSERT_TRUE(IrA(f, kTomate));
    ASSERT_EQ(f->TipoFicha[3], "B");
    EXPECT_EQ(f->txtDElabv[4]->text(), QString(44, ' ') + "12,50");
    EXPECT_EQ(Fondo(f->txtDElabv[4]), kRosa);
    EXPECT_EQ(f->txtDElabv[1]->text(), "");
}

// The shipped warning values let ordinary counts and percentages be typed (they warn at most);
// only a scale refuses a value above its top.
// A value above its datum's usual maximum typed into the sheet, and the box left by a click
// (the press and the release apart, as the user's hand does): nothing is said while the button is
// held, the warning comes once after the release, and the control clicked then does its work, the
// value kept: "Bloquear" locks the sheet and stores it, another box takes the focus, the records
// list opens and shows the record chosen from it, the tab of another sheet is shown. On the tomato
// example with two samplings of type "B" (datum 4, usual maximum 10), the later one shown.
TEST_F(RegistrosMuestreos, UnAvisoNoDetieneElClicQueDejaLaCaja)
{
    const QString diaJes = "DIAJES = 2024264";
    struct Caso {
        const char* clic;
        std::function<QWidget*(frmMain*)> control;   // the control clicked
        std::function<QPoint(frmMain*)> donde;       // where on it (null: its middle)
        std::function<void(frmMain*)> hecho;         // what the click did
    };
    const Caso casos[] = {
        {"Bloquear", [](frmMain* f) { return f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD")); }, {},
         [](frmMain* f) { EXPECT_NE(f->EstadoBD, 1); }},
        {"otra caja", [](frmMain* f) { return f->txtDElabv[1]; }, {},
         [](frmMain* f) {
             if (f->txtDElabv[1]->isActiveWindow()) {
                 EXPECT_TRUE(f->txtDElabv[1]->hasFocus());
             }
             EXPECT_EQ(f->EstadoBD, 1);
         }},
        // the records list: its list opens, and the earlier record is chosen from it
        {"otro registro", [](frmMain* f) { return f->cmbFechas[3]; }, {},
         [](frmMain* f) {
             QAbstractItemView* lista = f->cmbFechas[3]->view();
             ASSERT_TRUE(lista->isVisible());
             // an open list takes no click sooner than a double click's time after it opens
             QTest::qWait(QApplication::doubleClickInterval() + 50);
             QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 0)).center());
             QApplication::processEvents();
             EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 0);
             EXPECT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2024250);
         }},
        {"otra hoja", [](frmMain* f) { return f->tbsDatos->barra; },
         [](frmMain* f) { return f->tbsDatos->barra->tabRect(0).center(); },
         [](frmMain* f) { EXPECT_EQ(f->tbsDatos->barra->currentIndex(), 0); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clic);
        if (frmMain* viejo = frmMain::Instancia()) delete viejo;
        bd.Cerrar();
        NuevoEntorno();
        PreparaBD(kTomate);
        BorraMuestreos(kTomate, "B");
        Inserta(kTomate, "B", 2024, 250, {"50", "", "", "3"});
        Inserta(kTomate, "B", 2024, 264, {"50", "", "", "3"});
        frmMain* f = Abre(kTomate);
        ASSERT_NE(f, nullptr);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        QTest::mouseClick(f->optMuestreo[Indice("B")], Qt::LeftButton);
        ASSERT_EQ(f->NumFichas[3], 2);
        ASSERT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2024264);
        QTest::mouseClick(f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD")), Qt::LeftButton);
        ASSERT_EQ(f->EstadoBD, 1);
        ASSERT_FLOAT_EQ(gValoresAviso[4], 10.0f);
        QLineEdit* caja = f->txtDElabv[4];
        QWidget* control = c.control(f);
        ASSERT_NE(control, nullptr);
        const QPoint donde = c.donde ? c.donde(f) : control->rect().center();
        {
            ui::GuionUI guion;
            Foco(caja);
            QTest::mouseClick(caja, Qt::LeftButton);
            caja->selectAll();
            QTest::keyClicks(caja, "30");
            ASSERT_EQ(Valor(f, 4), "30");
            ASSERT_EQ(Fondo(caja), kRosa);
            // told as the box is left, in the note beside it, which takes no release nor key
            guion.Nota("El valor excede el máximo habitual = 10");
            QTest::mousePress(control, Qt::LeftButton, {}, donde);
            if (caja->hasFocus() && control->focusPolicy() & Qt::ClickFocus) {
                // no window manager to move the focus
                QFocusEvent sale(QEvent::FocusOut, Qt::MouseFocusReason);
                QApplication::sendEvent(caja, &sale);
            }
            QApplication::processEvents();
            QTest::mouseRelease(control, Qt::LeftButton, {}, donde);
            QApplication::processEvents();
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(guion.Textos().size(), 1) << guion.Textos().join("\n").toStdString();
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            c.hecho(f);
        }
        // the value kept: stored when the sheet is locked (by the click itself for "Bloquear")
        ui::GuionUI cierre;
        if (f->EstadoBD == 1) f->BotonToolbar("AbrirBD")->trigger();
        EXPECT_NE(f->EstadoBD, 1);
        EXPECT_TRUE(cierre.Textos().isEmpty()) << cierre.Textos().join("\n").toStdString();
        EXPECT_EQ(FilasDe(bd, "SELECT DATO4 * 1 FROM D_MUESTREOS WHERE CODPARCELA = '" + kTomate.parc +
                                  "' AND TIPOMUESTREO = 'B' AND " + diaJes),
                  QStringList{"30"});
    }
}

TEST_F(RegistrosMuestreos, LosAvisosDeSerieAdmitenConteosYSoloLasEscalasLimitan)
{
    PreparaBD(kTomate);
    struct Caso {
        QString tipo;
        int dato;
        QString etiqueta, texto;
        bool admitido;
    };
    const Caso casos[] = {
        {"T", 2, "Adultos por flor", "3", true},
        {"T", 5, "Frutos con daño (%)", "4", true},
        {"U", 3, "Galerías activas por planta", "5", true},
        {"O", 4, "Larvas por planta", "3", true},
        {"V", 2, "Plantas con ToBRFV (%)", "2", true},
        {"I", 3, "Intensidad del ataque (0 a 4)", "4", true},
        {"I", 3, "Intensidad del ataque (0 a 4)", "5", false},
    };
    for (const Caso& c : casos) {
        BorraMuestreos(kTomate, c.tipo);
        Inserta(kTomate, c.tipo, 2024, 264, {"1"});
    }
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tipo + QString::number(c.dato) + " " + c.texto).toStdString());
        f->optMuestreo_Click(Indice(c.tipo));
        ASSERT_EQ(f->NumFichas[3], 1);
        ASSERT_EQ(f->lblDElab[c.dato]->text().trimmed(), c.etiqueta);
        QLineEdit* b = f->txtDElabv[c.dato];
        b->clear();
        Foco(b);
        ui::GuionUI guion;
        if (!c.admitido) guion.Nota("El valor excede el máximo para el dato");
        Teclea(b, c.texto);
        EXPECT_EQ(b->text(), c.admitido ? c.texto : QString());
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

TEST_F(RegistrosMuestreos, TeclasAdmitidasEnUnaCaja)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    f->mnuAbrirBD_Click();
    QLineEdit* b = f->txtDElabv[1];
    Foco(b);
    struct Caso {
        QString antes, teclas, despues;
    } casos[] = {
        {"", "3.5", "3,5"},           // "." becomes the locale's separator
        {"3,5", ".", "3,5"},          // one separator per box
        {"3,5", ",", "3,5"},
        {"12", "-", "12"},            // no negatives
        {"12", "a ", "12"},           // no letters or blanks
        {"1234567", "8", "1234567"},  // at most seven characters
        {"123456", "7", "1234567"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.antes + " + " + c.teclas).toStdString());
        b->setText(c.antes);
        b->end(false);
        Teclea(b, c.teclas);
        EXPECT_EQ(b->text(), c.despues);
    }
    b->setText("12");
    b->end(false);
    Tecla(b, Qt::Key_Backspace);
    EXPECT_EQ(b->text(), "1");
}

TEST_F(RegistrosMuestreos, EnterYFlechasRecorrenLasFilas)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(gBDAux().Ruta().startsWith(entorno->Carpeta()));
    // the rows of type B in another order: datum 3 first, then 1, 2, 4...
    gBDAux().Ejecutar("UPDATE X_ELABORADOS SET NORDEN = 0 WHERE CODDATO = 'B03'");
    gBDAux().Ejecutar("UPDATE X_ELABORADOS SET NORDEN = NORDEN + 1 WHERE TIPOMUESTREO = 'B'");
    f->optMuestreo_Click(Indice("B"));
    f->mnuAbrirBD_Click();
    EXPECT_EQ(f->PrimerDato[3], 3);
    Tecla(f->txtDElabv[3], Qt::Key_Return);
    EXPECT_EQ(f->focusWidget(), f->txtDElabv[1]);
    Tecla(f->txtDElabv[1], Qt::Key_Down);
    EXPECT_EQ(f->focusWidget(), f->txtDElabv[2]);
    Tecla(f->txtDElabv[2], Qt::Key_Up);
    EXPECT_EQ(f->focusWidget(), f->txtDElabv[1]);
    Tecla(f->txtDElabv[1], Qt::Key_Up);
    EXPECT_EQ(f->focusWidget(), f->txtDElabv[3]);
    // the last row goes nowhere
    EXPECT_EQ(f->BuscaSiguienteDato(1, 7), 0);
}

TEST_F(RegistrosMuestreos, NuevoMuestreoConLaFechaDelDialogo)
{
    PreparaBD(kTomate);
    BorraMuestreos(kTomate, "T");
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("T"));
    EXPECT_FALSE(f->optMuestreo[Indice("T")]->font().bold());
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;
    QString tipoDialogo;
    bool conLista = true;
    guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        tipoDialogo = dlg.Label2->text();
        conLista = dlg.cmbOpc->isVisibleTo(&dlg);
        dlg.DTP1->setDate(QDate(2024, 10, 20));
        dlg.cmdAceptar->click();
        return 1;
    });
    f->cmdNuevoMuest[3]->click();
    // a sampling of the type shown: the dialog names it and offers no type list
    EXPECT_EQ(tipoDialogo, "MUESTREO:   " + f->lblTipoMuestreo->text());
    EXPECT_FALSE(conLista);
    EXPECT_EQ(Items(f->cmbFechas[3]), QStringList({"Nº 001/1 Fecha 20/10/24"}));
    EXPECT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2024294);
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(f->optMuestreo[Indice("T")]->font().bold());
    EXPECT_FALSE(f->txtTituloChart->isHidden());
    // the new record takes the values typed and keeps them
    Foco(f->txtDElabv[2]);
    Teclea(f->txtDElabv[2], "1,5");
    f->mnuCerrarBD_Click();
    EXPECT_FLOAT_EQ(Lee(kTomate, "T", 2024294, 2).toFloat(), 1.5f);
    EXPECT_TRUE(Lee(kTomate, "T", 2024294, 1).isNull());
    // the same day again is refused, and the dialog stays open until cancelled
    f->mnuAbrirBD_Click();
    ui::GuionUI guion2;
    guion2.MsgBox("Ya existe MUESTREO Igual con esa fecha");
    guion2.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        dlg.DTP1->setDate(QDate(2024, 10, 20));
        dlg.cmdAceptar->click();
        EXPECT_FALSE(dlg.result() == QDialog::Accepted);
        dlg.cmdCancelar->click();
        return 0;
    });
    EXPECT_EQ(f->NuevoRegistro(3), 0);
    EXPECT_TRUE(guion2.Errores().isEmpty()) << guion2.Errores().join("\n").toStdString();
    EXPECT_EQ(f->cmbFechas[3]->count(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The date of a new sampling typed on the keyboard into the dialog's date box (over whatever
// date it shows, in the forms a user types) is the date of the record; a text that is not a
// date is refused with a message and leaves the box on the date it had.
TEST_F(RegistrosMuestreos, FechaTecleadaEnElDialogoDeNuevoMuestreo)
{
    PreparaBD(kTomate);
    BorraMuestreos(kTomate, "T");
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("T"));
    f->mnuAbrirBD_Click();
    const struct {
        const char* tecleado;
        int diaJes;
    } casos[] = {{"20/10/2024", 2024294}, {"5/11/2024", 2024310}, {"07.12.24", 2024342}, {"15122024", 2024350}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        ui::GuionUI guion;
        guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
            auto& dlg = static_cast<frmNuevaFecha&>(d);
            Foco(dlg.DTP1);
            Teclea(dlg.DTP1, c.tecleado);
            Tecla(dlg.DTP1, Qt::Key_Return);
            dlg.cmdAceptar->click();
            return 1;
        });
        f->cmdNuevoMuest[3]->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), c.diaJes);
    }
    const int registros = f->cmbFechas[3]->count();

    ui::GuionUI guion;
    guion.MsgBox("«31/02/2025» no es una fecha");
    QDate queda;
    guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        dlg.DTP1->setDate(QDate(2025, 2, 10));
        Foco(dlg.DTP1);
        Teclea(dlg.DTP1, "31/02/2025");
        Tecla(dlg.DTP1, Qt::Key_Return);
        queda = dlg.DTP1->date();
        dlg.cmdCancelar->click();
        return 0;
    });
    f->cmdNuevoMuest[3]->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(queda, QDate(2025, 2, 10));
    EXPECT_EQ(f->cmbFechas[3]->count(), registros);
}

// Cotton: "Nuevo" on the operations tab refuses a second sowing of the parcel in the same
// calendar year (the example parcel was sown on 01/03/2024), and accepts one in another year.
TEST_F(RegistrosMuestreos, AlgodonRechazaUnaSegundaSiembraDelAnio)
{
    PreparaBD(kAlgodon);
    frmMain* f = Abre(kAlgodon, false);
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(4);   // "Operaciones"
    ASSERT_EQ(f->FichaActual, 2);
    f->mnuAbrirBD_Click();
    auto siembras = [&] {
        return FilasDe(bd, "SELECT DIAJES FROM D_OPC WHERE CODPARCELA = '" + kAlgodon.parc +
                               "' AND TIPOMUESTREO = 'SIEMBRA' ORDER BY DIAJES");
    };
    ASSERT_EQ(siembras(), QStringList({"2024061"}));
    const QChar cr(13);
    ui::GuionUI guion;
    guion.MsgBox(QStringLiteral("Ya hay una operación SIEMBRA registrada.") + cr +
                 "Si se trata de RESIEMBRA TOTAL, elimine antes" + cr +
                 "la FICHA SIEMBRA anterior y rellene la ficha de " + cr + "SIEMBRAS FALLIDAS");
    guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        for (int i = 0; i < dlg.cmbOpc->count(); ++i)
            if (gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt()) == "SIEMBRA") dlg.cmbOpc->setCurrentIndex(i);
        dlg.DTP1->setDate(QDate(2024, 4, 20));
        dlg.cmdAceptar->click();   // refused: the dialog stays open
        dlg.DTP1->setDate(QDate(2025, 3, 2));
        dlg.cmdAceptar->click();
        return 1;
    });
    f->cmdNuevoMuest[2]->click();
    EXPECT_EQ(siembras(), QStringList({"2024061", "2025061"}));
    EXPECT_EQ(f->TipoFicha[2], "SIEMBRA");
    EXPECT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2025061);
    EXPECT_EQ(f->RecFichas[2].Valor("CAMPAÑA").toInt(), 2024);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(RegistrosMuestreos, RellenarLaListaDesbloqueadaNoEscribeEnOtroRegistro)
{
    PreparaBD(kTomate);
    BorraMuestreos(kTomate, "B");
    Inserta(kTomate, "B", 2024, 250, {"10", "1"});
    Inserta(kTomate, "B", 2024, 260, {"20", "2"});
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    f->mnuAbrirBD_Click();
    f->txtDElabv[2]->setText("3");
    // the list rebuilt while unlocked keeps the typed value in its record and nothing else moves
    f->RefrescaFicha(3);
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", 2024260, 2).toFloat(), 3.0f);
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", 2024250, 1).toFloat(), 10.0f);
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", 2024250, 2).toFloat(), 1.0f);
    EXPECT_EQ(Valor(f, 2), "3");
    EXPECT_EQ(f->EstadoBD, 1);
}

// ---------------------------------------------------------------- cotton phenology groups

TEST_F(RegistrosMuestreos, AlgodonEstadoDSeMarcaPorGrupos)
{
    frmMain* f = Abre(kAlgodon);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gTiposMuestreo.Valor(0, 1), "D");
    f->optMuestreo_Click(1);
    ASSERT_GT(f->NumFichas[3], 0);
    f->mnuAbrirBD_Click();
    for (int n = 1; n <= 10; ++n) f->txtDElabv[n]->setText(n == 2 || n == 7 ? "1" : "");
    Clic(f->txtDElabv[8]);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Valor(f, n), n == 2 || n == 8 ? "1" : "") << n;
    Clic(f->txtDElabv[4]);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Valor(f, n), n == 4 || n == 8 ? "1" : "") << n;
    // keys are ignored
    Teclea(f->txtDElabv[5], "1");
    EXPECT_EQ(Valor(f, 5), "");
}

// ---------------------------------------------------------------- derived data

struct CasoRelacion {
    QString relacion;   // of datum 1 of type G, the derived datum 3
    QString parcela;    // value of parcel datum 5
    QString fuente;     // typed into box 1
    QString derivado;   // box 3 afterwards
};

class DatoRelacionado : public PruebaMuestreos, public ::testing::WithParamInterface<CasoRelacion> {};

TEST_P(DatoRelacionado, SeCalculaAlTeclear)
{
    const CasoRelacion c = GetParam();
    frmMain* f = Abre(kRemolacha);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(gBDAux().Ruta().startsWith(entorno->Carpeta()));
    gBDAux().Ejecutar("UPDATE X_ELABORADOS SET RELACION = '" + c.relacion + "' WHERE CODDATO = 'G01'");
    f->optMuestreo_Click(Indice("G"));
    ASSERT_GT(f->NumFichas[3], 0);
    ASSERT_EQ(f->DatosElab[1].Relacion, c.relacion);
    f->txtDParc[5]->setText(c.parcela);
    f->mnuAbrirBD_Click();
    f->txtDElabv[3]->setText("7");
    f->txtDElabv[1]->clear();
    ui::GuionUI guion;
    Foco(f->txtDElabv[1]);
    Teclea(f->txtDElabv[1], c.fuente);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(f->txtDElabv[3]->text().trimmed(), c.derivado);
    // a derived number is lined up as the sheet shows numbers
    if (!c.derivado.isEmpty() && c.derivado != "7") {
        EXPECT_EQ(f->txtDElabv[3]->text(), mdlFunciones::AlineaNumero(c.derivado, 48));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reglas, DatoRelacionado,
    ::testing::Values(CasoRelacion{"G03D50", "", "150", "3"},        // source / 50
                      CasoRelacion{"G03D50", "", "1", "0,02"},
                      CasoRelacion{"G03X50", "", "1,5", "75"},      // source x 50
                      CasoRelacion{"G03000", "", "150", "7"},       // no derivation
                      CasoRelacion{"G03P05", "200", "15", "30"},    // parcel x (source / 100)
                      CasoRelacion{"G03H05", "2,5", "3", "7,50"},    // source x parcel
                      CasoRelacion{"G03S05", "8", "2", "25"},       // source x 100 / parcel
                      CasoRelacion{"G03A05", "8", "3", "0,38"},     // source / parcel, half to even
                      CasoRelacion{"G03A05", "0", "3", ""},         // nothing from a zero divisor
                      CasoRelacion{"G03P05", "mucho", "15", "7"}));  // a parcel datum that is no number

TEST_F(RegistrosMuestreos, DatoDerivadoSeVaciaConSuOrigenYSoloEnRemolachaYDehesa)
{
    frmMain* f = Abre(kRemolacha);
    ASSERT_NE(f, nullptr);
    gBDAux().Ejecutar("UPDATE X_ELABORADOS SET RELACION = 'G03D50' WHERE CODDATO = 'G01'");
    f->optMuestreo_Click(Indice("G"));
    f->mnuAbrirBD_Click();
    f->txtDElabv[1]->clear();
    Foco(f->txtDElabv[1]);
    ui::GuionUI guion;
    Teclea(f->txtDElabv[1], "150");
    EXPECT_EQ(Valor(f, 3), "3");
    Tecla(f->txtDElabv[1], Qt::Key_Backspace);
    EXPECT_EQ(Valor(f, 3), "0,30");
    f->txtDElabv[1]->selectAll();
    Tecla(f->txtDElabv[1], Qt::Key_Backspace);
    EXPECT_EQ(Valor(f, 3), "");
    // Enter and the arrows do not recompute
    f->txtDElabv[3]->setText("9");
    f->txtDElabv[1]->setText("100");
    Tecla(f->txtDElabv[1], Qt::Key_Return);
    EXPECT_EQ(Valor(f, 3), "9");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // other crops do not read the rule
    gCultivo = "Horticolas";
    f->SeleccionaTipoMuestreo(Indice("G"));
    gCultivo = "Remolacha";
    EXPECT_TRUE(f->DatosElab[1].Relacion.isEmpty());
}

TEST_F(RegistrosMuestreos, SumaAcumuladaEnTodosLosRegistrosDeLaCampania)
{
    PreparaBD(kRemolacha);
    BorraMuestreos(kRemolacha, "G");
    Inserta(kRemolacha, "G", 2025, 74, {"10"});
    Inserta(kRemolacha, "G", 2025, 91, {"15"});
    Inserta(kRemolacha, "G", 2025, 105, {"7"});
    Inserta(kRemolacha, "G", 2025, 121, {"5"});
    frmMain* f = Abre(kRemolacha);
    ASSERT_NE(f, nullptr);
    gBDAux().Ejecutar("UPDATE X_ELABORADOS SET RELACION = 'G04A00' WHERE CODDATO = 'G01'");
    f->optMuestreo_Click(Indice("G"));
    ASSERT_EQ(f->NumFichas[3], 4);
    Elige(f->cmbFechas[3], 2);
    f->mnuAbrirBD_Click();
    Foco(f->txtDElabv[1]);
    ui::GuionUI guion;
    guion.AceptaMensajes();
    Teclea(f->txtDElabv[1], "15");
    EXPECT_EQ(Valor(f, 4), "40");
    const int dias[4] = {2025074, 2025091, 2025105, 2025121};
    const float esperado[4] = {10, 25, 40, 45};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Lee(kRemolacha, "G", dias[i], 4).toFloat(), esperado[i]) << i;
    EXPECT_FLOAT_EQ(Lee(kRemolacha, "G", 2025105, 1).toFloat(), 15.0f);   // saved before summing
    EXPECT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2025105);         // still on the record shown
}

// ---------------------------------------------------------------- sugar-beet weevil

TEST_F(RegistrosMuestreos, CleonusAcumuladoDesdeElUltimoTratamiento)
{
    PreparaBD(kRemolacha);
    BorraMuestreos(kRemolacha, "G");
    bd.Ejecutar("DELETE FROM D_OPC WHERE TIPOMUESTREO = 'TRATFP1'");
    Inserta(kRemolacha, "G", 2025, 74, {"4", "1"});
    Inserta(kRemolacha, "G", 2025, 91, {"6", "2"});
    Inserta(kRemolacha, "G", 2025, 105, {"3.5", ""});
    frmMain* f = Abre(kRemolacha);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("G"));
    // no treatment against the weevil: the label is shown empty
    EXPECT_FALSE(f->lblCleonus->isHidden());
    EXPECT_TRUE(f->lblCleonus->text().isEmpty());
    // a treatment on day 80 of 2025 (through the window's handle, which reads its own writes)
    const auto c = mdlCampania::ColumnasDeDia(80, 2025, kCampania);
    f->BDDatos.Ejecutar(QString("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                        "DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE, DATO1, DATO9) VALUES ('%1', '%2', "
                        "'%3', '%1-%2-%3', %4, 2025, 80, %5, %6, %7, %8, 'TRATFP1', 'x', '1', 'Cleonus')")
                    .arg(kRemolacha.prov, kRemolacha.term, kRemolacha.parc)
                    .arg(kCampania)
                    .arg(c.DIAJES)
                    .arg(c.DIAJUT)
                    .arg(c.DIAORD)
                    .arg(c.DIAOR2));
    f->RefrescaFicha(3);
    EXPECT_EQ(f->lblCleonus->text(), "Acumulado desde último tratamiento Cleonus: 21/03/25\n"
                                     "- Adultos/trampa y día acumulado: 9,5\n"
                                     "- Hembras fecundadas/trampa y día acumulado: 2");
    // another type hides it
    f->optMuestreo_Click(Indice("K"));
    EXPECT_TRUE(f->lblCleonus->isHidden());
}

// ---------------------------------------------------------------- phenological state

// A click on a state of a phenology sampling opens the state dialog on the text the boxes make
// up; the accepted states go back into the boxes, a cancel leaves them.
TEST_F(RegistrosMuestreos, EstadoFenologicoConElDialogoDeEstados)
{
    PreparaBD(kTomate);
    BorraMuestreos(kTomate, "F");
    Inserta(kTomate, "F", 2024, 100, {"", "1", "2", "1"});
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("F"));
    ASSERT_GT(f->NumFichas[3], 0);
    ASSERT_GE(gNumEstadosF, 6);
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;
    QString marcas;
    bool acepta = true;
    guion.Ventana("frmFenologia", [&](QDialog& d) {
        auto& v = static_cast<frmFenologia&>(d);
        marcas.clear();
        for (size_t n = 1; n < v.chkEstado.size(); ++n) marcas += v.chkEstado[n]->isChecked() ? '1' : '0';
        if (acepta) {
            v.cmbEstados->setCurrentIndex(6);   // a dominant state of its own
            v.cmdAceptar->click();
        } else {
            v.cmdCancelar->click();
        }
        return d.result();
    });
    Clic(f->txtDElabv[3]);
    EXPECT_EQ(marcas, "0111" + QString(gNumEstadosF - 4, '0'));
    for (int n = 1; n <= gNumEstadosF; ++n)
        EXPECT_EQ(Valor(f, n), n >= 2 && n <= 4 ? "1" : (n == 6 ? "2" : "")) << n;
    acepta = false;
    Clic(f->txtDElabv[3]);
    EXPECT_EQ(Valor(f, 6), "2");
    EXPECT_EQ(Valor(f, 3), "1");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}
}  // namespace
