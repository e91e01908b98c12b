#pragma once

class ClaSpread;
class SikitiRows;
class clsOption;

// The site-use-right grid of the building and unit screens: the row model
// shown with its cell buttons (土地参照, 参照解除), the 手入力 check, the
// factor columns in the option set's formats, the share columns shown only
// when the share applies, the area editable only when typed by hand and the
// building's price editable only when the option types it; a changed cell
// read back into the model.
class SikitiGridBinder {
public:
    explicit SikitiGridBinder(ClaSpread& spread) : spread_(spread) {}

    void Setup();
    void Show(const SikitiRows& rows, const clsOption& option);
    void Read(SikitiRows& rows, int col, int row) const;

private:
    ClaSpread& spread_;
};
