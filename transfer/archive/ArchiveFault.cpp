/*
 * Words the failures of an archive run and checks copies byte for byte. archiveFaultText() picks a
 * sentence by status code, names the member when the status carries one, and lets withReason()
 * append the archiver's reason in brackets. sameFileBytes() works on its own and writes a finished
 * sentence into `why` only when it returns false.
 */
#include "transfer/archive/ArchiveFault.h"

#include <QFile>

namespace {

QString withReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral("（") + reason + QStringLiteral("）");
}

}  // namespace

QString archiveFaultText(const lha::Status& status, const QString& archive, bool writing)
{
    const QString member = status.entry.isEmpty() ? archive : archive + QStringLiteral(" の ") + status.entry;
    switch (status.code) {
    case lha::StatusCode::Refused:
        return withReason(member + (writing ? QStringLiteral(" は書庫に入れられません")
                                            : QStringLiteral(" は展開できません")),
                          status.reason);
    case lha::StatusCode::Damaged:
        return withReason(member + QStringLiteral(" が壊れています"), status.reason);
    case lha::StatusCode::ReadFailed:
        return withReason((status.entry.isEmpty() ? archive : status.entry) + QStringLiteral(" が読み込めません"),
                          status.reason);
    // When writing, the file that failed is the archive itself; when extracting, it is the member
    // being written out.
    case lha::StatusCode::WriteFailed:
        if (writing)
            return withReason(archive + QStringLiteral(" が書き込めません"), status.reason);
        // Without a member it is the destination that failed: its folder or its free space.
        return withReason(member + (status.entry.isEmpty() ? QStringLiteral(" を展開できません")
                                                           : QStringLiteral(" を書き出せません")),
                          status.reason);
    // Neither code is a failure, so the bare archive name comes back.
    case lha::StatusCode::Cancelled:
    case lha::StatusCode::Done:
        break;
    }
    return archive;
}

bool sameFileBytes(const QString& original, const QString& copy, QString* why)
{
    QFile a(original);
    QFile b(copy);
    if (!a.open(QIODevice::ReadOnly)) {
        *why = original + QStringLiteral(" が読み込めません（") + a.errorString() + QStringLiteral("）");
        return false;
    }
    if (!b.open(QIODevice::ReadOnly)) {
        *why = copy + QStringLiteral(" が読み込めません（") + b.errorString() + QStringLiteral("）");
        return false;
    }
    // Settled before the loop, which is bounded by the original's size alone and would not notice
    // a longer copy.
    if (a.size() != b.size()) {
        *why = copy + QStringLiteral(" の大きさが書き込んだものと違います（%1 バイト、書き込んだのは %2 バイト）")
                          .arg(b.size())
                          .arg(a.size());
        return false;
    }
    constexpr qint64 kBlock = 1024 * 1024;
    // The offset told is the start of the differing block: a first difference at byte 1,500,000 is
    // reported as 1048576. Two empty files skip the loop and count as equal.
    for (qint64 at = 0; at < a.size(); at += kBlock) {
        const QByteArray x = a.read(kBlock);
        const QByteArray y = b.read(kBlock);
        // An empty block before the end means the read failed; without this test two failed reads
        // would compare equal.
        if (x.isEmpty() || x != y) {
            *why = copy + QStringLiteral(" の内容が書き込んだものと違います（%1 バイト目から）").arg(at);
            return false;
        }
    }
    return true;
}
