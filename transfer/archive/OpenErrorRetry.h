#pragma once

#include <QString>
#include <functional>

// The archive sets' error handler: a step that raises vb::VbError beeps and
// shows the box titled "オープンエラー"; OK runs the step again (the user may
// set or change the disk meanwhile), Cancel gives false.
bool runWithOpenErrorRetry(const std::function<void()>& step);

// The box's text for a run-time error number.
QString openErrorText(int number);
