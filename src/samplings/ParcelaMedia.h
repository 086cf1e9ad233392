#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "core/RegistroLeido.h"

class BDatos;

// The average parcel: one pseudo-parcel (type "MED", municipality "-11") whose weekly
// sampling rows hold, for every sampling type, the mean of each datum over the samplings
// of the marked parcel-campaigns (D_PARCELAS.MARCA), and, for the phenology sampling "F"
// of crops other than cotton, which states any of them showed that week. Also saves the
// group of marked parcels as a named configuration (B_MEDIAS2, X_MEDIAS2).
//
// The average-parcel window fills the public configuration below from its controls and
// calls ElaboraParcelaMedia or GuardaConfiguracion; the callbacks let it show progress.
class ParcelaMedia {
public:
    // ---- Configuration (set by the window) ----
    BDatos* BDr = nullptr;            // the data database
    int AnioMedia = 0;                // campaign year; 1111 gathers several campaigns
    QString CodProvMedia;             // two-digit province, or "-1" for several provinces
    int ModoAnio = 1;                 // 1: only samplings of campaign AnioMedia; 0: all
    int ModoZona = 1;                 // 1: only samplings of province CodProvMedia; 0: all
    QString Codigo;                   // code of the average parcel and of the group
    QString Identificacion1;          // identification of the pseudo-parcel (DATO1)
    QString Identificacion2;          // description saved with the group
    QString MinParcelas2;             // minimum samplings a week (text; may be empty)
    int Intervalo = 0;                // week pattern 0 "Domingo a Sábado" .. 6 "Sábado a Viernes"

    // ---- Progress (optional) ----
    std::function<void(bool)> MuestraPanel;              // show / hide the progress panel
    std::function<void(const QString&)> MuestraTipo;     // description of the type being computed
    std::function<void()> Repinta;                       // after every week
    // Asked after every week: true when the user asked to stop. The computation is then
    // undone as a whole and the database is left as it was.
    std::function<bool()> Cancelado;

    // ---- Working values of the computation ----
    int MinMuestreos = 0;
    int DiaIniSemana = 0;
    int DiaFinSemana = 0;
    int PrimerDiaOr2 = 0;
    int UltimoDiaOr2 = 0;

    // Builds the average parcel anew (any earlier one with this code, province and campaign
    // is deleted with its records), all in one transaction: a cancellation or a failure leaves
    // the database as it was, the earlier average parcel included. Messages: "Parcela Media
    // elaborada" when done, "No se ha podido Abrir la nueva Parcela Media" when the
    // pseudo-parcel cannot be created, "Cálculo de la parcela media cancelado..." when
    // stopped, and the engine's description on a database failure.
    // Returns true when the computation ran to the end and was written.
    bool ElaboraParcelaMedia();
    // Shows the progress panel and lets the window repaint.
    void MuestraProgreso();
    // Writes the weekly rows of one sampling type (row 'fila' of gTiposMuestreo) from the
    // first week start 'inicioSemana'. The means (or the phenology presence) of every week
    // come from one grouped query over the scratch copy. False when the user cancelled.
    // A failure of the grouped query throws ErrorBD.
    bool ElaboraTipoMuestreo(int inicioSemana, const QString& tipo, int fila);
    // Rebuilds the scratch table D_MUESTREOSM with the samplings of one type of the marked
    // parcels (their parcel codes, type, DIAOR2 and data 1..datos); its row count (0 when empty
    // or on failure). Sets PrimerDiaOr2 / UltimoDiaOr2.
    long CopiaMuestreosMarcadas(const QString& tipo, int datos);
    // Means of data 1..n over the week DiaIniSemana..DiaFinSemana of the scratch table into
    // gValoresIniMuestreo; true when at least one mean was stored.
    bool MediasSemana(const QString& tipo, int n);
    // Presence of each phenological state in the week into gValoresIniMuestreo; 1 when the
    // week has phenology samplings, else 0.
    int PresenciaFenologia();
    // Saves the configuration and its member parcel-campaigns (every marked one);
    // "Configuración parcela media guardada" when done. True when saved completely.
    // Only what this user changed since the group came on show (LeeGrupo) is written: a datum of
    // its head whose value differs from the one read, a parcel-campaign marked or unmarked since.
    // What another user stored meanwhile is kept; a head datum both changed, or the group deleted
    // by another user (or one of this code saved meanwhile when this one was new), refuses the
    // save with the engine's words and writes nothing; a deleted group is never made again.
    // After the save, and after a refusal for a changed datum, Mostrar holds the group to show.
    bool GuardaConfiguracion();
    // The last GuardaConfiguracion wrote nothing: refused or failed (the user was told why).
    bool NoGuardada = false;
    // Deletes the group on show (Codigo), only while another user has neither deleted nor
    // changed it since it came on show; a refusal or a failure is told ("No se ha podido
    // eliminar la configuración: " and the engine's words). 1 deleted (or never stored), 0 not
    // (after a change by another user Mostrar holds the group to show), -1 another user deleted
    // it already.
    int EliminaGrupo();
    // Keeps the group of this code as the file holds it now (head and members; none), the one
    // a save compares with.
    void LeeGrupo(const QString& codigo);
    // The stored description of the group read (empty: none).
    QString DescripcionLeida() const;

    // What the window shows of the group after a save or a refused one: head data by column
    // (those to replace on show) and the parcel-campaigns ("CODIGOPT~ANIO") to show marked.
    struct GrupoMostrado {
        bool hay = false;
        QList<QPair<QString, QVariant>> cabecera;
        QStringList marcadas;
    } Mostrar;
    // Marks exactly those parcel-campaigns ("CODIGOPT~ANIO"), in one write. Throws ErrorBD.
    void MarcaMiembros(const QStringList& miembros);
    // The marked parcel-campaigns ("CODIGOPT~ANIO", sorted). Throws ErrorBD.
    QStringList Marcadas() const;

    // ---- Week arithmetic (DIAOR2 day numbers) ----
    // First week start of a pattern: the first Sunday of the campaign year (day 1 for the
    // means year 1111) plus the pattern index.
    static int InicioSemanas(int anioMedia, int intervalo);
    // Week starts that cover samplings from day 'primero' to 'ultimo': the week holding the
    // first sampling (or the first week when it lies before it), every following week and
    // one week after the week of the last sampling.
    static QVector<int> Semanas(int inicioSemana, int primero, int ultimo);
    // The stored form of a weekly mean: two decimals below 1000, cut down to tens below
    // 100000, to hundreds above.
    static float RedondeaMedia(float v);

    // Whether a week's mean of one datum is kept (count of values at least MinMuestreos and
    // above 0, mean numeric) and, when it is, stores its rounded form in entry k of
    // gValoresIniMuestreo.
    bool GuardaMedia(int k, long cuenta, const QVariant& media);

private:
    RegistroLeido::Valores CabeceraMostrada() const;
    void CambiosDeMiembros(QStringList& anadidas, QStringList& quitadas) const;
    void MuestraTrasRechazo(const QStringList& anadidas, const QStringList& quitadas);
    QString CondicionesAmbito(const QString& tabla) const;
    bool PideCancelar();
    bool cancelado_ = false;
    RegistroLeido cabeceraLeida_;   // the head of the group kept by LeeGrupo, as it was then
    QStringList miembrosLeidos_;    // and its members
};
