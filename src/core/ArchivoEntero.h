#pragma once
#include <QByteArray>
#include <QString>

class ErrorBD;

namespace archivos {
// Puts what was written to a file (or a folder's entries) on the disk; the system's error
// number when it cannot, else 0.
int Sincroniza(const QString& ruta, bool carpeta);
// Removes the engine's journal files beside a database; false when one stays.
bool BorraDiarios(const QString& ruta);
}   // namespace archivos

// A file written for the user whole or not at all. The writer writes the temporary file this
// gives, in the target's own folder; Confirma() puts it on the disk and renames it over the
// target. Until then a file already under the target's name stays as it was, and a write that
// ends without Confirma() (a failure, an exception, a cancellation) removes its temporary file.
// A write killed half-way leaves at most a hidden temporary file beside the target; the next
// write of the same target removes it (see BorraRestos).
//
// Writers that write through a QIODevice use QSaveFile, which does the same.
class ArchivoEntero {
public:
    explicit ArchivoEntero(const QString& destino);
    ~ArchivoEntero();
    // Bytes the longest name written beside a target adds to the target's name: the temporary
    // file's "." and ".XXXXXX" (QSaveFile's ".XXXXXX" is shorter) and, for a database written
    // through it, the engine's "-journal". A file name must leave that room under the folder's
    // limit to be written at all.
    static constexpr int kRecargoNombre = 1 + 7 + 8;
    ArchivoEntero(const ArchivoEntero&) = delete;
    ArchivoEntero& operator=(const ArchivoEntero&) = delete;

    const QString& Destino() const { return destino_; }
    // The path to write; empty when no file can be made in the target's folder (Causa() says why).
    const QString& Temporal() const { return temporal_; }
    // Why the last step failed, a sentence naming the file; empty when none did.
    const QString& Causa() const { return causa_; }

    // Flushes the temporary file to the disk and renames it over the target. False when it
    // cannot (the temporary file is then removed and Causa() says why).
    bool Confirma();
    // Gives the write up: the temporary file is removed, the target left as it was. 'causa',
    // when given, becomes Causa() (the writer's own reason).
    void Descarta(const QString& causa = QString());

    // Hands the temporary file over as it is (another step puts it in place or removes it): the
    // write ends without removing it, and Temporal() is empty from then on.
    void Conserva();

    // The same for a database file: the engine's journal files (-wal, -shm, -journal) of the
    // temporary file go with it, and those of an earlier database under the target's name go
    // before the rename (the engine would read them as the new file's).
    bool ConfirmaBD();
    void DescartaBD(const QString& causa = QString());

    // The reason for a writer's failure from the system's last error: "No se ha podido escribir
    // el archivo <destino>: <cause>".
    QString CausaDeErrno(int numero) const;

    // The whole content written to the temporary file and put on the disk, every write and the
    // close checked; false when any step fails (the temporary file is then removed and Causa()
    // names the target and why).
    bool Escribe(const QByteArray& datos);
    // Escribe, then Confirma.
    bool Guarda(const QByteArray& datos);
    // The temporary file made a copy of 'origen' (an empty database to fill), every write
    // checked; false, with Causa(), when it cannot be.
    bool CopiaDe(const QString& origen);
    // The reason for an engine error met while writing the temporary database, naming the
    // target instead of the temporary file: "... <destino>: el disco está lleno." for a full disk.
    QString CausaDeErrorBD(const ErrorBD& e) const;

    // Removes what killed writes of 'destino' left beside it: hidden files named as this class
    // names its temporary files (".<name>.XXXXXX", and the engine's journal files of them) that
    // no running write holds. Called by the constructor.
    static void BorraRestos(const QString& destino);

private:
    QString destino_, temporal_, causa_;
    QString nombreTemporal_;   // the temporary file's path, kept after it is gone
    int bloqueo_ = -1;         // held open (flock) while the write lives: BorraRestos leaves it
    bool hecho_ = false;
    void Suelta();
};
