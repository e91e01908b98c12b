#pragma once

#include <QString>
#include <QVector>
#include <cstdint>

// Japanese era dates: a table of the eras (明治 to 令和) and conversion between
// Western date texts ("yyyymmdd", or "yyyymm" with day 1) and era date texts
// ("yymmdd", or "yymm" with day 1) of a named era.
class ClsDate {
public:
    ClsDate();  // fills the five eras

    static QString DATE_FMT_YYYYMMDD() { return QStringLiteral("YYYYMMDD"); }
    static QString DATE_FMT_YYMMDD() { return QStringLiteral("YYMMDD"); }
    static QString DATE_FMT_YYMM() { return QStringLiteral("YYMM"); }

    void Clear();  // empties the era table

    // Start date (yyyymmdd) of the era of that exact name; 0 when none.
    std::int32_t EraStartDate(const QString& eraName) const;
    // Sets the start date of the named era, adding it (without a mark) when
    // missing, and keeps the table ordered by start date.
    void setEraStartDate(const QString& eraName, std::int32_t startDate);

    std::int32_t TBLCnt() const { return static_cast<std::int32_t>(rows_.size()); }
    // Rows count from 1 (oldest); out of range gives "" or 0.
    QString EraTBL(std::int32_t row) const;
    QString EraTBLDec(std::int32_t row) const;  // 1 is the newest era
    QString EraMarkTBL(std::int32_t row) const;
    std::int32_t StartDateTBL(std::int32_t row) const;
    QString EraTBLSpdCboString() const;     // names oldest first, tab-separated
    QString EraTBLSpdCboStringDec() const;  // names newest first, tab-separated

    QString Era() const { return era_; }
    void setEra(const QString& v) { era_ = v; }
    QString EraMark() const { return eraMark_; }
    void setEraMark(const QString& v) { eraMark_ = v; }
    QString WarekiDate() const { return warekiDate_; }
    void setWarekiDate(const QString& v) { warekiDate_ = v; }
    QString SeirekiDate() const { return seirekiDate_; }
    void setSeirekiDate(const QString& v) { seirekiDate_ = v; }

    // Era text of a Western date: era name (long form, 令和06年01月05日) or mark
    // (short form, R06.01.05); zero suppression writes "#0", blank padding
    // right-aligns in two characters, full width widens the digits; year 1 is "元".
    QString GetWarekiEx(const QString& seireki, bool fullWidth, bool shortForm,
                        bool zeroSuppress, bool blankPad);
    // Mark and dotted numbers of an era date ("R6.1.5") in the given format
    // identifier (DATE_FMT_*).
    QString ChangeEasyWareki(const QString& eraName, const QString& wareki, bool zeroSuppress,
                             const QString& format) const;

    // Parts of SeirekiDate (1-4, 5-6, 7-8) and WarekiDate (1-2, 3-4, 5-6). A
    // set writes zero-padded digits in place; a text of another length is first
    // replaced by zeros.
    std::int32_t SeirekiYYYY() const;
    void setSeirekiYYYY(std::int32_t v);
    std::int32_t SeirekiMM() const;
    void setSeirekiMM(std::int32_t v);
    std::int32_t SeirekiDD() const;
    void setSeirekiDD(std::int32_t v);
    std::int32_t WarekiYY() const;
    void setWarekiYY(std::int32_t v);
    std::int32_t WarekiMM() const;
    void setWarekiMM(std::int32_t v);
    std::int32_t WarekiDD() const;
    void setWarekiDD(std::int32_t v);

    // Era, EraMark, WarekiDate from SeirekiDate (a yyyymm SeirekiDate gets day 01).
    void GetWareki();
    // SeirekiDate from Era and WarekiDate (a yymm WarekiDate gets day 01).
    void GetSeireki();

    QString GetEraMark(const QString& eraName) const;
    // True when the text holds any era name or mark (case counts).
    bool IsWareki(const QString& text) const;
    bool IsSeireki(const QString& text) const { return !IsWareki(text); }

    // The era-date text builder behind GetWarekiEx and ChangeEasyWareki: a
    // 6-character (yymmdd) or 8-character (yyyymmdd) date, else "".
    static QString BuildDateText(const QString& date, bool fullWidth, bool shortForm,
                                 bool zeroSuppress, bool blankPad, const QString& format);

private:
    struct Row {
        std::int32_t start = 0;
        QString name;
        QString mark;
    };
    void sortRows();
    int findRow(const QString& eraName) const;  // 0-based, -1 when none

    QVector<Row> rows_;
    QString era_;
    QString eraMark_;
    QString seirekiDate_;
    QString warekiDate_;
};
