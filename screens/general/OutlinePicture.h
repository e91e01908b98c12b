#pragma once

#include "platform/controls/PictureBox.h"
#include "screens/general/frmH01Model.h"

// One outline of a report format as the group screen draws it: the title,
// then per row the mix of properties followed by its steps, each an icon
// with its caption under it, joined left to right by arrows. Drawn the first
// time it is shown or asked for its texts, or by Draw: a screen that stays
// hidden never draws it.
class OutlinePicture : public ctl::PictureBox {
    Q_OBJECT
public:
    // `outline` outlives the picture (one of frmH01Model::Outlines()).
    explicit OutlinePicture(const frmH01Model::Outline& outline, QWidget* parent = nullptr);

    // Builds the picture and takes its size; once.
    void Draw();

    // The texts as drawn: the title, each row's label, each row's captions.
    QString Title() const;
    QStringList RowLabels() const;
    QList<QStringList> RowSteps() const;
    // Arrows per row.
    QList<int> RowArrows() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    const frmH01Model::Outline& outline_;
    bool drawn_ = false;
};
