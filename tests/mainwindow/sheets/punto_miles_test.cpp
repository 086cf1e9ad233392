// A point typed as a thousands mark, on the vegetables example opened in the main window: where
// more digits follow the point than the datum keeps, the user is asked, naming the datum, which
// number was meant before it is stored; within the datum's decimals, or with a comma typed,
// nothing is asked.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/clAplicacion.h"
#include "applications/frmNewAplic2.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

const QString kProvPuntoMiles = "04", kTermPuntoMiles = "902", kParcPuntoMiles = "012-00045-01-001", kNombrePuntoMiles = "Inv. Tomate Rama";

enum class Donde { Parcela, Operacion, Aplicacion };

struct Caso {
    Donde donde;
    int dato;
    QString tecleado;
    int respuesta;      // to the question; 0 when none is expected
    QString guardado;   // the datum's column afterwards
    QString rotulo;     // the datum's caption, which the question names
};

class PuntoDeMiles : public PruebaVentanaPrincipal {
protected:
    static void Teclea(QWidget* w, const QString& texto)
    {
        for (const QChar c : texto) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
    // A column of the first row of a query on the example as stored.
    QString Lee(const QString& sql)
    {
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return "<sin base>";
        Recordset rs = bd.AbreStatic(sql);
        return rs.Eof() ? QString("<sin fila>") : rs[0].toString();
    }
    // Types into the datum and stores it as the user does; the column as stored.
    QString TecleaYGuarda(const Caso& c)
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        ruta = CopiaEjemplo("Horticolas");
        frmMain* f = ruta.isEmpty() ? nullptr : Abre(10);
        if (!f || !IrA(f, kProvPuntoMiles, kTermPuntoMiles, 2024, kParcPuntoMiles, kNombrePuntoMiles)) return "<sin ventana>";
        mdlVariables::gSepDecimal = ",";
        guion = std::make_unique<ui::GuionUI>();
        if (c.respuesta != 0) {
            const QString sin = QString(c.tecleado).remove('.');
            const QString coma = QString(c.tecleado).replace('.', ',');
            guion->MsgBox("«" + c.rotulo + "»: ¿Quería escribir " + sin + "? El punto se toma como separador decimal: " +
                              coma,
                          c.respuesta);
        }
        const QString parcela = "CODPARCELA = '" + kParcPuntoMiles + "' AND ";
        const QString columna = "DATO" + QString::number(c.dato);
        switch (c.donde) {
        case Donde::Parcela:
            f->TabStrip1->setCurrentIndex(f->DatosParc[size_t(c.dato)].PaginaDatoParc - 1);
            f->mnuAbrirBD_Click();
            f->txtDParc[size_t(c.dato)]->clear();
            Teclea(f->txtDParc[size_t(c.dato)], c.tecleado);
            f->mnuCerrarBD_Click();   // locking stores the sheet
            return Lee("SELECT " + columna + " FROM D_PARCELAS WHERE " + parcela + "ANIO = 2024");
        case Donde::Operacion: {
            if (!EligeOperacion(f, "RECOLEC")) return "<sin recolección>";
            const QString dia = f->RecFichas[2].Valor("DIAJES").toString();
            f->mnuAbrirBD_Click();
            f->txtDOpc[size_t(c.dato)]->clear();
            Teclea(f->txtDOpc[size_t(c.dato)], c.tecleado);
            f->mnuCerrarBD_Click();
            return Lee("SELECT " + columna + " FROM D_OPC WHERE " + parcela + "TIPOMUESTREO = 'RECOLEC' AND DIAJES = " +
                       dia);
        }
        case Donde::Aplicacion: {
            f->tbsDatos->Selecciona(3);
            if (f->cmbFechas[5]->count() == 0) return "<sin aplicación>";
            Elige(f->cmbFechas[5], 0);
            if (!f->AplicActual) return "<sin aplicación>";
            const QString dia = QString::number(f->AplicActual->AnioA * 1000 + f->AplicActual->diaJulA);
            guion->Ventana("frmNewAplic2", [&](QDialog& d) {
                auto& ficha = static_cast<frmNewAplic2&>(d);
                ficha.txtDAplic_Click(c.dato);
                ficha.txtDAplic[size_t(c.dato)]->clear();
                Teclea(ficha.txtDAplic[size_t(c.dato)], c.tecleado);
                ficha.cmdSalir[1]->click();   // "Guardar y salir"
                return 0;
            });
            f->txtDAplic_Click(c.dato);
            return Lee("SELECT " + columna + " FROM D_OPC WHERE " + parcela + "TIPOMUESTREO = 'TRATFA0' AND DIAJES = " +
                       dia);
        }
        }
        return {};
    }

    std::unique_ptr<ui::GuionUI> guion;
    QString ruta;
};

}  // namespace

TEST_F(PuntoDeMiles, SePreguntaSoloMasAllaDeLosDecimalesDelDato)
{
    const Caso casos[] = {
        {Donde::Parcela, 31, "1.250", ui::vbYes, "1250", "Capacidad de la balsa (m³)"},
        {Donde::Parcela, 31, "1.250", ui::vbNo, "1,250", "Capacidad de la balsa (m³)"},
        {Donde::Parcela, 31, "12.5", 0, "12,5", ""},              // within its decimals
        {Donde::Parcela, 31, "1,250", 0, "1,250", ""},            // a comma is meant as the decimal one
        {Donde::Operacion, 2, "38.450", ui::vbYes, "38450", "Producción (Kg)"},   // of a harvest
        {Donde::Operacion, 3, "2.85", 0, "2,85", ""},             // "Rendimiento (Kg/m²)"
        {Donde::Aplicacion, 3, "1.000", ui::vbYes, "1000", "Volumen de caldo (l/Ha)"},
        {Donde::Aplicacion, 3, "1000.5", 0, "1000,5", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString() + " en el dato " + std::to_string(c.dato) + " (" +
                     std::to_string(int(c.donde)) + ")");
        EXPECT_EQ(TecleaYGuarda(c), c.guardado);
        ASSERT_NE(guion, nullptr);
        EXPECT_TRUE(guion->Errores().isEmpty()) << guion->Errores().join("\n").toStdString();
        guion.reset();
    }
}

// A new harvest's production typed with a point and stored as the number the user meant: the
// parcel's history shows it on the record's row as soon as the sheet is stored, as it shows a
// production typed plainly, without choosing the parcel again.
TEST_F(PuntoDeMiles, ElHistorialMuestraLoGuardado)
{
    const struct {
        const char* tecleado;
        int respuesta;   // to the question; 0 when none is expected
        const char* visto;
    } casos[] = {
        {"38.450", ui::vbYes, "38450"},
        {"38.450", ui::vbNo, "38,450"},
        {"38450", 0, "38450"},
    };
    const QDate fecha(2024, 11, 18);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tecleado) + " " + std::to_string(c.respuesta));
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        ruta = CopiaEjemplo("Olivo");
        frmMain* f = ruta.isEmpty() ? nullptr : Abre(mdlPerfilCultivo::NumeroCultivo("Olivo"));
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(IrA(f, "23", "092", 2024, "015-00210-01", "Olivar del Camino"));
        mdlVariables::gSepDecimal = ",";
        ui::GuionUI g;
        f->mnuAbrirBD_Click();
        f->tbsDatos->Selecciona(4);
        g.Ventana("frmNuevaFecha", [&](QDialog& d) {
            auto& dlg = static_cast<frmNuevaFecha&>(d);
            for (int i = 0; i < dlg.cmbOpc->count(); ++i)
                if (mdlVariables::gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt()) == "RECOLEC")
                    dlg.cmbOpc->setCurrentIndex(i);
            dlg.DTP1->setDate(fecha);
            dlg.cmdAceptar->click();
            return 1;
        });
        f->cmdNuevoMuest[2]->click();
        ASSERT_EQ(f->TipoFicha[2], "RECOLEC");
        if (c.respuesta != 0)
            g.MsgBox("¿Quería escribir 38450? El punto se toma como separador decimal: 38,450", c.respuesta);
        f->txtDOpc[2]->clear();   // "Producción (Kg)"
        Teclea(f->txtDOpc[2], c.tecleado);
        f->mnuCerrarBD_Click();   // locking stores the sheet
        QString visto = "<no row>";
        for (int i = 0; i < f->lvwHistParc->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = f->lvwHistParc->topLevelItem(i);
            if (it->text(0) == fecha.toString("dd/MM/yy") && it->text(2) == "Recolección") visto = it->text(3);
        }
        EXPECT_EQ(visto, c.visto);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
}
