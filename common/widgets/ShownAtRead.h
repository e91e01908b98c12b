#pragma once

#include "common/widgets/ShownValues.h"
#include "platform/dao/ReadMark.h"

#include <functional>

class QString;

// What a window showed right after its read, to tell whether the user typed
// anything since: a dialog's "untouched" check at its save. Taken once the
// window shows all it read and computed from it (and what its caller handed
// it), and again after every read.
class ShownAtRead {
public:
    explicit ShownAtRead(const QWidget* window) : window_(window) {}

    void Take();
    // Whether the window still shows what it showed when taken.
    bool Untouched() const;

    // The report was changed on `machine` since the read: `read` reads the
    // window again (taking this anew) and every value typed since the first
    // read goes back into its field or cell, for `dao::ReadMark::store`. A
    // value (a grid's row) the file holds otherwise than at the read, typed
    // otherwise here, is changed on both sides (BothChanged: asked about as
    // the window shows it now). A window whose own rows were added or removed
    // is not read again (BothChanged: all it shows is asked about); one whose
    // rows read again are not as many as before is left read again, one box
    // naming what was typed and not stored (NotLaid).
    dao::ReadMark::Laid LayTypedOverRead(const std::function<void()>& read, const QString& machine);

private:
    const QWidget* window_;
    ShownValues shown_;
};
