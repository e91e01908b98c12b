/*
 * Turns one declared column of a set into a run-time column with an empty value, and tells text
 * columns from number columns.
 */
#include "transfer/webcsv/WebColumn.h"

bool WebColumn::isText() const
{
    // Must name the same types as webcsv::isTextType, by which fromDef picks the lower bound.
    return FieldType == QLatin1String("String") || FieldType == QLatin1String("Memo");
}

WebColumn WebColumn::fromDef(const WebColumnDef& def)
{
    WebColumn c;
    c.FieldName = QString::fromUtf8(def.key);
    c.ColName = QString::fromUtf8(def.title);
    c.FieldType = QString::fromUtf8(def.typeName);
    c.Length = def.length;
    c.LongName = c.ColName;
    c.MaxValue = QString::fromUtf8(def.maxValue);
    c.MinValue = webcsv::isTextType(def.typeName) ? QString() : QStringLiteral("0");
    c.SmallNum = def.smallNum;
    return c;
}
