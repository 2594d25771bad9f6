/*
 * Opens input files by path while refusing kinds that the caller does not accept, and reads them
 * by offset or whole. Opening checks the kind on the descriptor itself, and only then does the
 * object take ownership of it. The whole-file reader builds on that object, whose destructor
 * closes the descriptor on every way out. Failures come back as a phrase in reason, worded to
 * follow the name of the file.
 */
#include "gen_input_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// What the file is, for the sentence that refuses it; null for a kind that is accepted.
const char* refused_kind(mode_t mode, GEN_INPUT_KIND kind)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISFIFO(mode))
        return kind == GEN_INPUT_KIND::REGULAR_OR_PIPE ? nullptr : "a pipe";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no file";
}

// Call only for a kind that refused_kind rejects, since its null result cannot be appended to a
// string. Always returns false so that callers can return it directly.
bool refuse(mode_t mode, GEN_INPUT_KIND kind, std::string& reason)
{
    reason = std::string("is ") + refused_kind(mode, kind) +
             (kind == GEN_INPUT_KIND::REGULAR ? ", not a regular file" : ", not a regular file or a pipe");
    return false;
}

std::string system_reason(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}
} // namespace

GEN_INPUT_FILE::~GEN_INPUT_FILE() { close(); }

bool GEN_INPUT_FILE::open(const std::string& path, GEN_INPUT_KIND kind, std::string& reason)
{
    close();
    struct stat status;
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer yet, and O_NOCTTY keeps
    // a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        // A socket cannot be opened at all; say what it is rather than the system's puzzling reason.
        const int error = errno;
        if (error == ENXIO && stat(path.c_str(), &status) == 0 && refused_kind(status.st_mode, kind) != nullptr)
            return refuse(status.st_mode, kind, reason);
        // The stat call above may have changed errno, so the error of the open is put back before
        // it is turned into text.
        errno = error;
        reason = system_reason("cannot be read");
        return false;
    }
    if (fstat(fd, &status) != 0)
    {
        // The text is built before the descriptor is closed, as close may overwrite errno.
        reason = system_reason("cannot be examined");
        ::close(fd);
        return false;
    }
    if (refused_kind(status.st_mode, kind) != nullptr)
    {
        ::close(fd);
        return refuse(status.st_mode, kind, reason);
    }
    // Non-blocking mode was needed just for the open; with it cleared, reading a pipe waits for
    // data instead of failing with EAGAIN.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    {
        reason = system_reason("cannot be read");
        ::close(fd);
        return false;
    }
    m_fd = fd;
    // A pipe has no size known in advance, so 0 here does not mean that there is nothing to read.
    m_size = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    return true;
}

std::size_t GEN_INPUT_FILE::read_at(std::uint64_t offset, void* buffer, std::size_t size) const
{
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t got = ::pread(m_fd, static_cast<char*>(buffer) + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // A count below size means that the end of the file or a read error was met.
    return done;
}

int GEN_INPUT_FILE::release()
{
    m_size = 0;
    // The caller now owns the descriptor and must close it; with -1 left here, the destructor does
    // nothing.
    return std::exchange(m_fd, -1);
}

void GEN_INPUT_FILE::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}

bool gen_read_input_file(const std::string& path, GEN_INPUT_KIND kind, std::size_t max_size, std::string& text,
                         std::string& reason)
{
    GEN_INPUT_FILE file;
    if (!file.open(path, kind, reason))
        return false;
    // One byte past the bound tells a file that is too large from one that just fits.
    std::string content(max_size + 1, '\0');
    std::size_t size = 0;
    // Pipes may deliver a few bytes at a time, so reading goes on until the end or a full buffer.
    // With max_size 10 the buffer holds 11 bytes: size 10 is accepted, 11 is refused.
    while (size < content.size())
    {
        const ssize_t got = ::read(file.fd(), &content[size], content.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            reason = system_reason("cannot be read");
            return false;
        }
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    if (size > max_size)
    {
        reason = "is larger than " + std::to_string(max_size) + " bytes, more than a file of its kind holds";
        return false;
    }
    content.resize(size);
    // The caller's text is replaced only here, so a failure leaves it untouched.
    text = std::move(content);
    return true;
}
