// The message boxes of the windows reached from the main window, shown for real on the test's
// screen as each window shows them, with the window manager reporting each box first narrower
// than the box (as one may while it maps a window): each reads whole, its text inside its label.
#include <QKeyEvent>
#include <QTableWidget>
#include <functional>

#include "../../applications/producto/PruebaProducto.h"
#include "climate/frmHojaClima.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

using CajasMostradas = PruebaProducto;

// The column of the climate grid with that heading.
int Columna(const frmHojaClima& h, const QString& nombre)
{
    for (int c = 0; c < h.DBGrid1->columnCount(); ++c)
        if (h.DBGrid1->horizontalHeaderItem(c)->text().compare(nombre, Qt::CaseInsensitive) == 0) return c;
    return 0;
}

}  // namespace

TEST_F(CajasMostradas, CadaVentanaMuestraSusCajasEnteras)
{
    struct Caso {
        const char* ventana;
        ParcelaEjemplo parcela;
        QStringList textos;   // the boxes it shows, in order
        std::function<void(ui::GuionUI&, frmMain*)> accion;
    };
    const QList<Caso> casos = {
        {"hoja de la parcela",
         kTomate,
         {"¿Quería escribir 1250? El punto se toma como separador decimal: 1,250"},
         [](ui::GuionUI&, frmMain* f) {
             f->tbsDatos->Selecciona(0);
             f->TabStrip1->setCurrentIndex(f->DatosParc[31].PaginaDatoParc - 1);
             f->mnuAbrirBD_Click();
             f->txtDParc[31]->clear();
             Teclea(f->txtDParc[31], "1.250");   // "Capacidad de la balsa (m³)"
             f->mnuCerrarBD_Click();
         }},
        {"hoja de operaciones",
         kTomate,
         {"¿Quería escribir 38450? El punto se toma como separador decimal: 38,450"},
         [](ui::GuionUI&, frmMain* f) {
             ASSERT_TRUE(EligeOperacion(f, "RECOLEC"));
             f->mnuAbrirBD_Click();
             f->txtDOpc[2]->clear();
             Teclea(f->txtDOpc[2], "38.450");   // "Producción (Kg)"
             f->mnuCerrarBD_Click();
         }},
        {"producto de la aplicación",
         kOlivar,
         {"¿Quería escribir 38450? El punto se toma como separador decimal: 38,450"},
         [this](ui::GuionUI& g, frmMain*) {
             clProducto linea = Linea("TRATFP4");
             linea.DatoP(1, "7");
             Dialogo(
                 g, linea,
                 [](frmNewAProd& d) {
                     Elige(d, 3, "Glifos Pro SL");
                     ClicEn(d.txtDatoP[7]);
                     d.txtDatoP[7]->clear();
                     Teclea(d.txtDatoP[7], "38.450");   // the dose
                     Elige(d, 8, "Kg-l/Ha");
                     for (int n : {9, 10}) {
                         ClicEn(d.txtDatoP[size_t(n)]);
                         EligeLinea(d, Lista(d).value(2));
                     }
                     d.cmdSalir[1]->click();
                 },
                 2);
         }},
        {"datos de clima",
         kTomate,
         {"Día duplicado o dato Día no válido", "Día duplicado o dato Día no válido",
          "No se puede suprimir el dato Dia. Para modificarlo, escribir sobre el"},
         [](ui::GuionUI& g, frmMain* f) {
             g.Ventana("frmHojaClima", [](QDialog& d) {
                 auto& h = static_cast<frmHojaClima&>(d);
                 const int nueva = h.DBGrid1->rowCount() - 1;
                 const int dia = Columna(h, "DIAJUL");
                 // a day the year holds already, typed in the new row: refused on leaving the
                 // row, and again on leaving it a second time
                 h.DBGrid1->setCurrentCell(nueva, dia);
                 h.DBGrid1->item(nueva, dia)->setText("1");
                 h.DBGrid1->setCurrentCell(3, dia);
                 h.DBGrid1->setCurrentCell(4, dia);
                 h.DBGrid1->item(nueva, dia)->setText(QString());
                 // the day of a stored row cannot be emptied
                 h.DBGrid1->setCurrentCell(2, dia);
                 QKeyEvent suprimir(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
                 QCoreApplication::sendEvent(h.DBGrid1, &suprimir);
                 h.mnuSalir->trigger();
                 return 0;
             });
             f->mnuEditClima->trigger();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ventana);
        Reinicia();
        frmMain* f = AbreCultivo(c.parcela);
        ASSERT_NE(f, nullptr);
        mdlVariables::gSepDecimal = ",";
        ui::GuionUI g;
        g.MuestraCajas();
        for (const QString& t : c.textos) g.MsgBox(t, t.startsWith("¿") ? ui::vbYes : ui::vbOK);
        c.accion(g, f);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        ASSERT_EQ(g.Mostrados().size(), c.textos.size());
        for (const ui::Mostrado& m : g.Mostrados()) {
            EXPECT_EQ(m.cortado, "") << m.texto.toStdString() << " " << m.tamanio.width() << "x"
                                     << m.tamanio.height() << " (" << m.titulo.toStdString() << ")";
            EXPECT_FALSE(m.tamanio.isEmpty()) << m.texto.toStdString();
        }
    }
}
