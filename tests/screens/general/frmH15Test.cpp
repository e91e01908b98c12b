// The lease-relations screen: its fields round trip through the group's
// T_GROUP row, each date also saved as a Western date through the era
// table, a group without a row, and the master map of its text fields.
#include "screens/general/QuickInputFixture.h"
#include "screens/general/GeneralForms.h"
#include "screens/general/frmH15.h"
#include "screens/general/frmH15Model.h"

#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "document/TreeQueries.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/SSPanel.h"

#include <QStringList>
#include <QWidget>

namespace {

// Stands in for the main menu so that the step panels have something to call. Both slots are
// invokable, so they can be reached by name through the meta-object, and they log direction and
// key in the order the calls arrive.
class H15MenuStub : public QWidget {
    Q_OBJECT
public:
    H15MenuStub() { SetFormClassName(this, QStringLiteral("frmMenu")); }
    Q_INVOKABLE void NextStep(const QString& key) { calls << QStringLiteral("Next:") + key; }
    Q_INVOKABLE void PrevStep(const QString& key) { calls << QStringLiteral("Prev:") + key; }
    QStringList calls;
};

// The master editor in picking mode: one answer, the title asked for kept.
class H15EditorStub : public QWidget {
    Q_OBJECT
public:
    // Static because the test never holds the editor: the registered factory creates it out of the
    // test's reach. The answer is set before a click and the titles are read after it. Both
    // outlive the instance, so the titles must be cleared between clicks.
    static inline QString answer;
    static inline QStringList titles;
    Q_INVOKABLE QString ShowForm(const QString&, const QString& kind, bool, int)
    {
        titles << kind;
        return answer;
    }
};

class LeaseTest : public QuickInputTest {
protected:
    QString group(const QString& column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_GROUP WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(kGroup)});
        return rs.eof() ? QStringLiteral("<none>") : CnvStrVal(rs.value(0));
    }
    // Also the number at the end of the step key that the menu receives, "STEP9$40".
    static constexpr std::int32_t kGroup = 40;
};

// Each date's fields: era text, year, month, day; its derived column.
struct LeaseDate {
    // The era is an index into ImText1; the other three are indexes into ImNumber1.
    int era, year, month, day;
    const char* western;
};
// The order matters: the test types 1 + position as the day, so F_TIN1_YYYYMMDD1 in third place is
// expected as "2023/04/03". An entry inserted in the middle shifts the expected days of those
// after it.
const LeaseDate kLeaseDates[] = {
    {5, 6, 7, 8, "F_KEIYAKU_YYYYMMDD1"},    {7, 0, 1, 2, "F_KEIYAKU_YYYYMMDD2"},
    {9, 4, 5, 9, "F_TIN1_YYYYMMDD1"},       {10, 10, 11, 12, "F_TIN1_YYYYMMDD2"},
    {12, 14, 15, 16, "F_TIN2_YYYYMMDD1"},   {13, 17, 18, 19, "F_TIN2_YYYYMMDD2"},
    {15, 21, 22, 23, "F_TIN3_YYYYMMDD1"},   {16, 24, 25, 26, "F_TIN3_YYYYMMDD2"},
    {24, 31, 32, 33, "F_KEIYAKU_YYYYMMDD3"}, {25, 34, 35, 36, "F_SENYU_YYYYMMDD"},
    {26, 37, 38, 39, "F_TEITO_YYYYMMDD"},
};

}  // namespace

TEST_F(LeaseTest, EveryDateKeepsItsWesternDateAndAZeroPartLeavesItEmpty)
{
    // Starts without a row, so every value read below was written by the screen's own save.
    ASSERT_EQ(group("F_CODE"), "<none>");
    {
        frmH15 s;
        s.ShowForm(reportFolder, report, kGroup, false);
        for (const LeaseDate& d : kLeaseDates) {
            s.ImText1[d.era]->setText("令和");
            s.ImNumber1[d.year]->setValue(5);
            s.ImNumber1[d.month]->setValue(4);
            // The pointer difference is the entry's position, 0 to 10, giving days 1 to 11. As no
            // two dates are equal, a date saved under another date's column would show.
            s.ImNumber1[d.day]->setValue(1 + (&d - kLeaseDates));
        }
        // The end date: day 0.
        s.ImNumber1[2]->setValue(0);
        // The revised rent's start: an era the table lacks; its end: no era.
        s.ImText1[12]->setText("未知");
        // Both of these dates keep year 5, month 4 and a valid day from the loop, so the era alone
        // decides that their Western dates stay empty.
        s.ImText1[13]->setText("");
        // Closing is what saves; there is no separate save call. The block then destroys the form
        // before the database is read.
        s.close();
    }
    // 令和 1 is 2019, so year 5 gives 2018 + 5 = 2023.
    EXPECT_EQ(group("F_KEIYAKU_YYYYMMDD1"), "2023/04/01");
    // An incomplete date loses only its derived column. The era, year, month and the 0 typed as
    // the day are stored as entered.
    EXPECT_EQ(group("F_KEIYAKU_NENGO2"), "令和");
    EXPECT_EQ(group("F_KEIYAKU_NEN2"), "5");
    EXPECT_EQ(group("F_KEIYAKU_TUKI2"), "4");
    EXPECT_EQ(group("F_KEIYAKU_HI2"), "0");
    EXPECT_EQ(group("F_KEIYAKU_YYYYMMDD2"), "");
    EXPECT_EQ(group("F_TIN1_YYYYMMDD1"), "2023/04/03");
    EXPECT_EQ(group("F_TIN2_YYYYMMDD1"), "");
    EXPECT_EQ(group("F_TIN2_YYYYMMDD2"), "");
    EXPECT_EQ(group("F_TIN3_YYYYMMDD2"), "2023/04/08");
    EXPECT_EQ(group("F_KEIYAKU_YYYYMMDD3"), "2023/04/09");
    EXPECT_EQ(group("F_SENYU_YYYYMMDD"), "2023/04/10");
    EXPECT_EQ(group("F_TEITO_YYYYMMDD"), "2023/04/11");

    // Derived on every save, from the parts as they stand then.
    hdb.execute("UPDATE T_GROUP SET F_KEIYAKU_YYYYMMDD1 = 'stale', F_KEIYAKU_HI1 = 2");
    {
        // The reopened screen loads the day 2 just written to the table, and the text 'stale' must
        // not survive its save.
        frmH15 s;
        s.ShowForm(reportFolder, report, kGroup, false);
        s.ImText1[5]->setText("平成");
        s.ImNumber1[6]->setValue(31);
        s.close();
    }
    // 平成 31 is 1988 + 31 = 2019. The month 4 comes from the first save and the day 2 from the
    // UPDATE, so the date mixes loaded and newly typed parts.
    EXPECT_EQ(group("F_KEIYAKU_YYYYMMDD1"), "2019/04/02");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LeaseTest, AGroupWithoutARowOpensEmptyAndItsFieldsComeBackAsSaved)
{
    // Has to be taken before the screen saves, since it is the code the new row is expected to
    // get.
    const std::int32_t next = GetNewCode(hdb, "T_GROUP");
    {
        frmH15 s;
        s.ShowForm(reportFolder, report, kGroup, false);
        for (int i = 0; i <= 26; ++i)
            EXPECT_EQ(s.ImText1[i]->text(), QString()) << i;
        for (int i = 0; i <= 39; ++i)
            EXPECT_EQ(s.ImNumber1[i]->value(), 0.0) << i;
        // Nothing was typed, yet closing still inserts the row.
        s.close();
    }
    // The first save adds the row, empty.
    EXPECT_EQ(group("F_CODE"), QString::number(next));
    // Untouched fields are stored as an empty text and as 0, and a date with no parts gives an
    // empty Western date.
    EXPECT_EQ(group("F_SHOZAI"), "");
    EXPECT_EQ(group("F_TIN1_KIN"), "0");
    EXPECT_EQ(group("F_TEITO_YYYYMMDD"), "");

    // Set behind the screen's back to show that a save leaves alone a column the screen does not
    // edit. It is read again after every field has been filled.
    hdb.execute("UPDATE T_GROUP SET F_ITI_KOTU = '位置' WHERE F_BUKKEN_CODE = ?", {vb::Variant(kGroup)});
    {
        frmH15 s;
        s.ShowForm(reportFolder, report, kGroup, false);
        // Each text carries its own index, so two fields bound to each other's columns would be
        // caught.
        for (int i = 0; i <= 26; ++i)
            s.ImText1[i]->setText(QStringLiteral("文%1").arg(i));
        // The 33 numbers that are date parts get 1, which is valid as year, month or day. The
        // other seven get values that tell them apart: index 3 gets 30, and 13, 20, 27 and 28 to
        // 30 get 1000 times their index, so 20 becomes 20000.
        for (int i = 0; i <= 39; ++i)
            s.ImNumber1[i]->setValue(i == 3 ? 30 : (i >= 28 && i <= 30) || i == 13 || i == 20 || i == 27 ? 1000 * i : 1);
        s.close();
    }
    EXPECT_EQ(group("F_ITI_KOTU"), "位置");
    EXPECT_EQ(group("F_KANKEI"), "文4");
    EXPECT_EQ(group("F_KEIYAKU_MOKU"), "文3");
    EXPECT_EQ(group("F_GENIN"), "文21");
    EXPECT_EQ(group("F_KEUYAKU_UMU"), "文20");
    EXPECT_EQ(group("F_TIN2_KIN"), "20000");
    EXPECT_EQ(group("F_HOSHO_KIN"), "30000");
    EXPECT_EQ(group("F_KEIYAKU_NENSU"), "30");
    // The second save updated the existing row instead of adding another.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_GROUP"), 1);
    // A fresh instance, so the values compared come from the database and not from widgets that
    // still hold them.
    frmH15 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    for (int i = 0; i <= 26; ++i)
        EXPECT_EQ(s.ImText1[i]->text(), QStringLiteral("文%1").arg(i)) << i;
    EXPECT_EQ(s.ImNumber1[13]->value(), 13000.0);
    EXPECT_EQ(s.ImNumber1[6]->value(), 1.0);
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LeaseTest, FieldsCarryTheirMastersTipsAndButtons)
{
    frmH15 s;
    s.ShowForm(reportFolder, report, kGroup, false);
    EXPECT_EQ(s.Address(), "ホーム > 評価書 > 賃貸借の態様");
    EXPECT_EQ(s.JumpButton(0)->caption(), "1 賃貸借内容");
    // Covers ImText1 0 to 26 completely: eleven era fields sharing one master, then the sixteen
    // other texts. A new text field needs an entry here.
    const std::pair<int, const char*> masters[] = {
        {5, "和暦"},  {7, "和暦"},  {9, "和暦"},  {10, "和暦"}, {12, "和暦"}, {13, "和暦"},
        {15, "和暦"}, {16, "和暦"}, {24, "和暦"}, {25, "和暦"}, {26, "和暦"},
        {0, "所在"},  {1, "賃貸借人文章"}, {2, "賃貸借人文章"}, {4, "占有者関係文章"}, {3, "契約目的文章"},
        {6, "契約面積文章"}, {8, "契約期間文章"}, {18, "地代滞納文章"}, {19, "特約文章"},
        {22, "農業委員会への届出文章"}, {23, "登記の有無文章"}, {11, "賃料区分"}, {14, "賃料区分"},
        {17, "賃料区分"}, {21, "賃貸借原因"}, {20, "有無"},
    };
    for (const auto& [index, master] : masters) {
        EXPECT_EQ(s.MasterTitleOf(s.ImText1[index]), QString::fromUtf8(master)) << index;
        // Only the sign is checked, so the masters may be renumbered without touching this test.
        EXPECT_GT(s.MasterIndexOf(s.ImText1[index]), 0) << index;
    }
    for (int i = 0; i <= 39; ++i)
        EXPECT_EQ(s.MasterTitleOf(s.ImNumber1[i]), QString()) << i;

    const std::pair<int, const char*> tips[] = {
        {0, "【所在地】　文字を入力　空の場合はタイトルも印字されません"},
        {4, "【所有者と占有者の関係】　文字を入力　空の場合はタイトルも印字されません"},
        {8, "【契約期間】　”期間の定めなし”等の文字を入力　空の場合はタイトルも印字されません"},
        {19, "【特約】　\"無断譲渡転貸の禁止\"等の文字を入力　空の場合はタイトルも印字されません"},
        {21, "【原因】　創設・更新・承諾・転貸借等の内容をリストまたは文字入力"},
        {20, "【有無】　リスト選択もしくは内容入力"},
        {22, "【農業委員会への届出】　有無・農地法・農業経営基盤強化促進法などをリスト選択もしくは文字入力"},
        {23, "【登記の有無】　有無・転貸借・地上権の登記などをリスト選択もしくは文字入力"},
        {11, "【金額区分】　月額や年額等の文字を入力"},
        {25, "【和暦】　リストから選択もしくは文字入力"},
    };
    for (const auto& [index, tip] : tips)
        EXPECT_EQ(s.ImText1[index]->toolTip(), QString::fromUtf8(tip)) << index;
    // 34, 35 and 36 are the year, month and day of one date, so the three lines check that each
    // part gets its own tip.
    EXPECT_EQ(s.ImNumber1[34]->toolTip(), "【和暦年号】　和暦で数値入力");
    EXPECT_EQ(s.ImNumber1[35]->toolTip(), "【月】　月を数値入力");
    EXPECT_EQ(s.ImNumber1[36]->toolTip(), "【日】　日を数値入力");
    EXPECT_EQ(s.ImNumber1[3]->toolTip(), "【年数】　数値入力");
    EXPECT_EQ(s.ImNumber1[29]->toolTip(), "【金額】　数値を入力");

    // The master buttons serve the multi-line texts top to bottom.
    RegisterForm("frmMst", [] { return new H15EditorStub; });
    // Position is the button, value is the ImText1 index it fills. The indexes are not in step
    // with the buttons: button 3 fills text 4 and button 4 fills text 3. Texts left out, such as
    // the eras and 賃料区分, have a master but no button.
    const int served[] = {0, 1, 2, 4, 3, 6, 8, 18, 19, 22, 23};
    ASSERT_EQ(s.cmdDrop.count(), 11);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.cmdDrop[k]->toolTip(), "マスタ表示");
        H15EditorStub::titles.clear();
        H15EditorStub::answer = QStringLiteral("句%1").arg(k);
        s.cmdDrop_Click(k);
        // Comparing with a one-element list also proves that a click opens the editor exactly
        // once. The title must be the one mapped to the field being filled, so for k = 3 it is
        // 占有者関係文章.
        EXPECT_EQ(H15EditorStub::titles, QStringList{s.MasterTitleOf(s.ImText1[served[k]])});
        EXPECT_EQ(s.ImText1[served[k]]->text(), QStringLiteral("句%1").arg(k));
    }
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(LeaseTest, ReachedByNameWithTheStepKeyOfItsGroup)
{
    RegisterGeneralForms();
    H15MenuStub menu;
    QWidget* w = NewFormByName(QStringLiteral("frmH15"));
    // Fatal on failure, because the static_cast further down relies on the type checked here.
    ASSERT_NE(qobject_cast<frmH15*>(w), nullptr);
    // indexOfMethod gives -1 for a name that is not there, so this states that the form offers no
    // invokable CreateBun().
    EXPECT_LT(w->metaObject()->indexOfMethod("CreateBun()"), 0);
    EXPECT_TRUE(CallFormMethod(w, "ShowForm", {reportFolder, report, kGroup, false}));
    auto* s = static_cast<frmH15*>(w);
    s->sspMove_Click(0);
    s->sspMove_Click(1);
    // Panel 0 steps back and panel 1 forward, both with the same key made of the step and the
    // group code.
    EXPECT_EQ(menu.calls, QStringList({"Prev:STEP9$40", "Next:STEP9$40"}));
    w->close();
    // The form was created by name and is held by pointer, so no scope ends its life; it is closed
    // first and then released.
    ReleaseForm(w);
    EXPECT_EQ(boxes.count(), 0);
}

#include "frmH15Test.moc"
