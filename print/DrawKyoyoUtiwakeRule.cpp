/*
 * Draws the frame of one row from run.CurY downwards and leaves run.CurY where it is, so the
 * caller moves the height on.
 */
#include "print/DrawKyoyoUtiwakeRule.h"

#include "print/clsPrintRpt.h"

#include <vector>

void DrawKyoyoUtiwakeRule(clsPrintRpt& run, double height, bool lines)
{
    const std::int32_t market = run.Option.Settei("供用市場性修正率");
    const bool senyu = run.Option.Settei("供用占有減価") != 1;
    const bool kojo = run.Option.Settei("供用その他の控除減価率") != 2;
    run.SetPen(1, 1, 0);
    run.DrawBox(33, run.CurY, 159, height);
    if (lines) {
        std::vector<double> thin{44, 82, 106};
        if (market == 1 || market == 3)
            thin.push_back(120);
        thin.push_back(134);
        if (senyu && kojo)
            thin.push_back(148);
        // With both deductions the lines at 148 and 166 part them; with one of them a single
        // column runs from 134 to 166, and with neither the price column starts at 134.
        if (senyu || kojo)
            thin.push_back(166);
        for (double x : thin)
            run.DrawLine(x, run.CurY, x, run.CurY + height);
    }
    const double priceLeft = senyu || kojo ? 166 : 134;
    run.DrawBoldLine(priceLeft, run.CurY, priceLeft, run.CurY + height);
    run.DrawBoldLine(192, run.CurY, 192, run.CurY + height);
}
