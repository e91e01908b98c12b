#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;

namespace dao {

// The rows of a damaged database file as SQLite's own recovery finds them on
// its pages (the sqlite3 shell's .recover, which our sqlite_dbpage table lets
// read the file page by page): every row on a page that a table's b-tree still
// reaches, past a damaged page above it or the end of a file cut short, and
// the rows of pages that no table reaches any more. It runs in a process of
// its own under limits (HelperProcess), over a file whose schema the caller
// has checked (.recover runs the schema's statements in its own scratch
// database). Its answer is SQL text, which is outside input here: only its
// INSERTs of values into the tables named are run, into the caller's open
// transaction on work; anything else it says (its CREATEs, PRAGMAs, an
// INSERT reading another table or calling a function beyond replace() and
// char()) is passed over. The rows of pages no table reaches go into the
// temporary table orphanTable() of work: rootpgno, pgno, nfield, id (the
// rowid) and c0, c1 ... (the record's fields).
class RowRecovery {
public:
    static constexpr const char* orphanTable() { return "qs_lost_rows"; }

    // False, with nothing written, when the recovery cannot run here (no
    // shell, no page table beside the program) or did not finish within its
    // limits, or answered what cannot be read: the caller then reads the rows
    // itself. A failure to write into work raises its error.
    // working is called now and then meanwhile, with how far the answer has
    // been put into work in percent, -1 while the recovery itself runs.
    static bool run(const QString& canonicalPath, sqlite3* work, const QStringList& tables, const QString& file,
                    const std::function<void(int percent)>& working = {});
};

}  // namespace dao
