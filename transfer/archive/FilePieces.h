#pragma once

#include <QString>
#include <cstdint>

// Numbered pieces of one file (base.000, base.001, ...), copied as raw bytes.
// Errors while reading or writing raise vb::VbError (see RawFile) and leave
// what was written so far; the result codes cover the checks made before.

// Cuts the source into pieces in the target folder, in blocks of 10,000 bytes.
// The piece size is a threshold: a piece is closed before the first block that
// would start at or beyond it. Mode 0 is taken as 1 and written back; 1 halves
// the source (the piece size is written back); 2 checks the given size; any
// other mode uses it unchecked. The target folder gets its "/" written back.
// 0 done, -1 no source, -2 no target folder, -3 mode 2 with size 0, -4 mode 2
// and the source shorter than the piece size. `piecesWritten` receives the
// number of pieces made.
std::int16_t SplitFileToParts(const QString& sourcePath, QString& targetFolder, std::int16_t& mode,
                              std::int32_t& pieceSize, int* piecesWritten = nullptr);

// Joins the pieces named after `firstPiece` (its folder and base name), from
// number 000 up to the first one missing, into the target, which is deleted
// first. 0 done, -1 the target ends in "/", -2 `firstPiece` does not exist.
std::int16_t JoinFileParts(const QString& targetPath, const QString& firstPiece);
