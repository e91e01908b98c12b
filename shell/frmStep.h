#pragma once

#include <QWidget>
#include <vector>

namespace ctl {
class PictureBox;
}

// The step-confirmation window of the navigation screen: the eight steps of
// the work as pictures, one of them marked.
class frmStep : public QWidget {
    Q_OBJECT
public:
    explicit frmStep(QWidget* parent = nullptr);

    // Marks the step (1 to 8; any other number marks none) and shows the
    // window without holding the others.
    Q_INVOKABLE void ShowForm(int intStep);

    int markedStep() const { return marked_; }
    ctl::PictureBox* stepPicture(int step) const;  // 1 to 8, else nullptr

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void placeOverOwner();

    std::vector<ctl::PictureBox*> steps_;
    int marked_ = 0;
    bool placed_ = false;
};
