#pragma once

#include <QString>

struct SpreadCellFormat;

// How a grid cell turns what it is given into the data it keeps, and that
// data into the text it shows. Plain functions, without widgets.
namespace spread {

// Reads a number as a user types or pastes it: blanks, grouping commas and a
// currency sign are ignored, full-width digits and signs count as half-width.
// False when the text is not one finite number (the empty text included).
bool parseNumber(const QString& text, double* value);

// The data a cell of the format keeps for an input: numbers rounded to the
// cell's decimals (half away from zero) and written plainly ("1234.5", no
// trailing zeros), dates as "yyyymmdd", check boxes as "1"/"0" (or "" for an
// empty input); other types keep the input. An input that is not valid for a
// number or date cell gives "" and *ok false. An empty input is valid.
QString normalizeData(const SpreadCellFormat& format, const QString& input, bool* ok = nullptr);

// True when a number or date datum lies within the format's minimum and maximum
// (always true for other types and for the empty datum).
bool inRange(const SpreadCellFormat& format, const QString& data);

// The text a cell shows for its data: numbers with the cell's decimals,
// separator and currency sign, dates in the cell's order, century and
// separator; other types their data (a button shows its caption, not data).
QString displayText(const SpreadCellFormat& format, const QString& data);

// The text for the editor of a number or date cell (no separators, no
// currency sign); other types their data.
QString editText(const SpreadCellFormat& format, const QString& data);

// Number (float and integer) cells keep their datum as a number: the input
// rounded as normalizeData rounds it, its plain text and shown text made from
// it when asked for. A rounded number too large for its plain text to read
// back as the same number is kept as that text instead.

// Whether a number cell's editor may hold this text while it is typed: an
// optional sign (a minus only where negatives are allowed), digits and
// grouping commas, and a point only with no more decimals than the cell keeps
// (none in an integer cell). Full-width characters count as half-width.
bool typedNumberFits(const SpreadCellFormat& format, const QString& text);

// Whether a field pasted into a cell not being edited is taken: as the
// cell's editor takes a paste and its commit, a number with no decimal more
// than the cell keeps, no minus where no negative is allowed, within the
// cell's range; a date the cell reads, within its range. Blanks and a
// currency sign around a number do not count; an empty field is taken.
bool pastedFits(const SpreadCellFormat& format, const QString& field);
// What a text or combo cell not being edited takes of a pasted field: no
// more characters than its editor lets in (the rest is cut, as the editor
// cuts a paste); any other field whole.
QString pastedText(const SpreadCellFormat& format, const QString& field);

// The decimals a number cell rounds to (0 for integer cells).
int numberDecimals(const SpreadCellFormat& format);
// Rounds v to the cell's decimals (half away from zero, no negative zero);
// false when the result is to be kept as its text (numberData) instead.
bool roundNumber(const SpreadCellFormat& format, double v, double* rounded);
// Whether rounding v gives what rounding its text as CStr writes it (15
// significant digits) gives: false only near a rounding tie and for numbers
// beyond the decimals' precision.
bool roundsAsItsText(const SpreadCellFormat& format, double v);
// The plain text of a rounded number, as normalizeData writes it.
QString numberData(const SpreadCellFormat& format, double rounded);
// The text a number cell shows for its rounded number.
QString displayNumber(const SpreadCellFormat& format, double rounded);

}  // namespace spread
