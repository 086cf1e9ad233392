#pragma once
#include <QString>

class QFontMetrics;
class frmMain;

// The widest line, at that font, of the residue-limit list that the analyses sheet's residue
// boxes offer on the parcel the window shows; empty when the list cannot be read (the crop
// reads a species that the parcel sheet leaves empty, a limit column the table lacks).
QString ResiduoMasAncho(frmMain& f, const QFontMetrics& fm);
