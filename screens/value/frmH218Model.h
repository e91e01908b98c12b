#pragma once

#include "screens/value/frmH296Model.h"

// The spouse's-residence-right condominium value screen (format 20) without
// widgets: the standard condominium screen with the spouse's-right factor
// (F_HAIGU_RITU) as grid 2's column 7, every later column one right, in the
// chain after the occupancy rate and in the rate breakdown after its section.
class frmH218Model : public frmH296Model {
public:
    static constexpr int kHyHaigu = 7;

    frmH218Model();
    static ManScreenDesc Describe();
    void AfterLoaders(dao::Database& db) override;
};
