#pragma once
// A data file opened to be examined before the program takes it (its version, its crop): until
// it is accepted nothing is written into it nor made beside it (its journal stays as found), so
// that a file the program refuses is left byte for byte as it was.
#include <QString>

class BDatos;

namespace bd {

// BDatos::Abrir and BDatos::AbrirGrupo (same results and messages) as examinations.
int AbrirEnExamen(BDatos& base, const QString& ruta, const QString& clave);
int AbrirGrupoEnExamen(BDatos& base, const QString& ruta);
// The file examined is taken for work: from here on it is written as any other. Nothing for a
// file opened for work.
void Acepta(BDatos& base);

}   // namespace bd
