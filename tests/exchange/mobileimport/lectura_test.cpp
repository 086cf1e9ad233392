// Reading the mobile and request field files into the import window's lists.
#include "FixtureDAFE.h"

using namespace fixdafe;
using mdlImpDAFE::ValoresVentana;

namespace {

// Returns the result of the reading and leaves the message script to the caller, because several
// tests here check which messages appear. The script must therefore exist before this is called.
bool Lee(Entorno& e, ValoresVentana& v, const QStringList& lineas)
{
    v.RutaFichero = e.Ruta("fichero.txt");
    EscribeFichero(v.RutaFichero, lineas);
    return mdlImpDAFE::LeeFicheroDAFE(v);
}

}  // namespace

TEST(LecturaDAFE, FicheroCompletoDeHorticolas)
{
    Entorno e(10);
    ui::GuionUI guion;
    ValoresVentana v;
    ASSERT_TRUE(Lee(e, v, FicheroHorticolas()));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();

    // Applicant.
    EXPECT_EQ(v.lblNombreOPI, "JUAN PÉREZ GÓMEZ");
    // The indexes of lblAgOPI checked here are 4 for the NIF, 5 for address and postcode joined
    // with " / ", 6 and 7 for the two place names, and 11 for the mail.
    EXPECT_EQ(v.lblAgOPI[4], "12345678Z");
    EXPECT_EQ(v.lblAgOPI[5], "CALLE REAL 1 / 41001");
    EXPECT_EQ(v.lblAgOPI[6], "Sevilla");
    EXPECT_EQ(v.lblAgOPI[7], "Sevilla");
    EXPECT_EQ(v.lblAgOPI[11], "juan@ejemplo.es");
    // The region is not compared with the file's text but looked up from province 41; it later
    // becomes the first part of the operator code.
    EXPECT_EQ(v.lblCA, "01");
    EXPECT_EQ(v.txtCod[1], "41");
    EXPECT_EQ(v.txtCod[2], "");   // typed by the user in this mode
    EXPECT_EQ(v.lblProvincia, "Sevilla");
    EXPECT_EQ(v.EmpresaControl, "ECC01");
    EXPECT_EQ(v.lblEcc, "Agrocolor, S.L.");
    EXPECT_EQ(v.lblCodAPI, "No");

    // Producers, sorted by name; the applicant stands as producer K0000.
    EXPECT_EQ(Claves(v.lvwProd), QStringList({"K0002", "K0001", "K0000"}));
    EXPECT_EQ(Fila(v.lvwProd[0]), "ANA LÓPEZ RUIZ|28000000A|Sevilla|Aguadulce|CTRA. N-IV KM 5 / 41700|955111111|"
                                  "955111112|ANA|LÓPEZ|RUIZ");
    EXPECT_EQ(Fila(v.lvwProd[2]), "JUAN PÉREZ GÓMEZ|12345678Z|Sevilla|Sevilla|CALLE REAL 1 / 41001|954000000|"
                                  "954000001|JUAN|PÉREZ|GÓMEZ");

    EXPECT_EQ(Filas(v.lvwServ),
              QStringList({"MARTÍN SANZ, LUIS|30000000B|Consultoría o Empresa Externa|AGROASESORES SL|B41999999"}));
    // Units share the "K" plus code form of key: unit U001 is stored as KU001. A producer's key
    // finds nothing here and value() returns an empty text.
    EXPECT_EQ(v.UnidadesHC.value("K0001"), QString());
    EXPECT_EQ(v.UnidadesHC.value("KU001"), "INVERNADEROS NORTE");

    // Enclosures sorted by their sort key: the olive one (crop 02) first.
    ASSERT_EQ(v.lvwExpl.Cuenta(), 4);
    // The keys number the enclosures as they come in the file, while the rows are sorted: the
    // olive enclosure was read third and stands first.
    EXPECT_EQ(Claves(v.lvwExpl), QStringList({"K3", "K1", "K2", "K4"}));
    // The last but one column is the sort key: crop 02, producer 0002, order 0000000001 and the
    // enclosure code, run together after "K". The fixed widths are what make sorting it as text
    // put producers and orders in sequence.
    EXPECT_EQ(Fila(v.lvwExpl[0]), "ANA LÓPEZ RUIZ|0000000001|OLIVAR|Sevilla|Alanís|005-00020-01||0,25|"
                                  "MARTÍN SANZ, LUIS|INVERNADEROS NORTE|OLIVAR|K0001|"
                                  "K020002000000000141-002-005-00020-01|41-002-005-00020-01-B");
    // Hectares become square metres for vegetables; the sub-enclosure gets its zero.
    EXPECT_EQ(v.lvwExpl[1].Col(6), "05");
    EXPECT_EQ(v.lvwExpl[1].Col(7), "15000");
    EXPECT_EQ(v.lvwExpl[2].Col(7), "2500");
    EXPECT_EQ(v.lvwExpl[2].Col(6), "");
    EXPECT_EQ(v.lvwExpl[3].Col(7), "300");   // square metres stay for vegetables
    // Columns 14 to 16 hold the species of cycles 1 to 3: parcel A has its crop in the third,
    // parcel C in the first.
    EXPECT_EQ(v.lvwExpl[1].Col(16), "Tomate");
    EXPECT_EQ(v.lvwExpl[3].Col(14), "Tomate");
    // The warning shows because the file mixes olive and vegetables.
    EXPECT_TRUE(v.lblMensaje1Visible);

    // Parcels: one per parcel code, totals by producer and order number.
    ASSERT_EQ(v.lvwParc.Cuenta(), 3);
    // Parcel keys follow the place of the parcel's first enclosure in the sorted list: olive 1st,
    // A 2nd (covering 2 and 3), C 4th. The rows are then ordered by producer name, which moves C
    // ahead of A.
    EXPECT_EQ(Claves(v.lvwParc), QStringList({"K1", "K4", "K2"}));
    // Both of Ana's rows show 300,25 because the total joins producer 0002 and order 0000000001:
    // 0,25 of olive plus 300 of vegetables. This row has no "S" in column 12, unlike the two of
    // the window's crop, and is the one the import leaves out.
    EXPECT_EQ(Fila(v.lvwParc[0]), "ANA LÓPEZ RUIZ|0000000001|OLIVAR|Sevilla|Alanís|41-002-005-00020-01-B|300,25|"
                                  "MARTÍN SANZ, LUIS|INVERNADEROS NORTE|OLIVAR|K0001|0002");
    EXPECT_EQ(v.lvwParc[0].Icono, 3);
    EXPECT_EQ(Fila(v.lvwParc[1]), "ANA LÓPEZ RUIZ|0000000001|INVERNADERO|Sevilla|Alanís|41-002-006-00030-01-C|300,25|"
                                  "MARTÍN SANZ, LUIS|INVERNADEROS NORTE|HORTICOLAS|K0001|0002|S|Tomate");
    EXPECT_EQ(Fila(v.lvwParc[2]), "HORTALIZAS D'OR SL|0000000001|FINCA NORTE|Sevilla|Aguadulce|41-001-002-00010-01-A|"
                                  "17500|MARTÍN SANZ, LUIS|INVERNADEROS NORTE|HORTICOLAS|K0001|0001|S|||Tomate");
    // The icons checked are the crop code plus one: 3 for crop 02, 11 for crop 10 and, in the
    // ATRIA test, 15 for crop 14.
    EXPECT_EQ(v.lvwParc[2].Icono, 11);

    // The first parcel is chosen and its enclosures listed.
    EXPECT_EQ(v.ParcelaSeleccionada, 0);
    EXPECT_EQ(v.lblParcelaSel, "Relación de Recintos para el Productor: ANA LÓPEZ RUIZ  Parcela: OLIVAR");
    EXPECT_EQ(Filas(v.lvwRecin), QStringList({"Sevilla|Alanís|41-002-005-00020-01||0,25"}));
    // Choosing a row replaces the enclosure list with that parcel's: the olive one disappears and
    // the two of parcel A come in.
    mdlImpDAFE::lvwParc_ItemClick(v, 2);
    EXPECT_EQ(Claves(v.lvwRecin), QStringList({"K1", "K2"}));
    EXPECT_EQ(Filas(v.lvwRecin), QStringList({"Sevilla|Aguadulce|41-001-002-00010-01|05|15000",
                                              "Sevilla|Aguadulce|41-001-002-00010-02||2500"}));

    EXPECT_EQ(v.lblCuenta[2], "Productores: 3");
    EXPECT_EQ(v.lblCuenta[3], "Parcelas Agrícolas: 3");
    EXPECT_EQ(v.lblCuenta[4], "Servicio técnico: 1");
    EXPECT_EQ(v.lblCuenta[5], "Recintos Sigpac: 4");

    // A second file of one crop clears the first one and hides the mixed-crop warning.
    QStringList solo = FicheroHorticolas();
    // The index counts the lines of FicheroHorticolas from zero, so adding or moving lines in that
    // fixture means changing it here.
    solo.removeAt(10);   // the olive enclosure
    // The same ValoresVentana is read into again, so rows left from the first file would show in
    // the counts below: 4 enclosures less one, 3 parcels less one.
    ASSERT_TRUE(Lee(e, v, solo));
    EXPECT_FALSE(v.lblMensaje1Visible);
    EXPECT_EQ(v.lvwExpl.Cuenta(), 3);
    EXPECT_EQ(v.lvwParc.Cuenta(), 2);
}

TEST(LecturaDAFE, FicherosRechazados)
{
    const QString estructura = "La estructura del fichero no es correcta";
    const QString versionDAFE = "El fichero debe ser de la versión 2.0.2 a 3.0.1";
    // Only part of the message, which is why the texts are compared with contains() and not for
    // equality.
    const QString versionATRIA = "solo admite ficheros del programa de solicitud de ATRIAS de la versión 1.0.5 ó 1.0.6";
    struct Caso {
        const char* nombre;
        int cultivo;
        QStringList lineas;
        QString mensaje;
    };
    Recinto sinProductor;
    sinProductor.productor = "0009";
    Recinto sinTecnico;
    sinTecnico.tecnico = "0007";
    // The version is taken from a fixed position, so a valid 3.0.1 moved to either side is
    // refused. A version valid for the other kind of file is refused too, with the message that
    // names the range of the current crop. Missing lines, undeclared codes and repeated producers
    // give the structure message.
    const std::vector<Caso> casos = {
        {"primera línea sin SOL", 10, {"XOL", LineaVersion(), LineaPRO("0001", "A")}, estructura},
        {"fichero vacío", 10, {}, estructura},
        {"sin línea de versión", 10, {LineaSOL()}, estructura},
        {"versión desplazada a la izquierda", 10, {LineaSOL(), "VER3.0.1", LineaPRO("0001", "A")}, versionDAFE},
        {"versión desplazada a la derecha", 10, {LineaSOL(), "VER  3.0.1"}, versionDAFE},
        {"versión ATRIA en hortícolas", 10, {LineaSOL(), LineaVersion("1.0.6")}, versionDAFE},
        {"versión DAFE en dehesa", 14, {LineaSOL(), LineaVersion("2.0.5")}, versionATRIA},
        {"recinto de productor no declarado", 10,
         {LineaSOL(), LineaVersion(), LineaPRO("0001", "A"), LineaSER(), LineaEXP(sinProductor)}, estructura},
        {"recinto de técnico no declarado", 10,
         {LineaSOL(), LineaVersion(), LineaPRO("0001", "A"), LineaSER(), LineaEXP(sinTecnico)}, estructura},
        {"productor repetido", 10,
         {LineaSOL(), LineaVersion(), LineaPRO("0001", "A"), LineaPRO("0001", "B")}, estructura},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e(c.cultivo);
        ui::GuionUI guion;
        guion.AceptaMensajes();
        ValoresVentana v;
        v.Modo = c.cultivo == 14 ? "ATRIA" : "DAFE";
        // A row planted as if left by an earlier reading: a refused file must still empty the
        // lists, not leave the old contents on screen.
        v.lvwProd.Anade("KVIEJO", "de una lectura anterior");
        EXPECT_FALSE(Lee(e, v, c.lineas));
        // ASSERT, because last() on an empty list must not be reached.
        ASSERT_FALSE(guion.Textos().isEmpty());
        EXPECT_TRUE(guion.Textos().last().contains(c.mensaje)) << guion.Textos().last().toStdString();
        EXPECT_EQ(v.lvwProd.Cuenta(), 0);
        EXPECT_EQ(v.lvwExpl.Cuenta(), 0);
        EXPECT_EQ(v.lvwParc.Cuenta(), 0);
    }
}

TEST(LecturaDAFE, MinusculasEnLaCabeceraYVersionDeDehesaAceptadas)
{
    Entorno e(14);
    ui::GuionUI guion;
    ValoresVentana v;
    v.Modo = "ATRIA";
    // mid(3) keeps the rest of the line in its positions, so only the case of the mark changes.
    // The two lines alone are enough for a successful reading.
    EXPECT_TRUE(Lee(e, v, {"sol" + LineaSOL().mid(3), LineaVersion("1.0.5")}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    // In ATRIA mode neither the control company nor the applicant-producer is taken, and
    // the internal code is the NIF's last five digits.
    EXPECT_EQ(v.lvwProd.Cuenta(), 0);
    EXPECT_EQ(v.lblCodAPI, "");
    // 12345678Z without its letter ends in 45678.
    EXPECT_EQ(v.txtCod[2], "45678");
}

TEST(LecturaDAFE, ProvinciaDeSolicitudErronea)
{
    // Province codes run from 01 to 52, so 53 is just past the end; the others are a zero with a
    // blank and a missing code.
    for (const QString& prov : {QString("53"), QString("0 "), QString("")}) {
        SCOPED_TRACE(prov.toStdString());
        Entorno e(10);
        ui::GuionUI guion;
        guion.MsgBox("Error al leer Código Provincia");
        ValoresVentana v;
        QStringList f = FicheroHorticolas();
        f[0] = LineaSOL(prov);
        // The wrong province does not stop the reading: it shows a message and leaves the
        // applicant's data empty.
        ASSERT_TRUE(Lee(e, v, f));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
        // The style is compared as a whole number, so a button or another icon added to the
        // message would fail. value(0) gives a default entry if nothing was shown, and the check
        // fails without reading past the end.
        EXPECT_EQ(guion.Mostrados().value(0).estilo, int(ui::vbExclamation));
        EXPECT_EQ(v.lblNombreOPI, "");
        EXPECT_EQ(v.lblAgOPI[4], "");
        EXPECT_EQ(v.txtCod[1], "");
        // No applicant row, but the rest of the file is read.
        EXPECT_EQ(v.lvwProd.Cuenta(), 2);
        EXPECT_EQ(v.lvwExpl.Cuenta(), 4);
    }
}

TEST(LecturaDAFE, ApiSinFilaDeSolicitanteYEmpresaDeControlDesconocida)
{
    Entorno e(10);
    ui::GuionUI guion;
    guion.MsgBox("No se encuentra Empresa de control");
    ValoresVentana v;
    QStringList f = FicheroHorticolas();
    // Two changes to the first line: "S" turns the API mark to "Si" and drops the applicant's row
    // as producer, while ECC99 is not a known company and leaves its name empty after a message.
    f[0] = LineaSOL("41", "S", "ECC99");
    ASSERT_TRUE(Lee(e, v, f));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    EXPECT_EQ(v.lblCodAPI, "Si");
    EXPECT_EQ(v.lblEcc, "");
    EXPECT_FALSE(v.lvwProd.Existe("K0000"));
}

TEST(LecturaDAFE, NombresDeProductorRepetidos)
{
    Entorno e(10);
    ui::GuionUI guion;
    ValoresVentana v;
    // The "S" keeps the applicant out of the producers, so only these four names are compared.
    QStringList f = {LineaSOL("41", "S"), LineaVersion(), LineaPRO("0001", "ALBA"), LineaPRO("0002", "ALBA"),
                     LineaPRO("0003", "ALBA"), LineaPRO("0004", "Alba")};
    ASSERT_TRUE(Lee(e, v, f));
    QStringList nombres;
    for (const QString c : {"K0001", "K0002", "K0003", "K0004"}) nombres << v.lvwProd.Fila(c).Col(0);
    // The suffix is added to the name already changed, and the search goes on until the name is
    // free. The third ALBA meets "ALBA", becomes "ALBA (2)", meets that too and ends as "ALBA (2)
    // (3)". The comparison ignores case, so "Alba" goes through three clashes.
    EXPECT_EQ(nombres, QStringList({"ALBA", "ALBA (2)", "ALBA (2) (3)", "Alba (2) (3) (4)"}));
}

TEST(LecturaDAFE, UnidadDeclaradaTrasSusRecintosYParcelaPartidaPorElOrden)
{
    Entorno e(10);
    ui::GuionUI guion;
    ValoresVentana v;
    // Two enclosures of one parcel code that the sort separates (another order number
    // between them) give two parcel rows; each shows the total of its producer and order.
    Recinto r1;
    Recinto r2 = r1;
    r2.orden = "0000000003";
    // rec changes the enclosure but not the parcel code, which carries its own enclosure part and
    // stays 41-001-002-00010-01-A.
    r2.rec = "03";
    Recinto r3 = r1;
    r3.orden = "0000000002";
    r3.ultimaParte = "Z";
    r3.rec = "02";
    QStringList f = {LineaSOL("41", "S"), LineaVersion(), LineaPRO("0001", "P"), LineaSER(),
                     LineaEXP(r1), LineaEXP(r2), LineaEXP(r3), Linea("UHC", {{4, "U001"}, {8, "TARDÍA"}})};
    ASSERT_TRUE(Lee(e, v, f));
    // The unit's name is looked up while the enclosure is read, so a unit declared further down
    // the file leaves the column empty.
    EXPECT_EQ(v.lvwExpl[0].Col(9), "");
    // Sorted by order number the codes come as A, Z, A, and a new parcel row starts wherever the
    // code changes. Each A row totals only its own order: 15000, not 30000.
    ASSERT_EQ(v.lvwParc.Cuenta(), 3);
    EXPECT_EQ(v.lvwParc[0].Col(5), "41-001-002-00010-01-A");
    EXPECT_EQ(v.lvwParc[2].Col(5), "41-001-002-00010-01-A");
    EXPECT_EQ(v.lvwParc[0].Col(6), "15000");
    EXPECT_EQ(v.lvwParc[1].Col(6), "15000");
}

// The enclosures of a parcel row taken from the map of parcel codes the import builds once
// are those the walk over the enclosure list finds, in the same order: with a code shared by
// parcel rows of two producers and split by the order number, and after the enclosure list
// has been sorted again since the map was built.
TEST(LecturaDAFE, RecintosDeCadaParcelaPorElMapaDeCodigos)
{
    Entorno e(10);
    ui::GuionUI guion;
    ValoresVentana v;
    Recinto r1;
    Recinto r2 = r1;
    r2.orden = "0000000003";
    r2.rec = "03";
    r2.supEntera = "000000000002";
    Recinto r3 = r1;
    r3.supEntera = "000000000003";
    r3.productor = "0002";
    r3.orden = "0000000009";
    r3.rec = "04";
    Recinto r4 = r1;
    r4.pol = "007";
    r4.parc = "00070";
    r4.ultimaParte = "B";
    ASSERT_TRUE(Lee(e, v, {LineaSOL("41", "S"), LineaVersion(), LineaPRO("0001", "P"), LineaPRO("0002", "Q"),
                           LineaSER(), LineaEXP(r1), LineaEXP(r2), LineaEXP(r3), LineaEXP(r4)}));
    // Built once, before the enclosures are sorted again, so that the second pass below uses a map
    // older than the current order.
    const QHash<QString, QStringList> mapa = mdlImpDAFE::RecintosPorParcela(v);
    // Sorted by producer, order and code the enclosures come as r1, r4, r2, r3, with codes A, B,
    // A, A. The last two share a row although their producers differ, because only a change of
    // code starts a new one.
    ASSERT_EQ(v.lvwParc.Cuenta(), 3);
    for (const bool reordenada : {false, true}) {
        // Column 7 is the area and false means descending. r1, r2 and r3 have different areas, so
        // their order really changes.
        if (reordenada) v.lvwExpl.Ordena(7, false);
        int recintosCodigoA = 0;
        for (int i = 0; i < v.lvwParc.Cuenta(); ++i) {
            mdlImpDAFE::lvwParc_ItemClick(v, i);
            // The call without the map gives the reference, copied before the call with the map
            // overwrites the same list and title.
            const QStringList recorrido = Claves(v.lvwRecin), filasRecorrido = Filas(v.lvwRecin);
            const QString titulo = v.lblParcelaSel;
            mdlImpDAFE::lvwParc_ItemClick(v, i, mapa);
            EXPECT_EQ(Claves(v.lvwRecin), recorrido) << "fila " << i << (reordenada ? " reordenada" : "");
            EXPECT_EQ(Filas(v.lvwRecin), filasRecorrido);
            EXPECT_EQ(v.lblParcelaSel, titulo);
            EXPECT_EQ(v.ParcelaSeleccionada, i);
            if (v.lvwParc[i].Col(5) == "41-001-002-00010-01-A") {
                // Enclosures are matched by parcel code alone: each of the two A rows lists the
                // three enclosures with that code, whatever their producer or order number.
                EXPECT_EQ(v.lvwRecin.Cuenta(), 3);
                ++recintosCodigoA;
            }
        }
        EXPECT_EQ(recintosCodigoA, 2);
    }
    // One past the last of the three rows: the enclosure list is left empty instead of keeping
    // that of the previous parcel.
    mdlImpDAFE::lvwParc_ItemClick(v, 3, mapa);
    EXPECT_EQ(v.lvwRecin.Cuenta(), 0);
}

// The enclosures sorted by the user: those of every parcel chosen next come in that order.
TEST(LecturaDAFE, RecintosDeOtraParcelaEnElOrdenDelUsuario)
{
    Entorno e(10);
    ui::GuionUI guion;
    ValoresVentana v;
    Recinto r1;
    Recinto r2 = r1;
    r2.orden = "0000000003";
    r2.rec = "03";
    Recinto r3 = r1;
    r3.orden = "0000000009";
    r3.rec = "04";
    Recinto r4 = r1;
    r4.pol = "007";
    r4.parc = "00070";
    r4.ultimaParte = "B";
    ASSERT_TRUE(Lee(e, v, {LineaSOL("41", "S"), LineaVersion(), LineaPRO("0001", "P"), LineaSER(), LineaEXP(r1),
                           LineaEXP(r2), LineaEXP(r3), LineaEXP(r4)}));
    // The user's sort, on the enclosure code and descending, is applied once. Later choices refill
    // the list, and the order has to be applied to the new rows too.
    v.lvwRecin.Ordena(2, false);
    int vistas = 0;
    for (int i = 0; i < v.lvwParc.Cuenta(); ++i) {
        mdlImpDAFE::lvwParc_ItemClick(v, i);
        // Parcel B has a single enclosure, which says nothing about order.
        if (v.lvwRecin.Cuenta() < 2) continue;
        ++vistas;
        QStringList textos;
        for (int k = 0; k < v.lvwRecin.Cuenta(); ++k) textos << v.lvwRecin[k].Col(2);
        QStringList descendentes = textos;
        // The expected order is worked out from the rows themselves with a comparison that ignores
        // case, so the test does not depend on which enclosures each parcel lists.
        std::sort(descendentes.begin(), descendentes.end(),
                  [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) > 0; });
        EXPECT_EQ(textos, descendentes) << "fila " << i;
        // Guards against a list of equal texts, which would count as sorted in either direction;
        // the last check of the test likewise makes sure that some parcel was compared.
        EXPECT_NE(textos.first(), textos.last());
    }
    EXPECT_GT(vistas, 0);
}

TEST(LecturaDAFE, SuperficieCeroYLineaCorta)
{
    Entorno e(2);   // olive: hectares
    ui::GuionUI guion;
    ValoresVentana v;
    Recinto r;
    r.cultivo = "OLI";
    r.supEntera = "0";
    r.supDecimal = "0";
    // The line ends after the order number, well before the area: fields beyond the end of a line
    // have to read as empty, not fail.
    QString corta = Linea("EXP", {{6, "OLI"}, {31, "41"}, {33, "001"}, {84, "0001"}, {98, "0000000002"}});
    ASSERT_TRUE(Lee(e, v, {LineaSOL("41", "S"), LineaVersion("2.0.2"), LineaPRO("0001", "P"), LineaSER(), LineaEXP(r), corta}));
    ASSERT_EQ(v.lvwParc.Cuenta(), 2);
    for (int i = 0; i < 2; ++i) {
        // An area of zero and a missing one both show as an empty text, not "0", and the parcels
        // are still marked for import.
        EXPECT_EQ(v.lvwParc[i].Col(6), "");
        EXPECT_EQ(v.lvwParc[i].Col(12), "S");
    }
}

TEST(LecturaDAFE, ParcelasDelFicheroDeSolicitudATRIA)
{
    Entorno e(14);
    ui::GuionUI guion;
    ValoresVentana v;
    v.Modo = "ATRIA";
    // The sub-enclosure is given with one digit, "3": the enclosure row shows it as 03, but the
    // parcel code keeps it as written and ends in -3.
    const QString pat = Linea("PAT", {{7, "0001"}, {11, "41"}, {13, "003"}, {16, "004"}, {19, "00007"}, {28, "00012"},
                                      {33, "5000"}, {37, "HAS"}, {47, "0001"}, {55, "01"}, {57, "3"}});
    // The same field given in square metres: 05000 m2 becomes 0,5, since this crop's areas are
    // held in hectares.
    const QString patM2 = Linea("PAT", {{7, "0001"}, {11, "41"}, {13, "003"}, {16, "004"}, {19, "00007"}, {28, "05000"},
                                        {33, "0000"}, {37, "m2."}, {47, "0001"}, {55, "02"}, {57, "03"}});
    ASSERT_TRUE(Lee(e, v, {LineaSOL(), LineaVersion("1.0.6"), LineaPRO("0001", "DEHESA EL ROBLE SL"),
                           LineaSER("0042", "C"), pat, patM2}));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    // The technician is keyed K0001 although the file's code is 0042, so in this mode a lookup by
    // the file's own code would find nothing.
    EXPECT_EQ(Claves(v.lvwServ), QStringList({"K0001"}));
    EXPECT_EQ(v.lvwServ[0].Col(2), "SERVICIO TÉCNICO PROPIO");
    ASSERT_EQ(v.lvwExpl.Cuenta(), 2);
    // The sort key has the same layout as for the other crops, with the four-digit order 0001
    // filled to ten digits: 14, 0001, 0000000001 and the enclosure code.
    EXPECT_EQ(Fila(v.lvwExpl[0]), "DEHESA EL ROBLE SL|0001|PARCELA-0001|Sevilla|Albaida del Aljarafe|004-00007-01|03|"
                                  "12,5|MARTÍN SANZ, LUIS||Dehesa|K0001|K1400010000000001"
                                  "41-003-004-00007-01|41-003-004-00007-01-3");
    EXPECT_EQ(v.lvwExpl[1].Col(7), "0,5");
    ASSERT_EQ(v.lvwParc.Cuenta(), 2);
    EXPECT_EQ(v.lvwParc[0].Col(12), "S");
    // 12,5 + 0,5: the two parcels share producer and order number, and so the total, while each
    // keeps its single enclosure.
    EXPECT_EQ(v.lvwParc[0].Col(6), "13");
    EXPECT_EQ(v.lvwParc[0].Icono, 15);
    EXPECT_EQ(v.lvwRecin.Cuenta(), 1);
    EXPECT_EQ(v.lvwRecin[0].Col(2), "41-003-004-00007-01");
}

// A file written by a program of another system reads the same: the encoding is decided for
// the whole file (UTF-8 with or without a byte-order mark, or the code page) and either line
// end is taken; a file with NUL bytes is refused with a message naming the file and line.
TEST(LecturaDAFE, FicherosDeOtrosSistemas)
{
    const QStringList lineas = FicheroHorticolas();
    struct Caso {
        const char* nombre;
        QByteArray bytes;
    };
    QStringEncoder cp("windows-1252");
    const QByteArray utf8 = (lineas.join("\r\n") + "\r\n").toUtf8();
    // The bytes are prepared here and written as they are, so each case fixes its encoding and
    // line ends. The code page case also has no line end after its last line, which must be read
    // all the same.
    const std::vector<Caso> casos = {
        {"UTF-8", utf8},
        {"UTF-8 con BOM", "\xEF\xBB\xBF" + utf8},
        {"UTF-8, LF", (lineas.join("\n") + "\n").toUtf8()},
        {"código de página, LF", cp.encode(lineas.join("\n"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e(10);
        ui::GuionUI guion;
        ValoresVentana v;
        v.RutaFichero = e.Ruta("fichero.txt");
        QFile f(v.RutaFichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        ASSERT_TRUE(mdlImpDAFE::LeeFicheroDAFE(v));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
        EXPECT_EQ(v.lblNombreOPI, "JUAN PÉREZ GÓMEZ");
        EXPECT_EQ(v.lvwParc.Cuenta(), 3);
    }
    Entorno e(10);
    ui::GuionUI guion;
    ValoresVentana v;
    v.RutaFichero = e.Ruta("nulos.txt");
    QFile f(v.RutaFichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp.encode(lineas.mid(0, 2).join("\r\n") + "\r\n") + QByteArray("PRO\0", 4) + "\r\n");
    f.close();
    guion.MsgBox("El fichero " + v.RutaFichero + ", línea 3: contiene caracteres nulos; no es un fichero de texto");
    EXPECT_FALSE(mdlImpDAFE::LeeFicheroDAFE(v));
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
    EXPECT_EQ(v.lvwParc.Cuenta(), 0);
}

// The same file saved on Windows (Western code page, CR LF), as UTF-8 with its mark and LF
// ends, and as UTF-8 without the mark, reads into the same lists and applicant.
TEST(LecturaDAFE, CodificacionesYFinesDeLineaDeUnMismoFichero)
{
    Entorno e(10);
    // Returns the applicant and the four lists as one QStringList, so two readings are compared
    // whole. EXPECT is used inside because ASSERT returns without a value, which a lambda that
    // returns a list does not allow.
    auto lee = [&](const QByteArray& bytes) {
        ValoresVentana v;
        v.RutaFichero = e.Ruta("fichero.txt");
        QFile f(v.RutaFichero);
        // The calls share one path, so the previous contents have to be dropped: a shorter file
        // would otherwise keep the end of the longer one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ui::GuionUI guion;
        EXPECT_TRUE(mdlImpDAFE::LeeFicheroDAFE(v));
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
        return QStringList{v.lblNombreOPI, v.lblAgOPI[4], Filas(v.lvwProd).join("/"), Filas(v.lvwExpl).join("/"),
                           Filas(v.lvwParc).join("/"), Filas(v.lvwServ).join("/")};
    };
    const QStringList lineas = FicheroHorticolas();
    QStringEncoder enc("windows-1252");
    const QByteArray windows = enc.encode(lineas.join("\r\n") + "\r\n");
    const QByteArray utf8 = (lineas.join("\n") + "\n").toUtf8();
    const QStringList esperado = lee(windows);
    // Fixes the reference to a known name; without it, four readings that were wrong in the same
    // way would still agree.
    EXPECT_EQ(esperado.value(0), "JUAN PÉREZ GÓMEZ");
    EXPECT_EQ(lee("\xEF\xBB\xBF" + utf8), esperado);
    EXPECT_EQ(lee(utf8), esperado);
    EXPECT_EQ(lee((lineas.join("\r\n") + "\r\n").toUtf8()), esperado);
}
