// Times the web CSV writer: ten thousand data lines of each file
// (totitate.csv and mansion.csv), each cleared and then filled in every
// column by key as the export run fills it, written to a temporary folder.
// Prints the figures; asserts nothing.
#include "BenchTiming.h"

#include "transfer/webcsv/MansionColumns.h"
#include "transfer/webcsv/TotitateColumns.h"
#include "transfer/webcsv/clsWebFmt2013.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <span>

namespace {

const int kLines = bench::pick(10000, 2000);

const QString kTexts[] = {
    QStringLiteral("東京都千代田区霞が関一丁目1番1"),
    QStringLiteral("鉄筋コンクリート造陸屋根地上5階建"),
    QStringLiteral("平成25年(ケ)第123号"),
    QStringLiteral("角地 \"南東\" 、幅員6m道路に接面\r\n"),
    QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ 不動産"),
};

// Writes the lines and gives the milliseconds, or a negative figure when the
// writer refused.
double writeLines(const QString& path, std::span<const WebColumnDef> set)
{
    clsWebFmt2013 w;
    if (!w.InitClass(path, 3) || !w.FileWriteOpenText(path, true))
        return -1.0;
    w.WriteX_JireiH23(vb::Variant("123"), 5, false, 1);
    w.WriteX_JireiH23(vb::Variant(QStringLiteral("山田　太郎")), 40, true, 1);
    const double ms = millis([&] {
        for (int line = 0; line < kLines; ++line) {
            w.ClearData();
            for (const WebColumnDef& d : set) {
                const char* key = d.key;
                if (webcsv::isTextType(d.typeName))
                    w.COLDATA(key, vb::Variant(kTexts[(line + d.no) % 5]));
                else if (d.smallNum == 2)
                    w.COLDATA(key, vb::Variant(0.01 * ((line * 7 + d.no) % 10000)));
                else
                    w.COLDATA(key, vb::Variant(static_cast<std::int32_t>(line * 1000 + d.no)));
            }
            if (w.FileWrite_JireiH23(true))
                return;
        }
    });
    w.FileCloseText();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    struct Run {
        const char* name;
        std::span<const WebColumnDef> set;
    };
    const Run runs[] = {{"totitate.csv", webcsv::kTotitateColumns}, {"mansion.csv", webcsv::kMansionColumns}};
    for (const Run& r : runs) {
        const QString path = dir.filePath(QString::fromLatin1(r.name));
        const double ms = writeLines(path, r.set);
        if (ms < 0) {
            std::printf("webcsv_write %s: the writer refused the file\n", r.name);
            return 1;
        }
        std::printf("webcsv_write %s: %d lines of %zu columns in %.1f ms (%.1f us a line), %.1f MB\n", r.name, kLines,
                    r.set.size(), ms, ms * 1000.0 / kLines, QFileInfo(path).size() / 1048576.0);
    }
    return 0;
}
