#pragma once

#include "screens/land/HyojunScreen.h"

// One standard lot of the standard-lot master database, opened from the home
// screen: the item `code` of the folder's standard-lot database, property 1.
class frmMstH01 : public HyojunScreen {
    Q_OBJECT
public:
    explicit frmMstH01(QWidget* parent = nullptr);

    // Always shown; the view opens at `intStartPage` (1 for 0 or less).
    Q_INVOKABLE void ShowForm(const QString& strFolder, std::int32_t lngCode, std::int32_t lngBknCode,
                              int intStartPage);
    // As the home screen opens an item: at page 1.
    void ShowForm(const QString& strFolder, std::int32_t lngCode, std::int32_t lngBknCode,
                  bool blnShow = true) override;
};
