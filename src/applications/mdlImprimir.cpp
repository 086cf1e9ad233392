#include "mdlImprimir.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "applications/clAplicacion.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "notebook/mdlCuaderno.h"

namespace {

const QString kFuente = QStringLiteral("Times New Roman");
// The smallest type the header's free text takes to stay whole above the title.
constexpr double kPuntosMinimosTextoLibre = 6;

// Millimetre measures of the page are rounded with an exact half going to the even number.
double Redondo(double v) { return std::nearbyint(v); }

// Value of a column of the parcel row as text; a column the crop does not have, or Null, is empty.
QString CampoParcela(Recordset& rs, const QString& columna)
{
    if (columna.isEmpty()) return {};
    const QVariant v = rs[columna].Value();
    return v.isNull() ? QString() : v.toString();
}

QString ColumnaDato(int numero) { return numero >= 1 ? QStringLiteral("DATO") + QString::number(numero) : QString(); }

// Tax number (DATO4) or name (DATO1) of a contact card; empty when there is none.
QString DatoAgenda(BDatos& bd, const QString& codigo, const QString& campo)
{
    if (codigo.isEmpty()) return {};
    return mdlFunciones::LeeDato(bd, QStringLiteral("D_AGENDA"), QStringLiteral("CODIGO"), codigo, QString(), QString(), 0,
                                 campo);
}

// Box with its top-left corner at x, y (millimetres), black outline, not filled.
void Rectangulo(Superficie& s, double x, double y, double ancho, double alto)
{
    const double fx = mdlVariables::gFactorX, fy = mdlVariables::gFactorY;
    const int relleno = s.FillStyle();
    s.setFillStyle(1);
    s.Line(x * fx, y * fy, (x + ancho) * fx, (y + alto) * fy, QColor(Qt::black), Superficie::Caja);
    s.setFillStyle(relleno);
}

void TextoMM(Superficie& s, double x, double y, const QString& texto)
{
    mdlStdModulo::ImprimeMM(s, static_cast<float>(x), static_cast<float>(y), texto);
}

// Height of "P" in the surface's current font, in millimetres.
double AltoP(Superficie& s)
{
    const double f = mdlVariables::gFactorY != 0.0f ? mdlVariables::gFactorY : 1.0;
    return s.TextHeight(QStringLiteral("P")) / f;
}

QStringList LineasSeguridad()
{
    return {
        QStringLiteral("Todas las actuaciones que se han detallado anteriormente deberán seguir las indicaciones que establece la nueva normativa sobre SEGURIDAD EN EL"),
        QStringLiteral("TRABAJO, que son de OBLIGADO CUMPLIMIENTO, según ley 31/1995 de 8 de Noviembre de Prevención de Riesgos Laborales y el Reglamento de"),
        QStringLiteral("los Servicios de Prevención de 31 de Enero de 1997."),
        QStringLiteral("Para un EMPLEO SEGURO Y CORRECTO DE FITOSANITARIOS SE RECOMIENDA cumplir estrictamente lo expuesto en la ORDEN TÉCNICA."),
        QStringLiteral("USAR.- guantes, gafas, mascarillas, ropa de protección adecuada, NO BEBER NI FUMAR durante la aplicación, no inhalar los vapores."),
        QStringLiteral("LAVARSE con agua y jabón inmediatamente después de cada aplicación, cambiarse la ropa."),
        QStringLiteral("En caso de INTOXICACIÓN, llamar al ") + mdlImprimir::gTelefonoToxicologia +
            QStringLiteral(" (Instituto toxicológico) ten a mano el envase. Conservar los restos en el envase original"),
        QStringLiteral("RESPETAR LOS PLAZOS DE SEGURIDAD."),
        QStringLiteral("Mantener los fitosanitarios en lugares adecuados, fuera del alcance de los niños y personal no cualificado."),
        QStringLiteral("Los fitosanitarios sólo deben ser manejados por PERSONAL CUALIFICADO Y AUTORIZADO."),
    };
}

// Where the lines of an order land on the sheets. Each text keeps its own cell, from its x to the
// place where the next text of its line starts (or the frame's right edge); a text wider than its
// cell goes on further lines under it, and everything below moves down by what it added. A part
// of the order that would run past the sheet's bottom starts a new sheet (on the preview box, the
// next page drawn under the first).
class Maqueta {
public:
    // One text of a line, from x to xFin (millimetres).
    struct Celda {
        double x, xFin;
        QString texto;
    };

    Maqueta(Superficie& s, bool vista, double altoPagina, double h) : s_(s), vista_(vista), alto_(altoPagina), h_(h) {}

    // A y of the order's fixed layout where it lands now.
    double Y(double y) const { return y + desplaza_; }
    int Paginas() const { return pagina_; }

    // The lines of a text in its cell.
    QStringList Lineas(const Celda& c) const
    {
        if (c.texto.isEmpty()) return {};
        return mdlStdModulo::LineasTexto(s_, c.texto, 0, static_cast<float>(c.xFin - c.x), 1000);
    }

    // Lines more than one that the texts of a line take.
    int Extra(const std::vector<Celda>& celdas) const
    {
        qsizetype n = 1;
        for (const Celda& c : celdas) n = std::max(n, Lineas(c).size());
        return int(n - 1);
    }

    // Draws the texts of one line of the fixed layout, their further lines 'paso' millimetres
    // apart (the body's line height when 0); what they add moves the rest down.
    void Linea(double y, const std::vector<Celda>& celdas, double paso = 0)
    {
        if (paso <= 0) paso = h_;
        const int extra = Extra(celdas);
        if (!midiendo_)
            for (const Celda& c : celdas) {
                const QStringList ls = Lineas(c);
                for (qsizetype k = 0; k < ls.size(); ++k) TextoMM(s_, c.x, Y(y) + double(k) * paso, ls[k]);
            }
        desplaza_ += extra * paso;
    }

    // Box of the fixed layout from y, 'crece' millimetres taller than its own height.
    void Caja(double y, double ancho, double alto, double crece)
    {
        if (!midiendo_) Rectangulo(s_, 6, Y(y), ancho, alto + crece);
    }

    // A part of the order from the fixed y 'desde' to 'hasta' drawn by 'parte', which is given
    // how much its texts make it grow: measured first, it starts a new sheet when it would run
    // past the bottom of the current one and it is not already at its top.
    template <class F>
    void Parte(double desde, double hasta, F parte)
    {
        const double antes = desplaza_;
        midiendo_ = true;
        parte(0.0);
        midiendo_ = false;
        const double crece = desplaza_ - antes;
        desplaza_ = antes;
        const double origen = vista_ ? (pagina_ - 1) * alto_ : 0.0;
        const double arriba = Y(desde) - origen, abajo = Y(hasta) + crece - origen;
        if (alto_ > 0 && abajo > alto_ - kMargen && arriba > kMargen + 0.5) {
            if (!vista_) s_.NewPage();
            ++pagina_;
            const double nuevoOrigen = vista_ ? (pagina_ - 1) * alto_ : 0.0;
            desplaza_ += nuevoOrigen + kMargen - Y(desde);
        }
        parte(crece);
    }

private:
    static constexpr double kMargen = 10.0;   // top and bottom margin of a sheet the order goes on to
    Superficie& s_;
    bool vista_;
    double alto_;
    double h_;
    double desplaza_ = 0;
    int pagina_ = 1;
    bool midiendo_ = false;
};

}  // namespace

namespace mdlImprimir {

void PreparaPagina(const QString& destino, Superficie& superficie, int orientacion, double altoPagina)
{
    superficie.setScaleMode(Superficie::vbMillimeters);
    if (destino == QLatin1String("Imprimir")) {
        superficie.setOrientation(orientacion);
        superficie.setScaleMode(Superficie::vbMillimeters);
        gAnchoPag = static_cast<float>(superficie.Width() * 25.4 / 1440.0);   // the sheet, from twips
        gAnchoPag2 = static_cast<float>(superficie.ScaleWidth());
        gAltoPag = static_cast<float>(superficie.ScaleHeight());
    } else if (destino == QLatin1String("VPrev")) {
        gAnchoPag = static_cast<float>(superficie.ScaleWidth());
        gAnchoPag2 = gAnchoPag;
        gAltoPag = static_cast<float>(altoPagina > 0 ? altoPagina : superficie.ScaleHeight());
    }
    // Our surfaces never underline: nothing to turn off.
}

void ImprimeCabeceraOrden(Superficie& superficie, const QImage& logo, double anchoLogoTwips, double altoLogoTwips,
                          const QString& logoPrint, int modo, const QString& textoOpcional)
{
    const double fx = mdlVariables::gFactorX, fy = mdlVariables::gFactorY;
    const QString titulo = modo == 3 ? QStringLiteral("TRATAMIENTO REALIZADO") : QStringLiteral("ORDEN DE TRATAMIENTO");
    // the document's name (the PDF file proposed, the printer's queue) is its title, though the
    // logo is drawn before it
    superficie.setTitulo(titulo);
    if (logoPrint != QLatin1String("NO") && !logo.isNull())
        superficie.PaintPicture(logo, 10 * fx, 4 * fy, anchoLogoTwips / 90.0 * fx, altoLogoTwips / 90.0 * fy);

    superficie.FijaFuente(kFuente, 16, true, false);
    const double anchoTitulo = superficie.TextWidth(titulo) / (fx != 0.0 ? fx : 1.0);
    const double yTitulo = 20;
    TextoMM(superficie, (gAnchoPag - anchoTitulo) / 2.0, yTitulo, titulo);

    superficie.FijaFuente(kFuente, 12, true, false);
    if (textoOpcional.isEmpty()) return;
    // whole between x 40 and the frames' right edge, above the title: in smaller type and on
    // further lines when it is long (at the smallest type, on as many lines as it takes)
    const double derecha = gAnchoPag2 - 6, arriba = 12;
    double paso = 0;
    const QStringList lineas = mdlStdModulo::LineasEnAlto(superficie, textoOpcional, static_cast<float>(derecha - 40),
                                                          yTitulo - arriba, kPuntosMinimosTextoLibre, paso);
    for (qsizetype k = 0; k < lineas.size(); ++k) TextoMM(superficie, 40, arriba + double(k) * paso, lineas[k]);
    superficie.setFontSize(12);
}

int ImprimeOrden(BDatos& BD, Superficie& superficie, const QString& destino, int modo, int blancos,
                 const QString& codigoPT, int campania, int anio, int diaJul, const QString& noOrden)
{
    using namespace mdlVariables;
    const double W = gAnchoPag, W2 = gAnchoPag2;
    const bool enBlanco = modo == 2;
    int paginas = 1;
    // drawing stops here; what was drawn stays
    SinError([&] {
        Recordset rs = BD.AbreStatic(QStringLiteral("SELECT * FROM D_PARCELAS ") + QStringLiteral(" WHERE CODIGOPT = ") +
                                     mdlSQL::Texto(codigoPT) + QStringLiteral(" ") + QStringLiteral(" AND ANIO = ") +
                                     QString::number(campania) + QStringLiteral(" "));
        if (rs.Eof()) return;   // no parcel row for that campaign: the header alone
        rs.MoveLast();

        clAplicacion apl;
        if (!enBlanco) {
            if (apl.LeeAplicParcelaFecha(BD, codigoPT, -1, anio, diaJul, noOrden) == 0) return;
            if (apl.NumProductos() == 0 && apl.NumFertiliz() == 0) return;
            apl.LeeDPructosOrden();
        }
        // Head datum of the application; nothing on a blank order.
        auto dato = [&](int n) { return enBlanco ? QString() : apl.DatoApl(n); };

        superficie.FijaFuente(kFuente, 10, false, false);
        const double h = 1.1 * AltoP(superficie);
        const double B = Redondo(10 * h + 30);
        const double S = Redondo(5 * h);

        // Parcel values (labels alone on a blank order).
        QString cuaderno, operador, explotacion, nifExplotacion, parcela, cultivo, tecnico;
        if (!enBlanco) {
            cuaderno = CampoParcela(rs, ColumnaDato(gNumDatoCuaderno));
            operador = DatoAgenda(BD, mdlCuaderno::OperadorCuaderno(BD, cuaderno), QStringLiteral("DATO1"));
            explotacion = CampoParcela(rs, gDatoExplotacion);
            nifExplotacion = DatoAgenda(BD, explotacion, QStringLiteral("DATO4"));
            const QString prov = rs[QStringLiteral("CODPROVINCIA")].toString();
            const QString term = rs[QStringLiteral("CODTERMINO")].toString();
            const QString nomProv = mdlFunciones::LeeDato(gBDComun(), QStringLiteral("B_PROVINCIAS"),
                                                          QStringLiteral("CODPROVINCIA"), prov, QString(), QString(), 0,
                                                          QStringLiteral("DESCPROVINCIA"));
            const QString nomTerm = mdlFunciones::LeeDato(gBDComun(), QStringLiteral("B_TERMINOS"),
                                                          QStringLiteral("CODTERMINO"), term, QStringLiteral("CODPROVINCIA"),
                                                          prov, 0, QStringLiteral("DESCTERMINO"));
            parcela = nomProv + QStringLiteral(" - ") + nomTerm + QStringLiteral(" (") +
                      CampoParcela(rs, QStringLiteral("DATO1")) + QStringLiteral(")");
            if (gNumDatoEspecie < 1)
                cultivo = gDescCultivo + QStringLiteral(" / ");
            else if (!rs[ColumnaDato(gNumDatoEspecie)].isNull())
                cultivo = CampoParcela(rs, ColumnaDato(gNumDatoEspecie)) + QStringLiteral(" / ");
            cultivo += CampoParcela(rs, gDatoVariedad);
            tecnico = CampoParcela(rs, gDatoTecnico);
            const QString nifTecnico = DatoAgenda(BD, tecnico, QStringLiteral("DATO4"));
            if (!nifTecnico.isEmpty()) tecnico += QStringLiteral(" / ") + nifTecnico;
        }

        // Cells: a text at the left ends where the right column starts; the right column and a
        // line of its own end at the frame's right edge, less a small gap.
        const double derecha = W2 - 6, mitad = W / 2 - 1, cuarto = W / 4 + 16;
        using C = Maqueta::Celda;
        Maqueta m(superficie, destino == QLatin1String("VPrev"), gAltoPag, h);

        // Head lines.
        m.Linea(30, {C{10, mitad, QStringLiteral("FECHA ORDEN: ") + dato(2)},
                     C{W / 2, derecha, QStringLiteral("Nº DE ORDEN: ") + dato(1)}});
        m.Linea(30 + h, {C{10, mitad, QStringLiteral("CUADERNO EXPL: ") + cuaderno},
                         C{W / 2, derecha,
                           QStringLiteral("OPERADOR: ") + (operador.trimmed().isEmpty() ? QString() : operador)}});
        m.Linea(30 + 2 * h, {C{10, mitad, QStringLiteral("EXPLOTACIÓN: ") + explotacion},
                             C{W / 2, derecha, QStringLiteral("CIF/NIF: ") + nifExplotacion}});
        m.Linea(30 + 3 * h, {C{10, derecha, QStringLiteral("PARCELA: ") + parcela}});
        m.Linea(30 + 4 * h,
                {C{10, mitad, QStringLiteral("Pol-Parcela-Recinto: ") + (enBlanco ? QString() : codigoPT.mid(7))},
                 C{W / 2, derecha, QStringLiteral("CULTIVO/VARIEDAD: ") + cultivo}});
        m.Linea(28 + 6 * h,
                {C{10, mitad, QStringLiteral("DISTRIBUCIÓN: ") + dato(4)},
                 C{W / 2, derecha,
                   QStringLiteral("SUPERFICIE A TRATAR: ") +
                       (enBlanco ? QString()
                                 : dato(13) + QStringLiteral(" ") + gUnidadSup + QStringLiteral(" (") + dato(14) +
                                       QStringLiteral("%)"))}});
        {
            std::vector<C> linea{
                C{10, gCultivo == QLatin1String("Algodon") ? mitad : derecha,
                  QStringLiteral("GASTO CALDO : ") + (dato(3).isEmpty() ? QString() : dato(3) + QStringLiteral(" l/Ha"))}};
            if (gCultivo == QLatin1String("Algodon"))
                linea.push_back(C{W / 2, derecha, QStringLiteral("DROPLEGS: ") + dato(9)});
            m.Linea(28 + 7 * h, linea);
        }
        m.Linea(28 + 8 * h,
                {C{10, cuarto - 1,
                   QStringLiteral("PRESIÓN TRATAMIENTO: ") +
                       (dato(16).isEmpty() ? QString() : dato(16) + QStringLiteral(" Kg/cm²"))},
                 C{cuarto, mitad,
                   QStringLiteral("VELOCIDAD: ") + (dato(17).isEmpty() ? QString() : dato(17) + QStringLiteral(" Km/h"))},
                 C{W / 2, derecha, QStringLiteral("SISTEMA ANTIDERIVA: ") + dato(18)}});
        m.Linea(28 + 9 * h, {C{W / 2, derecha, QStringLiteral("BOQUILLAS: ") + dato(19)}});
        m.Linea(33 + 9 * h, {C{10, derecha, QStringLiteral("PRODUCTOS:")}});

        // One framed block per product line; blocks touch, each as tall as its texts need.
        const int n = enBlanco ? blancos : apl.TotalProductos;
        for (int i = 1; i <= n; ++i) {
            const double base = B + (i - 1) * S;
            m.Parte(base + h / 2, base + h / 2 + S, [&](double crece) {
                m.Caja(base + h / 2, W2 - 10, S, crece);
                if (enBlanco) {
                    m.Linea(base + h, {C{10, W / 3 - 1, QStringLiteral("PRODUCTO: ")},
                                       C{W / 3, mitad, QStringLiteral("Nº Registro: ")},
                                       C{W / 2, W * 4 / 6 - 1, QStringLiteral("P.S: ")},
                                       C{W * 4 / 6, derecha, QStringLiteral("DOSIS: ")}});
                    m.Linea(base + 2 * h, {C{10, derecha, QStringLiteral("MATERIA ACTIVA: ")}});
                    m.Linea(base + 3 * h, {C{10, derecha, QStringLiteral("OBJETO (Plaga, enfermedad...): ")}});
                    m.Linea(base + 4 * h, {C{10, derecha, QStringLiteral("JUSTIFICACIÓN: ")}});
                } else {
                    const auto linea = apl.DPOrden(QStringLiteral("P") + QString::number(i));
                    QString nombre = linea->DPO(2);
                    if (linea->DPO(1) == QLatin1String("P"))
                        nombre += QStringLiteral("  (Nº reg: ") + linea->DPO(7) + QStringLiteral(")  P.S: ") + linea->DPO(8);
                    m.Linea(base + h, {C{10, mitad, nombre}, C{W / 2, derecha, QStringLiteral("DOSIS: ") + linea->DPO(4)}});
                    m.Linea(base + 2 * h, {C{10, derecha, QStringLiteral("MATERIA ACTIVA: ") + linea->DPO(3)}});
                    m.Linea(base + 3 * h, {C{10, derecha, QStringLiteral("OBJETO: ") + linea->DPO(5)}});
                    m.Linea(base + 4 * h, {C{10, derecha, QStringLiteral("JUSTIFICACIÓN: ") + linea->DPO(6)}});
                }
            });
        }

        // Footer: remarks and the technician's signature, then the safety texts (orders) or the
        // application block (treatment done), on one sheet.
        const double K = Redondo(5 * h + B + (n - 1) * S);
        const double yObs = destino == QLatin1String("Imprimir") ? K + 8 * h : K + 7.5 * h;
        superficie.FijaFuente(kFuente, 8, false, false);
        const double t = AltoP(superficie);
        superficie.FijaFuente(kFuente, 10, false, false);
        const double fin = modo == 3 ? K + 20 * h : yObs + 0.5 + 11 * t;
        m.Parte(K + h, fin, [&](double crece) {
            const double inicio = m.Y(0);
            superficie.FijaFuente(kFuente, 10, false, false);
            m.Linea(K + h, {C{10, derecha, QStringLiteral("Observaciones: ") + dato(12)}});
            if (modo == 1 || modo == 2)
                m.Linea(K + 3 * h, {C{10, mitad, QStringLiteral("TÉCNICO / NIF: ")},
                                    C{W / 2, derecha, QStringLiteral("RESPONSABLE DE LA APLICACIÓN / NIF: ")}});
            else
                m.Linea(K + 3 * h, {C{10, derecha, QStringLiteral("TÉCNICO / NIF: ")}});
            m.Linea(K + 4 * h, {C{10, mitad, tecnico}});
            if (modo == 1 || modo == 2)
                m.Linea(K + 5 * h, {C{10, mitad, QStringLiteral("Firma: ")}, C{W / 2, derecha, QStringLiteral("Firma: ")}});
            else
                m.Linea(K + 5 * h, {C{10, mitad, QStringLiteral("Firma: ")}});

            if (modo == 1 || modo == 2) {
                m.Linea(yObs, {C{10, derecha, QStringLiteral("OBSERVACIONES")}});
                const double R = Redondo(m.Y(yObs)) - m.Y(0);
                superficie.FijaFuente(kFuente, 8, false, false);
                const QStringList lineas = LineasSeguridad();
                for (int k = 1; k <= lineas.size(); ++k) m.Linea(R + k * t, {C{10, W2, lineas[k - 1]}}, t);
            } else if (modo == 3) {
                m.Linea(K + 7 * h + 2, {C{10, derecha, QStringLiteral("APLICACIÓN")}});
                const double A = Redondo(K + 8 * h);
                // the block grows by what its own lines add, not by what the lines above it added
                m.Caja(A + h / 2, W2 - 10, Redondo(11 * h), crece - (m.Y(0) - inicio));
                const QString fecha = QDate(anio, 1, 1).addDays(diaJul - 1).toString(QStringLiteral("dd/MM/yy"));
                m.Linea(K + 9 * h, {C{10, mitad, QStringLiteral("FECHA APLICACIÓN: ") + fecha},
                                    C{W / 2, derecha, QStringLiteral("HORA INICIO: ") + dato(10)}});
                m.Linea(K + 10 * h, {C{10, derecha, QStringLiteral("CONDICIONES DURANTE APLIC: ") + dato(11)}});
                m.Linea(K + 11 * h, {C{10, derecha, QStringLiteral("EMPRESA APLIC: ") + dato(7)}});
                const QString nifAplicador =
                    dato(8).trimmed().isEmpty() ? QString() : DatoAgenda(BD, dato(8), QStringLiteral("DATO4"));
                m.Linea(K + 12 * h, {C{10, derecha, QStringLiteral("APLICADOR: ") + dato(8) + QStringLiteral("   (NIF: ") +
                                                        nifAplicador + QStringLiteral(")")}});
                m.Linea(K + 13 * h, {C{10, derecha, QStringLiteral("TIPO MAQUINARIA: ") + dato(5)}});
                m.Linea(K + 14 * h, {C{10, derecha, QStringLiteral("MARCA/MODELO/Identif: ") + dato(6)}});
                m.Linea(K + 15 * h, {C{W / 2, derecha, QStringLiteral("RESPONSABLE DE LA APLICACIÓN / NIF: ")}});
                m.Linea(K + 17 * h, {C{W / 2, derecha, QStringLiteral("Firma: ")}});
            }
        });
        paginas = m.Paginas();
        rs.Close();
    });
    return paginas;
}
}
