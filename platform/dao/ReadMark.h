#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace dao {

class Database;

// What a form (a dialog) read of a report file, to be written back later: the
// file's change generation as it stood at the read. Its save begins its
// transaction first, so the file is had again (taken back after another
// machine let it go), and stores nothing when another machine changed the
// file since the read, unless the user says to store it over that change.
class ReadMark {
public:
    // At the form's read, before its first row is read: a change another
    // machine made since this process last had the file counts now, so it is
    // no change after the read (a failed read throws; never "unchanged").
    void take(Database& db);
    bool isTaken() const { return taken_; }
    // What became of a form's values at `store`.
    enum class Outcome {
        Stored,      // `save` ran and was committed
        TheirsKept,  // nothing typed since the read: the other machine's change stays, nothing asked
        NotStored,   // the user said not to store over the other machine's change
    };
    // `save` in one transaction, committed here. When another machine changed
    // the file since `take`, the transaction is rolled back before anything is
    // written: when `untouched` says the form still shows what it read, there
    // is nothing of the form's to lose and nothing is asked; else `storeOver`
    // (given the machine's name, empty when unknown) decides: true stores
    // over that change, false stores nothing. Not stored, the form shows
    // what the file no longer holds: it reads again before it shows or hands
    // on anything more. A failure throws as `save` raised it.
    Outcome store(Database& db, const std::function<void()>& save,
                  const std::function<bool(const QString& machine)>& storeOver,
                  const std::function<bool()>& untouched);
    // What a form's typing laid over its read again came to (`layTypedOver`).
    enum class Laid {
        Clear,        // nothing typed was changed by the other machine too: stored, nothing asked
        BothChanged,  // `storeOver` decides, as above
        NotLaid,      // not stored; the form has said why
    };
    // The same, but with something typed since the read, `layTypedOver`
    // (given the machine's name) first reads the form again (taking the mark
    // anew) and lays what was typed over it: only a value the other machine
    // changed as well is asked about.
    Outcome store(Database& db, const std::function<void()>& save,
                  const std::function<bool(const QString& machine)>& storeOver,
                  const std::function<bool()>& untouched,
                  const std::function<Laid(const QString& machine)>& layTypedOver);

    // Told (with the file's path) after a store that went over another
    // machine's change: what a form stored and hands on is made of the file
    // as it is now, so a window beneath it takes that file as its read too.
    // An empty listener removes the owner's.
    static void setStoredOverListener(const void* owner, std::function<void(const QString& path)> listener);

private:
    std::uint64_t generation_ = 0;
    bool taken_ = false;
};

}  // namespace dao
