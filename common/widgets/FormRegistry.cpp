/*
 * Keeps the table of window classes that can be created by name and the list of windows that
 * exist. A window's class name and its unloaded mark are stored as properties on the window
 * itself, while the list holds guarded pointers in loading order. Unloading only sets the mark, so
 * a kept window can return to its old place; entries of destroyed windows are dropped the next
 * time the list is read.
 */
#include "common/widgets/FormRegistry.h"

#include "platform/vb/VbError.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

const char* const kClassProperty = "formClassName";
const char* const kUnloadedProperty = "formUnloaded";

struct Registered {
    QString name;  // as registered
    FormFactory factory;
};

QHash<QString, Registered>& classes()
{
    static QHash<QString, Registered> map;  // key: lower-case name
    return map;
}

QList<QPointer<QWidget>>& loaded()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

}  // namespace

void RegisterForm(const QString& className, FormFactory factory)
{
    classes().insert(className.toLower(), Registered{className, std::move(factory)});
}

bool IsFormClassRegistered(const QString& className) { return classes().contains(className.toLower()); }

QStringList RegisteredFormNames()
{
    QStringList names;
    for (const Registered& r : classes())
        names << r.name;
    // The hash has no fixed order, so the names are sorted to give the same list each time.
    names.sort();
    return names;
}

QWidget* CreateFormInstance(const QString& className)
{
    const auto it = classes().constFind(className.toLower());
    // An empty factory is treated like an unknown name.
    if (it == classes().constEnd() || !it->factory)
        throw vb::VbError(424, QStringLiteral("オブジェクトが必要です。"));
    QWidget* w = it->factory();
    if (!w)
        throw vb::VbError(424, QStringLiteral("オブジェクトが必要です。"));
    // A name that the window set in its constructor wins over the registered one.
    if (FormClassName(w).isEmpty())
        SetFormClassName(w, it->name);
    return w;
}

void SetFormClassName(QWidget* window, const QString& className)
{
    if (!window)
        return;
    window->setProperty(kClassProperty, className);
    if (window->objectName().isEmpty())
        window->setObjectName(className);
    // Setting the name again must not list the window twice.
    for (const QPointer<QWidget>& p : loaded())
        if (p == window)
            return;
    loaded().append(QPointer<QWidget>(window));
}

QString FormClassName(const QWidget* window)
{
    return window ? window->property(kClassProperty).toString() : QString();
}

QList<QWidget*> LoadedForms()
{
    QList<QWidget*> out;
    auto& list = loaded();
    for (qsizetype i = 0; i < list.size();) {
        QWidget* w = list[i];
        if (!w) {
            // The index stays, because the next entry has moved into this place.
            list.removeAt(i);
            continue;
        }
        if (!w->property(kUnloadedProperty).toBool())
            out.append(w);
        ++i;
    }
    return out;
}

void MarkFormUnloaded(QWidget* window)
{
    if (window)
        window->setProperty(kUnloadedProperty, true);
}

void MarkFormLoaded(QWidget* window)
{
    // An invalid QVariant removes the property. The window is not added to the list here; it must
    // already have been named.
    if (window)
        window->setProperty(kUnloadedProperty, QVariant());
}
