#pragma once

#include "screens/land/TotiScreen.h"

// The site outside the case (件外敷地, 目的外土地, 申立外土地) or outside the
// petition (申立外): one page whose only computed value is the site-use-right
// price. Its heading follows the node's kind label.
class frmH32 : public TotiScreen {
    Q_OBJECT
public:
    explicit frmH32(QWidget* parent = nullptr);

    QString KindLabel() const { return kindLabel_; }
    // The header picture: Image1(1) for a node outside the petition (the tree's
    // picture of 申立外), else Image1(0) (that of 件外敷地).
    int HeaderPicture() const { return headerPicture_; }

protected:
    void AfterStates() override;
    bool KobetuRefocus() const override { return false; }

private:
    QString kindLabel_ = QStringLiteral("件外敷地");
    int headerPicture_ = 0;
};
