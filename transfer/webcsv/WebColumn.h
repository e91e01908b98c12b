#pragma once

#include "platform/vb/Variant.h"
#include "transfer/webcsv/WebColumnDef.h"

#include <QString>

// One column of a loaded web CSV set with the value last stored for it.
struct WebColumn {
    QString FieldName;
    QString ColName;
    QString FieldType;
    int Length = 0;
    QString LongName;
    QString MaxValue;
    QString MinValue;
    int SmallNum = 0;
    vb::Variant value;

    bool isText() const;

    // The column as a set declares it: the second title is the title, and a
    // number column's lower bound is "0". The value starts empty.
    static WebColumn fromDef(const WebColumnDef& def);
};
