// Several analyses of one type on one day: the sheet shows, and stores into, the analysis the user
// made or moved, never the first of that type and day. On the wooded pasture's shipped example,
// whose "Cerca del Pozo" has a decline-pathogen analysis of 15/02/2024 (bulletin PD-2024-0101).
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "../samplings/PruebaMuestreos.h"
#include "core/print/frmIntroFecha.h"
#include "mainwindow/sheets/frmNuevaFecha.h"

using namespace mdlVariables;

namespace {

const ParcelaEjemplo kPozo{14, "21", "007", "017-00009-01", "Cerca del Pozo"};
constexpr int kDia = 2024046;   // 15/02/2024

class AnalisisDelMismoDia : public PruebaMuestreos {
protected:
    static void PulsaCandado(frmMain* f)
    {
        QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
        ASSERT_NE(candado, nullptr);
        QTest::mouseClick(candado, Qt::LeftButton);
    }
    // The header box of the analysis shown captioned so.
    static QLineEdit* Cabecera(frmMain* f, const QString& rotulo)
    {
        for (int i = 1; i < int(f->txtDAnalisisB.size()) && i < int(f->lblDAnalisisB.size()); ++i)
            if (f->lblDAnalisisB[i]->text().trimmed() == rotulo) return f->txtDAnalisisB[i];
        return nullptr;
    }
    // The bulletins of the parcel's decline-pathogen analyses of a day, in the order stored.
    QStringList Boletines(int diaJes)
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT DATOB5 FROM D_ANALISIS WHERE CODPARCELA = '" + kPozo.parc +
                                     "' AND TIPOMUESTREO = 'NEMATOD' AND DIAJES = " + QString::number(diaJes) +
                                     " ORDER BY DATOB5");
        for (; !rs.Eof(); rs.MoveNext()) r << (rs.Valor("DATOB5").isNull() ? QStringLiteral("Null") : rs.Valor("DATOB5").toString());
        return r;
    }
    // The record button "change of date" of the analyses, answered with that date.
    static void CambiaFecha(frmMain* f, const QDate& fecha)
    {
        ui::GuionUI guion;
        guion.Ventana("frmIntroFecha", [fecha](QDialog& d) {
            auto& dlg = static_cast<frmIntroFecha&>(d);
            dlg.dtpFecha->setDate(fecha);
            dlg.cmdAceptar->click();
            return 1;
        });
        QTest::mouseClick(f->cmdEditFecha[4], Qt::LeftButton);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
};

}  // namespace

// "Análisis" → unlocked → "Nuevo" 15/02/2024 "Análisis de patógenos del decaimiento": the sheet
// shows the new, empty analysis, and the bulletin typed goes into it; the shipped one keeps its
// own. Moved to another day and back, the sheet still shows the analysis moved.
TEST_F(AnalisisDelMismoDia, ElAnalisisNuevoOMovidoEsElQueSeMuestraYSeGuarda)
{
    frmMain* f = Abre(kPozo, false);
    ASSERT_NE(f, nullptr);
    QTabBar* barra = f->tbsDatos->barra;
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(4).center());   // "Análisis"
    ASSERT_EQ(f->FichaActual, 4);
    ASSERT_EQ(Boletines(kDia), QStringList({"PD-2024-0101"}));
    PulsaCandado(f);
    ASSERT_EQ(f->EstadoBD, 1);

    ui::GuionUI guion;
    guion.Ventana("frmNuevaFecha", [](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        for (int k = 0; k < dlg.cmbOpc->count(); ++k)
            if (gTiposAnalisis.Valor(0, k + 1) == "NEMATOD") dlg.cmbOpc->setCurrentIndex(k);
        dlg.DTP1->setDate(QDate(2024, 2, 15));
        dlg.cmdAceptar->click();
        return 1;
    });
    QTest::mouseClick(f->cmdNuevoMuest[4], Qt::LeftButton);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    ASSERT_EQ(Boletines(kDia), QStringList({"Null", "PD-2024-0101"}));
    ASSERT_EQ(f->TipoFicha[4], "NEMATOD");
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* boletin = Cabecera(f, "Nº de boletín");
    ASSERT_NE(boletin, nullptr);
    EXPECT_EQ(boletin->text(), "");

    Foco(boletin);
    QTest::keyClick(boletin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(boletin, "PD-2024-0202");
    PulsaCandado(f);
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_EQ(Boletines(kDia), QStringList({"PD-2024-0101", "PD-2024-0202"}));

    // away to another day and back: each time the analysis moved is the one shown
    PulsaCandado(f);
    ASSERT_EQ(f->EstadoBD, 1);
    CambiaFecha(f, QDate(2024, 2, 20));
    EXPECT_EQ(Boletines(kDia), QStringList({"PD-2024-0101"}));
    EXPECT_EQ(Boletines(2024051), QStringList({"PD-2024-0202"}));
    EXPECT_EQ(Cabecera(f, "Nº de boletín")->text(), "PD-2024-0202");
    CambiaFecha(f, QDate(2024, 2, 15));
    EXPECT_EQ(Boletines(kDia), QStringList({"PD-2024-0101", "PD-2024-0202"}));
    EXPECT_EQ(Cabecera(f, "Nº de boletín")->text(), "PD-2024-0202");
    EXPECT_EQ(f->EstadoBD, 1);
}
