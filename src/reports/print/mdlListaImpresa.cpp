/*
 * Runs one print job from the printer check to the closing message, with a plain false for
 * whatever stops it.
 */
#include "reports/print/mdlListaImpresa.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <memory>

#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Prompts.h"

namespace mdlListaImpresa {

bool Imprime(QTreeWidget* lista, const QString& titulo1, const QString& titulo2, const QString& pie)
{
    try {
        if (!mdlVariables::HayImpresoras(true)) return false;
        // The dialog starts from this value, and the orientation is set on the printer before the
        // list is drawn.
        int orientacion = 1;
        if (!Impresoras::DialogoImpresora(orientacion)) return false;
        QApplication::processEvents();
        Impresoras::Printer().setOrientation(orientacion);
        mdlStdModulo::ImprimeLista(lista, titulo1, titulo2, pie);
        // Asked before the message, which would otherwise announce a cancelled job as sent.
        if (Impresoras::Printer().UltimoCancelado()) return false;
    } catch (...) {
        return false;
    }
    ui::MsgBox(QStringLiteral("Documento enviado a la impresora"), ui::vbOKOnly);
    return true;
}

}  // namespace mdlListaImpresa
