/*
 * Runs a transfer over a fixed list of four items, three of them checked, and pins down the order
 * of callbacks, the messages shown and the outcome returned. Most tests drive the run through a
 * small recording wrapper whose callbacks log yields, status texts and progress, while message and
 * beep recorders capture what the user would see or hear. The cases then separate the ways a run
 * can end: finished, stopped by the user's answer, stopped by a step itself, or failed.
 */
#include "transfer/frame/TransferRun.h"

#include "platform/notice/BeepCounter.h"
#include "platform/notice/MsgRecorder.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using ui::MsgResult;

// B is left unchecked in the middle, so a run has to skip it without ending there or shifting the
// numbers of the items after it.
std::vector<TransferItem> threeChecked()
{
    return {{QStringLiteral("A"), QStringLiteral("1"), true},
            {QStringLiteral("B"), QStringLiteral("2"), false},
            {QStringLiteral("C"), QStringLiteral("3"), true},
            {QStringLiteral("D"), QStringLiteral("4"), true}};
}

// A run that records what it was told and which items it stepped.
struct RecordedRun {
    // The callbacks set in the constructor capture this, so a copied RecordedRun would still write
    // into the original. Use it in place.
    TransferRun run{TransferRun::Verb::Export};
    QStringList stepped;
    QStringList statuses;
    int yields = 0;
    int steps = 0;
    // Starts at -1 so that a progress start with a count of 0 can be told from none at all.
    int progressCount = -1;

    RecordedRun()
    {
        run.yield = [this] { ++yields; };
        run.status = [this](const QString& s) { statuses << s; };
        run.startProgress = [this](int n) { progressCount = n; };
        run.stepProgress = [this] { ++steps; };
    }
    TransferRun::Outcome go(const std::function<void(const TransferItem&)>& extra = {})
    {
        // The item is logged before extra runs, so it appears in stepped even when extra fails or
        // stops the run. C is logged as "C3", and 3 is both its second field and its one-based
        // place in the full list.
        return run.Run(threeChecked(), [this, extra](const TransferItem& item, std::int32_t code) {
            stepped << item.text + QString::number(code);
            if (extra)
                extra(item);
        });
    }
};

}  // namespace

TEST(TransferRunTest, StepsEveryCheckedItemOnceWithOneYieldEach)
{
    ui::MsgRecorder msgs;
    RecordedRun r;
    EXPECT_EQ(r.go(), TransferRun::Outcome::Done);
    EXPECT_EQ(r.stepped, (QStringList{"A1", "C3", "D4"}));
    EXPECT_EQ(r.yields, 3);
    EXPECT_EQ(r.steps, 3);
    EXPECT_EQ(r.progressCount, 3);
    // The empty text at the end is the status being cleared after the last item.
    EXPECT_EQ(r.statuses, (QStringList{"Aをエクスポートしています...", "Cをエクスポートしています...",
                                       "Dをエクスポートしています...", ""}));
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(TransferRun::ClosingMessage(TransferRun::Outcome::Done), QStringLiteral("完了しました。"));
}

TEST(TransferRunTest, ImportSaysImporting)
{
    TransferRun run(TransferRun::Verb::Import);
    EXPECT_EQ(run.StatusText(QStringLiteral("X")), QStringLiteral("Xをインポートしています..."));
}

// 中止 pressed during the yield before C: いいえ goes on with C itself, はい ends before it.
TEST(TransferRunTest, StopQuestion)
{
    struct Case {
        MsgResult answer;
        QStringList stepped;
        TransferRun::Outcome outcome;
    };
    const Case cases[] = {
        {MsgResult::No, {"A1", "C3", "D4"}, TransferRun::Outcome::Done},
        {MsgResult::Yes, {"A1"}, TransferRun::Outcome::Stopped},
    };
    for (const Case& c : cases) {
        ui::MsgRecorder msgs;
        msgs.answer(c.answer);
        RecordedRun r;
        // Replaces the counting callback from the constructor, so it has to count for itself.
        // Unchecked B gets no yield: the first comes before A, the second before C.
        r.run.yield = [&r] {
            if (++r.yields == 2)
                r.run.RequestStop();
        };
        EXPECT_EQ(r.go(), c.outcome);
        EXPECT_EQ(r.stepped, c.stepped);
        // ASSERT leaves the test here, so last() isn't read when no message was recorded.
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QStringLiteral("処理を中止します。よろしいですか？"));
        EXPECT_EQ(msgs.last().buttons, ui::MsgButtons::YesNo);
        EXPECT_EQ(msgs.last().icon, ui::MsgIcon::Question);
        // Answering No withdraws the request; otherwise the flag would still be set after the run.
        EXPECT_EQ(r.run.StopRequested(), c.answer == MsgResult::Yes);
        EXPECT_EQ(r.statuses.last(), QString());
    }
    EXPECT_EQ(TransferRun::ClosingMessage(TransferRun::Outcome::Stopped), QStringLiteral("処理を中止しました。"));
}

// An action of item C fails once: OK runs it again, Cancel skips it; either way D follows.
TEST(TransferRunTest, RetryRule)
{
    struct Case {
        int error;
        MsgResult answer;
        QString text;
        int actionsOfC;
        TransferRun::Outcome outcome;
    };
    const Case cases[] = {
        {53, MsgResult::Ok, "エラー番号 53が発生しました。 継続しますか？", 2, TransferRun::Outcome::Done},
        {53, MsgResult::Cancel, "エラー番号 53が発生しました。 継続しますか？", 1, TransferRun::Outcome::Failed},
        {71, MsgResult::Ok, "ディスクがセットされていません！ 継続しますか？", 2, TransferRun::Outcome::Done},
    };
    for (const Case& c : cases) {
        ui::MsgRecorder msgs;
        ui::BeepCounter beeps;
        msgs.answer(c.answer);
        RecordedRun r;
        int actionsOfC = 0;
        QStringList done;
        r.go([&](const TransferItem& item) {
            // Guard returns true once the action has completed, on a retry too, and false when the
            // user cancels.
            const bool ran = r.run.Guard([&] {
                // The count rises only for C, and only its first attempt throws. With OK the
                // action runs again, the count reaches 2 and nothing is thrown; with Cancel it
                // stays at 1.
                if (item.text == QStringLiteral("C") && ++actionsOfC == 1)
                    throw vb::VbError(c.error, QString());
            });
            if (ran)
                done << item.text;
        });
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(actionsOfC, c.actionsOfC);
        EXPECT_EQ(done, c.answer == MsgResult::Ok ? QStringList({"A", "C", "D"}) : QStringList({"A", "D"}));
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, c.text);
        EXPECT_EQ(msgs.last().caption, QStringLiteral("複写エラー"));
        EXPECT_EQ(msgs.last().buttons, ui::MsgButtons::OkCancel);
        EXPECT_EQ(beeps.count(), 1);
        // Reuses the same object, which after the Cancel case has just returned Failed. The empty
        // step is never called because there are no items.
        EXPECT_EQ(r.run.Run({}, {}), TransferRun::Outcome::Done) << "a new run forgets the failure";
    }
}

TEST(TransferRunTest, Error62EndsTheRunWithoutDone)
{
    ui::MsgRecorder msgs;
    ui::BeepCounter beeps;
    RecordedRun r;
    bool finished = false;
    const auto outcome = r.run.Run(
        threeChecked(),
        [&](const TransferItem& item, std::int32_t) {
            r.stepped << item.text;
            r.run.Guard([&] {
                if (item.text == QStringLiteral("C"))
                    throw vb::VbError(62, QString());
            });
        },
        {}, [&] { finished = true; });
    EXPECT_EQ(outcome, TransferRun::Outcome::Failed);
    // Unlike the errors in RetryRule, 62 offers no retry and D is never reached.
    EXPECT_EQ(r.stepped, (QStringList{"A", "C"}));
    EXPECT_FALSE(finished);
    // Comparing the whole list also proves that no second message followed.
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("一部データが不正です。処理は終了します。")});
    EXPECT_EQ(msgs.last().buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(r.statuses.last(), QString());
    EXPECT_TRUE(TransferRun::ClosingMessage(outcome).isEmpty());
}

TEST(TransferRunTest, AFailureTheStepShowedKeepsDoneAway)
{
    ui::MsgRecorder msgs;
    RecordedRun r;
    EXPECT_EQ(r.go([&](const TransferItem&) { r.run.MarkFailed(); }), TransferRun::Outcome::Failed);
    // MarkFailed changes only the outcome; the remaining items are still stepped.
    EXPECT_EQ(r.stepped.size(), 3);
}

TEST(TransferRunTest, AStepsOwnStopEndsTheRunAtOnceWithoutTheQuestion)
{
    ui::MsgRecorder msgs;
    RecordedRun r;
    bool finished = false;
    const auto outcome = r.run.Run(
        threeChecked(),
        [&r](const TransferItem& item, std::int32_t code) {
            r.stepped << item.text + QString::number(code);
            // EndStopped is called from inside the step, after C was logged, so C stays in the
            // list and D is missing.
            if (item.text == QStringLiteral("C"))
                r.run.EndStopped();
        },
        {}, [&finished] { finished = true; });
    EXPECT_EQ(outcome, TransferRun::Outcome::Stopped);
    EXPECT_EQ(r.stepped, (QStringList{"A1", "C3"}));
    EXPECT_FALSE(finished);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(r.statuses.last(), QString());
    EXPECT_EQ(TransferRun::ClosingMessage(outcome), QStringLiteral("処理を中止しました。"));
}
