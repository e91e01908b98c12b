#include "platform/jet/JetFile.h"

#include <QFile>

namespace jet {

bool isJetFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Page 0: a four-byte page tag, then the format's name.
    static const QByteArray kHeader = QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    return f.read(kHeader.size()) == kHeader;
}

}  // namespace jet
