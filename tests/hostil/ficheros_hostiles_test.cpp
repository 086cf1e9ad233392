// Files brought from other programs and machines, over every reader of exchange files: the
// same content in another encoding or with other line ends reads the same, and a file that
// is not what its reader takes (too large, a line or a field beyond the format, NUL bytes, a
// count the file does not hold, not a database) is refused with a message naming the file,
// and nothing of it is kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include "../exchange/mobileimport/FixtureDAFE.h"
#include "charts/curves/mdlFicherosGrafica.h"
#include "core/print/mdlGrafic.h"
#include "climate/frmActClima.h"
#include "climate/frmActKOR.h"
#include "core/FicheroSecuencial.h"
#include "exchange/export/mdlImportBD.h"
#include "lists/mdlFuncionesListas.h"
#include "notebook/mdlFicheroCuadernos.h"
#include "registers/mdlAgendaFichero.h"

using namespace mdlVariables;

namespace {

// The accented word every text sample holds; the hostile cases put their content in its place.
const QString kMarca = QString::fromUtf8("Peñaflor");

// What a reader left: the database tables it writes, or the values it hands to its window.
// 'ruta' empty: the same without reading anything (the state before the file). A report
// line the window lists instead of showing a message goes into 'informes'.
using Lectura = std::function<QString(fixdafe::Entorno&, const QString& ruta, QStringList& informes)>;

struct Lector {
    const char* nombre;
    QString fichero;                                 // name of the file in the test folder
    QString muestra;                                 // a valid file, lines joined with "\n"
    Lectura lee;
    // The sample with a count far beyond what the file holds; empty when the format has none.
    std::function<QString(const QString&)> cuentaExcesiva;
    bool baseDeDatos = false;                        // the reader takes a database file
    // A row with a value longer than its column takes is left out, and the rest read (list and
    // notebook files); otherwise such a value refuses the whole file.
    bool descartaFila = false;
};

QString Junta(const QMap<QString, QStringList>& volcado)
{
    QStringList r;
    for (auto it = volcado.begin(); it != volcado.end(); ++it) r << it.key() + ": " + it.value().join(" / ");
    return r.join('\n');
}

// The data database's tables, the common database's provincial municipalities (added by the
// network import).
QString Tablas(fixdafe::Entorno& e)
{
    return Junta(VolcadoDe(e.bd)) + '\n' +
           FilasOrdenadasDe(gBDComun(), "SELECT * FROM B_TERMINOS WHERE CODTERMINO = '-11'").join(" / ");
}

// The lines of one state missing from the other, for a failure report.
std::string Cambios(const QString& antes, const QString& despues)
{
    const QStringList a = antes.split('\n'), d = despues.split('\n');
    QStringList r;
    for (const QString& l : a)
        if (!d.contains(l)) r << "- " + l.left(300);
    for (const QString& l : d)
        if (!a.contains(l)) r << "+ " + l.left(300);
    return r.join('\n').toStdString();
}

QString Carpeta(const QString& ruta) { return QFileInfo(ruta).absolutePath(); }
QString Nombre(const QString& ruta) { return QFileInfo(ruta).fileName(); }

QString Lineas(const QStringList& l) { return l.join('\n') + '\n'; }

QString Cuenta(const QString& muestra, const QString& de, const QString& a)
{
    QString s = muestra;
    const qsizetype p = s.indexOf(de);
    EXPECT_GE(p, 0) << de.toStdString();
    return s.replace(p, de.size(), a);
}

QString TextoCurva(const Curva& c)
{
    return QStringList{c.LeyDef_C, c.Leyend_C, c.CodProv_C, c.CodTerm_C, QString::number(c.Anio_C), c.CodParc_C,
                       c.CodMuestr_C, QString::number(c.NoDato_C), QString::number(c.Max_C)}
        .join('|');
}
QString TextoCabecera(const Cabecera& c)
{
    return QStringList{c.Tex, QString::number(c.ColorTex), QString::number(c.JustifTex), c.Fuent.Nombre_F,
                       QString::number(c.Fuent.Tamanio_F)}
        .join('|');
}

// ---- Samples of each format, as the program or the other systems write them ----

mdlFicherosGrafica::DefinicionGrafica Grafica()
{
    mdlFicherosGrafica::DefinicionGrafica g;
    for (int h = 1; h <= 3; ++h) mdlGrafic::FuenteNormal(g.Cabeceras[h].Fuent);
    g.NumCurvas = 1;
    Curva& a = g.Curvas[1];
    a.TipoDat_C = 3;
    a.LeyDef_C = QStringLiteral("Capturas ") + kMarca;
    a.Leyend_C = QString::fromUtf8("Trampa Almería");
    a.CodProv_C = QStringLiteral("04");
    a.CodTerm_C = QStringLiteral("013");
    a.Anio_C = 2012;
    a.CodParc_C = QStringLiteral("P-07");
    a.CodMuestr_C = QStringLiteral("TRAMPA");
    a.NoDato_C = 4;
    a.Max_C = 12.5f;
    g.Titulos = {QString(), QStringLiteral("Capturas"), QString::fromUtf8("ºC"), QString(), QStringLiteral("%")};
    g.Cabeceras[1].Tex = QString::fromUtf8("Finca El Ñoral");
    g.MesIni = 3;
    g.MesFin = 9;
    return g;
}

// The text of a file as the program writes it (its code page, CR LF), lines joined with "\n".
QString TextoEscrito(const QString& ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return ficheroSecuencial::DecodificaTexto(f.readAll()).replace("\r\n", "\n");
}

QString MuestraGrafica(const QString& carpeta)
{
    QString error;
    const QString ruta = carpeta + "/muestra.GRV";
    EXPECT_EQ(mdlFicherosGrafica::GuardaGrafica(ruta, Grafica(), error), mdlFicherosGrafica::Resultado::Hecho);
    return TextoEscrito(ruta);
}

QString MuestraCabecera(const QString& carpeta)
{
    std::array<Cabecera, 4> l;
    for (int h = 1; h <= 3; ++h) mdlGrafic::FuenteNormal(l[h].Fuent);
    l[1].Tex = QStringLiteral("Finca ") + kMarca;
    l[2].Tex = QString::fromUtf8("Campaña 2012");
    const QString ruta = carpeta + "/muestra.CAU";
    EXPECT_TRUE(mdlFicherosGrafica::GuardaCabecera(ruta, l, 60));
    return TextoEscrito(ruta);
}

std::vector<Lector> Lectores(const QString& carpetaMuestras)
{
    using namespace mdlFunciones;
    QDir().mkpath(carpetaMuestras);
    std::vector<Lector> r;

    r.push_back({"listas de datos de parcela", "DPARCELA.TXT",
                 Lineas({"\"DPARCELA.TXT\",\"ver5.3\"", "\"P05\",\"Franco arcilloso\"", "\"P07\",\"" + kMarca + "\""}),
                 [](fixdafe::Entorno& e, const QString& ruta, QStringList&) {
                     if (!ruta.isEmpty()) ImportaListasParcela(e.bd, "Z_DATOS_PAR", Carpeta(ruta), Nombre(ruta));
                     return Tablas(e);
                 },
                 {}});
    r.back().descartaFila = true;
    r.push_back({"listas de datos de operaciones", "OPERACIONES.TXT",
                 Lineas({"\"OPERACIONES.TXT\",\"ver5.3\"", "\"LABOREO\",2,\"Grada de discos\"",
                         "\"RIEGO\",3,\"Aspersión " + kMarca + "\""}),
                 [](fixdafe::Entorno& e, const QString& ruta, QStringList&) {
                     if (!ruta.isEmpty()) ImportaListasOpc(e.bd, "Z_DATOS_OPC", Carpeta(ruta), Nombre(ruta));
                     return Tablas(e);
                 },
                 {}});
    r.back().descartaFila = true;
    for (const char* tabla : {"PRODUCTOS", "PRODUCTOS_PI"}) {
        const bool productos = QLatin1String(tabla) == QLatin1String("PRODUCTOS");
        const QString fichero = QString::fromLatin1(tabla) + ".TXT";
        const QString cabecera = "\"" + fichero + "\",\"ver5.3\"," + (productos ? "7" : "6");
        r.push_back({productos ? "tabla de productos" : "tabla de materias activas", fichero,
                     productos ? Lineas({cabecera, "\"1\",\"ABAMECTINA\",\"VERTIMEC\",\"1,8\",\"Química " + kMarca +
                                                       "\",\"ES-1\",\"3\"",
                                         "\"2\",\"GLIFOSATO\",\"HERBOL\",\"36\",\"AGRO SA\",\"\",\"21\""})
                               : Lineas({cabecera, "\"1\",\"MATERIA DE ENSAYO\",\"Autorizado en " + kMarca +
                                                       "\",\"\",\"SÍ\",\"ARAÑA ROJA\"",
                                         "\"2\",\"MATERIA SEGUNDA\",\"Autorizado\",\"\",\"SÍ\",\"PULGÓN\""}),
                     [tabla](fixdafe::Entorno& e, const QString& ruta, QStringList&) {
                         if (!ruta.isEmpty()) ImportaTablaProductos(e.bd, tabla, Carpeta(ruta), Nombre(ruta));
                         return Tablas(e);
                     },
                     [cabecera](const QString& m) {
                         return Cuenta(m, cabecera, cabecera.left(cabecera.lastIndexOf(',')) + ",2000000000");
                     }});
        r.back().descartaFila = true;
    }
    r.push_back({"cuadernos", "Cuadernos.TXT",
                 Lineas({"1,2,2013", "\"ULVERACUADERNOS\",\"Horticolas\"", "\"2.0\"", " 4 ",
                         "\"AN/41-00001-12-0001\",2012,\"" + kMarca + "\",\"Campaña de invierno\"",
                         "\"AN/41-00001-12-0002\",2012,\"Cortijo\",\"Campaña de verano\""}),
                 [](fixdafe::Entorno& e, const QString& ruta, QStringList&) {
                     if (!ruta.isEmpty()) mdlFicheroCuadernos::ImportaCuadernos(e.bd, ruta);
                     return Tablas(e);
                 },
                 [](const QString& m) { return Cuenta(m, " 4 ", " 2000000000 "); }});
    r.back().descartaFila = true;
    r.push_back({"agenda", "agenda.TXT",
                 Lineas({"1,2,2013", "\"ULVERAAGENDA\",\"Horticolas\"", "\"ver01\"", " 15 ",
                         "\"Luis " + kMarca + "\",2,\"\",\"Asesor\",\"\",\"\",\"\",\"\",\"\",\"950112233\",\"\",\"\","
                                               "\"\",\"\",\"Almería\""}),
                 [](fixdafe::Entorno& e, const QString& ruta, QStringList&) {
                     if (!ruta.isEmpty()) mdlAgendaFichero::ImportaAgenda(e.bd, ruta);
                     return Tablas(e);
                 },
                 [](const QString& m) { return Cuenta(m, " 15 ", " 2000000000 "); }});
    r.push_back({"clima de estación-año", "SE05.UCL",
                 Lineas({"3,5,2012,\"ULVERACLIMA\",\"ver2.0\"", "\"41\",\"Sevilla\",\"" + kMarca + "\",\"SE05\",2010",
                         "2", "\"Temperatura máxima (ºC)\"", "TempMax", "\"Precipitación, en mm\"", "Pluviom",
                         "1,12.5,0", "2,13,1.5"}),
                 [](fixdafe::Entorno& e, const QString& ruta, QStringList&) {
                     if (!ruta.isEmpty()) {
                         frmActClima w;
                         w.BD = &e.bd;
                         w.ImportaFicheroClima(ruta, false);
                     }
                     return Tablas(e);
                 },
                 [](const QString& m) { return Cuenta(m, "\n2\n", "\n2000000\n"); }});
    // The station code's accented letter reads as the plain one only when the accent is read.
    r.push_back({"clima diario de la red", "SE01.txt",
                 Lineas({"FECHA   DIA  Sá01TMax Sá01TMin Sá01Precip", "           (ºC)   (ºC)   (mm) " + kMarca,
                         "01/01/10 001 14.25 3.0 1.5", "02/01/10 002 12 2 0"}),
                 [](fixdafe::Entorno& e, const QString& ruta, QStringList& informes) {
                     if (!ruta.isEmpty()) {
                         frmActKOR w;
                         w.BD = &e.bd;
                         informes << w.ImportaDiario(ruta, "SE01");
                     }
                     return Tablas(e);
                 },
                 {}});
    r.push_back({"gráfica", "curvas.GRV", MuestraGrafica(carpetaMuestras),
                 [](fixdafe::Entorno&, const QString& ruta, QStringList&) {
                     if (ruta.isEmpty()) return QStringLiteral("sin gráfica");
                     mdlFicherosGrafica::DefinicionGrafica g;
                     // the window keeps nothing of a file that fails
                     if (!mdlFicherosGrafica::LeeGraficaConAviso(ruta, g)) return QStringLiteral("sin gráfica");
                     QStringList t{QString::number(g.NumCurvas), TextoCurva(g.Curvas[1])};
                     for (const QString& s : g.Titulos) t << s;
                     t << TextoCabecera(g.Cabeceras[1]) << QString::number(g.MesIni) << QString::number(g.MesFin);
                     return t.join('\n');
                 },
                 [](const QString& m) { return Cuenta(m, "\"ver07\"\n1\n", "\"ver07\"\n32000\n"); }});
    r.push_back({"cabecera de gráfica", "titulo.CAU", MuestraCabecera(carpetaMuestras),
                 [](fixdafe::Entorno&, const QString& ruta, QStringList&) {
                     std::array<Cabecera, 4> l;
                     for (int h = 1; h <= 3; ++h) l[h].Tex = QStringLiteral("previa");
                     int alto = 100;
                     if (!ruta.isEmpty()) mdlFicherosGrafica::LeeCabeceraConAviso(ruta, l, alto);
                     QStringList t{QString::number(alto)};
                     for (int h = 1; h <= 3; ++h) t << TextoCabecera(l[h]);
                     return t.join('\n');
                 },
                 {}});
    {
        QString m = fixdafe::FicheroHorticolas().join('\n') + '\n';
        // the crop unit's name ends its line: the marked word can take its place
        m.replace(QStringLiteral("INVERNADEROS NORTE"), kMarca);
        r.push_back({"fichero de campo del móvil", "campo.txt", m,
                     [](fixdafe::Entorno&, const QString& ruta, QStringList&) {
                         mdlImpDAFE::ValoresVentana v;
                         if (!ruta.isEmpty()) {
                             v.RutaFichero = ruta;
                             mdlImpDAFE::LeeFicheroDAFE(v);
                         }
                         return QStringList{v.lblNombreOPI, v.lblAgOPI[4], fixdafe::Filas(v.lvwProd).join("/"),
                                            fixdafe::Filas(v.lvwExpl).join("/"), fixdafe::Filas(v.lvwParc).join("/"),
                                            fixdafe::Filas(v.lvwServ).join("/")}
                             .join('\n');
                     },
                     {}});
    }
    r.push_back({"base de datos de otro equipo", "origen.mdb", QString(),
                 [](fixdafe::Entorno& e, const QString& ruta, QStringList&) {
                     QStringList t;
                     if (!ruta.isEmpty()) {
                         BDatos origen;
                         QList<mdlImportBD::ParcelaOrigen> parcelas;
                         mdlImportBD::AbreOrigen(origen, ruta, e.bd, parcelas);
                         for (const auto& p : parcelas) t << p.Texto;
                         origen.Cerrar();
                     }
                     return t.join('\n') + '\n' + Tablas(e);
                 },
                 {}, true});
    return r;
}

// ---- The cases ----

// FilaLarga: the row of the marked value left out (said, with its line) by the readers that
// do so, the whole file refused by the others.
enum class Espera { Igual, Rechazo, FilaLarga };

struct Caso {
    const char* nombre;
    Espera espera;
    // The bytes of the file from the sample's text; nullopt: the case does not apply.
    std::function<std::optional<QByteArray>(const Lector&, const QString& muestra)> bytes;
};

QByteArray Utf8(const QString& s) { return s.toUtf8(); }
QByteArray Crlf(const QString& s) { return QString(s).replace('\n', "\r\n").toUtf8(); }
QByteArray PaginaDeCodigos(const QString& s)
{
    QStringEncoder enc("windows-1252");
    return enc.encode(QString(s).replace('\n', "\r\n"));
}

class FicherosHostiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AseguraAplicacion();
        dir_ = new QTemporaryDir;
        // Made once: every reader's large file is a link to it.
        grande_ = dir_->filePath("grande.txt");
        QFile f(grande_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray linea = QByteArray("\"P05\",\"Franco arcilloso\",1,2,3,4,5,6,7,8,9\r\n");
        QByteArray bloque;
        while (bloque.size() < 1024 * 1024) bloque += linea;
        for (int i = 0; i < 50; ++i) f.write(bloque);
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static inline QTemporaryDir* dir_ = nullptr;
    static inline QString grande_;
};

// Runs one reader over one file: what it left and the texts it showed.
struct Resultado {
    QString antes, despues;
    QStringList mensajes;
};

Resultado Ejecuta(const Lector& l, const QByteArray* bytes, const QString& enlace = {})
{
    fixdafe::Entorno e(10);
    gVersCuadExp = QStringLiteral("2.0");
    gFechaIniCamp = QStringLiteral("01/08");
    gCampaniaPartida = true;
    gDescCultivo = QString::fromUtf8("Hortícolas");
    Resultado r;
    const QString carpeta = e.Ruta("entrada");
    QDir().mkpath(carpeta);
    const QString ruta = carpeta + '/' + l.fichero;
    if (bytes) {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*bytes);
    } else {
        EXPECT_TRUE(QFile::link(enlace, ruta));
    }
    QStringList informes;
    r.antes = l.lee(e, QString(), informes);
    ui::GuionUI g;
    g.AceptaMensajes();
    r.despues = l.lee(e, ruta, informes);
    r.mensajes = g.Textos() + informes;
    return r;
}

}  // namespace

TEST_F(FicherosHostiles, CadaLectorAnteFicherosDeOtrosSistemas)
{
    const QString carpetaMuestras = dir_->filePath("muestras");
    QDir().mkpath(carpetaMuestras);
    const QString x10000(10000, QLatin1Char('x'));
    const QString x40000(40000, QLatin1Char('x'));

    const std::vector<Caso> casos = {
        {"fin de línea CR LF", Espera::Igual, [](const Lector&, const QString& m) { return Crlf(m); }},
        {"marca de orden de bytes UTF-8", Espera::Igual,
         [](const Lector&, const QString& m) { return QByteArray("\xEF\xBB\xBF") + Utf8(m); }},
        {"Windows-1252", Espera::Igual, [](const Lector&, const QString& m) { return PaginaDeCodigos(m); }},
        // invalid UTF-8 makes the whole file Windows-1252: checked apart below
        {"línea más larga que el formato", Espera::Rechazo,
         [&](const Lector&, const QString& m) {
             const qsizetype p = m.indexOf('\n') + 1;
             return Utf8(m.left(p) + x40000 + '\n' + m.mid(p));
         }},
        {"campo de 10.000 caracteres", Espera::FilaLarga,
         [&](const Lector&, const QString& m) { return Utf8(QString(m).replace(kMarca, x10000)); }},
        {"bytes nulos", Espera::Rechazo,
         [](const Lector&, const QString& m) {
             QByteArray b = Utf8(m);
             const qsizetype p = b.indexOf(Utf8(kMarca));
             return b.replace(p, 2, QByteArray("\0\0", 2));
         }},
        {"cuenta declarada mayor que el fichero", Espera::Rechazo,
         [](const Lector& l, const QString& m) -> std::optional<QByteArray> {
             if (!l.cuentaExcesiva) return std::nullopt;
             return Utf8(l.cuentaExcesiva(m));
         }},
    };

    for (const Lector& l : Lectores(carpetaMuestras)) {
        SCOPED_TRACE(l.nombre);
        if (l.baseDeDatos) continue;
        ASSERT_TRUE(l.muestra.contains(kMarca));
        const QByteArray utf8 = Utf8(l.muestra);
        const Resultado base = Ejecuta(l, &utf8);
        // the sample is read, accents and all
        if (base.despues == base.antes) {
            ADD_FAILURE() << "the sample adds nothing: " << base.mensajes.join('\n').toStdString();
            continue;
        }

        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre);
            const std::optional<QByteArray> b = c.bytes(l, l.muestra);
            if (!b) continue;
            const Resultado r = Ejecuta(l, &*b);
            if (c.espera == Espera::Igual) {
                EXPECT_TRUE(r.despues == base.despues)
                    << Cambios(base.despues, r.despues) << '\n' << r.mensajes.join('\n').toStdString();
                continue;
            }
            if (c.espera == Espera::FilaLarga && l.descartaFila) {
                // the other rows are read, the marked one is not
                EXPECT_FALSE(r.despues == r.antes) << r.mensajes.join('\n').toStdString();
                EXPECT_FALSE(r.despues == base.despues) << r.mensajes.join('\n').toStdString();
                EXPECT_FALSE(r.despues.contains(x10000.left(256)));
            } else {
                EXPECT_TRUE(r.despues == r.antes) << Cambios(r.antes, r.despues);
            }
            const QStringList avisos = r.mensajes.filter(l.fichero);
            EXPECT_FALSE(avisos.isEmpty()) << r.mensajes.join('\n').toStdString();
            EXPECT_FALSE(avisos.filter(QString::fromUtf8("línea ")).isEmpty()) << r.mensajes.join('\n').toStdString();
        }

        {
            // Bytes that cannot be UTF-8 make the whole file Windows-1252, whatever else it holds:
            // it reads as the same text written as UTF-8 would.
            SCOPED_TRACE("UTF-8 no válido");
            QByteArray b = utf8;
            b.replace(Utf8(kMarca), PaginaDeCodigos(kMarca));
            ASSERT_NE(b, utf8);
            QStringDecoder cp("windows-1252");
            const QByteArray comoPagina = QByteArray("\xEF\xBB\xBF") + QString(cp.decode(b)).toUtf8();
            const Resultado r = Ejecuta(l, &b);
            EXPECT_FALSE(r.despues == r.antes) << r.mensajes.join('\n').toStdString();
            const QString esperado = Ejecuta(l, &comoPagina).despues;
            EXPECT_TRUE(r.despues == esperado) << Cambios(esperado, r.despues);
        }
        {
            // Refused for its size before it is read: the message names the file.
            SCOPED_TRACE("50 MB");
            const Resultado r = Ejecuta(l, nullptr, grande_);
            EXPECT_TRUE(r.despues == r.antes) << Cambios(r.antes, r.despues);
            EXPECT_FALSE(r.mensajes.filter(l.fichero).isEmpty()) << r.mensajes.join('\n').toStdString();
        }
    }
}

// A database file of another computer: a copy of the example is listed; a file that is not a
// database, or only part of one, is refused with a message naming it and lists nothing.
TEST_F(FicherosHostiles, BaseDeDatosDeOtroEquipo)
{
    const std::vector<Lector> lectores = Lectores(dir_->filePath("muestras"));
    const Lector& l = lectores.back();
    ASSERT_TRUE(l.baseDeDatos);
    QByteArray ejemplo;
    {
        EntornoPrueba env(true);
        QFile f(env.CarpetaPrograma() + "/ULVHorti.ejp");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ejemplo = f.readAll();
    }
    const Resultado base = Ejecuta(l, &ejemplo);
    ASSERT_FALSE(base.despues == base.antes) << base.mensajes.join('\n').toStdString();

    const struct {
        const char* nombre;
        QByteArray bytes;
    } casos[] = {
        {"texto", "\"DPARCELA.TXT\",\"ver5.3\"\r\n"},
        {"vacío", ""},
        {"cabecera de la base y nada más", ejemplo.left(100)},
        {"cortada por la mitad", ejemplo.left(ejemplo.size() / 2)},
        {"bytes nulos", QByteArray(64 * 1024, '\0')},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Resultado r = Ejecuta(l, &c.bytes);
        EXPECT_TRUE(r.despues == r.antes) << Cambios(r.antes, r.despues);
        EXPECT_FALSE(r.mensajes.filter(l.fichero).isEmpty()) << r.mensajes.join('\n').toStdString();
    }
    SCOPED_TRACE("50 MB");
    const Resultado r = Ejecuta(l, nullptr, grande_);
    EXPECT_TRUE(r.despues == r.antes) << Cambios(r.antes, r.despues);
    EXPECT_FALSE(r.mensajes.filter(l.fichero).isEmpty()) << r.mensajes.join('\n').toStdString();
}
