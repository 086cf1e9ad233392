// The copy itself: "Terminar" writes a copy of the operation or of the application into each
// marked parcel. One parcel's copy is written in one transaction, so that a refusal of the
// database leaves nothing of it behind; the other parcels go on and the user is told which
// parcels could not take the copy.
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QDate>
#include <functional>

#include "applications/clAplicacion.h"
#include "applications/frmCopiaOpc.h"
#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;

namespace {
constexpr int kMaxCandidatos = 99;

QString CodigoPT(const QString& prov, const QString& term, const QString& parc)
{
    return prov + "-" + term + "-" + parc;
}

// The target parcel's key columns on a new row.
void PonClaves(Recordset& rs, const QString& prov, const QString& term, const QString& parc)
{
    rs["CODIGOPT"] = CodigoPT(prov, term, parc);
    rs["CODPROVINCIA"] = prov;
    rs["CODTERMINO"] = term;
    rs["CODPARCELA"] = parc;
}

// The WHERE of the target parcel's row of a campaign in D_PARCELAS.
QString WhereParcela(const QString& prov, const QString& term, const QString& parc, int campania)
{
    return " WHERE D_PARCELAS.CODPROVINCIA = " + mdlSQL::Texto(prov) + " AND D_PARCELAS.CODTERMINO = " +
           mdlSQL::Texto(term) + " AND D_PARCELAS.CODPARCELA = " + mdlSQL::Texto(parc) +
           " AND D_PARCELAS.ANIO = " + QString::number(campania) + " ";
}
}  // namespace

QVariant frmCopiaOpc::ValorDe(const Fila& fila, const QString& campo)
{
    for (const auto& [nombre, valor] : fila)
        if (nombre.compare(campo, Qt::CaseInsensitive) == 0) return valor;
    return {};
}

QString frmCopiaOpc::OrdenesUsadas(BDatos& bd, const QString& codigoPT, int campania)
{
    QStringList numeros;
    const bool leido = SinErrorBD([&] {
        Recordset rs = bd.AbreStatic("SELECT * FROM D_OPC WHERE CODIGOPT = " + mdlSQL::Texto(codigoPT) +
                                     " AND CAMPAÑA = " + QString::number(campania) +
                                     " AND TIPOMUESTREO = 'TRATFA0' ");
        for (; !rs.Eof(); rs.MoveNext()) numeros << mdlValores::Nz(rs["DATO1"].Value());
        rs.Close();
    });
    return leido ? numeros.join(", ") : QString();
}

bool frmCopiaOpc::EsParcelaOrigen(const QString& prov, const QString& term, const QString& parc) const
{
    return prov == provOrigen_ && term == termOrigen_ && parc == parcOrigen_;
}

void frmCopiaOpc::cmdTerminar_Click()
{
    if (lstParcelas->count() == 0) {
        ui::MsgBox("No hay parcelas para ese criterio", ui::vbInformation);
        return;
    }
    if (!BD || !modRec_) return;
    const bool aplicacion = modo_ == QLatin1String("Aplic");
    filas_.clear();
    try {
        auto leeFila = [this] {
            Fila fila;
            for (int i = 0; i < modRec_->NumCampos(); ++i) fila.emplace_back(modRec_->NombreCampo(i), (*modRec_)[i].Value());
            filas_.push_back(std::move(fila));
        };
        if (aplicacion) {
            aplicacion_ = std::make_shared<clAplicacion>();
            if (aplicacion_->LeeAplicacionDeRec(*BD, *modRec_, true) == 0) return;   // the read told why
            hayAbonos_ = aplicacion_->NoFertili > 0;
            for (modRec_->MoveFirst(); !modRec_->Eof(); modRec_->MoveNext()) leeFila();
            modRec_->MoveFirst();
        } else if (modRec_->Abierto() && !modRec_->Eof() && !modRec_->Bof()) {
            leeFila();
        }
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion);
        return;
    }
    if (filas_.empty()) {
        ui::MsgBox(aplicacion ? "No hay ninguna Aplicación seleccionada" : "No hay ninguna Operación seleccionada",
                   ui::vbInformation);
        return;
    }
    provOrigen_ = mdlValores::Nz(ValorDe(filas_.front(), "CODPROVINCIA"));
    termOrigen_ = mdlValores::Nz(ValorDe(filas_.front(), "CODTERMINO"));
    parcOrigen_ = mdlValores::Nz(ValorDe(filas_.front(), "CODPARCELA"));
    ultimoNumero_.clear();

    // every marked parcel the copy did not reach is named with its reason: those that refused it
    // and the source parcel, which already holds the record
    QStringList noCopiadas;
    bool fallida = false;
    int copiadas = 0;
    for (int i = 0; i < lstParcelas->count(); ++i) {
        QListWidgetItem* item = lstParcelas->item(i);
        if (item->checkState() != Qt::Checked) continue;
        const size_t k = size_t(item->data(Qt::UserRole).toInt());
        if (k >= parcelas_.size()) continue;
        const ResultadoCopia r = CopiaEnParcela(provincias_[k], terminos_[k], parcelas_[k]);
        if (r.estado == ResultadoCopia::Copiada) {
            ++copiadas;
        } else if (r.estado == ResultadoCopia::Fallida) {
            noCopiadas << item->text().trimmed() + ": " + r.motivo;
            fallida = true;
        } else if (EsParcelaOrigen(provincias_[k], terminos_[k], parcelas_[k])) {
            // the source parcel, left out on purpose; a parcel whose copy the user gave up when asked
            // for its order number is not named
            noCopiadas << item->text().trimmed() + ": " +
                              (aplicacion ? QStringLiteral("es la parcela de la aplicación copiada, que ya la tiene")
                                          : QStringLiteral("es la parcela de la operación copiada, que ya la tiene"));
        }
    }
    if (noCopiadas.isEmpty()) {
        ui::MsgBox("Operación copiada en las parcelas seleccionadas", ui::vbInformation);
    } else {
        QString texto = (fallida ? QStringLiteral("No se ha podido copiar en estas parcelas (no se ha escrito nada en ellas):")
                                 : QStringLiteral("No se ha copiado en estas parcelas:")) +
                        "\n\n" + noCopiadas.join("\n");
        if (copiadas > 0) texto += "\n\nEn las demás parcelas seleccionadas la copia se ha hecho.";
        ui::MsgBox(texto, fallida ? ui::vbExclamation : ui::vbInformation);
    }
    SaveSetting("Ulvera", gCultivo, "ModoCopyAplic", QString::number(reglaOrden_));
    cmdCancelar_Click();
}

frmCopiaOpc::ResultadoCopia frmCopiaOpc::CopiaEnParcela(const QString& prov, const QString& term,
                                                        const QString& parc)
{
    // The source parcel already holds the record: a copy onto it would only replace the
    // application by a poorer copy of itself, or repeat the operation.
    if (EsParcelaOrigen(prov, term, parc)) return {ResultadoCopia::Omitida, {}};
    try {
        // the target's cultivated surface in this campaign
        QString superficie;
        if (gNumDatoSupCult > 0)
            superficie = mdlParcelas::LeeDatoParcela(*BD, prov, term, anio_, parc,
                                                     "DATO" + QString::number(gNumDatoSupCult));
        TransaccionBD t(*BD);
        if (modo_ == QLatin1String("Aplic")) {
            ResultadoCopia r = CopiaAplicacion(prov, term, parc, superficie);
            if (r.estado != ResultadoCopia::Copiada) {
                t.Deshace();
                return r;
            }
        } else {
            CopiaOperacion(prov, term, parc, superficie);
        }
        t.Confirma();
        return {};
    } catch (const ErrorBD& e) {
        // a record the parcel holds already under the same keys: the window's own reason
        if (e.numero == NumErrorBD::ClaveDuplicada)
            return {ResultadoCopia::Fallida, modo_ == QLatin1String("Aplic")
                                                 ? QStringLiteral("Aplicación repetida para esa fecha")
                                                 : QStringLiteral("Operación repetida para esa fecha")};
        return {ResultadoCopia::Fallida, e.descripcion};
    }
}

void frmCopiaOpc::CopiaOperacion(const QString& prov, const QString& term, const QString& parc,
                                 const QString& superficie)
{
    const Fila& origen = filas_.front();
    const QString tipo = mdlValores::Nz(ValorDe(origen, "TIPOMUESTREO"));
    Recordset rs = BD->AbreDynamic("SELECT * FROM D_OPC ");
    try {
        rs.AddNew();
        for (const auto& [campo, valor] : origen) rs[campo] = valor;
        PonClaves(rs, prov, term, parc);
        mdlMuestreos::PonSuperficieFicha(rs, tipo, superficie);
        rs.Update();
    } catch (const ErrorBD&) {
        DescartaEdicion(rs);
        throw;
    }
    rs.Close();

    // A sowing carries its variety (and for rice the variety code) into the parcel's sheet.
    if (tipo != QLatin1String("SIEMBRA") || gDatoVariedadSiembra.isEmpty() || gDatoVariedad.isEmpty()) return;
    const QVariant variedad = ValorDe(origen, gDatoVariedadSiembra);
    if (variedad.isNull()) return;
    BD->Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS." + gDatoVariedad + " = " +
                 mdlSQL::Texto(mdlValores::CStr(variedad)) + WhereParcela(prov, term, parc, anio_));
    const QVariant codVariedad = ValorDe(origen, "DATO2");
    if (gCultivo == QLatin1String("Arroz") && !codVariedad.isNull())
        BD->Ejecutar("UPDATE D_PARCELAS SET D_PARCELAS.DATO23 = " + mdlSQL::Texto(mdlValores::CStr(codVariedad)) +
                     WhereParcela(prov, term, parc, anio_));
}

frmCopiaOpc::ResultadoCopia frmCopiaOpc::CopiaAplicacion(const QString& prov, const QString& term,
                                                         const QString& parc, const QString& superficie)
{
    const Fila& cabecera = filas_.front();
    const int diaJul = ValorDe(cabecera, "DIAJUL").toInt();
    const int anioFecha = ValorDe(cabecera, "ANIO").toInt();
    const QString numOrigen = mdlValores::Nz(ValorDe(cabecera, "DATO1"));

    // An earlier copy of this application on that day is replaced; an application of the parcel's
    // own under that number on that day is never taken for one: the parcel is left out and named.
    if (!SinAplicacionPropia(prov, term, parc, anioFecha, diaJul, numOrigen))
        return {ResultadoCopia::Fallida, "ya tiene su propia aplicación nº " + numOrigen +
                                             " de esa fecha, que no se ha tocado"};
    mdlMuestreos::BorraAplicacion(*BD, prov, term, anioFecha, parc, diaJul, numOrigen);

    // The order numbers of the parcel are looked for under its stored code and under the code
    // the copy writes (they are the same unless the stored one was written otherwise).
    QStringList codigos;
    const QString guardado = mdlParcelas::LeeDatoParcela(*BD, prov, term, anio_, parc, "CODIGOPT");
    if (!guardado.isEmpty()) codigos << guardado;
    if (!codigos.contains(CodigoPT(prov, term, parc))) codigos << CodigoPT(prov, term, parc);

    QString sinNumero;
    const QString numero = NumeroOrdenCopia(codigos, prov, term, parc, sinNumero);
    if (numero.isEmpty())
        return {sinNumero.isEmpty() ? ResultadoCopia::Omitida : ResultadoCopia::Fallida, sinNumero};

    const bool rellena = optRellenaSuperf[1]->isChecked();
    Recordset rs = BD->AbreDynamic("SELECT * FROM D_OPC ");
    try {
        for (const Fila& fila : filas_) {
            rs.AddNew();
            for (const auto& [campo, valor] : fila) rs[campo] = valor;
            rs["DATO1"] = numero;
            const bool esCabecera = mdlValores::Nz(ValorDe(fila, "TIPOMUESTREO")) == QLatin1String("TRATFA0");
            if (esCabecera) {
                // the data of the application's own run (hour, conditions, surface, machine
                // settings) are filled in later for each parcel
                for (int n = 10; n <= 19; ++n) rs["DATO" + QString::number(n)] = QVariant();
                if (rellena) {
                    rs["DATO13"] = superficie.isEmpty() ? QVariant() : QVariant(superficie);
                    rs["DATO14"] = QStringLiteral("100");
                }
            }
            PonClaves(rs, prov, term, parc);
            // the key datum as every writer of application rows composes it
            rs["DATOCLAVE"] = esCabecera ? numero : numero + mdlValores::Nz(ValorDe(fila, "DATO4"));
            rs.Update();
        }
        if (hayAbonos_) {
            for (int n = 1; n <= aplicacion_->NoFertili && n <= aplicacion_->NumFertiliz(); ++n) {
                const clProducto& f = *aplicacion_->FertilizNo(n);
                QString parte = f.DatoF(3).trimmed();
                if (parte.isEmpty()) parte = f.DatoF(4).trimmed();
                if (parte.isEmpty()) parte = QStringLiteral("---");
                rs.AddNew();
                for (const char* c : {"CAMPAÑA", "ANIO", "DIAJUL", "DIAJES", "DIAJUT", "DIAORD", "DIAOR2"}) {
                    const QString campo = QString::fromUtf8(c);
                    rs[campo] = ValorDe(cabecera, campo);
                }
                PonClaves(rs, prov, term, parc);
                rs["TIPOMUESTREO"] = QStringLiteral("FERTILI");
                rs["DATOCLAVE"] = numero + parte;
                for (int d = 1; d <= 19; ++d) rs["DATO" + QString::number(d)] = f.DatoF(d);
                rs["DATO12"] = numero;
                rs.Update();
            }
        }
    } catch (const ErrorBD&) {
        DescartaEdicion(rs);
        throw;
    }
    rs.Close();
    return {};
}

// Whether the target's application rows of that day and number, if any, are a copy of this
// application as CopiaAplicacion writes it (the treated surface aside, which the copy fills in
// and the user may fill in later): rows that differ in any other datum (the hour, the conditions,
// the machine's settings of its own run, its products) are the parcel's own application.
bool frmCopiaOpc::SinAplicacionPropia(const QString& prov, const QString& term, const QString& parc, int anio,
                                      int diaJul, const QString& numero) const
{
    // a row as the comparison reads it: its kind and data, the treated surface left out; a datum
    // reads the same however it was written (Null or an empty text, a date with two or four
    // digits of year: the card writes the order date with two), so that a copy saved untouched
    // is still the copy
    const auto comparable = [](const QString& valor) {
        static const QRegularExpression fecha(QStringLiteral("^\\d{1,2}/\\d{1,2}/(\\d{2}|\\d{4})$"));
        const QString t = valor.trimmed();
        if (fecha.match(t).hasMatch()) {
            const QDate d = mdl_Fechas::FechaDeTexto(t);
            if (d.isValid()) return d.toString(Qt::ISODate);
        }
        return t;
    };
    const auto firma = [&comparable](const QString& tipo, const std::function<QString(int)>& dato) {
        QStringList partes{tipo};
        for (int n = 1; n <= 19; ++n)
            partes << (tipo == QLatin1String("TRATFA0") && (n == 13 || n == 14) ? QString() : comparable(dato(n)));
        return partes.join(QChar(0x1f));
    };
    QStringList copia;
    for (const Fila& fila : filas_) {
        const QString tipo = mdlValores::Nz(ValorDe(fila, "TIPOMUESTREO"));
        copia << firma(tipo, [&](int n) {
            if (n == 1) return numero;
            if (tipo == QLatin1String("TRATFA0") && n >= 10) return QString();
            return mdlValores::Nz(ValorDe(fila, "DATO" + QString::number(n)));
        });
    }
    QStringList suyas;
    Recordset rs = BD->AbreStatic("SELECT * FROM D_OPC " + mdlCampania::WhereParcelaAnio(prov, term, anio, parc) +
                                  " AND DIAJUL = " + QString::number(diaJul) +
                                  " AND TIPOMUESTREO LIKE 'TRAT*' AND DATO1 = " + mdlSQL::Texto(numero) + " ");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tipo = mdlValores::Nz(rs["TIPOMUESTREO"].Value());
        suyas << firma(tipo, [&](int n) { return mdlValores::Nz(rs["DATO" + QString::number(n)].Value()); });
    }
    rs.Close();
    if (suyas.isEmpty()) return true;
    copia.sort();
    suyas.sort();
    return suyas == copia;
}

bool frmCopiaOpc::NumeroUsado(const QStringList& codigos, const QString& numero) const
{
    for (const QString& c : codigos)
        if (mdlFunciones::ExisteNumOrden(*BD, c, anio_, numero) == 1) return true;
    return false;
}

QString frmCopiaOpc::NumeroOrdenCopia(const QStringList& codigos, const QString& prov, const QString& term,
                                      const QString& parc, QString& sinNumero)
{
    sinNumero.clear();
    const QString numOrigen = mdlValores::Nz(ValorDe(filas_.front(), "DATO1"));
    if (!NumeroUsado(codigos, numOrigen)) return numOrigen;
    for (int n = 1; n <= kMaxCandidatos; ++n) {
        QString candidato;
        if (reglaOrden_ == 2) {
            candidato = numOrigen + "-" + QChar(64 + n);
        } else if (reglaOrden_ == 3) {
            const QString identificacion =
                mdlParcelas::LeeDatoParcela(*BD, prov, term, anio_, parc, "DATO1");
            const QString texto =
                "Nº orden repetido al intentar pegar la Aplicación en la Parcela:\n\n" + codigos.front() + " " +
                identificacion + "\n\nPara pegar la Aplicación, introduzca Nº de Orden diferente (usadas en esta parcela: " +
                OrdenesUsadas(*BD, codigos.front(), anio_) + ")\n\nSi no desea pegar la Aplicación, pulse Cancelar";
            candidato = ui::InputBox(texto, "Nº de orden Repetido", ultimoNumero_).trimmed();
            if (candidato.isEmpty()) return {};   // the user leaves this parcel out
            ultimoNumero_ = candidato;
        } else {
            candidato = QString::number(n);
        }
        if (!NumeroUsado(codigos, candidato)) return candidato;
    }
    sinNumero = "no se ha encontrado un nº de orden libre para la aplicación";
    return {};
}
