// Another program reading a data file, as a backup tool or a second copy of the program does:
// opens the file read-only through the database layer again and again, every 5 ms, for the time
// given, and prints how many times it read it.
//
//   lector_datos <database> <milliseconds>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "core/ErrorBD.h"
#include "core/bd/Conexion.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    const int durante = std::atoi(argv[2]);
    QElapsedTimer reloj;
    reloj.start();
    long lecturas = 0;
    while (reloj.elapsed() < durante) {
        try {
            const bd::Conexion c(ruta, false, true);
            sqlite3_stmt* st = c.prepara(QByteArrayLiteral("SELECT count(*) FROM sqlite_master"));
            if (sqlite3_step(st) == SQLITE_ROW) ++lecturas;
            sqlite3_finalize(st);
        } catch (const ErrorBD&) {
            // busy at that moment: the next opening reads it
        }
        ::usleep(5000);
    }
    std::printf("%ld\n", lecturas);
    return 0;
}
