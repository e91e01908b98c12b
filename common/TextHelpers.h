#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/vb/Variant.h"

// Text helpers of the screens, dialogs and printer: code texts ("5-上ｎ桁切り上げ"),
// joining words only when present, widths counted in code-page-932 bytes (ASCII
// and half-width katakana 1, everything else 2) with line breaking that never
// starts a line with a closing mark, row signs, circled numbers and the print
// formatter.

// Code texts: code, "-", name. A leading "-" is the code's minus sign.
// The code read as a number and rounded (ties to even); -1 for "" or a text
// without a separating "-"; 0 when the part before it is not a number.
std::int32_t GetCodeFromText(const QString& text);
// The part after the separating "-"; the whole text when there is none.
QString GetNameFromText(const QString& text);
// The index of the first item (skipping empty items and items without "-")
// whose part before its first "-" reads as the code (no minus sign here), -1
// when none: what selecting a combo box item by code picks.
std::int32_t FindCodeTextIndex(const QStringList& items, std::int32_t code);
// The index of the first item data greater than the number text; -1 when
// none is, the list or the text is empty, or the text is not a number: where a
// list ordered by item data takes a new item.
std::int16_t FindInsertPosByItemData(const QList<std::int32_t>& itemData, const QString& number);

QString AddSuffix(const QString& text, const QString& suffix);        // suffix only after something
QString AddPrefix(const QString& text, const QString& prefix);        // prefix only before something
QString AddSuffixIfBoth(const QString& text, const QString& suffix);  // "" unless both are present
bool StrEqualNoCase(const QString& a, const QString& b);
QString RemoveTail(const QString& text, const QString& tail);

// Byte-width layout. Start bytes count from 1; no helper but MidAnsiBytes
// splits a double-byte character.
std::int32_t LenAnsi(const QString& text);
// Characters from byte start for count bytes; a double-byte character
// straddling either end is dropped.
QString MidAnsi(const QString& text, std::int32_t start, std::int32_t count);
QString RightAnsi(const QString& text, std::int32_t count);  // "" when narrower than count
QString PadLeftAnsi(const QString& text, std::int32_t width);   // right-aligned in width bytes
QString PadRightAnsi(const QString& text, std::int32_t width);  // left-aligned in width bytes
// Lines the text takes, broken at CR LF and wrapped at width bytes, a kinsoku
// character staying at the end of its line; -1 for "".
std::int32_t SplitByWidth(const QString& text, std::int32_t width);
bool IsKinsokuChar(const QString& ch);
// Bytes start..start+count-1 of the code-page-932 form as text (may cut a character).
QString MidAnsiBytes(const QString& text, std::int32_t start, std::int32_t count);
std::int32_t LenAnsiTrimmed(const QString& text);  // width without trailing blanks

// Row signs ア イ ... ヨ ワ ヲ ン (41, no ラ row): the sign n places after sign,
// wrapping to the start after ン; "" beyond the sequence.
QString NextKana(const QString& sign, std::int32_t n);
// The character whose code-page-932 code is one higher (① -> ②, Ａ -> Ｂ).
QString NextChar(const QString& ch);
// ①..⑳ for 1 to 20, "(n)" otherwise, followed by an ideographic space.
QString GetCircledNo(std::int32_t n);

// Millimetres and twips (1,440 per inch), rounded to whole numbers.
std::int32_t MmToTwipsX(double mm);
std::int32_t MmToTwipsY(double mm);
std::int32_t TwipsToMmX(double twips);
std::int32_t TwipsToMmY(double twips);

QString RepeatChar(std::int32_t n, const QString& text);  // n copies of the first character
QString TrimTrailingChar(const QString& text, const QString& ch);
std::int16_t CountBlankParts(const QString& text);  // blanks in the text, at least 1
// First word, "\" and word n + 1 (the last word when the text ends first).
QString JoinFirstAndNthWord(const QString& text, std::int32_t n);

// The print formatter: number pictures with the report's conventions. Kind 1
// prints the whole part, kind 2 the hundredths; "ggg#e年#m月#d日", "#m.#d" and
// "#m月#d日" print dates; "+" formats print ▲ for negatives and nothing for 0;
// "△" formats print △ for negatives; "/" formats print "／  " for 0 and texts;
// "#.0" formats print nothing for 0.
QString FmtPrint(const vb::Variant& value, const QString& format,
                 const vb::Variant& kind = vb::Variant());
