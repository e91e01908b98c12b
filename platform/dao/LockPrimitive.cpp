#include "platform/dao/LockPrimitive.h"

#include <atomic>
#include <sys/file.h>

namespace dao {

namespace {

std::atomic<LockPrimitive::Reach>& currentReach()
{
    static std::atomic<LockPrimitive::Reach> r{LockPrimitive::Reach::OtherProcesses};
    return r;
}

}  // namespace

void LockPrimitive::setReach(Reach reach)
{
    currentReach().store(reach);
}

LockPrimitive::Reach LockPrimitive::reach()
{
    return currentReach().load();
}

int LockPrimitive::flockFile(int fd, int operation)
{
    if (reach() == Reach::ThisProcessOnly)
        return 0;
    return ::flock(fd, operation);
}

const char* LockPrimitive::sqliteVfs()
{
    return reach() == Reach::ThisProcessOnly ? "unix-none" : nullptr;
}

}  // namespace dao
