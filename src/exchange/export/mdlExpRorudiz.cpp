// The Rorudiz export: plantations and operations text files of the selected parcels.
#include "exchange/export/mdlExpRorudiz.h"

#include <cerrno>

#include "core/ArchivoEntero.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/BDatos.h"
#include "core/CausaSistema.h"
#include "core/SinError.h"
#include "core/FicheroSecuencial.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "parcels/mdlParcelas.h"

using mdlSQL::Texto;

namespace {

// The files go to a desktop program of the Western single-byte code page.
void EscribeLinea(QIODevice& f, const QString& linea)
{
    f.write(ficheroSecuencial::CodificaTexto(linea + QStringLiteral("\r\n")));
}

// Header line: one quoted text item.
void EscribeCabecera(QIODevice& f, const QString& texto)
{
    EscribeLinea(f, QLatin1Char('"') + texto + QLatin1Char('"'));
}

// Fields each followed by ';'.
QString Campos(const QStringList& campos)
{
    QString r;
    for (const QString& c : campos) r += c + QLatin1Char(';');
    return r;
}

QString Texto0(const QVariant& v)
{
    return v.isNull() ? QString() : mdlValores::CStr(v);
}

QString Fecha(long diaJut)
{
    return mdlCampania::FechaDeDiaSerie(int(diaJut), 2);
}

// Rorudiz code of a parcel-sheet value; empty for an empty value or one without code.
QString CodigoParcela(BDatos& codigos, const QString& dato, const QString& valor)
{
    if (valor.isEmpty()) return {};
    return mdlFunciones::LeeDato(codigos, QStringLiteral("A1_DPARCELAS"), QStringLiteral("CODULVERA"), dato,
                                 QStringLiteral("DESCRIPCION"), valor, 0, QStringLiteral("CODRORUDIZ"));
}

// Rorudiz code of a value of an operation record type; empty for an empty value or one without code.
QString CodigoOperacion(BDatos& codigos, const QString& tipoMuestreo, const QString& valor)
{
    if (valor.isEmpty()) return {};
    return mdlFunciones::LeeDato(codigos, QStringLiteral("A2_DOPC"), QStringLiteral("CODOPC"), tipoMuestreo,
                                 QStringLiteral("DESCRIPCION"), valor, 0, QStringLiteral("CODRORUDIZ"));
}

// CIF/NIF of the agenda card named by a parcel datum; empty when there is none.
QString ReferenciaAgenda(BDatos& bd, const QString& codigo)
{
    if (codigo.isEmpty()) return {};
    return mdlFunciones::LeeDato(bd, QStringLiteral("D_AGENDA"), QStringLiteral("CODIGO"), codigo, QString(), QString(), 0,
                                 QStringLiteral("DATO4"));
}

// The wait cursor while the export runs, restored however it ends.
class CursorEsperaExportacion {
public:
    void Activa()
    {
        if (activo_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        activo_ = true;
    }
    void Quita()
    {
        if (!activo_) return;
        QGuiApplication::restoreOverrideCursor();
        activo_ = false;
    }
    ~CursorEsperaExportacion() { Quita(); }

private:
    bool activo_ = false;
};

void ProcesaEventos()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

namespace mdlExpRorudiz {

QString NombrePropuesto(const QDate& hoy)
{
    QString entidad = GetSetting(mdlConfig::kApp, mdlVariables::gCultivo, QStringLiteral("EntidadRemit"), QString());
    if (entidad.isEmpty()) entidad = QStringLiteral("ExpRorudiz_");
    return entidad + "_" + hoy.toString(QStringLiteral("yyyy-MM-dd")) + ".txt";
}

QString CarpetaInicial()
{
    const QString guardada = GetSetting(mdlConfig::kApp, mdlVariables::gCultivo, QStringLiteral("defPathExpRorudiz"), QString());
    if (!guardada.isEmpty() && QDir(guardada).exists()) {
        if (guardada.endsWith('/') || guardada.endsWith('\\')) return guardada;
        return guardada + '/';
    }
    QString archivo, carpeta;
    if (mdlStdModulo::SeparaRuta(mdlVariables::gRutaBD, archivo, carpeta) == 1) return carpeta;
    return {};
}

QString RutaOperaciones(const QString& rutaPlantaciones)
{
    return rutaPlantaciones.left(qMax(0, rutaPlantaciones.size() - 4)) + QStringLiteral("_o") + QStringLiteral(".txt");
}

QString SQLOperRorudiz(const QString& codigoPT, int anio, const QString& tipoMuestreo)
{
    return "SELECT * FROM D_OPC " + QStringLiteral(" WHERE CODIGOPT = ") + Texto(codigoPT) +
           " AND CAMPAÑA = " + QString::number(anio) + " " + " AND TIPOMUESTREO = " + Texto(tipoMuestreo) + " " +
           " ORDER BY DIAJES ASC ";
}

QString CabeceraLineaRorudiz(const QString& tipo, int numOrden, long diaJut, const QString& ref1, const QString& ref2,
                             const QString& nomParc)
{
    QString r = tipo + ";" + mdlStdModulo::RellenaCeros(numOrden, 2) + ";" + Fecha(diaJut) + ";" + ref1 + ";" + ref2;
    if (tipo != QLatin1String("P03") && tipo != QLatin1String("P05")) r += ";" + nomParc;
    return r;
}

// ---------------------------------------------------------------------------------------
// Writers of the operations file

EscritorOperaciones::EscritorOperaciones(BDatos& datos, BDatos& codigos, int anio, QIODevice& salida)
    : datos_(datos), codigos_(codigos), anio_(anio), salida_(salida)
{
}

QString EscritorOperaciones::CodigoOpc(const QString& tipoMuestreo, const QString& valor)
{
    return CodigoOperacion(codigos_, tipoMuestreo, valor);
}

void EscritorOperaciones::Linea(const QString& linea)
{
    EscribeLinea(salida_, linea);
}

namespace {
// One line per record of a type, numbered from 1; 'resto' gives the fields after the
// common start. Errors reach the caller.
void EscribeRegistros(BDatos& datos, int anio, const QString& tipo, const QString& tipoMuestreo,
                      const QString& nomParc, const QString& codigoPT, const QString& ref1, const QString& ref2,
                      const std::function<QStringList(Recordset&, long)>& resto,
                      const std::function<void(const QString&)>& escribe)
{
    Recordset rs = datos.AbreStatic(SQLOperRorudiz(codigoPT, anio, tipoMuestreo));
    const QString nom10 = nomParc.left(10);
    int orden = 0;
    while (!rs.Eof()) {
        ++orden;
        const long diaJut = long(rs["DIAJUT"].Value().toLongLong());
        escribe(CabeceraLineaRorudiz(tipo, orden, diaJut, ref1, ref2, nom10) + ";" + Campos(resto(rs, diaJut)));
        rs.MoveNext();
    }
    rs.Close();
}

QString Dato(Recordset& rs, int n)
{
    return Texto0(rs["DATO" + QString::number(n)].Value());
}
}  // namespace

void EscritorOperaciones::EscribeOperRorudizP01(const QString& nomParc, const QString& codigoPT, const QString& ref1,
                                                const QString& ref2)
{
    // Fertilisations: the only writer whose failure is reported.
    try {
        EscribeRegistros(datos_, anio_, "P01", "FERTILI", nomParc, codigoPT, ref1, ref2,
                         [this](Recordset& rs, long) {
                             QString abono = CodigoOpc("FERTILI", Dato(rs, 1));
                             if (abono.isEmpty() && !Dato(rs, 2).isEmpty()) abono = CodigoOpc("FERTILI", Dato(rs, 2));
                             QString tipo = CodigoOpc("FERTILI", Dato(rs, 3));
                             if (tipo.isEmpty() && !Dato(rs, 4).isEmpty()) tipo = CodigoOpc("FERTILI", Dato(rs, 4));
                             return QStringList{abono, Dato(rs, 6), tipo};
                         },
                         [this](const QString& l) { Linea(l); });
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
}

void EscritorOperaciones::EscribeOperRorudizP02(const QString& nomParc, const QString& codigoPT, const QString& ref1,
                                                const QString& ref2)
{
    SinErrorBD([&] {
        EscribeRegistros(datos_, anio_, "P02", "RIEGO", nomParc, codigoPT, ref1, ref2,
                         [this](Recordset& rs, long) {
                             return QStringList{CodigoOpc("RIEGO", Dato(rs, 1)), Dato(rs, 3), QStringLiteral("PI-1501")};
                         },
                         [this](const QString& l) { Linea(l); });
    });
}

void EscritorOperaciones::EscribeOperRorudizP04(const QString& nomParc, const QString& codigoPT, const QString& ref1,
                                                const QString& ref2)
{
    SinErrorBD([&] {
        EscribeRegistros(datos_, anio_, "P04", "LABOREO", nomParc, codigoPT, ref1, ref2,
                         [this](Recordset& rs, long diaJut) {
                             return QStringList{CodigoOpc("LABOREO", Dato(rs, 4)), Fecha(diaJut), QStringLiteral("PI-1503")};
                         },
                         [this](const QString& l) { Linea(l); });
    });
}

void EscritorOperaciones::EscribeOperRorudizP08(const QString& nomParc, const QString& codigoPT, const QString& ref1,
                                                const QString& ref2)
{
    SinErrorBD([&] {
        EscribeRegistros(datos_, anio_, "P08", "RECOLEC", nomParc, codigoPT, ref1, ref2,
                         [](Recordset& rs, long diaJut) {
                             // End date: the last day of a harvest lasting DATO1 days. Without a
                             // numeric duration the end date is left empty.
                             const QString duracion = Dato(rs, 1);
                             QString fin;
                             if (mdlValores::IsNumeric(duracion))
                                 fin = Fecha(diaJut + mdlValores::CInt(QVariant(duracion)) - 1);
                             return QStringList{Fecha(diaJut), fin, QStringLiteral("RECTOM")};
                         },
                         [this](const QString& l) { Linea(l); });
    });
}

void EscritorOperaciones::EscribeOperRorudizP30(const QString& nomParc, const QString& codigoPT, const QString& ref1,
                                                const QString& ref2)
{
    SinErrorBD([&] {
        EscribeRegistros(datos_, anio_, "P30", "SIEMBRA", nomParc, codigoPT, ref1, ref2,
                         [this](Recordset& rs, long) {
                             return QStringList{CodigoOpc("SIEMBRA", Dato(rs, 11)), CodigoOpc("SIEMBRA", Dato(rs, 2))};
                         },
                         [this](const QString& l) { Linea(l); });
    });
}

void EscritorOperaciones::EscribeOperRorudizTrat(const QString& tipo, const QString& nomParc, const QString& codigoPT,
                                                 const QString& ref1, const QString& ref2)
{
    QString filtro;
    if (tipo == QLatin1String("P05"))
        filtro = QStringLiteral(" AND TIPOMUESTREO LIKE 'TRATF*' ") + QStringLiteral(" AND TIPOMUESTREO <> 'TRATFP4' ");
    else
        filtro = QStringLiteral(" AND ( TIPOMUESTREO = 'TRATFA0' ") + QStringLiteral(" OR TIPOMUESTREO = 'TRATFP4' ) ");
    const QString sql = "SELECT * FROM D_OPC " + QStringLiteral(" WHERE CODIGOPT = ") + Texto(codigoPT) +
                        " AND CAMPAÑA = " + QString::number(anio_) + " " + filtro + " ORDER BY DIAJES, TIPOMUESTREO ASC ";

    // Values of the application head carried to its product lines.
    long diaCabecera = 0;
    QString fechaCabecera;
    QString distribucion;
    int orden = 0;
    SinErrorBD([&] {
        Recordset rs = datos_.AbreStatic(sql);
        while (!rs.Eof()) {
            const QString tipoMuestreo = Texto0(rs["TIPOMUESTREO"].Value());
            if (tipoMuestreo == QLatin1String("TRATFA0")) {
                diaCabecera = long(rs["DIAJUT"].Value().toLongLong());
                fechaCabecera = Fecha(diaCabecera);
                distribucion = CodigoOpc("TRATFA0", Dato(rs, 4));
            } else if (tipoMuestreo.startsWith(QLatin1String("TRATFP"))) {
                const QString nombreComercial = Dato(rs, 3);
                QString registro;
                if (!nombreComercial.isEmpty())
                    registro = mdlFunciones::LeeDato(datos_, QStringLiteral("PRODUCTOS"), QStringLiteral("NOMBRE_COMERCIAL"),
                                                     nombreComercial, QString(), QString(), 0, QStringLiteral("NoREGISTRO"));
                QString dosis = Dato(rs, 7);
                dosis.replace(QLatin1Char(','), QLatin1Char('.'));
                auto linea = [&](const QString& objeto, const QString& codDistribucion) {
                    ++orden;
                    Linea(CabeceraLineaRorudiz(tipo, orden, diaCabecera, ref1, ref2, nomParc) + ";" +
                          Campos({objeto, nomParc, codDistribucion, registro, dosis, fechaCabecera}) +
                          QString(12, QLatin1Char(';')));
                };
                if (tipoMuestreo == QLatin1String("TRATFP4")) {
                    linea(QStringLiteral("O9999"), distribucion);
                } else if (tipoMuestreo == QLatin1String("TRATFP1") || tipoMuestreo == QLatin1String("TRATFP2")
                           || tipoMuestreo == QLatin1String("TRATFP3")) {
                    const QString objeto1 = Dato(rs, 9);
                    if (!objeto1.isEmpty()) linea(CodigoOpc(tipoMuestreo, objeto1), QString());
                    if (tipoMuestreo != QLatin1String("TRATFP3")) {
                        const QString objeto2 = Dato(rs, 10);
                        if (!objeto2.isEmpty()) linea(CodigoOpc(tipoMuestreo, objeto2), QString());
                    }
                }
            }
            rs.MoveNext();
        }
        rs.Close();
    });
}

// ---------------------------------------------------------------------------------------
// The export

void ExportaRorudiz(BDatos& BDie, int Anio, const QList<Parametros>& colSelecc, const QDate& hoy)
{
    using mdlValores::Mid;
    const QString seccion = mdlVariables::gCultivo;

    BDatos codigos;
    if (codigos.Abrir(mdlConfig::CarpetaPrograma() + "/" + "URorudiz.mdb", kClaveCodigos) != 1) {
        ui::MsgBox(QStringLiteral("No se pudo abrir la Base de Datos con los códigos para Rorudiz"), ui::vbExclamation);
        return;
    }

    // pairs left half renamed by a killed export, wherever they went, are completed first
    CompletaParesAlIniciar();
    const QString ruta = ui::DialogoGuardar(QStringLiteral("Exportación Rorudiz"), CarpetaInicial() + NombrePropuesto(hoy),
                                            QStringLiteral("Fichero (*.TXT)"));
    if (ruta.isEmpty()) {
        codigos.Cerrar();
        return;
    }

    CursorEsperaExportacion cursor;
    // Both files are made in memory, then written beside their names as a pair (EscribePar).
    QByteArray textoPlantaciones, textoOperaciones;
    QBuffer fichero;
    Recordset rs;
    try {
        QString archivo, carpeta;
        if (mdlStdModulo::SeparaRuta(ruta, archivo, carpeta) == 1 && QDir(carpeta).exists())
            SaveSetting(mdlConfig::kApp, seccion, QStringLiteral("defPathExpRorudiz"), carpeta);
        ProcesaEventos();
        cursor.Activa();
        ProcesaEventos();

        // Exactly the exported parcel-campaigns carry the mark afterwards.
        BDie.Ejecutar(QStringLiteral("UPDATE D_PARCELAS SET MARCA = 0 "));
        for (const Parametros& p : colSelecc)
            mdlParcelas::MarcaParcela(BDie, p.CodProv, p.CodTerm, Anio, p.CodParc, -1);

        rs = BDie.AbreStatic(QStringLiteral("SELECT * FROM D_PARCELAS WHERE MARCA = True "));
        rs.MoveFirst();

        // Plantations: one line per parcel.
        fichero.setBuffer(&textoPlantaciones);
        fichero.open(QIODevice::WriteOnly);
        EscribeCabecera(fichero, QStringLiteral("vers01 Exportación Ulvera-Rorudiz: Plantaciones"));
        while (!rs.Eof()) {
            const QString codigoPT = Texto0(rs["CODIGOPT"].Value());
            const auto dato = [&](int n) { return Texto0(rs["DATO" + QString::number(n)].Value()); };
            const auto siembra = [&](const QString& campo) {
                return mdlFunciones::LeeDatoOpcCampania(BDie, codigoPT, Anio, QStringLiteral("SIEMBRA"), campo, 1);
            };
            const QString marco1 = siembra(QStringLiteral("DATO14"));
            const QString marco2 = siembra(QStringLiteral("DATO8"));
            const QString marco = !marco1.isEmpty() && !marco2.isEmpty() ? marco1 + "X" + marco2 : QString();
            EscribeLinea(fichero,
                         Campos({dato(1).left(10), ReferenciaAgenda(BDie, dato(2)), Mid(codigoPT, 1, 6),
                                 QStringLiteral("57500"), siembra(QStringLiteral("DATO12")),
                                 CodigoOperacion(codigos, QStringLiteral("SIEMBRA"), siembra(QStringLiteral("DATO1"))),
                                 dato(5), CodigoParcela(codigos, "DATO44", dato(44)), CodigoParcela(codigos, "DATO3", dato(3)),
                                 marco, CodigoParcela(codigos, "DATO45", dato(45)), Texto0(rs["ANIO"].Value()),
                                 Mid(codigoPT, 8, 3), Mid(codigoPT, 12, 5), Mid(codigoPT, 18, 2), dato(23)}));
            rs.MoveNext();
        }
        fichero.close();

        // Operations, parcel after parcel in the same order.
        fichero.setBuffer(&textoOperaciones);
        fichero.open(QIODevice::WriteOnly);
        EscribeCabecera(fichero, QStringLiteral("vers01 Exportación Ulvera-Rorudiz: Operaciones"));
        EscritorOperaciones escritor(BDie, codigos, Anio, fichero);
        rs.MoveFirst();
        while (!rs.Eof()) {
            const QString nomParc = Texto0(rs["DATO1"].Value());
            const QString codigoPT = Texto0(rs["CODIGOPT"].Value());
            const QString ref1 = ReferenciaAgenda(BDie, Texto0(rs["DATO2"].Value()));
            const QString ref2 = ReferenciaAgenda(BDie, Texto0(rs["DATO9"].Value()));
            escritor.EscribeOperRorudizP01(nomParc, codigoPT, ref1, ref2);
            escritor.EscribeOperRorudizP02(nomParc, codigoPT, ref1, ref2);
            escritor.EscribeOperRorudizP04(nomParc, codigoPT, ref1, ref2);
            escritor.EscribeOperRorudizP08(nomParc, codigoPT, ref1, ref2);
            escritor.EscribeOperRorudizP30(nomParc, codigoPT, ref1, ref2);
            escritor.EscribeOperRorudizTrat(QStringLiteral("P03"), nomParc, codigoPT, ref1, ref2);
            escritor.EscribeOperRorudizTrat(QStringLiteral("P05"), nomParc, codigoPT, ref1, ref2);
            rs.MoveNext();
        }
        codigos.Cerrar();
        fichero.close();
        QString causa;
        if (!EscribePar(ruta, textoPlantaciones, textoOperaciones, causa)) throw ErrorBD(NumErrorBD::General, causa);
        rs.Close();
        cursor.Quita();
        ui::MsgBox(QStringLiteral("Exportación terminada"));
    } catch (const ErrorBD& e) {
        cursor.Quita();
        ui::MsgBox(e.descripcion);
        fichero.close();
        rs.Close();
        codigos.Cerrar();
    }
}

// ---------------------------------------------------------------------------------------
// The pair of files written together
//
// The two files are read together by the other program: a new plantations file beside the old
// operations file would be taken for one export. Both are written whole beside their names
// (ArchivoEntero) and put on the disk; then the pair is recorded in the user folder (a small
// file naming the plantations file, in ParesPendientes) and a note beside the plantations file,
// ".<plantations name>.par", lists each temporary file and the name it goes to (and whether
// that name held a file before); both are written whole. Then the earlier plantations file is
// kept aside under a second name (".<name>.anterior"), the two renames are made, the earlier
// file kept aside goes, then the note, then the record.
//
// A write killed before the note is whole leaves the old pair (and temporary files, removed by
// the next write); one killed after it leaves the note, and the next start of the program or
// the next export (which go through every recorded pair, whatever folder it went to), or the
// next write of the pair, completes the renames it lists before anything else, giving the new
// pair. A rename the system refuses (a file nothing may change, a failing disk) turns the pair
// back: the note is marked so, the name already given its new file takes back the earlier one,
// and the new files not in place go, giving the old pair; what cannot be turned back now is
// left with its note for the next start, which completes the pair or turns it back.

namespace {

QString RutaNota(const QString& rutaPlantaciones)
{
    const QFileInfo fi(rutaPlantaciones);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".par");
}

// Where the earlier file of a name of the pair is kept while the new one takes its place.
QString RutaAnterior(const QString& destino)
{
    const QFileInfo fi(destino);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".anterior");
}

// The user folder's records of the pairs being put in place: one file per plantations file.
QString CarpetaApuntes()
{
    return mdlConfig::CarpetaUsuario() + QStringLiteral("/ParesPendientes");
}

// The record of a pair: named after its plantations file's full path, which it holds.
QString NombreApunte(const QString& rutaPlantaciones)
{
    const QByteArray ruta = QFileInfo(rutaPlantaciones).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(ruta, QCryptographicHash::Sha1).toHex()) + QStringLiteral(".par");
}

QString RutaApunte(const QString& rutaPlantaciones)
{
    return CarpetaApuntes() + QLatin1Char('/') + NombreApunte(rutaPlantaciones);
}

void BorraApunte(const QString& rutaPlantaciones)
{
    const QString apunte = RutaApunte(rutaPlantaciones);
    if (QFileInfo::exists(apunte)) QFile::remove(apunte);
}

// A temporary file's name as ArchivoEntero makes it for 'destino': ".<destino>.XXXXXX".
bool EsTemporalDe(const QString& temporal, const QString& destino)
{
    static const QRegularExpression cola(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QString base = QStringLiteral(".") + destino + QStringLiteral(".");
    return !destino.contains(QLatin1Char('/')) && temporal.startsWith(base) &&
           cola.match(temporal.mid(base.size())).hasMatch();
}

// True while a write still running (this program's or another copy's) holds the temporary
// file: ArchivoEntero keeps it locked until it is put in place.
bool EnEscritura(const QString& temporal)
{
    const int fd = ::open(QFile::encodeName(temporal).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !libre;
}

// A name in the folder, whatever it names (a link to nothing too).
bool Existe(const QString& ruta)
{
    struct stat st;
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0;
}

// Renames; the system's error number when it refuses, else 0.
int Renombra(const QString& de, const QString& a)
{
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(a).constData()) == 0 ? 0 : errno;
}

// Removes a name; true when it is gone.
bool Quita(const QString& ruta)
{
    return ::unlink(QFile::encodeName(ruta).constData()) == 0 || errno == ENOENT;
}

// The note's mark of a pair being turned back, and of a name that held no file before.
const QString kMarcaDeshacer = QStringLiteral("deshacer");
const QString kSinAnterior = QStringLiteral("sin anterior");

// One file of a pair as its note lists it, in the order they are put in place.
struct Miembro {
    QString temporal, destino, anterior;
    bool sinAnterior = false;   // the name held no file before the pair was written
};

struct Nota {
    QList<Miembro> miembros;
    bool deshacer = false;
};

// The lines of a note: "<temporary name>\t<name>[\tsin anterior]", and the mark. False when it
// cannot be read.
bool LeeNota(const QString& ruta, Nota& nota)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    f.close();
    const QDir carpeta = QFileInfo(ruta).absoluteDir();
    for (const QString& l : lineas) {
        if (l == kMarcaDeshacer) {
            nota.deshacer = true;
            continue;
        }
        const QStringList campos = l.split(QLatin1Char('\t'));
        // only our own temporary files are put in place, and only over the names of the pair
        if (campos.size() < 2 || campos.size() > 3 || !EsTemporalDe(campos[0], campos[1])) continue;
        Miembro m;
        m.temporal = carpeta.absoluteFilePath(campos[0]);
        m.destino = carpeta.absoluteFilePath(campos[1]);
        m.anterior = RutaAnterior(m.destino);
        m.sinAnterior = campos.size() == 3 && campos[2] == kSinAnterior;
        nota.miembros << m;
    }
    return true;
}

// Adds the mark of a pair being turned back to its note, written in place and put on the disk.
bool MarcaDeshacer(const QString& ruta)
{
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return false;
    // on a line of its own whatever the note ends with (empty lines are passed over)
    const QByteArray linea = (QLatin1Char('\n') + kMarcaDeshacer + QLatin1Char('\n')).toUtf8();
    bool bien = ::write(fd, linea.constData(), size_t(linea.size())) == linea.size();
    if (bien && ::fsync(fd) != 0) bien = false;
    if (::close(fd) != 0) bien = false;
    return bien;
}

// Keeps the earlier file of a name aside: a second name of the same file, or a whole copy where
// the file system gives no second names or the file refuses one.
bool GuardaAparte(const QString& destino, const QString& anterior, QString& causa)
{
    if (::link(QFile::encodeName(destino).constData(), QFile::encodeName(anterior).constData()) == 0) return true;
    ArchivoEntero copia(anterior);
    if (copia.CopiaDe(destino) && copia.Confirma()) return true;
    // the user knows the file by its own name
    causa = copia.Causa();
    causa.replace(anterior, destino);
    return false;
}

enum class Desenlace {
    Nuevo,      // the new pair is in place
    Anterior,   // the pair is as it was before the write
    Pendiente   // left for a later start: a write still running, or a step the system refused
};

// Turns a pair back to what it was: the names already given their new file take back their
// earlier one (or lose it, where they held none), and the new files not in place go. The mark
// in the note first, so that a start after a kill goes on turning it back.
Desenlace Deshace(const QString& rutaNota, Nota& nota)
{
    bool todosEnEspera = true;   // no name has been given its new file
    for (const Miembro& m : nota.miembros)
        if (!Existe(m.temporal)) todosEnEspera = false;
    if (!nota.deshacer && !MarcaDeshacer(rutaNota)) {
        // with nothing renamed yet, the note going is as good as the mark
        if (!todosEnEspera || !Quita(rutaNota)) return Desenlace::Pendiente;
    }
    nota.deshacer = true;
    bool bien = true;
    for (const Miembro& m : nota.miembros) {
        if (Existe(m.temporal)) continue;   // not put in place
        if (Existe(m.anterior)) {
            if (Renombra(m.anterior, m.destino) != 0) bien = false;
        } else if (m.sinAnterior && !Quita(m.destino)) {
            bien = false;
        }
    }
    if (!bien) return Desenlace::Pendiente;
    // the new files first: the earlier files kept aside are then no one's
    for (const Miembro& m : nota.miembros)
        if (Existe(m.temporal) && !Quita(m.temporal)) bien = false;
    for (const Miembro& m : nota.miembros)
        if (Existe(m.anterior) && !Quita(m.anterior)) bien = false;
    archivos::Sincroniza(QFileInfo(rutaNota).absolutePath(), true);
    return bien ? Desenlace::Anterior : Desenlace::Pendiente;
}

// Puts in place the pair its note lists, or turns it back when the system refuses a step.
// 'propios' names the temporary files this write holds itself. 'causa' says what was refused.
Desenlace PonEnSuSitio(const QString& rutaNota, const QStringList& propios, QString& causa)
{
    Nota nota;
    if (!LeeNota(rutaNota, nota)) {
        causa = QStringLiteral("No se ha podido leer el archivo ") + rutaNota + QStringLiteral(".");
        return Desenlace::Pendiente;
    }
    // a write still running puts its own pair in place
    for (const Miembro& m : nota.miembros)
        if (!propios.contains(QFileInfo(m.temporal).fileName()) && Existe(m.temporal) && EnEscritura(m.temporal))
            return Desenlace::Pendiente;
    if (nota.deshacer) return Deshace(rutaNota, nota);

    const QString carpeta = QFileInfo(rutaNota).absolutePath();
    bool bien = true;
    // every name but the last keeps its earlier file aside before taking the new one: should a
    // later name refuse its file, it takes the earlier one back
    for (int i = 0; bien && i + 1 < nota.miembros.size(); ++i) {
        const Miembro& m = nota.miembros[i];
        if (Existe(m.temporal) && Existe(m.destino) && !Existe(m.anterior)) bien = GuardaAparte(m.destino, m.anterior, causa);
    }
    for (int i = 0; bien && i < nota.miembros.size(); ++i) {
        const Miembro& m = nota.miembros[i];
        if (!Existe(m.temporal)) continue;   // in place already
        if (const int e = Renombra(m.temporal, m.destino)) {
            causa = CausaSistema::EscrituraFallida(m.destino, e);
            bien = false;
        }
    }
    if (!bien) return Deshace(rutaNota, nota);
    archivos::Sincroniza(carpeta, true);
    for (const Miembro& m : nota.miembros)
        if (Existe(m.anterior)) Quita(m.anterior);
    return Desenlace::Nuevo;
}

// Settles what the note of a pair lists and removes the note; true when nothing is left pending.
bool Resuelve(const QString& rutaNota, const QStringList& propios, Desenlace& desenlace, QString& causa)
{
    desenlace = PonEnSuSitio(rutaNota, propios, causa);
    return desenlace != Desenlace::Pendiente && Quita(rutaNota);
}

}  // namespace

bool CompletaParPendiente(const QString& rutaPlantaciones)
{
    const QString nota = RutaNota(rutaPlantaciones);
    // a folder out of reach (a disk not mounted now) keeps its record for a later start
    if (!QFileInfo(nota).absoluteDir().exists()) return false;
    if (Existe(nota)) {
        Desenlace desenlace;
        QString causa;
        if (!Resuelve(nota, {}, desenlace, causa)) return false;
    }
    BorraApunte(rutaPlantaciones);
    return true;
}

bool CompletaParesPendientes(const QString& carpeta)
{
    const QDir d(carpeta);
    if (carpeta.isEmpty() || !d.exists()) return true;
    bool todos = true;
    for (const QString& n : d.entryList({QStringLiteral(".*.par")}, QDir::Files | QDir::Hidden | QDir::System))
        if (!CompletaParPendiente(d.absoluteFilePath(n.mid(1, n.size() - 5)))) todos = false;
    return todos;
}

bool ApuntaParPendiente(const QString& rutaPlantaciones, QString& causa)
{
    const QString carpeta = CarpetaApuntes();
    QDir().mkpath(carpeta);
    ArchivoEntero apunte(RutaApunte(rutaPlantaciones));
    if (apunte.Guarda(QFileInfo(rutaPlantaciones).absoluteFilePath().toUtf8())) return true;
    causa = apunte.Causa();
    return false;
}

bool CompletaParesAlIniciar()
{
    bool ninguno = true;
    const QDir apuntes(CarpetaApuntes());
    if (apuntes.exists()) {
        for (const QString& n : apuntes.entryList({QStringLiteral("*.par")}, QDir::Files)) {
            QFile f(apuntes.absoluteFilePath(n));
            if (!f.open(QIODevice::ReadOnly)) {
                // kept for a later start: the pair it names may still be half renamed
                ninguno = false;
                continue;
            }
            const QString plantaciones = QString::fromUtf8(f.readAll());
            f.close();
            // a record that does not name the file it stands for is no pair's
            if (plantaciones.isEmpty() || NombreApunte(plantaciones) != n) {
                QFile::remove(apuntes.absoluteFilePath(n));
                continue;
            }
            if (!CompletaParPendiente(plantaciones)) ninguno = false;
        }
    }
    // notes of the usual folder that no record names
    if (!CompletaParesPendientes(CarpetaInicial())) ninguno = false;
    return ninguno;
}

bool EscribePar(const QString& rutaPlantaciones, const QByteArray& plantaciones, const QByteArray& operaciones,
                QString& causa)
{
    const QString rutaOperaciones = RutaOperaciones(rutaPlantaciones);
    const QString par = QStringLiteral("El par de archivos (") + QFileInfo(rutaPlantaciones).fileName() +
                        QStringLiteral(" y ") + QFileInfo(rutaOperaciones).fileName() + QStringLiteral(")");
    const QString comoEstaba = QStringLiteral("\n") + par + QStringLiteral(" se ha dejado como estaba.");

    // a pair left half in place by a killed or refused write is settled before its temporary
    // files could be taken for leftovers; with nothing pending, an earlier file kept aside is
    // no one's
    if (CompletaParPendiente(rutaPlantaciones)) {
        for (const QString& r : {rutaPlantaciones, rutaOperaciones}) {
            if (Existe(RutaAnterior(r)) && !Quita(RutaAnterior(r))) {
                causa = CausaSistema::EscrituraFallida(rutaPlantaciones, errno) + comoEstaba;
                return false;
            }
        }
    }
    ArchivoEntero p(rutaPlantaciones), o(rutaOperaciones);
    if (!p.Escribe(plantaciones)) {
        causa = p.Causa() + comoEstaba;
        return false;
    }
    if (!o.Escribe(operaciones)) {
        causa = o.Causa() + comoEstaba;
        return false;
    }
    // recorded outside the folder before anything is renamed there: a start finds the pair
    // wherever it went, a folder the program remembers or not
    if (!ApuntaParPendiente(rutaPlantaciones, causa)) {
        causa += comoEstaba;
        return false;
    }
    const auto linea = [](const ArchivoEntero& a) {
        QString l = QFileInfo(a.Temporal()).fileName() + QLatin1Char('\t') + QFileInfo(a.Destino()).fileName();
        if (!Existe(a.Destino())) l += QLatin1Char('\t') + kSinAnterior;
        return l + QLatin1Char('\n');
    };
    const QString rutaNota = RutaNota(rutaPlantaciones);
    ArchivoEntero nota(rutaNota);
    if (!nota.Guarda((linea(p) + linea(o)).toUtf8())) {
        causa = nota.Causa() + comoEstaba;
        BorraApunte(rutaPlantaciones);
        return false;
    }
    Desenlace desenlace;
    const bool resuelto = Resuelve(rutaNota, {QFileInfo(p.Temporal()).fileName(), QFileInfo(o.Temporal()).fileName()},
                                   desenlace, causa);
    // the temporary files are the note's now: in place, removed, or kept for a start
    p.Conserva();
    o.Conserva();
    if (resuelto) BorraApunte(rutaPlantaciones);
    switch (desenlace) {
    case Desenlace::Nuevo:
        return true;
    case Desenlace::Anterior:
        causa += comoEstaba;
        return false;
    case Desenlace::Pendiente:
        break;
    }
    causa += QStringLiteral("\n") + par +
             QStringLiteral(" ha quedado a medias: el programa lo completará o lo dejará como estaba la próxima vez "
                            "que se inicie.");
    return false;
}

}  // namespace mdlExpRorudiz
