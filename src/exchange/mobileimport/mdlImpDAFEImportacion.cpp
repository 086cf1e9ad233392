// Writing what the mobile import window read into a data database: the operator (or the
// ATRIA) of the campaign, the chosen parcels with their enclosures and parcel data, the
// holding notebooks and the contact cards of the control company, producers and technicians.
#include "mdlImpDAFE.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSet>
#include <utility>

#include "core/ui/PunteroEspera.h"
#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "notebook/mdlCuaderno.h"
#include "parcels/mdlParcelas.h"
#include "registers/mdlParcelasAgenda.h"
#include "startup/mdlActualiza.h"

using namespace mdlVariables;
using mdlValores::Left;
using mdlValores::Mid;

namespace mdlImpDAFE {

namespace {

QString Dato(int n)
{
    return QStringLiteral("DATO%1").arg(n);
}

// An empty text is written as Null.
QVariant NuloSiVacio(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

bool EsHorticolas()
{
    return gCultivo == QLatin1String("Horticolas");
}

void Eventos()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Lets the window draw and answer while the import runs, at most every few hundredths of a
// second: a pass after every parcel of a large file would spend longer drawing than importing.
class PausaEventos {
public:
    void Toca()
    {
        if (t_.isValid() && t_.elapsed() < 40) return;
        Eventos();
        t_.start();
    }

private:
    QElapsedTimer t_;
};

using ui::PunteroEspera;

// Drops the row being edited or added, ignoring any failure.
void Descarta(Recordset& rs)
{
    SinError([&] { if (rs.Abierto() && rs.ModoEdicion() != 0) rs.CancelUpdate(); });
}

void Cierra(Recordset& rs)
{
    Descarta(rs);
    SinError([&] { if (rs.Abierto()) rs.Close(); });
}

// Cuts a text to the declared size of its column.
QString AjustaAlCampo(Recordset& rs, const QString& campo, const QString& texto)
{
    const int t = rs[campo].Tamanio();
    return t > 0 ? Left(texto, t) : texto;
}

// The name that stands for a holding or a technician in the parcel data and the notebooks, and
// the code of the contact card that gives the rest of their data: the list's text without outer
// blanks, cut to what a parcel datum holds. One text, so that every record finds the card.
QString NombreFicha(const QString& texto)
{
    return Left(texto.trimmed(), 50);
}

// Code of the notebook of a parcel row's producer for the operator and campaign.
QString CodigoCuaderno(const FilaLista& p, const QString& codOperador, int anio)
{
    return codOperador + QStringLiteral("-") + QString::number(anio).right(2) + QStringLiteral("-") + p.Col(11).trimmed();
}

// A notebook code of the right length: the parcel's notebook is made and filled.
bool ConCuaderno(const QString& codCuaderno)
{
    return codCuaderno.trimmed().size() == 19;
}

// The data of parcel row p set on the parcel-campaign row being edited or added.
void PonDatosParcela(ValoresVentana& v, Recordset& rs, const FilaLista& p, const QString& nif,
                     const QString& provincia, const QString& termino, const QString& codParcela,
                     const QString& codOperador, const QString& codCuaderno, const QString& textoCiclo,
                     const QString& digitoCiclo)
{
    const QString explotacion = NombreFicha(p.Col(0));
    rs[gDatoExplotacion] = explotacion;
    if (EsHorticolas()) rs["DATO16"] = explotacion;
    // The producer's tax number is kept beside the parcel, where the parcel sheet has room for it.
    if (!nif.trimmed().isEmpty() && rs.IndiceCampo(QStringLiteral("CODPARCELA_old")) >= 0) rs["CODPARCELA_old"] = nif;
    const QString sup = p.Col(6).trimmed();
    if (mdlValores::IsNumeric(sup)) rs[Dato(gNumDatoSupCult)] = mdlValores::CStrSingle(mdlValores::CSng(sup));
    if (!p.Col(7).trimmed().isEmpty()) rs[gDatoTecnico] = NombreFicha(p.Col(7));
    if (codOperador.trimmed().size() == 11) rs[Dato(gNumDatoOperador)] = codOperador.trimmed();
    if (ConCuaderno(codCuaderno)) rs[Dato(gNumDatoCuaderno)] = codCuaderno;
    const QString orden = p.Col(1).trimmed();
    if (!orden.isEmpty())
        rs[gDatoCodParcCE] = EsHorticolas() ? QStringLiteral("C") + digitoCiclo + QStringLiteral("-") + orden : orden;
    if (!p.Col(8).trimmed().isEmpty()) rs[Dato(gNumDatoUHC)] = p.Col(8).trimmed();
    if (!textoCiclo.isEmpty() && gNumDatoEspecie > 0) rs[Dato(gNumDatoEspecie)] = textoCiclo;
    if (EsHorticolas()) rs["DATO11"] = Left(v.lblNombreOPI, 50);
    if (gCultivo == QLatin1String("Remolacha")) {
        QString zona;
        mdlFunciones::ZonaZB(provincia + QStringLiteral("-") + termino + QStringLiteral("-") + Left(codParcela, 3), zona);
        rs["DATO56"] = zona;
    }
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.Modo != QLatin1String("ATRIA")) {
        rs[gDatoCampAjuste] = QStringLiteral("IMPORTADA DAFE. OPI: ") + v.lblAgOPI[4] + QStringLiteral(" ") + hoy;
    } else {
        rs[gDatoGrupoATRIA] = v.txtNomATRIA;
        rs[gDatoCampAjuste] = QStringLiteral("IMPORTADA ATRIA: ") + v.lblAgOPI[4] + QStringLiteral(" ") + hoy;
    }
}

// What the import keeps from one parcel to the next: the record set the parcel-campaign rows
// are added through, the district names already looked up, the notebooks made, and the
// notebook row last filled (the parcels of a producer come one after another) with its code
// and the data last written into it.
struct Lote {
    Recordset parcelas;
    QHash<QString, QString> comarcas;
    QSet<QString> cuadernos;
    Recordset cuaderno;
    QString codCuaderno;
    QStringList datosCuaderno;
};

// The header data of a producer's notebook set on its row being edited.
void PonDatosCuaderno(ValoresVentana& v, Recordset& rs, const QString& codCuaderno, const QString& explotacion,
                      const QString& claveServicio)
{
    rs["DATO1"] = Left(codCuaderno, 11);
    if (gModoATRIA == QLatin1String("ATRIA")) rs["DATO2"] = NuloSiVacio(v.txtNomATRIA);
    else if (!v.lblCodAPI.trimmed().isEmpty()) rs["DATO2"] = v.lblCodAPI.trimmed();
    if (!explotacion.trimmed().isEmpty()) {
        rs["DATO3"] = explotacion;
        if (EsHorticolas()) rs["DATO4"] = explotacion;
    }
    // The ninth header datum is the notebook's opening date, which the file does not give: it is
    // left for the user. The holder's tax number reaches the notebook through the holder's card.
    if (!claveServicio.isEmpty()) {
        const FilaLista& s = v.lvwServ.Fila(claveServicio);   // a missing service abandons the notebook data
        if (!s.Col(2).trimmed().isEmpty()) rs["DATO5"] = s.Col(2).trimmed();
        if (!s.Col(3).trimmed().isEmpty()) rs["DATO6"] = s.Col(3).trimmed();
        rs["DATO7"] = NuloSiVacio(NombreFicha(s.Col(0)));
    }
    if (!v.lblEcc.trimmed().isEmpty()) rs["DATO8"] = v.lblEcc.trimmed();
}

// GuardaCuaderno through the record set the import keeps on the notebook last filled.
void GuardaCuadernoLote(ValoresVentana& v, BDatos& BD, Lote& lote, const QString& nif, const QString& codCuaderno,
                        const QString& explotacion, const QString& claveServicio)
{
    Recordset& rs = lote.cuaderno;
    // The parcels of a producer mostly give the notebook's row the same data: writing what
    // the row already holds again is skipped (the window's other values do not change while
    // it imports).
    QStringList datos{nif, explotacion, claveServicio};
    if (rs.Abierto() && lote.codCuaderno == codCuaderno && lote.datosCuaderno == datos) return;
    lote.datosCuaderno.clear();
    bool escrito = false;
    SinError([&] {
        if (!rs.Abierto() || lote.codCuaderno != codCuaderno) {
            Cierra(rs);
            lote.codCuaderno.clear();
            rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_CUADERNOS WHERE CODIGO = ") +
                                mdlSQL::Texto(codCuaderno) + QStringLiteral(" "));
            lote.codCuaderno = codCuaderno;
        }
        rs.MoveLast();
        rs.Edit();
        PonDatosCuaderno(v, rs, codCuaderno, explotacion, claveServicio);
        rs.Update();
        escrito = true;
    });
    Descarta(rs);
    if (escrito) lote.datosCuaderno = std::move(datos);
}

// The notebook of parcel row p: made when new, then given the parcel's header data. With the
// import's Lote, a notebook this import has made already is not made again (it would only be
// refused as a repeated code) and its row is filled through the record set kept on it.
void CuadernoDeParcela(ValoresVentana& v, BDatos& BD, const FilaLista& p, const QString& nif,
                       const QString& codCuaderno, int anio, Lote* lote)
{
    const QString explotacion = NombreFicha(p.Col(0));
    if (!lote) {
        mdlCuaderno::CreaCuaderno(BD, codCuaderno, anio, explotacion, false);
        GuardaCuaderno(v, BD, nif, codCuaderno, explotacion, p.Col(10));
        return;
    }
    if (!lote->cuadernos.contains(codCuaderno) &&
        mdlCuaderno::CreaCuaderno(BD, codCuaderno, anio, explotacion, false) == 1)
        lote->cuadernos.insert(codCuaderno);
    GuardaCuadernoLote(v, BD, *lote, nif, codCuaderno, explotacion, p.Col(10));
}

// Completes the parcel-campaign row of parcel row 'fila' and makes its notebook (see
// GuardaDatosParcela), within the import's Lote when given.
void CompletaParcela(ValoresVentana& v, BDatos& BD, const QString& nif, const QString& provincia,
                     const QString& termino, int anio, const QString& codParcela, int fila,
                     const QString& codOperador, const QString& textoCiclo, const QString& digitoCiclo,
                     Lote* lote)
{
    if (fila < 0 || fila >= v.lvwParc.Cuenta()) return;
    const FilaLista& p = v.lvwParc[fila];
    const QString codCuaderno = CodigoCuaderno(p, codOperador, anio);

    Recordset rs;
    SinError([&] {
        rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_PARCELAS ") +
                            mdlCampania::WhereParcelaAnio(provincia, termino, anio, codParcela));
        rs.MoveLast();
        rs.Edit();
        PonDatosParcela(v, rs, p, nif, provincia, termino, codParcela, codOperador, codCuaderno, textoCiclo,
                        digitoCiclo);
        rs.Update();
        if (ConCuaderno(codCuaderno)) CuadernoDeParcela(v, BD, p, nif, codCuaderno, anio, lote);
    });
    Cierra(rs);
}

// Adds the parcel-campaign row of parcel row 'fila' with its data in one write, as
// NuevaParcela followed by GuardaDatosParcela would leave it, then makes its notebook. False,
// with nothing written, when the row cannot be written that way (a code already there, a
// refused value): the caller then writes it step by step.
bool AnadeParcelaCompleta(ValoresVentana& v, Lote& lote, const QString& nif, const QString& provincia,
                          const QString& termino, int anio, const QString& codParcela, const QString& identificacion,
                          int fila, const QString& codOperador, const QString& textoCiclo, const QString& digitoCiclo)
{
    if (!lote.parcelas.Abierto()) return false;
    const FilaLista& p = v.lvwParc[fila];
    const QString codCuaderno = CodigoCuaderno(p, codOperador, anio);
    QString comarca;
    if (!provincia.isEmpty() && !termino.isEmpty()) {
        const QString clave = provincia + QChar(0x1F) + termino;
        auto it = lote.comarcas.constFind(clave);
        if (it == lote.comarcas.constEnd()) it = lote.comarcas.insert(clave, mdlParcelas::NombreComarca(provincia, termino));
        comarca = it.value();
    }
    Recordset& rs = lote.parcelas;
    try {
        rs.AddNew();
        mdlParcelas::PonCamposNuevaParcela(rs, provincia, termino, anio, codParcela, identificacion, termino,
                                           QStringLiteral("PCC"), comarca);
        PonDatosParcela(v, rs, p, nif, provincia, termino, codParcela, codOperador, codCuaderno, textoCiclo,
                        digitoCiclo);
        rs.Update();
    } catch (...) {
        Descarta(rs);
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the import run

void ImportaParcelas(ValoresVentana& v, BDatos& BD)
{
    if (ui::MsgBox(QStringLiteral("Confirmar la apertura de ") + gModoATRIA +
                       QStringLiteral(", Explotaciones y Parcelas para la campaña ") + v.txtAnio,
                   ui::vbQuestion + ui::vbYesNo) != ui::vbYes)
        return;

    if (v.AlEmpezarImportacion) v.AlEmpezarImportacion();
    PunteroEspera puntero;
    Eventos();

    const int anio = int(mdlValores::Val(Left(v.txtAnio, 4)));
    const QString codOperador = GuardaOperador(v, BD, anio);

    Recordset rsRec;
    // Without the enclosure table the parcels are written without enclosures.
    SinErrorBD([&] { rsRec = BD.AbreDynamic(QStringLiteral("SELECT * FROM zRELPARCELAS_SIG2")); });
    // The parcel-campaign rows are added through one record set; a row that cannot be added
    // that way is written step by step.
    Lote lote;
    SinErrorBD([&] { lote.parcelas = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_PARCELAS")); });

    const QHash<QString, QStringList> recintos = RecintosPorParcela(v);
    PausaEventos pausa;
    const int numFilas = v.lvwParc.Cuenta();
    for (int i = 0; i < numFilas; ++i) {
        if (v.lvwParc[i].Col(12) != QLatin1String("S")) continue;
        const int posProd = v.lvwProd.Posicion(QStringLiteral("K") + v.lvwParc[i].Col(11));
        const QString nif = posProd >= 0 ? v.lvwProd[posProd].Col(1) : QString();

        const int numCiclos = EsHorticolas() ? 3 : 1;
        QString digito;
        for (int c = 1; c <= numCiclos; ++c) {
            QString textoCiclo = v.lvwParc[i].Col(12 + c).trimmed();
            if (EsHorticolas()) {
                if (!textoCiclo.isEmpty()) digito = QString::number(c);
                else if (c == 1) digito = QStringLiteral("1");
                else continue;
            }
            if (gCultivo == QLatin1String("Citricos") || gCultivo == QLatin1String("Melocoton"))
                textoCiclo = v.lvwParc[i].Col(9).trimmed();

            lvwParc_ItemClick(v, i, recintos);
            if (v.AlImportarParcela) v.AlImportarParcela(i);
            pausa.Toca();

            const QString codigo = v.lvwParc[i].Col(5) + digito;
            const QString prov = Mid(codigo, 1, 2), term = Mid(codigo, 4, 3), codParcela = Mid(codigo, 8);
            QString identificacion = v.lvwParc[i].Col(2);
            if (identificacion.isEmpty()) identificacion = Left(v.lvwParc[i].Col(0).trimmed(), 20);

            const bool completa = AnadeParcelaCompleta(v, lote, nif, prov, term, anio, codParcela, identificacion, i,
                                                       codOperador, textoCiclo, digito);
            if (!completa)
                mdlParcelas::NuevaParcela(BD, prov, term, anio, codParcela, identificacion, term, QStringLiteral("PCC"), 0);

            for (int r = 0; r < v.lvwRecin.Cuenta() && rsRec.Abierto(); ++r) {
                const FilaLista& e = v.lvwRecin[r];
                const QString rec = e.Col(2);
                try {
                    rsRec.AddNew();
                    rsRec["CODIGOPT"] = codigo;
                    rsRec[QString::fromUtf8("AÑOC")] = anio;
                    rsRec["CODPROVINCIA"] = Mid(rec, 1, 2);
                    rsRec["CODTERMINO"] = Mid(rec, 4, 3);
                    rsRec["POLIGONO"] = Mid(rec, 8, 3);
                    rsRec["PARCELA"] = Mid(rec, 12, 5);
                    rsRec["RECINTO"] = Mid(rec, 18, 5);
                    rsRec["SUBRECINTO"] = e.Col(3);
                    rsRec["SUPERFPI"] = e.Col(4);
                    rsRec.Update();
                } catch (const ErrorBD&) {
                    Descarta(rsRec);
                }
            }

            if (!completa) {
                CompletaParcela(v, BD, nif, prov, term, anio, codParcela, i, codOperador, textoCiclo, digito, &lote);
            } else {
                const QString codCuaderno = CodigoCuaderno(v.lvwParc[i], codOperador, anio);
                if (ConCuaderno(codCuaderno))
                    SinError([&] { CuadernoDeParcela(v, BD, v.lvwParc[i], nif, codCuaderno, anio, &lote); });
            }
        }
    }
    Cierra(lote.parcelas);
    Cierra(lote.cuaderno);

    if (!v.lblEcc.trimmed().isEmpty())
        mdlParcelas::GuardaElementoAgenda(BD, v.lblEcc.trimmed(), 6, QString(), v.EmpresaControl, QString(), 0, QString(),
                                          false);
    GuardaProductores(v, BD, 3);
    GuardaServiciosTecnicos(v, BD);
    Cierra(rsRec);
}

QString GuardaOperador(ValoresVentana& v, BDatos& BD, int anio)
{
    const QString codigo = v.lblCA + QStringLiteral("/") + v.txtCod[1] + QStringLiteral("-") + v.txtCod[2];
    Recordset rs;
    SinErrorBD([&] {
        rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_OPIs"));
        rs.AddNew();
        rs["CODOPI"] = codigo;
        rs[QString::fromUtf8("AÑOC")] = anio;
        if (gModoATRIA == QLatin1String("Operador")) {
            rs["EMPRCERT"] = NuloSiVacio(v.lblEcc.trimmed());
            rs["CODAPI"] = NuloSiVacio(v.lblCodAPI.trimmed());
        } else if (gModoATRIA == QLatin1String("ATRIA") && v.lvwServ.Cuenta() > 0) {
            // The technician's texts are cut to their columns rather than losing the row.
            const FilaLista& s = v.lvwServ[0];
            if (!s.Col(0).isEmpty()) rs["TECAT"] = AjustaAlCampo(rs, "TECAT", s.Col(0));
            if (!s.Col(2).isEmpty()) rs["TIPOSTAT"] = AjustaAlCampo(rs, "TIPOSTAT", s.Col(2));
            if (!s.Col(3).isEmpty()) rs["EMPRESA"] = AjustaAlCampo(rs, "EMPRESA", s.Col(3));
        }
        rs.Update();
        rs.Close();

        rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_AGENDA"));
        rs.AddNew();
        rs["CODIGO"] = codigo;
        rs["TIPODATO"] = 22;
        if (v.Modo != QLatin1String("ATRIA")) {
            // the whole name in the first line, which the notebook cover and the orders print
            rs["DATO1"] = NuloSiVacio(mdlFunciones::NombreCompleto({v.lblNomOPI[1], v.lblNomOPI[2], v.lblNomOPI[3]}));
        } else {
            rs["DATO1"] = NuloSiVacio(v.txtNomATRIA);
        }
        for (int n = 4; n <= 11; ++n) {
            if (n == 9) continue;
            rs[Dato(n)] = NuloSiVacio(v.lblAgOPI[size_t(n)].trimmed());
        }
        rs.Update();
    });
    Cierra(rs);
    return codigo;
}

void GuardaDatosParcela(ValoresVentana& v, BDatos& BD, const QString& nif, const QString& provincia,
                        const QString& termino, int anio, const QString& codParcela, int fila,
                        const QString& codOperador, const QString& textoCiclo, const QString& digitoCiclo)
{
    CompletaParcela(v, BD, nif, provincia, termino, anio, codParcela, fila, codOperador, textoCiclo, digitoCiclo,
                    nullptr);
}

void GuardaCuaderno(ValoresVentana& v, BDatos& BD, const QString& /*nif*/, const QString& codCuaderno,
                    const QString& explotacion, const QString& claveServicio)
{
    Recordset rs;
    SinError([&] {
        rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_CUADERNOS WHERE CODIGO = ") + mdlSQL::Texto(codCuaderno) +
                            QStringLiteral(" "));
        rs.MoveLast();
        rs.Edit();
        PonDatosCuaderno(v, rs, codCuaderno, explotacion, claveServicio);
        rs.Update();
    });
    Cierra(rs);
}

void GuardaProductores(ValoresVentana& v, BDatos& BD, int tipo)
{
    Recordset rs;
    try {
        rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_AGENDA"));
    } catch (const ErrorBD&) {
        return;
    }
    for (int i = 0; i < v.lvwProd.Cuenta(); ++i) {
        const FilaLista& f = v.lvwProd[i];
        try {
            rs.AddNew();
            rs["CODIGO"] = NombreFicha(f.Col(0));
            rs["TIPODATO"] = tipo;
            rs["DATO1"] = NuloSiVacio(f.Col(7));
            rs["DATO2"] = NuloSiVacio(f.Col(8));
            rs["DATO3"] = NuloSiVacio(f.Col(9));
            rs["DATO4"] = NuloSiVacio(f.Col(1));
            rs["DATO5"] = NuloSiVacio(f.Col(4));
            rs["DATO6"] = NuloSiVacio(f.Col(3));
            rs["DATO7"] = NuloSiVacio(f.Col(2));
            rs["DATO8"] = NuloSiVacio(f.Col(5));
            rs["DATO10"] = NuloSiVacio(f.Col(6));
            rs.Update();
        } catch (const ErrorBD&) {
            Descarta(rs);
        }
    }
    Cierra(rs);
}

void GuardaServiciosTecnicos(ValoresVentana& v, BDatos& BD)
{
    for (int i = 0; i < v.lvwServ.Cuenta(); ++i) {
        const FilaLista& s = v.lvwServ[i];
        mdlParcelas::GuardaElementoAgenda(BD, NombreFicha(s.Col(0)), 2, QString(), s.Col(2), s.Col(3), 4, s.Col(1),
                                          false);
        // A technician without company gives no company card (it would have no name).
        if (!s.Col(3).trimmed().isEmpty())
            mdlParcelas::GuardaElementoAgenda(BD, s.Col(3), 23, QString(), QString(), QString(), 4, s.Col(4), false);
    }
    if (gModoATRIA == QLatin1String("ATRIA") && v.lvwServ.Cuenta() > 0) {
        const QString valor = NombreFicha(v.lvwServ[v.lvwServ.Cuenta() - 1].Col(0));
        const QString codLista =
            QStringLiteral("P") + mdlStdModulo::RellenaCeros(int(mdlValores::Val(Mid(gDatoTecnico, 5))), 2);
        if (!valor.isEmpty()) {
            SinError([&] { mdlActualiza::AnadeDatoLista(BD, "Z_DATOS_PAR", QString(), codLista, valor); });
        }
    }
}

}  // namespace mdlImpDAFE
