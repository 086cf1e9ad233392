// The summary sampling card window: its controls, the entry that builds the card and shows
// it, the load, the sampling dates shown one at a time with their navigation, the new date,
// and the question that protects unsaved changes on leaving a date or closing.
#include "samplings/frmFichaRes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/ValorTecleado.h"
#include "core/mdlCampania.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/mdl_Fechas.h"
#include "core/print/frmIntroFecha.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "parcels/mdlParcelas.h"

using namespace mdlVariables;
using ui::Px;

namespace {
// A picture button: a standard icon with its tool tip.
QPushButton* BotonImagen(const QString& nombre, QStyle::StandardPixmap icono, const QString& ayuda)
{
    auto* b = ui::Nombrado<QPushButton>(nombre);
    b->setIcon(b->style()->standardIcon(icono));
    b->setToolTip(ayuda);
    return b;
}

// A sunken label for a value that is only read. The minimum width is given in the units Px
// converts, not in pixels.
QLabel* EtiquetaConBorde(const QString& nombre, int anchoMinimo)
{
    auto* e = ui::Nombrado<QLabel>(nombre);
    e->setFrameShape(QFrame::Panel);
    e->setFrameShadow(QFrame::Sunken);
    e->setMinimumWidth(Px(anchoMinimo));
    return e;
}
}  // namespace

frmFichaRes::frmFichaRes(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmFichaRes");
    setWindowTitle("Ficha resumen para entrada de datos muestreos");
    // Added to the flags a dialog already has, so its title and close button stay.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    CreaControles();
    // neither a default nor a cancel button: Esc acts only in the lists, which it closes
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

frmFichaRes::~frmFichaRes() = default;

void frmFichaRes::CreaControles()
{
    // A button of one pixel that serves as a place for the focus. Several handlers move the focus
    // here before they look at Cambios, so the box being edited has lost it by then.
    cmdDummy = ui::Nombrado<QPushButton>("cmdDummy");
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(CreaCabecera());
    capa->addWidget(CreaDatos(), 1);
    capa->addWidget(cmdDummy);
    lblFenol = new QLabel(this);   // keeps the phenology states of the date; never shown
    lblFenol->setObjectName("lblFenol");
    lblFenol->hide();

    // Labels and frames have no clicked signal; eventFilter turns their mouse events into
    // lblFecha_Click and FraDatos_Click.
    lblFecha->installEventFilter(this);
    FraDatos->installEventFilter(this);

    connect(cmdListMuestreos, &QPushButton::clicked, this, [this] { cmdListMuestreos_Click(); });
    connect(cmdNuevoMuest, &QPushButton::clicked, this, [this] { cmdNuevoMuest_Click(); });
    // These buttons count from 1, as slot 0 of cmdSelecc is null, while cmdValorIni below counts
    // from 0. The index captured is the one the handler receives.
    for (int i = 1; i <= 4; ++i)
        connect(cmdSelecc[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelecc_Click(i); });
    connect(cmdSaveFicha, &QPushButton::clicked, this, [this] { cmdSaveFicha_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdValorIni[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdValorIni_Click(i); });
    connect(lstFechas, &QListWidget::itemDoubleClicked, this, [this] { lstFechas_DblClick(); });
    connect(lstDatos, &QListWidget::itemDoubleClicked, this, [this] { lstDatos_DblClick(); });
    connect(UpDownH, &QSpinBox::valueChanged, this, [this] { UpDownH_Change(); });
    // Enter in a box is the card's own key: no button of the window takes it
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
}

// The parcel and campaign: province, municipality and campaign on one row, the parcel and its
// incidents on the next; each title as wide as its text, its value just after it.
QGroupBox* frmFichaRes::CreaCabecera()
{
    fraParcela = ui::Nombrado<QGroupBox>("fraParcela");
    lblProv = EtiquetaConBorde("lblProv", 2400);
    lblTerm = EtiquetaConBorde("lblTerm", 3000);
    lblAnios = ui::Nombrado<QLabel>("lblAnios");
    lblCampania = EtiquetaConBorde("lblCampania", 1080);
    lblParc = EtiquetaConBorde("lblParc", 5400);
    lblIncidencia = ui::Nombrado<QLabel>("lblIncidencia");
    QPalette p = lblIncidencia->palette();
    p.setColor(QPalette::WindowText, ui::ColorQt(0x000080));   // dark red
    lblIncidencia->setPalette(p);
    auto* rejilla = new QGridLayout(fraParcela);
    rejilla->addWidget(ui::Nombrado<QLabel>("lblTitProv", "Provincia: "), 0, 0);
    rejilla->addWidget(lblProv, 0, 1);
    rejilla->addWidget(ui::Nombrado<QLabel>("lblTitTerm", "Término: "), 0, 2);
    rejilla->addWidget(lblTerm, 0, 3);
    rejilla->addWidget(lblAnios, 0, 4);
    rejilla->addWidget(lblCampania, 0, 5);
    rejilla->addWidget(ui::Nombrado<QLabel>("lblTitParc", "Parcela: "), 1, 0);
    rejilla->addWidget(lblParc, 1, 1, 1, 3);
    rejilla->addWidget(lblIncidencia, 1, 4, 1, 3);
    // Column 6 takes the spare width and the titles and values keep theirs. The incidents span
    // columns 4 to 6, so they gain from it.
    rejilla->setColumnStretch(6, 1);
    return fraParcela;
}

// The date controls on top and, filling the rest, the lines of the page shown.
QFrame* frmFichaRes::CreaDatos()
{
    FraDatos = ui::Nombrado<QFrame>("FraDatos");
    FraDatos->setFrameShape(QFrame::StyledPanel);
    // Without tracking, move events arrive only while a button is held down, and eventFilter could
    // not close the open lists as the mouse passes over the frame.
    FraDatos->setMouseTracking(true);
    fraControles = ui::Nombrado<QFrame>("fraControles");
    fraControles->setAutoFillBackground(true);
    lblFecha = EtiquetaConBorde("lblFecha", 2640);
    lblFecha->setCursor(Qt::PointingHandCursor);
    cmdListMuestreos = BotonImagen("cmdListMuestreos", QStyle::SP_FileDialogDetailedView, "Nuevo muestreo");
    cmdNuevoMuest = BotonImagen("cmdNuevoMuest", QStyle::SP_FileDialogNewFolder, "Nuevo muestreo");
    // Slot 0 is null so that the index equals the move cmdSelecc_Click expects: 1 first, 2
    // previous, 3 next, 4 last.
    cmdSelecc = {nullptr, BotonImagen("cmdSelecc_1", QStyle::SP_MediaSkipBackward, "Ir a Primera fecha"),
                 BotonImagen("cmdSelecc_2", QStyle::SP_MediaSeekBackward, "Fecha anterior"),
                 BotonImagen("cmdSelecc_3", QStyle::SP_MediaSeekForward, "Fecha siguiente"),
                 BotonImagen("cmdSelecc_4", QStyle::SP_MediaSkipForward, "Ir a última fecha")};
    lblEspecie = ui::Nombrado<QLabel>("lblEspecie");
    QFont negrita = lblEspecie->font();
    negrita.setBold(true);
    lblEspecie->setFont(negrita);
    QPalette rojo = lblEspecie->palette();
    rojo.setColor(QPalette::WindowText, Qt::red);
    lblEspecie->setPalette(rojo);
    cmdSaveFicha = BotonImagen("cmdSaveFicha", QStyle::SP_DialogSaveButton, "Guardar ");
    cmdSalir = BotonImagen("cmdSalir", QStyle::SP_DialogCloseButton, "Salir");
    cmdValorIni = {ui::Nombrado<QPushButton>("cmdValorIni_0", "Iniciar a 0"),
                   ui::Nombrado<QPushButton>("cmdValorIni_1", "Borrar")};
    // Hidden until PreparaVentana knows the crop; they are shown only when gCultivo is
    // "Horticolas".
    for (QPushButton* b : cmdValorIni) b->hide();
    Label2 = ui::Nombrado<QLabel>("Label2", "Página");
    lblPagina = ui::Nombrado<QLabel>("lblPagina", "1 / 1");
    for (QLabel* e : {Label2, lblPagina}) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    UpDownH = ui::Nombrado<QSpinBox>("UpDownH");
    // A single page to begin with, in step with the "1 / 1" of lblPagina.
    UpDownH->setRange(1, 1);
    UpDownH->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    ValorTecleado::InstalaEnContador(UpDownH, QStringLiteral("Página"));

    auto* fecha = new QVBoxLayout;
    fecha->addWidget(ui::Nombrado<QLabel>("lblTitFecha", "Nº y Fecha Muestreo:"));
    fecha->addWidget(lblFecha);
    auto* pagina = new QVBoxLayout;
    pagina->addWidget(Label2);
    pagina->addWidget(lblPagina);
    auto* controles = new QHBoxLayout(fraControles);
    controles->setContentsMargins(Px(90), Px(30), Px(90), Px(30));
    controles->addLayout(fecha);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdListMuestreos, cmdNuevoMuest, cmdSelecc[1], cmdSelecc[2],
                                                      cmdSelecc[3], cmdSelecc[4], lblEspecie, cmdSaveFicha, cmdSalir,
                                                      cmdValorIni[0], cmdValorIni[1]})
        controles->addWidget(w, 0, Qt::AlignBottom);
    controles->addStretch();
    controles->addLayout(pagina);
    controles->addWidget(UpDownH);

    // the lines of the card: a grid of two columns of caption and box; only the rows of the
    // page shown are visible, so its height is what the window gives it
    fraFichaMovil = ui::Nombrado<QWidget>("fraFichaMovil");
    fraFichaMovil->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    rejillaLineas_ = new QGridLayout(fraFichaMovil);
    rejillaLineas_->setSizeConstraint(QLayout::SetNoConstraint);
    rejillaLineas_->setContentsMargins(0, 0, 0, 0);
    rejillaLineas_->setVerticalSpacing(1);
    rejillaLineas_->setHorizontalSpacing(1);
    rejillaLineas_->setColumnMinimumWidth(2, Px(75));
    // the hidden template of a line: its fonts and alignment
    lblDElab = {new QLabel(fraFichaMovil)};
    lblDElab[0]->setObjectName("lblDElab_0");
    lblDElab[0]->setAutoFillBackground(true);
    lblDElab[0]->hide();
    // In both lists index 0 is the template and real lines start at 1; eventFilter relies on this
    // when it rejects an index below 1.
    txtDElabv = {new QLineEdit(fraFichaMovil)};
    txtDElabv[0]->setObjectName("txtDElabv_0");
    txtDElabv[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtDElabv[0]->hide();
    // the pick list opens over the box it fills, the date list under the date: both lie over
    // the card only while they are open
    lstDatos = new QListWidget(fraFichaMovil);
    lstDatos->setObjectName("lstDatos");
    lstDatos->setSortingEnabled(true);
    lstDatos->setFont(negrita);
    lstDatos->setFixedSize(Px(3600), Px(1800));
    lstDatos->hide();
    lstDatos->installEventFilter(this);
    fraFichaMovil->installEventFilter(this);

    // Left out of the layout on purpose: as a plain child of FraDatos it can be placed by hand
    // over the card, in the coordinates of that frame.
    lstFechas = new QListWidget(FraDatos);
    lstFechas->setObjectName("lstFechas");
    // The list keeps itself sorted, so the first, previous, next and last of cmdSelecc_Click
    // follow the sorted order and not the order of insertion.
    lstFechas->setSortingEnabled(true);
    lstFechas->hide();
    lstFechas->installEventFilter(this);

    auto* datos = new QVBoxLayout(FraDatos);
    datos->setContentsMargins(Px(30), Px(30), Px(30), Px(30));
    datos->addWidget(fraControles);
    datos->addWidget(fraFichaMovil, 1);
    return FraDatos;
}

// ---------------------------------------------------------------- entry

int frmFichaRes::Mostrar(const QString& FullCodParc, const QString& IdProvincia, const QString& IdTermino,
                         const QString& IdParcela, int Campania_, const QString& FechaAnio, bool& ActLista,
                         int Modo_VESO, const QString& sEspecie)
{
    // The full code has fixed positions with one separator after the province and one after the
    // municipality: "28-079-0012" gives "28", "079" and "0012". The three Id parameters, despite
    // their names, are the texts shown in the header.
    CodProvincia = FullCodParc.mid(0, 2);
    CodTermino = FullCodParc.mid(3, 3);
    CodParcela = FullCodParc.mid(7);
    NomProvincia = IdProvincia;
    NomTermino = IdTermino;
    NomParcela = IdParcela;
    Campania = Campania_;
    fechaInicial_ = FechaAnio;
    Especie = sEspecie;
    Cambios = false;
    Cerrada = false;
    if (!BD) return 0;

    const bool veso = Modo_VESO == -1;
    // Starts at 1 so that a card that needs no rebuilding passes the test below; otherwise the
    // generator's result replaces it.
    int r = 1;
    reconstruir_ = false;
    if (veso) {
        ModoFenologia = "VESO";
        r = GeneraFichaVESO();
    } else {
        ModoFenologia.clear();
        // a work table left empty holds no card: it is built as if asked for
        reconstruir_ = ActLista;
        if (!reconstruir_) {
            try {
                // An empty work table and a query that fails both end in a rebuild, so the window
                // does not open on a card that was never built.
                reconstruir_ = gBDAux().AbreStatic("SELECT * FROM X_FICHA_RES ").Eof();
            } catch (const ErrorBD&) {
                reconstruir_ = true;
            }
        }
        if (reconstruir_) r = GeneraFichaResumen();
    }
    // A generator result of zero or less means there is no card to show: the window stays closed
    // and ActLista keeps the value it came with.
    if (r <= 0) return 0;

    Form_Load();
    ui::AbreMaximizada(this);
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);

    // Runs once the window has closed. A VESO card leaves the flag true, so a caller that passes
    // it on to the next ordinary call gets a rebuild; an ordinary rebuild clears it. Without a
    // rebuild it was already false.
    if (veso)
        ActLista = true;
    else if (reconstruir_)
        ActLista = false;
    // Each path returns 0, so the caller learns what happened only through ActLista.
    return 0;
}

// ---------------------------------------------------------------- load

void frmFichaRes::Form_Load()
{
    NumLineas = 0;
    Anio = DiaJul = DiaJes = 0;
    lblProv->setText(" " + NomProvincia);
    lblTerm->setText(" " + NomTermino);
    lblParc->setText(" " + NomParcela);
    lblCampania->setText(" " + mdlCampania::NombreCampania(QString::number(Campania)));
    // The date that NuevoMuestreo offers first: the start of the campaign with its year, so
    // "01/10" and 2020 would give "01/10/2020".
    gUltimaFechaFichaRes = gFechaIniCamp + "/" + QString::number(Campania);
    PreparaVentana();
    // With no sampling dates the window opens with none loaded, and cmdListMuestreos_Click then
    // offers to open one. The lines below need at least one item in the list.
    if (LeeFechasMuestreo() == 0) return;
    // The selection is cleared so that the test after the search tells whether the initial date
    // was found. If it was not, or none was given, the last date in the list is shown.
    lstFechas->setCurrentRow(-1);
    if (!fechaInicial_.isEmpty()) mdlStdModulo::BuscaEnLista(false, lstFechas, fechaInicial_, -1);
    if (!lstFechas->currentItem()) lstFechas->setCurrentRow(lstFechas->count() - 1);
    MuestraFecha(lstFechas->currentItem()->text());
}

void frmFichaRes::PreparaVentana()
{
    const bool horticolas = gCultivo == "Horticolas";
    for (QPushButton* b : cmdValorIni) b->setVisible(horticolas);
    lblIncidencia->clear();
    lblAnios->setText(gTxtCampaniaCorto);
    // The species is shown only for a VESO card of crop number 10; otherwise an empty text clears
    // what an earlier call left.
    lblEspecie->setText(ModoFenologia == "VESO" && gNumCultivo == 10 ? Especie : QString());
    CreaFicha();
    QPalette p = fraControles->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Window));
    fraControles->setPalette(p);
}

// ---------------------------------------------------------------- the date shown

bool frmFichaRes::HayFecha() const { return !lblFecha->text().isEmpty(); }

// QLabel sends no signal when its text changes, so the reload is called by hand. A date must be
// shown through this method: setting the label directly would leave the card and its incidents on
// the former date.
void frmFichaRes::MuestraFecha(const QString& texto)
{
    lblFecha->setText(texto);
    lblFecha_Change();
}

void frmFichaRes::lblFecha_Change()
{
    const QString t = lblFecha->text();
    // The date is the last ten characters, whatever stands before it: "Nuevo: 05/03/2021" gives
    // "05/03/2021", whose left(5) is "05/03" and whose year is 2021. A shorter text holds no date
    // and leaves everything as it was.
    if (t.isEmpty() || t.length() <= 9) return;
    const QString fecha = t.right(10);
    Anio = fecha.mid(6, 4).toInt();
    DiaJul = mdl_Fechas::DiaJulDeFecha(fecha.left(5), Anio);
    // Worked out before the incidents are read, since that call takes DiaJes. BD can be used here
    // because Mostrar goes no further without it.
    DiaJes = mdlCampania::DiaJes(fecha.left(5), Anio);
    mdlParcelas::MuestraIncidencias(*BD, lblIncidencia, CodProvincia, CodTermino, Campania, CodParcela, DiaJes);
    CargaFicha();
}

void frmFichaRes::OcultaListas()
{
    lstDatos->hide();
    lstFechas->hide();
}

// Moves to another date of the list after settling unsaved changes. Cancel stays on the date with
// its changes, No drops them, and saving a new date first reads the list again so that the move
// starts from that date.
void frmFichaRes::cmdSelecc_Click(int Index)
{
    cmdDummy->setFocus();
    if (Cambios) {
        const int r = GuardaFicha();
        if (r == ui::vbCancel) return;
        if (r == ui::vbNo) {
            Cambios = false;
        } else if (r == ui::vbYes && lblFecha->text().contains("Nuevo")) {
            // the saved new date joins the list, and the moves go on from it
            const QString fecha = lblFecha->text().mid(7, 10);
            LeeFechasMuestreo();
            if (mdlStdModulo::BuscaEnLista(false, lstFechas, fecha, -1) != 1)
                lstFechas->setCurrentRow(lstFechas->count() - 1);
        }
    }
    const int n = lstFechas->count();
    if (n == 0) return;
    // Can be -1 when no row is selected. Previous then does nothing, while next goes to row 0, as
    // -1 + 1 = 0. At either end of the list, previous and next also do nothing.
    const int actual = lstFechas->currentRow();
    int fila;
    if (Index == 1)
        fila = 0;
    else if (Index == 2 && actual > 0)
        fila = actual - 1;
    else if (Index == 3 && actual < n - 1)
        fila = actual + 1;
    else if (Index == 4)
        fila = n - 1;
    else
        return;
    // The row and the label are set together: the row is where the next move starts from, the
    // label is what loads the card.
    lstFechas->setCurrentRow(fila);
    MuestraFecha(lstFechas->item(fila)->text());
}

void frmFichaRes::lblFecha_Click() { cmdListMuestreos_Click(); }

void frmFichaRes::cmdListMuestreos_Click()
{
    // The button works as a switch: with the list open it only closes it, without asking about
    // unsaved changes.
    if (lstFechas->isVisible()) {
        lstFechas->hide();
        return;
    }
    cmdDummy->setFocus();
    if (Cambios) {
        const int r = GuardaFicha();
        if (r == ui::vbCancel) return;
        if (r == ui::vbNo) {
            Cambios = false;
        } else if (r == ui::vbYes && lblFecha->text().contains("Nuevo")) {
            // "Nuevo: " takes positions 0 to 6, so the ten characters from position 7 are the
            // date: "Nuevo: 05/03/2021" gives "05/03/2021". Once saved, the date is looked up in
            // the list read again and shown with its list text, without the prefix.
            const QString fecha = lblFecha->text().mid(7, 10);
            LeeFechasMuestreo();
            if (mdlStdModulo::BuscaEnLista(false, lstFechas, fecha, -1) == 1)
                MuestraFecha(lstFechas->currentItem()->text());
        }
    }
    // Tested after the list has been read again, so a first date saved just now already counts.
    if (lstFechas->count() == 0) {
        if (ui::MsgBox("No hay muestreos abiertos en esta parcela para los datos seleccionados.\n"
                       "¿Desea abrir uno ahora?",
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return;
        NuevoMuestreo();
        return;
    }
    if (HayFecha()) mdlStdModulo::BuscaEnLista(false, lstFechas, lblFecha->text(), 0);
    // under the date, as wide as it
    const QPoint bajo = lblFecha->mapTo(FraDatos, QPoint(0, lblFecha->height()));
    // The height is what is left under the date inside FraDatos, kept between Px(600) and
    // Px(2400): a remainder of Px(1500) is used whole, Px(5000) is cut to Px(2400), and a very
    // small one still gives Px(600).
    lstFechas->setFixedSize(lblFecha->width(), std::min(Px(2400), std::max(Px(600), FraDatos->height() - bajo.y())));
    lstFechas->move(bajo);
    // The list shares its parent with the card, so it has to be brought to the front to lie over
    // it.
    lstFechas->raise();
    lstFechas->show();
    // With the focus on the list, its key presses reach the part of eventFilter that handles Esc
    // and Enter.
    lstFechas->setFocus();
}

void frmFichaRes::lstFechas_DblClick()
{
    QListWidgetItem* item = lstFechas->currentItem();
    if (!item) return;
    // Cancel leaves the list open and the present date on the card.
    if (Cambios && GuardaFicha() == ui::vbCancel) return;
    MuestraFecha(item->text());
    lstFechas->hide();
}

// Takes character codes, which eventFilter supplies: 27 for Esc closes the list and keeps the
// date, 13 for Enter does the same as a double click.
void frmFichaRes::lstFechas_KeyPress(int KeyAscii)
{
    if (KeyAscii == 27) {
        lstFechas->hide();
    } else if (KeyAscii == 13) {
        lstFechas_DblClick();
    }
}

void frmFichaRes::cmdNuevoMuest_Click()
{
    cmdDummy->setFocus();
    OcultaListas();
    // Settled before the date is asked for, because showing the new date loads another card over
    // the present one.
    if (Cambios && GuardaFicha() == ui::vbCancel) return;
    NuevoMuestreo();
}

void frmFichaRes::NuevoMuestreo()
{
    frmIntroFecha dlg(this);
    QString fecha;
    // Proposes the last date used. A result of zero or less leaves the date, the card and that
    // proposal untouched.
    const int dia = dlg.Mostrar(gUltimaFechaFichaRes, "Fecha muestreos", Campania, fecha, QString());
    if (dia <= 0) return;
    Anio = fecha.mid(6, 4).toInt();
    DiaJul = dia;
    gUltimaFechaFichaRes = fecha;
    // The prefix marks a date that is not in the list yet. Other methods look for "Nuevo" and take
    // the date from position 7, so neither the word nor the length of the prefix can change alone.
    MuestraFecha("Nuevo: " + fecha);
}

void frmFichaRes::FraDatos_Click() { OcultaListas(); }

// ---------------------------------------------------------------- saving and closing

void frmFichaRes::cmdSaveFicha_Click()
{
    OcultaListas();
    cmdDummy->setFocus();
    // The answer is not needed here, since the card stays on the same date whatever it is.
    GuardaFicha();
}

void frmFichaRes::cmdSalir_Click()
{
    OcultaListas();
    if (Cambios) {
        const int r = GuardaFicha(true);
        if (r == ui::vbCancel) return;
        // Clearing the flag keeps closeEvent, which close() calls next, from asking the same
        // question a second time.
        if (r == ui::vbNo) Cambios = false;
    }
    close();
}

void frmFichaRes::closeEvent(QCloseEvent* e)
{
    // Asks only if changes are still pending, as when the window is closed without going through
    // cmdSalir. Any answer but Cancel lets it close.
    if (Cambios && GuardaFicha(true) == ui::vbCancel) {
        e->ignore();
        return;
    }
    // The closeEvent of QDialog is deliberately not called: it would call reject, which here calls
    // close again. done(0) ends the dialog instead.
    e->accept();
    Cerrada = true;
    done(0);
}

void frmFichaRes::reject()
{
    // Esc and the window's close button go through the same question
    close();
}

// ---------------------------------------------------------------- events

bool frmFichaRes::eventFilter(QObject* o, QEvent* e)
{
    // Looked at before the branches below, because they return early and the release may come from
    // any of the watched objects.
    if (lineaAlSoltar_ > 0 && e->type() == QEvent::MouseButtonRelease) SueltaRaton();
    if (o == lblFecha) {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            lblFecha_Click();
        return false;
    }
    if (o == FraDatos || o == fraFichaMovil) {
        // The size of this panel, not that of the window, decides how many lines fit, so the pages
        // are worked out again when it changes.
        if (o == fraFichaMovil && e->type() == QEvent::Resize) {
            Form_Resize();   // the rows that fit make a page
        } else if (e->type() == QEvent::MouseButtonPress) {
            FraDatos_Click();
        } else if (e->type() == QEvent::MouseMove && o == FraDatos) {
            // only over the frame itself, not over a line or a list
            const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
            QWidget* debajo = FraDatos->childAt(p);
            if (!debajo || debajo == fraFichaMovil) OcultaListas();
        }
        return false;
    }
    if (o == lstFechas && e->type() == QEvent::KeyPress) {
        // Both Enter keys and Esc are turned into the codes the list handler takes and are
        // consumed here, so they do not go on to the dialog. Other keys, such as the arrows, stay
        // with the list.
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
            lstFechas_KeyPress(k == Qt::Key_Escape ? 27 : 13);
            return true;
        }
        return false;
    }
    if (o == lstDatos && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) {
            lstDatos_KeyPress(k == Qt::Key_Escape ? 27 : 13);
            return true;
        }
        return false;
    }
    // An object without this property gives 0, which the next test rejects. Comparing the pointer
    // as well makes sure the index really belongs to this box before FiltraCaja uses it.
    const int n = o->property("indiceLinea").toInt();
    if (n >= 1 && n < int(txtDElabv.size()) && o == txtDElabv[size_t(n)]) return FiltraCaja(n, e);
    return QDialog::eventFilter(o, e);
}
