// Print options panel of the notebook window and its preview.
#include "notebook/print/fraOpImpCuaderno.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>

#include "core/BDatos.h"
#include "core/ErrorBD.h"
#include "core/Recordset.h"
#include "core/mdlConfig.h"
#include "core/mdlSQL.h"
#include "core/mdlStdModulo.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Impresoras.h"
#include "core/print/Superficie.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "notebook/mdlCuaderno.h"
#include "notebook/print/DocumentoCuaderno.h"
#include "notebook/print/mdlFichasCuaderno.h"
#include "core/ui/CajaFecha.h"
#include "core/ui/PunteroEspera.h"

using namespace mdlVariables;

namespace {

// Sizes of the preview pictures in millimetres (16000 x 9305 twips the sheets, 11715 x 16000
// twips the cover) and the width the pages take in the document.
constexpr double kAnchoFicha = 282.2, kAltoFicha = 164.1;
constexpr double kAnchoPortada = 206.6, kAltoPortada = 282.2;
constexpr double kAnchoEnDocumento = 170.0;
// Resolution of the pages of the document.
constexpr double kPppDocumento = 150.0;

// Panel geometry in twips.
constexpr int kAnchoPanel = 5400, kAltoPanel = 9240;
constexpr int kAltoFrame3 = kAltoPanel - 345 - 1800;
constexpr int kAltoBoton = 375;
constexpr int kTopBotones = kAltoFrame3 - 120 - kAltoBoton;
constexpr int kAltoOpciones = kTopBotones - 60 - 60;
constexpr int kAltoFila = 270;

QString AyudaLiteral(const char* clave, const char* siNo)
{
    const QString t = mdlStdModulo::LeeLiteral(QString::fromLatin1(clave));
    return t.isEmpty() ? QString::fromUtf8(siNo) : t;
}

}   // namespace

fraOpImpCuaderno::fraOpImpCuaderno(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraOpImpCuaderno"));
    setAutoFillBackground(true);

    fraOpImp = ui::Crea<QFrame>(this, QStringLiteral("fraOpImp"), 120, 60, kAnchoPanel, kAltoPanel);
    fraOpImp->setAutoFillBackground(true);
    fraOpImp->setStyleSheet(QStringLiteral("QFrame#fraOpImp { background-color: rgb(0, 0, 128); }"));
    lblOpImp = ui::Etiqueta(fraOpImp, QStringLiteral("lblOpImp"), QString(), 120, 60, kAnchoPanel - 600, 285);
    lblOpImp->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    cmdOpImpSalirp = ui::Boton(fraOpImp, QStringLiteral("cmdOpImpSalirp"), QStringLiteral("X"), kAnchoPanel - 390, 45,
                               300, 300);
    cmdOpImpSalirp->setToolTip(QStringLiteral("Cerrar"));

    fraFechas = ui::Crea<QGroupBox>(fraOpImp, QStringLiteral("fraFechas"), 120, 420, kAnchoPanel - 240, 1300);
    fraFechas->setTitle(QStringLiteral("Intervalo fechas"));
    fraFechas->setAutoFillBackground(true);
    ui::Etiqueta(fraFechas, QStringLiteral("lblFecha0"), QStringLiteral("Desde fecha"), 120, 330, 1200, 255);
    ui::Etiqueta(fraFechas, QStringLiteral("lblFecha1"), QStringLiteral("Hasta fecha"), 120, 750, 1200, 255);
    DTP1 = ui::Crea<ui::CajaFecha>(fraFechas, QStringLiteral("DTP1"), 1320, 285, 1500, 330);
    DTP2 = ui::Crea<ui::CajaFecha>(fraFechas, QStringLiteral("DTP2"), 1320, 705, 1500, 330);
    for (QDateEdit* d : {DTP1, DTP2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setDateRange(QDate(1601, 1, 1), QDate(3000, 12, 31));
    }
    lblHlpFechImp = ui::Etiqueta(fraFechas, QStringLiteral("lblHlpFechImp"), QString(), 2940, 285, 2100, 900);
    lblHlpFechImp->setWordWrap(true);

    Frame3 = ui::Crea<QFrame>(fraOpImp, QStringLiteral("Frame3"), 120, 1800, kAnchoPanel - 240, kAltoFrame3);
    Frame3->setAutoFillBackground(true);
    Frame3->setFrameShape(QFrame::StyledPanel);
    fraOpImpPrev1 = ui::Crea<QFrame>(Frame3, QStringLiteral("fraOpImpPrev1"), 60, 60, kAnchoPanel - 360, kAltoOpciones);
    fraOpImpPrev2 = ui::Crea<QFrame>(Frame3, QStringLiteral("fraOpImpPrev2"), 60, 60, kAnchoPanel - 360, kAltoOpciones);

    // Preview mode: covers and one option per sheet.
    cmdPrevPortada0 = ui::Boton(fraOpImpPrev1, QStringLiteral("cmdPrevPortada0"), QStringLiteral(">"), 60, 60, 360, 315);
    lblPrevPort0 = ui::Etiqueta(fraOpImpPrev1, QStringLiteral("lblPrevPort0"),
                                QStringLiteral("Vista previa portada cuaderno explotación."), 480, 90, 4400, 255);
    cmdPrevPortada2 = ui::Boton(fraOpImpPrev1, QStringLiteral("cmdPrevPortada2"), QStringLiteral(">"), 60, 420, 360, 315);
    lblPrevPort2 = ui::Etiqueta(fraOpImpPrev1, QStringLiteral("lblPrevPort2"),
                                QStringLiteral("Vista previa portada-2 cuaderno explotación."), 480, 450, 4400, 255);
    cmdPrevImp = ui::Boton(fraOpImpPrev1, QStringLiteral("cmdPrevImp"), QStringLiteral(">"), 60, 840, 360, 315);
    cmdPrevImp->setToolTip(QStringLiteral("Pulsar para ver la ficha"));
    cmdPrevImp->setCursor(Qt::PointingHandCursor);
    lblHlpImp1 = ui::Etiqueta(fraOpImpPrev1, QStringLiteral("lblHlpImp1"), QString(), 60, kAltoOpciones - 300 - 600,
                              kAnchoPanel - 480, 600);
    lblHlpImp1->setWordWrap(true);

    // Print mode: covers, all or the ticked sheets.
    chkPortada1 = ui::Crea<QCheckBox>(fraOpImpPrev2, QStringLiteral("chkPortada1"), 60, 60, 4800, 255);
    chkPortada1->setText(QStringLiteral("Imprimir portada cuaderno explotación."));
    chkPortada2 = ui::Crea<QCheckBox>(fraOpImpPrev2, QStringLiteral("chkPortada2"), 60, 360, 4800, 255);
    chkPortada2->setText(QStringLiteral("Imprimir portada-2 cuaderno explotación."));
    optSelFicha0 = ui::Crea<QRadioButton>(fraOpImpPrev2, QStringLiteral("optSelFicha0"), 60, 720, 4800, 255);
    optSelFicha0->setText(QStringLiteral("Imprimir todas las fichas."));
    optSelFicha1 = ui::Crea<QRadioButton>(fraOpImpPrev2, QStringLiteral("optSelFicha1"), 60, 1020, 4800, 255);
    optSelFicha1->setText(QStringLiteral("Imprimir sólo las fichas seleccionadas..."));
    lblHlpImp2 = ui::Etiqueta(fraOpImpPrev2, QStringLiteral("lblHlpImp2"), QString(), 60, kAltoOpciones - 300 - 600,
                              kAnchoPanel - 480, 600);
    lblHlpImp2->setWordWrap(true);

    cmdImp = ui::Boton(Frame3, QStringLiteral("cmdImp"), QStringLiteral("Imprimir"), 120, kTopBotones, 1500, kAltoBoton);
    cmdImpDoc = ui::Boton(Frame3, QStringLiteral("cmdImpDoc"), QStringLiteral("Imprimir en .odt"), 1700, kTopBotones,
                          1700, kAltoBoton);
    cmdImpDoc->setToolTip(QStringLiteral("Exportar a documento de texto (.odt)"));
    cmdOpImpSalir = ui::Boton(Frame3, QStringLiteral("cmdOpImpSalir"), QStringLiteral("Cancelar"), 3480, kTopBotones,
                              1380, kAltoBoton);

    // Preview picture and its buttons.
    scrPrev = new QScrollArea(this);
    scrPrev->setObjectName(QStringLiteral("scrPrev"));
    scrPrev->setWidgetResizable(false);
    pctPrev = new VistaPrevia;
    pctPrev->setObjectName(QStringLiteral("pctPrev"));
    scrPrev->setWidget(pctPrev);
    cmdRePag = new QPushButton(QStringLiteral("Página Anterior"), this);
    cmdRePag->setObjectName(QStringLiteral("cmdRePag"));
    cmdAvPag = new QPushButton(QStringLiteral("Pág Siguiente"), this);
    cmdAvPag->setObjectName(QStringLiteral("cmdAvPag"));
    txtPag = new QLabel(this);
    txtPag->setObjectName(QStringLiteral("txtPag"));
    txtPag->setAlignment(Qt::AlignCenter);
    cmdCerrarPrv = new QPushButton(QStringLiteral("Cerrar vista previa"), this);
    cmdCerrarPrv->setObjectName(QStringLiteral("cmdCerrarPrv"));
    cmdClosePrevPort = new QPushButton(QStringLiteral("Cerrar vista previa"), this);
    cmdClosePrevPort->setObjectName(QStringLiteral("cmdClosePrevPort"));

    connect(cmdOpImpSalirp, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdOpImpSalir_Click);
    connect(cmdOpImpSalir, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdOpImpSalir_Click);
    connect(cmdImp, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdImp_Click);
    connect(cmdImpDoc, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdImpDoc_Click);
    connect(cmdPrevImp, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdPrevImp_Click);
    connect(cmdCerrarPrv, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdCerrarPrv_Click);
    connect(cmdClosePrevPort, &QPushButton::clicked, this, &fraOpImpCuaderno::cmdClosePrevPort_Click);
    connect(cmdPrevPortada0, &QPushButton::clicked, this, [this] { ComandoPortada(0); });
    connect(cmdPrevPortada2, &QPushButton::clicked, this, [this] { ComandoPortada(2); });
    connect(chkPortada1, &QCheckBox::clicked, this, [this] { chkPortada_Click(1); });
    connect(chkPortada2, &QCheckBox::clicked, this, [this] { chkPortada_Click(2); });
    connect(optSelFicha0, &QRadioButton::clicked, this, [this] { optSelFicha_Click(0); });
    connect(optSelFicha1, &QRadioButton::clicked, this, [this] { optSelFicha_Click(1); });
    connect(cmdRePag, &QPushButton::clicked, this, &fraOpImpCuaderno::PaginaAnterior);
    connect(cmdAvPag, &QPushButton::clicked, this, &fraOpImpCuaderno::PaginaSiguiente);
    // Esc closes what is open on top: the sheet preview, the cover preview, then the panel.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] {
        if (vistaFichas_) cmdCerrarPrv_Click();
        else if (vistaPortada_) cmdClosePrevPort_Click();
        else if (!fraOpImp->isHidden()) cmdOpImpSalir_Click();
    });
    auto* rePag = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    rePag->setContext(Qt::WidgetWithChildrenShortcut);
    connect(rePag, &QShortcut::activated, this, &fraOpImpCuaderno::PaginaAnterior);
    auto* avPag = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    avPag->setContext(Qt::WidgetWithChildrenShortcut);
    connect(avPag, &QShortcut::activated, this, &fraOpImpCuaderno::PaginaSiguiente);

    impresion_.rotulo = [this](const QString& t) { emit rotulo(t); };
    impresion_.setLogo({});
    fraOpImp->hide();
    MuestraVistaFichas(false);
    MuestraVistaPortada(false);
    hide();
}

fraOpImpCuaderno::~fraOpImpCuaderno() = default;

// ---------------------------------------------------------------- what the window tells

void fraOpImpCuaderno::setBD(BDatos* bd) { impresion_.setBD(bd); }

void fraOpImpCuaderno::setCuaderno(const QString& codigo, int anio, int ciclo)
{
    impresion_.setCuaderno(codigo, anio, ciclo);
    numParcelas_ = -1;
    if (impresion_.BD() && impresion_.Orden().isEmpty())
        impresion_.setOrden(ImpresionCuaderno::LeeOrdenVersion(*impresion_.BD()));
}

void fraOpImpCuaderno::setOrden(const QString& orden) { impresion_.setOrden(orden); }
void fraOpImpCuaderno::setCabecera(const QMap<int, QString>& campos) { impresion_.setCabecera(campos); }
void fraOpImpCuaderno::setLogo(const QImage& logo) { impresion_.setLogo(logo); }

// ---------------------------------------------------------------- set-up and checks

void fraOpImpCuaderno::PreparaOpcionesImpresion()
{
    for (auto* o : optFicha) delete o;
    for (auto* c : chkFicha) delete c;
    optFicha.assign(1, nullptr);
    chkFicha.assign(1, nullptr);
    impresion_.LeeListaFichas();
    impresion_.LeeReferenciasCE();
    const bool arroz = gCultivo == QLatin1String("Arroz");
    const int topOpt = arroz ? 840 : 480;
    const int topChk = 1380;
    for (int i = 1; i <= impresion_.CodFichas().size(); ++i) {
        const QString titulo = impresion_.TitulosFichas()[i - 1];
        auto* o = ui::Crea<QRadioButton>(fraOpImpPrev1, QStringLiteral("optFicha%1").arg(i), 480,
                                         topOpt + (i - 1) * kAltoFila, kAnchoPanel - 720, 255);
        o->setText(titulo);
        o->setToolTip(titulo);
        o->show();
        connect(o, &QRadioButton::clicked, this, [this, i] { optFicha_Click(i); });
        optFicha.push_back(o);
        auto* c = ui::Crea<QCheckBox>(fraOpImpPrev2, QStringLiteral("chkFicha%1").arg(i), 360,
                                      topChk + (i - 1) * kAltoFila, kAnchoPanel - 600, 255);
        c->setText(titulo);
        c->setToolTip(titulo);
        c->show();
        chkFicha.push_back(c);
    }
    if (optFicha.size() > 1) {
        optFicha[1]->setChecked(true);
        optFicha_Click(1);
    }
    if (gCultivo == QLatin1String("Horticolas") && optFicha.size() > 3) optFicha[3]->setEnabled(false);
    cmdPrevImp->setEnabled(optFicha.size() > 1);
    // The second cover is offered to the rice crop only.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrevPortada2, lblPrevPort2, chkPortada2})
        w->setVisible(arroz);
    (arroz ? optSelFicha1 : optSelFicha0)->setChecked(true);
    optSelFicha_Click(arroz ? 1 : 0);
    lblHlpFechImp->setText(mdlStdModulo::LeeLiteral(QStringLiteral("lblHlpFechImp")));
    lblHlpImp1->setText(AyudaLiteral("lblHlpPrev", "Elija una ficha y pulse el botón de su izquierda para verla."));
    lblHlpImp2->setText(AyudaLiteral("lblHlpImp", "Marque lo que desea imprimir y pulse \"Imprimir\"."));
}

int fraOpImpCuaderno::CompruebaImpresion()
{
    const QString codigo = impresion_.CodCuaderno();
    if (codigo.isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay cuaderno seleccionado"));
        return 0;
    }
    BDatos* bd = impresion_.BD();
    int parcelas = numParcelas_;
    if (parcelas < 0 && bd) {
        // Not told by the window: the notebook's parcels of the campaign shown.
        try {
            Recordset rs = bd->AbreStatic(QStringLiteral("SELECT COUNT(*) AS N FROM D_PARCELAS WHERE DATO") +
                                          QString::number(gNumDatoCuaderno) + QStringLiteral(" = ") +
                                          mdlSQL::Texto(codigo) + QStringLiteral(" AND ANIO = ") +
                                          QString::number(impresion_.Anio()));
            parcelas = rs["N"].toInt();
        } catch (const ErrorBD&) {
            parcelas = 0;
        }
    }
    if (parcelas <= 0) {
        ui::MsgBox(QStringLiteral("No hay parcelas asociadas a este cuaderno"));
        return 0;
    }
    if (!bd) return 0;
    const int anomalias = mdlCuaderno::CompruebaNumParcelas(*bd, QStringLiteral("DATO") + QString::number(gNumDatoCuaderno),
                                                            codigo, impresion_.Ciclo());
    if (anomalias > 0) {
        const int r = ui::MsgBox(mdlStdModulo::LeeLiteral(QStringLiteral("ANOMALIACE1")) + QStringLiteral("\r") +
                                     mdlStdModulo::LeeLiteral(QStringLiteral("SIoNO1")),
                                 ui::vbQuestion | ui::vbYesNo);
        if (r != ui::vbYes) {
            emit cerrarVentana();
            return ui::vbNo;
        }
    }
    return ui::vbYes;
}

// ---------------------------------------------------------------- commands

void fraOpImpCuaderno::MuestraOpcionesImpresion(const QString& modo)
{
    modo_ = modo;
    const bool imp = modo == QLatin1String("Imp");
    lblOpImp->setText((imp ? QStringLiteral("Opciones de impresión   ") : QStringLiteral("Vista previa   ")) +
                      QStringLiteral("Cuaderno Explotación") + QStringLiteral(": ") + impresion_.CodCuaderno());
    fraOpImpPrev2->setVisible(imp);
    cmdImp->setVisible(imp);
    cmdImpDoc->setVisible(imp);
    fraOpImpPrev1->setVisible(!imp);
    cmdOpImpSalir->setText(imp ? QStringLiteral("Cancelar") : QStringLiteral("Cerrar"));
    QDate desde, hasta;
    impresion_.PeriodoCampania(desde, hasta);
    DTP1->setDate(desde);
    DTP2->setDate(hasta);
    MuestraMenus(false);
    fraOpImp->show();
    ColocaPanel();
    show();
    raise();
    setFocus();
}

void fraOpImpCuaderno::ComandoPortada(int indice)
{
    if (impresion_.CodCuaderno().isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay seleccionado ningún cuaderno"));
        return;
    }
    const bool imprimir = indice == 1 || indice == 3;
    if (imprimir && !HayImpresoras(true)) return;
    emit guardaCabecera();
    if (imprimir) {
        int orientacion = 1;
        if (!Impresoras::DialogoImpresora(orientacion)) return;
        QApplication::processEvents();
        ui::PunteroEspera reloj;
        SuperficieImpresora& p = Impresoras::Printer();
        impresion_.unDocumento = false;
        impresion_.ProducePortada(QStringLiteral("Imp"), p);
        impresion_.TerminaImpresora(p);
        return;
    }
    ui::PunteroEspera reloj;
    pctPrev->Cls();
    MuestraMenus(false);
    DimensionaVistaPrevia(QStringLiteral("Portada"));
    impresion_.ProducePortada(QStringLiteral("Prev"), *pctPrev);
    MuestraVistaPortada(true);
}

void fraOpImpCuaderno::ComandoVistaPrevia()
{
    QApplication::processEvents();
    impresion_.paginaPedida = impresion_.paginaDibujada = 1;
    if (CompruebaImpresion() == ui::vbYes) {
        DimensionaVistaPrevia(QStringLiteral("Fichas"));
        MuestraOpcionesImpresion(QStringLiteral("Prev"));
    }
}

void fraOpImpCuaderno::ComandoImprimirFichas()
{
    if (impresion_.CodCuaderno().isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay seleccionado ningún cuaderno"));
        return;
    }
    if (HayImpresoras(true) && CompruebaImpresion() == ui::vbYes) MuestraOpcionesImpresion(QStringLiteral("Imp"));
}

ImpresionCuaderno::Eleccion fraOpImpCuaderno::Eleccion() const
{
    ImpresionCuaderno::Eleccion e;
    e.todas = optSelFicha0->isChecked();
    for (size_t i = 1; i < chkFicha.size(); ++i)
        if (chkFicha[i]->isChecked()) e.marcadas << static_cast<int>(i);
    for (size_t i = 1; i < optFicha.size(); ++i)
        if (optFicha[i]->isChecked()) e.unaFicha = static_cast<int>(i);
    return e;
}

bool fraOpImpCuaderno::PortadaMarcada() const
{
    return chkPortada1->isChecked() || (!chkPortada2->isHidden() && chkPortada2->isChecked());
}

void fraOpImpCuaderno::cmdImp_Click()
{
    if (!HayImpresoras(true)) return;
    int orientacion = 2;
    // A cancelled printer dialog prints nothing.
    if (!Impresoras::DialogoImpresora(orientacion)) return;
    QApplication::processEvents();
    {
        ui::PunteroEspera reloj;
        SuperficieImpresora& p = Impresoras::Printer();
        // The whole notebook is one document: one PDF file, one printer job.
        impresion_.unDocumento = true;
        if (PortadaMarcada()) impresion_.ProducePortada(QStringLiteral("Imp"), p);
        impresion_.paginaPedida = impresion_.paginaDibujada = 1;
        impresion_.ImprimeFichas(QStringLiteral("Imp"), p, Eleccion(), DTP1->date(), DTP2->date());
        impresion_.TerminaImpresora(p);
        impresion_.unDocumento = false;
        QApplication::processEvents();
    }
    cmdOpImpSalir_Click();
    mdlCuaderno::ReiniciaPosLineasV();
}

void fraOpImpCuaderno::cmdImpDoc_Click()
{
    QString nombre = impresion_.CodCuaderno();
    nombre.replace(QLatin1Char('/'), QLatin1Char('-'));
    QString ruta = ui::DialogoGuardar(QStringLiteral("Fichero Exportación"),
                                      mdlConfig::CarpetaUsuario() + QStringLiteral("/") + nombre + QStringLiteral(".odt"),
                                      QStringLiteral("Documento de texto (*.odt)"));
    if (ruta.isEmpty()) return;
    if (QFileInfo(ruta).suffix().isEmpty()) ruta += QStringLiteral(".odt");
    bool escrito = false;
    {
        ui::PunteroEspera reloj;
        DocumentoCuaderno documento;
        if (PortadaMarcada()) {
            VistaPrevia portada;
            portada.setResolucion(kPppDocumento);
            portada.AjustaAPagina(kAnchoPortada, kAltoPortada);
            impresion_.ProducePortada(QStringLiteral("Doc"), portada);
            documento.AnadePagina(portada.Imagen(), kAnchoEnDocumento, kAnchoEnDocumento * kAltoPortada / kAnchoPortada);
        }
        VistaPrevia hoja;
        hoja.setResolucion(kPppDocumento);
        hoja.AjustaAPagina(kAnchoFicha, kAltoFicha);
        impresion_.pegaPagina = [&] {
            documento.AnadePagina(hoja.Imagen(), kAnchoEnDocumento, kAnchoEnDocumento * kAltoFicha / kAnchoFicha);
        };
        impresion_.paginaPedida = impresion_.paginaDibujada = 1;
        impresion_.ImprimeFichas(QStringLiteral("Doc"), hoja, Eleccion(), DTP1->date(), DTP2->date());
        impresion_.pegaPagina = nullptr;
        QApplication::processEvents();
        QString error;
        escrito = documento.Guarda(ruta, error);
        if (!escrito) ui::MsgBox(error, ui::vbExclamation);
    }
    if (!escrito) {
        ui::MsgBox(QStringLiteral("Error al crear documento"), ui::vbExclamation);
        return;
    }
    mdlStdModulo::AbreDocumento(ruta);
    cmdOpImpSalir_Click();
    mdlCuaderno::ReiniciaPosLineasV();
}

void fraOpImpCuaderno::cmdOpImpSalir_Click()
{
    if (vistaFichas_) cmdCerrarPrv_Click();
    if (vistaPortada_) MuestraVistaPortada(false);
    fraOpImp->hide();
    MuestraMenus(true);
    hide();
}

void fraOpImpCuaderno::cmdPrevImp_Click()
{
    impresion_.paginaPedida = impresion_.paginaDibujada = 1;
    VistaPreviaFichas();
}

void fraOpImpCuaderno::VistaPreviaFichas()
{
    ui::PunteroEspera reloj;
    DimensionaVistaPrevia(QStringLiteral("Fichas"));
    MuestraVistaFichas(true);
    QApplication::processEvents();
    const auto r =
        impresion_.ImprimeFichas(QStringLiteral("Prev"), *pctPrev, Eleccion(), DTP1->date(), DTP2->date());
    if (r == ImpresionCuaderno::SinParcelas) {
        cmdCerrarPrv_Click();
        cmdOpImpSalir_Click();
        return;
    }
    if (r == ImpresionCuaderno::FichaVacia) {
        cmdCerrarPrv_Click();
        return;
    }
    txtPag->setText(QStringLiteral("Pag. ") + QString::number(impresion_.paginaPedida));
}

void fraOpImpCuaderno::PaginaAnterior()
{
    if (!vistaFichas_ || impresion_.paginaDibujada <= 1) return;
    impresion_.paginaPedida = impresion_.paginaDibujada - 1;
    VistaPreviaFichas();
}

void fraOpImpCuaderno::PaginaSiguiente()
{
    if (!vistaFichas_) return;
    impresion_.paginaPedida = impresion_.paginaDibujada + 1;
    VistaPreviaFichas();
}

void fraOpImpCuaderno::cmdCerrarPrv_Click()
{
    MuestraVistaFichas(false);
    pctPrev->Cls();
    emit rotulo(QString());
}

void fraOpImpCuaderno::cmdClosePrevPort_Click()
{
    MuestraVistaPortada(false);
    if (fraOpImp->isHidden()) {
        MuestraMenus(true);
        hide();
    }
}

void fraOpImpCuaderno::optFicha_Click(int indice)
{
    if (indice < 1 || indice >= static_cast<int>(optFicha.size())) return;
    pctPrev->Cls();
    const QRect r = optFicha[static_cast<size_t>(indice)]->geometry();
    cmdPrevImp->move(cmdPrevImp->x(), r.top() - ui::Px(60));
    impresion_.paginaPedida = impresion_.paginaDibujada = 1;
}

void fraOpImpCuaderno::chkPortada_Click(int indice)
{
    if (indice == 1) chkPortada2->setChecked(false);
    else chkPortada1->setChecked(false);
}

void fraOpImpCuaderno::optSelFicha_Click(int indice)
{
    for (size_t i = 1; i < chkFicha.size(); ++i) chkFicha[i]->setEnabled(indice == 1);
}

// ---------------------------------------------------------------- preview

void fraOpImpCuaderno::DimensionaVistaPrevia(const QString& tipo)
{
    if (tipo == QLatin1String("Fichas")) {
        pctPrev->AjustaAPagina(kAnchoFicha, kAltoFicha);
    } else {
        pctPrev->Cls();
        pctPrev->AjustaAPagina(kAnchoPortada, kAltoPortada);
    }
    scrPrev->verticalScrollBar()->setValue(0);
    scrPrev->horizontalScrollBar()->setValue(0);
}

void fraOpImpCuaderno::MuestraVistaFichas(bool visible)
{
    vistaFichas_ = visible;
    for (QWidget* w : std::initializer_list<QWidget*>{scrPrev, cmdCerrarPrv, cmdAvPag, cmdRePag, txtPag})
        w->setVisible(visible || (w == scrPrev && vistaPortada_));
    if (!visible) emit rotulo(QString());
    ColocaVista();
    QApplication::processEvents();
}

void fraOpImpCuaderno::MuestraVistaPortada(bool visible)
{
    vistaPortada_ = visible;
    scrPrev->setVisible(visible || vistaFichas_);
    cmdClosePrevPort->setVisible(visible);
    if (visible) {
        show();
        raise();
        setFocus();
    }
    ColocaVista();
    QApplication::processEvents();
}

void fraOpImpCuaderno::MuestraMenus(bool visible) { emit muestraMenus(visible); }

bool fraOpImpCuaderno::VistaFichasVisible() const { return vistaFichas_; }
bool fraOpImpCuaderno::VistaPortadaVisible() const { return vistaPortada_; }
bool fraOpImpCuaderno::OpcionesVisibles() const { return !isHidden() && !fraOpImp->isHidden(); }

void fraOpImpCuaderno::CierraVistas()
{
    if (vistaPortada_) cmdClosePrevPort_Click();
    if (vistaFichas_) cmdCerrarPrv_Click();
}

QString fraOpImpCuaderno::EligeFicheroLogo(const QString& palabra)
{
    return ui::DialogoAbrir(QStringLiteral("Logotipo ") + palabra, mdlConfig::CarpetaUsuario(),
                            QStringLiteral("Imágenes (*.bmp *.dib *.jpg *.gif *.png)"));
}

void fraOpImpCuaderno::ColocaPanel()
{
    // The options keep their place; the window's layout gives the panel the working area.
    ColocaVista();
}

void fraOpImpCuaderno::ColocaVista()
{
    const int izq = fraOpImp->isHidden() ? 8 : fraOpImp->geometry().right() + 8;
    const int altoBoton = 26;
    int x = izq;
    for (QWidget* b : std::initializer_list<QWidget*>{cmdRePag, txtPag, cmdAvPag, cmdCerrarPrv, cmdClosePrevPort}) {
        if (b->isHidden()) continue;
        const int ancho = b == txtPag ? 70 : std::max(110, b->sizeHint().width());
        b->setGeometry(x, 4, ancho, altoBoton);
        x += ancho + 6;
    }
    scrPrev->setGeometry(izq, altoBoton + 8, std::max(50, width() - izq - 8), std::max(50, height() - altoBoton - 16));
}

void fraOpImpCuaderno::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    ColocaVista();
}
