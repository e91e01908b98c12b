// Times the conversion wizard's run over a tree of 50 folders (the chosen
// folder, 7 folders below it and 6 below each of those), each holding a
// report database one ladder step behind, then a second run over the same,
// now current, tree. Prints the figures; asserts nothing.
#include "BenchTiming.h"
#include "common/AppFolder.h"
#include "db/MduDBCom.h"
#include "document/DbCreation.h"
#include "document/DbVersion.h"
#include "document/ReportLadder.h"
#include "document/UpgradeLadder.h"
#include "platform/dao/Database.h"
#include "platform/vb/VbError.h"
#include "transfer/wizards/ConvertDbFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

// The tree has 1 + 7 + 7 x 6 = 50 folders. Changing either constant changes the amount of work,
// and the printed folder count follows because it is taken from the tree.
constexpr int kTop = 7;
constexpr int kBelow = 6;

// Makes a new report database and lowers only the version stored in it. The tables stay as
// CreateHyokaDB made them. The folder must end in a slash, because the file name is joined
// straight onto it.
void writeBehind(const QString& folder)
{
    QDir().mkpath(folder);
    CreateHyokaDB(folder);
    std::tuple<int, int, int> last{0, 0, 0};
    // Steps without statements are passed over, so the version found belongs to a step with work
    // to do. Tuples compare major first, then minor, then revision, so 2.0.1 ranks above 1.9.9.
    for (const LadderStep& s : ReportLadderSteps(false))
        if (!s.statements.empty())
            last = std::max(last, std::make_tuple(int(s.major), int(s.minor), int(s.revision)));
    auto [major, minor, revision] = last;
    // Lowers the last part that is not zero, which always gives a version before the step's own:
    // 3.2.1 becomes 3.2.0, 3.2.0 becomes 3.1.0 and 3.0.0 becomes 2.0.0.
    revision > 0 ? --revision : minor > 0 ? --minor : --major;
    dao::Database db = dao::Database::open(folder + QStringLiteral("QsHyoka.mdb"));
    db.execute(QStringLiteral("UPDATE T_VERSION SET F_MAJOR = ?, F_MINOR = ?, F_REVISION = ?"),
               {vb::Variant(QString::number(major)), vb::Variant(QString::number(minor)),
                vb::Variant(QString::number(revision))});
}

}  // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::printf("convert_tree_bench: no temporary folder\n");
        return 1;
    }
    try {
        SetAppFolder(dir.path());
        const QString root = dir.filePath(QStringLiteral("data")) + QLatin1Char('/');
        writeBehind(root);
        for (int t = 0; t < kTop; ++t) {
            const QString top = root + QStringLiteral("case%1/").arg(t);
            writeBehind(top);
            for (int b = 0; b < kBelow; ++b)
                writeBehind(top + QStringLiteral("sub%1/").arg(b));
        }
        // Counted before the clock starts, and used as the divisor for the time per folder in both
        // runs.
        const int folders = ConvertDbFolder::CountFolders(root, true);
        int converted = 0;
        ConvertDbFolder run;
        // A conversion is recognised by its exact outcome text, including the full-width space in
        // front. If the wizard's wording changes, this count falls to 0 although the folders are
        // still converted.
        run.log = [&](const QString&, const QString& outcome) {
            converted += outcome == QStringLiteral("　コンバート完了") ? 1 : 0;
        };
        const double upgrade = millis([&] { run.Run(root, 0, true); });
        // The callback counts into the same variable in both runs, so the first result is kept
        // aside and the counter cleared before the second run.
        const int first = converted;
        converted = 0;
        const double again = millis([&] { run.Run(root, 0, true); });
        std::printf("convert_tree_bench: %d folders, each a report database one step behind\n", folders);
        std::printf("  first run (upgrades)   %8.1f ms  %6.2f ms a folder  %d converted\n", upgrade,
                    upgrade / folders, first);
        std::printf("  second run (current)   %8.1f ms  %6.2f ms a folder  %d converted\n", again,
                    again / folders, converted);
    } catch (const vb::VbError& e) {
        std::printf("convert_tree_bench: error %d %s\n", e.number(), e.description().toUtf8().constData());
        return 1;
    }
    return 0;
}
