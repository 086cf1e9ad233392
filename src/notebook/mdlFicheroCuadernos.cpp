// The notebook exchange text file.
#include "notebook/mdlFicheroCuadernos.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/ArchivoEntero.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/FicheroSecuencial.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;

namespace mdlFicheroCuadernos {

namespace {

const QString kEtiqueta = QStringLiteral("ULVERACUADERNOS");

// Descriptions of the reading failures of the file's head.
const QString kSinFichero = QStringLiteral("No se ha encontrado el archivo");
const QString kFinFichero = QStringLiteral("La entrada pasó del final del archivo");
const QString kNoNumero = QStringLiteral("No coinciden los tipos");
// Far more columns than the notebook table has ever had.
constexpr int kMaxColumnas = 2000;

// What an import left out of a file or could not store as it came, one line per row, for the
// message that says so at the end (the first ones named, the count says the rest).
QString MensajeFuera(const QString& ruta, const QStringList& fuera)
{
    if (fuera.isEmpty()) return {};
    constexpr int kNombradas = 20;
    QString m = QStringLiteral("Del fichero ") + ruta +
                (fuera.size() == 1 ? QStringLiteral(" una fila no se ha importado como venía:")
                                   : QStringLiteral(" ") + QString::number(fuera.size()) +
                                         QStringLiteral(" filas no se han importado como venían:"));
    for (qsizetype i = 0; i < fuera.size() && i < kNombradas; ++i) m += QLatin1Char('\n') + fuera[i];
    if (fuera.size() > kNombradas)
        m += QStringLiteral("\ny ") + QString::number(fuera.size() - kNombradas) + QStringLiteral(" filas más");
    return m;
}

// A text item between double quotes. The notation has no escape for a quote inside a
// text, so one is written as an apostrophe: a bare quote would end the text early and
// shift every later column of the row.
QString Entrecomilla(const QString& valor)
{
    return ficheroSecuencial::ItemTexto(valor, ficheroSecuencial::Comillas::Apostrofo);
}

bool EsTipoNumerico(const QString& tipo)
{
    static const QStringList numericos = {
        QStringLiteral("SHORT"),  QStringLiteral("LONG"),    QStringLiteral("INTEGER"),  QStringLiteral("BYTE"),
        QStringLiteral("COUNTER"), QStringLiteral("SINGLE"), QStringLiteral("DOUBLE"),   QStringLiteral("CURRENCY"),
        QStringLiteral("YESNO")};
    return numericos.contains(tipo.toUpper());
}

// One column value in the write notation: a number bare (with "."), Null and texts quoted.
QString Item(const Campo& campo)
{
    const QVariant v = campo.Value();
    if (v.isNull()) return QStringLiteral("\"\"");
    if (EsTipoNumerico(campo.Tipo())) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok) {
            if (d == static_cast<double>(static_cast<long long>(d))) return QString::number(static_cast<long long>(d));
            return QString::number(d, 'g', 15);
        }
    }
    return Entrecomilla(mdlValores::Nz(v));
}

}   // namespace

int ExportaCuadernos(BDatos& bd, const QString& ruta)
{
    QStringList cambiados;   // values holding a double quote, "code: value"
    try {
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT * FROM D_CUADERNOS ORDER BY CODIGO "));
        if (rs.Eof()) {
            ui::MsgBox(QStringLiteral("No hay ningun Cuaderno con datos que exportar"));
            return 0;
        }
        const int f = rs.NumCampos();
        const QDate hoy = QDate::currentDate();
        QStringList lineas;
        lineas << QStringLiteral("%1,%2,%3").arg(hoy.day()).arg(hoy.month()).arg(hoy.year());
        lineas << Entrecomilla(kEtiqueta) + QLatin1Char(',') + Entrecomilla(gCultivo);
        lineas << Entrecomilla(gVersCuadExp);
        lineas << QLatin1Char(' ') + QString::number(f) + QLatin1Char(' ');
        while (!rs.Eof()) {
            QStringList items;
            for (int j = 0; j < f; ++j) {
                items << Item(rs[j]);
                // the notation has no double quote: the value is written with apostrophes, and said
                const QString v = mdlValores::Nz(rs[j].Value());
                if (v.contains(QLatin1Char('"')))
                    cambiados << mdlValores::Nz(rs[0].Value()) + QStringLiteral(": ") + v;
            }
            lineas << items.join(QLatin1Char(','));
            rs.MoveNext();
        }
        rs.Close();

        // The file replaces an existing one only once it is whole; a file that cannot be written
        // is named and why.
        const QString todo = lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        const bool enCodigo = ficheroSecuencial::DecodificaTexto(ficheroSecuencial::CodificaTexto(todo)) == todo;
        // A letter the code page lacks (a name in another alphabet) would be written as "?": the
        // file then goes in UTF-8, marked as such, which the import reads back unchanged.
        ArchivoEntero fichero(ruta);
        if (!fichero.Guarda(enCodigo ? ficheroSecuencial::CodificaTexto(todo)
                                     : QByteArrayLiteral("\xEF\xBB\xBF") + todo.toUtf8())) {
            ui::MsgBox(fichero.Causa(), ui::vbExclamation);
            return 0;
        }
    } catch (const ErrorBD&) {
        return 0;
    }
    if (!cambiados.isEmpty())
        ui::MsgBox(QStringLiteral("En el fichero ") + ruta +
                       QStringLiteral(" las comillas dobles de estos datos van como comillas simples, "
                                      "porque el formato del fichero no las admite:\n") +
                       cambiados.mid(0, 20).join(QLatin1Char('\n')) +
                       (cambiados.size() > 20 ? QStringLiteral("\ny ") + QString::number(cambiados.size() - 20) +
                                                    QStringLiteral(" datos más")
                                              : QString()),
                   ui::vbExclamation);
    ui::MsgBox(QStringLiteral("Exportación Cuadernos terminada"), ui::vbInformation);
    return 1;
}

int ImportaCuadernos(BDatos& bd, const QString& ruta)
{
    Recordset rs;
    int columnas = 0;      // f: columns of each row in the file
    int locales = 0;       // columns of the local table
    ficheroSecuencial::LectorSecuencial lec;
    // No column of a notebook holds more than 255 characters: a row with a longer value is left
    // out, said at the end, and the rest of the file is read.
    ficheroSecuencial::FilasLargas largas(255);
    // The file's notebooks are written as a whole or not at all.
    std::optional<TransaccionBD> t;
    try {
        t.emplace(bd);
        rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM D_CUADERNOS "));
        locales = rs.NumCampos();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return 0;
    }
    // A file refused is named in every message, with what is wrong with it.
    const auto enFichero = [&](const QString& motivo) { return motivo + QStringLiteral(": ") + ruta; };
    if (!lec.Abre(ruta)) {
        // a file that is there but cannot be taken as text says why
        ui::MsgBox(QFileInfo::exists(ruta) ? lec.ErrorTexto() : enFichero(kSinFichero), ui::vbExclamation);
        return 0;
    }

    // Head: date line, tag and crop, layout version and the number of columns.
    QString fecha, etiqueta, cultivo, version, textoColumnas;
    if (!lec.LeeLinea(fecha) || !lec.LeeItem(etiqueta) || !lec.LeeItem(cultivo)) {
        ui::MsgBox(enFichero(kFinFichero), ui::vbExclamation);
        return 0;
    }
    if (etiqueta != kEtiqueta || cultivo != gCultivo) {
        ui::MsgBox(enFichero(QStringLiteral("Fichero no válido")) + QStringLiteral("\n") +
                   (etiqueta != kEtiqueta ? QStringLiteral("No es un fichero de cuadernos de explotación.")
                                          : QStringLiteral("Sus cuadernos son del cultivo ") + cultivo +
                                                QStringLiteral(", no de ") + gCultivo + QStringLiteral(".")));
        return 0;
    }
    if (!lec.LeeItem(version) || !lec.LeeItem(textoColumnas)) {
        ui::MsgBox(enFichero(kFinFichero), ui::vbExclamation);
        return 0;
    }
    const qsizetype lineaColumnas = lec.LineaLeida();
    bool ok = false;
    columnas = textoColumnas.trimmed().toInt(&ok);
    // A row of no columns would never move through the file.
    if (!ok || columnas < 1) {
        ui::MsgBox(enFichero(kNoNumero), ui::vbExclamation);
        return 0;
    }
    // Each column of a row takes at least its separator: a count the rest of the file cannot
    // hold is refused before anything is reserved for it.
    if (columnas > kMaxColumnas || columnas > lec.CaracteresRestantes() + 1) {
        ui::MsgBox(ficheroSecuencial::EnLinea(ruta, lineaColumnas) + QStringLiteral("declara ") +
                       QString::number(columnas) +
                       QStringLiteral(" columnas y no las contiene: no es un fichero de cuadernos válido"),
                   ui::vbExclamation);
        return 0;
    }
    if (QString::compare(version, gVersCuadExp) > 0)
        ui::MsgBox(QStringLiteral("El fichero pertenece a una versión posterior:\n"
                                  "Sólo se importan los datos contemplados en esta"));

    // Columns by position; those beyond the local table, or beyond the file's row, stay out.
    const int usadas = std::min(columnas, locales);
    std::vector<QString> items(static_cast<size_t>(columnas));
    // Rows left out or stored without a value, each named in the message at the end.
    QStringList fuera;
    while (!lec.Eof()) {
        int leidos = 0;
        bool larga = false;
        while (leidos < columnas && lec.LeeItem(items[static_cast<size_t>(leidos)])) {
            larga = largas.Mira(lec, items[static_cast<size_t>(leidos)]) || larga;
            ++leidos;
        }
        const qsizetype linea = lec.LineaLeida();
        // A row cut short by the end of the file is not stored.
        if (leidos < columnas) {
            if (leidos > 0)
                fuera << QStringLiteral("línea ") + QString::number(linea) + QStringLiteral(": ") +
                             (items[0].isEmpty() ? QString() : items[0] + QStringLiteral(": ")) +
                             QStringLiteral("la fila está incompleta (el fichero termina en ella)");
            break;
        }
        if (larga) continue;
        // A notebook without a code is no notebook (a key column never takes Null).
        if (items[0].isEmpty()) {
            fuera << QStringLiteral("línea ") + QString::number(linea) + QStringLiteral(": un cuaderno sin código");
            continue;
        }
        const QString nombre = QStringLiteral("línea ") + QString::number(linea) + QStringLiteral(": ") + items[0];
        QStringList sinDato;
        try {
            rs.AddNew();
            for (int j = 0; j < usadas; ++j) {
                const QString& v = items[static_cast<size_t>(j)];
                // A value the column refuses is left out; the rest of the row goes in.
                if (!SinErrorBD([&] { rs[j] = v.isEmpty() ? QVariant() : QVariant(v); }))
                    sinDato << rs[j].Nombre() + QStringLiteral(" («") + v + QStringLiteral("»)");
            }
            rs.Update();
            if (!sinDato.isEmpty())
                fuera << nombre + QStringLiteral(": importado sin ") + sinDato.join(QStringLiteral(", ")) +
                             QStringLiteral(", que no es un valor válido");
        } catch (const ErrorBD& e) {
            // A refused row is left out; a notebook that exists already stays as it is.
            DescartaEdicion(rs);
            fuera << nombre + QStringLiteral(": ") +
                         (e.numero == 3022 ? QStringLiteral("ya existe en esta base de datos y se ha dejado como estaba")
                                           : QStringLiteral("no se ha importado: ") + e.descripcion);
        }
    }
    rs.Close();
    try {
        t->Confirma();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return 0;
    }
    if (!largas.Vacia()) ui::MsgBox(largas.Mensaje(ruta), ui::vbExclamation);
    if (!fuera.isEmpty()) ui::MsgBox(MensajeFuera(ruta, fuera), ui::vbExclamation);
    ui::MsgBox(QStringLiteral("Importación Cuadernos terminada"), ui::vbInformation);
    return 1;
}

int ComandoExportar(BDatos& bd)
{
    const QString ruta = ui::DialogoGuardar(QStringLiteral("Fichero Exportación"),
                                            QString::fromUtf8(NombreFicheroExportacion),
                                            QStringLiteral("Archivo de texto (*.TXT)"));
    if (ruta.isEmpty()) return 0;
    return ExportaCuadernos(bd, ruta);
}

int ComandoImportar(BDatos& bd)
{
    const QString ruta =
        ui::DialogoAbrir(QStringLiteral("Seleccionar Fichero Cuadernos"), QString(), QStringLiteral("Todos (*.*)"));
    if (ruta.isEmpty()) return 0;
    return ImportaCuadernos(bd, ruta);
}

}   // namespace mdlFicheroCuadernos
