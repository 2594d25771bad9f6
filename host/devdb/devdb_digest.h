#ifndef DEVDB_DIGEST_H
#define DEVDB_DIGEST_H

// SHA-256 of the stand-in forms' trailers, through OpenSSL libcrypto. Private to host/devdb.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using DEVDB_DIGEST = std::array<unsigned char, 32>;

// An incremental SHA-256. A failure of the library is kept and makes finish() answer nothing.
class DEVDB_SHA256 {
public:
    DEVDB_SHA256();
    ~DEVDB_SHA256();
    DEVDB_SHA256(const DEVDB_SHA256&) = delete;
    DEVDB_SHA256& operator=(const DEVDB_SHA256&) = delete;

    void update(const void* data, size_t size);
    std::optional<DEVDB_DIGEST> finish();

private:
    struct evp_md_ctx_st* m_context;
    bool m_ok;
};

// The SHA-256 of the file's first size bytes, read in fixed blocks; nothing when the file cannot
// be read that far.
std::optional<DEVDB_DIGEST> devdb_sha256_of_file_start(const std::string& path, uint64_t size);

#endif
