/*
 * Asks for the code of a parcel, either as land-register parts or as a free text, and returns it
 * composed in a fixed layout. Mostrar keeps the caller's values, Form_Activate spreads them over
 * the controls, and the window then runs until it is accepted or cancelled. The option handlers
 * keep the current choices in modoCodigo_ and modoTermino_. On accepting, ComponeCodigo checks the
 * boxes and leaves the result in newCodTCat_ and newCodParc_, which Mostrar hands over only when
 * resultado_ is no longer "0". Form_Activate cuts an old code by the same positions ComponeCodigo
 * builds, so the two must change together.
 */
#include "parcels/frmCodigo.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ValorTecleado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "lists/ControlLista.h"
#include "lists/mdlLeeCombos.h"
#include "core/ui/TeclasVentana.h"

using mdlVariables::gCultivo;

namespace {
const QString kCaption = QStringLiteral("Introducción Código para ");

// Widths of the land-register boxes 1..5 (cadastral municipality, polygon, parcel, enclosure,
// sub-enclosure).
constexpr int kAncho[6] = {0, 3, 3, 5, 2, 2};
// Indexed by box number like kAncho, with slot 0 unused. The texts serve both as captions and as
// the box names in the messages about refused input.
const char* const kRotulos[6] = {"", "Municipio*", "Polígono", "Parcela", "Recinto", "Subrecinto**"};

bool EsHorticolas() { return gCultivo == QLatin1String("Horticolas"); }

const QString kAvisoOtroCodigo = QStringLiteral(
    "Atención: una parcela con otro código no aparecerá en los cuadernos de explotación ni en las órdenes de "
    "tratamiento, que sólo recogen las parcelas con código de recinto sigpac.");

QLabel* Negrita(QLabel* l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// Builds the controls and connects them once. What depends on the parcel is filled in later by
// Form_Activate, on each call of Mostrar.
frmCodigo::frmCodigo(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setWindowTitle(kCaption);

    fraCodigo = ui::Nombrado<QGroupBox>("fraCodigo", QStringLiteral("Código Parcela"));
    // The null at slot 0 makes the index equal to the mode number, 1 or 2, that
    // optModoCodigo_Click receives; fraTipoCodigo follows the same rule.
    optModoCodigo = {nullptr,
                     ui::Nombrado<QRadioButton>("optModoCodigo_1",
                                                QStringLiteral("Código recinto sigpac (el de mayor superficie)")),
                     ui::Nombrado<QRadioButton>("optModoCodigo_2", QStringLiteral("Otro código"))};
    optModoCodigo[1]->setChecked(true);

    // the land-register parts and the free code, shown one at a time in the same place
    fraTipoCodigo = {nullptr, ui::Nombrado<QFrame>("fraTipoCodigo_1"), ui::Nombrado<QFrame>("fraTipoCodigo_2")};
    pilaTipoCodigo_ = ui::Nombrado<QStackedWidget>("pilaTipoCodigo");
    pilaTipoCodigo_->addWidget(fraTipoCodigo[1]);
    pilaTipoCodigo_->addWidget(fraTipoCodigo[2]);
    auto* capaCodigo = new QVBoxLayout(fraCodigo);
    capaCodigo->addWidget(optModoCodigo[1]);
    capaCodigo->addWidget(optModoCodigo[2]);
    capaCodigo->addWidget(pilaTipoCodigo_);
    // the notes wrap at the width the code's frame had
    const int anchoNotas = ui::Px(5700);

    // each box stands under its caption, a dash between neighbours
    auto* f1 = new QGridLayout(fraTipoCodigo[1]);
    f1->setContentsMargins(0, 0, 0, 0);
    const QFontMetrics fm(font());
    // Starts with a null slot 0, and the loop appends the five boxes, so that txtCod[i] is box i.
    // Code that walks the vector must begin at 1.
    txtCod = {nullptr};
    for (int i = 1; i <= 5; ++i) {
        // Boxes take the even columns 0 to 8 and the dashes the odd ones between them. Column 10
        // takes up the spare width, which is why the notes below span 11 columns.
        const int c = 2 * (i - 1);
        f1->addWidget(ui::Nombrado<QLabel>(QString("lblCod_%1").arg(i), QString::fromUtf8(kRotulos[i])), 0, c);
        auto* t = ui::Nombrado<QLineEdit>(QString("txtCod_%1").arg(i));
        // Room for one digit more than the box accepts, plus 12 pixels for the frame and margins.
        t->setFixedWidth(fm.horizontalAdvance(QString(kAncho[i] + 1, QChar('0'))) + 12);
        ui::LimitaTecleo(t, kAncho[i]);
        if (i < 5) {
            // the polygon, parcel and enclosure take whole numbers only, typed or pasted: a
            // separator or a letter is refused with the message naming the box; the cadastral
            // municipality, never typed, may hold "-"; the sub-enclosure takes anything
            ValorTecleado::Dato dato;
            dato.rotulo = QString::fromUtf8(kRotulos[i]);
            dato.entrada = i > 1 ? ValorTecleado::Entrada::Entero : ValorTecleado::Entrada::Texto;
            dato.cifras = kAncho[i];
            ValorTecleado::InstalaConTeclas(t, dato);
        }
        txtCod.push_back(t);
        f1->addWidget(t, 1, c, Qt::AlignLeft);
        // textEdited is emitted for the user's input but not for setText, so filling or padding
        // the boxes from code does not move the focus.
        connect(t, &QLineEdit::textEdited, this, [this, i] { txtCod_Change(i); });
        if (i < 5) {
            auto* g = Negrita(ui::Nombrado<QLabel>(QString("lblGuion_%1").arg(i), QStringLiteral("-")));
            g->setAlignment(Qt::AlignCenter);
            f1->addWidget(g, 1, c + 1);
        }
    }
    f1->setColumnStretch(10, 1);
    // The user cannot type here: the text comes from the caller's cadastral code or from the
    // municipality chosen in cmbTerminos.
    txtCod[1]->setEnabled(false);
    f1->addWidget(ui::Nombrado<QLabel>("lblNotaMunicipio", QStringLiteral("(*) Código catastral del Municipio")), 2, 0,
                  1, 11);
    lblCiclo = ui::Nombrado<QLabel>("lblCiclo", QStringLiteral("Ciclo: "));
    cmbCiclo = ui::Nombrado<QComboBox>("cmbCiclo");
    for (int c = 1; c <= 3; ++c) cmbCiclo->addItem(QString("Ciclo-%1").arg(c), c);
    // No cycle is chosen at first. The index is the cycle less one, and -1 means that the code
    // gets no cycle digit.
    cmbCiclo->setCurrentIndex(-1);
    lblCiclo->hide();
    cmbCiclo->hide();
    auto* ciclo = new QHBoxLayout;
    ciclo->addWidget(lblCiclo);
    ciclo->addWidget(cmbCiclo);
    ciclo->addStretch();
    f1->addLayout(ciclo, 3, 0, 1, 11);
    Label6 = ui::Nombrado<QLabel>("Label6");
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->setMinimumWidth(anchoNotas);
    f1->addWidget(Label6, 4, 0, 1, 11);
    f1->setRowStretch(5, 1);

    // free code
    auto* f2 = new QVBoxLayout(fraTipoCodigo[2]);
    f2->setContentsMargins(0, 0, 0, 0);
    f2->addWidget(ui::Nombrado<QLabel>("lblOtroCod", QStringLiteral("Código Parcela (1)")));
    txtOtroCod = ui::Nombrado<QLineEdit>("txtOtroCod");
    txtOtroCod->setFixedWidth(fm.horizontalAdvance(QString(10, QChar('W'))) + 12);
    ui::LimitaTecleo(txtOtroCod, 9);
    f2->addWidget(txtOtroCod);
    connect(txtOtroCod, &QLineEdit::textEdited, this, [this](const QString& t) {
        // what the user types goes in as capitals
        const QString mayus = t.toUpper();
        // Stops when there is nothing to change. Otherwise setText would put the cursor at the
        // end, so its position is saved and restored; setText does not emit textEdited, so this
        // handler does not call itself.
        if (mayus == t) return;
        const int pos = txtOtroCod->cursorPosition();
        txtOtroCod->setText(mayus);
        txtOtroCod->setCursorPosition(pos);
    });
    f2->addWidget(
        ui::Nombrado<QLabel>("lblNotaOtroCod", QStringLiteral("(1) Maximo 9 dígitos. Pueden ser letras y/o números.")));
    // vegetables: the notebooks and treatment orders list the land-register parcels only
    lblAvisoOtroCod = ui::Nombrado<QLabel>("lblAvisoOtroCod", kAvisoOtroCodigo);
    lblAvisoOtroCod->setWordWrap(true);
    lblAvisoOtroCod->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAvisoOtroCod->setMinimumWidth(anchoNotas);
    lblAvisoOtroCod->setStyleSheet(QStringLiteral("color: #a00000;"));
    lblAvisoOtroCod->setVisible(EsHorticolas());
    f2->addWidget(lblAvisoOtroCod);
    f2->addStretch();

    // municipality
    fraTermino = ui::Nombrado<QGroupBox>("fraTermino", QStringLiteral("Municipio"));
    // Here the indexes start at 0: 0 keeps the municipality and 1 moves the parcel to another, the
    // same values modoTermino_ takes.
    optModifTermino = {ui::Nombrado<QRadioButton>("optModifTermino_0", QStringLiteral("Mantener en el Municipio actual")),
                       ui::Nombrado<QRadioButton>("optModifTermino_1", QStringLiteral("Incluir parcela en otro Municipio"))};
    lblTermino = ui::Nombrado<QLabel>("lblTermino", QStringLiteral("Nuevo Municipio: "));
    cmbTerminos = ui::Nombrado<QComboBox>("cmbTerminos");
    cmbTerminos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* capaTermino = new QVBoxLayout(fraTermino);
    capaTermino->addWidget(optModifTermino[0]);
    capaTermino->addWidget(optModifTermino[1]);
    auto* nuevo = new QHBoxLayout;
    nuevo->addWidget(lblTermino);
    nuevo->addWidget(cmbTerminos, 1);
    capaTermino->addLayout(nuevo);

    cmdAceptar = ui::Nombrado<QPushButton>("cmdAceptar", QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Cancelar"));
    cmdAyuda = ui::Nombrado<QPushButton>("cmdAyuda", QStringLiteral("Ayuda"));
    // Without this, a button that has the focus in a dialog becomes the default one and answers to
    // Enter.
    cmdCancelar->setAutoDefault(false);
    cmdAyuda->setAutoDefault(false);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(fraCodigo);
    capa->addWidget(fraTermino);   // hidden without a province: the buttons come up under the code
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar, cmdAyuda}));
    // Ties the window to the size its layout asks for, so it shrinks or grows when fraTermino or
    // the cycle row is hidden or shown.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // clicked is not emitted by setChecked, so code that checks an option must also call its
    // handler, as Form_Activate does.
    for (int i = 1; i <= 2; ++i)
        connect(optModoCodigo[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optModoCodigo_Click(i); });
    for (int i = 0; i <= 1; ++i)
        connect(optModifTermino[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { optModifTermino_Click(i); });
    connect(cmbTerminos, &QComboBox::currentIndexChanged, this, [this] { cmbTerminos_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });

    Form_Load();
}

// Returns the new parcel code, or an empty text when the window was cancelled; in that case
// DevCodTerm and DevCodTCat keep the caller's values.
QString frmCodigo::Mostrar(int Titulo, const QString& Prov, const QVariant& CodProv, const QString& Term,
                           const QString& OldCodTCat, const QString& OldCodParc, QString& DevCodTerm,
                           QString& DevCodTCat)
{
    titulo_ = Titulo;
    prov_ = Prov;
    codProv_ = CodProv.isNull() ? QString() : CodProv.toString();
    term_ = Term;
    oldCodTCat_ = OldCodTCat;
    oldCodParc_ = OldCodParc;
    Form_Activate();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    if (resultado_ == QLatin1String("0")) return {};
    // The municipality is given back only when the user chose to move the parcel; an empty text
    // means it stays where it is.
    DevCodTerm = modoTermino_ == 1 ? codTermino_ : QString();
    // Empty for a free code, which is how the caller can tell it from a land-register one.
    DevCodTCat = newCodTCat_;
    return newCodParc_;
}

void frmCodigo::Form_Load()
{
    if (EsHorticolas()) {
        lblCiclo->show();
        cmbCiclo->show();
    }
}

void frmCodigo::Form_Activate()
{
    // Set before anything else, so that closing the window in whatever way other than a successful
    // accept counts as cancelled, even after an earlier use.
    resultado_ = QStringLiteral("0");
    // the land-register form is the one shown at first
    optModoCodigo_Click(1);
    modoCodigo_ = 1;
    if (titulo_ == 1)
        setWindowTitle(mdlStdModulo::LeeLiteral("CODINTRO01"));
    else if (titulo_ == 2)
        setWindowTitle(mdlStdModulo::LeeLiteral("CODINTRO02"));
    else if (titulo_ == 3)
        setWindowTitle(QStringLiteral("Modificar Código Parcela"));
    Label6->setText(mdlStdModulo::LeeLiteral("CODINTRO05"));

    fraTermino->setVisible(!prov_.isEmpty());

    for (int i = 1; i <= 5; ++i) txtCod[static_cast<size_t>(i)]->clear();
    txtOtroCod->clear();
    txtCod[1]->setText(oldCodTCat_);

    if (titulo_ == 1) {
        optModoCodigo[1]->setChecked(true);
        optModoCodigo_Click(1);
        cmbCiclo->setCurrentIndex(0);
    } else if (titulo_ == 2 || titulo_ == 3) {
        // An old code with a cadastral municipality is taken as a land-register code; an empty one
        // or "-" means a free code, which goes whole into the other page.
        if (!oldCodTCat_.isEmpty() && oldCodTCat_ != QLatin1String("-")) {
            optModoCodigo[1]->setChecked(true);
            optModoCodigo_Click(1);
            txtCod[1]->setText(oldCodTCat_);
            // The cuts follow the layout polygon(3)-parcel(5)-enclosure(2)-sub-enclosure(2).
            // "012-00345-01-001" gives "012", "00345", "01" and "00"; the last character is left
            // for the cycle.
            txtCod[2]->setText(oldCodParc_.mid(0, 3));
            txtCod[3]->setText(oldCodParc_.mid(4, 5));
            txtCod[4]->setText(oldCodParc_.mid(10, 2));
            txtCod[5]->setText(oldCodParc_.mid(13).left(kAncho[5]));
            cmbCiclo->setCurrentIndex(-1);
            // Only a code of 16 characters has the cycle digit, at index 15. In "012-00345-01-001"
            // it is 1 and selects index 0; a character outside 1 to 3 leaves no cycle selected.
            if (EsHorticolas() && oldCodParc_.length() == 16) {
                const int n = oldCodParc_.mid(15, 1).toInt();
                if (n >= 1 && n <= 3 && oldCodParc_.at(15).isDigit()) cmbCiclo->setCurrentIndex(n - 1);
            }
        } else {
            optModoCodigo[2]->setChecked(true);
            optModoCodigo_Click(2);
            txtOtroCod->setText(oldCodParc_);
        }
    }

    if (titulo_ == 3) {
        {
            // Filling the list would otherwise emit currentIndexChanged and run cmbTerminos_Click
            // for passing selections. The block ends with these braces, before the real selection
            // is made.
            const QSignalBlocker bloqueo(cmbTerminos);
            cmbTerminos->clear();
            if (BDc) SinErrorBD([&] { mdlLeeCombos::LeeTerminos(*BDc, cmbTerminos, codProv_, false); });
            mdlLeeCombos::OrdenaPorNombre(cmbTerminos);
        }
        int k = -1;
        // Stops at the first name equal to the current municipality, ignoring case.
        for (int i = 0; i < cmbTerminos->count() && k < 0; ++i)
            if (cmbTerminos->itemText(i).compare(term_, Qt::CaseInsensitive) == 0) k = i;
        if (k < 0 && cmbTerminos->count() > 0) k = 0;
        cmbTerminos->setCurrentIndex(k);
        if (k >= 0) cmbTerminos_Click();   // the selection is made even when the index was already k
    }

    // setChecked does not run the handler, so it is called by hand to reset modoTermino_ and
    // disable the list.
    optModifTermino[0]->setChecked(true);
    optModifTermino_Click(0);
    if (EsHorticolas()) {
        lblCiclo->show();
        cmbCiclo->show();
    }
}

void frmCodigo::optModoCodigo_Click(int Index)
{
    // Nothing is done when the mode is already the current one, so modoCodigo_ must agree with the
    // page shown in the stack.
    if (Index != modoCodigo_) {
        pilaTipoCodigo_->setCurrentWidget(fraTipoCodigo[static_cast<size_t>(Index)]);
        modoCodigo_ = Index;
    }
}

void frmCodigo::optModifTermino_Click(int Index)
{
    // Mostrar reads this value after the window closes to decide whether a municipality is
    // returned.
    modoTermino_ = Index;
    cmbTerminos->setEnabled(Index != 0);
}

void frmCodigo::cmbTerminos_Click()
{
    const int k = cmbTerminos->currentIndex();
    if (k < 0) return;
    // The list holds the code as a number and the box needs three digits: 7 becomes "007".
    codTermino_ = mdlStdModulo::RellenaCeros(cmbTerminos->itemData(k).toInt(), 3);
    txtCod[1]->setText(codTermino_);
    // Handles pending events at once, so other handlers of the window may run before this one
    // returns.
    QApplication::processEvents();
}

// Moves on as soon as a box is full: three digits in the polygon lead to the parcel, and a full
// sub-enclosure leads to the accept button. A shorter number stays put and is padded later by
// ComponeCodigo.
void frmCodigo::txtCod_Change(int Index)
{
    QLineEdit* t = txtCod[static_cast<size_t>(Index)];
    if (t->text().length() < kAncho[Index]) return;
    SinError([&] {
        if (Index < 5) {
            QLineEdit* siguiente = txtCod[static_cast<size_t>(Index + 1)];
            if (siguiente->isEnabled()) siguiente->setFocus();
        } else {
            cmdAceptar->setFocus();
        }
    });
}

// Closes the window only when the code could be composed. With 0 the user has been told and stays
// in the window to correct the input.
void frmCodigo::cmdAceptar_Click()
{
    resultado_ = QString::number(ComponeCodigo());
    if (resultado_ == QLatin1String("1")) accept();
}

void frmCodigo::cmdCancelar_Click()
{
    resultado_ = QStringLiteral("0");
    QDialog::reject();
}

void frmCodigo::reject()
{
    // Esc and the close box: nothing chosen
    resultado_ = QStringLiteral("0");
    QDialog::reject();
}

void frmCodigo::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/ULVERA.CHM", mdlStdModulo::AyudaContexto, 1110);
}

// Returns 1 with newCodTCat_ and newCodParc_ set, or 0 without closing anything when a box is
// empty or refused.
int frmCodigo::ComponeCodigo()
{
    if (modoCodigo_ == 2) {
        if (txtOtroCod->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe introducir un código"), ui::vbExclamation);
            return 0;
        }
        // Cleared so that a cadastral code from an earlier use does not go out with the free code.
        newCodTCat_.clear();
        newCodParc_ = txtOtroCod->text();
        return 1;
    }
    // Boxes 1 to 4 are required. The sub-enclosure is left out of the loop because it may be
    // empty.
    for (int i = 1; i <= 4; ++i) {
        QLineEdit* t = txtCod[static_cast<size_t>(i)];
        if (t->text().isEmpty()) {
            ui::MsgBox(mdlStdModulo::LeeLiteral("CODERR01"), ui::vbInformation);
            return 0;
        }
        // a pasted polygon, parcel or enclosure is taken only when it is a number: "7a" or "1.5"
        // would otherwise go into the code as 007 or 001
        if (!ValorTecleado::CompruebaCaja(t)) {
            SinError([&] { t->setFocus(); });
            return 0;
        }
        // Pads with zeros to the width of the box: polygon "12" becomes "012" and parcel "345"
        // becomes "00345". A text of five characters already fills the parcel box and is left
        // alone.
        if (t->text().length() < 5) {
            const int n = static_cast<int>(mdlValores::Val(t->text()));
            t->setText(mdlStdModulo::RellenaCeros(n, kAncho[i]));
        }
    }
    newCodTCat_ = txtCod[1]->text();
    QString sub = txtCod[5]->text();
    // For this crop the sub-enclosure must always take two characters, or the cycle digit would
    // not land at index 15, where Form_Activate looks for it. "1" becomes "01" and an empty box
    // "00".
    if (EsHorticolas()) {
        if (sub.length() == 1)
            sub = "0" + sub;
        else if (sub.isEmpty())
            sub = QStringLiteral("00");
        txtCod[5]->setText(sub);
    }
    newCodParc_ = txtCod[2]->text() + "-" + txtCod[3]->text() + "-" + txtCod[4]->text();
    // Other crops leave an empty sub-enclosure out together with its dash, as in "012-00345-01".
    if (!sub.trimmed().isEmpty()) newCodParc_ += "-" + sub;
    // The digit follows without a dash: "012-00345-01-00" with the first cycle becomes
    // "012-00345-01-001". With no cycle selected the code ends at the sub-enclosure.
    if (EsHorticolas() && cmbCiclo->currentIndex() >= 0) newCodParc_ += QString::number(cmbCiclo->currentIndex() + 1);
    return 1;
}
