/*
 * Builds the frame over a model of its own or one a derived screen supplies.
 */
#include "screens/value/frmH27.h"
#include "platform/controls/SpreadGrid.h"

frmH27::frmH27(QWidget* parent) : frmH27(std::make_unique<frmH27Model>(), parent) {}

frmH27::frmH27(std::unique_ptr<frmH27Model> model, QWidget* parent) : ManValueFrame(std::move(model), parent) {}
