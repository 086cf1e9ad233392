#pragma once
#include <QString>
#include <QVariant>
#include <vector>

struct sqlite3;

class QTemporaryDir;
class frmMain;

namespace bench {

// Middle value of a set of times (0 for none).
double Mediana(std::vector<double> v);

// The large database a window benchmark runs on: the one named on the command line, or one of
// 5,000 vegetable parcels generated with mkdata into 'tmp'. Empty (after a message) when the
// generation fails.
QString BaseGrande(int argc, char** argv, const QTemporaryDir& tmp);

// A world of its own in 'carpeta' (settings file and user folder) holding a writable copy of
// 'base' as the vegetables data database, remembered so the main window opens it without
// asking. Returns the copy's path.
QString MundoConBase(const QString& carpeta, const QString& base);

// Remembers a parcel-campaign as the last one shown, so the main window's load opens on it.
void RecuerdaParcela(const QString& prov, const QString& term, int anio, const QString& parcela,
                     const QString& nombreParcela);

// Remembers the first parcel-campaign of the newest campaign of the database at 'ruta' (see
// RecuerdaParcela); false when it has none.
bool RecuerdaPrimeraParcela(const QString& ruta);

// Prints "objetivo <nombre>: <medido> <unidad> (< <limite> <unidad>) sí|no" (with 'alMenos', ">=")
// and returns whether the measure meets its target.
bool Objetivo(const char* nombre, double medido, const char* unidad, double limite, bool alMenos = false);

// Prints "razón <nombre>: <programa> ms / <SQL> ms = <r>" and the objective that the program stays
// within 'maximo' times the plain SQL computing the same figures. 'iguales' is whether the figures of
// both agree; when they do not, the differing figures are printed, the objective is not met and the
// process's exit code is set to a failure (CodigoSalida).
bool Razon(const char* nombre, double programaMs, double sqlMs, bool iguales, double maximo = 3.0);

// Peak resident memory of this process in MB, and its objective line (under 200 MB).
bool ObjetivoMemoria(const char* nombre);

// Plain SQLite on a database file, read-only, with the program's text collation and LIKE
// registered (its tables declare them), for the plain SQL a benchmark compares with the program.
class SqlCrudo {
public:
    explicit SqlCrudo(const QString& ruta);
    ~SqlCrudo();
    SqlCrudo(const SqlCrudo&) = delete;
    SqlCrudo& operator=(const SqlCrudo&) = delete;
    // Rows of a query (SQLite's own text), each value as read (Null as an invalid QVariant).
    // Stops the process with a message when the query fails.
    std::vector<std::vector<QVariant>> Filas(const QString& sql);

private:
    sqlite3* db_ = nullptr;
};

// 0, or 2 once a program figure disagreed with the plain SQL's.
int CodigoSalida();

// Opens the main window on the vegetables crop (on the parcel remembered last), shown and painted
// as the user first sees it. nullptr, after a
// message, when it shows no parcel. The caller answers the window's prompts by script.
frmMain* AbreVentanaHorticolas();

// A monotonic clock in ns, and the ms from one of its readings.
long long AhoraNs();
double MsDesde(long long inicioNs);

// Median time in ms of 'veces' runs of f.
template <class F>
double MideMs(int veces, F&& f)
{
    std::vector<double> t;
    for (int i = 0; i < veces; ++i) {
        const long long a = AhoraNs();
        f();
        t.push_back(MsDesde(a));
    }
    return Mediana(t);
}

}  // namespace bench
