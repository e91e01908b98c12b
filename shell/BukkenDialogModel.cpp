/*
 * Holds the choices of the property dialog without widgets: which kinds may be picked, which one
 * is chosen, and the caption, name suggestions and answer that go with it. The constructor builds
 * the list of kinds from the requested kind, the format and the land flag, and chooses the
 * requested kind if it is in the list. After that chooseEntry() is the only method that changes
 * the state; the other methods read the chosen kind anew on each call, so they have to be asked
 * again after a choice.
 */
#include "shell/BukkenDialogModel.h"

#include "document/ItemRegistry.h"

// The chosen kind starts as the requested one and stays so if the list doesn't contain it. With
// kind 3 and land flag 1 the list holds land and perhaps kind 14, nothing is preselected, and
// kindText() is empty while nameCaption() still answers for kind 3.
BukkenDialogModel::BukkenDialogModel(std::int32_t requestedKind, std::int32_t format, std::int32_t landFlag,
                                     const QString& kind10Label)
    : requested_(requestedKind), format_(format), landFlag_(landFlag), kind10Label_(kind10Label),
      kind_(requestedKind)
{
    std::vector<std::int32_t> kinds;
    const bool shared = allowsSharedUse(format_);
    switch (requested_) {
    case 1:
        kinds = {1};
        break;
    case 4:
        kinds = {4};
        if (shared)
            kinds.push_back(14);
        break;
    case 14:
        // Where the format doesn't allow kind 14, the list stays empty.
        if (shared)
            kinds = {14};
        break;
    case 2: case 3: case 5: case 6: case 9: case 10: case 11: case 12: case 13: case 15:
        // Flag 1 offers land and, if allowed, kind 14; flag 2 land only; flag 3 kind 14 only. Any
        // other value gives the format's own list.
        if (landFlag_ == 1) {
            kinds = {2};
            if (shared)
                kinds.push_back(14);
        } else if (landFlag_ == 2) {
            kinds = {2};
        } else if (landFlag_ == 3) {
            if (shared)
                kinds = {14};
        } else {
            kinds = formatKinds();
        }
        break;
    default:
        break;
    }
    for (std::int32_t k : kinds)
        entries_.push_back(entry(k));
    const int first = initialEntry();
    if (first >= 0)
        chooseEntry(first);
}

bool BukkenDialogModel::allowsSharedUse(std::int32_t format)
{
    return format == 0 || format == 1 || format == 12 || format == 14;
}

// The order of each list is the order of the entries. Kind 14 is in none of them, so it is offered
// only through the requests 4 and 14 or the land flags 1 and 3.
std::vector<std::int32_t> BukkenDialogModel::formatKinds() const
{
    // land 2, building 3, unit 5, income 6, standard lot 9, outside the case 10,
    // comparison 11, condominium site 12, trees 13, outside the petition 15
    switch (format_) {
    case 1: case 9: case 15: case 18: return {2, 3, 10, 15, 9, 6};
    case 2: return {5, 12, 9};
    case 3: return {2, 5, 10, 15, 9};
    case 4: return {5, 12, 9, 11};
    case 5: return {2, 5, 10, 15, 9, 11};
    case 6: return {5, 12, 11};
    case 7: return {2, 5, 11};
    case 8: case 13: case 16: case 20: return {5, 12, 9, 6, 11};
    case 10: return {2, 10, 15, 9};
    case 11: return {2, 10, 15, 9, 13};
    case 17: return {2, 5, 10, 15, 9, 6, 11};
    default: return {2, 3, 10, 15, 9};
    }
}

BukkenKindEntry BukkenDialogModel::entry(std::int32_t kind) const
{
    static const struct {
        std::int32_t kind;
        const char* text;
        const char* picture;
    } table[] = {{1, "グループ", "ID_FOLDER"},   {2, "土地", "ID_TOTI"},        {3, "建物", "ID_TATE"},
                 {4, "附属建物", "ID_FUZOKU"},   {5, "マンション", "ID_MAN"},   {6, "収益", "ID_SHUEKI"},
                 {9, "標準画地", "ID_HYOJUN"},   {10, "", "ID_SIKITI"},         {11, "比準", "ID_HIJUN"},
                 {12, "ﾏﾝｼｮﾝ敷地", "ID_MAN_SIKITI"}, {13, "立木", "ID_RYUBOKU"}, {14, "工場供用物件", "ID_KYOYO"},
                 {15, "申立外", "ID_MOUSITATE"}};
    for (const auto& t : table) {
        if (t.kind == kind)
            return {kind, kind == 10 ? kind10Label_ : QString::fromUtf8(t.text), QString::fromLatin1(t.picture)};
    }
    // A kind outside the table keeps its number but has no text and no picture.
    return {kind, QString(), QString()};
}

int BukkenDialogModel::initialEntry() const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].kind == requested_)
            return int(i);
    return -1;
}

void BukkenDialogModel::chooseEntry(int index)
{
    // An index outside the list, such as -1 for no selection, leaves the earlier choice as it is.
    if (index >= 0 && index < int(entries_.size()))
        kind_ = entries_[std::size_t(index)].kind;
}

QString BukkenDialogModel::kindText() const
{
    // Looks only at the offered entries, so a chosen kind that isn't offered has no text.
    for (const BukkenKindEntry& e : entries_)
        if (e.kind == kind_)
            return e.text;
    return QString();
}

namespace {

QString nameCaptionOf(std::int32_t kind, bool landFlag)
{
    switch (kind) {
    case 1:
        return QStringLiteral("グループ名：(設定によっては印刷されます)");
    case 2: case 3: case 5:
        return landFlag ? QStringLiteral("枝番：([親物件番号]－[枝番]で印刷されます)")
                              : QStringLiteral("物件番号：(印刷されます)");
    case 4:
        return QStringLiteral("附属番号(附属建物の符号。印刷されます)");
    case 10: case 12: case 15:
        return QStringLiteral("土地の符号(印刷されます)");
    case 14:
        return QStringLiteral("工場供用物件番号(操作上の名称で印刷されません)");
    default:
        return QStringLiteral("名前：(操作上の名称で印刷されません)");
    }
}

}  // namespace

QString BukkenDialogModel::nameCaption() const
{
    return nameCaptionOf(kind_, landFlag_ != 0);
}

QStringList BukkenDialogModel::allNameCaptions()
{
    QStringList all;
    // One kind stands for each branch of nameCaptionOf(): 0 for the default, 2 also for 3 and 5,
    // 10 also for 12 and 15. A new branch there needs its kind here. The flag changes only the
    // caption of kind 2, so the result has seven texts.
    for (const std::int32_t kind : {0, 1, 2, 4, 10, 14})
        for (const bool landFlag : {false, true})
            if (!all.contains(nameCaptionOf(kind, landFlag)))
                all << nameCaptionOf(kind, landFlag);
    return all;
}

QStringList BukkenDialogModel::suggestions() const
{
    const QStringList numbers = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"),
                                 QStringLiteral("(１)"), QStringLiteral("(２)"), QStringLiteral("(３)")};
    switch (kind_) {
    case 1:
        return QStringLiteral("Ａ Ｂ Ｃ Ｄ Ｅ Ｆ Ｇ Ｈ Ｉ Ｊ").split(QLatin1Char(' '));
    case 2: case 3: case 5:
        return landFlag_ != 0 ? QStringLiteral("イ ロ ハ ニ ホ ヘ ト").split(QLatin1Char(' ')) : numbers;
    case 4:
        return QStringList{QStringLiteral("未登記①"), QStringLiteral("未登記②"), QStringLiteral("未登記③"),
                           QStringLiteral("未登記１"), QStringLiteral("未登記２"), QStringLiteral("未登記３")}
               + numbers;
    case 10: case 15:
        // Only the first three, the numbers without brackets.
        return numbers.mid(0, 3);
    case 14:
        return QStringList{QStringLiteral("供用１"), QStringLiteral("供用２"), QStringLiteral("供用３")} + numbers;
    default:
        return numbers;
    }
}

QString BukkenDialogModel::answer(const QString& name) const
{
    if (!CheckItemName(name))
        return QString();
    // The kind comes first and has no comma in it, so the first comma ends it: land named １ gives
    // "2,１". An empty answer means the name was refused.
    return QString::number(kind_) + QLatin1Char(',') + name;
}
