// The climate stations sheet opened from the main window on the vegetables example: stations
// and station-years created, renamed and deleted, a year of days typed into the daily grid,
// edited and emptied, the mean temperatures, the date search, the remembered selection, and
// the network's daily files and the station-year files brought in and sent out through it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <optional>

#include "FallosArchivo.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "climate/FicheroSecuencial.h"
#include "climate/frmActClima.h"
#include "climate/frmActKOR.h"
#include "climate/frmClimaEI2.h"
#include "climate/frmHojaClima.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

static void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(" ; ").toStdString(); }

namespace {

QString Literal(const char* codigo) { return mdlStdModulo::LeeLiteral(QString::fromLatin1(codigo)); }

int Columna(const frmHojaClima& h, const QString& nombre)
{
    for (int c = 0; c < h.DBGrid1->columnCount(); ++c)
        if (h.DBGrid1->horizontalHeaderItem(c)->text().compare(nombre, Qt::CaseInsensitive) == 0) return c;
    ADD_FAILURE() << "sin columna " << nombre.toStdString();
    return 0;
}

// Types cells of a grid row as the user does (column name -> text).
void Escribe(frmHojaClima& h, int fila, const QList<std::pair<QString, QString>>& celdas)
{
    h.DBGrid1->setCurrentCell(fila, 2);
    for (const auto& [col, texto] : celdas) h.DBGrid1->item(fila, Columna(h, col))->setText(texto);
}

void PulsaSuprimir(frmHojaClima& h, int fila, const QString& col)
{
    h.DBGrid1->setCurrentCell(fila, Columna(h, col));
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(h.DBGrid1, &ev);
}

QString Texto(const frmHojaClima& h, int fila, const QString& col)
{
    const QTableWidgetItem* it = h.DBGrid1->item(fila, Columna(h, col));
    return it ? it->text() : QStringLiteral("<sin celda>");
}

class HojaClima : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(10);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
    }
    void TearDown() override
    {
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        PruebaVentanaPrincipal::TearDown();
    }

    // Opens the sheet from the menu entry (or the toolbar key) and runs 'accion' on it; the
    // sheet is closed with "Salir" afterwards.
    void EnHoja(const std::function<void(frmHojaClima&)>& accion, bool porBoton = false)
    {
        guion.Ventana("frmHojaClima", [accion](QDialog& d) {
            auto& h = static_cast<frmHojaClima&>(d);
            accion(h);
            h.mnuSalir->trigger();
            return 0;
        });
        ASSERT_TRUE(f->mnuEditClima->isEnabled());
        if (porBoton) {
            QAction* a = f->BotonToolbar("Clima");
            ASSERT_NE(a, nullptr);
            ASSERT_TRUE(a->isEnabled());
            a->trigger();
        } else {
            f->mnuEditClima->trigger();
        }
    }
    QStringList Filas(const QString& sql) { return FilasDe(f->BDDatos, sql); }
    QString Ajuste(const QString& clave) { return GetSetting("Ulvera", "Horticolas", clave); }

    // A new station (or a year of the station shown) through the options panel.
    static void NuevaPorPanel(frmHojaClima& h, bool estacion, const QString& provincia, const QString& nombre,
                              const QString& codigo, int pasosAnio, bool conRaton = false)
    {
        h.BotonToolbar("Nueva")->trigger();
        ASSERT_TRUE(h.fraOpciones->isVisibleTo(&h));
        EXPECT_FALSE(h.DBGrid1->isEnabled());
        EXPECT_FALSE(h.Toolbar1->isEnabled());
        EXPECT_FALSE(h.mnuNuevaEstacion->isEnabled());
        h.optNueva[estacion ? 0 : 1]->setChecked(true);
        h.cmdAceptarOpt->click();
        ASSERT_TRUE(h.fraFondo->isVisibleTo(&h));
        EXPECT_EQ(h.txtAnio->text(), QString::number(QDate::currentDate().year()));
        EXPECT_EQ(h.txtDesEstacion->isEnabled(), estacion);
        if (!provincia.isEmpty()) h.cmbNewProvincia->setCurrentIndex(h.cmbNewProvincia->findText(provincia));
        if (estacion) {
            h.txtDesEstacion->setText(nombre);
            if (!codigo.isNull()) h.txtCodEstacion->setText(codigo);
        }
        for (int i = 0; i < std::abs(pasosAnio); ++i) (pasosAnio < 0 ? h.cmdAtras : h.cmdAvance)->click();
        if (conRaton) QTest::mouseClick(h.cmdAceptarNew, Qt::LeftButton);
        else h.cmdAceptarNew->click();
    }

    ui::GuionUI guion;
    QString ruta;
    frmMain* f = nullptr;
};

// "Nueva" opens the dark "Abrir..." panel with the new year of the station shown chosen: its mark
// shows in the option's box as clearly as on the window's own ground, and the option not chosen
// shows none; the panel's captions read on it.
TEST_F(HojaClima, ElPanelAbrirMuestraLaOpcionElegida)
{
    EnHoja([](frmHojaClima& h) {
        h.show();
        h.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
        QWidget* nueva = h.Toolbar1->widgetForAction(h.BotonToolbar("Nueva"));
        ASSERT_NE(nueva, nullptr);
        QTest::mouseClick(nueva, Qt::LeftButton);
        ASSERT_TRUE(h.fraOpciones->isVisible());
        EXPECT_TRUE(h.optNueva[1]->isChecked());
        EXPECT_FALSE(h.optNueva[0]->isChecked());
        EXPECT_EQ(MarcasIlegibles(&h), QStringList());
        EXPECT_EQ(TextosIlegibles(&h), QStringList());
        // the same option on the window's own ground
        QRadioButton llana(h.optNueva[1]->text(), &h);
        llana.move(0, 0);
        llana.show();
        EXPECT_GE(ContrasteMarca(h.optNueva[1]), 0.95 * ContrasteMarca(&llana));
        // drawn as they stand: the preselected option is still the chosen one
        EXPECT_TRUE(h.optNueva[1]->isChecked());
        EXPECT_FALSE(h.optNueva[0]->isChecked());
        h.cmdCancelarOpt->click();
    });
}

// The example's station opens first; a new station with a year is created from the options
// panel, a year of days typed into the grid, a value changed, cells emptied, the means filled
// in and a date found; the selection is remembered for the next opening.
TEST_F(HojaClima, EstacionNuevaConUnAnioDeDatosTecleados)
{
    const int anio = QDate::currentDate().year() - 1;
    EnHoja([&](frmHojaClima& h) {
        EXPECT_EQ(h.windowTitle(), "Ulvera: Ficheros de Datos Clima");
        EXPECT_EQ(Items(h.cmbProvincias), QStringList{"Almería"});
        EXPECT_EQ(h.cmbEstac->currentText(), "El Ejido");
        EXPECT_EQ(Items(h.cmbAnios), (QStringList{"2024", "2025"}));
        EXPECT_EQ(h.CodEstacionActual(), "AL07");
        EXPECT_EQ(h.AnioActual(), 2024);
        // the shipped days, the station and year columns hidden, plus the empty new row
        const int dias = Filas("SELECT COUNT(*) FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024").value(0).toInt();
        ASSERT_GT(dias, 0);
        EXPECT_EQ(h.DBGrid1->rowCount(), dias + 1);
        EXPECT_TRUE(h.DBGrid1->isColumnHidden(0));
        EXPECT_TRUE(h.DBGrid1->isColumnHidden(1));
        EXPECT_EQ(h.lblGrid->text(), "Estación El Ejido 2024");
        EXPECT_EQ(h.lblData1->text(), "01/01");
        EXPECT_TRUE(h.DBGrid1->isEnabled());

        // a name longer than ten letters proposes its first ten as the code; one year back
        NuevaPorPanel(h, true, "Córdoba", "Finca La Rinconada", QString(), -1);
        EXPECT_FALSE(h.fraFondo->isVisibleTo(&h));
        EXPECT_TRUE(h.Toolbar1->isEnabled());
        EXPECT_EQ(h.cmbProvincias->currentText(), "Córdoba");
        EXPECT_EQ(h.cmbEstac->currentText(), "Finca La Rinconada");
        EXPECT_EQ(h.CodEstacionActual(), "Finca La R");
        EXPECT_EQ(h.AnioActual(), anio);
        EXPECT_EQ(h.DBGrid1->rowCount(), 1);   // only the new row
        EXPECT_TRUE(h.lblData1->text().isEmpty());

        // a year of days, the values typed with the decimal comma
        const int n = (anio % 4 == 0) ? 366 : 365;
        for (int d = 1; d <= n; ++d) {
            Escribe(h, d - 1, {{"DIAJUL", QString::number(d)}, {"TempMax", "20,3"}, {"TempMin", "10,1"}});
            ASSERT_TRUE(h.GuardaFilaPendiente()) << d;
        }
        EXPECT_EQ(h.DBGrid1->rowCount(), n + 1);
        // a day the station-year holds already, typed in the new row, is refused and kept typed
        guion.MsgBox("Día duplicado o dato Día no válido");
        Escribe(h, n, {{"DIAJUL", "100"}, {"TempMax", "1"}});
        h.DBGrid1->setCurrentCell(3, 2);
        EXPECT_EQ(h.DBGrid1->currentRow(), n);
        EXPECT_EQ(Texto(h, n, "DIAJUL"), "100");
        h.DBGrid1->item(n, Columna(h, "DIAJUL"))->setText(QString());
        h.DBGrid1->item(n, Columna(h, "TempMax"))->setText(QString());
        // a value changed in a stored row is stored on leaving the row
        Escribe(h, 1, {{"TempMax", "25"}, {"TempMin", "-0,3"}});
        Escribe(h, 2, {{"TempMax", "-1"}, {"TempMin", "-3,5"}});
        h.DBGrid1->setCurrentCell(5, 2);
        EXPECT_EQ(h.lblData1->text(), "06/01");
        // Delete empties a value at once; the day cannot be emptied
        PulsaSuprimir(h, 3, "TempMin");
        EXPECT_EQ(Texto(h, 3, "TempMin"), "");
        guion.MsgBox("No se puede suprimir el dato Dia. Para modificarlo, escribir sobre el");
        PulsaSuprimir(h, 4, "DIAJUL");
        EXPECT_EQ(Texto(h, 4, "DIAJUL"), "5");

        // means rounded down to a tenth; a day without its minimum keeps none
        h.BotonToolbar("Calcula")->trigger();
        EXPECT_EQ(Texto(h, 0, "tempmed"), "15,2");
        EXPECT_EQ(Texto(h, 1, "tempmed"), "12,3");
        EXPECT_EQ(Texto(h, 2, "tempmed"), "-2,3");
        EXPECT_EQ(Texto(h, 3, "tempmed"), "");

        // the date search stops on the first day not before the date chosen
        guion.Ventana("frmIntroFecha", [](QDialog& d) {
            auto& fe = static_cast<frmIntroFecha&>(d);
            fe.dtpFecha->setDate(QDate(2023, 4, 10));
            fe.cmdAceptar->click();
            return 1;
        });
        h.mnuSearch->trigger();
        EXPECT_EQ(h.DBGrid1->currentRow(), 99);
        EXPECT_EQ(h.FechaActual(), mdl_Fechas::FechaDeDiaJul(100, anio));
    });
    const QString clave = "WHERE CODESTAC = 'Finca La R' AND ANIO = " + QString::number(anio);
    EXPECT_EQ(Filas("SELECT CodProvincia, DesEstac FROM ESTACIONES WHERE CodEstac = 'Finca La R'"),
              QStringList{"14|Finca La Rinconada"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM DATOS " + clave), QStringList{QString::number(anio % 4 == 0 ? 366 : 365)});
    EXPECT_EQ(Filas("SELECT DIAJUL, TempMax, TempMin, tempmed FROM DATOS " + clave + " AND DIAJUL <= 5 ORDER BY DIAJUL"),
              (QStringList{"1|20,3|10,1|15,2", "2|25|-0,3|12,3", "3|-1|-3,5|-2,3", "4|20,3|~|~", "5|20,3|10,1|15,2"}));
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM DATOS " + clave + " AND tempmed IS NOT NULL"),
              QStringList{QString::number((anio % 4 == 0 ? 366 : 365) - 1)});
    EXPECT_EQ(Ajuste("ProvIniClima"), "Córdoba");
    EXPECT_EQ(Ajuste("EstacIniClima"), "Finca La Rinconada");
    EXPECT_EQ(Ajuste("AñoIniClima"), QString::number(anio));

    // the next opening, from the toolbar key, shows the remembered station-year
    EnHoja(
        [&](frmHojaClima& h) {
            EXPECT_EQ(h.CodEstacionActual(), "Finca La R");
            EXPECT_EQ(h.AnioActual(), anio);
            EXPECT_EQ(Texto(h, 0, "tempmed"), "15,2");
        },
        true);
}

// The refusals of the panels and the menus, each with its message and nothing written; a
// rename with a quote; a station-year and then its station deleted.
TEST_F(HojaClima, NegativasRenombradoYBorrado)
{
    const QString anio = QString::number(QDate::currentDate().year());
    EnHoja([&](frmHojaClima& h) {
        // empty name, then empty code: the panel stays open
        h.mnuNuevaEstacion->trigger();
        guion.MsgBox(Literal("CLIMAHOERR03"));
        h.cmdAceptarNew->click();
        EXPECT_TRUE(h.fraFondo->isVisibleTo(&h));
        h.txtDesEstacion->setText("Nueva");
        h.txtCodEstacion->setText("");
        guion.MsgBox(Literal("CLIMAHOERR04"));
        h.cmdAceptarNew->click();
        EXPECT_TRUE(h.fraFondo->isVisibleTo(&h));
        h.cmdCancelarNew->click();
        EXPECT_TRUE(h.Toolbar1->isEnabled());
        // the year stops at its limits
        h.mnuNuevaEstacion->trigger();
        for (int i = 0; i < 600; ++i) h.cmdAtras->click();
        EXPECT_EQ(h.txtAnio->text(), "1500");
        h.cmdCerrarNew->click();
        // a code that exists already; a year the station holds already
        guion.MsgBox(Literal("CLIMAHOERR01"));
        NuevaPorPanel(h, true, "Almería", "Otra", "AL07", 0);
        guion.MsgBox(Literal("CLIMAHOERR02"));
        h.mnuNuevoAnio->trigger();
        for (int i = 0; i < QDate::currentDate().year() - 2025; ++i) h.cmdAtras->click();
        h.cmdAceptarNew->click();
        // a station with years cannot be deleted
        guion.MsgBox(Literal("CLIMAHOMSG02"));
        h.mnuEliminaEst->trigger();
        // a name with a quote, longer than thirty letters
        guion.Espera("InputBox", "Teclear nuevo nombre", "El Ejido d'Abajo y su campo de ensayos");
        h.mnuRenEstacion->trigger();
        EXPECT_EQ(h.cmbEstac->currentText(), "El Ejido d'Abajo y su campo de");
        // both years deleted, days first; answering No deletes nothing
        guion.MsgBox("¿Eliminar Estación-año El Ejido d'Abajo y su campo de 2024", ui::vbNo);
        h.mnuEliminar->trigger();
        guion.MsgBox("¿Eliminar Estación-año El Ejido d'Abajo y su campo de 2024", ui::vbYes);
        h.mnuEliminar->trigger();
        EXPECT_EQ(Items(h.cmbAnios), QStringList{"2025"});
        guion.MsgBox("2025", ui::vbYes);
        h.mnuEliminar->trigger();
        EXPECT_EQ(h.cmbAnios->count(), 0);
        EXPECT_FALSE(h.DBGrid1->isEnabled());
        guion.MsgBox("No hay año seleccionado");
        h.mnuEliminar->trigger();
        guion.MsgBox("¿Eliminar Estación El Ejido d'Abajo", ui::vbYes);
        h.mnuEliminaEst->trigger();
        EXPECT_EQ(h.cmbEstac->count(), 0);
        // no station left: a new year has none to go to
        guion.MsgBox(Literal("CLIMAHOMSG01"));
        h.mnuNuevoAnio->trigger();
        guion.MsgBox("No se puede calcular ahora");
        h.mnuCalcula->trigger();
    });
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM ESTACIONES"), QStringList{"0"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM ESTACIONANIO"), QStringList{"0"});
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM DATOS"), QStringList{"0"});
}

// A folder of the network's daily files imported through the sheet, its station-year exported
// as a station-year file, deleted, imported back from that file and exported again: the second
// file is the first one byte for byte, and the days hold the network's values.
TEST_F(HojaClima, FicherosDeLaRedYDeEstacionAnioIdaYVuelta)
{
    const QString red = entorno->Ruta("red"), ida = entorno->Ruta("ida"), vuelta = entorno->Ruta("vuelta");
    for (const QString& d : {red, ida, vuelta}) QDir().mkpath(d);
    {
        QFile fi(red + "/CO101.txt");
        ASSERT_TRUE(fi.open(QIODevice::WriteOnly));
        fi.write(mdlClima::CodificaTexto(QStringList{"FECHA   DIA  CO101TMax CO101TMin CO101Precip",
                                                     "           (ºC)   (ºC)   (mm)",
                                                     "01/01/10 001 12.4 3.0 0.0", "02/01/10 002 14.2 - 1.5",
                                                     "03/01/10 003 10 2 0"}
                                             .join("\r\n") +
                                         "\r\n"));
    }
    auto exporta = [&](const QString& carpeta) {
        RespondeSelDir(guion, carpeta);
        guion.Ventana("frmClimaEI2", [](QDialog& d) {
            auto& e = static_cast<frmClimaEI2&>(d);
            e.cmdMarcar->click();
            e.cmdExportar->click();
            e.cmdSalir->click();
            return 0;
        });
        guion.MsgBox("Exportación Terminada");
    };
    EnHoja([&](frmHojaClima& h) {
        RespondeSelDir(guion, red);
        guion.Ventana("frmActKOR", [](QDialog& d) {
            static_cast<frmActKOR&>(d).cmdTerminado->click();
            return 1;
        });
        guion.MsgBox("Terminada la importación de ficheros de clima");
        h.mnuImpKOR->trigger();
        // the sheet stays on its station, and the new province is listed
        EXPECT_EQ(h.CodEstacionActual(), "AL07");
        EXPECT_TRUE(Items(h.cmbProvincias).contains("Córdoba"));
        exporta(ida);
        h.mnuExportar->trigger();
        // the station-year goes, and comes back from its file
        mdlStdModulo::BuscaEnLista(true, h.cmbProvincias, "Córdoba", 0);
        ASSERT_EQ(h.CodEstacionActual(), "CO101");
        ASSERT_EQ(h.AnioActual(), 2010);
        EXPECT_EQ(h.DBGrid1->rowCount(), 4);
        guion.MsgBox("¿Eliminar Estación-año CO101 2010", ui::vbYes);
        h.mnuEliminar->trigger();
        EXPECT_EQ(h.cmbAnios->count(), 0);
        RespondeSelDir(guion, ida);
        guion.Ventana("frmActClima", [](QDialog& d) {
            auto& a = static_cast<frmActClima&>(d);
            a.cmdCarpeta->click();
            a.cmdImportar->click();
            a.cmdSalir->click();
            return 1;
        });
        guion.MsgBox("Importados ficheros de clima");
        h.mnuImportar->trigger();
        EXPECT_EQ(h.CodEstacionActual(), "CO101");
        EXPECT_EQ(h.AnioActual(), 2010);
        EXPECT_EQ(h.DBGrid1->rowCount(), 4);
        exporta(vuelta);
        h.mnuExportar->trigger();
    });
    EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "DirImpQOMA"), red);
    EXPECT_EQ(Filas("SELECT DIAJUL, TempMax, TempMin, Pluviom FROM DATOS WHERE CODESTAC = 'CO101' ORDER BY DIAJUL"),
              (QStringList{"1|12,4|3|0", "2|14,2|~|1,5", "3|10|2|0"}));
    QFile a(ida + "/CO1012010.UCL"), b(vuelta + "/CO1012010.UCL");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray primero = a.readAll();
    EXPECT_FALSE(primero.isEmpty());
    EXPECT_EQ(primero, b.readAll());
}

// The means year of a station reads "MEDIA" in the year list, the caption and the remembered
// setting, and its days are those of a leap year; a station-year without days has no date to
// find and no means to work out.
TEST_F(HojaClima, AnioDeMediasYEstacionAnioSinDias)
{
    f->BDDatos.Ejecutar("INSERT INTO ESTACIONANIO (CodEstac, Anio) VALUES ('AL07', 1111)");
    for (int dia : {59, 60, 61})
        f->BDDatos.Ejecutar(QString("INSERT INTO DATOS (CODESTAC, ANIO, DIAJUL, TempMax) VALUES ('AL07', 1111, %1, 20)").arg(dia));
    EnHoja([&](frmHojaClima& h) {
        EXPECT_EQ(Items(h.cmbAnios), (QStringList{"MEDIA", "2024", "2025"}));
        EXPECT_EQ(h.AnioActual(), 1111);
        EXPECT_EQ(h.lblGrid->text(), "Estación El Ejido MEDIA");
        EXPECT_EQ(h.DBGrid1->rowCount(), 4);
        EXPECT_EQ(h.lblData1->text(), "28/02");
        h.cmdData1[2]->click();
        EXPECT_EQ(h.lblData1->text(), "29/02");
        h.cmdData1[3]->click();
        EXPECT_EQ(h.DBGrid1->currentRow(), 3);   // the empty new row keeps the last date
        EXPECT_EQ(h.lblData1->text(), "29/02");
        guion.MsgBox("¿Eliminar Estación-año El Ejido 1111", ui::vbNo);
        h.mnuEliminar->trigger();
        EXPECT_EQ(h.AnioActual(), 1111);

        NuevaPorPanel(h, false, QString(), QString(), QString(), 0);
        EXPECT_EQ(h.AnioActual(), QDate::currentDate().year());
        EXPECT_EQ(h.DBGrid1->rowCount(), 1);
        guion.Ventana("frmIntroFecha", [](QDialog& d) {
            static_cast<frmIntroFecha&>(d).cmdAceptar->click();
            return 1;
        });
        guion.MsgBox("No hay ningún registro activo. Puede que la última fecha este repetida");
        h.BotonToolbar("Buscar")->trigger();
        guion.MsgBox("No se puede calcular ahora");
        h.BotonToolbar("Calcula")->trigger();
        mdlStdModulo::BuscaEnLista(true, h.cmbAnios, "MEDIA", 0);
    });
    EXPECT_EQ(Ajuste("AñoIniClima"), "MEDIA");
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM DATOS WHERE ANIO = 1111"), QStringList{"3"});
}

namespace {
// Keys typed where the focus is, as the user types them: each character a key, '\t' the Tab key.
void Teclea(const QString& teclas)
{
    for (const QChar ch : teclas) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr) << "sin foco antes de «" << QString(ch).toStdString() << "»";
        if (ch == '\t')
            QTest::keyClick(foco, Qt::Key_Tab);
        else
            QTest::keyClick(foco, ch.toLatin1());
        QCoreApplication::processEvents();   // what the program leaves for its event loop, done
    }
}

void Pulsa(Qt::Key tecla, Qt::KeyboardModifiers teclas = Qt::NoModifier)
{
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, tecla, teclas);
    QCoreApplication::processEvents();
}

void ClicEnCelda(QTableWidget* t, int fila, int columna)
{
    const QModelIndex i = t->model()->index(fila, columna);
    t->scrollTo(i);
    // through the window system, as the user's mouse: the grid takes the focus
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(i).center());
    QCoreApplication::processEvents();
}

// Whether the grid's last row is the empty one where a new day is typed.
bool FilaNuevaAlFinal(const frmHojaClima& h)
{
    const int ultima = h.DBGrid1->rowCount() - 1;
    if (ultima < 0) return false;
    for (int c = 0; c < h.DBGrid1->columnCount(); ++c)
        if (h.DBGrid1->item(ultima, c) && !h.DBGrid1->item(ultima, c)->text().isEmpty()) return false;
    return h.DBGrid1->verticalHeaderItem(ultima) && h.DBGrid1->verticalHeaderItem(ultima)->text() == "*";
}
}   // namespace

// Days typed one after another as a user types them into a new year of the example's station,
// with the keys only: each day (day, Tab, maximum, Tab, minimum) is stored when the user leaves
// its row, whichever way (Enter, Down while typing or not, Tab past the last column, Up, a click
// on another row); the empty row is then below it for the next day, and a move down leaves the
// cursor on that row's day, where the next day is typed straight away.
TEST_F(HojaClima, DiasTecleadosSeGuardanAlSalirDeSuFilaYLaFilaNuevaSigueDebajo)
{
    EnHoja([&](frmHojaClima& h) {
        h.show();
        h.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
        NuevaPorPanel(h, false, QString(), QString(), QString(), 0, true);
        const int anio = h.AnioActual();
        ASSERT_EQ(anio, QDate::currentDate().year());
        ASSERT_EQ(h.DBGrid1->rowCount(), 1);
        const int dia = Columna(h, "DIAJUL"), maxima = Columna(h, "TempMax");
        int ultimaVisible = 0;
        for (int c = 0; c < h.DBGrid1->columnCount(); ++c)
            if (!h.DBGrid1->isColumnHidden(c)) ultimaVisible = c;
        const QString dias = "SELECT DIAJUL, TempMax, TempMin FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = " +
                             QString::number(anio) + " ORDER BY DIAJUL";
        struct Caso {
            const char* nombre;
            QString tecleado;
            std::function<void()> sale;   // how the user leaves the row
            bool abajo;                   // the cursor goes on to the empty row's day
        };
        const Caso casos[] = {
            {"Intro", "1\t10\t2", [] { Pulsa(Qt::Key_Return); }, true},
            {"flecha abajo escribiendo", "2\t11\t3", [] { Pulsa(Qt::Key_Down); }, true},
            {"flecha abajo tras un clic en la fila",
             "3\t12\t4",
             [&] {
                 ClicEnCelda(h.DBGrid1, h.DBGrid1->rowCount() - 1, maxima);
                 Pulsa(Qt::Key_Down);
             },
             true},
            {"Intro del teclado numérico", "4\t13\t5", [] { Pulsa(Qt::Key_Enter, Qt::KeypadModifier); }, true},
            {"tabulador tras la última columna", "5\t14\t6",
             [&] { Teclea(QString(ultimaVisible - Columna(h, "TempMin") + 1, '\t')); }, true},
            {"flecha arriba", "6\t15\t7", [] { Pulsa(Qt::Key_Up); }, false},
            {"clic en otra fila",
             "7\t16\t8",
             [&] { ClicEnCelda(h.DBGrid1, 0, maxima); },
             false},
        };
        QStringList guardados;
        // the cursor was left on the empty row's day: the user types on (the new year just made
        // leaves it there, so the first day is typed without a click)
        bool sigue = true;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            const int fila = h.DBGrid1->rowCount() - 1;
            if (!sigue) ClicEnCelda(h.DBGrid1, fila, dia);   // into the empty row
            ASSERT_EQ(h.DBGrid1->currentRow(), fila);
            ASSERT_EQ(h.DBGrid1->currentColumn(), dia);
            Teclea(c.tecleado);
            c.sale();
            const QStringList valores = c.tecleado.split('\t');
            guardados << valores.join('|');
            EXPECT_EQ(Filas(dias), guardados);
            EXPECT_EQ(h.DBGrid1->rowCount(), fila + 2);
            EXPECT_TRUE(FilaNuevaAlFinal(h));
            EXPECT_EQ(Texto(h, fila, "DIAJUL"), valores[0]);
            if (c.abajo) {
                EXPECT_EQ(h.DBGrid1->currentRow(), fila + 1);
                EXPECT_EQ(h.DBGrid1->currentColumn(), dia);
            }
            sigue = c.abajo;
        }
    });
}

}  // namespace

// Values typed into a stored day of the example's station: a number is stored as it reads,
// with the decimal comma or point and a minus; anything that would have to be guessed (a point
// before three digits, letters, an exponent, two separators, a day with decimals, more than a
// value holds) is put to the user, naming the value, and neither the row nor the table changes
// until it is written again.
TEST_F(HojaClima, ValoresTecleadosSeGuardanComoSeLeenOSePreguntan)
{
    struct Caso {
        const char* columna;
        const char* tecleado;
        const char* guardado;   // as the table gives it back; empty when the value is refused
        const char* aviso;      // part of the message of a refused value
    };
    const std::string largo(300, '9'), negativo = "-" + largo;
    const Caso casos[] = {
        {"TempMax", "1.5", "1,5", ""},
        {"TempMax", "-3,2", "-3,2", ""},
        {"TempMin", "-0.5", "-0,5", ""},
        {"Pluviom", "12", "12", ""},
        {"Pluviom", "1.250", "", "El valor «1.250» de la columna «Pluviom» del día 1 no se puede guardar tal cual"},
        {"TempMax", "2e3", "", "El valor «2e3» de la columna «TempMax» del día 1"},
        {"TempMax", "12,5,3", "", "«12,5,3»"},
        {"TempMin", "diez", "", "«diez»"},
        {"TempMin", "--4", "", "«--4»"},
        {"DIAJUL", "400,5", "", "Día duplicado o dato Día no válido"},
        {"DIAJUL", "400.5", "", "Día duplicado o dato Día no válido"},
        // digits beyond what a value holds: never stored as an infinite value
        {"TempMax", largo.c_str(), "", "de la columna «TempMax» del día 1 no se puede guardar: es un número mayor"},
        {"TempMin", negativo.c_str(), "", "de la columna «TempMin» del día 1 no se puede guardar: es un número"},
        {"Pluviom", "1000000000000000000000000000000000000000", "", "«Pluviom» del día 1 no se puede guardar: es un"},
        {"DIAJUL", largo.c_str(), "", "Día duplicado o dato Día no válido"},
    };
    const QString dia1 = "SELECT DIAJUL, TempMax, TempMin, Pluviom FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 "
                         "AND DIAJUL IN (1, 400) ORDER BY DIAJUL";
    EnHoja([&](frmHojaClima& h) {
        ASSERT_EQ(h.AnioActual(), 2024);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.columna) + " " + c.tecleado);
            const QString antes = Filas(dia1).join(" ; ");
            const QString celda = Texto(h, 0, c.columna);
            const bool guarda = QString(c.aviso).isEmpty();
            if (!guarda) guion.MsgBox(c.aviso);
            Escribe(h, 0, {{c.columna, c.tecleado}});
            EXPECT_EQ(h.GuardaFilaPendiente(), guarda);
            if (guarda) {
                EXPECT_EQ(Texto(h, 0, c.columna), c.guardado);
                continue;
            }
            // refused: the typed text stays in its cell, the table is as it was
            EXPECT_EQ(Texto(h, 0, c.columna), c.tecleado);
            EXPECT_EQ(Filas(dia1).join(" ; "), antes);
            h.DBGrid1->item(0, Columna(h, c.columna))->setText(celda);
            EXPECT_TRUE(h.GuardaFilaPendiente());
        }
    });
    EXPECT_EQ(Filas(dia1), QStringList{"1|-3,2|-0,5|12"});
}

// A stored day edited and left, its save confirmed in the file, which then cannot be read
// (unreadable right after the write): it is not reported as unsaved and the row keeps what was
// typed; the next save of the day, the file readable again, writes only what the user typed and
// keeps the value another copy stored meanwhile.
TEST_F(HojaClima, DiaGuardadoNoSeDaPorPerdidoSiNoSePuedeReleer)
{
    const QString dia1 = "SELECT TempMax, TempMin, Pluviom FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 "
                         "AND DIAJUL = 1";
    BDatos otro;
    ASSERT_EQ(otro.AbrirGrupo(f->BDDatos.Ruta()), 1);
    EnHoja([&](frmHojaClima& h) {
        h.show();
        h.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
        ASSERT_EQ(h.AnioActual(), 2024);
        ASSERT_EQ(Texto(h, 0, "DIAJUL"), "1");
        ASSERT_GT(h.DBGrid1->rowCount(), 2);
        ClicEnCelda(h.DBGrid1, 0, Columna(h, "TempMax"));
        Teclea("31,5");
        {
            const LecturaFallaTrasConfirmar fallo(*h.BDe);
            ClicEnCelda(h.DBGrid1, 1, Columna(h, "TempMax"));   // leaves the day: stored
            EXPECT_TRUE(fallo.Confirmado());
        }
        EXPECT_EQ(Texto(h, 0, "TempMax"), "31,5");
        otro.Ejecutar("UPDATE DATOS SET TempMin = -1 WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 1");
        ClicEnCelda(h.DBGrid1, 0, Columna(h, "Pluviom"));
        Teclea("4");
        ClicEnCelda(h.DBGrid1, 1, Columna(h, "Pluviom"));
    });
    EXPECT_TRUE(guion.Mostrados().isEmpty()) << guion.Mostrados().size();
    EXPECT_EQ(FilasDe(otro, dia1), QStringList{"31,5|-1|4"});
}

// Leaving the sheet with a value that cannot be stored: the value is named, and the user
// chooses between staying with the row as typed and leaving without it.
TEST_F(HojaClima, SalirConUnValorQueNoSePuedeGuardarPregunta)
{
    const QString dia1 = "SELECT TempMax FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 1";
    const QStringList antes = Filas(dia1);
    const QString aviso = "El valor «2,1,5» de la columna «TempMax» del día 1";
    const QString salir = "Los valores tecleados en la fila no se han guardado.\r\r¿Cerrar la ventana sin guardar?";
    EnHoja([&](frmHojaClima& h) {
        Escribe(h, 0, {{"TempMax", "2,1,5"}});
        guion.MsgBox(aviso);
        guion.MsgBox(salir, ui::vbNo);
        h.mnuSalir->trigger();
        EXPECT_EQ(Texto(h, 0, "TempMax"), "2,1,5");   // stayed, with the row as typed
        Escribe(h, 0, {{"TempMax", "21,5"}});
    });
    EXPECT_EQ(Filas(dia1), QStringList{"21,5"});
    EnHoja([&](frmHojaClima& h) {
        Escribe(h, 0, {{"TempMax", "x"}});
        guion.MsgBox("El valor «x» de la columna «TempMax» del día 1");
        guion.MsgBox(salir, ui::vbYes);
    });
    EXPECT_EQ(Filas(dia1), QStringList{"21,5"});
    EXPECT_NE(antes, QStringList{"21,5"});
}

// Choosing another year or province while a typed value cannot be stored: the value is named
// once, the lists go back to the station-year shown and its row keeps what was typed.
TEST_F(HojaClima, OtraSeleccionConUnValorQueNoSePuedeGuardarVuelveALaMostrada)
{
    const QString aviso = "El valor «1.250» de la columna «Pluviom» del día 2";
    EnHoja([&](frmHojaClima& h) {
        ASSERT_EQ(h.AnioActual(), 2024);
        Escribe(h, 1, {{"Pluviom", "1.250"}});
        guion.MsgBox(aviso);
        h.cmbAnios->setCurrentIndex(h.cmbAnios->findText("2025"));
        emit h.cmbAnios->activated(h.cmbAnios->currentIndex());
        EXPECT_EQ(h.AnioActual(), 2024);
        EXPECT_EQ(h.cmbAnios->currentText(), "2024");
        EXPECT_EQ(Texto(h, 1, "Pluviom"), "1.250");
        // the user writes it again as meant, then the other year loads
        Escribe(h, 1, {{"Pluviom", "1250"}});
        h.cmbAnios->setCurrentIndex(h.cmbAnios->findText("2025"));
        emit h.cmbAnios->activated(h.cmbAnios->currentIndex());
        EXPECT_EQ(h.AnioActual(), 2025);
    });
    EXPECT_EQ(Filas("SELECT Pluviom FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 2"),
              QStringList{"1250"});
}

namespace {
// Chooses an entry of one of the sheet's menus as the user does: a click on the menu's title in
// the menu bar, then a click on the entry in the menu that opens.
void EligeEnMenu(frmHojaClima& h, QMenu* menu, QAction* entrada)
{
    auto* barra = h.findChild<QMenuBar*>();
    ASSERT_NE(barra, nullptr);
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(menu->menuAction()).center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu->isVisible()) << menu->title().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entrada).center());
    QCoreApplication::processEvents();
}

int FilaDelDia(const frmHojaClima& h, int dia)
{
    for (int f = 0; f < h.DBGrid1->rowCount(); ++f)
        if (Texto(h, f, "DIAJUL") == QString::number(dia)) return f;
    return -1;
}
}   // namespace

// A value typed over a stored day and the row not yet left (Tab to the next value), then an
// action of the "Archivo" menu that reads the sheet again or may: what was typed is stored
// before it asks anything, so answering "No" to deleting the station-year, or giving no new
// name, keeps the typed value on screen and in the table. A value that cannot be stored is
// named first and the action goes no further: no question, the cell keeps what was typed.
TEST_F(HojaClima, UnaAccionDelMenuGuardaAntesLoTecleadoYUnNoNoCambiaNada)
{
    const QString sql = "SELECT TempMax FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 5";
    ASSERT_EQ(Filas(sql), QStringList{"13,2"});
    struct Caso {
        const char* nombre;
        const char* tecleado;
        std::function<QAction*(frmHojaClima&)> entrada;
        std::function<void()> respuestas;   // what the user is asked and answers
        const char* enTabla;                // TempMax of day 5 in the table after the action
    };
    const QString aviso = "El valor «4,4,4» de la columna «TempMax» del día 5";
    const Caso casos[] = {
        {"eliminar estación-año: No", "44", [](frmHojaClima& h) { return h.mnuEliminar; },
         [&] { guion.MsgBox("¿Eliminar Estación-año El Ejido 2024", ui::vbNo); }, "44"},
        {"cambiar nombre: ninguno", "44", [](frmHojaClima& h) { return h.mnuRenEstacion; },
         [&] { guion.Espera("InputBox", "Teclear nuevo nombre", ""); }, "44"},
        {"eliminar estación-año con un valor ilegible", "4,4,4", [](frmHojaClima& h) { return h.mnuEliminar; },
         [&] { guion.MsgBox(aviso); }, "13,2"},
        {"cambiar nombre con un valor ilegible", "4,4,4", [](frmHojaClima& h) { return h.mnuRenEstacion; },
         [&] { guion.MsgBox(aviso); }, "13,2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EnHoja([&](frmHojaClima& h) {
            h.show();
            h.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
            ASSERT_EQ(h.AnioActual(), 2024);
            const int fila = FilaDelDia(h, 5);
            ASSERT_GE(fila, 0);
            ASSERT_EQ(Texto(h, fila, "TempMax"), Filas(sql).value(0));
            // double click on the day's maximum, the value typed over it, Tab to the minimum
            const QModelIndex i = h.DBGrid1->model()->index(fila, Columna(h, "TempMax"));
            h.DBGrid1->scrollTo(i);
            QTest::mouseDClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(i).center());
            QCoreApplication::processEvents();
            Teclea(QString::fromUtf8(c.tecleado) + "\t");
            ASSERT_EQ(Texto(h, fila, "TempMax"), QString::fromUtf8(c.tecleado));
            ASSERT_EQ(h.DBGrid1->currentRow(), fila);
            ASSERT_EQ(h.DBGrid1->currentColumn(), Columna(h, "TempMin"));
            c.respuestas();
            EligeEnMenu(h, h.mnuArchivo, c.entrada(h));
            EXPECT_EQ(Filas(sql), QStringList{c.enTabla});
            EXPECT_EQ(h.cmbEstac->currentText(), "El Ejido");
            EXPECT_EQ(h.AnioActual(), 2024);
            EXPECT_EQ(Texto(h, FilaDelDia(h, 5), "TempMax"), QString::fromUtf8(c.tecleado)) << "on screen";
            if (QString(c.enTabla) != c.tecleado)   // leaving drops what could not be stored
                guion.MsgBox(aviso).MsgBox("¿Cerrar la ventana sin guardar?", ui::vbYes);
        });
        ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        // back as it was for the next case
        f->BDDatos.Ejecutar("UPDATE DATOS SET TempMax = 13.2 WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 5");
    }
}

namespace {
// Clicks a button of the sheet's toolbar as the user does.
void PulsaBoton(frmHojaClima& h, const QString& clave)
{
    QWidget* b = h.Toolbar1->widgetForAction(h.BotonToolbar(clave));
    ASSERT_NE(b, nullptr) << clave.toStdString();
    ASSERT_TRUE(b->isVisible()) << clave.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::processEvents();
}

void MuestraHoja(frmHojaClima& h)
{
    h.show();
    h.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h));
}

// A number with up to two decimals, as the table gives it back, in hundredths.
long long Centesimas(QString texto)
{
    texto.replace(',', '.');
    const bool negativo = texto.startsWith('-');
    if (negativo) texto = texto.mid(1);
    const QStringList partes = texto.split('.');
    EXPECT_LE(partes.size(), 2) << texto.toStdString();
    EXPECT_LE(partes.value(1).size(), 2) << texto.toStdString();
    const long long n = partes[0].toLongLong() * 100 + (partes.value(1) + "00").left(2).toLongLong();
    return negativo ? -n : n;
}
}   // namespace

// "Tª media" on the example's station-year: every day's mean is the exact mean of its stored
// maximum and minimum, rounded down to a tenth, also where single precision makes the sum fall
// short (16,3 and 6,3; 12,2 and 12,4), below zero and with values of two decimals.
TEST_F(HojaClima, TMediaEsLaMediaExactaDeLoGuardadoRedondeadaHaciaAbajo)
{
    struct Dia {
        int dia;
        const char *maxima, *minima, *media;
    };
    const Dia dias[] = {{10, "12.2", "12.4", "12,3"}, {11, "-0.1", "-0.2", "-0,2"}, {12, "25", "-0.3", "12,3"},
                        {13, "0.1", "0.2", "0,1"},    {14, "20.35", "10.1", "15,2"}, {15, "-1", "-3.5", "-2,3"},
                        {16, "0.7", "0.7", "0,7"}};
    const QString clave = "FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 ";
    for (const Dia& d : dias)
        f->BDDatos.Ejecutar(QString("UPDATE DATOS SET TempMax = %1, TempMin = %2 ").arg(d.maxima, d.minima) +
                            "WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = " + QString::number(d.dia));
    EnHoja([&](frmHojaClima& h) {
        MuestraHoja(h);
        ASSERT_EQ(h.AnioActual(), 2024);
        PulsaBoton(h, "Calcula");
        EXPECT_EQ(Texto(h, FilaDelDia(h, 36), "tempmed"), "11,3");
    });
    EXPECT_EQ(Filas("SELECT tempmed " + clave + "AND DIAJUL = 36"), QStringList{"11,3"});
    for (const Dia& d : dias)
        EXPECT_EQ(Filas("SELECT tempmed " + clave + "AND DIAJUL = " + QString::number(d.dia)), QStringList{d.media})
            << d.dia;
    // every day against the rule worked out from what is stored
    int comprobados = 0;
    for (const QString& fila : Filas("SELECT DIAJUL, TempMax, TempMin, tempmed " + clave + "ORDER BY DIAJUL")) {
        const QStringList v = fila.split('|');
        if (v[1] == "~" || v[2] == "~") continue;
        const long long suma = Centesimas(v[1]) + Centesimas(v[2]);
        long long decimas = suma / 20;   // the mean in tenths, rounded down
        if (suma % 20 != 0 && suma < 0) --decimas;
        EXPECT_EQ(Centesimas(v[3]), decimas * 10) << "día " << v[0].toStdString() << ": " << fila.toStdString();
        ++comprobados;
    }
    EXPECT_GT(comprobados, 300);
}

namespace {
// Opens a cell in its editor with a double click and types over it, leaving it open.
void TecleaEnCelda(frmHojaClima& h, int fila, const QString& columna, const QString& texto)
{
    const QModelIndex i = h.DBGrid1->model()->index(fila, Columna(h, columna));
    h.DBGrid1->scrollTo(i);
    QTest::mouseDClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(i).center());
    QCoreApplication::processEvents();
    Teclea(texto);
}

}   // namespace

// A value typed over the maximum of a stored day and its cell left open in the editor (no Enter,
// no Tab), then the sheet left or one of its actions chosen: the value is stored first, as Enter
// stores it, without a question, and "Tª media" works out the day's mean from it.
TEST_F(HojaClima, UnaCeldaAbiertaSeGuardaAntesDeSalirODeCualquierAccion)
{
    const QString dia3 = "SELECT TempMax, tempmed FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 3";
    ASSERT_EQ(Filas(dia3), QStringList{"16,1|12,6"});
    ASSERT_EQ(Filas("SELECT TempMin FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 3"),
              QStringList{"9,1"});
    struct Caso {
        const char* nombre;
        std::function<void(frmHojaClima&)> accion;
        const char* guardado;   // TempMax and tempmed of day 3 afterwards
    };
    const Caso casos[] = {
        {"botón Salir", [](frmHojaClima& h) { PulsaBoton(h, "Salir"); }, "22|12,6"},
        {"cuadro de cierre", [](frmHojaClima& h) { h.windowHandle()->close(); }, "22|12,6"},
        {"menú Archivo, Salir", [](frmHojaClima& h) { EligeEnMenu(h, h.mnuArchivo, h.mnuSalir); }, "22|12,6"},
        // (22 + 9,1) / 2 = 15,55
        {"botón Tª media", [](frmHojaClima& h) { PulsaBoton(h, "Calcula"); }, "22|15,5"},
        {"menú Calcula tª medias", [](frmHojaClima& h) { EligeEnMenu(h, h.mnuTools, h.mnuCalcula); }, "22|15,5"},
        {"botón Buscar",
         [&](frmHojaClima& h) {
             guion.Ventana("frmIntroFecha", [](QDialog&) { return 0; });
             PulsaBoton(h, "Buscar");
         },
         "22|12,6"},
        {"botón Nueva",
         [](frmHojaClima& h) {
             PulsaBoton(h, "Nueva");
             h.cmdCancelarOpt->click();
         },
         "22|12,6"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EnHoja([&](frmHojaClima& h) {
            MuestraHoja(h);
            ASSERT_EQ(h.AnioActual(), 2024);
            const int fila = FilaDelDia(h, 3);
            ASSERT_GE(fila, 0);
            TecleaEnCelda(h, fila, "TempMax", "22");
            ASSERT_EQ(Texto(h, fila, "TempMax"), "16,1");   // still in the editor
            c.accion(h);
            EXPECT_EQ(Filas(dia3), QStringList{c.guardado});
            if (h.isVisible()) {
                EXPECT_EQ(Texto(h, FilaDelDia(h, 3), "TempMax"), "22") << "on screen";
            }
        });
        EXPECT_EQ(Filas(dia3), QStringList{c.guardado});
        ASSERT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        f->BDDatos.Ejecutar("UPDATE DATOS SET TempMax = 16.1, tempmed = 12.6 WHERE CODESTAC = 'AL07' AND ANIO = 2024 "
                            "AND DIAJUL = 3");
    }
}


// A station renamed from the sheet: the parcels that name it as their reference station name it
// by its new name, the parcel shown in the main window too, so that saving its sheet keeps it. A
// name that another station bears is refused naming that station, for a rename and for a new
// station, and nothing changes.
TEST_F(HojaClima, UnaEstacionRenombradaLaSiguenSusParcelasYUnNombreEnUsoSeRechaza)
{
    const QString parcelas = "SELECT DISTINCT DATO14 FROM D_PARCELAS";
    ASSERT_EQ(Filas(parcelas), QStringList{"El Ejido"});
    ASSERT_EQ(f->DatoEstacion, 14);
    f->BDDatos.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('04', 'AL09', 'Roquetas')");
    EnHoja([&](frmHojaClima& h) {
        MuestraHoja(h);
        guion.Espera("InputBox", "Teclear nuevo nombre", "roquetas");
        guion.MsgBox("Ya hay una estación llamada «roquetas» (código AL09)", ui::vbOK);
        EligeEnMenu(h, h.mnuArchivo, h.mnuRenEstacion);
        EXPECT_EQ(h.cmbEstac->currentText(), "El Ejido");
        EXPECT_EQ(h.CodEstacionActual(), "AL07");

        // a new station named as one there is: the panel stays open with what was typed
        guion.MsgBox("Ya hay una estación llamada «El Ejido» (código AL07)", ui::vbOK);
        NuevaPorPanel(h, true, "Almería", "El Ejido", "AL10", 0, true);
        EXPECT_TRUE(h.fraFondo->isVisibleTo(&h));
        EXPECT_EQ(h.txtDesEstacion->text(), "El Ejido");
        EXPECT_EQ(h.txtCodEstacion->text(), "AL10");
        h.cmdCancelarNew->click();

        guion.Espera("InputBox", "Teclear nuevo nombre", "Ejido Centro");
        EligeEnMenu(h, h.mnuArchivo, h.mnuRenEstacion);
        EXPECT_EQ(h.cmbEstac->currentText(), "Ejido Centro");
        EXPECT_EQ(h.CodEstacionActual(), "AL07");
    });
    EXPECT_EQ(Filas("SELECT CodEstac, DesEstac FROM ESTACIONES ORDER BY CodEstac"),
              (QStringList{"AL07|Ejido Centro", "AL09|Roquetas"}));
    EXPECT_EQ(Filas(parcelas), QStringList{"Ejido Centro"});
    EXPECT_EQ(f->txtDParc[14]->text(), "Ejido Centro");
    // the parcel's sheet unlocked and locked again: it is saved as shown
    f->BotonToolbar("AbrirBD")->trigger();
    ASSERT_EQ(f->EstadoBD, 1);
    f->BotonToolbar("AbrirBD")->trigger();
    ASSERT_NE(f->EstadoBD, 1);
    EXPECT_EQ(Filas(parcelas), QStringList{"Ejido Centro"});
}

// A station without any year, chosen from the station list: the grid's title names the station
// alone, never a year 0; choosing the station with years brings its year back into the title.
TEST_F(HojaClima, UnaEstacionSinAniosNoMuestraUnAnioCero)
{
    f->BDDatos.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('04', 'AL09', 'Roquetas')");
    EnHoja([&](frmHojaClima& h) {
        MuestraHoja(h);
        const struct {
            const char* estacion;
            QString titulo;
        } casos[] = {{"Roquetas", "Estación Roquetas"}, {"El Ejido", "Estación El Ejido 2024"}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.estacion);
            const int i = h.cmbEstac->findText(c.estacion);
            ASSERT_GE(i, 0);
            Elige(h.cmbEstac, i);
            EXPECT_EQ(h.cmbEstac->currentText(), c.estacion);
            EXPECT_EQ(h.lblGrid->text(), c.titulo);
        }
    });
}

// Two stations of one name in a province (as a station-year file of another station brings
// them, or an older database holds them): the list tells them apart by their codes, and the
// station chosen is the one shown, typed into, given a new year, kept after an import and
// remembered, each by its code.
TEST_F(HojaClima, DosEstacionesDeUnNombreSeDistinguenPorSuCodigo)
{
    const int anio = QDate::currentDate().year();
    f->BDDatos.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('04', 'AL09', 'El Ejido')");
    for (const char* cod : {"AL07", "AL09"})
        f->BDDatos.Ejecutar(QString("INSERT INTO ESTACIONANIO (CodEstac, Anio) VALUES ('%1', %2)").arg(cod).arg(anio));
    const QString dias = "SELECT CODESTAC, ANIO, DIAJUL, TempMax FROM DATOS WHERE ANIO >= " + QString::number(anio) +
                         " ORDER BY CODESTAC, ANIO, DIAJUL";
    EnHoja([&](frmHojaClima& h) {
        MuestraHoja(h);
        QStringList items = Items(h.cmbEstac);
        items.sort();
        EXPECT_EQ(items, (QStringList{"El Ejido (AL07)", "El Ejido (AL09)"}));
        EligeConRaton(h.cmbEstac, "El Ejido (AL09)");
        EXPECT_EQ(h.CodEstacionActual(), "AL09");
        EligeConRaton(h.cmbAnios, QString::number(anio));
        ASSERT_EQ(h.CodEstacionActual(), "AL09");
        ASSERT_EQ(h.AnioActual(), anio);
        ASSERT_EQ(h.DBGrid1->rowCount(), 1);   // AL09 has no day yet
        EXPECT_EQ(h.lblGrid->text(), "Estación El Ejido (AL09) " + QString::number(anio));
        ClicEnCelda(h.DBGrid1, 0, Columna(h, "DIAJUL"));
        Teclea("2\t15");
        Pulsa(Qt::Key_Return);
        EXPECT_EQ(Filas(dias), QStringList{"AL09|" + QString::number(anio) + "|2|15"});

        // a new year of the station shown, from the options panel
        h.BotonToolbar("Nueva")->trigger();
        h.optNueva[1]->setChecked(true);
        QTest::mouseClick(h.cmdAceptarOpt, Qt::LeftButton);
        ASSERT_TRUE(h.fraFondo->isVisibleTo(&h));
        EXPECT_EQ(h.txtCodEstacion->text(), "AL09");
        QTest::mouseClick(h.cmdAvance, Qt::LeftButton);
        QTest::mouseClick(h.cmdAceptarNew, Qt::LeftButton);
        EXPECT_EQ(h.CodEstacionActual(), "AL09");
        EXPECT_EQ(h.AnioActual(), anio + 1);
        EXPECT_EQ(h.cmbEstac->currentText(), "El Ejido (AL09)");

        // an import that brings nothing new: the sheet stays on the station-year shown
        guion.Ventana("frmActClima", [](QDialog&) { return 1; });
        EligeEnMenu(h, h.mnuArchivo, h.mnuImportar);
        EXPECT_EQ(h.CodEstacionActual(), "AL09");
        EXPECT_EQ(h.AnioActual(), anio + 1);
    });
    EXPECT_EQ(Filas("SELECT CodEstac, Anio FROM ESTACIONANIO WHERE Anio > " + QString::number(anio)),
              QStringList{"AL09|" + QString::number(anio + 1)});
    // opened again: the station remembered is the one left
    EnHoja([&](frmHojaClima& h) {
        EXPECT_EQ(h.CodEstacionActual(), "AL09");
        EXPECT_EQ(h.AnioActual(), anio + 1);
    });
}

// A day refused as a duplicate, in the new row or typed over a stored day: Esc on the row puts
// it back as stored (the new row empty again), and the cursor then goes where it is clicked
// without the message coming back. The table keeps what it held.
TEST_F(HojaClima, EscDevuelveLaFilaDeUnDiaRechazado)
{
    const QString dias = "SELECT DIAJUL, TempMax FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 ORDER BY DIAJUL";
    const QStringList antes = Filas(dias);
    struct Caso {
        const char* nombre;
        bool filaNueva;
    };
    for (const Caso c : {Caso{"fila nueva", true}, Caso{"día guardado", false}}) {
        SCOPED_TRACE(c.nombre);
        EnHoja([&](frmHojaClima& h) {
            MuestraHoja(h);
            const int fila = c.filaNueva ? h.DBGrid1->rowCount() - 1 : FilaDelDia(h, 2);
            ASSERT_GE(fila, 0);
            const QStringList guardada = [&] {
                QStringList r;
                for (int k = 2; k < h.DBGrid1->columnCount(); ++k) r << h.DBGrid1->item(fila, k)->text();
                return r;
            }();
            TecleaEnCelda(h, fila, "DIAJUL", "1");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            TecleaEnCelda(h, fila, "TempMax", "7");
            // leaving the row: refused, the cursor stays on it
            guion.MsgBox("Día duplicado o dato Día no válido");
            const QModelIndex otra = h.DBGrid1->model()->index(4, 2);
            QTest::mouseClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(otra).center());
            ASSERT_EQ(h.DBGrid1->currentRow(), fila);
            ASSERT_EQ(guion.PasosPendientes(), 0);

            h.DBGrid1->setFocus();
            QTest::keyClick(h.DBGrid1, Qt::Key_Escape);
            QStringList ahora;
            for (int k = 2; k < h.DBGrid1->columnCount(); ++k) ahora << h.DBGrid1->item(fila, k)->text();
            EXPECT_EQ(ahora, guardada);
            EXPECT_TRUE(h.isVisible());
            QTest::mouseClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(otra).center());
            EXPECT_EQ(h.DBGrid1->currentRow(), 4);
        });
        EXPECT_EQ(Filas(dias), antes);
    }
}

// A station's name is one name whatever its letter case and the blanks around it: a name that
// another station bears so is refused for a rename and for a new station, and a name is stored
// without the blanks around it.
TEST_F(HojaClima, UnNombreDeEstacionConBlancosAlrededorEsElMismoNombre)
{
    f->BDDatos.Ejecutar("INSERT INTO ESTACIONES (CodProvincia, CodEstac, DesEstac) VALUES ('04', 'AL09', 'Roquetas')");
    const QString estaciones = "SELECT CodEstac, DesEstac FROM ESTACIONES ORDER BY CodEstac";
    const QStringList antes = Filas(estaciones);
    for (const char* nombre : {"roquetas ", " ROQUETAS", "Roquetas  "}) {
        SCOPED_TRACE(std::string("«") + nombre + "»");
        EnHoja([&](frmHojaClima& h) {
            MuestraHoja(h);
            guion.Espera("InputBox", "Teclear nuevo nombre", nombre);
            guion.MsgBox(QString("Ya hay una estación llamada «%1» (código AL09)").arg(QString(nombre).trimmed()), ui::vbOK);
            EligeEnMenu(h, h.mnuArchivo, h.mnuRenEstacion);
            EXPECT_EQ(h.cmbEstac->currentText(), "El Ejido");

            guion.MsgBox(QString("Ya hay una estación llamada «%1» (código AL09)").arg(QString(nombre).trimmed()), ui::vbOK);
            NuevaPorPanel(h, true, "Almería", nombre, "AL10", 0, true);
            EXPECT_TRUE(h.fraFondo->isVisibleTo(&h));
            h.cmdCancelarNew->click();
        });
        EXPECT_EQ(Filas(estaciones), antes);
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
    // a free name typed with blanks around it is stored without them, both ways
    EnHoja([&](frmHojaClima& h) {
        MuestraHoja(h);
        guion.Espera("InputBox", "Teclear nuevo nombre", "  Ejido Centro ");
        EligeEnMenu(h, h.mnuArchivo, h.mnuRenEstacion);
        NuevaPorPanel(h, true, "Almería", " Vícar ", "AL10", 0, true);
    });
    EXPECT_EQ(Filas(estaciones), (QStringList{"AL07|Ejido Centro", "AL09|Roquetas", "AL10|Vícar"}));
}

// Two copies of the program on one data file, a stored day shown in both: the other copy stores
// its change to that day first (through a handle of its own), then this one's user types the
// day's maximum and leaves the row. Nothing the other stored is written over or made again: a
// change to another value of the day is kept beside this one's, a change to the same value or a
// deleted day refuses the row with the engine's words, a day moved to another date is told as
// changed, with the day it is now, not as deleted; the row keeps what was typed and the sheet
// goes on. One user alone storing a day again and again, and emptying a value with Delete,
// is never refused.
TEST_F(HojaClima, UnDiaQueOtroUsuarioCambioOBorroNoSePisaNiSeRehace)
{
    BDatos otro;
    ASSERT_EQ(otro.AbrirGrupo(ruta), 1);
    struct Caso {
        const char* nombre;
        int dia;
        const char* otro;      // what the other copy stores, {donde} the day; empty: nothing; ';' between statements
        const char* tecleo;    // the maximum this user types
        const char* aviso;     // the engine's words in the message; empty: stored without one
        const char* guardado;  // TempMax|TempMin of the day afterwards ({min}: as before); null: no day
    };
    const Caso casos[] = {
        {"otro dato", 5, "UPDATE DATOS SET TempMin = 2.5 {donde}", "21", "", "21|2,5"},
        {"el mismo dato", 6, "UPDATE DATOS SET TempMax = 30 {donde}", "22",
         "usted y otro usuario están intentando cambiar los mismos datos", "30|{min}"},
        {"borrado", 7, "DELETE FROM DATOS {donde}", "23", "El registro se ha eliminado.", nullptr},
        // every day of the year is stored: the other copy frees day 40 and moves day 10 there
        {"movido a otro día", 10,
         "DELETE FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 40;UPDATE DATOS SET DIAJUL = 40 {donde}",
         "25", "Otro usuario ha cambiado este registro mientras la hoja lo mostraba: ahora es «día 40».", nullptr},
        {"un usuario solo", 8, "", "24", "", "24|{min}"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString donde = "WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = " + QString::number(c.dia);
        const QString sql = "SELECT TempMax, TempMin FROM DATOS " + donde;
        const QString minimo = Filas("SELECT TempMin FROM DATOS " + donde).value(0);
        ASSERT_FALSE(minimo.isEmpty());
        const QString aviso = QString::fromUtf8(c.aviso);
        EnHoja([&](frmHojaClima& h) {
            MuestraHoja(h);
            ASSERT_EQ(h.AnioActual(), 2024);
            const int fila = FilaDelDia(h, c.dia);
            ASSERT_GE(fila, 0);
            for (const QString& orden : QString(c.otro).split(';', Qt::SkipEmptyParts))
                otro.Ejecutar(QString(orden).replace("{donde}", donde));
            TecleaEnCelda(h, fila, "TempMax", c.tecleo);
            Pulsa(Qt::Key_Tab);
            // leaving the row stores it
            if (!aviso.isEmpty()) guion.MsgBox("No se ha guardado el día " + QString::number(c.dia) + ".");
            const QModelIndex otraFila = h.DBGrid1->model()->index(fila + 3, 2);
            QTest::mouseClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(otraFila).center());
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (!aviso.isEmpty()) {
                ASSERT_FALSE(guion.Mostrados().isEmpty());
                EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
                EXPECT_EQ(guion.Mostrados().back().texto.contains("El registro se ha eliminado"),
                          aviso.contains("El registro se ha eliminado"))
                    << guion.Mostrados().back().texto.toStdString();
                // told, the user goes on from the row as typed
                EXPECT_EQ(h.DBGrid1->currentRow(), fila);
                EXPECT_EQ(Texto(h, fila, "TempMax"), c.tecleo);
            }
            if (!c.guardado) {
                EXPECT_EQ(Filas(sql), QStringList());   // not made again
                QTest::keyClick(h.DBGrid1, Qt::Key_Escape);
                return;
            }
            EXPECT_EQ(Filas(sql), QStringList{QString(c.guardado).replace("{min}", minimo)});
            EXPECT_EQ(Texto(h, fila, "TempMin"), QString(c.guardado).section('|', 1).replace("{min}", minimo))
                << "on screen";
            // the row left again (after a refusal: the value typed is stored over the other
            // user's), then typed again, and a value emptied with Delete: all stored
            QTest::mouseClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(otraFila).center());
            EXPECT_EQ(h.DBGrid1->currentRow(), fila + 3);
            TecleaEnCelda(h, fila, "TempMin", "1");
            Pulsa(Qt::Key_Tab);
            QTest::mouseClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(otraFila).center());
            EXPECT_EQ(Filas(sql), QStringList{QString(c.tecleo) + "|1"});
            PulsaSuprimir(h, fila, "TempMin");
            EXPECT_EQ(Filas(sql), QStringList{QString(c.tecleo) + "|~"});
            EXPECT_EQ(Texto(h, fila, "TempMin"), "");
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    otro.Cerrar();
}

// Two copies on one data file, a stored day shown in both: the other copy stores the day's
// minimum, then this user empties its maximum with Delete. The row shows the day as stored now,
// the other's minimum too, and this user's next value typed in the row keeps that minimum.
TEST_F(HojaClima, SuprimirDejaLaFilaComoQuedaGuardada)
{
    BDatos otro;
    ASSERT_EQ(otro.AbrirGrupo(ruta), 1);
    const QString sql = "SELECT TempMax, TempMin FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 9";
    ASSERT_EQ(Filas(sql).size(), 1);
    EnHoja([&](frmHojaClima& h) {
        MuestraHoja(h);
        const int fila = FilaDelDia(h, 9);
        ASSERT_GE(fila, 0);
        ASSERT_NE(Texto(h, fila, "TempMin"), "2,5");
        otro.Ejecutar("UPDATE DATOS SET TempMin = 2.5 WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 9");
        PulsaSuprimir(h, fila, "TempMax");
        EXPECT_EQ(Filas(sql), QStringList{"~|2,5"});
        EXPECT_EQ(Texto(h, fila, "TempMax"), "");
        EXPECT_EQ(Texto(h, fila, "TempMin"), "2,5");   // the day as stored now
        TecleaEnCelda(h, fila, "TempMax", "20");
        Pulsa(Qt::Key_Tab);
        const QModelIndex otraFila = h.DBGrid1->model()->index(fila + 3, 2);
        QTest::mouseClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(otraFila).center());
        EXPECT_EQ(Filas(sql), QStringList{"20|2,5"});
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion.Mostrados().isEmpty());
    otro.Cerrar();
}

// A day's value typed and its row left, and another day's value emptied with Delete, each under
// every failure a save meets for real (another program's write on the file, a full disk, the file
// replaced by a copy): the user is told the cause, the file keeps both days as they were and the
// row keeps what was typed. Mended, leaving the row again and Delete again store them; a replaced
// file is never written again, and Esc gives the row back as stored.
TEST_F(HojaClima, UnDiaQueNoSeGuardaSeGuardaUnaVezArreglado)
{
    const QString dia = "SELECT TempMax, TempMin FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = ";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        std::optional<DiscoPequenio> disco;
        if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, fallo.nombre))
            continue;
        f = Abre(10);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        gSepDecimal = ",";
        const QStringList dia5 = Filas(dia + "5"), dia9 = Filas(dia + "9");
        ASSERT_EQ(dia5.size(), 1);
        ASSERT_EQ(dia9.size(), 1);
        ASSERT_NE(dia9[0].section('|', 1), "~");
        const bool arreglable = fallo.reintento || fallo.enDisco;
        const QString causa = QString::fromUtf8(fallo.causa);
        auto enArchivo = [&](const QString& sql) {
            BDatos otra;   // the file as anyone opening it now finds it
            EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            const QStringList r = FilasDe(otra, sql);
            otra.Cerrar();
            return r;
        };
        EnHoja([&](frmHojaClima& h) {
            MuestraHoja(h);
            ASSERT_EQ(h.AnioActual(), 2024);
            const int fila5 = FilaDelDia(h, 5), fila9 = FilaDelDia(h, 9);
            ASSERT_GE(fila5, 0);
            ASSERT_GE(fila9, 0);
            const QString minimo9 = Texto(h, fila9, "TempMin");
            const QModelIndex otraFila = h.DBGrid1->model()->index(fila5 + 3, 2);
            auto saleDeLaFila = [&] {
                QTest::mouseClick(h.DBGrid1->viewport(), Qt::LeftButton, {}, h.DBGrid1->visualRect(otraFila).center());
            };
            TecleaEnCelda(h, fila5, "TempMax", "21");
            Pulsa(Qt::Key_Tab);
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox(causa);
                saleDeLaFila();
                EXPECT_EQ(guion.PasosPendientes(), 0);
            }
            EXPECT_EQ(h.DBGrid1->currentRow(), fila5);
            EXPECT_EQ(Texto(h, fila5, "TempMax"), "21");
            EXPECT_EQ(enArchivo(dia + "5"), dia5);
            if (arreglable) {
                saleDeLaFila();
                EXPECT_EQ(h.DBGrid1->currentRow(), fila5 + 3);
            } else {
                h.DBGrid1->setFocus();
                QTest::keyClick(h.DBGrid1, Qt::Key_Escape);
                EXPECT_EQ(Texto(h, fila5, "TempMax"), dia5[0].section('|', 0, 0));
                saleDeLaFila();
            }
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox(causa);
                PulsaSuprimir(h, fila9, "TempMin");
                EXPECT_EQ(guion.PasosPendientes(), 0);
            }
            EXPECT_EQ(Texto(h, fila9, "TempMin"), minimo9);
            EXPECT_EQ(enArchivo(dia + "9"), dia9);
            if (arreglable) {
                PulsaSuprimir(h, fila9, "TempMin");
                EXPECT_EQ(Texto(h, fila9, "TempMin"), "");
            }
        });
        EXPECT_EQ(guion.PasosPendientes(), 0);
        delete frmMain::Instancia();
        f = nullptr;
        EXPECT_EQ(enArchivo(dia + "5"), QStringList{arreglable ? "21|" + dia5[0].section('|', 1) : dia5[0]});
        EXPECT_EQ(enArchivo(dia + "9"), QStringList{arreglable ? dia9[0].section('|', 0, 0) + "|~" : dia9[0]});
    }
}

// A day typed and not yet stored when the sheet is left, the file refusing the write (another
// program's write, a full disk, the file replaced by a copy): the cause is told and the user is
// asked whether to close without saving. "No" keeps the sheet with the row as typed, whichever way
// it was left ("Salir" of the menu or of the toolbar, the close box); "Sí" closes it and the file
// keeps the day as it was.
TEST_F(HojaClima, UnDiaQueNoSeGuardaAlSalirSeDejaTrasPreguntar)
{
    const QString dia = "SELECT TempMax, TempMin FROM DATOS WHERE CODESTAC = 'AL07' AND ANIO = 2024 AND DIAJUL = 5";
    const std::pair<const char*, std::function<void(frmHojaClima&)>> salidas[] = {
        {"Salir del menú", [](frmHojaClima& h) { h.mnuSalir->trigger(); }},
        {"Salir de la barra", [](frmHojaClima& h) { PulsaBoton(h, "Salir"); }},
        {"cuadro de cierre", [](frmHojaClima& h) { h.close(); }},
    };
    for (const FalloEscritura& fallo : kFallosEscritura) {
        for (const auto& [salida, sale] : salidas) {
            SCOPED_TRACE(std::string(fallo.nombre) + ", " + salida);
            if (frmMain::Instancia()) delete frmMain::Instancia();
            NuevoEntorno();
            ruta = CopiaEjemplo("Horticolas");
            ASSERT_FALSE(ruta.isEmpty());
            std::optional<DiscoPequenio> disco;
            if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Horticolas", ruta, fallo.nombre))
                break;
            f = Abre(10);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(f->BDDatos.Ruta(), ruta);
            gSepDecimal = ",";
            const QStringList dia5 = Filas(dia);
            ASSERT_EQ(dia5.size(), 1);
            ASSERT_NE(dia5[0].section('|', 0, 0), "21");
            EnHoja([&](frmHojaClima& h) {
                MuestraHoja(h);
                ASSERT_EQ(h.AnioActual(), 2024);
                const int fila5 = FilaDelDia(h, 5);
                ASSERT_GE(fila5, 0);
                TecleaEnCelda(h, fila5, "TempMax", "21");
                Pulsa(Qt::Key_Tab);
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                auto intento = [&](int respuesta) {
                    guion.MsgBox(QString::fromUtf8(fallo.causa));
                    guion.MsgBox("Los valores tecleados en la fila no se han guardado.\r\r¿Cerrar la ventana sin guardar?",
                                 respuesta);
                };
                for (const auto& [otra, dejaOtra] : salidas) {
                    SCOPED_TRACE(std::string("No a ") + otra);
                    intento(ui::vbNo);
                    dejaOtra(h);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    EXPECT_TRUE(h.isVisible());
                    EXPECT_EQ(Texto(h, fila5, "TempMax"), "21");
                }
                intento(ui::vbYes);
                sale(h);
                EXPECT_EQ(guion.PasosPendientes(), 0);
                EXPECT_FALSE(h.isVisible());
            });
            EXPECT_EQ(guion.PasosPendientes(), 0);
            delete frmMain::Instancia();
            f = nullptr;
            BDatos otra;   // the file as anyone opening it now finds it
            ASSERT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(FilasDe(otra, dia), dia5);
        }
    }
}
