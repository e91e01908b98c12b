#pragma once

#include "screens/value/ManScreenDesc.h"

#include <QString>
#include <map>
#include <vector>

class ManValueModel;
class QWidget;

// The two-way reconciliation block of the cost-and-comparison condominium
// screens (formats 4 and 5): the cost and comparison totals (ImNumber1 17
// and 18), their weights (28 and 31), the weighted average (32, 調整後合計価格)
// and the group's appraised value (33), which is always typed and from which
// the valuation rows start.
class ManChoseiBlock {
public:
    enum class Layout {
        Lines,  // (32) and (33) each on a line of its own under the two rows
        InRows, // (32) closing the cost row, (33) the comparison row, under a third head 調整後合計価格
    };
    struct Style {
        QString hijunWeightColumn = QStringLiteral("F_HIJUN_KAJU");  // T_GROUP column of (31)
        QString weightFormat = QStringLiteral("0.##");  // weights as typed, so texts read "2：1"
        QString priceFormat = QStringLiteral("#,##0");
        Layout layout = Layout::Lines;
        double weightLimit = 0;  // the weights' largest magnitude (0: the frame's)
    };

    // The six number fields of the block.
    static std::vector<ManScreenDesc::Field> Fields(const Style& style);
    // The block on its page: the heads, the two rows, the average and the appraised value.
    static std::vector<ManScreenDesc::Item> Items(const Style& style);
    // What a changed box of the block recomputes: the weights the
    // reconciliation, the appraised value every valuation row.
    static std::map<int, ManScreenDesc::Step> Steps();
    // (32) := Σ weight / W × total, half up to the yen; 0 when both weights are 0.
    static double Reconcile(ManValueModel& m);
    // The block's captions of one width, so it reads as a table.
    static void AlignCaptions(QWidget* canvas);
};
