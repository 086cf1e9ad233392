/*
 * Fills a crop's data database with made-up rows for three campaigns, from parcels and their
 * operations to notebooks and daily weather. GeneraSintetico creates a Generador, whose Genera
 * calls prepara first, because that sets the campaign start and opens the inserts the row methods
 * write through. Random draws come from one seeded engine, so adding or moving a draw changes the
 * data that follow it for the same seed. LeeCatalogos supplies the operation, sampling and
 * analysis types of a crop from its auxiliary database.
 */
#include "Sintetico.h"
#include "Carga.h"
#include "Cultivos.h"
#include "Fallo.h"

#include <QDate>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

namespace mkdata {

namespace {

// Parcel-sheet data of each crop that the generator fills: holding, notebook, technician,
// cultivated surface, district and variety datum numbers (0 = none).
struct Perfil { int explotacion, cuaderno, tecnico, superficie, comarca, variedad; };
// Indexed by Cultivo::numero, so the rows must keep the order of kCultivos. Each number is the N
// of a DATO<N> column: crop 2 stores its surface in DATO10. Crop 14 ends in 0 and gets no variety
// column.
constexpr Perfil kPerfiles[17] = {
    {2, 25, 9, 5, 12, 21}, {2, 9, 8, 10, 7, 19}, {2, 9, 8, 10, 7, 18}, {7, 12, 6, 15, 5, 22},
    {2, 9, 8, 10, 7, 19}, {7, 12, 6, 15, 5, 22}, {2, 9, 8, 10, 7, 18}, {2, 9, 8, 10, 7, 18},
    {7, 12, 10, 15, 5, 32}, {9, 13, 8, 16, 5, 23}, {13, 17, 9, 20, 5, 40}, {2, 25, 9, 5, 12, 21},
    {7, 12, 10, 15, 5, 27}, {13, 15, 10, 18, 5, 26}, {12, 14, 9, 19, 5, 0}, {12, 14, 9, 19, 5, 33},
    {2, 9, 8, 10, 7, 19},
};

struct Municipio { const char* prov; const char* term; const char* comarca; };
// The codes are text because their leading zeros count: "04" and "066" go into the parcel code as
// they stand.
constexpr Municipio kMunicipios[] = {
    {"04", "902", "Campo de Dalías"}, {"04", "066", "Campo de Níjar y Bajo Andarax"},
    {"04", "102", "Campo de Dalías"}, {"18", "140", "La Costa"}, {"21", "044", "Costa"},
    {"21", "050", "Condado Campiña"}, {"30", "016", "Campo de Cartagena"}, {"30", "037", "Campo de Cartagena"},
    {"41", "091", "La Vega"}, {"41", "038", "Las Marismas"}, {"14", "021", "Campiña Baja"},
    {"46", "250", "Huerta de Valencia"},
};

const char* kVariedades[] = {"Ramyle", "Pitenza", "Razymo", "Velasco", "Lanzarote", "Angelle", "Caniles",
                              "Pleione", "Bienvenido", "Sirocco"};
const char* kTecnicos[] = {"Ana Martín López", "José Ruiz García", "Carmen Ortega Sánchez", "Luis Navarro Gil",
                           "María Fernández Ramos"};
const char* kSistemasRiego[] = {"Goteo", "Aspersión", "Microaspersión", "Gravedad"};
const char* kAbonos[] = {"Nitrato potásico", "Fosfato monoamónico", "Nitrato cálcico", "Sulfato potásico",
                         "Estiércol de ovino"};
const char* kLabores[] = {"Subsolado", "Pase de cultivador", "Fresado", "Acolchado plástico", "Desbrozado"};

// 'tipo' becomes the TIPOMUESTREO of the product's row. 'materia' also forms part of the row's
// key, so two entries used in one treatment need different ones. Doses are text with a decimal
// comma; aplicaciones adds the unit.
struct Producto { const char* tipo; const char* clase; const char* nombre; const char* materia; const char* dosis; const char* plaga; };
const Producto kProductos[] = {
    {"TRATFP1", "Insecticida", "Vertimec 1,8% EC", "ABAMECTINA", "0,1", "Araña roja (Tetranychus urticae)"},
    {"TRATFP1", "Insecticida", "Spintor 480 SC", "SPINOSAD", "0,025", "Trips (Frankliniella occidentalis)"},
    {"TRATFP1", "Insecticida", "Confidor 20 LS", "IMIDACLOPRID", "0,075", "Mosca blanca (Bemisia tabaci)"},
    {"TRATFP1", "Insecticida", "Affirm", "EMAMECTINA", "0,15", "Orugas (Helicoverpa armigera)"},
    {"TRATFP2", "Fungicida", "Switch", "CIPRODINIL + FLUDIOXONIL", "0,08", "Podredumbre gris (Botrytis cinerea)"},
    {"TRATFP2", "Fungicida", "Ortiva", "AZOXISTROBIN", "0,08", "Oídio (Leveillula taurica)"},
    {"TRATFP2", "Fungicida", "Azufre micronizado 80% WG", "AZUFRE", "0,3", "Oídio (Leveillula taurica)"},
    {"TRATFP4", "Herbicida", "Roundup Ultra", "GLIFOSATO", "3", "Malas hierbas anuales"},
};

// Holds the state of one run: the inserts, the random engine and the running totals in 'r_'. The
// database is kept by reference and must outlive the object.
class Generador {
public:
    Generador(BDatos& bd, const QString& cultivo, const Catalogos& catalogos, unsigned semilla)
        : bd_(bd), cultivo_(cultivo), cat_(catalogos), azar_(semilla)
    {
        // Two or more sampling types: the first two alternate. Just one: it serves for both. None:
        // the defaults "F" and "G" of the members stay.
        if (cat_.muestreos.size() >= 2) { muestreo1_ = cat_.muestreos[0]; muestreo2_ = cat_.muestreos[1]; }
        else if (cat_.muestreos.size() == 1) muestreo1_ = muestreo2_ = cat_.muestreos[0];
        if (!cat_.analisis.isEmpty()) analisis_ = cat_.analisis[0];
        const Cultivo* c = BuscaCultivo(cultivo);
        if (!c) throw Fallo("cultivo desconocido: " + cultivo);
        numero_ = c->numero;
        perfil_ = kPerfiles[numero_];
        horticolas_ = (c->Nombre() == "Horticolas");
    }

    // Both ends are included: Entero(0, 9) has ten outcomes. Real leaves its upper end out.
    int Entero(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar_); }
    double Real(double desde, double hasta) { return std::uniform_real_distribution<double>(desde, hasta)(azar_); }
    // Taking the array by reference lets N be deduced, so the draw follows the list when entries
    // are added.
    template <size_t N> const char* Uno(const char* (&lista)[N]) { return lista[Entero(0, static_cast<int>(N) - 1)]; }

    ResumenSintetico Genera(int parcelas, int ultima)
    {
        prepara();
        const int campanias[3] = {ultima - 2, ultima - 1, ultima};
        for (int p = 0; p < parcelas; ++p) {
            const Municipio& m = kMunicipios[p % std::size(kMunicipios)];
            // Eight parcels share a holding: p 0 to 7 give 0, p 8 gives 1. cuadernos counts
            // holdings with the same 8, and the two must change together.
            const int explotacion = p / 8;
            // p = 0 gives 001-00001-01 and p = 400 gives 002-00401-02. recintos cuts this text by
            // position, so the widths of the first two parts must not change.
            QString codigo = QString("%1-%2-%3").arg(1 + (p / 400) % 999, 3, 10, QChar('0'))
                                 .arg(1 + p % 99999, 5, 10, QChar('0')).arg(1 + p % 7, 2, 10, QChar('0'));
            const int ciclo = horticolas_ ? 1 + p % 3 : 0;
            // The cycle, 1 to 3, is added as a last digit: 001-00001-01 becomes 001-00001-011.
            if (horticolas_) codigo += QString::number(ciclo);
            const QString nombre = QString("Parcela %1").arg(p + 1);
            // Square metres from 2000 to 12000 in steps of 100 for Horticolas, hectares from 0.5
            // to 40.0 for the other crops. Drawn outside the campaign loop, so a parcel keeps its
            // surface through the three campaigns.
            const double superficie = horticolas_ ? Entero(20, 120) * 100.0 : Entero(5, 400) / 10.0;
            for (int campania : campanias) {
                Parcela par{m.prov, m.term, codigo, QString(m.prov) + "-" + m.term + "-" + codigo, campania};
                parcela(par, nombre, m.comarca, explotacion, ciclo, superficie);
                recintos(par, p, superficie);
                operaciones(par, superficie);
                aplicaciones(par, superficie);
                muestreos(par);
                // The campaigns are three consecutive years, so the test holds in exactly one of
                // them for each parcel. For p = 0 and campaigns 2022 to 2024 it is 2022, as 2022 =
                // 3 * 674.
                if ((p + campania) % 3 == 0) analisis(par);
            }
        }
        cuadernos(parcelas, ultima);
        clima(ultima);
        return r_;
    }

private:
    struct Parcela { QString prov, term, codigo, codigoPT; int campania; };

    // A surface as the sheets store it: whole square metres, or hectares with a decimal comma.
    QString Superficie(double v) const
    {
        return horticolas_ ? QString::number(qRound(v)) : QString::number(v, 'f', 2).replace('.', ',');
    }

    void prepara()
    {
        // Day columns follow the database's own campaign start.
        QString inicio = "01/01";
        // The last row of 0VERSION decides. A failing query, an empty table or a text that is not
        // five characters long leaves the start at 01/01.
        try {
            Recordset rs = bd_.AbreStatic("SELECT * FROM 0VERSION");
            if (!rs.Eof()) {
                rs.MoveLast();
                const QString f = rs["FECHAINICAMP"].toString();
                if (f.size() == 5) inicio = f;
            }
        } catch (const ErrorBD&) {
        }
        // These are program-wide variables and keep their values after the run. A start of "01/09"
        // sets the split-campaign flag and month 9; the day part is not used for 'mesInicio_'.
        mdlVariables::gFechaIniCamp = inicio;
        mdlVariables::gCampaniaPartida = (inicio != "01/01");
        mesInicio_ = inicio.mid(3, 2).toInt();
        // toInt gives 0 for text that is not a number, which also ends up as January.
        if (mesInicio_ < 1 || mesInicio_ > 12) mesInicio_ = 1;

        // The order of this list is a contract with parcela, which pushes its values by position.
        QStringList cp = {"TIPOPARC", "CODIGOPT", "CODPROVINCIA", "CODTERMINO", "CODPARCELA", "ANIO", "VERSIONDAT",
                          "TERMCATAS", "MARCA", "MARCA2", "DATO1"};
        // Adds the profile's columns in the order that parcela walks them, and skips a 0 just as
        // it does. For crop 2 they are DATO2, DATO9, DATO8, DATO10, DATO7 and DATO18.
        for (int n : {perfil_.explotacion, perfil_.cuaderno, perfil_.tecnico, perfil_.superficie, perfil_.comarca,
                      perfil_.variedad})
            if (n > 0) cp << "DATO" + QString::number(n);
        insParcela_ = std::make_unique<Insercion>(bd_, "D_PARCELAS", cp);

        // These twelve columns match, one by one, the twelve values of cabecera; the operations,
        // samplings and analyses add their own data after them.
        const QStringList dias = {"CODIGOPT", "CODPROVINCIA", "CODTERMINO", "CODPARCELA", "CAMPAÑA", "ANIO",
                                  "DIAJUL", "DIAJES", "DIAJUT", "DIAORD", "DIAOR2", "TIPOMUESTREO"};
        QStringList co = dias;
        co << "DATOCLAVE";
        // With the key and 19 data an operation row has 12 + 1 + 19 = 32 values; both operacion
        // and aplicaciones must supply that many.
        for (int i = 1; i <= 19; ++i) co << "DATO" + QString::number(i);
        insOpc_ = std::make_unique<Insercion>(bd_, "D_OPC", nombresReales("D_OPC", co));
        QStringList cm = dias;
        for (int i = 1; i <= 12; ++i) cm << "DATO" + QString::number(i);
        insMuestreo_ = std::make_unique<Insercion>(bd_, "D_MUESTREOS", nombresReales("D_MUESTREOS", cm));
        QStringList ca = dias;
        // Four DATOB, five DATOV and two DATOT columns, filled by analisis in this order.
        for (const char* c : {"DATOB1", "DATOB2", "DATOB3", "DATOB4", "DATOV1", "DATOV2", "DATOV3", "DATOV4",
                              "DATOV5", "DATOT1", "DATOT2"})
            ca << c;
        insAnalisis_ = std::make_unique<Insercion>(bd_, "D_ANALISIS", nombresReales("D_ANALISIS", ca));
        insRecinto_ = std::make_unique<Insercion>(
            bd_, "zRELPARCELAS_SIG2",
            nombresReales("zRELPARCELAS_SIG2", {"CODIGOPT", "AÑOC", "CODPROVINCIA", "CODTERMINO", "POLIGONO",
                                                "PARCELA", "RECINTO", "SUBRECINTO", "SUPERFTotal", "SUPERFPI"}));
    }

    // The stored spelling of each column (names with non-ASCII letters are kept upper-cased).
    QStringList nombresReales(const QString& tabla, const QStringList& pedidas)
    {
        const QStringList existentes = bd_.Campos(tabla);
        QStringList r;
        for (const QString& p : pedidas) {
            QString real;
            // toUpper is compared as well as the case-insensitive match. The result keeps the
            // order and length of 'pedidas', so values given by position still fit.
            for (const QString& e : existentes)
                if (e.compare(p, Qt::CaseInsensitive) == 0 || e.toUpper() == p.toUpper()) real = e;
            if (real.isEmpty()) throw Fallo("la tabla " + tabla + " no tiene la columna " + p);
            r << real;
        }
        return r;
    }

    // A random day of the campaign between two months counted from its start (0 = first month).
    mdlCampania::ColumnasDia dia(int campania, int mesDesde, int mesHasta)
    {
        // Months count as 30 days here. With a start in month 9, dia(2024, 1, 1) begins on 1
        // October 2024 and adds 0 to 29 days. From 1 February the same span can run into March.
        const QDate inicio(campania, mesInicio_, 1);
        const QDate d = inicio.addMonths(mesDesde).addDays(Entero(0, (mesHasta - mesDesde + 1) * 30 - 1));
        // The year of the date may differ from the campaign: with a start in September, month 4
        // falls in January of the next year. Both are passed on.
        return mdlCampania::ColumnasDeDia(d.dayOfYear(), d.year(), campania);
    }

    std::vector<QVariant> cabecera(const Parcela& p, const mdlCampania::ColumnasDia& c, const char* tipo)
    {
        // 'tipo' must stay last: muestreos and analisis pass an empty one and overwrite v.back()
        // with a type they hold as QString.
        return {p.codigoPT, p.prov, p.term, p.codigo, p.campania, c.ANIO, c.DIAJUL, c.DIAJES, c.DIAJUT,
                c.DIAORD, c.DIAOR2, QString::fromUtf8(tipo)};
    }

    void parcela(const Parcela& p, const QString& nombre, const char* comarca, int explotacion, int ciclo,
                 double superficie)
    {
        std::vector<QVariant> v = {QString("PCC"), p.codigoPT, p.prov, p.term, p.codigo, p.campania, QString("5.3"),
                                   p.term, qlonglong(0), ciclo > 0 ? QVariant(ciclo) : QVariant(), nombre};
        // The column is recognised by its number, so the numbers of one profile must differ from
        // each other; the last branch is the variety. The notebook code must equal the one
        // cuadernos builds: holding 0 in campaign 2024 gives AN/04-10000-24-0000 in both.
        for (int n : {perfil_.explotacion, perfil_.cuaderno, perfil_.tecnico, perfil_.superficie, perfil_.comarca,
                      perfil_.variedad}) {
            if (n <= 0) continue;
            if (n == perfil_.explotacion) v.push_back(QString("Explotación %1").arg(explotacion + 1));
            else if (n == perfil_.cuaderno) v.push_back(QString("AN/04-%1-%2-%3").arg(10000 + explotacion % 90000)
                                                             .arg(p.campania % 100, 2, 10, QChar('0'))
                                                             .arg(explotacion % 10000, 4, 10, QChar('0')));
            else if (n == perfil_.tecnico) v.push_back(QString::fromUtf8(kTecnicos[explotacion % std::size(kTecnicos)]));
            else if (n == perfil_.superficie) v.push_back(Superficie(superficie));
            else if (n == perfil_.comarca) v.push_back(QString::fromUtf8(comarca));
            else v.push_back(QString::fromUtf8(Uno(kVariedades)));
        }
        insParcela_->Inserta(v);
        ++r_.parcelas;
    }

    void recintos(const Parcela& p, int indice, double superficie)
    {
        // Parcels with an even index get one enclosure and those with an odd index two, which
        // share the surface equally.
        const int n = 1 + indice % 2;
        for (int i = 1; i <= n; ++i) {
            // The code 001-00001-01 yields 001 and 00001 for POLIGONO and PARCELA. The total is 10
            // % above the used part: 10 ha in two enclosures gives 5.5 and 5. The cast to float
            // rounds both to single precision.
            insRecinto_->Inserta({p.codigoPT, p.campania, p.prov, p.term, p.codigo.left(3), p.codigo.mid(4, 5),
                                  QString("%1").arg(i, 2, 10, QChar('0')), QString("-"),
                                  double(float(superficie / n * 1.1)), double(float(superficie / n))});
            ++r_.recintos;
        }
    }

    // An empty catalogue does not forbid everything: it means that the types are not known, and
    // then each one is accepted.
    bool hayTipo(const char* tipo) const { return cat_.opc.isEmpty() || cat_.opc.contains(QString::fromLatin1(tipo)); }

    void operacion(const Parcela& p, const char* tipo, const mdlCampania::ColumnasDia& c, const QStringList& datos)
    {
        // The caller has already drawn the day and the data by now, so leaving a type out does not
        // shift the random numbers of later operations.
        if (!hayTipo(tipo)) return;
        auto v = cabecera(p, c, tipo);
        v.push_back(datos.value(0));   // the first datum is the key of these types
        // Fills up to 19 values; positions past the end of the list and empty texts become null.
        for (int i = 0; i < 19; ++i) v.push_back(i < datos.size() && !datos[i].isEmpty() ? QVariant(datos[i]) : QVariant());
        insOpc_->Inserta(v);
        ++r_.operaciones;
    }

    void operaciones(const Parcela& p, double superficie)
    {
        const QString sup = Superficie(superficie);
        // Months run from the campaign start: tillage in 0, planting and base dressing in 1,
        // harvest from 7 to 10.
        operacion(p, "LABOREO", dia(p.campania, 0, 0), {QString::fromUtf8(Uno(kLabores)), "Tractor", "", sup});
        operacion(p, "SIEMBRA", dia(p.campania, 1, 1), {QString::fromUtf8(Uno(kVariedades)), "Plantación", "", sup});
        operacion(p, "FERTILI", dia(p.campania, 1, 1), {QString::fromUtf8(Uno(kAbonos)), "Fondo",
                                                        QString::number(Entero(200, 800)), "kg/ha"});
        // Four irrigations in consecutive two-month spans: months 2-3, 4-5, 6-7 and 8-9. The
        // number added to the system name is part of the first datum, which operacion uses as the
        // key.
        for (int k = 0; k < 4; ++k)
            operacion(p, "RIEGO", dia(p.campania, 2 + 2 * k, 3 + 2 * k),
                      {QString::fromUtf8(kSistemasRiego[k % 4]) + " " + QString::number(k + 1),
                       QString::number(Entero(150, 900)), "m3/ha"});
        // The suffix keeps this key different from that of the base dressing when the same
        // fertiliser is drawn twice.
        operacion(p, "FERTILI", dia(p.campania, 4, 5), {QString::fromUtf8(Uno(kAbonos)) + " (fertirrigación)",
                                                        "Cobertera", QString::number(Entero(50, 300)), "kg/ha"});
        operacion(p, "RECOLEC", dia(p.campania, 7, 8), {"Primera pasada", QString::number(Entero(20000, 90000)), "kg/ha"});
        operacion(p, "RECOLEC", dia(p.campania, 9, 10), {"Segunda pasada", QString::number(Entero(10000, 50000)), "kg/ha"});
    }

    void aplicaciones(const Parcela& p, double superficie)
    {
        // The first treatment falls in months 3-4 and the second in months 6-7. Each is one
        // TRATFA0 row followed by its product rows, which share its day columns and carry the
        // treatment number as their first datum.
        for (int orden = 1; orden <= 2; ++orden) {
            // Leaves before drawing anything, so a catalogue without TRATFA0 does change the
            // random numbers that follow, unlike a type that operacion skips.
            if (!hayTipo("TRATFA0")) return;
            const auto c = dia(p.campania, 3 * orden, 3 * orden + 1);
            const QString n = QString::number(orden);
            auto v = cabecera(p, c, "TRATFA0");
            v.push_back(n);
            const QString fecha = mdlCampania::FechaDeDiaJes(c.DIAJES, 2);
            // Must hold exactly 19 entries: they are pushed as they are, without the padding that
            // operacion does.
            const QStringList head = {n, fecha, QString::number(Entero(6, 12) * 100), "Uniforme", "Pulverizador hidroneumático",
                                      "Hardi NK 800 ¦ H-2231", "Propia", QString::fromUtf8(Uno(kTecnicos)), "", "08:30",
                                      "Sin viento", "", Superficie(superficie), "100", "", "10", "6",
                                      "Boquillas antideriva", "Cono hueco"};
            for (const QString& d : head) v.push_back(d.isEmpty() ? QVariant(QString()) : QVariant(d));
            insOpc_->Inserta(v);
            ++r_.operaciones;
            const int productos = 1 + Entero(0, 1);
            // The second product lies three places after the first, wrapping round the 8 entries:
            // a start at 6 gives 6 and then (6 + 3) % 8 = 1. The two can therefore not be the
            // same.
            int primero = Entero(0, static_cast<int>(std::size(kProductos)) - 1);
            for (int k = 0; k < productos; ++k) {
                const Producto& pr = kProductos[(primero + 3 * k) % std::size(kProductos)];
                auto w = cabecera(p, c, pr.tipo);
                // Number plus substance, as in 1AZUFRE, gives each product of a treatment its own
                // key.
                w.push_back(n + QString::fromUtf8(pr.materia));
                const QStringList datos = {n, QString::fromUtf8(pr.clase), QString::fromUtf8(pr.nombre),
                                           QString::fromUtf8(pr.materia), QString::fromUtf8(pr.dosis), "l/hl",
                                           QString::fromUtf8(pr.plaga), "", "", "", "", "", ""};
                for (int i = 0; i < 19; ++i) w.push_back(i < datos.size() ? QVariant(datos[i]) : QVariant());
                insOpc_->Inserta(w);
                ++r_.operaciones;
            }
        }
    }

    void muestreos(const Parcela& p)
    {
        // Phenology (F: states as one text of digits is not numeric; store the state numbers)
        // and pest counts (G), every few weeks through the season.
        for (int k = 0; k < 5; ++k) {
            // The first type gets k = 0, 2 and 4, the second k = 1 and 3, in months 2, 4, 6, 8 and
            // 10 of the campaign.
            const QString tipo = (k % 2 == 0) ? muestreo1_ : muestreo2_;
            const auto c = dia(p.campania, 2 + 2 * k, 2 + 2 * k);
            auto v = cabecera(p, c, "");
            v.back() = tipo;
            // Six readings from 0 to 25, rounded to single precision, and six nulls to complete
            // the twelve data columns.
            for (int i = 1; i <= 12; ++i)
                v.push_back(i <= 6 ? QVariant(static_cast<double>(static_cast<float>(Real(0, 25)))) : QVariant());
            try {
                insMuestreo_->Inserta(v);
                ++r_.muestreos;
            } catch (const ErrorBD& e) {
                if (e.numero != 3022) throw;   // two samplings of a type on one day: keep the first
            }
        }
    }

    void analisis(const Parcela& p)
    {
        const auto c = dia(p.campania, 1, 2);
        auto v = cabecera(p, c, "");
        v.back() = analisis_;
        const QString fecha = mdlCampania::FechaDeDiaJes(c.DIAJES, 2);
        // The sample number comes from the running total, so it does not repeat within a run: the
        // first analysis is M-1.
        const QStringList cab = {fecha + " 10:00:00", QString("M-%1").arg(r_.analisis + 1), QString("Suelo"),
                                 QString("Laboratorio Agroalimentario")};
        for (const QString& d : cab) v.push_back(d);
        // A braced list is evaluated from left to right, so the five ranges meet DATOV1 to DATOV5
        // in this order. The values are stored as text with a decimal comma, such as 7,35.
        for (double x : {Real(6.5, 8.5), Real(0.5, 3.0), Real(0.8, 2.5), Real(10, 60), Real(150, 600)})
            v.push_back(QString::number(x, 'f', 2).replace('.', ','));
        v.push_back(QString("ppm"));
        v.push_back(QString("ppm"));
        insAnalisis_->Inserta(v);
        ++r_.analisis;
    }

    // Notebooks and operator campaigns of every holding, and the technicians' agenda cards.
    void cuadernos(int parcelas, int ultima)
    {
        Insercion ins(bd_, "D_CUADERNOS", {"CODIGO", "ANIO", "DATO1", "DATO3", "DATO4", "DATO5", "DATO7"});
        Insercion opi(bd_, "D_OPIs", nombresReales("D_OPIs", {"CODOPI", "AÑOC", "CODAPI"}));
        Insercion agenda(bd_, "D_AGENDA", {"CODIGO", "TIPODATO", "DATO1", "DATO2"});
        // Nothing catches an error here: a refused card ends the run, whereas the notebooks below
        // pass over duplicates.
        for (const char* t : kTecnicos)
            agenda.Inserta({QString::fromUtf8(t), 2, QString::fromUtf8(t), QString("Propio Operador cualificado")});
        // Rounds up, so a last holding with fewer than eight parcels still counts: 17 parcels give
        // 3.
        const int explotaciones = (parcelas + 7) / 8;
        for (int e = 0; e < explotaciones; ++e) {
            const QString operador = QString("AN/04-%1").arg(10000 + e % 90000);
            for (int anio = ultima - 2; anio <= ultima; ++anio) {
                const QString codigo = operador + QString("-%1-%2").arg(anio % 100, 2, 10, QChar('0'))
                                                      .arg(e % 10000, 4, 10, QChar('0'));
                // Both inserts share the try block: when the notebook already exists, the
                // operator's row for that year is not attempted either.
                try {
                    ins.Inserta({codigo, anio, operador, QString("Explotación %1").arg(e + 1),
                                 QString("Titular %1").arg(e + 1), QString("Propio Operador cualificado"),
                                 QString::fromUtf8(kTecnicos[e % std::size(kTecnicos)])});
                    opi.Inserta({operador, anio, QString("No")});
                } catch (const ErrorBD& err) {
                    if (err.numero != 3022) throw;
                }
            }
        }
    }

    void clima(int ultima)
    {
        Insercion est(bd_, "ESTACIONES", {"CodProvincia", "CodEstac", "DesEstac"});
        est.Inserta({QString("04"), QString("AL02"), QString("Almería - La Cañada")});
        Insercion anios(bd_, "ESTACIONANIO", {"CodEstac", "Anio"});
        Insercion datos(bd_, "DATOS", {"CODESTAC", "ANIO", "DIAJUL", "TempMax", "TempMin", "tempmed", "Pluviom"});
        for (int anio = ultima - 2; anio <= ultima; ++anio) {
            anios.Inserta({QString("AL02"), anio});
            // Weather follows the calendar year from 1 January, whatever the campaign start, and a
            // leap year gets its day 366.
            const int dias = QDate::isLeapYear(anio) ? 366 : 365;
            for (int d = 1; d <= dias; ++d) {
                // A yearly wave that is 1 on day 200 and -1 on day 17. Maxima centre on 32 and 16
                // at those days, minima on 20 and 6, each with up to 2 of noise. Their difference
                // is 11 + estacion plus at most 4 either way, so the maximum stays at least about
                // 6 above the minimum.
                const double estacion = std::cos((d - 200) / 366.0 * 2 * 3.14159265);
                const float tmax = static_cast<float>(24 + 8 * estacion + Real(-2, 2));
                const float tmin = static_cast<float>(13 + 7 * estacion + Real(-2, 2));
                // One outcome in ten brings rain. The amount is drawn just on those days, so the
                // number of draws per day varies.
                const float lluvia = Entero(0, 9) == 0 ? static_cast<float>(Real(0.2, 25)) : 0.0f;
                datos.Inserta({QString("AL02"), anio, d, double(tmax), double(tmin), double((tmax + tmin) / 2),
                               double(lluvia)});
            }
        }
    }

    BDatos& bd_;
    QString cultivo_;
    Catalogos cat_;
    // Used when the catalogue has no entry of the kind.
    QString muestreo1_ = "F", muestreo2_ = "G", analisis_ = "SUELO";
    std::mt19937 azar_;
    int numero_ = 0;
    Perfil perfil_{};
    bool horticolas_ = false;
    int mesInicio_ = 1;
    ResumenSintetico r_;
    // Null until prepara creates them, since their columns depend on the crop's profile and on the
    // names found in the tables.
    std::unique_ptr<Insercion> insParcela_, insOpc_, insMuestreo_, insAnalisis_, insRecinto_;
};
}

// Opens no transaction of its own: on an exception, what becomes of the rows already written
// depends on the caller.
ResumenSintetico GeneraSintetico(BDatos& bd, int parcelas, const QString& cultivo, int ultimaCampania,
                                 const Catalogos& catalogos, unsigned semilla)
{
    Generador g(bd, cultivo, catalogos, semilla);
    return g.Genera(parcelas, ultimaCampania);
}

// Does not report a failed opening: with no path or a database that cannot be opened the lists
// come back empty, which Generador takes as every operation type and its default sampling and
// analysis types.
Catalogos LeeCatalogos(const QString& rutaAuxiliar)
{
    Catalogos c;
    if (rutaAuxiliar.isEmpty()) return c;
    ui::GuionUI guion;
    guion.AceptaMensajes();
    BDatos aux;
    if (!aux.Abrir(rutaAuxiliar, kClaveAuxiliar)) return c;
    // Each table is read on its own, so one that fails does not cost the others. The order by
    // NORDEN matters: Generador takes the first two samplings and the first analysis.
    auto lee = [&](const QString& tabla) {
        QStringList r;
        try {
            Recordset rs = aux.AbreStatic("SELECT TIPOMUESTREO FROM " + tabla + " ORDER BY NORDEN");
            while (!rs.Eof()) {
                r << rs["TIPOMUESTREO"].toString();
                rs.MoveNext();
            }
        } catch (const ErrorBD&) {
        }
        return r;
    };
    c.opc = lee("B_OPC");
    c.muestreos = lee("B_MUESTREOS");
    c.analisis = lee("B_ANALISIS");
    return c;
}
}
