#pragma once
#include <QPixmap>
#include <QString>

// The operation icons: icon n is the default picture of the operation types whose NoICO is n,
// shipped as IMAGES/OPCnn.ICO in the program folder, where the user may also pick other icons.
namespace mdlIconosOpc {
// The program folder's picture folder.
QString CarpetaIconos();
// Default picture of icon number n (from 1); a null picture when there is none.
QPixmap Icono(int n);
}
