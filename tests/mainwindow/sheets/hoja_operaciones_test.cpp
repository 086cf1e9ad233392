// The operations sheet of the main window driven headless on the vegetables databases: its
// layout per operation type from X_OPC, the record lists of operations and applications,
// showing, saving and creating operations, the key value of an operation, and the entry of
// the data by entry type.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "EjemploHorticolas.h"
#include "PegadoUI.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "applications/frmFertiliz.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "mainwindow/sheets/frmCalibrePatata.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {

const QString kParcVacia = "013-00102-02-001", kNombreVacia = "Invernadero Pimiento";

class HojaOperaciones : public PruebaVentanaPrincipal {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        rutaBD = CopiaEjemplo("Horticolas");
        ASSERT_FALSE(rutaBD.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(rutaBD), 1);
        // the test parcels start without operations
        bd.Ejecutar("DELETE FROM D_OPC WHERE CODPROVINCIA = '04' AND CODTERMINO = '902'");
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // One D_OPC row of the test parcel (datum n of 'datos' at index n - 1; empty = Null).
    void Inserta(const QString& tipo, int anio, int dia, const QString& clave, const QStringList& datos = {},
                 const QString& parcela = kParc)
    {
        InsertaOpc(bd, kProv, kTerm, parcela, kCampania, anio, dia, tipo, clave, datos);
    }

    QVariant Lee(const QString& tipo, int diaJes, const QString& campo, const QString& clave = QString())
    {
        QString sql = "SELECT " + campo + " FROM D_OPC WHERE CODPARCELA = '" + kParc + "' AND TIPOMUESTREO = '" +
                      tipo + "' AND DIAJES = " + QString::number(diaJes);
        if (!clave.isEmpty()) sql += " AND DATOCLAVE = '" + clave + "'";
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return QVariant(QStringLiteral("<sin fila>"));
        return rs.Valor(campo);
    }

    // Opens the window on a parcel of campaign 2024 and selects a data tab (4 "Operaciones",
    // 6 "Otras", 3 "Aplicaciones").
    frmMain* Abre(int tab, const QString& parcela = kParc, const QString& nombre = kNombre)
    {
        frmMain* f = PruebaVentanaPrincipal::Abre(10);
        if (!f) return nullptr;
        if (!IrA(f, kProv, kTerm, kCampania, parcela, nombre)) return nullptr;
        f->tbsDatos->Selecciona(tab);
        return f;
    }

    // Shows the listed operation whose key value is the one given.
    static bool EligeClave(frmMain* f, const QString& clave)
    {
        for (int i = 0; i < f->cmbFechas[2]->count(); ++i) {
            Elige(f->cmbFechas[2], i);
            if (f->RecFichas[2].Valor("DATOCLAVE").toString() == clave) return true;
        }
        return false;
    }
    // Types into a box as the user does, one key at a time.
    static void Teclea(QWidget* w, const QString& texto)
    {
        for (QChar ch : texto) {
            QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &e);
        }
    }
    static void Tecla(QWidget* w, int tecla)
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier,
                    tecla == Qt::Key_Backspace ? QString("\b") : (tecla == Qt::Key_Return ? QString("\r") : QString()));
        QApplication::sendEvent(w, &e);
    }

    QString rutaBD;
    BDatos bd;
};

struct FilaDef {
    int n, r;
    QString desc;
    float tipo;
    int agenda;
};
std::vector<FilaDef> Definicion(const QString& tipo)
{
    std::vector<FilaDef> v;
    Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_OPC WHERE TIPOMUESTREO = '" + tipo + "' ORDER BY NORDEN");
    for (; !rs.Eof(); rs.MoveNext())
        v.push_back({rs["CODDATO"].toInt(), rs["NORDEN"].toInt(), rs["DESCDATO"].toString(),
                     rs["TIPOENTRADA"].Value().toFloat(), rs["CAMPOAGENDA"].toInt()});
    return v;
}

// ---------------------------------------------------------------- layout

// The row of the sheet's data grid that holds a box or button.
static int FilaEnRejilla(QWidget* w)
{
    auto* rejilla = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    const int i = rejilla ? rejilla->indexOf(w) : -1;
    if (i < 0) return -1;
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    rejilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
    return fila;
}

TEST_F(HojaOperaciones, CadaTipoSeMaquetaDesdeSusFilasDeDefinicion)
{
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(int(f->txtDOpc.size()), gMaxDatosOpc + 1);
    EXPECT_EQ(gMaxDatosOpc, 19);   // the fertiliser operation has the most data
    // a long type, then shorter ones: the rows beyond the last one of the type are hidden
    for (const QString tipo : {"FERTILI", "SIEMBRA", "SUELTA", "ENTUTOR", "TRATFA0"}) {
        SCOPED_TRACE(tipo.toStdString());
        f->CreaFichaOpc(tipo, 1);
        const auto def = Definicion(tipo);
        ASSERT_FALSE(def.empty());
        for (const auto& d : def) {
            EXPECT_EQ(f->lblDOpc[d.r]->text(), " " + d.desc);
            EXPECT_FALSE(f->lblDOpc[d.n]->isHidden());
            QLineEdit* t = f->txtDOpc[d.n];
            EXPECT_FALSE(t->isHidden());
            EXPECT_EQ(FilaEnRejilla(t), d.r - 1);
            EXPECT_EQ(f->FilaOpc[d.n], d.r);
            EXPECT_EQ(f->TipoEntradaOpc[d.n], d.tipo);
            // typed data (1 to 3) are open to typing; the others are chosen by clicking
            EXPECT_EQ(t->isReadOnly(), !(d.tipo >= 1 && d.tipo <= 3)) << d.n;
            EXPECT_EQ(f->cmdAgendaOpc[d.n]->isHidden(), d.agenda <= 0) << d.n;
            if (d.agenda > 0) {
                EXPECT_EQ(FilaEnRejilla(f->cmdAgendaOpc[d.n]), FilaEnRejilla(t));
            }
        }
        for (int n = int(def.size()) + 1; n <= gMaxDatosOpc; ++n) {
            EXPECT_TRUE(f->txtDOpc[n]->isHidden()) << n;
            EXPECT_TRUE(f->lblDOpc[n]->isHidden()) << n;
            EXPECT_TRUE(f->cmdAgendaOpc[n]->isHidden()) << n;
        }
    }
}

TEST_F(HojaOperaciones, ColorDeLaEtiquetaSoloEnHorticolas)
{
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    // the auxiliary crop database in use is the user's copy of this test
    ASSERT_TRUE(gBDAux().Ruta().startsWith(entorno->Carpeta()));
    gBDAux().Ejecutar("UPDATE X_OPC SET FICHACOLOR = 4 WHERE TIPOMUESTREO = 'RIEGO' AND CODDATO = 1");
    gBDAux().Ejecutar("UPDATE X_OPC SET FICHACOLOR = 16 WHERE TIPOMUESTREO = 'RIEGO' AND CODDATO = 2");
    gBDAux().Ejecutar("UPDATE X_OPC SET FICHACOLOR = 1 WHERE TIPOMUESTREO = 'RIEGO' AND CODDATO = 3");
    const QColor normal = f->lblProvincia->palette().color(QPalette::WindowText);
    f->CreaFichaOpc("RIEGO", 1);
    EXPECT_TRUE(f->lblDOpc[1]->font().bold());
    EXPECT_EQ(f->lblDOpc[1]->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_FALSE(f->lblDOpc[2]->font().bold());
    EXPECT_EQ(f->lblDOpc[2]->palette().color(QPalette::WindowText), normal);
    EXPECT_TRUE(f->lblDOpc[3]->font().bold());
    EXPECT_EQ(f->lblDOpc[3]->palette().color(QPalette::WindowText), normal);
    EXPECT_FALSE(f->lblDOpc[4]->font().bold());
    // another crop ignores the colour column
    gCultivo = "Fresa";
    f->CreaFichaOpc("RIEGO", 1);
    gCultivo = "Horticolas";
    EXPECT_FALSE(f->lblDOpc[1]->font().bold());
    EXPECT_EQ(f->lblDOpc[1]->palette().color(QPalette::WindowText), normal);
}

TEST_F(HojaOperaciones, OpcionesDeTipoSinLasDeAplicaciones)
{
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    // options follow the type table and skip the application types at its end
    ASSERT_EQ(int(f->optOpc.size()), mdlMuestreos::IndiceOpc("TRATFA0"));
    for (int i = 1; i < int(f->optOpc.size()); ++i) {
        ASSERT_NE(f->optOpc[i], nullptr) << i;
        EXPECT_EQ(f->optOpc[i]->text(), gTiposOpc.Valor(2, i));
        EXPECT_EQ(f->fraTiposOpc->layout()->indexOf(f->optOpc[i]), i - 1);
    }
    // the tab "Otras" shows only the last three options (incidents, purchases, sales)
    f->tbsDatos->Selecciona(6);
    const int n = int(f->optOpc.size());
    EXPECT_FALSE(f->optOpc[n - 4]->isVisibleTo(f->fraTiposOpc));
    EXPECT_TRUE(f->optOpc[n - 3]->isVisibleTo(f->fraTiposOpc));
    EXPECT_EQ(gTiposOpc.Valor(0, n - 3), "INCID01");
}


// ---------------------------------------------------------------- record lists

TEST_F(HojaOperaciones, ListaDeOperacionesPorPestaniaYFechaConLaUltimaMostrada)
{
    Inserta("SIEMBRA", 2024, 249, "Pitenza", {"Trasplante", "Tomate", "Pitenza", "1,5 x 0,5"});
    Inserta("RIEGO", 2024, 254, "254", {"Goteo", "Pozo", "12"});
    Inserta("INCID01", 2024, 260, "Granizo", {"Granizo"});
    Inserta("XCOMPRA", 2024, 262, "Orius", {"Auxiliares", "Orius"});
    Inserta("TRATFA0", 2024, 286, "7", {"7"});
    Inserta("TRATFP1", 2024, 286, "7SPIROTETRAMAT", {"7"});
    Inserta("TRATFA0", 2024, 290, "8", {"8"});
    Inserta("LABOREO", 2024, 241, "Fresado", {"Fresado"});
    Inserta("ZZTIPO", 2025, 12, "---");
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Items(f->cmbFechas[2]),
              QStringList({"Nº 001/4 Fecha 28/08/24: Laboreo", "Nº 002/4 Fecha 05/09/24: Siembra",
                           "Nº 003/4 Fecha 10/09/24: Riego", "Nº 004/4 Fecha 12/01/25: "}));
    EXPECT_EQ(f->NumFichas[2], 4);
    EXPECT_EQ(f->cmbFechas[2]->itemData(1).toInt(), mdlMuestreos::IndiceOpc("SIEMBRA"));
    // a type the catalogue does not hold: no description and item data 0, no data rows
    EXPECT_EQ(f->cmbFechas[2]->currentIndex(), 3);
    EXPECT_EQ(f->cmbFechas[2]->itemData(3).toInt(), 0);
    for (int n = 1; n <= gMaxDatosOpc; ++n) EXPECT_TRUE(f->txtDOpc[n]->isHidden()) << n;
    EXPECT_TRUE(f->cmbFechas[2]->toolTip().isEmpty());

    // choosing an item lays the sheet out for its type and shows the record
    Elige(f->cmbFechas[2], 1);
    EXPECT_EQ(f->TipoFicha[2], "SIEMBRA");
    EXPECT_EQ(f->IndOpcFicha, mdlMuestreos::IndiceOpc("SIEMBRA"));
    EXPECT_EQ(f->lblDscOpc->text(), gTiposOpc.Valor(1, f->IndOpcFicha));
    EXPECT_EQ(f->txtDOpc[3]->text(), "Pitenza");
    EXPECT_EQ(f->txtDOpc[4]->text(), "1,5 x 0,5");
    EXPECT_EQ(f->txtDOpc[5]->text(), "");
    EXPECT_FALSE(f->txtDOpc[17]->isHidden());
    EXPECT_TRUE(f->txtDOpc[18]->isHidden());
    EXPECT_EQ(f->RecFichas[2].AbsolutePosition(), 1);
    EXPECT_FALSE(f->lblLinkOCB->isVisibleTo(f->fraDatos[2]));

    // the tab "Otras": incidents and the types beginning with X
    f->tbsDatos->Selecciona(6);
    EXPECT_EQ(Items(f->cmbFechas[2]),
              QStringList({"Nº 001/2 Fecha 16/09/24: Incidencia", "Nº 002/2 Fecha 18/09/24: Compra"}));
    EXPECT_EQ(f->TipoFicha[2], "XCOMPRA");
    EXPECT_EQ(f->txtDOpc[2]->text(), "Orius");

    // the applications: head rows only, by order number, with the tool tip of the numbers
    f->tbsDatos->Selecciona(3);
    EXPECT_EQ(Items(f->cmbFechas[5]), QStringList({"Nº 001/2 Fecha 12/10/24: 7", "Nº 002/2 Fecha 16/10/24: 8"}));
    EXPECT_EQ(f->cmbFechas[5]->toolTip(), "7, 8, ");
    EXPECT_EQ(f->NumOrdenAplic.value(1), "7");
    ASSERT_EQ(f->DiaJesAplic.size(), size_t(3));
    EXPECT_EQ(f->DiaJesAplic[2], 2024290);
    EXPECT_EQ(f->cmbFechas[5]->currentIndex(), 1);
    Elige(f->cmbFechas[5], 0);
    ASSERT_TRUE(f->RecAplic.Abierto());
    EXPECT_EQ(f->RecAplic.RecordCount(), 2);   // head and product line of order 7
}

TEST_F(HojaOperaciones, DoceOperacionesSeNumeranConTresCifras)
{
    for (int i = 0; i < 12; ++i) Inserta("RIEGO", 2024, 250 + i, QString::number(250 + i), {"Goteo"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[2]->count(), 12);
    EXPECT_EQ(f->cmbFechas[2]->itemText(0), "Nº 001/12 Fecha 06/09/24: Riego");
    EXPECT_EQ(f->cmbFechas[2]->itemText(11), "Nº 012/12 Fecha 17/09/24: Riego");
    EXPECT_EQ(f->cmbFechas[2]->currentIndex(), 11);
    EXPECT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2024261);
}

TEST_F(HojaOperaciones, ParcelaSinOperacionesOcultaLaHoja)
{
    Inserta("SIEMBRA", 2024, 249, "Pitenza", {"Trasplante", "Tomate", "Pitenza"});
    Inserta("TRATFA0", 2024, 286, "7", {"7"}, kParcVacia);
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[2]->count(), 1);
    EXPECT_FALSE(f->txtDOpc[3]->isHidden());
    // another parcel whose only rows are an application: list 2 empty, the sheet hidden
    f->SeleccionaParcela(0, f->NomProvincia, f->NomTermino, f->TxtCampania, kParcVacia, kNombreVacia, QString());
    ASSERT_EQ(f->CodParcela, kParcVacia);
    EXPECT_EQ(f->cmbFechas[2]->count(), 0);
    EXPECT_EQ(f->NumFichas[2], 0);
    for (int n = 1; n <= gMaxDatosOpc; ++n) {
        EXPECT_TRUE(f->txtDOpc[n]->isHidden());
        EXPECT_TRUE(f->txtDOpc[n]->text().isEmpty());
    }
    EXPECT_TRUE(f->lblDscOpc->text().isEmpty());
    // locking with nothing shown writes nothing anywhere
    f->mnuAbrirBD_Click();
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Lee("SIEMBRA", 2024249, "DATO3").toString(), "Pitenza");
    f->tbsDatos->Selecciona(3);
    EXPECT_EQ(Items(f->cmbFechas[5]), QStringList({"Nº 001/1 Fecha 12/10/24: 7"}));
}

// ---------------------------------------------------------------- show, save, new

TEST_F(HojaOperaciones, GuardarRecortaVaciaANullYRespetaLosDatosQueElTipoNoTiene)
{
    Inserta("ENTUTOR", 2024, 269, "Entutorado", {"Entutorado", "2", "3", "obs", "", "sin tocar"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "ENTUTOR");
    EXPECT_TRUE(f->txtDOpc[6]->isHidden());
    EXPECT_EQ(f->txtDOpc[6]->text(), "sin tocar");   // every box is filled, shown or not
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(f->txtDOpc[2]->isEnabled());
    f->txtDOpc[2]->setText("  4 ");
    f->txtDOpc[3]->setText("   ");
    f->txtDOpc[4]->clear();
    f->txtDOpc[6]->setText("cambiado sin verse");
    f->mnuCerrarBD_Click();   // locking saves the sheet shown
    EXPECT_FALSE(f->txtDOpc[2]->isEnabled());
    EXPECT_EQ(Lee("ENTUTOR", 2024269, "DATO2").toString(), "4");
    EXPECT_TRUE(Lee("ENTUTOR", 2024269, "DATO3").isNull());
    EXPECT_TRUE(Lee("ENTUTOR", 2024269, "DATO4").isNull());
    EXPECT_EQ(Lee("ENTUTOR", 2024269, "DATO6").toString(), "sin tocar");
    EXPECT_EQ(Lee("ENTUTOR", 2024269, "DATOCLAVE").toString(), "Entutorado");
}

// Remarks of several lines pasted (Ctrl+V, the box's "Pegar") or dropped into a one-line datum are
// stored on one line, as the box shows them: no line break reaches the record, to be printed
// outside its table.
TEST_F(HojaOperaciones, LoPegadoEnVariasLineasSeGuardaEnUna)
{
    Inserta("RIEGO", 2024, 250, "Goteo", {"Goteo"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "RIEGO");
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* obs = f->txtDOpc[8];
    ASSERT_TRUE(obs->isEnabled());
    const QString pegado = "Riego nocturno\nRevisar goteros sector 3\n";
    const QString unaLinea = "Riego nocturno Revisar goteros sector 3";
    for (const Via via : {Via::CtrlV, Via::MenuPegar}) {
        SCOPED_TRACE(NombreVia(via));
        obs->clear();
        PonTexto(obs, pegado, via);
        EXPECT_EQ(obs->text(), unaLinea);
    }
    obs->clear();
    Suelta(obs, pegado, QPoint(2, obs->height() / 2));
    EXPECT_EQ(obs->text(), unaLinea);
    f->mnuCerrarBD_Click();   // locking saves the sheet shown
    EXPECT_EQ(Lee("RIEGO", 2024250, "DATO8").toString(), unaLinea);
}

// A save the database refuses is said to the user: what was typed is not lost without a word.
TEST_F(HojaOperaciones, GuardarRechazadoSeDiceAlUsuario)
{
    Inserta("ENTUTOR", 2024, 269, "Entutorado", {"Entutorado", "2", "3"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "ENTUTOR");
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    bd.conexion()->ejecuta("CREATE TRIGGER SinCambios BEFORE UPDATE ON D_OPC BEGIN SELECT RAISE(ABORT, 'no'); END");
    f->txtDOpc[2]->setText("9");
    ui::GuionUI guion;
    guion.MsgBox("No se puede guardar la ficha.");
    f->mnuCerrarBD_Click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(Lee("ENTUTOR", 2024269, "DATO2").toString(), "2");
}

// Typed data take at most 75 characters, but a longer stored text (a column holds 255) is
// shown whole and written back unchanged.
TEST_F(HojaOperaciones, UnTextoGuardadoMasLargoQueLaCajaSeConserva)
{
    const QString largo = QString("Entutorado con rafia y anillas en todas las líneas del sector norte, "
                                  "revisado por el encargado");
    ASSERT_GT(largo.size(), 75);
    Inserta("ENTUTOR", 2024, 269, "Entutorado", {"Entutorado", "2", "3", largo});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "ENTUTOR");
    EXPECT_EQ(f->txtDOpc[4]->text(), largo);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Lee("ENTUTOR", 2024269, "DATO4").toString(), largo);
    EXPECT_EQ(f->txtDOpc[4]->text(), largo);
}

TEST_F(HojaOperaciones, RellenarLaListaDesbloqueadaNoEscribeEnOtroRegistro)
{
    Inserta("LABOREO", 2024, 241, "Fresado", {"Fresado", "Fresadora", "9800"});
    Inserta("ENTUTOR", 2024, 269, "Entutorado", {"Entutorado", "2", "3", "obs"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->TipoFicha[2], "ENTUTOR");
    f->txtDOpc[4]->setText("nueva obs");
    // refilled while unlocked: the records of the new list keep their data (the loader locks,
    // and so saves, on its way to the last record)
    f->LeeFechasOpc(2, f->CodProvincia, f->CodTermino, f->Anio, f->CodParcela);
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_EQ(Lee("LABOREO", 2024241, "DATO1").toString(), "Fresado");
    EXPECT_EQ(Lee("LABOREO", 2024241, "DATO3").toString(), "9800");
    EXPECT_EQ(Lee("ENTUTOR", 2024269, "DATO4").toString(), "obs");
    EXPECT_EQ(f->txtDOpc[4]->text(), "obs");
    Elige(f->cmbFechas[2], 0);
    EXPECT_EQ(f->txtDOpc[2]->text(), "Fresadora");
    EXPECT_EQ(f->EstadoBD, 1);
}

TEST_F(HojaOperaciones, NuevaOperacionConLaFechaDelDialogo)
{
    Inserta("RIEGO", 2024, 254, "254", {"Goteo", "Pozo", "12"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_TRUE(f->cmdNuevoMuest[2]->isEnabled());
    f->txtDOpc[3]->setText("15");   // the sheet shown is saved first

    ui::GuionUI guion;
    QString descripcion;
    int anioPropuesto = 0;
    QStringList tipos;
    guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        descripcion = dlg.Label3->text();
        anioPropuesto = dlg.DTP1->date().year();
        for (int i = 0; i < dlg.cmbOpc->count(); ++i) tipos << gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt());
        const int riego = tipos.indexOf("RIEGO");
        if (riego >= 0) dlg.cmbOpc->setCurrentIndex(riego);
        dlg.DTP1->setDate(QDate(2024, 10, 20));
        dlg.cmdAceptar->click();
        return 1;
    });
    f->cmdNuevoMuest[2]->click();
    EXPECT_EQ(descripcion, "Seleccionar la Fecha para la nueva Operación");
    EXPECT_EQ(anioPropuesto, 2024);
    // the operations tab offers the operation types, neither treatments nor the other records
    EXPECT_TRUE(tipos.contains("RIEGO"));
    for (const QString& t : tipos) {
        EXPECT_FALSE(t.startsWith("TRAT")) << t.toStdString();
        EXPECT_FALSE(t.startsWith("X")) << t.toStdString();
        EXPECT_NE(t, "INCID01");
    }
    EXPECT_EQ(Lee("RIEGO", 2024254, "DATO3").toString(), "15");
    EXPECT_EQ(Lee("RIEGO", 2024294, "CAMPAÑA").toInt(), 2024);
    EXPECT_EQ(Items(f->cmbFechas[2]).last(), "Nº 002/2 Fecha 20/10/24: Riego");
    EXPECT_EQ(f->cmbFechas[2]->currentIndex(), 1);
    EXPECT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2024294);
    EXPECT_EQ(Lee("RIEGO", 2024254, "DATO1").toString(), "Goteo");
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "294");   // irrigation has no key datum
    EXPECT_EQ(f->EstadoBD, 1);   // the window stays unlocked for the new data
    EXPECT_EQ(f->UltimaFecha, "20/10/2024");

    // a type other than the one shown: the new record is of the type chosen
    ui::GuionUI guion3;
    guion3.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        EXPECT_EQ(dlg.DTP1->date(), QDate(2024, 10, 20));   // the last date used is proposed
        for (int i = 0; i < dlg.cmbOpc->count(); ++i)
            if (gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt()) == "LABOREO") dlg.cmbOpc->setCurrentIndex(i);
        dlg.DTP1->setDate(QDate(2024, 11, 2));
        dlg.cmdAceptar->click();
        return 1;
    });
    EXPECT_EQ(f->NuevoRegistro(2), 307);
    EXPECT_EQ(f->TipoFicha[2], "LABOREO");
    EXPECT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2024307);
    EXPECT_EQ(Lee("LABOREO", 2024307, "CAMPAÑA").toInt(), 2024);

    // cancelling the date creates nothing
    ui::GuionUI guion2;
    guion2.Ventana("frmNuevaFecha", [](QDialog& d) {
        static_cast<frmNuevaFecha&>(d).cmdCancelar->click();
        return 0;
    });
    EXPECT_EQ(f->NuevoRegistro(2), 0);
    EXPECT_EQ(f->cmbFechas[2]->count(), 3);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion2.Errores().isEmpty()) << guion2.Errores().join("\n").toStdString();
    EXPECT_TRUE(guion3.Errores().isEmpty()) << guion3.Errores().join("\n").toStdString();
}

// Moving a record to another date rewrites its day columns (and the key of a type without
// key datum); deleting asks first and removes only the record shown.
TEST_F(HojaOperaciones, EditarCambiaLaFechaYEliminarPideConfirmacion)
{
    Inserta("RIEGO", 2024, 254, "254", {"Goteo", "Pozo", "12"});
    Inserta("LABOREO", 2024, 241, "Fresado", {"Fresado"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->cmbFechas[2]->count(), 2);
    ASSERT_EQ(f->TipoFicha[2], "RIEGO");
    ASSERT_TRUE(f->cmdEditFecha[2]->isEnabled());

    ui::GuionUI guion;
    QDate inicial;
    guion.Ventana("frmIntroFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        inicial = dlg.dtpFecha->date();
        dlg.dtpFecha->setDate(QDate(2025, 1, 5));
        dlg.cmdAceptar->click();
        return 1;
    });
    f->cmdEditFecha[2]->click();
    EXPECT_EQ(inicial, QDate(2024, 9, 10));
    EXPECT_EQ(Lee("RIEGO", 2024254, "DIAJUL").toString(), "<sin fila>");
    EXPECT_EQ(Lee("RIEGO", 2025005, "DATOCLAVE").toString(), "5");
    EXPECT_EQ(Lee("RIEGO", 2025005, "ANIO").toInt(), 2025);
    EXPECT_EQ(Lee("RIEGO", 2025005, "CAMPAÑA").toInt(), 2024);
    EXPECT_EQ(Lee("RIEGO", 2025005, "DATO1").toString(), "Goteo");
    EXPECT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2025005);
    EXPECT_EQ(f->TipoFicha[2], "RIEGO");
    EXPECT_EQ(f->EstadoBD, 1);

    // delete: "No" keeps the record, "Yes" removes only it
    guion.MsgBox("¿Eliminar ficha Seleccionada?", ui::vbNo);
    f->cmdDelMuestr[2]->click();
    EXPECT_EQ(Lee("RIEGO", 2025005, "DATO1").toString(), "Goteo");
    guion.MsgBox("¿Eliminar ficha Seleccionada?", ui::vbYes);
    f->cmdDelMuestr[2]->click();
    EXPECT_EQ(Lee("RIEGO", 2025005, "DATO1").toString(), "<sin fila>");
    EXPECT_EQ(Lee("LABOREO", 2024241, "DATO1").toString(), "Fresado");
    EXPECT_EQ(f->cmbFechas[2]->count(), 1);
    EXPECT_EQ(f->TipoFicha[2], "LABOREO");
    EXPECT_EQ(f->EstadoBD, 1);
    ASSERT_GE(guion.Mostrados().size(), 1);
    EXPECT_EQ(guion.Mostrados().last().titulo, "ELIMINAR FECHA");
    EXPECT_EQ(guion.Mostrados().last().estilo & (ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2),
              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The fertiliser data open the richness dialog with the data of the operation and take back
// what it returns; density and amount travel only for fertigation.
TEST_F(HojaOperaciones, DatosDeAbonadoSeEditanEnElDialogoDeRiqueza)
{
    struct Caso {
        const char* forma;        // datum 2
        bool marcaFertirriego;    // ticked in the dialog
        bool llegaFertirriego;    // the dialog opens on fertigation
        const char* forma2;       // datum 2 afterwards
        const char* densidad;     // datum 18 afterwards
    };
    const Caso casos[] = {
        {"Fertirrigación", true, true, "Fertirriego", "1,2"},
        {"Abonado de fondo", false, false, "Abonado de fondo", "0,9"},
        {"Abonado de fondo", true, false, "Fertirriego", "1,2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Ejecutar("DELETE FROM D_OPC WHERE CODPROVINCIA = '04' AND CODTERMINO = '902'");
        QStringList datos(19);
        datos[1] = QString::fromUtf8(c.forma);
        datos[5] = "300";
        datos[13] = "10-5-20";
        datos[16] = "Kg/Ha";
        datos[17] = "0,9";
        datos[18] = "250";
        Inserta("FERTILI", 2024, 260, "260", datos);
        frmMain* f = Abre(4);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->TipoFicha[2], "FERTILI");
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->TipoEntradaOpc[6], 610.0f);

        ui::GuionUI guion;
        QString dosisVista, npkVista;
        bool fertirriego = false;
        guion.Ventana("frmFertiliz", [&](QDialog& d) {
            auto& dlg = static_cast<frmFertiliz&>(d);
            dosisVista = dlg.txtDosis->text();
            npkVista = dlg.txtNPKoo[1]->text() + "-" + dlg.txtNPKoo[2]->text() + "-" + dlg.txtNPKoo[3]->text();
            fertirriego = dlg.optFertirrig->isChecked();
            dlg.txtDosis->setText("400");
            dlg.txtNPKoo[1]->setText("15");
            dlg.txtNPKoo[2]->setText("15");
            dlg.txtNPKoo[3]->setText("15");
            if (c.marcaFertirriego) {
                dlg.optFertirrig->setChecked(true);
                dlg.txtDensidad->setText("1,2");
                dlg.txtAbonoAplic->setText("500");
            }
            dlg.cmdAceptar->click();
            return 1;
        });
        f->txtDOpc_Click(6);
        EXPECT_EQ(dosisVista, "300");
        EXPECT_EQ(npkVista, "10-5-20");
        EXPECT_EQ(fertirriego, c.llegaFertirriego);
        EXPECT_EQ(f->txtDOpc[6]->text(), "400");
        EXPECT_EQ(f->txtDOpc[14]->text(), "15-15-15");
        EXPECT_EQ(f->txtDOpc[7]->text(), "60");
        EXPECT_EQ(f->txtDOpc[17]->text(), "Kg/Ha");
        EXPECT_EQ(f->txtDOpc[2]->text(), QString::fromUtf8(c.forma2));
        EXPECT_EQ(f->txtDOpc[18]->text(), QString::fromUtf8(c.densidad));
        // saved with the sheet
        f->mnuCerrarBD_Click();
        EXPECT_EQ(Lee("FERTILI", 2024260, "DATO6").toString(), "400");
        EXPECT_EQ(Lee("FERTILI", 2024260, "DATO14").toString(), "15-15-15");

        // a cancelled dialog changes nothing
        f->mnuAbrirBD_Click();
        ui::GuionUI guion2;
        guion2.Ventana("frmFertiliz", [](QDialog& d) {
            auto& dlg = static_cast<frmFertiliz&>(d);
            dlg.txtDosis->setText("999");
            dlg.cmdCancelar->click();
            return 0;
        });
        f->txtDOpc_Click(6);
        EXPECT_EQ(f->txtDOpc[6]->text(), "400");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_TRUE(guion2.Errores().isEmpty()) << guion2.Errores().join("\n").toStdString();
    }
}

// ---------------------------------------------------------------- key value

TEST_F(HojaOperaciones, DatoClaveUnicoPorTipoParcelaYDia)
{
    Inserta("XCOMPRA", 2024, 355, "Orius", {"Auxiliares", "Orius"});
    Inserta("XCOMPRA", 2024, 356, "Swirskii", {"Auxiliares", "Swirskii"});
    Inserta("XCOMPRA", 2024, 355, "---", {"Auxiliares"});
    frmMain* f = Abre(6);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[2]->count(), 3);
    ASSERT_TRUE(EligeClave(f, "---"));
    ASSERT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2024355);
    ASSERT_EQ(gTiposOpc.Valor(4, f->IndOpcFicha), "2");
    f->mnuAbrirBD_Click();
    QLineEdit* clave = f->txtDOpc[2];
    ASSERT_FALSE(clave->isReadOnly());

    // the box left, as the user does with Tab or a click elsewhere
    const auto deja = [clave] {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(clave, &e);
    };
    ui::GuionUI guion;
    // nothing is checked while the datum is typed: "Ori" on its way to "Orius" is no key yet
    Teclea(clave, "Ori");
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "---");
    Teclea(clave, "us");
    EXPECT_EQ(clave->text(), "Orius");
    EXPECT_TRUE(guion.Textos().isEmpty()) << guion.Textos().join("\n").toStdString();
    // left whole, the value of the other purchase of that day is refused
    guion.MsgBox(mdlStdModulo::LeeLiteral("MAINMSG06"));
    deja();
    EXPECT_TRUE(clave->text().isEmpty());
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "---");
    EXPECT_TRUE(f->DatoClaveRechazado);
    EXPECT_EQ(guion.PasosPendientes(), 0);

    // the value of the purchase of another day is accepted, with its datum
    Teclea(clave, "Swirskii");
    deja();
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "Swirskii");
    EXPECT_EQ(Lee("XCOMPRA", 2024355, "DATO2", "Swirskii").toString(), "Swirskii");
    // emptied by the user: "---" and the datum saved as Null
    for (int i = 0; i < 8; ++i) Tecla(clave, Qt::Key_Backspace);
    EXPECT_TRUE(clave->text().isEmpty());
    deja();
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "---");
    EXPECT_TRUE(Lee("XCOMPRA", 2024355, "DATO2", "---").isNull());
    // a quote is never typed
    Teclea(clave, "O'B\"");
    EXPECT_EQ(clave->text(), "OB");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();

    // locked: typing changes nothing in the store
    f->mnuCerrarBD_Click();
    EXPECT_FALSE(clave->isEnabled());
}

TEST_F(HojaOperaciones, OtrasSoloRechazaLoQueLaBaseRechaza)
{
    Inserta("OTRAS", 2024, 300, "Limpieza", {"Limpieza"});
    Inserta("OTRAS", 2024, 300, "---");
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "OTRAS");
    ASSERT_TRUE(EligeClave(f, "---"));
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;
    guion.MsgBox(mdlStdModulo::LeeLiteral("MAINMSG06"));
    // the value comes from the choice list: as a choice, the key check runs
    f->EntradaTecladoOpc = true;
    f->txtDOpc[1]->setText("Desbroce");
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "Desbroce");
    EXPECT_FALSE(f->EntradaTecladoOpc);
    // the same key as the other one of that day is a duplicate record key
    f->EntradaTecladoOpc = true;
    f->txtDOpc[1]->setText("Limpieza");
    EXPECT_TRUE(f->txtDOpc[1]->text().isEmpty());
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "---");
    EXPECT_EQ(Lee("OTRAS", 2024300, "DATO1", "Limpieza").toString(), "Limpieza");
    // a change made by the program is not a key change
    f->txtDOpc[1]->setText("Poda");
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "---");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// ---------------------------------------------------------------- datum entry

TEST_F(HojaOperaciones, ClicSegunElTipoDeEntrada)
{
    Inserta("XCOMPRA", 2024, 355, "Orius", {"Auxiliares", "Orius"});
    bd.Ejecutar("DELETE FROM Z_DATOS_OPC WHERE TIPOOPC = 'XCOMPRA'");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('XCOMPRA', 1, 'abonos')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('XCOMPRA', 1, 'Auxiliares')");
    bd.Ejecutar("INSERT INTO Z_DATOS_OPC (TIPOOPC, CODDATO, DESCDATO) VALUES ('XCOMPRA', 5, 'kg')");
    bd.Ejecutar("DELETE FROM Z_AGENTESBIO2");   // an empty list of biological-control agents
    frmMain* f = Abre(6);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "XCOMPRA");
    f->mnuAbrirBD_Click();
    const QString sin = "(Sin dato - Borrar dato)", anade = "(Añadir dato a lista)";

    struct Caso {
        int dato;
        float tipo;          // forced entry type (0: the one of the definition)
        bool abierta;
        QStringList lineas;  // empty: no list opens
        QString seleccion;
        QStringList mensajes;
    };
    const Caso casos[] = {
        // own value list, open: sorted case ignored, the box's value selected
        {1, 0, true, {anade, sin, "abonos", "Auxiliares"}, "Auxiliares", {}},
        // typed data open nothing
        {2, 0, false, {}, {}, {}},
        {4, 0, false, {}, {}, {}},
        // a closed list without values still opens with its first line
        {5, 5, false, {sin, "kg"}, sin, {}},
        {6, 10, false, {sin, "No", "Si"}, sin, {}},
        {7, 7, false, {}, {}, {"Código entrada 7"}},
        // an empty list is offered for extension only where a list editor takes its values
        {8, 6, false, {}, {}, {}},
        {8, 511, false, {}, {}, {"La lista de este dato está vacía"}},
        {8, 700, false, {}, {}, {}},
        // the fertiliser data open the richness dialog, no list
        {8, 610, false, {}, {}, {}},
        // values of datum 1 of the type for codes 21, of LABOREO for 51
        {3, 21, false, {anade, sin, "abonos", "Auxiliares"}, anade, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("dato %1 tipo %2").arg(c.dato).arg(c.tipo).toStdString());
        f->OcultaListas();
        if (c.tipo != 0) f->TipoEntradaOpc[c.dato] = c.tipo;
        f->ListaAbiertaOpc[c.dato] = c.abierta;
        ui::GuionUI guion;
        for (const auto& m : c.mensajes) guion.MsgBox(m, ui::vbNo);
        int riqueza = 0;
        guion.Ventana("frmFertiliz", [&](QDialog& d) {
            ++riqueza;
            static_cast<frmFertiliz&>(d).cmdCancelar->click();
            return 0;
        });
        f->txtDOpc_Click(c.dato);
        EXPECT_EQ(riqueza, c.tipo == 610 ? 1 : 0);
        EXPECT_EQ(f->DatoActual, c.dato);
        if (c.lineas.isEmpty()) {
            EXPECT_TRUE(f->lstOpc->isHidden());
        } else {
            EXPECT_FALSE(f->lstOpc->isHidden());
            EXPECT_EQ(Lineas(f->lstOpc), c.lineas);
            ASSERT_NE(f->lstOpc->currentItem(), nullptr);
            EXPECT_EQ(f->lstOpc->currentItem()->text(), c.seleccion);
        }
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }

    // "(Añadir dato a lista)" opens the list editor, then the datum's list again
    f->OcultaListas();
    f->TipoEntradaOpc[1] = 5;
    f->ListaAbiertaOpc[1] = true;
    ui::GuionUI guion;
    int editor = 0;
    guion.Ventana("frmOpenList", [&](QDialog&) {
        ++editor;
        return 0;
    });
    f->txtDOpc_Click(1);
    ASSERT_FALSE(f->lstOpc->isHidden());
    f->lstOpc->setCurrentRow(int(Lineas(f->lstOpc).indexOf(anade)));
    f->lstOpc_DblClick();
    EXPECT_EQ(editor, 1);
    EXPECT_FALSE(f->lstOpc->isHidden());
    EXPECT_EQ(f->DatoActual, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(HojaOperaciones, ListaElegidaConIntroYPosicionDeLaLista)
{
    Inserta("INCID01", 2024, 300, "Granizo", {"Granizo", "10", "", "si"});
    frmMain* f = Abre(6);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "INCID01");
    f->mnuAbrirBD_Click();
    // yes/no list: the lower-case value selects "Si"; the list opens downwards from the box
    f->txtDOpc_Click(4);
    ASSERT_FALSE(f->lstOpc->isHidden());
    EXPECT_EQ(f->lstOpc->currentItem()->text(), "Si");
    const QRect caja(f->txtDOpc[4]->mapTo(f->fraDatos[2], QPoint(0, 0)), f->txtDOpc[4]->size());
    EXPECT_EQ(f->lstOpc->geometry().top(), caja.top());
    EXPECT_EQ(f->lstOpc->geometry().left(), caja.left());
    EXPECT_EQ(f->lstOpc->width(), caja.width());
    f->lstOpc->setCurrentRow(0);   // "(Sin dato - Borrar dato)"
    Tecla(f->lstOpc, Qt::Key_Return);
    EXPECT_TRUE(f->lstOpc->isHidden());
    EXPECT_EQ(f->DatoActual, 5);   // on to the next datum
    f->mnuCerrarBD_Click();
    EXPECT_TRUE(Lee("INCID01", 2024300, "DATO4").isNull());

    // a box too low on the sheet for the list under it opens its list upwards
    f->mnuAbrirBD_Click();
    f->fraDatos[2]->setFixedHeight(caja.bottom() + f->lstOpc->height() / 2);
    QApplication::processEvents();
    f->txtDOpc_Click(4);
    EXPECT_EQ(f->lstOpc->geometry().bottom(), std::max(caja.bottom(), f->lstOpc->height() - 1));
    Tecla(f->lstOpc, Qt::Key_Escape);
    EXPECT_TRUE(f->lstOpc->isHidden());
}

TEST_F(HojaOperaciones, TeclasFiltradasFlechasYSuprimir)
{
    Inserta("INCID01", 2024, 300, "Granizo", {"Granizo", "", "", "Si"});
    frmMain* f = Abre(6);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    gSepDecimal = ",";
    // datum 2 decimal, datum 3 decimal: "." and "," become the decimal comma once
    Teclea(f->txtDOpc[2], "1.5,2x");
    EXPECT_EQ(f->txtDOpc[2]->text(), "1,52");
    {
        // Delete is an editing key in a numeric box, not a character to filter
        f->txtDOpc[2]->setCursorPosition(0);
        QKeyEvent supr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
        QApplication::sendEvent(f->txtDOpc[2], &supr);
        EXPECT_EQ(f->txtDOpc[2]->text(), ",52");
    }
    // arrows move by row; Enter in a typed box moves on as well
    f->DatoActual = 2;
    Tecla(f->txtDOpc[2], Qt::Key_Down);
    EXPECT_EQ(f->DatoActual, 3);
    Tecla(f->txtDOpc[3], Qt::Key_Up);
    EXPECT_EQ(f->DatoActual, 2);
    Tecla(f->txtDOpc[2], Qt::Key_Return);
    EXPECT_EQ(f->DatoActual, 3);
    // Delete clears a chosen datum after asking; a typed one is not asked about
    ui::GuionUI guion;
    guion.MsgBox("¿Borrar dato seleccionado?", ui::vbYes);
    Tecla(f->txtDOpc[4], Qt::Key_Delete);
    EXPECT_TRUE(f->txtDOpc[4]->text().isEmpty());
    Tecla(f->txtDOpc[2], Qt::Key_Delete);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(HojaOperaciones, FechaDelDatoConElDialogo)
{
    Inserta("SUELTA", 2024, 264, "Nesidiocoris", {"Nesidiocoris", "", "", "", "", "", "", "", "", "01/11/2024"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "SUELTA");
    ASSERT_EQ(f->TipoEntradaOpc[10], 4.0f);
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;
    QDate inicial;
    guion.Ventana("frmIntroFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        inicial = dlg.dtpFecha->date();
        dlg.dtpFecha->setDate(QDate(2024, 12, 3));
        dlg.cmdAceptar->click();
        return 1;
    });
    f->txtDOpc_Click(10);
    EXPECT_EQ(inicial, QDate(2024, 11, 1));
    EXPECT_EQ(f->txtDOpc[10]->text(), "03/12/2024");
    EXPECT_TRUE(f->lstOpc->isHidden());
    // a cancelled dialog keeps the date
    ui::GuionUI guion2;
    guion2.Ventana("frmIntroFecha", [](QDialog& d) {
        static_cast<frmIntroFecha&>(d).cmdCancelar->click();
        return 0;
    });
    f->txtDOpc_Click(10);
    EXPECT_EQ(f->txtDOpc[10]->text(), "03/12/2024");
    // the agenda button of an empty datum asks for the datum first
    ui::GuionUI guion3;
    guion3.MsgBox("Debe introducir el dato antes");
    f->txtDOpc[8]->clear();
    f->cmdAgendaOpc[8]->click();
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(guion3.Errores().isEmpty()) << guion3.Errores().join("\n").toStdString();
    // the copy to other parcels with no operation listed
    f->tbsDatos->Selecciona(6);
    ui::GuionUI guion4;
    guion4.MsgBox("No hay ninguna Operación seleccionada");
    f->cmdMultOpc_Click();
    EXPECT_TRUE(guion4.Errores().isEmpty()) << guion4.Errores().join("\n").toStdString();
}

TEST_F(HojaOperaciones, VariedadesNecesitanLaEspecieDeLaParcela)
{
    Inserta("SIEMBRA", 2024, 249, "Pitenza", {"Trasplante", "Tomate", "Pitenza"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoEntradaOpc[3], 530.0f);
    if (gNumDatoEspecie <= 0 || gNumDatoEspecie >= int(f->txtDParc.size()))
        GTEST_SKIP() << "the parcel sheet has no species box";
    f->mnuAbrirBD_Click();
    f->txtDParc[gNumDatoEspecie]->setText("");
    ui::GuionUI guion;
    guion.MsgBox("Debe introducir antes el dato Especie en Datos Parcela");
    f->txtDOpc_Click(3);
    EXPECT_TRUE(f->lstOpc->isHidden());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}
// A calibre percentage is read as its keys read one, typed or pasted: a pasted value the keys
// could not give (decimals, a sign) is put to the user on accepting, naming the calibre, and the
// dialog stays open; cancelled, the datum keeps its text.
TEST_F(HojaOperaciones, CalibrePegadoSeLeeComoTecleado)
{
    Inserta("SUELTA", 2024, 264, "Nesidiocoris", {"Nesidiocoris", "", "1200", "", "5/ 10"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "SUELTA");
    f->mnuAbrirBD_Click();
    f->TipoEntradaOpc[5] = 9;
    for (const QString pegado : {"8,5", "-5"}) {
        SCOPED_TRACE(pegado.toStdString());
        f->txtDOpc[5]->setText("5/ 10");
        ui::GuionUI guion;
        guion.MsgBox("El valor «" + pegado + "» del dato «% Calibre 30 - 35» no se puede guardar tal cual");
        bool aceptada = true;
        guion.Ventana("frmCalibrePatata", [&](QDialog& d) {
            auto& v = static_cast<frmCalibrePatata&>(d);
            v.txtCalibre[3]->selectAll();
            v.txtCalibre[3]->insert(pegado);
            v.cmdAceptar->click();
            aceptada = d.result() == QDialog::Accepted;
            if (!aceptada) v.cmdCancelar->click();
            return d.result();
        });
        f->txtDOpc_Click(5);
        EXPECT_FALSE(aceptada);
        EXPECT_EQ(f->txtDOpc[5]->text(), "5/ 10");
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        EXPECT_EQ(guion.PasosPendientes(), 0);
    }
}

// A calibre datum opens the calibre inspection with the harvested kilograms of datum 3 and the
// datum's text; the returned percentages go into the datum, an empty answer leaves it.
TEST_F(HojaOperaciones, CalibresConElDialogoDeCalibres)
{
    Inserta("SUELTA", 2024, 264, "Nesidiocoris", {"Nesidiocoris", "", "", "", "5/ 10"});
    frmMain* f = Abre(4);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[2], "SUELTA");
    f->mnuAbrirBD_Click();
    f->TipoEntradaOpc[5] = 9;
    struct Caso {
        QString kg;            // text of datum 3
        int kgVisto;           // kilograms the dialog receives
        bool guarda;
        QString resultado;     // datum 5 afterwards
    };
    const Caso casos[] = {
        {"1200", 1200, true, "5/ 10/ 85/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0"},
        {"1200,7", 1201, true, "5/ 10/ 85/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0"},
        {"mucho", 0, true, "5/ 10/ 85/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0/ 0"},
        {"1200", 1200, false, "5/ 10"},   // leaving without saving keeps the datum
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.kg.toStdString());
        f->txtDOpc[5]->setText("5/ 10");
        f->txtDOpc[3]->setText(c.kg);
        ui::GuionUI guion;
        int kgVisto = -1;
        QString primera;
        guion.Ventana("frmCalibrePatata", [&](QDialog& d) {
            auto& v = static_cast<frmCalibrePatata&>(d);
            kgVisto = v.lblTotalKg->text().contains("sobre " + QString::number(c.kgVisto)) ? c.kgVisto : 0;
            primera = v.txtCalibre[1]->text();
            v.txtCalibre[3]->setText("85");
            if (c.guarda)
                v.cmdAceptar->click();
            else
                v.cmdCancelar->click();
            return d.result();
        });
        f->txtDOpc_Click(5);
        EXPECT_EQ(kgVisto, c.kgVisto);
        EXPECT_EQ(primera, "5");
        EXPECT_EQ(f->txtDOpc[5]->text(), c.resultado);
        EXPECT_TRUE(f->lstOpc->isHidden());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}
}  // namespace
