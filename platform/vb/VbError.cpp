#include "platform/vb/VbError.h"

namespace vb {

VbError::VbError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

}  // namespace vb
