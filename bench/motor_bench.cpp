// The database layer against raw SQLite on the same file:
//  (a) reading 100,000 D_OPC rows field by field by name through a snapshot,
//  (b) 10,000 rows added through an updatable record set inside a transaction,
//  (c) one UPDATE ... WHERE DATO3 LIKE 'Tri*' over 100,000 rows,
// and the writes of numbers by action queries, which check every number they write, against
// the same action queries with the checks turned off and against raw SQLite:
//  (d) one UPDATE of two number columns over 180,000 samplings,
//  (e) 60,000 samplings added by one INSERT INTO ... SELECT into a table with number columns,
//  (f) 2,000 one-row UPDATEs of a sampling's numbers, each its own statement;
// and the saves of a sheet, 200 edits of one row each written back through an updatable record
// set, with everything a save does (the row checked as read, the log copied into the file at
// once, as a user's save is) against the same without the copy and without the check:
//  (g) 200 one-row saves.
// Each is repeated five times; the ratios of the medians are printed. What the check of the row
// as read adds to a save is measured apart, the runs with and without it alternating in pairs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "SoporteBench.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/ui/Prompts.h"

namespace {

constexpr int kFilas = 100000;
constexpr int kAltas = 10000;
constexpr int kMuestreos = 180000;
constexpr int kCopiados = 60000;
constexpr int kUnaFila = 2000;

// Samplings: a parcel's key, its year and day, and single-precision data.
const char* kDefMuestreos = "(CODPARCELA TEXT(10), ANIO SHORT, DIAJUL SHORT, NUMERO LONG, TIPOMUESTREO TEXT(10), "
                            "DATO1 SINGLE, DATO2 SINGLE, DATO3 SINGLE, DATO4 DOUBLE)";

const char* kClaves[] = {"CODPROVINCIA", "CODTERMINO", "CODPARCELA", "CODIGOPT", "CAMPAÑA", "ANIO", "DIAJUL",
                         "DIAJES", "DIAJUT", "DIAORD", "DIAOR2", "TIPOMUESTREO", "DATOCLAVE"};
const char* kCultivos[] = {"Trigo", "Tripa", "trébol", "Cebada", "Maíz", "Girasol", "Tomate", "Olivo", "Algodón", "TRITICALE"};

QStringList Nombres()
{
    QStringList n;
    for (const char* c : kClaves) n << QString::fromUtf8(c);
    for (int i = 1; i <= 20; ++i) n << QStringLiteral("DATO%1").arg(i);
    return n;
}

QString Definicion(const QString& tabla)
{
    QString s = "CREATE TABLE " + tabla + " (CODPROVINCIA TEXT(2), CODTERMINO TEXT(3), CODPARCELA TEXT(10), "
                "CODIGOPT TEXT(20), CAMPAÑA SHORT, ANIO SHORT, DIAJUL SHORT, DIAJES LONG, DIAJUT LONG, DIAORD SHORT, "
                "DIAOR2 SHORT, TIPOMUESTREO TEXT(10), DATOCLAVE TEXT(50)";
    for (int i = 1; i <= 20; ++i) s += QStringLiteral(", DATO%1 TEXT(50)").arg(i);
    return s + ")";
}

// Values of row i, the same for both sides: texts for text columns, integers for numbers.
struct Fila {
    QString texto[33];
    int entero[33];
    bool esTexto[33];
};
void LlenaFila(int i, Fila& f)
{
    const int anio = 2000 + i % 25, dia = 1 + i % 365;
    const QVariant v[13] = {QString::number(10 + i % 40), QString::number(100 + i % 800), QStringLiteral("P%1").arg(i),
                            QStringLiteral("41-001-P%1").arg(i), anio, anio, dia, anio * 1000 + dia, 36000 + i % 9000,
                            dia, dia + 10, QStringLiteral("TRATFP%1").arg(i % 4 + 1), QStringLiteral("clave %1").arg(i % 97)};
    for (int k = 0; k < 13; ++k) {
        f.esTexto[k] = v[k].typeId() == QMetaType::QString;
        if (f.esTexto[k]) f.texto[k] = v[k].toString();
        else f.entero[k] = v[k].toInt();
    }
    for (int k = 0; k < 20; ++k) {
        f.esTexto[13 + k] = true;
        f.texto[13 + k] = k == 2 ? QString::fromUtf8(kCultivos[i % 10]) : QStringLiteral("dato %1 de la fila %2").arg(k + 1).arg(i);
    }
}

struct Mundo {
    QTemporaryDir dir;
    QString ruta;
    QStringList nombres = Nombres();
    BDatos bd;
    sqlite3* crudo = nullptr;
    sqlite3* crudoJet = nullptr;   // raw SQLite with the program's text collation (the samplings' index uses it)
    Mundo()
    {
        ruta = dir.filePath("bench.mdb");
        BDatos::CreaBaseDatos(ruta);
        ui::GuionUI guion;   // no window may appear
        guion.AceptaMensajes();
        if (bd.Abrir(ruta, QString()) != 1) std::abort();
        bd.conexion()->hazPropia();   // the program's handle, as the main window's is
        bd.Ejecutar(Definicion("D_OPC"));
        bd.Ejecutar(Definicion("D_OPC2"));
        bd.Ejecutar(QStringLiteral("CREATE TABLE D_MUE ") + kDefMuestreos);
        bd.Ejecutar(QStringLiteral("CREATE TABLE D_MUE2 ") + kDefMuestreos);
        bd.Ejecutar("CREATE INDEX D_MUE_PARCELA ON D_MUE (CODPARCELA)");
        sqlite3_open_v2(ruta.toUtf8().constData(), &crudo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_busy_timeout(crudo, 5000);
        // The same journal (WAL, kept in the file), synchronous mode and page cache as the
        // layer's connection, so that a commit or a scan costs the same on both sides.
        sqlite3_exec(crudo, "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
        sqlite3_open_v2(ruta.toUtf8().constData(), &crudoJet, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_busy_timeout(crudoJet, 5000);
        sqlite3_exec(crudoJet, "PRAGMA synchronous=NORMAL; PRAGMA cache_size=-8192", nullptr, nullptr, nullptr);
        bd::RegistraSemantica(crudoJet);
        // Fill D_OPC through raw SQLite (set-up, not measured).
        sqlite3_exec(crudo, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = Insercion("D_OPC");
        Fila f;
        for (int i = 0; i < kFilas; ++i) {
            LlenaFila(i, f);
            Enlaza(st, f);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(crudo, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(crudoJet,
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 180000) "
                     "INSERT INTO D_MUE SELECT 'P' || i, 2000 + i % 25, 1 + i % 365, i, 'TRATFP' || (i % 4 + 1), "
                     "(i % 1000) / 8.0, (i % 77) * 1.5, NULL, i * 0.001 FROM n",
                     nullptr, nullptr, nullptr);
        // The UPDATE of (c) changes its 30,000 rows once; every later run finds them changed
        // and rewrites nothing, on either side. Done here, that first run does not fall on
        // whichever side the random order times first (it would take half a second there and
        // leave that side one iteration per repetition).
        sqlite3_exec(crudo, "UPDATE D_OPC SET DATO4 = 'cereal' WHERE DATO3 LIKE 'Tri%'", nullptr, nullptr, nullptr);
        sqlite3_exec(crudo, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    ~Mundo()
    {
        sqlite3_close_v2(crudoJet);
        sqlite3_close_v2(crudo);
    }
    sqlite3_stmt* Insercion(const char* tabla)
    {
        QString sql = QStringLiteral("INSERT INTO %1 (\"%2\") VALUES (?").arg(QString::fromLatin1(tabla), nombres.join("\",\""));
        for (int i = 1; i < nombres.size(); ++i) sql += ",?";
        sql += ")";
        sqlite3_stmt* st = nullptr;
        QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(crudo, u.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(crudo));
            std::abort();
        }
        return st;
    }
    static void Enlaza(sqlite3_stmt* st, const Fila& f)
    {
        for (int k = 0; k < 33; ++k) {
            if (f.esTexto[k]) sqlite3_bind_text16(st, k + 1, f.texto[k].utf16(), int(f.texto[k].size() * 2), SQLITE_STATIC);
            else sqlite3_bind_int(st, k + 1, f.entero[k]);
        }
    }
};

Mundo& M()
{
    static Mundo m;
    return m;
}

// (a) reading by field name
void Lectura_Capa(benchmark::State& s)
{
    Mundo& m = M();
    for (auto _ : s) {
        long long suma = 0;
        Recordset rs = m.bd.AbreStatic("SELECT * FROM D_OPC");
        for (; !rs.Eof(); rs.MoveNext())
            for (const QString& n : m.nombres) {
                QVariant v = rs[n].Value();
                suma += v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())->size() : v.toInt();
            }
        benchmark::DoNotOptimize(suma);
    }
}
void Lectura_Crudo(benchmark::State& s)
{
    Mundo& m = M();
    for (auto _ : s) {
        long long suma = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m.crudo, "SELECT * FROM D_OPC", -1, &st, nullptr);
        std::vector<int> idx;   // name -> column, looked up once
        for (const QString& n : m.nombres)
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                if (n == QString::fromUtf8(sqlite3_column_name(st, i))) { idx.push_back(i); break; }
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i : idx) {
                QVariant v;
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: v = sqlite3_column_int(st, i); break;
                case SQLITE_TEXT: v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)); break;
                default: break;
                }
                suma += v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData())->size() : v.toInt();
            }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(suma);
    }
}

// (b) adding rows
std::vector<Fila>& Altas()
{
    static std::vector<Fila> f = [] {
        std::vector<Fila> v(kAltas);
        for (int i = 0; i < kAltas; ++i) LlenaFila(i, v[size_t(i)]);
        return v;
    }();
    return f;
}
void Vacia(Mundo& m) { sqlite3_exec(m.crudo, "DELETE FROM D_OPC2", nullptr, nullptr, nullptr); }

void Altas_Capa(benchmark::State& s)
{
    Mundo& m = M();
    auto& filas = Altas();
    for (auto _ : s) {
        s.PauseTiming();
        Vacia(m);
        s.ResumeTiming();
        m.bd.IniciaTransaccion();
        Recordset rs = m.bd.AbreDynamic("SELECT * FROM D_OPC2");
        for (const Fila& f : filas) {
            rs.AddNew();
            for (int k = 0; k < 33; ++k) {
                if (f.esTexto[k]) rs[m.nombres[k]] = f.texto[k];
                else rs[m.nombres[k]] = f.entero[k];
            }
            rs.Update();
        }
        rs.Close();
        m.bd.ConfirmaTransaccion();
    }
}
void Altas_Crudo(benchmark::State& s)
{
    Mundo& m = M();
    auto& filas = Altas();
    for (auto _ : s) {
        s.PauseTiming();
        Vacia(m);
        s.ResumeTiming();
        sqlite3_exec(m.crudo, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = m.Insercion("D_OPC2");
        for (const Fila& f : filas) {
            Mundo::Enlaza(st, f);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(m.crudo, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// (c) one UPDATE with LIKE
//
// SQLite reads the pages of a write from the connection's memory map of the file when the map
// exists; it makes the map on a read of a table and drops it when another connection has changed
// the file. Without it, every page is one system call, and the UPDATE takes more than twice as
// long (right after another handle's change, against right after a SELECT on its own
// connection). With the runs in random order, whether the layer's UPDATE found a map depended on
// whether its table read of (a) had run since raw SQLite's last change: 0.45 or 1.1 times raw
// SQLite from one run to the next, while raw SQLite never had a map. Each UPDATE starts here
// without one, on both sides: the state it meets after another handle's change, the dearer one.
void SinMapa(sqlite3* db)
{
    sqlite3_int64 limite = -1, cero = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_MMAP_SIZE, &limite);   // reads the limit
    if (limite <= 0) return;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_MMAP_SIZE, &cero);      // unmaps the file
    sqlite3_file_control(db, "main", SQLITE_FCNTL_MMAP_SIZE, &limite);    // the limit back
}

void Like_Capa(benchmark::State& s)
{
    Mundo& m = M();
    for (auto _ : s) {
        s.PauseTiming();
        SinMapa(m.bd.conexion()->db());
        s.ResumeTiming();
        m.bd.Ejecutar("UPDATE D_OPC SET DATO4 = 'cereal' WHERE DATO3 LIKE 'Tri*'");
    }
    s.counters["filas"] = double(m.bd.RegistrosAfectados());
}
void Like_Crudo(benchmark::State& s)
{
    Mundo& m = M();
    for (auto _ : s) {
        s.PauseTiming();
        SinMapa(m.crudo);
        s.ResumeTiming();
        char* err = nullptr;
        if (sqlite3_exec(m.crudo, "UPDATE D_OPC SET DATO4 = 'cereal' WHERE DATO3 LIKE 'Tri%'", nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", err);
            std::abort();
        }
    }
    s.counters["filas"] = double(sqlite3_changes(m.crudo));
}

// (d), (e), (f): the action queries with the checks of the numbers they write (Capa), the same
// with the checks off (SinVigilar), and the same SQL on raw SQLite (Crudo).
struct SinVigilar {
    SinVigilar() { bd::VigilaRangos(false); }
    ~SinVigilar() { bd::VigilaRangos(true); }
};

// (d) The two columns swap their values: every run writes every row.
const char* kActualizaNumeros = "UPDATE D_MUE SET DATO1 = DATO2, DATO2 = DATO1 WHERE ANIO >= 2000";
void Numeros(benchmark::State& s, sqlite3* db, BDatos* bd)
{
    for (auto _ : s) {
        s.PauseTiming();
        SinMapa(db);
        s.ResumeTiming();
        if (bd) bd->Ejecutar(kActualizaNumeros);
        else sqlite3_exec(db, kActualizaNumeros, nullptr, nullptr, nullptr);
    }
    s.counters["filas"] = double(bd ? bd->RegistrosAfectados() : sqlite3_changes(db));
}
void Numeros_Capa(benchmark::State& s) { Numeros(s, M().bd.conexion()->db(), &M().bd); }
void Numeros_SinVigilar(benchmark::State& s)
{
    SinVigilar sin;
    Numeros(s, M().bd.conexion()->db(), &M().bd);
}
void Numeros_Crudo(benchmark::State& s) { Numeros(s, M().crudoJet, nullptr); }

// (e) The copy goes into an empty table (emptied outside the time measured).
void Copia(benchmark::State& s, BDatos* bd)
{
    Mundo& m = M();
    const QString sql = QStringLiteral("INSERT INTO D_MUE2 SELECT * FROM D_MUE WHERE NUMERO < %1").arg(kCopiados);
    // what the layer runs for it, as plain SQLite reads it
    const QByteArray crudo = QStringLiteral("INSERT INTO D_MUE2 (CODPARCELA, ANIO, DIAJUL, NUMERO, TIPOMUESTREO, DATO1, "
                                            "DATO2, DATO3, DATO4) SELECT * FROM D_MUE WHERE NUMERO < %1")
                                 .arg(kCopiados)
                                 .toUtf8();
    for (auto _ : s) {
        s.PauseTiming();
        sqlite3_exec(m.crudoJet, "DELETE FROM D_MUE2", nullptr, nullptr, nullptr);
        SinMapa(bd ? bd->conexion()->db() : m.crudoJet);
        s.ResumeTiming();
        if (bd) bd->Ejecutar(sql);
        else sqlite3_exec(m.crudoJet, crudo.constData(), nullptr, nullptr, nullptr);
    }
    s.counters["filas"] = double(bd ? bd->RegistrosAfectados() : sqlite3_changes(m.crudoJet));
}
void Copia_Capa(benchmark::State& s) { Copia(s, &M().bd); }
void Copia_SinVigilar(benchmark::State& s)
{
    SinVigilar sin;
    Copia(s, &M().bd);
}
void Copia_Crudo(benchmark::State& s) { Copia(s, nullptr); }

// (f) Each query its own statement, prepared and run as the program runs it.
QString UnaFila(int i)
{
    return QStringLiteral("UPDATE D_MUE SET DATO3 = %1, DIAJUL = %2 WHERE CODPARCELA = 'P%3'")
        .arg(i % 50 + 0.5)
        .arg(1 + i % 365)
        .arg((i * 89) % kMuestreos);
}
void UnaFila(benchmark::State& s, BDatos* bd)
{
    Mundo& m = M();
    static const std::vector<QString> sql = [] {
        std::vector<QString> v;
        for (int i = 0; i < kUnaFila; ++i) v.push_back(UnaFila(i));
        return v;
    }();
    static const std::vector<QByteArray> crudo = [] {
        std::vector<QByteArray> v;
        for (const QString& q : sql) v.push_back(q.toUtf8());
        return v;
    }();
    for (auto _ : s) {
        if (bd)
            for (const QString& q : sql) bd->Ejecutar(q);
        else
            for (const QByteArray& q : crudo) sqlite3_exec(m.crudoJet, q.constData(), nullptr, nullptr, nullptr);
    }
}
void UnaFila_Capa(benchmark::State& s) { UnaFila(s, &M().bd); }
void UnaFila_SinVigilar(benchmark::State& s)
{
    SinVigilar sin;
    UnaFila(s, &M().bd);
}
void UnaFila_Crudo(benchmark::State& s) { UnaFila(s, nullptr); }

// (g) A sheet's saves: each an Edit and Update of one row of an open record set. Guardado_Capa
// copies the log into the file after every save (as after a user's save, the last copy being
// more than a second old); Seguidos as the program does in a run of saves (one copy a second);
// SinVolcar leaves it to the engine (at 1,000 pages); SinComprobar writes back by rowid alone as
// well.
constexpr int kGuardados = 200;
// One run of the saves: the set opened, 200 rows edited and written back, each one its own commit.
void GuardaFilas(Mundo& m, int vuelta)
{
    Recordset rs = m.bd.AbreDynamic("SELECT * FROM D_OPC WHERE DIAJES > 0");
    for (int i = 0; i < kGuardados; ++i, rs.MoveNext()) {
        rs.Edit();
        rs["DATO20"] = QStringLiteral("guardado %1").arg(vuelta);
        rs.Update();
    }
}
int gVuelta = 0;   // each run writes a value the rows do not hold yet
void Guardados(benchmark::State& s, int intervalo, bool comprueba)
{
    Mundo& m = M();
    bd::VuelcaTrasGuardar(intervalo);
    bd::CompruebaFilaLeida(comprueba);
    for (auto _ : s) GuardaFilas(m, ++gVuelta);
    bd::VuelcaTrasGuardar(1000);
    bd::CompruebaFilaLeida(true);
}
void Guardado_Capa(benchmark::State& s) { Guardados(s, 0, true); }
void Guardado_Seguidos(benchmark::State& s) { Guardados(s, 1000, true); }
void Guardado_SinVolcar(benchmark::State& s) { Guardados(s, -1, true); }
void Guardado_SinComprobar(benchmark::State& s) { Guardados(s, -1, false); }

// What the check of the row as read adds to a save, measured apart: the same runs of 200 saves
// with the check and without it, in pairs, each pair's order the other way round from the last
// one's, for kRondas pairs. A pair's two runs follow each other within some tens of milliseconds,
// so a change of the machine's load weighs on both alike; the ratio is the median of the pairs'
// ratios (of the time the runs took on the clock, what a user waits for; the ratio of the
// processor time the runs took is printed beside it). The engine copies its log into the file by
// its own rule (at 1,000 pages) on both sides; each run starts on an empty log (copied into the file
// before the run, outside the time measured), so that no run pays for a copy the other side's runs
// left (a run writes fewer than 1,000 pages).
constexpr int kRondas = 101;
struct Comprobacion {
    double razon = 0, conMs = 0, sinMs = 0;   // median ratio, median times
    double razonCpu = 0;                      // median ratio of the processor times
};
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
Comprobacion MideComprobacion()
{
    Mundo& m = M();
    bd::VuelcaTrasGuardar(-1);
    struct Tiempo { double reloj, cpu; };
    auto corre = [&m](bool comprueba) {
        bd::CompruebaFilaLeida(comprueba);
        sqlite3_wal_checkpoint_v2(m.bd.conexion()->db(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        const long long t0 = bench::AhoraNs();
        const double c0 = CpuMs();
        GuardaFilas(m, ++gVuelta);
        return Tiempo{double(bench::AhoraNs() - t0) / 1e6, CpuMs() - c0};
    };
    corre(true);   // the statements prepared and the pages read once, for both sides
    corre(false);
    std::vector<double> razones, razonesCpu, con, sin;
    for (int r = 0; r < kRondas; ++r) {
        Tiempo c{}, s{};
        if (r % 2) {
            s = corre(false);
            c = corre(true);
        } else {
            c = corre(true);
            s = corre(false);
        }
        con.push_back(c.reloj);
        sin.push_back(s.reloj);
        razones.push_back(s.reloj > 0 ? c.reloj / s.reloj : 0);
        razonesCpu.push_back(s.cpu > 0 ? c.cpu / s.cpu : 0);
    }
    bd::VuelcaTrasGuardar(1000);
    bd::CompruebaFilaLeida(true);
    return {bench::Mediana(razones), bench::Mediana(con), bench::Mediana(sin), bench::Mediana(razonesCpu)};
}

class Registro : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> tiempos;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                std::string n = r.benchmark_name();
                tiempos[n.substr(0, n.find('/'))] = r.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

}

BENCHMARK(Lectura_Capa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Lectura_Crudo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Altas_Capa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Altas_Crudo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Like_Capa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Like_Crudo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Numeros_Capa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Numeros_SinVigilar)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Numeros_Crudo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Copia_Capa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Copia_SinVigilar)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Copia_Crudo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(UnaFila_Capa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(UnaFila_SinVigilar)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(UnaFila_Crudo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Guardado_Capa)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Guardado_Seguidos)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Guardado_SinVolcar)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Guardado_SinComprobar)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The repetitions of the layer and of raw SQLite run interleaved, so that a change in the
    // machine's load during the run weighs on both sides of each ratio alike.
    std::vector<char*> args(argv, argv + argc);
    char intercala[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, intercala);
    int nargs = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&nargs, args.data());
    M();
    Registro r;
    benchmark::RunSpecifiedBenchmarks(&r);
    auto razon = [&](const char* capa, const char* crudo, double objetivo, const char* que) {
        if (!r.tiempos.count(capa) || !r.tiempos.count(crudo)) return;
        bench::Razon(que, r.tiempos[capa], r.tiempos[crudo], true, objetivo);
    };
    std::printf("\n");
    razon("Lectura_Capa", "Lectura_Crudo", 1.5, "capa lectura de 100.000 filas por nombre");
    razon("Altas_Capa", "Altas_Crudo", 2.0, "capa 10.000 AddNew/Update en transacción");
    razon("Like_Capa", "Like_Crudo", 1.5, "capa UPDATE ... LIKE 'Tri*' sobre 100.000 filas");
    razon("Numeros_Capa", "Numeros_SinVigilar", 1.2, "comprobación de números, UPDATE de dos números en 180.000 filas");
    razon("Numeros_Capa", "Numeros_Crudo", 1.2, "capa UPDATE de dos números en 180.000 filas");
    razon("Copia_Capa", "Copia_SinVigilar", 1.2, "comprobación de números, INSERT INTO ... SELECT de 60.000 filas");
    razon("Copia_Capa", "Copia_Crudo", 1.2, "capa INSERT INTO ... SELECT de 60.000 filas");
    razon("UnaFila_Capa", "UnaFila_SinVigilar", 1.2, "comprobación de números, 2.000 UPDATE de una fila");
    razon("UnaFila_Capa", "UnaFila_Crudo", 3.0, "capa 2.000 UPDATE de una fila");
    // a user's save pays for its copy at once: what it adds to one save is the objective
    if (r.tiempos.count("Guardado_Capa") && r.tiempos.count("Guardado_SinVolcar")) {
        const double con = r.tiempos["Guardado_Capa"], sin = r.tiempos["Guardado_SinVolcar"];
        std::printf("razón copia del registro al archivo tras cada uno de 200 guardados: %.1f ms / %.1f ms = %.2f\n", con,
                    sin, sin > 0 ? con / sin : 0.0);
        bench::Objetivo("tiempo que la copia al archivo añade a un guardado", (con - sin) / kGuardados, "ms", 50);
    }
    razon("Guardado_Seguidos", "Guardado_SinVolcar", 1.2, "copia del registro al archivo en 200 guardados seguidos");
    // measured apart, in pairs (see MideComprobacion), when the saves were chosen
    if (r.tiempos.count("Guardado_SinVolcar") && r.tiempos.count("Guardado_SinComprobar")) {
        const Comprobacion c = MideComprobacion();
        const char* que = "razón comprobación de la fila leída en 200 guardados";
        std::printf("%s: %.1f ms / %.1f ms = %.2f (mediana de las razones de %d pares alternos; medianas de los tiempos;"
                    " en tiempo de procesador %.2f)\n",
                    que, c.conMs, c.sinMs, c.razon, kRondas, c.razonCpu);
        std::printf("objetivo %s: %.2f veces (<= 1.2 veces) %s\n", que, c.razon, c.razon <= 1.2 ? "sí" : "no");
    }
    bench::ObjetivoMemoria("motor");
    benchmark::Shutdown();
    return 0;
}
