#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

#include "Constructor.h"
#include "Cultivos.h"
#include "Fallo.h"
#include "Iconos.h"
#include "Sintetico.h"

#include "core/BDatos.h"

#ifndef MKDATA_CARPETA_DATOS
#define MKDATA_CARPETA_DATOS ""
#endif

namespace {
void Uso()
{
    std::fprintf(stderr,
                 "uso: mkdata <carpeta data> <carpeta salida>\n"
                 "     mkdata --sintetico N <archivo salida> [cultivo] [--datos <carpeta data>] [--campania AAAA]\n"
                 "     mkdata --icono <dibujo svg> <carpeta del tema de iconos>\n");
}

int Sintetico(const QStringList& args)
{
    // args: N, file, [crop], [--datos dir], [--campania yyyy]
    QStringList libres;
    QString datos = QString::fromUtf8(MKDATA_CARPETA_DATOS);
    int campania = 2024;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--datos" && i + 1 < args.size()) datos = args[++i];
        else if (args[i] == "--campania" && i + 1 < args.size()) campania = args[++i].toInt();
        else libres << args[i];
    }
    bool ok = false;
    const int n = libres.value(0).toInt(&ok);
    if (!ok || n < 1 || libres.size() < 2 || libres.size() > 3 || campania < 1900) { Uso(); return 2; }
    const QString salida = QFileInfo(libres[1]).absoluteFilePath();
    const QString cultivo = libres.value(2, "Horticolas");
    const mkdata::Cultivo* c = mkdata::BuscaCultivo(cultivo);
    if (!c) throw mkdata::Fallo("cultivo desconocido: " + cultivo);
    QElapsedTimer reloj;
    reloj.start();
    mkdata::ResumenSintetico r;
    // The value lists come from the crop's built auxiliary database when there is one.
    const QString serie = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../../share/ulvera");
    QString aux = serie + "/" + c->Auxiliar();
    if (!QFileInfo::exists(aux)) aux.clear();
    // That folder is the program folder of this run: its files are opened read-only, as the
    // program opens them, so that reading them never changes a shipped file.
    if (!aux.isEmpty()) qputenv("ULVERA_HOME", QFileInfo(serie).absoluteFilePath().toUtf8());
    mkdata::ConstruyeArchivo(salida, QString(), [&](BDatos& bd) {
        mkdata::LlenaBaseDatos(bd, datos, c->Nombre(), false, aux);
        r = mkdata::GeneraSintetico(bd, n, c->Nombre(), campania, mkdata::LeeCatalogos(aux));
    });
    const double mb = QFileInfo(salida).size() / (1024.0 * 1024.0);
    std::printf("%s: %lld parcelas-campaña, %lld operaciones, %lld muestreos, %lld análisis, %lld recintos; "
                "%lld registros fechados; %.1f MB; %.1f s\n",
                qPrintable(salida), r.parcelas, r.operaciones, r.muestreos, r.analisis, r.recintos, r.Fechados(), mb,
                reloj.elapsed() / 1000.0);
    return 0;
}
}

// Builds the shipped databases from the text sources:
//   mkdata <data folder> <output folder>
// or writes a large data database for load tests:
//   mkdata --sintetico N <output file> [crop]
// or turns the program's icon drawing into the desktop's icon pictures:
//   mkdata --icono <drawing> <icon theme folder>
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The program opens files of its program folder read-only; the builder writes the files of
    // one, so no program folder given to the program applies here.
    qunsetenv("ULVERA_HOME");
    const QStringList args = app.arguments().mid(1);
    try {
        if (!args.isEmpty() && args[0] == "--sintetico") return Sintetico(args.mid(1));
        if (!args.isEmpty() && args[0] == "--icono") {
            if (args.size() != 3) { Uso(); return 2; }
            const int n = mkdata::EscribeIconoPrograma(args[1], args[2]);
            std::printf("mkdata: %d iconos en %s\n", n, qPrintable(QDir(args[2]).absolutePath()));
            return 0;
        }
        if (args.size() != 2) { Uso(); return 2; }
        QElapsedTimer reloj;
        reloj.start();
        const int n = mkdata::ConstruyeTodo(args[0], args[1]);
        std::printf("mkdata: %d bases de datos en %s (%.1f s)\n", n, qPrintable(QDir(args[1]).absolutePath()),
                    reloj.elapsed() / 1000.0);
        return 0;
    } catch (const mkdata::Fallo& f) {
        std::fprintf(stderr, "mkdata: %s\n", f.what());
    } catch (const ErrorBD& e) {
        std::fprintf(stderr, "mkdata: error %d: %s\n", e.numero, qPrintable(e.descripcion));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
    }
    return 1;
}
