/*
 * Tells the type of a compact certificate from its first bytes, and writes new ones. The body is
 * built in memory as a subtype section, a settings section and, when a signing key is given, a
 * signature section. Only then can the head be made, since it states the body's length; a SHA-256
 * of head and body closes the file. Signing comes before the output file object exists, so a key
 * that fails leaves it uncreated.
 */
#include "pgmio_compact_cert_writer.h"

#include "devdb_forms.h"
#include "pgm_common.h"
#include "pgmio_container.h"
#include "pgmio_output_file.h"
#include "pgmio_signing.h"
#include "standin_journal.h"

std::uint32_t PGMIO_COMPACT_CERT_WRITER::get_compact_cert_type(const unsigned char* bytes, std::size_t size)
{
    // The size is tested before the words are read: four bytes of magic and four of type.
    if (bytes == nullptr || size < 8 || PGM_COMMON::get_dword(bytes) != DEVDB_CCERT_MAGIC)
        return 0;
    return PGM_COMMON::get_dword(bytes + 4);
}

namespace
{
constexpr pgmio_container::TAG TAG_SUBTYPE = {'S', 'U', 'B', 'T'};

const char* given(const std::string& text)
{
    // Keeps the text itself out of the settings.
    return text.empty() ? "none" : "given";
}

std::string settings_text(const PGM_COMPACT_CERT::INFO& info)
{
    std::string text;
    // One setting a line: a pr_slot of 2 becomes "pr_slot=2" and a newline.
    auto line = [&text](const char* name, const std::string& value) { text += std::string(name) + "=" + value + "\n"; };
    line("signing_pem_file", info.signing_pem_file);
    line("signing_vky_file", info.signing_vky_file);
    line("vek_file", info.vek_file);
    line("owner_vky_file", info.owner_vky_file);
    line("id", info.id);
    line("auth_obj", info.auth_obj);
    line("counter_value", std::to_string(info.counter_value));
    line("cancel_key", std::to_string(info.cancel_key));
    line("pr_slot", std::to_string(info.pr_slot));
    line("measurement_idx", std::to_string(info.measurement_idx));
    line("non_volatile", info.non_volatile ? "1" : "0");
    line("sdos_test_mode", info.sdos_test_mode ? "1" : "0");
    line("password", given(info.password));
    line("iv", given(info.iv));
    line("entropy", given(info.entropy));
    return text;
}
} // namespace

bool PGMIO_COMPACT_CERT_WRITER::create_compact_cert(const std::string& path, const PGM_COMPACT_CERT::INFO* info,
                                                    std::vector<std::string>* /*trace*/)
{
    using namespace pgmio_container;
    if (info == nullptr)
        return false;
    const bool injected =
        STANDIN_JOURNAL::record("ccert", "create_compact_cert", standin_arguments(path, info->type, info->subtype), true);
    std::string body = section_header(TAG_SUBTYPE, 4) + u32_bytes(info->subtype);
    const std::string settings = settings_text(*info);
    body += section_header(TAG_METADATA, settings.size()) + settings;
    if (!info->signing_pem_file.empty())
    {
        // The signer needs a sink to pass bytes on to, but only its signature is wanted. It covers
        // the subtype and settings sections, so both must be in body by now.
        PGMIO_NULL_SINK unused;
        PGMIO_SIGNING_SINK signer(unused, info->signing_pem_file);
        signer.write(body);
        std::string unreadable;  // the signer has failed with it already
        const std::uint64_t size = 4 + pgmio_signature_size(info->signing_pem_file, unreadable);
        const std::string signature = signer.signature();
        body += section_header(TAG_SIGNATURE, size) + (signature.empty() ? std::string() : pgmio_signature_section(signature, size));
        // An empty signature marks the failure, and its reason is found in the sink behind the
        // signer.
        if (signature.empty())
        {
            pgmio_post_write_error(path, unused.reason());
            return false;
        }
    }
    PGMIO_OUTPUT_FILE out(path);
    if (injected)
        out.fail("the write was failed on purpose");
    PGMIO_DIGEST_SINK digest(out);
    std::string head = u32_bytes(DEVDB_CCERT_MAGIC) + u32_bytes(info->type);
    put_u64(head, body.size());
    digest.write(head + body);
    const std::string sha = digest.digest();
    // Goes straight to out, past the digest sink, because the hash cannot cover itself.
    out.write(sha);
    return out.close();
}
