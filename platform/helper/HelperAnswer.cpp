/*
 * Claims one descriptor at construction, inherited or duplicated from standard output, then sends
 * whole buffers through it; if the claim fails, fd_ stays -1 and write() returns false.
 */
#include "platform/helper/HelperAnswer.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

HelperAnswer::HelperAnswer()
{
    const char* given = std::getenv(kEnvironmentVariable);
    if (given && *given) {
        char* end = nullptr;
        const long fd = std::strtol(given, &end, 10);
        // "7x" is refused because strtol stops at the x, and 2 because it is standard error.
        if (*end == '\0' && fd > STDERR_FILENO && fd < 65536 && ::fcntl(int(fd), F_GETFD) != -1)
            fd_ = int(fd);
        // Not for whatever this process might start.
        ::unsetenv(kEnvironmentVariable);
    } else {
        // By hand: the answer keeps the standard output, the libraries get the standard error.
        fd_ = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        if (fd_ >= 0)
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    if (fd_ >= 0)
        ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
}

bool HelperAnswer::write(const char* data, std::size_t size)
{
    if (fd_ < 0)
        return false;
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // A write may be partial: with 4 of 10 bytes taken, the next pass sends the other 6.
        data += written;
        size -= std::size_t(written);
    }
    return true;
}
