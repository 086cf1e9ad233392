#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <stdexcept>
#include <vector>

class BDatos;

// A table of texts indexed (column, row) from 0, as the record-type catalogues are kept:
// Redim(8, n) gives columns 0..8 and rows 0..n, every cell empty.
class TablaTextos {
public:
    TablaTextos() = default;
    TablaTextos(int ultimaColumna, int ultimaFila) { Redim(ultimaColumna, ultimaFila); }
    void Redim(int ultimaColumna, int ultimaFila)
    {
        cols_ = ultimaColumna < 0 ? 0 : ultimaColumna + 1;
        filas_ = ultimaFila < 0 ? 0 : ultimaFila + 1;
        celdas_.assign(static_cast<size_t>(cols_) * filas_, QString());
    }
    int UltimaColumna() const { return cols_ - 1; }
    int UltimaFila() const { return filas_ - 1; }
    // Out-of-range indices throw std::out_of_range.
    QString& operator()(int columna, int fila)
    {
        if (columna < 0 || columna >= cols_ || fila < 0 || fila >= filas_)
            throw std::out_of_range("TablaTextos: indice fuera de intervalo");
        return celdas_[static_cast<size_t>(fila) * cols_ + columna];
    }
    // Reading without failing: an empty text outside the table.
    QString Valor(int columna, int fila) const
    {
        if (columna < 0 || columna >= cols_ || fila < 0 || fila >= filas_) return {};
        return celdas_[static_cast<size_t>(fila) * cols_ + columna];
    }

private:
    int cols_ = 0, filas_ = 0;
    std::vector<QString> celdas_;
};

// Shared working state of the program. Every window and module reads these.
namespace mdlVariables {
// The locale's decimal separator ("," in Spanish), found at each main-window load.
inline QString gSepDecimal = QStringLiteral(",");
// Application title shown on message boxes; set by the crop choice.
inline QString gTituloApp = QStringLiteral("Ulvera Revudeza");

// ---- Crop and program ----
inline QString gCultivo;                 // internal crop name ("Horticolas")
inline int gNumCultivo = 10;             // crop number 0..16, in crop-list order
inline int gMultiCultivo = 0;            // 1 once the start window opened
inline QString gVersionPrograma;         // shown by the start window and the main caption

// ---- Crop profile (set by the crop choice) ----
inline QString gDescCultivo;             // display name ("Hortícolas")
inline QString gTipoCultivo;             // "ANUAL" or "PANUAL"
inline QString gLetraLaboreo;            // "A", "M" or "R": data shown for tillage records
inline int gNumDatoCuaderno = 0;         // datum numbers; 0 = none
inline int gNumDatoEspecie = 0;
inline int gNumDatoSupCult = 0;
inline int gNumDatoComarca = 0;
inline int gNumDatoSupSiembra = 0;
inline QString gDatoExplotacion;         // datum column names ("DATO4"); empty = none
inline QString gDatoTecnico;
inline QString gDatoCodParcCE;
inline QString gDatoParcAsociada;
inline QString gDatoCodigoVESO;
inline QString gDatoCampAjuste;
inline QString gDatoGrupoATRIA;
inline QString gDatoExplotacion2;
inline QString gDatoRiego1;
inline QString gDatoRiego2;
inline QString gDatoVariedad;
inline QString gDatoVariedadSiembra;
inline QString gDatoSupSiembra;
inline QString gDatoSupLaboreo;

// ---- Databases ----
// The auxiliary crop database and the common auxiliary database: created on first use,
// never released; each main-window load opens its file again into the same object.
BDatos& gBDAux();
BDatos& gBDComun();
inline QString gCarpetaBD;               // folder of the data database (setting BDLocate), ends in '/'
inline QString gNomBD;                   // "ULV" + first five letters of gCultivo
inline QString gRutaBD;                  // full path of the data database

// ---- Version row of the data database and auxiliary versions ----
inline QString gLastVers;
inline QString gLastAct;
inline QString gDescripcionBD;
inline QString gActClima;
inline QString gBDCatastral;
inline QString gFechaIniCamp;            // campaign start "dd/mm"
inline bool gCampaniaPartida = false;    // true when gFechaIniCamp is not "01/01"
inline QString gVersListas;              // from 0_VERSIONES
inline QString gLastVersBD;
inline QString gVersCuadExp;
// Number of notebook header data (rows of X_CUADERNOS), counted when the notebook window
// lays out its header; 0 until then.
inline int gNoDatosCE = 0;

// ---- User passwords (kept in 0VERSION) ----
inline QString gClave;                   // edit password (CLAVE); empty = none
inline bool gClaveDada = false;          // typed correctly since the database was opened
inline QString gClave2;                  // list-tools password (CLAVE2); empty = none
inline bool gClave2Dada = false;

// ---- Settings read at load ----
struct PrefsInicio {
    int ModoListParc = 0;                // parcel naming mode of lists (setting ModoListParc, default 2)
    bool BDRemind = false;               // reopen the remembered database without asking
};
inline PrefsInicio gPrefsInicio;
inline bool gSoloPPI = false;            // offer only integrated-production products
inline QString gProvIni;                 // last parcel shown
inline QString gTermIni;
inline QString gAnioIni;
inline QString gCodParcIni;
inline QString gNomParcIni;
inline bool gAlgodonActualizado = false; // setting BDActualizada

// ---- Crop-dependent working values of each main-window load ----
inline QString gModoATRIA;               // "ATRIA" (Dehesa) or "Operador"
inline std::array<QString, 3> gTiposAsesor; // adviser kinds, index 0..2
inline QString gUnidadSup;               // "m²" or "Ha"
inline QString gTablaMA;                 // 0_CULTIVO.TablaMA
inline int gNumEstadosF = 0;             // 0_CULTIVO.NoUltLetraF

// ---- Start-up constants (IniciaVariables) ----
inline std::array<QString, 5> gNomTiposRegistro; // record kind names, index 1..4
inline std::array<QString, 5> gTablasRegistro;   // record tables, index 1..4
inline int gNumDatosCabAnalisis = 0;     // 8
inline int gMaxDatosCabAnalisis = 0;     // 12 (DATOB1..DATOB12)
inline int gMaxDatosValAnalisis = 0;     // 25 (DATOV1..DATOV25)
inline int gMaxDatosCalAnalisis = 0;     // 25 (DATOT1..DATOT25)
inline QString gTxtCampania;             // "Campaña de cultivo:"
inline QString gTxtCampaniaCorto;        // "Camp. cultivo:"
inline QString gRutaNavegador;           // web browser; empty when none was found

// ---- Record-type tables (loaded at each main-window load) ----
inline TablaTextos gTiposOpc;            // columns 0..8, rows 0..N (row 0 empty)
inline TablaTextos gTiposMuestreo;       // columns 0..3
inline TablaTextos gTiposAnalisis;       // columns 0..8, only 0 and 1 filled
struct NumTipos {
    int Opc = 0;                         // operation types (rows of gTiposOpc)
    int Muestreo = 0;                    // sampling types
    int Analisis = 0;                    // analysis types
};
inline NumTipos gNumTipos;
inline int gMaxDatosOpc = 0;
inline int gMaxDatosMuestreo = 0;
// Entries 1..gMaxDatosMuestreo (index 0 unused): default of each sampling datum, -1 none.
inline std::vector<float> gValoresIniMuestreo;
// Entries 1..n (index 0 unused): warning value of each datum of the sampling type shown.
inline std::vector<float> gValoresAviso;

// ---- Lists ----
inline QStringList gCodParcelas;         // first parcel list, index 0 = first item
inline QStringList gNomParcelas;
inline QStringList gCodParcelas2;        // second parcel list
inline QStringList gNomParcelas2;
inline QStringList gCodEstaciones;       // station codes in list order, from index 0

// ---- Parcel-sheet roles found while laying out the parcel sheet ----
inline QStringList gCamposRefParcela;    // "DATOn" of the data that reference another parcel
inline int gNumDatoUHC = 0;
inline int gNumDatoOperador = 0;
inline int gNumDatosParcela = 0;         // number of parcel data (rows of X_PARCELAS)
inline QString gDatoEstacion;            // "DATOn" of the parcel's climate station datum
// Parcel data of the water, soil and leaf analyses (0 = none).
inline std::array<int, 3> gNumDatoParcAnalisis{0, 0, 0};

// ---- Drawing ----
inline float gFactorX = 0.0f;            // units per millimetre of the drawing surface
inline float gFactorY = 0.0f;

// Fills the start-up constants above and gRutaNavegador.
void IniciaVariables();

// True when at least one printer is installed (the system's printers and the PDF printer);
// otherwise false, after the information box "No hay impresoras instaladas" when avisar is
// true. Defined with the printers collection in src/core/print/Impresoras.cpp.
bool HayImpresoras(bool avisar);

// Writes one column of the last 0VERSION row of a data database (an empty value is stored
// as Null). A table without rows is left unwritten; any other failure (missing column, a text
// longer than the column, a file that cannot be written) throws ErrorBD with nothing written.
// Defined in src/startup/mdlVariablesVersion.cpp.
void GuardaDatoVersion(BDatos& bd, const QString& campo, const QString& valor);
}
