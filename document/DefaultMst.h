#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace dao {
class Database;
}
class clsIniFile;

// The factory rows of the master kinds. They reach a master database through
// DefaultMst.ini in the program folder, which every start rewrites.

// One section of the file: the table and its lines ("$CrLf$" for a line break).
struct DefaultMstSection {
    QString table;
    QStringList lines;
};
// The 93 sections in the order they are written (T_BUN_MADORI belongs to no kind).
std::vector<DefaultMstSection> DefaultMstSections();

// AppFolder() + "DefaultMst.ini".
QString DefaultMstIniPath();

// Replaces every section of DefaultMst.ini by its factory lines; sections of
// other names stay. A file that cannot be written is passed over silently.
void WriteDefaultMstIni();

// Replaces the section's whole content by the body, whose lines are joined by
// CR LF; a line added by hand to the section is gone afterwards.
void ReplaceIniSection(clsIniFile& ini, const QString& section, const QString& body);

// Adds the factory rows of the kind at that catalogue position to its table,
// read from DefaultMst.ini; a row already present (same F_ROW, F_KBN, F_COL1
// and each of F_COL2 to F_COL4 the line gives) is left. A kind without a
// section, or a position outside the catalogue, adds nothing. Failures raise.
void LoadDefaultMst(dao::Database& db, std::int32_t kind);
