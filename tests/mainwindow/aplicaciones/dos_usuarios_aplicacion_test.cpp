// Two copies of the program on one data file, the same application open in the application
// card of both: what one stores is never written over or made again by the other's save, which
// is refused with the engine's words when it would; one user alone is never refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <optional>
#include <sqlite3.h>

#include "FallosArchivo.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "SqlDirecto.h"
#include "applications/frmNewAProd.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/RejillaListas.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"

namespace {

constexpr int kObservaciones = 12, kPresion = 16, kVelocidad = 17;
// The product lines' dose and observations.
constexpr int kDosis = 7, kObsLinea = 12;

class AplicacionDosUsuarios : public PruebaVentanaPrincipal {
protected:
    // The vegetables example's tomato greenhouse, its application nº 001 shown and unlocked; with
    // `disco`, the example copied onto a small disk of its own (null where none can be mounted).
    frmMain* AbreAplicacion(std::optional<DiscoPequenio>* disco = nullptr)
    {
        NuevoEntorno();
        ruta = CopiaEjemplo("Horticolas");
        if (ruta.isEmpty()) return nullptr;
        if (disco && !CopiaADiscoPequenio(*disco, entorno->Ruta("disco"), "Horticolas", ruta, "disco lleno"))
            return nullptr;
        if (otro.AbrirGrupo(ruta) != 1) return nullptr;
        frmMain* f = Abre(10);
        if (!f || !IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama")) return nullptr;
        mdlVariables::gSepDecimal = ",";
        f->tbsDatos->Selecciona(3);
        if (f->cmbFechas[5]->count() == 0) return nullptr;
        Elige(f->cmbFechas[5], 0);
        if (!f->AplicActual) return nullptr;
        f->mnuAbrirBD_Click();   // "Desbloquear"
        return f;
    }
    // "Editar" on the application shown; 'acciones' run in the card shown.
    static void Edita(frmMain* f, ui::GuionUI& g, const std::function<void(frmNewAplic2&)>& acciones)
    {
        bool abierta = false;
        g.Ventana("frmNewAplic2", [&](QDialog& d) {
            abierta = true;
            auto& c = static_cast<frmNewAplic2&>(d);
            c.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&c));
            acciones(c);
            return c.result();
        });
        QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);
        EXPECT_TRUE(abierta);
    }
    // Types into a head box, over what it held, as the user does.
    static void Teclea(frmNewAplic2& c, int n, const QString& texto)
    {
        QLineEdit* caja = c.txtDAplic[size_t(n)];
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    }
    // The head rows of application nº 001 of the greenhouse: DATO12|DATO16 of each.
    QStringList Cabecera()
    {
        return FilasDe(otro, "SELECT DATO12, DATO16 FROM D_OPC WHERE CODPARCELA = '012-00045-01-001' AND "
                             "TIPOMUESTREO = 'TRATFA0' AND DATO1 = '" + orden + "'");
    }
    // The product lines of application nº 001: type|key|dose|observations ("~" none), by key.
    QStringList Lineas()
    {
        return FilasDe(otro, "SELECT TIPOMUESTREO, DATOCLAVE, DATO7, DATO12 FROM D_OPC WHERE CODPARCELA = "
                             "'012-00045-01-001' AND TIPOMUESTREO LIKE 'TRATFP*' AND DATO1 = '1' ORDER BY DATOCLAVE");
    }
    // A click on the card's line of that trade name.
    static void Selecciona(frmNewAplic2& c, const QString& nombre)
    {
        QTreeWidgetItem* linea = nullptr;
        for (int i = 0; i < c.lvwProductos->topLevelItemCount(); ++i)
            if (c.lvwProductos->topLevelItem(i)->text(0).trimmed() == nombre) linea = c.lvwProductos->topLevelItem(i);
        ASSERT_NE(linea, nullptr) << nombre.toStdString();
        c.lvwProductos->scrollToItem(linea);
        QTest::mouseClick(c.lvwProductos->viewport(), Qt::LeftButton, {},
                          c.lvwProductos->visualItemRect(linea).center());
    }
    // The card's line of that trade name selected, "Editar producto": 'acciones' run in the
    // product dialog shown.
    static void EditaLinea(frmNewAplic2& c, ui::GuionUI& g, const QString& nombre,
                           const std::function<void(frmNewAProd&)>& acciones)
    {
        Selecciona(c, nombre);
        bool abierto = false;
        g.Ventana("frmNewAProd", [&](QDialog& d) {
            abierto = true;
            auto& p = static_cast<frmNewAProd&>(d);
            p.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
            acciones(p);
            return p.result();
        });
        QTest::mouseClick(c.cmdGestProd[2], Qt::LeftButton);   // "Editar producto"
        EXPECT_TRUE(abierto);
    }
    // Types into a box of the product dialog, over what it held.
    static void TecleaEn(QLineEdit* caja, const QString& texto)
    {
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    }
    // The text of the card's line of that trade name in a column.
    static QString Columna(const frmNewAplic2& c, const QString& nombre, int columna)
    {
        for (int i = 0; i < c.lvwProductos->topLevelItemCount(); ++i)
            if (c.lvwProductos->topLevelItem(i)->text(0).trimmed() == nombre)
                return c.lvwProductos->topLevelItem(i)->text(columna).trimmed();
        return QStringLiteral("<sin línea>");
    }
    // A statement run on the file past the engine layer (a trigger the dialect does not carry).
    void SqlDirecto(const QString& sql) { ::SqlDirecto(ruta, sql); }
    void TearDown() override
    {
        otro.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    QString ruta, orden;
    BDatos otro;   // the other copy's handle on the file
};

}  // namespace

// The other copy stores its change while this card is open; then this user changes "Presión" and
// clicks "Guardar y salir". A change to another datum is kept beside this one's; a change to the
// same datum, or the application deleted, refuses this save (the card stays open with what was
// typed, and "Salir sin guardar" leaves it) and nothing of the other's is written over or made
// again.
TEST_F(AplicacionDosUsuarios, LoQueOtroGuardoEnLaAplicacionNoSePierdeNiSeRehace)
{
    struct Caso {
        const char* nombre;
        const char* otro;    // SQL of the other copy on D_OPC; {app} the application's rows
        const char* aviso;   // the engine's words; empty: stored without a message
        QStringList cabecera;   // DATO12|DATO16 afterwards
    };
    const Caso casos[] = {
        {"otro dato", "UPDATE D_OPC SET DATO12 = 'Nota de B' WHERE TIPOMUESTREO = 'TRATFA0' AND {app}", "",
         {"Nota de B|7"}},
        {"el mismo dato", "UPDATE D_OPC SET DATO16 = '9' WHERE TIPOMUESTREO = 'TRATFA0' AND {app}",
         "usted y otro usuario están intentando cambiar los mismos datos", {"{obs}|9"}},
        {"borrada", "DELETE FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRAT*' AND {app}", "El registro se ha eliminado.",
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmMain* f = AbreAplicacion();
        ASSERT_NE(f, nullptr);
        ui::GuionUI guion;
        QString obs;
        const QString aviso = QString::fromUtf8(c.aviso);
        Edita(f, guion, [&](frmNewAplic2& k) {
            orden = k.txtDAplic[1]->text().trimmed();
            obs = Cabecera().value(0).section('|', 0, 0);
            const QString app = "CODPARCELA = '012-00045-01-001' AND DATO1 = '" + orden + "'";
            otro.Ejecutar(QString(c.otro).replace("{app}", app));
            Teclea(k, kPresion, "7");
            if (!aviso.isEmpty()) guion.MsgBox("No se ha guardado la aplicación.");
            QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (aviso.isEmpty()) {
                EXPECT_FALSE(k.isVisible());
                return;
            }
            ASSERT_FALSE(guion.Mostrados().isEmpty());
            EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
            EXPECT_TRUE(k.isVisible());   // the card stays, with what was typed
            EXPECT_EQ(k.txtDAplic[kPresion]->text().trimmed(), "7");
            QTest::mouseClick(k.cmdSalir[0], Qt::LeftButton);   // "Salir sin guardar"
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        QStringList esperada = c.cabecera;
        for (QString& s : esperada) s.replace("{obs}", obs);
        EXPECT_EQ(Cabecera(), esperada);
        if (QString(c.nombre) == "borrada") {
            EXPECT_EQ(FilasDe(otro, "SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '012-00045-01-001' AND "
                                    "TIPOMUESTREO LIKE 'TRAT*' AND DATO1 = '" + orden + "'"),
                      QStringList{"0"});
        }
        delete f;
        otro.Cerrar();
    }
}

// One user alone: the application edited and saved, then edited and saved again, and once more
// after its date of order was stored in the other form, is never refused.
TEST_F(AplicacionDosUsuarios, UnUsuarioSoloGuardaLaAplicacionVecesSeguidas)
{
    frmMain* f = AbreAplicacion();
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    const QStringList valores = {"6", "8"};
    for (const QString& v : valores) {
        Edita(f, guion, [&](frmNewAplic2& k) {
            orden = k.txtDAplic[1]->text().trimmed();
            Teclea(k, kPresion, v);
            Teclea(k, kObservaciones, "Nota " + v);
            QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);
            EXPECT_FALSE(k.isVisible());
        });
    }
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion.Mostrados().isEmpty());
    EXPECT_EQ(Cabecera(), QStringList{"Nota 8|8"});
    delete f;
}

// The application's product lines, both copies' cards open on it: the other copy stores its
// change to a line (before this card was opened, or while it is open); this user changes the
// head's "Velocidad", another line, or the same line, and clicks "Guardar y salir". Only the lines
// this user touched are written: the other's change is kept beside this one's; where both changed
// the same datum this save is refused with the engine's words, the card stays with what was typed
// and the rest as stored now, and its next "Guardar y salir" stores it.
TEST_F(AplicacionDosUsuarios, LasLineasQueOtroGuardoNoSePierden)
{
    enum Accion { Velocidad, BorraCiprod, DosisSpirot };
    struct Caso {
        const char* nombre;
        const char* otro;    // SQL of the other copy on the application's product rows ({app})
        bool antesDeAbrir;   // stored after the main window read the application, before "Editar"
        Accion accion;
        const char* aviso;   // the engine's words; empty: stored at once
        QStringList lineas;  // afterwards
    };
    const QString spirot = "TRATFP1|1SPIROTETRAMAT|", ciprod = "TRATFP2|1CIPRODINIL + FLUDIOXONIL|";
    const char* dosisObsOtro = "UPDATE D_OPC SET DATO7 = '0,5', DATO12 = 'Obs A' WHERE TIPOMUESTREO = 'TRATFP1' AND {app}";
    const Caso casos[] = {
        {"la velocidad con la línea del otro", dosisObsOtro, false, Velocidad, "",
         {ciprod + "1|~", spirot + "0,5|Obs A"}},
        {"la tarjeta abierta tras el cambio del otro", dosisObsOtro, true, Velocidad, "",
         {ciprod + "1|~", spirot + "0,5|Obs A"}},
        {"una línea borrada por el otro", "DELETE FROM D_OPC WHERE TIPOMUESTREO = 'TRATFP2' AND {app}", false, Velocidad,
         "", {spirot + "0,75|~"}},
        {"otra línea borrada por este", dosisObsOtro, false, BorraCiprod, "", {spirot + "0,5|Obs A"}},
        {"la misma dosis", dosisObsOtro, false, DosisSpirot, "usted y otro usuario están intentando cambiar los mismos datos",
         {ciprod + "1|~", spirot + "0,6|Obs A"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        frmMain* f = AbreAplicacion();
        ASSERT_NE(f, nullptr);
        orden = "1";
        const QString app = "CODPARCELA = '012-00045-01-001' AND DATO1 = '1'";
        ASSERT_EQ(Lineas(), QStringList({ciprod + "1|~", spirot + "0,75|~"}));
        if (c.antesDeAbrir) otro.Ejecutar(QString(c.otro).replace("{app}", app));
        ui::GuionUI guion;
        const QString aviso = QString::fromUtf8(c.aviso);
        Edita(f, guion, [&](frmNewAplic2& k) {
            // the card shows the lines as the file holds them
            EXPECT_EQ(Columna(k, "Spirot Plus SC", 1), c.antesDeAbrir ? "0,5 Kg-l/Ha" : "0,75 Kg-l/Ha");
            if (!c.antesDeAbrir) otro.Ejecutar(QString(c.otro).replace("{app}", app));
            switch (c.accion) {
            case Velocidad: Teclea(k, kVelocidad, "5"); break;
            case BorraCiprod:
                Selecciona(k, "Ciprod Top WG");
                guion.MsgBox("¿Eliminar producto Ciprod Top WG?", ui::vbYes);
                QTest::mouseClick(k.cmdGestProd[3], Qt::LeftButton);   // "Eliminar producto"
                break;
            case DosisSpirot:
                EditaLinea(k, guion, "Spirot Plus SC", [](frmNewAProd& p) {
                    TecleaEn(p.txtDatoP[kDosis], "0,6");
                    QTest::mouseClick(p.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
                });
                break;
            }
            if (!aviso.isEmpty()) guion.MsgBox("No se ha guardado la aplicación.");
            QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
            EXPECT_EQ(guion.PasosPendientes(), 0);
            if (aviso.isEmpty()) {
                EXPECT_FALSE(k.isVisible());
                return;
            }
            ASSERT_FALSE(guion.Mostrados().isEmpty());
            EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
            EXPECT_TRUE(k.isVisible());
            // what was typed stays; what this user did not change shows what the other stored
            EXPECT_EQ(Columna(k, "Spirot Plus SC", 1), "0,6 Kg-l/Ha");
            EXPECT_EQ(Columna(k, "Spirot Plus SC", 9), "Obs A");
            EXPECT_EQ(Lineas(), QStringList({ciprod + "1|~", spirot + "0,5|Obs A"}));
            QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir" again
            EXPECT_FALSE(k.isVisible());
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(Lineas(), c.lineas);
        if (c.accion == Velocidad) {
            EXPECT_EQ(FilasDe(otro, "SELECT DATO17 FROM D_OPC WHERE " + app + " AND TIPOMUESTREO = 'TRATFA0'"),
                      QStringList{"5"});
        }
        delete f;
        otro.Cerrar();
    }
}

// One user: "Editar" → the Spirot line → "Editar producto" → "Justificación" → "(Añadir dato a
// lista)" → "Productos Comerciales" → the product renamed → "Aceptar" → "Salir": the dialog and
// the card show the new name with its register number and safety interval, and "Guardar y salir"
// in both keeps the new name in the record.
TEST_F(AplicacionDosUsuarios, ProductoRenombradoDesdeLaFichaSigueRenombrado)
{
    frmMain* f = AbreAplicacion();
    ASSERT_NE(f, nullptr);
    const QString producto = "Spirot Plus SC", guardado = "SPIROT PLUS SC NUEVO";
    const auto procesa = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    ui::GuionUI guion;
    guion.Ventana("frmOpenList", [&](QDialog& d) {
        auto& e = static_cast<frmOpenList&>(d);
        d.show();
        procesa();
        QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(3).center());   // "Productos Comerciales"
        procesa();
        int fila = -1;
        for (int t = 0; t < e.cmbProductos->count() && fila < 0; ++t) {
            Elige(e.cmbProductos, t);
            procesa();
            for (int r = 0; r < e.Adodc1->Filas(); ++r)
                if (e.Adodc1->Valor(r, "NOMBRE_COMERCIAL").toString() == producto) fila = r;
        }
        EXPECT_GE(fila, 0);
        if (fila < 0) return 0;
        const QModelIndex celda = e.Adodc1->index(fila, 2);
        e.DataGrid1->scrollTo(celda);
        QTest::mouseClick(e.DataGrid1->viewport(), Qt::LeftButton, {}, e.DataGrid1->visualRect(celda).center());
        QTest::mouseClick(e.cmdEditar, Qt::LeftButton);
        procesa();
        QTest::keyClick(e.txtNombreComercial, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e.txtNombreComercial, producto + " nuevo");
        QTest::mouseClick(e.cmdAceptarP, Qt::LeftButton);   // "Aceptar"
        procesa();
        QTest::mouseClick(e.cmdSalir, Qt::LeftButton);   // "Salir"
        return 0;
    });
    QStringList dialogo, linea;
    Edita(f, guion, [&](frmNewAplic2& k) {
        EditaLinea(k, guion, producto, [&](frmNewAProd& p) {
            QTest::mouseClick(p.txtDatoP[11], Qt::LeftButton);   // "Justificación"
            procesa();
            QListWidgetItem* anadir = nullptr;
            for (int i = 0; i < p.lstOpc->count(); ++i)
                if (mdlLeeCombos::EsItemAnadirDato(p.lstOpc->item(i)->text())) anadir = p.lstOpc->item(i);
            ASSERT_NE(anadir, nullptr);
            p.lstOpc->setCurrentItem(anadir);
            QTest::keyClick(p.lstOpc, Qt::Key_Return);
            procesa();
            if (p.lstOpc->isVisible()) QTest::keyClick(p.lstOpc, Qt::Key_Escape);
            dialogo = {p.txtDatoP[3]->text().trimmed(), p.txtDatoP[4]->text().trimmed()};
            QTest::mouseClick(p.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
        });
        linea = {Columna(k, guardado, 0), Columna(k, guardado, 6), Columna(k, guardado, 7)};
        QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
        EXPECT_FALSE(k.isVisible());
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(dialogo, QStringList({guardado, "SPIROTETRAMAT"}));
    ASSERT_EQ(linea.size(), 3);
    EXPECT_EQ(linea[0], guardado);
    EXPECT_FALSE(linea[1].isEmpty()) << "sin nº de registro";
    EXPECT_FALSE(linea[2].isEmpty()) << "sin plazo de seguridad";
    EXPECT_EQ(FilasDe(otro, "SELECT DATO3 FROM D_OPC WHERE CODPARCELA = '012-00045-01-001' AND DATO1 = '1' AND "
                            "TIPOMUESTREO = 'TRATFP1'"),
              QStringList{guardado});
    delete f;
}

// One user: "Editar" → the Spirot line → "Editar producto" → "Justificación" → "(Añadir dato a
// lista)" → "Materias Activas" → SPIROTETRAMAT renamed → "Aceptar" → "Salir"; then the dose typed
// in the dialog. The dialog shows the substance by its new name, "Guardar y salir" there leaves the
// card with one Spirot line, and "Guardar y salir" on the card stores the dose typed under the new
// name.
TEST_F(AplicacionDosUsuarios, MateriaRenombradaDesdeLaFichaSigueRenombrada)
{
    frmMain* f = AbreAplicacion();
    ASSERT_NE(f, nullptr);
    const QString producto = "Spirot Plus SC", materia = "SPIROTETRAMAT", nueva = "SPIROTETRAMAT X";
    const auto procesa = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    ui::GuionUI guion;
    guion.Ventana("frmOpenList", [&](QDialog& d) {
        auto& e = static_cast<frmOpenList&>(d);
        d.show();
        procesa();
        int pestania = -1;
        for (int t = 0; t < e.TabStrip1->count(); ++t)
            if (e.TabStrip1->tabText(t) == "Materias Activas") pestania = t;
        EXPECT_GE(pestania, 0);
        if (pestania < 0) return 0;
        QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(pestania).center());
        procesa();
        int fila = -1;
        for (int r = 0; r < e.Adodc1->Filas(); ++r)
            if (e.Adodc1->Valor(r, "MATERIA_ACTIVA").toString() == materia) fila = r;
        EXPECT_GE(fila, 0);
        if (fila < 0) return 0;
        const QModelIndex celda = e.Adodc1->index(fila, 1);
        e.DataGrid1->scrollTo(celda);
        QTest::mouseClick(e.DataGrid1->viewport(), Qt::LeftButton, {}, e.DataGrid1->visualRect(celda).center());
        QTest::mouseClick(e.cmdEditar, Qt::LeftButton);
        procesa();
        EXPECT_EQ(e.txtFormulado->text(), materia);
        QTest::keyClick(e.txtFormulado, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e.txtFormulado, nueva);
        QTest::mouseClick(e.cmdAceptarF, Qt::LeftButton);   // "Aceptar"
        procesa();
        QTest::mouseClick(e.cmdSalir, Qt::LeftButton);   // "Salir"
        return 0;
    });
    QString enDialogo;
    QStringList lineasFicha;
    Edita(f, guion, [&](frmNewAplic2& k) {
        EditaLinea(k, guion, producto, [&](frmNewAProd& p) {
            const auto justificacion = [&] {
                QTest::mouseClick(p.txtDatoP[11], Qt::LeftButton);   // "Justificación"
                procesa();
            };
            justificacion();
            QListWidgetItem* anadir = nullptr;
            for (int i = 0; i < p.lstOpc->count(); ++i)
                if (mdlLeeCombos::EsItemAnadirDato(p.lstOpc->item(i)->text())) anadir = p.lstOpc->item(i);
            ASSERT_NE(anadir, nullptr);
            p.lstOpc->setCurrentItem(anadir);
            QTest::keyClick(p.lstOpc, Qt::Key_Return);
            procesa();
            if (p.lstOpc->isVisible()) QTest::keyClick(p.lstOpc, Qt::Key_Escape);
            // the justification's list once more, left as it was
            justificacion();
            if (p.lstOpc->isVisible()) QTest::keyClick(p.lstOpc, Qt::Key_Escape);
            TecleaEn(p.txtDatoP[kDosis], "0,5");
            enDialogo = p.txtDatoP[4]->text().trimmed();   // "Materia activa"
            QTest::mouseClick(p.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
        });
        for (int i = 0; i < k.lvwProductos->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = k.lvwProductos->topLevelItem(i);
            lineasFicha << it->text(0).trimmed() + "|" + it->text(1).trimmed();
        }
        QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
        EXPECT_FALSE(k.isVisible());
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
    EXPECT_EQ(enDialogo, nueva);
    EXPECT_EQ(lineasFicha.filter(producto).size(), 1) << lineasFicha.join("\n").toStdString();
    EXPECT_EQ(lineasFicha.filter(producto).value(0), producto + "|0,5 Kg-l/Ha") << lineasFicha.join("\n").toStdString();
    EXPECT_EQ(Lineas(), QStringList({"TRATFP2|1CIPRODINIL + FLUDIOXONIL|1|~", "TRATFP1|1SPIROTETRAMAT X|0,5|~"}));
    EXPECT_EQ(FilasDe(otro, "SELECT DATO4 FROM D_OPC WHERE CODPARCELA = '012-00045-01-001' AND DATO1 = '1' AND "
                            "TIPOMUESTREO = 'TRATFP1'"),
              QStringList{nueva});
    delete f;
}

// One user: the save of a changed head datum and a changed line, refused by the file part way
// (the line's row may not be written): nothing of it is stored, the user is told, the card stays
// with what was typed, and once the file takes writes again "Guardar y salir" stores all of it.
TEST_F(AplicacionDosUsuarios, UnGuardadoRechazadoNoQuedaAMedias)
{
    frmMain* f = AbreAplicacion();
    ASSERT_NE(f, nullptr);
    orden = "1";
    const QString app = "CODPARCELA = '012-00045-01-001' AND DATO1 = '1'";
    const QString velocidad = "SELECT DATO17 FROM D_OPC WHERE " + app + " AND TIPOMUESTREO = 'TRATFA0'";
    const QString spirot = "TRATFP1|1SPIROTETRAMAT|", ciprod = "TRATFP2|1CIPRODINIL + FLUDIOXONIL|";
    ui::GuionUI guion;
    Edita(f, guion, [&](frmNewAplic2& k) {
        Teclea(k, kVelocidad, "5");
        EditaLinea(k, guion, "Spirot Plus SC", [](frmNewAProd& p) {
            TecleaEn(p.txtDatoP[kDosis], "0,6");
            QTest::mouseClick(p.cmdSalir[1], Qt::LeftButton);
        });
        SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE UPDATE ON D_OPC WHEN OLD.TIPOMUESTREO = 'TRATFP1' "
                   "BEGIN SELECT RAISE(ABORT, 'escritura rechazada por la prueba'); END");
        guion.MsgBox("");
        QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(k.isVisible());
        EXPECT_EQ(FilasDe(otro, velocidad), QStringList{"4"});
        EXPECT_EQ(Lineas(), QStringList({ciprod + "1|~", spirot + "0,75|~"}));
        EXPECT_EQ(k.txtDAplic[kVelocidad]->text().trimmed(), "5");
        EXPECT_EQ(Columna(k, "Spirot Plus SC", 1), "0,6 Kg-l/Ha");
        SqlDirecto("DROP TRIGGER rechazo_prueba");
        QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir" again
        EXPECT_FALSE(k.isVisible());
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(FilasDe(otro, velocidad), QStringList{"5"});
    EXPECT_EQ(Lineas(), QStringList({ciprod + "1|~", spirot + "0,6|~"}));
    delete f;
}

// One user: a changed head datum and a changed line saved with "Guardar y salir" under each failure
// a save meets for real (another program's write on the file, a full disk, the file replaced by a
// copy): nothing of it is stored, the user is told the cause, and the card stays with what was
// typed. Mended, "Guardar y salir" again stores all of it; a replaced file is never written again
// and "Salir sin guardar" leaves the card.
TEST_F(AplicacionDosUsuarios, UnGuardadoQueElArchivoNoAdmiteNoQuedaAMedias)
{
    orden = "1";
    const QString app = "CODPARCELA = '012-00045-01-001' AND DATO1 = '1'";
    const QString velocidad = "SELECT DATO17 FROM D_OPC WHERE " + app + " AND TIPOMUESTREO = 'TRATFA0'";
    const QString lineas = "SELECT TIPOMUESTREO, DATO7 FROM D_OPC WHERE " + app +
                           " AND TIPOMUESTREO LIKE 'TRATFP*' ORDER BY DATOCLAVE";
    auto enArchivo = [&](const QString& sql) {
        BDatos otra;   // the file as anyone opening it now finds it
        EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
        const QStringList r = FilasDe(otra, sql);
        otra.Cerrar();
        return r;
    };
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        otro.Cerrar();
        std::optional<DiscoPequenio> disco;
        frmMain* f = AbreAplicacion(fallo.enDisco ? &disco : nullptr);
        if (fallo.enDisco && disco && !disco->Montado()) continue;
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        otro.Cerrar();   // the file is looked at afresh each time
        ASSERT_EQ(enArchivo(velocidad), QStringList{"4"});
        const QStringList antes = enArchivo(lineas);
        ASSERT_EQ(antes, (QStringList{"TRATFP2|1", "TRATFP1|0,75"}));
        const bool arreglable = fallo.reintento || fallo.enDisco;
        ui::GuionUI guion;
        Edita(f, guion, [&](frmNewAplic2& k) {
            Teclea(k, kVelocidad, "5");
            EditaLinea(k, guion, "Spirot Plus SC", [](frmNewAProd& p) {
                TecleaEn(p.txtDatoP[kDosis], "0,6");
                QTest::mouseClick(p.cmdSalir[1], Qt::LeftButton);
            });
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox(QString::fromUtf8(fallo.causa), ui::vbCancel);
                QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
                EXPECT_EQ(guion.PasosPendientes(), 0);
            }
            EXPECT_EQ(guion.Mostrados().size(), 1);
            EXPECT_TRUE(k.isVisible());
            EXPECT_EQ(enArchivo(velocidad), QStringList{"4"});
            EXPECT_EQ(enArchivo(lineas), antes);
            EXPECT_EQ(k.txtDAplic[kVelocidad]->text().trimmed(), "5");
            EXPECT_EQ(Columna(k, "Spirot Plus SC", 1), "0,6 Kg-l/Ha");
            QTest::mouseClick(k.cmdSalir[arreglable ? 1 : 0], Qt::LeftButton);
            EXPECT_FALSE(k.isVisible());
        });
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        delete f;
        EXPECT_EQ(enArchivo(velocidad), QStringList{arreglable ? "5" : "4"});
        EXPECT_EQ(enArchivo(lineas), arreglable ? QStringList({"TRATFP2|1", "TRATFP1|0,6"}) : antes);
    }
}

// One user: a changed head datum, then the card left by "Guardar y salir" or by its close box
// ("Sí" to saving), under each failure a save meets for real (another program's write on the
// file, a full disk, the file replaced by a copy): one box tells the cause and asks whether to
// leave without saving; "No" keeps the card with what was typed, "Sí" closes it, and nothing is
// written.
TEST_F(AplicacionDosUsuarios, SalirTrasUnGuardadoQueElArchivoNoAdmitePreguntaYNoEscribe)
{
    orden = "1";
    const QString velocidad = "SELECT DATO17 FROM D_OPC WHERE CODPARCELA = '012-00045-01-001' AND DATO1 = '1' AND "
                              "TIPOMUESTREO = 'TRATFA0'";
    auto enArchivo = [&](const QString& sql) {
        BDatos otra;   // the file as anyone opening it now finds it
        EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
        const QStringList r = FilasDe(otra, sql);
        otra.Cerrar();
        return r;
    };
    struct Salida {
        const char* nombre;
        bool cierre;   // the window's close box; otherwise "Guardar y salir"
    };
    const Salida salidas[] = {{"Guardar y salir", false}, {"cierre de la ventana", true}};
    const QString pregunta = "¿Cerrar la ventana sin guardar?";
    for (const FalloEscritura& fallo : kFallosEscritura) {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        otro.Cerrar();
        std::optional<DiscoPequenio> disco;
        frmMain* f = AbreAplicacion(fallo.enDisco ? &disco : nullptr);
        if (fallo.enDisco && disco && !disco->Montado()) continue;
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        otro.Cerrar();
        for (const Salida& s : salidas) {
            SCOPED_TRACE(std::string(fallo.nombre) + ", " + s.nombre);
            ASSERT_EQ(enArchivo(velocidad), QStringList{"4"});
            ui::GuionUI guion;
            Edita(f, guion, [&](frmNewAplic2& k) {
                Teclea(k, kVelocidad, "5");
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                auto sale = [&](int respuesta) {
                    if (s.cierre) guion.MsgBox("¿Guardar cambios en la ficha", ui::vbYes);
                    guion.MsgBox(pregunta, respuesta);
                    if (s.cierre) k.close();
                    else QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);
                    EXPECT_EQ(guion.PasosPendientes(), 0);
                    const QString mostrado = guion.Mostrados().isEmpty() ? QString() : guion.Mostrados().back().texto;
                    EXPECT_TRUE(mostrado.contains(QString::fromUtf8(fallo.causa))) << mostrado.toStdString();
                };
                sale(ui::vbNo);
                EXPECT_TRUE(k.isVisible());
                EXPECT_EQ(k.txtDAplic[kVelocidad]->text().trimmed(), "5");
                sale(ui::vbYes);
                EXPECT_FALSE(k.isVisible());
            });
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_EQ(enArchivo(velocidad), QStringList{"4"});
        }
        delete f;
    }
}
