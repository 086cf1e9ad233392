// The list editor: opening on the requested page, the value lists with the passwords, the
// active substances and products, the residue-limit grid and the export and import frame.
#include "AvisoCasilla.h"
#include "FixtureEditor.h"
#include "Disposicion.h"
#include "Legibilidad.h"
#include "PegadoUI.h"
#include "core/ui/ValoresLargos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QStyleOptionViewItem>
#include <QValidator>

#include "core/bd/Conexion.h"
#include "core/mdlSQL.h"
#include "core/print/frmSelDir.h"
#include "lists/frmOpenList.h"
#include "lists/mdlFuncionesListas.h"
#include "startup/frmClave.h"

using namespace fixed;

namespace {

class Editor : public ConBD {
protected:
    // Opens the editor and lets 'pasos' drive it; the editor's result.
    int Abre(int def, const QString& item, const QString& item2, const std::function<void(frmOpenList&)>& pasos)
    {
        g.Ventana("frmOpenList", [&](QDialog& d) {
            pasos(static_cast<frmOpenList&>(d));
            return 0;
        });
        frmOpenList dlg;
        dlg.BD = &bd;
        QString a = item, b = item2;
        return dlg.Mostrar(def, a, b);
    }
    // Rows the grid shows, visible columns joined with "|".
    static QStringList Rejilla(frmOpenList& f)
    {
        QStringList r;
        for (int i = 0; i < f.Adodc1->Filas(); ++i) {
            QStringList c;
            for (int k = 0; k < f.Adodc1->Columnas(); ++k)
                if (!f.DataGrid1->isColumnHidden(k)) c << f.Adodc1->index(i, k).data().toString();
            r << c.join("|");
        }
        return r;
    }
    static bool Visible(QWidget* w, frmOpenList& f) { return w->isVisibleTo(&f); }
    void RespondeCarpeta(const QString& ruta) { RespondeSelDir(g, ruta); }
    void SinErrores()
    {
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
    ui::GuionUI g;
};

// ---------------------------------------------------------------- opening

TEST_F(Editor, EditFramesHideTheGridBehindThemAndReadWhole)
{
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Arenoso')");
    Abre(1, "tipo de suelo", "", [&](frmOpenList& f) {
        f.resize(800, 560);
        for (QWidget* w : {static_cast<QWidget*>(f.fraStdEdit), static_cast<QWidget*>(f.fraEditFormulado),
                           static_cast<QWidget*>(f.fraEditProducto), static_cast<QWidget*>(f.fraExpImp)})
            EXPECT_TRUE(w->autoFillBackground()) << w->objectName().toStdString();
        EXPECT_EQ(EtiquetasCortadas(&f).join(" | ").toStdString(), "");
        f.cmdNuevo->click();
        ASSERT_TRUE(Visible(f.fraStdEdit, f));
        // the value frame takes the place of the grid, whose rows must not show through it
        EXPECT_FALSE(Visible(f.DataGrid1, f));
        EXPECT_EQ(EtiquetasCortadas(&f).join(" | ").toStdString(), "");
    });
    SinErrores();
}

TEST_F(Editor, OpensOnTheRequestedPageWithItsDefaults)
{
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P07', 'Goteo')");
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P07', 'Aspersión')");
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Arenoso')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('RIEGO', 3, 'Pivot')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('ANALISI', 4, 'Laboratorio Sur')");
    struct Caso {
        int def;
        QString item, item2;
        int tab;
        QString combo1, combo2;
        QStringList filas;
    };
    const Caso casos[] = {
        {1, "", "", 1, "Sistema de riego", "", {QString::fromUtf8("Aspersión"), "Goteo"}},
        {1, "tipo de suelo", "", 1, "Tipo de suelo", "", {"Arenoso"}},
        {2, "Riego", "Sistema", 2, "Riego", "Sistema", {"Pivot"}},
        {2, "No existe", "", 2, QString::fromUtf8("Análisis"), "Laboratorio", {"Laboratorio Sur"}},
        {3, "DESINF", "", 3, "DESINFECTANTE DE SEMILLAS", "", {}},
        {9, "", "", 1, "Sistema de riego", "", {QString::fromUtf8("Aspersión"), "Goteo"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.def);
        SCOPED_TRACE(c.item.toStdString());
        const int r = Abre(c.def, c.item, c.item2, [&](frmOpenList& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(" Modificación Listas de Valores"));
            EXPECT_EQ(f.TabActual(), c.tab);
            EXPECT_EQ(f.TabStrip1->currentIndex(), c.tab - 1);
            QComboBox* c1 = c.tab == 1 ? f.cmbDatParcela : c.tab == 2 ? f.cmbOpc : f.cmbProductos2;
            EXPECT_EQ(c1->currentText(), c.combo1);
            if (c.tab == 2) {
                EXPECT_EQ(f.cmbDatOpc->currentText(), c.combo2);
            }
            EXPECT_EQ(Rejilla(f), c.filas);
            EXPECT_TRUE(f.DataGrid1->isColumnHidden(0));
            EXPECT_TRUE(Visible(f.fraBotones, f));
        });
        EXPECT_EQ(r, 0);
    }
    SinErrores();
}

// On a small screen the editor opens whole on each page it can open on: the grid ends above
// the row of buttons, and every caption and choice reads whole inside its place.
TEST_F(Editor, OpensWholeOnEachPage)
{
    for (int def : {1, 2, 3, 4, 5, 8}) {
        SCOPED_TRACE(def);
        Abre(def, "", "", [&](frmOpenList& f) { EXPECT_EQ(AbreYRevisa(&f).join("\n").toStdString(), ""); });
    }
    SinErrores();
}

TEST_F(Editor, TheOperationComboOffersAnalysisOnlyWithOperationLists)
{
    Abre(2, "", "", [&](frmOpenList& f) {
        QStringList ops;
        for (int i = 0; i < f.cmbOpc->count(); ++i) ops << f.cmbOpc->itemText(i);
        EXPECT_EQ(ops, QStringList({QString::fromUtf8("Análisis"), "Laboreo", "Riego"}));
    });
    mdlVariables::gBDAux().Ejecutar("UPDATE X_OPC SET LISTAABIERTA = False");
    Abre(2, "", "", [&](frmOpenList& f) {
        EXPECT_EQ(f.cmbOpc->count(), 0);
        // A page without any list shows no list and offers no buttons.
        EXPECT_EQ(f.Adodc1->Filas(), 0);
        EXPECT_FALSE(Visible(f.fraBotones, f));
    });
    SinErrores();
}

// ---------------------------------------------------------------- value lists

TEST_F(Editor, ValueListAddChangeAndDeleteAfterBothPasswords)
{
    mdlVariables::gClave = "datos";
    mdlVariables::gClave2 = "listas";
    QStringList pedidas;
    g.Ventana("frmClave", [&](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        pedidas << c.windowTitle();
        c.txtCodigo[0]->setText(c.windowTitle().contains("base de datos") ? "datos" : "listas");
        c.cmdAceptar->click();
        return c.result();
    });
    g.MsgBox(QString::fromUtf8("Está a punto de eliminar el registro seleccionado, ¿desea continuar?"), ui::vbNo);
    g.MsgBox(QString::fromUtf8("Está a punto de eliminar el registro seleccionado, ¿desea continuar?"), ui::vbYes);
    g.Ventana("frmOpenList", [&](QDialog& d) {
        auto& f = static_cast<frmOpenList&>(d);
        d.show();   // Enter reaches the frame's default button of a window on the screen
        EXPECT_EQ(f.cmbDatParcela->currentText(), "Tipo de suelo");
        f.cmdNuevo->click();
        EXPECT_TRUE(Visible(f.fraStdEdit, f));
        EXPECT_FALSE(Visible(f.fraBotones, f));
        EXPECT_FALSE(f.TabStrip1->isEnabled());
        EXPECT_FALSE(f.cmdExp->isEnabled());
        EXPECT_EQ(f.fraStdEdit->title(), "Nuevo");
        EXPECT_EQ(f.lblDatoEntrada->text(), "Tipo de suelo");
        f.txtEntrada->setText("  Franco O'Neil  ");
        f.cmdAceptarStd->click();
        EXPECT_FALSE(Visible(f.fraStdEdit, f));
        EXPECT_TRUE(Visible(f.fraBotones, f));
        EXPECT_TRUE(f.TabStrip1->isEnabled());
        EXPECT_EQ(Rejilla(f), QStringList({"Franco O'Neil"}));
        f.cmdEditar->click();
        EXPECT_EQ(f.fraStdEdit->title(), "Editar");
        EXPECT_EQ(f.txtEntrada->text(), "Franco O'Neil");
        f.txtEntrada->setText("Franco arenoso");
        QTest::keyClick(f.txtEntrada, Qt::Key_Return);   // Enter accepts
        EXPECT_EQ(Rejilla(f), QStringList({"Franco arenoso"}));
        f.cmdDel->click();   // No
        EXPECT_EQ(f.Adodc1->Filas(), 1);
        f.cmdDel->click();   // Yes
        EXPECT_EQ(f.Adodc1->Filas(), 0);
        d.hide();
        return 0;
    });
    EXPECT_EQ(mdlEditorListas::EditaListas(bd, 1, "Tipo de suelo"), 1);
    EXPECT_EQ(pedidas, QStringList({QString::fromUtf8("Solicitud de contraseña para la base de datos"),
                                    QString::fromUtf8("Solicitud de contraseña para modificar listas")}));
    EXPECT_TRUE(mdlVariables::gClaveDada);
    EXPECT_TRUE(mdlVariables::gClave2Dada);
    EXPECT_TRUE(Filas(bd, "SELECT * FROM Z_DATOS_PAR").isEmpty());
    // Both passwords given: the next opening asks for none.
    pedidas.clear();
    g.Ventana("frmOpenList", [](QDialog&) { return 0; });
    EXPECT_EQ(mdlEditorListas::EditaListas(bd, 1), 0);
    EXPECT_TRUE(pedidas.isEmpty());
    SinErrores();
}

TEST_F(Editor, AWrongListPasswordKeepsTheEditorClosed)
{
    mdlVariables::gClave2 = "listas";
    g.Ventana("frmClave", [](QDialog& d) {
        auto& c = static_cast<frmClave&>(d);
        c.close();
        return c.result();
    });
    bool abierto = false;
    g.Ventana("frmOpenList", [&](QDialog&) {
        abierto = true;
        return 0;
    });
    EXPECT_EQ(mdlEditorListas::EditaListas(bd, 1), -1);
    EXPECT_FALSE(abierto);
    EXPECT_FALSE(mdlVariables::gClave2Dada);
    SinErrores();
}

TEST_F(Editor, RefusedBlankAndMissingValuesLeaveTheListAsItWas)
{
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('LABOREO', 1, 'Arado')");
    g.Espera("MsgBox", "", QString::number(ui::vbOK));   // the engine's refusal of a repeated value
    g.MsgBox("No hay Registros que editar");
    g.MsgBox("No hay Registros que eliminar");
    const int r = Abre(2, "Laboreo", "Labor", [&](frmOpenList& f) {
        EXPECT_EQ(Rejilla(f), QStringList({"Arado"}));
        f.show();
        f.cmdNuevo->click();
        f.txtEntrada->setText("   ");
        QTest::keyClick(f.txtEntrada, Qt::Key_Return);
        EXPECT_TRUE(Visible(f.fraStdEdit, f));   // blanks only: nothing happens
        f.txtEntrada->setText("ARADO");          // the same value in other letters
        f.cmdAceptarStd->click();
        EXPECT_TRUE(Visible(f.fraStdEdit, f));
        f.cmdCancelarStd->click();
        EXPECT_EQ(Rejilla(f), QStringList({"Arado"}));
        f.cmbDatOpc->setCurrentIndex(1);   // "Apero": an empty list
        EXPECT_EQ(f.Adodc1->Filas(), 0);
        f.cmdEditar->click();
        f.cmdDel->click();
        EXPECT_TRUE(Visible(f.fraBotones, f));
        EXPECT_FALSE(Visible(f.fraStdEdit, f));
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(Filas(bd, "SELECT * FROM Z_DATOS_OPC"), QStringList({"LABOREO|1|Arado"}));
    ASSERT_FALSE(g.Mostrados().isEmpty());
    EXPECT_EQ(g.Mostrados().first().estilo, ui::vbExclamation);
    // what was not saved, then the engine's message for a repeated value, not the text of the
    // library below it
    EXPECT_TRUE(g.Mostrados().first().texto.startsWith(QString::fromUtf8(
        "No se ha guardado el dato «ARADO».\rLos cambios solicitados en la tabla no se realizaron correctamente "
        "porque crearían valores duplicados")))
        << g.Mostrados().first().texto.toStdString();
    EXPECT_FALSE(g.Mostrados().first().texto.contains("UNIQUE"));
    SinErrores();
}

TEST_F(Editor, MachineryValuesGetTheirKeysAndTheOperationPageComesBack)
{
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('RIEGO', 3, 'Pivot')");
    Abre(2, "Riego", "Sistema", [&](frmOpenList& f) {
        f.SeleccionaTab(5);
        EXPECT_EQ(f.cmbMaquinaria->currentText(), QString::fromUtf8("Tipo de Máquina"));
        f.cmbMaquinaria->setCurrentIndex(1);   // "Marca y modelo", datum 3
        f.cmdNuevo->click();
        EXPECT_EQ(f.lblDatoEntrada->text(), "Marca y modelo");
        f.txtEntrada->setText("John Deere 6120");
        f.cmdAceptarStd->click();
        EXPECT_EQ(Rejilla(f), QStringList({"John Deere 6120"}));
        EXPECT_TRUE(f.DataGrid1->isColumnHidden(1));
        f.SeleccionaTab(2);
        EXPECT_EQ(Rejilla(f), QStringList({"Pivot"}));
        f.cmdNuevo->click();
        f.txtEntrada->setText("Goteo");
        f.cmdAceptarStd->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT * FROM Z_DATOS_OPC ORDER BY TIPOOPC, DESCDATO"),
              QStringList({"MAQUINA|3|John Deere 6120", "RIEGO|3|Goteo", "RIEGO|3|Pivot"}));
    SinErrores();
}

// ---------------------------------------------------------------- substances and products

TEST_F(Editor, SubstancesAreAddedEditedAndDeletedWithTheirProducts)
{
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PROPUESTOS_PI) VALUES ('1', 'AZUFRE', 'si')");
    bd.Ejecutar("INSERT INTO PRODUCTOS VALUES ('1', 'AZUFRE', 'THIOVIT', '80', 'SYN', Null, '0')");
    bd.Ejecutar("INSERT INTO PRODUCTOS VALUES ('2', 'AZUFRE', 'OTRO TIPO', '80', 'SYN', Null, '0')");
    g.MsgBox(QString::fromUtf8("El Nombre de Materia/s Activa/s no puede estar vacío"));
    g.MsgBox(QString::fromUtf8("ATENCIÓN!!! Está a punto de eliminar el registro seleccionado, y todos los productos "
                               "comerciales (INSECTICIDA - ACARICIDA) derivados. ¿desea continuar?"),
             ui::vbYes);
    Abre(3, "", "", [&](frmOpenList& f) {
        EXPECT_EQ(f.cmbProductos2->currentText(), "DESINFECTANTE DE SEMILLAS");
        EXPECT_TRUE(Rejilla(f).isEmpty());
        f.cmbProductos2->setCurrentIndex(0);
        EXPECT_EQ(Rejilla(f), QStringList({"AZUFRE|||si|"}));
        f.cmdNuevo->click();
        EXPECT_EQ(f.fraEditFormulado->title(), "Nuevo");
        EXPECT_EQ(f.cmbPropuestosPI->currentText(), QString::fromUtf8("¿?"));
        f.cmdAceptarF->click();   // empty name: refused, the frame stays
        EXPECT_TRUE(Visible(f.fraEditFormulado, f));
        f.txtFormulado->setText("SPINOSAD");
        f.txtPlagas->setText("TRIPS");
        f.cmdAceptarF->click();
        EXPECT_FALSE(Visible(f.fraEditFormulado, f));
        EXPECT_EQ(f.Adodc1->Valor(f.FilaActual(), "MATERIA_ACTIVA").toString(), "SPINOSAD");
        // Editing keeps what the row holds; the combo finds "si" as "SI".
        f.SeleccionaFila(0);
        f.cmdEditar->click();
        EXPECT_EQ(f.txtFormulado->text(), "AZUFRE");
        EXPECT_EQ(f.cmbPropuestosPI->currentText(), "SI");
        f.txtUsos->setText("Vid y hortalizas");
        f.cmdAceptarF->click();
        f.SeleccionaFila(0);
        f.cmdDel->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT * FROM PRODUCTOS_PI"), QStringList({QString::fromUtf8("1|SPINOSAD|~|~|¿?|TRIPS")}));
    // The products of the deleted substance went with it; those of another type stay.
    EXPECT_EQ(Filas(bd, "SELECT NOMBRE_COMERCIAL FROM PRODUCTOS"), QStringList({"OTRO TIPO"}));
    SinErrores();
}

// A stored text longer than its box's typing limit is shown whole and written back unchanged
// when the user edits another box of the row.
TEST_F(Editor, AStoredTextLongerThanTheBoxLimitIsKeptWhole)
{
    const QString plagas = "TRIPS, PULGONES, MOSCA BLANCA, ARAÑA ROJA, MINADORES, ORUGAS DE LEPIDÓPTEROS Y COCHINILLAS";
    ASSERT_GT(plagas.size(), 50);
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PROPUESTOS_PI, PLAGAS) VALUES ('1', 'AZUFRE', 'si', " +
                mdlSQL::Texto(plagas) + ")");
    Abre(3, "", "", [&](frmOpenList& f) {
        f.cmbProductos2->setCurrentIndex(0);
        f.SeleccionaFila(0);
        f.cmdEditar->click();
        EXPECT_EQ(f.txtPlagas->text(), plagas);
        f.txtUsos->setText("Vid");
        f.cmdAceptarF->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT PLAGAS FROM PRODUCTOS_PI"), QStringList({plagas}));
    SinErrores();
}

TEST_F(Editor, ARenamedSubstanceKeepsItsProducts)
{
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'AZUFRE', 'THIOVIT')");
    Abre(3, "", "", [&](frmOpenList& f) {
        f.cmbProductos2->setCurrentIndex(0);
        f.cmdEditar->click();
        f.txtFormulado->setText("AZUFRE MOJABLE");
        f.cmdAceptarF->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT MATERIA_ACTIVA, NOMBRE_COMERCIAL FROM PRODUCTOS"),
              QStringList({"AZUFRE MOJABLE|THIOVIT"}));
    SinErrores();
}

TEST_F(Editor, ProductRichnessIsJoinedAskedAboutAndSplitBack)
{
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'ABAMECTINA')");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'ABAMECTINA + AZUFRE')");
    g.MsgBox("Es necesario rellenar el campo Nombre Comercial");
    g.MsgBox("No hay seleccionada Materia activa para el producto");
    g.MsgBox(QString::fromUtf8("Ha dejado sin rellenar el %Riqueza Nº2. ¿Continuar de todos modos?"), ui::vbNo);
    g.MsgBox(QString::fromUtf8("Ha dejado sin rellenar el %Riqueza Nº2. ¿Continuar de todos modos?"), ui::vbYes);
    Abre(4, "", "", [&](frmOpenList& f) {
        EXPECT_EQ(f.TabActual(), 4);
        auto nuevo = [&](const QString& nombre, const QStringList& riqueza) {
            f.cmdNuevo->click();
            EXPECT_FALSE(f.lblAvisoMA->isHidden());
            EXPECT_EQ(f.cmbFormulado->currentIndex(), -1);
            for (int i = 0; i < riqueza.size(); ++i) f.txtRiqueza[i + 1]->setText(riqueza[i]);
            f.txtNombreComercial->setText(nombre);
            f.cmbFormulado->setCurrentIndex(1);
            f.cmdAceptarP->click();
        };
        f.cmdNuevo->click();
        f.cmdAceptarP->click();   // no trade name
        f.txtNombreComercial->setText("X");
        f.cmdAceptarP->click();   // no substance
        EXPECT_TRUE(Visible(f.fraEditProducto, f));
        f.cmdCancelarP->click();
        nuevo("MEZCLA", {"10", "", "5"});   // No: nothing saved
        nuevo("MEZCLA", {"10", "", "5"});   // Yes
        nuevo("DUO", {"10", "20"});
        EXPECT_EQ(f.Adodc1->Valor(f.FilaActual(), "NOMBRE_COMERCIAL").toString(), "DUO");
        f.cmdEditar->click();
        EXPECT_FALSE(f.cmbFormulado->isEnabled());
        EXPECT_TRUE(f.lblAvisoMA->isHidden());
        EXPECT_EQ(f.cmbFormulado->currentText(), "ABAMECTINA + AZUFRE");
        EXPECT_EQ(f.txtRiqueza[1]->text(), "10");
        EXPECT_EQ(f.txtRiqueza[2]->text(), "20");
        EXPECT_TRUE(f.txtRiqueza[3]->text().isEmpty());
        f.cmdAceptarP->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT NOMBRE_COMERCIAL, RIQUEZA, EMPRESA, NoREGISTRO, PLAZOSEG FROM PRODUCTOS "
                        "ORDER BY NOMBRE_COMERCIAL"),
              QStringList({"DUO|10 + 20||~|~", "MEZCLA|10 + ? + 5||~|~"}));
    SinErrores();
}

// A product's richness and its days of safety interval read a pasted value as their keys read a
// typed one: a point is the decimal comma (" 1.8 " stored 1,8, as typed); what the keys could not
// give is put to the user on accepting, naming the datum, and the product is not saved with it;
// a stored value shown as it was is left.
TEST_F(Editor, PastedNumbersOfAProductAreReadAsTyped)
{
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'ABAMECTINA')");
    bd.Ejecutar("INSERT INTO PRODUCTOS VALUES ('1', 'ABAMECTINA', 'A', '2', 'SUR', 'ES-1', '14')");
    g.MsgBox(QString::fromUtf8("El valor «1,5» del dato «Plazo de seguridad (días)» no se puede guardar tal cual"));
    Abre(4, "", "", [&](frmOpenList& f) {
        f.SeleccionaFila(0);
        f.cmdEditar->click();
        f.txtRiqueza[1]->selectAll();
        f.txtRiqueza[1]->insert(" 1.8 ");
        EXPECT_EQ(f.txtRiqueza[1]->text(), "1,8");
        f.txtDias->selectAll();
        f.txtDias->insert("1,5");
        f.cmdAceptarP->click();
        EXPECT_TRUE(Visible(f.fraEditProducto, f));
        f.txtDias->setText("21");
        f.cmdAceptarP->click();
        EXPECT_FALSE(Visible(f.fraEditProducto, f));
    });
    EXPECT_EQ(Filas(bd, "SELECT NOMBRE_COMERCIAL, RIQUEZA, PLAZOSEG FROM PRODUCTOS"), QStringList({"A|1,8|21"}));
    SinErrores();
    EXPECT_EQ(g.PasosPendientes(), 0);
}

TEST_F(Editor, SafetyIntervalOptionsFollowTheStoredValue)
{
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'ABAMECTINA')");
    bd.Ejecutar("INSERT INTO PRODUCTOS VALUES ('1', 'ABAMECTINA', 'A', '1,8', 'SUR', 'ES-1', 'Ver Registro')");
    bd.Ejecutar("INSERT INTO PRODUCTOS VALUES ('1', 'ABAMECTINA', 'B', '1,8', 'SUR', Null, '14')");
    Abre(4, "", "", [&](frmOpenList& f) {
        f.SeleccionaFila(0);
        f.cmdEditar->click();
        EXPECT_TRUE(f.optPS[2]->isChecked());
        EXPECT_FALSE(f.txtDias->isEnabled());
        EXPECT_TRUE(f.txtDias->text().isEmpty());
        f.optPS[0]->setChecked(true);
        f.optPS_Click(0);
        EXPECT_TRUE(f.txtDias->isEnabled());
        EXPECT_TRUE(f.txtDias->text().isEmpty());
        f.cmdCancelarP->click();
        f.SeleccionaFila(1);
        f.cmdEditar->click();
        EXPECT_TRUE(f.optPS[0]->isChecked());
        EXPECT_EQ(f.txtDias->text(), "14");
        f.optPS[1]->setChecked(true);
        f.optPS_Click(1);
        EXPECT_TRUE(f.txtDias->text().isEmpty());
        f.optPS[0]->setChecked(true);
        f.optPS_Click(0);
        EXPECT_EQ(f.txtDias->text(), "14");   // the remembered days come back
        f.optPS[1]->setChecked(true);
        f.optPS_Click(1);
        f.cmdAceptarP->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT NOMBRE_COMERCIAL, PLAZOSEG FROM PRODUCTOS ORDER BY NOMBRE_COMERCIAL"),
              QStringList({"A|Ver Registro", "B|No Presenta"}));
    SinErrores();
}

TEST_F(Editor, ProductsNeedASubstanceOfTheirType)
{
    g.MsgBox(QString::fromUtf8("No hay Registrada ningúna Materia Activa en esta categoría"));
    Abre(4, "", "", [&](frmOpenList& f) {
        f.cmdNuevo->click();
        EXPECT_FALSE(Visible(f.fraEditProducto, f));
        EXPECT_TRUE(Visible(f.fraBotones, f));
        EXPECT_TRUE(f.TabStrip1->isEnabled());
    });
    SinErrores();
}

TEST_F(Editor, LinksBuildTheirAddresses)
{
    CreaBD(mdlVariables::gBDComun(), env.Ruta("UCCmn.MDB"),
           {TablaDeSerie("comun.sql", "1MATERIAS_ACTIVAS"),
            "INSERT INTO 1MATERIAS_ACTIVAS (CODIGO, MATERIA_ACTIVA) VALUES ('123', 'ABAMECTINA')"});
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'ABAMECTINA')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, NoREGISTRO) "
                "VALUES ('1', 'ABAMECTINA', 'A', '25.123')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'ABAMECTINA', 'B')");
    Abre(3, "", "", [&](frmOpenList& f) {
        f.cmbProductos2->setCurrentIndex(0);
        f.SeleccionaFila(0);
        EXPECT_TRUE(f.DireccionMA().endsWith("/registro/productos/forexi.asp?e=0&susActiva=123"));
        f.lblLinkMA_Click();   // no browser known: nothing happens
        f.SeleccionaTab(4);
        f.SeleccionaFila(0);
        EXPECT_TRUE(f.DireccionProducto().endsWith("/agricultura/pags/fitos/registro/productos/pdf/25.123.pdf"));
        f.SeleccionaFila(1);
        EXPECT_TRUE(f.DireccionProducto().isEmpty());
        EXPECT_TRUE(f.DireccionLMR().endsWith("/sanco_pesticides/public/index.cfm?event=commodity.selection"));
    });
    mdlVariables::gBDComun().Cerrar();
    SinErrores();
}

// ---------------------------------------------------------------- residue limits

TEST_F(Editor, ResidueLimitsAreEditedInTheGrid)
{
    bd.Ejecutar("INSERT INTO LMR VALUES ('ABAMECTINA', 0.02, 'Suma', Null)");
    bd.Ejecutar("INSERT INTO LMR VALUES ('AZUFRE', 50, Null, Null)");
    g.MsgBox(QString::fromUtf8("El dato no puede estar vacío"));
    g.MsgBox(QString::fromUtf8("La celda «LMR» de «AZUFRE» admite sólo un número: «mucho» no se ha guardado."));
    g.Espera("MsgBox", "", QString::number(ui::vbOK));   // a repeated substance
    g.MsgBox(QString::fromUtf8("Está a punto de eliminar este registro, ¿desea continuar?"), ui::vbNo);
    g.MsgBox(QString::fromUtf8("Está a punto de eliminar este registro, ¿desea continuar?"), ui::vbYes);
    Abre(8, "", "", [&](frmOpenList& f) {
        auto* m = f.Adodc1;
        EXPECT_FALSE(Visible(f.fraBotones, f));
        EXPECT_FALSE(f.DataGrid1->isColumnHidden(0));
        EXPECT_EQ(m->rowCount(), 3);   // two rows and the line that adds one
        EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
        // a cell's value as its editor commits it; the rows are read again once that is over
        auto escribe = [&](int fila, int columna, const QString& texto) {
            const bool escrito = m->setData(m->index(fila, columna), texto, Qt::EditRole);
            QCoreApplication::processEvents();
            return escrito;
        };
        EXPECT_FALSE(escribe(0, 1, ""));
        EXPECT_TRUE(escribe(0, 1, "0,05"));
        EXPECT_FALSE(escribe(1, 1, "mucho"));
        EXPECT_TRUE(escribe(2, 0, "SPINOSAD"));
        EXPECT_FALSE(escribe(3, 0, "AZUFRE"));
        EXPECT_EQ(Rejilla(f), QStringList({"ABAMECTINA|0,05|Suma|", "AZUFRE|50||", "SPINOSAD|||"}));
        f.SeleccionaFila(1);
        QKeyEvent supr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(f.DataGrid1, &supr);   // No
        EXPECT_EQ(m->Filas(), 3);
        QCoreApplication::sendEvent(f.DataGrid1, &supr);   // Yes
        EXPECT_EQ(m->Filas(), 2);
        // A cell takes no apostrophe or double quote, typed or pasted: a paste reads as typed.
        QWidget* ed = f.DataGrid1->itemDelegate()->createEditor(f.DataGrid1->viewport(), QStyleOptionViewItem(),
                                                                m->index(0, 2));
        auto* celda = qobject_cast<QLineEdit*>(ed);
        ASSERT_TRUE(celda);
        for (const Via via : {Via::Tecleado, Via::CtrlV, Via::MenuPegar}) {
            SCOPED_TRACE(NombreVia(via));
            celda->setText("Suma");
            celda->selectAll();
            PonTexto(celda, "dos \"y\" tres d'O'Neil", via);
            EXPECT_EQ(celda->text(), "dos y tres dONeil");
        }
        f.DataGrid1->itemDelegate()->destroyEditor(ed, m->index(0, 2));
        // Other pages do not edit in place: the Delete key asks nothing there.
        f.SeleccionaTab(1);
        EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
        QCoreApplication::sendEvent(f.DataGrid1, &supr);
    });
    EXPECT_EQ(Filas(bd, "SELECT * FROM LMR ORDER BY M_ACTIVA"),
              QStringList({"ABAMECTINA|0,05|Suma|~", "SPINOSAD|~|~|~"}));
    SinErrores();
}

// A residue limit pasted into its cell as the user does it (the cell opened with F2, its text
// selected and replaced with Ctrl+V, Enter): a number is stored as typed; a text with its unit
// is refused naming the cell and saying that a number is wanted, and the limit stays.
TEST_F(Editor, UnLimitePegadoConSuUnidadNombraLaCelda)
{
    bd.Ejecutar("INSERT INTO LMR VALUES ('ABAMECTINA', 0.02, 'Suma', Null)");
    struct Caso {
        QString pegado, mensaje, guardado;
    };
    const Caso casos[] = {
        {"0,3 mg/kg", QString::fromUtf8("La celda «LMR» de «ABAMECTINA» admite sólo un número: «0,3 mg/kg» no se ha guardado."),
         "ABAMECTINA|0,02|Suma|~"},
        {"0,3", "", "ABAMECTINA|0,3|Suma|~"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pegado.toStdString());
        if (!c.mensaje.isEmpty()) EsperaAviso(g, c.mensaje);
        Abre(8, "", "", [&](frmOpenList& f) {
            f.resize(900, 600);
            f.show();
            QApplication::setActiveWindow(&f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            QTableView* t = f.DataGrid1;
            const QModelIndex celda = f.Adodc1->index(0, 1);
            t->setFocus();
            t->setCurrentIndex(celda);
            QTest::keyClick(t, Qt::Key_F2);
            auto* caja = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(caja, nullptr);
            ASSERT_TRUE(Reemplaza(caja, Via::CtrlV, c.pegado));
            QTest::keyClick(caja, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        });
        EXPECT_EQ(g.PasosPendientes(), 0);
        SinErrores();
        EXPECT_EQ(Filas(bd, "SELECT * FROM LMR ORDER BY M_ACTIVA"), QStringList({c.guardado}));
    }
}

// ---------------------------------------------------------------- export and import

TEST_F(Editor, ExportWritesTheTickedFilesAndReportsTheOnesNotWritten)
{
    bd.Ejecutar("INSERT INTO X_PARCELAS VALUES ('P05', -1)");
    bd.Ejecutar("INSERT INTO Z_DATOS_PAR VALUES ('P05', 'Arenoso')");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'AZUFRE', 'THIOVIT')");
    RespondeCarpeta(Carpeta());
    g.MsgBox("No hay listas seleccionadas (MARCADAS) para exportar");
    g.MsgBox("Algunas listas no se pudieron exportar");
    Abre(1, "", "", [&](frmOpenList& f) {
        f.cmdExp->click();
        EXPECT_TRUE(Visible(f.fraExpImp, f));
        EXPECT_FALSE(f.TabStrip1->isEnabled());
        EXPECT_FALSE(f.cmdImp->isEnabled());
        EXPECT_EQ(f.lblPathEI->text(), "Directorio para las listas a exportar");
        EXPECT_FALSE(f.chkLista[5]->isEnabled());
        EXPECT_FALSE(f.chkLista[6]->isEnabled());
        f.cmdAceptarEI->click();   // asks for the folder; nothing ticked: the frame stays
        EXPECT_EQ(f.lblDirTablas->Ruta(), Carpeta());
        EXPECT_TRUE(Visible(f.fraExpImp, f));
        f.chkLista[1]->click();
        f.chkLista[3]->click();
        EXPECT_TRUE(f.chkLista[4]->isChecked());
        f.chkLista[4]->click();   // box 4 follows box 3 only
        EXPECT_TRUE(f.chkLista[4]->isChecked());
        f.chkLista[7]->click();   // empty residue-limit table
        f.cmdAceptarEI->click();
        QStringList lineas;
        for (int i = 0; i < f.lstExpImpadas->count(); ++i)
            lineas << f.lstExpImpadas->item(i)->text() + (f.lstExpImpadas->item(i)->checkState() == Qt::Checked ? " +" : " -");
        EXPECT_EQ(lineas, QStringList({"DPARCELA.TXT Listas Datos parcela +", "MACTIVAS.TXT Listas Materias activas +",
                                       "PRODUCTOS.TXT Listas Productos comerciales +", "LMR.TXT Listas L.M.R. -"}));
        EXPECT_FALSE(Visible(f.fraExpImp, f));
        EXPECT_TRUE(f.TabStrip1->isEnabled());
    });
    for (const char* fichero : {"DPARCELA.TXT", "MACTIVAS.TXT", "PRODUCTOS.TXT"})
        EXPECT_TRUE(QFile::exists(Carpeta() + "/" + fichero)) << fichero;
    EXPECT_FALSE(QFile::exists(Carpeta() + "/LMR.TXT"));
    SinErrores();
}

TEST_F(Editor, ImportFindsTheFilesAndReplacesSubstancesWhenAsked)
{
    // Files written from another database.
    {
        BDatos otra;
        CreaBD(otra, env.Ruta("otra.mdb"), EsquemaDatos());
        otra.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'SPINOSAD')");
        otra.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')");
        otra.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'SPINOSAD', 'SPINTOR')");
        otra.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('LABOREO', 1, 'Subsolado')");
        otra.Ejecutar("INSERT INTO X_OPC VALUES ('LABOREO', 1, -1)");
        ASSERT_EQ(mdlFunciones::ExportaTablaProductos(otra, "PRODUCTOS_PI", Carpeta(), "MACTIVAS.TXT"), 1);
        ASSERT_EQ(mdlFunciones::ExportaTablaProductos(otra, "PRODUCTOS", Carpeta(), "PRODUCTOS.TXT"), 1);
        ASSERT_EQ(mdlFunciones::ExportaListasOpc(otra, "Z_DATOS_OPC", Carpeta(), "OPERACIONES.TXT"), 1);
    }
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'AZUFRE', 'THIOVIT')");
    RespondeCarpeta(Carpeta());
    g.MsgBox(QString::fromUtf8("¿Reemplazar las M.Activas y Productos actuales con las importadas?"), ui::vbYes);
    g.MsgBox(QString::fromUtf8("Importación terminada"));
    Abre(2, "Laboreo", "Labor", [&](frmOpenList& f) {
        EXPECT_TRUE(Rejilla(f).isEmpty());
        f.cmdImp->click();   // asks for the folder at once
        EXPECT_EQ(f.lblPathEI->text(), "Directorio con listas a importar");
        QStringList habilitadas;
        for (int i = 1; i <= 7; ++i)
            if (f.chkLista[i]->isEnabled()) habilitadas << QString::number(i);
        EXPECT_EQ(habilitadas, QStringList({"2", "3", "4"}));
        f.chkLista[2]->click();
        f.chkLista[3]->click();
        f.cmdAceptarEI->click();
        // The page is built again and shows the imported values.
        EXPECT_EQ(Rejilla(f), QStringList({"Subsolado"}));
        EXPECT_FALSE(Visible(f.fraExpImp, f));
    });
    EXPECT_EQ(Filas(bd, "SELECT MATERIA_ACTIVA FROM PRODUCTOS_PI ORDER BY MATERIA_ACTIVA"),
              QStringList({"AZUFRE", "SPINOSAD"}));
    EXPECT_EQ(Filas(bd, "SELECT NOMBRE_COMERCIAL FROM PRODUCTOS"), QStringList({"SPINTOR"}));
    SinErrores();
}

TEST_F(Editor, ARefusedSubstanceFileLeavesTheCurrentSubstances)
{
    Escribe(Carpeta() + "/MACTIVAS.TXT", "\"MACTIVAS.TXT\",\"5.3\",6\r\n\"1\",\"SPINOSAD\",\"\",\"\",\"\",\"\"\r\n");
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'AZUFRE', 'THIOVIT')");
    RespondeCarpeta(Carpeta());
    g.MsgBox(QString::fromUtf8("¿Reemplazar las M.Activas y Productos actuales con las importadas?"), ui::vbYes);
    g.MsgBox("No se encuentra el fichero PRODUCTOS.TXT");
    g.MsgBox("Algunas listas no se pudieron importar");
    Abre(3, "", "", [&](frmOpenList& f) {
        f.cmdImp->click();
        EXPECT_TRUE(f.chkLista[3]->isEnabled());
        EXPECT_FALSE(f.chkLista[4]->isEnabled());
        f.chkLista[3]->click();
        EXPECT_TRUE(f.chkLista[4]->isChecked());   // the disabled box follows
        f.cmdAceptarEI->click();
    });
    EXPECT_EQ(Filas(bd, "SELECT MATERIA_ACTIVA FROM PRODUCTOS_PI"), QStringList({"AZUFRE"}));
    EXPECT_EQ(Filas(bd, "SELECT NOMBRE_COMERCIAL FROM PRODUCTOS"), QStringList({"THIOVIT"}));
    SinErrores();
}

TEST_F(Editor, SubstancesThatCannotBeRemovedAreNotMergedWithTheFile)
{
    // The current substances cannot be deleted: the file must not be added to them as if it
    // had replaced them, and the run must not end as a success.
    {
        BDatos otra;
        CreaBD(otra, env.Ruta("otra.mdb"), EsquemaDatos());
        otra.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'SPINOSAD')");
        ASSERT_EQ(mdlFunciones::ExportaTablaProductos(otra, "PRODUCTOS_PI", Carpeta(), "MACTIVAS.TXT"), 1);
    }
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')");
    bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL) VALUES ('1', 'AZUFRE', 'THIOVIT')");
    bd.conexion()->ejecuta("CREATE TRIGGER NoBorrar BEFORE DELETE ON PRODUCTOS_PI "
                           "BEGIN SELECT RAISE(ABORT, 'materias activas protegidas'); END");
    RespondeCarpeta(Carpeta());
    g.MsgBox(QString::fromUtf8("¿Reemplazar las M.Activas y Productos actuales con las importadas?"), ui::vbYes);
    // The refused delete reaches the user with the engine's message for a rule the table enforces.
    g.MsgBox(QString::fromUtf8("Uno o más valores no están permitidos por la regla de validación establecida para la tabla."));
    g.MsgBox("No se encuentra el fichero PRODUCTOS.TXT");
    g.MsgBox("Algunas listas no se pudieron importar");
    Abre(3, "", "", [&](frmOpenList& f) {
        f.cmdImp->click();
        f.chkLista[3]->click();
        f.cmdAceptarEI->click();
        EXPECT_EQ(f.lstExpImpadas->item(0)->checkState(), Qt::Unchecked);
    });
    EXPECT_EQ(Filas(bd, "SELECT MATERIA_ACTIVA FROM PRODUCTOS_PI"), QStringList({"AZUFRE"}));
    EXPECT_EQ(Filas(bd, "SELECT NOMBRE_COMERCIAL FROM PRODUCTOS"), QStringList({"THIOVIT"}));
    SinErrores();
}

TEST_F(Editor, ImportFromAFolderWithoutListFiles)
{
    Escribe(Carpeta() + "/otro.txt", "x");
    RespondeCarpeta(Carpeta());
    g.MsgBox("No se encuentran listas para importar\ren el directorio especificado");
    g.MsgBox("No se encuentran listas para importar\ren el directorio especificado");
    Abre(1, "", "", [&](frmOpenList& f) {
        f.cmdImp->click();
        for (int i = 1; i <= 7; ++i) EXPECT_FALSE(f.chkLista[i]->isEnabled()) << i;
        f.cmdAceptarEI->click();
        EXPECT_TRUE(Visible(f.fraExpImp, f));
        f.cmdCancelarEI->click();
        EXPECT_TRUE(f.cmdExp->isEnabled());
    });
    SinErrores();
}

TEST_F(Editor, NoFolderChosen)
{
    RespondeCarpeta(QString());
    g.MsgBox("Debe seleccionar un directorio");
    Abre(1, "", "", [&](frmOpenList& f) {
        f.cmdExp->click();
        f.cmdAceptarEI->click();
        EXPECT_TRUE(Visible(f.fraExpImp, f));
    });
    SinErrores();
}

// What typing a key leaves in each box of the substance and product frames.
TEST_F(Editor, FrameBoxesFilterTheKeysTyped)
{
    bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA) VALUES ('1', 'AZUFRE')");
    Abre(4, "", "", [&](frmOpenList& f) {
        auto teclea = [](QLineEdit* caja, const QString& texto) {
            caja->clear();
            for (QChar c : texto) {
                QKeyEvent ev(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(caja, &ev);
            }
            return caja->text();
        };
        f.cmdNuevo->click();
        const struct {
            QLineEdit* caja;
            const char* tecleado;
            const char* queda;
        } casos[] = {
            {f.txtFormulado, "ab.c\"d'", "AB,CD'"},
            {f.txtPlagas, "trips.", "TRIPS,"},
            {f.txtUsos, "Vid's \"x\"", "Vids x"},
            {f.txtNombreComercial, "o'neil \"x\"", "ONEIL X"},
            {f.txtEmpresa, "agro.sa", "AGRO.SA"},
            {f.txtDias, "1a-234", "123"},          // the letter refused, and said
            {f.txtRiqueza[1], "1.5.2-", "1,52"},   // the second separator refused, and said
        };
        g.Nota("«Plazo de seguridad (días)» admite sólo números enteros: la letra «a» no se ha escrito.");
        g.Nota("El número ya tiene separador decimal");
        for (const auto& c : casos) EXPECT_EQ(teclea(c.caja, QString::fromUtf8(c.tecleado)), c.queda) << c.tecleado;
        f.cmdCancelarP->click();
    });
    SinErrores();
}

TEST_F(Editor, RichnessIsSplitAtEachPlus)
{
    Abre(4, "", "", [&](frmOpenList& f) {
        const struct {
            const char* riqueza;
            QStringList cajas;
        } casos[] = {
            {"10 + 20", {"10", "20", "", "", "", ""}},
            {" 1,5+?+ 3 ", {"1,5", "?", "3", "", "", ""}},
            {"10 +", {"10", "", "", "", "", ""}},
            {"1+2+3+4+5+6+7", {"1", "2", "3", "4", "5", "6"}},
            {"", {"", "", "", "", "", ""}},
        };
        for (const auto& c : casos) {
            f.SeparaRiqueza(c.riqueza);
            QStringList cajas;
            for (int i = 1; i <= 6; ++i) cajas << f.txtRiqueza[i]->text();
            EXPECT_EQ(cajas, c.cajas) << c.riqueza;
        }
    });
    SinErrores();
}

}  // namespace

// Two copies of the program on one data file, a list value opened with "Editar" in this one:
// the other copy stores its change first (through a handle of its own), then this one's user
// accepts what was typed. Nothing the other stored is written over or made again: another
// value changed is kept beside this one's; the same value changed or deleted refuses the save
// with the engine's words, the frame stays open with what was typed, and accepting again
// stores it over the other user's value, but never makes a deleted value again nor writes it
// onto another one. One user alone editing a value twice is never refused.
TEST_F(Editor, UnValorQueOtroUsuarioCambioOBorroNoSePisaNiSeRehace)
{
    struct Caso {
        const char* nombre;
        const char* otro;       // what the other copy stores; empty: nothing
        const char* aviso;      // the engine's words in the message; empty: stored without one
        QStringList tras;       // the list after the first "Aceptar"
        QStringList final;      // and after accepting again (the frame still open)
    };
    const Caso casos[] = {
        {"otro dato", "UPDATE Z_DATOS_OPC SET DESCDATO = 'Grada de discos' WHERE DESCDATO = 'Grada'", "",
         {"Arado de vertedera", "Grada de discos"}, {}},
        {"el mismo dato", "UPDATE Z_DATOS_OPC SET DESCDATO = 'Arado romano' WHERE DESCDATO = 'Arado'",
         "usted y otro usuario están intentando cambiar los mismos datos", {"Arado romano", "Grada"},
         {"Arado de vertedera", "Grada"}},
        {"borrado", "DELETE FROM Z_DATOS_OPC WHERE DESCDATO = 'Arado'", "El registro se ha eliminado.", {"Grada"},
         {"Grada"}},
        {"un usuario solo", "", "", {"Arado de vertedera", "Grada"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Ejecutar("DELETE FROM Z_DATOS_OPC");
        bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('LABOREO', 1, 'Arado')");
        bd.Ejecutar("INSERT INTO Z_DATOS_OPC VALUES ('LABOREO', 1, 'Grada')");
        BDatos otro;
        ASSERT_EQ(otro.Abrir(env.Ruta("ULVHorti.MDB"), QString()), 1);
        const QString aviso = QString::fromUtf8(c.aviso);
        const QString valores = "SELECT DESCDATO FROM Z_DATOS_OPC ORDER BY DESCDATO";
        Abre(2, "Laboreo", "Labor", [&](frmOpenList& f) {
            f.show();
            ASSERT_EQ(Rejilla(f), QStringList({"Arado", "Grada"}));
            f.DataGrid1->setCurrentIndex(f.Adodc1->index(0, 2));
            f.cmdEditar->click();
            ASSERT_EQ(f.txtEntrada->text(), "Arado");
            if (*c.otro) otro.Ejecutar(c.otro);
            f.txtEntrada->selectAll();
            QTest::keyClicks(f.txtEntrada, "Arado de vertedera");
            if (!aviso.isEmpty()) g.MsgBox("No se ha guardado el dato «Arado de vertedera».");
            QTest::keyClick(f.txtEntrada, Qt::Key_Return);
            EXPECT_EQ(g.PasosPendientes(), 0);
            EXPECT_EQ(Filas(bd, valores), c.tras);
            if (aviso.isEmpty()) {
                EXPECT_FALSE(Visible(f.fraStdEdit, f));
                if (QString(c.nombre) == "un usuario solo") {
                    // the same value edited again by the same user
                    f.cmdEditar->click();
                    ASSERT_EQ(f.txtEntrada->text(), "Arado de vertedera");
                    f.txtEntrada->selectAll();
                    QTest::keyClicks(f.txtEntrada, "Arado de cohecho");
                    QTest::keyClick(f.txtEntrada, Qt::Key_Return);
                    EXPECT_FALSE(Visible(f.fraStdEdit, f));
                    EXPECT_EQ(Filas(bd, valores), QStringList({"Arado de cohecho", "Grada"}));
                }
                return;
            }
            ASSERT_FALSE(g.Mostrados().isEmpty());
            EXPECT_TRUE(g.Mostrados().back().texto.contains(aviso)) << g.Mostrados().back().texto.toStdString();
            EXPECT_TRUE(Visible(f.fraStdEdit, f));
            EXPECT_EQ(f.txtEntrada->text(), "Arado de vertedera");
            // accepted again: over the other user's value; a deleted one is refused again
            if (QString(c.nombre) == "borrado") g.MsgBox("No se ha guardado el dato «Arado de vertedera».");
            QTest::keyClick(f.txtEntrada, Qt::Key_Return);
            EXPECT_EQ(g.PasosPendientes(), 0);
            EXPECT_EQ(Filas(bd, valores), c.final);
            if (Visible(f.fraStdEdit, f)) f.cmdCancelarStd->click();
        });
        otro.Cerrar();
        SinErrores();
    }
}

namespace {

// Two copies of the program on one data file, a product and a substance opened with "Editar" in
// this one: the other copy stores its change of the record first, then this one's user accepts
// what was typed. Another datum changed by the other is kept beside this one's; the same datum
// changed refuses the save with the engine's words, the frame stays open with what was typed and
// shows the other's other change as stored now, and accepting again stores what was typed
// without writing back anything else the other stored.
TEST_F(Editor, UnProductoOMateriaQueOtroUsuarioCambioNoSePisa)
{
    struct Caso {
        const char* nombre;
        int pagina;              // 4 products, 3 substances
        const char* otro;        // what the other copy stores
        bool rechazado;          // the first "Aceptar" is refused
        const char* final;       // the typed datum and the other's datum afterwards
    };
    const Caso casos[] = {
        {"producto, otro dato", 4, "UPDATE PRODUCTOS SET NoREGISTRO = 'ES-2'", false, "SYNGENTA|ES-2"},
        {"producto, el mismo dato", 4, "UPDATE PRODUCTOS SET EMPRESA = 'BASF', NoREGISTRO = 'ES-2'", true,
         "SYNGENTA|ES-2"},
        {"materia, otro dato", 3, "UPDATE PRODUCTOS_PI SET PLAGAS = 'OIDIO Y ARAÑA'", false, "Vid|OIDIO Y ARAÑA"},
        {"materia, el mismo dato", 3, "UPDATE PRODUCTOS_PI SET NO_AUTORIZADO_EN = 'Olivo', PLAGAS = 'OIDIO Y ARAÑA'",
         true, "Vid|OIDIO Y ARAÑA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Ejecutar("DELETE FROM PRODUCTOS");
        bd.Ejecutar("DELETE FROM PRODUCTOS_PI");
        bd.Ejecutar("INSERT INTO PRODUCTOS_PI (CODDATO, MATERIA_ACTIVA, PROPUESTOS_PI, PLAGAS) "
                    "VALUES ('1', 'ABAMECTINA', 'SI', 'OIDIO')");
        bd.Ejecutar("INSERT INTO PRODUCTOS VALUES ('1', 'ABAMECTINA', 'VERTIMEC', '1,8', 'SYN', 'ES-1', '14')");
        BDatos otro;
        ASSERT_EQ(otro.Abrir(env.Ruta("ULVHorti.MDB"), QString()), 1);
        const bool producto = c.pagina == 4;
        Abre(c.pagina, "", "", [&](frmOpenList& f) {
            f.show();
            if (!producto) f.cmbProductos2->setCurrentIndex(0);
            f.SeleccionaFila(0);
            QTest::mouseClick(f.cmdEditar, Qt::LeftButton);
            QWidget* marco = producto ? static_cast<QWidget*>(f.fraEditProducto) : f.fraEditFormulado;
            ASSERT_TRUE(Visible(marco, f));
            QLineEdit* tecleada = producto ? f.txtEmpresa : f.txtUsos;
            QLineEdit* ajena = producto ? f.txtNoRegistro : f.txtPlagas;
            otro.Ejecutar(QString::fromUtf8(c.otro));
            tecleada->selectAll();
            QTest::keyClicks(tecleada, producto ? "SYNGENTA" : "Vid");
            QPushButton* aceptar = producto ? f.cmdAceptarP : f.cmdAceptarF;
            if (c.rechazado) g.MsgBox(QString::fromUtf8("usted y otro usuario están intentando cambiar los mismos datos"));
            QTest::mouseClick(aceptar, Qt::LeftButton);
            EXPECT_EQ(g.PasosPendientes(), 0);
            if (c.rechazado) {
                // what was typed stays; the other's other change is shown as stored now
                ASSERT_TRUE(Visible(marco, f));
                EXPECT_EQ(tecleada->text(), producto ? "SYNGENTA" : "Vid");
                EXPECT_EQ(ajena->text(), producto ? "ES-2" : QString::fromUtf8("OIDIO Y ARAÑA"));
                QTest::mouseClick(aceptar, Qt::LeftButton);   // accepted again: stored
            }
            EXPECT_FALSE(Visible(marco, f));
        });
        otro.Cerrar();
        EXPECT_EQ(Filas(bd, producto ? "SELECT EMPRESA, NoREGISTRO FROM PRODUCTOS"
                                     : "SELECT NO_AUTORIZADO_EN, PLAGAS FROM PRODUCTOS_PI"),
                  QStringList({QString::fromUtf8(c.final)}));
        SinErrores();
    }
}


// The grid's warnings while a test runs (an editor closed by a view it no longer belongs to).
QStringList gAvisosQt;
void GuardaAvisoQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo != QtDebugMsg && tipo != QtInfoMsg && texto.contains("QAbstractItemView")) gAvisosQt << texto;
}

// Two copies of the program on one data file, the residue-limit grid open in this one: its user
// types a limit into a cell while the other copy stores its change of the same row, then presses
// Enter, or "Salir". Another datum changed by the other is kept beside this one's; the same datum
// changed refuses the cell with the engine's words, the grid (and the window, on "Salir" when the
// user does not leave without saving) shows the row as stored now with the cell open again
// holding what was typed, and Enter stores it over the row as stored now.
TEST_F(Editor, UnLimiteQueOtroUsuarioCambioNoSePisaYLoTecleadoQueda)
{
    struct Caso {
        const char* nombre;
        const char* otro;    // what the other copy stores
        bool rechazado;      // the first Enter is refused
        const char* vista;   // the row the grid shows after the refusal
        bool salir;          // "Salir" clicked instead of Enter
    };
    const char* mismo = "UPDATE LMR SET LMR = 0.1, DESCRESIDUO = 'Suma B' WHERE M_ACTIVA = 'ABAMECTINA'";
    const Caso casos[] = {
        {"otro dato", "UPDATE LMR SET DESCRESIDUO = 'Suma B' WHERE M_ACTIVA = 'ABAMECTINA'", false, "", false},
        {"el mismo dato", mismo, true, "ABAMECTINA|0,1|Suma B|", false},
        {"el mismo dato, al salir", mismo, true, "ABAMECTINA|0,1|Suma B|", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        bd.Ejecutar("DELETE FROM LMR");
        bd.Ejecutar("INSERT INTO LMR VALUES ('ABAMECTINA', 0.02, 'Suma', Null)");
        bd.Ejecutar("INSERT INTO LMR VALUES ('AZUFRE', 50, Null, Null)");
        BDatos otro;
        ASSERT_EQ(otro.Abrir(env.Ruta("ULVHorti.MDB"), QString()), 1);
        gAvisosQt.clear();
        const QtMessageHandler antes = qInstallMessageHandler(GuardaAvisoQt);
        Abre(8, "", "", [&](frmOpenList& f) {
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
            auto pulsaIntro = [&] {
                QWidget* celda = QApplication::focusWidget();
                ASSERT_TRUE(celda && celda->objectName() == "celdaRejilla");
                QTest::keyClick(celda, Qt::Key_Return);
                for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
            };
            const QModelIndex limite = f.Adodc1->index(0, 1);
            f.DataGrid1->setCurrentIndex(limite);
            QTest::keyClick(f.DataGrid1, Qt::Key_F2);
            auto* celda = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(celda);
            celda->selectAll();
            QTest::keyClicks(celda, "0,05");
            otro.Ejecutar(QString::fromUtf8(c.otro));
            if (c.rechazado) g.MsgBox(QString::fromUtf8("usted y otro usuario están intentando cambiar los mismos datos"));
            if (c.salir) {
                // leaving, the refused cell is given up only when the user says so
                g.MsgBox("¿Cerrar la ventana sin guardar?", ui::vbNo);
                QTest::mouseClick(f.cmdSalir, Qt::LeftButton);
                EXPECT_TRUE(f.isVisible());
            } else {
                pulsaIntro();
            }
            EXPECT_EQ(g.PasosPendientes(), 0);
            if (c.rechazado) {
                // the row as stored now, the cell open again with what was typed
                EXPECT_EQ(Rejilla(f).value(0), c.vista);
                auto* otra = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_TRUE(otra && otra->objectName() == "celdaRejilla");
                EXPECT_EQ(otra->text(), "0,05");
                EXPECT_EQ(f.DataGrid1->currentIndex(), f.Adodc1->index(0, 1));
                pulsaIntro();   // accepted again: stored
            }
            EXPECT_EQ(Rejilla(f).value(0), "ABAMECTINA|0,05|Suma B|");
        });
        qInstallMessageHandler(antes);
        otro.Cerrar();
        EXPECT_EQ(Filas(bd, "SELECT * FROM LMR ORDER BY M_ACTIVA"),
                  QStringList({"ABAMECTINA|0,05|Suma B|~", "AZUFRE|50|~|~"}));
        EXPECT_TRUE(gAvisosQt.isEmpty()) << gAvisosQt.join("\n").toStdString();
        SinErrores();
    }
}

}  // namespace
