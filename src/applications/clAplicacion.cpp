/*
 * Holds one treatment application of a parcel in memory and moves it to and from the rows of
 * D_OPC: one head row, its product rows and its fertiliser rows. Reading fills the head data and
 * two keyed collections, and gives each line a copy of its row as it was read. Later edits are
 * told apart by comparing a line with that copy, and removed lines that came from the table wait
 * in a list of their own. A new application is written whole by GuardaAplicacion. For a stored
 * one, CambiaClave first moves the rows to the new day and order number, then GuardaLineas writes
 * just the differences. ReleeLineas merges what other users have written meanwhile into the lines
 * held here.
 */
#include "applications/clAplicacion.h"

#include <QSet>
#include <QTreeWidget>
#include <stdexcept>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/RegistroLeido.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "lists/mdlProductosRegistro.h"

namespace {
// What a keyed collection says when a key is added twice.
const QString ClaveRepetida = QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");

// Data are numbered from 1 to 19, as in the column names DATO1 to DATO19. A number outside that
// range throws instead of reaching the array.
int IndiceDato(int n)
{
    if (n < 1 || n > 19) throw std::out_of_range("clAplicacion: dato fuera de intervalo");
    return n;
}

QString Texto(const QVariant& v) { return mdlValores::CStr(v); }

QString Dato(int n) { return QStringLiteral("DATO") + QString::number(n); }

// This test decides how a line is stored: a fertiliser uses data 1 to 19 with the order number in
// DATO12, while a product uses data 1 to 13 with the order number in DATO1.
bool EsAbono(const clProducto& l) { return l.pTipoMuest.compare(QLatin1String("FERTILI"), Qt::CaseInsensitive) == 0; }

// The line's data as they are now: the row it was read from is kept beside them.
void AnotaLeida(clProducto& l, const QString& clave)
{
    // The copy must be taken once the data are loaded and before anyone edits the line, because
    // Cambiada, GuardaLineas and ReleeLineas all take it for the stored state. It is read through
    // DatoP for both kinds of line.
    clProducto::FilaLeida f;
    f.tipo = l.pTipoMuest;
    f.clave = clave;
    for (int n = 1; n <= 19; ++n) f.datos[size_t(n)] = l.DatoP(n);
    l.leida = f;
}

// What follows the order number in a fertiliser row's key datum.
QString ParteAbono(const clProducto& f)
{
    // The first of datum 3 and datum 4 that is not blank wins. With datum 3 holding only spaces
    // and datum 4 holding "Urea" the part is "Urea", and with both blank it is "---".
    QString parte = f.DatoF(3).trimmed();
    if (parte.isEmpty()) parte = f.DatoF(4).trimmed();
    if (parte.isEmpty()) parte = QStringLiteral("---");
    return parte;
}

// A key datum read with one order number, under another.
QString ClaveConOrden(const QString& clave, const QString& ordenAnt, const QString& orden)
{
    // From order "12" to order "15", the key "12Cobre" becomes "15Cobre". A key that does not
    // begin with the old number is returned as it is, so that no other text is cut from it.
    if (orden == ordenAnt || !clave.startsWith(ordenAnt)) return clave;
    return orden + clave.mid(ordenAnt.size());
}

// Whether the user changed anything of a line read from the file.
bool Cambiada(const clProducto& l)
{
    // A line with no read copy was never in the table, so it counts as changed.
    if (!l.leida) return true;
    if (l.pTipoMuest != l.leida->tipo) return true;
    for (int n = 1; n <= 19; ++n)
        if (l.DatoP(n) != l.leida->datos[size_t(n)]) return true;
    return false;
}

// Registration number and safety period of a commercial product from the products table, in
// one read; a table without one of the columns gives what each column alone gives.
void LeeRegistroYPlazo(BDatos& BD, clProducto& p)
{
    const QString nombre = p.DatoP(3);
    try {
        Recordset rs = BD.AbreStatic(QStringLiteral("SELECT NoREGISTRO, PLAZOSEG FROM PRODUCTOS WHERE NOMBRE_COMERCIAL = ") +
                                     mdlSQL::Texto(nombre));
        // A product that is not in the table has its two values emptied, so that a line whose
        // product name was changed does not keep those of the former name.
        if (rs.Eof()) {
            p.NumRegistro.clear();
            p.PlazoSeg.clear();
            return;
        }
        const QVariant r = rs[QStringLiteral("NoREGISTRO")].Value(), s = rs[QStringLiteral("PLAZOSEG")].Value();
        p.NumRegistro = r.isNull() ? QString() : mdlValores::CStr(r);
        p.PlazoSeg = s.isNull() ? QString() : mdlValores::CStr(s);
    } catch (const ErrorBD&) {
        // The joint query fails as a whole if either column is absent, so each one is then asked
        // for separately and the one that exists still gives its value.
        p.NumRegistro = mdlFunciones::LeeDato(BD, QStringLiteral("PRODUCTOS"), QStringLiteral("NOMBRE_COMERCIAL"), nombre,
                                              QString(), QString(), 0, QStringLiteral("NoREGISTRO"));
        p.PlazoSeg = mdlFunciones::LeeDato(BD, QStringLiteral("PRODUCTOS"), QStringLiteral("NOMBRE_COMERCIAL"), nombre,
                                           QString(), QString(), 0, QStringLiteral("PLAZOSEG"));
    }
}
}

clAplicacion::clAplicacion() = default;

QString clAplicacion::DatoApl(int NoDato) const { return datos_[IndiceDato(NoDato)]; }

void clAplicacion::DatoApl(int NoDato, const QString& valor) { datos_[IndiceDato(NoDato)] = valor; }

QString clAplicacion::FechaA() const
{
    return mdl_Fechas::FechaDeDiaJul(diaJulA, AnioA) + QStringLiteral("/") + QString::number(AnioA);
}

// The first letter of the key chooses the collection, P for products and F for fertilisers, in
// either case. Any other key, or one that is not there, changes nothing.
void clAplicacion::BorraProducto(const QString& ProdKey)
{
    ColeccionClaves<clProducto>* c = nullptr;
    if (ProdKey.startsWith(QLatin1Char('P'), Qt::CaseInsensitive))
        c = &productos_;
    else if (ProdKey.startsWith(QLatin1Char('F'), Qt::CaseInsensitive))
        c = &fertiliz_;
    if (!c || !c->Existe(ProdKey)) return;
    // The line is held here before it leaves the collection, because its read copy is still needed
    // afterwards.
    std::shared_ptr<clProducto> l = c->Item(ProdKey);
    c->Remove(ProdKey);
    // A line read from the table leaves a row behind, which GuardaLineas deletes later. A line
    // that was never stored needs no such note.
    if (l->leida) quitadas_.push_back(l);
}

std::shared_ptr<clProducto> clAplicacion::Producto(const QString& ProdKey) const { return productos_.Item(ProdKey); }

// An empty key adds the product. Any other key replaces the line filed under it, and gives 0 if
// there is none. The line is filed under the key it has now, which can differ from the one passed
// in, so callers must look it up by its new key.
int clAplicacion::Producto(const QString& ProdKey, std::shared_ptr<clProducto> pProducto)
{
    if (!pProducto) return 0;
    if (!ProdKey.isEmpty() && !productos_.Remove(ProdKey)) return 0;
    if (!productos_.Add(pProducto->ProdKey(), pProducto)) {
        ui::MsgBox(QStringLiteral("Ya existe otro producto con ") + pProducto->DatoP(4), ui::vbOKOnly);
        return 0;
    }
    return 1;
}

std::shared_ptr<clProducto> clAplicacion::Fertiliz(const QString& FertKey) const { return fertiliz_.Item(FertKey); }

// Works as Producto does for the other collection: an empty key adds, another key replaces, and
// the line is filed under its current FertKey.
int clAplicacion::Fertiliz(const QString& FertKey, std::shared_ptr<clProducto> pFertiliz)
{
    if (!pFertiliz) return 0;
    if (!FertKey.isEmpty() && !fertiliz_.Remove(FertKey)) return 0;
    if (!fertiliz_.Add(pFertiliz->FertKey(), pFertiliz)) {
        ui::MsgBox(QStringLiteral("Ya existe otro producto con ") + pFertiliz->DatoF(4), ui::vbOKOnly);
        return 0;
    }
    return 1;
}

std::shared_ptr<clProducto> clAplicacion::FertilizNo(int Numero) const { return fertiliz_.Item(Numero); }

std::shared_ptr<clProducto> clAplicacion::ProductoNo(int Numero) const { return productos_.Item(Numero); }

std::shared_ptr<clDproductoOrden> clAplicacion::DPOrden(const QString& clave) const { return orden_.Item(clave); }

// ---- Reading ----

int clAplicacion::LeeAplicParcelaFecha(BDatos& BD, const QString& CodigoPT, long optDiaJut, int anio, int diaJul,
                                       const QString& numOrden)
{
    QString sql = QStringLiteral("SELECT * FROM D_OPC ") + QStringLiteral(" WHERE CODIGOPT = ") + mdlSQL::Texto(CodigoPT) +
                  QStringLiteral(" ");
    // A positive optDiaJut selects the day by itself and the year and day number are then ignored.
    // With zero or less, those two are used.
    if (optDiaJut <= 0)
        sql += QStringLiteral("AND ANIO = ") + QString::number(anio) + QStringLiteral(" AND DIAJUL = ") +
               QString::number(diaJul);
    else
        sql += QStringLiteral("AND DIAJUT = ") + QString::number(optDiaJut);
    // This pattern brings the head and product rows only. The fertilisers have another record type
    // and are fetched by LeeFertilizOrden once the head has given the order number.
    sql += QStringLiteral(" ") + QStringLiteral(" AND TIPOMUESTREO LIKE 'TRATF*' ");
    if (!numOrden.isEmpty()) sql += QStringLiteral(" AND DATO1 = ") + mdlSQL::Texto(numOrden) + QStringLiteral(" ");
    // Ordering by record type puts the TRATFA head before the TRATFP products, which then come by
    // datum 9 and datum 4.
    sql += QStringLiteral(" ORDER BY TIPOMUESTREO, DATO9, DATO4 ");
    try {
        Recordset rs = BD.AbreStatic(sql);
        const int r = LeeAplicacionDeRec(BD, rs, false);
        rs.Close();
        return r;
    } catch (const ErrorBD&) {
        return 0;
    }
}

// Returns 0 on failure, 1 when the rows were read and 2 when the search for fertilisers also
// succeeded. The collections are not emptied first, so reading the same application twice into one
// object ends in a repeated key and gives 0.
int clAplicacion::LeeAplicacionDeRec(BDatos& BD, Recordset& Rec, bool MuestraErr)
{
    try {
        Rec.MoveFirst();
        while (!Rec.Eof()) {
            const QString tipo = Texto(Rec[QStringLiteral("TIPOMUESTREO")]);
            // Six letters are enough to tell the kinds apart: "TRATFA0" gives "TRATFA", the head.
            // Rows of other kinds are passed over.
            const QString clase = tipo.left(6).toUpper();
            if (clase == QLatin1String("TRATFA")) {
                CodPTA = Texto(Rec[QStringLiteral("CODIGOPT")]);
                CodProvinciaA = Texto(Rec[QStringLiteral("CODPROVINCIA")]);
                CodTerminoA = Texto(Rec[QStringLiteral("CODTERMINO")]);
                CodParcelaA = Texto(Rec[QStringLiteral("CODPARCELA")]);
                CampaniaA = Rec[QStringLiteral("CAMPAÑA")].toInt();
                AnioA = Rec[QStringLiteral("ANIO")].toInt();
                diaJulA = Rec[QStringLiteral("DIAJUL")].toInt();
                DiaJutA = static_cast<long>(Rec[QStringLiteral("DIAJUT")].toLongLong());
                DiaOrdenA = Rec[QStringLiteral("DIAORD")].toInt();
                DiaOrdenB = Rec[QStringLiteral("DIAOR2")].toInt();
                DiaJesA = static_cast<long>(Rec[QStringLiteral("DIAJES")].toLongLong());
                const QVariant d1 = Rec[QStringLiteral("DATO1")].Value();
                // Null columns are skipped here and in the loop below, so the object keeps the
                // value it had for them.
                if (!d1.isNull()) NoOrden = Texto(d1);
                for (int n = 1; n <= 19; ++n) {
                    const QVariant v = Rec[Dato(n)].Value();
                    if (!v.isNull()) datos_[n] = Texto(v);
                }
            } else if (clase == QLatin1String("TRATFP")) {
                auto p = std::make_shared<clProducto>();
                p->pTipoMuest = tipo;
                for (int n = 1; n <= 13; ++n) {
                    const QVariant v = Rec[Dato(n)].Value();
                    if (!v.isNull()) p->DatoP(n, Texto(v));
                }
                // These two values come from the products table and not from the D_OPC row, so
                // they are not part of the read copy and do not make a line count as changed.
                LeeRegistroYPlazo(BD, *p);
                AnotaLeida(*p, Texto(Rec[QStringLiteral("DATOCLAVE")]));
                // The handler at the end of this method catches this error, so a repeated key
                // stops the reading and is reported only if MuestraErr asks for it.
                if (!productos_.Add(p->ProdKey(), p)) throw ErrorBD(457, ClaveRepetida);
            } else if (clase == QLatin1String("FERTIL")) {
                auto f = std::make_shared<clProducto>();
                f->pTipoMuest = tipo;
                for (int n = 1; n <= 19; ++n) {
                    const QVariant v = Rec[Dato(n)].Value();
                    if (!v.isNull()) f->DatoF(n, Texto(v));
                }
                AnotaLeida(*f, Texto(Rec[QStringLiteral("DATOCLAVE")]));
                if (!fertiliz_.Add(f->FertKey(), f)) throw ErrorBD(457, ClaveRepetida);
            }
            Rec.MoveNext();
        }
    } catch (const ErrorBD& e) {
        if (MuestraErr) ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return 0;
    }
    ProdLeidos = true;
    int r = 1;
    // The result is 2 even if the search found no fertiliser, since it tells that the search ran
    // to its end. If the search fails the result stays at 1 and the products remain usable.
    if (!NoOrden.isEmpty() && LeeFertilizOrden(BD) == 1) r = 2;
    TotalProductos = productos_.Count() + fertiliz_.Count();
    return r;
}

// Needs the parcel codes, the campaign, DiaJesA and NoOrden already set, which the head row does
// in LeeAplicacionDeRec. NoFertili ends as the number of lines added by this call.
int clAplicacion::LeeFertilizOrden(BDatos& BD)
{
    NoFertili = 0;
    try {
        // The day is compared as "+DIAJES" so that the rows are found through the parcel's key:
        // kept in stored order, they would otherwise be sought through the day and kind alone,
        // reading that day's fertilisers of every parcel in the database.
        Recordset rs = BD.AbreStatic(
            QStringLiteral("SELECT * FROM D_OPC ") +
            mdlCampania::WhereParcelaCampania(CodProvinciaA, CodTerminoA, CampaniaA, CodParcelaA) +
            QStringLiteral("AND +DIAJES = ") + QString::number(DiaJesA) +
            QStringLiteral(" AND TIPOMUESTREO  = 'FERTILI' AND DATO12 = ") + mdlSQL::Texto(NoOrden.trimmed()) +
            QStringLiteral(" "));
        while (!rs.Eof()) {
            auto f = std::make_shared<clProducto>();
            f->pTipoMuest = QStringLiteral("FERTILI");
            for (int n = 1; n <= 19; ++n) {
                const QVariant v = rs[Dato(n)].Value();
                if (!v.isNull()) f->DatoF(n, Texto(v));
            }
            AnotaLeida(*f, Texto(rs[QStringLiteral("DATOCLAVE")]));
            // A repeated key stops the search here with 0, and the fertilisers added before it
            // stay in the collection.
            if (!fertiliz_.Add(f->FertKey(), f)) return 0;
            ++NoFertili;
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        return 0;
    }
    return 1;
}

// ---- Lists ----

int clAplicacion::ListaProductos(BDatos& BD, QTreeWidget* Lista, const QHash<QString, QIcon>& imagenes)
{
    if (!Lista) return 0;
    Lista->clear();
    if (productos_.Count() == 0 && fertiliz_.Count() == 0) return 0;
    Lista->viewport()->update();

    // Keys are compared with case folded, so two that differ only in capitals count as the same
    // and end the listing.
    QSet<QString> claves;
    for (int i = 1; i <= productos_.Count(); ++i) {
        clProducto& p = *productos_.Item(i);
        // The placeholder goes into the line itself and not just into the list: a second product
        // without a name becomes "Producto2", and a later save writes that name.
        if (p.DatoP(3).isEmpty()) p.DatoP(3, QStringLiteral("Producto") + QString::number(i));
        // a line shows the register data of the product it names now, not of the one it was read with
        LeeRegistroYPlazo(BD, p);
        const QString clave = p.ProdKey();
        if (claves.contains(clave.toCaseFolded())) {
            ui::MsgBox(QStringLiteral("La clave no es única en la colección"), ui::vbOKOnly);
            return 0;
        }
        claves.insert(clave.toCaseFolded());
        auto* item = new QTreeWidgetItem(Lista);
        item->setText(0, p.DatoP(3));
        // The key travels hidden in the item, so that the line behind a row can be found again.
        // ListaFertiliz also reads it from here to learn which keys are taken.
        item->setData(0, Qt::UserRole, clave);
        item->setData(0, Qt::UserRole + 1, p.pTipoMuest);
        if (imagenes.contains(p.pTipoMuest)) item->setIcon(0, imagenes.value(p.pTipoMuest));
        item->setText(1, p.DatoP(7) + QStringLiteral(" ") + p.DatoP(8));
        item->setText(2, p.DatoP(4) + QStringLiteral(" (") + p.DatoP(5) + QStringLiteral(") %"));
        QString objeto;
        if (!p.DatoP(9).isEmpty() && !p.DatoP(10).isEmpty())
            objeto = p.DatoP(9) + QStringLiteral(" + ") + p.DatoP(10);
        else if (!p.DatoP(9).isEmpty())
            objeto = p.DatoP(9);
        else
            objeto = p.DatoP(10);
        item->setText(3, objeto);
        item->setText(4, p.DatoP(11));
        item->setText(5, p.DatoP(6));
        item->setText(6, p.NumRegistro);
        item->setText(7, p.PlazoSeg);
        item->setText(8, p.DatoP(13));
        item->setText(9, p.DatoP(12));
    }
    ListaFertiliz(Lista, imagenes);
    // each value reads whole: the list scrolls sideways rather than cut one
    ui::ColumnasConValores(Lista);
    return 1;
}

// Adds to the rows already in the list and does not clear it, so it has to run after the products
// have been listed.
void clAplicacion::ListaFertiliz(QTreeWidget* Lista, const QHash<QString, QIcon>& imagenes)
{
    QSet<QString> claves;
    // The keys already shown are gathered first, so that a fertiliser cannot repeat the key of a
    // product either.
    for (int i = 0; i < Lista->topLevelItemCount(); ++i)
        claves.insert(Lista->topLevelItem(i)->data(0, Qt::UserRole).toString().toCaseFolded());
    for (int i = 1; i <= fertiliz_.Count(); ++i) {
        const clProducto& f = *fertiliz_.Item(i);
        const QString clave = f.FertKey();
        if (claves.contains(clave.toCaseFolded())) return;   // the fertiliser listing ends quietly
        claves.insert(clave.toCaseFolded());
        auto* item = new QTreeWidgetItem(Lista);
        const QString nombre = f.DatoF(3).trimmed();
        item->setText(0, nombre.isEmpty() ? QStringLiteral("Producto?") : nombre);
        item->setData(0, Qt::UserRole, clave);
        item->setData(0, Qt::UserRole + 1, QStringLiteral("FERTI"));
        if (imagenes.contains(QStringLiteral("FERTI"))) item->setIcon(0, imagenes.value(QStringLiteral("FERTI")));
        if (!f.DatoF(6).isEmpty()) item->setText(1, f.DatoF(6) + QStringLiteral(" ") + f.DatoF(17));
        item->setText(2, f.DatoF(4) + QStringLiteral(" - ") + f.DatoF(14));
        item->setText(3, QStringLiteral("N: ") + f.DatoF(7) + QStringLiteral(" / P: ") + f.DatoF(8) +
                             QStringLiteral(" / K: ") + f.DatoF(9) + QStringLiteral("    U.F"));
        item->setText(4, f.DatoF(11));
        item->setText(8, f.DatoF(5));
        item->setText(9, f.DatoF(10));
    }
}

// Flattens both collections into one numbered sequence of text lines, products first. The texts
// are copies, so this must be called again after the lines change.
int clAplicacion::LeeDPructosOrden()
{
    if (productos_.Count() == 0 && fertiliz_.Count() == 0) return 0;
    orden_.Clear();
    int n = 0;
    for (int i = 1; i <= productos_.Count(); ++i) {
        const clProducto& p = *productos_.Item(i);
        auto d = std::make_shared<clDproductoOrden>();
        d->DPO(1, QStringLiteral("P"));
        d->DPO(2, p.DatoP(3));
        d->DPO(3, p.DatoP(4) + QStringLiteral(" (") + p.DatoP(5) + QStringLiteral(") %"));
        d->DPO(4, p.DatoP(7) + QStringLiteral(" ") + p.DatoP(8));
        // With datum 9 "A" and datum 10 "B" this gives "A, B", and with datum 10 empty it gives
        // "A" with no trailing comma.
        d->DPO(5, p.DatoP(10).isEmpty() ? p.DatoP(9) : p.DatoP(9) + QStringLiteral(", ") + p.DatoP(10));
        d->DPO(6, p.DatoP(11));
        d->DPO(7, p.NumRegistro);
        d->DPO(8, p.PlazoSeg);
        ++n;
        if (!orden_.Add(QStringLiteral("P") + QString::number(n), d)) return 0;
    }
    for (int i = 1; i <= fertiliz_.Count(); ++i) {
        const clProducto& f = *fertiliz_.Item(i);
        auto d = std::make_shared<clDproductoOrden>();
        d->DPO(1, QStringLiteral("F"));
        d->DPO(2, f.DatoF(3));
        d->DPO(3, f.DatoF(4) + QStringLiteral(" (") + f.DatoF(14) + QStringLiteral(")"));
        d->DPO(4, f.DatoF(6) + QStringLiteral(" ") + f.DatoF(17));
        d->DPO(5, QString());
        d->DPO(6, f.DatoF(11));
        ++n;
        // The key keeps the letter P and the count goes on from the products: two products and one
        // fertiliser are filed as P1, P2 and P3. Datum 1 is what tells a fertiliser from a
        // product.
        if (!orden_.Add(QStringLiteral("P") + QString::number(n), d)) return 0;
    }
    return 1;
}

// ---- Saving ----

void clAplicacion::PonClavesRegistro(Recordset& rs, const QString& tipo, const QString& numOrden,
                                     const QString& parteClave)
{
    // Fills the columns that place a row in its application, on a record already opened with
    // AddNew; the caller adds the remaining data and calls Update. Province "04", term "013" and
    // parcel "P-07" give the code "04-013-P-07".
    rs[QStringLiteral("CODIGOPT")] = CodProvinciaA + QStringLiteral("-") + CodTerminoA + QStringLiteral("-") + CodParcelaA;
    rs[QStringLiteral("CODPROVINCIA")] = CodProvinciaA;
    rs[QStringLiteral("CODTERMINO")] = CodTerminoA;
    rs[QStringLiteral("CODPARCELA")] = CodParcelaA;
    rs[QStringLiteral("CAMPAÑA")] = CampaniaA;
    rs[QStringLiteral("DIAORD")] = DiaOrdenA;
    rs[QStringLiteral("DIAOR2")] = DiaOrdenB;
    rs[QStringLiteral("DIAJUT")] = static_cast<long long>(DiaJutA);
    rs[QStringLiteral("DIAJES")] = static_cast<long long>(DiaJesA);
    rs[QStringLiteral("ANIO")] = AnioA;
    rs[QStringLiteral("TIPOMUESTREO")] = tipo;
    rs[QStringLiteral("DIAJUL")] = diaJulA;
    // The key datum is the order number followed directly by the line's own part. CambiaClave and
    // ClaveConOrden rely on the number coming first.
    rs[QStringLiteral("DATOCLAVE")] = numOrden + parteClave;
    rs[QStringLiteral("DATO1")] = numOrden;
}

// Every row is added as new and none is looked for or replaced, so this is for an application not
// yet stored. Changes to a stored one go through CambiaClave and GuardaLineas.
int clAplicacion::GuardaAplicacion(BDatos& BD)
{
    if (NoOrden.isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe indicar el 'Nº de Orden de Tratamiento'"), ui::vbInformation);
        return 0;
    }
    // The rows of one application are written together or not at all.
    try {
        TransaccionBD t(BD);
        Recordset rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_OPC"));

        rs.AddNew();
        // The head's key datum is the order number alone: callers find the head by it.
    PonClavesRegistro(rs, QStringLiteral("TRATFA0"), NoOrden, QString());
        // Starts at 2 because DATO1 already holds the order number, put there by
        // PonClavesRegistro.
        for (int n = 2; n <= 19; ++n) rs[Dato(n)] = datos_[n];
        rs.Update();

        for (int i = 1; i <= productos_.Count(); ++i) AnadeFila(rs, *productos_.Item(i));
        for (int i = 1; i <= fertiliz_.Count(); ++i) AnadeFila(rs, *fertiliz_.Item(i));
        rs.Close();
        t.Confirma();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return 0;
    }
    return 1;
}

// Writes one line as a new row through a recordset that is already open. GuardaAplicacion uses it
// for all lines and GuardaLineas for those without a read copy.
void clAplicacion::AnadeFila(Recordset& rs, const clProducto& l)
{
    rs.AddNew();
    if (EsAbono(l)) {
        PonClavesRegistro(rs, l.pTipoMuest, NoOrden, ParteAbono(l));
        // A fertiliser has a datum 1 of its own, so this loop replaces the order number that
        // PonClavesRegistro left in DATO1.
        for (int n = 1; n <= 19; ++n) rs[Dato(n)] = l.DatoF(n);
        // Set after the loop, so that the application's current order number prevails over
        // whatever the line carried in datum 12.
        rs[QStringLiteral("DATO12")] = NoOrden;
    } else {
        PonClavesRegistro(rs, l.pTipoMuest, NoOrden, l.DatoP(4));
        for (int n = 2; n <= 13; ++n) rs[Dato(n)] = l.DatoP(n);
    }
    rs.Update();
}

// The object must already hold the new year, day fields and order number, while the arguments give
// the old ones, by which the rows are still found. Database errors pass to the caller, and no
// transaction is opened here.
void clAplicacion::CambiaClave(BDatos& BD, int anioAnt, int diaJulAnt, const QString& ordenAnt)
{
    if (anioAnt == AnioA && diaJulAnt == diaJulA && ordenAnt == NoOrden) return;
    const QString dias = QStringLiteral("ANIO = ") + QString::number(AnioA) + QStringLiteral(", DIAJUL = ") +
                         QString::number(diaJulA) + QStringLiteral(", DIAJES = ") + QString::number(DiaJesA) +
                         QStringLiteral(", DIAJUT = ") + QString::number(DiaJutA) + QStringLiteral(", DIAORD = ") +
                         QString::number(DiaOrdenA) + QStringLiteral(", DIAOR2 = ") + QString::number(DiaOrdenB);
    const QString donde = mdlCampania::WhereParcelaAnio(CodProvinciaA, CodTerminoA, anioAnt, CodParcelaA) +
                          QStringLiteral(" AND DIAJUL = ") + QString::number(diaJulAnt) + QStringLiteral(" ");
    // the head and product rows name the application by their first datum, the fertiliser rows
    // by their twelfth; each row's key datum starts with the order number, what follows it is kept
    struct Fila {
        QString tipo, clave;
    };
    // The rows are collected first and the recordset is gone before the updates begin, since these
    // change the same columns the query selects by.
    QList<Fila> filas;
    const QString deLaAplicacion = QStringLiteral(" AND ((TIPOMUESTREO LIKE 'TRAT*' AND DATO1 = ") + mdlSQL::Texto(ordenAnt) +
                                   QStringLiteral(") OR (TIPOMUESTREO = 'FERTILI' AND DATO12 = ") +
                                   mdlSQL::Texto(ordenAnt) + QStringLiteral("))");
    {
        Recordset rs = BD.AbreStatic(QStringLiteral("SELECT TIPOMUESTREO, DATOCLAVE FROM D_OPC ") + donde + deLaAplicacion);
        for (; !rs.Eof(); rs.MoveNext())
            filas.append({Texto(rs[QStringLiteral("TIPOMUESTREO")]), Texto(rs[QStringLiteral("DATOCLAVE")])});
    }
    for (const Fila& f : filas) {
        const bool abono = f.tipo.compare(QLatin1String("FERTILI"), Qt::CaseInsensitive) == 0;
        // Each row needs its own update because its new key datum depends on its old one. The
        // condition uses the old day, key and order number throughout, as the row still has them
        // when it is sought.
        BD.Ejecutar(QStringLiteral("UPDATE D_OPC SET ") + dias + (abono ? QStringLiteral(", DATO12 = ") : QStringLiteral(", DATO1 = ")) +
                    mdlSQL::Texto(NoOrden) + QStringLiteral(", DATOCLAVE = ") +
                    mdlSQL::Texto(ClaveConOrden(f.clave, ordenAnt, NoOrden)) + donde +
                    QStringLiteral(" AND TIPOMUESTREO = ") + mdlSQL::Texto(f.tipo) + QStringLiteral(" AND DATOCLAVE = ") +
                    mdlSQL::Texto(f.clave) + deLaAplicacion);
    }
}

// Expects the rows to be under the object's present day and order number already, so CambiaClave
// comes first when either has changed; ordenAnt is the number the lines were read with. Errors
// pass to the caller. The read copies are left as they were, and ReleeLineas is what renews them.
void clAplicacion::GuardaLineas(BDatos& BD, const QString& ordenAnt)
{
    // a row of this application by its record type and key datum
    const auto donde = [this](const QString& tipo, const QString& clave) {
        return QStringLiteral("CODPROVINCIA = ") + mdlSQL::Texto(CodProvinciaA) + QStringLiteral(" AND CODTERMINO = ") +
               mdlSQL::Texto(CodTerminoA) + QStringLiteral(" AND CODPARCELA = ") + mdlSQL::Texto(CodParcelaA) +
               QStringLiteral(" AND CAMPAÑA = ") + QString::number(CampaniaA) + QStringLiteral(" AND DIAJES = ") +
               QString::number(DiaJesA) + QStringLiteral(" AND TIPOMUESTREO = ") + mdlSQL::Texto(tipo) +
               QStringLiteral(" AND DATOCLAVE = ") + mdlSQL::Texto(clave);
    };
    // the row of a line as it was read, under this object's order number (CambiaClave)
    const auto leidos = [&](const clProducto& l) {
        const clProducto::FilaLeida& f = *l.leida;
        const bool abono = f.tipo.compare(QLatin1String("FERTILI"), Qt::CaseInsensitive) == 0;
        RegistroLeido::Valores v;
        // a product line holds data 1 to 13 (what lies beyond them in its row is not the line's)
        for (int n = 1; n <= (abono ? 19 : 13); ++n) {
            QString d = f.datos[size_t(n)];
            // CambiaClave has already put the new order number in the table, so the read copy is
            // given it as well. Otherwise the line's own renumbering would look like another
            // user's change.
            if (n == (abono ? 12 : 1) && d == ordenAnt) d = NoOrden;
            v.append({Dato(n), d});
        }
        v.append({QStringLiteral("TIPOMUESTREO"), f.tipo});
        // The key datum has to stay the last value of the list, because the code below takes it
        // with antes.last().
        v.append({QStringLiteral("DATOCLAVE"), ClaveConOrden(f.clave, ordenAnt, NoOrden)});
        return v;
    };

    // lines removed: their rows go, unless another user changed them since (or deleted them already)
    for (const auto& l : quitadas_) {
        // Removals go before additions, so that a line removed and entered again under the same
        // key does not meet its own old row.
        RegistroLeido r(QStringLiteral("D_OPC"), donde(l->leida->tipo, ClaveConOrden(l->leida->clave, ordenAnt, NoOrden)));
        r.Toma(leidos(*l));
        if (BD.AbreStatic(QStringLiteral("SELECT DATOCLAVE FROM D_OPC WHERE ") + r.Donde()).Eof()) continue;
        r.Borra(BD);
    }

    Recordset nuevas;
    const auto escribe = [&](const clProducto& l) {
        if (!l.leida) {
            // Opened at the first new line only, so a save without new lines never opens this
            // recordset.
            if (!nuevas.Abierto()) nuevas = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_OPC"));
            AnadeFila(nuevas, l);
            return;
        }
        // An untouched line is not written at all, so whatever another user has put in its row
        // stands.
        if (!Cambiada(l)) return;
        const bool abono = EsAbono(l);
        const RegistroLeido::Valores antes = leidos(l);
        RegistroLeido::Valores valores;
        for (int n = 1; n <= (abono ? 19 : 13); ++n) valores.append({Dato(n), n == (abono ? 12 : 1) ? NoOrden : l.DatoP(n)});
        valores.append({QStringLiteral("TIPOMUESTREO"), l.pTipoMuest});
        // the key datum follows the datum it is made of, and only when that changed
        clProducto comoLeida;
        // The data as read are put in a scratch line, so that ParteAbono can work out the old key
        // part by the same rule as the new one.
        for (int n = 1; n <= 19; ++n) comoLeida.DatoP(n, l.leida->datos[size_t(n)]);
        const bool mismaParte =
            abono ? ParteAbono(l) == ParteAbono(comoLeida) : l.DatoP(4) == comoLeida.DatoP(4);
        // If a fertiliser of order "15" changes its datum 3 from "Urea" to "Nitrato", its key
        // becomes "15Nitrato". If only a dose changes, the stored key is kept, even if it was not
        // formed by this rule.
        valores.append({QStringLiteral("DATOCLAVE"),
                        mismaParte ? antes.last().second.toString()
                                   : NoOrden + (abono ? ParteAbono(l) : l.DatoP(4))});
        // The row is sought by the record type and key it was read with, because the line may now
        // have others.
        RegistroLeido r(QStringLiteral("D_OPC"), donde(l.leida->tipo, antes.last().second.toString()));
        r.Toma(antes);
        r.Guarda(BD, valores);
    };
    for (int i = 1; i <= productos_.Count(); ++i) escribe(*productos_.Item(i));
    for (int i = 1; i <= fertiliz_.Count(); ++i) escribe(*fertiliz_.Item(i));
    if (nuevas.Abierto()) nuevas.Close();
}

// Merges three states of each line: as read, as the user has it now, and as the table has it now.
// Only the lines are merged; the head data of this object are not touched.
bool clAplicacion::ReleeLineas(BDatos& BD, int anio, int diaJul, const QString& orden)
{
    clAplicacion ahora;
    // This test comes before any change, so on false the lines are exactly as they were. An empty
    // order number in the fresh object means that no head row supplied one.
    if (orden.isEmpty() || ahora.LeeAplicParcelaFecha(BD, CodPTA, 0, anio, diaJul, orden) <= 0 || ahora.NoOrden.isEmpty())
        return false;
    std::vector<std::shared_ptr<clProducto>> frescas;
    for (int i = 1; i <= ahora.productos_.Count(); ++i) frescas.push_back(ahora.productos_.Item(i));
    for (int i = 1; i <= ahora.fertiliz_.Count(); ++i) frescas.push_back(ahora.fertiliz_.Item(i));
    // Marks the fresh rows already paired, so that no two lines take the same one and those left
    // over can be recognised at the end.
    std::vector<bool> usada(frescas.size(), false);
    const auto buscaClave = [&](const QString& tipo, const QString& clave) -> int {
        for (size_t i = 0; i < frescas.size(); ++i)
            if (!usada[i] && frescas[i]->leida->tipo.compare(tipo, Qt::CaseInsensitive) == 0 &&
                frescas[i]->leida->clave == clave)
                return int(i);
        return -1;
    };
    const auto busca = [&](const clProducto::FilaLeida& f) -> int {
        const int i = buscaClave(f.tipo, f.clave);
        if (i >= 0 || f.tipo.compare(QLatin1String("FERTILI"), Qt::CaseInsensitive) == 0) return i;
        // a product row whose active substance was renamed in the records since it was read: its
        // key (order number + substance) followed the new name
        QString materia = f.datos[4];
        // The list is walked in order, so chained renames are followed: with A to B and then B to
        // C, a line read with A ends at C.
        for (const auto& [antes, nuevo] : mdlProductosRegistro::MateriasRenombradas())
            if (materia == antes) materia = nuevo;
        // The second search makes sense only if the name did change and the key was really order
        // number plus substance; otherwise the row counts as gone.
        if (materia == f.datos[4] || f.clave != f.datos[1] + f.datos[4]) return -1;
        return buscaClave(f.tipo, f.datos[1] + materia);
    };

    std::vector<std::shared_ptr<clProducto>> lineas;
    for (int i = 1; i <= productos_.Count(); ++i) lineas.push_back(productos_.Item(i));
    for (int i = 1; i <= fertiliz_.Count(); ++i) lineas.push_back(fertiliz_.Item(i));
    // All lines are taken out and filed again, because the merge can change the data their keys
    // are made of.
    productos_.Clear();
    fertiliz_.Clear();
    const auto archiva = [this](const std::shared_ptr<clProducto>& l) {
        if (EsAbono(*l))
            fertiliz_.Add(l->FertKey(), l);
        else
            productos_.Add(l->ProdKey(), l);
    };
    for (const auto& l : lineas) {
        if (l->leida) {
            const int i = busca(*l->leida);
            if (i < 0) {
                // deleted by another user: gone, unless this user changed it
                if (!Cambiada(*l)) continue;
                // Without its read copy the line counts as new, so GuardaLineas adds it again
                // instead of looking for the deleted row.
                l->leida.reset();
            } else {
                usada[size_t(i)] = true;
                const clProducto& f = *frescas[size_t(i)];
                // A datum the user left alone takes the table's value, and one the user changed
                // stays. Read as 5 and still 5 here, with 7 in the table, it becomes 7; if the
                // user had put 6, it stays 6.
                for (int n = 1; n <= 19; ++n)
                    if (l->DatoP(n) == l->leida->datos[size_t(n)]) l->DatoP(n, f.DatoP(n));
                // Must follow the loop, which still compares with the old copy. From here on, the
                // user's changes are measured against the row as it is now.
                l->leida = f.leida;
            }
        }
        archiva(l);
    }
    std::vector<std::shared_ptr<clProducto>> quitadas;
    for (const auto& q : quitadas_) {
        const int i = busca(*q->leida);
        // The row is no longer there, so there is nothing left to delete and the removal is
        // forgotten.
        if (i < 0) continue;
        // Without this mark the loop at the end would take the row for another user's addition and
        // bring the removed line back.
        usada[size_t(i)] = true;
        // With the fresh copy, GuardaLineas looks for the row as it stands now and can delete it
        // even if another user had changed it before this reading.
        q->leida = frescas[size_t(i)]->leida;
        quitadas.push_back(q);
    }
    quitadas_ = quitadas;
    // Fresh rows paired with no line here and with no removal were added by someone else, and they
    // join the collections with their read copies already set.
    for (size_t i = 0; i < frescas.size(); ++i)
        if (!usada[i]) archiva(frescas[i]);
    return true;
}
