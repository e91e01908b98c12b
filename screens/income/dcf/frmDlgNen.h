#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
namespace ctl {
class ImNumber;
}

// The year-count dialog of the DCF screen: a whole number of years, 1 to 99.
// Kind "H" asks for the resale timing, or with the standard-year flag for
// the rents' standard year; the result is "0" after ｷｬﾝｾﾙ or the close box.
class frmDlgNen : public QDialog {
    Q_OBJECT
public:
    explicit frmDlgNen(QWidget* parent = nullptr);

    Q_INVOKABLE QString ShowForm(const QString& kind, int years, bool standardYear);
    // ShowForm's steps before the modal loop.
    void Prepare(const QString& kind, int years, bool standardYear);

    int Result() const { return result_; }
    ctl::ImNumber* YearsBox() const { return box_; }
    QLabel* Caption() const { return caption_; }
    QLabel* Unit() const { return unit_; }
    QLabel* Comment() const { return comment_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    void pressOk();
    ctl::ImNumber* box_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* unit_ = nullptr;
    QLabel* comment_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int result_ = 0;
};
