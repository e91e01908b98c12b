#pragma once

#include "document/clsOption.h"
#include "platform/dao/Database.h"
#include "platform/dao/ReadMark.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTTree.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

// What the option dialog edits for one node of a report, without widgets: the
// print settings of the node's level (report heading; group tree and group
// rows; property tree row), the 57 option items and their adopt flag, and
// their loading and saving, also against the per-format defaults databases.
//
// Every public step that touches a database shows the shared error box on a
// failure, clears the status and resets the progress, and gives false.
class HOptionModel {
public:
    enum class Level { Report, Group, Property };
    // Kind 0 the report, 1 a group, any other a property.
    static Level LevelOf(std::int32_t kind);

    // The columns each level stores.
    static std::span<const int> HeadingColumns();        // T_HYODAI
    static std::span<const int> GroupTreeColumns();      // T_TREE of a group
    static std::span<const int> GroupColumns();          // T_GROUP
    static std::span<const int> PropertyTreeColumns();   // T_TREE of a property

    // The defaults database's folder of a format: KihonFolder()/Option/NN/ for
    // the system defaults, OptionFolder()/NN/ for the user defaults.
    static QString DefaultsFolder(bool system, std::int32_t format);

    HOptionModel();

    // Remembers the node and opens the folder's report database; false (after
    // any box of the opener) when it does not open.
    bool Open(const QString& folder, std::int32_t report, std::int32_t node, std::int32_t kind);
    void Close();
    bool isOpen() const { return db_.isOpen(); }
    dao::Database& database() { return db_; }

    const QString& folder() const { return folder_; }
    std::int32_t report() const { return report_; }
    std::int32_t node() const { return node_; }
    std::int32_t kind() const { return kind_; }
    Level level() const { return LevelOf(kind_); }

    // The dialog's values as the built-in defaults give them.
    void LoadBuiltInDefaults();
    // Built-in defaults, then the node's stored settings.
    bool Load_Data(std::int32_t report);
    // Stores the level's print settings and the 57 option rows in one
    // transaction and stamps the report. A group's format change is refused
    // (with the warning) while the group holds a shared-use property. When
    // another machine changed the report since Load_Data, nothing is stored
    // unless askStoreOver says so; else the values are read again (false).
    // With nothing typed since the read (untouched) that change stays with
    // nothing asked or stored (true).
    bool Save_Data();
    // The settings of a format's defaults into the values (nothing stored);
    // format -1 asks. False when nothing was loaded.
    bool LoadDefault(bool system, std::int32_t format, bool shown);
    // The values as a format's defaults; format -1 asks. The option rows are
    // replaced only while adopted (else the user is asked first). False when
    // nothing was stored.
    bool SaveDefault(bool system, std::int32_t format, bool shown);
    // The option items of the node whose settings were in effect so far (of
    // the node's group; for a group, of the report root) into the values; the
    // adopt flag stays set.
    bool AdoptParent();
    // The format the default buttons propose: the group's own, for the report
    // its only group's, else -1.
    std::int32_t ProposedFormat();

    // The group's format (list position = code).
    std::int32_t shosiki() const;
    void setShosiki(std::int32_t format);
    // A group of format 11 does not offer "一括価格を印刷しない（評価額を印刷）".
    bool ikkatuEstimateOffered() const { return shosiki() != 11; }

    // The values the dialog shows.
    ClsTHyodai heading;     // report level
    ClsTTree groupTree;     // group level
    ClsTGroup group;
    ClsTTree propertyTree;  // property level
    clsOption option;       // the grid's items
    bool adopted = false;   // "この設定を採用する"

    // Services of the window (each may stay empty).
    std::function<void(const QString&)> putStatus;
    std::function<void()> resetProgress;
    // Asks for a report format, proposing one (-1 none); -1 when cancelled.
    std::function<std::int32_t(std::int32_t proposed)> askFormat;
    // Whether to store over a change the machine named made since the read
    // (empty: never).
    std::function<bool(const QString& machine)> askStoreOver;
    // Whether the values are still the ones read (nothing typed since): a
    // change made elsewhere is then kept, with nothing asked or stored.
    std::function<bool()> untouched;
    // With something typed: reads the values again and lays what was typed
    // over them (`dao::ReadMark::store`), so that only a value the other
    // machine changed too is asked about (empty: asked about all).
    std::function<dao::ReadMark::Laid(const QString& machine)> layTypedOver;
    bool readAgain = false;  // the last Save_Data read the values again

private:
    void status(const QString& text);
    void failed(const std::exception& error);
    // The level's print settings and the node's own rows from `db`.
    void loadFrom(dao::Database& db, std::int32_t report, std::int32_t node, Level level, bool withRows);
    void applyIkkatuRule();
    // Writes the level's print settings (and the rows when asked) for the node
    // in one transaction and stamps the report; the node takes the code of a
    // tree row that had to be added.
    void storeTo(dao::Database& db, std::int32_t report, std::int32_t& node, bool withRows);
    void keepFormatOfSharedUse(dao::Database& db, std::int32_t report, std::int32_t node);
    std::int32_t chooseFormat(std::int32_t format);
    bool openDefaults(bool system, std::int32_t& format, dao::Database& defaults);

    dao::Database db_;
    dao::ReadMark mark_;  // the report as the values were read
    QString folder_;
    std::int32_t report_ = 0;
    std::int32_t node_ = 0;
    std::int32_t kind_ = 0;
};
