/*
 * Holds the tree of one report in memory and mirrors it in T_TREE. open connects, load builds the
 * nodes from the rows, and the commands change the nodes and call saveTree, which writes the
 * property rows in one transaction; when it raises, the command puts its nodes back. A property's
 * key is "$" and its row's code. Steps and the navigation node live only in memory, a step's key
 * being its number and its parent's key. A node pointer dies when its node is removed or a load
 * replaces the tree, so keep keys rather than pointers across those.
 */
#include "shell/PropertyTreeModel.h"

#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "db/TableSchema.h"
#include "document/BukkenDelete.h"
#include "document/ItemRegistry.h"
#include "document/ProjectDB.h"
#include "document/RecordSql.h"
#include "document/Touten.h"
#include "document/TreeQueries.h"
#include "platform/dao/ReadTransaction.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/vb/VbError.h"
#include "records/ClsTOption.h"
#include "records/ClsTTree.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

namespace {

const QString kNaviKey = QStringLiteral("$NAVI");
const QString kReportImage = QStringLiteral("ID_HYOKA");
const QString kGroupImage = QStringLiteral("ID_FOLDER");
const QString kLandImage = QStringLiteral("ID_TOTI");
const QString kBuildingImage = QStringLiteral("ID_TATE");
const QString kAnnexImage = QStringLiteral("ID_FUZOKU");
const QString kUnitImage = QStringLiteral("ID_MAN");
const QString kSharedImage = QStringLiteral("ID_KYOYO");
const QString kStepImage = QStringLiteral("ID_STEP");
const QString kNaviImage = QStringLiteral("ID_NAVI");
const QString kColon = QStringLiteral("：");

// Maps the stored F_BUKKEN_TYPE to the image and back. Codes 7 and 8 have no entry, so imageOfKind
// gives an empty string for them. Steps and the navigation have no code: ImageToKind gives 0 for
// them, the same as for the report.
const struct {
    std::int32_t kind;
    const char* image;
} kKindImages[] = {{0, "ID_HYOKA"},  {1, "ID_FOLDER"}, {2, "ID_TOTI"},      {3, "ID_TATE"},     {4, "ID_FUZOKU"},
                   {5, "ID_MAN"},    {6, "ID_SHUEKI"}, {9, "ID_HYOJUN"},    {10, "ID_SIKITI"},  {11, "ID_HIJUN"},
                   {12, "ID_MAN_SIKITI"}, {13, "ID_RYUBOKU"}, {14, "ID_KYOYO"}, {15, "ID_MOUSITATE"}};

// Report formats whose groups describe the whole building first (STEP5).
bool hasBuildingStep(std::int32_t format)
{
    return (format >= 2 && format <= 8) || format == 13 || format == 16 || format == 17 || format == 20;
}

// Step 6 of the group "$12" is "STEP6$12". The number must stay one digit, because GetNodeFormName
// reads the step from the first five characters.
QString stepKey(int n, const PropertyNode* parent)
{
    return QStringLiteral("STEP%1").arg(n) + parent->key;
}

// The screen of STEP6 by the group's report format.
QString valueScreen(std::int32_t format, bool hasShared)
{
    // `hasShared` changes the screen only for formats 1, 12 and 14 and for those that fall to the
    // default.
    switch (format) {
    case 1: return hasShared ? QStringLiteral("frmH221") : QStringLiteral("frmH22");
    case 2: return QStringLiteral("frmH23");
    case 3: return QStringLiteral("frmH24");
    case 4: return QStringLiteral("frmH25");
    case 5: return QStringLiteral("frmH26");
    case 6: return QStringLiteral("frmH27");
    case 7: return QStringLiteral("frmH28");
    case 8: return QStringLiteral("frmH291");
    case 9: return QStringLiteral("frmH292");
    case 10: return QStringLiteral("frmH293");
    case 11: return QStringLiteral("frmH294");
    case 12:
    case 14: return hasShared ? QStringLiteral("frmH298") : QStringLiteral("frmH295");
    case 13:
    case 16: return QStringLiteral("frmH296");
    case 15: return QStringLiteral("frmH297");
    case 17: return QStringLiteral("frmH299");
    case 18: return QStringLiteral("frmH216");
    case 19: return QStringLiteral("frmH217");
    case 20: return QStringLiteral("frmH218");
    default: return hasShared ? QStringLiteral("frmH211") : QStringLiteral("frmH21");
    }
}

}  // namespace

// A top-level node gives -1 although it has a place in the top list; indexIn with siblingsOf finds
// that place.
int PropertyNode::indexInParent() const
{
    if (!parent)
        return -1;
    for (std::size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this)
            return int(i);
    return -1;
}

PropertyTreeModel::PropertyTreeModel() = default;
PropertyTreeModel::~PropertyTreeModel() { close(); }

// Closes what was open first, so a failed open leaves no report and no nodes. The tree stays empty
// until load is called.
bool PropertyTreeModel::open(const QString& folder, std::int32_t report)
{
    close();
    if (!OpenProjectDB(db_, folder, QStringLiteral("H"), true))
        return false;
    folder_ = folder;
    report_ = report;
    SetTotenConvOn(IsTotenConv(db_, report_));
    return true;
}

void PropertyTreeModel::close()
{
    clear();
    CloseDB(db_);
    report_ = 0;
}

bool PropertyTreeModel::isOpen() const { return db_.isOpen(); }

// Acts only on a connection that was open and has been lost, and uses the folder kept by open. The
// nodes and the report stay as they are; nothing is loaded again here.
void PropertyTreeModel::reconnect()
{
    if (!db_.isOpen() || !db_.isLost())
        return;
    CloseDB(db_);
    OpenProjectDB(db_, folder_, QStringLiteral("H"), false);
}

// Loads again only when the database's change generation differs from the one the last load noted,
// then compares the old and new trees. True means the tree now shown is a new one and pointers to
// the old nodes are dead. On false, or when the load raises, the old node objects are still the
// ones in the tree.
bool PropertyTreeModel::readAgainIfChangedElsewhere()
{
    if (report_ == 0 || !db_.isOpen())
        return false;
    {
        // The inner scope ends this read transaction before load begins its own.
        const dao::ReadTransaction read(db_);
        db_.compareMark();
        if (db_.changeGeneration() == readGeneration_)
            return false;
    }
    // One text per node, in tree order. `bold` is left out on purpose: a change of emphasis alone
    // does not make another tree and is carried over below.
    const auto shown = [this] {
        QStringList rows;
        for (const PropertyNode* n : nodesInTreeOrder())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(n->key, n->parent ? n->parent->key : QString(), n->text, n->image)
                        .arg(n->checked ? 1 : 0);
        return rows;
    };
    const QStringList before = shown();
    const std::uint64_t readBefore = readGeneration_;
    // Only the owning pointers move, not the nodes, so addresses held by callers are valid again
    // once `kept` is put back.
    std::vector<std::unique_ptr<PropertyNode>> kept = std::move(top_);
    top_.clear();
    try {
        load();
    } catch (...) {
        // A tree half read is never written back: the one shown stays, and
        // the next command compares again.
        top_ = std::move(kept);
        readGeneration_ = readBefore;
        throw;
    }
    // Leaving here frees `kept`, and with it the nodes shown before.
    if (shown() != before)
        return true;
    // The same tree: the nodes callers hold stay the ones shown, with what
    // the other machine's settings made of their emphasis.
    QList<bool> bold;
    for (const PropertyNode* n : nodesInTreeOrder())
        bold << n->bold;
    top_ = std::move(kept);
    // Pairing by position is enough: both trees have just been found to hold the same keys in the
    // same order.
    qsizetype i = 0;
    for (PropertyNode* n : nodesInTreeOrder())
        n->bold = bold.value(i++, n->bold);
    // readGeneration_ keeps the value load gave it, so the same change does not cause another load
    // at the next call.
    return false;
}

void PropertyTreeModel::clear() { top_.clear(); }

// Changes memory only. A null parent means the top list. The tree owns the node, and the returned
// pointer survives later insertions because the list holds pointers, not nodes.
PropertyNode* PropertyTreeModel::addChild(PropertyNode* parent, int at, const QString& key, const QString& text,
                                          const QString& image)
{
    auto n = std::make_unique<PropertyNode>();
    n->key = key;
    n->text = text;
    n->image = image;
    n->parent = parent;
    PropertyNode* raw = n.get();
    auto& list = parent ? parent->children : top_;
    // A negative place, or one past the end, appends.
    if (at < 0 || at > int(list.size()))
        at = int(list.size());
    list.insert(list.begin() + at, std::move(n));
    return raw;
}

// load calls this twice per group, for the head before the group's properties and for the tail
// after them; addNode asks for both at once. A group of format 10 thus reads STEP4, its
// properties, STEP6, STEP7, STEP9, and one of format 2 has STEP5 after STEP4 and no STEP9.
void PropertyTreeModel::addGroupSteps(PropertyNode* group, std::int32_t format, bool head, bool tail)
{
    if (head) {
        addChild(group, -1, stepKey(4, group), QStringLiteral("土地の概況"), kStepImage);
        if (hasBuildingStep(format))
            addChild(group, -1, stepKey(5, group), QStringLiteral("一棟建物の概況"), kStepImage);
    }
    if (tail) {
        addChild(group, -1, stepKey(6, group), QStringLiteral("評価額算出"), kStepImage);
        addChild(group, -1, stepKey(7, group), QStringLiteral("参考資料"), kStepImage);
        if (format == 10)
            addChild(group, -1, stepKey(9, group), QStringLiteral("賃貸借態様"), kStepImage);
    }
}

// Builds the whole tree from the report's rows in one read transaction. Rows come in F_ROW order
// and a parent must come before its children, because `byCode` knows only the rows already passed;
// otherwise error 35601 is raised with the tree half built. Without an open report the navigation
// node is all there is.
void PropertyTreeModel::load()
{
    clear();
    addChild(nullptr, -1, kNaviKey, QStringLiteral("ナビゲーション"), kNaviImage);
    if (report_ == 0 || !db_.isOpen())
        return;
    const dao::ReadTransaction read(db_);
    // What another machine saved before this read is no change after it.
    db_.compareMark();
    readGeneration_ = db_.changeGeneration();
    const QString reportName = GetPropKey(db_, report_);

    // The properties whose first option row has F_SAIYO_CHK set; they are shown bold, as the
    // report always is.
    QSet<std::int32_t> adopted;
    {
        static constexpr RecordSql<ClsTOption> sql(
            "SELECT F_BUKKEN_CODE FROM T_OPTION WHERE F_LINK_CODE = ? AND F_ROW = 1 AND F_SAIYO_CHK <> 0");
        for (dao::Recordset rs = db_.openSnapshot(sql, {vb::Variant(report_)}); !rs.eof(); rs.moveNext())
            adopted.insert(CnvLngVal(rs.value(0)));
    }

    QHash<std::int32_t, QString> labels;
    // Keeps each group's format until the closing steps can be added after the last row.
    QHash<const PropertyNode*, std::int32_t> formats;
    QHash<std::int32_t, PropertyNode*> byCode;
    PropertyNode* reportNode = nullptr;
    static constexpr RecordSql<ClsTTree> sql(
        "SELECT F_CODE, F_PARENT_NO, F_HYOKA_CHK, F_BUKKEN_TYPE, F_TITLE, F_SHOSIKI_TYPE FROM T_TREE "
        "WHERE F_LINK_CODE = ? ORDER BY F_ROW");
    for (dao::Recordset rs = db_.openSnapshot(sql, {vb::Variant(report_)}); !rs.eof(); rs.moveNext()) {
        const std::int32_t code = CnvLngVal(rs.value(0)), parent = CnvLngVal(rs.value(1)),
                           kind = CnvLngVal(rs.value(3)), format = CnvLngVal(rs.value(5));
        const QString key = QStringLiteral("$%1").arg(code), title = CnvStrVal(rs.value(4));
        PropertyNode* n = nullptr;
        // A parent of -1 marks the report's own row. It stands at the top beside the navigation,
        // and its text begins with the report's name instead of a kind label.
        if (parent == -1) {
            n = addChild(nullptr, -1, key, reportName + kColon + title, kReportImage);
            addChild(n, -1, stepKey(1, n), QStringLiteral("表紙"), kStepImage);
            addChild(n, -1, stepKey(3, n), QStringLiteral("目的物件"), kStepImage);
            reportNode = n;
        } else {
            PropertyNode* p = byCode.value(parent);
            if (!p)
                throw vb::VbError(35601, QStringLiteral("Element not found"));
            // The label depends only on the kind within a report, so it is fetched once per kind
            // and not once per row.
            if (!labels.contains(kind))
                labels.insert(kind, GetBukkenKindLabel(db_, report_, kind));
            n = addChild(p, -1, key, labels.value(kind) + kColon + title, imageOfKind(kind));
            if (kind == 1) {
                formats.insert(n, format);
                addGroupSteps(n, format, true, false);
            }
        }
        byCode.insert(code, n);
        n->checked = CnvNumVal(rs.value(2)) != 0;
        n->bold = parent == -1 || adopted.contains(code);
        n->expanded = true;
    }
    if (!reportNode)
        return;
    // All properties are in place now, so the closing steps land behind them. Adding them earlier
    // would put later properties after STEP7.
    for (const auto& child : reportNode->children)
        if (child->image == kGroupImage)
            addGroupSteps(child.get(), formats.value(child.get()), false, true);
    addChild(reportNode, -1, stepKey(8, reportNode), QStringLiteral("評価額"), kStepImage);
}

// A parent comes before its children, and siblings in their list order. saveTree numbers F_ROW by
// this walk, which is what lets load find each parent before its children.
std::vector<PropertyNode*> PropertyTreeModel::nodesInTreeOrder() const
{
    std::vector<PropertyNode*> out;
    const std::function<void(PropertyNode*)> walk = [&](PropertyNode* n) {
        out.push_back(n);
        for (const auto& c : n->children)
            walk(c.get());
    };
    for (const auto& n : top_)
        walk(n.get());
    return out;
}

int PropertyTreeModel::nodeCount() const { return int(nodesInTreeOrder().size()); }

// Walks the whole tree on each call. An empty key finds nothing, as a node just inserted has an
// empty key until saveTree gives it one.
PropertyNode* PropertyTreeModel::find(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    for (PropertyNode* n : nodesInTreeOrder())
        if (n->key == key)
            return n;
    return nullptr;
}

PropertyNode* PropertyTreeModel::reportNode() const
{
    for (const auto& n : top_)
        if (n->image == kReportImage)
            return n.get();
    return nullptr;
}

QString PropertyTreeModel::imageOfKind(std::int32_t kind)
{
    for (const auto& k : kKindImages)
        if (k.kind == kind)
            return QString::fromLatin1(k.image);
    return QString();
}

std::int32_t PropertyTreeModel::ImageToKind(const QString& image)
{
    for (const auto& k : kKindImages)
        if (image == QLatin1String(k.image))
            return k.kind;
    return 0;
}

// A step answers for its parent: "STEP6$12" under "$12" gives 12. A null node, an empty key and
// the navigation's "$NAVI", which is no number, give 0.
std::int32_t PropertyTreeModel::GetNodeBukkenCode(const PropertyNode* node)
{
    if (!node)
        return 0;
    const QString key = isStepKey(node->key) && node->parent ? node->parent->key : node->key;
    return key.mid(1).toInt();
}

// The search starts at the node itself, so a group gives itself. The report, the navigation and
// the report's own steps give nullptr.
PropertyNode* PropertyTreeModel::groupOf(const PropertyNode* node)
{
    for (const PropertyNode* n = node; n; n = n->parent)
        if (n->image == kGroupImage)
            return const_cast<PropertyNode*>(n);
    return nullptr;
}

// Reads the format from the database at each call; -1 when the node lies in no group.
std::int32_t PropertyTreeModel::groupFormat(const PropertyNode* node)
{
    const PropertyNode* group = groupOf(node);
    return group ? GetShosikiType(db_, GetNodeBukkenCode(group)) : -1;
}

// Most images have one fixed screen, and an unknown image gets the navigation's. Steps go by their
// number, and STEP6 also by the group's stored format and by whether the group has a property of
// kind 14. For format 12 that is frmH298 with one and frmH295 without.
QString PropertyTreeModel::GetNodeFormName(const PropertyNode* node)
{
    if (!node)
        return QString();
    static const QHash<QString, QString> byImage = {
        {"ID_NAVI", "frmH00"},      {"ID_HYOKA", "frmH13"},     {"ID_FOLDER", "frmH01"}, {"ID_TOTI", "frmH30"},
        {"ID_SIKITI", "frmH32"},    {"ID_MOUSITATE", "frmH32"}, {"ID_MAN_SIKITI", "frmH33"}, {"ID_TATE", "frmH40"},
        {"ID_FUZOKU", "frmH50"},    {"ID_KYOYO", "frmH42"},     {"ID_MAN", "frmH60"},    {"ID_SHUEKI", "frmH70"},
        {"ID_HYOJUN", "frmH80"},    {"ID_RYUBOKU", "frmH34"},   {"ID_HIJUN", "frmH90"},
    };
    if (node->image != kStepImage)
        return byImage.value(node->image, QStringLiteral("frmH00"));
    const QString step = node->key.left(5);
    static const QHash<QString, QString> bySteps = {{"STEP1", "frmH10"}, {"STEP3", "frmH11"}, {"STEP4", "frmH20"},
                                                    {"STEP5", "frmH201"}, {"STEP7", "frmH14"}, {"STEP8", "frmH12"},
                                                    {"STEP9", "frmH15"}};
    if (step != QLatin1String("STEP6"))
        return bySteps.value(step);
    const std::int32_t group = GetNodeBukkenCode(node);
    const bool hasShared = CountBukken(db_, group, 14, QString(), report_) > 0;
    return valueScreen(GetShosikiType(db_, group), hasShared);
}

std::vector<std::unique_ptr<PropertyNode>>& PropertyTreeModel::siblingsOf(const PropertyNode* node)
{
    return node->parent ? node->parent->children : top_;
}

const std::vector<std::unique_ptr<PropertyNode>>& PropertyTreeModel::siblingsOf(const PropertyNode* node) const
{
    return node->parent ? node->parent->children : top_;
}

namespace {

int indexIn(const std::vector<std::unique_ptr<PropertyNode>>& list, const PropertyNode* node)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == node)
            return int(i);
    return -1;
}

}  // namespace

// Takes the first child, else the next sibling, else the parent's next sibling, else the node
// itself. From a group's last step this leads to the next group, or to STEP8 after the last group.
// Only one level is climbed; an unknown key gives nullptr.
PropertyNode* PropertyTreeModel::nextStepNode(const QString& key) const
{
    PropertyNode* n = find(key);
    if (!n)
        return nullptr;
    if (!n->children.empty())
        return n->children.front().get();
    const auto& siblings = siblingsOf(n);
    const int i = indexIn(siblings, n);
    if (i + 1 < int(siblings.size()))
        return siblings[std::size_t(i + 1)].get();
    if (PropertyNode* p = n->parent) {
        const auto& up = siblingsOf(p);
        const int j = indexIn(up, p);
        if (j + 1 < int(up.size()))
            return up[std::size_t(j + 1)].get();
    }
    return n;
}

// Takes the last child of the previous sibling, or that sibling when it has none; a first child
// goes to its parent, and the first top node to itself. From STEP8 this leads to the last step of
// the last group. It goes down one level only.
PropertyNode* PropertyTreeModel::prevStepNode(const QString& key) const
{
    PropertyNode* n = find(key);
    if (!n)
        return nullptr;
    const auto& siblings = siblingsOf(n);
    const int i = indexIn(siblings, n);
    if (i > 0) {
        PropertyNode* prev = siblings[std::size_t(i - 1)].get();
        return prev->children.empty() ? prev : prev->children.back().get();
    }
    return n->parent ? n->parent : n;
}

// False leaves `state` untouched, for a null node or an image not in the table. All flags but up
// and down come from the table; those two depend on the neighbours.
bool PropertyTreeModel::menuState(const PropertyNode* node, PropertyMenuState& state)
{
    if (!node)
        return false;
    // add, delete, rename, settings, open, copy, paste, recalculate
    static const QHash<QString, QString> table = {
        {"ID_HYOKA", "10011011"},  {"ID_FOLDER", "11111111"},    {"ID_TOTI", "11111111"},   {"ID_TATE", "11111111"},
        {"ID_FUZOKU", "11111101"}, {"ID_KYOYO", "01111101"},     {"ID_MAN", "11111111"},    {"ID_SHUEKI", "01111101"},
        {"ID_HYOJUN", "01111101"}, {"ID_RYUBOKU", "01111101"},   {"ID_SIKITI", "01111101"}, {"ID_MOUSITATE", "01111101"},
        {"ID_MAN_SIKITI", "01111101"}, {"ID_HIJUN", "01111101"}, {"ID_STEP", "00001101"},   {"ID_NAVI", "00001000"},
    };
    const auto it = table.find(node->image);
    if (it == table.end())
        return false;
    const QString& f = it.value();
    // For the report, "10011011" allows add, settings, open, paste and recalculate, and bars
    // delete, rename and copy.
    state.add = f[0] == '1';
    state.del = f[1] == '1';
    state.rename = f[2] == '1';
    state.option = f[3] == '1';
    state.open = f[4] == '1';
    state.copy = f[5] == '1';
    state.paste = f[6] == '1';
    state.recalc = f[7] == '1';
    const bool fixed = node->image == kReportImage || node->image == kNaviImage || node->image == kStepImage;
    state.up = false;
    state.down = false;
    if (!fixed) {
        static const std::vector<std::unique_ptr<PropertyNode>> none;
        const auto& siblings = node->parent ? node->parent->children : none;
        const int i = indexIn(siblings, node);
        // A step next to the node blocks the move. This keeps properties between a group's opening
        // and closing steps, and groups between STEP3 and STEP8.
        state.up = i > 0 && siblings[std::size_t(i - 1)]->image != kStepImage;
        state.down = i >= 0 && i + 1 < int(siblings.size()) && siblings[std::size_t(i + 1)]->image != kStepImage;
    }
    return true;
}

// Works out what the add dialog needs and changes nothing. A filled `refusal` means nothing can be
// added here, and the other fields then keep their defaults.
PropertyAddPlan PropertyTreeModel::planAdd(const PropertyNode* selected)
{
    PropertyAddPlan plan;
    if (!selected) {
        plan.refusal = QStringLiteral("物件ｴｸｽﾌﾟﾛｰﾗから追加したい位置を選択してください。");
        return plan;
    }
    const QString& image = selected->image;
    if (image == kReportImage) {
        plan.onReport = true;
        plan.dialogKind = 1;
        // The report lies in no group, so this is the value groupFormat would give.
        plan.format = -1;
        return plan;
    }
    if (image == kGroupImage) {
        plan.dialogKind = 2;
    } else if (image == kLandImage) {
        plan.dialogKind = 2;
        // A land without children gives 3 when it lies under another land, else 1. One with
        // children follows its first child: a land gives 2, an ID_KYOYO node 3, anything else 1.
        if (selected->children.empty()) {
            plan.landFlag = selected->parent && selected->parent->image == kLandImage ? 3 : 1;
        } else {
            const QString& first = selected->children.front()->image;
            plan.landFlag = first == kLandImage ? 2 : first == kSharedImage ? 3 : 1;
        }
    } else if (image == kBuildingImage || image == kUnitImage) {
        plan.dialogKind = 4;
    } else if (image == kAnnexImage) {
        plan.dialogKind = 14;
    } else {
        plan.refusal = QStringLiteral("ここでは追加できません。");
        return plan;
    }
    plan.format = groupFormat(selected);
    return plan;
}

// The answer is "kind,name", cut at the first comma only, so "2,A,B" adds kind 2 named "A,B".
// Gives nullptr without a selection, without a comma, or on a node that takes no children. A
// failed save raises out of insertNode, which has then taken the node out again.
PropertyNode* PropertyTreeModel::addNode(PropertyNode* selected, const QString& answer)
{
    const int comma = answer.indexOf(QLatin1Char(','));
    if (!selected || answer.isEmpty() || comma < 0)
        return nullptr;
    const std::int32_t kind = answer.left(comma).toInt();
    const QString name = answer.mid(comma + 1);
    const QString& image = selected->image;
    PropertyNode* n = nullptr;
    if (image == kReportImage) {
        // Before the report's value step, which stays its last child.
        const PropertyNode* step8 = find(stepKey(8, selected));
        n = insertNode(selected, step8 ? step8->indexInParent() : -1, kGroupImage,
                       QStringLiteral("グループ") + kColon + name);
    } else if (image == kGroupImage) {
        // Taking STEP6's place puts the new property after the existing ones and before the
        // closing steps.
        const PropertyNode* step6 = find(stepKey(6, selected));
        n = insertNode(selected, step6 ? step6->indexInParent() : -1, imageOfKind(kind),
                       GetBukkenKindLabel(db_, report_, kind) + kColon + name);
    } else if (image == kLandImage || image == kBuildingImage || image == kUnitImage) {
        // Kind 14 gives an ID_KYOYO node under any of the three. With any other kind the selected
        // node decides: a land gets a land, a building or unit an ID_FUZOKU node. The label still
        // comes from the kind.
        const QString childImage = kind == 14 ? kSharedImage : image == kLandImage ? kLandImage : kAnnexImage;
        n = insertNode(selected, -1, childImage, GetBukkenKindLabel(db_, report_, kind) + kColon + name);
    } else if (image == kAnnexImage) {
        n = insertNode(selected, -1, kSharedImage, QStringLiteral("供用") + kColon + name);
    } else {
        return nullptr;
    }
    // The steps of a new group carry its key, which the write-back gave it.
    if (n->image == kGroupImage)
        addGroupSteps(n, GetShosikiType(db_, GetNodeBukkenCode(n)), true, true);
    return n;
}

// Adds a checked node and saves the tree at once, so that the node returns with the key its data
// is to be stored under. When the save raises, the node is taken out again and the error goes on
// to the caller.
PropertyNode* PropertyTreeModel::insertNode(PropertyNode* parent, int at, const QString& image, const QString& text)
{
    if (!parent)
        return nullptr;
    // The empty key tells saveTree to make a new row.
    PropertyNode* n = addChild(parent, at, QString(), text, image);
    n->checked = true;
    n->expanded = true;
    try {
        saveTree();
    } catch (...) {
        removeNode(n);
        throw;
    }
    return n;
}

// Takes the node out of memory only. Its row must be undone by the caller's own transaction, as a
// failed paste does.
void PropertyTreeModel::dropNode(PropertyNode* node)
{
    if (node)
        removeNode(node);
}

PropertyRenamePlan PropertyTreeModel::planRename(const PropertyNode* node) const
{
    PropertyRenamePlan plan;
    if (!node || node->image == kReportImage || node->image == kNaviImage) {
        plan.refusal = QStringLiteral("編集できません。");
        return plan;
    }
    plan.kind = ImageToKind(node->image);
    const int colon = node->text.indexOf(kColon);
    // The title is what follows the first full-width colon: "土地：A" gives "A", and a text without a
    // colon gives an empty title.
    plan.title = colon < 0 ? QString() : node->text.mid(colon + 1);
    plan.landFlag = node->image == kLandImage && node->parent && node->parent->image == kLandImage ? -1 : 0;
    return plan;
}

// Replaces only the part after the first colon, so "土地：A" renamed to "B" becomes "土地：B". An empty
// name changes nothing, and a failed save puts the old text back.
void PropertyTreeModel::rename(PropertyNode* node, const QString& name)
{
    if (!node || name.isEmpty())
        return;
    const QString old = node->text;
    const int colon = node->text.indexOf(kColon);
    node->text = (colon < 0 ? QString() : node->text.left(colon + 1)) + name;
    try {
        saveTree();
    } catch (...) {
        node->text = old;
        throw;
    }
}

bool PropertyTreeModel::canMove(const PropertyNode* node, bool up) const
{
    PropertyMenuState state;
    return menuState(node, state) && (up ? state.up : state.down);
}

// Swaps the node with its neighbour, the children of both going along, and saves the new F_ROW
// numbers. canMove has made sure that the neighbour exists and is no step, so `j` is within the
// list.
bool PropertyTreeModel::move(PropertyNode* node, bool up)
{
    if (!canMove(node, up))
        return false;
    auto& siblings = siblingsOf(node);
    const int i = indexIn(siblings, node), j = up ? i - 1 : i + 1;
    std::swap(siblings[std::size_t(i)], siblings[std::size_t(j)]);
    try {
        saveTree();
    } catch (...) {
        std::swap(siblings[std::size_t(i)], siblings[std::size_t(j)]);
        throw;
    }
    return true;
}

QString PropertyTreeModel::deleteRefusal(const PropertyNode* node)
{
    // Whatever state the button shows, a node its state keeps from deletion stays.
    PropertyMenuState state;
    if (!menuState(node, state) || !state.del)
        return QStringLiteral("削除できません。");
    return QString();
}

// Frees the node with everything under it, so the pointer is dead afterwards. The node must be in
// the tree, as its index is used unchecked.
void PropertyTreeModel::removeNode(PropertyNode* node)
{
    auto& siblings = siblingsOf(node);
    siblings.erase(siblings.begin() + indexIn(siblings, node));
}

// Removes the children first, each by a call with a transaction of its own, then the node itself.
// When the node's own deletion raises, the node stays, but children already removed are not
// brought back.
void PropertyTreeModel::deleteSubtree(PropertyNode* node)
{
    if (!node)
        return;
    // Each call takes the last child off this list, so the loop asks for the last one afresh until
    // none is left.
    while (!node->children.empty())
        deleteSubtree(node->children.back().get());
    dao::Transaction tx(db_);
    // Read before the node's data goes: a deleted item leaves its unit.
    const UnitMachinery::Units before = UnitMachinery::Read(db_, report_);
    // A step's code is its parent's, so without this test removing a group's step would delete the
    // data of the group. A raise here needs no repair, as the node is still in its list.
    if (node->image != kStepImage && node->image != kReportImage)
        DeleteBukken(db_, report_, GetNodeBukkenCode(node), ImageToKind(node->image));
    auto& siblings = siblingsOf(node);
    const int at = indexIn(siblings, node);
    // The node leaves the list but stays owned here, so that it can go back to the same place with
    // its address unchanged. saveTree then writes only the nodes that remain.
    std::unique_ptr<PropertyNode> removed = std::move(siblings[std::size_t(at)]);
    siblings.erase(siblings.begin() + at);
    try {
        // saveTree must be given the units read above; its own reading would come after the
        // deletion.
        saveTree(&before);
        tx.commit();
    } catch (...) {
        // Nothing was deleted: the node stays where it was.
        siblings.insert(siblings.begin() + at, std::move(removed));
        throw;
    }
}

// Unchecking clears the whole subtree, while checking sets this node alone. The report cannot be
// unchecked: it is set back to checked and false is returned without a save.
bool PropertyTreeModel::setChecked(PropertyNode* node, bool checked)
{
    if (!node)
        return false;
    if (!checked && node->image == kReportImage) {
        node->checked = true;
        return false;
    }
    std::vector<std::pair<PropertyNode*, bool>> before;
    const std::function<void(PropertyNode*)> uncheck = [&](PropertyNode* n) {
        before.emplace_back(n, n->checked);
        n->checked = false;
        for (const auto& c : n->children)
            uncheck(c.get());
    };
    // The node itself is noted here, and `uncheck` notes those below before it clears them, so a
    // failed save can restore each one.
    before.emplace_back(node, node->checked);
    node->checked = checked;
    if (!checked)
        for (const auto& c : node->children)
            uncheck(c.get());
    try {
        saveTree();
    } catch (...) {
        for (const auto& [n, was] : before)
            n->checked = was;
        throw;
    }
    return true;
}

// Asks for one node what load asks for all when it sets `bold`: whether the first option row has
// F_SAIYO_CHK set. A missing row counts as no, and a step is answered for its parent.
bool PropertyTreeModel::hasOwnSettings(const PropertyNode* node)
{
    if (!node)
        return false;
    if (node->image == kReportImage)
        return true;
    static constexpr RecordSql<ClsTOption> sql(
        "SELECT F_SAIYO_CHK FROM T_OPTION WHERE F_LINK_CODE = ? AND F_BUKKEN_CODE = ? AND F_ROW = 1");
    dao::Recordset rs = db_.openSnapshot(sql, {vb::Variant(report_), vb::Variant(GetNodeBukkenCode(node))});
    return !rs.eof() && CnvNumVal(rs.value(0)) != 0;
}

void PropertyTreeModel::saveTree()
{
    saveTree(nullptr);
}

// Writes each property node to its row, then settles the units and marks the report as updated,
// all in one transaction that a caller's may surround. Rows are added or updated, never removed
// here. `before` gives the units as they stood before the caller's change; null has them read at
// the start. Without an open report nothing is done.
void PropertyTreeModel::saveTree(const UnitMachinery::Units* before)
{
    if (report_ == 0 || !db_.isOpen())
        return;
    const std::vector<PropertyNode*> order = nodesInTreeOrder();
    QHash<const PropertyNode*, std::int32_t> position;
    // Steps and the navigation take numbers too, though they are not stored. The navigation is 1,
    // the report 2, STEP1 and STEP3 are 3 and 4, and the first group is 5. load needs only the
    // order, so the gaps do no harm.
    for (std::size_t i = 0; i < order.size(); ++i)
        position.insert(order[i], std::int32_t(i + 1));

    std::vector<PropertyNode*> keyed;  // nodes that get their first key here
    try {
        dao::Transaction tx(db_);
        const UnitMachinery::Units units = before ? *before : UnitMachinery::Read(db_, report_);
        dao::Recordset rs = db_.openTable(QStringLiteral("T_TREE"));
        rs.setIndex(QString::fromLatin1(schema::kPrimaryIndex));
        ClsTTree rec;
        // Parents come first, so a new parent already has its code when its children store it.
        for (PropertyNode* n : order) {
            if (n->image == kNaviImage || n->image == kStepImage)
                continue;
            bool found = false;
            if (!n->key.isEmpty()) {
                rs.seek(QStringLiteral("="), {vb::Variant(GetNodeBukkenCode(n))});
                found = !rs.noMatch();
            }
            if (found) {
                // The row is read into the record first, so columns not set below, such as a
                // group's F_SHOSIKI_TYPE, are written back as they were.
                rec.RsToObj(rs);
                rs.edit();
            } else {
                const std::int32_t code = GetNextCode(rs);
                rec.Clear();
                rec.COLDATA(ClsTTree::col("F_CODE"), vb::Variant(code));
                // Set at once, because GetNodeBukkenCode reads the code from the key for this
                // node's children.
                n->key = QStringLiteral("$%1").arg(code);
                keyed.push_back(n);
                rs.addNew();
            }
            const PropertyNode* p = n->parent;
            // The report's -1 is what load recognises its row by.
            const std::int32_t parentCode = p ? GetNodeBukkenCode(p) : -1;
            // The group number is the parent's code unless the node lies deeper. With group 2,
            // building 5, ID_FUZOKU node 7 and ID_KYOYO node 9 nested in that order, the parents
            // are 2, 5 and 7 for the last three, and the group number is 2 for each of them. The
            // group's own row holds the report's code.
            std::int32_t groupNo = parentCode;
            if (n->image == kAnnexImage && p && p->parent)
                groupNo = GetNodeBukkenCode(p->parent);
            else if (n->image == kSharedImage)
                groupNo = GetNodeBukkenCode(groupOf(n));
            else if (n->image == kLandImage && p && p->image == kLandImage && p->parent)
                groupNo = GetNodeBukkenCode(p->parent);

            // For a land: 2 under another land, 1 with lands under it, 0 when alone. Buildings and
            // units have 0, all other kinds -1.
            std::int16_t totiType = -1;
            if (n->image == kLandImage) {
                bool landChild = false;
                for (const auto& c : n->children)
                    landChild = landChild || c->image == kLandImage;
                totiType = p && p->image == kLandImage ? 2 : landChild ? 1 : 0;
            } else if (n->image == kBuildingImage || n->image == kUnitImage) {
                totiType = 0;
            }
            // A group counts only its lands, buildings and units: STEP4, two lands, a building,
            // STEP6 and STEP7 give 3. Other nodes count all direct children, so the report's steps
            // are in its count.
            std::int32_t children = std::int32_t(n->children.size());
            if (n->image == kGroupImage) {
                children = 0;
                for (const auto& c : n->children)
                    if (c->image == kLandImage || c->image == kBuildingImage || c->image == kUnitImage)
                        ++children;
            }
            QString title;
            if (n->image == kReportImage) {
                const QString name = GetPropKey(db_, report_);
                // The name may itself hold the colon, so it is cut off as a whole: with the name
                // "A：B", the text "A：B：T" gives "T". If the text no longer begins with the current
                // name, the part after the first colon is taken.
                title = n->text.startsWith(name + kColon) ? n->text.mid(name.size() + 1) : n->text.section(kColon, 1);
            } else {
                const int colon = n->text.indexOf(kColon);
                title = colon < 0 ? QString() : n->text.mid(colon + 1);
            }
            rec.COLDATA(ClsTTree::col("F_LINK_CODE"), vb::Variant(report_));
            rec.COLDATA(ClsTTree::col("F_BUKKEN_TYPE"), vb::Variant(std::int16_t(ImageToKind(n->image))));
            rec.COLDATA(ClsTTree::col("F_ROW"), vb::Variant(position.value(n)));
            rec.COLDATA(ClsTTree::col("F_TITLE"), vb::Variant(title));
            rec.COLDATA(ClsTTree::col("F_PARENT_NO"), vb::Variant(parentCode));
            rec.COLDATA(ClsTTree::col("F_GROUP_NO"), vb::Variant(groupNo));
            rec.COLDATA(ClsTTree::col("F_HYOKA_CHK"), vb::Variant(std::int16_t(n->checked ? 1 : 0)));
            rec.COLDATA(ClsTTree::col("F_TOTI_TYPE"), vb::Variant(totiType));
            rec.COLDATA(ClsTTree::col("F_CHILDREN"), vb::Variant(children));
            rec.ObjToRs(rs);
            rs.update();
        }
        rs.close();
        // Runs after the rows are written, with the units read before them, and inside the
        // transaction, so a failure here undoes the rows as well.
        UnitMachinery::Settle(db_, report_, units);
        TouchPropUpdate(db_, report_);
        tx.commit();
    } catch (...) {
        // The rows with these codes were not committed. An emptied key makes the next save ask for
        // a new code.
        for (PropertyNode* n : keyed)
            n->key.clear();
        throw;
    }
}
