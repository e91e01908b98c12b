#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// The dialogs the building screens reach by name, standing in with a set
// answer and what they were asked. Reset() before each test: the answers are
// shared by every window test of the program.
namespace building_stubs {

// frmDlgListBkn: the land picker.
class LandList : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString&, int report, int kind, int group, bool multiple, const QString& codes)
    {
        seen = QStringLiteral("%1:%2:%3:%4:%5").arg(report).arg(kind).arg(group).arg(multiple ? 1 : 0).arg(codes);
        return result;
    }
    static inline QString seen;
    static inline QString result;
};

// frmDlgSiyo: the 仕様 dialog, with the kind it was opened for.
class Siyo : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString&, int, int, const QString&, int kind)
    {
        seenKind = kind;
        return result;
    }
    static inline QString result;
    static inline int seenKind = -1;
};

// frmDlgKobetu: the rate-breakdown dialog, with every kind and number of
// cases it was opened for.
class Kobetu : public QWidget {
    Q_OBJECT
public:
    Q_INVOKABLE QString ShowForm(const QString&, int kind, int, int, double, int, int, int cases, int, const QString&)
    {
        kinds << kind;
        caseCounts << cases;
        return answer;
    }
    static inline QList<int> kinds;
    static inline QList<int> caseCounts;
    static inline QString answer;
};

// Every answer and record back to nothing.
void Reset();

}  // namespace building_stubs
