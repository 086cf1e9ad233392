/*
 * Gives callers a record set whose work is done by a bd::CursorDatos it owns. Moves, searches and
 * edits pass straight to that cursor, and a Campo reads and writes through its set by column
 * number. Without a cursor, after Close or default construction, most operations throw the
 * closed-set error, while plain state queries return a neutral value such as 0, -1 or false.
 */
#include "Recordset.h"

#include "ErrorBD.h"
#include "bd/Cursor.h"
#include "core/SinError.h"

namespace {
ErrorBD Cerrado()
{
    return bd::ErrorMotor(NumErrorBD::SinBaseAbierta);
}
ErrorBD NoEncontrado()
{
    return bd::ErrorMotor(NumErrorBD::ElementoNoEncontrado);
}
}

// Campo keeps no value, only the set's address and a column number: each read gives the row
// current at that moment, so copy the QVariant before moving on. The set must outlive its Campo
// objects and stay at the same address.
QVariant Campo::Value() const { return rs_->leeCampo(i_); }
Campo& Campo::operator=(const QVariant& v)
{
    rs_->escribeCampo(i_, v);
    return *this;
}
QString Campo::Nombre() const { return rs_->NombreCampo(i_); }
QString Campo::Tipo() const { return rs_->tipoCampo(i_); }
int Campo::Tamanio() const { return rs_->tamanioCampo(i_); }

Recordset::Recordset() = default;
Recordset::Recordset(std::shared_ptr<bd::Conexion> con, const QString& sqlMotor, bool actualizable)
    : c_(std::make_unique<bd::CursorDatos>(std::move(con), sqlMotor, actualizable))
{
}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
// Defined here, like the move operations, because unique_ptr needs the complete CursorDatos to
// destroy it and the header only declares that class.
Recordset::~Recordset() = default;

// Expands to several statements and declares c, so it must stand first inside a braced body, never
// as the single statement of an if.
#define CURSOR if (!c_) throw Cerrado(); bd::CursorDatos& c = *c_

bool Recordset::Eof() { CURSOR; return c.eof(); }
bool Recordset::Bof() { CURSOR; return c.bof(); }
void Recordset::MoveFirst() { CURSOR; c.moveFirst(); }
void Recordset::MoveLast() { CURSOR; c.moveLast(); }
void Recordset::MoveNext() { CURSOR; c.moveNext(); }
void Recordset::MovePrevious() { CURSOR; c.movePrevious(); }
long Recordset::RecordCount() { CURSOR; return c.recordCount(); }
long long Recordset::IdFila() { CURSOR; return c.idFila(); }
long Recordset::AbsolutePosition() { CURSOR; return c.absolutePosition(); }
void Recordset::SetAbsolutePosition(long pos) { CURSOR; c.setAbsolutePosition(pos); }
// The second argument of busca picks the search: 0 first, 1 next, 2 last, 3 previous.
void Recordset::FindFirst(const QString& criterio) { CURSOR; c.busca(criterio, 0); }
void Recordset::FindNext(const QString& criterio) { CURSOR; c.busca(criterio, 1); }
void Recordset::FindLast(const QString& criterio) { CURSOR; c.busca(criterio, 2); }
void Recordset::FindPrevious(const QString& criterio) { CURSOR; c.busca(criterio, 3); }
// A closed set answers true, so a caller testing it after a search does not take a row as found.
bool Recordset::NoMatch() const { return c_ ? c_->noMatch : true; }

int Recordset::NumCampos() const { return c_ ? c_->numCampos() : 0; }
QString Recordset::NombreCampo(int i) const
{
    if (!c_) throw Cerrado();
    if (i < 0 || i >= c_->numCampos()) throw NoEncontrado();
    return c_->columna(i).nombre;
}
int Recordset::IndiceCampo(const QString& nombre) const { return c_ ? c_->indice(nombre) : -1; }
Campo Recordset::operator[](const QString& nombre)
{
    CURSOR;
    int i = c.indice(nombre);
    if (i < 0) throw NoEncontrado();
    return Campo(this, i);
}
Campo Recordset::operator[](int i)
{
    CURSOR;
    if (i < 0 || i >= c.numCampos()) throw NoEncontrado();
    return Campo(this, i);
}

void Recordset::Edit() { CURSOR; c.edit(); }
void Recordset::AddNew() { CURSOR; c.addNew(); }
void Recordset::Update() { CURSOR; c.update(); }
void Recordset::CancelUpdate() { CURSOR; c.cancelUpdate(); }
void Recordset::Delete() { CURSOR; c.borra(); }
void Recordset::Close() { c_.reset(); }
bool Recordset::Abierto() const { return c_ != nullptr; }
bool Recordset::Actualizable() const { return c_ && c_->actualizable(); }
int Recordset::ModoEdicion() const { return c_ ? c_->modo() : 0; }
bool Recordset::Relee() { return c_ && c_->relee(); }

QVariant Recordset::leeCampo(int i) const
{
    // The index is not checked here: operator[] did that before handing out the Campo.
    if (!c_) throw Cerrado();
    return c_->valor(i);
}
void Recordset::escribeCampo(int i, const QVariant& v) { CURSOR; c.escribe(i, v); }
QString Recordset::tipoCampo(int i) const { return c_ ? c_->columna(i).tipo.nombre : QString(); }
int Recordset::tamanioCampo(int i) const { return c_ ? c_->columna(i).tipo.tamanio : 0; }

void DescartaEdicion(Recordset& rs)
{
    // Abierto and ModoEdicion never throw on a closed set, whereas CancelUpdate would; mode 0
    // means no row is pending.
    SinErrorBD([&] { if (rs.Abierto() && rs.ModoEdicion() != 0) rs.CancelUpdate(); });
}
