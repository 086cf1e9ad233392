/*
 * Turns a page identifier into an address and opens it. A static table pairs each page with its
 * settings key and built-in address. Abre asks Direccion, which prefers the settings value and
 * otherwise falls back on DireccionDeSerie; that reads the table, except for Descargas, whose
 * address comes from the installed help. An empty address means there is nothing to open.
 */
#include "core/PaginasWeb.h"

#include <QDir>
#include <QUrl>

#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"

namespace PaginasWeb {

namespace {
// Both texts point to string literals, so a row owns nothing and stays valid for the whole run.
struct Def {
    Pagina pagina;
    const char* clave;
    const char* direccion;
};

// The public pages of the bodies concerned. The program has no download site of its own:
// its "what's new" page, shipped with the help, says which version is installed and how
// updates arrive.
const Def kPaginas[] = {
    {Pagina::RedAvisos, "RedAvisos", "https://www.mapa.gob.es/es/agricultura/temas/sanidad-vegetal/"},
    {Pagina::Descargas, "Descargas", ""},
    {Pagina::OrganismosControl, "OrganismosControl",
     "https://www.mapa.gob.es/es/agricultura/temas/sanidad-vegetal/productos-fitosanitarios/"
     "registro-organismos-control-biologico/"},
    {Pagina::RegistroFitosanitarios, "RegistroFitosanitarios",
     "https://www.mapa.gob.es/es/agricultura/temas/sanidad-vegetal/productos-fitosanitarios/registro/menu.asp"},
    {Pagina::ReglamentosPI, "ReglamentosPI",
     "https://www.mapa.gob.es/es/alimentacion/temas/calidad-diferenciada/produccion-integrada/"},
    {Pagina::GruposATRIA, "GruposATRIA",
     "https://www.mapa.gob.es/es/agricultura/temas/sanidad-vegetal/gestion-integrada-plagas/"},
    {Pagina::LimitesResiduos, "LimitesResiduos",
     "https://ec.europa.eu/food/plant/pesticides/eu-pesticides-database/sanco_pesticides/public/"
     "index.cfm?event=commodity.selection"},
    {Pagina::CertificacionPI, "CertificacionPI",
     "https://www.juntadeandalucia.es/organismos/agriculturapescaaguaydesarrollorural/areas/agricultura/"
     "produccion-integrada/paginas/entidades-de-certificacion-de-la-produccion-integrada.html"},
};

const Def& DefDe(Pagina p)
{
    for (const Def& d : kPaginas)
        if (d.pagina == p) return d;
    // Reached only by a value without a row: it would get the key and address of RedAvisos, so
    // each new Pagina needs its own row.
    return kPaginas[0];
}
}  // namespace

QString Clave(Pagina p) { return QString::fromLatin1(DefDe(p).clave); }

QString DireccionDeSerie(Pagina p)
{
    // The table's address for this page is empty because the real one depends on where the help
    // is; the local path found becomes a file URL.
    if (p == Pagina::Descargas) {
        const QString pagina = mdlStdModulo::PaginaAyuda(QStringLiteral("UlveraN.chm"), mdlStdModulo::AyudaTema, 0);
        return pagina.isEmpty() ? QString() : QUrl::fromLocalFile(pagina).toString();
    }
    return QString::fromUtf8(DefDe(p).direccion);
}

QString Direccion(Pagina p)
{
    // Trimmed first, so a setting of blanks alone counts as unset.
    const QString propia = GetSetting(QStringLiteral("Ulvera"), QStringLiteral("Enlaces"), Clave(p)).trimmed();
    return propia.isEmpty() ? DireccionDeSerie(p) : propia;
}

QList<Pagina> Todas()
{
    QList<Pagina> r;
    for (const Def& d : kPaginas) r << d.pagina;
    return r;
}

void Abre(Pagina p)
{
    const QString direccion = Direccion(p);
    if (!direccion.isEmpty()) mdlStdModulo::AbreDireccionWeb(direccion);
}

}  // namespace PaginasWeb
