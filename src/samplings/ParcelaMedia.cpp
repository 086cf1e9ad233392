#include "samplings/ParcelaMedia.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>

#include "core/ui/PunteroEspera.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/bd/Conexion.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {

// The pseudo-municipality of average parcels.
const QString kTerminoMedia = QStringLiteral("-11");

using ui::PunteroEspera;

void CierraSinError(Recordset& rs)
{
    SinErrorBD([&] { if (rs.Abierto()) rs.Close(); });
}

// Makes room for entries 1..n of the sampling default values.
void AseguraValoresIni(int n)
{
    if (static_cast<int>(gValoresIniMuestreo.size()) < n + 1) gValoresIniMuestreo.resize(static_cast<size_t>(n) + 1, -1.0f);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Week arithmetic

int ParcelaMedia::InicioSemanas(int anioMedia, int intervalo)
{
    int base = 1;
    if (anioMedia != 1111) {
        const int w = mdl_Fechas::DiaSemana(QString(), QStringLiteral("01/01"), anioMedia);
        base = w == 1 ? 7 : 8 - w;
    }
    return base + intervalo;
}

QVector<int> ParcelaMedia::Semanas(int inicioSemana, int primero, int ultimo)
{
    // The first week is the one that holds the first sampling; a sampling dated before the
    // first week start falls in no week. The count is not capped at the end of the second
    // calendar year, so that late samplings of a campaign still get their week.
    int s = inicioSemana;
    while (s < primero - 6) s += 7;
    const int fin = ultimo + 7;
    QVector<int> r;
    for (; s <= fin; s += 7) r << s;
    return r;
}

float ParcelaMedia::RedondeaMedia(float v)
{
    if (v < 1000.0f) return mdlStdModulo::Redondea(v, 2);
    if (v < 100000.0f) return mdlStdModulo::Redondea(v, 0, 10);
    return mdlStdModulo::Redondea(v, 0, 100);
}

// ---------------------------------------------------------------------------------------
// Computation

void ParcelaMedia::MuestraProgreso()
{
    if (MuestraPanel) MuestraPanel(true);
    if (Repinta) Repinta();
}

bool ParcelaMedia::PideCancelar()
{
    if (!cancelado_ && Cancelado && Cancelado()) cancelado_ = true;
    return cancelado_;
}

bool ParcelaMedia::ElaboraParcelaMedia()
{
    if (!BDr) return false;
    BDatos& bd = *BDr;
    cancelado_ = false;
    PunteroEspera puntero;
    MuestraProgreso();
    auto termina = [&]() {
        puntero.Quita();
        if (MuestraPanel) MuestraPanel(false);
    };

    const QString minimo = MinParcelas2.trimmed();
    MinMuestreos = (!minimo.isEmpty() && mdlValores::IsNumeric(minimo)) ? mdlValores::CInt(QVariant(minimo)) : 0;

    // One transaction for the whole computation: the earlier average parcel is only gone once
    // the new one is complete, and a cancellation or a failure leaves everything as it was.
    try {
        TransaccionBD t(bd);
        // The earlier average parcel of this code, province and campaign goes with all its
        // records: a recomputation never mixes old and new weeks.
        mdlParcelas::EliminaParcela(bd, CodProvMedia, kTerminoMedia, AnioMedia, Codigo);
        if (mdlParcelas::NuevaParcela(bd, CodProvMedia, kTerminoMedia, AnioMedia, Codigo, Identificacion1,
                                      QStringLiteral("-"), QStringLiteral("MED"), 0) == 0) {
            t.Deshace();
            ui::MsgBox("No se ha podido Abrir la nueva Parcela Media", ui::vbExclamation);
            termina();
            return false;
        }

        const int inicio = InicioSemanas(AnioMedia, Intervalo);
        for (int d = 1; d <= gNumTipos.Muestreo; ++d) {
            if (MuestraTipo) MuestraTipo(gTiposMuestreo.Valor(1, d));
            if (Repinta) Repinta();
            if (PideCancelar() || !ElaboraTipoMuestreo(inicio, gTiposMuestreo.Valor(0, d), d)) {
                t.Deshace();
                termina();
                ui::MsgBox("Cálculo de la parcela media cancelado: la base de datos queda como estaba.",
                           ui::vbInformation);
                return false;
            }
        }
        t.Confirma();
    } catch (const ErrorBD& e) {
        termina();
        ui::MsgBox("No se ha podido elaborar la Parcela Media; la base de datos queda como estaba: " +
                       e.descripcion,
                   ui::vbExclamation);
        return false;
    }

    puntero.Quita();
    ui::MsgBox("Parcela Media elaborada", ui::vbInformation);
    if (MuestraPanel) MuestraPanel(false);
    return true;
}

namespace {

// One week of the grouped query: its index from the first week and, per datum, the mean and
// the number of values (or, for the phenology presence, the sum of the capped states).
struct SemanaAgrupada {
    int semana = 0;
    std::vector<QVariant> valor;
    std::vector<long> cuenta;
};

} // namespace

bool ParcelaMedia::ElaboraTipoMuestreo(int inicioSemana, const QString& tipo, int fila)
{
    if (!BDr) return true;
    const int n = static_cast<int>(mdlValores::Val(gTiposMuestreo.Valor(2, fila)));
    if (n <= 0) return true;   // a type without data has nothing to average
    // Day of the year of the campaign start in the campaign's first year.
    int inicioCampania = mdl_Fechas::DiaJulDeFecha(gFechaIniCamp, AnioMedia);
    if (inicioCampania < 1) inicioCampania = 1;

    const bool fenologia = tipo == QLatin1String("F") && gCultivo != QLatin1String("Algodon");
    const int datos = fenologia ? std::max(gNumEstadosF, 0) : n;
    if (CopiaMuestreosMarcadas(tipo, datos) == 0) return true;

    AseguraValoresIni(std::max(n, datos));
    const QVector<int> semanas = Semanas(inicioSemana, PrimerDiaOr2, UltimoDiaOr2);
    if (semanas.isEmpty()) return true;

    // Every week at once: the scratch rows grouped by the week they fall in. The weekly
    // means are the same as one aggregate a week, without reading the copy once a week.
    const int primera = semanas.first();
    const QString ultimoDia = QString::number(semanas.last() + 6);
    QString sql = "SELECT CAST((D_MUESTREOSM.DIAOR2 - " + QString::number(primera) + ") / 7 AS INTEGER) AS SEMANA";
    for (int k = 1; k <= datos; ++k) {
        const QString c = QString::number(k);
        if (fenologia)
            // a state recorded as 1 present or 2 dominant counts 1
            sql += ", SUM(IIf(D_MUESTREOSM.DATO" + c + " > 1, 1, D_MUESTREOSM.DATO" + c + ")) AS SumaDATO" + c;
        else
            sql += ", Avg(D_MUESTREOSM.DATO" + c + ") AS MediaDATO" + c + ", COUNT(D_MUESTREOSM.DATO" + c +
                   ") AS NUMPARCD" + c;
    }
    sql += " FROM D_MUESTREOSM WHERE D_MUESTREOSM.DIAOR2 >= " + QString::number(primera) +
           " AND D_MUESTREOSM.DIAOR2 <= " + ultimoDia + " GROUP BY SEMANA ORDER BY SEMANA";

    std::vector<SemanaAgrupada> grupos;
    {
        Recordset rs = BDr->AbreStatic(sql);
        while (!rs.Eof()) {
            SemanaAgrupada g;
            g.semana = rs["SEMANA"].toInt();
            g.valor.resize(static_cast<size_t>(datos) + 1);
            g.cuenta.resize(static_cast<size_t>(datos) + 1, 0);
            for (int k = 1; k <= datos; ++k) {
                const QString c = QString::number(k);
                if (fenologia) {
                    g.valor[static_cast<size_t>(k)] = rs["SumaDATO" + c].Value();
                } else {
                    g.valor[static_cast<size_t>(k)] = rs["MediaDATO" + c].Value();
                    g.cuenta[static_cast<size_t>(k)] = static_cast<long>(mdlValores::NzNum(rs["NUMPARCD" + c].Value()));
                }
            }
            grupos.push_back(std::move(g));
            rs.MoveNext();
        }
        rs.Close();
    }

    for (const SemanaAgrupada& g : grupos) {
        const int s = primera + 7 * g.semana;
        DiaIniSemana = s;
        DiaFinSemana = s + 6;
        for (int k = 1; k <= n; ++k) gValoresIniMuestreo[static_cast<size_t>(k)] = -1.0f;
        bool hayValores = false;
        if (fenologia) {
            // A state is present as soon as one sampling of the week shows it; a week whose
            // samplings show no state still gets its row.
            for (int k = 1; k <= datos; ++k) {
                const QVariant v = g.valor[static_cast<size_t>(k)];
                gValoresIniMuestreo[static_cast<size_t>(k)] = (!v.isNull() && v.toDouble() > 0.5) ? 1.0f : -1.0f;
            }
            hayValores = true;
        } else {
            for (int k = 1; k <= datos; ++k)
                if (GuardaMedia(k, g.cuenta[static_cast<size_t>(k)], g.valor[static_cast<size_t>(k)])) hayValores = true;
        }
        if (hayValores) {
            // Dated on the middle day of the week.
            const int diaCampania = s + 3 - inicioCampania + 1;
            int anio = AnioMedia;
            const int dia = mdlCampania::DiaJulDeDiaCampania(diaCampania, AnioMedia, anio);
            // A row the store refuses is passed over; the computation goes on.
            mdlMuestreos::NuevaFicha(*BDr, 3, CodProvMedia, kTerminoMedia, anio, AnioMedia, Codigo, tipo, dia, -1);
        }
        if (Repinta) Repinta();
        if (PideCancelar()) return false;
    }
    return true;
}

bool ParcelaMedia::GuardaMedia(int k, long cuenta, const QVariant& media)
{
    if (cuenta >= MinMuestreos && cuenta > 0 && !media.isNull() && mdlValores::IsNumeric(media)) {
        gValoresIniMuestreo[static_cast<size_t>(k)] = RedondeaMedia(static_cast<float>(media.toDouble()));
        return true;
    }
    return false;
}

QString ParcelaMedia::CondicionesAmbito(const QString& tabla) const
{
    QString sql;
    if (ModoAnio == 1) sql += " AND " + tabla + ".CAMPAÑA = " + QString::number(AnioMedia) + " ";
    if (ModoZona == 1) sql += " AND " + tabla + ".CODPROVINCIA = " + Texto(CodProvMedia) + " ";
    return sql;
}

long ParcelaMedia::CopiaMuestreosMarcadas(const QString& tipo, int datos)
{
    PrimerDiaOr2 = 0;
    UltimoDiaOr2 = 0;
    if (!BDr) return 0;
    BDatos& bd = *BDr;
    // there was no copy yet
    SinErrorBD([&] { bd.Ejecutar("DROP TABLE D_MUESTREOSM"); });
    // Samplings of pseudo-municipalities (earlier average parcels among them) never enter
    // a mean, even when their parcel is marked.
    // Only the columns the means read: the parcel, the type, the day and the type's data.
    QString columnas = QStringLiteral("D_MUESTREOS.CODPROVINCIA, D_MUESTREOS.CODTERMINO, D_MUESTREOS.CODPARCELA, "
                                      "D_MUESTREOS.TIPOMUESTREO, D_MUESTREOS.DIAOR2");
    for (int k = 1; k <= datos; ++k) columnas += ", D_MUESTREOS.DATO" + QString::number(k);
    const QString sql = "SELECT " + columnas + " INTO D_MUESTREOSM "
                        " FROM D_MUESTREOS INNER JOIN D_PARCELAS ON "
                        "(D_MUESTREOS.CODPROVINCIA = D_PARCELAS.CODPROVINCIA) AND "
                        "(D_MUESTREOS.CODTERMINO = D_PARCELAS.CODTERMINO) AND "
                        "(D_MUESTREOS.CODPARCELA = D_PARCELAS.CODPARCELA) AND "
                        "(D_MUESTREOS.CAMPAÑA = D_PARCELAS.ANIO) "
                        "WHERE D_PARCELAS.MARCA = True "
                        "AND D_MUESTREOS.TIPOMUESTREO = " + Texto(tipo) + " "
                        " AND D_MUESTREOS.CODTERMINO NOT LIKE '-*' " + CondicionesAmbito("D_MUESTREOS");
    Recordset rs;
    try {
        bd.Ejecutar(sql);
        // first and last day and the row count, without reading the rows
        rs = bd.AbreStatic("SELECT COUNT(*) AS N, Min(DIAOR2) AS PRIMERO, Max(DIAOR2) AS ULTIMO FROM D_MUESTREOSM");
        const long cuenta = rs.Eof() ? 0 : static_cast<long>(mdlValores::NzNum(rs["N"].Value()));
        if (cuenta > 0) {
            PrimerDiaOr2 = rs["PRIMERO"].toInt();
            UltimoDiaOr2 = rs["ULTIMO"].toInt();
        }
        rs.Close();
        return cuenta;
    } catch (const ErrorBD&) {
        CierraSinError(rs);
        PrimerDiaOr2 = 0;
        UltimoDiaOr2 = 0;
        return 0;
    }
}

bool ParcelaMedia::MediasSemana(const QString& tipo, int n)
{
    Q_UNUSED(tipo);
    if (!BDr || n <= 0) return false;
    AseguraValoresIni(n);
    QStringList medias, cuentas;
    for (int k = 1; k <= n; ++k) {
        const QString c = QString::number(k);
        medias << "Avg(D_MUESTREOSM.DATO" + c + ") AS MediaDATO" + c;
        cuentas << ", COUNT(D_MUESTREOSM.DATO" + c + ") AS NUMPARCD" + c;
    }
    const QString sql = "SELECT " + medias.join(", ") + cuentas.join(QString()) + " FROM D_MUESTREOSM " +
                        " WHERE D_MUESTREOSM.DIAOR2 >= " + QString::number(DiaIniSemana) + " " +
                        " AND D_MUESTREOSM.DIAOR2 <= " + QString::number(DiaFinSemana) + " ";
    Recordset rs;
    bool hay = false;
    try {
        rs = BDr->AbreStatic(sql);
        if (!rs.Eof()) {
            for (int k = 1; k <= n; ++k) {
                const QString c = QString::number(k);
                const long cuenta = static_cast<long>(mdlValores::NzNum(rs["NUMPARCD" + c].Value()));
                if (GuardaMedia(k, cuenta, rs["MediaDATO" + c].Value())) hay = true;
            }
        }
        rs.Close();
    } catch (const ErrorBD&) {
        // The week's aggregate cannot be read: no row for that week.
        CierraSinError(rs);
        return false;
    }
    return hay;
}

int ParcelaMedia::PresenciaFenologia()
{
    if (!BDr) return 0;
    const int estados = gNumEstadosF;
    AseguraValoresIni(estados);
    const QString sql = "SELECT * FROM D_MUESTREOS  INNER JOIN D_PARCELAS ON "
                        "(D_MUESTREOS.CODIGOPT = D_PARCELAS.CODIGOPT) AND "
                        "(D_MUESTREOS.CAMPAÑA = D_PARCELAS.ANIO) "
                        "WHERE D_PARCELAS.MARCA = True "
                        "AND D_MUESTREOS.TIPOMUESTREO = 'F'  AND D_MUESTREOS.CODTERMINO NOT LIKE '-*' " +
                        CondicionesAmbito("D_MUESTREOS") +
                        " AND D_MUESTREOS.DIAOR2 >= " + QString::number(DiaIniSemana) + " " +
                        " AND D_MUESTREOS.DIAOR2 <= " + QString::number(DiaFinSemana) + " ";
    std::vector<double> suma(static_cast<size_t>(std::max(estados, 0)) + 1, 0.0);
    Recordset rs;
    try {
        rs = BDr->AbreStatic(sql);
        if (rs.Eof()) {
            rs.Close();
            return 0;
        }
        while (!rs.Eof()) {
            for (int g = 1; g <= estados; ++g) {
                const QVariant v = rs["D_MUESTREOS.DATO" + QString::number(g)].Value();
                if (!v.isNull()) suma[static_cast<size_t>(g)] += std::min(v.toDouble(), 1.0);
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        CierraSinError(rs);
        return 0;
    }
    // A state is present as soon as one sampling of the week shows it.
    for (int g = 1; g <= estados; ++g)
        gValoresIniMuestreo[static_cast<size_t>(g)] = suma[static_cast<size_t>(g)] > 0.5 ? 1.0f : -1.0f;
    return 1;
}

// ---------------------------------------------------------------------------------------
// Parcel groups

namespace {
// A stored group as a text: its head's data and its members; empty when it has no head.
QString GrupoGuardado(BDatos& bd, const QString& codigo)
{
    QStringList partes;
    Recordset rs = bd.AbreStatic("SELECT * FROM B_MEDIAS2 WHERE CODMEDIA = " + mdlSQL::Texto(codigo) + " ");
    if (rs.Eof()) return {};
    for (int i = 0; i < rs.NumCampos(); ++i) partes << mdlValores::Nz(rs[i].Value());
    rs.Close();
    Recordset m = bd.AbreStatic("SELECT CODIGOPT, ANIO FROM X_MEDIAS2 WHERE CODMEDIA = " + mdlSQL::Texto(codigo) +
                                " ORDER BY CODIGOPT, ANIO");
    for (; !m.Eof(); m.MoveNext()) partes << mdlValores::Nz(m[0].Value()) + '~' + mdlValores::Nz(m[1].Value());
    return partes.join(QChar(0x1f)) + QChar(0x1f);
}
}  // namespace

void ParcelaMedia::LeeGrupo(const QString& codigo)
{
    codigoLeido_ = codigo;
    grupoLeido_.clear();
    if (!BDr) return;
    try {
        grupoLeido_ = GrupoGuardado(*BDr, codigo);
    } catch (const ErrorBD&) {
        codigoLeido_.clear();   // unknown: the next save compares with nothing
    }
}

bool ParcelaMedia::GuardaConfiguracion()
{
    if (!BDr) return false;
    BDatos& bd = *BDr;
    Recordset rs, marcadas, miembros;
    try {
        // The group and its members are written together: the group saved before stays whole
        // until the new one is complete, and a failure leaves it as it was.
        TransaccionBD t(bd);
        try {
            // the group as it came on show: not deleted, changed or saved by another user since
            if (codigoLeido_ == Codigo) {
                const QString ahora = GrupoGuardado(bd, Codigo);
                if (ahora != grupoLeido_) {
                    const bool borrado = ahora.isEmpty();
                    grupoLeido_ = ahora;   // the next save writes over it
                    throw bd::ErrorMotor(borrado ? NumErrorBD::RegistroEliminado : NumErrorBD::DatosCambiados);
                }
            }
            bd.Ejecutar("DELETE * FROM B_MEDIAS2 WHERE CODMEDIA = " + Texto(Codigo) + " ");
            rs = bd.AbreDynamic("SELECT * FROM B_MEDIAS2 ");
            rs.AddNew();
            rs["CODMEDIA"] = Codigo;
            rs["DESCMEDIA"] = Identificacion2;
            rs["CODPROVINCIA"] = CodProvMedia;
            rs["ANIO"] = AnioMedia;
            if (!MinParcelas2.trimmed().isEmpty()) rs["MINPARCELAS"] = MinParcelas2.trimmed();
            rs.Update();
            rs.Close();
            bd.Ejecutar("DELETE * FROM X_MEDIAS2 WHERE CODMEDIA = " + Texto(Codigo) + " ");
        } catch (const ErrorBD& e) {
            DescartaEdicion(rs);
            CierraSinError(rs);
            t.Deshace();
            ui::MsgBox("No se ha podido guardar la configuración de la parcela media: " + e.descripcion,
                       ui::vbExclamation);
            return false;
        }

        // Every marked parcel-campaign of the database is a member. Without any marked parcel
        // the group is kept without members and the saving ends here without the confirmation;
        // when a member cannot be added, nothing of this saving is kept.
        try {
            marcadas = bd.AbreStatic("SELECT * FROM D_PARCELAS WHERE MARCA = True ");
            if (marcadas.Eof()) {
                marcadas.Close();
                t.Confirma();
                LeeGrupo(Codigo);
                return false;
            }
            miembros = bd.AbreDynamic("SELECT * FROM X_MEDIAS2 ");
            while (!marcadas.Eof()) {
                miembros.AddNew();
                miembros["CODMEDIA"] = Codigo;
                miembros["CODIGOPT"] = marcadas["CODIGOPT"].Value();
                miembros["ANIO"] = marcadas["ANIO"].Value();
                miembros.Update();
                marcadas.MoveNext();
            }
            miembros.Close();
            marcadas.Close();
        } catch (const ErrorBD&) {
            DescartaEdicion(miembros);
            CierraSinError(miembros);
            CierraSinError(marcadas);
            return false;
        }
        t.Confirma();
        LeeGrupo(Codigo);
    } catch (const ErrorBD& e) {
        // the saving could not begin or be written
        ui::MsgBox("No se ha podido guardar la configuración de la parcela media: " + e.descripcion,
                   ui::vbExclamation);
        return false;
    }
    ui::MsgBox("Configuración parcela media guardada", ui::vbInformation);
    return true;
}
