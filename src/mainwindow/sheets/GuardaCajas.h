#pragma once
#include <functional>
#include <vector>

class ErrorBD;
class QLineEdit;
class QString;
class QVariant;
class Recordset;

// What a box's text stores in its column: the text without leading and trailing blanks, or Null
// when nothing is left, so that a datum emptied by deleting its text and one emptied by a list's
// "(Sin dato - Borrar dato)", which leaves one blank, are the same empty datum.
QVariant ValorDeCaja(const QString& texto);

// Writes boxes 1..hasta of a record sheet into the columns DATO1..DATOn of the record shown (an
// empty box as Null; with soloVisibles, a hidden box leaves its column alone; a box for which
// 'comoGuardada' holds still shows the stored value and leaves its column alone too). A record
// no longer there has nothing to write to: nothing happens. A failure undoes the edit and lets
// the error go (the sheet's EscribeFicha tells it); the boxes keep what was typed. Each box is
// read by its datum's rule (ValorTecleado::Comprueba) by the caller first; nothing is asked here.
void EscribeCajasFicha(Recordset& rs, const std::vector<QLineEdit*>& cajas, int hasta, bool soloVisibles,
                       const std::function<bool(int)>& comoGuardada = {});

// A write refused because another user deleted or changed the record since it was read.
bool EsRechazoDeOtro(const ErrorBD& e);
