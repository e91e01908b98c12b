/*
 * Turns the standard condominium description into this screen's by inserting one factor column
 * into grid 2, and tells the base model where that column stands. The insertion, the shifted
 * targets and the default set after loading rest on kHyHaigu, so they move together.
 */
#include "screens/value/frmH218Model.h"

frmH218Model::frmH218Model() : frmH296Model(Describe(), kHyHaigu)
{
    // The standard screen's shares: 100 × price ÷ total.
    costs_.hundredFirst = true;
}

ManScreenDesc frmH218Model::Describe()
{
    ManScreenDesc d = frmH296Model::Describe();
    d.formName = QStringLiteral("frmH218");
    d.formatLabel = QStringLiteral("18");
    d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（１８ Ｒ２配偶者居住権マンション書式（原収））");
    for (ManScreenDesc::Grid& g : d.grids) {
        if (g.index != 2)
            continue;
        // A target is a column number, so 7 becomes 8 while 6 stays.
        for (ManScreenDesc::Column& c : g.columns)
            if (c.target >= kHyHaigu)
                ++c.target;
        ManScreenDesc::Column haigu;
        haigu.caption = QStringLiteral("配偶者居住権修正");
        haigu.kind = ValueGrid::CellKind::Number;
        haigu.width = 1500;
        haigu.decimals = 2;
        haigu.typed = true;
        haigu.saved = true;
        haigu.sources = {{0, "F_HAIGU_RITU"}};
        g.columns.insert(g.columns.begin() + (kHyHaigu - 1), haigu);
    }
    return d;
}

void frmH218Model::AfterLoaders(dao::Database& db)
{
    // A property without the factor in its record is valued as without the right.
    ValueGrid& t = grid(2);
    // A factor of 1 leaves the product unchanged; cells that were loaded are not touched.
    for (int r = 1; r <= t.rowCount(); ++r)
        if (!CellLoaded(2, kHyHaigu, r))
            t.setValue(kHyHaigu, r, 1);
    frmH296Model::AfterLoaders(db);
}
