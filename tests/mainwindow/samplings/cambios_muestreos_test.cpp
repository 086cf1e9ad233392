// A sampling value reaches its box typed, pasted with Ctrl+V or from the box's own menu, or is
// cut out with Ctrl+X: whichever way, the limits of its datum hold (a value above a maximum is
// refused, one above a usual maximum is coloured and told), the datum derived from it follows,
// and a box of a type without records takes nothing. On the shipped examples: the vegetables'
// "Parral Melón" and the sugar beet's "Vega del Guadalete".
#include <QClipboard>
#include <QTest>

#include "AvisoCasilla.h"
#include "PegadoUI.h"
#include "PruebaMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"

using namespace mdlVariables;

namespace {

const ParcelaEjemplo kMelon{10, "04", "066", "031-00008-01-002", "Parral Melón"};
const ParcelaEjemplo kVega{8, "11", "006", "015-00044-01", "Vega del Guadalete"};

class CambiosMuestreos : public PruebaMuestreos {
protected:
    // Datum n of the parcel's record of that day set to 'valor' (empty: Null) while the window is
    // locked; then the type shown again (its latest record) and the window unlocked.
    bool Prepara(frmMain* f, const ParcelaEjemplo& p, const QString& tipo, int diaJes, int n, const QString& valor)
    {
        if (f->EstadoBD == 1) f->mnuCerrarBD_Click();
        bd.Ejecutar("UPDATE D_MUESTREOS SET DATO" + QString::number(n) + " = " + (valor.isEmpty() ? "Null" : valor) +
                    " WHERE CODPARCELA = '" + p.parc + "' AND TIPOMUESTREO = '" + tipo +
                    "' AND DIAJES = " + QString::number(diaJes));
        f->optMuestreo_Click(Indice(tipo));
        f->mnuAbrirBD_Click();
        return f->EstadoBD == 1 && f->RecFichas[3].Valor("DIAJES").toInt() == diaJes;
    }
    static QString Texto(const QVariant& v) { return v.isNull() ? QStringLiteral("Null") : mdlValores::CStr(v); }
};

}  // namespace

// "Mosca blanca" and "Trips" on the melon parcel: "Ninfas parasitadas (%)" has no warning value,
// so above 100 is refused; "Plantas con adultos (%)" and "Flores ocupadas (%)" warn above 30 and
// keep the value. Each value is put in every way a user has, then the box left and the sheet
// locked: the messages, the box, its colour and what is stored are those typing gives.
TEST_F(CambiosMuestreos, LimitesYAvisosSeCumplenPorCualquierVia)
{
    PreparaBD(kMelon);
    BorraMuestreos(kMelon, "T");
    Inserta(kMelon, "T", 2025, 100, {"50", "1", "", "10"});
    frmMain* f = Abre(kMelon);
    ASSERT_NE(f, nullptr);
    const QString maximo = "El valor excede el máximo para el dato";
    const QString habitual = "El valor excede el máximo habitual = 30";
    struct Regla {
        QString tipo;
        int diaJes, dato;
        QString rotulo, antes, valor;
        QString aviso;     // empty: none
        QString caja;      // the box, trimmed, after the value
        bool rosa;
        QString guardado;  // as stored; "Null" when empty
    };
    const Regla reglas[] = {
        {"B", 2025105, 5, "Ninfas parasitadas (%)", "", "150", maximo, "", false, "Null"},
        {"B", 2025105, 5, "Ninfas parasitadas (%)", "", "100", "", "100", false, "100"},
        {"B", 2025105, 3, "Plantas con adultos (%)", "", "250", habitual, "250", true, "250"},
        {"T", 2025100, 4, "Flores ocupadas (%)", "", "150", habitual, "150", true, "150"},
        {"T", 2025100, 4, "Flores ocupadas (%)", "150", "20", "", "20", false, "20"},
        // emptied: a value above the usual maximum goes, and its colour with it
        {"T", 2025100, 4, "Flores ocupadas (%)", "150", "", "", "", false, "Null"},
    };
    for (const Regla& r : reglas) {
        // a value typed or pasted; an emptied box typed (Delete) or cut
        const std::vector<Via> vias = r.valor.isEmpty() ? std::vector<Via>{Via::Tecleado, Via::CtrlX}
                                                        : std::vector<Via>{Via::Tecleado, Via::CtrlV, Via::MenuPegar};
        for (Via via : vias) {
            SCOPED_TRACE((r.rotulo + " " + r.valor + " " + NombreVia(via)).toStdString());
            ASSERT_TRUE(Prepara(f, kMelon, r.tipo, r.diaJes, r.dato, r.antes));
            ASSERT_EQ(f->lblDElab[r.dato]->text().trimmed(), r.rotulo);
            QLineEdit* caja = f->txtDElabv[r.dato];
            ASSERT_EQ(Fondo(caja) == kRosa, r.antes == "150");
            Foco(caja);
            ui::GuionUI guion;
            if (!r.aviso.isEmpty()) EsperaAviso(guion, r.aviso);
            ASSERT_TRUE(Reemplaza(caja, via, r.valor));
            EXPECT_EQ(caja->text().trimmed(), r.caja);
            EXPECT_EQ(Fondo(caja) == kRosa, r.rosa);
            Desenfoca(caja);   // a usual maximum is told on leaving the box
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            ui::GuionUI cierre;
            EXPECT_TRUE(f->mnuCerrarBD_Click());
            EXPECT_TRUE(cierre.Errores().isEmpty()) << cierre.Errores().join("\n").toStdString();
            EXPECT_EQ(Texto(Lee(kMelon, r.tipo, r.diaJes, r.dato)), r.guardado);
        }
    }
}

// A type without records ("Trips" before its first sampling): whatever reaches a box is told
// with the message that there is no record and leaves the box empty.
TEST_F(CambiosMuestreos, SinRegistroNadaEntraEnLaCaja)
{
    PreparaBD(kMelon);
    BorraMuestreos(kMelon, "T");
    frmMain* f = Abre(kMelon);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("T"));
    ASSERT_EQ(f->NumFichas[3], 0);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    const QString aviso = mdlStdModulo::LeeLiteral("MAINMSG09");
    ASSERT_FALSE(aviso.isEmpty());
    QLineEdit* caja = f->txtDElabv[4];
    const struct {
        const char* via;
        int avisos;   // Ctrl pressed alone is not told; the V it goes with is
        std::function<void()> pon;
    } vias[] = {
        {"tecleado", 1, [&] { QTest::keyClicks(caja, "5"); }},
        {"Ctrl+V", 1, [&] { QTest::keySequence(caja, QKeySequence::Paste); }},
        {"menú Pegar", 1, [&] { ASSERT_TRUE(AccionDelMenu(caja, "Pegar")); }},
    };
    for (const auto& v : vias) {
        SCOPED_TRACE(v.via);
        QApplication::clipboard()->setText("12");
        Foco(caja);
        ui::GuionUI guion;
        for (int i = 0; i < v.avisos; ++i) EsperaAviso(guion, aviso);
        v.pon();
        EXPECT_EQ(caja->text(), "");
        EXPECT_EQ(guion.PasosPendientes(), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    f->mnuCerrarBD_Click();
    EXPECT_EQ(FilasDe(bd, "SELECT DIAJES FROM D_MUESTREOS WHERE CODPARCELA = '" + kMelon.parc +
                              "' AND TIPOMUESTREO = 'T'"),
              QStringList());
}

// "Cleonus" on the sugar-beet parcel, its fifth and last record ("Adultos capturados" 10,70,
// "Adultos acumulados en la campaña" 42,10): the running total follows every change of the
// catches, shown at once and stored, whichever way the catches change.
TEST_F(CambiosMuestreos, ElAcumuladoSigueACadaCambio)
{
    PreparaBD(kVega);
    frmMain* f = Abre(kVega);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("G"));
    ASSERT_EQ(f->cmbFechas[3]->itemText(4).left(9), "Nº 005/5 ");
    const struct {
        Via via;
        QString valor;
        QString total;   // on screen, trimmed
        float guardado;
    } casos[] = {
        {Via::Tecleado, "20", "51,40", 51.4f},
        {Via::CtrlV, "20", "51,40", 51.4f},
        {Via::MenuPegar, "20", "51,40", 51.4f},
        {Via::Tecleado, "", "31,40", 31.4f},
        {Via::CtrlX, "", "31,40", 31.4f},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(NombreVia(c.via)) + " " + c.valor.toStdString());
        if (f->EstadoBD == 1) f->mnuCerrarBD_Click();
        bd.Ejecutar("UPDATE D_MUESTREOS SET DATO5 = 42.1 WHERE CODPARCELA = '" + kVega.parc +
                    "' AND TIPOMUESTREO = 'G' AND DIAJES = 2025135");
        ASSERT_TRUE(Prepara(f, kVega, "G", 2025135, 1, "10.7"));
        ASSERT_EQ(Valor(f, 1), "10,70");
        ASSERT_EQ(Valor(f, 5), "42,10");
        ui::GuionUI guion;
        Foco(f->txtDElabv[1]);
        ASSERT_TRUE(Reemplaza(f->txtDElabv[1], c.via, c.valor));
        EXPECT_EQ(Valor(f, 5), c.total);
        Desenfoca(f->txtDElabv[1]);
        EXPECT_TRUE(f->mnuCerrarBD_Click());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        const QVariant adultos = Lee(kVega, "G", 2025135, 1);
        if (c.valor.isEmpty())
            EXPECT_TRUE(adultos.isNull()) << Texto(adultos).toStdString();
        else
            EXPECT_FLOAT_EQ(adultos.toFloat(), 20.0f);
        EXPECT_NEAR(Lee(kVega, "G", 2025135, 5).toDouble(), c.guardado, 1e-4);
        // the records before it keep their totals
        EXPECT_NEAR(Lee(kVega, "G", 2025121, 5).toDouble(), 31.4, 1e-4);
    }
}

// The cotton's development groups ("D") are set by a click on a box, which writes its "1" and
// empties the other boxes of its group: a paste writes nothing into them, by Ctrl+V or by the
// box's menu, as a typed key writes nothing.
TEST_F(CambiosMuestreos, LosGruposDelAlgodonSoloSePonenConUnClic)
{
    PreparaBD(kAlgodon);
    BorraMuestreos(kAlgodon, "D");
    Inserta(kAlgodon, "D", 2025, 150, {"1", "", "", "", "", "", "1"});
    frmMain* f = Abre(kAlgodon);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("D"));
    ASSERT_EQ(f->NumFichas[3], 1);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* caja = f->txtDElabv[3];
    ASSERT_EQ(Valor(f, 3), "");
    QApplication::clipboard()->setText("1");
    Foco(caja);
    {
        ui::GuionUI guion;
        QTest::keyClicks(caja, "2");
        QTest::keySequence(caja, QKeySequence::Paste);
        EXPECT_EQ(Valor(f, 3), "");
        AccionDelMenu(caja, "Pegar");
        EXPECT_EQ(Valor(f, 3), "");
        EXPECT_EQ(Valor(f, 1), "1");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    // the click sets the group: this box holds "1", the others of its group nothing
    Clic(caja);
    EXPECT_EQ(Valor(f, 3), "1");
    EXPECT_EQ(Valor(f, 1), "");
    EXPECT_EQ(Valor(f, 7), "1");
    EXPECT_TRUE(f->mnuCerrarBD_Click());
    const int diaJes = mdlCampania::ColumnasDeDia(150, 2025, kCampania).DIAJES;
    EXPECT_EQ(Texto(Lee(kAlgodon, "D", diaJes, 3)), "1");
    EXPECT_EQ(Texto(Lee(kAlgodon, "D", diaJes, 1)), "Null");
}

// Garlic, "Los Llanos", the record of 15/05/2025 of "Roya" and of "Trips", unlocked: a value
// pasted over the box's value (a click on the box, then Ctrl+A and Ctrl+V, Shift+Insert, the box's
// own menu's "Seleccionar todo" and "Pegar", or the box emptied and the text dropped on it; undone
// and done again; Tab) is kept as it was pasted
// when the box is left (a number shown with two decimals at least), never with a digit of its own
// doubled as it is lined up. With its unit
// after it, "Bloquear" refuses it quoting it and naming the box, and the record keeps what it had;
// the number alone is stored as pasted.
TEST_F(CambiosMuestreos, AlDejarLaCajaElValorPegadoNoCambia)
{
    const ParcelaEjemplo llanos{15, "14", "060", "012-00019-01", "Los Llanos"};
    constexpr int kDia = 2025135;
    PreparaBD(llanos);
    frmMain* f = Abre(llanos);
    ASSERT_NE(f, nullptr);
    gSepDecimal = ",";
    const struct {
        QString tipo, rotulo, guardado, pegado;
        QString caja;   // the box, trimmed, once left
        bool guarda;
    } casos[] = {
        {"R", "Plantas afectadas (%)", "7.4", "2,5 %", "2,5 %", false},
        {"T", "Trips por planta", "11.1", "12,5 trips/planta", "12,5 trips/planta", false},
        {"R", "Plantas afectadas (%)", "7.4", "2,5", "2,50", true},
        {"T", "Trips por planta", "11.1", "8,375", "8,375", true},
    };
    for (const auto& c : casos) {
        for (Via via : {Via::CtrlV, Via::ShiftInsert, Via::MenuPegar, Via::Soltar}) {
            SCOPED_TRACE((c.tipo + " " + c.pegado + " " + NombreVia(via)).toStdString());
            ASSERT_TRUE(Prepara(f, llanos, c.tipo, kDia, 1, c.guardado));
            ASSERT_EQ(f->lblDElab[1]->text().trimmed(), c.rotulo);
            QLineEdit* caja = f->txtDElabv[1];
            ui::GuionUI guion;
            Foco(caja);
            QTest::mouseClick(caja, Qt::LeftButton);
            ASSERT_TRUE(Reemplaza(caja, via, c.pegado));
            ASSERT_EQ(caja->text().trimmed(), c.pegado);
            // undone and done again, the box holds what was pasted, as it was pasted
            QTest::keySequence(caja, QKeySequence::Undo);
            QTest::keySequence(caja, QKeySequence::Redo);
            ASSERT_EQ(caja->text().trimmed(), c.pegado);
            QTest::keyClick(caja, Qt::Key_Tab);
            if (caja->hasFocus() || !caja->isActiveWindow()) Desenfoca(caja);   // no window manager to move the focus
            EXPECT_EQ(caja->text().trimmed(), c.caja);
            if (!c.guarda)
                guion.MsgBox("El valor «" + c.pegado + "» del dato «" + c.rotulo + "» no se puede guardar tal cual");
            f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
            EXPECT_EQ(f->EstadoBD == 1, !c.guarda);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            EXPECT_FLOAT_EQ(Lee(llanos, c.tipo, kDia, 1).toFloat(),
                            c.guarda ? mdlValores::ANumero(c.pegado) : c.guardado.toFloat());
            if (!c.guarda) caja->setText(c.guardado);   // the user puts the value back
        }
    }
}
