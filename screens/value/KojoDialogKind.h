#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// One breakdown grid of a deduction dialog: the kind its rows are stored
// under (T_SONOTA_KOJO.F_KBN), the master whose phrases its "内訳" cells list
// and the caption above it ("" for none).
struct KojoGridKind {
    std::int16_t kbn = 0;
    QString masterTable;
    QString caption;
};

// What tells the two deduction dialogs apart; everything else they share.
struct KojoDialogKind {
    QString className;
    QString title;
    QString priceCaption;
    QString totalCaption;
    QString rateCaption;
    QString note;
    std::vector<KojoGridKind> grids;
    // Rows 11 (months) and 12 (total) after the ten data rows; on them the
    // delete buttons are disabled.
    bool monthsAndTotal = false;
    // The option item whose digits, format and range the rate takes; "" for
    // two decimals whatever the options say.
    QString rateItem;
};

// "滞納管理費等減価率の内訳": arrears and future surcharge management fees.
const KojoDialogKind& TainoKind();
// "その他の控除減価の内訳": other deductions.
const KojoDialogKind& SonotaKojoKind();
