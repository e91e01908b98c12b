#pragma once

#include "platform/vb/VbError.h"

namespace dao {

// A file in use (3045, naming its holder) that the user has been told of
// already in what they are doing now: their "No" to taking it over stands, or
// the question about it is on screen. An open that meets it fails without
// another box.
class RepeatedRefusal : public vb::VbError {
public:
    using vb::VbError::VbError;
};

}  // namespace dao
