// Time to open a writable connection of the database layer (BDatos::AbrirGrupo, as every window
// and report opens its own) on a copy of the shipped vegetables example and on the large
// generated database (5,000 vegetable parcels), against plain SQLite opening the same file and
// reading its schema; and the opening followed by a first action query that changes nothing (the
// layer sets up its checks of the numbers written for the connection then). The closing is not
// timed (it leaves the file without its WAL side files). Last, 2,000 one-row action queries in a
// transaction, against plain SQLite running the same texts.
//
//   apertura_bench [large database]   (without one it is generated with mkdata --sintetico 5000)
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "SoporteBench.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/ui/Prompts.h"

namespace {

constexpr int kVeces = 40;

QString CopiaEscribible(const QString& origen, const QString& destino)
{
    QFile::remove(destino);
    if (!QFile::copy(origen, destino)) return {};
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return destino;
}

int Tablas(const QString& ruta)
{
    bench::SqlCrudo crudo(ruta);
    const auto filas = crudo.Filas("SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    return filas.empty() ? 0 : filas[0][0].toInt();
}

// Median ms of opening the file through the layer, and through plain SQLite.
bool Mide(const char* nombre, const QString& ruta)
{
    std::vector<double> capa, crudo, accion;
    for (int i = 0; i < kVeces; ++i) {
        {
            BDatos bd;
            const long long a = bench::AhoraNs();
            if (bd.AbrirGrupo(ruta) != 1) return false;
            bd.Ejecutar("UPDATE D_PARCELAS SET CODPARCELA = CODPARCELA WHERE 1 = 0");
            accion.push_back(bench::MsDesde(a));
        }
        {
            BDatos bd;
            const long long a = bench::AhoraNs();
            if (bd.AbrirGrupo(ruta) != 1) {
                std::fprintf(stderr, "no se pudo abrir %s\n", qPrintable(ruta));
                return false;
            }
            capa.push_back(bench::MsDesde(a));
        }
        const long long a = bench::AhoraNs();
        sqlite3* db = nullptr;
        sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        crudo.push_back(bench::MsDesde(a));
        sqlite3_close_v2(db);
    }
    const double c = bench::Mediana(capa), s = bench::Mediana(crudo), q = bench::Mediana(accion);
    std::printf("apertura de %s (%d tablas): capa %.3f ms, SQLite %.3f ms; con una primera consulta de acción: "
                "%.3f ms\n",
                nombre, Tablas(ruta), c, s, q);
    return true;
}

// Median ms of 2,000 one-row INSERT action queries inside a transaction (the way an import
// writes row by row), through the layer and through plain SQLite running the same texts.
bool MideConsultasSueltas(const QString& ruta)
{
    constexpr int kFilas = 2000;
    {
        BDatos bd;
        if (bd.AbrirGrupo(ruta) != 1) return false;
        bd.Ejecutar("CREATE TABLE SUELTAS (COD TEXT(10), N SHORT, L LONG, S SINGLE, D DOUBLE)");
    }
    auto texto = [](int i) {
        return QStringLiteral("INSERT INTO SUELTAS (COD, N, L, S, D) VALUES ('f%1', %2, %3, %4, %5)")
            .arg(i).arg(i % 30000).arg(i * 1000).arg(i * 0.5).arg(i * 0.25);
    };
    std::vector<double> capa, crudo;
    for (int vez = 0; vez < 7; ++vez) {
        {
            BDatos bd;
            if (bd.AbrirGrupo(ruta) != 1) return false;
            const long long a = bench::AhoraNs();
            bd.IniciaTransaccion();
            for (int i = 0; i < kFilas; ++i) bd.Ejecutar(texto(i));
            bd.ConfirmaTransaccion();
            capa.push_back(bench::MsDesde(a));
            bd.Ejecutar("DELETE FROM SUELTAS");
        }
        sqlite3* db = nullptr;
        sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        const long long a = bench::AhoraNs();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kFilas; ++i) sqlite3_exec(db, texto(i).toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        crudo.push_back(bench::MsDesde(a));
        sqlite3_exec(db, "DELETE FROM SUELTAS", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    std::printf("%d consultas de acción de una fila en una transacción: capa %.1f ms, SQLite %.1f ms\n", kFilas,
                bench::Mediana(capa), bench::Mediana(crudo));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    ui::GuionUI guion;   // no window may appear
    guion.AceptaMensajes();
    const QString grande = bench::BaseGrande(argc, argv, tmp);
    if (grande.isEmpty()) return 1;
    const QString ejemplo = CopiaEscribible(mdlConfig::CarpetaPrograma() + "/ULVHorti.ejp", tmp.filePath("ejemplo.MDB"));
    const QString copia = CopiaEscribible(grande, tmp.filePath("grande.MDB"));
    if (ejemplo.isEmpty() || copia.isEmpty()) {
        std::fprintf(stderr, "no se pudo copiar la base\n");
        return 1;
    }
    if (!Mide("el ejemplo (ULVHorti.ejp)", ejemplo) || !Mide("la base grande", copia)) return 1;
    if (!MideConsultasSueltas(ejemplo)) return 1;
    return 0;
}
