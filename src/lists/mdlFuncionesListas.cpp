// Writing and reading the list exchange text files.
#include "lists/mdlFuncionesListas.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/BDatos.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace mdlFunciones {

namespace {

// The files are in the Western single-byte code page of the desktop systems they travel to.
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

// A text item: between double quotes, every double quote of the value replaced by "-".
QString Entrecomilla(const QString& valor)
{
    QString v = valor;
    mdlStdModulo::ReemplazaCaracter(v, QStringLiteral("\""), QStringLiteral("-"));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// A file being written: lines end in CR LF; nothing replaces an existing file until Cierra.
class Escritor {
public:
    explicit Escritor(const QString& ruta) : f_(ruta) { ok_ = f_.open(QIODevice::WriteOnly); }
    bool Abierto() const { return ok_; }
    void Linea(const QStringList& items)
    {
        if (ok_ && f_.write(Codifica(items.join(QLatin1Char(',')) + QStringLiteral("\r\n"))) < 0) ok_ = false;
    }
    bool Cierra()
    {
        if (!ok_) {
            f_.cancelWriting();
            return false;
        }
        return f_.commit();
    }

private:
    QSaveFile f_;
    bool ok_ = false;
};

// Reads the items of a file one after the other: a comma or a line end ends an item;
// a quoted item runs to its closing quote and its quotes are not part of the value.
class Lector {
public:
    bool Abre(const QString& ruta)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return false;
        t_ = Decodifica(f.readAll());
        p_ = 0;
        return true;
    }
    // Only blanks and line ends left.
    bool Fin() const
    {
        for (qsizetype i = p_; i < t_.size(); ++i) {
            const QChar c = t_.at(i);
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                return false;
        }
        return true;
    }
    // The next item; false at the end of the file. 'texto' tells whether it was quoted.
    bool Item(QString& valor, bool* texto = nullptr)
    {
        valor.clear();
        if (texto) *texto = false;
        while (p_ < t_.size() && (t_.at(p_) == QLatin1Char(' ') || t_.at(p_) == QLatin1Char('\t'))) ++p_;
        if (p_ >= t_.size()) return false;
        if (t_.at(p_) == QLatin1Char('"')) {
            const qsizetype fin = t_.indexOf(QLatin1Char('"'), p_ + 1);
            const qsizetype hasta = fin < 0 ? t_.size() : fin;
            valor = t_.mid(p_ + 1, hasta - p_ - 1);
            p_ = fin < 0 ? t_.size() : fin + 1;
            if (texto) *texto = true;
            // Anything between the closing quote and the separator is not part of the item.
            while (p_ < t_.size() && !EsSeparador(t_.at(p_))) ++p_;
        } else {
            const qsizetype ini = p_;
            while (p_ < t_.size() && !EsSeparador(t_.at(p_))) ++p_;
            valor = t_.mid(ini, p_ - ini).trimmed();
        }
        SaltaSeparador();
        return true;
    }
    // Skips the rest of the current line.
    bool SaltaLinea()
    {
        const qsizetype n = t_.indexOf(QLatin1Char('\n'), p_);
        if (n < 0) {
            const bool habia = p_ < t_.size();
            p_ = t_.size();
            return habia;
        }
        p_ = n + 1;
        return true;
    }

private:
    static bool EsSeparador(QChar c)
    {
        return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }
    void SaltaSeparador()
    {
        if (p_ >= t_.size()) return;
        if (t_.at(p_) == QLatin1Char(',')) {
            ++p_;
        } else if (t_.at(p_) == QLatin1Char('\r')) {
            ++p_;
            if (p_ < t_.size() && t_.at(p_) == QLatin1Char('\n')) ++p_;
        } else if (t_.at(p_) == QLatin1Char('\n')) {
            ++p_;
        }
    }

    QString t_;
    qsizetype p_ = 0;
};

// Appends one row; a row the database refuses is dropped without a message.
void AnadeFila(Recordset& rs, const QList<QPair<int, QVariant>>& valores)
{
    try {
        rs.AddNew();
        for (const auto& v : valores) rs[v.first] = v.second;
        rs.Update();
    } catch (const ErrorBD&) {
        try {
            if (rs.ModoEdicion() != 0) rs.CancelUpdate();
        } catch (const ErrorBD&) {
        }
    }
}

// Writes the values of a list query; 0 when there is nothing (warning) or on failure.
int ExportaLista(BDatos& bd, const QString& sql, int numItems, const QString& aviso, const QString& carpeta,
                 const QString& fichero)
{
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) {
            ui::MsgBox(aviso, ui::vbExclamation);
            return 0;
        }
        Escritor esc(RutaFicheroLista(carpeta, fichero));
        if (!esc.Abierto()) return 0;
        esc.Linea({Entrecomilla(fichero), Entrecomilla(VersionListasFichero())});
        while (!rs.Eof()) {
            QStringList items;
            bool vacio = false;
            for (int i = 0; i < numItems; ++i) {
                const QString v = mdlValores::Nz(rs[i].Value());
                if (v.isEmpty()) vacio = true;
                // The datum number of an operation list is an integer item.
                if (numItems == 3 && i == 1) items << QString::number(mdlValores::CLng(rs[i].Value()));
                else items << Entrecomilla(v);
            }
            if (!vacio) esc.Linea(items);
            rs.MoveNext();
        }
        rs.Close();
        return esc.Cierra() ? 1 : 0;
    } catch (const ErrorBD&) {
        return 0;
    }
}

// Header of a table file: file name, list version ("ver..."), number of columns.
// The number of columns, or 0 when the header is refused. A file that names another
// list would bind its columns to the wrong ones: it is refused like a bad version.
int LeeCabeceraTabla(Lector& lec, const QString& fichero)
{
    QString nombre, version, cuenta;
    if (!lec.Item(nombre) || !lec.Item(version) || !lec.Item(cuenta)) return 0;
    bool esNumero = false;
    const int c = cuenta.toInt(&esNumero);
    if (!esNumero || c <= 0 || !version.startsWith(QLatin1String("ver"))) return 0;
    if (nombre.compare(fichero, Qt::CaseInsensitive) != 0) return 0;
    return c;
}

}  // namespace

bool CabeceraTablaAceptada(const QString& carpeta, const QString& fichero)
{
    Lector lec;
    return lec.Abre(RutaFicheroLista(carpeta, fichero)) && LeeCabeceraTabla(lec, fichero) > 0;
}

QString RutaFicheroLista(const QString& carpeta, const QString& fichero)
{
    if (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\'))) return carpeta + fichero;
    return carpeta + QLatin1Char('/') + fichero;
}

QString VersionListasFichero()
{
    const QString v = mdlVariables::gVersListas;
    return v.startsWith(QLatin1String("ver")) ? v : QStringLiteral("ver") + v;
}

int ExportaListasParcela(BDatos& bd, const QString& /*tabla*/, const QString& carpeta, const QString& fichero)
{
    const QString sql = QStringLiteral("SELECT Z_DATOS_PAR.CODDATO, Z_DATOS_PAR.DESCDATO "
                                       "FROM X_PARCELAS INNER JOIN Z_DATOS_PAR ON X_PARCELAS.CODDATO = Z_DATOS_PAR.CODDATO "
                                       "WHERE X_PARCELAS.LISTAABIERTA = -1 ");
    return ExportaLista(bd, sql, 2, QStringLiteral("No se encuentra lista datos-parcela que exportar"), carpeta,
                        fichero);
}

int ExportaListasOpc(BDatos& bd, const QString& /*tabla*/, const QString& carpeta, const QString& fichero)
{
    const QString sql = QStringLiteral("SELECT Z_DATOS_OPC.TIPOOPC, Z_DATOS_OPC.CODDATO, Z_DATOS_OPC.DESCDATO "
                                       " FROM X_OPC INNER JOIN Z_DATOS_OPC ON (X_OPC.CODDATO = Z_DATOS_OPC.CODDATO) "
                                       " AND (X_OPC.TIPOMUESTREO = Z_DATOS_OPC.TIPOOPC) "
                                       " WHERE X_OPC.LISTAABIERTA = -1");
    return ExportaLista(bd, sql, 3, QStringLiteral("No se encuentra lista datos-operaciones que exportar"), carpeta,
                        fichero);
}

int ExportaTablaProductos(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero)
{
    QString sql = "SELECT * FROM " + tabla + " ";
    const QString t = tabla.toUpper();
    if (t == QLatin1String("PRODUCTOS")) sql += QStringLiteral(" ORDER BY CODDATO, MATERIA_ACTIVA, RIQUEZA, NOMBRE_COMERCIAL ");
    else if (t == QLatin1String("PRODUCTOS_PI")) sql += QStringLiteral(" ORDER BY CODDATO, MATERIA_ACTIVA ");
    else if (t == QLatin1String("LMR")) sql += QStringLiteral(" ORDER BY M_ACTIVA ");
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) return 0;
        const int n = rs.NumCampos();
        Escritor esc(RutaFicheroLista(carpeta, fichero));
        if (!esc.Abierto()) return 0;
        esc.Linea({Entrecomilla(fichero), Entrecomilla(VersionListasFichero()), QString::number(n)});
        while (!rs.Eof()) {
            QStringList items;
            for (int i = 0; i < n; ++i) items << Entrecomilla(mdlValores::CStr(rs[i].Value()));
            esc.Linea(items);
            rs.MoveNext();
        }
        rs.Close();
        return esc.Cierra() ? 1 : 0;
    } catch (const ErrorBD&) {
        return 0;
    }
}

int ImportaListasParcela(BDatos& bd, const QString& /*tabla*/, const QString& carpeta, const QString& fichero)
{
    Lector lec;
    Recordset rs;
    QString nombre, version;
    bool ok = lec.Abre(RutaFicheroLista(carpeta, fichero));
    if (ok) {
        try {
            rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM Z_DATOS_PAR"));
        } catch (const ErrorBD&) {
            ok = false;
        }
    }
    if (ok) ok = lec.Item(nombre) && lec.Item(version);
    if (!ok) {
        ui::MsgBox("No se encuentra fichero con listas datos parcela: " + carpeta, ui::vbExclamation);
        return 0;
    }
    const int iCod = rs.IndiceCampo(QStringLiteral("CODDATO"));
    const int iDesc = rs.IndiceCampo(QStringLiteral("DESCDATO"));
    while (!lec.Fin()) {
        QString cod, desc;
        lec.Item(cod);
        lec.Item(desc);
        if (cod.isEmpty() || desc.isEmpty()) continue;
        AnadeFila(rs, {{iCod, cod}, {iDesc, desc}});
    }
    rs.Close();
    return 1;
}

int ImportaListasOpc(BDatos& bd, const QString& /*tabla*/, const QString& carpeta, const QString& fichero)
{
    Lector lec;
    Recordset rs;
    bool ok = lec.Abre(RutaFicheroLista(carpeta, fichero));
    if (ok) {
        try {
            rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM Z_DATOS_OPC"));
        } catch (const ErrorBD&) {
            ok = false;
        }
    }
    if (ok) ok = lec.SaltaLinea();
    if (!ok) {
        ui::MsgBox("No se encuentra fichero con listas datos operaciones: " + carpeta, ui::vbExclamation);
        return 0;
    }
    const int iTipo = rs.IndiceCampo(QStringLiteral("TIPOOPC"));
    const int iCod = rs.IndiceCampo(QStringLiteral("CODDATO"));
    const int iDesc = rs.IndiceCampo(QStringLiteral("DESCDATO"));
    while (!lec.Fin()) {
        QString tipo, num, desc;
        lec.Item(tipo);
        lec.Item(num);
        lec.Item(desc);
        const long cod = mdlValores::CLng(mdlValores::Val(num));
        if (tipo.isEmpty() || cod == 0 || desc.isEmpty()) continue;
        AnadeFila(rs, {{iTipo, tipo}, {iCod, static_cast<int>(cod)}, {iDesc, desc}});
    }
    rs.Close();
    return 1;
}

int ImportaTablaProductos(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero)
{
    Recordset rs;
    try {
        rs = bd.AbreDynamic("SELECT * FROM " + tabla + " ");
    } catch (const ErrorBD&) {
        return 0;
    }
    Lector lec;
    if (!lec.Abre(RutaFicheroLista(carpeta, fichero))) {
        ui::MsgBox("No se encuentra el fichero " + fichero, ui::vbExclamation);
        rs.Close();
        return 0;
    }
    const int c = LeeCabeceraTabla(lec, fichero);
    if (c <= 0) return 0;

    const int n = rs.NumCampos();
    while (!lec.Fin()) {
        QList<QPair<int, QVariant>> valores;
        for (int i = 0; i < c; ++i) {
            QString item;
            bool texto = false;
            lec.Item(item, &texto);
            if (i >= n) continue;
            if (item.isEmpty()) {
                valores.append({i, QVariant()});
            } else if (!texto) {
                bool num = false;
                const double d = item.toDouble(&num);
                valores.append({i, num ? QVariant(d) : QVariant(item)});
            } else {
                valores.append({i, item});
            }
        }
        AnadeFila(rs, valores);
    }
    rs.Close();
    return 1;
}

}  // namespace mdlFunciones
