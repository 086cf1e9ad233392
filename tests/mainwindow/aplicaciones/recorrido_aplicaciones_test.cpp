// A treatment's whole road from the main window, on the shipped examples of vegetables,
// olive, citrus and rice: entered as a new application in the card (an insecticide and a
// fungicide from the register, a foliar fertiliser whose richness is given in the
// fertilisation dialog), saved, shown in the sheet and again after the database is reopened;
// opened from the sheet and edited; deleted; and the card's refusals, which store nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/clAplicacion.h"
#include "applications/clProducto.h"
#include "applications/frmFertiliz.h"
#include "applications/frmNewAProd.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// One crop's example: a parcel with its shipped application, and a free day for a new one.
struct Caso {
    const char* cultivo;
    int numCultivo;
    const char* prov;
    const char* term;
    const char* parcela;
    const char* nombre;
    QDate fecha;      // date of the new application
    QDate fecha2;     // the date it is moved to when edited
    const char* otra; // another parcel of the municipality, where it is pasted
    const char* nombreOtra;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.cultivo; }

const Caso kCasos[] = {
    {"Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama", QDate(2024, 10, 20), QDate(2024, 10, 22),
     "013-00102-02-001", "Invernadero Pimiento"},
    {"Olivo", 2, "23", "092", "015-00210-01", "Olivar del Camino", QDate(2025, 5, 25), QDate(2025, 5, 27),
     "015-00231-01", "La Vereda"},
    {"Citricos", 4, "14", "049", "012-00055-01", "Navelinas del Río", QDate(2025, 5, 28), QDate(2025, 5, 30),
     "012-00061-02", "Clementinas"},
    {"Arroz", 3, "41", "902", "004-00012-01", "Tabla 7", QDate(2024, 7, 25), QDate(2024, 7, 27), "004-00019-01",
     "Tabla 9"},
};

constexpr const char* kOrden = "15";

// A left click on a box as the mouse gives it.
void ClicEn(QWidget* w)
{
    const QPointF p(2, 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// The first line of the product dialog's open pick list that is a value (not one of its
// fixed lines), chosen with Enter; its text.
QString EligePrimera(frmNewAProd& d)
{
    QListWidget* l = d.lstOpc;
    if (!l->isVisibleTo(&d)) return {};
    for (int i = 0; i < l->count(); ++i) {
        const QString t = l->item(i)->text();
        if (t.startsWith('(') || t.trimmed().isEmpty()) continue;
        l->setCurrentRow(i);
        emit l->itemClicked(l->item(i));
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(l, &e);
        return t;
    }
    return {};
}

class RecorridoAplicacion : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        ruta = CopiaEjemplo(GetParam().cultivo);
        ASSERT_FALSE(ruta.isEmpty());
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The main window on the case's parcel, its applications shown, unlocked.
    frmMain* AbreVentana()
    {
        const Caso& c = GetParam();
        frmMain* f = Abre(c.numCultivo);
        if (!f || !IrA(f, c.prov, c.term, 2024, c.parcela, c.nombre)) return nullptr;
        f->tbsDatos->Selecciona(3);
        f->mnuAbrirBD_Click();
        return f->FichaActual == 5 && f->EstadoBD == 1 ? f : nullptr;
    }

    // A parcel's application rows as "TYPE|DIAJUL|DATO1|DATO12", sorted (the case's parcel
    // when none is named).
    QStringList Guardadas(const QString& parcela = {})
    {
        if (!bd.EstaAbierta() && bd.AbrirGrupo(ruta) != 1) return {"sin base"};
        return FilasDe(bd, QString("SELECT TIPOMUESTREO, DIAJUL, DATO1, DATO12 FROM D_OPC WHERE CODPARCELA = '%1' "
                                   "AND (TIPOMUESTREO LIKE 'TRAT*' OR TIPOMUESTREO = 'FERTILI') "
                                   "ORDER BY TIPOMUESTREO, DIAJUL, DATO1")
                                   .arg(parcela.isEmpty() ? QString(GetParam().parcela) : parcela));
    }

    // The product dialog fills each line it is opened on: a product from the register with a
    // dose, a unit and a target; a foliar fertiliser with a composition and its richness given
    // in the fertilisation dialog.
    void DialogoProductos(ui::GuionUI& guion)
    {
        guion.Ventana("frmNewAProd", [this](QDialog& dlg) {
            auto& d = static_cast<frmNewAProd&>(dlg);
            if (!d.pProducto) return 0;
            if (d.pProducto->pTipoMuest == "FERTILI") {
                ClicEn(d.txtDatoF[4]);
                composicion = EligePrimera(d);
                ClicEn(d.txtDatoF[6]);   // the richness, in its own dialog
            } else {
                ClicEn(d.txtDatoP[3]);
                nombres << EligePrimera(d);
                d.txtDatoP[7]->setText(" 1,5");
                ClicEn(d.txtDatoP[8]);
                EligePrimera(d);
                ClicEn(d.txtDatoP[9]);
                EligePrimera(d);
            }
            d.cmdSalir[1]->click();
            return 0;
        });
        guion.Ventana("frmFertiliz", [this](QDialog& dlg) {
            auto& f = static_cast<frmFertiliz&>(dlg);
            ++riquezas;
            f.txtDosis->setText("3");
            f.cmbUids->setCurrentIndex(f.cmbUids->findText("L/Ha"));
            f.txtNPKoo[1]->setText("8");
            f.txtNPKoo[2]->setText("4");
            f.txtNPKoo[3]->setText("6");
            f.cmdAceptar->click();
            return 0;
        });
    }

    // The card: 'acciones' while it is open (after its first activation).
    static void Ficha(ui::GuionUI& guion, const std::function<void(frmNewAplic2&)>& acciones)
    {
        guion.Ventana("frmNewAplic2", [acciones](QDialog& d) {
            auto& c = static_cast<frmNewAplic2&>(d);
            c.show();
            QApplication::processEvents();
            acciones(c);
            return 0;
        });
    }

    static void ResponderFecha(ui::GuionUI& guion, const QDate& fecha)
    {
        guion.Ventana("frmIntroFecha", [fecha](QDialog& d) {
            auto& dlg = static_cast<frmIntroFecha&>(d);
            dlg.dtpFecha->setDate(fecha);
            dlg.cmdAceptar->click();
            return 1;
        });
    }

    // Enters the new application of the case through "Nuevo", the date dialog and the card.
    void EntraNueva(frmMain* f, ui::GuionUI& guion)
    {
        ResponderFecha(guion, GetParam().fecha);
        DialogoProductos(guion);
        Ficha(guion, [](frmNewAplic2& c) {
            EXPECT_EQ(c.txtDAplic[1]->text().trimmed(), "");
            c.Boton("NewF1")->trigger();
            c.Boton("NewF2")->trigger();
            c.Boton("NewA")->trigger();
            EXPECT_EQ(c.lvwProductos->topLevelItemCount(), 3);
            c.txtDAplic[1]->setText(QString(" ") + kOrden);
            c.txtDAplic[3]->setText(" 500");
            c.cmdSalir[1]->click();
            EXPECT_EQ(c.Resultado(), 1);
        });
        f->cmdNuevoMuest[5]->click();
    }

    static QString Fecha(const QDate& d) { return d.toString("dd/MM/yy"); }

    QString ruta;
    BDatos bd;
    QStringList nombres;
    QString composicion;
    int riquezas = 0;
};

// A new treatment with two products and a foliar fertiliser is saved, shown selected with its
// three lines, and shown the same after the database is reopened.
TEST_P(RecorridoAplicacion, NuevaSeGuardaYSeVeTrasReabrir)
{
    const Caso& c = GetParam();
    frmMain* f = AbreVentana();
    ASSERT_NE(f, nullptr);
    const int antes = f->cmbFechas[5]->count();
    ui::GuionUI guion;
    EntraNueva(f, guion);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    ASSERT_EQ(nombres.size(), 2);
    EXPECT_FALSE(nombres[0].isEmpty());
    EXPECT_FALSE(composicion.isEmpty());
    EXPECT_EQ(riquezas, 1);

    // listed and shown
    ASSERT_EQ(f->cmbFechas[5]->count(), antes + 1);
    EXPECT_TRUE(f->cmbFechas[5]->currentText().contains(Fecha(c.fecha)));
    EXPECT_TRUE(f->cmbFechas[5]->currentText().endsWith(QString(": ") + kOrden));
    EXPECT_EQ(f->txtDAplic[1]->text(), QString(" ") + kOrden + " ");
    EXPECT_EQ(f->txtDAplic[3]->text(), " 500 ");
    ASSERT_EQ(f->lvwProductos->topLevelItemCount(), 3);
    EXPECT_EQ(f->lvwProductos->topLevelItem(0)->text(0), nombres[0]);
    const int dia = c.fecha.dayOfYear();
    const QString d = QString::number(dia);
    // the head and the product lines carry the order number, the fertiliser row in DATO12
    QStringList nuevas;
    for (const QString& r : Guardadas()) {
        if (r.section('|', 1, 1) != d) continue;
        const bool abono = r.startsWith("FERTILI|");
        nuevas << r.section('|', 0, 0) + " " + r.section('|', abono ? 3 : 2, abono ? 3 : 2);
    }
    EXPECT_EQ(nuevas, QStringList({QString("FERTILI ") + kOrden, QString("TRATFA0 ") + kOrden,
                                   QString("TRATFP1 ") + kOrden, QString("TRATFP2 ") + kOrden}));
    EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_OPC WHERE DATO1 = 'NUEVA'"), QStringList({"0"}));
    bd.Cerrar();

    // the database closed and opened again: the same application, with its fertiliser's richness
    delete f;
    f = AbreVentana();
    ASSERT_NE(f, nullptr);
    f->SeleccionaFicha(5, Fecha(c.fecha), QString());
    ASSERT_NE(f->AplicActual, nullptr);
    EXPECT_EQ(f->AplicActual->NoOrden, kOrden);
    EXPECT_EQ(f->txtDAplic[3]->text(), " 500 ");
    EXPECT_EQ(f->lvwProductos->topLevelItemCount(), 3);
    ASSERT_EQ(f->AplicActual->NumFertiliz(), 1);
    EXPECT_EQ(f->AplicActual->FertilizNo(1)->DatoF(6), "3");
    EXPECT_EQ(f->AplicActual->FertilizNo(1)->DatoF(14), "8-4-6");
}

// The saved treatment opened from a head box of the sheet, given another spray volume and
// moved two days later, is stored once, whole, under the new date, and shown; deleting it then
// removes all its rows.
TEST_P(RecorridoAplicacion, EditadaYLuegoEliminada)
{
    const Caso& c = GetParam();
    frmMain* f = AbreVentana();
    ASSERT_NE(f, nullptr);
    const QStringList previas = Guardadas();
    ui::GuionUI guion;
    EntraNueva(f, guion);
    ASSERT_EQ(f->AplicActual->NoOrden, kOrden);
    const int n = f->cmbFechas[5]->count();

    bool abierta = false;
    Ficha(guion, [&](frmNewAplic2& k) {
        abierta = true;
        EXPECT_EQ(k.txtDAplic[1]->text().trimmed(), kOrden);
        EXPECT_EQ(k.lvwProductos->topLevelItemCount(), 3);
        k.txtDAplic[3]->setText(" 750");
        k.dtpFAplic->setDate(c.fecha2);
        k.cmdSalir[1]->click();
        EXPECT_EQ(k.Resultado(), 1);
    });
    f->txtDAplic_Click(3);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(f->cmbFechas[5]->count(), n);
    EXPECT_TRUE(f->cmbFechas[5]->currentText().contains(Fecha(c.fecha2)));
    EXPECT_EQ(f->txtDAplic[3]->text(), " 750 ");
    EXPECT_EQ(f->lvwProductos->topLevelItemCount(), 3);
    const QString d1 = QString::number(c.fecha.dayOfYear()), d2 = QString::number(c.fecha2.dayOfYear());
    int enD1 = 0, enD2 = 0;
    for (const QString& r : Guardadas()) {
        enD1 += r.section('|', 1, 1) == d1;
        enD2 += r.section('|', 1, 1) == d2;
    }
    EXPECT_EQ(enD1, 0);
    EXPECT_EQ(enD2, 4);

    guion.MsgBox(QString::fromUtf8("¿Eliminar ficha Seleccionada?"), ui::vbYes);
    f->cmdDelMuestr[5]->click();
    EXPECT_EQ(Guardadas(), previas);
    EXPECT_EQ(f->cmbFechas[5]->count(), n - 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The new treatment copied and pasted on another parcel: the card opens on its lines with no
// order number; given one and saved, the other parcel has the whole treatment (its fertiliser
// too) under that number, shown in its sheet, and the first parcel keeps its own.
TEST_P(RecorridoAplicacion, PegadaEnOtraParcelaConOtroNumero)
{
    const Caso& c = GetParam();
    frmMain* f = AbreVentana();
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    EntraNueva(f, guion);
    ASSERT_EQ(f->AplicActual->NoOrden, kOrden);
    const QStringList origen = Guardadas();
    guion.MsgBox("Ficha copiada");
    f->cmdOpcCopia[5]->click();
    ASSERT_TRUE(IrA(f, c.prov, c.term, 2024, c.otra, c.nombreOtra));
    const int n = f->cmbFechas[5]->count();
    Ficha(guion, [](frmNewAplic2& k) {
        EXPECT_EQ(k.txtDAplic[1]->text().trimmed(), "");
        EXPECT_EQ(k.lvwProductos->topLevelItemCount(), 3);
        k.txtDAplic[1]->setText(" 40");
        k.cmdSalir[1]->click();
        EXPECT_EQ(k.Resultado(), 1);
    });
    guion.MsgBox("Ficha pegada: No olvide modificar la fecha e introducir el Nº de Orden de Tratamiento");
    f->cmdOpcPega[5]->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Guardadas(), origen);
    const QString d = QString::number(c.fecha.dayOfYear());
    QStringList pegadas;
    for (const QString& r : Guardadas(c.otra)) {
        if (r.section('|', 1, 1) != d) continue;
        const bool abono = r.startsWith("FERTILI|");
        pegadas << r.section('|', 0, 0) + " " + r.section('|', abono ? 3 : 2, abono ? 3 : 2);
    }
    EXPECT_EQ(pegadas, QStringList({"FERTILI 40", "TRATFA0 40", "TRATFP1 40", "TRATFP2 40"}));
    EXPECT_EQ(f->cmbFechas[5]->count(), n + 1);
    EXPECT_EQ(f->AplicActual->NoOrden, "40");
    EXPECT_EQ(f->lvwProductos->topLevelItemCount(), 3);
}

// The card refuses to save without an order number, with one the parcel uses already, and
// without any line (kept open when the question is answered No); left without saving,
// nothing of the new application is stored.
TEST_P(RecorridoAplicacion, LasNegativasDeLaFichaNoGuardanNada)
{
    const Caso& c = GetParam();
    frmMain* f = AbreVentana();
    ASSERT_NE(f, nullptr);
    const QStringList previas = Guardadas();
    const QString usado = f->AplicActual ? f->AplicActual->NoOrden : QString();
    ASSERT_FALSE(usado.isEmpty());
    ui::GuionUI guion;
    ResponderFecha(guion, c.fecha);
    DialogoProductos(guion);
    guion.MsgBox("No ha indicado ningun producto. ¿eliminar esta aplicación?", ui::vbNo);
    guion.MsgBox("El dato 'Nº de Orden de tratamiento' es necesario para identificar la Aplicación");
    guion.MsgBox("Nº de orden repetido para esta Parcela y Campaña");
    Ficha(guion, [&](frmNewAplic2& k) {
        k.txtDAplic[1]->setText(" 31");
        k.cmdSalir[1]->click();   // no line
        EXPECT_EQ(k.Resultado(), -1);
        k.Boton("NewF1")->trigger();
        k.txtDAplic[1]->setText("  ");
        k.cmdSalir[1]->click();   // no order number
        EXPECT_EQ(k.Resultado(), -1);
        k.txtDAplic[1]->setText(" " + usado);
        k.cmdSalir[1]->click();   // a number used
        EXPECT_EQ(k.Resultado(), -1);
        k.cmdSalir[0]->click();
        EXPECT_EQ(k.Resultado(), 0);
    });
    f->cmdNuevoMuest[5]->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Guardadas(), previas);
    EXPECT_EQ(FilasDe(bd, "SELECT COUNT(*) FROM D_OPC WHERE DATO1 = 'NUEVA'"), QStringList({"0"}));
    EXPECT_EQ(f->AplicActual->NoOrden, usado);
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, RecorridoAplicacion, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.cultivo); });

}  // namespace
