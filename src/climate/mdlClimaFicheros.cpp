// Writing the station-year climate files (.UCL).
#include <QDate>

#include "climate/FicheroSecuencial.h"
#include "climate/mdlClima.h"
#include "core/BDatos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/ui/Prompts.h"

// Writes the climate data of a station-year as comma-separated text in two passes over one path.
// EscribeCabeceraClima overwrites the file with its head, then EscribeDatosClima appends the day
// lines, so the head goes first. Both need the same n: the head states it, and each day line
// carries that many values after the day. TextoValorClima turns a stored value into text, with -99
// for Null or anything not numeric, so that no position is left out.
QString mdlClima::TextoValorClima(const QVariant& v)
{
    if (v.isNull()) return QStringLiteral("-99");
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) return QStringLiteral("-99");
    // A float widened to double shows its binary error: 12.3 turns into 12.30000019. Printing it
    // as "12.30" and reading that back gives 12.3.
    const float r = mdlStdModulo::Redondea(static_cast<float>(d), 2);
    // the single value as it shows with two decimals
    return ItemNumero(QString::number(double(r), 'f', 2).toDouble());
}

int mdlClima::EscribeCabeceraClima(const QString& ruta, int n, const QString& codEstacion, const QString& nomEstacion,
                                   const QString& codProvincia, const QString& nomProvincia, int anio,
                                   int* errorSistema)
{
    const QDate hoy = QDate::currentDate();
    EscritorSecuencial f;
    const auto falla = [&] {
        if (errorSistema) *errorSistema = f.ErrorSistema();
        return 0;
    };
    if (!f.Abre(ruta)) return falla();
    f.Linea(QStringList{QString::number(hoy.day()), QString::number(hoy.month()), QString::number(hoy.year()),
                        ItemTexto(kEtiquetaClima), ItemTexto(kVersionClima)}
                .join(QLatin1Char(',')));
    f.Linea(QStringList{ItemTexto(codProvincia), ItemTexto(nomProvincia), ItemTexto(nomEstacion),
                        ItemTexto(codEstacion), QString::number(anio)}
                .join(QLatin1Char(',')));
    f.Linea(QString::number(n));
    // Two lines go out for every i even when the catalogue is shorter than n (as empty entries),
    // so the lines always match the count above.
    for (int i = 1; i <= n; ++i) {
        const size_t k = size_t(i);
        f.Linea(ItemTexto(k < gDesDatosClima.size() ? gDesDatosClima[k] : QString()));
        f.Linea(k < gCodDatosClima.size() ? gCodDatosClima[k] : QString());
    }
    return f.Cierra() ? 1 : falla();
}

int mdlClima::EscribeDatosClima(BDatos& bd, const QString& ruta, int n, const QString& codEstacion, int anio,
                                int* errorSistema)
{
    Recordset rs = bd.AbreStatic("SELECT * FROM DATOS " + QStringLiteral("WHERE CODESTAC = ") + mdlSQL::Texto(codEstacion) +
                                 " " + "AND ANIO = " + QString::number(anio) + " " + "ORDER BY DIAJUL ASC ");
    // Tested before the file is opened, so a station-year without days leaves it untouched.
    if (rs.Eof()) {
        ui::MsgBox(QStringLiteral("Error al abrir Tabla datos dia"), ui::vbExclamation);
        rs.Close();
        return 0;
    }
    // position of each catalogue column in DATOS; -1 when the table lacks it
    std::vector<int> columnas(size_t(n) + 1, -1);
    // Looked up once, not per row. With n = 2 and the second column missing, every day line ends
    // in -99.
    for (int i = 1; i <= n; ++i)
        if (size_t(i) < gCodDatosClima.size()) columnas[size_t(i)] = rs.IndiceCampo(gCodDatosClima[size_t(i)]);
    const int colDia = rs.IndiceCampo(QStringLiteral("DIAJUL"));

    EscritorSecuencial f;
    if (!f.Abre(ruta, Apertura::Anade)) {
        rs.Close();
        if (errorSistema) *errorSistema = f.ErrorSistema();
        return -1;
    }
    int dias = 0;
    while (!rs.Eof()) {
        QStringList items{QString::number(mdlValores::CLng(rs[colDia].Value()))};
        for (int i = 1; i <= n; ++i) {
            const int c = columnas[size_t(i)];
            items << (c < 0 ? QStringLiteral("-99") : TextoValorClima(rs[c].Value()));
        }
        f.Linea(items.join(QLatin1Char(',')));
        ++dias;
        rs.MoveNext();
    }
    rs.Close();
    // The count stands only if the close succeeds; otherwise the result is -1, however many lines
    // were handed over.
    if (f.Cierra()) return dias;
    if (errorSistema) *errorSistema = f.ErrorSistema();
    return -1;
}
