#pragma once

#include <QStringList>

// The choice lists of the option items as code texts ("0-手入力"), for the
// option dialog's grid. Item numbers are those of clsOption (1 to 57); an item
// without a choice in a column gives an empty list.

QStringList OptionSetteiChoices(int item);   // 設定 (Settei)
QStringList OptionWasekiChoices(int item);   // 計算方法 (the Waseki column)
QStringList OptionSettei2Choices(int item);  // その他設定 (Settei2)
QStringList OptionKetaKbnChoices(int item);  // digit kinds offered
QStringList OptionRoundChoices(int item);    // rounding methods offered
