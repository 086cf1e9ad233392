// Help links of the operations sheet and the help buttons of the parcel frame: the help page of
// the harvest, the vulnerable-zone notice, the pests-and-diseases page and the integrated-production
// regulations.
#include <QAction>
#include <functional>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/mdlConfig.h"
#include "core/PaginasWeb.h"
#include "core/mdlStdModulo.h"
#include "core/mdlVariables.h"
#include "core/ui/Nombrado.h"
#include "core/ui/Prompts.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

namespace {

// Left clicks on labels that act as links.
class FiltroEnlaces : public QObject {
public:
    // The callback gets the object clicked and answers whether it handled the click; the filter
    // belongs to `padre` and is deleted with it.
    FiltroEnlaces(QObject* padre, std::function<bool(QObject*)> accion) : QObject(padre), accion_(std::move(accion)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The callback runs only for a left release, as the tests before it short-circuit. Its
        // true ends the event here; on false the label still gets the release.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            accion_(o))
            return true;
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool(QObject*)> accion_;
};

}  // namespace

// Meant to run once: the guard on ImgHlpPI covers only the building of that label, while the
// button's connection and the filter are added at each call.
void frmMain::ConectaAyudasOpc()
{
    connect(cmdHLPCultivo, &QPushButton::clicked, this, [this] { cmdHLPCultivo_Click(); });
    if (!ImgHlpPI) {
        ImgHlpPI = ui::Nombrado<QLabel>("ImgHlpPI", QStringLiteral("P.I."));
        auto* cara = new QVBoxLayout(fraHlpPI);
        cara->setContentsMargins(0, 0, 0, 0);
        cara->addWidget(ImgHlpPI);
        ImgHlpPI->setAlignment(Qt::AlignCenter);
        ImgHlpPI->setToolTip(QStringLiteral("Reglamentos P.I."));
        ImgHlpPI->setCursor(Qt::PointingHandCursor);
    }
    // One filter serves the three labels and tells them apart by pointer at the time of the click.
    auto* filtro = new FiltroEnlaces(this, [this](QObject* o) {
        if (o == ImgHlpPI) ImgHlpPI_Click();
        else if (o == lblZV) lblZV_Click();
        else if (o == lblLinkOCB) mnuOCB_Click();
        else return false;
        return true;
    });
    ImgHlpPI->installEventFilter(filtro);
    lblZV->installEventFilter(filtro);
    lblLinkOCB->installEventFilter(filtro);
}

// The link follows the operation type shown: the help file for RECOLEC, the zone notice for
// FERTILI and RIEGO, nothing for other types.
void frmMain::lblLinkHlp_Click()
{
    if (TipoFicha[2] == "RECOLEC") {
        mdlStdModulo::MuestraAyuda(this, mdlConfig::CarpetaPrograma() + "/DivavORA.chm", mdlStdModulo::AyudaTema, 0);
    } else if (TipoFicha[2] == "FERTILI" || TipoFicha[2] == "RIEGO") {
        lblZV_Click();
    }
}

// The notice of a parcel inside a zone vulnerable to nitrates; Yes opens the enclosure list.
void frmMain::lblZV_Click()
{
    if (lblZV->text().isEmpty()) return;
    const QString ayuda = lblZV->toolTip();
    // The title is the tooltip up to its first full stop, so "Zona 3. Recintos 1 y 2" gives "Zona
    // 3"; without a full stop it is the whole tooltip.
    const int punto = ayuda.indexOf(QLatin1Char('.'));
    const QString titulo = punto < 0 ? ayuda : ayuda.left(punto);
    const QString texto =
        QStringLiteral("Parcela Agrícola incluida en ZONA VULNERABLE a la contaminación por nitratos de origen "
                       "agrario,\r"
                       "según el Anexo I del Decreto 36/2008, de 5 de febrero, por el que se designan las zonas "
                       "vulnerables (BOJA nº 36, de 20 de febrero de 2008).\r"
                       "\r"
                       "¿desea ver la información por recintos?");
    if (ui::MsgBox(texto, ui::vbYesNo, titulo) == ui::vbYes && mnuRelParcSIG) mnuRelParcSIG->trigger();
}

void frmMain::cmdHLPCultivo_Click()
{
    // Crops below 4 open the page, 4 to 9 do nothing, and from 10 on the message appears if a
    // browser path is set.
    if (gNumCultivo < 4) {
        mnuPlaEnf_Click();
    } else if (!gRutaNavegador.isEmpty() && gNumCultivo >= 10) {
        ui::MsgBox("En proyecto", ui::vbInformation);
    }
    cmdDummy->setFocus();
}

void frmMain::ImgHLPCultivo_Click()
{
    // The picture splits the crops differently from the button: 1 and 3 do nothing here, and the
    // message starts at 4, so crop 5 gets it here but not there.
    if (gNumCultivo == 0 || gNumCultivo == 2) {
        mnuPlaEnf_Click();
    } else if (!gRutaNavegador.isEmpty() && gNumCultivo > 3) {
        ui::MsgBox("En proyecto", ui::vbInformation);
    }
}

void frmMain::ImgHlpPI_Click()
{
    mnuReglamentoPI_Click();
}

void frmMain::mnuVESO_Click()
{
    PaginasWeb::Abre(PaginasWeb::Pagina::RedAvisos);
}

void frmMain::mnuPlaEnf_Click()
{
    mnuVESO_Click();
}

// In ATRIA mode only the Dehesa crop has a page; any other mode or crop leaves the click without
// effect.
void frmMain::mnuReglamentoPI_Click()
{
    if (gModoATRIA == "Operador") PaginasWeb::Abre(PaginasWeb::Pagina::ReglamentosPI);
    else if (gModoATRIA == "ATRIA" && gCultivo == "Dehesa") PaginasWeb::Abre(PaginasWeb::Pagina::GruposATRIA);
}
