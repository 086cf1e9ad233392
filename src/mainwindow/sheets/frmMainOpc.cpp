// The operations sheet of the main window (frame 2): its run-time labels, boxes and datum
// buttons, the operation-type options, the layout of one operation type from its definition
// rows, showing, emptying and saving the sheet, the key value of the record as the user changes
// its key datum, and the buttons and links around the sheet.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlMuestreos.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/LimiteTecleo.h"
#include "core/print/mdlGrafic.h"
#include "core/ui/Controles.h"
#include "core/ui/DesplazaVertical.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValorGuardado.h"
#include "mainwindow/shell/frmMain.h"
#include "mainwindow/shell/mdlCuerpoPrincipal.h"
#include "registers/frmAgenda.h"
#include "startup/mdlRecursos.h"
#include "core/SinError.h"
#include "core/bd/ErroresArchivo.h"
#include "core/ui/AvisoEscritura.h"
#include "mainwindow/sheets/GuardaCajas.h"
#include "core/ValorTecleado.h"

using namespace mdlVariables;

namespace {
// Property of the key datum's box while the user's change of it waits for its key to be checked.
constexpr char kClavePorConfirmar[] = "clavePorConfirmar";

// Passes the mouse and key events of the sheet's controls to the window.
class FiltroOpc : public QObject {
public:
    explicit FiltroOpc(frmMain* f) : QObject(f), f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override { return f_->FiltraEventoOpc(o, e) || QObject::eventFilter(o, e); }

private:
    frmMain* f_;
};

// The cursor of a kind of box: the program's own picture when it has one, else a standard one.
QCursor CursorEntrada(const QString& nombre, Qt::CursorShape defecto)
{
    const QString ruta = mdlRecursos::RutaRecurso(nombre);
    if (!ruta.isEmpty()) {
        const QPixmap p(ruta);
        if (!p.isNull()) return QCursor(p);
    }
    return QCursor(defecto);
}
}

// ---------------------------------------------------------------- run-time controls

namespace {
// The grid of the data rows: one row per datum row of the type (caption, box, diary button).
QGridLayout* RejillaFilas(const frmMain* w)
{
    auto* filas = w->fraDatos[2]->findChild<QWidget*>("filasOpc");
    return filas ? qobject_cast<QGridLayout*>(filas->layout()) : nullptr;
}

// Puts a box or button of a datum in the grid row of the sheet's row r (1 on).
void EnFila(QGridLayout* rejilla, QWidget* w, int r, int columna)
{
    if (!rejilla || !w) return;
    rejilla->removeWidget(w);
    rejilla->addWidget(w, r - 1, columna);
}

// The sheet: the caption row with the operation's name, the incidences and the browsing
// buttons; the record row with the record list, its buttons, the summary, the two views and the
// copy to other parcels (or the grid's width button); in one place the data rows or the grid
// with the type options; the help links under them.
void ColocaHojaOpc(frmMain* w, QWidget* filas)
{
    using mdlCuerpoPrincipal::AnchoDeSuTexto;
    QFrame* marco = w->fraDatos[2];
    marco->setMinimumSize(0, 0);
    auto* titulo = new QHBoxLayout;
    titulo->setSpacing(3);
    titulo->addWidget(w->Label2);
    titulo->addWidget(w->lblDscOpc, 1);
    titulo->addWidget(w->lblIncidenciaOPC);
    mdlCuerpoPrincipal::AnadeNavegador(w, 2, titulo);

    auto* registro = new QHBoxLayout;
    registro->setSpacing(3);
    // the record list as wide as its longest record
    QComboBox* lista = w->cmbFechas[2];
    lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lista->setMinimumWidth(lista->fontMetrics().horizontalAdvance(QStringLiteral("Nº 000/000 Fecha 00/00/0000: ")));
    registro->addWidget(lista, 1);
    for (QPushButton* b : {w->cmdNuevoMuest[2], w->cmdEditFecha[2], w->cmdDelMuestr[2], w->cmdTotalOpc}) {
        AnchoDeSuTexto(b);
        registro->addWidget(b);
    }
    registro->addWidget(w->optOpcModo[1]);
    registro->addWidget(w->optOpcModo[2]);
    AnchoDeSuTexto(w->cmdMultOpc);
    registro->addWidget(w->cmdMultOpc);
    registro->addWidget(w->cmdPanelOpc);

    auto* vistaRejilla = ui::Nombrado<QWidget>("vistaRejillaOpc");
    auto* rejilla = new QHBoxLayout(vistaRejilla);
    rejilla->setContentsMargins(0, 0, 0, 0);
    rejilla->addWidget(w->MSFOpc, 1);
    rejilla->addWidget(w->fraTiposOpc);
    auto* desplaza = ui::Nombrado<ui::DesplazaVertical>("desplazaFilasOpc");
    desplaza->setWidget(filas);
    auto* pila = ui::Nombrado<QStackedWidget>("pilaOpc");
    pila->addWidget(desplaza);
    pila->addWidget(vistaRejilla);

    auto* enlaces = new QHBoxLayout;
    enlaces->addWidget(w->lblLinkOCB);
    enlaces->addWidget(w->lblLinkHlp);
    enlaces->addStretch();

    auto* capa = new QVBoxLayout(marco);
    capa->setContentsMargins(8, 4, 8, 4);
    capa->setSpacing(3);
    capa->addLayout(titulo);
    capa->addLayout(registro);
    capa->addWidget(pila, 1);
    capa->addLayout(enlaces);
    // the choice list and the product status box open over the rows
    w->lstOpc->raise();
    w->pctRestricc->raise();
}
}  // namespace

void frmMain::CreaControlesOpc()
{
    QFrame* f = fraDatos[2];
    QObject* filtro = findChild<QObject*>("filtroOpc", Qt::FindDirectChildrenOnly);
    if (!filtro) {
        filtro = new FiltroOpc(this);
        filtro->setObjectName("filtroOpc");
    }

    // the operation's name right after the caption, up to the incidences
    {
        QFont fb = lblDscOpc->font();
        fb.setBold(true);
        lblDscOpc->setFont(fb);
    }
    cmdTotalOpc->setText("Resumen");
    if (!cmdMultOpc) {
        cmdMultOpc = ui::Nombrado<QPushButton>("cmdMultOpc", "Copiar");
        cmdMultOpc->setParent(f);
        cmdMultOpc->setToolTip("Copiar Operación en otras parcelas");
        connect(cmdMultOpc, &QPushButton::clicked, this, [this] { cmdMultOpc_Click(); });
        connect(cmdTotalOpc, &QPushButton::clicked, this, [this] { cmdTotalOpc_Click(); });
        ConectaAyudasOpc();
        connect(cmbFechas[2], &QComboBox::activated, this, [this] { cmbFechas_Click(2); });
        connect(cmbFechas[5], &QComboBox::activated, this, [this] { cmbFechas_Click(5); });
        lblLinkHlp->installEventFilter(filtro);
        for (QLabel* l : {lblVerRestricc, lblVerTProduc}) {
            l->installEventFilter(filtro);
            l->setCursor(Qt::PointingHandCursor);
        }
        ImgHLPCultivo->installEventFilter(filtro);
        QPalette p = lblLinkHlp->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        lblLinkHlp->setPalette(p);
        lblLinkHlp->setCursor(Qt::PointingHandCursor);
    }

    // the choice list of the data, opened over the rows beside the box (see txtDOpc_Click)
    if (!lstOpc) {
        lstOpc = ui::Nombrado<QListWidget>("lstOpc");
        lstOpc->setParent(f);
        QFont fl = lstOpc->font();
        fl.setBold(true);
        lstOpc->setFont(fl);
        lstOpc->hide();
        lstOpc->installEventFilter(filtro);
        connect(lstOpc, &QListWidget::itemDoubleClicked, this, [this] { lstOpc_DblClick(); });
    }
    CreaCajaProductoOpc();
    if (!fraTiposOpc) {
        fraTiposOpc = ui::Nombrado<QGroupBox>("fraTipos_2", " Operaciones ");
        fraTiposOpc->setParent(f);
        auto* opciones = new QVBoxLayout(fraTiposOpc);
        opciones->setSpacing(2);
        opciones->addStretch();
        fraTiposOpc->hide();
        fraTiposOpc->installEventFilter(filtro);
    }

    // one row of the sheet per datum row: the caption, its box and its diary button are as high
    // as a row, so that two rows touch without covering each other
    auto* filas = f->findChild<QWidget*>("filasOpc");
    const bool nueva = !filas;
    if (nueva) {
        filas = ui::Nombrado<QWidget>("filasOpc");
        filas->setParent(f);
        auto* rejilla = new QGridLayout(filas);
        rejilla->setContentsMargins(0, 0, 0, 0);
        rejilla->setVerticalSpacing(0);
        rejilla->setHorizontalSpacing(2);
        rejilla->setColumnStretch(1, 1);
    }
    QGridLayout* rejilla = qobject_cast<QGridLayout*>(filas->layout());
    const int alto = filas->fontMetrics().height() + 6;
    // templates (element 0, hidden, out of the rows)
    if (lblDOpc.empty()) {
        auto* l = ui::Nombrado<QLabel>("lblDOpc_0", "-");
        l->setParent(filas);
        l->hide();
        lblDOpc = {l};
        auto* t = ui::Nombrado<QLineEdit>("txtDOpc_0");
        t->setParent(filas);
        ui::LimitaTecleo(t, 75);
        ui::FiltraEntrada(t, ui::SinComillas);
        t->hide();
        txtDOpc = {t};
        auto* b = ui::Nombrado<QPushButton>("cmdAgendaOpc_0");
        b->setParent(filas);
        b->setToolTip("Agenda");
        mdlRecursos::PonDibujo(b, "AGENDA", "A");
        b->hide();
        cmdAgendaOpc = {b};
    }

    const QColor fondo = lblDOpc[0]->palette().color(QPalette::Midlight);
    for (int n = int(txtDOpc.size()); n <= gMaxDatosOpc; ++n) {
        auto* l = ui::Nombrado<QLabel>(QString("lblDOpc_%1").arg(n));
        l->setAutoFillBackground(true);
        QPalette pl = l->palette();
        pl.setColor(QPalette::Window, fondo);
        l->setPalette(pl);
        l->setFixedHeight(alto);
        rejilla->addWidget(l, n - 1, 0);
        l->hide();
        lblDOpc.push_back(l);

        auto* t = ui::Nombrado<QLineEdit>(QString("txtDOpc_%1").arg(n));
        ui::LimitaTecleo(t, ui::LimiteTecleo(txtDOpc[0]));
        // no quote or apostrophe reaches a datum, typed, pasted or dropped
        ui::FiltraEntrada(t, ui::SinComillas);
        t->setProperty("indiceOpc", n);
        t->setFixedHeight(alto);
        t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
        rejilla->addWidget(t, n - 1, 1);
        t->setEnabled(EstadoBD == 1);
        t->hide();
        t->installEventFilter(filtro);
        // every change the user makes in the box (typed, pasted, cut, dropped, undone) and every
        // value a choice of the user writes into it (a list line, Delete, a dialog:
        // EntradaTecladoOpc is set while it is written) reaches txtDOpc_Change
        connect(t, &QLineEdit::textEdited, this, [this, n] { txtDOpc_Change(n); });
        connect(t, &QLineEdit::textChanged, this, [this, n] {
            if (EntradaTecladoOpc) txtDOpc_Change(n);
        });
        txtDOpc.push_back(t);

        auto* b = ui::Nombrado<QPushButton>(QString("cmdAgendaOpc_%1").arg(n), cmdAgendaOpc[0]->text());
        b->setIcon(cmdAgendaOpc[0]->icon());
        b->setToolTip(cmdAgendaOpc[0]->toolTip());
        b->setFixedSize(alto + 2, alto);
        rejilla->addWidget(b, n - 1, 2);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, n] { cmdAgendaOpc_Click(n); });
        cmdAgendaOpc.push_back(b);
    }
    rejilla->setRowStretch(rejilla->rowCount(), 1);
    const size_t total = size_t(gMaxDatosOpc) + 1;
    if (TipoEntradaOpc.size() < total) TipoEntradaOpc.resize(total, 0.0f);
    if (ListaAbiertaOpc.size() < total) ListaAbiertaOpc.resize(total, false);
    if (FilaOpc.size() < total) FilaOpc.resize(total, 0);
    if (nueva) ColocaHojaOpc(this, filas);
    lstOpc->raise();
}

void frmMain::CreaOpcionesOpc()
{
    if (optOpc.empty() || !optOpc[0]) {
        auto* o = ui::Nombrado<QRadioButton>("optOpc_0");
        o->setParent(fraTiposOpc);
        QFont fo = o->font();
        fo.setBold(true);
        o->setFont(fo);
        o->hide();
        optOpc = {o};
    }
    // the options in the type table's order, over the frame's stretch
    auto* opciones = qobject_cast<QVBoxLayout*>(fraTiposOpc->layout());
    for (int i = 1; i <= gNumTipos.Opc; ++i) {
        const QString codigo = gTiposOpc.Valor(0, i);
        if (codigo.left(4).toUpper() == "TRAT") continue;
        if (int(optOpc.size()) <= i) optOpc.resize(size_t(i) + 1, nullptr);
        if (optOpc[i]) continue;
        auto* o = ui::Nombrado<QRadioButton>(QString("optOpc_%1").arg(i), gTiposOpc.Valor(2, i));
        o->setFont(optOpc[0]->font());
        if (opciones) opciones->insertWidget(opciones->count() - 1, o);
        o->show();
        connect(o, &QRadioButton::toggled, this, [this, i](bool marcada) {
            if (marcada) optOpc_Click(i);
        });
        optOpc[i] = o;
    }
}

// ---------------------------------------------------------------- layout of one operation type

void frmMain::CreaFichaOpc(const QString& tipo, int modo)
{
    Recordset rs;
    try {
        rs = gBDAux().AbreStatic("SELECT * FROM X_OPC WHERE TIPOMUESTREO = " + mdlSQL::Texto(tipo) +
                                 " ORDER BY NORDEN ");
    } catch (const ErrorBD&) {
        return;
    }
    int k = 0;
    int ultimaFila = 0;
    bool sinFilas = false;
    // the layout stays as far as it got
    SinErrorBD([&] {
        if (rs.Eof()) {
            // a type without definition rows shows no data rather than another type's captions
            if (modo == 1) {
                for (int n = 1; n <= gMaxDatosOpc && n < int(txtDOpc.size()); ++n) {
                    lblDOpc[n]->hide();
                    txtDOpc[n]->hide();
                    cmdAgendaOpc[n]->hide();
                }
            }
            rs.Close();
            sinFilas = true;
            return;
        }
        rs.MoveLast();
        k = int(rs.RecordCount());
        rs.MoveFirst();
        if (modo == 1) {
            TipoEntradaOpc.assign(size_t(qMax(k, gMaxDatosOpc)) + 1, 0.0f);
        } else if (MSFOpc) {
            if (MSFOpc->columnCount() < k + 2) MSFOpc->setColumnCount(k + 2);
        }
        const QColor colorNormal = lblProvincia->palette().color(QPalette::WindowText);
        QGridLayout* rejilla = RejillaFilas(this);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = rs["CODDATO"].toInt();
            const int r = rs["NORDEN"].toInt();
            if (modo == 2) {
                if (MSFOpc && r >= 1 && r + 1 < MSFOpc->columnCount())
                    MSFOpc->setHorizontalHeaderItem(r + 1, new QTableWidgetItem(rs["DESCDATO"].toString()));
                ultimaFila = r;
                continue;
            }
            // a datum number or row outside the sheet ends the layout where it stands
            if (n < 1 || r < 1 || n > gMaxDatosOpc || r > gMaxDatosOpc || n > k) break;
            QLabel* l = lblDOpc[r];
            QFont fl = l->font();
            fl.setBold(false);
            QPalette pl = l->palette();
            pl.setColor(QPalette::WindowText, colorNormal);
            if (gCultivo == "Horticolas") {
                const QVariant c = rs["FICHACOLOR"].Value();
                if (!c.isNull()) {
                    const int v = c.toInt();
                    if (v == 1) {
                        fl.setBold(true);
                    } else if (v >= 2 && v <= 15) {
                        fl.setBold(true);
                        // the datum's colour, darkened where it would not read on the caption's ground
                        pl.setColor(QPalette::WindowText, ui::ColorLegible(ui::ColorQt(mdlGrafic::ColorPaleta(v)),
                                                                           pl.color(QPalette::Window)));
                    }
                }
            }
            l->setFont(fl);
            l->setPalette(pl);
            l->setText(" " + rs["DESCDATO"].toString());

            QLineEdit* t = txtDOpc[n];
            // a paste that does not fit names the box by the datum's caption
            ui::NombraCasilla(t, rs["DESCDATO"].toString().trimmed());
            FilaOpc[n] = r;
            EnFila(rejilla, t, r, 1);
            ListaAbiertaOpc[n] = rs["LISTAABIERTA"].toBool();
            lblDOpc[n]->show();
            t->show();
            QPushButton* b = cmdAgendaOpc[n];
            if (rs["CAMPOAGENDA"].toInt() > 0) {
                EnFila(rejilla, b, r, 2);
                b->show();
            } else {
                b->hide();
            }
            const float te = rs["TIPOENTRADA"].Value().toFloat();
            TipoEntradaOpc[n] = te;
            // what is pasted into a number datum is read as its keys typed
            ValorTecleado::Instala(t, DatoOpc(n));
            // a key refused is told when the box is left, so that the keys typed after it are not lost
            ValorTecleado::AvisaAlSalir(t);
            if (te > 3) {
                t->setReadOnly(true);
                t->setCursor(CursorEntrada("PULSAR", Qt::PointingHandCursor));
            } else if (te == 0) {
                t->setReadOnly(true);
                t->setCursor(CursorEntrada("SINENTRADA", Qt::ForbiddenCursor));
            } else {
                t->setReadOnly(false);
                t->setCursor(CursorEntrada("ESCRIT", Qt::IBeamCursor));
            }
            ultimaFila = r;
        }
        if (modo == 1 && rs.Eof()) {
            for (int n = ultimaFila + 1; n <= gMaxDatosOpc && n < int(txtDOpc.size()); ++n) {
                lblDOpc[n]->hide();
                txtDOpc[n]->hide();
                cmdAgendaOpc[n]->hide();
            }
        }
    });
    if (sinFilas) return;
    if (modo == 1) {
        // Tab walks the data in row order
        QList<QLineEdit*> orden;
        for (int r = 1; r <= gMaxDatosOpc; ++r)
            for (int n = 1; n < int(txtDOpc.size()); ++n)
                if (FilaOpc[n] == r && !txtDOpc[n]->isHidden()) orden << txtDOpc[n];
        for (int i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
        lstOpc->raise();
        // the rows of this type shown whole where there is room for them
        mdlCuerpoPrincipal::AjustaPilaLuego(this);
    }
    rs.Close();
}

// ---------------------------------------------------------------- show, empty, save

void frmMain::MuestraFichaOpc()
{
    Recordset& rs = RecFichas[2];
    if (!rs.Abierto() || rs.Eof() || rs.Bof()) return;
    for (int n = 1; n <= gMaxDatosOpc && n < int(txtDOpc.size()); ++n) {
        QString texto;
        SinErrorBD([&] { texto = rs.Valor("DATO" + QString::number(n)).toString(); });
        ui::MuestraGuardado(txtDOpc[n], texto);
        txtDOpc[n]->setProperty(kClavePorConfirmar, QVariant());
    }
}

void frmMain::VaciaDatosOpc()
{
    for (int n = 1; n <= gMaxDatosOpc && n < int(txtDOpc.size()); ++n) {
        ui::MuestraGuardado(txtDOpc[n]);
        txtDOpc[n]->setProperty(kClavePorConfirmar, QVariant());
    }
}

void frmMain::LimpiaFichaOpc()
{
    for (int n = 1; n <= gMaxDatosOpc && n < int(txtDOpc.size()); ++n) {
        lblDOpc[n]->hide();
        txtDOpc[n]->hide();
        cmdAgendaOpc[n]->hide();
    }
    VaciaDatosOpc();
    lblDscOpc->clear();
    lblLinkHlp->hide();
}

ValorTecleado::Dato frmMain::DatoOpc(int n) const
{
    ValorTecleado::Dato dato;
    const int fila = n >= 0 && n < int(FilaOpc.size()) ? FilaOpc[n] : 0;
    dato.rotulo = fila >= 1 && fila < int(lblDOpc.size()) ? lblDOpc[fila]->text() : QString();
    const float t = n >= 0 && n < int(TipoEntradaOpc.size()) ? TipoEntradaOpc[n] : 0.0f;
    // the boxes of types above 3 are filled by a click (a list, a dialog, a product's data)
    dato.entrada = ValorTecleado::EntradaDeTipo(int(t), dato.rotulo);
    return dato;
}

bool frmMain::GuardaFichaOpc()
{
    Recordset& rs = RecFichas[2];
    if (!rs.Abierto() || rs.Eof() || rs.Bof()) return true;
    // a number pasted into a numeric datum in a form its keys do not give is put to the user
    // before anything is stored; a value shown as stored is left as it is
    for (int n = 1; n <= gMaxDatosOpc && n < int(txtDOpc.size()) && n < int(TipoEntradaOpc.size()); ++n) {
        const float t = TipoEntradaOpc[n];
        if ((t != 2 && t != 3) || txtDOpc[n]->isHidden()) continue;
        std::optional<QString> guardado;
        SinErrorBD([&] { guardado = rs.Valor("DATO" + QString::number(n)).toString(); });
        if (!ValorTecleado::Comprueba(txtDOpc[n], DatoOpc(n), guardado)) return false;
    }
    // the key follows the key datum as it is saved: a datum typed and not left yet is checked now
    switch (ConfirmaClaveOpc(gTiposOpc.Valor(4, IndOpcFicha).toInt())) {
    case -1: return false;
    case -2: return true;   // shown anew as stored: nothing of the sheet is written
    default: break;
    }
    // data the type does not have (hidden boxes) keep their value
    const bool guardada = EscribeFicha(2, [&] { EscribeCajasFicha(rs, txtDOpc, gMaxDatosOpc, true); });
    // the history shows the record as stored (a number the user confirmed included)
    if (guardada) SinError([&] { ActualizaFilaHistorial(rs); });
    return guardada;
}

// ---------------------------------------------------------------- the key value of the record

// A change of a datum: a datum worked out from it (the net index of a delivery) follows it at
// once. The key value follows a key datum chosen (a list line, Delete, a dialog: EntradaTecladoOpc
// is set while it is written) at once, and the sheet is saved; a key datum typed, pasted or cut
// is only whole when the box is left or the sheet saved, and its key is checked then
// (ConfirmaClaveOpc), so that no message comes halfway through the typing.
void frmMain::txtDOpc_Change(int Index)
{
    SigueIEANeto(Index);
    if (EstadoBD != 1 || Index <= 0 || Index >= int(txtDOpc.size())) return;
    if (gTiposOpc.Valor(4, IndOpcFicha).toInt() != Index) return;
    txtDOpc[Index]->setProperty(kClavePorConfirmar, true);
    if (EntradaTecladoOpc && ConfirmaClaveOpc(Index) == 1) GuardaFichaOpc();
}

// The key value of the record is its key datum as stored (the box's text without the blanks
// around it), or "---" when the datum is empty. A key that another operation of the type holds
// that day is refused: the user is told, and the datum is emptied with the key "---"; when that
// empty key is taken as well (another operation of the type that day has its datum empty), the
// datum goes back to what is stored. The key and its datum are written together, so that no row
// keys on a value its datum does not hold. Only a datum the user changed is checked: a record
// merely shown and saved keeps the key it has.
int frmMain::ConfirmaClaveOpc(int Index)
{
    Recordset& rs = RecFichas[2];
    try {
        if (Index <= 0 || Index >= int(txtDOpc.size()) || !txtDOpc[Index]->property(kClavePorConfirmar).toBool())
            return 0;
        txtDOpc[Index]->setProperty(kClavePorConfirmar, QVariant());
        if (!rs.Abierto() || rs.Eof() || rs.Bof()) return 0;
        if (gTiposOpc.Valor(4, IndOpcFicha).toInt() != Index) return 0;
        EntradaTecladoOpc = false;   // what is written below is not the user's
        QLineEdit* caja = txtDOpc[Index];
        const QString campo = "DATO" + QString::number(Index);
        const QVariant dato = ValorDeCaja(caja->text());
        const QString clave = dato.isNull() ? QStringLiteral("---") : dato.toString();
        const QString actual = rs["DATOCLAVE"].toString();
        if (clave == actual) return 0;
        const int anio = rs["DIAJES"].toString().left(4).toInt();

        // the key and its datum in one write; false when the record's key refuses it (another
        // row of the parcel, type and day holds it)
        auto ponClave = [&](const QString& k, const QVariant& v) {
            try {
                rs.Edit();
                rs["DATOCLAVE"] = k;
                rs[campo] = v;
                rs.Update();
                return true;
            } catch (const ErrorBD& e) {
                SinError([&] { if (rs.ModoEdicion() != 0) rs.CancelUpdate(); });
                // a file that failed, or any refusal but that of a key held by another row, is
                // no refusal of the key
                if (EsErrorDeArchivo(e) || e.numero != NumErrorBD::ClaveDuplicada) throw;
                return false;
            }
        };

        // the sheet's other boxes as shown: once the key is written they show the record as stored
        const std::vector<QString> antes = TextosGuardadosFicha(2);
        // the same key written in other capitals is this record's own, not another's
        bool tomada = false;
        if (TipoFicha[2] != "OTRAS" && clave.compare(actual, Qt::CaseInsensitive) != 0)
            tomada = mdlMuestreos::CuentaOpc(BDDatos, CodProvincia, CodTermino, anio, CodParcela, TipoFicha[2],
                                             rs["DIAJUL"].toInt(), clave) > 0;
        if (!tomada && ponClave(clave, dato)) {
            MuestraFichaGuardada(2, antes);
            return 1;
        }

        ui::MsgBox(mdlStdModulo::LeeLiteral("MAINMSG06"), ui::vbExclamation);
        DatoClaveRechazado = true;
        if (clave != "---" && ponClave(QStringLiteral("---"), QVariant())) {
            caja->clear();
            const int d = DatoActual;
            if (d > 0 && d < int(TipoEntradaOpc.size()) && TipoEntradaOpc[d] >= 1000) LimpiaProductoComercial();
            MuestraFichaGuardada(2, antes);
            return 2;
        }
        // the empty key is another operation's: the datum stays as stored
        const QVariant guardado = rs.Valor(campo);
        caja->setText(guardado.isNull() ? QString() : guardado.toString());
        return 2;
    } catch (const ErrorBD& e) {
        SinError([&] { if (rs.Abierto() && rs.ModoEdicion() != 0) rs.CancelUpdate(); });   // only undoes the edit
        // a record another user changed or deleted is shown as stored now; a failing file is
        // said; a value the record refuses leaves the key as it was, as before
        if (EsRechazoDeOtro(e)) {
            AvisaRechazoFicha(2, e);
            return -2;
        }
        if (EsErrorDeArchivo(e)) {
            ui::AvisaFalloEscritura(QStringLiteral("No se puede guardar la ficha."), e);
            return -1;
        }
    } catch (...) {
        SinError([&] { if (rs.Abierto() && rs.ModoEdicion() != 0) rs.CancelUpdate(); });   // only undoes the edit
    }
    return 0;
}

// ---------------------------------------------------------------- buttons and links of the sheet

void frmMain::cmdAgendaOpc_Click(int Index)
{
    bool bloqueada = false;
    if (Index < 1 || Index >= int(txtDOpc.size())) return;
    if (ValorDeCaja(txtDOpc[Index]->text()).isNull()) {   // empty as the datum is stored
        ui::MsgBox("Debe introducir el dato antes", ui::vbInformation);
    } else {
        if (EstadoBD == 1) {
            if (!mnuCerrarBD_Click()) return;
            bloqueada = true;
        }
        QApplication::processEvents();
        int tipoEnte = 0;
        SinErrorBD([&] { tipoEnte = mdlFunciones::LeeCampoAgenda(gBDAux(), "X_OPC", QString(), TipoFicha[2], Index); });
        frmAgenda::Abre(&BDDatos, txtDOpc[Index]->text(), tipoEnte, this);
    }
    cmdDummy->setFocus();
    if (bloqueada) mnuAbrirBD_Click();
}

void frmMain::cmdTotalOpc_Click()
{
    if (mnuAcumuladoOpc) mnuAcumuladoOpc->trigger();
    cmdDummy->setFocus();
}
