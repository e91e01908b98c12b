// The DCF screen offscreen: opened by name from the income screen, its pages
// and jump bars, the menu pane's width kept, the code and date boxes by keys,
// and what OK, ｷｬﾝｾﾙ and an opening without a report write.
#include "IncomeFixture.h"

#include "common/AppFolder.h"
#include "common/Clock.h"
#include "common/IniFiles.h"
#include "common/widgets/FormLifetime.h"
#include "masters/PickListOwner.h"
#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/Label.h"
#include "platform/controls/OptionButton.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSPanel.h"
#include "platform/controls/SSScroll.h"
#include "platform/controls/SpreadGrid.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/ui/DialogRecorder.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "records/ClsTSHyodai.h"
#include "screens/income/IncomeForms.h"
#include "screens/income/dcf/frmH74.h"
#include "screens/income/frmH70.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QEnterEvent>
#include <QSplitter>
#include <QTimer>

namespace {

using DM = frmH74Model;

class frmH74Test : public IncomeTest {
protected:
    void SetUp() override
    {
        IncomeTest::SetUp();
        RegisterIncomeForms();
    }
    // The screen opened as ShowForm opens it, shown but not modal.
    std::unique_ptr<frmH74> open(std::int32_t rep = -1)
    {
        auto s = std::make_unique<frmH74>();
        s->resize(1180, 800);
        s->Open(reportFolder, rep < 0 ? report : rep, kIncome);
        s->show();
        QApplication::processEvents();
        return s;
    }
    // Types a date into one of the date boxes and presses Enter: the box shows
    // `shown`, or, refused (`shown` empty), it is emptied with the one message.
    void typeDate(frmH74& s, int box, const char* typed, const QString& shown)
    {
        SCOPED_TRACE(typed);
        const qsizetype before = boxes.texts().size();
        ASSERT_TRUE(keys::focus(s.ImText1[box]));
        keys::type(QString::fromUtf8(typed));
        keys::enter();
        EXPECT_EQ(s.ImText1[box]->text().toStdString(), shown.toStdString());
        EXPECT_EQ(boxes.texts().size(), before + (shown.isEmpty() ? 1 : 0));
        if (shown.isEmpty() && boxes.texts().size() > before)
            EXPECT_EQ(boxes.texts().last(), "入力されたデータは日付として認識できません。");
    }
    ui::MsgRecorder boxes;
};

// The mouse moved from one widget onto another, as the window system tells
// them: the one left first, then the one entered.
void moveOnto(QWidget* from, QWidget* to)
{
    if (from) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(from, &leave);
    }
    const QPointF at = QRectF(to->rect()).center();
    QEnterEvent enter(at, to->mapTo(to->window(), at), to->mapToGlobal(at));
    QApplication::sendEvent(to, &enter);
}

}  // namespace

// Era dates typed as a user types them are read by the era table and written
// in the Western form; a text that is no date is still refused.
TEST_F(frmH74Test, DateBoxesReadEraDates)
{
    auto s = open();
    struct Case {
        int box;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {DM::kPriceDate, "平成14年1月1日", "2002/01/01"},
        {DM::kPriceDate, "令和2年4月1日", "2020/04/01"},
        {DM::kPriceDate, "令和元年5月1日", "2019/05/01"},
        {DM::kPriceDate, "H14/1/1", "2002/01/01"},
        {DM::kPriceDate, "H14.1.1", "2002/01/01"},
        {DM::kPriceDate, "R2/2/29", "2020/02/29"},
        {DM::kPriceDate, "2002/1/1", "2002/01/01"},
        {DM::kBuildMonth, "S55/1", "1980/01"},
        {DM::kBuildMonth, "昭和55年1月", "1980/01"},
        {DM::kBuildMonth, "1980/1", "1980/01"},
        {DM::kPriceDate, "H14/2/30", ""},
        {DM::kPriceDate, "平成", ""},
        {DM::kPriceDate, "X14/1/1", ""},
    };
    for (const Case& c : cases)
        typeDate(*s, c.box, c.typed, QString::fromUtf8(c.shown));
}

// Two numbers with no era are a month and a day of this year (the program's
// clock's) in the price date; a first number that is no month is a year as
// before. The construction month reads them as a year and a month. Read on
// the clock as the fixture set it, then seven years on.
TEST_F(frmH74Test, DateBoxesReadTwoNumbersAsMonthAndDayOfThisYear)
{
    auto s = open();
    for (const bool fixed : {false, true}) {
        if (fixed)
            Clock::setFixed(QDateTime(QDate(Clock::today().year() + 7, 1, 5), QTime(9, 0)));
        const int year = Clock::today().year();
        SCOPED_TRACE(year);
        const QString y = QString::number(year);
        struct Case {
            int box;
            const char* typed;
            QString shown;
        };
        const Case cases[] = {
            {DM::kPriceDate, "4/1", y + "/04/01"},
            {DM::kPriceDate, "12/25", y + "/12/25"},
            {DM::kPriceDate, "１２／２５", y + "/12/25"},
            {DM::kPriceDate, "4-1", y + "/04/01"},
            {DM::kPriceDate, "4.1", y + "/04/01"},
            {DM::kPriceDate, "4月1日", y + "/04/01"},
            {DM::kPriceDate, "2/29", QDate::isLeapYear(year) ? y + "/02/29" : QString()},
            {DM::kPriceDate, "4/31", QString()},
            {DM::kPriceDate, "13月1日", QString()},
            // The year-month box reads two numbers as its hint shows them,
            // a year and a month: never this year's month with a day dropped.
            {DM::kBuildMonth, "12/25", QString()},
            {DM::kBuildMonth, "12/5", "2012/05"},
            {DM::kBuildMonth, "4月1日", QString()},
            {DM::kBuildMonth, "1980/1", "1980/01"},
            {DM::kBuildMonth, "80/1", "1980/01"},
            {DM::kBuildMonth, "1980年1月", "1980/01"},
            {DM::kPriceDate, "2002/1/1", "2002/01/01"},
        };
        for (const Case& c : cases)
            typeDate(*s, c.box, c.typed, c.shown);
    }
}

TEST_F(frmH74Test, PagesAndJumpBarsWithoutGaps)
{
    auto s = open();
    EXPECT_EQ(s->CurrentPage(), 1);
    EXPECT_TRUE(s->Message()->isHidden());
    EXPECT_TRUE(s->PageContainer(1)->isVisible());
    EXPECT_EQ(s->windowTitle(), "概要・前提　（既存賃貸ビル）");
    s->grab().save(QStringLiteral("/tmp/frmH74-page1.png"));
    for (int k = 1; k <= DcfPages::kPageCount; ++k) {
        s->sspPage_Click(k);
        QApplication::processEvents();
        EXPECT_EQ(s->CurrentPage(), k);
        for (int other = 1; other <= DcfPages::kPageCount; ++other)
            EXPECT_EQ(s->PageContainer(other)->isVisible(), other == k) << k << "/" << other;
        const QStringList& jumps = DcfPages::Page(k).jumps;
        int right = -1;
        QStringList shown;
        for (int j = 0; j < 10; ++j) {
            ctl::SSPanel* b = s->JumpButton(j);
            if (!b->isVisible())
                continue;
            shown << b->caption();
            if (right >= 0) {
                EXPECT_EQ(b->x(), right) << "page " << k << " panel " << j;
            }
            right = b->x() + b->width();
        }
        QStringList expected = jumps;
        expected.removeAll(QString());
        EXPECT_EQ(shown, expected) << k;
        if (k == 3)
            s->grab().save(QStringLiteral("/tmp/frmH74-page3.png"));
        if (k == 7)
            s->grab().save(QStringLiteral("/tmp/frmH74-page7.png"));
    }
    // A jump scrolls its section to the top; choosing the current page again changes nothing.
    s->sspPage_Click(4);
    s->sspJumpDcf_Click(3);
    EXPECT_EQ(s->CurrentJump(), 3);
    EXPECT_EQ(s->PageContainer(4)->vPosition(), s->Section(16)->y());
    s->sspPage_Click(4);
    EXPECT_EQ(s->CurrentJump(), 3);
    s->cmdCancel_Click();
}

TEST_F(frmH74Test, TheMouseOverAPageOrJumpUnderlinesItsCaption)
{
    auto s = open();
    moveOnto(nullptr, s->PageButton(3));
    EXPECT_TRUE(s->PageButton(3)->font().underline());
    EXPECT_TRUE(s->MenuPanel(3)->font().underline());
    EXPECT_FALSE(s->PageButton(2)->font().underline());
    moveOnto(s->PageButton(3), s->MenuPanel(5));
    EXPECT_FALSE(s->PageButton(3)->font().underline());
    EXPECT_FALSE(s->MenuPanel(3)->font().underline());
    EXPECT_TRUE(s->PageButton(5)->font().underline());
    ctl::SSPanel* jump = s->JumpButton(0);
    ASSERT_TRUE(jump->isVisible());
    moveOnto(s->MenuPanel(5), jump);
    EXPECT_FALSE(s->PageButton(5)->font().underline());
    EXPECT_TRUE(jump->font().underline());
    moveOnto(jump, s->PageContainer(1));
    EXPECT_FALSE(jump->font().underline());
    s->cmdCancel_Click();
}

TEST_F(frmH74Test, MenuPaneWidthSurvivesReopening)
{
    {
        auto s = open();
        EXPECT_NEAR(s->MenuPaneTwips(), 3495, 15);
        s->Splitter()->setSizes({300, 880});
        s->cmdCancel_Click();
    }
    EXPECT_EQ(ReadIni("frmH74", "LeftPainWidth", AppFolder() + "DefStyle.ini", ""), "4500");
    auto s = open();
    EXPECT_EQ(s->MenuPaneTwips(), 4500);
    s->cmdCancel_Click();
}

TEST_F(frmH74Test, CodeAndDateBoxesByKeys)
{
    auto s = open();
    ASSERT_TRUE(keys::showActive(s.get()));
    // Into 市町村コード without 県コード: the warning, the focus on 県コード.
    keys::focus(s->ImNumber1[DM::kSikuCode]);
    QApplication::processEvents();
    EXPECT_EQ(boxes.texts(), QStringList{"県コードが入力されていません。"});
    QApplication::processEvents();
    // 県コード took the focus and offers its master.
    EXPECT_EQ(s->PickList()->CurrentField(), s->ImNumber1[DM::kKenCode]);
    // Offscreen, the pick list window took the activation.
    ASSERT_TRUE(keys::showActive(s.get()));
    ASSERT_TRUE(keys::focus(s->ImNumber1[DM::kKenCode]));
    keys::type("13");
    keys::enter();
    EXPECT_FALSE(s->ImText1[10]->text().isEmpty());
    ASSERT_TRUE(keys::focus(s->ImNumber1[DM::kKenCode]));
    keys::type("99");
    keys::enter();
    EXPECT_EQ(s->ImNumber1[DM::kKenCode]->value(), 99);
    EXPECT_TRUE(s->ImText1[10]->text().isEmpty());
    // Dates are rewritten; a text that is none is refused and emptied.
    ASSERT_TRUE(keys::focus(s->ImText1[DM::kPriceDate]));
    keys::type("2002/1/1");
    keys::enter();
    EXPECT_EQ(s->ImText1[DM::kPriceDate]->text(), "2002/01/01");
    ASSERT_TRUE(keys::focus(s->ImText1[DM::kBuildMonth]));
    keys::type("abc");
    keys::enter();
    EXPECT_TRUE(s->ImText1[DM::kBuildMonth]->text().isEmpty());
    EXPECT_EQ(boxes.texts().last(), "入力されたデータは日付として認識できません。");
    // 更地 enables the governed fields and names the overview.
    s->Option1[1]->setValue(true);
    EXPECT_EQ(s->windowTitle(), "概要・前提　（更地）");
    EXPECT_TRUE(s->ImNumber1[DM::kKenchikuKikan]->isEnabled());
    EXPECT_TRUE(s->ImNumber1[DM::kWaribiki]->isEnabled());
    s->grab().save(QStringLiteral("/tmp/frmH74-keys.png"));
    s->cmdOK_Click();
    dao::Recordset rs = hdb.openSnapshot("SELECT F_KEN_CODE, F_KAKAKU_JITEN, F_HYOKA_TYPE FROM T_SHYODAI");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(CnvStrVal(rs.value(0)), "99");
    EXPECT_EQ(CnvStrVal(rs.value(1)), "2002/01/01");
    EXPECT_EQ(CnvStrVal(rs.value(2)), "1");
}

// 割引率 is typed under either choice: under 既存賃貸ビル the cash flow
// discounts at it, and no other field gives it a value.
TEST_F(frmH74Test, TheDiscountRateIsTypedUnderEitherChoice)
{
    {
        auto s = open();
        ASSERT_TRUE(keys::showActive(s.get()));
        ctl::ImNumber* rate = s->ImNumber1[DM::kWaribiki];
        EXPECT_TRUE(s->Option1[0]->value());
        mouse::clickInto(rate, rate->rect().center());
        ASSERT_EQ(ctl::controlOf(QApplication::focusWidget()), rate) << "under 既存賃貸ビル the rate took no focus";
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type("4.5");
        EXPECT_EQ(rate->value(), 4.5);
        mouse::click(s->Option1[1]);
        EXPECT_TRUE(rate->isEnabled());
        mouse::click(s->Option1[0]);
        EXPECT_TRUE(rate->isEnabled());
        EXPECT_EQ(rate->value(), 4.5);
        mouse::click(s->findChild<QPushButton*>(QStringLiteral("cmdOK")));
    }
    dao::Recordset rs = hdb.openSnapshot("SELECT F_FUKURI_SHUKA, F_HYOKA_TYPE FROM T_SHYODAI");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(CnvStrVal(rs.value(0)), "4.5");
    EXPECT_EQ(CnvStrVal(rs.value(1)), "0");
    auto again = open();
    EXPECT_TRUE(again->ImNumber1[DM::kWaribiki]->isEnabled());
    EXPECT_EQ(again->ImNumber1[DM::kWaribiki]->value(), 4.5);
}

TEST_F(frmH74Test, EnterIntoTheNextSectionScrollsToIt)
{
    auto s = open();
    ASSERT_TRUE(keys::showActive(s.get()));
    s->sspPage_Click(1);
    // The last box of the overview: Enter moves into the next section, which comes to the top.
    ASSERT_TRUE(keys::focus(s->ImNumber1[6]));
    keys::enter();
    EXPECT_EQ(s->CurrentJump(), 1);
    EXPECT_GT(s->PageContainer(1)->vPosition(), 0);
    EXPECT_LE(s->PageContainer(1)->vPosition(), s->Section(2)->y());
    s->cmdCancel_Click();
}

TEST_F(frmH74Test, OkHandsTheResultsToTheIncomeScreen)
{
    frmH70 income;
    income.ShowForm(reportFolder, report, kIncome, false);
    income.Option1[3]->setValue(true);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dcf = qobject_cast<frmH74*>(w);
            if (!dcf || !dcf->isVisible())
                continue;
            seen = dcf->CurrentPage() == 1;
            dcf->ImNumber1[DM::kTenbai]->setValue(11);
            SpreadGrid* v = dcf->Grid(DM::kValuationGrid);
            v->setNumberAt(2, 10, 123456000);
            v->setNumberAt(2, 9, 123456789);
            dcf->cmdOK_Click();
        }
    });
    income.cmdH71_Click(1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(shueki(kIncome, "F_SHUEKI_KAKAKU"), "123456000");
    EXPECT_EQ(shueki(kIncome, "F_SISAN_KAKAKU"), "123456789");
    EXPECT_EQ(shueki(kIncome, "F_TENBAI_NEN"), "11");
    EXPECT_EQ(income.ImNumber1[frmH70Model::kTenbaiNen]->value(), 11);
    EXPECT_EQ(income.ImNumber1[frmH70Model::kDcfSisan]->value(), 123456789);

    // ｷｬﾝｾﾙ writes nothing.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dcf = qobject_cast<frmH74*>(w); dcf && dcf->isVisible()) {
                dcf->ImNumber1[DM::kTenbai]->setValue(3);
                dcf->cmdCancel_Click();
            }
        }
    });
    income.cmdH71_Click(1);
    EXPECT_EQ(shueki(kIncome, "F_TENBAI_NEN"), "11");
    income.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

// 算定表's title row, opened from the income screen's button: no figures
// in its two number columns, neither at first nor after OK and reopening.
TEST_F(frmH74Test, TheTableTitleRowShowsAndStoresNoFigures)
{
    frmH70 income;
    income.ShowForm(reportFolder, report, kIncome, false);
    ASSERT_TRUE(keys::showActive(&income));
    mouse::click(income.Option1[3]);
    QStringList seen;
    const auto whenDcfShows = [&seen] {
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
            frmH74* dcf = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmH74*>(w); d && d->isVisible())
                    dcf = d;
            if (!dcf)
                return;
            poll->stop();
            poll->deleteLater();
            SpreadGrid* v = dcf->Grid(DM::kValuationGrid);
            seen << v->getTextAt(2, 1) + "|" + v->getTextAt(3, 1);
            mouse::click(dcf->findChild<QPushButton*>(QStringLiteral("cmdOK")));
        });
        poll->start();
    };
    whenDcfShows();
    mouse::click(income.cmdH71[1]);
    whenDcfShows();
    mouse::click(income.cmdH71[1]);
    EXPECT_EQ(seen, QStringList({"|", "|"}));
    dao::Recordset rs = hdb.openSnapshot(
        "SELECT COUNT(*) FROM T_DLIST WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_SS_INDEX = 19 AND F_ROW = 1 "
        "AND F_COL > 1",
        {vb::Variant(report), vb::Variant(kIncome)});
    EXPECT_EQ(CnvNumVal(rs.value(0)), 0);
    income.close();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("/").toStdString();
}

TEST_F(frmH74Test, WithoutAReportNothingIsWritten)
{
    auto s = open(0);
    EXPECT_TRUE(s->Model().sheets[DM::kRentGrid].Rows() == 2);
    EXPECT_TRUE(s->Option1[0]->value());
    s->cmdOK_Click();
    EXPECT_EQ(s->Result(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SHYODAI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_SHUEKI"), 0);
}

TEST_F(frmH74Test, AFailedStoreOrLoadLeavesTheTablesAsTheyWere)
{
    addNodeRow<ClsTSHyodai>(kIncome, {{"F_TENBAI_NEN", vb::Variant(5)}});
    addNodeRow<ClsTShueki>(kIncome, {{"F_SHUEKI_KAKAKU", vb::Variant(1000.0)}});
    hdb.execute("CREATE TRIGGER dcf_refuse BEFORE INSERT ON T_DLIST BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        auto s = open();
        s->ImNumber1[DM::kTenbai]->setValue(9);
        s->Grid(DM::kValuationGrid)->setNumberAt(2, 10, 777);
        s->Grid(17)->setNumberAt(2, 1, 1);
        s->cmdOK_Click();
    }
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(count("SELECT F_TENBAI_NEN FROM T_SHYODAI"), 5);
    EXPECT_EQ(shueki(kIncome, "F_SHUEKI_KAKAKU"), "1000");
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_DLIST"), 0);

    // A store that cannot be read: the opening fails, and nothing is written over.
    hdb.execute("DROP TRIGGER dcf_refuse");
    hdb.dropTable("T_DLIST");
    auto s = std::make_unique<frmH74>();
    EXPECT_FALSE(s->Open(reportFolder, report, kIncome));
    s->ImNumber1[DM::kTenbai]->setValue(9);
    s->close();
    EXPECT_EQ(count("SELECT F_TENBAI_NEN FROM T_SHYODAI"), 5);
}

TEST_F(frmH74Test, StylePageSamplesFollowTheirInputs)
{
    auto s = open();
    s->sspPage_Click(8);
    auto* pageNo = s->findChild<ctl::CheckBox*>("chkPageNo");
    ASSERT_NE(pageNo, nullptr);
    s->Combo1[8]->setListIndex(1);  // "-#-"
    EXPECT_EQ(s->PageSample()->text(), "");
    pageNo->setValue(1);
    EXPECT_EQ(s->PageSample()->text(), "-1-");
    s->Combo1[8]->setEditText("(#)/#");
    EXPECT_EQ(s->PageSample()->text(), "(1)/1");
    // The font comes from the dialog service, preset with the box's name.
    ui::DialogRecorder dialogs;
    s->ImText1[17]->setText("IPAGothic");
    QFont chosen("IPAMincho", 14);
    dialogs.acceptFont(chosen);
    s->cmdFont_Click();
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().font.family(), "IPAGothic");
    EXPECT_EQ(s->ImText1[17]->text(), "IPAMincho");
    // Cancelled: nothing changes.
    s->cmdFont_Click();
    EXPECT_EQ(s->ImText1[17]->text(), "IPAMincho");
    s->grab().save(QStringLiteral("/tmp/frmH74-style.png"));
    s->cmdCancel_Click();
}

TEST_F(frmH74Test, RentRollGrowsAboveItsTotalsRowByKeys)
{
    auto s = open();
    ASSERT_TRUE(keys::showActive(s.get()));
    s->sspPage_Click(2);
    SpreadGrid* rent = s->Grid(DM::kRentGrid);
    ASSERT_EQ(rent->maxRows(), 2);
    ASSERT_TRUE(keys::focus(rent));
    rent->setActiveCell(2, 1);
    keys::type("5");
    keys::enter(rent);
    QApplication::processEvents();
    EXPECT_EQ(rent->maxRows(), 3);
    EXPECT_EQ(rent->getTextAt(4, 2), "1");  // 階数倍 starts at 1
    EXPECT_EQ(rent->getTextAt(0, 3), "計");
    // The totals row moved down and stays locked.
    rent->setCol(1);
    rent->setRow(3);
    EXPECT_TRUE(rent->lock());
    s->grab().save(QStringLiteral("/tmp/frmH74-rent.png"));
    s->cmdCancel_Click();
}
