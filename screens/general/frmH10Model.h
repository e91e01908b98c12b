#pragma once

#include "screens/general/ScreenRow.h"

#include <QStringList>

// The cover's data without widgets: its lists and its columns of the report
// heading T_HYODAI, read whole and written in those columns only.
namespace frmH10Model {

// 評価種類, stored as the list index (F_HYOKA_TYPE).
QStringList HyokaTypes();
// 書式, the cover layout, stored as the list index (F_SHOSIKI_TYPE); never shown.
QStringList CoverLayouts();
// The index of the report kind that enables the other title ("8-その他").
constexpr int kOtherKind = 8;
// Every column the cover reads and writes.
QStringList Columns();
// The heading row of the cover.
ScreenRow NewRow();

}  // namespace frmH10Model
