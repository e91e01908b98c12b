// print_fixture <name> <file.pdf|.xlsx|.rtf|.txt>: writes the named fixture report
// into a temporary folder, prints it and writes the file by its extension, for
// looking at the pages (.txt: the document's dump).

#include "support/CondoTablesPrint.h"
#include "support/PrintFixtures.h"
#include "support/SheetFixtures.h"
#include "support/ValuationTablesPrint.h"

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportExports.h"
#include "platform/vb/VbError.h"
#include "print/BreakdownSheets.h"
#include "print/ReportFrame.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Only pages are drawn: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The breakdown sheets: their own entries over an income node.
    const QStringList sheets{QStringLiteral("sheet-h75"), QStringLiteral("sheet-h76"), QStringLiteral("sheet-h76-long")};
    // Chapter 5's land tables straight, while their sequences are not all built.
    const QString tables = QStringLiteral("valuation-tables");
    // The same for the buildings report, its machinery group's lump-sum table included.
    const QString machineryTables = QStringLiteral("machinery-tables");
    // The condominium tables straight, apart from their sequences.
    const QString condoTables = QStringLiteral("condo-tables-straight");
    if (args.size() != 3 || !(print_fixtures::names().contains(args[1]) || sheets.contains(args[1]) ||
                              args[1] == tables || args[1] == machineryTables ||
                              args[1] == condoTables)) {
        std::fprintf(stderr, "usage: print_fixture <%s|%s|valuation-tables|machinery-tables|condo-tables-straight> <file.pdf|.xlsx|.rtf|.txt>\n",
                     qPrintable(print_fixtures::names().join(QLatin1Char('|'))), qPrintable(sheets.join(QLatin1Char('|'))));
        return 2;
    }
    QTemporaryDir dir;
    dao::Database db;
    try {
        if (!OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true))
            return 1;
        std::unique_ptr<ReportDocument> document;
        if (sheets.contains(args[1])) {
            const bool landscape = args[1] == sheets[0];
            const sheet_fixtures::Sheet sheet = landscape ? sheet_fixtures::h75(db, 13) : sheet_fixtures::h76(db, 14);
            if (args[1] == sheets[2]) {
                sheet_fixtures::h76LongTexts(db, sheet, 3);
                sheet_fixtures::h76LongItems(db, sheet);
            }
            CloseDB(db);
            const QString folder = dir.path() + QLatin1Char('/');
            document = landscape ? CrCreateFormH75(folder, sheet.report, sheet.node)
                                 : CrCreateFormH76(folder, sheet.report, sheet.node);
        } else if (args[1] == tables) {
            document = print_fixtures::printValuationTables(db, print_fixtures::buildValuation(db).report);
        } else if (args[1] == condoTables) {
            document = print_fixtures::printCondoTables(db, print_fixtures::buildCondoTables(db).report);
        } else if (args[1] == machineryTables) {
            document = print_fixtures::printValuationTables(db, print_fixtures::buildBuildings(db).report);
        } else {
            document = CrCreateFormHyoka(db, print_fixtures::build(db, args[1]));
        }
        if (!document)
            return 1;
        const QString out = args[2];
        if (out.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            WriteReportXlsx(*document, out);
        else if (out.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
            WriteReportRtf(*document, out);
        else if (out.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            QFile file(out);
            if (!file.open(QIODevice::WriteOnly) || file.write(document->dump().toUtf8()) < 0)
                return 1;
        }
        else
            document->writePdf(out);
        std::printf("%d pages\n", document->pageCount());
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    CloseDB(db);
    return 0;
}
