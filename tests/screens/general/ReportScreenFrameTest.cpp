// The report-screen frame and the cover offscreen: the life cycle on a report,
// the row written in the screen's columns only, the Enter order, the change
// guard, the pick list and the edit menu.
#include "support/MouseSend.h"
#include "screens/general/QuickInputFixture.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/general/ScreenRow.h"
#include "screens/general/frmH10.h"
#include "screens/general/frmH13.h"
#include "platform/controls/OptionButton.h"

#include "document/TreeQueries.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ImNumber.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSPanel.h"
#include "records/ClsTHyodai.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGridLayout>
#include <QMenu>
#include "screens/general/frmDlgKobetu.h"
#include "support/HalfDestroyed.h"
#include "support/KeySend.h"

namespace {

// The right button pressed in the middle of a field, delivered to its editor.
void rightClickField(QWidget* field)
{
    const QPoint at = field->rect().center();
    QWidget* target = mouse::pressTarget(field, at);
    mouse::click(target, target->mapFrom(field, at), Qt::RightButton);
}


// Three fields on the heading row: a text with the era list, a number, a
// text without a master; a change counter for the guard.
class TestScreen : public ReportScreenFrame {
public:
    explicit TestScreen(bool wrapsFromLast = false)
        : ReportScreenFrame(QStringLiteral("frmH98"), QStringLiteral("試験"), QStringLiteral("ホーム > 試験"), 1)
    {
        switches().enterWrapsFromLast = wrapsFromLast;
        SetRow(std::make_unique<ScreenRow>([] { return std::make_unique<ClsTHyodai>(); },
                                           QStringList{"F_JIKEN_NENGO", "F_JIKEN_NEN", "F_SUB_TITLE"}));
        QGridLayout* g = AddPage(QStringLiteral("1 試験"));
        g->addWidget(AddText(0, "F_JIKEN_NENGO", QStringLiteral("和暦"), QStringLiteral("era")), 0, 0);
        g->addWidget(AddNumber(1, "F_JIKEN_NEN", QStringLiteral("year"), QStringLiteral("##0"), 0, 999), 1, 0);
        g->addWidget(AddText(2, "F_SUB_TITLE", QString(), QStringLiteral("sub")), 2, 0);
    }
    int computes = 0;
    int nested = 0;

protected:
    void Compute(QWidget* changed) override
    {
        if (!changed)
            return;
        ++computes;
        // A write of the compute routine starts no second computation.
        ImNumber1[1]->setValue(ImNumber1[1]->value() + 1);
        nested = computes;
    }
};

class ReportScreenTest : public QuickInputTest {
protected:
    std::int32_t root() { return GetParentNo(hdb, report, 0); }
    QString heading(const QString& column)
    {
        dao::Recordset rs = hdb.openSnapshot(
            QStringLiteral("SELECT %1 FROM T_HYODAI WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ?").arg(column),
            {vb::Variant(report), vb::Variant(root())});
        if (rs.eof())
            return QStringLiteral("<none>");
        return rs.value(0).isNull() ? QStringLiteral("<null>") : CnvStrVal(rs.value(0));
    }
};

// Hosts screens the way the main window does: a sub-window per screen.
class MdiMainStub : public QMdiArea {
    Q_OBJECT
public:
    MdiMainStub() { SetFormClassName(this, QStringLiteral("frmMain")); }
    Q_INVOKABLE void AddChild(QWidget* window) { addSubWindow(window)->setAttribute(Qt::WA_DeleteOnClose); }
};

}  // namespace

TEST_F(ReportScreenTest, AShownScreenAppearsInTheMainWindowsArea)
{
    MdiMainStub main;
    main.resize(800, 600);
    main.show();
    auto* s = new frmH10;
    s->ShowForm(reportFolder, report, root(), true);
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(s->parentWidget()));
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->parentWidget()->isVisible());
    s->close();
}

// Screens sit inside the main window: Enter in a field of the cover moves on
// in the Enter order there too, and the text stays in its field.
TEST_F(ReportScreenTest, EnterMovesOnInAScreenInsideTheMainWindow)
{
    MdiMainStub main;
    main.resize(1000, 800);
    auto* s = new frmH10;
    s->ShowForm(reportFolder, report, root(), true);
    ASSERT_TRUE(keys::showActive(&main));
    QList<ctl::ImEdit*> fields;
    for (int i = 0; i <= s->Focus().UpperBound() && fields.size() < 2; ++i)
        if (auto* e = qobject_cast<ctl::ImText*>(s->Focus().ControlAt(i)))
            if (e->isEnabled() && e->isVisible() && !e->isReadOnly())
                fields << e;
    ASSERT_EQ(fields.size(), 2);
    fields[0]->setFocus();
    keys::type("abc", fields[0]);
    keys::enter(fields[0]);
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), fields[1]);
    EXPECT_EQ(fields[0]->text(), "abc");
    s->close();
}

TEST_F(ReportScreenTest, CoverValuesComeBackAfterReopeningAndTheReportIsStamped)
{
    hdb.execute("UPDATE T_PROPATY SET F_UPDATE = '2000/01/01 00:00:00' WHERE F_CODE = ?", {vb::Variant(report)});
    {
        frmH10 s;
        s.ShowForm(reportFolder, report, root(), false);
        EXPECT_FALSE(s.isVisible());
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > 表紙");
        EXPECT_EQ(s.JumpButton(0)->caption(), "1 表紙");
        EXPECT_EQ(s.JumpButton(1)->caption(), "2 評価の条件");
        EXPECT_FALSE(s.JumpButton(2)->isVisibleTo(&s));
        s.ImText1[19]->setText("東京地方裁判所　御中");
        s.ImNumber1[17]->setValue(5);
        s.ImText1[24]->setText("条件\r\n二行目");
        s.Combo1[1]->setListIndex(8);
        s.close();
    }
    EXPECT_NE(updateStamp(), "2000/01/01 00:00:00");
    frmH10 again;
    again.ShowForm(reportFolder, report, root(), false);
    EXPECT_EQ(again.ImText1[19]->text(), "東京地方裁判所　御中");
    EXPECT_EQ(again.ImNumber1[17]->value(), 5);
    EXPECT_EQ(again.ImText1[24]->text(), "条件\r\n二行目");
    EXPECT_EQ(again.Combo1[1]->listIndex(), 8);
    EXPECT_TRUE(again.ImText1[28]->isEnabled());
    again.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ReportScreenTest, OtherTitleFollowsTheKindAndKeepsItsText)
{
    frmH10 s;
    s.ShowForm(reportFolder, report, root(), false);
    EXPECT_FALSE(s.ImText1[28]->isEnabled());
    s.Combo1[1]->setListIndex(8);
    EXPECT_TRUE(s.ImText1[28]->isEnabled());
    s.ImText1[28]->setText("意見書");
    s.Combo1[1]->setListIndex(3);
    EXPECT_FALSE(s.ImText1[28]->isEnabled());
    s.close();
    EXPECT_EQ(heading("F_ELSE_TITLE"), "意見書");
    EXPECT_EQ(heading("F_HYOKA_TYPE"), "3");
}

TEST_F(ReportScreenTest, CodesTheListsCannotShowAndOtherColumnsStayAsStored)
{
    // A first save adds the heading row; then codes out of the lists' range
    // and a Null in a column of another screen.
    {
        frmH10 s;
        s.ShowForm(reportFolder, report, root(), false);
        s.close();
    }
    hdb.execute("UPDATE T_HYODAI SET F_HYOKA_TYPE = 12, F_SHOSIKI_TYPE = -1, F_LAST_BUN = NULL, "
                "F_MOKUTEKI_CHUKI = '', F_GENCHO_NENGO_CODE = 4 WHERE F_LINK_CODE = ?",
                {vb::Variant(report)});
    frmH10 s;
    s.ShowForm(reportFolder, report, root(), false);
    EXPECT_EQ(s.Combo1[1]->listIndex(), -1);
    EXPECT_EQ(s.Combo1[0]->listIndex(), -1);
    s.ImText1[3]->setText("鑑定　太郎");
    s.close();
    EXPECT_EQ(heading("F_HYOKA_TYPE"), "12");
    EXPECT_EQ(heading("F_SHOSIKI_TYPE"), "-1");
    EXPECT_EQ(heading("F_LAST_BUN"), "<null>");
    EXPECT_EQ(heading("F_MOKUTEKI_CHUKI"), "");
    EXPECT_EQ(heading("F_GENCHO_NENGO_CODE"), "4");
    EXPECT_EQ(heading("F_TANTO_NAME"), "鑑定　太郎");
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_HYODAI WHERE F_LINK_CODE = ?", {vb::Variant(report)}), 1);
}

TEST_F(ReportScreenTest, ReportCodeZeroAndAFailedLoadWriteNothing)
{
    {
        TestScreen s;
        s.ShowForm(reportFolder, 0, 0, false);
        s.ImText1[2]->setText("x");
        s.close();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_HYODAI WHERE F_SUB_TITLE = 'x'"), 0);
    // A heading table that cannot be read: the box once, and no save over the row.
    hdb.execute("ALTER TABLE T_HYODAI RENAME TO T_HYODAI_OLD");
    {
        TestScreen s;
        s.ShowForm(reportFolder, report, root(), false);
        EXPECT_TRUE(s.LoadFailed());
        EXPECT_TRUE(s.Loaded());
        const int shown = boxes.count();
        EXPECT_GE(shown, 1);
        s.close();
        EXPECT_EQ(boxes.count(), shown);
    }
    hdb.execute("ALTER TABLE T_HYODAI_OLD RENAME TO T_HYODAI");
}

// A screen said to stay hidden (the recalculation's) leaves its pages
// unmeasured; shown after all, its pages stand at their full size one under
// another, as those of a screen opened to be shown do.
TEST_F(ReportScreenTest, AScreenSaidToStayHiddenLaysItsPagesOutWhenShown)
{
    frmH10 s;
    s.WillStayHidden();
    s.ShowForm(reportFolder, report, root(), false);
    ASSERT_TRUE(keys::showActive(&s));
    int top = 0;
    int pages = 0;
    for (int i = 1; ctl::PictureBox* page = s.Page(i); ++i) {
        if (page->isHidden())
            continue;
        SCOPED_TRACE(i);
        ++pages;
        EXPECT_EQ(page->y(), top);
        EXPECT_EQ(page->height(), page->sizeHint().height());
        EXPECT_GE(page->width(), page->sizeHint().width());
        top += page->height();
    }
    EXPECT_GE(pages, 2);
    s.close();
}

// Enter on the last field stays there, or comes round to the first where the
// screen says so; past a disabled last field it always comes round.
TEST_F(ReportScreenTest, EnterOrderEndsByTheScreensRuleAndWrapsPastADisabledLastField)
{
    for (const bool wraps : {false, true}) {
        SCOPED_TRACE(wraps);
        TestScreen s(wraps);
        s.ShowForm(reportFolder, report, root(), false);
        ASSERT_TRUE(keys::showActive(&s));
        s.ImText1[0]->setFocus();
        keys::enter(s.ImText1[0]);
        EXPECT_EQ(QApplication::focusWidget() ? ctl::controlOf(QApplication::focusWidget()) : nullptr, s.ImNumber1[1]);
        s.ImText1[2]->setFocus();
        keys::enter(s.ImText1[2]);
        EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), wraps ? s.ImText1[0] : s.ImText1[2]);
        // With the last field disabled, Enter in the middle field wraps to the first.
        s.ImText1[2]->setEnabled(false);
        s.ImNumber1[1]->setFocus();
        keys::enter(s.ImNumber1[1]);
        EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), s.ImText1[0]);
        s.close();
    }
}

TEST_F(ReportScreenTest, CtrlEnterGivesAMultiLineFieldALineBreak)
{
    frmH10 s;
    s.ShowForm(reportFolder, report, root(), false);
    ASSERT_TRUE(keys::showActive(&s));
    s.ImText1[24]->setFocus();
    keys::type("a", s.ImText1[24]);
    keys::ctrlEnter(s.ImText1[24]);
    keys::type("b", s.ImText1[24]);
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), s.ImText1[24]);
    EXPECT_TRUE(s.ImText1[24]->text().contains("a") && s.ImText1[24]->text().contains("b"));
    EXPECT_NE(s.ImText1[24]->text().indexOf('\n'), -1);
    s.close();
}

TEST_F(ReportScreenTest, ChangesAreGuardedWhileLoadingAndComputing)
{
    TestScreen s;
    s.ShowForm(reportFolder, report, root(), false);
    EXPECT_EQ(s.computes, 0);  // the loading's writes start nothing
    s.ImNumber1[1]->setValue(10);
    EXPECT_EQ(s.computes, 1);
    EXPECT_EQ(s.ImNumber1[1]->value(), 11);
    EXPECT_TRUE(s.Loaded());
    s.close();
}

TEST_F(ReportScreenTest, PickListChoiceEditMenuAndAddingAKnownWord)
{
    TestScreen s;
    s.ShowForm(reportFolder, report, root(), false);
    ASSERT_TRUE(keys::showActive(&s));
    ctl::ImText* era = s.ImText1[0];
    era->setFocus();
    s.PickList()->FieldFocused(era);
    frmListBox* list = s.PickList()->List();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), era);  // the list takes no focus
    ASSERT_GE(list->list()->listCount(), 1);
    const QString first = list->list()->list(0);
    list->list()->setListIndex(0);
    list->Choose();
    EXPECT_EQ(era->text(), first);
    EXPECT_EQ(ctl::controlOf(QApplication::focusWidget()), s.ImNumber1[1]);

    // Menu items in order, and their states for a text field with a master.
    QStringList items;
    for (QAction* a : s.EditMenu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"コピー(&C)", "貼り付け(&V)", "削除(&D)", "-", "全て選択(&S)", "選択の解除(&E)", "-",
                                  "マスタ表示(&M)", "マスタへ逆登録", "置換文字列(&R)..."}));
    era->setFocus();
    s.PickList()->FieldFocused(era);
    rightClickField(era);
    ASSERT_TRUE(s.EditMenu()->isVisible());
    EXPECT_TRUE(s.MenuAction("マスタ表示(&M)")->isEnabled());
    EXPECT_TRUE(s.MenuAction("マスタへ逆登録")->isEnabled());
    s.EditMenu()->hide();
    // A typed word is added once; adding it again (a known word) adds no row.
    era->setText("試験");
    s.mnuEditMstAdd_Click();
    s.mnuEditMstAdd_Click();
    EXPECT_EQ(masterCount("T_WAREKI", "試験"), 1);

    // A field without a master: both master items off.
    s.ImText1[2]->setFocus();
    s.PickList()->FieldFocused(s.ImText1[2]);
    rightClickField(s.ImText1[2]);
    ASSERT_TRUE(s.EditMenu()->isVisible());
    EXPECT_FALSE(s.MenuAction("マスタ表示(&M)")->isEnabled());
    EXPECT_FALSE(s.MenuAction("マスタへ逆登録")->isEnabled());
    s.EditMenu()->hide();
    s.close();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ReportScreenTest, StyleOfANewReportAndAScaleThatIsNoNumber)
{
    // A report without a heading row shows the record's defaults.
    hdb.execute("DELETE FROM T_HYODAI WHERE F_LINK_CODE = ?", {vb::Variant(report)});
    {
        frmH13 s;
        s.ShowForm(reportFolder, report, root(), false);
        EXPECT_EQ(s.Address(), "ホーム > 評価書 > スタイル");
        EXPECT_EQ(s.Combo1[10]->text(), "100");
        EXPECT_EQ(s.findChild<ctl::CheckBox*>("chkPageNo")->value(), 1);
        EXPECT_EQ(s.ImNumber1[123]->value(), 1);
        EXPECT_EQ(s.Combo1[8]->text(), "-#-");
        EXPECT_EQ(s.Combo1[7]->listIndex(), 0);
        EXPECT_EQ(s.ImNumber1[17]->value(), 0);
        EXPECT_TRUE(s.Option1[0]->value());
        EXPECT_FALSE(s.Option1[1]->value());
        s.Option1[1]->setValue(true);
        s.Combo1[10]->setText("abc");
        s.Combo1[8]->setText("p#");
        s.ImNumber1[123]->setValue(-3);
        s.close();
    }
    EXPECT_EQ(heading("F_PRINT_TANI"), "1");
    EXPECT_EQ(heading("F_PRINT_SCALE"), "100");
    EXPECT_EQ(heading("F_PAGE_NO_FORMAT"), "p#");
    EXPECT_EQ(heading("F_PAGE_START"), "-3");
    EXPECT_EQ(heading("F_FONT_NAME"), "ＭＳ Ｐゴシック");

    // Leaving the scale field with a text is refused with the box.
    frmH13 s;
    s.ShowForm(reportFolder, report, root(), false);
    s.Combo1[10]->setText("120");
    const int before = boxes.count();
    emit s.Combo1[10]->lostFocus();
    EXPECT_EQ(boxes.count(), before);
    s.Combo1[10]->setText("abc");
    emit s.Combo1[10]->lostFocus();
    ASSERT_EQ(boxes.count(), before + 1);
    EXPECT_EQ(boxes.last().text, "倍率は数値で入力してください。");
    EXPECT_EQ(s.Combo1[10]->text(), "120");
    s.close();
    EXPECT_EQ(heading("F_PRINT_SCALE"), "120");
}

#include "ReportScreenFrameTest.moc"

// The screen frame and the breakdown dialog follow the focus; closed with a
// field focused, neither slot is left to run while QWidget tears them down.
TEST_F(ReportScreenTest, NoFocusSlotRunsOnAHalfDestroyedWindow)
{
    auto* screen = new TestScreen;
    screen->show();
    screen->activateWindow();
    screen->ImText1[0]->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(focusSlotOutlivesDestructor(screen));

    auto* dialog = new frmDlgKobetu;
    dialog->show();
    QApplication::processEvents();
    EXPECT_FALSE(focusSlotOutlivesDestructor(dialog));
}
