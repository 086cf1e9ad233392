// What the samplings sheet calls of its neighbours: the small charts beside it, the marks of
// the summary card and the phenological-state dialog. Until the charts and marks are part of
// the program the charts stay empty and a mark click changes nothing; the choice of the
// charted datum (caption click) and the phenological states already work.
#include <QLabel>
#include <QLineEdit>

#include "core/mdlVariables.h"
#include "mainwindow/sheets/frmFenologia.h"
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

// The phenological-state dialog on the state text; 1 with the text replaced when accepted.
int frmMain::EditaEstadosFenologicos(const QString& modo, QString& estados)
{
    frmFenologia dlg(this);
    return dlg.Mostrar(modo, estados);
}
