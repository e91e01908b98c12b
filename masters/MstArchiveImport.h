#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace dao {
class Database;
}

// The import of the municipality masters from the national land agency's
// media: per prefecture a folder "dataNN" holding SIKUCHOU.LZH, which holds
// SIKUCHOU.TXT (code page 932, one municipality per line). Import 3 fills the
// municipalities (kind 29), 6 the standard-point labels (kind 51), 7 the
// benchmark-point labels (kind 52); each kind is categorised by prefecture.
//
// No widgets: failures are told through the message service and give a
// status; the window moves the rows into the editor's grid.
class MstArchiveImport {
public:
    enum class Status {
        Ok,
        NoArchive,        // no SIKUCHOU.LZH in the folder
        ExtractFailed,    // copy or extraction failed, or the archive names a member unsafely
        NoText,           // the archive held no SIKUCHOU.TXT
        Cancelled,        // the user declined the confirmation
        NoData,           // SIKUCHOU.TXT is empty
        WrongPrefecture,  // the file belongs to another prefecture
        NoCategory,       // bulk: the editor's categories lack the prefecture
        Failed,           // any other error (its description was shown)
    };
    // One master row: F_COL1 on, as many texts as the kind has columns.
    using Row = QStringList;

    static constexpr std::int32_t kPrefectureCount = 47;

    // importNo: 3, 6 or 7; any other number raises vb::VbError 5.
    explicit MstArchiveImport(std::int32_t importNo);
    // The import of a master kind: 29 -> 3, 51 -> 6, 52 -> 7; 0 for every other kind.
    static std::int32_t importNoOfKind(std::int32_t kind);

    std::int32_t importNo() const { return importNo_; }
    std::int32_t kind() const { return kind_; }

    // The file's path in the folder, its name compared without regard to
    // case; "" when the folder holds none.
    static QString findFile(const QString& folder, const QString& name);
    // The prefecture's folder on the medium: "dataNN" under the base, found
    // without regard to case; the composed name when there is none.
    static QString prefectureFolder(const QString& base, std::int32_t prefecture);
    // Where archives are extracted: the program folder's master folder "Mst",
    // found whatever its case; never made here.
    static QString workFolder();

    // Reads one prefecture from the folder: finds, copies and extracts the
    // archive, asks before reading unless `bulk`, checks the file's
    // prefecture and gives the rows, the prefecture's own row last. Every
    // failure shows its message and leaves `rows` untouched.
    Status read(const QString& folder, std::int32_t prefecture, bool bulk, std::vector<Row>& rows) const;

    // Replaces the category's rows by `rows` (F_ROW 1, 2, ... in order, new
    // codes) and stamps the kind's registry row, in one transaction; on a
    // failure nothing changes and the error reaches the caller.
    void saveCategory(dao::Database& db, std::int32_t category, const std::vector<Row>& rows) const;

    struct BulkOutcome {
        std::vector<std::int32_t> saved;    // prefectures read and stored
        std::vector<std::int32_t> skipped;  // no category for them: nothing stored
        std::vector<std::int32_t> failed;   // a failure was shown: nothing stored
        bool cancelled = false;             // stopped before a prefecture; the ones before stay stored
        std::map<std::int32_t, std::vector<Row>> rows;  // the rows stored, by prefecture
    };
    // Reads and stores prefectures 1 to 47 from "dataNN" under the base, each
    // in its own transaction. A prefecture the parent kind has no row for is
    // skipped with a message, never stored under another category. Before
    // each prefecture progress(done, total) is asked; false stops the run
    // there. Fails (raises) only when the master database cannot be opened.
    BulkOutcome runBulk(const QString& base, const std::function<bool(int, int)>& progress) const;

    // ---- The text file's rules ----------------------------------------------
    // The rows of the file's municipality lines in file order: lines of fewer
    // than 8 fields and those whose code is 0 (or no number) give none.
    std::vector<Row> parseRows(const QString& text) const;
    // The prefecture's own row, appended after the municipalities.
    Row finalRow(std::int32_t prefecture, const QString& prefectureName) const;
    // Whether the file's first field names the prefecture.
    static bool firstFieldMatches(const QString& text, std::int32_t prefecture);
    // "北海道", "東京", "京都", "大阪" for 1, 13, 26, 27; else the name without "県".
    static QString shortLabel(std::int32_t prefecture, const QString& name);

private:
    Status readWith(dao::Database& db, const QString& folder, std::int32_t prefecture, bool bulk,
                    std::vector<Row>& rows) const;
    // The prefecture codes the parent kind lists (the editor's categories).
    std::vector<std::int32_t> categoryCodes(dao::Database& db) const;

    std::int32_t importNo_;
    std::int32_t kind_;
    QString table_;
    QString parentTable_;
    std::int32_t colCount_ = 0;
};
