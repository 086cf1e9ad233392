#pragma once
#include <QString>

// Campaigns (crop years starting on gFechaIniCamp), the day columns of dated records
// and the SQL pieces that select one parcel's rows.
// Text modes: 0 "dd/mm", 1 "dd/mm/yy", 2 "dd/mm/yyyy"; any other mode gives "".
namespace mdlCampania {

QString NombreCampania(const QString& anio);       // "2012" -> "2012-13" for split campaigns
int CampaniaActual();
int CampaniaDeFecha(int diaJul, int anio);
int DiaDeCampania(int diaJul, int anio);           // DIAORD
int DiaOrdinal(int diaJul, int anio, int campania); // DIAOR2
QString FechaDeDiaCampania(int n, int campania, int modo);
int DiaJulDeDiaCampania(int n, int campania, int& anio);
QString FechaFinCampania(int anio);                // "dd/mm/yyyy"
int MesDeCampania(int n);
void LimitesMes(int mes, int anio, int& primero, int& ultimo);

int DiaJes(const QString& diaMes, int anio);       // DIAJES
QString FechaDeDiaJes(int diaJes, int modo);
int DiaSerie(const QString& fecha);                // DIAJUT of "dd/mm/yyyy"; 0 on failure
int DiaSerieDeDiaJes(int diaJes);
QString FechaDeDiaSerie(int diaSerie, int modo);
int AnioCuatroCifras(const QString& anio2);

// Every day column of a dated record of that date and campaign.
struct ColumnasDia {
    int ANIO = 0, DIAJUL = 0, DIAJES = 0, DIAJUT = 0, CAMPANIA = 0, DIAORD = 0, DIAOR2 = 0;
};
ColumnasDia ColumnasDeDia(int diaJul, int anio, int campania);

// "SELECT * FROM t  WHERE CODIGOPT = '..' AND col = n "
QString SqlParcelaCampo(const QString& tabla, const QString& codigoPT, const QString& campo, long long n);
// " WHERE CODPROVINCIA = .. AND CODTERMINO = .. [AND ANIO = y] AND CODPARCELA = .. "
QString WhereParcelaAnio(const QString& prov, const QString& term, int anio, const QString& parc);
// " WHERE CODPROVINCIA = .. AND CODTERMINO = .. AND CODPARCELA = .. AND CAMPAÑA = c "
QString WhereParcelaCampania(const QString& prov, const QString& term, int campania, const QString& parc);
}
