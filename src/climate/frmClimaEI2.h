#pragma once
#include <QDialog>
#include <QString>

class BDatos;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// Export of station-years of the data database as station-year climate files (.UCL):
// the station-years of a province (or of all) are listed, the user checks some and picks
// a folder, and one file per checked station-year is written.
class frmClimaEI2 : public QDialog {
    Q_OBJECT
public:
    explicit frmClimaEI2(QWidget* parent = nullptr);

    // Shows the window modally; returns when it closes. It does not open when the column
    // catalogue or the station-years cannot be read (after a message).
    void Mostrar();

    // Fills the list with the station-years of a province ("00": every province); false
    // when there is none ("Error al leer Estaciones" shown by the caller).
    bool LlenaEstaciones(const QString& codProvincia);

    BDatos* BD = nullptr;

    QGroupBox* fraProvincia;
    QLabel* lblProvincia;
    QComboBox* cboProvincia;
    QGroupBox* fraEstaciones;
    QTreeWidget* lvwEstaciones;   // columns: Provincia, Estación, Año, Código estación, Código provincia
    QPushButton* cmdMarcar;
    QPushButton* cmdDesmarcar;
    QPushButton* cmdExportar;
    QPushButton* cmdSalir;

private slots:
    void cboProvincia_Click(int indice);
    void cmdMarcar_Click();
    void cmdDesmarcar_Click();
    void cmdExportar_Click();
    void cmdSalir_Click();

private:
    int numTipos_ = 0;
    bool cerrar_ = false;   // the window closes as soon as it would open
};
