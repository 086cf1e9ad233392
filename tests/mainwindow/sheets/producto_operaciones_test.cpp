// The product data of an operation (trade name, active substance, richness, company) entered
// from the main window on the vegetables example: the lists each datum offers, the messages
// that stop an entry, a trade name filling the other three and being saved, and Delete on the
// substance emptying the product.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QPushButton>

#include <array>

#include "EjemploHorticolas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/frmOpenList.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;

namespace {

const QString kDesinfectante = "¿Introducir ahora desinfectantes de semillas?";

class ProductoOperaciones : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        bd.Ejecutar("DELETE FROM D_OPC WHERE CODPROVINCIA = '04' AND CODTERMINO = '902'");
        // one sowing of the test parcel, without a plant treatment
        const auto c = mdlCampania::ColumnasDeDia(249, 2024, kCampania);
        bd.Ejecutar(QString("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, "
                            "DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE, DATO1, DATO2, DATO3) "
                            "VALUES ('%1', '%2', '%3', '%1-%2-%3', %4, 2024, 249, %5, %6, %7, %8, 'SIEMBRA', "
                            "'Pitenza', 'Trasplante', 'Tomate', 'Pitenza')")
                        .arg(kProv, kTerm, kParc)
                        .arg(kCampania)
                        .arg(c.DIAJES)
                        .arg(c.DIAJUT)
                        .arg(c.DIAORD)
                        .arg(c.DIAOR2));
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // The sowing shown on the operations tab, the window unlocked.
    frmMain* AbreSiembra()
    {
        frmMain* f = Abre(10);
        if (!f || !IrA(f, kProv, kTerm, kCampania, kParc, kNombre)) return nullptr;
        f->tbsDatos->Selecciona(4);
        if (f->TipoFicha[2] != "SIEMBRA") return nullptr;
        f->mnuAbrirBD_Click();
        return f;
    }

    QVariant Lee(const QString& campo)
    {
        Recordset rs = bd.AbreStatic("SELECT " + campo + " FROM D_OPC WHERE CODPARCELA = '" + kParc +
                                     "' AND TIPOMUESTREO = 'SIEMBRA'");
        if (rs.Eof()) return QVariant(QStringLiteral("<sin fila>"));
        return rs.Valor(campo);
    }

    static void Elige(frmMain* f, const QString& linea)
    {
        const int i = int(Lineas(f->lstOpc).indexOf(linea));
        ASSERT_GE(i, 0) << linea.toStdString();
        f->lstOpc->setCurrentRow(i);
        f->lstOpc_DblClick();
    }

    // The soil disinfection's product chosen and stored (below).
    void DesinfeccionDelSuelo();

    BDatos bd;
};

// Each product datum lists its own column of the seed-treatment products, or stops with its
// message followed by the offer to enter seed disinfectants.
TEST_F(ProductoOperaciones, CadaDatoListaSuColumnaOSeDetieneConSuMensaje)
{
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoEntradaOpc[kNombreCom], 123457.0f);
    const QString literal08 = mdlStdModulo::LeeLiteral("MAINMSG08");
    ASSERT_FALSE(literal08.isEmpty());

    struct Caso {
        int dato;
        QString nombre, materia;     // boxes before the click
        QStringList contiene;        // lines that must be listed (empty: no list)
        QStringList noContiene;      // lines that must not be
        QStringList mensajes;        // prompts before the disinfectant question
    };
    const Caso casos[] = {
        // seed disinfectants and the other non-phytosanitary types, not insecticides
        {kNombreCom, "", "", {"Fludio Max FS", "Metala Pro ES"}, {"Abamec Plus EC"}, {}},
        {kMateria, "", "", {"FLUDIOXONIL", "METALAXIL-M"}, {"ABAMECTINA"}, {}},
        // richness and company of the substance chosen
        {kRiqueza, "", "FLUDIOXONIL", {"2,5"}, {"35"}, {}},
        {kEmpresa, "", "METALAXIL-M", {"Biocontrol Mediterráneo, S.L."}, {"Química Agrícola Andaluza, S.A."}, {}},
        // no substance yet, or a trade name that fixes them
        {kRiqueza, "", "AB", {}, {}, {literal08}},
        {kEmpresa, "Fludio Max FS", "FLUDIOXONIL", {}, {},
         {"No se puede modificar este dato si hay seleccionado un nombre comercial"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("dato %1 nombre '%2' materia '%3'").arg(c.dato).arg(c.nombre, c.materia).toStdString());
        f->OcultaListas();
        f->txtDOpc[kNombreCom]->setText(c.nombre);
        f->txtDOpc[kMateria]->setText(c.materia);
        ui::GuionUI guion;
        for (const auto& m : c.mensajes) guion.MsgBox(m);
        if (c.contiene.isEmpty()) guion.MsgBox(kDesinfectante, ui::vbNo);
        f->txtDOpc_Click(c.dato);
        EXPECT_EQ(f->DatosProducto[0], c.dato - 11);
        EXPECT_EQ(f->DatosProducto[1], kNombreCom);
        EXPECT_EQ(f->DatosProducto[4], kEmpresa);
        EXPECT_EQ(f->ProductoSel, "7");
        if (c.contiene.isEmpty()) {
            EXPECT_TRUE(f->lstOpc->isHidden());
        } else {
            ASSERT_FALSE(f->lstOpc->isHidden());
            const QStringList lineas = Lineas(f->lstOpc);
            for (const auto& l : c.contiene) EXPECT_TRUE(lineas.contains(l)) << l.toStdString();
            for (const auto& l : c.noContiene) EXPECT_FALSE(lineas.contains(l)) << l.toStdString();
        }
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    // Yes to the disinfectant question opens the list editor on the disinfectants
    f->OcultaListas();
    f->txtDOpc[kNombreCom]->clear();
    f->txtDOpc[kMateria]->clear();
    ui::GuionUI guion;
    guion.MsgBox(literal08);
    guion.MsgBox(kDesinfectante, ui::vbYes);
    int editor = 0;
    guion.Ventana("frmOpenList", [&](QDialog&) {
        ++editor;
        return 0;
    });
    f->txtDOpc_Click(kRiqueza);
    EXPECT_EQ(editor, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A trade name chosen from its list brings its substance, richness and company, and the sheet
// saves them; Delete on the substance empties the whole product and the sheet saves that too.
TEST_F(ProductoOperaciones, NombreComercialRellenaYSeGuardaSuprimirLoVacia)
{
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    f->txtDOpc[16]->setText("2");   // the dose is no product datum and stays
    {
        ui::GuionUI guion;
        f->txtDOpc_Click(kNombreCom);
        ASSERT_FALSE(f->lstOpc->isHidden());
        Elige(f, "Fludio Max FS");
        EXPECT_TRUE(f->lstOpc->isHidden());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    EXPECT_EQ(f->txtDOpc[kNombreCom]->text(), "Fludio Max FS");
    EXPECT_EQ(f->txtDOpc[kMateria]->text(), "FLUDIOXONIL");
    EXPECT_EQ(f->txtDOpc[kRiqueza]->text(), "2,5");
    EXPECT_EQ(f->txtDOpc[kEmpresa]->text(), "Química Agrícola Andaluza, S.A.");
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Lee("DATO12").toString(), "Fludio Max FS");
    EXPECT_EQ(Lee("DATO13").toString(), "FLUDIOXONIL");
    EXPECT_EQ(Lee("DATO14").toString(), "2,5");
    EXPECT_EQ(Lee("DATO15").toString(), "Química Agrícola Andaluza, S.A.");
    EXPECT_EQ(Lee("DATO16").toString(), "2");

    // Delete on the richness clears that box alone; on the substance, the whole product
    f->mnuAbrirBD_Click();
    {
        ui::GuionUI guion;
        guion.MsgBox("¿Borrar dato seleccionado?", ui::vbYes);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(f->txtDOpc[kRiqueza], &e);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    EXPECT_TRUE(f->txtDOpc[kRiqueza]->text().isEmpty());
    EXPECT_EQ(f->txtDOpc[kNombreCom]->text(), "Fludio Max FS");
    EXPECT_EQ(f->txtDOpc[kEmpresa]->text(), "Química Agrícola Andaluza, S.A.");
    {
        ui::GuionUI guion;
        guion.MsgBox("¿Borrar dato seleccionado?", ui::vbYes);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(f->txtDOpc[kMateria], &e);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    for (int n : {kNombreCom, kMateria, kRiqueza, kEmpresa}) EXPECT_TRUE(f->txtDOpc[n]->text().isEmpty()) << n;
    f->mnuCerrarBD_Click();
    for (const QString campo : {"DATO12", "DATO13", "DATO14", "DATO15"})
        EXPECT_TRUE(Lee(campo).isNull()) << campo.toStdString() << " " << Lee(campo).toString().toStdString();
    EXPECT_EQ(Lee("DATO16").toString(), "2");
}

// Choosing an active substance from its list empties the trade name, richness and company; a
// trade name that no product carries changes no other box.
TEST_F(ProductoOperaciones, MateriaActivaVaciaElRestoYNombreDesconocidoNoCambiaNada)
{
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    f->txtDOpc[kNombreCom]->setText("Fludio Max FS");
    f->txtDOpc[kMateria]->setText("FLUDIOXONIL");
    f->txtDOpc[kRiqueza]->setText("2,5");
    f->txtDOpc[kEmpresa]->setText("Química Agrícola Andaluza, S.A.");
    {
        ui::GuionUI guion;
        f->txtDOpc_Click(kMateria);
        ASSERT_FALSE(f->lstOpc->isHidden());
        Elige(f, "METALAXIL-M");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    EXPECT_EQ(f->txtDOpc[kMateria]->text(), "METALAXIL-M");
    for (int n : {kNombreCom, kRiqueza, kEmpresa}) EXPECT_TRUE(f->txtDOpc[n]->text().isEmpty()) << n;

    // a name with a quote is looked up as a name, not as SQL
    f->txtDOpc[kRiqueza]->setText("35");
    for (const QString nombre : {"No existe", "L'Oreal"}) {
        ui::GuionUI guion;
        f->LeeProductoComercial(nombre);
        EXPECT_EQ(f->txtDOpc[kMateria]->text(), "METALAXIL-M");
        EXPECT_EQ(f->txtDOpc[kRiqueza]->text(), "35");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    // after a refused key value a trade name brings its substance only
    f->DatoClaveRechazado = true;
    f->LeeProductoComercial("Fludio Max FS");
    EXPECT_EQ(f->txtDOpc[kMateria]->text(), "FLUDIOXONIL");
    EXPECT_EQ(f->txtDOpc[kRiqueza]->text(), "35");
    EXPECT_TRUE(f->txtDOpc[kEmpresa]->text().isEmpty());
}

// The entry-type code read position by position: the kind, the four datum numbers (10 further
// on in a sowing) and the product type, which for "other products" comes from datum 1.
TEST_F(ProductoOperaciones, ElCodigoDeEntradaSeLeePorPosiciones)
{
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    struct Caso {
        QString tipoFicha, dato1, codigo;
        std::array<int, 5> datos;
        QString productoSel;
        bool lista;
        QString mensaje;
    };
    const Caso casos[] = {
        {"SIEMBRA", "", "123457", {1, 12, 13, 14, 15}, "7", true, ""},
        {"RESIEMB", "", "223457", {2, 12, 13, 14, 15}, "7", true, ""},
        {"LABOREO", "", "134561", {1, 3, 4, 5, 6}, "1", true, ""},
        // kinds 5 to 9 list nothing
        {"LABOREO", "", "534561", {5, 3, 4, 5, 6}, "1", false, ""},
        // other products: the type chosen in datum 1, "9" when it names no product type
        {"TRATFP3", "DESINFECTANTE DE SEMILLAS", "134569", {1, 3, 4, 5, 6}, "7", true, ""},
        {"TRATFP3", "Sin tipo conocido", "134561", {1, 3, 4, 5, 6}, "9", true, ""},
        {"TRATFP3", "", "134569", {-1, 0, 0, 0, 0}, "", false, "Debe introducir primero el TIPO Producto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.tipoFicha + " " + c.codigo + " " + c.dato1).toStdString());
        f->OcultaListas();
        f->TipoFicha[2] = c.tipoFicha;
        f->DatosProducto = {-1, 0, 0, 0, 0};
        f->ProductoSel.clear();
        f->txtDOpc[1]->setText(c.dato1);
        for (int n = 2; n <= 15; ++n) f->txtDOpc[n]->clear();
        ui::GuionUI guion;
        if (!c.mensaje.isEmpty()) guion.MsgBox(c.mensaje);
        QString codigo = c.codigo;
        const int lineas = f->EntraProductoOpc(codigo);
        EXPECT_EQ(lineas > 0, c.lista) << lineas;
        EXPECT_EQ(f->DatosProducto, c.datos);
        EXPECT_EQ(f->ProductoSel, c.productoSel);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// The link to the table of active substances answers on every crop: the table, or for cotton
// the notice that it is not there yet.
TEST_F(ProductoOperaciones, EnlaceTablaDeMateriasActivas)
{
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    auto clic = [&](QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    {
        ui::GuionUI guion;   // the tables open without any message
        clic(f->lblVerTProduc);
        clic(f->lblVerRestricc);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
    const QString cultivo = gCultivo;
    gCultivo = "Algodon";
    ui::GuionUI guion;
    guion.MsgBox("En desarrollo");
    clic(f->lblVerTProduc);
    gCultivo = cultivo;
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The melon tunnel's soil disinfection (the first operation of its campaign), as the user reaches
// it: the operations tab, "|<", "Desbloquear", a click on each product datum's box and a double
// click on a line of its list. The trade name fills the substance, richness and company boxes of
// the disinfection, no other box changes, and "Bloquear" stores them with no message. So too for
// a user whose working copy of the auxiliary file was made from an earlier shipped one, whose
// product data named other boxes: the shipped file replaces it.
TEST_F(ProductoOperaciones, DesinfeccionDelSueloElNombreComercialRellenaSusCasillas)
{
    for (const bool copiaAnterior : {false, true}) {
        SCOPED_TRACE(copiaAnterior ? "copia de trabajo anterior" : "primera apertura");
        if (frmMain* viejo = frmMain::Instancia()) delete viejo;
        bd.Cerrar();
        NuevoEntorno();
        const QString ruta = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(ruta.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        if (copiaAnterior) {
            const QString copia = mdlConfig::CarpetaAuxiliares() + "/UCHorti.MDB";
            QDir().mkpath(mdlConfig::CarpetaAuxiliares());
            QFile::remove(copia);
            ASSERT_TRUE(QFile::copy(mdlConfig::CarpetaPrograma() + "/UCHorti.MDB", copia));
            QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            BDatos b;
            ASSERT_EQ(b.Abrir(copia, mdlArranque::ClaveAuxiliar), 1);
            b.Ejecutar("DELETE FROM 0_VERSIONES WHERE CODIGO = 'VERSOPC'");
            for (int k = 1; k <= 4; ++k)
                b.Ejecutar("UPDATE X_OPC SET TIPOENTRADA = " + QString::number(k * 100000 + 13457) +
                           " WHERE TIPOMUESTREO = 'DESINSU' AND CODDATO = " + QString::number(k + 3));
            b.Cerrar();
        }
        DesinfeccionDelSuelo();
        if (HasFatalFailure()) return;
    }
}

void ProductoOperaciones::DesinfeccionDelSuelo()
{
    const QString parc = "031-00008-01-002";
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "066", kCampania, parc, "Parral Melón"));
    f->show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    int pestania = -1;
    for (int i = 0; i < f->tbsDatos->barra->count(); ++i)
        if (f->tbsDatos->barra->tabText(i).contains("Operaciones")) pestania = i;
    ASSERT_GE(pestania, 0);
    QTest::mouseClick(f->tbsDatos->barra, Qt::LeftButton, {}, f->tbsDatos->barra->tabRect(pestania).center());
    QApplication::processEvents();
    QTest::mouseClick(f->cmdPrimero[2], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f->TipoFicha[2], "DESINSU");
    ASSERT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2025010);
    QTest::mouseClick(f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD")), Qt::LeftButton);
    ASSERT_EQ(f->EstadoBD, 1);

    struct Casilla {
        const char* rotulo;
        QString antes, despues;   // text before the choice and after it
    };
    const Casilla casillas[] = {
        {"Método", "Biosolarización con estiércol", "Biosolarización con estiércol"},
        {"Duración (días)", "45", "45"},
        {"Estiércol o enmienda aportada (Kg/m²)", "4", "4"},
        {"Producto comercial", "", "Diclor Neo EC"},
        {"Materia activa", "", "1,3-DICLOROPROPENO"},
        {"Riqueza (%)", "", "116"},
        {"Casa comercial", "", "Química Agrícola Andaluza, S.A."},
    };
    for (const auto& c : casillas) {
        QLineEdit* caja = CajaOpc(f, c.rotulo);
        ASSERT_NE(caja, nullptr) << c.rotulo;
        EXPECT_EQ(caja->text(), c.antes) << c.rotulo;
    }
    auto eligeEnLista = [&](const char* rotulo, const QString& linea) {
        ui::GuionUI guion;
        QLineEdit* caja = CajaOpc(f, rotulo);
        QTest::mouseClick(caja, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_FALSE(f->lstOpc->isHidden()) << rotulo;
        const QList<QListWidgetItem*> l = f->lstOpc->findItems(linea, Qt::MatchExactly);
        ASSERT_FALSE(l.isEmpty()) << linea.toStdString();
        f->lstOpc->scrollToItem(l.first());
        const QPoint p = f->lstOpc->visualItemRect(l.first()).center();
        QTest::mouseClick(f->lstOpc->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f->lstOpc->viewport(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
        EXPECT_TRUE(f->lstOpc->isHidden());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    };
    // the substance's list offers the soil disinfectants
    eligeEnLista("Materia activa", "1,3-DICLOROPROPENO");
    EXPECT_EQ(CajaOpc(f, "Materia activa")->text(), "1,3-DICLOROPROPENO");
    eligeEnLista("Producto comercial", "Diclor Neo EC");
    for (const auto& c : casillas) EXPECT_EQ(CajaOpc(f, c.rotulo)->text(), c.despues) << c.rotulo;
    {
        ui::GuionUI guion;
        QTest::mouseClick(f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD")), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_NE(f->EstadoBD, 1);
        EXPECT_TRUE(guion.Textos().isEmpty()) << guion.Textos().join("\n").toStdString();
    }
    Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODPARCELA = '" + parc +
                                 "' AND TIPOMUESTREO = 'DESINSU' AND DIAJES = 2025010");
    ASSERT_FALSE(rs.Eof());
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(rs.Valor("DATO" + QString::number(n)).toString(), casillas[n - 1].despues) << n;
}

}  // namespace
