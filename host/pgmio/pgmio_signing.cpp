/*
 * Signs a stream of bytes with a private key while passing it on to the next sink. The sink loads
 * the key when it is built, feeds each write to the digest context, and makes the signature at the
 * end. The size function loads the same key on its own, so room can be planned before any data is
 * signed.
 */
#include "pgmio_signing.h"

#include <cstdio>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "gen_input_file.h"
#include "pgmio_container.h"

namespace
{
// The key, or null with the reason.
EVP_PKEY* read_private_key(const std::string& pem_file, std::string& reason)
{
    GEN_INPUT_FILE input;
    std::string why;
    if (!input.open(pem_file, GEN_INPUT_KIND::REGULAR, why))
    {
        reason = "'" + pem_file + "' " + why;
        return nullptr;
    }
    FILE* file = fdopen(input.fd(), "r");
    // The stream now owns the descriptor, so input gives it up; otherwise it would be closed
    // twice, here and by input.
    if (file != nullptr)
        input.release();
    // No pass phrase: a protected key is refused rather than asked for.
    EVP_PKEY* key =
        file != nullptr ? PEM_read_PrivateKey(file, nullptr, [](char*, int, int, void*) { return 0; }, nullptr) : nullptr;
    if (file != nullptr)
        std::fclose(file);
    if (key == nullptr)
        reason = "'" + pem_file + "' holds no private key that can sign";
    return key;
}
} // namespace

std::uint64_t pgmio_signature_size(const std::string& pem_file, std::string& reason)
{
    EVP_PKEY* key = read_private_key(pem_file, reason);
    // This is an upper limit: an ECDSA signature in DER form can come out some bytes shorter.
    const int size = key != nullptr ? EVP_PKEY_get_size(key) : 0;
    EVP_PKEY_free(key);
    return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

PGMIO_SIGNING_SINK::PGMIO_SIGNING_SINK(PGMIO_SINK& next, const std::string& pem_file)
    : PGMIO_FORWARDING_SINK(next), m_context(EVP_MD_CTX_new()), m_key(nullptr)
{
    std::string reason;
    m_key = read_private_key(pem_file, reason);
    if (m_key == nullptr)
        fail(reason);
    else if (m_context == nullptr || EVP_DigestSignInit(m_context, nullptr, EVP_sha256(), nullptr, m_key) != 1)
        fail("'" + pem_file + "' cannot sign");
}

PGMIO_SIGNING_SINK::~PGMIO_SIGNING_SINK()
{
    // Both free functions accept null, so this also works after a constructor that failed halfway.
    EVP_MD_CTX_free(m_context);
    EVP_PKEY_free(m_key);
}

// The base class's write_part reads file parts in blocks and calls this method, so those bytes are
// signed too.
void PGMIO_SIGNING_SINK::write(const void* data, std::size_t size)
{
    if (ok() && EVP_DigestSignUpdate(m_context, data, size) != 1)
        fail("the data cannot be signed");
    m_next.write(data, size);
}

std::string PGMIO_SIGNING_SINK::signature()
{
    std::size_t size = 0;
    std::string bytes;
    // With a null buffer the call only tells the largest size and leaves the signature unmade. The
    // second call makes it and sets size to the true length, to which the string is cut.
    if (ok() && EVP_DigestSignFinal(m_context, nullptr, &size) == 1)
    {
        bytes.assign(size, '\0');
        if (EVP_DigestSignFinal(m_context, reinterpret_cast<unsigned char*>(bytes.data()), &size) == 1)
            bytes.resize(size);
        else
            bytes.clear();
    }
    if (bytes.empty())
        fail("the data cannot be signed");
    return bytes;
}

// The size has to cover the four length bytes and the signature, as resize would cut off anything
// beyond it. A 71-byte signature with size 76 gives 4 + 71 bytes and one zero.
std::string pgmio_signature_section(const std::string& signature, std::uint64_t size)
{
    std::string data = pgmio_container::u32_bytes(static_cast<std::uint32_t>(signature.size())) + signature;
    data.resize(static_cast<std::size_t>(size), '\0');
    return data;
}
