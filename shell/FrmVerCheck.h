#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

// "最新バージョン情報": the published message, the home page and download
// buttons, and whether to show this window at start-up.
class FrmVerCheck : public QDialog {
    Q_OBJECT
public:
    explicit FrmVerCheck(QWidget* parent = nullptr);
    // Mode 0 start-up texts, 1 About-box texts; modal.
    void Disp(int mode);
    // Fills the window without showing it.
    void Fill(int mode);
    void cmdDownload_Click();
    QPlainTextEdit* messageBox() const { return text_; }
    QCheckBox* hideAtStart() const { return check_; }

    // 0 for a null, empty or unreadable value, else its number.
    static int NLCnvN(const QString& value);

protected:
    void done(int r) override;

private:
    int mode_ = 0;
    QPlainTextEdit* text_ = nullptr;
    QCheckBox* check_ = nullptr;
};
