/*
 * Asks in a modal dialog for the date of a new record of a parcel and, for record types 2 and 4,
 * for its kind, then stores the record itself. Mostrar copies the caller's data into members,
 * Form_Load dresses the window for the type, and the dialog runs until a record is stored or the
 * user cancels. Accepting reads the picker, builds the day number and hands both to
 * mdlMuestreos::NuevaFicha; a refusal keeps the window open for another try. The members carry the
 * outcome back to Mostrar, and BDnf has to be set beforehand for anything to be stored.
 */
#include "frmNuevaFecha.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlCampania.h"
#include "core/mdlMuestreos.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "core/ui/CajaFecha.h"
#include "core/ui/TeclasVentana.h"

using namespace mdlVariables;

namespace {
using ui::Px;

// A caption of the window: as wide as the window's texts need, wrapping longer ones.
QLabel* Etiqueta(QWidget* padre, const char* nombre, bool negrita = false)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setWordWrap(true);
    l->setMinimumWidth(Px(5220));
    if (negrita) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

const QString kCaption = QStringLiteral("Nueva Fecha Para ");
const QString kSeleccionar = QStringLiteral("Seleccionar la Fecha");
}  // namespace

// Builds the controls once, with the type list and its caption hidden; texts that depend on the
// record come later from Form_Load. The controls are children of the dialog, which deletes them.
frmNuevaFecha::frmNuevaFecha(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmNuevaFecha"));
    setWindowTitle(kCaption);
    Label1B = Etiqueta(this, "Label1B", true);
    Label1 = Etiqueta(this, "Label1", true);
    Label2 = Etiqueta(this, "Label2");
    Label3 = Etiqueta(this, "Label3");
    Label3->setText(kSeleccionar);
    lblFecha = Etiqueta(this, "lblFecha");
    lblFecha->setText(QStringLiteral("Fecha"));
    DTP1 = new ui::CajaFecha(this);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    DTP1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTP1->setCalendarPopup(true);
    DTP1->setMinimumWidth(Px(1245) + 20);
    Label4 = Etiqueta(this, "Label4");
    Label4->hide();
    cmbOpc = new QComboBox(this);
    cmbOpc->setObjectName(QStringLiteral("cmbOpc"));
    cmbOpc->setMinimumWidth(Px(3225));
    cmbOpc->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbOpc->hide();
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {cmdAceptar, cmdCancelar}) b->setMinimumWidth(Px(1005));

    // captions, the date and the type list one under the other; hiding the list lifts the buttons
    auto* capa = new QVBoxLayout(this);
    for (QWidget* w : {Label1B, Label1, Label2, Label3, lblFecha}) capa->addWidget(w);
    capa->addWidget(DTP1, 0, Qt::AlignLeft);
    capa->addSpacing(Px(300));
    capa->addWidget(Label4);
    capa->addWidget(cmbOpc, 0, Qt::AlignLeft);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    capa->addLayout(botones);
    // The window follows the layout's size hint, so it shrinks or grows by itself when Label4 and
    // cmbOpc are hidden or shown, and the user can't resize it.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // Connected before the list is filled, so an index change raised while Form_Load loads it also
    // reaches cmbOpc_Click; tipoDato_ must be set by then, as Mostrar does.
    connect(cmbOpc, &QComboBox::currentIndexChanged, this, &frmNuevaFecha::cmbOpc_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmNuevaFecha::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmNuevaFecha::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

// Returns the day number of the stored record, or 0 when the user cancels. Although all parameters
// are references, only FechaAnio and CodMuestr are written back, and only on success, so a
// cancelled dialog leaves the caller's values untouched.
int frmNuevaFecha::Mostrar(int& TipoDato, QString& DescMuestr, QString& CodMuestr, int& AnioCampania, QString& Prov,
                           QString& CodProv, QString& Term, QString& CodTerm, QString& Parc, QString& CodParc,
                           QString& FechaAnio)
{
    tipoDato_ = TipoDato;
    descMuestr_ = DescMuestr;
    codMuestr_ = CodMuestr;
    anioCampania_ = AnioCampania;
    prov_ = Prov;
    codProv_ = CodProv;
    term_ = Term;
    codTerm_ = CodTerm;
    parc_ = Parc;
    codParc_ = CodParc;
    fechaAnio_ = FechaAnio;
    // Clears the result of an earlier showing before the window runs again.
    resultado_ = 0;
    Form_Load();
    ui::Ejecuta(*this);
    if (resultado_ > 0) {
        FechaAnio = fechaAnio_;
        CodMuestr = codMuestr_;
    }
    return resultado_;
}

// Sets the texts, the date and the type list from the members copied by Mostrar. Type 1 matches
// none of the branches below and keeps the plain title and captions, with just its name in Label2.
void frmNuevaFecha::Form_Load()
{
    Label1B->setText(prov_ + QStringLiteral(" - ") + term_ + QStringLiteral(" - ") + QString::number(anioCampania_));
    Label1->setText(QStringLiteral("Parcela:   ") + parc_);

    // The range goes in before the date because the picker holds any date set to its current
    // limits; the minimum also serves as the starting date when no text was given.
    DTP1->setMinimumDate(QDate(1601, 1, 1));
    DTP1->setMaximumDate(QDate(3000, 12, 31));
    if (fechaAnio_.isEmpty()) {
        DTP1->setDate(DTP1->minimumDate());
    } else {
        // A day and month alone is that day of the current year; a date outside the range
        // leaves the picker on today.
        const QDate d = mdl_Fechas::FechaDeTexto(fechaAnio_);
        if (d.isValid() && d >= DTP1->minimumDate() && d <= DTP1->maximumDate())
            DTP1->setDate(d);
        else
            DTP1->setDate(QDate::currentDate());
    }

    // The range check guards the table index: a type of 0 or 5 gives an empty name instead of
    // reading outside 1 to 4.
    const QString nombreTipo = tipoDato_ >= 1 && tipoDato_ <= 4 ? gNomTiposRegistro[static_cast<size_t>(tipoDato_)] : QString();
    Label2->setText(nombreTipo);
    if (tipoDato_ == 3) {
        setWindowTitle(kCaption + nombreTipo);
        Label2->setText(nombreTipo + QStringLiteral(":   ") + descMuestr_);
        Label3->setText(kSeleccionar + QStringLiteral(" para el nuevo Muestreo."));
        SubeBotones();
    } else if (tipoDato_ == 2) {
        setWindowTitle(kCaption + descMuestr_);
        Label2->clear();
        Label4->setText(QStringLiteral("Seleccionar la ") + descMuestr_ + QStringLiteral(" para la Fecha seleccionada."));
        // The same record type serves two lists: the word "Ficha" as description loads the sheet
        // types, any other description the operation types.
        if (descMuestr_ == QLatin1String("Ficha"))
            mdlLeeCombos::LeeTiposFichaX(cmbOpc);
        else
            mdlLeeCombos::LeeTiposOperacion(cmbOpc, false, false, false);
        Label4->show();
        cmbOpc->show();
        Label3->setText(kSeleccionar + QStringLiteral(" para la nueva ") + descMuestr_);
    } else if (tipoDato_ == 4) {
        setWindowTitle(kCaption + nombreTipo);
        Label4->setText(QStringLiteral("Seleccionar el tipo muestra para analisis tomado"));
        Label4->show();
        cmbOpc->show();
        mdlLeeCombos::LeeTiposAnalisis(cmbOpc);
        Label3->setText(kSeleccionar + QStringLiteral(" para el nuevo Analisis."));
    }
}

void frmNuevaFecha::SubeBotones()
{
    // the list stays hidden: the layout lifts the buttons under the date
    cmbOpc->hide();
    Label4->hide();
}

// Keeps codMuestr_ in step with the list. For type 3 the list is neither filled nor shown, so the
// code received from the caller stays.
void frmNuevaFecha::cmbOpc_Click()
{
    const int k = cmbOpc->currentIndex();
    // An emptied list reports index -1, which must not be used to look up a row.
    if (k < 0) return;
    if (tipoDato_ == 2) {
        // Operation entries carry their row of gTiposOpc as item data, so the position in the list
        // need not match the table.
        const int fila = cmbOpc->itemData(k).toInt();
        codMuestr_ = gTiposOpc.Valor(0, fila);
    } else if (tipoDato_ == 4) {
        // Analysis entries are matched by position: list entry 0 is row 1 of the table, entry 1 is
        // row 2.
        codMuestr_ = gTiposAnalisis.Valor(0, k + 1);
    }
}

// Turns the picker's date into text and year. With a day-month text of 07/03 and the year 2024,
// fechaAnio_ becomes 07/03/2024, and left(5) in cmdAceptar_Click recovers 07/03; that cut relies
// on the day-month part being five characters long.
void frmNuevaFecha::LeeFecha()
{
    const QDate d = DTP1->date();
    fechaAnio_ = mdl_Fechas::FormatoDiaMes(d.day(), d.month()) + QStringLiteral("/") + QString::number(d.year());
    anioFecha_ = d.year();
}

// Tells whether the parcel already has a SIEMBRA operation in the year of the chosen date, not in
// anioCampania_; LeeFecha must therefore run first. Without a database, or when the query fails,
// the answer is false and the sowing check does not hold up the acceptance.
bool frmNuevaFecha::HaySiembra()
{
    if (!BDnf) return false;
    try {
        Recordset rs = BDnf->AbreStatic(QStringLiteral("Select * from D_OPC ") +
                                        mdlCampania::WhereParcelaAnio(codProv_, codTerm_, anioFecha_, codParc_) +
                                        QStringLiteral(" AND TIPOMUESTREO = 'SIEMBRA' "));
        const bool hay = !rs.Eof();
        rs.Close();
        return hay;
    } catch (const ErrorBD&) {
        return false;
    }
}

void frmNuevaFecha::cmdAceptar_Click()
{
    LeeFecha();
    // The result is already set here, before anything is stored. If the attempt is refused it
    // keeps that value, so leaving the window afterwards has to pass through cmdCancelar_Click,
    // which zeroes it.
    resultado_ = mdl_Fechas::DiaJulDeFecha(fechaAnio_.left(5), anioFecha_);

    // For cotton, a second sowing in the same year is stopped before NuevaFicha is called; the
    // window stays open so that another date or operation can be chosen.
    if (gCultivo == QLatin1String("Algodon") && tipoDato_ == 2 && codMuestr_ == QLatin1String("SIEMBRA") && HaySiembra()) {
        const QChar cr(13);
        ui::MsgBox(QStringLiteral("Ya hay una operación SIEMBRA registrada.") + cr +
                       QStringLiteral("Si se trata de RESIEMBRA TOTAL, elimine antes") + cr +
                       QStringLiteral("la FICHA SIEMBRA anterior y rellene la ficha de ") + cr +
                       QStringLiteral("SIEMBRAS FALLIDAS"),
                   ui::vbExclamation);
        return;
    }

    // Both years are passed because the date's year can differ from the campaign's. Only a return
    // of 1 closes the window; 0 means the key already exists, and a null BDnf counts as -1, which
    // stores nothing and leaves the window open.
    const int r = BDnf ? mdlMuestreos::NuevaFicha(*BDnf, tipoDato_, codProv_, codTerm_, anioFecha_, anioCampania_,
                                                  codParc_, codMuestr_, resultado_, 0, &DatoB1Nuevo)
                       : -1;
    if (r == 1) {
        done(QDialog::Accepted);
        return;
    }
    // A refused key is the user's to fix; a failure of the store has been reported already.
    if (r == 0)
        ui::MsgBox(QStringLiteral("Ya existe ") + gNomTiposRegistro[static_cast<size_t>(tipoDato_)] +
                       QStringLiteral(" Igual con esa fecha"),
                   ui::vbExclamation);
    // After a refused or failed attempt the focus returns to the date, the first thing to change
    // for a retry.
    DTP1->setFocus();
}

void frmNuevaFecha::cmdCancelar_Click()
{
    // Needed even though Mostrar starts from 0: an earlier refused acceptance may have left a day
    // number here, which Mostrar would take for a stored record.
    resultado_ = 0;
    done(QDialog::Rejected);
}

// QDialog calls this for Esc; the override sends it through the cancel handler so that the result
// is zeroed on this way out too.
void frmNuevaFecha::reject() { cmdCancelar_Click(); }

// The base handler calls the virtual reject() while the dialog is visible, which is how closing
// the window ends in cmdCancelar_Click.
void frmNuevaFecha::closeEvent(QCloseEvent* e)
{
    // The window asks for no close box; a window manager that draws one anyway closes the
    // window as Esc does, through the cancel button, never leaving a close box that does nothing.
    QDialog::closeEvent(e);
}
