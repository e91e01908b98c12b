#pragma once

#include <exception>

class QString;

namespace vb {
class VbError;
}

// The shared error boxes. They show a box and do nothing else: the caller
// decides what happens to the failure afterwards.

// "エラー番号：<number> <description>", critical icon, OK, program title.
void ShowErrMsg(int number, const QString& description);
// None for a refusal of a file in use that is to fail without a box
// (dao::RepeatedRefusal).
void ShowErrMsg(const vb::VbError& error);
// The same box for any failure: a VbError with its number, anything else as
// an invalid call with its text.
void ShowErrMsg(const std::exception& error);

// The box for unexpected failures, captioned "致命的ｴﾗｰ", asking the user to
// report the number and cause.
void ShowFatalErrMsg(int number, const QString& description);
void ShowFatalErrMsg(const vb::VbError& error);

// The three-line low-memory warning.
void ShowLowMemoryMsg();

// Error numbers that mean the memory ran out (7 and 50003).
bool IsLowMemoryError(int number);

// For a failure while a window is created or released: the low-memory warning
// for 7 and 50003, the fatal box for every other number.
void ShowFormFailureMsg(int number, const QString& description);
