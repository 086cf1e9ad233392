// The web links of the help menu, the calculator, and the "what's new" button and the
// alert-network picture at the right end of the menu bar.
#include <QAction>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>

#include "core/PaginasWeb.h"
#include "core/mdlStdModulo.h"
#include "core/ui/Controles.h"
#include "mainwindow/shell/frmMain.h"

void frmMain::ConectaEnlaces()
{
    const std::pair<QAction*, void (frmMain::*)()> enlaces[] = {
        {mnuVESO, &frmMain::mnuVESO_Click},         {mnuPlaEnf, &frmMain::mnuPlaEnf_Click},
        {mnuPgUlvera, &frmMain::mnuPgUlvera_Click}, {mnuOCB, &frmMain::mnuOCB_Click},
        {mnuReglamentoPI, &frmMain::mnuReglamentoPI_Click}, {mnuMAPA, &frmMain::mnuMAPA_Click},
        {mnuCalculadora, &frmMain::mnuCalculadora_Click},
    };
    for (const auto& [accion, manejador] : enlaces) {
        accion->setEnabled(true);
        connect(accion, &QAction::triggered, this, [this, m = manejador] { (this->*m)(); });
    }

    // the two sit at the right end of the menu bar, where they never crowd the toolbar's keys
    auto* esquina = new QWidget(menuBar());
    esquina->setObjectName("fraAyudaNew");
    auto* capa = new QHBoxLayout(esquina);
    capa->setContentsMargins(0, 0, 4, 0);
    capa->setSpacing(6);
    cmdAyudaNew = new QPushButton(QStringLiteral("Novedades"), esquina);
    cmdAyudaNew->setObjectName("cmdAyudaNew");
    cmdAyudaNew->setToolTip(mnuHelpNew->text());
    cmdAyudaNew->setFlat(true);
    capa->addWidget(cmdAyudaNew);
    connect(cmdAyudaNew, &QPushButton::clicked, this, [this] { cmdAyudaNew_Click(); });

    ImgHlpVESO = new QLabel(QStringLiteral("<u>VESO</u>"), esquina);
    ImgHlpVESO->setTextFormat(Qt::RichText);   // a link, underlined
    ImgHlpVESO->setObjectName("ImgHlpVESO");
    ImgHlpVESO->setToolTip(mnuVESO->text());
    ImgHlpVESO->setCursor(Qt::PointingHandCursor);
    ui::AlClic(ImgHlpVESO, [this] { mnuVESO_Click(); });
    capa->addWidget(ImgHlpVESO);
    menuBar()->setCornerWidget(esquina, Qt::TopRightCorner);
}

void frmMain::mnuPgUlvera_Click() { PaginasWeb::Abre(PaginasWeb::Pagina::Descargas); }

void frmMain::mnuOCB_Click() { PaginasWeb::Abre(PaginasWeb::Pagina::OrganismosControl); }

void frmMain::mnuMAPA_Click() { PaginasWeb::Abre(PaginasWeb::Pagina::RegistroFitosanitarios); }

void frmMain::mnuCalculadora_Click() { mdlStdModulo::AbreCalculadora(); }

void frmMain::cmdAyudaNew_Click()
{
    mnuHelpNew_Click();
    if (cmdDummy) cmdDummy->setFocus();
}
