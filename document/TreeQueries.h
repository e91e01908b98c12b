#pragma once

#include "platform/dao/Database.h"

#include <QString>
#include <cstdint>

// Questions asked of a report's stored property tree (T_TREE). The columns are
// trusted as the tree window stored them: F_TOTI_TYPE 2 a member lot, 1 a
// unified lot, 0 another land, building or condominium unit, -1 every other
// kind; F_ROW the tree order. A node that is not in the tree is no error: -1,
// 0 or an empty text as each query says. Lists are joined with "," alone.
//
// Failures: the lookups, GetBukkenKindLabel, GetChildCount, the Count* queries
// other than CountMokurokuBukken, ListGroupBukkenNo, ListKakutiBukken and
// ListHyojunTiti pass database errors to the caller; GetBukkenNo,
// GetBukkenFullNo and GetGroupTitle swallow them and give the text built so
// far; GetMansionTitle, CountMokurokuBukken and ListSanshoBukken show the
// shared error box and give what they have.

// --- lookups -----------------------------------------------------------------
// The node's kind; -1 for a node not in the report or an unopened database.
std::int32_t GetBukkenType(dao::Database& db, std::int32_t report, std::int32_t node);
// F_SHOSIKI_TYPE and F_TOTI_TYPE of the node; 0 for a missing node.
std::int32_t GetShosikiType(dao::Database& db, std::int32_t node);
std::int32_t GetTotiType(dao::Database& db, std::int32_t node);
// F_PARENT_NO and F_GROUP_NO; the root, and node 0, give the root's code; 0 for
// a missing node, report 0 or an unopened database.
std::int32_t GetParentNo(dao::Database& db, std::int32_t report, std::int32_t node);
std::int32_t GetGroupNo(dao::Database& db, std::int32_t report, std::int32_t node);
// The nearest ancestor that is a land, building or condominium unit, else the root.
std::int32_t GetTopBukken(dao::Database& db, std::int32_t report, std::int32_t node);
// The report's first group in tree order; 0 when none.
std::int32_t GetFirstBukkenCode(dao::Database& db, std::int32_t report);
// Kind -1: the stored F_CHILDREN of the node (parent 0: of the root). Otherwise
// the children of that kind; parent 0 counts the root itself.
std::int32_t GetChildCount(dao::Database& db, std::int32_t report, std::int32_t parent, std::int32_t kind);

// --- texts -------------------------------------------------------------------
// The number text: F_TITLE, or for an annex and a member lot the parent's
// F_TITLE, "-" and the own one (own-only: the own F_TITLE alone).
QString GetBukkenNo(dao::Database& db, std::int32_t node, bool ownOnly = false);
// The number text of the property the node belongs to (a shared-use item under
// a member lot: the unified lot's).
QString GetBukkenFullNo(dao::Database& db, std::int32_t node, bool ownOnly = false);
// The kind's label; kind 10 follows the heading's F_KENGAI_CHK (1 "目的外土地",
// 2 "申立外土地", else "件外敷地"), kind 15 "申立外土地" in long form, else "申立外".
QString GetBukkenKindLabel(dao::Database& db, std::int32_t report, std::int32_t kind, bool longForm = false);
// The kind of a label ("一棟" stands for the group, 1); 0 for any other text.
std::int32_t GetBukkenTypeCode(const QString& label);
// The node's F_TITLE when the report has more than one evaluated group, else "".
QString GetGroupTitle(dao::Database& db, std::int32_t report, std::int32_t node);
// F_MANSION_TITLE of the node's group row; "" when there is none.
QString GetMansionTitle(dao::Database& db, std::int32_t report, std::int32_t node);

// --- counts and lists --------------------------------------------------------
// Nodes of every report (report 0), group (0) and kind (-1), optionally of one lot.
std::int32_t CountBukken(dao::Database& db, std::int32_t group, std::int32_t kind, const QString& lotNo,
                         std::int32_t report);
// Lands, buildings and condominium units of the report.
std::int32_t CountTotiTateMan(dao::Database& db, std::int32_t report);
// Distinct report formats among the report's groups.
std::int32_t CountGroupShosiki(dao::Database& db, std::int32_t report);
// Nodes of the lot that carry their own value, evaluated or not.
double CountTotiInKakuti(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo);
// Shared-use items under the parent: catalogue flag -1 counts every item, 0 or
// 1 those whose F_MOKUROKU_UMU_KBN equals it; lands are always entered,
// annexes only with `throughAnnexes`. `extra` (with its bound values) narrows
// the parent's own children.
std::int32_t CountMokurokuBukken(dao::Database& db, std::int32_t report, std::int32_t parent,
                                 std::int32_t catalogueFlag, bool throughAnnexes,
                                 const QString& extra = QString(), const dao::Params& extraParams = {});
// Whether a child of that kind is entered to count the items beneath it.
bool MokurokuEntered(std::int32_t kind, bool throughAnnexes);
// Whether the shared-use item counts for the catalogue flag (-1: every item).
bool MokurokuItemCounts(dao::Database& db, std::int32_t report, std::int32_t item, std::int32_t catalogueFlag);
// The same count passing database failures to the caller (the print run's form).
std::int32_t CountMokurokuBukkenRaising(dao::Database& db, std::int32_t report, std::int32_t parent,
                                        std::int32_t catalogueFlag, bool throughAnnexes);
// The properties that carry the group's evaluated shared-use items, each once.
QString ListGroupBukkenNo(dao::Database& db, std::int32_t report, std::int32_t group);
// The lot's evaluated nodes of the kind (-1: the land-like kinds), unified lots left out.
QString ListKakutiBukken(dao::Database& db, std::int32_t report, std::int32_t group, const QString& lotNo,
                         std::int32_t kind);
// The land codes the property's site-use-right rows refer to, in row order.
QString ListSanshoBukken(dao::Database& db, std::int32_t report, std::int32_t property);
// The group's evaluated properties of the kind (-1 all); for kinds without a
// value of their own no sub-type applies, else `withoutUnified` takes plain
// lands, member lots, buildings and units, and without it the properties
// directly under the group. With a standard-lot code only the lands compared
// with that standard lot whose F_RUIKEI fits `landClass` (0 or 2: not 1; 1:
// 1; other: any).
QString ListHyojunTiti(dao::Database& db, std::int32_t report, std::int32_t group, std::int32_t kind,
                       bool withoutUnified, std::int32_t landClass, std::int32_t hyojunCode);
