// What a killed write leaves beside its target: the next write of the same target removes its
// own hidden temporary files (and the engine's files of a temporary database), and nothing
// else: not a file of the user's with a similar name, not another target's, not the file of a
// write still running.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ArchivoEntero.h"

namespace {

void Crea(const QString& ruta)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("restos");
}

QStringList Nombres(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(ArchivoEntero, LaSiguienteEscrituraQuitaSoloLosRestosPropios)
{
    QTemporaryDir dir;
    const QString c = dir.path();
    struct Caso {
        const char* nombre;
        bool quitado;
    };
    const Caso casos[] = {
        {".Cuadernos.TXT.N59FQz", true},           // a killed write's temporary file
        {".Cuadernos.TXT.a1B2c3-journal", true},   // the engine's file of one, without it
        {".Cuadernos.TXT.Zz9Yy8", true},
        {".Cuadernos.TXT.Zz9Yy8-wal", true},       // ... and with it
        {"Cuadernos.TXT.N59FQz", false},           // visible: not a name this class makes
        {".Cuadernos.TXT.bak", false},             // not six letters
        {".Cuadernos.TXT.N59FQz7", false},
        {".Cuadernos.TXT.N59-Qz", false},
        {".Otro.TXT.N59FQz", false},               // another target's
        {"Cuadernos.TXT", false},                  // the target itself
    };
    for (const Caso& k : casos) ASSERT_NO_FATAL_FAILURE(Crea(c + "/" + k.nombre));

    // a write of the same target still running keeps its file
    ArchivoEntero enCurso(c + "/Cuadernos.TXT");
    const QString suyo = QFileInfo(enCurso.Temporal()).fileName();
    ASSERT_FALSE(suyo.isEmpty());
    ASSERT_TRUE(suyo.startsWith(".Cuadernos.TXT."));

    {
        ArchivoEntero otra(c + "/Cuadernos.TXT");
        ASSERT_TRUE(otra.Guarda("nuevo"));
    }
    QStringList esperado{suyo};
    for (const Caso& k : casos)
        if (!k.quitado) esperado << k.nombre;
    esperado.sort();
    EXPECT_EQ(Nombres(c), esperado);
    QFile f(c + "/Cuadernos.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "nuevo");
}

}  // namespace
