/*
 * Saves, loads, copies and deletes chart styles kept as rows of X_CONFCHART. One table of column
 * bindings serves both directions: saving reads the chart values through it, loading writes them
 * through it, so the two cannot disagree on names or types. The chart type travels beside the
 * style as one number, with 100 added when the series are stacked. The versions that take a chart
 * control work on a copy of its style and hand that to the versions for plain styles.
 */
#include "mdlGrafChart.h"

#include <functional>
#include <vector>

#include "charts/graf2/GraficaControl.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlSQL.h"

namespace mdlGrafChart {

long ColorRGB(int rojo, int verde, int azul)
{
    // Red takes the lowest byte, then green, then blue: (255, 128, 0) gives 255 + 256 * 128 =
    // 33023. Each part is cut to 8 bits, so 256 counts as 0 instead of spilling into the next
    // colour.
    return long(rojo & 255) + 256L * long(verde & 255) + 65536L * long(azul & 255);
}
int ColorRojo(long c) { return int(c & 255); }
int ColorVerde(long c) { return int((c >> 8) & 255); }
int ColorAzul(long c) { return int((c >> 16) & 255); }

namespace {

// Thrown by Escribe to abandon a load half way; AplicaEstiloChart catches it and returns false.
struct FalloEstilo {};

// Each name stands for one C++ type behind Columna's untyped pointer: QString, float, short, long
// and double, in this order. Lee and Escribe cast by it, so a wrong pairing compiles and corrupts
// memory.
enum class Tipo { Texto, Simple, Entero, Largo, Doble };

// One stored column: its name, its type and the value of the chart it stands for.
struct Columna {
    const char* nombre;
    Tipo tipo;
    // Points into the ChartEstilo given to Columnas and owns nothing; that style must outlive the
    // list.
    void* valor;
};

// The title, legend and footer boxes share this layout, so position i in the names, the types and
// the addresses must mean the same value. A new box value needs an entry in all three arrays and
// in each list of names.
void AgregaCaja(std::vector<Columna>& v, CajaChart& c, const char* const sufijos[11])
{
    static const Tipo tipos[11] = {Tipo::Texto, Tipo::Simple, Tipo::Entero, Tipo::Largo, Tipo::Largo, Tipo::Largo,
                                   Tipo::Largo, Tipo::Largo, Tipo::Largo, Tipo::Largo, Tipo::Largo};
    void* valores[11] = {&c.FuenteNombre, &c.FuenteTam, &c.FuenteEstilo, &c.FuenteColor, &c.MarcoEstilo,
                         &c.MarcoColor, &c.RellenoEstilo, &c.BrochaEstilo, &c.BrochaColor, &c.SombraEstilo,
                         &c.SombraColor};
    for (int i = 0; i < 11; ++i) v.push_back({sufijos[i], tipos[i], valores[i]});
}

// Columns 3 to 42 of X_CONFCHART bound to the values of 'e', in the stored order.
std::vector<Columna> Columnas(ChartEstilo& e)
{
    // The background's own RellenoEstilo and BrochaEstilo have no column here, so a load leaves
    // them as the chart had them.
    std::vector<Columna> v = {
        {"BacFraSty", Tipo::Largo, &e.MarcoEstilo},   {"BacFraFCo", Tipo::Largo, &e.MarcoColor},
        {"BacFilBruFCo", Tipo::Largo, &e.BrochaColor}, {"BacShaSty", Tipo::Largo, &e.SombraEstilo},
        {"BacShaBruFCo", Tipo::Largo, &e.SombraColor},
    };
    static const char* const tit[11] = {"TitVtFNam", "TitVtFSiz", "TitVtFSty", "TitVtFVtC",
                                        "TitBacFraSty", "TitBacFraFCo", "TitBacFilSty", "TitBacFilBruSty",
                                        "TitBacFilBruFco", "TitBacShaSty", "TitBacShaBruFil"};
    static const char* const leg[11] = {"LegVtFNam", "LegVtFSiz", "LegVtFSty", "LegVtFVtC",
                                        "LegBacFraSty", "LegBacFraFCo", "LegBacFilSty", "LegBacFilBruSty",
                                        "LegBacFilBruFco", "LegBacShaSty", "LegBacShaBruFco"};
    static const char* const foo[11] = {"FooVtFNam", "FooVtFSiz", "FooVtFSty", "FooVtFVtC",
                                        "FooBacFraSty", "FooBacFraFCo", "FooBacFilSty", "FooBacFilBruSty",
                                        "FooBacFilBruFCo", "FooBacShaSty", "FooBacShaBruFco"};
    AgregaCaja(v, e.Titulo, tit);
    AgregaCaja(v, e.Leyenda, leg);
    v.push_back({"ValueScaleVMax", Tipo::Doble, &e.EscalaMaximo});
    v.push_back({"ValueScaleMDiv", Tipo::Entero, &e.EscalaDivMayor});
    AgregaCaja(v, e.Pie, foo);
    return v;
}

QVariant Lee(const Columna& c)
{
    switch (c.tipo) {
    case Tipo::Texto: return *static_cast<QString*>(c.valor);
    case Tipo::Simple: return double(*static_cast<float*>(c.valor));
    case Tipo::Entero: return int(*static_cast<short*>(c.valor));
    // QVariant has no constructor for long, hence the widening to long long.
    case Tipo::Largo: return (long long)(*static_cast<long*>(c.valor));
    case Tipo::Doble: return *static_cast<double*>(c.valor);
    }
    return {};
}

// Sets the chart value from a stored value; a missing or unreadable value is a failure.
void Escribe(const Columna& c, const QVariant& v)
{
    if (v.isNull() || !v.isValid()) throw FalloEstilo{};
    if (c.tipo == Tipo::Texto) {
        *static_cast<QString*>(c.valor) = v.toString();
        return;
    }
    // Numbers of every type pass through double, so a numeric column may hold them in another
    // numeric type or as readable text.
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw FalloEstilo{};
    switch (c.tipo) {
    case Tipo::Simple: *static_cast<float*>(c.valor) = float(d); break;
    case Tipo::Entero:
        // The range is tested before the conversion, since converting an out-of-range double to an
        // integer is undefined. 40000 is refused here, while 12.6 is stored as 13.
        if (d < -32768.0 || d > 32767.0) throw FalloEstilo{};
        *static_cast<short*>(c.valor) = short(qRound(d));
        break;
    case Tipo::Largo:
        // The limits are those of 32 bits even on platforms where long is wider.
        if (d < -2147483648.0 || d > 2147483647.0) throw FalloEstilo{};
        *static_cast<long*>(c.valor) = long(qRound64(d));
        break;
    case Tipo::Doble: *static_cast<double*>(c.valor) = d; break;
    default: break;
    }
}

QString SqlDeCodigo(const QString& Codigo)
{
    return QStringLiteral("SELECT * FROM X_CONFCHART WHERE CODIGO = ") + mdlSQL::Texto(Codigo) + QStringLiteral(" ");
}

}  // namespace

// Adds a row with "NUEVA" or changes the existing one with "EDITA"; any other mode, or an edit of
// a code with no row, returns false with nothing written. Database failures reach the caller as
// exceptions, unlike in GuardaEstiloChart, which turns them into false.
bool EscribeEstiloChart(BDatos& BD, const QString& Modo, const QString& Codigo, const ChartEstilo& msc,
                        short TipoChart)
{
    // Declared outside the try so that the handler can still drop the pending edit before passing
    // the failure on.
    Recordset rs;
    try {
        if (Modo == QLatin1String("NUEVA")) {
            rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM X_CONFCHART "));
            rs.AddNew();
        } else if (Modo == QLatin1String("EDITA")) {
            rs = BD.AbreDynamic(SqlDeCodigo(Codigo));
            if (rs.Eof()) return false;
            rs.Edit();
        } else {
            return false;
        }
        rs["CODIGO"] = Codigo;
        // Stored exactly as given: the caller must already have added 100 for a stacked chart,
        // because msc.Stacking is not looked at.
        rs["GchartType"] = int(TipoChart);
        // Columnas needs a style it may modify, and its pointers must stay valid through the loop,
        // so it gets a local copy.
        ChartEstilo copia = msc;
        for (const Columna& c : Columnas(copia)) rs[QString::fromLatin1(c.nombre)] = Lee(c);
        rs.Update();
        rs.Close();
        return true;
    } catch (...) {
        DescartaEdicion(rs);
        throw;
    }
}

bool GuardaEstiloChart(BDatos& BD, const QString& Modo, const QString& Codigo, const ChartEstilo& msc,
                       short TipoChart)
{
    try {
        return EscribeEstiloChart(BD, Modo, Codigo, msc, TipoChart);
    } catch (...) {
        return false;
    }
}

// On success TipoChart receives the plain type without the 100, and stacking is found only in
// msc.Stacking. A caller that saves the style again has to add the 100 back.
bool AplicaEstiloChart(BDatos& BD, const QString& Codigo, ChartEstilo& msc, short& TipoChart)
{
    try {
        Recordset rs = BD.AbreStatic(SqlDeCodigo(Codigo));
        if (rs.Eof()) return false;
        rs.MoveLast();
        const QVariant vt = rs["GchartType"].Value();
        bool ok = false;
        const int t = vt.toInt(&ok);
        if (vt.isNull() || !ok || t < -32768 || t > 32767) return false;
        short tipo = short(t);
        bool apilado = false;
        // A stored 103 becomes type 3, stacked; a stored 99 stays 99, not stacked.
        if (tipo > 99) {
            tipo = short(tipo - 100);
            apilado = true;
        }
        // Every value is read into a copy first: a row with a missing or unreadable value
        // leaves the chart and the caller's type as they were.
        ChartEstilo nuevo = msc;
        nuevo.ChartType = tipo;
        nuevo.Stacking = apilado;
        ++nuevo.Refrescos;
        for (const Columna& c : Columnas(nuevo)) Escribe(c, rs[QString::fromLatin1(c.nombre)].Value());
        rs.Close();
        // Reached only when every column was read and the recordset closed, so style and type
        // change together or not at all.
        msc = nuevo;
        TipoChart = tipo;
        return true;
    } catch (...) {
        return false;
    }
}

// False means no rows or a failure, and the list is then empty. It can also be empty with true,
// when every code starts with "~", as those are left out.
bool LeeEstilos(BDatos& BD, QStringList& Codigos)
{
    Codigos.clear();
    try {
        Recordset rs = BD.AbreStatic(QStringLiteral("SELECT CODIGO FROM X_CONFCHART"));
        if (rs.Eof()) return false;  // a table without rows cannot be read into the list
        rs.MoveFirst();
        while (!rs.Eof()) {
            const QString c = rs["CODIGO"].toString();
            if (!c.startsWith(QLatin1Char('~'))) Codigos << c;
            rs.MoveNext();
        }
        rs.Close();
        return true;
    } catch (...) {
        // Drops the codes gathered before the failure, so no partial list is returned.
        Codigos.clear();
        return false;
    }
}

// Returns nothing, so a caller that must know whether the row is gone has to query the table
// again.
void EliminaEstiloChart(BDatos& BD, const QString& Codigo)
{
    SinError([&] {
        BD.Ejecutar(QStringLiteral("DELETE * FROM X_CONFCHART WHERE CODIGO = ") + mdlSQL::Texto(Codigo) +
                    QStringLiteral(" "));
    });
}

namespace {
void CopiaColor(long& destino, long origen)
{
    // Rebuilding the colour from its three parts drops whatever lies above the low 24 bits, so the
    // copy is always a plain RGB value.
    destino = ColorRGB(ColorRojo(origen), ColorVerde(origen), ColorAzul(origen));
}

void CopiaCaja(CajaChart& d, const CajaChart& o)
{
    d.FuenteNombre = o.FuenteNombre;
    d.FuenteTam = o.FuenteTam;
    d.FuenteEstilo = o.FuenteEstilo;
    CopiaColor(d.FuenteColor, o.FuenteColor);
    d.MarcoEstilo = o.MarcoEstilo;
    CopiaColor(d.MarcoColor, o.MarcoColor);
    d.RellenoEstilo = o.RellenoEstilo;
    d.BrochaEstilo = o.BrochaEstilo;
    CopiaColor(d.BrochaColor, o.BrochaColor);
    d.SombraEstilo = o.SombraEstilo;
    CopiaColor(d.SombraColor, o.SombraColor);
}
}  // namespace

// CodTipoChart follows the stored convention, so 105 gives type 5, stacked. The type and stacking
// of mscOrigen are ignored; only its look and scale are copied.
void CopiaEstiloChart(ChartEstilo& mscDestino, const ChartEstilo& mscOrigen, short CodTipoChart)
{
    ChartEstilo& d = mscDestino;
    const ChartEstilo& o = mscOrigen;
    d.Stacking = false;
    const bool apilado = CodTipoChart >= 100;
    d.ChartType = apilado ? short(CodTipoChart - 100) : CodTipoChart;
    d.Stacking = apilado;
    ++d.Refrescos;

    d.MarcoEstilo = o.MarcoEstilo;
    CopiaColor(d.MarcoColor, o.MarcoColor);
    // The background's fill and brush styles are fixed at 1 whatever the source has, while the
    // three boxes below copy theirs.
    d.RellenoEstilo = 1;
    d.BrochaEstilo = 1;
    CopiaColor(d.BrochaColor, o.BrochaColor);
    d.SombraEstilo = o.SombraEstilo;
    CopiaColor(d.SombraColor, o.SombraColor);

    CopiaCaja(d.Titulo, o.Titulo);
    CopiaCaja(d.Leyenda, o.Leyenda);
    d.EscalaMaximo = o.EscalaMaximo;
    d.EscalaDivMayor = o.EscalaDivMayor;
    CopiaCaja(d.Pie, o.Pie);
}

bool GuardaEstiloChart(BDatos& BD, const QString& Modo, const QString& Codigo, const GraficaControl& msc,
                       short TipoChart)
{
    return GuardaEstiloChart(BD, Modo, Codigo, msc.Estilo(), TipoChart);
}

bool EscribeEstiloChart(BDatos& BD, const QString& Modo, const QString& Codigo, const GraficaControl& msc,
                        short TipoChart)
{
    return EscribeEstiloChart(BD, Modo, Codigo, msc.Estilo(), TipoChart);
}

bool AplicaEstiloChart(BDatos& BD, const QString& Codigo, GraficaControl& msc, short& TipoChart)
{
    ChartEstilo e = msc.Estilo();
    // Leaves before the control is touched, so a failed load does not alter the chart shown.
    if (!AplicaEstiloChart(BD, Codigo, e, TipoChart)) return false;
    msc.AplicaEstilo(e);
    return true;
}

void CopiaEstiloChart(GraficaControl& mscDestino, const GraficaControl& mscOrigen, short CodTipoChart)
{
    // Starts from the destination's own style, so values that the copy does not set keep what they
    // had, and Refrescos counts on from the destination's number.
    ChartEstilo e = mscDestino.Estilo();
    CopiaEstiloChart(e, mscOrigen.Estilo(), CodTipoChart);
    mscDestino.AplicaEstilo(e);
}

}  // namespace mdlGrafChart
