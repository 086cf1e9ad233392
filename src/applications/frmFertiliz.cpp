/*
 * Shows one fertiliser line for editing: its dose and units, its N-P-K percentages, the richness
 * in ten other elements and, for fertirrigation, density and fertiliser applied. Mostrar takes the
 * line as texts into members, fills the boxes from them, runs the dialog and hands the members
 * back when the result is 1. While the user types, change handlers recompute the N, P and K units
 * from dose and percentage. "Aceptar" checks the boxes, then the limits, and after that rewrites
 * the members. resultado_ is the state shared by the ways out: -1 undecided, 0 cancelled, 1
 * accepted.
 */
#include "frmFertiliz.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/ValorTecleado.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {

// One row of the other-elements table: the name goes into the label, the symbol into the stored
// text, where it is found again by its first two characters.
struct Elemento {
    const char* nombre;
    const char* simbolo;   // always two characters
};
// Rows 1 to 3 make up the Ca-Mg-S text, rows 4 to 10 the text of the other elements.
const std::array<Elemento, 11> kElementos{{{"", ""},
                                          {"Calcio", "Ca"},
                                          {"Magnesio", "Mg"},
                                          {"Azufre", "S "},
                                          {"Hierro", "Fe"},
                                          {"Zink", "Zn"},
                                          {"Cobre", "Cu"},
                                          {"Manganeso", "Mn"},
                                          {"Molibdeno", "Mo"},
                                          {"Boro", "B "},
                                          {"Cloro", "Cl"}}};
// Last index of kElementos. The loops over txtMicro and lblMicro and the ranges given to
// ComponeRiquezas count on it, so it has to move together with the table.
constexpr int kUltimaFila = 10;
// The N, P and K richness boxes, as their warnings name them.
const std::array<const char*, 4> kRiquezas{{"", "Riqueza N (Nitrogeno)", "Riqueza P (Fosforo)", "Riqueza K (Potasio)"}};

using ui::Px;

// Right-aligned box of limited width for a number. It comes without a parent; the layout the
// caller adds it to gives it one.
QLineEdit* CajaNumero(const QString& nombre, int maximo = 0)
{
    auto* t = ui::Nombrado<QLineEdit>(nombre);
    t->setAlignment(Qt::AlignRight);
    t->setMaximumWidth(Px(1100));
    ui::LimitaTecleo(t, maximo);   // a longer stored value is shown and kept whole
    return t;
}

// Single-precision value rounded to the given decimals, an exact half to the even digit.
float RedondeaPar(float v, int decimales)
{
    // The scaling is done in double so that it adds no single-precision error of its own.
    // nearbyint follows the current rounding mode, by default half to even: 0.125 to two decimals
    // goes 12.5, 12, 0.12, and 2.5 to none gives 2.
    const double f = std::pow(10.0, decimales);
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * f) / f);
}

}  // namespace

// Builds the fixed controls and connects them last, so the starting texts set here do not run the
// change handlers. The element rows are left to CreaFilasElementos.
frmFertiliz::frmFertiliz(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fertilización: Riqueza"));

    // the dose with its units, the units' caption over their combo
    txtDosis = CajaNumero(QStringLiteral("txtDosis"));
    cmbUids = ui::Nombrado<QComboBox>(QStringLiteral("cmbUids"));
    // PresentaRiquezas picks these entries by position (0 and 1) and "Aceptar" stores the visible
    // text, so order and wording must agree with the comparisons made there.
    cmbUids->addItem(QStringLiteral("Kg/Ha"), 1);
    cmbUids->addItem(QStringLiteral("L/Ha"), 2);
    cmbUids->setCurrentIndex(-1);
    auto* dosis = new QGridLayout;
    dosis->addWidget(new QLabel(QStringLiteral("Unidades")), 0, 2);
    dosis->addWidget(new QLabel(QStringLiteral("Dosis de producto:")), 1, 0);
    dosis->addWidget(txtDosis, 1, 1);
    dosis->addWidget(cmbUids, 1, 2);
    dosis->setColumnStretch(3, 1);

    // N, P and K: a column each, the percentage typed and the units computed from it
    auto* fraNPK = new QGroupBox(QStringLiteral("Riqueza N-P-K"));
    const QStringList cabeceras{QString(), QStringLiteral("N (Nitrogeno)"), QStringLiteral("P (Fosforo)"),
                                QStringLiteral("K (Potasio)")};
    const QStringList uf{QString(), QStringLiteral("U.F.  N"), QStringLiteral("U.F.  P"), QStringLiteral("U.F.  K")};
    auto* rejilla = new QGridLayout(fraNPK);
    for (int k = 1; k <= 3; ++k) {
        // Each nutrient takes two grid columns, box and percent sign: k = 1, 2, 3 start at columns
        // 0, 2 and 4. Row 2 stays free for the caption that spans all six. The control arrays
        // count from 1, and element 0 is not used.
        const int c = 2 * (k - 1);
        txtNPKoo[k] = CajaNumero(QStringLiteral("txtNPKoo%1").arg(k), 4);
        txtNPKoo[k]->setText(QStringLiteral("0"));
        lblNPKuf[k] = ui::Nombrado<QLabel>(QStringLiteral("lblNPKuf%1").arg(k), QStringLiteral("0 "));
        lblNPKuf[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        lblNPKuf[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblNPKuf[k]->setMinimumWidth(Px(1100));
        rejilla->addWidget(new QLabel(cabeceras[k]), 0, c, 1, 2);
        rejilla->addWidget(txtNPKoo[k], 1, c);
        rejilla->addWidget(new QLabel(QStringLiteral("%")), 1, c + 1);
        rejilla->addWidget(new QLabel(uf[k]), 3, c, 1, 2);
        rejilla->addWidget(lblNPKuf[k], 4, c);
    }
    auto* lblCalc = new QLabel(QStringLiteral("Unidades fertilizantes calculadas:"));
    QFont subr = lblCalc->font();
    subr.setUnderline(true);
    lblCalc->setFont(subr);
    rejilla->addWidget(lblCalc, 2, 0, 1, 6);

    // other elements: a row each, built when the window loads
    auto* fraMicro = ui::Nombrado<QGroupBox>(QStringLiteral("fraMicro"), QStringLiteral("Riqueza otros elementos"));
    auto* micro = new QGridLayout(fraMicro);
    // This hidden pair in row 0 is never filled in; CreaFilasElementos reaches the grid through
    // the parent of txtMicro[0], so it must stay inside fraMicro.
    txtMicro[0] = CajaNumero(QString(), 6);
    lblMicro[0] = new QLabel;
    micro->addWidget(txtMicro[0], 0, 0);
    micro->addWidget(lblMicro[0], 0, 1);
    // The row after the last element takes the spare height, which keeps the element rows together
    // at the top.
    micro->setRowStretch(kUltimaFila + 1, 1);
    txtMicro[0]->hide();
    lblMicro[0]->hide();

    // fertirrigation: density and fertiliser applied
    optFertirrig = ui::Nombrado<QCheckBox>(QStringLiteral("optFertirrig"), QStringLiteral("Fertirrigación"));
    ui::PonColorFondo(optFertirrig, QColor(0xC0, 0xFF, 0xFF));
    fraFertirrig = ui::Nombrado<QFrame>(QStringLiteral("fraFertirrig"));
    fraFertirrig->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    txtDensidad = CajaNumero(QStringLiteral("txtDensidad"));
    txtAbonoAplic = CajaNumero(QStringLiteral("txtAbonoAplic"));
    auto* riego = new QFormLayout(fraFertirrig);
    riego->addRow(QStringLiteral("Densidad (Kg/L) *"), txtDensidad);
    riego->addRow(QStringLiteral("Abono aplicado (Kg) *"), txtAbonoAplic);
    riego->addRow(new QLabel(QStringLiteral("(*) Cumplimentar caso de fertirriego con abonos líquidos.")));
    fraFertirrig->hide();

    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));

    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(dosis);
    izquierda->addWidget(fraNPK);
    izquierda->addWidget(optFertirrig, 0, Qt::AlignLeft);
    izquierda->addWidget(fraFertirrig);
    izquierda->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(fraMicro, 1);
    derecha->addLayout(botones);
    auto* capa = new QHBoxLayout(this);
    capa->addLayout(izquierda);
    capa->addLayout(derecha);
    // hiding the fertirrigation frame or its box shortens the window
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdAceptar, &QPushButton::clicked, this, &frmFertiliz::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmFertiliz::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    // textChanged also fires when the code sets a different text, so loading a line computes its
    // units by the same path as typing.
    connect(txtDosis, &QLineEdit::textChanged, this, &frmFertiliz::txtDosis_Change);
    for (int k = 1; k <= 3; ++k)
        connect(txtNPKoo[k], &QLineEdit::textChanged, this, [this, k] { txtNPKoo_Change(k); });
    connect(optFertirrig, &QCheckBox::toggled, this, &frmFertiliz::optFertirrig_Click);
    // each number box is described once: its keys and the check before accepting read by it
    InstalaDato(txtDosis, QStringLiteral("Dosis de producto"));
    for (int k = 1; k <= 3; ++k) InstalaDato(txtNPKoo[k], QString::fromUtf8(kRiquezas[k]));
    InstalaDato(txtDensidad, QStringLiteral("Densidad (Kg/L)"));
    InstalaDato(txtAbonoAplic, QStringLiteral("Abono aplicado (Kg)"));
}

// Registers a box as a decimal entry under the name its warnings use, and puts this window's
// eventFilter on it. A number box that does not pass through here gets neither the key handling
// nor the arrow keys.
void frmFertiliz::InstalaDato(QLineEdit* caja, const QString& rotulo)
{
    ValorTecleado::Dato dato;
    dato.rotulo = rotulo;
    dato.entrada = ValorTecleado::Entrada::Decimal;
    ValorTecleado::Instala(caja, dato);
    caja->installEventFilter(this);
}

// The parameters go in and out: the caller's texts are replaced only when the user accepts, and
// the return value is then 1. Otherwise it is 0 and they keep what they had.
int frmFertiliz::Mostrar(QString& DosisHa, QString& RiqNPK, QString& UfN, QString& UfP, QString& UfK,
                         QString& RiqCaMgS, QString& RiqOtros, QString& Uids, QString& FRiego, QString& Densidad,
                         QString& AbonoAplic)
{
    mDosisHa = DosisHa;
    mRiqNPK = RiqNPK;
    mUfN = UfN;
    mUfP = UfP;
    mUfK = UfK;
    mRiqCaMgS = RiqCaMgS;
    mRiqOtros = RiqOtros;
    mUids = Uids;
    mFRiego = FRiego;
    mDensidad = Densidad;
    mAbonoAplic = AbonoAplic;
    Form_Load();
    ui::Ejecuta(*this);
    if (resultado_ != 1) return 0;
    DosisHa = mDosisHa;
    RiqNPK = mRiqNPK;
    UfN = mUfN;
    UfP = mUfP;
    UfK = mUfK;
    RiqCaMgS = mRiqCaMgS;
    RiqOtros = mRiqOtros;
    Uids = mUids;
    FRiego = mFRiego;
    Densidad = mDensidad;
    AbonoAplic = mAbonoAplic;
    return 1;
}

void frmFertiliz::Form_Load()
{
    // Back to undecided on every showing; closeEvent asks about the changes only in this state.
    resultado_ = -1;
    // The rows have to exist before PresentaRiquezas writes the stored percentages into them.
    CreaFilasElementos();
    PresentaRiquezas();
}

void frmFertiliz::CreaFilasElementos()
{
    auto* filas = static_cast<QGridLayout*>(txtMicro[0]->parentWidget()->layout());
    for (int i = 1; i <= kUltimaFila; ++i) {
        // The window may be shown more than once; a second set of boxes would lie over the first
        // in the same grid cells.
        if (txtMicro[i]) continue;   // rows already built
        txtMicro[i] = CajaNumero(QStringLiteral("txtMicro%1").arg(i), 6);
        lblMicro[i] = ui::Nombrado<QLabel>(QStringLiteral("lblMicro%1").arg(i),
                                           QStringLiteral("%  ") + QLatin1String(kElementos[i].simbolo) +
                                               QStringLiteral(" (") + QString::fromUtf8(kElementos[i].nombre) +
                                               QStringLiteral(")"));
        filas->addWidget(txtMicro[i], i, 0);
        filas->addWidget(lblMicro[i], i, 1);
        // mid(1) drops the leading percent sign of the label: "%  Ca (Calcio)" gives the name
        // "Riqueza Ca (Calcio)".
        InstalaDato(txtMicro[i], QStringLiteral("Riqueza ") + lblMicro[i]->text().mid(1).trimmed());
    }
}

// Spreads the stored texts over the boxes. A percentage missing from the N-P-K text is worked back
// from the stored units when there is a dose.
void frmFertiliz::PresentaRiquezas()
{
    txtDosis->setText(mDosisHa);
    if (mUids == QLatin1String("Kg/Ha"))
        cmbUids->setCurrentIndex(0);
    else if (mUids == QLatin1String("L/Ha"))
        cmbUids->setCurrentIndex(1);
    else
        cmbUids->setCurrentIndex(-1);

    std::array<QString, 4> riq{};
    // More than three parts: the first three are the N, P and K percentages.
    const QStringList partes = mRiqNPK.isEmpty() ? QStringList() : mRiqNPK.split(QLatin1Char('-'));
    // "20-10" fills N and P and leaves K empty; an empty text leaves all three empty.
    for (int k = 1; k <= 3 && k <= partes.size(); ++k) riq[k] = partes[k - 1].trimmed();
    if (!mDosisHa.trimmed().isEmpty()) {
        // Only a percentage that is empty is derived, so a stored one is never overridden. With a
        // dose of 200 and 30 units of N, the N box shows 15.
        const std::array<QString, 4> uf{QString(), mUfN, mUfP, mUfK};
        for (int k = 1; k <= 3; ++k)
            if (riq[k].isEmpty() && !uf[k].isEmpty()) riq[k] = RiquezaDeUF(mDosisHa, uf[k]);
    }
    for (int k = 1; k <= 3; ++k) txtNPKoo[k]->setText(riq[k]);

    for (const QString& texto : {mRiqCaMgS, mRiqOtros}) {
        // Reads what ComponeRiquezas writes: in "Ca=5/Mg=2" the first two characters are the
        // symbol and the value starts at position 3, after the equals sign. Sulphur and boron fit
        // because their symbols carry a space ("S =4"). An empty text yields one empty item, which
        // matches no row.
        for (const QString& item : texto.split(QLatin1Char('/'))) {
            const QString simbolo = item.left(2);
            for (int i = 1; i <= kUltimaFila; ++i)
                if (simbolo == QLatin1String(kElementos[i].simbolo)) txtMicro[i]->setText(item.mid(3));
        }
    }

    // Seven letters are enough to accept both "Fertirriego", which "Aceptar" stores, and
    // "Fertirrigación", in capitals or not.
    if (mFRiego.left(7).toUpper() == QLatin1String("FERTIRR")) {
        optFertirrig->setChecked(true);
        // toggled fires only when the state changes; the direct call shows the frame even if the
        // box was already ticked.
        optFertirrig_Click();
        txtDensidad->setText(mDensidad);
        txtAbonoAplic->setText(mAbonoAplic);
    } else if (mFRiego == QLatin1String("---")) {
        // This mark takes the fertirrigation choice away from the line.
        optFertirrig->hide();
    }
}

// Units = dose x percentage / 100, to two decimals: 250 at 15 % gives 37.5. If either text does
// not read as a number, the label stays as it was. The trailing space keeps the figure off the
// frame and is trimmed before storing.
void frmFertiliz::CalculaUF(int k)
{
    const QString dosis = txtDosis->text(), riq = txtNPKoo[k]->text();
    if (!mdlValores::IsNumeric(dosis) || !mdlValores::IsNumeric(riq)) return;
    const float uf = static_cast<float>(mdlValores::ANumero(dosis)) * static_cast<float>(mdlValores::ANumero(riq)) / 100.0f;
    lblNPKuf[k]->setText(mdlValores::CStrSingle(RedondeaPar(uf, 2)) + QStringLiteral(" "));
}

// The reverse of CalculaUF: the percentage that gives these units at this dose. Texts that are not
// numbers give 0; a zero dose, or a result above 100 or not finite, gives an empty text, since no
// percentage can be drawn from them.
QString frmFertiliz::RiquezaDeUF(const QString& dosis, const QString& uf)
{
    float p = 0;
    if (mdlValores::IsNumeric(dosis) && mdlValores::IsNumeric(uf)) {
        const float d = static_cast<float>(mdlValores::ANumero(dosis));
        if (d == 0.0f) return {};
        p = static_cast<float>(mdlValores::ANumero(uf)) * 100.0f / d;
    }
    if (!std::isfinite(p) || p > 100.0f) return {};
    // Percentages are taken as whole or half: 12.46 rounds to 12.5 at one decimal and is kept,
    // while 12.3 does not end in 5 and becomes 12.
    const QString decimal = mdlValores::CStrSingle(RedondeaPar(p, 1));
    if (decimal.endsWith(mdlVariables::gSepDecimal + QStringLiteral("5"))) return decimal;
    return mdlValores::CStrSingle(RedondeaPar(p, 0));
}

void frmFertiliz::txtDosis_Change()
{
    // Without a dose there are no units to show, so the three labels are emptied instead of
    // keeping figures of the former dose.
    if (txtDosis->text().trimmed().isEmpty())
        for (int k = 1; k <= 3; ++k) lblNPKuf[k]->setText(QString());
    for (int k = 1; k <= 3; ++k) CalculaUF(k);
}

void frmFertiliz::txtNPKoo_Change(int Index)
{
    // The units depend on the dose; once one is typed, txtDosis_Change computes all three.
    if (txtDosis->text().trimmed().isEmpty()) return;
    if (txtNPKoo[Index]->text().trimmed().isEmpty())
        lblNPKuf[Index]->setText(QString());
    else
        CalculaUF(Index);
}

void frmFertiliz::optFertirrig_Click() { fraFertirrig->setVisible(optFertirrig->isChecked()); }

// Checks the limits and the units before the members are written: returns 1 when all is in order,
// or 0 after telling the user the first problem found.
int frmFertiliz::CompruebaRiquezas()
{
    double suma = 0;
    for (int k = 1; k <= 3; ++k) {
        const QString t = txtNPKoo[k]->text();
        if (mdlValores::IsNumeric(t)) {
            const double v = mdlValores::ANumero(t);
            if (v > 100) {
                ui::MsgBox(QStringLiteral("Los % de N-P-K no pueden superar el 100%"), ui::vbExclamation);
                return 0;
            }
        } else {
            // A box without a number becomes 0, so the stored N-P-K text has three figures and the
            // sum below reads numbers. Setting it also recomputes its units if there is a dose.
            txtNPKoo[k]->setText(QStringLiteral("0"));
        }
    }
    for (int k = 1; k <= 3; ++k) suma += mdlValores::ANumero(txtNPKoo[k]->text());
    // Each may pass alone and the sum still fail: 40-40-30 comes to 110 and is refused. The other
    // elements are limited one by one and do not enter the sum.
    if (suma > 100) {
        ui::MsgBox(QStringLiteral("La suma de los % de NPK suman más de 100"), ui::vbExclamation);
        return 0;
    }
    for (int i = 1; i <= kUltimaFila; ++i) {
        const QString t = txtMicro[i]->text();
        if (mdlValores::IsNumeric(t) && mdlValores::ANumero(t) > 100) {
            ui::MsgBox(QStringLiteral("El % de ") + lblMicro[i]->text() + QStringLiteral(" no puede superar el 100%"),
                       ui::vbExclamation);
            return 0;
        }
    }
    if (cmbUids->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("Debe indicar las unidades (Kg ó L) para la dosis"), ui::vbInformation);
        return 0;
    }
    return 1;
}

// Joins the rows from primera to ultima, both included, as "Ca=5/Mg=2", the form PresentaRiquezas
// takes apart. Zero and empty boxes are left out, and the value goes in as typed.
QString frmFertiliz::ComponeRiquezas(int primera, int ultima) const
{
    QString r;
    for (int i = primera; i <= ultima; ++i) {
        const QString t = txtMicro[i]->text();
        // A value that does not read as a number counts as 0 and is left out.
        const double v = mdlValores::IsNumeric(t.trimmed()) ? mdlValores::ANumero(t.trimmed()) : 0.0;
        if (v > 0) {
            if (!r.isEmpty()) r += QStringLiteral("/");
            r += QLatin1String(kElementos[i].simbolo) + QStringLiteral("=") + t;
        }
    }
    return r;
}

void frmFertiliz::cmdAceptar_Click()
{
    // a number typed or pasted is kept only when it reads as the number meant: a point typed
    // before three digits may have been meant as a thousands mark (the units of fertiliser
    // follow the answer), anything else that does not read is put to the user; a value still as
    // the line had it is left as it is
    std::vector<std::pair<QLineEdit*, std::optional<QString>>> cajas{{txtDosis, mDosisHa}};
    // The percentages are passed without a former value: the line keeps them only inside joined
    // texts, not box by box.
    for (int k = 1; k <= 3; ++k) cajas.emplace_back(txtNPKoo[k], std::nullopt);
    for (int i = 1; i <= kUltimaFila; ++i) cajas.emplace_back(txtMicro[i], std::nullopt);
    // Density and fertiliser applied are checked only while their frame is shown; otherwise the
    // focus could be sent to a hidden box.
    if (optFertirrig->isChecked()) {
        cajas.emplace_back(txtDensidad, mDensidad);
        cajas.emplace_back(txtAbonoAplic, mAbonoAplic);
    }
    for (const auto& [caja, guardado] : cajas) {
        if (ValorTecleado::CompruebaCaja(caja, guardado)) continue;
        // The first box that fails gets the focus and the window stays open, with no member
        // changed yet.
        caja->setFocus();
        return;
    }
    if (CompruebaRiquezas() != 1) return;
    // From here on nothing can refuse. Writing the members earlier would lose the line's former
    // values, which a second try still compares against.
    mDosisHa = txtDosis->text();
    mRiqNPK = txtNPKoo[1]->text() + QStringLiteral("-") + txtNPKoo[2]->text() + QStringLiteral("-") + txtNPKoo[3]->text();
    mUfN = lblNPKuf[1]->text().trimmed();
    mUfP = lblNPKuf[2]->text().trimmed();
    mUfK = lblNPKuf[3]->text().trimmed();
    mRiqCaMgS = ComponeRiquezas(1, 3);
    mRiqOtros = ComponeRiquezas(4, kUltimaFila);
    mUids = cmbUids->currentText();
    if (optFertirrig->isChecked()) {
        mFRiego = QStringLiteral("Fertirriego");
        mDensidad = txtDensidad->text();
        mAbonoAplic = txtAbonoAplic->text();
    }
    // Set before the window closes, so that closeEvent finds the matter decided and does not ask.
    resultado_ = 1;
    accept();
}

void frmFertiliz::cmdCancelar_Click()
{
    resultado_ = 0;
    // The base version is named on purpose: this class's own reject calls back here and would
    // never end.
    QDialog::reject();
}

void frmFertiliz::reject()
{
    // Esc is "Cancelar".
    cmdCancelar_Click();
}

// Closing the window undecided asks whether to keep the changes. On yes, this close is refused and
// "Aceptar" takes over, so a value that fails its check leaves the window open; on no, it counts
// as cancelled.
void frmFertiliz::closeEvent(QCloseEvent* e)
{
    if (resultado_ == -1) {
        if (ui::MsgBox(QStringLiteral("¿Actualizar los cambios?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes) {
            e->ignore();
            cmdAceptar_Click();
            return;
        }
        resultado_ = 0;
    }
    QDialog::closeEvent(e);
}

// Key presses in the number boxes: Up and Down move between neighbouring element rows and are
// consumed here. Other keys, and the arrows at either end of the column, go on to ValorTecleado,
// whose answer decides whether the box gets them.
bool frmFertiliz::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* caja = qobject_cast<QLineEdit*>(obj);
        auto* tecla = static_cast<QKeyEvent*>(ev);
        if (caja) {
            for (int i = 1; i <= kUltimaFila; ++i) {
                if (caja != txtMicro[i]) continue;
                if (tecla->key() == Qt::Key_Up && i > 1) {
                    txtMicro[i - 1]->setFocus();
                    return true;
                }
                if (tecla->key() == Qt::Key_Down && i < kUltimaFila) {
                    txtMicro[i + 1]->setFocus();
                    return true;
                }
            }
            return ValorTecleado::FiltraEvento(caja, tecla);
        }
    }
    return QDialog::eventFilter(obj, ev);
}
