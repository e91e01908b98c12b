#pragma once

#include <QString>

namespace jet {

// True when the file starts with the header of a Jet 3 or Jet 4 database
// (not an Access 2007 or later file); false for anything else or an unreadable file.
bool isJetFile(const QString& path);

}  // namespace jet
