#pragma once

#include "document/UpgradeLadder.h"

#include <QString>
#include <vector>

namespace dao {
class Database;
}

// The upgrade ladder of the report database (kind "H"), run by
// RunUpgradeLadder through ConvertHyokaDB. Only databases of an older schema
// run its steps: files of the older program and restored old backups; a
// database this program creates carries the current stamp.

// The 109 steps from 1.0.1 to 2022.9.12 in the ladder's order (2014.2.19
// stands after 2014.8.28). `totenDefault` is the punctuation option that step
// 2022.9.12 gives every report heading.
std::vector<LadderStep> ReportLadderSteps(bool totenDefault);

// The data moves of the ladder. Each works on the table as the step finds it,
// so it names only the columns that its step and the steps before it provide.

// Gives every group node's T_GROUP row F_KOTEI_TITLE_NO: the first number n
// (in full-width digits) for which F_JIREI_BUN does not hold n in full-width
// digits followed by a full-width space. A group node without a row gets one.
void FillKoteiTitleNo(dao::Database& db);

// Rebuilds F_TISEKI_BUN and F_TISEKI_GEN_BUN of every T_TOTI row from the areas:
// empty for 0, else "#,##0.##" ("#,##0.00" when the zero check is set) and "㎡".
void FillTisekiBun(dao::Database& db);

// F_KOTEI_CHK = 1 exactly where the table's row stores a F_KOTEI_KAKAKU
// (T_TOTI, T_TATE, T_MAN).
void SetKoteiChk(dao::Database& db, const QString& table);

// F_JITEN_YYYYMMDD of every T_HYOJUN row: the price date's era, year, month and
// day as "yyyy/mm/dd" through the era table of the master database, which is
// opened (and made when missing) for it.
void FillHyojunJitenDate(dao::Database& db);

// For every option row "耐用年数" whose node has no row "経過年数", a copy named
// "経過年数" with F_ROW 32, F_SETTEI1 0 and F_WASEKI -1 and the next free code.
void AddKeikaNensuRows(dao::Database& db);
