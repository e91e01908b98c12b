/*
 * Turns a list of sheets into an .xlsx file through libxlsxwriter, working in a temporary file
 * beside the target. WriteWorkbook reserves the temporary name, fillWorkbook adds one worksheet
 * per Sheet (page setup, then plain rows, then formatted cells), and workbook_close writes the
 * file before it is renamed into place. The helpers hand back the first lxw_error they meet;
 * WriteWorkbook removes the temporary file and only then raises it as an exception. One Formats
 * cache serves all sheets, since formats belong to the workbook and not to a sheet.
 */
#include "platform/xlsx/XlsxWorkbook.h"

#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <xlsxwriter.h>

namespace xlsx {

namespace {

constexpr int kFileAccessError = 75;

[[noreturn]] void failWrite(const QString& path, const QString& cause)
{
    // Both texts go in with a single arg() call, so a "%2" that happens to stand in the path is
    // not replaced in its turn.
    throw vb::VbError(kFileAccessError, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), cause));
}

QString causeOf(lxw_error error)
{
    return QString::fromLocal8Bit(lxw_strerror(error));
}

lxw_format_alignments horizontal(Cell::Align align)
{
    // There is no default label, so a compiler can point out an alignment added to the enum but
    // not here.
    switch (align) {
    case Cell::Align::Left: return LXW_ALIGN_LEFT;
    case Cell::Align::Right: return LXW_ALIGN_RIGHT;
    case Cell::Align::Centre: return LXW_ALIGN_CENTER;
    case Cell::Align::Distributed: return LXW_ALIGN_DISTRIBUTED;
    case Cell::Align::General: break;
    }
    return LXW_ALIGN_NONE;
}

// The workbook's formats, one per distinct look: Excel caps their number.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    lxw_format* of(const Cell& cell)
    {
        // The key joins all the fields that shape the format; a new look field in Cell must be
        // added here too, or cells that differ in it would share one format. A bold, centred Arial
        // 10 cell gives "3|0|Arial|10|1|0".
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(int(cell.align))
                                .arg(int(cell.valign))
                                .arg(cell.fontName)
                                .arg(cell.fontSize)
                                .arg(int(cell.bold))
                                .arg(int(cell.wrap));
        auto found = formats_.find(key);
        if (found != formats_.end())
            return found->second;
        // The workbook owns the format and frees it on closing, so the map holds bare pointers
        // that must not be used after workbook_close.
        lxw_format* format = workbook_add_format(book_);
        if (cell.align != Cell::Align::General)
            format_set_align(format, horizontal(cell.align));
        // Bottom sets nothing, as it is Excel's own default.
        if (cell.valign == Cell::VAlign::Top)
            format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
        else if (cell.valign == Cell::VAlign::Centre)
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        if (!cell.fontName.isEmpty())
            format_set_font_name(format, cell.fontName.toUtf8().constData());
        if (cell.fontSize > 0)
            format_set_font_size(format, cell.fontSize);
        if (cell.bold)
            format_set_bold(format);
        if (cell.wrap)
            format_set_text_wrap(format);
        formats_.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* book_;
    std::map<QString, lxw_format*> formats_;
};

lxw_error writeRows(lxw_worksheet* ws, const Sheet& sheet)
{
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QVariantList& cells = sheet.rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            const QVariant& v = cells[c];
            // Without this test a null variant of a number type would be written as 0 instead of
            // leaving the cell empty.
            if (!v.isValid() || v.isNull())
                continue;
            lxw_error error = LXW_NO_ERROR;
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            // Numbers go through double, which is what Excel stores, so integers beyond 2^53 lose
            // their last digits. Types not listed, such as booleans and dates, are written as
            // their text.
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Double:
            case QMetaType::Float:
                error = worksheet_write_number(ws, row, col, v.toDouble(), nullptr);
                break;
            default: {
                const QByteArray text = v.toString().toUtf8();
                error = worksheet_write_string(ws, row, col, text.constData(), nullptr);
            }
            }
            if (error != LXW_NO_ERROR)
                return error;
        }
    }
    return LXW_NO_ERROR;
}

lxw_error writeCells(lxw_worksheet* ws, const Sheet& sheet, Formats& formats)
{
    for (int c = 0; c < sheet.columnPixels.size(); ++c) {
        if (sheet.columnPixels[c] > 0) {
            const auto col = static_cast<lxw_col_t>(c);
            if (const lxw_error error =
                    worksheet_set_column_pixels(ws, col, col, sheet.columnPixels[c], nullptr))
                return error;
        }
    }
    for (int r = 0; r < sheet.rowPixels.size(); ++r) {
        if (sheet.rowPixels[r] > 0) {
            if (const lxw_error error = worksheet_set_row_pixels(ws, static_cast<lxw_row_t>(r),
                                                                 sheet.rowPixels[r], nullptr))
                return error;
        }
    }
    // Written after the plain rows, so a cell at the same place replaces what writeRows put there.
    for (const Cell& cell : sheet.cells) {
        lxw_format* format = formats.of(cell);
        const QByteArray text = cell.text.toUtf8();
        const auto row = static_cast<lxw_row_t>(cell.row);
        const auto col = static_cast<lxw_col_t>(cell.column);
        // The larger of the two turns -1 into the cell's own row or column. Row 4, column 2 with
        // lastColumn 5 and lastRow -1 becomes the range C5:F5.
        const auto lastRow = static_cast<lxw_row_t>(std::max(cell.row, cell.lastRow));
        const auto lastCol = static_cast<lxw_col_t>(std::max(cell.column, cell.lastColumn));
        // The library refuses to merge a range of one cell, so a single cell has to be written as
        // a plain string.
        const lxw_error error = lastRow != row || lastCol != col
                                    ? worksheet_merge_range(ws, row, col, lastRow, lastCol, text.constData(), format)
                                    : worksheet_write_string(ws, row, col, text.constData(), format);
        if (error != LXW_NO_ERROR)
            return error;
    }
    return LXW_NO_ERROR;
}

void setUpPage(lxw_worksheet* ws, const Sheet& sheet)
{
    if (sheet.paper > 0)
        worksheet_set_paper(ws, static_cast<uint8_t>(sheet.paper));
    if (sheet.landscape)
        worksheet_set_landscape(ws);
    // One margin that is set sends all four; those still below 0 keep the library's default.
    if (sheet.marginLeft >= 0 || sheet.marginRight >= 0 || sheet.marginTop >= 0 || sheet.marginBottom >= 0)
        worksheet_set_margins(ws, sheet.marginLeft, sheet.marginRight, sheet.marginTop, sheet.marginBottom);
    // A 0 leaves that direction free: 1 wide and 0 tall fits the width on one page and runs down
    // over as many as needed.
    if (sheet.fitPagesWide > 0 || sheet.fitPagesTall > 0)
        worksheet_fit_to_pages(ws, static_cast<uint16_t>(sheet.fitPagesWide),
                               static_cast<uint16_t>(sheet.fitPagesTall));
}

// Fills the workbook; the caller closes it (which writes the file).
// LXW_NO_ERROR with `cancelled` set when the progress says stop.
lxw_error fillWorkbook(lxw_workbook* book, const QList<Sheet>& sheets,
                       const std::function<bool(int, int)>& progress, bool& cancelled)
{
    Formats formats(book);
    const int count = int(sheets.size());
    for (int i = 0; i < count; ++i) {
        // Asked before the sheet is added, with i from 0 to count - 1; there is no call after the
        // last sheet and none for an empty list.
        if (progress && !progress(i, count)) {
            cancelled = true;
            return LXW_NO_ERROR;
        }
        const Sheet& sheet = sheets[i];
        const QByteArray name = sheet.name.toUtf8();
        // A null name lets the library number the sheet itself, as in "Sheet1".
        lxw_worksheet* ws = workbook_add_worksheet(book, name.isEmpty() ? nullptr : name.constData());
        if (!ws)
            return LXW_ERROR_SHEETNAME_ALREADY_USED;
        setUpPage(ws, sheet);
        if (const lxw_error error = writeRows(ws, sheet))
            return error;
        if (const lxw_error error = writeCells(ws, sheet, formats))
            return error;
    }
    return LXW_NO_ERROR;
}

}  // namespace

void WriteWorkbook(const QString& path, const QList<Sheet>& sheets)
{
    // The empty function means no progress calls, so nothing can cancel and the result need not be
    // looked at.
    WriteWorkbook(path, sheets, {});
}

bool WriteWorkbook(const QString& path, const QList<Sheet>& sheets,
                   const std::function<bool(int sheet, int count)>& progress)
{
    const QFileInfo target(path);
    QString tempPath;
    {
        // A unique name in the target's folder, so the rename stays on one file system.
        QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
        // The file must outlive this object, which only reserves the name; the block closes the
        // handle before the library opens the file by name. From here on each way out has to
        // remove or rename it.
        temp.setAutoRemove(false);
        if (!temp.open())
            failWrite(path, temp.errorString());
        tempPath = temp.fileName();
    }
    const QByteArray encoded = QFile::encodeName(tempPath);
    lxw_workbook* book = workbook_new(encoded.constData());
    if (!book) {
        QFile::remove(tempPath);
        failWrite(path, QStringLiteral("the workbook could not be created"));
    }
    bool cancelled = false;
    const lxw_error filled = fillWorkbook(book, sheets, progress, cancelled);
    // Closed after a cancel or a failed fill as well, because closing is also what frees the
    // workbook.
    const lxw_error closed = workbook_close(book);
    if (cancelled) {
        QFile::remove(tempPath);
        return false;
    }
    // The fill error comes first, being the earlier cause; the closing error counts only when
    // filling went well.
    const lxw_error error = filled != LXW_NO_ERROR ? filled : closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(tempPath);
        failWrite(path, causeOf(error));
    }
    // The temporary file is private to its maker; the workbook gets what a
    // newly written file gets (or keeps the replaced file's mode).
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &existing) == 0) {
        // Drops the file type bits and keeps the permission bits.
        mode = existing.st_mode & 07777;
    } else {
        // The mask can be read only by setting it, so it is set to 0 and put back at once. A mask
        // of 022 gives 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(encoded.constData(), mode);
    // rename() replaces an existing workbook in one step.
    if (std::rename(encoded.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(tempPath);
        failWrite(path, QStringLiteral("the workbook could not replace the file"));
    }
    return true;
}

}  // namespace xlsx
