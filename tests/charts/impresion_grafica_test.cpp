// The curve chart printed from the chart window opened from the main window's "&Gráficas" on
// the shipped examples, with long legends, scale titles and header lines: every word of them is
// on the sheet and can be read there (the white mask around the plot paints nothing over it);
// so is every word of a long footer.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "../mainwindow/samplings/PruebaMuestreos.h"
#include "PalabrasPDF.h"
#include "TintaPDF.h"
#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/window/frmGraficas.h"
#include "core/mdlMuestreos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Controles.h"

using namespace mdlVariables;

namespace {

class ImpresionGrafica : public PruebaMuestreos {
protected:
    static void Elige(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Adds the first sampling datum of the first 'n' sampling types that has records.
    void AniadeCurvas(frmGraficas& g, const ParcelaEjemplo& p, int n)
    {
        for (int i = 0; i < n && i < g.cmbMuestreos->count(); ++i) {
            Elige(g.cmbMuestreos, i);
            const QString tipo = gTiposMuestreo.Valor(0, g.cmbMuestreos->currentData().toInt());
            int k = 0;
            while (k < g.cmbDatos->count() && !HayMuestreos(p, tipo, g.cmbDatos->itemData(k).toInt())) ++k;
            if (k == g.cmbDatos->count()) continue;
            Elige(g.cmbDatos, k);
            g.cmdRepresentar->click();
        }
    }
    bool HayMuestreos(const ParcelaEjemplo& p, const QString& tipo, int n)
    {
        Recordset rs = bd.AbreStatic("SELECT COUNT(*) AS N FROM D_MUESTREOS WHERE CODPARCELA = '" + p.parc +
                                     "' AND CAMPAÑA = 2024 AND TIPOMUESTREO = '" + tipo + "' AND DATO" +
                                     QString::number(n) + " >= 0");
        return rs["N"].toInt() > 0;
    }
    // Opens the chart window from the main window's menu on the parcel shown, lets 'prepara'
    // build the chart and, when it returns true, prints it through the print preview into a
    // PDF; the PDF's path (in a folder the fixture keeps until the next call).
    QString Imprime(const ParcelaEjemplo& p, const std::function<bool(frmGraficas&)>& prepara,
                    bool aceptaAvisos = false)
    {
        bd.Cerrar();
        NuevoEntorno();
        carpeta_ = std::make_unique<QTemporaryDir>();
        const QString pdf = carpeta_->filePath("grafica.pdf");
        Impresoras::SinImpresoras(false);
        EXPECT_TRUE(Impresoras::Elige("PDF"));
        Impresoras::Printer().setArchivoPDF(pdf);
        ui::GuionUI guion;
        guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
        if (aceptaAvisos) guion.AceptaMensajes();
        guion.Ventana("frmPreImp", [](QDialog& d) {
            static_cast<frmPreImp&>(d).mnuImprimir->trigger();
            return 1;
        });
        frmMain* f = Abre(p, false);
        if (!f) {
            ADD_FAILURE() << "la ventana principal no se abre";
            return {};
        }
        bool abierta = false;
        guion.Ventana("frmGraficas", [&](QDialog& d) {
            abierta = true;
            auto& g = static_cast<frmGraficas&>(d);
            if (prepara(g)) g.mnuImprimir->trigger();
            return 0;
        });
        f->mnuGraficas_Click();
        EXPECT_TRUE(abierta);
        EXPECT_EQ(guion.Errores(), QStringList());
        EXPECT_TRUE(QFileInfo(pdf).exists());
        return pdf;
    }
    // The most ink (0 to 1) in the boxes of a word's appearances on a printed sheet, -1 when it
    // is not printed at all; 'enHoja' tells whether one of them lies whole on the sheet.
    static double TintaDePalabra(const QImage& hoja, const QList<Palabra>& palabras, const QString& w,
                                 bool* enHoja = nullptr)
    {
        const double anchoMM = hoja.width() * 25.4 / 150, altoMM = hoja.height() * 25.4 / 150;
        double mejor = -1;
        if (enHoja) *enHoja = false;
        for (const Palabra& pw : palabras) {
            if (pw.texto != w) continue;
            if (enHoja && pw.x1 >= 0 && pw.x2 <= anchoMM && pw.y1 >= 0 && pw.y1 < altoMM) *enHoja = true;
            mejor = std::max(mejor, TintaEnCaja(hoja, QRectF(pw.x1, pw.y1 + 0.3, pw.x2 - pw.x1, 1.2)));
        }
        return mejor;
    }
    std::unique_ptr<QTemporaryDir> carpeta_;
};

// What the chart's texts say, and the words of the printed sheet that must be seen.
struct CasoTextos {
    const char* nombre;
    QString leyenda;       // legend of curve 1
    QString tituloEscala1, tituloEscala2;
    QString cabecera;      // header line 1
    int justificacion;     // of header line 1
    bool leyendaEnEsquina = false;   // the legend box dragged to the plot's bottom-right corner
    QString pie = {};                // footer text, shown when not empty
};

TEST_F(ImpresionGrafica, LeyendasTitulosDeEscalaYCabeceraSeLeenEnteros)
{
    const QString larga = QStringLiteral(
        "Seguimiento semanal de poblaciones de plagas y enfermedades en la parcela experimental con "
        "riego por goteo durante toda la campaña agrícola");
    const CasoTextos casos[] = {
        {"cortos", "Larvas", "Individuos", "Hojas", "Seguimiento", 2},
        {"largos", "Larvas vivas de polilla en hojas del tercio superior", "Individuos por planta",
         "Porcentaje de hojas", larga, 2},
        {"cabecera a la derecha", "Larvas", "Individuos", "Hojas", larga, 3},
        {"cabecera más ancha que la hoja", "Larvas", "Individuos", "Hojas",
         larga + QStringLiteral(" con tratamientos fitosanitarios autorizados por variedad y con capturas en trampas "
                                "de feromona revisadas cada semana por el técnico responsable"), 2},
        {"leyenda en la esquina", "Larvas vivas de polilla en hojas del tercio superior", "Individuos", "Hojas",
         "Seguimiento", 2, true},
        {"pie más ancho que la hoja", "Larvas", "Individuos", "Hojas", "Seguimiento", 2, false,
         larga + QStringLiteral(" según el protocolo de muestreo de la asociación de tratamientos integrados de la "
                                "comarca")},
    };
    for (const ParcelaEjemplo& p : {kTomate, kOlivar}) {
        for (const CasoTextos& c : casos) {
            SCOPED_TRACE(p.nombre.toStdString() + " / " + c.nombre);
            const QString pdf = Imprime(p, [&](frmGraficas& g) {
                AniadeCurvas(g, p, 2);
                EXPECT_EQ(g.NumCurvas, 2);
                if (g.NumCurvas < 2) return false;
                g.Curvas[1].Leyend_C = c.leyenda;
                g.mnuRotulaEsc->trigger();
                g.txtRotulo[1]->setText(c.tituloEscala1);
                g.txtRotulo[2]->setText(c.tituloEscala2);
                g.cmdAceptar->click();
                g.Cabeceras[1].Tex = c.cabecera;
                g.Cabeceras[1].JustifTex = c.justificacion;
                mdlGrafic::gOpcionesGraf[1] = !c.pie.isEmpty();
                mdlGrafic::gTextoPieGraf = c.pie;
                if (c.leyendaEnEsquina) {
                    g.mnuModoPrev_Click();
                    g.pctLeyenda2->move(g.pctGraf->width() - g.pctLeyenda2->width() - 4,
                                        g.pctGraf->height() - g.pctLeyenda2->height() - 4);
                }
                return true;
            });
            if (pdf.isEmpty()) continue;

            const QImage hoja = PaginaPDFComoImagen(pdf);
            ASSERT_FALSE(hoja.isNull());
            const QList<Palabra> palabras = PalabrasPDF(pdf);
            for (const QString& texto : {c.leyenda, c.tituloEscala1, c.tituloEscala2, c.cabecera, c.pie}) {
                for (const QString& w : texto.split(' ', Qt::SkipEmptyParts)) {
                    SCOPED_TRACE(w.toStdString());
                    // the word is printed, on the sheet, and not painted over
                    bool enHoja = false;
                    EXPECT_GT(TintaDePalabra(hoja, palabras, w, &enHoja), 0.02) << "tapada";
                    EXPECT_TRUE(enHoja) << "fuera de la hoja";
                }
            }
            // a scale's title is written once, not once under the mask and once over it
            for (const QString& titulo : {c.tituloEscala1, c.tituloEscala2}) {
                const QString w = titulo.section(' ', 0, 0);
                EXPECT_EQ(std::count_if(palabras.begin(), palabras.end(), [&](const Palabra& pw) { return pw.texto == w; }), 1)
                    << w.toStdString();
            }
        }
    }
    mdlGrafic::gOpcionesGraf[1] = false;
    mdlGrafic::gTextoPieGraf.clear();
}

// The text of an operation icon standing at the first or the last day shown is printed whole:
// it is moved in from the plot's edge instead of running under the white mask.
TEST_F(ImpresionGrafica, TextoDeIconoEnLosExtremosSeLeeEntero)
{
    for (const bool alFinal : {false, true}) {
        SCOPED_TRACE(alFinal ? "último día" : "primer día");
        const QString texto = QStringLiteral("Aplicación contra mosca blanca con aceite de parafina");
        const QString pdf = Imprime(kTomate, [&](frmGraficas& g) {
            AniadeCurvas(g, kTomate, 1);
            g.optTipo_Click(3);
            const int i = g.cmbOpc->findText(gTiposOpc.Valor(1, mdlMuestreos::IndiceOpc("TRATFA0")));
            EXPECT_GE(i, 0);
            if (i < 0) return false;
            Elige(g.cmbOpc, i);
            g.cmdRepresentar->click();
            EXPECT_GT(g.NumIconos, 0);
            if (g.NumIconos <= 0) return false;
            for (int n = 1; n <= g.NumIconos; ++n) g.PosTextoIcono[size_t(n)] = 0;
            g.DiaIcono[1] = alFinal ? mdlGrafic::gDiaIniVisible + mdlGrafic::gDiasVisibles - 1 : mdlGrafic::gDiaIniVisible;
            g.PosIcono[1] = 5;
            g.PosTextoIcono[1] = 2;
            g.TextoIcono[1] = texto;
            return true;
        });
        if (pdf.isEmpty()) continue;
        const QImage hoja = PaginaPDFComoImagen(pdf);
        ASSERT_FALSE(hoja.isNull());
        const QList<Palabra> palabras = PalabrasPDF(pdf);
        for (const QString& w : texto.split(' ')) {
            SCOPED_TRACE(w.toStdString());
            EXPECT_GT(TintaDePalabra(hoja, palabras, w), 0.02);
        }
    }
}

// The printed chart is a document named as its first header line, or else as the chart of what it
// shows (the PDF file proposed under that name): its first drawing is no text.
TEST_F(ImpresionGrafica, ElDocumentoSeLlamaComoLaGrafica)
{
    for (const bool conCabecera : {false, true}) {
        SCOPED_TRACE(conCabecera ? "with a header" : "without a header");
        const QString pdf = Imprime(kTomate, [&](frmGraficas& g) {
            AniadeCurvas(g, kTomate, 1);
            g.Cabeceras[1].Tex = conCabecera ? QStringLiteral("Seguimiento de la mosca blanca") : QString();
            return g.NumCurvas > 0;
        });
        if (pdf.isEmpty()) continue;
        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished(30000);
        const QString titulo = QRegularExpression(R"(Title:\s+(.*))")
                                   .match(QString::fromUtf8(info.readAllStandardOutput()))
                                   .captured(1)
                                   .trimmed();
        if (conCabecera) {
            EXPECT_EQ(titulo, "Seguimiento de la mosca blanca");
        } else {
            EXPECT_TRUE(titulo.startsWith("Gráfica ") && titulo.size() > 9) << titulo.toStdString();
        }
    }
}

// An operation icon on the first or the last day shown, in the top row with its caption over it
// or in the bottom row with its caption under it, is printed whole inside the plot's frame, and
// so is its caption, clear of the frame's line: both read whole on the sheet.
TEST_F(ImpresionGrafica, IconoYSuTextoEnLosBordesDentroDelMarco)
{
    const struct {
        bool alFinal;
        int fila;       // 10: the top row, 1: the bottom one
        int posTexto;   // 1: over the icon, 2: under it
        const char* nombre;
    } casos[] = {
        {false, 10, 1, "primer día, fila de arriba, texto encima"},
        {true, 10, 1, "último día, fila de arriba, texto encima"},
        {false, 1, 2, "primer día, fila de abajo, texto debajo"},
        {true, 1, 2, "último día, fila de abajo, texto debajo"},
    };
    const QString texto = QStringLiteral("Riego de apoyo");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString pdf = Imprime(kTomate, [&](frmGraficas& g) {
            AniadeCurvas(g, kTomate, 1);
            g.optTipo_Click(3);
            const int i = g.cmbOpc->findText(gTiposOpc.Valor(1, mdlMuestreos::IndiceOpc("TRATFA0")));
            EXPECT_GE(i, 0);
            if (i < 0) return false;
            Elige(g.cmbOpc, i);
            g.cmdRepresentar->click();
            EXPECT_GT(g.NumIconos, 0);
            if (g.NumIconos <= 0) return false;
            // the first icon alone
            for (int n = 2; n <= g.NumIconos; ++n) g.PosIcono[size_t(n)] = 0;
            g.DiaIcono[1] = c.alFinal ? mdlGrafic::gDiaIniVisible + mdlGrafic::gDiasVisibles - 1
                                      : mdlGrafic::gDiaIniVisible;
            g.PosIcono[1] = c.fila;
            g.PosTextoIcono[1] = c.posTexto;
            g.TextoIcono[1] = texto;
            return true;
        });
        if (pdf.isEmpty()) continue;
        const QList<Superficie::Trazo> trazos = Impresoras::Printer().Trazos();
        // the plot's frame: the largest box that does not start at the sheet's edge (the white
        // masks around the plot do)
        const Superficie::Trazo* marco = nullptr;
        const auto area = [](const Superficie::Trazo& t) { return (t.x2 - t.x1) * (t.y2 - t.y1); };
        for (const Superficie::Trazo& t : trazos)
            if (t.tipo == Superficie::Trazo::Caja && t.x1 > 1 && t.y1 > 1 && (!marco || area(t) > area(*marco))) marco = &t;
        ASSERT_NE(marco, nullptr);
        int iconos = 0, textos = 0;
        for (const Superficie::Trazo& t : trazos) {
            if (t.tipo == Superficie::Trazo::Imagen && t.x2 - t.x1 < 20 && t.y1 > marco->y1 - 20 && t.y2 < marco->y2 + 20) {
                ++iconos;
                EXPECT_GT(t.x1, marco->x1) << "the icon's left side is cut";
                EXPECT_LT(t.x2, marco->x2) << "the icon's right side is cut";
                EXPECT_GT(t.y1, marco->y1);
                EXPECT_LT(t.y2, marco->y2);
            } else if (t.tipo == Superficie::Trazo::Texto && t.texto == texto) {
                ++textos;
                EXPECT_GT(t.y1, marco->y1 + 0.2) << "the frame's top line crosses the caption";
                EXPECT_LT(t.y2, marco->y2 - 0.2) << "the frame's bottom line crosses the caption";
                EXPECT_GE(t.x1, marco->x1);
                EXPECT_LE(t.x2, marco->x2);
            }
        }
        EXPECT_EQ(iconos, 1);
        EXPECT_EQ(textos, 1);
        const QImage hoja = PaginaPDFComoImagen(pdf);
        ASSERT_FALSE(hoja.isNull());
        const QList<Palabra> palabras = PalabrasPDF(pdf);
        for (const QString& w : texto.split(' ')) {
            SCOPED_TRACE(w.toStdString());
            EXPECT_GT(TintaDePalabra(hoja, palabras, w), 0.02);
        }
    }
}

// A printed decision chart writes its value scales in strips of their own beside the plot's
// frame (slots 1 and 3 left of it, 2 and 4 right of it), whole on the sheet: in each label's box
// there is nothing but the paper and the label's own ink, no curve over or under it.
TEST_F(ImpresionGrafica, EscalasFueraDelMarco)
{
    struct Escala {
        QStringList niveles;
        long tinta;
        bool derecha;
    };
    QList<Escala> escalas;   // each scale's labels, ink and side
    const QString pdf = Imprime(
        kOlivar,
        [&](frmGraficas& g) {
            g.optTipo_Click(2);
            const int i = g.cmbDecisiones->findText("Prays del olivo (Prays oleae)");
            EXPECT_GE(i, 0);
            if (i < 0) return false;
            Elige(g.cmbDecisiones, i);
            g.cmdRepresentar->click();
            // on paper every curve writes its scale, one for each range: the first and the
            // third go to the left, the second and the fourth to the right
            QStringList claves;
            for (int n = 1; n <= g.NumCurvas; ++n) {
                const Curva& c = g.Curvas[n];
                const QString clave = mdlGrafic::ClaveEscala(c.Max_C, c.Min_C);
                if (claves.contains(clave) || claves.size() >= 4) continue;
                claves << clave;
                QStringList niveles;
                for (int j = 1; j <= 4; ++j) niveles << mdlValores::CStrSingle(float(j) * (c.Max_C - c.Min_C) / 5 + c.Min_C);
                escalas << Escala{niveles, c.Color_C, claves.size() % 2 == 0};
            }
            EXPECT_GE(escalas.size(), 2);
            return escalas.size() >= 2;
        },
        true);
    if (pdf.isEmpty() || escalas.size() < 2) return;
    // the plot's frame is the last box drawn
    double marcoIzq = -1, marcoDer = -1;
    for (const auto& t : Impresoras::Printer().Trazos())
        if (t.tipo == Superficie::Trazo::Caja) {
            marcoIzq = std::min(t.x1, t.x2);
            marcoDer = std::max(t.x1, t.x2);
        }
    ASSERT_GT(marcoIzq, 0);
    const QImage hoja = PaginaPDFComoImagen(pdf);
    ASSERT_FALSE(hoja.isNull());
    const double anchoHoja = hoja.width() * 25.4 / 150;
    const QList<Palabra> palabras = PalabrasPDF(pdf);
    for (const auto& [niveles, tinta, derecha] : escalas) {
        for (const QString& nivel : niveles) {
            SCOPED_TRACE(nivel.toStdString() + (derecha ? " a la derecha" : " a la izquierda"));
            const Palabra* rotulo = nullptr;
            for (const Palabra& pw : palabras)
                if (pw.texto == nivel && (derecha ? pw.x1 > marcoDer : pw.x2 < marcoIzq)) rotulo = &pw;
            ASSERT_NE(rotulo, nullptr) << "no está fuera del marco";
            EXPECT_GE(rotulo->x1, 0);
            EXPECT_LE(rotulo->x2, anchoHoja);
            const double k = 150 / 25.4;
            const QRect caja(QPoint(int(std::ceil(rotulo->x1 * k)), int(std::ceil((rotulo->y1 + 0.3) * k))),
                             QPoint(int(std::floor(rotulo->x2 * k)) - 1, int(std::floor((rotulo->y1 + 1.5) * k))));
            EXPECT_EQ(PuntosAjenos(hoja, caja, Qt::white, ui::ColorQt(tinta)), 0) << "tapado";
        }
    }
}

}   // namespace

namespace {

// The printed legend box of a chart with long legends, the scales' ranges in them and the box put
// by the user at a corner of the plot on the screen (or hidden): on paper its outline holds every
// legend text with room to spare (no rule of it runs through a letter or the closing ")") and
// stands inside the plot's frame, as the box stands inside the chart on the screen.
TEST_F(ImpresionGrafica, CajaDeLaLeyendaEncierraSusTextosDentroDelMarco)
{
    const struct {
        const char* nombre;
        QString leyenda;   // of curve 1
        bool rangos;       // the scales' ranges in the legends ("E:(min-max)")
        int esquina;       // where the box stands on the screen: 0 top left, 1 bottom right, 2 hidden
    } casos[] = {
        {"corta, arriba a la izquierda", "Larvas", true, 0},
        {"larga, abajo a la derecha",
         "Larvas vivas de polilla en hojas del tercio superior de la planta", true, 1},
        {"larga sin rangos, abajo a la derecha",
         "Larvas vivas de polilla en hojas del tercio superior de la planta", false, 1},
        {"larga, oculta", "Larvas vivas de polilla en hojas del tercio superior de la planta", true, 2},
        {"más ancha que la gráfica, abajo a la derecha",
         "Larvas vivas de polilla en hojas del tercio superior de la planta, en los brotes del año y en "
         "los racimos florales de las cepas de la parcela",
         true, 1},
    };
    const bool rangosAntes = mdlGrafic::gOpcionesGraf[2];
    for (const ParcelaEjemplo& p : {kTomate, kOlivar}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(p.nombre.toStdString() + " / " + c.nombre);
            QStringList textos;   // the legend texts as printed
            const QString pdf = Imprime(p, [&](frmGraficas& g) {
                mdlGrafic::gOpcionesGraf[2] = c.rangos;
                AniadeCurvas(g, p, 3);
                EXPECT_GE(g.NumCurvas, 2);
                if (g.NumCurvas < 2) return false;
                g.Curvas[1].Leyend_C = c.leyenda;
                g.mnuModoPrev_Click();
                if (c.esquina == 1)
                    g.pctLeyenda2->move(g.pctGraf->width() - g.pctLeyenda2->width() - 4,
                                        g.pctGraf->height() - g.pctLeyenda2->height() - 4);
                else
                    g.pctLeyenda2->move(4, 4);
                if (c.esquina == 2) g.pctLeyenda2->hide();
                for (int i = 1; i <= g.NumCurvas; ++i) textos << mdlGrafic::TextoLeyenda(g.Curvas[size_t(i)]);
                return true;
            });
            if (pdf.isEmpty()) continue;
            const QList<Superficie::Trazo> trazos = Impresoras::Printer().Trazos();
            // the plot's frame is the last box drawn; the legend box the last one drawn before
            // the first legend text that holds the text's start (a bar's sample is a box too)
            const Superficie::Trazo* marco = nullptr;
            QList<const Superficie::Trazo*> cajas, rotulos;
            for (const Superficie::Trazo& t : trazos) {
                if (t.tipo == Superficie::Trazo::Caja) {
                    marco = &t;
                    if (rotulos.isEmpty()) cajas << &t;
                } else if (t.tipo == Superficie::Trazo::Texto && textos.contains(t.texto)) {
                    rotulos << &t;
                }
            }
            ASSERT_FALSE(rotulos.isEmpty());
            const Superficie::Trazo* caja = nullptr;
            for (const Superficie::Trazo* t : cajas)
                if (QRectF(QPointF(t->x1, t->y1), QPointF(t->x2, t->y2)).normalized().contains(rotulos[0]->x1 + 0.01,
                                                                                               rotulos[0]->y1 + 0.01))
                    caja = t;
            ASSERT_NE(marco, nullptr);
            ASSERT_NE(caja, nullptr);
            ASSERT_EQ(rotulos.size(), textos.size());
            const QRectF m = QRectF(QPointF(marco->x1, marco->y1), QPointF(marco->x2, marco->y2)).normalized();
            const QRectF k = QRectF(QPointF(caja->x1, caja->y1), QPointF(caja->x2, caja->y2)).normalized();
            // the box's rules end inside the frame, clear of its rule
            EXPECT_GT(k.left(), m.left() + 0.2) << "the box's rule runs out of the frame on the left";
            EXPECT_LT(k.right(), m.right() - 0.2) << "the box's rule runs out of the frame on the right";
            EXPECT_GT(k.top(), m.top() + 0.2) << "the box's rule runs out of the frame at the top";
            EXPECT_LT(k.bottom(), m.bottom() - 0.2) << "the box's rule runs out of the frame at the bottom";
            // half a millimetre clear of the text: the rules (0.2 mm wide at most) cross no letter
            for (const Superficie::Trazo* r : rotulos) {
                SCOPED_TRACE(r->texto.toStdString());
                EXPECT_GT(r->x1, k.left() + 0.5);
                EXPECT_LT(r->x2, k.right() - 0.5) << "the box's right rule runs through the text";
                EXPECT_GT(r->y1, k.top() + 0.2);
                EXPECT_LT(r->y2, k.bottom() + 0.01);
            }
            // and on the sheet every word of the legends is printed and not painted over
            const QImage hoja = PaginaPDFComoImagen(pdf);
            ASSERT_FALSE(hoja.isNull());
            const QList<Palabra> palabras = PalabrasPDF(pdf);
            for (const QString& w : c.leyenda.split(' ', Qt::SkipEmptyParts)) {
                SCOPED_TRACE(w.toStdString());
                bool enHoja = false;
                EXPECT_GT(TintaDePalabra(hoja, palabras, w, &enHoja), 0.02) << "tapada";
                EXPECT_TRUE(enHoja) << "fuera de la hoja";
            }
        }
    }
    mdlGrafic::gOpcionesGraf[2] = rangosAntes;
}

}   // namespace
