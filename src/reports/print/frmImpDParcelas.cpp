/*
 * Shows the marked parcels in a list whose data columns the user can choose, and prints that list
 * with a header and a foot text. Mostrar loads everything before the window runs: first the data
 * definitions become columns and tick boxes, then the parcels fill those columns, so the order of
 * the two steps matters. The datum code kept in each column header links a column to its box and
 * to its DATO field. The list and the choice of data are two pages of one stack. The ticks are
 * kept as a string of 0 and 1 in the settings of the current crop, written at each close request.
 * When damage is reported during loading, the list is emptied and printing is refused.
 */
#include "reports/print/frmImpDParcelas.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <cmath>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/DesplazaVertical.h"
#include "core/ui/LecturaEntera.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/TeclasVentana.h"
#include "reports/print/mdlListaImpresa.h"

using namespace mdlVariables;

namespace {
// Data columns start at this index. The header labels and the widths in the constructor must agree
// with it, and the choice of data does not touch the columns before it.
constexpr int kFijas = 4;   // code, province, municipality, campaign
// The choice of data in three columns, filled down one after the other: every box of the
// data a crop has shows at once on the smallest screen, none behind a scroll bar.
constexpr int kColumnasCasillas = 3;

// A page outside 1 to 4 gives an invalid QColor.
QColor ColorPagina(int pagina)
{
    switch (pagina) {
    case 1: return QColor(255, 192, 192);
    case 2: return QColor(255, 224, 192);
    case 3: return QColor(192, 255, 255);
    case 4: return QColor(192, 192, 255);
    default: return QColor();
    }
}

}  // namespace

frmImpDParcelas::frmImpDParcelas(QWidget* parent) : QDialog(parent)
{
    using ui::Nombrado;
    setObjectName("frmImpDParcelas");
    setWindowTitle(QStringLiteral("Vista previa de Datos Parcela para imprimir"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    // the list with its header and foot texts
    lblCabecera = Nombrado<QLabel>("lblCabecera", QStringLiteral("Texto de cabecera:"));
    txtCabecera = Nombrado<QLineEdit>("txtCabecera");
    lvwDparcelas = Nombrado<QTreeWidget>("lvwDparcelas");
    lvwDparcelas->setRootIsDecorated(false);
    // Qt's own sorting stays off; a click on a header goes to lvwDparcelas_ColumnClick instead.
    lvwDparcelas->setSortingEnabled(false);
    // the list starts as if sorted ascending by its first column
    lvwDparcelas->header()->setSortIndicator(0, Qt::AscendingOrder);
    lvwDparcelas->setHeaderLabels({QStringLiteral("Parcela/Invernadero"), QStringLiteral("Provincia"),
                                   QStringLiteral("Municipio"), QStringLiteral("Campaña")});
    const int fijas[kFijas] = {2300, 1125, 2100, 900};
    for (int c = 0; c < kFijas; ++c) lvwDparcelas->header()->resizeSection(c, ui::Px(fijas[c]));
    ui::ColumnasConCabecera(lvwDparcelas);
    lvwDparcelas->setMinimumWidth(ui::Px(11000));
    lblPie = Nombrado<QLabel>("lblPie", QStringLiteral("Texto al pié:"));
    txtPie = Nombrado<QLineEdit>("txtPie");
    cmdSelDatos = Nombrado<QPushButton>("cmdSelDatos", QStringLiteral("Seleccionar datos"));
    cmdImprimir = Nombrado<QPushButton>("cmdImprimir", QStringLiteral("Imprimir"));
    cmdCancelar = Nombrado<QPushButton>("cmdCancelar", QStringLiteral("Salir"));
    auto* lista = new QWidget;
    auto* textos = new QGridLayout;
    textos->addWidget(lblCabecera, 0, 0);
    textos->addWidget(txtCabecera, 0, 1);
    textos->addWidget(lvwDparcelas, 1, 0, 1, 2);
    textos->addWidget(lblPie, 2, 0);
    textos->addWidget(txtPie, 2, 1);
    textos->setRowStretch(1, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdSelDatos);
    botones->addStretch();
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdCancelar);
    auto* capaLista = new QVBoxLayout(lista);
    capaLista->setContentsMargins(0, 0, 0, 0);
    capaLista->addLayout(textos, 1);
    capaLista->addLayout(botones);

    // the choice of data, in the list's place: two columns of boxes, which scroll
    fraSelDatos = Nombrado<QGroupBox>("fraSelDatos", QStringLiteral("Selección de datos para imprimir"));
    fraSelDatos->setAutoFillBackground(true);
    auto* casillas = new QWidget;
    casillas_ = new QGridLayout(casillas);
    casillas_->setVerticalSpacing(0);
    // Box 0 stands for no datum and stays hidden. It makes the index in chkDato equal to the datum
    // number, and CargaSeleccionDatos finds the parent for the other boxes through it.
    chkDato = {Nombrado<QCheckBox>("chkDato_0", casillas)};
    chkDato[0]->hide();
    // as high as its boxes ask, scrolling only where the screen is smaller
    auto* desplaza = new ui::DesplazaVertical;
    desplaza->setWidget(casillas);
    cmdAceptarSel = Nombrado<QPushButton>("cmdAceptarSel", QStringLiteral("Aceptar"));
    cmdCancelSel = Nombrado<QPushButton>("cmdCancelSel", QStringLiteral("Cancelar"));
    auto* botonesSel = new QHBoxLayout;
    botonesSel->addStretch();
    botonesSel->addWidget(cmdCancelSel);
    botonesSel->addWidget(cmdAceptarSel);
    auto* capaSel = new QVBoxLayout(fraSelDatos);
    capaSel->addWidget(desplaza, 1);
    capaSel->addLayout(botonesSel);

    pila_ = new QStackedWidget;
    // The list has to be added first: the code returns to it as index 0.
    pila_->addWidget(lista);
    pila_->addWidget(fraSelDatos);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(pila_);

    connect(cmdSelDatos, &QPushButton::clicked, this, [this] { cmdSelDatos_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAceptarSel, &QPushButton::clicked, this, [this] { cmdAceptarSel_Click(); });
    connect(cmdCancelSel, &QPushButton::clicked, this, [this] { cmdCancelSel_Click(); });
    mdlFunciones::ConectaOrden(lvwDparcelas, [this](int c) { lvwDparcelas_ColumnClick(c); });
    // no default button; Esc is "Salir". While the choice of data shows ("Salir" does not), Esc
    // only leaves the choice, as a close request there does: its "Cancelar" (the ticks are stored
    // when the window closes, as after the close box)
    ui::TeclasDeVentana(this, nullptr, cmdCancelar);
    ui::TeclasDePanel(this, fraSelDatos, nullptr, cmdCancelSel);
}

void frmImpDParcelas::Mostrar(const QString& Cabecera, const QString& Pie)
{
    cabecera_ = Cabecera;
    pie_ = Pie;
    Form_Load();
    ui::Ejecuta(*this);
}

void frmImpDParcelas::Form_Load()
{
    // Matches the sort indicator set on the first column; OrdenaColumna receives this variable at
    // each header click.
    columnaOrden_ = 0;
    txtCabecera->setText(cabecera_);
    txtPie->setText(pie_);
    // a list read over a damaged file is neither shown nor printed: it would lack parcels or data
    danio_ = avisoDanio_.Lee([&] {
        CargaSeleccionDatos();
        LlenaParcelasMarcadas();
    });
    // Removes the rows only; the header and its columns stay. danio_ keeps the reason for
    // cmdImprimir_Click.
    if (danio_) lvwDparcelas->clear();
}

void frmImpDParcelas::CargaSeleccionDatos()
{
    QWidget* casillas = chkDato[0]->parentWidget();
    for (int n = 1; n <= NumCasillas; ++n) {
        auto* c = ui::Nombrado<QCheckBox>(QString("chkDato_%1").arg(n), casillas);
        c->setAutoFillBackground(true);
        // A box stays hidden until a definition with its number is read, so unused numbers leave
        // no gap in the window.
        c->hide();
        chkDato.push_back(c);
    }
    // Without a stored choice only datum 1 is ticked.
    const QString porDefecto = "1" + QString(NumCasillas - 1, QLatin1Char('0'));
    QString eleccion = GetSetting(mdlConfig::kApp, gCultivo, "DParcSelImp", porDefecto);
    if (eleccion.trimmed().isEmpty()) eleccion = porDefecto;
    QList<QCheckBox*> enLaEleccion;
    // A database failure ends the reading, but the boxes gathered so far are still laid out and
    // applied below.
    SinErrorBD([&] {
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_PARCELAS WHERE PAGINA > 0 ORDER BY PAGINA, NORDEN");
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString cod = mdlValores::Nz(rs.Valor("CODDATO"));
            const QString desc = mdlValores::Nz(rs.Valor("DESCDATO"));
            QTreeWidgetItem* cab = lvwDparcelas->headerItem();
            const int col = lvwDparcelas->columnCount();
            lvwDparcelas->setColumnCount(col + 1);
            cab->setText(col, desc);
            // cmdAceptarSel_Click finds the column by this code, and LlenaParcelasMarcadas derives
            // the field name from it.
            cab->setData(col, Qt::UserRole, cod);
            // The number follows the first character of the code: "P07" gives 7.
            const int n = int(mdlValores::Val(cod.mid(1)));
            // a datum beyond the boxes, or on a page without a colour, gets a column but no box
            if (n < 1 || n > NumCasillas) continue;
            QCheckBox* c = chkDato[n];
            enLaEleccion << c;
            c->setText(desc);
            // Character n - 1 belongs to datum n. A stored string that is too short yields an
            // empty text here, which leaves the box unticked.
            c->setChecked(eleccion.mid(n - 1, 1) == QLatin1String("1"));
            const QColor color = ColorPagina(int(mdlValores::Val(mdlValores::Nz(rs.Valor("PAGINA")))));
            ui::PonColorFondo(c, color);
            c->show();
        }
    });
    // Rounds up: 10 boxes in 3 columns need (10 + 2) / 3 = 4 rows, and the fifth box (i = 4) goes
    // to row 0 of the second column. With no boxes this is 0, but then the loop that divides by it
    // does not run.
    const int filas = (int(enLaEleccion.size()) + kColumnasCasillas - 1) / kColumnasCasillas;
    for (int i = 0; i < enLaEleccion.size(); ++i) casillas_->addWidget(enLaEleccion[i], i % filas, i / filas);
    // The empty row below the last box takes the spare height, so the boxes stay together at the
    // top.
    casillas_->setRowStretch(filas, 1);
    // Applies the ticks just read to the new columns, as if the user had accepted them.
    cmdAceptarSel_Click();
}

// Carries the ticks over to the columns, matching each box to its column by code rather than by
// position, and goes back to the list.
void frmImpDParcelas::cmdAceptarSel_Click()
{
    QTreeWidgetItem* cab = lvwDparcelas->headerItem();
    for (int n = 1; n <= NumCasillas && n < int(chkDato.size()); ++n) {
        // A box without text was given no datum, so there is no column to look for.
        if (chkDato[n]->text().trimmed().isEmpty()) continue;
        const QString clave = "P" + mdlStdModulo::RellenaCeros(n, 2);
        for (int col = kFijas; col < lvwDparcelas->columnCount(); ++col) {
            if (cab->data(col, Qt::UserRole).toString() != clave) continue;
            // a column of width 0 is a hidden one: the list printer leaves it out
            if (chkDato[n]->isChecked()) {
                // Must be read before the column is shown again, because that clears the hidden
                // state. A column that was already visible and wide enough keeps the width the
                // user gave it; a hidden or very narrow one gets the standard width.
                const bool estrecha = lvwDparcelas->isColumnHidden(col) || ui::Tw(lvwDparcelas->columnWidth(col)) < 90;
                lvwDparcelas->setColumnHidden(col, false);
                if (estrecha) lvwDparcelas->setColumnWidth(col, ui::Px(3000));
            } else {
                lvwDparcelas->setColumnHidden(col, true);
            }
        }
    }
    pila_->setCurrentIndex(0);
}

// Leaves the columns as they were. The ticks are not put back, so they show unchanged when the
// choice is opened again.
void frmImpDParcelas::cmdCancelSel_Click() { pila_->setCurrentIndex(0); }

void frmImpDParcelas::cmdSelDatos_Click()
{
    pila_->setCurrentWidget(fraSelDatos);
    // the window grows to show every box at once where the screen has room
    ui::CreceASuMedida(this);
}

void frmImpDParcelas::LlenaParcelasMarcadas()
{
    // Clears the rows but not the header, whose columns and codes are needed below.
    lvwDparcelas->clear();
    // the rows read before a failure stay
    SinErrorBD([&] {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_PARCELAS WHERE MARCA = True ");
        QTreeWidgetItem* cab = lvwDparcelas->headerItem();
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString pt = mdlValores::Nz(rs.Valor("CODIGOPT"));
            const QString prov = mdlValores::Nz(rs.Valor("CODPROVINCIA"));
            const QString anio = QString::number(mdlValores::CLng(rs.Valor("ANIO")));
            auto* it = new QTreeWidgetItem(lvwDparcelas);
            it->setText(0, pt);
            // The year is part of the key, so one parcel in two campaigns gets two different keys.
            it->setData(0, Qt::UserRole, "k" + pt + anio);
            it->setText(1, mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, QString(),
                                                 QString(), 0, "DESCPROVINCIA"));
            // The province goes into the search along with the municipality code.
            it->setText(2, mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO",
                                                 mdlValores::Nz(rs.Valor("CODTERMINO")), "CODPROVINCIA", prov, 0,
                                                 "DESCTERMINO"));
            it->setText(3, mdlCampania::NombreCampania(anio));
            for (int col = kFijas; col < lvwDparcelas->columnCount(); ++col) {
                // The number drops the leading zero of the code: "P07" reads the field DATO7. A
                // null value leaves the cell empty.
                const int n = int(mdlValores::Val(cab->data(col, Qt::UserRole).toString().mid(1)));
                const QVariant v = rs.Valor("DATO" + QString::number(n));
                if (!v.isNull()) it->setText(col, mdlValores::CStr(v));
            }
        }
    });
}

void frmImpDParcelas::cmdImprimir_Click()
{
    if (danio_) {
        ui::AvisaDanio(*danio_, QStringLiteral("No se imprime la lista: estaría incompleta."));
        return;
    }
    // The texts come from the boxes, so what the user typed there is printed rather than what
    // Mostrar received.
    mdlListaImpresa::Imprime(lvwDparcelas, txtCabecera->text(), QString(), txtPie->text());
}

void frmImpDParcelas::lvwDparcelas_ColumnClick(int columna)
{
    SinError([&] { mdlFunciones::OrdenaColumna(lvwDparcelas, columna, columnaOrden_); });
}

// Answers a close request and stores the ticks in either case. While the choice of data shows, the
// request only returns to the list and the answer is false; a second request then closes the
// window.
bool frmImpDParcelas::PuedeCerrar()
{
    // Read before cmdCancelSel_Click, which switches the page and so hides the panel.
    const bool panel = !fraSelDatos->isHidden();
    if (panel) cmdCancelSel_Click();
    QString eleccion;
    // Writes one character per datum, in the order CargaSeleccionDatos reads them: ticks on 1 and
    // 3 give a string starting with "101".
    for (int n = 1; n <= NumCasillas; ++n)
        eleccion += n < int(chkDato.size()) && chkDato[n]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    SaveSetting(mdlConfig::kApp, gCultivo, "DParcSelImp", eleccion);
    return !panel;
}

// When PuedeCerrar refuses, the dialog stays visible, and Qt's close event is then ignored as
// well.
void frmImpDParcelas::reject()
{
    // "Salir", Esc and the close box (through the dialog's close event) are one close request
    if (PuedeCerrar()) QDialog::reject();
}
