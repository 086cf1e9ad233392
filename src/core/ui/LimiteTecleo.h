#pragma once

class QLineEdit;

// A length limit on a box that limits typing only: what the user types or pastes cannot make
// the text longer than the limit, but a longer text that the program puts into the box (a
// stored value) is shown whole and kept unless the user shortens it. QLineEdit's own maximum
// length would cut such a text as soon as it is shown, and the next save would store it cut.
namespace ui {

// Limits typing in 'caja' to 'maximo' characters; 0 or less removes the limit.
void LimitaTecleo(QLineEdit* caja, int maximo);
// The typing limit of a box (0 when it has none).
int LimiteTecleo(const QLineEdit* caja);

} // namespace ui
