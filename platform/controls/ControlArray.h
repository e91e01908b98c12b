#pragma once

#include "platform/controls/ControlProps.h"
#include "platform/vb/VbError.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace ctl {

// A numbered control array (ImText1, ImNumber1, Combo1, ...): controls by
// index, each carrying its index (ctl::arrayIndex) and the array's name as its
// object name, and handlers that receive the index of the control that raised
// the event, as one handler serves the whole array.
template <class T>
class ControlArray {
public:
    explicit ControlArray(const QString& name = QString()) : name_(name) {}

    // Puts the control at the index (in place of one there) and connects the
    // handlers given so far to it.
    T* add(int index, T* control)
    {
        setArrayIndex(control, index);
        if (!name_.isEmpty())
            control->setObjectName(name_);
        items_[index] = control;
        for (const auto& bind : binders_)
            bind(index, control);
        return control;
    }
    // Forgets the control at the index (the control itself stays).
    void remove(int index) { items_.erase(index); }

    // The control at the index; raises vb::VbError 340 when there is none.
    T* operator[](int index) const
    {
        T* c = value(index);
        if (!c)
            throw vb::VbError(340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(index));
        return c;
    }
    // The control at the index, nullptr when there is none.
    T* value(int index) const
    {
        const auto it = items_.find(index);
        return it == items_.end() ? nullptr : it->second.data();
    }
    bool contains(int index) const { return value(index) != nullptr; }
    // The index of the control, -1 when it is not in the array.
    int indexOf(const QObject* control) const
    {
        for (const auto& [i, c] : items_) {
            if (c && c.data() == control)
                return i;
        }
        return -1;
    }
    const QString& name() const { return name_; }
    int count() const { return static_cast<int>(items_.size()); }
    // Lowest and highest index; -1 when the array is empty.
    int lbound() const { return items_.empty() ? -1 : items_.begin()->first; }
    int ubound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (const auto& entry : items_)
            out.push_back(entry.first);
        return out;
    }
    // In index order: (index, QPointer<T>).
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Connects the signal of every control, now and added later, to the
    // handler, called with the control's index before the signal's arguments:
    // connectEach(&ImText::changed, [](int index) { ... });
    template <class Signal, class Handler>
    void connectEach(Signal signal, Handler handler)
    {
        auto bind = [signal, handler](int index, T* control) {
            QObject::connect(control, signal, control, [index, handler](auto&&... args) {
                handler(index, std::forward<decltype(args)>(args)...);
            });
        };
        for (const auto& [i, c] : items_) {
            if (c)
                bind(i, c.data());
        }
        binders_.push_back(bind);
    }

private:
    QString name_;
    std::map<int, QPointer<T>> items_;
    std::vector<std::function<void(int, T*)>> binders_;
};

}  // namespace ctl
