#pragma once

#include "screens/general/QuickInputPut.h"
#include "screens/general/ScreenRow.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}

// The land overview of a valuation group without widgets: the land part of
// the group's T_GROUP row, the fields and buttons by land kind, and the
// unified lots (一体画地): the lot grid read from the tree, its numbers
// written back into the tree and the group's T_KAKUTI rows kept one per
// distinct number. Database failures raise.
namespace frmH20Model {

// --- land kinds and fields -------------------------------------------------------

// 書式, stored as the list index (F_TOTI_KBN).
QStringList TotiKbnList();

// One sentence field `ImText2(index)` of the screen.
struct TextField {
    int index;
    const char* column;  // T_GROUP
    int page;            // 1 or 3
    QString label;
    QString note;        // beside the label
    QString master;      // pick list of the field ("" none)
    QString comment;     // tool tip
};
// In page order; the items and contents of the public-law regulations follow each other.
const std::vector<TextField>& TextFields();

// Whether `ImText2(index)` shows for the land kind (a list index; -1 and any
// other unknown value count as 0 宅地). Hidden fields keep and save their text.
bool TextFieldShown(int index, int totiKbn);

// A phrase button `cmdDrop2(index)`: the master opened and the field that takes
// the phrase at the caret.
struct DropButton {
    int index;
    QString master;
    int field;
};
const std::vector<DropButton>& DropButtons();

// A quick-input button `cmdDialog2(index)`: the field, whether the screen is
// saved first, and how the sentence goes in.
struct DialogButton {
    int index;
    int field;
    bool savesFirst;
    QuickInputMode mode;
};
const std::vector<DialogButton>& DialogButtons();
const DialogButton* FindDialogButton(int index);
// The dialog's class by button and land kind; "" for no such button.
QString DialogClass(int index, int totiKbn);
// The public-law button: the items field goes in and comes back with the contents.
constexpr int kKohoButton = 1;
constexpr int kKohoItemsField = 21;
constexpr int kKohoContentsField = 13;

// --- the group's row ------------------------------------------------------------------

// The columns of T_GROUP the screen reads and writes.
QStringList Columns();
ScreenRow NewRow();
// Reads the group's row into `row` (the record's defaults when there is none,
// then false). Report 0 reads nothing.
bool LoadTotiGaikyo(dao::Database& db, std::int32_t report, std::int32_t group, ScreenRow& row);
// Writes the screen's columns into the group's row, adding it when missing.
void SaveTotiGaikyo(dao::Database& db, std::int32_t report, std::int32_t group, const ScreenRow& row);
// The group's valued land area as shown beside "地積合計：" ("1,234.50㎡").
QString ChisekiText(dao::Database& db, std::int32_t report, std::int32_t group);

// --- unified lots -------------------------------------------------------------------------

// One row of the lot grid.
struct KakutiRow {
    std::int32_t code = 0;  // T_TREE.F_CODE
    QString kindLabel;
    QString number;
    std::int32_t kind = 0;
    QString kakutiNo;
};
// The lot grid's headings, left to right.
QStringList KakutiHeadings();
// The group's lands, sites, condominium sites, buildings, units and standing
// trees in tree order, parent lands left out.
std::vector<KakutiRow> LoadKakutiGrid(dao::Database& db, std::int32_t report, std::int32_t group);
// False, after the warning "一体画地が設定されていない物件があるため、保存できません。",
// when a row's number is empty.
bool CheckKakutiNoEntered(const std::vector<KakutiRow>& rows);
// Every descendant of the node takes the number, depth first.
void SetKakutiNoChildren(dao::Database& db, std::int32_t node, const QString& kakutiNo);
// Each row's number into its node, the parent of a child land and every
// descendant; later rows overwrite earlier ones; a node no longer in the tree
// is skipped.
void SaveKakutiGrid(dao::Database& db, std::int32_t report, const std::vector<KakutiRow>& rows);
// The group's T_KAKUTI rows become one per distinct number of the rows (numbers
// compare as the database does, without letter case): rows still used keep
// their other columns, new numbers get a row, the others are deleted.
void SyncKakutiRows(dao::Database& db, std::int32_t report, std::int32_t group,
                    const std::vector<KakutiRow>& rows);
// SaveKakutiGrid and SyncKakutiRows in one transaction: on a failure neither
// the tree nor the lot rows change, and the failure reaches the caller.
void SaveKakutiLots(dao::Database& db, std::int32_t report, std::int32_t group,
                    const std::vector<KakutiRow>& rows);

}  // namespace frmH20Model
