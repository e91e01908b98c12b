#pragma once

#include <QString>

#include <functional>
#include <vector>

struct sqlite3;

namespace dao {

// The rows on the table pages of a damaged database file that no table's
// tree reaches any more (a damaged page above them), read by this program
// itself where SQLite's recovery cannot run. Only whole pages of the file are
// read (a last page cut short is not), and a row is given only when every byte
// of it was read: its cell, its record and every page it runs over onto lie
// within the file and agree with each other. Every length taken from the file
// is checked against what holds it before it is used.
class LostLeafRows {
public:
    // Adds each such row to the table temp.<orphanTable> of work (rootpgno,
    // pgno, nfield, id, c0 ... c<fields - 1>), made here; a row of more fields
    // than that is no row of any table and stays out. roots: the root pages of
    // the file's tables and indexes, as its schema names them. working is
    // called now and then. False when the file cannot be read; a failure to
    // write into work raises its error.
    static bool read(const QString& path, const std::vector<long long>& roots, sqlite3* work, int fields,
                     const QString& file, const std::function<void(int percent)>& working);
};

}  // namespace dao
