// Opening the files a run reads. Every input is opened without blocking and examined before a
// byte of it is read: a named pipe that nobody writes would hang the open for good, and a device
// such as /dev/zero never ends. Small text inputs are read whole, up to a bound, and refused
// beyond it rather than cut short.
#ifndef GEN_INPUT_FILE_H
#define GEN_INPUT_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>

enum class GEN_INPUT_KIND
{
    REGULAR,         // images, raw files, keys for signing, certificates, boot loaders: read by offset
    REGULAR_OR_PIPE, // option and key files, which a shell may hand over as <(...)
};

// An input file open for reading. Reasons are the predicate of a sentence whose subject names
// the file ("cannot be read: Permission denied", "is a folder, not a regular file"), so each
// caller says which file it was.
class GEN_INPUT_FILE
{
public:
    GEN_INPUT_FILE() = default;
    ~GEN_INPUT_FILE();
    GEN_INPUT_FILE(const GEN_INPUT_FILE&) = delete;
    GEN_INPUT_FILE& operator=(const GEN_INPUT_FILE&) = delete;

    // Opens the file and checks its kind: devices, sockets and folders are refused, and so is a
    // pipe unless the kind allows one; an accepted pipe is switched back to blocking reads. False
    // with the reason, nothing left open, when it cannot be opened or is of another kind.
    bool open(const std::string& path, GEN_INPUT_KIND kind, std::string& reason);

    bool is_open() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    // The size of a regular file when it was opened; 0 for a pipe.
    std::uint64_t size() const { return m_size; }
    // Reads up to size bytes at offset of a regular file; the count read, fewer at its end or when
    // reading fails.
    std::size_t read_at(std::uint64_t offset, void* buffer, std::size_t size) const;
    // Hands the descriptor over (to fdopen, for one); the object is closed afterwards.
    int release();
    void close();

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// Reads the whole input into text. False, text untouched, with the reason when it cannot be opened
// or read, is of another kind, or holds more than max_size bytes: at most max_size + 1 bytes are
// read, whatever the file claims to hold.
bool gen_read_input_file(const std::string& path, GEN_INPUT_KIND kind, std::size_t max_size, std::string& text,
                         std::string& reason);

#endif
