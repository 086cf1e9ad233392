// A record shown is that record alone: the boxes a record is read into keep nothing of the record
// or parcel shown before in their edit history, so that Ctrl+Z or the box's own "Deshacer" never
// brings another record's text back into the record shown, and so into what is stored. On the
// sugar beet's shipped example, with the lock, the tabs, the record buttons and the keys a user has.
#include <QCheckBox>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "../samplings/PruebaMuestreos.h"
#include "PegadoUI.h"
#include "core/ValorTecleado.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/sheets/frmNuevaFecha.h"

using namespace mdlVariables;

namespace {

const ParcelaEjemplo kVega{8, "11", "006", "015-00044-01", "Vega del Guadalete"};
const ParcelaEjemplo kLlanos{8, "11", "020", "041-00090-01", "Los Llanos"};

class DeshacerRegistro : public PruebaMuestreos {
protected:
    // The lock of the toolbar, clicked.
    static void PulsaCandado(frmMain* f)
    {
        QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
        ASSERT_NE(candado, nullptr);
        QTest::mouseClick(candado, Qt::LeftButton);
    }
    // A tab of the data tabs, clicked.
    static void PulsaPestania(frmMain* f, int indice)
    {
        QTabBar* barra = f->tbsDatos->barra;
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
    }
    // The parcel's node of the parcel tree, clicked (its municipality opened first by its arrow).
    static void PulsaParcelaEnElArbol(frmMain* f, const ParcelaEjemplo& p)
    {
        if (!f->chkVerArbol->isChecked()) QTest::mouseClick(f->chkVerArbol, Qt::LeftButton);
        QTreeWidget* arbol = f->trvParcelas;
        const QString clave = "k" + p.prov + "-" + p.term + "-" + p.parc;
        if (!mdlLeeCombos::BuscaNodo(arbol, clave)) {
            QTreeWidgetItem* municipio = mdlLeeCombos::BuscaNodo(arbol, "k" + p.prov + "-" + p.term);
            ASSERT_NE(municipio, nullptr);
            arbol->scrollToItem(municipio);
            const QRect r = arbol->visualItemRect(municipio);
            QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                              QPoint(r.left() - arbol->indentation() / 2, r.center().y()));
        }
        QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(arbol, clave);
        ASSERT_NE(n, nullptr);
        arbol->scrollToItem(n);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(n).center());
    }
    // The shown box of a datum by its caption.
    static QLineEdit* CajaOpc(frmMain* f, const QString& rotulo)
    {
        for (int n = 1; n < int(f->txtDOpc.size()); ++n)
            if (!f->txtDOpc[n]->isHidden() && f->DatoOpc(n).rotulo.trimmed() == rotulo) return f->txtDOpc[n];
        return nullptr;
    }
    static QLineEdit* CajaParcela(frmMain* f, const QString& rotulo)
    {
        for (int n = 1; n < int(f->txtDParc.size()) && n < int(f->lblDParc.size()); ++n)
            if (f->lblDParc[n]->text().trimmed() == rotulo) return f->txtDParc[n];
        return nullptr;
    }
    // The two ways to undo in a box: Ctrl+Z, and the box's own menu "Deshacer".
    enum class Deshacer { CtrlZ, Menu };
    // The box, given the focus, undone the given way: it is to show what it showed before (the
    // record's own value); the menu is not even to offer "Deshacer".
    static void NadaQueDeshacer(QLineEdit* caja, Deshacer via, const QString& rotulo)
    {
        SCOPED_TRACE(rotulo.toStdString() + (via == Deshacer::CtrlZ ? " Ctrl+Z" : " menú Deshacer"));
        const QString antes = caja->text();
        Foco(caja);
        if (via == Deshacer::CtrlZ)
            QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier);
        else
            EXPECT_FALSE(AccionDelMenu(caja, "Deshacer")) << "el menú deshace hasta «" << caja->text().toStdString() << "»";
        EXPECT_EQ(caja->text(), antes);
    }
    QVariant LeeOpc(const ParcelaEjemplo& p, const QString& tipo, int diaJes, int n)
    {
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(n) + " FROM D_OPC WHERE CODPARCELA = '" + p.parc +
                                     "' AND TIPOMUESTREO = '" + tipo + "' AND DIAJES = " + QString::number(diaJes));
        if (rs.Eof()) return QVariant(QStringLiteral("<sin fila>"));
        return rs.Valor("DATO" + QString::number(n));
    }
    QVariant LeeParcela(const ParcelaEjemplo& p, int n)
    {
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(n) + " FROM D_PARCELAS WHERE CODPARCELA = '" +
                                     p.parc + "' AND ANIO = " + QString::number(kCampania));
        if (rs.Eof()) return QVariant(QStringLiteral("<sin fila>"));
        return rs.Valor("DATO" + QString::number(n));
    }
};

}  // namespace

// "Operaciones" → the harvest of 10/07/25 (954000 kg, delivery note A-01201) → unlocked → "Nuevo"
// harvest of 20/07/2025 → Ctrl+Z in "Nº de albarán", "Deshacer" in "Producción (Kg)" → locked:
// the new harvest stays empty, the first keeps its own data.
TEST_F(DeshacerRegistro, UnaRecoleccionNuevaNoRecuperaLosDatosDeLaAnterior)
{
    frmMain* f = Abre(kVega, false);
    ASSERT_NE(f, nullptr);
    PulsaPestania(f, 3);   // "Operaciones"
    ASSERT_EQ(f->FichaActual, 2);
    ASSERT_TRUE(EligeOperacion(f, "RECOLEC"));
    ASSERT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2025191);
    ASSERT_NE(CajaOpc(f, "Nº de albarán"), nullptr);
    ASSERT_EQ(CajaOpc(f, "Nº de albarán")->text(), "A-01201");
    ASSERT_EQ(CajaOpc(f, "Producción (Kg)")->text(), "954000");
    PulsaCandado(f);
    ASSERT_EQ(f->EstadoBD, 1);

    ui::GuionUI guion;
    guion.Ventana("frmNuevaFecha", [](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        for (int i = 0; i < dlg.cmbOpc->count(); ++i)
            if (gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt()) == "RECOLEC") dlg.cmbOpc->setCurrentIndex(i);
        dlg.DTP1->setDate(QDate(2025, 7, 20));
        dlg.cmdAceptar->click();
        return 1;
    });
    QTest::mouseClick(f->cmdNuevoMuest[2], Qt::LeftButton);
    ASSERT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2025201);
    ASSERT_EQ(f->EstadoBD, 1);
    const struct {
        const char* rotulo;
        Deshacer via;
    } cajas[] = {{"Nº de albarán", Deshacer::CtrlZ}, {"Producción (Kg)", Deshacer::Menu}};
    for (const auto& c : cajas) {
        QLineEdit* caja = CajaOpc(f, c.rotulo);
        ASSERT_NE(caja, nullptr) << c.rotulo;
        EXPECT_EQ(caja->text(), "");
        NadaQueDeshacer(caja, c.via, c.rotulo);
    }
    PulsaCandado(f);
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // Producción (Kg) is datum 2, Nº de albarán datum 7
    EXPECT_TRUE(LeeOpc(kVega, "RECOLEC", 2025201, 2).isNull()) << LeeOpc(kVega, "RECOLEC", 2025201, 2).toString().toStdString();
    EXPECT_TRUE(LeeOpc(kVega, "RECOLEC", 2025201, 7).isNull()) << LeeOpc(kVega, "RECOLEC", 2025201, 7).toString().toStdString();
    EXPECT_EQ(LeeOpc(kVega, "RECOLEC", 2025191, 2).toString(), "954000");
    EXPECT_EQ(LeeOpc(kVega, "RECOLEC", 2025191, 7).toString(), "A-01201");
}

// "Observaciones" of "Vega del Guadalete" → "Los Llanos" in the parcel tree, which has none →
// unlocked → Ctrl+Z there → locked: Los Llanos still has no observations.
TEST_F(DeshacerRegistro, LaFichaDeOtraParcelaNoRecuperaElTextoDeLaAnterior)
{
    PreparaBD(kVega);
    // Observaciones is datum 14 of the sugar beet's parcel sheet
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO14 = 'Encharca en invierno' WHERE CODPARCELA = '" + kVega.parc + "'");
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO14 = Null WHERE CODPARCELA = '" + kLlanos.parc + "'");
    frmMain* f = Abre(kVega, false);
    ASSERT_NE(f, nullptr);
    PulsaPestania(f, 0);   // "Datos Parcela"
    QLineEdit* caja = CajaParcela(f, "Observaciones");
    ASSERT_NE(caja, nullptr);
    ASSERT_EQ(caja->text(), "Encharca en invierno");
    PulsaParcelaEnElArbol(f, kLlanos);
    ASSERT_EQ(f->CodParcela, kLlanos.parc);
    ASSERT_EQ(caja->text(), "");
    PulsaCandado(f);
    ASSERT_EQ(f->EstadoBD, 1);
    NadaQueDeshacer(caja, Deshacer::CtrlZ, "Observaciones");
    PulsaCandado(f);
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_TRUE(LeeParcela(kLlanos, 14).isNull()) << LeeParcela(kLlanos, 14).toString().toStdString();
    EXPECT_EQ(LeeParcela(kVega, 14).toString(), "Encharca en invierno");
}
