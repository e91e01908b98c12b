#pragma once

namespace dao {

// A file layer over SQLite's own that shows a database file as its whole
// pages only: the size it gives is cut down to a multiple of the file's page
// size, so a last page that the file holds only part of is no page at all.
// SQLite reads such a page as if its missing bytes were zeros; through this
// layer a repair reads it as the damage it is (a page past the end), and no
// row is read with bytes that are not in the file. Journals and logs pass
// through as they are.
class WholePagesVfs {
public:
    // The layer's name for sqlite3_open_v2, over the layer named base (none:
    // SQLite's default); made once per base, for the life of the process.
    static const char* over(const char* base);
};

}  // namespace dao
