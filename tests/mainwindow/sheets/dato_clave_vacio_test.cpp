// The key datum of an operation emptied by the user on the vegetables example, as the user does it
// in the main window: a second tillage on a day that has one, its work emptied from its list or by
// deleting it; and the parcel history after the two tillages of that day have traded their works,
// each row showing its own operation as stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {

// "Parral Melón" has one tillage on 20/01/2025: work "Retranqueo del enarenado", implement
// "Retranqueadora", depth 20.
const QString kProv = "04", kTerm = "066", kParc = "031-00008-01-002", kNombre = "Parral Melón";
const QString kRetranqueo = "Retranqueo del enarenado";
constexpr int kDia = 2025020;
// data of a tillage: 1 work (its key datum), 2 implement, 3 surface, 6 depth, 8 remarks
constexpr int kLabor = 1, kSuperficie = 3, kObservaciones = 8;

class DatoClaveVacio : public PruebaVentanaPrincipal {
protected:
    // The window on the parcel's operations, unlocked, showing a new tillage made on the day of
    // the other one through "Nuevo" and its date dialog.
    frmMain* AbreConSegundoLaboreo()
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        ruta = CopiaEjemplo("Horticolas");
        frmMain* f = ruta.isEmpty() ? nullptr : Abre(10);
        if (!f || !IrA(f, kProv, kTerm, 2024, kParc, kNombre)) return nullptr;
        gSepDecimal = ",";
        f->tbsDatos->Selecciona(4);
        f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
        if (f->EstadoBD != 1) return nullptr;
        ui::GuionUI g;
        g.Ventana("frmNuevaFecha", [](QDialog& d) {
            auto& dlg = static_cast<frmNuevaFecha&>(d);
            for (int i = 0; i < dlg.cmbOpc->count(); ++i)
                if (gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt()) == "LABOREO") dlg.cmbOpc->setCurrentIndex(i);
            dlg.DTP1->setDate(QDate(2025, 1, 20));
            dlg.cmdAceptar->click();
            return 1;
        });
        f->cmdNuevoMuest[2]->click();
        if (!g.Errores().isEmpty() || f->TipoFicha[2] != "LABOREO" || f->RecFichas[2].Valor("DIAJES").toInt() != kDia)
            return nullptr;
        return f;
    }
    // Shows the tillage of the day whose key value is 'clave'.
    static bool Muestra(frmMain* f, const QString& clave)
    {
        for (int i = 0; i < f->cmbFechas[2]->count(); ++i) {
            Elige(f->cmbFechas[2], i);
            if (f->TipoFicha[2] == "LABOREO" && f->RecFichas[2].Valor("DIAJES").toInt() == kDia &&
                f->RecFichas[2].Valor("DATOCLAVE").toString() == clave)
                return true;
        }
        return false;
    }

    // A click on the datum's box opens its list; a double click takes the line.
    static bool EligeEnLista(frmMain* f, int dato, const QString& linea)
    {
        QTest::mouseClick(f->txtDOpc[size_t(dato)], Qt::LeftButton);
        QApplication::processEvents();
        if (f->lstOpc->isHidden()) return false;
        const QList<QListWidgetItem*> l = f->lstOpc->findItems(linea, Qt::MatchExactly);
        if (l.isEmpty()) return false;
        f->lstOpc->scrollToItem(l.first());
        const QPoint p = f->lstOpc->visualItemRect(l.first()).center();
        QTest::mouseClick(f->lstOpc->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstOpc->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
        return f->lstOpc->isHidden();
    }

    // The stored key values of the day's tillages, in order.
    QStringList ClavesDelDia()
    {
        QStringList r;
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return {"<sin base>"};
        Recordset rs = bd.AbreStatic("SELECT DATOCLAVE FROM D_OPC WHERE CODPARCELA = '" + kParc +
                                     "' AND TIPOMUESTREO = 'LABOREO' AND DIAJES = " + QString::number(kDia) +
                                     " ORDER BY DATOCLAVE");
        for (; !rs.Eof(); rs.MoveNext()) r << (rs["DATOCLAVE"].isNull() ? QString("<Null>") : rs["DATOCLAVE"].toString());
        return r;
    }

    // Datum n of the day's tillage whose key value is 'clave', as stored.
    QString Dato(const QString& clave, int n)
    {
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return "<sin base>";
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(n) + " FROM D_OPC WHERE CODPARCELA = '" + kParc +
                                     "' AND TIPOMUESTREO = 'LABOREO' AND DIAJES = " + QString::number(kDia) +
                                     " AND DATOCLAVE = '" + clave + "'");
        return rs.Eof() ? QString("<sin fila>") : rs[0].toString();
    }

    // The history's texts of the day's tillages ("Detalles|Otros detalles"), sorted.
    static QStringList FilasDelDia(frmMain* f)
    {
        QStringList r;
        for (int i = 0; i < f->lvwHistParc->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = f->lvwHistParc->topLevelItem(i);
            if (it->text(0) == "20/01/25" && it->text(2) == "Laboreo") r << it->text(3) + "|" + it->text(4);
        }
        r.sort();
        return r;
    }
    // The same texts composed from the day's tillages as stored: "Detalles" the work and, when
    // there is one, "; " and the implement; "Otros detalles" the depth.
    QStringList ResumenesGuardados()
    {
        QStringList r;
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return {"<sin base>"};
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODPARCELA = '" + kParc +
                                     "' AND TIPOMUESTREO = 'LABOREO' AND DIAJES = " + QString::number(kDia));
        for (; !rs.Eof(); rs.MoveNext()) {
            QString det = rs["DATO1"].isNull() ? QString() : rs["DATO1"].toString();
            if (!rs["DATO2"].isNull()) det += "; " + rs["DATO2"].toString();
            r << det + "|" + (rs["DATO6"].isNull() ? QString() : rs["DATO6"].toString());
        }
        r.sort();
        return r;
    }

    static QStringList Ordenadas(QStringList l)
    {
        l.sort();
        return l;
    }

    QString ruta;
};

}  // namespace

// Emptied from its list ("(Sin dato - Borrar dato)", which writes one blank) or by deleting it
// (Delete, answered Yes), the work is the same empty datum: the key value "---". A second
// emptied work of the type on that day is refused by the record's key and ends silently: the
// record keeps its key value, and no message speaks of a datum the user has just cleared.
TEST_F(DatoClaveVacio, VaciadoDesdeLaListaOConSuprimirEsElMismoDatoVacio)
{
    const struct {
        const char* como;
        bool lista;
    } casos[] = {{"(Sin dato - Borrar dato)", true}, {"Supr", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        frmMain* f = AbreConSegundoLaboreo();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isVisible());
        ASSERT_EQ(ClavesDelDia(), QStringList({"---", kRetranqueo}));
        ui::GuionUI g;
        auto vacia = [&] {
            if (c.lista) {
                ASSERT_TRUE(EligeEnLista(f, kLabor, "(Sin dato - Borrar dato)"));
            } else {
                g.MsgBox("¿Borrar dato seleccionado?", ui::vbYes);
                QTest::keyClick(f->txtDOpc[kLabor], Qt::Key_Delete);
            }
            EXPECT_TRUE(f->txtDOpc[kLabor]->text().trimmed().isEmpty());
        };

        // the new tillage: a work chosen, then emptied
        ASSERT_TRUE(EligeEnLista(f, kLabor, "Aporte de estiércol"));
        ASSERT_EQ(ClavesDelDia(), QStringList({"Aporte de estiércol", kRetranqueo}));
        vacia();
        EXPECT_EQ(ClavesDelDia(), QStringList({"---", kRetranqueo}));

        // the day's other tillage emptied as well
        ASSERT_TRUE(Muestra(f, kRetranqueo));
        vacia();
        EXPECT_EQ(ClavesDelDia(), QStringList({"---", kRetranqueo}));
        for (const QString& t : g.Textos())
            EXPECT_FALSE(t == mdlStdModulo::LeeLiteral("MAINMSG06") || t.contains("mismo dato")) << t.toStdString();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
        EXPECT_NE(f->EstadoBD, 1);
    }
}

// The two tillages of the day trade their works: the first one takes another work and its
// surface and remarks are typed, the second one then takes the work the first one had. After
// "Bloquear" each row of the history shows its own operation as stored, as a new reading of the
// list does, and a click on a row opens the operation it shows.
TEST_F(DatoClaveVacio, CadaFilaDelHistorialMuestraSuPropiaOperacion)
{
    frmMain* f = AbreConSegundoLaboreo();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(FilasDelDia(f), Ordenadas({"|", kRetranqueo + "; Retranqueadora|20"}));
    ui::GuionUI g;

    ASSERT_TRUE(Muestra(f, kRetranqueo));
    ASSERT_TRUE(EligeEnLista(f, kLabor, "Aporte de estiércol"));
    f->txtDOpc[kSuperficie]->setFocus();
    f->txtDOpc[kSuperficie]->selectAll();
    QTest::keyClicks(f->txtDOpc[kSuperficie], "12,5");
    f->txtDOpc[kObservaciones]->setFocus();
    QTest::keyClicks(f->txtDOpc[kObservaciones], "hola");
    ASSERT_TRUE(Muestra(f, "---"));   // the new one; the sheet shown is saved first
    ASSERT_TRUE(EligeEnLista(f, kLabor, kRetranqueo));
    f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
    ASSERT_NE(f->EstadoBD, 1);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();

    ASSERT_EQ(ClavesDelDia(), QStringList({"Aporte de estiércol", kRetranqueo}));
    ASSERT_EQ(ResumenesGuardados(), Ordenadas({"Aporte de estiércol; Retranqueadora|20", kRetranqueo + "|"}));
    ASSERT_EQ(Dato("Aporte de estiércol", kSuperficie), "12,5");
    ASSERT_EQ(Dato("Aporte de estiércol", kObservaciones), "hola");
    EXPECT_EQ(FilasDelDia(f), ResumenesGuardados());

    // a click on each row opens the operation whose data it shows
    for (int i = 0; i < f->lvwHistParc->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = f->lvwHistParc->topLevelItem(i);
        if (it->text(0) != "20/01/25" || it->text(2) != "Laboreo") continue;
        SCOPED_TRACE(it->text(3).toStdString());
        f->lvwHistParc->scrollToItem(it);
        QTest::mouseClick(f->lvwHistParc->viewport(), Qt::LeftButton, {}, f->lvwHistParc->visualItemRect(it).center());
        EXPECT_EQ(f->txtDOpc[kLabor]->text(), it->text(3).section(';', 0, 0));
    }

    // read again, the list shows the same
    const QStringList antes = FilasDelDia(f);
    f->cmdActHistorial[1]->click();
    EXPECT_EQ(FilasDelDia(f), antes);
}
