#pragma once
#include <QDialog>
#include <QString>

class BDatos;
class Recordset;

// The application card: records or edits one plant-protection application of the current
// parcel and campaign (date, order number and date, the nineteen head data and its lines),
// and saves it through "Guardar y salir".
class frmNewAplic2 : public QDialog {
    Q_OBJECT
public:
    explicit frmNewAplic2(QWidget* parent = nullptr);

    BDatos* BD = nullptr;   // the data database, set by the caller

    // Shows the card on the rows of RecAplicacion. Returns the day of the year of the saved
    // application (FechaAnioNew "dd/mm/yyyy" and NoOrden then hold what was saved), or 0 when
    // the card was left without saving (both left as they were).
    int Mostrar(Recordset& RecAplicacion, QString& FechaAnioNew, QString& NoOrden, const QString& Modo,
                const QString& Provincia, const QString& Termino, int Anio, const QString& Parcel,
                const QString& MuestraProd);
};
