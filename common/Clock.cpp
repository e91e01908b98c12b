#include "common/Clock.h"

namespace {
bool g_fixed = false;
QDateTime g_at;
}  // namespace

QDateTime Clock::now()
{
    return g_fixed ? g_at : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& at)
{
    g_at = at;
    g_fixed = true;
}

void Clock::reset()
{
    g_fixed = false;
    g_at = QDateTime();
}
