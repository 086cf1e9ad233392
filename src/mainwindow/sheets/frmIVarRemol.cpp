/*
 * Edits a main and a secondary variety, their percentages and a list of further varieties, as five
 * texts. Mostrar copies the caller's texts into textos_, loads the lists and boxes, runs the
 * dialog and hands the texts back only after cmdAceptar_Click has accepted them; textos_[i] and
 * txtDVar[i] share the index 1 to 5. A click on box 1 or 3 opens one shared drop list, and
 * destino_ remembers which box it fills. The further varieties live in lstSelecVar, from which box
 * 5 is rebuilt, and elegidas_ holds their upper-case names to detect repeats, so list and set must
 * change together.
 */
#include "frmIVarRemol.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ValorTecleado.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "core/SinError.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;

const QString kAmarillo = QStringLiteral("background-color: #FFFFC0;");

QLabel* Etiqueta(const QString& texto, const char* nombre)
{
    return ui::Nombrado<QLabel>(QLatin1String(nombre), texto);
}

QListWidget* ListaNegrita(const char* nombre)
{
    auto* l = ui::Nombrado<QListWidget>(QLatin1String(nombre));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Alphabetical order ignoring case, as the list control keeps its entries.
void Ordena(QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
    // Names that differ only in case compare as equal, and the stable sort leaves them in the
    // order they were loaded.
    std::stable_sort(t.begin(), t.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // The entries are rebuilt from their texts alone; other item data would be lost here.
    l->clear();
    l->addItems(t);
}

// A blank or non-numeric text counts as 0, so a missing secondary percentage can be added and
// compared like a number.
double Numero(const QString& t)
{
    return mdlValores::IsNumeric(t.trimmed()) ? mdlValores::ANumero(t.trimmed()) : 0.0;
}
}  // namespace

frmIVarRemol::frmIVarRemol(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Introducción Variedades"));
    lbl1 = Etiqueta(QStringLiteral("Variedad principal: "), "lbl1");
    Label4 = Etiqueta(QStringLiteral("% Variedad principal"), "Label4");
    Label1 = Etiqueta(QStringLiteral("Variedad secundaria: "), "Label1");
    Label2 = Etiqueta(QStringLiteral("% Variedad secundaria"), "Label2");
    for (int i = 1; i <= 5; ++i) {
        txtDVar[static_cast<size_t>(i)] = ui::Nombrado<QLineEdit>(QStringLiteral("txtDVar%1").arg(i));
        // A line edit has no clicked signal, so eventFilter catches the mouse press that opens the
        // drop list; it also sees the keys of the percentage boxes.
        txtDVar[static_cast<size_t>(i)]->installEventFilter(this);
    }
    for (int i : {1, 3}) txtDVar[static_cast<size_t>(i)]->setMinimumWidth(Px(3900));
    // Their texts come from the caller or from the lists, not from the keyboard.
    for (int i : {1, 3, 5}) txtDVar[static_cast<size_t>(i)]->setReadOnly(true);
    for (int i : {2, 4}) {
        // a whole percentage of three digits at most, read alike when typed, pasted and accepted
        ValorTecleado::Dato dato;
        dato.rotulo = (i == 2 ? Label4 : Label2)->text();
        dato.entrada = ValorTecleado::Entrada::Entero;
        dato.cifras = 3;
        ValorTecleado::Instala(txtDVar[static_cast<size_t>(i)], dato);
        ui::LimitaTecleo(txtDVar[static_cast<size_t>(i)], 3);
        txtDVar[static_cast<size_t>(i)]->setAlignment(Qt::AlignRight);
        txtDVar[static_cast<size_t>(i)]->setFixedWidth(Px(900));
    }
    cmdOtrasVar = ui::Nombrado<QPushButton>(QStringLiteral("cmdOtrasVar"), QStringLiteral("Otras Variedades..."));

    fraOtras = ui::Nombrado<QGroupBox>(QStringLiteral("fraOtras"), QStringLiteral("Otras Variedades"));
    fraOtras->setStyleSheet(QStringLiteral("QListWidget, QLineEdit, QPushButton {") + kAmarillo + "}");
    lstSelecVar = ListaNegrita("lstSelecVar");
    cmdDel = ui::Nombrado<QPushButton>(QStringLiteral("cmdDel"), QStringLiteral(">"));
    cmdDel->setToolTip(QStringLiteral("Eliminar Variedad"));
    cmdAdd = ui::Nombrado<QPushButton>(QStringLiteral("cmdAdd"), QStringLiteral("<"));
    cmdAdd->setToolTip(QStringLiteral("Añadir Variedad"));
    lstVar[2] = ListaNegrita("lstVar2");
    for (QListWidget* l : {lstSelecVar, lstVar[2]}) l->setMinimumSize(Px(2700), Px(2500));
    for (QPushButton* b : {cmdAdd, cmdDel}) b->setFixedWidth(Px(500));
    // the chosen varieties, the buttons that move one across, the varieties to choose from;
    // under them the chosen ones as one text
    auto* otras = new QGridLayout(fraOtras);
    otras->addWidget(lstSelecVar, 0, 0);
    auto* mueve = new QVBoxLayout;
    mueve->addStretch();
    mueve->addWidget(cmdAdd);
    mueve->addWidget(cmdDel);
    mueve->addStretch();
    otras->addLayout(mueve, 0, 1);
    otras->addWidget(lstVar[2], 0, 2);
    otras->addWidget(txtDVar[5], 1, 0, 1, 3);
    fraOtras->hide();

    // the drop list opens under the box of the variety being chosen
    lstVar[1] = ListaNegrita("lstVar1");
    lstVar[1]->setFixedHeight(Px(1800));
    lstVar[1]->installEventFilter(this);
    lstVar[1]->hide();
    // focus holder only: a flat button of a pixel at the left of the buttons
    cmdDummy = ui::Nombrado<QPushButton>(QStringLiteral("cmdDummy"));
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);
    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));

    // Rows 2 and 5 are left free: txtDVar_Click places the drop list in row 2, under box 1, or in
    // row 5, under box 3.
    rejilla_ = new QGridLayout;
    rejilla_->addWidget(lbl1, 0, 0);
    rejilla_->addWidget(Label4, 0, 1);
    rejilla_->addWidget(txtDVar[1], 1, 0);
    rejilla_->addWidget(txtDVar[2], 1, 1, Qt::AlignLeft);
    rejilla_->addWidget(Label1, 3, 0);
    rejilla_->addWidget(Label2, 3, 1);
    rejilla_->addWidget(txtDVar[3], 4, 0);
    rejilla_->addWidget(txtDVar[4], 4, 1, Qt::AlignLeft);
    rejilla_->setRowMinimumHeight(6, Px(240));
    rejilla_->addWidget(cmdOtrasVar, 7, 0, Qt::AlignLeft);
    rejilla_->addWidget(fraOtras, 8, 0, 1, 2);
    rejilla_->setColumnStretch(0, 1);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(rejilla_);
    capa->addStretch();
    auto* botones = ui::FilaBotones({cmdAceptar, cmdCancelar});
    botones->insertWidget(0, cmdDummy);
    capa->addLayout(botones);
    capa->setSizeConstraint(QLayout::SetFixedSize);   // "Otras Variedades" and the drop list make room

    connect(cmdOtrasVar, &QPushButton::clicked, this, &frmIVarRemol::cmdOtrasVar_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmIVarRemol::cmdAdd_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmIVarRemol::cmdDel_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmIVarRemol::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmIVarRemol::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    connect(lstVar[1], &QListWidget::itemDoubleClicked, this, [this] { lstVar_DblClick(1); });
    connect(lstVar[2], &QListWidget::itemDoubleClicked, this, [this] { lstVar_DblClick(2); });
}

int frmIVarRemol::Mostrar(const QString& Modo, QString& Var1, QString& Porc1, QString& Var2, QString& Porc2,
                          QString& OtrasVar)
{
    modo_ = Modo;
    // The empty first entry keeps textos_[i] in step with txtDVar[i], whose index 0 is unused.
    textos_ = {QString(), Var1, Porc1, Var2, Porc2, OtrasVar};
    Form_Load();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    if (resultado_ != 1) return 0;
    Var1 = textos_[1];
    Porc1 = textos_[2];
    Var2 = textos_[3];
    Porc2 = textos_[4];
    OtrasVar = textos_[5];
    return 1;
}

void frmIVarRemol::Form_Load()
{
    resultado_ = 0;
    CargaVariedades();
}

// Fills both source lists, then the boxes, then the chosen varieties. The boxes must come before
// cmdOtrasVar_Click, which reads the two percentages from them to decide whether the frame may
// open.
void frmIVarRemol::CargaVariedades()
{
    if (modo_ == QLatin1String("DPARC")) txtDVar[1]->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    // Without a database the lists stay as they are and the dialog still opens with the caller's
    // texts.
    if (BD) {
        SinError([&] {
            mdlLeeCombos::LeeListaDatos(*BD, QStringLiteral("Z_DATOS_OPC"), lstVar[1], QStringLiteral("DESCDATO"),
                                        QStringLiteral("TIPOOPC"), QStringLiteral("SIEMBRA"), 2, true, false);
            mdlLeeCombos::LeeListaDatos(*BD, QStringLiteral("Z_DATOS_OPC"), lstVar[2], QStringLiteral("DESCDATO"),
                                        QStringLiteral("TIPOOPC"), QStringLiteral("SIEMBRA"), 2, false, false);
        });
    }
    // An entry starting with "(" sorts ahead of names that start with a letter.
    Ordena(lstVar[1]);
    Ordena(lstVar[2]);
    for (int i = 1; i <= 5; ++i) txtDVar[static_cast<size_t>(i)]->setText(textos_[static_cast<size_t>(i)]);
    elegidas_.clear();
    if (!textos_[5].trimmed().isEmpty()) {
        // If the stored percentages already reach 100, this shows its message and leaves the frame
        // hidden; the names are put in the list in either case.
        cmdOtrasVar_Click();
        // Reverses the join of ComponeOtrasVar: the split is at the comma and trimming removes the
        // blank after it.
        for (const QString& parte : textos_[5].split(QLatin1Char(','))) AgregaElegida(parte.trimmed());
    }
}

// Inserts the name at its alphabetical place, ignoring case, and records it in elegidas_. With
// "Alfa" and "Delta" in the list, "beta" passes the first, stops at the second and goes in at row
// 1. It doesn't look for repeats itself: cmdAdd_Click does that before calling.
void frmIVarRemol::AgregaElegida(const QString& nombre)
{
    elegidas_.insert(nombre.toUpper());
    int pos = 0;
    while (pos < lstSelecVar->count() &&
           QString::compare(lstSelecVar->item(pos)->text(), nombre, Qt::CaseInsensitive) <= 0)
        ++pos;
    lstSelecVar->insertItem(pos, nombre);
}

void frmIVarRemol::txtDVar_Click(int Index)
{
    if (Index == 1 && modo_ == QLatin1String("DPARC")) {
        ui::MsgBox(QStringLiteral("La ") + lbl1->text() + QStringLiteral(" debe modificarse desde la operación Siembra-resiembra"));
        return;
    }
    // eventFilter reports presses on all five boxes, but only the two variety boxes use the drop
    // list.
    if (Index != 1 && Index != 3) return;
    // lstVar_DblClick reads this later to know which box receives the entry.
    destino_ = Index;
    QLineEdit* caja = txtDVar[static_cast<size_t>(Index)];
    // There is one drop list for two boxes, so it leaves its former row before entering the other;
    // on the first click it isn't in the grid yet and the removal does nothing.
    rejilla_->removeWidget(lstVar[1]);
    rejilla_->addWidget(lstVar[1], Index == 1 ? 2 : 5, 0);
    // the entry equal to the box's text, case ignored, or the first one: the search selects it
    mdlStdModulo::BuscaEnLista(true, lstVar[1], caja->text(), 0);
    lstVar[1]->show();
    // as a drop list does, it takes the keys: the arrows move in it, Enter takes the entry
    lstVar[1]->setFocus();
}

// Index 2 is the source of other varieties, where a double click equals the "<" button. Index 1 is
// the drop list, whose current entry goes into box destino_; eventFilter also calls it for Enter.
void frmIVarRemol::lstVar_DblClick(int Index)
{
    if (Index == 2) {
        cmdAdd_Click();
        return;
    }
    // Hidden before the checks, so the list closes even when the entry is refused.
    lstVar[1]->hide();
    QListWidgetItem* item = lstVar[1]->currentItem();
    if (!item || (destino_ != 1 && destino_ != 3)) return;
    const QString t = item->text();
    QLineEdit* caja = txtDVar[static_cast<size_t>(destino_)];
    // The first eight characters are enough to recognise the "no data" entry, which empties the
    // box instead of being copied into it. The percentage beside it isn't touched.
    if (t.left(8) == QLatin1String("(Sin dat")) {
        caja->clear();
        return;
    }
    if (destino_ == 3 && t == txtDVar[1]->text()) {
        ui::MsgBox(QStringLiteral("Variedad repetida"));
        return;
    }
    caja->setText(t);
    // A main variety chosen while its percentage is blank is given 100; a percentage already
    // entered is kept.
    if (destino_ == 1 && txtDVar[2]->text().trimmed().isEmpty()) txtDVar[2]->setText(QStringLiteral("100"));
}

// Opens the frame only while the two percentages leave room for more: 60 and 30 add up to 90 and
// open it, 70 and 30 give 100 and bring up a message. Once open, the frame stays open and the
// button that opened it is gone.
void frmIVarRemol::cmdOtrasVar_Click()
{
    const double suma = Numero(txtDVar[2]->text()) + Numero(txtDVar[4]->text());
    if (suma > 100) {
        ui::MsgBox(QStringLiteral("Los porcentajes de variedad 1ª y 2ª suman más de 100%"));
    } else if (suma == 100) {
        ui::MsgBox(QStringLiteral("Los porcentajes de variedad 1ª y 2ª ya suman 100%"));
    } else {
        fraOtras->show();
        cmdOtrasVar->hide();
    }
}

void frmIVarRemol::cmdAdd_Click()
{
    cmdDummy->setFocus();
    if (txtDVar[3]->text().isEmpty() || txtDVar[1]->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Antes de añadir otras, debe indicar variedad 1ª y 2ª"));
        return;
    }
    QListWidgetItem* item = lstVar[2]->currentItem();
    // The current item of a list needn't be selected, so both are tested before an entry is moved
    // across.
    if (!item || !item->isSelected()) return;
    const QString nombre = item->text();
    if (nombre == txtDVar[3]->text() || nombre == txtDVar[1]->text()) {
        ui::MsgBox(QStringLiteral("Variedad repetida"));
        return;
    }
    // Box 5 may hold 50 characters. The separator is counted even when the box is empty, so a
    // first name may have 48; after a text of 30, a name of 18 still fits and one of 19 is
    // refused.
    if ((txtDVar[5]->text() + QStringLiteral(", ") + nombre).size() > 50) {
        ui::MsgBox(QStringLiteral("No se pueden introducir más variedades"), ui::vbInformation);
        return;
    }
    // The set holds upper-case names, so a variety already chosen is found whatever its case.
    if (elegidas_.contains(nombre.toUpper())) {
        ui::MsgBox(QStringLiteral("Variedad repetida"));
        return;
    }
    AgregaElegida(nombre);
    ComponeOtrasVar();
}

void frmIVarRemol::cmdDel_Click()
{
    cmdDummy->setFocus();
    const int k = lstSelecVar->currentRow();
    if (k < 0 || !lstSelecVar->item(k)->isSelected()) return;
    // The name is read from the item, so it must leave the set before the item is deleted.
    elegidas_.remove(lstSelecVar->item(k)->text().toUpper());
    // takeItem hands the item over to the caller, which has to delete it.
    delete lstSelecVar->takeItem(k);
    // Selects the entry that moved up into row k, or the last one, so that ">" can be pressed
    // again. After deleting row 2 of three entries, two remain and min(2, 1) selects row 1.
    if (lstSelecVar->count() > 0) lstSelecVar->setCurrentRow(std::min(k, lstSelecVar->count() - 1));
    ComponeOtrasVar();
}

// Rewrites box 5 from the list, so after the first addition or removal the names stand in the
// order of the list and not in that of the stored text.
void frmIVarRemol::ComponeOtrasVar()
{
    QStringList t;
    for (int i = 0; i < lstSelecVar->count(); ++i) t << lstSelecVar->item(i)->text();
    txtDVar[5]->setText(t.join(QStringLiteral(", ")));
}

void frmIVarRemol::cmdAceptar_Click()
{
    // Each percentage is checked by itself first; the comparisons below rely on both being
    // readable numbers or blank.
    for (int i : {2, 4})
        if (!ValorTecleado::CompruebaCaja(txtDVar[static_cast<size_t>(i)])) {
            txtDVar[static_cast<size_t>(i)]->setFocus();
            return;
        }
    const QString t1 = txtDVar[1]->text(), t2 = txtDVar[2]->text(), t3 = txtDVar[3]->text(), t4 = txtDVar[4]->text();
    const double p2 = Numero(t2), p4 = Numero(t4);
    // The rules form one chain, so the user is told of the first one broken. 40 and 60 add up to
    // 100 and pass the sum test, but fail the next one because 40 < 60. 60 and 40 pass both, and
    // are refused by the last rule if lstSelecVar has an entry.
    QString mensaje;
    if (t1.trimmed().isEmpty() || t2.trimmed().isEmpty())
        mensaje = QStringLiteral("Debe indicar la variedad principal y %");
    else if (t3.trimmed().isEmpty() && !t4.isEmpty())
        mensaje = QStringLiteral("Ha indicado el % pero no la variedad 2ª");
    else if (!t2.trimmed().isEmpty() && !t4.trimmed().isEmpty() && p2 + p4 > 100)
        mensaje = QStringLiteral("Los porcentajes suman más de 100");
    else if (!t2.trimmed().isEmpty() && !t4.trimmed().isEmpty() && p2 < p4)
        mensaje = QStringLiteral("El % variedad principal debe ser mayor que el de secundaria");
    else if (p2 + p4 == 100 && lstSelecVar->count() > 0)
        mensaje = QStringLiteral("No puede haber 'otras variedades' porque los % de variedad 1ª y 2ª ya suman 100%");
    if (!mensaje.isEmpty()) {
        ui::MsgBox(mensaje);
        return;
    }
    // textos_ is written after the last check, so a refused attempt leaves it unchanged and the
    // dialog open.
    for (int i = 1; i <= 5; ++i) textos_[static_cast<size_t>(i)] = txtDVar[static_cast<size_t>(i)]->text();
    resultado_ = 1;
    done(QDialog::Accepted);
}

// resultado_ is still the 0 set by Form_Load, which makes Mostrar leave the caller's texts alone.
void frmIVarRemol::cmdCancelar_Click() { done(QDialog::Rejected); }

void frmIVarRemol::reject() { cmdCancelar_Click(); }

void frmIVarRemol::mousePressEvent(QMouseEvent* e)
{
    lstVar[1]->hide();   // a click on the window closes the drop list
    QDialog::mousePressEvent(e);
}

bool frmIVarRemol::eventFilter(QObject* obj, QEvent* ev)
{
    // Enter in the drop list takes its entry, as a double click does, and not the dialog's
    // default button
    if (obj == lstVar[1] && ev->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(ev)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            lstVar_DblClick(1);
            // The list has just been hidden, so the focus goes back to the box it was opened for.
            if (destino_ == 1 || destino_ == 3) txtDVar[static_cast<size_t>(destino_)]->setFocus();
            return true;
        }
    }
    for (int i = 1; i <= 5; ++i) {
        QLineEdit* caja = txtDVar[static_cast<size_t>(i)];
        if (obj != caja) continue;
        if (ev->type() == QEvent::MouseButtonPress) {
            // The loop goes on to the base class after this, so the box still receives the press.
            txtDVar_Click(i);
        } else if (ev->type() == QEvent::KeyPress && (i == 2 || i == 4)) {
            return ValorTecleado::FiltraEvento(caja, static_cast<QKeyEvent*>(ev));
        }
    }
    return QDialog::eventFilter(obj, ev);
}
