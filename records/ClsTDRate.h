#pragma once

#include "db/TableRecordOf.h"

#include <cstdint>
#include <vector>

// One row of T_RATE: the build-up of the discount rate r of the DCF sheet of an
// income node (report, node). The record has no defaults and is not cleared when
// it is created: its values stay unset (read as 0 or "") until set.
class ClsTDRate : public TableRecordOf<ClsTDRate> {
public:
    // Columns of T_RATE in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_HYOJUN_RATE", "標準的利回り", "Double", 0, 0},
        {5, "F_TOSI_KIKAN", "投資期間", "Double", 0, 0},
        {6, "F_KOKUSAI", "国債", "Double", 0, 0},
        {7, "F_SHASAI", "社債", "Double", 0, 0},
        {8, "F_KASI_KINRI", "貸出金利", "Double", 0, 0},
        {9, "F_RISK", "リスクプレミアム", "Double", 0, 0},
        {10, "F_ANZEN", "安全性", "Double", 0, 0},
        {11, "F_RYUDO", "流動性", "Double", 0, 0},
        {12, "F_SONOTA", "その他", "Double", 0, 0},
        {13, "F_YOTO_HOSEI", "全国地域用途補正", "Double", 0, 0},
        {14, "F_TIIKI", "地域", "String", 60, 255},
        {15, "F_YOTO_TIKU", "用途地区", "String", 60, 255},
        {16, "F_YOIN_HOSEI", "用途要因補正", "Double", 0, 0},
        {17, "F_YOTO", "用途", "String", 60, 255},
        {18, "F_SIJO_RISK", "市場リスク", "Double", 0, 0},
        {19, "F_JIGYO_RISK", "事業リスク", "Double", 0, 0},
        {20, "F_SONOTA_RISK", "その他リスク", "Double", 0, 0},
        {21, "F_R1", "ｒ1", "Double", 0, 0},
        {22, "F_SIJO_HOSEI", "市場補正", "Double", 0, 0},
        {23, "F_KOBETU_YOIN", "個別的要因", "Double", 0, 0},
        {24, "F_KOBETU_NAIYO", "個別内容", "String", 60, 255},
        {25, "F_R2", "ｒ2", "Double", 0, 0},
        {26, "F_SEYAKU_JOKEN", "制約条件", "Double", 0, 0},
        {27, "F_SEIYAKU_NAIYO", "制約内容", "String", 60, 255},
        {28, "F_RATE", "還元利回り", "Double", 0, 0},
        {29, "F_TOSI_RATE", "一般投資利回り", "Double", 0, 0},
        {30, "F_TORI_JIREI", "取引事例", "Double", 0, 0},
        {31, "F_TAKKEN", "宅建業者", "Double", 0, 0},
        {32, "F_TOSI", "投資家", "Double", 0, 0},
        {33, "F_GAIJIN_TOSI", "外人投資家", "Double", 0, 0},
        {34, "F_KOSEI_WARI", "構成割合", "Double", 0, 0},
        {35, "F_KEIZAI_NEN", "経済耐用年数", "Double", 0, 0},
        {36, "F_NEN_SHOKYAKU", "年間償却率", "Double", 0, 0},
        {37, "F_NEN_GERAKU", "年間下落率", "Double", 0, 0},
        {38, "F_R1_HIJU", "ｒ1比重", "Double", 0, 0},
        {39, "F_R2_HIJU", "ｒ2比重", "Double", 0, 0},
        {40, "F_WARI", "割引率", "Double", 0, 0},
        {41, "F_CHOSEI_WARI", "調整後割引率", "Double", 0, 0},
    };

    ClsTDRate();
    static const schema::TableDef& tableDef();

    // Loads the node's row (seek of (report, node) on the index "F_LINK_CODE");
    // false, columns unchanged, when there is none.
    bool Load(dao::Database& db, std::int32_t report, std::int32_t node);
    // Replaces the node's row by the record in one transaction (delete, then add
    // with the next free F_CODE); the record is written as it stands, neither
    // cleared nor read first. The record's F_CODE takes the code written.
    void Save(dao::Database& db, std::int32_t report, std::int32_t node);

    // F_NEN_SHOKYAKU: (1 / structure life) x 100; 0 for a life of 0.
    static double NenShokyaku(double structureLife);
};
