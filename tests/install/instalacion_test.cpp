// The program installed as a desktop program: the build installed into a staging prefix, the
// prefix made read-only, and the installed program folder used by a new user through start-up,
// exports, an import, the list editor and printing. Nothing of the prefix may be written, nor
// even tried: the tests may run as root, whom permissions do not stop, so every file and folder
// of the prefix must keep its bytes, its permissions and its modification and change times.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <sys/stat.h>

namespace {

// Path (from the prefix) -> what a write would change: kind, permissions, modification and
// change times, size and checksum of a file; the names in a folder.
QMap<QString, QString> Estado(const QString& prefijo)
{
    QMap<QString, QString> r;
    QDirIterator it(prefijo, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    QStringList rutas{prefijo};
    while (it.hasNext()) rutas << it.next();
    for (const QString& ruta : rutas) {
        struct stat st {};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0) {
            r.insert(ruta, "(desaparecido)");
            continue;
        }
        QString e = QString("%1 %2.%3 %4.%5 %6")
                        .arg(st.st_mode, 0, 8)
                        .arg(st.st_mtim.tv_sec)
                        .arg(st.st_mtim.tv_nsec)
                        .arg(st.st_ctim.tv_sec)
                        .arg(st.st_ctim.tv_nsec)
                        .arg(st.st_size);
        if (S_ISREG(st.st_mode)) {
            QFile f(ruta);
            QCryptographicHash h(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly) && h.addData(&f)) e += " " + QString::fromLatin1(h.result().toHex());
            else e += " (no se lee)";
        }
        r.insert(QDir(prefijo).relativeFilePath(ruta), e);
    }
    return r;
}

// The entries whose state differs, for a failure report.
std::string Diferencias(const QMap<QString, QString>& antes, const QMap<QString, QString>& despues)
{
    QStringList d;
    for (auto it = antes.begin(); it != antes.end(); ++it)
        if (despues.value(it.key()) != it.value()) d << it.key() + ": " + it.value() + " -> " + despues.value(it.key());
    for (auto it = despues.begin(); it != despues.end(); ++it)
        if (!antes.contains(it.key())) d << "nuevo: " + it.key();
    return d.join('\n').toStdString();
}

// Runs a program to its end; its exit code, its output in 'salida'.
int Corre(const QString& programa, const QStringList& args, QString* salida = nullptr,
          const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment(), int msMax = 600000)
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    if (!p.waitForFinished(msMax)) {
        p.kill();
        p.waitForFinished();
        if (salida) *salida = QString::fromLocal8Bit(p.readAll()) + "\n(no terminó a tiempo)";
        return -1;
    }
    if (salida) *salida = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Takes the write bits off every file and folder of the prefix.
void SoloLectura(const QString& prefijo)
{
    QDirIterator it(prefijo, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList rutas{prefijo};
    while (it.hasNext()) rutas << it.next();
    for (const QString& r : rutas) {
        if (QFileInfo(r).isSymLink()) continue;
        QFile::setPermissions(r, QFile::permissions(r) &
                                     ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
    }
}

class Instalacion : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        prefijo_ = dir_->filePath("prefijo");
        QString salida;
        const int rc = Corre(QStringLiteral(CMAKE_PROGRAMA),
                             {"--install", QStringLiteral(ULVERA_BUILD_DIR), "--prefix", prefijo_, "--strip"}, &salida);
        instalado_ = rc == 0;
        if (!instalado_) salidaInstalacion_ = salida;
    }
    static void TearDownTestSuite()
    {
        // the temporary folder goes with write bits given back
        QDirIterator it(dir_->path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString r = it.next();
            QFile::setPermissions(r, QFile::permissions(r) | QFile::WriteOwner);
        }
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(instalado_) << salidaInstalacion_.toStdString(); }

    static QTemporaryDir* dir_;
    static QString prefijo_;
    static bool instalado_;
    static QString salidaInstalacion_;
};
QTemporaryDir* Instalacion::dir_ = nullptr;
QString Instalacion::prefijo_;
bool Instalacion::instalado_ = false;
QString Instalacion::salidaInstalacion_;

// The install puts the program in bin/, the program folder in share/ulvera/ (the shipped
// databases, the operation icons and the help pages), the desktop entry and the icon.
TEST_F(Instalacion, ColocaCadaParteEnSuSitio)
{
    const QDir p(prefijo_);
    const QStringList esperados = {
        "bin/ulvera",
        "share/ulvera/UCCmn.MDB",
        "share/ulvera/UCHorti.MDB",
        "share/ulvera/ULVHorti4.MDB",
        "share/ulvera/ULVHorti.ejp",
        "share/ulvera/ULVTomat.ejp",
        "share/ulvera/URorudiz.mdb",
        "share/ulvera/IMAGES/OPC01.ICO",
        "share/ulvera/help/ulvera/index.html",
        "share/applications/ulvera.desktop",
        "share/icons/hicolor/48x48/apps/ulvera.png",
        "share/icons/hicolor/256x256/apps/ulvera.png",
        "share/icons/hicolor/scalable/apps/ulvera.svg",
    };
    for (const QString& e : esperados) {
        SCOPED_TRACE(e.toStdString());
        EXPECT_TRUE(QFileInfo(p.filePath(e)).isFile());
        EXPECT_GT(QFileInfo(p.filePath(e)).size(), 0);
    }
    EXPECT_TRUE(QFileInfo(p.filePath("bin/ulvera")).isExecutable());
    // nothing the build or a run left beside the shipped files
    QStringList sobrantes;
    QDirIterator it(p.filePath("share/ulvera"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString r = it.next();
        if (QFileInfo(r).size() == 0 || r.endsWith("-journal") || r.endsWith("-wal") || r.endsWith("stamp")
            || QFileInfo(r).fileName().startsWith(QLatin1Char('.')))
            sobrantes << r;
    }
    EXPECT_EQ(sobrantes, QStringList());
}

// A new user's first start and day of work from the read-only prefix leaves every file and
// folder of it as installed. The child program, put in the prefix's bin folder, finds the
// program folder from its own place as the installed program does.
TEST_F(Instalacion, UnUsuarioTrabajaSinEscribirEnLaInstalacion)
{
    const QString hijo = QDir(prefijo_).filePath("bin/instalado_hijo");
    if (!QFile::exists(hijo)) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(INSTALADO_HIJO), hijo));
    }
    SoloLectura(prefijo_);
    const QMap<QString, QString> antes = Estado(prefijo_);

    // A moment later any change of a file's times shows.
    QThread::msleep(20);
    const QString casa = dir_->filePath("casa");
    QDir().mkpath(casa);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("ULVERA_HOME");
    env.remove("ULVERA_DATA");
    env.remove("ULVERA_CONFIG");
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_CONFIG_HOME");
    env.insert("HOME", casa);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("LC_ALL", "C.UTF-8");
    QString salida;
    const int rc = Corre(hijo, {}, &salida, env);
    EXPECT_EQ(rc, 0) << salida.toStdString();
    // the user's folders were made in the new home
    EXPECT_TRUE(QFileInfo::exists(casa + "/.local/share/Ulvera/ULVHorti.MDB")) << salida.toStdString();
    EXPECT_TRUE(QFileInfo::exists(casa + "/.local/share/Ulvera/Auxiliares/UCHorti.MDB"));
    EXPECT_TRUE(QFileInfo::exists(casa + "/.config/Ulvera/Ulvera.ini"));

    const QMap<QString, QString> despues = Estado(prefijo_);
    EXPECT_TRUE(despues == antes) << Diferencias(antes, despues);
}

// The installed program itself starts from the read-only prefix and waits on its start window.
TEST_F(Instalacion, ElProgramaInstaladoArranca)
{
    SoloLectura(prefijo_);
    const QMap<QString, QString> antes = Estado(prefijo_);
    const QString casa = dir_->filePath("casa-programa");
    QDir().mkpath(casa);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"ULVERA_HOME", "ULVERA_DATA", "ULVERA_CONFIG", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        env.remove(v);
    env.insert("HOME", casa);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QDir(prefijo_).filePath("bin/ulvera"), {});
    ASSERT_TRUE(p.waitForStarted());
    // still running after two seconds: started and waiting for the user
    EXPECT_FALSE(p.waitForFinished(2000)) << p.readAll().toStdString();
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
    const QMap<QString, QString> despues = Estado(prefijo_);
    EXPECT_TRUE(despues == antes) << Diferencias(antes, despues);
}

}  // namespace
