#include "registers/mdlAgendaFichero.h"

#include <QDate>
#include <QFileInfo>
#include <QStringList>

#include "core/BDatos.h"
#include "core/FicheroSecuencial.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace mdlAgendaFichero {

namespace {

using namespace ficheroSecuencial;

// Agenda file: a double quote inside a text is written doubled and read back as one. No
// column of a card holds more than 255 characters.
const Formato kFormatoAgenda{.comillas = Comillas::Dobladas, .maxDato = 255};

QString Entrecomilla(const QString& v)
{
    return ItemTexto(v, kFormatoAgenda.comillas);
}

bool EsNumerico(const QString& tipo)
{
    static const QStringList numericos = {"SHORT", "LONG", "INTEGER", "SINGLE", "DOUBLE", "BYTE", "COUNTER",
                                          "CURRENCY", "YESNO", "BIT"};
    return numericos.contains(tipo.toUpper());
}

}  // namespace

void ExportaAgenda(BDatos& bd, const QString& ruta)
{
    try {
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT * FROM D_AGENDA ") + QStringLiteral("ORDER BY TIPODATO "));
        if (rs.Eof()) {
            ui::MsgBox(QStringLiteral("Esta opción sólo exporta las fichas con algún dato.") + QLatin1Char('\r')
                           + QStringLiteral("No hay ninguna ficha agenda con datos que exportar"),
                       ui::vbOKOnly);
            return;
        }
        EscritorSecuencial f;
        if (!f.Abre(ruta, Apertura::ReemplazaAlCerrar)) {
            ui::MsgBox(f.ErrorTexto(), ui::vbExclamation);
            return;
        }
        const int n = rs.NumCampos();
        QList<bool> numerico;
        for (int i = 0; i < n; ++i) numerico << EsNumerico(rs[i].Tipo());
        const QDate hoy = QDate::currentDate();
        f.LineaItems({QString::number(hoy.day()), QString::number(hoy.month()), QString::number(hoy.year())});
        f.LineaItems({Entrecomilla(EtiquetaAgenda), Entrecomilla(mdlVariables::gCultivo)});
        f.Linea(Entrecomilla(VersionAgenda));
        f.Linea(QLatin1Char(' ') + QString::number(n) + QLatin1Char(' '));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList items;
            for (int i = 0; i < n; ++i) {
                const QVariant v = rs[i].Value();
                if (v.isNull()) items << QStringLiteral("\"\"");
                else if (numerico.at(i)) items << v.toString();
                else items << Entrecomilla(v.toString());
            }
            f.LineaItems(items);
        }
        rs.Close();
        if (!f.Cierra()) {
            ui::MsgBox(f.ErrorTexto(), ui::vbExclamation);
            return;
        }
    } catch (const ErrorBD&) {
        return;   // the export ends silently; a file already under that name stays as it was
    }
    ui::MsgBox(QStringLiteral("Exportación agenda terminada"), ui::vbInformation);
}

int ImportaAgenda(BDatos& bd, const QString& ruta)
{
    Recordset rs;
    try {
        rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM D_AGENDA "));
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return 0;
    }
    LectorSecuencial lec(kFormatoAgenda);
    if (!lec.Abre(ruta)) {
        // a file that is there but cannot be taken as an agenda file says why
        ui::MsgBox(QFileInfo::exists(ruta) ? lec.ErrorTexto() : QStringLiteral("No se puede leer el fichero ") + ruta,
                   ui::vbOKOnly);
        return 0;
    }

    QString fecha, etiqueta, cultivo, version, columnas;
    lec.LeeLinea(fecha);   // export date: not compared with anything
    lec.LeeItem(etiqueta);
    lec.LeeItem(cultivo);   // a file of another crop is accepted
    bool ok = false;
    int n = 0;
    qsizetype lineaColumnas = 0;
    if (etiqueta == EtiquetaAgenda) {
        lec.LeeItem(version);
        lec.LeeItem(columnas);
        lineaColumnas = lec.LineaLeida();
        n = columnas.toInt(&ok);
    }
    // A file without the tag, or one whose column count cannot be read, is no agenda file.
    if (etiqueta != EtiquetaAgenda || !ok || n <= 0) {
        ui::MsgBox(QStringLiteral("Fichero no válido"), ui::vbOKOnly);
        return 0;
    }
    // Each column of a card takes at least its separator: a count the rest of the file cannot
    // hold is refused before any card is read.
    if (n > lec.CaracteresRestantes() + 1) {
        ui::MsgBox(EnLinea(ruta, lineaColumnas) + QStringLiteral("declara ") + QString::number(n) +
                       QStringLiteral(" columnas y no las contiene: no es un fichero de agenda válido"),
                   ui::vbOKOnly);
        return 0;
    }
    const int locales = rs.NumCampos();
    int m = n;
    if (version > VersionAgenda) {
        ui::MsgBox(QStringLiteral("El fichero pertenece a una versión posterior:") + QLatin1Char('\r')
                       + QStringLiteral("Sólo se importan los datos contemplados en esta"),
                   ui::vbOKOnly);
        m = locales;
    }
    const int aGuardar = std::min({m, n, locales});
    while (!lec.Eof()) {
        QStringList items;
        QString v;
        while (items.size() < n && lec.LeeItem(v)) items << v;
        if (items.isEmpty()) break;
        try {
            rs.AddNew();
            for (int i = 0; i < aGuardar && i < items.size(); ++i)
                rs[i] = items.at(i).isEmpty() ? QVariant() : QVariant(items.at(i));
            rs.Update();
        } catch (const ErrorBD&) {
            // a card already in the agenda, or a row the table refuses, is skipped
            DescartaEdicion(rs);
        }
    }
    rs.Close();
    ui::MsgBox(QStringLiteral("Importación Agenda terminada"), ui::vbInformation);
    return 1;
}

void ExportarAgenda(BDatos& bd, const std::function<bool()>& guardaFicha)
{
    if (guardaFicha && !guardaFicha()) return;
    const QString ruta = ui::DialogoGuardar(QStringLiteral("Fichero Exportación"),
                                            QStringLiteral("Agenda Ulvera") + QStringLiteral(".TXT"),
                                            QStringLiteral("Archivo de texto (*.TXT)"));
    if (ruta.isEmpty()) return;
    ExportaAgenda(bd, ruta);
}

int ImportarAgenda(BDatos& bd, const std::function<bool()>& guardaFicha)
{
    using namespace mdlVariables;
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return 0;
    if (guardaFicha && !guardaFicha()) return 0;
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Importar datos agenda"), QString(),
                                          QStringLiteral("Todos los archivos (*.*)"));
    if (ruta.isEmpty()) return 0;
    return ImportaAgenda(bd, ruta);
}
}  // namespace mdlAgendaFichero
