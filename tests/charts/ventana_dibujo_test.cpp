// The curve chart window's drawing, opened from the main window's "&Gráficas" on the
// vegetables example: operation icons, redraw, printing to PDF, pictures of the chart,
// clearing, the legend box, scale titles and group scale change, removing series.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QApplication>
#include <QAbstractButton>
#include <QTimer>
#include <QTest>
#include <QMessageBox>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QClipboard>
#include <QMouseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <functional>

#include "startup/mdlArranque.h"
#include "core/mdlConfig.h"
#include "../mainwindow/samplings/PruebaMuestreos.h"
#include "ControlesMuertos.h"
#include "PalabrasPDF.h"
#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "charts/dialogs/frmCurva.h"
#include "charts/dialogs/frmGOpc.h"
#include "charts/dialogs/frmMeses.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/window/frmGraficas.h"
#include "core/mdlCampania.h"
#include "core/mdl_Fechas.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Carpetas.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;

namespace {

class DibujoVentana : public PruebaMuestreos {
protected:
    // Opens the chart window from the main window's menu on the tomato greenhouse and runs
    // 'prueba' inside it; the prompt script must have been used up.
    void EnGraficas(ui::GuionUI& guion, const std::function<void(frmGraficas&)>& prueba,
                    const ParcelaEjemplo& parcela = kTomate)
    {
        frmMain* f = Abre(parcela, false);
        ASSERT_NE(f, nullptr);
        bool abierta = false;
        guion.Ventana("frmGraficas", [&](QDialog& d) {
            abierta = true;
            auto& g = static_cast<frmGraficas&>(d);
            g.resize(1000, 700);
            prueba(g);
            return 0;
        });
        f->mnuGraficas_Click();
        EXPECT_TRUE(abierta);
        EXPECT_EQ(guion.Errores(), QStringList());
    }
    static void Elige(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Adds the sampling curve of the first type and datum.
    static void CurvaMuestreo(frmGraficas& g, int tipo = 0)
    {
        g.optTipo_Click(1);
        Elige(g.cmbMuestreos, tipo);
        Elige(g.cmbDatos, 0);
        g.cmdRepresentar->click();
    }
    // Adds the operation series of a type code.
    static void SerieOpc(frmGraficas& g, const QString& tipo)
    {
        g.optTipo_Click(3);
        int i = 0;
        while (i < g.cmbOpc->count() && gTiposOpc.Valor(0, g.cmbOpc->itemData(i).toInt()) != tipo) ++i;
        ASSERT_LT(i, g.cmbOpc->count()) << tipo.toStdString();
        Elige(g.cmbOpc, i);
        g.cmdRepresentar->click();
    }
    // DIAORD of the parcel's operations of a type, in date order.
    QList<int> DiasOpc(const QString& tipo) { return DiasOpc(kTomate, tipo); }
    QList<int> DiasOpc(const ParcelaEjemplo& p, const QString& tipo)
    {
        QList<int> r;
        Recordset rs = bd.AbreStatic("SELECT DIAORD FROM D_OPC WHERE CODPARCELA = '" + p.parc +
                                     "' AND CAMPAÑA = 2024 AND TIPOMUESTREO = '" + tipo + "' ORDER BY DIAJES");
        for (; !rs.Eof(); rs.MoveNext()) r << rs["DIAORD"].toInt();
        return r;
    }
    static QList<int> DiasIconos(const frmGraficas& g)
    {
        QList<int> r;
        for (int i = 1; i <= g.NumIconos; ++i) r << g.DiaIcono[i];
        return r;
    }
    static std::vector<QPointF> Puntos(const frmGraficas& g, int n) { return g.PuntosCurva[n]; }
};

// A series puts one icon per operation at its campaign day and at the type's height; the
// same series again is refused; a redraw places the same icons and plots the same points, and
// so does a curve that narrows the plot with a value scale.
TEST_F(DibujoVentana, IconosDeOperacionesYRedibujo)
{
    ui::GuionUI guion;
    guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG03"));
    EnGraficas(guion, [&](frmGraficas& g) {
        CurvaMuestreo(g);
        ASSERT_EQ(g.NumCurvas, 1);
        SerieOpc(g, "RECOLEC");
        SerieOpc(g, "RIEGO");
        ASSERT_EQ(g.NumSeriesOpc, 2);
        const QList<int> dias = DiasOpc("RECOLEC") + DiasOpc("RIEGO");
        ASSERT_EQ(dias.size(), 5);
        EXPECT_EQ(DiasIconos(g), dias);
        EXPECT_EQ(g.SerieIcono[1], 1);
        EXPECT_EQ(g.SerieIcono[5], 2);
        // heights kept as a percentage of the plot become tenths: harvest 90 -> 9, irrigation 20 -> 2
        EXPECT_EQ(g.SeriesOpc[1].PosIcono, 9);
        EXPECT_EQ(g.SeriesOpc[2].PosIcono, 2);
        const auto iconosEnSusDias = [&] {
            const double H = mdlGrafic::gTamGraf[1];
            int diaAnt = 0, despl = 0;
            for (int i = 1; i <= g.NumIconos; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(g.RutaIcono[i], "~DEF");
                ASSERT_LT(i, int(g.imgOpc.size()));
                EXPECT_FALSE(g.imgOpc[i]->isHidden());
                despl = (i > 1 && g.SerieIcono[i] == g.SerieIcono[i - 1] && dias[i - 1] == diaAnt) ? despl + 16 : 0;
                diaAnt = dias[i - 1];
                if (g.DuracionIcono[i] < 0) {
                    // a point icon centred on its day (on the plot, which starts after the strip of
                    // the left-hand scales), its height's tenths up, 16 lower on a shared day
                    const double x = mdlGrafic::gMargenGraf[0] +
                                     (dias[i - 1] - mdlGrafic::gDiaIniVisible + 1) * mdlGrafic::gPixelsDia;
                    EXPECT_NEAR(g.imgOpc[i]->x(), x - 16 + 1, 1);
                    EXPECT_NEAR(g.imgOpc[i]->y(), H - (g.PosIcono[i] - 1) * H / 10 - 32 + despl, 1);
                } else {
                    EXPECT_EQ(g.imgOpc[i]->height(), 11);   // a bar as long as the operation lasted
                }
            }
        };
        iconosEnSusDias();

        SerieOpc(g, "RECOLEC");   // already drawn
        EXPECT_EQ(g.NumSeriesOpc, 2);
        EXPECT_EQ(g.NumIconos, 5);

        const auto antes = Puntos(g, 1);
        ASSERT_FALSE(antes.empty());
        g.Redibuja();
        EXPECT_EQ(Puntos(g, 1), antes);
        EXPECT_EQ(DiasIconos(g), dias);
        EXPECT_EQ(g.NumIconos, 5);

        // a climate curve brings a value scale: the plot starts after its strip and the icons
        // move with their days
        g.optTipo_Click(4);
        ASSERT_GT(g.cmbDClima->count(), 0);
        Elige(g.cmbDClima, 0);
        g.cmdRepresentar->click();
        ASSERT_GT(mdlGrafic::gMargenGraf[0], 0);
        EXPECT_EQ(DiasIconos(g), dias);
        iconosEnSusDias();
        EXPECT_EQ(ControlesMuertos(&g), QStringList());
    });
}

// An operation's caption, above or below its icon, on the season's first or last day stays on
// the plot: clear of the value scales in the strips either side of it and not cut at the
// chart's edges.
TEST_F(DibujoVentana, RotuloDeIconoEnLosExtremosDeLaCampania)
{
    struct Caso {
        bool ultimoDia;   // the season's last day, else its first
        int posTexto;     // 1 above the icon, 2 below
        int altura;       // tenths of the plot
    };
    const QList<Caso> casos = {{false, 1, 3}, {false, 2, 3}, {true, 1, 3}, {true, 2, 3},
                               {false, 1, 8}, {false, 2, 6}, {true, 1, 8}, {true, 2, 6}};
    const QString rotulo = QString::fromUtf8("Riego por goteo de la parcela entera");
    ui::GuionUI guion;
    EnGraficas(guion, [&](frmGraficas& g) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.ultimoDia ? "último" : "primer") + " día, texto " +
                         std::to_string(caso.posTexto) + ", altura " + std::to_string(caso.altura));
            g.BorraGrafica();
            // value scales on both sides of the plot
            CurvaMuestreo(g);
            for (int k = 0; k < 2; ++k) {
                g.optTipo_Click(4);
                ASSERT_GT(g.cmbDClima->count(), k);
                Elige(g.cmbDClima, k);
                g.cmdRepresentar->click();
            }
            ASSERT_GT(g.FranjaEscalas[mdlGrafic::EscalasIzquierda], 0);
            ASSERT_GT(g.FranjaEscalas[mdlGrafic::EscalasDerecha], 0);
            SerieOpc(g, "RIEGO");
            ASSERT_GE(g.NumIconos, 1);
            // the first irrigation's icon placed on the season's first or last day, as the
            // series draws it, with its caption
            const int dia = caso.ultimoDia ? mdlGrafic::gDiaIniVisible + mdlGrafic::gDiasVisibles - 1
                                           : mdlGrafic::gDiaIniVisible;
            int duracion = -1;
            g.ColocaIconoOpc(dia, caso.altura, g.imgOpc[1], 0, duracion, rotulo, caso.posTexto);

            VistaPrevia& caja = *g.pctGraf;
            caja.setScaleMode(Superficie::vbPixels);
            const double px = caja.UnidadesPorMM();   // the recorded boxes are in millimetres
            const double izquierda = mdlGrafic::gMargenGraf[0];
            const double derecha = mdlGrafic::gMargenGraf[0] + mdlGrafic::gTamGraf[0];
            QList<QRectF> escalas;
            QRectF texto;
            for (const auto& t : caja.Trazos()) {
                if (t.tipo != Superficie::Trazo::Texto) continue;
                const QRectF r(QPointF(t.x1 * px, t.y1 * px), QPointF(t.x2 * px, t.y2 * px));
                if (t.texto == rotulo) texto = r;
                else if (r.right() <= izquierda || r.left() >= derecha) escalas << r;
            }
            ASSERT_FALSE(texto.isNull()) << "sin rótulo";
            ASSERT_FALSE(escalas.isEmpty());
            EXPECT_GE(texto.left(), izquierda) << "en la franja de la izquierda";
            EXPECT_LE(texto.right(), derecha) << "en la franja de la derecha";
            EXPECT_GE(texto.top(), 0) << "cortado";
            EXPECT_LE(texto.bottom(), caja.ScaleHeight()) << "cortado";
            for (const QRectF& r : escalas) EXPECT_FALSE(texto.intersects(r)) << "sobre una escala";
        }
    });
}

// A click on an operation icon opens the icon dialog on the picture the chart draws for that
// operation type (entry NumIco of the main window's picture list), both as it opens on the
// default icon and after "Icono por defecto"; each operation type keeps its own picture.
TEST_F(DibujoVentana, IconoPorDefectoEsElQueDibujaLaGrafica)
{
    ui::GuionUI guion;
    QImage alAbrir, porDefecto;
    guion.Ventana("frmGOpc", [&](QDialog& d) {
        auto& w = static_cast<frmGOpc&>(d);
        alAbrir = w.imgOpc->pixmap().toImage();
        w.cmdDefecto->click();
        porDefecto = w.imgOpc->pixmap().toImage();
        w.cmdCancelar->click();
        return 0;
    });
    EnGraficas(guion, [&](frmGraficas& g) {
        auto* principal = qobject_cast<frmMain*>(g.parentWidget());
        ASSERT_NE(principal, nullptr);
        for (const char* tipo : {"RIEGO", "RECOLEC", "FERTILI", "LABOREO", "SIEMBRA"}) {
            SCOPED_TRACE(tipo);
            const int antes = g.NumIconos;
            SerieOpc(g, tipo);
            ASSERT_GT(g.NumIconos, antes);
            const int n = antes + 1;
            const int noIco = mdlValores::CInt(QVariant(gTiposOpc.Valor(7, g.TipoOpcIcono[size_t(n)])));
            ASSERT_GE(noIco, 1);
            ASSERT_LE(noIco, int(principal->imglOpc.size()));
            const QImage tipoOpc = principal->imglOpc[size_t(noIco - 1)].convertToFormat(QImage::Format_ARGB32);
            const QImage enGrafica = g.imgOpc[size_t(n)]->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(enGrafica, tipoOpc);
            alAbrir = porDefecto = QImage();
            QMouseEvent clic(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(g.imgOpc[size_t(n)], &clic);
            EXPECT_EQ(alAbrir.convertToFormat(QImage::Format_ARGB32), tipoOpc);
            EXPECT_EQ(porDefecto.convertToFormat(QImage::Format_ARGB32), tipoOpc);
        }
    });
}

// Printing: the question, the print preview, and the page carries the header, the legend,
// the month names and the icons; the toolbar comes back and the screen geometry is put back.
TEST_F(DibujoVentana, ImprimeEnPDF)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("grafica.pdf");
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().setArchivoPDF(pdf);
    Impresoras::Printer().BorraTrazos();
    ui::GuionUI guion;
    guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
    guion.Ventana("frmPreImp", [&](QDialog& d) {
        auto& w = static_cast<frmPreImp&>(d);
        w.mnuImprimir->trigger();
        return 1;
    });
    EnGraficas(guion, [&](frmGraficas& g) {
        CurvaMuestreo(g);
        SerieOpc(g, "RECOLEC");
        g.Cabeceras[1].Tex = "Seguimiento Tomate";
        ASSERT_FALSE(g.tlbOpc->isHidden());
        const auto tam = mdlGrafic::gTamGraf;
        g.mnuImprimir->trigger();
        EXPECT_FALSE(g.tlbOpc->isHidden());
        EXPECT_TRUE(g.fraParcela->isHidden());   // left in preview mode
        EXPECT_TRUE(g.mnuModoPrev->isChecked());
        EXPECT_EQ(mdlGrafic::gTamGraf, tam);
        EXPECT_EQ(mdlGrafic::gNumEscalas[2], 0);
        EXPECT_EQ(mdlGrafic::gFactorGrosor, 1);
    });
    ASSERT_TRUE(QFileInfo(pdf).exists());
    QStringList palabras;
    for (const Palabra& p : PalabrasPDF(pdf)) palabras << p.texto;
    for (const char* w : {"Seguimiento", "Tomate", "Ene", "Dic"}) EXPECT_TRUE(palabras.contains(w)) << w;
    int imagenes = 0, cajas = 0;
    for (const auto& t : Impresoras::Printer().Trazos()) {
        imagenes += t.tipo == Superficie::Trazo::Imagen;
        cajas += t.tipo == Superficie::Trazo::Caja;
    }
    EXPECT_EQ(imagenes, 3);   // the three harvest icons
    EXPECT_GE(cajas, 2);      // legend box and plot frame
}

// The operation icons drawn after a print land where they land without it: "Laboreo y
// preparación del suelo" represented on the melon greenhouse, the chart printed to a PDF file
// (or not), the representing mode again from its toolbar button and "Riego" represented: its two
// icons stand on the plot at the places of their days, the same with or without the print; the
// print leaves the drawing geometry and the day scale as it found them.
TEST_F(DibujoVentana, LoDibujadoTrasImprimirCaeDondeSinImprimir)
{
    const ParcelaEjemplo parral{10, "04", "066", "031-00008-01-002", "Parral Melón"};
    struct Vuelta {
        bool imprime;
        QList<QRect> riego;   // the irrigation icons on the chart
    };
    Vuelta vueltas[] = {{false, {}}, {true, {}}};
    QTemporaryDir tmp;
    for (Vuelta& v : vueltas) {
        SCOPED_TRACE(v.imprime ? "tras imprimir" : "sin imprimir");
        bd.Cerrar();
        NuevoEntorno();
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
        const QString pdf = tmp.filePath(v.imprime ? "impresa.pdf" : "sin.pdf");
        Impresoras::Printer().setArchivoPDF(pdf);
        ui::GuionUI guion;
        if (v.imprime) {
            guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
            guion.Ventana("frmPreImp", [](QDialog& d) {
                static_cast<frmPreImp&>(d).mnuImprimir->trigger();
                return 1;
            });
        }
        EnGraficas(
            guion,
            [&](frmGraficas& g) {
                QTest::mouseClick(g.optTipo[3], Qt::LeftButton);   // "O"
                ASSERT_EQ(g.optTipo[3]->text(), "O");
                const int laboreo = g.cmbOpc->findText(QString::fromUtf8("Laboreo y preparación del suelo"));
                ASSERT_GE(laboreo, 0);
                Elige(g.cmbOpc, laboreo);
                QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
                ASSERT_EQ(g.NumSeriesOpc, 1);
                const int antesDeRiego = g.NumIconos;
                ASSERT_GT(antesDeRiego, 0);
                if (v.imprime) {
                    const auto margen = mdlGrafic::gMargenGraf, tam = mdlGrafic::gTamGraf;
                    const float pixelsDia = mdlGrafic::gPixelsDia;
                    const int diaIni = mdlGrafic::gDiaIniVisible, dias = mdlGrafic::gDiasVisibles;
                    const int grosor = mdlGrafic::gFactorGrosor;
                    g.mnuImprimir->trigger();
                    ASSERT_TRUE(QFileInfo(pdf).exists());
                    EXPECT_EQ(mdlGrafic::gMargenGraf, margen);
                    EXPECT_EQ(mdlGrafic::gTamGraf, tam);
                    EXPECT_EQ(mdlGrafic::gPixelsDia, pixelsDia) << "la escala de días del papel sigue en vigor";
                    EXPECT_EQ(mdlGrafic::gDiaIniVisible, diaIni);
                    EXPECT_EQ(mdlGrafic::gDiasVisibles, dias);
                    EXPECT_EQ(mdlGrafic::gFactorGrosor, grosor);
                    // back to the representing mode from its toolbar button
                    QAction* repr = nullptr;
                    for (QAction* a : g.tlbOpc->actions())
                        if (a->objectName() == "ModoRepr") repr = a;
                    ASSERT_NE(repr, nullptr);
                    QTest::mouseClick(g.tlbOpc->widgetForAction(repr), Qt::LeftButton);
                    ASSERT_FALSE(g.fraParcela->isHidden());
                }
                const int riego = g.cmbOpc->findText("Riego");
                ASSERT_GE(riego, 0);
                Elige(g.cmbOpc, riego);
                QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
                ASSERT_EQ(g.NumSeriesOpc, 2);
                const QList<int> dias = DiasOpc(parral, "RIEGO");
                ASSERT_EQ(dias.size(), 2);
                ASSERT_EQ(g.NumIconos, antesDeRiego + 2);
                const QRect plot(mdlGrafic::gMargenGraf[0], 0, mdlGrafic::gTamGraf[0], mdlGrafic::gTamGraf[1]);
                for (int i = antesDeRiego + 1; i <= g.NumIconos; ++i) {
                    SCOPED_TRACE(i);
                    QLabel* icono = g.imgOpc[size_t(i)];
                    EXPECT_FALSE(icono->isHidden());
                    const QRect r = icono->geometry();
                    EXPECT_TRUE(plot.contains(r.center())) << "fuera del gráfico: x = " << r.x();
                    // centred on its day's slot
                    const double x = mdlGrafic::gMargenGraf[0] +
                                     (dias[i - antesDeRiego - 1] - mdlGrafic::gDiaIniVisible + 1) * mdlGrafic::gPixelsDia;
                    EXPECT_NEAR(r.x() + r.width() / 2.0, x + 1, 1.5);
                    v.riego << r;
                }
            },
            parral);
    }
    EXPECT_EQ(vueltas[1].riego, vueltas[0].riego);
}

// The chart as a picture: PNG and BMP files of the captured window, the clipboard; a
// cancelled save writes nothing; the toolbar is back after saving, hidden after copying.
TEST_F(DibujoVentana, GuardaYCopiaLaImagen)
{
    QTemporaryDir tmp;
    const QString png = tmp.filePath("grafica.png"), bmp = tmp.filePath("grafica.bmp");
    ui::GuionUI guion;
    guion.Espera("Guardar", "", png).Espera("Guardar", "", bmp).Espera("Guardar", "", "");
    guion.MsgBox("Gráfica copiada en portapapeles");
    EnGraficas(guion, [&](frmGraficas& g) {
        CurvaMuestreo(g);
        const QSize tam = g.pctFoto[0]->size();
        g.mnuBMP->trigger();
        g.mnuBMP->trigger();
        g.mnuBMP->trigger();
        for (const QString& f : {png, bmp}) {
            SCOPED_TRACE(f.toStdString());
            const QImage img(f);
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.size(), tam);
        }
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 2);
        EXPECT_FALSE(g.tlbOpc->isHidden());
        EXPECT_TRUE(g.mnuToolbar->isChecked());

        g.mnuGrafCopy->trigger();
        EXPECT_TRUE(g.tlbOpc->isHidden());
        EXPECT_FALSE(g.mnuToolbar->isChecked());
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), tam);
    });
}

// A name typed without an ending in a save dialog of the window is written with the ending the
// dialog offers, so that the chart file is listed again by "Abrir Gráfica" (its filter is the
// chart files' ending) and reopens; a name typed with an ending keeps it.
TEST_F(DibujoVentana, LoGuardadoSinTerminacionLlevaLaDelDialogo)
{
    QTemporaryDir tmp;
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    struct Caso {
        const char* nombre;
        const char* tecleado;
        const char* escrito;
        // answers the save dialog with 'tecleado'
        std::function<void(frmGraficas&, ui::GuionUI&, const QString&)> guarda;
    };
    const auto guardaGrafica = [](frmGraficas& g, ui::GuionUI& guion, const QString& tecleado) {
        guion.Espera("Guardar", "", tecleado);
        g.mnuSave->trigger();
    };
    const auto guardaImagen = [](frmGraficas& g, ui::GuionUI& guion, const QString& tecleado) {
        guion.Espera("Guardar", "", tecleado);
        g.mnuBMP->trigger();
    };
    const auto imprimePDF = [](frmGraficas& g, ui::GuionUI& guion, const QString& tecleado) {
        guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes).Espera("Guardar", "PDF", tecleado);
        guion.Ventana("frmPreImp", [](QDialog& d) {
            static_cast<frmPreImp&>(d).mnuImprimir->trigger();
            return 1;
        });
        g.mnuImprimir->trigger();
    };
    const Caso casos[] = {
        {"gráfica sin terminación", "prays_temp", "prays_temp.GRV", guardaGrafica},
        {"gráfica con la suya", "prays.grv", "prays.grv", guardaGrafica},
        {"gráfica con puntos en el nombre", "Parc. 1.2", "Parc. 1.2.GRV", guardaGrafica},
        {"gráfica con iniciales", "Finca S.Juan", "Finca S.Juan.GRV", guardaGrafica},
        {"gráfica con otra terminación", "x.txt", "x.txt.GRV", guardaGrafica},
        {"gráfica con comillas", "l'olivo \"b\"", "l'olivo \"b\".GRV", guardaGrafica},
        {"imagen sin terminación", "imagen", "imagen.bmp", guardaImagen},
        {"imagen PNG", "imagen.png", "imagen.png", guardaImagen},
        {"imagen con iniciales", "Finca J.Perez", "Finca J.Perez.bmp", guardaImagen},
        {"PDF sin terminación", "informe", "informe.pdf", imprimePDF},
        {"PDF con iniciales", "Informe Sr.Lopez", "Informe Sr.Lopez.pdf", imprimePDF},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString carpeta = tmp.filePath(QString::fromUtf8(c.nombre));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        ui::GuionUI guion;
        EnGraficas(guion, [&](frmGraficas& g) {
            CurvaMuestreo(g);
            c.guarda(g, guion, carpeta + "/" + c.tecleado);
        });
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{QString::fromUtf8(c.escrito)});
    }
    // the chart saved as typed without its ending is among the files "Abrir Gráfica" lists, and
    // opens as it was saved
    const QString carpeta = tmp.filePath(QString::fromUtf8("gráfica sin terminación"));
    const QStringList listadas = QDir(carpeta).entryList({"*.GRV", "*.grv"}, QDir::Files);
    ASSERT_EQ(listadas, QStringList{"prays_temp.GRV"});
    ui::GuionUI guion;
    guion.Espera("Abrir", "", carpeta + "/" + listadas[0]);
    EnGraficas(guion, [&](frmGraficas& g) {
        g.mnuLoad->trigger();
        EXPECT_EQ(g.NumCurvas, 1);
    });
}

namespace {

// Runs 'accion' on the modal window of that class once it is open (within a few seconds).
template <class Ventana>
void CuandoSalga(std::function<void(Ventana&)> accion)
{
    auto* espera = new QTimer(qApp);
    auto* reloj = new QElapsedTimer;
    reloj->start();
    QObject::connect(espera, &QTimer::timeout, [espera, reloj, accion] {
        auto* v = qobject_cast<Ventana*>(QApplication::activeModalWidget());
        if (!v && reloj->elapsed() < 10000) return;
        espera->stop();
        espera->deleteLater();
        delete reloj;
        if (v) accion(*v);
    });
    espera->start(20);
}
}  // namespace

// "Guardar Gráfica" over a chart file of the folder, the name typed in the real dialog without its
// ending and Enter: the dialog asks about that file, named whole; "No" leaves it byte for byte and
// the dialog open, "Sí" replaces it with the chart shown.
TEST_F(DibujoVentana, GuardarSinTerminacionSobreUnaGraficaPreguntaAntes)
{
    QTemporaryDir tmp;
    const QString carpeta = tmp.filePath("graficas");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString entera = carpeta + "/entera.GRV";
    const QByteArray antes("lo que el usuario guardó antes\n");
    {
        QFile f(entera);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antes);
    }
    frmMain* principal = Abre(kTomate, false);
    ASSERT_NE(principal, nullptr);
    qputenv("ULVERA_DIALOGOS_REALES", "1");
    struct Vuelta {
        const char* pulsar;
        QString pregunta;
        bool abiertoTrasRespuesta = false;
        QByteArray despues;
    };
    Vuelta vueltas[] = {{"&No", {}, false, {}}, {"&Sí", {}, false, {}}};
    bool abierta = false;
    CuandoSalga<frmGraficas>([&](frmGraficas& ventana) {
        frmGraficas* g = &ventana;
        abierta = true;
        g->resize(1000, 700);
        CurvaMuestreo(*g);
        g->DirGraficas = carpeta;
        for (Vuelta& v : vueltas) {
            CuandoSalga<QFileDialog>([&](QFileDialog& dialogo) {
                QFileDialog* d = &dialogo;
                auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!nombre) {
                    ADD_FAILURE() << "sin casilla del nombre";
                    d->reject();
                    return;
                }
                // the caret in the name box, as the user leaves it typing
                nombre->setFocus();
                EXPECT_TRUE(QTest::qWaitFor([&] { return nombre->hasFocus(); }, 2000));
                nombre->selectAll();
                QTest::keyClicks(nombre, QStringLiteral("entera"));
                ContestaCajaCuandoSalga(v.pregunta, QString::fromUtf8(v.pulsar));
                QTest::keyClick(nombre, Qt::Key_Return);
                v.abiertoTrasRespuesta = d->isVisible();
                if (d->isVisible()) d->reject();
            });
            g->mnuSave->trigger();
            QFile f(entera);
            if (f.open(QIODevice::ReadOnly)) v.despues = f.readAll();
        }
        g->done(0);
    });
    principal->mnuGraficas_Click();
    qunsetenv("ULVERA_DIALOGOS_REALES");
    EXPECT_TRUE(abierta);
    for (const Vuelta& v : vueltas) {
        SCOPED_TRACE(v.pulsar);
        EXPECT_EQ(v.pregunta, QString::fromUtf8("«entera.GRV» ya existe.\n¿Desea reemplazarlo?"));
    }
    EXPECT_TRUE(vueltas[0].abiertoTrasRespuesta);
    EXPECT_EQ(vueltas[0].despues, antes);
    EXPECT_FALSE(vueltas[1].abiertoTrasRespuesta);
    EXPECT_NE(vueltas[1].despues, antes);
    EXPECT_FALSE(vueltas[1].despues.isEmpty());
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{"entera.GRV"});
}

// "Guardar Gráfica como BMP" opens in the charts' folder, as "Guardar Gráfica" does, wherever the
// user saved last; the folder of the charts stays as it was.
TEST_F(DibujoVentana, LaImagenSeGuardaDesdeLaCarpetaDeGraficas)
{
    QTemporaryDir tmp;
    const QString graficas = tmp.filePath("graficas");
    const QString otra = tmp.filePath("otra");
    ASSERT_TRUE(QDir().mkpath(graficas));
    ASSERT_TRUE(QDir().mkpath(otra));
    ui::GuionUI guion;
    guion.Espera("Guardar", "Guardar Gráfica ", "")
        .Espera("Guardar", "BMP", otra + "/imagen")
        .Espera("Guardar", "BMP", "");
    EnGraficas(guion, [&](frmGraficas& g) {
        CurvaMuestreo(g);
        g.DirGraficas = graficas;
        g.mnuSave->trigger();
        g.mnuBMP->trigger();
        g.mnuBMP->trigger();
        const QStringList abiertas = ui::CarpetasMostradas();
        ASSERT_EQ(abiertas.size(), 3);
        EXPECT_TRUE(abiertas[0].startsWith(graficas + "/")) << abiertas[0].toStdString();
        EXPECT_EQ(abiertas[1], graficas);
        EXPECT_EQ(abiertas[2], graficas);
        EXPECT_EQ(g.DirGraficas, graficas);
    });
    EXPECT_EQ(QDir(otra).entryList(QDir::Files), QStringList{"imagen.bmp"});
}

// A chart opened from its file is printed to a PDF file proposed under the name of what the chart
// shows (its curve as its legend names it), not of the parcel the selectors happen to show.
TEST_F(DibujoVentana, LaGraficaAbiertaProponeElNombreDeLoQueMuestra)
{
    QTemporaryDir tmp;
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    const QString fichero = tmp.filePath("guardada.GRV");
    QString leyenda, parcela;
    {
        ui::GuionUI guion;
        guion.Espera("Guardar", "", fichero);
        EnGraficas(guion, [&](frmGraficas& g) {
            CurvaMuestreo(g);
            ASSERT_EQ(g.NumCurvas, 1);
            leyenda = g.Curvas[1].Leyend_C.simplified();
            parcela = g.NomParcela;
            g.mnuSave->trigger();
        });
    }
    ASSERT_TRUE(QFileInfo::exists(fichero));
    ASSERT_FALSE(parcela.isEmpty());
    EXPECT_TRUE(leyenda.contains(parcela)) << leyenda.toStdString();

    ui::GuionUI guion;
    guion.Espera("Abrir", "", fichero)
        .MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes)
        .Espera("Guardar", "PDF", "");
    guion.Ventana("frmPreImp", [](QDialog& d) {
        static_cast<frmPreImp&>(d).mnuImprimir->trigger();
        return 1;
    });
    QString mostrada;
    EnGraficas(guion, [&](frmGraficas& g) {
        // the selectors on another parcel of the greenhouse
        int otra = 0;
        while (otra < g.cmbParcelas->count() && g.cmbParcelas->itemText(otra).contains(parcela)) ++otra;
        ASSERT_LT(otra, g.cmbParcelas->count());
        Elige(g.cmbParcelas, otra);
        mostrada = g.cmbParcelas->currentText().trimmed();
        g.mnuLoad->trigger();
        ASSERT_EQ(g.NumCurvas, 1);
        g.mnuImprimir->trigger();
    });
    const QStringList propuestas = ui::CarpetasMostradas();
    ASSERT_EQ(propuestas.size(), 2);
    const QString propuesto = QFileInfo(propuestas[1]).fileName();
    EXPECT_EQ(propuesto, ui::NombreDeArchivo("Gráfica " + leyenda) + ".pdf");
    EXPECT_FALSE(propuesto.contains(mostrada)) << mostrada.toStdString();
}

// A chart of sampling curves and the climate curve "Temperatura máxima (ºC)" printed to a PDF
// file: the name proposed is the chart's whole title, its brackets and letters kept (only the
// slashes a file name cannot hold read as "-"), not cut inside the last legend.
TEST_F(DibujoVentana, ElNombrePropuestoDelPDFGuardaElTituloEntero)
{
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    ui::GuionUI guion;
    guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes).Espera("Guardar", "PDF", "");
    guion.Ventana("frmPreImp", [](QDialog& d) {
        static_cast<frmPreImp&>(d).mnuImprimir->trigger();
        return 1;
    });
    QString titulo;
    EnGraficas(guion, [&](frmGraficas& g) {
        for (int tipo = 0; tipo < 2; ++tipo) CurvaMuestreo(g, tipo);
        g.optTipo_Click(4);
        const int tmax = g.cmbDClima->findText(QString::fromUtf8("Temperatura máxima (ºC)"));
        ASSERT_GE(tmax, 0);
        Elige(g.cmbDClima, tmax);
        g.cmdRepresentar->click();
        ASSERT_GE(g.NumCurvas, 3);
        QStringList leyendas;
        // a warning line goes with its sampling curve, under its name
        for (int i = 1; i <= g.NumCurvas; ++i)
            if (g.Curvas[size_t(i)].TipoDat_C != mdlGrafic::kCurvaAviso && !leyendas.contains(g.Curvas[size_t(i)].Leyend_C.simplified()))
                leyendas << g.Curvas[size_t(i)].Leyend_C.simplified();
        ASSERT_TRUE(leyendas.last().endsWith(QString::fromUtf8("Temperatura máxima (ºC)")));
        titulo = "Gráfica " + leyendas.join(", ");
        g.mnuImprimir->trigger();
    });
    ASSERT_GT(titulo.size(), 150) << titulo.toStdString();
    const QStringList propuestas = ui::CarpetasMostradas();
    ASSERT_EQ(propuestas.size(), 1);
    EXPECT_EQ(QFileInfo(propuestas[0]).fileName(), QString(titulo).replace('/', '-') + ".pdf");
}

// Clearing asks first; Cancel keeps everything, OK empties the chart and goes back to the
// representing mode.
TEST_F(DibujoVentana, BorrarGrafica)
{
    ui::GuionUI guion;
    guion.MsgBox("¿Borrar Gráfica?", ui::vbCancel).MsgBox("¿Borrar Gráfica?", ui::vbOK);
    EnGraficas(guion, [&](frmGraficas& g) {
        CurvaMuestreo(g);
        SerieOpc(g, "RECOLEC");
        g.mnuModoPrev->trigger();
        EXPECT_FALSE(g.pctLeyenda2->isHidden());
        g.mnuBorrar->trigger();
        EXPECT_EQ(g.NumCurvas, 1);
        EXPECT_EQ(g.NumSeriesOpc, 1);
        EXPECT_TRUE(g.fraParcela->isHidden());
        g.mnuBorrar->trigger();
        EXPECT_EQ(g.NumCurvas, 0);
        EXPECT_EQ(g.NumSeriesOpc, 0);
        EXPECT_EQ(g.NumIconos, 0);
        EXPECT_TRUE(g.RutaIcono[1].isEmpty());
        EXPECT_TRUE(g.pctLeyenda2->isHidden());
        EXPECT_FALSE(g.fraParcela->isHidden());
        EXPECT_TRUE(g.mnuModoTrabaja->isChecked());
        EXPECT_EQ(int(g.imgOpc.size()) <= 1, true);
    });
}

// The legend box: shown and hidden by its button, sized on its rows; in preview mode it
// shows with curves, in the representing mode never.
TEST_F(DibujoVentana, CuadroDeLeyenda)
{
    ui::GuionUI guion;
    EnGraficas(guion, [&](frmGraficas& g) {
        g.cmdMaxLeyenda->click();   // no curves: nothing
        EXPECT_TRUE(g.pctLeyenda2->isHidden());
        CurvaMuestreo(g, 0);
        CurvaMuestreo(g, 1);
        ASSERT_EQ(g.NumCurvas, 2);
        g.cmdMaxLeyenda->click();
        EXPECT_FALSE(g.pctLeyenda2->isHidden());
        mdlGrafic::AplicaFuente(*g.pctLeyenda2, mdlGrafic::gFuentesGraf[1]);
        const int a = mdlGrafic::RedondeoPar(g.pctLeyenda2->TextHeight("X"));
        EXPECT_EQ(g.pctLeyenda2->height(), mdlGrafic::RedondeoPar(a * 2 + a / 2.0));
        g.cmdMaxLeyenda->click();
        EXPECT_TRUE(g.pctLeyenda2->isHidden());
        g.mnuModoPrev->trigger();
        EXPECT_FALSE(g.pctLeyenda2->isHidden());
        g.mnuModoTrabaja->trigger();
        EXPECT_TRUE(g.pctLeyenda2->isHidden());
    });
}

// Scale titles stand on their side of the chart, an empty one hidden; the group scale change
// gives every curve of one maximum the new range; with no curves it is refused.
TEST_F(DibujoVentana, RotulosYCambioDeEscala)
{
    ui::GuionUI guion;
    guion.MsgBox("No hay curvas representadas");
    EnGraficas(guion, [&](frmGraficas& g) {
        g.mnuCambioEscGrupo->trigger();
        EXPECT_TRUE(g.fraCambioEsc->isHidden());

        g.mnuRotulaEsc->trigger();
        EXPECT_FALSE(g.fraRotulos->isHidden());
        g.txtRotulo[2]->setText("Capturas");
        g.cmdAceptar->click();
        EXPECT_TRUE(g.fraRotulos->isHidden());
        EXPECT_EQ(mdlGrafic::gTitulosEscala[2], "Capturas");
        EXPECT_EQ(g.lblEscala[2]->text(), "Capturas   ");
        EXPECT_FALSE(g.lblEscala[2]->isHidden());
        EXPECT_TRUE(g.lblEscala[1]->isHidden());
        EXPECT_EQ(g.lblEscala[2]->x() + g.lblEscala[2]->width(), g.pctGraf->width());

        CurvaMuestreo(g, 0);
        CurvaMuestreo(g, 1);
        ASSERT_EQ(g.NumCurvas, 2);
        g.Curvas[1].TipoGraf_C = g.Curvas[2].TipoGraf_C = 0;   // lines: both write their scale
        g.Curvas[1].Max_C = g.Curvas[2].Max_C = 40;
        g.Curvas[2].Min_C = 5;
        g.mnuCambioEscGrupo->trigger();
        ASSERT_EQ(g.icmbEscalas->count(), 1);
        EXPECT_EQ(g.icmbEscalas->itemText(0), "0 - 40");
        g.txtNewEscala[1]->setText("80");
        g.txtNewEscala[2]->setText("10");
        g.cmdEscAceptar->click();
        EXPECT_TRUE(g.fraCambioEsc->isHidden());
        for (int n = 1; n <= 2; ++n) {
            EXPECT_FLOAT_EQ(g.Curvas[n].Max_C, 80);
            EXPECT_FLOAT_EQ(g.Curvas[n].Min_C, 10);
        }
        EXPECT_EQ(mdlGrafic::gEscalasDibujadas[1][1], mdlGrafic::ClaveEscala(80, 10));
    });
}

// Two curves given the scales 20-15 and 201-5 in the curve editor (a click on each legend row):
// each pair of values is a scale of its own, drawn beside the chart with its own labels, though
// their numbers written one after the other read alike ("2015").
TEST_F(DibujoVentana, CadaParDeValoresTieneSuEscala)
{
    const struct {
        const char *max, *min;
    } escalas[] = {{"20", "15"}, {"201", "5"}};
    int editadas = 0;
    ui::GuionUI guion;
    guion.Ventana("frmCurva", [&](QDialog& d) {
        auto& c = static_cast<frmCurva&>(d);
        c.txtEscala[1]->setText(escalas[editadas].max);
        c.txtEscala[2]->setText(escalas[editadas].min);
        ++editadas;
        c.cmdAceptar->click();
        return d.result();
    });
    EnGraficas(guion, [&](frmGraficas& g) {
        CurvaMuestreo(g, 0);
        CurvaMuestreo(g, 1);
        ASSERT_EQ(g.NumCurvas, 2);
        g.Curvas[1].TipoGraf_C = g.Curvas[2].TipoGraf_C = 0;   // lines: each writes its scale
        ASSERT_GE(int(g.pctLeyCurv.size()), 3);
        for (int n = 1; n <= 2; ++n) {
            QMouseEvent clic(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(g.pctLeyCurv[size_t(n)], &clic);
        }
        ASSERT_EQ(editadas, 2);
        EXPECT_FLOAT_EQ(g.Curvas[2].Max_C, 201);
        EXPECT_FLOAT_EQ(g.Curvas[2].Min_C, 5);
        EXPECT_EQ(mdlGrafic::gNumEscalas[1], 2);
        QStringList textos;
        for (const auto& t : g.pctGraf->Trazos())
            if (t.tipo == Superficie::Trazo::Texto) textos << t.texto;
        const QString todos = textos.join(' ');
        EXPECT_TRUE(todos.contains("16 17 18 19")) << todos.toStdString();
        EXPECT_TRUE(todos.contains("44,2 83,4 122,6 161,8")) << todos.toStdString();
    });
}

// Taking the first of two operation series off renumbers the second and keeps its icons.
TEST_F(DibujoVentana, QuitarSeriesDeOperaciones)
{
    ui::GuionUI guion;
    guion.MsgBox("No hay operaciones representadas");
    EnGraficas(guion, [&](frmGraficas& g) {
        g.mnuLeyOpc->trigger();
        SerieOpc(g, "RECOLEC");
        SerieOpc(g, "RIEGO");
        ASSERT_EQ(g.NumSeriesOpc, 2);
        g.mnuLeyOpc->trigger();
        EXPECT_FALSE(g.fraLeyOpc->isHidden());
        EXPECT_FALSE(g.tlbOpc->isEnabled());
        EXPECT_FALSE(g.mnuArchivo->menuAction()->isEnabled());
        ASSERT_EQ(g.lstLeyOpc->count(), 2);
        g.lstLeyOpc->item(0)->setCheckState(Qt::Unchecked);
        g.cmdAceptLO->click();
        EXPECT_TRUE(g.tlbOpc->isEnabled());
        EXPECT_TRUE(g.mnuArchivo->menuAction()->isEnabled());
        ASSERT_EQ(g.NumSeriesOpc, 1);
        EXPECT_EQ(g.SeriesOpc[1].TipoOpc, "RIEGO");
        EXPECT_EQ(DiasIconos(g), DiasOpc("RIEGO"));
        for (int i = 1; i <= g.NumIconos; ++i) EXPECT_EQ(g.SerieIcono[i], 1);
    });
}

// The frame of the operations drawn tells the user which button draws a curve: the button it
// names between quotes is one of the window's, as the user reads it. So too for a user whose
// working copy of the common file was made from an earlier shipped one, which named a button the
// window does not have: the shipped file replaces it.
TEST_F(DibujoVentana, LaLeyendaDeOperacionesNombraUnBotonDeLaVentana)
{
    for (const bool copiaAnterior : {false, true}) {
        SCOPED_TRACE(copiaAnterior ? "copia de trabajo anterior" : "primera apertura");
        if (frmMain* viejo = frmMain::Instancia()) delete viejo;
        bd.Cerrar();
        NuevoEntorno();
        if (copiaAnterior) {
            const QString copia = mdlConfig::CarpetaAuxiliares() + "/UCCmn.MDB";
            QDir().mkpath(mdlConfig::CarpetaAuxiliares());
            QFile::remove(copia);
            ASSERT_TRUE(QFile::copy(mdlConfig::CarpetaPrograma() + "/UCCmn.MDB", copia));
            QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            BDatos b;
            ASSERT_EQ(b.Abrir(copia, mdlArranque::ClaveAuxiliar), 1);
            b.Ejecutar("DELETE FROM 0_VERSIONES WHERE CODIGO = 'VERSTEXTOS'");
            b.Ejecutar("UPDATE LITERALES SET DESCLIT = 'Elija la parcela, el tipo de dato y el dato que quiere "
                       "representar, y pulse ''Añadir curva''.' WHERE CODLIT = 'GRAFLBL4'");
            b.Cerrar();
        }
        ui::GuionUI guion;
        EnGraficas(guion, [&](frmGraficas& g) {
            SerieOpc(g, "RIEGO");
            g.mnuLeyOpc->trigger();
            ASSERT_FALSE(g.fraLeyOpc->isHidden());
            const QString texto = g.Label4->text();
            const QRegularExpressionMatch m = QRegularExpression("'([^']+)'").match(texto);
            ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
            QStringList botones;
            for (QPushButton* b : g.findChildren<QPushButton*>()) botones << b->text().remove('&');
            EXPECT_TRUE(botones.contains(m.captured(1))) << texto.toStdString();
            g.cmdAceptLO->click();
        });
        EXPECT_EQ(guion.Errores(), QStringList());
    }
}

// A header taller than the selection frame over it moves the chart box below it and makes it
// as much shorter: the chart keeps its bottom and is drawn on its new height.
TEST_F(DibujoVentana, AltoDeCabecera)
{
    ui::GuionUI guion;
    EnGraficas(guion, [&](frmGraficas& g) {
        const QRect antes = g.pctGraf->geometry();
        ASSERT_GE(antes.y(), g.fraParcela->geometry().bottom());
        const int cabeza = std::max(g.pctTitulo->height(), g.fraParcela->height());
        const int alto = cabeza + 10;
        g.CambiaAltoCabecera(alto);
        EXPECT_EQ(g.pctTitulo->height(), alto);
        EXPECT_GT(g.pctGraf->y(), g.pctTitulo->geometry().bottom());
        EXPECT_EQ(g.pctGraf->y(), antes.y() + 10);
        EXPECT_EQ(g.pctGraf->geometry().bottom(), antes.bottom());
        EXPECT_EQ(mdlGrafic::gTamGraf[1], g.pctGraf->height());
    });
}

// The dialogs open from their menu entries, the header box and a legend row, and the window
// redraws on what they return: a month range, a deleted curve.
TEST_F(DibujoVentana, DialogosDesdeLaVentana)
{
    ui::GuionUI guion;
    guion.Ventana("frmMeses", [](QDialog& d) {
        auto& w = static_cast<frmMeses&>(d);
        w.cmd_mes[4]->click();
        w.cmdAceptar->click();
        return d.result();
    });
    guion.Ventana("frmCurva", [](QDialog& d) {
        static_cast<frmCurva&>(d).cmdEliminar->click();
        return d.result();
    });
    int cabeceras = 0;
    guion.Ventana("frmCabecera", [&](QDialog& d) {
        ++cabeceras;
        d.reject();
        return 0;
    });
    EnGraficas(guion, [&](frmGraficas& g) {
        CurvaMuestreo(g, 0);
        CurvaMuestreo(g, 1);
        ASSERT_EQ(g.NumCurvas, 2);
        const Curva segunda = g.Curvas[2];
        g.mnuMeses->trigger();
        EXPECT_EQ(g.MesIni, 4);
        EXPECT_EQ(g.MesFin, 4);
        EXPECT_EQ(mdlGrafic::gDiasVisibles, mdl_Fechas::DiasMes(mdlCampania::MesDeCampania(4), 1996));
        // a click on the first legend row deletes that curve (a line: the editor edits lines and bars)
        g.Curvas[1].TipoGraf_C = 0;
        ASSERT_GE(int(g.pctLeyCurv.size()), 2);
        QMouseEvent clic(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(g.pctLeyCurv[1], &clic);
        ASSERT_EQ(g.NumCurvas, 1);
        EXPECT_EQ(g.Curvas[1].Leyend_C, segunda.Leyend_C);
        // a click on the header box opens the header editor; cancelled, nothing changes
        QMouseEvent clicCabecera(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g.pctTitulo, &clicCabecera);
        EXPECT_EQ(cabeceras, 1);
        EXPECT_EQ(ControlesMuertos(&g), QStringList());
    });
}
}
