/*
 * Computes SHA-256 through OpenSSL's EVP interface, for data in memory and for the start of a
 * file. The constructor begins the hash, update feeds it in order and finish ends it. m_ok carries
 * a failure through these steps, so callers need only look at the final result.
 */
#include "devdb_digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

#include "gen_input_file.h"

namespace {
constexpr size_t BLOCK_SIZE = 1 << 20;
}  // namespace

DEVDB_SHA256::DEVDB_SHA256() : m_context(EVP_MD_CTX_new()) {
    m_ok = m_context != nullptr && EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) == 1;
}

DEVDB_SHA256::~DEVDB_SHA256() { EVP_MD_CTX_free(m_context); }

void DEVDB_SHA256::update(const void* data, size_t size) {
    m_ok = m_ok && EVP_DigestUpdate(m_context, data, size) == 1;
}

std::optional<DEVDB_DIGEST> DEVDB_SHA256::finish() {
    DEVDB_DIGEST digest{};
    unsigned int size = 0;
    m_ok = m_ok && EVP_DigestFinal_ex(m_context, digest.data(), &size) == 1 && size == digest.size();
    if (!m_ok) return std::nullopt;
    return digest;
}

std::optional<DEVDB_DIGEST> devdb_sha256_of_file_start(const std::string& path, uint64_t size) {
    GEN_INPUT_FILE file;
    std::string reason;
    if (!file.open(path, GEN_INPUT_KIND::REGULAR, reason)) return std::nullopt;
    // Never larger than the range itself; for size 0 the loop is skipped and the result is the
    // hash of empty input.
    std::vector<char> block(static_cast<size_t>(std::min<uint64_t>(BLOCK_SIZE, size)));
    DEVDB_SHA256 sha;
    for (uint64_t done = 0; done < size;) {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(block.size(), size - done));
        // A short read means the file ends before size.
        if (file.read_at(done, block.data(), count) != count) return std::nullopt;
        sha.update(block.data(), count);
        done += count;
    }
    return sha.finish();
}
