#pragma once

#include <QString>
#include <stdexcept>

namespace vb {

// A run-time error with the number a caller's handler tests (6 overflow,
// 13 type mismatch, 380 invalid property value, 3021 no current record...).
class VbError : public std::runtime_error {
public:
    VbError(int number, const QString& description);
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

// Standard run-time error numbers.
enum VbErr : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscript = 9,
    ErrDivByZero = 11,
    ErrTypeMismatch = 13,
    ErrInvalidProperty = 380,
};

// Throws VbError with the run time's standard description of the number.
[[noreturn]] void raise(int number);
QString errorDescription(int number);

}  // namespace vb
