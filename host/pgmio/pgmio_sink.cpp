#include "pgmio_sink.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <openssl/evp.h>

#include "pgm_common.h"

// Hashes blocks in the order handed over, on a thread of its own, with at most MAX_QUEUED
// blocks waiting.
class PGMIO_DIGEST_SINK::HASHER
{
public:
    static constexpr std::size_t BLOCK = 1 << 20;
    static constexpr std::size_t MAX_QUEUED = 4;

    explicit HASHER(ALGORITHM algorithm) : m_context(EVP_MD_CTX_new())
    {
        m_ok = m_context != nullptr &&
               EVP_DigestInit_ex(m_context, algorithm == SHA384 ? EVP_sha384() : EVP_sha256(), nullptr) == 1;
        m_filling.reserve(BLOCK);
    }
    ~HASHER()
    {
        finish();
        EVP_MD_CTX_free(m_context);
    }

    bool ok() const { return m_ok; }

    void add(const unsigned char* data, std::size_t size)
    {
        while (size > 0)
        {
            const std::size_t take = std::min(size, BLOCK - m_filling.size());
            m_filling.insert(m_filling.end(), data, data + take);
            data += take;
            size -= take;
            if (m_filling.size() == BLOCK)
                hand_over();
        }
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
    void hand_over()
    {
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.size() < MAX_QUEUED; });
        m_queue.push_back(std::move(m_filling));
        m_changed.notify_all();
        if (!m_spare.empty())
        {
            m_filling = std::move(m_spare.back());
            m_spare.pop_back();
        }
        m_filling.clear();
        m_filling.reserve(BLOCK);
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_changed.wait(lock, [this] { return !m_queue.empty() || m_done; });
            if (m_queue.empty())
                return;
            std::vector<unsigned char> block = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            const bool hashed = EVP_DigestUpdate(m_context, block.data(), block.size()) == 1;
            lock.lock();
            m_ok = m_ok && hashed;
            m_spare.push_back(std::move(block));
            m_changed.notify_all();
        }
    }

    // Hashes what is left; afterwards the context holds everything handed over.
    void finish()
    {
        if (m_thread.joinable())
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_done = true;
            }
            m_changed.notify_all();
            m_thread.join();
        }
        if (!m_filling.empty())
        {
            m_ok = m_ok && EVP_DigestUpdate(m_context, m_filling.data(), m_filling.size()) == 1;
            m_filling.clear();
        }
    }

    EVP_MD_CTX* m_context;
    bool m_ok = false;
    std::vector<unsigned char> m_filling;
    std::deque<std::vector<unsigned char>> m_queue;
    std::vector<std::vector<unsigned char>> m_spare;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

PGMIO_DIGEST_SINK::PGMIO_DIGEST_SINK(PGMIO_SINK& next, ALGORITHM algorithm)
    : PGMIO_FORWARDING_SINK(next), m_hasher(std::make_unique<HASHER>(algorithm))
{
    if (!m_hasher->ok())
        fail("the digest cannot be computed");
}

PGMIO_DIGEST_SINK::~PGMIO_DIGEST_SINK() = default;

void PGMIO_DIGEST_SINK::write(const void* data, std::size_t size)
{
    if (!ok())
        return;
    m_hasher->add(static_cast<const unsigned char*>(data), size);
    m_next.write(data, size);
}

std::string PGMIO_DIGEST_SINK::digest()
{
    const std::string bytes = ok() ? m_hasher->digest() : std::string();
    if (bytes.empty())
        fail("the digest cannot be computed");
    return bytes;
}

void PGMIO_BIT_REVERSE_SINK::write(const void* data, std::size_t size)
{
    static const auto table = [] {
        std::array<unsigned char, 256> reversed{};
        for (int byte = 0; byte < 256; ++byte)
            reversed[byte] = PGM_COMMON::reverse_byte(static_cast<unsigned char>(byte));
        return reversed;
    }();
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
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
    while (size > 0 && in && sink.ok())
    {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, block.size()));
        if (!in.read(block.data(), static_cast<std::streamsize>(count)))
            break;
        sink.write(block.data(), count);
        size -= count;
    }
    if (size > 0 && sink.ok())
        sink.fail("'" + path + "' cannot be read");
    return size == 0 && sink.ok();
}

std::string pgmio_file_digest(const std::string& path, PGMIO_DIGEST_SINK::ALGORITHM algorithm, std::string& reason)
{
    std::uint64_t size = 0;
    if (!PGM_COMMON::get_input_bin_file_size(path, size))
    {
        reason = "'" + path + "' cannot be read";
        return std::string();
    }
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
    for (unsigned char byte : bytes)
    {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}
