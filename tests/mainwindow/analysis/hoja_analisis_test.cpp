// The analyses sheet of the main window: its layout from the definition rows and the columns
// each box fills, the record list, showing and saving a record, the choice lists of the header
// and qualifier boxes with the residue limits, and the choice of the analyses' source.
#include <QApplication>
#include <functional>
#include <QLabel>
#include <QAbstractButton>
#include <QTest>
#include <QDateEdit>
#include <QImage>
#include <QListWidget>
#include <QTableView>

#include "../samplings/PruebaMuestreos.h"
#include "Disposicion.h"
#include "Legibilidad.h"
#include "core/mdlSQL.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Controles.h"
#include "lists/RejillaListas.h"
#include "lists/frmOpenList.h"
#include "mainwindow/sheets/frmNuevaFecha.h"

using namespace mdlVariables;

namespace {

class HojaAnalisis : public PruebaMuestreos {
protected:
    // Opens the vegetables example on the tomato parcel and shows the analyses tab.
    frmMain* AbreAnalisis()
    {
        frmMain* f = Abre(kTomate, false);
        if (f) f->tbsDatos->Selecciona(5);
        return f;
    }
    // Opens crop n's example in a fresh world and shows the analyses tab.
    frmMain* AbreAnalisisDe(int n)
    {
        const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
        NuevoEntorno();
        mdlConfig::ReiniciaAjustes();
        SaveSetting("Ulvera", cultivo, "BDRemind", "True");
        if (CopiaEjemplo(cultivo).isEmpty()) return nullptr;
        frmMain* f = PruebaVentanaPrincipal::Abre(n);
        if (f) f->tbsDatos->Selecciona(5);
        return f;
    }
    // A definition row of a test type in the common auxiliary database.
    static void Define(const QString& tipo, const QString& cod, int filaEti, const QString& desc, int filaDato,
                       int posX, int tipoEnt, int posX2 = 0, int tipoEnt2 = 0)
    {
        gBDComun().Ejecutar(QString("INSERT INTO X_ANALISIS (TIPOMUESTREO, CODDATO, FILAETI, DESCDATO, POSXETI, "
                                    "LONGETI, FILADATO, POSXDATO, LONGDATO, TIPOENTRADA, POSXDATO2, LONGDATO2, "
                                    "TIPOENTRADA2, CAMPOAGENDA) VALUES (%1, %2, %3, %4, 195, 2900, %5, %6, 1150, %7, "
                                    "%8, 1450, %9, 0)")
                                .arg(mdlSQL::Texto(tipo), mdlSQL::Texto(cod))
                                .arg(filaEti)
                                .arg(mdlSQL::Texto(desc))
                                .arg(filaDato)
                                .arg(posX)
                                .arg(tipoEnt)
                                .arg(posX2)
                                .arg(tipoEnt2));
    }
    // The test type "PRUEBA": header datum 3 unused, further data 9 and 11 (10 unused), value
    // rows with and without qualifier, a title, and qualifiers chosen from lists.
    static void DefinePrueba()
    {
        const char* cab[8] = {"Nº de boletín", "Fecha toma", "-", "Laboratorio", "Referencia", "Material",
                              "Método", "Observaciones"};
        const int tipos[8] = {1, 4, 1, 5, 1, 5, 5, 1};
        for (int k = 0; k < 8; ++k)
            Define("PRUEBA", QString("B0%1").arg(k + 1), 1 + k / 4, QString::fromUtf8(cab[k]), 1 + k / 4, 1510,
                   tipos[k]);
        Define("PRUEBA", "C01", 3, "Lote", 3, 1510, 2);
        Define("PRUEBA", "C02", 3, "-", 3, 4370, 1);
        Define("PRUEBA", "C03", 3, "Residuo", 3, 7230, 1000);
        Define("PRUEBA", "V01", 5, "Con nivel", 5, 3110, 3, 4275, 80);
        Define("PRUEBA", "V02", 6, "Sin nivel", 6, 3110, 3);
        Define("PRUEBA", "V03", 7, "Con resultado", 7, 3110, 3, 4275, 81);
        Define("PRUEBA", "V04", 8, "Solo nivel", 8, 0, 0, 4275, 3);
        Define("PRUEBA", "Z01", 4, "TÍTULO", 0, 0, 0);
    }
    // One D_ANALISIS row of the tomato parcel in campaign 2024.
    void InsertaAnalisis(const QString& tipo, int dia, const QString& datoB1)
    {
        const auto c = mdlCampania::ColumnasDeDia(dia, 2024, kCampania);
        bd.Ejecutar(QString("INSERT INTO D_ANALISIS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, "
                            "DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOB1) VALUES ('%1', '%2', '%3', "
                            "'%1-%2-%3', %4, 2024, %5, %6, %7, %8, %9, %10, %11)")
                        .arg(kTomate.prov, kTomate.term, kTomate.parc)
                        .arg(kCampania)
                        .arg(dia)
                        .arg(c.DIAJES)
                        .arg(c.DIAJUT)
                        .arg(c.DIAORD)
                        .arg(c.DIAOR2)
                        .arg(mdlSQL::Texto(tipo), mdlSQL::Texto(datoB1)));
    }
    QVariant LeeAnalisis(int diaJes, const QString& col)
    {
        Recordset rs = bd.AbreStatic("SELECT " + col + " FROM D_ANALISIS WHERE CODPARCELA = '" + kTomate.parc +
                                     "' AND DIAJES = " + QString::number(diaJes));
        if (rs.Eof()) return QVariant(QStringLiteral("<sin fila>"));
        return rs.Valor(col);
    }
    static QStringList ItemsLista(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    static QString Actual(QListWidget* l) { return l->currentItem() ? l->currentItem()->text() : QString(); }
};

// ---------------------------------------------------------------- layout

TEST_F(HojaAnalisis, DefinicionAsignaCajasYColumnas)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->txtDAnalisisB.size(), 13u);
    ASSERT_EQ(f->txtDAnalisisV.size(), 26u);
    ASSERT_EQ(f->txtDAnalisisT.size(), 26u);
    ASSERT_EQ(f->lblDAnalisis.size(), 31u);
    // the model's eight header data go two to a row in its order (along its rows, then down):
    // the boxes of a column lined up, each caption left of its box on its row; its laboratory
    // row asks for an agenda button beside its box
    const auto& B = f->txtDAnalisisB;
    const auto& LB = f->lblDAnalisisB;
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(LB[k]->y(), B[k]->y());
        EXPECT_LT(LB[k]->geometry().right(), B[k]->x());
        if (k % 2 == 0) {
            EXPECT_EQ(B[k]->y(), B[k - 1]->y());
            EXPECT_GT(LB[k]->x(), B[k - 1]->geometry().right());
        }
        if (k > 2) {
            EXPECT_EQ(B[k]->x(), B[k - 2]->x());
            EXPECT_GE(B[k]->y(), B[k - 2]->geometry().bottom());
        }
    }
    ASSERT_NE(f->cmdAgendaAnal[4], nullptr);
    EXPECT_NEAR(f->cmdAgendaAnal[4]->x(), f->txtDAnalisisB[4]->geometry().right(), 1);
    EXPECT_EQ(f->cmdAgendaAnal[1], nullptr);

    DefinePrueba();
    f->CreaFichaAnalisis("PRUEBA");
    struct Caso {
        const std::vector<QLineEdit*>* cajas;
        int n;
        bool visible;
        int tipo;
        const char* puntero;
    };
    const Caso casos[] = {
        {&f->txtDAnalisisB, 9, true, 2, "ESCRIT"},     {&f->txtDAnalisisB, 10, false, 0, ""},
        {&f->txtDAnalisisB, 11, true, 1000, "PULSAR"}, {&f->txtDAnalisisB, 12, false, 0, ""},
        {&f->txtDAnalisisV, 1, true, 3, "ESCRIT"},     {&f->txtDAnalisisV, 2, true, 3, "ESCRIT"},
        {&f->txtDAnalisisV, 3, true, 3, "ESCRIT"},     {&f->txtDAnalisisV, 4, false, 0, ""},
        {&f->txtDAnalisisT, 1, true, 80, "PULSAR"},    {&f->txtDAnalisisT, 2, true, 81, "PULSAR"},
        {&f->txtDAnalisisT, 3, true, 3, "ESCRIT"},     {&f->txtDAnalisisT, 4, false, 0, ""},
    };
    for (const Caso& c : casos) {
        QLineEdit* caja = (*c.cajas)[size_t(c.n)];
        SCOPED_TRACE(caja->objectName().toStdString());
        EXPECT_EQ(!caja->isHidden(), c.visible);
        if (!c.visible) continue;
        EXPECT_EQ(caja->property("TipoEntrada").toInt(), c.tipo);
        EXPECT_EQ(caja->property("Puntero").toString(), c.puntero);
        EXPECT_EQ(caja->isReadOnly(), QString(c.puntero) != "ESCRIT");
    }
    // its further header data follow the eight, two to a row, each caption ("Lote", "Residuo")
    // beside its box
    EXPECT_EQ(B[9]->x(), B[7]->x());
    EXPECT_GE(B[9]->y(), B[7]->geometry().bottom());
    EXPECT_EQ(B[11]->x(), B[8]->x());
    EXPECT_EQ(B[11]->y(), B[9]->y());
    for (auto [p, c] : {std::pair{1, 9}, std::pair{3, 11}}) {
        EXPECT_EQ(f->lblDAnalisis[size_t(p)]->y(), B[size_t(c)]->y()) << c;
        EXPECT_LT(f->lblDAnalisis[size_t(p)]->geometry().right(), B[size_t(c)]->x()) << c;
    }
    EXPECT_GT(f->lblDAnalisis[3]->x(), B[9]->geometry().right());
    // the qualifier of row V03 stands on its row, right of its value; rows V01 to V03 follow
    // each other at one pitch
    const auto& V = f->txtDAnalisisV;
    EXPECT_EQ(f->txtDAnalisisT[2]->y(), V[3]->y());
    EXPECT_GT(f->txtDAnalisisT[2]->x(), V[3]->geometry().right());
    EXPECT_GT(V[2]->y(), V[1]->geometry().bottom());
    EXPECT_EQ(V[3]->y() - V[2]->y(), V[2]->y() - V[1]->y());
    // the value and the qualifier of a row stand in the columns of their definition
    EXPECT_EQ(V[1]->x(), V[3]->x());
    EXPECT_EQ(f->txtDAnalisisT[1]->x(), f->txtDAnalisisT[2]->x());
    // an unused header datum: no caption, the strip's colour, locked
    EXPECT_EQ(f->lblDAnalisisB[3]->text(), "");
    EXPECT_EQ(f->lblDAnalisisB[2]->text(), "Fecha toma ");
    EXPECT_EQ(f->txtDAnalisisB[3]->property("Puntero").toString(), "SINENTRADA");
    EXPECT_TRUE(f->txtDAnalisisB[3]->isReadOnly());
    EXPECT_EQ(f->txtDAnalisisB[3]->palette().color(QPalette::Base),
              f->lblDAnalisisB[0]->palette().color(QPalette::Window));
    // labels: C01, C02 (unused, hidden), C03, V01..V04, Z01 centred
    EXPECT_EQ(f->lblDAnalisis[1]->text(), "Lote ");
    EXPECT_TRUE(f->lblDAnalisis[2]->isHidden());
    EXPECT_EQ(f->lblDAnalisis[8]->text(), "TÍTULO ");
    EXPECT_TRUE(f->lblDAnalisis[8]->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(f->lblDAnalisis[9]->isHidden());

    // the next type lays out left-aligned labels and hides what it does not use
    f->CreaFichaAnalisis("SUELO");
    EXPECT_TRUE(f->lblDAnalisis[3]->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(f->txtDAnalisisB[11]->isHidden());
    EXPECT_TRUE(f->txtDAnalisisT[1]->isHidden());
    EXPECT_FALSE(f->txtDAnalisisV[20]->isHidden());
    EXPECT_TRUE(f->txtDAnalisisV[21]->isHidden());
    // the nematode analysis is defined in the crop's own auxiliary database
    f->CreaFichaAnalisis("NEMATOD");
    EXPECT_FALSE(f->txtDAnalisisV[7]->isHidden());
    EXPECT_FALSE(f->txtDAnalisisT[5]->isHidden());
    EXPECT_TRUE(f->txtDAnalisisT[6]->isHidden());
    EXPECT_EQ(f->txtDAnalisisT[1]->property("TipoEntrada").toInt(), 81);
    // a type without rows: only the header boxes
    f->CreaFichaAnalisis("NINGUNO");
    EXPECT_TRUE(f->txtDAnalisisV[1]->isHidden());
    EXPECT_FALSE(f->txtDAnalisisB[1]->isHidden());
}

// ---------------------------------------------------------------- records

// Boxes of the analyses sheet that lie under a caption or reach out of the sheet.
static QStringList CajasTapadas(const QWidget* hoja)
{
    QStringList r;
    for (const QLineEdit* c : hoja->findChildren<QLineEdit*>()) {
        if (!c->isVisibleTo(hoja)) continue;
        if (!hoja->rect().contains(c->geometry())) r << c->objectName() + " out of the sheet";
        // a box is a pixel taller than its row: only its own row counts
        const QRect rc = c->geometry().adjusted(0, 0, 0, -1);
        for (const QLabel* e : hoja->findChildren<QLabel*>())
            if (e->isVisibleTo(hoja) && e->parentWidget() == hoja && !e->text().trimmed().isEmpty() &&
                rc.intersects(e->geometry()))
                r << c->objectName() + " / " + e->objectName();
    }
    return r;
}

// Every analysis type of every crop reads whole at the window's font: header captions, the
// captions of the value rows (the residues' long ones too), the source options, and the
// boxes stay clear of the captions and inside the sheet.
TEST_F(HojaAnalisis, CadaTipoDeCadaCultivoSeLeeEntero)
{
    int vistos = 0;
    for (int n = 0; n <= 16; ++n) {
        const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
        SCOPED_TRACE(cultivo.toStdString());
        frmMain* f = AbreAnalisisDe(n);
        ASSERT_NE(f, nullptr);
        QFrame* hoja = f->fraDatos[4];
        EXPECT_EQ(OpcionesCortadas(hoja).join(" | ").toStdString(), "");
        EXPECT_EQ(OpcionesSolapadas(hoja).join(" | ").toStdString(), "");
        ASSERT_GE(gTiposAnalisis.UltimaFila(), 1);
        for (int k = 1; k <= gTiposAnalisis.UltimaFila(); ++k) {
            const QString tipo = gTiposAnalisis.Valor(0, k);
            SCOPED_TRACE(tipo.toStdString());
            f->lblDscAnalisis->setText(gTiposAnalisis.Valor(1, k));
            f->CreaFichaAnalisis(tipo);
            ASSERT_FALSE(f->txtDAnalisisB[1]->isHidden());
            EXPECT_EQ(EtiquetasCortadas(hoja).join(" | ").toStdString(), "");
            EXPECT_EQ(EtiquetasSolapadas(hoja).join(" | ").toStdString(), "");
            EXPECT_EQ(CajasTapadas(hoja).join(" | ").toStdString(), "");
            ++vistos;
        }
        // fitting again from the same definition gives the same places, once the sheet's scroll
        // area has taken the size each fitting asks for (it does so as the program runs on)
        const auto ajusta = [f](const QString& tipo) {
            f->CreaFichaAnalisis(tipo);
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        ajusta(gTiposAnalisis.Valor(0, 1));
        const QRect antes = f->txtDAnalisisB[4]->geometry();
        ajusta(gTiposAnalisis.Valor(0, 2));
        ajusta(gTiposAnalisis.Valor(0, 1));
        EXPECT_EQ(f->txtDAnalisisB[4]->geometry(), antes);
        delete f;
    }
    EXPECT_GE(vistos, 17 * 3);
}

TEST_F(HojaAnalisis, ListaMuestraYGuardaPorColumnas)
{
    PreparaBD(kTomate);
    bd.Ejecutar("DELETE FROM D_ANALISIS WHERE CODPARCELA = '" + kTomate.parc + "'");
    InsertaAnalisis("PRUEBA", 62, "B-1");
    InsertaAnalisis("SUELO", 74, "S-1");
    InsertaAnalisis("PRUEBA", 121, "B-2");
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    // a test type of the crop, its table of types read again and the list refilled
    DefinePrueba();
    gBDAux().Ejecutar("INSERT INTO B_ANALISIS (TIPOMUESTREO, DESCANALISIS, NORDEN) VALUES ('PRUEBA', 'De prueba', 7)");
    gNumTipos.Analisis = mdlMuestreos::LeeTiposAnalisis(gBDAux());
    ASSERT_GT(mdlMuestreos::IndiceAnalisis("PRUEBA"), 0);
    f->RefrescaFicha(4);
    EXPECT_EQ(Items(f->cmbFechas[4]),
              QStringList({"Nº 001/3 Fecha 02/03/24: De prueba", "Nº 002/3 Fecha 14/03/24: Análisis de suelo",
                           "Nº 003/3 Fecha 30/04/24: De prueba"}));
    EXPECT_EQ(f->cmbFechas[4]->currentIndex(), 2);
    EXPECT_EQ(f->NumFichas[4], 3);
    EXPECT_EQ(f->lblDscAnalisis->text(), "De prueba");
    EXPECT_EQ(f->txtDAnalisisB[1]->text(), "B-2");
    EXPECT_TRUE(f->lblLinkLMR->isHidden());

    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->txtDAnalisisB[5]->setText("  ");   // blanks are a value
    f->txtDAnalisisB[8]->setText("L'7");   // a quote in a free text
    f->txtDAnalisisB[9]->setText("7");     // "Lote" is a whole number
    f->txtDAnalisisB[11]->setText("ABAMECTINA /0,09");
    f->txtDAnalisisV[2]->setText("4,5");
    f->txtDAnalisisV[3]->setText("7");
    f->txtDAnalisisT[1]->setText("Si");
    f->txtDAnalisisT[2]->setText("Positivo");
    f->txtDAnalisisT[3]->setText("0,2");
    f->txtDAnalisisB[1]->clear();
    ui::GuionUI guion;
    guion.MsgBox("El dato Nº de boletín  diferencia análisis del mismo tipo y fecha\ry no puede estar vacío");
    f->mnuCerrarBD_Click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
    const int dj = mdlCampania::ColumnasDeDia(121, 2024, kCampania).DIAJES;
    const struct {
        const char* col;
        QVariant valor;
    } esperado[] = {
        {"DATOB1", "B-2"},   {"DATOB5", "  "},       {"DATOB8", "L'7"},       {"DATOB9", "7"},
        {"DATOB10", QVariant()},
        {"DATOB11", "ABAMECTINA /0,09"},             {"DATOV1", QVariant()},  {"DATOV2", "4,5"},
        {"DATOV3", "7"},     {"DATOT1", "Si"},       {"DATOT2", "Positivo"},  {"DATOT3", "0,2"},
    };
    for (const auto& e : esperado) EXPECT_EQ(LeeAnalisis(dj, e.col), e.valor) << e.col;
    EXPECT_EQ(f->txtDAnalisisB[1]->text(), "B-2");
    // choosing another record while unlocked saves the one shown, not the one chosen
    f->mnuAbrirBD_Click();
    f->txtDAnalisisV[2]->setText("9");
    Elige(f->cmbFechas[4], 1);
    EXPECT_EQ(f->EstadoBD, 1);
    EXPECT_EQ(LeeAnalisis(dj, "DATOV2"), QVariant("9"));
    const int djSuelo = mdlCampania::ColumnasDeDia(74, 2024, kCampania).DIAJES;
    EXPECT_TRUE(LeeAnalisis(djSuelo, "DATOV2").isNull());
    // the other type lays the sheet out again
    EXPECT_EQ(f->TipoFicha[4], "SUELO");
    EXPECT_EQ(f->lblDscAnalisis->text(), "Análisis de suelo");
    EXPECT_EQ(f->txtDAnalisisB[1]->text(), "S-1");
    EXPECT_TRUE(f->txtDAnalisisB[11]->isHidden());
    EXPECT_TRUE(f->txtDAnalisisB[11]->text().isEmpty());
    f->mnuCerrarBD_Click();
    EXPECT_TRUE(LeeAnalisis(djSuelo, "DATOB11").isNull());
}

// "Nuevo" on the analyses sheet: the type is chosen in the new-record dialog, which writes
// the record; the sheet then shows it, unlocked.
TEST_F(HojaAnalisis, NuevoAnalisisDelTipoElegido)
{
    PreparaBD(kTomate);
    bd.Ejecutar("DELETE FROM D_ANALISIS WHERE CODPARCELA = '" + kTomate.parc + "'");
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->FichaActual, 4);
    f->mnuAbrirBD_Click();
    ASSERT_TRUE(f->cmdNuevoMuest[4]->isEnabled());
    ui::GuionUI guion;
    QString indicacion;
    int tipos = 0;
    guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmNuevaFecha&>(d);
        indicacion = dlg.Label3->text();
        tipos = dlg.cmbOpc->count();
        for (int k = 0; k < dlg.cmbOpc->count(); ++k)
            if (gTiposAnalisis.Valor(0, k + 1) == "SUELO") dlg.cmbOpc->setCurrentIndex(k);
        dlg.DTP1->setDate(QDate(2024, 3, 14));
        dlg.cmdAceptar->click();
        return 1;
    });
    f->cmdNuevoMuest[4]->click();
    EXPECT_EQ(indicacion, "Seleccionar la Fecha para el nuevo Analisis.");
    EXPECT_EQ(tipos, gNumTipos.Analisis);
    const int dj = mdlCampania::ColumnasDeDia(74, 2024, kCampania).DIAJES;
    EXPECT_EQ(LeeAnalisis(dj, "TIPOMUESTREO").toString(), "SUELO");
    EXPECT_EQ(Items(f->cmbFechas[4]), QStringList({"Nº 001/1 Fecha 14/03/24: Análisis de suelo"}));
    EXPECT_EQ(f->TipoFicha[4], "SUELO");
    EXPECT_EQ(f->lblDscAnalisis->text(), "Análisis de suelo");
    EXPECT_EQ(f->EstadoBD, 1);
    // the laboratory's bulletin number waits for the user; the entry's date and time is the first datum
    EXPECT_EQ(f->lblDAnalisisB[5]->text().trimmed(), "Nº de boletín");
    EXPECT_TRUE(f->txtDAnalisisB[5]->text().trimmed().isEmpty()) << f->txtDAnalisisB[5]->text().toStdString();
    EXPECT_EQ(f->lblDAnalisisB[1]->text().trimmed(), "Alta (fecha y hora)");
    EXPECT_FALSE(f->txtDAnalisisB[1]->text().trimmed().isEmpty());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(HojaAnalisis, EjemploConResiduosYFuentesAsociadas)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cmbFechas[4]->count(), 2);
    EXPECT_EQ(f->TipoFicha[4], "RESIDUO");
    EXPECT_FALSE(f->lblLinkLMR->isHidden());
    // the laboratory's bulletin number in its own box; the first holds when the analysis was entered
    EXPECT_EQ(f->lblDAnalisisB[5]->text().trimmed(), "Nº de boletín");
    EXPECT_EQ(f->txtDAnalisisB[5]->text(), "RF-2024-0877");
    EXPECT_EQ(f->lblDAnalisisB[1]->text().trimmed(), "Alta (fecha y hora)");
    EXPECT_EQ(f->txtDAnalisisB[1]->text(), "14/12/2024 10:00:00");
    // an associated source without associated parcel lists nothing, in the associated colour
    f->optParcAsocA[2]->setChecked(true);
    EXPECT_EQ(f->cmbFechas[4]->count(), 0);
    EXPECT_EQ(f->NumFichas[4], 0);
    EXPECT_EQ(f->fraDatos[4]->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));
    EXPECT_FALSE(f->lblParcelaAso->isHidden());
    // back to this parcel: every type again, in the window's colour
    f->optParcAsocA[0]->setChecked(true);
    EXPECT_EQ(f->cmbFechas[4]->count(), 2);
    EXPECT_NE(f->fraDatos[4]->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));
    EXPECT_TRUE(f->lblParcelaAso->isHidden());
}

// Under the associated parcel's records the header shows its caption and its link in the place
// of the parcel's own caption and identification, never one text over the other: for the
// analyses' soil source and for the samplings' associated parcel; the parcel's own come back.
TEST_F(HojaAnalisis, RotulosDeLaParcelaAsociadaUnoCadaVez)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::processEvents();
    const auto textos = [f] {
        QStringList r;
        for (QLabel* l : {f->lblParcelas, f->lblIdentificacion, f->lblLinkPasoc, f->lblParcelaAso})
            if (l->isVisible() && !l->text().trimmed().isEmpty()) r << l->text().trimmed();
        return r;
    };
    const QStringList propios = textos();
    ASSERT_EQ(propios.value(0), "Parc. Agrícola:");
    ASSERT_EQ(propios.size(), 2);
    EXPECT_TRUE(EtiquetasSolapadas(f->FraParcAgr).isEmpty());
    struct Caso {
        const char* como;
        std::function<QAbstractButton*()> asociada, propia;
        QString sin;
    };
    const Caso casos[] = {
        {"análisis de suelo", [f] { return static_cast<QAbstractButton*>(f->optParcAsocA[2]); },
         [f] { return static_cast<QAbstractButton*>(f->optParcAsocA[0]); }, "Sin Parc. asociada análisis suelo"},
        {"muestreos", [f] { return static_cast<QAbstractButton*>(f->chkParcAsoc); },
         [f] { return static_cast<QAbstractButton*>(f->chkParcAsoc); }, "Sin Parc. asociada muestreos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        f->tbsDatos->Selecciona(std::string(c.como) == "muestreos" ? 2 : 5);
        QApplication::processEvents();
        QAbstractButton* b = c.asociada();
        ASSERT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(b->isChecked());
        EXPECT_EQ(textos(), QStringList({"Parc. asociada:", c.sin}));
        EXPECT_TRUE(EtiquetasSolapadas(f->FraParcAgr).isEmpty()) << EtiquetasSolapadas(f->FraParcAgr).join("; ").toStdString();
        b = c.propia();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(textos(), propios);
    }
}

TEST_F(HojaAnalisis, TipoYValoresSeLeenDesdeSuInicio)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[4], "RESIDUO");
    // the type's name reads whole, clear of the record caption and of the source options' caption
    QLabel* tipo = f->lblDscAnalisis;
    EXPECT_FALSE(tipo->text().isEmpty());
    EXPECT_GE(tipo->width(), tipo->fontMetrics().horizontalAdvance(tipo->text()));
    for (const char* vecino : {"lblFechasAnalisis", "lblParcAsocA"}) {
        auto* v = f->fraDatos[4]->findChild<QLabel*>(vecino);
        ASSERT_NE(v, nullptr) << vecino;
        EXPECT_GE(v->width(), v->fontMetrics().horizontalAdvance(v->text())) << vecino;
        EXPECT_FALSE(tipo->geometry().intersects(v->geometry())) << vecino;
    }
    // a value longer than its box shows its start
    ASSERT_EQ(f->txtDAnalisisB[1]->text(), "14/12/2024 10:00:00");
    EXPECT_EQ(f->txtDAnalisisB[1]->cursorPosition(), 0);
}

// The header's boxes share the width the sheet leaves them beside their captions (the agenda
// button ends at the sheet's margin); a value longer than its box reads whole in its tooltip.
TEST_F(HojaAnalisis, CabeceraTomaElAnchoDeLaHoja)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    QFrame* hoja = f->fraDatos[4];
    ASSERT_NE(f->cmdAgendaAnal[4], nullptr);
    EXPECT_GE(f->cmdAgendaAnal[4]->geometry().right(), hoja->width() - 8);
    for (int k = 1; k <= 8; ++k) {
        QLineEdit* caja = f->txtDAnalisisB[k];
        EXPECT_GE(caja->width(), ui::Px(1250)) << k;
        // the caption stands left of its box, on its row
        EXPECT_LT(f->lblDAnalisisB[k]->geometry().right(), caja->x()) << k;
        EXPECT_EQ(f->lblDAnalisisB[k]->y(), caja->y()) << k;
    }
    for (const char* valor : {"Laboratorio Agroalimentario del Sur", "19/01/2024 10:00:00"})
        for (int k : {1, 4}) {
            QLineEdit* caja = f->txtDAnalisisB[k];
            caja->setText(QString::fromUtf8(valor));
            const bool entero = caja->width() >= caja->fontMetrics().horizontalAdvance(caja->text()) + 8;
            EXPECT_TRUE(entero || caja->toolTip() == caja->text()) << k << " " << valor;
        }
}

// ---------------------------------------------------------------- entry

TEST_F(HojaAnalisis, TeclasDeLasCajas)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    Elige(f->cmbFechas[4], 0);   // the soil analysis: 20 value rows
    ASSERT_EQ(f->TipoFicha[4], "SUELO");
    QLineEdit* v = f->txtDAnalisisV[1];
    v->clear();
    Foco(v);
    Teclea(v, "-1.5");
    EXPECT_EQ(v->text(), "1,5");
    // header datum 9 is a whole number, 1 free text: a separator typed into it is refused, said
    // at the key in the note beside the box (which takes no key), and not again when it is left
    f->txtDAnalisisB[9]->clear();
    {
        ui::GuionUI entero;
        entero.Nota("admite sólo números enteros: la coma no se ha escrito.");
        Teclea(f->txtDAnalisisB[9], "3,5");
        EXPECT_EQ(f->txtDAnalisisB[9]->text(), "35");
        EXPECT_EQ(entero.PasosPendientes(), 0);
        Desenfoca(f->txtDAnalisisB[9]);
        EXPECT_TRUE(entero.Errores().isEmpty()) << entero.Errores().join("\n").toStdString();
        ASSERT_EQ(entero.Textos().size(), 1);
        EXPECT_TRUE(entero.Textos()[0].startsWith("El dato «" + f->txtDAnalisisB[9]->property("descDato").toString().trimmed() + "»"))
            << entero.Textos()[0].toStdString();
    }
    EXPECT_EQ(f->txtDAnalisisB[9]->text(), "35");
    // Down from the last visible value box stays there; Up moves back
    Foco(f->txtDAnalisisV[20]);
    Tecla(f->txtDAnalisisV[20], Qt::Key_Down);
    EXPECT_TRUE(f->txtDAnalisisV[20]->hasFocus());
    Tecla(f->txtDAnalisisV[20], Qt::Key_Up);
    EXPECT_TRUE(f->txtDAnalisisV[19]->hasFocus());

    // a date header datum: the dialog starts on the box's date; cancelling leaves it
    ASSERT_EQ(f->txtDAnalisisB[2]->text(), "20/08/2024");
    QDate inicio;
    ui::GuionUI guion;
    int veces = 0;
    guion.Ventana("frmIntroFecha", [&](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        if (++veces > 1) {
            dlg.cmdCancelar->click();
            return 0;
        }
        inicio = dlg.dtpFecha->date();
        dlg.dtpFecha->setDate(QDate(2024, 8, 21));
        dlg.cmdAceptar->click();
        return 1;
    });
    Clic(f->txtDAnalisisB[2]);
    EXPECT_EQ(inicio, QDate(2024, 8, 20));
    EXPECT_EQ(f->txtDAnalisisB[2]->text(), "21/08/2024");
    Clic(f->txtDAnalisisB[2]);
    EXPECT_EQ(f->txtDAnalisisB[2]->text(), "21/08/2024");
    EXPECT_EQ(veces, 2);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// ---------------------------------------------------------------- choice lists

TEST_F(HojaAnalisis, ListasDeEleccion)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    DefinePrueba();
    f->CreaFichaAnalisis("PRUEBA");
    f->mnuAbrirBD_Click();
    QListWidget* l = f->lstAnalisis;
    // yes/no: the box's text found without regard to case
    f->txtDAnalisisT[1]->setText("no");
    f->txtDAnalisisT_Click(1);
    ASSERT_FALSE(l->isHidden());
    EXPECT_EQ(ItemsLista(l), QStringList({"(Sin dato - Borrar dato)", "Si", "No"}));
    EXPECT_EQ(Actual(l), "No");
    EXPECT_TRUE(f->pctInfoLMR->isHidden());
    l->setCurrentRow(0);
    f->lstAnalisis_DblClick();
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(f->txtDAnalisisT[1]->text(), "");
    // positive/negative: a text not in the list selects the first item; the choice is written
    f->txtDAnalisisT[2]->setText("dudoso");
    f->txtDAnalisisT_Click(2);
    EXPECT_EQ(Actual(l), "(Sin dato - Borrar dato)");
    l->setCurrentRow(1);
    Tecla(l, Qt::Key_Return);
    EXPECT_EQ(f->txtDAnalisisT[2]->text(), "Positivo");
    // Esc leaves the box as it was
    f->txtDAnalisisT_Click(2);
    l->setCurrentRow(2);
    Tecla(l, Qt::Key_Escape);
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(f->txtDAnalisisT[2]->text(), "Positivo");
    // a typed entry type opens nothing
    f->txtDAnalisisT_Click(3);
    EXPECT_TRUE(l->isHidden());
    // a value list of the analyses: the two leading items, then its values
    f->txtDAnalisisB_Click(4);
    ASSERT_FALSE(l->isHidden());
    EXPECT_EQ(ItemsLista(l).mid(0, 2), QStringList({"(Sin dato - Borrar dato)", "(Añadir dato a lista)"}));
    f->OcultaListas();
    EXPECT_TRUE(l->isHidden());
}

// Every box of every analysis type of every crop that is filled from a value list (header and
// qualifier boxes of entry types 5 to 49) offers values of its own after the two leading items,
// and each box of a type has its own list: the laboratories are not the methods.
TEST_F(HojaAnalisis, CadaListaDeCadaCultivoOfreceSusValores)
{
    for (int n = 0; n <= 16; ++n) {
        const QString cultivo = mdlPerfilCultivo::NombreCultivo(n);
        SCOPED_TRACE(cultivo.toStdString());
        frmMain* f = AbreAnalisisDe(n);
        ASSERT_NE(f, nullptr);
        QListWidget* l = f->lstAnalisis;
        int listas = 0;
        for (int k = 1; k <= gTiposAnalisis.UltimaFila(); ++k) {
            const QString tipo = gTiposAnalisis.Valor(0, k);
            f->CreaFichaAnalisis(tipo);
            QMap<QStringList, QString> vistas;   // the values of a list -> the box that showed them
            for (const QString& clase : {QStringLiteral("B"), QStringLiteral("T"), QStringLiteral("V")}) {
                const auto& cajas = f->CajasAnalisis(clase);
                for (int b = 1; b < int(cajas.size()); ++b) {
                    const int t = cajas[b]->property("TipoEntrada").toInt();
                    if (cajas[b]->isHidden() || t < 5 || t > 49) continue;
                    const QString caja = tipo + " " + clase + QString::number(b) + " (lista " + QString::number(t) + ")";
                    if (clase == "B") f->txtDAnalisisB_Click(b);
                    else if (clase == "T") f->txtDAnalisisT_Click(b);
                    else f->txtDAnalisisV_Click(b);   // a value chosen from a list (soil texture, water class)
                    ASSERT_FALSE(l->isHidden()) << caja.toStdString();
                    const QStringList items = ItemsLista(l);
                    EXPECT_EQ(items.mid(0, 2), QStringList({"(Sin dato - Borrar dato)", "(Añadir dato a lista)"}));
                    EXPECT_GT(items.size(), 2) << caja.toStdString();
                    const QStringList valores = items.mid(2);
                    if (!valores.isEmpty() && vistas.contains(valores) && clase == "B")
                        ADD_FAILURE() << caja.toStdString() << " ofrece la lista de " << vistas[valores].toStdString();
                    vistas.insert(valores, caja);
                    f->OcultaListas();
                    ++listas;
                }
            }
        }
        // laboratory, material and method of each type at least
        EXPECT_GE(listas, 3 * gTiposAnalisis.UltimaFila());
        delete f;
    }
}

// A laboratory that is not in the list is added through the list editor from the sheet, on the
// page of the analysis lists with the laboratories shown; the list then offers it and the
// analysis keeps it.
TEST_F(HojaAnalisis, UnLaboratorioNuevoSeAnadeDesdeLaHoja)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_GT(f->cmbFechas[4]->count(), 0);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    QListWidget* l = f->lstAnalisis;
    const QString nuevo = "Laboratorio Municipal de El Ejido";
    f->txtDAnalisisB_Click(4);
    ASSERT_FALSE(l->isHidden());
    EXPECT_TRUE(ItemsLista(l).contains("Laboratorio Agroalimentario de Córdoba"));
    EXPECT_FALSE(ItemsLista(l).contains(nuevo));
    ui::GuionUI guion;
    QStringList rejilla;
    guion.Ventana("frmOpenList", [&](QDialog& d) {
        auto& e = static_cast<frmOpenList&>(d);
        EXPECT_EQ(e.cmbOpc->currentText(), "Análisis");
        EXPECT_EQ(e.cmbDatOpc->currentText(), "Laboratorio");
        for (int i = 0; i < e.Adodc1->Filas(); ++i)
            for (int c = 0; c < e.Adodc1->Columnas(); ++c)
                if (!e.DataGrid1->isColumnHidden(c)) rejilla << e.Adodc1->index(i, c).data().toString();
        e.cmdNuevo->click();
        e.txtEntrada->setText(nuevo);
        e.cmdAceptarStd->click();
        return 0;
    });
    l->setCurrentRow(1);   // "(Añadir dato a lista)"
    Tecla(l, Qt::Key_Return);
    EXPECT_TRUE(rejilla.contains("Laboratorio Agroalimentario del Sur")) << rejilla.join("|").toStdString();
    f->txtDAnalisisB_Click(4);
    const int fila = int(ItemsLista(l).indexOf(nuevo));
    ASSERT_GT(fila, 1);
    l->setCurrentRow(fila);
    Tecla(l, Qt::Key_Return);
    EXPECT_EQ(f->txtDAnalisisB[4]->text(), nuevo);
    const int diaJes = f->RecFichas[4].Valor("DIAJES").toInt();
    f->mnuCerrarBD_Click();
    EXPECT_EQ(LeeAnalisis(diaJes, "DATOB4").toString(), nuevo);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(HojaAnalisis, LimitesDeResiduosPorEspecie)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    DefinePrueba();
    f->CreaFichaAnalisis("PRUEBA");
    f->mnuAbrirBD_Click();
    QListWidget* l = f->lstAnalisis;
    f->txtDAnalisisB[11]->clear();
    f->txtDAnalisisB_Click(11);
    ASSERT_FALSE(l->isHidden());
    EXPECT_TRUE(f->pctInfoLMR->isHidden());   // "(Sin dato - Borrar dato)": no residue to tell of
    const QStringList items = ItemsLista(l);
    ASSERT_GT(items.size(), 2);
    EXPECT_EQ(items.mid(0, 2), QStringList({"(Sin dato - Borrar dato)", "(Añadir-Modificar dato)"}));
    // the tomato column, with the locale's decimal comma
    int fila = -1;
    for (int i = 0; i < items.size() && fila < 0; ++i)
        if (items[i].startsWith("ABAMECTINA /")) fila = i;
    ASSERT_GT(fila, 1) << items.mid(0, 5).join("|").toStdString();
    EXPECT_TRUE(items[fila].startsWith("ABAMECTINA /0,09")) << items[fila].toStdString();
    l->setCurrentRow(fila);
    EXPECT_FALSE(f->pctInfoLMR->isHidden());
    EXPECT_EQ(f->lblDescResiduo->text(), "Suma de abamectina y sus metabolitos expresada como abamectina");
    EXPECT_FALSE(f->lblActLMR->text().isEmpty());
    f->lstAnalisis_DblClick();
    EXPECT_EQ(f->txtDAnalisisB[11]->text(), items[fila]);
    EXPECT_TRUE(f->pctInfoLMR->isHidden());

    // a species without a column of its own: the two leading items only
    f->RecDParc.Edit();
    f->RecDParc["DATO" + QString::number(gNumDatoEspecie)] = "Lechuga";
    f->RecDParc.Update();
    f->txtDAnalisisB_Click(11);
    EXPECT_EQ(l->count(), 2);
    f->OcultaListas();
    // no species: a message and no list
    f->RecDParc.Edit();
    f->RecDParc["DATO" + QString::number(gNumDatoEspecie)] = QVariant();
    f->RecDParc.Update();
    ui::GuionUI guion;
    guion.MsgBox("Debe rellenar el dato ESPECIE en la ficha de datos parcela");
    f->txtDAnalisisB_Click(11);
    EXPECT_TRUE(l->isHidden());
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(HojaAnalisis, AgendaPideDatoRelleno)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    f->mnuAbrirBD_Click();
    ASSERT_NE(f->cmdAgendaAnal[4], nullptr);
    f->txtDAnalisisB[4]->clear();
    ui::GuionUI guion;
    guion.MsgBox("Debe rellenar el dato antes");
    f->cmdAgendaAnal[4]->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(f->EstadoBD, 1);
}

// The residue information opens right of the limits list, clear of its items, and shows its
// lines whole: the example's residue analysis on a laptop-wide window, unlocked, the active
// substance list of "Residuo 4" opened with a click and walked down with the arrow key.
TEST_F(HojaAnalisis, LaInformacionDelResiduoJuntoALaListaYEntera)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[4], "RESIDUO");
    f->resize(1366, 740);
    f->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* caja = f->txtDAnalisisT[4];
    ASSERT_TRUE(caja->isVisible());
    ASSERT_EQ(caja->property("TipoEntrada").toInt(), 1000);   // the active substance of "Residuo 4"
    ClicIzquierdo(caja);
    QListWidget* l = f->lstAnalisis;
    ASSERT_TRUE(l->isVisible());
    for (int i = 0; i < 3; ++i) Tecla(l, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(l->currentRow(), 3);
    QFrame* info = f->pctInfoLMR;
    ASSERT_TRUE(info->isVisible());
    EXPECT_FALSE(f->lblActLMR->text().isEmpty());
    EXPECT_FALSE(f->lblDescResiduo->text().isEmpty());
    EXPECT_EQ(info->x(), l->x() + l->width());
    EXPECT_FALSE(info->geometry().intersects(l->geometry()));
    EXPECT_TRUE(f->fraDatos[4]->rect().contains(info->geometry()));
    EXPECT_EQ(EtiquetasCortadas(info), QStringList());
    f->OcultaListas();
}

// The active substance list of "Residuo 4", empty in the example's residue analysis, opened with
// a click: nothing new is drawn on the sheet beside "Residuo 3" right of the list (the residue
// information has nothing to tell on "(Sin dato - Borrar dato)"); walked down to a substance the
// information shows there, and back up to a leading item it goes again.
TEST_F(HojaAnalisis, LaListaDeUnResiduoVacioNoDejaUnMarcoVacioEnLaFilaDeArriba)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[4], "RESIDUO");
    f->resize(1366, 740);
    f->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
    ASSERT_EQ(f->EstadoBD, 1);
    QWidget* hoja = f->fraDatos[4];
    QLineEdit* caja = f->txtDAnalisisT[4];
    ASSERT_TRUE(caja->isVisible());
    ASSERT_EQ(caja->property("TipoEntrada").toInt(), 1000);
    ASSERT_EQ(caja->text(), "");
    const QImage antes = hoja->grab().toImage();
    ClicIzquierdo(caja);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    QListWidget* l = f->lstAnalisis;
    ASSERT_TRUE(l->isVisible());
    ASSERT_EQ(Actual(l), "(Sin dato - Borrar dato)");
    const QImage despues = hoja->grab().toImage();
    // the row of "Residuo 3", from the list's right edge to the sheet's
    const int arriba = f->txtDAnalisisT[3]->mapTo(hoja, QPoint(0, 0)).y();
    const QRect fila(l->geometry().right() + 1, arriba, hoja->width() - l->geometry().right() - 1,
                     caja->mapTo(hoja, QPoint(0, 0)).y() - arriba);
    ASSERT_GT(fila.width(), 0);
    ASSERT_GT(fila.height(), 0);
    const qreal escala = antes.devicePixelRatio();
    int cambiados = 0;
    for (int y = fila.top(); y <= fila.bottom(); ++y)
        for (int x = fila.left(); x <= fila.right(); ++x)
            if (antes.pixel(QPoint(x, y) * escala) != despues.pixel(QPoint(x, y) * escala)) ++cambiados;
    EXPECT_EQ(cambiados, 0) << "puntos dibujados junto a Residuo 3 al abrir la lista de Residuo 4";
    EXPECT_FALSE(f->pctInfoLMR->isVisible());

    // a substance of the list: its information beside the list, a row higher
    for (int i = 0; i < 2; ++i) Tecla(l, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(l->currentRow(), 2);
    EXPECT_TRUE(f->pctInfoLMR->isVisible());
    EXPECT_FALSE(f->lblDescResiduo->text().isEmpty());
    EXPECT_EQ(f->pctInfoLMR->x(), l->x() + l->width());
    EXPECT_EQ(f->pctInfoLMR->y(), l->y() - caja->height());
    // back on "(Añadir-Modificar dato)": nothing to tell, nothing shown
    Tecla(l, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_FALSE(f->pctInfoLMR->isVisible());
    f->OcultaListas();
}

// An active substance chosen for a residue shows whole in its box: the example's residue
// analysis, unlocked with the toolbar's key, the widest substance of the limits list chosen
// into "Residuo 1" with the arrow keys and Enter; the window still fits the laptop screen.
TEST_F(HojaAnalisis, LaMateriaActivaElegidaSeLeeEntera)
{
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->TipoFicha[4], "RESIDUO");
    f->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    f->BotonToolbar("AbrirBD")->trigger();   // "Desbloquear"
    ASSERT_EQ(f->EstadoBD, 1);
    QLineEdit* caja = f->txtDAnalisisT[1];
    ASSERT_TRUE(caja->isVisible());
    ASSERT_EQ(caja->property("TipoEntrada").toInt(), 1000);
    ClicIzquierdo(caja);
    QListWidget* l = f->lstAnalisis;
    ASSERT_TRUE(l->isVisible());
    int ancha = -1;
    for (int i = 2; i < l->count(); ++i)
        if (ancha < 0 || caja->fontMetrics().horizontalAdvance(l->item(i)->text()) >
                             caja->fontMetrics().horizontalAdvance(l->item(ancha)->text()))
            ancha = i;
    ASSERT_GT(ancha, 1);
    const QString materia = l->item(ancha)->text();
    EXPECT_TRUE(materia.startsWith(QString::fromUtf8("ÁCIDO 4-CLOROFENOXIACÉTICO (4-CPA) /"))) << materia.toStdString();
    Tecla(l, Qt::Key_Home);
    for (int i = 0; i < ancha; ++i) Tecla(l, Qt::Key_Down);
    Tecla(l, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_EQ(caja->text(), materia);
    EXPECT_EQ(CajasCortadas(f->fraDatos[4]).join("\n").toStdString(), "");
    EXPECT_EQ(NoCabeEnPantalla(f).toStdString(), "");
}

}  // namespace

// The tomato parcel names the pepper greenhouse as its soil parcel: "Suelo" lists the pepper's
// soil analyses of its latest campaign with one (type codes compared without regard to case),
// locks editing and colours the frame; a kind without associated parcel lists nothing and says so.
class FuentesAsociadas : public HojaAnalisis {
protected:
    void InsertaAnalisisPimiento(const QString& tipo, int anio, int dia, const QString& datoB1)
    {
        const auto c = mdlCampania::ColumnasDeDia(dia, anio, anio);
        bd.Ejecutar(QString("INSERT INTO D_ANALISIS (CODPROVINCIA, CODTERMINO, CODPARCELA, CODIGOPT, CAMPAÑA, ANIO, "
                            "DIAJUL, DIAJES, DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOB1) VALUES ('%1', '%2', '%3', "
                            "'%1-%2-%3', %4, %4, %5, %6, %7, %8, %9, %10, %11)")
                        .arg(kPimiento.prov, kPimiento.term, kPimiento.parc)
                        .arg(anio)
                        .arg(dia)
                        .arg(c.DIAJES)
                        .arg(c.DIAJUT)
                        .arg(c.DIAORD)
                        .arg(c.DIAOR2)
                        .arg(mdlSQL::Texto(tipo), mdlSQL::Texto(datoB1)));
    }
};

TEST_F(FuentesAsociadas, SueloDeLaParcelaAsociadaEnSuUltimaCampania)
{
    PreparaBD(kTomate);
    // the soil-parcel datum of the tomato's sheet (P61) names the pepper greenhouse
    const QString referencia = QString("Invernadero Pimiento").leftJustified(21, ' ') + "04-902-" + kPimiento.parc;
    bd.Ejecutar("UPDATE D_PARCELAS SET DATO61 = " + mdlSQL::Texto(referencia) + " WHERE CODPARCELA = '" +
                kTomate.parc + "' AND ANIO = " + QString::number(kCampania));
    bd.Ejecutar("DELETE FROM D_ANALISIS WHERE CODPARCELA = '" + kPimiento.parc + "'");
    InsertaAnalisisPimiento("SUELO", 2022, 60, "S-2022");
    InsertaAnalisisPimiento("suelo", 2023, 61, "S-2023-A");
    InsertaAnalisisPimiento("SUELO", 2023, 120, "S-2023-B");
    InsertaAnalisisPimiento("FOLIAR", 2023, 150, "F-2023");
    frmMain* f = AbreAnalisis();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gNumDatoParcAnalisis[1], 61);
    ASSERT_TRUE(f->optParcAsocA[2]->isEnabled());
    const int propias = f->cmbFechas[4]->count();
    ASSERT_GT(propias, 0);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);

    f->optParcAsocA[2]->setChecked(true);
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_EQ(f->CodParcelaAso, kPimiento.parc);
    EXPECT_TRUE(f->lblParcelaAso->text().contains(kPimiento.parc)) << f->lblParcelaAso->text().toStdString();
    EXPECT_FALSE(f->lblParcelaAso->isHidden());
    EXPECT_FALSE(f->lblLinkPasoc->isHidden());
    ASSERT_EQ(f->cmbFechas[4]->count(), 2);
    EXPECT_TRUE(f->cmbFechas[4]->itemText(0).startsWith("Nº 001/2 Fecha 02/03/23"))
        << Items(f->cmbFechas[4]).join("|").toStdString();
    EXPECT_TRUE(f->cmbFechas[4]->itemText(1).startsWith("Nº 002/2 Fecha 30/04/23"));
    EXPECT_EQ(f->txtDAnalisisB[1]->text(), "S-2023-B");
    EXPECT_EQ(f->fraDatos[4]->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));
    // the browsing bar of the frame takes the colour with it
    EXPECT_EQ(f->cmdPrimero[4]->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));

    // the foliar datum is empty: nothing listed, the header says there is no such parcel
    f->optParcAsocA[3]->setChecked(true);
    EXPECT_EQ(f->cmbFechas[4]->count(), 0);
    EXPECT_EQ(f->lblParcelaAso->text(), " Sin Parc. asociada análisis foliar");
    EXPECT_EQ(f->fraDatos[4]->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));

    // back to this parcel
    f->optParcAsocA[0]->setChecked(true);
    EXPECT_EQ(f->cmbFechas[4]->count(), propias);
    EXPECT_TRUE(f->lblParcelaAso->isHidden());
    EXPECT_NE(f->fraDatos[4]->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0xC0));
}
