#pragma once

#include "platform/controls/ImEdit.h"

namespace ctl {

// The text box of the screens' text fields (ImText1 and the like): one line
// or several, a length limit counted in characters or in code page 932 bytes,
// the field's comment as tool-tip and its formula as tag (ctl::setTag).
class ImText : public ImEdit {
    Q_OBJECT
public:
    explicit ImText(QWidget* parent = nullptr);

    // The most the user can enter; 0 for no limit. A line break counts as
    // two (CR LF). Text set by the program is not cut.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }
    // Whether the limit counts bytes of code page 932 (ASCII and half-width
    // katakana 1, everything else 2) instead of characters.
    bool lengthAsByte() const { return lengthAsByte_; }
    void setLengthAsByte(bool on) { lengthAsByte_ = on; }

    // The length of a text as the limit counts it.
    int measure(const QString& text) const;

protected:
    QString filterInsertion(const QString& before, int start, int removed,
                            const QString& inserted) const override;

private:
    int maxLength_ = 0;
    bool lengthAsByte_ = false;
};

}  // namespace ctl
