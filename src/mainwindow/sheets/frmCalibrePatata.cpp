#include "frmCalibrePatata.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"

namespace {
using ui::Px;

const char* const kCaptions[frmCalibrePatata::NumCalibres] = {"< 25",    "25 - 30", "30 - 35", "35 - 40", "40 - 45",
                                                              "45 - 50", "50 - 55", "55 - 60", "60 - 65", "65 - 70",
                                                              "70 - 75", "75 - 80", "> 80"};

QLabel* Recuadro(QWidget* padre, const QString& texto, const QString& nombre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

void Color(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// A double in its shortest decimal form, with the locale's separator.
QString Decimal(double v)
{
    QString t = QString::number(v, 'g', 15);
    t.replace(QLatin1Char('.'), mdlVariables::gSepDecimal);
    return t;
}
}  // namespace

frmCalibrePatata::frmCalibrePatata(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral(" Inspección de Calibres"));
    setFixedSize(Px(11385), Px(3480));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(Px(90), Px(75), Px(11265), Px(2895));

    lblCalibre.push_back(Recuadro(Frame1, QString(), QStringLiteral("lblCalibre0")));
    lblCalibre[0]->setGeometry(Px(300), Px(420), Px(705), Px(300));
    auto* plantilla = new QLineEdit(Frame1);
    plantilla->setObjectName(QStringLiteral("txtCalibre0"));
    plantilla->setAlignment(Qt::AlignRight);
    plantilla->setMaxLength(3);
    plantilla->setGeometry(Px(300), Px(705), Px(705), Px(300));
    plantilla->hide();
    txtCalibre.push_back(plantilla);
    lblPorcent = Recuadro(Frame1, QStringLiteral("    %"), QStringLiteral("lblPorcent"));
    lblPorcent->setGeometry(Px(300), Px(705), Px(705), Px(300));
    lblKgXporc.push_back(Recuadro(Frame1, QString(), QStringLiteral("lblKgXporc0")));
    lblKgXporc[0]->setGeometry(Px(300), Px(1365), Px(705), Px(300));
    lblTotalKg = new QLabel(QStringLiteral("No hay dato 'Total Kg Recogidos'"), Frame1);
    lblTotalKg->setObjectName(QStringLiteral("lblTotalKg"));
    lblTotalKg->setGeometry(Px(300), Px(1110), Px(6000), Px(240));
    lblTPorc = Recuadro(Frame1, QStringLiteral(" Suma %"), QStringLiteral("lblTPorc"));
    lblvTPorc = Recuadro(Frame1, QString(), QStringLiteral("lblvTPorc"));
    lblvTPorc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblInfoError = new QLabel(QStringLiteral("La suma de porcentajes supera el 100 %"), Frame1);
    lblInfoError->setObjectName(QStringLiteral("lblInfoError"));
    lblInfoError->setGeometry(Px(300), Px(2460), Px(6000), Px(300));
    QFont negrita = lblInfoError->font();
    negrita.setBold(true);
    lblInfoError->setFont(negrita);
    Color(lblInfoError, Qt::red);
    lblInfoError->hide();

    cmdAceptar = new QPushButton(QStringLiteral("Guardar y salir"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(Px(8430), Px(3045), Px(1360), Px(360));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("Salir sin guardar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(Px(9945), Px(3045), Px(1360), Px(360));
    connect(cmdAceptar, &QPushButton::clicked, this, &frmCalibrePatata::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCalibrePatata::cmdCancelar_Click);
}

QString frmCalibrePatata::Mostrar(const int& TotalKg, const QString& Calibres)
{
    totalKg_ = TotalKg;
    calibres_ = Calibres;
    Form_Load();
    ui::Ejecuta(*this);
    return resultado_;
}

void frmCalibrePatata::Form_Load()
{
    resultado_.clear();
    for (float& p : porcentajes_) p = 0;
    if (!calibres_.isEmpty()) {
        // Parts past the thirteenth class are ignored.
        const QStringList partes = calibres_.split(QLatin1Char('/'));
        for (int k = 0; k < partes.size() && k < NumCalibres; ++k) {
            const QString t = partes[k].trimmed();
            if (mdlValores::IsNumeric(t)) porcentajes_[k + 1] = static_cast<float>(mdlValores::ANumero(t));
        }
    }
    cargado_ = false;
    CreaCasillas();
    if (totalKg_ > 0)
        lblTotalKg->setText(QStringLiteral("Kg por calibres sobre ") + QString::number(totalKg_) +
                            QStringLiteral(" Kg recogidos:"));
    cargado_ = true;
    CalculaKg();
}

void frmCalibrePatata::CreaCasillas()
{
    const int paso = Px(705 - 15);   // the width of the title column less 15 twips
    const int izq = lblCalibre[0]->x();
    lblCalibre[0]->setText(QStringLiteral("    mm"));
    lblKgXporc[0]->setText(QStringLiteral("    Kg"));
    for (int i = 1; i <= NumCalibres; ++i) {
        const int x = izq + i * paso;
        if (static_cast<int>(txtCalibre.size()) <= i) {
            auto* l = Recuadro(Frame1, QString(), QStringLiteral("lblCalibre%1").arg(i));
            l->setGeometry(x, lblCalibre[0]->y(), lblCalibre[0]->width(), lblCalibre[0]->height());
            l->show();
            lblCalibre.push_back(l);
            auto* t = new QLineEdit(Frame1);
            t->setObjectName(QStringLiteral("txtCalibre%1").arg(i));
            t->setAlignment(Qt::AlignRight);
            t->setMaxLength(3);
            t->setGeometry(x, txtCalibre[0]->y(), txtCalibre[0]->width(), txtCalibre[0]->height());
            t->installEventFilter(this);
            connect(t, &QLineEdit::textChanged, this, &frmCalibrePatata::txtCalibre_Change);
            t->show();
            txtCalibre.push_back(t);
            auto* k = Recuadro(Frame1, QString(), QStringLiteral("lblKgXporc%1").arg(i));
            k->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            k->setGeometry(x, lblKgXporc[0]->y(), lblKgXporc[0]->width(), lblKgXporc[0]->height());
            k->show();
            lblKgXporc.push_back(k);
        }
        lblCalibre[static_cast<size_t>(i)]->setText(QLatin1String(kCaptions[i - 1]) + QStringLiteral(" "));
        txtCalibre[static_cast<size_t>(i)]->setText(mdlValores::CStrSingle(porcentajes_[i]));
    }
    const int x = izq + (NumCalibres + 1) * paso;
    lblTPorc->setGeometry(x, Px(420), lblCalibre[0]->width(), lblCalibre[0]->height());
    lblvTPorc->setGeometry(x, Px(705), lblCalibre[0]->width(), lblCalibre[0]->height());
}

void frmCalibrePatata::CalculaKg()
{
    if (calculando_) return;   // the "0" put back into a box changes it again
    calculando_ = true;
    long long suma = 0;
    for (int i = 1; i <= NumCalibres; ++i) {
        QLineEdit* t = txtCalibre[static_cast<size_t>(i)];
        if (!mdlValores::IsNumeric(t->text().trimmed())) t->setText(QStringLiteral("0"));
        const long long p = std::llrint(mdlValores::Val(t->text()));   // halves to the even number
        Color(t, p <= 0 ? QColor(192, 192, 192) : QColor(255, 0, 0));
        // In 64 bits, so that a large harvest cannot overflow the product.
        const long long producto = p * static_cast<long long>(totalKg_);
        lblKgXporc[static_cast<size_t>(i)]->setText(QStringLiteral(" ") + Decimal(static_cast<double>(producto) / 100.0));
        suma += p;
    }
    lblvTPorc->setText(QStringLiteral(" ") + QString::number(suma));
    Color(lblvTPorc, suma > 100 ? Qt::red : Qt::black);
    lblInfoError->setVisible(suma > 100);
    calculando_ = false;
}

void frmCalibrePatata::txtCalibre_Change()
{
    if (cargado_) CalculaKg();
}

void frmCalibrePatata::cmdAceptar_Click()
{
    QString r = txtCalibre[1]->text();
    for (int i = 2; i <= NumCalibres; ++i) r += QStringLiteral("/ ") + txtCalibre[static_cast<size_t>(i)]->text();
    resultado_ = r;
    done(QDialog::Accepted);
}

void frmCalibrePatata::cmdCancelar_Click()
{
    resultado_ = calibres_;
    done(QDialog::Rejected);
}

void frmCalibrePatata::reject() { cmdCancelar_Click(); }

void frmCalibrePatata::closeEvent(QCloseEvent* e)
{
    // No close box: only the two buttons end the window.
    e->ignore();
}

bool frmCalibrePatata::eventFilter(QObject* obj, QEvent* ev)
{
    auto* caja = qobject_cast<QLineEdit*>(obj);
    if (caja && ev->type() == QEvent::KeyPress)
        return mdlStdModulo::FiltraEventoTecla(caja, static_cast<QKeyEvent*>(ev), [caja](int& k) {
            mdlStdModulo::FiltraTeclaEntero(caja->text(), k, false);
        });
    return QDialog::eventFilter(obj, ev);
}
