#pragma once
// Every web address the program opens in the desktop's browser, in one place. Each can be
// replaced without rebuilding through the key of the same name in the settings section
// "Enlaces" (an empty value keeps the built-in address).
#include <QString>
#include <QStringList>

namespace PaginasWeb {

enum class Pagina {
    RedAvisos,            // the plant-health alert network's home page ("Página VESO", "Plagas y enfermedades")
    Descargas,            // where new versions of the program are announced
    OrganismosControl,    // national register of biological-control organisms
    RegistroFitosanitarios, // national register of plant-protection products
    ReglamentosPI,        // integrated-production regulations
    GruposATRIA,          // integrated-treatment groups (ATRIA)
    LimitesResiduos,      // EU database of maximum residue limits
    CertificacionPI,      // certification bodies of integrated production
};

// The settings key of a page ("RedAvisos", ...).
QString Clave(Pagina p);
// The address built in for a page.
QString DireccionDeSerie(Pagina p);
// The address to open: the settings value when one is set, else the built-in one.
QString Direccion(Pagina p);
// Every page, for listings and checks.
QList<Pagina> Todas();

// Opens the page in the browser found at start; nothing happens when there is none or it
// cannot be started.
void Abre(Pagina p);

}  // namespace PaginasWeb
