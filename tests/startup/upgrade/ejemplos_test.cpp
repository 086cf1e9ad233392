// The shipped example database of every crop passes the upgrade and the climate upgrade of
// a start without a message, and a second start changes nothing.
#include "FixtureActualiza.h"

#include <QDir>

#include "climate/mdlActClima.h"
#include "startup/mdlArranque.h"

using namespace mdlVariables;
using fixact::Volcado;

namespace {

// Runs the same check on each crop in turn. With desdeVersion52 the copy is first set back to
// level 5.2 and upgraded; otherwise it is started just as shipped. A failed ASSERT returns from
// here, so the remaining crops are not tried, while a failed EXPECT lets the loop go on.
void PruebaEjemplos(bool desdeVersion52)
{
    const QString serie = QStringLiteral(ULVERA_SHARE_DIR);
    if (!QFile::exists(serie + "/UCCmn.MDB")) GTEST_SKIP() << "sin bases de serie";
    EntornoPrueba entorno;
    gSepDecimal = ",";
    const char* cultivos[] = {"Algodon", "Melocoton", "Olivo",      "Arroz",   "Citricos",   "Patata",
                              "Fresa",   "Vid",       "Remolacha",  "FlorCortada", "Horticolas", "TomateI",
                              "Trigo",   "EsparragoV", "Dehesa",    "Ajo",     "Almendro"};
    for (const char* c : cultivos) {
        SCOPED_TRACE(c);
        gCultivo = c;
        gModoATRIA = gCultivo == "Dehesa" ? "ATRIA" : "Operador";
        const QString letras = mdlArranque::LetrasCultivo(gCultivo);
        // Working copies: the upgrade writes into the auxiliary crop database too.
        const QString aux = entorno.Ruta("UC" + letras + ".MDB"), comun = entorno.Ruta("UCCmn.MDB"),
                      datos = entorno.Ruta("ULV" + letras + ".MDB");
        // QFile::copy does not overwrite, and UCCmn.MDB has the same name for every crop, so the
        // previous round's copies must go first.
        for (const QString& f : {aux, comun, datos}) QFile::remove(f);
        ASSERT_TRUE(QFile::copy(serie + "/UC" + letras + ".MDB", aux));
        ASSERT_TRUE(QFile::copy(serie + "/UCCmn.MDB", comun));
        ASSERT_TRUE(QFile::copy(serie + "/ULV" + letras + ".ejp", datos));
        // QFile::copy carries the source's permissions over; a read-only installed file would give
        // a copy the upgrade cannot write to.
        for (const QString& f : {aux, comun, datos})
            QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(gBDAux().Abrir(aux, mdlArranque::ClaveAuxiliar), 1);
        ASSERT_EQ(gBDComun().Abrir(comun, mdlArranque::ClaveAuxiliar), 1);
        BDatos bd;
        ASSERT_EQ(bd.AbrirGrupo(datos), 1);
        gLastVersBD = mdlVariables::LeeValorVersion("LASTVERSBD");
        gFechaIniCamp = mdlFunciones::LeeDatoVersion(bd, "FECHAINICAMP");
        gCampaniaPartida = gFechaIniCamp != "01/01";

        // One start: both levels are read again from the database, since the previous start may
        // have raised them. The climate result must be 0 each time; only the main upgrade's result
        // goes back to the caller.
        auto arranca = [&] {
            gLastAct = mdlFunciones::LeeDatoVersion(bd, "LASTACT");
            gActClima = mdlFunciones::LeeDatoVersion(bd, "ACTCLIMA");
            const int r = mdlActualiza::ActualizaBD(bd, 0);
            EXPECT_EQ(mdlActClima::ActualizaClima(bd), 0);
            return r;
        };
        ui::GuionUI guion;
        if (desdeVersion52) {
            // As a database of level 5.2 without step code: every step runs once.
            bd.Ejecutar("UPDATE 0VERSION SET LASTACT = '5.2', NUEVOCODIGO = Null, ESTADO = Null");
            // The expected message has to be scripted before the start that shows it.
            if (gCultivo == "Arroz") guion.MsgBox("Actualizadas zonas biológicas y Productos Arroz");
            const int r = arranca();
            EXPECT_EQ(r, gCultivo == "Dehesa" ? mdlActualiza::ResAvisoATRIA : mdlActualiza::ResNovedades);
            EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "LASTACT"), "5.3");
            EXPECT_EQ(mdlFunciones::LeeDatoVersion(bd, "NUEVOCODIGO"), "5.D");
        }
        // Without the set-back this is the first start, so a shipped example must already have no
        // news to report.
        EXPECT_EQ(arranca(), 0);
        // Taken after a completed start, so rows which that start itself refreshes do not count as
        // changes.
        const auto antes = Volcado(bd);
        EXPECT_EQ(arranca(), 0);
        EXPECT_EQ(Volcado(bd), antes);
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join("\n").toStdString();
        // Closed here because the next round deletes and reopens these files.
        bd.Cerrar();
        gBDAux().Cerrar();
        gBDComun().Cerrar();
    }
}

TEST(EjemplosDeSerie, ArrancanSinMensajesYSinCambiosAlRepetir) { PruebaEjemplos(false); }

TEST(EjemplosDeSerie, DesdeLaVersion52TodosLosPasosUnaVez) { PruebaEjemplos(true); }
}
