#include "registers/mdlAgendaFichero.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include "core/BDatos.h"
#include "core/mdlFunciones.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace mdlAgendaFichero {

namespace {

QByteArray Codifica(const QString& texto)
{
    QStringEncoder enc("windows-1252");
    if (enc.isValid()) {
        QByteArray b = enc.encode(texto);
        if (!enc.hasError()) return b;
    }
    QStringEncoder latin(QStringConverter::Latin1);
    return latin.encode(texto);
}

QString Decodifica(const QByteArray& bytes)
{
    QStringDecoder dec("windows-1252");
    if (dec.isValid()) {
        QString s = dec.decode(bytes);
        if (!dec.hasError()) return s;
    }
    QStringDecoder latin(QStringConverter::Latin1);
    return latin.decode(bytes);
}

QString Entrecomilla(QString v)
{
    v.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

bool EsNumerico(const QString& tipo)
{
    static const QStringList numericos = {"SHORT", "LONG", "INTEGER", "SINGLE", "DOUBLE", "BYTE", "COUNTER",
                                          "CURRENCY", "YESNO", "BIT"};
    return numericos.contains(tipo.toUpper());
}

// Items of the file one after the other; a quoted item runs to its closing quote (a
// doubled quote inside stands for one quote) and may hold line ends.
class Lector {
public:
    explicit Lector(QString t) : t_(std::move(t)) {}
    bool Fin() const
    {
        for (qsizetype i = p_; i < t_.size(); ++i)
            if (!EsBlanco(t_.at(i)) && t_.at(i) != QLatin1Char('\r') && t_.at(i) != QLatin1Char('\n')) return false;
        return true;
    }
    QString Linea()
    {
        const qsizetype n = t_.indexOf(QLatin1Char('\n'), p_);
        const qsizetype fin = n < 0 ? t_.size() : n;
        QString l = t_.mid(p_, fin - p_);
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        p_ = n < 0 ? t_.size() : n + 1;
        return l;
    }
    // The next item; false at the end of the file.
    bool Item(QString& valor)
    {
        valor.clear();
        // Line ends between items (items run on across lines).
        while (p_ < t_.size() && (EsBlanco(t_.at(p_)) || t_.at(p_) == QLatin1Char('\r') || t_.at(p_) == QLatin1Char('\n')))
            ++p_;
        if (p_ >= t_.size()) return false;
        if (t_.at(p_) == QLatin1Char('"')) {
            ++p_;
            while (p_ < t_.size()) {
                const QChar c = t_.at(p_);
                if (c == QLatin1Char('"')) {
                    if (p_ + 1 < t_.size() && t_.at(p_ + 1) == QLatin1Char('"')) {
                        valor += QLatin1Char('"');
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                valor += c;
                ++p_;
            }
            while (p_ < t_.size() && !EsSeparador(t_.at(p_))) ++p_;
        } else {
            const qsizetype ini = p_;
            while (p_ < t_.size() && !EsSeparador(t_.at(p_))) ++p_;
            valor = t_.mid(ini, p_ - ini).trimmed();
        }
        if (p_ < t_.size() && t_.at(p_) == QLatin1Char(',')) ++p_;
        return true;
    }

private:
    static bool EsBlanco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
    static bool EsSeparador(QChar c)
    {
        return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }
    QString t_;
    qsizetype p_ = 0;
};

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
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        const int n = rs.NumCampos();
        QList<bool> numerico;
        for (int i = 0; i < n; ++i) numerico << EsNumerico(rs[i].Tipo());
        const QDate hoy = QDate::currentDate();
        QByteArray cab;
        cab += Codifica(QString::number(hoy.day()) + QLatin1Char(',') + QString::number(hoy.month()) + QLatin1Char(',')
                        + QString::number(hoy.year()) + QStringLiteral("\r\n"));
        cab += Codifica(Entrecomilla(EtiquetaAgenda) + QLatin1Char(',') + Entrecomilla(mdlVariables::gCultivo)
                        + QStringLiteral("\r\n"));
        cab += Codifica(Entrecomilla(VersionAgenda) + QStringLiteral("\r\n"));
        cab += Codifica(QLatin1Char(' ') + QString::number(n) + QStringLiteral(" \r\n"));
        if (f.write(cab) < 0) return;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList items;
            for (int i = 0; i < n; ++i) {
                const QVariant v = rs[i].Value();
                if (v.isNull()) items << QStringLiteral("\"\"");
                else if (numerico.at(i)) items << v.toString();
                else items << Entrecomilla(v.toString());
            }
            if (f.write(Codifica(items.join(QLatin1Char(',')) + QStringLiteral("\r\n"))) < 0) return;
        }
        f.close();
        rs.Close();
    } catch (const ErrorBD&) {
        return;   // the export ends silently; what was written stays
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
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::MsgBox(QStringLiteral("No se puede leer el fichero ") + ruta, ui::vbOKOnly);
        return 0;
    }
    Lector lec(Decodifica(f.readAll()));
    f.close();

    lec.Linea();   // export date: not compared with anything
    QString etiqueta, cultivo, version, columnas;
    lec.Item(etiqueta);
    lec.Item(cultivo);   // a file of another crop is accepted
    bool ok = false;
    int n = 0;
    if (etiqueta == EtiquetaAgenda) {
        lec.Item(version);
        lec.Item(columnas);
        n = columnas.toInt(&ok);
    }
    // A file without the tag, or one whose column count cannot be read, is no agenda file.
    if (etiqueta != EtiquetaAgenda || !ok || n <= 0) {
        ui::MsgBox(QStringLiteral("Fichero no válido"), ui::vbOKOnly);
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
    while (!lec.Fin()) {
        QStringList items;
        QString v;
        while (items.size() < n && lec.Item(v)) items << v;
        if (items.isEmpty()) break;
        try {
            rs.AddNew();
            for (int i = 0; i < aGuardar && i < items.size(); ++i)
                rs[i] = items.at(i).isEmpty() ? QVariant() : QVariant(items.at(i));
            rs.Update();
        } catch (const ErrorBD&) {
            // a card already in the agenda, or a row the table refuses, is skipped
            try {
                if (rs.ModoEdicion() != 0) rs.CancelUpdate();
            } catch (const ErrorBD&) {
            }
        }
    }
    rs.Close();
    ui::MsgBox(QStringLiteral("Importación Agenda terminada"), ui::vbInformation);
    return 1;
}

void ExportarAgenda(BDatos& bd, const std::function<void()>& guardaFicha)
{
    if (guardaFicha) guardaFicha();
    const QString ruta = ui::DialogoGuardar(QStringLiteral("Fichero Exportación"),
                                            QStringLiteral("Agenda Ulvera") + QStringLiteral(".TXT"),
                                            QStringLiteral("Archivo de texto (*.TXT)"));
    if (ruta.isEmpty()) return;
    ExportaAgenda(bd, ruta);
}

int ImportarAgenda(BDatos& bd, const std::function<void()>& guardaFicha)
{
    using namespace mdlVariables;
    if (!mdlFunciones::CompruebaClave(gClave, QStringLiteral("ClaveBD"), gClaveDada)) return 0;
    if (guardaFicha) guardaFicha();
    const QString ruta = ui::DialogoAbrir(QStringLiteral("Importar datos agenda"), QString(),
                                          QStringLiteral("Todos los archivos (*.*)"));
    if (ruta.isEmpty()) return 0;
    return ImportaAgenda(bd, ruta);
}
}  // namespace mdlAgendaFichero
