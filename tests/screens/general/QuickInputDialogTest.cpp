// The quick-input frame offscreen: opening, the sentence, closing and saving,
// the pick list, the edit menu and adding words to a master.
#include "screens/general/QuickInputDialog.h"
#include "screens/general/QuickInputFixture.h"

#include "common/TextHelpers.h"
#include "masters/PickListOwner.h"
#include "masters/frmListBox.h"
#include "platform/controls/ImText.h"
#include "platform/controls/ListBox.h"
#include "support/KeySend.h"
#include "support/MouseSend.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Two answers of the grade list, one line each.
class TwoLineQuickInput : public QuickInputDialog {
public:
    // The numbers 12 and 3 are the keys by which Text() finds the fields again. Each field is tied
    // to its T_KANI column and to the master that feeds its pick list; both use the same master
    // here.
    TwoLineQuickInput() : QuickInputDialog(QStringLiteral("frmDlgHinto"), QStringLiteral("品等"))
    {
        // One line each, where a person sees and clicks them.
        auto* lines = new QVBoxLayout(FieldArea());
        lines->addWidget(AddText(12, QStringLiteral("F_HINTO"), QStringLiteral("T_YURETU_5")));
        lines->addWidget(AddText(3, QStringLiteral("F_HOSHU_KANRI"), QStringLiteral("T_YURETU_5")));
    }

protected:
    // Joins the two answers with a line break, and only when the second is filled, so a lone first
    // answer gets no empty line after it.
    QString ComposeBun() override
    {
        QString s = Text(12)->text();
        if (!Text(3)->text().isEmpty())
            s = AddSuffix(s, QStringLiteral("\r\n")) + Text(3)->text();
        // Runs last, over the joined text, so the punctuation option reaches both answers.
        return ConvTouten(s);
    }
};

// The property code under which the tests store and look up their T_KANI row.
constexpr std::int32_t kNode = 7;

}  // namespace

// Nothing is passed as text, so the sentence has to come from the stored row.
TEST_F(QuickInputTest, StoredAnswersComposeTheSentenceAndOkReturnsIt)
{
    hdb.execute("INSERT INTO T_KANI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HINTO, F_HOSHU_KANRI) VALUES (1, ?, ?, ?, ?)",
                {vb::Variant(report), vb::Variant(kNode), vb::Variant("優る"), vb::Variant("普通")});
    TwoLineQuickInput d;
    QString shown;
    whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
        // Read while the dialog is open, to show that the sentence stands there before OK and is
        // not first composed by it.
        shown = q.SentenceBox()->text();
        q.OkButton()->click();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, report, kNode, ""), "優る\r\n普通");
    EXPECT_EQ(shown, "優る\r\n普通");
    EXPECT_EQ(d.windowTitle(), "簡易入力");
    EXPECT_EQ(boxes.count(), 0);
}

// The passed text has a wide comma and matches no stored answer, so any early composing or
// converting would show.
TEST_F(QuickInputTest, APassedTextShowsUnchangedUntilTheFirstFieldChange)
{
    hdb.execute("INSERT INTO T_KANI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE, F_HINTO) VALUES (1, ?, ?, ?)",
                {vb::Variant(report), vb::Variant(kNode), vb::Variant("優る")});
    TwoLineQuickInput d;
    QString shown, changed;
    whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
        shown = q.SentenceBox()->text();
        // The first change composes the sentence from all fields: the stored 優る and the new 劣る.
        // The passed text is gone from then on.
        q.Text(3)->setText("劣る");
        changed = q.SentenceBox()->text();
        q.OkButton()->click();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, report, kNode, "手で書いた，文"), "優る\r\n劣る");
    EXPECT_EQ(shown, "手で書いた，文");
    EXPECT_EQ(changed, "優る\r\n劣る");
    EXPECT_EQ(kani(kNode, "F_HOSHU_KANRI"), "劣る");
}

// Four ways out, in order: the Cancel button, Esc, the close box, and OK with an emptied sentence.
// The first two must leave no row behind, which is why they come before the ones that save.
TEST_F(QuickInputTest, CancelWritesNothingAndTheCloseBoxWritesButReturnsNothing)
{
    // Taken before any dialog opens, to compare with after each way out that must not save.
    const QString stamp = updateStamp();
    {
        TwoLineQuickInput d;
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            q.Text(12)->setText("優る");
            q.CancelButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, kNode, ""), "");
        EXPECT_EQ(kani(kNode, "F_HINTO"), "<none>");
        EXPECT_EQ(updateStamp(), stamp);
    }
    {
        // Esc in a field is ｷｬﾝｾﾙ, not the close box.
        TwoLineQuickInput d;
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            q.Text(12)->setText("優る");
            keys::press(Qt::Key_Escape, Qt::NoModifier, QString(), q.Text(12));
            // If Esc did nothing, ShowForm would wait forever; the failure is recorded and the
            // dialog closed so that the run goes on.
            if (q.isVisible()) {
                ADD_FAILURE() << "Esc left the dialog open";
                q.CancelButton()->click();
            }
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, kNode, ""), "");
        EXPECT_EQ(kani(kNode, "F_HINTO"), "<none>");
        EXPECT_EQ(updateStamp(), stamp);
    }
    {
        // Set only now, so the two blocks above compare against the original stamp and this one
        // against an exact time.
        Clock::setFixed(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
        TwoLineQuickInput d;
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            q.Text(12)->setText("優る");
            q.close();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, kNode, ""), "");
        EXPECT_EQ(kani(kNode, "F_HINTO"), "優る");
        EXPECT_EQ(updateStamp(), "2025/01/02 03:04:05");
    }
    {
        // OK with an empty sentence returns "" and still saves.
        TwoLineQuickInput d;
        whenModal<QuickInputDialog>([](QuickInputDialog& q) {
            q.Text(3)->setText("x");
            // Emptied after the field is filled, because a field change composes the sentence anew
            // and would fill it again.
            q.SentenceBox()->setText("");
            q.OkButton()->click();
        });
        EXPECT_EQ(d.ShowForm(reportFolder, report, kNode, ""), "");
        EXPECT_EQ(kani(kNode, "F_HOSHU_KANRI"), "x");
    }
    EXPECT_EQ(boxes.count(), 0);
}

// In "良，可" the comma stands between words and becomes "、"; in "1，000" it has a digit on both sides
// and stays.
TEST_F(QuickInputTest, ThePunctuationOptionTurnsCommasUnlessBetweenDigits)
{
    SetTotenConvOn(true);
    TwoLineQuickInput d;
    whenModal<QuickInputDialog>([](QuickInputDialog& q) {
        q.Text(12)->setText("良，可");
        q.Text(3)->setText("1，000");
        q.OkButton()->click();
    });
    EXPECT_EQ(d.ShowForm(reportFolder, report, kNode, ""), "良、可\r\n1，000");
}

TEST_F(QuickInputTest, PickListRowsGoIntoTheFieldAndWordsAreAddedOnce)
{
    TwoLineQuickInput d;
    // Open and show in place of ShowForm: without the modal loop the test can drive the dialog and
    // its list step by step.
    d.Open(reportFolder, report, 0, "");
    d.show();
    ctl::ImText* field = d.Text(12);
    d.PickList()->FieldFocused(field);
    frmListBox* list = d.PickList()->List();
    ASSERT_TRUE(list->isVisible());
    // The test picks the second entry, so the master must supply at least two.
    ASSERT_GE(list->list()->listCount(), 2);
    EXPECT_GT(d.ListKind(), 0);
    const QString second = list->list()->list(1);
    // The index counts from 0, so 1 is the entry just read by list(1).
    list->list()->setListIndex(1);
    list->Choose();
    // A choice acts like typing: it fills the field and the sentence is composed again from it.
    EXPECT_EQ(field->text(), second);
    EXPECT_EQ(d.SentenceBox()->text(), second);

    // A known word adds no row; a word with a quote is added once.
    d.PickList()->FieldFocused(field);
    const std::int32_t before = masterCount("T_YURETU_5", second);
    d.AddToMaster();
    EXPECT_EQ(masterCount("T_YURETU_5", second), before);
    field->setText("it's 良");
    // Three attempts, two by the method and one by the list's own button, must leave a single row.
    // The quote in the word would break SQL that was put together from the text.
    d.AddToMaster();
    d.AddToMaster();
    list->findChild<QPushButton*>("cmdAdd")->click();
    EXPECT_EQ(masterCount("T_YURETU_5", "it's 良"), 1);
    EXPECT_TRUE(list->isVisible());
    // The new word is in the open list and selected, without the field being focused again.
    EXPECT_EQ(list->list()->list(list->list()->listIndex()), "it's 良");

    // The sentence box serves no list.
    d.PickList()->FieldFocused(d.SentenceBox());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(d.ListKind(), 0);

    // An empty list offers nothing: a choice there leaves the field's text
    // as it is and puts the list away.
    db.execute("DELETE FROM T_YURETU_5");
    // Focusing the field again is what reloads the list, so the deleted rows disappear from it.
    d.PickList()->FieldFocused(field);
    ASSERT_EQ(list->list()->listCount(), 0);
    list->Choose();
    EXPECT_EQ(field->text(), "it's 良");
    EXPECT_FALSE(list->isVisible());
    d.close();
    EXPECT_EQ(boxes.count(), 0);
}

// The edit menu as a person opens it: the field clicked, then right-clicked.
TEST_F(QuickInputTest, TheEditMenuHasItsItemsInOrderAndTheirStates)
{
    TwoLineQuickInput d;
    QStringList items;
    QString title;
    // Each flag starts at the opposite of what is expected, so a handler that never ran fails the
    // checks.
    bool sentenceShown = false, sentenceMaster = true, sentenceAdd = true, fieldShown = false, fieldMaster = false;
    whenModal<QuickInputDialog>([&](QuickInputDialog& q) {
        keys::showActive(&q);
        for (QAction* a : q.EditMenu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        title = q.EditMenu()->title();
        // The left click puts the focus in the field first. It goes through the dialog, so the
        // field's centre is converted to dialog coordinates, while the right click takes the point
        // in the field's own.
        const auto rightClick = [&q](QWidget* field) {
            const QPoint at = field->rect().center();
            mouse::clickInto(&q, field->mapTo(&q, at));
            mouse::rightClickThroughWindow(field, at);
        };
        rightClick(q.SentenceBox());
        sentenceShown = q.EditMenu()->isVisible();
        // Read while the menu is open for this box, since the same two actions change state with
        // the field. The sentence box has no master, so both must be off.
        sentenceMaster = q.MenuAction("マスタ表示(&M)")->isEnabled();
        sentenceAdd = q.MenuAction("マスタへ逆登録")->isEnabled();
        // Hidden before the next right click, so that the later visibility check cannot be met by
        // the menu still standing open.
        q.EditMenu()->hide();
        rightClick(q.Text(12));
        fieldShown = q.EditMenu()->isVisible();
        fieldMaster = q.MenuAction("マスタ表示(&M)")->isEnabled();
        q.EditMenu()->hide();
        mouse::click(q.CancelButton());
    });
    d.ShowForm(reportFolder, report, kNode, "");
    EXPECT_EQ(items, (QStringList{"コピー(&C)", "貼り付け(&V)", "削除(&D)", "-", "全て選択(&S)", "選択の解除(&E)", "-",
                                  "マスタ表示(&M)", "マスタへ逆登録"}));
    EXPECT_EQ(title, "編集(&E)");
    EXPECT_TRUE(sentenceShown);
    EXPECT_FALSE(sentenceMaster);
    EXPECT_FALSE(sentenceAdd);
    EXPECT_TRUE(fieldShown);
    EXPECT_TRUE(fieldMaster);
}
