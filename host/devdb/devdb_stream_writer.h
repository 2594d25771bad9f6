#ifndef DEVDB_STREAM_WRITER_H
#define DEVDB_STREAM_WRITER_H

// The output side shared by the stand-in forms' writers: a file written in fixed-size chunks,
// every byte also fed to a SHA-256, and removed again when the write fails, so no partial file
// is ever left at the path. Private to host/devdb.

#include "devdb_digest.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace devdb_stream {

// Bytes copied from a file or, with no file, the counting pattern (byte i holds i modulo 256).
struct SOURCE {
    std::string file;
    uint64_t size = 0;
};

// The size of a source file; false with the reason when it cannot be examined.
bool file_size(const std::string& file, uint64_t& size, std::string& reason);

// False, with the reason, when the output would overwrite the source it copies.
bool distinct(const std::string& path, const SOURCE& source, std::string& reason);

class WRITER {
public:
    // Creates (truncates) the file; ok() tells whether that worked.
    WRITER(const std::string& path, std::string& reason);
    bool ok() const { return m_ok; }

    void write(const std::string& bytes);
    void copy(const SOURCE& source);
    // Appends the SHA-256 of every byte written so far.
    void write_digest();
    // Closes the file; on any failure removes it and answers false with the reason.
    bool close();

private:
    void write_raw(const char* data, size_t size);
    bool fail(const std::string& why);

    const std::string m_path;
    std::string& m_reason;
    std::ofstream m_out;
    DEVDB_SHA256 m_sha;
    bool m_ok = true;
    bool m_created = false;
};

}  // namespace devdb_stream

#endif
