#pragma once

class ClsTHyojun;
class KoukiLookups;
struct KoukiRecord;

// The standard lot an imported land-price record becomes: every column of
// its T_HYOJUN row but F_CODE and F_LINK_CODE, which the writer draws. A line
// that lacks a field the kind reads raises vb::VbError 9; a price date that
// is no "yyyy/mm/dd" date raises 13. A text longer than its column is cut to
// the column's size, so that one long description does not lose the record.
void FillKoukiHyojun(ClsTHyojun& row, const KoukiRecord& record, int kind, KoukiLookups& lookups);
