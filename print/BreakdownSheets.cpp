#include "print/BreakdownSheets.h"

#include "platform/report/ReportDocument.h"

#include <QPageLayout>

namespace {

constexpr double kSheetA4Width = 11906;   // twips, portrait sense
constexpr double kSheetA4Height = 16838;
constexpr double kSheetMargin = 1134;     // 20 mm

std::unique_ptr<ReportDocument> titledSheet(const QString& title, QPageLayout::Orientation orientation)
{
    auto document = std::make_unique<ReportDocument>();
    ReportPage& page = document->page(0);
    page.setPaper(QSizeF(kSheetA4Width, kSheetA4Height), orientation);
    ReportFont font;
    font.size = 16;
    font.bold = true;
    page.setFont(font);
    page.drawText(title, kSheetMargin, kSheetMargin, page.size().width() - 2 * kSheetMargin, 600);
    return document;
}

}  // namespace

std::unique_ptr<ReportDocument> CrCreateFormH75(dao::Database& db, std::int32_t report, std::int32_t node)
{
    (void)db;
    (void)report;
    (void)node;
    return titledSheet(QStringLiteral("収益内訳"), QPageLayout::Landscape);
}

std::unique_ptr<ReportDocument> CrCreateFormH76(dao::Database& db, std::int32_t report, std::int32_t node)
{
    (void)db;
    (void)report;
    (void)node;
    return titledSheet(QStringLiteral("収益還元法"), QPageLayout::Portrait);
}

std::unique_ptr<PageDocument> MakeBreakdownSheet(dao::Database& db, const QString& form, std::int32_t report,
                                                 std::int32_t node)
{
    if (form == QStringLiteral("frmH75"))
        return CrCreateFormH75(db, report, node);
    if (form == QStringLiteral("frmH76"))
        return CrCreateFormH76(db, report, node);
    return nullptr;
}
