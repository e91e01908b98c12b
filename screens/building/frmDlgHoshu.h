#pragma once

#include "screens/building/frmDlgHinto.h"

// "保守管理": the building's maintenance, one answer from the five-grade list.
class frmDlgHoshu : public frmDlgHinto {
    Q_OBJECT
public:
    explicit frmDlgHoshu(QWidget* parent = nullptr);
};
