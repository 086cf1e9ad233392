/*
 * Drives a dialog in which a group of parcels is defined, its members are ticked, and the group is
 * then saved, deleted or handed to Calculo for computation. The user first accepts a configuration
 * in a panel; that clears the old marks, fills the marking area and lists the parcels in scope.
 * Ticks go straight to the MARCA column of D_PARCELAS, so the table holds the membership while the
 * window shows a copy that must be reread after bulk changes. The combo boxes are chained through
 * their change signals, which read the mode fields, so modes have to be set before lists are
 * filled. Before each save, deletion or computation the screen is copied into Calculo. A snapshot
 * of the last saved state decides whether leaving asks about saving.
 */
#include "samplings/frmParcMed.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/SinError.h"
#include "core/TransaccionBD.h"
#include "core/ValorTecleado.h"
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
#include "core/ui/Desborde.h"
#include "core/ui/LimiteTecleo.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "parcels/mdlParcelas.h"
#include "startup/mdlActAlgod.h"

using namespace mdlVariables;
using mdlSQL::Texto;

namespace {

// The text is also a search key: optZona_Click selects the entry through SeleccionaTexto, so label
// and lookup must stay identical, leading space included.
const QString kRegional = QStringLiteral(" ~ REGIONAL");
// The position in this list is what PreparaCalculo passes on as Calculo.Intervalo: "Domingo a
// Sábado" is 0 and "Sábado a Viernes" is 6. Reordering the texts would change the number sent for
// the same choice.
const QStringList kIntervalos = {"Domingo a Sábado",   "Lunes a Domingo",  "Martes a Lunes",  "Miercoles a Martes",
                                 "Jueves a Miercoles", "Viernes a Jueves", "Sábado a Viernes"};

// Selects the item of a combo box whose text is exactly 'texto' (no fallback); false when none.
bool SeleccionaTexto(QComboBox* c, const QString& texto)
{
    // MatchFixedString compares the whole text but ignores case unless MatchCaseSensitive is
    // added.
    const int i = c->findText(texto, Qt::MatchFixedString);
    if (i < 0) return false;
    // Qt emits currentIndexChanged only when the index really changes, so selecting the item
    // already shown returns true without running the connected handler.
    c->setCurrentIndex(i);
    return true;
}

// Year of a campaign label ("2012-13" -> 2012).
int AnioDeEtiqueta(const QString& etiqueta) { return etiqueta.left(4).toInt(); }

// A caption in white, for the dark configuration panel.
QLabel* EtiquetaBlanca(const QString& nombre, const QString& texto)
{
    auto* e = ui::Nombrado<QLabel>(nombre, texto);
    QPalette p = e->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    e->setPalette(p);
    return e;
}

// A page of the window's stack holding one panel in its middle.
QWidget* PaginaCentrada(QWidget* panel)
{
    auto* pagina = new QWidget;
    auto* capa = new QGridLayout(pagina);
    // The layout makes the page the parent of the panel, and MuestraPanel relies on this when it
    // asks for panel->parentWidget(). The centre alignment keeps the panel at its own size instead
    // of stretching it over the page.
    capa->addWidget(panel, 0, 0, Qt::AlignCenter);
    return pagina;
}

}  // namespace

// The three Crea methods have to run first, because the layout below takes the menu, the toolbar,
// the body and the panels they create.
frmParcMed::frmParcMed(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmParcMed");
    setWindowTitle("Ulvera: Elaboración de Parcelas Media de muestreos");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CreaControles();
    CreaPanelConfiguracion();
    CreaPaneles();
    // the configuration panel, the progress panel and the notice take the body's place while
    // they show; the window keeps the size its largest page needs
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    // A QDialog has no menu bar area of its own as a QMainWindow has, so the layout carries the
    // menu above its other contents.
    capa->setMenuBar(menu);
    capa->addWidget(Toolbar1);
    // MuestraPanel uses this stack, so it cannot be called from the Crea methods, which run before
    // the stack exists.
    pilaPaneles = ui::Nombrado<QStackedWidget>("pilaPaneles");
    pilaPaneles->addWidget(cuerpo_);
    for (QWidget* panel : {static_cast<QWidget*>(fraFondo), static_cast<QWidget*>(pctMedia),
                           static_cast<QWidget*>(fraAviso)})
        pilaPaneles->addWidget(PaginaCentrada(panel));
    capa->addWidget(pilaPaneles, 1);
    // The window follows the size hint of its layout and cannot be resized by the user.
    capa->setSizeConstraint(QLayout::SetFixedSize);
}

// Looks an action up by the object name given to it in CreaControles. An unknown key gives null,
// and the callers use the result unchecked, so a key passed here must be present in the table of
// buttons there.
QAction* frmParcMed::Boton(const QString& clave) const
{
    for (QAction* a : Toolbar1->actions())
        if (a->objectName() == clave) return a;
    return nullptr;
}

// Accepts only a panel wrapped by PaginaCentrada, whose parent is its page in the stack. Hiding
// goes back to the body, not to whichever panel was showing before, so a caller that wants another
// panel next has to show it itself.
void frmParcMed::MuestraPanel(QWidget* panel, bool muestra)
{
    panel->setVisible(muestra);
    pilaPaneles->setCurrentWidget(muestra ? panel->parentWidget() : cuerpo_);
    ui::AplicaDisposicion(this);
}

// Builds the menu, the toolbar and the body, and connects the signals last, when the widgets the
// handlers touch in the body already exist.
void frmParcMed::CreaControles()
{
    menu = ui::Nombrado<QMenuBar>("menu");
    mnuArchivo = menu->addMenu("&Archivo");
    mnuArchivo->setObjectName("mnuArchivo");
    auto accion = [](QMenu* m, const QString& nombre, const QString& texto) {
        QAction* a = m->addAction(texto);
        a->setObjectName(nombre);
        return a;
    };
    mnuNueva = accion(mnuArchivo, "mnuNueva", "&Nueva configuración Parcela Media");
    mnuAbrir = accion(mnuArchivo, "mnuAbrir", "&Abrir configuración Parcela Media");
    mnuGuardar = accion(mnuArchivo, "mnuGuardar", "Gua&rdar configuración Parcela Media");
    mnuDelPM = accion(mnuArchivo, "mnuDelPM", "&Eliminar configuración Parcela Media");
    mnuArchivo->addSeparator();
    mnuSalir = accion(mnuArchivo, "mnuSalir", "&Salir");
    // Calcular and Ayuda are plain actions on the menu bar, without a submenu, so one click
    // triggers them. For that reason HabilitaMarcado has to switch mnuCalcular separately from
    // mnuArchivo.
    mnuCalcular = menu->addAction("&Calcular");
    mnuCalcular->setObjectName("mnuCalcular");
    mnuAyuda = menu->addAction("Ay&uda");
    mnuAyuda->setObjectName("mnuAyuda");

    Toolbar1 = ui::Nombrado<QToolBar>("Toolbar1");
    ui::DesbordeEnMenu(Toolbar1);   // what does not fit is in the menu of "››"
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The first column becomes the object name that Boton searches for; the second and third are
    // the visible text and the tooltip. Changing a key here means changing the matching Boton
    // calls below.
    const struct {
        const char *clave, *texto, *ayuda;
    } botones[] = {
        {"Nueva", "Nueva", "Nueva configuración Parcela Media"},
        {"Abrir", "Abrir", "Abrir configuración Parcela Media"},
        {"Editar", "Editar", "Modificar configuración Parcela Media"},
        {"Guardar", "Guardar", "Guardar configuración Parcela Media"},
        {"Eliminar", "Eliminar", "Eliminar configuración Parcela Media seleccionada"},
        {"Calcular", "Calcular", "Generar Parcela Media"},
        {"Salir", "Salir", ""},
    };
    for (const auto& b : botones) {
        QAction* a = Toolbar1->addAction(QString::fromUtf8(b.texto));
        a->setObjectName(b.clave);
        a->setToolTip(QString::fromUtf8(b.ayuda));
    }
    // the group is changed by opening it and saving it again: no action of its own
    Boton("Editar")->setEnabled(false);
    Toolbar1->addSeparator();
    Toolbar1->addWidget(ui::Nombrado<QLabel>("lblCampaniaToolbar", "Campaña: "));
    cmbAnios = ui::Nombrado<QComboBox>("cmbAños");
    cmbAnios->setMinimumWidth(ui::Px(1400));
    // Starts disabled because the scope starts as one campaign, where this box follows cmbM_Anios.
    // optAnio_Click enables it for groups that span several campaigns.
    cmbAnios->setEnabled(false);
    Toolbar1->addWidget(cmbAnios);

    cuerpo_ = ui::Nombrado<QWidget>("cuerpo");
    auto* capa = new QVBoxLayout(cuerpo_);
    auto* arriba = new QHBoxLayout;
    // CreaCriterios also creates the two criterion frames, so it must be called before fraCriterio
    // is read on the next lines.
    arriba->addWidget(CreaCriterios());
    arriba->addWidget(fraCriterio[1], 1);
    arriba->addWidget(fraCriterio[2], 1);
    capa->addLayout(arriba);
    capa->addWidget(CreaMarcado(), 1);

    // The menu action clears the marks without asking. The toolbar button goes through
    // Nueva_Click, which first offers to save the group on show and then triggers this same
    // action.
    connect(mnuNueva, &QAction::triggered, this, [this] {
        DesmarcaTodas();
        MuestraPanelConfiguracion(1);
    });
    connect(mnuAbrir, &QAction::triggered, this, [this] {
        DesmarcaTodas();
        MuestraPanelConfiguracion(0);
    });
    connect(mnuGuardar, &QAction::triggered, this, [this] { Guardar_Click(); });
    connect(mnuDelPM, &QAction::triggered, this, [this] { Eliminar_Click(); });
    connect(mnuSalir, &QAction::triggered, this, [this] { close(); });
    connect(mnuCalcular, &QAction::triggered, this, [this] { Calcular_Click(); });
    connect(mnuAyuda, &QAction::triggered, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 1410);
    });
    connect(Boton("Nueva"), &QAction::triggered, this, [this] { Nueva_Click(false); });
    connect(Boton("Abrir"), &QAction::triggered, this, [this] { Nueva_Click(true); });
    connect(Boton("Guardar"), &QAction::triggered, this, [this] { Guardar_Click(); });
    connect(Boton("Eliminar"), &QAction::triggered, this, [this] { Eliminar_Click(); });
    connect(Boton("Calcular"), &QAction::triggered, this, [this] { Calcular_Click(); });
    connect(Boton("Salir"), &QAction::triggered, this, [this] { close(); });
    // This signal also comes from changes made by code, and with index -1 when a list is emptied.
    // The handlers of the combo boxes therefore return at once on a negative index.
    connect(cmbAnios, &QComboBox::currentIndexChanged, this, [this] { cmbAnios_Click(); });
    // The signal clicked comes from the user and not from setChecked, so code that checks an
    // option itself must call the handler too, as Form_Activate does for the configuration
    // options.
    for (int i : {1, 2})
        connect(optCriterio[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optCriterio_Click(i); });
    connect(cmbProvincias, &QComboBox::currentIndexChanged, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::currentIndexChanged, this, [this] { cmbTerminos_Click(); });
    connect(cmbDatParc, &QComboBox::currentIndexChanged, this, [this] { cmbDatParc_Click(); });
    // The index is the mark to write: 1 marks and 0 unmarks, in both pairs of buttons.
    for (int i : {0, 1}) {
        connect(cmdMarcaTodas[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdMarcaTodas_Click(i); });
        connect(cmdMarcaCriterio[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdMarcaCriterio_Click(i, "Igual"); });
    }
    // Uses the same handler as cmdMarcaCriterio, but sends "NOIgual" in place of "Igual" together
    // with mark 0. That combination is how the button narrows the marked parcels down to those
    // that meet the criterion.
    connect(cmdMarcaNOCriterio[0], &QPushButton::clicked, this, [this] { cmdMarcaCriterio_Click(0, "NOIgual"); });
    connect(cmdMarcaNOCriterio[1], &QPushButton::clicked, this, [this] { cmdMarcaCriterio_Click(1, "NOIgual"); });
    // Any change to a listed item raises this signal, whether by the user or by code, so
    // LlenandoLista is set while the list is filled and lstParcelas_ItemCheck ignores what arrives
    // meanwhile.
    connect(lstParcelas, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { lstParcelas_ItemCheck(it); });
    InstalaMinimo(txtMinParcelas2);
    txtMinParcelas2->installEventFilter(this);
}

// The criterion choice and its two frames: province and municipality, or a parcel datum and
// its value (which takes the municipality's place).
QGroupBox* frmParcMed::CreaCriterios()
{
    Frame1 = ui::Nombrado<QGroupBox>("Frame1");
    // Three places for two options: position 0 stays null so that the index equals the value of
    // ModoCriterio, 1 for municipality and 2 for a parcel datum. Loops over these vectors must
    // start at 1.
    optCriterio.assign(3, nullptr);
    optCriterio[1] = ui::Nombrado<QRadioButton>("optCriterio1", "Por Términos");
    optCriterio[2] = ui::Nombrado<QRadioButton>("optCriterio2", "Por otros criterios");
    optCriterio[1]->setChecked(true);
    auto* opciones = new QVBoxLayout(Frame1);
    opciones->addWidget(optCriterio[1]);
    opciones->addWidget(optCriterio[2]);

    fraCriterio.assign(3, nullptr);
    fraCriterio[1] = ui::Nombrado<QGroupBox>("fraCriterio1");
    cmbProvincias = ui::Nombrado<QComboBox>("cmbProvincias");
    // With a single province this box only mirrors the one in the configuration panel.
    // optZona_Click enables it when the group covers several provinces.
    cmbProvincias->setEnabled(false);
    cmbProvincias->setMinimumWidth(ui::Px(2580));
    lblTermino_ = ui::Nombrado<QLabel>("lblTermino", "Término:");
    cmbTerminos = ui::Nombrado<QComboBox>("cmbTerminos");
    cmbTerminos->setMinimumWidth(ui::Px(3000));
    auto* zona = new QHBoxLayout(fraCriterio[1]);
    zona->addWidget(ui::Nombrado<QLabel>("lblProvincia", "Provincia: "));
    zona->addWidget(cmbProvincias, 1);
    zona->addWidget(lblTermino_);
    zona->addWidget(cmbTerminos, 1);

    fraCriterio[2] = ui::Nombrado<QGroupBox>("fraCriterio2");
    cmbDatParc = ui::Nombrado<QComboBox>("cmbDatParc");
    cmbCriterio = ui::Nombrado<QComboBox>("cmbCriterio");
    for (QComboBox* c : {cmbDatParc, cmbCriterio}) c->setMinimumWidth(ui::Px(3000));
    auto* dato = new QFormLayout(fraCriterio[2]);
    dato->addRow(ui::Nombrado<QLabel>("lblDatParc", "Dato parcela:"), cmbDatParc);
    dato->addRow(ui::Nombrado<QLabel>("lblValorDato", "Valor Dato:"), cmbCriterio);
    // Only the second frame is hidden at the start. The first one stays visible under both
    // criteria because its province applies to both; optCriterio_Click hides just its municipality
    // label and box.
    fraCriterio[2]->hide();
    return Frame1;
}

// The marking area: the configuration on the left, the marking buttons and the parcel list on
// the right.
QGroupBox* frmParcMed::CreaMarcado()
{
    // Position 0 or 1 in the button vectors created here is the mark the button writes, and the
    // handlers receive it unchanged.
    fraOpcion = ui::Nombrado<QGroupBox>("fraOpcion");
    auto* titulo = ui::Nombrado<QLabel>("lblConfiguracion", "Configuración de la Parcela Media:");
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    auto valor = [](const QString& nombre) {
        auto* l = ui::Nombrado<QLabel>(nombre);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(ui::Px(3900));
        return l;
    };
    lblNprovin = valor("lblNprovin");
    lblNtermin = valor("lblNtermin");
    lblNanio = valor("lblNaño");
    txtIdentificacion2 = ui::Nombrado<QLineEdit>("txtIdentificacion2");
    ui::LimitaTecleo(txtIdentificacion2, 20);
    // This label is more than display: HayGrupoActual takes a non-empty text here as the sign that
    // a group is on show, and PreparaCalculo reads the code from it.
    lblNCodigo = valor("lblNCodigo");
    auto* datos = new QFormLayout;
    datos->addRow(ui::Nombrado<QLabel>("lblTlblNprovin", "Provincia:"), lblNprovin);
    datos->addRow(ui::Nombrado<QLabel>("lblTlblNtermin", "Término:"), lblNtermin);
    datos->addRow(ui::Nombrado<QLabel>("lblTlblNaño", "Campaña:"), lblNanio);
    datos->addRow(ui::Nombrado<QLabel>("lblTDescripcion", "Descripción:"), txtIdentificacion2);
    datos->addRow(ui::Nombrado<QLabel>("lblTlblNCodigo", "Código:"), lblNCodigo);
    txtMinParcelas2 = ui::Nombrado<QLineEdit>("txtMinParcelas2");
    ui::LimitaTecleo(txtMinParcelas2, 4);
    txtMinParcelas2->setFixedWidth(ui::Px(540));
    auto* minimo = new QHBoxLayout;
    minimo->addWidget(txtMinParcelas2);
    minimo->addWidget(ui::Nombrado<QLabel>("lblMin2", "muestreos."));
    minimo->addStretch();
    cmbIntervalo = ui::Nombrado<QComboBox>("cmbIntervalo");
    // Items are added in the order of kIntervalos, so the current index is the interval number
    // itself.
    cmbIntervalo->addItems(kIntervalos);
    cmbIntervalo->setCurrentIndex(0);
    cmbIntervalo->setMinimumWidth(ui::Px(3000));
    cmbIntervalo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(titulo);
    izquierda->addLayout(datos);
    izquierda->addSpacing(ui::Px(240));
    izquierda->addWidget(ui::Nombrado<QLabel>("lblMin1", "* Sólo calcular en Semanas con un mínimo de:"));
    izquierda->addLayout(minimo);
    izquierda->addSpacing(ui::Px(240));
    izquierda->addWidget(ui::Nombrado<QLabel>("lblIntervalo", "Realizar los cálculos para intervalos entre:"));
    izquierda->addWidget(cmbIntervalo, 0, Qt::AlignLeft);
    izquierda->addStretch();

    lblMarca.assign(2, nullptr);
    lblMarca[1] = ui::Nombrado<QLabel>("lblMarca1", "Marcar");
    lblMarca[0] = ui::Nombrado<QLabel>("lblMarca0", "Desmarcar");
    for (QLabel* l : lblMarca) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(negrita);
    }
    // The button at index 0 must be the unmarking one and the button at index 1 the marking one,
    // to agree with lblMarca and with the value passed on to MarcaParcelas.
    cmdMarcaCriterio = {ui::Nombrado<QPushButton>("cmdMarcaCriterio0", "-- Parcelas con Criterio selecc."),
                        ui::Nombrado<QPushButton>("cmdMarcaCriterio1", "+ Parcelas con Criterio selecc.")};
    cmdMarcaTodas = {ui::Nombrado<QPushButton>("cmdMarcaTodas0", "-- Todas en lista"),
                     ui::Nombrado<QPushButton>("cmdMarcaTodas1", "+ Todas en lista")};
    cmdMarcaNOCriterio = {ui::Nombrado<QPushButton>("cmdMarcaNOCriterio0", "Marcadas Y Criterio selecc."),
                          ui::Nombrado<QPushButton>("cmdMarcaNOCriterio1", "+ Diferente a Criterio selecc.")};
    // This button shares cell (3, 0) of the grid with the label "de parcelas marcadas...". Only
    // one of them can be visible, or they would be drawn over each other.
    cmdMarcaNOCriterio[1]->hide();
    lstParcelas = ui::Nombrado<QListWidget>("lstParcelas");
    lstParcelas->setMinimumSize(ui::Px(5640), ui::Px(3000));
    // "Marcar" on the left, "Desmarcar" on the right
    auto* marcas = new QGridLayout;
    for (int c : {0, 1}) {
        // Turns the column into the mark index: column 0 gives k = 1, the "Marcar" set, and column
        // 1 gives k = 0, the "Desmarcar" set.
        const auto k = static_cast<size_t>(1 - c);
        marcas->addWidget(lblMarca[k], 0, c);
        marcas->addWidget(cmdMarcaCriterio[k], 1, c);
        marcas->addWidget(cmdMarcaTodas[k], 2, c);
        marcas->setColumnStretch(c, 1);
    }
    marcas->addWidget(ui::Nombrado<QLabel>("lblMarcadas", "de parcelas marcadas..."), 3, 0);
    marcas->addWidget(cmdMarcaNOCriterio[1], 3, 0);
    marcas->addWidget(cmdMarcaNOCriterio[0], 3, 1);
    marcas->addWidget(lstParcelas, 4, 0, 1, 2);
    marcas->setRowStretch(4, 1);

    auto* capa = new QHBoxLayout(fraOpcion);
    capa->addLayout(izquierda);
    capa->addLayout(marcas, 1);
    return fraOpcion;
}

void frmParcMed::CreaPanelConfiguracion()
{
    fraFondo = ui::Nombrado<QFrame>("fraFondo");
    fraFondo->setFrameShape(QFrame::Box);
    ui::PonColorFondo(fraFondo, ui::ColorQt(0x800000));
    // Taken after the background is set, so that the two optNueva buttons can be given the palette
    // of the dark panel further down.
    const QPalette p = fraFondo->palette();
    QLabel* titulo = EtiquetaBlanca("lblTituloFondo", "Configuración previa para la Parcela Media");
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    cmdCerrarOpt = ui::Nombrado<QPushButton>("cmdCerrarOpt", "x");
    cmdCerrarOpt->setFixedWidth(ui::Px(420));

    // light boxes inside the dark panel for the controls
    auto caja = [](const QString& nombre, const QString& titulo, std::vector<QRadioButton*>& opciones,
                   const QString& una, const QString& varias, const QString& etiqueta, const QString& nombreEtiqueta,
                   QComboBox*& lista, const QString& nombreLista) {
        auto* g = ui::Nombrado<QGroupBox>(nombre, titulo);
        // The box must paint its own background for the application palette set next to show;
        // otherwise the dark panel would be seen through it.
        g->setAutoFillBackground(true);
        g->setPalette(QApplication::palette());
        opciones.assign(2, nullptr);
        opciones[1] = ui::Nombrado<QRadioButton>(nombre == "fraZona" ? "optZona1" : "optAño1", una);
        opciones[0] = ui::Nombrado<QRadioButton>(nombre == "fraZona" ? "optZona0" : "optAño0", varias);
        opciones[1]->setChecked(true);
        lista = ui::Nombrado<QComboBox>(nombreLista);
        lista->setMinimumWidth(ui::Px(nombre == "fraZona" ? 3600 : 1800));
        auto* rejilla = new QGridLayout(g);
        rejilla->addWidget(opciones[1], 0, 0, 1, 2);
        rejilla->addWidget(opciones[0], 0, 2);
        rejilla->addWidget(ui::Nombrado<QLabel>(nombreEtiqueta, etiqueta), 1, 0);
        rejilla->addWidget(lista, 1, 1, Qt::AlignLeft);
        rejilla->setColumnStretch(2, 1);
        return g;
    };
    fraZona = caja("fraZona", "Provincias: Preseleccionar parcelas...", optZona, "Parcelas de una única provincia",
                   "Parcelas de diferentes provincias", "Provincia: ", "lblMProvincia", cmbM_Provincias,
                   "cmbM_Provincias");
    fraSegunAnios = caja("fraSegunAños", "Campaña: Preseleccionar parcelas...", optAnio,
                         "Parcelas de una única campaña", "Parcelas de diferentes campañas", "Campaña: ",
                         "lblMCampania", cmbM_Anios, "cmbM_Años");

    optNueva.assign(2, nullptr);
    optNueva[1] = ui::Nombrado<QRadioButton>("optNueva1", "Nueva parcela media");
    optNueva[0] = ui::Nombrado<QRadioButton>("optNueva0", "Abrir parcela media guardada");
    // one group of their own: the scope options in the frames above are in the panel too, and
    // would otherwise take part in the choice
    auto* grupoNueva = new QButtonGroup(fraFondo);
    for (int i : {1, 0}) {
        optNueva[static_cast<size_t>(i)]->setPalette(p);
        grupoNueva->addButton(optNueva[static_cast<size_t>(i)], i);
    }
    optNueva[1]->setChecked(true);
    txtIdentificacion1 = ui::Nombrado<QLineEdit>("txtIdentificacion1");
    ui::LimitaTecleo(txtIdentificacion1, 20);
    txtCodigo = ui::Nombrado<QLineEdit>("txtCodigo");
    ui::LimitaTecleo(txtCodigo, 9);
    // capitals; quotes are refused, typed or pasted, so that neither the code nor the name carries one
    ui::FiltraEntrada(txtIdentificacion1, ui::MayusculasSinComillas);
    ui::FiltraEntrada(txtCodigo, ui::MayusculasSinComillas);
    txtCodigo->setMaximumWidth(ui::Px(1800));
    cmdAbrirPM = ui::Nombrado<QPushButton>("cmdAbrirPM", "...");
    cmdAbrirPM->setToolTip("Abrir parcela media");
    cmdAbrirPM->setFixedWidth(ui::Px(420));
    // Shown by optNueva_Click only in the "open" mode, where it unfolds the list of saved groups.
    cmdAbrirPM->hide();
    // the saved groups open under the description, in the code's place
    lstPM = ui::Nombrado<QListWidget>("lstPM");
    lstPM->setMinimumHeight(ui::Px(1500));
    lstPM->hide();
    txtMinParcelas1 = ui::Nombrado<QLineEdit>("txtMinParcelas1");
    ui::LimitaTecleo(txtMinParcelas1, 4);
    txtMinParcelas1->setFixedWidth(ui::Px(540));
    cmdAceptar = ui::Nombrado<QPushButton>("cmdAceptar", "Aceptar");
    cmdCancelar = ui::Nombrado<QPushButton>("cmdCancelar", "Cancelar");
    cmdAyuda = ui::Nombrado<QPushButton>("cmdAyuda", "Ayuda");

    auto* capa = new QGridLayout(fraFondo);
    capa->addWidget(titulo, 0, 0, 1, 3);
    capa->addWidget(cmdCerrarOpt, 0, 3, Qt::AlignRight);
    capa->addWidget(fraZona, 1, 0, 1, 4);
    capa->addWidget(fraSegunAnios, 2, 0, 1, 4);
    capa->addWidget(optNueva[1], 3, 0);
    capa->addWidget(optNueva[0], 3, 1, 1, 3);
    capa->addWidget(EtiquetaBlanca("lblDescMedia", "Descripción Parcela Media:"), 4, 0);
    capa->addWidget(txtIdentificacion1, 4, 1, 1, 2);
    capa->addWidget(cmdAbrirPM, 4, 3, Qt::AlignLeft);
    capa->addWidget(lstPM, 5, 1, 1, 3);
    capa->addWidget(EtiquetaBlanca("lblCodMedia", "Código Parcela Media:"), 6, 0);
    capa->addWidget(txtCodigo, 6, 1);
    capa->addWidget(EtiquetaBlanca("lblMin1b", "* Sólo calcular en Semanas con un mínimo de:"), 7, 0, 1, 4);
    auto* minimo = new QHBoxLayout;
    minimo->addWidget(txtMinParcelas1);
    minimo->addWidget(EtiquetaBlanca("lblMin2b", "muestreos."));
    minimo->addStretch();
    capa->addLayout(minimo, 8, 0, 1, 4);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {cmdAceptar, cmdCancelar, cmdAyuda}) botones->addWidget(b);
    capa->addLayout(botones, 9, 0, 1, 4);
    capa->setColumnStretch(2, 1);

    // The index of each option is passed as the mode: 1 for new, one province or one campaign, and
    // 0 for open, several provinces or several campaigns.
    for (int i : {0, 1}) {
        connect(optNueva[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optNueva_Click(i); });
        connect(optZona[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optZona_Click(i); });
        connect(optAnio[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optAnio_Click(i); });
    }
    connect(cmbM_Anios, &QComboBox::currentIndexChanged, this, [this] { cmbM_Anios_Click(); });
    connect(cmbM_Provincias, &QComboBox::currentIndexChanged, this, [this] { cmbM_Provincias_Click(); });
    connect(cmdAbrirPM, &QPushButton::clicked, this, [this] { cmdAbrirPM_Click(); });
    // A double click also raises itemClicked first, so the group is loaded by the single click and
    // loaded again by the double click, which besides folds the list.
    connect(lstPM, &QListWidget::itemClicked, this, [this] { lstPM_Click(); });
    connect(lstPM, &QListWidget::itemDoubleClicked, this, [this] { lstPM_DblClick(); });
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    // Cancelling the panel closes the whole window, by way of closeEvent, and does not return to
    // the marking area.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdCerrarOpt, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] {
        mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 1410);
    });
    InstalaMinimo(txtMinParcelas1);
    for (QLineEdit* t : {txtCodigo, txtIdentificacion1, txtMinParcelas1}) t->installEventFilter(this);
    // Lets eventFilter treat Enter on the list as a double click.
    lstPM->installEventFilter(this);
}

void frmParcMed::CreaPaneles()
{
    pctMedia = ui::Nombrado<QFrame>("pctMedia");
    pctMedia->setFrameShape(QFrame::Box);
    pctMedia->setAutoFillBackground(true);
    lblMuestreo = ui::Nombrado<QLabel>("lblMuestreo");
    QFont negrita = lblMuestreo->font();
    negrita.setBold(true);
    lblMuestreo->setFont(negrita);
    lblMuestreo->setMinimumWidth(ui::Px(5040));
    barProgreso = ui::Nombrado<QProgressBar>("barProgreso");
    cmdCancelaCalculo = ui::Nombrado<QPushButton>("cmdCancelaCalculo", "Cancelar");
    // The button only raises a flag. The computation asks for it through Calculo.Cancelado, and
    // the click can arrive while it runs because Calculo.Repinta processes pending events.
    connect(cmdCancelaCalculo, &QPushButton::clicked, this, [this] { cancelaPedido_ = true; });
    auto* progreso = new QVBoxLayout(pctMedia);
    progreso->addWidget(ui::Nombrado<QLabel>("lblElaborando", "Elaborando datos parcela media de:"));
    progreso->addWidget(lblMuestreo);
    progreso->addWidget(barProgreso);
    progreso->addWidget(cmdCancelaCalculo, 0, Qt::AlignRight);
    pctMedia->hide();

    fraAviso = ui::Nombrado<QFrame>("fraAviso");
    fraAviso->setFrameShape(QFrame::Box);
    fraAviso->setAutoFillBackground(true);
    auto* aviso = new QVBoxLayout(fraAviso);
    aviso->addWidget(ui::Nombrado<QLabel>("lblAviso", "Preparando  Base de datos. Un momento por favor..."));
    // Like the progress panel, it starts explicitly hidden and appears when MuestraPanel makes it
    // visible and brings its page to the front.
    fraAviso->hide();
}

// ---------------------------------------------------------------------------- entry

int frmParcMed::Mostrar(const QString& Provin, const QString& Termin, int Anio)
{
    provin_ = Provin;
    termin_ = Termin;
    anio_ = Anio;
    // Without a database connection the window is not opened and the caller gets 0.
    if (!BDr) return 0;
    try {
        // Both steps run before the dialog is shown. An ErrorBD that reaches this point is
        // reported, and the result is 0 without the window opening.
        Form_Load();
        Form_Activate();
    } catch (const ErrorBD& e) {
        MuestraError("No se ha podido abrir la ventana de parcela media: " + e.descripcion);
        return 0;
    }
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    // Resultado is 1 once Calcular_Click has run through a computation and 0 otherwise. It does
    // not depend on how the window was closed.
    return Resultado;
}

void frmParcMed::MuestraError(const QString& texto) { ui::MsgBox(texto, ui::vbExclamation); }

void frmParcMed::Form_Load()
{
    Resultado = 0;
    // Has to be set before the campaign lists are filled, because cmbAnios_Click compares the year
    // selected with it.
    AnioMarcado = anio_;
    for (int i : {0, 1}) {
        cmdMarcaCriterio[static_cast<size_t>(i)]->setToolTip(lblMarca[static_cast<size_t>(i)]->text() +
                                                             " parcela de la lista con dato = criterio seleccionado");
        cmdMarcaTodas[static_cast<size_t>(i)]->setToolTip(lblMarca[static_cast<size_t>(i)]->text() +
                                                          " todas las parcelas de la lista");
    }
    cmdMarcaNOCriterio[0]->setToolTip("De las marcadas, dejar sólo las que cumplen el criterio seleccionado");
    LlenandoLista = true;
    lstParcelas->clear();
    LlenandoLista = false;
    // The marking area stays locked until cmdAceptar_Click accepts a configuration.
    HabilitaMarcado(false);
    SinErrorBD([&] { mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, false, "X_PARCELAS", "CAMPOBUSCA", ""); });
    ModoAnio = 1;
    ModoZona = 1;
    mdlLeeCombos::LeeCampaniasMedias(*BDr, cmbAnios, {}, {}, {}, true, false, false, 0);
    mdlLeeCombos::LeeCampaniasMedias(*BDr, cmbM_Anios, {}, {}, {}, true, false, false, 0);
    // Shows the campaign the window was opened for; when the list does not have it, the first one
    // is taken so that a campaign is selected whenever there are some.
    if (!SeleccionaTexto(cmbM_Anios, mdlCampania::NombreCampania(QString::number(anio_))) && cmbM_Anios->count() > 0)
        cmbM_Anios->setCurrentIndex(0);
    // Set before the provinces are read, because filling cmbProvincias can raise its change signal
    // and cmbProvincias_Click branches on this mode.
    ModoCriterio = 1;
    mdlLeeCombos::LeeProvinciasParcelas(*BDr, cmbProvincias, 0, false, false, 0);
    mdlLeeCombos::LeeProvinciasParcelas(*BDr, cmbM_Provincias, 0, false, false, 0);
    {
        // With signals blocked, adding the regional entry does not run cmbM_Provincias_Click.
        // Leaving the index at -1 makes the next selection a real change, so that the handler then
        // runs and sets CodProvMedia.
        QSignalBlocker b(cmbM_Provincias);
        cmbM_Provincias->addItem(kRegional, -1);
        cmbM_Provincias->setCurrentIndex(-1);
    }
    mdlStdModulo::BuscaEnLista(true, cmbM_Provincias, provin_, 0);
    // The municipality is searched for after the province, since selecting the province goes
    // through cmbM_Provincias_Click and cmbProvincias_Click, which refills this list.
    mdlStdModulo::BuscaEnLista(true, cmbTerminos, termin_, 0);
    cmbIntervalo->setCurrentIndex(0);
    LlenandoLista = false;
}

void frmParcMed::Form_Activate()
{
    // The cotton phenology samplings are brought up to date once per session.
    if (!gAlgodonActualizado) {
        MuestraPanel(fraAviso, true);
        ui::PunteroEspera puntero;
        QApplication::processEvents();
        if (gCultivo == QLatin1String("Algodon")) mdlActAlgod::ActualizaMuestreosF(*BDr, 0);
        MuestraPanel(fraAviso, false);
        // Set after the update and for every crop. If the update throws, the flag stays false,
        // Mostrar reports the error, and the next opening tries again.
        gAlgodonActualizado = true;
    }
    MuestraPanel(fraFondo, true);
    // setChecked does not emit clicked, so each handler is called by hand to bring the modes and
    // the enabled state of the boxes into line with the option.
    optZona[1]->setChecked(true);
    optZona_Click(1);
    optNueva[1]->setChecked(true);
    optNueva_Click(1);
}

// ---------------------------------------------------------------------------- configuration panel

void frmParcMed::MuestraPanelConfiguracion(int modo)
{
    // The mode is the index in optNueva: 1 starts a new group and 0 opens a saved one. The marking
    // area is locked first, so that nothing is ticked behind the panel.
    HabilitaMarcado(false);
    MuestraPanel(fraFondo, true);
    optNueva[static_cast<size_t>(modo)]->setChecked(true);
    optNueva_Click(modo);
}

// The least samplings a week needs to be computed: a whole number, read alike typed, pasted and
// when the group is accepted, computed or saved.
void frmParcMed::InstalaMinimo(QLineEdit* caja)
{
    ValorTecleado::Dato minimo;
    minimo.rotulo = QStringLiteral("Mínimo de muestreos por semana");
    minimo.entrada = ValorTecleado::Entrada::Entero;
    // The same four digits that LimitaTecleo allows in both minimum boxes; the two limits should
    // be changed together.
    minimo.cifras = 4;
    ValorTecleado::Instala(caja, minimo);
}

void frmParcMed::optNueva_Click(int i)
{
    lstPM->hide();
    // Read again on each switch to "open", so a group saved or deleted since then is reflected in
    // the list.
    if (i == 0) SinErrorBD([&] { mdlLeeCombos::LeeMedias(*BDr, lstPM, 0); });
    txtIdentificacion1->clear();
    txtCodigo->clear();
    txtMinParcelas1->clear();
    const bool nueva = i == 1;
    fraZona->setVisible(nueva);
    fraSegunAnios->setVisible(nueva);
    // A saved group is opened with its code, description and minimum locked here. The description
    // and the minimum can be edited later in the marking area, and the code cannot.
    txtIdentificacion1->setEnabled(nueva);
    txtCodigo->setEnabled(nueva);
    txtMinParcelas1->setEnabled(nueva);
    cmdAbrirPM->setVisible(!nueva);
    if (!nueva && lstPM->count() > 0) {
        // The first saved group is loaded straight away. When there is none the fields stay empty,
        // and cmdAceptar_Click stops at its check for a code and a description.
        lstPM->setCurrentRow(0);
        lstPM_DblClick();
    }
}

void frmParcMed::cmdAbrirPM_Click()
{
    lstPM->show();
}

void frmParcMed::lstPM_Click()
{
    // A single click loads the group but leaves the list open, so that others can be looked at;
    // the double click also folds it.
    if (lstPM->currentRow() >= 0) AbreConfiguracion();
}

void frmParcMed::lstPM_DblClick()
{
    lstPM->hide();
    if (lstPM->currentRow() >= 0) AbreConfiguracion();
}

void frmParcMed::AbreConfiguracion()
{
    QListWidgetItem* it = lstPM->currentItem();
    if (!it) return;
    // The code is cut from the line of the list by position: everything from character 23 on,
    // counting from 0, without surrounding blanks. A line of 23 characters followed by "AB1 "
    // gives "AB1". A change in the layout of those lines has to be matched here.
    const QString codigo = it->text().mid(23).trimmed();
    Recordset rs;
    try {
        rs = BDr->AbreStatic("SELECT * FROM B_MEDIAS2 WHERE CODMEDIA = " + Texto(codigo) + " ");
        rs.MoveLast();
        txtCodigo->setText(rs["CODMEDIA"].toString());
        txtIdentificacion1->setText(rs["DESCMEDIA"].toString());
        txtMinParcelas1->clear();
        txtMinParcelas2->clear();
        const QVariant minimo = rs["MINPARCELAS"].Value();
        if (!minimo.isNull()) txtMinParcelas2->setText(minimo.toString());
        const QString prov = rs["CODPROVINCIA"].toString();
        // "-1" is the province code of a regional group, the same text cmbM_Provincias_Click puts
        // in CodProvMedia.
        if (prov != QLatin1String("-1")) {
            optZona[1]->setChecked(true);
            optZona_Click(1);
            // The combo box is searched by name, so the stored code is translated first.
            // optZona_Click has run before this because it enables the box and moves it off the
            // regional entry; if the name is not listed, the province it chose stays.
            const QString nombre = mdlFunciones::LeeDato(gBDComun(), "B_PROVINCIAS", "CODPROVINCIA", prov, {}, {}, 0,
                                                         "DESCPROVINCIA");
            SeleccionaTexto(cmbM_Provincias, nombre);
        } else {
            optZona[0]->setChecked(true);
            optZona_Click(0);
        }
        const int anio = rs["ANIO"].toInt();
        // The constant AnioMedias in ANIO marks a group of several campaigns, as cmdAceptar_Click
        // assigns it; another value is a real year to select in the list.
        if (anio == mdlLeeCombos::AnioMedias) {
            optAnio[0]->setChecked(true);
            optAnio_Click(0);
        } else {
            optAnio[1]->setChecked(true);
            optAnio_Click(1);
            SeleccionaTexto(cmbM_Anios, mdlCampania::NombreCampania(QString::number(anio)));
        }
    } catch (const ErrorBD&) {
        ui::MsgBox("No se ha podido abrir la parcela media seleccionada", ui::vbExclamation);
        // The record set may not have been opened when the error came, hence the test. Fields
        // filled before the error keep their new contents.
        SinErrorBD([&] { if (rs.Abierto()) rs.Close(); });
        return;
    }
    // The first minimum box is the one that counts on acceptance: PonGrupoActual copies it over
    // the second. A null minimum leaves it empty, as it was cleared above.
    SinErrorBD([&] {
        const QVariant minimo = rs["MINPARCELAS"].Value();
        if (!minimo.isNull()) txtMinParcelas1->setText(minimo.toString());
        rs.Close();
    });
}

// Every parcel unmarked: the group that was on show has lost its marks, so it is no longer on
// show, and leaving the window or "Nueva" neither asks about it nor writes it back without them.
void frmParcMed::DesmarcaTodas()
{
    try {
        // With no province, campaign or criterion to filter by, mark 0 applies to the whole table
        // and not just to the parcels listed.
        mdlParcelas::MarcaParcelas(*BDr, "Igual", {}, {}, 0, {}, {}, {}, 0);
    } catch (const ErrorBD& e) {
        MuestraError("No se han podido desmarcar las parcelas: " + e.descripcion);
    }
    // Done even if the update failed, so the window stops offering to save a group whose marks are
    // no longer certain.
    QuitaGrupoActual();
}

void frmParcMed::cmdAceptar_Click()
{
    // Runs before the checks below, so an acceptance that is refused has already cleared the marks
    // and the group on show. The fields of the configuration panel are not touched by it and can
    // still be read afterwards.
    DesmarcaTodas();
    const QString codigo = txtCodigo->text().trimmed();
    if (optNueva[0]->isChecked() && !codigo.isEmpty()) {
        try {
            // Restores the members of the saved group as marks. The join needs both ANIO and
            // CODIGOPT, because a member is a parcel in a given campaign; on CODIGOPT alone, the
            // same parcel would be marked in other campaigns too.
            BDr->Ejecutar("UPDATE D_PARCELAS INNER JOIN X_MEDIAS2 ON (D_PARCELAS.ANIO = X_MEDIAS2.ANIO) AND "
                          "(D_PARCELAS.CODIGOPT = X_MEDIAS2.CODIGOPT) SET D_PARCELAS.MARCA = True "
                          "WHERE X_MEDIAS2.CODMEDIA= " + Texto(codigo) + " ");
        } catch (const ErrorBD& e) {
            MuestraError("No se han podido marcar las parcelas del grupo: " + e.descripcion);
        }
    }
    if (codigo.isEmpty() || txtIdentificacion1->text().trimmed().isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral("PARMED01"), ui::vbExclamation);
        return;
    }
    // In the "open" mode the box is disabled and the stored minimum is taken as it is.
    // Calcular_Click and PreguntaGuardar check the copy in the marking area later.
    if (txtMinParcelas1->isEnabled() && !ValorTecleado::CompruebaCaja(txtMinParcelas1)) return;
    txtCodigo->setText(codigo);
    // A single campaign gives its year, for example 2012 for the label "2012-13"; several give
    // AnioMedias. It must be settled before PonGrupoActual shows it and before the query of the
    // list filters by it.
    AnioMedia = ModoAnio == 1 ? AnioMarcado : mdlLeeCombos::AnioMedias;
    PonGrupoActual(codigo);
    MuestraPanel(fraFondo, false);
    HabilitaMarcado(true);
    QApplication::processEvents();
    // The list is filled last so that its ticks include the members marked above.
    ActualizaLista();
}

// The group on show in the marking area, from the accepted configuration. Saving, "Nueva",
// "Abrir" and leaving the window ask about it while it is there.
void frmParcMed::PonGrupoActual(const QString& codigo)
{
    lblNprovin->setText(cmbM_Provincias->currentText());
    lblNtermin->setText(mdlLeeCombos::ItemProvincial);
    lblNanio->setText(AnioMedia == mdlLeeCombos::AnioMedias ? QStringLiteral("MEDIA") : QString::number(AnioMedia));
    txtIdentificacion2->setText(txtIdentificacion1->text());
    lblNCodigo->setText(codigo);
    txtMinParcelas2->setText(txtMinParcelas1->text());
    // An empty snapshot makes GrupoGuardado false, so a group just accepted counts as unsaved
    // until it is saved from this window, even if it was opened unchanged.
    configGuardada_.clear();
    // the group of this code as stored now: a save writes over it only while nobody else has
    // changed it since
    Calculo.BDr = BDr;
    // LeeGrupo needs the connection assigned just before it. It has to run on acceptance, since a
    // later reading would miss changes made in between.
    Calculo.LeeGrupo(codigo);
}

// No group on show any more (its marks were cleared, or its saved configuration deleted):
// nothing is left to ask about or to save until another configuration is accepted.
void frmParcMed::QuitaGrupoActual()
{
    // Clearing the code label is what makes HayGrupoActual false. Only the screen and the snapshot
    // are emptied here; the marks in the table are left to the caller.
    for (QLabel* l : {lblNprovin, lblNtermin, lblNanio, lblNCodigo}) l->clear();
    configGuardada_.clear();
    txtIdentificacion2->clear();
    txtMinParcelas2->clear();
    LlenandoLista = true;
    lstParcelas->clear();
    LlenandoLista = false;
}

bool frmParcMed::HayGrupoActual() const
{
    return !lblNCodigo->text().trimmed().isEmpty();
}

// ---------------------------------------------------------------------------- scope and criterion

void frmParcMed::optAnio_Click(int i)
{
    ModoAnio = i;
    // With several campaigns the toolbar box chooses which one the marking by criterion applies
    // to. AnioMedia is not changed here; cmdAceptar_Click decides it from the mode.
    cmbAnios->setEnabled(i == 0);
}

void frmParcMed::optZona_Click(int i)
{
    ModoZona = i;
    if (i == 1) {
        // Returning to a single province, the regional entry, whose data is -1, cannot stay
        // selected. The first entry is taken, or the second if the first is the regional one: data
        // -1 at position 0 in a list of three gives j = 1, while a province at position 0 gives j
        // = 0.
        if (cmbM_Provincias->currentIndex() < 0 || cmbM_Provincias->currentData().toInt() < 0) {
            int j = 0;
            if (cmbM_Provincias->itemData(0).toInt() < 0 && cmbM_Provincias->count() > 1) j = 1;
            if (cmbM_Provincias->count() > 0) cmbM_Provincias->setCurrentIndex(j);
        }
        cmbProvincias->setEnabled(false);
        cmbM_Provincias->setEnabled(true);
    } else {
        cmbProvincias->setEnabled(true);
        // Selecting the regional entry runs cmbM_Provincias_Click, which sets CodProvMedia to
        // "-1". The box is disabled after that, and the province is chosen from then on in
        // cmbProvincias.
        SeleccionaTexto(cmbM_Provincias, kRegional);
        cmbM_Provincias->setEnabled(false);
    }
}

void frmParcMed::cmbM_Anios_Click()
{
    if (cmbM_Anios->currentIndex() < 0) return;
    AnioMedia = AnioDeEtiqueta(cmbM_Anios->currentText());
    SeleccionaTexto(cmbAnios, cmbM_Anios->currentText());
    // Needed when the selection above changed nothing and so raised no signal. If the signal did
    // come, this second call finds the year equal to AnioMarcado and returns.
    cmbAnios_Click();
}

void frmParcMed::cmbAnios_Click()
{
    if (cmbAnios->currentIndex() < 0) return;
    const int anio = AnioDeEtiqueta(cmbAnios->currentText());
    // The same year needs no reload, which also cuts short the repeated call from
    // cmbM_Anios_Click.
    if (anio == AnioMarcado) return;
    AnioMarcado = anio;
    // The lists of municipalities and datum values depend on the campaign, so they are refreshed
    // through the province. While the form loads, the province list is still empty and this step
    // is skipped.
    if (cmbProvincias->currentIndex() >= 0) cmbProvincias_Click();
}

void frmParcMed::cmbM_Provincias_Click()
{
    if (cmbM_Provincias->currentIndex() < 0) return;
    // Keeps the criterion's province in step with the group's. A text that cmbProvincias does not
    // have leaves its selection alone.
    SeleccionaTexto(cmbProvincias, cmbM_Provincias->currentText());
    const int dato = cmbM_Provincias->currentData().toInt();
    // Province codes are text, built with a width of 2. A negative number is the regional entry
    // and becomes "-1", which is how the group is stored and later recognised by
    // AbreConfiguracion.
    CodProvMedia = dato < 0 ? QStringLiteral("-1") : mdlStdModulo::RellenaCeros(dato, 2);
    NomProvMedia = cmbM_Provincias->currentText();
}

void frmParcMed::cmbProvincias_Click()
{
    if (cmbProvincias->currentIndex() < 0) return;
    // Set before the lists below are read, as both branches filter by it.
    CodProvincia = mdlStdModulo::RellenaCeros(cmbProvincias->currentData().toInt(), 2);
    if (ModoCriterio == 1) {
        // The refill loses the selection, so the name is kept and searched for again afterwards.
        // The municipality chosen survives a change of campaign when the new list also has it.
        const QString antes = cmbTerminos->currentText();
        SinErrorBD([&] {
            // With several campaigns a 0 is passed in place of the year, so the municipalities are
            // not tied to the campaign in the toolbar.
            mdlLeeCombos::LeeTerminosParcelas(*BDr, cmbTerminos, CodProvincia, ModoAnio == 1 ? AnioMarcado : 0,
                                              "SIEMPRE", false, 0);
        });
        mdlLeeCombos::OrdenaPorNombre(cmbTerminos);
        if (cmbTerminos->count() > 0) mdlStdModulo::BuscaEnLista(true, cmbTerminos, antes, 0);
    } else {
        cmbDatParc_Click();
    }
}

void frmParcMed::cmbTerminos_Click()
{
    if (cmbTerminos->currentIndex() < 0) return;
    // The number held by the item is converted back to the code. cmdMarcaCriterio_Click uses
    // CodTermino and not the text of the box, so it has to be refreshed whenever the selection
    // changes.
    CodTermino = mdlLeeCombos::CodTerminoDeDato(cmbTerminos->currentData().toInt());
}

void frmParcMed::cmbDatParc_Click()
{
    if (cmbDatParc->count() == 0 || cmbDatParc->currentIndex() < 0) return;
    // The chosen value is remembered by its text, because the list is rebuilt for each datum,
    // province and campaign, and is selected again if it is still there.
    const QString antes = cmbCriterio->currentText();
    SinErrorBD([&] {
        // The item carries the number of the column: 3 gives the field "DATO3".
        // cmdMarcaCriterio_Click builds the name in the same way.
        mdlLeeCombos::LeeValoresDatoParcela(*BDr, cmbCriterio, "DATO" + QString::number(cmbDatParc->currentData().toInt()),
                                            CodProvincia, {}, AnioMarcado);
    });
    if (cmbCriterio->count() > 0) mdlStdModulo::BuscaEnLista(true, cmbCriterio, antes, 0);
}

void frmParcMed::optCriterio_Click(int i)
{
    ModoCriterio = i;
    fraCriterio[2]->setVisible(i == 2);
    lblTermino_->setVisible(i == 1);
    cmbTerminos->setVisible(i == 1);
    QApplication::processEvents();
    // With several provinces the province handler reloads whichever list the new mode needs. With
    // a single one, returning to municipalities only reads the code of the current item again, and
    // the other criterion reloads its values.
    if (cmbProvincias->isEnabled()) cmbProvincias_Click();
    else if (i == 1) cmbTerminos_Click();
    else cmbDatParc_Click();
}

// ---------------------------------------------------------------------------- parcel list

void frmParcMed::ActualizaLista()
{
    // Stays set until the filling has ended, also when it fails, so that ticks placed by code are
    // not written back as if the user had made them.
    LlenandoLista = true;
    try {
        LlenaListaParcelas();
    } catch (const ErrorBD& e) {
        MuestraError("No se ha podido leer la lista de parcelas: " + e.descripcion);
    }
    LlenandoLista = false;
}

void frmParcMed::LlenaListaParcelas()
{
    lstParcelas->clear();
    // These lists run parallel to the rows: the key of row i is at position i of all four. They
    // must be emptied and filled together, or a tick would be written to another parcel.
    AniosLista.clear();
    ProvinciasLista.clear();
    TerminosLista.clear();
    gCodParcelas2.clear();
    QString sql = "SELECT * FROM D_PARCELAS WHERE D_PARCELAS.CODTERMINO NOT LIKE '-*' AND D_PARCELAS.CODTERMINO  <> '' ";
    // The filters follow the scope of the group: one campaign, one province, both, or neither. For
    // one campaign of 2012 the condition added is "ANIO = 2012"; with both modes at 0 no campaign
    // or province is excluded.
    if (ModoAnio == 1) sql += " AND ANIO = " + QString::number(AnioMedia) + " ";
    if (ModoZona == 1) sql += " AND CODPROVINCIA = " + Texto(CodProvMedia) + " ";
    sql += " ORDER BY ANIO , CODPROVINCIA, CODTERMINO ASC ";
    Recordset rs = BDr->AbreStatic(sql);
    QHash<QString, QString> nombres;   // municipality names by province and code
    int i = 0;
    while (!rs.Eof()) {
        const int anio = rs["ANIO"].toInt();
        const QString prov = rs["CODPROVINCIA"].toString();
        const QString term = rs["CODTERMINO"].toString();
        const QString parc = rs["CODPARCELA"].toString();
        const QString clave = prov + "|" + term;
        // One lookup serves all the parcels of a municipality. The key joins province and
        // municipality because the lookup depends on both codes.
        if (!nombres.contains(clave))
            nombres.insert(clave, mdlFunciones::LeeDato(gBDComun(), "B_TERMINOS", "CODTERMINO", term, "CODPROVINCIA",
                                                        prov, 0, "DESCTERMINO"));
        AniosLista.push_back(anio);
        ProvinciasLista << prov;
        TerminosLista << term;
        gCodParcelas2 << parc;
        auto* it = new QListWidgetItem(QString::number(anio) + " " + nombres.value(clave) + " " + parc + " " +
                                       mdlValores::Nz(rs["DATO1"].Value()));
        // Links the row to its key in the parallel lists; lstParcelas_ItemCheck reads it back when
        // the tick changes.
        it->setData(Qt::UserRole, i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // Any nonzero value counts as marked. The state is set before the item joins the list,
        // when it cannot yet raise itemChanged.
        it->setCheckState(mdlValores::NzNum(rs["MARCA"].Value()) != 0 ? Qt::Checked : Qt::Unchecked);
        lstParcelas->addItem(it);
        ++i;
        rs.MoveNext();
    }
    rs.Close();
}

void frmParcMed::lstParcelas_ItemCheck(QListWidgetItem* item)
{
    if (LlenandoLista || !item || lstParcelas->count() == 0) return;
    const int i = item->data(Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(AniosLista.size())) return;
    try {
        // Each tick is written at once, so saving the group later reads the marks from the table
        // and not from the list.
        mdlParcelas::MarcaParcela(*BDr, ProvinciasLista[i], TerminosLista[i], AniosLista[static_cast<size_t>(i)],
                                  gCodParcelas2.value(i), item->checkState() == Qt::Checked ? 1 : 0);
    } catch (const ErrorBD& e) {
        MuestraError("No se ha podido marcar la parcela: " + e.descripcion);
    }
}

void frmParcMed::cmdMarcaTodas_Click(int i)
{
    if (ui::MsgBox(QString("¿") + (i == 1 ? "Marcar" : "Desmarcar") + " todas en lista?", ui::vbQuestion | ui::vbYesNo) !=
        ui::vbYes)
        return;
    ui::PunteroEspera puntero;
    // one write for the whole list, so that long lists are marked quickly
    try {
        // Each setCheckState that changes an item raises itemChanged, and lstParcelas_ItemCheck
        // writes that mark inside this transaction. LlenandoLista must therefore be off here.
        // Items already in the wanted state raise nothing and cause no write.
        TransaccionBD t(*BDr);
        for (int k = 0; k < lstParcelas->count(); ++k)
            lstParcelas->item(k)->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
        t.Confirma();
    } catch (const ErrorBD& e) {
        MuestraError("No se han podido marcar las parcelas: " + e.descripcion);
        ActualizaLista();   // the ticks show the marks as they are stored
    }
}

void frmParcMed::cmdMarcaCriterio_Click(int i, const QString& modo)
{
    if (txtIdentificacion2->text().isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral("PARMED02"), ui::vbExclamation);
        return;
    }
    // The criterion is a pair of field and value: CODTERMINO with the code of the municipality, or
    // a column such as "DATO3" with the text shown in cmbCriterio.
    if (ModoCriterio == 1) {
        CampoCriterio = QStringLiteral("CODTERMINO");
        ValorCriterio = CodTermino;
    } else {
        CampoCriterio = "DATO" + QString::number(cmbDatParc->currentData().toInt());
        ValorCriterio = cmbCriterio->currentText();
    }
    try {
        // The update works on the table by province, campaign and criterion, and does not go row
        // by row through the list. It covers the one campaign in AnioMarcado, so in a group of
        // several campaigns it is repeated for each one chosen in the toolbar.
        mdlParcelas::MarcaParcelas(*BDr, modo, CodProvincia, {}, AnioMarcado, CampoCriterio, ValorCriterio, {},
                                   i == 1 ? 1 : 0);
    } catch (const ErrorBD& e) {
        MuestraError("No se han podido marcar las parcelas: " + e.descripcion);
    }
    // The table was changed behind the list, so the ticks are read again, also after an error.
    ActualizaLista();
}

void frmParcMed::HabilitaMarcado(bool habilitado)
{
    // Disabling a container also disables what it holds, and enabling it leaves disabled a child
    // that was switched off by itself, such as cmbProvincias in a group of one province.
    for (QWidget* w : {static_cast<QWidget*>(fraOpcion), static_cast<QWidget*>(fraCriterio[1]),
                       static_cast<QWidget*>(fraCriterio[2]), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(Toolbar1)})
        w->setEnabled(habilitado);
    mnuArchivo->setEnabled(habilitado);
    // The action is the title of the menu in the bar; the menu and its title are switched
    // together.
    mnuArchivo->menuAction()->setEnabled(habilitado);
    mnuCalcular->setEnabled(habilitado);
}

// ---------------------------------------------------------------------------- commands

void frmParcMed::Nueva_Click(bool abrir)
{
    // a save that did not go through (the user was told why) is put to the user: "No" keeps the
    // group on show as typed, nothing written either way
    if (HayGrupoActual() && !GrupoGuardado() && PreguntaGuardar(true) == 1 && !GuardaGrupo()
        && ui::MsgBox(QStringLiteral("No se ha guardado la configuración de la parcela media.\r\r¿Dejarla sin "
                                     "guardar? Lo guardado queda como estaba."),
                      ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2)
               != ui::vbYes)
        return;
    (abrir ? mnuAbrir : mnuNueva)->trigger();
}

void frmParcMed::Guardar_Click()
{
    if (!HayGrupoActual()) {
        ui::MsgBox("No hay parcela media seleccionada ");
        return;
    }
    // With false there is no question, only the checks, so the answer here is 1 or -1; in the
    // second case the user has already been told what is wrong.
    if (PreguntaGuardar(false) == 1) GuardaGrupo();
}

// What a saving of the group on show writes: its head and its members (every marked
// parcel-campaign). Empty when the marks cannot be read.
QString frmParcMed::ConfiguracionMostrada() const
{
    if (!BDr) return {};
    QStringList partes{lblNCodigo->text().trimmed(), txtIdentificacion2->text().trimmed(), CodProvMedia,
                       QString::number(AnioMedia), txtMinParcelas2->text().trimmed()};
    try {
        // The fixed order makes two readings of the same marks give the same text, which the
        // comparison in GrupoGuardado depends on.
        Recordset rs =
            BDr->AbreStatic("SELECT CODIGOPT, ANIO FROM D_PARCELAS WHERE MARCA = True ORDER BY CODIGOPT, ANIO");
        for (; !rs.Eof(); rs.MoveNext())
            partes << mdlValores::Nz(rs["CODIGOPT"].Value()) + QLatin1Char('~') + mdlValores::Nz(rs["ANIO"].Value());
    } catch (const ErrorBD&) {
        // An empty result never equals a stored snapshot, so when the marks cannot be read the
        // group counts as unsaved and the user is asked.
        return {};
    }
    // A control character separates the parts so that neighbouring fields cannot run together: "A"
    // with "BC" and "AB" with "C" give different texts.
    return partes.join(QChar(0x1f));
}

// Saves the group on show; what was saved is remembered, so that leaving the window or "Nueva"
// with nothing changed since does not offer to save it again. Afterwards, and after a save
// refused for another user's change, the window shows the group as stored (what this user typed
// and did not get saved stays). False when nothing was written (the user was told why).
bool frmParcMed::GuardaGrupo()
{
    PreparaCalculo();
    // Dropped before the attempt, so that a save that fails leaves the group marked as unsaved.
    configGuardada_.clear();
    const bool guardado = Calculo.GuardaConfiguracion();
    MuestraGrupoGuardado();
    // The snapshot is taken after the window has been refreshed from the stored group; taken
    // earlier, it could differ from what is shown and the group would look changed at once.
    if (guardado) configGuardada_ = ConfiguracionMostrada();
    return !Calculo.NoGuardada;
}

// The head data and the marks of the group as the last save or refusal left them to show.
void frmParcMed::MuestraGrupoGuardado()
{
    // Without anything to show from the last save or refusal, the boxes and the marks stay as they
    // are.
    if (!Calculo.Mostrar.hay) return;
    // Only the description and the minimum have editable boxes here, so other fields of the head
    // are passed over. A null value empties the box.
    for (const auto& [campo, valor] : Calculo.Mostrar.cabecera) {
        const QString texto = valor.isNull() ? QString() : mdlValores::Nz(valor);
        if (campo == QLatin1String("DESCMEDIA")) txtIdentificacion2->setText(texto);
        else if (campo == QLatin1String("MINPARCELAS")) txtMinParcelas2->setText(texto);
    }
    try {
        // The marks are written only when they differ from those to be shown, which avoids a
        // needless update.
        if (Calculo.Marcadas() != Calculo.Mostrar.marcadas) Calculo.MarcaMiembros(Calculo.Mostrar.marcadas);
    } catch (const ErrorBD& e) {
        MuestraError("No se han podido marcar las parcelas del grupo: " + e.descripcion);
    }
    // the ticks as stored, also where the marks already were so: a parcel another user ticked
    // since the list was filled
    ActualizaLista();
}

// Whether the group on show is as it was last saved here.
bool frmParcMed::GrupoGuardado() const
{
    // An empty snapshot means it has not been saved since it came on show, so it is tested first
    // and the marks are not read in that case.
    return !configGuardada_.isEmpty() && ConfiguracionMostrada() == configGuardada_;
}

// Deletes the group on show after asking, with its description as stored; another user's change
// or deletion since it came on show refuses it.
void frmParcMed::Eliminar_Click()
{
    // Without a group on show, the code comes from the configuration panel.
    const QString codigo = HayGrupoActual() ? lblNCodigo->text().trimmed() : txtCodigo->text().trimmed();
    PreparaCalculo();
    // Must follow PreparaCalculo, which sets Codigo from the label of the group on show, and that
    // label may be empty.
    Calculo.Codigo = codigo;
    QString descripcion = txtIdentificacion2->text().trimmed();
    try {
        Recordset rs = BDr->AbreStatic("SELECT DESCMEDIA FROM B_MEDIAS2 WHERE CODMEDIA = " + Texto(codigo) + " ");
        // The stored description replaces the typed one in the question; without a stored record
        // the typed one is used.
        if (!rs.Eof()) descripcion = mdlValores::Nz(rs["DESCMEDIA"].Value());
    } catch (const ErrorBD& e) {
        MuestraError("No se ha podido eliminar la configuración: " + e.descripcion);
        return;
    }
    if (ui::MsgBox("¿Eliminar configuración de la parcela media: \r" + descripcion + " - " + codigo + "?",
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return;
    const int r = Calculo.EliminaGrupo();
    if (r == 0) {
        // nothing was deleted: the group stays on show, as stored now
        MuestraGrupoGuardado();
        return;
    }
    // the deleted group is no longer the one on show: leaving the window or "Nueva" must not
    // offer to write it back
    QuitaGrupoActual();
    SinErrorBD([&] { mdlLeeCombos::LeeMedias(*BDr, lstPM, 0); });
    // Returns to the configuration panel in the "open" mode. The action also clears the marks the
    // deleted group left in the table.
    mnuAbrir->trigger();
}

// Copies the screen into Calculo, which has no access to the boxes. It must be called again before
// every operation, since later changes on screen do not reach Calculo by themselves.
void frmParcMed::PreparaCalculo()
{
    Calculo.BDr = BDr;
    Calculo.AnioMedia = AnioMedia;
    Calculo.CodProvMedia = CodProvMedia;
    Calculo.ModoAnio = ModoAnio;
    Calculo.ModoZona = ModoZona;
    Calculo.Codigo = lblNCodigo->text().trimmed();
    Calculo.Identificacion1 = txtIdentificacion1->text().trimmed();
    Calculo.Identificacion2 = txtIdentificacion2->text().trimmed();
    Calculo.MinParcelas2 = txtMinParcelas2->text();
    // A combo box without a selection has index -1, which is passed as 0, the first interval.
    Calculo.Intervalo = std::max(cmbIntervalo->currentIndex(), 0);
}

void frmParcMed::Calcular_Click()
{
    if (lstParcelas->count() == 0) {
        ui::MsgBox("No hay parcelas seleccionadas");
        return;
    }
    if (!ValorTecleado::CompruebaCaja(txtMinParcelas2)) return;
    PreparaCalculo();
    // The first description comes from the configuration panel and may be empty; the one in the
    // marking area then takes its place.
    if (Calculo.Identificacion1.isEmpty()) Calculo.Identificacion1 = Calculo.Identificacion2;
    tipoEnCurso_ = 0;
    cancelaPedido_ = false;
    // The upper limit is at least 1, because a QProgressBar with the range 0 to 0 shows an endless
    // busy bar instead of progress.
    barProgreso->setRange(0, std::max(gNumTipos.Muestreo, 1));
    barProgreso->setValue(0);
    Calculo.MuestraPanel = [this](bool v) {
        MuestraPanel(pctMedia, v);
    };
    // Each sampling type announced moves the bar one step, so the bar counts types and not
    // parcels.
    Calculo.MuestraTipo = [this](const QString& t) {
        lblMuestreo->setText(t);
        barProgreso->setValue(++tipoEnCurso_);
    };
    // Processing events repaints the panel and also lets the click on Cancelar through. User input
    // is therefore handled in the middle of the computation, which is why the controls are
    // disabled below and calculando_ is set.
    Calculo.Repinta = [] { QApplication::processEvents(); };
    Calculo.Cancelado = [this] { return cancelaPedido_; };
    HabilitaMarcado(false);
    calculando_ = true;
    Calculo.ElaboraParcelaMedia();
    calculando_ = false;
    HabilitaMarcado(true);
    // Tells the caller of Mostrar that a computation was run; it is set however that computation
    // ended.
    Resultado = 1;
}

// Returns 0 when the user does not want to save, -1 when the description is empty or the minimum
// is not valid, with the user already told, and 1 when the save can go ahead. It writes nothing
// itself.
int frmParcMed::PreguntaGuardar(bool preguntar)
{
    if (preguntar && ui::MsgBox("¿Guardar configuración de la parcela media actual?", ui::vbQuestion | ui::vbYesNo) ==
                         ui::vbNo)
        return 0;
    if (txtIdentificacion2->text().trimmed().isEmpty()) {
        ui::MsgBox(mdlStdModulo::LeeLiteral("PARMED01"), ui::vbExclamation);
        return -1;
    }
    if (!ValorTecleado::CompruebaCaja(txtMinParcelas2)) return -1;
    return 1;
}

bool frmParcMed::PuedeCerrar()
{
    if (calculando_) return false;   // the progress panel's Cancelar stops the computation first
    // The decision to leave is taken once. Closing passes through here twice, from closeEvent and
    // again from the reject that QDialog::closeEvent calls, and without this the user would be
    // asked twice.
    if (cerrando_) return true;
    if (HayGrupoActual() && !GrupoGuardado()) {
        const int r = PreguntaGuardar(true);
        // Data that cannot be saved keeps the window open to be corrected. An answer of 0 passes
        // on and leaves without saving.
        if (r == -1) return false;
        // a save that did not go through (the user was told why) is put to the user: "No" keeps
        // the window with the group as typed, nothing written either way
        if (r == 1 && !GuardaGrupo()
            && !ui::SalirSinGuardar(QStringLiteral("No se ha guardado la configuración de la parcela media.")))
            return false;
    }
    cerrando_ = true;
    return true;
}

void frmParcMed::closeEvent(QCloseEvent* e)
{
    if (!PuedeCerrar()) {
        // Ignoring the event is what keeps the window open.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
    // Ends the modal loop with a fixed code; the outcome of the window travels in Resultado
    // instead.
    done(QDialog::Rejected);
}

// The Escape key arrives here without a close event, so the same checks are needed as in
// closeEvent.
void frmParcMed::reject()
{
    if (!PuedeCerrar()) return;
    QDialog::reject();
}

bool frmParcMed::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(ev);
        if (obj == lstPM && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            lstPM_DblClick();
            // The key is consumed, so that Enter on the list does not go on to press a default
            // button of the dialog as well.
            return true;
        }
        auto* caja = qobject_cast<QLineEdit*>(obj);
        if (!caja) return QDialog::eventFilter(obj, ev);
        // Only the two minimum boxes have their keys judged by ValorTecleado. The code and
        // description boxes go on to the base class, as their filter was installed by
        // FiltraEntrada.
        if (caja == txtMinParcelas1 || caja == txtMinParcelas2) return ValorTecleado::FiltraEvento(caja, tecla);
    }
    return QDialog::eventFilter(obj, ev);
}
