#pragma once

#include "screens/general/ReportScreenFrame.h"

#include <QPointer>

#include <initializer_list>

class QEventLoop;
class QPushButton;

// A report screen opened modally over another screen (the lease rows, the
// income breakdowns, the DCF screen): no step bar, no property window, the
// main window's address and tools stay those of the screen below unless the
// screen asks to name itself there when it activates. ShowForm
// returns 1 after OK or the close box, which save, and 0 after ｷｬﾝｾﾙ or an
// opening that failed, which save nothing; the caller re-reads on 1.
class ModalReportScreen : public ReportScreenFrame {
    Q_OBJECT
public:
    Q_INVOKABLE int ShowForm(const QString& folder, int report, int node);
    // The report-screen entry: shown modally, or only opened when not shown.
    void ShowForm(const QString& folder, std::int32_t report, std::int32_t node, bool show) override;
    // ShowForm's steps before the modal loop; false (result 0) when the
    // screen could not be opened or loaded.
    bool Open(const QString& folder, std::int32_t report, std::int32_t node);
    // Saves only while the result is 1.
    void Save_Data() override;

    int Result() const { return result_; }
    void cmdOK_Click();
    void cmdCancel_Click();
    // The strip's buttons; nullptr without a strip.
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    ModalReportScreen(const QString& formName, const QString& menuCaption, const QString& address,
                      QWidget* parent = nullptr);

    // The screen's own steps after opening, before the modal loop.
    virtual void AfterOpen() {}
    // The strip under the pages ("picBottom"): the screen's own buttons at its
    // left, then OK and ｷｬﾝｾﾙ (also Esc) at its right. Built once, in the
    // constructor; the buttons follow the window's bottom edge.
    void AddButtonStrip(std::initializer_list<QPushButton*> left = {});
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    // Activation sets the main window's address and tools to this screen's.
    void SetActivationSetsAddress(bool on) { activationSetsAddress_ = on; }

private:
    QPointer<QEventLoop> loop_;
    int result_ = 1;
    bool activationSetsAddress_ = false;
    QWidget* bottom_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
