/*
 * Runs the modal dialog in which the user gathers parcels into a selection and then exports or
 * prints them. The constructor builds the controls for all modes at once, and Mostrar stores the
 * caller's mode, place, year and record table, loads the data through Form_Load and Form_Activate,
 * and only then opens the window. Modo and TablaFicha decide which band of controls appears, which
 * help topic opens and whether the page preview is resized. The criterion options and their combos
 * feed the list of found parcels, from which buttons move entries to the selected list. A print
 * run and the closing paths communicate through imprimiendo_ and detener_.
 */
#include "exchange/window/frmExpImp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"
#include "core/print/mdlStdModuloImpresion.h"
#include "core/ui/Controles.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "core/ui/TeclasVentana.h"
#include "lists/mdlLeeCombos.h"
#include "startup/mdlActAlgod.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;

// Builds the controls but reads no data. The title "-" stands until Form_Load sets one for the
// export mode, since the mode is not known until Mostrar receives it.
frmExpImp::frmExpImp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExpImp"));
    setWindowTitle(QStringLiteral("-"));
    // closes only through its own buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CreaControles();
    // no default button and no cancel key: Esc leaves the window and the selection as they are
    ui::TeclasDeVentana(this, nullptr, nullptr);
}

frmExpImp::~frmExpImp() = default;

void frmExpImp::CreaControles()
{
    using namespace ui;
    // The widgets are made without a parent here. They get one when the layout holding them is
    // attached to a frame or to the window, so a widget left out of the layouts would stay a
    // separate top-level object.
    fraExpotar = Nombrado<QGroupBox>(QStringLiteral("fraExpotar"), QStringLiteral("Seleccion de Parcelas "));
    lblAnios = Nombrado<QLabel>(QStringLiteral("lblAnios"));
    lblAnio = Nombrado<QLabel>(QStringLiteral("lblAnio"));
    QFont negrita = lblAnio->font();
    negrita.setBold(true);
    lblAnio->setFont(negrita);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(lblAnios);
    cabecera->addWidget(lblAnio);
    cabecera->addSpacing(Px(180));
    // the criterion frames share one place under the options: one shows at a time, and the place
    // keeps the height of the tallest while another (or the empty one) shows, so that switching
    // the criterion moves neither the lists nor their buttons under the mouse
    auto* criterios = new QGridLayout;
    criterios->setContentsMargins(0, 0, 0, 0);
    const char* textos[] = {"Todas ", "Por Términos", "Por otros criterios"};
    for (int i = 0; i < 3; ++i) {
        // The captions are plain char literals with accented letters, so they must be converted as
        // UTF-8. The option's position is its criterion number: 0 for all parcels, 1 for province
        // and municipality, 2 for a parcel datum.
        optCriterio[size_t(i)] = Nombrado<QRadioButton>(QStringLiteral("optCriterio_%1").arg(i), QString::fromUtf8(textos[i]));
        // clicked answers the user and not setChecked, so code that selects an option must call
        // optCriterio_Click itself, as Form_Load does. The index is captured by value because the
        // loop variable is gone by the time of a click.
        connect(optCriterio[size_t(i)], &QRadioButton::clicked, this, [this, i] { optCriterio_Click(i); });
        cabecera->addWidget(optCriterio[size_t(i)]);
        fraCriterio[size_t(i)] = Nombrado<QFrame>(QStringLiteral("fraCriterio_%1").arg(i));
        QSizePolicy sitio = fraCriterio[size_t(i)]->sizePolicy();
        sitio.setRetainSizeWhenHidden(true);
        fraCriterio[size_t(i)]->setSizePolicy(sitio);
        fraCriterio[size_t(i)]->hide();
        // All three frames go into the same cell, 0,0, which is what stacks them in one place.
        // Frame 0 gets no controls, as criterion 0 needs none.
        criterios->addWidget(fraCriterio[size_t(i)], 0, 0);
    }
    cabecera->addStretch();
    cmbProvincias = Nombrado<QComboBox>(QStringLiteral("cmbProvincias"));
    cmbProvincias->setMinimumWidth(Px(3600));
    cmbTerminos = Nombrado<QComboBox>(QStringLiteral("cmbTerminos"));
    cmbTerminos->setMinimumWidth(Px(4200));
    cmbDatParc = Nombrado<QComboBox>(QStringLiteral("cmbDatParc"));
    cmbDatParc->setMinimumWidth(Px(4200));
    lblCriterio3 = Nombrado<QLabel>(QStringLiteral("lblCriterio_3"), QStringLiteral("Criterio búsqueda:"));
    cmbCriterio = Nombrado<QComboBox>(QStringLiteral("cmbCriterio"));
    cmbCriterio->setMinimumWidth(Px(4800));
    // each criterion's row: its captions read whole, each before its combo
    const std::pair<QFrame*, std::initializer_list<QWidget*>> filas[] = {
        {fraCriterio[1],
         {Nombrado<QLabel>(QStringLiteral("lblProvincia"), QStringLiteral("Provincia: ")), cmbProvincias,
          Nombrado<QLabel>(QStringLiteral("lblTermino"), QStringLiteral("Término")), cmbTerminos}},
        {fraCriterio[2],
         {Nombrado<QLabel>(QStringLiteral("lblDatParc"), QStringLiteral("Dato parcela:")), cmbDatParc, lblCriterio3,
          cmbCriterio}},
    };
    for (const auto& [c, controles] : filas) {
        auto* fila = new QHBoxLayout(c);
        fila->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : controles) fila->addWidget(w);
        fila->addStretch();
    }
    // activated reports a choice made by the user, not a setCurrentIndex from code. Form_Load can
    // therefore preselect entries without running these handlers, and must trigger any reload it
    // needs on its own.
    connect(cmbProvincias, &QComboBox::activated, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::activated, this, [this] { cmbTerminos_Click(); });
    connect(cmbDatParc, &QComboBox::activated, this, [this] { cmbDatParc_Click(); });
    connect(cmbCriterio, &QComboBox::activated, this, [this] { cmbCriterio_Click(); });

    lblEncontradas = Nombrado<QLabel>(QStringLiteral("lblEncontradas"), QStringLiteral("Parcelas encontradas"));
    lstParcelas = Nombrado<QListWidget>(QStringLiteral("lstParcelas"));
    // Double-clicking a found parcel takes the same route as the add button, so both follow the
    // same rules. The clicked item is not passed on.
    connect(lstParcelas, &QListWidget::itemDoubleClicked, this, [this] { cmdAdd_Click(); });
    cmdAdd = Nombrado<QPushButton>(QStringLiteral("cmdAdd"), QStringLiteral("Añadir a selección"));
    cmdAddTodos = Nombrado<QPushButton>(QStringLiteral("cmdAddTodos"), QStringLiteral("Seleccionar todas"));
    cmdDel = Nombrado<QPushButton>(QStringLiteral("cmdDel"), QStringLiteral("Eliminar de selección"));
    cmdDelTodos = Nombrado<QPushButton>(QStringLiteral("cmdDelTodos"), QStringLiteral("Eliminar Todas de selección"));
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdAddTodos, &QPushButton::clicked, this, [this] { cmdAddTodos_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdDelTodos, &QPushButton::clicked, this, [this] { cmdDelTodos_Click(); });
    lblSeleccionadas = Nombrado<QLabel>(QStringLiteral("lblSeleccionadas"), QStringLiteral("Parcelas seleccionadas"));
    lblSeleccionadas->setAutoFillBackground(true);
    lstSelecc = Nombrado<QListWidget>(QStringLiteral("lstSelecc"));
    lstParcelas->setMinimumSize(Px(4800), Px(2400));
    lstSelecc->setMinimumSize(Px(4800), Px(2400));
    // the four buttons between the lists, as wide as their longest text
    auto* botonesListas = new QVBoxLayout;
    botonesListas->addSpacing(Px(300));
    botonesListas->addWidget(cmdAdd);
    botonesListas->addWidget(cmdAddTodos);
    botonesListas->addSpacing(Px(300));
    botonesListas->addWidget(cmdDel);
    botonesListas->addWidget(cmdDelTodos);
    botonesListas->addStretch();
    auto* seleccion = new QGridLayout(fraExpotar);
    seleccion->addLayout(cabecera, 0, 0, 1, 3);
    seleccion->addLayout(criterios, 1, 0, 1, 3);
    seleccion->addWidget(lblEncontradas, 2, 0);
    seleccion->addWidget(lblSeleccionadas, 2, 2);
    seleccion->addWidget(lstParcelas, 3, 0);
    seleccion->addLayout(botonesListas, 3, 1);
    seleccion->addWidget(lstSelecc, 3, 2);
    // The two list columns share the spare width equally and the button column keeps its own size.
    // Row 3, the lists, takes the spare height.
    seleccion->setColumnStretch(0, 1);
    seleccion->setColumnStretch(2, 1);
    seleccion->setRowStretch(3, 1);

    // All the mode bands start hidden, and Form_Load shows band 0 or 2 when exporting. They must
    // exist before the two calls below, since CreaBandaExportacion fills bands 0 and 2 through
    // this array.
    for (int i = 0; i < 3; ++i) {
        fraModo[size_t(i)] = Nombrado<QGroupBox>(QStringLiteral("fraModo_%1").arg(i));
        fraModo[size_t(i)]->hide();
    }
    CreaBandaExportacion();
    // Has to come before the window layout further down, which adds fraCtrlPrev and so needs that
    // strip to exist already.
    CreaBandaImpresion();

    cmdAyuda = Nombrado<QPushButton>(QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"));
    cmdCancelar = Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Salir"));
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    // A flat one-pixel button that can hold the keyboard focus almost unseen; cmdAyuda_Click moves
    // the focus here before it opens the help.
    cmdDummy = Nombrado<QPushButton>(QStringLiteral("cmdDummy"));
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    // the notice shows over the window's top while the database is prepared
    fraAviso = Nombrado<QFrame>(QStringLiteral("fraAviso"));
    fraAviso->setFrameShape(QFrame::Box);
    fraAviso->setAutoFillBackground(true);
    auto* aviso = new QHBoxLayout(fraAviso);
    aviso->addWidget(Nombrado<QLabel>(QStringLiteral("lblAviso"),
                                      QStringLiteral("Preparando  Base de datos. Un momento por favor...")));
    fraAviso->hide();

    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdDummy);
    botones->addStretch();
    botones->addWidget(cmdAyuda);
    botones->addWidget(cmdCancelar);
    // the strip of the preview's controls takes the window's right edge while the preview shows
    auto* ventana = new QHBoxLayout(this);
    // The default margins are read before they are set to zero and are then given to the inner
    // column. The contents keep their usual border while the preview strip can touch the window's
    // edge.
    const QMargins margenes = ventana->contentsMargins();
    ventana->setContentsMargins(0, 0, 0, 0);
    ventana->setSpacing(0);
    auto* capa = new QVBoxLayout;
    capa->setContentsMargins(margenes);
    ventana->addLayout(capa, 1);
    ventana->addWidget(fraCtrlPrev);
    capa->addWidget(fraAviso, 0, Qt::AlignHCenter);
    capa->addWidget(fraExpotar, 1);
    // The bands sit one under another without stretch. Hidden ones take no room, so fraExpotar
    // gets the height they leave.
    for (QGroupBox* m : fraModo) capa->addWidget(m);
    capa->addLayout(botones);
}

// The export band and the Rorudiz band, with their controls as the export modes use them.
void frmExpImp::CreaBandaExportacion()
{
    using namespace ui;
    // Bands 0 and 2 must already have been created by CreaControles; their contents are laid out
    // here, while showing them is left to Form_Load.
    QGroupBox* e = fraModo[0];
    chkAgendayCE = Nombrado<QCheckBox>(QStringLiteral("chkAgendayCE"),
                                       QStringLiteral("Exportar Cuadernos Expl. relacionados y Agenda"));
    chkMaquinaria = Nombrado<QCheckBox>(QStringLiteral("chkMaquinaria"),
                                        QStringLiteral("Exportar Maquinaria y revisiones maquinaria"));
    chkListasyMA = Nombrado<QCheckBox>(QStringLiteral("chkListasyMA"), QStringLiteral("Exportar Listas, Productos y M. Activas"));
    chkListasyMA->setChecked(true);
    chkClima = Nombrado<QCheckBox>(QStringLiteral("chkClima"), QStringLiteral("Exportar datos Climáticos de la campaña"));
    cmdConfigEmail = Nombrado<QPushButton>(QStringLiteral("cmdConfigEmail"), QStringLiteral("Remitente"));
    cmdTerminar1 = Nombrado<QPushButton>(QStringLiteral("cmdTerminar_1"), QStringLiteral("Exportar"));
    cmdMultiExpVESO = Nombrado<QPushButton>(QStringLiteral("cmdMultiExpVESO"), QStringLiteral("Exportar/Enviar parcelas VESO"));
    // Stays hidden unless Form_Load finds ModoVESO() true.
    cmdMultiExpVESO->hide();
    auto* exportacion = new QGridLayout(e);
    int fila = 0;
    // The boxes fill rows 0 to 3 of column 0 in the order listed, so chkAgendayCE shares row 0
    // with the sender button and chkMaquinaria shares row 1 with the export button.
    for (QCheckBox* c : {chkAgendayCE, chkMaquinaria, chkListasyMA, chkClima}) exportacion->addWidget(c, fila++, 0);
    exportacion->addWidget(cmdConfigEmail, 0, 1);
    exportacion->addWidget(cmdTerminar1, 1, 1);
    exportacion->addWidget(cmdMultiExpVESO, 1, 2);
    exportacion->setColumnMinimumWidth(0, Px(5400));
    // Column 3 holds no control. It absorbs the spare width, so the boxes and buttons stay
    // together at the left.
    exportacion->setColumnStretch(3, 1);
    QGroupBox* r = fraModo[2];
    cmdExpRorudiz = Nombrado<QPushButton>(QStringLiteral("cmdExpRorudiz"), QStringLiteral("Exportar"));
    cmdRemitente = Nombrado<QPushButton>(QStringLiteral("cmdRemitente"), QStringLiteral("Remitente"));
    auto* rorudiz = new QHBoxLayout(r);
    rorudiz->addWidget(cmdExpRorudiz);
    rorudiz->addWidget(cmdRemitente);
    rorudiz->addStretch();
    // Opciones follows the boxes from here on, and toggled also fires for changes made by code.
    // The check put on chkListasyMA above comes before these connections, so it does not write to
    // Opciones.
    connect(chkAgendayCE, &QCheckBox::toggled, this, [this](bool b) { Opciones.AgendayCE = b; });
    connect(chkMaquinaria, &QCheckBox::toggled, this, [this](bool b) { Opciones.Maquinaria = b; });
    connect(chkListasyMA, &QCheckBox::toggled, this, [this](bool b) { Opciones.ListasyMA = b; });
    connect(chkClima, &QCheckBox::toggled, this, [this](bool b) { Opciones.Clima = b; });
    connect(cmdConfigEmail, &QPushButton::clicked, this, [this] { cmdConfigEmail_Click(); });
    connect(cmdTerminar1, &QPushButton::clicked, this, [this] { cmdTerminar_Click(1); });
    connect(cmdMultiExpVESO, &QPushButton::clicked, this, [this] { cmdMultiExpVESO_Click(); });
    connect(cmdExpRorudiz, &QPushButton::clicked, this, [this] { cmdExpRorudiz_Click(); });
    // the Rorudiz file names take the same sender entity as the database exports
    connect(cmdRemitente, &QPushButton::clicked, this, [this] { cmdConfigEmail_Click(); });
}

// Entry point of the window. The arguments are stored first because Form_Load and Form_Activate
// read them from the members. Form_Load must precede Form_Activate, which locks the criterion that
// Form_Load has chosen. The two work arrays are emptied after the dialog has run, so a caller
// cannot read the parcels from them once this returns.
void frmExpImp::Mostrar(const QString& modo, const QString& provincia, const QString& termino, int anio,
                        const QString& tablaFicha)
{
    Modo = modo;
    Provincia = provincia;
    Termino = termino;
    Anio = anio;
    TablaFicha = tablaFicha;
    Form_Load();
    Form_Activate();
    ui::AbreMaximizada(this);
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    // the window's work arrays are given up with it
    gCodParcelas2.clear();
    gNomParcelas2.clear();
}

// Prepares the window for the stored mode: titles and bands first, then the combos, then criterion
// 2 with an empty selection. A database error does not stop the loading; the window opens with
// whatever could be read.
void frmExpImp::Form_Load()
{
    primeraActivacion_ = true;
    lblAnios->setText(gTxtCampaniaCorto);
    {
        const QIcon icono = mdlRecursos::Icono(QStringLiteral("I") + gCultivo);
        if (!icono.isNull()) setWindowIcon(icono);
    }
    IniciaCampania();
    if (Modo == QLatin1String("Exportar")) {
        // The text is added to the existing title, whose trailing space separates the words:
        // "Seleccion de Parcelas a Exportar".
        fraExpotar->setTitle(fraExpotar->title() + QStringLiteral("a Exportar"));
        setWindowTitle(QStringLiteral(" ") + Modo + QStringLiteral(" Datos Parcelas Año") + NomCampania);
        // "Rorudiz" has its own band, 2. Any other table, "VESO" included, exports from band 0.
        fraModo[TablaFicha == QLatin1String("Rorudiz") ? 2 : 0]->show();
    } else if (Modo == QLatin1String("Imprimir")) {
        CargaImpresion();
    }
    lblAnio->setText(NomCampania);
    optCriterio[0]->setText(QStringLiteral("Todas ") + NomCampania);

    // Without an open database the combos are not filled and no province is preselected, but the
    // rest of the setup still runs.
    if (BDie) {
        try {
            mdlLeeCombos::LeeProvinciasParcelas(*BDie, cmbProvincias, AnioCampania, true, false, 0);
        } catch (const ErrorBD& e) {
            ui::MsgBox(QStringLiteral("No se han podido leer las provincias de las parcelas.\n") + e.descripcion,
                       ui::vbExclamation);
        }
        // Runs even when reading the provinces has failed, so it must cope with an empty or partly
        // filled combo.
        SeleccionaProvTermIni(Provincia, Termino);
        if (lstParcelas->count() > 0) lstParcelas->setCurrentRow(0);
        try {
            mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, true, QStringLiteral("X_PARCELAS"),
                                         QStringLiteral("CAMPOEXPORTA"), QString());
        } catch (const ErrorBD&) {
            // Here a failure gives no message. The combo is emptied so that a partly read list of
            // data is not offered.
            cmbDatParc->clear();
        }
    }
    if (ModoVESO()) {
        // the network export works on the datum that holds the network code, province by province
        cmdMultiExpVESO->show();
        // The datum's number follows the first four characters of the setting: four characters and
        // then "12" give 12. That number is compared with the item data, not with the visible
        // text, and if no entry matches, the combo stays where it was.
        const int numVESO = int(mdlValores::Val(gDatoCodigoVESO.mid(4)));
        for (int i = 0; i < cmbDatParc->count(); ++i) {
            if (cmbDatParc->itemData(i).toInt() == numVESO) {
                cmbDatParc->setCurrentIndex(i);
                break;
            }
        }
    }
    // CriterioActual is used directly as an index, so it must lie between 0 and 2. The frame it
    // points to is hidden before the variable changes; afterwards there would be no record of
    // which one was showing.
    optCriterio[size_t(CriterioActual)]->setChecked(false);
    fraCriterio[size_t(CriterioActual)]->hide();
    CriterioActual = 1;
    optCriterio[2]->setChecked(true);
    // Called by hand because setChecked does not emit clicked. CriterioActual still holds 1 when
    // the handler for criterion 2 starts.
    optCriterio_Click(2);
    // The visible list and colSelecc are cleared together to keep them in step, after the
    // criterion change, so the window starts with nothing selected.
    lstSelecc->clear();
    colSelecc.clear();
    QApplication::processEvents();
}

// Called by Mostrar rather than by a Qt activation event. It brings the cotton samplings up to
// date if that is still pending and, on the first call after Form_Load, fixes the criterion for
// the network export.
void frmExpImp::Form_Activate()
{
    QApplication::processEvents();
    fraAviso->show();
    QApplication::processEvents();
    {
        // Lives just for this block, so the wait ends before the notice is hidden.
        ui::PunteroEspera espera;
        // The flag keeps the update from being repeated on later openings. It is also set for
        // other crops, which have nothing to update. If the update throws, the flag stays false.
        if (!gAlgodonActualizado) {
            if (gCultivo == QLatin1String("Algodon") && BDie) mdlActAlgod::ActualizaMuestreosF(*BDie, 0);
            gAlgodonActualizado = true;
        }
    }
    fraAviso->hide();
    if (primeraActivacion_ && ModoVESO()) {
        // the criterion stays on the network datum; only the network export changes the province
        for (QRadioButton* o : optCriterio) o->setEnabled(false);
        // Disabling the frame also disables the combos inside it. Code can still change them,
        // which the network export relies on.
        fraCriterio[2]->setEnabled(false);
    }
    primeraActivacion_ = false;
}

void frmExpImp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Resize();
}

void frmExpImp::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

void frmExpImp::Form_Resize()
{
    // Resize events also arrive in export mode, where there is no page to fit, so they end here.
    if (Modo != QLatin1String("Imprimir") || !pctImp) return;
    // the page preview is a drawing surface as wide as the window, its height in the page's
    // proportion; the strip of its controls lies over its right edge
    const int ancho = std::max(1, width() - 2);
    // The height is one and a half times the width: a window 1002 wide gives a surface of 1000 by
    // 1500. The lower limit of 1 above keeps both sides positive in a very narrow window, where 1
    // by 1.5 is cut to 1 by 1.
    pctImp->resize(ancho, int(ancho * 1.5));
}

void frmExpImp::cmdAyuda_Click()
{
    cmdDummy->setFocus();
    if (Modo == QLatin1String("Exportar")) {
        // The "VESO" table has its own help file in the program's folder; other exports and
        // printing use different topics of the general one. A mode other than these two opens no
        // help.
        if (TablaFicha == QLatin1String("VESO"))
            mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + QStringLiteral("/UlveraN.chm"),
                                       mdlStdModulo::AyudaContexto, 80);
        else
            mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 2010);
    } else if (Modo == QLatin1String("Imprimir")) {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 1210);
    }
}

void frmExpImp::cmdCancelar_Click()
{
    // Only asks the run to stop and does not wait for it. The flag is raised before done() so that
    // the run can find it once it next checks.
    if (imprimiendo_) detener_ = true;
    done(QDialog::Rejected);
}

void frmExpImp::closeEvent(QCloseEvent* e)
{
    // a run in progress stops before the window goes
    if (imprimiendo_) detener_ = true;
    // The event is passed on without being refused, so a run in progress does not keep the window
    // open.
    QDialog::closeEvent(e);
}
