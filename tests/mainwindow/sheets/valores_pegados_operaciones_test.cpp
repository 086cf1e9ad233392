// Numbers pasted into the operations sheet, on the vegetables example opened in the main window:
// a numeric datum stores a pasted value only when it reads as the number its keys give; a letter,
// a sign, a thousands mark or decimals in a whole number are put to the user, who keeps the sheet
// unlocked with what was pasted, and the stored value stays.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

namespace {

const QString kProv = "04", kTerm = "902", kParc = "012-00045-01-001", kNombre = "Inv. Tomate Rama";

class ValoresPegadosOperaciones : public PruebaVentanaPrincipal {
protected:
    QString Guardado(int dato)
    {
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return "<sin base>";
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(dato) + " FROM D_OPC WHERE CODPARCELA = '" + kParc +
                                     "' AND TIPOMUESTREO = 'RECOLEC' AND DIAJES = " + dia);
        return rs.Eof() ? QString("<sin fila>") : rs[0].toString();
    }
    QString ruta, dia;
};

}  // namespace

TEST_F(ValoresPegadosOperaciones, LoPegadoEnUnDatoNumericoSeGuardaSoloSiSeLee)
{
    ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, kProv, kTerm, 2024, kParc, kNombre));
    mdlVariables::gSepDecimal = ",";
    f->tbsDatos->Selecciona(4);
    int i = 0;
    for (; i < f->cmbFechas[2]->count(); ++i) {
        Elige(f->cmbFechas[2], i);
        if (f->RecFichas[2].Valor("TIPOMUESTREO").toString() == "RECOLEC") break;
    }
    ASSERT_LT(i, f->cmbFechas[2]->count());
    dia = f->RecFichas[2].Valor("DIAJES").toString();
    const int dias = 1, kilos = 2;
    ASSERT_EQ(f->lblDOpc[size_t(f->FilaOpc[dias])]->text().trimmed(), "Duración de la recolección (días)");
    ASSERT_EQ(f->lblDOpc[size_t(f->FilaOpc[kilos])]->text().trimmed(), "Producción (Kg)");
    const QString avisoKilos = "» del dato «Producción (Kg)» no se puede guardar tal cual: escríbalo solo con cifras y, "
                               "si lleva decimales, con la coma decimal (por ejemplo 1250 o 12,5).";
    const QString avisoDias = "» del dato «Duración de la recolección (días)» no se puede guardar tal cual: escríbalo "
                              "solo con cifras, sin decimales (por ejemplo 1250).";
    struct Caso {
        int dato;
        QString pegado, aviso;   // the warning on locking; empty when it is stored
    };
    const Caso casos[] = {
        {kilos, "38.450", "El valor «38.450" + avisoKilos},   // 38450 or 38,45: not guessed
        {kilos, "38.450,5", "El valor «38.450,5" + avisoKilos},
        {kilos, "38 kg", "El valor «38 kg" + avisoKilos},
        {dias, "3,5", "El valor «3,5" + avisoDias},
        {dias, "-2", "El valor «-2" + avisoDias},
        {kilos, "2.85", ""},
        {kilos, "38450,5", ""},
        {dias, "12", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        const QString antes = Guardado(c.dato);
        if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        QLineEdit* caja = f->txtDOpc[size_t(c.dato)];
        caja->clear();
        caja->insert(c.pegado);
        ui::GuionUI guion;
        if (!c.aviso.isEmpty()) guion.MsgBox(c.aviso);
        EXPECT_EQ(f->mnuCerrarBD_Click(), c.aviso.isEmpty());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        if (c.aviso.isEmpty()) {
            EXPECT_EQ(Guardado(c.dato), c.pegado);
        } else {
            EXPECT_EQ(Guardado(c.dato), antes);
            EXPECT_EQ(caja->text(), c.pegado);
            EXPECT_EQ(f->EstadoBD, 1);
            caja->setText(antes);   // the user puts the value back
        }
    }
}
