// The quick-input answers in T_KANI and the caller's replace-or-insert, without windows.
#include "screens/general/QuickInputFixture.h"
#include "screens/general/QuickInputKani.h"
#include "screens/general/QuickInputPut.h"

#include "common/Clock.h"

// Two dialogs answer for the same node 7 in turn. Both must end up in one T_KANI row, each writing
// just the columns that belong to its form name, so the order in which dialogs are used cannot
// wipe earlier answers.
TEST_F(QuickInputTest, FirstSaveAddsTheRowUnderTheNextCodeAndLaterDialogsKeepEachOthersColumns)
{
    // This row belongs to another node, 99, yet its code 41 makes the new row 42: the next code
    // counts over the whole table, not per node.
    hdb.execute("INSERT INTO T_KANI (F_CODE, F_LINK_CODE, F_BUKKEN_CODE) VALUES (41, ?, 99)", {vb::Variant(report)});
    Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(10, 11, 12)));

    QuickInputKani hinto(QStringLiteral("frmDlgHinto"));
    EXPECT_EQ(hinto.Columns(), QStringList{"F_HINTO"});
    EXPECT_FALSE(hinto.Load(hdb, report, 7));  // no row yet: empty answers
    EXPECT_EQ(hinto.Text("F_HINTO"), "");
    hinto.SetText("F_HINTO", "普通");
    EXPECT_TRUE(hinto.Save(hdb, report, 7));
    EXPECT_EQ(count("SELECT F_CODE FROM T_KANI WHERE F_BUKKEN_CODE = 7"), 42);
    EXPECT_EQ(updateStamp(), "2025/03/04 10:11:12");

    QuickInputKani yoto(QStringLiteral("frmDlgGenYoto"));
    // The row exists by now from the first dialog, so Load may return true. The expectation fails
    // only if it does and the number is not 0; when Load returns false the number is not even
    // read.
    EXPECT_FALSE(yoto.Load(hdb, report, 7) && yoto.Number("F_KAISO_UE") != 0);
    yoto.SetNumber("F_KAISO_UE", 5);
    yoto.SetText("F_GENKYO_YOTO", "居宅");
    yoto.SetText("F_HINTO", "他の列");  // not its column: ignored
    ASSERT_TRUE(yoto.Save(hdb, report, 7));
    // Still one row for node 7, so the second dialog updated row 42 instead of inserting another.
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KANI WHERE F_BUKKEN_CODE = 7"), 1);
    EXPECT_EQ(kani(7, "F_HINTO"), "普通");
    EXPECT_EQ(kani(7, "F_GENKYO_YOTO"), "居宅");
    EXPECT_EQ(kani(7, "F_KAISO_UE"), "5");

    QuickInputKani again(QStringLiteral("frmDlgHinto"));
    EXPECT_TRUE(again.Load(hdb, report, 7));
    EXPECT_EQ(again.Text("F_HINTO"), "普通");

    // A text with a quote is stored as typed.
    again.SetText("F_HINTO", "it's");
    again.Save(hdb, report, 7);
    EXPECT_EQ(kani(7, "F_HINTO"), "it's");
}

TEST_F(QuickInputTest, CodeZeroReadsSavesAndStampsNothing)
{
    const QString before = updateStamp();
    QuickInputKani hinto(QStringLiteral("frmDlgHinto"));
    hinto.SetText("F_HINTO", "良");
    EXPECT_FALSE(hinto.Save(hdb, 0, 7));
    EXPECT_FALSE(hinto.Save(hdb, report, 0));
    EXPECT_EQ(count("SELECT COUNT(*) FROM T_KANI"), 0);
    EXPECT_EQ(updateStamp(), before);
    hinto.Save(hdb, report, 7);
    // The object still holds 良 from above, so the empty text below shows that Load drops earlier
    // answers even when code 0 keeps it from reading.
    EXPECT_FALSE(hinto.Load(hdb, 0, 7));
    EXPECT_EQ(hinto.Text("F_HINTO"), "");
    // The first row of an empty table is code 1.
    EXPECT_EQ(count("SELECT F_CODE FROM T_KANI"), 1);
}

// False from Load means that no row exists yet. A read error has to be an exception, or a caller
// would take it for empty answers.
TEST_F(QuickInputTest, AFailingReadRaisesInsteadOfGivingEmptyAnswers)
{
    hdb.execute("DROP TABLE T_KANI");
    QuickInputKani hinto(QStringLiteral("frmDlgHinto"));
    EXPECT_ANY_THROW(hinto.Load(hdb, report, 7));
    EXPECT_ANY_THROW(hinto.Save(hdb, report, 7));
}

TEST(QuickInputPut, ReplaceOrAskThenInsertAtTheCaret)
{
    struct Case {
        const char* what;
        QuickInputMode mode;
        QString text;
        int selStart, selLength;
        QString result;
        ui::MsgResult answer;
        bool changed;
        QString want;
        int boxes;
    };
    const auto Yes = ui::MsgResult::Yes, No = ui::MsgResult::No, Cancel = ui::MsgResult::Cancel;
    // Positions count characters from 0. In 前の文, start 1 with length 1 selects の, so No gives 前新文;
    // start 3 with length 0 is the end, giving 前の文新. Where the box count is 0 the answer column
    // goes unused, as with Cancel on the empty field.
    const Case cases[] = {
        {"empty result: nothing", QuickInputMode::Ask, "前", 0, 0, "", Yes, false, "前", 0},
        {"replace without asking", QuickInputMode::Replace, "前の文", 1, 1, "新", Yes, true, "新", 0},
        {"ask, empty field: no question", QuickInputMode::Ask, "", 0, 0, "新", Cancel, true, "新", 0},
        {"ask, yes: replaced", QuickInputMode::Ask, "前の文", 1, 1, "新", Yes, true, "新", 1},
        {"ask, no: selection replaced", QuickInputMode::Ask, "前の文", 1, 1, "新", No, true, "前新文", 1},
        {"ask, no: at the caret", QuickInputMode::Ask, "前の文", 3, 0, "新", No, true, "前の文新", 1},
        {"ask, cancel: unchanged", QuickInputMode::Ask, "前の文", 1, 1, "新", Cancel, false, "前の文", 1},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case starts the box count at 0 and holds that case's answer.
        ui::MsgRecorder boxes;
        boxes.answer(c.answer);
        QuickInputTarget t{c.text, c.selStart, c.selLength};
        EXPECT_EQ(PutQuickInputResult(t, c.result, c.mode), c.changed) << c.what;
        EXPECT_EQ(t.text, c.want) << c.what;
        // An assertion, because the checks below read the last box and need one to be there.
        ASSERT_EQ(boxes.count(), c.boxes) << c.what;
        if (c.boxes) {
            EXPECT_EQ(boxes.last().text,
                      "現在の文章に上書きする場合は[はい]、挿入する場合は[いいえ]をクリックしてください。");
            EXPECT_EQ(boxes.last().icon, ui::MsgIcon::Question);
            EXPECT_EQ(boxes.last().buttons, ui::MsgButtons::YesNoCancel);
        }
    }
}
