#pragma once
// Shared fixture of the chart dialog tests: a throw-away world with the shipped program folder,
// the common auxiliary database open (keyed texts), Spanish number forms and a crop.
#include <gtest/gtest.h>

#include <QFile>

#include "SoporteTest.h"
#include "core/BDatos.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "startup/mdlArranque.h"

class DialogoGraficaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AseguraAplicacion();
        const QString comun = env.CopiaDeSerie(QStringLiteral("UCCmn.MDB"));
        ASSERT_FALSE(comun.isEmpty());
        QFile(comun).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(mdlVariables::gBDComun().Abrir(comun, mdlArranque::ClaveAuxiliar), 1);
        mdlVariables::gSepDecimal = QStringLiteral(",");
        mdlVariables::gCultivo = QStringLiteral("Horticolas");
        mdlVariables::gFechaIniCamp = QStringLiteral("01/01");
        mdlVariables::gCampaniaPartida = false;
    }
    void TearDown() override
    {
        mdlVariables::gBDComun().Cerrar();
        EXPECT_TRUE(guion.Errores().isEmpty()) << guion.Errores().join(QStringLiteral("\n")).toStdString();
    }
    EntornoPrueba env{true};
    ui::GuionUI guion;
};
