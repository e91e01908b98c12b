/*
 * Turns a subtree of the property tree into clipboard text and pastes such text under one node of
 * an open model. A paste checks the header, opens the source database, then takes the lines in
 * turn: it tests the image, inserts a node, copies the stored data and settles the unit values, in
 * one transaction per line. Lines committed earlier therefore stay when a later one is refused or
 * raises. The parent key on a line is not read back: each pasted line goes under the selected
 * node.
 */
#include "shell/PropertyClipboard.h"

#include "common/CsvFields.h"
#include "db/MduDBCom.h"
#include "document/BukkenDelete.h"
#include "document/ProjectDB.h"
#include "document/UnitMachinery.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transaction.h"
#include "platform/notice/MessageBox.h"
#include "shell/PropertyTreeModel.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

const QString kClipHeader = QStringLiteral("QUELBO_BKN");
const QString kClipLineEnd = QStringLiteral("\r\n");

void appendCopyLines(const PropertyNode* node, QStringList& lines)
{
    lines << node->key + QLatin1Char(',') + node->text + QLatin1Char(',') + node->image + QLatin1Char(',')
                 + (node->parent ? node->parent->key : QString());
    for (const auto& c : node->children)
        appendCopyLines(c.get(), lines);
}

void refusePaste(const QString& text, ui::MsgButtons buttons = ui::MsgButtons::Ok)
{
    ui::msgBox(text, ui::MsgIcon::Exclamation, buttons);
}

// The source connection is closed however the paste ends.
struct SourceDatabase {
    dao::Database db;
    ~SourceDatabase() { CloseDB(db); }
};

}  // namespace

QString PropertyClipboard::copyText(const QString& folder, std::int32_t report, const PropertyNode* node)
{
    if (!node)
        return QString();
    QString quoted = folder;
    // A quote inside the folder is doubled, as CSV asks, so that the quoted folder reads back as
    // one field.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    QStringList lines{kClipHeader + QStringLiteral(",\"") + quoted + QStringLiteral("\",") + QString::number(report)};
    appendCopyLines(node, lines);
    return lines.join(kClipLineEnd);
}

// Compares images only and reads no data. A report line fits on the report alone, where paste
// copies its data onto that node; kinds not named here fit nowhere, and neither does anything
// without a selection.
bool PropertyClipboard::fits(const QString& image, const PropertyNode* selected)
{
    if (!selected)
        return false;
    const QString& s = selected->image;
    const bool group = s == QLatin1String("ID_FOLDER");
    const bool building = s == QLatin1String("ID_TATE") || s == QLatin1String("ID_MAN");
    if (image == QLatin1String("ID_HYOKA") || image == QLatin1String("ID_FOLDER"))
        return s == QLatin1String("ID_HYOKA");
    if (image == QLatin1String("ID_STEP"))
        return group;
    if (image == QLatin1String("ID_TOTI"))
        return group || s == QLatin1String("ID_TOTI");
    if (image == QLatin1String("ID_FUZOKU"))
        return building;
    if (image == QLatin1String("ID_KYOYO"))
        return building || s == QLatin1String("ID_FUZOKU");
    static const QStringList onGroups = {"ID_SIKITI", "ID_MOUSITATE", "ID_MAN_SIKITI", "ID_TATE",   "ID_MAN",
                                         "ID_HYOJUN", "ID_HIJUN",     "ID_SHUEKI",     "ID_RYUBOKU"};
    return onGroups.contains(image) && group;
}

QString PropertyClipboard::paste(PropertyTreeModel& model, PropertyNode* selected, const QString& text,
                                 const std::function<bool()>& beforeChange)
{
    if (text.isEmpty())
        return QString();
    const QStringList lines = text.split(kClipLineEnd);
    QStringList header;
    bool codeOk = false;
    // The header goes through the CSV splitter because its folder is quoted; the node lines below
    // are plain and are cut at their commas.
    const bool headerOk = SplitCsvLine(lines.front(), header) && header.size() >= 3 && header[0] == kClipHeader;
    const std::int32_t srcReport = headerOk ? header[2].toInt(&codeOk) : 0;
    if (!headerOk || !codeOk) {
        refusePaste(QStringLiteral("この形式はコピーできません。"));
        return QString();
    }

    // The folder comes from outside the program: only an existing folder named
    // by an absolute path is opened, and nothing is created there.
    const QString srcFolder = header[1];
    SourceDatabase src;
    const QString missing = QStringLiteral("コピー元のファイルが存在しません。");
    if (!QDir::isAbsolutePath(srcFolder) || !QDir(srcFolder).exists()) {
        refusePaste(missing);
        return QString();
    }
    if (!OpenProjectDB(src.db, srcFolder, QStringLiteral("H"), false)) {
        // A file that is there and does not open (another machine holds it)
        // has had the opener's box.
        if (!QFileInfo::exists(QDir(srcFolder).filePath(QStringLiteral("QsHyoka.mdb"))))
            refusePaste(missing);
        return QString();
    }

    QString last;
    UnitMachinery::Units sourceUnits;
    bool sourceUnitsRead = false;
    bool changing = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(','));
        if (f.size() < 3)
            continue;
        const QString& key = f[0];
        const QString& nodeText = f[1];
        const QString& image = f[2];
        const bool step = image == QLatin1String("ID_STEP");

        // Tested per line, so a text with no usable line after the header ends without this box.
        if (!selected) {
            refusePaste(QStringLiteral("コピー先が指定されていません。物件ツリーから選択してください。"),
                        ui::MsgButtons::OkCancel);
            return QString();
        }
        if (!fits(image, selected)) {
            refusePaste(QStringLiteral("この物件は貼り付けられない物件か、ここへは貼り付けることはできません。"));
            return QString();
        }
        // Skipped before `beforeChange` is asked, so step lines alone change nothing.
        if (step)
            continue;  // a group's steps come with the next load of the tree
        // The key is "$" and the code: "$12" gives 12.
        const std::int32_t srcCode = key.mid(1).toInt();
        const std::int32_t kind = PropertyTreeModel::ImageToKind(image);
        if (beforeChange && !changing) {
            changing = true;
            if (!beforeChange())
                return QString();
        }

        dao::Database& db = model.database();
        dao::Transaction tx(db);
        // Read before the node and its data arrive, so that Settle below gets the units as they
        // stood before this line.
        UnitMachinery::Units before = UnitMachinery::Read(db, model.report());
        // A report line adds no node: its data lands on the selected report node itself.
        PropertyNode* dest = selected;
        if (image != QLatin1String("ID_HYOKA")) {
            // With -1 the node is appended. With children STEP4, a land, STEP6 and STEP7, `at`
            // becomes 2 and STEP6 moves to 3.
            int at = -1;
            if (selected->image == QLatin1String("ID_FOLDER"))
                if (const PropertyNode* step6 = model.find(QStringLiteral("STEP6") + selected->key))
                    at = step6->indexInParent();
            // insertNode saves the tree, which gives the node its key; the destination code below
            // depends on that. It stands outside the try because it takes its own node out again
            // when the save raises.
            dest = model.insertNode(selected, at, image, nodeText);
        }
        const std::int32_t destCode = PropertyTreeModel::GetNodeBukkenCode(dest);
        try {
            CopyBukkenData(src.db, srcReport, srcCode, db, model.report(), destCode, kind);
            // A pasted unit's stored value holds its valued items, which come
            // on lines of their own and are added then.
            if (!sourceUnitsRead) {
                sourceUnits = UnitMachinery::Read(src.db, srcReport);
                sourceUnitsRead = true;
            }
            // The new unit was not in the tree when `before` was read, so the source unit's entry
            // is put in under the destination code.
            if (const auto it = sourceUnits.find(srcCode); it != sourceUnits.end())
                before.insert_or_assign(destCode, it->second);
            UnitMachinery::Settle(db, model.report(), before);
            tx.commit();
        } catch (...) {
            // The line's node was undone with its data.
            if (dest != selected)
                model.dropNode(dest);
            throw;
        }
        last = dest->key;
    }
    return last;
}
