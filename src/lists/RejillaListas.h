#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "core/Recordset.h"

class BDatos;

// The working record set of the list editor shown in its grid: one list (or the residue
// limits) read through the editor's own connection to the data database file. Rows are
// added, changed, found and deleted through it; the grid shows a copy refreshed after each
// change. With in-place editing on, the grid edits cells and an extra last line adds a row.
class RejillaListas : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RejillaListas(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Binds to a query (throws ErrorBD); an empty text unbinds.
    void Enlaza(BDatos* bd, const QString& sql);
    void Refresca();                                 // reads the query again (throws ErrorBD)
    QString Sql() const { return sql_; }
    int Filas() const { return static_cast<int>(filas_.size()); }
    int Columnas() const { return static_cast<int>(campos_.size()); }
    QStringList Campos() const { return campos_; }
    QVariant Valor(int fila, const QString& campo) const;
    // Row operations through the record set (throw ErrorBD; a refused change is cancelled).
    void Anade(const QList<QPair<QString, QVariant>>& valores);
    void Cambia(int fila, const QList<QPair<QString, QVariant>>& valores);
    void Borra(int fila);
    // First row, from 'desde' on, matching a criteria text of the engine dialect; -1 none.
    int Busca(const QString& criterio, int desde = 0);

    void PermiteEdicion(bool si);
    bool EdicionPermitida() const { return edicion_; }
    // Called with the message of a refused in-place change; the row is shown as stored. An
    // in-place change reads the rows again, and tells its refusal, once the event that made it
    // is over, or when AtiendeCeldas is called after the cell's editor has closed.
    std::function<void(const QString&)> AvisoError;
    void AtiendeCeldas();
    // The last in-place change refused since OlvidaNoGuardada (by the file, another user or its
    // value), once told: its row as shown now (Filas() for the new row), column and what was typed.
    struct CeldaNoGuardada {
        int fila = -1;
        int columna = 0;
        QString tecleado;
    };
    const std::optional<CeldaNoGuardada>& NoGuardada() const { return noGuardada_; }
    void OlvidaNoGuardada() { noGuardada_.reset(); }

signals:
    // A cell's change refused because another user changed the row meanwhile: once the cell's
    // editor is closed, the row (read again, as stored now) is at 'fila' and what the user typed
    // in column 'columna' is given back, to be saved again over the row as stored now or given up.
    void CeldaRechazada(int fila, int columna, const QString& tecleado);

public:

    int rowCount(const QModelIndex& p = QModelIndex()) const override;
    int columnCount(const QModelIndex& p = QModelIndex()) const override;
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int role) override;

private:
    void Posiciona(int fila);
    // Writes one row (-1: a new one) through the record set, without reading the rows again.
    void EscribeFila(int fila, const QList<QPair<QString, QVariant>>& valores);
    BDatos* bd_ = nullptr;
    QString sql_;
    Recordset rs_;
    QStringList campos_;
    std::vector<std::vector<QVariant>> filas_;
    bool edicion_ = false;
    QList<std::function<void()>> pendientes_;   // what committed cells left to do
    std::optional<CeldaNoGuardada> noGuardada_;
};
