/*
 * Builds a small modal form whose rows depend on the kind of datum asked for, and appends what was
 * entered as one new row of the matching table. The constructor makes the fixed parts, and Mostrar
 * picks the kind, lets Form_Load create the boxes and runs the dialog. Clicks reach the boxes
 * through the event filter, which opens a pick list of values under a chosen box; a double click
 * there fills or unlocks that box. Accepting checks that every box has text before it writes.
 */
#include "lists/frmOpenList2.h"

#include <QEvent>
#include <QStringList>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/BDatos.h"
#include "core/ui/CajasBloqueadas.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Disposicion.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"
#include "core/ui/TeclasVentana.h"

frmOpenList2::frmOpenList2(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmOpenList2");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Frame1 = ui::Nombrado<QFrame>("Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->installEventFilter(this);
    // one row per datum: its caption, its box and, under the box being chosen, the pick list
    rejilla_ = new QGridLayout(Frame1);
    rejilla_->setColumnStretch(1, 1);
    rejilla_->setColumnMinimumWidth(1, QFontMetrics(font()).horizontalAdvance(QString(32, QChar('0'))));

    // Index 0 is a hidden placeholder that Form_Load keeps, so box i of the vectors is datum i,
    // counted from 1.
    auto* l0 = ui::Nombrado<QLabel>("lblDato_0");
    l0->setFrameShape(QFrame::Box);
    rejilla_->addWidget(l0, 0, 0);
    l0->hide();
    lblDato.push_back(l0);
    auto* t0 = ui::Nombrado<QLineEdit>("txtDato_0");
    rejilla_->addWidget(t0, 0, 1);
    t0->hide();
    txtDato.push_back(t0);

    lstDato = ui::Nombrado<QListWidget>("lstDato");
    lstDato->setSortingEnabled(true);
    ui::PonFondoCaja(lstDato, QColor(0xFF, 0xFF, 0xE0));
    lstDato->setFixedHeight(QFontMetrics(font()).lineSpacing() * 6 + 6);
    lstDato->hide();

    cmdAceptar = ui::Nombrado<QPushButton>("cmdAceptar", QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Cancelar"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame1);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar}, Qt::AlignHCenter));
    capa->setSizeConstraint(QLayout::SetFixedSize);   // the pick list, when shown, makes room for itself

    connect(lstDato, &QListWidget::itemDoubleClicked, this, &frmOpenList2::lstDato_DblClick);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmOpenList2::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmOpenList2::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
}

// BD must be set before this call, because accepting dereferences it. The rows are created before
// the layout is applied and the dialog runs.
void frmOpenList2::Mostrar(int TipoDato)
{
    tipo_ = TipoDato;
    Form_Load();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
}

// Any kind other than 2 gets the variety form. Titles, columns and chosen flags run in parallel:
// entry i - 1 describes box i, so the three must keep the same length and order.
void frmOpenList2::Form_Load()
{
    if (tipo_ == 2) {
        setWindowTitle(QString::fromUtf8("Nuevo Agente biológico"));
        tabla_ = QStringLiteral("Z_AGENTESBIO2");
        titulos_ = {QStringLiteral("Producto comercial"), QStringLiteral("Empresa"), QStringLiteral("Especie")};
        columnas_ = {QStringLiteral("NomComercial"), QStringLiteral("Empresa"), QStringLiteral("Especie")};
        elegido_ = {false, true, true};
    } else {
        setWindowTitle(QStringLiteral("Nueva Variedad"));
        tabla_ = QStringLiteral("Z_VARIEDADES");
        titulos_ = {QStringLiteral("Especie"), QStringLiteral("Variedad")};
        columnas_ = {QStringLiteral("ESPECIE"), QStringLiteral("VARIEDAD")};
        elegido_ = {true, false};
    }
    n_ = static_cast<int>(titulos_.size());
    // Rows 1..n like the template row, one under another.
    while (static_cast<int>(txtDato.size()) > 1) {
        // Rows of an earlier showing are destroyed down to the placeholder; deleting a widget also
        // takes it out of the grid.
        delete txtDato.back();
        txtDato.pop_back();
        delete lblDato.back();
        lblDato.pop_back();
    }
    for (int i = 1; i <= n_; ++i) {
        auto* l = ui::Nombrado<QLabel>(QString("lblDato_%1").arg(i), titulos_[i - 1]);
        l->setFrameShape(QFrame::Box);
        // Data take the odd grid rows and leave the even ones for the pick list: box 2 sits in row
        // 3 and its list opens in row 4.
        rejilla_->addWidget(l, 2 * i - 1, 0);
        lblDato.push_back(l);
        auto* t = ui::Nombrado<QLineEdit>(QString("txtDato_%1").arg(i));
        t->setReadOnly(elegido_[i - 1]);
        t->installEventFilter(this);
        rejilla_->addWidget(t, 2 * i - 1, 1);
        txtDato.push_back(t);
    }
    lstDato->hide();
    cajaLista_ = 0;
}

// The press is noted but not consumed, so the box still receives it and takes the focus as usual.
bool frmOpenList2::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        if (o == Frame1) {
            Frame1_Click();
        } else {
            for (int i = 1; i < static_cast<int>(txtDato.size()); ++i)
                if (o == txtDato[i]) txtDato_Click(i);
        }
    }
    return QDialog::eventFilter(o, e);
}

// The list is hidden first, so clicking a typed box, or one whose column gives no values, just
// closes the list left open by another box.
void frmOpenList2::txtDato_Click(int Index)
{
    lstDato->hide();
    cajaLista_ = Index;
    if (Index < 1 || Index > n_ || !elegido_[Index - 1] || !BD) return;
    const int n = mdlLeeCombos::LeeValoresColumna(*BD, QStringLiteral("Teclear"), lstDato, tabla_, columnas_[Index - 1],
                                                  QString(), QString());
    if (n <= 0) return;
    // The single list widget is shared by all rows, so it leaves its old cell before being placed
    // under this box.
    rejilla_->removeWidget(lstDato);
    rejilla_->addWidget(lstDato, 2 * Index, 1);
    lstDato->show();
}

void frmOpenList2::lstDato_DblClick(QListWidgetItem* item)
{
    if (!item || cajaLista_ < 1 || cajaLista_ > n_) return;
    QLineEdit* caja = txtDato[cajaLista_];
    const QString texto = item->text();
    if (mdlLeeCombos::EsItemSinDato(texto)) {
        caja->clear();
    } else if (mdlLeeCombos::EsItemTeclearDato(texto)) {
        // Once unlocked, the box stays editable until Form_Load builds the rows again, even if a
        // listed value is picked later.
        caja->setReadOnly(false);
        caja->setFocus();
    } else {
        caja->setText(texto);
    }
    lstDato->hide();
}

void frmOpenList2::Frame1_Click()
{
    lstDato->hide();
}

// Text made only of spaces counts as empty, and the trimmed text is what gets stored.
void frmOpenList2::cmdAceptar_Click()
{
    for (int i = 1; i <= n_; ++i) {
        if (txtDato[i]->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe rellenar todos los datos"));
            return;
        }
    }
    // A failed write is told as every window tells one; the dialog stays open with what was typed.
    QStringList datos;
    for (int i = 1; i <= n_; ++i) datos << txtDato[i]->text().trimmed();
    const QString aviso = QStringLiteral("No se ha podido guardar el dato «") + datos.join(QStringLiteral(" - ")) +
                          QStringLiteral("».");
    const bool guardado = ui::EscribeConAviso(aviso, [&] {
        Recordset rs = BD->AbreDynamic("SELECT * FROM " + tabla_ + " ");
        rs.AddNew();
        for (int i = 1; i <= n_; ++i) rs[columnas_[i - 1]] = txtDato[i]->text().trimmed();
        try {
            rs.Update();
        } catch (const ErrorBD&) {
            // The pending new row is dropped first, then the error is thrown on so that the
            // enclosing call learns of the failure.
            rs.CancelUpdate();
            throw;
        }
        rs.Close();
    });
    if (!guardado) return;
    accept();
}

void frmOpenList2::cmdCancelar_Click()
{
    reject();
}
