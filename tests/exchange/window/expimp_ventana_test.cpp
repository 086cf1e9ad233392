// The exchange between databases as a user reaches it from the main window: the export window in
// its three modes, the export of selected parcels to a new database, the import of that database
// into another one in both modes, the guards around existing files, and the Rorudiz files.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <sqlite3.h>

#include "ControlesMuertos.h"
#include "Legibilidad.h"
#include "core/ui/ValoresLargos.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlVariables.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlExpRorudiz.h"
#include "exchange/window/frmExpImp.h"
#include "exchange/window/frmImportW.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"

namespace {

// The vegetables example: three parcel-campaigns of 2024, the first with a network code.
const QString kParcA = "012-00045-01-001";   // 04-902, network code filled
const QString kParcB = "013-00102-02-001";   // 04-902
const QString kParcC = "031-00008-01-002";   // 04-066
const QString kApp = "Ulvera";

// Texts of every node of a tree, depth first.
QStringList TextosArbol(QTreeWidget* t)
{
    QStringList r;
    std::function<void(QTreeWidgetItem*)> visita = [&](QTreeWidgetItem* n) {
        r << n->text(0);
        for (int i = 0; i < n->childCount(); ++i) visita(n->child(i));
    };
    for (int i = 0; i < t->topLevelItemCount(); ++i) visita(t->topLevelItem(i));
    return r;
}

class ExpImpVentana : public PruebaVentanaPrincipal {
protected:
    ui::GuionUI guion;
    QString rutaBD;

    void TearDown() override
    {
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        PruebaVentanaPrincipal::TearDown();
    }

    // The main window on the crop's example; 'prepara' may change the data database first.
    frmMain* AbreEjemplo(const QString& cultivo, const std::function<void(BDatos&)>& prepara = {})
    {
        rutaBD = CopiaEjemplo(cultivo);
        if (rutaBD.isEmpty()) return nullptr;
        if (prepara) {
            BDatos bd;
            if (bd.AbrirGrupo(rutaBD) != 1) return nullptr;
            prepara(bd);
            bd.Cerrar();
        }
        return Abre(mdlPerfilCultivo::NumeroCultivo(cultivo));
    }

    // Opens the exchange window through an export entry and runs 'prueba' in it.
    void EnExportacion(frmMain* f, int entrada, const std::function<void(frmExpImp&)>& prueba)
    {
        PruebaVentanaPrincipal::EnExportacion(guion, f, entrada, prueba);
    }

    // Adds the found parcels whose line holds one of the codes.
    static void Selecciona(frmExpImp& w, const QStringList& codigos)
    {
        w.optCriterio[0]->click();
        for (int i = 0; i < w.lstParcelas->count(); ++i) {
            for (const QString& c : codigos) {
                if (w.lstParcelas->item(i)->text().contains(c)) {
                    w.lstParcelas->setCurrentRow(i);
                    w.cmdAdd->click();
                }
            }
        }
        ASSERT_EQ(w.colSelecc.size(), codigos.size());
    }

    QString Salida(const QString& nombre) const
    {
        QDir().mkpath(entorno->Ruta("salida"));
        return entorno->Ruta("salida/" + nombre);
    }
};

long long Cuenta(BDatos& bd, const QString& sql)
{
    Recordset rs = bd.AbreStatic(sql);
    return rs.Eof() ? -1 : rs[0].Value().toLongLong();
}

long long Cuenta(const QString& ruta, const QString& sql)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return -1;
    const long long n = Cuenta(bd, sql);
    bd.Cerrar();
    return n;
}

// Rows of the parcel-campaign's records in each record table and its parcel rows.
QString Registros(const QString& parcela)
{
    return "SELECT (SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '" + parcela + "') * 10000 + " +
           "(SELECT COUNT(*) FROM D_MUESTREOS WHERE CODPARCELA = '" + parcela + "') * 10 + " +
           "(SELECT COUNT(*) FROM D_PARCELAS WHERE CODPARCELA = '" + parcela + "')";
}

QStringList Marcadas(const QString& ruta)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return {"<no abre>"};
    QStringList r = FilasOrdenadasDe(bd, "SELECT CODPARCELA FROM D_PARCELAS WHERE MARCA = True");
    bd.Cerrar();
    return r;
}

// ---------------------------------------------------------------------------------------
// The window in each export mode

TEST_F(ExpImpVentana, ModosDeExportacion)
{
    frmMain* f = AbreEjemplo("Horticolas");
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    struct Caso {
        int entrada;
        const char* tabla;
        int banda;           // 0 export, 2 Rorudiz
        bool botonVESO;
        QStringList valores;   // values offered first in cmbCriterio
        const char* rotulo;
    };
    const Caso casos[] = {
        {1, "", 0, false, {}, "Criterio búsqueda:"},
        {2, "VESO", 0, true, {NombreProvincia("04")}, "de Provincia:"},
        {3, "Rorudiz", 2, false, {}, "Criterio búsqueda:"},
    };
    const QString campania = mdlCampania::NombreCampania("2024");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        EnExportacion(f, c.entrada, [&](frmExpImp& w) {
            EXPECT_EQ(w.TablaFicha, c.tabla);
            EXPECT_EQ(w.windowTitle(), " Exportar Datos Parcelas Año" + campania);
            EXPECT_TRUE(w.fraExpotar->title().endsWith("a Exportar"));
            EXPECT_EQ(w.fraModo[0]->isVisibleTo(&w), c.banda == 0);
            EXPECT_EQ(w.fraModo[2]->isVisibleTo(&w), c.banda == 2);
            EXPECT_FALSE(w.fraModo[1]->isVisibleTo(&w));
            EXPECT_EQ(w.cmdMultiExpVESO->isVisibleTo(&w), c.botonVESO);
            EXPECT_TRUE(w.chkListasyMA->isChecked());
            EXPECT_FALSE(w.chkAgendayCE->isChecked() || w.chkMaquinaria->isChecked() || w.chkClima->isChecked());
            EXPECT_TRUE(w.optCriterio[2]->isChecked());
            EXPECT_EQ(w.lblCriterio3->text(), c.rotulo);
            // the network mode stays on the network datum
            for (QRadioButton* o : w.optCriterio) EXPECT_EQ(o->isEnabled(), !c.botonVESO);
            EXPECT_EQ(w.fraCriterio[2]->isEnabled(), !c.botonVESO);
            if (c.botonVESO) {
                EXPECT_EQ(Items(w.cmbCriterio), c.valores);
                ASSERT_EQ(w.lstParcelas->count(), 1);
                EXPECT_TRUE(w.lstParcelas->item(0)->text().contains(kParcA));
            } else {
                // the network datum offers only the parcels that carry a code
                int n = -1;
                for (int i = 0; i < w.cmbDatParc->count(); ++i)
                    if (w.cmbDatParc->itemData(i).toInt() == mdlVariables::gDatoCodigoVESO.mid(4).toInt()) n = i;
                ASSERT_GE(n, 0);
                Elige(w.cmbDatParc, n);
                EXPECT_EQ(Items(w.cmbCriterio), QStringList{"Parc. VESO"});
                ASSERT_EQ(w.lstParcelas->count(), 1);
                // "Todas" lists the whole campaign again
                w.optCriterio[0]->click();
                EXPECT_EQ(w.lstParcelas->count(), 3);
            }
            EXPECT_EQ(ControlesMuertos(&w), QStringList());
        });
        // the exports read the saved data: the sheet is locked
        EXPECT_EQ(f->EstadoBD, -1);
    }
}

// The count over the found list tells what the list holds, in each mode, also when no parcel of
// the campaign carries a network code (the network export then finds none).
TEST_F(ExpImpVentana, LaCuentaDeEncontradasEsLaDeLaLista)
{
    for (const bool conCodigo : {true, false}) {
        SCOPED_TRACE(conCodigo ? "with a network code" : "without network codes");
        frmMain* f = AbreEjemplo("Horticolas");
        ASSERT_NE(f, nullptr);
        if (!conCodigo) f->BDDatos.Ejecutar("UPDATE D_PARCELAS SET " + mdlVariables::gDatoCodigoVESO + " = Null");
        for (int entrada : {1, 2}) {
            SCOPED_TRACE(entrada);
            EnExportacion(f, entrada, [&](frmExpImp& w) {
                const int n = w.lstParcelas->count();
                if (entrada == 2) {
                    EXPECT_EQ(n, conCodigo ? 1 : 0);
                }
                EXPECT_TRUE(w.lblEncontradas->text().endsWith(" (" + QString::number(n) + " parcelas)"))
                    << w.lblEncontradas->text().toStdString();
                EXPECT_FALSE(w.lblEncontradas->text().contains("PROVINCIAL")) << w.lblEncontradas->text().toStdString();
            });
        }
        delete frmMain::Instancia();
    }
}

// Switching the criterion moves nothing under the mouse: the lists, their captions and the four
// buttons between them stay where they were whichever criterion shows (the empty place of "Todas"
// among them), so that a click aimed at "Añadir a selección" after switching adds the parcel chosen
// and no other.
TEST_F(ExpImpVentana, ElCriterioNoMueveLasListasNiSusBotones)
{
    frmMain* f = AbreEjemplo("Horticolas");
    ASSERT_NE(f, nullptr);
    EnExportacion(f, 1, [&](frmExpImp& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto asienta = [] {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
            }
        };
        auto lugares = [&w] {
            QStringList r;
            for (QWidget* c : std::initializer_list<QWidget*>{w.lblEncontradas, w.lblSeleccionadas, w.lstParcelas,
                                                              w.lstSelecc, w.cmdAdd, w.cmdAddTodos, w.cmdDel,
                                                              w.cmdDelTodos}) {
                const QPoint p = c->mapTo(&w, QPoint(0, 0));
                r << QStringLiteral("%1 %2,%3 %4x%5").arg(c->objectName()).arg(p.x()).arg(p.y()).arg(c->width()).arg(c->height());
            }
            return r;
        };
        asienta();
        ASSERT_TRUE(w.optCriterio[2]->isChecked());
        const QStringList antes = lugares();
        const QPoint sobreAnadir = w.cmdAdd->mapTo(&w, w.cmdAdd->rect().center());
        for (int criterio : {0, 1, 2, 0}) {
            SCOPED_TRACE(criterio);
            QTest::mouseClick(w.optCriterio[size_t(criterio)], Qt::LeftButton);
            asienta();
            ASSERT_TRUE(w.fraCriterio[size_t(criterio)]->isVisible());
            EXPECT_EQ(lugares(), antes);
        }
        // on "Todas": one parcel chosen with a click, then a click where "Añadir a selección" was
        ASSERT_GE(w.lstParcelas->count(), 2);
        QTest::mouseClick(w.lstParcelas->viewport(), Qt::LeftButton, {},
                          w.lstParcelas->visualItemRect(w.lstParcelas->item(1)).center());
        ASSERT_EQ(w.lstParcelas->currentRow(), 1);
        QWidget* bajo = w.childAt(sobreAnadir);
        ASSERT_NE(bajo, nullptr);
        EXPECT_EQ(bajo, w.cmdAdd) << bajo->objectName().toStdString();
        QTest::mouseClick(bajo, Qt::LeftButton, {}, bajo->mapFrom(&w, sobreAnadir));
        EXPECT_EQ(Lineas(w.lstSelecc).size(), 1);
        EXPECT_EQ(w.colSelecc.size(), 1);
    });
}

// ---------------------------------------------------------------------------------------
// Export, then import into another database

TEST_F(ExpImpVentana, ExportaYSeImportaEnOtraBase)
{
    frmMain* f = AbreEjemplo("Horticolas", [](BDatos& bd) {
        bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE CODPARCELA = '" + kParcC + "'");
        // a summary card of the user's own: its first datum taken off
        bd.Ejecutar("UPDATE X_MUESTREOS SET SELECC = 0 WHERE CODDATO = (SELECT Min(CODDATO) FROM X_MUESTREOS)");
    });
    ASSERT_NE(f, nullptr);
    const QString origen = rutaBD;
    const QString seleccion = "SELECT CODDATO, SELECC, NoRDEN FROM X_MUESTREOS ORDER BY CODDATO";
    const QStringList seleccionOrigen = FilasDe(f->BDDatos, seleccion);
    const long long regA = Cuenta(origen, Registros(kParcA)), regB = Cuenta(origen, Registros(kParcB));
    ASSERT_GT(regA, 10000);
    ASSERT_GT(regB, 10000);
    const QString exportada = Salida("COOP_exportada.MDB");

    EnExportacion(f, 1, [&](frmExpImp& w) {
        Selecciona(w, {kParcA, kParcB});
        // no sender yet: asked for, a name with a slash refused, then kept
        guion.MsgBox("entidad remitente predeterminado", ui::vbYes)
            .Espera("InputBox", "Entidad Remitente:", "COOP/Sur")
            .MsgBox("No se admiten los caracteres")
            .Espera("InputBox", "Entidad Remitente:", "COOP")
            .Espera("Guardar", "Base datos Exportación", exportada)
            .MsgBox("¿Enviar el fichero exportado", ui::vbNo)
            .MsgBox("Exportación Terminada");
        w.cmdTerminar1->click();
    });
    EXPECT_EQ(GetSetting(kApp, "Horticolas", "EntidadRemit"), "COOP");
    EXPECT_EQ(GetSetting(kApp, "Horticolas", "defPathComExport"), QFileInfo(exportada).absolutePath() + "/");
    // exactly the exported parcel-campaigns are marked in the user's database
    EXPECT_EQ(Marcadas(origen), QStringList({kParcA, kParcB}));
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(exportada), 1);
        EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM D_PARCELAS"), 2);
        EXPECT_EQ(Cuenta(bd, Registros(kParcA)), regA);
        EXPECT_EQ(Cuenta(bd, Registros(kParcB)), regB);
        EXPECT_EQ(Cuenta(bd, "SELECT COUNT(*) FROM ESTACIONES"), 0);
        EXPECT_GT(Cuenta(bd, "SELECT COUNT(*) FROM X_MUESTREOS"), 0);
        // the summary card travels as the user has it: selection and order
        EXPECT_EQ(FilasDe(bd, seleccion), seleccionOrigen);
        bd.Cerrar();
    }
    // nothing of the write is left beside the file
    EXPECT_EQ(QDir(QFileInfo(exportada).absolutePath())
                  .entryList({"." + QFileInfo(exportada).fileName() + "*", QFileInfo(exportada).fileName() + "?*"},
                             QDir::Files | QDir::Hidden),
              QStringList());

    // Another database of the crop, without those two parcels, takes them in.
    delete frmMain::Instancia();
    f = AbreEjemplo("Horticolas", [](BDatos& bd) {
        for (const char* t : {"D_OPC", "D_MUESTREOS", "D_ANALISIS", "D_PARCELAS"})
            bd.Ejecutar(QString("DELETE FROM ") + t + " WHERE CODPARCELA IN ('" + kParcA + "', '" + kParcB + "')");
    });
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Cuenta(rutaBD, "SELECT COUNT(*) FROM D_PARCELAS"), 1);
    bool abierta = false;
    guion.Ventana("frmImportW", [&](QDialog& d) {
        abierta = true;
        auto& w = static_cast<frmImportW&>(d);
        // "Importar" before any file, then a file with nothing ticked
        guion.MsgBox("base de datos de origen válida");
        w.cmdTerminar->click();
        guion.Espera("Abrir", "Base Datos Ulvera", exportada);
        w.cmdFichero->click();
        // the path shows with its middle elided where it is long, and whole in its tooltip
        EXPECT_EQ(w.lblFichero->Ruta(), exportada);
        EXPECT_EQ(w.lblFichero->toolTip(), exportada);
        EXPECT_EQ(w.lstParcelas->count(), 2);
        guion.MsgBox("No hay parcelas seleccionadas para importar");
        w.cmdTerminar->click();
        w.cmdSelParc[1]->click();
        w.optMachaca[2]->click();
        guion.MsgBox("Importación Terminada");
        w.cmdTerminar->click();
        EXPECT_EQ(ControlesMuertos(&w), QStringList());
        ui::AplicaDisposicion(&w);   // measured as it shows
        for (const QStringList& l : {EtiquetasCortadas(&w), EtiquetasSolapadas(&w), OpcionesCortadas(&w),
                                     OpcionesSolapadas(&w)})
            EXPECT_EQ(l, QStringList());
        return w.result();
    });
    // the parcel tree by provinces shows only the municipality left
    f->chkVerArbol->setChecked(true);
    f->chkVerArbol_Click();
    Elige(f->cmbModoArbol, f->cmbModoArbol->findText("Provincias"));
    const QString municipio = NombreTermino("04", "902");
    ASSERT_TRUE(TextosArbol(f->trvParcelas).filter(municipio).isEmpty());
    ASSERT_TRUE(f->mnuImportar->isEnabled());
    f->mnuImportar->trigger();
    EXPECT_TRUE(abierta);
    // and lists the imported parcels' municipality at once
    EXPECT_FALSE(TextosArbol(f->trvParcelas).filter(municipio).isEmpty());
    EXPECT_EQ(Cuenta(rutaBD, "SELECT COUNT(*) FROM D_PARCELAS"), 3);
    EXPECT_EQ(Cuenta(rutaBD, Registros(kParcA)), regA);
    EXPECT_EQ(Cuenta(rutaBD, Registros(kParcB)), regB);
    EXPECT_EQ(GetSetting(kApp, "Horticolas", "OptMachak"), "2");
}

// A parcel-campaign held by both databases, imported in each mode: the source gained a record of
// a new day, the target has one of its own.
TEST_F(ExpImpVentana, ImportaReemplazandoOAnadiendo)
{
    struct Caso {
        int opcion;
        long long propios;   // the target's own extra record stays
        long long nuevo;     // the source's new record arrives
    };
    for (const Caso& c : {Caso{1, 0, 1}, Caso{2, 1, 1}}) {
        SCOPED_TRACE(c.opcion);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        const QString fuente = Salida("fuente.mdb");
        QFile::remove(fuente);
        ASSERT_TRUE(QFile::copy(entorno->CarpetaPrograma() + "/ULVHorti.ejp", fuente));
        QFile::setPermissions(fuente, QFile::ReadOwner | QFile::WriteOwner);
        {
            BDatos bd;
            ASSERT_EQ(bd.AbrirGrupo(fuente), 1);
            InsertaOpc(bd, "04", "902", kParcA, 2024, 2024, 300, "RIEGO", "", {"1"});
            bd.Cerrar();
        }
        frmMain* f = AbreEjemplo("Horticolas", [](BDatos& bd) {
            InsertaOpc(bd, "04", "902", kParcA, 2024, 2024, 310, "RIEGO", "", {"2"});
        });
        ASSERT_NE(f, nullptr);
        const long long antes = Cuenta(fuente, "SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '" + kParcA + "'");
        guion.Ventana("frmImportW", [&](QDialog& d) {
            auto& w = static_cast<frmImportW&>(d);
            guion.Espera("Abrir", "", fuente);
            w.cmdFichero->click();
            for (int i = 0; i < w.lstParcelas->count(); ++i)
                if (w.lstParcelas->item(i)->text().contains(kParcA)) w.lstParcelas->item(i)->setCheckState(Qt::Checked);
            w.optMachaca[size_t(c.opcion)]->click();
            guion.MsgBox("Importación Terminada");
            w.cmdTerminar->click();
            return w.result();
        });
        f->mnuImportar->trigger();
        const QString opc = "SELECT COUNT(*) FROM D_OPC WHERE CODPARCELA = '" + kParcA + "'";
        EXPECT_EQ(Cuenta(rutaBD, opc), antes + c.propios);
        EXPECT_EQ(Cuenta(rutaBD, opc + " AND DIAJUL = 310"), c.propios);
        EXPECT_EQ(Cuenta(rutaBD, opc + " AND DIAJUL = 300"), c.nuevo);
        // the other parcels are untouched, and the option is remembered
        EXPECT_EQ(Cuenta(rutaBD, Registros(kParcB)), Cuenta(fuente, Registros(kParcB)));
        EXPECT_EQ(GetSetting(kApp, "Horticolas", "OptMachak"), QString::number(c.opcion));
    }
}

// A replace that cannot write every record of the source undoes the whole run: the target keeps
// the records it would have lost.
TEST_F(ExpImpVentana, ImportacionFallidaDejaLaBaseComoEstaba)
{
    const QString fuente = Salida("fuente.mdb");
    ASSERT_TRUE(QFile::copy(entorno->CarpetaPrograma() + "/ULVHorti.ejp", fuente));
    QFile::setPermissions(fuente, QFile::ReadOwner | QFile::WriteOwner);
    frmMain* f = AbreEjemplo("Horticolas", [](BDatos& bd) {
        // the target refuses one of the source's records, as a full disk would
        sqlite3* h = nullptr;
        const QString ruta = bd.Ruta();
        bd.Cerrar();
        ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h,
                               "CREATE TRIGGER rechaza BEFORE INSERT ON D_OPC "
                               "WHEN NEW.CODPARCELA = '012-00045-01-001' "
                               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    });
    ASSERT_NE(f, nullptr);
    BDatos destino;
    ASSERT_EQ(destino.AbrirGrupo(rutaBD), 1);
    const QStringList opc = FilasOrdenadasDe(destino, "SELECT * FROM D_OPC");
    const QStringList parcelas = FilasOrdenadasDe(destino, "SELECT * FROM D_PARCELAS");
    destino.Cerrar();

    guion.Ventana("frmImportW", [&](QDialog& d) {
        auto& w = static_cast<frmImportW&>(d);
        guion.Espera("Abrir", "", fuente);
        w.cmdFichero->click();
        w.cmdSelParc[1]->click();
        w.optMachaca[1]->click();
        guion.MsgBox("la base de datos queda como estaba");
        w.cmdTerminar->click();
        return w.result();
    });
    f->mnuImportar->trigger();
    ASSERT_EQ(destino.AbrirGrupo(rutaBD), 1);
    EXPECT_EQ(FilasOrdenadasDe(destino, "SELECT * FROM D_OPC"), opc);
    EXPECT_EQ(FilasOrdenadasDe(destino, "SELECT * FROM D_PARCELAS"), parcelas);
    destino.Cerrar();
    // nothing was imported, so the option is not remembered
    EXPECT_EQ(GetSetting(kApp, "Horticolas", "OptMachak"), "");
}

// ---------------------------------------------------------------------------------------
// Guards of the export

// The save dialog asks before it returns a file that exists (the user confirms there or
// chooses again or cancels); the export asks nothing more about it.
TEST_F(ExpImpVentana, LaExportacionNoReemplazaSinPreguntar)
{
    frmMain* f = AbreEjemplo("Horticolas");
    ASSERT_NE(f, nullptr);
    SaveSetting(kApp, "Horticolas", "EntidadRemit", "COOP");
    const QString existente = Salida("existente.MDB");
    struct Caso {
        const char* nombre;
        QString ruta;           // the save dialog's answer: empty when the user cancels it
        QStringList mensajes;   // after the save dialog, each answered in order
        QList<int> respuestas;
        bool escrito;           // the export reached the file
    };
    const Caso casos[] = {
        {"existente, no confirmado en la ventana de guardar", "", {}, {}, false},
        {"la base abierta", rutaBD, {"No se puede exportar sobre la base de datos abierta"}, {ui::vbOK}, false},
        {"existente, confirmado en la ventana de guardar",
         existente,
         {"¿Enviar el fichero", "Exportación Terminada"},
         {ui::vbNo, ui::vbOK},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(existente);
        {
            QFile viejo(existente);
            ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
            viejo.write("datos que no se pierden");
        }
        const QStringList marcasAntes = Marcadas(rutaBD);
        EnExportacion(f, 1, [&](frmExpImp& w) {
            // nothing selected: only the message
            guion.MsgBox("No hay parcelas seleccionadas");
            w.cmdTerminar1->click();
            Selecciona(w, {kParcC});
            guion.Espera("Guardar", "", c.ruta);
            for (int i = 0; i < c.mensajes.size(); ++i) guion.MsgBox(c.mensajes[i], c.respuestas[i]);
            w.cmdTerminar1->click();
        });
        QFile viejo(existente);
        ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
        EXPECT_EQ(viejo.readAll() == "datos que no se pierden", !c.escrito);
        viejo.close();
        if (c.escrito) {
            EXPECT_EQ(Cuenta(existente, "SELECT COUNT(*) FROM D_PARCELAS"), 1);
            EXPECT_EQ(Marcadas(rutaBD), QStringList{kParcC});
        } else {
            EXPECT_EQ(Marcadas(rutaBD), marcasAntes);
        }
        EXPECT_EQ(Cuenta(rutaBD, "SELECT COUNT(*) FROM D_PARCELAS"), 3);
    }
}

// The network export writes one file per province with coded parcels and offers it to the
// province's office; the sender entity names the file.
TEST_F(ExpImpVentana, ExportacionPorProvinciaDeLaRed)
{
    frmMain* f = AbreEjemplo("Horticolas");
    ASSERT_NE(f, nullptr);
    SaveSetting(kApp, "Horticolas", "EntidadRemit", "COOP");
    const QString fichero = Salida("COOP_Al.MDB");
    EnExportacion(f, 2, [&](frmExpImp& w) {
        guion.Espera("Guardar", "Base datos Exportación parcelas VESO de " + NombreProvincia("04"), fichero)
            .MsgBox("enviar a veso.hortalizas.almeria@ulvera.es", ui::vbNo)
            .MsgBox("Operación terminada");
        w.cmdMultiExpVESO->click();
    });
    // the closing message says where the file was written
    ASSERT_FALSE(guion.Textos().isEmpty());
    EXPECT_TRUE(guion.Textos().last().contains(QDir::toNativeSeparators(fichero))) << guion.Textos().last().toStdString();
    EXPECT_EQ(Cuenta(fichero, "SELECT COUNT(*) FROM D_PARCELAS WHERE CODPARCELA = '" + kParcA + "'"), 1);
    EXPECT_EQ(Cuenta(fichero, "SELECT COUNT(*) FROM D_PARCELAS"), 1);
    EXPECT_EQ(frmExpImp::SelloFecha(QDate(2012, 3, 5)), "_2012-03-05.MDB");
}

// Each crop's network export reaches the office its province's row names: rice, cotton, olive and
// sugar beet of Sevilla their own offices, any other pair the province's office. The example's
// parcels are moved to Sevilla where the case says so.
TEST_F(ExpImpVentana, ExportacionDeLaRedLlegaALaOficinaDeSuProvincia)
{
    const struct {
        const char* cultivo;
        bool aSevilla;
        const char* prov;
        const char* direccion;
    } casos[] = {
        {"Olivo", true, "41", "veso.olivar.sevilla@ulvera.es"},
        {"Remolacha", true, "41", "veso.remolacha.sevilla@ulvera.es"},
        {"Arroz", false, "41", "veso.arroz.sevilla@ulvera.es"},
        {"Algodon", false, "41", "veso.algodon.sevilla@ulvera.es"},
        {"Olivo", false, "23", "veso.jaen@ulvera.es"},
        {"Vid", false, "11", "veso.cadiz@ulvera.es"},
        {"Vid", true, "41", "veso.sevilla@ulvera.es"},
    };
    for (const auto& c : casos) {
        const QString cultivo = c.cultivo;
        SCOPED_TRACE(cultivo.toStdString() + " " + c.prov);
        NuevoEntorno();
        frmMain* f = AbreEjemplo(cultivo, [&](BDatos& bd) {
            if (!c.aSevilla) return;
            // the holding lies in Carmona
            for (const char* t : {"D_PARCELAS", "D_OPC", "D_MUESTREOS", "D_ANALISIS"})
                bd.Ejecutar(QString("UPDATE %1 SET CODPROVINCIA = '41', CODTERMINO = '024', "
                                    "CODIGOPT = '41-024-' & CODPARCELA").arg(t));
        });
        ASSERT_NE(f, nullptr);
        SaveSetting(kApp, cultivo, "EntidadRemit", "COOP");
        const QString fichero = Salida(cultivo + c.prov + ".MDB");
        EnExportacion(f, 2, [&](frmExpImp& w) {
            guion.Espera("Guardar", "Base datos Exportación parcelas VESO de " + NombreProvincia(c.prov), fichero)
                .MsgBox(QString("enviar a ") + c.direccion, ui::vbNo)
                .MsgBox("Operación terminada");
            w.cmdMultiExpVESO->click();
        });
        EXPECT_GE(Cuenta(fichero, "SELECT COUNT(*) FROM D_PARCELAS WHERE CODPROVINCIA = '" + QString(c.prov) + "'"), 1);
        delete f;
    }
}

// ---------------------------------------------------------------------------------------
// Rorudiz files from the processing-tomato crop

TEST_F(ExpImpVentana, ExportacionRorudiz)
{
    frmMain* f = AbreEjemplo("TomateI");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->mnuExportar[3]->isVisible());
    const QString fichero = Salida("tomate.txt");
    EnExportacion(f, 3, [&](frmExpImp& w) {
        // the band's sender button asks for the entity that names the files
        guion.Espera("InputBox", "Entidad Remitente:", "Coop");
        w.cmdRemitente->click();
        w.optCriterio[0]->click();
        ASSERT_EQ(w.lstParcelas->count(), 2);
        w.cmdAddTodos->click();
        guion.Espera("Guardar", "Exportación Rorudiz", fichero).MsgBox("Exportación terminada");
        w.cmdExpRorudiz->click();
    });
    EXPECT_EQ(GetSetting(kApp, "TomateI", "EntidadRemit"), "Coop");
    QFile plantaciones(fichero);
    ASSERT_TRUE(plantaciones.open(QIODevice::ReadOnly));
    // the header and one line per parcel
    EXPECT_EQ(plantaciones.readAll().count("\r\n"), 3);
    EXPECT_TRUE(QFile::exists(Salida("tomate_o.txt")));
}

// An export killed between the two renames of its pair leaves the new plantations file beside
// the old operations file, the new one still hidden, and the note of what was left to rename:
// when the program starts again, the pair is made whole before anyone reads it, in the folder
// the crop's exports go to (remembered from the last one) and in a folder never remembered,
// where the killed write recorded in the user folder that it was putting a pair in place.
TEST_F(ExpImpVentana, ParRorudizAMediasSeCompletaAlIniciar)
{
    struct Caso {
        const char* nombre;
        bool recordada;   // the pair's folder is the one remembered for the crop's exports
    };
    for (const Caso& c : {Caso{"carpeta recordada", true}, Caso{"carpeta no recordada", false}}) {
        SCOPED_TRACE(c.nombre);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        NuevoEntorno();
        const QString carpeta = QFileInfo(Salida("tomate.txt")).absolutePath();
        const QString otra = entorno->Ruta("otra");
        QDir().mkpath(otra);
        SaveSetting(kApp, "TomateI", "defPathExpRorudiz", (c.recordada ? carpeta : otra) + "/");
        const auto escribe = [&](const QString& nombre, const QByteArray& texto) {
            QFile f(carpeta + "/" + nombre);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
        };
        escribe("tomate.txt", "plantaciones nuevo");
        escribe("tomate_o.txt", "operaciones anterior");
        escribe(".tomate_o.txt.Xq3ZbR", "operaciones nuevo");
        escribe(".tomate.txt.par", ".tomate.txt.Lk82Pa\ttomate.txt\n.tomate_o.txt.Xq3ZbR\ttomate_o.txt\n");
        if (!c.recordada) {
            QString causa;
            ASSERT_TRUE(mdlExpRorudiz::ApuntaParPendiente(carpeta + "/tomate.txt", causa)) << causa.toStdString();
        }
        ASSERT_NE(AbreEjemplo("TomateI"), nullptr);
        auto lee = [&](const QString& nombre) {
            QFile f(carpeta + "/" + nombre);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        EXPECT_EQ(lee("tomate.txt") + " | " + lee("tomate_o.txt"), "plantaciones nuevo | operaciones nuevo");
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList({"tomate.txt", "tomate_o.txt"}));
        // nothing is left pending for the next start
        EXPECT_TRUE(mdlExpRorudiz::CompletaParesAlIniciar());
    }
}

}  // namespace
