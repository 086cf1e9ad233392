#include "core/RegistroLeido.h"

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/MismoValor.h"
#include "core/Recordset.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"

namespace {

bool Vacio(const QVariant& v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QString Consulta(const QString& tabla, const QString& donde)
{
    return QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE ") + donde;
}

}  // namespace

bool RegistroLeido::EsRechazo(const ErrorBD& e)
{
    return e.numero == NumErrorBD::RegistroEliminado || e.numero == NumErrorBD::DatosCambiados;
}

bool RegistroLeido::MismoDato(const QVariant& a, const QVariant& b)
{
    // a window shows Null as an empty box: the two are one datum to its user
    const bool va = Vacio(a), vb = Vacio(b);
    if (va || vb) return va && vb;
    return MismoValor(a, b);
}

void RegistroLeido::Lee(BDatos& bd)
{
    leidos_.clear();
    fila_ = 0;
    Recordset rs = bd.AbreStatic(Consulta(tabla_, donde_));
    existe_ = !rs.Eof();
    if (!existe_) return;
    for (int i = 0; i < rs.NumCampos(); ++i) leidos_.insert(rs.NombreCampo(i).toUpper(), rs[i].Value());
    try {
        fila_ = rs.IdFila();
    } catch (const ErrorBD&) {
        fila_ = 0;   // a set without rows of a table: the row stays unknown
    }
}

void RegistroLeido::Toma(const Valores& valores, bool existe, long long fila)
{
    leidos_.clear();
    for (const auto& [campo, valor] : valores) leidos_.insert(campo.toUpper(), valor);
    existe_ = existe;
    fila_ = fila;
}

RegistroLeido::Valores RegistroLeido::Comprueba(BDatos& bd, const Valores& valores) const
{
    Recordset rs = bd.AbreStatic(Consulta(tabla_, donde_));
    Valores ahora;
    if (!existe_) {
        if (!rs.Eof()) throw bd::ErrorMotor(NumErrorBD::DatosCambiados);
        return ahora;
    }
    if (rs.Eof()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
    for (const auto& [campo, valor] : valores) {
        const QVariant leido = Valor(campo);
        if (MismoDato(valor, leido)) continue;   // not changed: neither written nor checked
        const QVariant guardado = rs[campo].Value();
        if (!MismoDato(guardado, leido) && !MismoDato(guardado, valor))
            throw bd::ErrorMotor(NumErrorBD::DatosCambiados);
    }
    for (int i = 0; i < rs.NumCampos(); ++i) ahora.append({rs.NombreCampo(i), rs[i].Value()});
    return ahora;
}

void RegistroLeido::Guarda(BDatos& bd, const Valores& valores)
{
    // The record as the save leaves it is read before the write is confirmed, inside the same
    // transaction: nothing else can change it between the write and that read, and a read that
    // fails undoes the write, so that the window is never told "not saved" of a change the file
    // holds. It takes the place of the values read only once the write is confirmed: a refused
    // confirmation leaves them as they were, to compare the next save with.
    RegistroLeido ahora(tabla_, donde_);
    {
        TransaccionBD t(bd);
        Comprueba(bd, valores);
        Recordset rs = bd.AbreDynamic(Consulta(tabla_, donde_));
        if (!existe_) {
            rs.AddNew();
            for (const auto& [campo, valor] : valores) rs[campo] = valor;
            rs.Update();
        } else {
            bool editando = false;
            for (const auto& [campo, valor] : valores) {
                if (MismoDato(valor, Valor(campo)) || MismoDato(valor, rs[campo].Value())) continue;
                if (!editando) rs.Edit();
                editando = true;
                rs[campo] = valor;
            }
            if (editando) rs.Update();
        }
        rs.Close();
        ahora.Lee(bd);
        t.Confirma();
    }
    *this = std::move(ahora);
}

RegistroLeido::Valores RegistroLeido::Leidos(const Valores& campos) const
{
    Valores r;
    r.reserve(campos.size());
    for (const auto& par : campos) r.append({par.first, Valor(par.first)});
    return r;
}

void RegistroLeido::Borra(BDatos& bd)
{
    TransaccionBD t(bd);
    Valores todos;
    for (auto it = leidos_.cbegin(); it != leidos_.cend(); ++it) todos.append({it.key(), it.value()});
    Recordset rs = bd.AbreStatic(Consulta(tabla_, donde_));
    if (!existe_ || rs.Eof()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
    for (const auto& [campo, valor] : std::as_const(todos))
        if (rs.IndiceCampo(campo) >= 0 && !MismoDato(rs[campo].Value(), valor))
            throw bd::ErrorMotor(NumErrorBD::DatosCambiados);
    rs.Close();
    bd.Ejecutar(QStringLiteral("DELETE * FROM ") + tabla_ + QStringLiteral(" WHERE ") + donde_);
    t.Confirma();
    existe_ = false;
    leidos_.clear();
}

RegistroLeido::Valores RegistroLeido::ReleeTrasRechazo(BDatos& bd, const Valores& mostrados)
{
    Valores ahora;
    RegistroLeido nuevo(tabla_, donde_);
    try {
        nuevo.Lee(bd);
    } catch (const ErrorBD&) {
        return ahora;
    }
    if (!nuevo.Existe()) return ahora;
    for (const auto& [campo, valor] : mostrados)
        if (MismoDato(valor, Valor(campo))) ahora.append({campo, nuevo.Valor(campo)});
    *this = nuevo;
    return ahora;
}
