// Copy of parcel-campaigns and tables between two data databases of the crop.
#include "exchange/export/mdlExpImp.h"

#include <QStringList>
#include <utility>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "parcels/mdlParcelas.h"

using mdlSQL::Texto;

namespace {

// The damage watches of this thread's copies, innermost first.
thread_local mdlExpImp::DanioCopia* tDanios = nullptr;

// While the copy of one table runs: a damage of a file met meanwhile (which the copy passes over
// as a row it could not copy) goes to the watches of the copies, naming the table.
class VigiaTabla {
public:
    explicit VigiaTabla(const QString& tabla) : tabla_(tabla) {}
    ~VigiaTabla()
    {
        if (vigia_.Danio()) mdlExpImp::DanioCopia::Nota(tabla_, *vigia_.Danio());
    }
    VigiaTabla(const VigiaTabla&) = delete;
    VigiaTabla& operator=(const VigiaTabla&) = delete;

private:
    QString tabla_;
    bd::VigiaDanio vigia_;
};

// Header data and values (each with its qualifier) of the analysis sheet.
constexpr int kDatosCabAnalisis = 12;
constexpr int kDatosValAnalisis = 25;

QStringList DatosNumerados(const QString& prefijo, int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i) r << prefijo + QString::number(i);
    return r;
}

// Columns of each record table copied by name, fixed ones first.
QStringList ColumnasMuestreos()
{
    return QStringList{"CODIGOPT", "CODPROVINCIA", "CODTERMINO", "CODPARCELA", "CAMPAÑA", "DIAJUT",
                       "DIAORD", "DIAOR2", "DIAJES", "TIPOMUESTREO", "ANIO", "DIAJUL"}
           + DatosNumerados("DATO", mdlVariables::gMaxDatosMuestreo);
}

QStringList ColumnasOpc()
{
    return QStringList{"CODIGOPT", "CODPROVINCIA", "CODTERMINO", "CODPARCELA", "CAMPAÑA", "DIAJUT", "DIAORD",
                       "DIAOR2", "DIAJES", "ANIO", "TIPOMUESTREO", "DIAJUL", "DATOCLAVE"}
           + DatosNumerados("DATO", mdlVariables::gMaxDatosOpc);
}

QStringList ColumnasAnalisis()
{
    QStringList r{"CODIGOPT", "CODPROVINCIA", "CODTERMINO", "CODPARCELA", "CAMPAÑA", "DIAJUT",
                  "DIAORD", "DIAOR2", "DIAJES", "ANIO", "DIAJUL", "TIPOMUESTREO"};
    r += DatosNumerados("DATOB", kDatosCabAnalisis);
    for (int i = 1; i <= kDatosValAnalisis; ++i) r << "DATOV" + QString::number(i) << "DATOT" + QString::number(i);
    return r;
}

const QStringList& ColumnasFijasParcela()
{
    static const QStringList c{"TIPOPARC", "CODIGOPT", "CODPROVINCIA", "CODTERMINO", "CODPARCELA",
                               "ANIO", "VERSIONDAT", "MARCA", "TERMCATAS"};
    return c;
}

// Source selection of a record table: its rows of the marked parcel-campaigns.
QString SqlRegistrosMarcados(const QString& tabla, const QString& columnaCampania)
{
    return "SELECT " + tabla + ".* FROM " + tabla + " " + " INNER JOIN D_PARCELAS ON " + "(" + tabla +
           ".CODIGOPT = D_PARCELAS.CODIGOPT) AND " + "(" + tabla + "." + columnaCampania +
           " = D_PARCELAS.ANIO) " + "WHERE D_PARCELAS.MARCA = True ";
}

// Whether the target column takes the value when the row is saved: a text no longer than
// the column, a number (or a numeric text) for a numeric column. The engine checks values
// only on saving, for the whole row; a value it would refuse is left out beforehand so that
// the rest of the row is still saved.
bool Admite(const Campo& destino, const QVariant& v)
{
    if (v.isNull()) return true;
    const QString tipo = destino.Tipo().section('(', 0, 0).trimmed();
    const bool esTexto = v.typeId() == QMetaType::QString;
    if (tipo == QLatin1String("TEXT")) return !esTexto || destino.Tamanio() <= 0 || v.toString().size() <= destino.Tamanio();
    static const QStringList numericos{"BYTE", "SHORT", "SMALLINT", "LONG", "INTEGER", "INT", "SINGLE", "REAL",
                                       "DOUBLE", "FLOAT", "NUMERIC", "CURRENCY", "COUNTER", "YESNO", "BIT"};
    if (esTexto && numericos.contains(tipo)) return mdlValores::IsNumeric(v);
    return true;
}

// Sets one column of the new target row; a value the column refuses is passed over.
void Asigna(Campo destino, const QVariant& v)
{
    if (Admite(destino, v)) destino = v;
}

// One column of the new target row from the source column of the same name; a column
// either side lacks, or a value the column refuses, is passed over.
void CopiaColumna(Recordset& destino, Recordset& origen, const QString& columna)
{
    SinErrorBD([&] { Asigna(destino[columna], origen[columna].Value()); });
}

// Saves the new row; a row the target refuses (key already present, required column
// left empty) is dropped and the copy goes on.
void GuardaFila(Recordset& destino)
{
    try {
        destino.Update();
    } catch (const ErrorBD&) {
        SinErrorBD([&] { destino.CancelUpdate(); });
    }
}

// Opens the target table and the source selection and moves to the first source row.
// False (nothing opened) when either cannot be opened or the selection is empty.
bool AbrePaso(BDatos& origen, BDatos& destino, const QString& tabla, const QString& sqlOrigen,
              Recordset& rsDestino, Recordset& rsOrigen)
{
    try {
        rsDestino = destino.AbreDynamic("SELECT * FROM " + tabla + " ");
        rsOrigen = origen.AbreStatic(sqlOrigen);
        rsOrigen.MoveFirst();
        return true;
    } catch (const ErrorBD&) {
        rsOrigen.Close();
        rsDestino.Close();
        return false;
    }
}

// A step of the record copy: every listed column as the source holds it, Null included.
void CopiaRegistros(BDatos& origen, BDatos& destino, const QString& tabla, const QString& sqlOrigen,
                    const QStringList& columnas)
{
    const VigiaTabla vigia(tabla);
    Recordset rsDestino, rsOrigen;
    if (!AbrePaso(origen, destino, tabla, sqlOrigen, rsDestino, rsOrigen)) return;
    SinErrorBD([&] {
        while (!rsOrigen.Eof()) {
            SinErrorBD([&] {
                rsDestino.AddNew();
                for (const QString& c : columnas) CopiaColumna(rsDestino, rsOrigen, c);
                GuardaFila(rsDestino);
            });
            rsOrigen.MoveNext();
        }
    });
    rsOrigen.Close();
    rsDestino.Close();
}

QString TextoDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The table of the target whose rows of a parcel-campaign cannot be read whole: where deleting
// them met a damage of the file. Empty when every one reads.
QString TablaDaniada(BDatos& bd, const QString& prov, const QString& term, const QString& parc, int anio)
{
    const QString codigo = prov + "-" + term + "-" + parc;
    const std::pair<const char*, const char*> tablas[] = {{"D_PARCELAS", "ANIO"},     {"D_OPC", "CAMPAÑA"},
                                                          {"D_MUESTREOS", "CAMPAÑA"}, {"D_ANALISIS", "CAMPAÑA"},
                                                          {"zRELPARCELAS_SIG2", "AÑOC"}};
    for (const auto& [tabla, campania] : tablas) {
        try {
            Recordset rs = bd.AbreStatic("SELECT * FROM " + QString::fromUtf8(tabla) + " WHERE CODIGOPT = " +
                                         Texto(codigo) + " AND " + QString::fromUtf8(campania) + " = " +
                                         QString::number(anio));
            while (!rs.Eof()) rs.MoveNext();
        } catch (const ErrorBD& e) {
            if (EsDanioArchivo(e)) return QString::fromUtf8(tabla);
        }
    }
    return {};
}

}  // namespace

namespace mdlExpImp {

DanioCopia::DanioCopia() : anterior_(tDanios) { tDanios = this; }

DanioCopia::~DanioCopia() { tDanios = anterior_; }

bool DanioCopia::Anotado()
{
    for (const DanioCopia* d = tDanios; d; d = d->anterior_)
        if (!d->danio_) return false;
    return true;
}

void DanioCopia::Nota(const QString& tabla, const ErrorBD& e)
{
    for (DanioCopia* d = tDanios; d; d = d->anterior_)
        if (!d->danio_) {
            d->danio_ = e;
            d->tabla_ = tabla;
        }
}

void CopiaParcelasMarcadas(BDatos& origen, BDatos& destino, bool Reemplazar, const QString& Modo)
{
    Q_UNUSED(Modo);
    CopiaDParcelas(origen, destino, Reemplazar);
    CopiaDMuestreos(origen, destino);
    CopiaDOpc(origen, destino);
    CopiaDAnalisis(origen, destino);
    CopiaRelParcelasSIG(origen, destino);
}

void CopiaDParcelas(BDatos& origen, BDatos& destino, bool Reemplazar)
{
    const VigiaTabla vigia(QStringLiteral("D_PARCELAS"));
    Recordset rsDestino, rsOrigen;
    if (!AbrePaso(origen, destino, QStringLiteral("D_PARCELAS"), QStringLiteral("SELECT * FROM D_PARCELAS WHERE MARCA = True "),
                  rsDestino, rsOrigen))
        return;
    const int numDatos = mdlVariables::gNumDatosParcela;
    SinErrorBD([&] {
        while (!rsOrigen.Eof()) {
            // The target's copy of this parcel-campaign gives way to the source's. A damage of the
            // target met deleting it is kept under the table it lies in, rather than the one copied.
            SinErrorBD([&] {
                const QString prov = TextoDe(rsOrigen["CODPROVINCIA"].Value());
                const QString term = TextoDe(rsOrigen["CODTERMINO"].Value());
                const QString parc = TextoDe(rsOrigen["CODPARCELA"].Value());
                const int anio = rsOrigen["ANIO"].Value().toInt();
                const bd::VigiaDanio borrado;
                try {
                    if (Reemplazar) mdlParcelas::EliminaParcela(destino, prov, term, anio, parc);
                    else mdlParcelas::BorraParcelas(destino, prov, term, anio, parc);
                } catch (const ErrorBD&) {
                    if (!borrado.Danio()) throw;
                }
                // only the first damage is kept: the tables are searched for it once
                if (borrado.Danio() && !DanioCopia::Anotado()) {
                    const QString tabla = TablaDaniada(destino, prov, term, parc, anio);
                    DanioCopia::Nota(tabla.isEmpty() ? QStringLiteral("D_PARCELAS") : tabla, *borrado.Danio());
                }
            });
            SinErrorBD([&] {
                rsDestino.AddNew();
                for (const QString& c : ColumnasFijasParcela()) CopiaColumna(rsDestino, rsOrigen, c);
                // A datum of blanks only is not written: the new row keeps its own value.
                for (int i = 1; i <= numDatos; ++i) {
                    const QString c = "DATO" + QString::number(i);
                    SinErrorBD([&] {
                        const QVariant v = rsOrigen[c].Value();
                        if (v.isNull() || v.toString().trimmed().isEmpty()) return;
                        Asigna(rsDestino[c], v.toString());
                    });
                }
                GuardaFila(rsDestino);
            });
            rsOrigen.MoveNext();
        }
    });
    rsOrigen.Close();
    rsDestino.Close();
}

void CopiaDMuestreos(BDatos& origen, BDatos& destino)
{
    CopiaRegistros(origen, destino, QStringLiteral("D_MUESTREOS"),
                   SqlRegistrosMarcados(QStringLiteral("D_MUESTREOS"), QStringLiteral("CAMPAÑA")), ColumnasMuestreos());
}

void CopiaDOpc(BDatos& origen, BDatos& destino)
{
    CopiaRegistros(origen, destino, QStringLiteral("D_OPC"),
                   SqlRegistrosMarcados(QStringLiteral("D_OPC"), QStringLiteral("CAMPAÑA")), ColumnasOpc());
}

void CopiaDAnalisis(BDatos& origen, BDatos& destino)
{
    CopiaRegistros(origen, destino, QStringLiteral("D_ANALISIS"),
                   SqlRegistrosMarcados(QStringLiteral("D_ANALISIS"), QStringLiteral("CAMPAÑA")), ColumnasAnalisis());
}

void CopiaRelParcelasSIG(BDatos& origen, BDatos& destino)
{
    const QString tabla = QStringLiteral("zRELPARCELAS_SIG2");
    const VigiaTabla vigia(tabla);
    Recordset rsDestino, rsOrigen;
    if (!AbrePaso(origen, destino, tabla, SqlRegistrosMarcados(tabla, QStringLiteral("AÑOC")), rsDestino, rsOrigen))
        return;
    // Every column of the source row, in the source's order, under its own name.
    QStringList columnas;
    for (int i = 0; i < rsOrigen.NumCampos(); ++i) {
        QString n = rsOrigen.NombreCampo(i);
        const int punto = n.lastIndexOf('.');
        if (punto >= 0) n = n.mid(punto + 1);
        columnas << n;
    }
    SinErrorBD([&] {
        while (!rsOrigen.Eof()) {
            SinErrorBD([&] {
                rsDestino.AddNew();
                for (int i = 0; i < columnas.size(); ++i) {
                    SinErrorBD([&] { Asigna(rsDestino[columnas[i]], rsOrigen[i].Value()); });
                }
                GuardaFila(rsDestino);
            });
            rsOrigen.MoveNext();
        }
    });
    rsOrigen.Close();
    rsDestino.Close();
}

void CopiaTabla(BDatos& origen, BDatos& destino, const QString& Tabla, const QString& Campo, const QString& Valor,
                int ValorNum)
{
    const VigiaTabla vigia(Tabla);
    QString sql;
    if (Campo == QLatin1String("CUADERNOS"))
        sql = "SELECT D_CUADERNOS.* FROM D_PARCELAS INNER JOIN D_CUADERNOS ON D_PARCELAS.DATO" +
              QString::number(mdlVariables::gNumDatoCuaderno) + " = D_CUADERNOS.CODIGO " +
              "WHERE D_PARCELAS.Marca = True ";
    else if (Campo.isEmpty())
        sql = "SELECT * FROM " + Tabla + " ";
    else if (!Valor.isEmpty())
        sql = "SELECT * FROM " + Tabla + " " + "WHERE " + Campo + " = " + Texto(Valor) + " ";
    else
        sql = "SELECT * FROM " + Tabla + " " + "WHERE " + Campo + " = " + QString::number(ValorNum) + " ";

    Recordset rsDestino, rsOrigen;
    int numCampos = 0;
    try {
        rsDestino = destino.AbreDynamic("SELECT * FROM " + Tabla + " ");
        rsOrigen = origen.AbreStatic(sql);
        rsOrigen.MoveFirst();
        numCampos = rsOrigen.NumCampos();
    } catch (const ErrorBD&) {
        rsOrigen.Close();
        rsDestino.Close();
        return;
    }
    SinErrorBD([&] {
        while (!rsOrigen.Eof()) {
            SinErrorBD([&] {
                rsDestino.AddNew();
                for (int i = 0; i < numCampos; ++i) {
                    SinErrorBD([&] {
                        const QVariant v = rsOrigen[i].Value();
                        const bool vacio = !v.isNull() && v.typeId() == QMetaType::QString && v.toString().isEmpty();
                        Asigna(rsDestino[i], vacio ? QVariant() : v);
                    });
                }
                GuardaFila(rsDestino);
            });
            rsOrigen.MoveNext();
        }
    });
    rsOrigen.Close();
    rsDestino.Close();
}

void CopiaSeleccionMuestreos(BDatos& origen, BDatos& destino)
{
    bool conFilas = false;
    SinErrorBD([&] { conFilas = !origen.AbreStatic(QStringLiteral("SELECT CODDATO FROM X_MUESTREOS")).Eof(); });
    if (!conFilas) return;
    destino.Ejecutar(QStringLiteral("DELETE * FROM X_MUESTREOS"));
    CopiaTabla(origen, destino, QStringLiteral("X_MUESTREOS"), QString(), QString(), -1);
}

}  // namespace mdlExpImp
