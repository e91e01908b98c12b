/*
 * Cuts a file into numbered pieces and joins such pieces back, both through RawFile, so the bytes
 * pass unchanged. The checks made up front give a result code; once copying begins, a failure
 * leaves as an exception instead. The two halves agree through set_files::baseNameOf and
 * pieceName, which name the pieces for both, with numbers counted from 0.
 */
#include "transfer/archive/FilePieces.h"

#include "transfer/archive/RawFile.h"
#include "transfer/archive/SetFiles.h"

#include "common/FileOps.h"

#include <QByteArray>
#include <QFileInfo>

#include <memory>

namespace {

constexpr qint64 kBlockBytes = 10000;

}  // namespace

std::int16_t SplitFileToParts(const QString& sourcePath, QString& targetFolder, std::int16_t& mode,
                              std::int32_t& pieceSize, int* piecesWritten)
{
    if (piecesWritten)
        *piecesWritten = 0;
    const QFileInfo source(sourcePath);
    if (!source.isFile())
        return -1;
    const qint64 length = source.size();
    if (!FolderExists(targetFolder))
        return -2;

    if (mode == 0)
        mode = 1;
    if (mode == 2) {
        if (pieceSize == 0)
            return -3;
        if (length < pieceSize)
            return -4;
    } else if (mode == 1) {
        // The threshold is tested between blocks, so the halves can be uneven: 25,000 bytes give a
        // size of 12,500, the first piece closes at 20,000 and the second holds 5,000.
        pieceSize = std::int32_t(length / 2);
    }
    if (!targetFolder.endsWith(QLatin1Char('/')))
        targetFolder += QLatin1Char('/');
    const QString base = set_files::baseNameOf(sourcePath);

    RawFile in(sourcePath, RawFile::Mode::Read);
    int counter = 0;
    auto openPiece = [&] {
        const QString path = targetFolder + set_files::pieceName(base, counter);
        RawFile::remove(path);
        return std::make_unique<RawFile>(path, RawFile::Mode::Write);
    };
    std::unique_ptr<RawFile> piece = openPiece();
    qint64 inPiece = 0;
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    for (qint64 at = 0; at < length; at += kBlockBytes) {
        // A piece is never left empty, also with a piece size of 0 or less.
        if (inPiece > 0 && inPiece >= pieceSize) {
            // Closed by hand because close() raises on failure, while the destructor that
            // replacing the pointer would run ignores it.
            piece->close();
            ++counter;
            piece = openPiece();
            inPiece = 0;
        }
        const qint64 n = in.read(block.data(), std::min(kBlockBytes, length - at));
        if (n == 0)
            break;  // shorter than it was a moment ago
        piece->write(block.constData(), n);
        inPiece += n;
    }
    piece->close();
    in.close();
    // The counter is the last piece's number, so one more is the count; an empty source still
    // makes one piece, with nothing in it.
    if (piecesWritten)
        *piecesWritten = counter + 1;
    return 0;
}

std::int16_t JoinFileParts(const QString& targetPath, const QString& firstPiece)
{
    if (targetPath.endsWith(QLatin1Char('/')))
        return -1;
    // Runs before the check on the first piece, so after a result of -2 an old target is gone as
    // well.
    RawFile::remove(targetPath);
    if (!QFileInfo(firstPiece).isFile())
        return -2;
    const QString folder = firstPiece.left(firstPiece.lastIndexOf(QLatin1Char('/')) + 1);
    const QString base = set_files::baseNameOf(firstPiece);

    RawFile out(targetPath, RawFile::Mode::Write);
    // In blocks rather than a piece at a time: a set without splitting is one large piece.
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int n = 0;; ++n) {
        const QString piecePath = set_files::findNoCase(folder, set_files::pieceName(base, n));
        if (piecePath.isEmpty())
            break;
        RawFile in(piecePath, RawFile::Mode::Read);
        for (;;) {
            const qint64 got = in.read(block.data(), block.size());
            if (got == 0)
                break;
            out.write(block.constData(), got);
        }
    }
    out.close();
    return 0;
}
