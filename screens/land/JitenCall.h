#pragma once

#include <QString>
#include <cstdint>

class clsOption;
namespace dao {
class Database;
}

// The calling side of the time-point correction table, the same for every
// screen that offers it (standard lot, standard-lot master, condominium
// comparison): check the two dates, open the dialog, release it, and hand the
// answer back taken apart.

struct JitenCallArgs {
    QString kakakuLabel = QStringLiteral("評価");  // the caller's price-date label
    QString toriJiten;                              // transaction date "yyyy/mm/dd"
    QString kakakuJiten;                            // price date "yyyy/mm/dd"
    int hendoKbn = 0;                               // the caller's rate-kind list index
    double average = 0;
    double jitenRitu = 0;
    int keta = 0;
    int round = 0;
    std::int16_t monthMode = 0;
    // The caller's open report database and the property whose table is kept;
    // none, or a code of 0, keeps nothing.
    dao::Database* db = nullptr;
    std::int32_t link = 0;
    std::int32_t bukken = 0;
};

// The option item "時点修正率": its month mode always; its decimal digits and
// rounding method only with `withDigits` (else 0 and 0, as the master screen has it).
void SetJitenOption(JitenCallArgs& args, const clsOption& option, bool withDigits);

struct JitenAnswer {
    bool given = false;  // false: cancelled, closed, or not opened; change nothing
    int hendoKbn = 0;    // 0 monthly, 1 yearly
    double average = 0;
    double jitenRitu = 0;
    QString text;        // the dialog's answer as it came
};

// An answer text taken apart at its commas; "" gives an answer not given.
JitenAnswer ParseJitenResult(const QString& text);

// Warns and opens nothing when a date is missing: the price date first
// (<label>"日が入力されていません。表題で入力してください。"), then the
// transaction date. A dialog class that is not registered answers nothing.
JitenAnswer CallJitenDialog(const JitenCallArgs& args);
