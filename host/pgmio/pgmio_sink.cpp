#include "pgmio_sink.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <openssl/evp.h>

#include "pgm_common.h"

PGMIO_DIGEST_SINK::PGMIO_DIGEST_SINK(PGMIO_SINK& next, ALGORITHM algorithm)
    : PGMIO_FORWARDING_SINK(next), m_context(EVP_MD_CTX_new())
{
    if (m_context == nullptr ||
        EVP_DigestInit_ex(m_context, algorithm == SHA384 ? EVP_sha384() : EVP_sha256(), nullptr) != 1)
        fail("the digest cannot be computed");
}

PGMIO_DIGEST_SINK::~PGMIO_DIGEST_SINK()
{
    EVP_MD_CTX_free(m_context);
}

void PGMIO_DIGEST_SINK::write(const void* data, std::size_t size)
{
    if (!ok())
        return;
    if (EVP_DigestUpdate(m_context, data, size) != 1)
    {
        fail("the digest cannot be computed");
        return;
    }
    m_next.write(data, size);
}

std::string PGMIO_DIGEST_SINK::digest()
{
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!ok() || EVP_DigestFinal_ex(m_context, bytes, &size) != 1)
    {
        fail("the digest cannot be computed");
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(bytes), size);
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
