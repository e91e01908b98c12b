/*
 * Keeps two process-wide settings: how far file locks reach, and a hook run between lock steps.
 * The reach governs both flockFile and the VFS name for SQLite, so both kinds of lock change
 * together. Each setting sits in a function's static, made on first use.
 */
#include "platform/dao/LockPrimitive.h"

#include <atomic>
#include <mutex>
#include <sys/file.h>

namespace dao {

namespace {

std::atomic<LockPrimitive::Reach>& currentReach()
{
    static std::atomic<LockPrimitive::Reach> r{LockPrimitive::Reach::OtherProcesses};
    return r;
}

std::mutex& hookMutex()
{
    static std::mutex m;
    return m;
}

LockPrimitive::StepHook& currentHook()
{
    static LockPrimitive::StepHook hook;
    return hook;
}

std::atomic<bool>& hooked()
{
    static std::atomic<bool> on{false};
    return on;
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

void LockPrimitive::setStepHook(StepHook hook)
{
    std::lock_guard<std::mutex> guard(hookMutex());
    hooked().store(static_cast<bool>(hook));
    currentHook() = std::move(hook);
}

void LockPrimitive::step(Step step)
{
    // Spares the usual case, with no hook set, from taking the mutex.
    if (!hooked().load())
        return;
    // Copied under the mutex but called outside it, so a hook may itself call step or setStepHook
    // without deadlock.
    StepHook hook;
    {
        std::lock_guard<std::mutex> guard(hookMutex());
        hook = currentHook();
    }
    if (hook)
        hook(step);
}

}  // namespace dao
