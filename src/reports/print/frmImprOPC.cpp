/*
 * Copies the operations grid of the main window into a list of its own and prints it with two
 * titles and a foot the user can edit. Mostrar stores the texts for the title, Form_Load builds
 * columns, column boxes and rows from the grid, and the window opens after that. Boxes and list
 * share one numbering, box k standing for list column k + 1; unticking a box hides its column,
 * which keeps it off the paper.
 */
#include "reports/print/frmImprOPC.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

#include "core/SinError.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "core/ui/ValoresLargos.h"
#include "mainwindow/shell/frmMain.h"
#include "reports/print/mdlListaImpresa.h"

using namespace mdlVariables;

namespace {
constexpr int kAnchoMarco = 3800;   // the least width of the column choice

// Appends one column at the right end, so the order of the calls sets the column indexes the other
// methods count on. The key is kept in the header item's user data.
void AnadeColumna(QTreeWidget* l, const QString& titulo, const QString& clave, int ancho)
{
    const int col = l->columnCount();
    l->setColumnCount(col + 1);
    l->headerItem()->setText(col, titulo);
    l->headerItem()->setData(col, Qt::UserRole, clave);
    l->setColumnWidth(col, ui::Px(ancho));
}
}  // namespace

// The list leaves the constructor without columns and with only the template box; the rest depends
// on the grid and is added by CargaRejillaOperacion. The main window is kept by reference and must
// outlive the dialog.
frmImprOPC::frmImprOPC(frmMain& principal) : QDialog(&principal), principal_(principal)
{
    using ui::Nombrado;
    setObjectName("frmImprOPC");
    setWindowTitle(QStringLiteral("Imprimir operación"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    txtTitulo = Nombrado<QLineEdit>("txtTitulo");
    txtTitulo2 = Nombrado<QLineEdit>("txtTitulo2");
    lvwOPC = Nombrado<QTreeWidget>("lvwOPC");
    lvwOPC->setRootIsDecorated(false);
    lvwOPC->setSortingEnabled(false);
    // the list starts as if sorted ascending by its first column
    lvwOPC->header()->setSortIndicator(0, Qt::AscendingOrder);
    // A new QTreeWidget already has one column; without this reset AnadeColumna would start at
    // index 1 and the later indexes would be off by one.
    lvwOPC->setColumnCount(0);
    lvwOPC->setMinimumWidth(ui::Px(7000));
    ui::ColumnasConCabecera(lvwOPC);
    ui::ColumnasConValores(lvwOPC);   // the list scrolls sideways rather than cut a value
    txtPie = Nombrado<QLineEdit>("txtPie");
    cmdImprimir = Nombrado<QPushButton>("cmdImprimir", QStringLiteral("Imprimir"));
    cmdCancelar = Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Salir"));

    // the columns to print: a box each, in a column that scrolls
    fraSelCampos = Nombrado<QGroupBox>("fraSelCampos", QStringLiteral("Selección de columnas para imprimir"));
    auto* casillas = new QWidget;
    casillas_ = new QVBoxLayout(casillas);
    casillas_->setSpacing(0);
    // The stretch stays last and pushes the boxes to the top; CargaRejillaOperacion inserts new
    // ones before it.
    casillas_->addStretch();
    // The template takes index 0 so that the real boxes count from 1; its parent widget is also
    // how CargaRejillaOperacion finds the container for them.
    chkDato = {Nombrado<QCheckBox>("chkDato_0", casillas)};
    chkDato[0]->hide();
    auto* desplaza = new QScrollArea;
    desplaza->setWidgetResizable(true);
    desplaza->setFrameShape(QFrame::NoFrame);
    desplaza->setWidget(casillas);
    desplaza->setMinimumWidth(ui::Px(kAnchoMarco));
    auto* marco = new QVBoxLayout(fraSelCampos);
    marco->addWidget(desplaza);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdCancelar);
    auto* capa = new QGridLayout(this);
    capa->addWidget(txtTitulo, 0, 0, 1, 2);
    capa->addWidget(txtTitulo2, 1, 0, 1, 2);
    capa->addWidget(lvwOPC, 2, 0);
    capa->addWidget(fraSelCampos, 2, 1);
    capa->addWidget(txtPie, 3, 0);
    capa->addLayout(botones, 4, 0, 1, 2);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(0, 1);

    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    mdlFunciones::ConectaOrden(lvwOPC, [this](int c) { lvwOPC_ColumnClick(c); });
    // no default button: Enter in a box prints nothing; Esc is "Salir"
    ui::TeclasDeVentana(this, nullptr, cmdCancelar);
}

void frmImprOPC::Mostrar(const QString& CodPT, const QString& NomOPC, const QString& Campania)
{
    codPT_ = CodPT;
    nomOPC_ = NomOPC;
    campania_ = Campania;
    Form_Load();
    ui::AbreMaximizada(this);
    ui::Ejecuta(*this);
}

void frmImprOPC::Form_Load()
{
    columnaOrden_ = 0;
    CargaRejillaOperacion();
}

// Adds columns, boxes and rows without clearing old ones, so it relies on the empty state the
// constructor leaves.
void frmImprOPC::CargaRejillaOperacion()
{
    // a parcel-sheet box named by a datum column ("DATO13" is box 13); empty when there is none
    auto caja = [this](int n) {
        const auto& cajas = principal_.txtDParc;
        return n >= 1 && n < int(cajas.size()) && cajas[size_t(n)] ? cajas[size_t(n)]->text() : QString();
    };
    auto porCampo = [&caja](const QString& campo) {
        return campo.isEmpty() ? QString() : caja(int(mdlValores::Val(campo.mid(4))));
    };
    const QString identificacion = caja(1);
    txtTitulo->setText(nomOPC_ + " Parcela: " + codPT_ + "  -  " + identificacion + "  Campaña: " + campania_);
    txtTitulo2->setText("Explotación: " + porCampo(gDatoExplotacion) + "   Técnico: " + porCampo(gDatoTecnico));
    txtPie->setText(QStringLiteral("Observaciones:"));

    AnadeColumna(lvwOPC, QStringLiteral("Nº"), QStringLiteral("NORDEN"), 450);
    AnadeColumna(lvwOPC, QStringLiteral("FECHA"), QStringLiteral("FECHA"), 870);
    const int columnas = principal_.ColumnasRejillaOpc();
    QWidget* casillas = chkDato[0]->parentWidget();
    // Grid column 0 is the date, copied into list column 1, and grid column 1 is not copied. From
    // 2 on, grid and list use the same index: grid column 2 gets box 1, grid column 5 gets box 4.
    for (int c = 2; c < columnas; ++c) {
        const QString titulo = principal_.TextoRejillaOpc(0, c);
        AnadeColumna(lvwOPC, titulo, "D" + QString::number(c), AnchoDato);
        const int k = c - 1;
        auto* chk = ui::Nombrado<QCheckBox>(QString("chkDato_%1").arg(k), titulo, casillas);
        ui::PonColorFondo(chk, QColor(192, 255, 192));
        // Ticked before the signal is connected, so building the box does not run chkDato_Click.
        chk->setChecked(true);
        casillas_->insertWidget(casillas_->count() - 1, chk);
        connect(chk, &QCheckBox::toggled, this, [this, k] { chkDato_Click(k); });
        chkDato.push_back(chk);
    }
    const int filas = principal_.FilasRejillaOpc();
    // Row 0 of the grid holds the headings, so records start at 1 and a grid with one row gives an
    // empty list.
    for (int r = 1; r < filas; ++r) {
        auto* it = new QTreeWidgetItem(lvwOPC);
        it->setData(0, Qt::UserRole, "k" + QString::number(r));
        it->setText(0, mdlStdModulo::RellenaCeros(r, 2));
        it->setText(1, principal_.TextoRejillaOpc(r, 0));
        for (int c = 2; c < columnas; ++c) it->setText(c, principal_.TextoRejillaOpc(r, c));
    }
}

void frmImprOPC::chkDato_Click(int indice)
{
    // Keeps out the template at 0, which has no column of its own: its index would lead to column
    // 1, the date.
    if (indice < 1 || indice >= int(chkDato.size())) return;
    const int col = indice + 1;
    // a column of width 0 is a hidden one: the list printer leaves it out
    if (chkDato[size_t(indice)]->isChecked()) {
        lvwOPC->setColumnHidden(col, false);
        // Ticking a box again gives the standard width, not one the user had dragged the column
        // to.
        lvwOPC->setColumnWidth(col, ui::Px(AnchoDato));
    } else {
        lvwOPC->setColumnHidden(col, true);
    }
}

void frmImprOPC::cmdImprimir_Click()
{
    if (lvwOPC->topLevelItemCount() == 0) return;
    // Titles and foot are read from the boxes now, so the user's edits are printed.
    mdlListaImpresa::Imprime(lvwOPC, txtTitulo->text(), txtTitulo2->text(), txtPie->text());
}

void frmImprOPC::lvwOPC_ColumnClick(int columna)
{
    SinError([&] { mdlFunciones::OrdenaColumna(lvwOPC, columna, columnaOrden_); });
}
