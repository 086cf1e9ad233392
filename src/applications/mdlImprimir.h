#pragma once
#include <QImage>
#include <QString>

class BDatos;
class Superficie;

// The treatment order page: an order of a recorded application (mode 1), a blank order to
// fill in by hand (mode 2) or the record of a treatment done (mode 3), drawn in millimetres
// on the printer, a PDF file or the preview box with the same calls. The caller sets
// mdlVariables::gFactorX/gFactorY to 1 and calls PreparaPagina, ImprimeCabeceraOrden and
// ImprimeOrden in that order, then ends the document (printer) or clears the box first (preview).
namespace mdlImprimir {

// Page width and printable width in millimetres, written by PreparaPagina.
inline float gAnchoPag = 0.0f;
inline float gAnchoPag2 = 0.0f;
// Printable height of one sheet in millimetres, written by PreparaPagina: an order that does not
// fit goes on to further sheets (on the preview box, drawn one under the other this far apart).
inline float gAltoPag = 0.0f;
// Telephone number of the national toxicology information service, printed on orders.
inline QString gTelefonoToxicologia = QStringLiteral("915620420");

// Millimetre scale on the surface; "Imprimir" (the printer: orientation, paper and printable
// widths, printable height) or "VPrev" (the preview box: its width for both, and as the height
// of a sheet 'altoPagina' millimetres, or the box's own height when 0); any other word only scales.
void PreparaPagina(const QString& destino, Superficie& superficie, int orientacion, double altoPagina = 0);

// Logo (its picture and the size of the control that shows it, in twips), unless the logo
// setting is "NO"; the centred title; the optional free text.
void ImprimeCabeceraOrden(Superficie& superficie, const QImage& logo, double anchoLogoTwips, double altoLogoTwips,
                          const QString& logoPrint, int modo, const QString& textoOpcional = QString());

// The body: parcel and head data, one framed block per product line (blank blocks in mode 2),
// the signatures and the safety texts (modes 1 and 2) or the application block (mode 3).
// A value wider than its place goes on further lines, and what does not fit on the sheet goes on
// to the next (a new page of the printer's document; on the preview, gAltoPag lower down).
// Any failure stops the drawing silently; what was drawn stays. Returns the sheets drawn on.
int ImprimeOrden(BDatos& BD, Superficie& superficie, const QString& destino, int modo, int blancos,
                  const QString& codigoPT, int campania, int anio, int diaJul, const QString& noOrden);
}
