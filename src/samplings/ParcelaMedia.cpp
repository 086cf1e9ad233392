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
// The members of a stored group, "CODIGOPT~ANIO" each, sorted.
QStringList MiembrosGuardados(BDatos& bd, const QString& codigo)
{
    QStringList r;
    Recordset m = bd.AbreStatic("SELECT CODIGOPT, ANIO FROM X_MEDIAS2 WHERE CODMEDIA = " + mdlSQL::Texto(codigo) +
                                " ORDER BY CODIGOPT, ANIO");
    for (; !m.Eof(); m.MoveNext()) r << mdlValores::Nz(m[0].Value()) + '~' + mdlValores::Nz(m[1].Value());
    r.sort();
    r.removeDuplicates();
    return r;
}

QString CondicionGrupo(const QString& codigo) { return "CODMEDIA = " + mdlSQL::Texto(codigo); }

// The condition of one member row of a group.
QString CondicionMiembro(const QString& codigo, const QString& miembro)
{
    return CondicionGrupo(codigo) + " AND CODIGOPT = " + mdlSQL::Texto(miembro.section('~', 0, 0)) +
           " AND ANIO = " + QString::number(miembro.section('~', 1).toInt());
}
}  // namespace

void ParcelaMedia::LeeGrupo(const QString& codigo)
{
    cabeceraLeida_ = RegistroLeido("B_MEDIAS2", CondicionGrupo(codigo));
    miembrosLeidos_.clear();
    if (!BDr) return;
    try {
        cabeceraLeida_.Lee(*BDr);
        // members left without a head count as read: a new group of this code replaces them
        miembrosLeidos_ = MiembrosGuardados(*BDr, codigo);
    } catch (const ErrorBD&) {
        cabeceraLeida_.Olvida();   // unknown: the next save compares with nothing
    }
}

QString ParcelaMedia::DescripcionLeida() const
{
    return cabeceraLeida_.Existe() ? mdlValores::Nz(cabeceraLeida_.Valor("DESCMEDIA")) : QString();
}

QStringList ParcelaMedia::Marcadas() const
{
    QStringList r;
    if (!BDr) return r;
    Recordset rs = BDr->AbreStatic("SELECT CODIGOPT, ANIO FROM D_PARCELAS WHERE MARCA = True ORDER BY CODIGOPT, ANIO");
    for (; !rs.Eof(); rs.MoveNext()) r << mdlValores::Nz(rs[0].Value()) + '~' + mdlValores::Nz(rs[1].Value());
    r.sort();
    r.removeDuplicates();
    return r;
}

void ParcelaMedia::MarcaMiembros(const QStringList& miembros)
{
    if (!BDr) return;
    BDatos& bd = *BDr;
    TransaccionBD t(bd);
    const QStringList ahora = Marcadas();
    for (const QString& m : ahora)
        if (!miembros.contains(m))
            bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = False WHERE CODIGOPT = " + Texto(m.section('~', 0, 0)) +
                        " AND ANIO = " + QString::number(m.section('~', 1).toInt()));
    for (const QString& m : miembros)
        if (!ahora.contains(m))
            bd.Ejecutar("UPDATE D_PARCELAS SET MARCA = True WHERE CODIGOPT = " + Texto(m.section('~', 0, 0)) +
                        " AND ANIO = " + QString::number(m.section('~', 1).toInt()));
    t.Confirma();
}

RegistroLeido::Valores ParcelaMedia::CabeceraMostrada() const
{
    const QString minimo = MinParcelas2.trimmed();
    return {{"CODMEDIA", Codigo},
            {"DESCMEDIA", Identificacion2},
            {"CODPROVINCIA", CodProvMedia},
            {"ANIO", AnioMedia},
            {"MINPARCELAS", minimo.isEmpty() ? QVariant() : QVariant(minimo)}};
}

void ParcelaMedia::CambiosDeMiembros(QStringList& anadidas, QStringList& quitadas) const
{
    const QStringList marcadas = Marcadas();
    for (const QString& m : marcadas)
        if (!miembrosLeidos_.contains(m)) anadidas << m;
    for (const QString& m : miembrosLeidos_)
        if (!marcadas.contains(m)) quitadas << m;
}

void ParcelaMedia::MuestraTrasRechazo(const QStringList& anadidas, const QStringList& quitadas)
{
    if (!BDr) return;
    SinErrorBD([&] {
        Mostrar.cabecera = cabeceraLeida_.ReleeTrasRechazo(*BDr, CabeceraMostrada());
        miembrosLeidos_ = MiembrosGuardados(*BDr, Codigo);
        QStringList m = miembrosLeidos_;
        for (const QString& a : anadidas)
            if (!m.contains(a)) m << a;
        for (const QString& q : quitadas) m.removeAll(q);
        m.sort();
        Mostrar.marcadas = m;
        Mostrar.hay = true;
    });
}

bool ParcelaMedia::GuardaConfiguracion()
{
    Mostrar = {};
    NoGuardada = false;
    if (!BDr) return false;
    BDatos& bd = *BDr;
    if (!cabeceraLeida_.Leido() || cabeceraLeida_.Donde() != CondicionGrupo(Codigo)) LeeGrupo(Codigo);
    // the group as it came on show: the save reads it again, a failed one leaves it so
    const RegistroLeido leida = cabeceraLeida_;
    QStringList anadidas, quitadas;
    bool sinMiembros = false;
    try {
        // The head and the members are written together: a failure leaves the group as it was.
        TransaccionBD t(bd);
        CambiosDeMiembros(anadidas, quitadas);
        cabeceraLeida_.Guarda(bd, CabeceraMostrada());
        // each member this user unmarked or marked since, as far as the file does not hold it so
        const QStringList guardados = MiembrosGuardados(bd, Codigo);
        for (const QString& m : std::as_const(quitadas))
            if (guardados.contains(m)) bd.Ejecutar("DELETE * FROM X_MEDIAS2 WHERE " + CondicionMiembro(Codigo, m));
        for (const QString& m : std::as_const(anadidas))
            if (!guardados.contains(m))
                bd.Ejecutar("INSERT INTO X_MEDIAS2 (CODMEDIA, CODIGOPT, ANIO) VALUES (" + Texto(Codigo) + ", " +
                            Texto(m.section('~', 0, 0)) + ", " + QString::number(m.section('~', 1).toInt()) + ")");
        sinMiembros = Marcadas().isEmpty();
        t.Confirma();
    } catch (const ErrorBD& e) {
        cabeceraLeida_ = leida;
        NoGuardada = true;
        ui::MsgBox("No se ha podido guardar la configuración de la parcela media: " + e.descripcion,
                   ui::vbExclamation);
        if (e.numero == NumErrorBD::DatosCambiados) MuestraTrasRechazo(anadidas, quitadas);
        return false;
    }
    LeeGrupo(Codigo);
    if (cabeceraLeida_.Existe()) {
        for (const char* c : {"DESCMEDIA", "CODPROVINCIA", "ANIO", "MINPARCELAS"})
            Mostrar.cabecera.append({QString::fromLatin1(c), cabeceraLeida_.Valor(QString::fromLatin1(c))});
        Mostrar.marcadas = miembrosLeidos_;
        Mostrar.hay = true;
    }
    // without any marked parcel the group is kept without members, and not confirmed
    if (sinMiembros) return false;
    ui::MsgBox("Configuración parcela media guardada", ui::vbInformation);
    return true;
}

int ParcelaMedia::EliminaGrupo()
{
    Mostrar = {};
    if (!BDr) return 0;
    BDatos& bd = *BDr;
    if (!cabeceraLeida_.Leido() || cabeceraLeida_.Donde() != CondicionGrupo(Codigo)) LeeGrupo(Codigo);
    QStringList anadidas, quitadas;
    try {
        // Both tables or neither: a group left with only its parcels or only its head would show
        // up half in the list.
        TransaccionBD t(bd);
        CambiosDeMiembros(anadidas, quitadas);
        if (!cabeceraLeida_.Existe()) {
            // never saved: nothing to delete, unless another user saved one of this code meanwhile
            RegistroLeido(cabeceraLeida_.Tabla(), cabeceraLeida_.Donde()).Comprueba(bd, {});
            return 1;
        }
        if (MiembrosGuardados(bd, Codigo) != miembrosLeidos_) {
            RegistroLeido(cabeceraLeida_).Comprueba(bd, {});   // gone: 3167 before 3197
            throw bd::ErrorMotor(NumErrorBD::DatosCambiados);
        }
        RegistroLeido cabecera = cabeceraLeida_;
        cabecera.Borra(bd);
        bd.Ejecutar("DELETE * FROM X_MEDIAS2 WHERE " + CondicionGrupo(Codigo));
        t.Confirma();
        cabeceraLeida_ = cabecera;
        miembrosLeidos_.clear();
    } catch (const ErrorBD& e) {
        ui::MsgBox("No se ha podido eliminar la configuración: " + e.descripcion, ui::vbExclamation);
        if (e.numero == NumErrorBD::RegistroEliminado) return -1;
        if (e.numero == NumErrorBD::DatosCambiados) MuestraTrasRechazo(anadidas, quitadas);
        return 0;
    }
    return 1;
}
