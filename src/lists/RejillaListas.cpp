// The list editor's grid model: one list read through the editor's own connection, with its
// row operations written back through the record set.
#include "lists/RejillaListas.h"

#include <QTimer>

#include "core/BDatos.h"
#include "core/RegistroLeido.h"
#include "core/mdlValores.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"

void RejillaListas::Enlaza(BDatos* bd, const QString& sql)
{
    beginResetModel();
    bd_ = bd;
    sql_ = sql;
    rs_ = Recordset();
    campos_.clear();
    filas_.clear();
    endResetModel();
    if (bd_ && !sql_.isEmpty()) Refresca();
}

void RejillaListas::Refresca()
{
    beginResetModel();
    filas_.clear();
    campos_.clear();
    rs_ = Recordset();
    try {
        if (bd_ && !sql_.isEmpty()) {
            rs_ = bd_->AbreDynamic(sql_);
            for (int i = 0; i < rs_.NumCampos(); ++i) campos_ << rs_.NombreCampo(i);
            while (!rs_.Eof()) {
                std::vector<QVariant> fila;
                fila.reserve(campos_.size());
                for (int i = 0; i < campos_.size(); ++i) fila.push_back(rs_[i].Value());
                filas_.push_back(std::move(fila));
                rs_.MoveNext();
            }
        }
    } catch (const ErrorBD&) {
        endResetModel();
        throw;
    }
    endResetModel();
}

QVariant RejillaListas::Valor(int fila, const QString& campo) const
{
    if (fila < 0 || fila >= Filas()) return {};
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(campo, Qt::CaseInsensitive) == 0) return filas_[fila][i];
    return {};
}

void RejillaListas::Posiciona(int fila)
{
    if (!rs_.Abierto() || fila < 0 || fila >= Filas())
        throw ErrorBD(NumErrorBD::SinRegistroActual, QStringLiteral("No hay registro actual."));
    rs_.MoveFirst();
    rs_.SetAbsolutePosition(fila);
}

namespace {
// Writes the values into the record set's current (new or edited) row and saves it;
// a refused row is cancelled so that nothing stays pending.
void EscribeYGuarda(Recordset& rs, const QList<QPair<QString, QVariant>>& valores)
{
    try {
        for (const auto& v : valores) rs[v.first] = v.second;
        rs.Update();
    } catch (const ErrorBD&) {
        DescartaEdicion(rs);
        throw;
    }
}
}

void RejillaListas::EscribeFila(int fila, const QList<QPair<QString, QVariant>>& valores)
{
    if (fila < 0) {
        if (!rs_.Abierto()) throw ErrorBD(NumErrorBD::SinRegistroActual, QStringLiteral("No hay lista abierta."));
        rs_.AddNew();
    } else {
        Posiciona(fila);
        rs_.Edit();
    }
    EscribeYGuarda(rs_, valores);
}

void RejillaListas::Anade(const QList<QPair<QString, QVariant>>& valores)
{
    try {
        EscribeFila(-1, valores);
    } catch (const ErrorBD&) {
        Refresca();
        throw;
    }
    Refresca();
}

void RejillaListas::Cambia(int fila, const QList<QPair<QString, QVariant>>& valores)
{
    try {
        EscribeFila(fila, valores);
    } catch (const ErrorBD&) {
        Refresca();
        throw;
    }
    Refresca();
}

void RejillaListas::Borra(int fila)
{
    Posiciona(fila);
    rs_.Delete();
    Refresca();
}

int RejillaListas::Busca(const QString& criterio, int desde)
{
    if (!rs_.Abierto() || Filas() == 0) return -1;
    try {
        rs_.MoveFirst();
        if (desde > 0) rs_.SetAbsolutePosition(desde);
        rs_.FindFirst(criterio);
        if (rs_.NoMatch()) return -1;
        const long p = rs_.AbsolutePosition();
        return p >= desde ? static_cast<int>(p) : -1;
    } catch (const ErrorBD&) {
        return -1;
    }
}

void RejillaListas::PermiteEdicion(bool si)
{
    beginResetModel();
    edicion_ = si;
    endResetModel();
}

int RejillaListas::rowCount(const QModelIndex& p) const
{
    if (p.isValid()) return 0;
    // With in-place editing, a last empty line adds a row.
    return Filas() + (edicion_ && !campos_.isEmpty() ? 1 : 0);
}

int RejillaListas::columnCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : Columnas();
}

QVariant RejillaListas::data(const QModelIndex& i, int role) const
{
    if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (i.row() >= Filas()) return {};
    return mdlValores::CStr(filas_[i.row()][i.column()]);
}

QVariant RejillaListas::headerData(int seccion, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) return seccion < campos_.size() ? campos_[seccion] : QVariant();
    return seccion >= Filas() ? QVariant(QStringLiteral("*")) : QVariant();
}

Qt::ItemFlags RejillaListas::flags(const QModelIndex& i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (edicion_) f |= Qt::ItemIsEditable;
    return f;
}

bool RejillaListas::setData(const QModelIndex& i, const QVariant& v, int role)
{
    if (!edicion_ || role != Qt::EditRole || !i.isValid()) return false;
    const QString texto = v.toString().trimmed();
    const QString campo = campos_.value(i.column());
    const bool nueva = i.row() >= Filas();
    if (nueva && texto.isEmpty()) return false;
    if (!nueva) {
        const QVariant antes = filas_[i.row()][i.column()];
        if (texto.isEmpty()) {
            if (!mdlValores::Nz(antes).isEmpty())
                ui::MsgBox(QString::fromUtf8("El dato no puede estar vacío"), ui::vbInformation);
            return false;
        }
        if (texto == mdlValores::CStr(antes)) return false;
    }
    const QVariant clave = nueva ? QVariant() : filas_[i.row()][0];
    QString aviso;
    std::optional<ErrorBD> fallo;   // a write the file refused, told as every window tells one
    QString celda;                  // what that write did not save, named by its cell
    bool rechazo = false;
    try {
        EscribeFila(nueva ? -1 : i.row(), {{campo, texto}});
    } catch (const ErrorBD& e) {
        aviso = e.descripcion;
        fallo = e;
        rechazo = !nueva && RegistroLeido::EsRechazo(e);
        const QString fila = nueva ? QStringLiteral("de la fila nueva")
                                   : QStringLiteral("de «") + mdlValores::CStr(clave) + QStringLiteral("»");
        celda = QStringLiteral("No se ha guardado el dato «") + texto + QStringLiteral("» en la celda «") + campo +
                QStringLiteral("» ") + fila + '.';
        // a text in a number column: the cell is named, and what it takes said
        if (e.numero == NumErrorBD::TiposIncompatibles) {
            aviso = QStringLiteral("La celda «") + campo + QStringLiteral("» ") + fila +
                    QStringLiteral(" admite sólo un número: «") + texto + QStringLiteral("» no se ha guardado.");
            fallo.reset();
        }
    }
    // The rows are read again once the cell's editor has closed: read while the editor commits,
    // they would take the editor from under its view. A change refused because another user
    // changed the row gives what was typed back into its cell, on the row as stored now (found
    // again by its first column): the next change compares with that row.
    const QString sql = sql_;
    const int columna = i.column();
    pendientes_.append([=, this] {
        QString mensaje = aviso;
        if (sql == sql_) {
            try {
                Refresca();
            } catch (const ErrorBD& e) {
                if (mensaje.isEmpty()) mensaje = e.descripcion;
            }
        }
        bool otraVez = false;
        if (fallo) otraVez = ui::AvisaFalloEscritura(celda, *fallo);
        else if (!mensaje.isEmpty() && AvisoError) AvisoError(mensaje);
        if (aviso.isEmpty() || sql != sql_ || !edicion_) return;
        int fila = nueva ? Filas() : -1;
        for (int f = 0; f < Filas() && fila < 0; ++f)
            if (RegistroLeido::MismoDato(filas_[f][0], clave)) fila = f;
        if (fila < 0) return;
        // the file was held by another program: the same cell is written again, as the user asked
        if (otraVez) {   // the new try tells its own failure
            setData(index(fila, columna), texto, Qt::EditRole);
            return;
        }
        noGuardada_ = CeldaNoGuardada{fila, columna, texto};
        if (rechazo) emit CeldaRechazada(fila, columna, texto);
    });
    QTimer::singleShot(0, this, &RejillaListas::AtiendeCeldas);
    return aviso.isEmpty();
}

void RejillaListas::AtiendeCeldas()
{
    while (!pendientes_.isEmpty()) pendientes_.takeFirst()();
}
