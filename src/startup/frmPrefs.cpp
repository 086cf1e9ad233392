#include "startup/frmPrefs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>

#include "core/mdlConfig.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/print/frmSelDir.h"
#include "core/ui/Controles.h"
#include "core/ui/Prompts.h"
#include "startup/mdlArranque.h"

namespace {
using ui::Px;
}

frmPrefs::frmPrefs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrefs"));
    setWindowTitle(QStringLiteral("Opciones"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(7500), Px(4500));

    TabPrefs = new QTabBar(this);
    TabPrefs->setObjectName(QStringLiteral("TabPrefs"));
    TabPrefs->setGeometry(Px(120), Px(120), Px(7260), Px(360));
    TabPrefs->setUsesScrollButtons(false);
    TabPrefs->addTab(QStringLiteral("Modo Lista Parcelas"));
    TabPrefs->setTabToolTip(0, QStringLiteral("Modo presentacion parcelas para seleccion"));
    TabPrefs->addTab(QStringLiteral("Selección Productos"));
    TabPrefs->setTabToolTip(1, QStringLiteral("Productos mostrados para selección"));
    TabPrefs->addTab(QStringLiteral("Localización Base datos"));
    TabPrefs->setTabToolTip(2, QStringLiteral("Localización de la base de datos"));

    fraPrefs.push_back(nullptr);
    const QString titulos[3] = {QStringLiteral("Modo Listado Parcelas"), QStringLiteral("Mostrar Porductos..."), QString()};
    for (int i = 1; i <= 3; ++i) {
        auto* f = new QGroupBox(titulos[i - 1], this);
        f->setObjectName(QStringLiteral("fraPrefs_%1").arg(i));
        f->setGeometry(Px(120), Px(540), Px(7260), Px(3120));
        f->setVisible(i == 1);
        fraPrefs.push_back(f);
    }

    const QString listas[4] = {QStringLiteral("Codigo + Identificación"), QStringLiteral("Identificación + Codigo"),
                               QStringLiteral("Sólo Identificación"), QStringLiteral("Sólo Código")};
    optListParc.push_back(nullptr);
    for (int i = 1; i <= 4; ++i) {
        auto* o = new QRadioButton(listas[i - 1], fraPrefs[1]);
        o->setObjectName(QStringLiteral("optListParc_%1").arg(i));
        o->setGeometry(Px(360), Px(420 + (i - 1) * 480), Px(5000), Px(360));
        connect(o, &QRadioButton::clicked, this, [this, i] { optListParc_Click(i); });
        optListParc.push_back(o);
    }

    optSoloPPI.push_back(nullptr);
    const QString productos[2] = {QStringLiteral("Todos los productos registrados para el cultivo"), QString()};
    for (int i = 1; i <= 2; ++i) {
        auto* o = new QRadioButton(productos[i - 1], fraPrefs[2]);
        o->setObjectName(QStringLiteral("optSoloPPI_%1").arg(i));
        o->setGeometry(Px(360), Px(540 + (i - 1) * 600), Px(5800), Px(360));
        optSoloPPI.push_back(o);
    }

    QGroupBox* f3 = fraPrefs[3];
    lblHeading = new QLabel(QStringLiteral("El programa al iniciarse hará lo siguiente:"), f3);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setGeometry(Px(240), Px(240), Px(5800), Px(300));
    const QString bds[2] = {QStringLiteral("Abrirá la Base de datos especificada"),
                            QStringLiteral("Ofrecerá al usuario localizar la base de datos que abrirá")};
    optBD.push_back(nullptr);
    for (int i = 1; i <= 2; ++i) {
        auto* o = new QRadioButton(bds[i - 1], f3);
        o->setObjectName(QStringLiteral("optBD_%1").arg(i));
        o->setGeometry(Px(360), Px(560 + (i - 1) * 360), Px(5800), Px(330));
        connect(o, &QRadioButton::clicked, this, [this, i] { optBD_Click(i); });
        optBD.push_back(o);
    }
    lbl2 = new QLabel(f3);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    lbl2->setGeometry(Px(240), Px(1320), Px(5900), Px(480));
    lbl2->setWordWrap(true);
    Frame1 = new QGroupBox(QStringLiteral("Localización de la Base de datos"), f3);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Px(240), Px(1800), Px(5900), Px(780));
    txtLocalizacion = new QLineEdit(Frame1);
    txtLocalizacion->setObjectName(QStringLiteral("txtLocalizacion"));
    txtLocalizacion->setGeometry(Px(120), Px(330), Px(5000), Px(330));
    txtLocalizacion->setReadOnly(true);          // a folder is chosen through the folder dialog
    txtLocalizacion->installEventFilter(this);
    cmdLocalizar = new QPushButton(Frame1);
    cmdLocalizar->setObjectName(QStringLiteral("cmdLocalizar"));
    cmdLocalizar->setGeometry(Px(5220), Px(300), Px(540), Px(390));
    cmdLocalizar->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cmdLocalizar->setToolTip(QStringLiteral("Localizar carpeta"));
    lbl3 = new QLabel(f3);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    lbl3->setGeometry(Px(240), Px(2620), Px(5900), Px(480));
    lbl3->setWordWrap(true);

    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(Px(2400), Px(3840), Px(1500), Px(420));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(Px(4020), Px(3840), Px(1500), Px(420));
    cmdAyuda = new QPushButton(QStringLiteral("Ayuda"), this);
    cmdAyuda->setObjectName(QStringLiteral("cmdAyuda"));
    cmdAyuda->setGeometry(Px(5640), Px(3840), Px(1500), Px(420));

    connect(TabPrefs, &QTabBar::currentChanged, this, [this](int i) { TabPrefs_Click(i + 1); });
    connect(cmdLocalizar, &QPushButton::clicked, this, &frmPrefs::cmdLocalizar_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmPrefs::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmPrefs::cmdCancelar_Click);
    connect(cmdAyuda, &QPushButton::clicked, this, &frmPrefs::cmdAyuda_Click);
}

int frmPrefs::Nuevas_Prefs()
{
    using namespace mdlVariables;
    modoList_ = gPrefsInicio.ModoListParc;
    soloPPI_ = gSoloPPI;
    bdRemind_ = gPrefsInicio.BDRemind;
    resultado_ = 0;
    PreparaFormulario();
    MuestraPrefs();
    ui::Ejecuta(*this);
    if (resultado_ == 1) {
        gPrefsInicio.ModoListParc = modoList_;
        gSoloPPI = soloPPI_;
        gPrefsInicio.BDRemind = bdRemind_;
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
    TabPrefs->blockSignals(true);
    TabPrefs->setCurrentIndex(0);
    TabPrefs->blockSignals(false);
    tabActual_ = 1;
    for (int i = 1; i <= 3; ++i) fraPrefs[i]->setVisible(i == 1);
    carpetaElegida_ = false;
    const bool atria = gModoATRIA == QStringLiteral("ATRIA");
    optSoloPPI[1]->setEnabled(!atria);
    optSoloPPI[2]->setVisible(!atria);
}

void frmPrefs::MuestraPrefs()
{
    using namespace mdlVariables;
    if (modoList_ >= 1 && modoList_ <= 4) optListParc[modoList_]->setChecked(true);
    if (gModoATRIA == QStringLiteral("ATRIA")) optSoloPPI[1]->setChecked(true);
    else optSoloPPI[soloPPI_ ? 2 : 1]->setChecked(true);
    optSoloPPI[2]->setText(QStringLiteral("Sólo los productos ") + QStringLiteral("autorizados")
                           + QStringLiteral(" para Producción Integrada"));
    const int bd = bdRemind_ ? 1 : 2;
    optBD[bd]->setChecked(true);
    optBD_Click(bd);
    txtLocalizacion->setText(GetSetting(mdlConfig::kApp, gCultivo, QStringLiteral("BDLocate"), mdlArranque::CarpetaBDDefecto()));
}

void frmPrefs::TabPrefs_Click(int indice)
{
    if (indice < 1 || indice > 3) return;
    fraPrefs[indice]->setVisible(true);
    if (tabActual_ != indice) fraPrefs[tabActual_]->setVisible(false);
    tabActual_ = indice;
    cmdAceptar->setFocus();
}

void frmPrefs::optListParc_Click(int Index)
{
    modoList_ = Index;
}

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
        frmSelDir dlg(this);
        carpeta = dlg.Mostrar(mdlStdModulo::LeeLiteral(QStringLiteral("PREFS01")), QString());
    }
    if (carpeta.isEmpty()) return;
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    txtLocalizacion->setText(carpeta);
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
    bdRemind_ = optBD[1]->isChecked();
    if (carpetaElegida_ && optBD[1]->isChecked()) {
        SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("BDLocate"), txtLocalizacion->text());
        ui::MsgBox(QStringLiteral("El programa buscará la base de datos en:") + QLatin1Char('\r') + txtLocalizacion->text()
                       + QLatin1Char('\r') + mdlStdModulo::LeeLiteral(QStringLiteral("PREFS02b")),
                   ui::vbInformation);
    }
    SaveSetting(mdlConfig::kApp, gCultivo, QStringLiteral("ModoListParc"), QString::number(modoList_));
    resultado_ = 1;
    accept();
}

void frmPrefs::cmdCancelar_Click()
{
    resultado_ = 0;
    QDialog::reject();
}

void frmPrefs::reject()
{
    cmdCancelar_Click();
}

void frmPrefs::closeEvent(QCloseEvent* e)
{
    resultado_ = 0;   // the close box: nothing is kept
    QDialog::closeEvent(e);
}

bool frmPrefs::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtLocalizacion && evento->type() == QEvent::MouseButtonPress) {
        cmdLocalizar_Click();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
