// The DCF window's sections as the sheet names them: every field's hint and
// caption, the tax page's building-tax line with the copies it is computed
// from, the terminal rate on the first page as well as on its own, the
// forecast table's unit note, the per-year entry row and the width of the
// 可能総収入 page, and the 算定表 shown with every digit of its amounts.
#include "DcfWindowFixture.h"

#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "records/ClsTDRateT.h"
#include "screens/income/dcf/DcfFields.h"
#include "support/KeySend.h"
#include "platform/controls/ControlProps.h"
#include "common/widgets/ClsFocus.h"
#include "screens/income/dcf/DcfPages.h"

#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using DM = frmH74Model;

// A field as the sheet gives it: its section, box, caption and hint.
struct SheetField {
    int section;
    bool number;  // ImNumber1, else ImText1
    int index;
    const char* caption;
    const char* hint;  // "" where the sheet names none
};

const SheetField kSheetFields[] = {
    {1, true, 18, "転売時期：", "【転売時期】　投資期間＋１年を入力"},
    {1, false, 5, "価格時点：", "【価格時点】　2002/1/1形式で入力"},
    {1, false, 3, "建築年月：", "【建築年月】　1980/1形式で年月を入力"},
    {2, true, 13, "割引率：", "【割引率】　数値入力"},
    {2, true, 7, "賃料の標準年度：", "【標準年度】　通常は転売年度と同じ数値を入力"},
    {8, true, 11, "可能共益費の", "【共益費割合】　数値(％)入力"},
    {12, true, 12, "駐車場：", ""},
    {12, true, 32, "", "【駐車場月額】　数値入力"},
    {12, false, 12, "その他：", "【その他収入内容】　文字入力"},
    {12, true, 35, "", "【その他収入】　その他収入月額×12ヶ月"},
    {16, true, 36, "土地税額：", "【土地税額】　手入力もしくは計算値＝土地総額×公租公課×(固税＋都税)÷100"},
    {16, true, 37, "建物税額：", "【建物税額】　手入力もしくは計算値＝初期投資総額×公租公課×(固税＋都税)÷100"},
    {16, true, 40, "土地比準総額(円)", "【土地比準総額】　概要の1ページで入力"},
    {16, true, 41, "(土地)％", ""},
    {16, true, 38, "固税(％)", ""},
    {16, true, 39, "都税(％)", ""},
    {16, true, 45, "初期投資額(円)", ""},
    {16, true, 44, "(建物)％", ""},
    {16, true, 42, "固税(％)", ""},
    {16, true, 43, "都税(％)", ""},
    {16, true, 46, "初期投資額(円)", "【初期投資額】　再調達原価×(100％＋設計管理料率)"},
    {16, true, 47, "建物単価(円/㎡)", "【建物再調達原価】　概要の1ページで入力"},
    {16, true, 124, "延床面積（㎡）", ""},
    {16, true, 48, "設計管理料率(％)", "【設計管理料率】　数値(％)入力"},
    {26, true, 69, "①国債", "【国債】　数値(％)入力"},
    {26, true, 80, "社債", "【社債】　数値(％)入力"},
    {26, true, 101, "貸出金利", "【貸出金利】　数値(％)入力"},
    {26, true, 70, "②ﾘｽｸﾌﾟﾚﾐｱﾑ", "【ﾘｽｸﾌﾟﾚﾐｱﾑ】　安全性＋流動性＋その他　手入力も可能"},
    {26, true, 67, "(1)標準的利回り", "【標準的利回り】　(国債・社債・貸出金利)の平均 手入力も可能"},
    {26, true, 68, "投資期間", "【投資期間】　転売時期－1年"},
    {26, true, 74, "(2)全国地域用途補正", "【全国地域用途補正】　3ページの地域用途補正で計算"},
    {26, true, 75, "(3)用途要因補正", "【用途要因補正】　市場ﾘｽｸ＋事業ﾘｽｸ＋その他ﾘｽｸ"},
    {26, false, 15, "", "【補正内容】　理由を入力"},
    {26, true, 79, "(4) ｒ①", "【ｒ①】　(1)標準的利回り * ((2)全国地域用途補正 / 100) * ((3)用途要因補正 / 100)"},
    {26, true, 97, "①一般利回り（取引利回り）",
     "【①一般利回り】　平均(取引事例・宅建業者聴取・投資家聴取・その他外人投資家)"},
    {26, true, 90, "ⅰ．対象不動産の建物構成割合", "【建物構成割合】　数値(％)入力"},
    {26, true, 99, "築年数：", "【築年数】　概要1ページで計算"},
    {26, true, 91, "ⅱ.建物残存経済耐用年数", "【建物残存経済耐用年数】　駆体耐用年数－築年数"},
    {26, true, 92, "ⅲ.建物年間償却率(定額法)", "【建物年間償却率(定額法)】　(1 / 駆体耐用年数) * 100"},
    {26, true, 93, "ⅳ.土地年間下落率", "【土地年間下落率】　数値(％)入力"},
    {26, true, 94, "ⅴ．割引率　ｒ’",
     "【割合率】　(①一般利回り（取引利回り） - (ⅰ．対象不動産の建物構成割合 * ⅲ.建物年間償却率(定額法)) + "
     "((1 - ⅰ．対象不動産の建物構成割合) * ⅳ.土地年間下落率)) * 100"},
    {26, true, 95, "ｒ①の比重", "【ｒ①の比重】　数値(％)入力"},
    {26, true, 96, "ｒ’の比重", "【ｒ’の比重】　100－ｒ①の比重"},
    {26, true, 81, "(5)市場補正", "【市場補正】　100 + ③調整後の割引率"},
    {26, true, 82, "(6)個別的要因", "【(6)個別的要因】　数値入力"},
    {26, false, 13, "理由", "【理由】　補正理由を入力"},
    {26, true, 83, "(7) ｒ②", "【(7)ｒ②】　(4) ｒ① * ((5)市場補正 / 100) * ((6)個別的要因 / 100)"},
    {26, true, 84, "(8)制約条件", "【制約条件】　数値(％)入力"},
    {26, false, 14, "理由", "【制約理由】　理由を入力"},
    {26, true, 85, "(9) ｒ（適用割引率）", "【(9)ｒ適用割引率】　(7) ｒ②＋(8)制約条件"},
    {27, true, 102, "(1)α1＝", "【(1)α１】　数値(％)入力"},
    {27, false, 16, "査定理由", "【α１根拠】　根拠を入力"},
    {27, true, 106, "①ｎ＋1年期初の建物構成割合",
     "【①ｎ＋1年期初の建物構成割合】　((1 - ⅲ.建物年間償却率(定額法) * 投資期間) * 建物構成割合) / ((1 + "
     "土地年間下落率 * 投資期間) * (1 - 建物構成割合) + (1 - ⅲ.建物年間償却率(定額法) * 投資期間) * 建物構成割合)×100"},
    {27, true, 110, "②経済的残存耐用年数", "【②経済的残存耐用年数】　躯体耐用年数 - (築年数 + 投資期間)"},
    {27, true, 111, "③償却率", "【③償却率】　(9) ｒ（適用割引率）"},
    {27, true, 112, "償還基金率",
     "【償還基金率】　((9)ｒ（適用割引率） / ((1 + (9) ｒ（適用割引率）) ^ ②経済的残存耐用年数 - 1)) * 100"},
    {27, true, 113, "④土地下落率", "【④土地下落率】　ⅳ.土地年間下落率"},
    {27, true, 114, "⑤①×③＋(1－①)×④＝", "【⑤】　①×③＋(1－①)×④"},
    {27, true, 103, "(2)△･1/Sn＝", "【(2)△・1/Sn】　⑤で計算"},
    {27, true, 115, "(3)α2を求めるためのｒ1", "【(3)α2を求めるためのｒ1】　(9) ｒ（適用割引率） + (1)α1 + (2)△･1/Sn"},
    {27, true, 104, "①(1)＋(2)をｒ1とする転売予想価格(V1)", "【転売予想価格(V1)】　売却時純収入/ (（3） / 100)"},
    {27, true, 105, "②予測変動方式による転売予想価格(V2)", "【転売予想価格(V2)】　ｎ年度積算価格計"},
    {27, true, 117, "V1の比重", "【V1の比重】　数値(％)入力"},
    {27, true, 107, "V2の比重", "【V2の比重】　100-V1の比重"},
    {27, true, 108, "④調整後転売価格", "【④調整後転売価格】　① * V1の比重 + ② * V2の比重"},
    {27, true, 109, "⑤α2", "【⑤α2】　Abs((① * (3) / ④ - (3))) * 100"},
    {27, true, 116, "(4)α2", "【(4)α2】　⑤α2"},
    {27, true, 122, "Rｔ＝", "【Rtﾀｰﾐﾅﾙﾚｰﾄ】　ｒ＋α1＋△･1/Sn＋α2"},
};

// Whether the section shows a label whose caption holds `text`.
bool sectionShows(frmH74& s, int section, const QString& text)
{
    for (const ctl::Label* l : s.Section(section)->findChildren<ctl::Label*>()) {
        if (l->text().contains(text))
            return true;
    }
    return false;
}

class DcfFieldsWindowTest : public DcfWindowTest {
protected:
    ui::MsgRecorder boxes;
};

}  // namespace

TEST_F(DcfFieldsWindowTest, EveryFieldHasTheSheetsHintAndCaption)
{
    addHeading(6);
    auto s = open(1);
    for (const SheetField& f : kSheetFields) {
        SCOPED_TRACE(std::to_string(f.section) + (f.number ? " ImNumber1(" : " ImText1(") + std::to_string(f.index) +
                     ")");
        const QWidget* box = f.number ? static_cast<QWidget*>(s->ImNumber1.value(f.index))
                                      : static_cast<QWidget*>(s->ImText1.value(f.index));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(s->Section(f.section)->isAncestorOf(box));
        if (*f.hint) {
            EXPECT_EQ(box->toolTip(), QString::fromUtf8(f.hint));
        }
        if (*f.caption) {
            EXPECT_TRUE(sectionShows(*s, f.section, QString::fromUtf8(f.caption)));
        }
        // The field table the window is built from says the same.
        bool listed = false;
        for (const DcfFields::Row& row : DcfFields::Rows()) {
            const bool kind = row.kind == (f.number ? DcfFields::Kind::Number : DcfFields::Kind::Text);
            if (row.section == f.section && kind && row.index == f.index) {
                listed = true;
                if (*f.hint) {
                    EXPECT_EQ(QString::fromUtf8(row.tip), QString::fromUtf8(f.hint));
                }
            }
        }
        EXPECT_TRUE(listed);
    }
    // The sentences of the income pages, and the forecast table's title and unit.
    for (const auto& [section, text] : {std::pair{8, "％で計上"}, std::pair{12, "台×"}, std::pair{12, "円／月×12ヶ月＝"},
                                        std::pair{25, "1 予測表"}, std::pair{25, "（単位：千円）"}})
        EXPECT_TRUE(sectionShows(*s, section, QString::fromUtf8(text))) << text;
}

TEST_F(DcfFieldsWindowTest, TheBuildingTaxLineShowsWhatItIsComputedFrom)
{
    addHeading(6);
    auto s = open(4);
    ASSERT_TRUE(keys::showActive(s.get()));
    const std::pair<int, const char*> typed[] = {{38, "1.4"}, {39, "0.3"}, {44, "50"}, {47, "200000"},
                                                 {124, "1000"}, {48, "5"}};
    for (const auto& [field, text] : typed) {
        ASSERT_TRUE(keys::focus(s->ImNumber1[field]));
        keys::type(QString::fromUtf8(text));
        keys::enter();
        QApplication::processEvents();
    }
    // 200,000 × 1,000 ㎡ × 1.05 to three leading digits; the line repeats it and the two rates.
    EXPECT_EQ(s->ImNumber1[46]->value(), 210000000);
    EXPECT_EQ(s->ImNumber1[45]->value(), 210000000);
    EXPECT_EQ(s->ImNumber1[42]->value(), 1.4);
    EXPECT_EQ(s->ImNumber1[43]->value(), 0.3);
    EXPECT_NEAR(s->ImNumber1[37]->value(), 1785000, 1);
    for (int copy : {45, 42, 43})
        EXPECT_TRUE(s->ImNumber1[copy]->isVisible()) << copy;
}

TEST_F(DcfFieldsWindowTest, TheTerminalRateTypedOnEitherPageShowsOnBoth)
{
    addHeading(6);
    auto s = open(1);
    ctl::ImNumber* first = s->FirstPageTr();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(s->Section(2)->isAncestorOf(first));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->toolTip(), s->ImNumber1[DM::kTr]->toolTip());
    ASSERT_TRUE(keys::showActive(s.get()));
    ASSERT_TRUE(keys::focus(first));
    keys::type(QStringLiteral("5.5"));
    keys::enter();
    QApplication::processEvents();
    EXPECT_EQ(s->ImNumber1[DM::kTr]->value(), 5.5);
    EXPECT_EQ(s->Model().Num(DM::kTr), 5.5);
    // The valuation table takes it at once: page 1 recomputes the chain.
    EXPECT_EQ(vb::Val(s->Grid(DM::kValuationGrid)->getTextAt(3, 4)), 5.5);

    s->sspPage_Click(7);
    QApplication::processEvents();
    ASSERT_TRUE(keys::focus(s->ImNumber1[DM::kTr]));
    keys::type(QStringLiteral("6.25"));
    keys::enter();
    QApplication::processEvents();
    EXPECT_EQ(first->value(), 6.25);
    s->sspPage_Click(1);
    QApplication::processEvents();
    EXPECT_EQ(first->text(), s->ImNumber1[DM::kTr]->text());
}

TEST_F(DcfFieldsWindowTest, PerYearIncomeIsEnteredOnOneRowAndThePageScrollsOverEveryYear)
{
    rentRow(1, {{"F_MEISHO", vb::Variant(QStringLiteral("1F"))}, {"F_TIN_KIN_1", vb::Variant(100000.0)}});
    rentRow(0, {{"F_TIN_KIN_1", vb::Variant(100000.0)}});
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(10)}, {"F_NEN_KEIJO11", vb::Variant(std::int16_t(1))}});
    auto s = open(3);
    SpreadGrid* g = s->Grid(2);
    const int total = g->maxRows();
    for (int r = 1; r < total; ++r)
        EXPECT_TRUE(g->isRowHidden(r)) << r;
    EXPECT_FALSE(g->isRowHidden(total));
    // 10.5 points high, and never lower than its text.
    EXPECT_GE(g->rowHeight(total), 10.5 * 20);
    EXPECT_GE(g->rowHeight(total) / 15, QFontMetrics(g->font()).lineSpacing());
    // The grid as wide as its columns and 200 twips, its section 500 more, the page scrolling over it.
    const int columns = int(s->FullGridTwips(2) / 15 + 0.5);
    EXPECT_GE(g->width(), columns + 200 / 15 - 1);
    EXPECT_GE(s->Section(6)->width(), g->width() + 500 / 15 - 1);
    EXPECT_GE(s->PageContainer(3)->scrollWidth(), s->Section(6)->width());
    s->grab().save(QStringLiteral("/tmp/frmH74-income-per-year.png"));
}

TEST_F(DcfFieldsWindowTest, TheValuationTableShowsEveryDigitAndCaption)
{
    rentRow(1, {{"F_MEISHO", vb::Variant(QStringLiteral("1F"))},
                {"F_TIN_MEN", vb::Variant(1000.0)},
                {"F_TIN_KIN_1", vb::Variant(5000000.0)}});
    rentRow(0, {{"F_TIN_KIN_1", vb::Variant(5000000.0)}});
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(6)}, {"F_FUKURI_SHUKA", vb::Variant(5.0)},
                                      {"F_KAKAKU_JITEN", vb::Variant(QStringLiteral("2024/04/01"))}});
    addNodeRow<ClsTDRateT>(kIncome, {{"F_TRATE", vb::Variant(5.5)}});
    auto s = open(5);
    s->resize(1366, 768);
    QApplication::processEvents();
    s->sspJumpDcf_Click(2);
    QApplication::processEvents();
    SpreadGrid* t = s->Grid(DM::kValuationGrid);
    const QFontMetrics fm(t->font());
    // A is five years of 60,000,000 discounted at 5 %: nine digits at least.
    ASSERT_GE(t->getTextAt(2, 2).size(), 9);
    int amounts = 0;
    for (int r = 1; r <= t->maxRows(); ++r) {
        for (int c = 1; c <= t->maxCols(); ++c) {
            t->setCol(c);
            t->setRow(r);
            const QString shown = t->text();
            if (shown.isEmpty())
                continue;
            amounts += c == 2;
            SCOPED_TRACE(shown.toStdString());
            // The text with the cell's own margins (2 pixels either side) and its grid line.
            EXPECT_LE(fm.horizontalAdvance(shown) + 5, t->cellRect(c, r).width());
        }
    }
    EXPECT_GE(amounts, 8);
    // The jump to 算定表 shows the whole table on the screen.
    ctl::SSScroll* page = s->PageContainer(5);
    const QRect last = t->cellRect(2, t->maxRows());
    const QPoint bottom = t->mapTo(page->viewport(), last.bottomRight());
    EXPECT_LE(bottom.y(), page->viewport()->height());
    EXPECT_GE(t->mapTo(page->viewport(), t->cellRect(1, 1).topLeft()).y(), 0);
    s->grab().save(QStringLiteral("/tmp/frmH74-santei-1366.png"));
    s->sspJumpDcf_Click(0);
    QApplication::processEvents();
    s->grab().save(QStringLiteral("/tmp/frmH74-cashflow-1366.png"));
    s->sspPage_Click(1);
    QApplication::processEvents();
    s->grab().save(QStringLiteral("/tmp/frmH74-page1-1366.png"));
    s->sspPage_Click(4);
    QApplication::processEvents();
    s->sspJumpDcf_Click(3);
    QApplication::processEvents();
    s->grab().save(QStringLiteral("/tmp/frmH74-tax-1366.png"));
    s->sspPage_Click(6);
    QApplication::processEvents();
    s->grab().save(QStringLiteral("/tmp/frmH74-forecast-1366.png"));
}

// Enter through each page from its first field, round to it again: every
// field or cell it reaches lies in the page's view and shows it has the focus
// (an option button, a check box or a list as much as a box), and the jump
// panel of its section is the marked one, going forward from field or grid and
// going round.
TEST_F(DcfFieldsWindowTest, EnterShowsEveryFieldItReachesAndMarksItsSection)
{
    addHeading(3);
    auto s = open(1);
    keys::showActive(s.get());
    for (int k = 1; k <= DcfPages::kPageCount; ++k) {
        SCOPED_TRACE(testing::Message() << "page " << k);
        s->sspPage_Click(k);
        QApplication::processEvents();
        ctl::SSScroll* page = s->PageContainer(k);
        const auto sectionOf = [&](QWidget* w) {
            for (const DcfSection& sec : DcfPages::Page(k).sections)
                if (s->Section(sec.number)->isAncestorOf(w))
                    return sec.number;
            return 0;
        };
        QWidget* first = nullptr;
        for (int i = 0; i <= s->Focus().UpperBound() && !first; ++i)
            if (QWidget* w = s->Focus().ControlAt(i); w && page->isAncestorOf(w) && w->isVisibleTo(s.get()) && w->isEnabled())
                first = w;
        if (!first)
            continue;
        first->setFocus(Qt::MouseFocusReason);
        if (auto* g = qobject_cast<SpreadGrid*>(first))
            g->setActiveCell(1, 1);
        QApplication::processEvents();
        // The field last reached, as it looked with the focus.
        QPointer<QWidget> reached;
        QImage focusedLook;
        for (int n = 0; n < 600; ++n) {
            keys::enter();
            // The offscreen platform hands the focus to a pick list as it
            // shows; on a desktop the field keeps it.
            if (QApplication::focusWidget() && QApplication::focusWidget()->window() != s.get())
                keys::showActive(s.get());
            QWidget* now = ctl::controlOf(QApplication::focusWidget());
            ASSERT_TRUE(now && page->isAncestorOf(now))
                << "Enter " << n << " left the page for " << (now ? now->objectName().toStdString() : "nothing")
                << " from " << first->objectName().toStdString() << "(" << ctl::arrayIndex(first) << ")";
            // A field shows that it has the focus: left, it looks otherwise.
            // (A grid shows it by its active cell, which moves within it.)
            if (reached && reached != now && !qobject_cast<SpreadGrid*>(reached.data()))
                EXPECT_NE(reached->grab().toImage(), focusedLook)
                    << "Enter " << n - 1 << " reached " << reached->metaObject()->className() << " "
                    << reached->objectName().toStdString() << "(" << ctl::arrayIndex(reached) << "), which shows no focus";
            reached = now;
            focusedLook = now->grab().toImage();
            QRect r(now->mapTo(page->canvas(), QPoint()), now->size());
            auto* g = qobject_cast<SpreadGrid*>(now);
            if (g && !g->cellRect(g->activeCol(), g->activeRow()).isEmpty()) {
                const QRect cell = g->cellRect(g->activeCol(), g->activeRow());
                r = QRect(g->mapTo(page->canvas(), cell.topLeft()), cell.size());
            }
            const std::string where = (now->objectName() + QStringLiteral("(%1)").arg(ctl::arrayIndex(now))).toStdString();
            EXPECT_TRUE(r.top() >= page->vPosition() && r.top() < page->vPosition() + page->visibleHeight())
                << "Enter " << n << ": " << where << " at " << r.top() << ", the page shows from " << page->vPosition();
            const int jump = DcfPages::JumpOfSection(sectionOf(now));
            if (jump >= 0)
                EXPECT_EQ(s->CurrentJump(), jump) << "Enter " << n << ": " << where;
            if (now == first && (!g || (g->activeCol() == 1 && g->activeRow() == 1)))
                break;
        }
    }
}
