// The curve chart window's dialogs: month range, header editor, chart options, the curve
// editor from a legend row and the icon dialog from an operation icon.
#include "charts/window/frmGraficas.h"

#include "charts/curves/mdlGraficDibujo.h"
#include "charts/dialogs/frmCabecera.h"
#include "charts/dialogs/frmCurva.h"
#include "charts/dialogs/frmGOpc.h"
#include "charts/dialogs/frmGPrefs.h"
#include "charts/dialogs/frmMeses.h"
#include "core/mdlValores.h"
#include "core/mdlVariables.h"
#include "core/print/Superficie.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>

using namespace mdlGrafic;

void frmGraficas::mnuMeses_Click()
{
    frmMeses f(this);
    if (f.Entra_Meses(MesIni, MesFin) == 1) Redibuja();
}

void frmGraficas::mnuCabecera_Click()
{
    int alto = pctTitulo->height();
    frmCabecera f(this);
    f.BD = BDg;
    if (f.Edita_Cabecera(alto, Cabeceras[1], Cabeceras[2], Cabeceras[3]) == 0) return;
    // A changed height goes through CambiaAltoCabecera; with the same height, repainting the
    // header content is enough.
    if (alto != pctTitulo->height()) CambiaAltoCabecera(alto);
    else PintaCabecera();
}

void frmGraficas::mnuPrefs_Click()
{
    frmGPrefs f(this);
    if (f.Mostrar() != 1) return;
    AjustaBandaMeses();   // the footer shown or hidden, or another font for it
    for (int k = 1; k <= 4; ++k)
        if (QLabel* l = lblEscala[size_t(k)]) AplicaFuente(l, gFuentesGraf[2]);
    Redibuja();
    PintaCabecera();
}

// The dialog works on a copy of the curve. Answer 1 stores the copy, possibly in another slot;
// answer 2 deletes the curve; with other answers the arrays stay as they were.
void frmGraficas::pctLeyCurv_Click(int Index)
{
    if (Index < 1 || Index > NumCurvas) return;
    frmCurva f(this);
    f.BD = BDg;
    Curva c = Curvas[size_t(Index)];
    const std::optional<ErrorBD> danio = danioCurva_[size_t(Index)];   // the curve's mark moves with it
    int posicion = Index;
    const int r = f.Edita_Curva(c, posicion, NumCurvas);
    if (r == 1) {
        // The position indexes the arrays below, so it is held within 1 to NumCurvas first.
        posicion = std::clamp(posicion, 1, NumCurvas);
        if (posicion < Index)
            for (int i = Index; i > posicion; --i) {
                // Moving curve 4 to place 2 copies 3 into 4 and then 2 into 3, which frees slot 2.
                // Going downwards reads each slot before it is overwritten.
                Curvas[size_t(i)] = Curvas[size_t(i - 1)];
                danioCurva_[size_t(i)] = danioCurva_[size_t(i - 1)];
            }
        else
            for (int i = Index; i < posicion; ++i) {
                // The opposite move, say 2 to 4, copies 3 into 2 and 4 into 3, so it must run
                // upwards.
                Curvas[size_t(i)] = Curvas[size_t(i + 1)];
                danioCurva_[size_t(i)] = danioCurva_[size_t(i + 1)];
            }
        Curvas[size_t(posicion)] = c;
        danioCurva_[size_t(posicion)] = danio;
        Redibuja();
    } else if (r == 2) {
        // the curve deleted takes its mark with it
        for (int i = Index; i < NumCurvas; ++i) {
            // Deleting curve 3 of 5 copies 4 into 3 and 5 into 4; slot 5 is then a leftover
            // duplicate and is emptied below before the count drops.
            Curvas[size_t(i)] = Curvas[size_t(i + 1)];
            danioCurva_[size_t(i)] = danioCurva_[size_t(i + 1)];
        }
        Curvas[size_t(NumCurvas)] = Curva{};
        danioCurva_[size_t(NumCurvas)].reset();
        PuntosCurva[size_t(NumCurvas)].clear();
        --NumCurvas;
        Redibuja();
    }
    // With 5 curves the scroll bar's maximum becomes 2.
    if (NumCurvas > 3 && vsc1) vsc1->setMaximum(NumCurvas - 3);
}

void frmGraficas::imgOpc_Click(int Index)
{
    if (Index < 1 || Index > NumIconos) return;
    const size_t n = size_t(Index);
    const int noIco = mdlValores::CInt(QVariant(mdlVariables::gTiposOpc.Valor(7, TipoOpcIcono[n])));
    frmGOpc f(this);
    f.BD = BDg;
    QString ruta = RutaIcono[n];
    int posicion = PosIcono[n];
    // Path and position go in as local copies, so a zero answer leaves those two members
    // untouched. The text and its position are passed as the members themselves.
    if (f.Mostrar(noIco, ruta, posicion, PosTextoIcono[n], TextoIcono[n]) == 0) return;
    RutaIcono[n] = ruta;
    // The label list may be shorter than the icon number, or hold a null; the icon's data is still
    // updated then.
    QLabel* img = n < imgOpc.size() ? imgOpc[n] : nullptr;
    if (posicion != PosIcono[n]) {
        PosIcono[n] = posicion;
        if (img) {
            const int H = gTamGraf[1];
            // Each position raises the icon by a tenth of H. With H = 500, a 20 pixel label and
            // position 3, y is 500 - 100 - 20 = 380; position 1 gives 480, with the label's bottom
            // edge at H.
            img->move(img->x(), int(H - int(qint16(H * (posicion - 1))) / 10.0 - img->height()));
        }
    }
    if (img) {
        img->setToolTip(TextoIcono[n]);
        QPixmap dibujo;
        // The "~DEF" mark is not a file path: loading is skipped, the pixmap stays null and the
        // next line supplies the type's own picture.
        if (ruta != QLatin1String("~DEF")) dibujo.load(ruta);
        if (dibujo.isNull()) dibujo = ImagenTipoOpc(noIco);   // a missing or unreadable picture
        img->setPixmap(dibujo);
    }
    Redibuja();
}
