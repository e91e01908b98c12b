#include "platform/dao/ReadMark.h"

#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"

#include <map>
#include <vector>

namespace dao {

namespace {

std::map<const void*, std::function<void(const QString&)>>& storedOverListeners()
{
    static std::map<const void*, std::function<void(const QString&)>> listeners;
    return listeners;
}

}  // namespace

void ReadMark::setStoredOverListener(const void* owner, std::function<void(const QString& path)> listener)
{
    if (listener)
        storedOverListeners()[owner] = std::move(listener);
    else
        storedOverListeners().erase(owner);
}

void ReadMark::take(Database& db)
{
    db.compareMark();
    generation_ = db.changeGeneration();
    taken_ = true;
}

ReadMark::Outcome ReadMark::store(Database& db, const std::function<void()>& save,
                                  const std::function<bool(const QString& machine)>& storeOver,
                                  const std::function<bool()>& untouched)
{
    return store(db, save, storeOver, untouched, {});
}

ReadMark::Outcome ReadMark::store(Database& db, const std::function<void()>& save,
                                  const std::function<bool(const QString& machine)>& storeOver,
                                  const std::function<bool()>& untouched,
                                  const std::function<Laid(const QString& machine)>& layTypedOver)
{
    // A file that another machine keeps changing between the read again and
    // the save is asked about after a few rounds, not read for ever.
    int laidOver = 0;
    bool over = false;  // stored over another machine's change
    for (;;) {
        Transaction tx(db);
        // Begun, the file is this program's again: a change made elsewhere
        // since the read has raised the generation by now.
        if (taken_ && db.changeGeneration() != generation_) {
            tx.rollback();
            // The mark stays as it was: the form is read again, which takes it anew.
            if (untouched && untouched())
                return Outcome::TheirsKept;
            // Asked with nothing of this save begun.
            const QString machine = db.changedOn();
            if (layTypedOver && laidOver < 3) {
                ++laidOver;
                const std::uint64_t before = generation_;
                switch (layTypedOver(machine)) {
                case Laid::Clear:
                    // Read again, the mark was taken anew: stored over the file as it is now.
                    if (generation_ == before)
                        generation_ = db.changeGeneration();
                    over = true;
                    continue;
                case Laid::NotLaid:
                    return Outcome::NotStored;
                case Laid::BothChanged:
                    break;
                }
            }
            if (!storeOver || !storeOver(machine))
                return Outcome::NotStored;
            generation_ = db.changeGeneration();  // the user's word: stored over it
            over = true;
            continue;
        }
        save();
        tx.commit();
        if (over) {
            // By owner, looked up again each time: a listener told may show a
            // box, during which another owner comes or goes.
            std::vector<const void*> owners;
            for (const auto& entry : storedOverListeners())
                owners.push_back(entry.first);
            const QString path = db.path();
            for (const void* owner : owners) {
                const auto it = storedOverListeners().find(owner);
                if (it == storedOverListeners().end())
                    continue;
                const auto listener = it->second;
                listener(path);
            }
        }
        return Outcome::Stored;
    }
}

}  // namespace dao
