#include "frmCalibrePatata.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/ValorTecleado.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;

const char* const kCaptions[frmCalibrePatata::NumCalibres] = {"< 25",    "25 - 30", "30 - 35", "35 - 40", "40 - 45",
                                                              "45 - 50", "50 - 55", "55 - 60", "60 - 65", "65 - 70",
                                                              "70 - 75", "75 - 80", "> 80"};

// A boxed cell of the table, at least as wide as a class's column.
QLabel* Recuadro(const QString& texto, const QString& nombre)
{
    auto* l = ui::Nombrado<QLabel>(nombre, texto);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setMinimumWidth(Px(705));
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
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setWindowTitle(QStringLiteral(" Inspección de Calibres"));
    Frame1 = ui::Nombrado<QFrame>(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // the table: a column per class between the titles and the sums, the boxes side by side
    tabla_ = new QGridLayout(Frame1);
    tabla_->setHorizontalSpacing(0);
    tabla_->setContentsMargins(Px(300), Px(300), Px(300), Px(120));

    lblCalibre.push_back(Recuadro(QString(), QStringLiteral("lblCalibre0")));
    tabla_->addWidget(lblCalibre[0], 0, 0);
    auto* plantilla = new QLineEdit(Frame1);   // the template of the boxes: never shown
    plantilla->setObjectName(QStringLiteral("txtCalibre0"));
    plantilla->setAlignment(Qt::AlignRight);
    plantilla->setMaxLength(3);
    plantilla->hide();
    txtCalibre.push_back(plantilla);
    lblPorcent = Recuadro(QStringLiteral("    %"), QStringLiteral("lblPorcent"));
    tabla_->addWidget(lblPorcent, 1, 0);
    lblTotalKg = ui::Nombrado<QLabel>(QStringLiteral("lblTotalKg"), QStringLiteral("No hay dato 'Total Kg Recogidos'"));
    tabla_->setRowMinimumHeight(2, Px(120));
    tabla_->addWidget(lblTotalKg, 3, 0, 1, NumCalibres + 2);
    lblKgXporc.push_back(Recuadro(QString(), QStringLiteral("lblKgXporc0")));
    tabla_->addWidget(lblKgXporc[0], 4, 0);
    lblTPorc = Recuadro(QStringLiteral(" Suma %"), QStringLiteral("lblTPorc"));
    lblvTPorc = Recuadro(QString(), QStringLiteral("lblvTPorc"));
    lblvTPorc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tabla_->addWidget(lblTPorc, 0, NumCalibres + 1);
    tabla_->addWidget(lblvTPorc, 1, NumCalibres + 1);
    lblInfoError = ui::Nombrado<QLabel>(QStringLiteral("lblInfoError"),
                                        QStringLiteral("La suma de porcentajes supera el 100 %"));
    QFont negrita = lblInfoError->font();
    negrita.setBold(true);
    lblInfoError->setFont(negrita);
    Color(lblInfoError, Qt::red);
    lblInfoError->hide();
    tabla_->setRowMinimumHeight(5, Px(120));
    tabla_->addWidget(lblInfoError, 6, 0, 1, NumCalibres + 2);
    // the error line keeps its room: the window does not jump when the sum passes 100
    tabla_->setRowMinimumHeight(6, lblInfoError->sizeHint().height());

    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Guardar y salir"));
    cmdCancelar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Salir sin guardar"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame1);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar}));
    capa->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmCalibrePatata::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCalibrePatata::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

QString frmCalibrePatata::Mostrar(const int& TotalKg, const QString& Calibres)
{
    totalKg_ = TotalKg;
    calibres_ = Calibres;
    Form_Load();
    ui::AplicaDisposicion(this);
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
    lblCalibre[0]->setText(QStringLiteral("    mm"));
    lblKgXporc[0]->setText(QStringLiteral("    Kg"));
    for (int i = 1; i <= NumCalibres; ++i) {
        if (static_cast<int>(txtCalibre.size()) <= i) {
            auto* l = Recuadro(QString(), QStringLiteral("lblCalibre%1").arg(i));
            tabla_->addWidget(l, 0, i);
            lblCalibre.push_back(l);
            auto* t = ui::Nombrado<QLineEdit>(QStringLiteral("txtCalibre%1").arg(i));
            t->setAlignment(Qt::AlignRight);
            // a paste longer than the box is refused and told, never cut to its first digits
            ui::LimitaTecleo(t, 3, QStringLiteral("% Calibre ") + QLatin1String(kCaptions[i - 1]));
            t->setFixedWidth(Px(705));
            t->installEventFilter(this);
            connect(t, &QLineEdit::textChanged, this, &frmCalibrePatata::txtCalibre_Change);
            tabla_->addWidget(t, 1, i);
            txtCalibre.push_back(t);
            auto* k = Recuadro(QString(), QStringLiteral("lblKgXporc%1").arg(i));
            k->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabla_->addWidget(k, 4, i);
            lblKgXporc.push_back(k);
        }
        lblCalibre[static_cast<size_t>(i)]->setText(QLatin1String(kCaptions[i - 1]) + QStringLiteral(" "));
        // a whole percentage of three digits at most, read alike when typed, pasted and accepted
        ValorTecleado::Dato dato;
        dato.rotulo = QStringLiteral("% Calibre ") + QLatin1String(kCaptions[i - 1]);
        dato.entrada = ValorTecleado::Entrada::Entero;
        dato.cifras = 3;
        ValorTecleado::Instala(txtCalibre[static_cast<size_t>(i)], dato);
        txtCalibre[static_cast<size_t>(i)]->setText(mdlValores::CStrSingle(porcentajes_[i]));
    }
}

void frmCalibrePatata::CalculaKg()
{
    if (calculando_) return;   // the "0" put back into a box changes it again
    calculando_ = true;
    long long suma = 0;
    for (int i = 1; i <= NumCalibres; ++i) {
        QLineEdit* t = txtCalibre[static_cast<size_t>(i)];
        // an emptied box reads 0; a text that is no number (pasted) is kept as the user put it,
        // counts 0 here and is put to the user by "Guardar y salir", never turned into 0 unsaid
        if (t->text().trimmed().isEmpty()) t->setText(QStringLiteral("0"));
        const bool numero = mdlValores::IsNumeric(t->text().trimmed());
        const long long p = numero ? std::llrint(mdlValores::Val(t->text())) : 0;   // halves to the even number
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
    for (int i = 1; i <= NumCalibres; ++i)
        if (!ValorTecleado::CompruebaCaja(txtCalibre[static_cast<size_t>(i)])) {
            txtCalibre[static_cast<size_t>(i)]->setFocus();
            return;
        }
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
    // The window asks for no close box; a window manager that draws one anyway closes the
    // window as Esc does, through the cancel button, never leaving a close box that does nothing.
    QDialog::closeEvent(e);
}

bool frmCalibrePatata::eventFilter(QObject* obj, QEvent* ev)
{
    auto* caja = qobject_cast<QLineEdit*>(obj);
    if (caja && ev->type() == QEvent::KeyPress)
        return ValorTecleado::FiltraEvento(caja, static_cast<QKeyEvent*>(ev));
    return QDialog::eventFilter(obj, ev);
}
