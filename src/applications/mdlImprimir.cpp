#include "mdlImprimir.h"

#include <QDate>
#include <QStringList>
#include <cmath>
#include <stdexcept>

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

}  // namespace

namespace mdlImprimir {

void PreparaPagina(const QString& destino, Superficie& superficie, int orientacion)
{
    superficie.setScaleMode(Superficie::vbMillimeters);
    if (destino == QLatin1String("Imprimir")) {
        superficie.setOrientation(orientacion);
        superficie.setScaleMode(Superficie::vbMillimeters);
        gAnchoPag = static_cast<float>(superficie.Width() * 25.4 / 1440.0);   // the sheet, from twips
        gAnchoPag2 = static_cast<float>(superficie.ScaleWidth());
    } else if (destino == QLatin1String("VPrev")) {
        gAnchoPag = static_cast<float>(superficie.ScaleWidth());
        gAnchoPag2 = gAnchoPag;
    }
    // Our surfaces never underline: nothing to turn off.
}

void ImprimeCabeceraOrden(Superficie& superficie, const QImage& logo, double anchoLogoTwips, double altoLogoTwips,
                          const QString& logoPrint, int modo, const QString& textoOpcional)
{
    const double fx = mdlVariables::gFactorX, fy = mdlVariables::gFactorY;
    if (logoPrint != QLatin1String("NO") && !logo.isNull())
        superficie.PaintPicture(logo, 10 * fx, 4 * fy, anchoLogoTwips / 90.0 * fx, altoLogoTwips / 90.0 * fy);

    superficie.FijaFuente(kFuente, 16, true, false);
    const QString titulo = modo == 3 ? QStringLiteral("TRATAMIENTO REALIZADO") : QStringLiteral("ORDEN DE TRATAMIENTO");
    const double anchoTitulo = superficie.TextWidth(titulo) / (fx != 0.0 ? fx : 1.0);
    TextoMM(superficie, (gAnchoPag - anchoTitulo) / 2.0, 20, titulo);

    superficie.FijaFuente(kFuente, 12, true, false);
    if (!textoOpcional.isEmpty()) TextoMM(superficie, 40, 12, textoOpcional);
}

void ImprimeOrden(BDatos& BD, Superficie& superficie, const QString& destino, int modo, int blancos,
                  const QString& codigoPT, int campania, int anio, int diaJul, const QString& noOrden)
{
    using namespace mdlVariables;
    const double W = gAnchoPag, W2 = gAnchoPag2;
    const bool enBlanco = modo == 2;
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

        // Head lines.
        TextoMM(superficie, 10, 30, QStringLiteral("FECHA ORDEN: ") + dato(2));
        TextoMM(superficie, W / 2, 30, QStringLiteral("Nº DE ORDEN: ") + dato(1));
        TextoMM(superficie, 10, 30 + h, QStringLiteral("CUADERNO EXPL: ") + cuaderno);
        TextoMM(superficie, W / 2, 30 + h,
              QStringLiteral("OPERADOR: ") + (operador.trimmed().isEmpty() ? QString() : operador));
        TextoMM(superficie, 10, 30 + 2 * h, QStringLiteral("EXPLOTACIÓN: ") + explotacion);
        TextoMM(superficie, W / 2, 30 + 2 * h, QStringLiteral("CIF/NIF: ") + nifExplotacion);
        TextoMM(superficie, 10, 30 + 3 * h, QStringLiteral("PARCELA: ") + parcela);
        TextoMM(superficie, 10, 30 + 4 * h,
              QStringLiteral("Pol-Parcela-Recinto: ") + (enBlanco ? QString() : codigoPT.mid(7)));
        TextoMM(superficie, W / 2, 30 + 4 * h, QStringLiteral("CULTIVO/VARIEDAD: ") + cultivo);
        TextoMM(superficie, 10, 28 + 6 * h, QStringLiteral("DISTRIBUCIÓN: ") + dato(4));
        TextoMM(superficie, W / 2, 28 + 6 * h,
              QStringLiteral("SUPERFICIE A TRATAR: ") +
                  (enBlanco ? QString()
                            : dato(13) + QStringLiteral(" ") + gUnidadSup + QStringLiteral(" (") + dato(14) +
                                  QStringLiteral("%)")));
        TextoMM(superficie, 10, 28 + 7 * h,
              QStringLiteral("GASTO CALDO : ") + (dato(3).isEmpty() ? QString() : dato(3) + QStringLiteral(" l/Ha")));
        if (gCultivo == QLatin1String("Algodon"))
            TextoMM(superficie, W / 2, 28 + 7 * h, QStringLiteral("DROPLEGS: ") + dato(9));
        TextoMM(superficie, 10, 28 + 8 * h,
              QStringLiteral("PRESIÓN TRATAMIENTO: ") +
                  (dato(16).isEmpty() ? QString() : dato(16) + QStringLiteral(" Kg/cm²")));
        TextoMM(superficie, W / 4 + 16, 28 + 8 * h,
              QStringLiteral("VELOCIDAD: ") + (dato(17).isEmpty() ? QString() : dato(17) + QStringLiteral(" Km/h")));
        TextoMM(superficie, W / 2, 28 + 8 * h, QStringLiteral("SISTEMA ANTIDERIVA: ") + dato(18));
        TextoMM(superficie, W / 2, 28 + 9 * h, QStringLiteral("BOQUILLAS: ") + dato(19));
        TextoMM(superficie, 10, 33 + 9 * h, QStringLiteral("PRODUCTOS:"));

        // One framed block per product line; blocks touch.
        const int n = enBlanco ? blancos : apl.TotalProductos;
        for (int i = 1; i <= n; ++i) {
            const double base = B + (i - 1) * S;
            Rectangulo(superficie, 6, base + h / 2, W2 - 10, S);
            if (enBlanco) {
                TextoMM(superficie, 10, base + h, QStringLiteral("PRODUCTO: "));
                TextoMM(superficie, W / 3, base + h, QStringLiteral("Nº Registro: "));
                TextoMM(superficie, W / 2, base + h, QStringLiteral("P.S: "));
                TextoMM(superficie, W * 4 / 6, base + h, QStringLiteral("DOSIS: "));
                TextoMM(superficie, 10, base + 2 * h, QStringLiteral("MATERIA ACTIVA: "));
                TextoMM(superficie, 10, base + 3 * h, QStringLiteral("OBJETO (Plaga, enfermedad...): "));
                TextoMM(superficie, 10, base + 4 * h, QStringLiteral("JUSTIFICACIÓN: "));
            } else {
                const auto linea = apl.DPOrden(QStringLiteral("P") + QString::number(i));
                QString nombre = linea->DPO(2);
                if (linea->DPO(1) == QLatin1String("P"))
                    nombre += QStringLiteral("  (Nº reg: ") + linea->DPO(7) + QStringLiteral(")  P.S: ") + linea->DPO(8);
                TextoMM(superficie, 10, base + h, nombre);
                TextoMM(superficie, W / 2, base + h, QStringLiteral("DOSIS: ") + linea->DPO(4));
                TextoMM(superficie, 10, base + 2 * h, QStringLiteral("MATERIA ACTIVA: ") + linea->DPO(3));
                TextoMM(superficie, 10, base + 3 * h, QStringLiteral("OBJETO: ") + linea->DPO(5));
                TextoMM(superficie, 10, base + 4 * h, QStringLiteral("JUSTIFICACIÓN: ") + linea->DPO(6));
            }
        }

        // Footer: remarks and the technician's signature.
        const double K = Redondo(5 * h + B + (n - 1) * S);
        TextoMM(superficie, 10, K + h, QStringLiteral("Observaciones: ") + dato(12));
        TextoMM(superficie, 10, K + 3 * h, QStringLiteral("TÉCNICO / NIF: "));
        TextoMM(superficie, 10, K + 4 * h, tecnico);
        TextoMM(superficie, 10, K + 5 * h, QStringLiteral("Firma: "));

        if (modo == 1 || modo == 2) {
            TextoMM(superficie, W / 2, K + 3 * h, QStringLiteral("RESPONSABLE DE LA APLICACIÓN / NIF: "));
            TextoMM(superficie, W / 2, K + 5 * h, QStringLiteral("Firma: "));
            const double yObs = destino == QLatin1String("Imprimir") ? K + 8 * h : K + 7.5 * h;
            TextoMM(superficie, 10, yObs, QStringLiteral("OBSERVACIONES"));
            const double R = Redondo(yObs);
            superficie.FijaFuente(kFuente, 8, false, false);
            const double t = AltoP(superficie);
            const QStringList lineas = LineasSeguridad();
            for (int k = 1; k <= lineas.size(); ++k) TextoMM(superficie, 10, R + k * t, lineas[k - 1]);
        } else if (modo == 3) {
            TextoMM(superficie, 10, K + 7 * h + 2, QStringLiteral("APLICACIÓN"));
            const double A = Redondo(K + 8 * h);
            Rectangulo(superficie, 6, A + h / 2, W2 - 10, Redondo(11 * h));
            const QString fecha = QDate(anio, 1, 1).addDays(diaJul - 1).toString(QStringLiteral("dd/MM/yy"));
            TextoMM(superficie, 10, K + 9 * h, QStringLiteral("FECHA APLICACIÓN: ") + fecha);
            TextoMM(superficie, W / 2, K + 9 * h, QStringLiteral("HORA INICIO: ") + dato(10));
            TextoMM(superficie, 10, K + 10 * h, QStringLiteral("CONDICIONES DURANTE APLIC: ") + dato(11));
            TextoMM(superficie, 10, K + 11 * h, QStringLiteral("EMPRESA APLIC: ") + dato(7));
            const QString nifAplicador =
                dato(8).trimmed().isEmpty() ? QString() : DatoAgenda(BD, dato(8), QStringLiteral("DATO4"));
            TextoMM(superficie, 10, K + 12 * h,
                  QStringLiteral("APLICADOR: ") + dato(8) + QStringLiteral("   (NIF: ") + nifAplicador + QStringLiteral(")"));
            TextoMM(superficie, 10, K + 13 * h, QStringLiteral("TIPO MAQUINARIA: ") + dato(5));
            TextoMM(superficie, 10, K + 14 * h, QStringLiteral("MARCA/MODELO/Identif: ") + dato(6));
            TextoMM(superficie, W / 2, K + 15 * h, QStringLiteral("RESPONSABLE DE LA APLICACIÓN / NIF: "));
            TextoMM(superficie, W / 2, K + 17 * h, QStringLiteral("Firma: "));
        }
        rs.Close();
    });
}
}
