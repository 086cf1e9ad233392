/*
 * Builds the two databases and the global state that the list reader tests run on, and turns what
 * a combo, list or tree shows into string lists that one comparison can check. A derived test
 * calls Crea from its own SetUp with the statements of its data database, and Crea resets the
 * shared variables before it creates either file. The readers then fill cmb or lst, and Textos and
 * Datos read the result back. TearDown closes both databases, one of which is global and would
 * outlive the test.
 */
#pragma once
// Throw-away data and common databases for the list readers, and helpers to read back
// what a control holds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <QTreeWidget>
#include <ostream>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"

namespace fixlis {

inline QStringList Textos(const ControlLista& c)
{
    QStringList r;
    for (int i = 0; i < c.Cuenta(); ++i) r << c.Texto(i);
    return r;
}

// Item data as texts ("~" for none), to compare with one line.
inline QStringList Datos(const ControlLista& c)
{
    QStringList r;
    for (int i = 0; i < c.Cuenta(); ++i) {
        const QVariant v = c.Dato(i);
        // Without the mark, an item with no data would read the same as one whose data is an empty
        // text.
        r << (v.isValid() ? v.toString() : QStringLiteral("~"));
    }
    return r;
}

// Rows of a list view: the columns joined with "|", and the keys.
inline QStringList Filas(QTreeWidget& t)
{
    QStringList r;
    for (int i = 0; i < t.topLevelItemCount(); ++i) {
        QStringList c;
        for (int k = 0; k < t.columnCount(); ++k) c << t.topLevelItem(i)->text(k);
        while (c.size() > 1 && c.last().isEmpty()) c.removeLast();
        // Empty columns are dropped from the right only: "A", "", "C", "" becomes "A||C". The
        // first column stays, so a blank row still yields one entry.
        r << c.join("|");
    }
    return r;
}
inline QStringList Claves(QTreeWidget& t)
{
    QStringList r;
    for (int i = 0; i < t.topLevelItemCount(); ++i) r << t.topLevelItem(i)->data(0, Qt::UserRole).toString();
    return r;
}

inline QString TablaParcelas() { return TablaDeSerie("datos.sql", "D_PARCELAS"); }

// A D_PARCELAS row: province, municipality, parcel, year, mark, cycle, identification.
inline QString Parcela(const QString& prov, const QString& term, const QString& parc, int anio, bool marca,
                       int ciclo, const QString& nombre, const QString& mas = {}, const QString& valoresMas = {})
{
    // Callers pass plain text: the name L'Olla becomes L''Olla inside the SQL literal. prov and
    // term are not doubled, so they must hold no quote.
    QString n = nombre;
    n.replace("'", "''");
    QString p = parc;
    p.replace("'", "''");
    // For "41", "091", "P01" the joined code is '41-091-P01'. mas and valoresMas are pasted in as
    // raw SQL: give both or neither, with as many values as columns, and with the quotes already
    // around each text.
    return "INSERT INTO D_PARCELAS (CODIGOPT, CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, MARCA, MARCA2, DATO1" +
           (mas.isEmpty() ? QString() : ", " + mas) + ") VALUES ('" + prov + "-" + term + "-" + p + "', '" + prov +
           "', '" + term + "', '" + p + "', " + QString::number(anio) + ", " + (marca ? "True" : "False") + ", " +
           QString::number(ciclo) + ", '" + n + "'" + (valoresMas.isEmpty() ? QString() : ", " + valoresMas) + ")";
}

// Provinces and municipalities of the common database.
inline QStringList Comun()
{
    // The tables precede their rows. The rows are in neither code nor name order and mix accents
    // with a lower-case initial, so a sorted list shows the reader's own sorting.
    return {
        TablaDeSerie("comun.sql", "B_PROVINCIAS"),
        TablaDeSerie("comun.sql", "B_TERMINOS"),
        "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('41', 'Sevilla')",
        "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('04', 'Almería')",
        "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('05', 'Ávila')",
        "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('02', 'Albacete')",
        "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('14', 'Córdoba')",
        "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('11', 'Cádiz')",
        "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('08', 'barcelona')",
        "INSERT INTO B_PROVINCIAS (CODPROVINCIA, DESCPROVINCIA) VALUES ('-2', 'Extranjero')",
        "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('41', '091', 'Sevilla')",
        "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('41', '004', 'Alcalá de Guadaíra')",
        "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('41', '038', 'Dos Hermanas')",
        "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('41', '-11', 'Provincia de Sevilla')",
        "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('04', '013', 'Almería')",
        "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('04', '-11', 'Provincia de Almería')",
        "INSERT INTO B_TERMINOS (CODPROVINCIA, CODTERMINO, DESCTERMINO) VALUES ('08', '101', "
        "'L''Hospitalet de Llobregat')",
    };
}

// Shared state the readers read, in a known condition.
inline void EstadoInicial()
{
    using namespace mdlVariables;
    // Tests change some of these and do not put them back; the next test relies on this reset.
    gCultivo = "Horticolas";
    gNumCultivo = 10;
    gTipoCultivo = "ANUAL";
    gFechaIniCamp = "01/10";
    gCampaniaPartida = true;
    gPrefsInicio.ModoListParc = 2;
    gSoloPPI = false;
    gCodParcelas.clear();
    gNomParcelas.clear();
    gCodParcelas2.clear();
    gNomParcelas2.clear();
    gCodEstaciones.clear();
    gNumDatoCuaderno = 0;
    gDatoCodParcCE.clear();
    gTiposOpc.Redim(8, 0);
    gTiposAnalisis.Redim(8, 0);
    gNumTipos = {};
}

// A test with its own folder, a data database and the common database open.
class ConBD : public ::testing::Test {
protected:
    void Crea(const QStringList& datos, const QStringList& comun = Comun())
    {
        AseguraAplicacion();
        EstadoInicial();
        CreaBD(bd, env.Ruta("datos.mdb"), datos);
        CreaBD(mdlVariables::gBDComun(), env.Ruta("comun.mdb"), comun);
    }
    void TearDown() override
    {
        bd.Cerrar();
        mdlVariables::gBDComun().Cerrar();
    }

    // Members are initialised in the order they are declared, so this one must stay above cmb and
    // lst. The comma drops the call's result and stores true.
    bool app_ = (AseguraAplicacion(), true);   // widgets need the application first
    EntornoPrueba env;
    BDatos bd;
    QComboBox cmb;
    QListWidget lst;
};
}
