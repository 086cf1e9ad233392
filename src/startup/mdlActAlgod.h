#pragma once

class BDatos;

// Preparation of the cotton phenology samplings before they are printed or summed.
namespace mdlActAlgod {
// Called by the windows that read cotton samplings (campaign 0: all campaigns). The samplings
// of the current layout need no rewrite, so nothing is changed.
void ActualizaMuestreosF(BDatos& bd, int campania);
}
