#pragma once

#include <QByteArray>

#include <cstddef>

// The channel a helper program answers on. HelperProcess hands the helper a
// descriptor of its own for the answer (named by the environment variable
// below) and sends its standard output nowhere, so nothing the helper's
// libraries print can mix into the answer or be taken for it. Run by hand,
// the answer goes to standard output and the rest to standard error.
// Constructed first in main, before any library is used.
class HelperAnswer {
public:
    static constexpr const char* kEnvironmentVariable = "QS_HELPER_ANSWER_FD";

    HelperAnswer();
    HelperAnswer(const HelperAnswer&) = delete;
    HelperAnswer& operator=(const HelperAnswer&) = delete;

    // The whole of `size` bytes, or false (the channel is gone or was never given).
    bool write(const char* data, std::size_t size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), std::size_t(bytes.size())); }

private:
    int fd_ = -1;
};
