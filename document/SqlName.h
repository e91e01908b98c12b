#pragma once

#include <QString>

// A table or column name for a statement's text: checked as a plain name (a
// letter or "_", then letters, digits and "_"; error 5 otherwise) and quoted.
QString quotedPlainName(const QString& name);
