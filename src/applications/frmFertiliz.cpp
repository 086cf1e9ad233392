#include "frmFertiliz.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/mdlStdModulo.h"
#include "core/mdlTeclaDecimal.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"

namespace {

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
constexpr int kUltimaFila = 10;

using ui::Px;

QLineEdit* CajaNumero(QWidget* padre, int maximo = 0)
{
    auto* t = new QLineEdit(padre);
    t->setAlignment(Qt::AlignRight);
    ui::LimitaTecleo(t, maximo);   // a longer stored value is shown and kept whole
    return t;
}

QLabel* Etiqueta(const QString& texto, QWidget* padre, int x, int y, int ancho = 0)
{
    auto* l = new QLabel(texto, padre);
    l->move(Px(x), Px(y));
    if (ancho > 0) l->resize(Px(ancho), l->sizeHint().height());
    return l;
}

// Single-precision value rounded to the given decimals, an exact half to the even digit.
float RedondeaPar(float v, int decimales)
{
    const double f = std::pow(10.0, decimales);
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * f) / f);
}

}  // namespace

frmFertiliz::frmFertiliz(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Fertilización: Riqueza"));
    setFixedSize(Px(8205), Px(5235));

    Etiqueta(QStringLiteral("Dosis de producto:"), this, 240, 240);
    txtDosis = CajaNumero(this);
    txtDosis->setObjectName(QStringLiteral("txtDosis"));
    txtDosis->setGeometry(Px(1800), Px(200), Px(1000), Px(300));
    Etiqueta(QStringLiteral("Unidades"), this, 2900, 0);
    cmbUids = new QComboBox(this);
    cmbUids->setObjectName(QStringLiteral("cmbUids"));
    cmbUids->setGeometry(Px(2900), Px(200), Px(1100), Px(315));
    cmbUids->addItem(QStringLiteral("Kg/Ha"), 1);
    cmbUids->addItem(QStringLiteral("L/Ha"), 2);
    cmbUids->setCurrentIndex(-1);

    auto* fraNPK = new QGroupBox(QStringLiteral("Riqueza N-P-K"), this);
    fraNPK->setGeometry(Px(120), Px(720), Px(4950), Px(2600));
    const QStringList cabeceras{QString(), QStringLiteral("N (Nitrogeno)"), QStringLiteral("P (Fosforo)"),
                                QStringLiteral("K (Potasio)")};
    const QStringList uf{QString(), QStringLiteral("U.F.  N"), QStringLiteral("U.F.  P"), QStringLiteral("U.F.  K")};
    auto* lblCalc = Etiqueta(QStringLiteral("Unidades fertilizantes calculadas:"), fraNPK, 120, 1300);
    QFont subr = lblCalc->font();
    subr.setUnderline(true);
    lblCalc->setFont(subr);
    for (int k = 1; k <= 3; ++k) {
        const int x = 120 + (k - 1) * 1600;
        Etiqueta(cabeceras[k], fraNPK, x, 360);
        txtNPKoo[k] = CajaNumero(fraNPK, 4);
        txtNPKoo[k]->setObjectName(QStringLiteral("txtNPKoo%1").arg(k));
        txtNPKoo[k]->setText(QStringLiteral("0"));
        txtNPKoo[k]->setGeometry(Px(x), Px(660), Px(900), Px(300));
        Etiqueta(QStringLiteral("%"), fraNPK, x + 960, 700);
        Etiqueta(uf[k], fraNPK, x, 1700);
        lblNPKuf[k] = new QLabel(QStringLiteral("0 "), fraNPK);
        lblNPKuf[k]->setObjectName(QStringLiteral("lblNPKuf%1").arg(k));
        lblNPKuf[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        lblNPKuf[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblNPKuf[k]->setGeometry(Px(x), Px(2000), Px(1100), Px(300));
    }

    auto* fraMicro = new QGroupBox(QStringLiteral("Riqueza otros elementos"), this);
    fraMicro->setObjectName(QStringLiteral("fraMicro"));
    fraMicro->setGeometry(Px(5250), Px(120), Px(2790), Px(3990));
    txtMicro[0] = CajaNumero(fraMicro, 6);
    txtMicro[0]->setGeometry(Px(135), Px(360), Px(675), Px(300));
    txtMicro[0]->hide();
    lblMicro[0] = new QLabel(fraMicro);
    lblMicro[0]->setGeometry(Px(870), Px(420), Px(1665), Px(240));
    lblMicro[0]->hide();

    optFertirrig = new QCheckBox(QStringLiteral("Fertirrigación"), this);
    optFertirrig->setObjectName(QStringLiteral("optFertirrig"));
    optFertirrig->setGeometry(Px(120), Px(3450), Px(2000), Px(300));
    optFertirrig->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    fraFertirrig = new QFrame(this);
    fraFertirrig->setObjectName(QStringLiteral("fraFertirrig"));
    fraFertirrig->setGeometry(Px(120), Px(3750), Px(5000), Px(1300));
    fraFertirrig->setStyleSheet(QStringLiteral("background-color: #C0FFFF;"));
    Etiqueta(QStringLiteral("Densidad (Kg/L) *"), fraFertirrig, 60, 100);
    txtDensidad = CajaNumero(fraFertirrig);
    txtDensidad->setObjectName(QStringLiteral("txtDensidad"));
    txtDensidad->setGeometry(Px(1900), Px(60), Px(900), Px(300));
    Etiqueta(QStringLiteral("Abono aplicado (Kg) *"), fraFertirrig, 60, 500);
    txtAbonoAplic = CajaNumero(fraFertirrig);
    txtAbonoAplic->setObjectName(QStringLiteral("txtAbonoAplic"));
    txtAbonoAplic->setGeometry(Px(1900), Px(460), Px(900), Px(300));
    Etiqueta(QStringLiteral("(*) Cumplimentar caso de fertirriego con abonos líquidos."), fraFertirrig, 60, 900);
    fraFertirrig->hide();

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(Px(5400), Px(4350), Px(1200), Px(400));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(Px(6750), Px(4350), Px(1200), Px(400));

    connect(cmdAceptar, &QPushButton::clicked, this, &frmFertiliz::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmFertiliz::cmdCancelar_Click);
    connect(txtDosis, &QLineEdit::textChanged, this, &frmFertiliz::txtDosis_Change);
    for (int k = 1; k <= 3; ++k)
        connect(txtNPKoo[k], &QLineEdit::textChanged, this, [this, k] { txtNPKoo_Change(k); });
    connect(optFertirrig, &QCheckBox::toggled, this, &frmFertiliz::optFertirrig_Click);
    for (QLineEdit* t : {txtDosis, txtNPKoo[1], txtNPKoo[2], txtNPKoo[3], txtDensidad, txtAbonoAplic})
        t->installEventFilter(this);
}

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
    resultado_ = -1;
    CreaFilasElementos();
    PresentaRiquezas();
}

void frmFertiliz::CreaFilasElementos()
{
    QWidget* marco = txtMicro[0]->parentWidget();
    const QRect caja = txtMicro[0]->geometry();
    const QRect etiqueta = lblMicro[0]->geometry();
    for (int i = 1; i <= kUltimaFila; ++i) {
        if (txtMicro[i]) continue;   // rows already built
        txtMicro[i] = CajaNumero(marco, 6);
        txtMicro[i]->setObjectName(QStringLiteral("txtMicro%1").arg(i));
        const int top = caja.top() + (i - 1) * caja.height();
        txtMicro[i]->setGeometry(caja.left(), top, caja.width(), caja.height());
        lblMicro[i] = new QLabel(QStringLiteral("%  ") + QLatin1String(kElementos[i].simbolo) + QStringLiteral(" (") +
                                     QString::fromUtf8(kElementos[i].nombre) + QStringLiteral(")"),
                                 marco);
        lblMicro[i]->setObjectName(QStringLiteral("lblMicro%1").arg(i));
        lblMicro[i]->setGeometry(etiqueta.left(), top + Px(60), etiqueta.width(), etiqueta.height());
        txtMicro[i]->installEventFilter(this);
        txtMicro[i]->show();
        lblMicro[i]->show();
    }
}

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
    for (int k = 1; k <= 3 && k <= partes.size(); ++k) riq[k] = partes[k - 1].trimmed();
    if (!mDosisHa.trimmed().isEmpty()) {
        const std::array<QString, 4> uf{QString(), mUfN, mUfP, mUfK};
        for (int k = 1; k <= 3; ++k)
            if (riq[k].isEmpty() && !uf[k].isEmpty()) riq[k] = RiquezaDeUF(mDosisHa, uf[k]);
    }
    for (int k = 1; k <= 3; ++k) txtNPKoo[k]->setText(riq[k]);

    for (const QString& texto : {mRiqCaMgS, mRiqOtros}) {
        for (const QString& item : texto.split(QLatin1Char('/'))) {
            const QString simbolo = item.left(2);
            for (int i = 1; i <= kUltimaFila; ++i)
                if (simbolo == QLatin1String(kElementos[i].simbolo)) txtMicro[i]->setText(item.mid(3));
        }
    }

    if (mFRiego.left(7).toUpper() == QLatin1String("FERTIRR")) {
        optFertirrig->setChecked(true);
        optFertirrig_Click();
        txtDensidad->setText(mDensidad);
        txtAbonoAplic->setText(mAbonoAplic);
    } else if (mFRiego == QLatin1String("---")) {
        optFertirrig->hide();
    }
}

void frmFertiliz::CalculaUF(int k)
{
    const QString dosis = txtDosis->text(), riq = txtNPKoo[k]->text();
    if (!mdlValores::IsNumeric(dosis) || !mdlValores::IsNumeric(riq)) return;
    const float uf = static_cast<float>(mdlValores::ANumero(dosis)) * static_cast<float>(mdlValores::ANumero(riq)) / 100.0f;
    lblNPKuf[k]->setText(mdlValores::CStrSingle(RedondeaPar(uf, 2)) + QStringLiteral(" "));
}

QString frmFertiliz::RiquezaDeUF(const QString& dosis, const QString& uf)
{
    float p = 0;
    if (mdlValores::IsNumeric(dosis) && mdlValores::IsNumeric(uf)) {
        const float d = static_cast<float>(mdlValores::ANumero(dosis));
        if (d == 0.0f) return {};
        p = static_cast<float>(mdlValores::ANumero(uf)) * 100.0f / d;
    }
    if (!std::isfinite(p) || p > 100.0f) return {};
    const QString decimal = mdlValores::CStrSingle(RedondeaPar(p, 1));
    if (decimal.endsWith(mdlVariables::gSepDecimal + QStringLiteral("5"))) return decimal;
    return mdlValores::CStrSingle(RedondeaPar(p, 0));
}

void frmFertiliz::txtDosis_Change()
{
    if (txtDosis->text().trimmed().isEmpty())
        for (int k = 1; k <= 3; ++k) lblNPKuf[k]->setText(QString());
    for (int k = 1; k <= 3; ++k) CalculaUF(k);
}

void frmFertiliz::txtNPKoo_Change(int Index)
{
    if (txtDosis->text().trimmed().isEmpty()) return;
    if (txtNPKoo[Index]->text().trimmed().isEmpty())
        lblNPKuf[Index]->setText(QString());
    else
        CalculaUF(Index);
}

void frmFertiliz::optFertirrig_Click() { fraFertirrig->setVisible(optFertirrig->isChecked()); }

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
            txtNPKoo[k]->setText(QStringLiteral("0"));
        }
    }
    for (int k = 1; k <= 3; ++k) suma += mdlValores::ANumero(txtNPKoo[k]->text());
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
    if (CompruebaRiquezas() != 1) return;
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
    resultado_ = 1;
    accept();
}

void frmFertiliz::cmdCancelar_Click()
{
    resultado_ = 0;
    QDialog::reject();
}

void frmFertiliz::reject()
{
    // Esc is "Cancelar".
    cmdCancelar_Click();
}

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
            return mdlStdModulo::FiltraEventoTecla(
                caja, tecla, [caja](int& k) { mdlStdModulo::FiltraTeclaDecimal(caja, k, false); });
        }
    }
    return QDialog::eventFilter(obj, ev);
}
