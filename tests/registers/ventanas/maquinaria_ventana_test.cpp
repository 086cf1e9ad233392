// The machinery register driven from the main window on the shipped example: the machines of
// the application group, a machine given a second inspection and one of the two deleted, its
// uses, the machine buttons of the applications sheet and the application card's entry that
// opens the register.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "../../mainwindow/samplings/PruebaMuestreos.h"
#include "ControlesMuertos.h"
#include "FallosArchivo.h"
#include "Legibilidad.h"
#include "PegadoUI.h"
#include "applications/frmNewAplic2.h"
#include "core/ui/Disposicion.h"
#include "registers/frmMaquinaria.h"
#include "core/print/frmIntroFecha.h"
#include "registers/frmMaquinariaNew.h"
#include "startup/frmClave.h"

using namespace mdlVariables;

namespace {

const QString kSanz = "KPulverizador hidráulico ¦ Sanz PH-2000 ¦ ROMA 04-0331";

class VentanaMaquinaria : public PruebaMuestreos {
protected:
    void SetUp() override
    {
        PruebaMuestreos::SetUp();
        gClave.clear();
        gClaveDada = false;
    }
    static QStringList Filas(QTreeWidget* l, int columna = -1)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QStringList c;
            for (int k = 0; k < l->columnCount(); ++k)
                if (columna < 0 || k == columna) c << l->topLevelItem(i)->text(k);
            r << c.join("|");
        }
        return r;
    }
    static void Elige(frmMaquinaria& m, const QString& clave)
    {
        const int i = m.icmbMaquina->findData(clave);
        ASSERT_GE(i, 0) << clave.toStdString();
        m.icmbMaquina->setCurrentIndex(i);
        m.icmbMaquina_Click();
    }
    QStringList Revisiones()
    {
        return FilasDe(bd, "SELECT FECHA, DATO1 FROM D_MAQUINAREV2 WHERE MARCAMODID = 'Sanz PH-2000 ¦ ROMA 04-0331' "
                           "ORDER BY DIAJES");
    }
};

// From the menu: the application group's machines, none chosen, and the actions that need a
// machine say so.
TEST_F(VentanaMaquinaria, ElMenuListaLasMaquinasDelGrupoSinElegirNinguna)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->mnuMaquinaria->isEnabled());
    ui::GuionUI guion;
    for (int i = 0; i < 3; ++i) guion.MsgBox("No hay máquina seleccionada");
    bool abierta = false;
    guion.Ventana("frmMaquinaria", [&](QDialog& d) {
        abierta = true;
        auto& m = static_cast<frmMaquinaria&>(d);
        EXPECT_EQ(m.windowTitle(), " Fichas de Maquinaria");
        ui::AplicaDisposicion(&m);   // measured as it shows
        EXPECT_EQ(ControlesMuertos(&m), QStringList());
        EXPECT_EQ(EtiquetasCortadas(&m), QStringList());
        EXPECT_EQ(EtiquetasSolapadas(&m), QStringList());
        // the three machine buttons lie side by side on their grey ground, whole and usable
        EXPECT_EQ(BotonesCortados(&m), QStringList());
        int derecha = -1;
        for (QPushButton* b : {m.cmdEditMaquina, m.cmdNewMaquina, m.cmdDelMaquina}) {
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_EQ(b->parentWidget(), m.Text2_0);
            EXPECT_TRUE(m.Text2_0->rect().contains(b->geometry())) << b->objectName().toStdString();
            EXPECT_GT(b->x(), derecha) << b->objectName().toStdString();
            derecha = b->geometry().right();
        }
        QStringList maquinas;
        for (int i = 0; i < m.icmbMaquina->count(); ++i) maquinas << m.icmbMaquina->itemText(i);
        maquinas.sort();
        EXPECT_EQ(maquinas, QStringList({"Atomizador Pulverizadores Levante AT-1500 ROMA 04-0517",
                                         "Pulverizador hidráulico Sanz PH-2000 ROMA 04-0331"}));
        EXPECT_EQ(m.icmbMaquina->currentIndex(), -1);
        EXPECT_EQ(m.lvwRevision->topLevelItemCount(), 0);
        EXPECT_EQ(m.lvwUsos->topLevelItemCount(), 0);
        EXPECT_EQ(m.PestaniaVisible(), 1);
        m.cmdEditMaquina->click();
        m.cmdDelMaquina->click();
        m.cmdRevision[1]->click();
        m.cmdCerrar->click();
        return 0;
    });
    f->mnuMaquinaria->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A machine with its shipped inspection gets a second one through the inspection card; the
// list shows both in the order of the date text; one is deleted after a Yes (a No keeps it).
// The uses tab lists the application heads that name the machine, in date order.
TEST_F(VentanaMaquinaria, DosRevisionesYUnaEliminada)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Revisiones(), QStringList{"14/03/2024|ITEAF Sur"});
    ui::GuionUI guion;
    guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
        auto& c = static_cast<frmMaquinariaNew&>(d);
        c.txtDMaq[0]->setText("02/02/2025");
        c.txtDMaq[1]->setText("ITEAF Sur");
        c.txtDMaq[2]->setText("Favorable");
        c.cmdAceptar->click();
        return c.Resultado();
    });
    guion.MsgBox("¿Eliminar revisión del 14/03/2024?", ui::vbNo);
    guion.MsgBox("¿Eliminar revisión del 14/03/2024?", ui::vbYes);
    guion.Ventana("frmMaquinaria", [&](QDialog& d) {
        auto& m = static_cast<frmMaquinaria&>(d);
        Elige(m, kSanz);
        EXPECT_EQ(m.MaquinaActual().IdentifM, "ROMA 04-0331");
        EXPECT_EQ(Filas(m.lvwRevision, 0), QStringList{"14/03/2024"});
        EXPECT_EQ(Filas(m.lvwUsos),
                  QStringList({"04-902-012-00045-01-001 > Inv. Tomate Rama|12/10/2024|1|Tratamientos Agrícolas "
                               "Hermanos Ruiz|Francisco Ruiz Cano",
                               "04-902-013-00102-02-001 > Invernadero Pimiento|12/10/2024|2|Tratamientos Agrícolas "
                               "Hermanos Ruiz|Francisco Ruiz Cano",
                               "04-066-031-00008-01-002 > Parral Melón|15/03/2025|3|Tratamientos Agrícolas Hermanos "
                               "Ruiz|Francisco Ruiz Cano"}));
        m.cmdRevision[1]->click();
        EXPECT_EQ(Filas(m.lvwRevision), QStringList({"02/02/2025|ITEAF Sur|Favorable||", "14/03/2024|ITEAF Sur|"
                                                      "Favorable|2024-0145|Revisión periódica sin defectos"}));
        m.lvwRevision->setCurrentItem(m.lvwRevision->topLevelItem(1));
        m.cmdRevision[3]->click();
        EXPECT_EQ(m.lvwRevision->topLevelItemCount(), 2);
        m.cmdRevision[3]->click();
        EXPECT_EQ(Filas(m.lvwRevision, 0), QStringList{"02/02/2025"});
        emit m.tbs1->tabBarClicked(1);
        EXPECT_EQ(m.PestaniaVisible(), 2);
        EXPECT_FALSE(m.fraMaquina[2]->isHidden());
        EXPECT_TRUE(m.fraMaquina[1]->isHidden());
        return 0;
    });
    f->mnuMaquinaria->trigger();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Revisiones(), QStringList{"02/02/2025|ITEAF Sur"});
}

// "Maquinaria", the sprayer, "Nueva Revisión", a click on "Fecha revisión": the date dialog shows
// today; a date pasted into it in each of the user's ways, in a form a date is typed in, and
// "Aceptar" clicked at once: the inspection is stored on the date pasted. A text that is not a
// date is refused with its name and the dialog stays, showing the date it had.
TEST_F(VentanaMaquinaria, LaFechaPegadaEnLaRevisionEsLaGuardada)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    struct Caso {
        const char* texto;
        Via via;
        const char* guardada;   // FECHA stored
    };
    const Caso casos[] = {
        {"5/6/24", Via::CtrlV, "05/06/2024"},
        {"6-7-2024", Via::ShiftInsert, "06/07/2024"},
        {"23/05/2024", Via::MenuPegar, "23/05/2024"},
    };
    ui::GuionUI guion;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(NombreVia(c.via)) + " " + c.texto);
        guion.Ventana("frmIntroFecha", [&](QDialog& d) {
            auto& dlg = static_cast<frmIntroFecha&>(d);
            dlg.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
            EXPECT_EQ(dlg.dtpFecha->date(), QDate::currentDate());
            if (c.via == Via::CtrlV) {
                // first a text that is not a date: refused, named, and the dialog stays
                guion.MsgBox("«31/06/2024» no es una fecha");
                PonTexto(dlg.dtpFecha, "31/06/2024", c.via);
                QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
                EXPECT_EQ(dlg.result(), 0);
                EXPECT_EQ(dlg.dtpFecha->date(), QDate::currentDate());
            }
            dlg.activateWindow();
            QApplication::setActiveWindow(&dlg);
            PonTexto(dlg.dtpFecha, c.texto, c.via);
            dlg.activateWindow();
            QApplication::setActiveWindow(&dlg);
            QTest::mouseClick(dlg.cmdAceptar, Qt::LeftButton);
            return d.result();
        });
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& card = static_cast<frmMaquinariaNew&>(d);
            card.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&card));
            QTest::mouseClick(card.txtDMaq[0], Qt::LeftButton);
            EXPECT_EQ(card.txtDMaq[0]->text(), c.guardada);
            card.txtDMaq[1]->setText("ITEAF Sur");
            card.cmdAceptar->click();
            return card.Resultado();
        });
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            Elige(m, kSanz);
            m.cmdRevision[1]->click();
            m.cmdCerrar->click();
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(Revisiones().contains(QString(c.guardada) + "|ITEAF Sur")) << Revisiones().join(", ").toStdString();
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Both lists of a machine show their values whole: the uses tab, opened with a click on its tab,
// lists the application company ("Tratamientos Agrícolas Hermanos Ruiz") and the parcel with its
// identification uncut, and so does the inspections list its report and remarks.
TEST_F(VentanaMaquinaria, LasListasMuestranSusValoresEnteros)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    guion.Ventana("frmMaquinaria", [&](QDialog& d) {
        auto& m = static_cast<frmMaquinaria&>(d);
        ui::AplicaDisposicion(&m);
        Elige(m, kSanz);
        QApplication::processEvents();
        EXPECT_EQ(m.lvwRevision->topLevelItemCount(), 1);
        EXPECT_EQ(ValoresDeListaCortados(m.fraMaquina[1]), QStringList());
        ClicIzquierdoEn(m.tbs1, m.tbs1->tabRect(1).center());
        EXPECT_EQ(m.PestaniaVisible(), 2);
        ui::AplicaDisposicion(&m);
        QApplication::processEvents();
        EXPECT_EQ(m.lvwUsos->topLevelItemCount(), 3);
        EXPECT_EQ(ValoresDeListaCortados(m.fraMaquina[2]), QStringList());
        m.cmdCerrar->click();
        return 0;
    });
    f->mnuMaquinaria->trigger();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Deleting a machine asks for the edit password first, as adding and changing one do: refused, no
// question follows and the machine stays; given, after the confirmation its row goes, its
// inspections and the application heads that name it stay; the combo moves to its first machine.
TEST_F(VentanaMaquinaria, EliminarMaquinaPideLaClaveYConservaRevisionesYUsos)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    gClave = "secreta";
    gClaveDada = false;
    QString respuesta;   // empty: the password dialog is cancelled
    int pedida = 0;
    ui::GuionUI guion;
    guion.Ventana("frmClave", [&](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        ++pedida;
        c.show();
        if (respuesta.isEmpty()) {
            QTest::mouseClick(c.cmdCancelar, Qt::LeftButton);
        } else {
            QTest::keyClicks(c.txtCodigo[0], respuesta);
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
        }
        return d.result();
    });
    guion.Ventana("frmMaquinaria", [&](QDialog& d) {
        auto& m = static_cast<frmMaquinaria&>(d);
        m.show();
        Elige(m, kSanz);
        QTest::mouseClick(m.cmdDelMaquina, Qt::LeftButton);
        EXPECT_EQ(pedida, 1);
        EXPECT_EQ(m.icmbMaquina->count(), 2);
        respuesta = "secreta";
        guion.MsgBox("¿Eliminar de la lista la Máquina seleccionada?", ui::vbYes);
        QTest::mouseClick(m.cmdDelMaquina, Qt::LeftButton);
        EXPECT_EQ(pedida, 2);
        EXPECT_EQ(m.icmbMaquina->count(), 1);
        EXPECT_EQ(m.icmbMaquina->currentIndex(), 0);
        EXPECT_EQ(m.MaquinaActual().TipoM, "Atomizador");
        return 0;
    });
    EXPECT_EQ(frmMaquinaria::Abre(&f->BDDatos, QString(), f), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_MAQUINAS WHERE MARCAMODELO = 'Sanz PH-2000'"), QStringList{"0"});
    EXPECT_EQ(Revisiones().size(), 1);
    EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_OPC WHERE DATO6 = 'Sanz PH-2000 ¦ ROMA 04-0331'"), QStringList{"3"});
}

// A deletion the file refuses (another program holds a write on it) is said, with the cause
// and the offer to try again; the machine stays in the list as it stays in the file.
TEST_F(VentanaMaquinaria, EliminarMaquinaQueElArchivoRechazaSeDiceYLaConserva)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    BloqueoEscritura otroPrograma(f->BDDatos.Ruta());
    ASSERT_TRUE(otroPrograma.Bloqueado());
    ui::GuionUI guion;
    guion.MsgBox("¿Eliminar de la lista la Máquina seleccionada?", ui::vbYes);
    guion.MsgBox("No se ha eliminado la máquina", ui::vbCancel);
    guion.Ventana("frmMaquinaria", [&](QDialog& d) {
        auto& m = static_cast<frmMaquinaria&>(d);
        Elige(m, kSanz);
        m.cmdDelMaquina->click();
        EXPECT_EQ(m.icmbMaquina->count(), 2);
        return 0;
    });
    EXPECT_EQ(frmMaquinaria::Abre(&f->BDDatos, QString(), f), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    ASSERT_EQ(guion.Mostrados().size(), 2);
    EXPECT_TRUE(guion.Mostrados()[1].texto.contains("otro usuario o programa")) << guion.Mostrados()[1].texto.toStdString();
    EXPECT_EQ(guion.Mostrados()[1].estilo & 7, int(ui::vbRetryCancel));
    otroPrograma.Suelta();
    EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_MAQUINAS WHERE MARCAMODELO = 'Sanz PH-2000'"), QStringList{"1"});
}

// The machine button of the applications sheet opens the register on the machine shown; a
// machine renamed there returns 500 and the sheet shows the new name at once. The card's
// "Añadir máquina" entry opens the register with no machine chosen.
TEST_F(VentanaMaquinaria, DesdeLaHojaYLaFichaDeAplicaciones)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    f->tbsDatos->Selecciona(3);
    ASSERT_EQ(f->FichaActual, 5);
    ASSERT_NE(f->cmdAgendaAplic[6], nullptr);
    ASSERT_TRUE(f->cmdAgendaAplic[6]->isEnabled());
    ASSERT_EQ(f->txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0331");
    {
        ui::GuionUI guion;
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            EXPECT_EQ(c.txtDMaq[4]->text(), "ROMA 04-0331");
            c.txtDMaq[4]->setText("ROMA 04-0999");
            c.cmdAceptar->click();
            return c.Resultado();
        });
        int abierta = 0;
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            ++abierta;
            auto& m = static_cast<frmMaquinaria&>(d);
            EXPECT_EQ(m.icmbMaquina->currentData().toString(), kSanz);
            EXPECT_EQ(m.lvwUsos->topLevelItemCount(), 3);
            m.cmdEditMaquina->click();
            EXPECT_EQ(m.MaquinaActual().IdentifM, "ROMA 04-0999");
            EXPECT_EQ(m.lvwRevision->topLevelItemCount(), 1);
            m.cmdCerrar->click();
            return 0;
        });
        f->cmdAgendaAplic[6]->click();
        EXPECT_EQ(abierta, 1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(f->txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0999");
    }
    {
        ui::GuionUI guion;
        bool registro = false;
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            registro = true;
            EXPECT_EQ(static_cast<frmMaquinaria&>(d).icmbMaquina->currentIndex(), -1);
            return 0;
        });
        bool tieneEntrada = false;
        guion.Ventana("frmNewAplic2", [&](QDialog& d) {
            auto& c = static_cast<frmNewAplic2&>(d);
            c.txtDAplic_Click(5);
            const int i = c.icmbMaquina->findData("Añadir~");
            tieneEntrada = i >= 0;
            if (tieneEntrada) {
                c.icmbMaquina->setCurrentIndex(i);
                c.icmbMaquina_Click();
            }
            return 0;
        });
        guion.AceptaMensajes();
        f->txtDAplic_Click(5);
        EXPECT_TRUE(tieneEntrada);
        EXPECT_TRUE(registro);
    }
}

// The same rename from the menu "Maquinaria", with the application shown on the sheet: the sheet
// shows the machine as it is now named, and the application saved from its card untouched keeps
// the new name (no record names the old one any more).
TEST_F(VentanaMaquinaria, DesdeElMenuLaHojaMuestraLaMaquinaRenombrada)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    QTabBar* barra = f->tbsDatos->barra;
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());   // "Aplicaciones"
    ASSERT_EQ(f->FichaActual, 5);
    ASSERT_EQ(f->txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0331");
    const QString orden = f->txtDAplic[1]->text().trimmed();
    const QString cuenta = "SELECT COUNT(*) FROM D_OPC WHERE TIPOMUESTREO = 'TRATFA0' AND DATO6 = ";
    ASSERT_EQ(FilasDe(bd, cuenta + "'Sanz PH-2000 ¦ ROMA 04-0999'"), QStringList{"0"});
    {
        ui::GuionUI guion;
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            c.txtDMaq[4]->setText("ROMA 04-0999");
            c.cmdAceptar->click();
            return c.Resultado();
        });
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            Elige(m, kSanz);
            m.cmdEditMaquina->click();
            m.cmdCerrar->click();
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    EXPECT_EQ(f->txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0999");
    EXPECT_EQ(f->txtDAplic[1]->text().trimmed(), orden);
    const QStringList renombradas = FilasDe(bd, cuenta + "'Sanz PH-2000 ¦ ROMA 04-0999'");
    ASSERT_NE(renombradas, QStringList{"0"});

    // unlocked, "Editar", "Guardar y salir" with nothing changed
    QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
    ASSERT_NE(candado, nullptr);
    QTest::mouseClick(candado, Qt::LeftButton);
    ASSERT_EQ(f->EstadoBD, 1);
    ui::GuionUI guion;
    bool guardada = false;
    guion.Ventana("frmNewAplic2", [&](QDialog& d) {
        auto& c = static_cast<frmNewAplic2&>(d);
        EXPECT_EQ(c.txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0999");
        c.cmdSalir[1]->click();
        guardada = true;
        return 1;
    });
    QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);
    EXPECT_TRUE(guardada);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(FilasDe(bd, cuenta + "'Sanz PH-2000 ¦ ROMA 04-0331'"), QStringList{"0"});
    EXPECT_EQ(FilasDe(bd, cuenta + "'Sanz PH-2000 ¦ ROMA 04-0999'"), renombradas);
    EXPECT_EQ(f->txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0999");
}

// The register opened from the application card's machine list ("Añadir máquina") and the card's
// machine renamed there, then the card left by one of its two buttons: "Guardar y salir" stores
// the name the card shows, the new one; "Salir sin guardar" leaves the sheet showing the machine
// by its new name, and the card opened again saves that name.
TEST_F(VentanaMaquinaria, DesdeLaFichaDeAplicacionLaMaquinaRenombradaSeGuardaConSuNombre)
{
    const QString cuenta = "SELECT COUNT(*) FROM D_OPC WHERE TIPOMUESTREO = 'TRATFA0' AND DATO6 = ";
    for (int salida : {1, 0}) {
        SCOPED_TRACE(salida == 1 ? "Guardar y salir" : "Salir sin guardar");
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(kTomate, false);
        ASSERT_NE(f, nullptr);
        QTabBar* barra = f->tbsDatos->barra;
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());   // "Aplicaciones"
        ASSERT_EQ(f->txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0331");
        QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
        ASSERT_NE(candado, nullptr);
        QTest::mouseClick(candado, Qt::LeftButton);
        ASSERT_EQ(f->EstadoBD, 1);
        ui::GuionUI guion;
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            c.txtDMaq[4]->setText("ROMA 04-0999");
            c.cmdAceptar->click();
            return c.Resultado();
        });
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            Elige(m, kSanz);
            m.cmdEditMaquina->click();
            m.cmdCerrar->click();
            return 0;
        });
        QString enLaFicha;
        guion.Ventana("frmNewAplic2", [&](QDialog& d) {
            auto& c = static_cast<frmNewAplic2&>(d);
            c.txtDAplic_Click(5);
            const int i = c.icmbMaquina->findData("Añadir~");
            EXPECT_GE(i, 0);
            if (i >= 0) {
                c.icmbMaquina->setCurrentIndex(i);
                c.icmbMaquina_Click();
            }
            enLaFicha = c.txtDAplic[6]->text().trimmed();
            c.cmdSalir[size_t(salida)]->click();
            return salida;
        });
        QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);   // "Editar"
        EXPECT_EQ(enLaFicha, "Sanz PH-2000 ¦ ROMA 04-0999");
        EXPECT_EQ(f->txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0999");
        if (salida == 0) {
            // opened again, and saved untouched
            guion.Ventana("frmNewAplic2", [&](QDialog& d) {
                auto& c = static_cast<frmNewAplic2&>(d);
                EXPECT_EQ(c.txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0999");
                c.cmdSalir[1]->click();
                return 1;
            });
            QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);
        }
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(FilasDe(bd, cuenta + "'Sanz PH-2000 ¦ ROMA 04-0331'"), QStringList{"0"});
        EXPECT_EQ(f->txtDAplic[6]->text().trimmed(), "Sanz PH-2000 ¦ ROMA 04-0999");
    }
}

// A new machine from the register: its holding is chosen from the holdings of the parcel
// sheet; once saved the combo lists it and shows it at once, with its own (empty) uses.
TEST_F(VentanaMaquinaria, NuevaMaquinaConLaExplotacionDeLasParcelas)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    QStringList explotaciones;
    guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
        auto& c = static_cast<frmMaquinariaNew&>(d);
        c.txtDMaq_Click(5);
        for (int i = 0; i < c.lstMaq->count(); ++i) explotaciones << c.lstMaq->item(i)->text();
        const auto hallados = c.lstMaq->findItems("Invernaderos San Agustín", Qt::MatchExactly);
        if (!hallados.isEmpty()) {
            c.lstMaq->setCurrentItem(hallados.first());
            c.lstMaq_DblClick();
        }
        c.txtDMaq[2]->setText("Nebulizador");
        c.txtDMaq[3]->setText("Fumigadora Sur FS-30");
        c.txtDMaq[4]->setText("ROMA 04-0777");
        c.cmdAceptar->click();
        return c.Resultado();
    });
    guion.Ventana("frmMaquinaria", [&](QDialog& d) {
        auto& m = static_cast<frmMaquinaria&>(d);
        Elige(m, kSanz);
        m.cmdNewMaquina->click();
        EXPECT_EQ(m.icmbMaquina->count(), 3);
        EXPECT_GE(m.icmbMaquina->currentIndex(), 0);
        EXPECT_TRUE(m.icmbMaquina->currentText().contains("ROMA 04-0777")) << m.icmbMaquina->currentText().toStdString();
        EXPECT_EQ(m.MaquinaActual().IdentifM, "ROMA 04-0777");
        EXPECT_EQ(m.lvwUsos->topLevelItemCount(), 0);
        return 0;
    });
    f->mnuMaquinaria->trigger();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(explotaciones.contains("Invernaderos San Agustín")) << explotaciones.join(", ").toStdString();
    EXPECT_EQ(FilasDe(bd, "SELECT GRUPO, TIPO, MARCAMODELO, IDMAQUINA, EXPLOTACION FROM D_MAQUINAS "
                          "WHERE IDMAQUINA = 'ROMA 04-0777'"),
              QStringList{"Maquinaria de Aplicación|Nebulizador|Fumigadora Sur FS-30|ROMA 04-0777|"
                          "Invernaderos San Agustín"});
}

}  // namespace

namespace {

// A line of the machine card takes at most 25 characters from the user, whichever way they come:
// typed, the keys beyond the limit are not taken; pasted (Ctrl+V or the box's own "Pegar"), a
// longer text is refused and told, and one that fits goes in. What is stored is what the boxes
// show.
TEST_F(VentanaMaquinaria, LasLineasDeLaFichaNoPasanDe25CaracteresTecleadasNiPegadas)
{
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QStringList rotulos = {"", "", "Tipo de Máquina", "Marca y modelo", "Identificación de la máquina*"};
    for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
        SCOPED_TRACE(NombreVia(via));
        ui::GuionUI guion;
        const QString id = QString("ROMA-%1 ").arg(int(via));
        auto largo = [&](int n) { return (id + QString("linea %1 ").arg(n) + QString(48, 'x')).left(48); };
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            for (int n = 2; n <= 4; ++n) {
                QLineEdit* caja = c.txtDMaq[n];
                SCOPED_TRACE(rotulos[n].toStdString());
                if (via != Via::Tecleado)
                    guion.Nota(QString("El texto no cabe en la casilla «%1», que admite como mucho 25 caracteres: no "
                                         "se ha pegado. Acórtelo y vuelva a pegarlo.")
                                     .arg(rotulos[n]));
                PonTexto(caja, largo(n), via);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                if (via == Via::Tecleado) {
                    EXPECT_EQ(caja->text(), largo(n).left(25));
                } else {
                    EXPECT_EQ(caja->text(), "");
                    PonTexto(caja, largo(n).left(25), via);
                }
            }
            c.cmdAceptar->click();
            return c.Resultado();
        });
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            static_cast<frmMaquinaria&>(d).cmdNewMaquina->click();
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(FilasDe(bd, "SELECT TIPO, MARCAMODELO, IDMAQUINA FROM D_MAQUINAS WHERE IDMAQUINA LIKE '" +
                                  id.trimmed() + "*'"),
                  QStringList{largo(2).left(25) + "|" + largo(3).left(25) + "|" + largo(4).left(25)});
    }
}

}  // namespace

namespace {

// An edited machine's card shows the holding stored for it and stores what the user leaves
// in that line: kept as it was, cleared from its list, or typed anew. Driven with clicks and
// keys on the shown windows.
TEST_F(VentanaMaquinaria, LaFichaEnEdicionMuestraYGuardaLaExplotacion)
{
    struct Caso {
        const char* nombre;
        std::function<void(frmMaquinariaNew&)> pasos;
        QString guardada;
    };
    const Caso casos[] = {
        {"sin tocarla", [](frmMaquinariaNew&) {}, "Invernaderos San Agustín"},
        {"borrada desde su lista",
         [](frmMaquinariaNew& c) {
             QTest::mouseClick(c.txtDMaq[5], Qt::LeftButton);
             ASSERT_TRUE(c.lstMaq->isVisible());
             const auto borrar = c.lstMaq->findItems("(Sin dato - Borrar dato)", Qt::MatchExactly);
             ASSERT_FALSE(borrar.isEmpty());
             c.lstMaq->setCurrentItem(borrar.first());
             QTest::keyClick(c.lstMaq, Qt::Key_Return);
             EXPECT_EQ(c.txtDMaq[5]->text(), " ");
         },
         ""},
        {"tecleada",
         [](frmMaquinariaNew& c) {
             QTest::mouseClick(c.txtDMaq[5], Qt::LeftButton);
             QTest::keyClick(c.lstMaq, Qt::Key_Escape);
             QTest::mouseClick(c.txtDMaq[5], Qt::LeftButton);
             QTest::keyClick(c.lstMaq, Qt::Key_Escape);
             c.txtDMaq[5]->setFocus();
             QTest::keyClick(c.txtDMaq[5], Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(c.txtDMaq[5], "Finca La Loma");
         },
         "Finca La Loma"},
    };
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    auto guardada = [&] {
        const QStringList r = FilasDe(bd, "SELECT EXPLOTACION FROM D_MAQUINAS WHERE IDMAQUINA = 'ROMA 04-0331'");
        return r.size() == 1 ? r.first() : "<" + r.join(", ") + ">";
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString antes = guardada();
        ui::GuionUI guion;
        QString mostrada = "<sin ficha>";
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            c.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
            mostrada = c.txtDMaq[5]->text();
            caso.pasos(c);
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
            return c.Resultado();
        });
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            m.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&m));
            Elige(m, kSanz);
            QTest::mouseClick(m.cmdEditMaquina, Qt::LeftButton);
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(mostrada, antes);
        EXPECT_EQ(guardada(), caso.guardada);
    }
}


// Two copies of the program on one data file, the same machine's card open in this one: the
// other copy (a handle of its own) changes or deletes the machine's row before this user stores
// a new holding. A change to another datum is kept beside this one's; a change to the holding,
// or the row deleted, refuses the save with the engine's words, the card stays open with what
// was typed, and nothing is written over or made again. One user alone saving the card twice in
// a row is never refused.
TEST_F(VentanaMaquinaria, LaFichaDeUnaMaquinaQueOtroCambioOBorroNoLaPisaNiLaRehace)
{
    const QString donde = "WHERE IDMAQUINA = 'ROMA 04-0331'";
    struct Caso {
        const char* nombre;
        const char* otro;       // SQL of the other copy ({donde} the machine's row); empty: none
        const char* tecleo;     // the holding this user types
        const char* aviso;      // the engine's words; empty: stored without a message
        QStringList fila;       // GRUPO|EXPLOTACION afterwards
    };
    const Caso casos[] = {
        {"un usuario solo", "", "Finca La Loma", "", {"{grupo}|Finca La Loma"}},
        {"un usuario solo otra vez", "", "Finca El Llano", "", {"{grupo}|Finca El Llano"}},
        {"otro dato", "UPDATE D_MAQUINAS SET GRUPO = 'Grupo de B' {donde}", "Finca La Loma", "",
         {"Grupo de B|Finca La Loma"}},
        {"el mismo dato", "UPDATE D_MAQUINAS SET EXPLOTACION = 'Finca de B' {donde}", "Finca El Llano",
         "usted y otro usuario están intentando cambiar los mismos datos", {"{grupo}|Finca de B"}},
        {"borrada", "DELETE FROM D_MAQUINAS {donde}", "Finca El Llano", "El registro se ha eliminado.", {}},
    };
    frmMain* f = Abre(kTomate, false);
    ASSERT_NE(f, nullptr);
    const QString grupo = FilasDe(bd, "SELECT GRUPO FROM D_MAQUINAS " + donde).value(0);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // the machine back in its group, where the machines window lists it
        bd.Ejecutar("UPDATE D_MAQUINAS SET GRUPO = '" + grupo + "' " + donde);
        ui::GuionUI guion;
        const QString aviso = QString::fromUtf8(caso.aviso);
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            c.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
            if (*caso.otro) bd.Ejecutar(QString(caso.otro).replace("{donde}", donde));
            c.txtDMaq[5]->setFocus();
            QTest::keyClick(c.txtDMaq[5], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(c.txtDMaq[5], caso.tecleo);
            if (!aviso.isEmpty()) guion.MsgBox("No se ha guardado la máquina.");
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (!aviso.isEmpty()) {
                EXPECT_TRUE(c.isVisible());   // the card stays with what was typed
                EXPECT_EQ(c.txtDMaq[5]->text(), caso.tecleo);
                const QString mostrado = guion.Mostrados().isEmpty() ? QString() : guion.Mostrados().back().texto;
                EXPECT_TRUE(mostrado.contains(aviso)) << mostrado.toStdString();
                c.cmdCancelar->click();
            }
            return c.Resultado();
        });
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            m.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&m));
            Elige(m, kSanz);
            QTest::mouseClick(m.cmdEditMaquina, Qt::LeftButton);
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        if (aviso.isEmpty()) {
            EXPECT_TRUE(guion.Mostrados().isEmpty());
        }
        QStringList esperada = caso.fila;
        for (QString& s : esperada) s.replace("{grupo}", grupo);
        EXPECT_EQ(FilasDe(bd, "SELECT GRUPO, EXPLOTACION FROM D_MAQUINAS " + donde), esperada);
    }
}

}  // namespace

namespace {

// Types into a line of a shown machine or inspection card, over what it held, as the user does.
void TecleaEnLinea(frmMaquinariaNew& c, int n, const QString& texto)
{
    c.txtDMaq[size_t(n)]->setFocus();
    QTest::keyClick(c.txtDMaq[size_t(n)], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(c.txtDMaq[size_t(n)], texto);
}

// Two copies of the program on one data file, the shipped inspection of the Sanz sprayer open in
// the inspection card of this one ("Modificar Revisión"): the other copy stores its change through
// a handle of its own, then this user types "Obs B" in "Observaciones" and accepts. A change to
// another line is kept beside this one's; a change to the same line refuses the save saying that
// another user changed it (not that both did at once), the card stays with what was typed and
// shows the other lines as stored now, and a second "Aceptar" stores what was typed; a deleted
// inspection is refused and never made again.
TEST_F(VentanaMaquinaria, LaRevisionGuardaSoloLoQueCadaUsuarioCambio)
{
    const QString donde = "WHERE MARCAMODID = 'Sanz PH-2000 ¦ ROMA 04-0331' AND FECHA = '14/03/2024'";
    struct Caso {
        const char* nombre;
        const char* otro;     // SQL of the other copy ({donde}: the inspection)
        const char* aviso;    // the engine's words; empty: stored at the first "Aceptar"
        const char* informe;  // "Nº Informe" the card shows after the refusal
        QStringList fila;     // DATO3|DATO4 afterwards
    };
    const Caso casos[] = {
        {"otro dato", "UPDATE D_MAQUINAREV2 SET DATO3 = '2024-0999' {donde}", "", "", {"2024-0999|Obs B"}},
        {"el mismo dato", "UPDATE D_MAQUINAREV2 SET DATO3 = '2024-0999', DATO4 = 'Obs A' {donde}",
         "Otro usuario ha cambiado esta revisión mientras la ficha estaba abierta", "2024-0999", {"2024-0999|Obs B"}},
        {"borrada", "DELETE FROM D_MAQUINAREV2 {donde}", "El registro se ha eliminado.", "2024-0145", {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(kTomate, false);
        ASSERT_NE(f, nullptr);
        const QString aviso = QString::fromUtf8(caso.aviso);
        ui::GuionUI guion;
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            c.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
            EXPECT_EQ(c.txtDMaq[3]->text(), "2024-0145");
            bd.Ejecutar(QString(caso.otro).replace("{donde}", donde));
            TecleaEnLinea(c, 4, "Obs B");
            if (aviso.isEmpty()) {
                QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
                EXPECT_FALSE(c.isVisible());
                return c.Resultado();
            }
            guion.MsgBox("No se ha guardado la revisión.");
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            const QString mostrado = guion.Mostrados().isEmpty() ? QString() : guion.Mostrados().back().texto;
            EXPECT_TRUE(mostrado.contains(aviso)) << mostrado.toStdString();
            EXPECT_FALSE(mostrado.contains("al mismo tiempo")) << "only this user typed on the card";
            EXPECT_TRUE(c.isVisible());
            EXPECT_EQ(c.txtDMaq[4]->text(), "Obs B");
            EXPECT_EQ(c.txtDMaq[3]->text(), caso.informe);
            // accepted once more, told: what was typed is stored, or the gone inspection refused again
            if (caso.fila.isEmpty()) guion.MsgBox("No se ha guardado la revisión.");
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (c.isVisible()) c.cmdCancelar->click();
            return c.Resultado();
        });
        QStringList lista;
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            m.show();
            Elige(m, kSanz);
            QTest::mouseClick(m.cmdRevision[2], Qt::LeftButton);   // "Modificar Revisión"
            lista = Filas(m.lvwRevision);
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(FilasDe(bd, "SELECT DATO3, DATO4 FROM D_MAQUINAREV2 " + donde), caso.fila);
        // the register lists the inspection as stored
        EXPECT_EQ(lista, caso.fila.isEmpty() ? QStringList()
                                             : QStringList{"14/03/2024|ITEAF Sur|Favorable|" + caso.fila[0]});
    }
}

// Two copies of the program on one data file: this one's register shows the Sanz sprayer, the
// other copy stores its change through a handle of its own, then this user deletes the machine
// ("X", "Sí"). A machine renamed or changed meanwhile is not deleted: the message names it as
// stored now (a rename is said as such, not as a deleted record), the register shows it so, and
// a second delete compares with that and goes. A machine already deleted is said so and leaves
// the list. Unchanged, the machine goes and its inspection and applications stay. The same when
// the other copy acts before this user picks the machine from the list the register read first.
TEST_F(VentanaMaquinaria, EliminarMaquinaCompruebaLoQueOtroUsuarioGuardo)
{
    const QString donde = " WHERE IDMAQUINA IN ('ROMA 04-0331', 'ROMA 04-0332')";   // under either identification
    struct Caso {
        const char* nombre;
        const char* otro;       // SQL of the other copy ({donde}: the machine's row)
        const char* aviso;      // words of the message after the question; empty: deleted without one
        const char* ahora;      // the machine the register shows afterwards, as its combo lists it
        bool queda;             // refused: the machine stays stored
        bool listaVieja = false;   // the other copy acts before the machine is picked from the list
    };
    const Caso casos[] = {
        {"renombrada",   // as the other copy's card renames it: the machine, its inspection, its applications
         "UPDATE D_MAQUINAS SET MARCAMODELO = 'Sanz PH-2100'{donde};"
         "UPDATE D_MAQUINAREV2 SET MARCAMODID = 'Sanz PH-2100 ¦ ROMA 04-0331' WHERE MARCAMODID = '{viejo}';"
         "UPDATE D_OPC SET DATO6 = 'Sanz PH-2100 ¦ ROMA 04-0331' WHERE DATO6 = '{viejo}'",
         "ahora es «Pulverizador hidráulico Sanz PH-2100 ROMA 04-0331»",
         "Pulverizador hidráulico Sanz PH-2100 ROMA 04-0331", true},
        {"su explotación", "UPDATE D_MAQUINAS SET EXPLOTACION = 'Finca de B'{donde}",
         "usted y otro usuario están intentando cambiar los mismos datos",
         "Pulverizador hidráulico Sanz PH-2000 ROMA 04-0331", true},
        {"borrada", "DELETE FROM D_MAQUINAS{donde}", "El registro se ha eliminado.",
         "Atomizador Pulverizadores Levante AT-1500 ROMA 04-0517", false},
        {"sin cambios", "", "", "Atomizador Pulverizadores Levante AT-1500 ROMA 04-0517", false},
        {"renombrada, elegida de la lista vieja",
         "UPDATE D_MAQUINAS SET IDMAQUINA = 'ROMA 04-0332'{donde};"
         "UPDATE D_MAQUINAREV2 SET MARCAMODID = 'Sanz PH-2000 ¦ ROMA 04-0332' WHERE MARCAMODID = '{viejo}';"
         "UPDATE D_OPC SET DATO6 = 'Sanz PH-2000 ¦ ROMA 04-0332' WHERE DATO6 = '{viejo}'",
         "Otro usuario ha cambiado esta máquina mientras la ventana la mostraba: ahora es «Pulverizador hidráulico "
         "Sanz PH-2000 ROMA 04-0332»",
         "Pulverizador hidráulico Sanz PH-2000 ROMA 04-0332", true, true},
        {"borrada, elegida de la lista vieja", "DELETE FROM D_MAQUINAS{donde}",
         "Otro usuario ha eliminado la máquina «Pulverizador hidráulico Sanz PH-2000 ROMA 04-0331»",
         "Atomizador Pulverizadores Levante AT-1500 ROMA 04-0517", false, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(kTomate, false);
        ASSERT_NE(f, nullptr);
        const QString aviso = QString::fromUtf8(caso.aviso);
        ui::GuionUI guion;
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            m.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&m));
            if (!caso.listaVieja) Elige(m, kSanz);
            for (const QString& sql : QString(caso.otro).split(';', Qt::SkipEmptyParts))
                bd.Ejecutar(QString(sql).replace("{donde}", donde).replace("{viejo}", "Sanz PH-2000 ¦ ROMA 04-0331"));
            if (caso.listaVieja) Elige(m, kSanz);
            guion.MsgBox("¿Eliminar de la lista la Máquina seleccionada?", ui::vbYes);
            if (!aviso.isEmpty()) guion.MsgBox("No se ha eliminado la máquina.");
            QTest::mouseClick(m.cmdDelMaquina, Qt::LeftButton);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            const QString mostrado = guion.Mostrados().isEmpty() ? QString() : guion.Mostrados().back().texto;
            if (aviso.isEmpty()) {
                EXPECT_EQ(guion.Mostrados().size(), 1) << mostrado.toStdString();
            } else {
                EXPECT_TRUE(mostrado.contains(aviso)) << mostrado.toStdString();
            }
            if (caso.queda) {
                EXPECT_FALSE(mostrado.contains("El registro se ha eliminado")) << mostrado.toStdString();
            }
            EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_MAQUINAS" + donde), QStringList{caso.queda ? "1" : "0"});
            EXPECT_EQ(m.icmbMaquina->currentText(), caso.ahora);
            EXPECT_EQ(m.icmbMaquina->count(), caso.queda ? 2 : 1);
            // the register shows the machine as stored: a second delete compares with that and goes
            if (caso.queda) {
                EXPECT_EQ(Filas(m.lvwRevision, 0), QStringList{"14/03/2024"});
                guion.MsgBox("¿Eliminar de la lista la Máquina seleccionada?", ui::vbYes);
                QTest::mouseClick(m.cmdDelMaquina, Qt::LeftButton);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_MAQUINAS" + donde), QStringList{"0"});
                EXPECT_EQ(m.icmbMaquina->count(), 1);
            }
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        // its inspection and the application heads that name it stay (under the name they have)
        const QString nombres = "('Sanz PH-2000 ¦ ROMA 04-0331', 'Sanz PH-2100 ¦ ROMA 04-0331', "
                                "'Sanz PH-2000 ¦ ROMA 04-0332')";
        EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_MAQUINAREV2 WHERE MARCAMODID IN " + nombres),
                  QStringList{"1"});
        EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_OPC WHERE DATO6 IN " + nombres), QStringList{"3"});
    }
}

// Two copies on one data file: this one's register lists the Sanz sprayer's shipped inspection,
// the other copy changes or deletes it, or renames the machine, then this user deletes it
// ("Eliminar Revisión", "Sí"). A changed inspection is not deleted: the message names the datum
// as stored now, the list shows it so, and a second delete goes; a renamed machine is said as
// such and the register shows it under its new name with its inspection; a deleted inspection is
// said so and leaves the list.
TEST_F(VentanaMaquinaria, EliminarRevisionCompruebaLoQueOtroUsuarioGuardo)
{
    const QString donde = " WHERE MARCAMODID = 'Sanz PH-2000 ¦ ROMA 04-0331' AND FECHA = '14/03/2024'";
    // the inspection under either name of its machine
    const QString cuenta = "SELECT COUNT(*) FROM D_MAQUINAREV2 WHERE FECHA = '14/03/2024' AND MARCAMODID IN "
                           "('Sanz PH-2000 ¦ ROMA 04-0331', 'Sanz PH-2100 ¦ ROMA 04-0331')";
    struct Caso {
        const char* nombre;
        const char* otro;     // SQL of the other copy ({donde}: the inspection)
        const char* aviso;    // words of the message after the question ('|' between them); empty: deleted
        const char* lista;    // the list's row afterwards; empty: none
        const char* maquina;  // the make and model of the machine the register shows afterwards
    };
    const Caso casos[] = {
        {"cambiada", "UPDATE D_MAQUINAREV2 SET DATO3 = '2024-0999'{donde}",
         "usted y otro usuario están intentando cambiar los mismos datos|nº Informe o Albarán: «2024-0999»",
         "14/03/2024|ITEAF Sur|Favorable|2024-0999|Revisión periódica sin defectos", "Sanz PH-2000"},
        {"borrada", "DELETE FROM D_MAQUINAREV2{donde}", "El registro se ha eliminado.", "", "Sanz PH-2000"},
        {"su máquina renombrada",   // as the other copy's card renames it, with its inspections
         "UPDATE D_MAQUINAS SET MARCAMODELO = 'Sanz PH-2100' WHERE IDMAQUINA = 'ROMA 04-0331';"
         "UPDATE D_MAQUINAREV2 SET MARCAMODID = 'Sanz PH-2100 ¦ ROMA 04-0331' {donde}",
         "ahora es «Pulverizador hidráulico Sanz PH-2100 ROMA 04-0331»",
         "14/03/2024|ITEAF Sur|Favorable|2024-0145|Revisión periódica sin defectos", "Sanz PH-2100"},
        {"sin cambios", "", "", "", "Sanz PH-2000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(kTomate, false);
        ASSERT_NE(f, nullptr);
        const QString aviso = QString::fromUtf8(caso.aviso);
        const bool queda = *caso.lista;
        ui::GuionUI guion;
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            m.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&m));
            Elige(m, kSanz);
            EXPECT_EQ(Filas(m.lvwRevision, 0), QStringList{"14/03/2024"});
            for (const QString& sql : QString(caso.otro).split(';', Qt::SkipEmptyParts))
                bd.Ejecutar(QString(sql).replace("{donde}", donde));
            guion.MsgBox("¿Eliminar revisión del 14/03/2024?", ui::vbYes);
            if (!aviso.isEmpty()) guion.MsgBox("No se ha eliminado la revisión del 14/03/2024.");
            QTest::mouseClick(m.cmdRevision[3], Qt::LeftButton);   // "Eliminar Revisión"
            EXPECT_EQ(guion.PasosPendientes(), 0);
            const QString mostrado = guion.Mostrados().isEmpty() ? QString() : guion.Mostrados().back().texto;
            if (aviso.isEmpty()) {
                EXPECT_EQ(guion.Mostrados().size(), 1) << mostrado.toStdString();
            }
            for (const QString& palabras : aviso.split('|', Qt::SkipEmptyParts))
                EXPECT_TRUE(mostrado.contains(palabras)) << mostrado.toStdString();
            if (queda) {
                EXPECT_FALSE(mostrado.contains("El registro se ha eliminado")) << mostrado.toStdString();
            }
            EXPECT_EQ(FilasDe(bd, cuenta), QStringList{queda ? "1" : "0"});
            EXPECT_EQ(m.MaquinaActual().MarcaModM, caso.maquina);
            EXPECT_EQ(Filas(m.lvwRevision), queda ? QStringList{caso.lista} : QStringList());
            if (queda) {
                guion.MsgBox("¿Eliminar revisión del 14/03/2024?", ui::vbYes);
                QTest::mouseClick(m.cmdRevision[3], Qt::LeftButton);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_EQ(FilasDe(bd, cuenta), QStringList{"0"});
                EXPECT_EQ(m.lvwRevision->topLevelItemCount(), 0);
            }
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// Two copies on one data file: the other copy renames the atomizer (make and model "Sanz
// PH-1000") while this one's register lists it by its old name, before or after this user opens
// its card ("M"); this user types a holding and accepts. The save is refused saying that another
// user changed or deleted the machine, the card stays with what was typed, and nothing is stored
// under the old name. Renamed while the card was open, the card follows the machine to its new
// name and a second "Aceptar" stores the holding on it; renamed before, the register lists the
// machine by its new name once the card is left.
TEST_F(VentanaMaquinaria, UnaMaquinaQueOtroRenomboNoSeGuardaConSuNombreViejo)
{
    const QString kAtomizador = "KAtomizador ¦ Pulverizadores Levante AT-1500 ¦ ROMA 04-0517";
    const QString renombra = "UPDATE D_MAQUINAS SET MARCAMODELO = 'Sanz PH-1000' WHERE IDMAQUINA = 'ROMA 04-0517'";
    const QString fila = "SELECT MARCAMODELO, EXPLOTACION FROM D_MAQUINAS WHERE IDMAQUINA = 'ROMA 04-0517'";
    for (const bool conLaFichaAbierta : {false, true}) {
        SCOPED_TRACE(conLaFichaAbierta ? "con la ficha abierta" : "antes de abrir la ficha");
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(kTomate, false);
        ASSERT_NE(f, nullptr);
        const QStringList antes = FilasDe(bd, fila);
        ASSERT_EQ(antes, QStringList{"Pulverizadores Levante AT-1500|Invernaderos San Agustín"});
        ui::GuionUI guion;
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            c.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
            if (conLaFichaAbierta) bd.Ejecutar(renombra);
            TecleaEnLinea(c, 5, "Finca La Loma");
            guion.MsgBox("No se ha guardado la máquina.");
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            const QString mostrado = guion.Mostrados().isEmpty() ? QString() : guion.Mostrados().back().texto;
            EXPECT_TRUE(mostrado.contains("Otro usuario ha cambiado")) << mostrado.toStdString();
            EXPECT_FALSE(mostrado.contains("El registro se ha eliminado")) << mostrado.toStdString();
            EXPECT_TRUE(c.isVisible());
            EXPECT_EQ(c.txtDMaq[5]->text(), "Finca La Loma");
            EXPECT_EQ(FilasDe(bd, fila), QStringList{"Sanz PH-1000|Invernaderos San Agustín"});
            EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_MAQUINAS WHERE MARCAMODELO = 'Pulverizadores Levante AT-1500'"),
                      QStringList{"0"});
            if (conLaFichaAbierta) {
                EXPECT_TRUE(mostrado.contains("Atomizador Sanz PH-1000 ROMA 04-0517")) << mostrado.toStdString();
                EXPECT_EQ(c.txtDMaq[3]->text(), "Sanz PH-1000");
                QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
                EXPECT_FALSE(c.isVisible());
            } else {
                c.cmdCancelar->click();
            }
            return c.Resultado();
        });
        QStringList listadas;
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            m.show();
            if (!conLaFichaAbierta) bd.Ejecutar(renombra);   // the list still shows the old name
            Elige(m, kAtomizador);
            QTest::mouseClick(m.cmdEditMaquina, Qt::LeftButton);
            for (int i = 0; i < m.icmbMaquina->count(); ++i) listadas << m.icmbMaquina->itemText(i);
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(FilasDe(bd, fila), QStringList{QString("Sanz PH-1000|") +
                                                 (conLaFichaAbierta ? "Finca La Loma" : "Invernaderos San Agustín")});
        EXPECT_TRUE(listadas.contains("Atomizador Sanz PH-1000 ROMA 04-0517")) << listadas.join(", ").toStdString();
        EXPECT_FALSE(listadas.contains("Atomizador Pulverizadores Levante AT-1500 ROMA 04-0517"));
    }
}

// A machine's new identification under each failure a save meets for real (another program's
// write on the file, a full disk, the file replaced by a copy): the user is told the cause, the
// card stays with what was typed, and the file keeps the old identification in the machine, its
// applications and its inspection alike. Mended, a second "Aceptar" stores the new one in all
// three (a replaced file is never written again).
TEST_F(VentanaMaquinaria, UnCambioDeMaquinaQueNoSeGuardaNoQuedaAMedias)
{
    const QString cuenta = "SELECT (SELECT COUNT(*) FROM D_MAQUINAS WHERE IDMAQUINA = '%1') || '/' || "
                           "(SELECT COUNT(*) FROM D_OPC WHERE DATO6 = 'Sanz PH-2000 ¦ %1') || '/' || "
                           "(SELECT COUNT(*) FROM D_MAQUINAREV2 WHERE MARCAMODID = 'Sanz PH-2000 ¦ %1')";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        std::optional<DiscoPequenio> disco;
        if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, fallo.nombre))
            continue;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        frmMain* f = Abre(kTomate, false);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        const QString viejos = FilasDe(bd, cuenta.arg("ROMA 04-0331")).value(0);
        ASSERT_EQ(viejos, "1/3/1");
        const bool arreglable = fallo.reintento || fallo.enDisco;
        ui::GuionUI guion;
        guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
            auto& c = static_cast<frmMaquinariaNew&>(d);
            c.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
            TecleaEnLinea(c, 4, "ROMA 04-0999");
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox("No se ha guardado la máquina.", fallo.reintento ? ui::vbCancel : ui::vbOK);
                QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                const QString mostrado = guion.Mostrados().isEmpty() ? QString() : guion.Mostrados().back().texto;
                EXPECT_TRUE(mostrado.contains(QString::fromUtf8(fallo.causa))) << mostrado.toStdString();
                EXPECT_TRUE(c.isVisible());
                EXPECT_EQ(c.txtDMaq[4]->text(), "ROMA 04-0999");
            }
            BDatos otra;   // the file as anyone opening it now finds it
            EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(FilasDe(otra, cuenta.arg("ROMA 04-0331")).value(0), viejos);
            EXPECT_EQ(FilasDe(otra, cuenta.arg("ROMA 04-0999")).value(0), "0/0/0");
            otra.Cerrar();
            if (!arreglable) {
                c.cmdCancelar->click();
                return c.Resultado();
            }
            QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
            EXPECT_FALSE(c.isVisible());
            return c.Resultado();
        });
        guion.Ventana("frmMaquinaria", [&](QDialog& d) {
            auto& m = static_cast<frmMaquinaria&>(d);
            m.show();
            Elige(m, kSanz);
            QTest::mouseClick(m.cmdEditMaquina, Qt::LeftButton);
            return 0;
        });
        f->mnuMaquinaria->trigger();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        if (arreglable) {
            BDatos otra;
            ASSERT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(FilasDe(otra, cuenta.arg("ROMA 04-0999")).value(0), viejos);
            EXPECT_EQ(FilasDe(otra, cuenta.arg("ROMA 04-0331")).value(0), "0/0/0");
        }
        delete frmMain::Instancia();
        bd.Cerrar();
    }
}

// The machine card ("Modificar") and the inspection card ("Modificar Revisión") after a save the
// file refuses (another program's write, a full disk, the file replaced by a copy): the close box
// asks whether to leave without saving. "No" keeps the card with what was typed; "Sí", or
// "Cancelar" (the card's own "without saving"), closes it, and the file keeps the machine and its
// inspection as they were.
TEST_F(VentanaMaquinaria, LaFichaQueNoSeGuardaSeDejaTrasPreguntar)
{
    struct Ficha {
        const char* nombre;
        const char* noGuardada;   // the refusal's first words
        std::function<void(frmMaquinaria&)> abre;
        int linea;
        const char* tecleado;
    };
    const Ficha fichas[] = {
        {"máquina", "No se ha guardado la máquina.",
         [](frmMaquinaria& m) { QTest::mouseClick(m.cmdEditMaquina, Qt::LeftButton); }, 4, "ROMA 04-0999"},
        {"revisión", "No se ha guardado la revisión.",
         [](frmMaquinaria& m) { QTest::mouseClick(m.cmdRevision[2], Qt::LeftButton); }, 4, "Obs C"},
    };
    const std::pair<const char*, std::function<void(frmMaquinariaNew&)>> salidas[] = {
        {"cuadro de cierre", [](frmMaquinariaNew& c) { c.close(); }},
        {"Cancelar", [](frmMaquinariaNew& c) { QTest::mouseClick(c.cmdCancelar, Qt::LeftButton); }},
    };
    const QString guardado = "SELECT (SELECT GROUP_CONCAT(IDMAQUINA) FROM D_MAQUINAS) || '/' || "
                             "(SELECT COUNT(*) FROM D_OPC WHERE DATO6 = 'Sanz PH-2000 ¦ ROMA 04-0331') || '/' || "
                             "(SELECT GROUP_CONCAT(MARCAMODID || ':' || FECHA || ':' || IFNULL(DATO4, '')) "
                             "FROM D_MAQUINAREV2)";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        bool sinDisco = false;
        for (const Ficha& ficha : fichas) {
            for (const auto& [salida, sale] : salidas) {
                SCOPED_TRACE(std::string(fallo.nombre) + ", " + ficha.nombre + ", " + salida);
                if (frmMain::Instancia()) delete frmMain::Instancia();
                bd.Cerrar();
                NuevoEntorno();
                QString ruta = CopiaEjemplo("Horticolas");
                ASSERT_FALSE(ruta.isEmpty());
                std::optional<DiscoPequenio> disco;
                if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, fallo.nombre)) {
                    sinDisco = true;
                    break;
                }
                ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
                frmMain* f = Abre(kTomate, false);
                ASSERT_NE(f, nullptr);
                ASSERT_EQ(f->BDDatos.Ruta(), ruta);
                const QStringList antes = FilasDe(bd, guardado);
                ui::GuionUI guion;
                auto rechazo = [&] { guion.MsgBox(ficha.noGuardada, fallo.reintento ? ui::vbCancel : ui::vbOK); };
                bool abierta = false;
                guion.Ventana("frmMaquinariaNew", [&](QDialog& d) {
                    abierta = true;
                    auto& c = static_cast<frmMaquinariaNew&>(d);
                    c.show();
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
                    TecleaEnLinea(c, ficha.linea, ficha.tecleado);
                    const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                    rechazo();
                    QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_TRUE(c.isVisible());
                    guion.MsgBox("¿Cerrar la ventana sin guardar?", ui::vbNo);
                    c.close();
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_TRUE(c.isVisible());
                    EXPECT_EQ(c.txtDMaq[size_t(ficha.linea)]->text(), ficha.tecleado);
                    if (salida == std::string("cuadro de cierre"))
                        guion.MsgBox(QString(ficha.noGuardada) + "\r\r¿Cerrar la ventana sin guardar?", ui::vbYes);
                    sale(c);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_FALSE(c.isVisible());
                    return c.Resultado();
                });
                guion.Ventana("frmMaquinaria", [&](QDialog& d) {
                    auto& m = static_cast<frmMaquinaria&>(d);
                    m.show();
                    Elige(m, kSanz);
                    ficha.abre(m);
                    return 0;
                });
                f->mnuMaquinaria->trigger();
                EXPECT_TRUE(abierta);
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
                delete frmMain::Instancia();
                bd.Cerrar();
                BDatos otra;   // the file as anyone opening it now finds it
                ASSERT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
                EXPECT_EQ(FilasDe(otra, guardado), antes);
            }
            if (sinDisco) break;
        }
    }
}

}  // namespace
