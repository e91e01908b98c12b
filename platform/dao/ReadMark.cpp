#include "platform/dao/ReadMark.h"

#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"

#include <utility>

namespace dao {

void ReadMark::take(Database& db)
{
    db.compareMark();
    generation_ = db.changeGeneration();
    taken_ = true;
}

namespace {

std::function<void(const QString&)>& storeListener()
{
    static std::function<void(const QString&)> listener;
    return listener;
}

}  // namespace

void ReadMark::setStoreListener(std::function<void(const QString& path)> listener)
{
    storeListener() = std::move(listener);
}

ReadMark::Outcome ReadMark::store(Database& db, const std::function<void()>& save,
                                  const std::function<bool(const QString& machine)>& storeOver,
                                  const std::function<bool()>& untouched)
{
    Outcome outcome = Outcome::Stored;
    for (;;) {
        Transaction tx(db);
        // Begun, the file is this program's again: a change made elsewhere
        // since the read has raised the generation by now.
        if (taken_ && db.changeGeneration() != generation_) {
            tx.rollback();
            // The mark stays as it was: the form is read again, which takes it anew.
            if (untouched && untouched()) {
                outcome = Outcome::TheirsKept;
                break;
            }
            // Asked with nothing of this save begun.
            const QString machine = db.changedOn();
            if (!storeOver || !storeOver(machine))
                return Outcome::NotStored;
            generation_ = db.changeGeneration();  // the user's word: stored over it
            continue;
        }
        save();
        tx.commit();
        break;
    }
    // Stored or theirs kept, the transaction ended: the form hands on values
    // of the file as it stands now, which windows read before a change the
    // form's read saw may take as read (the listener's windows read the file).
    if (storeListener())
        storeListener()(db.path());
    return outcome;
}

}  // namespace dao
