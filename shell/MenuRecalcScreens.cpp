#include "shell/MenuRecalcScreens.h"

#include "common/ErrorBoxes.h"
#include "common/widgets/FormCalls.h"
#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "common/widgets/ReportScreens.h"
#include "document/ProjectDB.h"
#include "shell/NodeScreen.h"
#include "shell/PropertyTreeModel.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

MenuRecalcScreens::MenuRecalcScreens(const PropertyTreeModel& model, bool reopen) : model_(model), reopen_(reopen)
{
    // Every screen opens the report and the master again: held for the
    // walk, they are found open instead of read anew per screen.
    HoldProjectDB(report_, model.folder(), QStringLiteral("H"));
    HoldProjectDB(master_, model.folder(), QStringLiteral("M"));
}

MenuRecalcScreens::~MenuRecalcScreens()
{
    for (const QPointer<QWidget>& s : spares_)
        release(s.data());
    try {
        // A file lost meanwhile (taken over, or the share gone) has told the
        // user so in the screen whose save met it: the batch goes with it.
        if (report_.isOpen() && report_.isLost())
            batch_.reset();
        commitBatch();
    } catch (const vb::VbError& e) {
        ShowErrMsg(e);
    }
}

void MenuRecalcScreens::beginBatch()
{
    if (batch_ || !report_.isOpen())
        return;
    try {
        batch_ = std::make_unique<dao::Transaction>(report_);
    } catch (const vb::VbError&) {
        // Each screen's save is then a transaction of its own, as outside the walk.
    }
    inBatch_ = 0;
}

void MenuRecalcScreens::commitBatch()
{
    if (!batch_)
        return;
    const std::unique_ptr<dao::Transaction> batch = std::move(batch_);
    batch->commit();
}

void MenuRecalcScreens::release(QWidget* screen)
{
    if (!screen)
        return;
    // Every widget made posts itself a polish request, which a hidden screen
    // never takes: deleting each of them would search the whole queue of
    // them. Dropped in one pass, a widget still to be shown is polished as it
    // shows all the same.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
    delete screen;
}

bool MenuRecalcScreens::unloadAll()
{
    // The screen the tree showed is left as the tree leaves screens: one
    // that cannot store what it holds stays, and the walk stops.
    if (!made_) {
        for (QWidget* w : LoadedForms())
            if (IsReportScreenName(FormClassName(w)))
                return LeaveReportScreens();
    }
    const ReportScreen* made = AsReportScreen(made_.data());
    UnloadReportScreens(made_.data());
    const bool saved = !made || !made->SaveFailed();
    // Nothing of the screen this walk made is on the stack here: it is kept
    // for the next node of its kind, or deleted at once. Left to deleteLater
    // it would wait for the event loop the command came from, and every
    // screen of the walk would stay alive until the walk ends. A kept screen
    // stays closed until it is taken again: the one no later node takes is
    // deleted with nothing more to store, not saved a second time with the
    // figures it loaded before the screens after it ran.
    if (made_ && !LoadedForms().contains(made_.data())) {
        const ReportScreen* s = AsReportScreen(made_.data());
        if (reopen_ && s && s->CanReopen()) {
            const QString name = FormClassName(made_.data()).toLower();
            release(spares_.take(name).data());
            spares_.insert(name, made_);
        } else {
            release(made_.data());
        }
        made_.clear();
        if (++inBatch_ >= kBatch)
            commitBatch();
    }
    made_.clear();
    return saved;
}

QWidget* MenuRecalcScreens::spareOf(const QString& name)
{
    const QPointer<QWidget> spare = spares_.take(name.toLower());
    if (!spare)
        return nullptr;
    ReportScreen* s = AsReportScreen(spare.data());
    if (!s || !s->ReadyToReopen()) {
        release(spare.data());
        return nullptr;
    }
    MarkFormLoaded(spare.data());
    return spare.data();
}

bool MenuRecalcScreens::recalc(const QString& name, const QString& nodeKey, std::int32_t nodeCode)
{
    if (!IsFormClassRegistered(name))
        return true;
    beginBatch();
    QWidget* screen = spareOf(name);
    if (!screen)
        screen = NewFormByName(name);
    if (!screen)
        return true;
    made_ = screen;
    ShowNodeScreen(screen, model_, nodeKey, nodeCode, false);
    ReportScreen* s = AsReportScreen(screen);
    if (s && s->ReportUnreached())
        return false;
    try {
        if (s && s->HasCreateBun())
            s->CreateBun();
        else
            CallFormMethod(screen, "CreateBun");
    } catch (...) {
        // A screen whose texts cannot be rebuilt is still saved with its values.
    }
    return true;
}
