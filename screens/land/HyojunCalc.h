#pragma once

#include "screens/land/HyojunState.h"

#include <QString>

class clsOption;

// The standard lot's calculations and texts, without widgets. None of them
// fails: a step that cannot run is skipped.

// Formats and limits of the time-point rate and its candidate, the two
// corrections and the case price from their option items; "月率変動率" set to
// 1 locks the rate kind, the change rate and the time-point button.
void SetHyojunFieldFormats(HyojunState& s, const clsOption& option);

// The layout of the case kind (-1 none): the fixed reference month and day of
// 地価公示 (1/1) and 地価調査 (7/1), the typed standard price of その他, the use
// number of 取引事例 (0, locked), the forest page and the date caption.
void SetJireiKbnState(HyojunState& s, const clsOption& option, int kind);

// The month count and the time-point rate from the change rate. `caseDate`
// and `priceDate` are "yyyy/mm/dd" or "" (a missing date counts 0 months).
// `flag` -1 (loading) offers the rate as candidate only; 0 also adopts it
// unless the month mode of "時点修正率" is 2 (手入力). Ends with the price chain.
void CalcJitenRitu(HyojunState& s, const clsOption& option, const QString& caseDate, const QString& priceDate,
                   int flag);

// The price chain: case price × time-point / 100 × 100 / standardisation ×
// 100 / regional difference (a rate of 0 is left out of price and formula),
// rounded as "標準価格"; その他 keeps the typed price.
void CalcHyojunKakaku(HyojunState& s, const clsOption& option);

// What the derivation texts read from the databases.
struct HyojunBunParts {
    QString togo;    // the report's equality mark ("" becomes "＝")
    QString hyojun;  // the breakdown text of 標準化補正
    QString tiiki;   // the breakdown text of 地域格差 (the conditions line when Settei2 is 2)
};

// "補正率内容" of the report's standard lot.
QString MakeHyojunHoseiBun(const HyojunState& s, const clsOption& option, const HyojunBunParts& parts);
// The same text of the standard-lot master: plain pieces, always "≒" and the formula.
QString MakeMstHyojunHoseiBun(const HyojunState& s, const HyojunBunParts& parts);

// The last n characters of the text after ten blanks (a right-aligned field).
QString HyojunFit(const QString& text, int n);
