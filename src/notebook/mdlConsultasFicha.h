#pragma once
#include <QString>

// The query of each printed sheet of the field notebook, composed from the sheet's layout
// row, the notebook chosen in the notebook window, the vegetables cycle and the print period.
// The notebook window keeps the values in a DatosConsulta and asks here for the texts.
namespace mdlConsultasFicha {

struct DatosConsulta {
    QString codCuaderno;   // notebook chosen in the window
    int anio = 0;          // campaign shown in the window
    int ciclo = 1;         // vegetables cycle, 1 to 3
    int diaJesDesde = 0;   // print period as DIAJES values
    int diaJesHasta = 0;
};

// Query text of a sheet of the query family 'tipo' ("RELPARC", "RELRECINT", "ANALREL",
// "ANALPRO", "OPCSTD", "TRATAM", "PRODUCT", "LLUVIA", "REVISIO", "FERTIRR", "FERTILN");
// empty for any other family. 'codigo' is the sheet's CODIGO, aux1..aux4 its CAMPOAUX to
// CAMPOAUX4 and 'tabla' its TABLA.
QString SQLFicha(const DatosConsulta& d, const QString& tipo, const QString& codigo, const QString& aux1,
                 const QString& aux2, const QString& aux3, const QString& aux4, const QString& tabla);

// "D_OPC.DATO1, ... D_OPC.TIPOMUESTREO FROM <join> WHERE D_PARCELAS.<notebook> = '<code>' "
QString SQLCamposOPC(const DatosConsulta& d);
// The join of the parcels with their operations.
QString SQLUnionOPC();

// Record type that a sheet code selects ("FERTIL2" -> "FERTILI", "MAARESID" -> "RESIDUO").
QString TipoRegistroFicha(const QString& codigo);
}
