/*
 * Describes a standard lot as a record whose column list doubles as the table's schema. A caller
 * creates the record, fills the columns it wants to search by, and then calls one of the two read
 * methods, which take their key from the record itself and overwrite its columns when a row is
 * found. The same class serves the report database and the master database; what differs is the
 * meaning of the two key columns. The constructor and the definition that ties the columns to the
 * index are in records/ClsTHyojun.cpp.
 */
#pragma once

#include "db/TableRecordOf.h"

// One row of T_HYOJUN: one standard lot and the derivation of its standard
// price. In the report database one row per standard-lot node (report, node);
// in the standard-lot master database one row per item (item, 1).
class ClsTHyojun : public TableRecordOf<ClsTHyojun> {
public:
    // Columns of T_HYOJUN in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_JIREI_KBN", "事例区分", "Integer", 0, 0},
        {5, "F_KEN_CODE", "県コード", "Double", 0, 0},
        {6, "F_KEN", "県", "String", 60, 100},
        {7, "F_SIKU_CODE", "市区町村コード", "Double", 0, 0},
        {8, "F_SIKU", "市区町村", "String", 60, 100},
        {9, "F_JIREI_NAME1", "事例番号1", "String", 60, 100},
        {10, "F_JIREI_NAME2", "事例番号2", "Double", 0, 0},
        {11, "F_JIREI_NAME3", "事例番号3", "Double", 0, 0},
        {12, "F_ADDRESS", "所在", "String", 60, 100},
        {13, "F_ADDRESS2", "住居表示", "String", 60, 100},
        {14, "F_TIMOKU", "地目", "String", 20, 100},
        {15, "F_TISEKI", "地積", "Double", 0, 0},
        {16, "F_JIREI_KAKAKU", "事例価格", "Double", 0, 0},
        {17, "F_ITI", "位置", "String", 60, 100},
        {18, "F_JITEN_NENGO_CODE", "価格時点年号コード", "Long", 0, 0},
        {19, "F_JITEN_NENGO", "価格時点年号", "String", 20, 100, schema::DefaultKind::TodayGengo},
        {20, "F_JITEN_NEN", "価格時点年", "Long", 0, 0},
        {21, "F_JITEN_TUKI", "価格時点月", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
        {22, "F_JITEN_HI", "価格時点日", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
        {23, "F_JITEN_YYYYMMDD", "価格時点西暦", "String", 60, 100},
        {24, "F_KYOKYU_SHORI", "供給処理施設", "String", 60, 100},
        {25, "F_SETUMEN_DORO", "接面街路", "String", 60, 100},
        {26, "F_KUIKI_KBN_CODE", "区域区分コード", "Double", 0, 0},
        {27, "F_KUIKI_KBN", "区域区分", "String", 60, 100},
        {28, "F_YOTO_KUIKI_CODE", "用途区域コード", "Double", 0, 0},
        {29, "F_YOTO_KUIKI", "用途区域", "String", 60, 100},
        {30, "F_KENPEI_RITU1", "指定建ぺい率", "Double", 0, 0},
        {31, "F_KENPEI_RITU2", "基準建ぺい率", "Double", 0, 0},
        {32, "F_YOSEKI_RITU1", "指定容積率", "Double", 0, 0},
        {33, "F_YOSEKI_RITU2", "基準容積率", "Double", 0, 0},
        {34, "F_TIIKI_GAIYO", "地域の概要", "String", 60, 100},
        {35, "F_JITEN_RITU", "時点修正率", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {36, "F_HENDO_KBN", "変動率区分", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
        {37, "F_TUKISU", "月数", "Long", 0, 0},
        {38, "F_HENDO_RITU", "変動率", "Double", 0, 0},
        {39, "F_HYOJUN_RITU", "標準化補正率", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {40, "F_TIIKI_RITU", "地域格差率", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {41, "F_HYOJUN_KAKAKU", "標準価格", "Double", 0, 0},
        {42, "F_TAIZEN_RITU", "対前年変動率", "Double", 0, 0},
        {43, "F_JITEN_BUN", "時点修正文章", "Memo", 0, 0},
        {44, "F_HYOJUN_BUN", "標準化補正文章", "Memo", 0, 0},
        {45, "F_TIIKI_BUN", "地域格差文章", "Memo", 0, 0},
        {46, "F_HOSEI_BUN", "補正率文章", "Memo", 0, 0},
        {47, "F_TETE_BUN", "建付地補正率文章", "Memo", 0, 0},
        {48, "F_SARA_BUN", "更地補正率文章", "Memo", 0, 0},
        {49, "F_TOTI_RIYU_BUN", "土地価格の評価理由", "Memo", 0, 0},
        {50, "F_SARA_RIYU_BUN", "更地価格の評価理由", "Memo", 0, 0},
        {51, "F_RIYO_GENKYO", "利用の現況", "Memo", 0, 0},
        {52, "F_SHUHEN_RIYO", "周辺の利用の現況", "Memo", 0, 0},
        {53, "F_HANSHUTU_TITEN", "搬出地点", "String", 20, 255},
        {54, "F_HANSHUTU_KYORI", "搬出距離", "String", 20, 255},
        {55, "F_HANSHUTU_JOKYO", "搬出地点状況", "String", 20, 255},
        {56, "F_EKI_NAME", "最寄り駅名", "String", 20, 255},
        {57, "F_EKI_KYORI", "最寄り駅距離", "String", 20, 255},
        {58, "F_SHURAKU_NAME", "集落名", "String", 20, 255},
        {59, "F_SHURAKU_KYORI", "集落距離", "String", 20, 255},
        {60, "F_ITIBA_NAME", "市場名", "String", 20, 255},
        {61, "F_ITIBA_KYORI", "市場距離", "String", 20, 255},
        {62, "F_SHINRIN", "森林法", "String", 20, 255},
        {63, "F_SIZEN_KOEN", "自然公園法", "String", 20, 255},
        {64, "F_HOAN_RIN", "保安林", "String", 20, 255},
        {65, "F_KAIHATU_KYOKA", "開発許可", "String", 20, 255},
        {66, "F_SONOTA_KISEI", "その他の規制", "String", 20, 255},
        {67, "F_YOTOSITEI_SONOTA", "用途指定その他", "String", 120, 255},
    };

    // Adds no values of its own, unlike ClsTHijun, so the starting values are a matter of the
    // column list alone. There the price date has today's era with month 1 and day 1, but no
    // default for the year or for F_JITEN_YYYYMMDD. F_HENDO_KBN has 1. The rates F_JITEN_RITU,
    // F_HYOJUN_RITU and F_TIIKI_RITU have 100, because they are percentages and 100 means no
    // correction; F_HENDO_RITU and F_TAIZEN_RITU are changes and have no default.
    ClsTHyojun();
    // Static, so the definition can be had without a record. It is built from kColumns, so a
    // column added there becomes part of the table; keep the leading numbers running without gaps
    // in list order, now 1 to 67.
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's; false, columns unchanged, when none.
    using TableRecord::ReadPrimary;
    // Loads the first row whose listed columns (names separated by ",") equal the
    // record's own values; false, columns unchanged, when there is none.
    using TableRecord::ReadOtherKey;
};
