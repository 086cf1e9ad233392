#include "startup/mdlActAlgod.h"

void mdlActAlgod::ActualizaMuestreosF(BDatos& /*bd*/, int /*campania*/)
{
    // The cotton samplings are kept in their current layout; there is nothing to rewrite.
}
