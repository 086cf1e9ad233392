/*
 * Runs the management window for integrated-production operators, or ATRIA groups, and their
 * campaigns, notebooks and parcels. Data flow down a chain: the operator combo sets codOPI_ and
 * fills the campaigns, the campaign sets campania_ and fills the notebooks, and the notebook sets
 * cuaderno_ and fills the parcels, so a change at one level reloads those below it. A panel that
 * takes the place of the notebook list carries notebooks over from the previous campaign or copies
 * one notebook's technical service to others. Both jobs remember the records as read when the
 * panel was filled, then write in one transaction that is refused if another user changed them.
 * The caller sets BD before Mostrar, which returns the parcel chosen, or an empty text.
 */
#include "operators/frmNewOPIanio.h"
#include "operators/frmNewMultiParc2.h"
#include "notebook/frmCuadernExp.h"
#include "registers/frmAgenda.h"
#include "samplings/frmResDecaim.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/RegistroLeido.h"
#include "core/TransaccionBD.h"
#include "core/bd/Conexion.h"
#include "core/bd/ErroresArchivo.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/AvisoEscritura.h"
#include "core/ui/TeclasVentana.h"
#include "lists/mdlLeeCombos.h"
#include "notebook/mdlCuaderno.h"
#include "operators/frmNewOPI.h"
#include "operators/frmNewOPIanio2.h"
#include "parcels/frmReemplaza.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {

// A value shown in a read-only box: a value longer than the box shows its beginning.
void MuestraDesdeElInicio(QLineEdit* caja, const QString& valor)
{
    caja->setText(valor);
    // setText leaves the cursor at the end of the text and the box scrolls to keep the cursor in
    // view, so without this a long value would show its tail.
    caja->setCursorPosition(0);
}
// The shared variable is both a switch and a word: the same text is put into messages such as the
// one that asks before deleting. The comparison is exact, capitals included.
bool EnModoATRIA() { return gModoATRIA == QLatin1String("ATRIA"); }
QString NumTextoOPI(long long n) { return QString::number(n); }
// The code or key of a row is kept as user data of its first column, apart from the text shown. A
// null row gives an empty key, so the result of currentItem() can be passed without a check.
QString Clave(const QTreeWidgetItem* it) { return it ? it->data(0, Qt::UserRole).toString() : QString(); }

// Common settings for the window's lists. The list joins its frame later, when ListaConBotones
// puts it in a layout; a list that needs other behaviour changes it after this call, as lvwAdCE
// does with its selection mode.
QTreeWidget* ListaOPI(const QString& nombre, const QStringList& columnas)
{
    auto* l = ui::Nombrado<QTreeWidget>(nombre);
    // room for the usual width of its columns and for a few rows, low enough for the window to
    // keep both lists on the smallest screen
    l->setMinimumSize(l->fontMetrics().averageCharWidth() * 100, l->fontMetrics().height() * 5);
    // With the minimum above, the list stays between five and nine text heights, header included;
    // further rows are reached by scrolling.
    l->setMaximumHeight(l->fontMetrics().height() * 9);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(columnas);
    l->setAllColumnsShowFocus(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::ColumnasConCabecera(l);
    ui::ColumnasConValores(l);   // the list scrolls sideways rather than cut a value
    return l;
}

// A frame with captions over a list, notes under it and a column of buttons at its right:
// 'arriba' at the column's top, the buttons, and 'abajo' at its bottom.
void ListaConBotones(QWidget* marco, const QList<QWidget*>& encima, QTreeWidget* lista, const QList<QWidget*>& debajo,
                     const QList<QPushButton*>& botones, QLayout* arriba = nullptr, QLayout* abajo = nullptr)
{
    auto* g = new QGridLayout(marco);
    int fila = 0;
    // Widgets above the list take both columns, so they also run over the buttons; those below it
    // take the first column alone.
    for (QWidget* w : encima) g->addWidget(w, fila++, 0, 1, 2);
    const int filaLista = fila;
    g->addWidget(lista, fila++, 0);
    g->setRowStretch(filaLista, 1);
    for (QWidget* w : debajo) g->addWidget(w, fila++, 0);
    auto* columna = new QVBoxLayout;
    if (arriba) columna->addLayout(arriba);
    for (QPushButton* b : botones) columna->addWidget(b);
    // The stretch takes up the spare height, which keeps the buttons at the top and pushes 'abajo'
    // to the bottom.
    columna->addStretch();
    if (abajo) columna->addLayout(abajo);
    // The button column starts beside the list and runs down to the last row. In fraCE three
    // widgets stand above the list, so it is in row 3; with one note under it fila ends at 5, and
    // the column spans 5 - 3 = 2 rows.
    g->addLayout(columna, filaLista, 1, fila - filaLista, 1);
    g->setColumnStretch(0, 1);
}

// Selects the list row and makes it the current one.
void SeleccionaFila(QTreeWidget* l, QTreeWidgetItem* it)
{
    if (!it) return;
    l->setCurrentItem(it);
    it->setSelected(true);
}
}  // namespace

// Builds the controls, then the layouts, then nearly all the connections, so that the combos'
// signals cannot run a handler while some controls are still null. No data are read here: that
// waits for Mostrar, when BD and the starting codes are known.
frmNewOPIanio::frmNewOPIanio(QWidget* parent) : QDialog(parent)
{
    using namespace ui;
    setObjectName("frmNewOPIanio");
    setWindowTitle("Gestión de Operadores de Producción Integrada");
    auto etiqueta = [](const QString& nombre, const QString& texto) { return Nombrado<QLabel>(nombre, texto); };
    auto boton = [](const QString& nombre, const QString& texto) { return Nombrado<QPushButton>(nombre, texto); };

    // ---- operator and campaign
    Frame2 = Nombrado<QFrame>("Frame2");
    Label1 = etiqueta("Label1", "Operador");
    cmbOPI = Nombrado<QComboBox>("cmbOPI");
    cmbOPI->setMinimumWidth(Px(5640));
    // The index of each button is the mode its click passes on, 1 for new and 2 for edit. Position
    // 0 stays null and must not be used.
    cmdNewOPI.assign(3, nullptr);
    cmdNewOPI[1] = boton("cmdNewOPI_1", "Nuevo");
    cmdNewOPI[1]->setToolTip("Nuevo Operador o ATRIA");
    cmdNewOPI[2] = boton("cmdNewOPI_2", "Modificar");
    cmdNewOPI[2]->setToolTip("Modificar Operador o ATRIA");
    // the contacts agenda window is not part of the program yet
    cmdAgendaOPI = boton("cmdAgendaOPI", "Agenda");
    cmdAgendaOPI->setToolTip("Agenda");
    cmdDelOPI = boton("cmdDelOPI", "Eliminar");
    cmdDelOPI->setToolTip("Eliminar Operador o ATRIA");

    lblAnios = etiqueta("lblAnios", "Campaña");
    cmbAnios = Nombrado<QComboBox>("cmbAnios");
    cmbAnios->setMinimumWidth(Px(1500));
    cmdNewCampaniaOPI = boton("cmdNewCampañaOPI", "Nueva");
    cmdNewCampaniaOPI->setToolTip("Nueva Campaña para el Operador o ATRIA seleccionado");
    cmdEditCampania = boton("cmdEditCampaña", "Modificar");
    cmdEditCampania->setToolTip("Modificar Campaña Operador o ATRIA");
    cmdDelCampaniaOPI = boton("cmdDelCampañaOPI", "Eliminar");
    cmdDelCampaniaOPI->setToolTip("Eliminar Campaña");
    // the decline summary window is not part of the program yet
    cmdDecaimiento = boton("cmdDecaimiento", "Composición ATRIA");
    connect(cmdDecaimiento, &QPushButton::clicked, this, [this] { cmdDecaimiento_Click(); });
    // Hidden until PreparaVentana finds that the crop is "Dehesa".
    cmdDecaimiento->hide();

    FraEccAPI = Nombrado<QFrame>("FraEccAPI");
    lblCmbECI = etiqueta("lblCmbECI", "Entidad de certificación:");
    txtEcc = Nombrado<QLineEdit>("txtEcc");
    txtEcc->setReadOnly(true);
    txtEcc->setMinimumWidth(Px(5100));
    Label4 = etiqueta("Label4", "El operador es un API:");
    txtCodAPI = Nombrado<QLineEdit>("txtCodAPI");
    txtCodAPI->setReadOnly(true);
    txtCodAPI->setFixedWidth(Px(900));
    // Both boxes are read-only and act as buttons: eventFilter turns a mouse press on either into
    // editing the campaign.
    txtEcc->installEventFilter(this);
    txtCodAPI->installEventFilter(this);
    cmdAplicEccAPI = boton("cmdAplicEccAPI", "Aplicar");
    cmdAplicEccAPI->setToolTip("Aplicar a los Cuadernos de este Operador de P.I. y campaña");
    {
        auto* g = new QGridLayout(FraEccAPI);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(lblCmbECI, 0, 0);
        g->addWidget(txtEcc, 1, 0);
        g->addWidget(Label4, 0, 1, 1, 2);
        g->addWidget(txtCodAPI, 1, 1);
        g->addWidget(cmdAplicEccAPI, 1, 2);
        g->setColumnStretch(0, 1);
    }
    {
        // the operator and its buttons on the first line, the campaign, its buttons and the
        // certification on the second
        auto* g = new QGridLayout(Frame2);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(Label1, 0, 0, 1, 4);
        auto* operador = new QHBoxLayout;
        operador->addWidget(cmbOPI, 1);
        for (QPushButton* b : {cmdNewOPI[1], cmdNewOPI[2], cmdAgendaOPI, cmdDelOPI}) operador->addWidget(b);
        g->addLayout(operador, 1, 0, 1, 4);
        g->addWidget(lblAnios, 2, 0);
        auto* campania = new QHBoxLayout;
        campania->addWidget(cmbAnios);
        for (QPushButton* b : {cmdNewCampaniaOPI, cmdEditCampania, cmdDelCampaniaOPI, cmdDecaimiento})
            campania->addWidget(b);
        g->addLayout(campania, 3, 0);
        g->addWidget(FraEccAPI, 2, 1, 2, 3, Qt::AlignBottom);
        g->setColumnStretch(1, 1);
    }

    // ---- notebooks of the campaign
    fraCuadernos = Nombrado<QFrame>("fraCuadernos");
    lblOPICampania = etiqueta("lblOPICampaña", QString());
    lblOPICampania->setStyleSheet("font-weight: bold;");
    lvwCExplot = ListaOPI("lvwCExplot", {"Código", "Explotación", "Representante Explotación", "Tipo Serv. Técnico",
                                      "Empresa Serv. Técnico", "Técnico responsable"});
    lvwCExplot->setColumnWidth(0, Px(2200));
    Label2 = etiqueta("Label2", "Doble clic sobre el cuaderno para acceder a su ficha");
    // opening a notebook and starting a new one happen in the notebook window, which is not part
    // of the program yet
    cmdVerCE = boton("cmdVerCE", "<<< Ver Cuaderno");
    cmdNewCuaderno = boton("cmdNewCuaderno", "Añadir Explotacion");
    cmdNewMultiCE = boton("cmdNewMultiCE", "Actualizar Cuadernos\nde campaña anterior");
    cmdImprCE = boton("cmdImprCE", "Imprimir");
    cmdImprCE->setToolTip("Imprimir la lista de cuadernos");
    ListaConBotones(fraCuadernos, {lblOPICampania}, lvwCExplot, {Label2},
                    {cmdVerCE, cmdNewCuaderno, cmdNewMultiCE, cmdImprCE});

    // ---- the chosen notebook
    fraCE = Nombrado<QGroupBox>("fraCE");
    cmbCiclo = Nombrado<QComboBox>("cmbCiclo");
    // Each entry carries its cycle number as data, and its position is that number less one.
    // PreparaVentana relies on the position and cmbCiclo_Click on the data, so both must stay in
    // step.
    for (int i = 1; i <= 3; ++i) cmbCiclo->addItem("Ciclo " + NumTextoOPI(i), i);
    cmbCiclo->setToolTip("Seleccionar ciclo");
    cmbCiclo->hide();
    // Positions follow the numbers of the notebook's DATO fields: txtDCE[3] shows DATO3 and
    // txtDCE[7] shows DATO7. Positions 0 to 2 stay null, so loops over these boxes must start at
    // 3.
    txtDCE.assign(8, nullptr);
    lblDCE.assign(8, nullptr);
    const char* rotulos[8] = {"", "", "", "Titular Explot.", "Repres. Expl.", "Tipo", "Empresa", "Técnico"};
    for (int i = 3; i <= 7; ++i) {
        lblDCE[size_t(i)] = etiqueta("lblDCE_" + NumTextoOPI(i), QString::fromUtf8(rotulos[i]));
        txtDCE[size_t(i)] = Nombrado<QLineEdit>("txtDCE_" + NumTextoOPI(i));
        txtDCE[size_t(i)]->setReadOnly(true);
        txtDCE[size_t(i)]->setMinimumWidth(Px(2400));
    }
    Frame3 = Nombrado<QGroupBox>("Frame3", " Servicio Técnico ");
    // a value longer than its box shows its beginning (MuestraDesdeElInicio), and whole in its tip
    for (QLineEdit* t : {txtEcc, txtDCE[3], txtDCE[4], txtDCE[5], txtDCE[6], txtDCE[7]}) ValorEnteroEnAyuda(t);
    cmdCopiaServTec = boton("cmdCopiaServTec", "Aplicar a ...");
    {
        auto* f = new QHBoxLayout(Frame3);
        for (int i = 5; i <= 7; ++i) {
            f->addWidget(lblDCE[size_t(i)]);
            f->addWidget(txtDCE[size_t(i)], 1);
        }
        f->addWidget(cmdCopiaServTec);
    }

    Label3 = etiqueta("Label3", "Parcelas Agrícolas en este C. Explotación:");
    // Position 1 adds parcels and position 2 removes one, matching the argument of
    // cmdAdParc2CE_Click; position 0 stays null.
    cmdAdParc2CE.assign(3, nullptr);
    // adding parcels happens in the multi-parcel window, which is not part of the program yet
    cmdAdParc2CE[1] = boton("cmdAdParc2CE_1", "Añadir Parcelas");
    cmdAdParc2CE[2] = boton("cmdAdParc2CE_2", "Quitar Parcela");
    lvwParcelas = ListaOPI("lvwParcelas", {"Nº Orden", "Id. PARCELA AGRÍCOLA", "Provincia", "Municipio"});
    lvwParcelas->setColumnWidth(1, Px(3600));
    Label5 = etiqueta("Label5", "Doble clic sobre la parcela para acceder a sus datos");
    {
        auto* arriba = new QWidget;
        auto* titular = new QHBoxLayout(arriba);
        titular->setContentsMargins(0, 0, 0, 0);
        for (int i : {3, 4}) {
            titular->addWidget(lblDCE[size_t(i)]);
            titular->addWidget(txtDCE[size_t(i)], 1);
        }
        titular->addWidget(cmbCiclo);
        ListaConBotones(fraCE, {arriba, Frame3, Label3}, lvwParcelas, {Label5}, {cmdAdParc2CE[1], cmdAdParc2CE[2]});
    }

    cmdAyudaMain = boton("cmdAyudaMain", "Ayuda");
    cmdSalir = boton("cmdSalir", "Salir");
    // takes the focus away from the other controls: a flat button of a pixel
    cmdDummy = Nombrado<QPushButton>("cmdDummy");
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    // ---- update panel, in the place of the notebook list while it is open
    fraNewMultiCE = Nombrado<QFrame>("fraNewMultiCE");
    fraNewMultiCE->setFrameShape(QFrame::Box);
    fraNewMultiCE->setAutoFillBackground(true);
    fraNewMultiCE->hide();
    lblActCE = etiqueta("lblActCE", QString());
    lblActCE->setStyleSheet("font-weight: bold;");
    lblActCEhlp = etiqueta("lblActCEhlp", QString());
    lblActCEhlp->setWordWrap(true);
    lvwAdCE = ListaOPI("lvwAdCE", {"Explotación", "Titular Explotación", "Cuaderno Explotación",
                                "Nuevo Cuaderno Explotación"});
    // Several rows can be selected here so that the context menu can mark or unmark them together.
    // Selecting is not marking: the update and the copy look at the check boxes and ignore the
    // selection.
    lvwAdCE->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwAdCE->setContextMenuPolicy(Qt::CustomContextMenu);
    lblAplSThlp.assign(3, nullptr);
    for (int i = 0; i < 3; ++i) {
        lblAplSThlp[static_cast<size_t>(i)] = etiqueta("lblAplSThlp_" + NumTextoOPI(i), QString());
        lblAplSThlp[static_cast<size_t>(i)]->hide();
    }
    cmdActualizaCE = boton("cmdActualizaCE", "Actualizar Cuadernos\nmarcados");
    cmdActSTR = boton("cmdActSTR", "Actualizar Cuadernos\nmarcados");
    // Here position 0 is a real button: the index says what the click does, 1 marks all the rows
    // and 0 clears them.
    cmdSelParc.assign(2, nullptr);
    cmdSelParc[1] = boton("cmdSelParc_1", "Marcar todos");
    cmdSelParc[0] = boton("cmdSelParc_0", "Desmarcar todos");
    cmdCancelActCE = boton("cmdCancelActCE", "Cerrar");
    cmdAyudaAct = boton("cmdAyudaAct", "?");
    cmdAyudaAct->setToolTip("Ayuda");
    {
        auto* pie = new QHBoxLayout;
        pie->addWidget(cmdCancelActCE);
        pie->addWidget(cmdAyudaAct);
        // "Actualizar" for notebooks and for the technical service share their place
        auto* actualiza = new QGridLayout;
        actualiza->setContentsMargins(0, 0, 0, 0);
        actualiza->addWidget(cmdActualizaCE, 0, 0);
        actualiza->addWidget(cmdActSTR, 0, 0);
        ListaConBotones(fraNewMultiCE, {lblActCE, lblActCEhlp}, lvwAdCE,
                        {lblAplSThlp[0], lblAplSThlp[1], lblAplSThlp[2]}, {cmdSelParc[1], cmdSelParc[0]}, actualiza, pie);
    }

    // the operator on top, the notebooks (or the update panel in their place), the chosen
    // notebook, and the buttons
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Frame2);
    auto* cuadernos = new QGridLayout;
    cuadernos->addWidget(fraCuadernos, 0, 0);
    cuadernos->addWidget(fraNewMultiCE, 0, 0);
    capa->addLayout(cuadernos, 1);
    capa->addWidget(fraCE, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAyudaMain);
    botones->addWidget(cmdDummy);
    botones->addStretch();
    botones->addWidget(cmdSalir);
    capa->addLayout(botones);
    // The window follows the size its layout asks for and cannot be resized by hand, so it adapts
    // when controls are shown or hidden.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    mnuOptMarca = new QMenu(this);
    QAction* mnuMarcar = mnuOptMarca->addAction("Marcar Cuadernos seleccionados");
    QAction* mnuDesMarcar = mnuOptMarca->addAction("Desmarcar Cuadernos seleccionados");

    // ---- connections
    connect(cmbOPI, &QComboBox::currentIndexChanged, this, [this] { cmbOPI_Click(); });
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this] { cmbAnios_Click(); });
    // Unlike the two combos above, this one reacts just to the user's choice, so setting the
    // starting cycle in code reloads nothing.
    connect(cmbCiclo, &QComboBox::activated, this, [this] { cmbCiclo_Click(); });
    connect(cmdNewOPI[1], &QPushButton::clicked, this, [this] { cmdNewOPI_Click(1); });
    connect(cmdNewOPI[2], &QPushButton::clicked, this, [this] { cmdNewOPI_Click(2); });
    connect(cmdDelOPI, &QPushButton::clicked, this, [this] { cmdDelOPI_Click(); });
    connect(cmdNewCampaniaOPI, &QPushButton::clicked, this, [this] {
        cmdDummy->setFocus();
        AbreCampaniaOPI(1);
    });
    connect(cmdEditCampania, &QPushButton::clicked, this, [this] { AbreCampaniaOPI(2); });
    connect(cmdDelCampaniaOPI, &QPushButton::clicked, this, [this] { cmdDelCampaniaOPI_Click(); });
    connect(cmdAplicEccAPI, &QPushButton::clicked, this, [this] { cmdAplicEccAPI_Click(); });
    // The signal comes from mouse clicks. Code that selects a row has to call lvwCExplot_ItemClick
    // itself to bring the boxes and the parcels up to date.
    connect(lvwCExplot, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { lvwCExplot_ItemClick(it); });
    mdlFunciones::ConectaOrden(lvwCExplot, [this](int c) { mdlFunciones::OrdenaColumna(lvwCExplot, c, ordenCExplot_); });
    mdlFunciones::ConectaOrden(lvwParcelas,
                               [this](int c) { mdlFunciones::OrdenaColumna(lvwParcelas, c, ordenParcelas_); });
    mdlFunciones::ConectaOrden(lvwAdCE, [this](int c) { mdlFunciones::OrdenaColumna(lvwAdCE, c, ordenAdCE_); });
    connect(lvwParcelas, &QTreeWidget::itemDoubleClicked, this, [this] { lvwParcelas_DblClick(); });
    connect(lvwCExplot, &QTreeWidget::itemDoubleClicked, this, [this] { AbreCuadernoSeleccionado(); });
    connect(cmdVerCE, &QPushButton::clicked, this, [this] { AbreCuadernoSeleccionado(); });
    connect(cmdNewCuaderno, &QPushButton::clicked, this, [this] { cmdNewCuaderno_Click(); });
    connect(cmdAgendaOPI, &QPushButton::clicked, this, [this] { cmdAgendaOPI_Click(); });
    connect(cmdNewMultiCE, &QPushButton::clicked, this, [this] { cmdNewMultiCE_Click(); });
    connect(cmdImprCE, &QPushButton::clicked, this, [this] { cmdImprCE_Click(); });
    connect(cmdCopiaServTec, &QPushButton::clicked, this, [this] { cmdCopiaServTec_Click(); });
    connect(cmdAdParc2CE[1], &QPushButton::clicked, this, [this] { cmdAdParc2CE_Click(1); });
    connect(cmdAdParc2CE[2], &QPushButton::clicked, this, [this] { cmdAdParc2CE_Click(2); });
    connect(cmdAyudaMain, &QPushButton::clicked, this, [this] { cmdAyudaMain_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdActualizaCE, &QPushButton::clicked, this, [this] { cmdActualizaCE_Click(); });
    connect(cmdActSTR, &QPushButton::clicked, this, [this] { cmdActSTR_Click(); });
    connect(cmdCancelActCE, &QPushButton::clicked, this, [this] { cmdCancelActCE_Click(); });
    connect(cmdSelParc[0], &QPushButton::clicked, this, [this] { cmdSelParc_Click(0); });
    connect(cmdSelParc[1], &QPushButton::clicked, this, [this] { cmdSelParc_Click(1); });
    connect(cmdAyudaAct, &QPushButton::clicked, this, [this] { cmdAyudaAct_Click(); });
    connect(lvwAdCE, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuOptMarca->popup(lvwAdCE->viewport()->mapToGlobal(p)); });
    connect(mnuMarcar, &QAction::triggered, this, [this] { MarcaSeleccionados(true); });
    connect(mnuDesMarcar, &QAction::triggered, this, [this] { MarcaSeleccionados(false); });
    // neither a default nor a cancel button: the window closes through "Salir"
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

// ---------------------------------------------------------------- opening

QString frmNewOPIanio::Mostrar(const QString& Provincia, const QString& CodCEini, const QString& KeyParcIni, int AnioC,
                               int Ciclo)
{
    provincia_ = Provincia;
    // The operator's code is the first 11 characters of a notebook code. A whole notebook code has
    // 19: those 11, a hyphen, two digits of the year, another hyphen and a four-character number.
    codOPI_ = CodCEini.left(11);
    cuadernoIni_ = CodCEini;
    parcelaIni_ = KeyParcIni;
    // A cycle outside 1 to 3 becomes 1, which keeps ciclo_ - 1 a valid position in the combo.
    ciclo_ = (Ciclo < 1 || Ciclo > 3) ? 1 : Ciclo;
    campaniaIni_ = AnioC;
    // Cleared on each opening, so that leaving with "Salir" returns an empty text and not the
    // parcel of an earlier use.
    resultado_.clear();
    // While this is set, cmbAnios_Click does not ask about old codes, since PreparaVentana may
    // pass through several campaigns before it reaches the one wanted. Form_Activate clears it and
    // asks for the campaign finally shown.
    cargando_ = true;
    ordenCExplot_ = ordenParcelas_ = ordenAdCE_ = -1;
    PreparaVentana();
    Form_Activate();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    return resultado_;
}

// Goes down the chain in order: operators, the starting operator, its campaign, the notebook and
// last the parcel. Each search needs the list that the step before it filled, so the steps cannot
// be swapped.
void frmNewOPIanio::PreparaVentana()
{
    lblOPICampania->clear();
    if (gCultivo == QLatin1String("Horticolas")) {
        QSignalBlocker b(cmbCiclo);
        cmbCiclo->setCurrentIndex(ciclo_ - 1);
        cmbCiclo->show();
    }
    RellenaOperadores();
    // When this changes the chosen row, cmbOPI_Click runs through the signal and fills cmbAnios,
    // which is why the campaign is looked for afterwards.
    mdlStdModulo::BuscaEnLista(false, cmbOPI, codOPI_, 0);
    // Without a plausible starting year the given notebook and parcel are not looked for, and the
    // window keeps what choosing the operator loaded.
    if (cmbAnios->count() > 0 && campaniaIni_ > 1900) {
        const QString etiqueta = mdlCampania::NombreCampania(NumTextoOPI(campaniaIni_));
        const int antes = cmbAnios->currentIndex();
        mdlStdModulo::BuscaEnLista(true, cmbAnios, etiqueta, 0);
        // If the wanted campaign was already the current one no signal was sent, so the loading is
        // started by hand.
        if (cmbAnios->currentIndex() == antes) cmbAnios_Click();
        const int i = mdlLeeCombos::BuscaClave(lvwCExplot, cuadernoIni_);
        if (i >= 0) {
            QTreeWidgetItem* it = lvwCExplot->topLevelItem(i);
            SeleccionaFila(lvwCExplot, it);
            lvwCExplot->scrollToItem(it);
        }
        // Loads the parcels of the selected notebook, which must be in their list before
        // parcelaIni_ is looked for there. If the starting notebook was not found, the current row
        // is still the first one, selected by cmbAnios_Click.
        if (lvwCExplot->currentItem()) lvwCExplot_ItemClick(lvwCExplot->currentItem());
        const int p = mdlLeeCombos::BuscaClave(lvwParcelas, parcelaIni_);
        if (p >= 0) SeleccionaFila(lvwParcelas, lvwParcelas->topLevelItem(p));
        if (lvwParcelas->currentItem()) lvwParcelas->scrollToItem(lvwParcelas->currentItem());
    }
    // In ATRIA mode the certification data and the carry-over from the previous campaign are not
    // offered.
    if (EnModoATRIA()) {
        setWindowTitle("Gestión de ATRIAS");
        FraEccAPI->hide();
        Label1->setText("ATRIA");
        cmdNewMultiCE->hide();
    }
    if (gCultivo == QLatin1String("Dehesa")) cmdDecaimiento->show();
}

void frmNewOPIanio::Form_Activate()
{
    QApplication::processEvents();
    if (cargando_ && campania_ > 2003) {
        // Cleared before the question is asked: closing a message box activates this window again,
        // and event() would otherwise ask a second time.
        cargando_ = false;
        if (HayCodigosAntiguos(campania_)) OfreceCambioCodigos();
    }
}

bool frmNewOPIanio::event(QEvent* e)
{
    const bool r = QDialog::event(e);
    // Form_Activate leaves cargando_ set while no campaign after 2003 is shown, so each new
    // activation of the window tries again until there is one.
    if (e->type() == QEvent::WindowActivate && cargando_) Form_Activate();
    return r;
}

bool frmNewOPIanio::eventFilter(QObject* o, QEvent* e)
{
    // a click on the certification body or the group flag edits the campaign
    if ((o == txtEcc || o == txtCodAPI) && e->type() == QEvent::MouseButtonPress) {
        AbreCampaniaOPI(2);
        cmdDummy->setFocus();
        // The press ends here, once the dialog has closed, so the box does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void frmNewOPIanio::RellenaOperadores()
{
    if (!BD) return;
    // Callers choose a row again after refilling the combo: cmdNewOPI_Click looks for the saved
    // code, and cmdDelOPI_Click takes the first operator.
    mdlLeeCombos::LeeOperadores(*BD, cmbOPI, "D_AGENDA", 0);
}

// An entry of the combo is read as an 11-character code, three characters that are skipped, and
// the name from position 14 on.
QString frmNewOPIanio::NombreOperador() const { return cmbOPI->currentText().mid(14); }

QString frmNewOPIanio::NombreProvinciaOperador() const
{
    // Characters 3 and 4 of the operator's code name the province: a code that begins 07/28 gives
    // 28.
    return mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", codOPI_.mid(3, 2), {}, {}, 0,
                                 "DESCPROVINCIA");
}

// ---------------------------------------------------------------- operator, campaign, notebook

void frmNewOPIanio::cmbOPI_Click()
{
    txtEcc->clear();
    txtCodAPI->clear();
    if (cmbOPI->currentIndex() < 0) return;
    codOPI_ = cmbOPI->currentText().left(11);
    if (LeeCampaniasOPI(cmbAnios, codOPI_) == 0) {
        lblOPICampania->clear();
        // Zero stands for no campaign chosen; the methods that need one test for it.
        campania_ = 0;
        LimpiaListas();
        cmdDelOPI->setEnabled(true);
        cmdDelCampaniaOPI->setEnabled(true);
    } else {
        // LeeCampaniasOPI left the combo with no row chosen, so going to row 0 is a real change
        // and its signal runs cmbAnios_Click. Row 0 is the latest campaign, as they are read by
        // descending year.
        cmbAnios->setCurrentIndex(0);
        cmdDelOPI->setEnabled(false);
    }
}

int frmNewOPIanio::LeeCampaniasOPI(QComboBox* lista, const QString& codOPI)
{
    // Signals are held back while the list is emptied and filled; otherwise the first entry added
    // would become current and load its notebooks halfway through. The caller chooses a campaign
    // afterwards.
    QSignalBlocker b(lista);
    lista->clear();
    lista->setCurrentIndex(-1);
    if (!BD) return 0;
    int n = 0;
    try {
        Recordset rs =
            BD->AbreStatic("SELECT * FROM D_OPIs WHERE CODOPI = " + Texto(codOPI) + " ORDER BY AÑOC DESC ");
        while (!rs.Eof()) {
            lista->addItem(mdlCampania::NombreCampania(mdlValores::CStr(rs["AÑOC"].Value())));
            ++n;
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
        return 0;
    }
    lista->setCurrentIndex(-1);
    return n;
}

// Reloads what hangs from the campaign: certification, notebooks and, through the first notebook,
// the parcels. It runs on a change of the combo and is also called directly to refresh after a
// dialog or a copy. It goes back to the first notebook, so a caller that wants another must select
// it afterwards.
void frmNewOPIanio::cmbAnios_Click()
{
    txtEcc->clear();
    txtCodAPI->clear();
    if (cmbAnios->currentIndex() < 0) {
        campania_ = 0;
        lblOPICampania->clear();
        LimpiaListas();
    } else {
        const QString e = cmbAnios->currentText();
        const QString titulo = EnModoATRIA() ? QStringLiteral("Explotaciones:")
                                           : " Cuadernos Explotación de: " + codOPI_ + "-" + e.mid(2, 2);
        lblOPICampania->setText(titulo);
        // The campaign's label has to begin with the four-digit year: from a label that starts
        // with 2024 this takes 2024, and the title above takes its 24.
        campania_ = e.left(4).toInt();
        LeeEccApiOPI(codOPI_, campania_);
        LeeCuadernosOPI(codOPI_, campania_);
        if (lvwCExplot->topLevelItemCount() == 0) {
            LimpiaListas();
        } else {
            QTreeWidgetItem* it = lvwCExplot->topLevelItem(0);
            SeleccionaFila(lvwCExplot, it);
            // Selecting a row in code sends no itemClicked, so the boxes and the parcels are
            // loaded by this call.
            lvwCExplot_ItemClick(it);
            // the number stands apart from the title's words
            lblOPICampania->setText(NumTextoOPI(lvwCExplot->topLevelItemCount()) + QLatin1Char(' ') + titulo.trimmed());
        }
        // Accepting the change of codes reloads the campaign through this same method, which asks
        // again while old codes remain; answering no ends it.
        if (!cargando_ && campania_ > 2003 && HayCodigosAntiguos(campania_)) OfreceCambioCodigos();
    }
    cmdDelCampaniaOPI->setEnabled(lvwCExplot->topLevelItemCount() == 0);
    cmdDummy->setFocus();
}

// Writes just the data that are not null, and leaves the boxes alone when there is no such
// campaign or the read fails. Callers therefore clear both boxes first, or those of the campaign
// shown before would remain.
void frmNewOPIanio::LeeEccApiOPI(const QString& codOPI, int anio)
{
    if (!BD) return;
    try {
        Recordset rs = BD->AbreStatic("SELECT * FROM D_OPIs WHERE CODOPI = " + Texto(codOPI) + " AND AÑOC = " +
                                      NumTextoOPI(anio) + " ");
        if (rs.Eof()) return;
        rs.MoveLast();
        if (!rs["EMPRCERT"].isNull()) MuestraDesdeElInicio(txtEcc, mdlValores::CStr(rs["EMPRCERT"].Value()));
        if (!rs["CODAPI"].isNull()) txtCodAPI->setText(mdlValores::CStr(rs["CODAPI"].Value()));
    } catch (const ErrorBD&) {
    }
}

// The number returned can be greater than the number of rows: it counts the notebooks whose code
// begins with the operator's, but lists only those with a 19-character code and a slash in third
// place.
int frmNewOPIanio::LeeCuadernosOPI(const QString& codOPI, int anio)
{
    lvwCExplot->clear();
    if (!BD) return 0;
    int n = 0;
    try {
        // the notebooks whose code begins with the operator code, compared as text so that no
        // character of the code acts as a pattern
        Recordset rs = BD->AbreStatic("SELECT * FROM D_CUADERNOS WHERE ANIO = " + NumTextoOPI(anio) + " ORDER BY CODIGO ");
        while (!rs.Eof()) {
            const QString codigo = mdlValores::Nz(rs["CODIGO"].Value());
            if (codigo.startsWith(codOPI, Qt::CaseInsensitive)) {
                ++n;
                if (codigo.length() == 19 && codigo.at(2) == QLatin1Char('/')) {
                    auto* it = new QTreeWidgetItem(lvwCExplot);
                    it->setText(0, codigo);
                    it->setData(0, Qt::UserRole, codigo);
                    for (int i = 3; i <= 7; ++i) {
                        const QVariant v = rs["DATO" + NumTextoOPI(i)].Value();
                        // DATO3 to DATO7 go to columns 1 to 5, two places lower, because column 0
                        // holds the code. lvwCExplot_ItemClick and RefrescaDatosCuaderno rely on
                        // the same shift.
                        if (!v.isNull()) it->setText(i - 2, mdlValores::CStr(v));
                    }
                }
            }
            rs.MoveNext();
        }
    } catch (const ErrorBD& e) {
        mdlFunciones::RestableceOrden(lvwCExplot);
        // An error that only says there is no current record is kept quiet, while others are shown
        // to the user.
        if (e.numero != NumErrorBD::SinRegistroActual) ui::MsgBox(e.descripcion);
        return 0;
    }
    mdlFunciones::RestableceOrden(lvwCExplot);   // in the order the user sorted the list by
    return n;
}

// Makes a row the chosen notebook: cuaderno_, the frame's title, the read-only boxes and the
// parcel list all follow from here. The boxes copy the row's texts and not the database, so a row
// that is out of date must be refreshed first. A null row changes nothing.
void frmNewOPIanio::lvwCExplot_ItemClick(QTreeWidgetItem* item)
{
    if (!item || !BD) return;
    cuaderno_ = Clave(item);
    fraCE->setTitle("C. Explotación: " + cuaderno_);
    for (int i = 3; i <= 7; ++i) MuestraDesdeElInicio(txtDCE[static_cast<size_t>(i)], item->text(i - 2));
    // over a damaged file the list is left empty (its rows would lack their places), told once
    if (avisoDanio_.Lee([&] { mdlLeeCombos::LlenaListaParcelasCE(*BD, lvwParcelas, cuaderno_, campania_, ciclo_); }))
        lvwParcelas->clear();
}

void frmNewOPIanio::LimpiaListas()
{
    lvwCExplot->clear();
    lvwParcelas->clear();
    fraCE->setTitle(QString());
    for (int i = 3; i <= 7; ++i) txtDCE[static_cast<size_t>(i)]->clear();
}

void frmNewOPIanio::cmbCiclo_Click()
{
    if (cmbCiclo->currentIndex() < 0) return;
    ciclo_ = cmbCiclo->currentData().toInt();
    // The notebooks are the same in all cycles and only the parcel list is read by cycle, so
    // choosing the current notebook again is enough.
    if (lvwCExplot->topLevelItemCount() > 0) lvwCExplot_ItemClick(lvwCExplot->currentItem());
}

void frmNewOPIanio::lvwParcelas_DblClick()
{
    QTreeWidgetItem* it = lvwParcelas->currentItem();
    if (lvwParcelas->topLevelItemCount() == 0 || !it) return;
    // The caller receives the parcel's shown identifier with its row key joined straight after it.
    resultado_ = it->text(1) + Clave(it);
    accept();
}

// ---------------------------------------------------------------- operators and campaigns

void frmNewOPIanio::cmdNewOPI_Click(int Index)
{
    cmdDummy->setFocus();
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    frmNewOPI dlg(this);
    dlg.BD = BD;
    // The button's index is the dialog's mode. The dialog returns the code it saved, which after
    // an edit may differ from the one passed, so the operator is looked for by the returned code
    // once the list is refilled.
    const QString codigo = dlg.Mostrar(Index, provincia_, cmbOPI->currentText().left(11), NombreOperador());
    if (codigo.isEmpty()) return;
    RellenaOperadores();
    mdlStdModulo::BuscaEnLista(false, cmbOPI, codigo, 0);
}

// An empty answer means that nothing prevents the deletion; otherwise it is the text to show.
// Campaigns alone decide, and notebooks just complete the sentence: one campaign and three
// notebooks give "tiene 1 campaña y 3 cuadernos de explotación". If the tables cannot be read, the
// failure itself is the reason, so a doubt counts as a refusal.
QString frmNewOPIanio::MotivoNoBorrar(BDatos& bd, const QString& codOPI)
{
    int campanias = 0, cuadernos = 0;
    try {
        campanias = int(bd.AbreStatic("SELECT CODOPI FROM D_OPIs WHERE CODOPI = " + Texto(codOPI)).RecordCount());
        cuadernos = int(bd.AbreStatic("SELECT CODIGO FROM D_CUADERNOS WHERE DATO1 = " + Texto(codOPI)).RecordCount());
    } catch (const ErrorBD& e) {
        return "No se ha podido comprobar si el " + gModoATRIA + " " + codOPI + " tiene campañas: " + e.descripcion;
    }
    if (campanias == 0) return {};
    QString motivo = "El " + gModoATRIA + " " + codOPI + " tiene " + QString::number(campanias) +
                     (campanias == 1 ? " campaña" : " campañas");
    if (cuadernos > 0)
        motivo += " y " + QString::number(cuadernos) +
                  (cuadernos == 1 ? " cuaderno de explotación" : " cuadernos de explotación");
    return motivo + ": no se puede eliminar. Elimine antes sus campañas en la ventana de gestión de " +
           (gModoATRIA == QLatin1String("ATRIA") ? QStringLiteral("ATRIAS") : QStringLiteral("Operadores")) + ".";
}

void frmNewOPIanio::cmdDelOPI_Click()
{
    cmdDummy->setFocus();
    // The database is asked again here because the button's state dates from when the operator was
    // chosen, and another user may have added a campaign since.
    if (cmbOPI->currentIndex() < 0 || !BD || !MotivoNoBorrar(*BD, codOPI_).isEmpty()) return;
    if (ui::MsgBox("Borrar el " + gModoATRIA + " seleccionado", ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
    try {
        BD->Ejecutar("DELETE * FROM D_AGENDA WHERE CODIGO = " + Texto(codOPI_) + " ");
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return;
    }
    RellenaOperadores();
    if (cmbOPI->count() == 0) {
        // With the combo empty cmbOPI_Click returns before it sets the code, so the code of the
        // deleted operator has to be dropped here.
        codOPI_.clear();
        LimpiaListas();
    } else {
        cmbOPI->setCurrentIndex(0);
    }
}

void frmNewOPIanio::cmdDelCampaniaOPI_Click()
{
    cmdDummy->setFocus();
    if (lvwCExplot->topLevelItemCount() > 0 || campania_ == 0 || !BD) return;
    if (ui::MsgBox("Borrar la campaña seleccionada", ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
    try {
        BD->Ejecutar("DELETE * FROM D_OPIs WHERE CODOPI = " + Texto(codOPI_) + " AND AÑOC = " + NumTextoOPI(campania_) + " ");
    } catch (const ErrorBD& e) {
        ui::MsgBox(e.descripcion, ui::vbExclamation);
        return;
    }
    // The operator has not changed and the combo would send no signal, so its handler is called
    // directly. It reads the campaigns again, shows the latest one left, and enables deleting the
    // operator if there is none.
    cmbOPI_Click();
}

// Modo 1 starts a campaign at the current year, and 2 edits the one shown, which must exist. The
// dialog returns the year saved, or zero or less when nothing was saved. After a save the lists
// are reloaded and the user is asked whether the certification data should go to the notebooks as
// well.
void frmNewOPIanio::AbreCampaniaOPI(int Modo)
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    if (cmbOPI->currentText().isEmpty()) {
        ui::MsgBox("No hay Operador de P.I. seleccionado");
        return;
    }
    int anio = 0;
    if (Modo == 1) {
        anio = mdlCampania::CampaniaActual();
    } else {
        if (cmbAnios->currentIndex() < 0 || campania_ == 0) {
            ui::MsgBox("No hay Campaña seleccionada");
            return;
        }
        anio = campania_;
    }
    frmNewOPIanio2 dlg(this);
    dlg.BD = BD;
    // The dialog is given local variables, so the boxes change only when the campaign is read
    // again after saving.
    QString ecc = txtEcc->text(), api = txtCodAPI->text();
    int modo = Modo;
    const int guardado = dlg.Mostrar(codOPI_, NombreOperador(), anio, ecc, api, modo);
    if (guardado <= 0) return;
    if (Modo == 1) {
        LeeCampaniasOPI(cmbAnios, codOPI_);
        cmdDelOPI->setEnabled(false);
        // The refilled combo has no row chosen, so finding the saved year is a change of row and
        // loads its notebooks through the signal.
        mdlStdModulo::BuscaEnLista(true, cmbAnios, mdlCampania::NombreCampania(NumTextoOPI(guardado)), 0);
    } else {
        cmbAnios_Click();
    }
    cmdAplicEccAPI_Click();
}

// Looks through the notebooks of the whole campaign, whoever their operator is. A read that fails
// answers false, so no change of codes is then offered.
bool frmNewOPIanio::HayCodigosAntiguos(int campania)
{
    if (!BD) return false;
    try {
        // The pattern asks for any two characters and then a hyphen, where codes of the present
        // form have a slash. The backslash is not part of it: it splits the two question marks,
        // which together with the hyphen would be a C++ trigraph.
        Recordset rs = BD->AbreStatic("SELECT DISTINCT CODIGO FROM D_CUADERNOS WHERE ANIO = " + NumTextoOPI(campania) +
                                      " AND CODIGO LIKE '?\?-*' ");
        return !rs.Eof();
    } catch (const ErrorBD&) {
        return false;
    }
}

// Returns 1 when the user agreed to the change and 0 when not; 1 does not tell whether the dialog
// replaced anything. The campaign is reloaded in either outcome of the dialog.
int frmNewOPIanio::OfreceCambioCodigos()
{
    if (ui::MsgBox("Se han encontrado Cuadernos de Explotación para esta campaña con el antiguo código: "
                   "¿Actualizar al nuevo código?",
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return 0;
    {
        frmReemplaza dlg(this);
        dlg.BD = BD;
        dlg.Mostrar2(static_cast<short>(campania_), cmbOPI->currentText());
    }
    cmbAnios_Click();
    return 1;
}

// ---------------------------------------------------------------- notebook list printing and help

void frmNewOPIanio::cmdImprCE_Click()
{
    if (lvwCExplot->topLevelItemCount() == 0) return;
    if (!HayImpresoras(true)) return;
    int orientacion = 1;
    if (!Impresoras::DialogoImpresora(orientacion)) return;   // a cancelled dialog prints nothing
    try {
        SuperficieImpresora& impresora = Impresoras::Printer();
        impresora.setOrientation(orientacion);
        QString titulo = "Cuadernos en Operador: " + cmbOPI->currentText() + "   campaña: " + cmbAnios->currentText();
        if (gCultivo == QLatin1String("Horticolas")) titulo += "   " + cmbCiclo->currentText();
        mdlStdModulo::ImprimeLista(lvwCExplot, titulo, QString(),
                                   NumTextoOPI(lvwCExplot->topLevelItemCount()) + " Cuadernos.");
        // The closing message stands for a job that went through: a cancelled one returns here,
        // and an exception returns from the handler below.
        if (impresora.UltimoCancelado()) return;
    } catch (...) {
        return;
    }
    ui::MsgBox("Documento enviado a la impresora");
}

void frmNewOPIanio::cmdAyudaMain_Click()
{
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaContexto, 10);
}

// ---------------------------------------------------------------- notebook tools

void frmNewOPIanio::cmdAdParc2CE_Click(int Index)
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada) || !BD) return;
    // A whole notebook code has 19 characters, so this also rejects an empty cuaderno_, as when no
    // notebook has been chosen yet.
    if (cuaderno_.length() != 19) {
        ui::MsgBox("No hay C. Explotación seleccionado");
        return;
    }
    if (Index == 1) {
        QTreeWidgetItem* fila = lvwCExplot->currentItem();
        if (lvwCExplot->topLevelItemCount() == 0 || fraCE->title().isEmpty() || !fila) {
            ui::MsgBox("No hay Cuaderno Explotación seleccionado");
            return;
        }
        int modo = 2;
        frmNewMultiParc2 multi(this);
        multi.BD = BD;
        if (multi.Mostrar(modo, QString(), QString(), cuaderno_, fila->text(1), QString(), QString()) < 1) return;
        if (ui::MsgBox("¿Desea numerar las parcelas del cuaderno automaticamente '01, 02...'?",
                       ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
            mdlCuaderno::NumeraParcelas(*BD, cuaderno_, campania_);
        // The row takes the stored data first, because the click handler after it copies the row's
        // texts to the boxes.
        RefrescaDatosCuaderno();
        lvwCExplot_ItemClick(lvwCExplot->currentItem());
        return;
    }
    QTreeWidgetItem* it = lvwParcelas->currentItem();
    const QString parcela = it ? it->text(1) : QString();
    if (parcela.isEmpty()) {
        ui::MsgBox("No hay parcela seleccionada");
        return;
    }
    if (ui::MsgBox("¿Quitar Parcela " + parcela + " de esta Explotación?", ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    // Drops the first five characters of the key and cuts the rest by position: if 28-079-12 is
    // left, the parts are 28, 079 and 12. The single characters between them are skipped.
    const QString codigoPT = Clave(it).mid(5);
    try {
        Recordset rs = BD->AbreDynamic("SELECT * FROM D_PARCELAS " +
                                       mdlCampania::WhereParcelaAnio(codigoPT.left(2), codigoPT.mid(3, 3), campania_,
                                                                     codigoPT.mid(7)));
        if (!rs.Eof()) {
            rs.MoveLast();
            rs.Edit();
            // The parcel itself stays; it loses its notebook and its operator. The numbers say
            // which DATO field holds each, and zero or less means there is none to empty.
            if (gNumDatoCuaderno > 0) rs["DATO" + NumTextoOPI(gNumDatoCuaderno)] = QVariant();
            if (gNumDatoOperador > 0) rs["DATO" + NumTextoOPI(gNumDatoOperador)] = QVariant();
            rs.Update();
        }
        rs.Close();
    } catch (const ErrorBD&) {
        return;
    }
    lvwCExplot_ItemClick(lvwCExplot->currentItem());
}

// Columns 2 to 5 are read again from DATO4 to DATO7, the reverse of the shift used when the list
// was filled. The code and the holding's name are not reread, and an empty value leaves the text
// already in the row.
void frmNewOPIanio::RefrescaDatosCuaderno()
{
    QTreeWidgetItem* it = lvwCExplot->currentItem();
    if (!it || !BD) return;
    for (int i = 2; i <= 5; ++i) {
        const QString v = mdlFunciones::LeeDato(*BD, "D_CUADERNOS", "CODIGO", cuaderno_, "ANIO", {}, campania_,
                                                "DATO" + NumTextoOPI(i + 2));
        if (!v.isEmpty()) it->setText(i, v);
    }
}

void frmNewOPIanio::cmdAplicEccAPI_Click()
{
    cmdDummy->setFocus();
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada) || !BD) return;
    if (campania_ == 0 || cmbAnios->currentIndex() < 0 || lvwCExplot->topLevelItemCount() == 0) return;
    // The prefix is the operator's 11 characters, a hyphen and two digits of the year, 14 in all:
    // for 2024 it ends in -24. The length check below rejects a shorter operator code before it
    // can be used to choose the notebooks to write.
    const QString prefijo = codOPI_ + "-" + cmbAnios->currentText().mid(2, 2);
    if (prefijo.length() != 14 || prefijo.at(2) != QLatin1Char('/')) {
        ui::MsgBox("Código de Operador P.I. ó campaña no válida");
        return;
    }
    if (ui::MsgBox("¿Aplicar valores: \rEmpresa Control = " + txtEcc->text() + "\rEs un API: = " + txtCodAPI->text() +
                       "\ra los Cuadernos del Operador P.I y campaña seleccionados?",
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    // Each turn is a whole new try in its own transaction. The loop ends on success, on a refusal
    // because the data changed, or when AvisaFalloEscritura answers false.
    for (;;) {
        try {
            // the notebooks whose code begins with the prefix, compared as text; both data or
            // neither, and only while the campaign still holds the values the question named
            TransaccionBD t(*BD);
            // Checked inside the transaction and before the first write, so a refusal leaves the
            // notebooks untouched.
            CompruebaEccApiMostrados();
            const QString filtro = " WHERE Left(CODIGO, 14) = " + Texto(prefijo) + " ";
            // DATO8 holds the certification body and DATO2 the API flag, the same fields that
            // CopiaCuadernos fills in a new notebook.
            BD->Ejecutar("UPDATE D_CUADERNOS SET DATO8 = " + Texto(txtEcc->text()) + filtro);
            BD->Ejecutar("UPDATE D_CUADERNOS SET DATO2 = " + Texto(txtCodAPI->text()) + filtro);
            t.Confirma();
            return;
        } catch (const ErrorBD& e) {
            if (RegistroLeido::EsRechazo(e)) {
                ui::MsgBox("No se han aplicado los valores a los Cuadernos.\r" + e.descripcion, ui::vbExclamation);
                // the campaign's values as stored now, for the next "Aplicar"
                txtEcc->clear();
                txtCodAPI->clear();
                LeeEccApiOPI(codOPI_, campania_);
                return;
            }
            if (!ui::AvisaFalloEscritura("No se han aplicado los valores a los Cuadernos.", e)) return;
        }
    }
}

// Throws ErrorBD 3167 when the campaign shown is gone, 3197 when another user changed its
// certification body or API flag since the window showed them.
void frmNewOPIanio::CompruebaEccApiMostrados()
{
    Recordset rs = BD->AbreStatic("SELECT EMPRCERT, CODAPI FROM D_OPIs WHERE CODOPI = " + Texto(codOPI_) +
                                  " AND AÑOC = " + NumTextoOPI(campania_) + " ");
    if (rs.Eof()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
    // The boxes serve as the memory of what was read: they are read-only, so their text is still
    // what LeeEccApiOPI put there.
    if (!RegistroLeido::MismoDato(rs["EMPRCERT"].Value(), txtEcc->text()) ||
        !RegistroLeido::MismoDato(rs["CODAPI"].Value(), txtCodAPI->text()))
        throw bd::ErrorMotor(NumErrorBD::DatosCambiados);
}

void frmNewOPIanio::cmdCopiaServTec_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    lblActCEhlp->setText(
        "Marque las Explotaciones en las que se copiarán los datos de servicio técnico arriba indicados");
    // The three values are copied at this moment, DATO5 to position 0 and DATO7 to position 2, so
    // that what the boxes show later does not alter the copy.
    for (int k = 5; k <= 7; ++k) servicioCopia_[k - 5] = txtDCE[static_cast<size_t>(k)]->text();
    lblAplSThlp[0]->setText("Tipo Serv. Técnico: " + servicioCopia_[0]);
    lblAplSThlp[1]->setText("Empresa: " + servicioCopia_[1]);
    lblAplSThlp[2]->setText("Técnico: " + servicioCopia_[2]);
    cmdActualizaCE->hide();
    cmdActSTR->show();
    // Remembers where the values came from: CopiaServicio checks that this notebook still holds
    // them, and it is selected again when the copy ends.
    origenServicio_ = cuaderno_;
    // The rows must be listed first, since LeeServiciosMostrados goes through them to remember
    // what each notebook holds. These are notebooks of the same campaign, not of the previous one.
    LeeCuadernosAnteriores(2, campania_);
    LeeServiciosMostrados();
    MuestraPanel(true);
    lblActCE->setText("Cuadernos Campaña: " + mdlCampania::NombreCampania(NumTextoOPI(campania_)));
}

void frmNewOPIanio::cmdNewMultiCE_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada)) return;
    lblActCEhlp->setText(
        "Marque las Explotaciones a actualizar con el nuevo Código para el Operador y Campaña arriba seleccionados");
    if (campania_ == 0) {
        ui::MsgBox("Es necesario Tener seleccionado un Operador de P.I y campaña");
        return;
    }
    // The campaign's own notebooks must have codes of the present form before others are added to
    // it. Even after an accepted change the method returns here, and the user presses the button
    // again.
    if (HayCodigosAntiguos(campania_)) {
        if (OfreceCambioCodigos() == 0)
            ui::MsgBox("Antes de poder actualizar cuadernos de la campaña anterior, es necesario actualizar los de la "
                       "campaña actual");
        return;
    }
    // With campaign 2024 shown, the panel lists the notebooks of 2023. The parcels remembered by
    // the next call are those of 2024, which are the ones the carry-over will write.
    LeeCuadernosAnteriores(1, campania_ - 1);
    LeeParcelasMostradas();
    cmdActualizaCE->show();
    cmdActSTR->hide();
    MuestraPanel(true);
    lblActCE->setText("Cuadernos Campaña: " + mdlCampania::NombreCampania(NumTextoOPI(campania_ - 1)));
}

// Fills the panel for the carry-over (modo 1) or for copying the technical service (modo 2). It
// lists notebooks of all operators in the year, not just those of the one shown. The holding in
// DATO3 must not be null, since the carry-over finds the parcels by it.
int frmNewOPIanio::LeeCuadernosAnteriores(int modo, int anio)
{
    lvwAdCE->clear();
    mdlFunciones::QuitaOrden(lvwAdCE);   // the notebooks in the order they are read
    QTreeWidgetItem* cab = lvwAdCE->headerItem();
    const bool servicio = modo == 2;
    cab->setText(3, servicio ? QString() : QStringLiteral("Nuevo Cuaderno Explotación"));
    // the technical service's values show under the list, which gives them its room
    for (QLabel* l : lblAplSThlp) l->setVisible(servicio);
    if (!BD) return 0;
    int n = 0;
    try {
        QString sql = "SELECT CODIGO, DATO3, DATO4, DATO5 FROM D_CUADERNOS WHERE ANIO = " + NumTextoOPI(anio) +
                      " AND DATO3 IS NOT NULL ";
        // Keeps the notebooks with a slash in third place, which are the codes of the present
        // form. The backslash only keeps the two question marks and the slash from being read as a
        // C++ trigraph.
        if (servicio) sql += "  AND CODIGO LIKE '?\?/*' ";
        Recordset rs = BD->AbreStatic(sql);
        const QString anio2 = NumTextoOPI(campania_).mid(2, 2);
        while (!rs.Eof()) {
            const QString codigo = mdlValores::Nz(rs["CODIGO"].Value());
            auto* it = new QTreeWidgetItem(lvwAdCE);
            it->setData(0, Qt::UserRole, codigo);
            it->setText(0, mdlValores::Nz(rs["DATO3"].Value()));
            it->setText(2, codigo);
            it->setCheckState(0, Qt::Unchecked);
            // A code of fewer than three characters gives a null character that matches neither
            // form, so the row gets no new code and the carry-over passes over it.
            const QChar c = codigo.length() >= 3 ? codigo.at(2) : QChar();
            if (c == QLatin1Char('/')) {
                if (!rs["DATO4"].isNull()) it->setText(1, mdlValores::CStr(rs["DATO4"].Value()));
                // The new code keeps the notebook's four-character number, found at position 15,
                // and changes the rest: one that ended in -23-0007 ends in -24-0007 for campaign
                // 2024, under the operator shown.
                if (!servicio) it->setText(3, codOPI_ + "-" + anio2 + "-" + codigo.mid(15, 4));
            } else if (c == QLatin1Char('-')) {
                if (!rs["DATO5"].isNull()) it->setText(1, mdlValores::CStr(rs["DATO5"].Value()));
                // Codes of the old form carry their number two places earlier, at position 13, and
                // their second column is taken from DATO5 instead of DATO4.
                if (!servicio) it->setText(3, codOPI_ + "-" + anio2 + "-" + codigo.mid(13, 4));
            }
            ++n;
            rs.MoveNext();
        }
    } catch (const ErrorBD&) {
    }
    return n;
}

void frmNewOPIanio::cmdActualizaCE_Click()
{
    if (!BD) return;
    int marcados = 0;
    for (int i = 0; i < lvwAdCE->topLevelItemCount(); ++i)
        if (lvwAdCE->topLevelItem(i)->checkState(0) == Qt::Checked) ++marcados;
    if (marcados == 0) {
        ui::MsgBox("No hay Cuadernos marcados");
        return;
    }
    const QString aviso = QStringLiteral("No se ha actualizado ningún Cuaderno.");
    for (;;) {
        try {
            ui::PunteroEspera espera;
            // Pending events, such as repainting, are dealt with now, because the copy runs
            // without going back to the event loop.
            QApplication::processEvents();
            CopiaCuadernos();
            break;
        } catch (const ErrorBD& e) {
            // all the marked notebooks or none: the marks stay for the next try
            if (RegistroLeido::EsRechazo(e)) {
                ui::MsgBox(aviso + "\r" + e.descripcion, ui::vbExclamation);
                // the next carry-over compares with the parcels as stored now
                LeeParcelasMostradas();
                return;
            }
            if (!ui::AvisaFalloEscritura(aviso, e)) return;
        }
    }
    ui::MsgBox("Terminado");
    cmbAnios_Click();
    // The panel stays open and the parcels now hold their new codes. Without reading them again, a
    // second run would compare them with the old ones and be refused because of this window's own
    // changes.
    LeeParcelasMostradas();
}

// A new notebook for each marked one of the previous campaign, and the holding's parcels of the
// campaign moved to it, in one transaction. A notebook whose new code exists already is not
// made again; its parcels still take the code. Each parcel moves only while it is in the notebook
// it was in when the panel read it: refused (ErrorBD 3197) where another user moved it since.
void frmNewOPIanio::CopiaCuadernos()
{
    TransaccionBD t(*BD);
    for (int i = 0; i < lvwAdCE->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lvwAdCE->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        const QString viejo = it->text(2), nuevo = it->text(3);
        QString d3, d4, d5, d6, d7;
        // A row with no new code, or whose old notebook cannot be read as exactly one, is passed
        // over and the rest go on.
        if (viejo.isEmpty() || nuevo.isEmpty() || mdlFunciones::LeeCuaderno(*BD, viejo, d3, d4, d5, d6, d7) != 1)
            continue;
        try {
            Recordset rs = BD->AbreDynamic("SELECT * FROM D_CUADERNOS ");
            rs.AddNew();
            rs["CODIGO"] = nuevo;
            rs["ANIO"] = campania_;
            rs["DATO1"] = codOPI_;
            // The API flag here and the certification body in DATO8 come from the campaign shown,
            // while DATO3 to DATO7 are carried over from the old notebook.
            rs["DATO2"] = txtCodAPI->text();
            rs["DATO3"] = d3;
            rs["DATO4"] = d4;
            rs["DATO5"] = d5;
            rs["DATO6"] = d6;
            rs["DATO7"] = d7;
            rs["DATO8"] = txtEcc->text();
            rs.Update();
            rs.Close();
        } catch (const ErrorBD& e) {
            // a notebook with that code exists already: its parcels still take the code; a
            // failure of the file ends the whole copy
            if (EsErrorDeArchivo(e)) throw;
        }
        // Parcels can be moved only if they have a datum for their notebook and a field that names
        // their holding.
        if (gNumDatoCuaderno <= 0 || gDatoExplotacion.isEmpty()) continue;
        // The parcels are found by holding and campaign, not by their old notebook.
        // LeeParcelasMostradas uses the same condition; if the two differed, parcels would be
        // compared with no earlier reading.
        GuardaEnParcelas(gDatoExplotacion + " = " + Texto(d3) + " AND ANIO = " + NumTextoOPI(campania_),
                         "DATO" + NumTextoOPI(gNumDatoCuaderno), nuevo, cuadernosLeidos_);
    }
    t.Confirma();
}

// The notebook datum of the campaign's parcels in the holding of every notebook the panel lists
// to carry over, as stored now: what the next carry-over compares with, so that it moves no
// parcel another user put in another notebook since.
void frmNewOPIanio::LeeParcelasMostradas()
{
    cuadernosLeidos_.clear();
    if (!BD || gNumDatoCuaderno <= 0 || gDatoExplotacion.isEmpty()) return;
    try {
        // Two notebooks of the same holding find the same parcels; the second reading replaces the
        // first under the same key, so nothing is kept twice.
        for (int i = 0; i < lvwAdCE->topLevelItemCount(); ++i)
            LeeParcelas(gDatoExplotacion + " = " + Texto(lvwAdCE->topLevelItem(i)->text(0)) +
                            " AND ANIO = " + NumTextoOPI(campania_),
                        "DATO" + NumTextoOPI(gNumDatoCuaderno), cuadernosLeidos_);
    } catch (const ErrorBD&) {
        // what could not be read is compared with nothing: the copy then finds the file's fault
    }
}

// Every parcel 'condicion' finds, with its datum 'dato' as stored now, by the condition that
// finds the parcel.
void frmNewOPIanio::LeeParcelas(const QString& condicion, const QString& dato, QHash<QString, RegistroLeido>& leidas)
{
    Recordset rs = BD->AbreStatic("SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, " + dato +
                                  " FROM D_PARCELAS WHERE " + condicion + " ");
    for (; !rs.Eof(); rs.MoveNext()) {
        RegistroLeido p("D_PARCELAS", DondeParcela(rs));
        p.Toma({{dato, rs[dato].Value()}});
        // The condition that finds the parcel is also its key, so readings made at different
        // moments can be matched parcel by parcel.
        leidas.insert(p.Donde(), p);
    }
}

// 'valor' written into datum 'dato' of every parcel 'condicion' finds now, each compared with
// the datum as the window read it ('leidas'; a parcel found since, with what it holds now):
// refused (ErrorBD 3197) where another user changed it since.
void frmNewOPIanio::GuardaEnParcelas(const QString& condicion, const QString& dato, const QVariant& valor,
                                     const QHash<QString, RegistroLeido>& leidas)
{
    QHash<QString, RegistroLeido> ahora;
    // The parcels are searched again so that those added to the holding or notebook since the
    // panel was filled are written too.
    LeeParcelas(condicion, dato, ahora);
    for (auto it = ahora.cbegin(); it != ahora.cend(); ++it) {
        // A parcel seen when the panel was filled is compared with that earlier reading, which
        // reveals a change made in between. One found only now has nothing earlier, so its present
        // reading takes that place.
        RegistroLeido p = leidas.value(it.key(), it.value());
        // Runs inside the caller's transaction: a refusal at one parcel is thrown out of the loop,
        // and the caller does not reach its confirmation.
        p.Guarda(*BD, {{dato, valor}});
    }
}

// The parcels' technician datum, named by the notebook's technician header field; empty when
// the crop keeps none.
QString frmNewOPIanio::DatoTecnicoParcela()
{
    // The field's number is in the last two characters of LISTAABIERTA: an ending of 05 gives
    // DATO5. Text that is not a number converts to 0 and counts as having no such datum.
    const QString lista = mdlFunciones::LeeDato(gBDAux(), "X_CUADERNOS", "CODDATO", "C07", {}, {}, 0, "LISTAABIERTA");
    if (gNumDatoCuaderno <= 0 || lista.right(2).toInt() <= 0) return {};
    return "DATO" + NumTextoOPI(lista.right(2).toInt());
}

// The technical service of every notebook the panel lists, and the technician of each of their
// parcels, as stored now: what the next copy compares with, so that it writes over nothing
// another user changed since. The panel's values become the chosen notebook's as stored now.
void frmNewOPIanio::LeeServiciosMostrados()
{
    serviciosLeidos_.clear();
    tecnicosLeidos_.clear();
    if (!BD) return;
    const QString datoTecnico = DatoTecnicoParcela();
    try {
        for (int i = 0; i < lvwAdCE->topLevelItemCount(); ++i) {
            const QString codigo = lvwAdCE->topLevelItem(i)->text(2);
            RegistroLeido r("D_CUADERNOS", "CODIGO = " + Texto(codigo));
            r.Lee(*BD);
            serviciosLeidos_.insert(codigo, r);
            if (datoTecnico.isEmpty()) continue;
            LeeParcelas("DATO" + NumTextoOPI(gNumDatoCuaderno) + " = " + Texto(codigo), datoTecnico, tecnicosLeidos_);
        }
        if (!origenServicio_.isEmpty()) {
            Recordset rs = BD->AbreStatic("SELECT DATO5, DATO6, DATO7 FROM D_CUADERNOS WHERE CODIGO = " +
                                          Texto(origenServicio_) + " AND ANIO = " + NumTextoOPI(campania_) + " ");
            // If the source notebook is gone the panel keeps its values, and the copy is refused
            // later when CopiaServicio does not find it.
            if (!rs.Eof())
                for (int k = 5; k <= 7; ++k) servicioCopia_[k - 5] = mdlValores::Nz(rs["DATO" + NumTextoOPI(k)].Value());
        }
    } catch (const ErrorBD&) {
        // what could not be read is compared with nothing: the copy then finds the file's fault
    }
    // The captions are written again because the values may have changed since the panel opened,
    // and what is shown must be what the next copy will write.
    lblAplSThlp[0]->setText("Tipo Serv. Técnico: " + servicioCopia_[0]);
    lblAplSThlp[1]->setText("Empresa: " + servicioCopia_[1]);
    lblAplSThlp[2]->setText("Técnico: " + servicioCopia_[2]);
}

// The text is both a search condition and the key under which readings are matched, so its format
// must be the same for all of them. The recordset must include the four fields used here.
QString frmNewOPIanio::DondeParcela(Recordset& rs)
{
    return "CODPROVINCIA = " + Texto(mdlValores::Nz(rs["CODPROVINCIA"].Value())) + " AND CODTERMINO = " +
           Texto(mdlValores::Nz(rs["CODTERMINO"].Value())) + " AND CODPARCELA = " +
           Texto(mdlValores::Nz(rs["CODPARCELA"].Value())) + " AND ANIO = " + NumTextoOPI(rs["ANIO"].Value().toInt());
}

void frmNewOPIanio::cmdActSTR_Click()
{
    if (!BD) return;
    int marcados = 0;
    for (int i = 0; i < lvwAdCE->topLevelItemCount(); ++i)
        if (lvwAdCE->topLevelItem(i)->checkState(0) == Qt::Checked) ++marcados;
    if (marcados == 0) {
        ui::MsgBox("No hay Cuadernos marcados");
        return;
    }
    const QString aviso = QStringLiteral("No se ha copiado el servicio técnico a ningún Cuaderno.");
    for (;;) {
        try {
            ui::PunteroEspera espera;
            QApplication::processEvents();
            CopiaServicio();
            break;
        } catch (const ErrorBD& e) {
            if (RegistroLeido::EsRechazo(e)) {
                ui::MsgBox(aviso + "\r" + e.descripcion, ui::vbExclamation);
                // the marks stay; the panel shows the service as stored now, and the next copy
                // compares with it
                LeeServiciosMostrados();
                return;
            }
            if (!ui::AvisaFalloEscritura(aviso, e)) return;
        }
    }
    ui::MsgBox("Terminado");
    // the notebook whose service was copied stays the chosen one
    const QString origen = origenServicio_;
    cmbAnios_Click();
    SeleccionaCuaderno(origen);
    // Takes the values just written as the new basis. With the earlier readings, another copy
    // would take this window's own changes for those of someone else.
    LeeServiciosMostrados();
}

// The panel's technical service written to every marked notebook and to their parcels'
// technician, all or none: refused (ErrorBD 3197) when the chosen notebook's service is no
// longer the one the panel shows, or when another user changed a datum the copy writes since
// the panel listed it.
void frmNewOPIanio::CopiaServicio()
{
    TransaccionBD t(*BD);
    // With no source notebook there is nothing stored to compare with, and the remembered values
    // are used as they are.
    if (!origenServicio_.isEmpty()) {
        Recordset rs = BD->AbreStatic("SELECT DATO5, DATO6, DATO7 FROM D_CUADERNOS WHERE CODIGO = " +
                                      Texto(origenServicio_) + " AND ANIO = " + NumTextoOPI(campania_) + " ");
        if (rs.Eof()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
        for (int k = 5; k <= 7; ++k)
            if (!RegistroLeido::MismoDato(rs["DATO" + NumTextoOPI(k)].Value(), servicioCopia_[k - 5]))
                throw bd::ErrorMotor(NumErrorBD::DatosCambiados);
    }
    const QString datoTecnico = DatoTecnicoParcela();
    // An empty value is written as null and not as an empty text.
    auto valor = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    for (int i = 0; i < lvwAdCE->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lvwAdCE->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        const QString codigo = it->text(2);
        // the values the panel shows, whatever notebook the list below shows now
        RegistroLeido cuaderno = serviciosLeidos_.value(codigo, RegistroLeido("D_CUADERNOS", "CODIGO = " + Texto(codigo)));
        // A notebook the panel could not read has no earlier values, so it is read now, within the
        // transaction. If the file still fails, the error ends the whole copy.
        if (!cuaderno.Leido()) cuaderno.Lee(*BD);
        if (!cuaderno.Existe()) throw bd::ErrorMotor(NumErrorBD::RegistroEliminado);
        cuaderno.Guarda(*BD, {{"DATO5", valor(servicioCopia_[0])},
                              {"DATO6", valor(servicioCopia_[1])},
                              {"DATO7", valor(servicioCopia_[2])}});
        if (datoTecnico.isEmpty()) continue;
        // every parcel of the notebook now, each compared with its technician as listed
        GuardaEnParcelas("DATO" + NumTextoOPI(gNumDatoCuaderno) + " = " + Texto(codigo), datoTecnico,
                         valor(servicioCopia_[2]), tecnicosLeidos_);
    }
    // Reached only when each marked notebook and its parcels have been written; an exception
    // before this point leaves the transaction unconfirmed.
    t.Confirma();
}

// There is nothing to undo: the list and the remembered readings are made anew by the buttons that
// open the panel.
void frmNewOPIanio::cmdCancelActCE_Click() { MuestraPanel(false); }

// The update panel takes the place of the notebook list while it is open.
void frmNewOPIanio::MuestraPanel(bool abierto)
{
    fraNewMultiCE->setVisible(abierto);
    fraCuadernos->setVisible(!abierto);
    // The operator, the campaign and the certification are locked while the panel is open, because
    // the new codes in its rows and the remembered readings were made for them.
    Frame2->setEnabled(!abierto);
    ui::AplicaDisposicion(this);
}

void frmNewOPIanio::cmdSelParc_Click(int Index)
{
    cmdDummy->setFocus();
    for (int i = 0; i < lvwAdCE->topLevelItemCount(); ++i)
        lvwAdCE->topLevelItem(i)->setCheckState(0, Index == 1 ? Qt::Checked : Qt::Unchecked);
}

void frmNewOPIanio::MarcaSeleccionados(bool marca)
{
    for (QTreeWidgetItem* it : lvwAdCE->selectedItems()) it->setCheckState(0, marca ? Qt::Checked : Qt::Unchecked);
}

void frmNewOPIanio::cmdAyudaAct_Click()
{
    // The two update buttons share one place, so the visible one tells what the panel is open for:
    // topic 120 goes with the carry-over and 130 with the technical service.
    mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaContexto,
                               cmdActualizaCE->isVisible() ? 120 : 130);
}

void frmNewOPIanio::cmdDecaimiento_Click()
{
    cmdDummy->setFocus();
    if (cmbAnios->currentIndex() < 0 || campania_ <= 0) {
        ui::MsgBox("No hay ATRIA / campaña seleccionada");
        return;
    }
    frmResDecaim resumen(this);
    resumen.BD = BD;
    const QString parcela = resumen.Mostrar(codOPI_, campania_);
    if (parcela.isEmpty()) return;
    // A parcel chosen in the summary closes this window too and becomes its result, as a double
    // click on the parcel list does.
    resultado_ = parcela;
    accept();
}

// ---------------------------------------------------------------- notebooks and agenda

void frmNewOPIanio::AbreCuadernoSeleccionado()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada) || !BD) return;
    QTreeWidgetItem* it = lvwCExplot->currentItem();
    if (lvwCExplot->topLevelItemCount() == 0 || !it) return;
    // The code is copied out of the row because the reload after the dialog clears the list and
    // deletes the row.
    const QString codigo = Clave(it).isEmpty() ? it->text(0) : Clave(it);
    {
        frmCuadernExp cuaderno(this);
        cuaderno.BD = BD;
        // The 2 opens an existing notebook, where cmdNewCuaderno_Click passes 1. The cycle is the
        // combo's position plus one, so the first entry gives 1, and 0 means that none is chosen.
        cuaderno.Mostrar("OPI", codigo, NombreProvinciaOperador(), campania_, 2,
                         cmbCiclo->currentIndex() >= 0 ? cmbCiclo->currentIndex() + 1 : 0);
    }
    cmbAnios_Click();
    SeleccionaCuaderno(codigo);
    cmdDummy->setFocus();
}

// Selects the notebook and loads its parcels. If the code is not in the list, as after the
// notebook was deleted or renamed, the selection stays where the reload left it.
void frmNewOPIanio::SeleccionaCuaderno(const QString& codigo)
{
    for (int i = 0; i < lvwCExplot->topLevelItemCount(); ++i) {
        QTreeWidgetItem* f = lvwCExplot->topLevelItem(i);
        if ((Clave(f).isEmpty() ? f->text(0) : Clave(f)) != codigo) continue;
        lvwCExplot->setCurrentItem(f);
        lvwCExplot->scrollToItem(f);
        lvwCExplot_ItemClick(f);
        break;
    }
}

void frmNewOPIanio::cmdNewCuaderno_Click()
{
    if (!mdlFunciones::CompruebaClave(gClave, "ClaveBD", gClaveDada) || !BD) return;
    if (codOPI_.trimmed().isEmpty() || cmbAnios->currentIndex() < 0 || campania_ <= 0) {
        ui::MsgBox("No hay operador o campaña seleccionada");
        return;
    }
    QString hecho;
    {
        frmCuadernExp cuaderno(this);
        cuaderno.BD = BD;
        // For a new notebook the operator's code is followed by five hyphens in place of the year
        // and number. An empty answer means that none was made, and the list is then not reloaded.
        hecho = cuaderno.Mostrar("OPI", codOPI_ + "-----", NombreProvinciaOperador(), campania_, 1,
                                 cmbCiclo->currentIndex() >= 0 ? cmbCiclo->currentIndex() + 1 : 0);
    }
    if (!hecho.isEmpty()) cmbAnios_Click();
}

void frmNewOPIanio::cmdAgendaOPI_Click()
{
    cmdDummy->setFocus();
    if (cmbOPI->currentText().trimmed().isEmpty()) {
        ui::MsgBox("No hay operador seleccinado");
        return;
    }
    // Opens the agenda at the operator's own card; 22 is the card type under which operators are
    // kept.
    frmAgenda::Abre(BD, cmbOPI->currentText().left(11), 22, this);
}
