#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class BDatos;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Imports every station-year climate file (*.UCL) of a folder into the data database,
// replacing the station-years it holds or adding only the days it lacks.
class frmActClima : public QDialog {
    Q_OBJECT
public:
    explicit frmActClima(QWidget* parent = nullptr);

    // Shows the window modally; 1 when an import ran over a folder holding at least one
    // station-year file, 0 otherwise.
    int Mostrar();

    // Imports the files of a folder (reemplazar: the replacing mode); the list shows one
    // line per file imported. 1 when the folder held files, 0 otherwise.
    int ImportaFicherosClima(const QString& carpeta, bool reemplazar);
    // Imports one file; true when it was read (its list line is added).
    bool ImportaFicheroClima(const QString& ruta, bool reemplazar);

    BDatos* BD = nullptr;

    QLabel* lblLocalizacion;
    QLineEdit* txtCarpeta;
    QPushButton* cmdCarpeta;
    QLabel* lblCoincidentes;
    std::vector<QRadioButton*> optModo;   // 1 replace, 2 only new (0 unused)
    QLabel* lblFicheros;
    QListWidget* lstFicheros;
    QPushButton* cmdImportar;
    QPushButton* cmdSalir;

private slots:
    void cmdCarpeta_Click();
    void cmdImportar_Click();
    void cmdSalir_Click();

private:
    int resultado_ = 0;
    bool detenido_ = false;   // the data file refused a write: the import stops
};
