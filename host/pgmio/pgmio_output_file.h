// The writers' output file: bytes go through the atomic output stream in large blocks to a
// temporary file in the target's folder, renamed over the target only when every byte was
// written. A failed file leaves nothing behind and its writer posts one error naming it, "Can't
// write <path>: <reason>", before answering false. Each file is one fallible call of the
// stand-ins' journal ("writer.write_file(<path>)"), so tests can fail any writer's output.
#ifndef PGMIO_OUTPUT_FILE_H
#define PGMIO_OUTPUT_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "pgmio_sink.h"
#include "vtl_stream.h"

// The stand-in message id of a failed output file.
constexpr std::uint32_t PGMIO_WRITE_ERROR_ID = 29001;

// The stand-in message id of a refused input of a writer.
constexpr std::uint32_t PGMIO_READ_ERROR_ID = 29002;

// Posts "Can't write <path>: <reason>" as an error.
void pgmio_post_write_error(const std::string& path, const std::string& reason);
// Posts "Can't read <path>: <reason>" as an error.
void pgmio_post_read_error(const std::string& path, const std::string& reason);

class PGMIO_OUTPUT_FILE : public PGMIO_SINK
{
public:
    static constexpr std::size_t BLOCK_SIZE = 1 << 20;

    explicit PGMIO_OUTPUT_FILE(const std::string& path, VTL_FILE_ACCESS access = VTL_FILE_ACCESS::SHARED);
    PGMIO_OUTPUT_FILE(const PGMIO_OUTPUT_FILE&) = delete;
    PGMIO_OUTPUT_FILE& operator=(const PGMIO_OUTPUT_FILE&) = delete;

    bool ok() const override { return m_reason.empty(); }
    const std::string& path() const { return m_path; }

    using PGMIO_SINK::write;
    void write(const void* data, std::size_t size) override;
    // A part of at least a block is copied inside the kernel where the file systems allow it.
    void write_part(const PGMIO_FILE_PART& part) override;
    void fill(unsigned char byte, std::uint64_t count);
    // Fails the file with the reason (the first one is kept), for what its writer found wrong.
    void fail(const std::string& reason) override;
    std::uint64_t written() const { return m_written; }

    // Puts the file in place (within a PGMIO_OUTPUT_PASS, leaves it to the pass); on any failure
    // removes the temporary file, posts the error and answers false. Without close the target is
    // left as it was.
    bool close();

private:
    void fail_from_errno(const char* what);

    std::string m_path;
    VTL_ZOFSTREAM m_stream;
    std::string m_reason;
    std::uint64_t m_written = 0;
};

// The files of one pass of an output, which succeed or fail together: while it lives, the output
// files closed on this thread wait for finish().
class PGMIO_OUTPUT_PASS
{
public:
    // When written, puts every file in place, else removes them all. A file that cannot be put in
    // place posts "Can't write <path>: ..." and the files after it are removed; the result is
    // whether every file is in place.
    bool finish(bool written);

private:
    VTL_ZOFSTREAM_GROUP m_files;
};

#endif
