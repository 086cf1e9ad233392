// The parcel history of the main window on the examples of olive and vegetables: the rows and
// summary texts of each kind of record, the order by date, opening a record from its row,
// raising the list, refreshing it and copying it to a spreadsheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include "FlechaOrden.h"
#include "SoporteTest.h"
#include "PruebaArbol.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {

constexpr int kCampania = 2024;

class Historial : public PruebaArbol {
protected:
    void SetUp() override
    {
        PruebaArbol::SetUp();
        const CasoArbol& c = GetParam();
        bd.Ejecutar(QString("DELETE FROM D_OPC WHERE CODIGOPT = '%1-%2-%3'").arg(c.prov, c.term, c.parcela));
    }
    void TearDown() override
    {
        mdlStdModulo::FijaAbridorDocumentos({});
        PruebaArbol::TearDown();
    }
    void Inserta(const QString& tipo, int dia, const QString& clave, const QStringList& datos)
    {
        const CasoArbol& c = GetParam();
        InsertaOpc(bd, c.prov, c.term, c.parcela, kCampania, kCampania, dia, tipo, clave, datos);
    }
    // Rows of the history as "date|NoDia|type|details|other details", in the list's order.
    static QStringList Filas(frmMain* f)
    {
        QStringList r;
        for (int i = 0; i < f->lvwHistParc->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = f->lvwHistParc->topLevelItem(i);
            QStringList t;
            for (int c = 0; c < 5; ++c) t << it->text(c);
            r << t.join("|");
        }
        return r;
    }
    static QTreeWidgetItem* FilaDe(frmMain* f, const QString& texto, int columna)
    {
        for (int i = 0; i < f->lvwHistParc->topLevelItemCount(); ++i)
            if (f->lvwHistParc->topLevelItem(i)->text(columna) == texto) return f->lvwHistParc->topLevelItem(i);
        return nullptr;
    }
    static QString Fecha(int dia) { return mdlCampania::FechaDeDiaJes(kCampania * 1000 + dia, 1); }
};

// A type of the catalogue outside the summary rules that charts one of its data, and that datum.
bool TipoConDatoGraf(QString& tipo, int& dato)
{
    static const QStringList reglas = {"SIEMBRA", "TRATFA0", "FERTILI", "RIEGO", "LABOREO", "XVENTA", "XCOMPRA"};
    for (int g = 1; g <= gTiposOpc.UltimaFila(); ++g) {
        const QString t = gTiposOpc.Valor(0, g).toUpper();
        const int n = gTiposOpc.Valor(8, g).toInt();
        if (t.isEmpty() || reglas.contains(t) || t.startsWith("TRATF") || n <= 0 || n > 20) continue;
        tipo = t;
        dato = n;
        return true;
    }
    return false;
}

// Each rule of the summary texts, on the crop's own settings (annual or not, tillage letter,
// surface unit, species datum).
TEST_P(Historial, ResumenesPorTipoDeRegistro)
{
    const CasoArbol& c = GetParam();
    const bool anual = c.numCultivo == 10;   // vegetables: annual, tillage "A", square metres
    struct Caso {
        QString tipo;
        int dia;
        QString clave;
        QStringList datos;
        QString detalles, otros;   // "<especie>" stands for the species box of the parcel sheet
    };
    const QList<Caso> casos = {
        {"TRATFA0", 100, "1", {}, "nº orden: ", ""},
        {"TRATFA0", 101, "2", {"2", "", "800", "Pulverización"}, "nº orden: 2: 800 (L/Ha).  Pulverización", ""},
        {"TRATFA0", 102, "3", {"3", "", " ", " "}, "nº orden: 3", ""},
        {"TRATFP1", 101, "2A", {"2", "", "", "DIMETOATO", "40", "", "1,5", "l/Ha", "Prays", "Mosca", "Umbral"},
         "DIMETOATO (40 %)  / 1,5 l/Ha", "Prays + Mosca / Umbral"},
        {"TRATFP2", 101, "2B", {"2", "", "", "", "", "", "2", "", "", "", "Umbral"}, "  / 2", " / Umbral"},
        {"FERTILI", 110, "F1", {"", "", "Nitrato amónico", "", "", "200", "", "", "", "Fondo", "Análisis", "", "", "",
                                "", "", "kg/ha"},
         "Nitrato amónico; 200 kg/ha ", "Análisis; Fondo"},
        {"FERTILI", 111, "F2", {"", "", "", "", "", "300", "", "", "", "", "", "", "", "15-15-15"}, "15-15-15; 300 ", ""},
        {"FERTILI", 112, "F3", {"", "", "", "", "", "", "", "", "", "", "Análisis de suelo"}, "",
         "Análisis de suelo; "},
        {"FERTILI", 113, "F4", {"", "", "", "Urea 46%"}, "Urea 46%; ", ""},
        {"RIEGO", 120, "R1", {"Goteo", "", "25", "", "", "Pozo", "", "Noche"},
         anual ? "Goteo:  25 m3 / 1000 m2" : "Goteo:  25 m3/Ha", "Pozo.  Noche"},
        {"RIEGO", 121, "R2", {"", "", "", "", "", "", "", "Noche"}, "", "Noche"},
        {"LABOREO", 130, "L1", {"Fresado", "Rotovator", "X3", "X4", "X5", "X6"},
         anual ? "Fresado; Rotovator" : "Fresado; X3", anual ? "X6" : "X4"},
        {"XVENTA", 140, "V1", {"", "", "", "", "", "1200"}, "", "1200 € "},
        {"XCOMPRA", 141, "C1", {"", "Abono", "Otro", "10", "sacos", "85"}, "Abono; 10 sacos ", "85 € "},
        {"XCOMPRA", 142, "C2", {"", "", "Semilla", "", "kg"}, "Semilla; kg ", ""},
        {"SIEMBRA", 150, "S1", {"Daniela", "Daniela", "Daniela", "Daniela", "Daniela", "Daniela", "Daniela",
                                "Daniela", "Daniela", "Daniela", "Daniela", "Daniela"},
         anual ? "<especie>  Daniela" : "?", ""},
    };
    // an application head without order number is cleared by the load's upgrade: it is added after
    for (const Caso& k : casos)
        if (k.dia != 100) Inserta(k.tipo, k.dia, k.clave, k.datos);
    QString tipoH;
    int datoH = 0;
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TipoConDatoGraf(tipoH, datoH));
    QStringList datosH;
    for (int i = 1; i <= datoH; ++i) datosH << (i == datoH ? "valor graficado" : "otro");
    Inserta(tipoH, 160, "H1", datosH);
    Inserta(casos[0].tipo, casos[0].dia, casos[0].clave, casos[0].datos);
    Inserta(tipoH, 161, "H2", {});
    f->cmdActHistorial[1]->click();
    const QString especie =
        gNumDatoEspecie > 0 && gNumDatoEspecie < int(f->txtDParc.size()) ? f->txtDParc[gNumDatoEspecie]->text() : "";

    auto compruebaFila = [&](const QString& tipo, int dia, const QString& detalles, const QString& otros) {
        const QString trazaTipo = tipo + " " + QString::number(dia);
        SCOPED_TRACE(trazaTipo.toStdString());
        QTreeWidgetItem* fila = nullptr;
        for (int i = 0; i < f->lvwHistParc->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = f->lvwHistParc->topLevelItem(i);
            if (it->text(1).startsWith(QString::number(kCampania * 1000 + dia) + "-") &&
                it->data(0, Qt::UserRole + 1).toString() == tipo)
                fila = it;
        }
        ASSERT_NE(fila, nullptr);
        EXPECT_EQ(fila->text(0), Fecha(dia));
        EXPECT_EQ(fila->text(3), detalles);
        EXPECT_EQ(fila->text(4), otros);
        EXPECT_EQ(fila->text(2), (tipo.startsWith("TRATFP") ? "    - " : "") +
                                     gTiposOpc.Valor(2, mdlMuestreos::IndiceOpc(tipo)));
    };
    for (const Caso& k : casos) {
        QString det = k.detalles;
        if (k.tipo == "SIEMBRA" && !anual) {
            // a perennial crop's sowing follows the charted datum of its type
            const int n = gTiposOpc.Valor(8, mdlMuestreos::IndiceOpc("SIEMBRA")).toInt();
            det = n > 0 && n <= 12 ? "Daniela" : "";
        }
        det.replace("<especie>", especie);
        compruebaFila(k.tipo, k.dia, det, k.otros);
    }
    compruebaFila(tipoH, 160, "valor graficado", "");
    compruebaFila(tipoH, 161, "", "");
    EXPECT_EQ(f->lvwHistParc->topLevelItemCount(), casos.size() + 2);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Rows of one day are numbered in type order; the list sorts by date (the hidden day column,
// so the tenth of a day sorts as text before the second), a click on the date header sorts by
// that column and a second one reverses it.
TEST_P(Historial, OrdenPorFechaYNumeroDelDia)
{
    Inserta("TRATFA0", 200, "7", {"7"});
    Inserta("TRATFP1", 200, "7A", {"7", "", "", "COBRE"});
    Inserta("TRATFA0", 200, "8", {"8"});
    Inserta("TRATFP1", 200, "8A", {"8", "", "", "AZUFRE"});
    Inserta("FERTILI", 200, "F", {"", "", "Urea"});
    Inserta("RIEGO", 50, "R", {"Goteo"});
    Inserta("RIEGO", 300, "R", {"Aspersión"});
    Inserta("RIEGO", 300, "R9", {"Goteo"});
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    QStringList dias;
    for (const QString& fila : Filas(f)) dias << fila.section('|', 1, 1);
    const QString d200 = QString::number(kCampania * 1000 + 200);
    EXPECT_EQ(dias, QStringList({"2024050-1", d200 + "-1", d200 + "-2", d200 + "-3", d200 + "-4", d200 + "-5",
                                 "2024300-1", "2024300-2"}));
    // the fertiliser first on its day, then the application heads, then their products
    EXPECT_TRUE(Filas(f)[1].contains("|Urea; |"));
    EXPECT_TRUE(Filas(f)[2].contains("|nº orden: "));
    EXPECT_TRUE(Filas(f)[4].contains("|    - ") && Filas(f)[5].contains("|    - "));
    EXPECT_TRUE(Filas(f)[4].contains("|COBRE|") || Filas(f)[5].contains("|COBRE|"));

    ClicEnCabecera(f->lvwHistParc, 0);   // the date header: by day, now descending
    EXPECT_EQ(f->ColOrdenHistorial, 1);
    EXPECT_EQ(Filas(f).first().section('|', 1, 1), "2024300-2");
    EXPECT_EQ(Filas(f).last().section('|', 1, 1), "2024050-1");
    ClicEnCabecera(f->lvwHistParc, 0);
    EXPECT_EQ(Filas(f).first().section('|', 1, 1), "2024050-1");
    ClicEnCabecera(f->lvwHistParc, 4);   // another column: ascending by its text
    EXPECT_EQ(f->ColOrdenHistorial, 4);
    EXPECT_EQ(Filas(f).first().section('|', 4, 4), "");

    // ten records on one day: the tenth's "-10" sorts before the second's "-2"
    for (int i = 0; i < 9; ++i) Inserta("LABOREO", 250, QString("L%1").arg(i), {"Labor"});
    Inserta("RIEGO", 250, "R", {"Goteo"});
    f->cmdActHistorial[1]->click();
    ClicEnCabecera(f->lvwHistParc, 0);
    if (f->lvwHistParc->header()->sortIndicatorOrder() != Qt::AscendingOrder) ClicEnCabecera(f->lvwHistParc, 0);
    QStringList de250;
    for (const QString& fila : Filas(f))
        if (fila.section('|', 1, 1).startsWith("2024250-")) de250 << fila.section('|', 1, 1);
    ASSERT_EQ(de250.size(), 10);
    EXPECT_EQ(de250[0], "2024250-1");
    EXPECT_EQ(de250[1], "2024250-10");
    EXPECT_EQ(de250[2], "2024250-2");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Sorted by a column, the list read again with its refresh button keeps that order under its
// arrow; back on the parcel from another one, the list is by date again, ascending.
TEST_P(Historial, ReleidoSigueLaFlechaYCargadoVaPorFecha)
{
    Inserta("RIEGO", 120, "R", {"Goteo"});
    Inserta("LABOREO", 130, "L", {"Arado"});
    Inserta("FERTILI", 140, "F", {"", "", "Urea"});
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    QTreeWidget* l = f->lvwHistParc;
    ASSERT_EQ(l->topLevelItemCount(), 3);
    ClicEnCabecera(l, 2);
    ClicEnCabecera(l, 2);
    EXPECT_EQ(l->header()->sortIndicatorSection(), 2);
    EXPECT_EQ(l->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(FilasSiguenLaFlecha(l));
    Inserta("RIEGO", 150, "R", {"Aspersión"});
    f->cmdActHistorial[1]->click();
    ASSERT_EQ(l->topLevelItemCount(), 4);
    EXPECT_EQ(l->header()->sortIndicatorSection(), 2);
    EXPECT_TRUE(FilasSiguenLaFlecha(l));

    const CasoArbol& c = GetParam();
    ASSERT_TRUE(IrA(f, c.prov, c.termOtro, 2024, c.parcelaOtra, c.nombreOtra));
    f->cmdHistParc->click();
    ASSERT_EQ(f->CodParcela, QString::fromLatin1(c.parcela));
    ASSERT_EQ(l->topLevelItemCount(), 4);
    // the arrow on the date's header, the rows by the hidden day column
    EXPECT_EQ(f->ColOrdenHistorial, 1);
    EXPECT_TRUE(l->header()->isSortIndicatorShown());
    EXPECT_EQ(l->header()->sortIndicatorSection(), 0);
    EXPECT_EQ(l->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_TRUE(ColumnaEnOrden(l, 1, Qt::AscendingOrder));
    EXPECT_EQ(l->topLevelItem(0)->text(0), Fecha(120));
    // the refresh button keeps it so
    f->cmdActHistorial[1]->click();
    EXPECT_EQ(l->header()->sortIndicatorSection(), 0);
    EXPECT_TRUE(ColumnaEnOrden(l, 1, Qt::AscendingOrder));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A click on a row shows its record in its sheet: an operation of a day that has others, and
// the second application of a day.
TEST_P(Historial, UnaFilaAbreSuRegistro)
{
    Inserta("LABOREO", 120, "Fresado", {"Fresado"});
    Inserta("RIEGO", 120, "120", {"Goteo", "", "12"});
    Inserta("TRATFA0", 130, "1", {"1"});
    Inserta("TRATFP1", 130, "1A", {"1", "", "", "COBRE"});
    Inserta("TRATFA0", 130, "2", {"2"});
    Inserta("TRATFP1", 130, "2A", {"2", "", "", "AZUFRE"});
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->lvwHistParc->topLevelItemCount(), 6);

    QTreeWidgetItem* riego = FilaDe(f, "12 " + QString(gUnidadSup == "m²" ? "m3 / 1000 m2" : "m3/Ha"), 3);
    if (!riego) riego = FilaDe(f, "Goteo:  12 " + QString(gUnidadSup == "m²" ? "m3 / 1000 m2" : "m3/Ha"), 3);
    ASSERT_NE(riego, nullptr);
    emit f->lvwHistParc->itemClicked(riego, 0);
    EXPECT_EQ(f->FichaActual, 2);
    EXPECT_EQ(f->tbsDatos->Seleccionado(), 4);
    EXPECT_EQ(f->TipoFicha[2], "RIEGO");
    EXPECT_TRUE(f->cmbFechas[2]->currentText().contains(Fecha(120)));
    EXPECT_EQ(f->lvwHistParc->currentItem(), riego);

    QTreeWidgetItem* azufre = FilaDe(f, "AZUFRE", 3);
    ASSERT_NE(azufre, nullptr);
    emit f->lvwHistParc->itemClicked(azufre, 0);
    EXPECT_EQ(f->FichaActual, 5);
    EXPECT_EQ(f->tbsDatos->Seleccionado(), 3);
    const int p = f->cmbFechas[5]->currentData().toInt();
    ASSERT_GT(p, 0);
    ASSERT_LT(p, f->NumOrdenAplic.size());
    EXPECT_EQ(f->NumOrdenAplic[p], "2");

    QTreeWidgetItem* fresado = FilaDe(f, "Fresado", 3);
    ASSERT_NE(fresado, nullptr);
    emit f->lvwHistParc->itemClicked(fresado, 0);
    EXPECT_EQ(f->FichaActual, 2);
    EXPECT_EQ(f->TipoFicha[2], "LABOREO");
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A record moved to another date or deleted from its sheet changes the history at once: the
// moved row shows its new date, the deleted one goes, the others stay.
TEST_P(Historial, CambioDeFechaYBorradoSeVenEnElHistorial)
{
    Inserta("LABOREO", 120, "Fresado", {"Fresado"});
    Inserta("RIEGO", 125, "125", {"Goteo", "", "12"});
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    auto fechasDe = [f](const QString& inicio) {
        QStringList r;
        for (const QString& fila : Filas(f))
            if (fila.section('|', 3, 3).startsWith(inicio)) r << fila.section('|', 0, 0);
        return r;
    };
    ASSERT_EQ(fechasDe("Goteo"), QStringList{Fecha(125)});
    QTreeWidgetItem* riego = FilaDe(f, Fecha(125), 0);
    ASSERT_NE(riego, nullptr);
    emit f->lvwHistParc->itemClicked(riego, 0);
    ASSERT_EQ(f->TipoFicha[2], "RIEGO");
    f->mnuAbrirBD_Click();

    guion.Ventana("frmIntroFecha", [](QDialog& d) {
        auto& dlg = static_cast<frmIntroFecha&>(d);
        dlg.dtpFecha->setDate(QDate(kCampania, 1, 1).addDays(139));
        dlg.cmdAceptar->click();
        return 1;
    });
    f->cmdEditFecha[2]->click();
    EXPECT_EQ(fechasDe("Goteo"), QStringList{Fecha(140)});
    EXPECT_EQ(fechasDe("Fresado"), QStringList{Fecha(120)});

    ASSERT_TRUE(f->cmbFechas[2]->currentText().contains(Fecha(140)));
    guion.MsgBox(QString::fromUtf8("¿Eliminar ficha Seleccionada?"), ui::vbYes);
    f->cmdDelMuestr[2]->click();
    EXPECT_EQ(fechasDe("Goteo"), QStringList());
    EXPECT_EQ(fechasDe("Fresado"), QStringList{Fecha(120)});
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Raised over the sheets with its own buttons and hint, lowered by its button or a double
// click; refreshing saves and locks an unlocked window and lists what is new.
TEST_P(Historial, AmpliarReducirYReleer)
{
    Inserta("RIEGO", 120, "R", {"Goteo"});
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    f->resize(1200, 760);
    QApplication::processEvents();
    const QRect abajo = f->lvwHistParc->geometry();
    EXPECT_EQ(abajo.y(), f->cmdUpDwn[1]->y());
    f->cmdUpDwn[1]->click();
    EXPECT_TRUE(f->fraDwn->isVisibleTo(f));
    EXPECT_TRUE(f->lblHlpHistorial->isVisibleTo(f));
    // raised, it starts under the selection frame, over the tabs and the sheets
    const QRect fp = f->fraParcela->geometry();
    EXPECT_GT(f->lvwHistParc->y(), fp.bottom());
    EXPECT_LE(f->lvwHistParc->y(), f->tbsDatos->mapTo(f->central, QPoint(0, 0)).y());
    EXPECT_GT(f->lvwHistParc->height(), abajo.height());
    EXPECT_LE(f->lvwHistParc->geometry().bottom(), f->lblHlpHistorial->y());
    for (QPushButton* b : {f->cmdUpDwn[2], f->cmdHist2Excel[0], f->cmdActHistorial[2]}) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->parentWidget(), f->fraDwn);
    }
    emit f->lvwHistParc->itemDoubleClicked(f->lvwHistParc->topLevelItem(0), 0);
    EXPECT_FALSE(f->fraDwn->isVisibleTo(f));
    EXPECT_FALSE(f->lblHlpHistorial->isVisibleTo(f));
    EXPECT_EQ(f->lvwHistParc->geometry(), abajo);
    f->cmdUpDwn[1]->click();
    f->cmdUpDwn[2]->click();
    EXPECT_FALSE(f->fraDwn->isVisibleTo(f));
    // lowered, a double click changes nothing
    emit f->lvwHistParc->itemDoubleClicked(f->lvwHistParc->topLevelItem(0), 0);
    EXPECT_EQ(f->lvwHistParc->geometry(), abajo);

    Inserta("RIEGO", 121, "R", {"Aspersión"});
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->cmdActHistorial[2]->click();
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_EQ(f->lvwHistParc->topLevelItemCount(), 2);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// Cells of the first sheet of an .xlsx: reference -> ("s" text | "n" number, value).
QMap<QString, QPair<QString, QString>> Celdas(const QString& xlsx)
{
    auto ejecuta = [](const QStringList& args) {
        QProcess p;
        p.start("unzip", args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString hoja = ejecuta({"-p", xlsx, "xl/worksheets/sheet1.xml"});
    const QString compartidas = ejecuta({"-p", xlsx, "xl/sharedStrings.xml"});
    QStringList cadenas;
    static const QRegularExpression reSi(R"re(<si><t[^>]*>([^<]*)</t></si>)re");
    for (auto it = reSi.globalMatch(compartidas); it.hasNext();) cadenas << it.next().captured(1);
    QMap<QString, QPair<QString, QString>> r;
    static const QRegularExpression reC(R"re(<c r="([A-Z]+\d+)"([^>]*)><v>([^<]*)</v></c>)re");
    for (auto it = reC.globalMatch(hoja); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(2).contains("t=\"s\""))
            r[m.captured(1)] = {"s", cadenas.value(m.captured(3).toInt())};
        else
            r[m.captured(1)] = {"n", m.captured(3)};
    }
    return r;
}

// The list goes to the file chosen, every column in the list's order (the hidden one too); an
// empty list says so; a cancelled dialog writes nothing.
TEST_P(Historial, ExportaAHojaDeCalculo)
{
    Inserta("RIEGO", 120, "R", {"Goteo", "", "25"});
    Inserta("LABOREO", 110, "L", {"Fresado"});
    QList<QUrl> abiertos;
    mdlStdModulo::FijaAbridorDocumentos([&](const QUrl& u) {
        abiertos << u;
        return true;
    });
    ui::GuionUI guion;
    frmMain* f = AbreEnParcela();
    ASSERT_NE(f, nullptr);
    const QString ruta = entorno->Ruta("historial.xlsx");
    guion.Espera("Guardar", "", ruta);
    guion.Espera("Guardar", "", "");
    f->cmdHist2Excel[1]->click();
    ASSERT_TRUE(QFile::exists(ruta));
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_EQ(abiertos[0].toLocalFile(), ruta);
    const auto c = Celdas(ruta);
    const QMap<QString, QPair<QString, QString>> esperadas = {
        {"A1", {"s", "Fecha"}},     {"B1", {"s", "NoDia"}},      {"C1", {"s", "Operación"}},
        {"D1", {"s", "Detalles"}},  {"E1", {"s", "Otros detalles"}},
        {"A2", {"s", Fecha(110)}},  {"B2", {"s", "2024110-1"}},  {"D2", {"s", "Fresado"}},
        {"A3", {"s", Fecha(120)}},  {"B3", {"s", "2024120-1"}},
    };
    for (auto it = esperadas.begin(); it != esperadas.end(); ++it)
        EXPECT_EQ(c.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(c.contains("A4"));
    // cancelled: nothing more written or opened
    f->cmdHist2Excel[0]->click();
    EXPECT_EQ(abiertos.size(), 1);

    // a parcel-campaign without records
    bd.Ejecutar(QString("DELETE FROM D_OPC WHERE CODIGOPT = '%1'").arg(f->CodigoPT));
    f->cmdActHistorial[1]->click();
    ASSERT_EQ(f->lvwHistParc->topLevelItemCount(), 0);
    guion.MsgBox("No hay resultados que exportar");
    f->cmdHist2Excel[1]->click();
    EXPECT_EQ(guion.Mostrados().last().estilo & 0x70, int(ui::vbExclamation));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cultivos, Historial, ::testing::ValuesIn(kCasosArbol));

}  // namespace
