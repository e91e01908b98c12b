/*
 * Finds and runs a window's member by its name through Qt's meta-object data. The member is picked
 * by name and argument count, the arguments are converted on a private copy, and the call runs
 * directly in the caller's thread, so it has finished before the result is handed back.
 */
#include "common/widgets/FormCalls.h"

#include <QMetaMethod>
#include <QObject>
#include <array>

namespace {

int findFormMethod(const QMetaObject* mo, const char* method, int argCount)
{
    // Qt numbers inherited methods first, so counting down finds the most derived class's method
    // before a base class's method of the same name.
    for (int i = mo->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() == method && m.parameterCount() == argCount)
            return i;
    }
    return -1;
}

}  // namespace

bool HasFormMethod(const QObject* window, const char* method)
{
    if (!window)
        return false;
    const QMetaObject* mo = window->metaObject();
    for (int i = mo->methodCount() - 1; i >= 0; --i)
        if (mo->method(i).name() == method)
            return true;
    return false;
}

bool CallFormMethod(QObject* window, const char* method, const QVariantList& args, QVariant* result)
{
    // Ten is the number of argument places passed to invoke below; places not filled stay empty
    // and are ignored.
    if (!window || args.size() > 10)
        return false;
    const int index = findFormMethod(window->metaObject(), method, int(args.size()));
    if (index < 0)
        return false;
    const QMetaMethod m = window->metaObject()->method(index);
    // The generic arguments point into this copy, so it must stay alive and unchanged until invoke
    // has returned.
    QVariantList values = args;
    std::array<QGenericArgument, 10> a{};
    for (int i = 0; i < values.size(); ++i) {
        const QMetaType type = m.parameterMetaType(i);
        // A failed conversion ends the call before the window's method has run.
        if (values[i].metaType() != type && !values[i].convert(type))
            return false;
        a[i] = QGenericArgument(type.name(), values[i].constData());
    }
    QVariant ret;
    QGenericReturnArgument r;
    if (m.returnMetaType().isValid() && m.returnMetaType().id() != QMetaType::Void) {
        ret = QVariant(m.returnMetaType());
        r = QGenericReturnArgument(m.returnMetaType().name(), ret.data());
    }
    const bool ok = m.invoke(window, Qt::DirectConnection, r, a[0], a[1], a[2], a[3], a[4], a[5], a[6],
                             a[7], a[8], a[9]);
    // A method that returns a QVariant hands back that variant, not one wrapping it.
    if (ok && result)
        *result = m.returnMetaType().id() == QMetaType::QVariant ? ret.value<QVariant>() : ret;
    return ok;
}
