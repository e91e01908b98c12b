#pragma once

#include <functional>

class QString;

// Runs show (a box) without the hourglass that a save has up, and puts it back.
void WithoutHourglass(const std::function<void()>& show);

// The shared box of a report changed on another machine since a dialog read
// it (AskStoreOverChangeElsewhere), shown without the hourglass that the
// dialog's save has up, which is put back afterwards. Whether to store over
// the change.
bool AskStoreOver(const QString& machine);
