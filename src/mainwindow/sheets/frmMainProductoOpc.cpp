// Product data of an operation (trade name, active substance, richness and company): the
// entry type of each of those data names which of the four was clicked, where the other
// three stand and which product type the lists are limited to. Choosing a trade name fills
// the other three; choosing or deleting the substance empties them. Also the two help tables
// of the product status box.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "lists/mdlProductosRegistro.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {
// Text of box n of the operation sheet; empty for a number outside the sheet.
QString TextoCaja(const std::vector<QLineEdit*>& cajas, int n)
{
    return n >= 1 && n < int(cajas.size()) ? cajas[n]->text() : QString();
}
void PonCaja(const std::vector<QLineEdit*>& cajas, int n, const QString& v)
{
    if (n >= 1 && n < int(cajas.size())) cajas[n]->setText(v);
}
}

// Lists the candidate values of the product datum clicked into lstOpc; the number of lines
// listed, 0 when nothing is listed (after a message, or for a code that names no product datum).
int frmMain::EntraProductoOpc(QString& TipoEntrada)
{
    const QString tipo = TipoFicha[2];
    if (TipoEntrada.size() < 6) return 0;
    if (tipo == QLatin1String("TRATFP3")) {
        // "other products": the product type is the one chosen in datum 1
        const QString tipoProducto = TextoCaja(txtDOpc, 1);
        if (tipoProducto.isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe introducir primero el TIPO Producto"), ui::vbInformation);
            return 0;
        }
        QString cod = mdlFunciones::LeeDato(gBDAux(), "PRODUCTOSTIPOS", "DESCDATO", tipoProducto, QString(),
                                            QString(), 0, "CODDATO");
        if (cod.isEmpty()) cod = QStringLiteral("P09");
        TipoEntrada.replace(5, 1, cod.right(1));
    }
    const int desplaza = (tipo == QLatin1String("SIEMBRA") || tipo == QLatin1String("RESIEMB")) ? 10 : 0;
    DatosProducto[0] = TipoEntrada.mid(0, 1).toInt();
    for (int i = 1; i <= 4; ++i) DatosProducto[i] = TipoEntrada.mid(i, 1).toInt() + desplaza;
    ProductoSel = TipoEntrada.mid(5);

    return mdlProductosRegistro::ListaRegistro(
        BDDatos, lstOpc, ProductoSel, DatosProducto[0], TextoCaja(txtDOpc, DatosProducto[1]),
        TextoCaja(txtDOpc, DatosProducto[2]), TextoCaja(txtDOpc, DatosProducto[3]), TextoCaja(txtDOpc, DatosProducto[4]),
        QStringLiteral("No se puede modificar este dato si hay seleccionado un nombre comercial\n "));
}

// Fills the active substance, richness and company from the product of that trade name (the
// last one when several rows carry it); after a refused key value only the substance. A name
// that no product carries changes nothing.
void frmMain::LeeProductoComercial(const QString& NombreComercial)
{
    try {
        QString materia, riqueza, empresa;
        if (!mdlProductosRegistro::LeeProductoRegistro(BDDatos, NombreComercial, materia, riqueza, empresa)) return;
        PonCaja(txtDOpc, DatosProducto[2], materia);
        if (!DatoClaveRechazado) {
            PonCaja(txtDOpc, DatosProducto[3], riqueza);
            PonCaja(txtDOpc, DatosProducto[4], empresa);
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
    }
}

// Empties the trade name, richness and company; the active substance stays.
void frmMain::LimpiaProductoComercial()
{
    PonCaja(txtDOpc, DatosProducto[1], QString());
    PonCaja(txtDOpc, DatosProducto[3], QString());
    PonCaja(txtDOpc, DatosProducto[4], QString());
}

// The table of restrictions of use (for olive herbicides their own table).
void frmMain::lblVerRestricc_Click()
{
    const QString archivo = (gCultivo == QLatin1String("Olivo") && TipoFicha[2] == QLatin1String("TRATFP4"))
                                ? QStringLiteral("TablarestriccHerbi.chm")
                                : QStringLiteral("Tablarestricc.chm");
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/" + archivo, mdlStdModulo::AyudaTema, 0);
}

// The crop's table of active substances.
void frmMain::lblVerTProduc_Click()
{
    if (gCultivo == QLatin1String("Algodon")) {
        ui::MsgBox(QStringLiteral("En desarrollo"), ui::vbInformation);
        return;
    }
    if (gTablaMA.isEmpty()) return;
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/" + gTablaMA, mdlStdModulo::AyudaTema, 0);
}
