/*
 * Checks message boxes in two ways: through MsgRecorder, which takes the calls to msgBox and
 * answers them from a queue, and through the real QMessageBox, inspected and closed from a timer.
 * The table of button sets is tested on its own between them. The program title is shared state,
 * so tests that change it put it back. For a real box the timer is queued first, since msgBox
 * blocks until the box is answered.
 */
#include "platform/notice/MessageBox.h"
#include "platform/notice/MsgRecorder.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ui;

namespace {

// Reads the title when constructed and restores it on leaving the scope, also when an ASSERT
// returns early.
struct TitleGuard {
    QString saved = programTitle();
    ~TitleGuard() { setProgramTitle(saved); }
};

}  // namespace

TEST(MsgRecorder, RecordsRequestsWithCaptionResolvedAndAnswersFromQueue)
{
    // Must stand before setProgramTitle, or it would save the test's title instead of the earlier
    // one.
    TitleGuard guard;
    setProgramTitle(QStringLiteral("競売評価"));
    MsgRecorder rec;
    // Used up in order: No for the first box, Cancel for the second; the two later boxes find the
    // queue empty.
    rec.answer({MsgResult::No, MsgResult::Cancel});

    EXPECT_EQ(msgBox(QStringLiteral("保存しますか？"), MsgIcon::Question, MsgButtons::YesNo),
              MsgResult::No);
    EXPECT_EQ(msgBox(QStringLiteral("よろしいですか？"), MsgIcon::Exclamation, MsgButtons::OkCancel,
                     QStringLiteral("確認")),
              MsgResult::Cancel);
    // Queue empty: the default button answers.
    EXPECT_EQ(msgBox(QStringLiteral("再計算しますか？"), MsgIcon::Question, MsgButtons::YesNoCancel,
                     QString(), 1),
              MsgResult::No);
    // With no default named, the first button of the set answers, here Retry.
    EXPECT_EQ(msgBox(QStringLiteral("x"), MsgIcon::None, MsgButtons::RetryCancel), MsgResult::Retry);

    ASSERT_EQ(rec.count(), 4);
    // The first call gave no caption, so the record holds the program title; the second keeps its
    // own.
    EXPECT_EQ(rec.requests()[0].caption, QStringLiteral("競売評価"));
    EXPECT_EQ(rec.requests()[0].icon, MsgIcon::Question);
    EXPECT_EQ(rec.requests()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(rec.requests()[1].caption, QStringLiteral("確認"));
    // Default buttons count from 0, so 1 in YesNoCancel is No, as answered above.
    EXPECT_EQ(rec.requests()[2].defaultButton, 1);
    EXPECT_EQ(rec.last().text, QStringLiteral("x"));
    EXPECT_EQ(rec.pendingAnswers(), 0);
}

TEST(MsgRecorder, NestedRecordersRestoreThePreviousHandler)
{
    MsgRecorder outer;
    {
        // Takes the calls until the end of this block; its destructor hands them back to the outer
        // recorder.
        MsgRecorder inner;
        msgBox(QStringLiteral("inner"));
        EXPECT_EQ(inner.count(), 1);
    }
    msgBox(QStringLiteral("outer"));
    // A count of 1 also shows that the inner call never reached the outer recorder.
    ASSERT_EQ(outer.count(), 1);
    EXPECT_EQ(outer.last().text, QStringLiteral("outer"));
}

TEST(MsgButtonsTable, ResultsInOrder)
{
    struct Case {
        MsgButtons buttons;
        std::vector<MsgResult> results;
    };
    const Case cases[] = {
        {MsgButtons::Ok, {MsgResult::Ok}},
        {MsgButtons::OkCancel, {MsgResult::Ok, MsgResult::Cancel}},
        {MsgButtons::YesNo, {MsgResult::Yes, MsgResult::No}},
        {MsgButtons::YesNoCancel, {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}},
        {MsgButtons::RetryCancel, {MsgResult::Retry, MsgResult::Cancel}},
        {MsgButtons::AbortRetryIgnore, {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore}},
    };
    for (const Case& c : cases) {
        // Stops here on a wrong count, before the loop asks for results by index.
        ASSERT_EQ(buttonCount(c.buttons), static_cast<int>(c.results.size()));
        for (size_t i = 0; i < c.results.size(); ++i)
            EXPECT_EQ(buttonResult(c.buttons, static_cast<int>(i)), c.results[i]);
        // Index 7 lies beyond every set in the table, and such an index gives the first result.
        EXPECT_EQ(buttonResult(c.buttons, 7), c.results[0]);
    }
}

// The real box: shown modally, inspected and answered from a timer.
TEST(RealMessageBox, JapaneseButtonsDefaultIconAndCaption)
{
    TitleGuard guard;
    setProgramTitle(QStringLiteral("競売評価"));
    // Filled while the box is open and compared only after msgBox has returned.
    QString seenTitle, seenText, seenDefault;
    QStringList seenButtons;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seenButtons.append(b->text());
        // defaultButton() is null when a box has none; the empty text then fails the comparison
        // below instead of crashing.
        seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Answer with the "いいえ" button.
        for (QAbstractButton* b : box->buttons())
            if (b->text().startsWith(QStringLiteral("いいえ")))
                b->click();
    });
    // The default is index 2, キャンセル, while the timer clicks いいえ, so a result of No can only come
    // from the click.
    const MsgResult r = msgBox(QStringLiteral("再計算しますか？"), MsgIcon::Question,
                               MsgButtons::YesNoCancel, QString(), 2);
    EXPECT_EQ(r, MsgResult::No);
    EXPECT_EQ(seenTitle, QStringLiteral("競売評価"));
    EXPECT_EQ(seenText, QStringLiteral("再計算しますか？"));
    EXPECT_EQ(seenIcon, QMessageBox::Question);
    EXPECT_EQ(seenButtons.size(), 3);
    // Searched as part of the joined text, since the label may carry a mnemonic after はい; キャンセル
    // has to match a whole label.
    EXPECT_TRUE(seenButtons.join(QLatin1Char('|')).contains(QStringLiteral("はい")));
    EXPECT_TRUE(seenButtons.contains(QStringLiteral("キャンセル")));
    EXPECT_EQ(seenDefault, QStringLiteral("キャンセル"));
}

TEST(RealMessageBox, EscapeOnOkCancelAnswersCancel)
{
    // Closing a QMessageBox answers with its escape button, as the Escape key does, and in this
    // set that is Cancel.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        box->close();
    });
    EXPECT_EQ(msgBox(QStringLiteral("よろしいですか？"), MsgIcon::Exclamation, MsgButtons::OkCancel),
              MsgResult::Cancel);
}

// A box raised while a modal dialog waits belongs to that dialog, also when
// another window of the program is the active one (the window manager has
// not yet given the dialog back the activation after a window over it
// closed): owned by the other window, the box would take it up above the
// dialog.
TEST(RealMessageBox, ABoxOverAModalDialogBelongsToIt)
{
    QWidget main;
    main.show();
    QDialog dialog(&main);
    QWidget* owner = nullptr;
    // The outer timer fires inside dialog.exec(), the inner one inside the box's own loop. The
    // inner one must be queued before msgBox, which blocks until it closes the box.
    QTimer::singleShot(0, [&] {
        QApplication::setActiveWindow(&main);
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Read before close(), while the box surely still exists.
            owner = box->parentWidget();
            box->close();
        });
        msgBox(QStringLiteral("[１ 土地建物原価法]の規定値を読込しました。"), MsgIcon::Information);
        // Reached once the box is answered; it ends dialog.exec() so that the owner can be
        // checked.
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(owner, &dialog);
}
