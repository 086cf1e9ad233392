#pragma once
#include <QString>
#include <optional>

#include "core/ErrorBD.h"

class BDatos;

// Copy of parcel-campaigns and of whole tables from one open data database of the crop
// into another one (exports into a new database, import from another database, mobile
// import). Rows travel one at a time through an updatable record set on the target; a row
// the target refuses (its key already there) is skipped. Nothing is shown or returned:
// the rows present in the target are the outcome (a damaged source or target, which leaves a
// table short, is kept for a DanioCopia watch: the exports and imports give up their copy then).
namespace mdlExpImp {

// While it lives, keeps the first damage of a file (EsDanioArchivo) that a copy of this thread
// met, with the table it was copying. The copies pass such a failure over like a row they cannot
// copy, and the table then arrives short or empty: a caller whose copy must be whole (an export)
// asks this when the copies are done. Watches may nest; each sees what was met in its own life.
class DanioCopia {
public:
    DanioCopia();
    ~DanioCopia();
    DanioCopia(const DanioCopia&) = delete;
    DanioCopia& operator=(const DanioCopia&) = delete;
    // The engine's error (it names the damaged file); none when every copy read whole.
    const std::optional<ErrorBD>& Danio() const { return danio_; }
    // The table whose copy met it.
    const QString& Tabla() const { return tabla_; }
    // Keeps a damage met copying 'tabla' in the watches of this thread that have none yet.
    static void Nota(const QString& tabla, const ErrorBD& e);
    // True when every watch of this thread has its damage already (none would keep another).
    static bool Anotado();

private:
    std::optional<ErrorBD> danio_;
    QString tabla_;
    DanioCopia* anterior_;
};

// Copies every parcel-campaign marked in the source (D_PARCELAS.MARCA = True) with its
// samplings, operations, analyses and land-register enclosures. The target's copy of each
// parcel-campaign is deleted first: with Reemplazar together with all its records, otherwise
// only its parcel row (the target then keeps its own records and gains those it lacks). A
// damage of the target met deleting it is kept naming the table of the target it lies in.
// 'Modo' is kept for the callers ("EI"); the copy does not depend on it.
void CopiaParcelasMarcadas(BDatos& origen, BDatos& destino, bool Reemplazar, const QString& Modo);

// The five steps of the marked-parcel copy, in the order it runs them.
void CopiaDParcelas(BDatos& origen, BDatos& destino, bool Reemplazar);
void CopiaDMuestreos(BDatos& origen, BDatos& destino);
void CopiaDOpc(BDatos& origen, BDatos& destino);
void CopiaDAnalisis(BDatos& origen, BDatos& destino);
void CopiaRelParcelasSIG(BDatos& origen, BDatos& destino);

// Copies rows of one table column by column in table order (both tables must have the same
// columns in the same order); an empty text arrives as Null. Source rows:
//   Campo "CUADERNOS": the D_CUADERNOS rows named by the notebook datum of the marked parcels;
//   Campo empty: the whole table;
//   otherwise: the rows whose Campo equals Valor (as a text), or ValorNum when Valor is empty.
void CopiaTabla(BDatos& origen, BDatos& destino, const QString& Tabla, const QString& Campo,
                const QString& Valor, int ValorNum);

// The summary-card selection (X_MUESTREOS) of the source in place of the target's: a database
// made from the template holds a row for every datum, which a plain copy would keep, so the
// target's rows give way to the source's (selection and order). A source without rows leaves
// the target's as they are.
void CopiaSeleccionMuestreos(BDatos& origen, BDatos& destino);
}
