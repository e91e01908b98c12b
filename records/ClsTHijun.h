#pragma once

#include "db/TableRecordOf.h"

#include <QString>
#include <vector>

// One row of T_HIJUN: the result of the comparison approach of a comparison
// node (report, node). A new or cleared record stands for a base floor
// (F_HYOKI_KBN 1), which its schema does not give as a default.
class ClsTHijun : public TableRecordOf<ClsTHijun> {
public:
    // Columns of T_HIJUN in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_HIJUN_BUN", "比準文章", "Memo", 0, 0},
        {5, "F_TUIKI_BUN", "追記文章", "Memo", 0, 0},
        {6, "F_HYOKI_KBN", "標準基準区分", "Integer", 0, 0},
        {7, "F_KAISU", "標準階数", "Integer", 0, 0},
        {8, "F_CHUYO_KAKAKU", "中庸値", "Double", 0, 0},
        {9, "F_HYOJUN_HIJUN", "標準階の比準価格", "Double", 0, 0},
    };

    ClsTHijun();
    static const schema::TableDef& tableDef();

    // Zero values, then F_HYOKI_KBN 1.
    void Clear() override;

    // The comparison text F_HIJUN_BUN for F_HYOKI_KBN: with 1 the floor number as
    // shown (kaisuText) and "階基準階中間", otherwise "標準". The caller passes the
    // result through the report's punctuation option.
    static QString HijunBun(double hyokiKbn, const QString& kaisuText);
    // "基準階の" for F_HYOKI_KBN 1, "標準階の" for any other value; the printout
    // follows it with "比準価格" and "(円／㎡)".
    static QString HyokiLabel(double hyokiKbn);
    // F_CHUYO_KAKAKU: the average of the non-zero trial prices, rounded half up
    // to whole yen; 0 when no price is non-zero.
    static double ChuyoKakaku(const std::vector<double>& trialPrices);
};
