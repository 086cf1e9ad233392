/*
 * Gives the benchmarks a database and settings to run on, a clock, and the printing of measures
 * against their targets. A window benchmark obtains a base, installs a copy of it in a settings
 * world of its own, remembers a parcel there and only then opens the main window, which loads from
 * those settings. Times come from one shared clock, are reduced to medians and end in printed
 * objective lines. A disagreement of figures is kept in a file-level exit code that the benchmark
 * returns at its end.
 */
#include "SoporteBench.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include <sqlite3.h>

#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"
#include "startup/mdlPerfilCultivo.h"
#include "startup/mdlArranque.h"

namespace bench {

// Takes its own copy, so sorting leaves the caller's order of runs intact. With an even count it
// gives the upper of the two middle values: 1, 2, 3, 4 gives 3.
double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

namespace {
// Goes from 0 to 2 and is never set back, so one disagreement still shows after later ratios that
// agree.
int gCodigoSalida = 0;
}

bool Objetivo(const char* nombre, double medido, const char* unidad, double limite, bool alMenos)
{
    // The upper limit is strict and the lower one is not: a measure equal to the limit passes only
    // with 'alMenos'. The test uses the unrounded value, so 199.96 against 200 prints as 200.0 and
    // still meets the target.
    const bool cumple = alMenos ? medido >= limite : medido < limite;
    std::printf("objetivo %s: %.1f %s (%s %g %s) %s\n", nombre, medido, unidad, alMenos ? ">=" : "<", limite, unidad,
                cumple ? "sí" : "no");
    std::fflush(stdout);
    return cumple;
}

bool Razon(const char* nombre, double programaMs, double sqlMs, bool iguales, double maximo)
{
    // A zero SQL time gives a ratio of 0 instead of a division by zero.
    const double r = sqlMs > 0 ? programaMs / sqlMs : 0;
    std::printf("razón %s: %.1f ms / %.1f ms = %.2f\n", nombre, programaMs, sqlMs, r);
    if (!iguales) {
        std::printf("las cifras de %s no coinciden con las del SQL\n", nombre);
        gCodigoSalida = 2;
    }
    const std::string n = std::string("razón ") + nombre;
    // Exceeding 'maximo' only prints "no"; the exit code changes only when the figures differ.
    const bool cumple = iguales && r <= maximo;
    std::printf("objetivo %s: %.2f veces (<= %g veces%s) %s\n", n.c_str(), r, maximo,
                iguales ? "" : ", cifras distintas", cumple ? "sí" : "no");
    std::fflush(stdout);
    return cumple;
}

bool ObjetivoMemoria(const char* nombre)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const std::string n = std::string("memoria ") + nombre;
    // Linux reports ru_maxrss in KB, so 153600 becomes 150 MB.
    return Objetivo(n.c_str(), double(u.ru_maxrss) / 1024.0, "MB", 200);
}

int CodigoSalida() { return gCodigoSalida; }

long long AhoraNs()
{
    // The clock starts at the first call, so a reading means something only as a difference from
    // another one.
    static QElapsedTimer reloj;
    if (!reloj.isValid()) reloj.start();
    return reloj.nsecsElapsed();
}

double MsDesde(long long inicioNs) { return double(AhoraNs() - inicioNs) / 1e6; }

SqlCrudo::SqlCrudo(const QString& ruta)
{
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "no se pudo abrir %s\n", qPrintable(ruta));
        std::exit(1);
    }
    // SQLite keeps collations and functions per connection, so this one needs its own registration
    // before any query runs.
    bd::RegistraSemantica(db_);
}

SqlCrudo::~SqlCrudo() { sqlite3_close_v2(db_); }

std::vector<std::vector<QVariant>> SqlCrudo::Filas(const QString& sql)
{
    std::vector<std::vector<QVariant>> filas;
    sqlite3_stmt* st = nullptr;
    // Holds the UTF-8 bytes alive for both the prepare and the error message.
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, u.constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "SQL: %s\n%s\n", sqlite3_errmsg(db_), u.constData());
        std::exit(1);
    }
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QVariant> f(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: f[size_t(i)] = qlonglong(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: f[size_t(i)] = sqlite3_column_double(st, i); break;
            case SQLITE_NULL: break;
            default:
                // Text and blobs both arrive here; passing the byte count keeps content after an
                // embedded NUL.
                f[size_t(i)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                 sqlite3_column_bytes(st, i));
            }
        }
        filas.push_back(std::move(f));
    }
    sqlite3_finalize(st);
    return filas;
}

QString BaseGrande(int argc, char** argv, const QTemporaryDir& tmp)
{
    if (argc > 1) return QString::fromLocal8Bit(argv[1]);
    // The file lives inside 'tmp' and goes away with it, so the caller keeps 'tmp' alive while
    // using the path.
    const QString grande = tmp.filePath("ULVHorti5000.MDB");
    const QString mkdata = QCoreApplication::applicationDirPath() + "/../tools/mkdata/mkdata";
    std::printf("generando la base grande con %s ...\n", qPrintable(mkdata));
    std::fflush(stdout);
    if (QProcess::execute(mkdata, {"--sintetico", "5000", grande, "Horticolas"}) != 0) {
        std::fprintf(stderr, "mkdata falló\n");
        return {};
    }
    return grande;
}

QString MundoConBase(const QString& carpeta, const QString& base)
{
    // Both variables are set before the settings are reset and the default folder is asked for, so
    // those calls already run with this world's paths.
    qputenv("ULVERA_CONFIG", (carpeta + "/Ulvera.ini").toUtf8());
    qputenv("ULVERA_DATA", (carpeta + "/datos").toUtf8());
    mdlConfig::ReiniciaAjustes();
    QDir().mkpath(carpeta + "/datos");
    const QString destino = mdlArranque::CarpetaBDDefecto() + "ULVHorti.MDB";
    // QFile::copy does not overwrite, so an earlier copy has to go first.
    QFile::remove(destino);
    QFile::copy(base, destino);
    // The copy inherits the permissions of 'base', which may be read-only.
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SaveSetting("Ulvera", "Horticolas", "BDRemind", "True");
    return destino;
}

void RecuerdaParcela(const QString& prov, const QString& term, int anio, const QString& parcela,
                     const QString& nombreParcela)
{
    BDatos comun;
    comun.Abrir(mdlConfig::CarpetaPrograma() + "/UCCmn.MDB", mdlArranque::ClaveAuxiliar);
    // First column of the first row, or an empty string when the code is not found.
    auto lee = [&comun](const QString& sql) {
        Recordset r = comun.AbreStatic(sql);
        return r.Eof() ? QString() : r[0].toString();
    };
    const QString c = "Horticolas";
    SaveSetting("Ulvera", c, "ProvIni",
                lee("SELECT DESCPROVINCIA FROM B_PROVINCIAS WHERE CODPROVINCIA = " + mdlSQL::Texto(prov)));
    SaveSetting("Ulvera", c, "TermIni",
                lee("SELECT DESCTERMINO FROM B_TERMINOS WHERE CODPROVINCIA = " + mdlSQL::Texto(prov) +
                    " AND CODTERMINO = " + mdlSQL::Texto(term)));
    SaveSetting("Ulvera", c, "AñoIni", QString::number(anio));
    SaveSetting("Ulvera", c, "CodParcIni", parcela);
    SaveSetting("Ulvera", c, "NomParcIni", nombreParcela);
}

frmMain* AbreVentanaHorticolas()
{
    mdlVariables::gNumCultivo = 10;
    frmMain::Mostrar(mdlPerfilCultivo::PerfilCultivo(10));
    // The window is activated and painted before a user can act on it: its first paint is part
    // of opening it, not of the first action timed on it.
    QApplication::processEvents();
    frmMain* f = frmMain::Instancia();
    if (!f || f->RecDParc.Eof()) {
        std::fprintf(stderr, "la ventana no mostró la parcela\n");
        return nullptr;
    }
    return f;
}

bool RecuerdaPrimeraParcela(const QString& ruta)
{
    BDatos bd;
    if (bd.AbrirGrupo(ruta) != 1) return false;
    // The newest campaign comes first, then the lowest codes: with campaigns 2022 and 2023, a 2023
    // parcel is taken.
    Recordset rs = bd.AbreStatic("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1 FROM D_PARCELAS "
                                 "ORDER BY ANIO DESC, CODPROVINCIA, CODTERMINO, CODPARCELA");
    if (rs.Eof()) return false;
    RecuerdaParcela(rs.Valor("CODPROVINCIA").toString(), rs.Valor("CODTERMINO").toString(), rs.Valor("ANIO").toInt(),
                    rs.Valor("CODPARCELA").toString(), rs.Valor("DATO1").toString());
    return true;
}

}  // namespace bench
