#pragma once
class QLineEdit;

namespace mdlStdModulo {

// The decimal keystroke filter for a key typed into a box: ',' or '.' becomes the decimal
// separator once per box. A second separator typed right after a group of three digits makes
// the first one a thousands mark, which is dropped ("4.500," reads 4500,); any other second
// separator is refused with a message, so no number is silently reshaped.
void FiltraTeclaDecimal(QLineEdit* caja, int& KeyAscii, bool negativos);

}  // namespace mdlStdModulo
