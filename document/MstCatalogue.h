#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// One master kind of the catalogue. Its position (1 to 190) is its identity:
// the F_CODE of its row in the master database's registry T_PROPATY and the
// address the master editor uses.
struct MstKind {
    QString Title;       // shown, and stored as the registry row's F_KEY
    QString Table;       // the kind's table, also its section in DefaultMst.ini
    std::int32_t KindFlag = 0;  // -1 phrases, 0 plain list, N categorised by kind N
    std::int32_t ColCount = 0;  // text columns used, from F_COL1
    QString ColTitles;   // captions separated by ","; may name fewer than ColCount
    QString ColWidths;   // widths in characters separated by ","; 0 for a sentence
};

// Empties the array and fills positions 1 to 190 (position 0 stays an empty
// entry, which a caller reads when FindMstIndex found nothing); gives 190.
std::int32_t GetMstCatalogue(std::vector<MstKind>& catalogue);

// The first position among 1..count whose Title or Table equals the text
// exactly (case and character width count); 0 for an empty text or no match.
std::int32_t FindMstIndex(const std::vector<MstKind>& catalogue, std::int32_t count, const QString& text);

// Copies master kind `kind` from the master database of the source folder to
// that of the target folder, both through the opener: its registry row (with
// F_FOLDER and F_DELETE set to the texts given) and every row of its table.
// The kind's position when copied, else 0. Since the opener resolves every
// master folder to MstFolder(), source and target are usually one file; then
// nothing changes and a short message says so.
std::int32_t CopyMstTable(const QString& sourceFolder, const QString& targetFolder, std::int32_t kind,
                          const QString& folderText, const QString& deleteText);

// The copy itself between two open master databases, in one transaction on
// the target. 0 (nothing changed) when the kind is outside the catalogue, the
// source has no registry row for it, or both handles are the same file (the
// message is shown); failures raise.
std::int32_t CopyMstKind(dao::Database& source, dao::Database& target, std::int32_t kind,
                         const QString& folderText, const QString& deleteText);
