#pragma once

#include <QString>

// The font of a page's texts as the report asks for it: the requested name is
// kept (dumps show it); what draws it is chosen by report::resolveFont.
struct ReportFont {
    QString name = QStringLiteral("ＭＳ 明朝");
    double size = 12;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const ReportFont&) const = default;
};
