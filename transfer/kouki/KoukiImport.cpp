#include "transfer/kouki/KoukiImport.h"

#include "transfer/kouki/ImportJireiRow.h"
#include "transfer/kouki/KoukiFile.h"
#include "transfer/kouki/KoukiKind.h"

#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/ItemRegistry.h"
#include "document/ItemTrash.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "records/ClsTHyojun.h"

#include <QStringBuilder>

#include <limits>

namespace {
// A transaction is committed after about a second of writing: each commit
// waits for the disk (at 2,000 records a 50,000-record file took twice as long
// as in one), and a crash loses at most the records of the open transaction,
// which a second run writes again. The count bounds the journal.
constexpr qint64 kKoukiBatchMillis = 1000;
constexpr int kKoukiBatchMax = 20000;

QString koukiTable()
{
    return QString::fromLatin1(ClsTHyojun::tableDef().tableName);
}
}  // namespace

KoukiImport::KoukiImport(dao::Database& destination, dao::Database& master, const QString& folder, int kind)
    : db_(destination), lookups_(master), folder_(folder), kind_(kind), items_(destination)
{
    loadKeys();
    table_ = std::make_unique<dao::Recordset>(db_.openTable(koukiTable()));
    table_->setIndex(QStringLiteral("PrimaryKey"));
    beginBatch();
}

KoukiImport::~KoukiImport()
{
    try {
        table_.reset();
        if (batch_)
            batch_->commit();
    } catch (const vb::VbError&) {
        // The guard rolls back what could not be committed.
    }
}

QString KoukiImport::OverwriteText(const QString& pointNo)
{
    return QStringLiteral("「") + pointNo + QStringLiteral("」はすでに存在します。\r\n上書きしてもよろしいですか？");
}

QString KoukiImport::key(std::int16_t kindCode, const QString& part1, double part2, double part3,
                         const KoukiLookups::Wareki& w) const
{
    // Only ever looked up, never shown: the whole numbers go in as raw code
    // units of a fixed width, which is cheaper than their text.
    const QChar sep(0x1f);
    const QString n2 = Kouki::NumberText(part2);
    const QString n3 = Kouki::NumberText(part3);
    QString k;
    k.reserve(8 + part1.size() + n2.size() + n3.size() + w.era.size() + 3);
    for (const std::int32_t n : {std::int32_t(kindCode), w.year, w.month, w.day}) {
        const auto u = static_cast<std::uint32_t>(n);
        k += QChar(char16_t(u & 0xffff));
        k += QChar(char16_t(u >> 16));
    }
    k += part1;
    k += sep;
    k += n2;
    k += sep;
    k += n3;
    k += sep;
    k += w.era;
    return k;
}

void KoukiImport::loadKeys()
{
    keys_.clear();
    const char* columns[] = {ClsTHyojun::name("F_LINK_CODE"),   ClsTHyojun::name("F_JIREI_KBN"),
                             ClsTHyojun::name("F_JIREI_NAME1"), ClsTHyojun::name("F_JIREI_NAME2"),
                             ClsTHyojun::name("F_JIREI_NAME3"), ClsTHyojun::name("F_JITEN_NENGO"),
                             ClsTHyojun::name("F_JITEN_NEN"),   ClsTHyojun::name("F_JITEN_TUKI"),
                             ClsTHyojun::name("F_JITEN_HI")};
    QStringList names;
    for (const char* c : columns)
        names << QString::fromLatin1(c);
    dao::Recordset rs = db_.openSnapshot(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), koukiTable()));
    for (; !rs.eof(); rs.moveNext()) {
        bool null = false;
        for (int i = 0; i < 9; ++i)
            null = null || rs.value(i).isNull();
        // A Null never equals a searched value.
        if (null)
            continue;
        KoukiLookups::Wareki w;
        w.era = rs.value(5).toString();
        w.year = CnvLngVal(rs.value(6));
        w.month = CnvLngVal(rs.value(7));
        w.day = CnvLngVal(rs.value(8));
        const double kbn = CnvNumVal(rs.value(1));
        if (kbn != std::int16_t(kbn))
            continue;
        keys_[key(std::int16_t(kbn), rs.value(2).toString(), CnvNumVal(rs.value(3)), CnvNumVal(rs.value(4)), w)]
            .append(CnvLngVal(rs.value(0)));
    }
}

std::int32_t KoukiImport::FindHyojunByJirei(std::int16_t kindCode, const QString& part1, double part2, double part3,
                                            const QString& date)
{
    return storedCode(part1, part2, part3, key(kindCode, part1, part2, part3, lookups_.DateToWareki(date)));
}

std::int32_t KoukiImport::storedCode(const QString& part1, double part2, double part3, const QString& k) const
{
    if (part1.isEmpty() && part2 == 0 && part3 == 0)
        return 0;
    const auto it = keys_.constFind(k);
    return it == keys_.constEnd() || it->isEmpty() ? 0 : it->first();
}

void KoukiImport::beginBatch()
{
    batch_ = std::make_unique<dao::Transaction>(db_);
    inBatch_ = 0;
    batchClock_.start();
    nextCode_ = 0;
}

void KoukiImport::Commit()
{
    batch_->commit();
    beginBatch();
}

std::int32_t KoukiImport::write(const KoukiRecord& record, const QString& pointNo)
{
    FillKoukiHyojun(row_, record, kind_, lookups_);
    dao::Transaction one(db_);
    std::int32_t code = 0;
    try {
        code = items_.Create(pointNo);
        if (code == 0)
            throw vb::VbError(vb::ErrInvalidCall, QStringLiteral("標準画地を登録できませんでした。"));
        row_.setColumn<ClsTHyojun::col("F_LINK_CODE")>(vb::Variant(code));
        table_->addNew();
        // Within a batch only this run adds rows, so the top code is the last
        // one written; a new batch (another writer may have come between) asks.
        const std::int32_t rowCode = nextCode_ ? nextCode_ : GetNextCode(*table_);
        row_.setColumn<ClsTHyojun::col("F_CODE")>(vb::Variant(rowCode));
        try {
            row_.ObjToRs(*table_);
            table_->update();
        } catch (...) {
            table_->cancelUpdate();
            throw;
        }
        one.commit();
        nextCode_ = rowCode < std::numeric_limits<std::int32_t>::max() - 1 ? rowCode + 1 : 0;
    } catch (...) {
        // The record's registry row goes back with it: its code is free again.
        items_.Forget();
        throw;
    }
    if (++inBatch_ >= kKoukiBatchMax || batchClock_.elapsed() >= kKoukiBatchMillis)
        Commit();
    return code;
}

void KoukiImport::removeIfGone(const QString& k, std::int32_t code)
{
    dao::Recordset rs = db_.openSnapshot(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(koukiTable(), QLatin1String(ClsTHyojun::name("F_LINK_CODE"))),
        {vb::Variant(code)});
    if (CnvNumVal(rs.value(0)) == 0)
        keys_[k].removeAll(code);
}

bool KoukiImport::ImportJireiRow(const KoukiRecord& record)
{
    const std::int16_t kindCode = KoukiKindOf(kind_).jireiKbn;
    const QString pointNo = record.pointNo();
    const QString date = record.date;
    if (date.isEmpty())
        vb::raise(vb::ErrTypeMismatch);
    const QString k = key(kindCode, record.part1, record.part2, record.part3, lookups_.DateToWareki(date));
    const std::int32_t match = storedCode(record.part1, record.part2, record.part3, k);
    if (match == 0) {
        keys_[k].append(write(record, pointNo));
        return true;
    }
    if (overwriteAnswer == -1 || overwriteAnswer == 0 || overwriteAnswer == 1)
        overwriteAnswer = askOverwrite ? askOverwrite(OverwriteText(pointNo)) : 1;
    if (overwriteAnswer == 3) {
        if (requestStop)
            requestStop();
        return false;
    }
    // Anything but はい and すべて上書き leaves the stored standard lot alone.
    if (overwriteAnswer != 0 && overwriteAnswer != 2)
        return false;
    if (overwriteAnswer == 0 || trashAnswer == -1)
        trashAnswer = askTrash ? askTrash() : 0;
    keys_[k].append(write(record, pointNo));
    // The new standard lot is on disk before the old one goes, and the move or
    // delete runs in a transaction of its own, as it does anywhere else.
    batch_->commit();
    batch_.reset();
    if (trashAnswer == 1)
        DeleteHyojun(folder_, match);
    else
        MoveHyojunToTrash(folder_, match);
    items_.Forget();
    beginBatch();
    removeIfGone(k, match);
    return true;
}
