/*
 * Puts a text's number into a number box; a vb::VbError on the way empties the box.
 */
#include "common/widgets/NumberText.h"

#include "platform/controls/ImNumber.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbRuntime.h"

void SetNumberText(ctl::ImNumber* box, const QString& text)
{
    if (!box)
        return;
    try {
        box->setNumber(vb::Val(text));
    } catch (const vb::VbError&) {
        box->clearControl();
    }
}
