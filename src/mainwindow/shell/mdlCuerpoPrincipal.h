#pragma once
// The main window's body on layouts: the data frame shown in the sheets' place, the history
// list under the sheets or raised over them, and the order of the campaign and parcel lists.
class frmMain;
class QBoxLayout;
class QPushButton;
class QStackedWidget;

namespace mdlCuerpoPrincipal {

// The place of the data frames: one frame shown at a time (frames 1 and 4 scroll in their own
// areas).
QStackedWidget* Pila(const frmMain* f);
// Shows data frame 1..5 in the sheets' place.
void MuestraFicha(frmMain* f, int ficha);
// The sheets' place as large as the sheet shown (the parcel sheet, the samplings sheet, the
// operation rows) needs to show whole, where the history list and the screen under the window
// leave room for it; else as its layout says, the sheet scrolling.
void AjustaPila(frmMain* f);
// The height the window of its present size lacks for the tallest sheet a tab can show
// ('altoAnalisis': the analyses sheet with its largest type) to show whole in the sheets' place,
// the history list giving up to its least height; 0 when every sheet fits.
int AltoQueFaltaALasHojas(frmMain* f, int altoAnalisis);
// AjustaPila once what changed in the sheet shown has been laid out.
void AjustaPilaLuego(frmMain* f);
// The history list in its row under the sheets, or raised over the tabs and the sheets up to
// the selection frame with the buttons of fraDwn at its right instead of its own.
void ColocaHistorial(frmMain* f, bool elevada);
// The parcel list before the campaign list (true) or after it (false) in the selection frame.
void ParcelaAntesQueCampania(frmMain* f, bool parcelaAntes);
// A button of a sheet's row as wide as its caption needs.
void AnchoDeSuTexto(QPushButton* b);
// The browsing, copy and paste buttons of data frame `ficha`, as wide as their captions, at the
// end of a row.
void AnadeNavegador(const frmMain* f, int ficha, QBoxLayout* fila);

}  // namespace mdlCuerpoPrincipal
