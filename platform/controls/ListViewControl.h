#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ctl {

// A list view as the copy command sees it: its selected items with their
// icon key, tag, text and sub-item texts.
class ListViewControl {
public:
    struct Item {
        QString icon;
        QString tag;
        QString text;
        QStringList subItems;  // sub-item of column 2, 3, ... (column 1 is the text)
    };

    virtual ~ListViewControl() = default;
    virtual bool hasColumnHeaders() const = 0;
    virtual int columnCount() const = 0;
    virtual QList<Item> selectedItems() const = 0;
};

}  // namespace ctl
