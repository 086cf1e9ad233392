// The multi-parcel window: its modes, the parcel search, the list with its columns, sorting and
// ticks, the new-campaign year of mode 1 and the notebook option. The runs behind the main
// button are in frmNewMultiParc2Acciones.cpp.
#include "operators/frmNewMultiParc2.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/mdlCampania.h"
#include "core/mdlConfig.h"
#include "core/mdlFunciones.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/TeclasVentana.h"
#include "lists/mdlLeeCombos.h"

using namespace mdlVariables;

namespace {

constexpr int kAnchoMulti = 11880, kAltoMulti = 8595;
constexpr int kAnchoVisible = 3000;   // width of the holder column shown

// The first year of a campaign text ("2012-13" -> 2012); 0 when it has none.
int AnioInicial(const QString& t) { return t.left(4).toInt(); }

// Moves the focus to the one-pixel button so that the control just used does not keep it. A
// failure here is ignored, as nothing depends on it.
void EnfocaDummy(QPushButton* b)
{
    SinError([&] { b->setFocus(); });
}

}  // namespace

// Builds the controls once for the three modes; Form_Load and PreparaVentana adapt them each time
// the window is shown. The signals are connected at the end, so the initial texts and checks set
// here run no handler.
frmNewMultiParc2::frmNewMultiParc2(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    using namespace ui;
    setObjectName("frmNewMultiParc2");
    // Only a title and a close button are asked for. The close button ends up in reject(), which
    // treats a run in progress differently.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    auto etiqueta = [](const QString& nombre, const QString& texto) { return Nombrado<QLabel>(nombre, texto); };
    auto boton = [](const QString& nombre, const QString& texto) { return Nombrado<QPushButton>(nombre, texto); };
    // a frame's controls one under the other
    auto columna = [](QWidget* marco, const QList<QWidget*>& controles) {
        auto* v = new QVBoxLayout(marco);
        for (QWidget* w : controles) v->addWidget(w);
        v->addStretch();
    };
    const int anchoCaja = Px(3570);

    // search mode
    Frame1 = Nombrado<QGroupBox>("Frame1", " Modo de búsqueda:");
    // Slot 0 stays null so that the index is the search mode itself, 1 to 3; the same holds for
    // fraModoBusca.
    optModoBusca.assign(4, nullptr);
    const char* modos[4] = {"", "Por Provincias / Términos", "Por datos de Parcela", "Todas las parcelas"};
    for (int i = 1; i <= 3; ++i)
        optModoBusca[size_t(i)] = Nombrado<QRadioButton>(QString("optModoBusca_%1").arg(i), QString::fromUtf8(modos[i]));
    columna(Frame1, {optModoBusca[3], optModoBusca[2], optModoBusca[1]});

    fraModoBusca.assign(4, nullptr);
    for (int i = 1; i <= 3; ++i) {
        fraModoBusca[size_t(i)] = Nombrado<QGroupBox>(QString("fraModoBusca_%1").arg(i),
                                                      i == 3 ? "Todas las parcelas registradas " : " Buscar parcelas con: ");
        // The three frames share one grid cell, so they start hidden and optModoBusca_Click shows
        // one at a time.
        fraModoBusca[size_t(i)]->hide();
    }
    lblCriterio.assign(4, nullptr);
    // each caption above its list, so that long data names and values read whole
    lblProvincia = etiqueta("lblProvincia", "Provincia: ");
    cmbProvincias = Nombrado<QComboBox>("cmbProvincias");
    lblCriterio[1] = etiqueta("lblCriterio_1", "Término:");
    cmbTerminos = Nombrado<QComboBox>("cmbTerminos");
    lblCriterio[0] = etiqueta("lblCriterio_0", "Dato de Parcela:");
    cmbDatParc = Nombrado<QComboBox>("cmbDatParc");
    lblCriterio[3] = etiqueta("lblCriterio_3", "Criterio búsqueda:");
    cmbValorDParc = Nombrado<QComboBox>("cmbValorDParc");
    for (QComboBox* c : {cmbProvincias, cmbTerminos, cmbDatParc, cmbValorDParc}) c->setFixedWidth(anchoCaja);
    columna(fraModoBusca[1], {lblProvincia, cmbProvincias, lblCriterio[1], cmbTerminos});
    columna(fraModoBusca[2], {lblCriterio[0], cmbDatParc, lblCriterio[3], cmbValorDParc});
    columna(fraModoBusca[3], {});

    // campaign filter
    fraAnioBusca = Nombrado<QGroupBox>("fraAnioBusca");
    Label1 = etiqueta("Label1", "Buscar en Campaña:");
    cmbAnios = Nombrado<QComboBox>("cmbAnios");
    cmbAnios->setMinimumWidth(Px(1500));
    lblHLPAnio = etiqueta("lblHLPAnio", QString());
    lblHLPAnio->setWordWrap(true);
    lblHLPAnio->setFixedWidth(Px(2160));
    {
        QFont f = lblHLPAnio->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        lblHLPAnio->setFont(f);
    }
    columna(fraAnioBusca, {Label1, cmbAnios, lblHLPAnio});

    // new campaign of mode 1
    fraNewCamp = Nombrado<QGroupBox>("fraNewCamp");
    lblNewAnio = etiqueta("lblNewAnio", "Nueva Campaña");
    cmdAtras = boton("cmdAtras", "<");
    cmdAtras->setToolTip("Año anterior");
    txtAnio = Nombrado<QLineEdit>("txtAnio");
    txtAnio->setReadOnly(true);
    txtAnio->setAlignment(Qt::AlignCenter);
    // A starting value only: in mode 1 Form_Load replaces it with the current campaign, and in the
    // other modes its frame is hidden.
    txtAnio->setText("1998");
    txtAnio->setFixedWidth(std::max(Px(1500), txtAnio->fontMetrics().horizontalAdvance("0000-00") + 16));
    cmdAvance = boton("cmdAvance", ">");
    cmdAvance->setToolTip("Año siguiente");
    for (QPushButton* b : {cmdAtras, cmdAvance}) b->setFixedWidth(std::max(Px(450), b->sizeHint().height()));
    chkActCE = Nombrado<QCheckBox>("chkActCE", "Actualizar Cuadernos Explotación al Operador P.I.");
    cmbOPI = Nombrado<QComboBox>("cmbOPI");
    // Enabled by chkActCE_Click while the box above it is ticked.
    cmbOPI->setEnabled(false);
    cmbOPI->setMinimumWidth(Px(4830));
    {
        auto* anio = new QHBoxLayout;
        for (QWidget* w : {static_cast<QWidget*>(cmdAtras), static_cast<QWidget*>(txtAnio),
                           static_cast<QWidget*>(cmdAvance)})
            anio->addWidget(w);
        anio->addStretch();
        auto* v = new QVBoxLayout(fraNewCamp);
        v->addWidget(lblNewAnio);
        v->addLayout(anio);
        v->addSpacing(8);
        v->addWidget(chkActCE);
        v->addWidget(cmbOPI);
        v->addStretch();
    }

    // mode 2 and mode 3 take the place of the new-campaign frame
    lblHlpAd2CE = etiqueta("lblHlpAd2CE", QString());
    lblHlpAd2CE->setWordWrap(true);
    lblHlpAd2CE->setAlignment(Qt::AlignCenter);
    {
        QFont f = lblHlpAd2CE->font();
        f.setBold(true);
        lblHlpAd2CE->setFont(f);
    }
    lblHlpAd2CE->hide();
    fraMultiDato = Nombrado<QGroupBox>("fraMultiDato");
    lblDescDato = etiqueta("lblDescDato", QString());
    lblValorDato = etiqueta("lblValorDato", QString());
    for (QLabel* l : {lblDescDato, lblValorDato}) {
        l->setWordWrap(true);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    columna(fraMultiDato, {lblDescDato, lblValorDato});
    fraMultiDato->hide();

    // holder view and ticks
    optExplot.assign(3, nullptr);
    optExplot[1] = Nombrado<QRadioButton>("optExplot_1", "Titular Explotación");
    optExplot[2] = Nombrado<QRadioButton>("optExplot_2", "Representante Explotación");
    optExplot[1]->setChecked(true);
    // The index is the state to set: 1 ticks, 0 unticks.
    cmdSelParc.assign(2, nullptr);
    cmdSelParc[1] = boton("cmdSelParc_1", "Marcar todas las parcelas");
    cmdSelParc[0] = boton("cmdSelParc_0", "Desmarcar todas las parcelas");

    lblEncontradas = etiqueta("lblEncontradas", QString());
    lblEncontradas->setMinimumWidth(Px(3000));
    Label8 = etiqueta("Label8", "Puede hacer clic sobre cualquier cabecera de columna para ordenar por ese criterio");
    {
        QFont f = Label8->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        Label8->setFont(f);
    }

    lvwParcelas = Nombrado<QTreeWidget>("lvwParcelas");
    lvwParcelas->setRootIsDecorated(false);
    lvwParcelas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the tree measure one row instead of each, which matters with a long parcel list.
    lvwParcelas->setUniformRowHeights(true);
    lvwParcelas->setColumnCount(7);
    lvwParcelas->setHeaderLabels({"Código", "Nombre / Identificación", "Prov.-Término", "Última Campaña",
                                  "Titular Explotación...", "Representante Explotación", "Técnico responsable"});
    // the code with its tick box and the campaign label read whole
    const int anchos[7] = {3000, 1440, 1500, 1200, 1440, 1440, 3000};
    for (int i = 0; i < 7; ++i) lvwParcelas->setColumnWidth(i, Px(anchos[i]));
    ui::ColumnasConCabecera(lvwParcelas);
    ui::ColumnasConValores(lvwParcelas);   // the list scrolls sideways rather than cut a value
    lvwParcelas->setMinimumSize(Px(kAnchoMulti - 240), lvwParcelas->fontMetrics().height() * 16);
    // Qt's own sorting stays off, so rows keep the order of the search until a header click goes
    // through lvwParcelas_ColumnClick.
    lvwParcelas->setSortingEnabled(false);
    lvwParcelas->setContextMenuPolicy(Qt::CustomContextMenu);
    mnuOptMarca = new QMenu("Opciones1", this);
    mnuOptMarca->setObjectName("mnuOptMarca");
    mnuMarcar = mnuOptMarca->addAction("Marcar parcelas seleccionadas");
    mnuMarcar->setObjectName("mnuMarcar");
    mnuDesMarcar = mnuOptMarca->addAction("Desmarcar parcelas seleccionadas");
    mnuDesMarcar->setObjectName("mnuDesMarcar");

    // bottom row
    cmdAyuda = boton("cmdAyuda", "?");
    cmdAyuda->setToolTip("Ayuda");
    prgNuevas = Nombrado<QProgressBar>("prgNuevas");
    prgNuevas->setFixedWidth(Px(2700));
    prgNuevas->hide();
    cmdCancelar = boton("cmdCancelar", "Cancelar");
    cmdCancelar->setToolTip("Detener el proceso sin grabar nada");
    cmdCancelar->hide();
    cmdAbrir = boton("cmdAbrir", QString());
    cmdSalir = boton("cmdSalir", "Salir");
    // focus holder only: a flat button of a pixel
    cmdDummy = Nombrado<QPushButton>("cmdDummy");
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    // the search (mode, its criteria and the campaign) at the left, the new campaign or the
    // mode's help at the right; the holder view and the ticks, the list, and the buttons below
    auto* capa = new QGridLayout(this);
    capa->addWidget(Frame1, 0, 0);
    for (int i = 1; i <= 3; ++i) capa->addWidget(fraModoBusca[size_t(i)], 1, 0);
    capa->addWidget(fraAnioBusca, 0, 1, 2, 1, Qt::AlignBottom);
    // These three share one cell as well; PreparaVentana leaves visible the one that belongs to
    // the mode.
    for (QWidget* w : {static_cast<QWidget*>(fraNewCamp), static_cast<QWidget*>(lblHlpAd2CE),
                       static_cast<QWidget*>(fraMultiDato)})
        capa->addWidget(w, 0, 2, 2, 1);
    capa->setColumnStretch(2, 1);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(optExplot[1]);
    marcas->addWidget(optExplot[2]);
    marcas->addStretch();
    marcas->addWidget(cmdSelParc[1]);
    marcas->addWidget(cmdSelParc[0]);
    capa->addLayout(marcas, 2, 0, 1, 3);
    auto* encontradas = new QHBoxLayout;
    encontradas->addWidget(lblEncontradas);
    encontradas->addWidget(Label8, 1);
    capa->addLayout(encontradas, 3, 0, 1, 3);
    capa->addWidget(lvwParcelas, 4, 0, 1, 3);
    capa->setRowStretch(4, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdAyuda);
    botones->addWidget(cmdDummy);
    botones->addWidget(prgNuevas);
    botones->addWidget(cmdCancelar);
    botones->addStretch();
    botones->addWidget(cmdAbrir);
    botones->addWidget(cmdSalir);
    capa->addLayout(botones, 5, 0, 1, 3);
    // The window follows its layout's size, so it adapts when frames are shown or hidden and
    // cannot be resized by hand.
    capa->setSizeConstraint(QLayout::SetFixedSize);

    bloqueados_ = {Frame1, fraModoBusca[1], fraModoBusca[2], fraAnioBusca, fraNewCamp, optExplot[1], optExplot[2],
                   cmdSelParc[0], cmdSelParc[1], lvwParcelas, cmdAbrir, cmdSalir, cmdAyuda};

    for (int i = 1; i <= 3; ++i)
        connect(optModoBusca[size_t(i)], &QRadioButton::clicked, this, [this, i] { optModoBusca_Click(i); });
    // Unlike clicked on the radio buttons, currentIndexChanged also fires when code fills, clears
    // or selects. The combo handlers therefore have to cope with index -1 and with calls made
    // while Form_Load is still running.
    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::currentIndexChanged, this, [this] { cmbTerminos_Click(); });
    connect(cmbDatParc, &QComboBox::currentIndexChanged, this, [this] { cmbDatParc_Click(); });
    connect(cmbValorDParc, &QComboBox::currentIndexChanged, this, [this] { cmbValorDParc_Click(); });
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this] { cmbAnios_Click(); });
    for (int i = 1; i <= 2; ++i)
        connect(optExplot[size_t(i)], &QRadioButton::clicked, this, [this, i] { optExplot_Click(i); });
    for (int i = 0; i <= 1; ++i)
        connect(cmdSelParc[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelParc_Click(i); });
    mdlFunciones::ConectaOrden(lvwParcelas, [this](int c) { lvwParcelas_ColumnClick(c); });
    connect(lvwParcelas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuOptMarca->popup(lvwParcelas->viewport()->mapToGlobal(p)); });
    connect(mnuMarcar, &QAction::triggered, this, [this] { mnuMarcar_Click(); });
    connect(mnuDesMarcar, &QAction::triggered, this, [this] { mnuDesMarcar_Click(); });
    connect(txtAnio, &QLineEdit::textChanged, this, [this] { txtAnio_Change(); });
    connect(cmdAtras, &QPushButton::clicked, this, [this] { cmdAtras_Click(); });
    connect(cmdAvance, &QPushButton::clicked, this, [this] { cmdAvance_Click(); });
    connect(chkActCE, &QCheckBox::toggled, this, [this] { chkActCE_Click(); });
    connect(cmdAbrir, &QPushButton::clicked, this, [this] { cmdAbrir_Click(); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
    // Only raises a flag; the window stays open and this handler itself undoes nothing.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cancelar_ = true; });
    // neither a default nor a cancel button: the window closes through "Salir"
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

int frmNewMultiParc2::Mostrar(int& Modo, const QString& DefNomProv, const QString& DefNomTerm, const QString& auxDato,
                              const QString& auxdato2, const QString& sCampania, const QString& CdDato)
{
    // The arguments are copied because handlers need them long after this call has set up the
    // window.
    modo_ = Modo;
    defNomProv_ = DefNomProv;
    defNomTerm_ = DefNomTerm;
    auxDato_ = auxDato;
    auxDato2_ = auxdato2;
    campania_ = sCampania;
    cdDato_ = CdDato;
    // Leaves before Form_Load, which uses the database without checking it.
    if (!BD) return 0;
    Form_Load();
    ui::AplicaDisposicion(this);   // its controls at the places they show at
    ui::Ejecuta(*this);
    // 0 after a plain close, 99 when the user agreed in chkActCE_Click to update an operator
    // first.
    return resultado_;
}

// ---------------------------------------------------------------- loading

void frmNewMultiParc2::Form_Load()
{
    resultado_ = 0;
    // While this is false BuscaParcelas returns at once, so the selections made below do not each
    // run a search over half-filled criteria.
    cargada_ = false;
    colOrden_ = 0;
    lvwParcelas->header()->setSortIndicator(0, Qt::AscendingOrder);
    mdlFunciones::QuitaOrden(lvwParcelas);
    campoCuaderno_ = "DATO" + QString::number(gNumDatoCuaderno);
    // Has to come before the first search, which puts these column names into its SQL.
    LeeColumnasCuaderno();
    LeeCriterioBusca();
    PreparaVentana();

    ui::PunteroEspera espera;
    // no province to offer when the statement cannot run: the province search finds nothing;
    // over a damaged file none is offered either, as a name may be missing
    if (avisoDanio_.Lee([&] { mdlLeeCombos::LeeProvinciasParcelas(*BD, cmbProvincias, 0, false, false, 0); },
                        ui::OtrosErrores::SePasan))
        cmbProvincias->clear();
    // Selecting the province fires cmbProvincias_Click, which fills the list of municipalities.
    // The next line looks for the default one in that list, so the two cannot change places.
    mdlStdModulo::BuscaEnLista(true, cmbProvincias, defNomProv_, 0);
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, defNomTerm_, 0);
    SinErrorBD([&] { mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, true, "X_PARCELAS", "CAMPOEXPORTA", {}); });

    if (modo_ == 1) {
        // The stored setting is a position in this list, so it is used only when it falls inside
        // it; failing that, the first entry is taken if nothing is selected.
        if (critBusca_ >= 0 && critBusca_ < cmbDatParc->count()) cmbDatParc->setCurrentIndex(critBusca_);
        if (cmbDatParc->currentIndex() < 0 && cmbDatParc->count() > 0) cmbDatParc->setCurrentIndex(0);
        setWindowTitle(" Nueva campaña para un grupo de parcelas...");
        SinErrorBD([&] { mdlLeeCombos::LeeCampanias(*BD, cmbAnios, {}, {}, {}, true, false, 0); });
        // If the campaign asked for is not in the list, the last entry is the fallback.
        mdlStdModulo::BuscaEnLista(true, cmbAnios, campania_, cmbAnios->count() - 1);
        // The change of text fires txtAnio_Change, which writes the main button's caption and
        // reads that year's operators.
        txtAnio->setText(mdlCampania::NombreCampania(QString::number(mdlCampania::CampaniaActual())));
        modoBusca_ = 3;
    } else if (modo_ == 2) {
        // "DATO3" gives 3, and the entry whose item data is 3 is selected, so that mode 2 searches
        // by holding.
        const int numExplot = gDatoExplotacion.mid(4).toInt();
        for (int i = 0; i < cmbDatParc->count(); ++i)
            if (cmbDatParc->itemData(i).toInt() == numExplot) {
                cmbDatParc->setCurrentIndex(i);
                break;
            }
        if (gModoATRIA == QLatin1String("Operador"))
            setWindowTitle(" Añadir Parcelas al Cuaderno Explotación: " + auxDato_);
        else if (gModoATRIA == QLatin1String("ATRIA"))
            setWindowTitle(" Añadir Parcelas al C.E: " + auxDato2_);
        // The year digits stand at positions 12 and 13 of the notebook code, after the
        // 11-character operator part and its hyphen.
        anioCuaderno_ = mdlCampania::AnioCuatroCifras(auxDato_.mid(12, 2));
        {
            // Adding an item to an empty combo selects it. The index goes back to -1 while signals
            // are blocked, so that selecting 0 afterwards counts as a change and runs
            // cmbAnios_Click, which sets the year filter.
            QSignalBlocker b(cmbAnios);
            cmbAnios->clear();
            cmbAnios->addItem(mdlCampania::NombreCampania(QString::number(anioCuaderno_)));
            cmbAnios->setCurrentIndex(-1);
        }
        cmbAnios->setCurrentIndex(0);
        // The year comes from the notebook code, so the user cannot look for parcels of another
        // campaign here.
        cmbAnios->setEnabled(false);
        modoBusca_ = 2;
    } else {
        {
            // Same steps as in mode 2, with the caller's text as the only entry. A text that does
            // not start with a four-digit year gives filter 0, which means no year condition.
            QSignalBlocker b(cmbAnios);
            cmbAnios->clear();
            cmbAnios->addItem(campania_);
            cmbAnios->setCurrentIndex(-1);
        }
        cmbAnios->setCurrentIndex(0);
        modoBusca_ = 3;
    }
    // Ends the wait pointer here because BuscaParcelas shows its own.
    espera.Quita();

    // From here on searches run; the handler call below starts the first one.
    cargada_ = true;
    {
        const int m = modoBusca_;
        modoBusca_ = 0;   // so that the option's handler sees a change
        // setChecked does not emit clicked, so the handler is called by hand to show the frame and
        // search.
        optModoBusca[size_t(m)]->setChecked(true);
        optModoBusca_Click(m);
    }
    // 0 matches neither view, so optExplot_Click(1) does not return early and really hides the
    // other column.
    vistaTitular_ = 0;
    optExplot[1]->setChecked(true);
    optExplot_Click(1);
    // Possible only now, because the call to optModoBusca_Click has just filled the list of
    // values. Selecting the holding's name runs the search for its parcels.
    if (modo_ == 2) mdlStdModulo::BuscaEnLista(true, cmbValorDParc, auxDato2_, 0);
}

// Sets captions and visible frames for modes 2 and 3. Mode 1 keeps the new-campaign frame, and its
// button caption comes from txtAnio_Change because it contains the year.
void frmNewMultiParc2::PreparaVentana()
{
    if (gCultivo == QLatin1String("Dehesa")) {
        // the holding structure of this crop is kept elsewhere: mode 1 never carries notebooks
        chkActCE->setText("Actualizar estructura ATRIA");
        chkActCE->hide();
        cmbOPI->hide();
    }
    if (modo_ == 2) {
        fraNewCamp->hide();
        lblHlpAd2CE->show();
        if (gModoATRIA == QLatin1String("ATRIA")) {
            cmdAbrir->setText("Añadir Parcelas a la Explotación");
            lblHlpAd2CE->setText(cmdAbrir->text() + ": \r" + auxDato2_);
        } else {
            cmdAbrir->setText("Añadir Parcelas al Cuaderno Explotación");
            lblHlpAd2CE->setText(cmdAbrir->text() + ": " + auxDato_);
        }
    } else if (modo_ == 3) {
        cmdAbrir->setText("Introducir el dato en las parcelas seleccionadas");
        lblDescDato->setText("DATO: " + auxDato_);
        lblValorDato->setText("VALOR: " + auxDato2_);
        fraNewCamp->hide();
        fraMultiDato->show();
    }
    // Called after the captions are set, as the width is measured from the text.
    AjustaBotonAbrir();
}

// The notebook header data C04 (representative) and C07 (technician) name the parcel data
// that hold them ("P07" -> DATO7).
void frmNewMultiParc2::LeeColumnasCuaderno()
{
    auto columna = [](const QString& codDato) {
        const QString lista =
            mdlFunciones::LeeDato(gBDAux(), "X_CUADERNOS", "CODDATO", codDato, {}, {}, 0, "LISTAABIERTA");
        // Going through a number drops the leading zero that the column names do not have: "07"
        // becomes 7, while "12" stays 12.
        return "DATO" + QString::number(static_cast<long long>(mdlValores::Val(lista.right(2))));
    };
    colRepresentante_ = columna("C04");
    colTecnico_ = columna("C07");
}

// The datum the parcel search window was last left on.
void frmNewMultiParc2::LeeCriterioBusca()
{
    bool ok = false;
    // Kept separately for each crop. A stored text that is not a number falls back to 1; whether
    // the position exists is checked in Form_Load, once the list is filled.
    const int v = GetSetting("Ulvera", gCultivo, "CritBusca", "1").trimmed().toInt(&ok);
    critBusca_ = ok ? v : 1;
}

// The main button's caption may be long: the button grows to its left to show it whole.
void frmNewMultiParc2::AjustaBotonAbrir()
{
    // The 24 pixels leave room for the button's border around the text; Px(4800) is the smallest
    // width it takes.
    const int necesario = cmdAbrir->fontMetrics().horizontalAdvance(cmdAbrir->text()) + 24;
    cmdAbrir->setMinimumWidth(qMax(ui::Px(4800), necesario));
}

// ---------------------------------------------------------------- search

void frmNewMultiParc2::VaciaLista()
{
    // a new search shows its rows in the order it finds them
    mdlFunciones::QuitaOrden(lvwParcelas);
    lvwParcelas->clear();
}

// The search modes all end here. Lists one row per parcel, although D_PARCELAS holds one per
// parcel and campaign. An empty column or value means no such condition, and filtroAnio_ narrows
// the result to one year when it is not 0.
void frmNewMultiParc2::BuscaParcelas(BDatos& bd, const QString& columna, const QString& valor)
{
    if (!cargada_) return;
    VaciaLista();
    // The three variable columns have to stay last in this order, because the loop reads them by
    // position from the end. A column added after them would shift holder, representative and
    // technician.
    QString sql = "SELECT CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO, DATO1, " + gDatoExplotacion + ", " +
                  colRepresentante_ + ", " + colTecnico_ + " " + " FROM D_PARCELAS " +
                  "WHERE D_PARCELAS.CODTERMINO NOT LIKE '-*' ";
    if (!columna.isEmpty() && !valor.isEmpty()) sql += " AND " + columna + " = " + mdlSQL::Texto(valor) + " ";
    // Municipality codes are looked up together with their province, so the province is always
    // added here. With an empty municipality the condition above is left out and this one alone
    // lists the whole province.
    if (columna == QLatin1String("CODTERMINO")) sql += " AND CODPROVINCIA = " + mdlSQL::Texto(codProvincia_) + " ";
    if (filtroAnio_ != 0) sql += " AND D_PARCELAS.ANIO = " + QString::number(filtroAnio_) + " ";
    // Keeps the rows of one parcel together with the newest campaign first; the duplicate check in
    // the loop depends on both.
    sql += " ORDER BY CODPROVINCIA, CODTERMINO, CODPARCELA, ANIO DESC";

    ui::PunteroEspera espera;
    QList<QTreeWidgetItem*> filas;
    // over a damaged file the list is not shown: rows would be missing or lack their place names
    const auto danio = avisoDanio_.Lee([&] {
        try {
            Recordset rs = bd.AbreStatic(sql);
            const int iProv = rs.IndiceCampo("CODPROVINCIA"), iTerm = rs.IndiceCampo("CODTERMINO"),
                      iParc = rs.IndiceCampo("CODPARCELA"), iAnio = rs.IndiceCampo("ANIO"),
                      iNombre = rs.IndiceCampo("DATO1");
            // the holder, representative and technician columns by position: the last three
            const int n = rs.NumCampos();
            QString anterior, provAnt, termAnt, provTerm;
            QHash<QString, QString> nombresProv;
            while (!rs.Eof()) {
                const QString prov = mdlValores::Nz(rs[iProv].Value());
                const QString term = mdlValores::Nz(rs[iTerm].Value());
                const QString codigo = prov + "-" + term + "-" + mdlValores::Nz(rs[iParc].Value());
                // Only the first row of each parcel is kept. If a parcel has rows for 2014, 2013
                // and 2012, the 2014 one makes the list row and the other two are skipped, so the
                // campaign column shows the latest.
                if (codigo != anterior) {
                    anterior = codigo;
                    auto* fila = new QTreeWidgetItem;
                    fila->setText(colCodigo, codigo);
                    // The code is also kept as data with a "K" in front; CodigoFila takes that
                    // letter off again.
                    fila->setData(colCodigo, Qt::UserRole, "K" + codigo);
                    fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
                    fila->setCheckState(colCodigo, Qt::Unchecked);
                    // Handled field by field, so that a value that cannot be read leaves one blank
                    // cell and the search goes on.
                    SinError([&] { fila->setText(colNombre, mdlValores::Nz(rs[iNombre].Value())); });
                    if (prov != provAnt || term != termAnt) {
                        // names read again only when the place differs from the row before
                        if (!nombresProv.contains(prov))
                            nombresProv.insert(prov, mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA",
                                                                           prov, {}, {}, 0, "DESCPROVINCIA"));
                        // Two capital letters of the province and the municipality's name: "Jaén"
                        // and "Úbeda" give "JA - Úbeda". Province names are kept in the hash for
                        // the whole search, while the municipality is read again at each change of
                        // place.
                        provTerm = nombresProv.value(prov).left(2).toUpper() + " - " +
                                   mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA",
                                                         prov, 0, "DESCTERMINO");
                        provAnt = prov;
                        termAnt = term;
                    }
                    fila->setText(colProvTerm, provTerm);
                    SinError([&] {
                        fila->setText(colLastAnio, mdlCampania::NombreCampania(mdlValores::Nz(rs[iAnio].Value())));
                    });
                    // With the 8 columns of this statement, positions 5, 6 and 7 go to
                    // colExplotacion and the two list columns after it, so those three have to
                    // stay consecutive. The second condition keeps the position from going below
                    // 0.
                    for (int k = 0; k < 3 && n - 3 + k >= 0; ++k)
                        SinError([&] { fila->setText(colExplotacion + k, mdlValores::Nz(rs[n - 3 + k].Value())); });
                    // Collected outside the tree, so that nothing is shown until the whole result
                    // is known to be usable.
                    filas << fila;
                }
                // Outside the if: skipped campaign rows have to advance too, or the loop would not
                // end.
                rs.MoveNext();
            }
            rs.Close();
        } catch (const ErrorBD&) {
            // a statement that cannot run (a column that does not exist) finds nothing
        }
    });
    if (danio) {
        // The tree does not own these rows yet, so they are deleted here. Once added below, they
        // belong to the tree and go when it is cleared.
        qDeleteAll(filas);
        filas.clear();
    }
    // Painting is held back while the rows go in, so the list is redrawn once.
    lvwParcelas->setUpdatesEnabled(false);
    lvwParcelas->addTopLevelItems(filas);
    lvwParcelas->setUpdatesEnabled(true);
    espera.Quita();
    lblEncontradas->setText(" Parcelas encontradas " + QString::number(lvwParcelas->topLevelItemCount()));
}

// Swaps the criteria frame and searches at once with what is already selected in it. Besides the
// user's click, Form_Load calls it to start the first search.
void frmNewMultiParc2::optModoBusca_Click(int Index)
{
    if (enMarcha_ || Index < 1 || Index > 3) return;
    if (modoBusca_ >= 1 && modoBusca_ <= 3) fraModoBusca[size_t(modoBusca_)]->hide();
    modoBusca_ = Index;
    fraModoBusca[size_t(Index)]->show();
    if (!optModoBusca[size_t(Index)]->isChecked()) {
        // Keeps the radio button in step when the call comes from code, without sending signals of
        // its own.
        QSignalBlocker b(optModoBusca[size_t(Index)]);
        optModoBusca[size_t(Index)]->setChecked(true);
    }
    // Each mode enters at the handler that leads to its search, so campo, value and municipality
    // are read afresh from the lists.
    if (Index == 1) cmbTerminos_Click();
    else if (Index == 2) cmbDatParc_Click();
    else BuscaParcelas(*BD, {}, {});
    // Lets the swapped frames be laid out and painted before the focus moves.
    QApplication::processEvents();
    EnfocaDummy(cmdDummy);
}

void frmNewMultiParc2::cmbProvincias_Click()
{
    if (cmbProvincias->currentIndex() < 0) return;
    // The list holds the province as a number and the table as two digits: 4 becomes "04".
    codProvincia_ = mdlStdModulo::RellenaCeros(cmbProvincias->currentData().toInt(), 2);
    const auto lee = [&] {
        mdlLeeCombos::LeeTerminosParcelas(*BD, cmbTerminos, codProvincia_, 0, "SIEMPRE", false, 0);
    };
    if (avisoDanio_.Lee(lee, ui::OtrosErrores::SePasan)) {
        // Over a damaged file both lists are emptied, so that no parcels of the previous province
        // stay under the new one.
        cmbTerminos->clear();
        VaciaLista();
        return;
    }
    if (cmbTerminos->count() > 0) {
        // setCurrentIndex(0) sends no signal when 0 is already current, so in that case the
        // handler is called directly; either way the search runs for the new province.
        if (cmbTerminos->currentIndex() == 0) cmbTerminos_Click();
        else cmbTerminos->setCurrentIndex(0);
    }
}

void frmNewMultiParc2::cmbTerminos_Click()
{
    if (cmbTerminos->count() == 0 || cmbTerminos->currentIndex() < 0) return;
    const int dato = cmbTerminos->currentData().toInt();
    // A negative datum stands for no particular municipality. The code is then empty and
    // BuscaParcelas filters by province alone.
    codTermino_ = dato < 0 ? QString() : mdlLeeCombos::CodTerminoDeDato(dato);
    BuscaParcelas(*BD, "CODTERMINO", codTermino_);
}

void frmNewMultiParc2::cmbDatParc_Click()
{
    if (!cargada_ || cmbDatParc->currentIndex() < 0) return;
    // The entry's datum is the column number: 3 gives "DATO3".
    campoDato_ = "DATO" + cmbDatParc->currentData().toString();
    {
        // Keeps the refill from starting a search at every change of index. The loop below goes
        // backwards because removeItem moves the later entries down one place.
        QSignalBlocker b(cmbValorDParc);
        SinErrorBD([&] { mdlLeeCombos::LeeValoresDatoParcela(*BD, cmbValorDParc, campoDato_, {}, {}, 0); });
        // values shown as blanks only are no criterion
        for (int i = cmbValorDParc->count() - 1; i >= 0; --i)
            if (cmbValorDParc->itemText(i).trimmed().isEmpty()) cmbValorDParc->removeItem(i);
        // Left at no selection so that choosing entry 0 after the block is a change, fires
        // cmbValorDParc_Click and searches.
        cmbValorDParc->setCurrentIndex(-1);
    }
    // Without values there is nothing to search for, and the rows of the previous datum must not
    // stay on show.
    if (cmbValorDParc->count() == 0) VaciaLista();
    else cmbValorDParc->setCurrentIndex(0);
}

void frmNewMultiParc2::cmbValorDParc_Click()
{
    if (cmbValorDParc->count() == 0 || cmbValorDParc->currentIndex() < 0) {
        VaciaLista();
        return;
    }
    BuscaParcelas(*BD, campoDato_, cmbValorDParc->currentText());
}

void frmNewMultiParc2::cmbAnios_Click()
{
    if (cmbAnios->currentIndex() < 0) return;
    // Set even while the window is loading, so that the first search already uses the right year.
    filtroAnio_ = AnioInicial(cmbAnios->currentText());
    lblHLPAnio->setText("Sólo parcelas de la campaña seleccionada");
    if (!cargada_) return;
    // Repeats the search of the current mode with the new year. In mode 2 this also reads the
    // values again and returns to the first one.
    if (modoBusca_ == 1) cmbTerminos_Click();
    else if (modoBusca_ == 2) cmbDatParc_Click();
    else if (modoBusca_ == 3) BuscaParcelas(*BD, {}, {});
}

void frmNewMultiParc2::optExplot_Click(int Index)
{
    // Also leaves when the view is already the one asked for, so a width the user has given the
    // column is not reset.
    if (Index == vistaTitular_ || Index < 1 || Index > 2) return;
    const bool titular = Index == 1;
    // Both columns are filled by each search, so changing the view only hides one and shows the
    // other and needs no new query.
    lvwParcelas->setColumnHidden(colExplotacion, !titular);
    lvwParcelas->setColumnHidden(colTitular, titular);
    lvwParcelas->setColumnWidth(titular ? colExplotacion : colTitular, ui::Px(kAnchoVisible));
    lvwParcelas->viewport()->update();
    vistaTitular_ = Index;
    EnfocaDummy(cmdDummy);
}

// ---------------------------------------------------------------- sorting and ticks

void frmNewMultiParc2::lvwParcelas_ColumnClick(int columna)
{
    // Rows are not reordered while a run is going on.
    if (enMarcha_ || lvwParcelas->topLevelItemCount() == 0) return;
    SinError([&] { mdlFunciones::OrdenaColumna(lvwParcelas, columna, colOrden_); });
}

QList<QTreeWidgetItem*> frmNewMultiParc2::Filas() const
{
    // The pointers still belong to the tree and stop being valid when VaciaLista clears it, so
    // they must not be kept across a search.
    QList<QTreeWidgetItem*> filas;
    for (int i = 0; i < lvwParcelas->topLevelItemCount(); ++i) filas << lvwParcelas->topLevelItem(i);
    return filas;
}

QString frmNewMultiParc2::CodigoFila(const QTreeWidgetItem* fila)
{
    // Drops the "K" put in by BuscaParcelas: "K04-012-0001" gives "04-012-0001", that is province,
    // municipality and parcel.
    return fila->data(colCodigo, Qt::UserRole).toString().mid(1);
}

void frmNewMultiParc2::cmdSelParc_Click(int Index)
{
    EnfocaDummy(cmdDummy);
    if (enMarcha_) return;
    const Qt::CheckState estado = Index == 1 ? Qt::Checked : Qt::Unchecked;
    // Ticks every row listed, whatever its selection; the context menu works on selected rows
    // only.
    for (QTreeWidgetItem* fila : Filas()) fila->setCheckState(colCodigo, estado);
}

// Selection and tick are separate states: the highlighted rows say where to act, and the box in
// the code column is what changes.
void frmNewMultiParc2::MarcaSeleccionadas(bool marca)
{
    if (enMarcha_) return;
    for (QTreeWidgetItem* fila : lvwParcelas->selectedItems())
        fila->setCheckState(colCodigo, marca ? Qt::Checked : Qt::Unchecked);
}

void frmNewMultiParc2::mnuMarcar_Click() { MarcaSeleccionadas(true); }
void frmNewMultiParc2::mnuDesMarcar_Click() { MarcaSeleccionadas(false); }

// ---------------------------------------------------------------- new campaign of mode 1

void frmNewMultiParc2::txtAnio_Change()
{
    // Mode 3 enters a datum and opens no campaign, so neither caption nor operators depend on the
    // year there.
    if (modo_ == 3) return;
    if (modo_ == 1) {
        cmdAbrir->setText("Abrir campaña " + txtAnio->text() + " para las parcelas marcadas");
        AjustaBotonAbrir();
    }
    // The caption above needs no database, but the operator list does.
    if (!BD) return;
    SinErrorBD([&] { mdlLeeCombos::LeeOperadores(*BD, cmbOPI, "D_OPIs", AnioInicial(txtAnio->text())); });
    // No operator is preselected, as the ones just read belong to the new year and the user has to
    // choose.
    cmbOPI->setCurrentIndex(-1);
}

void frmNewMultiParc2::cmdAvance_Click()
{
    const int anio = AnioInicial(txtAnio->text());
    // The year is read back from the first four characters, hence the limit. Changing the text
    // fires txtAnio_Change, which refreshes the caption and the operators.
    if (anio < 9999) txtAnio->setText(mdlCampania::NombreCampania(QString::number(anio + 1)));
    EnfocaDummy(cmdDummy);
}

void frmNewMultiParc2::cmdAtras_Click()
{
    const int anio = AnioInicial(txtAnio->text());
    // 1901 is the lowest year reached, the same limit as in frmNewCE.
    if (anio > 1901) txtAnio->setText(mdlCampania::NombreCampania(QString::number(anio - 1)));
    EnfocaDummy(cmdDummy);
}

void frmNewMultiParc2::chkActCE_Click()
{
    EnfocaDummy(cmdDummy);
    cmbOPI->setEnabled(chkActCE->isChecked());
    // Goes on only when the box was ticked and the campaign has no operators to offer.
    if (!chkActCE->isChecked() || cmbOPI->count() > 0) return;
    if (ui::MsgBox(QStringLiteral("Para esta opción, es necesario actualizar un Operador de P.I. para esta campaña.") +
                       "\r" + QStringLiteral("¿Actualizar ahora?"),
                   ui::vbQuestion | ui::vbYesNo) == ui::vbYes) {
        // Closes the window with a code of its own, so that the caller can tell this request from
        // a plain close, which gives 0.
        resultado_ = 99;
        done(QDialog::Accepted);
    } else {
        // Unticking fires toggled again, and that nested call disables cmbOPI and returns.
        chkActCE->setChecked(false);
    }
}

// ---------------------------------------------------------------- help and closing

void frmNewMultiParc2::cmdAyuda_Click()
{
    // Help is offered in modes 1 and 2 only, each with its own topic number.
    if (modo_ == 3) return;
    SinError([&] {
        mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/UlveraN.chm", mdlStdModulo::AyudaContexto,
                                   modo_ == 1 ? 50 : 30);
    });
}

void frmNewMultiParc2::cmdSalir_Click()
{
    if (enMarcha_) return;
    done(QDialog::Rejected);
}

// The title bar's close button comes through here by way of QDialog's close event. cmdSalir_Click
// calls done() directly and so has its own check for a run in progress.
void frmNewMultiParc2::reject()
{
    // closing the window while a run goes on stops the run instead (nothing is written)
    if (enMarcha_) {
        cancelar_ = true;
        return;
    }
    QDialog::reject();
}
