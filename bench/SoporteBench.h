#pragma once
#include <QString>
#include <vector>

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

// Opens the main window on the vegetables crop (on the parcel remembered last). nullptr, after a
// message, when it shows no parcel. The caller answers the window's prompts by script.
frmMain* AbreVentanaHorticolas();

}  // namespace bench
