/*
 * Turns a notebook sheet's record into the texts its special cells print, reading the row, looking
 * up other records of the database or summing them. Nulls and blank data become dashes, zeros or
 * empty text here, depending on the column. No state is kept between calls: the abbreviation and
 * class, the fertiliser slots and the rain total live with the caller and are passed by reference.
 * So the treatment kind has to be read before the treatment texts, the slots filled before they
 * are listed, and the rain months asked for before their total. The crop globals change some of
 * the texts.
 */
#include "notebook/mdlColumnasCuaderno.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "notebook/mdlCuaderno.h"
#include "notebook/mdlCuadernoSumas.h"

using namespace mdlValores;

namespace {

// A column of the row; Null when the query has no such column.
QVariant V(Recordset& fila, const QString& campo)
{
    try {
        return fila[campo].Value();
    } catch (const ErrorBD&) {
        return {};
    }
}
// A datum without value: Null, or a text with nothing but blanks (an application card stores its
// empty data as empty texts), which prints as Null does.
bool Nulo(Recordset& fila, const QString& campo)
{
    const QVariant v = V(fila, campo);
    return v.isNull() || Nz(v).trimmed().isEmpty();
}
// Gives the stored text untrimmed, so a datum of blanks comes back as blanks. Callers that print a
// dash for missing data ask Nulo first.
QString T(Recordset& fila, const QString& campo) { return Nz(V(fila, campo)); }

// Joins the three codes with hyphens, so "41", "095" and "12" give "41-095-12", the single key
// passed to LeeDatoParcelaAnio.
QString CodigoParcela(const QString& prov, const QString& term, const QString& parc)
{
    return prov + "-" + term + "-" + parc;
}
}

QString mdlColumnasCuaderno::TextoNumero(float valor) { return CStrSingle(valor); }

// ---- Treatments sheet ----

void mdlColumnasCuaderno::LeeTipoTratamiento(const QString& tipo, QString& abreviatura, int& clase)
{
    // The class does not follow the digit of the type: TRATFP4 is class 3 and TRATFP3 class 4. The
    // class picks the row of the reference table that names the data columns, so the two must not
    // be swapped.
    if (tipo == "TRAT*A0") { abreviatura = "-----"; clase = 0; }
    else if (tipo == "TRATFP1") { abreviatura = "Insec"; clase = 1; }
    else if (tipo == "TRATFP2") { abreviatura = "Fungi"; clase = 2; }
    else if (tipo == "TRATFP4") { abreviatura = "Herbi"; clase = 3; }
    else if (tipo == "TRATFP3") { abreviatura = "Otras"; clase = 4; }
}

void mdlColumnasCuaderno::TipoTratamientoFila(Recordset& fila, QString& abreviatura, int& clase)
{
    const QString tipo = T(fila, "TIPOMUESTREO");
    // The test looks at the ending only, so "TRAT*A0" is caught here too and shows the row's DATO4
    // instead of the dashes LeeTipoTratamiento would give.
    if (tipo.endsWith("A0")) {
        abreviatura = T(fila, "DATO4");
        clase = 0;
    } else {
        // A type not known there leaves both arguments as they came, so a caller that reuses its
        // variables from row to row carries the previous kind over.
        LeeTipoTratamiento(tipo, abreviatura, clase);
    }
}

// Mid counts from 1, so the number starts at the second character: "T3" gives 3.
int mdlColumnasCuaderno::NumColumnaTratam(const QString& codDato) { return static_cast<int>(Val(Mid(codDato, 2))); }

QString mdlColumnasCuaderno::TextoTratam(BDatos& bd, Recordset& fila, const QString& codDato,
                                         const QString& abreviatura, const QString& primero,
                                         const QString& segundo)
{
    if (codDato == "TIPOTRATAM") {
        // Only "Otras" is too vague to print, and is replaced by a short form of DATO2.
        if (abreviatura != "Otras") return abreviatura;
        if (Nulo(fila, "DATO2")) return {};
        const QString d2 = T(fila, "DATO2");
        // The first letter stays as stored and the next four go to lower case: "ACARICIDA" gives
        // "Acari.".
        return Left(d2, 1) + LCase(Mid(d2, 2, 4)) + ".";
    }
    if (codDato == "NoREGISTRO") {
        if (Nulo(fila, "DATO3")) return {};
        // The catalogue row of the line's active substance when the trade name has several; a
        // name the catalogue holds once takes that row; none when no row can be told.
        const QString materia = T(fila, "DATO4");
        // Declared outside the lambda so that it is still empty, and prints as nothing, when no
        // row settles the number.
        QString r;
        SinErrorBD([&] {
            Recordset rs = bd.AbreStatic("SELECT NoREGISTRO, MATERIA_ACTIVA FROM PRODUCTOS WHERE NOMBRE_COMERCIAL = " +
                                         mdlSQL::Texto(T(fila, "DATO3")));
            // Counts the rows that did not match the substance; a match leaves the loop before it
            // is counted.
            int filas = 0;
            QString unica;
            for (; !rs.Eof(); rs.MoveNext(), ++filas) {
                const QString registro = Nz(rs["NoREGISTRO"].Value());
                if (Nz(rs["MATERIA_ACTIVA"].Value()).compare(materia, Qt::CaseInsensitive) == 0) {
                    r = registro;
                    // Leaves the lambda only; the function goes on to return r.
                    return;
                }
                unica = registro;
            }
            // A single catalogue row is taken even if its substance differs from DATO4. With two
            // or more rows and no match the choice would be a guess, so r stays empty.
            if (filas == 1) r = unica;
        });
        return r;
    }
    QString texto;
    if (primero == "-") {
        // The blank counts as text, so a column set to show nothing prints empty instead of the
        // "---" given at the end.
        texto = " ";
    } else if (primero == "CONDAPLIC") {
        // Both labels are printed even when their data are missing. With DATO16 "3" and no DATO17
        // the text reads "* Presión: 3 Kg/cm² / Velocidad:" followed by a dash.
        texto = "* Presión: ";
        texto += Nulo(fila, "DATO16") ? QString(" - ") : T(fila, "DATO16") + " Kg/cm²";
        texto += " / Velocidad: ";
        texto += Nulo(fila, "DATO17") ? QString(" - ") : T(fila, "DATO17") + " Km/h";
    } else if (primero == "CONDAPLIC2") {
        texto = "* Sistema antideriva: ";
        texto += Nulo(fila, "DATO18") ? QString(" - ") : T(fila, "DATO18");
    } else if (!Nulo(fila, primero)) {
        texto = T(fila, primero);
        if (mdlVariables::gCultivo == "Arroz" && primero == "DATO1" && !Nulo(fila, "DATO9") &&
            !Trim(T(fila, "DATO9")).isEmpty())
            texto = T(fila, primero) + ", " + T(fila, "DATO9");
    }
    if (segundo != "-" && !Nulo(fila, segundo)) {
        // DATO8 is joined with a blank and other columns with a comma: "3" followed by "kg" gives
        // "3 kg" from DATO8 but "3, kg" from DATO7.
        const QString sep = (segundo != "DATO8" && !texto.isEmpty()) ? QStringLiteral(", ") : QStringLiteral(" ");
        texto += sep + T(fila, segundo);
    }
    return texto.isEmpty() ? QStringLiteral("---") : texto;
}

// ---- Fertiliser slots ----

void mdlColumnasCuaderno::LeeFertilizacionesParcela(BDatos& bd, const QString& codProvincia,
                                                    const QString& codTermino, const QString& codParcela,
                                                    int anio, const QString& campo1, const QString& campo2,
                                                    HuecosFertil& huecos)
{
    // Emptied before the query, so slots of the previous parcel cannot show up in this one.
    huecos = HuecosFertil{};
    // the slots not filled stay empty
    SinErrorBD([&] {
        // campo1 and campo2 go into the query as column names, so they must be columns of D_OPC.
        // The grouping merges applications with the same two data on the same DIAJES, which then
        // take one slot together.
        Recordset rs = bd.AbreStatic("SELECT " + campo1 + ", " + campo2 + ", DIAJES FROM D_OPC " +
                                     "WHERE CODPROVINCIA = " + mdlSQL::Texto(codProvincia) + " " +
                                     "AND CODTERMINO = " + mdlSQL::Texto(codTermino) + " " + "AND CAMPAÑA = " +
                                     QString::number(anio) + " " + "AND CODPARCELA = " +
                                     mdlSQL::Texto(codParcela) + " " + "AND TIPOMUESTREO = 'FERTILI' " +
                                     "GROUP BY " + campo1 + ", " + campo2 + ", DIAJES " + "ORDER BY DIAJES ASC ");
        int n = 0;
        // n counts filled slots, not rows read: a row with a Null campo1 is passed over without
        // using a slot. Rows Null, A, B fill the first two slots with A and B.
        for (; !rs.Eof() && n < 3; rs.MoveNext()) {
            const QVariant v1 = rs[campo1].Value();
            if (v1.isNull()) continue;
            const QVariant v2 = rs[campo2].Value();
            huecos.primero[n] = CStr(v1);
            huecos.segundo[n] = v2.isNull() ? QStringLiteral("---") : CStr(v2);
            ++n;
        }
    });
}

QStringList mdlColumnasCuaderno::TextosFertili(const HuecosFertil& huecos, int esCodigo)
{
    QStringList r;
    // Three texts are returned even for empty slots, so each application keeps its own text line.
    // Any esCodigo other than 1 gives the second texts.
    for (int k = 0; k < 3; ++k) r << (esCodigo == 1 ? huecos.primero[k] : huecos.segundo[k]);
    return r;
}

// ---- Monthly sums ----

QStringList mdlColumnasCuaderno::TextosSumaOpc(const ContextoFila& c, const QString& codDato, int iniCaract,
                                               int mesPrimero, const QString& estacion, float& totalLluvia)
{
    int desde = 0, hasta = 0;
    // The month number can go past 12: column 5 of a sheet starting in month 10 asks for 10 + 5 -
    // 1 = 14.
    mdlCampania::LimitesMes(iniCaract + mesPrimero - 1, c.anio, desde, hasta);
    if (c.ficha == "RIEGO") {
        // The total column passes 0 as its lower limit instead of the start of a month; the upper
        // limit stays as LimitesMes gave it.
        if (iniCaract == 13) desde = 0;
        return {TextoNumero(mdlCuaderno::SumaTempOPC(*c.bd, "RIEGO", c.codProvincia, c.codTermino, c.codParcela,
                                                     c.anio, desde, hasta, codDato))};
    }
    if (c.ficha == "FERTILI") {
        if (iniCaract == 13) desde = 0;
        QStringList r;
        // The three columns are fixed, so codDato plays no part on this sheet.
        for (const char* col : {"DATO7", "DATO8", "DATO9"})
            r << TextoNumero(mdlCuaderno::SumaTempOPC(*c.bd, "FERTILI", c.codProvincia, c.codTermino,
                                                      c.codParcela, c.anio, desde, hasta, col));
        return r;
    }
    if (c.ficha == "LLUVIA") {
        const QString tDesde = QString::number(desde), tHasta = QString::number(hasta);
        // The limits are read as a four-digit year followed by a three-digit day: 2005032 is day
        // 32 of 2005. The year comes from the lower limit and serves for both days.
        const int anio = static_cast<int>(Val(Left(tDesde, 4)));
        const int diaIni = static_cast<int>(Val(Right(tDesde, 3)));
        const int diaFin = static_cast<int>(Val(Right(tHasta, 3)));
        // The total is not queried but taken from what the month columns of this row have added
        // up. The caller must therefore ask for the months first and set totalLluvia back to zero
        // for each row.
        const float valor = iniCaract < 13 ? mdlCuaderno::SumaLluvia(*c.bd, estacion, anio, diaIni, diaFin)
                                           : totalLluvia;
        // A negative sum stands for no value: it prints dashes and must not reach the running
        // total, which it would lower.
        if (valor < 0) return {QStringLiteral("---")};
        if (iniCaract < 13) totalLluvia += valor;
        return {TextoNumero(valor)};
    }
    return {QStringLiteral("-")};
}

// ---- Computed columns ----

QString mdlColumnasCuaderno::TextoCalculado(const ContextoFila& c, Recordset& fila, const QString& codDato,
                                            bool& calculada)
{
    using namespace mdlVariables;
    // Set first so that every early return below counts as computed; only falling through to the
    // end clears it.
    calculada = true;
    BDatos& bd = *c.bd;
    if (codDato == "BLANCO") return QStringLiteral("-");
    if (codDato == "DIAJUL_I")
        return mdlCuaderno::FechaSiembraAgua(bd, c.codProvincia, c.codTermino, c.codParcela, c.anio, 1);
    if (codDato == "NIVLASER") return mdlFunciones::FechaUltimoLABORE2(bd, c.codProvincia, c.codTermino, c.codParcela);
    // The term code is taken from the row here, not from the context.
    if (codDato == "SR_REMOL")
        return mdlFunciones::LeeDatoParcelaAnio(bd, CodigoParcela(c.codProvincia, T(fila, "CODTERMINO"), c.codParcela),
                                                c.anio, "DATO19");
    if (codDato == "ACLAREO")
        return mdlFunciones::LeeDatoOpcParcela(bd, c.codProvincia, c.codTermino, c.codParcela, c.anio, "ACLAREO",
                                               "DATO3", 1);
    if (codDato == "DATOVT" || codDato == "DATOVT2") return QStringLiteral("-");
    // CODIGOPT is split around its seventh character, which neither column prints: "123456-789"
    // gives "123456" here and "789" in CPT_PPR.
    if (codDato == "CPT_PM") return Left(T(fila, "CODIGOPT"), 6);
    if (codDato == "CPT_PPR") return Mid(T(fila, "CODIGOPT"), 8);
    if (codDato == "PRODEST")
        return mdlFunciones::LeeDatoOpcCampania(bd, T(fila, "CODIGOPT"), c.anio, "PREVREC", c.campoAux2, 1);
    if (codDato == "PRODFIN") {
        // Required by the call; the count is not used.
        int cuenta = 0;
        return TextoNumero(mdlFunciones::SumaDatoOpc(bd, "RECOLEC", c.campoAux3, T(fila, "CODIGOPT"), c.diaJesDesde,
                                                     c.diaJesHasta, cuenta));
    }
    if (codDato == "CULT3CAMP")
        return mdlFunciones::LeeDatoParcelaAnio(
            bd, CodigoParcela(T(fila, "CODPROVINCIA"), T(fila, "TERMCATAS"), T(fila, "CODPARCELA")), c.anio, "DATO41");
    if (codDato == "UFNPK") {
        // A missing figure prints as 0 so the three places keep their meaning: 100, nothing and 50
        // give "100 / 0 / 50".
        const QString n = Nulo(fila, "DATO7") ? QStringLiteral("0") : T(fila, "DATO7");
        const QString p = Nulo(fila, "DATO8") ? QStringLiteral("0") : T(fila, "DATO8");
        const QString k = Nulo(fila, "DATO9") ? QStringLiteral("0") : T(fila, "DATO9");
        return n + " / " + p + " / " + k;
    }
    if (codDato == "DOSISUI" || codDato == "CANTUI") {
        // Each column pairs a value with its unit: DATO6 with DATO17, or DATO4 with DATO5. The
        // unit is added even when the value is missing and prints as a dash.
        const QString valor = codDato == "DOSISUI" ? "DATO6" : "DATO4";
        const QString unidad = codDato == "DOSISUI" ? "DATO17" : "DATO5";
        QString texto = Nulo(fila, valor) ? QStringLiteral("-") : T(fila, valor);
        if (!Nulo(fila, unidad)) texto += " " + T(fila, unidad);
        return texto;
    }
    if (codDato == "NOMPROVINCIA")
        return mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", T(fila, "CODPROV"), {}, {}, 0,
                                     "DESCPROVINCIA");
    if (codDato == "NOMTERMINO") {
        const QString prov = T(fila, "CODPROV");
        // An empty province would compare the number 0 instead of the text.
        return mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", T(fila, "CODTERM"), "CODPROVINCIA",
                                     prov.isEmpty() ? QStringLiteral(" ") : prov, 0, "DESCTERMINO");
    }
    if (codDato == "CULTIVO") return gCultivo == "Melocoton" ? QStringLiteral("FR. de Hueso") : gDescCultivo;
    if (codDato == "ESPECIE") {
        // Without a species column for this crop, the crop's description stands in. Otherwise the
        // number names the column: 3 reads DATO3.
        if (gNumDatoEspecie <= 0) return gDescCultivo;
        const QString col = "DATO" + QString::number(gNumDatoEspecie);
        return Nulo(fila, col) ? QStringLiteral("-") : T(fila, col);
    }
    if (c.ficha == "LABORE*" && gCultivo == "Arroz" && codDato.startsWith("DATO")) {
        // Hand-weeding records keep their data in other columns than the rest of the sheet, so
        // they are moved: column DATO3 shows the record's DATO1, and column DATO5 its DATO3 and
        // DATO2, as in "40 / 2 peonadas/Ha". The remaining DATO columns print dashes.
        if (T(fila, "TIPOMUESTREO") == "ESCARDA") {
            if (codDato == "DATO1") return QStringLiteral("Escarda manual");
            if (codDato == "DATO3") return Nulo(fila, "DATO1") ? QStringLiteral("---") : T(fila, "DATO1");
            if (codDato == "DATO5") {
                QString texto = Nulo(fila, "DATO3") ? QStringLiteral("---") : T(fila, "DATO3");
                if (!Nulo(fila, "DATO2")) texto += " / " + T(fila, "DATO2") + " peonadas/Ha";
                return texto;
            }
            return QStringLiteral("---");
        }
        // Other rice labours show the column itself, but still count as computed, so that a
        // missing datum prints as a dash.
        return Nulo(fila, codDato) ? QStringLiteral("-") : T(fila, codDato);
    }
    calculada = false;
    return {};
}

QList<mdlColumnasCuaderno::ElementoAnalisis> mdlColumnasCuaderno::ElementosAnalisis(Recordset& fila)
{
    // The position depends on the element's number, not on how many came before: if element 2 is
    // missing, element 3 still goes to position 7 and the line between stays free.
    static const int posiciones[8] = {1, 4, 7, 1, 4, 7, 1, 4};
    QList<ElementoAnalisis> r;
    int filaExtra = 0;
    auto NzG = [&](const QString& campo) { return Nulo(fila, campo) ? QStringLiteral("--") : T(fila, campo); };
    for (int h = 1; h <= 8; ++h) {
        // DATOT1 to DATOT8 decide whether an element exists; without that datum its other three
        // texts are dropped as well.
        if (Nulo(fila, "DATOT" + QString::number(h))) continue;
        if (h == 4 || h == 7) ++filaExtra;
        ElementoAnalisis e;
        e.elemento = h;
        e.posicion = posiciones[h - 1];
        e.filaExtra = filaExtra;
        e.textos[0] = T(fila, "DATOT" + QString::number(h));
        // The four texts of an element lie eight columns apart in DATOT, with the third in DATOV:
        // element 5 takes DATOT5, DATOT13, DATOV5 and DATOT21.
        e.textos[1] = NzG("DATOT" + QString::number(h + 8));
        e.textos[2] = NzG("DATOV" + QString::number(h));
        e.textos[3] = NzG("DATOT" + QString::number(h + 16));
        r << e;
    }
    return r;
}
