// What the samplings sheet calls of its neighbours: the small charts beside it, the marks of
// the summary card and the phenological-state dialog. Until those are part of the program the
// charts stay empty, a mark click changes nothing and the states are not edited here; the
// choice of the charted datum (caption click) already works.
#include <QLabel>
#include <QLineEdit>

#include "core/mdlVariables.h"
#include "mainwindow/shell/frmMain.h"

using namespace mdlVariables;

void frmMain::LimpiaGrafico()
{
    if (txtTituloChart) txtTituloChart->clear();
}

void frmMain::DibujaGrafico() { LimpiaGrafico(); }

void frmMain::lblDElab_Click(int Index)
{
    if (Index < 1 || Index >= int(lblDElab.size())) return;
    if (img1) {
        const QRect r = Geometria(img1);
        PonGeometria(img1, r.x(), Geometria(lblDElab[Index]).y(), r.width(), r.height());
    }
    DatoGrafico = Index;
    DibujaGrafico();
    if (EstadoBD == 1 && Index < int(txtDElabv.size()) && !txtDElabv[Index]->isHidden())
        txtDElabv[Index]->setFocus();
}

void frmMain::ImgMarcaDM_Click(int) {}

int frmMain::EditaEstadosFenologicos(const QString&, QString&) { return 0; }
