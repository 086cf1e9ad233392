// The record navigator of the main window driven headless on the shipped example databases of
// vegetables and olive: copy and paste of an operation between parcels (with its refusals and
// a refused write that must leave everything as it was), browsing with the buttons and the
// Page Up / Page Down keys, the application shown and the incidences of the record shown; on the
// vegetables example as shipped, a harvest pasted or made new on a day that holds one is refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "SqlDirecto.h"
#include "EjemploHorticolas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/clAplicacion.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "mainwindow/shell/frmMain.h"

namespace {

// One crop's example and the two parcels of one municipality the cases use: the source has
// operations of the campaign, the target starts without any.
struct CasoCultivo {
    const char* cultivo;
    int numCultivo;
    const char* prov;
    const char* term;
    const char* origen;
    const char* nombreOrigen;
    const char* destino;
    const char* nombreDestino;
};
// The crop names the case in test listings and failures.
void PrintTo(const CasoCultivo& c, std::ostream* os) { *os << c.cultivo; }

const CasoCultivo kCasos[] = {
    {"Horticolas", 10, "04", "902", "012-00045-01-001", "Inv. Tomate Rama", "013-00102-02-001", "Invernadero Pimiento"},
    {"Olivo", 2, "23", "092", "015-00210-01", "Olivar del Camino", "015-00231-01", "La Vereda"},
};

class Navegador : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<CasoCultivo> {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        const CasoCultivo& c = GetParam();
        rutaBD = CopiaEjemplo(c.cultivo);
        ASSERT_FALSE(rutaBD.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(rutaBD), 1);
        // the same three operations on the source parcel of every crop, none on the target
        bd.Ejecutar(QString("DELETE FROM D_OPC WHERE CODPROVINCIA = '%1' AND CODTERMINO = '%2' AND "
                            "(CODPARCELA = '%3' OR CODPARCELA = '%4') AND TIPOMUESTREO NOT LIKE 'TRAT*'")
                        .arg(c.prov, c.term, c.origen, c.destino));
        Inserta(c.origen, "LABOREO", 2024, 241, "Fresado", {"Fresado"});
        Inserta(c.origen, "RIEGO", 2024, 254, "254", {"Goteo", "Pozo", "12"});
        Inserta(c.origen, "RIEGO", 2024, 280, "280", {"Goteo", "Pozo", "9"});
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    void Inserta(const QString& parcela, const QString& tipo, int anio, int dia, const QString& clave,
                 const QStringList& datos)
    {
        InsertaOpc(bd, GetParam().prov, GetParam().term, parcela, kCampania, anio, dia, tipo, clave, datos);
    }

    // The stored operations of a parcel as "TYPE DIAJES KEY DATO1", in day order.
    QStringList Operaciones(const QString& parcela)
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODPARCELA = '" + parcela +
                                     "' AND TIPOMUESTREO NOT LIKE 'TRAT*' AND TIPOMUESTREO NOT LIKE 'X*' "
                                     "ORDER BY DIAJES, TIPOMUESTREO");
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Valor("TIPOMUESTREO").toString() + " " + rs.Valor("DIAJES").toString() + " " +
                     rs.Valor("DATOCLAVE").toString() + " " + rs.Valor("DATO1").toString();
        return r;
    }

    frmMain* AbreEn(const QString& parcela, const QString& nombre, int tab)
    {
        const CasoCultivo& c = GetParam();
        frmMain* f = PruebaVentanaPrincipal::Abre(c.numCultivo);
        if (!f) return nullptr;
        if (!IrA(f, c.prov, c.term, kCampania, parcela, nombre)) return nullptr;
        f->tbsDatos->Selecciona(tab);
        return f;
    }

    // A statement run on the file past the engine layer (for what its dialect does not carry).
    void SqlDirecto(const QString& sql) { ::SqlDirecto(rutaBD, sql); }

    static void Tecla(QWidget* w, int tecla)
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    QString rutaBD;
    BDatos bd;
};

// The date dialog answers with the date held in 'fecha' (an invalid date cancels).
void ResponderFecha(ui::GuionUI& guion, const QDate& fecha, QDate* propuesta = nullptr)
{
    guion.Ventana("frmIntroFecha", [fecha, propuesta](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        if (propuesta) *propuesta = dlg.dtpFecha->date();
        if (!fecha.isValid()) {
            dlg.cmdCancelar->click();
            return 0;
        }
        dlg.dtpFecha->setDate(fecha);
        dlg.cmdAceptar->click();
        return 1;
    });
}

// An operation copied on one parcel is pasted on another on the date chosen, re-keyed for it
// and shown; the same paste again is refused and writes nothing.
TEST_P(Navegador, CopiarYPegarUnaOperacionEntreParcelas)
{
    const CasoCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen, c.nombreOrigen, 4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[2]->count(), 3);
    f->cmdAtras[2]->click();   // the irrigation of day 254
    ASSERT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2024254);
    ASSERT_TRUE(f->cmdOpcCopia[2]->isEnabled());
    ASSERT_TRUE(f->cmdOpcPega[2]->isEnabled());

    ui::GuionUI guion;
    guion.MsgBox("Ficha copiada. Ahora puede pegarla sobre esta u otra parcela,\rmodificando los datos necesarios...");
    f->cmdOpcCopia[2]->click();
    EXPECT_EQ(f->MarcaCopia, mdlCampania::ColumnasDeDia(254, 2024, kCampania).DIAJUT);

    ASSERT_TRUE(IrA(f, c.prov, c.term, kCampania, c.destino, c.nombreDestino));
    EXPECT_EQ(f->cmbFechas[2]->count(), 0);
    QDate propuesta;
    ResponderFecha(guion, QDate(2024, 10, 20), &propuesta);
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(propuesta, QDate(2024, 9, 10));   // the copied operation's own date is proposed
    EXPECT_EQ(Operaciones(c.destino), QStringList({"RIEGO 2024294 294 Goteo"}));
    EXPECT_EQ(Operaciones(c.origen).size(), 3);
    {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODPARCELA = '" + QString(c.destino) +
                                     "' AND TIPOMUESTREO = 'RIEGO'");
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Valor("CODIGOPT").toString(), f->CodigoPT);
        EXPECT_EQ(rs.Valor("CAMPAÑA").toInt(), kCampania);
        EXPECT_EQ(rs.Valor("DIAJUT").toInt(), mdlCampania::ColumnasDeDia(294, 2024, kCampania).DIAJUT);
        EXPECT_EQ(rs.Valor("DATO3").toString(), "12");
    }
    // the pasted operation is listed and shown, the window as locked as it was
    ASSERT_EQ(f->cmbFechas[2]->count(), 1);
    EXPECT_EQ(f->cmbFechas[2]->currentIndex(), 0);
    EXPECT_TRUE(f->cmbFechas[2]->currentText().contains("20/10/24"));
    EXPECT_EQ(f->TipoFicha[2], "RIEGO");
    EXPECT_EQ(f->EstadoBD, -1);

    // the same day again: refused before anything is written
    ResponderFecha(guion, QDate(2024, 10, 20));
    guion.MsgBox("Operación repetida para esa fecha");
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(Operaciones(c.destino), QStringList({"RIEGO 2024294 294 Goteo"}));

    // a cancelled date pastes nothing
    ResponderFecha(guion, QDate());
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(Operaciones(c.destino).size(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// "Copiar" on an operation changed on the sheet and not yet saved: what is copied, and pasted on
// the other parcel, is what the sheet showed (the sheet is saved first); the window is left
// unlocked as it was.
TEST_P(Navegador, CopiarLlevaLoQueMuestraLaHoja)
{
    const CasoCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen, c.nombreOrigen, 4);
    ASSERT_NE(f, nullptr);
    QTest::mouseClick(f->cmdAtras[2], Qt::LeftButton);   // the irrigation of day 254
    ASSERT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2024254);
    QWidget* candado = f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"));
    ASSERT_NE(candado, nullptr);
    QTest::mouseClick(candado, Qt::LeftButton);
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* caja = f->txtDOpc[3];
    ASSERT_FALSE(caja->isHidden());
    ASSERT_EQ(caja->text(), "12");
    caja->setFocus();
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caja, "15");
    ASSERT_EQ(caja->text(), "15");

    ui::GuionUI guion;
    guion.MsgBox("Ficha copiada");
    QTest::mouseClick(f->cmdOpcCopia[2], Qt::LeftButton);
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_EQ(caja->text(), "15");
    auto dato3 = [&](const QString& parcela) {
        Recordset rs = bd.AbreStatic("SELECT DATO3 FROM D_OPC WHERE CODPARCELA = '" + parcela +
                                     "' AND TIPOMUESTREO = 'RIEGO' ORDER BY DIAJES");
        return rs.Eof() ? QString("<sin fila>") : rs.Valor("DATO3").toString();
    };
    EXPECT_EQ(dato3(c.origen), "15");

    ASSERT_TRUE(IrA(f, c.prov, c.term, kCampania, c.destino, c.nombreDestino));
    ResponderFecha(guion, QDate(2024, 10, 20));
    QTest::mouseClick(f->cmdOpcPega[2], Qt::LeftButton);
    EXPECT_EQ(Operaciones(c.destino), QStringList({"RIEGO 2024294 294 Goteo"}));
    EXPECT_EQ(dato3(c.destino), "15");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// An operation with a key datum keeps it on the new day; pasting unlocked leaves the window
// unlocked.
TEST_P(Navegador, PegarConDatoClaveYDesbloqueada)
{
    const CasoCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen, c.nombreOrigen, 4);
    ASSERT_NE(f, nullptr);
    f->cmdPrimero[2]->click();
    ASSERT_EQ(f->TipoFicha[2], "LABOREO");
    ui::GuionUI guion;
    guion.MsgBox("Ficha copiada");
    f->cmdOpcCopia[2]->click();
    ASSERT_TRUE(IrA(f, c.prov, c.term, kCampania, c.destino, c.nombreDestino));
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    ResponderFecha(guion, QDate(2025, 2, 3));
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(Operaciones(c.destino), QStringList({"LABOREO 2025034 Fresado Fresado"}));
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_EQ(f->TipoFicha[2], "LABOREO");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A paste before any copy, or after copying an application, asks for an operation to be
// copied first and writes nothing; an empty list has nothing to copy.
TEST_P(Navegador, PegarSinCopiaYCopiarListaVacia)
{
    const CasoCultivo& c = GetParam();
    frmMain* f = AbreEn(c.destino, c.nombreDestino, 4);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    guion.MsgBox("Copiar primero una Operación");
    f->cmdOpcPega[2]->click();
    guion.MsgBox("No hay ninguna ficha para copiar");
    f->cmdOpcCopia[2]->click();
    EXPECT_EQ(f->MarcaCopia, 0);

    // an application copied: the operations frame still asks for an operation
    ASSERT_TRUE(IrA(f, c.prov, c.term, kCampania, c.origen, c.nombreOrigen));
    f->tbsDatos->Selecciona(3);
    ASSERT_EQ(f->FichaActual, 5);
    ASSERT_GE(f->cmbFechas[5]->count(), 1);
    guion.MsgBox("Ficha copiada");
    f->cmdOpcCopia[5]->click();
    EXPECT_EQ(f->MarcaCopia, -1);
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_BTemp WHERE TIPOMUESTREO LIKE 'TRAT*' AND DATO1 IS NULL");
        EXPECT_GE(rs.Valor("N").toInt(), 1);
    }
    f->tbsDatos->Selecciona(4);
    guion.MsgBox("Copiar primero una Operación");
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(Operaciones(c.destino), QStringList());
    // the order print of the sheet works whatever was copied
    EXPECT_TRUE(f->cmdImprOrdenT->isEnabled());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A write the database refuses during the paste shows the database's message and leaves the
// operations and the copy as they were.
TEST_P(Navegador, PegadoRechazadoNoDejaNadaAMedias)
{
    const CasoCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen, c.nombreOrigen, 4);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    guion.MsgBox("Ficha copiada");
    f->cmdOpcCopia[2]->click();
    ASSERT_TRUE(IrA(f, c.prov, c.term, kCampania, c.destino, c.nombreDestino));
    SqlDirecto("CREATE TRIGGER rechazo_prueba BEFORE INSERT ON D_OPC BEGIN "
               "SELECT RAISE(ABORT, 'escritura rechazada por la prueba'); END");
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    ResponderFecha(guion, QDate(2024, 11, 2));
    // the engine's own description of the refusal
    guion.MsgBox("no están permitidos por la regla de validación");
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(Operaciones(c.destino), QStringList());
    EXPECT_EQ(f->EstadoBD, 1);   // the empty sheet shown again leaves the window unlocked
    // the copy still holds the source parcel's rows, ready for another paste
    {
        Recordset rs = bd.AbreStatic("SELECT CODPARCELA, DIAJES FROM D_BTemp");
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Valor("CODPARCELA").toString(), c.origen);
        EXPECT_EQ(rs.Valor("DIAJES").toInt(), 2024280);
    }
    SqlDirecto("DROP TRIGGER rechazo_prueba");
    ResponderFecha(guion, QDate(2024, 11, 2));
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(Operaciones(c.destino), QStringList({"RIEGO 2024307 307 Goteo"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// First, previous, next and last, and Page Up / Page Down wherever the focus is in the window;
// the ends change nothing and the parcel sheet ignores the keys.
TEST_P(Navegador, RecorrerConBotonesYTeclas)
{
    const CasoCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen, c.nombreOrigen, 4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[2]->count(), 3);
    auto dia = [f] { return f->RecFichas[2].Valor("DIAJES").toInt(); };
    EXPECT_EQ(dia(), 2024280);   // the last one is shown at first
    f->cmdPrimero[2]->click();
    EXPECT_EQ(f->cmbFechas[2]->currentIndex(), 0);
    EXPECT_EQ(dia(), 2024241);
    EXPECT_EQ(f->TipoFicha[2], "LABOREO");
    f->cmdAtras[2]->click();
    EXPECT_EQ(f->cmbFechas[2]->currentIndex(), 0);
    f->cmdAvance[2]->click();
    EXPECT_EQ(dia(), 2024254);
    EXPECT_EQ(f->TipoFicha[2], "RIEGO");
    f->cmdUltimo[2]->click();
    EXPECT_EQ(dia(), 2024280);
    f->cmdAvance[2]->click();
    EXPECT_EQ(dia(), 2024280);

    struct Paso {
        int tecla;
        QWidget* destino;
        int indice;
    };
    const Paso pasos[] = {
        {Qt::Key_PageUp, f->cmbFechas[2], 1},  {Qt::Key_PageUp, f->cmdDummy, 0}, {Qt::Key_PageUp, f->cmbFechas[2], 0},
        {Qt::Key_PageDown, f->cmbFechas[2], 1}, {Qt::Key_PageDown, f, 2},         {Qt::Key_PageDown, f->cmbFechas[2], 2},
    };
    for (const Paso& p : pasos) {
        Tecla(p.destino, p.tecla);
        EXPECT_EQ(f->cmbFechas[2]->currentIndex(), p.indice);
    }
    EXPECT_EQ(dia(), 2024280);
    Tecla(f->cmbFechas[2], Qt::Key_PageUp);
    EXPECT_EQ(dia(), 2024254);

    // the parcel sheet: the keys browse nothing
    f->tbsDatos->Selecciona(1);
    ASSERT_EQ(f->FichaActual, 1);
    Tecla(f, Qt::Key_PageDown);
    EXPECT_EQ(f->cmbFechas[2]->currentIndex(), 1);

    // a record chosen by date and type
    f->tbsDatos->Selecciona(4);
    f->SeleccionaFicha(2, "06/10/24", "RIEGO");
    EXPECT_EQ(dia(), 2024280);
    f->SeleccionaFicha(2, "28/08/24", "RIEGO");   // that day holds the tillage, not an irrigation
    EXPECT_EQ(dia(), 2024280);
    f->SeleccionaFicha(2, "28/08/24", "LABOREO");
    EXPECT_EQ(dia(), 2024241);
}

// The incidences of the days before the record shown are shown with it, and follow the
// browsing.
TEST_P(Navegador, IncidenciasDelRegistroMostrado)
{
    const CasoCultivo& c = GetParam();
    Inserta(c.origen, "INCID01", 2024, 252, "252", {"Granizo"});
    frmMain* f = AbreEn(c.origen, c.nombreOrigen, 4);
    ASSERT_NE(f, nullptr);
    f->cmdPrimero[2]->click();
    EXPECT_EQ(f->lblIncidenciaOPC->text(), "");
    f->cmdAvance[2]->click();
    EXPECT_TRUE(f->lblIncidenciaOPC->text().contains("08/09/24: Granizo")) << f->lblIncidenciaOPC->text().toStdString();
    f->cmdAvance[2]->click();
    EXPECT_EQ(f->lblIncidenciaOPC->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Cultivos, Navegador, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoCultivo>& i) { return std::string(i.param.cultivo); });

// The olive example's application is shown with its products when its tab is chosen, its
// day's incidences with it, and the buttons browse the applications.
class NavegadorAplicaciones : public PruebaVentanaPrincipal {};

TEST_F(NavegadorAplicaciones, AplicacionMostradaConProductosEIncidencias)
{
    const QString ruta = CopiaEjemplo("Olivo");
    ASSERT_FALSE(ruta.isEmpty());
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        // a second application of the parcel a week before the shipped one, and an incidence
        // two days before the shipped one
        const auto d = mdlCampania::ColumnasDeDia(128, 2025, 2024);
        bd.Ejecutar(QString("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, "
                            "DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE, DATO1, DATO2) VALUES "
                            "('23', '092', '015-00210-01', '23-092-015-00210-01', 2024, 2025, 128, %1, %2, %3, %4, "
                            "'TRATFA0', '7', '7', '08/05/2025')")
                        .arg(d.DIAJES)
                        .arg(d.DIAJUT)
                        .arg(d.DIAORD)
                        .arg(d.DIAOR2));
        bd.Ejecutar("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                    "DIAJES, TIPOMUESTREO, DATOCLAVE, DATO1) VALUES ('23', '092', '015-00210-01', "
                    "'23-092-015-00210-01', 2024, 2025, 133, 2025133, 'INCID01', '133', 'Viento fuerte')");
        bd.Cerrar();
    }
    frmMain* f = Abre(2);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "23", "092", 2024, "015-00210-01", "Olivar del Camino"));
    f->tbsDatos->Selecciona(3);
    ASSERT_EQ(f->FichaActual, 5);
    ASSERT_EQ(f->cmbFechas[5]->count(), 2);
    ASSERT_NE(f->AplicActual, nullptr);
    EXPECT_EQ(f->AplicActual->NoOrden, "1");
    EXPECT_EQ(f->AplicActual->DiaJesA, 2025135);
    EXPECT_EQ(f->lvwProductos->topLevelItemCount(), 2);
    EXPECT_TRUE(f->lblIncidenciaA->text().contains("Viento fuerte"));

    f->cmdPrimero[5]->click();
    EXPECT_EQ(f->AplicActual->NoOrden, "7");
    EXPECT_EQ(f->lvwProductos->topLevelItemCount(), 0);   // the added head has no product lines
    EXPECT_EQ(f->lblIncidenciaA->text(), "");
    QKeyEvent e(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(f->cmbFechas[5], &e);
    EXPECT_EQ(f->AplicActual->NoOrden, "1");

    // the application whose rows are read is selected in the list
    f->cmdPrimero[5]->click();
    mdlMuestreos::LeeRegistrosAplic(f->BDDatos, f->RecAplic, "23", "092", 2025, "015-00210-01", "TRAT*", 135, "1");
    f->SeleccionaAplicacion();
    EXPECT_EQ(f->cmbFechas[5]->currentIndex(), 1);
    EXPECT_EQ(f->AplicActual->NoOrden, "1");
}


// The samplings frame browses the samplings of the type shown with the buttons and the keys,
// each shown with the incidences of its week.
class NavegadorMuestreos : public PruebaVentanaPrincipal {};

TEST_F(NavegadorMuestreos, RecorrerMuestreosConSusIncidencias)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        bd.Ejecutar("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                    "DIAJES, TIPOMUESTREO, DATOCLAVE, DATO1) VALUES ('04', '902', '012-00045-01-001', "
                    "'04-902-012-00045-01-001', 2024, 2024, 262, 2024262, 'INCID01', '262', 'Riego averiado')");
        bd.Cerrar();
    }
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "902", 2024, "012-00045-01-001", "Inv. Tomate Rama"));
    f->tbsDatos->Selecciona(2);
    ASSERT_EQ(f->FichaActual, 3);
    const int n = f->cmbFechas[3]->count();
    ASSERT_GE(n, 3);
    auto dia = [f] { return f->RecFichas[3].Valor("DIAJES").toInt(); };
    f->cmdPrimero[3]->click();
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 0);
    EXPECT_EQ(dia(), 2024264);
    EXPECT_TRUE(f->lblIncidencia->text().contains("Riego averiado")) << f->lblIncidencia->text().toStdString();
    f->cmdAvance[3]->click();
    EXPECT_EQ(dia(), 2024278);
    EXPECT_EQ(f->lblIncidencia->text(), "");
    QKeyEvent abajo(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(f->cmbFechas[3], &abajo);
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 2);
    EXPECT_EQ(dia(), 2024292);
    QKeyEvent arriba(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(f->cmbFechas[3], &arriba);
    EXPECT_EQ(dia(), 2024278);
    f->cmdUltimo[3]->click();
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), n - 1);
    f->cmdAtras[3]->click();
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), n - 2);
}

// The vegetables example as shipped, on its melon parcel: an operation type without a key datum
// (the harvest) is told a repeat on a day that already holds one, whether it is pasted there or
// made new there, and nothing is written.
class RepeticionEnElEjemplo : public PruebaVentanaPrincipal {
protected:
    // The melon parcel's harvests as "DIAJES kg".
    static QStringList Cosechas(const QString& ruta)
    {
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return {"<sin base>"};
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT DIAJES, DATO2 FROM D_OPC WHERE CODPARCELA = '031-00008-01-002' AND "
                                     "TIPOMUESTREO = 'RECOLEC' ORDER BY DIAJES");
        for (; !rs.Eof(); rs.MoveNext()) r << rs.Valor("DIAJES").toString() + " " + rs.Valor("DATO2").toString();
        return r;
    }
};

TEST_F(RepeticionEnElEjemplo, CosechaPegadaONuevaEnUnDiaConCosechaSeRechaza)
{
    const QString ruta = CopiaEjemplo("Horticolas");
    ASSERT_FALSE(ruta.isEmpty());
    const QStringList enviadas = {"2025130 10332", "2025140 13776", "2025152 10332"};
    ASSERT_EQ(Cosechas(ruta), enviadas);
    frmMain* f = Abre(10);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, "04", "066", kCampania, "031-00008-01-002", "Parral Melón"));
    f->tbsDatos->Selecciona(4);   // "Operaciones"
    const int cosecha = f->cmbFechas[2]->findText("Nº 014/14 Fecha 01/06/25: Recolección");
    ASSERT_GE(cosecha, 0) << Items(f->cmbFechas[2]).join(" | ").toStdString();
    Elige(f->cmbFechas[2], cosecha);
    ASSERT_EQ(f->TipoFicha[2], "RECOLEC");
    const int operaciones = f->cmbFechas[2]->count();

    // "Copiar", then "Pegar" on the date proposed: the harvest's own day
    ui::GuionUI guion;
    guion.MsgBox("Ficha copiada");
    f->cmdOpcCopia[2]->click();
    QDate propuesta;
    guion.Ventana("frmIntroFecha", [&propuesta](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        propuesta = dlg.dtpFecha->date();
        dlg.cmdAceptar->click();
        return 1;
    });
    guion.MsgBox("Operación repetida para esa fecha");
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(propuesta, QDate(2025, 6, 1));
    EXPECT_TRUE(guion.Textos().contains("Operación repetida para esa fecha")) << guion.Textos().join(" | ").toStdString();
    EXPECT_EQ(Cosechas(ruta), enviadas);
    EXPECT_EQ(f->cmbFechas[2]->count(), operaciones);

    // "Nuevo" on 10/05/2025, a day with a harvest, choosing "Recolección": the dialog refuses it
    // and is cancelled
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    QString rechazo;
    guion.Ventana("frmNuevaFecha", [&rechazo](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        for (int i = 0; i < dlg.cmbOpc->count(); ++i)
            if (dlg.cmbOpc->itemText(i) == "Recolección") dlg.cmbOpc->setCurrentIndex(i);
        dlg.DTP1->setDate(QDate(2025, 5, 10));
        dlg.cmdAceptar->click();
        if (dlg.result() == QDialog::Accepted) return 1;
        dlg.cmdCancelar->click();
        return 0;
    });
    guion.MsgBox("Ya existe OPERACION DE CULTIVO Igual con esa fecha");
    f->cmdNuevoMuest[2]->click();
    EXPECT_TRUE(guion.Textos().contains("Ya existe OPERACION DE CULTIVO Igual con esa fecha"))
        << guion.Textos().join(" | ").toStdString();
    EXPECT_EQ(Cosechas(ruta), enviadas);
    EXPECT_EQ(f->cmbFechas[2]->count(), operaciones);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

}  // namespace
