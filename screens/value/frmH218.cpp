/*
 * Hands the inherited frame a frmH218Model and adds nothing else.
 */
#include "screens/value/frmH218.h"
#include "platform/controls/SpreadGrid.h"

#include "screens/value/frmH218Model.h"

frmH218::frmH218(QWidget* parent) : frmH296(std::make_unique<frmH218Model>(), false, parent) {}
