#include "platform/dao/ReadMark.h"

#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"

namespace dao {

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
            if (!storeOver || !storeOver(machine))
                return Outcome::NotStored;
            generation_ = db.changeGeneration();  // the user's word: stored over it
            continue;
        }
        save();
        tx.commit();
        return Outcome::Stored;
    }
}

}  // namespace dao
