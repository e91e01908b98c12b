#pragma once

// Report databases for the fill steps of the web CSV lines: a fresh report
// database in a temporary folder with the clock fixed, a writer of either
// file, and checks of every column of a filled line against a table of the
// columns expected to be filled (every other column must hold its cleared
// value).

#include "common/Clock.h"
#include "common/Rounding.h"
#include "db/MduDBCom.h"
#include "document/ProjectDB.h"
#include "platform/dao/Database.h"
#include "platform/vb/Variant.h"
#include "records/ClsTChinryo.h"
#include "records/ClsTChinryoNo2.h"
#include "records/ClsTDList.h"
#include "records/ClsTGroup.h"
#include "records/ClsTHyodai.h"
#include "records/ClsTHyojun.h"
#include "records/ClsTKani.h"
#include "records/ClsTKentiku.h"
#include "records/ClsTKobetu.h"
#include "records/ClsTMan.h"
#include "records/ClsTSetumen.h"
#include "records/ClsTShueki.h"
#include "records/ClsTShuekiUti.h"
#include "records/ClsTTate.h"
#include "records/ClsTToti.h"
#include "records/ClsTTree.h"
#include "platform/text/Cp932.h"
#include "support/FileContents.h"
#include "support/ReportBuilder.h"
#include "support/TempDir.h"
#include "transfer/webcsv/MansionColumns.h"
#include "transfer/webcsv/TotitateColumns.h"
#include "transfer/webcsv/clsWebFmt2013.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <vector>

// A column expected to be filled: a text compared exactly, a number as the
// file's number column reads it.
struct WebExpect {
    const char* key;
    vb::Variant value;
};

class WebFillTest : public ::testing::Test {
protected:
    using Values = ReportBuilder::Values;

    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2024, 11, 6), QTime(9, 5, 7)));
        ASSERT_TRUE(OpenProjectDB(db, dir.path() + QLatin1Char('/'), QStringLiteral("H"), true));
    }
    void TearDown() override
    {
        CloseDB(db);
        Clock::reset();
    }

    ReportBuilder& newReport(const QString& name)
    {
        builders.push_back(std::make_unique<ReportBuilder>(db, name));
        return *builders.back();
    }

    // A cleared writer of the file ("totitate.csv" or "mansion.csv").
    std::unique_ptr<clsWebFmt2013> writer(const char* file)
    {
        auto w = std::make_unique<clsWebFmt2013>();
        EXPECT_TRUE(w->InitClass(dir.file(QString::fromLatin1(file)), 3));
        w->ClearData();
        return w;
    }

    static std::span<const WebColumnDef> columnsOf(const clsWebFmt2013& w)
    {
        if (w.TextFileName() == QLatin1String("mansion.csv"))
            return webcsv::kMansionColumns;
        return webcsv::kTotitateColumns;
    }

    static QString text(const clsWebFmt2013& w, const char* key) { return CnvStrVal(w.COLDATA(key)); }
    static double number(const clsWebFmt2013& w, const char* key) { return clsWebFmt2013::ReadAsNumber(w.COLDATA(key)); }

    // Every column: those of `expected` hold their values, all others their
    // cleared value (0 or an empty text). The line is then written to the
    // writer's file, and each field must stand in its column's place as its
    // type writes it: a text between double quotes, a number bare.
    void expectLine(clsWebFmt2013& w, const std::vector<WebExpect>& expected)
    {
        QHash<QString, vb::Variant> named;
        for (const WebExpect& e : expected) {
            const QString key = QString::fromUtf8(e.key);
            EXPECT_FALSE(named.contains(key)) << e.key << " listed twice";
            named.insert(key, e.value);
            bool isColumn = false;
            for (const WebColumnDef& d : columnsOf(w)) {
                if (key != QLatin1String(d.key))
                    continue;
                isColumn = true;
                if (webcsv::isTextType(d.typeName))
                    EXPECT_EQ(text(w, e.key), e.value.toString()) << e.key;
                else
                    EXPECT_NEAR(number(w, e.key), e.value.toDouble(), 1e-9) << e.key;
            }
            EXPECT_TRUE(isColumn) << e.key << " is no column of " << w.TextFileName().toStdString();
        }
        for (const WebColumnDef& d : columnsOf(w)) {
            if (named.contains(QLatin1String(d.key)))
                continue;
            if (webcsv::isTextType(d.typeName))
                EXPECT_EQ(text(w, d.key), QString()) << d.key << " should keep its cleared value";
            else
                EXPECT_EQ(number(w, d.key), 0.0) << d.key << " should keep its cleared value";
        }

        const QString path = dir.file(w.TextFileName());
        ASSERT_TRUE(w.FileWriteOpenText(path, true));
        ASSERT_FALSE(w.FileWrite_JireiH23(true));
        w.FileCloseText();
        QByteArray line = fileContents(path);
        ASSERT_TRUE(line.endsWith("\r\n"));
        line.chop(2);
        const QStringList fields = cp932::decode(line).split(QLatin1Char(','));
        const std::span<const WebColumnDef> set = columnsOf(w);
        ASSERT_EQ(fields.size(), qsizetype(set.size())) << "a field holds a comma or the line is not whole";
        for (const WebColumnDef& d : set) {
            const vb::Variant v = named.value(QString::fromUtf8(d.key));
            const QString want = webcsv::isTextType(d.typeName)
                                     ? QLatin1Char('"') + v.toString() + QLatin1Char('"')
                                     : plainNumber(v.isEmpty() ? 0.0 : v.toDouble());
            EXPECT_EQ(fields[d.no - 1], want) << "field " << d.no << " " << d.key;
        }
    }

    // A number as the file writes one: plain decimal, no trailing zeros.
    static QString plainNumber(double v)
    {
        QString s = QString::number(v, 'f', 9);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
        return s;
    }

    // Factor rows of a node's difference grid: (F_KAKUSA_KBN, F_COL, F_ROW,
    // F_YOIN_JOKEN, F_JIREI_DATA, F_KAKUSA).
    struct Factor {
        std::int16_t kbn;
        std::int32_t col;
        std::int32_t row;
        const char* joken;
        const char* data;
        const char* kakusa;
    };
    static void factors(ReportBuilder& b, std::int32_t node, const std::vector<Factor>& rows)
    {
        for (const Factor& f : rows) {
            b.row<ClsTKobetu>(node, {{ClsTKobetu::col("F_KAKUSA_KBN"), f.kbn},
                                     {ClsTKobetu::col("F_COL"), f.col},
                                     {ClsTKobetu::col("F_ROW"), f.row},
                                     {ClsTKobetu::col("F_YOIN_JOKEN"), f.joken},
                                     {ClsTKobetu::col("F_JIREI_DATA"), f.data},
                                     {ClsTKobetu::col("F_KAKUSA"), f.kakusa}});
        }
    }

    TempDir dir;
    dao::Database db;
    std::vector<std::unique_ptr<ReportBuilder>> builders;
};
