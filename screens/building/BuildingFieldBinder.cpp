#include "screens/building/BuildingFieldBinder.h"

#include "platform/controls/ControlProps.h"
#include "platform/controls/ImNumber.h"
#include "screens/building/core/BuildingField.h"

#include <QFrame>

void BuildingFieldBinder::Show(const BuildingField& f, ctl::ImNumber* n, bool formats)
{
    if (!n)
        return;
    if (formats) {
        n->setFormat(f.format);
        n->setMinMax(f.minValue, f.maxValue);
    }
    if (f.empty) {
        if (!n->isEmpty())
            n->clearControl();
    } else if (n->isEmpty() || n->value() != f.value) {
        n->setValue(f.value);
    }
    ctl::setTag(n, f.tag);
    n->setEnabled(f.enabled);
    n->setFrameShape(f.border != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    ctl::setReadOnly(n, f.locked);
    n->setForeColor(ctl::fromVbColor(static_cast<quint32>(f.foreColor)));
}

void BuildingFieldBinder::Read(BuildingField& f, const ctl::ImNumber* n)
{
    if (!n)
        return;
    f.empty = n->isEmpty();
    f.value = f.empty ? 0 : n->value();
}
