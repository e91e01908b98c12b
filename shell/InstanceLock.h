#pragma once

#include <QString>

// The single-instance lock. It is keyed by the user and the program folder,
// so two installations, or parallel test runs on staged folders, do not stop
// each other, nor do two users of one machine. True when this process now
// holds the lock (also when it held it).
bool AcquireInstanceLock(const QString& appFolder);
void ReleaseInstanceLock();
// The lock file of the program folder.
QString InstanceLockPath(const QString& appFolder);
