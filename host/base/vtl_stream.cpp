#include "vtl_stream.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int DEFAULT_BUFFER_KIB = 16;
constexpr int MAX_BUFFER_KIB = 16 * 1024;
constexpr int MAX_LINK_HOPS = 40;
// Written data are handed to the disk in steps of this size while the file grows.
constexpr off_t WRITEBACK_STEP = 8 << 20;
// The largest piece one kernel copy is asked for.
constexpr size_t COPY_STEP = 8 << 20;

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
// replaced, since renaming over a device or a folder would destroy it. existing_mode gets the
// permission bits of a file that is there.
bool may_replace(const std::string& target, std::optional<mode_t>& existing_mode) {
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode)) return false;
    existing_mode = st.st_mode & 07777;
    return access(target.c_str(), W_OK) == 0;
}

// A new file of a unique name in the folder, created with the mode (the umask applies, as to any
// new file); -1 when none can be made.
int create_unique_file(const std::string& folder, mode_t mode, std::string& name) {
    static std::atomic<unsigned> counter{0};
    static const unsigned long salt = std::random_device{}();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, "%ld.%u.%lx", static_cast<long>(getpid()), counter++, salt);
        name = folder + "/.vtl_stream." + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// ---- the list of temporary files, which a signal handler empties ----

// The signals whose handlers remove the temporary files.
constexpr int CLEANUP_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM};

// A slot holds the name of a temporary file (allocated) or null. A signal handler takes each name
// with an atomic exchange, so it never reads a name that a thread is changing, and a thread that
// finds its slot emptied leaves the name to the handler.
constexpr size_t MAX_TEMPORARIES = 1024;
std::atomic<char*> g_temporaries[MAX_TEMPORARIES];
static_assert(ATOMIC_POINTER_LOCK_FREE == 2, "the signal handler needs lock-free slots");

sigset_t cleanup_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : CLEANUP_SIGNALS) sigaddset(&set, signal_number);
    return set;
}

// Holds the cleanup signals back from this thread while it lives, so that the handler never runs
// between a change to a file and the change to the list.
class SIGNALS_HELD {
public:
    SIGNALS_HELD() {
        const sigset_t set = cleanup_signals();
        pthread_sigmask(SIG_BLOCK, &set, &m_before);
    }
    ~SIGNALS_HELD() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    SIGNALS_HELD(const SIGNALS_HELD&) = delete;
    SIGNALS_HELD& operator=(const SIGNALS_HELD&) = delete;

private:
    sigset_t m_before;
};

// The slot the name now holds; -1 when the list is full.
int list_temporary(const std::string& name) {
    char* copy = strdup(name.c_str());
    if (copy == nullptr) return -1;
    for (size_t slot = 0; slot < MAX_TEMPORARIES; ++slot) {
        char* empty = nullptr;
        if (g_temporaries[slot].compare_exchange_strong(empty, copy)) return static_cast<int>(slot);
    }
    std::free(copy);
    return -1;
}

void unlist_temporary(int slot) { std::free(g_temporaries[slot].exchange(nullptr)); }

// Async-signal-safe: atomic exchanges and unlink only.
void remove_listed_temporaries() {
    for (std::atomic<char*>& slot : g_temporaries)
        if (char* name = slot.exchange(nullptr)) unlink(name);
}

extern "C" void remove_temporaries_and_end(int signal_number) {
    remove_listed_temporaries();
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(signal_number, &default_action, nullptr);
    raise(signal_number);  // held until the handler returns, then it ends the process
}

// Starts the disk writes of a growing file on a thread of its own, a step at a time, so that the
// writer goes on meanwhile and the sync at the end finds little left to wait for.
class WRITEBACK {
public:
    explicit WRITEBACK(int fd) : m_fd(fd) {}
    ~WRITEBACK() { stop(); }

    // The file now holds end bytes.
    void grown(off_t end) {
        if (end - m_handed < WRITEBACK_STEP) return;
        m_handed = end;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_end = end;
        }
        if (!m_thread.joinable()) {
            const SIGNALS_HELD held;  // inherited: the cleanup runs on another thread
            m_thread = std::thread([this] { run(); });
        }
        m_changed.notify_one();
    }

    // Waits for the writes asked for to be started.
    void stop() {
        if (!m_thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_end > m_started || m_done; });
            if (m_end == m_started) return;
            const off_t from = m_started, to = m_end;
            m_started = to;
            lock.unlock();
            sync_file_range(m_fd, from, to - from, SYNC_FILE_RANGE_WRITE);  // only a start: the sync reports
            lock.lock();
        }
    }

    const int m_fd;
    off_t m_handed = 0;  // the writer's: the end last handed over
    std::mutex m_mutex;
    std::condition_variable m_changed;
    off_t m_end = 0;
    off_t m_started = 0;
    bool m_done = false;
    std::thread m_thread;
};

}  // namespace

// A temporary file on the list from its creation until it is renamed over its target or removed.
class VTL_ZOFSTREAM::TEMPORARY {
public:
    // A new temporary file for target in its folder, opened by name; null with errno set when
    // none can be made.
    static std::unique_ptr<TEMPORARY> create(const std::string& name, const std::string& target, mode_t mode, int& fd) {
        const SIGNALS_HELD held;
        std::string path;
        fd = create_unique_file(folder_of(target), mode, path);
        if (fd < 0) return nullptr;
        const int slot = list_temporary(path);
        if (slot < 0) {
            ::close(fd);
            unlink(path.c_str());
            errno = EMFILE;
            return nullptr;
        }
        return std::unique_ptr<TEMPORARY>(new TEMPORARY(name, target, path, slot));
    }
    ~TEMPORARY() { remove(); }
    TEMPORARY(const TEMPORARY&) = delete;
    TEMPORARY& operator=(const TEMPORARY&) = delete;

    const std::string& name() const { return m_name; }

    // False with errno set when the rename fails; the file is then still to be removed.
    bool put_in_place() {
        const SIGNALS_HELD held;
        if (std::rename(m_path.c_str(), m_target.c_str()) != 0) return false;
        forget();
        return true;
    }
    void remove() {
        if (m_slot < 0) return;
        const SIGNALS_HELD held;
        const int error = errno;
        unlink(m_path.c_str());
        forget();
        errno = error;
    }

private:
    TEMPORARY(std::string name, std::string target, std::string path, int slot)
        : m_name(std::move(name)), m_target(std::move(target)), m_path(std::move(path)), m_slot(slot) {}
    void forget() {
        unlist_temporary(m_slot);
        m_slot = -1;
    }

    const std::string m_name;    // as the file was opened
    const std::string m_target;  // the file replaced, links followed
    const std::string m_path;
    int m_slot;
};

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
    FD_BUF(int fd, size_t size) : m_fd(fd), m_buffer(size), m_writeback(fd) {
        setp(m_buffer.data(), m_buffer.data() + size);
    }
    ~FD_BUF() override { release(); }

    bool is_open() const { return m_fd >= 0; }
    bool failed() const { return m_failed; }

    // Writes out what is buffered, syncs it to the disk and closes the descriptor.
    bool finish() {
        const bool flushed = !m_failed && sync() == 0;
        m_writeback.stop();
        const bool ok = flushed && fsync(m_fd) == 0;
        return release() && ok;
    }
    // Closes the descriptor of a file that is to be removed.
    void abandon() { release(); }

    // Appends size bytes of the file fd from offset, copied inside the kernel where the file
    // systems allow it, else read through the buffer. The bytes copied; fewer when the source
    // ends early or cannot be read (errno then says why), and failed() after a write error.
    uint64_t copy_from(int fd, uint64_t offset, uint64_t size) {
        if (sync() != 0) return 0;
        uint64_t done = 0;
        bool in_kernel = true;
        while (done < size && !m_failed) {
            const size_t count = static_cast<size_t>(std::min<uint64_t>(size - done, COPY_STEP));
            ssize_t got;
            if (in_kernel) {
                off_t from = static_cast<off_t>(offset + done);
                got = copy_file_range(fd, &from, m_fd, nullptr, count, 0);
                if (got < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                    in_kernel = false;
                    continue;
                }
                if (got < 0 && errno != EINTR) m_failed = true;  // either side may have failed
                if (got > 0) note_written(got);
            } else {
                got = pread(fd, m_buffer.data(), std::min(count, m_buffer.size()), static_cast<off_t>(offset + done));
                if (got > 0 && !write_all(m_buffer.data(), static_cast<size_t>(got))) break;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<uint64_t>(got);
        }
        return done;
    }

protected:
    // A block at least as large as the buffer goes straight to the file.
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        if (static_cast<size_t>(count) < m_buffer.size()) return std::streambuf::xsputn(data, count);
        if (sync() != 0 || !write_all(data, static_cast<size_t>(count))) return 0;
        return count;
    }

    int_type overflow(int_type ch) override {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override {
        if (!write_all(pbase(), static_cast<size_t>(pptr() - pbase()))) return -1;
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        return 0;
    }

private:
    bool write_all(const char* at, size_t size) {
        if (m_failed || m_fd < 0) return false;
        while (size > 0) {
            const ssize_t written = ::write(m_fd, at, size);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                m_failed = true;
                return false;
            }
            at += written;
            size -= static_cast<size_t>(written);
            note_written(written);
        }
        return true;
    }

    void note_written(ssize_t count) {
        m_end += count;
        m_writeback.grown(m_end);
    }

    bool release() {
        m_writeback.stop();
        if (m_fd < 0) return true;
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

    int m_fd;
    std::vector<char> m_buffer;
    bool m_failed = false;
    off_t m_end = 0;  // bytes written
    WRITEBACK m_writeback;
};

VTL_ZOFSTREAM::VTL_ZOFSTREAM(const char* name, std::ios_base::openmode mode, VTL_FILE_ACCESS access)
    : std::ostream(nullptr) {
    if (name != nullptr) open(name, mode, false, nullptr, DEFAULT_BUFFER_KIB, -1, true, access);
}

VTL_ZOFSTREAM::~VTL_ZOFSTREAM() { discard(); }

void VTL_ZOFSTREAM::open(const std::string& name, std::ios_base::openmode mode, bool compress, const void* reserved,
                         int buffer_kib, int /*level*/, bool replace_atomically, VTL_FILE_ACCESS access) {
    if (is_open() || name.empty() || compress || reserved != nullptr || !replace_atomically ||
        !(mode & std::ios_base::out) || (mode & (std::ios_base::in | std::ios_base::app))) {
        setstate(std::ios_base::failbit);
        return;
    }
    std::string target;
    std::optional<mode_t> existing_mode;
    if (!resolve_links(name, target) || !may_replace(target, existing_mode)) {
        setstate(std::ios_base::failbit);
        return;
    }
    const bool shared = access == VTL_FILE_ACCESS::SHARED;
    int fd = -1;
    std::unique_ptr<TEMPORARY> temp = TEMPORARY::create(name, target, shared ? 0666 : 0600, fd);
    if (!temp) {
        setstate(std::ios_base::failbit);
        return;
    }
    // A replaced shared file keeps its mode, beyond what the umask lets a new file have.
    if (shared && existing_mode && fchmod(fd, *existing_mode) != 0) {
        ::close(fd);
        setstate(std::ios_base::failbit);
        return;
    }
    m_buf = std::make_unique<FD_BUF>(fd, buffer_bytes(buffer_kib));
    m_temp = std::move(temp);
    rdbuf(m_buf.get());
    clear();
}

bool VTL_ZOFSTREAM::is_open() const { return m_buf && m_buf->is_open(); }

uint64_t VTL_ZOFSTREAM::copy_from(int fd, uint64_t offset, uint64_t size) {
    if (!is_open() || fail()) return 0;
    const uint64_t copied = m_buf->copy_from(fd, offset, size);
    if (m_buf->failed()) setstate(std::ios_base::badbit);
    return copied;
}

void VTL_ZOFSTREAM::close() {
    if (!is_open()) {
        setstate(std::ios_base::failbit);
        return;
    }
    const bool written = !fail() && !bad() && m_buf->finish();
    if (written && VTL_ZOFSTREAM_GROUP::active() != nullptr) {
        VTL_ZOFSTREAM_GROUP::active()->m_files.push_back(std::move(m_temp));
        return;
    }
    if (!written || !m_temp->put_in_place()) {
        setstate(std::ios_base::failbit);
        discard();
        return;
    }
    m_temp.reset();
}

// The closed buffer stays in place: a stream without one would report bad() even after a
// successful close, and writing to a closed buffer fails as it should.
void VTL_ZOFSTREAM::discard() {
    if (m_buf) m_buf->abandon();
    m_temp.reset();
}

void VTL_ZOFSTREAM::remove_temporaries_on_signals() {
    for (int signal_number : CLEANUP_SIGNALS) {
        struct sigaction before {};
        if (sigaction(signal_number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        struct sigaction cleanup {};
        cleanup.sa_handler = remove_temporaries_and_end;
        cleanup.sa_mask = cleanup_signals();  // one cleanup at a time
        sigaction(signal_number, &cleanup, nullptr);
    }
    signal(SIGXFSZ, SIG_IGN);
}

// ---------------------------------------------------------------------------------------------

namespace {
thread_local VTL_ZOFSTREAM_GROUP* t_active_group = nullptr;
}

VTL_ZOFSTREAM_GROUP::VTL_ZOFSTREAM_GROUP() : m_outer(t_active_group) { t_active_group = this; }

VTL_ZOFSTREAM_GROUP::~VTL_ZOFSTREAM_GROUP() {
    t_active_group = m_outer;
    discard();
}

VTL_ZOFSTREAM_GROUP* VTL_ZOFSTREAM_GROUP::active() { return t_active_group; }

bool VTL_ZOFSTREAM_GROUP::commit(std::string& failed) {
    for (std::unique_ptr<VTL_ZOFSTREAM::TEMPORARY>& file : m_files) {
        if (file->put_in_place()) continue;
        failed = file->name();
        discard();
        return false;
    }
    m_files.clear();
    return true;
}

void VTL_ZOFSTREAM_GROUP::discard() { m_files.clear(); }
