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
        int orientacion = 1;
        if (!Impresoras::DialogoImpresora(orientacion)) return false;
        QApplication::processEvents();
        Impresoras::Printer().setOrientation(orientacion);
        mdlStdModulo::ImprimeLista(lista, titulo1, titulo2, pie);
        if (Impresoras::Printer().UltimoCancelado()) return false;
    } catch (...) {
        return false;
    }
    ui::MsgBox(QStringLiteral("Documento enviado a la impresora"), ui::vbOKOnly);
    return true;
}

void ConectaOrden(QTreeWidget* lista, std::function<void(int)> alPulsar)
{
    QHeaderView* cab = lista->header();
    struct Indicador {
        int columna = 0;
        Qt::SortOrder orden = Qt::AscendingOrder;
    };
    auto antes = std::make_shared<Indicador>();
    QObject::connect(cab, &QHeaderView::sectionPressed, lista, [cab, antes](int) {
        antes->columna = cab->sortIndicatorSection();
        antes->orden = cab->sortIndicatorOrder();
    });
    QObject::connect(cab, &QHeaderView::sectionClicked, lista, [cab, antes, alPulsar](int columna) {
        {
            const QSignalBlocker b(cab);
            cab->setSortIndicator(antes->columna, antes->orden);
        }
        alPulsar(columna);
    });
    cab->setSectionsClickable(true);
}

}  // namespace mdlListaImpresa
