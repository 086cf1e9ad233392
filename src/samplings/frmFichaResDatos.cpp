// The values of the summary sampling card: the list of the parcel's sampling dates in the
// campaign, the values of the date shown read from its sampling records, and the boxes written
// back into those records (creating the record of a type the first time it gets a value).
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <optional>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/RegistroLeido.h"
#include "core/TransaccionBD.h"
#include "core/ValorTecleado.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/ValorGuardado.h"
#include "samplings/frmFichaRes.h"

using namespace mdlVariables;

namespace {
const QColor kColorAvisoDatos(255, 192, 255);   // &HFFC0FF: above the datum's warning value
constexpr int kAncho = 36;

QString Columna(int n) { return "DATO" + QString::number(n); }

// The store of a new record failed; its message has been shown.
struct RegistroNoCreado {};
}  // namespace

void frmFichaRes::PonFondo(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(qobject_cast<QLineEdit*>(w) ? QPalette::Base : QPalette::Window, c);
    w->setPalette(p);
}

QColor frmFichaRes::FondoPlantilla() const { return txtDElabv[0]->palette().color(QPalette::Base); }

// ---------------------------------------------------------------- date list

int frmFichaRes::LeeFechasMuestreo()
{
    lstFechas->clear();
    NumFechas = 0;
    try {
        Recordset rs = BD->AbreStatic("SELECT DIAJES FROM D_MUESTREOS " +
                                      mdlCampania::WhereParcelaCampania(CodProvincia, CodTermino, Campania, CodParcela) +
                                      " GROUP BY DIAJES ORDER BY DIAJES ");
        if (rs.Eof()) return 0;
        rs.MoveLast();
        const int n = int(rs.RecordCount());
        const int ancho = QString::number(n).length();
        rs.MoveFirst();
        QString ultima;
        for (int k = 1; !rs.Eof(); rs.MoveNext(), ++k) {
            ultima = mdlCampania::FechaDeDiaJes(rs["DIAJES"].toInt(), 2);
            auto* item = new QListWidgetItem("Nº " + mdlStdModulo::RellenaCeros(k, ancho) + "/" + QString::number(n) +
                                             " Fecha " + ultima);
            item->setData(Qt::UserRole, k);
            lstFechas->addItem(item);
        }
        gUltimaFechaFichaRes = ultima;
        NumFechas = lstFechas->count();
        return NumFechas;
    } catch (const ErrorBD&) {
        lstFechas->clear();
        return 0;
    }
}

// ---------------------------------------------------------------- values of the date shown

void frmFichaRes::CargaFicha()
{
    const QColor base = FondoPlantilla();
    for (int i = 1; i <= NumLineas; ++i) {
        ui::MuestraGuardado(txtDElabv[size_t(i)]);
        PonFondo(txtDElabv[size_t(i)], base);
    }
    lblFenol->setText(QString(std::max(0, gNumEstadosF), QChar('0')));
    registrosLeidos_.clear();
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_MUESTREOS " +
                                      mdlCampania::WhereParcelaAnio(CodProvincia, CodTermino, Anio, CodParcela) +
                                      "AND DIAJUL = " + QString::number(DiaJul));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString tipo = mdlValores::Nz(rs["TIPOMUESTREO"].Value());
            // each record as the card shows it: what its save compares with
            RegistroLeido leido(QStringLiteral("D_MUESTREOS"), DondeRegistro(tipo));
            RegistroLeido::Valores valores;
            for (int k = 0; k < rs.NumCampos(); ++k) valores.append({rs.NombreCampo(k), rs[k].Value()});
            leido.Toma(valores);
            registrosLeidos_.insert(tipo, leido);
            for (int i = 1; i <= NumLineas; ++i) {
                const LineaFicha& l = Lineas[size_t(i)];
                if (l.Tipo != tipo) continue;
                QLineEdit* caja = txtDElabv[size_t(i)];
                switch (l.TipoEntrada) {
                case 51:
                case 52:
                    for (int f = l.DatoFin; f >= l.Dato; --f) {
                        if (rs[Columna(f)].isNull()) continue;
                        const QString cod = tipo + mdlStdModulo::RellenaCeros(f, 2);
                        caja->setText(" " + mdlStdModulo::RellenaCeros(f, 2) + "- " +
                                      mdlFunciones::LeeDato(gBDAux(), "X_ELABORADOS", "CODDATO", cod, QString(),
                                                            QString(), 0, "DESCDATO")
                                          .left(2));
                    }
                    break;
                case 11: {
                    QString estados(std::max(0, gNumEstadosF), QChar('0'));
                    for (int d = 1; d <= gNumEstadosF; ++d) {
                        const QVariant v = rs[Columna(d)].Value();
                        if (!mdlValores::IsNumeric(v)) continue;
                        const double x = mdlValores::CDbl(v);
                        if (x == 1)
                            estados[d - 1] = '1';
                        else if (x > 1)
                            estados[d - 1] = '2';
                    }
                    lblFenol->setText(estados);
                    caja->setText(" " + mdlFunciones::ResumenEstadosF(estados, "ABC", "-"));
                    break;
                }
                case 12: {
                    const QVariant v = rs[Columna(l.Dato)].Value();
                    if (v.isNull()) break;
                    const double x = mdlValores::CDbl(v);
                    if (x == 0)
                        caja->setText(" NO");
                    else if (x == 1)
                        caja->setText(" SI");
                    break;
                }
                default: {
                    const QVariant v = rs[Columna(l.Dato)].Value();
                    if (v.isNull()) break;
                    // the value in full: every digit it has, never cut to two decimals
                    const QString t = mdlValores::CStr(v);
                    if (l.ValorMax > 0 && mdlValores::CSng(v) > l.ValorMax) PonFondo(caja, kColorAvisoDatos);
                    caja->setText(AlineaValor(t));
                    break;
                }
                }
            }
        }
    } catch (const ErrorBD&) {
        // what was shown before the failure stays
    }
    AnotaValoresLeidos();
}

QString frmFichaRes::DondeRegistro(const QString& tipo) const
{
    return "CODPROVINCIA = " + mdlSQL::Texto(CodProvincia) + " AND CODTERMINO = " + mdlSQL::Texto(CodTermino) +
           " AND ANIO = " + QString::number(Anio) + " AND CODPARCELA = " + mdlSQL::Texto(CodParcela) +
           " AND TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " AND DIAJUL = " + QString::number(DiaJul);
}

QString frmFichaRes::AlineaValor(const QString& numero) { return ValorTecleado::Alinea(numero, kAncho); }

void frmFichaRes::AnotaValoresLeidos()
{
    leidos_.assign(size_t(NumLineas) + 1, QString());
    for (int i = 1; i <= NumLineas && i < int(txtDElabv.size()); ++i) leidos_[size_t(i)] = txtDElabv[size_t(i)]->text().trimmed();
    fenolLeido_ = lblFenol->text();
}

bool frmFichaRes::LineaCambiada(int i) const
{
    if (i < 1 || size_t(i) >= leidos_.size()) return true;
    if (Lineas[size_t(i)].TipoEntrada == 11) return lblFenol->text() != fenolLeido_;
    return txtDElabv[size_t(i)]->text().trimmed() != leidos_[size_t(i)];
}

// ---------------------------------------------------------------- saving

// The data derived from a value the card changed, worked out again in the record being written
// ('rs', in edit) from the value written, as the samplings sheet works them out from the value
// typed: the card shows only some of them, and a value without the data derived from it would
// be stored unlike the same value typed on the sheet.
void frmFichaRes::DerivaDatosGuardados(Recordset& rs, const QString& tipo)
{
    std::optional<Recordset> parcela;
    for (int i = 1; i <= NumLineas; ++i) {
        const LineaFicha& l = Lineas[size_t(i)];
        if (l.Tipo != tipo || !LineaNumerica(i) || !LineaCambiada(i)) continue;
        const QString R = l.Relacion;
        const int t = int(mdlValores::Val(R.mid(1, 2)));
        if (R.left(1) != tipo || t < 1 || t == l.Dato || rs.IndiceCampo(Columna(t)) < 0) continue;
        const int p = mdlMuestreos::DatoParcelaDeRegla(R);
        QString datoParcela;
        if (p > 0) {
            if (!parcela)
                parcela = BD->AbreStatic("SELECT * FROM D_PARCELAS " +
                                         mdlCampania::WhereParcelaAnio(CodProvincia, CodTermino, Campania, CodParcela));
            if (!parcela->Eof() && parcela->IndiceCampo(Columna(p)) >= 0)
                datoParcela = mdlValores::Nz((*parcela)[Columna(p)].Value());
        }
        const mdlMuestreos::Derivado d = mdlMuestreos::DerivaDato(R, txtDElabv[size_t(i)]->text(), datoParcela);
        if (d.que == mdlMuestreos::Derivado::Vacio)
            rs[Columna(t)] = QVariant();
        else if (d.que == mdlMuestreos::Derivado::Numero)
            rs[Columna(t)] = d.valor;
    }
}

int frmFichaRes::GuardaFicha(bool alSalir)
{
    // the line still being typed in is checked as when it is left
    if (!CompruebaLinea(LineaActual)) return ui::vbCancel;
    const int r = ui::MsgBox("¿Guardar cambios realizados en la ficha?", ui::vbYesNoCancel | ui::vbQuestion);
    if (r != ui::vbYes || DiaJul < 1 || DiaJul > 365 + mdl_Fechas::EsBisiesto(Anio)) return r;
    // every changed number is read as its box reads it (a typed point asked about) before any is stored
    for (int i = 1; i <= NumLineas; ++i) {
        QLineEdit* caja = txtDElabv[size_t(i)];
        // a line the program fills in itself (read-only) is not the user's typing to check
        if (!LineaNumerica(i) || !LineaCambiada(i) || caja->isReadOnly()) continue;
        if (!ValorTecleado::CompruebaCaja(caja, leidos_.size() > size_t(i) ? leidos_[size_t(i)] : QString(),
                                          [this, i] { VeALinea(i); })) {
            Cambios = true;
            return ui::vbCancel;
        }
    }
    Cambios = false;
    ui::PunteroEspera espera;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // the types of the card in card order, each with its lines
    QStringList tipos;
    for (int i = 1; i <= NumLineas; ++i)
        if (!tipos.contains(Lineas[size_t(i)].Tipo)) tipos << Lineas[size_t(i)].Tipo;
    QString fallo;
    bool rechazo = false;
    try {
        // every record of the date or none
        TransaccionBD t(*BD);
        for (const QString& tipo : tipos) {
            bool hayValor = false;
            for (int i = 1; i <= NumLineas; ++i)
                if (Lineas[size_t(i)].Tipo == tipo && !txtDElabv[size_t(i)]->text().trimmed().isEmpty())
                    hayValor = true;
            // a type none of whose lines the user changed is left as stored
            bool cambiado = false;
            for (int i = 1; i <= NumLineas; ++i)
                if (Lineas[size_t(i)].Tipo == tipo && LineaCambiada(i)) cambiado = true;
            // a record the card showed is never made again: one another user deleted meanwhile
            // refuses the save of what was changed in it
            const auto leido = registrosLeidos_.constFind(tipo);
            const bool mostrado = leido != registrosLeidos_.cend();
            if (mostrado && !cambiado) continue;
            if (mostrado) leido->Comprueba(*BD, {});
            // the first value of a type creates its record; an existing one is refused and kept
            if (!mostrado && hayValor &&
                mdlMuestreos::NuevaFicha(*BD, 3, CodProvincia, CodTermino, Anio, Campania, CodParcela, tipo, DiaJul,
                                         0) < 0)
                throw RegistroNoCreado{};
            if (!cambiado) continue;
            Recordset rs = BD->AbreDynamic("SELECT * FROM D_MUESTREOS " +
                                           mdlCampania::WhereParcelaAnio(CodProvincia, CodTermino, Anio, CodParcela) +
                                           "AND TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " " +
                                           "AND DIAJUL = " + QString::number(DiaJul) + " ");
            if (rs.Eof()) continue;
            rs.MoveLast();
            rs.Edit();
            for (int i = 1; i <= NumLineas; ++i) {
                const LineaFicha& l = Lineas[size_t(i)];
                if (l.Tipo != tipo || !LineaCambiada(i)) continue;
                const QString texto = txtDElabv[size_t(i)]->text().trimmed();
                switch (l.TipoEntrada) {
                case 51:
                case 52: {
                    for (int j = l.Dato; j <= l.DatoFin; ++j) rs[Columna(j)] = QVariant();
                    const QString cifras = texto.left(2);
                    if (mdlValores::IsNumeric(cifras)) {
                        const int h = int(mdlValores::Val(cifras));
                        if (h >= l.Dato && h <= l.DatoFin) rs[Columna(h)] = 1;
                    }
                    break;
                }
                case 11: {
                    const QString estados = lblFenol->text();
                    for (int j = 1; j <= gNumEstadosF; ++j) {
                        const QString c = estados.mid(j - 1, 1);
                        rs[Columna(j)] = c > QStringLiteral("0") ? QVariant(int(mdlValores::Val(c))) : QVariant();
                    }
                    break;
                }
                case 12:
                    rs[Columna(l.Dato)] = texto == "SI" ? QVariant(1) : texto == "NO" ? QVariant(0) : QVariant();
                    break;
                default:
                    rs[Columna(l.Dato)] =
                        mdlValores::IsNumeric(texto) ? QVariant(mdlValores::ANumero(texto)) : QVariant();
                    break;
                }
            }
            DerivaDatosGuardados(rs, tipo);
            if (mostrado) {
                // only while another user has not changed the data written since the card read them
                RegistroLeido::Valores nuevos;
                for (int k = 0; k < rs.NumCampos(); ++k) nuevos.append({rs.NombreCampo(k), rs[k].Value()});
                try {
                    leido->Comprueba(*BD, nuevos);
                } catch (const ErrorBD&) {
                    DescartaEdicion(rs);
                    throw;
                }
            }
            rs.Update();
            rs.Close();
        }
        // the running sums of the campaign follow the values stored for this date
        mdlMuestreos::RecalculaSumas(*BD, CodProvincia, CodTermino, Campania, CodParcela);
        t.Confirma();
        // the date as stored now, with what other users stored in it meanwhile: what is shown
        // is what the next save compares with
        CargaFicha();
        return r;
    } catch (const ErrorBD& e) {
        fallo = e.descripcion;
        rechazo = RegistroLeido::EsRechazo(e);
    } catch (const RegistroNoCreado&) {
    }
    // nothing was written: the values stay on the card, still to be saved
    espera.Quita();
    Cambios = true;
    const QString aviso = "No se han podido guardar los datos de la ficha; no se ha guardado ninguno." +
                          (fallo.isEmpty() ? QString() : "\n" + fallo);
    // leaving, the user may give the values up (what is stored stays) or stay with them
    if (alSalir) {
        if (ui::SalirSinGuardar(aviso)) {
            Cambios = false;
            return ui::vbNo;
        }
    } else {
        ui::MsgBox(aviso, ui::vbExclamation);
    }
    // told, the user may save again what was typed over another user's change: the rest of the
    // date is shown as stored now
    if (rechazo) RecargaConservandoLoTecleado();
    return ui::vbCancel;
}

void frmFichaRes::RecargaConservandoLoTecleado()
{
    std::vector<std::pair<int, QString>> tecleados;
    for (int i = 1; i <= NumLineas; ++i)
        if (LineaCambiada(i)) tecleados.emplace_back(i, txtDElabv[size_t(i)]->text());
    const QString fenol = lblFenol->text();
    const bool fenolCambiado = fenol != fenolLeido_;
    CargaFicha();
    for (const auto& [i, texto] : tecleados) txtDElabv[size_t(i)]->setText(texto);
    if (fenolCambiado) lblFenol->setText(fenol);
    Cambios = true;
}
