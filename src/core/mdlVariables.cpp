#include "mdlVariables.h"

#include "BDatos.h"
#include "mdlStdModulo.h"

namespace mdlVariables {

// Created on first use and never released: windows keep references to them for the
// whole run, and each main-window load reopens their files into the same objects.
BDatos& gBDAux()
{
    static BDatos* bd = new BDatos;
    return *bd;
}

BDatos& gBDComun()
{
    static BDatos* bd = new BDatos;
    return *bd;
}

void IniciaVariables()
{
    gNomTiposRegistro[1] = QStringLiteral("DATOS PARCELA");
    gNomTiposRegistro[2] = QStringLiteral("OPERACION DE CULTIVO");
    gNomTiposRegistro[3] = QStringLiteral("MUESTREO");
    gNomTiposRegistro[4] = QStringLiteral("ANALISIS");

    gTablasRegistro[1] = QStringLiteral("D_PARCELAS");
    gTablasRegistro[2] = QStringLiteral("D_OPC");
    gTablasRegistro[3] = QStringLiteral("D_MUESTREOS");
    gTablasRegistro[4] = QStringLiteral("D_ANALISIS");

    gNumDatosCabAnalisis = 8;
    gMaxDatosCabAnalisis = 12;
    gMaxDatosValAnalisis = 25;
    gMaxDatosCalAnalisis = 25;

    gTxtCampania = QStringLiteral("Campaña de cultivo:");
    gTxtCampaniaCorto = QStringLiteral("Camp. cultivo:");

    gRutaNavegador = mdlStdModulo::RutaNavegador();
}
}
