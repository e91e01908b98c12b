#pragma once

#include <QVariant>
#include <QVariantList>

class QObject;

// Calls a window's operation by its name, as windows ask each other for
// `Save_Data`, `RefreshList` or `ShowForm`: a slot or Q_INVOKABLE member of
// that name taking the arguments in order (converted to its parameter types).
// False when the window is null or has no such member; the result, when
// asked for, receives the member's return value.
bool CallFormMethod(QObject* window, const char* method, const QVariantList& args = {},
                    QVariant* result = nullptr);
bool HasFormMethod(const QObject* window, const char* method);
