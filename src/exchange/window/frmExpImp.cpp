#include "exchange/window/frmExpImp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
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
#include "core/ui/Prompts.h"
#include "core/ui/PunteroEspera.h"
#include "lists/mdlLeeCombos.h"
#include "startup/mdlActAlgod.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;

frmExpImp::frmExpImp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExpImp"));
    setWindowTitle(QStringLiteral("-"));
    // closes only through its own buttons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(ui::Px(15360), ui::Px(11040));
    CreaControles();
}

frmExpImp::~frmExpImp() = default;

void frmExpImp::CreaControles()
{
    using namespace ui;
    fraExpotar = Crea<QGroupBox>(this, QStringLiteral("fraExpotar"), 120, 60, 15060, 5520);
    fraExpotar->setTitle(QStringLiteral("Seleccion de Parcelas "));
    QWidget* f = fraExpotar;
    lblAnios = Etiqueta(f, QStringLiteral("lblAnios"), QString(), 240, 330, 1380, 225);
    lblAnio = Etiqueta(f, QStringLiteral("lblAnio"), QString(), 1680, 330, 1500, 225);
    QFont negrita = lblAnio->font();
    negrita.setBold(true);
    lblAnio->setFont(negrita);
    const char* criterios[] = {"Todas ", "Por Términos", "Por otros criterios"};
    for (int i = 0; i < 3; ++i) {
        optCriterio[size_t(i)] = Crea<QRadioButton>(f, QStringLiteral("optCriterio_%1").arg(i), 3360 + i * 2700, 300,
                                                    2600, 285, QString::fromUtf8(criterios[i]));
        connect(optCriterio[size_t(i)], &QRadioButton::clicked, this, [this, i] { optCriterio_Click(i); });
        fraCriterio[size_t(i)] = Crea<QFrame>(f, QStringLiteral("fraCriterio_%1").arg(i), 240, 690, 14580, 495);
        fraCriterio[size_t(i)]->hide();
    }
    QFrame* c1 = fraCriterio[1];
    Etiqueta(c1, QStringLiteral("lblProvincia"), QStringLiteral("Provincia: "), 0, 90, 900, 225);
    cmbProvincias = Crea<QComboBox>(c1, QStringLiteral("cmbProvincias"), 960, 30, 3600, 315);
    Etiqueta(c1, QStringLiteral("lblTermino"), QStringLiteral("Término"), 4800, 90, 900, 225);
    cmbTerminos = Crea<QComboBox>(c1, QStringLiteral("cmbTerminos"), 5760, 30, 4200, 315);
    QFrame* c2 = fraCriterio[2];
    Etiqueta(c2, QStringLiteral("lblDatParc"), QStringLiteral("Dato parcela:"), 0, 90, 1320, 225);
    cmbDatParc = Crea<QComboBox>(c2, QStringLiteral("cmbDatParc"), 1380, 30, 4200, 315);
    lblCriterio3 = Etiqueta(c2, QStringLiteral("lblCriterio_3"), QStringLiteral("Criterio búsqueda:"), 5760, 90, 1800, 225);
    cmbCriterio = Crea<QComboBox>(c2, QStringLiteral("cmbCriterio"), 7620, 30, 4800, 315);
    // each criterion's row lays out: its captions read whole, each before its combo
    for (QFrame* c : {c1, c2}) {
        auto* fila = new QHBoxLayout(c);
        fila->setContentsMargins(0, 0, 0, 0);
        QMap<int, QWidget*> porLugar;
        for (QWidget* w : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) porLugar[w->x()] = w;
        for (QWidget* w : porLugar) {
            if (auto* e = qobject_cast<QLabel*>(w)) e->setMinimumWidth(ui::AnchoTexto(e));
            else w->setMinimumWidth(w->width());
            fila->addWidget(w);
        }
        fila->addStretch();
    }
    connect(cmbProvincias, &QComboBox::activated, this, [this] { cmbProvincias_Click(); });
    connect(cmbTerminos, &QComboBox::activated, this, [this] { cmbTerminos_Click(); });
    connect(cmbDatParc, &QComboBox::activated, this, [this] { cmbDatParc_Click(); });
    connect(cmbCriterio, &QComboBox::activated, this, [this] { cmbCriterio_Click(); });

    lblEncontradas = Etiqueta(f, QStringLiteral("lblEncontradas"), QStringLiteral("Parcelas encontradas"), 240, 1260,
                              6600, 225);
    lstParcelas = Crea<QListWidget>(f, QStringLiteral("lstParcelas"), 240, 1500, 6600, 3840);
    connect(lstParcelas, &QListWidget::itemDoubleClicked, this, [this] { cmdAdd_Click(); });
    cmdAdd = Boton(f, QStringLiteral("cmdAdd"), QStringLiteral("Añadir a selección"), 6960, 1800, 1920, 375);
    cmdAddTodos = Boton(f, QStringLiteral("cmdAddTodos"), QStringLiteral("Seleccionar todas"), 6960, 2280, 1920, 375);
    cmdDel = Boton(f, QStringLiteral("cmdDel"), QStringLiteral("Eliminar de selección"), 6960, 3120, 1920, 375);
    cmdDelTodos =
        Boton(f, QStringLiteral("cmdDelTodos"), QStringLiteral("Eliminar Todas de selección"), 6960, 3600, 1920, 375);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdAddTodos, &QPushButton::clicked, this, [this] { cmdAddTodos_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdDelTodos, &QPushButton::clicked, this, [this] { cmdDelTodos_Click(); });
    lblSeleccionadas = Etiqueta(f, QStringLiteral("lblSeleccionadas"), QStringLiteral("Parcelas seleccionadas"), 9000,
                                1260, 5820, 225);
    lblSeleccionadas->setAutoFillBackground(true);
    lstSelecc = Crea<QListWidget>(f, QStringLiteral("lstSelecc"), 9000, 1500, 5820, 3840);
    // the four buttons between the lists as wide as their longest text; the selection list
    // gives up what they need
    {
        int ancho = 0;
        for (QPushButton* b : {cmdAdd, cmdAddTodos, cmdDel, cmdDelTodos}) ancho = std::max(ancho, b->sizeHint().width());
        const int x = lstParcelas->geometry().right() + 1 + Px(120);
        for (QPushButton* b : {cmdAdd, cmdAddTodos, cmdDel, cmdDelTodos}) b->setGeometry(x, b->y(), ancho, b->height());
        const int izq = x + ancho + Px(120);
        const int der = lstSelecc->geometry().right();
        for (QWidget* w : {static_cast<QWidget*>(lblSeleccionadas), static_cast<QWidget*>(lstSelecc)})
            w->setGeometry(izq, w->y(), std::max(Px(2400), der - izq + 1), w->height());
    }

    for (int i = 0; i < 3; ++i) {
        fraModo[size_t(i)] = Crea<QGroupBox>(this, QStringLiteral("fraModo_%1").arg(i), 120, 5700, 15060, 2460);
        fraModo[size_t(i)]->hide();
    }
    CreaBandaExportacion();
    CreaBandaImpresion();

    cmdAyuda = Boton(this, QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"), 12480, 8400, 1260, 375);
    cmdCancelar = Boton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Salir"), 13860, 8400, 1260, 375);
    connect(cmdAyuda, &QPushButton::clicked, this, [this] { cmdAyuda_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    cmdDummy = Boton(this, QStringLiteral("cmdDummy"), QString(), 0, 0, 15, 15);
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);

    fraAviso = Crea<QFrame>(this, QStringLiteral("fraAviso"), 4200, 3600, 6900, 900);
    fraAviso->setFrameShape(QFrame::Box);
    fraAviso->setAutoFillBackground(true);
    Etiqueta(fraAviso, QStringLiteral("lblAviso"), QStringLiteral("Preparando  Base de datos. Un momento por favor..."),
             240, 330, 6420, 255);
    fraAviso->hide();
}

// The export band and the Rorudiz band, with their controls as the export modes use them.
void frmExpImp::CreaBandaExportacion()
{
    using namespace ui;
    QGroupBox* e = fraModo[0];
    chkAgendayCE = Crea<QCheckBox>(e, QStringLiteral("chkAgendayCE"), 240, 300, 5400, 255,
                                   QStringLiteral("Exportar Cuadernos Expl. relacionados y Agenda"));
    chkMaquinaria = Crea<QCheckBox>(e, QStringLiteral("chkMaquinaria"), 240, 600, 5400, 255,
                                    QStringLiteral("Exportar Maquinaria y revisiones maquinaria"));
    chkListasyMA = Crea<QCheckBox>(e, QStringLiteral("chkListasyMA"), 240, 900, 5400, 255,
                                   QStringLiteral("Exportar Listas, Productos y M. Activas"));
    chkListasyMA->setChecked(true);
    chkClima = Crea<QCheckBox>(e, QStringLiteral("chkClima"), 240, 1200, 5400, 255,
                               QStringLiteral("Exportar datos Climáticos de la campaña"));
    cmdConfigEmail = Boton(e, QStringLiteral("cmdConfigEmail"), QStringLiteral("Remitente"), 6000, 300, 1500, 375);
    cmdTerminar1 = Boton(e, QStringLiteral("cmdTerminar_1"), QStringLiteral("Exportar"), 6000, 705, 1500, 375);
    cmdMultiExpVESO =
        Boton(e, QStringLiteral("cmdMultiExpVESO"), QStringLiteral("Exportar/Enviar parcelas VESO"), 7620, 705, 2700, 375);
    cmdMultiExpVESO->hide();
    QGroupBox* r = fraModo[2];
    cmdExpRorudiz = Boton(r, QStringLiteral("cmdExpRorudiz"), QStringLiteral("Exportar"), 240, 300, 1500, 375);
    cmdRemitente = Boton(r, QStringLiteral("cmdRemitente"), QStringLiteral("Remitente"), 1860, 300, 1500, 375);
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
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::Ejecuta(*this);
    // the window's work arrays are given up with it
    gCodParcelas2.clear();
    gNomParcelas2.clear();
}

void frmExpImp::Form_Load()
{
    primeraActivacion_ = true;
    lblAnios->setText(gTxtCampaniaCorto);
    {
        const QIcon icono = mdlRecursos::Icono(QStringLiteral("I") + gCultivo);
        if (!icono.isNull()) setWindowIcon(icono);
    }
    IniciaCampania();
    ui::PonGeometria(fraModo[2], 120, 5700, 15060, 2460);
    if (Modo == QLatin1String("Exportar")) {
        fraExpotar->setTitle(fraExpotar->title() + QStringLiteral("a Exportar"));
        setWindowTitle(QStringLiteral(" ") + Modo + QStringLiteral(" Datos Parcelas Año") + NomCampania);
        fraModo[TablaFicha == QLatin1String("Rorudiz") ? 2 : 0]->show();
    } else if (Modo == QLatin1String("Imprimir")) {
        CargaImpresion();
    }
    lblAnio->setText(NomCampania);
    ui::AjustaAncho(lblAnios);
    ui::AjustaAncho(lblAnio);
    optCriterio[0]->setText(QStringLiteral("Todas ") + NomCampania);

    if (BDie) {
        try {
            mdlLeeCombos::LeeProvinciasParcelas(*BDie, cmbProvincias, AnioCampania, true, false, 0);
        } catch (const ErrorBD& e) {
            ui::MsgBox(QStringLiteral("No se han podido leer las provincias de las parcelas.\n") + e.descripcion,
                       ui::vbExclamation);
        }
        SeleccionaProvTermIni(Provincia, Termino);
        if (lstParcelas->count() > 0) lstParcelas->setCurrentRow(0);
        try {
            mdlLeeCombos::LeeCamposFicha(gBDAux(), cmbDatParc, true, QStringLiteral("X_PARCELAS"),
                                         QStringLiteral("CAMPOEXPORTA"), QString());
        } catch (const ErrorBD&) {
            cmbDatParc->clear();
        }
    }
    if (ModoVESO()) {
        // the network export works on the datum that holds the network code, province by province
        cmdMultiExpVESO->show();
        ui::PonGeometria(cmdMultiExpVESO, 7620, 705, 2700, 375);
        // as wide as its caption needs at this font
        cmdMultiExpVESO->resize(qMax(cmdMultiExpVESO->width(), cmdMultiExpVESO->sizeHint().width() + 8),
                                cmdMultiExpVESO->height());
        const int numVESO = int(mdlValores::Val(gDatoCodigoVESO.mid(4)));
        for (int i = 0; i < cmbDatParc->count(); ++i) {
            if (cmbDatParc->itemData(i).toInt() == numVESO) {
                cmbDatParc->setCurrentIndex(i);
                break;
            }
        }
    }
    optCriterio[size_t(CriterioActual)]->setChecked(false);
    fraCriterio[size_t(CriterioActual)]->hide();
    CriterioActual = 1;
    optCriterio[2]->setChecked(true);
    optCriterio_Click(2);
    lstSelecc->clear();
    colSelecc.clear();
    QApplication::processEvents();
}

void frmExpImp::Form_Activate()
{
    QApplication::processEvents();
    fraAviso->show();
    fraAviso->raise();
    QApplication::processEvents();
    {
        ui::PunteroEspera espera;
        if (!gAlgodonActualizado) {
            if (gCultivo == QLatin1String("Algodon") && BDie) mdlActAlgod::ActualizaMuestreosF(*BDie, 0);
            gAlgodonActualizado = true;
        }
    }
    fraAviso->hide();
    if (primeraActivacion_ && ModoVESO()) {
        // the criterion stays on the network datum; only the network export changes the province
        for (QRadioButton* o : optCriterio) o->setEnabled(false);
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
    if (Modo != QLatin1String("Imprimir") || !pctImp) return;
    const int ancho = std::max(1, width() - 2);
    pctImp->resize(ancho, int(ancho * 1.5));
    fraCtrlPrev->setGeometry(width() - fraCtrlPrev->width(), 0, fraCtrlPrev->width(), height());
    // the up-down control runs from the top to just above the close button
    const int altoTwips = height() * ui::kTwipsPorPixel - ui::kTwipsPorPixel * cmdCerrar->height() - 30;
    UpDown1->setGeometry(UpDown1->x(), UpDown1->y(), UpDown1->width(), std::max(1, altoTwips / ui::kTwipsPorPixel));
}

void frmExpImp::cmdAyuda_Click()
{
    cmdDummy->setFocus();
    if (Modo == QLatin1String("Exportar")) {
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
    if (imprimiendo_) detener_ = true;
    done(QDialog::Rejected);
}

void frmExpImp::closeEvent(QCloseEvent* e)
{
    // a run in progress stops before the window goes
    if (imprimiendo_) detener_ = true;
    QDialog::closeEvent(e);
}
