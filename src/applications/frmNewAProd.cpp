#include "applications/frmNewAProd.h"

#include "applications/clProducto.h"
#include "core/ui/Prompts.h"

frmNewAProd::frmNewAProd(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNewAProd");
    setWindowTitle("Entrada de Productos");
}

int frmNewAProd::Mostrar(clProducto& Producto, int Modo)
{
    (void)Modo;
    pProducto = &Producto;
    const int r = ui::Ejecuta(*this);
    pProducto = nullptr;
    return r == 1 ? 1 : 0;
}

QString frmNewAProd::LeeTipoProdOtros(const QString& MateriaAct)
{
    (void)MateriaAct;
    return QString();
}
