#pragma once

#include "platform/vb/Variant.h"
#include "transfer/webcsv/WebColumn.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>

#include <span>
#include <vector>

// Writes one web CSV file of the 2013 layout (totitate.csv or mansion.csv):
// code page 932, lines ending in CR LF, fields separated by "," with no
// blanks. It holds the file's column set with one value per column; the fill
// steps store values by key and each data line is written from them.
class clsWebFmt2013 {
public:
    clsWebFmt2013() = default;
    ~clsWebFmt2013();  // closes the file
    clsWebFmt2013(const clsWebFmt2013&) = delete;
    clsWebFmt2013& operator=(const clsWebFmt2013&) = delete;

    // Loads the set the file name after the last "/" selects: exactly
    // "totitate.csv" or "mansion.csv" (letter case counts). Any other name
    // gives false and keeps what was loaded.
    bool InitClass(const QString& szFullPath, int nStartColNo);
    // Number columns to 0, text columns to an empty text.
    bool ClearData();

    // The value stored for a column, as stored; "" when the key names no
    // column. A key is a column number (a number or a text that reads as
    // one), a title beginning "[" compared in full-width form, or else the
    // column's key exactly.
    vb::Variant COLDATA(const vb::Variant& szKey) const;
    // Stores the value unchanged; a key that names no column is ignored.
    void COLDATA(const vb::Variant& szKey, const vb::Variant& value);
    int DataCnt() const { return static_cast<int>(columns_.size()); }

    // Opens the file for writing: emptied when bOpenOutPut, else appended to.
    bool FileWriteOpenText(const QString& szPath, bool bOpenOutPut);
    // Writes one data line from the current values. Mind the sense: false
    // when the line was written, true when an error stopped it (the line is
    // then not in the file at all).
    bool FileWrite_JireiH23(bool bNomalEnd);
    // One text field (quote replaced, cut to 2 x nWideLength bytes, trailing
    // blanks and line breaks removed, quoted), then "," or CR LF.
    // Raises vb::VbError when it cannot be written.
    void WriteN_JireiH23(const QString& szValue, int nWideLength, bool bEndFlg);
    // One code field: zero-padded to nLength digits when numeric, an empty
    // value as nCodeType says (1 empty, 2 zeros, 3 blanks), quoted as it is.
    // Raises vb::VbError when it cannot be written.
    void WriteX_JireiH23(const vb::Variant& vValue, int nLength, bool bEndFlg, int nCodeType);
    // Closes the file; harmless when none is open.
    void FileCloseText();

    // A value as a number column reads it: a number as it is, anything else
    // its text read from the start as Val reads it (0 when it begins with no
    // number). The fill steps read sums and rates with it too.
    static double ReadAsNumber(const vb::Variant& value);

    bool isFileOpen() const { return file_.isOpen(); }
    int StartColNo() const { return startColNo_; }
    const QString& TextFileName() const { return textFileName_; }
    bool OldFormat() const { return oldFormat_; }

private:
    void InitTotitateCols();
    void InitMansionCols();
    void loadColumns(std::span<const WebColumnDef> defs);
    // Index into columns_, or -1 for no column.
    int FindWebColumn(const vb::Variant& szKey) const;
    // The whole data line, before it is turned into code page 932.
    void appendLine(QString& line, bool bNomalEnd) const;
    // Writes the bytes at once; on failure the file is cut back to where it
    // stood and vb::VbError is raised.
    void writeBytes(const QByteArray& bytes);

    std::vector<WebColumn> columns_;
    QHash<QString, int> keyIndex_;  // FieldName to index, for the fill steps' stores
    QFile file_;
    QString textFileName_;
    int startColNo_ = 0;
    bool oldFormat_ = false;
};
