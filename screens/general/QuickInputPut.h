#pragma once

#include <QString>

// How a calling screen takes a quick-input dialog's sentence into its field:
// every button either replaces the field's text or, for a field that already
// holds text, asks whether to replace it or insert at the caret.
enum class QuickInputMode { Replace, Ask };

// A text field as the caller sees it: its text and its selection (in
// characters; a line break counts as CR LF).
struct QuickInputTarget {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// Puts a dialog's result into the target. An empty result changes nothing.
// Replace, or Ask on an empty field: the whole text becomes the result. Ask on
// a field with text: "現在の文章に上書きする場合は[はい]、挿入する場合は[いいえ]を
// クリックしてください。" with Yes, No and Cancel; Yes replaces, No puts the
// result in place of the selection with the caret after it, Cancel changes
// nothing. True when the target changed; the selection then describes the caret.
bool PutQuickInputResult(QuickInputTarget& target, const QString& result, QuickInputMode mode);
