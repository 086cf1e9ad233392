// Import of parcel-campaigns from another data database of the crop: two copies of the
// shipped vegetables example, the check of the source, its listing and the import in its
// two modes, through the prompt script.
#include <gtest/gtest.h>

#include <QFile>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlImportBD.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;
using mdlImportBD::ParcelaOrigen;

namespace {

const QString kVersionAnterior = "La Base de Datos seleccionada pertenece a una versión anterior.\r"
                                 "Puede actualizarla (abrirla) con este mismo programa antes de importar";
const QString kOtroCultivo = "La Base de Datos seleccionada pertenece a otro cultivo o está dañada";
const QString kErrorAbrir = "Error al abrir Base de Datos seleccionada";

// Parcel-campaign A of the example, and the new parcel the source gains.
const QString kCodA = "04-902-012-00045-01-001";
const QString kParcA = "012-00045-01-001";
// The apostrophe makes this code a test of quoting: in SQL text it has to be written O''Neill.
const QString kCodNueva = "04-902-O'Neill";

// Rows come back as text, with fields joined by | and in sorted order, so two results can be
// compared whatever order the engine gives them in.
QStringList Filas(BDatos& bd, const QString& sql) { return FilasOrdenadasDe(bd, sql); }

QString Opc(const QString& codigoPT, const QString& parc, int diaJes, const QString& dato1)
{
    // DIAJES is what tells dates apart in these tests, so a new value there is a new date; the
    // other day columns hold the same fixed numbers in each row. The multi-argument arg replaces
    // the four places in one pass, so a value containing %1 would stay as it is.
    return QString("INSERT INTO D_OPC (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJUL, DIAJES, "
                   "DIAJUT, DIAORD, DIAOR2, TIPOMUESTREO, DATOCLAVE, DATO1) VALUES (%1, '04', '902', %2, 2024, 2024, "
                   "10, %3, 45000, 10, 10, 'RIEGO', '', %4)")
        .arg(mdlSQL::Texto(codigoPT), mdlSQL::Texto(parc), QString::number(diaJes), mdlSQL::Texto(dato1));
}

// Source and target start as copies of the same example, so what differs between them was put
// there by a test. The target is open from SetUp; the source is just a file that tests may change
// with CambiaOrigen, until Elige has it opened, checked and listed.
class ImportaBD : public ::testing::Test {
protected:
    EntornoPrueba entorno{true};
    BDatos origen, destino;
    QString rutaOrigen;

    void SetUp() override
    {
        // These globals describe the open crop, and the source's version row has to agree with it:
        // setting its sCULTIVO to 2 or its FECHAINICAMP to 01/01 gets it refused as another crop.
        gCultivo = "Horticolas";
        gNumCultivo = 10;
        gDescCultivo = "Hortícolas";
        gFechaIniCamp = "01/08";
        gCampaniaPartida = true;
        gNumDatosParcela = 60;
        gMaxDatosMuestreo = 20;
        gMaxDatosOpc = 20;
        const QString comun = entorno.Ruta("UCCmn.MDB");
        ASSERT_TRUE(Copia("UCCmn.MDB", comun));
        // The listing takes its place names from the common database, such as Almería for province
        // 04.
        ASSERT_EQ(gBDComun().Abrir(comun, mdlArranque::ClaveAuxiliar), 1);
        rutaOrigen = entorno.Ruta("origen.mdb");
        ASSERT_TRUE(Copia("ULVHorti.ejp", rutaOrigen));
        ASSERT_TRUE(Copia("ULVHorti.ejp", entorno.Ruta("destino.mdb")));
        ASSERT_EQ(destino.Abrir(entorno.Ruta("destino.mdb"), QString()), 1);
    }
    void TearDown() override
    {
        origen.Cerrar();
        destino.Cerrar();
        // A global object that outlives the fixture: left open, it would carry this test's file
        // into the next one.
        gBDComun().Cerrar();
    }

    bool Copia(const QString& serie, const QString& ruta)
    {
        // QFile::copy does not overwrite, and a test may put a fresh copy over a changed source,
        // so the old file goes first.
        QFile::remove(ruta);
        if (!QFile::copy(entorno.CarpetaPrograma() + "/" + serie, ruta)) return false;
        return QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Changes the source file before it is chosen.
    void CambiaOrigen(const QStringList& sentencias)
    {
        BDatos bd;
        ASSERT_EQ(bd.Abrir(rutaOrigen, QString()), 1);
        for (const QString& s : sentencias) bd.Ejecutar(s);
        bd.Cerrar();
    }

    // Chooses the source as the window does; the parcels listed come back in 'lista'.
    int Elige(QList<ParcelaOrigen>& lista) { return mdlImportBD::AbreOrigen(origen, rutaOrigen, destino, lista); }
};

// ---------------------------------------------------------------------------------------
// Check of the source

TEST_F(ImportaBD, ComprobacionDelOrigen)
{
    struct Caso {
        const char* nombre;
        QStringList cambios;
        int valida;
        QString mensaje;   // empty: accepted with no message
        int icono;
    };
    // Versions are compared as text, so 10.0 counts as earlier than 5.2 because the character 1
    // sorts before 5; a Null version counts as earlier too, and 5.4 is accepted. When 0VERSION has
    // several rows the last one decides. A Null crop is not reported as another crop but as an
    // error on opening, the same as a missing table.
    const Caso casos[] = {
        {"misma version", {}, 1, {}, 0},
        {"version 5.2", {"UPDATE 0VERSION SET LASTACT = '5.2'"}, 0, kVersionAnterior, ui::vbInformation},
        {"version 10.0 (comparada como texto)", {"UPDATE 0VERSION SET LASTACT = '10.0'"}, 0, kVersionAnterior,
         ui::vbInformation},
        {"version 5.4", {"UPDATE 0VERSION SET LASTACT = '5.4'"}, 1, {}, 0},
        {"version vacia", {"UPDATE 0VERSION SET LASTACT = Null"}, 0, kVersionAnterior, ui::vbInformation},
        {"otro cultivo", {"UPDATE 0VERSION SET sCULTIVO = '2'"}, 0, kOtroCultivo, ui::vbExclamation},
        {"otro inicio de campaña", {"UPDATE 0VERSION SET FECHAINICAMP = '01/01'"}, 0, kOtroCultivo, ui::vbExclamation},
        {"cuenta la ultima fila de version",
         {"INSERT INTO 0VERSION (sCULTIVO, LASTVERS, LASTACT, FECHAINICAMP) VALUES ('7', '5.3', '5.3', '01/08')"},
         0,
         kOtroCultivo,
         ui::vbExclamation},
        {"cultivo vacio", {"UPDATE 0VERSION SET sCULTIVO = Null"}, 0, kErrorAbrir, ui::vbExclamation},
        {"sin tabla de version", {"DROP TABLE 0VERSION"}, 0, kErrorAbrir, ui::vbExclamation},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // An accepted case leaves the source open, and its file is about to be replaced by a fresh
        // copy, so it is closed first.
        origen.Cerrar();
        ASSERT_TRUE(Copia("ULVHorti.ejp", rutaOrigen));
        CambiaOrigen(c.cambios);
        QFile archivo(rutaOrigen);
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QByteArray antes = archivo.readAll();
        archivo.close();
        ui::GuionUI guion;
        if (!c.mensaje.isEmpty()) guion.MsgBox(c.mensaje);
        QList<ParcelaOrigen> lista;
        EXPECT_EQ(Elige(lista), c.valida);
        EXPECT_EQ(lista.size(), c.valida ? 3 : 0);
        // Only refused files are compared: an accepted source is written to, since opening it
        // clears its marks and completes its days.
        if (!c.valida) {
            // a refused file is left byte for byte as it was, and nothing is made beside it
            ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
            EXPECT_TRUE(archivo.readAll() == antes) << "el archivo rechazado ha cambiado";
            archivo.close();
            EXPECT_EQ(QDir(entorno.Ruta("")).entryList({"origen.mdb*"}, QDir::Files | QDir::Hidden),
                      QStringList{"origen.mdb"});
        }
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" / ").toStdString();
        if (!c.mensaje.isEmpty() && !guion.Mostrados().isEmpty()) {
            // the message as it stands, then the refused file on a line of its own
            const QString texto = guion.Mostrados().first().texto;
            EXPECT_EQ(texto.section('\r', 0, 0), c.mensaje.section('\r', 0, 0));
            // The path is required as the last line in messages with the exclamation icon; for an
            // earlier version just the first line and the icon are checked.
            if (c.icono == ui::vbExclamation) {
                EXPECT_EQ(texto.section('\r', -1), rutaOrigen);
            }
            EXPECT_EQ(guion.Mostrados().first().estilo, c.icono);
        }
    }
}

TEST_F(ImportaBD, OrigenQueNoAbreOEsLaBaseAbierta)
{
    {
        // Not a database: the engine's description, then the window's own message.
        QFile f(rutaOrigen);
        // WriteOnly empties the copied example before writing, so nothing of the database is left
        // in the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("esto no es una base de datos");
        f.close();
        ui::GuionUI guion;
        guion.MsgBox("").MsgBox(kErrorAbrir);
        QList<ParcelaOrigen> lista;
        EXPECT_EQ(Elige(lista), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" / ").toStdString();
    }
    {
        // The open database itself: copying it onto itself would lose its records.
        ui::GuionUI guion;
        guion.MsgBox("La Base de Datos seleccionada es la misma que está abierta");
        QList<ParcelaOrigen> lista;
        EXPECT_EQ(mdlImportBD::AbreOrigen(origen, entorno.Ruta("destino.mdb"), destino, lista), 0);
        EXPECT_TRUE(lista.isEmpty());
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" / ").toStdString();
    }
}

// ---------------------------------------------------------------------------------------
// Listing

TEST_F(ImportaBD, ListaParcelasBorraMarcasYCompletaDias)
{
    // Sets the opposite of what is expected afterwards: parcels marked and day columns unfilled.
    // The zero counts at the end then show that opening the source cleared the marks and filled in
    // the days.
    CambiaOrigen({"UPDATE D_PARCELAS SET MARCA = True", "UPDATE D_OPC SET DIAJUT = 0, DIAORD = Null"});
    ui::GuionUI guion;
    QList<ParcelaOrigen> lista;
    ASSERT_EQ(Elige(lista), 1);
    EXPECT_TRUE(guion.Mostrados().isEmpty());
    QStringList textos;
    for (const ParcelaOrigen& p : lista) textos << p.Texto;
    // Ordered by province, municipality, parcel and year; names from the common database.
    ASSERT_EQ(textos.size(), 3);
    EXPECT_TRUE(textos[0].endsWith(":  04 066 031-00008-01-002 - Parral Melón - 2024")) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].startsWith("Almería ")) << textos[0].toStdString();
    EXPECT_TRUE(textos[1].endsWith(":  04 902 012-00045-01-001 - Inv. Tomate Rama - 2024"));
    EXPECT_TRUE(textos[2].endsWith(":  04 902 013-00102-02-001 - Invernadero Pimiento - 2024"));
    EXPECT_EQ(lista[1].CodProvincia, "04");
    EXPECT_EQ(lista[1].CodTermino, "902");
    EXPECT_EQ(lista[1].CodParcela, kParcA);
    EXPECT_EQ(lista[1].Anio, 2024);
    EXPECT_EQ(Filas(origen, "SELECT COUNT(*) FROM D_PARCELAS WHERE MARCA = True"), QStringList{"0"});
    EXPECT_EQ(Filas(origen, "SELECT COUNT(*) FROM D_OPC WHERE DIAJUT = 0 OR DIAORD IS NULL"), QStringList{"0"});
}

TEST_F(ImportaBD, ListadoConIdentificacionVaciaYOrigenSinParcelas)
{
    // Both parcels of municipality 902 lose their identification. The one in 066 sorts before them
    // and is listed, then the first Null stops the reading, which gives a list of one but a result
    // of 0.
    CambiaOrigen({"UPDATE D_PARCELAS SET DATO1 = Null WHERE CODTERMINO = '902'"});
    {
        ui::GuionUI guion;
        guion.MsgBox("Error al Leer Fichero");
        QList<ParcelaOrigen> lista;
        EXPECT_EQ(Elige(lista), 0);
        EXPECT_EQ(lista.size(), 1);   // the entries before the faulty row stay
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" / ").toStdString();
    }
    CambiaOrigen({"DELETE * FROM D_PARCELAS"});
    {
        ui::GuionUI guion;
        guion.MsgBox(mdlStdModulo::LeeLiteral("IMPORTMSG01"));
        QList<ParcelaOrigen> lista;
        const int valida = Elige(lista);
        EXPECT_EQ(valida, 0);
        EXPECT_TRUE(lista.isEmpty());
        // The result 0 is passed on as the source's validity: the import returns 0 and shows no
        // second message.
        EXPECT_EQ(mdlImportBD::Importa(origen, destino, lista, valida, {}), 0);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" / ").toStdString();
        ASSERT_EQ(guion.Mostrados().size(), 1);
        EXPECT_EQ(guion.Mostrados()[0].estilo, ui::vbExclamation);
        // The scripted text came from the same lookup, so an empty literal could match an empty
        // message; this excludes it.
        EXPECT_FALSE(guion.Mostrados()[0].texto.isEmpty());
    }
}

// ---------------------------------------------------------------------------------------
// Import

// Both databases hold parcel-campaign A with records of their own; the source also holds a
// new parcel, and another parcel whose identification differs and is not ticked.
class ImportaConDiferencias : public ImportaBD {
protected:
    QList<ParcelaOrigen> lista;
    const QString sqlA = "SELECT DIAJES, TIPOMUESTREO, DATO1 FROM D_OPC WHERE CODIGOPT = '" + kCodA + "' AND CAMPAÑA = 2024";

    void SetUp() override
    {
        ImportaBD::SetUp();
        // Parcel A gets three kinds of difference: its existing records change text, a date
        // 2024400 is added that the target lacks, and below the target gains 2024350, which the
        // source lacks. These tell the two modes apart.
        CambiaOrigen({"UPDATE D_PARCELAS SET DATO1 = 'Tomate del origen' WHERE CODIGOPT = '" + kCodA + "'",
                      "UPDATE D_PARCELAS SET DATO1 = 'Pimiento del origen' WHERE CODPARCELA = '013-00102-02-001'",
                      "UPDATE D_OPC SET DATO1 = 'cambiado en origen' WHERE CODIGOPT = '" + kCodA + "'",
                      Opc(kCodA, kParcA, 2024400, "fecha nueva"),
                      "INSERT INTO D_PARCELAS (TIPOPARC, CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, "
                      "TERMCATAS, DATO1) VALUES ('P', '04-902-O''Neill', '04', '902', 'O''Neill', 2024, '902', "
                      "'Huerta O''Neill')",
                      Opc(kCodNueva, "O'Neill", 2024300, "de la nueva")});
        destino.Ejecutar(Opc(kCodA, kParcA, 2024350, "solo en destino"));
        ASSERT_EQ(Elige(lista), 1);
        ASSERT_EQ(lista.size(), 4);
        // Two of the four are ticked. Parcel 013-00102-02-001 also changed in the source but stays
        // unticked, so its change must not arrive.
        for (ParcelaOrigen& p : lista) p.Marcada = p.CodParcela == kParcA || p.CodParcela == "O'Neill";
    }

    // Runs an import that is expected to end with the closing message; the boxes for the other
    // data keep their defaults. The 1 stands for a source already accepted by Elige.
    int Importa(int opcion, ui::GuionUI& guion)
    {
        guion.MsgBox("Importación Terminada");
        mdlImportBD::OpcionesImport op;
        op.OpcionImport = opcion;
        return mdlImportBD::Importa(origen, destino, lista, 1, op);
    }
};

TEST_F(ImportaConDiferencias, ReemplazarDejaLoDelOrigen)
{
    ui::GuionUI guion;
    ASSERT_EQ(Importa(1, guion), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" / ").toStdString();
    // Replacing makes the two databases agree on A: 2024350 disappears, 2024400 arrives and the
    // shared dates take the source's text.
    EXPECT_EQ(Filas(destino, sqlA), Filas(origen, sqlA));
    EXPECT_FALSE(Filas(destino, sqlA).join(' ').contains("solo en destino"));
    // True comes back as -1, the engine's number for it: the imported parcel ends up marked in the
    // target.
    EXPECT_EQ(Filas(destino, "SELECT DATO1, MARCA FROM D_PARCELAS WHERE CODIGOPT = '" + kCodA + "'"),
              QStringList{"Tomate del origen|-1"});
    EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "OptMachak"), "1");
}

TEST_F(ImportaConDiferencias, SoloFechasNuevasConservaLoDelDestino)
{
    const QStringList antes = Filas(destino, sqlA);
    ui::GuionUI guion;
    ASSERT_EQ(Importa(2, guion), 1);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" / ").toStdString();
    // Expected is what the target had plus the one new date. The text changed in the source does
    // not come, because those dates already exist in the target. The list is sorted again since
    // Filas returns sorted rows.
    QStringList esperado = antes;
    esperado << "2024400|RIEGO|fecha nueva";
    esperado.sort();
    EXPECT_EQ(Filas(destino, sqlA), esperado);
    // The mode governs the records; the identification in D_PARCELAS is taken from the source here
    // too.
    EXPECT_EQ(Filas(destino, "SELECT DATO1 FROM D_PARCELAS WHERE CODIGOPT = '" + kCodA + "'"),
              QStringList{"Tomate del origen"});
    EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "OptMachak"), "2");
}

// What both modes share: the new parcel arrives whole, the unticked one is left alone, and
// the source keeps the ticked parcels marked.
TEST_F(ImportaConDiferencias, ParcelaNuevaYParcelaSinMarcar)
{
    // The second import runs over the result of the first, so a single row for the new parcel and
    // its record also shows that repeating the import does not duplicate them.
    for (int opcion : {1, 2}) {
        SCOPED_TRACE(opcion);
        ui::GuionUI guion;
        ASSERT_EQ(Importa(opcion, guion), 1);
        EXPECT_EQ(Filas(destino, "SELECT DATO1 FROM D_PARCELAS WHERE CODPARCELA = 'O''Neill'"),
                  QStringList{"Huerta O'Neill"});
        EXPECT_EQ(Filas(destino, "SELECT DIAJES, DATO1 FROM D_OPC WHERE CODIGOPT = '04-902-O''Neill'"),
                  QStringList{"2024300|de la nueva"});
        EXPECT_EQ(Filas(destino, "SELECT DATO1 FROM D_PARCELAS WHERE CODPARCELA = '013-00102-02-001'"),
                  QStringList{"Invernadero Pimiento"});
        EXPECT_EQ(Filas(origen, "SELECT CODPARCELA FROM D_PARCELAS WHERE MARCA = True"),
                  (QStringList{"012-00045-01-001", "O'Neill"}));
    }
}

TEST_F(ImportaConDiferencias, SinParcelasMarcadasNoImporta)
{
    for (ParcelaOrigen& p : lista) p.Marcada = false;
    const QStringList antes = Filas(destino, "SELECT * FROM D_OPC");
    // Differs from the mode asked for below, so finding 2 at the end shows that the choice is not
    // remembered when nothing is imported.
    SaveSetting("Ulvera", "Horticolas", "OptMachak", "2");
    ui::GuionUI guion;
    guion.MsgBox("No hay parcelas seleccionadas para importar");
    mdlImportBD::OpcionesImport op;
    op.OpcionImport = 1;
    EXPECT_EQ(mdlImportBD::Importa(origen, destino, lista, 1, op), 0);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(" / ").toStdString();
    ASSERT_EQ(guion.Mostrados().size(), 1);
    EXPECT_EQ(guion.Mostrados()[0].estilo, ui::vbOKOnly);
    EXPECT_EQ(Filas(destino, "SELECT * FROM D_OPC"), antes);
    EXPECT_EQ(GetSetting("Ulvera", "Horticolas", "OptMachak"), "2");
}

// The other data come only when asked for, each adding what the target lacks.
TEST_F(ImportaConDiferencias, OtrosDatosSegunLasCasillas)
{
    origen.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO1) VALUES ('Agenda nueva', 1, 'x')");
    origen.Ejecutar("INSERT INTO D_MAQUINAS (GRUPO, TIPO, MARCAMODELO, IDMAQUINA) VALUES ('G', 'Tractor', 'M', 'Nueva')");
    origen.Ejecutar("INSERT INTO Z_DATOS_PAR (CODDATO, DESCDATO) VALUES ('P05', 'Lista nueva')");
    origen.Ejecutar("INSERT INTO ESTACIONES VALUES ('04', 'ZZ99', 'Estación nueva')");
    // In the same order as the boxes set below: query i must find its row only when box i is
    // ticked.
    const QString consultas[] = {"SELECT CODIGO FROM D_AGENDA WHERE CODIGO = 'Agenda nueva'",
                                 "SELECT IDMAQUINA FROM D_MAQUINAS WHERE IDMAQUINA = 'Nueva'",
                                 "SELECT DESCDATO FROM Z_DATOS_PAR WHERE DESCDATO = 'Lista nueva'",
                                 "SELECT CodEstac FROM ESTACIONES WHERE CodEstac = 'ZZ99'"};
    for (int i = 0; i <= 4; ++i) {   // 4: none of the boxes ticked
        SCOPED_TRACE(i);
        // Removes what an earlier turn brought in; otherwise its row would still be found while
        // another box is ticked.
        for (const char* t : {"D_AGENDA WHERE CODIGO = 'Agenda nueva'", "D_MAQUINAS WHERE IDMAQUINA = 'Nueva'",
                              "Z_DATOS_PAR WHERE DESCDATO = 'Lista nueva'", "ESTACIONES WHERE CodEstac = 'ZZ99'"})
            destino.Ejecutar(QString("DELETE * FROM ") + t);
        mdlImportBD::OpcionesImport op;
        // At most one box is ticked per turn; with i at 4 none is, and the four queries must come
        // back empty although the parcels are imported.
        op.AgendayCE = i == 0;
        op.Maquinaria = i == 1;
        op.ListasyMA = i == 2;
        op.Clima = i == 3;
        ui::GuionUI guion;
        guion.MsgBox("Importación Terminada");
        ASSERT_EQ(mdlImportBD::Importa(origen, destino, lista, 1, op), 1);
        for (int j = 0; j < 4; ++j) EXPECT_EQ(Filas(destino, consultas[j]).size(), j == i ? 1 : 0) << j;
    }
}

// ---------------------------------------------------------------------------------------
// Remembered option

TEST_F(ImportaBD, OpcionRecordada)
{
    struct Caso {
        const char* valor;   // nullptr: no setting
        int opcion;
    };
    // With nothing saved the option is 2. A text that is not a number gives 0, and a number
    // outside the two modes comes back unchanged (7), so a caller cannot count on getting 1 or 2.
    for (const Caso& c : {Caso{nullptr, 2}, Caso{"1", 1}, Caso{"2", 2}, Caso{"x", 0}, Caso{"7", 7}}) {
        SCOPED_TRACE(c.valor ? c.valor : "(none)");
        if (c.valor) SaveSetting("Ulvera", "Horticolas", "OptMachak", c.valor);
        else DeleteSetting("Ulvera", "Horticolas", "OptMachak");
        EXPECT_EQ(mdlImportBD::LeeOpcionImport(), c.opcion);
    }
    EXPECT_TRUE(mdlImportBD::InfoOpcion(1).contains("se reemplazarán"));
    // The values 0 and 7 get the same description as mode 2.
    for (int o : {0, 2, 7}) EXPECT_TRUE(mdlImportBD::InfoOpcion(o).contains("Sólo se importarán las nuevas fechas"));
}

}  // namespace
