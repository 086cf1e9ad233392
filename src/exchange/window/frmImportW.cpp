#include "exchange/window/frmImportW.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/SinError.h"
#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Prompts.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;

frmImportW::frmImportW(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportW"));
    setWindowTitle(mdlImportBD::TituloVentana());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::Px(9600), ui::Px(8340));
    CreaControles();
}

frmImportW::~frmImportW()
{
    Form_QueryUnload();
}

void frmImportW::CreaControles()
{
    using namespace ui;
    QGroupBox* f = Crea<QGroupBox>(this, QStringLiteral("fraFichero"), 120, 60, 9360, 4620);
    f->setTitle(QStringLiteral("Base Datos Ulvera para importar"));
    lblFichero = Crea<EtiquetaRuta>(f, QStringLiteral("lblFichero"), 240, 300, 7860, 315);
    lblFichero->setFrameShape(QFrame::Panel);
    lblFichero->setFrameShadow(QFrame::Sunken);
    cmdFichero = Boton(f, QStringLiteral("cmdFichero"), QStringLiteral("..."), 8160, 300, 480, 315);
    cmdFichero->setToolTip(QStringLiteral("Seleccionar base de datos"));
    Etiqueta(f, QStringLiteral("lblAyudaFichero"),
             QStringLiteral("   Seleccionar una base de datos Ulvera y marcar las parcelas a importar."), 240, 690, 8400,
             225);
    Etiqueta(f, QStringLiteral("lblParcelas"), QStringLiteral("Parcelas contenidas en la Base de Datos:"), 240, 990,
             8400, 225);
    lstParcelas = Crea<QListWidget>(f, QStringLiteral("lstParcelas"), 240, 1230, 8400, 2760);
    cmdSelParc[1] = Boton(f, QStringLiteral("cmdSelParc_1"), QStringLiteral("Marcar todas las parcelas"), 240, 4110,
                          2700, 375);
    cmdSelParc[0] = Boton(f, QStringLiteral("cmdSelParc_0"), QStringLiteral("Desmarcar todas las parcelas"), 3060,
                          4110, 2700, 375);

    QGroupBox* m = Crea<QGroupBox>(this, QStringLiteral("fraMachaca"), 120, 4800, 9360, 1260);
    m->setTitle(QStringLiteral("Para Parcelas-campaña que ya están en la base de datos (*):"));
    optMachaca[1] = Crea<QRadioButton>(m, QStringLiteral("optMachaca_1"), 240, 300, 4080, 255,
                                       QStringLiteral("Reemplazar con los datos importados"));
    optMachaca[2] = Crea<QRadioButton>(m, QStringLiteral("optMachaca_2"), 4800, 300, 4440, 255,
                                       QStringLiteral("Importar sólo los datos de fechas nuevas"));
    lblInfoMI = Etiqueta(m, QStringLiteral("lblInfoMI"), QString(), 240, 630, 8520, 480);
    lblInfoMI->setWordWrap(true);

    QGroupBox* o = Crea<QGroupBox>(this, QStringLiteral("fraOtros"), 120, 6180, 9360, 1020);
    o->setTitle(QStringLiteral("Otros datos:"));
    chkAgendayCE = Crea<QCheckBox>(o, QStringLiteral("chkAgendayCE"), 240, 300, 4440, 255,
                                   QStringLiteral("Importar Cuadernos Explotación y Agenda"));
    chkMaquinaria = Crea<QCheckBox>(o, QStringLiteral("chkMaquinaria"), 4800, 300, 4440, 255,
                                    QStringLiteral("Importar Maquinaria y revisiones maquinaria"));
    chkListasyMA = Crea<QCheckBox>(o, QStringLiteral("chkListasyMA"), 240, 630, 4440, 255,
                                   QStringLiteral("Importar Listas, Productos y M. Activas"));
    chkClima = Crea<QCheckBox>(o, QStringLiteral("chkClima"), 4800, 630, 4440, 255,
                               QStringLiteral("Importar datos Climáticos"));

    Etiqueta(this, QStringLiteral("lblNota"),
             QStringLiteral("(*) Los datos de parcela (Identificación, Agronómicos...) se importan siempre."), 120, 7320,
             9360, 225);
    cmdTerminar = Boton(this, QStringLiteral("cmdTerminar"), QStringLiteral("Importar"), 5400, 7740, 1260, 375);
    cmdCancelar = Boton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"), 6780, 7740, 1260, 375);
    cmdAyuda = Boton(this, QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"), 8160, 7740, 1260, 375);
    cmdDummy = Boton(this, QStringLiteral("cmdDummy"), QString(), 0, 0, 15, 15);
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);
    cmdDummy->setFocusPolicy(Qt::StrongFocus);

    connect(cmdFichero, &QPushButton::clicked, this, [this] { cmdFichero_Click(); });
    for (int i : {0, 1}) connect(cmdSelParc[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelParc_Click(i); });
    for (int i : {1, 2})
        connect(optMachaca[size_t(i)], &QRadioButton::clicked, this, [this, i] { optMachaca_Click(i); });
    connect(chkAgendayCE, &QCheckBox::toggled, this, [this](bool b) { opciones_.AgendayCE = b; });
    connect(chkMaquinaria, &QCheckBox::toggled, this, [this](bool b) { opciones_.Maquinaria = b; });
    connect(chkListasyMA, &QCheckBox::toggled, this, [this](bool b) { opciones_.ListasyMA = b; });
    connect(chkClima, &QCheckBox::toggled, this, [this](bool b) { opciones_.Clima = b; });
    connect(cmdTerminar, &QPushButton::clicked, this, [this] { cmdTerminar_Click(); });
    // Esc runs "Cancelar" through reject()
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdAyuda, &QPushButton::clicked, this, [this] {
        mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + QStringLiteral("/UlveraN.chm"),
                                   mdlStdModulo::AyudaContexto, 180);
    });
}

int frmImportW::Mostrar()
{
    Form_Load();
    ui::Ejecuta(*this);
    Form_QueryUnload();
    return FuenteValida;
}

void frmImportW::Form_Load()
{
    FuenteValida = 0;
    LeeOpcionImport();
    const QIcon icono = mdlRecursos::Icono(QStringLiteral("I") + gCultivo);
    if (!icono.isNull()) setWindowIcon(icono);
}

void frmImportW::Form_QueryUnload()
{
    SinError([&] { BDOrigen.Cerrar(); });
}

void frmImportW::LeeOpcionImport()
{
    OpcionImport = mdlImportBD::LeeOpcionImport();
    if (OpcionImport == 1 || OpcionImport == 2) {
        optMachaca[size_t(OpcionImport)]->setChecked(true);
        optMachaca_Click(OpcionImport);
    } else {
        // no option chosen: the import brings only new dates
        lblInfoMI->setText(mdlImportBD::InfoOpcion(OpcionImport));
    }
}

void frmImportW::optMachaca_Click(int indice)
{
    OpcionImport = indice;
    lblInfoMI->setText(mdlImportBD::InfoOpcion(indice));
}

void frmImportW::cmdFichero_Click()
{
    const QString ruta = mdlImportBD::EligeFichero();
    if (ruta.isEmpty()) {
        cmdCancelar->setFocus();
        return;
    }
    lstParcelas->clear();
    parcelas_.clear();
    SinError([&] { BDOrigen.Cerrar(); });
    FuenteValida = BD ? mdlImportBD::CompruebaBDOrigen(BDOrigen, ruta, *BD) : 0;
    if (FuenteValida == 1) {
        lblFichero->PonRuta(ruta);
        FuenteValida = mdlImportBD::LlenaParcelasOrigen(BDOrigen, parcelas_);
        MuestraParcelas();
        cmdTerminar->setFocus();
    } else {
        lblFichero->PonRuta(QString());
        cmdCancelar->setFocus();
    }
}

void frmImportW::MuestraParcelas()
{
    lstParcelas->clear();
    for (const mdlImportBD::ParcelaOrigen& p : parcelas_) {
        auto* item = new QListWidgetItem(p.Texto, lstParcelas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmImportW::cmdSelParc_Click(int indice)
{
    cmdDummy->setFocus();
    for (int i = 0; i < lstParcelas->count(); ++i)
        lstParcelas->item(i)->setCheckState(indice == 1 ? Qt::Checked : Qt::Unchecked);
}

void frmImportW::cmdTerminar_Click()
{
    if (!BD) return;
    for (int i = 0; i < parcelas_.size() && i < lstParcelas->count(); ++i)
        parcelas_[i].Marcada = lstParcelas->item(i)->checkState() == Qt::Checked;
    mdlImportBD::OpcionesImport opciones = opciones_;
    opciones.OpcionImport = OpcionImport;
    if (mdlImportBD::Importa(BDOrigen, *BD, parcelas_, FuenteValida, opciones) == 1) accept();
}
