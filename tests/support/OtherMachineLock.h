#pragma once

#include <QByteArray>
#include <QDateTime>

// The lock a user of machine "PC-A" (user "someone") leaves beside a database
// when it takes the file over from this program, written a moment ago.
inline QByteArray otherMachineLock()
{
    return "QSHYOKA-LOCK 1\nrefreshed=" + QByteArray::number(QDateTime::currentSecsSinceEpoch()).leftJustified(20, ' ') +
           "\nwork=" + QByteArray(255, ' ') +
           "\nmachine=PC-A\nmachine-id=another\nboot=another\nuser=someone\npid=1234\nstart=1\n"
           "since=2026/01/05 09:00:00\nmade-at=1\ntoken=fedcba9876543210\nend\n";
}
