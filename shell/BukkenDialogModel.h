#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// One kind the property dialog offers: its number, text and picture key.
struct BukkenKindEntry {
    std::int32_t kind = 0;
    QString text;
    QString picture;
};

// The property add and rename dialog without widgets: which kinds may be added
// beneath the chosen node (by the requested kind, the group's report format
// and the land flag), the suggested names and the name caption of the chosen
// kind, and the answer "kind,name". Nothing is written here.
//
// Land flags: 0 beneath a group; 1 beneath a plain land (land and, where the
// format allows, the shared-use item); 2 beneath a land whose first child is a
// land (land only); 3 beneath a member lot or a land whose first child is a
// shared-use item (the shared-use item only); -1 renaming a member lot.
class BukkenDialogModel {
public:
    // kind10Label: the report's label of kind 10 (件外敷地, 目的外土地 or 申立外土地).
    BukkenDialogModel(std::int32_t requestedKind, std::int32_t format, std::int32_t landFlag,
                      const QString& kind10Label);

    const std::vector<BukkenKindEntry>& entries() const { return entries_; }
    // The entry of the requested kind; -1 when the list has none (the kind stays as requested).
    int initialEntry() const;
    // A click on an entry: it becomes the chosen kind.
    void chooseEntry(int index);

    std::int32_t kind() const { return kind_; }
    QString kindText() const;
    QString nameCaption() const;
    // The name's caption of every kind the dialog offers, the room it needs.
    static QStringList allNameCaptions();
    bool showsDash() const { return kind_ == 2 || kind_ == 3 || kind_ == 5; }
    QStringList suggestions() const;

    // The answer for the name, or "" after CheckItemName refused it (its box shown).
    QString answer(const QString& name) const;

    // The shared-use item is offered for the report formats 0, 1, 12 and 14 only.
    static bool allowsSharedUse(std::int32_t format);

private:
    BukkenKindEntry entry(std::int32_t kind) const;
    std::vector<std::int32_t> formatKinds() const;

    std::int32_t requested_;
    std::int32_t format_;
    std::int32_t landFlag_;
    QString kind10Label_;
    std::int32_t kind_;
    std::vector<BukkenKindEntry> entries_;
};
