#pragma once

#include <QString>
#include <cstdint>

// The calling side of the deduction breakdowns, as the value screens call
// them from a valuation row: the dialog created by its class name, opened for
// the row's property and price, read and released.

// What the dialog handed back; `ok` false after ｷｬﾝｾﾙ, the close box, a
// dialog that could not open or one that is not registered.
struct KojoResult {
    bool ok = false;
    double ritu = 0;   // SonotaRitu
    double gokei = 0;  // SonotaGokei
};

// "滞納管理費等減価率の内訳" (frmDlgTaino): `price` is the row's value after the
// auction-market correction.
KojoResult CallTaino(const QString& folder, std::int32_t report, std::int32_t node, double price);
// "その他の控除減価の内訳" (frmDlgSonotaKojo): `price` is the row's value after
// the arrears deduction.
KojoResult CallSonotaKojo(const QString& folder, std::int32_t report, std::int32_t node, double price);
