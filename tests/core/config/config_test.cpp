/*
 * Checks that settings saved through SaveSetting come back unchanged from GetSetting, that names
 * ignore letter case, and that the settings file and the program and user folders follow
 * environment variables. The tests point those variables at temporary folders, either with
 * EntornoPrueba or with VariablesEntorno, which puts the old values back when it goes out of
 * scope. A settings store stays open between calls, so a test that moves the settings file calls
 * ReiniciaAjustes before it reads again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

#include "SoporteTest.h"
#include "core/mdlConfig.h"

namespace {

// Sets (or clears, with a null value) environment variables for one test and puts
// them back afterwards.
class VariablesEntorno {
public:
    void Pon(const char* nombre, const QString& valor)
    {
        // Only the first call for a name records its value; a second one, as with ULVERA_HOME
        // below, would otherwise save the test's own value and the destructor would restore that.
        if (!guardadas_.contains(nombre))
            guardadas_.insert(nombre, qEnvironmentVariableIsSet(nombre) ? std::optional<QByteArray>(qgetenv(nombre))
                                                                        : std::nullopt);
        // Null and empty differ here: QString() removes the variable, while "" would leave it set
        // with no text.
        if (valor.isNull()) qunsetenv(nombre);
        else qputenv(nombre, valor.toUtf8());
    }
    ~VariablesEntorno()
    {
        for (auto it = guardadas_.cbegin(); it != guardadas_.cend(); ++it) {
            // A variable that was not set before is removed again, not left behind as an empty
            // one.
            if (it.value()) qputenv(it.key().constData(), *it.value());
            else qunsetenv(it.key().constData());
        }
        // Must come after the loop, so that the next store is opened with the restored variables.
        mdlConfig::ReiniciaAjustes();
    }

private:
    QMap<QByteArray, std::optional<QByteArray>> guardadas_;
};

}  // namespace

TEST(Ajustes, GuardaYLeeTextosTalCual)
{
    EntornoPrueba e;
    struct Caso { const char* seccion; const char* clave; const char* valor; };
    // The values are ones a text file could spoil: accents, backslashes, the separators ; = and
    // comma, blanks at both ends, and "007", which must not turn into 7. The empty value must come
    // back as "" and not as the default "DEF".
    const Caso casos[] = {
        {"Horticolas", "ModoListParc", "2"},
        {"Algodón", "BDLocate", "/home/ana/Datos de campo/ULVALGOD.mdb"},
        {"Algodón", "Título", "Campaña 2024 – «ñandú»"},
        {"Olivar", "CodParcIni", "007"},
        {"Olivar", "Ruta", "C:\\datos\\x.mdb"},
        {"Olivar", "Lista", "a;b=c, d"},
        {"Olivar", "Espacios", "  con blancos  "},
        {"Multicultivo", "NoCultivo", "14"},
        {"Cítricos", "Vacío", ""},
    };
    for (const Caso& c : casos) SaveSetting("Ulvera", c.seccion, c.clave, c.valor);

    // Read back by this process and after forgetting the open store (fresh read from disk).
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Caso& c : casos)
            EXPECT_EQ(GetSetting("Ulvera", c.seccion, c.clave, "DEF"), QString::fromUtf8(c.valor))
                << c.seccion << "/" << c.clave << " vuelta " << vuelta;
        mdlConfig::ReiniciaAjustes();
    }
    EXPECT_TRUE(QFileInfo::exists(e.Ruta("Ulvera.ini")));

    // The same key in another crop is another value; a missing key gives the default.
    EXPECT_EQ(GetSetting("Ulvera", "Algodón", "ModoListParc", "2b"), "2b");
    EXPECT_EQ(GetSetting("Ulvera", "Algodon", "BDLocate"), "");   // accents are part of the name
    EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "NoExiste"), "");
}

TEST(Ajustes, LosNombresNoDistinguenMayusculas)
{
    EntornoPrueba e;
    SaveSetting("Ulvera", "Horticolas", "BDLocate", "/a");
    EXPECT_EQ(GetSetting("Ulvera", "HORTICOLAS", "bdlocate"), "/a");
    EXPECT_EQ(GetSetting("ulvera", "horticolas", "BDLOCATE"), "/a");
    // Writing with another spelling replaces the value, it does not add a second key.
    SaveSetting("Ulvera", "horticolas", "bdLocate", "/b");
    EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "BDLocate"), "/b");
    // The file is read directly because GetSetting ignores letter case and would not show a second
    // key. The spelling written first is the one that stays.
    QSettings crudo(e.Ruta("Ulvera.ini"), QSettings::IniFormat);
    crudo.beginGroup("Ulvera");
    EXPECT_EQ(crudo.childGroups(), QStringList{"Horticolas"});
    crudo.beginGroup("Horticolas");
    EXPECT_EQ(crudo.childKeys(), QStringList{"BDLocate"});
}

TEST(Ajustes, BorraClaveSeccionOAplicacion)
{
    EntornoPrueba e;
    SaveSetting("Ulvera", "Vid", "A", "1");
    SaveSetting("Ulvera", "Vid", "B", "2");
    SaveSetting("Ulvera", "Algodón", "A", "3");
    SaveSetting("Otra", "Vid", "A", "4");

    DeleteSetting("Ulvera", "Vid", "A");
    EXPECT_EQ(GetSetting("Ulvera", "Vid", "A", "x"), "x");
    EXPECT_EQ(GetSetting("Ulvera", "Vid", "B", "x"), "2");

    DeleteSetting("Ulvera", "Vid");
    EXPECT_EQ(GetSetting("Ulvera", "Vid", "B", "x"), "x");
    EXPECT_EQ(GetSetting("Ulvera", "Algodón", "A", "x"), "3");

    // A null section removes the whole application, and "Otra" must keep its value.
    DeleteSetting("Ulvera", QString());
    EXPECT_EQ(GetSetting("Ulvera", "Algodón", "A", "x"), "x");
    EXPECT_EQ(GetSetting("Otra", "Vid", "A", "x"), "4");

    DeleteSetting("Ulvera", "NoHay", "Nada");   // nothing to delete: no harm
    // Forgetting the open store makes the last check read what really reached the disk.
    mdlConfig::ReiniciaAjustes();
    EXPECT_EQ(GetSetting("Ulvera", "Algodón", "A", "x"), "x");
}

TEST(Ajustes, CadaArchivoDeAjustesEsIndependiente)
{
    EntornoPrueba e;
    SaveSetting("Ulvera", "Vid", "K", "primero");
    {
        VariablesEntorno v;
        v.Pon("ULVERA_CONFIG", e.Ruta("otro/otro.ini"));
        // Without this the store opened for "primero" would still be in use and the new path would
        // not be tried.
        mdlConfig::ReiniciaAjustes();
        EXPECT_EQ(GetSetting("Ulvera", "Vid", "K", "nada"), "nada");
        SaveSetting("Ulvera", "Vid", "K", "segundo");
        EXPECT_TRUE(QFileInfo::exists(e.Ruta("otro/otro.ini")));
    }
    EXPECT_EQ(GetSetting("Ulvera", "Vid", "K"), "primero");
}

TEST(Ajustes, SinVariableVanAlArchivoDeConfiguracionDelUsuario)
{
    // Declared before v, so the folder is still there when v's destructor puts the variables back.
    QTemporaryDir casa;
    VariablesEntorno v;
    v.Pon("HOME", casa.path());
    // Unset so that the path is worked out from HOME.
    v.Pon("XDG_CONFIG_HOME", QString());
    v.Pon("ULVERA_CONFIG", QString());
    mdlConfig::ReiniciaAjustes();
    SaveSetting("Ulvera", "Maíz", "SoloPPI", "True");
    const QString ruta = casa.path() + "/.config/Ulvera/Ulvera.ini";
    ASSERT_TRUE(QFileInfo::exists(ruta));
    QSettings crudo(ruta, QSettings::IniFormat);
    EXPECT_EQ(crudo.value("Ulvera/Maíz/SoloPPI").toString(), "True");
}

TEST(Carpetas, CarpetaProgramaDeVariableOJuntoAlEjecutable)
{
    QTemporaryDir d;
    VariablesEntorno v;
    // The final slash must not appear in the result.
    v.Pon("ULVERA_HOME", d.path() + "/prog/");
    EXPECT_EQ(mdlConfig::CarpetaPrograma(), d.path() + "/prog");

    v.Pon("ULVERA_HOME", QString());
    // Linux gives the running executable through /proc/self/exe; a program in /opt/u/bin expects
    // /opt/u/share/ulvera.
    const QString esperado = QDir::cleanPath(QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath()
                                             + "/../share/ulvera");
    EXPECT_EQ(mdlConfig::CarpetaPrograma(), esperado);
}

TEST(Carpetas, CarpetaUsuarioSeCreaCuandoFalta)
{
    QTemporaryDir d;
    VariablesEntorno v;
    // Neither a nor a/b exists yet, so both levels have to be created.
    v.Pon("ULVERA_DATA", d.path() + "/a/b/");
    EXPECT_EQ(mdlConfig::CarpetaUsuario(), d.path() + "/a/b");
    EXPECT_TRUE(QFileInfo(d.path() + "/a/b").isDir());

    v.Pon("ULVERA_DATA", QString());
    v.Pon("HOME", d.path());
    v.Pon("XDG_DATA_HOME", QString());
    EXPECT_EQ(mdlConfig::CarpetaUsuario(), d.path() + "/.local/share/Ulvera");
    EXPECT_TRUE(QFileInfo(d.path() + "/.local/share/Ulvera").isDir());
}

TEST(Carpetas, EntornoPruebaApuntaASusPropiasCarpetas)
{
    QString carpeta;
    {
        EntornoPrueba e;
        carpeta = e.Carpeta();
        EXPECT_EQ(mdlConfig::CarpetaPrograma(), e.CarpetaPrograma());
        EXPECT_TRUE(mdlConfig::CarpetaUsuario().startsWith(carpeta));
        SaveSetting("Ulvera", "Vid", "K", "1");
        EXPECT_TRUE(QFileInfo::exists(e.Ruta("Ulvera.ini")));
    }
    EXPECT_FALSE(QFileInfo::exists(carpeta));
}
