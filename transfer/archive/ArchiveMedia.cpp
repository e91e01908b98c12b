/*
 * Answers an archive run's questions about its disks with message boxes and the volume's free
 * space, where anything but OK counts as a refusal.
 */
#include "transfer/archive/ArchiveMedia.h"

#include "common/FileOps.h"
#include "platform/notice/MessageBox.h"

bool ArchiveMedia::askForDisk(const QString& place, int number)
{
    return ui::msgBox(place + QStringLiteral("に ") + QString::number(number) +
                          QStringLiteral("枚目のディスクをセットして[OK]をクリックして下さい。"),
                      ui::MsgIcon::Information, ui::MsgButtons::OkCancel) == ui::MsgResult::Ok;
}

double ArchiveMedia::freeBytes(const QString& folder)
{
    // A folder that is not there (no disk set) reads as unknown; its copy then fails.
    if (!FolderExists(folder))
        return 0;
    return GetDriveFreeBytes(folder);
}

bool ArchiveMedia::askForRoom(const QString& place)
{
    return ui::msgBox(place + QStringLiteral("ドライブの空き容量が足りません。\r\n"
                                             "別のディスクを挿入して[OK]ボタンをクリックして下さい。"),
                      ui::MsgIcon::Exclamation, ui::MsgButtons::OkCancel) == ui::MsgResult::Ok;
}

ArchiveMedia& ArchiveMedia::standard()
{
    // Built on the first call and shared by every caller that brings no media of its own; the
    // class holds no data, so runs cannot disturb each other through it.
    static ArchiveMedia media;
    return media;
}
