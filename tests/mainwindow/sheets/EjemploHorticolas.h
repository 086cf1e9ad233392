#pragma once
// The example vegetables database's tomato greenhouse, where the sheet tests open the operations
// they check; its campaign is the sampling tests' kCampania.
#include <QString>

#include "../samplings/PruebaMuestreos.h"

inline const QString kProv = "04", kTerm = "902", kParc = "012-00045-01-001", kNombre = "Inv. Tomate Rama";
// product data of a sowing: the plant treatment at data 12 to 15
inline constexpr int kNombreCom = 12, kMateria = 13, kRiqueza = 14, kEmpresa = 15;
