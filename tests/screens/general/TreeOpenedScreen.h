#pragma once

#include "common/widgets/FormLifetime.h"
#include "common/widgets/FormRegistry.h"
#include "common/widgets/ReportScreen.h"
#include "screens/general/ReportScreenFrame.h"
#include "support/KeySend.h"

#include <QString>
#include <QWidget>
#include <cstdint>

// A report screen as the tree window opens it: created by its window name,
// shown for the node, the active window; closing saves it and releases it.
class TreeOpenedScreen {
public:
    TreeOpenedScreen() = default;
    TreeOpenedScreen(const TreeOpenedScreen&) = delete;
    TreeOpenedScreen& operator=(const TreeOpenedScreen&) = delete;
    ~TreeOpenedScreen() { close(); }

    // nullptr when the name is no report screen or the window cannot be made active.
    ReportScreenFrame* open(const char* name, const QString& folder, std::int32_t report, std::int32_t node)
    {
        close();
        window_ = NewFormByName(QString::fromLatin1(name));
        ReportScreen* screen = AsReportScreen(window_);
        if (!screen)
            return nullptr;
        screen->ShowForm(folder, report, node, true);
        if (!keys::showActive(window_))
            return nullptr;
        return qobject_cast<ReportScreenFrame*>(window_);
    }
    void close()
    {
        if (!window_)
            return;
        window_->close();
        ReleaseForm(window_);
        window_ = nullptr;
    }

private:
    QWidget* window_ = nullptr;
};
