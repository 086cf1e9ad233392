// The chart window: opened from the potato per-record chart of the samplings sheet, its modes,
// menus, stored styles and default style, the properties dialog, printing and the clipboard.
#include <QTextDocumentFragment>
#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QTabBar>
#include <QTest>
#include <QValueAxis>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>

#include "../mainwindow/samplings/PruebaMuestreos.h"
#include "ControlesMuertos.h"
#include "FallosArchivo.h"
#include "ControlesMuertos.h"
#include "ImagenGrafica.h"
#include "charts/chartstyles/mdlGrafChart.h"
#include "charts/graf2/GraficaControl.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/graf2/frmGraf2.h"
#include "charts/graf2/frmGraf2Prop.h"
#include "mainwindow/sheets/GraficoMuestreo.h"
#include "core/Recordset.h"
#include "core/mdlValores.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Prompts.h"
#include "core/ui/Controles.h"

using namespace mdlGrafChart;

namespace {

inline const ParcelaEjemplo kPatata{5, "41", "024", "009-00150-01", "Vega Baja"};

// The series' labels as the chart draws them (as rich text), each trimmed.
QStringList Etiquetas(GraficaControl* g)
{
    QStringList l;
    auto dibujada = [](const QString& e) { return QTextDocumentFragment::fromHtml(e).toPlainText().trimmed(); };
    QAbstractSeries* s = g->chart()->series().value(0);
    if (auto* t = qobject_cast<QPieSeries*>(s))
        for (QPieSlice* p : t->slices()) l << dibujada(p->label());
    else if (auto* b = qobject_cast<QAbstractBarSeries*>(s))
        for (QBarSet* set : b->barSets()) l << dibujada(set->label());
    return l;
}

// The texts the chart view draws as it shows now (the axes' numbers, the category's name),
// each as plain text, trimmed, the empty ones left out.
QStringList TextosDibujados(GraficaControl* g)
{
    QStringList l;
    for (QGraphicsItem* i : g->vista()->scene()->items(Qt::AscendingOrder)) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(i);
        if (!t || !t->isVisible()) continue;
        const QString texto = t->toPlainText().trimmed();
        if (!texto.isEmpty()) l << texto;
    }
    return l;
}

// Rows of X_CONFCHART: "code:type".
QStringList Estilos(BDatos& bd)
{
    QStringList l;
    Recordset rs = bd.AbreStatic("SELECT CODIGO, GchartType FROM X_CONFCHART");
    while (!rs.Eof()) {
        l << rs["CODIGO"].toString() + ":" + rs["GchartType"].toString();
        rs.MoveNext();
    }
    return l;
}

// Lines of "pdfimages -list" on a PDF file: two header lines and one per picture.
QStringList ImagenesDelPdf(const QString& pdf)
{
    QProcess imagenes;
    imagenes.start("pdfimages", {"-list", pdf});
    if (!imagenes.waitForFinished()) return {};
    return QString::fromUtf8(imagenes.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The print preview answers by printing.
void ImprimeEnLaVista(ui::GuionUI& guion)
{
    guion.Ventana("frmPreImp", [](QDialog& d) {
        static_cast<frmPreImp&>(d).mnuImprimir->trigger();
        return 1;
    });
}

// ---------------------------------------------------------------- from the main window

using Graf2VentanaPrincipal = PruebaMuestreos;

// The button beside the potato per-record chart opens the window with the values of the
// small chart, in the mode chosen in its style list; the window's modes draw the same values
// as bars or as a pie, and closing keeps the look as the default style.
TEST_F(Graf2VentanaPrincipal, PatataAbreLaGraficaDelRegistro)
{
    PreparaBD(kPatata);
    // tubers of the smallest calibre: the record's one share
    BorraMuestreos(kPatata, "K");
    Inserta(kPatata, "K", 2024, 120, {"12.5"});
    frmMain* f = Abre(kPatata);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("K"));
    ASSERT_EQ(f->GraficoActual, 2);
    ASSERT_EQ(f->ValoresGraf, QList<double>({12.5}));
    ASSERT_TRUE(f->cmdImpPatata->isEnabled());
    QStringList esperadas;
    for (int i = 0; i < f->ValoresGraf.size(); ++i)
        esperadas << (f->NombresGraf[i] + " " + mdlValores::CStrDouble(f->ValoresGraf[i]) + "%").trimmed();
    const QString titulo = f->txtTituloChart->text();
    const QString fecha = f->cmbFechas[3]->currentText().right(8);
    // the small chart's style list holds "Barras apiladas": the window opens in mode 2
    ASSERT_EQ(f->cmbEstiloChart[2]->currentIndex(), 1);

    ui::GuionUI guion;
    int vistas = 0;
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        ++vistas;
        auto& v = static_cast<frmGraf2&>(d);
        EXPECT_EQ(v.windowTitle(), "Gráfica " + titulo);
        EXPECT_EQ(v.msc1->TituloTexto(), " " + titulo + " % Tubérculos afectados (" + fecha + ")  ");
        EXPECT_EQ(v.BD, &f->BDDatos);
        EXPECT_FALSE(v.msc1->isHidden());
        EXPECT_EQ(v.ModoChart, 2);
        EXPECT_TRUE(v.mnuModoChart[2]->isChecked());
        auto* barras = qobject_cast<QStackedBarSeries*>(v.msc1->chart()->series().value(0));
        EXPECT_NE(barras, nullptr);
        if (barras && barras->barSets().size() == f->ValoresGraf.size()) {
            for (int i = 0; i < f->ValoresGraf.size(); ++i)
                EXPECT_DOUBLE_EQ(barras->barSets()[i]->at(0), f->ValoresGraf[i]);
        }
        EXPECT_EQ(Etiquetas(v.msc1), esperadas);
        // "Tarta": one slice per value
        v.mnuModoChart[1]->trigger();
        auto* tarta = qobject_cast<QPieSeries*>(v.msc1->chart()->series().value(0));
        EXPECT_NE(tarta, nullptr);
        if (tarta) {
            EXPECT_EQ(tarta->count(), f->ValoresGraf.size());
            EXPECT_DOUBLE_EQ(tarta->slices()[0]->value(), f->ValoresGraf[0]);
        }
        EXPECT_EQ(Etiquetas(v.msc1), esperadas);
        EXPECT_TRUE(v.mnuModoChart[1]->isChecked());
        EXPECT_FALSE(v.mnuModoChart[2]->isChecked());
        v.mnuSalir->trigger();
        return 0;
    });
    f->cmdImpPatata->click();
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(Estilos(bd).filter("~DEFECTO"), QStringList({"~DEFECTO:1"}));

    // "Barras" in the style list opens plain bars whatever the default style says
    f->cmbEstiloChart[2]->setCurrentIndex(3);
    emit f->cmbEstiloChart[2]->activated(3);
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        auto& v = static_cast<frmGraf2&>(d);
        EXPECT_TRUE(v.HayEstiloDefecto);
        EXPECT_EQ(v.ModoChart, 4);
        EXPECT_NE(qobject_cast<QBarSeries*>(v.msc1->chart()->series().value(0)), nullptr);
        return 0;
    });
    f->cmdImpPatata->click();
    EXPECT_EQ(Estilos(bd).filter("~DEFECTO"), QStringList({"~DEFECTO:4"}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// The numbers of the value axes as drawn, in the potato samplings' small charts and in the chart
// window opened beside the per-record one: written with the decimal separator in force (the
// comma of the Spanish settings), never with a point.
TEST_F(Graf2VentanaPrincipal, LosEjesEscribenLosNumerosConElSeparadorDecimal)
{
    PreparaBD(kPatata);
    frmMain* f = Abre(kPatata);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(mdlVariables::gSepDecimal, ",");
    f->show();
    QApplication::setActiveWindow(f);
    const QRegularExpression numero("^-?\\d+([.,]\\d+)?$");
    auto numerosDibujados = [&](QGraphicsScene* escena) {
        QStringList l;
        for (QGraphicsItem* i : escena->items(Qt::AscendingOrder)) {
            auto* t = dynamic_cast<QGraphicsTextItem*>(i);
            if (!t || !t->isVisible()) continue;
            const QString texto = t->toPlainText().trimmed();
            if (numero.match(texto).hasMatch()) l << texto;
        }
        return l;
    };
    auto conSeparador = [](const QStringList& numeros) {
        bool coma = false;
        for (const QString& n : numeros) {
            EXPECT_FALSE(n.contains('.')) << n.toStdString();
            coma = coma || n.contains(',');
        }
        EXPECT_TRUE(coma) << numeros.join(" | ").toStdString();
    };
    // the evolution of mildew (a red option) on its small chart, bars and lines
    QTest::mouseClick(f->optMuestreo[Indice("M")], Qt::LeftButton, {}, QPoint(6, f->optMuestreo[Indice("M")]->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(f->GraficoActual, 1);
    for (int estilo : {0, 1}) {
        SCOPED_TRACE(estilo);
        f->cmbEstiloChart[1]->setCurrentIndex(estilo);
        emit f->cmbEstiloChart[1]->activated(estilo);
        QApplication::processEvents();
        conSeparador(numerosDibujados(f->Grafico(1)->scene()));
    }
    // the calibres in the chart window, as bars
    QTest::mouseClick(f->optMuestreo[Indice("K")], Qt::LeftButton, {}, QPoint(6, f->optMuestreo[Indice("K")]->height() / 2));
    QApplication::processEvents();
    ASSERT_EQ(f->GraficoActual, 2);
    f->cmbEstiloChart[2]->setCurrentIndex(3);
    emit f->cmbEstiloChart[2]->activated(3);
    ui::GuionUI guion;
    int vistas = 0;
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        ++vistas;
        auto& v = static_cast<frmGraf2&>(d);
        v.resize(900, 700);
        v.show();
        QApplication::processEvents();
        conSeparador(numerosDibujados(v.msc1->vista()->scene()));
        v.mnuSalir->trigger();
        return 0;
    });
    QTest::mouseClick(f->cmdImpPatata, Qt::LeftButton);
    EXPECT_EQ(vistas, 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// A style that cannot be saved says why, as every other save of the program: another program
// holding the data database (the user may try again), a full disk, the file replaced while open.
// Nothing of the style is stored.
TEST_F(Graf2VentanaPrincipal, EstiloQueNoSeGuardaDiceLaCausa)
{
    for (const FalloEscritura& c : kFallosEscritura) {
        SCOPED_TRACE(c.nombre);
        bd.Cerrar();
        NuevoEntorno();
        PreparaBD(kPatata);
        QString ruta = bd.Ruta();
        std::optional<DiscoPequenio> disco;
        if (c.enDisco) {
            bd.Cerrar();
            if (!CopiaADiscoPequenio(disco, entorno->Ruta("disco"), "Patata", ruta, c.nombre)) {
                ASSERT_FALSE(disco->Montado());
                continue;
            }
            ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
        }
        BorraMuestreos(kPatata, "K");
        Inserta(kPatata, "K", 2024, 120, {"12.5"});
        frmMain* f = Abre(kPatata);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->BDDatos.Ruta(), ruta);
        f->optMuestreo_Click(Indice("K"));
        ASSERT_TRUE(f->cmdImpPatata->isEnabled());
        ui::GuionUI guion;
        guion.Ventana("frmGraf2", [&](QDialog& d) {
            auto& v = static_cast<frmGraf2&>(d);
            {
                const FalloProvocado fallo(c, ruta, f->BDDatos, disco ? &*disco : nullptr);
                guion.Espera("InputBox", "Teclee una descripción", "Mío");
                guion.MsgBox(QString::fromUtf8(c.causa), ui::vbCancel);
                v.mnuGuardarEstilo->trigger();
            }
            v.mnuSalir->trigger();
            return 0;
        });
        f->cmdImpPatata->click();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        const QList<ui::Mostrado> mostrados = guion.Mostrados();
        ASSERT_EQ(mostrados.size(), 2);
        EXPECT_TRUE(mostrados[1].texto.startsWith("Error al guardar estilo")) << mostrados[1].texto.toStdString();
        EXPECT_EQ(mostrados[1].estilo & 7, c.reintento ? int(ui::vbRetryCancel) : int(ui::vbOKOnly));
        BDatos otra;
        ASSERT_EQ(AbreComoOtroPrograma(otra, ruta), 1);
        EXPECT_EQ(Estilos(otra).filter(QString::fromUtf8("Mío")), QStringList());
        otra.Cerrar();
        f->close();
        delete frmMain::Instancia();
        bd.Cerrar();
    }
}

// From the potato record chart in "Barras 3D": the bars stand in depth (a side darker and a top
// lighter than the front), where "Barras" draws them flat; a <Control>-drag on the plot turns
// them and a plain drag does not; the printed picture (a PDF) and the clipboard's carry them in
// depth, and a style saved in "Barras 3D apiladas" brings that mode back to a flat chart.
TEST_F(Graf2VentanaPrincipal, PatataBarras3DGiranSeImprimenYGuardanSuEstilo)
{
    PreparaBD(kPatata);
    BorraMuestreos(kPatata, "K");
    Inserta(kPatata, "K", 2024, 120, {"12.5"});
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    const QString pdf = entorno->Ruta("barras3d.pdf");
    Impresoras::Printer().setArchivoPDF(pdf);
    frmMain* f = Abre(kPatata);
    ASSERT_NE(f, nullptr);
    f->optMuestreo_Click(Indice("K"));
    ASSERT_TRUE(f->cmdImpPatata->isEnabled());
    ASSERT_EQ(f->cmbEstiloChart[2]->itemText(4), "Barras 3D");
    f->cmbEstiloChart[2]->setCurrentIndex(4);
    emit f->cmbEstiloChart[2]->activated(4);

    ui::GuionUI guion;
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        auto& v = static_cast<frmGraf2&>(d);
        v.show();
        QApplication::processEvents();
        GraficaControl& g = *v.msc1;
        EXPECT_EQ(v.ModoChart, 5);
        const QColor c = g.ColorSerie(1);
        auto relieve = [&](const QImage& img) {
            return ManchaDe(img, Lado(c)).pixeles > 100 && ManchaDe(img, Tapa(c)).pixeles > 100;
        };
        const QImage en3D = g.Imagen(g.size());
        EXPECT_TRUE(relieve(en3D));
        v.mnuModoChart[4]->trigger();
        QApplication::processEvents();
        const QImage plana = g.Imagen(g.size());
        EXPECT_FALSE(relieve(plana));
        EXPECT_GT(ManchaDe(plana, c).pixeles, 500);

        // the drag: a plain one changes nothing, one with <Control> turns the bars
        v.mnuModoChart[3]->trigger();
        QApplication::processEvents();
        const QImage antes = g.Imagen(g.size());
        EXPECT_TRUE(relieve(antes));
        const double giro = g.Giro(), inclinacion = g.Inclinacion();
        Arrastra(g, PuntoDelPlot(g), QPoint(-100, 30), Qt::NoModifier);
        EXPECT_DOUBLE_EQ(g.Giro(), giro);
        EXPECT_DOUBLE_EQ(g.Inclinacion(), inclinacion);
        EXPECT_EQ(g.Imagen(g.size()), antes);
        Arrastra(g, PuntoDelPlot(g), QPoint(-100, 30), Qt::ControlModifier);
        EXPECT_LT(g.Giro(), giro);
        EXPECT_GT(g.Inclinacion(), inclinacion);
        const QImage girada = g.Imagen(g.size());
        EXPECT_NE(girada, antes);
        EXPECT_TRUE(relieve(girada));
        EXPECT_LT(ManchaDe(girada, Lado(c)).centroX, ManchaDe(girada, c).centroX);   // now the left side shows

        // printed through the preview, and copied to the clipboard, in depth
        ImprimeEnLaVista(guion);
        v.tbrImprimir->trigger();
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(ImagenesDelPdf(pdf).size(), 3);
        QApplication::clipboard()->clear();
        guion.MsgBox("Gráfica copiada en el portapapeles.\rPuede pegarla en otro documento como imagen o como "
                     "datos\rcon la opción de Edición/Pegado especial");
        v.mnuCopiar->trigger();
        const QMimeData* datos = QApplication::clipboard()->mimeData();
        EXPECT_TRUE(datos && datos->hasImage());
        if (datos && datos->hasImage()) {
            EXPECT_TRUE(relieve(qvariant_cast<QImage>(datos->imageData())));
        }

        guion.Espera("InputBox", "Teclee una descripción para guardar el estilo", "Relieve");
        v.mnuGuardarEstilo->trigger();
        v.mnuSalir->trigger();
        return 0;
    });
    f->cmdImpPatata->click();
    EXPECT_EQ(Estilos(bd).filter("Relieve"), QStringList({"Relieve:3"}));

    // "Barras" opens flat bars; the saved style brings the stacked bars in depth back
    f->cmbEstiloChart[2]->setCurrentIndex(3);
    emit f->cmbEstiloChart[2]->activated(3);
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        auto& v = static_cast<frmGraf2&>(d);
        v.show();
        QApplication::processEvents();
        GraficaControl& g = *v.msc1;
        const QColor c = g.ColorSerie(1);
        EXPECT_EQ(v.ModoChart, 4);
        EXPECT_EQ(ManchaDe(g.Imagen(g.size()), Lado(c)).pixeles, 0);
        v.mnuAplicarEstilo->trigger();
        const int i = v.cmbEstilos->findText("Relieve");
        EXPECT_GE(i, 0);
        v.cmbEstilos->setCurrentIndex(i);
        v.cmdAplicarEstilo->click();
        QApplication::processEvents();
        EXPECT_EQ(v.ModoChart, 3);
        EXPECT_TRUE(v.mnuModoChart[3]->isChecked());
        EXPECT_EQ(g.ChartType(), 0);
        EXPECT_TRUE(g.Stacking());
        EXPECT_GT(ManchaDe(g.Imagen(g.size()), Lado(c)).pixeles, 100);
        v.mnuSalir->trigger();
        return 0;
    });
    f->cmdImpPatata->click();
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

// ---------------------------------------------------------------- the window on its own

class Graf2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        CreaBD(bd, env.Ruta("datos.mdb"), EsquemaDeSerie("datos.sql", {"X_CONFCHART"}));
        mdlVariables::gSepDecimal = ",";
        Impresoras::SinImpresoras(true);
    }
    void TearDown() override
    {
        Impresoras::SinImpresoras(false);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    }

    // Opens the window on two values and runs 'prueba' in it.
    void Abre(int modo, const std::function<void(frmGraf2&)>& prueba,
              const QStringList& nombres = {"Trips", "Pulgón"}, const QList<double>& valores = {12.5, 30})
    {
        guion.Ventana("frmGraf2", [&](QDialog& d) {
            prueba(static_cast<frmGraf2&>(d));
            return 0;
        });
        frmGraf2 v;
        v.BD = &bd;
        v.Mostrar("Gráfica Trips", "Daños", nombres, valores, modo);
    }

    EntornoPrueba env;
    BDatos bd;
    ui::GuionUI guion;
};

// Shares given as single-precision values (the reports' percentages) read in the legend as they
// were computed, not with the digits of their conversion to double.
TEST_F(Graf2, LaLeyendaMuestraLosValoresSinRuido)
{
    guion.Ventana("frmGraf2", [&](QDialog& d) {
        auto& v = static_cast<frmGraf2&>(d);
        EXPECT_EQ(v.msc1->EtiquetaSerie(1), "Grada 16,67%");
        EXPECT_EQ(v.msc1->EtiquetaSerie(2), "Subsolado 19,44%");
        EXPECT_EQ(v.msc1->EtiquetaSerie(3), "Resto 63,89%");
        return 0;
    });
    frmGraf2 v;
    v.BD = &bd;
    v.Mostrar("Gráfica Operaciones", "Labor", {"Grada", "Subsolado", "Resto"},
              QVariantList{QVariant(16.67f), QVariant(19.44f), QVariant(63.89f)}, -1);
}

// The first closing adds the default style, later ones rewrite it; an opening without a mode
// of its own takes the default style's mode and look.
TEST_F(Graf2, EstiloPorDefectoSeGuardaAlCerrarYSeAplicaAlAbrir)
{
    Abre(-1, [](frmGraf2& v) {
        EXPECT_FALSE(v.HayEstiloDefecto);
        EXPECT_EQ(v.ModoChart, 1);   // the pie without a default style
        EXPECT_EQ(v.msc1->ChartType(), 14);
        EXPECT_TRUE(v.mnuFondo[1]->isChecked());
        EXPECT_TRUE(v.mnuEscalaMostrar->isChecked());
        EXPECT_DOUBLE_EQ(v.msc1->EscalaMaximo(), 100);
        EXPECT_EQ(v.msc1->DivisionesMayores(), 10);
        v.mnuFondo[2]->trigger();
        EXPECT_EQ(v.msc1->chart()->backgroundBrush().color(), QColor(192, 192, 192));
        EXPECT_TRUE(v.mnuFondo[2]->isChecked());
        EXPECT_FALSE(v.mnuFondo[1]->isChecked());
        v.mnuModoChart[5]->trigger();
        v.tbrSalir->trigger();
    });
    EXPECT_EQ(Estilos(bd), QStringList({"~DEFECTO:5"}));

    Abre(-1, [](frmGraf2& v) {
        EXPECT_TRUE(v.HayEstiloDefecto);
        EXPECT_EQ(v.ModoChart, 5);
        EXPECT_EQ(v.msc1->ChartType(), 0);
        EXPECT_FALSE(v.msc1->Stacking());
        EXPECT_EQ(v.msc1->chart()->backgroundBrush().color(), QColor(192, 192, 192));
        // the marks show the opening state, not the style's
        EXPECT_TRUE(v.mnuFondo[1]->isChecked());
        EXPECT_TRUE(v.mnuModoChart[5]->isChecked());
    });
    // closed without "Salir": the default style is written all the same, on its one row
    EXPECT_EQ(Estilos(bd), QStringList({"~DEFECTO:5"}));
    Abre(3, [](frmGraf2& v) {
        EXPECT_EQ(v.ModoChart, 3);
        EXPECT_TRUE(v.msc1->Stacking());
    });
    EXPECT_EQ(Estilos(bd), QStringList({"~DEFECTO:3"}));
}

// The default style brings back the last chart's look, not its scale's maximum: the next chart
// of shares opens on a scale to 100, which holds a share of 100 whole.
TEST_F(Graf2, ElMaximoDeUnaGraficaNoPasaALaSiguiente)
{
    Abre(4, [&](frmGraf2& v) {
        guion.Espera("InputBox", "Teclee el Valor máximo para la gráfica (1 a 100)", "40");
        v.mnuEscalaMax->trigger();
        EXPECT_DOUBLE_EQ(v.msc1->EscalaMaximo(), 40);
        v.tbrSalir->trigger();
    });
    ASSERT_EQ(Estilos(bd), QStringList({"~DEFECTO:4"}));
    Abre(
        4,
        [&](frmGraf2& v) {
            v.resize(900, 700);
            v.show();
            QApplication::processEvents();
            EXPECT_DOUBLE_EQ(v.msc1->EscalaMaximo(), 100);
            // the value axis as drawn: its highest number
            double mayor = 0;
            for (const QString& t : TextosDibujados(v.msc1)) {
                bool numero = false;
                const double x = QString(t).replace(',', '.').toDouble(&numero);
                if (numero) mayor = std::max(mayor, x);
            }
            EXPECT_DOUBLE_EQ(mayor, 100) << TextosDibujados(v.msc1).join(" | ").toStdString();   // "10..." is not 100
        },
        {"Goteo"}, {100});
}

// A saved style applied to another chart gives the same chart properties, the mode it was
// saved in and the divisions mark; a hidden style is saved but never listed; deleting asks
// and removes every row of the code.
TEST_F(Graf2, EstiloGuardadoSeAplicaAOtraGraficaYSeElimina)
{
    ChartEstilo guardado;
    guion.Espera("InputBox", "Teclee una descripción para guardar el estilo", "Mío");
    guion.Espera("InputBox", "Teclee una descripción para guardar el estilo", "~oculto");
    guion.Espera("InputBox", "Teclee una descripción para guardar el estilo", "");
    Abre(4, [&](frmGraf2& v) {
        ChartEstilo e = v.msc1->Estilo();
        e.MarcoEstilo = 1;
        e.MarcoColor = ColorRGB(10, 20, 30);
        e.BrochaColor = ColorRGB(200, 220, 240);
        e.Titulo.FuenteNombre = "Liberation Serif";
        e.Titulo.FuenteTam = 16;
        e.Titulo.FuenteEstilo = 3;
        e.Titulo.MarcoEstilo = 4;
        e.Leyenda.RellenoEstilo = 1;
        e.Leyenda.BrochaEstilo = 1;
        e.Leyenda.BrochaColor = ColorRGB(255, 255, 0);
        e.Leyenda.SombraEstilo = 1;
        e.Leyenda.SombraColor = ColorRGB(9, 9, 9);
        e.Pie.FuenteColor = ColorRGB(0, 128, 0);
        e.EscalaMaximo = 80;
        e.EscalaDivMayor = 4;
        v.msc1->AplicaEstilo(e);
        guardado = v.msc1->Estilo();
        v.mnuGuardarEstilo->trigger();
        v.mnuGuardarEstilo->trigger();
        v.mnuGuardarEstilo->trigger();   // an empty description saves nothing
    });
    EXPECT_EQ(Estilos(bd), QStringList({"Mío:4", "~oculto:4", "~DEFECTO:4"}));

    Abre(1, [&](frmGraf2& v) {
        v.mnuEscalaMostrar->trigger();   // no divisions, no mark
        ASSERT_FALSE(v.mnuEscalaMostrar->isChecked());
        v.mnuAplicarEstilo->trigger();
        EXPECT_FALSE(v.fraLoadEstilo->isHidden());
        ASSERT_EQ(v.cmbEstilos->count(), 1);
        EXPECT_EQ(v.cmbEstilos->currentText(), "Mío");
        v.cmdAplicarEstilo->click();
        EXPECT_TRUE(v.fraLoadEstilo->isHidden());
        const ChartEstilo e = v.msc1->Estilo();
        const std::vector<std::pair<long, long>> pares = {
            {e.MarcoEstilo, guardado.MarcoEstilo},           {e.MarcoColor, guardado.MarcoColor},
            {e.BrochaColor, guardado.BrochaColor},           {e.Titulo.MarcoEstilo, guardado.Titulo.MarcoEstilo},
            {e.Leyenda.BrochaColor, guardado.Leyenda.BrochaColor},
            {e.Leyenda.SombraColor, guardado.Leyenda.SombraColor}, {e.Pie.FuenteColor, guardado.Pie.FuenteColor}};
        for (const auto& [a, b] : pares)
            EXPECT_EQ(a, b);
        EXPECT_EQ(v.msc1->titulo()->font().family(), "Liberation Serif");
        EXPECT_DOUBLE_EQ(v.msc1->titulo()->font().pointSizeF(), 16);
        EXPECT_TRUE(v.msc1->titulo()->font().italic());
        EXPECT_EQ(v.msc1->chart()->backgroundBrush().color(), QColor(200, 220, 240));
        EXPECT_EQ(v.msc1->leyenda()->brush().color(), QColor(255, 255, 0));
        EXPECT_DOUBLE_EQ(v.msc1->ejeValores()->max(), 80);
        EXPECT_EQ(v.msc1->DivisionesMayores(), 4);
        EXPECT_TRUE(v.mnuEscalaMostrar->isChecked());
        EXPECT_EQ(v.ModoChart, 4);
        EXPECT_TRUE(v.mnuModoChart[4]->isChecked());
        EXPECT_NE(qobject_cast<QBarSeries*>(v.msc1->chart()->series().value(0)), nullptr);
        // the chart's own data and texts stay
        EXPECT_EQ(Etiquetas(v.msc1), QStringList({"Trips 12,5%", "Pulgón 30%"}));
        EXPECT_EQ(v.msc1->TituloTexto(), " Daños  ");

        // deleting: No keeps the style, Yes removes it; the panel stays open with the list read again
        v.mnuAplicarEstilo->trigger();
        guion.MsgBox("¿Eliminar estilo seleccionado?", ui::vbNo);
        v.cmdDelEstilo->click();
        EXPECT_EQ(v.cmbEstilos->count(), 1);
        guion.MsgBox("¿Eliminar estilo seleccionado?", ui::vbYes);
        v.cmdDelEstilo->click();
        EXPECT_EQ(v.cmbEstilos->count(), 0);
        EXPECT_FALSE(v.fraLoadEstilo->isHidden());
        v.cmdCerrar->click();
        EXPECT_TRUE(v.fraLoadEstilo->isHidden());
    });
    EXPECT_EQ(Estilos(bd), QStringList({"~oculto:4", "~DEFECTO:4"}));
}

// The style commands' messages; a style row that cannot be read leaves the chart as it was.
TEST_F(Graf2, MensajesDeLosEstilos)
{
    Abre(-1, [&](frmGraf2& v) {
        guion.MsgBox("Error al leer tabla de estilos");
        v.mnuAplicarEstilo->trigger();
        EXPECT_TRUE(v.fraLoadEstilo->isHidden());
    });
    // after one closing the table holds the hidden default style: an empty list
    bd.Ejecutar("INSERT INTO X_CONFCHART SELECT * FROM X_CONFCHART WHERE CODIGO = '~DEFECTO'");
    bd.Ejecutar("UPDATE X_CONFCHART SET CODIGO = 'Roto', GchartType = 4, TitVtFSiz = Null, BacFilBruFCo = 255 "
                "WHERE rowid = (SELECT MAX(rowid) FROM X_CONFCHART)");
    Abre(2, [&](frmGraf2& v) {
        v.mnuAplicarEstilo->trigger();
        ASSERT_EQ(v.cmbEstilos->count(), 1);
        // a row with an empty value: nothing of it reaches the chart
        const ChartEstilo antes = v.msc1->Estilo();
        guion.MsgBox("Error al leer estilo");
        v.cmdAplicarEstilo->click();
        EXPECT_TRUE(v.fraLoadEstilo->isHidden());
        const ChartEstilo despues = v.msc1->Estilo();
        EXPECT_EQ(despues.ChartType, 1);
        EXPECT_TRUE(despues.Stacking);
        EXPECT_EQ(despues.BrochaColor, antes.BrochaColor);
        EXPECT_EQ(despues.Titulo.FuenteNombre, antes.Titulo.FuenteNombre);
        EXPECT_FLOAT_EQ(despues.Titulo.FuenteTam, antes.Titulo.FuenteTam);
        EXPECT_EQ(v.ModoChart, 2);
        EXPECT_TRUE(v.mnuModoChart[2]->isChecked());
        // no code chosen
        bd.Ejecutar("DELETE FROM X_CONFCHART WHERE CODIGO = 'Roto'");
        v.mnuAplicarEstilo->trigger();
        EXPECT_EQ(v.cmbEstilos->count(), 0);
        guion.MsgBox("No hay estilo seleccionado");
        v.cmdAplicarEstilo->click();
        EXPECT_FALSE(v.fraLoadEstilo->isHidden());
        // a style the table cannot take
        bd.Ejecutar("DROP TABLE X_CONFCHART");
        guion.Espera("InputBox", "Teclee una descripción", "Nuevo");
        guion.MsgBox("Error al guardar estilo");
        v.mnuGuardarEstilo->trigger();
        EXPECT_TRUE(v.fraLoadEstilo->isHidden());
    });
}

// The properties dialog edits the title, the legend and the scale on its preview and copies
// them onto the window's chart on acceptance; cancelling or closing without applying leaves it.
TEST_F(Graf2, PropiedadesCambianTituloLeyendaYEscala)
{
    Abre(1, [&](frmGraf2& v) {
        guion.Ventana("frmGraf2Prop", [&](QDialog& d) {
            auto& p = static_cast<frmGraf2Prop&>(d);
            EXPECT_EQ(p.TabStrip1->currentIndex(), 1);
            EXPECT_EQ(p.FichaActual, 2);
            EXPECT_FALSE(p.fraProp[2]->isHidden());
            EXPECT_EQ(p.msc1->TituloTexto(), "Título de ejemplo");
            EXPECT_FALSE(p.msc1->LeyendaVisible());
            p.cmbBorde[2]->setCurrentIndex(2);
            emit p.cmbBorde[2]->activated(2);
            guion.Espera("Fuente", "", "Liberation Serif;14;1;1");
            p.cmdTituloFont[2]->click();
            // the legend page: the preview shows the legend and no title
            p.TabStrip1->setCurrentIndex(2);
            EXPECT_EQ(p.FichaActual, 3);
            EXPECT_TRUE(p.fraProp[2]->isHidden());
            EXPECT_TRUE(p.msc1->LeyendaVisible());
            EXPECT_TRUE(p.msc1->TituloTexto().isEmpty());
            EXPECT_FALSE(p.cmdColorFondo[3]->isEnabled());
            p.optTColorInt[5]->click();
            EXPECT_TRUE(p.cmdColorFondo[3]->isEnabled());
            guion.Espera("Color", "", QString::number(ColorRGB(255, 0, 0)));
            p.cmdColorFondo[3]->click();
            // the scale page
            p.TabStrip1->setCurrentIndex(3);
            EXPECT_EQ(p.txtEscala->text(), "100");
            p.txtEscala->setText("80");
            p.cmbDivisiones->setCurrentIndex(5);
            emit p.cmbDivisiones->activated(5);
            EXPECT_EQ(p.msc1->DivisionesMayores(), 5);
            EXPECT_DOUBLE_EQ(p.msc1->EscalaMaximo(), 80);
            // the preview draws the two types in depth with sides, the others without
            const QColor c1 = p.msc1->ColorSerie(1);
            for (int i : {4, 3, 2, 1, 0}) {
                p.cmbEstiloChart->setCurrentIndex(i);
                emit p.cmbEstiloChart->activated(i);
                const bool enProfundidad = i == 2 || i == 4;
                EXPECT_EQ(ManchaDe(p.msc1->Imagen(p.msc1->size()), Lado(c1)).pixeles > 100, enProfundidad) << i;
            }
            // "Barras 3D apiladas"
            p.cmbEstiloChart->setCurrentIndex(2);
            emit p.cmbEstiloChart->activated(2);
            EXPECT_EQ(p.TipoChart, 3);
            p.TabStrip1->setCurrentIndex(0);
            EXPECT_EQ(p.msc1->DivisionesMayores(), 0);
            p.cmdAceptar->click();
            EXPECT_EQ(p.Resultado, 1);
            return 1;
        });
        v.mnuTituloMas->trigger();
        const ChartEstilo e = v.msc1->Estilo();
        EXPECT_EQ(e.Titulo.MarcoEstilo, 2);
        EXPECT_EQ(e.Titulo.FuenteNombre, "Liberation Serif");
        EXPECT_FLOAT_EQ(e.Titulo.FuenteTam, 14);
        EXPECT_EQ(e.Titulo.FuenteEstilo, 3);
        EXPECT_EQ(e.Leyenda.RellenoEstilo, 1);
        EXPECT_EQ(v.msc1->leyenda()->brush().color(), QColor(255, 0, 0));
        EXPECT_DOUBLE_EQ(v.msc1->ejeValores()->max(), 80);
        EXPECT_EQ(v.msc1->DivisionesMayores(), 5);
        EXPECT_TRUE(v.mnuEscalaMostrar->isChecked());
        EXPECT_EQ(v.ModoChart, 3);
        EXPECT_EQ(v.msc1->ChartType(), 0);
        EXPECT_TRUE(v.msc1->Stacking());
        // the chart's texts and legend are its own
        EXPECT_EQ(v.msc1->TituloTexto(), " Daños  ");
        EXPECT_TRUE(v.msc1->LeyendaVisible());

        // "Cancelar", and the close box answered No, change nothing
        const ChartEstilo antes = v.msc1->Estilo();
        guion.Ventana("frmGraf2Prop", [&](QDialog& d) {
            auto& p = static_cast<frmGraf2Prop&>(d);
            EXPECT_EQ(p.FichaActual, 3);
            EXPECT_TRUE(p.optTColorInt[5]->isChecked());
            for (int t = 5; t >= 1; --t) {
                p.TabStrip1->setCurrentIndex(t - 1);
                EXPECT_EQ(ControlesMuertos(&p), QStringList()) << "tab " << t;
            }
            p.TabStrip1->setCurrentIndex(2);
            p.cmbBorde[3]->setCurrentIndex(4);
            emit p.cmbBorde[3]->activated(4);
            p.cmdCancelar->click();
            EXPECT_EQ(p.Resultado, 0);
            return 0;
        });
        v.mnuLeyenda->trigger();
        guion.Ventana("frmGraf2Prop", [&](QDialog& d) {
            auto& p = static_cast<frmGraf2Prop&>(d);
            EXPECT_EQ(p.FichaActual, 5);
            EXPECT_EQ(p.msc1->PieTexto(), "Nota de pié");
            p.cmbEstiloChart->setCurrentIndex(0);
            emit p.cmbEstiloChart->activated(0);
            guion.MsgBox("¿Aplicar los cambios realizados?", ui::vbNo);
            p.close();
            EXPECT_EQ(p.Resultado, -1);
            return 0;
        });
        v.mnuNotaMas->trigger();
        EXPECT_EQ(v.msc1->Estilo().Leyenda.MarcoEstilo, antes.Leyenda.MarcoEstilo);
        EXPECT_EQ(v.ModoChart, 3);
    });
}

// Title, footnote, value texts and colours, and the value scale from the menus.
TEST_F(Graf2, MenusDeTextosSeriesYEscala)
{
    Abre(4, [&](frmGraf2& v) {
        // title: an empty answer asks before clearing
        guion.Espera("InputBox", "Teclee el Texto para la Cabecera de gráfica", "");
        guion.MsgBox("¿Borrar el Texto?", ui::vbNo);
        v.mnuTituloTexto->trigger();
        EXPECT_EQ(v.msc1->TituloTexto(), " Daños  ");
        guion.Espera("InputBox", "Cabecera de gráfica", "");
        guion.MsgBox("¿Borrar el Texto?", ui::vbYes);
        v.mnuTituloTexto->trigger();
        EXPECT_EQ(v.msc1->TituloTexto(), "   ");
        guion.Espera("InputBox", "Cabecera de gráfica", "Daños en hoja");
        v.mnuTituloTexto->trigger();
        EXPECT_EQ(v.msc1->TituloTexto(), " Daños en hoja  ");
        // footnote, as typed
        guion.Espera("InputBox", "Teclee el Texto para Pié de gráfica", "Muestreo de mayo");
        v.mnuNotaTexto->trigger();
        EXPECT_EQ(v.msc1->PieTexto(), "Muestreo de mayo");
        EXPECT_FALSE(v.msc1->pie()->isHidden());

        // a value's text and colour need a click on it first
        guion.MsgBox("Haga primero 'clic' sobre el valor de la gráfica que desee modificar");
        v.mnuSerieTexto->trigger();
        guion.MsgBox("Haga primero 'clic' sobre el valor de la gráfica que desee modificar");
        v.mnuSerieColor->trigger();
        auto* barras = qobject_cast<QBarSeries*>(v.msc1->chart()->series().value(0));
        ASSERT_NE(barras, nullptr);
        emit barras->barSets()[1]->clicked(0);
        EXPECT_EQ(v.SerieSelec, 2);
        guion.Espera("InputBox", "Etiqueta del valor seleccionado", "Áfidos");
        v.mnuSerieTexto->trigger();
        guion.Espera("InputBox", "Etiqueta del valor seleccionado", "");
        v.mnuSerieTexto->trigger();
        guion.Espera("Color", "", QString::number(ColorRGB(0, 128, 0)));
        v.mnuSerieColor->trigger();
        EXPECT_EQ(Etiquetas(v.msc1), QStringList({"Trips 12,5%", "Áfidos"}));
        barras = qobject_cast<QBarSeries*>(v.msc1->chart()->series().value(0));
        ASSERT_NE(barras, nullptr);
        EXPECT_EQ(barras->barSets()[1]->color(), QColor(0, 128, 0));

        // maximum: asked again until a number from 1 to 100
        for (const char* r : {"abc", "150", "0,5", "75"})
            guion.Espera("InputBox", "Teclee el Valor máximo para la gráfica (1 a 100)", r);
        v.mnuEscalaMax->trigger();
        EXPECT_DOUBLE_EQ(v.msc1->EscalaMaximo(), 75);
        guion.Espera("InputBox", "Valor máximo", "");
        v.mnuEscalaMax->trigger();
        EXPECT_DOUBLE_EQ(v.msc1->EscalaMaximo(), 75);
        for (const char* r : {"11", "0", "10"})
            guion.Espera("InputBox", "Teclee el Nº divisiones de escala para la gráfica (1 a 10)", r);
        v.mnuEscalaDiv->trigger();
        EXPECT_EQ(v.msc1->DivisionesMayores(), 10);
        guion.Espera("InputBox", "Nº divisiones", "3,4");
        v.mnuEscalaDiv->trigger();
        EXPECT_EQ(v.msc1->DivisionesMayores(), 3);
        EXPECT_EQ(v.msc1->ejeValores()->tickCount(), 4);
        // "Mostrar divisiones" twice: none, then 10 and the mark back
        v.mnuEscalaMostrar->trigger();
        EXPECT_EQ(v.msc1->DivisionesMayores(), 0);
        EXPECT_FALSE(v.mnuEscalaMostrar->isChecked());
        v.mnuEscalaMostrar->trigger();
        EXPECT_EQ(v.msc1->DivisionesMayores(), 10);
        EXPECT_TRUE(v.mnuEscalaMostrar->isChecked());

        // background: a cancelled custom colour changes nothing
        guion.Espera("Color", "", "");
        v.mnuFondo[3]->trigger();
        EXPECT_EQ(v.msc1->chart()->backgroundBrush().color(), QColor(255, 255, 255));
        guion.Espera("Color", "", QString::number(ColorRGB(10, 20, 30)));
        v.mnuFondo[3]->trigger();
        EXPECT_EQ(v.msc1->chart()->backgroundBrush().color(), QColor(10, 20, 30));
        EXPECT_TRUE(v.mnuFondo[3]->isChecked());

        // help panel
        v.tbrAyuda->trigger();
        EXPECT_FALSE(v.fraHelp->isHidden());
        v.fraLoadEstilo->show();
        EXPECT_EQ(ControlesMuertos(&v), QStringList());
        v.fraLoadEstilo->hide();
        v.cmdCierraHLP->click();
        EXPECT_TRUE(v.fraHelp->isHidden());
    });
}

// Printing sends the chart's picture to the chosen printer (here a PDF file); copying puts
// the picture and the values on the clipboard.
TEST_F(Graf2, ImprimeEnPdfYCopiaAlPortapapeles)
{
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    const QString pdf = env.Ruta("grafica.pdf");
    Impresoras::Printer().setArchivoPDF(pdf);
    Abre(1, [&](frmGraf2& v) {
        EXPECT_GT(v.AnchoG, 0);
        EXPECT_EQ(v.AltoG, int(v.AnchoG / 2.0 + 0.5));
        // a print preview closed without printing prints nothing
        guion.Ventana("frmPreImp", [](QDialog&) { return 0; });
        QApplication::clipboard()->clear();
        v.tbrImprimir->trigger();
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
        EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());   // the chart is on the clipboard all the same
        ImprimeEnLaVista(guion);
        v.mnuImprimir->trigger();
        ASSERT_TRUE(QFile::exists(pdf));
        const QStringList lineas = ImagenesDelPdf(pdf);
        EXPECT_EQ(lineas.size(), 3) << lineas.join('\n').toStdString();   // two header lines and the picture
        // the document is named as the chart's title, though it prints no text
        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished(30000);
        const QString titulo = QRegularExpression(R"(Title:\s+(.*))")
                                   .match(QString::fromUtf8(info.readAllStandardOutput()))
                                   .captured(1)
                                   .trimmed();
        const QString esperado = v.msc1->titulo()->Texto().simplified();
        EXPECT_EQ(titulo, esperado.isEmpty() ? v.windowTitle() : esperado);
        EXPECT_FALSE(titulo.isEmpty());

        QApplication::clipboard()->clear();
        guion.MsgBox("Gráfica copiada en el portapapeles.\rPuede pegarla en otro documento como imagen o como "
                     "datos\rcon la opción de Edición/Pegado especial");
        v.mnuCopiar->trigger();
        const QMimeData* datos = QApplication::clipboard()->mimeData();
        ASSERT_NE(datos, nullptr);
        EXPECT_TRUE(datos->hasImage());
        EXPECT_EQ(qvariant_cast<QImage>(datos->imageData()).size(), QSize(800, 600));
        EXPECT_EQ(datos->text(), "Trips 12,5%\t12,5\nPulgón 30%\t30");
    });
}

// A click on a value is remembered for the series commands; a double click on an element
// pops up its menu, and on the legend opens its page of the properties dialog.
TEST_F(Graf2, EventosDeLaGrafica)
{
    Abre(4, [&](frmGraf2& v) {
        auto* barras = qobject_cast<QBarSeries*>(v.msc1->chart()->series().value(0));
        ASSERT_NE(barras, nullptr);
        emit barras->barSets()[0]->doubleClicked(0);
        EXPECT_EQ(v.SerieSelec, 1);
        EXPECT_EQ(v.MenuEmergente(), v.mnuSeries);
        EXPECT_TRUE(v.mnuSeries->isVisible());
        v.mnuSeries->hide();
        QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(v.msc1->titulo(), &doble);
        EXPECT_EQ(v.MenuEmergente(), v.mnuTitulo);
        v.mnuTitulo->hide();
        QApplication::sendEvent(v.msc1->pie(), &doble);
        EXPECT_EQ(v.MenuEmergente(), v.mnuNota);
        v.mnuNota->hide();
        emit v.msc1->GraficaActivada();
        EXPECT_EQ(v.MenuEmergente(), v.mnuGrafica);
        v.mnuGrafica->hide();
        int pagina = 0;
        guion.Ventana("frmGraf2Prop", [&](QDialog& d) {
            pagina = static_cast<frmGraf2Prop&>(d).FichaActual;
            return 0;
        });
        emit v.msc1->LeyendaActivada();
        EXPECT_EQ(pagina, 3);
        // "Seleccionar" marks the title
        EXPECT_FALSE(v.msc1->titulo()->Seleccionada());
        v.mnuTituloSel->trigger();
        EXPECT_TRUE(v.msc1->titulo()->Seleccionada());
    });
}

// The properties dialog has a close button and no minimise or maximise one; its scale page's
// preview writes every number of the value scale whole, for the flat bar types, up to the most
// divisions.
// The scale's greatest value takes whole numbers: a decimal separator typed into it is refused
// with a message naming the box, not dropped in silence ("12,5" would read 125).
TEST_F(Graf2, ElValorMaximoRechazaElSeparadorDecimalDiciendolo)
{
    Abre(4, [&](frmGraf2& v) {
        guion.Ventana("frmGraf2Prop", [&](QDialog& d) {
            auto& p = static_cast<frmGraf2Prop&>(d);
            p.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
            QTest::mouseClick(p.TabStrip1, Qt::LeftButton, {}, p.TabStrip1->tabRect(3).center());
            for (const char* tecla : {",", "."}) {
                SCOPED_TRACE(tecla);
                p.txtEscala->clear();
                p.txtEscala->setFocus();
                guion.Nota(QStringLiteral("El dato «Valor máximo» admite sólo números enteros: ") +
                             (QLatin1String(tecla) == QLatin1String(",") ? "la coma" : "el punto") +
                             " no se ha escrito.");
                QTest::keyClicks(p.txtEscala, QStringLiteral("12") + tecla + "5");
                EXPECT_EQ(p.txtEscala->text(), "125");
                EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
            }
            p.cmdCancelar->click();
            return 0;
        });
        v.mnuPropiedades->trigger();
    });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
}

TEST_F(Graf2, PropiedadesSinMinimizarYConLaEscalaLegible)
{
    struct Caso {
        int modo;
        int divisiones;
        QList<double> numeros;
    };
    const QList<double> deDiez = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    const Caso casos[] = {
        {4, 10, deDiez},
        {2, 10, deDiez},
        {4, 4, {0, 25, 50, 75, 100}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        Abre(c.modo, [&](frmGraf2& v) {
            guion.Ventana("frmGraf2Prop", [&](QDialog& d) {
                auto& p = static_cast<frmGraf2Prop&>(d);
                const Qt::WindowFlags f = p.windowFlags();
                EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
                EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
                EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
                EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
                EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
                p.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&p));
                QTest::mouseClick(p.TabStrip1, Qt::LeftButton, {}, p.TabStrip1->tabRect(3).center());
                EXPECT_EQ(p.FichaActual, 4);
                p.txtEscala->setText("100");
                p.cmbDivisiones->setCurrentIndex(c.divisiones);
                emit p.cmbDivisiones->activated(c.divisiones);
                QCoreApplication::processEvents();
                const QStringList textos = TextosDibujados(p.msc1);
                QList<double> numeros;
                for (const QString& t : textos) {
                    EXPECT_FALSE(t.contains(QChar(0x2026)) || t.contains("...")) << t.toStdString();
                    bool ok = false;
                    const double n = QString(t).replace(',', '.').toDouble(&ok);
                    if (ok) numeros << n;
                }
                std::sort(numeros.begin(), numeros.end());
                EXPECT_EQ(numeros, c.numeros) << textos.join(" | ").toStdString();
                p.cmdCancelar->click();
                return 0;
            });
            v.mnuPropiedades->trigger();
        });
    }
}

// A window without values opens, switches mode and closes.
TEST_F(Graf2, SinValoresAbreYCierra)
{
    Abre(4, [](frmGraf2& v) {
        EXPECT_EQ(v.msc1->NumSeries(), 0);
        v.mnuModoChart[1]->trigger();
        EXPECT_EQ(v.msc1->ChartType(), 14);
        v.mnuSalir->trigger();
    }, {}, {});
    EXPECT_EQ(Estilos(bd), QStringList({"~DEFECTO:1"}));
}

}  // namespace
