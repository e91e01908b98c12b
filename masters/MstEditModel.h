#pragma once

#include "document/MstCatalogue.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace dao {
class Database;
}

// One grid row of the master editor.
struct MstEditRow {
    bool marked = false;
    QStringList texts;        // the kind's columns from F_COL1 on, as the grid shows them
    std::int32_t origin = 0;  // F_CODE of the stored row it was loaded from; 0 for a new row
};

// One text column of the grid (F_COL1 is the first).
struct MstEditColumn {
    QString title;
    int maxLength = 60;       // characters
    double widthChars = 40;   // in character widths
    bool multiLine = false;
};

// The master editor without its window: the catalogue, the kind and category
// shown, their rows as the grid holds them (ending with one empty row), and
// the save that rewrites the category from those rows. Database failures
// raise to the window.
class MstEditModel {
public:
    MstEditModel();

    const std::vector<MstKind>& catalogue() const { return catalogue_; }
    std::int32_t kindCount() const { return count_; }
    // The kind at a position 1..kindCount(); the empty entry for any other.
    const MstKind& kind(std::int32_t position) const;

    // The kind argument of the editor's opening: a text that reads as a number
    // is a position (error 9 outside 0..kindCount()); any other text names a
    // kind by Title or Table, exactly; 0 when it names none.
    std::int32_t resolveKind(const QString& argument) const;

    // "ID_MST_BUN" for phrase kinds, "ID_FOLDER" for categorised ones, else "ID_MST".
    static QString kindImage(const MstKind& kind);
    bool isCategorised(std::int32_t position) const { return kind(position).KindFlag > 0; }
    bool isPhraseKind(std::int32_t position) const { return kind(position).KindFlag == -1; }

    // The category combo of a categorised kind: the placeholder, then every row
    // of the parent kind in F_ROW order as F_COL1 "-" F_COL2.
    static QString placeholder();
    QStringList categoryItems(dao::Database& db, std::int32_t position) const;
    // The category an item of that combo stands for; the placeholder (and any
    // item without a code) is no category, 0.
    static std::int32_t categoryOfItem(const QString& item);

    // The grid's text columns for the kind, F_COL1 first.
    std::vector<MstEditColumn> columns(std::int32_t position) const;

    // --- the kind and category shown ---------------------------------------
    std::int32_t currentKind() const { return kind_; }
    std::int32_t currentCategory() const { return category_; }
    // A kind is shown and, when categorised, a category is chosen.
    bool showsRows() const;
    // Makes the kind and category current and reads their rows (ordered by
    // F_ROW, then F_COL1) followed by one empty row; no rows while showsRows()
    // is false.
    void load(dao::Database& db, std::int32_t position, std::int32_t category);
    // Forgets the kind: nothing is shown.
    void clear();

    // The rows as the grid holds them; the window writes its edits back here.
    std::vector<MstEditRow>& rows() { return rows_; }
    const std::vector<MstEditRow>& rows() const { return rows_; }
    // The number of rows up to the last one holding text (0 when none).
    int lastDataRow() const;
    // Appends an empty row when the last row holds text (or there is none).
    void ensureTrailingEmptyRow();
    // Inserts `count` empty rows before row `before` (1-based; past the end appends).
    void insertRows(int before, int count);
    // Removes every marked row, keeping the others in order.
    void deleteMarked();
    void markAll(bool marked);

    // Rewrites the current category from rows 1..lastDataRow() in one
    // transaction: F_ROW 1, 2, ... in row order, new codes, the stored columns
    // beyond the kind's count kept from the row each came from; then stamps the
    // kind's registry row. Nothing while showsRows() is false. On a failure
    // nothing is written and the error reaches the caller.
    void save(dao::Database& db);

    // The picked text: F_COL1 of every marked row, joined by CR LF, through
    // the punctuation option; with no row marked the text of `activeRow`
    // (1-based, 0 for none). No value when there is nothing to pick.
    std::optional<QString> pickText(int activeRow) const;

    // The archive import: its number for the kind shown (3 municipalities, 6
    // standard numbers, 7 benchmark numbers; 0 for every other kind), whether
    // its button shows, and the refusal when it cannot run ("" when it can).
    int importNumber() const;
    bool importShown() const;
    QString importRefusal(bool categoryComboShown) const;

private:
    std::vector<MstKind> catalogue_;
    std::int32_t count_ = 0;
    std::int32_t kind_ = 0;
    std::int32_t category_ = 0;
    std::vector<MstEditRow> rows_;
    // Every stored text (F_COL1..F_COL10) of the rows loaded or saved, by code.
    std::map<std::int32_t, QStringList> stored_;
};
