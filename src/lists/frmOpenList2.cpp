#include "lists/frmOpenList2.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/BDatos.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "lists/mdlLeeCombos.h"

namespace {
using ui::Px;
}

frmOpenList2::frmOpenList2(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmOpenList2");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(6000), Px(2900));
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(Px(120), Px(60), Px(5760), Px(1500));
    Frame1->installEventFilter(this);

    auto* l0 = new QLabel(Frame1);
    l0->setObjectName("lblDato_0");
    l0->setFrameShape(QFrame::Box);
    l0->setGeometry(Px(120), Px(240), Px(2000), Px(285));
    l0->hide();
    lblDato.push_back(l0);
    auto* t0 = new QLineEdit(Frame1);
    t0->setObjectName("txtDato_0");
    t0->setGeometry(Px(2160), Px(240), Px(3480), Px(285));
    t0->hide();
    txtDato.push_back(t0);

    lstDato = new QListWidget(Frame1);
    lstDato->setObjectName("lstDato");
    lstDato->setSortingEnabled(true);
    lstDato->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
    lstDato->setGeometry(Px(2160), Px(540), Px(3480), Px(900));
    lstDato->hide();

    cmdAceptar = new QPushButton("Aceptar", this);
    cmdAceptar->setObjectName("cmdAceptar");
    cmdAceptar->setDefault(true);
    cmdAceptar->setGeometry(Px(1560), Px(1900), Px(1300), Px(420));
    cmdCancelar = new QPushButton("Cancelar", this);
    cmdCancelar->setObjectName("cmdCancelar");
    cmdCancelar->setGeometry(Px(3060), Px(1900), Px(1300), Px(420));

    connect(lstDato, &QListWidget::itemDoubleClicked, this, &frmOpenList2::lstDato_DblClick);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmOpenList2::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmOpenList2::cmdCancelar_Click);
}

void frmOpenList2::Mostrar(int TipoDato)
{
    tipo_ = TipoDato;
    Form_Load();
    ui::Ejecuta(*this);
}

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
    // Rows 1..n made from the template row, 300 twips apart.
    while (static_cast<int>(txtDato.size()) > 1) {
        delete txtDato.back();
        txtDato.pop_back();
        delete lblDato.back();
        lblDato.pop_back();
    }
    for (int i = 1; i <= n_; ++i) {
        auto* l = new QLabel(titulos_[i - 1], Frame1);
        l->setObjectName(QString("lblDato_%1").arg(i));
        l->setFrameShape(QFrame::Box);
        l->setGeometry(lblDato[0]->geometry().translated(0, Px(i * 300)));
        l->show();
        lblDato.push_back(l);
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QString("txtDato_%1").arg(i));
        t->setGeometry(txtDato[0]->geometry().translated(0, Px(i * 300)));
        t->setReadOnly(elegido_[i - 1]);
        t->installEventFilter(this);
        t->show();
        txtDato.push_back(t);
    }
    lstDato->raise();
    lstDato->hide();
    cajaLista_ = 0;
}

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

void frmOpenList2::txtDato_Click(int Index)
{
    lstDato->hide();
    cajaLista_ = Index;
    if (Index < 1 || Index > n_ || !elegido_[Index - 1] || !BD) return;
    const int n = mdlLeeCombos::LeeValoresColumna(*BD, QStringLiteral("Teclear"), lstDato, tabla_, columnas_[Index - 1],
                                                  QString(), QString());
    if (n <= 0) return;
    lstDato->move(lstDato->x(), txtDato[Index]->y() + txtDato[Index]->height());
    lstDato->show();
    lstDato->raise();
}

void frmOpenList2::lstDato_DblClick(QListWidgetItem* item)
{
    if (!item || cajaLista_ < 1 || cajaLista_ > n_) return;
    QLineEdit* caja = txtDato[cajaLista_];
    const QString texto = item->text();
    if (mdlLeeCombos::EsItemSinDato(texto)) {
        caja->clear();
    } else if (mdlLeeCombos::EsItemTeclearDato(texto)) {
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

void frmOpenList2::cmdAceptar_Click()
{
    for (int i = 1; i <= n_; ++i) {
        if (txtDato[i]->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Debe rellenar todos los datos"));
            return;
        }
    }
    try {
        Recordset rs = BD->AbreDynamic("SELECT * FROM " + tabla_ + " ");
        rs.AddNew();
        for (int i = 1; i <= n_; ++i) rs[columnas_[i - 1]] = txtDato[i]->text().trimmed();
        try {
            rs.Update();
        } catch (const ErrorBD&) {
            rs.CancelUpdate();
            throw;
        }
        rs.Close();
    } catch (const ErrorBD&) {
        ui::MsgBox(QStringLiteral("No se ha podido guardar el dato"));
        return;
    }
    accept();
}

void frmOpenList2::cmdCancelar_Click()
{
    reject();
}
