#pragma once
// Numbers read from and written to the texts of the windows. Every weight,
// arm and total passes through here, so these rules decide what the pilot sees.
#include <QString>

// The leading number of a text: blanks, tabs and line feeds are ignored
// wherever they stand, then an optional sign, digits with at most one "."
// and an optional exponent are read up to the first other character.
// No number (or one too large for a double) gives 0.
double LeadingNumber(const QString& text);

// Rounding to a number of decimals, done on the value's 15-significant-digit
// decimal form so that 1.005 is the half it looks like.
double RoundHalfEven(double value, int decimals);
double RoundHalfAway(double value, int decimals);

// General form: up to 15 significant digits, "." as decimal point, no
// grouping, no trailing zeros and no point for whole numbers.
QString FormatGeneral(double value);

// A value rounded to one decimal (halves to even) in the general form, as
// weights and arms are shown in boxes and grids: 2.25 gives "2.2".
QString FormatTenth(double value);

// The moment format "#######.00": halves away from zero, exactly two
// decimals, no leading zero before the point, then one blank.
QString FormatMoment(double value);

// The format "####": a whole number, halves away from zero, empty for 0.
QString FormatWhole(double value);

// The formats "###.#" and "#####.#": one decimal, halves away from zero,
// digits only where needed (no zero before the point, none after it for a
// whole value) and the point always kept: 36.98 gives "37.", 0.25 ".3".
QString FormatTenthsOptional(double value);
