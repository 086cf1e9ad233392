#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "DialectoSQL.h"
#include "ErrorBD.h"
#include "Recordset.h"

namespace bd { class Conexion; }

// One open database file. Every read and write of the program's data goes through here.
// Opening failures are reported here (message box) and returned as 0; every other
// operation lets ErrorBD pass to the caller.
class BDatos {
public:
    BDatos();
    ~BDatos();
    BDatos(const BDatos&) = delete;
    BDatos& operator=(const BDatos&) = delete;

    // 1 opened, 0 failed (the engine's description shown). With a password: the file's
    // password must match when it has one. A failed opening keeps the earlier database, unless
    // another file has taken that database's place at the path opened: that handle is let go first.
    int Abrir(const QString& DBName, const QString& Clave);
    // Shared opening without password; refuses a file that has one.
    // On failure: "Error abriendo base de datos " + path, titled "Error - DBase".
    int AbrirGrupo(const QString& DBName);
    void Cerrar();
    Recordset AbreDynamic(const QString& SQLsent);   // updatable
    Recordset AbreStatic(const QString& SQLsent);    // read-only snapshot
    void Ejecutar(const QString& SQLsent);           // action query, all or nothing
    void EliminaTabla(const QString& Tabla);

    // --- beyond the seven operations ---
    bool EstaAbierta() const;
    // The open file is read-only: a file of the program folder, or one the user cannot write.
    bool SoloLectura() const;
    QString Ruta() const;                            // path of the open file, empty when none
    long long RegistrosAfectados() const;            // rows changed by the last Ejecutar
    void IniciaTransaccion();
    void ConfirmaTransaccion();
    void DeshaceTransaccion();
    QStringList Tablas() const;                      // user tables, in creation order
    bool ExisteTabla(const QString& tabla) const;    // name compared without regard to case
    QStringList Campos(const QString& tabla) const;  // column names in table order
    // Engine type of a column as declared ("TEXT(50)", "SHORT", "LONG", "SINGLE", "DOUBLE",
    // "YESNO", "DATETIME", "LONGTEXT", "COUNTER", "BYTE", "CURRENCY"); empty when unknown.
    QString TipoCampo(const QString& tabla, const QString& campo) const;

    // Creates a new empty database file (fails with ErrorBD when the file exists).
    static void CreaBaseDatos(const QString& ruta);
    // Sets or clears (empty text) the engine password of the open file.
    void CambiaClave(const QString& nueva);

    std::shared_ptr<bd::Conexion> conexion() const { return con_; }

private:
    void EjecutaTraducida(const DialectoSQL::Sentencia& s);
    std::shared_ptr<bd::Conexion> con_;
    long long afectados_ = 0;
};
