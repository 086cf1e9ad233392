// Writing what the mobile import window read into a data database: the operator (or the
// ATRIA) of the campaign, the chosen parcels with their enclosures and parcel data, the
// holding notebooks and the contact cards of the control company, producers and technicians.
#include "mdlImpDAFE.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>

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

            lvwParc_ItemClick(v, i);
            if (v.AlImportarParcela) v.AlImportarParcela(i);
            Eventos();

            const QString codigo = v.lvwParc[i].Col(5) + digito;
            const QString prov = Mid(codigo, 1, 2), term = Mid(codigo, 4, 3), codParcela = Mid(codigo, 8);
            QString identificacion = v.lvwParc[i].Col(2);
            if (identificacion.isEmpty()) identificacion = Left(v.lvwParc[i].Col(0).trimmed(), 20);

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

            GuardaDatosParcela(v, BD, nif, prov, term, anio, codParcela, i, codOperador, textoCiclo, digito);
        }
    }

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
            rs["DATO1"] = NuloSiVacio(v.lblNomOPI[1]);
            rs["DATO2"] = NuloSiVacio(v.lblNomOPI[2]);
            rs["DATO3"] = NuloSiVacio(v.lblNomOPI[3]);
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
    if (fila < 0 || fila >= v.lvwParc.Cuenta()) return;
    const FilaLista& p = v.lvwParc[fila];
    const QString explotacion = Left(p.Col(0).trimmed(), 50);
    const QString codCuaderno = codOperador + QStringLiteral("-") + QString::number(anio).right(2) + QStringLiteral("-") +
                                p.Col(11).trimmed();
    const bool conCuaderno = codCuaderno.trimmed().size() == 19;

    Recordset rs;
    SinError([&] {
        rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_PARCELAS ") +
                            mdlCampania::WhereParcelaAnio(provincia, termino, anio, codParcela));
        rs.MoveLast();
        rs.Edit();
        rs[gDatoExplotacion] = explotacion;
        if (EsHorticolas()) rs["DATO16"] = explotacion;
        // The producer's tax number is kept beside the parcel, where the parcel sheet has room for it.
        if (!nif.trimmed().isEmpty() && rs.IndiceCampo(QStringLiteral("CODPARCELA_old")) >= 0)
            rs["CODPARCELA_old"] = nif;
        const QString sup = p.Col(6).trimmed();
        if (mdlValores::IsNumeric(sup)) rs[Dato(gNumDatoSupCult)] = mdlValores::CStrSingle(mdlValores::CSng(sup));
        if (!p.Col(7).trimmed().isEmpty()) rs[gDatoTecnico] = Left(p.Col(7).trimmed(), 50);
        if (codOperador.trimmed().size() == 11) rs[Dato(gNumDatoOperador)] = codOperador.trimmed();
        if (conCuaderno) rs[Dato(gNumDatoCuaderno)] = codCuaderno;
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
        rs.Update();

        if (conCuaderno) {
            mdlCuaderno::CreaCuaderno(BD, codCuaderno, anio, explotacion, false);
            GuardaCuaderno(v, BD, nif, codCuaderno, explotacion, p.Col(10));
        }
    });
    Cierra(rs);
}

void GuardaCuaderno(ValoresVentana& v, BDatos& BD, const QString& nif, const QString& codCuaderno,
                    const QString& explotacion, const QString& claveServicio)
{
    Recordset rs;
    SinError([&] {
        rs = BD.AbreDynamic(QStringLiteral("SELECT * FROM D_CUADERNOS WHERE CODIGO = ") + mdlSQL::Texto(codCuaderno) +
                            QStringLiteral(" "));
        rs.MoveLast();
        rs.Edit();
        rs["DATO1"] = Left(codCuaderno, 11);
        if (gModoATRIA == QLatin1String("ATRIA")) rs["DATO2"] = NuloSiVacio(v.txtNomATRIA);
        else if (!v.lblCodAPI.trimmed().isEmpty()) rs["DATO2"] = v.lblCodAPI.trimmed();
        if (!explotacion.trimmed().isEmpty()) {
            rs["DATO3"] = explotacion;
            if (EsHorticolas()) rs["DATO4"] = explotacion;
        }
        if (!nif.trimmed().isEmpty()) rs["DATO9"] = nif;
        if (!claveServicio.isEmpty()) {
            const FilaLista& s = v.lvwServ.Fila(claveServicio);   // a missing service abandons the notebook data
            if (!s.Col(2).trimmed().isEmpty()) rs["DATO5"] = s.Col(2).trimmed();
            if (!s.Col(3).trimmed().isEmpty()) rs["DATO6"] = s.Col(3).trimmed();
            rs["DATO7"] = NuloSiVacio(s.Col(0));
        }
        if (!v.lblEcc.trimmed().isEmpty()) rs["DATO8"] = v.lblEcc.trimmed();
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
            rs["CODIGO"] = f.Col(0);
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
        mdlParcelas::GuardaElementoAgenda(BD, s.Col(0), 2, QString(), s.Col(2), s.Col(3), 4, s.Col(1), false);
        // A technician without company gives no company card (it would have no name).
        if (!s.Col(3).trimmed().isEmpty())
            mdlParcelas::GuardaElementoAgenda(BD, s.Col(3), 23, QString(), QString(), QString(), 4, s.Col(4), false);
    }
    if (gModoATRIA == QLatin1String("ATRIA") && v.lvwServ.Cuenta() > 0) {
        const QString valor = v.lvwServ[v.lvwServ.Cuenta() - 1].Col(0);
        const QString codLista =
            QStringLiteral("P") + mdlStdModulo::RellenaCeros(int(mdlValores::Val(Mid(gDatoTecnico, 5))), 2);
        if (!valor.isEmpty()) {
            SinError([&] { mdlActualiza::AnadeDatoLista(BD, "Z_DATOS_PAR", QString(), codLista, valor); });
        }
    }
}

}  // namespace mdlImpDAFE
