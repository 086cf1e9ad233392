// Crop-specific corrections of the data database run by the version steps: zone lists and
// values, list clean-ups before reloads, the sugar-beet sampling layout, fixed varieties and
// products, rice flooding operations and peach species.
#include "startup/mdlActualiza.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlVariables.h"
#include "startup/mdlFuncionesPI.h"

using mdlVariables::gBDAux;

namespace {

const QString kZDatosPar = QStringLiteral("Z_DATOS_PAR");
const QString kZDatosOpc = QStringLiteral("Z_DATOS_OPC");

// Removes a whole parcel list in one statement. The code is placed between quotes as it comes, so
// it must not hold a quote itself; the callers here pass fixed codes such as P43.
void BorraListaParcela(BDatos& bd, const QString& codigo)
{
    bd.Ejecutar("DELETE * FROM Z_DATOS_PAR WHERE CODDATO = '" + codigo + "' ");
}

// Removes one numbered entry of an option list and leaves the rest of that list alone. CODDATO is
// a number in this table, so it is written without quotes. Engine errors are not caught here and
// reach the caller.
void BorraDatoOpc(BDatos& bd, const QString& tipo, int dato)
{
    bd.Ejecutar("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = '" + tipo + "' AND CODDATO = " + QString::number(dato) + " ");
}
}

void mdlActualiza::ActualizaZonasAlgodon(BDatos& bd)
{
    // The match is on the full description, so the new names, which add a final 1 or 2, are not
    // touched if these deletes run again.
    bd.Ejecutar("DELETE * FROM Z_DATOS_PAR WHERE DESCDATO = 'JA/AG/01 VEGA ALTA' ");
    bd.Ejecutar("DELETE * FROM Z_DATOS_PAR WHERE DESCDATO = 'JA/AG/02 VEGA BAJA' ");
    // The type argument stays empty because AnadeDatoLista uses it only for Z_DATOS_OPC; here P43
    // goes into CODDATO.
    for (const char* zona : {"JA/AG/01 VEGA ALTA 1", "JA/AG/02 VEGA BAJA 1", "JA/AG/03 VEGA ALTA 2", "JA/AG/04 VEGA BAJA 2"})
        AnadeDatoLista(bd, kZDatosPar, QString(), QStringLiteral("P43"), QString::fromUtf8(zona));
}

void mdlActualiza::LimpiaListasRemolacha(BDatos& bd)
{
    // These lists go out complete. This method only deletes, so filling them again is left to
    // whoever calls it.
    for (const char* p : {"P56", "P17", "P19", "P20", "P23", "P24", "P27", "P33", "P35", "P36", "P41"})
        BorraListaParcela(bd, QLatin1String(p));

    // Entries 11 and 16 of this list survive; every other number is removed.
    bd.Ejecutar("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'ANALISI' AND CODDATO <> 11 AND CODDATO <> 16 ");
    bd.Ejecutar("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = 'BIOFUMI' ");
    BorraDatoOpc(bd, "CONFYTM", 1);
    for (const char* t : {"FERTILI", "LABOREO", "MAQUINA", "RECOLEC", "RESIDGE", "RIEGO", "SIEMBRA", "SOLARIZ",
                          "TRATHA0", "REVISIO"})
        bd.Ejecutar("DELETE * FROM Z_DATOS_OPC WHERE TIPOOPC = '" + QLatin1String(t) + "' ");
    // From here on only the numbered entries leave the lists, unlike the loop above, which empties
    // each list. Other numbers under the same types stay.
    for (int d : {4, 5, 6, 15}) BorraDatoOpc(bd, "TRATFA0", d);
    for (const char* t : {"TRATFP1", "TRATFP2", "TRATFP3"})
        for (int d : {9, 11}) BorraDatoOpc(bd, QLatin1String(t), d);
    for (int d : {9, 10, 11}) BorraDatoOpc(bd, "TRATFP4", d);
}

// Moves sampling values between DATO columns in place, one UPDATE per column, so each step sees
// the result of the one before. It must run once per database: a second run would shift the 'F'
// values again and double DATO4 of type 'K' again. The columns up to DATO18 must already exist.
void mdlActualiza::RemapeaMuestreosRemolacha(BDatos& bd)
{
    auto donde = [](const char* tipo) { return QStringLiteral(" WHERE D_MUESTREOS.TIPOMUESTREO = '%1' ").arg(QLatin1String(tipo)); };
    // Copies column m into column n for one sample type. The source keeps its value until a later
    // step overwrites or empties it.
    auto mueve = [&](int n, int m, const char* tipo = "F") {
        bd.Ejecutar("UPDATE D_MUESTREOS SET D_MUESTREOS.DATO" + QString::number(n) + " = D_MUESTREOS.DATO" +
                    QString::number(m) + donde(tipo));
    };
    auto vacia = [&](int n, const char* tipo = "F") {
        bd.Ejecutar("UPDATE D_MUESTREOS SET D_MUESTREOS.DATO" + QString::number(n) + " = Null" + donde(tipo));
    };

    // Phenology 'F': each column moves to its place in the new layout, highest first so that
    // no value is overwritten before it has moved.
    for (int n = 18; n >= 13; --n) mueve(n, n - 6);
    // The old values of 12 and 11 are already in 18 and 17, so these columns can be emptied. In
    // full, old 7 to 12 go to 13 to 18, old 6 to 10, old 5 to 8 and old 1 to 4 to 2 to 5, which
    // leaves 1, 6, 7, 9, 11 and 12 as Null.
    vacia(12);
    vacia(11);
    mueve(10, 6);
    vacia(9);
    mueve(8, 5);
    vacia(7);
    vacia(6);
    // Descending order matters here too: 5 takes 4, then 4 takes 3, and so on. Going upwards would
    // spread the value of column 1 over all of them.
    for (int n = 5; n >= 2; --n) mueve(n, n - 1);
    vacia(1);

    vacia(4, "A");
    vacia(5, "A");
    vacia(1, "I");
    vacia(2, "I");
    vacia(1, "J");
    // A stored 3 becomes 6, and a Null stays Null because arithmetic on Null gives Null.
    bd.Ejecutar("UPDATE D_MUESTREOS SET D_MUESTREOS.DATO4 = D_MUESTREOS.DATO4 * 2" + donde("K"));
    // Column 6 has to be copied into 2 before it is emptied two lines below.
    mueve(2, 6, "M");
    vacia(5, "M");
    vacia(6, "M");
    vacia(1, "U");

    // Samples of types 'T' and 'S' are removed as whole rows, not just emptied.
    bd.Ejecutar("DELETE * FROM D_MUESTREOS" + donde("T"));
    bd.Ejecutar("DELETE * FROM D_MUESTREOS" + donde("S"));
}

void mdlActualiza::ActualizaVariedadesArroz(BDatos& bd, const QString& variedad, const QString& codigo,
                                            const QString& tipoSemilla)
{
    // The guard covers only the variety row. If that row is refused, control still goes on to the
    // list entry below.
    SinErrorBD([&] {
        Recordset rs = bd.AbreDynamic("SELECT * FROM Z_VARIEDADES");
        rs.AddNew();
        // Our variety list is keyed by species and variety: the rice species is named so that
        // the key is complete and a second run is refused as a duplicate.
        const struct {
            const char* campo;
            QVariant valor;
        } campos[] = {{"ESPECIE", QStringLiteral("Arroz")}, {"TIPOOPC", QStringLiteral("SIEMBRA")}, {"CODDATO", 1},
                      {"VARIEDAD", variedad},                {"CODIGO", codigo},                    {"TIPOSEMILLA", tipoSemilla}};
        for (const auto& c : campos) {
            // A column the table lacks is skipped, so the row can still be added with the fields
            // that do exist.
            if (rs.IndiceCampo(QLatin1String(c.campo)) < 0) continue;
            SinErrorBD([&] { rs[QLatin1String(c.campo)] = c.valor; });
        }
        rs.Update();
    });
    // The text "1" is turned into the number 1 by AnadeDatoLista, the same CODDATO that the
    // variety row carries.
    AnadeDatoLista(bd, kZDatosOpc, QStringLiteral("SIEMBRA"), QStringLiteral("1"), variedad);
}

void mdlActualiza::AnadeProductosCultivo(BDatos& bd)
{
    using mdlFunciones::AnadeProducto;
    using mdlFunciones::AnadeProductoPI;
    const QString cultivo = mdlVariables::gCultivo;
    // Each entry goes into the auxiliary database as well as the data database, so a later copy
    // from the auxiliary one brings the same products. Crops other than these three add nothing.
    for (BDatos* b : {&gBDAux(), &bd}) {
        if (cultivo == QLatin1String("Olivo")) {
            AnadeProductoPI(*b, "2", "GLIFOSATO + PIRAFLUFEN-ETIL",
                            "Fuente: MAPA. Autorizado en Revudeza, Plantaciones agrícolas", "SI", "1 + 4", "");
        } else if (cultivo == QLatin1String("Citricos")) {
            AnadeProductoPI(*b, "1", "METIOCARB", "Fuente: MAPA. Autorizado en Todas las especies vegetales", "SI",
                            "10", "Caracoles y babosas");
        } else if (cultivo == QLatin1String("Remolacha")) {
            AnadeProductoPI(*b, "2", "QUIZALOFOP-P-TEFURIL", "Fuente: MAPA. Autorizado en Remolacha", "SI", "", "");
        }
    }
    // The substance names repeat those of the first pass letter for letter, so a change to one has
    // to be made in both.
    for (BDatos* b : {&gBDAux(), &bd}) {
        if (cultivo == QLatin1String("Olivo")) {
            AnadeProducto(*b, "2", "GLIFOSATO + PIRAFLUFEN-ETIL", "26 + 0,17", "HALCON", "AGRODAN S.A.", "24396",
                          "No Presenta");
        } else if (cultivo == QLatin1String("Citricos")) {
            AnadeProducto(*b, "1", "METIOCARB", "1", "MESUROL 1 CEBO", "BAYER CROPSCIENCE, S.L.", "12206", "15");
            AnadeProducto(*b, "1", "METIOCARB", "4", "MESUROL 4 CEBO", "BAYER CROPSCIENCE, S.L.", "15771", "15");
        } else if (cultivo == QLatin1String("Remolacha")) {
            AnadeProducto(*b, "2", "QUIZALOFOP-P-TEFURIL", "4", "PANAREX", "CHEMTURA EUROPE LTD", "23817",
                          "No Presenta");
        }
    }
}

void mdlActualiza::LimpiaListasArroz(BDatos& bd)
{
    if (mdlVariables::gCultivo != QLatin1String("Arroz")) return;
    for (const char* p : {"P17", "P19", "P20"}) BorraListaParcela(bd, QLatin1String(p));
    // With an empty filter the whole Z_DATOS_PAR table is offered again, not just the three lists
    // deleted above. Rows the target refuses are dropped one by one.
    RefrescaLista(bd, kZDatosPar, QString());

    const struct {
        const char* tipo;
        std::initializer_list<int> datos;
    } listas[] = {
        {"ANALISI", {12, 13, 15, 25}}, {"FERTILI", {1, 2}},       {"LABORE2", {1, 3}},     {"MNJAGUA", {1}},
        {"SIEMBRA", {1, 4, 10, 6}},    {"MAQUINA", {2}},          {"TRATFA0", {4, 5, 15}}, {"TRATFP1", {9, 11}},
        {"TRATFP2", {9, 11}},          {"TRATFP3", {9, 11}},      {"TRATFP4", {9, 10, 11}},
    };
    // Deleting comes before reloading because RefrescaLista only adds rows. For SIEMBRA, entries
    // 1, 4, 10 and 6 go out, then all SIEMBRA rows of the auxiliary database are offered; the
    // varieties are copied once, in that same turn.
    for (const auto& l : listas) {
        const QString tipo = QLatin1String(l.tipo);
        for (int d : l.datos) BorraDatoOpc(bd, tipo, d);
        RefrescaLista(bd, kZDatosOpc, tipo);
        if (tipo == QLatin1String("SIEMBRA"))
            CopiaTabla(gBDAux(), bd, QStringLiteral("Z_VARIEDADES"), QStringLiteral("Z_VARIEDADES"));
    }
}

void mdlActualiza::ActualizaZonasArroz(BDatos& bd)
{
    BorraListaParcela(bd, QStringLiteral("P43"));
    RefrescaLista(bd, kZDatosPar, QStringLiteral("P43"));
    const char* nuevas[] = {"ERMITA-CANTARITA", "HATOS",           "REINA VICTORIA", "BRAZO DE LA TORRE", "LA PUEBLA",
                            "ABUNDANCIA-MINIMA", "COTOS",           "SECCIÓN 1ª",     "SECCIÓN 2ª"};
    // Parcels store the zone as text, so they must be rewritten to agree with the new list. For i
    // = 1, 'SE/AR/01 ZONA BIOLÓGICA 1' becomes 'SE/AR/01 ERMITA-CANTARITA'. The fixed 0 in the
    // prefix holds only for one-digit numbers, and the array needs one name for each i.
    for (int i = 1; i <= 9; ++i) {
        const QString zona = QStringLiteral("SE/AR/0%1 ").arg(i);
        bd.Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS.DATO43 = '" + zona + QString::fromUtf8(nuevas[i - 1]) +
                    "' WHERE D_PARCELAS.DATO43 = '" + zona + QStringLiteral("ZONA BIOLÓGICA %1").arg(i) + "' ");
    }
}

void mdlActualiza::CorrigeInundacionArroz(BDatos& bd)
{
    // ends silently
    SinErrorBD([&] {
        Recordset rs = bd.AbreDynamic("SELECT * FROM D_OPC WHERE TIPOMUESTREO = 'MNJAGUA' AND DATO1 = 'Inundación (Siembra)' ");
        // A corrected row no longer meets the query, so a second run finds only rows still to be
        // done. An error stops the loop and keeps the rows already saved.
        while (!rs.Eof()) {
            rs.Edit();
            rs["DATOCLAVE"] = QStringLiteral("Siembra");
            rs["DATO1"] = QStringLiteral("Siembra");
            rs["DATO5"] = QStringLiteral("Inundación");
            rs.Update();
            rs.MoveNext();
        }
    });
}

void mdlActualiza::ActualizaEspeciesMelocoton(BDatos& bd)
{
    BorraListaParcela(bd, QStringLiteral("P18"));
    RefrescaLista(bd, kZDatosPar, QStringLiteral("P18"));
    // DATO18 holds the species as text rather than a code, so stored parcels are respelled to
    // match the reloaded list.
    bd.Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS.DATO18 = 'Ciruelo' WHERE D_PARCELAS.DATO18 = 'CIRUELO' ");
    bd.Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS.DATO18 = 'Melocotón' WHERE D_PARCELAS.DATO18 = 'MELOCOTON' ");
    bd.Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS.DATO18 = 'Nectarino' WHERE D_PARCELAS.DATO18 = 'NECTARINO' ");
}
