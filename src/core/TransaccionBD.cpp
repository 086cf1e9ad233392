// The scope guard of a database transaction.
#include "core/TransaccionBD.h"

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/bd/ErroresArchivo.h"
#include "core/bd/Conexion.h"

namespace {

int Nivel(BDatos& bd)
{
    auto c = bd.conexion();
    return c ? c->nivelTransaccion : 0;
}

}   // namespace

TransaccionBD::TransaccionBD(BDatos& bd) : bd_(bd)
{
    bd_.IniciaTransaccion();
    nivel_ = Nivel(bd_);
}

TransaccionBD::~TransaccionBD()
{
    if (abierta_) SinErrorBD([&] { bd_.DeshaceTransaccion(); });   // nothing more can be done here
}

void TransaccionBD::Confirma()
{
    if (!abierta_) return;
    if (Nivel(bd_) < nivel_) {
        abierta_ = false;
        throw bd::ErrorMotor(NumErrorBD::TransaccionDeshecha);
    }
    // The engine may have undone the whole transaction on its own (a disk full, an I/O
    // error) while the level still says open; ConfirmaTransaccion then throws its cause.
    bd_.ConfirmaTransaccion();
    abierta_ = false;
}

void TransaccionBD::Deshace()
{
    if (!abierta_) return;
    abierta_ = false;
    bd_.DeshaceTransaccion();
}
