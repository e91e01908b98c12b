#pragma once

class QString;

namespace ctl {
class ImNumber;
}

// Puts the leading number of the text (read as Val reads it; a comma ends the
// number) into the number box; when the box refuses it (out of its range),
// empties the box instead.
void SetNumberText(ctl::ImNumber* box, const QString& text);
