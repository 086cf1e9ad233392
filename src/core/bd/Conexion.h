#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "../DialectoSQL.h"

#include <QElapsedTimer>

class QTimer;
struct sqlite3;
struct sqlite3_stmt;
class ErrorBD;

namespace NumErrorBD {
inline constexpr int DivisionPorCero = 11;   // a division by zero, in a value written or in a read
inline constexpr int TiposNoCoinciden = 13;  // an operand of a division that is a text, not a number
}

namespace bd {
class CursorDatos;
struct ArchivoPropio;

// One open SQLite connection with the program's text semantics (collation JET, the
// dialect's LIKE and the jet_* functions) registered. Shared by a BDatos and every
// record set opened from it, so that a record set outlives a reopening of its BDatos.
class Conexion {
public:
    // Opens an existing file (crear = false) or creates a new one. Throws ErrorBD. A path where
    // another connection of this program has a file open that is no longer the one there
    // (deleted, moved or replaced since) is refused before anything is opened at it
    // (ArchivoSustituido, naming the path): the log that file keeps beside it would be read, and
    // written, as the new file's own. A read-only
    // connection never writes to the file nor beside it (no journal mode is set on it). With
    // registro = false the file keeps the journal it has (nothing is written into it nor made
    // beside it by the opening) until usaRegistro().
    Conexion(const QString& ruta, bool crear, bool soloLectura = false, bool registro = true);
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    sqlite3* db() const { return db_; }
    const QString& ruta() const { return ruta_; }

    // Prepares SQLite text; throws ErrorBD with the mapped number.
    sqlite3_stmt* prepara(const QString& sql) const;
    sqlite3_stmt* prepara(const QByteArray& sqlUtf8) const;
    // Runs SQLite text (one or more statements) to the end.
    void ejecuta(const QString& sql) const;
    // Steps a prepared write (INSERT/UPDATE/DELETE) to its end and resets it; on a stale read
    // snapshot it frees this connection's reads and tries once more. Throws ErrorBD.
    void pasoEscritura(sqlite3_stmt* st) const;
    // The ErrorBD for the connection's last error (rc is the failing result code).
    ErrorBD error(int rc, const QString& contexto = QString()) const;
    [[noreturn]] void lanza(int rc, const QString& contexto = QString()) const;

    // Engine password kept in the reserved table; empty when none.
    QString clave() const;
    // Puts the file on the shared log (WAL) that lets several handles work on it at once; done
    // at the opening unless it was asked for later. Nothing on a read-only connection.
    void usaRegistro();

    int nivelTransaccion = 0;   // BDatos::IniciaTransaccion nesting
    // The columns of the tables that action queries wrote into, with the check of the numbers
    // written into each (by upper-cased table name), as the file's tables were at schema version
    // esquemaVigiladas.
    QHash<QString, QList<DialectoSQL::ColumnaVigilada>> vigiladas;
    int esquemaVigiladas = -1;
    // The file's schema version, which every change of a table's definition raises. Throws ErrorBD.
    int versionEsquema() const;
    // A number that changes each time another user commits a change to the file. The writes of
    // this connection never change it, nor, once it is one of the program's own (hazPropia), those
    // of any other connection of this copy of the program on the same file; any other connection
    // (another copy of the program) changes it.
    long long versionAjena() const;
    // Makes this connection one of this copy of the program's own connections on its file: what
    // any of them commits is never another user's change to the others. For a handle that is
    // not another user's: the main window's, a list editor's.
    void hazPropia();
    bool propia() const { return bool(propio_); }

    // Throws ErrorBD (ArchivoSustituido, naming the path) when the file at the path is no longer
    // the one opened (deleted, moved, or another file put in its place): rows written now would
    // go to a file nobody will read again.
    void compruebaArchivo() const;
    // True when this connection's file was opened at the place 'ruta' names and another file (or
    // none) is there now.
    bool desplazadaDe(const QString& ruta) const;
    // True when a transaction was begun (nivelTransaccion > 0) but the engine has undone it on
    // its own (a disk full, an I/O error): the writes made in it are gone.
    bool transaccionDeshecha() const;
    // The error that refuses every further write of a transaction the engine undid.
    ErrorBD errorDeshecha() const;

    // Record sets of this connection. A write that finds this connection's read snapshot
    // stale (another handle wrote meanwhile) reads those still stepping to the end, which
    // ends the old snapshot, and tries again. Before a table definition changes, every
    // record set with rows still to read reads them (they belong to the set already).
    std::vector<CursorDatos*> cursores;
    bool liberaLecturas(bool pendientes = false);   // true when some record set read to its end
    static bool EsConflicto(int rc);  // a write refused because of a stale snapshot / busy

    // What a commit left in the engine's log is copied into the file itself: at once when the
    // last copy is more than a second old (or the log has grown large), otherwise a second after
    // the last one, so that a run of writes pays for one copy a second. Without waiting for
    // readers: what a reader still needs is copied at the next attempt.
    void vuelcaRegistro(int paginas);

private:
    static void compruebaLugar(const QString& ruta);   // the refusal above
    sqlite3* db_ = nullptr;
    QString ruta_;
    QString lugar_;   // the place of the file, as every opening of this program names it
    // Device and inode of the file opened (valid = false when they could not be read).
    struct Identidad {
        unsigned long long dispositivo = 0, inodo = 0;
        bool valida = false;
    } identidad_;
    bool registroPuesto_ = false;
    mutable QString causaDeshecha_;   // what made the engine undo the open transaction
    mutable sqlite3_stmt* versionEsquema_ = nullptr;   // kept prepared: read before every action query
    mutable sqlite3_stmt* versionAjena_ = nullptr;
    std::shared_ptr<ArchivoPropio> propio_;   // the file as this copy of the program has it open
    void trasConfirmar() const;               // a commit of this connection has ended
    // The engine's data version of this connection when the watcher last looked after one of
    // its commits (-1: none since, or undone); an unchanged version at the next commit means no
    // one has committed since that look.
    mutable long long versionTrasConfirmar_ = -1;
    void vuelca();
    void programaVuelco(int ms);
    std::unique_ptr<QTimer> vuelcoPendiente_;   // the copy due a second after the last
    QElapsedTimer ultimoVuelco_;
    int reintentosVuelco_ = 0;
};

// The check code of the numbers written into a column of declared type 'decl': 0 for none, else
// the code that the function jet_rango(valor, codigo, columna) reads. It writes the number as the
// column stores it and refuses, naming the column (ErrorBD 6), a number that is not finite or
// beyond what the column's type holds (a single beyond its greatest value, a whole number beyond
// its type's range once rounded): bd::NumeroDeColumna, the rule of the record sets as well. A
// column without a type (made by SELECT ... INTO from an expression) refuses a number not finite;
// a text or date column none. A division by zero in a value written is refused by the division
// itself (jet_div, jet_idiv and jet_mod with the column's name: ErrorBD 11), in any column, as
// one anywhere else is.
int RangoDeTipo(const char* decl);
// Whether action queries check the numbers they write: on, unless turned off to measure what
// the checks cost.
void VigilaRangos(bool si);
bool RangosVigilados();
// How soon commits are copied from the engine's log into the file (at most one copy per interval,
// 1,000 ms; below 0 only once the log holds 1,000 pages), and whether a record set writes back a
// row only as it read it (on): changed only to measure what each costs.
void VuelcaTrasGuardar(int intervaloMs);
void CompruebaFilaLeida(bool si);
bool FilaLeidaComprobada();

// Registers the collation JET, like() and the jet_* functions on a connection.
void RegistraSemantica(sqlite3* db);
// Compares two UTF-8 texts as the collation JET does (<0, 0, >0).
int ComparaJet(const char* a, int na, const char* b, int nb);
// LIKE of the dialect: * ? # [abc] [!abc] [a-z], case folded for every letter.
bool CoincideLike(const QString& texto, const QString& patron);
// Maps an SQLite error (result code and message) to the engine's number and description.
ErrorBD ErrorDeSqlite(int rcExtendido, const QString& mensaje, const QString& contexto = QString());
// The engine's message for an error number, as the user reads it; `nombre` fills the place
// of the table, field, file or function the message names (for the numbers whose message names one).
QString MensajeErrorBD(int numero, const QString& nombre = QString());
// An ErrorBD with the engine's message for its number.
ErrorBD ErrorMotor(int numero, const QString& nombre = QString());
// Unicode upper-case of a name, for comparing identifiers.
QString NombreNormal(const QString& nombre);
// "name" quoted as an SQLite identifier.
QString Cita(const QString& nombre);
}
