// What the samplings sheet shows beside its data: the small charts (the evolution of one
// datum across the campaign, one bar per week, and for the potato damage types the per-record
// percentages), their style lists, enlargement and refresh; the marks of the summary card;
// and the phenological-state dialog.
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/SinError.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/Prompts.h"
#include "mainwindow/sheets/GraficoMuestreo.h"
#include "mainwindow/sheets/frmFenologia.h"
#include "mainwindow/sheets/hojaMuestreos.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"

using namespace mdlVariables;

namespace {
constexpr int kSemanas = 53;   // weeks of a campaign: rows of the evolution chart

// Data drawn by the per-record chart for the type at a position of the potato catalogue: none
// for positions 7 to 12, -1 (nothing to draw, not even the title) outside 3 to 17.
int DatosPorRegistro(int posicion)
{
    switch (posicion) {
    case 3: case 14: return 12;
    case 4: case 15: return 5;
    case 5: case 13: case 16: return 4;
    case 6: case 17: return 9;
    default: return posicion >= 7 && posicion <= 12 ? 0 : -1;
    }
}

// Week of the campaign of a campaign day (1..366): days 1-3 week 1, 4-10 week 2 ...
int SemanaDeDia(int dia) { return int(std::lround(dia / 7.0 + 1.0)); }
}

GraficoMuestreo* frmMain::Grafico(int indice) const
{
    if (indice < 1 || indice >= int(MSChart1.size())) return nullptr;
    return static_cast<GraficoMuestreo*>(MSChart1[size_t(indice)]);
}

// The chart in use back to an empty week grid: 53 unlabelled rows, the first holding 0.
void frmMain::LimpiaGrafico()
{
    if (GraficoMuestreo* g = Grafico(GraficoActual == 2 ? 2 : 1)) {
        g->Dimensiona(kSemanas, 1);
        g->PonValor(1, 1, 0);
        g->Estilo.ChartType = 1;
        g->Estilo.Stacking = false;
        g->Estilo.LeyendaVisible = false;
        g->EtiquetasPorcion = false;
        g->Refresca();
    }
    if (txtTituloChart) txtTituloChart->clear();
}

void frmMain::DibujaGrafico()
{
    LimpiaGrafico();
    if (!Grafico(1) || !Grafico(2)) return;
    long color = 0;
    if (IndTipoMuestreo >= 1 && IndTipoMuestreo < int(optMuestreo.size()) && optMuestreo[size_t(IndTipoMuestreo)]) {
        // the type's own colour (its option shows it darkened where the ground asks for it)
        const QColor c = optMuestreo[size_t(IndTipoMuestreo)]->property("colorTipo").value<QColor>();
        if (c.isValid()) color = mdlGrafChart::ColorRGB(c.red(), c.green(), c.blue());
    }
    const bool porRegistro = gCultivo == "Patata" && color != 0 && color != mdlGrafic::ColorPaleta(12);
    // the per-record chart stands in the evolution chart's place, never over it
    const bool conGraficos = !MSChart1[1]->isHidden() || !MSChart1[2]->isHidden();
    MSChart1[2]->setVisible(porRegistro);
    cmbEstiloChart[2]->setVisible(porRegistro);
    cmdImpPatata->setVisible(porRegistro);
    if (conGraficos) {
        MSChart1[1]->setVisible(!porRegistro);
        cmbEstiloChart[1]->setVisible(!porRegistro);
    }
    GraficoActual = porRegistro ? 2 : 1;
    if (porRegistro) LimpiaGrafico();
    Recordset& rs = RecFichas[3];
    if (!rs.Abierto() || rs.Eof()) return;
    if (porRegistro)
        DibujaGraficoMuestreo(IndTipoMuestreo);
    else
        DibujaGraficoEvolucion(DatoGrafico);
    AplicaEstiloGrafico(GraficoActual);
}

// The style stored for a chart when its list has none chosen yet, applied.
void frmMain::AplicaEstiloGrafico(int Index)
{
    QComboBox* estilos = cmbEstiloChart[size_t(Index)];
    if (estilos->currentIndex() < 0) {
        const int pos = EstiloGrafico[size_t(Index - 1)];
        estilos->setCurrentIndex(pos >= 0 && pos < estilos->count() ? pos : 0);
    }
    cmbEstiloChart_Click(Index);
}

// The per-record chart drawn again on the record shown (cleared when none is), its place and
// visibility left as they are.
void frmMain::DibujaGraficoRegistro()
{
    if (GraficoActual != 2 || !Grafico(2)) return;
    LimpiaGrafico();
    Recordset& rs = RecFichas[3];
    bool enRegistro = false;
    SinErrorBD([&] { enRegistro = rs.Abierto() && !rs.Eof() && !rs.Bof(); });
    if (!enRegistro) {
        ValoresGraf.clear();
        NombresGraf.clear();
        return;
    }
    DibujaGraficoMuestreo(IndTipoMuestreo);
    AplicaEstiloGrafico(2);
}

void frmMain::DibujaGraficoEvolucion(int n)
{
    GraficoMuestreo* g = Grafico(GraficoActual == 2 ? 2 : 1);
    if (!g || n < 1 || n >= int(DatosElab.size()) || n >= int(lblDElab.size())) return;
    const QVariant maximo = DatosElab[size_t(n)].ValorMax;
    if (maximo.isNull() || !mdlValores::IsNumeric(maximo)) return;
    g->Estilo.EscalaAuto = false;
    g->Estilo.EscalaMaximo = mdlValores::Val(maximo.toString());
    txtTituloChart->setText(lblDElab[size_t(n)]->text());
    // the weeks hold the records' values only: the cleared chart's 0 would read as a sampling
    g->BorraValor(1, 1);
    Recordset& rs = RecFichas[3];
    // the drawing stops at any failure; the record shown stays the current one
    SinErrorBD([&] {
        const bool pasado = rs.Eof();
        const int actual = pasado ? -1 : int(rs.AbsolutePosition());
        rs.MoveFirst();
        int k = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            ++k;
            const int dia = rs["DIAORD"].toInt();
            if (dia < 1 || dia > 366) continue;
            const QVariant v = rs.Valor("DATO" + QString::number(n));
            if (v.isNull() || !mdlValores::IsNumeric(v)) continue;
            const double valor = mdlValores::Val(v.toString());
            if (valor < 0) continue;
            const int w = SemanaDeDia(dia);
            g->PonEtiquetaFila(w, QString::number(k));
            g->PonValor(w, 1, valor);
        }
        if (actual >= 0) rs.SetAbsolutePosition(actual);
        else if (rs.RecordCount() > 0) {
            rs.MoveLast();
            rs.MoveNext();
        }
    });
}

void frmMain::DibujaGraficoMuestreo(int i)
{
    ValoresGraf.clear();
    NombresGraf.clear();
    GraficoMuestreo* g = Grafico(GraficoActual == 2 ? 2 : 1);
    Recordset& rs = RecFichas[3];
    if (!g || !rs.Abierto() || rs.Eof() || rs.Bof()) return;
    const int N = DatosPorRegistro(i);
    if (N < 0) return;   // a type with no data drawn still gets its title
    bool fallo = false;
    SinErrorBD([&] {
        for (int d = 1; d <= N && !fallo; ++d) {
            if (i == 3 && d == 3) continue;
            const QVariant v = rs.Valor("DATO" + QString::number(d));
            if (v.isNull() || !mdlValores::IsNumeric(v)) continue;
            const double valor = mdlValores::Val(v.toString());
            if (valor <= 0) continue;
            // the caption names the datum before its "(%)"
            const QString titulo = d < int(lblDElab.size()) ? lblDElab[size_t(d)]->text() : QString();
            const int p = titulo.indexOf('%');
            if (p < 0) {
                fallo = true;
                break;
            }
            ValoresGraf << valor;
            NombresGraf << titulo.left(p);
        }
    });
    if (fallo) return;
    if (i >= 1 && i < int(optMuestreo.size()) && optMuestreo[size_t(i)])
        txtTituloChart->setText(optMuestreo[size_t(i)]->text());
    g->Dimensiona(1, int(ValoresGraf.size()));
    g->Estilo.LeyendaVisible = true;
    g->Estilo.EscalaAuto = true;
    g->Estilo.ChartType = 14;
    g->EtiquetasPorcion = true;
    g->EtiquetasFuera = true;
    for (int c = 1; c <= int(ValoresGraf.size()); ++c) {
        const double v = ValoresGraf[c - 1];
        g->PonEtiquetaColumna(c, NombresGraf[c - 1] + " " + mdlValores::CStrSingle(float(v)) + "%");
        g->PonValor(1, c, v);
    }
    g->Refresca();
}

void frmMain::cmbEstiloChart_Click(int Index)
{
    GraficoMuestreo* g = Grafico(Index);
    if (!g || Index >= int(cmbEstiloChart.size())) return;
    QComboBox* estilos = cmbEstiloChart[size_t(Index)];
    const int pos = estilos->currentIndex();
    if (pos < 0) return;
    int S = estilos->itemData(pos).toInt();
    g->Estilo.Stacking = false;
    if (S >= 100) {
        g->Estilo.Stacking = true;
        S -= 100;
    }
    g->Estilo.ChartType = short(S);
    g->Refresca();
    EstiloGrafico[size_t(Index - 1)] = pos;
}

void frmMain::lblDElab_Click(int Index)
{
    if (Index < 1 || Index >= int(lblDElab.size())) return;
    hojaMuestreos::ApuntaDato(this, Index);
    DatoGrafico = Index;
    DibujaGrafico();
    if (EstadoBD == 1 && Index < int(txtDElabv.size()) && !txtDElabv[Index]->isHidden())
        txtDElabv[Index]->setFocus();
}

void frmMain::MSChart1_PointSelected(int Index, int serie, int punto)
{
    Q_UNUSED(serie);
    GraficoMuestreo* g = Grafico(Index);
    if (Index != 1 || !g) return;
    // an empty week names no record
    const QString etiqueta = g->EtiquetaFila(punto);
    if (etiqueta.isEmpty()) return;
    if (EstadoBD == 1 && !mnuCerrarBD_Click()) return;
    const int item = etiqueta.toInt() - 1;
    if (item < 0 || item >= cmbFechas[3]->count()) return;
    cmbFechas[3]->setCurrentIndex(item);
    cmbFechas_Click(3);
}

// The chart with its title, buttons and style list covers the whole sheet, or goes back to its
// place under the type options.
void frmMain::cmdChartSize_Click()
{
    QWidget* panel = fraDatos[3]->findChild<QWidget*>("panelGrafico");
    auto* derecha = fraDatos[3]->findChild<QVBoxLayout*>("capaDerechaMuestreos");
    QWidget* hoja = panel ? panel->parentWidget() : nullptr;
    if (!panel || !derecha || !hoja) return;
    if (panel->property("ampliado").toBool()) {
        panel->setProperty("ampliado", false);
        derecha->addWidget(panel, 1);
        if (QLayout* capa = hoja->layout()) {
            capa->invalidate();
            capa->activate();
        }
        // the sheet takes again the height it needs with the chart under the options (it scrolls
        // when the window is lower) before it shows
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // and the sheets' place the height it gave back to the history list while the chart
        // covered the sheet
        mdlCuerpoPrincipal::AjustaPila(this);
        if (central->layout()) central->layout()->activate();
        if (QLayout* capa = hoja->layout()) capa->activate();
    } else {
        panel->setProperty("ampliado", true);
        derecha->removeWidget(panel);
        panel->setGeometry(hoja->rect());
        panel->raise();
    }
    cmdGrafRefresh->setFocus();
}

void frmMain::cmdGrafRefresh_Click()
{
    Recordset& rs = RecFichas[3];
    try {
        if (!rs.Abierto() || rs.Eof() || rs.Bof()) return;
        // a record without its first datum is not written from here
        if (rs.Valor("DATO1").isNull()) return;
    } catch (const ErrorBD&) {
        return;
    }
    GuardaFichaMuestreo();
    DibujaGrafico();
}

// Adds datum Index of the type shown to the summary card or takes it off (with the data
// marked together with it), stored at once in X_MUESTREOS.
void frmMain::ImgMarcaDM_Click(int Index)
{
    if (Index < 1 || Index >= int(ImgMarcaDM.size())) return;
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    const QString tipo = TipoFicha[3];
    int desde = Index, hasta = Index;
    if (gCultivo == "Algodon") {
        if (tipo == "D") {
            desde = 1;
            hasta = 10;
        }
    } else if (tipo == "F" && Index <= gNumEstadosF) {
        desde = 1;
        hasta = gNumEstadosF;
    }
    const int M = ImgMarcaDM[size_t(Index)]->property("Tag").toString() == "0" ? 1 : 0;
    auto marca = [this, M](int k, const QString& codigo) {
        if (k >= 1 && k < int(ImgMarcaDM.size())) {
            QLabel* m = ImgMarcaDM[size_t(k)];
            if (M == 1)
                m->setPixmap(hojaMuestreos::PictureMarca(m->size()));
            else
                m->clear();
            m->setProperty("Tag", M == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        }
        try {
            BDDatos.Ejecutar("UPDATE X_MUESTREOS set X_MUESTREOS.SELECC = " + QString::number(M) +
                             " WHERE X_MUESTREOS.CODDATO = " + mdlSQL::Texto(codigo) + " ");
        } catch (const ErrorBD& e) {
            ui::MsgBox("No se puede guardar la selección de la Ficha Resumen.\r" + e.descripcion, ui::vbExclamation);
        }
    };
    for (int k = desde; k <= hasta; ++k) marca(k, tipo + mdlStdModulo::RellenaCeros(k, 2));
    // the datum derived from this one follows it
    if (Index < int(DatosElab.size())) {
        const QString regla = DatosElab[size_t(Index)].Relacion;
        if (!regla.isEmpty()) marca(int(mdlValores::Val(regla.mid(1, 2))), regla.left(3));
    }
    CambioFichaRes = true;
}

int frmMain::LeeParcelaAsociada(const QString& t, QString& codProvincia, QString& codTermino, QString& codParcela,
                                QString& identificacion)
{
    codProvincia.clear();
    codTermino.clear();
    codParcela.clear();
    identificacion.clear();
    if (t.trimmed().isEmpty()) return 0;
    if (t.startsWith('(')) return -1;
    if (t.contains("--")) {
        if (isVisible())
            ui::MsgBox("Debe seleccionar de nuevo la 'Parcela Asociada Muestreos' para esta parcela",
                       ui::vbInformation);
        return 0;
    }
    // the codes stand at fixed places after the 21 characters of the identification
    if (t.size() < 29) return 0;
    codProvincia = t.mid(21, 2);
    codTermino = t.mid(24, 3);
    codParcela = t.mid(28);
    identificacion = t.left(21).trimmed();
    return 1;
}

// The phenological-state dialog on the state text; 1 with the text replaced when accepted.
int frmMain::EditaEstadosFenologicos(const QString& modo, QString& estados)
{
    frmFenologia dlg(this);
    return dlg.Mostrar(modo, estados);
}
