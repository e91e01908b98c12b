#include "platform/xlsx/XlsxWorkbook.h"

#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <xlsxwriter.h>

namespace xlsx {

namespace {

constexpr int kFileAccessError = 75;

[[noreturn]] void failWrite(const QString& path, const QString& cause)
{
    throw vb::VbError(kFileAccessError, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), cause));
}

QString causeOf(lxw_error error)
{
    return QString::fromLocal8Bit(lxw_strerror(error));
}

// Fills the workbook; the caller closes it (which writes the file).
lxw_error fillWorkbook(lxw_workbook* book, const QList<Sheet>& sheets)
{
    for (const Sheet& sheet : sheets) {
        const QByteArray name = sheet.name.toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(book, name.isEmpty() ? nullptr : name.constData());
        if (!ws)
            return LXW_ERROR_SHEETNAME_ALREADY_USED;
        for (int r = 0; r < sheet.rows.size(); ++r) {
            const QVariantList& cells = sheet.rows[r];
            for (int c = 0; c < cells.size(); ++c) {
                const QVariant& v = cells[c];
                if (!v.isValid() || v.isNull())
                    continue;
                lxw_error error = LXW_NO_ERROR;
                const auto row = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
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
    }
    return LXW_NO_ERROR;
}

}  // namespace

void WriteWorkbook(const QString& path, const QList<Sheet>& sheets)
{
    const QFileInfo target(path);
    QString tempPath;
    {
        // A unique name in the target's folder, so the rename stays on one file system.
        QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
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
    const lxw_error filled = fillWorkbook(book, sheets);
    const lxw_error closed = workbook_close(book);
    const lxw_error error = filled != LXW_NO_ERROR ? filled : closed;
    if (error != LXW_NO_ERROR) {
        QFile::remove(tempPath);
        failWrite(path, causeOf(error));
    }
    // rename() replaces an existing workbook in one step.
    if (std::rename(encoded.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(tempPath);
        failWrite(path, QStringLiteral("the workbook could not replace the file"));
    }
}

}  // namespace xlsx
