// Import of the climate network's daily files into the data database.
#include "climate/frmActKOR.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "climate/FicheroSecuencial.h"
#include "climate/mdlClima.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/bd/ErroresArchivo.h"
#include "core/ui/AvisoEscritura.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"

namespace {

// A failure while reading the data lines of a file (a year that is not a number, a value
// beyond the last slot).
struct FalloLectura {};

QString UneRuta(const QString& carpeta, const QString& nombre)
{
    if (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\'))) return carpeta + nombre;
    return carpeta + QLatin1Char('/') + nombre;
}

}  // namespace

frmActKOR::frmActKOR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmActKOR"));
    setModal(true);
    columnas_.fill(QString());
    factores_.fill(1.0);
    factores_[9] = 3.6;

    lblFicheros = new QLabel(QStringLiteral("Ficheros actualizados:"), this);
    lstFicheros = new QListWidget(this);
    lstFicheros->setObjectName(QStringLiteral("lstFicheros"));
    lstFicheros->setMinimumSize(480, 200);
    lblNota = new QLabel(QStringLiteral("Sólo son válidos los ficheros de estaciones Q.O.M.A. // Datos históricos // "
                                        "Descarga de datos No son válidos la descarga de datos para Aplicación de Riegos"),
                         this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setWordWrap(true);
    lblNota->setStyleSheet(QStringLiteral("color: red;"));
    cmdTerminado = new QPushButton(QStringLiteral("Terminado"), this);
    cmdTerminado->setObjectName(QStringLiteral("cmdTerminado"));
    cmdTerminado->setEnabled(false);

    auto* v = new QVBoxLayout(this);
    v->addWidget(lblFicheros);
    v->addWidget(lstFicheros, 1);
    v->addWidget(lblNota);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdTerminado);
    v->addLayout(b);

    connect(cmdTerminado, &QPushButton::clicked, this, &frmActKOR::cmdTerminado_Click);
}

void frmActKOR::DefineTipoFichero(const QString& tipo)
{
    if (tipo == QLatin1String("KOR")) {
        nomTipo_ = QStringLiteral("Diarios formato Q.O.M.A.");
        patron_ = QStringLiteral("*.txt");
    } else {
        nomTipo_.clear();
        patron_.clear();
    }
    setWindowTitle(QStringLiteral("Importación de ficheros ") + nomTipo_);
}

int frmActKOR::Mostrar(const QString& DirClima, const QString& TipoFichero)
{
    resultado_ = 0;
    DefineTipoFichero(TipoFichero);
    cmdTerminado->setEnabled(false);
    // the window shows while the import runs, its list growing file by file
    setWindowModality(Qt::ApplicationModal);
    show();
    QCoreApplication::processEvents();
    resultado_ = ImportaFicherosDiarios(DirClima);
    ui::Ejecuta(*this);
    hide();
    return resultado_;
}

void frmActKOR::cmdTerminado_Click() { accept(); }

int frmActKOR::ImportaFicherosDiarios(const QString& DirClima)
{
    lstFicheros->clear();
    QStringList ficheros;
    if (!patron_.isEmpty() && !DirClima.isEmpty())
        ficheros = QDir(DirClima).entryList(QStringList{patron_}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (ficheros.isEmpty()) {
        ui::MsgBox(QStringLiteral("No se encontraron ficheros de clima en la carpeta: ") + DirClima, ui::vbExclamation);
        cmdTerminado->setEnabled(true);
        return 0;
    }
    detenido_ = false;
    for (const QString& nombre : ficheros) {
        const QString ruta = UneRuta(DirClima, nombre);
        lstFicheros->addItem(ImportaDiario(ruta, NombreFichero(nombre)));
        lstFicheros->repaint();
        QCoreApplication::processEvents();
        // the data file takes no writes: the files left are not tried
        if (detenido_) {
            cmdTerminado->setEnabled(true);
            return 1;
        }
    }
    ui::MsgBox(QStringLiteral("Terminada la importación de ficheros de clima"), ui::vbInformation);
    cmdTerminado->setEnabled(true);
    return 1;
}

QString frmActKOR::NombreFichero(const QString& nombre)
{
    const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
    return (punto < 0 ? nombre : nombre.left(punto)).left(30);
}

QString frmActKOR::CodigoEstacion(const QString& cabecera)
{
    // A header laid out with blanks has the code in place; one with tabs has it at the start of
    // its first variable, wherever that falls.
    QString primera = cabecera.mid(13);
    if (cabecera.contains(QLatin1Char('\t'))) {
        QString resto = cabecera;
        primera.clear();
        while (true) {
            const QString palabra = mdlFunciones::SeparaPrimeraPalabra(resto);
            if (palabra.isEmpty()) break;
            const QString mayus = palabra.toUpper();
            if (mayus == QLatin1String("FECHA") || mayus == QLatin1String("DIA")) continue;
            primera = palabra;
            break;
        }
    }
    QString codigo = primera.left(5);
    if (codigo.size() < 5 || !codigo.at(4).isDigit()) codigo = primera.left(4);
    if (codigo.size() >= 2) {
        const QChar c = codigo.at(1);
        if (c == QChar(0x00E1) || c == QChar(0x00C1)) codigo[1] = QLatin1Char('a');
        else if (c == QChar(0x00F3) || c == QChar(0x00D3)) codigo[1] = QLatin1Char('o');
    }
    return codigo;
}

QString frmActKOR::ProvinciaEstacion(const QString& codEstacion)
{
    static const struct {
        const char* prefijo;
        const char* provincia;
    } tabla[] = {{"JA", "23"}, {"CO", "14"}, {"SE", "41"}, {"HU", "21"},
                 {"CA", "11"}, {"MA", "29"}, {"GR", "18"}, {"AL", "04"}};
    const QString prefijo = codEstacion.left(2).toUpper();
    for (const auto& t : tabla)
        if (prefijo == QLatin1String(t.prefijo)) return QString::fromLatin1(t.provincia);
    return {};
}

// Beyond these a day number or a daily value is not a figure of a climate file.
constexpr double kMaxDia = 100000;
constexpr double kMaxValor = 1e30;

float frmActKOR::ValorDiario(double valor, double factor)
{
    double x = valor * factor * 10.0;
    x = std::round(x * 1e6) / 1e6;   // the decimal value, free of binary noise
    return static_cast<float>(std::nearbyint(x) / 10.0);   // nearest, halves to even
}

QString frmActKOR::ImportaDiario(const QString& ruta, const QString& nomEstacion)
{
    using mdlVariables::gBDComun;
    const QString errorImportar = ruta + QStringLiteral(" -> Error al importar");
    // A day's line holds a date, a day and at most a few tens of values.
    ficheroSecuencial::Formato formato;
    formato.maxLinea = 1024;
    mdlClima::LectorSecuencial f(formato);
    if (!f.Abre(ruta)) {
        ui::MsgBox(f.ErrorTexto(), ui::vbExclamation);
        return errorImportar;
    }
    QString cabecera;
    f.LeeLinea(cabecera);
    if (cabecera.left(5) != QLatin1String("FECHA")) return ruta + QStringLiteral(" -> Formato no válido ");

    const QString codEstacion = CodigoEstacion(cabecera);
    // the slots of this file's variables; slots it does not use stay empty
    columnas_.fill(QString());
    numVariables_ = 0;
    QString resto = cabecera;
    while (true) {
        const QString palabra = mdlFunciones::SeparaPrimeraPalabra(resto);
        if (palabra.isEmpty()) break;
        const QString mayus = palabra.toUpper();
        if (mayus == QLatin1String("FECHA") || mayus == QLatin1String("DIA")) continue;
        if (numVariables_ >= kMaxVariables) {
            ui::MsgBox(QStringLiteral("El fichero ") + ruta + QStringLiteral(" tiene más de ") +
                           QString::number(kMaxVariables) + QStringLiteral(" variables"),
                       ui::vbExclamation);
            return errorImportar;
        }
        ++numVariables_;
        columnas_[size_t(numVariables_)] =
            mdlFunciones::LeeDato(gBDComun(), QStringLiteral("X_CLIMA"), QStringLiteral("CODQOMA"),
                                  palabra.mid(codEstacion.size()), QString(), QString(), 0, QStringLiteral("CodDato"));
    }

    const QString codProvincia = ProvinciaEstacion(codEstacion);
    mdlFunciones::AnadeProvinciaTermino(gBDComun(), QStringLiteral("B_TERMINOS"), codProvincia, QString(),
                                        QStringLiteral("-11"), QStringLiteral(" ~ PROVINCIAL"));
    // The station and the file's days are stored together or not at all.
    std::optional<TransaccionBD> archivo;
    try {
        archivo.emplace(*BD);
        mdlClima::GuardaEstacion(*BD, QStringLiteral("ESTACIONES"), codProvincia, codEstacion, nomEstacion, 0);
    } catch (const ErrorBD& e) {
        if (!EsErrorDeArchivo(e)) {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
            return errorImportar;
        }
        if (ui::AvisaFalloEscritura(QStringLiteral("No se ha importado nada del fichero ") + ruta + QLatin1Char('.'), e))
            return ImportaDiario(ruta, nomEstacion);
        detenido_ = true;
        return ruta + QStringLiteral(": No se ha importado nada de este fichero");
    }
    QString linea2;
    f.LeeLinea(linea2);

    int ultimoDia = 0, ultimoAnio = 0;
    LeeDatosDiario(f, codEstacion, ultimoDia, ultimoAnio);
    // the days are written to the file when the transaction ends: a file that refuses them then
    // is told as one that refused them earlier
    if (!falloArchivo_ && rechazo_.isEmpty()) {
        try {
            archivo->Confirma();
        } catch (const ErrorBD& e) {
            if (EsErrorDeArchivo(e)) falloArchivo_ = e;
            else ultimoDia = 0;
        }
    }
    if (falloArchivo_) {
        // the data file refused a write: nothing of this file is stored; the user may try again
        const ErrorBD e = *falloArchivo_;
        SinErrorBD([&] { archivo->Deshace(); });
        if (ui::AvisaFalloEscritura(QStringLiteral("No se ha importado nada del fichero ") + ruta + QLatin1Char('.'), e))
            return ImportaDiario(ruta, nomEstacion);
        detenido_ = true;
        return ruta + QStringLiteral(": No se ha importado nada de este fichero");
    }
    if (!rechazo_.isEmpty()) {
        SinErrorBD([&] { archivo->Deshace(); });
        ui::MsgBox(QStringLiteral("El fichero ") + ruta + QStringLiteral(", ") + rechazo_ +
                       QStringLiteral(". No se ha importado nada de este fichero."),
                   ui::vbExclamation);
        return errorImportar;
    }
    // Rows that could not be written in the end leave the file reported as not read.
    if (archivo->Abierta() && !SinErrorBD([&] { archivo->Confirma(); })) ultimoDia = 0;
    // Lines that could not be read are named in the report, never passed over in silence.
    QString ilegibles;
    if (numIlegibles_ == 1)
        ilegibles = QStringLiteral("; 1 línea ilegible no importada (\"") + primeraIlegible_ + QStringLiteral("\")");
    else if (numIlegibles_ > 1)
        ilegibles = QStringLiteral("; ") + QString::number(numIlegibles_) +
                    QStringLiteral(" líneas ilegibles no importadas (la primera: \"") + primeraIlegible_ +
                    QStringLiteral("\")");
    if (ultimoDia != 0)
        return ruta + QStringLiteral(": Importado hasta ") + mdl_Fechas::FechaDeDiaJul(ultimoDia, ultimoAnio) +
               ilegibles;
    if (!ilegibles.isEmpty()) return ruta + QStringLiteral(": Error al leer datos") + ilegibles;
    return ruta + QStringLiteral(": Error al leer datos ");
}

void frmActKOR::LeeDatosDiario(ficheroSecuencial::LectorSecuencial& f, const QString& codEstacion, int& ultimoDia,
                               int& ultimoAnio)
{
    ultimoDia = 0;
    ultimoAnio = 0;
    rechazo_.clear();
    falloArchivo_.reset();
    numIlegibles_ = 0;
    primeraIlegible_.clear();
    auto ilegible = [&](const QString& linea) {
        if (numIlegibles_++ == 0) primeraIlegible_ = linea.simplified();
    };
    // A line with no number for any column the file feeds is unreadable, not an empty day.
    bool hayColumnas = false;
    for (int k = 1; k <= numVariables_ && k <= kMaxVariables; ++k)
        if (!columnas_[size_t(k)].isEmpty()) hayColumnas = true;
    // The caller holds the file's transaction: it writes the days, or undoes them on a refusal.
    BDatos& bd = *BD;

    Recordset rs;
    try {
        rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM DATOS ") + QStringLiteral("WHERE CODESTAC = ") +
                            mdlSQL::Texto(codEstacion) + QStringLiteral(" "));
    } catch (const ErrorBD&) {
        return;
    }
    int anioAnterior = 0;
    bool guardado = false;   // a save was attempted: from then on failures are passed over
    QString linea;
    qsizetype numLinea = 2;   // the header and the units line come first
    // A number no day or datum can be refuses the whole file: the caller undoes what was written.
    auto rechaza = [&](const QString& que, const QString& texto) {
        rechazo_ = QStringLiteral("línea ") + QString::number(numLinea) + QStringLiteral(": ") + que +
                   QStringLiteral(" ") + texto + QStringLiteral(" está fuera de rango");
        ultimoDia = 0;
    };
    while (f.LeeLinea(linea)) {
        ++numLinea;
        if (linea.trimmed().isEmpty()) continue;
        try {
            // Blank-laid lines hold the date, the day and the values in fixed places; a line
            // with tabs is read word by word: date, day, values.
            QString textoAnio, textoDia, valores;
            if (linea.contains(QLatin1Char('\t'))) {
                valores = linea;
                textoAnio = mdlFunciones::SeparaPrimeraPalabra(valores).mid(6, 2);
                textoDia = mdlFunciones::SeparaPrimeraPalabra(valores);
            } else {
                textoAnio = linea.mid(6, 2);
                textoDia = linea.mid(9, 3);
                valores = linea.mid(13).trimmed();
            }
            double dosCifras = 0;
            if (!mdlClima::LeeNumeroPunto(textoAnio, dosCifras) || dosCifras != double(int(dosCifras)))
                throw FalloLectura{};
            const int anio = dosCifras > 50 ? 1900 + int(dosCifras) : 2000 + int(dosCifras);
            if (anio != anioAnterior) {
                mdlClima::GuardaEstacion(bd, QStringLiteral("ESTACIONANIO"), QString(), codEstacion, QString(), anio);
                anioAnterior = anio;
            }
            const double diaNum = mdlValores::Val(textoDia);
            if (!std::isfinite(diaNum) || std::fabs(diaNum) > kMaxDia) {
                rechaza(QStringLiteral("el día"), textoDia.trimmed());
                break;
            }
            const int dia = int(diaNum);
            if (dia < 1) continue;

            rs.AddNew();
            rs[QStringLiteral("CODESTAC")] = codEstacion;
            rs[QStringLiteral("ANIO")] = anio;
            rs[QStringLiteral("DIAJUL")] = dia;
            bool leido = false;   // a number went to one of the file's columns
            for (int k = 1;; ++k) {
                const QString palabra = mdlFunciones::SeparaPrimeraPalabra(valores);
                if (palabra.isEmpty()) break;
                if (k > kMaxVariables) {
                    if (!guardado) throw FalloLectura{};
                    break;
                }
                // a value beyond the file's own variables has no column: nothing is stored
                if (k > numVariables_ || columnas_[size_t(k)].isEmpty()) continue;
                double v = 0;
                QString numero = palabra;
                numero.replace(QLatin1Char(','), QLatin1Char('.'));   // a decimal comma reads as the point
                const bool esNumero = mdlClima::LeeNumeroPunto(numero, v);
                if (esNumero && std::fabs(v * factores_[size_t(k)]) > kMaxValor) {
                    rechaza(QStringLiteral("el valor"), palabra);
                    break;
                }
                const QVariant valor = esNumero ? QVariant(ValorDiario(v, factores_[size_t(k)])) : QVariant();
                try {
                    rs[columnas_[size_t(k)]] = valor;
                    leido = leido || esNumero;
                } catch (const ErrorBD&) {
                    if (!guardado) throw;
                }
            }
            if (!rechazo_.isEmpty()) {
                rs.CancelUpdate();
                break;
            }
            if (hayColumnas && !leido) {
                rs.CancelUpdate();
                ilegible(linea);
                continue;
            }
            guardado = true;
            try {
                rs.Update();
            } catch (const ErrorBD& e) {
                // a day already held keeps its stored values; a file that takes no writes ends
                // the whole file's import
                SinErrorBD([&] { rs.CancelUpdate(); });
                if (EsErrorDeArchivo(e)) {
                    falloArchivo_ = e;
                    break;
                }
            }
            ultimoDia = dia;
            ultimoAnio = anio;
        } catch (const FalloLectura&) {
            if (rs.ModoEdicion() != 0) DescartaEdicion(rs);
            if (!guardado) {
                ultimoDia = 0;
                break;
            }
            ilegible(linea);
        } catch (const ErrorBD& e) {
            DescartaEdicion(rs);
            if (EsErrorDeArchivo(e)) {
                falloArchivo_ = e;
                break;
            }
            if (!guardado) {
                ultimoDia = 0;
                break;
            }
            ilegible(linea);
        }
    }
    SinErrorBD([&] {
        if (rs.ModoEdicion() != 0) rs.CancelUpdate();
        rs.Close();
    });
}
