// Writes the seed inputs of the fuzz targets: one valid file of each format, exported by the
// program itself from the shipped example database where it has an exporter, and the field
// files of the tests where it has none.   semillas <corpus folder>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "../tests/exchange/mobileimport/FixtureDAFE.h"
#include "Comun.h"
#include "charts/curves/mdlFicherosGrafica.h"
#include "climate/mdlClima.h"
#include "core/print/mdlGrafic.h"
#include "lists/mdlFuncionesListas.h"
#include "notebook/mdlFicheroCuadernos.h"
#include "registers/mdlAgendaFichero.h"

namespace {

QString gCorpus;

QString Ruta(const QString& objetivo, const QString& nombre)
{
    QDir().mkpath(gCorpus + "/" + objetivo);
    return gCorpus + "/" + objetivo + "/" + nombre;
}

void Escribe(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray Lineas(const QStringList& lineas)
{
    QStringEncoder enc("windows-1252");
    QByteArray b;
    for (const QString& l : lineas) b += enc.encode(l + QStringLiteral("\r\n"));
    return b;
}

QByteArray Lee(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    fuzz::Inicia();
    gCorpus = QString::fromLocal8Bit(argv[1]);
    BDatos& bd = fuzz::Datos();
    const QString tmp = fuzz::Carpeta();

    mdlFunciones::ExportaListasOpc(bd, QStringLiteral("Z_DATOS_OPC"), tmp, QStringLiteral("OPERACIONES.TXT"));
    QFile::copy(tmp + "/OPERACIONES.TXT", Ruta("listas_opc", "ejemplo"));
    mdlFunciones::ExportaListasParcela(bd, QStringLiteral("Z_DATOS_PAR"), tmp, QStringLiteral("DPARCELA.TXT"));
    QFile::copy(tmp + "/DPARCELA.TXT", Ruta("listas_parcela", "ejemplo"));
    const char* tablas[][2] = {{"PRODUCTOS_PI", "MACTIVAS.TXT"}, {"PRODUCTOS", "PRODUCTOS.TXT"}, {"LMR", "LMR.TXT"}};
    for (int i = 0; i < 3; ++i) {
        mdlFunciones::ExportaTablaProductos(bd, QString::fromLatin1(tablas[i][0]), tmp, QString::fromLatin1(tablas[i][1]));
        // the target's first byte chooses the table
        Escribe(Ruta("tablas_productos", QString::fromLatin1(tablas[i][1])),
                QByteArray(1, char(i)) + Lee(tmp + "/" + QString::fromLatin1(tablas[i][1])));
    }
    mdlFicheroCuadernos::ExportaCuadernos(bd, Ruta("cuadernos", "ejemplo"));
    mdlAgendaFichero::ExportaAgenda(bd, Ruta("agenda", "ejemplo"));

    // A station-year file of the example's first station-year with days, for both modes.
    {
        Recordset rs = bd.AbreStatic(QStringLiteral(
            "SELECT ESTACIONES.CodEstac, DesEstac, ESTACIONANIO.Anio FROM ESTACIONES, ESTACIONANIO "
            "WHERE ESTACIONES.CodEstac = ESTACIONANIO.CodEstac ORDER BY ESTACIONANIO.Anio"));
        if (!rs.Eof()) {
            const QString cod = rs[0].toString(), nom = rs[1].toString();
            const int anio = rs[2].toInt();
            const QString f = tmp + "/E.UCL";
            const int n = mdlClima::LeeTiposClima();
            mdlClima::EscribeCabeceraClima(f, n, cod, nom, QStringLiteral("41"), QStringLiteral("Sevilla"), anio);
            mdlClima::EscribeDatosClima(bd, f, n, cod, anio);
            // the head and ten days: a whole year would make every input slow
            const QByteArray dias = Lee(f).split('\n').mid(0, 3 + 2 * n + 10).join('\n') + '\n';
            Escribe(Ruta("clima_anio", "anade"), QByteArray(1, '\0') + dias);
            Escribe(Ruta("clima_anio", "reemplaza"), QByteArray(1, '\1') + dias);
        }
    }
    Escribe(Ruta("clima_red", "blancos"),
            Lineas({"FECHA   DIA  CO101TMax CO101TMin CO101Precip CO101HumMax CO101Rad CO101VVMed",
                    "           (ºC)   (ºC)   (mm)", "31/12/09 365 12.37 3.0 0.0 80 15.2 1.0",
                    "01/01/10 001 14.25 - 1,5", "03/01/10 003 10 2 0 0 1 2"}));
    Escribe(Ruta("clima_red", "tabuladores"),
            Lineas({"FECHA\tDIA\tCO101TMax\tCO101TMin\tCO101Precip", "\t\t(ºC)\t(ºC)\t(mm)",
                    "01/03/10\t060\t12.5\t3.1\t0", "02/03/10\t61\t13\t-\t2.5"}));

    // A chart with a curve of each source and an operation series, and its header.
    {
        mdlFicherosGrafica::DefinicionGrafica g;
        g.NumCurvas = 2;
        g.Curvas[1].TipoDat_C = 3;
        g.Curvas[1].Leyend_C = QStringLiteral("ALM 2012 Parcela 3");
        g.Curvas[1].CodProv_C = QStringLiteral("04");
        g.Curvas[1].CodTerm_C = QStringLiteral("013");
        g.Curvas[1].Anio_C = 2012;
        g.Curvas[1].CodParc_C = QStringLiteral("P-07");
        g.Curvas[1].CodMuestr_C = QStringLiteral("TRAMPA");
        g.Curvas[1].NoDato_C = 4;
        g.Curvas[1].Max_C = 12.5f;
        g.Curvas[2].TipoDat_C = 4;
        g.Curvas[2].Leyend_C = QStringLiteral("Almería 1111 TempMax");
        g.Curvas[2].CodTerm_C = QStringLiteral("AL01");
        g.Curvas[2].Anio_C = 1111;
        g.Curvas[2].CodMuestr_C = QStringLiteral("TempMax");
        g.Curvas[2].TipoGraf_C = 1;
        g.Curvas[2].DiaIniAcum_C = 45;
        g.Curvas[2].FechaIniAcum_C = QStringLiteral("14/02/2012");
        g.NumSeriesOpc = 1;
        g.SeriesOpc[1] = {QStringLiteral("ALM 2012 Riego"), QStringLiteral("04"), QStringLiteral("013"), 2012,
                          QStringLiteral("P-07"), QStringLiteral("RIEGO"), 3};
        g.Titulos[1] = QStringLiteral("Capturas");
        for (int h = 1; h <= 3; ++h) mdlGrafic::FuenteNormal(g.Cabeceras[h].Fuent);
        g.Cabeceras[1].Tex = QStringLiteral("Seguimiento de plagas, 2012");
        QString error;
        mdlFicherosGrafica::GuardaGrafica(Ruta("grafica", "ejemplo.GRV"), g, error);
        std::array<Cabecera, 4> lineas{};
        for (int h = 1; h <= 3; ++h) lineas[size_t(h)] = g.Cabeceras[size_t(h)];
        mdlFicherosGrafica::GuardaCabecera(Ruta("cabecera", "ejemplo.CAU"), lineas, 75);
    }

    // Field files of the mobile program, and a request file.
    Escribe(Ruta("movil", "horticolas"), QByteArray(1, '\0') + Lineas(fixdafe::FicheroHorticolas()));
    Escribe(Ruta("movil", "solicitud"),
            QByteArray(1, '\1') + Lineas({fixdafe::LineaSOL("41", "S"), fixdafe::LineaVersion(),
                                          fixdafe::LineaPRO("0001", "P"), fixdafe::LineaSER(),
                                          fixdafe::LineaEXP(fixdafe::Recinto{})}));

    // The import from another database: the header (mode, ticked parcel-campaigns) and either
    // changes to the small source database or the file itself.
    {
        const auto cab = [](int modo, int marcas) { return QByteArray(1, char(modo)) + char(marcas); };
        Escribe(Ruta("importbd", "anade"), cab(0x00, 0));
        Escribe(Ruta("importbd", "reemplaza"), cab(0x02, 0));
        Escribe(Ruta("importbd", "anade-todo"), cab(0x3c, 0));
        Escribe(Ruta("importbd", "reemplaza-todo"), cab(0x3e, 0));
        Escribe(Ruta("importbd", "reemplaza-una"), cab(0x02, 1));
        // (tables in name order: 8 D_MUESTREOS, 9 D_OPC, 11 D_PARCELAS) a quote in a parcel
        // code, a huge year, the operations without their types, a sampling row twice
        Escribe(Ruta("importbd", "cambios"), cab(0x3e, 0) + QByteArray::fromHex("000b040003" "000b050104" "09090000"
                                                                                  "07080000" "03080000"));
        const QByteArray base = fuzz::OrigenPequenio();
        Escribe(Ruta("importbd", "fichero"), cab(0x3f, 0) + base);
        Escribe(Ruta("importbd", "fichero-cortado"), cab(0x01, 0) + base.left(4096));
        Escribe(Ruta("importbd", "fichero-texto"), cab(0x03, 0) + QByteArray("No es una base de datos\r\n"));
    }
    return 0;
}
