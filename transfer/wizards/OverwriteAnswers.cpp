/*
 * Turns each name clash into skip, stop or replace, keeping both answers between calls until
 * Reset.
 */
#include "transfer/wizards/OverwriteAnswers.h"

void OverwriteAnswers::Reset()
{
    overwrite_ = NoAnswer;
    trash_ = NoTrashAnswer;
}

QString OverwriteAnswers::OverwriteText(const QString& name)
{
    return QStringLiteral("「") + name + QStringLiteral("」はすでに存在します。\r\n上書きしてもよろしいですか？");
}

OverwriteAnswers::Action OverwriteAnswers::Decide(const QString& name)
{
    // OverwriteAll, Stop and IgnoreAll stay in force; Yes and Ignore hold for one item, so the
    // next asks again.
    if (overwrite_ == NoAnswer || overwrite_ == Yes || overwrite_ == Ignore) {
        overwrite_ = askOverwrite ? askOverwrite(OverwriteText(name)) : Stop;
        // An answer no button gives overwrites nothing.
        if (overwrite_ < Yes || overwrite_ > IgnoreAll)
            overwrite_ = Ignore;
    }
    switch (overwrite_) {
    case Ignore:
    case IgnoreAll:
        return Action::Skip;
    case Stop:
        return Action::Stop;
    default:
        break;
    }
    // After OverwriteAll (2), a trash answer of 1 gives ReplaceDeleting for later items unasked.
    // An answer kept from an earlier Yes is reused too.
    if (overwrite_ == Yes || trash_ == NoTrashAnswer) {
        trash_ = askTrash ? askTrash() : ToTrash;
        // Anything but いいえ keeps the old item where it can be had back.
        if (trash_ != DeleteOld)
            trash_ = ToTrash;
    }
    return trash_ == DeleteOld ? Action::ReplaceDeleting : Action::ReplaceIntoTrash;
}
