/*
 * Drives a transfer over the checked items and settles how it ended. Run calls the hooks and the
 * step in order; a step wraps its single actions in Guard, which retries or skips on an error. Two
 * private exceptions, Ended and EndedStopped, carry an early end from deep inside a step back to
 * Run, which is why Guard's fatal case and EndStopped belong inside a run. Skipped actions only
 * set failed_, which Run weighs at the end.
 */
#include "transfer/frame/TransferRun.h"

#include "platform/notice/Beep.h"
#include "platform/notice/MessageBox.h"
#include "platform/vb/VbError.h"
#include "transfer/frame/StopConfirmed.h"

namespace {
constexpr int kErrPastEndOfFile = 62;
constexpr int kErrDiskNotReady = 71;
}  // namespace

int TransferRun::CountChecked(const std::vector<TransferItem>& items)
{
    int n = 0;
    for (const TransferItem& i : items)
        n += i.checked ? 1 : 0;
    return n;
}

QString TransferRun::ErrorText(int number)
{
    if (number == kErrDiskNotReady)
        return QStringLiteral("ディスクがセットされていません！");
    return QStringLiteral("エラー番号 ") + QString::number(number) + QStringLiteral("が発生しました。");
}

QString TransferRun::StatusText(const QString& item) const
{
    return item + (verb_ == Verb::Export ? QStringLiteral("をエクスポートしています...")
                                         : QStringLiteral("をインポートしています..."));
}

QString TransferRun::ClosingMessage(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Stopped:
        return QStringLiteral("処理を中止しました。");
    case Outcome::Done:
        return QStringLiteral("完了しました。");
    case Outcome::Failed:
        // Failed falls through to the empty text, since the user has already been shown a box for
        // the failure.
        break;
    }
    return {};
}

bool TransferRun::Guard(const std::function<void()>& action)
{
    // Each OK goes round again and runs the whole action from its start, so an action must bear
    // being repeated after a partial attempt.
    for (;;) {
        try {
            action();
            return true;
        } catch (const vb::VbError& e) {
            ui::beep();
            // Without running_ no Run would be there to catch Ended, so outside a run error 62
            // gets the ordinary retry box.
            if (e.number() == kErrPastEndOfFile && running_) {
                ui::msgBox(QStringLiteral("一部データが不正です。処理は終了します。"), ui::MsgIcon::Exclamation);
                failed_ = true;
                throw Ended{};
            }
            const auto answer = ui::msgBox(ErrorText(e.number()) + QStringLiteral(" 継続しますか？"),
                                           ui::MsgIcon::Exclamation, ui::MsgButtons::OkCancel,
                                           QStringLiteral("複写エラー"));
            if (answer != ui::MsgResult::Ok) {
                failed_ = true;
                return false;
            }
        }
    }
}

void TransferRun::EndStopped()
{
    // The flag is set too, so StopRequested agrees with the outcome; it stays set until ClearStop.
    stop_ = true;
    throw EndedStopped{};
}

TransferRun::Outcome TransferRun::Run(const std::vector<TransferItem>& items,
                                      const std::function<void(const TransferItem&, std::int32_t)>& step,
                                      const std::function<void()>& prepare, const std::function<void()>& finish)
{
    failed_ = false;
    running_ = true;
    Outcome outcome = Outcome::Done;
    try {
        if (startProgress)
            startProgress(CountChecked(items));
        if (prepare)
            prepare();
        // showRow is called for unchecked rows as well, but the yield and the stop question come
        // only before a checked one.
        for (std::size_t r = 0; r < items.size(); ++r) {
            const TransferItem& item = items[r];
            if (showRow)
                showRow(int(r));
            if (!item.checked)
                continue;
            if (StopConfirmed(yield, stop_)) {
                outcome = Outcome::Stopped;
                break;
            }
            if (status)
                status(StatusText(item.text));
            if (step)
                step(item, item.tag.toInt());
            if (stepProgress)
                stepProgress();
        }
        // Skipped actions do not keep `finish` from running; a stop does.
        if (outcome == Outcome::Done && finish)
            finish();
    } catch (const Ended&) {
        outcome = Outcome::Failed;
    } catch (const EndedStopped&) {
        outcome = Outcome::Stopped;
    }
    running_ = false;
    if (status)
        status(QString());
    // With three items and the second cancelled in Guard, the loop still ends as Done, and failed_
    // turns that into Failed here.
    if (outcome == Outcome::Done && failed_)
        outcome = Outcome::Failed;
    return outcome;
}
