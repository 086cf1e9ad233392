// The applications sheet of the main window on the shipped examples: its layout from the head
// definition (and the fatal stop when that definition is incomplete), the application shown
// and emptied, and the navigator of the frame that goes through the application card: a new
// application (whose placeholder head never stays stored), the application opened for
// editing, the paste of a copied application, and the delete of an application with its
// product and fertiliser rows.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLayout>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "SqlDirecto.h"
#include "applications/clAplicacion.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/frmClave.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

constexpr int kOlivo = 2;

// The olive example: the application "1" of 15/05/2025 (two products) on the first parcel, none
// on the third.
const char* const kProv = "23";
const char* const kTerm = "092";
const char* const kConAplic = "015-00210-01";
const char* const kNomConAplic = "Olivar del Camino";
const char* const kSinAplic = "015-00231-01";
const char* const kNomSinAplic = "La Vereda";

class HojaAplicaciones : public PruebaVentanaPrincipal {
protected:
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The crop's example as the data database, open in 'bd' for the test's own reads.
    void Prepara(const QString& cultivo)
    {
        ruta = CopiaEjemplo(cultivo);
        ASSERT_FALSE(ruta.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    }

    // The olive window on a parcel, on the applications tab.
    frmMain* AbreOlivo(const QString& parcela, const QString& nombre)
    {
        frmMain* f = Abre(kOlivo);
        if (!f || !IrA(f, kProv, kTerm, 2024, parcela, nombre)) return nullptr;
        f->tbsDatos->Selecciona(3);
        return f->FichaActual == 5 ? f : nullptr;
    }

    // Every application row of the database (TRAT* and FERTILI), sorted: equal when nothing changed.
    QStringList FilasAplicacion()
    {
        return FilasOrdenadasDe(bd, "SELECT * FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRAT*' OR TIPOMUESTREO = 'FERTILI'");
    }

    int Cuenta(const QString& where)
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_OPC WHERE " + where);
        return rs.Valor("N").toInt();
    }

    // A statement run on the file past the engine layer (triggers the dialect does not carry).
    void SqlDirecto(const QString& sql) { ::SqlDirecto(ruta, sql); }

    QString ruta;
    BDatos bd;
};

// The date dialog answers with 'fecha' (an invalid date cancels); its prompt and proposal are kept.
void ResponderFecha(ui::GuionUI& guion, const QDate& fecha, QString* prompt = nullptr, QDate* propuesta = nullptr)
{
    guion.Ventana("frmIntroFecha", [=](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        if (prompt) *prompt = dlg.lblDescFecha->text();
        if (propuesta) *propuesta = dlg.dtpFecha->date();
        if (!fecha.isValid()) {
            dlg.cmdCancelar->click();
            return 0;
        }
        dlg.dtpFecha->setDate(fecha);
        dlg.cmdAceptar->click();
        return 1;
    });
}

// What the application card was opened on: the rows handed to it, read while it is open.
struct Apertura {
    int veces = 0;
    bool bdDatos = false;          // the card works on the main window's data database
    QStringList filas;             // "TYPE CODIGOPT DIAJES DATO1" of each row handed over
    QString productoSel;           // the line asked to be opened
    int nuevasGuardadas = -1;      // "NUEVA" rows stored while the card is open
    int filasDestino = -1;         // application rows stored on the shown parcel while it is open
};

// The card: records what it received and is left without saving.
void AbreFicha(ui::GuionUI& guion, frmMain* f, Recordset& filas, Apertura& a, BDatos* bd = nullptr)
{
    guion.Ventana("frmNewAplic2", [f, &filas, &a, bd](QDialog& d) {
        auto& ficha = static_cast<frmNewAplic2&>(d);
        ++a.veces;
        a.bdDatos = ficha.BD == &f->BDDatos;
        a.productoSel = f->ProductoSel;
        a.filas.clear();
        for (filas.MoveFirst(); !filas.Eof(); filas.MoveNext())
            a.filas << filas.Valor("TIPOMUESTREO").toString() + " " + filas.Valor("CODIGOPT").toString() + " " +
                           filas.Valor("DIAJES").toString() + " " +
                           (filas.Valor("DATO1").isNull() ? QString("~") : filas.Valor("DATO1").toString());
        if (bd) {
            Recordset rs = bd->AbreStatic("SELECT COUNT(*) AS N FROM D_OPC WHERE DATO1 = 'NUEVA'");
            a.nuevasGuardadas = rs.Valor("N").toInt();
            Recordset rd = bd->AbreStatic("SELECT COUNT(*) AS N FROM D_OPC WHERE CODPARCELA = '" + f->CodParcela +
                                          "' AND TIPOMUESTREO LIKE 'TRAT*'");
            a.filasDestino = rd.Valor("N").toInt();
        }
        return 0;
    });
}

// ---------------------------------------------------------------- layout

// The nineteen head data stand where their definition puts them; datum 9 follows the crop;
// the surface boxes are right-aligned with their units just after them; the datum buttons
// stand beside their boxes, inactive until their windows exist; every caption reads whole.
TEST_F(HojaAplicaciones, LaFichaSeColocaSegunSuDefinicionYElCultivo)
{
    struct Caso {
        const char* cultivo;
        int numCultivo;
        bool dato9;
        const char* titulo9;
        const char* unidad;
    };
    const Caso casos[] = {
        {"Olivo", 2, false, " Bajantes", " Ha"},
        {"Arroz", 3, true, " Via aplicación", " Ha"},
        {"Algodon", 0, true, " Bajantes", " Ha"},
        {"Horticolas", 10, false, " Bajantes", "m² "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cultivo);
        NuevoEntorno();
        ASSERT_FALSE(CopiaEjemplo(c.cultivo).isEmpty());
        frmMain* f = Abre(c.numCultivo);
        ASSERT_NE(f, nullptr);
        f->tbsDatos->Selecciona(3);
        ASSERT_EQ(f->FichaActual, 5);
        QWidget* marco = f->fraDatos[5];
        if (f->central->layout()) f->central->layout()->activate();
        if (marco->layout()) marco->layout()->activate();
        ASSERT_EQ(f->lblEAplic.size(), 20u);
        ASSERT_EQ(f->txtDAplic.size(), 20u);
        EXPECT_FALSE(f->lblEAplic[0]->isVisibleTo(marco));
        EXPECT_FALSE(f->txtDAplic[0]->isVisibleTo(marco));
        for (int d = 1; d <= 19; ++d) {
            SCOPED_TRACE(d);
            EXPECT_EQ(f->lblEAplic[size_t(d)]->isVisibleTo(marco), d != 9 || c.dato9);
            EXPECT_EQ(f->txtDAplic[size_t(d)]->isVisibleTo(marco), d != 9 || c.dato9);
            EXPECT_EQ(f->lblEAplic[size_t(d)]->y(), f->txtDAplic[size_t(d)]->y());
            EXPECT_EQ(bool(f->txtDAplic[size_t(d)]->alignment() & Qt::AlignRight), d == 13 || d == 14);
        }
        EXPECT_EQ(f->lblEAplic[9]->text(), QString::fromUtf8(c.titulo9));
        // each datum in its definition's row and column: datum 1 first at the left, datum 2 at
        // its right, datum 3 on row 2, datum 12 on row 9 across both columns
        auto* cabeza = marco->findChild<QGridLayout*>("rejillaAplic");
        ASSERT_NE(cabeza, nullptr);
        auto sitio = [cabeza](QWidget* w) {
            int r = -1, c = -1, rs = 0, cs = 0;
            if (cabeza->indexOf(w) >= 0) cabeza->getItemPosition(cabeza->indexOf(w), &r, &c, &rs, &cs);
            return QRect(c, r, cs, rs);
        };
        EXPECT_EQ(sitio(f->lblEAplic[1]), QRect(0, 0, 1, 1));
        EXPECT_EQ(sitio(f->txtDAplic[1]), QRect(1, 0, 1, 1));
        EXPECT_EQ(sitio(f->txtDAplic[2]), QRect(4, 0, 1, 1));
        EXPECT_EQ(f->lblEAplic[1]->text(), QString::fromUtf8(" Nº orden tratamiento"));
        EXPECT_EQ(sitio(f->txtDAplic[3]), QRect(1, 1, 1, 1));
        EXPECT_EQ(sitio(f->txtDAplic[12]), QRect(1, 8, 5, 1));
        // boxes as high as a row: the rows touch without covering each other
        EXPECT_EQ(f->txtDAplic[3]->y(), f->txtDAplic[1]->geometry().bottom() + 1);
        // the units just after the surface boxes, on none of them
        const QRect c13 = f->txtDAplic[13]->geometry(), c14 = f->txtDAplic[14]->geometry();
        EXPECT_EQ(f->lblHaAplic->y(), c13.y());
        EXPECT_GT(f->lblHaAplic->x(), c13.right());
        EXPECT_EQ(f->lblPorc->y(), c14.y());
        EXPECT_GT(f->lblPorc->x(), c14.right());
        EXPECT_EQ(f->lblHaAplic->text(), QString::fromUtf8(c.unidad));
        EXPECT_EQ(f->lblPorc->text(), "  %");
        // the datum buttons: the applying company and the applicator (agenda), the machine
        for (int d = 1; d <= 19; ++d) EXPECT_EQ(f->cmdAgendaAplic[size_t(d)] != nullptr, d == 6 || d == 7 || d == 8);
        const QRect c7 = f->txtDAplic[7]->geometry();
        EXPECT_EQ(f->cmdAgendaAplic[7]->y(), c7.y());
        EXPECT_GT(f->cmdAgendaAplic[7]->x(), c7.right());
        EXPECT_EQ(f->cmdAgendaAplic[7]->toolTip(), "Agenda");
        const QRect c6 = f->txtDAplic[6]->geometry();
        EXPECT_EQ(f->cmdAgendaAplic[6]->y(), c6.y());
        EXPECT_GT(f->cmdAgendaAplic[6]->x(), c6.right());
        EXPECT_GT(f->cmdAgendaAplic[6]->width(), f->cmdAgendaAplic[7]->width());
        EXPECT_EQ(f->cmdAgendaAplic[6]->toolTip(), "Fichas maquinaria");
        for (int d : {6, 7, 8}) {
            EXPECT_TRUE(f->cmdAgendaAplic[size_t(d)]->isVisibleTo(marco));
            EXPECT_TRUE(f->cmdAgendaAplic[size_t(d)]->isEnabled());
        }
        EXPECT_EQ(EtiquetasCortadas(marco).join(" | ").toStdString(), "");
        EXPECT_EQ(EtiquetasSolapadas(marco).join(" | ").toStdString(), "");
        delete f;
    }
}

// A datum whose row is 0 is neither placed nor shown, but it is still filled and emptied.
TEST_F(HojaAplicaciones, UnDatoSinFilaNoSeMuestraPeroSeLlenaYSeVacia)
{
    Prepara("Olivo");
    bd.Ejecutar("UPDATE D_OPC SET DATO15 = 'CA-1234' WHERE TIPOMUESTREO = 'TRATFA0'");
    {
        BDatos comun;
        ASSERT_NE(comun.Abrir(mdlArranque::RutaBDComun(), mdlArranque::ClaveAuxiliar), 0);
        comun.Ejecutar("UPDATE X_APLIC SET FILADATO = 0 WHERE CODDATO = 'A15'");
    }
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->txtDAplic[15]->isVisibleTo(f->fraDatos[5]));
    EXPECT_FALSE(f->lblEAplic[15]->isVisibleTo(f->fraDatos[5]));
    EXPECT_EQ(f->txtDAplic[15]->text(), " CA-1234 ");
    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kSinAplic, kNomSinAplic));
    EXPECT_EQ(f->txtDAplic[15]->text(), "");
}

// A head definition without its nineteen rows ends the program at start, with its message.
TEST_F(HojaAplicaciones, SinLasDiecinueveFilasTerminaElPrograma)
{
    Prepara("Olivo");
    {
        BDatos comun;
        ASSERT_NE(comun.Abrir(mdlArranque::RutaBDComun(), mdlArranque::ClaveAuxiliar), 0);
        comun.Ejecutar("DELETE FROM X_APLIC WHERE CODDATO = 'A19'");
    }
    ui::GuionUI guion;
    guion.AceptaMensajes();
    EXPECT_THROW(Abre(kOlivo), mdlArranque::FinPrograma);
    EXPECT_EQ(frmMain::Instancia(), nullptr);
    ASSERT_FALSE(guion.Mostrados().isEmpty());
    EXPECT_EQ(guion.Mostrados().last().texto, "Error en MAXDATAPLIC");
    EXPECT_EQ(guion.Mostrados().last().estilo & 0x70, int(ui::vbCritical));
}

// ---------------------------------------------------------------- the application shown

// The boxes show each head datum between blanks and the list its products; a parcel without
// applications empties both.
TEST_F(HojaAplicaciones, MuestraLaAplicacionYLaVaciaSinAplicaciones)
{
    Prepara("Olivo");
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[5]->count(), 1);
    EXPECT_EQ(f->txtDAplic[1]->text(), " 1 ");
    EXPECT_EQ(f->txtDAplic[2]->text(), " 15/05/25 ");
    EXPECT_EQ(f->txtDAplic[3]->text(), " 600 ");
    EXPECT_EQ(f->txtDAplic[6]->text(), QString::fromUtf8(" Sanz PH-2000 ¦ ROMA 04-0331 "));
    EXPECT_EQ(f->txtDAplic[16]->text(), " " + f->AplicActual->DatoApl(16) + " ");
    EXPECT_EQ(f->lvwProductos->topLevelItemCount(), 2);
    EXPECT_EQ(f->lvwProductos->headerItem()->text(0), "Producto");
    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kSinAplic, kNomSinAplic));
    EXPECT_EQ(f->cmbFechas[5]->count(), 0);
    for (int d = 1; d <= 19; ++d) EXPECT_EQ(f->txtDAplic[size_t(d)]->text(), "") << d;
    EXPECT_EQ(f->lvwProductos->topLevelItemCount(), 0);
}

// ---------------------------------------------------------------- new application

// "Nuevo" asks for the date, hands the card a head with every key and day column of that
// date, and stores nothing of it: the placeholder is gone before the card opens. Cancelling
// the date opens no card.
TEST_F(HojaAplicaciones, NuevaAplicacionPasaUnaCabeceraSinDejarlaGuardada)
{
    Prepara("Olivo");
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_TRUE(f->cmdNuevoMuest[5]->isEnabled());
    const QStringList antes = FilasAplicacion();
    const QString ultima = f->UltimaFecha;

    ui::GuionUI guion;
    ResponderFecha(guion, QDate());
    f->cmdNuevoMuest[5]->click();
    EXPECT_EQ(FilasAplicacion(), antes);

    QString prompt;
    Apertura a;
    ResponderFecha(guion, QDate(2025, 5, 20), &prompt);
    AbreFicha(guion, f, f->RecAplic, a, &bd);
    f->cmdNuevoMuest[5]->click();
    EXPECT_TRUE(prompt.contains(QString::fromUtf8("Fecha para la nueva aplicación"))) << prompt.toStdString();
    ASSERT_EQ(a.veces, 1);
    EXPECT_TRUE(a.bdDatos);
    EXPECT_EQ(a.filas, QStringList({"TRATFA0 23-092-015-00210-01 2025140 NUEVA"}));
    EXPECT_EQ(a.nuevasGuardadas, 0);
    // left without saving: nothing stored, the application shown as before, the date kept
    EXPECT_EQ(FilasAplicacion(), antes);
    EXPECT_EQ(Cuenta("DATO1 = 'NUEVA'"), 0);
    EXPECT_EQ(f->cmbFechas[5]->count(), 1);
    EXPECT_EQ(f->RecAplic.Valor("DATO1").toString(), "1");
    EXPECT_EQ(f->txtDAplic[1]->text(), " 1 ");
    EXPECT_EQ(f->UltimaFecha, ultima);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A placeholder that cannot be written opens no card and leaves nothing: the database's own
// refusal, and a day whose key is taken, each say why.
TEST_F(HojaAplicaciones, NuevaAplicacionRechazadaNoAbreLaFicha)
{
    Prepara("Olivo");
    // a placeholder left on 20/05/2025 by an earlier run that was cut short takes its key
    InsertaOpc(bd, kProv, kTerm, kConAplic, 2024, 2025, 140, "TRATFA0", "---", {"NUEVA"});
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    const QStringList antes = FilasAplicacion();
    ui::GuionUI guion;
    ResponderFecha(guion, QDate(2025, 5, 20));
    guion.MsgBox("ya hay un registro de aplicación con la misma clave ese día");
    f->cmdNuevoMuest[5]->click();
    EXPECT_EQ(FilasAplicacion(), antes);

    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE INSERT ON D_OPC BEGIN "
               "SELECT RAISE(ABORT, 'escritura rechazada por la prueba'); END");
    ResponderFecha(guion, QDate(2025, 5, 21));
    guion.MsgBox("");
    f->cmdNuevoMuest[5]->click();
    EXPECT_EQ(FilasAplicacion(), antes);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// After the card saved, the list is filled again and the saved application is the one shown,
// found by its order number and day also when another application shares the day and a later
// one ends the list.
TEST_F(HojaAplicaciones, LaAplicacionGuardadaQuedaSeleccionada)
{
    Prepara("Olivo");
    InsertaOpc(bd, kProv, kTerm, kConAplic, 2024, 2025, 135, "TRATFA0", "5", {"5", "15/05/2025"});
    InsertaOpc(bd, kProv, kTerm, kConAplic, 2024, 2025, 160, "TRATFA0", "2", {"2", "09/06/2025"});
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[5]->count(), 3);
    ASSERT_EQ(f->AplicActual->NoOrden, "2");   // the last one is shown at first
    struct Caso {
        int dia;
        const char* fecha;
        const char* orden;
    };
    for (const Caso& c : {Caso{135, "15/05/2025", "1"}, Caso{135, "15/05/2025", "5"}, Caso{160, "09/06/2025", "2"}}) {
        SCOPED_TRACE(c.orden);
        f->MuestraAplicacionGuardada(c.dia, c.fecha, c.orden);
        ASSERT_GE(f->cmbFechas[5]->currentIndex(), 0);
        EXPECT_TRUE(f->cmbFechas[5]->currentText().endsWith(QString(": ") + c.orden));
        EXPECT_EQ(f->AplicActual->NoOrden, c.orden);
        EXPECT_EQ(f->txtDAplic[1]->text(), QString(" ") + c.orden + " ");
        EXPECT_EQ(f->RecAplic.Valor("DATO1").toString(), c.orden);
    }
    // an order number that is not listed leaves the selection, with the rows of what it shows
    f->MuestraAplicacionGuardada(135, "15/05/2025", "9");
    EXPECT_EQ(f->AplicActual->NoOrden, "2");
    EXPECT_EQ(f->RecAplic.Valor("DATO1").toString(), "2");
}

// ---------------------------------------------------------------- opening the application shown

// A click on a head box, "Editar" and a double click on a product line open the card on the
// rows of the application shown (the product line asked for, once); without an application
// the card does not open, and a refused password stops it.
TEST_F(HojaAplicaciones, AbrirLaAplicacionMostradaEnLaFicha)
{
    Prepara("Olivo");
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    const QStringList antes = FilasAplicacion();
    const QStringList filas = {"TRATFA0 23-092-015-00210-01 2025135 1", "TRATFP1 23-092-015-00210-01 2025135 1",
                               "TRATFP2 23-092-015-00210-01 2025135 1"};
    ui::GuionUI guion;
    Apertura a;
    AbreFicha(guion, f, f->RecAplic, a);
    f->txtDAplic_Click(3);
    ASSERT_EQ(a.veces, 1);
    EXPECT_EQ(a.filas, filas);
    EXPECT_EQ(a.productoSel, "");

    // the box is clicked as the user clicks it
    AbreFicha(guion, f, f->RecAplic, a);
    QMouseEvent pulsa(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(f->txtDAplic[1], &pulsa);
    EXPECT_EQ(a.veces, 2);

    // a double click with no line selected does nothing
    f->lvwProductos->clearSelection();
    f->lvwProductos->setCurrentItem(nullptr);
    f->lvwProductos_DblClick();
    EXPECT_EQ(a.veces, 2);
    // on the second line: the card opens on it; "Editar" afterwards opens no line
    QTreeWidgetItem* linea = f->lvwProductos->topLevelItem(1);
    f->lvwProductos->setCurrentItem(linea);
    AbreFicha(guion, f, f->RecAplic, a);
    emit f->lvwProductos->itemDoubleClicked(linea, 0);
    EXPECT_EQ(a.veces, 3);
    EXPECT_EQ(a.productoSel, linea->data(0, Qt::UserRole).toString());
    EXPECT_FALSE(a.productoSel.isEmpty());
    f->mnuAbrirBD_Click();
    AbreFicha(guion, f, f->RecAplic, a);
    f->cmdEditFecha[5]->click();
    EXPECT_EQ(a.veces, 4);
    EXPECT_EQ(a.productoSel, "");
    EXPECT_EQ(a.filas, filas);
    EXPECT_EQ(FilasAplicacion(), antes);

    // a data password that is not given: no card
    gClave = "secreta";
    gClaveDada = false;
    guion.Ventana("frmClave", [](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        c.txtCodigo[0]->setText("otra");
        c.cmdAceptar->click();
        if (c.result() != QDialog::Accepted) c.close();
        return c.result();
    });
    guion.AceptaMensajes();
    f->txtDAplic_Click(2);
    EXPECT_EQ(a.veces, 4);
    EXPECT_FALSE(gClaveDada);

    // no application shown: said, no card
    gClave.clear();
    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kSinAplic, kNomSinAplic));
    f->txtDAplic_Click(1);
    EXPECT_EQ(a.veces, 4);
    ASSERT_FALSE(guion.Mostrados().isEmpty());
    EXPECT_EQ(guion.Mostrados().last().texto, "No hay aplicaciones abiertas");
    EXPECT_EQ(guion.Mostrados().last().estilo & 0x70, int(ui::vbInformation));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// ---------------------------------------------------------------- paste

// The copied application is handed to the card re-keyed for the parcel shown, its order number
// and its last head data empty, its date kept; left without saving, nothing is stored and the
// copy is as it was. A paste before any copy asks for one.
TEST_F(HojaAplicaciones, PegarUnaAplicacionCopiadaEnOtraParcela)
{
    Prepara("Olivo");
    frmMain* f = AbreOlivo(kSinAplic, kNomSinAplic);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->cmdOpcPega[5]->isEnabled());
    ui::GuionUI guion;
    guion.MsgBox("Copiar primero una Aplicación");
    f->cmdOpcPega[5]->click();

    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kConAplic, kNomConAplic));
    guion.MsgBox("Ficha copiada");
    f->cmdOpcCopia[5]->click();
    ASSERT_EQ(f->MarcaCopia, -1);
    const QStringList copia = FilasOrdenadasDe(bd, "SELECT * FROM D_BTemp");
    const QStringList antes = FilasAplicacion();

    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kSinAplic, kNomSinAplic));
    Apertura a;
    QStringList cabeceraFinal;
    guion.Ventana("frmNewAplic2", [&](QDialog& d) {
        ++a.veces;
        a.bdDatos = static_cast<frmNewAplic2&>(d).BD == &f->BDDatos;
        Recordset& r = f->RecPegadoAplic;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
            a.filas << r.Valor("TIPOMUESTREO").toString() + " " + r.Valor("CODIGOPT").toString() + " " +
                           r.Valor("DIAJES").toString() + " " +
                           (r.Valor("DATO1").isNull() ? QString("~") : r.Valor("DATO1").toString());
            if (r.Valor("TIPOMUESTREO").toString() == "TRATFA0")
                for (int k = 3; k <= 19; k += (k == 3 ? 7 : 1))
                    cabeceraFinal << (r.Valor("DATO" + QString::number(k)).isNull() ? QString("~") : QString("x"));
        }
        return 0;
    });
    f->cmdOpcPega[5]->click();
    ASSERT_EQ(a.veces, 1);
    EXPECT_TRUE(a.bdDatos);
    EXPECT_EQ(a.filas, QStringList({"TRATFA0 23-092-015-00231-01 2025135 ~", "TRATFP1 23-092-015-00231-01 2025135 ~",
                                    "TRATFP2 23-092-015-00231-01 2025135 ~"}));
    // the spray volume (datum 3) is kept, data 10 to 19 are cleared
    EXPECT_EQ(cabeceraFinal.join(""), QString("x") + QString(10, '~'));
    EXPECT_EQ(FilasAplicacion(), antes);
    EXPECT_EQ(FilasOrdenadasDe(bd, "SELECT * FROM D_BTemp"), copia);
    EXPECT_EQ(f->cmbFechas[5]->count(), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A copy that cannot be re-keyed for the parcel shown opens no card, says so and leaves the
// copy as it was.
TEST_F(HojaAplicaciones, PegadoQueNoPuedeRehacerLaCopiaNoEscribeNada)
{
    Prepara("Olivo");
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    guion.MsgBox("Ficha copiada");
    f->cmdOpcCopia[5]->click();
    const QStringList copia = FilasOrdenadasDe(bd, "SELECT * FROM D_BTemp");
    ASSERT_EQ(copia.size(), 3);
    // the product lines are refused, after the head has been rewritten
    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE UPDATE ON D_BTemp WHEN OLD.TIPOMUESTREO <> 'TRATFA0' BEGIN "
               "SELECT RAISE(ABORT, 'escritura rechazada por la prueba'); END");
    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kSinAplic, kNomSinAplic));
    guion.MsgBox("No se ha podido pegar la aplicación copiada");
    f->cmdOpcPega[5]->click();
    SqlDirecto("DROP TRIGGER rechazo_prueba");
    EXPECT_EQ(FilasOrdenadasDe(bd, "SELECT * FROM D_BTemp"), copia);
    EXPECT_EQ(Cuenta("CODPARCELA = '015-00231-01' AND TIPOMUESTREO LIKE 'TRAT*'"), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// ---------------------------------------------------------------- delete

// Deleting the application shown removes its head, its product lines and its foliar
// fertilisers, and nothing else; "No" keeps it; a refused delete keeps all of it.
TEST_F(HojaAplicaciones, EliminarUnaAplicacionConSusProductosYAbonos)
{
    Prepara("Olivo");
    // a foliar fertiliser of the application, and a second application of the parcel
    InsertaOpc(bd, kProv, kTerm, kConAplic, 2024, 2025, 135, "FERTILI", "1Quelato de hierro",
               {"Quelato de hierro", "", "", "", "", "", "", "", "", "", "", "1"});
    InsertaOpc(bd, kProv, kTerm, kConAplic, 2024, 2025, 160, "TRATFA0", "2", {"2", "09/06/2025"});
    const int otras = Cuenta("NOT (CODPARCELA = '015-00210-01' AND DIAJES = 2025135 AND "
                             "(TIPOMUESTREO LIKE 'TRAT*' OR (TIPOMUESTREO = 'FERTILI' AND DATO12 = '1')))");
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->cmbFechas[5]->count(), 2);
    f->cmdPrimero[5]->click();
    ASSERT_EQ(f->txtDAplic[1]->text(), " 1 ");
    const QStringList antes = FilasAplicacion();

    ui::GuionUI guion;
    guion.MsgBox(QString::fromUtf8("¿Eliminar ficha Seleccionada?"), ui::vbNo);
    f->cmdDelMuestr[5]->click();
    EXPECT_EQ(FilasAplicacion(), antes);

    // the fertiliser rows refused: the head and the products stay too
    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE DELETE ON D_OPC WHEN OLD.TIPOMUESTREO = 'FERTILI' BEGIN "
               "SELECT RAISE(ABORT, 'borrado rechazado por la prueba'); END");
    guion.MsgBox(QString::fromUtf8("¿Eliminar ficha Seleccionada?"), ui::vbYes);
    guion.MsgBox("");
    f->cmdDelMuestr[5]->click();
    EXPECT_EQ(FilasAplicacion(), antes);
    EXPECT_EQ(f->EstadoBD, 1);
    SqlDirecto("DROP TRIGGER rechazo_prueba");

    guion.MsgBox(QString::fromUtf8("¿Eliminar ficha Seleccionada?"), ui::vbYes);
    f->cmdDelMuestr[5]->click();
    EXPECT_EQ(Cuenta("CODPARCELA = '015-00210-01' AND DIAJES = 2025135 AND "
                     "(TIPOMUESTREO LIKE 'TRAT*' OR TIPOMUESTREO = 'FERTILI')"),
              0);
    EXPECT_EQ(Cuenta("1 = 1"), otras);
    ASSERT_EQ(f->cmbFechas[5]->count(), 1);
    EXPECT_EQ(f->txtDAplic[1]->text(), " 2 ");
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// An application the card deletes (its lines removed, and Yes to deleting it) leaves the list
// and the history at once; the order command refuses an application deleted behind the sheet
// and previews nothing.
TEST_F(HojaAplicaciones, LaAplicacionBorradaDejaLaListaYNoSeImprime)
{
    Prepara("Olivo");
    InsertaOpc(bd, kProv, kTerm, kConAplic, 2024, 2025, 160, "TRATFA0", "2", {"2", "09/06/2025"});
    frmMain* f = AbreOlivo(kConAplic, kNomConAplic);
    ASSERT_NE(f, nullptr);
    auto ordenesEnHistorial = [f] {
        QStringList r;
        for (int i = 0; i < f->lvwHistParc->topLevelItemCount(); ++i)
            if (f->lvwHistParc->topLevelItem(i)->text(3).startsWith(QString::fromUtf8("nº orden: ")))
                r << f->lvwHistParc->topLevelItem(i)->text(3).section(':', 1, 1).trimmed();
        return r;
    };
    ASSERT_EQ(f->cmbFechas[5]->count(), 2);
    EXPECT_EQ(ordenesEnHistorial(), QStringList({"1", "2"}));
    f->mnuAbrirBD_Click();
    f->cmdPrimero[5]->click();
    ASSERT_EQ(f->txtDAplic[1]->text(), " 1 ");

    ui::GuionUI guion;
    guion.MsgBox(QString::fromUtf8("¿Eliminar producto"), ui::vbYes);
    guion.MsgBox(QString::fromUtf8("¿Eliminar producto"), ui::vbYes);
    guion.MsgBox(QString::fromUtf8("No ha indicado ningun producto. ¿eliminar esta aplicación?"), ui::vbYes);
    bool borrada = false;
    guion.Ventana("frmNewAplic2", [&](QDialog& d) {
        auto& c = static_cast<frmNewAplic2&>(d);
        c.cmdGestProd[3]->click();
        c.cmdGestProd[3]->click();
        c.cmdSalir[1]->click();
        borrada = c.AplicacionBorrada();
        return 0;
    });
    f->txtDAplic_Click(3);
    ASSERT_TRUE(borrada);
    EXPECT_EQ(Cuenta("CODPARCELA = '015-00210-01' AND DIAJES = 2025135 AND TIPOMUESTREO LIKE 'TRAT*'"), 0);
    ASSERT_EQ(f->cmbFechas[5]->count(), 1);
    EXPECT_TRUE(f->cmbFechas[5]->itemText(0).startsWith(QString::fromUtf8("Nº 001/1 Fecha 09/06/")) &&
                f->cmbFechas[5]->itemText(0).endsWith(": 2"))
        << f->cmbFechas[5]->itemText(0).toStdString();
    EXPECT_EQ(f->txtDAplic[1]->text(), " 2 ");
    EXPECT_EQ(ordenesEnHistorial(), QStringList{"2"});

    // deleted behind the sheet's back: the order of treatment is refused and nothing previewed
    int vistas = 0;
    guion.Ventana("frmVistaPrevImp", [&](QDialog&) {
        ++vistas;
        return 0;
    });
    bd.Ejecutar("DELETE * FROM D_OPC WHERE CODPARCELA = '015-00210-01' AND DIAJES = 2025160");
    guion.MsgBox(QString::fromUtf8("La aplicación seleccionada ya no está guardada"));
    f->mnuIOrden[1]->trigger();
    EXPECT_EQ(vistas, 0);
    EXPECT_EQ(f->cmbFechas[5]->count(), 0);
    // the blank order still previews
    f->mnuIOrden[2]->trigger();
    EXPECT_EQ(vistas, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

}  // namespace
