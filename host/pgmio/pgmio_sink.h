// Where the writers' bytes go: an output file, or an encoder in front of one. Data pass through
// in the blocks their source reads, so no output is ever held whole. A sink that fails keeps its
// first reason and takes no more bytes.
#ifndef PGMIO_SINK_H
#define PGMIO_SINK_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A part of a file open for reading, handed on as its bytes would be.
struct PGMIO_FILE_PART
{
    int fd;
    std::uint64_t offset;
    std::uint64_t size;
    const std::string& path; // for the reason when it cannot be read
};

class PGMIO_SINK
{
public:
    static constexpr std::size_t BLOCK = 1 << 20;

    virtual ~PGMIO_SINK() = default;
    virtual void write(const void* data, std::size_t size) = 0;
    virtual void fail(const std::string& reason) = 0;
    virtual bool ok() const = 0;
    void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
    // Takes the part's bytes. This reads them in blocks and writes them; a sink that only passes
    // bytes on (into a file, a digest, a count) takes the part without reading it through user
    // space. A part that cannot be read to its end fails the sink.
    virtual void write_part(const PGMIO_FILE_PART& part);
};

// A sink that hands the bytes on to another one.
class PGMIO_FORWARDING_SINK : public PGMIO_SINK
{
public:
    using PGMIO_SINK::write;
    explicit PGMIO_FORWARDING_SINK(PGMIO_SINK& next) : m_next(next) {}
    void fail(const std::string& reason) override { m_next.fail(reason); }
    bool ok() const override { return m_next.ok(); }

protected:
    PGMIO_SINK& m_next;
};

// Hashes what passes (SHA-256 or SHA-384, through the crypto library). The bytes go on at once;
// the hashing runs on a thread of its own, a few blocks behind, so that hashing a large stream
// overlaps reading and writing it. A part of a file is read once, into blocks that the thread
// hashes while the next sink takes the same bytes.
class PGMIO_DIGEST_SINK : public PGMIO_FORWARDING_SINK
{
public:
    enum ALGORITHM { SHA256, SHA384 };
    PGMIO_DIGEST_SINK(PGMIO_SINK& next, ALGORITHM algorithm = SHA256);
    ~PGMIO_DIGEST_SINK() override;
    PGMIO_DIGEST_SINK(const PGMIO_DIGEST_SINK&) = delete;
    PGMIO_DIGEST_SINK& operator=(const PGMIO_DIGEST_SINK&) = delete;

    using PGMIO_SINK::write;
    void write(const void* data, std::size_t size) override;
    void write_part(const PGMIO_FILE_PART& part) override;
    // The digest of everything written (32 or 48 bytes); fails the sink when the library does.
    // Nothing may be written after it.
    std::string digest();

private:
    class HASHER;
    std::unique_ptr<HASHER> m_hasher;
};

// A sink that only counts and hashes: for digests of files and parts of them.
class PGMIO_NULL_SINK : public PGMIO_SINK
{
public:
    using PGMIO_SINK::write;
    void write(const void*, std::size_t size) override { m_size += size; }
    void write_part(const PGMIO_FILE_PART& part) override { m_size += part.size; }
    void fail(const std::string& reason) override
    {
        if (m_reason.empty())
            m_reason = reason;
    }
    bool ok() const override { return m_reason.empty(); }
    const std::string& reason() const { return m_reason; }
    std::uint64_t size() const { return m_size; }

private:
    std::string m_reason;
    std::uint64_t m_size = 0;
};

// Reverses the bit order of every byte (bit 0 becomes bit 7).
class PGMIO_BIT_REVERSE_SINK : public PGMIO_FORWARDING_SINK
{
public:
    using PGMIO_FORWARDING_SINK::PGMIO_FORWARDING_SINK;
    using PGMIO_SINK::write;
    void write(const void* data, std::size_t size) override;
};

// Hands size bytes of the file from offset to the sink as a part; false, the sink failed with
// the reason, when the file cannot be read that far.
bool pgmio_copy_file(const std::string& path, std::uint64_t offset, std::uint64_t size, PGMIO_SINK& sink);

// The digest of the file's bytes (SHA-256 or SHA-384), or empty with the reason.
std::string pgmio_file_digest(const std::string& path, PGMIO_DIGEST_SINK::ALGORITHM algorithm, std::string& reason);

// Lower-case hexadecimal digits of bytes.
std::string pgmio_hex_text(const std::string& bytes);

#endif
