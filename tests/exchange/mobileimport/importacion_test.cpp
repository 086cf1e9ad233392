// Writing a read field file into a copy of the crop's empty template.
#include <QDate>

#include "FixtureDAFE.h"
#include "parcels/mdlParcelas.h"

using namespace fixdafe;
using mdlImpDAFE::ValoresVentana;

namespace {

// Computed once, when the test program starts. The import notes expected below (DATO19 for
// vegetables, DATO18 for wooded pasture) end in this text, so its dd/MM/yyyy form must match the
// one the import writes.
const QString kHoy = QDate::currentDate().toString("dd/MM/yyyy");

// Reads the file, types the register number as the user does, and imports.
void LeeEImporta(Entorno& e, ValoresVentana& v, const QStringList& lineas, int respuesta = ui::vbYes,
                 const QString& registro = "12345")
{
    // The file is written afresh on each call, under the same name in the directory of the
    // Entorno, so a test may call this twice with one ValoresVentana to repeat a whole read and
    // import.
    v.RutaFichero = e.Ruta("fichero.txt");
    EscribeFichero(v.RutaFichero, lineas);
    {
        // This script accepts whatever messages the reading shows and lives only until the end of
        // its block. It must be gone before the next one is made, so that the import runs against
        // a script holding just its own question.
        ui::GuionUI lectura;
        lectura.AceptaMensajes();
        // A failed ASSERT leaves this helper only, not the test that called it: the import is then
        // skipped, but the caller's own expectations still run.
        ASSERT_TRUE(mdlImpDAFE::LeeFicheroDAFE(v));
    }
    // Has to come after the reading. For vegetables the reading leaves txtCod[2] empty, as the
    // user types it; in ATRIA mode the reading derives it from the applicant's NIF, so registro is
    // ignored there.
    if (v.Modo != "ATRIA") v.txtCod[2] = registro;
    ui::GuionUI guion;
    // The question quotes the year exactly as typed: "2012-13" appears whole here, although the
    // rows are stored under 2012. The answer given in respuesta decides whether the import writes
    // anything.
    guion.MsgBox("Confirmar la apertura de " + mdlVariables::gModoATRIA + ", Explotaciones y Parcelas para la campaña " +
                     v.txtAnio,
                 respuesta);
    mdlImpDAFE::ImportaParcelas(v, e.bd);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("; ").toStdString();
}

// The code goes into the SQL literal as it comes, so a caller whose code holds an apostrophe must
// pass it already doubled.
QString Parcela(const QString& codigoPT) { return "SELECT * FROM D_PARCELAS WHERE CODIGOPT = '" + codigoPT + "'"; }

}  // namespace

TEST(ImportacionDAFE, HorticolasConCiclosCuadernosYAgenda)
{
    Entorno e(10);
    // Counted before the import, so that the check further down measures the rows added and does
    // not depend on what the template already holds.
    const long parcelasAntes = e.Cuenta("SELECT * FROM D_PARCELAS");
    ValoresVentana v;
    // A campaign written over two years: the import keeps the first, giving 2012 in the year
    // columns and 12 inside the notebook codes.
    v.txtAnio = "2012-13";
    std::vector<int> filasVistas;
    int comienzos = 0;
    v.AlEmpezarImportacion = [&] { ++comienzos; };
    // The callback receives the row in lvwParc, not a database key. It runs once per imported
    // cycle, which is why a parcel with two cycles reports the same row twice.
    v.AlImportarParcela = [&](int i) { filasVistas.push_back(i); };
    LeeEImporta(e, v, FicheroHorticolas());
    EXPECT_EQ(comienzos, 1);
    // Parcel C (first cycle), then parcel A twice (cycles 1 and 3); the olive parcel is not imported.
    EXPECT_EQ(filasVistas, std::vector<int>({1, 2, 2}));

    // Operator of the campaign and its card.
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_OPIs"), 1);
    // The operator code joins the region, the province and the typed register number: 01, 41 and
    // 12345 give "01/41-12345", eleven characters.
    EXPECT_EQ(e.Valor("SELECT * FROM D_OPIs", "CODOPI"), "01/41-12345");
    EXPECT_EQ(e.Valor("SELECT * FROM D_OPIs", "AÑOC"), "2012");
    EXPECT_EQ(e.Valor("SELECT * FROM D_OPIs", "EMPRCERT"), "Agrocolor, S.L.");
    EXPECT_EQ(e.Valor("SELECT * FROM D_OPIs", "CODAPI"), "No");
    // Kind 22 is the operator's card, found by the same code as the campaign row.
    const QString operador = "SELECT * FROM D_AGENDA WHERE TIPODATO = 22 AND CODIGO = '01/41-12345'";
    EXPECT_EQ(e.Valor(operador, "DATO1"), "JUAN PÉREZ GÓMEZ");   // whole, as the cover and the orders print it
    EXPECT_EQ(e.Valor(operador, "DATO3"), "");
    EXPECT_EQ(e.Valor(operador, "DATO4"), "12345678Z");
    EXPECT_EQ(e.Valor(operador, "DATO6"), "Sevilla");
    EXPECT_EQ(e.Valor(operador, "DATO9"), "");
    EXPECT_EQ(e.Valor(operador, "DATO11"), "juan@ejemplo.es");

    // Parcel-cycle rows: C1, A1 and A3; only the cycles with a crop carry the species.
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_PARCELAS") - parcelasAntes, 3);
    // A parcel-cycle code is province, municipality, polygon, parcel, enclosure and last part,
    // with the cycle number stuck to the last part: 41, 001, 002, 00010, 01, A and 3. The A1 row
    // exists even though its first cycle has no species.
    const QString a1 = Parcela("41-001-002-00010-01-A1"), a3 = Parcela("41-001-002-00010-01-A3"),
                  c1 = Parcela("41-002-006-00030-01-C1");
    EXPECT_EQ(e.Valor(a1, "DATO39"), "");
    EXPECT_EQ(e.Valor(a3, "DATO39"), "Tomate");
    EXPECT_EQ(e.Valor(c1, "DATO39"), "Tomate");
    struct Esperado {
        const char* campo;
        QString valor;
    };
    // Several values are derived. CODPARCELA is the code without province and municipality, MARCA2
    // the cycle, and DATO17 the operator code plus 12 and the producer's 0001. DATO18 is "C", the
    // cycle and the ten-digit order number. DATO20 adds the parcel's two enclosures, 15000 + 2500
    // = 17500. The apostrophe in the holder's name also has to survive the writing.
    const std::vector<Esperado> datosA3 = {
        {"TIPOPARC", "PCC"}, {"CODPROVINCIA", "41"}, {"CODTERMINO", "001"}, {"CODPARCELA", "002-00010-01-A3"},
        {"ANIO", "2012"}, {"TERMCATAS", "001"}, {"MARCA2", "3"}, {"DATO1", "FINCA NORTE"},
        {"DATO13", "HORTALIZAS D'OR SL"}, {"DATO16", "HORTALIZAS D'OR SL"}, {"DATO20", "17500"},
        {"DATO9", "MARTÍN SANZ, LUIS"}, {"DATO12", "01/41-12345"}, {"DATO17", "01/41-12345-12-0001"},
        {"DATO18", "C3-0000000001"}, {"DATO48", "INVERNADEROS NORTE"}, {"DATO11", "JUAN PÉREZ GÓMEZ"},
        {"DATO19", "IMPORTADA DAFE. OPI: 12345678Z " + kHoy}};
    // The column name is printed on failure, as the loop's line alone would not tell which value
    // differs.
    for (const Esperado& d : datosA3) EXPECT_EQ(e.Valor(a3, d.campo), d.valor) << d.campo;
    EXPECT_EQ(e.Valor(a1, "DATO18"), "C1-0000000001");
    EXPECT_EQ(e.Valor(c1, "DATO17"), "01/41-12345-12-0002");
    // The area is the total of producer and order number, not of the parcel alone: producer 0002
    // has 300 in this parcel and 0,25 in the olive one, both under order 0000000001. The text uses
    // a decimal comma.
    EXPECT_EQ(e.Valor(c1, "DATO20"), "300,25");

    // Enclosures under each parcel-cycle code.
    EXPECT_EQ(e.Cuenta("SELECT * FROM zRELPARCELAS_SIG2"), 5);
    // Sorting by RECINTO puts enclosure 01 before 02, so the values checked below are those of 01,
    // with sub-enclosure 05 and 1,5 hectares stored as 15000.
    const QString rec = "SELECT * FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = '41-001-002-00010-01-A3' ORDER BY RECINTO";
    EXPECT_EQ(e.Cuenta(rec), 2);
    EXPECT_EQ(e.Valor(rec, "AÑOC"), "2012");
    EXPECT_EQ(e.Valor(rec, "POLIGONO"), "002");
    EXPECT_EQ(e.Valor(rec, "PARCELA"), "00010");
    EXPECT_EQ(e.Valor(rec, "RECINTO"), "01");
    EXPECT_EQ(e.Valor(rec, "SUBRECINTO"), "05");
    EXPECT_EQ(e.Valor(rec, "SUPERFPI"), "15000");

    // One notebook per producer, completed with the technician and the control company.
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_CUADERNOS"), 2);
    const QString cuad = "SELECT * FROM D_CUADERNOS WHERE CODIGO = '01/41-12345-12-0001'";
    // DATO1 to DATO8 of the notebook repeat what other rows hold: the operator code, the API mark,
    // the holder, the technician with his kind of service and company, and the control company. A
    // change in how one of these texts is built must reach both places.
    const std::vector<Esperado> datosCuaderno = {
        {"ANIO", "2012"}, {"DATO1", "01/41-12345"}, {"DATO2", "No"}, {"DATO3", "HORTALIZAS D'OR SL"},
        {"DATO4", "HORTALIZAS D'OR SL"}, {"DATO5", "Consultoría o Empresa Externa"}, {"DATO6", "AGROASESORES SL"},
        {"DATO7", "MARTÍN SANZ, LUIS"}, {"DATO8", "Agrocolor, S.L."},
        // the notebook's opening date: the file gives none (the holder's tax number is on its card)
        {"DATO9", ""}};
    for (const Esperado& d : datosCuaderno) EXPECT_EQ(e.Valor(cuad, d.campo), d.valor) << d.campo;

    // Contact cards: control company, producers (the applicant among them), technician and company.
    EXPECT_EQ(e.Valor("SELECT * FROM D_AGENDA WHERE TIPODATO = 6", "CODIGO"), "Agrocolor, S.L.");
    EXPECT_EQ(e.Valor("SELECT * FROM D_AGENDA WHERE TIPODATO = 6", "DATO2"), "ECC01");
    // The three are ANA LÓPEZ RUIZ, HORTALIZAS D'OR SL and the applicant, who is listed as
    // producer K0000. Ana has a card although one of her two parcels is left out.
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_AGENDA WHERE TIPODATO = 3"), 3);
    const QString ana = "SELECT * FROM D_AGENDA WHERE TIPODATO = 3 AND CODIGO = 'ANA LÓPEZ RUIZ'";
    EXPECT_EQ(e.Valor(ana, "DATO2"), "LÓPEZ");
    EXPECT_EQ(e.Valor(ana, "DATO4"), "28000000A");
    EXPECT_EQ(e.Valor(ana, "DATO6"), "Aguadulce");
    EXPECT_EQ(e.Valor(ana, "DATO10"), "955111112");
    const QString tec = "SELECT * FROM D_AGENDA WHERE TIPODATO = 2";
    EXPECT_EQ(e.Valor(tec, "CODIGO"), "MARTÍN SANZ, LUIS");
    EXPECT_EQ(e.Valor(tec, "DATO2"), "Consultoría o Empresa Externa");
    EXPECT_EQ(e.Valor(tec, "DATO4"), "30000000B");
    // The technician's company gets a card of its own kind, 23, apart from the technician's kind
    // 2.
    EXPECT_EQ(e.Valor("SELECT * FROM D_AGENDA WHERE TIPODATO = 23", "CODIGO"), "AGROASESORES SL");
    EXPECT_EQ(e.Valor("SELECT * FROM D_AGENDA WHERE TIPODATO = 23", "DATO4"), "B41999999");
    // The technician's card joins the technician datum's list.
    EXPECT_EQ(e.Cuenta("SELECT * FROM Z_DATOS_PAR WHERE CODDATO = 'P09' AND DESCDATO = 'MARTÍN SANZ, LUIS'"), 1);
    // The run leaves the last imported parcel chosen.
    EXPECT_EQ(v.ParcelaSeleccionada, 2);
}

TEST(ImportacionDAFE, SinConfirmacionNoSeEscribeNada)
{
    Entorno e(10);
    // Both counts are taken before the run because these tables may hold template rows; the
    // operator and enclosure tables are compared with zero directly.
    const long parcelas = e.Cuenta("SELECT * FROM D_PARCELAS"), agenda = e.Cuenta("SELECT * FROM D_AGENDA");
    ValoresVentana v;
    v.txtAnio = "2012";
    bool empezada = false;
    v.AlEmpezarImportacion = [&] { empezada = true; };
    // The reading still happens and succeeds; only the import's question is answered with No.
    LeeEImporta(e, v, FicheroHorticolas(), ui::vbNo);
    // The start callback must not run either, so the question has to be settled before the import
    // announces its start.
    EXPECT_FALSE(empezada);
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_PARCELAS"), parcelas);
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_AGENDA"), agenda);
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_OPIs"), 0);
    EXPECT_EQ(e.Cuenta("SELECT * FROM zRELPARCELAS_SIG2"), 0);
}

TEST(ImportacionDAFE, SegundaImportacionNoDuplica)
{
    Entorno e(10);
    ValoresVentana v;
    v.txtAnio = "2012";
    LeeEImporta(e, v, FicheroHorticolas());
    // These are the tables the import writes to in the first test. The counts are taken after the
    // first run, so a row doubled by the second one changes at least one of them.
    const QStringList tablas = {"D_PARCELAS", "zRELPARCELAS_SIG2", "D_CUADERNOS", "D_AGENDA", "D_OPIs", "Z_DATOS_PAR"};
    std::vector<long> antes;
    for (const QString& t : tablas) antes.push_back(e.Cuenta("SELECT * FROM " + t));
    // The second run completes existing rows instead of adding new ones.
    e.bd.Ejecutar("UPDATE D_PARCELAS SET DATO9 = Null WHERE CODIGOPT = '41-001-002-00010-01-A3'");
    LeeEImporta(e, v, FicheroHorticolas());
    for (size_t i = 0; i < size_t(tablas.size()); ++i)
        EXPECT_EQ(e.Cuenta("SELECT * FROM " + tablas[int(i)]), antes[i]) << tablas[int(i)].toStdString();
    EXPECT_EQ(e.Valor(Parcela("41-001-002-00010-01-A3"), "DATO9"), "MARTÍN SANZ, LUIS");
}

// A parcel-cycle row already in the database is completed in place in the same run that adds
// the file's other parcels: nothing doubled, the row keeps its identification and takes the
// file's data, and the producer's notebook gets the data of its last parcel.
TEST(ImportacionDAFE, ParcelaExistenteEntreParcelasNuevas)
{
    Entorno e(10);
    // The row is made beforehand with the code the import will build for A3: province and
    // municipality apart, then "002-00010-01-A3". It carries its own name, "YA ESTABA", and the
    // call must report 1 before the test can go on.
    ASSERT_EQ(mdlParcelas::NuevaParcela(e.bd, "41", "001", 2012, "002-00010-01-A3", "YA ESTABA", "001", "PCC", 0), 1);
    // Counted after that row was added, so only A1 and C1 count as new: two rows, not the three of
    // an empty start.
    const long parcelas = e.Cuenta("SELECT * FROM D_PARCELAS");
    ValoresVentana v;
    v.txtAnio = "2012";
    LeeEImporta(e, v, FicheroHorticolas());
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_PARCELAS") - parcelas, 2);
    EXPECT_EQ(e.Cuenta(Parcela("41-001-002-00010-01-A3")), 1);
    struct Caso {
        const char* codigo;
        const char* campo;
        QString valor;
    };
    // Only DATO1 of the existing row keeps its earlier text; its holder, notebook, species and
    // note come from the file. A1, new in this run, takes the file's "FINCA NORTE", which shows
    // that the kept name does not spread to the other cycle of the same parcel.
    const std::vector<Caso> casos = {
        {"41-001-002-00010-01-A3", "DATO1", "YA ESTABA"},
        {"41-001-002-00010-01-A3", "DATO13", "HORTALIZAS D'OR SL"},
        {"41-001-002-00010-01-A3", "DATO17", "01/41-12345-12-0001"},
        {"41-001-002-00010-01-A3", "DATO18", "C3-0000000001"},
        {"41-001-002-00010-01-A3", "DATO39", "Tomate"},
        {"41-001-002-00010-01-A3", "DATO19", "IMPORTADA DAFE. OPI: 12345678Z " + kHoy},
        {"41-001-002-00010-01-A1", "DATO1", "FINCA NORTE"},
        {"41-001-002-00010-01-A1", "MARCA2", "1"},
        {"41-001-002-00010-01-A1", "DATO17", "01/41-12345-12-0001"},
        {"41-001-002-00010-01-A1", "DATO18", "C1-0000000001"},
        {"41-002-006-00030-01-C1", "DATO17", "01/41-12345-12-0002"},
        {"41-002-006-00030-01-C1", "DATO20", "300,25"},
    };
    for (const Caso& c : casos) EXPECT_EQ(e.Valor(Parcela(c.codigo), c.campo), c.valor) << c.codigo << " " << c.campo;
    // The same five as in a first import: the existing parcel row had no enclosures and receives
    // its two.
    EXPECT_EQ(e.Cuenta("SELECT * FROM zRELPARCELAS_SIG2"), 5);
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_CUADERNOS"), 2);
    const QString cuad = "SELECT * FROM D_CUADERNOS WHERE CODIGO = '01/41-12345-12-0001'";
    EXPECT_EQ(e.Valor(cuad, "DATO3"), "HORTALIZAS D'OR SL");
    EXPECT_EQ(e.Valor(cuad, "DATO7"), "MARTÍN SANZ, LUIS");
    EXPECT_EQ(e.Valor(cuad, "DATO9"), "");
}

TEST(ImportacionDAFE, CodigoDeOperadorSinOnceCaracteresNoDaCuaderno)
{
    Entorno e(10);
    // Done before the reading, which is when the region code is looked up for the province. With
    // "1" in place of "01" the operator code becomes "1/41-12345", ten characters instead of
    // eleven.
    mdlVariables::gBDComun().Ejecutar("UPDATE B_PROVINCIAS SET CODCA = '1' WHERE CODPROVINCIA = '41'");
    ValoresVentana v;
    v.txtAnio = "2012";
    LeeEImporta(e, v, FicheroHorticolas());
    EXPECT_EQ(e.Valor("SELECT * FROM D_OPIs", "CODOPI"), "1/41-12345");
    const QString a3 = Parcela("41-001-002-00010-01-A3");
    // The parcel is still imported with its holder. Only what hangs from the operator code stays
    // empty: the code itself in DATO12, the notebook code in DATO17, and no notebook row is made.
    EXPECT_EQ(e.Valor(a3, "DATO13"), "HORTALIZAS D'OR SL");
    EXPECT_EQ(e.Valor(a3, "DATO12"), "");
    EXPECT_EQ(e.Valor(a3, "DATO17"), "");
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_CUADERNOS"), 0);
}

TEST(ImportacionDAFE, ComillasEnCodigosYNombres)
{
    Entorno e(10);
    ValoresVentana v;
    v.txtAnio = "2012";
    Recinto r;
    // Apostrophes are placed in each text that ends up inside a code or a name: the last part, the
    // holding, the producer's code and name and, below, the register number.
    r.ultimaParte = "X'Y";
    r.identificacion = "FINCA D'ABAJO";
    r.ciclo1 = "HPI";
    r.productor = "0'01";
    LeeEImporta(e, v, {LineaSOL(), LineaVersion(), LineaPRO("0'01", "L'HORTA SL"), LineaSER(), LineaEXP(r)}, ui::vbYes,
                "12'45");
    // The doubled apostrophe belongs to the SQL literal; the stored code ends in X'Y1. Values
    // compared directly, such as DATO17 below, carry a single one.
    const QString codigo = "41-001-002-00010-01-X''Y1";
    EXPECT_EQ(e.Valor(Parcela(codigo), "DATO1"), "FINCA D'ABAJO");
    EXPECT_EQ(e.Valor(Parcela(codigo), "DATO39"), "Pimiento");
    EXPECT_EQ(e.Valor(Parcela(codigo), "DATO17"), "01/41-12'45-12-0'01");
    EXPECT_EQ(e.Cuenta("SELECT * FROM zRELPARCELAS_SIG2 WHERE CODIGOPT = '" + codigo + "'"), 1);
    const QString cuad = "SELECT * FROM D_CUADERNOS WHERE CODIGO = '01/41-12''45-12-0''01'";
    EXPECT_EQ(e.Valor(cuad, "DATO3"), "L'HORTA SL");
    EXPECT_EQ(e.Valor(cuad, "DATO7"), "MARTÍN SANZ, LUIS");
    EXPECT_EQ(e.Valor(cuad, "DATO9"), "");
}

TEST(ImportacionDAFE, DehesaEnModoATRIA)
{
    Entorno e(14);
    ValoresVentana v;
    v.Modo = "ATRIA";
    v.txtAnio = "2012";
    v.txtNomATRIA = "ATRIA SIERRA NORTE";
    // Each pair is a position and the text that starts there, counting from 1 with the line's
    // three-letter mark in 1 to 3. Positions 28 and 33 hold the whole and decimal parts of the
    // area: 00012 and 5000 in HAS are 12,5 hectares.
    QStringList f = {LineaSOL(), LineaVersion("1.0.6"), LineaPRO("0001", "DEHESA EL ROBLE SL"), LineaSER("0042", "E"),
                     Linea("PAT", {{7, "0001"}, {11, "41"}, {13, "003"}, {16, "004"}, {19, "00007"}, {28, "00012"},
                                   {33, "5000"}, {37, "HAS"}, {47, "0001"}, {55, "01"}, {57, "03"}})};
    v.RutaFichero = e.Ruta("fichero.txt");
    LeeEImporta(e, v, f);
    // The last five digits of the applicant's NIF 12345678Z, without the letter; the "12345" that
    // the helper has by default must not replace them.
    EXPECT_EQ(v.txtCod[2], "45678");

    const QString opi = "SELECT * FROM D_OPIs";
    EXPECT_EQ(e.Valor(opi, "CODOPI"), "01/41-45678");
    EXPECT_EQ(e.Valor(opi, "TECAT"), "MARTÍN SANZ, LUIS");
    // The "E" on the technician's line is worded differently here than for vegetables, where the
    // same letter gives "Consultoría o Empresa Externa".
    EXPECT_EQ(e.Valor(opi, "TIPOSTAT"), "SERVICIO TÉCNICO EXTERNO");
    EXPECT_EQ(e.Valor(opi, "EMPRESA"), "AGROASESORES SL");
    // In this mode no control company is taken from the request, so its name, its card of kind 6
    // and DATO8 of the notebook stay empty.
    EXPECT_EQ(e.Valor(opi, "EMPRCERT"), "");
    // The card bears the group's name typed in the window, while the NIF remains that of the
    // applicant in the file.
    EXPECT_EQ(e.Valor("SELECT * FROM D_AGENDA WHERE TIPODATO = 22", "DATO1"), "ATRIA SIERRA NORTE");
    EXPECT_EQ(e.Valor("SELECT * FROM D_AGENDA WHERE TIPODATO = 22", "DATO4"), "12345678Z");
    EXPECT_EQ(e.Cuenta("SELECT * FROM D_AGENDA WHERE TIPODATO = 6"), 0);

    // There is no cycle here: the code ends in the sub-enclosure, 03.
    const QString p = Parcela("41-003-004-00007-01-03");
    // The parcel columns are numbered differently from those of vegetables: the holder is in
    // DATO12 instead of DATO13, the notebook code in DATO14 instead of DATO17, the area in DATO19
    // instead of DATO20 and the note in DATO18 instead of DATO19.
    EXPECT_EQ(e.Valor(p, "DATO12"), "DEHESA EL ROBLE SL");
    EXPECT_EQ(e.Valor(p, "DATO11"), "ATRIA SIERRA NORTE");
    EXPECT_EQ(e.Valor(p, "DATO19"), "12,5");
    EXPECT_EQ(e.Valor(p, "DATO15"), "0001");
    EXPECT_EQ(e.Valor(p, "DATO14"), "01/41-45678-12-0001");
    EXPECT_EQ(e.Valor(p, "DATO18"), "IMPORTADA ATRIA: 12345678Z " + kHoy);
    EXPECT_EQ(e.Cuenta("SELECT * FROM zRELPARCELAS_SIG2 WHERE SUBRECINTO = '03'"), 1);

    const QString cuad = "SELECT * FROM D_CUADERNOS WHERE CODIGO = '01/41-45678-12-0001'";
    EXPECT_EQ(e.Valor(cuad, "DATO1"), "01/41-45678");
    // DATO2 holds the group's name here; for vegetables it holds the API mark.
    EXPECT_EQ(e.Valor(cuad, "DATO2"), "ATRIA SIERRA NORTE");
    EXPECT_EQ(e.Valor(cuad, "DATO5"), "SERVICIO TÉCNICO EXTERNO");
    EXPECT_EQ(e.Valor(cuad, "DATO7"), "MARTÍN SANZ, LUIS");
    EXPECT_EQ(e.Valor(cuad, "DATO8"), "");
    EXPECT_EQ(e.Cuenta("SELECT * FROM Z_DATOS_PAR WHERE CODDATO = 'P09' AND DESCDATO = 'MARTÍN SANZ, LUIS'"), 1);
}

// The wooded pasture's request file with a producer and a technician without a second surname:
// the holding and the technician are named with no blank the file did not give, by one same
// text in the parcel, the notebook, the campaign row, the technician list and the cards.
TEST(ImportacionDAFE, DehesaNombresSinSegundoApellido)
{
    Entorno e(14);
    ValoresVentana v;
    v.Modo = "ATRIA";
    v.txtAnio = "2012";
    v.txtNomATRIA = "ATRIA SIERRA NORTE";
    // The empty argument is the second surname. On the technician's line the field at 215, where
    // the second surname goes, is simply not given, so it reads as blanks.
    QStringList f = {LineaSOL(), LineaVersion("1.0.6"), LineaPRO("0001", "ANA", "F", "GOMEZ", "", "11111111H"),
                     Linea("SER", {{4, "0042"}, {8, "E"}, {126, "30000000B"}, {135, "LUIS"}, {175, "MARTÍN"},
                                   {255, "AGROASESORES SL"}, {305, "B41999999"}}),
                     Linea("PAT", {{7, "0001"}, {11, "41"}, {13, "003"}, {16, "004"}, {19, "00007"}, {28, "00012"},
                                   {33, "5000"}, {37, "HAS"}, {47, "0001"}, {55, "01"}, {57, "03"}})};
    v.RutaFichero = e.Ruta("fichero.txt");
    LeeEImporta(e, v, f);

    const QString p = Parcela("41-003-004-00007-01-03");
    EXPECT_EQ(e.Valor(p, "DATO12"), "ANA GOMEZ");
    const QString cuad = "SELECT * FROM D_CUADERNOS WHERE CODIGO = '01/41-45678-12-0001'";
    EXPECT_EQ(e.Valor(cuad, "DATO3"), "ANA GOMEZ");
    // No blank before the comma. The text is also the key of the technician's card and list entry,
    // so a stray blank in one place would leave these rows without a match.
    EXPECT_EQ(e.Valor(cuad, "DATO7"), "MARTÍN, LUIS");
    EXPECT_EQ(e.Valor(cuad, "DATO9"), "");
    EXPECT_EQ(e.Valor("SELECT * FROM D_OPIs", "TECAT"), "MARTÍN, LUIS");
    EXPECT_EQ(e.Valor("SELECT * FROM D_AGENDA WHERE TIPODATO = 3 AND CODIGO = 'ANA GOMEZ'", "DATO4"), "11111111H");
    EXPECT_EQ(e.Valor("SELECT * FROM D_AGENDA WHERE TIPODATO = 2 AND CODIGO = 'MARTÍN, LUIS'", "DATO4"), "30000000B");
    EXPECT_EQ(e.Cuenta("SELECT * FROM Z_DATOS_PAR WHERE CODDATO = 'P09' AND DESCDATO = 'MARTÍN, LUIS'"), 1);
}

// The parcels of one producer share a notebook whose row takes the data of each parcel in
// turn: the last parcel's technician stays, whichever technicians came before.
TEST(ImportacionDAFE, CuadernoConElTecnicoDeLaUltimaParcela)
{
    const QString luis = "MARTÍN SANZ, LUIS", rosa = "GIL MORA, ROSA";
    struct Caso {
        std::vector<QString> tecnicos;   // technician code of each parcel, in the file's order
        QString esperado;
    };
    // In the first case the last technician had already appeared, so an import that updated the
    // notebook only for a technician not yet seen would leave ROSA. The second case changes on the
    // last parcel, and in the third the technician is the same throughout.
    const std::vector<Caso> casos = {
        {{"0001", "0002", "0001"}, luis},
        {{"0001", "0001", "0002"}, rosa},
        {{"0002", "0002", "0002"}, rosa},
    };
    for (const Caso& c : casos) {
        // A new database for each case, so the notebook starts out missing and nothing from the
        // previous case can supply the expected name.
        Entorno e(10);
        ValoresVentana v;
        v.txtAnio = "2012";
        QStringList f = {LineaSOL(), LineaVersion(), LineaPRO("0001", "HORTALIZAS D'OR SL"), LineaSER("0001"),
                         Linea("SER", {{4, "0002"}, {8, "E"}, {126, "40000000C"}, {135, "ROSA"}, {175, "GIL"},
                                       {215, "MORA"}, {255, "AGROASESORES SL"}, {305, "B41999999"}})};
        for (size_t i = 0; i < c.tecnicos.size(); ++i) {
            Recinto r;
            r.tecnico = c.tecnicos[i];
            // Rising order numbers, 0000000001 to 0000000003, keep the parcels in the file's
            // order: the reading sorts by crop, producer, order number and code. The parcel
            // numbers 00010, 00020 and 00030 make three distinct codes.
            r.orden = QString("%1").arg(i + 1, 10, 10, QChar('0'));
            r.parc = QString("%1").arg(10 * (i + 1), 5, 10, QChar('0'));
            f << LineaEXP(r);
        }
        LeeEImporta(e, v, f);
        // Checks first that the three parcels do share one notebook; otherwise the technician
        // compared next would prove nothing.
        EXPECT_EQ(e.Cuenta("SELECT * FROM D_PARCELAS WHERE DATO17 = '01/41-12345-12-0001'"), 3);
        const QString cuad = "SELECT * FROM D_CUADERNOS WHERE CODIGO = '01/41-12345-12-0001'";
        EXPECT_EQ(e.Valor(cuad, "DATO7"), c.esperado) << c.tecnicos[0].toStdString() << c.tecnicos[1].toStdString()
                                                      << c.tecnicos[2].toStdString();
        EXPECT_EQ(e.Valor(cuad, "DATO3"), "HORTALIZAS D'OR SL");
    }
}
