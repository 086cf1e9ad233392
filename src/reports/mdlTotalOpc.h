#pragma once
#include <QDate>
#include <QString>

class BDatos;

// Totals by operation of one parcel and campaign over a period: irrigation water, N, P and K
// units with their contributions, product lines of each kind and applications; for rice the
// last laser levelling and the flooding date instead of the water line. Only reads.
namespace mdlTotalOpc {

// The parcel the totals are for, as the main window passes it.
struct ParcelaTotales {
    QString FullIdParcela;   // parcel text of the title
    QString CodProvincia;
    QString CodTermino;
    QString CodParcela;
    int AnioC = 0;           // campaign year
};

// What the window shows, line by line (index as the window's label arrays; lblNoOpcs 1..4).
struct Totales {
    QString Caption;
    bool VerLinea0 = false;  // rice: "Última nivelación laser" line shown
    QString lblTit1;         // caption of line 1
    QString lblValor[10];
    QString lblNoOpcs[5];    // index 0 unused; "-" where nothing was counted
};

// The water line's caption: its unit is the crop's (mdlFunciones::UnidadAguaSup), "m3/Ha" or,
// where surfaces are in m², "m3 / 1000 m2", as the irrigation records give the water.
QString TituloAgua();
inline const QString kTitInundacion = QStringLiteral("Fecha inundación");

// False, after "Año <year> no válido", for a campaign year outside 1600 to 9999.
bool AnioValido(int anioC);
// Default period: the whole campaign of the year.
void PeriodoInicial(int anioC, QDate& inicio, QDate& fin);
// "* Puede elegir un periodo entre el 01/01/1601 y el 31/12/3000"
QString TextoLimites();
// Recomputes bound i (1 start, 2 end) from its date; with the end before the start shows the
// period message and leaves the bound. 1 stored, 0 not.
int FijaLimitePeriodo(int i, const QDate& inicio, const QDate& fin, long& diaJesIni, long& diaJesFin);

// Rows of a record type of the parcel between the two DIAJES (both included); 0 on any failure.
long long CuentaRegistrosOpc(BDatos& bd, const QString& tipoOpc, const QString& codProvincia, const QString& codTermino,
                       const QString& codParcela, long diaJesIni, long diaJesFin);
// Every line of the window.
Totales CalculaTotales(BDatos& bd, const ParcelaTotales& parcela, long diaJesIni, long diaJesFin);
}
