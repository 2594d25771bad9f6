#include "vtl_stream.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int DEFAULT_BUFFER_KIB = 16;
constexpr int MAX_BUFFER_KIB = 16 * 1024;
constexpr int MAX_LINK_HOPS = 40;

size_t buffer_bytes(int buffer_kib) {
    if (buffer_kib <= 0) buffer_kib = DEFAULT_BUFFER_KIB;
    if (buffer_kib > MAX_BUFFER_KIB) buffer_kib = MAX_BUFFER_KIB;
    return static_cast<size_t>(buffer_kib) * 1024;
}

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write to path really replaces: symbolic links are followed to their last target,
// which need not exist yet. False for a loop or a link that cannot be read.
bool resolve_links(std::string path, std::string& target) {
    for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t length = readlink(path.c_str(), link.data(), PATH_MAX);
        if (length < 0) return false;
        const std::string next(link.data(), static_cast<size_t>(length));
        path = (!next.empty() && next.front() == '/') ? next : folder_of(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// A target is refused as a plain write would refuse it; besides, only regular files are
// replaced, since renaming over a device or a folder would destroy it.
bool may_replace(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    return access(target.c_str(), W_OK) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

VTL_ZIFSTREAM::VTL_ZIFSTREAM(const char* name, std::ios_base::openmode mode, const void* reserved, int buffer_kib)
    : std::istream(nullptr) {
    rdbuf(&m_buf);  // the member exists only now
    if (name != nullptr) open(name, mode, reserved, buffer_kib);
}

void VTL_ZIFSTREAM::open(const std::string& name, std::ios_base::openmode mode, const void* reserved,
                         int buffer_kib) {
    if (m_buf.is_open() || reserved != nullptr || !(mode & std::ios_base::in) || (mode & std::ios_base::out)) {
        setstate(std::ios_base::failbit);
        return;
    }
    m_buffer.resize(buffer_bytes(buffer_kib));
    m_buf.pubsetbuf(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    if (m_buf.open(name, std::ios_base::in | std::ios_base::binary) == nullptr)
        setstate(std::ios_base::failbit);
    else
        clear();
}

void VTL_ZIFSTREAM::close() {
    if (m_buf.close() == nullptr) setstate(std::ios_base::failbit);
}

// ---------------------------------------------------------------------------------------------

// An output buffer over a file descriptor, so that every write(2) error reaches the stream.
class VTL_ZOFSTREAM::FD_BUF : public std::streambuf {
public:
    FD_BUF(int fd, size_t size) : m_fd(fd), m_buffer(size) { setp(m_buffer.data(), m_buffer.data() + size); }
    ~FD_BUF() override { release(); }

    bool is_open() const { return m_fd >= 0; }

    // Writes out what is buffered, syncs it to the disk and closes the descriptor.
    bool finish() {
        const bool ok = !m_failed && sync() == 0 && fsync(m_fd) == 0;
        return release() && ok;
    }

protected:
    int_type overflow(int_type ch) override {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override {
        if (m_failed || m_fd < 0) return -1;
        const char* at = pbase();
        while (at < pptr()) {
            const ssize_t written = ::write(m_fd, at, static_cast<size_t>(pptr() - at));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                m_failed = true;
                return -1;
            }
            at += written;
        }
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        return 0;
    }

private:
    bool release() {
        if (m_fd < 0) return true;
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

    int m_fd;
    std::vector<char> m_buffer;
    bool m_failed = false;
};

VTL_ZOFSTREAM::VTL_ZOFSTREAM(const char* name, std::ios_base::openmode mode) : std::ostream(nullptr) {
    if (name != nullptr) open(name, mode);
}

VTL_ZOFSTREAM::~VTL_ZOFSTREAM() { discard(); }

void VTL_ZOFSTREAM::open(const std::string& name, std::ios_base::openmode mode, bool compress, const void* reserved,
                         int buffer_kib, int /*level*/, bool replace_atomically) {
    if (is_open() || name.empty() || compress || reserved != nullptr || !replace_atomically ||
        !(mode & std::ios_base::out) || (mode & (std::ios_base::in | std::ios_base::app))) {
        setstate(std::ios_base::failbit);
        return;
    }
    std::string target;
    if (!resolve_links(name, target) || !may_replace(target)) {
        setstate(std::ios_base::failbit);
        return;
    }
    std::string temp = folder_of(target) + "/.vtl_stream.XXXXXX";
    const int fd = mkstemp(temp.data());  // created with mode 0600
    if (fd < 0) {
        setstate(std::ios_base::failbit);
        return;
    }
    m_buf = std::make_unique<FD_BUF>(fd, buffer_bytes(buffer_kib));
    m_target = target;
    m_temp = temp;
    rdbuf(m_buf.get());
    clear();
}

bool VTL_ZOFSTREAM::is_open() const { return m_buf && m_buf->is_open(); }

void VTL_ZOFSTREAM::close() {
    if (!is_open()) {
        setstate(std::ios_base::failbit);
        return;
    }
    const bool written = !fail() && !bad() && m_buf->finish();
    if (!written || std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        setstate(std::ios_base::failbit);
        discard();
        return;
    }
    m_temp.clear();
    m_target.clear();
}

// The closed buffer stays in place: a stream without one would report bad() even after a
// successful close, and writing to a closed buffer fails as it should.
void VTL_ZOFSTREAM::discard() {
    if (m_buf) m_buf->finish();
    if (!m_temp.empty()) unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
}
