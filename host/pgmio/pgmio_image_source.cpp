/*
 * Turns an input image or raw bitstream into the bytes of an output bitstream, optionally
 * encrypted, signed or cut to one side of the periphery and core split. open() must come first: it
 * reads the header, refuses unusable keys and parts, draws the IV and works out the size. write()
 * then streams either the input file untouched or a container whose sections build() lays out.
 * m_iv and m_signature_size carry the decisions from one to the other: a non-empty IV means
 * encrypt, a non-zero size means sign.
 */
#include "pgmio_image_source.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "pgm_common.h"
#include "pgmio_container.h"
#include "pgmio_non_vol_encryption.h"
#include "pgmio_signing.h"

using namespace pgmio_container;

namespace
{
constexpr std::uint32_t FLAGS_128 = 0x17; // counter mode, counter halves from the register, direct key
constexpr std::uint32_t FLAGS_256 = 0x7;  // counter mode, counter halves from the register

// Rounds up to whole 16-byte blocks: 0 stays 0, 1 gives 16, 16 stays 16 and 17 gives 32.
std::uint64_t encrypted_size(std::uint64_t plain)
{
    return (plain + 15) / 16 * 16;
}

// The IV of chunk k: the first 8 bytes of SHA-256(base IV, k as 8 little-endian bytes).
std::string chunk_iv(const std::string& base_iv, std::uint64_t chunk)
{
    // Mixing the index into the hash gives the chunks different IVs. In counter mode, one IV used
    // twice under the same key would repeat the keystream.
    std::string input = base_iv;
    put_u64(input, chunk);
    unsigned char digest[32];
    unsigned int size = 0;
    EVP_Digest(input.data(), input.size(), digest, &size, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<const char*>(digest), 8);
}

} // namespace

std::string pgmio_flash_options_bytes(const DSET_JKQ_DEV_OPTIONS_INFO& options)
{
    std::string bytes;
    for (auto number : FLASH_OPTION_NUMBERS)
        put_u32(bytes, options.*number);
    std::uint32_t flags = 0;
    // Entry i of the table becomes bit i, so entries 0 and 2 alone give 5. Reordering the table
    // changes the stored format, and the shift limits it to 32 entries.
    for (std::size_t i = 0; i < std::size(FLASH_OPTION_FLAGS); ++i)
        if (options.*FLASH_OPTION_FLAGS[i])
            flags |= 1u << i;
    put_u32(bytes, flags);
    put_text(bytes, options.ufm_source_file);
    return bytes;
}

namespace
{

} // namespace

PGMIO_PAGE_SECURITY::~PGMIO_PAGE_SECURITY()
{
    // OPENSSL_cleanse is used because a plain overwrite just before destruction may be optimized
    // away.
    if (!key.empty())
        OPENSSL_cleanse(key.data(), key.size());
}

bool PGMIO_IMAGE_SOURCE::open(const std::string& path, const PGMIO_PAGE_SECURITY& security, std::string& reason,
                              PGMIO_BITSTREAM_PART part)
{
    m_path = path;
    m_security = security;
    m_part = part;
    if (!DEVDB_IMAGE::read_info(path, m_info, reason) || !PGM_COMMON::get_input_bin_file_size(path, m_file_size))
        return false;
    if (part != PGMIO_BITSTREAM_PART::WHOLE)
    {
        if (!m_info.periphery_size)
        {
            reason = "The bitstream of '" + path +
                     "' does not mark where its periphery data end, so it cannot be split into core and periphery files.";
            return false;
        }
        // An encrypted payload's chunks cannot be cut apart and stay decryptable.
        if (m_info.kind == DEVDB_IMAGE_KIND_RAW_BITSTREAM && (m_info.option_flags & DEVDB_IMAGE_OPTION_ENCRYPTION) != 0)
        {
            reason = "The bitstream of '" + path + "' is encrypted and cannot be split into core and periphery files.";
            return false;
        }
    }
    if (security.key_bits != 0)
    {
        if ((security.key_bits != 128 && security.key_bits != 256) || security.key.size() != security.key_bits / 8)
        {
            reason = "The encryption key of '" + path + "' is not a key of 128 or 256 bits.";
            return false;
        }
        // From here on a non-empty m_iv marks the source as encrypting. It is drawn once per
        // open(), so repeated write() calls use the same IV.
        m_iv.assign(8, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(m_iv.data()), 8) != 1)
        {
            reason = "No random IV can be made for '" + path + "'.";
            return false;
        }
    }
    if (!security.pem_file.empty())
    {
        const std::uint64_t size = pgmio_signature_size(security.pem_file, reason);
        if (size == 0)
        {
            reason += ".";
            return false;
        }
        // The section size is fixed before any signature exists, with 4 bytes beyond the signature
        // itself: a size of 256 gives 260. build() accepts a shorter signature and fails on a
        // longer one.
        m_signature_size = 4 + size;
    }
    // The IV and signature size must be settled before this test, since it and build() both read
    // them.
    if (copied_as_is())
    {
        m_size = m_file_size;
        return true;
    }
    // Uses the same build() as write(), so the announced size and the streamed bytes follow one
    // layout. No signer exists yet; the signature callback would fail if it ran now.
    PGMIO_CONTAINER_WRITER writer(true);
    build(writer, nullptr);
    m_size = writer.size();
    return true;
}

// Asking for compression on an input flagged as compressed changes option_flags(), which forces a
// rebuild because the header has to differ.
bool PGMIO_IMAGE_SOURCE::copied_as_is() const
{
    return m_info.kind == DEVDB_IMAGE_KIND_RAW_BITSTREAM && m_part == PGMIO_BITSTREAM_PART::WHOLE && m_iv.empty() &&
           m_signature_size == 0 && option_flags() == m_info.option_flags;
}

// With a payload at offset 200 and 1000 periphery bytes, CORE starts at 1200 and the other parts
// at 200. The dereference relies on open() having refused a split without a periphery size.
std::uint64_t PGMIO_IMAGE_SOURCE::plain_offset() const
{
    const std::uint64_t offset = m_info.payload ? m_info.payload->offset : 0;
    return m_part == PGMIO_BITSTREAM_PART::CORE ? offset + *m_info.periphery_size : offset;
}

std::uint64_t PGMIO_IMAGE_SOURCE::plain_size() const
{
    const std::uint64_t size = m_info.payload ? m_info.payload->size : 0;
    switch (m_part)
    {
    case PGMIO_BITSTREAM_PART::PERIPHERY:
        return *m_info.periphery_size;
    case PGMIO_BITSTREAM_PART::CORE:
        return size - *m_info.periphery_size;
    default:
        return size;
    }
}

// Derives the encryption bit from m_iv, so the result is final only after open(). Bits not touched
// here pass through from the input.
std::uint32_t PGMIO_IMAGE_SOURCE::option_flags() const
{
    std::uint32_t flags = m_info.option_flags;
    if (!m_iv.empty())
        flags |= DEVDB_IMAGE_OPTION_ENCRYPTION;
    if (m_security.compression)
        flags &= ~static_cast<std::uint32_t>(DEVDB_IMAGE_OPTION_COMPRESSION);
    return flags;
}

std::uint64_t PGMIO_IMAGE_SOURCE::payload_size() const
{
    const std::uint64_t plain = plain_size();
    if (m_iv.empty() || plain == 0)
        return plain;
    // Full chunks do not grow, as CHUNK_SIZE is a multiple of 16; only the last one is rounded up.
    // For 2,500,001 plain bytes: 2 * 1,048,576 + 402,864 = 2,500,016. This must match what
    // write_payload() emits, because build() declares it as the section's size.
    const std::uint64_t full = plain / CHUNK_SIZE;
    return full * CHUNK_SIZE + encrypted_size(plain % CHUNK_SIZE);
}

// A field the image lacks leaves no section, and neither do flags of 0, so the result can be
// empty.
std::string pgmio_device_sections(const DEVDB_IMAGE_FIELDS& fields, std::uint32_t option_flags)
{
    std::string out;
    auto put = [&out](const TAG& tag, const std::string& data) { out += section_header(tag, data.size()) + data; };
    if (fields.device_name)
        put(TAG_DEVICE_NAME, *fields.device_name);
    if (fields.device_number)
        put(TAG_DEVICE_NUMBER, u32_bytes(*fields.device_number));
    if (fields.family)
        put(TAG_FAMILY, u32_bytes(*fields.family));
    if (fields.prog_mode)
        put(TAG_PROG_MODE, u32_bytes(*fields.prog_mode));
    if (option_flags != 0)
        put(TAG_OPTIONS, u32_bytes(option_flags));
    if (fields.internal_flash_options)
        put(TAG_FLASH_OPTIONS, pgmio_flash_options_bytes(*fields.internal_flash_options));
    return out;
}

bool PGMIO_IMAGE_SOURCE::write_payload(PGMIO_SINK& sink) const
{
    const std::uint64_t offset = plain_offset();
    const std::uint64_t plain = plain_size();
    if (m_iv.empty())
        return pgmio_copy_file(m_path, offset, plain, sink);

    std::string key = m_security.key;
    if (m_security.key_bits == 256)
        key.append(32, '\0'); // the second half the 256-bit mode derives its working key with
    std::vector<unsigned char> in(CHUNK_SIZE), out(CHUNK_SIZE);
    bool ok = true;
    // A plain size of 1,048,577 takes two rounds, of 1,048,576 bytes and 1 byte; an empty payload
    // takes none.
    for (std::uint64_t chunk = 0; chunk * CHUNK_SIZE < plain && ok; ++chunk)
    {
        const std::size_t count = static_cast<std::size_t>(std::min(CHUNK_SIZE, plain - chunk * CHUNK_SIZE));
        if (!PGM_COMMON::read_input_bin_file(m_path, offset + chunk * CHUNK_SIZE, in.data(), count))
        {
            sink.fail("'" + m_path + "' cannot be read");
            ok = false;
            break;
        }
        const std::string iv = chunk_iv(m_iv, chunk);
        AES_DWORD out_bits = 0;
        PGM_AES aes;
        // Lengths here are in bits: a full chunk is 8,388,608 and the IV 64. The output length
        // comes back in bits too, hence the division by 8 below.
        const int code = aes.do_something(in.data(), out.data(), static_cast<AES_DWORD>(count * 8), &out_bits,
                                          reinterpret_cast<const unsigned char*>(key.data()), m_security.key_bits,
                                          reinterpret_cast<const unsigned char*>(iv.data()), 64,
                                          m_security.key_bits == 128 ? FLAGS_128 : FLAGS_256);
        if (code != 0)
        {
            sink.fail("the key library refused to encrypt '" + m_path + "' (code " + std::to_string(code) + ")");
            ok = false;
            break;
        }
        sink.write(out.data(), out_bits / 8);
    }
    // Failures inside the loop break instead of returning, so that these wipes of the working key
    // and the plain data still run.
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(in.data(), in.size());
    return ok && sink.ok();
}

bool PGMIO_IMAGE_SOURCE::write(PGMIO_SINK& sink) const
{
    if (copied_as_is())
        return pgmio_copy_file(m_path, 0, m_file_size, sink);

    // When signing, the signer takes the bytes in place of the sink it was built over. The
    // signature callback holds a bare pointer to it, so it must live until writer.write() returns.
    std::unique_ptr<PGMIO_SIGNING_SINK> signer =
        m_signature_size != 0 ? std::make_unique<PGMIO_SIGNING_SINK>(sink, m_security.pem_file) : nullptr;
    PGMIO_SINK& target = signer ? static_cast<PGMIO_SINK&>(*signer) : sink;

    PGMIO_CONTAINER_WRITER writer(true);
    build(writer, signer.get());
    return writer.write(target);
}

void PGMIO_IMAGE_SOURCE::build(PGMIO_CONTAINER_WRITER& writer, PGMIO_SIGNING_SINK* signer) const
{
    std::string sections = pgmio_device_sections(m_info, option_flags());
    // Only a whole bitstream keeps the split mark; in a single part it would point at a boundary
    // that is no longer there.
    if (m_part == PGMIO_BITSTREAM_PART::WHOLE && m_info.periphery_size)
    {
        std::string size;
        put_u64(size, *m_info.periphery_size);
        sections += section_header(TAG_PERIPHERY_SIZE, size.size()) + size;
    }
    if (!m_iv.empty())
    {
        std::string encryption;
        put_u32(encryption, m_security.key_bits == 128 ? FLAGS_128 : FLAGS_256);
        put_u32(encryption, m_security.key_bits);
        // The plain size is stored because the payload may be padded: 17 bytes are held as 32. The
        // section is 24 bytes: 4 + 4 + 8 + 8 for the IV.
        put_u64(encryption, plain_size());
        encryption += m_iv;
        sections += section_header(TAG_ENCRYPTION, encryption.size()) + encryption;
    }
    writer.add_framed(sections);
    // The callback captures this, so the writer must not be used after the source is gone.
    writer.add_streamed(TAG_PAYLOAD, payload_size(), [this](PGMIO_SINK& out) { return write_payload(out); });
    // Added last, so that the signature is asked for after the sections before it have gone
    // through the signer.
    if (m_signature_size != 0)
        writer.add_streamed(TAG_SIGNATURE, m_signature_size, [this, signer](PGMIO_SINK& out) {
            const std::string signature = signer != nullptr ? signer->signature() : std::string();
            if (signature.empty() || signature.size() + 4 > m_signature_size)
            {
                out.fail("the bitstream cannot be signed with '" + m_security.pem_file + "'");
                return false;
            }
            out.write(pgmio_signature_section(signature, m_signature_size));
            return true;
        });
}
