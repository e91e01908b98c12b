#pragma once

#include <QString>

// The guidance texts of the navigation screen's two pages, as rich text.
QString NaviProcedureText();
QString NaviQandAText();
