// The header sheet of the notebook window: the cells laid out from X_CUADERNOS, their
// reading from and saving into D_CUADERNOS, the edit state, the pick lists, the date and
// agenda cells and the two logo boxes.
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QMouseEvent>
#include <algorithm>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/RegistroLeido.h"
#include "core/SinError.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Prompts.h"
#include "core/ui/ValorGuardado.h"
#include "lists/frmOpenList.h"
#include "lists/mdlLeeCombos.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/print/ImpresionCuaderno.h"
#include "registers/frmAgenda.h"
#include "registers/mdlParcelasAgenda.h"

using namespace mdlVariables;

namespace {

// The palette colour shows only while the widget fills its own background, so both settings go
// together: with the fill off, the frame would keep showing whatever lies behind it.
void FondoFicha(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

// The ranges mirror how a cell takes its value: 0 or less takes none, 1 to 3 are typed (the same
// range LeeConfigCuaderno leaves writable), and anything above, such as 4, 5 or 57, is chosen
// after a click.
QCursor Puntero(int tipo)
{
    if (tipo <= 0) return QCursor(Qt::ForbiddenCursor);      // SINENTRADA
    if (tipo <= 3) return QCursor(Qt::IBeamCursor);          // ESCRIT
    return QCursor(Qt::PointingHandCursor);                  // PULSAR
}
}  // namespace

// Builds the fixed part of the sheet: the heading labels, the hidden element 0 of each control
// vector, an empty grid and the pick list. The cells themselves come later, when LeeConfigCuaderno
// knows how many data there are, so this must run before it.
void frmCuadernExp::CreaFicha()
{
    using namespace ui;
    fraFicha = Nombrado<QFrame>("fraFicha");
    fraFicha->setFrameShape(QFrame::Box);
    FondoFicha(fraFicha, ColorQt(0xE0F0F0));
    fraFicha->setMouseTracking(true);
    fraFicha->installEventFilter(this);
    const QString naranja = "background-color: " + ColorQt(0xC0E0FF).name() + ";";
    lblNombre = Nombrado<QLabel>("lblNombre");
    lblExplotacion = Nombrado<QLabel>("lblExplotacion");
    lblSuperficies = Nombrado<QLabel>("lblSuperficies");
    for (QLabel* l : {lblNombre, lblExplotacion, lblSuperficies}) l->setStyleSheet(naranja + "font-weight: bold;");
    lblNombre->setMinimumWidth(Px(2370));
    lblExplotacion->setMinimumWidth(Px(4800));
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(lblNombre);
    cabecera->addWidget(lblExplotacion);
    cabecera->addWidget(lblSuperficies);
    cabecera->addStretch();

    // templates of the captions, cells and agenda buttons made for each header datum
    lblDCuaderno = {new QLabel(fraFicha)};
    // Element 0 is never a datum. Keeping it occupied lets the index of a cell equal the number of
    // its DATO column, and every loop over the cells therefore starts at 1.
    lblDCuaderno[0]->setObjectName("lblDCuaderno_0");
    auto* celda = new QLineEdit(fraFicha);
    celda->setObjectName("txtDCuaderno_0");
    LimitaTecleo(celda, 50);
    txtDCuaderno = {celda};
    // LeeConfigCuaderno copies this button's text and tooltip into each agenda button it makes, so
    // a change here reaches them all.
    cmdAgenda = {new QPushButton("A", fraFicha)};
    cmdAgenda[0]->setObjectName("cmdAgenda_0");
    cmdAgenda[0]->setToolTip("Ver en agenda");
    lblDCuaderno[0]->hide();
    celda->hide();
    cmdAgenda[0]->hide();
    // the rows of the sheet: caption, cell and agenda button
    rejillaFicha_ = new QGridLayout;
    rejillaFicha_->setVerticalSpacing(1);
    rejillaFicha_->setColumnMinimumWidth(0, Px(4300));
    rejillaFicha_->setColumnStretch(1, 1);

    // the pick list of a cell opens over it while the cell is being filled
    lstPar = new QListWidget(fraFicha);
    // The list belongs to the frame but to no layout, which is what lets AbreListaDato move it
    // freely over the cells.
    lstPar->setObjectName("lstPar");
    lstPar->setFixedSize(Px(7200), Px(2400));
    // Items are ordered by text, not by the order they were read, so the row holding the cell's
    // present value has to be searched for once the list is filled.
    lstPar->setSortingEnabled(true);
    lstPar->hide();
    // Enter and Escape on the list are handled in eventFilter; a double click arrives through the
    // signal connected below.
    lstPar->installEventFilter(this);
    connect(lstPar, &QListWidget::itemDoubleClicked, this, [this] { lstPar_DblClick(); });

    auto* capa = new QVBoxLayout(fraFicha);
    capa->setContentsMargins(Px(60), Px(60), Px(60), Px(60));
    capa->addLayout(cabecera);
    capa->addLayout(rejillaFicha_);
}

// A number outside 1..n, or any number before the definitions are read, gives 0, the type of a
// cell that accepts no input. Callers can thus ask without checking the range first.
int frmCuadernExp::TipoEntrada(int i) const
{
    return i >= 1 && i < int(tipoEntrada_.size()) ? tipoEntrada_[static_cast<size_t>(i)] : 0;
}

// ---------------------------------------------------------------- layout of the sheet

int frmCuadernExp::LeeConfigCuaderno()
{
    // Rows are gathered here first and controls are made only after the whole table has been read,
    // so a failure halfway leaves no half-built sheet.
    struct Fila {
        int orden, tipo, agenda;
        QString desc, claveOpc, lista;
    };
    std::vector<Fila> filas;
    try {
        // The reading order by CODDATO sets the datum number, while NORDEN only sets the place on
        // screen. A row read third with NORDEN 5 becomes cell 3, is stored in DATO3 and sits on
        // grid row 4.
        Recordset rs = gBDAux().AbreStatic("SELECT * FROM X_CUADERNOS ORDER BY CODDATO ASC");
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant orden = rs["NORDEN"].Value(), tipo = rs["TIPOENTRADA"].Value(),
                           lista = rs["LISTAABIERTA"].Value(), agenda = rs["CAMPOAGENDA"].Value();
            // These four columns must hold a value, and a Null in any of them gives up the whole
            // layout. The description and CLAVEOPC may be Null and then count as empty text.
            if (orden.isNull() || tipo.isNull() || lista.isNull() || agenda.isNull())
                throw ErrorBD(94, QStringLiteral("Uso no válido de Null"));
            filas.push_back({int(mdlValores::CLng(orden)), int(mdlValores::CLng(tipo)), int(mdlValores::CLng(agenda)),
                             mdlValores::Nz(rs["DESCDATO"].Value()), mdlValores::Nz(rs["CLAVEOPC"].Value()),
                             mdlValores::CStr(lista)});
        }
        // An empty table is treated as a read error, since a sheet without cells could neither
        // show nor save a notebook.
        if (filas.empty()) throw ErrorBD(3021, QStringLiteral("No hay ningún registro activo."));
    } catch (const ErrorBD&) {
        ui::MsgBox("Error al leer configuración " + QStringLiteral("Cuaderno Explotación"), ui::vbExclamation);
        return 0;
    }
    const int n = int(filas.size());
    gNoDatosCE = n;
    // One slot more than there are data, so that datum i is at index i. The resizes below keep the
    // templates at 0 and add null pointers, which the loop replaces. The method is meant to run
    // once per window: a second run would put new controls on top of the earlier ones.
    tipoEntrada_.assign(n + 1, 0);
    campoAgenda_.assign(n + 1, 0);
    claveOpc_.assign(n + 1, QString());
    listaAbierta_.assign(n + 1, QString());
    lblDCuaderno.resize(n + 1, nullptr);
    txtDCuaderno.resize(n + 1, nullptr);
    cmdAgenda.resize(n + 1, nullptr);
    // rows as high as a cell shows its text, one pixel apart
    const int alto = txtDCuaderno[0]->fontMetrics().height() + 6;
    for (int i = 1; i <= n; ++i) {
        const Fila& f = filas[static_cast<size_t>(i - 1)];
        const QString s = QString::number(i);
        tipoEntrada_[i] = f.tipo;
        claveOpc_[i] = f.claveOpc;
        listaAbierta_[i] = f.lista;
        campoAgenda_[i] = f.agenda;

        // each datum on the row of its order
        auto* l = ui::Nombrado<QLabel>("lblDCuaderno_" + s, " " + f.desc);
        auto* c = ui::Nombrado<QLineEdit>("txtDCuaderno_" + s);
        ui::LimitaTecleo(c, 50, f.desc.trimmed());   // a paste that does not fit names the datum
        ui::FiltraEntrada(c, ui::SinComillas);        // no cell text holds a quote, typed or pasted
        c->setFixedHeight(alto);
        c->setMinimumWidth(ui::Px(7200));
        // Types outside 1..3 are read-only to the keyboard, yet the code can still fill them with
        // setText, which is how the date dialog and the pick list deliver their value.
        c->setReadOnly(!(f.tipo >= 1 && f.tipo <= 3));
        if (c->isReadOnly()) ui::ValorEnteroEnAyuda(c);
        c->setCursor(Puntero(f.tipo));
        // Cells start closed; ModoEdicion is what opens and closes them.
        c->setEnabled(false);
        c->installEventFilter(this);
        auto* b = ui::Nombrado<QPushButton>("cmdAgenda_" + s, cmdAgenda[0]->text());
        b->setToolTip(cmdAgenda[0]->toolTip());
        b->setFixedSize(std::max(alto, b->fontMetrics().horizontalAdvance("A") + 10), alto);
        // NORDEN counts from 1 and grid rows from 0, hence the subtraction.
        rejillaFicha_->addWidget(l, f.orden - 1, 0);
        rejillaFicha_->addWidget(c, f.orden - 1, 1);
        rejillaFicha_->addWidget(b, f.orden - 1, 2);
        // The tab chain starts at the notebook list, which must already exist, and then follows
        // the datum numbers, not the rows on screen.
        setTabOrder(i == 1 ? static_cast<QWidget*>(lvwLista) : txtDCuaderno[i - 1], c);
        // a hidden button keeps its place: the cells stay as wide on every row
        QSizePolicy sitio = b->sizePolicy();
        sitio.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sitio);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAgenda_Click(i); });
        // A datum without an agenda type shows no button, although its place in the row stays
        // reserved.
        b->setVisible(f.agenda > 0);
        lblDCuaderno[i] = l;
        txtDCuaderno[i] = c;
        cmdAgenda[i] = b;
    }
    // The cells were added to the frame after the list and would cover it, as later siblings are
    // stacked on top.
    lstPar->raise();
    // a mouse move over any control of the sheet (a caption too) closes an open pick list: each
    // control follows the mouse and tells the window
    for (QWidget* w : fraFicha->findChildren<QWidget*>()) {
        if (!EsDeLaFicha(w)) continue;
        // Without tracking, Qt reports mouse moves only while a button is held down, and the open
        // list would not close on a plain move.
        w->setMouseTracking(true);
        // The cells already have this filter from the loop above. Installing it again does not
        // make it run twice: Qt just moves the existing entry.
        w->installEventFilter(this);
    }

    if (gCultivo == QLatin1String("FlorCortada") || gCultivo == QLatin1String("Horticolas")) {
        lvwRefParcSIG->headerItem()->setText(8, "Total Recinto (m²)");
        lvwRefParcSIG->headerItem()->setText(9, "Cultivado (m²)");
    }
    for (int c : {8, 10, 11}) lvwRefParcSIG->setColumnHidden(c, true);
    // The result 1 means the cells exist; the 0 above is returned before any has been made.
    return 1;
}

// ---------------------------------------------------------------- reading and saving

void frmCuadernExp::LimpiaCuaderno()
{
    // The commands take the current notebook from this caption, so an empty one means that none is
    // selected and GuardaCuaderno writes nothing.
    lblNombre->clear();
    lblExplotacion->clear();
    for (size_t i = 1; i < txtDCuaderno.size(); ++i) ui::MuestraGuardado(txtDCuaderno[i]);
}

// Clears the sheet first and sets the code caption only near the end. If the row is missing or the
// read fails, the caption stays empty, and whatever the cells hold cannot be saved under a code.
void frmCuadernExp::LeeCuaderno(BDatos& bd, const QString& codigo)
{
    LimpiaCuaderno();
    imgLogoECI->hide();
    const int n = int(txtDCuaderno.size()) - 1;
    // the notebook as the sheet shows it: what its save compares with
    cuadernoLeido_ = RegistroLeido(QStringLiteral("D_CUADERNOS"), QStringLiteral("CODIGO = ") + mdlSQL::Texto(codigo));
    try {
        cuadernoLeido_.Lee(bd);
        if (!cuadernoLeido_.Existe()) return;
        for (int i = 1; i <= n; ++i) {
            const QVariant v = cuadernoLeido_.Valor("DATO" + QString::number(i));
            // A Null leaves the cell as empty as LimpiaCuaderno left it; GuardaCuaderno does the
            // reverse and turns an empty cell into Null.
            if (!v.isNull()) ui::MuestraGuardado(txtDCuaderno[i], mdlValores::CStr(v));
        }
    } catch (const ErrorBD& e) {
        cuadernoLeido_.Olvida();
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return;
    }
    // The agenda card with the logo is named in datum 2 for codes ending in "XX" and in datum 8
    // for the rest. On a sheet of 7 data, a code without that ending finds no card and the logo is
    // hidden.
    const int datoLogo = codigo.endsWith(QLatin1String("XX")) ? 2 : 8;
    const QString tarjeta = datoLogo <= n ? txtDCuaderno[datoLogo]->text() : QString();
    // DATO3 of the agenda card is taken as the path of the logo file.
    const QString ruta = tarjeta.isEmpty()
                             ? QString()
                             : mdlFunciones::LeeDato(bd, "D_AGENDA", "CODIGO", tarjeta, {}, {}, 0, "DATO3");
    // This must precede MuestraLogoEntidad, which chooses its caption from the ending of this
    // text.
    lblNombre->setText(codigo);   // the caption follows the code being loaded
    MuestraLogoEntidad(ruta);
}

// Collects the code and all the cells and hands them to cuadernoLeido_, the row as the sheet last
// showed it. False means nothing can be taken as saved, and TerminaEdicion then keeps the editing
// open.
bool frmCuadernExp::GuardaCuaderno(BDatos& bd, const QString& codigo)
{
    // a sheet shown without a notebook has nothing to save: no row without a code is written
    if (codigo.trimmed().isEmpty()) return true;
    const int n = int(txtDCuaderno.size()) - 1;
    // the data changed since the sheet showed them, only while another user has neither
    // deleted the notebook nor changed those data meanwhile
    RegistroLeido::Valores valores{{QStringLiteral("CODIGO"), codigo}};
    for (int i = 1; i <= n; ++i) {
        const QString t = txtDCuaderno[i]->text();
        valores.append({"DATO" + QString::number(i), t.isEmpty() ? QVariant() : QVariant(t)});
    }
    // Must be built exactly as in LeeCuaderno, because the next test compares the two texts to
    // tell whether the row read is this notebook's.
    const QString donde = QStringLiteral("CODIGO = ") + mdlSQL::Texto(codigo);
    try {
        // When no read row is held, or it is another notebook's, the row is read now, and the save
        // then compares with its present content and not with what the sheet showed earlier.
        if (!cuadernoLeido_.Leido() || cuadernoLeido_.Donde() != donde) {
            cuadernoLeido_ = RegistroLeido(QStringLiteral("D_CUADERNOS"), donde);
            cuadernoLeido_.Lee(bd);
        }
        cuadernoLeido_.Guarda(bd, valores);
        // the header shows what is stored now, another user's data too: the next save compares
        // with what the user sees
        for (const auto& [campo, valor] : cuadernoLeido_.Leidos(valores))
            if (campo.startsWith(QLatin1String("DATO")))
                ui::MuestraGuardado(txtDCuaderno[size_t(campo.mid(4).toInt())],
                                    valor.isNull() ? QString() : mdlValores::CStr(valor));
    } catch (const ErrorBD& e) {
        // An error that is not a refusal is shown with its own text alone, and the cells keep what
        // was typed.
        if (!RegistroLeido::EsRechazo(e)) {
            ui::MsgBox(e.descripcion, ui::vbExclamation);
            return false;
        }
        ui::MsgBox("No se han guardado los datos del cuaderno " + codigo + ".\r" + e.descripcion, ui::vbExclamation);
        // When another user changed the data, the cells are refreshed with what the reread
        // returns. The field name gives the cell: "DATO12" without its first four letters is 12.
        // CODIGO lacks that prefix and is skipped.
        if (e.numero == NumErrorBD::DatosCambiados)
            for (const auto& [campo, valor] : cuadernoLeido_.ReleeTrasRechazo(bd, valores))
                if (campo.startsWith(QLatin1String("DATO")))
                    ui::MuestraGuardado(txtDCuaderno[size_t(campo.mid(4).toInt())],
                                        valor.isNull() ? QString() : mdlValores::CStr(valor));
        return false;
    }
    return true;
}

bool frmCuadernExp::TerminaEdicion(bool alSalir)
{
    // With no editing under way there is nothing to save, so leaving or switching may go ahead.
    if (!Editando()) return true;
    if (GuardaCuaderno(*BD, lblNombre->text())) {
        ModoEdicion(false);
        return true;
    }
    // The edit command passes false, so a failed save simply leaves the editing on. Only on
    // leaving is the user asked, and the answer decides the result.
    return alSalir && SaleSinGuardar();
}

bool frmCuadernExp::SaleSinGuardar()
{
    // what was typed stays on show, to be saved again, unless the user gives it up
    if (ui::MsgBox("No se han podido guardar los datos del cuaderno " + lblNombre->text() +
                       ".\r\r¿Cerrar la ventana sin guardarlos?",
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) != ui::vbYes)
        return false;
    // Only the edit state ends here; nothing is written and the cells are not restored.
    ModoEdicion(false);
    return true;
}

// ---------------------------------------------------------------- edit state

bool frmCuadernExp::Editando() const { return editando_; }

// Switches the state of every control that depends on editing but saves nothing: whoever turns it
// off must have saved before, as TerminaEdicion does, or have the user's consent to lose the
// changes.
void frmCuadernExp::ModoEdicion(bool activo)
{
    editando_ = activo;
    mnuEditar->setChecked(activo);
    // The toolbar may have no such key, in which case only the menu shows the state.
    if (QAction* a = BotonToolbar("Editar")) a->setChecked(activo);
    for (size_t i = 1; i < txtDCuaderno.size(); ++i) txtDCuaderno[i]->setEnabled(activo);
    // While cells are open the user cannot pick another notebook or campaign, which would
    // overwrite typed data before it is saved.
    lvwLista->setEnabled(!activo);
    cmbAnios->setEnabled(!activo);
    if (!activo) OcultaLista();
    // The cells have just been disabled when editing ends, so the focus is sent to the notebook
    // list; when editing begins that list is the disabled one, and the focus is parked elsewhere.
    if (lvwLista->isEnabled()) SinError([&] { lvwLista->setFocus(); });
    else AparcaFoco();
}

// ---------------------------------------------------------------- cells

void frmCuadernExp::txtDCuaderno_Click(int Index)
{
    if (Index < 1 || Index >= int(txtDCuaderno.size())) return;
    // AbreListaDato and AnadeDatoALista take no argument and work on this datum, so it is set
    // before anything else.
    datoActual_ = Index;
    // Type 0 only explains where the datum is changed, 4 opens the date dialog, 5 and 57 open the
    // pick list. Types 1 to 3 need nothing here, since the cell itself takes the typing.
    const int t = TipoEntrada(Index);
    QLineEdit* c = txtDCuaderno[Index];
    if (t == 0) {
        if (Index == 2)
            ui::MsgBox("Modifique este dato en 'Gestión de Operadores' y aplíquelo a los cuadernos afectados");
        else
            ui::MsgBox("Para modificar este dato debe crear de nuevo el cuaderno", ui::vbInformation);
    } else if (t == 4) {
        const QString texto = c->text();
        // Both year lengths are accepted, so "5/3/2024" and "5/3/24" open the dialog on their own
        // date. Empty or other text opens it on gFechaIniCamp in the campaign shown: were that
        // "1/9" and the year 2024, on 1/9/2024.
        const bool esFecha = QDate::fromString(texto, QStringLiteral("d/M/yyyy")).isValid() ||
                             QDate::fromString(texto, QStringLiteral("d/M/yy")).isValid();
        const QString inicial = esFecha
                                    ? texto
                                    : gFechaIniCamp + "/" + QString::number(anioMostrado_);
        frmIntroFecha fecha(this);
        QString elegida;
        if (fecha.Mostrar(inicial, "Fecha apertura cuaderno", anioMostrado_, elegida, "Todos") >= 1)
            c->setText(elegida);
    } else if (t == 5 || t == 57) {
        AbreListaDato();
    }
}

// Besides the cell's own keys, eventFilter sends a Down through here after Enter on the pick list,
// to go on to the next cell.
bool frmCuadernExp::txtDCuaderno_KeyDown(int Index, int tecla)
{
    const int n = int(txtDCuaderno.size()) - 1;
    if (Index < 1 || Index > n) return false;
    if (tecla == Qt::Key_Down) {
        // Movement follows the datum numbers, not the rows on screen. On the last cell the key is
        // still consumed but the focus stays.
        if (Index < n) SinError([&] { txtDCuaderno[Index + 1]->setFocus(); });
        return true;
    }
    if (tecla == Qt::Key_Up) {
        if (Index > 1) SinError([&] { txtDCuaderno[Index - 1]->setFocus(); });
        return true;
    }
    if (tecla == Qt::Key_Delete) {
        // Delete empties the whole cell instead of one character, which also serves the read-only
        // cells filled from lists. A type 0 cell keeps its text, though the key is consumed all
        // the same.
        if (TipoEntrada(Index) != 0) txtDCuaderno[Index]->clear();
        return true;
    }
    return false;
}

// Fills the list according to the datum's type and shows it if anything is left in it. An empty
// list of type 5 leads to the offer to add an entry instead.
void frmCuadernExp::AbreListaDato()
{
    const int i = datoActual_;
    if (i < 1 || i >= int(txtDCuaderno.size())) return;
    QLineEdit* c = txtDCuaderno[i];
    const int t = TipoEntrada(i);
    lstPar->clear();
    if (t == 5) {
        const QString fuente = listaAbierta_[i];
        try {
            // CLAVEOPC takes precedence, and LISTAABIERTA is then read as a number. Without it the
            // first letter decides: with P the whole text is the code to look up, with A the last
            // two digits are the agenda type, so "A06" asks for type 6. Any other text leaves the
            // list empty.
            if (!claveOpc_[i].isEmpty()) {
                mdlLeeCombos::LeeListaDatos(*BD, "Z_DATOS_OPC", lstPar, "DESCDATO", "TIPOOPC", claveOpc_[i],
                                            int(mdlValores::Val(fuente)), true, true);
            } else if (fuente.startsWith('P', Qt::CaseInsensitive)) {
                mdlLeeCombos::LeeListaDatos(*BD, "Z_DATOS_PAR", lstPar, "DESCDATO", "CODDATO", fuente, 0, true, true);
            } else if (fuente.startsWith('A', Qt::CaseInsensitive)) {
                mdlLeeCombos::LeeListaDatos(*BD, "D_AGENDA", lstPar, "CODIGO", "TIPODATO", QString(),
                                            fuente.right(2).toInt(), true, true);
            }
        } catch (const ErrorBD& e) {
            // A list filled only in part is discarded, and the method returns here so that the
            // error is not taken for an empty list and followed by the offer to add.
            lstPar->clear();
            ui::MsgBox(e.descripcion, ui::vbExclamation);
            return;
        }
        // blank values are no choice
        for (int k = lstPar->count() - 1; k >= 0; --k)
            if (lstPar->item(k)->text().trimmed().isEmpty()) delete lstPar->takeItem(k);
    } else if (t == 57) {
        // In "ATRIA" mode the first of the three adviser types is left out, so k runs over 1 and 2
        // instead of 0, 1 and 2.
        const int desde = gModoATRIA == QLatin1String("ATRIA") ? 1 : 0;
        for (int k = desde; k < 3; ++k)
            if (!gTiposAsesor[static_cast<size_t>(k)].isEmpty()) lstPar->addItem(gTiposAsesor[static_cast<size_t>(k)]);
    }
    if (lstPar->count() > 0) {
        // over the whole cell, so that the mouse that opened it stands on it
        lstPar->setFixedWidth(std::max(ui::Px(7200), c->width()));
        const int alto = lstPar->height();
        // The list hangs from the top of the cell if it fits in the frame; otherwise its bottom
        // meets the cell's bottom. With a frame 500 high, a list of 160 and a cell of 22 at 400,
        // 560 exceeds 500 and the list starts at 262. The next line keeps it from starting above
        // the frame.
        const int arriba = (alto + c->y() <= fraFicha->height()) ? c->y() : c->y() + c->height() - alto;
        lstPar->move(c->x(), std::max(0, arriba));
        // If no item matches the cell's text, ignoring case, the first one is selected, so Enter
        // always has an item to act on.
        int elegido = 0;
        for (int k = 0; k < lstPar->count(); ++k)
            if (lstPar->item(k)->text().compare(c->text(), Qt::CaseInsensitive) == 0) {
                elegido = k;
                break;
            }
        lstPar->setCurrentRow(elegido);
        // Remembered apart from datoActual_, which a click on another cell changes, so that the
        // choice and the returning focus go to the right cell.
        datoLista_ = i;
        lstPar->raise();
        lstPar->show();
        SinError([&] { lstPar->setFocus(); });
        return;
    }
    // Type 57 offers a fixed set of names, so when that is empty nothing is asked.
    if (t == 5) {
        if (ui::MsgBox(mdlStdModulo::LeeLiteral("MAINMSG04"), ui::vbYesNo) == ui::vbYes) AnadeDatoALista();
    }
}

// Also run by eventFilter for Enter on the list, so both ways of choosing share these steps.
void frmCuadernExp::lstPar_DblClick()
{
    // the choice goes into the cell the list was opened for, whichever cell was clicked since
    if (datoLista_ >= 1) datoActual_ = datoLista_;
    const int i = datoActual_;
    QListWidgetItem* it = lstPar->currentItem();
    if (!it || i < 1 || i >= int(txtDCuaderno.size())) return;
    // The text is copied now because adding a datum refills the list, which deletes this item.
    const QString texto = it->text();
    QLineEdit* c = txtDCuaderno[i];
    if (mdlLeeCombos::EsItemSinDato(texto)) {
        c->clear();
    } else if (mdlLeeCombos::EsItemAnadirDato(texto)) {
        // Returns without closing the list: AnadeDatoALista ends by opening it again with fresh
        // content.
        AnadeDatoALista();
        return;
    } else {
        c->setText(texto);
    }
    // Datum 3 is also shown in the second column of the notebook list, which is updated at once,
    // before the sheet is saved.
    if (i == 3) {
        if (QTreeWidgetItem* sel = lvwLista->currentItem()) sel->setText(1, c->text());
    }
    CierraListaYVuelve();
}

void frmCuadernExp::OcultaLista()
{
    // ModoEdicion calls this too, hence the check for a list not yet created.
    if (lstPar) lstPar->hide();
    datoLista_ = 0;
}

void frmCuadernExp::CierraListaYVuelve()
{
    // The target cell is taken before OcultaLista, which resets datoLista_ to 0.
    const int i = datoLista_ >= 1 ? datoLista_ : datoActual_;
    OcultaLista();
    if (i >= 1 && i < int(txtDCuaderno.size())) SinError([&] { txtDCuaderno[i]->setFocus(); });
}

bool frmCuadernExp::EsDeLaFicha(QObject* o) const
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !fraFicha || (w != fraFicha && !fraFicha->isAncestorOf(w))) return false;
    // The list and its inner widgets are excluded, or moving the mouse within the open list would
    // close it.
    return w != lstPar && !lstPar->isAncestorOf(w);
}

void frmCuadernExp::AnadeDatoALista()
{
    // Adding entries asks for the second password, not the one the edit command uses; if it is
    // refused, the cell and list stay as they are.
    if (!mdlFunciones::CompruebaClave(gClave2, "Clave2", gClave2Dada)) return;
    const int i = datoActual_;
    if (i < 1 || i >= int(txtDCuaderno.size())) return;
    const QString fuente = listaAbierta_[i];
    // The branches test the source in the same order as AbreListaDato, so the entry is added to
    // the very list that was shown.
    if (!claveOpc_[i].isEmpty()) {
        QString tipo = mdlFunciones::LeeDato(gBDAux(), "B_OPC", "TIPOMUESTREO", claveOpc_[i], {}, {}, 0, "DESCOPC");
        QString dato = mdlFunciones::LeeDato(gBDAux(), "X_OPC", "TIPOMUESTREO", claveOpc_[i], "CODDATO", {},
                                             int(mdlValores::Val(fuente)), "DESCDATO");
        int clase = 2;
        frmOpenList editor(this);
        editor.BD = BD;
        editor.Mostrar(clase, tipo, dato);
    } else if (fuente.startsWith('P', Qt::CaseInsensitive)) {
        QString dato = mdlFunciones::LeeDato(gBDAux(), "X_PARCELAS", "CODDATO", fuente, {}, {}, 0, "DESCDATO");
        QString nada;
        int clase = 1;
        frmOpenList editor(this);
        editor.BD = BD;
        editor.Mostrar(clase, dato, nada);
    } else if (fuente.startsWith('A', Qt::CaseInsensitive)) {
        // The two characters after the letter give the agenda type: "A06" gives 6 and "A23" gives
        // 23, the two with a title of their own.
        const int t = fuente.mid(1, 2).toInt();
        QString titulo = QStringLiteral("Nuevo ");
        if (t == 6) titulo += QStringLiteral("Entidad de certificación");
        else if (t == 23) titulo += QStringLiteral("Empresa servicio Técnico");
        const QString nombre = mdlParcelas::PideNombreAgenda("Nombre:", titulo);
        // An empty name stores nothing, yet the list is still opened again below.
        if (!nombre.isEmpty()) mdlParcelas::GuardaElementoAgenda(*BD, nombre, t, {}, {}, {}, 0, {}, true);
    }
    // Repeats the click on the cell so that the list is read again and includes a new entry.
    txtDCuaderno_Click(i);
}

// ---------------------------------------------------------------- logos

void frmCuadernExp::MuestraLogoEntidad(const QString& ruta)
{
    imgLogoECI->setGeometry(lblFondo->rect());
    lblImgLogo->setText(lblNombre->text().endsWith(QLatin1String("XX"))
                            ? QStringLiteral("Asoc. Agricultores P.I.")
                            : QStringLiteral("Entidad de Control y Certificación") + ":");
    // The scratch label is emptied so that a picture left from an earlier load cannot be taken for
    // this one.
    imgControl->clear();
    if (ruta.isEmpty()) {
        imgLogoECI->hide();
        return;
    }
    EncajaLogo(ruta, imgLogoECI, imgControl, lblFondo);
}

void frmCuadernExp::MuestraLogoPI(const QString& ruta)
{
    imgLogoPI->setGeometry(lblFondoPI->rect());
    imgControl->clear();
    // "-" is what mnuDefLogoPI_Click stores to go back to the built-in logo. That picture is
    // placed in the loader beforehand, and the empty path tells EncajaLogo to use it instead of a
    // file.
    if (ruta == QLatin1String("-") || ruta.isEmpty()) {
        imgControl->setPixmap(QPixmap::fromImage(ImpresionCuaderno::LogoIncorporado()));
        EncajaLogo(QString(), imgLogoPI, imgControl, lblFondoPI);
    } else {
        EncajaLogo(ruta, imgLogoPI, imgControl, lblFondoPI);
    }
    imgLogoPI->show();
}

void frmCuadernExp::AjustaLogo(QLabel* imagen, QLabel* fondo)
{
    // A hidden or empty logo has nothing to fit.
    if (imagen->isHidden() || imagen->pixmap().isNull()) return;
    // The label serves as its own loader, so the picture on show is fitted again without reading
    // its file.
    EncajaLogo(QString(), imagen, imagen, fondo);
}

void frmCuadernExp::EncajaLogo(const QString& ruta, QLabel* imagen, QLabel* cargador, QLabel* fondo)
{
    // The fitted position is relative to the box's parent and is corrected below: with the box at
    // (100, 40) and the picture placed at (110, 45), it ends at (10, 5) inside the box.
    mdlFunciones::CargaImagenAjustada(ruta, imagen, cargador, fondo, fondo->width(), fondo->height());
    // the fitting places the picture as the box's sibling: inside the box it starts at its corner
    imagen->move(imagen->pos() - fondo->pos());
}

// ---------------------------------------------------------------- events

bool frmCuadernExp::eventFilter(QObject* o, QEvent* e)
{
    // the working area inside its scroll area took a new size: the sheet follows it
    // the print panel takes the working area's place while it shows
    if (o == fraOpImp && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        central_->setVisible(e->type() == QEvent::HideToParent);
    if ((o == lblFondo || o == lblFondoPI) && e->type() == QEvent::Resize)
        AjustaLogo(o == lblFondo ? imgLogoECI : imgLogoPI, static_cast<QLabel*>(o));
    // the mouse moved over the sheet, off the list: the list closes
    if (e->type() == QEvent::MouseMove && lstPar->isVisible() && EsDeLaFicha(o)) {
        // Returning false afterwards lets the control still receive the mouse move that closed the
        // list.
        CierraListaYVuelve();
        return false;
    }
    if (o == fraFicha && e->type() == QEvent::MouseButtonRelease) {
        // a click on the sheet frame itself (or on a cell while cells are off) toggles the
        // edit state, as the edit command does
        auto* m = static_cast<QMouseEvent*>(e);
        QWidget* debajo = fraFicha->childAt(m->position().toPoint());
        // The search skips the template at index 0. A disabled cell counts as part of the frame,
        // whereas a click on a caption does not toggle the editing.
        const bool celdaApagada = debajo && !debajo->isEnabled() &&
                                  std::find(txtDCuaderno.begin() + 1, txtDCuaderno.end(), debajo) != txtDCuaderno.end();
        if (!debajo || celdaApagada) {
            mnuEditar_Click();
            return true;
        }
        return false;
    }
    if (o == lstPar && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Both values are taken before the choice is applied, since lstPar_DblClick resets
            // datoLista_ and may refill the list.
            const int i = datoLista_ >= 1 ? datoLista_ : datoActual_;
            const bool anadir = lstPar->currentItem() && mdlLeeCombos::EsItemAnadirDato(lstPar->currentItem()->text());
            lstPar_DblClick();
            // After a normal choice the focus goes on to the next cell; after the entry that adds
            // a datum it stays, as the list may be open again.
            if (!anadir) txtDCuaderno_KeyDown(i, Qt::Key_Down);
            return true;
        }
        // Escape leaves the cell's text unchanged, and consuming the key keeps it from the dialog,
        // where it would close the window.
        if (k->key() == Qt::Key_Escape) {
            CierraListaYVuelve();
            return true;
        }
        return false;
    }
    for (size_t i = 1; i < txtDCuaderno.size(); ++i) {
        if (o != txtDCuaderno[i]) continue;
        // another cell taking the focus leaves the list of the cell it was opened for
        if (e->type() == QEvent::FocusIn && lstPar->isVisible() && int(i) != datoLista_) OcultaLista();
        // Kept until the release, so that pressing on one cell and letting go on another does not
        // count as a click.
        if (e->type() == QEvent::MouseButtonPress) celdaPulsada_ = int(i);
        if (e->type() == QEvent::MouseButtonRelease) {
            // a click is the button pressed and released on the cell
            const bool clic = celdaPulsada_ == int(i) &&
                              txtDCuaderno[i]->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint());
            celdaPulsada_ = 0;
            if (clic) txtDCuaderno_Click(int(i));
            return false;
        }
        if (e->type() == QEvent::KeyPress) {
            // True keeps the key from the line edit, so the arrows and Delete act only as
            // txtDCuaderno_KeyDown defines.
            return txtDCuaderno_KeyDown(int(i), static_cast<QKeyEvent*>(e)->key());
        }
        return false;
    }
    return QDialog::eventFilter(o, e);
}

void frmCuadernExp::cmdAgenda_Click(int Index)
{
    if (Index < 1 || Index >= int(txtDCuaderno.size()) || !BD) return;
    // Copied before the editing ends, because saving may rewrite the cells with what is stored.
    const QString ente = txtDCuaderno[static_cast<size_t>(Index)]->text();
    if (ente.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Debe rellenar el dato antes"), ui::vbInformation);
        return;
    }
    // Ending the editing through its command tries to save the typed data before the card is
    // opened.
    if (Editando()) mnuEditar_Click();
    const int tipo = campoAgenda_[static_cast<size_t>(Index)];
    frmAgenda::Abre(BD, ente, tipo, this);
    // the certification body's card may have a new logo
    int datoLogo = 0;
    // Agenda type 6 refreshes the logo from datum 8; type 14 does so from datum 2, but only for
    // the crop "Arroz" and a code ending in "XX". Any other type leaves 0 and stops at the next
    // check.
    if (tipo == 6) datoLogo = 8;
    else if (mdlVariables::gCultivo == QLatin1String("Arroz") && tipo == 14 &&
             lblNombre->text().endsWith(QLatin1String("XX")))
        datoLogo = 2;
    if (datoLogo <= 0 || datoLogo >= int(txtDCuaderno.size())) return;
    const QString ruta = mdlFunciones::LeeDato(*BD, "D_AGENDA", "CODIGO", txtDCuaderno[static_cast<size_t>(datoLogo)]->text(),
                                               {}, {}, 0, "DATO3");
    // Here an empty path leaves the logo on show, unlike LeeCuaderno, which hides it.
    if (!ruta.isEmpty()) MuestraLogoEntidad(ruta);
}
