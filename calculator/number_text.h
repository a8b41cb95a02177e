#pragma once
// Numbers read from and written to the texts of the windows. Every weight,
// arm and total passes through here, so these rules decide what the pilot sees.
#include <QString>

// The leading number of a text: blanks, tabs and line feeds are ignored
// wherever they stand, then an optional sign, digits with at most one "."
// and an optional exponent are read up to the first other character.
// No number (or one too large for a double) gives 0.
double LeadingNumber(const QString& text);

// Whether a text, blanks around it aside, is exactly a number the leading-
// number rule reads in full: a sign, digits with at most one "." and an
// exponent, nothing else, and not too large for a double. An empty text is
// not a number (it reads as 0 as it looks).
bool IsPlainNumber(const QString& text);

// What the moment format shows for a value beyond any double.
inline const QString kOverflowText = QStringLiteral("overflow");

// A total as the sheet shows it: the leading number, or an infinity with
// its sign for the overflow text, so that an overflowed total is judged as
// the huge value it stands for and not as 0.
double ShownNumber(const QString& text);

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
// decimals, no leading zero before the point, then one blank. A value beyond
// any double shows as the overflow text with its sign, then one blank.
QString FormatMoment(double value);

// The format "####": a whole number, halves away from zero, empty for 0.
QString FormatWhole(double value);

// The formats "###.#" and "#####.#": one decimal, halves away from zero,
// digits only where needed (no zero before the point, none after it for a
// whole value) and the point always kept: 36.98 gives "37.", 0.25 ".3".
QString FormatTenthsOptional(double value);
