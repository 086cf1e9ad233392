#include "frmFenologia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"

namespace {
using ui::Px;
constexpr int kPasoEstado = 240;   // twips between state boxes
}  // namespace

void CasillaEstado::mouseReleaseEvent(QMouseEvent* e)
{
    QCheckBox::mouseReleaseEvent(e);
    if (alSoltar) alSoltar();
}

frmFenologia::frmFenologia(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Estado fenológico"));
    setFixedSize(Px(5385), Px(7245));
    Frame1 = new QGroupBox(QStringLiteral("Estado dominante o más abundante"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Px(75), Px(60), Px(5250), Px(975));
    cmbEstados = new QComboBox(Frame1);
    cmbEstados->setObjectName(QStringLiteral("cmbEstados"));
    cmbEstados->setGeometry(Px(225), Px(390), Px(4770), Px(315));
    cmbEstados->setBackgroundRole(QPalette::Light);

    fraPres = new QGroupBox(QStringLiteral("Estados presentes"), this);
    fraPres->setObjectName(QStringLiteral("fraPres"));
    fraPres->setGeometry(Px(75), Px(1080), Px(5250), Px(5730));
    auto* plantilla = new CasillaEstado(fraPres);
    plantilla->setObjectName(QStringLiteral("chkEstado0"));
    plantilla->setGeometry(Px(225), Px(435), Px(4755), Px(225));
    plantilla->hide();
    chkEstado.push_back(plantilla);
    Label1 = new QLabel(QStringLiteral("Marcar el primero y el último de los estados presentes"), fraPres);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(Px(120), Px(5385));

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(Px(3060), Px(6855), Px(1005), Px(360));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(Px(4320), Px(6855), Px(1005), Px(360));

    connect(cmbEstados, &QComboBox::currentIndexChanged, this, &frmFenologia::cmbEstados_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmFenologia::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmFenologia::cmdCancelar_Click);
}

int frmFenologia::Mostrar(const QString& Modo, QString& EstadoF)
{
    modo_ = Modo;
    estadoF_ = EstadoF;
    aceptado_ = 0;
    cambiado_ = false;
    numEstados_ = mdlVariables::gNumEstadosF;
    if (!PreparaEstados()) return 0;
    MuestraEstadoF(estadoF_);
    ui::Ejecuta(*this);
    if (aceptado_ != 1) return 0;
    EstadoF = estadoF_;
    return 1;
}

CasillaEstado* frmFenologia::CreaCasilla(int n, const QString& caption)
{
    const QRect g = chkEstado[0]->geometry();
    auto* c = new CasillaEstado(caption, fraPres);
    c->setObjectName(QStringLiteral("chkEstado%1").arg(n));
    c->setGeometry(g.left(), g.top() + Px((n - 1) * kPasoEstado), g.width(), g.height());
    c->alSoltar = [this, n] { chkEstado_MouseUp(n); };
    c->show();
    return c;
}

int frmFenologia::LeeEstadosF()
{
    {
        const QSignalBlocker bloqueo(cmbEstados);
        cmbEstados->clear();
        cmbEstados->addItem(QStringLiteral("  Sin dato"), 0);
        cmbEstados->setCurrentIndex(-1);
    }
    if (numEstados_ <= 0) return 0;
    Recordset rs;
    int resultado = 0;
    try {
        rs = mdlVariables::gBDAux().AbreStatic(
            QStringLiteral("SELECT * FROM X_ELABORADOS WHERE TIPOMUESTREO = 'F' ORDER BY CODDATO "));
        int ultimo = 0;
        while (true) {
            if (ultimo >= numEstados_) {
                resultado = 1;
                break;
            }
            if (rs.Eof()) break;   // rows ran out before the last state
            const QString cod = mdlValores::CStr(rs["CODDATO"].Value());
            const int n = static_cast<int>(mdlValores::Val(cod.right(2)));
            // The n-th row must be state n: a gap, a repeat or a number out of range fails.
            if (n != ultimo + 1) break;
            const QString desc = mdlValores::CStr(rs["DESCDATO"].Value());
            const QSignalBlocker bloqueo(cmbEstados);
            cmbEstados->addItem(desc, n);
            chkEstado.push_back(CreaCasilla(n, desc));
            ultimo = n;
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        resultado = 0;
    }
    SinErrorBD([&] { if (rs.Abierto()) rs.Close(); });
    return resultado;
}

bool frmFenologia::PreparaEstados()
{
    if (LeeEstadosF() == 1) return true;
    ui::MsgBox(QStringLiteral("Error al leer estados fenológicos"), ui::vbExclamation);
    return false;
}

void frmFenologia::MuestraEstadoF(const QString& texto)
{
    for (int n = 1; n <= numEstados_ && n <= texto.size(); ++n) {
        const QChar c = texto.at(n - 1);
        if (c >= QLatin1Char('1')) chkEstado[static_cast<size_t>(n)]->setChecked(true);
        if (c > QLatin1Char('1')) cmbEstados->setCurrentIndex(n);
    }
    RellenaIntervalo();
}

void frmFenologia::RellenaIntervalo()
{
    int primero = 0, ultimo = 0;
    for (int n = 1; n <= numEstados_; ++n)
        if (chkEstado[static_cast<size_t>(n)]->isChecked()) {
            primero = n;
            break;
        }
    if (primero == 0) return;
    for (int n = numEstados_; n >= 1; --n)
        if (chkEstado[static_cast<size_t>(n)]->isChecked()) {
            ultimo = n;
            break;
        }
    for (int n = primero; n <= ultimo; ++n) chkEstado[static_cast<size_t>(n)]->setChecked(true);
}

void frmFenologia::chkEstado_MouseUp(int /*Index*/)
{
    RellenaIntervalo();
    cambiado_ = true;
}

void frmFenologia::cmbEstados_Click()
{
    const int k = cmbEstados->currentIndex();
    if (k > 0 && k <= numEstados_) chkEstado[static_cast<size_t>(k)]->setChecked(true);
    cambiado_ = true;
}

QString frmFenologia::ComponeEstadoF()
{
    const int k = cmbEstados->currentIndex();
    if (k > 0 && !chkEstado[static_cast<size_t>(k)]->isChecked()) {
        ui::MsgBox(QStringLiteral("El estado dominante seleccionado no está en el intervalo de estados presentes"),
                   ui::vbExclamation);
        return {};
    }
    if (k <= 0) {
        if (modo_ == QLatin1String("VESO")) {
            QPalette antes = cmbEstados->palette();
            QPalette rojo = antes;
            rojo.setColor(QPalette::Base, Qt::red);
            rojo.setColor(QPalette::Button, Qt::red);
            cmbEstados->setPalette(rojo);
            ui::MsgBox(QStringLiteral("Debe indicar el estado dominante"), ui::vbExclamation);
            cmbEstados->setPalette(antes);
            return {};
        }
        if (ui::MsgBox(QStringLiteral("No ha indicado el estado dominante. ¿Continuar de todos modos?"), ui::vbYesNo) ==
            ui::vbNo)
            return {};
    }
    QString texto;
    int marcados = 0;
    for (int n = 1; n <= numEstados_; ++n) {
        const bool m = chkEstado[static_cast<size_t>(n)]->isChecked();
        texto += m ? QLatin1Char('1') : QLatin1Char('0');
        if (m) ++marcados;
    }
    if (marcados == 0 &&
        ui::MsgBox(QStringLiteral("No hay marcado ningún estado. ¿Continuar de todos modos?"), ui::vbYesNo) == ui::vbNo)
        return {};
    if (k > 0) texto[k - 1] = QLatin1Char('2');
    return texto;
}

void frmFenologia::cmdAceptar_Click()
{
    const QString texto = ComponeEstadoF();
    if (texto.size() != numEstados_ || numEstados_ == 0) return;
    estadoF_ = texto;
    aceptado_ = 1;
    cambiado_ = false;
    done(QDialog::Accepted);
}

void frmFenologia::cmdCancelar_Click()
{
    aceptado_ = 0;
    cambiado_ = false;
    done(QDialog::Rejected);
}

void frmFenologia::reject() { cmdCancelar_Click(); }

void frmFenologia::closeEvent(QCloseEvent* e)
{
    e->ignore();
    if (cambiado_) {
        if (ui::MsgBox(QStringLiteral("¿Actualizar los cambios?"), ui::vbYesNo) == ui::vbYes) {
            cmdAceptar_Click();   // closes with the new text, or stays open when it is refused
            return;
        }
    }
    aceptado_ = 0;
    done(QDialog::Rejected);
}
