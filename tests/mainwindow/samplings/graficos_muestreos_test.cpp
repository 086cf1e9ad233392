// The small charts of the samplings sheet: the evolution of one datum across the campaign
// (one bar or point per week, labelled with the record's place in the list), the potato
// per-record chart, the style lists, choosing a record from the chart, enlarging the chart
// and "Actualizar".
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTextDocumentFragment>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLayout>
#include <QThread>

#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "PruebaMuestreos.h"
#include "lists/mdlLeeCombos.h"
#include "mainwindow/sheets/frmNuevaFecha.h"
#include "core/mdlValores.h"
#include "mainwindow/sheets/GraficoMuestreo.h"

using namespace mdlVariables;

namespace {

inline const ParcelaEjemplo kPatata{5, "41", "024", "009-00150-01", "Vega Baja"};

using GraficosMuestreos = PruebaMuestreos;

QList<QAbstractSeries*> Series(frmMain* f, int i) { return f->Grafico(i)->chart()->series(); }

// Weeks holding a value, with their labels: "semana:etiqueta".
QStringList Semanas(GraficoMuestreo* g)
{
    QStringList s;
    for (int w = 1; w <= g->Filas(); ++w)
        if (!g->Valor(w, 1).isNull()) s << QString("%1:%2").arg(w).arg(g->EtiquetaFila(w));
    return s;
}

// Every crop draws one point per record of the shipped example, at the record's campaign
// week; the style list turns the bars into lines and back.
TEST_F(GraficosMuestreos, EvolucionDeUnDatoUnaMarcaPorRegistro)
{
    struct Caso {
        ParcelaEjemplo parcela;
        QString tipo;
        int dato;
        QStringList semanas;
    };
    const QList<Caso> casos = {
        {kTomate, "B", 1, {"8:1", "10:2", "12:3", "14:4", "16:5"}},
        {kTomate, "B", 3, {"8:1", "10:2", "12:3", "14:4", "16:5"}},
        {kOlivar, "P", 2, {"25:1", "27:2", "29:3", "31:4", "33:5"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.parcela.nombre + " " + c.tipo).toStdString());
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(c.parcela);
        ASSERT_NE(f, nullptr);
        f->optMuestreo_Click(Indice(c.tipo));
        f->lblDElab_Click(c.dato);
        EXPECT_EQ(f->GraficoActual, 1);
        for (QWidget* w : {static_cast<QWidget*>(f->cmbEstiloChart[1]), static_cast<QWidget*>(f->cmdChartSize),
                           static_cast<QWidget*>(f->cmdGrafRefresh)})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(f->MSChart1[2]->isHidden());
        EXPECT_FALSE(f->MSChart1[1]->isHidden());
        GraficoMuestreo* g = f->Grafico(1);
        ASSERT_EQ(g->Filas(), 53);
        EXPECT_EQ(Semanas(g), c.semanas);
        EXPECT_EQ(f->txtTituloChart->text(), f->lblDElab[c.dato]->text());
        EXPECT_DOUBLE_EQ(g->Estilo.EscalaMaximo, f->DatosElab[c.dato].ValorMax.toDouble());
        // the stored style: position 1, "Barras"; one bar per week of the campaign
        EXPECT_EQ(f->cmbEstiloChart[1]->currentIndex(), 1);
        ASSERT_EQ(Series(f, 1).size(), 1);
        auto* barras = qobject_cast<QBarSeries*>(Series(f, 1)[0]);
        ASSERT_NE(barras, nullptr);
        ASSERT_EQ(barras->barSets().size(), 1);
        EXPECT_EQ(barras->barSets()[0]->count(), 53);
        const QString w1 = c.semanas[0].section(':', 0, 0);
        EXPECT_DOUBLE_EQ(barras->barSets()[0]->at(w1.toInt() - 1), g->Valor(w1.toInt(), 1).toDouble());
        // "Lineas": one point per record
        f->cmbEstiloChart[1]->setCurrentIndex(0);
        emit f->cmbEstiloChart[1]->activated(0);
        ASSERT_EQ(Series(f, 1).size(), 1);
        auto* linea = qobject_cast<QLineSeries*>(Series(f, 1)[0]);
        ASSERT_NE(linea, nullptr);
        EXPECT_EQ(linea->count(), c.semanas.size());
        EXPECT_EQ(f->EstiloGrafico[0], 0);
        // the style stays with the chart while the type changes
        f->optMuestreo_Click(Indice("F"));
        f->optMuestreo_Click(Indice(c.tipo));
        EXPECT_EQ(f->cmbEstiloChart[1]->currentIndex(), 0);
        EXPECT_NE(qobject_cast<QLineSeries*>(Series(f, 1).value(0)), nullptr);
        delete f;
    }
}

// Weeks: days 1-3 are week 1, 4-10 week 2; the later record of a week wins; a record out of
// the campaign's days or without a usable value draws nothing but still counts for the labels.
TEST_F(GraficosMuestreos, SemanasYEtiquetasDeLasMarcas)
{
    PreparaBD(kTomate);
    BorraMuestreos(kTomate, "B");
    struct Fila {
        int diaOrd;
        QString valor;
    };
    const QList<Fila> filas = {{0, "5"}, {3, "6"}, {4, "7"}, {10, "8"}, {367, "9"}, {20, "-1"}, {30, ""}, {361, "0"}};
    for (int i = 0; i < filas.size(); ++i) {
        Inserta(kTomate, "B", 2024, 200 + i, {filas[i].valor});
        bd.Ejecutar(QString("UPDATE D_MUESTREOS SET DIAORD = %1 WHERE CODPARCELA = '%2' AND TIPOMUESTREO = 'B' "
                            "AND DIAJUL = %3")
                        .arg(filas[i].diaOrd)
                        .arg(kTomate.parc)
                        .arg(200 + i));
    }
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    ASSERT_EQ(f->cmbFechas[3]->count(), filas.size());
    GraficoMuestreo* g = f->Grafico(1);
    EXPECT_EQ(Semanas(g), QStringList({"1:2", "2:4", "53:8"}));
    EXPECT_DOUBLE_EQ(g->Valor(2, 1).toDouble(), 8);
    EXPECT_DOUBLE_EQ(g->Valor(53, 1).toDouble(), 0);
    // the record shown is still the last of the list
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), filas.size() - 1);
    EXPECT_EQ(f->RecFichas[3].AbsolutePosition(), filas.size() - 1);
}

// A bar of the evolution chart shows its record; an empty week does nothing; the per-record
// chart ignores clicks.
TEST_F(GraficosMuestreos, ElegirUnaBarraMuestraSuRegistro)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    ASSERT_EQ(f->cmbFechas[3]->count(), 5);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    auto* barras = qobject_cast<QBarSeries*>(Series(f, 1).value(0));
    ASSERT_NE(barras, nullptr);
    // week 9 has no record
    emit barras->clicked(8, barras->barSets()[0]);
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 4);
    EXPECT_EQ(f->EstadoBD, 1);
    // week 10 holds the second record: the sheet is locked (saved) and shows it
    emit barras->clicked(9, barras->barSets()[0]);
    EXPECT_EQ(f->EstadoBD, -1);
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 1);
    EXPECT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2024278);
    EXPECT_EQ(Valor(f, 4), "6,90");
    // the same through the line style
    f->cmbEstiloChart[1]->setCurrentIndex(0);
    emit f->cmbEstiloChart[1]->activated(0);
    auto* linea = qobject_cast<QLineSeries*>(Series(f, 1).value(0));
    ASSERT_NE(linea, nullptr);
    // week 12, at 11 along the axis, holds the third record
    emit linea->clicked(QPointF(11.1, 3));
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 2);
    EXPECT_EQ(f->RecFichas[3].Valor("DIAJES").toInt(), 2024292);
    f->MSChart1_PointSelected(2, 1, 15);
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 2);
}

// Potato types with a coloured option draw the record shown as percentages; pure red (and
// black) options keep the evolution chart.
TEST_F(GraficosMuestreos, PatataGraficoPorRegistro)
{
    PreparaBD(kPatata);
    BorraMuestreos(kPatata, "K");
    Inserta(kPatata, "K", 2024, 120, {"12.5"});
    Inserta(kPatata, "K", 2024, 130, {"0"});
    frmMain* f = Abre(kPatata);
    ASSERT_NE(f, nullptr);
    // the calibres are fourth in the catalogue, with a colour of their own
    ASSERT_EQ(Indice("K"), 4);
    f->optMuestreo_Click(Indice("K"));
    ASSERT_EQ(f->cmbFechas[3]->count(), 2);
    EXPECT_EQ(f->GraficoActual, 2);
    EXPECT_FALSE(f->MSChart1[2]->isHidden());
    EXPECT_FALSE(f->cmbEstiloChart[2]->isHidden());
    EXPECT_TRUE(f->cmdImpPatata->isEnabled());
    // the last record has its only datum at 0: nothing to draw
    EXPECT_TRUE(f->ValoresGraf.isEmpty());
    Elige(f->cmbFechas[3], 0);
    f->lblDElab_Click(1);
    EXPECT_EQ(f->ValoresGraf, QList<double>({12.5}));
    EXPECT_EQ(f->NombresGraf, QStringList({" Calibre < 35 mm ("}));
    EXPECT_EQ(f->txtTituloChart->text(), f->optMuestreo[4]->text());
    GraficoMuestreo* g = f->Grafico(2);
    EXPECT_EQ(g->Columnas(), 1);
    EXPECT_EQ(g->EtiquetaColumna(1), " Calibre < 35 mm ( " + mdlValores::CStrSingle(12.5f) + "%");
    // the stored style: position 1, "Barras apiladas"
    EXPECT_EQ(f->cmbEstiloChart[2]->currentIndex(), 1);
    EXPECT_NE(qobject_cast<QStackedBarSeries*>(Series(f, 2).value(0)), nullptr);
    // "Tarta": one slice per value, with its label
    f->cmbEstiloChart[2]->setCurrentIndex(0);
    emit f->cmbEstiloChart[2]->activated(0);
    auto* tarta = qobject_cast<QPieSeries*>(Series(f, 2).value(0));
    ASSERT_NE(tarta, nullptr);
    ASSERT_EQ(tarta->count(), 1);
    // drawn as written (the chart draws its labels as rich text)
    EXPECT_EQ(QTextDocumentFragment::fromHtml(tarta->slices()[0]->label()).toPlainText(), g->EtiquetaColumna(1).trimmed());
    EXPECT_TRUE(tarta->slices()[0]->isLabelVisible());
    EXPECT_EQ(f->EstiloGrafico[1], 0);
    // "Barras": one bar set per value, side by side
    f->cmbEstiloChart[2]->setCurrentIndex(3);
    emit f->cmbEstiloChart[2]->activated(3);
    auto* barras = qobject_cast<QBarSeries*>(Series(f, 2).value(0));
    ASSERT_NE(barras, nullptr);
    EXPECT_EQ(barras->barSets().size(), 1);
    // clicks on the per-record chart choose nothing
    f->MSChart1_PointSelected(2, 1, 1);
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 0);

    // mildew's option is pure red: its evolution is drawn instead
    f->optMuestreo_Click(Indice("M"));
    EXPECT_EQ(f->GraficoActual, 1);
    EXPECT_TRUE(f->MSChart1[2]->isHidden());
    EXPECT_TRUE(f->cmdImpPatata->isHidden());
    ASSERT_EQ(f->cmbFechas[3]->count(), 5);
    EXPECT_EQ(f->Grafico(1)->PuntosConValor(), 5);
}

// Every potato type of the shipped catalogue draws the chart its place and option colour give:
// the calibres (fourth, coloured) the five shares of the record shown, whatever else it holds;
// the black and red options the evolution of their first datum. A calibre record without shares
// draws nothing but keeps the type's name as title, also in the larger chart window.
TEST_F(GraficosMuestreos, PatataCadaTipoDibujaSuGrafico)
{
    PreparaBD(kPatata);
    frmMain* f = Abre(kPatata);
    ASSERT_NE(f, nullptr);
    const struct {
        const char* tipo;
        int grafico;
    } casos[] = {{"F", 1}, {"E", 1}, {"M", 1}, {"K", 2}, {"A", 1}, {"P", 1}, {"T", 1}};
    ASSERT_EQ(gNumTipos.Muestreo, int(std::size(casos)));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const int i = Indice(c.tipo);
        ASSERT_GE(i, 1);
        f->optMuestreo_Click(i);
        EXPECT_EQ(f->GraficoActual, c.grafico);
        EXPECT_EQ(f->MSChart1[2]->isHidden(), c.grafico == 1);
        EXPECT_EQ(f->cmdImpPatata->isHidden(), c.grafico == 1);
        if (!f->RecFichas[3].Abierto() || f->RecFichas[3].Eof()) continue;   // a type without records
        if (c.grafico == 1) {
            EXPECT_EQ(f->txtTituloChart->text(), f->lblDElab[1]->text());
            EXPECT_GT(f->Grafico(1)->PuntosConValor(), 0);
        }
    }
    // the example's last calibres: the five classes, not the tubers per plant nor the yield
    f->optMuestreo_Click(Indice("K"));
    ASSERT_EQ(f->cmbFechas[3]->count(), 5);
    EXPECT_EQ(f->ValoresGraf, QList<double>({7, 16, 34, 33, 10}));
    EXPECT_EQ(f->NombresGraf, QStringList({" Calibre < 35 mm (", " Calibre 35-45 mm (", " Calibre 45-55 mm (",
                                           " Calibre 55-75 mm (", " Calibre > 75 mm ("}));
    EXPECT_EQ(f->txtTituloChart->text(), f->optMuestreo[Indice("K")]->text());
    EXPECT_EQ(f->Grafico(2)->Columnas(), 5);
    // a record with the tubers and the yield only
    BorraMuestreos(kPatata, "K");
    Inserta(kPatata, "K", 2024, 166, {"", "", "", "", "", "9", "40"});
    f->optMuestreo_Click(Indice("F"));
    f->optMuestreo_Click(Indice("K"));
    ASSERT_EQ(f->cmbFechas[3]->count(), 1);
    EXPECT_TRUE(f->ValoresGraf.isEmpty());
    const QString nombre = f->optMuestreo[Indice("K")]->text();
    EXPECT_EQ(nombre, "Calibres y rendimiento");
    EXPECT_EQ(f->txtTituloChart->text(), nombre);
    ui::GuionUI guion;
    QString caption;
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        caption = d.windowTitle();
        return 0;
    });
    f->cmdImpPatata->click();
    EXPECT_EQ(caption, "Gráfica " + nombre);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    // a per-record drawing of a type at a place that draws no data (7 to 12) still names it
    Inserta(kPatata, "T", 2024, 166, {"12", "3"});
    f->optMuestreo_Click(Indice("T"));
    ASSERT_EQ(Indice("T"), 7);
    ASSERT_EQ(f->cmbFechas[3]->count(), 1);
    f->LimpiaGrafico();
    f->GraficoActual = 2;
    f->DibujaGraficoMuestreo(Indice("T"));
    EXPECT_TRUE(f->ValoresGraf.isEmpty());
    EXPECT_EQ(f->txtTituloChart->text(), f->optMuestreo[Indice("T")]->text());
}

// The per-record chart of the potato calibres shows the shares of the record the sheet shows,
// whichever way that record came on show: the type's option, a click on another parcel in the
// tree and back, another tab and back, the record list, the four browsing buttons, a new record
// (no shares yet: an empty chart), its deletion and the lock. The shares expected are read from
// the data file for the date the record list shows.
TEST_F(GraficosMuestreos, PatataGraficoPorRegistroSigueAlRegistroMostrado)
{
    const ParcelaEjemplo canuelo{5, "41", "024", "009-00163-01", "El Cañuelo"};
    PreparaBD(kPatata);
    frmMain* f = Abre(kPatata);
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    auto clicEnNodo = [&](const ParcelaEjemplo& p) {
        QTreeWidgetItem* n = mdlLeeCombos::BuscaNodo(f->trvParcelas, "k" + p.prov + "-" + p.term + "-" + p.parc);
        ASSERT_NE(n, nullptr) << p.nombre.toStdString();
        f->trvParcelas->scrollToItem(n);
        QTest::mouseClick(f->trvParcelas->viewport(), Qt::LeftButton, {}, f->trvParcelas->visualItemRect(n).center());
        QApplication::processEvents();
        ASSERT_EQ(f->CodParcela, p.parc);
    };
    auto clicEnPestania = [&](const QString& rotulo) {
        QTabBar* barra = f->tbsDatos->barra;
        for (int i = 0; i < barra->count(); ++i)
            if (barra->tabText(i).contains(rotulo)) {
                QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "sin pestaña " << rotulo.toStdString();
    };
    auto clic = [&](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    };
    auto bloquear = [&] { clic(f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD"))); };
    const struct {
        const char* como;
        std::function<void()> accion;
        QString fecha;   // the date the record list then shows
    } casos[] = {
        {"la opción del tipo",
         [&] {
             // on its mark: the option's caption is narrower than the option
             QRadioButton* o = f->optMuestreo[Indice("K")];
             QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
             QApplication::processEvents();
         },
         "15/05/24"},
        {"la lista de registros", [&] { Elige(f->cmbFechas[3], 1); }, "01/04/24"},
        {"otra parcela en el árbol", [&] { clicEnNodo(canuelo); }, "15/05/24"},
        {"|<", [&] { clic(f->cmdPrimero[3]); }, "15/03/24"},
        {"la parcela de vuelta en el árbol", [&] { clicEnNodo(kPatata); }, "15/05/24"},
        {">", [&] { clic(f->cmdAvance[3]); }, "15/05/24"},
        {"<", [&] { clic(f->cmdAtras[3]); }, "01/05/24"},
        {"otra pestaña y de vuelta",
         [&] {
             clicEnPestania("Datos Parcela");
             clicEnPestania("Datos Muestreos");
         },
         "15/05/24"},
        {"|< otra vez", [&] { clic(f->cmdPrimero[3]); }, "15/03/24"},
        {">|", [&] { clic(f->cmdUltimo[3]); }, "15/05/24"},
        {"Nuevo",
         [&] {
             if (f->EstadoBD != 1) bloquear();
             ui::GuionUI guion;
             guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
                 auto& dlg = static_cast<frmNuevaFecha&>(d);
                 dlg.DTP1->setDate(QDate(2024, 6, 3));
                 dlg.cmdAceptar->click();
                 return 1;
             });
             clic(f->cmdNuevoMuest[3]);
             EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
         },
         "03/06/24"},
        {"Eliminar",
         [&] {
             ui::GuionUI guion;
             guion.MsgBox("¿Eliminar ficha Seleccionada?", ui::vbYes);
             clic(f->cmdDelMuestr[3]);
             EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
         },
         "15/05/24"},
        {"Desbloquear, otro registro y Bloquear",
         [&] {
             if (f->EstadoBD != 1) bloquear();
             ASSERT_EQ(f->EstadoBD, 1);
             Elige(f->cmbFechas[3], 2);
             bloquear();
             EXPECT_NE(f->EstadoBD, 1);
         },
         "15/04/24"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        c.accion();
        ASSERT_EQ(f->cmbFechas[3]->currentText().right(8), c.fecha);
        EXPECT_EQ(f->GraficoActual, 2);
        // the shares stored for that date: data 1 to 5 above 0
        const QDate d = QDate::fromString(c.fecha, "dd/MM/yy").addYears(100);
        Recordset rs = bd.AbreStatic("SELECT * FROM D_MUESTREOS WHERE CODPARCELA = '" + f->CodParcela +
                                     "' AND TIPOMUESTREO = 'K' AND DIAJES = " +
                                     QString::number(d.year() * 1000 + d.dayOfYear()));
        ASSERT_FALSE(rs.Eof()) << c.fecha.toStdString();
        QList<double> esperados;
        QStringList etiquetas;
        for (int n = 1; n <= 5; ++n) {
            const double v = rs.Valor("DATO" + QString::number(n)).toDouble();
            if (v <= 0) continue;
            esperados << v;
            etiquetas << f->lblDElab[n]->text().section('%', 0, 0) + " " + mdlValores::CStrSingle(float(v)) + "%";
        }
        EXPECT_EQ(f->ValoresGraf, esperados);
        GraficoMuestreo* g = f->Grafico(2);
        QStringList dibujadas;
        for (int col = 1; col <= g->Columnas(); ++col)
            if (!g->EtiquetaColumna(col).isEmpty()) dibujadas << g->EtiquetaColumna(col);   // the legend's lines
        EXPECT_EQ(dibujadas, etiquetas);
    }
}

// The size button and a double click enlarge the chart to the whole frame and put it back.
TEST_F(GraficosMuestreos, AmpliarYVolverElGrafico)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    f->show();
    QWidget* panel = f->fraDatos[3]->findChild<QWidget*>("panelGrafico");
    ASSERT_NE(panel, nullptr);
    QWidget* hoja = panel->parentWidget();
    // the window first settles to what the sheet of the type needs (it may grow after the first
    // events of its show): the chart's place is read once it stays put
    QRect normal;
    for (int quieta = 0, vueltas = 0; quieta < 3 && vueltas < 100; ++vueltas) {
        QApplication::processEvents();
        QThread::msleep(10);
        quieta = panel->geometry() == normal ? quieta + 1 : 0;
        normal = panel->geometry();
    }
    EXPECT_GE(normal.y(), f->fraTiposMuestreo->geometry().bottom());
    const int alto = f->MSChart1[1]->height();
    f->cmdChartSize->click();
    EXPECT_EQ(panel->geometry(), hoja->rect());
    QApplication::processEvents();
    EXPECT_GT(f->MSChart1[1]->height(), alto);
    // the title and the buttons stay over the chart
    EXPECT_LT(f->txtTituloChart->y(), f->MSChart1[1]->y());
    EXPECT_LT(f->cmdChartSize->y(), f->MSChart1[1]->y());
    // a redraw keeps the size
    f->lblDElab_Click(3);
    EXPECT_EQ(panel->geometry(), hoja->rect());
    emit f->Grafico(1)->DobleClic();
    EXPECT_EQ(panel->geometry(), normal);
}

// "Actualizar" writes the record shown and draws the new value; a record without its first
// datum is neither written nor drawn.
TEST_F(GraficosMuestreos, ActualizarGuardaYRedibuja)
{
    PreparaBD(kTomate);
    Inserta(kTomate, "B", 2024, 340, {"", "2"});
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    ASSERT_EQ(f->cmbFechas[3]->count(), 6);
    f->mnuAbrirBD_Click();
    // the last record has no first datum
    f->txtDElabv[2]->setText("9");
    f->cmdGrafRefresh->click();
    EXPECT_EQ(f->RecFichas[3].Valor("DATO2").toDouble(), 2.0);
    // the second record: datum 1 from 50 to 42, drawn in its week
    Elige(f->cmbFechas[3], 1);
    f->mnuAbrirBD_Click();
    ASSERT_EQ(f->EstadoBD, 1);
    f->txtDElabv[1]->setText("42");
    f->cmdGrafRefresh->click();
    EXPECT_EQ(Lee(kTomate, "B", 2024278, 1).toDouble(), 42.0);
    EXPECT_DOUBLE_EQ(f->Grafico(1)->Valor(10, 1).toDouble(), 42.0);
    EXPECT_EQ(f->cmbFechas[3]->currentIndex(), 1);
}

// The style chosen for each chart is kept at close and given back at the next opening.
TEST_F(GraficosMuestreos, ElEstiloSeGuardaAlCerrar)
{
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    f->cmbEstiloChart[1]->setCurrentIndex(0);
    emit f->cmbEstiloChart[1]->activated(0);
    f->close();
    QApplication::processEvents();
    f = PruebaVentanaPrincipal::Abre(kTomate.cultivo);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(IrA(f, kTomate));
    f->tbsDatos->Selecciona(2);
    f->optMuestreo_Click(Indice("B"));
    EXPECT_EQ(f->cmbEstiloChart[1]->currentIndex(), 0);
    EXPECT_NE(qobject_cast<QLineSeries*>(Series(f, 1).value(0)), nullptr);
}

// A mark click puts the datum on the summary card or takes it off, stored at once; the
// phenology data marked as a group go together.
TEST_F(GraficosMuestreos, MarcasDeLaFichaResumen)
{
    struct Caso {
        ParcelaEjemplo parcela;
        QString tipo;
        int dato;
        int desde, hasta;   // the data marked with it
    };
    const QList<Caso> casos = {
        {kTomate, "B", 4, 4, 4},
        {kOlivar, "F", 2, 1, 11},
        {kOlivar, "P", 2, 2, 2},
        {kAlgodon, "D", 7, 1, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.parcela.nombre + " " + c.tipo).toStdString());
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(c.parcela);
        ASSERT_NE(f, nullptr);
        f->optMuestreo_Click(Indice(c.tipo));
        auto selecc = [&](int k) {
            Recordset rs = bd.AbreStatic("SELECT SELECC FROM X_MUESTREOS WHERE CODDATO = '" + c.tipo +
                                         QString("%1").arg(k, 2, 10, QChar('0')) + "'");
            return rs.Eof() ? -9 : rs.Valor("SELECC").toInt();
        };
        const int antes = selecc(c.dato);
        ASSERT_NE(antes, -9);
        EXPECT_EQ(f->ImgMarcaDM[c.dato]->property("Tag").toString(), QString::number(antes));
        f->CambioFichaRes = false;
        for (int vez = 1; vez <= 2; ++vez) {
            Clic(f->ImgMarcaDM[c.dato]);
            const int esperado = vez == 1 ? 1 - antes : antes;
            for (int k = c.desde; k <= c.hasta; ++k) {
                EXPECT_EQ(selecc(k), esperado) << "dato " << k << " vez " << vez;
                EXPECT_EQ(f->ImgMarcaDM[k]->property("Tag").toString(), QString::number(esperado)) << k;
                EXPECT_EQ(f->ImgMarcaDM[k]->pixmap().isNull(), esperado == 0) << k;
            }
        }
        // a datum outside the group keeps its state
        const int fuera = c.hasta + 1;
        if (selecc(fuera) != -9) {
            EXPECT_EQ(f->ImgMarcaDM[fuera]->property("Tag").toString(), QString::number(selecc(fuera)));
        }
        EXPECT_TRUE(f->CambioFichaRes);
    }
}

// The parcel reference text of the parcel sheet: the identification in its first 21
// characters, then province, municipality and parcel codes.
TEST_F(GraficosMuestreos, LecturaDeLaReferenciaDeParcela)
{
    frmMain* f = Abre(kPimiento);
    ASSERT_NE(f, nullptr);
    struct Caso {
        QString texto;
        int estado;
        QStringList codigos;   // province, municipality, parcel, identification
        bool aviso;
    };
    const QString aviso = "Debe seleccionar de nuevo la 'Parcela Asociada Muestreos' para esta parcela";
    const QList<Caso> casos = {
        {"Inv. Tomate Rama     04-902-012-00045-01-001", 1, {"04", "902", "012-00045-01-001", "Inv. Tomate Rama"}, false},
        {"O'Brien              41-053-022-00118-01", 1, {"41", "053", "022-00118-01", "O'Brien"}, false},
        {"", 0, {"", "", "", ""}, false},
        {"   ", 0, {"", "", "", ""}, false},
        {"(Parcela de referencia)", -1, {"", "", "", ""}, false},
        {"Huerta               04--902", 0, {"", "", "", ""}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        ui::GuionUI guion;
        if (c.aviso) guion.MsgBox(aviso);
        QStringList cod = {"x", "x", "x", "x"};
        EXPECT_EQ(f->LeeParcelaAsociada(c.texto, cod[0], cod[1], cod[2], cod[3]), c.estado);
        EXPECT_EQ(cod, c.codigos);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }
}

// The pepper greenhouse names the tomato greenhouse as its associated parcel: ticking the box
// shows the tomato's samplings.
TEST_F(GraficosMuestreos, VistaDeLaParcelaAsociada)
{
    frmMain* f = Abre(kPimiento);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("B"));
    f->chkParcAsoc->click();
    ASSERT_TRUE(f->chkParcAsoc->isChecked());
    EXPECT_EQ(f->EstadoParcAso, 1);
    EXPECT_EQ(f->CodParcelaAso, kTomate.parc);
    EXPECT_EQ(f->CodProvinciaAso, kTomate.prov);
    EXPECT_EQ(f->CodTerminoAso, kTomate.term);
    EXPECT_TRUE(f->lblParcelaAso->text().contains(kTomate.parc)) << f->lblParcelaAso->text().toStdString();
    ASSERT_EQ(f->cmbFechasA[3]->count(), 5);
    EXPECT_EQ(f->cmbFechasA[3]->currentIndex(), 4);
    EXPECT_FALSE(f->lblDElabA[1]->text().trimmed().isEmpty());
    // the types with samplings of the associated parcel are bold
    EXPECT_TRUE(f->optMuestreo[Indice("B")]->font().bold());
}

}  // namespace

// An average parcel holds a sampling nearly every week, so its evolution chart carries many
// two-digit labels: each label shown along the bottom is whole (never drawn as "…") at the
// main window's first size and enlarged.
TEST_F(GraficosMuestreos, EtiquetasDeLasBarrasEnterasConMuchosRegistros)
{
    PreparaBD(kTomate);
    BorraMuestreos(kTomate, "B");
    for (int k = 0; k < 40; ++k) Inserta(kTomate, "B", 2024, 7 * k + 5, {QString::number(k % 7 + 1)});
    frmMain* f = Abre(kTomate);
    ASSERT_NE(f, nullptr);
    f->resize(1280, 651);
    f->show();
    f->optMuestreo_Click(Indice("B"));
    f->lblDElab_Click(1);
    for (int paso = 0; paso < 2; ++paso) {
        SCOPED_TRACE(paso == 0 ? "pequeño" : "ampliado");
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        GraficoMuestreo* g = f->Grafico(f->GraficoActual == 2 ? 2 : 1);
        ASSERT_GT(g->PuntosConValor(), 30);
        QStringList vistas;
        for (QGraphicsItem* it : g->scene()->items()) {
            auto* t = dynamic_cast<QGraphicsTextItem*>(it);
            if (!t || !t->isVisible()) continue;
            const QString s = t->toPlainText();
            if (!s.isEmpty()) vistas << s;
        }
        EXPECT_TRUE(vistas.filter(QChar(0x2026)).isEmpty() && vistas.filter("...").isEmpty())
            << vistas.join(' ').toStdString();
        EXPECT_GT(vistas.size(), 3);
        f->cmdChartSize_Click();
    }
    delete f;
}

// After a save, a refusal and "Actualizar", the chart of the samplings sheet draws the record as
// the file holds it: the potato calibres' per-record chart (its legend and the values the
// printable chart "G" takes) and the tomato whitefly's evolution chart. The other copy of the
// program stores through a handle of its own.
TEST_F(GraficosMuestreos, TrasGuardarElGraficoMuestraLoGuardado)
{
    struct Caso {
        const char* como;
        ParcelaEjemplo parcela;
        const char* tipo;
        int diaJes;   // the record shown first
        std::function<void(frmMain*)> accion;
        QString mensaje;   // the message the action brings up; empty: none
        int dato;
        double guardado;   // what the file then holds in that datum of the record shown
    };
    auto candado = [](frmMain* f) {
        QTest::mouseClick(f->tlbOpciones->widgetForAction(f->BotonToolbar("AbrirBD")), Qt::LeftButton);
        QApplication::processEvents();
    };
    auto teclea = [](frmMain* f, int n, const QString& texto) {
        QLineEdit* caja = f->txtDElabv[size_t(n)];
        Foco(caja);
        caja->selectAll();
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Tab);
        if (caja->hasFocus() || !caja->isActiveWindow()) Desenfoca(caja);   // no window manager to move the focus
    };
    auto otraCopia = [this](const ParcelaEjemplo& p, const QString& tipo, int diaJes, const QString& asignacion) {
        bd.Ejecutar("UPDATE D_MUESTREOS SET " + asignacion + " WHERE CODPARCELA = '" + p.parc +
                      "' AND TIPOMUESTREO = '" + tipo + "' AND DIAJES = " + QString::number(diaJes));
    };
    const Caso casos[] = {
        {"calibres: tecleado, Tab y Bloquear", kPatata, "K", 2024136,
         [&](frmMain* f) {
             candado(f);
             teclea(f, 1, "20");
             candado(f);
         },
         "", 1, 20},
        {"calibres: un registro nuevo", kPatata, "K", 2024136,
         [&](frmMain* f) {
             candado(f);
             ui::GuionUI guion;
             guion.Ventana("frmNuevaFecha", [&](QDialog& d) {
                 auto& dlg = static_cast<frmNuevaFecha&>(d);
                 dlg.DTP1->setDate(QDate(2024, 6, 3));
                 dlg.cmdAceptar->click();
                 return 1;
             });
             QTest::mouseClick(f->cmdNuevoMuest[3], Qt::LeftButton);
             EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
             const QString valores[] = {"10", "20", "30", "25", "15"};
             for (int n = 1; n <= 5; ++n) teclea(f, n, valores[n - 1]);
             candado(f);
         },
         "", 5, 15},
        {"calibres: Actualizar tras guardar la otra copia", kPatata, "K", 2024136,
         [&](frmMain* f) {
             otraCopia(kPatata, "K", 2024136, "DATO5 = 9");
             QTest::mouseClick(f->cmdGrafRefresh, Qt::LeftButton);
         },
         "", 5, 9},
        {"calibres: guardado rehusado", kPatata, "K", 2024136,
         [&](frmMain* f) {
             candado(f);
             otraCopia(kPatata, "K", 2024136, "DATO1 = 12");
             teclea(f, 1, "30");
             candado(f);
         },
         "No se puede guardar la ficha.", 1, 12},
        {"mosca blanca: tecleado y Bloquear", kTomate, "B", 2024278,
         [&](frmMain* f) {
             candado(f);
             teclea(f, 1, "20");
             candado(f);
         },
         "", 1, 20},
        {"mosca blanca: Actualizar tras guardar la otra copia", kTomate, "B", 2024278,
         [&](frmMain* f) {
             otraCopia(kTomate, "B", 2024278, "DATO1 = 35");
             QTest::mouseClick(f->cmdGrafRefresh, Qt::LeftButton);
         },
         "", 1, 35},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        if (frmMain::Instancia()) delete frmMain::Instancia();
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(c.parcela);
        ASSERT_NE(f, nullptr);
        f->show();
        QApplication::processEvents();
        f->optMuestreo_Click(Indice(c.tipo));
        bool hallado = false;
        for (int i = 0; i < f->cmbFechas[3]->count() && !hallado; ++i) {
            Elige(f->cmbFechas[3], i);
            hallado = f->RecFichas[3].Valor("DIAJES").toInt() == c.diaJes;
        }
        ASSERT_TRUE(hallado);
        {
            ui::GuionUI guion;
            if (!c.mensaje.isEmpty()) guion.MsgBox(c.mensaje);
            c.accion(f);
            EXPECT_EQ(guion.PasosPendientes(), 0);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }
        // the record the list shows, as the file holds it
        const QDate d = QDate::fromString(f->cmbFechas[3]->currentText().right(8), "dd/MM/yy").addYears(100);
        Recordset rs = bd.AbreStatic("SELECT * FROM D_MUESTREOS WHERE CODPARCELA = '" + c.parcela.parc +
                                     "' AND TIPOMUESTREO = '" + c.tipo +
                                     "' AND DIAJES = " + QString::number(d.year() * 1000 + d.dayOfYear()));
        ASSERT_FALSE(rs.Eof()) << f->cmbFechas[3]->currentText().toStdString();
        const auto dato = [&rs](int n) { return rs.Valor("DATO" + QString::number(n)).toDouble(); };
        ASSERT_DOUBLE_EQ(dato(c.dato), c.guardado);
        EXPECT_DOUBLE_EQ(mdlValores::ANumero(Valor(f, c.dato)), c.guardado);
        if (f->GraficoActual == 2) {
            QList<double> valores;
            QStringList leyenda;
            for (int n = 1; n <= 5; ++n) {
                if (dato(n) <= 0) continue;
                valores << dato(n);
                leyenda << f->lblDElab[n]->text().section('%', 0, 0) + " " + mdlValores::CStrSingle(float(dato(n))) + "%";
            }
            EXPECT_EQ(f->ValoresGraf, valores);
            GraficoMuestreo* g = f->Grafico(2);
            QStringList dibujada;
            for (int col = 1; col <= g->Columnas(); ++col) dibujada << g->EtiquetaColumna(col);
            EXPECT_EQ(dibujada, leyenda);
        } else {
            // the record's bar, in its week of the campaign
            const int semana = int(std::lround(rs.Valor("DIAORD").toInt() / 7.0 + 1.0));
            EXPECT_DOUBLE_EQ(f->Grafico(1)->Valor(semana, 1).toDouble(), dato(f->DatoGrafico));
        }
        delete f;
    }
}
