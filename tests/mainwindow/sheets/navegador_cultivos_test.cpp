// The record navigator and the operations sheet driven headless on the shipped examples of rice
// and sugar beet, whose sheets differ most from the vegetables and olive ones: a new record of a
// chosen type and its refusal, a sowing copied to the other parcel (with what it hands the parcel
// sheet), a change of date and its refusal, deleting, browsing with the buttons and Page Up /
// Page Down, the grid and back, a seed disinfectant entered from its list and saved, and the
// evolution chart of the samplings with one point per sampling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <array>
#include <vector>

#include "EjemploHorticolas.h"
#include "PruebaVentanaPrincipal.h"
#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/GraficoMuestreo.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {

struct ParcelaCultivo {
    const char* prov;
    const char* term;
    const char* codigo;
    const char* nombre;
};

// One crop's example: its two parcels, the operations the source parcel lists on the
// "Operaciones" tab (their DIAJES, in list order), its tillage, a free date for new records,
// the seed disinfectant data of its sowing, what a pasted sowing leaves in the target parcel's
// variety fields, and a sampling type with the points of its evolution chart.
struct CasoCopiaCultivo {
    const char* cultivo;
    int numCultivo;
    ParcelaCultivo origen, destino;
    std::vector<int> dias;
    int diaLaboreo;               // DIAJES of the source's tillage ("Pase de grada")
    QDate libre;                  // a date without operations in the campaign
    std::array<int, 4> producto;  // data of trade name, substance, richness, company of the sowing
    const char* campoVariedad;    // parcel field of the variety
    const char* variedadPegada;   // its value in the target after the sowing is pasted
    const char* codigoPegado;     // the target's DATO23 after the paste (rice's variety code)
    const char* tipoMuestreo;
    int puntos;
};
void PrintTo(const CasoCopiaCultivo& c, std::ostream* os) { *os << c.cultivo; }

const CasoCopiaCultivo kCasosCopia[] = {
    {"Arroz", 3, {"41", "902", "004-00012-01", "Tabla 7"}, {"41", "902", "004-00019-01", "Tabla 9"},
     {2024041, 2024080, 2024116, 2024126, 2024131, 2024167, 2024264}, 2024080, QDate(2024, 6, 10),
     {12, 13, 14, 15}, "DATO22", "GLEVA", "791", "B", 5},
    // sugar beet keeps the parcel's variety in its own dialog: a pasted sowing leaves it
    {"Remolacha", 8, {"11", "020", "041-00090-01", "Los Llanos"}, {"11", "006", "015-00044-01", "Vega del Guadalete"},
     {2024264, 2024284, 2024306, 2025074, 2025191}, 2024264, QDate(2025, 2, 10), {12, 14, 15, 16}, "DATO32",
     "Brahms", nullptr, "G", 5},
};

class NavegadorCultivos : public PruebaVentanaPrincipal, public ::testing::WithParamInterface<CasoCopiaCultivo> {
protected:
    void SetUp() override
    {
        PruebaVentanaPrincipal::SetUp();
        rutaBD = CopiaEjemplo(GetParam().cultivo);
        ASSERT_FALSE(rutaBD.isEmpty());
        ASSERT_EQ(bd.AbrirGrupo(rutaBD), 1);
    }
    void TearDown() override
    {
        bd.Cerrar();
        PruebaVentanaPrincipal::TearDown();
    }

    frmMain* AbreEn(const ParcelaCultivo& p, int tab = 4)
    {
        frmMain* f = PruebaVentanaPrincipal::Abre(GetParam().numCultivo);
        if (!f || !IrA(f, p.prov, p.term, kCampania, p.codigo, p.nombre)) return nullptr;
        f->tbsDatos->Selecciona(tab);
        return f;
    }

    // The stored operations of a parcel on one day, as "TYPE KEY".
    QStringList DelDia(const ParcelaCultivo& p, int diaJes)
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT TIPOMUESTREO, DATOCLAVE FROM D_OPC WHERE CODPARCELA = " +
                                     mdlSQL::Texto(p.codigo) + " AND DIAJES = " + QString::number(diaJes) +
                                     " ORDER BY TIPOMUESTREO");
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.Valor("TIPOMUESTREO").toString() + " " + rs.Valor("DATOCLAVE").toString();
        return r;
    }
    QVariant Opc(const ParcelaCultivo& p, int diaJes, const QString& tipo, const QString& campo)
    {
        Recordset rs = bd.AbreStatic("SELECT " + campo + " FROM D_OPC WHERE CODPARCELA = " + mdlSQL::Texto(p.codigo) +
                                     " AND DIAJES = " + QString::number(diaJes) + " AND TIPOMUESTREO = " +
                                     mdlSQL::Texto(tipo));
        return rs.Eof() ? QVariant(QStringLiteral("<sin fila>")) : rs.Valor(campo);
    }
    QString Parc(const ParcelaCultivo& p, const QString& campo)
    {
        Recordset rs = bd.AbreStatic("SELECT " + campo + " FROM D_PARCELAS WHERE CODPARCELA = " +
                                     mdlSQL::Texto(p.codigo) + " AND ANIO = " + QString::number(kCampania));
        return rs.Eof() ? QStringLiteral("<sin fila>") : rs.Valor(campo).toString();
    }

    // Shows the first listed operation of a type.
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
    static int Dia(frmMain* f) { return f->RecFichas[2].Valor("DIAJES").toInt(); }
    static int DiaJes(const QDate& d) { return d.year() * 1000 + d.dayOfYear(); }
    static void Tecla(QWidget* w, int tecla)
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    QString rutaBD;
    BDatos bd;
};

// The new-record dialog choosing the type and the date; when the dialog refuses them it is
// cancelled. The types it offers are listed in 'tipos'.
void ResponderNueva(ui::GuionUI& guion, const QString& tipo, const QDate& fecha, QStringList* tipos = nullptr)
{
    guion.Ventana("frmNuevaFecha", [=](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        for (int i = 0; i < dlg.cmbOpc->count(); ++i) {
            const QString t = gTiposOpc.Valor(0, dlg.cmbOpc->itemData(i).toInt());
            if (tipos) *tipos << t;
            if (t == tipo) dlg.cmbOpc->setCurrentIndex(i);
        }
        dlg.DTP1->setDate(fecha);
        dlg.cmdAceptar->click();
        if (dlg.result() != QDialog::Accepted) {
            dlg.cmdCancelar->click();
            return 0;
        }
        return 1;
    });
}

void ResponderFechaCopia(ui::GuionUI& guion, const QDate& fecha)
{
    guion.Ventana("frmIntroFecha", [fecha](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        if (!fecha.isValid()) {
            dlg.cmdCancelar->click();
            return 0;
        }
        dlg.dtpFecha->setDate(fecha);
        dlg.cmdAceptar->click();
        return 1;
    });
}

// A new operation of the type chosen on a free date is written and shown; the same type on the
// same day again is refused by the dialog and nothing more is written.
TEST_P(NavegadorCultivos, NuevaOperacionConTipoYRechazo)
{
    const CasoCopiaCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[2]->count(), int(c.dias.size()));
    f->mnuAbrirBD_Click();
    ui::GuionUI guion;
    QStringList tipos;
    ResponderNueva(guion, "RIEGO", c.libre, &tipos);
    f->cmdNuevoMuest[2]->click();
    EXPECT_TRUE(tipos.contains("SIEMBRA"));
    EXPECT_FALSE(tipos.contains("TRATFP2"));
    const int dia = DiaJes(c.libre);
    EXPECT_EQ(DelDia(c.origen, dia), QStringList({"RIEGO " + QString::number(c.libre.dayOfYear())}));
    EXPECT_EQ(Opc(c.origen, dia, "RIEGO", "CAMPAÑA").toInt(), kCampania);
    EXPECT_EQ(f->cmbFechas[2]->count(), int(c.dias.size()) + 1);
    EXPECT_EQ(f->TipoFicha[2], "RIEGO");
    EXPECT_EQ(Dia(f), dia);
    EXPECT_EQ(f->EstadoBD, 1);

    guion.MsgBox("Ya existe ");
    ResponderNueva(guion, "RIEGO", c.libre);
    f->cmdNuevoMuest[2]->click();
    EXPECT_EQ(DelDia(c.origen, dia).size(), 1);
    EXPECT_EQ(f->cmbFechas[2]->count(), int(c.dias.size()) + 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The sowing copied on one parcel and pasted on the other on a date chosen; a pasted sowing
// carries its variety into the target parcel where the crop keeps it with the sowing (rice
// also the variety's code); the same paste again is refused.
TEST_P(NavegadorCultivos, SiembraCopiadaAOtraParcela)
{
    const CasoCopiaCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(MuestraTipo(f, "SIEMBRA"));
    const QVariant variedad = f->RecFichas[2].Valor("DATO1");
    ui::GuionUI guion;
    guion.MsgBox("Ficha copiada");
    f->cmdOpcCopia[2]->click();
    ASSERT_TRUE(IrA(f, c.destino.prov, c.destino.term, kCampania, c.destino.codigo, c.destino.nombre));
    ResponderFechaCopia(guion, c.libre);
    f->cmdOpcPega[2]->click();
    const int dia = DiaJes(c.libre);
    EXPECT_EQ(Opc(c.destino, dia, "SIEMBRA", "DATO1"), variedad);
    EXPECT_EQ(Opc(c.destino, dia, "SIEMBRA", "CODIGOPT").toString(), f->CodigoPT);
    EXPECT_EQ(f->TipoFicha[2], "SIEMBRA");
    EXPECT_EQ(Dia(f), dia);
    EXPECT_EQ(Parc(c.destino, c.campoVariedad), c.variedadPegada);
    if (c.codigoPegado) {
        EXPECT_EQ(Parc(c.destino, "DATO23"), c.codigoPegado);
        EXPECT_EQ(Opc(c.destino, dia, "SIEMBRA", "DATO2").toString(), c.codigoPegado);
    }

    ResponderFechaCopia(guion, c.libre);
    guion.MsgBox("Operación repetida para esa fecha");
    f->cmdOpcPega[2]->click();
    EXPECT_EQ(DelDia(c.destino, dia).size(), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A record moved to another date keeps its data; one moved onto a day that holds the same
// operation is refused and stays where it was; deleting asks first.
TEST_P(NavegadorCultivos, CambioDeFechaRechazoYEliminar)
{
    const CasoCopiaCultivo& c = GetParam();
    const int diaExtra = c.diaLaboreo + 11;
    InsertaOpc(bd, c.origen.prov, c.origen.term, c.origen.codigo, kCampania, diaExtra / 1000, diaExtra % 1000,
               "LABOREO", "Pase de grada", {"Pase de grada"});
    frmMain* f = AbreEn(c.origen);
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    // choosing another record saves the sheet shown into its own record, not into the chosen one
    ASSERT_TRUE(f->SeleccionaRegistro(2, diaExtra, "LABOREO", "Pase de grada"));
    EXPECT_EQ(Opc(c.origen, diaExtra, "LABOREO", "DATO1").toString(), "Pase de grada");
    EXPECT_EQ(Opc(c.origen, c.dias.back(), "RECOLEC", "DATO1").toString(), "12");
    const QDate destino = QDate(c.diaLaboreo / 1000, 1, 1).addDays(c.diaLaboreo % 1000 - 1);
    ui::GuionUI guion;
    ResponderFechaCopia(guion, destino);
    guion.MsgBox("Ficha repetida para esa fecha");
    f->cmdEditFecha[2]->click();
    EXPECT_EQ(DelDia(c.origen, diaExtra), QStringList({"LABOREO Pase de grada"}));
    EXPECT_EQ(DelDia(c.origen, c.diaLaboreo), QStringList({"LABOREO Pase de grada"}));
    EXPECT_EQ(f->EstadoBD, 1);

    // a free date: moved with its data and shown
    ASSERT_TRUE(f->SeleccionaRegistro(2, diaExtra, "LABOREO", "Pase de grada"));
    ResponderFechaCopia(guion, c.libre);
    f->cmdEditFecha[2]->click();
    const int nuevo = DiaJes(c.libre);
    EXPECT_EQ(DelDia(c.origen, diaExtra), QStringList());
    EXPECT_EQ(Opc(c.origen, nuevo, "LABOREO", "DATO1").toString(), "Pase de grada");
    EXPECT_EQ(Opc(c.origen, nuevo, "LABOREO", "CAMPAÑA").toInt(), kCampania);
    EXPECT_EQ(Dia(f), nuevo);

    // delete: No keeps it, Yes removes that record only
    guion.MsgBox("¿Eliminar ficha Seleccionada?", ui::vbNo);
    f->cmdDelMuestr[2]->click();
    EXPECT_EQ(DelDia(c.origen, nuevo).size(), 1);
    guion.MsgBox("¿Eliminar ficha Seleccionada?", ui::vbYes);
    f->cmdDelMuestr[2]->click();
    EXPECT_EQ(DelDia(c.origen, nuevo), QStringList());
    EXPECT_EQ(DelDia(c.origen, c.diaLaboreo), QStringList({"LABOREO Pase de grada"}));
    EXPECT_EQ(f->cmbFechas[2]->count(), int(c.dias.size()));
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The buttons and Page Up / Page Down walk the operations in date order; the ends change nothing.
TEST_P(NavegadorCultivos, RecorrerConBotonesYTeclas)
{
    const CasoCopiaCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen);
    ASSERT_NE(f, nullptr);
    const int n = int(c.dias.size());
    ASSERT_EQ(f->cmbFechas[2]->count(), n);
    EXPECT_EQ(Dia(f), c.dias.back());
    f->cmdPrimero[2]->click();
    EXPECT_EQ(Dia(f), c.dias.front());
    f->cmdAtras[2]->click();
    EXPECT_EQ(Dia(f), c.dias.front());
    for (int i = 1; i < n; ++i) {
        f->cmdAvance[2]->click();
        EXPECT_EQ(Dia(f), c.dias[size_t(i)]) << i;
    }
    f->cmdAvance[2]->click();
    EXPECT_EQ(Dia(f), c.dias.back());
    Tecla(f->cmbFechas[2], Qt::Key_PageUp);
    EXPECT_EQ(Dia(f), c.dias[size_t(n - 2)]);
    Tecla(f->cmdDummy, Qt::Key_PageUp);
    EXPECT_EQ(Dia(f), c.dias[size_t(n - 3)]);
    Tecla(f, Qt::Key_PageDown);
    EXPECT_EQ(Dia(f), c.dias[size_t(n - 2)]);
    f->cmdUltimo[2]->click();
    Tecla(f->cmbFechas[2], Qt::Key_PageDown);
    EXPECT_EQ(Dia(f), c.dias.back());
    f->cmdPrimero[2]->click();
    Tecla(f->cmbFechas[2], Qt::Key_PageUp);
    EXPECT_EQ(Dia(f), c.dias.front());
}

// The grid of the type shown holds its operations; back in the sheet the same record shows.
TEST_P(NavegadorCultivos, RejillaYVueltaALaFicha)
{
    const CasoCopiaCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(MuestraTipo(f, "LABOREO"));
    f->optOpcModo[2]->setChecked(true);
    QWidget* marco = f->fraDatos[2];
    EXPECT_TRUE(f->MSFOpc->isVisibleTo(marco));
    EXPECT_FALSE(f->cmbFechas[2]->isVisibleTo(marco));
    ASSERT_EQ(f->FilasRejillaOpc(), 2);   // header and the one tillage
    EXPECT_EQ(f->TextoRejillaOpc(1, 0), mdlCampania::FechaDeDiaJes(c.diaLaboreo, 1));
    EXPECT_EQ(f->TextoRejillaOpc(1, 2), "Pase de grada");
    f->optOpcModo[1]->setChecked(true);
    EXPECT_FALSE(f->MSFOpc->isVisibleTo(marco));
    EXPECT_TRUE(f->cmbFechas[2]->isVisibleTo(marco));
    EXPECT_EQ(f->TipoFicha[2], "LABOREO");
    EXPECT_EQ(Dia(f), c.diaLaboreo);
}

// The sowing's seed disinfectant chosen by trade name from its list brings its substance,
// richness and company, and locking saves them with the sowing.
TEST_P(NavegadorCultivos, DesinfectanteElegidoYGuardado)
{
    const CasoCopiaCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(MuestraTipo(f, "SIEMBRA"));
    const int dia = Dia(f);
    f->mnuAbrirBD_Click();
    const auto [nombre, materia, riqueza, empresa] = c.producto;
    ui::GuionUI guion;
    f->txtDOpc_Click(nombre);
    ASSERT_FALSE(f->lstOpc->isHidden());
    const int i = int(Lineas(f->lstOpc).indexOf("Fludio Max FS"));
    ASSERT_GE(i, 0) << Lineas(f->lstOpc).join("|").toStdString();
    f->lstOpc->setCurrentRow(i);
    EXPECT_FALSE(f->pctRestricc->isHidden());   // its status beside the list
    f->lstOpc_DblClick();
    EXPECT_TRUE(f->lstOpc->isHidden());
    EXPECT_TRUE(f->pctRestricc->isHidden());
    EXPECT_EQ(f->txtDOpc[materia]->text(), "FLUDIOXONIL");
    f->mnuCerrarBD_Click();
    const struct {
        int dato;
        QString valor;
    } esperados[] = {{nombre, "Fludio Max FS"},
                     {materia, "FLUDIOXONIL"},
                     {riqueza, "2,5"},
                     {empresa, "Química Agrícola Andaluza, S.A."}};
    for (const auto& e : esperados)
        EXPECT_EQ(Opc(c.origen, dia, "SIEMBRA", "DATO" + QString::number(e.dato)).toString(), e.valor) << e.dato;
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The evolution chart of a sampling type: one point per sampling of the example.
TEST_P(NavegadorCultivos, GraficoDeMuestreosUnPuntoPorMuestreo)
{
    const CasoCopiaCultivo& c = GetParam();
    frmMain* f = AbreEn(c.origen, 2);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->FichaActual, 3);
    f->optMuestreo_Click(mdlMuestreos::IndiceMuestreo(c.tipoMuestreo));
    EXPECT_EQ(f->cmbFechas[3]->count(), c.puntos);
    EXPECT_EQ(f->GraficoActual, 1);
    GraficoMuestreo* g = f->Grafico(1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Filas(), 53);
    EXPECT_EQ(g->PuntosConValor(1), c.puntos);
    // browsing to the first sampling keeps the chart
    f->cmdPrimero[3]->click();
    EXPECT_EQ(f->Grafico(1)->PuntosConValor(1), c.puntos);
}

INSTANTIATE_TEST_SUITE_P(Cultivos, NavegadorCultivos, ::testing::ValuesIn(kCasosCopia),
                         [](const ::testing::TestParamInfo<CasoCopiaCultivo>& i) { return std::string(i.param.cultivo); });

}  // namespace
