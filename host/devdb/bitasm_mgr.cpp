/*
 * Reads device information from images and checks the integrity of bitstream files. Device
 * information comes from DEVDB_IMAGE and is turned into named values. The checks share one path:
 * examine takes the file's size and leading bytes and derives its form, a check for that form
 * tests the lengths, and verify_digest compares the stored digest with a computed one. In the
 * checks an empty string means success and other text is the reason for refusal. No state is kept
 * between calls.
 */
#include "bitasm_mgr.h"

#include "devdb_digest.h"
#include "devdb_forms.h"
#include "devdb_image.h"
#include "devdb_image_format.h"
#include "pgm_common.h"

#include <algorithm>
#include <cstring>

namespace {

struct OPTION_VALUE {
    const char* name;
    uint32_t flag;
};

// fill reports each row here under its name, so a new option flag needs only a new row.
constexpr OPTION_VALUE OPTION_VALUES[] = {
    {"sof_option_encryption", DEVDB_IMAGE_OPTION_ENCRYPTION},
    {"sof_option_compression", DEVDB_IMAGE_OPTION_COMPRESSION},
    {"sof_option_hps", DEVDB_IMAGE_OPTION_HPS},
    {"sof_option_cvp", DEVDB_IMAGE_OPTION_CVP},
};

// A value the image lacks gets no entry in the map, so callers can tell absent from 0. Options are
// different: each gets an entry, 0 when its flag is clear.
void fill(const DEVDB_IMAGE_INFO& image, BITASM_SOF_DEVICE_INFO& info) {
    info.device_name = image.device_name.value_or(std::string());
    if (image.prog_mode) info.values["prog_mode"] = *image.prog_mode;
    if (image.device_number) info.values["device_number"] = *image.device_number;
    if (image.family) info.values["family"] = *image.family;
    for (const auto& option : OPTION_VALUES) info.values[option.name] = (image.option_flags & option.flag) ? 1 : 0;
}

}  // namespace

const BITASM_SOF_DEVICE_INFO* BITASM_MGR::get_sof_reader_ptr(const std::string& path, const std::string& revision,
                                                             BITASM_SOF_DEVICE_INFO* info, bool read_payload,
                                                             bool read_boot_info, bool /*verbose*/,
                                                             std::vector<BITASM_DATA>& /*payload*/,
                                                             std::vector<BITASM_DATA>& /*boot_info*/,
                                                             std::vector<BITASM_MSG>& messages, void* /*reserved*/) {
    if (info == nullptr) {
        messages.push_back({"No device information record was given for '" + path + "'."});
        return nullptr;
    }
    *info = BITASM_SOF_DEVICE_INFO();
    // The record has been reset by now, so a refused call leaves it empty and not with the values
    // of an earlier image.
    if (!revision.empty() || read_payload || read_boot_info) {
        messages.push_back({"The stand-in reader reads only the header sections of '" + path + "'."});
        return nullptr;
    }
    DEVDB_IMAGE_INFO image;
    std::string reason;
    if (!DEVDB_IMAGE::read_info(path, image, reason)) {
        messages.push_back({reason});
        return nullptr;
    }
    fill(image, *info);
    return info;
}

namespace {

enum class FORM { RAW_BITSTREAM, COMPACT_CERT, BOOT_INFO, OTHER };

// head stays zero beyond the end of a short file, so its bytes mean something only up to size.
struct FILE_FACTS {
    uint64_t size = 0;
    FORM form = FORM::OTHER;
    unsigned char head[DEVDB_CCERT_HEADER_SIZE] = {};
};

// Goes from the last byte to the first, so the first ends up lowest: for the bytes 34 12, value
// becomes 0x12 and then 0x1234. More than 8 bytes would push the highest ones out.
uint64_t le_at(const unsigned char* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

std::string sentence(const std::string& path, const std::string& what) { return "File '" + path + "' " + what + "."; }

// The size and the leading bytes, from which the form follows.
bool examine(const std::string& path, FILE_FACTS& facts, std::string& reason) {
    if (!PGM_COMMON::get_input_bin_file_size(path, facts.size)) {
        reason = sentence(path, "cannot be read");
        return false;
    }
    // Limited to the file's size, so that a file shorter than the largest header can still be
    // examined.
    const size_t head = static_cast<size_t>(std::min<uint64_t>(facts.size, sizeof facts.head));
    if (!PGM_COMMON::read_input_bin_file(path, 0, facts.head, head)) {
        reason = sentence(path, "cannot be read");
        return false;
    }
    // Each magic is compared only when that many bytes were read; a 3-byte file stays OTHER.
    // Lengths are left to the checks that follow.
    if (head >= 8 && std::memcmp(facts.head, devdb_image_format::RAW_MAGIC, 8) == 0)
        facts.form = FORM::RAW_BITSTREAM;
    else if (head >= 4 && le_at(facts.head, 4) == DEVDB_CCERT_MAGIC)
        facts.form = FORM::COMPACT_CERT;
    else if (head >= 4 && le_at(facts.head, 4) == DEVDB_BOOT_INFO_MAGIC)
        facts.form = FORM::BOOT_INFO;
    return true;
}

// The last 32 bytes must be the SHA-256 of every byte before them.
std::string verify_digest(const std::string& path, uint64_t size) {
    using devdb_image_format::DIGEST_SIZE;
    DEVDB_DIGEST stored{};
    // size is the end of the digest. The first test must precede the read, as size - DIGEST_SIZE
    // would wrap for a smaller value. With a size of 4128, the digest lies at 4096 and covers
    // bytes 0 to 4095.
    if (size < DIGEST_SIZE || !PGM_COMMON::read_input_bin_file(path, size - DIGEST_SIZE, stored.data(), DIGEST_SIZE))
        return sentence(path, "cannot be read");
    const auto computed = devdb_sha256_of_file_start(path, size - DIGEST_SIZE);
    if (!computed) return sentence(path, "cannot be read");
    if (*computed != stored) return sentence(path, "is corrupted: its digest does not match its contents");
    return std::string();
}

std::string check_raw_bitstream(const std::string& path) {
    DEVDB_IMAGE_INFO image;
    std::string reason;
    if (!DEVDB_IMAGE::read_info(path, image, reason)) return reason;
    if (!image.payload) return sentence(path, "is a raw bitstream without a payload");
    // The range ends where the digest's data ends according to the image, not at the file size
    // that examine found.
    return verify_digest(path, image.digest->offset + image.digest->size);
}

std::string check_compact_cert(const std::string& path, const FILE_FACTS& facts) {
    using devdb_image_format::DIGEST_SIZE;
    // Must come first: it ensures that the length field was read into head and that the
    // subtractions below cannot wrap.
    if (facts.size < DEVDB_CCERT_HEADER_SIZE + DIGEST_SIZE)
        return sentence(path, "is truncated inside the compact certificate's header");
    const uint64_t body = le_at(facts.head + 8, 8);
    // The body must fill the space between header and digest exactly; a longer file is refused as
    // well as a shorter one.
    if (body != facts.size - DEVDB_CCERT_HEADER_SIZE - DIGEST_SIZE)
        return sentence(path, "has a compact certificate body of " + std::to_string(body) + " bytes, but room for " +
                                  std::to_string(facts.size - DEVDB_CCERT_HEADER_SIZE - DIGEST_SIZE));
    return verify_digest(path, facts.size);
}

std::string check_boot_info(const std::string& path, const FILE_FACTS& facts) {
    // Zero is tested separately because it is a multiple of any alignment. 8192 bytes pass, 5000
    // do not.
    if (facts.size == 0 || facts.size % DEVDB_BOOT_INFO_ALIGNMENT != 0)
        return sentence(path, "is boot information whose size is no multiple of 4096 bytes");
    return verify_digest(path, facts.size);
}

const char* form_name(FORM form) {
    switch (form) {
    case FORM::RAW_BITSTREAM: return "raw bitstream";
    case FORM::COMPACT_CERT: return "compact certificate";
    case FORM::BOOT_INFO: return "boot information";
    default: return "";
    }
}

}  // namespace

std::string BITASM_MGR::check_bitstream_integrity(const std::string& path, int level) {
    // Checked before the file is touched, so an unknown level is refused even for an unreadable
    // path.
    if (level != 1) return "Integrity level " + std::to_string(level) + " is not supported.";
    FILE_FACTS facts;
    std::string reason;
    if (!examine(path, facts, reason)) return reason;
    switch (facts.form) {
    case FORM::RAW_BITSTREAM: return check_raw_bitstream(path);
    case FORM::COMPACT_CERT: return check_compact_cert(path, facts);
    // Boot information ends up here too; only analyze_bitstream accepts it.
    default: return sentence(path, "is neither a raw bitstream nor a compact certificate");
    }
}

std::string BITASM_MGR::analyze_bitstream(const std::string& file, std::vector<BITASM_DATA>& /*data*/,
                                          BITASM_BITSTREAM_INFO& info) {
    FILE_FACTS facts;
    std::string reason;
    if (!examine(file, facts, reason)) return reason;
    switch (facts.form) {
    case FORM::RAW_BITSTREAM: reason = check_raw_bitstream(file); break;
    case FORM::COMPACT_CERT: reason = check_compact_cert(file, facts); break;
    case FORM::BOOT_INFO: reason = check_boot_info(file, facts); break;
    default: return sentence(file, "is neither a raw bitstream, a compact certificate nor boot information");
    }
    // Assigned only on success, so a refused file leaves the caller's record as it was.
    if (reason.empty()) info = {form_name(facts.form), facts.size};
    return reason;
}
