#include "parcels/frmCodigo.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/BDatos.h"
#include "core/SinError.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "lists/ControlLista.h"
#include "lists/mdlLeeCombos.h"

using mdlVariables::gCultivo;

namespace {
const QString kCaption = QStringLiteral("Introducción Código para ");

// Widths of the land-register boxes 1..5 (cadastral municipality, polygon, parcel, enclosure,
// sub-enclosure).
constexpr int kAncho[6] = {0, 3, 3, 5, 2, 2};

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

frmCodigo::frmCodigo(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(kCaption);

    fraCodigo = ui::Crea<QGroupBox>(this, "fraCodigo", 120, 120, 6060, 3300, QStringLiteral("Código Parcela"));
    optModoCodigo = {nullptr,
                     ui::Crea<QRadioButton>(fraCodigo, "optModoCodigo_1", 240, 300, 5640, 255,
                                            QStringLiteral("Código recinto sigpac (el de mayor superficie)")),
                     ui::Crea<QRadioButton>(fraCodigo, "optModoCodigo_2", 240, 600, 5640, 255,
                                            QStringLiteral("Otro código"))};
    optModoCodigo[1]->setChecked(true);

    // land-register parts
    fraTipoCodigo = {nullptr, ui::Crea<QFrame>(fraCodigo, "fraTipoCodigo_1", 60, 930, 5940, 2310),
                     ui::Crea<QFrame>(fraCodigo, "fraTipoCodigo_2", 60, 930, 5940, 2310)};
    QFrame* f1 = fraTipoCodigo[1];
    // each box stands under its caption, the columns as wide as the captions need
    const int izq[6] = {0, 120, 1260, 2220, 3300, 4140};
    const int ancho[6] = {0, 600, 600, 900, 480, 480};
    const char* rotulos[6] = {"", "Municipio*", "Polígono", "Parcela", "Recinto", "Subrecinto**"};
    txtCod = {nullptr};
    for (int i = 1; i <= 5; ++i) {
        auto* e = ui::Etiqueta(f1, QString("lblCod_%1").arg(i), QString::fromUtf8(rotulos[i]), izq[i], 0, ancho[i],
                               225);
        ui::AjustaAncho(e);
        auto* t = ui::Crea<QLineEdit>(f1, QString("txtCod_%1").arg(i), izq[i], 240, ancho[i], 315);
        ui::LimitaTecleo(t, kAncho[i]);
        t->installEventFilter(this);
        txtCod.push_back(t);
        connect(t, &QLineEdit::textEdited, this, [this, i] { txtCod_Change(i); });
        if (i < 5) {
            const int hueco = izq[i + 1] - (izq[i] + ancho[i]);
            auto* g = Negrita(ui::Etiqueta(f1, QString("lblGuion_%1").arg(i), QStringLiteral("-"),
                                           izq[i] + ancho[i] + (hueco - 120) / 2, 270, 120, 255));
            g->setAlignment(Qt::AlignCenter);
        }
    }
    txtCod[1]->setEnabled(false);
    lblCiclo = ui::Etiqueta(f1, "lblCiclo", QStringLiteral("Ciclo: "), 120, 1005, 600, 255);
    ui::AjustaAncho(lblCiclo);
    cmbCiclo = ui::Crea<QComboBox>(f1, "cmbCiclo", 900, 960, 1500, 315);
    for (int c = 1; c <= 3; ++c) cmbCiclo->addItem(QString("Ciclo-%1").arg(c), c);
    cmbCiclo->setCurrentIndex(-1);
    lblCiclo->hide();
    cmbCiclo->hide();
    ui::AjustaAncho(ui::Etiqueta(f1, "lblNotaMunicipio", QStringLiteral("(*) Código catastral del Municipio"), 120,
                                 660, 5700, 225));
    Label6 = ui::Etiqueta(f1, "Label6", QString(), 120, 1395, 5700, 900);
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // free code
    QFrame* f2 = fraTipoCodigo[2];
    ui::AjustaAncho(ui::Etiqueta(f2, "lblOtroCod", QStringLiteral("Código Parcela (1)"), 120, 0, 1800, 225));
    txtOtroCod = ui::Crea<QLineEdit>(f2, "txtOtroCod", 120, 240, 1800, 315);
    ui::LimitaTecleo(txtOtroCod, 9);
    connect(txtOtroCod, &QLineEdit::textEdited, this, [this](const QString& t) {
        // what the user types goes in as capitals
        const QString mayus = t.toUpper();
        if (mayus == t) return;
        const int pos = txtOtroCod->cursorPosition();
        txtOtroCod->setText(mayus);
        txtOtroCod->setCursorPosition(pos);
    });
    auto* nota = ui::Etiqueta(f2, "lblNotaOtroCod",
                              QStringLiteral("(1) Maximo 9 dígitos. Pueden ser letras y/o números."), 120, 660, 5700,
                              225);
    ui::AjustaAncho(nota);
    // vegetables: the notebooks and treatment orders list the land-register parcels only
    lblAvisoOtroCod = ui::Etiqueta(f2, "lblAvisoOtroCod", kAvisoOtroCodigo, 120, 1020, 5700, 900);
    lblAvisoOtroCod->setWordWrap(true);
    lblAvisoOtroCod->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAvisoOtroCod->setStyleSheet(QStringLiteral("color: #a00000;"));
    lblAvisoOtroCod->setVisible(EsHorticolas());
    f2->hide();

    // municipality
    fraTermino = ui::Crea<QGroupBox>(this, "fraTermino", 120, 3540, 6060, 1500, QStringLiteral("Municipio"));
    optModifTermino = {ui::Crea<QRadioButton>(fraTermino, "optModifTermino_0", 240, 300, 5640, 255,
                                              QStringLiteral("Mantener en el Municipio actual")),
                       ui::Crea<QRadioButton>(fraTermino, "optModifTermino_1", 240, 600, 5640, 255,
                                              QStringLiteral("Incluir parcela en otro Municipio"))};
    lblTermino = ui::Etiqueta(fraTermino, "lblTermino", QStringLiteral("Nuevo Municipio: "), 240, 1020, 1560, 255);
    ui::AjustaAncho(lblTermino);
    cmbTerminos = ui::Crea<QComboBox>(fraTermino, "cmbTerminos", 1860, 975, 3960, 315);
    if (lblTermino->geometry().right() >= cmbTerminos->x()) {
        const int dx = lblTermino->geometry().right() + 4 - cmbTerminos->x();
        cmbTerminos->setGeometry(cmbTerminos->x() + dx, cmbTerminos->y(), cmbTerminos->width() - dx, cmbTerminos->height());
    }

    cmdAceptar = ui::Boton(this, "cmdAceptar", QStringLiteral("Aceptar"), 1560, 5160, 1400, 375);
    cmdCancelar = ui::Boton(this, "cmdCancelar", QStringLiteral("Cancelar"), 3060, 5160, 1400, 375);
    cmdAyuda = ui::Boton(this, "cmdAyuda", QStringLiteral("Ayuda"), 4560, 5160, 1400, 375);
    cmdAceptar->setDefault(true);
    cmdAceptar->setAutoDefault(true);
    cmdCancelar->setAutoDefault(false);
    cmdAyuda->setAutoDefault(false);
    setFixedSize(ui::Px(6300), ui::Px(5160 + 375 + 475));

    for (int i = 1; i <= 2; ++i)
        connect(optModoCodigo[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optModoCodigo_Click(i); });
    for (int i = 0; i <= 1; ++i)
        connect(optModifTermino[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { optModifTermino_Click(i); });
    connect(cmbTerminos, &QComboBox::currentIndexChanged, this, [this] { cmbTerminos_Click(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });

    Form_Load();
}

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
    ui::Ejecuta(*this);
    if (resultado_ == QLatin1String("0")) return {};
    DevCodTerm = modoTermino_ == 1 ? codTermino_ : QString();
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

    if (prov_.isEmpty()) {
        fraTermino->hide();
        const int arriba = 120 + 3300 + 135;
        ui::PonGeometria(cmdAceptar, 1560, arriba, 1400, 375);
        ui::PonGeometria(cmdCancelar, 3060, arriba, 1400, 375);
        ui::PonGeometria(cmdAyuda, 4560, arriba, 1400, 375);
        setFixedSize(ui::Px(6300), ui::Px(arriba + 375 + 475));
    } else {
        fraTermino->show();
        ui::PonGeometria(cmdAceptar, 1560, 5160, 1400, 375);
        ui::PonGeometria(cmdCancelar, 3060, 5160, 1400, 375);
        ui::PonGeometria(cmdAyuda, 4560, 5160, 1400, 375);
        setFixedSize(ui::Px(6300), ui::Px(5160 + 375 + 475));
    }

    for (int i = 1; i <= 5; ++i) txtCod[static_cast<size_t>(i)]->clear();
    txtOtroCod->clear();
    txtCod[1]->setText(oldCodTCat_);

    if (titulo_ == 1) {
        optModoCodigo[1]->setChecked(true);
        optModoCodigo_Click(1);
        cmbCiclo->setCurrentIndex(0);
    } else if (titulo_ == 2 || titulo_ == 3) {
        if (!oldCodTCat_.isEmpty() && oldCodTCat_ != QLatin1String("-")) {
            optModoCodigo[1]->setChecked(true);
            optModoCodigo_Click(1);
            txtCod[1]->setText(oldCodTCat_);
            txtCod[2]->setText(oldCodParc_.mid(0, 3));
            txtCod[3]->setText(oldCodParc_.mid(4, 5));
            txtCod[4]->setText(oldCodParc_.mid(10, 2));
            txtCod[5]->setText(oldCodParc_.mid(13).left(kAncho[5]));
            cmbCiclo->setCurrentIndex(-1);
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
            const QSignalBlocker bloqueo(cmbTerminos);
            cmbTerminos->clear();
            if (BDc) SinErrorBD([&] { mdlLeeCombos::LeeTerminos(*BDc, cmbTerminos, codProv_, false); });
            mdlLeeCombos::OrdenaPorNombre(cmbTerminos);
        }
        int k = -1;
        for (int i = 0; i < cmbTerminos->count() && k < 0; ++i)
            if (cmbTerminos->itemText(i).compare(term_, Qt::CaseInsensitive) == 0) k = i;
        if (k < 0 && cmbTerminos->count() > 0) k = 0;
        cmbTerminos->setCurrentIndex(k);
        if (k >= 0) cmbTerminos_Click();   // the selection is made even when the index was already k
    }

    optModifTermino[0]->setChecked(true);
    optModifTermino_Click(0);
    if (EsHorticolas()) {
        lblCiclo->show();
        cmbCiclo->show();
    }
}

void frmCodigo::optModoCodigo_Click(int Index)
{
    if (Index != modoCodigo_) {
        fraTipoCodigo[static_cast<size_t>(Index)]->show();
        fraTipoCodigo[static_cast<size_t>(modoCodigo_)]->hide();
        modoCodigo_ = Index;
    }
}

void frmCodigo::optModifTermino_Click(int Index)
{
    modoTermino_ = Index;
    cmbTerminos->setEnabled(Index != 0);
}

void frmCodigo::cmbTerminos_Click()
{
    const int k = cmbTerminos->currentIndex();
    if (k < 0) return;
    codTermino_ = mdlStdModulo::RellenaCeros(cmbTerminos->itemData(k).toInt(), 3);
    txtCod[1]->setText(codTermino_);
    QApplication::processEvents();
}

bool frmCodigo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        // the number boxes take digits and Backspace only; the sub-enclosure takes anything
        for (int i = 1; i <= 4; ++i) {
            if (o != txtCod[static_cast<size_t>(i)]) continue;
            const auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            if (k->key() == Qt::Key_Backspace) return false;
            if (t.isEmpty() || !t.at(0).isPrint()) return false;   // moves, Tab, Enter and Esc work as usual
            if (t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')) return false;
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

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

int frmCodigo::ComponeCodigo()
{
    if (modoCodigo_ == 2) {
        if (txtOtroCod->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe introducir un código"), ui::vbExclamation);
            return 0;
        }
        newCodTCat_.clear();
        newCodParc_ = txtOtroCod->text();
        return 1;
    }
    for (int i = 1; i <= 4; ++i) {
        QLineEdit* t = txtCod[static_cast<size_t>(i)];
        if (t->text().isEmpty()) {
            ui::MsgBox(mdlStdModulo::LeeLiteral("CODERR01"), ui::vbInformation);
            return 0;
        }
        if (t->text().length() < 5) {
            const int n = static_cast<int>(mdlValores::Val(t->text()));
            t->setText(mdlStdModulo::RellenaCeros(n, kAncho[i]));
        }
    }
    newCodTCat_ = txtCod[1]->text();
    QString sub = txtCod[5]->text();
    if (EsHorticolas()) {
        if (sub.length() == 1)
            sub = "0" + sub;
        else if (sub.isEmpty())
            sub = QStringLiteral("00");
        txtCod[5]->setText(sub);
    }
    newCodParc_ = txtCod[2]->text() + "-" + txtCod[3]->text() + "-" + txtCod[4]->text();
    if (!sub.trimmed().isEmpty()) newCodParc_ += "-" + sub;
    if (EsHorticolas() && cmbCiclo->currentIndex() >= 0) newCodParc_ += QString::number(cmbCiclo->currentIndex() + 1);
    return 1;
}
