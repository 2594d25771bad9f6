/*
 * Moves bytes from files and buffers through a chain of sinks that can hash them, reverse their
 * bits or count them. A failure in a forwarding sink travels down to the last sink, which holds
 * the state that every ok() in the chain asks for. Hashing runs beside the writing: the calling
 * thread fills blocks and queues them, and a worker hashes them and returns them to a pool. The
 * digest is taken only after that worker has been joined, so data comes first and digest() last.
 */
#include "pgmio_sink.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

#include <openssl/evp.h>

#include "gen_input_file.h"
#include "pgm_common.h"

namespace
{
// Reads count bytes at offset, whatever pieces the reads give; false when the file ends first or
// cannot be read.
bool read_at(int fd, unsigned char* data, std::size_t count, std::uint64_t offset)
{
    while (count > 0)
    {
        // pread takes its own offset and leaves the descriptor's file position alone.
        const ssize_t got = pread(fd, data, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before count bytes were read, which counts as a failure here.
        if (got <= 0)
            return false;
        data += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}
} // namespace

// Hashes blocks in the order handed over, on a thread of its own, with at most MAX_QUEUED
// blocks waiting. A block goes back to the pool once hashed.
class PGMIO_DIGEST_SINK::HASHER
{
public:
    static constexpr std::size_t BLOCK_SIZE = 2 << 20;
    // This limits memory when hashing is slower than writing. Four blocks can wait, one can be in
    // hashing and one with the caller, so at most six blocks of 2 MiB, 12 MiB, exist.
    static constexpr std::size_t MAX_QUEUED = 4;

    explicit HASHER(ALGORITHM algorithm) : m_context(EVP_MD_CTX_new())
    {
        m_ok = m_context != nullptr &&
               EVP_DigestInit_ex(m_context, algorithm == SHA384 ? EVP_sha384() : EVP_sha256(), nullptr) == 1;
    }
    ~HASHER()
    {
        // The worker uses the context and has to be joined before it is freed; destroying a
        // joinable std::thread would also end the program.
        finish();
        EVP_MD_CTX_free(m_context);
    }

    bool ok() const { return m_ok; }

    // Copies the data, so the caller may reuse its buffer at once. A first write of 3 MiB hands
    // over one full block of 2 MiB and leaves 1 MiB in m_filling for the next write or for finish.
    void add(const unsigned char* data, std::size_t size)
    {
        while (size > 0)
        {
            if (!m_filling.data)
                m_filling = take();
            const std::size_t count = std::min(size, BLOCK_SIZE - m_filling.used);
            std::memcpy(m_filling.data.get() + m_filling.used, data, count);
            m_filling.used += count;
            data += count;
            size -= count;
            if (m_filling.used == BLOCK_SIZE)
                hand_over_filling();
        }
    }

    // Reads the part once, a block at a time; the thread hashes each block while the next sink
    // takes the same bytes. False when the part cannot be read to its end.
    bool pass_on(const PGMIO_FILE_PART& part, PGMIO_SINK& next)
    {
        // Bytes from earlier writes have to be queued before the part's blocks, or the digest
        // would cover them in the wrong order.
        if (m_filling.data)
            hand_over_filling();
        // The loop also stops when the next sink fails. That still returns true, as reading was
        // not the problem and the sink already has its reason.
        for (std::uint64_t done = 0; done < part.size && next.ok();)
        {
            BLOCK block = take();
            block.used = static_cast<std::size_t>(std::min<std::uint64_t>(part.size - done, BLOCK_SIZE));
            if (!read_at(part.fd, block.data.get(), block.used, part.offset + done))
                return false;
            // The pointer stays good after the block is moved away, because moving a unique_ptr
            // does not move its array. Even if the worker returns the block to the pool first,
            // only this thread takes blocks out, and it does so not before the next round.
            const unsigned char* bytes = block.data.get();
            const std::size_t count = block.used;
            hand_over(std::move(block)); // back in the pool only once hashed
            next.write(bytes, count);
            done += count;
        }
        return true;
    }

    std::string digest()
    {
        finish();
        unsigned char bytes[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (!m_ok || EVP_DigestFinal_ex(m_context, bytes, &size) != 1)
            return std::string();
        return std::string(reinterpret_cast<const char*>(bytes), size);
    }

private:
    struct BLOCK
    {
        std::unique_ptr<unsigned char[]> data;
        std::size_t used = 0;
    };

    BLOCK take()
    {
        // The worker puts blocks into m_spare at the same time, so the pool needs the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        BLOCK block;
        if (!m_spare.empty())
        {
            block = std::move(m_spare.back());
            m_spare.pop_back();
        }
        else
            block.data.reset(new unsigned char[BLOCK_SIZE]);
        block.used = 0;
        return block;
    }

    void hand_over_filling()
    {
        hand_over(std::move(m_filling));
        // The move empties the pointer but leaves the old count in used, so a fresh block is
        // assigned to clear both.
        m_filling = BLOCK();
    }

    void hand_over(BLOCK block)
    {
        // The thread starts with the first block handed over. A stream of writes that stays below
        // 2 MiB never starts one and is hashed by finish on the calling thread.
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waits while the queue is full. The same condition variable serves both directions, new
        // blocks for the worker and free places for the caller.
        m_changed.wait(lock, [this] { return m_queue.size() < MAX_QUEUED; });
        m_queue.push_back(std::move(block));
        m_changed.notify_all();
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_done; });
            // The queue is tested rather than m_done, so blocks still waiting when finish is
            // called are hashed before the thread ends.
            if (m_queue.empty())
                return;
            BLOCK block = std::move(m_queue.front());
            m_queue.pop_front();
            // Hashing runs without the lock, so the caller can queue and take blocks meanwhile.
            // The context needs no lock, as only this thread touches it until it is joined.
            lock.unlock();
            const bool hashed = EVP_DigestUpdate(m_context, block.data.get(), block.used) == 1;
            lock.lock();
            // One failed update spoils the digest for good, whatever later blocks give.
            m_ok = m_ok && hashed;
            m_spare.push_back(std::move(block));
            m_changed.notify_all();
        }
    }

    // Hashes what is left; afterwards the context holds everything handed over.
    void finish()
    {
        // Safe to run twice, as when the destructor follows digest(): after the join the thread is
        // no longer joinable, and used is zero.
        if (m_thread.joinable())
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Set under the lock, so the worker cannot miss it between testing its condition
                // and going to sleep.
                m_done = true;
            }
            m_changed.notify_all();
            m_thread.join();
        }
        // The last, partly filled block comes after all queued ones, so it is hashed only once the
        // worker has ended.
        if (m_filling.used > 0)
            m_ok = m_ok && EVP_DigestUpdate(m_context, m_filling.data.get(), m_filling.used) == 1;
        m_filling.used = 0;
    }

    EVP_MD_CTX* m_context;
    bool m_ok = false;
    BLOCK m_filling;
    std::deque<BLOCK> m_queue;
    std::vector<BLOCK> m_spare;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

void PGMIO_SINK::write_part(const PGMIO_FILE_PART& part)
{
    // The buffer is no larger than the part. A part of 2.5 MiB goes out as 1, 1 and 0.5 MiB, and
    // an empty one writes nothing.
    std::vector<unsigned char> block(static_cast<std::size_t>(std::min<std::uint64_t>(part.size, BLOCK)));
    for (std::uint64_t done = 0; done < part.size && ok();)
    {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(part.size - done, block.size()));
        if (!read_at(part.fd, block.data(), count, part.offset + done))
        {
            fail("'" + part.path + "' cannot be read");
            return;
        }
        write(block.data(), count);
        done += count;
    }
}

PGMIO_DIGEST_SINK::PGMIO_DIGEST_SINK(PGMIO_SINK& next, ALGORITHM algorithm)
    : PGMIO_FORWARDING_SINK(next), m_hasher(std::make_unique<HASHER>(algorithm))
{
    if (!m_hasher->ok())
        fail("the digest cannot be computed");
}

// Defined here because unique_ptr needs the complete HASHER to delete it, and the header only
// declares that class.
PGMIO_DIGEST_SINK::~PGMIO_DIGEST_SINK() = default;

void PGMIO_DIGEST_SINK::write(const void* data, std::size_t size)
{
    if (!ok())
        return;
    m_hasher->add(static_cast<const unsigned char*>(data), size);
    m_next.write(data, size);
}

void PGMIO_DIGEST_SINK::write_part(const PGMIO_FILE_PART& part)
{
    if (ok() && !m_hasher->pass_on(part, m_next))
        fail("'" + part.path + "' cannot be read");
}

std::string PGMIO_DIGEST_SINK::digest()
{
    // A sink that has failed gives no digest, since the hashed bytes may stop short of the whole
    // stream.
    const std::string bytes = ok() ? m_hasher->digest() : std::string();
    if (bytes.empty())
        fail("the digest cannot be computed");
    return bytes;
}

void PGMIO_BIT_REVERSE_SINK::write(const void* data, std::size_t size)
{
    // The table is built once, on the first call, and shared by all sinks of this class.
    static const auto table = [] {
        std::array<unsigned char, 256> reversed{};
        for (int byte = 0; byte < 256; ++byte)
            reversed[byte] = PGM_COMMON::reverse_byte(static_cast<unsigned char>(byte));
        return reversed;
    }();
    // The input is const, so the reversed bytes go through a buffer of 64 KiB at a time.
    unsigned char block[64 * 1024];
    const auto* in = static_cast<const unsigned char*>(data);
    while (size > 0 && ok())
    {
        const std::size_t count = std::min(size, sizeof block);
        for (std::size_t i = 0; i < count; ++i)
            block[i] = table[in[i]];
        m_next.write(block, count);
        in += count;
        size -= count;
    }
}

bool pgmio_copy_file(const std::string& path, std::uint64_t offset, std::uint64_t size, PGMIO_SINK& sink)
{
    // An empty range succeeds without opening the file, so a missing file goes unnoticed here.
    if (size == 0)
        return sink.ok();
    GEN_INPUT_FILE file;
    std::string why;
    if (!file.open(path, GEN_INPUT_KIND::REGULAR, why))
    {
        if (sink.ok())
            sink.fail("'" + path + "' " + why);
        return false;
    }
    // Subtracting avoids the overflow that offset + size could have. For a file of 100 bytes and
    // offset 90, a size of 20 is refused because only 10 bytes are left.
    const bool readable = offset <= file.size() && size <= file.size() - offset;
    // The part borrows the descriptor and the path, so the sink has to be done with it before this
    // call returns.
    if (readable)
        sink.write_part({file.fd(), offset, size, path});
    else if (sink.ok())
        sink.fail("'" + path + "' cannot be read");
    return readable && sink.ok();
}

std::string pgmio_file_digest(const std::string& path, PGMIO_DIGEST_SINK::ALGORITHM algorithm, std::string& reason)
{
    std::uint64_t size = 0;
    if (!PGM_COMMON::get_input_bin_file_size(path, size))
    {
        reason = "'" + path + "' cannot be read";
        return std::string();
    }
    // The null sink ends the chain and keeps the first failure, of the copy or of the digest,
    // which becomes the reason. On success the reason is overwritten with an empty string.
    PGMIO_NULL_SINK counted;
    PGMIO_DIGEST_SINK digest(counted, algorithm);
    const bool copied = pgmio_copy_file(path, 0, size, digest);
    const std::string bytes = copied ? digest.digest() : std::string();
    reason = counted.reason();
    return counted.ok() ? bytes : std::string();
}

std::string pgmio_hex_text(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // The bytes are taken as unsigned, since a negative char would give a negative index after the
    // shift. The byte 0xA5 gives "a5".
    for (unsigned char byte : bytes)
    {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}
