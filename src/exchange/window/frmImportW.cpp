/*
 * Lets the user pick another database, tick some of its parcel-campaigns and import them into the
 * open one. cmdFichero_Click opens and checks the source in BDOrigen and loads parcelas_, which
 * MuestraParcelas shows in the same order. cmdTerminar_Click copies the ticks back by position and
 * passes everything to mdlImportBD::Importa. FuenteValida carries the state of the source from the
 * choice of file to the import, and is also what Mostrar returns.
 */
#include "exchange/window/frmImportW.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/SinError.h"
#include "core/mdlVariables.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Prompts.h"
#include "core/ui/TeclasVentana.h"
#include "startup/mdlRecursos.h"

using namespace mdlVariables;

// Only builds the controls; the saved option and the icon are loaded by Form_Load, so the window
// should be opened through Mostrar.
frmImportW::frmImportW(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportW"));
    setWindowTitle(mdlImportBD::TituloVentana());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    CreaControles();
}

// Closes the source also when the window is destroyed without Mostrar having reached its own
// closing step.
frmImportW::~frmImportW()
{
    Form_QueryUnload();
}

// Creates the controls, lays them out and connects them. Array positions carry meaning: they are
// the same numbers the click handlers receive.
void frmImportW::CreaControles()
{
    using ui::Nombrado;
    // the source: its path, its parcel-campaigns and the buttons that tick them all or none
    auto* f = Nombrado<QGroupBox>(QStringLiteral("fraFichero"), QStringLiteral("Base Datos Ulvera para importar"));
    lblFichero = Nombrado<ui::EtiquetaRuta>(QStringLiteral("lblFichero"));
    lblFichero->setFrameShape(QFrame::Panel);
    lblFichero->setFrameShadow(QFrame::Sunken);
    cmdFichero = Nombrado<QPushButton>(QStringLiteral("cmdFichero"), QStringLiteral("..."));
    cmdFichero->setToolTip(QStringLiteral("Seleccionar base de datos"));
    cmdFichero->setFixedWidth(std::max(ui::Px(480), cmdFichero->fontMetrics().horizontalAdvance(QStringLiteral("....."))));
    lstParcelas = Nombrado<QListWidget>(QStringLiteral("lstParcelas"));
    lstParcelas->setMinimumSize(ui::Px(8400), ui::Px(2760));
    // Position 1 ticks and position 0 unticks, matching the test in cmdSelParc_Click.
    cmdSelParc[1] = Nombrado<QPushButton>(QStringLiteral("cmdSelParc_1"), QStringLiteral("Marcar todas las parcelas"));
    cmdSelParc[0] = Nombrado<QPushButton>(QStringLiteral("cmdSelParc_0"), QStringLiteral("Desmarcar todas las parcelas"));
    for (QPushButton* b : cmdSelParc) b->setMinimumWidth(ui::Px(2700));
    auto* fichero = new QGridLayout(f);
    fichero->addWidget(lblFichero, 0, 0);
    fichero->addWidget(cmdFichero, 0, 1);
    fichero->addWidget(Nombrado<QLabel>(QStringLiteral("lblAyudaFichero"),
                                        QStringLiteral("   Seleccionar una base de datos Ulvera y marcar las parcelas a importar.")),
                       1, 0, 1, 2);
    fichero->addWidget(Nombrado<QLabel>(QStringLiteral("lblParcelas"), QStringLiteral("Parcelas contenidas en la Base de Datos:")),
                       2, 0, 1, 2);
    fichero->addWidget(lstParcelas, 3, 0, 1, 2);
    fichero->addLayout(ui::FilaBotones({cmdSelParc[1], cmdSelParc[0]}, Qt::AlignLeft), 4, 0, 1, 2);
    fichero->setColumnStretch(0, 1);
    fichero->setRowStretch(3, 1);

    // what becomes of parcel-campaigns the open database already holds
    auto* m = Nombrado<QGroupBox>(QStringLiteral("fraMachaca"),
                                  QStringLiteral("Para Parcelas-campaña que ya están en la base de datos (*):"));
    // Positions 1 and 2 are the values of OpcionImport itself, so a button's index can be stored
    // as the option without translation.
    optMachaca[1] = Nombrado<QRadioButton>(QStringLiteral("optMachaca_1"), QStringLiteral("Reemplazar con los datos importados"));
    optMachaca[2] = Nombrado<QRadioButton>(QStringLiteral("optMachaca_2"),
                                           QStringLiteral("Importar sólo los datos de fechas nuevas"));
    lblInfoMI = Nombrado<QLabel>(QStringLiteral("lblInfoMI"));
    lblInfoMI->setWordWrap(true);
    // Room for two lines is reserved because the window follows its layout's size; otherwise it
    // could change height as the explanation changes.
    lblInfoMI->setMinimumHeight(2 * lblInfoMI->fontMetrics().lineSpacing());
    auto* machaca = new QGridLayout(m);
    machaca->addWidget(optMachaca[1], 0, 0);
    machaca->addWidget(optMachaca[2], 0, 1);
    machaca->addWidget(lblInfoMI, 1, 0, 1, 2);
    machaca->setColumnStretch(0, 1);
    machaca->setColumnStretch(1, 1);

    // the other data, two by two
    auto* o = Nombrado<QGroupBox>(QStringLiteral("fraOtros"), QStringLiteral("Otros datos:"));
    chkAgendayCE = Nombrado<QCheckBox>(QStringLiteral("chkAgendayCE"), QStringLiteral("Importar Cuadernos Explotación y Agenda"));
    chkMaquinaria = Nombrado<QCheckBox>(QStringLiteral("chkMaquinaria"),
                                        QStringLiteral("Importar Maquinaria y revisiones maquinaria"));
    chkListasyMA = Nombrado<QCheckBox>(QStringLiteral("chkListasyMA"), QStringLiteral("Importar Listas, Productos y M. Activas"));
    chkClima = Nombrado<QCheckBox>(QStringLiteral("chkClima"), QStringLiteral("Importar datos Climáticos"));
    auto* otros = new QGridLayout(o);
    otros->addWidget(chkAgendayCE, 0, 0);
    otros->addWidget(chkMaquinaria, 0, 1);
    otros->addWidget(chkListasyMA, 1, 0);
    otros->addWidget(chkClima, 1, 1);
    otros->setColumnStretch(0, 1);
    otros->setColumnStretch(1, 1);

    cmdTerminar = Nombrado<QPushButton>(QStringLiteral("cmdTerminar"), QStringLiteral("Importar"));
    cmdCancelar = Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    cmdAyuda = Nombrado<QPushButton>(QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"));
    for (QPushButton* b : {cmdTerminar, cmdCancelar, cmdAyuda}) b->setMinimumWidth(ui::Px(1260));
    cmdAyuda->setEnabled(false);   // the import has no help of its own
    // takes the focus after each action, out of sight
    cmdDummy = Nombrado<QPushButton>(QStringLiteral("cmdDummy"));
    cmdDummy->setFlat(true);
    cmdDummy->setFixedSize(1, 1);
    cmdDummy->setFocusPolicy(Qt::StrongFocus);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(f, 1);
    capa->addWidget(m);
    capa->addWidget(o);
    capa->addWidget(Nombrado<QLabel>(QStringLiteral("lblNota"),
                                     QStringLiteral("(*) Los datos de parcela (Identificación, Agronómicos...) se importan siempre.")));
    auto* botones = ui::FilaBotones({cmdTerminar, cmdCancelar, cmdAyuda});
    botones->insertWidget(0, cmdDummy);
    capa->addLayout(botones);
    capa->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdFichero, &QPushButton::clicked, this, [this] { cmdFichero_Click(); });
    for (int i : {0, 1}) connect(cmdSelParc[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSelParc_Click(i); });
    // clicked doesn't fire when the code checks a button, which is why LeeOpcionImport calls the
    // handler itself.
    for (int i : {1, 2})
        connect(optMachaca[size_t(i)], &QRadioButton::clicked, this, [this, i] { optMachaca_Click(i); });
    // These four use toggled, so opciones_ follows each change of a box, whether made by the user
    // or by code.
    connect(chkAgendayCE, &QCheckBox::toggled, this, [this](bool b) { opciones_.AgendayCE = b; });
    connect(chkMaquinaria, &QCheckBox::toggled, this, [this](bool b) { opciones_.Maquinaria = b; });
    connect(chkListasyMA, &QCheckBox::toggled, this, [this](bool b) { opciones_.ListasyMA = b; });
    connect(chkClima, &QCheckBox::toggled, this, [this](bool b) { opciones_.Clima = b; });
    connect(cmdTerminar, &QPushButton::clicked, this, [this] { cmdTerminar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    // no default button: Enter on a check box, the list or a box presses nothing (a button with
    // the focus still takes it as its own press); Esc is "Cancelar"
    ui::TeclasDeVentana(this, nullptr, cmdCancelar);
}

// Loads, runs the window until it closes and then closes the source. The result describes the
// source, not the user's answer: cancelling after choosing a file still returns the value that
// file left in FuenteValida.
int frmImportW::Mostrar()
{
    Form_Load();
    ui::Ejecuta(*this);
    Form_QueryUnload();
    return FuenteValida;
}

void frmImportW::Form_Load()
{
    // Reset on each showing, so closing without choosing a file returns 0.
    FuenteValida = 0;
    LeeOpcionImport();
    // The icon's name is "I" followed by the current crop; when there is no such icon the window
    // keeps the one it has.
    const QIcon icono = mdlRecursos::Icono(QStringLiteral("I") + gCultivo);
    if (!icono.isNull()) setWindowIcon(icono);
}

void frmImportW::Form_QueryUnload()
{
    SinError([&] { BDOrigen.Cerrar(); });
}

// Applies the stored option. With 1 or 2 the matching button is checked and its handler called;
// with any other value no button is checked here, but the explanation still appears.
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

// Keeps the option and its explanation in step; cmdTerminar_Click reads OpcionImport, not the
// buttons.
void frmImportW::optMachaca_Click(int indice)
{
    OpcionImport = indice;
    lblInfoMI->setText(mdlImportBD::InfoOpcion(indice));
}

// Replaces the source database. Dismissing the file choice returns before anything is touched, so
// an earlier source and its ticks remain usable.
void frmImportW::cmdFichero_Click()
{
    const QString ruta = mdlImportBD::EligeFichero();
    if (ruta.isEmpty()) {
        cmdCancelar->setFocus();
        return;
    }
    // The old parcels and connection are dropped before the new file is checked, because BDOrigen
    // is reused for it. If the check fails, the window is left with no parcels and no path.
    lstParcelas->clear();
    parcelas_.clear();
    SinError([&] { BDOrigen.Cerrar(); });
    // The check needs the open database as well as the source, so without one the file counts as
    // not valid.
    FuenteValida = BD ? mdlImportBD::CompruebaBDOrigen(BDOrigen, ruta, *BD) : 0;
    if (FuenteValida == 1) {
        lblFichero->PonRuta(ruta);
        // The value is replaced by the outcome of reading the parcels, so from here on it may no
        // longer be 1; that later value is the one passed to the import.
        FuenteValida = mdlImportBD::LlenaParcelasOrigen(BDOrigen, parcelas_);
        MuestraParcelas();
        cmdTerminar->setFocus();
    } else {
        lblFichero->PonRuta(QString());
        cmdCancelar->setFocus();
    }
}

// Adds one item per entry of parcelas_ in the same order. The list must not be sorted or filtered,
// since cmdTerminar_Click matches items to entries by position.
void frmImportW::MuestraParcelas()
{
    lstParcelas->clear();
    for (const mdlImportBD::ParcelaOrigen& p : parcelas_) {
        // Passing the list as parent both inserts the item and gives the list its ownership.
        auto* item = new QListWidgetItem(p.Texto, lstParcelas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Parcels start unticked, so the user chooses explicitly; setting a state is also what
        // makes the check box appear.
        item->setCheckState(Qt::Unchecked);
    }
}

// Changes only the boxes on screen; the Marcada fields are updated when the import starts.
void frmImportW::cmdSelParc_Click(int indice)
{
    cmdDummy->setFocus();
    for (int i = 0; i < lstParcelas->count(); ++i)
        lstParcelas->item(i)->setCheckState(indice == 1 ? Qt::Checked : Qt::Unchecked);
}

void frmImportW::cmdTerminar_Click()
{
    if (!BD) return;
    // Ticks are transferred by position, and the double limit keeps the index valid in both lists.
    for (int i = 0; i < parcelas_.size() && i < lstParcelas->count(); ++i)
        parcelas_[i].Marcada = lstParcelas->item(i)->checkState() == Qt::Checked;
    // The option is added to a copy, so opciones_ goes on holding just what the check boxes set.
    mdlImportBD::OpcionesImport opciones = opciones_;
    opciones.OpcionImport = OpcionImport;
    // The window closes only on a result of 1; after any other it stays open with the source and
    // ticks in place, so the user can change something and try again.
    if (mdlImportBD::Importa(BDOrigen, *BD, parcelas_, FuenteValida, opciones) == 1) accept();
}
