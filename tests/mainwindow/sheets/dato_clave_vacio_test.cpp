// The key datum of an operation on the vegetables example, as the user changes it in the main
// window: typed, pasted (Ctrl+V or the box's own "Pegar"), cut, chosen from its list or deleted,
// the record's key follows the datum as stored, a key another operation of the type holds that
// day is refused, and an emptied datum whose empty key is taken goes back to what it was; quotes
// never reach the sheet's text boxes; and the parcel history after the two tillages of a day have
// traded their works, each row showing its own operation as stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include "PegadoUI.h"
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
const QString kProvDatoClaveVacio = "04", kTermDatoClaveVacio = "066", kParcDatoClaveVacio = "031-00008-01-002", kNombreDatoClaveVacio = "Parral Melón";
const QString kRetranqueo = "Retranqueo del enarenado";
constexpr int kDia = 2025020;
// data of a tillage: 1 work (its key datum), 2 implement, 3 surface, 6 depth, 8 remarks
constexpr int kLabor = 1, kSuperficie = 3, kObservaciones = 8;

class DatoClaveVacio : public PruebaVentanaPrincipal {
protected:
    // The window on the parcel, unlocked, on the tab given (4 "Operaciones", 6 "Otras").
    frmMain* AbreDesbloqueada(int pestania)
    {
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        ruta = CopiaEjemplo("Horticolas");
        frmMain* f = ruta.isEmpty() ? nullptr : Abre(10);
        if (!f || !IrA(f, kProvDatoClaveVacio, kTermDatoClaveVacio, 2024, kParcDatoClaveVacio, kNombreDatoClaveVacio)) return nullptr;
        gSepDecimal = ",";
        f->tbsDatos->Selecciona(pestania);
        f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
        return f->EstadoBD == 1 ? f : nullptr;
    }
    // The same, showing a new operation of that type made on that day through "Nuevo" and its
    // date dialog.
    frmMain* AbreConNueva(int pestania, const QString& tipo, const QDate& dia)
    {
        frmMain* f = AbreDesbloqueada(pestania);
        return f && Nueva(f, tipo, dia) ? f : nullptr;
    }
    // A new operation of that type made on that day through "Nuevo" and its date dialog, shown.
    static bool Nueva(frmMain* f, const QString& tipo, const QDate& dia)
    {
        ui::GuionUI g;
        g.Ventana("frmNuevaFecha", [&](QDialog& d) {
            auto& dlg = static_cast<frmNuevaFecha&>(d);
            for (int i = 0; i < dlg.cmbOpc->count(); ++i)
                if (gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt()) == tipo) dlg.cmbOpc->setCurrentIndex(i);
            dlg.DTP1->setDate(dia);
            dlg.cmdAceptar->click();
            return 1;
        });
        f->cmdNuevoMuest[2]->click();
        const int diaJes = dia.year() * 1000 + dia.dayOfYear();
        return g.Errores().isEmpty() && f->TipoFicha[2] == tipo && f->RecFichas[2].Valor("DIAJES").toInt() == diaJes &&
               f->RecFichas[2].Valor("DATOCLAVE").toString() == "---";
    }
    // Leaves the box with Tab, as the user does.
    static void Deja(QLineEdit* caja)
    {
        QTest::keyClick(caja, Qt::Key_Tab);
        QApplication::processEvents();
        if (caja->hasFocus() || !caja->isActiveWindow()) {   // no window manager to move the focus
            QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(caja, &e);
        }
    }
    frmMain* AbreConSegundoLaboreo() { return AbreConNueva(4, "LABOREO", QDate(2025, 1, 20)); }

    // Shows the listed operation of that type, day and key value.
    static bool MuestraOperacion(frmMain* f, const QString& tipo, int diaJes, const QString& clave)
    {
        for (int i = 0; i < f->cmbFechas[2]->count(); ++i) {
            Elige(f->cmbFechas[2], i);
            if (f->TipoFicha[2] == tipo && f->RecFichas[2].Valor("DIAJES").toInt() == diaJes &&
                f->RecFichas[2].Valor("DATOCLAVE").toString() == clave)
                return true;
        }
        return false;
    }

    // The operations of a type on a day as stored, each as "key value|datum n" (a Null datum
    // reads "<Null>"), sorted.
    QStringList ClavesYDatos(const QString& tipo, int diaJes, int n, const QString& parcela = kParcDatoClaveVacio)
    {
        QStringList r;
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return {"<sin base>"};
        const QString campo = "DATO" + QString::number(n);
        Recordset rs = bd.AbreStatic("SELECT DATOCLAVE, " + campo + " FROM D_OPC WHERE CODPARCELA = '" + parcela +
                                     "' AND TIPOMUESTREO = '" + tipo + "' AND DIAJES = " + QString::number(diaJes));
        for (; !rs.Eof(); rs.MoveNext())
            r << rs["DATOCLAVE"].toString() + "|" + (rs[campo].isNull() ? QString("<Null>") : rs[campo].toString());
        r.sort();
        return r;
    }
    // Every operation of the type that day keys on its datum as stored: its text, or "---" when
    // it is empty.
    static void ClavesSiguenAlDato(const QStringList& filas)
    {
        for (const QString& fila : filas) {
            const QString clave = fila.section('|', 0, 0), dato = fila.section('|', 1);
            EXPECT_EQ(clave, dato == "<Null>" ? QString("---") : dato) << fila.toStdString();
        }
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
        Recordset rs = bd.AbreStatic("SELECT DATOCLAVE FROM D_OPC WHERE CODPARCELA = '" + kParcDatoClaveVacio +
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
        Recordset rs = bd.AbreStatic("SELECT DATO" + QString::number(n) + " FROM D_OPC WHERE CODPARCELA = '" + kParcDatoClaveVacio +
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
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODPARCELA = '" + kParcDatoClaveVacio +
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

    // The value put into the box the way the user does it (Reemplaza: typed, Ctrl+V, the
    // box's own menu "Pegar", Ctrl+X), with the box's text selected first so that it is replaced.
    static void PonPorCamino(QLineEdit* caja, Via camino, const QString& valor)
    {
        caja->setFocus();
        ASSERT_TRUE(Reemplaza(caja, camino, valor));
        QApplication::processEvents();
    }

    QString ruta;
};

}  // namespace

// Emptied from its list ("(Sin dato - Borrar dato)", which writes one blank) or by deleting it
// (Delete, answered Yes), the work is the same empty datum: the key value "---". A second
// emptied work of the type on that day cannot take the empty key the first one holds: the user
// is told so (MAINMSG06: another operation of the type that day has the same, empty, datum) and
// the work goes back to what it was, so that no row keeps a key its datum does not hold.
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
        const QString msg06 = mdlStdModulo::LeeLiteral("MAINMSG06");
        auto vacia = [&](bool avisa) {
            if (c.lista) {
                if (avisa) g.MsgBox(msg06);
                ASSERT_TRUE(EligeEnLista(f, kLabor, "(Sin dato - Borrar dato)"));
            } else {
                g.MsgBox("¿Borrar dato seleccionado?", ui::vbYes);
                if (avisa) g.MsgBox(msg06);
                QTest::keyClick(f->txtDOpc[kLabor], Qt::Key_Delete);
            }
        };

        // the new tillage: a work chosen, then emptied
        ASSERT_TRUE(EligeEnLista(f, kLabor, "Aporte de estiércol"));
        ASSERT_EQ(ClavesDelDia(), QStringList({"Aporte de estiércol", kRetranqueo}));
        vacia(false);
        EXPECT_TRUE(f->txtDOpc[kLabor]->text().trimmed().isEmpty());
        EXPECT_EQ(ClavesDelDia(), QStringList({"---", kRetranqueo}));
        EXPECT_EQ(g.PasosPendientes(), 0);
        EXPECT_FALSE(g.Textos().contains(msg06));

        // the day's other tillage emptied as well: told, and its work back
        ASSERT_TRUE(Muestra(f, kRetranqueo));
        const int antes = int(g.Textos().size());
        vacia(true);
        EXPECT_EQ(g.Textos().mid(antes).count(msg06), 1)
            << g.Textos().mid(antes).join("\n").toStdString();
        EXPECT_EQ(f->txtDOpc[kLabor]->text(), kRetranqueo);
        EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), kRetranqueo);
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
        EXPECT_NE(f->EstadoBD, 1);
        EXPECT_EQ(ClavesYDatos("LABOREO", kDia, kLabor), Ordenadas({"---|<Null>", kRetranqueo + "|" + kRetranqueo}));
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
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

// The key datum changed by each way a value reaches its box. On "Parral Melón" the day 25/05/2025
// has a sale of "Melón Galia" and the day 01/02/2025 a purchase of "Orius laevigatus"; "Producto"
// (datum 2) is the key datum of both. Whatever the way, once the box is left the record's key
// follows the datum as it is stored (without the blanks before it), and the sheet, saved, shows
// the datum so too; a key that another operation of the type holds that day is refused with
// MAINMSG06 and the datum emptied, a datum emptied when another operation of the type that day
// already has the empty key goes back to what it was, and after "Bloquear" each operation's key
// is its datum as stored: nothing is stored twice.
TEST_F(DatoClaveVacio, LaClaveSigueAlDatoPorCualquierCamino)
{
    const QString galia = "Melón Galia";
    constexpr int kVenta = 2025145, kCompra = 2025032, kProducto = 2;
    const struct Caso {
        const char* que;
        const char* tipo;
        int dia;
        bool nueva;          // on a new operation of the type that day, else on the one keyed 'sobre'
        const char* sobre;
        Via camino;
        const char* valor;
        bool rechazado;      // MAINMSG06 shown
        const char* caja;    // the box afterwards
        const char* clave;   // the record's key afterwards
        QStringList guardadas;
    } casos[] = {
        {"la clave de otra venta", "XVENTA", kVenta, true, nullptr, Via::Tecleado, "Melón Galia", true, "", "---",
         {"---|<Null>", "Melón Galia|Melón Galia"}},
        {"la clave de otra venta", "XVENTA", kVenta, true, nullptr, Via::CtrlV, "Melón Galia", true, "", "---",
         {"---|<Null>", "Melón Galia|Melón Galia"}},
        {"la clave de otra venta", "XVENTA", kVenta, true, nullptr, Via::MenuPegar, "Melón Galia", true, "", "---",
         {"---|<Null>", "Melón Galia|Melón Galia"}},
        {"una clave libre tras blancos", "XVENTA", kVenta, true, nullptr, Via::Tecleado, "   Sandía", false,
         "Sandía", "Sandía", {"Melón Galia|Melón Galia", "Sandía|Sandía"}},
        {"una clave libre tras blancos", "XVENTA", kVenta, true, nullptr, Via::CtrlV, "   Sandía", false,
         "Sandía", "Sandía", {"Melón Galia|Melón Galia", "Sandía|Sandía"}},
        {"una clave libre", "XVENTA", kVenta, true, nullptr, Via::MenuPegar, "Sandía", false, "Sandía", "Sandía",
         {"Melón Galia|Melón Galia", "Sandía|Sandía"}},
        {"el dato vaciado", "XCOMPRA", kCompra, false, "Orius laevigatus", Via::CtrlX, "", false, "", "---",
         {"---|<Null>"}},
        {"el dato vaciado donde otra venta ya está vacía", "XVENTA", kVenta, true, "Melón Galia", Via::CtrlX, "",
         true, "Melón Galia", "Melón Galia", {"---|<Null>", "Melón Galia|Melón Galia"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.que) + ", " + NombreVia(c.camino));
        frmMain* f = c.nueva ? AbreConNueva(6, c.tipo, QDate(c.dia / 1000, 1, 1).addDays(c.dia % 1000 - 1))
                             : AbreDesbloqueada(6);
        ASSERT_NE(f, nullptr);
        if (c.sobre) {
            ASSERT_TRUE(MuestraOperacion(f, c.tipo, c.dia, c.sobre));
        }
        QLineEdit* caja = f->txtDOpc[kProducto];
        ASSERT_FALSE(caja->isReadOnly());
        ui::GuionUI g;
        PonPorCamino(caja, c.camino, QString::fromUtf8(c.valor));
        EXPECT_TRUE(g.Textos().isEmpty()) << g.Textos().join("\n").toStdString();   // nothing while it is entered
        if (c.rechazado) g.MsgBox(mdlStdModulo::LeeLiteral("MAINMSG06"));
        Deja(caja);
        EXPECT_EQ(g.PasosPendientes(), 0);
        EXPECT_EQ(caja->text(), QString::fromUtf8(c.caja));
        EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), QString::fromUtf8(c.clave));
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
        ASSERT_NE(f->EstadoBD, 1);
        const QStringList guardadas = ClavesYDatos(c.tipo, c.dia, kProducto);
        EXPECT_EQ(guardadas, c.guardadas);
        ClavesSiguenAlDato(guardadas);
        EXPECT_LE(guardadas.filter("|" + galia).size(), 1);
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
}

// A quote or an apostrophe never reaches a text box of the operations sheet, whichever way it
// comes: typed, pasted with Ctrl+V or from the box's own "Pegar", it is dropped and the rest is
// stored ("Observaciones" of the tillage of 20/01/2025, "Nº de albarán" of the harvest of
// 10/05/2025).
TEST_F(DatoClaveVacio, LasComillasNoLleganALasCasillasDeLaHoja)
{
    frmMain* f = AbreDesbloqueada(4);
    ASSERT_NE(f, nullptr);
    constexpr int kAlbaran = 7, kRecoleccion = 2025130;
    const struct {
        const char* tipo;
        int dia;
        const char* clave;
        int dato;
    } casillas[] = {{"LABOREO", kDia, "Retranqueo del enarenado", kObservaciones}, {"RECOLEC", kRecoleccion, "130", kAlbaran}};
    const struct {
        Via camino;
        const char* valor;
        const char* guardado;
    } caminos[] = {{Via::Tecleado, "'X \"1\"", "X 1"}, {Via::CtrlV, "'X \"2\"", "X 2"},
                   {Via::MenuPegar, "it's \"3\"", "its 3"}};
    ui::GuionUI g;
    for (const auto& ca : casillas) {
        for (const auto& c : caminos) {
            SCOPED_TRACE(std::string(ca.tipo) + ", " + NombreVia(c.camino));
            ASSERT_TRUE(MuestraOperacion(f, ca.tipo, ca.dia, ca.clave));
            QLineEdit* caja = f->txtDOpc[size_t(ca.dato)];
            PonPorCamino(caja, c.camino, QString::fromUtf8(c.valor));
            EXPECT_EQ(caja->text(), QString::fromUtf8(c.guardado));
            f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
            ASSERT_NE(f->EstadoBD, 1);
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
            const QString campo = "DATO" + QString::number(ca.dato);
            Recordset rs = bd.AbreStatic("SELECT " + campo + " FROM D_OPC WHERE CODPARCELA = '" + kParcDatoClaveVacio +
                                         "' AND TIPOMUESTREO = '" + ca.tipo + "' AND DIAJES = " + QString::number(ca.dia));
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs[campo].toString(), QString::fromUtf8(c.guardado));
            rs.Close();
            bd.Cerrar();
            f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
            ASSERT_EQ(f->EstadoBD, 1);
        }
    }
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

// Cotton, "Haza Grande" 2024, "Otras": purchases of 10/05/2024 made through "Nuevo", the first of
// "Abono". The second one's "Producto" typed key by key on the shown window, "Abono foliar",
// passes through "Abono", the first one's key: nothing is said while it is typed, no key is lost,
// and left with Tab it is the record's key, stored with its datum. "Abono" typed into a third one
// is refused when the box is left, and, typed again and not left, when the sheet is locked; the
// datum is emptied each time, so that no row keys on a value its datum does not hold.
TEST_F(DatoClaveVacio, ElDatoClaveSeCompruebaEnteroNoMientrasSeTeclea)
{
    if (frmMain::Instancia()) delete frmMain::Instancia();
    NuevoEntorno();
    ruta = CopiaEjemplo("Algodon");
    ASSERT_FALSE(ruta.isEmpty());
    const QString parcela = "011-00042-01";
    frmMain* f = Abre(0);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "41", "020", 2024, parcela, "Haza Grande"));
    ASSERT_TRUE(f->isVisible());
    f->tbsDatos->Selecciona(6);
    f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
    ASSERT_EQ(f->EstadoBD, 1);
    const QDate dia(2024, 5, 10);
    constexpr int kDiaJes = 2024131, kProducto = 2;
    const QString msg06 = mdlStdModulo::LeeLiteral("MAINMSG06");
    QLineEdit* caja = f->txtDOpc[kProducto];
    const auto teclea = [&](const QString& texto) {
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClicks(caja, texto);
    };

    ASSERT_TRUE(Nueva(f, "XCOMPRA", dia));
    ASSERT_EQ(f->lblDOpc[f->FilaOpc[kProducto]]->text().trimmed(), "Producto");
    teclea("Abono");
    Deja(caja);
    ASSERT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "Abono");

    ASSERT_TRUE(Nueva(f, "XCOMPRA", dia));
    {
        ui::GuionUI g;
        teclea("Abono foliar");
        EXPECT_EQ(caja->text(), "Abono foliar");
        EXPECT_TRUE(g.Textos().isEmpty()) << g.Textos().join("\n").toStdString();
        Deja(caja);
        EXPECT_TRUE(g.Textos().isEmpty()) << g.Textos().join("\n").toStdString();
        EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "Abono foliar");
    }

    ASSERT_TRUE(Nueva(f, "XCOMPRA", dia));
    {
        ui::GuionUI g;
        teclea("Abono");
        EXPECT_TRUE(g.Textos().isEmpty()) << g.Textos().join("\n").toStdString();
        g.MsgBox(msg06);
        Deja(caja);
        EXPECT_EQ(g.PasosPendientes(), 0);
        EXPECT_EQ(caja->text(), "");
        EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "---");
        // typed again and not left: told as the sheet is locked
        teclea("Abono");
        EXPECT_EQ(g.Textos().size(), 1);
        g.MsgBox(msg06);
        f->BotonToolbar("AbrirBD")->trigger();   // "Bloquear"
        EXPECT_EQ(g.PasosPendientes(), 0);
        EXPECT_NE(f->EstadoBD, 1);
        EXPECT_EQ(caja->text(), "");
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
    const QStringList guardadas = ClavesYDatos("XCOMPRA", kDiaJes, kProducto, parcela);
    EXPECT_EQ(guardadas, Ordenadas({"---|<Null>", "Abono foliar|Abono foliar", "Abono|Abono"}));
    ClavesSiguenAlDato(guardadas);
}
