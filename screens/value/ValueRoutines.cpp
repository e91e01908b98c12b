#include "screens/value/ValueRoutines.h"

#include "screens/value/LandValueRoutines.h"
#include "screens/value/KyoyoLayout.h"
#include "screens/value/KyoyoRoutines.h"

namespace {

ValueRoutines::Factory& routineFactory()
{
    static ValueRoutines::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<ValueRoutines> ValueRoutines::Create(ValueScreenKind kind)
{
    if (routineFactory())
        if (std::unique_ptr<ValueRoutines> r = routineFactory()(kind))
            return r;
    if (kind == ValueScreenKind::H293 || kind == ValueScreenKind::H294)
        return std::make_unique<LandValueRoutines>(kind);
    if (value::isKyoyo(kind))
        return std::make_unique<KyoyoRoutines>(kind);
    return std::make_unique<ValueRoutines>();
}

void ValueRoutines::SetFactory(Factory factory)
{
    routineFactory() = std::move(factory);
}
