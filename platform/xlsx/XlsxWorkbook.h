#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace xlsx {

// One sheet of a workbook: its name and its cells row by row from the top
// left; a number (int, double, ...) is written as a number, anything else as
// its text, and an invalid value leaves the cell empty.
struct Sheet {
    QString name;
    QList<QVariantList> rows;
};

// Writes the sheets as an Excel workbook (.xlsx) at `path`. The workbook is
// written beside the target under a temporary name and then renamed over it,
// so a failure leaves any earlier file as it was. Raises vb::VbError 75 (with
// the cause) when the workbook cannot be written.
void WriteWorkbook(const QString& path, const QList<Sheet>& sheets);

}  // namespace xlsx
