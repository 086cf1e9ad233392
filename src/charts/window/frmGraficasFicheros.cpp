// Chart files of the chart window: keeping the chart's definition and opening it again,
// replotted from the current databases.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollBar>

#include "charts/curves/mdlGraficDibujo.h"
#include "charts/window/frmGraficas.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"

using namespace mdlVariables;

namespace {
const QString kFiltro = QString::fromUtf8("Gráfica Ulvera (*.GRV *.grv)");

// True when the sampling type defines datum number n (codes of one letter and two digits).
bool HayDatoMuestreo(const QString& tipo, int n)
{
    try {
        Recordset rs = gBDAux().AbreStatic("SELECT CODDATO FROM X_ELABORADOS WHERE TIPOMUESTREO = " + mdlSQL::Texto(tipo));
        for (; !rs.Eof(); rs.MoveNext())
            if (rs["CODDATO"].toString().mid(1, 2).toInt() == n) return true;
    } catch (const ErrorBD&) {
    }
    return false;
}

bool HayFila(BDatos& bd, const QString& sql)
{
    try {
        Recordset rs = bd.AbreStatic(sql);
        return !rs.Eof();
    } catch (const ErrorBD&) {
        return false;
    }
}
}

void frmGraficas::PonRutaFichero(const QString& ruta)
{
    QString archivo, carpeta;
    if (mdlStdModulo::SeparaRuta(ruta, archivo, carpeta) == 1) {
        NomFichero = archivo;
        DirGraficas = carpeta;
    }
}

void frmGraficas::mnuSave_Click()
{
    QString inicial = DirGraficas;
    if (!inicial.isEmpty() && !inicial.endsWith('/') && !inicial.endsWith('\\')) inicial += '/';
    const QString ruta = ui::DialogoGuardar(QString::fromUtf8("Guardar Gráfica "), inicial + NomFichero, kFiltro);
    if (ruta.isEmpty()) return;
    GuardaFichero(ruta);
}

mdlFicherosGrafica::DefinicionGrafica frmGraficas::DefinicionActual() const
{
    mdlFicherosGrafica::DefinicionGrafica g;
    g.NumCurvas = NumCurvas;
    for (int i = 1; i <= NumCurvas; ++i) g.Curvas[i] = Curvas[i];
    for (int i = 1; i <= 4; ++i) g.Titulos[i] = mdlGrafic::gTitulosEscala[i];
    g.NumSeriesOpc = NumSeriesOpc;
    for (int i = 1; i <= NumSeriesOpc; ++i) g.SeriesOpc[i] = SeriesOpc[i];
    g.MesIni = MesIni;
    g.MesFin = MesFin;
    for (int i = 1; i <= 3; ++i) g.Cabeceras[i] = Cabeceras[i];
    g.LeyendaIzq = pctLeyenda2->x();
    g.LeyendaArriba = pctLeyenda2->y();
    g.AltoCabecera = pctTitulo->height();
    return g;
}

QByteArray frmGraficas::EstadoGrafica() const
{
    if (NumCurvas == 0 && NumSeriesOpc == 0) return {};
    QTemporaryDir dir;
    if (!dir.isValid()) return {};
    const QString ruta = dir.filePath(QStringLiteral("estado.grf"));
    QString error;
    if (mdlFicherosGrafica::GuardaGrafica(ruta, DefinicionActual(), error) != mdlFicherosGrafica::Resultado::Hecho)
        return {};
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool frmGraficas::HayCambiosSinGuardar() const
{
    return (NumCurvas > 0 || NumSeriesOpc > 0) && EstadoGrafica() != estadoGuardado_;
}

bool frmGraficas::GuardaFichero(const QString& ruta)
{
    // the file that has that name is kept rather than replaced by a chart without its curves
    if (GraficaIncompleta(QString::fromUtf8("No se guarda la gráfica: estaría incompleta. El archivo que "
                                            "hubiera con ese nombre se conserva.")))
        return false;
    const mdlFicherosGrafica::DefinicionGrafica g = DefinicionActual();
    QString error;
    const auto r = mdlFicherosGrafica::GuardaGrafica(ruta, g, error);
    if (r == mdlFicherosGrafica::Resultado::NoAbierto) {
        // no file could be made beside the chosen name: the chart stays as it was, and why is said
        ui::MsgBox(error, ui::vbExclamation, " ");
        return false;
    }
    PonRutaFichero(ruta);
    if (r == mdlFicherosGrafica::Resultado::Fallido) {
        ui::MsgBox(error, ui::vbExclamation, " ");
        return false;
    }
    estadoGuardado_ = EstadoGrafica();
    return true;
}

void frmGraficas::mnuLoad_Click()
{
    const QString ruta = ui::DialogoAbrir(QString::fromUtf8("Abrir Gráfica "), DirGraficas, kFiltro);
    if (ruta.isEmpty()) return;
    CargaFichero(ruta);
}

bool frmGraficas::CargaFichero(const QString& ruta)
{
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return false;   // the chart is untouched
    }
    BorraGrafica();
    PonRutaFichero(ruta);
    mdlFicherosGrafica::DefinicionGrafica g;
    for (int i = 1; i <= 3; ++i) g.Cabeceras[i] = Cabeceras[i];
    g.LeyendaIzq = pctLeyenda2->x();
    g.LeyendaArriba = pctLeyenda2->y();
    g.AltoCabecera = pctTitulo->height();
    QString error;
    const auto r = mdlFicherosGrafica::LeeGrafica(ruta, g, error);
    if (r == mdlFicherosGrafica::Resultado::NoAbierto) {
        // the file opened above: it is refused as a whole (not text, too large), and says why
        BorraGrafica();
        ui::MsgBox(error, ui::vbExclamation, " ");
        return false;
    }
    if (r == mdlFicherosGrafica::Resultado::Fallido) {
        // a damaged file is refused whole: the chart stays empty
        BorraGrafica();
        ui::MsgBox(error, ui::vbExclamation, " ");
        return false;
    }

    // a damage met anywhere in the loading (a check that passes it over, or a drawing of the chart
    // that emptied it, the window's own redraw included): the file's chart is not shown short
    bd::VigiaDanio vigia;
    const int avisosAntes = avisosDanio_;
    // what the file names and this database lacks is left out and listed afterwards
    QStringList omitidos;
    NumCurvas = 0;
    for (int i = 1; i <= g.NumCurvas && i <= kMaxCurvas; ++i) {
        const Curva& c = g.Curvas[i];
        QString falta;
        const bool deMuestreo = c.TipoDat_C == 3 || c.TipoDat_C == mdlGrafic::kCurvaAviso;
        if (BDg && deMuestreo) {
            if (!HayFila(*BDg, "SELECT CODPARCELA FROM D_PARCELAS WHERE CODPROVINCIA = " + mdlSQL::Texto(c.CodProv_C) +
                                   " AND CODTERMINO = " + mdlSQL::Texto(c.CodTerm_C) +
                                   " AND CODPARCELA = " + mdlSQL::Texto(c.CodParc_C)))
                falta = QString::fromUtf8("la parcela ") + c.CodParc_C;
            else if (mdlMuestreos::IndiceMuestreo(c.CodMuestr_C) <= 0)
                falta = QString::fromUtf8("el tipo de muestreo ") + c.CodMuestr_C;
            else if (!HayDatoMuestreo(c.CodMuestr_C, c.NoDato_C))
                falta = QString::fromUtf8("el dato %1 del muestreo %2").arg(c.NoDato_C).arg(c.CodMuestr_C);
        } else if (BDg && c.TipoDat_C == 4) {
            if (!HayFila(*BDg, "SELECT CODESTAC FROM ESTACIONES WHERE CODESTAC = " + mdlSQL::Texto(c.CodTerm_C)))
                falta = QString::fromUtf8("la estación ") + c.CodTerm_C;
            else if (!HayFila(gBDComun(), "SELECT CodDato FROM X_CLIMA WHERE CodDato = " + mdlSQL::Texto(c.CodMuestr_C)))
                falta = QString::fromUtf8("el dato de clima ") + c.CodMuestr_C;
        } else if (!deMuestreo && c.TipoDat_C != 4) {
            falta = QString::fromUtf8("un tipo de datos desconocido");
        }
        if (!falta.isEmpty()) {
            omitidos << QString::fromUtf8("Curva \"%1\": no existe %2").arg(c.Leyend_C, falta);
            continue;
        }
        ++NumCurvas;
        Curvas[NumCurvas] = c;
        Curvas[NumCurvas].Posic_C = c.Posic_C;
    }
    for (int i = 1; i <= 4; ++i) mdlGrafic::gTitulosEscala[i] = g.Titulos[i];
    NumSeriesOpc = 0;
    for (int s = 1; s <= g.NumSeriesOpc && s <= kMaxSeries; ++s) {
        const auto& serie = g.SeriesOpc[s];
        if (BDg && !HayFila(*BDg, "SELECT CODPARCELA FROM D_PARCELAS WHERE CODPROVINCIA = " + mdlSQL::Texto(serie.CodProv) +
                                      " AND CODTERMINO = " + mdlSQL::Texto(serie.CodTerm) +
                                      " AND CODPARCELA = " + mdlSQL::Texto(serie.CodParc))) {
            omitidos << QString::fromUtf8("Operaciones \"%1\": no existe la parcela %2").arg(serie.Leyenda, serie.CodParc);
            continue;
        }
        if (mdlMuestreos::IndiceOpc(serie.TipoOpc) <= 0) {
            omitidos << QString::fromUtf8("Operaciones \"%1\": no existe el tipo de operación %2")
                            .arg(serie.Leyenda, serie.TipoOpc);
            continue;
        }
        SeriesOpc[++NumSeriesOpc] = serie;
    }
    MesIni = g.MesIni;
    MesFin = g.MesFin;
    for (int i = 1; i <= 3; ++i) Cabeceras[i] = g.Cabeceras[i];
    pctLeyenda2->move(int(g.LeyendaIzq), int(g.LeyendaArriba));

    // a header of another height draws the chart again under it: over a damaged file the chart is
    // then emptied and said, and stays so
    if (g.AltoCabecera != pctTitulo->height()) {
        if (!CambiaAltoCabecera(g.AltoCabecera)) return false;
    } else {
        PintaCabecera();
    }
    if (pctLeyenda2->isVisible()) RefrescaCuadroLeyenda();
    if (NumCurvas > 3) {
        vsc1->setMaximum(NumCurvas - 3);
        vsc1->setValue(0);
    }
    QApplication::processEvents();
    // over a damaged file the chart is not shown short (emptied, and said)
    if (!Redibuja()) return false;
    if (vigia.Danio()) {
        BorraGrafica();
        danioGrafica_ = *vigia.Danio();
        if (avisosDanio_ == avisosAntes)
            ui::AvisaDanio(*vigia.Danio(), QString::fromUtf8("No se muestra la gráfica: estaría incompleta."));
        return false;
    }
    danioGrafica_.reset();   // the chart of the file, whole
    PonModo(false, false);
    // what the file held is what the chart shows now: nothing to lose yet (a part left out
    // makes it differ from the file, and closing asks)
    estadoGuardado_ = omitidos.isEmpty() ? EstadoGrafica() : QByteArray();
    if (!omitidos.isEmpty())
        ui::MsgBox(QString::fromUtf8("La gráfica se ha abierto sin lo que no existe en esta base de datos:\n") +
                       omitidos.join("\n"),
                   ui::vbInformation);
    return true;
}
