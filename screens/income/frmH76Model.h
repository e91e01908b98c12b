#pragma once

#include "screens/income/BreakdownModel.h"
#include "screens/income/RentRollStore.h"
#include "screens/income/frmH75Model.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

namespace dao {
class Database;
}

// The income capitalisation breakdown ("収益還元法") without widgets: the
// number boxes ImNumber1(n) by index, the rent roll's cells and the one
// computation of the screen, steps 1 to 16. Values that cannot be computed
// (an overflow) are skipped and the run goes on.
class frmH76Model : public BreakdownModel {
public:
    enum Column { kMark = 1, kKubun, kMeisho, kBai, kYukaMen, kChinMen, kTukigaku, kKyouekihi, kSoutei, kSaiyou };
    static constexpr int kColumnCount = 10;
    // A number box and its T_SHUEKIUTINO2 column, as the other breakdown's.
    using Field = frmH75Model::Field;
    static const std::vector<Field>& Fields();
    // The text boxes: ImText1 index, column, page and caption.
    struct TextField {
        int index;
        const char* column;
        int page;
        const char* caption;
        bool memo;
    };
    static const std::vector<TextField>& Texts();
    static const std::vector<RentRollBinding>& Bindings();
    static QStringList Headings();

    void CalcShuekiUtiNo2();

    static QStringList EmptyRow();
    static RentRollRows LoadRentRoll(dao::Database& db, std::int32_t report, std::int32_t node);
    static void SaveRentRoll(dao::Database& db, std::int32_t report, std::int32_t node, const RentRollRows& roll);
};
