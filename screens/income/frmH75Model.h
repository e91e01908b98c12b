#pragma once

#include "screens/income/BreakdownModel.h"
#include "screens/income/RentRollStore.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

namespace dao {
class Database;
}

// The income and expense breakdown ("収益内訳") without widgets: the number
// boxes ImNumber1(n) by index, the rent kind, the rent roll's cells, and the
// computation page by page, each page running on to the next. Values that
// cannot be computed (an overflow) are skipped and the run goes on.
class frmH75Model : public BreakdownModel {
public:
    // Grid columns; the three sets (可能, 実際, 自用) run 9 columns apart.
    enum Column {
        kMark = 1, kKubun, kMeisho, kBai, kTokiMen, kTinMen,
        kTan = 7, kKin, kKyoTan, kKyoKin, kHoshoMon, kKenMon, kHoshoKin, kKenKin, kTotal,
        kKusitu = 34, kKusitu2 = 35,
    };
    static constexpr int kColumnCount = 35;
    static constexpr int kSetStep = 9;
    // A number box and the T_SHUEKIUTI column it is stored in.
    struct Field {
        int index;
        const char* column;
        int page;
        const char* caption;
        bool computed;
    };
    static const std::vector<Field>& Fields();
    // The display copies that are not stored: (index, page, caption).
    static const std::vector<Field>& Copies();
    // The text boxes: ImText1 index and column.
    static const std::vector<std::pair<int, const char*>>& Texts();
    static const std::vector<RentRollBinding>& Bindings();
    // Grid column captions 1 to 35.
    static QStringList Headings();

    // Page 1: the rent roll's rows and "計", the yearly income lines, 総収益;
    // then the pages after it.
    void CalcShuekiUti();
    // Page 2: 建物等の初期投資額, then page 3.
    void CalcShokiToshi();
    // Page 3: the expenses, 総費用 and 経費率, then page 4.
    void CalcSohiyo();
    // Page 4: net income and price by methods ③, ① and ②.
    void CalcShuekiKakakuUti();

    // A unit row of a cleared grid: 階数倍 1.
    static QStringList EmptyRow();
    static RentRollRows LoadRentRoll(dao::Database& db, std::int32_t report, std::int32_t node);
    static void SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node, const RentRollRows& roll);

    int rentKind = 0;                // 0 可能賃料, 1 実際賃料
    bool buildingTaxComputed = false;  // ImNumber1(107) computed and locked
};
