// Long writes killed half-way: a child process runs the write on a copy of the shipped
// example and kills itself with SIGKILL at one write event after another (every row written
// and the commit). After each kill the file must pass the engine's integrity check and hold
// the write either wholly or not at all; an upgrade, whose steps are written one by one, must
// complete when run again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/bd/Conexion.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "startup/mdlArranque.h"

#include <sqlite3.h>

namespace {

struct Corrida {
    bool matado = false;
    long eventos = -1;
    QString salida;
};

Corrida Ejecuta(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MATAR_HIJO), args);
    EXPECT_TRUE(p.waitForFinished(120000)) << args.join(' ').toStdString();
    Corrida c;
    c.salida = QString::fromLocal8Bit(p.readAll());
    c.matado = p.exitStatus() == QProcess::CrashExit;
    const auto m = QRegularExpression(QStringLiteral("eventos (\\d+)")).match(c.salida);
    if (m.hasMatch()) c.eventos = m.captured(1).toLong();
    if (!c.matado) {
        EXPECT_EQ(p.exitCode(), 0) << c.salida.toStdString();
    }
    return c;
}

// The engine's own check of the whole file (one with a password, given it).
QString Integridad(const QString& ruta, const QString& clave = QString())
{
    BDatos bd;
    if ((clave.isEmpty() ? bd.AbrirGrupo(ruta) : bd.Abrir(ruta, clave)) != 1) return QStringLiteral("no se abre");
    QStringList filas;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(bd.conexion()->db(), "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            filas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    bd.Cerrar();
    return filas.join('\n');
}

QMap<QString, QStringList> Volcado(const QString& ruta)
{
    BDatos bd;
    EXPECT_EQ(bd.AbrirGrupo(ruta), 1) << ruta.toStdString();
    auto v = VolcadoDe(bd);
    bd.Cerrar();
    return v;
}

// Kill points spread over the events of a whole run, the last one (the commit) included.
QList<long> Puntos(long eventos, int maximo)
{
    QList<long> p;
    if (eventos <= maximo) {
        for (long i = 1; i <= eventos; ++i) p << i;
        return p;
    }
    for (int i = 1; i <= maximo; ++i) p << std::max(1L, eventos * i / maximo);
    return p;
}

// The exchange pair of a test in its folder: what its two files hold, read together, and the
// earlier pair put back in place of whatever the folder holds.
struct ParEnCarpeta {
    explicit ParEnCarpeta(const QString& c) : carpeta(c), plant(c + "/tomate.txt"), oper(c + "/tomate_o.txt") {}
    static QString Lee(const QString& r)
    {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<no está>");
    }
    QString Par() const { return Lee(plant) + " | " + Lee(oper); }
    void PonAnterior() const
    {
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        for (const auto& [r, t] : {std::pair{plant, "plantaciones anterior"}, std::pair{oper, "operaciones anterior"}}) {
            QFile f(r);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(t);
        }
    }
    // The next write of the pair is whole, and leaves nothing else in the folder.
    void OtraEscrituraEntera(const QString& base) const
    {
        const Corrida otra = Ejecuta({QStringLiteral("par"), base, QStringLiteral("0"), plant, QStringLiteral("otro")});
        EXPECT_TRUE(otra.salida.contains(QStringLiteral("resultado 1"))) << otra.salida.toStdString();
        EXPECT_EQ(Par(), "plantaciones otro | operaciones otro");
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList({"tomate.txt", "tomate_o.txt"}));
    }
    const QString carpeta, plant, oper;
    inline static const QString kAnterior = QStringLiteral("plantaciones anterior | operaciones anterior");
    inline static const QString kNuevo = QStringLiteral("plantaciones nuevo | operaciones nuevo");
};

class Matar : public ::testing::Test {
protected:
    EntornoPrueba entorno{true};
    QString base;

    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral(ULVERA_SHARE_DIR) + "/ULVHorti.ejp")) GTEST_SKIP() << "sin bases de serie";
        base = entorno.CopiaDeSerie(QStringLiteral("ULVHorti.ejp"), QStringLiteral("base.MDB"));
        ASSERT_FALSE(base.isEmpty());
    }

    QString Copia(const QString& origen, const QString& nombre) const
    {
        const QString r = entorno.Ruta(nombre);
        for (const char* s : {"", "-wal", "-shm", "-journal"}) QFile::remove(r + s);
        EXPECT_TRUE(QFile::copy(origen, r));
        QFile(r).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return r;
    }

    // The crop's auxiliary and common databases, copied for the runs of one test.
    QStringList Auxiliares() const
    {
        const QString serie = QStringLiteral(ULVERA_SHARE_DIR) + "/";
        const QString letras = mdlArranque::LetrasCultivo(QStringLiteral("Horticolas"));
        return {Copia(serie + "UC" + letras + ".MDB", QStringLiteral("aux.MDB")),
                Copia(serie + "UCCmn.MDB", QStringLiteral("comun.MDB"))};
    }

    // Changes a database with statements of the engine's dialect.
    static void Cambia(const QString& ruta, const QStringList& sentencias)
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(ruta), 1) << ruta.toStdString();
        for (const QString& s : sentencias) bd.Ejecutar(s);
        bd.Cerrar();
    }

    // Runs an operation to its end on a file, as a user did before the run that is killed.
    static void Corre(const QString& operacion, const QString& ruta, const QStringList& argumentos)
    {
        const Corrida c = Ejecuta(QStringList{operacion, ruta, QStringLiteral("0")} + argumentos);
        ASSERT_FALSE(c.matado);
        ASSERT_TRUE(c.salida.contains(QStringLiteral("resultado 1"))) << c.salida.toStdString();
    }

    // Kills a write that is all-or-nothing at points over the whole run and checks each file.
    void TodoONada(const QString& operacion, const QStringList& argumentos, int maximo)
    {
        const auto antes = Volcado(base);
        const QString entera = Copia(base, QStringLiteral("entera.MDB"));
        const Corrida c = Ejecuta(QStringList{operacion, entera, QStringLiteral("0")} + argumentos);
        ASSERT_GT(c.eventos, 1) << c.salida.toStdString();
        const auto despues = Volcado(entera);
        ASSERT_NE(antes, despues) << "la operación no escribió nada";
        int matados = 0;
        for (long n : Puntos(c.eventos, maximo)) {
            SCOPED_TRACE(n);
            const QString f = Copia(base, QStringLiteral("matada.MDB"));
            const Corrida k = Ejecuta(QStringList{operacion, f, QString::number(n)} + argumentos);
            EXPECT_TRUE(k.matado) << k.salida.toStdString();
            matados += k.matado;
            EXPECT_EQ(Integridad(f), "ok");
            const auto v = Volcado(f);
            EXPECT_TRUE(v == antes || v == despues) << "escritura a medias tras matar en el evento " << n;
        }
        EXPECT_GE(matados, std::min<long>(maximo, c.eventos));
    }
};

}  // namespace

TEST_F(Matar, ImportacionDeListas)
{
    QFile f(entorno.Ruta("OPERACIONES.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"OPERACIONES.TXT\",\"ver5.3\"\r\n");
    for (int i = 1; i <= 300; ++i) f.write(QStringLiteral("\"LABOREO\",%1,\"Labor %1\"\r\n").arg(9000 + i).toLatin1());
    f.close();
    TodoONada(QStringLiteral("listas"), {entorno.Carpeta(), QStringLiteral("OPERACIONES.TXT")}, 40);
}

TEST_F(Matar, ImportacionDeCuadernos)
{
    QFile f(entorno.Ruta("Cuadernos.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,2,2013\r\n\"ULVERACUADERNOS\",\"Horticolas\"\r\n\"2.0\"\r\n 3 \r\n");
    for (int i = 1; i <= 150; ++i) f.write(QStringLiteral("\"MATAR-%1\",2012,\"Titular %1\"\r\n").arg(i).toLatin1());
    f.close();
    TodoONada(QStringLiteral("cuadernos"), {entorno.Ruta("Cuadernos.TXT")}, 40);
}

// Each step of the upgrade is written on its own: a kill leaves the file whole, between two
// steps, and a second run completes it to the same content as a run never killed.
TEST_F(Matar, ActualizacionSeCompletaAlRepetir)
{
    {
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(base), 1);
        bd.Ejecutar("UPDATE 0VERSION SET LASTACT = '5.2', NUEVOCODIGO = Null, ESTADO = Null");
        bd.Cerrar();
    }
    const QString letras = mdlArranque::LetrasCultivo(QStringLiteral("Horticolas"));
    const QString auxSerie = QStringLiteral(ULVERA_SHARE_DIR) + "/UC" + letras + ".MDB";
    const QString comunSerie = QStringLiteral(ULVERA_SHARE_DIR) + "/UCCmn.MDB";
    auto corre = [&](const QString& datos, long n) {
        const QString aux = Copia(auxSerie, QStringLiteral("aux.MDB"));
        const QString comun = Copia(comunSerie, QStringLiteral("comun.MDB"));
        return Ejecuta({QStringLiteral("actualiza"), datos, QString::number(n), aux, comun});
    };
    const QString entera = Copia(base, QStringLiteral("entera.MDB"));
    const Corrida c = corre(entera, 0);
    ASSERT_GT(c.eventos, 1) << c.salida.toStdString();
    const auto completa = Volcado(entera);
    for (long n : Puntos(c.eventos, 12)) {
        SCOPED_TRACE(n);
        const QString f = Copia(base, QStringLiteral("matada.MDB"));
        EXPECT_TRUE(corre(f, n).matado);
        EXPECT_EQ(Integridad(f), "ok");
        const Corrida otra = corre(f, 0);
        EXPECT_FALSE(otra.matado) << otra.salida.toStdString();
        EXPECT_EQ(Volcado(f), completa) << "la actualización repetida no llega al mismo final";
    }
}

// The import from another database of the crop, adding only new dates and replacing the
// parcel-campaigns already there: a run is the whole import or nothing, so a replacement
// killed half-way never loses the records it was replacing.
TEST_F(Matar, ImportacionDeOtraBase)
{
    const QStringList aux = Auxiliares();
    // The same holding with every record a day later and the parcels renamed.
    const QString origen = Copia(base, QStringLiteral("origen.MDB"));
    const QString unDiaDespues = QStringLiteral(" SET DIAJUL = DIAJUL + 1, DIAJES = DIAJES + 1, DIAJUT = DIAJUT + 1");
    Cambia(origen, {"UPDATE D_MUESTREOS" + unDiaDespues, "UPDATE D_OPC" + unDiaDespues,
                    QStringLiteral("UPDATE D_PARCELAS SET DATO1 = DATO1 & ' (importada)'")});
    for (const char* opcion : {"2", "1"}) {
        SCOPED_TRACE(opcion);
        TodoONada(QStringLiteral("importa"), aux + QStringList{origen, QLatin1String(opcion)}, 20);
    }
}

// The average parcel recomputed over an earlier one, and its group of parcels saved again
// over the group saved before.
TEST_F(Matar, ParcelaMediaYSuGrupo)
{
    const QStringList aux = Auxiliares();
    Cambia(base, {QStringLiteral("UPDATE D_PARCELAS SET MARCA = True")});
    ASSERT_NO_FATAL_FAILURE(Corre(QStringLiteral("media"), base, aux));
    ASSERT_NO_FATAL_FAILURE(Corre(QStringLiteral("grupo"), base, aux));
    // Other samplings and one parcel fewer: the runs write a different parcel and group.
    Cambia(base, {QStringLiteral("UPDATE D_MUESTREOS SET DATO1 = DATO1 + 1 WHERE CODTERMINO <> '-11'"),
                  QStringLiteral("UPDATE D_PARCELAS SET MARCA = False WHERE CODPARCELA = '012-00045-01-001'")});
    for (const char* operacion : {"media", "grupo"}) {
        SCOPED_TRACE(operacion);
        TodoONada(QLatin1String(operacion), aux, 20);
    }
}

// An application edited on its card (new number, new day, more products) and saved: the
// stored rows are replaced by the new ones, never left without either.
TEST_F(Matar, GuardadoDeAplicacion)
{
    TodoONada(QStringLiteral("aplicacion"), Auxiliares(), 20);
}

// Deleting a parcel-campaign with its records, enclosures and group memberships.
TEST_F(Matar, EliminacionDeParcelaCampania)
{
    const QStringList aux = Auxiliares();
    // the parcel is a member of a saved group
    Cambia(base, {QStringLiteral("UPDATE D_PARCELAS SET MARCA = True")});
    ASSERT_NO_FATAL_FAILURE(Corre(QStringLiteral("grupo"), base, aux));
    TodoONada(QStringLiteral("elimina"), aux, 20);
}

// The word-processor notebook written over an earlier document and killed at every block it
// writes and at the rename that puts it in place: the chosen name always holds a whole
// document, the earlier one or the new one, never a part of one.
TEST_F(Matar, DocumentoDelCuaderno)
{
    const QString odt = entorno.Ruta("cuaderno.odt");
    const QByteArray anterior = "un documento anterior que no se debe perder";
    auto escribeAnterior = [&] {
        QFile f(odt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(anterior);
    };
    auto lee = [&] {
        QFile f(odt);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_NO_FATAL_FAILURE(escribeAnterior());
    const Corrida c = Ejecuta({QStringLiteral("documento"), base, QStringLiteral("0"), odt});
    ASSERT_TRUE(c.salida.contains(QStringLiteral("resultado 1"))) << c.salida.toStdString();
    ASSERT_GT(c.eventos, 3) << c.salida.toStdString();
    const QByteArray nuevo = lee();
    ASSERT_TRUE(nuevo.startsWith("PK"));
    QProcess prueba;
    prueba.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), odt});
    ASSERT_TRUE(prueba.waitForFinished(30000));
    ASSERT_EQ(prueba.exitCode(), 0) << prueba.readAll().toStdString();

    int matados = 0, anteriores = 0;
    for (long n : Puntos(c.eventos, 40)) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(escribeAnterior());
        const Corrida k = Ejecuta({QStringLiteral("documento"), base, QString::number(n), odt});
        EXPECT_TRUE(k.matado) << k.salida.toStdString();
        matados += k.matado;
        const QByteArray queda = lee();
        EXPECT_TRUE(queda == anterior || queda == nuevo) << "documento a medias tras matar en el evento " << n;
        anteriores += queda == anterior;
    }
    EXPECT_EQ(matados, std::min<long>(40, c.eventos));
    // a kill while the new document is being written leaves the earlier one (a kill sent at the
    // rename itself may land just after it, with the new one whole in its place)
    EXPECT_GE(anteriores, matados - 1);
}

// The exchange pair (plantations and operations files read together by another program)
// written over an earlier pair and killed at every write, sync, rename and removal of its
// files: once the program has started again (which completes what a killed export left
// pending, in the folder the crop's exports go to, remembered from the last one, and wherever
// else an export went; every export does the same first), the two names hold the earlier pair
// or the new one, never one of each; and the next write leaves no temporary file of the killed
// one. The pair goes to the remembered folder, or to a folder never used before while another
// one is remembered.
TEST_F(Matar, ParDeFicherosDeIntercambio)
{
    struct Caso {
        const char* nombre;
        const char* recordada;   // folder of the setting, inside the test's folder
    };
    const Caso casos[] = {{"carpeta recordada", "par"}, {"carpeta nueva", "otra"}};
    const ParEnCarpeta p(entorno.Ruta("par"));
    const QString& plant = p.plant;
    auto par = [&p] { return p.Par(); };
    auto ponAnterior = [&p] { p.PonAnterior(); };
    const QString& anterior = ParEnCarpeta::kAnterior;
    const QString& nuevo = ParEnCarpeta::kNuevo;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString recordada = entorno.Ruta(caso.recordada);
        QDir().mkpath(recordada);
        SaveSetting("Ulvera", "Horticolas", "defPathExpRorudiz", recordada);
        ASSERT_NO_FATAL_FAILURE(ponAnterior());
        const Corrida c = Ejecuta({QStringLiteral("par"), base, QStringLiteral("0"), plant, QStringLiteral("nuevo")});
        ASSERT_TRUE(c.salida.contains(QStringLiteral("resultado 1"))) << c.salida.toStdString();
        ASSERT_GT(c.eventos, 5) << c.salida.toStdString();
        ASSERT_EQ(par(), nuevo);

        int matados = 0;
        for (long n = 1; n <= c.eventos; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NO_FATAL_FAILURE(ponAnterior());
            const Corrida k = Ejecuta({QStringLiteral("par"), base, QString::number(n), plant, QStringLiteral("nuevo")});
            EXPECT_TRUE(k.matado) << k.salida.toStdString();
            matados += k.matado;
            const Corrida completa = Ejecuta({QStringLiteral("arranque"), base, QStringLiteral("0")});
            EXPECT_TRUE(completa.salida.contains(QStringLiteral("resultado 1"))) << completa.salida.toStdString();
            const QString queda = par();
            EXPECT_TRUE(queda == anterior || queda == nuevo) << "par mezclado tras matar en el paso " << n << ": "
                                                             << queda.toStdString();
            p.OtraEscrituraEntera(base);
        }
        EXPECT_EQ(matados, c.eventos);
    }
}

// The exchange pair written over an earlier pair while the system refuses one of its renames
// (as a file nothing may change or a failing disk refuses it), that one only or every one from
// it on: the write says that the pair was left as it was, and the two names hold the earlier
// pair, or, where even putting the earlier file back was refused, that it was left half done;
// once the program has started again the two names hold the earlier pair or the new one, never
// one of each, with nothing left pending, and the next write leaves no file of the refused one.
TEST_F(Matar, ParDeFicherosConUnRenombreRehusado)
{
    const ParEnCarpeta p(entorno.Ruta("par"));
    const QString& plant = p.plant;
    SaveSetting("Ulvera", "Horticolas", "defPathExpRorudiz", p.carpeta);
    auto par = [&p] { return p.Par(); };
    auto ponAnterior = [&p] { p.PonAnterior(); };
    const QString& anterior = ParEnCarpeta::kAnterior;
    const QString& nuevo = ParEnCarpeta::kNuevo;
    auto rehusa = [&](long n, bool desde) {
        return Ejecuta({QStringLiteral("rehusa"), base, QStringLiteral("0"), plant, QStringLiteral("nuevo"),
                        QString::number(n), desde ? QStringLiteral("1") : QStringLiteral("0")});
    };

    ASSERT_NO_FATAL_FAILURE(ponAnterior());
    const Corrida c = rehusa(0, false);
    ASSERT_TRUE(c.salida.contains(QStringLiteral("resultado 1"))) << c.salida.toStdString();
    const auto m = QRegularExpression(QStringLiteral("renombres (\\d+)")).match(c.salida);
    ASSERT_TRUE(m.hasMatch()) << c.salida.toStdString();
    const long renombres = m.captured(1).toLong();
    ASSERT_GE(renombres, 2);
    ASSERT_EQ(par(), nuevo);

    for (const bool desde : {false, true}) {
        // one more than the write makes: then none is refused
        for (long n = 1; n <= renombres + 1; ++n) {
            SCOPED_TRACE(QStringLiteral("renombre %1%2").arg(n).arg(desde ? " y siguientes" : "").toStdString());
            ASSERT_NO_FATAL_FAILURE(ponAnterior());
            const Corrida k = rehusa(n, desde);
            EXPECT_FALSE(k.matado) << k.salida.toStdString();
            const bool comoEstaba = k.salida.contains(QStringLiteral("se ha dejado como estaba"));
            if (n > renombres) {
                EXPECT_TRUE(k.salida.contains(QStringLiteral("resultado 1"))) << k.salida.toStdString();
                EXPECT_EQ(par(), nuevo);
            } else {
                EXPECT_TRUE(k.salida.contains(QStringLiteral("resultado 0"))) << k.salida.toStdString();
                EXPECT_TRUE(comoEstaba || k.salida.contains(QStringLiteral("ha quedado a medias")))
                    << k.salida.toStdString();
                if (comoEstaba) {
                    EXPECT_EQ(par(), anterior);
                }
            }
            const Corrida completa = Ejecuta({QStringLiteral("arranque"), base, QStringLiteral("0")});
            EXPECT_TRUE(completa.salida.contains(QStringLiteral("resultado 1"))) << completa.salida.toStdString();
            const QString queda = par();
            EXPECT_TRUE(queda == anterior || queda == nuevo) << "par mezclado: " << queda.toStdString();
            if (comoEstaba) {
                EXPECT_EQ(queda, anterior);
            }
            p.OtraEscrituraEntera(base);
        }
    }
}

// The working copy of the crop's auxiliary database, where the user keeps a summary-card layout
// of his own, replaced at start by a newer shipped file and killed at every write, sync, rename
// and removal of a file on the way: the start after it leaves a copy of the newer file in place,
// whole, with the user's layout in it, and nothing else in the folder.
TEST_F(Matar, SustitucionDeLaCopiaAuxiliar)
{
    const QString nombre = "UC" + mdlArranque::LetrasCultivo(QStringLiteral("Horticolas")) + ".MDB";
    const QString copia = mdlConfig::CarpetaAuxiliares() + "/" + nombre;
    const QString deSerie = QStringLiteral(ULVERA_SHARE_DIR) + "/" + nombre;
    auto lee = [](const QString& ruta, const QString& sql) {
        BDatos bd;
        if (bd.Abrir(ruta, mdlArranque::ClaveAuxiliar) != 1) return QStringList{"(no se abre)"};
        const QStringList filas = FilasDe(bd, sql);
        bd.Cerrar();
        return filas;
    };
    const QString version = "SELECT VALOR FROM 0_VERSIONES WHERE CODIGO = 'VERSLISTAS'";
    const QString propia = "SELECT DESCDATO FROM X_FICHA_RES WHERE CODFICHA = 'MIFICHA'";
    const QStringList versionNueva = lee(deSerie, version);
    ASSERT_EQ(versionNueva.size(), 1);
    ASSERT_GT(versionNueva[0].toDouble(), 5.0);

    // the copy made at an earlier start, where the user added a layout of his own; its lists are
    // older than the shipped ones
    const Corrida primera = Ejecuta({QStringLiteral("auxiliar"), base, QStringLiteral("0"), nombre});
    ASSERT_TRUE(primera.salida.contains(QStringLiteral("resultado 1"))) << primera.salida.toStdString();
    {
        BDatos aux;
        ASSERT_EQ(aux.Abrir(copia, mdlArranque::ClaveAuxiliar), 1);
        aux.Ejecutar("INSERT INTO X_FICHA_RES (CODFICHA, NORDEN, NoMUESTREO, CODDATO, DESCDATO) "
                     "VALUES ('MIFICHA', 1, 1, 'D01', 'Diseño del usuario')");
        aux.Ejecutar("UPDATE 0_VERSIONES SET VALOR = '5.0' WHERE CODIGO = 'VERSLISTAS'");
        aux.Cerrar();
    }
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray anterior = f.readAll();
    f.close();
    const QDir carpeta(mdlConfig::CarpetaAuxiliares());
    auto ponAnterior = [&] {
        for (const QString& n : carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System)) QFile::remove(carpeta.filePath(n));
        QFile c(copia);
        ASSERT_TRUE(c.open(QIODevice::WriteOnly));
        ASSERT_EQ(c.write(anterior), anterior.size());
    };
    // what a start leaves: the newer lists, the user's layout, one whole file and nothing else
    auto compruebaFinal = [&](const Corrida& arranque) {
        EXPECT_FALSE(arranque.matado);
        EXPECT_TRUE(arranque.salida.contains(QStringLiteral("resultado 1"))) << arranque.salida.toStdString();
        EXPECT_FALSE(arranque.salida.contains(QStringLiteral("mensaje:"))) << arranque.salida.toStdString();
        EXPECT_EQ(carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{nombre});
        EXPECT_EQ(lee(copia, version), versionNueva);
        EXPECT_EQ(lee(copia, propia), QStringList{QString::fromUtf8("Diseño del usuario")});
        EXPECT_EQ(Integridad(copia, mdlArranque::ClaveAuxiliar), "ok");
    };

    ASSERT_NO_FATAL_FAILURE(ponAnterior());
    const Corrida c = Ejecuta({QStringLiteral("auxiliar"), base, QStringLiteral("0"), nombre});
    ASSERT_GT(c.eventos, 3) << c.salida.toStdString();
    compruebaFinal(c);

    // every step of the replacement's end, and points spread over the copy before it
    QList<long> puntos = Puntos(c.eventos, 40);
    for (long n = std::max(1L, c.eventos - 30); n <= c.eventos; ++n)
        if (!puntos.contains(n)) puntos << n;
    int matados = 0;
    for (long n : puntos) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(ponAnterior());
        const Corrida k = Ejecuta({QStringLiteral("auxiliar"), base, QString::number(n), nombre});
        EXPECT_TRUE(k.matado) << k.salida.toStdString();
        matados += k.matado;
        compruebaFinal(Ejecuta({QStringLiteral("auxiliar"), base, QStringLiteral("0"), nombre}));
    }
    EXPECT_EQ(matados, puntos.size());
}
