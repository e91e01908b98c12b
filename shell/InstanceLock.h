#pragma once

#include <QString>

// The single-instance lock. It is keyed by the user and the program folder,
// so two installations, or parallel test runs on staged folders, do not stop
// each other, nor do two users of one machine.
enum class InstanceLockState {
    Held,        // this process holds it now (also when it held it)
    Taken,       // another running start holds it
    Unavailable  // this user's lock folder cannot be trusted: nothing tells
};
InstanceLockState AcquireInstanceLock(const QString& appFolder);
void ReleaseInstanceLock();
// The folder of this user's locks, in the temporary folder.
QString InstanceLockFolder();
// The lock file of the program folder, in this user's lock folder, which is
// made when missing. Empty when that folder cannot be trusted.
QString InstanceLockPath(const QString& appFolder);
