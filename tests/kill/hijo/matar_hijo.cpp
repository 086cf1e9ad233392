// Child process of the kill tests: runs one long write on a database and kills itself with
// SIGKILL at the n-th write event the engine reports (a row inserted, changed or deleted, or
// a commit about to be written), as a power cut or a killed program would stop it there.
// With n = 0 it runs to the end and prints the number of events it saw.
//
//   matar_hijo <operation> <data database> <kill at event n> [operation arguments...]
//
// The document operation counts the file writes instead: every block the document's package
// writes (fwrite) and the rename that puts the finished document in place; the exchange pair
// counts every write, sync, rename and removal of a file, and so does the replacement of a working
// copy of an auxiliary database.
//
// Operations: listas <folder> <file>, cuadernos <file>, documento <file .odt>, par <plantations
// file> <tag> (the exchange pair written with the tag in both files), arranque (what the program
// does with the exchange pairs left pending when it starts, and every export first; result 1
// when no pair is left pending), rehusa <plantations file> <tag> <n> <from n on: 0|1> (the
// exchange pair written as par does, the system refusing its n-th rename, or every rename from
// the n-th on, as a file nothing may change or a failing disk refuses it; n = 0 refuses none;
// prints the number of renames), auxiliar <file name> (the working copy of that shipped auxiliary
// file looked for as the program does at start, replaced when the shipped one is newer; the
// program and user folders those of the environment), and, with the crop's auxiliary and
// common databases first: actualiza <auxiliary> <common>, importa <auxiliary> <common> <source>
// <option 1 replace | 2 new dates>, media <auxiliary> <common>, grupo <auxiliary> <common>,
// aplicacion <auxiliary> <common>, elimina <auxiliary> <common>.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <memory>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QImage>
#include <QPainter>

#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "applications/clAplicacion.h"
#include "applications/mdlGuardaAplicacion.h"
#include "core/mdlMuestreos.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlExpRorudiz.h"
#include "exchange/export/mdlImportBD.h"
#include "lists/mdlFuncionesListas.h"
#include "mainwindow/shell/mdlHerramientasParcela.h"
#include "notebook/mdlFicheroCuadernos.h"
#include "notebook/print/DocumentoCuaderno.h"
#include "samplings/ParcelaMedia.h"
#include "startup/mdlActualiza.h"
#include "startup/mdlArranque.h"
#include "startup/mdlPerfilCultivo.h"

using namespace mdlVariables;

namespace {

long gEventos = 0;
long gMatarEn = 0;

void Evento()
{
    if (++gEventos == gMatarEn) ::kill(::getpid(), SIGKILL);
}

// File writes count as events while a document is written.
bool gVigilaArchivos = false;
// Every file step counts while the exchange pair, or a working copy of an auxiliary file, is
// written.
bool gVigilaPar = false;
// The renames of an exchange pair write, and which of them the system refuses.
bool gCuentaRenombres = false;
long gRenombres = 0;
long gRehusaRenombre = 0;
bool gRehusaDesde = false;

}  // namespace

extern "C" size_t fwrite(const void* datos, size_t tamanio, size_t n, FILE* f)
{
    using Real = size_t (*)(const void*, size_t, size_t, FILE*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fwrite"));
    if (gVigilaArchivos) Evento();
    return real(datos, tamanio, n, f);
}

extern "C" int rename(const char* antes, const char* despues) noexcept
{
    using Real = int (*)(const char*, const char*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "rename"));
    if (gVigilaArchivos || gVigilaPar) Evento();
    if (gCuentaRenombres) {
        ++gRenombres;
        if (gRehusaRenombre > 0 && (gRenombres == gRehusaRenombre || (gRehusaDesde && gRenombres > gRehusaRenombre))) {
            errno = EIO;
            return -1;
        }
    }
    return real(antes, despues);
}

extern "C" ssize_t write(int fd, const void* datos, size_t n)
{
    using Real = ssize_t (*)(int, const void*, size_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "write"));
    if (gVigilaPar) Evento();
    return real(fd, datos, n);
}

extern "C" ssize_t pwrite(int fd, const void* datos, size_t n, off_t posicion)
{
    using Real = ssize_t (*)(int, const void*, size_t, off_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pwrite"));
    if (gVigilaPar) Evento();
    return real(fd, datos, n, posicion);
}

extern "C" ssize_t pwrite64(int fd, const void* datos, size_t n, off64_t posicion)
{
    using Real = ssize_t (*)(int, const void*, size_t, off64_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "pwrite64"));
    if (gVigilaPar) Evento();
    return real(fd, datos, n, posicion);
}

extern "C" int fsync(int fd)
{
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    if (gVigilaPar) Evento();
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fdatasync"));
    if (gVigilaPar) Evento();
    return real(fd);
}

extern "C" int unlink(const char* ruta) noexcept
{
    using Real = int (*)(const char*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "unlink"));
    if (gVigilaPar) Evento();
    return real(ruta);
}

namespace {

// A notebook document of a few landscape sheets and a portrait cover, written over the file.
int EscribeDocumento(const QString& ruta)
{
    DocumentoCuaderno doc;
    for (int i = 0; i < 6; ++i) {
        const bool apaisada = i > 0;
        QImage pagina(apaisada ? 1660 : 1220, apaisada ? 1050 : 1660, QImage::Format_ARGB32_Premultiplied);
        pagina.fill(Qt::white);
        QPainter p(&pagina);
        for (int k = 0; k < 400; ++k) {
            p.drawLine(k * 7 % pagina.width(), k * 13 % pagina.height(), k * 29 % pagina.width(), k * 3 % pagina.height());
            p.drawText(k * 11 % pagina.width(), k * 17 % pagina.height(), QStringLiteral("Fila %1 página %2").arg(k).arg(i));
        }
        p.end();
        doc.AnadePagina(pagina, pagina.width() * 25.4 / 150, pagina.height() * 25.4 / 150);
    }
    QString error;
    gVigilaArchivos = true;
    const bool escrito = doc.Guarda(ruta, error);
    gVigilaArchivos = false;
    if (!escrito) std::printf("error: %s\n", error.toLocal8Bit().constData());
    return escrito ? 1 : 0;
}

void AlCambiarFila(void*, int, const char*, const char*, sqlite3_int64) { Evento(); }
int AlConfirmar(void*)
{
    Evento();
    return 0;
}

void Vigila(BDatos& bd)
{
    sqlite3* db = bd.conexion()->db();
    sqlite3_update_hook(db, AlCambiarFila, nullptr);
    sqlite3_commit_hook(db, AlConfirmar, nullptr);
}

// The parcel-campaign the operations on one parcel work on: the example's first parcel.
const QString kProv = QStringLiteral("04");
const QString kTerm = QStringLiteral("902");
const QString kParc = QStringLiteral("012-00045-01-001");
const int kCampania = 2024;

// Brings the parcel-campaigns of another database of the crop, every one ticked, with every
// other kind of data, as the import window does with its controls' values.
int Importa(BDatos& bd, const QString& ruta, int opcion)
{
    BDatos origen;
    QList<mdlImportBD::ParcelaOrigen> parcelas;
    if (mdlImportBD::AbreOrigen(origen, ruta, bd, parcelas) != 1) return -2;
    for (auto& p : parcelas) p.Marcada = true;
    mdlImportBD::OpcionesImport o;
    o.OpcionImport = opcion;
    o.AgendayCE = o.Maquinaria = o.ListasyMA = o.Clima = true;
    const int r = mdlImportBD::Importa(origen, bd, parcelas, 1, o);
    origen.Cerrar();
    return r;
}

// The average parcel of the marked parcels of the province in the campaign, as the window
// sets it up from its controls.
ParcelaMedia Media(BDatos& bd)
{
    gNumTipos.Muestreo = mdlMuestreos::LeeTiposMuestreo(gBDAux());
    gValoresIniMuestreo.assign(static_cast<size_t>(std::max(gMaxDatosMuestreo, 60)) + 1, -1.0f);
    ParcelaMedia m;
    m.BDr = &bd;
    m.AnioMedia = kCampania;
    m.CodProvMedia = kProv;
    m.ModoAnio = 1;
    m.ModoZona = 1;
    m.Codigo = QStringLiteral("MATAR");
    m.Identificacion1 = m.Identificacion2 = QStringLiteral("Media del poniente");
    m.MinParcelas2 = QStringLiteral("1");
    m.Intervalo = 1;
    return m;
}

// The application of order number 1 of the parcel opened on its card, given a new number and
// a day later, with more product lines, and saved as the card's "Guardar y salir" does.
int GuardaAplicacion(BDatos& bd)
{
    const int dia = 286;
    clAplicacion aplic;
    if (aplic.LeeAplicParcelaFecha(bd, kProv + "-" + kTerm + "-" + kParc, -1, kCampania, dia, QStringLiteral("1")) < 1)
        return -2;
    for (int i = 1; i <= 12; ++i) {
        auto p = std::make_shared<clProducto>();
        p->pTipoMuest = QStringLiteral("TRATFP3");
        p->DatoP(2, QStringLiteral("OTROS"));
        p->DatoP(3, QStringLiteral("Producto %1").arg(i));
        p->DatoP(4, QStringLiteral("MATERIA %1").arg(i));
        p->DatoP(7, QStringLiteral("1"));
        aplic.Producto(QString(), p);
    }
    mdlGuardaAplicacion::FichaAplicacion f;
    f.Modo = QStringLiteral("EDIT");
    f.Anio = kCampania;
    f.NoOrdenAbierto = QStringLiteral("1");
    f.AnioAbierto = kCampania;
    f.DiaJulAbierto = dia;
    f.FechaAplic = QDate(kCampania, 1, 1).addDays(dia);
    f.FechaOrden = f.FechaAplic;
    for (int n = 1; n <= 19; ++n) f.txtDAplic[size_t(n)] = aplic.DatoApl(n);
    f.txtDAplic[1] = QStringLiteral("7");
    for (int i = 1; i <= aplic.NumProductos(); ++i) f.Lineas << aplic.ProductoNo(i)->ProdKey();
    for (int i = 1; i <= aplic.NumFertiliz(); ++i) f.Lineas << aplic.FertilizNo(i)->FertKey();
    return mdlGuardaAplicacion::cmdSalir_Click(bd, aplic, f, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) return 2;
    const QString operacion = a[1], datos = a[2];
    gMatarEn = a[3].toLong();
    ui::GuionUI guion;
    guion.AceptaMensajes();
    gNumCultivo = mdlPerfilCultivo::NumeroCultivo(QStringLiteral("Horticolas"));
    gCultivo = mdlPerfilCultivo::PerfilCultivo(gNumCultivo);
    gModoATRIA = QStringLiteral("Operador");
    gSepDecimal = QStringLiteral(",");

    BDatos bd;
    const bool conAuxiliares = operacion != QLatin1String("listas") && operacion != QLatin1String("cuadernos") &&
                               operacion != QLatin1String("documento") && operacion != QLatin1String("par") &&
                               operacion != QLatin1String("rehusa") && operacion != QLatin1String("arranque") &&
                               operacion != QLatin1String("auxiliar");
    if (conAuxiliares) {
        if (a.size() < 6) return 2;
        if (gBDAux().Abrir(a[4], mdlArranque::ClaveAuxiliar) != 1) return 3;
        if (gBDComun().Abrir(a[5], mdlArranque::ClaveAuxiliar) != 1) return 3;
    }
    if (bd.AbrirGrupo(datos) != 1) return 3;
    if (conAuxiliares && operacion != QLatin1String("actualiza")) {
        gFechaIniCamp = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("FECHAINICAMP"));
        gCampaniaPartida = gFechaIniCamp != QLatin1String("01/01");
        gNumDatosParcela = 0;
        for (const QString& c : bd.Campos(QStringLiteral("D_PARCELAS")))
            if (QRegularExpression(QStringLiteral("^DATO\\d+$")).match(c).hasMatch()) ++gNumDatosParcela;
    }
    Vigila(bd);

    int r = -1;
    if (operacion == QLatin1String("listas") && a.size() >= 6) {
        r = mdlFunciones::ImportaListasOpc(bd, QStringLiteral("Z_DATOS_OPC"), a[4], a[5]);
    } else if (operacion == QLatin1String("cuadernos") && a.size() >= 5) {
        gVersCuadExp = QStringLiteral("2.0");
        r = mdlFicheroCuadernos::ImportaCuadernos(bd, a[4]);
    } else if (operacion == QLatin1String("documento") && a.size() >= 5) {
        r = EscribeDocumento(a[4]);
    } else if (operacion == QLatin1String("par") && a.size() >= 6) {
        QString causa;
        gVigilaPar = true;
        const bool escrito = mdlExpRorudiz::EscribePar(a[4], ("plantaciones " + a[5]).toUtf8(),
                                                       ("operaciones " + a[5]).toUtf8(), causa);
        gVigilaPar = false;
        if (!escrito) std::printf("error: %s\n", causa.toLocal8Bit().constData());
        r = escrito ? 1 : 0;
    } else if (operacion == QLatin1String("rehusa") && a.size() >= 8) {
        QString causa;
        gRehusaRenombre = a[6].toLong();
        gRehusaDesde = a[7] == QLatin1String("1");
        gCuentaRenombres = true;
        const bool escrito = mdlExpRorudiz::EscribePar(a[4], ("plantaciones " + a[5]).toUtf8(),
                                                       ("operaciones " + a[5]).toUtf8(), causa);
        gCuentaRenombres = false;
        if (!escrito) std::printf("error: %s\n", causa.toLocal8Bit().constData());
        std::printf("renombres %ld\n", gRenombres);
        r = escrito ? 1 : 0;
    } else if (operacion == QLatin1String("auxiliar") && a.size() >= 5) {
        gVigilaPar = true;
        const QString copia = mdlConfig::CopiaTrabajo(a[4]);
        gVigilaPar = false;
        r = copia == mdlConfig::CarpetaAuxiliares() + QLatin1Char('/') + a[4] ? 1 : 0;
    } else if (operacion == QLatin1String("arranque")) {
        r = mdlExpRorudiz::CompletaParesAlIniciar() ? 1 : 0;
    } else if (operacion == QLatin1String("actualiza")) {
        gLastVersBD = mdlVariables::LeeValorVersion(QStringLiteral("LASTVERSBD"));
        gFechaIniCamp = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("FECHAINICAMP"));
        gCampaniaPartida = gFechaIniCamp != QLatin1String("01/01");
        gLastAct = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("LASTACT"));
        gActClima = mdlFunciones::LeeDatoVersion(bd, QStringLiteral("ACTCLIMA"));
        r = mdlActualiza::ActualizaBD(bd, 0);
    } else if (operacion == QLatin1String("importa") && a.size() >= 8) {
        r = Importa(bd, a[6], a[7].toInt());
    } else if (operacion == QLatin1String("media")) {
        r = Media(bd).ElaboraParcelaMedia() ? 1 : 0;
    } else if (operacion == QLatin1String("grupo")) {
        r = Media(bd).GuardaConfiguracion() ? 1 : 0;
    } else if (operacion == QLatin1String("aplicacion")) {
        r = GuardaAplicacion(bd);
    } else if (operacion == QLatin1String("elimina")) {
        mdlHerramientasParcela::EliminaParcelaCampania(bd, kProv, kTerm, kCampania, kParc);
        r = 1;
    } else {
        return 2;
    }
    bd.Cerrar();
    for (const QString& t : guion.Textos()) std::printf("mensaje: %s\n", t.toLocal8Bit().constData());
    std::printf("resultado %d eventos %ld\n", r, gEventos);
    return 0;
}
