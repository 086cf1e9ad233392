// The printed field notebook: sheet driver, sheet rows and cover.
#include "notebook/print/ImpresionCuaderno.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/bd/ErroresArchivo.h"
#include "core/print/Superficie.h"
#include "core/print/mdlGrafic.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"
#include "notebook/mdlColumnasCuaderno.h"
#include "notebook/mdlConsultasFicha.h"
#include "notebook/mdlCuaderno.h"
#include "notebook/mdlCuadernoSumas.h"
#include "notebook/print/mdlFichasCuaderno.h"

using namespace mdlVariables;
using mdlValores::Nz;

namespace {

const QString kTimes = QStringLiteral("Times New Roman");
// The cover's texts keep this far from the sides of the page, in millimetres.
constexpr float kMargenPortada = 10;

// A column of the row; Null when the query has no such column (the filters read columns
// that only some sheets' queries have).
QVariant ValorFila(Recordset& fila, const QString& campo)
{
    try {
        return fila[campo].Value();
    } catch (const ErrorBD&) {
        return {};
    }
}
QString TextoFila(Recordset& fila, const QString& campo) { return Nz(ValorFila(fila, campo)); }

QString Fecha(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

VistaPrevia* ComoVista(Superficie& s) { return dynamic_cast<VistaPrevia*>(&s); }

// The smallest type a cell's text takes so that no word of it is split over two lines.
constexpr double kPuntosMinimosCelda = 6;

// Where a cell's text goes on several lines it breaks between words, never inside one: while its
// widest word is wider than the cell ('disponible' mm), the surface's type is made smaller (down
// to kPuntosMinimosCelda). Leaves the surface in the type found and returns the type it had.
double TipoSinPartirPalabras(Superficie& s, const QString& texto, double disponible)
{
    const double puntos = s.FontSize();
    // a number (no letter in it) is printed whole in smaller type where it is written
    if (std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetter(); })) return puntos;
    const double fx = gFactorX != 0.0f ? gFactorX : 1.0;
    const QStringList palabras = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto masAncha = [&] {
        double m = 0;
        for (const QString& p : palabras) m = std::max(m, s.TextWidth(p) / fx);
        return m;
    };
    for (double p = puntos - 0.5; p >= kPuntosMinimosCelda && masAncha() > disponible; p -= 0.5) s.setFontSize(p);
    return puntos;
}

// A text drawn whole at x within 'ancho' millimetres: in the surface's type when it fits, else
// in type made smaller until it does (never cut, and never over what stands to its right).
// Centred in that width when asked.
void ImprimeEnAncho(Superficie& s, float x, float y, const QString& texto, float ancho, bool centrado = false)
{
    const double puntos = s.FontSize();
    double p = puntos;
    const auto mide = [&] { return s.TextWidth(texto) / (gFactorX > 0 ? gFactorX : 1.0f); };
    while (p > 1 && mide() > ancho) {
        p = std::max(1.0, p - 0.25);
        s.setFontSize(p);
    }
    if (centrado) mdlStdModulo::ImprimeCentradoMM(s, texto, x, ancho, y);
    else mdlStdModulo::ImprimeMM(s, x, y, texto);
    if (p != puntos) s.setFontSize(puntos);
}

}   // namespace

// ---------------------------------------------------------------- catalogue and references

int ImpresionCuaderno::LeeListaFichas()
{
    codFichas_.clear();
    titulos_.clear();
    try {
        Recordset rs = gBDAux().AbreStatic(QStringLiteral("SELECT * FROM B_FICHAS_CE ORDER BY NORDEN "));
        for (; !rs.Eof(); rs.MoveNext()) {
            codFichas_ << Nz(rs["CODIGO"].Value());
            titulos_ << Nz(rs["TITULO"].Value());
        }
        if (codFichas_.isEmpty()) ui::MsgBox(QStringLiteral("No hay fichas de cuaderno en la base de datos auxiliar"));
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
    return codFichas_.size();
}

void ImpresionCuaderno::LeeReferenciasCE()
{
    refCE_ = {};
    try {
        Recordset rs = gBDComun().AbreStatic(QStringLiteral("SELECT * FROM CE_REF ORDER BY NORDEN, CODIGOOPC, NODATO "));
        for (; !rs.Eof(); rs.MoveNext()) {
            const int clase = mdlValores::CInt(rs["NORDEN"].Value());
            const int n = mdlValores::CInt(rs["NODATO"].Value());
            if (clase < 0 || clase > 5 || n < 1 || n > 7)
                throw ErrorBD(9, QStringLiteral("El subíndice está fuera del intervalo"));
            refCE_[clase][n][0] = Nz(rs["CODIGOOPC"].Value());
            refCE_[clase][n][1] = Nz(rs["CODDATO"].Value());
            refCE_[clase][n][2] = Nz(rs["CODDATO2"].Value());
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
}

QString ImpresionCuaderno::RefCE(int clase, int columna, int item) const
{
    if (clase < 0 || clase > 5 || columna < 0 || columna > 7 || item < 0 || item > 2) return {};
    return refCE_[clase][columna][item];
}

int ImpresionCuaderno::LeeColumnasFicha(const QString& codigo, const QString& /*tabla*/, int comun)
{
    BDatos& bd = comun == 1 ? gBDComun() : gBDAux();
    try {
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT * FROM X_FICHAS_CE ") + QStringLiteral("WHERE CODIGO = ") +
                                     mdlSQL::Texto(codigo) + QStringLiteral(" "));
        if (rs.Eof()) {
            ui::MsgBox(QStringLiteral("Error al leer BDatos auxiliar"), ui::vbExclamation);
            return 0;
        }
        const long n = rs.RecordCount();
        columnas_ = QVector<Columna>(static_cast<int>(n));
        for (; !rs.Eof(); rs.MoveNext()) {
            const int k = mdlValores::CInt(rs["NORDEN"].Value());
            if (k < 1 || k > n) return 0;
            Columna& c = columnas_[k - 1];
            c.columna = mdlValores::CInt(rs["COLUMNA"].Value());
            c.posicion = mdlValores::CInt(rs["POSICION"].Value());
            c.tabla = Nz(rs["TABLA"].Value());
            c.tipoDato = Nz(rs["TIPODATO"].Value());
            c.codDato = Nz(rs["CODDATO"].Value());
            c.iniCaract = static_cast<int>(mdlValores::NzNum(rs["INICARACT"].Value()));
            c.maxCaract = static_cast<int>(mdlValores::NzNum(rs["MAXCARACT"].Value()));
            c.esCodigo = static_cast<int>(mdlValores::NzNum(rs["ESCODIGO"].Value()));
            c.deCodigo = static_cast<int>(mdlValores::NzNum(rs["DECODIGO"].Value()));
        }
        return 1;
    } catch (const ErrorBD&) {
        return 0;
    }
}

// ---------------------------------------------------------------- period

void ImpresionCuaderno::PeriodoCampania(QDate& desde, QDate& hasta) const
{
    desde = QDate::fromString(gFechaIniCamp + QStringLiteral("/") + QString::number(anio_), QStringLiteral("dd/MM/yyyy"));
    if (!desde.isValid()) desde = QDate(anio_, 1, 1);
    hasta = QDate::fromString(mdlCampania::FechaFinCampania(anio_), QStringLiteral("dd/MM/yyyy"));
    if (!hasta.isValid()) hasta = QDate(anio_, 12, 31);
}

int ImpresionCuaderno::CompruebaPeriodo(const QDate& desde, const QDate& hasta)
{
    if (!desde.isValid() || !hasta.isValid()) return 0;
    if (hasta < desde) {
        ui::MsgBox(QStringLiteral("La fecha final de periodo debe ser mayor o igual a la fecha inicial"),
                   ui::vbInformation);
        return 0;
    }
    fechaDesde_ = desde;
    fechaHasta_ = hasta;
    diaJesDesde_ = mdlCampania::DiaJes(mdl_Fechas::FormatoDiaMes(desde.day(), desde.month()), desde.year());
    diaJesHasta_ = mdlCampania::DiaJes(mdl_Fechas::FormatoDiaMes(hasta.day(), hasta.month()), hasta.year());
    return 1;
}

// ---------------------------------------------------------------- printer documents

void ImpresionCuaderno::EmpiezaPaginaImpresora(Superficie& s)
{
    s.setOrientation(2);
    if (paginaPendiente_) {
        s.NewPage();
        paginaPendiente_ = false;
    }
    impresoraAbierta_ = true;
}

// End of one print job: its own document, or the next page of the run's single document.
void ImpresionCuaderno::FinTrabajo(Superficie& s)
{
    if (unDocumento) {
        paginaPendiente_ = true;
        impresoraAbierta_ = true;
        return;
    }
    s.EndDoc();
    impresoraAbierta_ = false;
    paginaPendiente_ = false;
}

void ImpresionCuaderno::TerminaImpresora(Superficie& s)
{
    if (impresoraAbierta_) s.EndDoc();
    impresoraAbierta_ = false;
    paginaPendiente_ = false;
}

bool ImpresionCuaderno::AbandonaImpresora(Superficie& s)
{
    const bool empezado = s.AbandonaDoc();
    impresoraAbierta_ = false;
    paginaPendiente_ = false;
    return empezado;
}

// ---------------------------------------------------------------- sheet driver

QString ImpresionCuaderno::TituloConPeriodo(const QString& codigo, const QString& titulo, bool dateRel) const
{
    if (!dateRel) return titulo;
    if ((codigo == QLatin1String("RIEGO") || codigo == QLatin1String("FERTILI")) && gCampaniaPartida)
        return titulo + QStringLiteral(" (a partir de la primera incorporación desde ") + Fecha(fechaDesde_) +
               QStringLiteral(")");
    return titulo + QStringLiteral(" entre ") + Fecha(fechaDesde_) + QStringLiteral(" - ") + Fecha(fechaHasta_);
}

ImpresionCuaderno::Resultado ImpresionCuaderno::ImprimeFichas(const QString& destino, Superficie& s,
                                                              const Eleccion& eleccion, const QDate& desde,
                                                              const QDate& hasta)
{
    const bool imp = destino == QLatin1String("Imp");
    const bool prev = destino == QLatin1String("Prev");
    if (imp) s.setOrientation(2);
    s.setScaleMode(Superficie::vbMillimeters);
    gFactorX = gFactorY = 1.0f;
    if (CompruebaPeriodo(desde, hasta) == 0) return Detenido;
    if (!bd_) return Detenido;

    for (int i = 1; i <= codFichas_.size(); ++i) {
        const QString c = codFichas_[i - 1];
        const bool elegida = prev ? i == eleccion.unaFicha : (eleccion.todas || eleccion.marcadas.contains(i));
        if (!elegida) continue;
        if (imp) s.setOrientation(2);
        // a sheet read over a damaged file stops the notebook, as any failed reading of it does,
        // even where a reading of one of its values passes the error over
        const bd::VigiaDanio vigia;
        mdlCuaderno::ParamFicha p;
        if (mdlCuaderno::LeeParamFicha(c, p) == 0) {
            ui::MsgBox(QStringLiteral("Error al leer parámetros ficha ") + c, ui::vbExclamation);
            return Detenido;
        }
        QString titulo = TituloConPeriodo(c, p.titulo, p.dateRel);
        const QString cabecera = QStringLiteral("Cuaderno Explotación: ") + codCuaderno_ + QStringLiteral(": ");
        if (c != QLatin1String("PRODUCT") && rotulo) rotulo(cabecera + titulo);
        if (!imp) {
            p.mrgX = 2;
            p.mrgY = prev ? 1 : 14;
        }
        mdlGrafic::PonFuente(s, kTimes, 10, false, false);
        altoTextoFila_ = mdlValores::CInt(s.TextHeight(QStringLiteral("X")));
        if (!imp) {
            const int filas = mdlCuaderno::FilasPorPagina(p.altF, p.altCab, p.altFila);
            if (p.altFila == 4.0f) p.altFila = 3.65f;
            else if (p.altFila == 8.0f) p.altFila = 7.3f;
            else if (p.altFila == 12.0f) p.altFila = 11.0f;
            p.altF = filas * p.altFila + p.altCab;
            // the document's page picture holds the whole sheet, its frame and what lies above it
            if (!prev)
                if (auto* v = ComoVista(s)) {
                    s.setScaleMode(Superficie::vbMillimeters);
                    v->AjustaAPagina(std::max(s.ScaleWidth(), static_cast<double>(p.mrgX + p.lngF + 3)),
                                     p.mrgY + p.altF + 3);
                }
        }
        desplLinea_[0] = 0;
        desplLinea_[1] = p.altFila / 2 - altoTextoFila_ / 2.0f;
        desplLinea_[2] = p.altFila - altoTextoFila_;
        if (c == QLatin1String("RIEGO") || c == QLatin1String("FERTILI") || c == QLatin1String("LLUVIA")) {
            mdlCuaderno::CreaTempOPC(*bd_, c, codCuaderno_, anio_);
            primerMes_ = 1;
            if (gCampaniaPartida) {
                const int m = static_cast<int>(mdlValores::Val(mdlValores::Mid(gFechaIniCamp, 4, 2)));
                if (c != QLatin1String("LLUVIA")) primerMes_ = mdlCuaderno::MesPrimeraOPC(*bd_);
                if (primerMes_ < m) primerMes_ = m;
            }
        }
        mdlConsultasFicha::DatosConsulta d;
        d.codCuaderno = codCuaderno_;
        d.anio = anio_;
        d.ciclo = ciclo_ > 0 ? ciclo_ : 1;
        d.diaJesDesde = diaJesDesde_;
        d.diaJesHasta = diaJesHasta_;

        int r = 1;
        try {
            if (c == QLatin1String("PLANOS")) {
                // a plan ends its own print job, or is a page of the document
                const int n = mdlCuaderno::ImprimePlanos(
                    *bd_, destino, s, paginaPedida, codCuaderno_, titulo, p.mrgX, p.mrgY, p.lngF, p.altF,
                    [this, &s, imp] {
                        if (imp) FinTrabajo(s);
                        else if (pegaPagina) pegaPagina();
                    },
                    [this, &s] { EmpiezaPaginaImpresora(s); });
                if (prev) {
                    if (n > 0 && n == paginaPedida) paginaDibujada = paginaPedida;
                    else if (n > 0) paginaPedida = paginaDibujada;
                    else return FichaVacia;
                }
                continue;
            }
            QString sql;
            if (c == QLatin1String("PRODUCT")) {
                titulo = QStringLiteral("PRODUCTOS UTILIZADOS ") + QStringLiteral(" entre ") + Fecha(fechaDesde_) +
                         QStringLiteral(" - ") + Fecha(fechaHasta_);
                if (rotulo) rotulo(cabecera + titulo);
                // The products are matched by the commercial name and active substance of the
                // product lines.
                sql = mdlConsultasFicha::SQLFicha(d, p.tipo, c, QStringLiteral("DATO3"), QStringLiteral("DATO4"),
                                                  p.campoAux3, p.campoAux4, RefCE(0, 5, 0));
            } else {
                sql = mdlConsultasFicha::SQLFicha(d, p.tipo, c, p.campoAux, p.campoAux2, p.campoAux3, p.campoAux4,
                                                  p.tabla);
            }
            r = DibujaDatosFicha(destino, s, sql, paginaPedida, p.tabla, c, p.campoAux, p.campoAux2, p.campoAux3,
                                 p.campoAux4, p.codLineas, titulo, p.mrgX, p.mrgY, p.lngF, p.altF, p.altCab, p.altFila,
                                 10, p.comun);
            vigia.Comprueba();
        } catch (const ErrorBD& e) {
            // A layout that names a column its query lacks, or a damaged file: the sheet cannot
            // be drawn whole.
            ui::MsgBox(QStringLiteral("Error al imprimir la ficha ") + titulo + QStringLiteral(":\n") + e.descripcion,
                       ui::vbExclamation);
            return Detenido;   // the caller gives the printer's document up
        }
        if (r == -1) {
            if (p.tipo == QLatin1String("RELPARC")) {
                ui::MsgBox(QStringLiteral("No hay parcelas vinculadas a este cuaderno"), ui::vbExclamation);
                return SinParcelas;
            }
            if (prev) {
                if (auto* v = ComoVista(s)) v->Cls();
                ui::MsgBox(QStringLiteral("No hay fichas abiertas de \r") + titulo +
                               QStringLiteral("\ren las parcelas de este cuaderno"),
                           ui::vbInformation);
                return FichaVacia;
            }
        }
    }
    return Terminado;
}

// ---------------------------------------------------------------- sheet rows

QString ImpresionCuaderno::ExtraeDosUltimasCifras(const QString& texto)
{
    if (texto.size() <= 2) return {};
    const QString dos = texto.right(2);
    return (dos[0].isDigit() && dos[1].isDigit()) ? dos : QString();
}

bool ImpresionCuaderno::SitioCelda(int numColumna, int posicion, float mrgX, float& x, float& w, int& linea,
                                   QString& alineacion) const
{
    if (numColumna < 1 || numColumna > columnas_.size()) return false;
    if (posicion < 1 || posicion > 12) return false;
    const int regla = columnas_[numColumna - 1].columna;
    if (regla < 1 || regla >= static_cast<int>(mdlCuaderno::gPosLineasV.size())) return false;
    const float x0 = mdlCuaderno::gPosLineasV[static_cast<size_t>(regla - 1)];
    w = mdlCuaderno::gPosLineasV[static_cast<size_t>(regla)] - x0;
    x = mrgX + x0;
    if (posicion <= 9) {
        linea = (posicion - 1) / 3;
        static const char* const kAlin[3] = {"JIzda", "Centro", "JDcha"};
        alineacion = QString::fromLatin1(kAlin[(posicion - 1) % 3]);
    } else {
        linea = posicion - 10;
        alineacion = QStringLiteral("JIzda");
        x += w / 2;
    }
    return true;
}

QStringList ImpresionCuaderno::LineasCelda(Superficie& s, const QString& texto, int numColumna, int posicion) const
{
    float x = 0, w = 0;
    int linea = 0;
    QString alineacion;
    if (!SitioCelda(numColumna, posicion, 0, x, w, linea, alineacion)) return {texto};
    // as many lines as the text needs: a value of the notebook is never cut, nor a word of it
    const double puntos = TipoSinPartirPalabras(s, texto, w - 1);
    const QStringList lineas = mdlStdModulo::LineasTexto(s, texto, 1, w, std::numeric_limits<int>::max());
    s.setFontSize(puntos);
    return lineas;
}

int ImpresionCuaderno::FilasExtraCelda(int lineas, float altFila, int filasPag) const
{
    if (lineas <= 1 || altFila <= 0) return 0;
    // the lines and a millimetre of air within the grown row; two lines take two rows
    const int filas = static_cast<int>(std::ceil((lineas * altoTextoFila_ + 1.0f) / altFila));
    return std::clamp(filas - 1, 1, std::max(1, filasPag - 1));
}

void ImpresionCuaderno::EscribeCelda(Superficie& s, const QString& texto, int numColumna, int posicion, float mrgX,
                                     float y, float altoFila)
{
    float x = 0, w = 0;
    int linea = 0;
    QString alineacion;
    if (!SitioCelda(numColumna, posicion, mrgX, x, w, linea, alineacion)) return;
    const float ancho = w;
    // a word too wide for the cell is written in smaller type, never split nor cut
    const double puntos = TipoSinPartirPalabras(s, texto, ancho - 1);
    if (altoFila <= 0) {
        mdlStdModulo::ImprimeAlineadoMM(s, true, alineacion, texto, x, 1, 1, ancho, y + desplLinea_[linea]);
    } else {
        // a grown row: its first, middle and last lines; a text of several lines around the middle
        const float t = static_cast<float>(altoTextoFila_);
        const QStringList lineas = LineasCelda(s, texto, numColumna, posicion);
        if (lineas.size() > 1) {
            const float arriba = y + altoFila / 2 - lineas.size() * t / 2;
            for (int k = 0; k < lineas.size(); ++k)
                mdlStdModulo::ImprimeAlineadoMM(s, true, alineacion, lineas[k], x, 1, 1, ancho, arriba + k * t);
        } else {
            const float despl[3] = {0, altoFila / 2 - t / 2, altoFila - t};
            mdlStdModulo::ImprimeAlineadoMM(s, true, alineacion, texto, x, 1, 1, ancho, y + despl[linea]);
        }
    }
    s.setFontSize(puntos);
}

int ImpresionCuaderno::DibujaDatosFicha(const QString& destino, Superficie& s, const QString& sql, int& pagina,
                                        const QString& tabla, const QString& codigo, const QString& campoAux,
                                        const QString& campoAux2, const QString& campoAux3,
                                        const QString& /*campoAux4*/, const QString& codLineas,
                                        const QString& titulo, float mrgX, float mrgY, float lngF, float altF,
                                        float altCab, float altFila, int tamFuente, int comun)
{
    const bool imp = destino == QLatin1String("Imp");
    const bool prev = destino == QLatin1String("Prev");
    const bool doc = destino == QLatin1String("Doc");
    const int filasPag = mdlCuaderno::FilasPorPagina(altF, altCab, altFila);
    if (LeeColumnasFicha(codigo, tabla, comun) == 0) {
        ui::MsgBox(QStringLiteral("Error al leer parámetros datos ficha ") + titulo, ui::vbExclamation);
        return 0;
    }
    // the sheet stops at the first row read over a damaged file: no row after it is drawn
    const bd::VigiaDanio vigia;
    Recordset rs = bd_->AbreStatic(sql);
    if (rs.Eof()) return -1;
    // the rows are measured against this sheet's columns from the first one on, before the
    // sheet's first page (which draws them) is begun
    mdlCuaderno::LeePosLineasV(codLineas, lngF, comun);

    int fila = 0, pag = 1;
    QString parcAnt;
    QString huecos[6];
    QString abreviatura;
    int clase = 0;
    float totalLluvia = 0;
    mdlColumnasCuaderno::HuecosFertil fertil;
    mdlColumnasCuaderno::ContextoFila ctx;
    ctx.bd = bd_;
    ctx.ficha = codigo;
    ctx.anio = anio_;
    ctx.diaJesDesde = diaJesDesde_;
    ctx.diaJesHasta = diaJesHasta_;
    ctx.campoAux2 = campoAux2;
    ctx.campoAux3 = campoAux3;
    const QString anioCuaderno = mdlValores::Mid(codCuaderno_, 13, 2);
    // The irrigation and fertiliser sheets laid out by months print one row per parcel, whose
    // monthly columns add up all its records; laid out as a list of records, they print each.
    const bool mensual = std::any_of(columnas_.cbegin(), columnas_.cend(), [](const Columna& col) {
        return col.tabla == QLatin1String("SUMAOPC") || col.tabla == QLatin1String("~FERTILI");
    });
    const bool porParcela = codigo == QLatin1String("FERTILI") || codigo == QLatin1String("RIEGO");
    const bool parcelaUnica = porParcela && mensual;
    // A page ends (full, or a grown row does not fit in what is left): the printer's next drawing
    // starts a new page, the document takes the picture, the preview counts it. True when the
    // preview has drawn the page asked for and stops.
    const auto acabaPagina = [&] {
        if (imp) {
            paginaPendiente_ = true;
        } else if (doc) {
            if (pegaPagina) pegaPagina();
        } else if (pag == pagina) {
            fila = 0;
            return true;
        } else {
            ++pag;
        }
        fila = 0;
        return false;
    };

    for (; !rs.Eof(); rs.MoveNext()) {
        vigia.Comprueba();
        // Rows a sheet leaves out, and what a row needs before its cells.
        bool imprimir = true;
        if (porParcela || codigo == QLatin1String("SIEMBRA")) {
            ctx.codProvincia = TextoFila(rs, QStringLiteral("CODPROVINCIA"));
            ctx.codTermino = TextoFila(rs, QStringLiteral("CODTERMINO"));
            ctx.codParcela = TextoFila(rs, QStringLiteral("CODPARCELA"));
            const QVariant cpce = ValorFila(rs, QStringLiteral("CODPARCCE"));
            if (!cpce.isNull() && Nz(cpce) == parcAnt) imprimir = false;
        } else if (codigo == QLatin1String("PLANTAC") && gCultivo != QLatin1String("Fresa")) {
            const QVariant v = rs[campoAux.mid(1)].Value();
            if (v.isNull() || ExtraeDosUltimasCifras(Nz(v)) != anioCuaderno) imprimir = false;
        } else if (codigo == QLatin1String("LLUVIA")) {
            totalLluvia = 0;
            parcAnt = mdlFunciones::LeeDato(*bd_, QStringLiteral("ESTACIONES"), QStringLiteral("DesEstac"),
                                            TextoFila(rs, QStringLiteral("ESPECIAL")), {}, {}, 0, QStringLiteral("CodEstac"));
        } else if (codigo == QLatin1String("TRATAM")) {
            mdlColumnasCuaderno::TipoTratamientoFila(rs, abreviatura, clase);
        } else if (codigo == QLatin1String("FERTILN")) {
            // a nitrogen that reads as 0 is no nitrogen; one written with its unit ("60 UF") is
            // printed as stored
            const QVariant n = rs[QStringLiteral("DATO7")].Value();
            if (mdlValores::IsNumeric(n) && mdlValores::CSng(n) == 0.0f) imprimir = false;
        }
        if (!imprimir) continue;
        if (parcelaUnica) parcAnt = TextoFila(rs, QStringLiteral("CODPARCCE"));

        // The row's cells. A row takes one row of the sheet, more for an analysis record's
        // extra lines, and two when a text does not fit its cell on one line.
        struct Celda {
            int n, posicion;
            QString texto;
            float dy;       // below the row's top (the analysis record's extra rows)
            bool propia;    // an ordinary cell, which may take two lines
        };
        QList<Celda> celdas;
        int filasExtra = 0;
        int lineasCelda = 1;   // lines of the ordinary cell that needs most
        mdlGrafic::PonFuente(s, kTimes, tamFuente, false, false);   // the cells are measured as drawn
        for (int j = 0; j < columnas_.size(); ++j) {
            const Columna& col = columnas_[j];
            const int n = j + 1;
            QString texto = QStringLiteral("-");
            QStringList varios;   // a column drawn on the three text lines of the row
            if (col.tabla == tabla) {
                bool calculada = false;
                const QString t = mdlColumnasCuaderno::TextoCalculado(ctx, rs, col.codDato, calculada);
                if (col.codDato == QLatin1String("DATOVT")) {
                    const auto elementos = mdlColumnasCuaderno::ElementosAnalisis(rs);
                    for (const auto& e : elementos) {
                        filasExtra = std::max(filasExtra, e.filaExtra);
                        for (int k = 0; k < 4; ++k)
                            celdas << Celda{n + k, e.posicion, e.textos[k], e.filaExtra * altFila, false};
                    }
                } else if (calculada) {
                    texto = t;
                } else {
                    const QVariant v = rs[col.codDato].Value();
                    if (v.isNull()) {
                        texto = QStringLiteral("---");
                    } else if (col.codDato == QLatin1String("TERMCATAS")) {
                        texto = TextoFila(rs, QStringLiteral("CODPROVINCIA")) + QStringLiteral("-") + Nz(v) +
                                QStringLiteral("-") + TextoFila(rs, QStringLiteral("CODPARCELA"));
                    } else if (col.codDato == QLatin1String("DIAJES")) {
                        if (codigo == QLatin1String("TRATAM") &&
                            mdlValores::Mid(TextoFila(rs, QStringLiteral("TIPOMUESTREO")), 6, 1) == QLatin1String("P"))
                            texto = QStringLiteral("---");
                        else
                            texto = mdlCampania::FechaDeDiaJes(mdlValores::CLng(v),
                                                               tabla == QLatin1String("D_ANALISIS") ? 2 : 1);
                    } else {
                        texto = mdlValores::CStr(v);
                        if (col.iniCaract > 0) texto = mdlValores::Mid(texto, col.iniCaract, col.maxCaract);
                    }
                    // the reference-parcel mark ("(X - Parcela de referencia)") prints shortened;
                    // any other text, whatever its ending, prints as written
                    if (mdlValores::Trim(texto).isEmpty()) texto = QStringLiteral("---");
                    else if (texto.endsWith(QLatin1String("Parcela de referencia)"), Qt::CaseInsensitive))
                        texto = QStringLiteral("Parc. Ref.");
                }
            } else if (col.tabla == QLatin1String("D_AGENDA")) {
                const QString clave = (col.deCodigo >= 1 && col.deCodigo <= 5) ? huecos[col.deCodigo] : QString();
                texto = mdlFunciones::LeeDato(*bd_, QStringLiteral("D_AGENDA"), QStringLiteral("CODIGO"), clave, {}, {},
                                              0, col.codDato);
                if (col.codDato == QLatin1String("DATO6")) {
                    const QString otro = mdlFunciones::LeeDato(*bd_, QStringLiteral("D_AGENDA"),
                                                               QStringLiteral("CODIGO"), clave, {}, {}, 0,
                                                               QStringLiteral("DATO7"));
                    if (!otro.isEmpty()) texto += QStringLiteral(" (") + otro + QStringLiteral(" )");
                }
                if (texto.isEmpty()) texto = QStringLiteral("---");
            } else if (col.tabla == QLatin1String("~TRATAM")) {
                const int num = mdlColumnasCuaderno::NumColumnaTratam(col.codDato);
                texto = mdlColumnasCuaderno::TextoTratam(*bd_, rs, col.codDato, abreviatura, RefCE(clase, num, 1),
                                                         RefCE(clase, num, 2));
            } else if (col.tabla == QLatin1String("~FERTILI")) {
                if (col.esCodigo == 1 && j + 1 < columnas_.size())
                    mdlColumnasCuaderno::LeeFertilizacionesParcela(*bd_, ctx.codProvincia, ctx.codTermino,
                                                                   ctx.codParcela, anio_, col.codDato,
                                                                   columnas_[j + 1].codDato, fertil);
                if (codigo == QLatin1String("FERTILI")) varios = mdlColumnasCuaderno::TextosFertili(fertil, col.esCodigo);
            } else if (col.tabla == QLatin1String("SUMAOPC")) {
                const QStringList t = mdlColumnasCuaderno::TextosSumaOpc(ctx, col.codDato, col.iniCaract, primerMes_,
                                                                        parcAnt, totalLluvia);
                if (t.size() == 3) varios = t;
                else if (!t.isEmpty()) texto = t.first();
            }
            if (col.esCodigo >= 1 && col.esCodigo <= 5) huecos[col.esCodigo] = texto;
            if (col.codDato == QLatin1String("DATOVT") || col.codDato == QLatin1String("DATOVT2")) continue;
            if (!varios.isEmpty()) {
                for (int k = 0; k < varios.size(); ++k) celdas << Celda{n, col.posicion + 3 * k, varios[k], 0, false};
            } else {
                celdas << Celda{n, col.posicion, texto, 0, true};
                lineasCelda = std::max(lineasCelda, int(LineasCelda(s, texto, n, col.posicion).size()));
            }
        }
        const bool crece = lineasCelda > 1;
        const int extra = std::max(filasExtra, FilasExtraCelda(lineasCelda, altFila, filasPag));

        // A grown row that would run past the sheet's last row goes to the next page.
        if (crece && fila > 0 && fila + extra > filasPag - 1) {
            if (!prev || pag == pagina) mdlCuaderno::DibujaReglasFila(destino, s, mrgX, mrgY, lngF, altCab, altFila,
                                                                      fila + 1, filasPag);
            if (acabaPagina()) break;
        }

        const bool dibuja = !prev || pag == pagina;
        if (fila == 0 && dibuja) {
            if (!imp) {
                if (auto* v = ComoVista(s)) v->Cls();
                s.setScaleMode(Superficie::vbMillimeters);
                paginaDibujada = pag;
            } else {
                EmpiezaPaginaImpresora(s);
            }
            mdlCuaderno::DibujaFicha(destino, s, codigo, codLineas, codCuaderno_, titulo, mrgX, mrgY, lngF, altF,
                                     altCab, altFila, comun, primerMes_, false);
            if (gCultivo == QLatin1String("Arroz") &&
                (codigo == QLatin1String("PRODUCT") || codigo == QLatin1String("TRATAM"))) {
                const QString nota = QStringLiteral("(AE) = Autorización excepcional");
                if (prev) mdlStdModulo::ImprimeMM(s, mrgX + 3, altF + mrgY + 1, nota);
                else mdlCuaderno::EscribeEnFila(s, destino, nota, mrgX + lngF - 47, mrgY - 8, 1);
            }
            mdlGrafic::PonFuente(s, kTimes, tamFuente, false, false);
        }

        if (dibuja) {
            const float y = fila * altFila + (altCab + mrgY);
            const float alto = crece ? (extra + 1) * altFila : 0;
            for (const Celda& c : celdas) EscribeCelda(s, c.texto, c.n, c.posicion, mrgX, y + c.dy, c.propia ? alto : 0);
            // the rule under the row, unless it is the sheet's bottom
            mdlCuaderno::DibujaReglasFila(destino, s, mrgX, mrgY, lngF, altCab, altFila, fila + extra + 1,
                                          std::min(fila + extra + 2, filasPag));
            mdlGrafic::PonFuente(s, kTimes, tamFuente, false, false);
        }
        fila += extra;

        if (fila >= filasPag - 1) {
            if (acabaPagina()) break;
        } else {
            ++fila;
        }
    }

    // the rules of the rows left empty on the last page drawn
    if (fila > 0 && (!prev || pag == pagina))
        mdlCuaderno::DibujaReglasFila(destino, s, mrgX, mrgY, lngF, altCab, altFila, fila + 1, filasPag);
    if (imp) {
        if (fila > 0) FinTrabajo(s);
        else QCoreApplication::processEvents();
    } else if (doc) {
        if (fila > 0 && pegaPagina) pegaPagina();
    } else if (pagina != paginaDibujada) {
        pagina = paginaDibujada;
    }
    return 1;
}

// ---------------------------------------------------------------- cover

QString ImpresionCuaderno::LeeOrdenVersion(BDatos& bd)
{
    try {
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT * FROM 0VERSION "));
        if (rs.Eof()) return {};
        rs.MoveLast();
        return Nz(rs["ORDEN"].Value());
    } catch (const ErrorBD&) {
        return {};
    }
}

QImage ImpresionCuaderno::LogoIncorporado()
{
    // A pale green disc with "P.I." beside the words: the integrated-production mark, shown by
    // the notebook window and printed on the cover.
    QImage img(240, 160, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0, 120, 40), 6));
    g.setBrush(QColor(200, 235, 200));
    g.drawEllipse(QRect(10, 10, 140, 140));
    QFont f(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
    g.setFont(f);
    g.setPen(QColor(0, 100, 30));
    g.drawText(QRect(10, 10, 140, 140), Qt::AlignCenter, QStringLiteral("P.I."));
    f.setPointSize(12);
    g.setFont(f);
    g.drawText(QRect(150, 40, 90, 80), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Producción Integrada"));
    g.end();
    return img;
}

QString ImpresionCuaderno::DatoCabecera(int n) const
{
    if (cabecera_.contains(n)) return cabecera_.value(n);
    if (!bd_) return {};
    return mdlFunciones::LeeDato(*bd_, QStringLiteral("D_CUADERNOS"), QStringLiteral("CODIGO"), codCuaderno_, {}, {}, 0,
                                 QStringLiteral("DATO") + QString::number(n));
}

void ImpresionCuaderno::ProducePortada(const QString& destino, Superficie& s)
{
    s.setScaleMode(Superficie::vbMillimeters);
    gFactorX = gFactorY = 1.0f;
    if (destino == QLatin1String("Imp")) {
        s.setOrientation(1);
        if (paginaPendiente_) {
            s.NewPage();
            paginaPendiente_ = false;
        }
        impresoraAbierta_ = true;
        anchoPagina_ = static_cast<float>(s.Width() * 25.4 / 1440.0);
        altoPagina_ = static_cast<float>(s.Height() * 25.4 / 1440.0);
        s.setScaleMode(Superficie::vbMillimeters);
    } else {
        anchoPagina_ = static_cast<float>(s.ScaleWidth());
        altoPagina_ = static_cast<float>(s.ScaleHeight());
    }
    ImprimePortada(s);
    if (destino == QLatin1String("Imp")) FinTrabajo(s);
}

void ImpresionCuaderno::ImprimePortada(Superficie& s)
{
    using mdlStdModulo::ImprimeCentradoMM;
    using mdlStdModulo::ImprimeMM;
    const float W = anchoPagina_;

    // Logo: as the window shows it (fitted into 3150 x 2025 twips), at 90 twips a millimetre.
    const QImage logo = logo_.isNull() ? LogoIncorporado() : logo_;
    if (!logo.isNull()) {
        const double wt = logo.width() * 15.0, ht = logo.height() * 15.0;
        const double f = std::min(3150.0 / wt, 2025.0 / ht);
        const float w = static_cast<float>(wt * f / 90.0), h = static_cast<float>(ht * f / 90.0);
        const int x = mdlValores::CInt((W - w) / 2.0);
        const int y = mdlValores::CInt((41.0 - h) / 2.0 + 20.0);
        s.PaintPicture(logo, x, y, w, h);
    }

    mdlGrafic::PonFuente(s, QStringLiteral("Arial"), 18, false, false);
    ImprimeCentradoMM(s, QStringLiteral("CUADERNO DE EXPLOTACIÓN"), 0, W, 58);
    ImprimeCentradoMM(s, QStringLiteral("DE PRODUCCIÓN INTEGRADA"), 0, W, 64);
    mdlGrafic::PonFuente(s, QStringLiteral("Arial"), 10, true, false);
    ImprimeEnAncho(s, kMargenPortada, 71, orden_, W - 2 * kMargenPortada, true);
    mdlGrafic::PonFuente(s, kTimes, 18, false, true);
    ImprimeCentradoMM(s, codCuaderno_, 0, W, 78);
    mdlGrafic::PonFuente(s, QStringLiteral("Arial"), 16, false, false);
    const QString cultivo = gCultivo == QLatin1String("Melocoton")
                                ? QStringLiteral("FRUTALES DE HUESO: MELOCOTONERO Y CIRUELO")
                                : QStringLiteral("CULTIVO: ") + gDescCultivo.toUpper();
    ImprimeCentradoMM(s, cultivo, 0, W, 86);

    static const float Y[6] = {0, 98, 134, 170, 206, 242};
    static const char* const kRotulos[6] = {"", "Operador de Producción Integrada", "Perteneciente a la Explotación",
                                            "Titular de la explotación", "Servicio Técnico Responsable",
                                            "Empresa de Certificación"};
    mdlGrafic::PonFuente(s, kTimes, 8, false, true);
    float th = static_cast<float>(1.1 * s.TextHeight(QStringLiteral("P")));
    s.setFillStyle(1);
    s.setDrawWidth(2);
    for (int k = 1; k <= 5; ++k) {
        s.Line(22, Y[k], 188, Y[k] + 29, Qt::black, Superficie::Caja);
        ImprimeMM(s, 27, Y[k] - th - 0.5f, QString::fromUtf8(kRotulos[k]));
    }

    mdlGrafic::PonFuente(s, kTimes, 8, false, false);
    th = static_cast<float>(1.1 * s.TextHeight(QStringLiteral("P")));
    // The lines of the blocks are gathered first: a long value runs past its frame, as far as the
    // next text of its line or the page's margin, and in smaller type where it needs more room.
    struct Linea {
        int bloque, n;
        float x;
        QString texto;
    };
    QList<Linea> lineas;
    auto linea = [&](int bloque, int n, float x, const QString& etiqueta, const QString& valor) {
        lineas.append({bloque, n, x, etiqueta + valor});
    };
    // A card of the agenda: its column, empty when there is none.
    auto ficha = [&](const QString& codigo, int tipo, const char* campo) {
        if (!bd_) return QString();
        return mdlFunciones::LeeDato(*bd_, QStringLiteral("D_AGENDA"), QStringLiteral("CODIGO"), codigo,
                                     QStringLiteral("TIPODATO"), {}, tipo, QString::fromLatin1(campo));
    };
    const QString c1 = DatoCabecera(1), c2 = DatoCabecera(2), c3 = DatoCabecera(3), c5 = DatoCabecera(5),
                  c6 = DatoCabecera(6), c7 = DatoCabecera(7), c8 = DatoCabecera(8);

    linea(1, 1, 26, QStringLiteral("NOMBRE: "), ficha(c1, 22, "DATO1"));
    linea(1, 2, 26, QStringLiteral("CIF: "), ficha(c1, 22, "DATO4"));
    linea(1, 3, 26, QStringLiteral("DIRECCIÓN: "), ficha(c1, 22, "DATO5"));
    linea(1, 4, 26, QStringLiteral("Nº Inscripción en Registro Operadores P.I.: "), c1);
    linea(1, 5, 26, QStringLiteral("Tfno: "), ficha(c1, 22, "DATO8"));
    linea(1, 1, 110, QStringLiteral("Es un API: "), c2);
    linea(1, 5, 60, QStringLiteral("Fax: "), ficha(c1, 22, "DATO10"));

    linea(2, 1, 26, QStringLiteral("CÓDIGO: "), codCuaderno_.mid(15));
    linea(2, 2, 26, QStringLiteral("NOMBRE: "), c3);

    linea(3, 1, 26, QStringLiteral("NOMBRE: "), c3);
    linea(3, 2, 26, QStringLiteral("NIF/CIF: "), ficha(c3, 3, "DATO4"));
    linea(3, 3, 26, QStringLiteral("DIRECCIÓN: "), ficha(c3, 3, "DATO5"));
    linea(3, 3, 110, QStringLiteral("LOCALIDAD: "), ficha(c3, 3, "DATO6"));
    linea(3, 4, 26, QStringLiteral("PROVINCIA: "), ficha(c3, 3, "DATO7"));
    linea(3, 5, 26, QStringLiteral("Tfno: "), ficha(c3, 3, "DATO8"));
    linea(3, 5, 60, QStringLiteral("Fax: "), ficha(c3, 3, "DATO10"));
    linea(3, 5, 110, QStringLiteral("Correo electrónico: "), ficha(c3, 3, "DATO11"));

    linea(4, 1, 26, QStringLiteral("TIPO: "), c5);
    linea(4, 2, 26, QStringLiteral("NOMBRE DE LA EMPRESA: "),
          c6 + QStringLiteral("     NIF/CIF: ") + ficha(c6, 23, "DATO4"));
    linea(4, 4, 26, QStringLiteral("NOMBRE DEL TÉCNICO: "),
          c7 + QStringLiteral("     NIF/CIF: ") + ficha(c7, 2, "DATO4"));
    linea(4, 5, 26, QStringLiteral("Tfno: "), ficha(c7, 2, "DATO8"));

    linea(5, 1, 26, QStringLiteral("NOMBRE: "), c8);
    linea(5, 2, 26, QStringLiteral("NIF: "), ficha(c8, 6, "DATO4"));
    linea(5, 3, 26, QStringLiteral("DIRECCIÓN: "), ficha(c8, 6, "DATO5"));
    linea(5, 3, 110, QStringLiteral("LOCALIDAD: "), ficha(c8, 6, "DATO6"));
    linea(5, 4, 26, QStringLiteral("Nº DE INSCRIPCIÓN: "), ficha(c8, 6, "DATO1"));

    for (const Linea& l : lineas) {
        float hasta = W - kMargenPortada;
        for (const Linea& otra : lineas)
            if (otra.bloque == l.bloque && otra.n == l.n && otra.x > l.x) hasta = std::min(hasta, otra.x - 2);
        ImprimeEnAncho(s, l.x, Y[l.bloque] + l.n * th + 1.5f, l.texto, hasta - l.x);
    }
}
