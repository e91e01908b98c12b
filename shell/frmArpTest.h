#pragma once

#include "platform/dao/Database.h"

#include <QDialog>
#include <cstdint>

class QPushButton;

// "ActiveReport": preview, print, PDF and Excel output of one report, each
// from a fresh build of the whole report over the window's own connection.
// The exports go into the report's folder under fixed names, without asking.
class frmArpTest : public QDialog {
    Q_OBJECT
public:
    explicit frmArpTest(QWidget* parent = nullptr);
    ~frmArpTest() override;

    // Opens the folder's report database (never creating it) and shows the
    // window modally; a database that does not open opens no window, with the
    // box of the open naming a folder's or a database's absence.
    Q_INVOKABLE void ShowForm(const QString& strFolder, int lngCode);
    // ShowForm before the modal loop; false when the database does not open.
    bool OpenReport(const QString& strFolder, std::int32_t lngCode);

    void Command1_Click();   // プレビュー
    void Command2_Click();   // 印刷
    void cmdPDF_Click();     // PDF出力
    void cmdExport_Click();  // Excel出力

    QString PdfPath() const;
    QString ExcelPath() const;

private:
    // Runs one button's work with the buttons off; errors go to the error box.
    template <typename Work>
    void runLocked(Work work);

    QString folder_;
    std::int32_t code_ = 0;
    dao::Database db_;
    QList<QPushButton*> buttons_;
};
