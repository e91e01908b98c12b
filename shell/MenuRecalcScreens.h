#pragma once

#include "platform/dao/Database.h"
#include "shell/Recalculation.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QWidget;

// The recalculation's side of the report screens: created by name, loaded
// hidden, their texts rebuilt; unloading them saves them. A screen that can
// open again for another node is kept, closed, for the next node of its kind
// (`reopen`); the others are deleted as soon as they have closed. Whatever is
// kept is deleted with this object.
class MenuRecalcScreens : public RecalcScreens {
public:
    MenuRecalcScreens(const PropertyTreeModel& model, bool reopen = true);
    ~MenuRecalcScreens() override;

    void unloadAll() override;
    void recalc(const QString& name, const QString& nodeKey, std::int32_t nodeCode) override;

private:
    QWidget* spareOf(const QString& name);
    static void release(QWidget* screen);

    const PropertyTreeModel& model_;
    const bool reopen_;
    QPointer<QWidget> made_;
    QHash<QString, QPointer<QWidget>> spares_;  // by lower-case class name
    dao::Database report_;
    dao::Database master_;
};
