#pragma once

#include "shell/HomeFolders.h"
#include "shell/SqlCondition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

struct MstKind;
namespace dao {
class Database;
}

// One row of the home screen's item list: a report, a standard lot or a
// master kind. Sub-item 2 is the folder holding the item (in the trash: where
// it came from), sub-item 3 its update (in the trash: deletion) time.
struct HomeRow {
    QString icon;
    std::int32_t code = 0;
    QString name;
    QStringList sub;  // sub[i - 1] is sub-item i
    QString subItem(int i) const { return sub.value(i - 1); }
};

struct HomeColumn {
    const char* key;
    const char* title;
    double width;  // twips; -1 the list's default, 0 hidden
};

// The fields of the report search, as the search pane holds them. Number
// fields take part when not 0, texts when not empty.
struct ReportSearchFields {
    bool byContent = true;
    QString caseEra;
    std::int32_t caseYear = 0;
    QString caseSymbol;
    QString caseNo;
    QString evalEra;
    std::int32_t evalYear = 0;
    std::int32_t evalMonth = 0;
    std::int32_t evalDay = 0;
    QString landPlace;
    QString siteRight;
    QString landCategory;
    QString buildingPlace;
    QString use;
    QList<int> kinds;  // property kinds of the ticked boxes, in their order
};

// The rows and columns of the home screen's list, without widgets: the
// listers per folder kind, the history and the searches. A folder whose
// database does not open, or holds another program's database under our
// file's name, adds no rows; failures of a read raise.
class HomeListModel {
public:
    HomeListModel();
    ~HomeListModel();

    // 0 全て表示, 1 評価書のみ表示, 2 マスタのみ表示.
    int filter = 1;
    // Set from the window to end a running search; tested at every folder.
    bool stop = false;
    // Lets the message loop run while a search walks folders.
    std::function<void()> pump;

    static const std::vector<HomeColumn>& Layout(HomeFolderKind kind);
    static QString WidthKey(HomeFolderKind kind);  // DefStyle.ini [frmHome]
    // "H", "K", "M" by a row's icon key; "" for any other.
    static QString KindOfIcon(const QString& icon);
    static QString JireiKindName(std::int32_t kbn);  // 公示, 調査, 取引, その他

    // The layout the rows are built for (the current folder's kind).
    void setLayout(HomeFolderKind kind) { layout_ = kind; }
    HomeFolderKind layout() const { return layout_; }
    int columnCount() const { return int(Layout(layout_).size()); }

    const QList<HomeRow>& rows() const { return rows_; }
    void clear() { rows_.clear(); }
    void removeRow(int index) { rows_.removeAt(index); }

    void ListDataFolder(const QString& folder, const SqlCondition& cond = {});
    void ListMasterFolder(const QString& folder, const SqlCondition& cond = {});
    void ListStandardLots(const QString& folder, const SqlCondition& cond = {});
    void ListTrash(const SqlCondition& cond = {});
    void ListHistory(const QString& folder, const QString& startKey, bool subFolders);

    void SearchReports(const QString& folder, const ReportSearchFields& fields, const QString& folderFilter,
                       bool subFolders);
    void SearchMasters(const QString& folder, const QString& title, const QString& text);

    // The report search's conditions on the joined tree, land, building and
    // heading rows.
    static SqlCondition ContentCondition(const ReportSearchFields& fields);

private:
    HomeRow& addRow(const QString& icon, std::int32_t code, const QString& name, const QString& kindText,
                    const QString& folder, const QString& date);
    QString masterIcon(std::int32_t code);
    void addRegistryRows(dao::Database& db, const QString& sql, const dao::Params& params, const QString& icon,
                         const QString& kindText, const QString& folder, bool masters, bool trash);
    void searchIn(dao::Database& db, const QString& folder, const ReportSearchFields& fields);

    HomeFolderKind layout_ = HomeFolderKind::Data;
    QList<HomeRow> rows_;
    std::vector<MstKind> catalogue_;
};
