#pragma once

#include <QString>
#include <functional>

// What a run does with items its destination already holds by name: the
// overwrite dialog's answer (0 はい, 1 無視, 2 すべて上書き, 3 中止, 4 すべて無視)
// and the trash dialog's (0 はい: into the trash, 1 いいえ: deleted). After
// すべて上書き or すべて無視 the overwrite dialog is not shown again in the run;
// the trash question comes with every はい and once after すべて上書き. Each
// run starts without answers (Reset). No widgets: the dialogs are hooks.
class OverwriteAnswers {
public:
    enum Overwrite { NoAnswer = -1, Yes = 0, Ignore = 1, OverwriteAll = 2, Stop = 3, IgnoreAll = 4 };
    enum Trash { NoTrashAnswer = -1, ToTrash = 0, DeleteOld = 1 };
    enum class Action { Skip, Stop, ReplaceIntoTrash, ReplaceDeleting };

    // The dialogs, each giving the index of the button pressed.
    std::function<int(const QString& text)> askOverwrite;
    std::function<int()> askTrash;

    void Reset();
    // What to do with the item `name` that the destination already holds.
    Action Decide(const QString& name);

    static QString OverwriteText(const QString& name);
    int OverwriteAnswer() const { return overwrite_; }
    int TrashAnswer() const { return trash_; }

private:
    int overwrite_ = NoAnswer;
    int trash_ = NoTrashAnswer;
};
