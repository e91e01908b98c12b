#pragma once

#include <QString>
#include <cstdint>

namespace vb {

class Variant;

// Val: leading blanks skipped, blanks, tabs and line feeds inside ignored, sign,
// digits, one ".", exponent with "E" or "D", "&H"/"&O" integers; stops at the first
// other character ("12円" is 12, "1,234" is 1); no number gives 0. "&H"/"&O" values
// that fit 16 bits are 16-bit ("&HFFFF" is -1), else 32-bit; a trailing "&" reads 32
// bits ("&HFFFF&" is 65535). Full-width digits are not digits ("１２" is 0). Beyond the
// double range (or 32 bits for "&H") raises 6.
double Val(const QString& text);

// CDbl of a text: the whole text must read as a number (blanks around it, a sign,
// "," thousands separators in the integer part, ".", exponent "E"/"D", "&H"/"&O");
// full-width digits and signs read as their ASCII forms. Otherwise raises 13;
// a number beyond the double range raises 6.
double CDbl(const QString& text);
// IsNumeric of a text: true exactly when CDbl would succeed.
bool IsNumeric(const QString& text);

// CStr of a double: up to 15 significant digits, "." whatever the locale, no
// trailing zeros, exponent form "1E+16" / "1E-05" where the run time uses it.
QString CStr(double v);
QString CStrSingle(float v);  // 7 significant digits

// Rounding conversions: ties to even; out of range raises 6.
std::int16_t CInt(double v);
std::int32_t CLng(double v);
std::uint8_t CByte(double v);
// CSng as an explicit step: to binary32 (round to nearest) and back.
double CSng(double v);

double Fix(double v);  // toward zero
double Int(double v);  // toward minus infinity

// Format$ of a number with a picture of "#", "0", ",", "." and literal text
// (quoted or backslash-escaped), sections split by ";" (positive;negative;zero).
// "#,##0.##" on a whole number drops the trailing ".". Rounds half away from zero.
// The value is first taken to 15 significant digits as decimal text (1.005 with "0.00"
// gives "1.01"). "#" before the point shows nothing for a zero integer part (0.5 with
// "#.0" gives ".5"); "%" multiplies by 100; a "," after the last integer placeholder
// divides by 1,000; a section of its own for negatives shows no "-" of its own; a value
// that rounds to zero shows no "-". An empty picture gives CStr.
QString Format(double v, const QString& picture);
// Format$ of a variant: numbers as above, texts unchanged unless numeric, null/unset "".
QString Format(const Variant& v, const QString& picture);

// StrConv vbWide / vbNarrow: ASCII <-> full-width forms, space <-> U+3000,
// half-width katakana <-> katakana with voiced and semi-voiced marks composed
// ("ｶﾞ" <-> "ガ", "ｳﾞ" <-> "ヴ"), ｡｢｣､･ｰﾞﾟ <-> 。「」、・ー゛゜. As the Japanese code page
// pairs them, "\" <-> "￥", "'" <-> "’" and '"' <-> "”" (Narrow also takes "＼", "＇",
// "＂" back). Hiragana and characters without a counterpart are left as they are.
QString StrConvWide(const QString& s);
QString StrConvNarrow(const QString& s);

// Left$/Right$/Mid$ by characters (start is 1-based), as the run time clips them.
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
QString Mid(const QString& s, int start, int n = -1);
// Trim$ family: only the half-width blank is removed, as the run time does.
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
// InStr 1-based, 0 when not found; binary comparison.
int InStr(const QString& s, const QString& find, int start = 1);

}  // namespace vb
