#pragma once
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "applications/clDproductoOrden.h"
#include "applications/clProducto.h"

class BDatos;
class Recordset;
class QTreeWidget;

// A keyed collection in insertion order; keys are compared without regard to case.
// Missing keys and positions throw std::out_of_range.
template <typename T>
class ColeccionClaves {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Existe(const QString& clave) const { return Busca(clave) >= 0; }
    // false when the key is already there (nothing added)
    bool Add(const QString& clave, std::shared_ptr<T> item)
    {
        if (Existe(clave)) return false;
        items_.emplace_back(clave, std::move(item));
        return true;
    }
    // false when the key is not there
    bool Remove(const QString& clave)
    {
        const int i = Busca(clave);
        if (i < 0) return false;
        items_.erase(items_.begin() + i);
        return true;
    }
    std::shared_ptr<T> Item(const QString& clave) const
    {
        const int i = Busca(clave);
        if (i < 0) throw std::out_of_range("clave no encontrada en la colección");
        return items_[static_cast<size_t>(i)].second;
    }
    // Position from 1.
    std::shared_ptr<T> Item(int posicion) const
    {
        if (posicion < 1 || posicion > Count()) throw std::out_of_range("posición fuera de la colección");
        return items_[static_cast<size_t>(posicion - 1)].second;
    }
    QString Clave(int posicion) const
    {
        if (posicion < 1 || posicion > Count()) throw std::out_of_range("posición fuera de la colección");
        return items_[static_cast<size_t>(posicion - 1)].first;
    }
    void Clear() { items_.clear(); }

private:
    int Busca(const QString& clave) const
    {
        const QString k = clave.toCaseFolded();
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].first.toCaseFolded() == k) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::pair<QString, std::shared_ptr<T>>> items_;
};

// One plant-protection application of a parcel on one day: the head data, the product lines
// and the foliar-fertiliser lines. It reads itself from D_OPC rows, lists itself, gives the
// lines of a printed order, appends itself to D_OPC as a new application, or writes into the
// stored one only the lines the user added, removed or changed (GuardaLineas).
class clAplicacion {
public:
    clAplicacion();

    QString CodPTA;          // CODIGOPT as read from the head row
    QString CodProvinciaA;
    QString CodTerminoA;
    QString CodParcelaA;
    int CampaniaA = 0;       // CAMPAÑA
    int AnioA = 0;           // ANIO, calendar year of the application date
    int diaJulA = 0;         // DIAJUL
    int DiaOrdenA = 0;       // DIAORD
    int DiaOrdenB = 0;       // DIAOR2
    long DiaJesA = 0;        // DIAJES
    long DiaJutA = 0;        // DIAJUT
    QString NoOrden;         // order number of the treatment
    int NoFertili = 0;       // fertiliser lines loaded through the order-number link
    int TotalProductos = 0;  // product plus fertiliser lines after a read
    bool ProdLeidos = false; // true once a read went through every row

    // Head datum 1..19 (std::out_of_range outside).
    QString DatoApl(int NoDato) const;
    void DatoApl(int NoDato, const QString& valor);
    // Application date "dd/mm/yyyy" ("/yyyy" alone when the day lies past the year's end).
    QString FechaA() const;

    // Removes the line with that key ("P..." product, "F..." fertiliser); silent otherwise. A
    // line read from the file is kept aside, for its row to be deleted when the card is saved.
    void BorraProducto(const QString& ProdKey);
    // The lines read from the file and removed since (their rows still stored).
    const std::vector<std::shared_ptr<clProducto>>& Quitadas() const { return quitadas_; }
    // The product line with that key (std::out_of_range when missing).
    std::shared_ptr<clProducto> Producto(const QString& ProdKey) const;
    // Stores a product line under its own key, first removing the line stored under the
    // former key when one is given (empty: a new line). 1 added; 0 not added: the former key
    // was not there (silent), or the line's key is taken ("Ya existe otro producto con ...").
    int Producto(const QString& ProdKey, std::shared_ptr<clProducto> pProducto);
    std::shared_ptr<clProducto> Fertiliz(const QString& FertKey) const;
    int Fertiliz(const QString& FertKey, std::shared_ptr<clProducto> pFertiliz);
    // The fertiliser line at a position from 1, in insertion order.
    std::shared_ptr<clProducto> FertilizNo(int Numero) const;
    // Product line at a position from 1 (same order as the list).
    std::shared_ptr<clProducto> ProductoNo(int Numero) const;
    int NumProductos() const { return productos_.Count(); }
    int NumFertiliz() const { return fertiliz_.Count(); }
    // Printed-order line "P1", "P2"... (std::out_of_range when missing).
    std::shared_ptr<clDproductoOrden> DPOrden(const QString& clave) const;
    int NumDPOrden() const { return orden_.Count(); }

    // Reads the application of a parcel on a day (by DIAJUT when optDiaJut > 0, else by year
    // and day of the year), of one order number when given. 0, 1 or 2 as LeeAplicacionDeRec;
    // never shows a message.
    int LeeAplicParcelaFecha(BDatos& BD, const QString& CodigoPT, long optDiaJut, int anio, int diaJul,
                             const QString& numOrden);
    // Fills the object from the rows of an open record set, from its first row to past its
    // last. 0 failed (message when MuestraErr), 1 read, 2 read and linked fertilisers loaded.
    int LeeAplicacionDeRec(BDatos& BD, Recordset& Rec, bool MuestraErr);
    // Fills a list view with the lines (key in Qt::UserRole of column 0, icon key in
    // Qt::UserRole + 1: the record type, or "FERTI"); icons taken from 'imagenes' when given.
    // 1 when at least one line was listed, 0 otherwise.
    int ListaProductos(BDatos& BD, QTreeWidget* Lista, const QHash<QString, QIcon>& imagenes = {});
    // Builds the printed-order lines; 1 when there is at least one.
    int LeeDPructosOrden();
    // Appends the head, product and fertiliser rows to D_OPC; 1 written, 0 not. All or
    // nothing: a failure leaves none of this application's new rows behind.
    int GuardaAplicacion(BDatos& BD);

    // The stored application read at year, day and order number 'anioAnt', 'diaJulAnt',
    // 'ordenAnt' takes this object's day columns and order number: its head, product and
    // fertiliser rows move to them together. Nothing when none of them changed. Throws ErrorBD.
    void CambiaClave(BDatos& BD, int anioAnt, int diaJulAnt, const QString& ordenAnt);
    // The lines of the stored application (at this object's key, after CambiaClave) as the card
    // holds them: a line added is written, a line removed is deleted, a line changed has the
    // data the user changed written; the rows of lines the user did not touch are not written.
    // A line's row changed by another user in a datum this user changed, or removed by this
    // user after another changed it, is refused (ErrorBD 3197; 3167 for a changed line whose
    // row another user deleted). 'ordenAnt' is the order number the lines were read with.
    void GuardaLineas(BDatos& BD, const QString& ordenAnt);
    // The lines as the file holds the stored application at that key now: a line whose data
    // the user did not change takes the file's data, one the user changed keeps them and is
    // compared from now on with the file's row; lines another user added are added, lines
    // another user deleted leave (or, changed by this user, are to be added again). False, with
    // nothing changed, when the file holds no such application.
    bool ReleeLineas(BDatos& BD, int anio, int diaJul, const QString& orden);
private:
    int LeeFertilizOrden(BDatos& BD);
    void ListaFertiliz(QTreeWidget* Lista, const QHash<QString, QIcon>& imagenes);
    void PonClavesRegistro(Recordset& rs, const QString& tipo, const QString& numOrden, const QString& parteClave);
    // Appends the row of one line (product or fertiliser) to the open D_OPC record set.
    void AnadeFila(Recordset& rs, const clProducto& l);

    std::array<QString, 20> datos_;   // head data, element 0 unused
    ColeccionClaves<clProducto> productos_;
    ColeccionClaves<clProducto> fertiliz_;
    ColeccionClaves<clDproductoOrden> orden_;
    std::vector<std::shared_ptr<clProducto>> quitadas_;
};
