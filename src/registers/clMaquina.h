#pragma once
#include <QString>

#include "core/RegistroLeido.h"

class BDatos;

// One machine of the holdings' machinery as it travels between windows: its group and
// holding, and the three texts that identify it (type, make and model, identification).
// It also owns the machine key, the one text that joins those three:
//   "K" + type + " ¦ " + make and model + " ¦ " + identification
// whose last two parts form the make-model-identification text kept by inspections
// (D_MAQUINAREV2.MARCAMODID) and application heads (D_OPC.DATO6).
class clMaquina {
public:
    QString GrupoM;
    QString TipoM;
    QString MarcaModM;
    QString IdentifM;
    QString ExplotM;

    // Sets the five fields at once (group, make-model and identification as their numbers).
    void Iniciar(int Grupo, const QString& Tipo, int MarcaMod, int Identif, const QString& Explotacion);
    // Reads a machine key into type, make-model and identification, each without blanks
    // around it: 1 when read; 0 (fields unchanged) when the text is empty or does not
    // split into exactly three parts. Group and holding are never touched.
    int LeeDeMaquinaK(const QString& LineaSelKey);
    // The machine key of the current fields.
    QString MaquinaK() const;
    // The display line: type, make-model and identification separated by one blank.
    QString LineaSelMaquina() const;
    // Make and model + " ¦ " + identification.
    QString MarcaModId() const;
};

// The separator of the parts of a machine key and of a make-model-identification text.
inline const QString SeparadorMaquina = QStringLiteral(" \u00A6 ");

// The condition that finds the D_MAQUINAS rows of a machine by its three texts, each compared
// without surrounding blanks (as the machine key hands them over), whatever blanks they were
// stored with.
QString CondicionMaquina(const clMaquina& m);

// The place in the file of the first D_MAQUINAS row that condition finds; 0 when none. A window
// keeps it with the row it shows, to follow the machine when another user renames it. Throws
// ErrorBD.
long long FilaMaquina(BDatos& bd, const QString& donde);

// The machine stored now at that place, read as the record of its present identity; not read
// (Leido() false) when that row is gone. Throws ErrorBD.
RegistroLeido MaquinaEnFila(BDatos& bd, long long fila);
