#pragma once
#include <optional>

#include "core/ErrorBD.h"
#include <QDialog>
#include <QString>
#include <array>

class BDatos;
class QLabel;
class QListWidget;
class QPushButton;
namespace ficheroSecuencial { class LectorSecuencial; }

// Imports the climate network's daily files of one folder into the data database: each
// file's station (named after the file) and years are added when new, and the days the
// database lacks are added; one report line per file.
class frmActKOR : public QDialog {
    Q_OBJECT
public:
    explicit frmActKOR(QWidget* parent = nullptr);

    // Shows the window, imports every file of the type in the folder at once and waits for
    // "Terminado". 1 when the folder held at least one file of the type, else 0.
    // TipoFichero "KOR": the network's daily files (*.txt).
    int Mostrar(const QString& DirClima, const QString& TipoFichero);

    // The import of the folder (run by Mostrar): 1 when there were files, else 0.
    int ImportaFicherosDiarios(const QString& DirClima);
    // Imports one file; returns its report line.
    QString ImportaDiario(const QString& ruta, const QString& nomEstacion);
    // Station name of a file: its name up to the first "." and at most 30 characters.
    static QString NombreFichero(const QString& nombre);
    // Station code of a header line (characters 14 to 18, or 14 to 17 when the fifth is not
    // a digit; in a header with tabs the same of its first variable word; a second character
    // á/ó becomes a/o).
    static QString CodigoEstacion(const QString& cabecera);
    // Province code of a station code by its two-letter prefix; empty when unknown.
    static QString ProvinciaEstacion(const QString& codEstacion);
    // A network value as stored: times the factor, rounded to one decimal, halves to even.
    static float ValorDiario(double valor, double factor);

    BDatos* BD = nullptr;

    QLabel* lblFicheros;
    QListWidget* lstFicheros;
    QLabel* lblNota;
    QPushButton* cmdTerminado;

private slots:
    void cmdTerminado_Click();

private:
    void DefineTipoFichero(const QString& tipo);
    // Reads the data lines; 'ultimoDia' 0 when nothing could be read.
    void LeeDatosDiario(ficheroSecuencial::LectorSecuencial& f, const QString& codEstacion, int& ultimoDia, int& ultimoAnio);

    static constexpr int kMaxVariables = 15;
    std::array<QString, kMaxVariables + 1> columnas_;   // slots 1..15: DATOS column, empty = unknown
    std::array<double, kMaxVariables + 1> factores_;
    int numVariables_ = 0;
    int numIlegibles_ = 0;        // data lines of the last file that could not be read
    QString primeraIlegible_;     // the first of them, for the report
    QString rechazo_;             // why the last file was refused as a whole (line and value)
    std::optional<ErrorBD> falloArchivo_;   // the data file refused the last file's writes
    bool detenido_ = false;       // ... and the import stopped there
    QString nomTipo_, patron_;
    int resultado_ = 0;
};
