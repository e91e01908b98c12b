#include "screens/land/TotiFieldView.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "screens/land/TotiField.h"

void ShowTotiValue(ctl::ImNumber& box, const TotiField& field, bool formats)
{
    if (formats) {
        box.setFormat(field.format);
        box.setMinMax(field.minValue, field.maxValue);
    }
    if (field.empty) {
        if (!box.isEmpty())
            box.clearControl();
    } else if (box.isEmpty() || box.value() != field.value) {
        box.setValue(field.value);
    }
    ctl::setTag(&box, field.tag);
    box.setEnabled(field.enabled);
}
