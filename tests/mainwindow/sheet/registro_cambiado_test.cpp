// Two users on one data file: the first user's sheet shows an operation unlocked; the second user
// changes the operation's key datum (its product, its labour), which the engine takes for the
// record's identity. The first user's save, change of the record's date or delete is refused,
// and the message says what happened: the record was changed, not deleted, and is named as it is
// stored now; the sheet shows it so, and the first user's next save, change of date or delete
// goes into it, a save or a change of date keeping the second user's datum.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <algorithm>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

class RegistroCambiado : public PruebaVentanaPrincipal {
protected:
    static void PulsaCandado(frmMain* f)
    {
        QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
        ASSERT_NE(candado, nullptr);
        QTest::mouseClick(candado, Qt::LeftButton);
    }
    // Puts 'texto' in place of what the box holds, as the user's keys do.
    static void Teclea(QLineEdit* caja, const QString& texto)
    {
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, texto);
    }
};

TEST_F(RegistroCambiado, ElRechazoDiceQueOtroLoCambioYLoNombraComoEstaGuardado)
{
    struct Caso {
        const char* nombre;
        const char* cultivo;
        int numCultivo;
        QString prov, term, parcela, ident;
        int pestania;                // data tab of the sheet
        QString tipo;                // the operation, by its type and day
        int diaJes;
        QString rotuloA, columnaA;   // the key datum the second user changes
        QString valorA;
        QString rotuloB;             // the datum the first user types, first and then again
        QString tecleadoB, deNuevoB;
        QString nombreAhora;         // the record as the message names it
        enum { Guarda, CambiaFecha, Elimina } accion;
        QDate fechaB;   // of a change of date
        int diaJesB;
    };
    const Caso casos[] = {
        {"compra, su producto", "Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama", 5, "XCOMPRA",
         2024355, "Producto", "DATO2", "Orius A", QString::fromUtf8("Descripción"), "ESCRITO EN B", "DE NUEVO EN B",
         "Compra del 20/12/24: Orius A", Caso::Guarda, QDate(), 0},
        {"laboreo, su labor", "Patata", 5, "41", "024", "009-00163-01", QString::fromUtf8("El Cañuelo"), 3, "LABOREO",
         2024015, "Labor", "DATO1", "Pase de cultivador", "Profundidad (cm)", "31", "33",
         "Laboreo del 15/01/24: Pase de cultivador", Caso::Guarda, QDate(), 0},
        {"compra, su producto, y la fecha cambiada", "Horticolas", 10, "04", "902", "012-00045-01-001",
         "Inv. Tomate Rama", 5, "XCOMPRA", 2024355, "Producto", "DATO2", "Orius A", QString::fromUtf8("Descripción"), "",
         "", "Compra del 20/12/24: Orius A", Caso::CambiaFecha, QDate(2024, 12, 22), 2024357},
        {"laboreo, su labor, y la operación eliminada", "Patata", 5, "41", "024", "009-00163-01",
         QString::fromUtf8("El Cañuelo"), 3, "LABOREO", 2024015, "Labor", "DATO1", "Pase de cultivador",
         "Profundidad (cm)", "", "", "Laboreo del 15/01/24: Pase de cultivador", Caso::Elimina, QDate(), 0},
    };
    // "Editar" on the record shown, the date given in the dialog
    const auto cambiaFecha = [](frmMain* f, ui::GuionUI& g, const QDate& fecha) {
        g.Ventana("frmIntroFecha", [fecha](QDialog& d) {
            auto& dlg = static_cast<frmIntroFecha&>(d);
            dlg.dtpFecha->setDate(fecha);
            dlg.cmdAceptar->click();
            return 1;
        });
        QTest::mouseClick(f->cmdEditFecha[2], Qt::LeftButton);
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoEntorno();
        const QString ruta = CopiaEjemplo(c.cultivo);
        ASSERT_FALSE(ruta.isEmpty());
        frmMain* f = Abre(c.numCultivo);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, c.prov, c.term, 2024, c.parcela, c.ident));
        QTabBar* barra = f->tbsDatos->barra;
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(c.pestania).center());
        ASSERT_EQ(f->FichaActual, 2);
        Recordset& rs = f->RecFichas[2];
        bool hallada = false;
        for (int i = 0; i < f->cmbFechas[2]->count() && !hallada; ++i) {
            Elige(f->cmbFechas[2], i);
            hallada = rs.Valor("TIPOMUESTREO").toString() == c.tipo && rs.Valor("DIAJES").toInt() == c.diaJes;
        }
        ASSERT_TRUE(hallada);
        ASSERT_NE(CajaOpc(f, c.rotuloA), nullptr);
        const QString valorAntes = CajaOpc(f, c.rotuloA)->text();
        ASSERT_NE(valorAntes, c.valorA);
        QLineEdit* cajaB = CajaOpc(f, c.rotuloB);
        ASSERT_NE(cajaB, nullptr);
        const QString columnaB = "DATO" + QString::number(int(std::find(f->txtDOpc.begin(), f->txtDOpc.end(), cajaB) - f->txtDOpc.begin()));
        const QString textoB = cajaB->text();

        BDatos otro;   // the other user's copy of the program
        ASSERT_EQ(otro.AbrirGrupo(ruta), 1);
        const QString donde = QString("CODPARCELA = '%1' AND TIPOMUESTREO = '%2' AND DIAJES = %3")
                                  .arg(c.parcela, c.tipo)
                                  .arg(c.diaJes);
        const QStringList filas = FilasDe(otro, "SELECT _rowid_ FROM D_OPC WHERE " + donde);
        ASSERT_EQ(filas.size(), 1);
        const QString fila = filas[0];
        auto guardado = [&](const QString& columna) {
            return FilasDe(otro, "SELECT " + columna + " FROM D_OPC WHERE _rowid_ = " + fila).value(0);
        };

        const bool teclea = c.accion == Caso::Guarda;
        PulsaCandado(f);
        ASSERT_EQ(f->EstadoBD, 1);
        if (teclea) {
            Teclea(cajaB, c.tecleadoB);
            ASSERT_EQ(cajaB->text(), c.tecleadoB);
        }
        // the other user's sheet saves the new key datum, with the key it gives the record
        otro.conexion()->ejecuta("UPDATE D_OPC SET " + c.columnaA + " = '" + c.valorA + "', DATOCLAVE = '" + c.valorA +
                                 "' WHERE _rowid_ = " + fila);
        {
            ui::GuionUI g;
            if (teclea) {
                g.MsgBox("No se puede guardar la ficha.");
                PulsaCandado(f);
            } else if (c.accion == Caso::CambiaFecha) {
                g.MsgBox("No se ha cambiado la fecha.");
                cambiaFecha(f, g, c.fechaB);
            } else {
                g.MsgBox(QString::fromUtf8("¿Eliminar ficha Seleccionada?"), ui::vbYes);
                g.MsgBox("No se ha eliminado la ficha.");
                QTest::mouseClick(f->cmdDelMuestr[2], Qt::LeftButton);
            }
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            ASSERT_FALSE(g.Mostrados().isEmpty());
            const QString texto = g.Mostrados().back().texto;
            if (teclea) {
                EXPECT_TRUE(texto.contains("Lo tecleado no se ha guardado")) << texto.toStdString();
            }
            EXPECT_TRUE(texto.contains("Otro usuario ha cambiado este registro")) << texto.toStdString();
            EXPECT_TRUE(texto.contains(QString::fromUtf8("«") + c.nombreAhora + QString::fromUtf8("»")))
                << texto.toStdString();
            EXPECT_FALSE(texto.contains("El registro se ha eliminado")) << texto.toStdString();
        }
        EXPECT_EQ(guardado("DIAJES"), QString::number(c.diaJes));
        EXPECT_EQ(f->EstadoBD, teclea ? -1 : 1);   // the lock saved, or the navigator left it open
        EXPECT_EQ(guardado(c.columnaA), c.valorA);
        EXPECT_EQ(guardado(columnaB), textoB);
        // the sheet shows the record as stored now
        ASSERT_NE(CajaOpc(f, c.rotuloA), nullptr);
        EXPECT_EQ(CajaOpc(f, c.rotuloA)->text(), c.valorA);
        ASSERT_NE(CajaOpc(f, c.rotuloB), nullptr);
        EXPECT_EQ(CajaOpc(f, c.rotuloB)->text(), textoB);
        EXPECT_EQ(rs.Valor("DATOCLAVE").toString(), c.valorA);
        if (!teclea) {
            // moved again, it moves, with the other user's datum; deleted again, it goes
            ui::GuionUI g;
            if (c.accion == Caso::CambiaFecha) {
                cambiaFecha(f, g, c.fechaB);
            } else {
                g.MsgBox(QString::fromUtf8("¿Eliminar ficha Seleccionada?"), ui::vbYes);
                QTest::mouseClick(f->cmdDelMuestr[2], Qt::LeftButton);
            }
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            if (c.accion == Caso::CambiaFecha) {
                EXPECT_TRUE(g.Mostrados().isEmpty()) << g.Textos().join('\n').toStdString();
                EXPECT_EQ(guardado("DIAJES"), QString::number(c.diaJesB));
                EXPECT_EQ(guardado(c.columnaA), c.valorA);
            } else {
                EXPECT_EQ(g.Mostrados().size(), 1) << g.Textos().join('\n').toStdString();
                EXPECT_EQ(FilasDe(otro, "SELECT _rowid_ FROM D_OPC WHERE _rowid_ = " + fila), QStringList());
            }
            otro.Cerrar();
            ui::GuionUI cierre;
            cierre.AceptaMensajes(ui::vbNo);
            f->close();
            delete f;
            continue;
        }
        {
            // typed again, the lock saves it into the record, the other user's datum kept
            ui::GuionUI g;
            PulsaCandado(f);
            ASSERT_EQ(f->EstadoBD, 1);
            Teclea(CajaOpc(f, c.rotuloB), c.deNuevoB);
            PulsaCandado(f);
            EXPECT_EQ(f->EstadoBD, -1);
            EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join('\n').toStdString();
            EXPECT_TRUE(g.Mostrados().isEmpty()) << g.Textos().join('\n').toStdString();
        }
        EXPECT_EQ(guardado(columnaB), c.deNuevoB);
        EXPECT_EQ(guardado(c.columnaA), c.valorA);
        otro.Cerrar();
        {
            ui::GuionUI g;
            g.AceptaMensajes(ui::vbNo);
            f->close();
            delete f;
        }
    }
}
