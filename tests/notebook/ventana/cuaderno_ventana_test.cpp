// The holding notebooks window driven from the main window on the shipped examples of the
// vegetables, olive, rice and processing-tomato crops: opened on the parcel's notebook, a
// parcel double-clicked to go to it, a notebook made through the new-notebook dialog, its
// header edited, saved and read again, a code changed everywhere, a notebook deleted alone and
// made again with its parcels and plans, the notebooks exported and imported
// into another database, and the parcel lists printed and copied to a spreadsheet.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QToolBar>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QUrl>
#include <sqlite3.h>

#include "Disposicion.h"
#include "PegadoUI.h"
#include "FallosArchivo.h"
#include "HojaXlsx.h"
#include "PalabrasPDF.h"
#include "startup/mdlPerfilCultivo.h"
#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "PruebaVentanaPrincipal.h"
#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "TintaPDF.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Carpetas.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "notebook/frmCuadernExp.h"
#include "operators/frmNewCE.h"
#include "operators/frmNewMultiParc2.h"
#include "startup/frmClave.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

// One shipped example: the parcel shown first, its notebook and holding, how many of the
// notebook's parcels the list shows (vegetables: those of the parcel's cycle), and another
// parcel of the notebook to go to.
struct Ejemplo {
    int num;
    QString cultivo, prov, term, parcela, ident;
    QString cuaderno, explotacion, operador;
    int parcelasEnLista;
    QString otraProv, otraTerm, otraParcela;
};

const Ejemplo kEjemplos[] = {
    {10, "Horticolas", "04", "902", "012-00045-01-001", "Inv. Tomate Rama", "01/04-00470-24-0001",
     "Invernaderos San Agustín", "01/04-00470", 2, "04", "902", "013-00102-02-001"},
    {2, "Olivo", "23", "092", "015-00210-01", "Olivar del Camino", "01/23-00334-24-0001", "Cortijo La Loma",
     "01/23-00334", 3, "23", "009", "008-00066-02"},
    {3, "Arroz", "41", "902", "004-00012-01", "Tabla 7", "01/41-00351-24-0001", "Arrozales del Brazo", "01/41-00351",
     2, "41", "902", "004-00019-01"},
    {11, "TomateI", "41", "020", "011-00050-01", "Marismilla Alta", "TI-2024-0007", "Cortijo Las Marismillas",
     "01/41-00487", 2, "41", "095", "014-00210-01"},
};

void PrintTo(const Ejemplo& e, std::ostream* os) { *os << e.cultivo.toStdString(); }
std::string Nombre(const ::testing::TestParamInfo<Ejemplo>& i) { return i.param.cultivo.toStdString(); }

QString Q(const QString& v) { return mdlSQL::Texto(v); }
QString Txt(const QVariant& v) { return v.isNull() ? QStringLiteral("~") : mdlValores::Nz(v); }

class VentanaCuadernos : public PruebaVentanaPrincipal {
protected:
    void Prepara(const Ejemplo& e)
    {
        ej = e;
        ruta = CopiaEjemplo(e.cultivo);
        if (ruta.isEmpty()) GTEST_SKIP() << "sin bases de serie";
        f = Abre(e.num);
        ASSERT_NE(f, nullptr);
        gSepDecimal = ",";
        ASSERT_TRUE(IrA(f, e.prov, e.term, 2024, e.parcela, e.ident));
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    }
    void TearDown() override
    {
        mdlStdModulo::FijaAbridorDocumentos({});
        Impresoras::SinImpresoras(false);
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }
    QString PT(const QString& prov, const QString& term, const QString& parcela) const
    {
        return prov + "-" + term + "-" + parcela;
    }
    // Opens the window from the tools menu and runs 'mano' in it; false when it did not open.
    bool AbreVentana(const std::function<void(frmCuadernExp&)>& mano)
    {
        bool abierta = false;
        guion.Ventana("frmCuadernExp", [&](QDialog& d) {
            abierta = true;
            mano(static_cast<frmCuadernExp&>(d));
            return 0;
        });
        f->mnuCuaderno->trigger();
        return abierta;
    }
    // Puts the notebook's plans, and only them, into the document from the print panel; false
    // when the window did not open.
    bool PlanosEnDocumento()
    {
        return AbreVentana([&](frmCuadernExp& v) {
            v.BotonToolbar("Imprimir")->trigger();
            v.panelImp->optSelFicha1->click();
            for (QCheckBox* k : v.panelImp->chkFicha)
                if (k) k->setChecked(k->text().contains("Planos"));
            v.panelImp->cmdImpDoc->click();
            v.mnuSalir->trigger();
        });
    }
    // Prints from the window to a PDF ('mano' chooses and starts the print); the PDF's text,
    // empty when no PDF was written.
    QString ImprimeEnPDF(const std::function<void(frmCuadernExp&)>& mano)
    {
        Impresoras::SinImpresoras(false);
        EXPECT_TRUE(Impresoras::Elige("PDF"));
        const QString pdf = entorno->Ruta("cuaderno.pdf");
        Impresoras::Printer().setArchivoPDF(pdf);
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            auto& v = static_cast<dlgImpresora&>(d);
            v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
            v.cmdAceptar->click();
            return int(QDialog::Accepted);
        });
        guion.AceptaMensajes(ui::vbYes);
        EXPECT_TRUE(AbreVentana(mano));
        EXPECT_TRUE(QFileInfo::exists(pdf));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Prints to a PDF from the window's print panel the sheets whose titles hold one of the words.
    void ImprimeHojas(const QStringList& palabras)
    {
        ImprimeEnPDF([&](frmCuadernExp& v) {
            v.BotonToolbar("Imprimir")->trigger();
            v.panelImp->optSelFicha1->click();
            for (QCheckBox* k : v.panelImp->chkFicha)
                if (k) k->setChecked(std::any_of(palabras.begin(), palabras.end(), [k](const QString& p) {
                    return k->text().contains(p);
                }));
            v.panelImp->cmdImp->click();
            v.mnuSalir->trigger();
        });
    }
    // The listed columns of a notebook row joined with "|"; empty when there is none.
    QString Fila(const QString& codigo, const QStringList& campos)
    {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_CUADERNOS WHERE CODIGO = " + Q(codigo));
        if (rs.Eof()) return {};
        QStringList r;
        for (const QString& c : campos) r << Txt(rs[c].Value());
        return r.join("|");
    }
    long Cuenta(const QString& sql)
    {
        Recordset rs = bd.AbreStatic(sql);
        return rs.Eof() ? 0 : rs[0].toInt();
    }
    // The notebook datum of the parcels, "code/order number" per parcel in parcel-code order.
    QStringList CuadernoParcelas()
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT CODIGOPT, DATO" + QString::number(gNumDatoCuaderno) + " AS C, " +
                                     gDatoCodParcCE + " AS N FROM D_PARCELAS ORDER BY CODIGOPT");
        for (; !rs.Eof(); rs.MoveNext()) r << Txt(rs["C"].Value()) + "/" + Txt(rs["N"].Value());
        return r;
    }
    // The new-notebook dialog answered: holding chosen (empty: none), holding code typed.
    void RespondeNuevo(const QString& explotacion, const QStringList& codigos, int modo = 1)
    {
        guion.Ventana("frmNewCE", [=, this](QDialog& d) {
            auto& v = static_cast<frmNewCE&>(d);
            if (!explotacion.isEmpty()) {
                const int i = v.cmbExplotacion->findText(explotacion);
                EXPECT_GE(i, 0) << explotacion.toStdString();
                Elige(v.cmbExplotacion, i);
            }
            for (const QString& c : codigos) {   // each code tried in turn until one is accepted
                v.txtCod[2]->setText(c);
                v.cmdAceptar[modo]->click();
                if (v.result() == QDialog::Accepted) break;
            }
            return v.result();
        });
    }
    void SinErrores() { EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString(); }
    // A statement run on the database file by the engine itself, past the program's layer.
    bool SqlDirecto(const QString& sql)
    {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(QFile::encodeName(ruta).constData(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

    Ejemplo ej;
    QString ruta;
    frmMain* f = nullptr;
    BDatos bd;
    ui::GuionUI guion;
};

class CuadernosCultivo : public VentanaCuadernos, public ::testing::WithParamInterface<Ejemplo> {};

}  // namespace

// From the tools menu the window opens on the campaign and notebook of the parcel shown, with
// its header, its parcels and enclosures; a double-click on another parcel closes it and the
// main window shows that parcel.
TEST_P(CuadernosCultivo, AbreEnElCuadernoDeLaParcelaYVaAOtraParcela)
{
    Prepara(GetParam());
    EXPECT_TRUE(f->mnuCuaderno->isEnabled());
    EXPECT_TRUE(f->BotonToolbar("Cuadernos")->isEnabled());
    const QString destino = PT(ej.otraProv, ej.otraTerm, ej.otraParcela);
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        EXPECT_EQ(v.cmbAnios->currentText().left(4), "2024");
        EXPECT_EQ(v.lblNombre->text(), ej.cuaderno);
        ASSERT_GE(v.txtDCuaderno.size(), 9u);
        EXPECT_EQ(gNoDatosCE, int(v.txtDCuaderno.size()) - 1);
        EXPECT_EQ(v.txtDCuaderno[3]->text(), ej.explotacion);
        EXPECT_EQ(v.txtDCuaderno[8]->text(), "Certificación Agroalimentaria Andaluza");
        EXPECT_FALSE(v.txtDCuaderno[3]->isEnabled());   // cells are read-only until editing
        EXPECT_EQ(v.lvwLista->topLevelItemCount(), 1);
        EXPECT_EQ(v.lvwLista->topLevelItem(0)->text(1), ej.explotacion);
        ASSERT_EQ(v.lvwParcelas->topLevelItemCount(), ej.parcelasEnLista);
        EXPECT_EQ(v.lvwParcelas->topLevelItem(0)->text(0), "    01");
        EXPECT_EQ(v.lvwParcelas->topLevelItem(0)->data(0, Qt::UserRole).toString(),
                  "~2024" + PT(ej.prov, ej.term, ej.parcela));
        EXPECT_GE(v.lvwRefParcSIG->topLevelItemCount(), 1);
        EXPECT_EQ(ControlesMuertos(&v), QStringList());
        EXPECT_TRUE(EtiquetasCortadas(&v).isEmpty()) << EtiquetasCortadas(&v).join(", ").toStdString();
        EXPECT_TRUE(EtiquetasSolapadas(&v).isEmpty()) << EtiquetasSolapadas(&v).join(", ").toStdString();
        // a click on a header of the parcels: the first descending, the next ascending
        if (ej.parcelasEnLista > 1) {
            ClicEnCabecera(v.lvwParcelas, 0);
            EXPECT_TRUE(ColumnaEnOrden(v.lvwParcelas, 0, Qt::DescendingOrder));
            ClicEnCabecera(v.lvwParcelas, 0);
            EXPECT_TRUE(ColumnaEnOrden(v.lvwParcelas, 0, Qt::AscendingOrder));
        }
        QTreeWidgetItem* otra = nullptr;
        for (int i = 0; i < v.lvwParcelas->topLevelItemCount(); ++i)
            if (v.lvwParcelas->topLevelItem(i)->data(0, Qt::UserRole).toString() == "~2024" + destino)
                otra = v.lvwParcelas->topLevelItem(i);
        ASSERT_NE(otra, nullptr);
        v.lvwParcelas->setCurrentItem(otra);
        v.lvwParcelas_DblClick();
    }));
    EXPECT_EQ(f->CodProvincia, ej.otraProv);
    EXPECT_EQ(f->CodParcela, ej.otraParcela);
    EXPECT_EQ(f->Anio, 2024);
    SinErrores();
}

// A notebook is made through the new-notebook dialog with the data of its operator's campaign
// (a code that exists is refused first); its header is edited, saved as the cells read (an
// emptied cell as Null) and shown again when the window is opened anew.
TEST_P(CuadernosCultivo, NuevoCuadernoEditadoYReabierto)
{
    Prepara(GetParam());
    const QString nuevo = ej.operador + "-24-0002";
    // the operator's first holding code is taken (in another campaign where the example has none)
    if (Fila(ej.operador + "-24-0001", {"CODIGO"}).isEmpty())
        bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO) VALUES (" + Q(ej.operador + "-24-0001") + ", 2023)");
    guion.MsgBox("Ya hay abierto un cuaderno con ese código");
    RespondeNuevo(ej.explotacion, {"0001", "0002"});
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.mnuNuevo[1]->trigger();
        EXPECT_EQ(v.lblNombre->text(), nuevo);
        EXPECT_EQ(v.lvwLista->topLevelItemCount(), 2);
        // each click on a header of the notebooks turns their order over
        ClicEnCabecera(v.lvwLista, 0);
        EXPECT_TRUE(ColumnaEnOrden(v.lvwLista, 0, Qt::DescendingOrder));
        ClicEnCabecera(v.lvwLista, 0);
        EXPECT_TRUE(ColumnaEnOrden(v.lvwLista, 0, Qt::AscendingOrder));
        EXPECT_EQ(v.txtDCuaderno[3]->text(), ej.explotacion);
        // editing: typed cells open, quotes never reach a cell, Up/Down move between cells
        v.mnuEditar->trigger();
        ASSERT_TRUE(v.txtDCuaderno[10]->isEnabled());
        EXPECT_FALSE(v.lvwLista->isEnabled());
        v.txtDCuaderno[10]->setText("ES04");
        QKeyEvent comilla(QEvent::KeyPress, Qt::Key_Apostrophe, Qt::NoModifier, "'");
        QApplication::sendEvent(v.txtDCuaderno[10], &comilla);
        EXPECT_EQ(v.txtDCuaderno[10]->text(), "ES04");
        v.txtDCuaderno[11]->setText("Camino de l'Alba, 3");
        v.txtDCuaderno[8]->clear();
        v.mnuEditar->trigger();
        EXPECT_FALSE(v.txtDCuaderno[10]->isEnabled());
        EXPECT_TRUE(v.lvwLista->isEnabled());
        // the notebooks sorted descending and the campaign chosen again: read again, they keep
        // the order the header shows
        ClicEnCabecera(v.lvwLista, 0);
        Elige(v.cmbAnios, v.cmbAnios->currentIndex());
        ASSERT_EQ(v.lvwLista->topLevelItemCount(), 2);
        EXPECT_TRUE(ColumnaEnOrden(v.lvwLista, 0, Qt::DescendingOrder));
        EXPECT_TRUE(FilasSiguenLaFlecha(v.lvwLista));
        v.mnuSalir->trigger();
    }));
    const QString dato1 = ej.cultivo == "TomateI" ? "~" : ej.operador;
    EXPECT_EQ(Fila(nuevo, {"ANIO", "DATO1", "DATO2", "DATO3", "DATO8", "DATO10", "DATO11", "DATO14"}),
              "2024|" + dato1 + "|NO|" + ej.explotacion + "|~|ES04|Camino de l'Alba, 3|~");
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM D_CUADERNOS WHERE CODIGO = ''"), 0);

    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        EXPECT_EQ(v.lblNombre->text(), ej.cuaderno);   // the parcel's notebook, as before
        const int i = mdlLeeCombos::BuscaClave(v.lvwLista, nuevo);
        ASSERT_GE(i, 0);
        v.lvwLista_ItemClick(v.lvwLista->topLevelItem(i));
        EXPECT_EQ(v.lblNombre->text(), nuevo);
        EXPECT_EQ(v.txtDCuaderno[10]->text(), "ES04");
        EXPECT_EQ(v.txtDCuaderno[11]->text(), "Camino de l'Alba, 3");
        EXPECT_EQ(v.txtDCuaderno[8]->text(), "");
        EXPECT_EQ(v.lvwParcelas->topLevelItemCount(), 0);
    }));
    SinErrores();
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, CuadernosCultivo, ::testing::ValuesIn(kEjemplos), Nombre);

// Another notebook clicked in the list after the parcel's own: its empty header cells keep
// nothing of the notebook shown before, so that Ctrl+Z or a cell's "Deshacer" while editing never
// brings that notebook's text into this one.
TEST_F(VentanaCuadernos, OtroCuadernoNoRecuperaLaCabeceraDelAnterior)
{
    Prepara(kEjemplos[0]);
    const QString otro = ej.operador + "-24-0009";
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES (" + Q(otro) + ", 2024, " + Q(ej.explotacion) + ")");
    int probadas = 0;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        ASSERT_EQ(v.lblNombre->text(), ej.cuaderno);
        std::vector<QString> antes;
        for (QLineEdit* c : v.txtDCuaderno) antes.push_back(c ? c->text() : QString());
        const int i = mdlLeeCombos::BuscaClave(v.lvwLista, otro);
        ASSERT_GE(i, 0);
        QTreeWidgetItem* item = v.lvwLista->topLevelItem(i);
        v.lvwLista->scrollToItem(item);
        QTest::mouseClick(v.lvwLista->viewport(), Qt::LeftButton, {}, v.lvwLista->visualItemRect(item).center());
        ASSERT_EQ(v.lblNombre->text(), otro);
        v.mnuEditar->trigger();
        for (size_t n = 1; n < v.txtDCuaderno.size(); ++n) {
            QLineEdit* celda = v.txtDCuaderno[n];
            if (antes[n].isEmpty() || !celda->text().isEmpty() || !celda->isEnabled() || celda->isReadOnly()) continue;
            SCOPED_TRACE("dato " + std::to_string(n));
            ++probadas;
            celda->setFocus();
            QTest::keyClick(celda, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(celda->text(), "");
            EXPECT_FALSE(AccionDelMenu(celda, "Deshacer"));
            EXPECT_EQ(celda->text(), "");
        }
        v.mnuEditar->trigger();
        v.mnuSalir->trigger();
    }));
    EXPECT_GT(probadas, 0);
    EXPECT_EQ(Fila(otro, {"DATO3", "DATO8", "DATO10", "DATO11", "DATO14"}), ej.explotacion + "|~|~|~|~");
    SinErrores();
}

// No header cell takes a quote, whichever way the text comes: typed, Ctrl+V or the cell's own
// "Pegar"; what is saved is what typing gives.
TEST_F(VentanaCuadernos, ComillasTecleadasOPegadasNoLleganALaCabecera)
{
    Prepara(kEjemplos[1]);
    for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
        SCOPED_TRACE(NombreVia(via));
        ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
            v.mnuEditar->trigger();
            QLineEdit* celda = v.txtDCuaderno[11];
            ASSERT_TRUE(celda->isEnabled());
            celda->selectAll();
            PonTexto(celda, QStringLiteral("Paraje \"El Alamo\" s/n, l'Horta"), via);
            EXPECT_EQ(celda->text(), "Paraje El Alamo s/n, lHorta");
            v.mnuEditar->trigger();
            v.mnuSalir->trigger();
        }));
        EXPECT_EQ(Fila(ej.cuaderno, {"DATO11"}), "Paraje El Alamo s/n, lHorta");
    }
    SinErrores();
}

// An address of several lines pasted into a header cell is stored on one line, as the cell shows
// it, whichever way it is pasted.
TEST_F(VentanaCuadernos, DireccionPegadaEnVariasLineasSeGuardaEnUna)
{
    Prepara(kEjemplos[1]);
    for (const Via via : {Via::CtrlV, Via::MenuPegar}) {
        SCOPED_TRACE(NombreVia(via));
        ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
            v.mnuEditar->trigger();
            QLineEdit* celda = v.txtDCuaderno[11];
            ASSERT_TRUE(celda->isEnabled());
            celda->selectAll();
            PonTexto(celda, QStringLiteral("Paraje El Alamo\ns/n\n"), via);
            EXPECT_EQ(celda->text(), "Paraje El Alamo s/n");
            v.mnuEditar->trigger();
            v.mnuSalir->trigger();
        }));
        EXPECT_EQ(Fila(ej.cuaderno, {"DATO11"}), "Paraje El Alamo s/n");
    }
    SinErrores();
}

// A code change reaches the notebook and every parcel that carried the old code; a code that
// another notebook has is refused with nothing changed. The window hands the new code back and
// the main window's sheet shows it.
// A text pasted into a header cell that is longer than the cell takes is refused at once, naming
// the cell by its datum's caption; the cell keeps what it had.
TEST_F(VentanaCuadernos, TextoLargoPegadoEnLaCabeceraNombraLaCasilla)
{
    Prepara(kEjemplos[1]);
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.mnuEditar->trigger();
        for (int dato : {10, 11}) {
            QLineEdit* celda = v.txtDCuaderno[size_t(dato)];
            const QString rotulo = v.lblDCuaderno[size_t(dato)]->text().trimmed();
            SCOPED_TRACE(rotulo.toStdString());
            ASSERT_TRUE(celda->isEnabled());
            ASSERT_FALSE(rotulo.isEmpty());
            const int limite = ui::LimiteTecleo(celda);
            ASSERT_GT(limite, 0);
            const QString antes = celda->text();
            celda->setFocus();
            celda->end(false);
            QGuiApplication::clipboard()->setText(QString(limite + 10, 'x'));
            guion.Nota(QStringLiteral("El texto no cabe en la casilla «%1», que admite como mucho %2 caracteres: no "
                                        "se ha pegado.")
                             .arg(rotulo)
                             .arg(limite));
            QTest::keyClick(celda, Qt::Key_V, Qt::ControlModifier);
            QApplication::processEvents();   // the warning waits until the edit is over
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_EQ(celda->text(), antes);
        }
        v.mnuEditar->trigger();
        v.mnuSalir->trigger();
    }));
    SinErrores();
}

TEST_F(VentanaCuadernos, CambioDeCodigoEnElCuadernoYSusParcelas)
{
    Prepara(kEjemplos[1]);
    const QString viejo = ej.cuaderno, otro = ej.operador + "-24-0002", nuevo = ej.operador + "-24-0009";
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO3) VALUES (" + Q(otro) + ", 2024, 'Otra')");
    guion.MsgBox("Ya existe un Cuaderno con ese código");
    RespondeNuevo(QString(), {"0002", "0009"}, 2);
    QStringList antes;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        ASSERT_EQ(v.lblNombre->text(), viejo);
        v.mnuNuevo[2]->trigger();
        EXPECT_EQ(v.lblNombre->text(), nuevo);
        EXPECT_EQ(v.lvwParcelas->topLevelItemCount(), 3);
        v.mnuSalir->trigger();
    }));
    EXPECT_EQ(Fila(viejo, {"CODIGO"}), "");
    EXPECT_EQ(Fila(nuevo, {"DATO1", "DATO3"}), ej.operador + "|" + ej.explotacion);
    EXPECT_EQ(Fila(otro, {"DATO3"}), "Otra");
    EXPECT_EQ(CuadernoParcelas(), QStringList({nuevo + "/02", nuevo + "/01", nuevo + "/03"}));
    EXPECT_EQ(f->txtDParc[gNumDatoCuaderno]->text(), nuevo);
    SinErrores();
}

// Deleting asks first; on Yes only the notebook goes: its three parcels keep its code and their
// numbers, their enclosures and its plans stay, and a notebook made again with the same code
// through "Nuevo" lists them as before. A failing deletion deletes nothing and the engine's
// message is shown.
TEST_F(VentanaCuadernos, EliminarQuitaSoloElCuadernoYOtroConSuCodigoLoRecupera)
{
    Prepara(kEjemplos[1]);
    const QString c = ej.cuaderno;
    bd.Ejecutar("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO) VALUES (" + Q(c) + ", 1, 'Plano 1')");
    bd.Ejecutar("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO) VALUES (" + Q(c) + ", 2, 'Plano 2')");
    bd.Ejecutar("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO) VALUES ('01/23-00334-24-0077', 1, 'Otro')");
    const QStringList parcelas = CuadernoParcelas();
    QStringList numeros;
    for (const QString& p : parcelas) numeros << p.section('/', -1);
    numeros.sort();
    ASSERT_EQ(numeros, QStringList({"01", "02", "03"}));
    ASSERT_EQ(parcelas.filter(c + "/").size(), 3);
    auto planos = [&] {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT CODIGO, NORDEN, DESCPLANO FROM D_PLANOS ORDER BY CODIGO, NORDEN");
        for (; !rs.Eof(); rs.MoveNext()) r << Txt(rs[0].Value()) + "|" + Txt(rs[1].Value()) + "|" + Txt(rs[2].Value());
        return r;
    };
    const QStringList planosAntes = planos();
    ASSERT_EQ(planosAntes.filter(c + "|").size(), 2);
    const QString sqlRecintos = "SELECT COUNT(*) FROM zRELPARCELAS_SIG2 INNER JOIN D_PARCELAS ON "
                                "D_PARCELAS.CODIGOPT = zRELPARCELAS_SIG2.CODIGOPT AND D_PARCELAS.ANIO = "
                                "zRELPARCELAS_SIG2.AÑOC WHERE D_PARCELAS.DATO" +
                                QString::number(gNumDatoCuaderno) + " = " + Q(c);
    const long recintos = Cuenta(sqlRecintos);
    ASSERT_GE(recintos, 3);
    // the rows of a list as they read: each row's texts joined with "|"
    auto filas = [](QTreeWidget* t) {
        QStringList r;
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QStringList celdas;
            for (int k = 0; k < t->columnCount(); ++k) celdas << t->topLevelItem(i)->text(k);
            r << celdas.join("|");
        }
        return r;
    };
    auto pulsa = [](frmCuadernExp& v, const QString& tecla) {
        QWidget* b = v.tlbCuaderno->widgetForAction(v.BotonToolbar(tecla));
        ASSERT_NE(b, nullptr) << tecla.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    };

    // a failing deletion leaves the notebook as it was
    ASSERT_TRUE(SqlDirecto("CREATE TRIGGER NoTocar BEFORE DELETE ON D_CUADERNOS BEGIN SELECT RAISE(ABORT, 'bloqueada'); END"));
    guion.MsgBox("Eliminar cuaderno: " + c, ui::vbNo).MsgBox("Eliminar cuaderno: " + c, ui::vbYes).MsgBox("regla de validación");
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        pulsa(v, "Eliminar");   // answered No
        EXPECT_EQ(v.lblNombre->text(), c);
        pulsa(v, "Eliminar");   // Yes, and the engine refuses
        EXPECT_EQ(v.lblNombre->text(), c);
    }));
    EXPECT_EQ(Fila(c, {"CODIGO"}), c);
    ASSERT_TRUE(SqlDirecto("DROP TRIGGER NoTocar"));

    QStringList listaParcelas, listaRecintos;
    guion.MsgBox("Eliminar cuaderno: " + c, ui::vbYes);
    RespondeNuevo(ej.explotacion, {"0001"});
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        ASSERT_EQ(v.lblNombre->text(), c);
        listaParcelas = filas(v.lvwParcelas);
        listaRecintos = filas(v.lvwRefParcSIG);
        ASSERT_EQ(listaParcelas.size(), 3);
        pulsa(v, "Eliminar");
        EXPECT_EQ(v.cmbAnios->count(), 0);
        EXPECT_EQ(v.lvwLista->topLevelItemCount(), 0);
        EXPECT_EQ(v.lblNombre->text(), "");
        EXPECT_EQ(v.txtDCuaderno[3]->text(), "");
        EXPECT_EQ(v.lvwParcelas->topLevelItemCount(), 0);
        // only the notebook row is gone
        EXPECT_EQ(Fila(c, {"CODIGO"}), "");
        EXPECT_EQ(CuadernoParcelas(), parcelas);
        EXPECT_EQ(Cuenta(sqlRecintos), recintos);
        EXPECT_EQ(planos(), planosAntes);

        // made again with the same code, the notebook finds its parcels and enclosures
        pulsa(v, "Nuevo");
        EXPECT_EQ(v.lblNombre->text(), c);
        EXPECT_EQ(filas(v.lvwParcelas), listaParcelas);
        EXPECT_EQ(filas(v.lvwRefParcSIG), listaRecintos);
        v.mnuSalir->trigger();
    }));
    EXPECT_EQ(Fila(c, {"CODIGO", "DATO3"}), c + "|" + ej.explotacion);
    EXPECT_EQ(CuadernoParcelas(), parcelas);
    EXPECT_EQ(Cuenta(sqlRecintos), recintos);
    EXPECT_EQ(planos(), planosAntes);
    SinErrores();
}

// The notebooks exported from the example come into an empty database of the same crop with
// every column unchanged; the importing window then lists the campaign and the notebook, and
// importing the file again names the notebooks it keeps as they were.
TEST_F(VentanaCuadernos, ExportaEImportaEnOtraBase)
{
    Prepara(kEjemplos[0]);
    // a technician whose name the Western code page lacks comes back as written
    bd.Ejecutar("UPDATE D_CUADERNOS SET DATO14 = 'Nota', DATO7 = 'Ștefan Popescu' WHERE CODIGO = " + Q(ej.cuaderno));
    bd.Ejecutar("INSERT INTO D_CUADERNOS (CODIGO, ANIO, DATO1, DATO3) VALUES ('01/04-00470-23-0001', 2023, "
                "'01/04-00470', 'Invernaderos San Agustín')");
    const QString fichero = entorno->Ruta("cuadernos.txt");
    guion.Espera("Guardar", "", fichero).MsgBox("Exportación Cuadernos terminada");
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) { v.mnuExportar->trigger(); }));
    ASSERT_TRUE(QFile::exists(fichero));

    const QString otra = entorno->CopiaDeSerie("ULV" + mdlArranque::LetrasCultivo(ej.cultivo) + "4.MDB", "otra.mdb");
    ASSERT_FALSE(otra.isEmpty());
    BDatos bd2;
    ASSERT_EQ(bd2.AbrirGrupo(otra), 1);
    bd2.Ejecutar("DELETE * FROM D_CUADERNOS");
    guion.Espera("Abrir", "", fichero).MsgBox("Importación Cuadernos terminada");
    // the same file once more: the notebooks there already stay as they are, and are named
    guion.Espera("Abrir", "", fichero)
        .MsgBox("Del fichero " + fichero + " 2 filas no se han importado como venían")
        .MsgBox("Importación Cuadernos terminada");
    {
        frmCuadernExp v(f);
        v.BD = &bd2;
        guion.Ventana("frmCuadernExp", [&](QDialog&) {
            EXPECT_EQ(v.cmbAnios->count(), 0);
            v.mnuImportar->trigger();
            EXPECT_EQ(v.cmbAnios->count(), 2);
            EXPECT_EQ(v.cmbAnios->currentText().left(4), "2024");
            EXPECT_EQ(v.lblNombre->text(), ej.cuaderno);
            EXPECT_EQ(v.txtDCuaderno[14]->text(), "Nota");
            EXPECT_EQ(v.txtDCuaderno[7]->text(), "Ștefan Popescu");
            v.mnuImportar->trigger();
            return 0;
        });
        EXPECT_EQ(v.Mostrar("OPI", QString(), QString(), 0, 2, 1), "");
    }
    auto filas = [](BDatos& b) {
        QStringList r;
        Recordset rs = b.AbreStatic("SELECT * FROM D_CUADERNOS ORDER BY CODIGO");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < rs.NumCampos(); ++i) c << Txt(rs[i].Value());
            r << c.join("|");
        }
        return r;
    };
    EXPECT_EQ(filas(bd2), filas(bd));
    EXPECT_EQ(filas(bd2).size(), 2);
    bd2.Cerrar();
    SinErrores();
    const QString aviso = guion.Mostrados()[guion.Mostrados().size() - 2].texto;
    for (const QString& c : {ej.cuaderno, QString("01/04-00470-23-0001")})
        EXPECT_TRUE(aviso.contains(c + ": ya existe en esta base de datos y se ha dejado como estaba"))
            << aviso.toStdString();
}

// A double-click on an enclosure goes to its parcel; opened from the operators window a
// double-click only closes the window.
TEST_F(VentanaCuadernos, DobleClicEnRecintoYDesdeOperadores)
{
    Prepara(kEjemplos[1]);
    const QString destino = PT(ej.otraProv, ej.otraTerm, ej.otraParcela);
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.TabParcYRecin->setCurrentIndex(1);
        EXPECT_FALSE(v.fraPAyREC[2]->isHidden());
        EXPECT_TRUE(v.fraPAyREC[1]->isHidden());
        for (int i = 0; i < v.lvwRefParcSIG->topLevelItemCount(); ++i)
            if (v.lvwRefParcSIG->topLevelItem(i)->data(0, Qt::UserRole).toString().endsWith(destino))
                v.lvwRefParcSIG->setCurrentItem(v.lvwRefParcSIG->topLevelItem(i));
        ASSERT_NE(v.lvwRefParcSIG->currentItem(), nullptr);
        v.lvwRefParcSIG_DblClick();
    }));
    EXPECT_EQ(f->CodParcela, ej.otraParcela);
    // the enclosure tab is remembered for the next opening
    EXPECT_EQ(GetSetting("Ulvera", ej.cultivo, "DefTabListParc"), "2");

    frmCuadernExp v(f);
    v.BD = &bd;
    guion.Ventana("frmCuadernExp", [&](QDialog&) {
        EXPECT_EQ(v.TabParcYRecin->currentIndex(), 1);
        v.lvwParcelas->setCurrentItem(v.lvwParcelas->topLevelItem(0));
        v.lvwParcelas_DblClick();
        return 0;
    });
    EXPECT_EQ(v.Mostrar("OPI", ej.cuaderno, QString(), 2024, 2, 1), "");
    SinErrores();
}

// The parcel list printed to a PDF file (title with the notebook code, foot with the count
// and the surfaces) and copied to a spreadsheet; an empty list has nothing to copy.
TEST_F(VentanaCuadernos, ListasImpresasYEnHojaDeCalculo)
{
    Prepara(kEjemplos[0]);
    QString hoja;
    mdlStdModulo::FijaAbridorDocumentos([&](const QUrl& u) {
        hoja = u.toLocalFile();
        return true;
    });
    const QString pdf = entorno->Ruta("lista.pdf");
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().setArchivoPDF(pdf);
    guion.Ventana("dlgImpresora", [](QDialog& d) {
        auto& v = static_cast<dlgImpresora&>(d);
        v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
        v.cmdAceptar->click();
        return v.result();
    });
    // the spreadsheet goes where the user chooses in the save dialog, which does not start in
    // the program's own data folder
    const QString elegida = entorno->Ruta("parcelas.xlsx");
    guion.MsgBox("Documento enviado a la impresora").Espera("Guardar", "", elegida).MsgBox("No hay datos que exportar");
    QString lista, ciclo;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        lista = v.lblPAyRec[1]->text();
        ciclo = v.cmbCiclo->currentText();
        v.cmdImpPAyRec[1]->click();
        v.cmdPAyRecExcel[1]->click();
        v.lvwRefParcSIG->clear();
        v.cmdPAyRecExcel[2]->click();
    }));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_GT(QFile(pdf).size(), 0);
    EXPECT_EQ(hoja, elegida);
    ASSERT_TRUE(QFile::exists(hoja));
    // The sheet: "Nº Orden" as numbers; each column as wide as its longest text (the header in
    // bold) and no wider than a few characters more; printed one page wide.
    const auto celdas = CeldasXlsx(hoja);
    EXPECT_EQ(celdas.value("A1"), (QPair<QString, QString>{"s", "Nº Orden"}));
    int filas = 0;
    for (; celdas.contains(QString("B%1").arg(filas + 2)); ++filas) {
        const auto orden = celdas.value(QString("A%1").arg(filas + 2));
        EXPECT_EQ(orden.first, "n") << "Nº Orden " << orden.second.toStdString();
    }
    EXPECT_EQ(filas, ej.parcelasEnLista);
    QMap<int, double> largos;
    for (auto it = celdas.cbegin(); it != celdas.cend(); ++it) {
        const int columna = it.key().at(0).unicode() - 'A';
        largos[columna] = std::max(largos.value(columna), double(it.value().second.size()));
    }
    const QMap<int, double> anchos = AnchosXlsx(hoja);
    ASSERT_EQ(anchos.keys(), largos.keys());
    for (auto it = largos.cbegin(); it != largos.cend(); ++it) {
        EXPECT_GE(anchos.value(it.key()), it.value()) << "column " << it.key();
        EXPECT_LE(anchos.value(it.key()), it.value() * 1.2 + 4) << "column " << it.key();
    }
    EXPECT_TRUE(ParteXlsx(hoja, "xl/worksheets/sheet1.xml").contains("fitToPage=\"1\""));
    // on A4, as every paper the program prints, and proposed under the list's title
    EXPECT_TRUE(ParteXlsx(hoja, "xl/worksheets/sheet1.xml").contains("paperSize=\"9\""));
    const QStringList propuestas = ui::CarpetasMostradas();
    ASSERT_FALSE(propuestas.isEmpty());
    const QString propuesta = propuestas.last();
    EXPECT_TRUE(QFileInfo(propuesta).fileName().startsWith(lista + " de Cuaderno Explotación " +
                                                          QString(ej.cuaderno).replace('/', '-')))
        << propuesta.toStdString();
    EXPECT_TRUE(propuesta.endsWith(".xlsx")) << propuesta.toStdString();
    // the vegetables' cycle stands apart from the code in the name
    ASSERT_FALSE(ciclo.isEmpty());
    EXPECT_EQ(QFileInfo(propuesta).fileName(),
              lista + " de Cuaderno Explotación " + QString(ej.cuaderno).replace('/', '-') + " " + ciclo + ".xlsx");
    for (const QString& p : propuestas) {
        EXPECT_FALSE(p.startsWith(mdlConfig::CarpetaUsuario())) << p.toStdString();
        EXPECT_TRUE(p.startsWith(ui::CarpetaInicial())) << p.toStdString();
    }
    SinErrores();
}

// Width of the first page of a PDF in millimetres (0 when it cannot be read).
static double AnchoPaginaPDF(const QString& pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x)").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() * 25.4 / 72 : 0;
}

// Each preview shows one close button, and the window's caption, which names the sheet previewed
// or printed, names the window again once a print has ended.
TEST_F(VentanaCuadernos, UnBotonDeCierrePorVistaYRotuloTrasImprimir)
{
    Prepara(kEjemplos[1]);
    const auto cierres = [](frmCuadernExp& v) {
        QStringList r;
        for (QPushButton* b : v.findChildren<QPushButton*>())
            if (b->text() == "Cerrar vista previa" && b->isVisibleTo(&v)) r << b->objectName();
        return r.join(",").toStdString();
    };
    guion.AceptaMensajes(ui::vbYes);
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        fraOpImpCuaderno* p = v.panelImp;
        // from the preview's options, the sheets' preview and the cover's, one after the other
        // either way: the one shown last takes the place and shows its close button alone
        v.BotonToolbar("ImpPrev")->trigger();
        p->cmdPrevImp->click();
        ASSERT_TRUE(p->VistaFichasVisible());
        EXPECT_EQ(cierres(v), "cmdCerrarPrv") << "sheets";
        p->cmdPrevPortada0->click();
        ASSERT_TRUE(p->VistaPortadaVisible());
        EXPECT_FALSE(p->VistaFichasVisible());
        EXPECT_EQ(cierres(v), "cmdClosePrevPort") << "sheets, then the cover";
        p->cmdPrevImp->click();
        ASSERT_TRUE(p->VistaFichasVisible());
        EXPECT_FALSE(p->VistaPortadaVisible());
        EXPECT_EQ(cierres(v), "cmdCerrarPrv") << "the cover, then the sheets";
        p->cmdCerrarPrv->click();
        EXPECT_EQ(cierres(v), "");
        p->cmdOpImpSalir->click();
        // the cover's from the toolbar
        v.BotonToolbar("PrevPort")->trigger();
        ASSERT_TRUE(p->VistaPortadaVisible());
        EXPECT_EQ(cierres(v), "cmdClosePrevPort") << "cover";
        p->cmdClosePrevPort->click();
        EXPECT_EQ(cierres(v), "");
    }));
    QString rotulo;
    ImprimeEnPDF([&](frmCuadernExp& v) {
        v.BotonToolbar("Imprimir")->trigger();
        v.panelImp->optSelFicha1->click();
        for (QCheckBox* k : v.panelImp->chkFicha)
            if (k) k->setChecked(k->text().contains("Tratamientos") || k->text().contains("Planos"));
        v.panelImp->cmdImp->click();
        rotulo = v.windowTitle();
        v.mnuSalir->trigger();
    });
    EXPECT_EQ(rotulo, " Cuadernos de Explotación");
}

// Both lists printed in portrait after another print job (the treatment sheets, in landscape and
// in their own type) keep the table's margin (300 twips) on both sides of the sheet, so that a
// printer that cannot print the sheet's outer millimetres cuts nothing. The PDF file is proposed
// under the list's title in the user's documents folder, even when the last folder chosen was
// the program's own data folder (as the database chooser of the start leaves it).
TEST_F(VentanaCuadernos, ListasConSusMargenesTrasOtraImpresion)
{
    Prepara(kEjemplos[0]);
    ImprimeHojas({"Tratamientos"});
    ASSERT_TRUE(QFileInfo::exists(entorno->Ruta("cuaderno.pdf")));
    SaveSetting("Ulvera", "Multicultivo", "UltimaCarpeta", mdlConfig::CarpetaUsuario());
    const double margen = 300 * 25.4 / 1440 - 0.05;
    const QString codigo = QString(ej.cuaderno).replace('/', '-');
    for (int indice : {2, 1}) {
        SCOPED_TRACE(indice);
        const QString pdf = entorno->Ruta(QString("lista%1.pdf").arg(indice));
        guion.Ventana("dlgImpresora", [](QDialog& d) {
            auto& v = static_cast<dlgImpresora&>(d);
            v.cboImpresoras->setCurrentIndex(v.cboImpresoras->findText("PDF"));
            v.optVertical->click();
            v.cmdAceptar->click();
            return v.result();
        });
        guion.Espera("Guardar", "PDF", pdf).MsgBox("Documento enviado a la impresora");
        QString lista;
        ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
            lista = v.lblPAyRec[indice]->text();
            ASSERT_GT((indice == 1 ? v.lvwParcelas : v.lvwRefParcSIG)->topLevelItemCount(), 0);
            v.cmdImpPAyRec[indice]->click();
        }));
        ASSERT_TRUE(QFileInfo::exists(pdf));
        const QString propuesta = ui::CarpetasMostradas().value(ui::CarpetasMostradas().size() - 1);
        // (the vegetables' cycle follows the code, as in the printed title)
        EXPECT_TRUE(QFileInfo(propuesta).fileName().startsWith(lista + " de Cuaderno Explotación " + codigo))
            << propuesta.toStdString();
        EXPECT_TRUE(propuesta.endsWith(".pdf")) << propuesta.toStdString();
        EXPECT_EQ(QFileInfo(propuesta).absolutePath(), ui::CarpetaInicial());
        EXPECT_FALSE(propuesta.startsWith(mdlConfig::CarpetaUsuario())) << propuesta.toStdString();

        const double ancho = AnchoPaginaPDF(pdf);
        EXPECT_NEAR(ancho, 210, 1) << "portrait";
        const QList<Palabra> palabras = PalabrasPDF(pdf);
        ASSERT_FALSE(palabras.isEmpty());
        double izquierda = ancho, derecha = 0;
        for (const Palabra& p : palabras) {
            izquierda = std::min(izquierda, p.x1);
            derecha = std::max(derecha, p.x2);
        }
        EXPECT_GE(izquierda, margen);
        EXPECT_LE(derecha, ancho - margen);
    }
    SinErrores();
}

// The notebook button of the parcel sheet opens the window on the notebook named in the datum;
// a notebook that does not exist is offered (current form) or only reported (older form).
TEST_F(VentanaCuadernos, BotonDelDatoCuadernoDeLaFicha)
{
    Prepara(kEjemplos[1]);
    QPushButton* boton = f->cmdAgenda[static_cast<size_t>(gNumDatoCuaderno)];
    ASSERT_NE(boton, nullptr);
    EXPECT_TRUE(boton->isEnabled());
    const struct {
        const char* codigo;
        const char* mensaje;   // empty: the window opens at once
        int respuesta;
        bool abre;
    } casos[] = {
        {"01/23-00334-24-0001", "", 0, true},
        {"01/23-00334-24-0099", "No se encuentra el cuaderno de explotación 01/23-00334-24-0099", ui::vbNo, false},
        {"01/23-00334-24-0099", "No se encuentra el cuaderno de explotación 01/23-00334-24-0099", ui::vbYes, true},
        {"01-24-00334-A0001", "No se encuentra el antiguo cuaderno de explotación", ui::vbOK, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        f->txtDParc[static_cast<size_t>(gNumDatoCuaderno)]->setText(QString::fromUtf8(c.codigo));
        if (*c.mensaje) guion.MsgBox(QString::fromUtf8(c.mensaje), c.respuesta);
        QString mostrado = "-";
        guion.Ventana("frmCuadernExp", [&](QDialog& d) {
            mostrado = static_cast<frmCuadernExp&>(d).lblNombre->text();
            return 0;
        });
        boton->click();
        EXPECT_EQ(mostrado != "-", c.abre);
        if (c.abre) {
            EXPECT_EQ(mostrado, ej.cuaderno);   // an unknown code selects nothing new
        }
    }
    SinErrores();
}

// With a data password set and not yet given, new notebook, change of code, deletion and
// editing ask for it; refused, nothing changes; given once, it is not asked again.
TEST_F(VentanaCuadernos, ContrasenaDeDatosAntesDeCambiar)
{
    Prepara(kEjemplos[1]);
    gClave = "secreta";
    gClaveDada = false;
    int pedidas = 0;
    QString respuesta;
    guion.Ventana("frmClave", [&](QDialog& d) {
        ++pedidas;
        auto& v = static_cast<frmClave&>(d);
        if (respuesta.isEmpty()) {
            v.cmdCancelar->click();
        } else {
            v.txtCodigo[0]->setText(respuesta);
            v.cmdAceptar->click();
        }
        return v.result();
    });
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.mnuNuevo[1]->trigger();
        v.mnuNuevo[2]->trigger();
        v.mnuDelCuaderno->trigger();
        v.mnuEditar->trigger();
        EXPECT_EQ(pedidas, 4);
        EXPECT_FALSE(v.txtDCuaderno[10]->isEnabled());
        EXPECT_FALSE(v.mnuEditar->isChecked());
        EXPECT_FALSE(v.BotonToolbar("Editar")->isChecked());
        respuesta = "secreta";
        v.BotonToolbar("Editar")->trigger();
        EXPECT_TRUE(v.txtDCuaderno[10]->isEnabled());
        EXPECT_TRUE(v.BotonToolbar("Editar")->isChecked());
        EXPECT_TRUE(v.mnuEditar->isChecked());
        v.mnuEditar->trigger();   // already given: no second question
        EXPECT_FALSE(v.txtDCuaderno[10]->isEnabled());
        EXPECT_EQ(pedidas, 5);
    }));
    EXPECT_EQ(Fila(ej.cuaderno, {"CODIGO"}), ej.cuaderno);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM D_CUADERNOS"), 1);
    SinErrores();
}

// Opened for a new notebook of one operator (as the operators window does): a cancelled dialog
// closes the window at once with no result; a notebook made keeps it open and is handed back.
TEST_F(VentanaCuadernos, AbiertaParaUnNuevoCuadernoDeOperador)
{
    Prepara(kEjemplos[1]);
    const QString plantilla = ej.operador + "-----";
    int mostrada = 0;
    guion.Ventana("frmCuadernExp", [&](QDialog& d) {
        ++mostrada;
        auto& v = static_cast<frmCuadernExp&>(d);
        EXPECT_EQ(v.lblNombre->text(), ej.operador + "-24-0005");
        v.mnuSalir->trigger();
        return 0;
    });
    guion.Ventana("frmNewCE", [](QDialog& d) {
        auto& v = static_cast<frmNewCE&>(d);
        EXPECT_FALSE(v.cmdAtras->isEnabled());
        v.cmdCancelar->click();
        return v.result();
    });
    {
        frmCuadernExp v(f);
        v.BD = &bd;
        EXPECT_EQ(v.Mostrar("OPI", plantilla, QString(), 2024, 1, 1), "");
    }
    EXPECT_EQ(mostrada, 0);

    RespondeNuevo(QString(), {"0005"});
    {
        frmCuadernExp v(f);
        v.BD = &bd;
        EXPECT_EQ(v.Mostrar("OPI", plantilla, QString(), 2024, 1, 1), ej.operador + "-24-0005");
    }
    EXPECT_EQ(mostrada, 1);
    EXPECT_EQ(Fila(ej.operador + "-24-0005", {"ANIO", "DATO1"}), "2024|" + ej.operador);
    SinErrores();
}

// The header cells while editing: a locked datum explains where it is changed, the holding is
// picked from its value list (the notebook list follows at once), "(Sin dato - Borrar dato)"
// empties a cell, the service kinds are offered, and Delete empties a typed cell.
TEST_F(VentanaCuadernos, CeldasDeLaFichaEnEdicion)
{
    Prepara(kEjemplos[1]);
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P02', 'Cortijo El Alto')");
    guion.MsgBox("Modifique este dato en 'Gestión de Operadores'").MsgBox("debe crear de nuevo el cuaderno");
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.mnuEditar->trigger();
        v.txtDCuaderno_Click(2);
        v.txtDCuaderno_Click(1);
        auto elige = [&](int dato, const QString& texto) {
            v.txtDCuaderno_Click(dato);
            ASSERT_FALSE(v.lstPar->isHidden());
            QList<QListWidgetItem*> hallados = v.lstPar->findItems(texto, Qt::MatchExactly);
            ASSERT_EQ(hallados.size(), 1) << texto.toStdString();
            v.lstPar->setCurrentItem(hallados[0]);
            v.lstPar_DblClick();
            EXPECT_TRUE(v.lstPar->isHidden());
        };
        elige(3, "Cortijo El Alto");
        EXPECT_EQ(v.txtDCuaderno[3]->text(), "Cortijo El Alto");
        EXPECT_EQ(v.lvwLista->currentItem()->text(1), "Cortijo El Alto");
        v.txtDCuaderno_Click(5);
        EXPECT_EQ(v.lstPar->count(), 3);   // the three service kinds of an operator
        v.lstPar->hide();
        elige(7, "(Sin dato - Borrar dato)");
        EXPECT_EQ(v.txtDCuaderno[7]->text(), "");
        QKeyEvent borra(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(v.txtDCuaderno[13], &borra);
        EXPECT_EQ(v.txtDCuaderno[13]->text(), "");
        QApplication::sendEvent(v.txtDCuaderno[1], &borra);   // a locked datum keeps its value
        EXPECT_EQ(v.txtDCuaderno[1]->text(), ej.operador);
        v.mnuEditar->trigger();
    }));
    EXPECT_EQ(Fila(ej.cuaderno, {"DATO1", "DATO3", "DATO7", "DATO13"}), ej.operador + "|Cortijo El Alto|~|~");
    SinErrores();
}

namespace {
// The notebook of the parcel shown printed to PDF from the notebook window's own print command
// (options panel over the window, menus hidden while it is open), its cover and sheets named.
TEST_F(VentanaCuadernos, ImprimeElCuadernoDesdeSuVentana)
{
    Prepara(kEjemplos[0]);
    const QString texto = ImprimeEnPDF([&](frmCuadernExp& v) {
        ASSERT_EQ(v.lblNombre->text(), ej.cuaderno);
        v.BotonToolbar("Imprimir")->trigger();
        ASSERT_TRUE(v.panelImp->OpcionesVisibles());
        EXPECT_FALSE(v.panelImp->isHidden());
        EXPECT_TRUE(v.tlbCuaderno->isHidden());
        v.panelImp->chkPortada1->setChecked(true);
        v.panelImp->cmdImp->click();
        EXPECT_FALSE(v.panelImp->OpcionesVisibles());
        EXPECT_FALSE(v.tlbCuaderno->isHidden());
        v.mnuSalir->trigger();
    });
    EXPECT_TRUE(texto.contains(ej.explotacion)) << texto.left(2000).toStdString();
    EXPECT_TRUE(texto.contains(ej.cuaderno.left(11)));
}
}  // namespace

namespace {
// The agenda button beside a header cell opens the agenda on the cell's card; an empty cell
// asks for the datum first.
TEST_F(VentanaCuadernos, ElBotonDeAgendaDeLaCabeceraAbreLaFicha)
{
    Prepara(kEjemplos[0]);
    QStringList vistos;
    guion.Ventana("frmAgenda", [&](QDialog&) {
        vistos << "agenda";
        return 0;
    });
    guion.MsgBox("Debe rellenar el dato antes");
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        int lleno = 0;
        for (int i = 1; i < int(v.cmdAgenda.size()) && !lleno; ++i)
            if (!v.cmdAgenda[i]->isHidden() && !v.txtDCuaderno[i]->text().trimmed().isEmpty()) lleno = i;
        ASSERT_GT(lleno, 0);
        v.cmdAgenda[lleno]->click();
        const QString guardado = v.txtDCuaderno[lleno]->text();
        v.txtDCuaderno[lleno]->clear();
        v.cmdAgenda[lleno]->click();
        v.txtDCuaderno[lleno]->setText(guardado);
        v.mnuSalir->trigger();
    }));
    EXPECT_EQ(vistos, QStringList({"agenda"}));
    SinErrores();
}
// ---------------------------------------------------------------- regulation line

// The regulation line is saved whole when the window closes, up to the 255 characters the box
// takes: in the shipped example, and in a file of an older version whose column held ten
// (widened at start, its line kept). A refused write says why and keeps the window open with
// the line; only a Yes closes it without saving.
TEST_F(VentanaCuadernos, LaLineaDeNormativaSeGuardaEntera)
{
    const QString larga = QString("Orden de 12 de mayo, de producción integrada del olivar. ").repeated(5).left(255);
    ASSERT_EQ(larga.size(), 255);
    struct Caso {
        const char* nombre;
        QString columnaAntigua;   // the file's column before the start; empty: as shipped
        QString leida;            // the line the window shows at first
    };
    const Caso casos[] = {
        {"de serie", {}, {}},
        {"fichero antiguo", "TEXT(10)", "Orden 1/2"},
        {"fichero sin la columna", "-", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        if (!c.columnaAntigua.isEmpty()) {
            ruta = CopiaEjemplo(kEjemplos[1].cultivo);
            BDatos antigua;
            ASSERT_EQ(antigua.AbrirGrupo(ruta), 1);
            antigua.Ejecutar("ALTER TABLE 0VERSION DROP COLUMN ORDEN");
            if (c.columnaAntigua != "-") {
                antigua.Ejecutar("ALTER TABLE 0VERSION ADD COLUMN ORDEN " + c.columnaAntigua);
                antigua.Ejecutar("UPDATE 0VERSION SET ORDEN = " + Q(c.leida));
            }
            antigua.Cerrar();
            f = Abre(kEjemplos[1].num);
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        } else {
            Prepara(kEjemplos[1]);
        }
        EXPECT_EQ(bd.TipoCampo("0VERSION", "ORDEN"), "TEXT(255)");
        EXPECT_EQ(FilasDe(bd, "SELECT ORDEN FROM 0VERSION"), QStringList{c.leida.isEmpty() ? "~" : c.leida});
        ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
            if (!c.leida.isEmpty()) {
                EXPECT_EQ(v.txtOrden->text(), c.leida);
            }
            EXPECT_EQ(ui::LimiteTecleo(v.txtOrden), 255);
            v.txtOrden->setText(larga);
            v.mnuSalir->trigger();
        }));
        EXPECT_EQ(FilasDe(bd, "SELECT ORDEN FROM 0VERSION"), QStringList{larga});
        SinErrores();
    }

    // a write the file refuses
    ASSERT_TRUE(SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE UPDATE ON \"0VERSION\" BEGIN "
                           "SELECT RAISE(ABORT, 'escritura rechazada por la prueba'); END"));
    bool abiertaTrasNo = false;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.txtOrden->setText("Otra normativa");
        guion.MsgBox("No se ha podido guardar el texto de la normativa del cuaderno", ui::vbNo);
        v.mnuSalir->trigger();
        abiertaTrasNo = v.txtOrden->text() == "Otra normativa";
        guion.MsgBox("No se ha podido guardar el texto de la normativa del cuaderno", ui::vbYes);
        v.mnuSalir->trigger();
    }));
    EXPECT_TRUE(abiertaTrasNo);
    EXPECT_EQ(FilasDe(bd, "SELECT ORDEN FROM 0VERSION"), QStringList{larga});
    SinErrores();
}

}  // namespace

// The new-notebook dialog names each operator of the campaign with the first name and surnames
// separated, as the operators window shows them (the olive example ships a three-word name).
TEST_F(VentanaCuadernos, NuevoCuadernoNombraAlOperadorConSusEspacios)
{
    Prepara(kEjemplos[1]);
    QStringList operadores;
    guion.Ventana("frmNewCE", [&](QDialog& d) {
        auto& v = static_cast<frmNewCE&>(d);
        operadores = Items(v.cmbOPI);
        v.cmdCancelar->click();
        return v.result();
    });
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.mnuNuevo[1]->trigger();
        v.mnuSalir->trigger();
    }));
    EXPECT_TRUE(operadores.contains(ej.operador + " - Francisco Jiménez Moreno")) << operadores.join("\n").toStdString();
    SinErrores();
}

// The parcel list sent to a spreadsheet when the desktop has no program for it (its opener
// ends with an error): the user is told why, and where the written file is.
TEST_F(VentanaCuadernos, HojaDeCalculoQueNoSeAbreSeAvisa)
{
    Prepara(kEjemplos[0]);
    mdlStdModulo::FijaAbridorDocumentos({});
    const QString carpeta = entorno->Ruta("bin");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    QFile abridor(carpeta + "/xdg-open");
    ASSERT_TRUE(abridor.open(QIODevice::WriteOnly));
    abridor.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    abridor.close();
    abridor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray ruta = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(carpeta) + ":" + ruta);
    guion.Espera("Guardar", "", entorno->Ruta("parcelas.xlsx"));
    guion.MsgBox("No se ha podido abrir la hoja de cálculo: no hay ningún programa para este tipo de archivo");
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) { v.cmdPAyRecExcel[1]->click(); }));
    qputenv("PATH", ruta);
    SinErrores();
    QString texto;
    for (const auto& m : guion.Mostrados())
        if (m.tipo == "MsgBox") texto = m.texto;
    EXPECT_TRUE(texto.contains("no method available")) << texto.toStdString();
    const QString hoja = texto.section('\n', -1);
    EXPECT_TRUE(hoja.endsWith(".xlsx") && QFile::exists(hoja)) << hoja.toStdString();
}

// Vegetables: a parcel of the notebook with a free code is not in the notebook's list (only
// land-register parcels go into notebooks), and the window names it and says why.
TEST_F(VentanaCuadernos, ParcelaConOtroCodigoNombradaFueraDeLaLista)
{
    Prepara(kEjemplos[0]);
    const QString otra = PT(ej.otraProv, ej.otraTerm, ej.otraParcela);
    bd.Ejecutar("UPDATE D_PARCELAS SET CODPARCELA = 'LIBRE1', CODIGOPT = '04-902-LIBRE1' WHERE CODIGOPT = " +
                Q(otra));
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        EXPECT_EQ(v.lblNombre->text(), ej.cuaderno);
        EXPECT_EQ(v.lvwParcelas->topLevelItemCount(), ej.parcelasEnLista - 1);
        EXPECT_TRUE(v.lblParcelasFuera->isVisibleTo(&v));
        const QString aviso = v.lblParcelasFuera->text();
        EXPECT_TRUE(aviso.contains("04-902-LIBRE1") && aviso.contains("otro código")) << aviso.toStdString();
    }));
    // an example whose notebook holds land-register parcels only says nothing
    bd.Ejecutar("UPDATE D_PARCELAS SET CODPARCELA = " + Q(ej.otraParcela) + ", CODIGOPT = " + Q(otra) +
                " WHERE CODIGOPT = '04-902-LIBRE1'");
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        EXPECT_EQ(v.lvwParcelas->topLevelItemCount(), ej.parcelasEnLista);
        EXPECT_FALSE(v.lblParcelasFuera->isVisibleTo(&v));
    }));
    SinErrores();
}

// A text too wide for its cell goes on in the lines it needs within its row, which grows to two
// rows of the sheet (more when the lines need them); no text is cut, and a word wider than the
// cell breaks where no number of it is cut.
TEST_F(VentanaCuadernos, CeldaQueNoCabeSigueEnUnaSegundaLinea)
{
    Prepara(kEjemplos[0]);
    struct Caso {
        QString riqueza;
        int lineas;
    };
    const Caso casos[] = {{"AZUFRE 80 % + COBRE 20 %", 2},
                          {"1,3-DICLOROPROPENO 116 % + CLOROPICRINA 60,5 %", 3}};   // at least
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.riqueza.toStdString());
        bd.Ejecutar("UPDATE PRODUCTOS SET RIQUEZA = " + Q(c.riqueza));
        ImprimeHojas({"Productos"});   // the products sheet only
        // the richness column lies between the sheet's rules at 155.1 and 182.8 mm, 10 mm in
        const QList<Palabra> palabras = PalabrasPDF(entorno->Ruta("cuaderno.pdf"));
        const QString primera = c.riqueza.section(' ', 0, 0);
        QList<double> filas;   // top of the cell's first line, row after row
        for (const Palabra& w : palabras)
            if (w.texto.startsWith(primera.left(5)) && w.x1 >= 165 && w.x1 < 192.8) filas << w.y1;
        ASSERT_FALSE(filas.isEmpty());
        std::sort(filas.begin(), filas.end());
        // the words of the first row's cell, line by line
        QMap<double, QStringList> lineas;
        for (const Palabra& w : palabras)
            if (w.x1 >= 165 && w.x1 < 192.8 && w.y1 > filas[0] - 0.5 && w.y1 < filas[0] + 14)
                lineas[std::round(w.y1 * 2) / 2].append(w.texto);
        if (c.lineas == 2) ASSERT_EQ(lineas.size(), 2);
        else ASSERT_GE(lineas.size(), c.lineas);
        QStringList partes;
        QList<double> alturas = lineas.keys();
        for (int k = 1; k < alturas.size(); ++k) {
            EXPECT_GT(alturas[k] - alturas[k - 1], 3.0);
            EXPECT_LT(alturas[k] - alturas[k - 1], 5.5);
        }
        for (const QStringList& l : lineas) partes << l.join(' ');
        if (c.lineas == 2) {
            EXPECT_EQ(partes.join(' '), c.riqueza);
        } else {
            // a word wider than the cell goes on in the next line: compared without the blanks
            EXPECT_EQ(partes.join("").remove(' '), QString(c.riqueza).remove(' ')) << partes.join('|').toStdString();
            for (int k = 1; k < partes.size(); ++k)
                EXPECT_FALSE(partes[k - 1].back().isDigit() && partes[k].front().isDigit())
                    << partes.join('|').toStdString();
        }
        // each row of the sheet is two rows high or more (8 mm each on paper), as its cells need
        for (int i = 1; i < filas.size(); ++i) {
            const double alto = filas[i] - filas[i - 1];
            EXPECT_GT(alto, 15.5) << i;
            EXPECT_NEAR(alto / 8, std::round(alto / 8), 0.3) << i << " " << alto;
        }
    }
    SinErrores();
}

namespace {
// The lowest rows of a picture holding a dark line across most of its width, bottom first.
QList<int> LineasLargasDeAbajo(const QImage& imagen, int cuantas)
{
    const QImage g = imagen.convertToFormat(QImage::Format_Grayscale8);
    QList<int> r;
    for (int y = g.height() - 1; y >= 0 && r.size() < cuantas; --y) {
        const uchar* fila = g.constScanLine(y);
        int oscuros = 0;
        for (int x = 0; x < g.width(); ++x) oscuros += fila[x] < 200;
        if (oscuros > g.width() * 0.8 && (r.isEmpty() || r.last() - y > 2)) r << y;
    }
    return r;
}

QString DelPaquete(const QString& odt, const QString& entrada)
{
    QProcess p;
    p.start("unzip", {"-p", odt, entrada});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

// The notebook in the word processor's format: the cover on a portrait page and every sheet
// whole on a landscape page, each picture at the size of the page it shows; the bottom of
// every sheet (the last row's rule and the frame under it) lies inside its picture.
TEST_F(VentanaCuadernos, DocumentoConCadaHojaEnteraEnSuOrientacion)
{
    Prepara(kEjemplos[0]);
    const QString odt = entorno->Ruta("cuaderno.odt");
    guion.Espera("Guardar", "", odt);
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.BotonToolbar("Imprimir")->trigger();
        v.panelImp->chkPortada1->setChecked(true);
        v.panelImp->cmdImpDoc->click();
        EXPECT_FALSE(v.panelImp->OpcionesVisibles());
        v.mnuSalir->trigger();
    }));
    SinErrores();
    ASSERT_TRUE(QFile::exists(odt));

    const QString estilos = DelPaquete(odt, "styles.xml");
    for (const QString& disenio :
         {QString("fo:page-width=\"210.00mm\" fo:page-height=\"297.00mm\" style:print-orientation=\"portrait\""),
          QString("fo:page-width=\"297.00mm\" fo:page-height=\"210.00mm\" style:print-orientation=\"landscape\"")})
        EXPECT_TRUE(estilos.contains(disenio)) << estilos.toStdString();

    const QString contenido = DelPaquete(odt, "content.xml");
    // the paragraph style of each picture names the page it goes on
    QMap<QString, QString> paginaDeEstilo;
    static const QRegularExpression reEstilo("<style:style style:name=\"([^\"]+)\" style:family=\"paragraph\" "
                                             "style:master-page-name=\"([^\"]+)\"");
    for (auto it = reEstilo.globalMatch(contenido); it.hasNext();) {
        const auto m = it.next();
        paginaDeEstilo[m.captured(1)] = m.captured(2);
    }
    static const QRegularExpression reImagen("<text:p text:style-name=\"([^\"]+)\"><draw:frame [^>]*svg:width=\"([0-9.]+)mm\" "
                                             "svg:height=\"([0-9.]+)mm\"[^>]*><draw:image xlink:href=\"([^\"]+)\"");
    int paginas = 0;
    for (auto it = reImagen.globalMatch(contenido); it.hasNext(); ++paginas) {
        const auto m = it.next();
        SCOPED_TRACE(m.captured(4).toStdString());
        const QString pagina = paginaDeEstilo.value(m.captured(1));
        const double ancho = m.captured(2).toDouble(), alto = m.captured(3).toDouble();
        QProcess p;
        p.start("unzip", {"-p", odt, m.captured(4)});
        p.waitForFinished(60000);
        const QImage imagen = QImage::fromData(p.readAllStandardOutput());
        ASSERT_FALSE(imagen.isNull());
        if (paginas == 0) {
            // the cover, in its proportions, fitted within the portrait page's margins
            EXPECT_EQ(pagina, "Vertical");
            EXPECT_NEAR(ancho / alto, double(imagen.width()) / imagen.height(), 0.01);
            EXPECT_LE(ancho, 210 - 14 + 0.01);
            EXPECT_LE(alto, 297 - 20 + 0.01);
            continue;
        }
        // a sheet, shown at the size it was drawn (150 points an inch)
        EXPECT_NEAR(ancho, imagen.width() * 25.4 / 150, 0.1);
        EXPECT_NEAR(alto, imagen.height() * 25.4 / 150, 0.1);
        EXPECT_EQ(pagina, "Apaisada");
        EXPECT_LE(ancho, 297 - 14);
        EXPECT_LE(alto, 210 - 20);
        // the frame's two lines under the last row, 1 mm apart, with white paper below them
        const QList<int> lineas = LineasLargasDeAbajo(imagen, 2);
        ASSERT_EQ(lineas.size(), 2);
        EXPECT_NEAR(lineas[0] - lineas[1], 150 / 25.4, 2.5);
        EXPECT_LT(lineas[0], imagen.height() - 4);
    }
    EXPECT_GT(paginas, 2);
}

// On a full disk the document is not written and says why and where; the earlier document under
// the chosen name stays whole, no part of the new one is left beside it, and nothing is opened.
TEST_F(VentanaCuadernos, DocumentoEnDiscoLlenoConservaElAnterior)
{
    Prepara(kEjemplos[0]);
    const QString carpeta = entorno->Ruta("disco");
    DiscoPequenio disco(carpeta, 32 * 1024);
    if (!disco.Montado()) GTEST_SKIP() << "no se puede montar un disco pequeño";
    const QString odt = carpeta + "/cuaderno.odt";
    auto imprime = [&](bool falla) {
        guion.Espera("Guardar", "", odt);
        if (falla) guion.MsgBox("Error al crear documento");
        ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
            v.BotonToolbar("Imprimir")->trigger();
            v.panelImp->cmdImpDoc->click();
            v.panelImp->cmdOpImpSalir->click();
            v.mnuSalir->trigger();
        }));
    };
    ASSERT_NO_FATAL_FAILURE(imprime(false));
    SinErrores();
    QFile f(odt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray anterior = f.readAll();
    f.close();
    ASSERT_GT(anterior.size(), 4096);

    disco.Llena(16 * 1024);
    ASSERT_NO_FATAL_FAILURE(imprime(true));
    SinErrores();
    const QString aviso = guion.Mostrados().last().texto;
    EXPECT_TRUE(aviso.contains("el disco está lleno")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(odt)) << aviso.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == anterior);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList({"cuaderno.odt", "relleno"}));
}

namespace {
// A text without its blanks and line ends: a value broken over lines of a cell reads whole.
QString SinBlancos(QString t)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    return t.remove(blancos);
}

// The text of every page of a PDF in drawing order, without blanks.
QString TextoSinBlancos(const QString& pdf)
{
    QString r;
    for (int p = 1, n = PaginasPDF(pdf); p <= n; ++p) r += SinBlancos(TextoPaginaPDF(pdf, p));
    return r;
}

int Veces(const QString& texto, const QString& parte)
{
    int n = 0;
    for (qsizetype i = texto.indexOf(parte); i >= 0; i = texto.indexOf(parte, i + 1)) ++n;
    return n;
}
}  // namespace

// Long labours, notes, trade names and parcel names in a notebook of many records: the sheets run over
// several pages and every record prints once with each of its values whole, however many lines
// its cell needs; a record never breaks across a page.
TEST_F(VentanaCuadernos, ValoresLargosEnterosEnVariasPaginas)
{
    Prepara(kEjemplos[0]);
    // parcel names as long as the column takes
    const QString larga = QStringLiteral("Invernadero de raspa y amagado junto a balsa ");
    const QMap<QString, QString> nombres{{ej.parcela, larga + "uno"}, {ej.otraParcela, larga + "dos"}};
    for (auto it = nombres.begin(); it != nombres.end(); ++it) {
        ASSERT_LE(it.value().size(), 50);
        bd.Ejecutar("UPDATE D_PARCELAS SET DATO1 = " + Q(it.value()) + " WHERE CODPARCELA = " + Q(it.key()));
    }
    // records of one, two, three and four lines, so that pages end at every kind of row
    QStringList labores, notas;
    for (int i = 0; i < 24; ++i) {
        const QString n = QString("%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString labor = i % 2 ? "Labor " + n
                                    : "Retirada de restos del cultivo anterior y limpieza de cubiertas " + n;
        const QString nota =
            i % 3 == 0 ? "Nota " + n
                       : "Pase " + n + " de grada de discos cruzado sobre el enarenado húmedo; repetir la labor "
                                       "si quedan terrones en las esquinas del invernadero" +
                             QString(i % 3 == 2 ? " y avisar al encargado de la finca antes de regar" : "");
        labores << labor;
        notas << nota;
        const QString parcela = i % 2 ? ej.otraParcela : ej.parcela;
        const int dia = 250 + i;
        bd.Ejecutar("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                    "DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE, DATO1, DATO2, DATO3, DATO4, DATO5, "
                    "DATO7, DATO8) VALUES ('04', '902', " + Q(parcela) + ", " + Q(PT("04", "902", parcela)) +
                    ", 2024, 2024, " + QString::number(dia) + ", " + QString::number(2024000 + dia) + ", " +
                    QString::number(45291 + dia) + ", " + QString::number(dia - 213) + ", " + QString::number(dia) +
                    ", 'LABOREO', " + Q(labor) + ", " + Q(labor) + ", 'Manual', '9800', '1', 'Tractor de ruedas', "
                    "'1', " + Q(nota) + ")");
    }
    // a trade name of over 70 characters in the treatments
    const QString comercial = "Spirot Plus SC suspensión concentrada de aplicación foliar en invernaderos";
    ASSERT_GE(comercial.size(), 70);
    bd.Ejecutar("UPDATE D_OPC SET DATO3 = " + Q(comercial) + " WHERE TIPOMUESTREO = 'TRATFP1'");
    const int tratamientos = int(Cuenta("SELECT COUNT(*) FROM D_OPC WHERE TIPOMUESTREO = 'TRATFP1' AND "
                                        "CODPROVINCIA = '04' AND CODTERMINO = '902'"));
    ASSERT_GT(tratamientos, 0);
    ImprimeHojas({"Labores", "Relación de parcelas", "Tratamientos", "Productos"});
    SinErrores();
    const QString pdf = entorno->Ruta("cuaderno.pdf");
    EXPECT_GT(PaginasPDF(pdf), 3);
    const QString texto = TextoSinBlancos(pdf);
    EXPECT_FALSE(texto.contains(QStringLiteral("…"))) << texto.mid(texto.indexOf(QStringLiteral("…")) - 100, 120).toStdString();
    for (int i = 0; i < notas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Veces(texto, SinBlancos(notas[i])), 1) << notas[i].toStdString();
        EXPECT_EQ(Veces(texto, SinBlancos(labores[i])), 1) << labores[i].toStdString();
    }
    // with each treatment, and once among the products used (a name the catalogue lacks included)
    EXPECT_EQ(Veces(texto, SinBlancos(comercial)), tratamientos + 1);
    // the parcel names: with each record of the labours sheet, and on the parcels sheet
    for (const QString& p : {ej.parcela, ej.otraParcela}) {
        const int registros = int(Cuenta("SELECT COUNT(*) FROM D_OPC WHERE TIPOMUESTREO = 'LABOREO' AND "
                                         "CAMPAÑA = 2024 AND CODPARCELA = " + Q(p)));
        EXPECT_GE(registros, 12);
        EXPECT_GE(Veces(texto, SinBlancos(nombres[p])), registros) << p.toStdString();
        EXPECT_LE(Veces(texto, SinBlancos(nombres[p])), registros + 1) << p.toStdString();
    }
    // every page's words within its sheet (22 mm from the top, 175 mm high): no grown row runs
    // past the sheet's bottom
    for (int p = 1; p <= PaginasPDF(pdf); ++p)
        for (const Palabra& w : PalabrasPDF(pdf, p)) {
            EXPECT_LE(w.x2, 297.0) << p << " " << w.texto.toStdString();
            EXPECT_LT(w.y1, 22.0 + 175.0) << p << " " << w.texto.toStdString();
        }
}

// The cover of a notebook whose holding, technical service, certification body and contact cards
// hold long names and addresses, under a regulation line as long as the box takes: every text
// prints whole, within the page, and over no other text.
TEST_F(VentanaCuadernos, PortadaConDatosLargosEnteraEnLaPagina)
{
    Prepara(kEjemplos[0]);
    const QString explotacion =
        "Invernaderos San Agustín y Santa María del Poniente Almeriense, Comunidad de Bienes";
    const QString empresa = "Servicios Agronómicos y Técnicos Integrales del Sur y del Levante Almeriense, S.L.";
    const QString tecnico = "María del Mar Fernández de la Cruz y Villanueva del Arzobispo";
    const QString entidad = "Entidad de Certificación Agroalimentaria y de Calidad Diferenciada de Andalucía";
    const QString direccion = "Carretera de Almerimar, kilómetro 4,5, Paraje de los Llanos de San Agustín, nave 12";
    const QString localidad = "Las Norias de Daza, El Ejido (Almería)";
    const QString correo = "administracion.invernaderos.sanagustin@correo.ejemplo.es";
    const QString orden =
        QString("Orden de 12 de mayo de 2003, por la que se aprueba el Reglamento Específico de Producción "
                "Integrada de Hortícolas bajo abrigo, y sus modificaciones posteriores. ")
            .repeated(3)
            .left(255);
    bd.Ejecutar("UPDATE D_CUADERNOS SET DATO3 = " + Q(explotacion) + ", DATO6 = " + Q(empresa) + ", DATO7 = " +
                Q(tecnico) + ", DATO8 = " + Q(entidad) + " WHERE CODIGO = " + Q(ej.cuaderno));
    bd.Ejecutar("UPDATE D_AGENDA SET DATO5 = " + Q(direccion) + " WHERE CODIGO = " + Q(ej.operador) +
                " AND TIPODATO = 22");
    bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO4, DATO5, DATO6, DATO7, DATO8, DATO10, DATO11) VALUES (" +
                Q(explotacion) + ", 3, 'E04123456', " + Q(direccion) + ", " + Q(localidad) +
                ", 'Almería', '950 481310', '950 481311', " + Q(correo) + ")");
    bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO4) VALUES (" + Q(empresa) + ", 23, 'B04999888')");
    bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO4, DATO8) VALUES (" + Q(tecnico) +
                ", 2, '27035710S', '610 079 190')");
    bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1, DATO4, DATO5, DATO6) VALUES (" + Q(entidad) +
                ", 6, 'AND-PI-0042', 'Q4100000A', " + Q(direccion) + ", " + Q(localidad) + ")");
    ImprimeEnPDF([&](frmCuadernExp& v) {
        ASSERT_EQ(v.lblNombre->text(), ej.cuaderno);
        v.txtOrden->setText(orden);
        v.mnuImpPortada[1]->trigger();
        v.mnuSalir->trigger();
    });
    SinErrores();
    const QString pdf = entorno->Ruta("cuaderno.pdf");
    ASSERT_EQ(PaginasPDF(pdf), 1);
    const QString texto = SinBlancos(TextoPaginaPDF(pdf, 1));
    for (const QString& t : {orden, "NOMBRE: " + explotacion, "DIRECCIÓN: " + direccion, "LOCALIDAD: " + localidad,
                             "Correo electrónico: " + correo, "NOMBRE DE LA EMPRESA: " + empresa + " NIF/CIF: B04999888",
                             "NOMBRE DEL TÉCNICO: " + tecnico + " NIF/CIF: 27035710S", "NOMBRE: " + entidad})
        EXPECT_TRUE(texto.contains(SinBlancos(t))) << t.toStdString();
    const QList<Palabra> palabras = PalabrasPDF(pdf, 1);
    for (const Palabra& w : palabras) {
        EXPECT_GE(w.x1, 0.0) << w.texto.toStdString();
        EXPECT_LE(w.x2, 210.0) << w.texto.toStdString();
    }
    // words of one line never overlap
    for (int i = 0; i < palabras.size(); ++i)
        for (int j = i + 1; j < palabras.size(); ++j) {
            const Palabra &a = palabras[i], &b = palabras[j];
            if (std::abs(a.y1 - b.y1) > 1.5) continue;
            EXPECT_FALSE(a.x1 < b.x2 - 0.2 && b.x1 < a.x2 - 0.2)
                << a.texto.toStdString() << " / " << b.texto.toStdString();
        }
}

// The plans printed with the notebook, and in its document: a plan whose picture file is gone
// and one whose file is no picture are left out and named, and the plans after them still go.
TEST_F(VentanaCuadernos, PlanosSinImagenSeNombranYLosDemasSeImprimen)
{
    Prepara(kEjemplos[0]);
    QImage dibujo(400, 300, QImage::Format_RGB32);
    dibujo.fill(Qt::darkGreen);
    const QString bueno = entorno->Ruta("plano.png"), danado = entorno->Ruta("dañado.png"),
                  perdido = entorno->Ruta("perdido.png");
    ASSERT_TRUE(dibujo.save(bueno));
    QFile f(danado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una imagen");
    f.close();
    const QStringList rutas = {bueno, perdido, danado, bueno};
    for (int i = 0; i < rutas.size(); ++i)
        bd.Ejecutar("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES (" + Q(ej.cuaderno) + ", " +
                    QString::number(i + 1) + ", 'Plano " + QString::number(i + 1) + "', " + Q(rutas[i]) + ")");
    ImprimeHojas({"Planos"});
    EXPECT_EQ(PaginasPDF(entorno->Ruta("cuaderno.pdf")), 2);
    QString aviso;
    for (const auto& m : guion.Mostrados())
        if (m.texto.contains("plano")) aviso = m.texto;
    const QStringList motivos = {"plano 2 (Plano 2): no se encuentra el fichero " + perdido,
                                 "plano 3 (Plano 3): el fichero " + danado + " no es una imagen válida o está dañado"};
    EXPECT_EQ(aviso.split('\n'), QStringList{"No se han impreso 2 planos del cuaderno " + ej.cuaderno + ":"} + motivos);

    // the document: a page for each plan that has its picture
    const QString odt = entorno->Ruta("planos.odt");
    guion.Espera("Guardar", "", odt);
    guion.MsgBox("No se han pasado al documento 2 planos del cuaderno " + ej.cuaderno + ":\n" + motivos.join('\n'));
    ASSERT_TRUE(PlanosEnDocumento());
    SinErrores();
    const QString contenido = DelPaquete(odt, "content.xml");
    EXPECT_EQ(contenido.count("<draw:image "), 2) << contenido.toStdString();
}

// A plan kept as a PDF document, as the plans window takes them: the preview, the printed
// notebook and its document show the picture of the document's first page, fitted in the sheet
// as any picture, and the plan after it goes too.
TEST_F(VentanaCuadernos, PlanoEnPDFSeVeYSeImprimeComoSuPrimeraPagina)
{
    Prepara(kEjemplos[0]);
    const QString documento = entorno->Ruta("plano.pdf"), dibujo = entorno->Ruta("plano.png");
    {
        // first page A4 upright and green, the second lying and red
        QPdfWriter pdf(documento);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Portrait);
        QPainter p(&pdf);
        p.fillRect(QRect(0, 0, pdf.width(), pdf.height()), Qt::darkGreen);
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.newPage();
        p.fillRect(QRect(0, 0, pdf.width(), pdf.height()), Qt::red);
    }
    QImage azul(400, 300, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(dibujo));
    const QStringList rutas = {documento, dibujo};
    for (int i = 0; i < rutas.size(); ++i)
        bd.Ejecutar("INSERT INTO D_PLANOS (CODIGO, NORDEN, DESCPLANO, PLANOPATH) VALUES (" + Q(ej.cuaderno) + ", " +
                    QString::number(i + 1) + ", 'Plano " + QString::number(i + 1) + "', " + Q(rutas[i]) + ")");
    // width over height of each plan as drawn: the document's first page, then the picture
    const QList<double> proporciones = {210.0 / 297.0, 4.0 / 3.0};

    // the preview, page after page
    guion.AceptaMensajes(ui::vbYes);
    QList<double> vistas;
    QStringList paginas;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        fraOpImpCuaderno* p = v.panelImp;
        v.BotonToolbar("ImpPrev")->trigger();
        for (QRadioButton* o : p->optFicha)
            if (o && o->text().contains("Planos")) o->click();
        p->cmdPrevImp->click();
        for (int pagina = 1; pagina <= 2 && p->VistaFichasVisible(); ++pagina) {
            if (pagina > 1) p->cmdAvPag->click();
            if (!p->VistaFichasVisible()) break;
            paginas << p->txtPag->text();
            for (const Superficie::Trazo& t : p->pctPrev->Trazos())
                if (t.tipo == Superficie::Trazo::Imagen) vistas << (t.x2 - t.x1) / (t.y2 - t.y1);
        }
        if (p->VistaFichasVisible()) p->cmdCerrarPrv->click();
        p->cmdOpImpSalir->click();
        v.mnuSalir->trigger();
    }));
    for (const auto& m : guion.Mostrados()) EXPECT_FALSE(m.texto.contains("plano")) << m.texto.toStdString();
    EXPECT_EQ(paginas, QStringList({"Pag. 1", "Pag. 2"}));
    ASSERT_EQ(vistas.size(), proporciones.size());
    for (int i = 0; i < vistas.size(); ++i) EXPECT_NEAR(vistas[i], proporciones[i], 0.02) << "plano " << i + 1;

    // printed: a page for each, the document's first page in its green
    const int vistos = int(guion.Mostrados().size());
    ImprimeHojas({"Planos"});
    const QString pdf = entorno->Ruta("cuaderno.pdf");
    EXPECT_EQ(PaginasPDF(pdf), 2);
    for (int i = vistos; i < guion.Mostrados().size(); ++i)
        EXPECT_FALSE(guion.Mostrados()[i].texto.contains("plano")) << guion.Mostrados()[i].texto.toStdString();
    const auto colores = [](const QImage& pagina) {
        int verdes = 0, rojos = 0;
        for (int y = 0; y < pagina.height(); y += 4)
            for (int x = 0; x < pagina.width(); x += 4) {
                const QColor c = pagina.pixelColor(x, y);
                if (c.red() < 40 && c.green() > 100 && c.green() < 160 && c.blue() < 40) ++verdes;
                if (c.red() > 200 && c.green() < 40 && c.blue() < 40) ++rojos;
            }
        return std::make_pair(verdes, rojos);
    };
    const auto [verdes, rojos] = colores(PaginaPDFComoImagen(pdf, 1, 50));
    EXPECT_GT(verdes, 100);
    EXPECT_EQ(rojos, 0);

    // the document: a picture for each
    const QString odt = entorno->Ruta("planos.odt");
    guion.Espera("Guardar", "", odt);
    const int antesDoc = int(guion.Mostrados().size());
    ASSERT_TRUE(PlanosEnDocumento());
    SinErrores();
    for (int i = antesDoc; i < guion.Mostrados().size(); ++i)
        EXPECT_FALSE(guion.Mostrados()[i].texto.contains("plano")) << guion.Mostrados()[i].texto.toStdString();
    const QString contenido = DelPaquete(odt, "content.xml");
    EXPECT_EQ(contenido.count("<draw:image "), 2) << contenido.toStdString();
}

// Every text of every record of the campaign made long, in each shipped example: the whole
// notebook prints with no value cut short and every word on its sheet.
TEST_P(CuadernosCultivo, TodoElCuadernoConTextosLargosSinCortes)
{
    Prepara(GetParam());
    const QString cola = " con una observación añadida para que el texto no quepa en su casilla";
    QStringList columnas;
    for (int i = 1; i <= 30; ++i) columnas << "DATO" + QString::number(i);
    for (const QString& c : columnas)
        bd.Ejecutar("UPDATE D_OPC SET " + c + " = " + c + " & " + Q(cola) + " WHERE CAMPAÑA = 2024 AND " + c +
                    " Is Not Null AND NOT (" + c + " LIKE '*#*') AND Len(" + c + ") > 3");
    ImprimeEnPDF([&](frmCuadernExp& v) {
        v.BotonToolbar("Imprimir")->trigger();
        v.panelImp->chkPortada1->setChecked(true);
        v.panelImp->optSelFicha0->click();   // every sheet (rice starts with the ticked ones)
        v.panelImp->cmdImp->click();
        v.mnuSalir->trigger();
    });
    const QString pdf = entorno->Ruta("cuaderno.pdf");
    const QString texto = TextoSinBlancos(pdf);
    EXPECT_GT(Veces(texto, SinBlancos(cola)), 3);
    EXPECT_FALSE(texto.contains(QStringLiteral("…")))
        << texto.mid(texto.indexOf(QStringLiteral("…")) - 100, 120).toStdString();
    for (int p = 1; p <= PaginasPDF(pdf); ++p)
        for (const Palabra& w : PalabrasPDF(pdf, p)) EXPECT_LE(w.x2, 297.0) << p << " " << w.texto.toStdString();
}

// The treatments sheet of each shipped example: a value wider than its column goes on further
// lines broken between words, or in smaller type; no word of it (the application's type,
// "Pulverización") is split over two lines.
TEST_P(CuadernosCultivo, TratamientosSinPalabrasPartidas)
{
    Prepara(GetParam());
    QStringList palabras;
    Recordset rs = bd.AbreStatic("SELECT DISTINCT DATO4 FROM D_OPC WHERE TIPOMUESTREO = 'TRATFA0' AND DATO4 Is Not Null");
    for (; !rs.Eof(); rs.MoveNext())
        for (const QString& w : rs["DATO4"].toString().split(' ', Qt::SkipEmptyParts))
            if (w.size() >= 6) palabras << w;
    rs.Close();
    ASSERT_FALSE(palabras.isEmpty());
    ImprimeHojas({"Tratamientos"});
    QStringList impresas;
    const QString pdf = entorno->Ruta("cuaderno.pdf");
    for (int p = 1; p <= PaginasPDF(pdf); ++p)
        for (const Palabra& w : PalabrasPDF(pdf, p)) impresas << w.texto;
    int enteras = 0;
    for (const QString& w : palabras) {
        if (impresas.contains(w)) {
            ++enteras;
            continue;
        }
        for (const QString& i : impresas)
            EXPECT_FALSE(i.size() >= 4 && w.startsWith(i) && i != w) << w.toStdString() << " printed as " << i.toStdString();
    }
    EXPECT_GT(enteras, 0) << palabras.join(" ").toStdString();
}

// Header data the database refuses to take (a file another program holds, a disk that turned
// read-only): the engine's reason is shown, and neither ending the editing nor leaving the
// window drops what was typed. The window stays open and editing until the data are saved, or
// the user chooses to close without them.
TEST_F(VentanaCuadernos, DatosDeCabeceraNoGuardadosNoSePierden)
{
    Prepara(kEjemplos[0]);
    const QString telefono = "950 481 399";
    ASSERT_TRUE(SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE UPDATE ON D_CUADERNOS BEGIN "
                           "SELECT RAISE(ABORT, 'escritura rechazada por la prueba'); END"));
    const QString pregunta = "No se han podido guardar los datos del cuaderno";
    const QString motivo = "regla de validación";   // the engine's description of the refusal
    bool editandoTrasFallo = false, abiertaTrasNo = false;
    QString tecleado;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.mnuEditar->trigger();
        ASSERT_TRUE(v.Editando());
        v.txtDCuaderno[13]->setText(telefono);
        // ending the editing: the reason is told and the editing goes on
        guion.MsgBox(motivo);
        v.mnuEditar->trigger();
        editandoTrasFallo = v.Editando();
        // leaving: asked, and No keeps the window with the data
        guion.MsgBox(motivo);
        guion.MsgBox(pregunta, ui::vbNo);
        v.mnuSalir->trigger();
        abiertaTrasNo = v.Editando();
        tecleado = v.txtDCuaderno[13]->text();
        // once the file takes it again, leaving saves it
        ASSERT_TRUE(SqlDirecto("DROP TRIGGER rechazo_prueba"));
        v.mnuSalir->trigger();
    }));
    SinErrores();
    EXPECT_TRUE(editandoTrasFallo);
    EXPECT_TRUE(abiertaTrasNo);
    EXPECT_EQ(tecleado, telefono);
    EXPECT_EQ(Fila(ej.cuaderno, {"DATO13"}), telefono);

    // a Yes closes without them, after saying so
    ASSERT_TRUE(SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE UPDATE ON D_CUADERNOS BEGIN "
                           "SELECT RAISE(ABORT, 'escritura rechazada por la prueba'); END"));
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.mnuEditar->trigger();
        v.txtDCuaderno[13]->setText("otro");
        guion.MsgBox(motivo);
        guion.MsgBox(pregunta, ui::vbYes);
        v.mnuSalir->trigger();
    }));
    SinErrores();
    EXPECT_EQ(Fila(ej.cuaderno, {"DATO13"}), telefono);
}

// Parcels added while the header is being edited: what was typed into the header is saved
// first, as ending the editing saves it, so the notebook shown again once the parcels are in
// holds it, and so does its row.
TEST_F(VentanaCuadernos, LaCabeceraEnEdicionSeGuardaAlAnadirParcelas)
{
    Prepara(kEjemplos[0]);
    // holder, technical service, technician, opening date, telephone
    const QList<std::pair<int, QString>> tecleados = {
        {4, "Juan Pérez Gil"}, {6, "Agroservicios del Sur"}, {7, "Ana Ruiz Mora"}, {9, "01/02/2024"},
        {13, "950 111 222"}};
    bool anadidas = false, editando = true;
    QStringList enPantalla;
    guion.Ventana("frmNewMultiParc2", [&](QDialog& d) {
        auto& w = static_cast<frmNewMultiParc2&>(d);
        w.cmdSelParc[1]->click();   // every parcel offered ticked
        w.cmdAbrir->click();
        anadidas = w.Resultado() == 1;
        return w.Resultado();
    });
    guion.AceptaMensajes(ui::vbOK);
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.mnuEditar->trigger();
        ASSERT_TRUE(v.Editando());
        for (const auto& [dato, texto] : tecleados) v.txtDCuaderno[size_t(dato)]->setText(texto);
        v.BotonToolbar("AdParc")->trigger();
        editando = v.Editando();
        for (const auto& t : tecleados) enPantalla << v.txtDCuaderno[size_t(t.first)]->text();
        v.mnuSalir->trigger();
    }));
    SinErrores();
    EXPECT_TRUE(anadidas);
    EXPECT_FALSE(editando);
    QStringList esperado, campos;
    for (const auto& [dato, texto] : tecleados) {
        esperado << texto;
        campos << "DATO" + QString::number(dato);
    }
    EXPECT_EQ(enPantalla, esperado);
    EXPECT_EQ(Fila(ej.cuaderno, campos), esperado.join("|"));
}

// Parcels ticked in the notebook's add list, the vegetables' notebook holding three: a parcel
// already in this notebook keeps its number in it, whatever it had the campaign before; a parcel
// joining it from another notebook takes its number of the campaign before, else none (the other
// notebook's number stays behind). The window's list shows the numbers kept.
TEST_F(VentanaCuadernos, AnadirParcelasConservaElNumeroDeLasQueYaEstan)
{
    Prepara(kEjemplos[0]);
    const QString otro = "01/04-00470-24-0002", anterior = "01/04-00470-23-0001";
    const QString colCuaderno = "DATO" + QString::number(gNumDatoCuaderno);
    struct Caso {
        QString codigo, nombre;
        QString cuaderno, numero;   // 2024 before the add (empty cuaderno: as shipped)
        QString numero2023;         // the parcel's number the campaign before (empty: no 2023 row)
        QString esperado;           // its number in the notebook after the add ("~": none)
    };
    const Caso casos[] = {
        {"04-066-031-00008-01-002", "Parral Melón", "", "", "", "03"},
        {"04-902-012-00045-01-001", "Inv. Tomate Rama", "", "", "04", "01"},
        {"04-902-013-00102-02-001", "Invernadero Pimiento", otro, "05", "07", "07"},
        {"04-902-014-00210-01-001", "Invernadero Nuevo", otro, "09", "", "~"},
    };
    for (const Caso& c : casos) {
        const QString prov = c.codigo.left(2), term = c.codigo.mid(3, 3), parc = c.codigo.mid(7);
        if (c.nombre == "Invernadero Nuevo")
            bd.Ejecutar("INSERT INTO D_PARCELAS (TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1, "
                        "DATO13) VALUES ('PCC', " + Q(c.codigo) + ", " + Q(prov) + ", " + Q(term) + ", " + Q(parc) +
                        ", 2024, " + Q(c.nombre) + ", " + Q(ej.explotacion) + ")");
        if (!c.cuaderno.isEmpty())
            bd.Ejecutar("UPDATE D_PARCELAS SET " + colCuaderno + " = " + Q(c.cuaderno) + ", " + gDatoCodParcCE + " = " +
                        Q(c.numero) + " WHERE CODIGOPT = " + Q(c.codigo) + " AND ANIO = 2024");
        if (!c.numero2023.isEmpty())
            bd.Ejecutar("INSERT INTO D_PARCELAS (TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1, "
                        "DATO13, " + colCuaderno + ", " + gDatoCodParcCE + ") VALUES ('PCC', " + Q(c.codigo) + ", " +
                        Q(prov) + ", " + Q(term) + ", " + Q(parc) + ", 2023, " + Q(c.nombre) + ", " +
                        Q(ej.explotacion) + ", " + Q(anterior) + ", " + Q(c.numero2023) + ")");
    }
    QStringList ofrecidas;
    guion.Ventana("frmNewMultiParc2", [&](QDialog& d) {
        auto& w = static_cast<frmNewMultiParc2&>(d);
        for (int i = 0; i < w.lvwParcelas->topLevelItemCount(); ++i)
            ofrecidas << frmNewMultiParc2::CodigoFila(w.lvwParcelas->topLevelItem(i));
        w.cmdSelParc[1]->click();
        w.cmdAbrir->click();
        return w.Resultado();
    });
    // the new parcel joins without a number: the list of its cycle asks to number it
    guion.MsgBox("Terminado").MsgBox("renumerarlas", ui::vbNo);
    QMap<QString, QString> enLista;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        ASSERT_EQ(v.lblNombre->text(), ej.cuaderno);
        v.BotonToolbar("AdParc")->trigger();
        for (int i = 0; i < v.lvwParcelas->topLevelItemCount(); ++i)
            enLista[v.lvwParcelas->topLevelItem(i)->text(1)] = v.lvwParcelas->topLevelItem(i)->text(0).trimmed();
        v.mnuSalir->trigger();
    }));
    SinErrores();
    QStringList esperadas;
    for (const Caso& c : casos) esperadas << c.codigo;
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(ofrecidas, esperadas);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        Recordset rs = bd.AbreStatic("SELECT " + colCuaderno + " AS C, " + gDatoCodParcCE +
                                     " AS N FROM D_PARCELAS WHERE CODIGOPT = " + Q(c.codigo) + " AND ANIO = 2024");
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(Txt(rs["C"].Value()), ej.cuaderno);
        EXPECT_EQ(Txt(rs["N"].Value()), c.esperado);
        rs.Close();
        // the list shows the parcels of the cycle shown (the first), each with its number
        if (c.codigo.endsWith("1")) {
            bool esta = false;
            for (auto it = enLista.cbegin(); it != enLista.cend(); ++it)
                if (it.key().contains(c.nombre)) {
                    esta = true;
                    EXPECT_EQ(it.value(), c.esperado == "~" ? "-" : c.esperado);
                }
            EXPECT_TRUE(esta) << QStringList(enLista.keys()).join(" | ").toStdString();
        }
    }
}

// Only the reference-parcel mark prints shortened ("Parc. Ref."): any other text that happens to
// end in "...encia)" prints as it was written.
TEST_F(VentanaCuadernos, SoloLaMarcaDeParcelaDeReferenciaSeAbrevia)
{
    Prepara(kEjemplos[0]);
    const QStringList notas = {"Pase de rulo tras la tormenta (urgencia)", "Labor repetida (según experiencia)",
                               "Escarda a mano (por la PRESENCIA)"};
    for (int i = 0; i < notas.size(); ++i)
        bd.Ejecutar("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, DIAJES, "
                    "DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE, DATO1, DATO8) VALUES ('04', '902', " +
                    Q(ej.parcela) + ", " + Q(PT("04", "902", ej.parcela)) + ", 2024, 2024, " + QString::number(260 + i) +
                    ", " + QString::number(2024260 + i) + ", " + QString::number(45551 + i) + ", " +
                    QString::number(47 + i) + ", " + QString::number(260 + i) + ", 'LABOREO', 'Rulo', 'Rulo', " +
                    Q(notas[i]) + ")");
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO39 = '(X - Parcela de referencia)' WHERE CODPARCELA = " + Q(ej.parcela));
    ImprimeHojas({"Labores", "Relación de parcelas"});
    SinErrores();
    const QString texto = TextoSinBlancos(entorno->Ruta("cuaderno.pdf"));
    for (const QString& n : notas) EXPECT_EQ(Veces(texto, SinBlancos(n)), 1) << n.toStdString();
    EXPECT_EQ(Veces(texto, "Parc.Ref."), 1);
    EXPECT_EQ(Veces(texto, "Parceladereferencia"), 0);
}

// A document run that stops half-way (a period that ends before it starts) writes no document:
// an earlier document under the chosen name stays as it was, and the user is told.
TEST_F(VentanaCuadernos, DocumentoQueNoSeCompletaNoSeEscribe)
{
    Prepara(kEjemplos[0]);
    const QString odt = entorno->Ruta("cuaderno.odt");
    QFile anterior(odt);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("documento anterior");
    anterior.close();
    guion.Espera("Guardar", "", odt);
    guion.MsgBox("La fecha final de periodo debe ser mayor o igual a la fecha inicial");
    guion.MsgBox("El documento " + odt + " no se ha creado");
    bool panelAbierto = false;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.BotonToolbar("Imprimir")->trigger();
        v.panelImp->chkPortada1->setChecked(true);
        v.panelImp->DTP2->setDate(v.panelImp->DTP1->date().addDays(-1));
        v.panelImp->cmdImpDoc->click();
        panelAbierto = v.panelImp->OpcionesVisibles();
        v.panelImp->cmdOpImpSalir->click();
        v.mnuSalir->trigger();
    }));
    SinErrores();
    EXPECT_TRUE(panelAbierto);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("documento anterior"));
    EXPECT_EQ(QDir(entorno->Ruta("")).entryList({"*.odt*", ".*odt*"}, QDir::Files | QDir::Hidden),
              QStringList{"cuaderno.odt"});
}

// The logo chosen for the notebooks is the one the cover prints (a red picture here, where the
// built-in logo is green); a file that is no picture is named and the logo shown stays.
TEST_F(VentanaCuadernos, LaPortadaLlevaElLogotipoElegido)
{
    Prepara(kEjemplos[0]);
    QImage rojo(300, 200, QImage::Format_RGB32);
    rojo.fill(QColor(220, 0, 0));
    const QString logo = entorno->Ruta("logo.png"), danado = entorno->Ruta("logo-dañado.png");
    ASSERT_TRUE(rojo.save(logo));
    QFile f(danado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es una imagen");
    f.close();
    guion.Espera("Abrir", "Logotipo", logo);
    guion.Espera("Abrir", "Logotipo", danado);
    guion.MsgBox("El fichero " + danado + " no es una imagen válida o está dañado");
    const QString pdf = entorno->Ruta("cuaderno.pdf");
    ImprimeEnPDF([&](frmCuadernExp& v) {
        v.mnuLogoPI->trigger();
        v.mnuLogoPI->trigger();   // the damaged one
        v.mnuImpPortada[1]->trigger();
        v.mnuSalir->trigger();
    });
    SinErrores();
    EXPECT_EQ(GetSetting("Ulvera", gCultivo, "LogoPI", "-"), logo);
    // the cover's picture, from the PDF drawn at 10 pixels a millimetre: red, not green
    QProcess p;
    p.start("pdftoppm", {"-r", "254", "-f", "1", "-l", "1", "-png", pdf, entorno->Ruta("portada")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage portada(entorno->Ruta("portada-1.png"));
    ASSERT_FALSE(portada.isNull());
    int rojos = 0, verdes = 0;
    for (int y = 200; y < 610 && y < portada.height(); y += 2)
        for (int x = 0; x < portada.width(); x += 2) {
            const QColor c = portada.pixelColor(x, y);
            rojos += c.red() > 180 && c.green() < 80 && c.blue() < 80;
            verdes += c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        }
    EXPECT_GT(rojos, 500);
    EXPECT_EQ(verdes, 0);
}

// The cover prints the built-in logo the window shows: the picture drawn on the printed cover,
// read back from the PDF, is the window's logo picture at the cover's size.
TEST_F(VentanaCuadernos, LaPortadaImprimeElLogotipoDeLaVentana)
{
    Prepara(kEjemplos[0]);
    QImage mostrado;
    ImprimeEnPDF([&](frmCuadernExp& v) {
        v.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&v));
        EXPECT_TRUE(v.imgLogoPI->isVisible());
        mostrado = v.imgLogoPI->pixmap().toImage();
        v.mnuImpPortada[1]->trigger();
        v.mnuSalir->trigger();
    });
    SinErrores();
    ASSERT_FALSE(mostrado.isNull());
    QList<Superficie::Trazo> logos;
    for (const auto& t : Impresoras::Printer().Trazos())
        if (t.tipo == Superficie::Trazo::Imagen) logos << t;
    ASSERT_EQ(logos.size(), 1);
    // the page at 10 pixels a millimetre, and the logo's box on it
    QProcess p;
    p.start("pdftoppm", {"-r", "254", "-f", "1", "-l", "1", "-png", entorno->Ruta("cuaderno.pdf"), entorno->Ruta("portada")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QImage portada(entorno->Ruta("portada-1.png"));
    ASSERT_FALSE(portada.isNull());
    const QRect caja(QPoint(qRound(logos[0].x1 * 10), qRound(logos[0].y1 * 10)),
                     QPoint(qRound(logos[0].x2 * 10) - 1, qRound(logos[0].y2 * 10) - 1));
    ASSERT_GT(caja.width(), 100);
    const QImage impreso = portada.copy(caja).convertToFormat(QImage::Format_RGB32);
    const QImage esperado =
        mostrado.scaled(caja.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    // the mean difference of the colour channels, 0 to 255: the resampling and the PDF's
    // compression account for a few units
    double suma = 0;
    for (int y = 0; y < caja.height(); ++y)
        for (int x = 0; x < caja.width(); ++x) {
            const QRgb a = impreso.pixel(x, y), b = esperado.pixel(x, y);
            suma += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    EXPECT_LT(suma / (3.0 * caja.width() * caja.height()), 8.0);
}

namespace {

// From the main window on the olive example: the irrigation sheet lists every irrigation of
// the notebook's parcels under its date, and a treatment with the adjuvant that shares its
// trade name with an oil in the catalogue carries the adjuvant's registration, once, on the
// treatments and the products sheets.
TEST_F(VentanaCuadernos, RiegosYProductoDeNombreRepetidoDesdeLaVentanaPrincipal)
{
    Prepara(kEjemplos[1]);
    QMap<QString, int> riegos;   // date as printed -> irrigations
    {
        Recordset rs = bd.AbreStatic("SELECT D_OPC.DIAJES FROM D_PARCELAS INNER JOIN D_OPC ON D_PARCELAS.CODIGOPT = "
                                     "D_OPC.CODIGOPT AND D_PARCELAS.ANIO = D_OPC.CAMPAÑA WHERE D_OPC.TIPOMUESTREO = "
                                     "'RIEGO' AND D_PARCELAS.DATO" + QString::number(gNumDatoCuaderno) + " = " +
                                     Q(ej.cuaderno));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString t = QString::number(rs["DIAJES"].toInt());
            const QDate d = QDate(t.left(4).toInt(), 1, 1).addDays(t.right(3).toInt() - 1);
            ++riegos[d.toString("dd/MM/yy")];
        }
    }
    ASSERT_GE(riegos.size(), 2);
    ImprimeHojas({"Riegos"});
    QMap<QString, int> impresos;
    for (const Palabra& w : PalabrasPDF(entorno->Ruta("cuaderno.pdf")))
        if (riegos.contains(w.texto)) ++impresos[w.texto];
    EXPECT_EQ(impresos, riegos);

    bd.Ejecutar("UPDATE D_OPC SET DATO3 = 'Aceite Duo EC', DATO4 = 'ACEITE VEGETAL (COADYUVANTE)' "
                "WHERE TIPOMUESTREO = 'TRATFP2' AND CODPARCELA = " + Q(ej.parcela));
    for (const char* hoja : {"Tratamientos", "Productos"}) {
        SCOPED_TRACE(hoja);
        ImprimeHojas({hoja});
        int adyuvante = 0, aceite = 0;
        for (const Palabra& w : PalabrasPDF(entorno->Ruta("cuaderno.pdf"))) {
            adyuvante += w.texto == "ES-21434";
            aceite += w.texto == "ES-21098";
        }
        EXPECT_EQ(adyuvante, 1);
        EXPECT_EQ(aceite, 0);
    }
    SinErrores();
}
}  // namespace

namespace {
// The mouse as the window system moves and presses it over a shown window: each event goes to
// the control under the point (Qt passes what a control leaves to its parents), a press gives
// the focus to the first control from there up that takes it on a click, and the release and
// the double click go to the control that got the press while it still shows.
class Raton {
public:
    explicit Raton(QWidget* ventana) : ventana_(ventana) {}
    void Mueve(QWidget* sobre, QPoint p) { Envia(QEvent::MouseMove, Debajo(sobre, p), Qt::NoButton, Qt::NoButton); }
    void Clic(QWidget* sobre, QPoint p) { Pulsa(sobre, p, false); }
    void DobleClic(QWidget* sobre, QPoint p) { Pulsa(sobre, p, true); }

private:
    // the deepest control that shows at that point of 'sobre', with the point in the window
    QWidget* Debajo(QWidget* sobre, QPoint p)
    {
        punto_ = sobre->mapTo(ventana_, p);
        QWidget* w = ventana_->childAt(punto_);
        return w ? w : ventana_;
    }
    void Pulsa(QWidget* sobre, QPoint p, bool doble)
    {
        QPointer<QWidget> w = Debajo(sobre, p);
        Enfoca(w);
        Envia(QEvent::MouseButtonPress, w, Qt::LeftButton, Qt::LeftButton);
        if (w && w->isVisible()) Envia(QEvent::MouseButtonRelease, w, Qt::LeftButton, Qt::NoButton);
        if (!doble) return;
        w = Debajo(sobre, p);
        Enfoca(w);
        Envia(QEvent::MouseButtonPress, w, Qt::LeftButton, Qt::LeftButton);
        if (w && w->isVisible()) Envia(QEvent::MouseButtonDblClick, w, Qt::LeftButton, Qt::LeftButton);
        if (w && w->isVisible()) Envia(QEvent::MouseButtonRelease, w, Qt::LeftButton, Qt::NoButton);
    }
    static void Enfoca(QWidget* w)
    {
        for (; w; w = w->parentWidget()) {
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
                w->setFocus(Qt::MouseFocusReason);
                return;
            }
            if (w->isWindow() || w->hasFocus()) return;
        }
    }
    void Envia(QEvent::Type t, QWidget* w, Qt::MouseButton b, Qt::MouseButtons bs)
    {
        if (!w) return;
        const QPointF local = w->mapFrom(ventana_, punto_);
        QMouseEvent e(t, local, ventana_->mapToGlobal(punto_), b, bs, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
    }
    QWidget* ventana_;
    QPoint punto_;
};

QPoint Centro(QWidget* w) { return w->rect().center(); }

// The header's pick list while editing, with the mouse and the keyboard on the shown window:
// it takes the focus; Esc hides it and gives the focus back to its box, and does nothing else
// (the parcel list is not printed); a click on it chooses a line and opens no box under it;
// another box clicked closes it, and a choice goes only into the box it was opened for (the
// stored telephone is kept); moving the mouse over the sheet off the list hides it.
TEST_F(VentanaCuadernos, ListaDeLaCabeceraConElRatonYElTeclado)
{
    Prepara(kEjemplos[1]);
    const QString telefono = Fila(ej.cuaderno, {"DATO13"});
    ASSERT_FALSE(telefono.isEmpty());
    int fechas = 0;
    guion.Ventana("frmIntroFecha", [&](QDialog&) {
        ++fechas;
        return 0;
    });
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.show();
        v.activateWindow();
        QApplication::processEvents();
        v.mnuEditar->trigger();
        Raton raton(&v);
        QLineEdit* titular = v.txtDCuaderno[4];
        QLineEdit* tel = v.txtDCuaderno[13];
        auto abre = [&] {
            raton.Clic(titular, Centro(titular));
            EXPECT_TRUE(v.lstPar->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), v.lstPar);
        };
        abre();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        QApplication::sendEvent(QApplication::focusWidget(), &esc);
        EXPECT_FALSE(v.lstPar->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), titular);

        // a click on the list where the date box lies under it
        abre();
        QLineEdit* fecha = v.txtDCuaderno[9];
        ASSERT_TRUE(v.lstPar->geometry().contains(fecha->geometry().center()));
        raton.Clic(fecha, Centro(fecha));
        EXPECT_EQ(fechas, 0);
        EXPECT_TRUE(v.lstPar->isVisible());

        // another box clicked: the list is no longer its list
        raton.Clic(tel, Centro(tel));
        EXPECT_FALSE(v.lstPar->isVisible());
        abre();
        const QList<QListWidgetItem*> nombre = v.lstPar->findItems("Francisco Jiménez Moreno", Qt::MatchExactly);
        ASSERT_EQ(nombre.size(), 1);
        raton.DobleClic(v.lstPar->viewport(), v.lstPar->visualItemRect(nombre[0]).center());
        EXPECT_FALSE(v.lstPar->isVisible());
        EXPECT_EQ(titular->text(), "Francisco Jiménez Moreno");
        EXPECT_EQ(tel->text(), telefono);
        EXPECT_EQ(fechas, 0);

        // the mouse off the list, over a caption, a box or the sheet's own margin
        for (QWidget* sobre : {static_cast<QWidget*>(v.lblDCuaderno[13]), static_cast<QWidget*>(tel),
                               static_cast<QWidget*>(v.fraFicha)}) {
            SCOPED_TRACE(sobre->objectName().toStdString());
            abre();
            raton.Mueve(sobre, sobre == v.fraFicha ? QPoint(2, 2) : Centro(sobre));
            EXPECT_FALSE(v.lstPar->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), titular);
        }
        v.mnuEditar->trigger();
    }));
    EXPECT_EQ(Fila(ej.cuaderno, {"DATO4", "DATO13"}), "Francisco Jiménez Moreno|" + telefono);
    SinErrores();
}
}  // namespace

namespace {

// The texts of a list's rows, one line per row with its columns joined by "|".
QStringList Filas(const QTreeWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QStringList c;
        for (int k = 0; k < l->columnCount(); ++k) c << l->topLevelItem(i)->text(k);
        r << c.join("|");
    }
    return r;
}

// Vegetables: another cycle chosen in the window shows that cycle's enclosures and surface
// totals, exactly as the window opened on that cycle shows them; the enclosure list printed and
// copied to a spreadsheet carries them and no parcel of the cycle left.
TEST_F(VentanaCuadernos, OtroCicloMuestraSusRecintosYSuperficies)
{
    Prepara(kEjemplos[0]);   // a parcel of cycle 1
    QString supCiclo1;
    QStringList recintosCiclo1, parcelasCiclo1;
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        ASSERT_EQ(v.cmbCiclo->currentText(), "Ciclo 1");
        supCiclo1 = v.lblSuperficies->text();
        recintosCiclo1 = Filas(v.lvwRefParcSIG);
        parcelasCiclo1 = Filas(v.lvwParcelas);
        v.mnuSalir->trigger();
    }));
    EXPECT_TRUE(supCiclo1.contains("Sup. Total Explotación: 22300")) << supCiclo1.toStdString();
    EXPECT_EQ(recintosCiclo1.size(), 2);
    ASSERT_TRUE(IrA(f, "04", "066", 2024, "031-00008-01-002", "Parral Melón"));   // cycle 2

    // the cycle chosen with the keyboard in the shown window
    const auto cicloUno = [&](frmCuadernExp& v) {
        v.show();
        v.activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(v.cmbCiclo->currentText(), "Ciclo 2");
        EXPECT_TRUE(v.lblSuperficies->text().contains("8200")) << v.lblSuperficies->text().toStdString();
        v.cmbCiclo->setFocus();
        QTest::keyClick(v.cmbCiclo, Qt::Key_Up);
        EXPECT_EQ(v.cmbCiclo->currentText(), "Ciclo 1");
        EXPECT_EQ(Filas(v.lvwParcelas), parcelasCiclo1);
        EXPECT_EQ(Filas(v.lvwRefParcSIG), recintosCiclo1);
        EXPECT_EQ(v.lblSuperficies->text(), supCiclo1);
        v.TabParcYRecin->setCurrentIndex(1);
    };
    const QString pdf = ImprimeEnPDF([&](frmCuadernExp& v) {
        cicloUno(v);
        v.cmdImpPAyRec[2]->click();
        v.mnuSalir->trigger();
    });
    const QString impreso = QString(pdf).simplified();
    EXPECT_TRUE(impreso.contains("Ciclo 1")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("Sup. Total Explotación: 22300")) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains("Parral Melón")) << impreso.toStdString();

    QString hoja;
    mdlStdModulo::FijaAbridorDocumentos([&](const QUrl& u) {
        hoja = u.toLocalFile();
        return true;
    });
    guion.Espera("Guardar", "", entorno->Ruta("recintos.xlsx"));
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        cicloUno(v);
        v.cmdPAyRecExcel[2]->click();
        v.mnuSalir->trigger();
    }));
    ASSERT_TRUE(QFile::exists(hoja));
    const QString propuesta = ui::CarpetasMostradas().value(ui::CarpetasMostradas().size() - 1);
    EXPECT_TRUE(propuesta.endsWith("Ciclo 1.xlsx")) << propuesta.toStdString();
    const auto celdas = CeldasXlsx(hoja);
    int filas = 0;
    for (auto it = celdas.cbegin(); it != celdas.cend(); ++it) {
        EXPECT_FALSE(it.value().second.contains("Parral Melón")) << it.key().toStdString();
        if (it.key().startsWith('A') && it.key() != "A1") ++filas;
    }
    EXPECT_EQ(filas, recintosCiclo1.size());
    SinErrores();
}

// Vegetables: the printed title of the parcel list and of the enclosure list names the notebook
// and then, apart from its code, the cycle.
TEST_F(VentanaCuadernos, ElTituloDeCadaListaSeparaElCicloDelCuaderno)
{
    const Ejemplo& ej = kEjemplos[0];
    Prepara(ej);
    for (int lista : {1, 2}) {
        SCOPED_TRACE(lista);
        const QString impreso = ImprimeEnPDF([&](frmCuadernExp& v) {
            v.TabParcYRecin->setCurrentIndex(lista - 1);
            v.cmdImpPAyRec[lista]->click();
            v.mnuSalir->trigger();
        });
        EXPECT_TRUE(impreso.contains("Cuaderno Explotación: " + ej.cuaderno + " Ciclo 1")) << impreso.toStdString();
    }
    SinErrores();
}

}  // namespace

// Two copies of the program on one data file, the header in editing in this one: the other copy
// stores the contact phone, this user the observations. The header then shows the file's
// notebook, the other's phone too, and this user's next save of the observations keeps it.
TEST_F(VentanaCuadernos, LaSegundaGuardadaNoDevuelveLoQueOtroGuardo)
{
    Prepara(kEjemplos[0]);
    ASSERT_NE(Fila(ej.cuaderno, {"DATO13"}), "950 444 555");
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        ASSERT_EQ(v.lblNombre->text(), ej.cuaderno);
        for (const char* obs : {"Obs 1", "Obs 2"}) {
            SCOPED_TRACE(obs);
            v.mnuEditar->trigger();
            ASSERT_TRUE(v.Editando());
            if (QString(obs) == "Obs 1")
                bd.Ejecutar("UPDATE D_CUADERNOS SET DATO13 = '950 444 555' WHERE CODIGO = " + Q(ej.cuaderno));
            QLineEdit* celda = v.txtDCuaderno[14];
            QTest::mouseClick(celda, Qt::LeftButton);
            QTest::keyClick(celda, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(celda, obs);
            v.mnuEditar->trigger();
            EXPECT_FALSE(v.Editando());
            EXPECT_EQ(v.txtDCuaderno[13]->text(), "950 444 555");   // the header as stored now
            EXPECT_EQ(Fila(ej.cuaderno, {"DATO13", "DATO14"}), "950 444 555|" + QString(obs));
        }
        v.mnuSalir->trigger();
    }));
    SinErrores();
    EXPECT_TRUE(guion.Mostrados().isEmpty()) << guion.Mostrados().size();
}

// The header's save confirmed in the file, which then cannot be read (unreadable right after the
// write): it is not reported as unsaved, the header leaves editing with what was typed, and the
// next save, the file readable again, compares with the header as stored: the phone another
// copy stores meanwhile is kept.
TEST_F(VentanaCuadernos, LaCabeceraGuardadaNoSeDaPorPerdidaSiNoSePuedeReleer)
{
    Prepara(kEjemplos[0]);
    ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
        v.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        ASSERT_EQ(v.lblNombre->text(), ej.cuaderno);
        for (const char* obs : {"Obs 1", "Obs 2"}) {
            SCOPED_TRACE(obs);
            v.mnuEditar->trigger();
            ASSERT_TRUE(v.Editando());
            QLineEdit* celda = v.txtDCuaderno[14];
            QTest::mouseClick(celda, Qt::LeftButton);
            QTest::keyClick(celda, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(celda, obs);
            if (QString(obs) == "Obs 1") {
                const LecturaFallaTrasConfirmar fallo(*v.BD);
                v.mnuEditar->trigger();
                EXPECT_TRUE(fallo.Confirmado());
            } else {
                v.mnuEditar->trigger();
            }
            EXPECT_FALSE(v.Editando());
            EXPECT_EQ(v.txtDCuaderno[14]->text(), obs);
            if (QString(obs) == "Obs 1")
                bd.Ejecutar("UPDATE D_CUADERNOS SET DATO13 = '950 444 555' WHERE CODIGO = " + Q(ej.cuaderno));
        }
        v.mnuSalir->trigger();
    }));
    SinErrores();
    EXPECT_TRUE(guion.Mostrados().isEmpty()) << guion.Mostrados().size();
    EXPECT_EQ(Fila(ej.cuaderno, {"DATO13", "DATO14"}), "950 444 555|Obs 2");
}

// Two copies of the program on one data file, the notebook's header in editing in this one:
// the other copy (a handle of its own) stores its change first, then this user types into
// datum 10 and ends editing. A change to another datum is kept beside this one's; a change to
// the same datum, or the notebook deleted, refuses the save with the engine's words and the
// header stays in editing with what was typed; nothing is written over or made again. After a
// change by the other, the next save stores what was typed; a deleted notebook is left at
// "Salir" after the question. One user alone ending editing twice in a row is never refused.
TEST_F(VentanaCuadernos, LaCabeceraQueOtroCambioOBorroNoSePisaNiSeRehace)
{
    struct Caso {
        const char* nombre;
        const char* otro;     // SQL of the other copy on the notebook's row ({c} its code); empty: none
        const char* aviso;    // the engine's words; empty: stored without a message
        const char* fila;     // DATO10|DATO11 afterwards; null: no row
    };
    const Caso casos[] = {
        {"un usuario solo", "", "", "ES01|{11}"},
        {"otro dato", "UPDATE D_CUADERNOS SET DATO11 = 'Calle de B' WHERE CODIGO = {c}", "", "ES01|Calle de B"},
        {"el mismo dato", "UPDATE D_CUADERNOS SET DATO10 = 'ESB' WHERE CODIGO = {c}",
         "usted y otro usuario están intentando cambiar los mismos datos", "ES01|Calle de B"},
        {"borrada", "DELETE FROM D_CUADERNOS WHERE CODIGO = {c}", "El registro se ha eliminado.", nullptr},
    };
    Prepara(kEjemplos[0]);
    const QString dato11 = Fila(ej.cuaderno, {"DATO11"});
    int vuelta = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString aviso = QString::fromUtf8(c.aviso);
        const QString tecleo = "ES0" + QString::number(++vuelta);
        ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
            v.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
            ASSERT_EQ(v.lblNombre->text(), ej.cuaderno);
            for (int veces = QString(c.nombre) == "un usuario solo" ? 2 : 1; veces > 0; --veces) {
                v.mnuEditar->trigger();
                ASSERT_TRUE(v.Editando());
                if (*c.otro) bd.Ejecutar(QString(c.otro).replace("{c}", Q(ej.cuaderno)));
                QLineEdit* celda = v.txtDCuaderno[10];
                QTest::mouseClick(celda, Qt::LeftButton);
                QTest::keyClick(celda, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(celda, veces == 2 ? "ES00" : tecleo);
                if (!aviso.isEmpty()) guion.MsgBox("No se han guardado los datos del cuaderno " + ej.cuaderno + ".");
                v.mnuEditar->trigger();
                EXPECT_EQ(guion.PasosPendientes(), 0);
            }
            if (!aviso.isEmpty()) {
                ASSERT_FALSE(guion.Mostrados().isEmpty());
                EXPECT_TRUE(guion.Mostrados().back().texto.contains(aviso)) << guion.Mostrados().back().texto.toStdString();
                EXPECT_TRUE(v.Editando());
                EXPECT_EQ(v.txtDCuaderno[10]->text(), tecleo);
                if (c.fila) {
                    // told, the user goes on: the next save stores what was typed
                    v.mnuEditar->trigger();
                    EXPECT_FALSE(v.Editando());
                } else {
                    // "Salir" tries the save once more, and then asks
                    guion.MsgBox("No se han guardado los datos del cuaderno " + ej.cuaderno + ".");
                    guion.MsgBox("¿Cerrar la ventana sin guardarlos?", ui::vbYes);
                }
            }
            v.mnuSalir->trigger();
        }));
        SinErrores();
        if (aviso.isEmpty()) {
            EXPECT_TRUE(guion.Mostrados().isEmpty()) << guion.Mostrados().size();
        }
        if (!c.fila) {
            EXPECT_EQ(FilasDe(bd, "SELECT CODIGO FROM D_CUADERNOS WHERE CODIGO = " + Q(ej.cuaderno)), QStringList());
        } else {
            QString fila = QString(c.fila).replace("{11}", dato11);
            fila.replace("ES01", tecleo);
            EXPECT_EQ(Fila(ej.cuaderno, {"DATO10", "DATO11"}), fila);
        }
    }
}

// The header's save under each failure a save meets for real (another program's write on the
// file, a full disk, the file replaced by a copy): the user is told the cause, the header stays
// in editing with what was typed, and the file keeps the notebook as it was. Mended, the next end
// of editing stores what was typed; a replaced file is never written again, and "Salir" asks
// before leaving what was typed.
TEST_F(VentanaCuadernos, LaCabeceraQueNoSeGuardaSeGuardaUnaVezArreglado)
{
    ej = kEjemplos[0];
    for (const FalloEscritura& fallo : kFallosEscritura) {
        SCOPED_TRACE(fallo.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        ruta = CopiaEjemplo(ej.cultivo);
        ASSERT_FALSE(ruta.isEmpty());
        std::optional<DiscoPequenio> disco;
        if (fallo.enDisco && !CopiaADiscoPequenio(disco, entorno->Ruta("disco"), ej.cultivo, ruta, fallo.nombre))
            continue;
        f = Abre(ej.num);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        ASSERT_TRUE(IrA(f, ej.prov, ej.term, 2024, ej.parcela, ej.ident));
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        const QString antes = Fila(ej.cuaderno, {"DATO13", "DATO14"});
        ASSERT_FALSE(antes.isEmpty());
        bd.Cerrar();
        const bool arreglable = fallo.reintento || fallo.enDisco;
        ASSERT_TRUE(AbreVentana([&](frmCuadernExp& v) {
            v.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
            ASSERT_EQ(v.lblNombre->text(), ej.cuaderno);
            v.mnuEditar->trigger();
            ASSERT_TRUE(v.Editando());
            QLineEdit* celda = v.txtDCuaderno[14];
            QTest::mouseClick(celda, Qt::LeftButton);
            QTest::keyClick(celda, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(celda, "Revisado");
            {
                const FalloProvocado provocado(fallo, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.MsgBox(QString::fromUtf8(fallo.causa));
                v.mnuEditar->trigger();
                EXPECT_EQ(guion.PasosPendientes(), 0);
            }
            EXPECT_TRUE(v.Editando());
            EXPECT_EQ(v.txtDCuaderno[14]->text(), "Revisado");
            BDatos otra;   // the file as anyone opening it now finds it
            EXPECT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
            EXPECT_EQ(FilasDe(otra, "SELECT DATO13, DATO14 FROM D_CUADERNOS WHERE CODIGO = " + Q(ej.cuaderno)),
                      QStringList{antes});
            otra.Cerrar();
            if (arreglable) {
                v.mnuEditar->trigger();
                EXPECT_FALSE(v.Editando());
            } else {
                guion.MsgBox(QString::fromUtf8(fallo.causa));
                guion.MsgBox("¿Cerrar la ventana sin guardarlos?", ui::vbYes);
            }
            v.mnuSalir->trigger();
        }));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
        delete frmMain::Instancia();
        f = nullptr;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        EXPECT_EQ(Fila(ej.cuaderno, {"DATO13", "DATO14"}),
                  arreglable ? antes.section('|', 0, 0) + "|Revisado" : antes);
        bd.Cerrar();
    }
}
