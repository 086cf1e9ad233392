// The inspection card of frmMaquinariaNew: records a new inspection of a machine
// (D_MAQUINAREV2) or edits one. It shares the card's line mechanism (date line, pick
// lists, list extension and agenda button).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlSQL.h"
#include "core/mdl_Fechas.h"
#include "core/RegistroLeido.h"
#include "core/bd/Conexion.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "registers/frmMaquinariaNew.h"

namespace {
using ui::Px;

constexpr int kLineasRevision = 4;

// Day, month and year of a "dd/mm/yyyy" text that names a real day; false otherwise.
bool FechaRevisionValida(const QString& texto, int& dia, int& mes, int& anio)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return false;
    dia = m.captured(1).toInt();
    mes = m.captured(2).toInt();
    anio = m.captured(3).toInt();
    if (mes < 1 || mes > 12 || dia < 1) return false;
    const int diasMes = mdl_Fechas::DiasHastaMes(mes, anio) - mdl_Fechas::DiasHastaMes(mes - 1, anio);
    return dia <= diasMes;
}
}  // namespace

int frmMaquinariaNew::MostrarRevision(int ModoFicha, clMaquina Maquina, QString fecha)
{
    tipoFicha_ = 2;
    modoFicha_ = ModoFicha;
    revMaquina_ = Maquina;
    maquina_ = &revMaquina_;
    fecha_ = fecha;
    Form_Load();
    CreaFichaRevision();
    if (modoFicha_ == 2) LeeRevision(fecha_);
    ui::Ejecuta(*this);
    return resultado_;
}

void frmMaquinariaNew::CreaFichaRevision()
{
    numLineas_ = kLineasRevision;
    setWindowTitle(QStringLiteral(" Fichas de Revisión Maquinaria"));
    lblHlp01->hide();

    const QStringList captions = {QStringLiteral("Fecha revisión"), QStringLiteral("Realizada por..."),
                                  QStringLiteral("Resultados"), QStringLiteral("Nº Informe o nº Albarán"),
                                  QStringLiteral("Observaciones")};
    tipos_ = {Fecha, EmpresaRevision, ListaMaquinaria, Libre, Libre};

    for (int n = 1; n <= numLineas_; ++n) {
        CreaLinea(n);
        lblEAplic[n]->setText(captions.at(n));
        lblEAplic[n]->show();
        txtDMaq[n]->show();
        if (tipos_[n] == EmpresaRevision && cmdAgenda[n]) cmdAgenda[n]->show();
    }
    lblEAplic[0]->setText(captions.at(0));
    lblEAplic[0]->show();
    txtDMaq[0]->show();

    lblMaquina->setText(revMaquina_.TipoM + QStringLiteral(" ") + revMaquina_.MarcaModId());
    lblMaquina->show();
    ui::AplicaDisposicion(this);
}

// The condition that finds the card's machine's inspection of that date (the values go quoted).
QString frmMaquinariaNew::SqlRevision(const QString& fecha) const
{
    return QStringLiteral("TIPO = ") + mdlSQL::Texto(revMaquina_.TipoM) + QStringLiteral(" AND MARCAMODID = ")
           + mdlSQL::Texto(revMaquina_.MarcaModId()) + QStringLiteral(" AND FECHA = ") + mdlSQL::Texto(fecha);
}

// Fills the lines from the stored inspection, as the card's save will compare with them; an
// inspection that is not there leaves every line empty.
void frmMaquinariaNew::LeeRevision(const QString& fecha)
{
    revisionLeida_ = RegistroLeido(QStringLiteral("D_MAQUINAREV2"), SqlRevision(fecha));
    if (!BD) return;
    SinErrorBD([&] {
        revisionLeida_.Lee(*BD);
        if (!revisionLeida_.Existe()) return;
        txtDMaq[0]->setText(fecha);
        for (int n = 1; n <= kLineasRevision; ++n) {
            const QVariant v = revisionLeida_.Valor(QStringLiteral("DATO%1").arg(n));
            txtDMaq[n]->setText(v.isNull() ? QString() : v.toString());
        }
    });
}

void frmMaquinariaNew::cmdAceptarRevision_Click()
{
    if (tipoFicha_ != 2 || resultado_ == 1) return;
    if (CompruebaRevision() != 1 || GuardaRevision() != 1) {
        rechazada_ = true;
        return;
    }
    resultado_ = 1;
    done(resultado_);
}

// The date must be there, and be a real day written "dd/mm/yyyy" (its day of the year
// is stored with it).
int frmMaquinariaNew::CompruebaRevision()
{
    const QString fecha = txtDMaq[0]->text();
    if (fecha.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe introducir la Fecha de Revisión"), ui::vbInformation);
        return 0;
    }
    int dia = 0, mes = 0, anio = 0;
    if (!FechaRevisionValida(fecha, dia, mes, anio)) {
        ui::MsgBox(QStringLiteral("La Fecha de Revisión no es válida; debe tener la forma dd/mm/aaaa"),
                   ui::vbInformation);
        return 0;
    }
    return 1;
}

// Writes the inspection: a new row, or of the edited one (found by the date it had on entry)
// only the lines the user changed, and only while another user has not changed the same line or
// deleted the inspection since the card showed it. The row is written whole or not at all; a
// refused or failed save leaves the card open with what was typed.
int frmMaquinariaNew::GuardaRevision()
{
    const QString fecha = txtDMaq[0]->text();
    int dia = 0, mes = 0, anio = 0;
    FechaRevisionValida(fecha, dia, mes, anio);
    const int diaJes = mdlCampania::DiaJes(fecha.left(5), anio);

    RegistroLeido::Valores valores = {{QStringLiteral("FECHA"), fecha}, {QStringLiteral("DIAJES"), diaJes}};
    for (int n = 1; n <= kLineasRevision; ++n) {
        const QString t = txtDMaq[n]->text();
        valores.append({QStringLiteral("DATO%1").arg(n), t.isEmpty() ? QVariant() : QVariant(t)});
    }
    for (;;) {
        Recordset rs;
        try {
            if (modoFicha_ == 1) {
                rs = Base().AbreDynamic(QStringLiteral("SELECT * FROM D_MAQUINAREV2 "));
                rs.AddNew();
                rs["GRUPO"] = icmbGrupoM->currentText();
                rs["TIPO"] = revMaquina_.TipoM;
                rs["MARCAMODID"] = revMaquina_.MarcaModId();
                for (const auto& [campo, valor] : valores) rs[campo] = valor;
                rs.Update();
                rs.Close();
            } else {
                // one the card found gone is not made again
                if (!revisionLeida_.Existe()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
                revisionLeida_.Guarda(Base(), valores);
            }
            return 1;
        } catch (const ErrorBD& e) {
            DescartaEdicion(rs);
            if (e.numero == NumErrorBD::ClaveDuplicada) {
                ui::MsgBox(QStringLiteral("Ya hay una revisión para esa máquina y fecha"), ui::vbOKOnly);
                return 0;
            }
            if (RegistroLeido::EsRechazo(e)) {
                // a change of another user is said as such: only this user was typing on the card
                ui::MsgBox(QStringLiteral("No se ha guardado la revisión.") + '\r'
                               + (e.numero == NumErrorBD::DatosCambiados
                                      ? QStringLiteral("Otro usuario ha cambiado esta revisión mientras la ficha "
                                                       "estaba abierta. La ficha la muestra como está guardada ahora, "
                                                       "con lo que usted ha tecleado.")
                                      : e.descripcion),
                           ui::vbOKOnly);
                // the lines the user had not changed show the inspection as stored now
                if (e.numero == NumErrorBD::DatosCambiados)
                    SinErrorBD([&] {
                        for (const auto& [campo, valor] : revisionLeida_.ReleeTrasRechazo(Base(), valores)) {
                            const QString texto = valor.isNull() ? QString() : valor.toString();
                            if (campo == QLatin1String("FECHA")) txtDMaq[0]->setText(texto);
                            else if (campo.startsWith(QLatin1String("DATO"))) txtDMaq[campo.mid(4).toInt()]->setText(texto);
                        }
                    });
                return 0;
            }
            if (!ui::AvisaFalloEscritura(QStringLiteral("No se ha guardado la revisión."), e)) return 0;
        }
    }
}
