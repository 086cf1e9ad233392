/*
 * Supplies the upgrade tests with their two databases, each described as a list of SQL statements,
 * and with a fixture that creates and queries them. SetUp sets the shared variables and fills
 * gBDAux; a test then calls CreaDatos, which creates bd with a single version row, and Arranca,
 * which reads that row and runs the upgrade on the same connection. CreaDatos therefore has to
 * come before Arranca and before the query helpers, since they all work on bd. The helpers reduce
 * a query to a text, a count or a yes or no, and Volcado allows a comparison of the contents
 * before and after a start.
 */
#pragma once
// Old-version data databases and small auxiliary crop databases for the upgrade tests.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QStringList>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "startup/mdlActualiza.h"

namespace fixact {

// Builds numbered column definitions to paste into a CREATE TABLE, both ends included:
// Datos("TEXT(100)", 1, 3, "DATOB") gives DATOB1 TEXT(100), DATOB2 TEXT(100), DATOB3 TEXT(100). If
// hasta is below desde the result is empty, which would leave a dangling comma in the tables
// below.
inline QString Datos(const QString& tipo, int desde, int hasta, const QString& prefijo = "DATO")
{
    QStringList l;
    for (int i = desde; i <= hasta; ++i) l << prefijo + QString::number(i) + " " + tipo;
    return l.join(", ");
}

// The twelve columns that D_OPC, D_MUESTREOS and D_ANALISIS begin with. The primary keys of the
// first two name some of them, so a column renamed here must be renamed there too. The text has no
// final comma; the callers add it.
inline QString ColumnasDia()
{
    return "CODPROVINCIA TEXT(2), CODTERMINO TEXT(3), CODPARCELA TEXT(25), CODIGOPT TEXT(35), CAMPAÑA SHORT, "
           "ANIO SHORT, DIAJUL SHORT, DIAJES LONG, DIAJUT LONG, DIAORD SHORT, DIAOR2 SHORT, TIPOMUESTREO TEXT(10)";
}

// A data database as an older version left it: no enclosure or average-parcel tables, fewer
// data columns, no NoRDEN in X_MUESTREOS, a version row without ESTADO. 'conNuevoCodigo'
// decides whether 0VERSION has the NUEVOCODIGO column.
inline QStringList EsquemaDatosAntiguo(bool conNuevoCodigo = true)
{
    // The replacement for %1 includes its own comma, so without NUEVOCODIGO the column list closes
    // right after FECHAINICAMP. Tables such as D_ANALISIS, D_CUADERNOS, X_PARCELAS and X_OPC have
    // no primary key and accept repeated rows, while Z_DATOS_PAR and Z_DATOS_OPC refuse an entry
    // that is already there.
    return {
        QString("CREATE TABLE 0VERSION (sCULTIVO TEXT(5), LASTVERS TEXT(10), LASTACT TEXT(10), DESCRIPCION TEXT(30), "
                "CLAVE TEXT(20), CLAVE2 TEXT(20), ACTCLIMA TEXT(10), BDCATASTRAL TEXT(5), FECHAINICAMP TEXT(5)%1)")
            .arg(conNuevoCodigo ? ", NUEVOCODIGO TEXT(10)" : ""),
        "CREATE TABLE D_PARCELAS (TIPOPARC TEXT(3), CODIGOPT TEXT(35), CODPROVINCIA TEXT(2), CODTERMINO TEXT(3), "
        "CODPARCELA TEXT(25), ANIO SHORT, MARCA YESNO, " + Datos("TEXT(50)", 1, 43) +
            ", CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO))",
        "CREATE TABLE D_OPC (" + ColumnasDia() + ", DATOCLAVE TEXT(255), " + Datos("TEXT(255)", 1, 12) +
            ", CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, "
            "TIPOMUESTREO, DIAJES, DATOCLAVE))",
        "CREATE TABLE D_MUESTREOS (" + ColumnasDia() + ", " + Datos("SINGLE", 1, 14) +
            ", CONSTRAINT MiCampoRestringido PRIMARY KEY (CODPROVINCIA, CODTERMINO, CODPARCELA, CAMPAÑA, "
            "TIPOMUESTREO, DIAJES))",
        "CREATE TABLE D_ANALISIS (" + ColumnasDia() + ", " + Datos("TEXT(100)", 1, 3, "DATOB") + ")",
        "CREATE TABLE D_CUADERNOS (CODIGO TEXT(25), ANIO SHORT, DATO1 TEXT(255))",
        "CREATE TABLE D_OPIs (CODOPI TEXT(15), AÑOC SHORT, EMPRCERT TEXT(255), CODAPI TEXT(5))",
        "CREATE TABLE X_MUESTREOS (CODDATO TEXT(12), SELECC SHORT, CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO))",
        "CREATE TABLE X_PARCELAS (CODDATO TEXT(7), LISTAABIERTA SHORT)",
        "CREATE TABLE X_OPC (TIPOMUESTREO TEXT(7), CODDATO SHORT, LISTAABIERTA SHORT)",
        "CREATE TABLE Z_DATOS_PAR (CODDATO TEXT(7), DESCDATO TEXT(50), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, DESCDATO))",
        "CREATE TABLE Z_DATOS_OPC (TIPOOPC TEXT(10), CODDATO SHORT, DESCDATO TEXT(50), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOOPC, CODDATO, DESCDATO))",
        "CREATE TABLE Z_VARIEDADES (ESPECIE TEXT(50), VARIEDAD TEXT(50), TIPOSEMILLA TEXT(50), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (ESPECIE, VARIEDAD))",
        "CREATE TABLE PRODUCTOS_PI (CODDATO TEXT(7), MATERIA_ACTIVA TEXT(75), NO_AUTORIZADO_EN TEXT(255), "
        "RESTRICCION_PI TEXT(50), PROPUESTOS_PI TEXT(5), PLAGAS TEXT(255), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, MATERIA_ACTIVA))",
        "CREATE TABLE PRODUCTOS (CODDATO TEXT(7), MATERIA_ACTIVA TEXT(75), NOMBRE_COMERCIAL TEXT(75), "
        "RIQUEZA TEXT(50), EMPRESA TEXT(50), NoREGISTRO TEXT(25), PLAZOSEG TEXT(15), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL))",
        "CREATE TABLE LMR (M_ACTIVA TEXT(50), LMR SINGLE, DESCRESIDUO TEXT(255), ACTUALIZADO TEXT(255), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (M_ACTIVA))",
    };
}

// The auxiliary crop database: sheet and sampling definitions, master lists and products.
inline QStringList EsquemaAux()
{
    // The tables come first because the rows below need them. The INSERTs name no columns, so
    // their values follow the order of each CREATE TABLE, and a new column there means extending
    // its rows. X_PARCELAS and X_OPC differ from their namesakes in the data database: here they
    // have DESCDATO, and LISTAABIERTA is YESNO instead of SHORT. In X_ELABORADOS the code alone is
    // the key, so two sampling types cannot share one.
    return {
        "CREATE TABLE X_ELABORADOS (TIPOMUESTREO TEXT(10), CODDATO TEXT(12), NORDEN SHORT, "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO))",
        "CREATE TABLE B_MUESTREOS (TIPOMUESTREO TEXT(10), numdatos SHORT, NORDEN SHORT, "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (TIPOMUESTREO))",
        "CREATE TABLE X_ELABORADOS_FR (TIPOMUESTREO TEXT(10), CODDATO TEXT(12), NORDEN SHORT, SELECC SHORT)",
        "CREATE TABLE X_PARCELAS (CODDATO TEXT(7), DESCDATO TEXT(100), LISTAABIERTA YESNO)",
        "CREATE TABLE X_OPC (TIPOMUESTREO TEXT(7), CODDATO SHORT, DESCDATO TEXT(100), LISTAABIERTA YESNO)",
        "CREATE TABLE Z_DATOS_PAR (CODDATO TEXT(7), DESCDATO TEXT(50))",
        "CREATE TABLE Z_DATOS_OPC (TIPOOPC TEXT(7), CODDATO SHORT, DESCDATO TEXT(50))",
        "CREATE TABLE Z_VARIEDADES (ESPECIE TEXT(50), VARIEDAD TEXT(50), TIPOSEMILLA TEXT(50))",
        "CREATE TABLE Z_AGENTESBIO (NomComercial TEXT(75), Empresa TEXT(75), Especie TEXT(75))",
        "CREATE TABLE PRODUCTOS_PI (CODDATO TEXT(7), MATERIA_ACTIVA TEXT(75), NO_AUTORIZADO_EN TEXT(255), "
        "RESTRICCION_PI TEXT(50), PROPUESTOS_PI TEXT(5), PLAGAS TEXT(255), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, MATERIA_ACTIVA))",
        "CREATE TABLE PRODUCTOS (CODDATO TEXT(7), MATERIA_ACTIVA TEXT(75), NOMBRE_COMERCIAL TEXT(75), "
        "RIQUEZA TEXT(50), EMPRESA TEXT(50), NoREGISTRO TEXT(25), PLAZOSEG TEXT(15), "
        "CONSTRAINT MiCampoRestringido PRIMARY KEY (CODDATO, MATERIA_ACTIVA, NOMBRE_COMERCIAL))",
        "CREATE TABLE LMR (M_ACTIVA TEXT(50), LMR SINGLE, DESCRESIDUO TEXT(255), ACTUALIZADO TEXT(255))",
        // rows
        "INSERT INTO B_MUESTREOS VALUES ('F', 0, 3)",
        "INSERT INTO B_MUESTREOS VALUES ('W', 0, 12)",
        "INSERT INTO X_ELABORADOS VALUES ('F', 'F01', 1)",
        "INSERT INTO X_ELABORADOS VALUES ('F', 'F05', 5)",
        "INSERT INTO X_ELABORADOS VALUES ('W', 'W07', 7)",
        "INSERT INTO X_ELABORADOS VALUES ('W', 'W09', 9)",
        "INSERT INTO X_ELABORADOS_FR VALUES ('F', 'F01', 1, 1)",
        "INSERT INTO X_ELABORADOS_FR VALUES ('W', 'W07', 7, 0)",
        "INSERT INTO X_PARCELAS VALUES ('P43', 'Zona', True)",
        "INSERT INTO X_PARCELAS VALUES ('P05', 'Variedad', False)",
        "INSERT INTO X_OPC VALUES ('SIEMBRA', 1, 'Variedad', True)",
        "INSERT INTO X_OPC VALUES ('RIEGO', 2, 'Sistema', False)",
        "INSERT INTO Z_DATOS_PAR VALUES ('P43', 'SE/AR/01 ERMITA-CANTARITA')",
        "INSERT INTO Z_DATOS_PAR VALUES ('P43', 'SE/AR/02 HATOS')",
        "INSERT INTO Z_DATOS_PAR VALUES ('P18', 'Ciruelo')",
        "INSERT INTO Z_DATOS_PAR VALUES ('P18', 'Melocotón')",
        "INSERT INTO Z_DATOS_PAR VALUES ('P19', 'POZO')",
        "INSERT INTO Z_DATOS_OPC VALUES ('TRATFP1', 9, 'Trips')",
        "INSERT INTO Z_DATOS_OPC VALUES ('TRATFP2', 9, 'Botrytis')",
        "INSERT INTO Z_DATOS_OPC VALUES ('SIEMBRA', 1, 'GLEVA')",
        "INSERT INTO Z_DATOS_OPC VALUES ('MNJAGUA', 1, 'Siembra')",
        "INSERT INTO Z_DATOS_OPC VALUES ('RIEGO', 2, 'Goteo')",
        "INSERT INTO Z_VARIEDADES VALUES ('Arroz', 'GLEVA', 'JAPONICA')",
        "INSERT INTO Z_AGENTESBIO VALUES ('NESIBUG', 'Koppert', 'Nesidiocoris tenuis')",
        "INSERT INTO PRODUCTOS_PI VALUES ('1', 'ABAMECTINA', 'Fuente: MAPA. Autorizado en Tomate', '3', 'SI', 'Araña')",
        "INSERT INTO PRODUCTOS_PI VALUES ('2', 'AZUFRE', 'Fuente: MAPA. Autorizado en Tomate', Null, 'NO', Null)",
        "INSERT INTO PRODUCTOS VALUES ('1', 'ABAMECTINA', 'VERTIMEC', '1,8', 'SYNGENTA', '19361', '3')",
        "INSERT INTO LMR VALUES ('ABAMECTINA', 0.02, 'Abamectina', '2012')",
    };
}

// Every table's rows (sorted texts) and columns: two dumps are equal when nothing changed.
inline QMap<QString, QStringList> Volcado(BDatos& bd) { return VolcadoDe(bd); }

// A test world: a program folder, an auxiliary crop database open in gBDAux and an old data
// database open in 'bd', with the shared state of a start for the crop.
class ConBDAntigua : public ::testing::Test {
protected:
    // Declared before bd and so destroyed after it: the connection goes first, then the
    // environment that holds its file.
    EntornoPrueba entorno;
    // Has no database until CreaDatos runs, so a test must call that before using the helpers
    // below.
    BDatos bd;

    void SetUp() override
    {
        using namespace mdlVariables;
        // Agrees with the FECHAINICAMP of '01/01' that CreaDatos writes; a campaign starting on
        // that day is not split, hence the false on the next line.
        gFechaIniCamp = "01/01";
        gCampaniaPartida = false;
        gCultivo = "Horticolas";
        gModoATRIA = "Operador";
        // CreaDatos writes 5.2 as LASTVERS, so the data database starts out behind this version.
        gLastVersBD = "5.3";
        CreaBD(gBDAux(), entorno.Ruta("aux.mdb"), EsquemaAux());
    }
    void TearDown() override
    {
        // The connection in gBDAux is shared state that outlives the fixture, so leaving it open
        // would carry this test's database into the next one. Both are closed here, while entorno
        // still exists.
        bd.Cerrar();
        mdlVariables::gBDAux().Cerrar();
    }

    // The data database with its version row (LASTACT, NUEVOCODIGO; a null QVariant = Null).
    void CreaDatos(const QVariant& lastAct, const QVariant& nuevoCodigo, const QStringList& extra = {},
                   bool conNuevoCodigo = true)
    {
        // The statements in extra run after the schema, so they can add rows to its tables, but
        // before the version row is inserted.
        CreaBD(bd, entorno.Ruta("datos.mdb"), EsquemaDatosAntiguo(conNuevoCodigo) + extra);
        // Column and value of NUEVOCODIGO depend on the same flag, because an INSERT with unequal
        // counts would fail. With false, nuevoCodigo is ignored. DESCRIPCION, CLAVE, CLAVE2 and
        // ACTCLIMA are not named and stay Null.
        QString sql = "INSERT INTO 0VERSION (sCULTIVO, LASTVERS, LASTACT, BDCATASTRAL, FECHAINICAMP" +
                      QString(conNuevoCodigo ? ", NUEVOCODIGO" : "") + ") VALUES ('10', '5.2', " +
                      mdlSQL::Literal(lastAct) + ", '1', '01/01'" +
                      (conNuevoCodigo ? ", " + mdlSQL::Literal(nuevoCodigo) : QString()) + ")";
        bd.Ejecutar(sql);
    }

    // One start as the main window's load runs it: the version row read, then the upgrade.
    int Arranca()
    {
        // The text "-1" is taken as no value and becomes an empty gLastAct. As LASTACT is read
        // from the database on each call, a second Arranca sees what the first one left there, not
        // the value given to CreaDatos.
        const QString act = mdlFunciones::LeeDatoVersion(bd, "LASTACT");
        mdlVariables::gLastAct = act == "-1" ? QString() : act;
        return mdlActualiza::ActualizaBD(bd, 0);
    }

    // Returns the first column of the first row as text and keeps two outcomes apart that would
    // otherwise look alike: "<ninguno>" when the query has no rows, "<null>" when the row exists
    // but its value is Null.
    QString Uno(const QString& sql)
    {
        Recordset rs = bd.AbreStatic(sql);
        // Has to come before rs[0], since without a row there is no value to read.
        if (rs.Eof()) return "<ninguno>";
        const QVariant v = rs[0].Value();
        return v.isNull() ? QStringLiteral("<null>") : mdlValores::CStr(v);
    }
    // The argument is whatever follows FROM, so it can carry a WHERE clause, as in HayOpc and
    // HayPar. COUNT(*) gives a row even when nothing matches, so that case yields 0 and not the
    // "<ninguno>" marker.
    int Cuenta(const QString& sql) { return Uno("SELECT COUNT(*) AS N FROM " + sql).toInt(); }
    // True for exactly one matching row, so a duplicate gives false just as a missing entry does.
    // CODDATO is numeric in this table and goes in without quotes, while both texts pass through
    // mdlSQL::Texto.
    bool HayOpc(const QString& tipo, int dato, const QString& texto)
    {
        return Cuenta("Z_DATOS_OPC WHERE TIPOOPC = " + mdlSQL::Texto(tipo) + " AND CODDATO = " + QString::number(dato) +
                      " AND DESCDATO = " + mdlSQL::Texto(texto)) == 1;
    }
    // Here CODDATO is a text such as P43, so it is quoted, unlike in HayOpc. The search runs on
    // bd, not on gBDAux: 'SE/AR/02 HATOS' is in the auxiliary list P43 from the start, but counts
    // here only once the data database has it.
    bool HayPar(const QString& lista, const QString& texto)
    {
        return Cuenta("Z_DATOS_PAR WHERE CODDATO = " + mdlSQL::Texto(lista) + " AND DESCDATO = " + mdlSQL::Texto(texto)) ==
               1;
    }
};
}
