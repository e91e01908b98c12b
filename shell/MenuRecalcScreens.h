#pragma once

#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "shell/Recalculation.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

// The recalculation's side of the report screens: created by name, loaded
// hidden, their texts rebuilt; unloading them saves them. A screen that can
// open again for another node is kept, closed, for the next node of its kind
// (`reopen`); the others are deleted as soon as they have closed. Whatever is
// kept is deleted with this object, closed: it stores nothing more.
//
// The screens' saves go into one transaction of the report for every few
// screens, each screen's save a level of its own inside it: the file is
// synced once per batch instead of at every screen. A walk cut short by a
// crash loses the batch it was in, whole, and the next recalculation
// computes it again; a walk that ends or is stopped keeps everything done.
class MenuRecalcScreens : public RecalcScreens {
public:
    MenuRecalcScreens(const PropertyTreeModel& model, bool reopen = true);
    ~MenuRecalcScreens() override;

    bool unloadAll() override;
    bool recalc(const QString& name, const QString& nodeKey, std::int32_t nodeCode) override;

    // Screens saved per transaction of the report.
    static constexpr int kBatch = 64;

private:
    QWidget* spareOf(const QString& name);
    static void release(QWidget* screen);
    void beginBatch();
    // Commits what the batch holds; raises when the file refuses it.
    void commitBatch();

    const PropertyTreeModel& model_;
    const bool reopen_;
    QPointer<QWidget> made_;
    QHash<QString, QPointer<QWidget>> spares_;  // by lower-case class name
    dao::Database report_;
    dao::Database master_;
    std::unique_ptr<dao::Transaction> batch_;
    int inBatch_ = 0;
};
