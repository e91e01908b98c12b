#pragma once

class QString;

// The words of a report changed on another machine after a window read it,
// and the box that asks a dialog's user whether to store over that change.

// "コンピュータ 'X' ", or "他のコンピュータ" when the machine is unknown (empty).
QString ChangedElsewherePlace(const QString& machine);
// "この画面を読み込んだ後に、報告書が…で変更されました。" and that nothing was stored.
QString ChangedElsewhereHead(const QString& machine);
// A dialog's save that found the report changed elsewhere since its read:
// one box whether to store all it shows over that change. Only the user's
// はい stores; the default (Enter, Esc, the close box) is いいえ, which reads
// the dialog again. Whether to store.
bool AskStoreOverChangeElsewhere(const QString& machine);
