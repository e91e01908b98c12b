/*
 * Carries the factory rows from the compiled table into DefaultMst.ini and from there into a
 * master database. WriteDefaultMstIni compares each compiled section with what the file holds and
 * passes those that differ to ReplaceIniSection. LoadDefaultMst reads one section back, splits its
 * lines at commas and inserts the rows that a key lookup does not find. Lines read back have
 * "$CrLf$" already expanded, so both comparisons expand the factory lines as well.
 */
#include "document/DefaultMst.h"

#include "common/AppFolder.h"
#include "common/ClsIniFile.h"
#include "common/Rounding.h"
#include "db/ClsTMst.h"
#include "db/MduDBCom.h"
#include "document/DefaultMstData.h"
#include "document/MstCatalogue.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/vb/Variant.h"
#include "platform/vb/VbError.h"

namespace {

const QString kDefaultMstCrLf = QStringLiteral("\r\n");

std::int32_t defaultMstNumber(const QString& field)
{
    return static_cast<std::int32_t>(CnvNumVal(vb::Variant(field)));
}

}  // namespace

std::vector<DefaultMstSection> DefaultMstSections()
{
    std::vector<DefaultMstSection> out;
    out.reserve(kDefaultMstSectionCount);
    for (const DefaultMstSectionRows& s : kDefaultMstSections) {
        DefaultMstSection section{QString::fromUtf8(s.table), {}};
        for (const char* line : s.lines)
            section.lines << QString::fromUtf8(line);
        out.push_back(std::move(section));
    }
    return out;
}

QString DefaultMstIniPath()
{
    return AppFolder() + QStringLiteral("DefaultMst.ini");
}

void WriteDefaultMstIni()
{
    clsIniFile ini;
    ini.Initialize(DefaultMstIniPath());
    try {
        // One read of the file finds the sections that already hold their
        // factory lines; only the others are rewritten.
        const QHash<QString, QStringList> held = ini.GetAllSectionLists();
        for (const DefaultMstSection& s : DefaultMstSections()) {
            const QString body = s.lines.join(kDefaultMstCrLf);
            // The map is searched by lower-case section names.
            const auto it = held.constFind(QString(s.table).toLower());
            // A section that is missing or empty goes straight to the rewrite.
            if (it != held.cend() && !it->isEmpty()) {
                // Without the expansion, a section with a marker in it would differ from its
                // stored form and be rewritten at each start.
                QStringList stored;
                for (const QString& line : body.split(kDefaultMstCrLf))
                    stored << QString(line).replace(QStringLiteral("$CrLf$"), kDefaultMstCrLf);
                if (*it == stored)
                    continue;
            }
            ReplaceIniSection(ini, s.table, body);
        }
    } catch (const vb::VbError&) {
        // A read-only program folder: the file keeps what it held and the start goes on.
    }
}

void ReplaceIniSection(clsIniFile& ini, const QString& section, const QString& body)
{
    const QStringList lines = body.split(kDefaultMstCrLf);
    QStringList old;
    // A negative result skips both the comparison and the deletion.
    if (ini.GetIniSectionList(section, old) >= 0) {
        // Every start rewrites the file: a section that already holds the body stays untouched.
        QStringList stored;
        for (const QString& line : lines)
            stored << QString(line).replace(QStringLiteral("$CrLf$"), kDefaultMstCrLf);
        if (old == stored)
            return;
        // Deleted as a whole first, so that no old line can outlast the new body.
        ini.DeleteIniSection(section);
    }
    // The section writer takes its lines separated by NUL.
    ini.SetIniSection(section, vb::Variant(lines.join(QChar(0))));
}

void LoadDefaultMst(dao::Database& db, std::int32_t kind)
{
    std::vector<MstKind> catalogue;
    const std::int32_t count = GetMstCatalogue(catalogue);
    if (kind < 1 || kind > count)
        return;
    // Positions start at 1 and index the catalogue unshifted, so its slot 0 is no kind.
    const QString table = catalogue[static_cast<std::size_t>(kind)].Table;

    clsIniFile ini;
    ini.Initialize(DefaultMstIniPath());
    QStringList lines;  // "$CrLf$" already turned into CR LF
    if (ini.GetIniSectionList(table, lines) < 0)
        return;

    static constexpr int kTextCols[] = {ClsTMst::col("F_COL1"), ClsTMst::col("F_COL2"), ClsTMst::col("F_COL3"),
                                        ClsTMst::col("F_COL4")};
    static const char* const kTextNames[] = {ClsTMst::name("F_COL1"), ClsTMst::name("F_COL2"),
                                             ClsTMst::name("F_COL3"), ClsTMst::name("F_COL4")};
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        // The order is F_ROW, F_KBN and up to four texts; further fields are ignored. The line
        // "1,2,A,B" sets F_COL1 to A and F_COL2 to B and is looked up by
        // "F_ROW,F_KBN,F_COL1,F_COL2". A text cannot contain a comma, as nothing quotes it.
        const QStringList fields = line.split(QLatin1Char(','));
        // A fresh object for each line keeps values loaded by an earlier lookup out of this row.
        ClsTMst row;
        row.TableName(table);
        row.Clear();
        row.COLDATA(ClsTMst::col("F_ROW"), vb::Variant(defaultMstNumber(fields.value(0))));
        row.COLDATA(ClsTMst::col("F_KBN"), vb::Variant(defaultMstNumber(fields.value(1))));
        QString key = QStringLiteral("F_ROW,F_KBN");
        for (int i = 0; i < 4 && 2 + i < fields.size(); ++i) {
            row.COLDATA(kTextCols[i], vb::Variant(fields[2 + i]));
            key += QLatin1Char(',') + QString::fromLatin1(kTextNames[i]);
        }
        // The lookup loads the row it finds; a miss leaves the values set above.
        if (row.ReadOtherKey(db, key))
            continue;
        // The code is fetched for each row just before its insert, so rows that this loop has
        // already added are taken into account.
        row.COLDATA(ClsTMst::col("F_CODE"), vb::Variant(GetNewCode(db, table)));
        dao::Recordset rs = db.openTable(table);
        rs.addNew();
        row.ObjToRs(rs);
        rs.update();
    }
}
