#pragma once

// The texts of the pages a report's preview shows, through the output
// window "ActiveReport" and its プレビュー as the user runs it. The test's
// database is closed while the window prints and opened again afterwards.

#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/report/PageDocument.h"
#include "platform/report/ReportDocument.h"
#include "print/ReportFrame.h"
#include "shell/PageDocumentMaker.h"
#include "shell/PagePreview.h"
#include "shell/frmArpTest.h"
#include "support/MouseSend.h"

#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>

inline QStringList previewTexts(dao::Database& hdb, const QString& reportFolder, std::int32_t report)
{
    CloseDB(hdb);
    const PageDocumentMaker previousMaker = SetPageDocumentMaker(MakeReportPageDocument);
    QStringList texts;
    const PagePreviewer previousViewer = SetPagePreviewer([&](PageDocument& document, QWidget*) {
        document.run();
        auto* pages = dynamic_cast<ReportDocument*>(&document);
        if (!pages)
            return;
        for (int p = 0; p < pages->pageCount(); ++p)
            for (const ReportItem& item : pages->page(p).items())
                if (item.kind == ReportItem::Kind::Text)
                    texts << item.text;
    });
    {
        frmArpTest w;
        EXPECT_TRUE(w.OpenReport(reportFolder, report));
        w.show();
        auto* button = w.findChild<QPushButton*>(QStringLiteral("Command1"));
        EXPECT_NE(button, nullptr);
        if (button)
            mouse::click(button);
    }
    SetPagePreviewer(previousViewer);
    SetPageDocumentMaker(previousMaker);
    EXPECT_TRUE(OpenProjectDB(hdb, reportFolder, "H", false));
    return texts;
}
