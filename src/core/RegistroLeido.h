#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class BDatos;
class ErrorBD;

// One record as a window read it when it showed it: its table, the condition that finds it by
// its key, and the values of its columns then. A save writes only the data whose value differs
// from the one read (what the user changed), and only while the file still holds each of them as
// read, or already as the save writes it: a change by anyone to any other datum is kept, and
// nothing of another user's is written over. It is refused as the record sets refuse a write
// back (ErrorBD): 3167 when the record is gone, 3197 when another user changed a datum the save
// writes. A record that was not there when read is added by the save, and refused with 3197 if
// another user added it meanwhile; one that was there is never made again.
class RegistroLeido {
public:
    using Valores = QList<QPair<QString, QVariant>>;   // column, value

    RegistroLeido() = default;
    RegistroLeido(const QString& tabla, const QString& donde) : tabla_(tabla), donde_(donde) {}

    // Reads the record from the file now (no record: it was read as absent). Throws ErrorBD.
    void Lee(BDatos& bd);
    // Keeps the values the window read by other means (texts of a record set it read).
    // 'fila': the table's row it was read from, when known.
    void Toma(const Valores& valores, bool existe = true, long long fila = 0);
    void Olvida() { tabla_.clear(); leidos_.clear(); existe_ = false; fila_ = 0; }

    bool Leido() const { return !tabla_.isEmpty(); }
    bool Existe() const { return existe_; }
    const QString& Tabla() const { return tabla_; }
    const QString& Donde() const { return donde_; }
    QVariant Valor(const QString& campo) const { return leidos_.value(campo.toUpper()); }
    // The row of the table the record was read from; 0 when not known. A save refused as for a
    // record deleted (3167) while that row still holds a record: another user changed the
    // record's key (the WHERE that finds it), the record itself is still there.
    long long Fila() const { return fila_; }

    // The record as the file holds it now, after checking that every datum of 'valores' that
    // differs from the one read is still as read (or already as given). Throws ErrorBD 3167 /
    // 3197 as above. For a record read as absent, it checks that there is still none (empty
    // result).
    Valores Comprueba(BDatos& bd, const Valores& valores) const;

    // Checks as Comprueba and writes the data of 'valores' the user changed, in one step; a
    // record read as absent is added with all of 'valores'. The record as written is read in the
    // same step: the next save compares with what this one left. Once it returns, the change is
    // in the file and read back; when it throws, nothing of it was written.
    void Guarda(BDatos& bd, const Valores& valores);

    // The data of the columns of 'campos' as read (after a save: as the file holds them now),
    // for the window to show: what it shows is then what its next save compares with, and a
    // datum another user changed is not taken for this user's change.
    Valores Leidos(const Valores& campos) const;

    // After a save refused because another user changed the record (3197): the record is read
    // again, the next save compares with it, and the data of 'mostrados' the user had not
    // changed come back with what the file holds now, for the window to show them (what the
    // user typed stays, to be saved or given up). Nothing when it cannot be read.
    Valores ReleeTrasRechazo(BDatos& bd, const Valores& mostrados);

    // Deletes the record, only while the file holds every datum read as it was read: 3167 when
    // it is gone already, 3197 when another user changed it since.
    void Borra(BDatos& bd);

    // A refusal of a save or a delete for another user's doing (3167, 3197).
    static bool EsRechazo(const ErrorBD& e);

    // Two values of a datum are the same one, as a record set decides it (MismoValor), and Null
    // the same as an empty text, as a window shows both.
    static bool MismoDato(const QVariant& a, const QVariant& b);

private:
    QString tabla_, donde_;
    QHash<QString, QVariant> leidos_;   // by column name in capitals
    bool existe_ = false;
    long long fila_ = 0;
};
