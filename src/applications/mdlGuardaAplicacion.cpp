#include "applications/mdlGuardaAplicacion.h"

#include <QTreeWidget>

#include "applications/clAplicacion.h"
#include "core/BDatos.h"
#include "core/RegistroLeido.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"

namespace mdlGuardaAplicacion {

QStringList ClavesLista(const QTreeWidget* lista)
{
    QStringList r;
    if (!lista) return r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return r;
}

int CompruebaRepetido(BDatos& BD, const clAplicacion& aplic, const QString& numOrden, const QString& materiaActiva)
{
    QString sql = QStringLiteral("SELECT * FROM D_OPC ") + QStringLiteral("WHERE D_OPC.CODIGOPT = ") +
                  mdlSQL::Texto(aplic.CodPTA) + QStringLiteral(" ") + QStringLiteral("AND D_OPC.CAMPAÑA = ") +
                  QString::number(aplic.CampaniaA) + QStringLiteral(" ");
    if (!numOrden.isEmpty()) {
        sql += QStringLiteral("AND D_OPC.TIPOMUESTREO = 'TRATFA0' ") + QStringLiteral("AND D_OPC.DATO1 = ") +
               mdlSQL::Texto(numOrden) + QStringLiteral(" ");
    } else if (!materiaActiva.isEmpty()) {
        // Product lines only: DATO4 of a head row is the distribution, not a substance.
        sql += QStringLiteral("AND D_OPC.TIPOMUESTREO LIKE 'TRATFP*' ") + QStringLiteral("AND D_OPC.DIAJES = ") +
               QString::number(aplic.DiaJesA) + QStringLiteral(" ") + QStringLiteral("AND D_OPC.DATO4 = ") +
               mdlSQL::Texto(materiaActiva) + QStringLiteral(" ");
    } else {
        return 0;
    }
    try {
        Recordset rs = BD.AbreStatic(sql);
        rs.MoveLast();
        const bool hay = !rs.Eof();
        rs.Close();
        return hay ? 1 : 0;
    } catch (const ErrorBD&) {
        return 0;
    }
}

QString DondeCabecera(const clAplicacion& aplic, int anio, int diaJul, const QString& numOrden)
{
    return QStringLiteral("CODPROVINCIA = ") + mdlSQL::Texto(aplic.CodProvinciaA) + QStringLiteral(" AND CODTERMINO = ") +
           mdlSQL::Texto(aplic.CodTerminoA) + QStringLiteral(" AND ANIO = ") + QString::number(anio) +
           QStringLiteral(" AND CODPARCELA = ") + mdlSQL::Texto(aplic.CodParcelaA) + QStringLiteral(" AND DIAJUL = ") +
           QString::number(diaJul) + QStringLiteral(" AND TIPOMUESTREO = 'TRATFA0' AND DATO1 = ") +
           mdlSQL::Texto(numOrden);
}

namespace {
// The head of the stored application (at the application's key, after it moved there) as the
// card holds it: the data 1 to 19 the user changed are written, while the file holds each as
// the card showed it; an order date written in another form is the same date. Throws ErrorBD
// 3167 / 3197.
void GuardaCabecera(BDatos& BD, const RegistroLeido& leida, const clAplicacion& aplic)
{
    RegistroLeido::Valores antes, valores;
    for (int n = 1; n <= 19; ++n) {
        const QString campo = QStringLiteral("DATO") + QString::number(n);
        QVariant v = aplic.DatoApl(n);
        if (n == 2) {
            const QDate nueva = mdl_Fechas::FechaDeTexto(v.toString());
            if (nueva.isValid() && nueva == mdl_Fechas::FechaDeTexto(leida.Valor(campo).toString()))
                v = leida.Valor(campo);
        }
        antes.append({campo, leida.Valor(campo)});
        valores.append({campo, v});
    }
    RegistroLeido cabecera(QStringLiteral("D_OPC"), DondeCabecera(aplic, aplic.AnioA, aplic.diaJulA, aplic.NoOrden));
    cabecera.Toma(antes);
    cabecera.Guarda(BD, valores);
}
}  // namespace

void RenumeraAbonos(BDatos& BD, const clAplicacion& aplic, const QString& nuevoOrden, const QString& ordenAnterior)
{
    // An empty former number would catch fertiliser operations that belong to no application.
    if (ordenAnterior.isEmpty()) return;
    // inside the save's transaction: a file that fails stops the whole save; a query the
    // engine refuses leaves the fertiliser operations as they were, as before
    try {
        BD.Ejecutar(QStringLiteral("UPDATE D_OPC SET D_OPC.DATO12 = ") + mdlSQL::Texto(nuevoOrden) + QStringLiteral(" ") +
                    QStringLiteral("WHERE D_OPC.CODPROVINCIA = ") + mdlSQL::Texto(aplic.CodProvinciaA) +
                    QStringLiteral(" ") + QStringLiteral("AND D_OPC.CODTERMINO = ") +
                    mdlSQL::Texto(aplic.CodTerminoA) + QStringLiteral(" ") + QStringLiteral("AND D_OPC.CODPARCELA = ") +
                    mdlSQL::Texto(aplic.CodParcelaA) + QStringLiteral(" ") + QStringLiteral("AND D_OPC.ANIO = ") +
                    QString::number(aplic.AnioA) + QStringLiteral(" ") + QStringLiteral("AND D_OPC.DIAJUL = ") +
                    QString::number(aplic.diaJulA) + QStringLiteral(" ") +
                    QStringLiteral("AND D_OPC.TIPOMUESTREO = 'FERTILI' ") + QStringLiteral("AND D_OPC.DATO12 = ") +
                    mdlSQL::Texto(ordenAnterior) + QStringLiteral(" "));
    } catch (const ErrorBD& e) {
        if (EsErrorDeArchivo(e)) throw;
    }
}

namespace {
// A save the file or another user refused, on leaving the card: nothing was written; the user
// gives the card up (0, what is stored stays) or keeps it open with what was typed (-1).
int SaleSinGuardar(FichaAplicacion& ficha, const QString& queNo)
{
    if (!ui::SalirSinGuardar(queNo)) return ficha.Resultado;
    ficha.Rechazo = 0;
    ficha.Resultado = 0;
    return 0;
}
}  // namespace

int cmdSalir_Click(BDatos& BD, clAplicacion& aplic, FichaAplicacion& ficha, int Index)
{
    ficha.FocoEnOrden = false;
    if (Index == 0) {
        ficha.Resultado = 0;
        return 0;
    }
    ficha.Resultado = -1;

    // 1. No lines: offer to delete the application.
    if (ficha.Lineas.isEmpty()) {
        if (ui::MsgBox(QStringLiteral("No ha indicado ningun producto. ¿eliminar esta aplicación?"),
                       ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
            return ficha.Resultado;
        if (ficha.Modo != QLatin1String("NEW") && !ficha.NoOrdenAbierto.isEmpty()) {
            try {
                TransaccionBD t(BD);
                mdlMuestreos::BorraAplicacion(BD, aplic.CodProvinciaA, aplic.CodTerminoA, ficha.AnioAbierto,
                                              aplic.CodParcelaA, ficha.DiaJulAbierto, ficha.NoOrdenAbierto);
                t.Confirma();
            } catch (const ErrorBD& e) {
                ui::MsgBox(e.descripcion, ui::vbOKOnly);
                return ficha.Resultado;
            }
            ficha.AplicacionBorrada = true;
        }
        ficha.Resultado = 0;
        return 0;
    }

    // 2. Order number.
    const QString noOrden = ficha.txtDAplic[1].trimmed();
    if (noOrden.isEmpty()) {
        ui::MsgBox(QStringLiteral("El dato 'Nº de Orden de tratamiento' es necesario para identificar la Aplicación"),
                   ui::vbInformation);
        ficha.FocoEnOrden = true;
        return ficha.Resultado;
    }

    // 3. Order date not after the application.
    if (ficha.FechaOrden > ficha.FechaAplic) {
        ui::MsgBox(QStringLiteral("La fecha de la orden de aplicación no puede ser posterior a la aplicación"),
                   ui::vbInformation);
        return ficha.Resultado;
    }

    // 4. Number and day columns of the application date.
    const QString d = mdl_Fechas::FormatoDiaMes(ficha.FechaAplic.day(), ficha.FechaAplic.month());
    const int y = ficha.FechaAplic.year();
    aplic.NoOrden = noOrden;
    aplic.AnioA = y;
    aplic.DiaJesA = mdlCampania::DiaJes(d, y);
    aplic.diaJulA = mdl_Fechas::DiaJulDeFecha(d, y);
    aplic.DiaOrdenA = mdlCampania::DiaDeCampania(aplic.diaJulA, y);
    aplic.DiaOrdenB = mdlCampania::DiaOrdinal(aplic.diaJulA, y, ficha.Anio);
    aplic.DiaJutA = mdlCampania::DiaSerie(d + QStringLiteral("/") + QString::number(y));
    const QString fecha = d + QStringLiteral("/") + QString::number(y);
    ficha.txtDAplic[2] = mdl_Fechas::FormatoDiaMes(ficha.FechaOrden.day(), ficha.FechaOrden.month()) +
                         QStringLiteral("/") + QString::number(ficha.FechaOrden.year()).right(2);

    // 5. Checks by mode.
    const bool nueva = ficha.Modo == QLatin1String("NEW");
    const bool cambiaNumero = noOrden != ficha.NoOrdenAbierto;
    if (!nueva) {
        if (cambiaNumero && CompruebaRepetido(BD, aplic, noOrden, QString()) == 1) {
            ui::MsgBox(QStringLiteral("Nº de orden repetido para esta parcela"), ui::vbOKOnly);
            ficha.FocoEnOrden = true;
            return ficha.Resultado;
        }
    } else {
        if (CompruebaRepetido(BD, aplic, noOrden, QString()) == 1) {
            ui::MsgBox(QStringLiteral("Nº de orden repetido para esta Parcela y Campaña"), ui::vbOKOnly);
            ficha.FocoEnOrden = true;
            return ficha.Resultado;
        }
        for (const QString& clave : ficha.Lineas) {
            if (!clave.startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) continue;
            QString s;
            try {
                s = aplic.Producto(clave)->DatoP(4);
            } catch (const std::out_of_range&) {
                continue;   // a list item without its line in the application
            }
            if (CompruebaRepetido(BD, aplic, QString(), s) == 1) {
                ui::MsgBox(QStringLiteral("Materia activa: ") + s + QStringLiteral(" repetida para esa fecha"),
                           ui::vbInformation);
                return ficha.Resultado;
            }
        }
    }

    // 6-8. Replace the stored application, all in one step.
    for (int n = 1; n <= 19; ++n) aplic.DatoApl(n, ficha.txtDAplic[static_cast<size_t>(n)].trimmed());
    try {
        TransaccionBD t(BD);
        if (!nueva && ficha.Cabecera && ficha.Cabecera->Leido()) {
            // the stored application: its rows move with a changed date or order number, and
            // only what the user changed is written
            aplic.CambiaClave(BD, ficha.AnioAbierto, ficha.DiaJulAbierto, ficha.NoOrdenAbierto);
            if (cambiaNumero) RenumeraAbonos(BD, aplic, noOrden, ficha.NoOrdenAbierto);
            GuardaCabecera(BD, *ficha.Cabecera, aplic);
            aplic.GuardaLineas(BD, ficha.NoOrdenAbierto);
        } else {
            if (!nueva && !ficha.NoOrdenAbierto.isEmpty())
                mdlMuestreos::BorraAplicacion(BD, aplic.CodProvinciaA, aplic.CodTerminoA, ficha.AnioAbierto,
                                              aplic.CodParcelaA, ficha.DiaJulAbierto, ficha.NoOrdenAbierto);
            if (!nueva && cambiaNumero) RenumeraAbonos(BD, aplic, noOrden, ficha.NoOrdenAbierto);
            mdlMuestreos::BorraAplicacion(BD, aplic.CodProvinciaA, aplic.CodTerminoA, aplic.AnioA, aplic.CodParcelaA,
                                          aplic.diaJulA, aplic.NoOrden);
            if (aplic.GuardaAplicacion(BD) != 1) {
                // its own message was shown; nothing is kept
                t.Deshace();
                return SaleSinGuardar(ficha, QString());
            }
        }
        t.Confirma();
    } catch (const ErrorBD& e) {
        if (RegistroLeido::EsRechazo(e)) ficha.Rechazo = e.numero;
        return SaleSinGuardar(ficha, QStringLiteral("No se ha guardado la aplicación.") + '\r' + e.descripcion);
    }

    // 9. Results for the caller.
    ficha.DiaResultado = aplic.diaJulA;
    ficha.NoOrdenResultado = aplic.NoOrden;
    ficha.FechaResultado = fecha;
    ficha.Resultado = 1;
    return 1;
}
}
