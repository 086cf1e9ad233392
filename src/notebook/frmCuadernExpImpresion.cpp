// The notebook window's printing (covers, sheet preview, print options) through its print
// panel, and the addition of parcels to the notebook shown.
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

#include "core/mdlConfig.h"
#include "core/mdlFuncionesUtil.h"
#include "core/mdlVariables.h"
#include "core/ui/Prompts.h"
#include "notebook/frmCuadernExp.h"
#include "notebook/print/fraOpImpCuaderno.h"
#include "operators/frmNewMultiParc2.h"

void frmCuadernExp::ConectaImpresion()
{
    for (int i = 0; i < int(mnuImpPortada.size()); ++i)
        connect(mnuImpPortada[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] {
            SincronizaImpresion();
            panelImp->ComandoPortada(i);
        });
    connect(mnuVistaPrevC, &QAction::triggered, this, [this] {
        SincronizaImpresion();
        panelImp->ComandoVistaPrevia();
    });
    connect(mnuImpFichas, &QAction::triggered, this, [this] {
        SincronizaImpresion();
        panelImp->ComandoImprimirFichas();
    });
    connect(BotonToolbar("PrevPort"), &QAction::triggered, this, [this] {
        SincronizaImpresion();
        panelImp->ComandoPortada(0);
    });
    connect(BotonToolbar("ImpPrev"), &QAction::triggered, this, [this] {
        SincronizaImpresion();
        panelImp->ComandoVistaPrevia();
    });
    connect(BotonToolbar("Imprimir"), &QAction::triggered, this, [this] {
        SincronizaImpresion();
        panelImp->ComandoImprimirFichas();
    });
    connect(mnuAdParcelas, &QAction::triggered, this, [this] { mnuAdParcelas_Click(); });
    connect(BotonToolbar("AdParc"), &QAction::triggered, this, [this] { mnuAdParcelas_Click(); });

    // while a preview or the options are open only they and the window's close box act
    connect(panelImp, &fraOpImpCuaderno::muestraMenus, this, [this](bool visible) {
        tlbCuaderno->setVisible(visible);
        for (QMenu* m : {mnuArchivo, mnuEdicion, mnuPrefs})
            if (m) m->menuAction()->setEnabled(visible);
        fraFicha->setVisible(visible);
        // the working area gives up its place before the panel shows: the window's layout, laid
        // out again as the panel shows, then needs no more than the panel
        if (!visible) central_->hide();
    });
    connect(panelImp, &fraOpImpCuaderno::rotulo, this, [this](const QString& texto) {
        setWindowTitle(texto.isEmpty() ? QStringLiteral(" Cuadernos de Explotación") : texto);
    });
    connect(panelImp, &fraOpImpCuaderno::cerrarVentana, this, [this] { mnuSalir_Click(); });
    connect(panelImp, &fraOpImpCuaderno::guardaCabecera, this, [this] {
        if (Editando() && BD) GuardaCuaderno(*BD, lblNombre->text());
    });
}

void frmCuadernExp::SincronizaImpresion()
{
    const int ciclo = mdlVariables::gCultivo == QLatin1String("Horticolas") ? cmbCiclo->currentIndex() + 1 : 0;
    panelImp->setBD(BD);
    panelImp->setCuaderno(lblNombre->text(), anioMostrado_, ciclo);
    panelImp->setNumParcelas(lvwParcelas->topLevelItemCount());
    panelImp->setOrden(txtOrden->text());
    QMap<int, QString> cabecera;
    for (int n = 1; n < int(txtDCuaderno.size()); ++n)
        if (txtDCuaderno[static_cast<size_t>(n)]) cabecera.insert(n, txtDCuaderno[static_cast<size_t>(n)]->text());
    panelImp->setCabecera(cabecera);
    // the cover prints the logo the window shows: the chosen picture, or the built-in one
    const QString logo = GetSetting("Ulvera", mdlVariables::gCultivo, "LogoPI", "-");
    panelImp->setLogo(logo == QLatin1String("-") || logo.isEmpty() ? QImage() : mdlFunciones::LeeImagen(logo));
}

void frmCuadernExp::mnuAdParcelas_Click()
{
    const QString codigo = lblNombre->text();
    if (codigo.isEmpty()) {
        ui::MsgBox(QStringLiteral("No hay cuaderno seleccionado"), ui::vbExclamation);
        return;
    }
    // the header being typed is saved first, as leaving editing saves it: the notebook is shown
    // again from its stored row once the parcels are added. A header that cannot be saved stays
    // typed on show, and no parcels are added.
    if (!TerminaEdicion(false)) return;
    const QString explotacion = txtDCuaderno.size() > 3 && txtDCuaderno[3] ? txtDCuaderno[3]->text() : QString();
    int modo = 2;
    frmNewMultiParc2 multi(this);
    multi.BD = BD;
    if (multi.Mostrar(modo, QString(), QString(), codigo, explotacion, QString(), QString()) <= 0) return;
    lblNombre->clear();
    lvwLista_ItemClick(lvwLista->currentItem());
}
