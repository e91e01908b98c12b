/*
 * Carries one number field to its box and back: Show pushes value, tag and looks, and calls Read
 * when the frame refuses the value, so field and box agree afterwards. A null box is skipped in
 * both directions.
 */
#include "screens/building/BuildingFieldBinder.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "screens/building/core/BuildingField.h"
#include "screens/general/ReportScreenFrame.h"

#include <QFrame>

bool BuildingFieldBinder::Show(ReportScreenFrame& frame, BuildingField& f, ctl::ImNumber* n, bool formats)
{
    if (!n)
        return true;
    if (formats) {
        n->setFormat(f.format);
        n->setMinMax(f.minValue, f.maxValue);
    }
    ctl::setTag(n, f.tag);
    const bool shown = frame.ShowNumber(n, f.empty, f.value);
    if (!shown) {
        Read(f, n);
        // The formula text described the refused value, not the number just read back.
        f.tag.clear();
    }
    n->setEnabled(f.enabled);
    n->setFrameShape(f.border != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    ctl::setReadOnly(n, f.locked);
    n->setForeColor(ctl::fromVbColor(static_cast<quint32>(f.foreColor)));
    return shown;
}

void BuildingFieldBinder::Read(BuildingField& f, const ctl::ImNumber* n)
{
    if (!n)
        return;
    f.empty = n->isEmpty();
    f.value = f.empty ? 0 : n->value();
}
