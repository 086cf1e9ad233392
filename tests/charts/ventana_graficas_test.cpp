// The curve chart window opened from the main window's "&Gráficas" on the shipped examples:
// the selectors on the parcel shown, sampling and climate curves read back point by point
// against the records, decision charts and their thresholds, legend and scale edits, printing
// and pictures, chart files kept and opened again, files naming what this database lacks and
// damaged files.
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QMenu>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "../mainwindow/samplings/PruebaMuestreos.h"
#include "ControlesMuertos.h"
#include "SoporteTest.h"
#include "FallosArchivo.h"
#include "Disposicion.h"
#include "PalabrasPDF.h"
#include "TintaPDF.h"
#include "charts/curves/mdlFicherosGrafica.h"
#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "charts/dialogs/frmCabecera.h"
#include "charts/dialogs/frmMeses.h"
#include "charts/dialogs/frmCurva.h"
#include "charts/dialogs/frmGPrefs.h"
#include "charts/dialogs/frmPreImp.h"
#include "charts/window/frmGraficas.h"
#include "core/mdlStdModulo.h"
#include "core/mdl_Fechas.h"
#include "core/mdlValores.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Controles.h"

using namespace mdlVariables;

namespace {


class VentanaGraficas : public PruebaMuestreos {
protected:
    // Opens the chart window from the main window's menu on the parcel shown and runs
    // 'prueba' inside it; the prompt script must have been used up.
    void EnGraficas(const ParcelaEjemplo& p, ui::GuionUI& guion, const std::function<void(frmGraficas&)>& prueba)
    {
        frmMain* f = Abre(p, false);
        ASSERT_NE(f, nullptr);
        principal = f;
        bool abierta = false;
        guion.Ventana("frmGraficas", [&](QDialog& d) {
            abierta = true;
            prueba(static_cast<frmGraficas&>(d));
            return 0;
        });
        f->mnuGraficas_Click();
        EXPECT_TRUE(abierta);
        EXPECT_EQ(guion.Errores(), QStringList());
    }

    // The user's choice of an entry.
    static void Elige(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // The user chooses the sampling type at 'i', the first of its data the parcel has values of,
    // and represents it; false when the type has no datum with values.
    bool RepresentaDatoConValores(frmGraficas& g, const ParcelaEjemplo& p, int i)
    {
        Elige(g.cmbMuestreos, i);
        const QString tipo = gTiposMuestreo.Valor(0, g.cmbMuestreos->currentData().toInt());
        int k = 0;
        while (k < g.cmbDatos->count() && Muestreos(p, tipo, g.cmbDatos->itemData(k).toInt()).isEmpty()) ++k;
        if (k == g.cmbDatos->count()) return false;
        Elige(g.cmbDatos, k);
        g.cmdRepresentar->click();
        return true;
    }
    static void EligeTexto(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        Elige(c, i);
    }

    // Sampling values of a datum of the parcel's campaign in date order, as (DIAORD, value).
    QList<QPointF> Muestreos(const ParcelaEjemplo& p, const QString& tipo, int n)
    {
        QList<QPointF> r;
        Recordset rs = bd.AbreStatic("SELECT DIAORD, DATO" + QString::number(n) +
                                     " AS V FROM D_MUESTREOS WHERE CODPARCELA = '" + p.parc +
                                     "' AND CAMPAÑA = 2024 AND TIPOMUESTREO = '" + tipo + "' AND DATO" +
                                     QString::number(n) + " >= 0 ORDER BY DIAJES");
        for (; !rs.Eof(); rs.MoveNext()) r << QPointF(rs["DIAORD"].toInt(), float(rs["V"].toDouble()));
        return r;
    }
    // Daily values of a station's column over the campaign starting in 'anio' (from its first
    // day to the day before its last), as (campaign day, value).
    QList<QPointF> Clima(const QString& estacion, const QString& columna, int anio)
    {
        QList<QPointF> r;
        const int s = mdl_Fechas::DiaJulDeFecha(gFechaIniCamp, anio);
        Recordset rs = bd.AbreStatic("SELECT ANIO, DIAJUL, " + columna + " AS V FROM DATOS WHERE CODESTAC = '" +
                                     estacion + "' AND " + columna + " > -50 AND ((ANIO = " + QString::number(anio) +
                                     " AND DIAJUL >= " + QString::number(s) + ") OR (ANIO = " +
                                     QString::number(anio + 1) + " AND DIAJUL < " + QString::number(s - 1) +
                                     ")) ORDER BY ANIO, DIAJUL");
        for (; !rs.Eof(); rs.MoveNext())
            r << QPointF(mdlCampania::DiaDeCampania(rs["DIAJUL"].toInt(), rs["ANIO"].toInt()),
                         float(rs["V"].toDouble()));
        return r;
    }
    static QList<QPointF> Puntos(const frmGraficas& g, int n)
    {
        return QList<QPointF>(g.PuntosCurva[n].begin(), g.PuntosCurva[n].end());
    }
    // A curve's points against the records: the same values in the same order, at days as
    // far apart as the records' days (the campaign's first day of a climate year stands at
    // the axis's start, so spacing is counted from the second point).
    // Presence marks (kind 7) stand at height 1 for any value above 0.
    static void ComoLosRegistros(const QList<QPointF>& puntos, const QList<QPointF>& registros, int tipoGraf = 0)
    {
        ASSERT_FALSE(registros.isEmpty());
        ASSERT_EQ(puntos.size(), registros.size());
        for (int i = 0; i < puntos.size(); ++i) {
            SCOPED_TRACE(i);
            const double valor = tipoGraf == 7 && registros[i].y() > 0 ? 1.0 : registros[i].y();
            EXPECT_FLOAT_EQ(puntos[i].y(), valor);
            if (i > 0) {
                EXPECT_EQ(puntos[i].x() - puntos[1].x(), registros[i].x() - registros[1].x());
            }
        }
    }

    frmMain* principal = nullptr;
};

// Every shipped example opens on the parcel the main window shows; two sampling types and one
// climate column become three curves whose plotted points are the records; closing brings
// the main window back on the same parcel.
TEST_F(VentanaGraficas, CurvasDeMuestreosYClimaSobreLosRegistros)
{
    struct Caso {
        ParcelaEjemplo parcela;
        QString estacion;
    };
    const QList<Caso> casos = {{kOlivar, "JA03"}, {kAlgodon, "SE08"}, {kTomate, "AL07"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parcela.nombre.toStdString());
        bd.Cerrar();
        NuevoEntorno();
        ui::GuionUI guion;
        QString parcelaPrincipal;
        EnGraficas(c.parcela, guion, [&](frmGraficas& g) {
            parcelaPrincipal = principal->cmbParcelas->currentText();
            EXPECT_EQ(g.cmbParcelas->currentText(), parcelaPrincipal);
            EXPECT_EQ(g.CodProvincia, c.parcela.prov);
            EXPECT_EQ(g.CodTermino, c.parcela.term);
            EXPECT_EQ(g.AnioCampania, kCampania);
            EXPECT_EQ(g.CodParcela, c.parcela.parc);
            EXPECT_EQ(g.NumCurvas, 0);
            EXPECT_EQ(g.TipoDatos, 3);
            ASSERT_GE(g.cmbMuestreos->count(), 2);

            QStringList tipos;
            for (int i = 0; i < 2; ++i) {
                Elige(g.cmbMuestreos, i);
                tipos << gTiposMuestreo.Valor(0, g.cmbMuestreos->currentData().toInt());
                // the first datum of the type that holds values
                int k = 0;
                while (k < g.cmbDatos->count() &&
                       Muestreos(c.parcela, tipos.last(), g.cmbDatos->itemData(k).toInt()).isEmpty())
                    ++k;
                ASSERT_LT(k, g.cmbDatos->count());
                Elige(g.cmbDatos, k);
                g.cmdRepresentar->click();
            }
            g.optTipo_Click(4);
            EXPECT_EQ(g.TipoDatos, 4);
            EXPECT_EQ(g.CodEstacion, c.estacion);
            Elige(g.cmbDClima, 0);
            g.cmdRepresentar->click();

            ASSERT_EQ(g.NumCurvas, 3);
            for (int n = 1; n <= 2; ++n) {
                const Curva& cv = g.Curvas[n];
                EXPECT_EQ(cv.TipoDat_C, 3);
                EXPECT_EQ(cv.CodParc_C, c.parcela.parc);
                EXPECT_EQ(cv.Anio_C, kCampania);
                EXPECT_EQ(cv.CodMuestr_C, tipos[n - 1]);
                SCOPED_TRACE(n);
                ComoLosRegistros(Puntos(g, n), Muestreos(c.parcela, cv.CodMuestr_C, cv.NoDato_C), cv.TipoGraf_C);
            }
            const Curva& clima = g.Curvas[3];
            EXPECT_EQ(clima.TipoDat_C, 4);
            EXPECT_EQ(clima.CodTerm_C, c.estacion);
            EXPECT_EQ(clima.CodMuestr_C, "TempMax");
            ComoLosRegistros(Puntos(g, 3), Clima(c.estacion, "TempMax", g.AnioClima));
            // one legend row per curve, the climate one named after the station and year
            ASSERT_GE(int(g.pctLeyCurv.size()), 4);
            EXPECT_TRUE(g.pctLeyCurv[3]->property("leyenda").toString().startsWith(clima.Leyend_C));
            EXPECT_TRUE(clima.Leyend_C.startsWith(g.NomEstacion + " " + g.TxtAnioClima + " "));

            // the icons of an operation type stand at the days of its records
            g.optTipo_Click(3);
            EXPECT_EQ(g.TipoDatos, 2);
            QList<int> dias;
            {
                Recordset rs = bd.AbreStatic("SELECT TIPOMUESTREO, DIAORD FROM D_OPC WHERE CODPARCELA = '" +
                                             c.parcela.parc + "' AND CAMPAÑA = 2024 AND TIPOMUESTREO NOT LIKE 'X*' "
                                             "ORDER BY TIPOMUESTREO, DIAJES");
                ASSERT_FALSE(rs.Eof());
                const QString tipo = rs["TIPOMUESTREO"].toString();
                for (; !rs.Eof() && rs["TIPOMUESTREO"].toString() == tipo; rs.MoveNext()) dias << rs["DIAORD"].toInt();
                EligeTexto(g.cmbOpc, gTiposOpc.Valor(1, mdlMuestreos::IndiceOpc(tipo)));
            }
            g.cmdRepresentar->click();
            EXPECT_EQ(g.NumSeriesOpc, 1);
            QList<int> iconos;
            for (int i = 1; i <= g.NumIconos; ++i) iconos << g.DiaIcono[i];
            EXPECT_EQ(iconos, dias);
            EXPECT_EQ(g.NumCurvas, 3);
            EXPECT_EQ(ControlesMuertos(&g), QStringList());
        });
        EXPECT_EQ(principal->cmbParcelas->currentText(), parcelaPrincipal);
    }
}

// On a small screen, in each crop, the chart window opens with its selection frame whole,
// also with the climate selectors; with two sampling curves and a climate one drawn, no
// label of one value scale covers a label of another. The background surface lies under the
// whole window and the header box under the selection frame on purpose; the strip of legend
// rows is taller than its frame, which its scroll bar moves it in.
TEST_F(VentanaGraficas, SeVeEnteraYLasEscalasNoSeSolapan)
{
    const ParcelaEjemplo patata{5, "41", "024", "009-00150-01", "Vega Baja"};
    const ParcelaEjemplo flor{9, "11", "016", "005-00311-01", "Invernadero Claveles"};
    const QStringList debajo = {"pctFondo", "pctTitulo", "pct1"};
    for (const ParcelaEjemplo& p : {kTomate, kOlivar, patata, kAlgodon, flor}) {
        SCOPED_TRACE(p.nombre.toStdString());
        bd.Cerrar();
        NuevoEntorno();
        ui::GuionUI guion;
        EnGraficas(p, guion, [&](frmGraficas& g) {
            EXPECT_EQ(AbreYRevisa(&g, debajo).join("\n").toStdString(), "");
            for (int i = 0; i < 2 && i < g.cmbMuestreos->count(); ++i) RepresentaDatoConValores(g, p, i);
            g.optTipo_Click(4);
            if (g.cmbDClima->count() > 0) {
                Elige(g.cmbDClima, 0);
                g.cmdRepresentar->click();
            }
            EXPECT_EQ(AbreYRevisa(&g, debajo).join("\n").toStdString(), "");
            EXPECT_GE(g.NumCurvas, 2);
            QList<Superficie::Trazo> rotulos;
            for (const auto& t : g.pctGraf->Trazos())
                if (t.tipo == Superficie::Trazo::Texto) rotulos << t;
            EXPECT_GE(rotulos.size(), 8);
            for (int a = 0; a < rotulos.size(); ++a)
                for (int b = a + 1; b < rotulos.size(); ++b) {
                    const QRectF ra(QPointF(rotulos[a].x1, rotulos[a].y1), QPointF(rotulos[a].x2, rotulos[a].y2));
                    const QRectF rb(QPointF(rotulos[b].x1, rotulos[b].y1), QPointF(rotulos[b].x2, rotulos[b].y2));
                    EXPECT_FALSE(ra.intersects(rb))
                        << rotulos[a].texto.toStdString() << " / " << rotulos[b].texto.toStdString();
                }
        });
    }
}

// Legends of sampling curves follow the legend choices; the default legend always holds
// everything; a climate column without records in the station year adds nothing.
TEST_F(VentanaGraficas, LeyendasYCurvaDeClimaSinRegistros)
{
    ui::GuionUI guion;
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        struct Caso {
            std::array<bool, 4> prefs;
            QString esperado;   // with %D the datum text
        };
        Elige(g.cmbMuestreos, 0);
        Elige(g.cmbDatos, 0);
        const QString dato = g.cmbDatos->currentText();
        const QString tipo = g.cmbMuestreos->currentText();
        const QString campania = g.AbrevProvincia + mdlCampania::NombreCampania("2024").right(5);
        const QList<Caso> casos = {
            {{true, true, true, true}, campania + " " + g.NomTermino + " " + g.NomParcela + " " + tipo + " " + dato},
            {{false, false, false, true}, tipo + " " + dato},
            {{false, false, false, false}, dato},
        };
        const auto prefs = mdlGrafic::gPrefsLeyenda;
        for (const Caso& c : casos) {
            mdlGrafic::gPrefsLeyenda = c.prefs;
            g.cmdRepresentar->click();
            EXPECT_EQ(g.Curvas[g.NumCurvas].Leyend_C, c.esperado);
            EXPECT_EQ(g.Curvas[g.NumCurvas].LeyDef_C, casos[0].esperado);
        }
        mdlGrafic::gPrefsLeyenda = prefs;
        // a station year without daily rows: nothing is added
        bd.Ejecutar("DELETE FROM DATOS WHERE CODESTAC = 'JA03'");
        g.optTipo_Click(4);
        const int antes = g.NumCurvas;
        g.cmdRepresentar->click();
        EXPECT_EQ(g.NumCurvas, antes);
    });
}

// "Representar" refuses a full chart and an empty sampling list; the V key clears the chart;
// choosing climate data and coming back restores the parcel selection.
TEST_F(VentanaGraficas, LimitesTeclaYVueltaDelClima)
{
    ui::GuionUI guion;
    guion.MsgBox("limitado a 125").MsgBox("No hay muestreos para esta parcela");
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        const QString parcela = g.cmbParcelas->currentText();
        g.cmdRepresentar->click();
        ASSERT_EQ(g.NumCurvas, 1);
        g.NumCurvas = 125;
        g.cmdRepresentar->click();
        EXPECT_EQ(g.NumCurvas, 125);
        g.NumCurvas = 1;

        QKeyEvent v(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier, "v");
        QApplication::sendEvent(g.cmbDatos, &v);
        EXPECT_EQ(g.NumCurvas, 0);

        g.optTipo_Click(4);
        EXPECT_FALSE(g.fraSelTipo[3]->isVisibleTo(&g));
        EXPECT_TRUE(g.fraSelTipo[4]->isVisibleTo(&g));
        g.optTipo_Click(1);
        EXPECT_EQ(g.TipoDatos, 3);
        EXPECT_EQ(g.cmbParcelas->currentText(), parcela);
        EXPECT_EQ(g.CodParcela, kOlivar.parc);
        EXPECT_TRUE(g.optTipo[1]->isChecked());

        // a parcel-campaign without samplings
        bd.Ejecutar("DELETE FROM D_MUESTREOS WHERE CODPARCELA = '" + kOlivar.parc + "'");
        Elige(g.cmbParcelas, g.cmbParcelas->currentIndex());
        EXPECT_EQ(g.cmbMuestreos->count(), 0);
        EXPECT_EQ(g.cmbDatos->count(), 0);
        g.cmdRepresentar->click();
        EXPECT_EQ(g.NumCurvas, 0);
    });
}

// A decision chart draws its sampling and climate rows for the parcel, writes the decision,
// the parcel and its data in the header and leaves the window in preview on the decision list.
TEST_F(VentanaGraficas, GraficaDeTomaDeDecisiones)
{
    ui::GuionUI guion;
    guion.AceptaMensajes();
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        g.optTipo_Click(2);
        EXPECT_EQ(g.TipoDatos, 5);
        EligeTexto(g.cmbDecisiones, "Prays del olivo (Prays oleae)");
        const auto prefs = mdlGrafic::gPrefsLeyenda;
        g.cmdRepresentar->click();
        EXPECT_EQ(mdlGrafic::gPrefsLeyenda, prefs);
        EXPECT_EQ(g.TipoDatos, 5);
        EXPECT_EQ(g.cmbTipoDatos->currentText(), "TOMA DECISIONES");
        // climate columns 1, 2 and 7 of the parcel's station, then data 1 and 2 of its
        // sampling type (the previous campaign is not in the list) and the threshold of datum 2
        QStringList claves;
        for (int n = 1; n <= g.NumCurvas; ++n)
            claves << QString("%1:%2:%3").arg(g.Curvas[n].TipoDat_C).arg(g.Curvas[n].CodMuestr_C).arg(g.Curvas[n].NoDato_C);
        const QString tipo = gTiposMuestreo.Valor(0, 2);
        EXPECT_EQ(claves, QStringList({"4:TempMax:0", "4:TempMin:0", "4:Pluviom:0", "3:" + tipo + ":1",
                                       "3:" + tipo + ":2", "5:" + tipo + ":2"}));
        for (int n = 1; n <= g.NumCurvas; ++n) {
            const Curva& c = g.Curvas[n];
            if (c.TipoDat_C == 3) {
                ComoLosRegistros(Puntos(g, n), Muestreos(kOlivar, c.CodMuestr_C, c.NoDato_C), c.TipoGraf_C);
                EXPECT_EQ(c.Leyend_C, g.cmbDatos->itemText(g.IndiceDato(c.NoDato_C)));
            }
        }
        EXPECT_EQ(g.Cabeceras[1].Tex, "Toma Decisiones Prays del olivo (Prays oleae)   ");
        EXPECT_TRUE(g.Cabeceras[3].Tex.contains("   Parc: " + g.cmbParcelas->currentText()));
        EXPECT_TRUE(g.Cabeceras[1].Fuent.Negrita_F);
        EXPECT_EQ(g.Cabeceras[1].Fuent.Tamanio_F, 10);
    });
}

// The labels of a decision chart's value scales stand whole in a strip of their own beside the
// plot, slots 1 and 3 left of it, 2 and 4 right of it: in each label's box there is nothing but
// the chart's background and the label's own ink, no curve (drawn before or after the one that
// brings the scale) over or under it; also with half of the campaign shown, when the curves go
// on past the last day of the plot.
TEST_F(VentanaGraficas, EscalasEnSusFranjasSinCurvasEncima)
{
    struct Caso {
        ParcelaEjemplo parcela;
        QString decision;
        int mesFin;   // last campaign month shown
    };
    const QList<Caso> casos = {{kTomate, "Polilla del tomate (Tuta absoluta)", 12},
                               {kOlivar, "Prays del olivo (Prays oleae)", 12},
                               {kAlgodon, QString::fromUtf8("Helicoverpa armigera (gusano de la cápsula)"), 12},
                               {kOlivar, "Prays del olivo (Prays oleae)", 6}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.parcela.nombre.toStdString() + " hasta el mes " + std::to_string(caso.mesFin));
        bd.Cerrar();
        NuevoEntorno();
        ui::GuionUI guion;
        guion.AceptaMensajes();
        guion.Ventana("frmMeses", [&](QDialog& d) {
            auto& m = static_cast<frmMeses&>(d);
            m.op_mes_fin[caso.mesFin]->click();
            m.cmdAceptar->click();
            return d.result();
        });
        EnGraficas(caso.parcela, guion, [&](frmGraficas& g) {
            g.optTipo_Click(2);
            EligeTexto(g.cmbDecisiones, caso.decision);
            g.cmdRepresentar->click();
            if (caso.mesFin < 12) g.mnuMeses->trigger();
            ASSERT_GE(mdlGrafic::gNumEscalas[1], 2) << "sin escala a la derecha";

            VistaPrevia& caja = *g.pctGraf;
            caja.setScaleMode(Superficie::vbPixels);
            const double px = caja.UnidadesPorMM();   // the recorded boxes are in millimetres
            const double izquierdaGrafica = mdlGrafic::gMargenGraf[0];
            const double derechaGrafica = mdlGrafic::gMargenGraf[0] + mdlGrafic::gTamGraf[0];
            const QColor fondo = ui::ColorQt(mdlGrafic::ColorPaleta(mdlGrafic::gColorFondoGraf));
            QList<Superficie::Trazo> textos;
            for (const auto& t : caja.Trazos())
                if (t.tipo == Superficie::Trazo::Texto) textos << t;
            for (int s : {1, 2, 3, 4}) {
                if (s > mdlGrafic::gNumEscalas[1]) continue;
                const bool derecha = s % 2 == 0;
                SCOPED_TRACE("escala " + std::to_string(s));
                // the scale's four levels, as the curves of its range give them
                const QString clave = mdlGrafic::gEscalasDibujadas[1][s];
                int n = 1;
                while (n <= g.NumCurvas && mdlGrafic::ClaveEscala(g.Curvas[n].Max_C, g.Curvas[n].Min_C) != clave) ++n;
                ASSERT_LE(n, g.NumCurvas);
                const float minimo = g.Curvas[n].Min_C, paso = (g.Curvas[n].Max_C - minimo) / 5;
                QStringList niveles;
                for (int j = 1; j <= 4; ++j) niveles << mdlValores::CStrSingle(float(j) * paso + minimo);
                // its labels: the last run of four texts that write them
                int primero = -1;
                for (int i = 0; i + 4 <= textos.size(); ++i) {
                    bool iguales = true;
                    for (int j = 0; j < 4; ++j) iguales = iguales && textos[i + j].texto == niveles[j];
                    if (iguales) primero = i;
                }
                ASSERT_GE(primero, 0) << niveles.join(" ").toStdString();
                for (int j = 0; j < 4; ++j) {
                    const auto& t = textos[primero + j];
                    SCOPED_TRACE(t.texto.toStdString());
                    const QRectF r(QPointF(t.x1 * px, t.y1 * px), QPointF(t.x2 * px, t.y2 * px));
                    if (derecha) {
                        EXPECT_GE(r.left(), derechaGrafica) << "dentro de la gráfica";
                        EXPECT_LE(r.right(), caja.ScaleWidth()) << "cortado";
                    } else {
                        EXPECT_LE(r.right(), izquierdaGrafica) << "dentro de la gráfica";
                        EXPECT_GE(r.left(), 0) << "cortado";
                    }
                    EXPECT_GE(r.top(), 0);
                    EXPECT_LE(r.bottom(), caja.ScaleHeight());
                    const QRect puntos(QPoint(int(std::ceil(r.left())), int(std::ceil(r.top()))),
                                       QPoint(int(std::floor(r.right())) - 1, int(std::floor(r.bottom())) - 1));
                    EXPECT_EQ(PuntosAjenos(caja.Imagen(), puntos, fondo, ui::ColorQt(mdlGrafic::gColoresEscala[s])), 0)
                        << "tapado";
                }
            }
        });
    }
}

// On the vegetables, olive and cotton examples a decision chart draws the threshold of a
// pest's datum at its warning value, on the datum's scale, and the parcel's samplings of that
// datum cross it: one at or below it, a later one above. Kept in a file, cleared and opened
// again, the chart comes back with the same curves and points.
TEST_F(VentanaGraficas, DecisionConUmbralQueLosMuestreosCruzan)
{
    struct Caso {
        ParcelaEjemplo parcela;
        QString decision;
    };
    const QList<Caso> casos = {{kTomate, "Polilla del tomate (Tuta absoluta)"},
                               {kOlivar, "Prays del olivo (Prays oleae)"},
                               {kAlgodon, QString::fromUtf8("Helicoverpa armigera (gusano de la cápsula)")}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.parcela.nombre.toStdString());
        bd.Cerrar();
        NuevoEntorno();
        QTemporaryDir dir;
        const QString ruta = dir.filePath("decision.GRV");
        ui::GuionUI guion;
        guion.AceptaMensajes();
        guion.Espera("Guardar", "", ruta).Espera("Abrir", "", ruta);
        EnGraficas(caso.parcela, guion, [&](frmGraficas& g) {
            g.optTipo_Click(2);
            EligeTexto(g.cmbDecisiones, caso.decision);
            g.cmdRepresentar->click();
            int umbrales = 0, cruzados = 0;
            for (int n = 1; n <= g.NumCurvas; ++n) {
                const Curva& u = g.Curvas[n];
                if (u.TipoDat_C != mdlGrafic::kCurvaAviso) continue;
                SCOPED_TRACE(u.Leyend_C.toStdString());
                ++umbrales;
                Recordset rs = gBDAux().AbreStatic(
                    "SELECT VALORAVISO FROM X_ELABORADOS WHERE CODDATO = '" + u.CodMuestr_C +
                    QString::asprintf("%02d", u.NoDato_C) + "'");
                ASSERT_FALSE(rs.Eof());
                const float aviso = float(rs["VALORAVISO"].toDouble());
                EXPECT_EQ(Puntos(g, n), QList<QPointF>({QPointF(mdlGrafic::gDiaIniVisible, aviso),
                                                         QPointF(mdlGrafic::gDiaIniVisible + mdlGrafic::gDiasVisibles - 1,
                                                                 aviso)}));
                // the sampling curve of the same datum, on the same scale
                int m = 1;
                while (m <= g.NumCurvas && !(g.Curvas[m].TipoDat_C == 3 && g.Curvas[m].CodMuestr_C == u.CodMuestr_C &&
                                             g.Curvas[m].NoDato_C == u.NoDato_C))
                    ++m;
                ASSERT_LE(m, g.NumCurvas);
                EXPECT_EQ(g.Curvas[m].Max_C, u.Max_C);
                EXPECT_EQ(g.Curvas[m].Min_C, u.Min_C);
                EXPECT_GT(u.Max_C, aviso);
                const QList<QPointF> puntos = Puntos(g, m);
                ComoLosRegistros(puntos, Muestreos(caso.parcela, u.CodMuestr_C, u.NoDato_C), g.Curvas[m].TipoGraf_C);
                bool cruza = false;
                for (int i = 0; i < puntos.size(); ++i)
                    for (int j = i + 1; j < puntos.size(); ++j)
                        cruza = cruza || (puntos[i].y() <= aviso && puntos[j].y() > aviso && puntos[j].x() > puntos[i].x());
                if (cruza) ++cruzados;
                EXPECT_TRUE(u.Leyend_C.startsWith("Umbral " + g.cmbDatos->itemText(g.IndiceDato(u.NoDato_C))));
            }
            EXPECT_GE(umbrales, 1);
            EXPECT_GE(cruzados, 1);

            const auto curvas = g.Curvas;
            const auto puntos = g.PuntosCurva;
            const int numCurvas = g.NumCurvas;
            g.mnuSave_Click();
            QKeyEvent v(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier, "V");
            QApplication::sendEvent(&g, &v);
            ASSERT_EQ(g.NumCurvas, 0);
            g.mnuLoad_Click();
            ASSERT_EQ(g.NumCurvas, numCurvas);
            for (int n = 1; n <= numCurvas; ++n) {
                SCOPED_TRACE(n);
                EXPECT_EQ(g.Curvas[n].TipoDat_C, curvas[n].TipoDat_C);
                EXPECT_EQ(g.Curvas[n].CodMuestr_C, curvas[n].CodMuestr_C);
                EXPECT_EQ(g.Curvas[n].NoDato_C, curvas[n].NoDato_C);
                EXPECT_EQ(g.Curvas[n].Leyend_C, curvas[n].Leyend_C);
                EXPECT_EQ(g.Curvas[n].Max_C, curvas[n].Max_C);
                EXPECT_EQ(g.PuntosCurva[n], puntos[n]);
            }
        });
        for (const ui::Mostrado& m : guion.Mostrados())
            EXPECT_FALSE(m.texto.contains("Error al leer")) << m.texto.toStdString();
    }
}

// A file chosen to open that is not a chart file's text is refused with the reason, naming
// the file and the line, and the window is left with no chart.
TEST_F(VentanaGraficas, FicheroQueNoEsDeTextoSeRechazaDiciendoPorQue)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("binario.GRV");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\"ver07\"\r\n1\r\n\"a\0b\"\r\n", 19));
    f.close();
    ui::GuionUI guion;
    guion.Espera("Abrir", "", ruta).MsgBox("El fichero " + ruta + ", línea 3: contiene caracteres nulos");
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        Elige(g.cmbMuestreos, 0);
        g.cmdRepresentar->click();
        ASSERT_GT(g.NumCurvas, 0);
        g.mnuLoad_Click();
        EXPECT_EQ(g.NumCurvas, 0);
    });
}

// A chart kept in a file and opened again after clearing gives back the same curves, titles,
// months and header; the file's folder and name become the window's.
TEST_F(VentanaGraficas, GuardarBorrarYAbrirDevuelveLaMismaGrafica)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("olivar.GRV");
    ui::GuionUI guion;
    guion.Espera("Guardar", "", ruta).Espera("Abrir", "", ruta);
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        for (int i = 0; i < g.cmbMuestreos->count() && i < 2; ++i) {
            Elige(g.cmbMuestreos, i);
            g.cmdRepresentar->click();
        }
        g.optTipo_Click(4);
        g.cmdRepresentar->click();
        ASSERT_EQ(g.NumCurvas, 3);
        g.Curvas[2].Leyend_C = "Con, comas, en la leyenda";
        g.Cabeceras[1].Tex = "Olivar 2024";
        mdlGrafic::gTitulosEscala[2] = "Capturas";
        g.MesIni = 3;
        g.MesFin = 9;
        const auto curvas = g.Curvas;
        const auto puntos = g.PuntosCurva;
        g.mnuSave_Click();
        ASSERT_TRUE(QFile::exists(ruta));
        EXPECT_EQ(g.NomFichero, "olivar.GRV");

        QKeyEvent v(QEvent::KeyPress, Qt::Key_V, Qt::NoModifier, "V");
        QApplication::sendEvent(&g, &v);
        ASSERT_EQ(g.NumCurvas, 0);
        g.mnuLoad_Click();
        ASSERT_EQ(g.NumCurvas, 3);
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(g.Curvas[n].Leyend_C, curvas[n].Leyend_C);
            EXPECT_EQ(g.Curvas[n].LeyDef_C, curvas[n].LeyDef_C);
            EXPECT_EQ(g.Curvas[n].TipoDat_C, curvas[n].TipoDat_C);
            EXPECT_EQ(g.Curvas[n].CodParc_C, curvas[n].CodParc_C);
            EXPECT_EQ(g.Curvas[n].CodTerm_C, curvas[n].CodTerm_C);
            EXPECT_EQ(g.Curvas[n].CodMuestr_C, curvas[n].CodMuestr_C);
            EXPECT_EQ(g.Curvas[n].NoDato_C, curvas[n].NoDato_C);
            EXPECT_EQ(g.Curvas[n].Anio_C, curvas[n].Anio_C);
            EXPECT_EQ(g.Curvas[n].Color_C, curvas[n].Color_C);
            EXPECT_EQ(g.Curvas[n].Max_C, curvas[n].Max_C);
            EXPECT_EQ(g.Curvas[n].Posic_C, curvas[n].Posic_C);
            // replotted from the database: the same points
            EXPECT_EQ(g.PuntosCurva[n], puntos[n]);
        }
        EXPECT_EQ(g.Cabeceras[1].Tex, "Olivar 2024");
        EXPECT_EQ(mdlGrafic::gTitulosEscala[2], "Capturas");
        EXPECT_EQ(g.MesIni, 3);
        EXPECT_EQ(g.MesFin, 9);
        EXPECT_EQ(g.NomFichero, "olivar.GRV");
        EXPECT_EQ(QDir(g.DirGraficas).absolutePath(), QDir(dir.path()).absolutePath());
    });
}

// The four scale titles of "Rotulado Escalas" go to the chart file in their order (upper left,
// upper right, lower left, lower right), one per line after the curves, and a file's four titles
// come back each to its own place; a change of any one title alone is a change the window asks
// about before closing, and put back as it was, nothing is asked.
TEST_F(VentanaGraficas, LosCuatroTitulosDeEscalaVanAlFicheroEnSuOrden)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath("mosca.GRV"), otra = dir.filePath("cuatro.GRV");
    ui::GuionUI guion;
    guion.Espera("Guardar", "", ruta).Espera("Abrir", "", otra);
    for (int i = 1; i <= 4; ++i) guion.MsgBox("La gráfica tiene cambios sin guardar", ui::vbCancel);
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        g.show();
        g.raise();
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &g; }));
        const auto elige = [](QComboBox* c, const QString& texto) {
            const int i = c->findText(texto, Qt::MatchContains);
            ASSERT_GE(i, 0) << texto.toStdString() << " en " << Items(c).join(" | ").toStdString();
            Elige(c, i);
        };
        elige(g.cmbMuestreos, "Mosca del olivo");
        elige(g.cmbDatos, "Capturas en mosquero");
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        ASSERT_EQ(g.NumCurvas, 1);
        // the titles typed in their boxes and accepted
        const auto rotula = [&](const QStringList& titulos) {
            QTest::keyClick(&g, Qt::Key_E, Qt::ControlModifier);
            ASSERT_TRUE(g.fraRotulos->isVisible());
            for (int i = 1; i <= 4; ++i) {
                QLineEdit* caja = g.txtRotulo[size_t(i)];
                caja->setFocus();
                caja->selectAll();
                QTest::keyClick(caja, Qt::Key_Delete);
                QTest::keyClicks(caja, titulos[i - 1]);
            }
            QTest::mouseClick(g.cmdAceptar, Qt::LeftButton);
            ASSERT_FALSE(g.fraRotulos->isVisible());
        };
        rotula({"Adultos", "SupDer", "InfIzq", ""});
        QTest::keyClick(&g, Qt::Key_G, Qt::ControlModifier);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lineas = QString::fromLatin1(f.readAll()).split("\r\n");
        f.close();
        const int primera = 2 + 4 * g.NumCurvas;   // after the tag, the count and each curve's four lines
        ASSERT_GE(lineas.size(), primera + 5);
        EXPECT_EQ(lineas.mid(primera, 4), QStringList({"\"Adultos\"", "\"SupDer\"", "\"InfIzq\"", "\"\""}));
        EXPECT_EQ(lineas[primera + 4], "0");   // the operation series' count follows

        // a file with four titles opens with each in its place, on the chart too
        for (int i = 0; i < 4; ++i) lineas[primera + i] = QString("\"T%1\"").arg(i + 1);
        QFile o(otra);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
        o.write(lineas.join("\r\n").toLatin1());
        o.close();
        QTest::keyClick(&g, Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(g.NumCurvas, 1);
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(mdlGrafic::gTitulosEscala[size_t(i)], QString("T%1").arg(i));
            EXPECT_EQ(g.lblEscala[size_t(i)]->text().trimmed(), QString("T%1").arg(i));
        }

        // any one title changed alone asks before closing; put back, it does not
        const QStringList leidos = {"T1", "T2", "T3", "T4"};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            QStringList cambiados = leidos;
            cambiados[i] = "Otro";
            rotula(cambiados);
            const int antes = guion.PasosPendientes();
            g.reject();   // answered "Cancelar": the window stays
            EXPECT_EQ(guion.PasosPendientes(), antes - 1) << "no se pregunta al cerrar";
            EXPECT_TRUE(g.isVisible());
            rotula(leidos);
        }
        EXPECT_TRUE(g.close());   // nothing to lose: closes without a question
    });
}

// A chart with unsaved changes asks before the window closes, whichever way: Esc is no way out
// of the window; a saved chart closes without asking; changed again, a close answered
// "Cancelar" keeps the window, and the window system's close answered "Sí" saves the chart
// first and closes.
TEST_F(VentanaGraficas, CerrarConCambiosSinGuardarPreguntaAntes)
{
    QTemporaryDir dir;
    const QString primera = dir.filePath("una.GRV"), segunda = dir.filePath("dos.GRV");
    ui::GuionUI guion;
    guion.Espera("Guardar", "", primera)
        .MsgBox("La gráfica tiene cambios sin guardar", ui::vbCancel)
        .MsgBox("La gráfica tiene cambios sin guardar", ui::vbYes)
        .Espera("Guardar", "", segunda);
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        int rechazos = 0;
        QObject::connect(&g, &QDialog::rejected, [&] { ++rechazos; });
        auto esc = [&g] {
            QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
            QApplication::sendEvent(&g, &k);
        };
        Elige(g.cmbMuestreos, 0);
        g.cmdRepresentar->click();
        ASSERT_EQ(g.NumCurvas, 1);
        g.mnuSave_Click();
        esc();
        EXPECT_EQ(rechazos, 0);   // the window has no cancel key
        g.reject();
        EXPECT_EQ(rechazos, 1);   // nothing to lose: no question
        g.optTipo_Click(4);
        g.cmdRepresentar->click();
        ASSERT_EQ(g.NumCurvas, 2);
        g.reject();
        EXPECT_EQ(rechazos, 1);   // kept
        QCloseEvent cierre;       // the window's close box
        QApplication::sendEvent(&g, &cierre);
        EXPECT_TRUE(cierre.isAccepted());
        ASSERT_TRUE(QFile::exists(segunda));
        mdlFicherosGrafica::DefinicionGrafica leida;
        QString error;
        ASSERT_EQ(mdlFicherosGrafica::LeeGrafica(segunda, leida, error), mdlFicherosGrafica::Resultado::Hecho);
        EXPECT_EQ(leida.NumCurvas, 2);
    });
}

// On the vegetables, olive and cotton examples: two sampling curves, a climate curve and an
// operation series; the first curve's legend and scale edited from its legend row (replotted
// on the new scale from the same records) and a scale title written; then the chart printed
// to PDF (the edited legend and the header on the page, one picture per icon) and saved as a
// picture of the window.
TEST_F(VentanaGraficas, EdicionImpresionEImagenEnLosTresEjemplos)
{
    for (const ParcelaEjemplo& p : {kTomate, kOlivar, kAlgodon}) {
        SCOPED_TRACE(p.nombre.toStdString());
        bd.Cerrar();
        NuevoEntorno();
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath("grafica.pdf"), png = tmp.filePath("grafica.png");
        Impresoras::SinImpresoras(false);
        ASSERT_TRUE(Impresoras::Elige("PDF"));
        Impresoras::Printer().setArchivoPDF(pdf);
        Impresoras::Printer().BorraTrazos();
        ui::GuionUI guion;
        guion.Ventana("frmCurva", [](QDialog& d) {
            auto& w = static_cast<frmCurva&>(d);
            w.txtLeyenda->setText("Serie revisada");
            w.txtEscala[1]->setText("400");
            w.txtEscala[2]->setText("0");
            w.cmdAceptar->click();
            return d.result();
        });
        guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
        guion.Ventana("frmPreImp", [](QDialog& d) {
            static_cast<frmPreImp&>(d).mnuImprimir->trigger();
            return 1;
        });
        guion.Espera("Guardar", "", png);
        int iconos = 0;
        EnGraficas(p, guion, [&](frmGraficas& g) {
            for (int i = 0; i < 2; ++i) ASSERT_TRUE(RepresentaDatoConValores(g, p, i));
            g.optTipo_Click(4);
            Elige(g.cmbDClima, 0);
            g.cmdRepresentar->click();
            g.optTipo_Click(3);
            Elige(g.cmbOpc, g.cmbOpc->findText(gTiposOpc.Valor(1, mdlMuestreos::IndiceOpc("TRATFA0"))));
            g.cmdRepresentar->click();
            ASSERT_EQ(g.NumCurvas, 3);
            ASSERT_EQ(g.NumSeriesOpc, 1);
            iconos = g.NumIconos;
            EXPECT_GT(iconos, 0);

            g.Curvas[1].TipoGraf_C = 0;   // the editor edits lines and bars
            const Curva antes = g.Curvas[1];
            QMouseEvent clic(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(g.pctLeyCurv[1], &clic);
            ASSERT_EQ(g.NumCurvas, 3);
            EXPECT_EQ(g.Curvas[1].Leyend_C, "Serie revisada");
            EXPECT_FLOAT_EQ(g.Curvas[1].Max_C, 400);
            EXPECT_EQ(g.Curvas[1].CodMuestr_C, antes.CodMuestr_C);
            EXPECT_TRUE(g.pctLeyCurv[1]->property("leyenda").toString().startsWith("Serie revisada"));
            ComoLosRegistros(Puntos(g, 1), Muestreos(p, antes.CodMuestr_C, antes.NoDato_C));

            g.mnuRotulaEsc->trigger();
            g.txtRotulo[1]->setText("Individuos");
            g.cmdAceptar->click();
            EXPECT_EQ(mdlGrafic::gTitulosEscala[1], "Individuos");
            EXPECT_FALSE(g.lblEscala[1]->isHidden());
            g.Cabeceras[1].Tex = "Seguimiento " + p.nombre;

            g.mnuImprimir->trigger();
            g.mnuBMP->trigger();
            const QImage img(png);
            ASSERT_FALSE(img.isNull());
            EXPECT_EQ(img.size(), g.pctFoto[0]->size());
            EXPECT_EQ(ControlesMuertos(&g), QStringList());
        });
        ASSERT_TRUE(QFileInfo(pdf).exists());
        QStringList palabras;
        for (const Palabra& w : PalabrasPDF(pdf)) palabras << w.texto;
        for (const QString& w : {QString("Seguimiento"), QString("revisada")})
            EXPECT_TRUE(palabras.contains(w)) << w.toStdString();
        int imagenes = 0;
        for (const auto& t : Impresoras::Printer().Trazos()) imagenes += t.tipo == Superficie::Trazo::Imagen;
        EXPECT_EQ(imagenes, iconos);
    }
}

// A curve's scale and threshold are read alike typed and pasted: a pasted text that reads as no
// number, or as one too large to keep, is put to the user on accepting, naming the datum, the
// editor stays open and the curve keeps its values; a pasted number that reads is taken.
TEST_F(VentanaGraficas, LoPegadoEnElEditorDeCurvaSeLeeComoLoTecleado)
{
    enum Caja { Maximo, Minimo, Umbral };
    struct Caso {
        Caja caja;
        QString pegado;
        QString dato;   // empty: taken
    } casos[] = {
        {Maximo, "1a2", "Máximo de la escala"},
        {Minimo, "-5x", "Mínimo de la escala"},
        {Umbral, "123456789012345678901234567890123456789012345", "Umbral"},
        {Umbral, "1e3", "Umbral"},
        {Maximo, "450", ""},
    };
    ui::GuionUI guion;
    EnGraficas(kTomate, guion, [&](frmGraficas& g) {
        ASSERT_TRUE(RepresentaDatoConValores(g, kTomate, 0));
        ASSERT_EQ(g.NumCurvas, 1);
        g.Curvas[1].TipoGraf_C = 0;   // the editor edits lines and bars
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.pegado.toStdString());
            const Curva antes = g.Curvas[1];
            bool aceptado = false;
            if (!c.dato.isEmpty())
                guion.MsgBox("El valor «" + c.pegado + "» del dato «" + c.dato + "» no se puede guardar");
            guion.Ventana("frmCurva", [&](QDialog& d) {
                auto& w = static_cast<frmCurva&>(d);
                if (c.caja == Umbral) w.optUmbral[1]->click();
                QLineEdit* caja = c.caja == Umbral ? w.txtUmbral : w.txtEscala[c.caja == Maximo ? 1 : 2];
                caja->selectAll();
                caja->insert(c.pegado);
                w.cmdAceptar->click();
                aceptado = d.result() == QDialog::Accepted;
                if (!aceptado) w.cmdCancelar->click();
                return d.result();
            });
            QMouseEvent clic(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(g.pctLeyCurv[1], &clic);
            EXPECT_EQ(aceptado, c.dato.isEmpty());
            EXPECT_FLOAT_EQ(g.Curvas[1].Max_C, c.dato.isEmpty() ? c.pegado.toFloat() : antes.Max_C);
            EXPECT_FLOAT_EQ(g.Curvas[1].Min_C, antes.Min_C);
            EXPECT_FLOAT_EQ(g.Curvas[1].Umbral_C, antes.Umbral_C);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }
    });
}

// The group scale change reads its new maximum and minimum alike typed and pasted: a pasted text
// that reads as no number is put to the user on accepting, naming the datum, the frame stays
// open and no curve changes; pasted numbers that read are taken.
TEST_F(VentanaGraficas, LoPegadoEnElCambioDeEscalaSeLeeComoLoTecleado)
{
    struct Caso {
        QString maximo, minimo;
        QString aviso;   // empty: taken
    } casos[] = {
        {"1a2", "", "El valor «1a2» del dato «Nuevo máximo de la escala» no se puede guardar tal cual"},
        {"1e3", "", "El valor «1e3» del dato «Nuevo máximo de la escala» no se puede guardar tal cual"},
        {"80", "5x", "El valor «5x» del dato «Nuevo mínimo de la escala» no se puede guardar tal cual"},
        {"80", "-10", ""},
    };
    ui::GuionUI guion;
    EnGraficas(kTomate, guion, [&](frmGraficas& g) {
        ASSERT_TRUE(RepresentaDatoConValores(g, kTomate, 0));
        ASSERT_EQ(g.NumCurvas, 1);
        g.Curvas[1].TipoGraf_C = 0;
        g.Curvas[1].Max_C = 40;
        g.Curvas[1].Min_C = 0;
        for (const Caso& c : casos) {
            SCOPED_TRACE((c.maximo + " " + c.minimo).toStdString());
            g.mnuCambioEscGrupo->trigger();
            ASSERT_FALSE(g.fraCambioEsc->isHidden());
            for (const auto& [caja, pegado] : {std::pair{g.txtNewEscala[1], c.maximo}, {g.txtNewEscala[2], c.minimo}}) {
                caja->selectAll();
                caja->insert(pegado);
            }
            if (!c.aviso.isEmpty()) guion.MsgBox(c.aviso);
            g.cmdEscAceptar->click();
            EXPECT_EQ(g.fraCambioEsc->isHidden(), c.aviso.isEmpty());
            EXPECT_FLOAT_EQ(g.Curvas[1].Max_C, c.aviso.isEmpty() ? 80 : 40);
            EXPECT_FLOAT_EQ(g.Curvas[1].Min_C, c.aviso.isEmpty() ? -10 : 0);
            if (!g.fraCambioEsc->isHidden()) g.cmdEscCancel->click();
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        }
    });
}

// The print preview's margins and sizes are read alike typed and pasted: a pasted text that reads
// as no whole number is put to the user, naming the box's datum, and the box shows its value
// again; a pasted number that reads is taken.
TEST_F(VentanaGraficas, LoPegadoEnLaVistaPreviaSeLeeComoLoTecleado)
{
    struct Caso {
        int caja;   // 1, 2 margins; 3, 4 width and height
        QString pegado;
        QString dato;   // empty: taken
    } casos[] = {
        {1, "1a2", "Margen izquierdo"}, {2, "-5", "Margen superior"}, {3, "9,5", "Ancho de la gráfica"},
        {4, "7 0", "Alto de la gráfica"}, {1, "25", ""},
    };
    ui::GuionUI guion;
    guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
    guion.Ventana("frmPreImp", [&](QDialog& d) {
        auto& w = static_cast<frmPreImp&>(d);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.pegado.toStdString());
            QLineEdit* caja = c.caja <= 2 ? w.txtMrg[c.caja] : w.txtXYGraf[c.caja - 2];
            const QString antes = caja->text();
            if (!c.dato.isEmpty())
                guion.MsgBox("El valor «" + c.pegado + "» del dato «" + c.dato + "» no se puede guardar tal cual");
            caja->selectAll();
            caja->insert(c.pegado);
            EXPECT_EQ(caja->text(), c.dato.isEmpty() ? c.pegado : antes);
            if (c.caja <= 2) {
                EXPECT_EQ(w.sldMrg[c.caja]->value(), caja->text().toInt());
            }
        }
        return 0;
    });
    EnGraficas(kTomate, guion, [&](frmGraficas& g) { g.mnuImprimir->trigger(); });
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
    EXPECT_EQ(guion.PasosPendientes(), 0);
}

// A file naming a parcel, a station and a datum this database lacks opens with what exists and says
// what was left out; a damaged file is refused and the chart stays empty.
TEST_F(VentanaGraficas, FicherosConAusentesYDaniados)
{
    QTemporaryDir dir;
    const QString ausentes = dir.filePath("ausentes.GRV");
    const QString daniado = dir.filePath("daniado.GRV");
    {
        mdlFicherosGrafica::DefinicionGrafica d;
        d.NumCurvas = 5;
        for (int n = 1; n <= 5; ++n) {
            Curva& c = d.Curvas[n];
            c.TipoDat_C = 3;
            c.CodProv_C = kOlivar.prov;
            c.CodTerm_C = kOlivar.term;
            c.CodParc_C = kOlivar.parc;
            c.Anio_C = kCampania;
            c.CodMuestr_C = "P";
            c.NoDato_C = 1;
            c.Max_C = 100;
            c.Leyend_C = QString("curva %1").arg(n);
        }
        d.Curvas[2].CodParc_C = "999-99999-99";
        d.Curvas[3].TipoDat_C = 4;
        d.Curvas[3].CodTerm_C = "ZZ99";
        d.Curvas[3].CodMuestr_C = "TempMax";
        d.Curvas[4].NoDato_C = 77;
        d.Curvas[5].TipoDat_C = mdlGrafic::kCurvaAviso;   // the threshold of a datum the type lacks
        d.Curvas[5].NoDato_C = 88;
        QString error;
        ASSERT_EQ(mdlFicherosGrafica::GuardaGrafica(ausentes, d, error), mdlFicherosGrafica::Resultado::Hecho);
        QFile f(daniado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"ver07\"\r\n2\r\n\"a\",\"b\"\r\n\"23\",\"092\",dos mil\r\n");
    }
    ui::GuionUI guion;
    guion.Espera("Abrir", "", ausentes).MsgBox("999-99999-99").Espera("Abrir", "", daniado).MsgBox("");
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        g.mnuLoad_Click();
        ASSERT_EQ(g.NumCurvas, 1);
        EXPECT_EQ(g.Curvas[1].Leyend_C, "curva 1");
        ComoLosRegistros(Puntos(g, 1), Muestreos(kOlivar, "P", 1), g.Curvas[1].TipoGraf_C);
        g.mnuLoad_Click();
        EXPECT_EQ(g.NumCurvas, 0);
        EXPECT_TRUE(g.NomFichero.isEmpty());
    });
    QList<ui::Mostrado> mensajes;
    for (const ui::Mostrado& m : guion.Mostrados())
        if (m.tipo == "MsgBox") mensajes << m;
    ASSERT_EQ(mensajes.size(), 2);
    EXPECT_TRUE(mensajes[0].texto.contains("ZZ99"));
    EXPECT_TRUE(mensajes[0].texto.contains("dato 77"));
    EXPECT_TRUE(mensajes[0].texto.contains("dato 88"));
    EXPECT_EQ(mensajes[1].estilo & ui::vbExclamation, ui::vbExclamation);
}

}  // namespace

namespace {

// The edit frames of the chart window ("Rotulado Escalas", Ctrl+E; "Cambiar escala de grupo";
// "Borrar operaciones"), opened on the shown window from their menus: each is drawn opaque over
// the selection frame (the window shows it as it draws alone), Enter in its first box accepts it
// and Esc cancels only the frame, the chart window staying open with nothing asked; frames left
// open at closing are gone at the next opening, their boxes empty and the menus enabled.
TEST_F(VentanaGraficas, MarcosDeEdicionOpacosEscLosCancelaYNoVuelven)
{
    struct Marco {
        const char* nombre;
        std::function<QAction*(frmGraficas&)> menu;
        std::function<QGroupBox*(frmGraficas&)> marco;
        std::function<QWidget*(frmGraficas&)> caja;   // the box the user types in (or the list)
        std::function<QPushButton*(frmGraficas&)> aceptar;
    };
    const QList<Marco> marcos = {
        {"Rotulado Escalas", [](frmGraficas& g) { return g.mnuRotulaEsc; }, [](frmGraficas& g) { return g.fraRotulos; },
         [](frmGraficas& g) { return g.txtRotulo[1]; }, [](frmGraficas& g) { return g.cmdAceptar; }},
        {"Cambiar escala de grupo", [](frmGraficas& g) { return g.mnuCambioEscGrupo; },
         [](frmGraficas& g) { return g.fraCambioEsc; }, [](frmGraficas& g) { return g.txtNewEscala[1]; },
         [](frmGraficas& g) { return g.cmdEscAceptar; }},
        {"Borrar operaciones", [](frmGraficas& g) { return g.mnuLeyOpc; }, [](frmGraficas& g) { return g.fraLeyOpc; },
         [](frmGraficas& g) { return g.lstLeyOpc; }, [](frmGraficas& g) { return g.cmdAceptLO; }},
    };
    auto tecla = [](QWidget* w, int k, const QString& texto) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &e);
    };
    // One frame opened from its menu: drawn opaque, its accept button the default one, and Esc
    // in it cancelling it.
    auto Revisa = [&](frmGraficas& g, const Marco& m) {
        QGroupBox* marco = m.marco(g);
        m.menu(g)->trigger();
        ASSERT_TRUE(marco->isVisible());
        EXPECT_TRUE(m.aceptar(g)->isDefault());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // what the window shows where the frame lies is the frame as it draws alone
        const QImage solo = marco->grab().toImage();
        const QImage enVentana = g.grab(QRect(marco->mapTo(&g, QPoint(0, 0)), marco->size())).toImage();
        ASSERT_EQ(solo.size(), enVentana.size());
        int distintos = 0;
        for (int y = 0; y < solo.height(); ++y)
            for (int x = 0; x < solo.width(); ++x) distintos += solo.pixel(x, y) != enVentana.pixel(x, y);
        EXPECT_EQ(distintos, 0);
        // Esc where the user types cancels the frame only
        QWidget* caja = m.caja(g);
        caja->setFocus();
        if (auto* t = qobject_cast<QLineEdit*>(caja)) t->setText("75");
        if (auto* l = qobject_cast<QListWidget*>(caja)) l->item(0)->setCheckState(Qt::Unchecked);
        tecla(caja, Qt::Key_Escape, QString(QChar(27)));
        EXPECT_FALSE(marco->isVisible());
        EXPECT_TRUE(g.tlbOpc->isEnabled());
    };
    frmMain* f = Abre(kOlivar, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    int apertura = 0;
    guion.Ventana("frmGraficas", [&](QDialog& d) {
        auto& g = static_cast<frmGraficas&>(d);
        ++apertura;
        g.show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (apertura == 2) {
            for (const Marco& m : marcos) EXPECT_TRUE(m.marco(g)->isHidden()) << m.nombre;
            EXPECT_EQ(g.txtNewEscala[1]->text(), "");
            EXPECT_EQ(g.txtNewEscala[2]->text(), "");
            EXPECT_TRUE(g.tlbOpc->isEnabled());
            EXPECT_TRUE(g.mnuHerramientas->menuAction()->isEnabled());
            return 0;
        }
        int rechazos = 0;
        QObject::connect(&g, &QDialog::rejected, [&] { ++rechazos; });
        Elige(g.cmbMuestreos, 0);
        g.cmdRepresentar->click();
        g.optTipo_Click(3);
        Elige(g.cmbOpc, g.cmbOpc->findText(gTiposOpc.Valor(1, mdlMuestreos::IndiceOpc("TRATFA0"))));
        g.cmdRepresentar->click();
        EXPECT_EQ(g.NumCurvas, 1);
        EXPECT_EQ(g.NumSeriesOpc, 1);
        mdlGrafic::gTitulosEscala[3].clear();
        const QString titulo = mdlGrafic::gTitulosEscala[1];
        const float maximo = g.Curvas[1].Max_C;
        for (const Marco& m : marcos) {
            SCOPED_TRACE(m.nombre);
            Revisa(g, m);
            EXPECT_EQ(rechazos, 0);
        }
        // what was typed or unchecked before Esc is not applied
        EXPECT_EQ(mdlGrafic::gTitulosEscala[1], titulo);
        EXPECT_FLOAT_EQ(g.Curvas[1].Max_C, maximo);
        EXPECT_EQ(g.NumSeriesOpc, 1);
        // Enter in a title box accepts the titles
        g.mnuRotulaEsc->trigger();
        g.txtRotulo[3]->setText("Capturas");
        tecla(g.txtRotulo[3], Qt::Key_Return, "\r");
        EXPECT_FALSE(g.fraRotulos->isVisible());
        EXPECT_EQ(mdlGrafic::gTitulosEscala[3], "Capturas");
        // left open at closing, with a new scale typed
        g.mnuCambioEscGrupo->trigger();
        g.txtNewEscala[1]->setText("50");
        g.txtNewEscala[2]->setText("5");
        g.mnuLeyOpc->trigger();
        return 0;
    });
    f->mnuGraficas_Click();
    f->mnuGraficas_Click();
    EXPECT_EQ(apertura, 2);
    EXPECT_EQ(guion.Errores(), QStringList());
}

// The toolbar hidden from "Ver" or by copying the chart to the clipboard leaves the menus where
// they are: Ctrl+R typed goes back to the representing mode and Alt+V opens "Ver" without
// clearing the chart. The next opening starts in the representing mode with the toolbar shown,
// however the last one was left.
TEST_F(VentanaGraficas, LaBarraOcultaDejaLosMenusYLaSiguienteAperturaLaMuestra)
{
    struct Caso {
        const char* nombre;
        std::function<void(frmGraficas&)> oculta;
    };
    const Caso casos[] = {
        {"Ver / Barra Herramientas", [](frmGraficas& g) { g.mnuToolbar->trigger(); }},
        {"Copiar en portapapeles", [](frmGraficas& g) { g.mnuGrafCopy->trigger(); }},
    };
    frmMain* f = Abre(kOlivar, false);
    ASSERT_NE(f, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::GuionUI guion;
        guion.AceptaMensajes();
        int apertura = 0;
        guion.Ventana("frmGraficas", [&](QDialog& d) {
            auto& g = static_cast<frmGraficas&>(d);
            ++apertura;
            g.show();
            g.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&g));
            // every opening: the representing mode, the toolbar and the menus shown
            EXPECT_FALSE(g.tlbOpc->isHidden()) << apertura;
            EXPECT_TRUE(g.mnuToolbar->isChecked()) << apertura;
            EXPECT_TRUE(g.fraParcela->isVisible()) << apertura;
            EXPECT_TRUE(g.mnuModoTrabaja->isChecked()) << apertura;
            EXPECT_FALSE(g.mnuModoPrev->isChecked()) << apertura;
            EXPECT_TRUE(g.mnuBarra->isVisible()) << apertura;
            if (apertura == 2) return 0;
            Elige(g.cmbMuestreos, 0);
            g.cmdRepresentar->click();
            EXPECT_EQ(g.NumCurvas, 1);
            g.mnuModoPrev->trigger();
            c.oculta(g);
            EXPECT_TRUE(g.tlbOpc->isHidden());
            EXPECT_FALSE(g.mnuToolbar->isChecked());
            EXPECT_TRUE(g.mnuBarra->isVisible());
            QTest::keyClick(&g, Qt::Key_R, Qt::ControlModifier);
            EXPECT_TRUE(g.fraParcela->isVisible());
            EXPECT_TRUE(g.mnuModoTrabaja->isChecked());
            QTest::keyClick(&g, Qt::Key_V, Qt::AltModifier);
            EXPECT_TRUE(g.mnuVer->isVisible());
            EXPECT_EQ(g.NumCurvas, 1);
            g.mnuVer->close();
            // left in the preview mode with the toolbar hidden
            g.mnuModoPrev->trigger();
            EXPECT_TRUE(g.tlbOpc->isHidden());
            return 0;
        });
        f->mnuGraficas_Click();
        f->mnuGraficas_Click();
        EXPECT_EQ(apertura, 2);
        EXPECT_EQ(guion.Errores(), QStringList());
    }
}

namespace {
// Of a header picture: the first column of its right border (the columns at the right whose
// middle row is not the box's background), and the last column left of it where the rows from
// 'desde' to 'hasta', above the bottom border, hold anything but the background (-1 when none).
std::pair<int, int> BordeYTinta(const QImage& cab, int desde, int hasta)
{
    QHash<QRgb, int> cuenta;
    for (int y = 0; y < cab.height(); ++y)
        for (int x = 0; x < cab.width(); ++x) ++cuenta[cab.pixel(x, y)];
    QRgb fondo = 0;
    int n = -1;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > n) {
            n = it.value();
            fondo = it.key();
        }
    int borde = cab.width();
    while (borde > 0 && cab.pixel(borde - 1, cab.height() / 2) != fondo) --borde;
    int abajo = cab.height();   // the bottom border's first row
    while (abajo > 0 && cab.pixel(cab.width() / 2, abajo - 1) != fondo) --abajo;
    for (int x = borde - 1; x >= 0; --x)
        for (int y = std::max(2, desde); y < std::min(abajo, hasta + 1); ++y)
            if (cab.pixel(x, y) != fondo) return {borde, x};
    return {borde, -1};
}
}  // namespace

// Olive, "Prays del olivo" / "Capturas en trampa" represented, the header editor (Ctrl+C) gives
// the line "Abajo" the text "Linea abajo" set to the right, and the chart is saved as a BMP
// picture (Ctrl+S): the picture holds the header box whole, its right border included, as the
// window shows it, and the line's last letter stands inside the box, clear of its border, on
// the screen and in the picture alike.
TEST_F(VentanaGraficas, LaImagenBMPLlevaLaCabeceraEnteraConSuTextoDentro)
{
    QTemporaryDir tmp;
    const QString bmp = tmp.filePath("graf1.bmp");
    ui::GuionUI guion;
    guion.Ventana("frmCabecera", [](QDialog& d) {
        auto& c = static_cast<frmCabecera&>(d);
        c.cmbTitulos->setCurrentIndex(c.cmbTitulos->findText("Abajo"));
        c.txtTitulo->selectAll();
        QTest::keyClicks(c.txtTitulo, "Linea abajo");
        QTest::mouseClick(c.optJust[3], Qt::LeftButton);
        EXPECT_EQ(c.optJust[3]->toolTip(), QString::fromUtf8("Justificación derecha"));
        QTest::mouseClick(c.cmdAceptar, Qt::LeftButton);
        return d.result();
    });
    guion.Espera("Guardar", "BMP", bmp);
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        g.show();
        QTest::mouseClick(g.optTipo[1], Qt::LeftButton);   // "M"
        EligeTexto(g.cmbMuestreos, "Prays del olivo (Prays oleae)");
        EligeTexto(g.cmbDatos, "Capturas en trampa (adultos/semana)");
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        ASSERT_EQ(g.NumCurvas, 1);
        // the keys go to the chart window, the active one
        g.raise();
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &g; }));
        QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
        ASSERT_EQ(g.Cabeceras[2].Tex, "Linea abajo");
        ASSERT_EQ(g.Cabeceras[2].JustifTex, 3);
        QApplication::processEvents();
        const QImage pantalla = g.pctTitulo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QFileInfo::exists(bmp));
        const QImage imagen = QImage(bmp).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(imagen.isNull());

        const int W = g.pctTitulo->width(), H = g.pctTitulo->height();
        ASSERT_EQ(pantalla.size(), QSize(W, H));
        // the picture starts at the header box's top-left corner and holds it whole
        ASSERT_GE(imagen.width(), W);
        ASSERT_GE(imagen.height(), H);
        const QImage cabecera = imagen.copy(0, 0, W, H);
        EXPECT_EQ(cabecera.pixel(W - 1, H / 2), pantalla.pixel(W - 1, H / 2)) << "sin el borde derecho de la cabecera";
        EXPECT_TRUE(cabecera == pantalla) << "la cabecera de la imagen no es la de la ventana";
        // the bottom line's ink ends inside the box, a column of background at least short of
        // its right border, on the screen and in the picture
        const int alto = QFontMetrics(g.pctTitulo->font()).height();
        for (const auto& [nombre, cab] : {std::pair<const char*, QImage>{"pantalla", pantalla}, {"imagen", cabecera}}) {
            SCOPED_TRACE(nombre);
            const auto [borde, tinta] = BordeYTinta(cab, H - 2 * alto, H - 2);
            ASSERT_GE(borde, W - 3) << "sin borde derecho";
            ASSERT_GE(tinta, 0) << "no se ve la línea de abajo";
            EXPECT_LT(tinta, borde - 1) << "el texto toca el borde de la caja";
            EXPECT_GE(tinta, borde - 1 - alto) << "el texto no está justificado a la derecha";
        }
    });
}

// Each opening starts with an empty chart but chooses again the sampling type and datum
// chosen last; "&Gráficas" refuses a main window without a parcel.
TEST_F(VentanaGraficas, ReaperturaVaciaConElUltimoTipo)
{
    frmMain* f = Abre(kOlivar, false);
    ASSERT_NE(f, nullptr);
    ui::GuionUI guion;
    guion.MsgBox("No hay parcela seleccionada");
    int apertura = 0;
    QString tipo, dato;
    guion.Ventana("frmGraficas", [&](QDialog& d) {
        auto& g = static_cast<frmGraficas&>(d);
        ++apertura;
        if (apertura == 1) {
            EXPECT_GE(g.cmbMuestreos->count(), 2);
            Elige(g.cmbMuestreos, 1);
            Elige(g.cmbDatos, g.cmbDatos->count() - 1);
            tipo = g.cmbMuestreos->currentText();
            dato = g.cmbDatos->currentText();
            g.cmdRepresentar->click();
            EXPECT_EQ(g.NumCurvas, 1);
        } else {
            EXPECT_EQ(g.NumCurvas, 0);
            EXPECT_EQ(g.cmbMuestreos->currentText(), tipo);
            EXPECT_EQ(g.cmbDatos->currentText(), dato);
        }
        return 0;
    });
    f->mnuGraficas_Click();
    f->mnuGraficas_Click();
    EXPECT_EQ(apertura, 2);

    // no parcel listed: the chart window is not opened
    f->cmbParcelas->clear();
    f->mnuGraficas_Click();
    EXPECT_EQ(apertura, 2);
    EXPECT_EQ(guion.Errores(), QStringList());
}


// Each opening shows only what is drawn in it: the operation icons of the last opening's chart
// are neither on the new, empty chart nor in its picture, which is the picture of the same chart
// cleared with "V"; and every close with unsaved curves asks, at every opening.
TEST_F(VentanaGraficas, CadaAperturaEmpiezaSinLaGraficaAnteriorYPreguntaAlCerrar)
{
    for (const ParcelaEjemplo& p : {kOlivar, kTomate}) {
        SCOPED_TRACE(p.nombre.toStdString());
        bd.Cerrar();
        NuevoEntorno();
        frmMain* f = Abre(p, false);
        ASSERT_NE(f, nullptr);
        QTemporaryDir tmp;
        ui::GuionUI guion;
        for (int i = 1; i <= 2; ++i)
            guion.Espera("Guardar", "BMP", tmp.filePath(QString("abierta%1.bmp").arg(i)))
                .Espera("Guardar", "BMP", tmp.filePath(QString("vaciada%1.bmp").arg(i)))
                .MsgBox("La gráfica tiene cambios sin guardar", ui::vbNo);
        // the icons shown on the chart
        const auto iconosVisibles = [](frmGraficas& g) {
            int n = 0;
            for (QLabel* l : g.pctGraf->findChildren<QLabel*>())
                if (l->objectName().startsWith("imgOpc") && l->isVisible()) ++n;
            return n;
        };
        int apertura = 0;
        guion.Ventana("frmGraficas", [&](QDialog& d) {
            auto& g = static_cast<frmGraficas&>(d);
            SCOPED_TRACE(++apertura);
            g.show();
            g.raise();
            g.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &g; }));
            QApplication::processEvents();
            EXPECT_EQ(g.NumIconos, 0);
            EXPECT_EQ(iconosVisibles(g), 0) << "iconos de la gráfica anterior en la gráfica nueva";
            QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(&g, Qt::Key_V);   // clears the chart
            QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
            const QImage abierta(tmp.filePath(QString("abierta%1.bmp").arg(apertura)));
            const QImage vaciada(tmp.filePath(QString("vaciada%1.bmp").arg(apertura)));
            EXPECT_FALSE(abierta.isNull());
            EXPECT_TRUE(abierta == vaciada) << "la imagen de la gráfica nueva no es la de una gráfica vacía";
            // the operations of a type as icons
            QTest::mouseClick(g.optTipo[3], Qt::LeftButton);   // "O"
            EligeTexto(g.cmbOpc, "Laboreo y preparación del suelo");
            QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
            EXPECT_EQ(g.NumSeriesOpc, 1);
            EXPECT_GT(iconosVisibles(g), 0);
            EXPECT_TRUE(g.close());   // the close box: asked, and answered "No"
            return 0;
        });
        f->mnuGraficas_Click();
        f->mnuGraficas_Click();
        EXPECT_EQ(apertura, 2);
        EXPECT_EQ(guion.Errores(), QStringList());
    }
}

// Closed with the climate data chosen (whose selectors show a station's province), the window
// gives the main window back the parcel it showed.
TEST_F(VentanaGraficas, CerrarConLosClimaticosDejaLaPrincipalEnSuParcela)
{
    ui::GuionUI guion;
    QStringList antes;
    const auto lugar = [this] {
        return QStringList({principal->cmbProvincias->currentText(), principal->cmbTerminos->currentText(),
                            principal->cmbAnios->currentText(), principal->cmbParcelas->currentText()});
    };
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        antes = lugar();
        g.show();
        QTest::mouseClick(g.optTipo[4], Qt::LeftButton);   // "C"
        ASSERT_EQ(g.TipoDatos, 4);
        EXPECT_TRUE(g.close());
    });
    EXPECT_EQ(lugar(), antes);
}

// "Cambiar escala de grupo" refuses a maximum at or below the minimum, as the curve editor does:
// the user is told, the frame stays open and the curves keep their scale; a sound one is taken.
TEST_F(VentanaGraficas, CambioDeEscalaDeGrupoRechazaUnMaximoNoMayorQueElMinimo)
{
    const QString aviso = "El valor máximo de la escala debe ser mayor que el mínimo.";
    struct Caso {
        QString maximo, minimo;
        bool tomado;
    } casos[] = {{"10", "40", false}, {"20", "20", false}, {"50", "-5", true}};
    ui::GuionUI guion;
    guion.AceptaMensajes();
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        g.show();
        QTest::mouseClick(g.optTipo[2], Qt::LeftButton);   // "D"
        EligeTexto(g.cmbDecisiones, "Prays del olivo (Prays oleae)");
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        ASSERT_GE(g.NumCurvas, 1);
        ASSERT_EQ(g.Curvas[1].CodMuestr_C, "TempMax");
        for (const Caso& c : casos) {
            SCOPED_TRACE((c.maximo + "/" + c.minimo).toStdString());
            const Curva antes = g.Curvas[1];
            g.mnuCambioEscGrupo->trigger();   // its first scale is the temperature's
            ASSERT_FALSE(g.fraCambioEsc->isHidden());
            for (const auto& [caja, texto] : {std::pair{g.txtNewEscala[1], c.maximo}, {g.txtNewEscala[2], c.minimo}}) {
                caja->setFocus();
                caja->selectAll();
                QTest::keyClicks(caja, texto);
            }
            const int mostrados = int(guion.Textos().size());
            QTest::mouseClick(g.cmdEscAceptar, Qt::LeftButton);
            EXPECT_EQ(guion.Textos().mid(mostrados), c.tomado ? QStringList() : QStringList({aviso}));
            EXPECT_EQ(g.fraCambioEsc->isHidden(), c.tomado);
            EXPECT_FLOAT_EQ(g.Curvas[1].Max_C, c.tomado ? c.maximo.toFloat() : antes.Max_C);
            EXPECT_FLOAT_EQ(g.Curvas[1].Min_C, c.tomado ? c.minimo.toFloat() : antes.Min_C);
            if (!g.fraCambioEsc->isHidden()) QTest::mouseClick(g.cmdEscCancel, Qt::LeftButton);
        }
    });
}

// With a background picture chosen for the charts, drawing a curve leaves the clipboard holding
// what the user copied.
TEST_F(VentanaGraficas, ElFondoDeImagenNoTocaElPortapapeles)
{
    QTemporaryDir tmp;
    const QString fondo = tmp.filePath("fondo.png");
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(QColor(220, 235, 200));
    ASSERT_TRUE(imagen.save(fondo));
    ui::GuionUI guion;
    guion.Ventana("frmGPrefs", [&](QDialog& d) {
        auto& w = static_cast<frmGPrefs&>(d);
        w.optFondo[1]->click();
        w.cmdImagen->click();
        w.cmdAceptar->click();
        return d.result();
    });
    guion.Espera("Abrir", "Abrir Imagen Fondo", fondo);
    guion.AceptaMensajes();
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        g.show();
        g.mnuPrefs->trigger();
        ASSERT_EQ(mdlGrafic::gImagenFondoGraf, fondo);
        QApplication::clipboard()->setText("copiado por el usuario");
        // a sampling curve, then a decision chart drawn anew on the background
        Elige(g.cmbMuestreos, 0);
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        ASSERT_EQ(g.NumCurvas, 1);
        QTest::mouseClick(g.optTipo[2], Qt::LeftButton);   // "D"
        EligeTexto(g.cmbDecisiones, "Prays del olivo (Prays oleae)");
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        ASSERT_GT(g.NumCurvas, 1);
        EXPECT_EQ(QApplication::clipboard()->text(), "copiado por el usuario");
    });
    mdlGrafic::gImagenFondoGraf.clear();
}

// The legend box on paper holds every legend line whole: the last letters of each line are
// printed, not cut at the plot's right border by the mask around it.
TEST_F(VentanaGraficas, LaLeyendaImpresaLlevaCadaLineaEntera)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("leyenda.pdf");
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    Impresoras::Printer().setArchivoPDF(pdf);
    ui::GuionUI guion;
    guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
    guion.Ventana("frmPreImp", [](QDialog& d) {
        static_cast<frmPreImp&>(d).mnuImprimir->trigger();
        return 1;
    });
    QStringList finales;
    EnGraficas(kAlgodon, guion, [&](frmGraficas& g) {
        g.show();
        QTest::mouseClick(g.optTipo[1], Qt::LeftButton);   // "M"
        EligeTexto(g.cmbMuestreos, "Helicoverpa armigera (gusano de la cápsula)");
        EligeTexto(g.cmbDatos, "Capturas en trampa de feromona (adultos/semana)");
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        QTest::mouseClick(g.optTipo[4], Qt::LeftButton);   // "C"
        const int sevilla = g.cmbProvincias->findText("Sevilla", Qt::MatchFixedString);
        ASSERT_GE(sevilla, 0);
        Elige(g.cmbProvincias, sevilla);
        const int lebrija = g.cmbEstac->findText("Lebrija", Qt::MatchContains);
        ASSERT_GE(lebrija, 0);
        Elige(g.cmbEstac, lebrija);
        EligeTexto(g.cmbDClima, "Temperatura máxima (ºC)");
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        ASSERT_EQ(g.NumCurvas, 2);
        for (int n = 1; n <= 2; ++n) finales << mdlGrafic::TextoLeyenda(g.Curvas[n]).split(' ').last();
        g.raise();
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &g; }));
        QTest::keyClick(&g, Qt::Key_I, Qt::ControlModifier);
    });
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QImage pagina = PaginaPDFComoImagen(pdf);
    ASSERT_FALSE(pagina.isNull());
    const QList<Palabra> palabras = PalabrasPDF(pdf);
    for (const QString& final : finales) {
        SCOPED_TRACE(final.toStdString());
        const auto w = std::find_if(palabras.begin(), palabras.end(), [&](const Palabra& p) { return p.texto == final; });
        ASSERT_NE(w, palabras.end());
        // the closing parenthesis: ink in the word's last millimetre
        EXPECT_GT(TintaEnCaja(pagina, QRectF(w->x2 - 1.0, w->y1, 1.0, 2.5)), 0.0) << "línea de leyenda cortada";
    }
}

// A print quality chosen in the chart's print preview is its own printout's only: chosen without
// printing, the next printout is the one before it; printed, the page is the draft's, and the
// printout after it is again the one before.
TEST_F(VentanaGraficas, LaCalidadDeLaVistaPreviaEsSoloDeSuImpresion)
{
    QTemporaryDir tmp;
    Impresoras::SinImpresoras(false);
    ASSERT_TRUE(Impresoras::Elige("PDF"));
    struct Impresion {
        QString pdf;     // empty: the preview is closed without printing
        bool borrador;   // "Calidad" → "Borrador" first
    };
    const QList<Impresion> impresiones = {{tmp.filePath("antes.pdf"), false},
                                          {QString(), true},
                                          {tmp.filePath("despues.pdf"), false},
                                          {tmp.filePath("borrador.pdf"), true},
                                          {tmp.filePath("luego.pdf"), false}};
    ui::GuionUI guion;
    EnGraficas(kOlivar, guion, [&](frmGraficas& g) {
        g.show();
        Elige(g.cmbMuestreos, 0);
        QTest::mouseClick(g.cmdRepresentar, Qt::LeftButton);
        ASSERT_EQ(g.NumCurvas, 1);
        g.raise();
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &g; }));
        for (const Impresion& i : impresiones) {
            guion.MsgBox(mdlStdModulo::LeeLiteral("GRAFMSG01"), ui::vbYes);
            guion.Ventana("frmPreImp", [&i](QDialog& d) {
                auto& v = static_cast<frmPreImp&>(d);
                if (i.borrador) v.mnuCalidImp[1]->trigger();
                if (i.pdf.isEmpty()) return 0;
                v.mnuImprimir->trigger();
                return 1;
            });
            if (!i.pdf.isEmpty()) Impresoras::Printer().setArchivoPDF(i.pdf);
            QTest::keyClick(&g, Qt::Key_I, Qt::ControlModifier);
        }
    });
    const QImage antes = PaginaPDFComoImagen(impresiones[0].pdf);
    ASSERT_FALSE(antes.isNull());
    for (int k : {2, 3, 4}) {
        SCOPED_TRACE(impresiones[k].pdf.toStdString());
        const QImage hoja = PaginaPDFComoImagen(impresiones[k].pdf);
        ASSERT_FALSE(hoja.isNull());
        EXPECT_EQ(hoja == antes, !impresiones[k].borrador) << "la calidad elegida no es la de esta hoja sola";
    }
}

// A damaged file that leaves a list of the window short is told at each opening of the window,
// not only at the first of the run.
TEST_F(VentanaGraficas, ElDanioDeUnaListaSeDiceEnCadaApertura)
{
    const QString ruta = CopiaEjemplo(mdlPerfilCultivo::NombreCultivo(kOlivar.cultivo));
    ASSERT_FALSE(ruta.isEmpty());
    {
        BDatos datos;
        ASSERT_EQ(datos.AbrirGrupo(ruta), 1);
        const long long rowid = FilasDe(datos, "SELECT rowid FROM ESTACIONES WHERE CODESTAC = 'JA03'").value(0).toLongLong();
        datos.Cerrar();
        ASSERT_GT(rowid, 0);
        ASSERT_GT(DaniaPaginaDeFila(ruta, "ESTACIONES", rowid), 1);
    }
    ASSERT_EQ(bd.AbrirGrupo(ruta), 1);
    ui::GuionUI guion;
    guion.AceptaMensajes();
    frmMain* f = Abre(kOlivar, false);
    ASSERT_NE(f, nullptr);
    const auto avisos = [&] {
        const QStringList textos = guion.Textos();
        return std::count_if(textos.begin(), textos.end(),
                             [&](const QString& t) { return t.contains(QString::fromUtf8("está dañada")); });
    };
    int apertura = 0;
    guion.Ventana("frmGraficas", [&](QDialog&) {
        ++apertura;
        return 0;
    });
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const auto antes = avisos();
        f->mnuGraficas_Click();
        EXPECT_EQ(avisos(), antes + 1) << guion.Textos().join("\n---\n").toStdString();
    }
    EXPECT_EQ(apertura, 2);
}

}  // namespace
