// Sampling values on the vegetables example opened in the main window: a pasted value is read as
// the same keys typed and stored only when it reads as a number, otherwise the user is told which
// datum and how to write it, and the sheet stays unlocked; a value selected in its box is replaced by the
// digits typed over it; the decimals of a value beyond the two the sheet shows are neither cut
// from what is typed nor from what is stored.
#include <QApplication>

#include "PruebaMuestreos.h"

using namespace mdlVariables;

namespace {

class ValoresTecleadosMuestreos : public PruebaMuestreos {
protected:
    // The tomato parcel's only "B" sampling, holding 'dato1' as its first datum, shown unlocked.
    frmMain* AbreB(const QString& dato1)
    {
        PreparaBD(kTomate);
        BorraMuestreos(kTomate, "B");
        Inserta(kTomate, "B", 2024, 264, {dato1});
        frmMain* f = Abre(kTomate);
        if (!f) return nullptr;
        f->optMuestreo_Click(Indice("B"));
        if (f->NumFichas[3] != 1) return nullptr;
        diaJes = f->RecFichas[3].Valor("DIAJES").toInt();
        f->mnuAbrirBD_Click();
        return f->EstadoBD == 1 ? f : nullptr;
    }
    int diaJes = 0;
};

}  // namespace

TEST_F(ValoresTecleadosMuestreos, LoPegadoSeGuardaSoloSiSeLeeComoTecleado)
{
    frmMain* f = AbreB("50");
    ASSERT_NE(f, nullptr);
    gSepDecimal = ",";
    QLineEdit* caja = f->txtDElabv[1];
    const QString dato = f->lblDElab[1]->text().trimmed();
    ASSERT_FALSE(dato.isEmpty());
    // what a paste comes to: stored; put to the user on locking (nothing stored, the sheet stays
    // unlocked with it); refused as it is pasted (too many digits); asked about as a thousands mark
    enum Que { Guarda, Rechaza, NoCabe, Pregunta };
    struct Caso {
        QString pegado;
        Que que;
        float guardado;
    };
    const QString enorme = "123456789012345678901234567890123456789012345";
    const Caso casos[] = {
        {"1.250", Pregunta, 1250.0f},   // read as typed: a point before three digits is asked about
        {"1.250,5", Guarda, 1250.5f},   // read as typed: the point a thousands mark
        {"abc", Rechaza, 1250.5f},
        {"-3", Rechaza, 1250.5f},       // no sign is typed either
        {"1e5", Rechaza, 1250.5f},
        {"12345678", NoCabe, 1250.5f},  // more digits than a value keeps
        {enorme, NoCabe, 1250.5f},      // never infinity
        {"12,5", Guarda, 12.5f},
        {" 44 ", Guarda, 44.0f},
        {"7.25", Guarda, 7.25f},
        {"1234567", Guarda, 1234567.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
        ui::GuionUI guion;
        if (c.que == NoCabe)
            guion.Nota("El número «" + c.pegado + "» no cabe en la casilla «" + dato +
                         "», que admite como mucho 7 cifras: no se ha pegado.");
        const QString antes = caja->text();
        caja->selectAll();
        caja->insert(c.pegado);
        QApplication::processEvents();   // a paste refused is told once the edit is over
        if (c.que == NoCabe) {
            EXPECT_EQ(caja->text(), antes);
        }
        if (c.que == Rechaza)
            guion.MsgBox("El valor «" + c.pegado.trimmed() + "» del dato «" + dato +
                         "» no se puede guardar tal cual: escríbalo solo con cifras (como mucho 7) y, si lleva "
                         "decimales, con la coma decimal (por ejemplo 1250 o 12,5).");
        if (c.que == Pregunta) guion.MsgBox("«" + dato + "»: ¿Quería escribir 1250?", ui::vbYes);
        EXPECT_EQ(f->mnuCerrarBD_Click(), c.que != Rechaza);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_FLOAT_EQ(Lee(kTomate, "B", diaJes, 1).toFloat(), c.guardado);
        if (c.que == Rechaza) {
            EXPECT_EQ(f->EstadoBD, 1);
            EXPECT_EQ(caja->text(), c.pegado);
            caja->setText(antes);   // the user puts the value back
        }
    }
    // a stored value the keys could not give is shown and saved again untouched
    bd.Ejecutar("UPDATE D_MUESTREOS SET DATO1 = -2 WHERE CODPARCELA = '" + kTomate.parc +
                "' AND TIPOMUESTREO = 'B'");
    f->optMuestreo_Click(Indice("B"));
    if (f->EstadoBD != 1) f->mnuAbrirBD_Click();
    ASSERT_EQ(caja->text().trimmed(), "-2");
    ui::GuionUI guion;
    EXPECT_TRUE(f->mnuCerrarBD_Click());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", diaJes, 1).toFloat(), -2.0f);
}

// A value of seven characters selected in its box (as it is when the box takes the focus) is
// replaced by what is typed over it, as any shorter value is.
TEST_F(ValoresTecleadosMuestreos, UnValorSeleccionadoSeReemplazaAlTeclear)
{
    frmMain* f = AbreB("1234567");
    ASSERT_NE(f, nullptr);
    gSepDecimal = ",";
    QLineEdit* caja = f->txtDElabv[1];
    for (const QString& guardado : {QString("1234567"), QString("12,3456"), QString("35")}) {
        SCOPED_TRACE(guardado.toStdString());
        caja->setText(guardado);
        Foco(f->txtDElabv[2]);
        Foco(caja);
        ASSERT_EQ(caja->selectedText(), guardado);
        Teclea(caja, "8");
        EXPECT_EQ(caja->text(), "8");
    }
    Teclea(caja, "1234567");
    EXPECT_EQ(caja->text(), "8123456");   // the seven characters a value keeps
    EXPECT_TRUE(f->mnuCerrarBD_Click());
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", diaJes, 1).toFloat(), 8123456.0f);
}

// A record merely shown unlocked and locked again keeps its values as stored, however many
// decimals they hold; a value typed with three decimals is stored with them.
TEST_F(ValoresTecleadosMuestreos, LosDecimalesNoSeCortan)
{
    frmMain* f = AbreB("50");
    ASSERT_NE(f, nullptr);
    gSepDecimal = ",";
    f->mnuCerrarBD_Click();
    bd.Ejecutar("UPDATE D_MUESTREOS SET DATO2 = 0.125, DATO3 = 3.3333 WHERE CODPARCELA = '" + kTomate.parc +
                "' AND TIPOMUESTREO = 'B'");
    f->optMuestreo_Click(Indice("B"));
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    EXPECT_EQ(f->txtDElabv[2]->text().trimmed(), "0,12");   // the sheet shows two decimals
    EXPECT_TRUE(f->mnuCerrarBD_Click());
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", diaJes, 2).toFloat(), 0.125f);
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", diaJes, 3).toFloat(), 3.3333f);

    f->mnuAbrirBD_Click();
    QLineEdit* caja = f->txtDElabv[4];
    Foco(caja);
    Teclea(caja, "0,375");
    Foco(f->txtDElabv[5]);   // leaving the box lines the value up
    EXPECT_EQ(caja->text().trimmed(), "0,375");
    Foco(caja);
    Teclea(caja, "2,5");     // two decimals or fewer line up as before
    Foco(f->txtDElabv[5]);
    EXPECT_EQ(caja->text(), mdlFunciones::AlineaNumero("2,5", 48));
    Foco(caja);
    Teclea(caja, "1,875");
    Foco(f->txtDElabv[5]);
    EXPECT_TRUE(f->mnuCerrarBD_Click());
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", diaJes, 4).toFloat(), 1.875f);
    EXPECT_FLOAT_EQ(Lee(kTomate, "B", diaJes, 2).toFloat(), 0.125f);
}
