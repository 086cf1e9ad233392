// Curves of the chart window: building sampling and climate curves, the rows of the legend
// strip, the "Representar" button and the decision charts.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "charts/curves/mdlGraficDibujo.h"
#include "charts/curves/mdlGraficEjes.h"
#include "charts/window/frmGraficas.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/bd/ErroresArchivo.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlFuncionesImpresion.h"
#include "core/ui/Controles.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {
// The last five characters of a campaign label (the whole label when shorter).
QString CincoFinales(const QString& s) { return s.right(5); }

// A number of a legend's scale suffix written plainly (0, 100, 2.5).
QString NumeroLlano(float v) { return QString::number(double(v), 'g', 7); }
}

// Fills a local curve record, plots it in the slot after the last one, then has AltaCurva enter it
// in the chart. 'tipoMuestreo' is a row of gTiposMuestreo and 'dato' an index into
// DefDatosMuestreo. A full chart returns without a word, so callers check the limit first if the
// user is to be told. An ErrorBD out of PintaCurva leaves NumCurvas as it was, because AltaCurva
// is not reached.
void frmGraficas::NuevaCurvaMuestreo(int tipoMuestreo, int dato, bool soloConFilas, int desfaseAnio,
                                     VistaPrevia* picture)
{
    Q_UNUSED(picture);   // curves are always plotted on the chart box
    if (NumCurvas >= kMaxCurvas) return;
    Curva c;
    const QString codigo = gTiposMuestreo.Valor(0, tipoMuestreo);
    const QString descripcion = gTiposMuestreo.Valor(1, tipoMuestreo);
    // A datum outside the table gets the struct's own defaults: a scale maximum of 100 and 0 for
    // type, color, style and width.
    const DefDato d = dato >= 0 && dato < int(DefDatosMuestreo.size()) ? DefDatosMuestreo[dato] : DefDato{};
    c.TipoDat_C = 3;
    c.CodMuestr_C = codigo;
    c.CodProv_C = CodProvincia;
    c.CodTerm_C = CodTermino;
    c.Anio_C = AnioCampania;
    c.CodParc_C = CodParcela;
    c.NoDato_C = dato;
    c.Max_C = d.Max;
    c.TipoGraf_C = d.TipoGraf;
    c.Color_C = d.Color;
    // A width below 1 becomes 2, so the default record's 0 still gives a visible line.
    c.Grosor_C = d.Grosor < 1 ? 2 : d.Grosor;
    c.Trazo_C = d.Trazo;
    c.Posic_C = d.Posic;

    // Only the tail of the campaign name goes in the label: "1111-12" is cut to "11-12".
    const QString campania = AbrevProvincia + CincoFinales(mdlCampania::NombreCampania(QString::number(c.Anio_C)));
    // The name comes from the entry selected in cmbDatos, not from 'dato': the caller must have
    // selected that datum first, as DibujaDecision does, or the legend names another one.
    const QString textoDato = cmbDatos->currentText();
    QString ley;
    // The four preferences add their parts in this fixed order and the datum name follows whatever
    // they say. With all four off, as during a decision chart, the legend is the datum name alone.
    if (mdlGrafic::gPrefsLeyenda[0]) ley += campania + " ";
    if (mdlGrafic::gPrefsLeyenda[1]) ley += NomTermino + " ";
    if (mdlGrafic::gPrefsLeyenda[2]) ley += NomParcela + " ";
    if (mdlGrafic::gPrefsLeyenda[3]) ley += descripcion + " ";
    ley += textoDato;
    // Marks a curve of another year with its campaign, which the preferences may have left out;
    // without it, two years of one datum could read the same.
    if (desfaseAnio != 0) ley += QString::fromUtf8(" *CAMPAÑA:") + CincoFinales(TxtCampania);
    c.Leyend_C = ley;
    // The default legend carries every part, whatever the preferences are.
    c.LeyDef_C = campania + " " + NomTermino + " " + NomParcela + " " + descripcion + " " + textoDato;

    // Slot NumCurvas + 1 exists even next to the limit, as PuntosCurva has one place more than
    // Curvas. The record count is ignored here: a sampling curve without records still joins the
    // chart, unlike a climate one.
    PintaCurva(NumCurvas + 1, c, soloConFilas);
    AltaCurva(c);
}

// 'columna' counts from 1, like DefDatosClima. The climate record reuses the sampling fields:
// CodTerm_C holds the station code and CodMuestr_C the name of the DATOS column. The legend text
// is read from the selected entry of cmbDClima, so that entry must match 'columna'.
void frmGraficas::NuevaCurvaClima(int columna, bool soloConFilas)
{
    if (NumCurvas >= kMaxCurvas) return;
    const DefDato d = columna >= 1 && columna < int(DefDatosClima.size()) ? DefDatosClima[columna] : DefDato{};
    Curva c;
    c.TipoDat_C = 4;
    c.CodTerm_C = CodEstacion;
    c.Anio_C = AnioClima;
    c.CodMuestr_C = d.CodDato;
    c.Max_C = d.Max;
    c.TipoGraf_C = d.TipoGraf;
    c.Color_C = d.Color;
    c.Grosor_C = 1;
    c.Trazo_C = 0;
    c.Posic_C = 0;
    c.Leyend_C = NomEstacion + " " + TxtAnioClima + " " + cmbDClima->currentText();
    c.LeyDef_C = c.Leyend_C;
    // A column without records adds no curve. Its points are cleared because PintaCurva may
    // already have filled a slot that now belongs to no curve.
    if (PintaCurva(NumCurvas + 1, c, soloConFilas) <= 0) {
        PuntosCurva[NumCurvas + 1].clear();
        return;
    }
    AltaCurva(c);
}

void frmGraficas::NuevaCurvaAviso(int tipoMuestreo, int dato)
{
    if (NumCurvas >= kMaxCurvas) return;
    Curva c;
    c.TipoDat_C = mdlGrafic::kCurvaAviso;
    c.CodMuestr_C = gTiposMuestreo.Valor(0, tipoMuestreo);
    const QVariant valor = mdlGrafic::ValorAviso(c.CodMuestr_C, dato);
    // Leaves before anything is plotted or counted, so a datum without a threshold costs no curve
    // slot.
    if (valor.isNull()) return;
    const DefDato d = dato >= 0 && dato < int(DefDatosMuestreo.size()) ? DefDatosMuestreo[dato] : DefDato{};
    c.CodProv_C = CodProvincia;
    c.CodTerm_C = CodTermino;
    c.Anio_C = AnioCampania;
    c.CodParc_C = CodParcela;
    c.NoDato_C = dato;
    c.Max_C = d.Max;   // the datum's own scale, so that the line stands level with its values
    c.TipoGraf_C = 0;
    c.Color_C = mdlGrafic::ColorPaleta(12);
    c.Grosor_C = 2;
    c.Trazo_C = 1;
    // The name is looked up by the datum number kept in the list entry, because the datum selected
    // at the moment may be another one. When the list lacks it, the number itself is shown.
    const int i = cmbDatos->findData(dato);
    const QString textoDato = i >= 0 ? cmbDatos->itemText(i) : QString::number(dato);
    c.Leyend_C = "Umbral " + textoDato + " (" + mdlValores::CStrSingle(valor.toFloat()) + ")";
    c.LeyDef_C = "Umbral " + gTiposMuestreo.Valor(1, tipoMuestreo) + " " + textoDato;

    PintaCurva(NumCurvas + 1, c, false);
    AltaCurva(c);
}

void frmGraficas::AltaCurva(const Curva& c)
{
    // The count goes up first, so that the record lands in the slot where the caller has already
    // plotted the points.
    ++NumCurvas;
    Curvas[NumCurvas] = c;
    // A mark left in this slot by an earlier curve must not pass to the new one.
    // cmdRepresentar_Click sets the new curve's mark only after this method has returned.
    danioCurva_[size_t(NumCurvas)].reset();
    CargaFilaLeyenda(NumCurvas);
    DibujaFilaLeyenda(NumCurvas, c);
    // a curve that brings a scale of a side without one, or a wider one, makes room for it: the
    // chart is drawn again on a narrower plot
    if (FranjasNecesarias(*pctGraf, 1, mdlGrafic::RedondeoPar(pctGraf->ScaleWidth())) != FranjaEscalas) Redibuja();
}

// Makes the legend row of curve n the first time it is needed and reuses it afterwards. The size
// comes from the hidden model in element 0, which must exist before the first call.
void frmGraficas::CargaFilaLeyenda(int n)
{
    if (n < 1) return;
    while (int(pctLeyCurv.size()) <= n) pctLeyCurv.push_back(nullptr);
    // Taken only after the vector has grown: push_back can move its elements and would leave an
    // earlier reference dangling.
    VistaPrevia*& fila = pctLeyCurv[n];
    const VistaPrevia* modelo = pctLeyCurv[0];
    if (!fila) {
        fila = new VistaPrevia(pct1);
        fila->setObjectName(QString("pctLeyCurv_%1").arg(n));
        fila->setToolTip(QString::fromUtf8("Clic aquí para editar curvas"));
        fila->setScaleMode(Superficie::vbPixels);
        fila->setCursor(Qt::PointingHandCursor);
        // The window's own eventFilter receives the row's events, the clicks among them.
        fila->installEventFilter(this);
    }
    // Rows are stacked without gaps: with a model 15 pixels high, row 3 starts at 2 * 15 = 30. It
    // is set on each call, so a reused row returns to its place.
    fila->setGeometry(0, (n - 1) * modelo->height(), modelo->width(), modelo->height());
    fila->show();
}

void frmGraficas::DibujaFilaLeyenda(int n, const Curva& curva)
{
    // A row that CargaFilaLeyenda has not made yet is skipped, and row 0, the model, is never
    // drawn on.
    if (n < 1 || n >= int(pctLeyCurv.size()) || !pctLeyCurv[n]) return;
    VistaPrevia& fila = *pctLeyCurv[n];
    fila.Cls();
    fila.setScaleMode(Superficie::vbPixels);
    const double alto = fila.ScaleHeight();
    switch (curva.TipoGraf_C) {
    case 0: {
        // Shifts the line up by half its width to keep thick lines centered: height 16 and width 4
        // give 8 - 2 + 1 = 7.
        const double y = alto / 2 - curva.Grosor_C / 2.0 + 1;
        fila.setDrawWidth(curva.Grosor_C);
        fila.setDrawStyle(curva.Trazo_C);
        fila.Line(10, y, 40, y, ui::ColorQt(curva.Color_C));
        // Width and style go back to plain values, so that the curve's own do not stay set on the
        // row.
        fila.setDrawWidth(1);
        fila.setDrawStyle(0);
        break;
    }
    case 1:
    case 15:
    case 7:
        fila.setFillStyle(curva.Relleno_C);
        fila.setFillColor(curva.Color_C);
        // Type 7 shows a wide sample of 30 pixels; types 1 and 15 show a narrow bar of 6. Types
        // outside this switch have a text but no sample.
        if (curva.TipoGraf_C == 7) fila.Line(10, 3, 40, 11, ui::ColorQt(curva.Color_C), Superficie::Caja);
        else fila.Line(22, 3, 28, 11, ui::ColorQt(curva.Color_C), Superficie::Caja);
        fila.setFillStyle(1);
        break;
    default:
        break;
    }
    mdlGrafic::AplicaFuente(fila, mdlGrafic::gFuentesGraf[1]);
    QString texto = curva.Leyend_C;
    // The scale is added to the drawn text only, not to Leyend_C: a range of 0 to 2.5 adds "
    // E:(0-2.5)". Types 7 and 15 go without it.
    if (mdlGrafic::gOpcionesGraf[2] && curva.TipoGraf_C != 7 && curva.TipoGraf_C != 15)
        texto += " E:(" + NumeroLlano(curva.Min_C) + "-" + NumeroLlano(curva.Max_C) + ")";
    fila.setForeColor(0L);
    fila.setCurrentX(60);
    fila.setCurrentY(alto / 2 - fila.TextHeight("X") / 2 - 1);
    fila.Print(texto);
    // The row is a picture, so its text is also kept as a property that can be read back.
    fila.setProperty("leyenda", texto);
}

// Draws what the selectors ask for, according to TipoDatos, and then settles the damage marks and
// the legend. Branches that end in 'break' reach that closing part; those that 'return' skip it
// because nothing was drawn.
void frmGraficas::cmdRepresentar_Click()
{
    cmdDummy->setFocus();
    if (NumCurvas >= kMaxCurvas) {
        // The message and those in DibujaDecision write the limit as a literal, so a change of
        // kMaxCurvas must be carried to them by hand.
        ui::MsgBox(QString::fromUtf8("El máximo de curvas representadas está limitado a 125"), ui::vbInformation);
        return;
    }
    // A damage of the file met while a curve or a series is read, even where a reading passes it
    // over: what the user asked for is missing from the chart, or is in it read short, and the
    // chart is neither saved, copied nor printed while so (GraficaIncompleta).
    bd::VigiaDanio vigia;
    // The first curve or series drawn on an empty window starts another chart: what left an
    // earlier one short (or emptied the window) is not this one's.
    const bool nuevaGrafica = NumCurvas == 0 && NumSeriesOpc == 0;
    // Called only in the branches that go on to draw, so that a request turned down earlier leaves
    // the chart's damage as it was.
    const auto EmpiezaGrafica = [&] {
        if (nuevaGrafica) danioGrafica_.reset();
    };
    // Compared after the drawing to learn whether a curve or a series was added and whether a
    // redraw has already told the damage.
    const int curvasAntes = NumCurvas, seriesAntes = NumSeriesOpc, avisosAntes = avisosDanio_;
    bool dicho = false;   // the damage told as a curve not drawn
    // a curve whose reading failed: a damaged file is told as such, another error as it comes
    const auto CurvaNoDibujada = [&](const ErrorBD& e) {
        if (EsDanioArchivo(e) || vigia.Danio()) {
            // The damage seen by the watch is preferred to the exception caught, which may be of
            // another kind.
            const ErrorBD danio = vigia.Danio() ? *vigia.Danio() : e;
            dicho = true;
            // The first damage is kept; later ones do not replace it.
            if (!danioGrafica_) danioGrafica_ = danio;
            ui::AvisaDanio(danio, QString::fromUtf8("No se dibuja la curva: estaría incompleta. Sin ella, esta gráfica "
                                                    "no se podrá guardar, copiar ni imprimir (una gráfica nueva, "
                                                    "sí)."));
        } else {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
        }
    };
    switch (TipoDatos) {
    case 2:
        EmpiezaGrafica();
        try {
            NuevaSerieOpc();
        } catch (const ErrorBD& e) {
            CurvaNoDibujada(e);
        }
        break;
    case 3:
        if (cmbMuestreos->currentIndex() < 0) {
            // a list left empty by a damaged file says nothing of the parcel's samplings: the
            // damage is what keeps the curve from being drawn, told even when the list told it
            if (danioMuestreos_) {
                EmpiezaGrafica();
                CurvaNoDibujada(*danioMuestreos_);
                break;
            }
            ui::MsgBox("No hay muestreos para esta parcela", ui::vbExclamation);
            return;
        }
        EmpiezaGrafica();
        try {
            // The entry's data is the row in gTiposMuestreo, which need not be its position in the
            // list. With no datum selected, 0 is passed.
            NuevaCurvaMuestreo(cmbMuestreos->currentData().toInt(),
                               cmbDatos->currentIndex() < 0 ? 0 : cmbDatos->currentData().toInt(), true, 0, pctGraf);
        } catch (const ErrorBD& e) {
            CurvaNoDibujada(e);
        }
        break;
    case 4:
        EmpiezaGrafica();
        try {
            // List positions start at 0 and columns at 1: the first entry is column 1.
            NuevaCurvaClima(cmbDClima->currentIndex() + 1, true);
        } catch (const ErrorBD& e) {
            CurvaNoDibujada(e);
        }
        break;
    case 5: {
        if (cmbDecisiones->currentIndex() < 0) return;
        OpcSinDatos.clear();
        // The legend preferences are shared, so they are copied here and put back after the
        // drawing. While they are off, the sampling curves carry short legends.
        const auto prefs = mdlGrafic::gPrefsLeyenda;
        mdlGrafic::gPrefsLeyenda.fill(false);
        DibujaDecision(cmbDecisiones->currentText());
        PonModo(false, false);
        cmbTipoDatos->setCurrentIndex(1);
        cmbTipoDatos_Click();
        mdlGrafic::gPrefsLeyenda = prefs;
        if (!OpcSinDatos.isEmpty()) ui::MsgBox("No hay opreaciones de " + OpcSinDatos, ui::vbInformation);
        break;
    }
    default:
        return;
    }
    // Decision charts are left out because DibujaDecision tells and records its own damage. The
    // other two tests avoid a second message for a damage already told here or by a redraw.
    if (TipoDatos != 5 && vigia.Danio() && !dicho && avisosDanio_ == avisosAntes) {
        // drawn from what the damaged file let be read: the curve or series added is marked as read
        // short; none added is missing from the chart
        const ErrorBD& danio = *vigia.Danio();
        // A new curve is the last one: going from 3 to 4 marks slot 4.
        if (NumCurvas > curvasAntes) danioCurva_[size_t(NumCurvas)] = danio;
        else if (NumSeriesOpc > seriesAntes) danioSerie_[size_t(NumSeriesOpc)] = danio;
        else if (!danioGrafica_) danioGrafica_ = danio;
        ui::AvisaDanio(danio, QString::fromUtf8("Lo dibujado puede estar incompleto: la gráfica no se podrá "
                                                "guardar, copiar ni imprimir mientras lo muestre."));
    }
    if (pctLeyenda2->isVisible()) RefrescaCuadroLeyenda();
    if (!pctLeyenda->isVisible() && NumCurvas > 0) mnuLeyenda_Click();
    // The strip scrolls by the curves beyond three: 5 curves give a maximum of 2.
    if (NumCurvas > 3) vsc1->setMaximum(NumCurvas - 3);
}

// Builds a chart from the rows of X_DECISIONES in NORDEN order: those of the decision, of its TIPO
// and of 'ZZZ'. It works by moving the window's selectors and calling the same curve methods as
// the button, so the rows depend on the state left by the ones before.
void frmGraficas::DibujaDecision(const QString& decision)
{
    auto busca = [](QComboBox* cmb, const QString& texto) { return mdlStdModulo::BuscaEnLista(true, cmb, texto, -1); };
    QString tipo;
    try {
        // If this cannot be read, 'tipo' stays empty and the query simply goes without the rows of
        // the type.
        tipo = mdlFunciones::LeeDato(gBDAux(), "B_DECISIONES", "DECISION", decision, QString(), QString(), 0, "TIPO");
    } catch (const ErrorBD&) {
    }
    QString sql = "SELECT * FROM X_DECISIONES  WHERE DECISION = " + mdlSQL::Texto(decision) +
                  "  OR DECISION = 'ZZZ' ";
    if (!tipo.isEmpty()) sql += " OR DECISION = " + mdlSQL::Texto(tipo) + " ";
    sql += " ORDER BY NORDEN ASC";
    Recordset rs;
    try {
        rs = gBDAux().AbreStatic(sql);
    } catch (const ErrorBD& e) {
        // the chart stays as it was
        ui::MsgBox("Error al leer Tabla datos Decisiones", ui::vbExclamation);
        ui::MsgBox(e.descripcion);
        return;
    }
    MesIni = 1;
    MesFin = 12;
    BorraGrafica();
    // Kept because rows with a year offset move cmbAnios to another campaign.
    const QString campaniaGuardada = TxtCampania;
    QString lineaParcela;
    // Carries a result from row to row: the last search of an offset campaign, or the last
    // NuevaSerieOpc. The PREVREC row further down is skipped when it is 1.
    int ultimo = 0;
    // a damage of the file met anywhere in the drawing, even where a reading passes it over
    bd::VigiaDanio vigia;
    try {
        while (!rs.Eof()) {
            const QString tipoDato = mdlValores::Nz(rs["TIPODATO"].Value());
            const int deAnio = rs[QString::fromUtf8("DEAÑO")].isNull() ? 0 : rs[QString::fromUtf8("DEAÑO")].toInt();
            const QString datos = mdlValores::Nz(rs["DATOS"].Value());
            if (tipoDato == "MUESTREO") {
                if (TipoDatos != 3) {
                    cmbTipoDatos->setCurrentIndex(0);
                    cmbTipoDatos_Click();
                }
                // the parcel's sampling types could not be read whole: their curves would be missing
                if (danioMuestreos_) throw *danioMuestreos_;
                const QVariant noMuestreo = rs["NoMUESTREO"].Value();
                const int nm = noMuestreo.toInt();
                // Null is tested apart because toInt turns it into 0. The error leaves the loop,
                // so one bad row ends the whole drawing.
                if (noMuestreo.isNull() || nm < 0 || nm > gNumTipos.Muestreo)
                    throw ErrorBD(9, QString::fromUtf8("El tipo de muestreo de la fila no existe"));
                bool seguir = true;
                if (deAnio != 0) {
                    // The offset is added to the year: 2005 with -1 looks for campaign 2004. When
                    // the list lacks that campaign the row draws nothing.
                    ultimo = busca(cmbAnios, mdlCampania::NombreCampania(QString::number(AnioCampania + deAnio)));
                    seguir = ultimo == 1;
                }
                if (seguir && busca(cmbMuestreos, gTiposMuestreo.Valor(1, nm)) == 1) {
                    // DATOS is a string of flags, one per datum counted from 1: "0110" draws data
                    // 2 and 3. AVISO and CLIMA rows are read in the same way.
                    for (int k = 1; k <= datos.size(); ++k) {
                        if (datos.mid(k - 1, 1) != "1") continue;
                        // Tested here because NuevaCurvaMuestreo would drop the curve silently.
                        if (NumCurvas >= kMaxCurvas)
                            throw ErrorBD(9, QString::fromUtf8("El máximo de curvas representadas está limitado a 125"));
                        // The datum number is not its place in the list, so it is converted first.
                        // The datum must be selected before the curve is built, since the legend
                        // takes its name from cmbDatos.
                        const int idx = IndiceDato(k);
                        if (cmbDatos->count() > 0) {
                            cmbDatos->setCurrentIndex(idx);
                            cmbDatos_Click();
                        }
                        NuevaCurvaMuestreo(nm, k, false, deAnio, pctGraf);
                    }
                }
                // Done even when the search failed, so that the next row starts from the campaign
                // the user chose.
                if (deAnio != 0) busca(cmbAnios, campaniaGuardada);
            } else if (tipoDato == "AVISO") {
                if (danioMuestreos_) throw *danioMuestreos_;
                // threshold lines of data of a sampling type the parcel has records of
                const QVariant noMuestreo = rs["NoMUESTREO"].Value();
                const int nm = noMuestreo.toInt();
                if (noMuestreo.isNull() || nm < 1 || nm > gNumTipos.Muestreo)
                    throw ErrorBD(9, QString::fromUtf8("El tipo de muestreo de la fila no existe"));
                if (busca(cmbMuestreos, gTiposMuestreo.Valor(1, nm)) == 1) {
                    for (int k = 1; k <= datos.size(); ++k) {
                        if (datos.mid(k - 1, 1) != "1") continue;
                        if (NumCurvas >= kMaxCurvas)
                            throw ErrorBD(9, QString::fromUtf8("El máximo de curvas representadas está limitado a 125"));
                        NuevaCurvaAviso(nm, k);
                    }
                }
            } else if (tipoDato == "CLIMA") {
                // A missing station or campaign is told and the drawing goes on with the next row.
                // Campaign "1111-12" is looked for under the entry mdlLeeCombos::ItemMedia.
                if (busca(cmbEstac, EstacionDef) == 0) {
                    ui::MsgBox(QString::fromUtf8("No hay Estación Climática asociada. Puede asociar una en la ficha "
                                                 "Datos Parcela"),
                               ui::vbInformation);
                } else if (busca(cmbAnioEstac, TxtCampania == "1111-12" ? mdlLeeCombos::ItemMedia : TxtCampania) == 0) {
                    ui::MsgBox(QString::fromUtf8("No hay datos de la campaña ") + TxtCampania +
                                   QString::fromUtf8(" para la Estación Climática asociada."),
                               ui::vbInformation);
                } else {
                    for (int k = 1; k <= datos.size(); ++k) {
                        if (datos.mid(k - 1, 1) != "1") continue;
                        if (NumCurvas >= kMaxCurvas)
                            throw ErrorBD(9, QString::fromUtf8("El máximo de curvas representadas está limitado a 125"));
                        // Column k stands at position k - 1, and it is selected first because
                        // NuevaCurvaClima reads its name from there.
                        cmbDClima->setCurrentIndex(k - 1);
                        NuevaCurvaClima(k, false);
                    }
                }
            } else if (tipoDato == "OPC") {
                bool dibujar = true;
                const int fila = mdlMuestreos::IndiceOpc(datos);
                const QString desc = fila > 0 ? gTiposOpc.Valor(1, fila) : QString();
                if (datos == "PREVREC" && ultimo == 1) dibujar = false;
                // The search comes first in the condition, so it runs even for a row that will not
                // be drawn.
                if (busca(cmbOpc, desc) == 1 && dibujar) ultimo = NuevaSerieOpc();
            } else if (tipoDato == "PARCELA") {
                const int n = rs["NoMUESTREO"].toInt();
                // The row's number names the parcel field: 3 reads "DATO3".
                const QString valor = mdlParcelas::LeeDatoParcela(*BDg, CodProvincia, CodTermino, AnioCampania,
                                                                  CodParcela, "DATO" + QString::number(n));
                if (!valor.isEmpty()) {
                    // The offset column serves here as the place of the label. With DATOS "Ha" and
                    // value 12, 0 gives "Ha 12" and 1 gives "12 Ha"; a null DATOS gives the value
                    // alone, and other offsets add nothing.
                    if (rs["DATOS"].isNull()) lineaParcela += "   " + valor;
                    else if (deAnio == 0) lineaParcela += "   " + datos + " " + valor;
                    else if (deAnio == 1) lineaParcela += "   " + valor + " " + datos;
                }
            }
            rs.MoveNext();
        }
        rs.Close();
        // The headers are filled after the rows because the second one needs the parcel line
        // gathered in the loop.
        for (int i = 1; i <= 3; ++i) {
            mdlFunciones::IniciaCabecera(Cabeceras[i]);
            Cabeceras[i].Fuent.Negrita_F = true;
            Cabeceras[i].Fuent.Tamanio_F = 10;
        }
        QString especie;
        try {
            especie = mdlFunciones::LeeDato(gBDAux(), "B_DECISIONES", "DECISION", decision, QString(), QString(), 0,
                                            "ESPECIE");
        } catch (const ErrorBD&) {
        }
        Cabeceras[1].Tex = "Toma Decisiones " + cmbDecisiones->currentText() + "   " + especie;
        Cabeceras[3].Tex = cmbTerminos->currentText() + "   Parc: " + cmbParcelas->currentText() +
                           QString::fromUtf8("   Campaña: ") + cmbAnios->currentText();
        Cabeceras[2].Tex = lineaParcela;
        // Stands before the chart is accepted: a damage raised here goes to the handler below
        // instead of reaching the reset of danioGrafica_.
        vigia.Comprueba();
        PintaCabecera();
        danioGrafica_.reset();   // a whole chart of its own
    } catch (const ErrorBD& e) {
        if (EsDanioArchivo(e) || vigia.Danio()) {
            // what was drawn of it is not left as if it were the decision chart
            BorraGrafica();
            // Set after BorraGrafica, because clearing a chart also ends the damage kept for it.
            danioGrafica_ = vigia.Danio() ? *vigia.Danio() : e;
            ui::AvisaDanio(vigia.Danio() ? *vigia.Danio() : e,
                           QString::fromUtf8("No se muestra la gráfica de toma de decisiones: estaría incompleta."));
            return;
        }
        // An error that is not damage, such as reaching the curve limit, is told but leaves the
        // curves drawn so far on the chart.
        ui::MsgBox("Error al leer Tabla datos Decisiones", ui::vbExclamation);
        ui::MsgBox(e.descripcion);
    }
}
