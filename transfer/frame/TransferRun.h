#pragma once

#include "transfer/frame/TransferItem.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The run loop every transfer wizard shares, without widgets: one step per
// checked item with one yield to the message loop before it, the stop
// question, the status text and the error rule for each single action. The
// window supplies the yield, the status panel and the progress through the
// hooks; boxes go through ui::msgBox.
class TransferRun {
public:
    enum class Verb { Export, Import };
    enum class Outcome {
        Done,     // every checked item was stepped and no action failed
        Stopped,  // the stop question was answered はい
        Failed,   // an action failed (skipped, or error 62 ended the run)
    };

    explicit TransferRun(Verb verb) : verb_(verb) {}

    // Hooks; any of them may be left empty.
    std::function<void()> yield;
    std::function<void(int row)> showRow;
    std::function<void(const QString&)> status;
    std::function<void(int count)> startProgress;
    std::function<void()> stepProgress;

    // Set by 中止 during a yield; cleared by 開始 and by いいえ.
    void RequestStop() { stop_ = true; }
    void ClearStop() { stop_ = false; }
    bool StopRequested() const { return stop_; }

    static int CountChecked(const std::vector<TransferItem>& items);

    // The run: `prepare` once, then `step`(item, code) for each checked
    // item, then `finish` (not after a stop or error 62). The status is
    // cleared at the end.
    Outcome Run(const std::vector<TransferItem>& items,
                const std::function<void(const TransferItem&, std::int32_t code)>& step,
                const std::function<void()>& prepare = {}, const std::function<void()>& finish = {});

    // One action under the error rule: a vb::VbError beeps and asks
    // "複写エラー" (OK runs the action again, Cancel skips it: false); error 62
    // ends the run after its message. Only inside Run.
    bool Guard(const std::function<void()>& action);
    // Lets a step say that an item failed and its failure was shown.
    void MarkFailed() { failed_ = true; }
    // Ends the run at once as stopped, without the stop question (a step's
    // own 中止). Only inside Run.
    [[noreturn]] void EndStopped();

    // The box text for an error number other than 62.
    static QString ErrorText(int number);
    // The status text while an item is stepped.
    QString StatusText(const QString& item) const;
    // The message after a run; empty when the run's own failure message stands.
    static QString ClosingMessage(Outcome outcome);

private:
    struct Ended {};
    struct EndedStopped {};

    Verb verb_;
    bool stop_ = false;
    bool failed_ = false;
    bool running_ = false;
};
