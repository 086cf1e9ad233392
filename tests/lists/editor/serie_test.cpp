// The list tools on the shipped vegetables databases: the example's tables travel to a new
// database made from the template, and the editor shows the crop's own residue-limit columns.
#include "FixtureEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "PegadoUI.h"
#include "PruebaVentanaPrincipal.h"
#include "core/print/frmSelDir.h"
#include "applications/frmNewAplic2.h"
#include "core/mdlSQL.h"
#include "lists/frmOpenList.h"
#include "lists/mdlFuncionesListas.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/shell/frmMain.h"
#include "registers/frmMaquinaria.h"
#include "registers/frmMaquinariaNew.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

using namespace fixed;

namespace {

class Serie : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        EstadoInicial();
        const QString prog = env.CarpetaPrograma();
        for (const char* f : {"ULVHorti.ejp", "ULVHorti4.MDB", "UCHorti.MDB"})
            ASSERT_TRUE(QFile::copy(prog + "/" + f, env.Ruta(f))) << f;
        ASSERT_EQ(mdlVariables::gBDAux().Abrir(env.Ruta("UCHorti.MDB"), mdlArranque::ClaveAuxiliar), 1);
        ASSERT_EQ(bd.AbrirGrupo(env.Ruta("ULVHorti.ejp")), 1);
        mdlVariables::gRutaBD = env.Ruta("ULVHorti.ejp");
    }
    void TearDown() override
    {
        bd.Cerrar();
        mdlVariables::gBDAux().Cerrar();
        mdlVariables::gRutaBD.clear();
    }
    EntornoPrueba env{true};
    BDatos bd;
};

TEST_F(Serie, ExampleTablesTravelToANewDatabase)
{
    ui::GuionUI g;
    for (const auto& [tabla, fichero] : {std::pair{"PRODUCTOS_PI", "MACTIVAS.TXT"}, std::pair{"PRODUCTOS", "PRODUCTOS.TXT"},
                                         std::pair{"LMR", "LMR.TXT"}}) {
        SCOPED_TRACE(fichero);
        const QString todo = QString("SELECT * FROM ") + tabla;
        const QStringList antes = Filas(bd, todo);
        ASSERT_FALSE(antes.isEmpty());
        ASSERT_EQ(mdlFunciones::ExportaTablaProductos(bd, tabla, env.Carpeta(), fichero), 1);
        BDatos nueva;
        ASSERT_EQ(nueva.AbrirGrupo(env.Ruta("ULVHorti4.MDB")), 1);
        nueva.Ejecutar(QString("DELETE * FROM ") + tabla);
        EXPECT_EQ(mdlFunciones::ImportaTablaProductos(nueva, tabla, env.Carpeta(), fichero), 1);
        QStringList despues = Filas(nueva, todo), esperadas = antes;
        despues.sort();
        esperadas.sort();
        EXPECT_EQ(despues, esperadas);
        nueva.Cerrar();
    }
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

TEST_F(Serie, TheEditorShowsTheCropsListsAndLimitColumns)
{
    ui::GuionUI g;
    g.Ventana("frmOpenList", [&](QDialog& d) {
        auto& f = static_cast<frmOpenList&>(d);
        EXPECT_EQ(f.TabActual(), 8);
        EXPECT_EQ(f.Adodc1->Campos().size(), 11);
        EXPECT_TRUE(f.Adodc1->Campos().contains(QString::fromUtf8("LMR_Melón"), Qt::CaseInsensitive));
        EXPECT_GT(f.cmbDatParcela->count(), 0);
        EXPECT_GT(f.cmbOpc->count(), 1);
        EXPECT_GT(f.cmbProductos->count(), 0);
        f.SeleccionaTab(4);
        EXPECT_GT(f.Adodc1->Filas(), 0);
        return 0;
    });
    frmOpenList dlg;
    dlg.BD = &bd;
    int def = 8;
    QString a, b;
    EXPECT_EQ(dlg.Mostrar(def, a, b), 0);
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
}

}  // namespace

// ---------------------------------------------------------------- from the main window

namespace {

class ExportaDesdeLaVentana : public PruebaVentanaPrincipal {
protected:
    // Tools > list editor > Exportar: the folder picked in the folder tree, the parcel-data and
    // the operation lists ticked, Terminar. Returns the texts of the messages shown.
    QStringList Exporta(frmMain* f, const QString& carpeta, const QStringList& mensajes,
                        const std::function<void()>& antesDeTerminar = {})
    {
        ui::GuionUI g;
        g.Ventana("frmSelDir", [carpeta](QDialog& d) {
            auto& s = static_cast<frmSelDir&>(d);
            EXPECT_TRUE(s.IrACarpeta(carpeta));   // as a click on the folder in the tree
            s.cmdAceptar->click();
            return s.result();
        });
        g.Ventana("frmOpenList", [&antesDeTerminar](QDialog& d) {
            auto& e = static_cast<frmOpenList&>(d);
            e.cmdExp->click();
            e.cmdFichero->click();
            if (antesDeTerminar) antesDeTerminar();
            e.chkLista[1]->click();
            e.chkLista[2]->click();
            e.cmdAceptarEI->click();
            return 0;
        });
        for (const QString& m : mensajes) g.MsgBox(m);
        f->mnuEditListas->trigger();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
        return g.Textos();
    }
};

// On the examples of the crops a technician works with, both lists are written to the folder
// chosen in the folder tree.
TEST_F(ExportaDesdeLaVentana, LasListasDeParcelaYOperacionesSeEscribenEnCadaCultivo)
{
    for (const char* cultivo : {"Olivo", "Citricos", "Vid", "Algodon", "Arroz", "Remolacha", "Horticolas"}) {
        SCOPED_TRACE(cultivo);
        NuevoEntorno();
        ASSERT_FALSE(CopiaEjemplo(cultivo).isEmpty());
        frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo(cultivo));
        ASSERT_NE(f, nullptr);
        const QString carpeta = entorno->Ruta("listas");
        ASSERT_TRUE(QDir().mkpath(carpeta));
        const QStringList textos = Exporta(f, carpeta, {"Exportación terminada"});
        EXPECT_TRUE(QFile::exists(carpeta + "/DPARCELA.TXT")) << textos.join(" / ").toStdString();
        EXPECT_TRUE(QFile::exists(carpeta + "/OPERACIONES.TXT")) << textos.join(" / ").toStdString();
        delete f;
    }
}

void ProcesaSerie()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The machinery lists travel in the operation-list file: exported on the olive example, each
// of its machinery values is in the file; a database that has lost them gets them back, as they
// were, by importing the file.
TEST_F(ExportaDesdeLaVentana, LasListasDeMaquinariaVanYVuelven)
{
    ASSERT_FALSE(CopiaEjemplo("Olivo").isEmpty());
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Olivo"));
    ASSERT_NE(f, nullptr);
    const QString carpeta = entorno->Ruta("listas");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString sql = "SELECT TIPOOPC, CODDATO, DESCDATO FROM Z_DATOS_OPC WHERE TIPOOPC = 'MAQUINA' "
                        "ORDER BY CODDATO, DESCDATO";
    const QStringList maquinaria = FilasDe(f->BDDatos, sql);
    ASSERT_FALSE(maquinaria.isEmpty());
    Exporta(f, carpeta, {"Exportación terminada"});
    QFile fichero(carpeta + "/OPERACIONES.TXT");
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(fichero.readAll());
    fichero.close();
    for (const QString& fila : maquinaria) {
        const QStringList c = fila.split('|');
        const QString linea = "\"MAQUINA\"," + c[1] + ",\"" + c[2] + "\"";
        EXPECT_TRUE(texto.contains(linea)) << linea.toStdString();
    }

    f->BDDatos.Ejecutar("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'MAQUINA'");
    ui::GuionUI g;
    RespondeSelDir(g, carpeta);
    g.Ventana("frmOpenList", [](QDialog& d) {
        auto& e = static_cast<frmOpenList&>(d);
        e.cmdImp->click();   // asks for the folder at once
        e.chkLista[2]->click();
        e.cmdAceptarEI->click();
        return 0;
    });
    g.MsgBox(QString::fromUtf8("Importación terminada"));
    f->mnuEditListas->trigger();
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    EXPECT_EQ(FilasDe(f->BDDatos, sql), maquinaria);
}

// "Productos Comerciales": "Spirot Plus SC", which two treatments of the vegetables example use,
// given a new trade name with "Editar", then its substance renamed on "Materias Activas": the
// treatments name the product and its substance by their new names (the product rows' keys in
// step) and still find its register number, and no treatment is left naming the old ones.
TEST_F(ExportaDesdeLaVentana, UnProductoRenombradoLoSiguenLosTratamientosQueLoUsan)
{
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Horticolas"));
    ASSERT_NE(f, nullptr);
    const QString usos = "SELECT Count(*) FROM D_OPC WHERE TIPOMUESTREO LIKE 'TRAT?P*' AND DATO3 = '%1'";
    const QString registro = "SELECT D_OPC.DATO3, PRODUCTOS.NoREGISTRO FROM D_OPC INNER JOIN PRODUCTOS ON "
                             "D_OPC.DATO3 = PRODUCTOS.NOMBRE_COMERCIAL WHERE D_OPC.TIPOMUESTREO LIKE 'TRAT?P*' "
                             "AND PRODUCTOS.NoREGISTRO = 'ES-21056'";
    ASSERT_EQ(FilasDe(f->BDDatos, usos.arg("Spirot Plus SC")), QStringList{"2"});
    QStringList productoRenombrado;
    ui::GuionUI g;
    g.Ventana("frmOpenList", [&](QDialog& d) {
        auto& e = static_cast<frmOpenList&>(d);
        d.show();
        ProcesaSerie();
        QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(3).center());
        ProcesaSerie();
        int fila = -1;
        for (int r = 0; r < e.Adodc1->Filas(); ++r)
            if (e.Adodc1->Valor(r, "NOMBRE_COMERCIAL").toString() == "Spirot Plus SC") fila = r;
        EXPECT_GE(fila, 0);
        if (fila < 0) return 0;
        const QModelIndex celda = e.Adodc1->index(fila, 2);
        e.DataGrid1->scrollTo(celda);
        QTest::mouseClick(e.DataGrid1->viewport(), Qt::LeftButton, {}, e.DataGrid1->visualRect(celda).center());
        QTest::mouseClick(e.cmdEditar, Qt::LeftButton);
        ProcesaSerie();
        EXPECT_TRUE(e.fraEditProducto->isVisible());
        EXPECT_EQ(e.txtNombreComercial->text(), "Spirot Plus SC");
        QTest::keyClick(e.txtNombreComercial, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e.txtNombreComercial, "Spirot Max SC");
        QTest::mouseClick(e.cmdAceptarP, Qt::LeftButton);
        ProcesaSerie();
        productoRenombrado = FilasDe(f->BDDatos, registro);
        // the substance, on its own page
        QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(2).center());
        ProcesaSerie();
        fila = -1;
        for (int r = 0; r < e.Adodc1->Filas(); ++r)
            if (e.Adodc1->Valor(r, "MATERIA_ACTIVA").toString() == "SPIROTETRAMAT") fila = r;
        EXPECT_GE(fila, 0);
        if (fila < 0) return 0;
        const QModelIndex materia = e.Adodc1->index(fila, 1);
        e.DataGrid1->scrollTo(materia);
        QTest::mouseClick(e.DataGrid1->viewport(), Qt::LeftButton, {}, e.DataGrid1->visualRect(materia).center());
        QTest::mouseClick(e.cmdEditar, Qt::LeftButton);
        ProcesaSerie();
        EXPECT_EQ(e.txtFormulado->text(), "SPIROTETRAMAT");
        QTest::keyClick(e.txtFormulado, Qt::Key_End);
        QTest::keyClicks(e.txtFormulado, " 10");
        QTest::mouseClick(e.cmdAceptarF, Qt::LeftButton);
        ProcesaSerie();
        d.hide();
        return 0;
    });
    f->mnuEditListas->trigger();
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    EXPECT_EQ(productoRenombrado, QStringList({"SPIROT MAX SC|ES-21056", "SPIROT MAX SC|ES-21056"}));
    EXPECT_EQ(FilasDe(f->BDDatos, usos.arg("Spirot Plus SC")), QStringList{"0"});
    EXPECT_EQ(FilasDe(f->BDDatos, "SELECT D_OPC.DATO1, D_OPC.DATOCLAVE, D_OPC.DATO3, D_OPC.DATO4, PRODUCTOS.NoREGISTRO "
                                  "FROM D_OPC INNER JOIN PRODUCTOS ON D_OPC.DATO3 = PRODUCTOS.NOMBRE_COMERCIAL AND "
                                  "D_OPC.DATO4 = PRODUCTOS.MATERIA_ACTIVA WHERE D_OPC.TIPOMUESTREO LIKE 'TRAT?P*' "
                                  "AND PRODUCTOS.NoREGISTRO = 'ES-21056' ORDER BY D_OPC.DATOCLAVE"),
              QStringList({"1|1SPIROTETRAMAT 10|SPIROT MAX SC|SPIROTETRAMAT 10|ES-21056",
                           "2|2SPIROTETRAMAT 10|SPIROT MAX SC|SPIROTETRAMAT 10|ES-21056"}));
}

// A product renamed in "Herramientas" → "Modificar listas de datos" → "Productos Comerciales" →
// "Editar" while the applications sheet shows an application that uses it, the sheet locked or
// unlocked: once the editor is left the sheet shows the new name, the card opened on it
// ("Desbloquear", "Editar") shows the new name with its register number, and "Guardar y salir"
// with nothing changed keeps the new name in the record.
struct CasoRenombre {
    const char* nombre;
    const char* cultivo;
    const char* prov;
    const char* term;
    const char* parc;
    const char* parcela;
    const char* producto;
    bool desbloqueada;
};
void PrintTo(const CasoRenombre& c, std::ostream* os) { *os << c.nombre; }
class RenombreConHojaAbierta : public ExportaDesdeLaVentana, public ::testing::WithParamInterface<CasoRenombre> {};

// Texts of every column of every line of a list view.
QStringList TextosDe(const QTreeWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        for (int c = 0; c < l->columnCount(); ++c) r << l->topLevelItem(i)->text(c).trimmed();
    return r;
}

TEST_P(RenombreConHojaAbierta, LaHojaYLaFichaMuestranElNombreNuevoYLoGuardan)
{
    const CasoRenombre& c = GetParam();
    const QString producto = c.producto, nuevo = QString(c.producto) + " NUEVO";
    const QString guardado = nuevo.toUpper();
    ASSERT_FALSE(CopiaEjemplo(c.cultivo).isEmpty());
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo(c.cultivo));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, c.prov, c.term, 2024, c.parc, c.parcela));
    f->tbsDatos->Selecciona(3);   // "Aplicaciones"
    const int aplicacion = Items(f->cmbFechas[5]).indexOf(QRegularExpression("Nº 001/.*"));
    ASSERT_GE(aplicacion, 0) << Items(f->cmbFechas[5]).join("\n").toStdString();
    Elige(f->cmbFechas[5], aplicacion);
    ASSERT_TRUE(TextosDe(f->lvwProductos).contains(producto)) << TextosDe(f->lvwProductos).join("|").toStdString();
    if (c.desbloqueada) f->BotonToolbar("AbrirBD")->trigger();
    ASSERT_EQ(f->EstadoBD == 1, c.desbloqueada);
    // the product lines of the application, by name
    const QString filas = "SELECT DATO3 FROM D_OPC WHERE CODPARCELA = '" + QString(c.parc) +
                          "' AND TIPOMUESTREO LIKE 'TRAT?P*' AND DATO1 = '1' AND DATO3 IN (" + mdlSQL::Texto(producto) +
                          ", " + mdlSQL::Texto(guardado) + ")";
    ASSERT_EQ(FilasDe(f->BDDatos, filas), QStringList{producto});
    {
        ui::GuionUI g;
        g.Ventana("frmOpenList", [&](QDialog& d) {
            auto& e = static_cast<frmOpenList&>(d);
            d.show();
            ProcesaSerie();
            QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(3).center());
            ProcesaSerie();
            // the product's type, then the product in its list
            int fila = -1;
            for (int t = 0; t < e.cmbProductos->count() && fila < 0; ++t) {
                Elige(e.cmbProductos, t);
                ProcesaSerie();
                for (int r = 0; r < e.Adodc1->Filas(); ++r)
                    if (e.Adodc1->Valor(r, "NOMBRE_COMERCIAL").toString() == producto) fila = r;
            }
            EXPECT_GE(fila, 0);
            if (fila < 0) return 0;
            const QModelIndex celda = e.Adodc1->index(fila, 2);
            e.DataGrid1->scrollTo(celda);
            QTest::mouseClick(e.DataGrid1->viewport(), Qt::LeftButton, {}, e.DataGrid1->visualRect(celda).center());
            QTest::mouseClick(e.cmdEditar, Qt::LeftButton);
            ProcesaSerie();
            EXPECT_EQ(e.txtNombreComercial->text(), producto);
            QTest::keyClick(e.txtNombreComercial, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e.txtNombreComercial, nuevo);
            QTest::mouseClick(e.cmdAceptarP, Qt::LeftButton);   // "Aceptar"
            ProcesaSerie();
            QTest::mouseClick(e.cmdSalir, Qt::LeftButton);   // "Salir"
            return 0;
        });
        f->mnuEditListas->trigger();
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
    ASSERT_EQ(FilasDe(f->BDDatos, filas), QStringList{guardado});
    EXPECT_EQ(f->EstadoBD == 1, c.desbloqueada);
    // the sheet shows the record as it is now
    EXPECT_TRUE(TextosDe(f->lvwProductos).contains(guardado)) << TextosDe(f->lvwProductos).join("|").toStdString();
    EXPECT_FALSE(TextosDe(f->lvwProductos).contains(producto));

    // "Desbloquear" → "Editar" → "Guardar y salir", nothing changed
    if (f->EstadoBD != 1) f->BotonToolbar("AbrirBD")->trigger();
    ASSERT_EQ(f->EstadoBD, 1);
    QStringList linea;
    bool guardada = false;
    {
        ui::GuionUI g;
        g.Ventana("frmNewAplic2", [&](QDialog& d) {
            auto& k = static_cast<frmNewAplic2&>(d);
            k.show();
            ProcesaSerie();
            linea = TextosDe(k.lvwProductos);
            QTest::mouseClick(k.cmdSalir[1], Qt::LeftButton);   // "Guardar y salir"
            guardada = k.Resultado() == 1;
            return 0;
        });
        QTest::mouseClick(f->cmdEditFecha[5], Qt::LeftButton);   // "Editar"
        EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    }
    EXPECT_TRUE(guardada);
    ASSERT_GE(linea.size(), 8);
    EXPECT_EQ(linea[0], guardado);
    EXPECT_FALSE(linea[6].isEmpty()) << "sin nº de registro";   // "Nº Registro"
    EXPECT_FALSE(linea[7].isEmpty()) << "sin plazo de seguridad";   // "Plazo seguridad"
    EXPECT_EQ(FilasDe(f->BDDatos, filas), QStringList{guardado});
}

INSTANTIATE_TEST_SUITE_P(
    Cultivos, RenombreConHojaAbierta,
    ::testing::Values(CasoRenombre{"HorticolasBloqueada", "Horticolas", "04", "902", "012-00045-01-001",
                                   "Inv. Tomate Rama", "Spirot Plus SC", false},
                      CasoRenombre{"HorticolasDesbloqueada", "Horticolas", "04", "902", "012-00045-01-001",
                                   "Inv. Tomate Rama", "Spirot Plus SC", true},
                      CasoRenombre{"RemolachaBloqueada", "Remolacha", "11", "020", "041-00090-01", "Los Llanos",
                                   "Azufre Plus WG", false},
                      CasoRenombre{"RemolachaDesbloqueada", "Remolacha", "11", "020", "041-00090-01", "Los Llanos",
                                   "Azufre Plus WG", true}),
    [](const ::testing::TestParamInfo<CasoRenombre>& i) { return std::string(i.param.nombre); });

// The list editor opened from the machine card ("Maquinaria", "+", "Tipo de Máquina", "(Añadir
// dato a lista)") works on the data database as from the menu: "Nuevo" on the products page
// offers the substances of the type, and "Exportar" writes the lists ticked.
TEST_F(ExportaDesdeLaVentana, DesdeLaFichaDeMaquinaElEditorAlcanzaLaBaseDeDatos)
{
    ASSERT_FALSE(CopiaEjemplo("Olivo").isEmpty());
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Olivo"));
    ASSERT_NE(f, nullptr);
    const QString carpeta = entorno->Ruta("listas");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ui::GuionUI g;
    RespondeSelDir(g, carpeta);
    bool editor = false, marcoProducto = false;
    int materias = 0;
    g.Ventana("frmOpenList", [&](QDialog& d) {
        editor = true;
        auto& e = static_cast<frmOpenList&>(d);
        d.show();
        ProcesaSerie();
        QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(3).center());
        ProcesaSerie();
        EXPECT_EQ(e.TabActual(), 4);
        QTest::mouseClick(e.cmdNuevo, Qt::LeftButton);
        ProcesaSerie();
        marcoProducto = e.fraEditProducto->isVisible();
        materias = e.cmbFormulado->count();
        QTest::mouseClick(e.cmdCancelarP, Qt::LeftButton);
        ProcesaSerie();
        QTest::mouseClick(e.cmdExp, Qt::LeftButton);
        QTest::mouseClick(e.cmdFichero, Qt::LeftButton);
        QTest::mouseClick(e.chkLista[2], Qt::LeftButton, {}, QPoint(6, e.chkLista[2]->height() / 2));
        QTest::mouseClick(e.cmdAceptarEI, Qt::LeftButton);
        ProcesaSerie();
        d.hide();
        return 0;
    });
    g.MsgBox(QString::fromUtf8("Exportación terminada"));
    g.Ventana("frmMaquinariaNew", [&](QDialog& d) {
        auto& c = static_cast<frmMaquinariaNew&>(d);
        d.show();
        ProcesaSerie();
        QTest::mouseClick(c.txtDMaq[2], Qt::LeftButton);
        ProcesaSerie();
        EXPECT_TRUE(c.lstMaq->isVisible());
        QListWidgetItem* anadir = nullptr;
        for (int i = 0; i < c.lstMaq->count(); ++i)
            if (mdlLeeCombos::EsItemAnadirDato(c.lstMaq->item(i)->text())) anadir = c.lstMaq->item(i);
        EXPECT_NE(anadir, nullptr);
        if (anadir) {
            c.lstMaq->scrollToItem(anadir);
            ProcesaSerie();
            // the item chosen with a click, taken with Enter
            QTest::mouseClick(c.lstMaq->viewport(), Qt::LeftButton, {}, c.lstMaq->visualItemRect(anadir).center());
            EXPECT_EQ(c.lstMaq->currentItem(), anadir);
            QTest::keyClick(c.lstMaq, Qt::Key_Return);
        }
        ProcesaSerie();
        c.cmdCancelar->click();
        d.hide();
        return 0;
    });
    g.Ventana("frmMaquinaria", [&](QDialog& d) {
        static_cast<frmMaquinaria&>(d).cmdNewMaquina->click();
        return 0;
    });
    f->mnuMaquinaria->trigger();
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();
    EXPECT_TRUE(editor);
    EXPECT_TRUE(marcoProducto) << g.Textos().join(" / ").toStdString();
    EXPECT_GT(materias, 0);
    EXPECT_TRUE(QFile::exists(carpeta + "/OPERACIONES.TXT")) << g.Textos().join(" / ").toStdString();
}

// The chosen folder gone before Terminar: each list not written is named with the cause.
TEST_F(ExportaDesdeLaVentana, UnaListaNoEscritaSeNombraConSuCausa)
{
    ASSERT_FALSE(CopiaEjemplo("Olivo").isEmpty());
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Olivo"));
    ASSERT_NE(f, nullptr);
    const QString carpeta = entorno->Ruta("listas");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QStringList textos = Exporta(f, carpeta, {"Algunas listas no se pudieron exportar"},
                                       [&] { QDir(carpeta).removeRecursively(); });
    ASSERT_FALSE(textos.isEmpty());
    const QString m = textos.last();
    EXPECT_TRUE(m.contains("Listas Datos parcela (DPARCELA.TXT): la carpeta " + carpeta + " no existe"))
        << m.toStdString();
    EXPECT_TRUE(m.contains("(OPERACIONES.TXT): la carpeta " + carpeta + " no existe")) << m.toStdString();
}

}  // namespace

namespace {

// The product frames of the list editor, opened from the main window on the vegetables example:
// a substance and a product entered typed, with Ctrl+V and with each box's own "Pegar" are stored
// as typing gives them (capitals, no quotes, the decimal point as a comma; the uses keep their
// letters), and the list files written from them carry the same names.
TEST_F(ExportaDesdeLaVentana, LoPegadoEnLosMarcosDeProductosSeGuardaComoLoTecleado)
{
    ASSERT_FALSE(CopiaEjemplo("Horticolas").isEmpty());
    frmMain* f = Abre(mdlPerfilCultivo::NumeroCultivo("Horticolas"));
    ASSERT_NE(f, nullptr);
    const QString carpeta = entorno->Ruta("listas");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QList<Via> vias = {Via::Tecleado, Via::CtrlV, Via::MenuPegar};
    ui::GuionUI g;
    g.Ventana("frmSelDir", [carpeta](QDialog& d) {
        auto& s = static_cast<frmSelDir&>(d);
        EXPECT_TRUE(s.IrACarpeta(carpeta));
        s.cmdAceptar->click();
        return s.result();
    });
    QString tipo;
    g.Ventana("frmOpenList", [&](QDialog& d) {
        auto& e = static_cast<frmOpenList&>(d);
        auto pestania = [&](int tab) {
            QTest::mouseClick(e.TabStrip1, Qt::LeftButton, {}, e.TabStrip1->tabRect(tab - 1).center());
            ASSERT_EQ(e.TabActual(), tab);
        };
        pestania(3);
        tipo = e.cmbProductos2->currentText();
        for (const Via via : vias) {
            SCOPED_TRACE(NombreVia(via));
            const QString n = QString::number(int(via));
            e.cmdNuevo->click();
            PonTexto(e.txtFormulado, "oxicloruro \"cu\" 1.5-" + n, via);
            EXPECT_EQ(e.txtFormulado->text(), "OXICLORURO CU 1,5-" + n);
            PonTexto(e.txtUsos, "uso 'foliar' en \"melón\"", via);
            PonTexto(e.txtRestricciones, "r.1 'b'", via);
            PonTexto(e.txtPlagas, "mildiu d'otoño", via);
            e.cmdAceptarF->click();
        }
        pestania(4);
        EXPECT_EQ(e.cmbProductos->currentText(), tipo);
        for (const Via via : vias) {
            SCOPED_TRACE(NombreVia(via));
            const QString n = QString::number(int(via));
            e.cmdNuevo->click();
            const int i = e.cmbFormulado->findText("OXICLORURO CU 1,5-" + n);
            EXPECT_GE(i, 0);
            e.cmbFormulado->setCurrentIndex(i);
            PonTexto(e.txtNombreComercial, "vertimec \"pro\" " + n, via);
            EXPECT_EQ(e.txtNombreComercial->text(), "VERTIMEC PRO " + n);
            PonTexto(e.txtEmpresa, "syngenta's crop", via);
            PonTexto(e.txtNoRegistro, "es-25123", via);
            e.cmdAceptarP->click();
        }
        // the substances and the products to a list file
        e.cmdExp->click();
        e.cmdFichero->click();
        e.chkLista[3]->click();
        e.cmdAceptarEI->click();
        return 0;
    });
    g.MsgBox("Exportación terminada");
    f->mnuEditListas->trigger();
    EXPECT_TRUE(g.Errores().isEmpty()) << g.Errores().join("\n").toStdString();

    BDatos bd;
    ASSERT_EQ(bd.AbrirGrupo(mdlVariables::gRutaBD), 1);
    QStringList materias, productos;
    for (const Via via : vias) {
        const QString n = QString::number(int(via));
        materias << "OXICLORURO CU 1,5-" + n + "|uso foliar en melón|R,1 'B'|MILDIU D'OTOÑO";
        productos << "OXICLORURO CU 1,5-" + n + "|VERTIMEC PRO " + n + "|SYNGENTAS CROP|ES-25123";
    }
    EXPECT_EQ(FilasDe(bd, "SELECT MATERIA_ACTIVA, NO_AUTORIZADO_EN, RESTRICCION_PI, PLAGAS FROM PRODUCTOS_PI "
                          "WHERE MATERIA_ACTIVA LIKE 'OXICLORURO CU*' ORDER BY MATERIA_ACTIVA"),
              materias);
    EXPECT_EQ(FilasDe(bd, "SELECT MATERIA_ACTIVA, NOMBRE_COMERCIAL, EMPRESA, NoREGISTRO FROM PRODUCTOS "
                          "WHERE NOMBRE_COMERCIAL LIKE 'VERTIMEC*' ORDER BY NOMBRE_COMERCIAL"),
              productos);
    bd.Cerrar();
    // the list file names each product as stored: nothing in it for the export to turn into "-"
    QFile fichero(carpeta + "/PRODUCTOS.TXT");
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(fichero.readAll());
    for (const Via via : vias) {
        const QString n = QString::number(int(via));
        EXPECT_TRUE(texto.contains("\"VERTIMEC PRO " + n + "\"")) << texto.toStdString();
    }
    EXPECT_TRUE(texto.contains("\"SYNGENTAS CROP\"")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("-PRO-")) << texto.toStdString();
}

}  // namespace
