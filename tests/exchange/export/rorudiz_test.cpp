// The Rorudiz export of the processing-tomato crop: proposed names, both files line by line,
// the parcel marks, and the ways the export ends early.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <iostream>
#include <optional>

#include "FallosArchivo.h"
#include "SoporteTest.h"
#include "core/ArchivoEntero.h"
#include "core/BDatos.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "exchange/export/mdlExpRorudiz.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {

// The tests save settings under this name and "TomateI", the same text SetUp puts in gCultivo, so
// that the export finds them.
const QString kApp = "Ulvera";

// The lines of a file read as the single-byte code page; every line must end in CR LF.
QStringList Lineas(const QString& ruta)
{
    // A problem comes back as a one-element list holding a marker, so that a comparison with the
    // expected lines fails and prints the reason.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<sin fichero>")};
    const QByteArray b = f.readAll();
    QStringDecoder dec("windows-1252");
    // Accented text matches only if the file was written in this code page: an ó written as UTF-8
    // takes two bytes and would decode to two other characters.
    QString texto = dec.decode(b);
    // The last CR LF is checked and removed before the split, which would otherwise give an empty
    // last element: "a\r\nb\r\n" gives a and b. An empty file fails here.
    if (!texto.endsWith("\r\n")) return {QStringLiteral("<sin CR LF final>")};
    texto.chop(2);
    QStringList r = texto.split("\r\n");
    // The split used up the CR LF pairs, so a CR or LF still inside a piece stood alone in the
    // file.
    for (const QString& l : r)
        if (l.contains('\n') || l.contains('\r')) return {QStringLiteral("<fin de línea suelto>")};
    return r;
}

Parametros Seleccion(const QString& prov, const QString& term, const QString& parc)
{
    Parametros p;
    p.CodProv = prov;
    p.CodTerm = term;
    p.CodParc = parc;
    return p;
}

// Googletest builds a new fixture for each test, so each works on its own copy of the shipped
// tomato database. The export tests fill it with Temporada, Parcela and Registro, run the export
// under a prompt script, and then read the files or the MARCA column to see how far it got.
class Rorudiz : public ::testing::Test {
protected:
    EntornoPrueba entorno{true};
    BDatos bd;
    const QDate hoy{2012, 5, 3};

    void SetUp() override
    {
        gCultivo = "TomateI";
        const QString ruta = entorno.Ruta("ULVTomat.mdb");
        ASSERT_TRUE(QFile::copy(entorno.CarpetaPrograma() + "/ULVTomat4.MDB", ruta));
        // QFile::copy carries the source's permissions over; if the shipped file is read-only, the
        // inserts would fail without this.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(bd.Abrir(ruta, QString()), 1);
        gRutaBD = ruta;
        QDir(entorno.Carpeta()).mkpath("salida");
    }
    void TearDown() override { bd.Cerrar(); }

    QString Salida(const QString& nombre) const { return entorno.Ruta("salida/" + nombre); }

    // Inserts one parcel-campaign. The key parts are joined with dashes into CODIGOPT (06, 083 and
    // P2 give 06-083-P2), and each key n of datos becomes column DATOn; data columns not in the
    // map are not named in the INSERT.
    void Parcela(const QString& prov, const QString& term, const QString& parc, int anio, bool marca,
                 const QMap<int, QString>& datos)
    {
        QString cols = "CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, MARCA";
        QString vals = Texto(prov + "-" + term + "-" + parc) + ", " + Texto(prov) + ", " + Texto(term) + ", " +
                       Texto(parc) + ", " + QString::number(anio) + ", " + (marca ? "True" : "False");
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            cols += ", DATO" + QString::number(it.key());
            vals += ", " + Texto(it.value());
        }
        bd.Ejecutar("INSERT INTO D_PARCELAS (" + cols + ") VALUES (" + vals + ")");
    }

    // A record of a parcel given by CODIGOPT, dated dd/mm/yyyy, in the campaign of that year.
    void Registro(const QString& codigoPT, const QString& tipo, const QString& fecha, const QString& clave,
                  const QMap<int, QString>& datos)
    {
        // Province and municipality come from the split, but the parcel code may hold dashes
        // itself, so it is what follows the seven characters of "06-083-": for 06-083-005-00123-01
        // that is 005-00123-01. This needs codes of two and three characters in front.
        const QStringList partes = codigoPT.split('-');
        const int anio = fecha.right(4).toInt();
        QString cols = "CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, ANIO, DIAJES, DIAJUT, TIPOMUESTREO, "
                       "DATOCLAVE";
        QString vals = Texto(codigoPT) + ", " + Texto(partes[0]) + ", " + Texto(partes[1]) + ", " +
                       Texto(codigoPT.mid(7)) + ", " + QString::number(anio) + ", " + QString::number(anio) + ", " +
                       QString::number(mdlCampania::DiaJes(fecha.left(5), anio)) + ", " +
                       QString::number(mdlCampania::DiaSerie(fecha)) + ", " + Texto(tipo) + ", " + Texto(clave);
        for (auto it = datos.begin(); it != datos.end(); ++it) {
            cols += ", DATO" + QString::number(it.key());
            vals += ", " + Texto(it.value());
        }
        bd.Ejecutar("INSERT INTO D_OPC (" + cols + ") VALUES (" + vals + ")");
    }

    QStringList Marcadas()
    {
        QStringList r;
        Recordset rs = bd.AbreStatic("SELECT CODIGOPT, ANIO FROM D_PARCELAS WHERE MARCA = True ORDER BY CODIGOPT, ANIO");
        while (!rs.Eof()) {
            r << rs["CODIGOPT"].toString() + "/" + rs["ANIO"].toString();
            rs.MoveNext();
        }
        return r;
    }

    // Two selected parcels of 2012 with a season of records, and rows that must stay out.
    void Temporada()
    {
        const QString p1 = "06-083-005-00123-01";
        // DATO2 and DATO9 must match the agenda rows below, from which the exported identifiers
        // come: Coop Vegas gives F06000001 and Técnico Uno gives 12345678Z. The name in DATO1 is
        // longer than ten characters to show the cut to "Finca La V".
        Parcela("06", "083", "005-00123-01", 2012, false,
                {{1, "Finca La Vega Grande"}, {2, "Coop Vegas"}, {3, "Goteo"}, {5, "Vegas Bajas"}, {9, "Técnico Uno"},
                 {23, "Zona 3"}, {44, "Tomates del Guadiana, S.Coop."}, {45, "Trasplante en líneas pareadas"}});
        // With no DATO2 and few other data, this parcel shows that missing values leave their
        // fields empty and do not take over those of the parcel before.
        Parcela("06", "083", "P2", 2012, false, {{1, "Corta"}, {9, "Técnico Uno"}});
        // This campaign and P3 below are marked beforehand but are not to be exported, so a test
        // can tell whether the export replaced the marks or stopped earlier.
        Parcela("06", "083", "005-00123-01", 2011, true, {{1, "Año anterior"}});
        Parcela("06", "083", "P3", 2012, true, {{1, "No elegida"}});
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO4) VALUES ('Coop Vegas', 3, 'F06000001')");
        bd.Ejecutar("INSERT INTO D_AGENDA (CODIGO, TIPODATO, DATO4) VALUES ('Técnico Uno', 5, '12345678Z')");
        bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, NoREGISTRO) "
                    "VALUES ('INS', 'Materia X', 'Insecticida X', 'ES-00123')");
        bd.Ejecutar("INSERT INTO PRODUCTOS (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL, NoREGISTRO) "
                    "VALUES ('HER', 'Materia Y', 'Herbicida Y', 'ES-00456')");

        // The later sowing is inserted first, so date order in the file cannot come from insertion
        // order. The plantations line takes its 33000 and its 1,5X0,3 (DATO14 and DATO8) from this
        // record of 15 April; the 1000 of 1 April does not appear there.
        Registro(p1, "SIEMBRA", "15/04/2012", "", {{1, "Siembra"}, {2, "Semilla"}, {8, "0,3"}, {11, "Heinz 1015"},
                                                   {12, "33000"}, {14, "1,5"}});
        Registro(p1, "SIEMBRA", "01/04/2012", "", {{1, "Plantación"}, {2, "Planta en cepellón"}, {12, "1000"}});
        Registro(p1, "FERTILI", "20/03/2012", "", {{1, "Sin código"}, {2, "Abonado de fondo"}, {3, "Complejo 15-15-15"},
                                                   {6, "800"}});
        Registro(p1, "FERTILI", "05/06/2012", "", {{1, "Aplicación foliar"}, {4, "Urea (46-0-0)"}, {6, "2,5"}});
        Registro(p1, "RIEGO", "01/05/2012", "", {{1, "Goteo"}, {3, "350"}});
        // Same parcel and day as the record above, but campaign 2011: its 999 must not turn up in
        // the file.
        Registro(p1, "RIEGO", "01/05/2011", "", {{1, "Goteo"}, {3, "999"}});
        Registro(p1, "LABOREO", "10/03/2012", "", {{4, "Labor profunda"}});
        // DATO1 of a harvest gives its length in days, counting the first: 3 days from 10 July end
        // on 12 July. The 2,5 below ends on 21 August, as 2 days would, and the record with no
        // value leaves the end date empty.
        Registro(p1, "RECOLEC", "10/07/2012", "", {{1, "3"}});
        Registro(p1, "RECOLEC", "20/08/2012", "", {{1, "2,5"}});
        Registro(p1, "RECOLEC", "25/08/2012", "", {});
        // First application: insecticide on two objects and a herbicide.
        Registro(p1, "TRATFA0", "01/06/2012", "1", {{4, "Pulverización"}});
        // A product's key begins with the number of its application (1-A for 1). The two objects
        // in DATO9 and DATO10 give two lines, P101 and P102, with the same product and dose.
        Registro(p1, "TRATFP1", "01/06/2012", "1-A", {{3, "Insecticida X"}, {7, "1,25"}, {9, "Heliotis"},
                                                       {10, "Tuta absoluta"}});
        Registro(p1, "TRATFP4", "01/06/2012", "1-B", {{3, "Herbicida Y"}, {7, "2"}});
        // Second application: no distribution; a product without trade name after one with it.
        Registro(p1, "TRATFA0", "20/06/2012", "2", {});
        Registro(p1, "TRATFP2", "20/06/2012", "2-A", {{3, "Insecticida X"}, {7, "0,5"}, {9, "Mildiu"}});
        // With no trade name, one line comes out with object, registration and dose empty.
        // Insecticida X stands just before it to show that ES-00123 is not carried over.
        Registro(p1, "TRATFP3", "20/06/2012", "2-B", {{9, "Mildiu"}, {10, "Oídio"}});
        Registro(p1, "TRATFP4", "20/06/2012", "2-C", {{3, "Herbicida Y"}, {7, "3"}});
        Registro("06-083-P2", "RIEGO", "02/05/2012", "", {{1, "Aspersión"}});
        Registro("06-083-P3", "RIEGO", "02/05/2012", "", {{1, "Goteo"}});
    }

    const QList<Parametros> seleccion{Seleccion("06", "083", "005-00123-01"), Seleccion("06", "083", "P2")};
};

TEST_F(Rorudiz, NombrePropuestoYFicheroDeOperaciones)
{
    EXPECT_EQ(mdlExpRorudiz::NombrePropuesto(hoy), "ExpRorudiz__2012-05-03.txt");
    SaveSetting(kApp, "TomateI", "EntidadRemit", "Coop");
    EXPECT_EQ(mdlExpRorudiz::NombrePropuesto(hoy), "Coop_2012-05-03.txt");

    // The last four characters are replaced by _o.txt whether or not they are an extension:
    // "informe" loses "orme" and becomes inf_o.txt.
    const struct {
        const char* plantaciones;
        const char* operaciones;
    } casos[] = {{"/datos/Coop_2012-05-03.txt", "/datos/Coop_2012-05-03_o.txt"},
                 {"/datos/informe", "/datos/inf_o.txt"}};
    for (const auto& c : casos) EXPECT_EQ(mdlExpRorudiz::RutaOperaciones(c.plantaciones), c.operaciones);
}

TEST_F(Rorudiz, CarpetaInicialGuardadaSoloSiExiste)
{
    EXPECT_EQ(mdlExpRorudiz::CarpetaInicial(), entorno.Carpeta() + "/");
    SaveSetting(kApp, "TomateI", "defPathExpRorudiz", entorno.Ruta("salida") + "/");
    EXPECT_EQ(mdlExpRorudiz::CarpetaInicial(), entorno.Ruta("salida") + "/");
    // A remembered folder that does not exist is not offered; the result is the same as with
    // nothing saved.
    SaveSetting(kApp, "TomateI", "defPathExpRorudiz", entorno.Ruta("no-existe") + "/");
    EXPECT_EQ(mdlExpRorudiz::CarpetaInicial(), entorno.Carpeta() + "/");
}

TEST_F(Rorudiz, CabeceraDeLinea)
{
    const long dia = mdlCampania::DiaSerie("03/05/2012");
    // The order number has at least two digits and is not cut (7 gives 07, 101 stays 101). The
    // name closes the header of P01 but is left out for P03 and P05, whose lines carry it after
    // the object code. Empty codes keep their separators.
    EXPECT_EQ(mdlExpRorudiz::CabeceraLineaRorudiz("P01", 7, dia, "R1", "", "Nombre"), "P01;07;03/05/2012;R1;;Nombre");
    EXPECT_EQ(mdlExpRorudiz::CabeceraLineaRorudiz("P05", 101, dia, "R1", "R2", "Nombre"), "P05;101;03/05/2012;R1;R2");
    EXPECT_EQ(mdlExpRorudiz::CabeceraLineaRorudiz("P03", 1, dia, "", "", "Nombre"), "P03;01;03/05/2012;;");
}

TEST_F(Rorudiz, ExportaPlantacionesYOperaciones)
{
    Temporada();
    SaveSetting(kApp, "TomateI", "EntidadRemit", "Coop");
    const QString ruta = Salida("Coop_2012-05-03.txt");
    {
        // The earlier file is longer than the new one, so a tail left from it would show up as
        // extra lines. The inner block closes it, which puts the text on disk before the export
        // begins.
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("contenido anterior, mucho más largo que el nuevo fichero de plantaciones\r\n"
                    "contenido anterior, mucho más largo que el nuevo fichero de plantaciones\r\n"
                    "contenido anterior, mucho más largo que el nuevo fichero de plantaciones\r\n");
    }
    // The script stands in for the user: it answers the save dialog with ruta and then expects the
    // closing message.
    ui::GuionUI guion;
    guion.Espera("Guardar", "Exportación Rorudiz", ruta).MsgBox("Exportación terminada");
    mdlExpRorudiz::ExportaRorudiz(bd, 2012, seleccion, hoy);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();

    // After the title comes one line per selected parcel. The code 005-00123-01 is spread over
    // three fields, while P2 fills the first and leaves the other two empty.
    EXPECT_EQ(Lineas(ruta),
              (QStringList{"\"vers01 Exportación Ulvera-Rorudiz: Plantaciones\"",
                           "Finca La V;F06000001;06-083;57500;33000;SIE01;Vegas Bajas;IND02;RIE01;1,5X0,3;SPL03;2012;"
                           "005;00123;01;Zona 3;",
                           "Corta;;06-083;57500;;;;;;;;2012;P2;;;;"}));
    const QString r = "F06000001;12345678Z;";
    const QString cola(12, ';');
    // Within a parcel P30 comes before P03 and P05, and each group is numbered from 01 by date.
    // The next parcel starts again, hence the final P02;01. The decimal comma stays in the P01
    // lines (2,5) but becomes a point in the P05 lines (1.25).
    EXPECT_EQ(Lineas(Salida("Coop_2012-05-03_o.txt")),
              (QStringList{"\"vers01 Exportación Ulvera-Rorudiz: Operaciones\"",
                           "P01;01;20/03/2012;" + r + "Finca La V;FER01;800;ABO03;",
                           "P01;02;05/06/2012;" + r + "Finca La V;FER04;2,5;ABO01;",
                           "P02;01;01/05/2012;" + r + "Finca La V;RIE01;350;PI-1501;",
                           "P04;01;10/03/2012;" + r + "Finca La V;LAB01;10/03/2012;PI-1503;",
                           "P08;01;10/07/2012;" + r + "Finca La V;10/07/2012;12/07/2012;RECTOM;",
                           "P08;02;20/08/2012;" + r + "Finca La V;20/08/2012;21/08/2012;RECTOM;",
                           "P08;03;25/08/2012;" + r + "Finca La V;25/08/2012;;RECTOM;",
                           "P30;01;01/04/2012;" + r + "Finca La V;;MAT02;",
                           "P30;02;15/04/2012;" + r + "Finca La V;VAR03;MAT01;",
                           "P03;01;01/06/2012;" + r + "O9999;Finca La Vega Grande;DIS01;ES-00456;2;01/06/2012;" + cola,
                           "P03;02;20/06/2012;" + r + "O9999;Finca La Vega Grande;;ES-00456;3;20/06/2012;" + cola,
                           "P05;01;01/06/2012;" + r + "P101;Finca La Vega Grande;;ES-00123;1.25;01/06/2012;" + cola,
                           "P05;02;01/06/2012;" + r + "P102;Finca La Vega Grande;;ES-00123;1.25;01/06/2012;" + cola,
                           "P05;03;20/06/2012;" + r + "P201;Finca La Vega Grande;;ES-00123;0.5;20/06/2012;" + cola,
                           "P05;04;20/06/2012;" + r + ";Finca La Vega Grande;;;;20/06/2012;" + cola,
                           "P02;01;02/05/2012;;12345678Z;Corta;RIE02;;PI-1501;"}));

    // Exactly the exported parcel-campaigns stay marked; the folder is remembered.
    EXPECT_EQ(Marcadas(), (QStringList{"06-083-005-00123-01/2012", "06-083-P2/2012"}));
    EXPECT_EQ(GetSetting(kApp, "TomateI", "defPathExpRorudiz"), entorno.Ruta("salida") + "/");
}

TEST_F(Rorudiz, NumerosDeOrdenDeTresCifras)
{
    Parcela("06", "083", "P1", 2012, false, {{1, "Larga"}});
    // One irrigation a day from 1 January. 2012 is a leap year, so the 101st, a hundred days
    // later, falls on 10 April. The title takes index 0, which puts record n at index n.
    for (int i = 0; i < 101; ++i)
        Registro("06-083-P1", "RIEGO", QDate(2012, 1, 1).addDays(i).toString("dd/MM/yyyy"), "", {});
    ui::GuionUI guion;
    guion.Espera("Guardar", "", Salida("x.txt")).MsgBox("Exportación terminada");
    mdlExpRorudiz::ExportaRorudiz(bd, 2012, {Seleccion("06", "083", "P1")}, hoy);
    const QStringList l = Lineas(Salida("x_o.txt"));
    ASSERT_EQ(l.size(), 102);
    EXPECT_TRUE(l[1].startsWith("P02;01;01/01/2012;")) << l[1].toStdString();
    EXPECT_TRUE(l[101].startsWith("P02;101;10/04/2012;")) << l[101].toStdString();
}

TEST_F(Rorudiz, CancelarNoTocaNada)
{
    Temporada();
    const QString ruta = Salida("Coop_2012-05-03.txt");
    QFile viejo(ruta);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("anterior\r\n");
    viejo.close();
    ui::GuionUI guion;
    // An empty path stands for a cancelled dialog, and no closing message is scripted.
    guion.Espera("Guardar", "Exportación Rorudiz", "");
    mdlExpRorudiz::ExportaRorudiz(bd, 2012, seleccion, hoy);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    EXPECT_EQ(Lineas(ruta), QStringList{"anterior"});
    // The marks of Temporada are still there, so MARCA must not be touched until a path has been
    // chosen.
    EXPECT_EQ(Marcadas(), (QStringList{"06-083-005-00123-01/2011", "06-083-P3/2012"}));
}

// An empty selection ends with the engine's message before either file is created; the next
// export can write its files.
TEST_F(Rorudiz, SeleccionVaciaTerminaConElMensajeDelMotor)
{
    Temporada();
    {
        ui::GuionUI guion;
        guion.Espera("Guardar", "", Salida("vacia.txt")).MsgBox("registro");
        mdlExpRorudiz::ExportaRorudiz(bd, 2012, {}, hoy);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    }
    EXPECT_FALSE(QFile::exists(Salida("vacia.txt")));
    EXPECT_FALSE(QFile::exists(Salida("vacia_o.txt")));
    // Unlike a cancelled dialog, an empty selection does clear the earlier marks: that step comes
    // before the one that fails.
    EXPECT_TRUE(Marcadas().isEmpty());

    ui::GuionUI guion;
    guion.Espera("Guardar", "", Salida("vacia.txt")).MsgBox("Exportación terminada");
    mdlExpRorudiz::ExportaRorudiz(bd, 2012, seleccion, hoy);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    EXPECT_EQ(Lineas(Salida("vacia.txt")).size(), 3);
}

TEST_F(Rorudiz, SinBaseDeCodigosNoHaceNada)
{
    Temporada();
    QDir(entorno.Carpeta()).mkpath("sin-codigos");
    // Points the program at an empty folder, so the codes database cannot be opened. No save
    // dialog is scripted: the export must stop before asking for a path, after two messages.
    qputenv("ULVERA_HOME", entorno.Ruta("sin-codigos").toUtf8());
    ui::GuionUI guion;
    guion.MsgBox("").MsgBox("No se pudo abrir la Base de Datos con los códigos para Rorudiz");
    mdlExpRorudiz::ExportaRorudiz(bd, 2012, seleccion, hoy);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    EXPECT_EQ(guion.Mostrados().last().estilo & ui::vbExclamation, int(ui::vbExclamation));
    EXPECT_EQ(Marcadas(), (QStringList{"06-083-005-00123-01/2011", "06-083-P3/2012"}));
}

// A plantations file that cannot be created: its reason is shown and nothing else is written.
TEST_F(Rorudiz, FicheroQueNoSePuedeCrear)
{
    Temporada();
    const QString ruta = entorno.Ruta("no-existe/x.txt");
    ui::GuionUI guion;
    guion.Espera("Guardar", "", ruta).MsgBox("x.txt");
    mdlExpRorudiz::ExportaRorudiz(bd, 2012, seleccion, hoy);
    EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(entorno.Ruta("no-existe/x_o.txt")));
    // The selection is already marked when creating the file fails: the marks are replaced before
    // that and are not put back.
    EXPECT_EQ(Marcadas(), (QStringList{"06-083-005-00123-01/2012", "06-083-P2/2012"}));
}

// A pair another copy of the program is still writing (its files held until it puts them in
// place, its note and record already written) is left to that copy by a start, which would
// otherwise put the writer's files in place under it and make its own renames fail; the writer
// then finishes the new pair.
TEST_F(Rorudiz, ParQueOtraCopiaEscribeNoLoCompletaUnArranque)
{
    const QString carpeta = entorno.Ruta("otra");
    QDir().mkpath(carpeta);
    auto escribe = [&](const QString& nombre, const QByteArray& texto) {
        QFile f(carpeta + "/" + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    auto lee = [&](const QString& nombre) {
        QFile f(carpeta + "/" + nombre);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    escribe("tomate.txt", "plantaciones anterior");
    escribe("tomate_o.txt", "operaciones anterior");
    // Both hold their new text in temporary files; the destinations keep the earlier text until
    // Confirma puts the new one in place.
    ArchivoEntero p(carpeta + "/tomate.txt"), o(carpeta + "/tomate_o.txt");
    ASSERT_TRUE(p.Escribe("plantaciones nuevo") && o.Escribe("operaciones nuevo"));
    QString causa;
    ASSERT_TRUE(mdlExpRorudiz::ApuntaParPendiente(carpeta + "/tomate.txt", causa)) << causa.toStdString();
    // One line of the pair's note: temporary name, a tab and final name, both without their
    // folder.
    const auto linea = [](const ArchivoEntero& a) {
        return QFileInfo(a.Temporal()).fileName() + "\t" + QFileInfo(a.Destino()).fileName() + "\n";
    };
    escribe(".tomate.txt.par", (linea(p) + linea(o)).toUtf8());

    // False tells that a pair is left unfinished. The next check shows both destinations with the
    // earlier text, so p and o can still be confirmed afterwards.
    EXPECT_FALSE(mdlExpRorudiz::CompletaParesAlIniciar());
    EXPECT_EQ(lee("tomate.txt") + " | " + lee("tomate_o.txt"), "plantaciones anterior | operaciones anterior");
    EXPECT_TRUE(p.Confirma()) << p.Causa().toStdString();
    EXPECT_TRUE(o.Confirma()) << o.Causa().toStdString();
    EXPECT_EQ(lee("tomate.txt") + " | " + lee("tomate_o.txt"), "plantaciones nuevo | operaciones nuevo");
}

// The operations file refusing its new content when it is put in place (a file nothing may
// change, a folder under its name): the plantations file, already in place, takes back the
// earlier one, the message names the refused file and says that the pair was left as it was,
// and a start finds nothing left to do; once the fault is gone the next export writes the pair.
TEST_F(Rorudiz, ParQueNoSePuedeTerminarSeDejaComoEstaba)
{
    Temporada();
    struct Caso {
        const char* nombre;
        bool carpeta;   // a folder under the operations file's name; otherwise the file made immutable
    };
    for (const Caso& c : {Caso{"fichero de operaciones inmutable", false},
                          Caso{"carpeta con el nombre del fichero de operaciones", true}}) {
        SCOPED_TRACE(c.nombre);
        // chattr +i needs a disk's file system
        QTemporaryDir disco(QStringLiteral("/var/tmp/ulvera-par-XXXXXX"));
        ASSERT_TRUE(disco.isValid());
        const QString plant = disco.filePath("tomate.txt"), oper = disco.filePath("tomate_o.txt");
        auto escribe = [](const QString& ruta, const QByteArray& texto) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
        };
        auto lee = [](const QString& ruta) {
            QFile f(ruta);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<no está>");
        };
        ASSERT_NO_FATAL_FAILURE(escribe(plant, "plantaciones anterior"));
        // Keeps the file immutable while it has a value. It is declared after disco, so on leaving
        // the loop body, even by a failed ASSERT, it is destroyed first and the temporary folder
        // can then be removed.
        std::optional<Inmutable> fijo;
        if (c.carpeta) {
            // The folder has something in it, so it cannot be dropped as an empty one to make room
            // for the file.
            ASSERT_TRUE(QDir().mkpath(oper + "/dentro"));
        } else {
            ASSERT_NO_FATAL_FAILURE(escribe(oper, "operaciones anterior"));
            fijo.emplace(oper);
            // Where the file cannot be made immutable just this case is skipped; the loop goes on
            // to the folder case.
            if (!fijo->Hecho()) {
                std::cout << "[ SKIPPED  ] " << c.nombre << ": no se puede hacer inmutable un fichero aquí\n";
                continue;
            }
        }
        {
            ui::GuionUI guion;
            guion.Espera("Guardar", "Exportación Rorudiz", plant).MsgBox("tomate_o.txt");
            mdlExpRorudiz::ExportaRorudiz(bd, 2012, seleccion, hoy);
            EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
            // If no message was shown the index is -1, for which value gives an empty string, so
            // the checks below fail without a crash.
            const QString mensaje = guion.Textos().value(guion.Textos().size() - 1);
            EXPECT_TRUE(mensaje.contains(oper)) << mensaje.toStdString();
            EXPECT_TRUE(mensaje.contains("El par de archivos (tomate.txt y tomate_o.txt) se ha dejado como estaba."))
                << mensaje.toStdString();
        }
        // Hidden entries are listed because the note of a pair begins with a dot: a leftover note
        // would add a name to the two expected. A folder under the operations name counts as an
        // entry too.
        const auto archivos = [&] { return QDir(disco.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
        EXPECT_EQ(lee(plant), "plantaciones anterior");
        EXPECT_EQ(archivos(), QStringList({"tomate.txt", "tomate_o.txt"}));
        EXPECT_TRUE(mdlExpRorudiz::CompletaParesAlIniciar());
        EXPECT_EQ(lee(plant), "plantaciones anterior");
        EXPECT_EQ(archivos(), QStringList({"tomate.txt", "tomate_o.txt"}));
        if (!c.carpeta) {
            EXPECT_EQ(lee(oper), "operaciones anterior");
        }

        fijo.reset();
        if (c.carpeta) {
            ASSERT_TRUE(QDir(oper).removeRecursively());
        }
        ui::GuionUI guion;
        guion.Espera("Guardar", "Exportación Rorudiz", plant).MsgBox("Exportación terminada");
        mdlExpRorudiz::ExportaRorudiz(bd, 2012, seleccion, hoy);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join('\n').toStdString();
        EXPECT_EQ(Lineas(plant).size(), 3);
        EXPECT_EQ(Lineas(oper).value(0), "\"vers01 Exportación Ulvera-Rorudiz: Operaciones\"");
        EXPECT_EQ(archivos(), QStringList({"tomate.txt", "tomate_o.txt"}));
    }
}

}  // namespace
