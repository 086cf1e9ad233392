/*
 * Edits the program's options on working copies and hands them over only when the user accepts.
 * Nuevas_Prefs copies the globals into members, prepares and fills the controls, runs the dialog
 * and, on result 1, writes the members back. Saving is split: cmdAceptar_Click stores the list
 * mode and the database folder, Nuevas_Prefs the other two settings. Settings are kept under the
 * name of the current crop, gCultivo, so each crop has its own.
 */
#include "startup/frmPrefs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Controles.h"
#include "core/ui/Nombrado.h"
#include "core/ui/ValoresLargos.h"
#include "core/ui/Disposicion.h"
#include "core/ui/Prompts.h"
#include "startup/mdlArranque.h"
#include "core/ui/TeclasVentana.h"

namespace {
using ui::Px;
}

// Creates the controls with their fixed texts; whatever depends on the crop, the mode or the
// stored settings is left to PreparaFormulario and MuestraPrefs, which run at each showing.
frmPrefs::frmPrefs(QWidget* parent) : QDialog(parent)
{
    ui::AbreCentrada(this);   // on the screen's middle each time it opens
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(QStringLiteral("Opciones"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    TabPrefs = ui::Nombrado<QTabBar>(QStringLiteral("TabPrefs"));
    TabPrefs->setUsesScrollButtons(false);
    TabPrefs->setExpanding(false);
    TabPrefs->addTab(QStringLiteral("Modo Lista Parcelas"));
    TabPrefs->setTabToolTip(0, QStringLiteral("Modo presentacion parcelas para seleccion"));
    TabPrefs->addTab(QStringLiteral("Selección Productos"));
    TabPrefs->setTabToolTip(1, QStringLiteral("Productos mostrados para selección"));
    TabPrefs->addTab(QStringLiteral("Localización Base datos"));
    TabPrefs->setTabToolTip(2, QStringLiteral("Localización de la base de datos"));

    // the frame of each tab, one at a time under the tabs
    pilaPrefs_ = ui::Nombrado<QStackedWidget>(QStringLiteral("pilaPrefs"));
    // Position 0 stays empty here and in the three option vectors, so indices match the numbers in
    // the object names and the option values, which start at 1.
    fraPrefs.push_back(nullptr);
    const QString titulos[3] = {QStringLiteral("Modo Listado Parcelas"), QStringLiteral("Mostrar Porductos..."), QString()};
    for (int i = 1; i <= 3; ++i) {
        auto* f = ui::Nombrado<QGroupBox>(QStringLiteral("fraPrefs_%1").arg(i), titulos[i - 1]);
        pilaPrefs_->addWidget(f);
        fraPrefs.push_back(f);
    }

    const QString listas[4] = {QStringLiteral("Codigo + Identificación"), QStringLiteral("Identificación + Codigo"),
                               QStringLiteral("Sólo Identificación"), QStringLiteral("Sólo Código")};
    auto* capa1 = new QVBoxLayout(fraPrefs[1]);
    optListParc.push_back(nullptr);
    for (int i = 1; i <= 4; ++i) {
        auto* o = ui::Nombrado<QRadioButton>(QStringLiteral("optListParc_%1").arg(i), listas[i - 1]);
        capa1->addWidget(o);
        // clicked comes from the user's action, not from setChecked, so filling the form does not
        // run this handler.
        connect(o, &QRadioButton::clicked, this, [this, i] { optListParc_Click(i); });
        optListParc.push_back(o);
    }
    capa1->addStretch();

    auto* capa2 = new QVBoxLayout(fraPrefs[2]);
    optSoloPPI.push_back(nullptr);
    // The second text is empty because MuestraPrefs writes it.
    const QString productos[2] = {QStringLiteral("Todos los productos registrados para el cultivo"), QString()};
    for (int i = 1; i <= 2; ++i) {
        auto* o = ui::Nombrado<QRadioButton>(QStringLiteral("optSoloPPI_%1").arg(i), productos[i - 1]);
        capa2->addWidget(o);
        // These two have no click handler: the choice is read when the user accepts.
        optSoloPPI.push_back(o);
    }
    capa2->addStretch();

    auto* capa3 = new QVBoxLayout(fraPrefs[3]);
    lblHeading = ui::Nombrado<QLabel>(QStringLiteral("lblHeading"), QStringLiteral("El programa al iniciarse hará lo siguiente:"));
    capa3->addWidget(lblHeading);
    const QString bds[2] = {QStringLiteral("Abrirá la Base de datos especificada"),
                            QStringLiteral("Ofrecerá al usuario localizar la base de datos que abrirá")};
    optBD.push_back(nullptr);
    for (int i = 1; i <= 2; ++i) {
        auto* o = ui::Nombrado<QRadioButton>(QStringLiteral("optBD_%1").arg(i), bds[i - 1]);
        capa3->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { optBD_Click(i); });
        optBD.push_back(o);
    }
    const int anchoNotas = Px(5900);   // the notes wrap at the width they were written for
    lbl2 = ui::Nombrado<QLabel>(QStringLiteral("lbl2"));
    lbl2->setWordWrap(true);
    lbl2->setMinimumWidth(anchoNotas);
    capa3->addWidget(lbl2);
    Frame1 = ui::Nombrado<QGroupBox>(QStringLiteral("Frame1"), QStringLiteral("Localización de la Base de datos"));
    txtLocalizacion = ui::Nombrado<QLineEdit>(QStringLiteral("txtLocalizacion"));
    txtLocalizacion->setReadOnly(true);          // a folder is chosen through the folder dialog
    // The field takes no typing; a press on it opens the folder dialog through eventFilter.
    txtLocalizacion->installEventFilter(this);
    ui::ValorEnteroEnAyuda(txtLocalizacion);
    cmdLocalizar = ui::Nombrado<QPushButton>(QStringLiteral("cmdLocalizar"));
    cmdLocalizar->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdLocalizar->setToolTip(QStringLiteral("Localizar carpeta"));
    auto* carpeta = new QHBoxLayout(Frame1);
    carpeta->addWidget(txtLocalizacion, 1);
    carpeta->addWidget(cmdLocalizar);
    capa3->addWidget(Frame1);
    lbl3 = ui::Nombrado<QLabel>(QStringLiteral("lbl3"));
    lbl3->setWordWrap(true);
    lbl3->setMinimumWidth(anchoNotas);
    capa3->addWidget(lbl3);
    capa3->addStretch();

    cmdAceptar = ui::Nombrado<QPushButton>(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = ui::Nombrado<QPushButton>(QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    cmdAyuda = ui::Nombrado<QPushButton>(QStringLiteral("cmdAyuda"), QStringLiteral("Ayuda"));

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(TabPrefs);
    capa->addWidget(pilaPrefs_, 1);
    capa->addLayout(ui::FilaBotones({cmdAceptar, cmdCancelar, cmdAyuda}));
    capa->setSizeConstraint(QLayout::SetFixedSize);

    // QTabBar counts from 0 and the frames from 1, so the third tab, index 2, shows fraPrefs[3].
    // The signal is also sent when code changes the tab, which is why PreparaFormulario blocks it.
    connect(TabPrefs, &QTabBar::currentChanged, this, [this](int i) { TabPrefs_Click(i + 1); });
    connect(cmdLocalizar, &QPushButton::clicked, this, &frmPrefs::cmdLocalizar_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmPrefs::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmPrefs::cmdCancelar_Click);
    ui::TeclasDeVentana(this, cmdAceptar, cmdCancelar);
    connect(cmdAyuda, &QPushButton::clicked, this, &frmPrefs::cmdAyuda_Click);
}

// Returns 1 when accepted and 0 when not. On 0 the globals keep their values, because the handlers
// have touched only the working copies.
int frmPrefs::Nuevas_Prefs()
{
    using namespace mdlVariables;
    modoList_ = gPrefsInicio.ModoListParc;
    soloPPI_ = gSoloPPI;
    bdRemind_ = gPrefsInicio.BDRemind;
    // Starts as cancelled; only cmdAceptar_Click sets 1.
    resultado_ = 0;
    PreparaFormulario();
    MuestraPrefs();
    ui::AplicaDisposicion(this);
    ui::Ejecuta(*this);
    if (resultado_ == 1) {
        gPrefsInicio.ModoListParc = modoList_;
        gSoloPPI = soloPPI_;
        gPrefsInicio.BDRemind = bdRemind_;
        // The list mode is not saved here because cmdAceptar_Click has already stored it.
        SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("BDRemind"), mdlArranque::TextoBooleano(bdRemind_));
        SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("SoloPPI"), mdlArranque::TextoBooleano(soloPPI_));
    }
    QCoreApplication::processEvents();
    return resultado_;
}

void frmPrefs::PreparaFormulario()
{
    using namespace mdlVariables;
    Frame1->setTitle(QStringLiteral("Localización de la Base de datos") + QStringLiteral(" 'ULV")
                     + mdlArranque::LetrasCultivo(gCultivo).toUpper() + QStringLiteral(".MDB'"));
    // With the signal blocked, going back to the first tab does not run TabPrefs_Click, which
    // would also move the focus. The current tab number and the visible frame are therefore set by
    // hand below.
    TabPrefs->blockSignals(true);
    TabPrefs->setCurrentIndex(0);
    TabPrefs->blockSignals(false);
    tabActual_ = 1;
    pilaPrefs_->setCurrentWidget(fraPrefs[1]);
    // Forgets a folder picked in an earlier showing, so that accepting now does not store it
    // again.
    carpetaElegida_ = false;
    const bool atria = gModoATRIA == QStringLiteral("ATRIA");
    // In ATRIA mode the first option is disabled and the second hidden, so the product choice can
    // be seen but not changed.
    optSoloPPI[1]->setEnabled(!atria);
    optSoloPPI[2]->setVisible(!atria);
}

void frmPrefs::MuestraPrefs()
{
    using namespace mdlVariables;
    // A value outside 1 to 4 selects nothing here and stays in modoList_ until the user picks an
    // option.
    if (modoList_ >= 1 && modoList_ <= 4) optListParc[modoList_]->setChecked(true);
    // ATRIA mode shows the first option whatever soloPPI_ holds; the member itself is not changed.
    if (gModoATRIA == QStringLiteral("ATRIA")) optSoloPPI[1]->setChecked(true);
    else optSoloPPI[soloPPI_ ? 2 : 1]->setChecked(true);
    optSoloPPI[2]->setText(QStringLiteral("Sólo los productos ") + QStringLiteral("autorizados")
                           + QStringLiteral(" para Producción Integrada"));
    const int bd = bdRemind_ ? 1 : 2;
    optBD[bd]->setChecked(true);
    // setChecked sends no clicked signal, so the handler is called directly to show or hide the
    // folder box and load the notes.
    optBD_Click(bd);
    // With no folder stored for this crop, the default one is shown.
    txtLocalizacion->setText(GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("BDLocate"), mdlArranque::CarpetaBDDefecto()));
}

void frmPrefs::TabPrefs_Click(int indice)
{
    // Also stops index 0, which the tab bar's -1 for "no current tab" would become after the + 1.
    if (indice < 1 || indice > 3) return;
    pilaPrefs_->setCurrentWidget(fraPrefs[indice]);
    tabActual_ = indice;
    cmdAceptar->setFocus();
}

void frmPrefs::optListParc_Click(int Index)
{
    modoList_ = Index;
}

// Option 1 opens a fixed database, so the folder box and the second note are shown; option 2 lets
// the user locate it at start, so both are hidden and the first note changes. Nothing is stored
// here: bdRemind_ is taken from the buttons on accepting.
void frmPrefs::optBD_Click(int Index)
{
    const bool fija = Index == 1;
    Frame1->setVisible(fija);
    lbl3->setVisible(fija);
    if (fija) {
        lbl2->setText(mdlStdModulo::LeeLiteral(QStringLiteral("PREFS03a")));
        lbl3->setText(mdlStdModulo::LeeLiteral(QStringLiteral("PREFS03b")));
    } else {
        lbl2->setText(mdlStdModulo::LeeLiteral(QStringLiteral("PREFS03a2")));
    }
}

void frmPrefs::cmdLocalizar_Click()
{
    QString carpeta;
    {
        // The inner block destroys the folder dialog before the answer is used.
        frmSelDir dlg(this);
        carpeta = dlg.Mostrar(mdlStdModulo::LeeLiteral(QStringLiteral("PREFS01")), QString());
    }
    // An empty answer means no folder was chosen: the one shown stays and is not marked as new.
    if (carpeta.isEmpty()) return;
    // The folder is kept with a final slash: "C:/datos" becomes "C:/datos/", while "C:/" stays as
    // it is.
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    txtLocalizacion->setText(carpeta);
    // Only marks the folder as chosen; it is stored on accepting, so cancelling leaves the setting
    // untouched.
    carpetaElegida_ = true;
}

void frmPrefs::cmdAyuda_Click()
{
    mdlStdModulo::MuestraAyuda(this, QStringLiteral("ULVERA.CHM"), mdlStdModulo::AyudaContexto, 1610);
}

void frmPrefs::cmdAceptar_Click()
{
    using namespace mdlVariables;
    // In ATRIA mode the product choice is fixed: the stored value stays as it was.
    if (gModoATRIA != QStringLiteral("ATRIA")) soloPPI_ = optSoloPPI[2]->isChecked();
    // Option 1 means true and option 2 false, the reverse of the step in MuestraPrefs: true
    // selects button 1.
    bdRemind_ = optBD[1]->isChecked();
    // Both conditions count: a folder picked before switching to option 2 is not stored, and with
    // option 1 an unchanged folder is neither written again nor announced.
    if (carpetaElegida_ && optBD[1]->isChecked()) {
        SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("BDLocate"), txtLocalizacion->text());
        ui::MsgBox(QStringLiteral("El programa buscará la base de datos en:") + QLatin1Char('\r') + txtLocalizacion->text()
                       + QLatin1Char('\r') + mdlStdModulo::LeeLiteral(QStringLiteral("PREFS02b")),
                   ui::vbInformation);
    }
    SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("ModoListParc"), QString::number(modoList_));
    // Must be set before the dialog ends, as Nuevas_Prefs checks it to decide whether to copy the
    // working values back.
    resultado_ = 1;
    accept();
}

void frmPrefs::cmdCancelar_Click()
{
    resultado_ = 0;
    // Calls the base class by name; the override of reject() leads back here and would recurse.
    QDialog::reject();
}

// Makes Esc, which QDialog turns into reject(), follow the same path as the cancel button.
void frmPrefs::reject()
{
    cmdCancelar_Click();
}

void frmPrefs::closeEvent(QCloseEvent* e)
{
    resultado_ = 0;   // the close box: nothing is kept
    QDialog::closeEvent(e);
}

// Makes the whole folder field act like the locate button.
bool frmPrefs::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtLocalizacion && evento->type() == QEvent::MouseButtonPress) {
        cmdLocalizar_Click();
        // The press is consumed, so the field does not handle it after the folder dialog has
        // closed.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
