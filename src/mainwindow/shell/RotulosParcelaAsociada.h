#pragma once

class frmMain;

// The associated parcel's caption and link take the place of the parcel's own caption and
// identification while records of the associated parcel are shown, and give it back after:
// one text at a time in that place.
void RotulosParcelaAsociada(frmMain& f, bool asociada);
