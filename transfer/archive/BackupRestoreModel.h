#pragma once

#include "transfer/archive/ArchiveStatus.h"

#include <QString>

class ArchiveMedia;
struct ArchiveProgress;

// The backup and restore dialog without its widgets: its two folders and the
// backup options, their keys in QsSystem.ini, the checks before a run, the
// questions and the run itself. Boxes go through the notice service.
class BackupRestoreModel {
public:
    enum Mode { Backup = 1, Restore = 2 };

    // `mode` 1 backs up, 2 restores; `archiveName` is the set's kind name.
    BackupRestoreModel(int mode, const QString& archiveName);

    int mode() const { return mode_; }
    bool isBackup() const { return mode_ == Backup; }
    const QString& archiveName() const { return archiveName_; }

    // The window's texts in this mode.
    QString caption() const;
    QString firstLabel() const;
    QString secondLabel() const;

    // The folder backed up or holding the set, and the destination or the
    // folder restored into; the backup options after them.
    QString first;
    QString second;
    bool divide = true;
    QString divideSize = QStringLiteral("1.0");
    bool subFolders = false;
    bool clearDestination = false;
    bool leaveOutImages = false;

    // QsSystem.ini in the program folder.
    static QString settingsFile();
    // Fills the fields of the mode from the file (defaults for what it lacks);
    // the data folder goes into the first folder (backup) or the second (restore).
    void load(const QString& settingsFile, const QString& dataFolder);
    // Writes the keys of the mode.
    void save(const QString& settingsFile) const;

    // The message of the first of the four folder checks that fails; "" when
    // every one passes. A backup into the folder backed up, or a folder below
    // it, is refused after the four, saying so.
    QString refusal() const;
    // The confirmation's text, and the question itself (No the default): true on Yes.
    QString confirmation() const;
    bool confirm() const;
    // Runs the backup (after the delete question when asked for) or the restore.
    ArchiveStatus run(const ArchiveProgress* progress = nullptr, ArchiveMedia* media = nullptr) const;
    QString completion() const;

    // The question before the destination's files are deleted.
    static QString clearQuestion(const QString& destination);
    // The writer's file list for the folder: every file, or with
    // `leaveOutImages` one pattern an extension met that is not an image's.
    static QString backupFileList(const QString& folder, bool leaveOutImages);
    static bool isImageExtension(const QString& extension);
    // Megabytes a piece; 0 (no split) when off, or for a size that reads as
    // nothing, negative or more than a piece can count.
    static double splitMegabytes(bool divide, const QString& sizeText);
    // A stored split size as the box shows it ("#0.0"); "1.0" for none.
    static QString shownDivideSize(const QString& stored);
    // An existing folder whose path QsSystem.ini and the file list can hold.
    static bool usableFolder(const QString& path);

private:
    QString checkMessage(bool firstBox, const QString& text, bool empty) const;
    ArchiveStatus runBackup(const ArchiveProgress* progress, ArchiveMedia* media) const;

    int mode_;
    QString archiveName_;
};
