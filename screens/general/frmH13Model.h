#pragma once

#include "screens/general/ScreenRow.h"

#include <QString>
#include <QStringList>

// The report's print style without widgets: the lists and the heading
// columns of the style page (shared by the appraised-value screen, which
// writes them back as loaded).
namespace frmH13Model {

QStringList PageFormats();     // "#", "-#-", ...
QStringList PageAlignments();  // "0-センタリング", ...
QStringList Scales();          // "50" ... "200"
// The style columns of the heading row.
QStringList Columns();
ScreenRow NewRow();
// A scale the heading can store: a number as typed (0 and negatives too).
bool ScaleAcceptable(const QString& text);
// The refusal of a scale that is not a number.
QString ScaleRefusal();

}  // namespace frmH13Model
