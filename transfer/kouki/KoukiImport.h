#pragma once

#include "transfer/kouki/KoukiLookups.h"

#include "document/ItemRegistryBatch.h"
#include "records/ClsTHyojun.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace dao {
class Database;
class Recordset;
class Transaction;
}  // namespace dao
struct KoukiRecord;

// Writes land-price records into a standard-lot master as standard lots,
// one run at a time, without widgets: the search for the same standard lot,
// the overwrite and trash questions (through the hooks) and the writing.
//
// Each record is one nested level of a transaction that spans about a second
// of writing, so a record that fails leaves nothing of itself and a long file
// does not wait for the disk after every record; what was written is kept
// when the run ends, however it ends. An overwrite writes the new standard
// lot first and only then moves the matched one to the trash or deletes it,
// so a record that fails keeps the old one.
class KoukiImport {
public:
    // `destination`: the folder's standard-lot master, open; `master`: the
    // master database the lookups read.
    KoukiImport(dao::Database& destination, dao::Database& master, const QString& folder, int kind);
    ~KoukiImport();  // keeps what was written
    KoukiImport(const KoukiImport&) = delete;
    KoukiImport& operator=(const KoukiImport&) = delete;

    // The overwrite question (frmMsgUpdate: 0 はい, 1 無視, 2 すべて上書き,
    // 3 中止, 4 すべて無視) and the trash question (frmMsgTrash: 0 はい, 1 いいえ).
    std::function<int(const QString& text)> askOverwrite;
    std::function<int()> askTrash;
    // The answer 中止 asks the run to stop.
    std::function<void()> requestStop;

    // The run's answers so far; -1 none yet.
    int overwriteAnswer = -1;
    int trashAnswer = -1;

    // F_LINK_CODE of the first stored standard lot of the kind code, point
    // number and price date ("yyyy/mm/dd"); 0 when there is none, and always
    // for an empty part 1 with parts 2 and 3 at 0.
    std::int32_t FindHyojunByJirei(std::int16_t kindCode, const QString& part1, double part2, double part3,
                                   const QString& date);
    // The record step: true when the standard lot was written, false when a
    // match was left alone. A failure raises with nothing of the record written.
    bool ImportJireiRow(const KoukiRecord& record);
    // Commits what was written so far; the run may go on.
    void Commit();

    static QString OverwriteText(const QString& pointNo);

private:
    QString key(std::int16_t kindCode, const QString& part1, double part2, double part3,
                const KoukiLookups::Wareki& w) const;
    void loadKeys();
    // FindHyojunByJirei with the key made.
    std::int32_t storedCode(const QString& part1, double part2, double part3, const QString& key) const;
    std::int32_t write(const KoukiRecord& record, const QString& pointNo);
    void beginBatch();
    void removeIfGone(const QString& key, std::int32_t code);

    dao::Database& db_;
    KoukiLookups lookups_;
    QString folder_;
    int kind_;
    std::unique_ptr<dao::Recordset> table_;
    ItemRegistryBatch items_;
    ClsTHyojun row_;  // cleared by each record
    std::unique_ptr<dao::Transaction> batch_;
    int inBatch_ = 0;
    QElapsedTimer batchClock_;
    // The next free F_CODE while the batch's transaction holds the table; 0: ask it.
    std::int32_t nextCode_ = 0;
    QHash<QString, QList<std::int32_t>> keys_;
};
