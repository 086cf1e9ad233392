#pragma once

class QVariant;

// Whether two values of one datum are the same value: what decides that a datum is unchanged,
// for a record set writing back a row (a column given the value it holds is not written) and for
// a window saving a record it showed (a datum it shows as read is not the user's change).
// Null is the same only as Null; numbers by value whatever their form (a whole number and a real
// alike, a single the same as any number whose nearest single it is, a number's text read as the
// engine reads one); yes/no by truth, true being -1; texts letter by letter (a change of case is
// a change); bytes byte by byte; anything else by its text.
bool MismoValor(const QVariant& a, const QVariant& b);
