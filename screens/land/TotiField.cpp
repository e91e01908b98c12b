/*
 * Turns a field into its display text; an empty field gives no text, while 0 is still formatted.
 */
#include "screens/land/TotiField.h"

#include "platform/vb/VbRuntime.h"

QString TotiField::text() const
{
    return empty ? QString() : vb::Format(value, format);
}
