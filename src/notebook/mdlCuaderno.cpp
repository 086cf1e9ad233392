// Notebook rows and the notebook data of their parcels.
#include "notebook/mdlCuaderno.h"

#include <QRegularExpression>
#include <optional>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"

using namespace mdlVariables;

namespace mdlCuaderno {

namespace {

// Notebook codes of the processing tomato do not begin with an operator code.
bool CodigoSinOperador()
{
    return gCultivo == QLatin1String("TomateI");
}

// Vegetables parcels carry their cycle as the last digit of the parcel code.
QString CondicionCiclo(int ciclo)
{
    if (gCultivo != QLatin1String("Horticolas")) return {};
    // "??-???-???-?????-??-??" + cycle: any parcel code of that cycle.
    const QString patron = QStringList{QString(2, QLatin1Char('?')), QString(3, QLatin1Char('?')),
                                       QString(3, QLatin1Char('?')), QString(5, QLatin1Char('?')),
                                       QString(2, QLatin1Char('?')), QString(2, QLatin1Char('?'))}
                               .join(QLatin1Char('-'));
    return QStringLiteral("AND CODIGOPT LIKE '") + patron + QString::number(ciclo) + QStringLiteral("' ");
}


// A looked-up value is written only when there is one; otherwise the column stays Null.
void PonSiHay(Recordset& rs, const QString& campo, const QString& valor)
{
    if (!valor.isEmpty()) rs[campo] = valor;
}

}   // namespace

QString OperadorCuaderno(BDatos& bd, const QString& codigo)
{
    if (codigo.isEmpty()) return {};
    if (!CodigoSinOperador()) return codigo.left(11);
    return mdlFunciones::LeeDato(bd, QStringLiteral("D_CUADERNOS"), QStringLiteral("CODIGO"), codigo, {}, {}, 0,
                                 QStringLiteral("DATO1"));
}

bool DatoOperadorEsNombre()
{
    return gModoATRIA == QLatin1String("ATRIA") && gNumDatoOperador > 0 && !gDatoGrupoATRIA.isEmpty() &&
           gDatoGrupoATRIA.compare(QStringLiteral("DATO") + QString::number(gNumDatoOperador), Qt::CaseInsensitive) ==
               0;
}

QVariant DatoOperadorParcela(BDatos& bd, const QString& codOperador)
{
    if (!DatoOperadorEsNombre()) return codOperador;
    const QString nombre = mdlFunciones::LeeDato(bd, QStringLiteral("D_AGENDA"), QStringLiteral("CODIGO"), codOperador,
                                                 QStringLiteral("TIPODATO"), {}, 22, QStringLiteral("DATO1"));
    return nombre.isEmpty() ? QVariant() : QVariant(nombre);
}

int CreaCuaderno(BDatos& bd, const QString& codigo, int anio, const QString& explotacion, bool avisar)
{
    const QString codOPI = codigo.left(11);
    // A datum of the operator's campaign row; empty when there is none.
    const auto deOPI = [&](const char* campo) {
        return mdlFunciones::LeeDato(bd, QStringLiteral("D_OPIs"), QStringLiteral("CODOPI"), codOPI,
                                     QStringLiteral("AÑOC"), {}, anio, QString::fromUtf8(campo));
    };
    Recordset rs;
    try {
        rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM D_CUADERNOS "));
        rs.AddNew();
        rs["CODIGO"] = codigo;
        rs["ANIO"] = anio;
        PonSiHay(rs, QStringLiteral("DATO3"), explotacion);
        if (!CodigoSinOperador()) rs["DATO1"] = codOPI;

        if (gModoATRIA == QLatin1String("ATRIA")) {
            // The group's name, then its technical service of the campaign.
            PonSiHay(rs, QStringLiteral("DATO2"),
                     mdlFunciones::LeeDato(bd, QStringLiteral("D_AGENDA"), QStringLiteral("CODIGO"), codOPI, {}, {}, 0,
                                           QStringLiteral("DATO1")));
            PonSiHay(rs, QStringLiteral("DATO7"), deOPI("TECAT"));
            PonSiHay(rs, QStringLiteral("DATO5"), deOPI("TIPOSTAT"));
            PonSiHay(rs, QStringLiteral("DATO6"), deOPI("EMPRESA"));
        } else {
            // Operator mode: the integrated-production group flag and the certification body.
            PonSiHay(rs, QStringLiteral("DATO2"), deOPI("CODAPI"));
            PonSiHay(rs, QStringLiteral("DATO8"), deOPI("EMPRCERT"));
        }
        rs.Update();
        rs.Close();
        return 1;
    } catch (const ErrorBD& e) {
        DescartaEdicion(rs);
        if (avisar) {
            if (e.numero == NumErrorBD::ClaveDuplicada)
                ui::MsgBox(QStringLiteral("Ya hay abierto un cuaderno con ese código"), ui::vbExclamation);
            else
                ui::MsgBox(e.descripcion, ui::vbExclamation);
        }
        return 0;
    }
}

void RecodificaCuaderno(BDatos& bd, const QString& codigoAnt, const QString& codigoNuevo)
{
    // The notebook, its plans and its parcels change together: a plan or a parcel left with
    // the old code would lose its notebook.
    Recordset rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM D_CUADERNOS WHERE CODIGO = ") +
                                  mdlSQL::Texto(codigoAnt) + QStringLiteral(" "));
    rs.Edit();   // no such notebook: "no current record"
    rs["CODIGO"] = codigoNuevo;
    if (!CodigoSinOperador()) rs["DATO1"] = codigoNuevo.left(11);
    rs.Update();
    rs.Close();
    bd.Ejecutar(QStringLiteral("UPDATE D_PLANOS SET CODIGO = ") + mdlSQL::Texto(codigoNuevo) +
                QStringLiteral(" WHERE CODIGO = ") + mdlSQL::Texto(codigoAnt));
    if (gNumDatoCuaderno <= 0) return;
    const QString campo = QStringLiteral("DATO") + QString::number(gNumDatoCuaderno);
    bd.Ejecutar(QStringLiteral("UPDATE D_PARCELAS SET D_PARCELAS.") + campo + QStringLiteral(" = ") +
                mdlSQL::Texto(codigoNuevo) + QStringLiteral(" WHERE D_PARCELAS.") + campo + QStringLiteral(" = ") +
                mdlSQL::Texto(codigoAnt) + QStringLiteral(" "));
}

int CambiaCodCuaderno(BDatos& bd, const QString& codigoAnt, const QString& codigoNuevo)
{
    try {
        {
            Recordset rs = bd.AbreStatic(QStringLiteral("SELECT * FROM D_CUADERNOS WHERE CODIGO = ") +
                                         mdlSQL::Texto(codigoNuevo) + QStringLiteral(" "));
            if (!rs.Eof()) {
                ui::MsgBox(QStringLiteral("Ya existe un Cuaderno con ese código"), ui::vbExclamation);
                return 0;
            }
        }
        TransaccionBD t(bd);
        RecodificaCuaderno(bd, codigoAnt, codigoNuevo);
        t.Confirma();
        return 1;
    } catch (const ErrorBD&) {
        ui::MsgBox(QStringLiteral("Error al modificar código Cuaderno"));
        return 0;
    }
}

void NumeraParcelas(BDatos& bd, const QString& codigo, int anio)
{
    Recordset rs;
    // The parcels are numbered all together or not at all: a numbering stopped half-way would
    // leave new numbers beside old ones.
    std::optional<TransaccionBD> t;
    try {
        t.emplace(bd);
        rs = bd.AbreDynamic(QStringLiteral("SELECT * FROM D_PARCELAS WHERE DATO") + QString::number(gNumDatoCuaderno) +
                            QStringLiteral(" = ") + mdlSQL::Texto(codigo) + QStringLiteral(" AND ANIO = ") +
                            QString::number(anio) + QStringLiteral(" ORDER BY CODIGOPT "));
        int n = 0;
        while (!rs.Eof()) {
            ++n;
            rs.Edit();
            rs[gDatoCodParcCE] = mdlStdModulo::RellenaCeros(n, 2);
            rs.Update();
            rs.MoveNext();
        }
        rs.Close();
        t->Confirma();
    } catch (const ErrorBD& e) {
        DescartaEdicion(rs);
        rs.Close();
        t.reset();
        ui::MsgBox(e.descripcion);
    }
}

int CompruebaNumParcelas(BDatos& bd, const QString& campoCuaderno, const QString& codigo, int ciclo)
{
    const QString c = gDatoCodParcCE;
    int anomalias = 0;
    try {
        Recordset rs = bd.AbreStatic(
            QStringLiteral("SELECT ") + c + QStringLiteral(", COUNT(D_PARCELAS.") + c + QStringLiteral(") AS CUENTA ") +
            QStringLiteral("FROM D_PARCELAS ") + QStringLiteral("WHERE ") + campoCuaderno + QStringLiteral(" = ") +
            mdlSQL::Texto(codigo) + QStringLiteral(" ") + CondicionCiclo(ciclo) + QStringLiteral("GROUP BY ") + c +
            QStringLiteral(" ORDER BY COUNT(D_PARCELAS.") + c + QStringLiteral(") DESC"));
        while (!rs.Eof()) {
            const QVariant numero = rs[0].Value();
            const long cuenta = static_cast<long>(mdlValores::NzNum(rs[QStringLiteral("CUENTA")].Value()));
            const bool sinNumero = numero.isNull() || mdlValores::Nz(numero).trimmed().isEmpty();
            if (cuenta > 1 && !sinNumero) {
                AvisaNumRepetido(bd, campoCuaderno, codigo, mdlValores::Nz(numero), ciclo);
                ++anomalias;
            } else if (sinNumero) {
                // Parcels without a number (Null ones are counted 0, blank texts as they are).
                ui::MsgBox(QStringLiteral("Algunas parcelas no tienen relleno el dato \n"
                                          "CODIGO PARCELA EN CUADERNO DE EXPLOTACIÓN"),
                           ui::vbExclamation);
                ++anomalias;
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        return 0;
    }
    return anomalias;
}

void AvisaNumRepetido(BDatos& bd, const QString& campoCuaderno, const QString& codigo, const QString& numero,
                      int ciclo)
{
    SinErrorBD([&] {
        Recordset rs = bd.AbreStatic(QStringLiteral("SELECT DATO1 FROM D_PARCELAS ") + QStringLiteral("WHERE ") +
                                     campoCuaderno + QStringLiteral(" = ") + mdlSQL::Texto(codigo) +
                                     QStringLiteral(" ") + CondicionCiclo(ciclo) + QStringLiteral("AND ") +
                                     gDatoCodParcCE + QStringLiteral(" = ") + mdlSQL::Texto(numero) +
                                     QStringLiteral(" ORDER BY CODIGOPT"));
        QString texto = QStringLiteral("Las parcelas");
        while (!rs.Eof()) {
            texto += QStringLiteral(", ") + mdlValores::Nz(rs[QStringLiteral("DATO1")].Value());
            rs.MoveNext();
        }
        rs.Close();
        texto += QStringLiteral(" tienen el mismo CODIGO DE PARCELA EN C. EXPLOTACIÓN = ") + numero;
        ui::MsgBox(texto);
    });
}

QString FechaSiembraAgua(BDatos& bd, const QString& codProvincia, const QString& codTermino,
                         const QString& codParcela, int anio, int modo)
{
    try {
        // In date order, so that a later sowing (a re-sowing) wins.
        Recordset rs = bd.AbreStatic(
            QStringLiteral("SELECT * FROM D_OPC ") + QStringLiteral("WHERE CODPROVINCIA = ") +
            mdlSQL::Texto(codProvincia) + QStringLiteral(" AND CODTERMINO = ") + mdlSQL::Texto(codTermino) +
            QStringLiteral(" AND CAMPAÑA = ") + QString::number(anio) + QStringLiteral(" AND CODPARCELA = ") +
            mdlSQL::Texto(codParcela) + QStringLiteral(" AND TIPOMUESTREO = 'MNJAGUA' ORDER BY DIAJES"));
        long long diaJes = 0;
        while (!rs.Eof()) {
            const QVariant accion = rs[QStringLiteral("DATO1")].Value();
            if (!accion.isNull() && accion.toString().left(7).toUpper() == QLatin1String("SIEMBRA"))
                diaJes = static_cast<long long>(mdlValores::NzNum(rs[QStringLiteral("DIAJES")].Value()));
            rs.MoveNext();
        }
        rs.Close();
        if (diaJes != 0) return mdlCampania::FechaDeDiaJes(static_cast<int>(diaJes), modo);
        return QStringLiteral("Sin dato");
    } catch (const ErrorBD&) {
        return {};
    }
}

QStringList ParcelasFueraCE(BDatos& bd, const QString& codCuaderno)
{
    QStringList fuera;
    if (gCultivo != QLatin1String("Horticolas")) return fuera;
    // the shape of a land-register parcel code, whatever its cycle (that of the list's query)
    static const QRegularExpression sigpac(QStringLiteral("^.{2}-.{3}-.{3}-.{5}-.{2}-.{3}$"));
    try {
        Recordset rs = bd.AbreStatic("SELECT CODIGOPT, DATO1 FROM D_PARCELAS WHERE DATO" +
                                     QString::number(gNumDatoCuaderno) + " = " + mdlSQL::Texto(codCuaderno) +
                                     " ORDER BY CODIGOPT");
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codigo = mdlValores::Nz(rs["CODIGOPT"].Value());
            if (sigpac.match(codigo).hasMatch()) continue;
            const QString nombre = mdlValores::Nz(rs["DATO1"].Value()).trimmed();
            fuera << (nombre.isEmpty() ? codigo : codigo + QStringLiteral("  ") + nombre);
        }
    } catch (const ErrorBD&) {
        fuera.clear();   // what cannot be read is not named; the list says what it shows
    }
    fuera.removeDuplicates();   // one parcel in several campaigns under the same code
    return fuera;
}

}   // namespace mdlCuaderno
