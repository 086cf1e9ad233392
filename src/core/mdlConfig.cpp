#include "core/mdlConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

#include "core/CausaSistema.h"
#include "core/ui/Prompts.h"


namespace {

std::unique_ptr<QSettings> gAjustes;
bool gAvisoAjustes = false;   // the settings file that cannot be written was named

QString RutaAjustes()
{
    const QString env = qEnvironmentVariable("ULVERA_CONFIG");
    if (!env.isEmpty()) return env;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Ulvera/Ulvera.ini");
}

QSettings& Ajustes()
{
    if (!gAjustes) {
        const QString ruta = RutaAjustes();
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        gAjustes = std::make_unique<QSettings>(ruta, QSettings::IniFormat);
    }
    return *gAjustes;
}

// The settings store does not tell letter case apart in names, as the program's
// callers expect: a name is looked up with its stored spelling when one exists.
QString NombreGuardado(const QStringList& existentes, const QString& nombre)
{
    for (const QString& e : existentes)
        if (e.compare(nombre, Qt::CaseInsensitive) == 0) return e;
    return nombre;
}

QString NombreApp(const QString& app)
{
    return app.isEmpty() ? QStringLiteral("Ulvera") : app;
}

// Opens the groups app/seccion (with their stored spelling) on the store.
void EntraGrupos(QSettings& s, const QString& app, const QString& seccion)
{
    s.beginGroup(NombreGuardado(s.childGroups(), NombreApp(app)));
    if (!seccion.isEmpty()) s.beginGroup(NombreGuardado(s.childGroups(), seccion));
}

void SaleGrupos(QSettings& s, const QString& seccion)
{
    if (!seccion.isEmpty()) s.endGroup();
    s.endGroup();
}

// After a write of the settings: a file that refused it is named once in the run, at the first
// refusal, since what the user chooses from then on is kept only until the program ends.
void CompruebaEscrito(QSettings& s)
{
    s.sync();
    if (s.status() == QSettings::NoError || gAvisoAjustes) return;
    gAvisoAjustes = true;
    const QString ruta = QDir::toNativeSeparators(s.fileName());
    const QString causa = CausaSistema::ArchivoNoEscribible(s.fileName());
    ui::MsgBox(QStringLiteral("No se pueden guardar los ajustes del programa en el archivo ") + ruta
                   + (causa.isEmpty() ? QString() : QStringLiteral(": ") + causa) + QStringLiteral(".\r")
                   + QStringLiteral("Lo que elija (el modo de la lista de parcelas, la última parcela mostrada, las "
                                    "preferencias) se usará hasta que cierre el programa, pero no se recordará al "
                                    "volver a iniciarlo."),
               ui::vbExclamation);
}

QString SinBarraFinal(QString ruta)
{
    while (ruta.size() > 1 && ruta.endsWith(QLatin1Char('/'))) ruta.chop(1);
    return ruta;
}

QString CarpetaEjecutable()
{
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.symLinkTarget()).absolutePath();
}

// The program folder the program was installed or built with, beside its own folder.
QString CarpetaDeInstalacion()
{
    return SinBarraFinal(QDir::cleanPath(CarpetaEjecutable() + QStringLiteral("/../share/ulvera")));
}

}  // namespace

QString GetSetting(const QString& app, const QString& seccion, const QString& clave, const QString& defecto)
{
    QSettings& s = Ajustes();
    s.sync();
    EntraGrupos(s, app, seccion);
    const QString nombre = NombreGuardado(s.childKeys(), clave);
    const QVariant v = s.value(nombre);
    SaleGrupos(s, seccion);
    if (!v.isValid()) return defecto;
    // A value written by hand without quotes ("10,20,800,600,0") is read by the settings file as a
    // list at its commas; the text the user wrote is the list joined again.
    if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void SaveSetting(const QString& app, const QString& seccion, const QString& clave, const QString& valor)
{
    QSettings& s = Ajustes();
    EntraGrupos(s, app, seccion);
    s.setValue(NombreGuardado(s.childKeys(), clave), valor);
    SaleGrupos(s, seccion);
    CompruebaEscrito(s);
}

void DeleteSetting(const QString& app, const QString& seccion, const QString& clave)
{
    QSettings& s = Ajustes();
    if (clave.isEmpty()) {
        // The whole section (or the whole application when no section is given).
        s.beginGroup(NombreGuardado(s.childGroups(), NombreApp(app)));
        if (seccion.isEmpty()) {
            s.remove(QString());
        } else {
            s.remove(NombreGuardado(s.childGroups(), seccion));
        }
        s.endGroup();
    } else {
        EntraGrupos(s, app, seccion);
        s.remove(NombreGuardado(s.childKeys(), clave));
        SaleGrupos(s, seccion);
    }
    CompruebaEscrito(s);
}

namespace mdlConfig {

QString CarpetaPrograma()
{
    const QString env = qEnvironmentVariable("ULVERA_HOME");
    if (!env.isEmpty()) return SinBarraFinal(QDir::cleanPath(env));
    return CarpetaDeInstalacion();
}

bool EnCarpetaPrograma(const QString& ruta)
{
    if (!QFileInfo::exists(ruta)) return false;
    const QFileInfo archivo(ruta);
    auto dentro = [&archivo](const QFileInfo& carpeta) {
        auto en = [](const QString& a, const QString& c) {
            return !a.isEmpty() && !c.isEmpty() && a.startsWith(c + QLatin1Char('/'));
        };
        // by the real place (links followed) or by the path as written (a link kept in the folder)
        return en(archivo.canonicalFilePath(), carpeta.canonicalFilePath())
               || en(QDir::cleanPath(archivo.absoluteFilePath()), QDir::cleanPath(carpeta.absoluteFilePath()));
    };
    // The folder in use, and the one the program was installed or built with even while
    // $ULVERA_HOME names another: its files are the shipped ones whoever opens them.
    return dentro(QFileInfo(CarpetaPrograma()))
           || dentro(QFileInfo(CarpetaDeInstalacion()));
}

QString CarpetaUsuario()
{
    QString carpeta = qEnvironmentVariable("ULVERA_DATA");
    if (carpeta.isEmpty()) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
        carpeta = base + QStringLiteral("/Ulvera");
    }
    carpeta = SinBarraFinal(QDir::cleanPath(carpeta));
    QDir().mkpath(carpeta);
    return carpeta;
}

QString FijaIdiomaPrograma()
{
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(espanol);
    return espanol.decimalPoint();
}

void ReiniciaAjustes()
{
    if (gAjustes) gAjustes->sync();
    gAjustes.reset();
    gAvisoAjustes = false;
}

}  // namespace mdlConfig
