#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The migration of the older system's folders, without widgets: one of four
// kinds per run (0 report folders, 1 master, 2 standard-lot master, 3 report
// settings) is copied into the current system's folder and its database files
// get the current names. A Jet file of the older system is converted on the
// way, so the opener can read it; a failed conversion replaces nothing. Boxes
// go through ui::msgBox.
class MigrateOldFolder {
public:
    enum class Outcome { Done, Stopped, Refused };

    // Hooks; any of them may be left empty.
    std::function<void()> yield;
    std::function<void(const QString&)> status;
    std::function<void(int max)> startProgress;
    std::function<void()> stepProgress;
    std::function<void(const QString& source, const QString& outcome)> log;

    void RequestStop() { stop_ = true; }
    void ClearStop() { stop_ = false; }
    bool StopRequested() const { return stop_; }

    // The older system's program folder: the per-user store's value when it
    // names an existing folder, else "" (no older installation is known, and
    // the program's own folder is never proposed).
    static QString OldBase();
    static QString KindWord(int kind);
    static QString Hint(int kind);
    // The source proposed for the kind from the old base; "" without a base.
    static QString ProposedSource(int kind, const QString& base);
    // Kind 0: the opening folder, or with `makeFolder` its sub-folder named
    // like the source's last component; the other kinds their configured folder.
    static QString Destination(int kind, const QString& opening, const QString& sourceText, bool makeFolder);
    // Copy flags: with sub-folders 17, else 144.
    static int Flags(bool subFolders);

    // The input check: "" when it passes, else the message to show (a
    // destination that is the source or lies inside it, or a source inside
    // the destination, is refused before anything is copied);
    // `sourceFault` tells whether the source box is at fault.
    static QString CheckInput(int kind, const QString& sourceText, const QString& destination,
                              bool* sourceFault = nullptr);

    // The run: the check again (its message shown), the destination made,
    // then the source migrated with one log entry: the source, a line for
    // each folder copied (kind 0) or file not converted, telling what became
    // of it and why, then the outcome.
    Outcome Run(int kind, const QString& sourceText, const QString& destination, bool subFolders);

    // The log outcomes.
    static QString Failed();
    static QString Completed();
    static QString NothingCopied();
    static QString PartlyFailed();

private:
    // 0 copied, 1 nothing copied, 2 some folders failed, -1 failed.
    int migrate(int kind, const QString& source, const QString& destination, bool subFolders);
    // Renames and converts the databases of one copied folder; false when
    // one is left as it was. `shownAs` names the folder in the log.
    bool migrateCopiedFolder(const QString& folder, const QString& shownAs);
    void note(const QString& what, const QString& outcome);

    bool stop_ = false;
    QStringList details_;
};
