#pragma once

#include "document/clsOption.h"
#include "records/ClsTHyodai.h"

#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class ReportDocument;
class ReportPage;
namespace dao {
class Database;
}

// The print run's page canvas: the state every printing routine works on
// and the primitives and paragraph routines they draw with. Positions are
// millimetres from the sheet's top-left corner, converted to twips one
// coordinate at a time just before each page call. The run draws into a
// ReportDocument that it does not own.
class clsPrintRpt {
public:
    explicit clsPrintRpt(ReportDocument& document);

    // Page numbers, the lower limit, the punctuation switch and the source
    // of the group texts, from the report's heading. Database failures
    // reach the caller.
    void ReadHyodaiSettings(dao::Database& db, std::int32_t report);
    void ApplyHyodai(const ClsTHyodai& heading);
    // The rest of the run's state from the report: the heading kept whole,
    // the equals mark, the switches of the register tables, the main-building
    // word and the report's own option set. Database failures reach the caller.
    void ReadReportState(dao::Database& db, std::int32_t report);
    dao::Database& Db() const;
    std::int32_t ReportCode() const { return report_; }
    // Heading columns as number and text (Null reads as 0 and "").
    double HyodaiNum(int col) const;
    QString HyodaiText(int col) const;

    // Page canvas.
    void AddRptPage(double fontSize);
    void PrintPageNo();
    // The number in a box from 23 mm, `width` wide, at `y` (a sheet other than A4 portrait).
    void PrintPageNoAt(double y, double width);
    void SetFont(double size, bool bold = false, const QString& name = QString());
    void SetPen(int style, double width, QRgb colour);
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawLineByRef(double& x1, double& y1, double& x2, double& y2);
    void DrawBoldLine(double x1, double y1, double x2, double y2);
    void DrawBox(double x, double y, double width, double height);
    // Width 0: the text's own; height 0: the text's own plus 1 mm. With
    // spread, each line is spread by characters over the width, lines 4.7 mm
    // apart, and the alignment is left afterwards.
    void DrawTextAt(double x, double y, double width, double height, const QString& text, int spread = 0);
    // Twips: the widest CR LF line and the whole height in the current font.
    QSizeF MeasureText(const QString& text) const;
    // A small caption centred in a 9 mm cell, 6 bytes a line; the alignment
    // is right and the font size as before afterwards.
    void PrintCellCaption(const QString& text, double x, double y);

    // Paragraphs.
    void PrintText(double x, double& pitch, QString& text, double size, bool bold, const QString& name);
    void PrintBun(const QString& text, double size, int width, double x, double pitch, bool bold,
                  bool blankLine);
    void PrintGroupBun(std::int32_t node, const QString& field, int level, double size, int width);
    // Lines of at most `width` code-page-932 bytes, broken at CR LF too;
    // closing marks hang at a line's end. Empty for an empty text.
    static QStringList SplitLines(const QString& text, int width);
    static QString WrapText(const QString& text, int width, bool hang);
    int GetFitChars(double x) const;
    QString CnvToten(const QString& text) const;

    // The run's state.
    ReportDocument& Document;
    ReportPage* PageCanvas = nullptr;
    int PageCount = 0;
    double CurY = 0;      // mm, top of the next thing drawn
    double BottomY = 282;  // mm, lower limit of the text
    double FontSize = 12;  // pt
    bool TotenOn = false;
    // Page numbers: F_PAGE_NO_CHK, F_PAGE_NO_FORMAT ("#" is the number),
    // F_PAGE_ALGIN (0 centred, 1 right, 2 left) and the next number,
    // starting at F_PAGE_START.
    bool PageNoOn = true;
    QString PageNoFormat = QStringLiteral("-#-");
    int PageNoAlign = 0;
    std::int32_t NextPageNo = 1;

    ClsTHyodai Hyodai;           // the report's heading, read once
    clsOption Option;            // the report's set, replaced by each group's while it prints
    double HoseiFontSize = 10;   // pt, the correction-rate sentences
    QString TogoMark = QStringLiteral("＝");
    QString ShutaruWord = QStringLiteral("主たる");
    bool KuranChk = false;       // F_KURAN_CHK
    bool TotiFigoPrnChk = false; // F_TOTIFIGO_PRN_CHK
    bool SikichikenChk = false;  // F_SIKICHIKEN_CHK
    // The valuation chapter's per-group state.
    QString SectionNo;
    int HeadingNo = 1;
    QString KisoSignList;
    QString SikitiSignList;
    QString KyoyoSignList;
    QString CurSign;
    QString KikaiSign;
    int KikaiPageFlag = 0;
    std::int32_t ShosikiType = 0;
    std::int32_t CountLandBuilding = 0;  // kinds 2, 3 and 5 of the group
    std::int32_t CountSite = 0;          // kinds 10, 12 and 15 of the group
    // Lines handed from one register table to the next.
    QStringList LineQueue;
    int LineQueueNext = 0;

    // Progress: told of each page as it starts (from 1; false cancels the
    // run) and of each group as its chapters start (from 1, of count).
    std::function<bool(int page)> PageStarted;
    std::function<void(int group, int count)> GroupStarted;

private:
    dao::Database* db_ = nullptr;
    std::int32_t report_ = 0;
};
