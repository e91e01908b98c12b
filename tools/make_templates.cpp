// Writes the program folder's templates beside the built program: DefaultMst.ini,
// Kihon/QsMST.mdb (every master kind with its factory rows) and the empty
// per-format report databases Kihon/Option/00..20/QsHyoka.mdb.
// Usage: make_templates <program folder>
#include "common/AppFolder.h"
#include "common/FileOps.h"
#include "document/DbCreation.h"
#include "document/DefaultMst.h"
#include "document/MstLadder.h"
#include "platform/notice/MsgRecorder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_templates <program folder>\n");
        return 2;
    }
    // Boxes are collected and printed: a build has nobody to answer them.
    ui::MsgRecorder boxes;
    const QString folder = AddBackSlash(QString::fromLocal8Bit(argv[1]));
    SetAppFolder(folder);
    WriteDefaultMstIni();  // first: the master's factory rows are read from it

    const QString kihon = folder + QStringLiteral("Kihon/");
    bool ok = MakeFolders(kihon) && CreateMstDB(kihon);
    for (int nn = 0; ok && nn <= 20; ++nn) {
        const QString option = kihon + QStringLiteral("Option/%1/").arg(nn, 2, 10, QLatin1Char('0'));
        ok = MakeFolders(option);
        if (ok) {
            CreateHyokaDB(option);
            ok = QFileInfo::exists(option + QStringLiteral("QsHyoka.mdb"));
        }
    }
    for (const QString& text : boxes.texts())
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (!ok) {
        std::fprintf(stderr, "make_templates: the templates in %s could not be made\n", qPrintable(kihon));
        return 1;
    }
    return 0;
}
