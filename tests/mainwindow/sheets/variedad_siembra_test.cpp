// Choosing the variety of a rice sowing: its code and seed type fill the sowing, and the
// parcel-campaign keeps the variety and its code.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {

// Parcel "Tabla 7" of the rice example, sown with GLEVA (code 791) in 2024.
const QString kProvSiembra = "41", kTermSiembra = "902", kParcSiembra = "004-00012-01", kNombreSiembra = "Tabla 7";

// Fixture on a private copy of the rice example. It keeps its own connection open beside the
// window, so a test compares what the boxes show with what the tables hold. The helpers split the
// user's path: one opens the window on an operation, the next unlocks it and picks a variety, and
// the test itself locks the sheet to save.
class VariedadSiembra : public PruebaVentanaPrincipal {
protected:
    // A fatal assertion here makes the framework skip the test body, so no test runs without the
    // copy or the connection.
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        rutaBD = CopiaEjemplo("Arroz");
        ASSERT_FALSE(rutaBD.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(rutaBD), 1);
        // a variety whose code is still provisional
        bd.Ejecutar("INSERT INTO Z_VARIEDADES (ESPECIE, VARIEDAD, TIPOSEMILLA, TIPOOPC, CODDATO, CODIGO) "
                    "VALUES ('Arroz', 'OLIMPO', 'INDICA', 'SIEMBRA', 1, '?pendiente')");
    }
    void TearDown() override
    {
        // The connection is closed before the base fixture takes down its own part, the reverse of
        // the order in SetUp.
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    QVariant Parcela(const QString& campo)
    {
        // A missing row gives the text "<sin fila>" and not a null, so a check that a datum was
        // emptied fails when the row itself is gone.
        Recordset rs = bd.AbreStatic("SELECT " + campo + " FROM D_PARCELAS WHERE CODPARCELA = '" + kParcSiembra +
                                     "' AND ANIO = 2024");
        return rs.Eof() ? QVariant(QStringLiteral("<sin fila>")) : rs.Valor(campo);
    }
    QVariant Siembra(const QString& campo)
    {
        return Operacion("SIEMBRA", campo);
    }
    // The operation type separates a sowing from a resowing of the same parcel; only the first row
    // found in 2024 is read.
    QVariant Operacion(const QString& tipo, const QString& campo)
    {
        Recordset rs = bd.AbreStatic("SELECT " + campo + " FROM D_OPC WHERE CODPARCELA = '" + kParcSiembra +
                                     "' AND TIPOMUESTREO = '" + tipo + "' AND ANIO = 2024");
        return rs.Eof() ? QVariant(QStringLiteral("<sin fila>")) : rs.Valor(campo);
    }

    // Opens the window on the parcel's operation of that type (locked).
    frmMain* AbreSiembra(const QString& tipo = QStringLiteral("SIEMBRA"))
    {
        frmMain* f = PruebaVentanaPrincipal::Abre(3);
        if (!f || !IrA(f, kProvSiembra, kTermSiembra, 2024, kParcSiembra, kNombreSiembra)) return nullptr;
        f->tbsDatos->Selecciona(4);
        // The type is known only once a date has been chosen, so each is tried in turn. The first
        // match stays selected for the steps that follow; with none the result is null.
        for (int i = 0; i < f->cmbFechas[2]->count(); ++i) {
            Elige(f->cmbFechas[2], i);
            if (f->TipoFicha[2] == tipo) return f;
        }
        return nullptr;
    }
    // Unlocks the window and takes 'linea' from the list of the sowing's variety.
    static bool EligeVariedad(frmMain* f, const QString& linea)
    {
        f->mnuAbrirBD_Click();
        if (f->EstadoBD != 1) return false;
        // Box 1 holds the variety, and clicking it must bring up the list; a list still hidden
        // ends the attempt.
        f->txtDOpc_Click(1);
        if (f->lstOpc->isHidden()) return false;
        // The whole line has to match; an absent one gives -1 and nothing is chosen.
        const int fila = int(Lineas(f->lstOpc).indexOf(linea));
        if (fila < 0) return false;
        f->lstOpc->setCurrentRow(fila);
        f->lstOpc_DblClick();
        // Success means the double click also closed the list. The sheet is left unlocked, so the
        // caller must lock it to store the sowing.
        return f->lstOpc->isHidden();
    }

    QString rutaBD;
    BDatos bd;
};

TEST_F(VariedadSiembra, LaVariedadElegidaPasaALaSiembraYALaParcela)
{
    // The parcel's code has its own column because an empty code differs by place: OLIMPO, stored
    // as "?pendiente", shows "" in the box but is null in the parcel record.
    struct Caso {
        QString variedad, codigo, semilla;
        QVariant codigoParcela;
    } casos[] = {
        {"PUNTAL", "745", "JAPONICA", "745"},
        {"OLIMPO", "", "INDICA", QVariant()},   // a provisional code is written as empty
    };
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    // The queries below name DATO22 directly, so this confirms it is the column the program uses
    // for the variety.
    ASSERT_EQ(gDatoVariedad, "DATO22");
    // Both cases share one window: OLIMPO is chosen over PUNTAL, so its pass also proves that the
    // earlier 745 is cleared and not left behind.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.variedad.toStdString());
        ASSERT_TRUE(EligeVariedad(f, c.variedad));
        EXPECT_EQ(f->txtDOpc[1]->text(), c.variedad);
        EXPECT_EQ(f->txtDOpc[2]->text(), c.codigo);
        EXPECT_EQ(f->txtDOpc[6]->text(), c.semilla);
        // the parcel record is written at once
        EXPECT_EQ(Parcela("DATO22").toString(), c.variedad);
        EXPECT_EQ(Parcela("DATO23"), c.codigoParcela);
        f->mnuCerrarBD_Click();   // locking saves the sowing
        EXPECT_EQ(Siembra("DATO1").toString(), c.variedad);
        // An empty code is expected in the sowing as null, not as an empty text.
        EXPECT_EQ(Siembra("DATO2"), c.codigo.isEmpty() ? QVariant() : QVariant(c.codigo));
        EXPECT_EQ(Siembra("DATO6").toString(), c.semilla);
        // Read again after locking, to show that saving the sowing does not alter the parcel.
        EXPECT_EQ(Parcela("DATO22").toString(), c.variedad);
        EXPECT_EQ(Parcela("DATO23"), c.codigoParcela);
    }
}

// Deleting the variety also deletes its code and seed type, and leaves the parcel as it was.
TEST_F(VariedadSiembra, BorrarLaVariedadBorraCodigoYTipoDeSemilla)
{
    frmMain* f = AbreSiembra();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(EligeVariedad(f, "(Sin dato - Borrar dato)"));
    f->mnuCerrarBD_Click();
    for (const char* c : {"DATO1", "DATO2", "DATO6"}) EXPECT_TRUE(Siembra(c).isNull()) << c;
    EXPECT_EQ(Siembra("DATO3").toString(), "180");   // another datum stays
    EXPECT_EQ(Parcela("DATO22").toString(), "GLEVA");
    EXPECT_EQ(Parcela("DATO23").toString(), "791");
}

// A resowing fills the code and seed type but leaves the parcel's variety as sown.
TEST_F(VariedadSiembra, LaResiembraNoCambiaLaParcela)
{
    const auto c = mdlCampania::ColumnasDeDia(160, 2024, 2024);
    // The row goes in before the window opens, so that it is among the dates offered. The
    // three-text arg fills every repeat of its markers, giving CODIGOPT "41-902-004-00012-01"; the
    // later calls fill %4 to %7 in order.
    bd.Ejecutar(QString("INSERT INTO D_OPC (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, DIAJUL, "
                        "DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE) VALUES ('%1', '%2', '%3', "
                        "'%1-%2-%3', 2024, 2024, 160, %4, %5, %6, %7, 'RESIEMB', 'Resiembra')")
                    .arg(kProvSiembra, kTermSiembra, kParcSiembra)
                    .arg(c.DIAJES)
                    .arg(c.DIAJUT)
                    .arg(c.DIAORD)
                    .arg(c.DIAOR2));
    frmMain* f = AbreSiembra("RESIEMB");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(EligeVariedad(f, "PUNTAL"));
    EXPECT_EQ(f->txtDOpc[2]->text(), "745");
    EXPECT_EQ(f->txtDOpc[6]->text(), "JAPONICA");
    f->mnuCerrarBD_Click();
    EXPECT_EQ(Operacion("RESIEMB", "DATO1").toString(), "PUNTAL");
    EXPECT_EQ(Operacion("RESIEMB", "DATO2").toString(), "745");
    EXPECT_EQ(Parcela("DATO22").toString(), "GLEVA");
    EXPECT_EQ(Parcela("DATO23").toString(), "791");
}

// The type of garlic chosen in a sowing is kept with the parcel, when the datum's caption reads
// "Tipo de Ajo" as written (not in capitals).
class TipoDeAjo : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<const char*> {};

TEST_P(TipoDeAjo, SeGuardaEnLaParcelaSegunElTitulo)
{
    const QString titulo = GetParam();
    const QString ruta = CopiaEjemplo("Ajo");
    ASSERT_FALSE(ruta.isEmpty());
    {
        frmMain* f = PruebaVentanaPrincipal::Abre(15);
        ASSERT_NE(f, nullptr);
        // The caption is changed before going to the parcel, so the sheet is loaded with the title
        // under test.
        gBDAux().Ejecutar("UPDATE X_OPC SET DESCDATO = '" + titulo + "' WHERE TIPOMUESTREO = 'SIEMBRA' AND CODDATO = 2");
        ASSERT_TRUE(IrA(f, "14", "040", 2024, "008-00066-01", "La Noria"));
        f->tbsDatos->Selecciona(4);
        bool hallada = false;
        for (int i = 0; i < f->cmbFechas[2]->count() && !hallada; ++i) {
            Elige(f->cmbFechas[2], i);
            hallada = f->TipoFicha[2] == "SIEMBRA";
        }
        ASSERT_TRUE(hallada);
        f->mnuAbrirBD_Click();
        ASSERT_EQ(f->EstadoBD, 1);
        f->txtDOpc_Click(2);
        ASSERT_FALSE(f->lstOpc->isHidden());
        // Takes the first real value, passing over entries in parentheses such as the one that
        // deletes the datum. The capitals case proves something only if the chosen line differs
        // from what the parcel already held.
        int fila = -1;
        const QStringList lineas = Lineas(f->lstOpc);
        for (int i = 0; i < lineas.size() && fila < 0; ++i)
            if (!lineas[i].startsWith('(') && lineas[i] != "Ajo blanco") fila = i;
        ASSERT_GE(fila, 0);
        const QString elegida = lineas[fila];
        f->lstOpc->setCurrentRow(fila);
        f->lstOpc_DblClick();
        f->mnuCerrarBD_Click();
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        Recordset rs = bd.AbreStatic("SELECT DATO32 FROM D_PARCELAS WHERE CODPARCELA = '008-00066-01' AND ANIO = 2024");
        ASSERT_FALSE(rs.Eof());
        const QString guardado = rs.Valor("DATO32").toString();
        rs.Close();
        bd.Cerrar();
        // With "TIPO DE AJO" the choice must not reach DATO32, although the same steps were
        // followed.
        if (titulo == "Tipo de Ajo")
            EXPECT_EQ(guardado, elegida);
        else
            EXPECT_NE(guardado, elegida);
    }
}
INSTANTIATE_TEST_SUITE_P(Titulos, TipoDeAjo, ::testing::Values("Tipo de Ajo", "TIPO DE AJO"));

}   // namespace
