#pragma once
#include <QDialog>
#include <QString>

class BDatos;
class clProducto;

// The product dialog: enters or edits one line of an application, a plant-protection
// product (TRATFP1..TRATFP4) or a foliar fertiliser (FERTILI). It writes nothing to the
// databases: on "Guardar y salir" it copies its boxes into the caller's line.
class frmNewAProd : public QDialog {
    Q_OBJECT
public:
    explicit frmNewAProd(QWidget* parent = nullptr);

    BDatos* BD = nullptr;               // the data database, set by the caller
    clProducto* pProducto = nullptr;    // the line being edited while the window is open

    // Producto: the line (its pTipoMuest set), in and out; Modo 1 new line, 2 edit (no
    // difference). Returns 1 when the line was saved into Producto, 0 otherwise.
    int Mostrar(clProducto& Producto, int Modo);

    // Type description of an "other" product from its active substance.
    QString LeeTipoProdOtros(const QString& MateriaAct);
};
