#include "applications/frmNewAplic2.h"

#include "core/Recordset.h"
#include "core/ui/Prompts.h"

frmNewAplic2::frmNewAplic2(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNewAplic2");
    setWindowTitle("Entrada Ficha Aplicación de Productos");
}

int frmNewAplic2::Mostrar(Recordset& RecAplicacion, QString& FechaAnioNew, QString& NoOrden, const QString& Modo,
                          const QString& Provincia, const QString& Termino, int Anio, const QString& Parcel,
                          const QString& MuestraProd)
{
    (void)RecAplicacion, (void)FechaAnioNew, (void)NoOrden, (void)Modo, (void)Provincia, (void)Termino;
    (void)Anio, (void)Parcel, (void)MuestraProd;
    ui::Ejecuta(*this);
    return 0;
}
