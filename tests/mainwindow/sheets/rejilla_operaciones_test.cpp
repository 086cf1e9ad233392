// The operations grid of the main window ("Por Operacion") driven headless on the shipped
// example databases: the grid of one type for the parcel-campaign, the switch between the
// sheet and the grid, the type options, the width button, the refresh with the parcel and
// the double click that goes back to the sheet on the operation of a row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>

#include "ControlesMuertos.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {

struct Parcela {
    QString prov, term, codigo, nombre;
};

class RejillaOperaciones : public PruebaVentanaPrincipal {
protected:
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    // Copies the crop's example as the data database and opens the window on a parcel of
    // campaign 2024 with the tab "Operaciones" (4) or "Otras" (6).
    frmMain* Abre(const QString& cultivo, int numCultivo, const Parcela& p, int tab = 4)
    {
        rutaBD = CopiaEjemplo(cultivo);
        if (rutaBD.isEmpty() || bd.AbrirGrupo(rutaBD) != 1) return nullptr;
        if (preparaDatos) preparaDatos();
        frmMain* f = PruebaVentanaPrincipal::Abre(numCultivo);
        if (!f || !IrA(f, p.prov, p.term, kCampania, p.codigo, p.nombre)) return nullptr;
        f->tbsDatos->Selecciona(tab);
        return f;
    }

    // One operation of the parcel (datum n of 'datos' at index n - 1; empty = Null).
    void Inserta(const Parcela& p, const QString& tipo, int dia, const QString& clave, const QStringList& datos)
    {
        InsertaOpc(bd, p.prov, p.term, p.codigo, kCampania, kCampania, dia, tipo, clave, datos);
    }

    // The grid as it should be, read from the databases: header row then one row per
    // operation of the type in date order (date, hidden column, data by row of the type).
    QList<QStringList> RejillaEsperada(const Parcela& p, const QString& tipo)
    {
        Recordset def = gBDAux().AbreStatic("SELECT CODDATO, NORDEN, DESCDATO FROM X_OPC WHERE TIPOMUESTREO = '" +
                                            tipo + "' ORDER BY NORDEN");
        QStringList cabecera = {QString(), QString()};
        QList<int> datos;
        for (; !def.Eof(); def.MoveNext()) {
            cabecera << def.Valor("DESCDATO").toString();
            datos << def.Valor("CODDATO").toInt();
        }
        QList<QStringList> filas = {cabecera};
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODPROVINCIA = '" + p.prov + "' AND CODTERMINO = '" +
                                     p.term + "' AND CODPARCELA = '" + p.codigo + "' AND CAMPAÑA = " +
                                     QString::number(kCampania) + " AND TIPOMUESTREO = '" + tipo + "' ORDER BY DIAJES");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila = {mdlCampania::FechaDeDiaJes(rs.Valor("DIAJES").toInt(), 1), QString()};
            for (int n : datos) fila << rs.Valor("DATO" + QString::number(n)).toString();
            filas << fila;
        }
        return filas;
    }

    static QList<QStringList> Rejilla(frmMain* f)
    {
        QList<QStringList> filas;
        for (int r = 0; r < f->FilasRejillaOpc(); ++r) {
            QStringList fila;
            for (int c = 0; c < f->ColumnasRejillaOpc(); ++c) fila << f->TextoRejillaOpc(r, c);
            filas << fila;
        }
        return filas;
    }

    // Shows in the sheet the first listed operation of a type.
    static bool MuestraTipo(frmMain* f, const QString& tipo)
    {
        const int indice = mdlMuestreos::IndiceOpc(tipo);
        for (int i = 0; i < f->cmbFechas[2]->count(); ++i)
            if (f->cmbFechas[2]->itemData(i).toInt() == indice) {
                Elige(f->cmbFechas[2], i);
                return f->TipoFicha[2] == tipo;
            }
        return false;
    }

    // A double click on a grid row (1 the first operation) as the mouse gives it.
    static void DobleClic(frmMain* f, int fila)
    {
        QTableWidget* g = f->MSFOpc;
        const QRect celda = g->visualRect(g->model()->index(fila - 1, 0));
        const QPointF punto = celda.center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(t, punto, g->viewport()->mapToGlobal(punto), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &e);
        }
    }

    static bool VistaRejilla(frmMain* f)
    {
        QWidget* marco = f->fraDatos[2];
        return f->MSFOpc->isVisibleTo(marco) && f->fraTiposOpc->isVisibleTo(marco) &&
               f->cmdPanelOpc->isVisibleTo(marco) && !f->cmbFechas[2]->isVisibleTo(marco) &&
               !f->cmdNuevoMuest[2]->isVisibleTo(marco) && !f->cmdAvance[2]->isVisibleTo(marco) &&
               !f->cmdOpcCopia[2]->isVisibleTo(marco);
    }
    static bool VistaFicha(frmMain* f)
    {
        QWidget* marco = f->fraDatos[2];
        return !f->MSFOpc->isVisibleTo(marco) && !f->fraTiposOpc->isVisibleTo(marco) &&
               !f->cmdPanelOpc->isVisibleTo(marco) && f->cmbFechas[2]->isVisibleTo(marco) &&
               f->cmdNuevoMuest[2]->isVisibleTo(marco) && f->cmdAvance[2]->isVisibleTo(marco);
    }

    static constexpr int kCampania = 2024;
    std::function<void()> preparaDatos;
    QString rutaBD;
    BDatos bd;
};

const Parcela kTomateRejillaOperaciones{"04", "902", "012-00045-01-001", "Inv. Tomate Rama"};
const Parcela kPimientoRejillaOperaciones{"04", "902", "013-00102-02-001", "Invernadero Pimiento"};
const Parcela kOlivarCamino{"23", "092", "015-00210-01", "Olivar del Camino"};

// The grid of the type shown in the sheet, on each crop's example, then back to the sheet on
// the operation of a row.
TEST_F(RejillaOperaciones, RejillaDelTipoMostradoYVueltaALaFicha)
{
    struct Caso {
        QString cultivo;
        int numCultivo;
        Parcela parcela;
        QString tipo;
        int filas;   // operations of the type in the example
    };
    const Caso casos[] = {
        {"Horticolas", 10, kTomateRejillaOperaciones, "RECOLEC", 3},
        {"Horticolas", 10, kTomateRejillaOperaciones, "RIEGO", 2},
        {"Olivo", 2, kOlivarCamino, "RIEGO", 2},
        {"Olivo", 2, kOlivarCamino, "LABOREO", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.cultivo + " " + c.tipo).toStdString());
        bd.Cerrar();
        NuevoEntorno();
        ui::GuionUI guion;
        frmMain* f = Abre(c.cultivo, c.numCultivo, c.parcela);
        ASSERT_NE(f, nullptr);
        // the window opens in the sheet view
        EXPECT_TRUE(f->optOpcModo[1]->isChecked());
        EXPECT_TRUE(VistaFicha(f));
        ASSERT_TRUE(MuestraTipo(f, c.tipo));
        f->mnuAbrirBD_Click();

        f->optOpcModo[2]->setChecked(true);
        EXPECT_TRUE(VistaRejilla(f));
        const int indice = mdlMuestreos::IndiceOpc(c.tipo);
        EXPECT_EQ(f->IndTipoOpc, indice);
        EXPECT_TRUE(f->optOpc[indice]->isChecked());
        const QList<QStringList> esperada = RejillaEsperada(c.parcela, c.tipo);
        ASSERT_EQ(esperada.size(), c.filas + 1);
        EXPECT_EQ(Rejilla(f), esperada);
        EXPECT_TRUE(f->MSFOpc->isColumnHidden(1));
        // the date column shows a whole date
        EXPECT_GE(f->MSFOpc->columnWidth(0), f->MSFOpc->fontMetrics().horizontalAdvance("00/00/0000"));
        // in the grid view every control a user reaches does something
        EXPECT_EQ(ControlesMuertos(f), QStringList());

        // a double click on the last row shows its operation in the sheet
        DobleClic(f, c.filas);
        EXPECT_TRUE(f->optOpcModo[1]->isChecked());
        EXPECT_TRUE(VistaFicha(f));
        EXPECT_EQ(f->TipoFicha[2], c.tipo);
        EXPECT_TRUE(f->cmbFechas[2]->currentText().contains(esperada[c.filas][0]));
        EXPECT_EQ(mdlCampania::FechaDeDiaJes(f->RecFichas[2].Valor("DIAJES").toInt(), 1), esperada[c.filas][0]);
        EXPECT_EQ(f->EstadoBD, 1);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        delete f;
    }
}

// Rows and cells of the grid on data written for the test: empty data, a type without
// operations, two operations of one day, the header row and the width button.
TEST_F(RejillaOperaciones, FilasCeldasYDobleClic)
{
    preparaDatos = [this] {
        bd.Ejecutar("DELETE FROM D_OPC WHERE CODPROVINCIA = '04' AND CODTERMINO = '902'");
        Inserta(kTomateRejillaOperaciones, "RIEGO", 260, "260", {"Goteo", "Pozo", "14"});
        Inserta(kTomateRejillaOperaciones, "RIEGO", 254, "254", {"Goteo", "", "12"});
        Inserta(kTomateRejillaOperaciones, "RIEGO", 254, "254b", {"Aspersión", "Balsa", "9"});
        Inserta(kTomateRejillaOperaciones, "LABOREO", 241, "Fresado", {"Fresado"});
    };
    ui::GuionUI guion;
    frmMain* f = Abre("Horticolas", 10, kTomateRejillaOperaciones);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(MuestraTipo(f, "RIEGO"));
    f->optOpcModo[2]->setChecked(true);
    const QList<QStringList> rejilla = Rejilla(f);
    ASSERT_EQ(rejilla.size(), 4);
    EXPECT_EQ(rejilla[0].mid(2, 3), QStringList({"Sistema de riego", "Origen del agua", "Volumen aplicado (m³/1000 m²)"}))
        << rejilla[0].join("|").toStdString();
    // date order; the empty datum is an empty cell
    EXPECT_EQ(rejilla[1].mid(0, 5), QStringList({"10/09/24", "", "Goteo", "", "12"}));
    EXPECT_EQ(rejilla[2].mid(0, 5), QStringList({"10/09/24", "", "Aspersión", "Balsa", "9"}));
    EXPECT_EQ(rejilla[3].mid(0, 5), QStringList({"16/09/24", "", "Goteo", "Pozo", "14"}));

    // a double click with no row chosen (the header row) does nothing
    const int antes = f->cmbFechas[2]->currentIndex();
    f->MSFOpc->setCurrentCell(-1, -1);
    f->MSFOpc_DblClick();
    EXPECT_TRUE(VistaRejilla(f));
    EXPECT_EQ(f->cmbFechas[2]->currentIndex(), antes);

    // two operations of one day: the one whose first datum is the row's
    DobleClic(f, 2);
    EXPECT_TRUE(VistaFicha(f));
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "254b");
    EXPECT_EQ(f->txtDOpc[1]->text(), "Aspersión");
    f->optOpcModo[2]->setChecked(true);
    DobleClic(f, 1);
    EXPECT_EQ(f->RecFichas[2].Valor("DATOCLAVE").toString(), "254");

    // a type without operations: the header row only, with its captions
    f->optOpcModo[2]->setChecked(true);
    const int siembra = mdlMuestreos::IndiceOpc("SIEMBRA");
    f->optOpc[siembra]->setChecked(true);
    EXPECT_EQ(f->IndTipoOpc, siembra);
    EXPECT_EQ(f->FilasRejillaOpc(), 1);
    EXPECT_EQ(f->ColumnasRejillaOpc(), gTiposOpc.Valor(5, siembra).toInt() + 2);
    EXPECT_FALSE(f->TextoRejillaOpc(0, 2).isEmpty());

    // the width button: over the type options and back
    QApplication::processEvents();
    const int estrecha = f->MSFOpc->width();
    QList<bool> tipos;
    QList<bool> masAncha;
    for (int i = 0; i < 3; ++i) {
        f->cmdPanelOpc->click();
        QApplication::processEvents();
        tipos << f->fraTiposOpc->isVisibleTo(f->fraDatos[2]);
        masAncha << (f->MSFOpc->width() > estrecha);
    }
    EXPECT_EQ(tipos, QList<bool>({false, true, false}));
    EXPECT_EQ(masAncha, QList<bool>({true, false, true}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    delete f;
}

// The grid follows the parcel-campaign shown, in both views, and the type options follow the
// tab "Otras".
TEST_F(RejillaOperaciones, SeRehaceConLaParcelaYConLaPestania)
{
    ui::GuionUI guion;
    frmMain* f = Abre("Horticolas", 10, kTomateRejillaOperaciones);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(MuestraTipo(f, "RECOLEC"));
    f->optOpcModo[2]->setChecked(true);
    EXPECT_EQ(Rejilla(f), RejillaEsperada(kTomateRejillaOperaciones, "RECOLEC"));
    ASSERT_TRUE(IrA(f, kPimientoRejillaOperaciones.prov, kPimientoRejillaOperaciones.term, kCampania, kPimientoRejillaOperaciones.codigo, kPimientoRejillaOperaciones.nombre));
    EXPECT_TRUE(VistaRejilla(f));
    EXPECT_EQ(Rejilla(f), RejillaEsperada(kPimientoRejillaOperaciones, "RECOLEC"));

    // in the sheet view the grid is rebuilt too, on the type it shows
    f->optOpcModo[1]->setChecked(true);
    ASSERT_TRUE(IrA(f, kTomateRejillaOperaciones.prov, kTomateRejillaOperaciones.term, kCampania, kTomateRejillaOperaciones.codigo, kTomateRejillaOperaciones.nombre));
    EXPECT_TRUE(VistaFicha(f));
    EXPECT_EQ(Rejilla(f), RejillaEsperada(kTomateRejillaOperaciones, "RECOLEC"));

    // tab "Otras" (empty here) with a grid type that is not one of its three: the first of them
    bd.Ejecutar("DELETE FROM D_OPC WHERE CODPARCELA = '" + kTomateRejillaOperaciones.codigo +
                "' AND (TIPOMUESTREO = 'INCID01' OR TIPOMUESTREO LIKE 'X*')");
    f->tbsDatos->Selecciona(6);
    ASSERT_EQ(f->cmbFechas[2]->count(), 0);
    const int n = int(f->optOpc.size());
    f->optOpcModo[2]->setChecked(true);
    EXPECT_EQ(f->IndTipoOpc, n - 3);
    EXPECT_TRUE(f->optOpc[n - 3]->isChecked());
    EXPECT_EQ(Rejilla(f), RejillaEsperada(kTomateRejillaOperaciones, gTiposOpc.Valor(0, n - 3)));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    delete f;
}

// The columns follow the row of each datum in the type's definition, not its number.
TEST_F(RejillaOperaciones, ColumnasPorFilaDeLaDefinicion)
{
    ui::GuionUI guion;
    frmMain* f = Abre("Olivo", 2, kOlivarCamino);
    ASSERT_NE(f, nullptr);
    // origin of the water first, irrigation system second
    gBDAux().Ejecutar("UPDATE X_OPC SET NORDEN = 99 WHERE TIPOMUESTREO = 'RIEGO' AND CODDATO = 1");
    gBDAux().Ejecutar("UPDATE X_OPC SET NORDEN = 1 WHERE TIPOMUESTREO = 'RIEGO' AND CODDATO = 2");
    gBDAux().Ejecutar("UPDATE X_OPC SET NORDEN = 2 WHERE TIPOMUESTREO = 'RIEGO' AND CODDATO = 1");
    bd.Ejecutar("UPDATE D_OPC SET DATO2 = 'Pozo' WHERE TIPOMUESTREO = 'RIEGO' AND CODPARCELA = '" + kOlivarCamino.codigo +
                "' AND DIAJES = 2025191");
    ASSERT_TRUE(MuestraTipo(f, "RIEGO"));
    f->optOpcModo[2]->setChecked(true);
    const QList<QStringList> rejilla = Rejilla(f);
    ASSERT_EQ(rejilla.size(), 3);
    EXPECT_EQ(rejilla[0].mid(2, 2), QStringList({"Origen del agua", "Sistema de riego"}));
    EXPECT_EQ(rejilla[1].mid(2, 2), QStringList({"Comunidad de regantes", "Goteo"}));
    EXPECT_EQ(rejilla[2].mid(2, 2), QStringList({"Pozo", "Goteo"}));
    // the double click compares the row's first datum with the box of that datum
    DobleClic(f, 1);
    EXPECT_TRUE(VistaFicha(f));
    EXPECT_EQ(f->RecFichas[2].Valor("DIAJES").toInt(), 2025125);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    delete f;
}

// A click on the frame of the type options or on a parcel caption closes the open list.
TEST_F(RejillaOperaciones, ClicEnElMarcoDeTiposCierraLaLista)
{
    ui::GuionUI guion;
    frmMain* f = Abre("Horticolas", 10, kTomateRejillaOperaciones);
    ASSERT_NE(f, nullptr);
    f->optOpcModo[2]->setChecked(true);
    f->lstOpc->show();
    QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(f->fraTiposOpc, &pulsa);
    EXPECT_TRUE(f->lstOpc->isHidden());

    f->tbsDatos->Selecciona(1);
    f->lstPar->show();
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(f->lblDParc[1], &suelta);
    EXPECT_TRUE(f->lstPar->isHidden());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    delete f;
}

}  // namespace
