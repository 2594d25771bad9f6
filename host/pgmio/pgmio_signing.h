// Signatures of the writers: a PEM private key (without a pass phrase) signs SHA-256 digests
// through the crypto library, as "openssl dgst -sha256 -sign" does.
#ifndef PGMIO_SIGNING_H
#define PGMIO_SIGNING_H

#include <cstdint>
#include <string>

#include "pgmio_sink.h"

// The largest signature the key makes, or 0, with the reason, when the file cannot be read or
// holds no private key that can sign.
std::uint64_t pgmio_signature_size(const std::string& pem_file, std::string& reason);

// Signs everything that passes, on its way to the next sink.
class PGMIO_SIGNING_SINK : public PGMIO_FORWARDING_SINK
{
public:
    PGMIO_SIGNING_SINK(PGMIO_SINK& next, const std::string& pem_file);
    ~PGMIO_SIGNING_SINK() override;
    PGMIO_SIGNING_SINK(const PGMIO_SIGNING_SINK&) = delete;
    PGMIO_SIGNING_SINK& operator=(const PGMIO_SIGNING_SINK&) = delete;

    using PGMIO_SINK::write;
    void write(const void* data, std::size_t size) override;
    // The DER signature of what passed so far; empty, the sink failed, when it cannot be made.
    std::string signature();

private:
    struct evp_md_ctx_st* m_context;
    struct evp_pkey_st* m_key;
};

// A signature section's data: the signature's length (u32), the signature, zeros up to size.
std::string pgmio_signature_section(const std::string& signature, std::uint64_t size);

#endif
