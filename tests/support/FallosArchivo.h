#pragma once
// Faults of the file system made for real, for the tests of write failures: a small disk that
// fills up, a file or folder nothing may change, another program holding a write on a file.
#include <QByteArray>
#include <QString>
#include <optional>

struct sqlite3;
class BDatos;

// A small file system of its own (tmpfs) mounted on a folder while it lives; Montado() false
// where mounting is not allowed (not root, no mount): the test then uses other means.
class DiscoPequenio {
public:
    DiscoPequenio(const QString& carpeta, int kilobytes);
    ~DiscoPequenio();
    DiscoPequenio(const DiscoPequenio&) = delete;
    DiscoPequenio& operator=(const DiscoPequenio&) = delete;
    bool Montado() const { return montado_; }
    // Fills the free space with a file, leaving about `dejar` bytes free.
    void Llena(long long dejar = 0);

private:
    QString carpeta_;
    bool montado_ = false;
};

// The database at `ruta` copied onto a small disk of its own mounted at `carpeta` (room for it and
// 1 MB more) and named in the crop's settings, as a user who keeps the data there; `ruta` becomes
// the copy. False, with a line on the output, where no disk can be mounted: the caller skips the
// case `caso`.
bool CopiaADiscoPequenio(std::optional<DiscoPequenio>& disco, const QString& carpeta, const QString& cultivo,
                         QString& ruta, const char* caso);

// While it lives, the tests' throw-away folders go to a disk folder (/var/tmp) instead of the
// memory-backed one the test run may give them: chattr +i needs a disk's file system.
class TemporalEnDisco {
public:
    TemporalEnDisco();
    ~TemporalEnDisco();
    TemporalEnDisco(const TemporalEnDisco&) = delete;
    TemporalEnDisco& operator=(const TemporalEnDisco&) = delete;

private:
    bool habia_ = false;
    QByteArray antes_;
};

// A file or folder made immutable (chattr +i: not even root may write it) while it lives;
// Hecho() false where the file system or the user cannot.
class Inmutable {
public:
    explicit Inmutable(const QString& ruta);
    ~Inmutable();
    Inmutable(const Inmutable&) = delete;
    Inmutable& operator=(const Inmutable&) = delete;
    bool Hecho() const { return hecho_; }

private:
    QString ruta_;
    bool hecho_ = false;
};

// Another program's connection to a database file holding a write transaction (BEGIN
// IMMEDIATE) while it lives, or until Suelta().
class BloqueoEscritura {
public:
    explicit BloqueoEscritura(const QString& ruta);
    ~BloqueoEscritura();
    BloqueoEscritura(const BloqueoEscritura&) = delete;
    BloqueoEscritura& operator=(const BloqueoEscritura&) = delete;
    bool Bloqueado() const { return bloqueado_; }
    void Suelta();

private:
    sqlite3* db_ = nullptr;
    bool bloqueado_ = false;
};

// A file damaged as a disk or a copy leaves it: cut to half its length, or its first 100 bytes
// (where a database keeps its header) overwritten.
void CortaArchivo(const QString& ruta);
void RompeCabecera(const QString& ruta);

// Overwrites with zeros the page of the table `tabla` that holds its row `rowid`: a leaf of the
// table's own tree, which no other table or index shares. Reading that row then finds the file
// damaged; the rest of the file reads as before. The page's number, 0 when none was found.
int DaniaPaginaDeFila(const QString& ruta, const QString& tabla, long long rowid);

// The three failures a save meets for real: part of the engine's message that names each, and
// whether the user is offered to try again.
struct FalloEscritura {
    const char* nombre;
    const char* causa;
    bool reintento;
    bool enDisco;   // the database must lie on a small disk of its own (DiscoPequenio)
};
extern const FalloEscritura kFallosEscritura[3];

// One of them made on the database file `ruta`, open in `abierta`, while it lives: its write held
// by another program, the small disk it lies on (`disco`) filled, or the file replaced by a copy.
// Going, it mends the first two; a replaced file stays replaced.
class FalloProvocado {
public:
    FalloProvocado(const FalloEscritura& fallo, const QString& ruta, BDatos& abierta, DiscoPequenio* disco);
    ~FalloProvocado();
    FalloProvocado(const FalloProvocado&) = delete;
    FalloProvocado& operator=(const FalloProvocado&) = delete;

private:
    std::optional<BloqueoEscritura> bloqueo_;
    QString relleno_;
};

// While it lives, the file open in `abierta` reads as usual until a transaction on it is
// confirmed; from then on every statement on that handle fails (the engine stops it), as a file
// that became unreadable right after a write was confirmed in it. Going, the handle reads again.
class LecturaFallaTrasConfirmar {
public:
    explicit LecturaFallaTrasConfirmar(BDatos& abierta);
    ~LecturaFallaTrasConfirmar();
    LecturaFallaTrasConfirmar(const LecturaFallaTrasConfirmar&) = delete;
    LecturaFallaTrasConfirmar& operator=(const LecturaFallaTrasConfirmar&) = delete;
    bool Confirmado() const { return confirmado_; }   // a confirmation has been seen

private:
    sqlite3* db_ = nullptr;
    bool confirmado_ = false;
};

// Opens the data file at `ruta` as another program finds it now (AbrirGrupo's result). Where this
// program still has open a file that another one replaced at that path, it opens nothing there (the
// log beside the path is the open file's): the file put there is then read from a copy of its own
// bytes made beside it, as a program that opens only that file reads it.
int AbreComoOtroPrograma(BDatos& bd, const QString& ruta);
