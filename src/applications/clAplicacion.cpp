#include "applications/clAplicacion.h"

#include <QSet>
#include <QTreeWidget>
#include <stdexcept>

#include "core/BDatos.h"
#include "core/Recordset.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"

namespace {
// What a keyed collection says when a key is added twice.
const QString ClaveRepetida = QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");

int IndiceDato(int n)
{
    if (n < 1 || n > 19) throw std::out_of_range("clAplicacion: dato fuera de intervalo");
    return n;
}

QString Texto(const QVariant& v) { return mdlValores::CStr(v); }

QString Dato(int n) { return QStringLiteral("DATO") + QString::number(n); }

// Registration number and safety period of a commercial product from the products table, in
// one read; a table without one of the columns gives what each column alone gives.
void LeeRegistroYPlazo(BDatos& BD, clProducto& p)
{
    const QString nombre = p.DatoP(3);
    try {
        Recordset rs = BD.AbreStatic(QStringLiteral("SELECT NoREGISTRO, PLAZOSEG FROM PRODUCTOS WHERE NOMBRE_COMERCIAL = ") +
                                     mdlSQL::Texto(nombre));
        if (rs.Eof()) {
            p.NumRegistro.clear();
            p.PlazoSeg.clear();
            return;
        }
        const QVariant r = rs[QStringLiteral("NoREGISTRO")].Value(), s = rs[QStringLiteral("PLAZOSEG")].Value();
        p.NumRegistro = r.isNull() ? QString() : mdlValores::CStr(r);
        p.PlazoSeg = s.isNull() ? QString() : mdlValores::CStr(s);
    } catch (const ErrorBD&) {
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

void clAplicacion::BorraProducto(const QString& ProdKey)
{
    if (ProdKey.startsWith(QLatin1Char('P'), Qt::CaseInsensitive))
        productos_.Remove(ProdKey);
    else if (ProdKey.startsWith(QLatin1Char('F'), Qt::CaseInsensitive))
        fertiliz_.Remove(ProdKey);
}

std::shared_ptr<clProducto> clAplicacion::Producto(const QString& ProdKey) const { return productos_.Item(ProdKey); }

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
    if (optDiaJut <= 0)
        sql += QStringLiteral("AND ANIO = ") + QString::number(anio) + QStringLiteral(" AND DIAJUL = ") +
               QString::number(diaJul);
    else
        sql += QStringLiteral("AND DIAJUT = ") + QString::number(optDiaJut);
    sql += QStringLiteral(" ") + QStringLiteral(" AND TIPOMUESTREO LIKE 'TRATF*' ");
    if (!numOrden.isEmpty()) sql += QStringLiteral(" AND DATO1 = ") + mdlSQL::Texto(numOrden) + QStringLiteral(" ");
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

int clAplicacion::LeeAplicacionDeRec(BDatos& BD, Recordset& Rec, bool MuestraErr)
{
    try {
        Rec.MoveFirst();
        while (!Rec.Eof()) {
            const QString tipo = Texto(Rec[QStringLiteral("TIPOMUESTREO")]);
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
                LeeRegistroYPlazo(BD, *p);
                if (!productos_.Add(p->ProdKey(), p)) throw ErrorBD(457, ClaveRepetida);
            } else if (clase == QLatin1String("FERTIL")) {
                auto f = std::make_shared<clProducto>();
                f->pTipoMuest = tipo;
                for (int n = 1; n <= 19; ++n) {
                    const QVariant v = Rec[Dato(n)].Value();
                    if (!v.isNull()) f->DatoF(n, Texto(v));
                }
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
    if (!NoOrden.isEmpty() && LeeFertilizOrden(BD) == 1) r = 2;
    TotalProductos = productos_.Count() + fertiliz_.Count();
    return r;
}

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

    QSet<QString> claves;
    for (int i = 1; i <= productos_.Count(); ++i) {
        clProducto& p = *productos_.Item(i);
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

void clAplicacion::ListaFertiliz(QTreeWidget* Lista, const QHash<QString, QIcon>& imagenes)
{
    QSet<QString> claves;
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
        if (!orden_.Add(QStringLiteral("P") + QString::number(n), d)) return 0;
    }
    return 1;
}

// ---- Saving ----

void clAplicacion::PonClavesRegistro(Recordset& rs, const QString& tipo, const QString& numOrden,
                                     const QString& parteClave)
{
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
    rs[QStringLiteral("DATOCLAVE")] = numOrden + parteClave;
    rs[QStringLiteral("DATO1")] = numOrden;
}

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
        for (int n = 2; n <= 19; ++n) rs[Dato(n)] = datos_[n];
        rs.Update();

        for (int i = 1; i <= productos_.Count(); ++i) {
            const clProducto& p = *productos_.Item(i);
            rs.AddNew();
            PonClavesRegistro(rs, p.pTipoMuest, NoOrden, p.DatoP(4));
            for (int n = 2; n <= 13; ++n) rs[Dato(n)] = p.DatoP(n);
            rs.Update();
        }

        for (int i = 1; i <= fertiliz_.Count(); ++i) {
            const clProducto& f = *fertiliz_.Item(i);
            QString parte = f.DatoF(3).trimmed();
            if (parte.isEmpty()) parte = f.DatoF(4).trimmed();
            if (parte.isEmpty()) parte = QStringLiteral("---");
            rs.AddNew();
            PonClavesRegistro(rs, f.pTipoMuest, NoOrden, parte);
            for (int n = 1; n <= 19; ++n) rs[Dato(n)] = f.DatoF(n);
            rs[QStringLiteral("DATO12")] = NoOrden;
            rs.Update();
        }
        rs.Close();
        t.Confirma();
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbOKOnly);
        return 0;
    }
    return 1;
}
