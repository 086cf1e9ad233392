#pragma once
#include <QString>
#include <functional>
#include <vector>

class BDatos;
class Superficie;

// Layouts of the printed notebook sheets (B_FICHAS_CE with their rules, texts and columns
// in CE_LINV, CE_LINH, CE_TEXT and X_FICHAS_CE) and the drawing of a blank sheet and of
// the plans pages. Everything is drawn in millimetres from the surface's top-left corner;
// 'destino' is "Imp" for the printer and "Prev" or "Doc" for the preview picture.
namespace mdlCuaderno {

// One row of the sheet catalogue, as the print run uses it.
struct ParamFicha {
    QString tipo, codLineas, titulo, tabla;
    bool dateRel = false;
    QString campoAux, campoAux2, campoAux3, campoAux4;
    float mrgX = 0, mrgY = 0, lngF = 0, altF = 0, altCab = 0, altFila = 0;
    int comun = 0;
};

// x of each vertical rule of the sheet drawn last (0 the left edge, n + 1 the right edge).
inline std::vector<float> gPosLineasV{0.0f, 0.0f};
// After a print or document run the rule positions go back to two zero entries.
void ReiniciaPosLineasV();

// The catalogue row of a sheet code. 1 read; 0 when there is none ("Error al leer BDatos
// auxiliar") or it cannot be read (the engine's description).
int LeeParamFicha(const QString& codigo, ParamFicha& p);

// Value of a position code of the layout tables: a number written with "." whatever the
// locale, "C" + digit (thirds of the header band), "T" (the sheet's bottom) or "L" + rule
// number (x of that vertical rule).
float ValorPosicion(const QString& codigo, float altCab, float altF);

// Blank sheet: title, notebook-number box, frames, header band, row rules, the sheet's own
// rules and fixed texts. Returns the number of rows (0 for "PLANOS" and on failure).
// 'reglasFila' false leaves the rules between rows to the caller (DibujaReglasFila), which
// draws them as its rows take one row of the sheet or more.
int DibujaFicha(const QString& destino, Superficie& s, const QString& codigo, const QString& codLineas,
                const QString& codCuaderno, const QString& titulo, float mrgX, float mrgY, float lngF, float altF,
                float altCab, float altFila, int comun, int primerMes, bool reglasFila = true);
// The rules at the top of the sheet's rows 'desde' to 'hasta' - 1 (0 the first row, under the
// header band).
void DibujaReglasFila(const QString& destino, Superficie& s, float mrgX, float mrgY, float lngF, float altCab,
                      float altFila, int desde, int hasta);
int DibujaLineasV(Superficie& s, const QString& codLineas, float mrgX, float mrgY, float altCab, float lngF, float altF,
                  int comun);
// Reads the vertical rules of a sheet into gPosLineasV without drawing them, so that its rows
// can be measured against its own columns before its first page is drawn. 1 read; 0 when the
// layout has none or cannot be read (nothing said: drawing the sheet says it).
int LeePosLineasV(const QString& codLineas, float lngF, int comun);
int DibujaLineasH(Superficie& s, const QString& codLineas, float mrgX, float mrgY, float altCab, float altF, int comun);
int EscribeTextosFicha(const QString& destino, Superficie& s, const QString& codigo, float mrgX, float mrgY, int comun,
                       int primerMes);
// Writes a text on text line 'linea' (1 the first) of a row whose top is at y.
void EscribeEnFila(Superficie& s, const QString& destino, const QString& texto, float x, float y, int linea);

// Rows of a sheet: (height - header) / row height, rounded half to even.
int FilasPorPagina(float altF, float altCab, float altFila);

// Plans pages of a notebook (D_PLANOS): one blank "PLANOS" sheet per plan with its picture
// fitted inside. "Prev" draws only plan 'paginaPedida'; "Imp" every plan, each its own
// document (ended through 'finDocumento', the surface's EndDoc when empty; 'inicioPagina'
// runs before each printed plan); "Doc" every plan on the picture, each handed on through
// 'finDocumento' as a page of the document. -1 without plans, 0 after an error, else the
// number of the last plan reached. On the printer and in the document a plan whose picture is
// missing or damaged is left out and named, with the others, once the rest are done.
int ImprimePlanos(BDatos& bd, const QString& destino, Superficie& s, int& paginaPedida, const QString& codCuaderno,
                  const QString& titulo, float mrgX, float mrgY, float lngF, float altF,
                  const std::function<void()>& finDocumento = {}, const std::function<void()>& inicioPagina = {});
}
