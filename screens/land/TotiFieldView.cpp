/*
 * Pushes a field's state into its number box and, when the box does not take the value, copies the
 * box's content back into the field.
 */
#include "screens/land/TotiFieldView.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "screens/general/ReportScreenFrame.h"
#include "screens/land/TotiField.h"

bool ShowTotiValue(ReportScreenFrame& frame, ctl::ImNumber& box, TotiField& field, bool formats)
{
    if (formats) {
        box.setFormat(field.format);
        box.setMinMax(field.minValue, field.maxValue);
    }
    ctl::setTag(&box, field.tag);
    const bool shown = frame.ShowNumber(&box, field.empty, field.value);
    if (!shown) {
        field.empty = box.isEmpty();
        field.value = box.value();
        // The formula described the value that was not shown, so it goes with it.
        field.tag.clear();
    }
    box.setEnabled(field.enabled);
    return shown;
}
