// The operations grid of the main window (frame 2, view "Por Operacion"): every operation of
// one type of the parcel-campaign shown, one row per operation in date order and one column
// per datum of the type; the switch between the sheet view and the grid view, the width
// button, and the double click that goes back to the sheet on the operation of a row.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>

#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlFunciones.h"
#include "core/mdlSQL.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"

using namespace mdlVariables;

namespace {
constexpr int kAnchoFecha = 810;       // the date column
using ui::kTwipsPorPixel;
}

// ---------------------------------------------------------------- controls

void frmMain::CreaRejillaOpc()
{
    QFrame* f = fraDatos[2];
    // placed with the type options in the sheet's place by CreaControlesOpc
    MSFOpc = new QTableWidget(f);
    MSFOpc->setObjectName("MSFOpc");
    MSFOpc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFOpc->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFOpc->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFOpc->verticalHeader()->hide();
    MSFOpc->verticalHeader()->setDefaultSectionSize(18);
    MSFOpc->horizontalHeader()->setHighlightSections(false);
    MSFOpc->setWordWrap(false);
    ui::ColumnasConCabecera(MSFOpc);
    MSFOpc->hide();
    connect(MSFOpc, &QTableWidget::cellDoubleClicked, this, [this] { MSFOpc_DblClick(); });

    cmdPanelOpc = ui::Nombrado<QPushButton>("cmdPanelOpc");
    cmdPanelOpc->setParent(f);
    cmdPanelOpc->setFixedSize(cmdPanelOpc->fontMetrics().height() + 8, cmdPanelOpc->fontMetrics().height() + 8);
    cmdPanelOpc->setToolTip("Mostrar-Ocultar Lista");
    cmdPanelOpc->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdPanelOpc->hide();
    connect(cmdPanelOpc, &QPushButton::clicked, this, [this] { cmdPanelOpc_Click(); });

    for (int i = 1; i <= 2; ++i)
        connect(optOpcModo[i], &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) optOpcModo_Click(i);
        });
}

QList<QWidget*> frmMain::BarraRegistroOpc() const
{
    QList<QWidget*> barra{Label2, lblDscOpc, cmbFechas[2], cmdNuevoMuest[2], cmdEditFecha[2], cmdDelMuestr[2], cmdMultOpc};
    // the browsing and copy buttons of the frame go with the record bar
    for (const auto* v : {&cmdPrimero, &cmdAtras, &cmdAvance, &cmdUltimo, &cmdOpcCopia, &cmdOpcPega})
        if (v->size() > 2) barra << (*v)[2];
    return barra;
}

// ---------------------------------------------------------------- the two views

void frmMain::optOpcModo_Click(int Index)
{
    if (Index == 1) {
        cmdPanelOpc->hide();
        MSFOpc->hide();
        fraTiposOpc->hide();
        if (auto* pila = fraDatos[2]->findChild<QStackedWidget*>("pilaOpc")) pila->setCurrentIndex(0);
        for (QWidget* w : BarraRegistroOpc())
            if (w) w->show();
    } else if (Index == 2) {
        GuardaFichaOpc();
        if (IndOpcFicha > 0) IndTipoOpc = IndOpcFicha;
        cmdPanelOpc->show();
        MSFOpc->show();
        // the grid and the type options take the place of the sheet's rows
        fraTiposOpc->setVisible(!MSFOpc->property("ancha").toBool());
        if (auto* pila = fraDatos[2]->findChild<QStackedWidget*>("pilaOpc")) pila->setCurrentIndex(1);
        for (QWidget* w : BarraRegistroOpc())
            if (w) w->hide();
        const int miembros = int(optOpc.size());   // the template included
        int opcion = IndTipoOpc;
        if (TabActual == 6 && IndTipoOpc <= miembros - 4) opcion = miembros - 3;
        if (opcion >= 1 && opcion < miembros && optOpc[opcion]) {
            if (optOpc[opcion]->isChecked())
                optOpc_Click(opcion);   // selecting the option already selected raises nothing
            else
                optOpc[opcion]->setChecked(true);
        }
    }
    // the rows take again the room they need, the grid what its layout gives it
    mdlCuerpoPrincipal::AjustaPilaLuego(this);
    SinError([&] { cmdDummy->setFocus(); });
}

void frmMain::optOpc_Click(int Index)
{
    if (Index < 1 || Index > gNumTipos.Opc) return;
    IndTipoOpc = Index;
    if (Index < int(optOpc.size()) && optOpc[Index] && !optOpc[Index]->isChecked()) {
        const QSignalBlocker b(optOpc[Index]);
        optOpc[Index]->setChecked(true);
    }
    LlenaRejillaOpc();
    CreaFichaOpc(gTiposOpc.Valor(0, Index), 2);
    SinError([&] { cmdDummy->setFocus(); });
}

// ---------------------------------------------------------------- filling the grid

void frmMain::LlenaRejillaOpc()
{
    if (IndTipoOpc < 1 || IndTipoOpc > gNumTipos.Opc) return;
    const QString tipo = gTiposOpc.Valor(0, IndTipoOpc);
    const int k = qMax(0, int(mdlValores::Val(gTiposOpc.Valor(5, IndTipoOpc))));

    // the datum shown in each column, from the type's definition rows
    DatoColRejilla.assign(size_t(k) + 1, 0);
    {
        Recordset def = gBDAux().AbreStatic("SELECT NORDEN, CODDATO FROM X_OPC WHERE TIPOMUESTREO = " +
                                            mdlSQL::Texto(tipo));
        for (; !def.Eof(); def.MoveNext()) {
            const int r = def["NORDEN"].toInt();
            if (r >= 1 && r <= k) DatoColRejilla[size_t(r)] = def["CODDATO"].toInt();
        }
    }

    MSFOpc->setUpdatesEnabled(false);
    MSFOpc->clearContents();
    MSFOpc->setRowCount(0);
    MSFOpc->setColumnCount(k + 2);
    QStringList cabecera;
    for (int c = 0; c < k + 2; ++c) cabecera << QString();
    MSFOpc->setHorizontalHeaderLabels(cabecera);
    // the date column as wide as a date
    MSFOpc->setColumnWidth(0, qMax(kAnchoFecha / kTwipsPorPixel,
                                   MSFOpc->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12));
    MSFOpc->setColumnHidden(1, true);

    SQLRejilla = "SELECT * FROM D_OPC" +
                 mdlCampania::WhereParcelaCampania(CodProvincia, CodTermino, Anio, CodParcela) +
                 " AND TIPOMUESTREO = " + mdlSQL::Texto(tipo) + " ORDER BY DIAJES ASC";
    RecRejilla.Close();
    try {
        RecRejilla = BDDatos.AbreDynamic(SQLRejilla);
        if (!RecRejilla.Eof()) {
            // the columns of the data, looked up once
            std::vector<QString> columnas(size_t(k) + 1);
            for (int i = 1; i <= k; ++i)
                if (DatoColRejilla[size_t(i)] > 0) columnas[size_t(i)] = "DATO" + QString::number(DatoColRejilla[size_t(i)]);
            int d = 0;
            for (; !RecRejilla.Eof(); RecRejilla.MoveNext()) {
                ++d;
                MSFOpc->setRowCount(d);
                const QVariant diaJes = RecRejilla["DIAJES"].Value();
                if (!diaJes.isNull())
                    MSFOpc->setItem(d - 1, 0, new QTableWidgetItem(mdlCampania::FechaDeDiaJes(diaJes.toInt(), 1)));
                for (int i = 1; i <= k; ++i) {
                    if (columnas[size_t(i)].isEmpty()) continue;
                    const QVariant v = RecRejilla[columnas[size_t(i)]].Value();
                    if (!v.isNull()) MSFOpc->setItem(d - 1, i + 1, new QTableWidgetItem(mdlValores::CStr(v)));
                }
            }
            RecRejilla.MoveFirst();
        }
    } catch (...) {
        MSFOpc->setUpdatesEnabled(true);
        throw;
    }
    MSFOpc->setUpdatesEnabled(true);
}

QString frmMain::TextoRejillaOpc(int fila, int columna) const
{
    if (!MSFOpc || columna < 0 || columna >= MSFOpc->columnCount() || fila < 0 || fila > MSFOpc->rowCount())
        return {};
    const QTableWidgetItem* it = fila == 0 ? MSFOpc->horizontalHeaderItem(columna) : MSFOpc->item(fila - 1, columna);
    return it ? it->text() : QString();
}

int frmMain::FilasRejillaOpc() const
{
    return MSFOpc ? MSFOpc->rowCount() + 1 : 0;
}

int frmMain::ColumnasRejillaOpc() const
{
    return MSFOpc ? MSFOpc->columnCount() : 0;
}

// ---------------------------------------------------------------- back to the sheet, width

void frmMain::MSFOpc_DblClick()
{
    const int r = MSFOpc->currentRow() + 1;   // no current row reads as the header row
    if (r < 1 || r > MSFOpc->rowCount()) return;
    const QString fecha = TextoRejillaOpc(r, 0);
    const QString primerDato = TextoRejillaOpc(r, 2);
    const QString descripcion = gTiposOpc.Valor(2, IndTipoOpc);
    const QString tipo = gTiposOpc.Valor(0, IndTipoOpc);
    const int m = int(mdlValores::Val(
        mdlFunciones::LeeDato(gBDAux(), "X_OPC", "TIPOMUESTREO", tipo, "NORDEN", QString(), 1, "CODDATO")));

    QComboBox* lista = cmbFechas[2];
    for (int i = 0; i < lista->count(); ++i) {
        const QString texto = lista->itemText(i);
        if (!texto.contains(fecha) || !texto.contains(descripcion)) continue;
        lista->setCurrentIndex(i);
        cmbFechas_Click(2);
        QApplication::processEvents();
        if (m >= 1 && m < int(txtDOpc.size()) && txtDOpc[m]->text() == primerDato) {
            optOpcModo[1]->setChecked(true);
            return;
        }
    }
}

void frmMain::cmdPanelOpc_Click()
{
    // the grid widens over the type options, which give it their place, and back
    const bool ancha = !MSFOpc->property("ancha").toBool();
    MSFOpc->setProperty("ancha", ancha);
    fraTiposOpc->setVisible(!ancha);
    cmdPanelOpc->setIcon(style()->standardIcon(ancha ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
    SinError([&] { cmdDummy->setFocus(); });
}

// ---------------------------------------------------------------- small handlers

void frmMain::fraTipos_Click(int)
{
    OcultaListas();
}

void frmMain::lblDParc_Click(int)
{
    OcultaListas();
}
