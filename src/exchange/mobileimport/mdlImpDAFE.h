#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class BDatos;

// Reading the field files of the mobile field-data program (and, for the wooded-pasture
// crop, of the ATRIA request program) and writing what they hold into a data database.
//
// The mobile import window keeps one ValoresVentana: the reader fills its lists and
// applicant fields, the window shows them and lets the user set the campaign, the
// register number and the ATRIA name, and the import reads everything from it.
namespace mdlImpDAFE {

// One row of a list: its key, its own text (column 0) and its further texts (1 and up).
struct FilaLista {
    QString Clave;
    QStringList Columnas;   // Columnas[0] is the row's text
    int Icono = 0;          // crop picture number (crop number + 1); 0 = no icon

    QString Col(int i) const { return i >= 0 && i < Columnas.size() ? Columnas.at(i) : QString(); }
    void PonCol(int i, const QString& valor);
};

// A keyed list of rows in display order, as a list view holds them.
class ListaFilas {
public:
    // 'columnas': the columns a row of this list has, kept room for when a row is added.
    explicit ListaFilas(int columnas = 0) : columnas_(columnas) {}
    void Limpia();
    // Adds a row at the end. A key already present throws std::invalid_argument.
    FilaLista& Anade(const QString& clave, const QString& texto);
    bool Existe(const QString& clave) const { return indice_.contains(clave); }
    // Position of the row with that key, -1 when there is none.
    int Posicion(const QString& clave) const { return indice_.value(clave, -1); }
    // The row with that key; std::out_of_range when there is none.
    const FilaLista& Fila(const QString& clave) const;
    int Cuenta() const { return int(filas_.size()); }
    FilaLista& operator[](int i) { return filas_.at(size_t(i)); }
    const FilaLista& operator[](int i) const { return filas_.at(size_t(i)); }
    // Sorts by the text of one column (letter case ignored, equal texts keep their order)
    // and remembers the column and direction.
    void Ordena(int columna, bool ascendente);
    // Once sorted, rows added later (a refill after Limpia) take that order again.
    void Reordena()
    {
        if (Ordenada) Ordena(ColumnaOrden, Ascendente);
    }

    int ColumnaOrden = 0;    // column of the last sort
    bool Ascendente = true;  // direction of the last sort
    bool Ordenada = false;   // sorted once: the window shows the column and direction

private:
    void RehaceIndice();
    int columnas_ = 0;
    std::vector<FilaLista> filas_;
    QHash<QString, int> indice_;
};

// What the mobile import window holds: the mode, the values the user sets and everything
// the reader leaves. Indexed arrays keep the window's control indexes (lblAgOPI[4] is
// the applicant's NIF/CIF); unused indexes stay empty.
struct ValoresVentana {
    // ---- set by the window ----
    QString Modo = QStringLiteral("DAFE");   // "DAFE", or "ATRIA" for the wooded-pasture crop
    QString RutaFichero;                     // file to read
    QString txtAnio;                         // campaign text ("2012" or "2012-13")
    QString txtNomATRIA;                     // ATRIA name (ATRIA mode, at most 25 characters)

    // ---- applicant fields ----
    std::array<QString, 4> lblNomOPI;        // 1 name, 2 first surname, 3 second surname
    QString lblNombreOPI;                    // those given, joined by single blanks
    std::array<QString, 12> lblAgOPI;        // 4 NIF/CIF, 5 address / postal code, 6 municipality,
                                             // 7 province, 8 telephone, 10 fax, 11 e-mail
    QString lblProvincia;                    // province of the application
    QString lblCA;                           // its autonomous community code
    std::array<QString, 3> txtCod;           // 1 province of the application, 2 register number
    QString lblEcc;                          // control company name (DAFE mode)
    QString lblCodAPI;                       // "Si" / "No" (DAFE mode)
    QString EmpresaControl;                  // control company code (DAFE mode)

    // ---- reader values ----
    QHash<QString, QString> UnidadesHC;      // "K" + unit code -> unit name
    QStringList NombresProductor;            // producer names taken
    QString CultivoFichero;                  // crop name of the first enclosure line
    bool lblMensaje1Visible = false;         // the file mixes crops
    std::array<QString, 6> lblCuenta;        // 2 producers .. 5 enclosures
    QString lblParcelaSel;                   // caption over the enclosures of the chosen parcel

    // ---- lists ----
    ListaFilas lvwProd{10};    // producers, key "K" + producer code
    ListaFilas lvwServ{5};     // technical services, key "K" + technician code
    ListaFilas lvwExpl{17};    // land-register enclosures, key "K" + line number
    ListaFilas lvwParc{16};    // agricultural parcels, key "K" + first enclosure's position
    ListaFilas lvwRecin{5};    // enclosures of the chosen parcel
    int ParcelaSeleccionada = -1;            // position in lvwParc, -1 none

    // ---- window hooks (optional) ----
    // The import is about to write: the window shows its parcels tab.
    std::function<void()> AlEmpezarImportacion;
    // The import writes parcel row i: the window selects it and scrolls it into view.
    std::function<void(int)> AlImportarParcela;
};

// ---- Reader ----

// Reads the file at RutaFichero into the lists and fields. True when read; false when
// refused (the message has been shown; the lists stay empty).
bool LeeFicheroDAFE(ValoresVentana& v);
// Empties everything a previous reading left.
void LimpiaDatos(ValoresVentana& v);
// Decodes the applicant's line (SOL).
void LeeCabeceraSOL(ValoresVentana& v, const QString& linea);
// Adds the producer row "K0000" standing for an applicant who is not an API.
void AnadeOperadorProductor(ValoresVentana& v);
// Enters a name among the producer names taken: false when it was free (now taken),
// true when it was taken already (letter case ignored).
bool NombreRepetido(ValoresVentana& v, const QString& nombre);
// Builds the parcel rows from the sorted enclosure rows.
void AgrupaParcelas(ValoresVentana& v);
// Writes the total surface of every parcel row.
void SumaSuperficies(ValoresVentana& v);
// Fills lvwRecin with the enclosures of parcel row 'fila' and selects it.
void lvwParc_ItemClick(ValoresVentana& v, int fila);
// The keys of the enclosure rows (lvwExpl) of each parcel code, for filling lvwRecin of many
// parcels in turn without walking every enclosure each time.
QHash<QString, QStringList> RecintosPorParcela(const ValoresVentana& v);
// As above, taking the enclosures from RecintosPorParcela's answer (the enclosure rows may
// have been sorted since).
void lvwParc_ItemClick(ValoresVentana& v, int fila, const QHash<QString, QStringList>& recintos);

// ---- Import ----

// Writes the operator, the parcels marked for import with their enclosures, parcel data
// and notebooks, and the contact cards into an open data database of the crop. Asks for
// confirmation first; reports nothing else.
void ImportaParcelas(ValoresVentana& v, BDatos& BD);
// The operator's campaign row and contact card; returns the operator code.
QString GuardaOperador(ValoresVentana& v, BDatos& BD, int anio);
// Completes the parcel-campaign row of parcel row 'fila' and makes its notebook.
void GuardaDatosParcela(ValoresVentana& v, BDatos& BD, const QString& nif, const QString& provincia,
                        const QString& termino, int anio, const QString& codParcela, int fila,
                        const QString& codOperador, const QString& textoCiclo, const QString& digitoCiclo);
// Header data of a producer's notebook (the producer's tax number stays on the producer's card;
// the notebook's opening date is left for the user).
void GuardaCuaderno(ValoresVentana& v, BDatos& BD, const QString& nif, const QString& codCuaderno,
                    const QString& explotacion, const QString& claveServicio);
// Contact cards of the producers.
void GuardaProductores(ValoresVentana& v, BDatos& BD, int tipo);
// Contact cards of the technicians and their companies; in ATRIA mode also the value of
// the technician datum's list.
void GuardaServiciosTecnicos(ValoresVentana& v, BDatos& BD);
}
