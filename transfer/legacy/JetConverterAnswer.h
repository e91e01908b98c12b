#pragma once

#include "transfer/legacy/ConvertJet.h"
#include "transfer/legacy/LegacyConvertResult.h"

#include <QByteArray>
#include <QString>

// What qs_jet_converter answers on its channel (HelperAnswer), line by line,
// names and lines percent-encoded: "QSJET 1" first; "step catalogue",
// "step definition <table>" and "step rows <table>" as each step starts;
// then "table <rows it states> <name>" for each table of the catalogue,
// "count <rows> <name>" for each table written and "log <line>".
class JetConverterAnswer {
public:
    static QByteArray head();
    static QByteArray step(JetStep step, const QString& table);
    static QByteArray result(const LegacyConvertResult& result);

    // An answer read back, as far as it is one.
    struct Read {
        bool whole = false;  // every line read; else `badLine` (1-based) is none
        int badLine = 0;
        bool stepped = false;  // the last step it started
        JetStep step = JetStep::Catalogue;
        QString table;
        LegacyConvertResult result;  // its catalogue, counts and log
    };
    static Read parse(const QByteArray& answer);

    // The step read, as the middle of a sentence: "テーブル X の行を移す途中で".
    static QString where(const Read& read);
};
