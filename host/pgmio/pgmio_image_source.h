// The raw bitstream of a page: what the raw binary, hexadecimal, tabular-text and raw-programming
// outputs hold. An input raw bitstream is its own bitstream, copied as it is; an image (.sof)
// gives the raw bitstream of its device sections and payload, in the stand-in raw-bitstream form,
// so an output reads back as an input. Encryption and signing rewrite the payload on the way
// (README.md). The bytes are streamed from the input in fixed blocks; the size is known first.
#ifndef PGMIO_IMAGE_SOURCE_H
#define PGMIO_IMAGE_SOURCE_H

#include <cstdint>
#include <string>

#include "devdb_image.h"
#include "pgmio_sink.h"

// How a page is secured. The key bytes are wiped when the record goes.
struct PGMIO_PAGE_SECURITY
{
    PGMIO_PAGE_SECURITY() = default;
    PGMIO_PAGE_SECURITY(const PGMIO_PAGE_SECURITY& other) = default;
    PGMIO_PAGE_SECURITY& operator=(const PGMIO_PAGE_SECURITY& other) = default;
    ~PGMIO_PAGE_SECURITY();

    unsigned key_bits = 0; // 128 or 256 to encrypt; 0 not
    std::string key;       // key_bits / 8 bytes
    std::string pem_file;  // private key that signs the bitstream; empty: not signed
    bool compression = false; // asked for: not applied, and the header says it is not compressed
};

// Which bytes of an image's payload a source gives: all of them, or one side of the split the
// image marks between its periphery and its core data (PERI section).
enum class PGMIO_BITSTREAM_PART
{
    WHOLE,
    PERIPHERY,
    CORE,
};

// The internal-flash options as the image's IFLO section holds them.
std::string pgmio_flash_options_bytes(const DSET_JKQ_DEV_OPTIONS_INFO& options);

// The device sections of an image's fields (DNAM, DNUM, FAML, PMOD, OPTS with the flags given,
// IFLO), framed, in the order the image tool writes them.
std::string pgmio_device_sections(const DEVDB_IMAGE_FIELDS& fields, std::uint32_t option_flags);

class PGMIO_IMAGE_SOURCE
{
public:
    static constexpr std::uint64_t CHUNK_SIZE = 1 << 20;

    // Reads the image's header; false, with the reason, for an unsound image, a key or signing
    // key that cannot be used, or a part of an image that marks no split (or is encrypted).
    bool open(const std::string& path, const PGMIO_PAGE_SECURITY& security, std::string& reason,
              PGMIO_BITSTREAM_PART part = PGMIO_BITSTREAM_PART::WHOLE);

    std::uint64_t size() const { return m_size; }
    const DEVDB_IMAGE_INFO& info() const { return m_info; }
    // The payload bytes, encrypted or not, as they appear in the bitstream.
    std::uint64_t payload_size() const;

    // Streams the bitstream into the sink.
    bool write(PGMIO_SINK& sink) const;

private:
    bool copied_as_is() const;
    std::uint32_t option_flags() const;
    // The plain payload bytes of the part: where they start in the file, and how many.
    std::uint64_t plain_offset() const;
    std::uint64_t plain_size() const;
    bool write_payload(PGMIO_SINK& sink) const;
    // The bitstream's sections; signer, when signing, gives the signature.
    void build(class PGMIO_CONTAINER_WRITER& writer, class PGMIO_SIGNING_SINK* signer) const;

    std::string m_path;
    PGMIO_PAGE_SECURITY m_security;
    PGMIO_BITSTREAM_PART m_part = PGMIO_BITSTREAM_PART::WHOLE;
    DEVDB_IMAGE_INFO m_info;
    std::uint64_t m_file_size = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_signature_size = 0;
    std::string m_iv; // 8 bytes when encrypting
};

#endif
