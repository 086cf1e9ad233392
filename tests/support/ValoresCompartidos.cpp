/*
 * Keeps tests from seeing each other's changes to the program's shared variables. One macro list
 * is expanded twice: into a tuple of copies taken at program start, and into a tuple of references
 * through which those copies are written back. Guard objects trigger the write-back when the first
 * one is made and when the last one alive is destroyed, with a counter telling them apart. An
 * entry must be copyable and assignable: a raw C array would enter the copy as a pointer and not
 * compile.
 */
#include <tuple>

#include "SoporteTest.h"
#include "core/mdlVariables.h"
#include "core/print/mdlGrafic.h"
#include "applications/mdlImprimir.h"
#include "climate/mdlClima.h"
#include "core/mdlMuestreos.h"
#include "samplings/frmFichaRes.h"
#include "startup/mdlArranque.h"
#include "notebook/print/mdlFichasCuaderno.h"

// Every value the program's modules share between windows (namespace-level variables of
// their headers). ValoresCompartidos_test checks that none is left out of this list.
#define VALORES_COMPARTIDOS \
    mdlVariables::gSepDecimal, mdlVariables::gTituloApp, mdlVariables::gCultivo, mdlVariables::gNumCultivo, \
    mdlVariables::gMultiCultivo, mdlVariables::gVersionPrograma, mdlVariables::gDescCultivo, \
    mdlVariables::gTipoCultivo, mdlVariables::gLetraLaboreo, mdlVariables::gNumDatoCuaderno, \
    mdlVariables::gNumDatoEspecie, mdlVariables::gNumDatoSupCult, mdlVariables::gNumDatoComarca, \
    mdlVariables::gNumDatoSupSiembra, mdlVariables::gDatoExplotacion, mdlVariables::gDatoTecnico, \
    mdlVariables::gDatoCodParcCE, mdlVariables::gDatoParcAsociada, mdlVariables::gDatoCodigoVESO, \
    mdlVariables::gDatoCampAjuste, mdlVariables::gDatoGrupoATRIA, mdlVariables::gDatoExplotacion2, \
    mdlVariables::gDatoRiego1, mdlVariables::gDatoRiego2, mdlVariables::gDatoVariedad, \
    mdlVariables::gDatoVariedadSiembra, mdlVariables::gDatoSupSiembra, mdlVariables::gDatoSupLaboreo, \
    mdlVariables::gCarpetaBD, mdlVariables::gNomBD, mdlVariables::gRutaBD, mdlVariables::gLastVers, \
    mdlVariables::gLastAct, mdlVariables::gDescripcionBD, mdlVariables::gActClima, \
    mdlVariables::gBDCatastral, mdlVariables::gFechaIniCamp, mdlVariables::gCampaniaPartida, \
    mdlVariables::gVersListas, mdlVariables::gLastVersBD, mdlVariables::gVersCuadExp, mdlVariables::gNoDatosCE, \
    mdlVariables::gClave, \
    mdlVariables::gClaveDada, mdlVariables::gClave2, mdlVariables::gClave2Dada, mdlVariables::gPrefsInicio, \
    mdlVariables::gSoloPPI, mdlVariables::gProvIni, mdlVariables::gTermIni, mdlVariables::gAnioIni, \
    mdlVariables::gCodParcIni, mdlVariables::gNomParcIni, mdlVariables::gAlgodonActualizado, \
    mdlVariables::gModoATRIA, mdlVariables::gTiposAsesor, mdlVariables::gUnidadSup, mdlVariables::gTablaMA, \
    mdlVariables::gNumEstadosF, mdlVariables::gNomTiposRegistro, mdlVariables::gTablasRegistro, \
    mdlVariables::gNumDatosCabAnalisis, mdlVariables::gMaxDatosCabAnalisis, \
    mdlVariables::gMaxDatosValAnalisis, mdlVariables::gMaxDatosCalAnalisis, mdlVariables::gTxtCampania, \
    mdlVariables::gTxtCampaniaCorto, mdlVariables::gRutaNavegador, mdlVariables::gTiposOpc, \
    mdlVariables::gTiposMuestreo, mdlVariables::gTiposAnalisis, mdlVariables::gNumTipos, \
    mdlVariables::gMaxDatosOpc, mdlVariables::gMaxDatosMuestreo, mdlVariables::gValoresIniMuestreo, \
    mdlVariables::gValoresAviso, mdlVariables::gCodParcelas, mdlVariables::gNomParcelas, \
    mdlVariables::gCodParcelas2, mdlVariables::gNomParcelas2, mdlVariables::gCodEstaciones, \
    mdlVariables::gCamposRefParcela, mdlVariables::gNumDatoUHC, mdlVariables::gNumDatoOperador, \
    mdlVariables::gNumDatosParcela, mdlVariables::gDatoEstacion, mdlVariables::gNumDatoParcAnalisis, \
    mdlVariables::gFactorX, mdlVariables::gFactorY, mdlVariables::gUltimaFechaFichaRes, \
    mdlGrafic::gPrefsLeyenda, mdlGrafic::gOpcionesGraf, mdlGrafic::gFuentesGraf, mdlGrafic::gTextoPieGraf, \
    mdlGrafic::gColorPieGraf, mdlGrafic::gLinVert, mdlGrafic::gLinHori, mdlGrafic::gColorFondoGraf, \
    mdlGrafic::gImagenFondoGraf, mdlGrafic::gMargenGraf, mdlGrafic::gTamGraf, mdlGrafic::gFactorGrosor, \
    mdlGrafic::gAltoCabecera, mdlGrafic::gPixelsDia, mdlGrafic::gDiasVisibles, mdlGrafic::gDiaIniVisible, \
    mdlGrafic::gEscalasDibujadas, mdlGrafic::gNumEscalas, mdlGrafic::gColoresEscala, \
    mdlGrafic::gTitulosEscala, \
    mdlImprimir::gAnchoPag, mdlImprimir::gAnchoPag2, mdlImprimir::gAltoPag, mdlImprimir::gTelefonoToxicologia, \
    mdlClima::gCodDatosClima, mdlClima::gDesDatosClima, \
    mdlMuestreos::FilaParcelaActual, \
    mdlCuaderno::gPosLineasV, \
    mdlArranque::LanzaAlTerminar

namespace {
// The values as the program starts, taken before any test runs (this definition comes after
// the variables' own in this file, so it is initialized after them).
const auto kAlArrancar = std::make_tuple(VALORES_COMPARTIDOS);
// Guards alive: one made inside another (a second world within a test) leaves the values alone.
int gGuardas = 0;
}

// Writes back the whole list whatever the guard count is, so a call made while a guard is alive
// also discards the values the test has set since.
void ReiniciaValoresCompartidos()
{
    // Assignment goes by position, and both sides come from the same macro, so adding or
    // reordering entries keeps them paired. The source is const and is copied, not moved from,
    // which lets it be restored many times. An entry that is a pointer gets its old address back,
    // not the old contents behind it.
    std::tie(VALORES_COMPARTIDOS) = kAlArrancar;
}

// The reset on entry clears what code run outside a guard may have left behind.
ValoresDePrueba::ValoresDePrueba()
{
    // Tests the count before raising it: the first guard sees 0 and resets, a nested one sees 1
    // and skips.
    if (gGuardas++ == 0) ReiniciaValoresCompartidos();
}

// Objects declared after the guard in the same scope are destroyed before it, so what their
// destructors write is undone too.
ValoresDePrueba::~ValoresDePrueba()
{
    // Lowers the count before testing it: with two guards, the first to go leaves 1 and keeps the
    // values, the second reaches 0 and resets.
    if (--gGuardas == 0) ReiniciaValoresCompartidos();
}
