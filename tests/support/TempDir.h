#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder for one test; removed with the object.
class TempDir {
public:
    TempDir();
    QString path() const;                        // without a trailing "/"
    QString file(const QString& name) const;     // path() + "/" + name
    bool isValid() const { return dir_.isValid(); }

private:
    QTemporaryDir dir_;
};
