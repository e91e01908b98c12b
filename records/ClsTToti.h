#pragma once

#include "db/TableRecordOf.h"

// One row of T_TOTI: the land data of one land property.
class ClsTToti : public TableRecordOf<ClsTToti> {
public:
    // Columns in record order; the list is also the table's schema.
    static constexpr schema::ColumnDef kColumns[] = {
        {1, "F_CODE", "連番", "Long", 0, 0},
        {2, "F_LINK_CODE", "ﾘﾝｸｺｰﾄﾞ", "Long", 0, 0},
        {3, "F_BUKKEN_CODE", "物件番号", "Long", 0, 0},
        {4, "F_CHK_BESSI", "別紙チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
        {5, "F_BESSI_TEXT", "別紙コメント", "String", 40, 100},
        {6, "F_SHOZAI", "所在", "Memo", 0, 0},
        {7, "F_TIBAN", "地番", "String", 20, 100},
        {8, "F_TIMOKU", "地目", "String", 20, 100},
        {9, "F_TISEKI", "地積", "Double", 0, 0},
        {10, "F_CHK_BESSI_GEN", "別紙チェック現況", "Integer", 0, 0},
        {11, "F_TOKKI_TEXT", "特記コメント", "String", 40, 100},
        {12, "F_SHOZAI_GEN", "所在現況", "Memo", 0, 0},
        {13, "F_TIBAN_GEN", "地番現況", "String", 20, 100},
        {14, "F_TIMOKU_GEN", "地目現況", "String", 20, 100},
        {15, "F_TISEKI_GEN", "地積現況", "Double", 0, 0},
        {16, "F_HYODAI_TOKKI", "表題特記事項", "Memo", 0, 0},
        {17, "F_CHK_ZERO", "00表示", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
        {18, "F_CHK_ZERO_GEN", "00表示現況", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
        {19, "F_TOKI_FREE", "登記簿フリー文章", "Memo", 0, 0},
        {20, "F_GEN_FREE", "現況フリー文章", "Memo", 0, 0},
        {21, "F_HYOJUN_KAKAKU", "標準価格", "Double", 0, 0},
        {22, "F_KOBETU_RITU", "個別格差", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {23, "F_TISEKI_CALC", "計算地積", "Double", 0, 0},
        {24, "F_RUIKEI", "類型", "Integer", 0, 0},
        {25, "F_TATE_RITU", "建付減価補正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {26, "F_KYOYU_BUNSI", "共有持分割合分子", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {27, "F_KYOYU_BUNBO", "共有持分割合分母", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {28, "F_TOTI_SIJO_RITU", "土地市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {29, "F_KISO_KAKAKU", "建付地価格", "Double", 0, 0},
        {30, "F_SIKITI_HANI_TISEKI", "敷地範囲地積", "Double", 0, 0},
        {31, "F_SIKITI_HANI_KAKAKU", "敷地範囲建付地価格", "Double", 0, 0},
        {32, "F_SIKITI_RITU", "敷地利用権等割合分子", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {33, "F_SIKITI_RITU2", "敷地利用権等割合分母", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {34, "F_SHAKUTI_RITU", "借地権割合", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {35, "F_SIKITI_NAIYO", "敷地利用権内容", "String", 20, 255},
        {36, "F_SIKITI_KAKAKU", "敷地利用権価格", "Double", 0, 0},
        {37, "F_SEKI_KAKAKU", "積算価格", "Double", 0, 0},
        {38, "F_CHOSEI_KAKAKU", "調整後価格", "Double", 0, 0},
        {39, "F_WARI_KAKAKU", "割付価格", "Double", 0, 0},
        {40, "F_SIJO_RITU", "市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {41, "F_QUELBO_RITU", "競売市場性修正率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {42, "F_SONOTA_RITU", "その他補正", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {43, "F_SENYU_RITU", "占有減価率", "Double", 0, 0, schema::DefaultKind::Integer, 0},
        {44, "F_SENYU_GAKU", "占有減価額", "Double", 0, 0},
        {45, "F_KOJO_RITU", "その他の控除率", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {46, "F_KOJO_GAKU", "その他の控除額", "Double", 0, 0},
        {47, "F_KOSEIHI", "積算価格構成比", "Double", 0, 0, schema::DefaultKind::Integer, 100},
        {48, "F_SISAN_KAKAKU", "試算評価額", "Double", 0, 0},
        {49, "F_HYOKAGAKU", "評価額", "Double", 0, 0},
        {50, "F_HYOJUN_CODE", "標準画地コード", "Long", 0, 0},
        {51, "F_KOTEI_KAKAKU", "固定資産税額", "Double", 0, 0},
        {52, "F_KOTEI_CHK", "固定資産印字チェック", "Integer", 0, 0},
        {53, "F_NOSIN_KISEI", "農振法上の規制", "String", 60, 255},
        {54, "F_SINRIN_KISEI", "森林法上の規制", "String", 60, 255},
        {55, "F_TISEKI_BUN", "地積文章", "Memo", 0, 0},
        {56, "F_TISEKI_GEN_BUN", "地積現況文章", "Memo", 0, 0},
        {57, "F_CHK_ZERO_CALC", "00表示計算", "Integer", 0, 0, schema::DefaultKind::Integer, 1},
        {58, "F_KOBETU_RITU2", "個別格差2", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {59, "F_SIKITI_CHK", "敷地利用権チェック", "Integer", 0, 0},
        {60, "F_KOTEI_TANKA", "固定資産税額単価", "Double", 0, 0},
        {61, "F_HIKIUKESAIMU", "引受債務相当額", "Double", 0, 0},
        {62, "F_UCHIWAKE_KAKAKU", "内訳価格", "Double", 0, 0},
        {63, "F_KIKAI_ARI", "機械器具の合計価格有", "Double", 0, 0},
        {64, "F_KIKAI_NASHI", "機械器具の合計価格無", "Double", 0, 0},
        {65, "F_TAINOKANRIHI_RITU", "滞納管理費等相当額の減価", "Double", 0, 0, schema::DefaultKind::Integer, 1},
        {66, "F_CHK_YAKU_PRN", "約印字チェック", "Integer", 0, 0, schema::DefaultKind::Integer, 0},
        {67, "F_HAIGU_RITU", "配偶者居住権修正", "Double", 0, 0, schema::DefaultKind::Integer, 1},
    };

    ClsTToti();
    static const schema::TableDef& tableDef();

    // The row whose F_CODE is the record's (seek on "PrimaryKey"); false, with the
    // columns unchanged, only when there is none. Database failures raise.
    bool ReadPrimary(dao::Database& db);
    // The first row of the record's F_LINK_CODE and F_BUKKEN_CODE (seek on
    // "F_LINK_CODE"); false, columns unchanged, only when there is none.
    // Database failures raise.
    bool ReadSecond(dao::Database& db);
    // Writes the record as the row of its F_CODE; when no row has that code the
    // record takes a new code (GetNewCode) and the row is added. Any failure
    // raises, with nothing written.
    bool UpdatePrimary(dao::Database& db);
};
