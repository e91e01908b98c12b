#pragma once

#include "screens/general/ReportScreenFrame.h"

// The report's print style (評価書 root node): scale, page numbers, print
// order and the last-page text, in the report heading row.
class frmH13 : public ReportScreenFrame {
    Q_OBJECT
public:
    explicit frmH13(QWidget* parent = nullptr);

protected:
    void LoadRecords(dao::Database& db) override;
    void SaveRecords(dao::Database& db) override;
    bool FieldAcceptable(QWidget* control) override;

private:
    QString lastScale_;
};
