// Dates, years and numbers typed or pasted into the parcel sheet, on the vegetables example
// opened in the main window: a date datum takes its separators as typed and is stored only when
// it reads as a day, a year datum only with its four digits, a numeric datum only as the number
// its keys give; anything else is put to the user on the datum's page, the sheet stays unlocked
// with what was typed and the stored value is kept.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

const QString kProv = "04", kTerm = "902", kParc = "012-00045-01-001", kNombre = "Inv. Tomate Rama";

class ValoresTecleadosFicha : public PruebaVentanaPrincipal {
protected:
    static void Teclea(QWidget* w, const QString& texto)
    {
        for (const QChar c : texto) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
    QString Guardado(int dato)
    {
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return "<sin base>";
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(dato) + " FROM D_PARCELAS WHERE CODPARCELA = '" +
                                     kParc + "' AND ANIO = 2024");
        return rs.Eof() ? QString("<sin fila>") : rs[0].toString();
    }
    QString ruta;
};

}  // namespace

TEST_F(ValoresTecleadosFicha, FechaAnioYNumeroSeGuardanSoloSiSeLeen)
{
    ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kParc, kNombre));
    mdlVariables::gSepDecimal = ",";
    const int fecha = 53, anio = 7, entero = 18, decimal = 20;
    ASSERT_EQ(f->lblDParc[entero]->text().trimmed(), "Nº de parcela en el cuaderno");
    ASSERT_EQ(f->lblDParc[decimal]->text().trimmed(), "Superficie cultivada (m²)");
    ASSERT_EQ(f->lblDParc[fecha]->text().trimmed(), "Fecha de alta en Producción Integrada");
    ASSERT_EQ(f->lblDParc[anio]->text().trimmed(), "Año de construcción del invernadero");
    const QString avisoFecha = "» del dato «Fecha de alta en Producción Integrada» no es válida. Escríbala como "
                               "día/mes/año, con las cuatro cifras del año (por ejemplo 05/03/2024), o haga clic en "
                               "la casilla para elegirla en el calendario.";
    const QString avisoAnio =
        "» del dato «Año de construcción del invernadero» no es válido. Escriba las cuatro cifras del año (por ejemplo 1998).";
    const QString avisoDecimal = "» del dato «Superficie cultivada (m²)» no se puede guardar tal cual: escríbalo solo "
                                 "con cifras y, si lleva decimales, con la coma decimal (por ejemplo 1250 o 12,5).";
    const QString avisoEntero = "» del dato «Nº de parcela en el cuaderno» no se puede guardar tal cual: escríbalo "
                                "solo con cifras, sin decimales (por ejemplo 1250).";
    struct Caso {
        int dato;
        QString tecleado;   // pasted when it starts with '^'
        QString enCaja;   // what the box holds once typed
        QString aviso;    // the warning on locking; empty when it is stored
    };
    const Caso casos[] = {
        {fecha, "15032024", "15032024", "La fecha «15032024" + avisoFecha},   // digits alone are no date
        {fecha, "31/02/2024", "31/02/2024", "La fecha «31/02/2024" + avisoFecha},
        {fecha, "15/3/24", "15/3/24", "La fecha «15/3/24" + avisoFecha},        // the century is not guessed
        {fecha, "15/03/2024", "15/03/2024", ""},
        {anio, "95", "95", "El año «95" + avisoAnio},
        {anio, "20245", "20245", "El año «20245" + avisoAnio},
        {anio, "19/98", "1998", ""},   // a year takes only digits
        {decimal, "^1.250", "1.250", "El valor «1.250" + avisoDecimal},   // 1250 or 1,25: not guessed
        {decimal, "^12 m2", "12 m2", "El valor «12 m2" + avisoDecimal},
        {decimal, "^-3", "-3", "El valor «-3" + avisoDecimal},
        {decimal, "^7.25", "7.25", ""},
        {decimal, "1.2", "1,2", ""},
        {entero, "^12,5", "12,5", "El valor «12,5" + avisoEntero},
        {entero, "^12", "12", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        QLineEdit* caja = f->txtDParc[size_t(c.dato)];
        const QString antes = Guardado(c.dato);
        const int pagina = f->DatosParc[size_t(c.dato)].PaginaDatoParc;
        f->TabStrip1->setCurrentIndex(0);
        if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        caja->clear();
        if (c.tecleado.startsWith('^'))
            caja->insert(c.tecleado.mid(1));
        else
            Teclea(caja, c.tecleado);
        EXPECT_EQ(caja->text(), c.enCaja);
        ui::GuionUI guion;
        if (!c.aviso.isEmpty()) guion.MsgBox(c.aviso);
        EXPECT_EQ(f->mnuCerrarBD_Click(), c.aviso.isEmpty());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        if (c.aviso.isEmpty()) {
            EXPECT_EQ(Guardado(c.dato), c.enCaja);
        } else {
            // nothing stored; the datum's page is shown with what was typed, the sheet unlocked
            EXPECT_EQ(Guardado(c.dato), antes);
            EXPECT_EQ(f->TabStrip1->currentIndex(), pagina - 1);
            EXPECT_EQ(caja->text(), c.enCaja);
            EXPECT_EQ(f->EstadoBD, 1);
            caja->setText(antes);   // the user puts the value back
        }
    }
}
