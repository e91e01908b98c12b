#pragma once

#include <QString>

class QWidget;

// What a person reads as the name of a field on its screen: a check box's or
// option button's own text; else the label nearest before it on its line
// ("サブタイトル：", "個別格差", "　残価率（％）"), the line's units and
// connectors that follow another field ("年", "第", "／") passed over, and
// without a closing colon; the head of its comment (【...】) where the
// screen shows no label before it.
QString FieldCaption(const QWidget* field);
