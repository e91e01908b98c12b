#pragma once

#include <QString>
#include <functional>

// The conversion run, without widgets: each folder (and, when asked, each
// sub-folder, depth first, parent before children) has its database of the
// kind opened by its own path, which brings an older schema up to date; a Jet
// file of an earlier installation is converted first. One yield and stop
// question per folder; one log pair per folder. Boxes go through ui::msgBox.
class ConvertDbFolder {
public:
    enum class Outcome { Done, Stopped };

    // Hooks; any of them may be left empty.
    std::function<void()> yield;
    std::function<void(const QString&)> status;
    std::function<void()> stepProgress;
    std::function<void(const QString& folder, const QString& outcome)> log;

    void RequestStop() { stop_ = true; }
    void ClearStop() { stop_ = false; }
    bool StopRequested() const { return stop_; }

    // Kind 0 reports "H", 1 master "M", 2 standard-lot master "K".
    static QString Letter(int kind);
    static QString FileName(const QString& letter);
    // The folder itself plus, with `subFolders`, every folder below it. A
    // folder that cannot be listed counts alone.
    static int CountFolders(const QString& folder, bool subFolders);
    // Converts the folder's database of the letter; the outcome's log line.
    static QString ConvertOne(const QString& folder, const QString& letter);
    // The sub-folders in the order they are visited (by name; links are not
    // followed, so a loop of links cannot hold the run).
    static QStringList SubFolders(const QString& folder);

    Outcome Run(const QString& folder, int kind, bool subFolders);

private:
    bool convert(const QString& folder, const QString& letter, bool subFolders);

    bool stop_ = false;
};
