#pragma once

#include "ValueFixture.h"

#include "document/OptionRows.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSCommand.h"
#include "platform/dao/Transaction.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTKakuti.h"
#include "records/ClsTMan.h"
#include "records/ClsTShueki.h"
#include "records/ClsTSikiti.h"
#include "records/ClsTToti.h"
#include "screens/general/ScreenRow.h"
#include "screens/value/ManScreenDesc.h"
#include "screens/value/ManValueFrame.h"
#include "screens/value/ManValueModel.h"
#include "support/ReportBuilder.h"

#include <QStringList>
#include <map>
#include <memory>
#include <optional>

// The test screen's computations: the appraised value is the base price
// times a market rate other than 0; the lump sum adds the appraised values.
class TestManModel : public ManValueModel {
public:
    using ManValueModel::ManValueModel;
    int rows = 0, sums = 0, lastFlag = 99;
    std::optional<QString> MakeHoseiBun(dao::Database&, int row) override
    {
        return QStringLiteral("補正%1").arg(row);
    }
    std::optional<QString> MakeBun(dao::Database&) override { return QStringLiteral("補正率の文章"); }

protected:
    void CalcHyokaRow(int row, int flag) override
    {
        ++rows;
        lastFlag = flag;
        ValueGrid& t = grid(2);
        const double rate = t.value(5, row);
        t.setValue(7, row, t.value(4, row) * (rate == 0 ? 1 : rate));
        // A changed row brings the lump sum along.
        if (flag != 0)
            CalcIkkatuKakaku();
    }
    void CalcIkkatuKakaku() override
    {
        ++sums;
        double sum = 0;
        QString formula;
        for (int r = 1; r <= grid(2).rowCount(); ++r) {
            sum += grid(2).value(7, r);
            formula += QStringLiteral(" + ") + FormulaNumber(grid(2).value(7, r));
        }
        SetNumber(11, sum);
        SetFormula(11, formula);
        group().SetNumber(QStringLiteral("F_UTIWAKE_TOTAL"), sum);
    }
};

// A report with a valuation group of every condominium format (2 to 8, 13,
// 16, 17 and 20, each with its T_GROUP row) and one without T_GROUP row.
// The group under test (format 4) holds: vacant land 1 and built-on land 2
// in lot "1" (the lot's T_KAKUTI row with texts), built-on land 3 in lot "2"
// (no T_KAKUTI row), a T_KAKUTI row of lot "9" whose lands are gone; two
// condominium site codes (kind 12, both in lot "3", both "所有権") with
// their T_TOTI rows; units 11 and 13 under the group and unit 12 under an
// unvalued building node, each with T_MAN and T_SIKITI rows except unit 13,
// which has none; an income node and a standard lot, each with its row.
// Format 13's group holds land 20 with member land 21.
// The individual-factor dialog by name, answering what the test set and
// keeping the factor it was given.
class ManKobetu2Stub : public QWidget {
    Q_OBJECT
public:
    static inline double answer = 0;
    static inline double present = -1;
    Q_INVOKABLE double ShowForm(const QString&, int, int, double factor)
    {
        present = factor;
        return answer;
    }
};

class ManValueTest : public ValueTest {
protected:
    using V = ReportBuilder::Values;
    static constexpr std::int16_t kFormats[] = {2, 3, 4, 5, 6, 7, 8, 13, 16, 17, 20};

    void buildCondo()
    {
        ReportBuilder b(hdb, QStringLiteral("マンション評価"));
        report = b.report;
        for (std::int16_t f : kFormats) {
            const std::int32_t g = b.group(QStringLiteral("Ｇ%1").arg(f), f);
            V values{{ClsTGroup::col("F_MEN_KBN"), vb::Variant(std::int16_t(f % 4))}};
            // The group under test keeps an area kind a four-item list cannot show.
            if (f == 4)
                values = {{ClsTGroup::col("F_MEN_KBN"), vb::Variant(std::int16_t(5))},
                          {ClsTGroup::col("F_HYOKA_HANTEI_BUN"), vb::Variant(QStringLiteral("判定"))}};
            b.row<ClsTGroup>(g, values);
            groups[f] = g;
        }
        group = groups[4];
        noRow = b.group(QStringLiteral("行なし"), 4);
        const auto lot = [](const char* no) {
            return V{{ClsTTree::col("F_KAKUTI_NO"), vb::Variant(QString::fromLatin1(no))}};
        };
        land1 = b.node(2, QStringLiteral("1"), group, lot("1"));
        land2 = b.node(2, QStringLiteral("2"), group, lot("1"));
        land3 = b.node(2, QStringLiteral("3"), group, lot("2"));
        b.row<ClsTToti>(land1, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(1))}});
        for (std::int32_t l : {land2, land3})
            b.row<ClsTToti>(l, {{ClsTToti::col("F_RUIKEI"), vb::Variant(std::int16_t(2))},
                                {ClsTToti::col("F_SIJO_RITU"), vb::Variant(0.9)}});
        b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("1"))},
                                  {ClsTKakuti::col("F_HOSEI_BUN"), vb::Variant(QStringLiteral("補正の内訳"))},
                                  {ClsTKakuti::col("F_TOTI_RIYU_BUN"), vb::Variant(QStringLiteral("利用の文章"))},
                                  {ClsTKakuti::col("F_HYOJUN_CODE"), vb::Variant(std::int32_t(123456789))}});
        b.row<ClsTKakuti>(group, {{ClsTKakuti::col("F_KAKUTI_NO"), vb::Variant(QStringLiteral("9"))},
                                  {ClsTKakuti::col("F_HOSEI_BUN"), vb::Variant(QStringLiteral("消えた画地"))}});
        site1 = b.node(12, QStringLiteral("S1"), group, lot("3"));
        site2 = b.node(12, QStringLiteral("S2"), group, lot("3"));
        for (std::int32_t s : {site1, site2})
            b.row<ClsTToti>(s, {{ClsTToti::col("F_SIKITI_NAIYO"), vb::Variant(QStringLiteral("所有権"))},
                                {ClsTToti::col("F_SIKITI_RITU"), vb::Variant(1234.0)},
                                {ClsTToti::col("F_SIKITI_RITU2"), vb::Variant(100000.0)},
                                {ClsTToti::col("F_SHAKUTI_RITU"), vb::Variant(0.6)},
                                {ClsTToti::col("F_SIKITI_KAKAKU"), vb::Variant(2000000.0)}});
        unit1 = b.node(5, QStringLiteral("11"), group);
        building = b.node(3, QStringLiteral("一棟"), group, {{ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t(0))}});
        unit2 = b.node(5, QStringLiteral("12"), building);
        unit3 = b.node(5, QStringLiteral("13"), group);
        for (std::int32_t u : {unit1, unit2}) {
            b.row<ClsTMan>(u, {{ClsTMan::col("F_KOBETU_RITU"), vb::Variant(0.95)},
                               {ClsTMan::col("F_KISO_KAKAKU"), vb::Variant(12345678.9)},
                               {ClsTMan::col("F_QUELBO_RITU"), vb::Variant(0.777)},
                               {ClsTMan::col("F_SIJO_RITU"), vb::Variant(1.0)},
                               {ClsTMan::col("F_SEKI_KAKAKU"), vb::Variant(1000000.0)}});
            b.row<ClsTSikiti>(u, {{ClsTSikiti::col("F_SANSHO_BUKKEN_CODE"), vb::Variant(u == unit1 ? land2 : site1)},
                                  {ClsTSikiti::col("F_ROW"), vb::Variant(std::int32_t(1))}});
        }
        // Format 13's group: a land holding a land, whose value is the sum of its members'.
        parentLand = b.node(2, QStringLiteral("20"), groups[13]);
        memberLand = b.node(2, QStringLiteral("21"), parentLand);
        b.row<ClsTToti>(parentLand, {{ClsTToti::col("F_HYOKAGAKU"), vb::Variant(1.0)}});
        b.row<ClsTToti>(memberLand, {{ClsTToti::col("F_HYOKAGAKU"), vb::Variant(500.0)}});
        income = b.node(6, QStringLiteral("収益"), group);
        b.row<ClsTShueki>(income);
        standard = b.node(9, QStringLiteral("標準"), group);
        b.row<ClsTHyojun>(standard);
    }

    // A screen for the tests: the area list, the lot, site-right, unit and
    // valuation grids, a composed text, a computed lump sum and a number
    // that recomputes every valuation row.
    static ManScreenDesc testDesc()
    {
        using D = ManScreenDesc;
        using CK = ValueGrid::CellKind;
        D d;
        d.formName = QStringLiteral("frmManTest");
        d.formatLabel = QStringLiteral("3-3");
        d.address = QStringLiteral("ホーム > 評価書 > 評価額算出（試験）");
        d.fields = {
            {D::Field::Kind::MenKbn, 1, QStringLiteral("F_MEN_KBN"), QString(), QStringLiteral("【面積区分】")},
            {D::Field::Kind::Text, 20, QStringLiteral("F_TOTI_HOSEI_BUN"), QStringLiteral("土地補正率文章"),
             QStringLiteral("【補正率内容】")},
            {D::Field::Kind::Text, 3, QStringLiteral("F_HYOKA_HANTEI_BUN"), QStringLiteral("評価額決定文章"),
             QStringLiteral("【評価額の判定】")},
            {D::Field::Kind::Number, 11, QStringLiteral("F_IKKATU_KAKAKU"), QString(), QStringLiteral("【一括価格】"),
             false, true},
            {D::Field::Kind::Number, 33, QStringLiteral("F_TOTI_SIJO_RITU"), QString(), QStringLiteral("【市場性】"),
             false, false, QStringLiteral("0.00")},
        };
        d.groupColumns = {QStringLiteral("F_UTIWAKE_TOTAL")};
        const auto col = [](const char* caption, CK kind, int decimals, const char* source) {
            D::Column c;
            c.caption = QString::fromUtf8(caption);
            c.kind = kind;
            c.decimals = decimals;
            if (source)
                c.sources = {{0, source}};
            return c;
        };
        const auto head = [&] {
            D::Column id = col("物件ID", CK::Number, 0, nullptr);
            id.hidden = true;
            D::Column kind = col("種類", CK::Text, 0, nullptr);
            kind.hidden = true;
            return std::vector<D::Column>{id, kind, col("物件番号", CK::Text, 0, nullptr)};
        };
        D::Grid units;
        units.index = 1;
        units.rows = D::Rows::Units;
        units.columns = head();
        units.columns.push_back(col("建物価格", CK::Number, 0, "F_KISO_KAKAKU"));
        units.columns.push_back(col("敷地利用権価格", CK::Number, 0, "F_SIKITI_KAKAKU"));
        units.columns.push_back(col("計", CK::Number, 0, nullptr));
        D::Column kobetu = col("個別格差", CK::Number, 2, "F_KOBETU_RITU");
        kobetu.typed = true;
        kobetu.optionItem = QStringLiteral("個別格差");
        units.columns.push_back(kobetu);
        for (const char* share : {"F_KYOYU_BUNSI", "F_KYOYU_BUNBO"}) {
            D::Column c = col("共有持分", CK::Number, 0, share);
            c.hidden = true;
            units.columns.push_back(c);
        }
        D::Column market = col("市場内訳", CK::Button, 0, nullptr);
        market.buttonText = QStringLiteral("市場内訳");
        market.dialog = 3;
        market.target = 11;
        units.columns.push_back(market);
        D::Column sijo = col("市場性修正率", CK::Number, 2, "F_TATE_SIJO_RITU");
        sijo.typed = true;
        units.columns.push_back(sijo);
        units.columns.push_back(col("積算価格", CK::Number, 0, "F_SEKI_KAKAKU"));
        D::Column factor = col("個別内訳", CK::Button, 0, nullptr);
        factor.buttonText = QStringLiteral("個別内訳");
        factor.dialog = D::kKobetu2;
        factor.target = 7;
        units.columns.push_back(factor);

        D::Grid valuation;
        valuation.index = 2;
        valuation.rows = D::Rows::Valued;
        valuation.columns = head();
        D::Column kiso = col("基礎価格", CK::Number, 0, "F_KISO_KAKAKU");
        kiso.passThrough = true;
        kiso.saved = true;
        D::Column rate = col("市場性修正率", CK::Number, 2, "F_SIJO_RITU");
        rate.typed = true;
        rate.saved = true;
        D::Column auction = col("競売市場性修正率", CK::Number, 2, "F_QUELBO_RITU");
        auction.hidden = true;
        auction.saved = true;
        D::Column hyoka = col("評価額", CK::Number, 0, "F_HYOKAGAKU");
        hyoka.saved = true;
        valuation.columns.insert(valuation.columns.end(), {kiso, rate, auction, hyoka});

        d.grids = {units, valuation, D::SikitiGrid(false), D::HoseiGrid(), D::KakutiBunGrid()};
        using I = D::Item;
        const auto item = [](I::Kind kind, int index, const QString& text = QString(), int target = 0,
                             bool sameLine = false) { return I{kind, index, text, target, sameLine}; };
        const auto field = [&](int index) { return item(I::Kind::Field, index); };
        const auto grid = [&](int index) { return item(I::Kind::Grid, index); };
        d.pages = {
            {QStringLiteral("1 評価額算出の過程"), QStringLiteral("1 算出過程"),
             {field(1), grid(8), grid(7), grid(3), grid(1)}},
            {QStringLiteral("2 評価額決定"), QString(),
             {item(I::Kind::Caption, 0, QStringLiteral("各補正率内訳文章：")),
              item(I::Kind::DropButton, 6, QStringLiteral("土地補正率文章"), 20, true),
              item(I::Kind::BunButton, 0, QString(), 0, true), item(I::Kind::RepTextButton, 6, QString(), 20, true),
              item(I::Kind::Caption, 0, D::kLineBreakNote, 0, true), field(20),
              field(3), field(33), grid(2), field(11)}},
        };
        d.loaders = {{D::Loader::Kakuti}, {D::Loader::Sikiti}, {D::Loader::Table, 1}, {D::Loader::Table, 2}};
        d.savers = {{D::Saver::Group}, {D::Saver::ManRates}, {D::Saver::Table, 2}, {D::Saver::Kakuti}};
        d.numberSteps = {{33, D::Step::Rows}};
        d.createBun = {D::Bun::LotHosei, D::Bun::Bun};
        return d;
    }

    // A window of this family opened on the group, shown and active when asked.
    template <class Screen>
    std::unique_ptr<Screen> openWindow(bool show)
    {
        auto s = std::make_unique<Screen>();
        s->ShowForm(reportFolder, report, group, false);
        if (show) {
            s->resize(1300, 900);
            EXPECT_TRUE(keys::showActive(s.get()));
        }
        return s;
    }
    // The digits of an option item of the node's own set.
    void setKeta(std::int32_t node, const char* item, std::int32_t keta)
    {
        clsOption o;
        ReadOptionList(o, hdb, report, node);
        o.Keta(clsOption::Ref(item), keta);
        WriteOptionList(o, hdb, report, node, true);
    }

    using ValueTest::typeCell;
    // A value typed by keys into a cell of a condominium screen's grid.
    static void typeCell(ManValueFrame& s, int grid, int col, int row, const QString& text)
    {
        SpreadGrid* g = s.vaSpread1(grid);
        ASSERT_TRUE(keys::focus(g));
        g->setActiveCell(col, row);
        keys::type(text);
        keys::enter();
    }
    static void typeNumber(ManValueFrame& s, int index, const QString& text)
    {
        ASSERT_TRUE(keys::focus(s.ImNumber1[index]));
        // Focus selects the box's text: typing replaces it.
        keys::type(text);
        keys::enter();
    }

    // Each master button of the window asks its master (MstStub) and puts the
    // phrase into its text field.
    struct DropCase {
        int button, text;
        const char* master;
    };
    static void clickDropButtons(ManValueFrame& s, const std::vector<DropCase>& cases)
    {
        for (const DropCase& c : cases) {
            MstStub::answer = QStringLiteral("定型%1").arg(c.button);
            MstStub::title.clear();
            ASSERT_NE(s.cmdDrop.value(c.button), nullptr) << c.button;
            s.cmdDrop[c.button]->click();
            EXPECT_EQ(MstStub::title, c.master) << c.button;
            EXPECT_TRUE(s.ImText1[c.text]->text().contains(MstStub::answer)) << c.button;
        }
    }

    std::map<std::int16_t, std::int32_t> groups;
    std::int32_t noRow = 0;
    std::int32_t land3 = 0, site1 = 0, site2 = 0;
    std::int32_t unit1 = 0, unit2 = 0, unit3 = 0, income = 0, standard = 0;
    std::int32_t parentLand = 0, memberLand = 0;
};
