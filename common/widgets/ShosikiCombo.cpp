#include "common/widgets/ShosikiCombo.h"

#include "common/ShosikiNames.h"
#include "platform/vb/VbError.h"

#include <QComboBox>

void SetShosikiCombo(QComboBox* combo, std::int32_t index)
{
    if (!combo)
        return;
    combo->clear();
    combo->addItems(ShosikiNames());
    // Adding items selects the first one; -1 leaves nothing selected.
    if (index < -1 || index >= combo->count())
        vb::raise(vb::ErrInvalidProperty);
    combo->setCurrentIndex(index);
}
