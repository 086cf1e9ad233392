// Writing and reading the list exchange text files.
#include "lists/mdlFuncionesListas.h"

#include "core/bd/ErroresArchivo.h"
#include "core/BDatos.h"
#include "core/FicheroSecuencial.h"
#include "core/TransaccionBD.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

#include <QFileInfo>

#include <optional>

namespace mdlFunciones {

namespace {

using namespace ficheroSecuencial;

// List files: a double quote inside a value is written as "-", and a line end separates
// items just as a comma does.
const Formato kFormatoListas{.comillas = Comillas::Guion, .lineaSeparaItems = true};
// No column of a list or product table holds more than this: a row with a longer value is
// left out, said at the end, and the rest of the file is read.
constexpr int kMaxDatoLista = 255;

// Says which rows of a list file were left out, if any.
void AvisaFilasLargas(const FilasLargas& largas, const QString& ruta)
{
    if (!largas.Vacia()) ui::MsgBox(largas.Mensaje(ruta), ui::vbExclamation);
}

// More columns than a table can have: a table file declaring them is not one.
constexpr int kMaxColumnasTabla = 255;

// Opens a list file; a file that is there but is refused as a list file (not text, a line or
// an item beyond the format) says why. False when it was not opened.
bool AbreLista(LectorSecuencial& lec, const QString& ruta, bool& avisado)
{
    avisado = false;
    if (lec.Abre(ruta)) return true;
    if (QFileInfo::exists(ruta)) {
        ui::MsgBox(lec.ErrorTexto(), ui::vbExclamation);
        avisado = true;
    }
    return false;
}

QString Entrecomilla(const QString& valor)
{
    return ItemTexto(valor, kFormatoListas.comillas);
}

// Appends one row; a row the database refuses is dropped without a message. False when the
// file itself failed (disk full, in use, replaced...): that is shown, and the import stops
// with nothing of the file written.
bool AnadeFila(Recordset& rs, const QList<QPair<int, QVariant>>& valores)
{
    try {
        rs.AddNew();
        for (const auto& v : valores) rs[v.first] = v.second;
        rs.Update();
        return true;
    } catch (const ErrorBD& e) {
        DescartaEdicion(rs);
        if (!EsErrorDeArchivo(e)) return true;
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return false;
    }
}

// A list file is imported as a whole or not at all: its rows are written in one transaction,
// begun before the first row and confirmed after the last.
bool IniciaImportacion(BDatos& bd, std::optional<TransaccionBD>& t)
{
    try {
        t.emplace(bd);
        return true;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return false;
    }
}

int TerminaImportacion(std::optional<TransaccionBD>& t)
{
    try {
        t->Confirma();
        return 1;
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return 0;
    }
}

// Why a list file could not be written in a folder, in words for the user.
QString CausaEscritura(const QString& carpeta, const EscritorSecuencial& esc)
{
    const QFileInfo info(carpeta);
    if (!info.exists()) return QStringLiteral("la carpeta ") + carpeta + QStringLiteral(" no existe");
    if (!info.isDir()) return carpeta + QStringLiteral(" no es una carpeta");
    if (!info.isWritable()) return QStringLiteral("no se puede escribir en la carpeta ") + carpeta;
    return esc.ErrorTexto().isEmpty() ? QStringLiteral("no se ha podido escribir el fichero") : esc.ErrorTexto();
}

void PonCausa(QString* causa, const QString& texto)
{
    if (causa) *causa = texto;
}

// Writes the values of a list query; 0 when there is nothing (warning) or on failure.
int ExportaLista(BDatos& bd, const QString& sql, int numItems, const QString& aviso, const QString& carpeta,
                 const QString& fichero, QString* causa)
{
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) {
            ui::MsgBox(aviso, ui::vbExclamation);
            PonCausa(causa, QStringLiteral("no hay listas abiertas con valores que exportar"));
            return 0;
        }
        EscritorSecuencial esc;
        if (!esc.Abre(RutaFicheroLista(carpeta, fichero), Apertura::ReemplazaAlCerrar)) {
            PonCausa(causa, CausaEscritura(carpeta, esc));
            return 0;
        }
        esc.LineaItems({Entrecomilla(fichero), Entrecomilla(VersionListasFichero())});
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
            if (!vacio) esc.LineaItems(items);
            rs.MoveNext();
        }
        rs.Close();
        if (esc.Cierra()) return 1;
        PonCausa(causa, CausaEscritura(carpeta, esc));
        return 0;
    } catch (const ErrorBD& e) {
        PonCausa(causa, e.descripcion);
        return 0;
    }
}

// Header of a table file: file name, list version ("ver..."), number of columns.
// The number of columns, or 0 when the header is refused. A file that names another
// list would bind its columns to the wrong ones: it is refused like a bad version.
int LeeCabeceraTabla(LectorSecuencial& lec, const QString& fichero)
{
    QString nombre, version, cuenta;
    if (!lec.LeeItem(nombre) || !lec.LeeItem(version) || !lec.LeeItem(cuenta)) return 0;
    bool esNumero = false;
    const int c = cuenta.toInt(&esNumero);
    if (!esNumero || c <= 0 || !version.startsWith(QLatin1String("ver"))) return 0;
    if (nombre.compare(fichero, Qt::CaseInsensitive) != 0) return 0;
    return c;
}

}  // namespace

bool CabeceraTablaAceptada(const QString& carpeta, const QString& fichero)
{
    LectorSecuencial lec(kFormatoListas);
    if (!lec.Abre(RutaFicheroLista(carpeta, fichero))) return false;
    const int c = LeeCabeceraTabla(lec, fichero);
    return c > 0 && c <= kMaxColumnasTabla;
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

int ExportaListasParcela(BDatos& bd, const QString& /*tabla*/, const QString& carpeta, const QString& fichero,
                         QString* causa)
{
    const QString sql = QStringLiteral("SELECT Z_DATOS_PAR.CODDATO, Z_DATOS_PAR.DESCDATO "
                                       "FROM X_PARCELAS INNER JOIN Z_DATOS_PAR ON X_PARCELAS.CODDATO = Z_DATOS_PAR.CODDATO "
                                       "WHERE X_PARCELAS.LISTAABIERTA = -1 ");
    return ExportaLista(bd, sql, 2, QStringLiteral("No se encuentra lista datos-parcela que exportar"), carpeta,
                        fichero, causa);
}

QList<QPair<QString, int>> ListasMaquinaria()
{
    return {{QString::fromUtf8("Tipo de Máquina"), 2}, {QStringLiteral("Marca y modelo"), 3},
            {QStringLiteral("Resultados"), 52}};
}

int ExportaListasOpc(BDatos& bd, const QString& /*tabla*/, const QString& carpeta, const QString& fichero,
                     QString* causa)
{
    // the lists of the operation and analysis data marked open, and the machinery lists, which
    // have no field definitions to mark them (each once, should a definition name them too)
    QStringList maquinaria;
    for (const auto& l : ListasMaquinaria()) maquinaria << QString::number(l.second);
    const QString sql = QStringLiteral("SELECT Z_DATOS_OPC.TIPOOPC, Z_DATOS_OPC.CODDATO, Z_DATOS_OPC.DESCDATO "
                                       " FROM X_OPC INNER JOIN Z_DATOS_OPC ON (X_OPC.CODDATO = Z_DATOS_OPC.CODDATO) "
                                       " AND (X_OPC.TIPOMUESTREO = Z_DATOS_OPC.TIPOOPC) "
                                       " WHERE X_OPC.LISTAABIERTA = -1 AND X_OPC.TIPOMUESTREO <> 'MAQUINA'") +
                        " UNION ALL SELECT TIPOOPC, CODDATO, DESCDATO FROM Z_DATOS_OPC WHERE TIPOOPC = 'MAQUINA' "
                        "AND CODDATO IN (" + maquinaria.join(", ") + ")";
    return ExportaLista(bd, sql, 3, QStringLiteral("No se encuentra lista datos-operaciones que exportar"), carpeta,
                        fichero, causa);
}

int ExportaTablaProductos(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero,
                          QString* causa)
{
    QString sql = "SELECT * FROM " + tabla + " ";
    const QString t = tabla.toUpper();
    if (t == QLatin1String("PRODUCTOS")) sql += QStringLiteral(" ORDER BY CODDATO, MATERIA_ACTIVA, RIQUEZA, NOMBRE_COMERCIAL ");
    else if (t == QLatin1String("PRODUCTOS_PI")) sql += QStringLiteral(" ORDER BY CODDATO, MATERIA_ACTIVA ");
    else if (t == QLatin1String("LMR")) sql += QStringLiteral(" ORDER BY M_ACTIVA ");
    try {
        Recordset rs = bd.AbreStatic(sql);
        if (rs.Eof()) {
            PonCausa(causa, QStringLiteral("la tabla está vacía"));
            return 0;
        }
        const int n = rs.NumCampos();
        EscritorSecuencial esc;
        if (!esc.Abre(RutaFicheroLista(carpeta, fichero), Apertura::ReemplazaAlCerrar)) {
            PonCausa(causa, CausaEscritura(carpeta, esc));
            return 0;
        }
        esc.LineaItems({Entrecomilla(fichero), Entrecomilla(VersionListasFichero()), QString::number(n)});
        while (!rs.Eof()) {
            QStringList items;
            for (int i = 0; i < n; ++i) items << Entrecomilla(mdlValores::CStr(rs[i].Value()));
            esc.LineaItems(items);
            rs.MoveNext();
        }
        rs.Close();
        if (esc.Cierra()) return 1;
        PonCausa(causa, CausaEscritura(carpeta, esc));
        return 0;
    } catch (const ErrorBD& e) {
        PonCausa(causa, e.descripcion);
        return 0;
    }
}

int ImportaListasParcela(BDatos& bd, const QString& /*tabla*/, const QString& carpeta, const QString& fichero)
{
    std::optional<TransaccionBD> t;
    if (!IniciaImportacion(bd, t)) return 0;
    LectorSecuencial lec(kFormatoListas);
    Recordset rs;
    QString nombre, version;
    bool avisado = false;
    bool ok = AbreLista(lec, RutaFicheroLista(carpeta, fichero), avisado);
    if (avisado) return 0;
    if (ok) {
        try {
            rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM Z_DATOS_PAR"));
        } catch (const ErrorBD&) {
            ok = false;
        }
    }
    if (ok) ok = lec.LeeItem(nombre) && lec.LeeItem(version);
    if (!ok) {
        ui::MsgBox("No se encuentra fichero con listas datos parcela: " + carpeta, ui::vbExclamation);
        return 0;
    }
    const int iCod = rs.IndiceCampo(QStringLiteral("CODDATO"));
    const int iDesc = rs.IndiceCampo(QStringLiteral("DESCDATO"));
    FilasLargas largas(kMaxDatoLista);
    while (!lec.Eof()) {
        QString cod, desc;
        lec.LeeItem(cod);
        bool larga = largas.Mira(lec, cod);
        lec.LeeItem(desc);
        larga = largas.Mira(lec, desc) || larga;
        if (larga || cod.isEmpty() || desc.isEmpty()) continue;
        if (!AnadeFila(rs, {{iCod, cod}, {iDesc, desc}})) return 0;
    }
    rs.Close();
    const int r = TerminaImportacion(t);
    if (r == 1) AvisaFilasLargas(largas, RutaFicheroLista(carpeta, fichero));
    return r;
}

int ImportaListasOpc(BDatos& bd, const QString& /*tabla*/, const QString& carpeta, const QString& fichero)
{
    std::optional<TransaccionBD> t;
    if (!IniciaImportacion(bd, t)) return 0;
    LectorSecuencial lec(kFormatoListas);
    Recordset rs;
    bool avisado = false;
    bool ok = AbreLista(lec, RutaFicheroLista(carpeta, fichero), avisado);
    if (avisado) return 0;
    if (ok) {
        try {
            rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM Z_DATOS_OPC"));
        } catch (const ErrorBD&) {
            ok = false;
        }
    }
    QString cabecera;
    if (ok) ok = lec.LeeLinea(cabecera);
    if (!ok) {
        ui::MsgBox("No se encuentra fichero con listas datos operaciones: " + carpeta, ui::vbExclamation);
        return 0;
    }
    const int iTipo = rs.IndiceCampo(QStringLiteral("TIPOOPC"));
    const int iCod = rs.IndiceCampo(QStringLiteral("CODDATO"));
    const int iDesc = rs.IndiceCampo(QStringLiteral("DESCDATO"));
    FilasLargas largas(kMaxDatoLista);
    while (!lec.Eof()) {
        QString tipo, num, desc;
        bool larga = false;
        for (QString* item : {&tipo, &num, &desc}) {
            lec.LeeItem(*item);
            larga = largas.Mira(lec, *item) || larga;
        }
        const long cod = mdlValores::CLng(mdlValores::Val(num));
        if (larga || tipo.isEmpty() || cod == 0 || desc.isEmpty()) continue;
        if (!AnadeFila(rs, {{iTipo, tipo}, {iCod, static_cast<int>(cod)}, {iDesc, desc}})) return 0;
    }
    rs.Close();
    const int r = TerminaImportacion(t);
    if (r == 1) AvisaFilasLargas(largas, RutaFicheroLista(carpeta, fichero));
    return r;
}

int ImportaTablaProductos(BDatos& bd, const QString& tabla, const QString& carpeta, const QString& fichero)
{
    std::optional<TransaccionBD> t;
    if (!IniciaImportacion(bd, t)) return 0;
    Recordset rs;
    try {
        rs = bd.AbreDynamic("SELECT * FROM " + tabla + " ");
    } catch (const ErrorBD&) {
        return 0;
    }
    LectorSecuencial lec(kFormatoListas);
    bool avisado = false;
    if (!AbreLista(lec, RutaFicheroLista(carpeta, fichero), avisado)) {
        if (!avisado) ui::MsgBox("No se encuentra el fichero " + fichero, ui::vbExclamation);
        rs.Close();
        return 0;
    }
    const int c = LeeCabeceraTabla(lec, fichero);
    if (c <= 0) return 0;
    // Every row is read to the declared count: a count no table has is refused before reading.
    if (c > kMaxColumnasTabla) {
        ui::MsgBox(EnLinea(RutaFicheroLista(carpeta, fichero), lec.LineaLeida()) + QStringLiteral("declara ") +
                       QString::number(c) +
                       QStringLiteral(" columnas y una tabla tiene como mucho ") + QString::number(kMaxColumnasTabla),
                   ui::vbExclamation);
        return 0;
    }

    const int n = rs.NumCampos();
    FilasLargas largas(kMaxDatoLista);
    while (!lec.Eof()) {
        QList<QPair<int, QVariant>> valores;
        bool larga = false;
        for (int i = 0; i < c; ++i) {
            QString item;
            bool texto = false;
            lec.LeeItem(item, &texto);
            larga = largas.Mira(lec, item) || larga;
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
        if (!larga && !AnadeFila(rs, valores)) return 0;
    }
    rs.Close();
    const int r = TerminaImportacion(t);
    if (r == 1) AvisaFilasLargas(largas, RutaFicheroLista(carpeta, fichero));
    return r;
}

}  // namespace mdlFunciones
