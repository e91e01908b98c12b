#pragma once

#include <QString>
#include <cstdint>

#include <QWidget>

// What every report screen (a window named "frmH00" to "frmH99", or longer of
// that form such as frmH291) offers the tree window and the main window. The
// screen works through the document session for folder, report and node.
class ReportScreen {
public:
    virtual ~ReportScreen() = default;
    // Opens the screen's own connections, loads and computes its data, and
    // shows the screen when `show` is true. The navigation screen has no node
    // (nodeCode 0).
    virtual void ShowForm(const QString& folder, std::int32_t reportCode, std::int32_t nodeCode,
                          bool show = true) = 0;
    // Said before ShowForm by a caller that closes the screen without ever
    // showing it (the recalculation): what only a shown screen needs may be
    // left out.
    virtual void WillStayHidden() {}
    // Asked by the recalculation once the screen has closed: whether it can
    // open again, hidden, for another node (ShowForm). Asking changes
    // nothing: the screen stays closed, and deleted it stores nothing. The
    // others are deleted at once.
    virtual bool CanReopen() const { return false; }
    // Asked when the recalculation opens the closed screen again: a screen
    // that can sets back what one opening leaves behind and answers true.
    virtual bool ReadyToReopen() { return false; }
    virtual void Load_Data() = 0;
    // Writes the screen's records; the screen calls it from its own unload.
    virtual void Save_Data() = 0;
    // The last save wrote nothing of what the screen holds (the report could
    // not be had, or the write was refused); the user has been told why.
    virtual bool SaveFailed() const { return false; }
    // The last load could not have the report (the opener has told the user
    // why); the screen shows nothing of it.
    virtual bool ReportUnreached() const { return false; }
    // Screens that compose explanatory texts rebuild them from the current data.
    virtual bool HasCreateBun() const { return false; }
    virtual void CreateBun() {}
};

// The window's report-screen side, or nullptr for any other window.
inline ReportScreen* AsReportScreen(QWidget* window)
{
    return dynamic_cast<ReportScreen*>(window);
}
