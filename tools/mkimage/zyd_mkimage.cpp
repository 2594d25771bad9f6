// Writes one stand-in input file from command-line options: an image, a raw bitstream, a compact
// certificate or boot information; see USAGE below.

#include "devdb_forms.h"
#include "devdb_image.h"
#include "gen_util.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Goes to stdout for a lone help option and to stderr after a command-line error. The text is kept
// by hand beside the option tables and the comparisons in parse_one, so a new option has to be
// added in each place.
const char USAGE[] =
    "usage: zyd_mkimage -o FILE [--kind KIND] [options]\n"
    "  --kind KIND              image (the default: .sof, .pof, .msf, .pmsf, .jic),\n"
    "                           raw (a raw bitstream: .rbf, .cmf), ccert (a compact\n"
    "                           certificate) or boot-info (a boot-information file)\n"
    "image and raw:\n"
    "  --device NAME            device name\n"
    "  --device-number N        device number\n"
    "  --family N               device family number\n"
    "  --prog-mode N            configuration scheme, 0 to 25 (omitted: the image has none)\n"
    "  --encryption, --compression, --hps, --cvp, --provision\n"
    "                           option flags of the design (--provision: a\n"
    "                           device-provisioning bitstream)\n"
    "  --flash-option NAME=V    an internal-flash option (adds the internal-flash section);\n"
    "                           NAME is a field of the device-options record, V a number,\n"
    "                           0 or 1 for flags, text for ufm_source_file\n"
    "  --boot-info FILE         boot-information section copied from FILE\n"
    "  --payload FILE           payload copied from FILE\n"
    "  --payload-size N         generated payload of N bytes (byte i holds i modulo 256)\n"
    "  --periphery-size N       the payload's first N bytes configure the periphery, the\n"
    "                           rest the core (where configuration via PCIe and the HPS\n"
    "                           split the bitstream)\n"
    "ccert:\n"
    "  --ccert-type N           certificate type (default 1)\n"
    "  --payload FILE, --payload-size N\n"
    "                           the certificate body, as for an image's payload\n"
    "boot-info:\n"
    "  --device-number N        the device it is for (omitted: none)\n"
    "  --section-offset N       offset of the second section (default 0x800)\n"
    "  --size N                 file size, a multiple of 4096 (default: the smallest that fits)\n"
    "Numbers are decimal, or hexadecimal with 0x. Options of another kind are refused.\n";

// Ties an option name to the field it sets. At most one of the two member pointers is non-null,
// and set_flash_option chooses the value's syntax by it: a number, a 0 or 1 flag, or plain text
// when both are null.
struct FLASH_OPTION {
    const char* name;
    uint32_t DSET_JKQ_DEV_OPTIONS_INFO::*number;
    bool DSET_JKQ_DEV_OPTIONS_INFO::*flag;
};

// A numeric or flag option needs only a row here to be accepted. The row with two null pointers is
// the text case, which set_flash_option always stores in ufm_source_file, so a second text field
// would need code of its own.
constexpr FLASH_OPTION FLASH_OPTIONS[] = {
    {"power_on_scheme", &DSET_JKQ_DEV_OPTIONS_INFO::power_on_scheme, nullptr},
    {"enable_user_ios_weak_pullup", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::enable_user_ios_weak_pullup},
    {"enable_user_ios_weak_pullup_2", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::enable_user_ios_weak_pullup_2},
    {"config_beyond_cfm0", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::config_beyond_cfm0},
    {"isp_source", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::isp_source},
    {"enable_jtag_security", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::enable_jtag_security},
    {"enable_verify_protect", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::enable_verify_protect},
    {"enable_encrypted_pof_only", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::enable_encrypted_pof_only},
    {"watchdog_value_set", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::watchdog_value_set},
    {"watchdog_value", &DSET_JKQ_DEV_OPTIONS_INFO::watchdog_value, nullptr},
    {"enable_spi_mode", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::enable_spi_mode},
    {"fallback_address_set", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::fallback_address_set},
    {"fallback_address", &DSET_JKQ_DEV_OPTIONS_INFO::fallback_address, nullptr},
    {"force_ssmclk_to_use_ismclk", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::force_ssmclk_to_use_ismclk},
    {"ufm_source", &DSET_JKQ_DEV_OPTIONS_INFO::ufm_source, nullptr},
    {"ufm_source_file", nullptr, nullptr},
    {"reserved_64", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::reserved_64},
    {"enable_test", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::enable_test},
    {"disable_test", nullptr, &DSET_JKQ_DEV_OPTIONS_INFO::disable_test},
};

struct OPTION_FLAG {
    const char* option;
    uint32_t flag;
};

// Options that take no value. parse_one tries these before it looks for a value, so the argument
// after one of them is read as the next option.
constexpr OPTION_FLAG OPTION_FLAGS[] = {
    {"--encryption", DEVDB_IMAGE_OPTION_ENCRYPTION},
    {"--compression", DEVDB_IMAGE_OPTION_COMPRESSION},
    {"--hps", DEVDB_IMAGE_OPTION_HPS},
    {"--cvp", DEVDB_IMAGE_OPTION_CVP},
    {"--provision", DEVDB_IMAGE_OPTION_PROVISION},
};

enum class KIND { IMAGE, RAW, CCERT, BOOT_INFO };

struct KIND_NAME {
    const char* name;
    KIND kind;
};

constexpr KIND_NAME KINDS[] = {
    {"image", KIND::IMAGE}, {"raw", KIND::RAW}, {"ccert", KIND::CCERT}, {"boot-info", KIND::BOOT_INFO}};

// Everything the command line can say; which kind uses which part is checked after parsing.
struct REQUEST {
    // Empty means that no output was given, which parse refuses.
    std::string output;
    KIND kind = KIND::IMAGE;
    DEVDB_IMAGE_CONTENT image;
    DEVDB_COMPACT_CERT_CONTENT ccert;
    DEVDB_BOOT_INFO_CONTENT boot_info;
    // The three lists keep the options as typed and in command-line order, so an error can name
    // the first one that does not fit the kind.
    std::vector<std::string> image_options;      // given options that only images and raw bitstreams take
    std::vector<std::string> ccert_options;      // ... that only compact certificates take
    std::vector<std::string> boot_info_options;  // ... that only boot-information files take
};

// Leaves value untouched on failure. The largest T is passed as the limit, 4294967295 for
// uint32_t, so that the narrowing cast cannot lose bits.
template <typename T>
bool parse_number(const std::string& text, T& value) {
    std::uint64_t parsed = 0;
    if (!gen_parse_number(text, std::numeric_limits<T>::max(), parsed)) return false;
    value = static_cast<T>(parsed);
    return true;
}

// Applies one NAME=V assignment to the record. Returns false with error set when the name is
// unknown, the '=' is missing or the value does not suit the field; the record is then unchanged.
bool set_flash_option(const std::string& assignment, DSET_JKQ_DEV_OPTIONS_INFO& options, std::string& error) {
    // Only the first '=' separates, so "ufm_source_file=a=b" stores "a=b". Without any '=',
    // substr(0, npos) yields the whole text as the name.
    const size_t equals = assignment.find('=');
    const std::string name = assignment.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : assignment.substr(equals + 1);
    for (const auto& option : FLASH_OPTIONS) {
        if (name != option.name) continue;
        // A known name without '=' leaves the loop for the shared error below, instead of being
        // reported as a bad empty value.
        if (equals == std::string::npos) break;
        if (option.number) {
            if (parse_number(value, options.*option.number)) return true;
        } else if (option.flag) {
            // Flags take exactly these two spellings; "true" or "01" falls through to the
            // bad-value error.
            if (value == "0" || value == "1") {
                options.*option.flag = value == "1";
                return true;
            }
        } else {
            options.ufm_source_file = value;
            return true;
        }
        error = "bad value for internal-flash option '" + name + "': '" + value + "'";
        return false;
    }
    error = "unknown internal-flash option or missing '=': '" + assignment + "'";
    return false;
}

// Walks the command line once and fills a REQUEST. m_index is shared by parse and next_value: it
// stands on the argument last consumed, so an option that takes a value moves it one further and
// the loop resumes after that value.
class ARGUMENTS {
public:
    ARGUMENTS(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

    // Expects error to be empty on entry, since the final result depends on it. The kind is
    // checked only after the loop, so --kind may come before or after the options it governs.
    bool parse(REQUEST& request, std::string& error) {
        // Incrementing first skips the program name at index 0.
        while (++m_index < m_argc) {
            const std::string option = m_argv[m_index];
            if (!parse_one(option, request, error)) return false;
        }
        if (request.output.empty()) error = "no output file (-o)";
        // A missing output file already set error, so the kind check is skipped and cannot replace
        // that message.
        return error.empty() && fits_kind(request, error);
    }

private:
    // Handles one option, and its value if it has one. Repeating a single-valued option overwrites
    // the earlier value, while option flags and internal-flash options accumulate.
    bool parse_one(const std::string& option, REQUEST& request, std::string& error) {
        DEVDB_IMAGE_CONTENT& content = request.image;
        for (const auto& flag : OPTION_FLAGS) {
            if (option == flag.option) {
                content.option_flags |= flag.flag;
                request.image_options.push_back(option);
                return true;
            }
        }
        std::string value;
        // Rejects unknown names as well, so every option reaching the comparisons below is in the
        // WITH_VALUE list.
        if (!next_value(option, value, error)) return false;
        if (option == "-o") return (request.output = value, true);
        if (option == "--kind") return kind(value, request.kind, error);
        // The payload options go into no list, because images, raw bitstreams and compact
        // certificates share them; fits_kind tests the fields themselves to refuse them for boot
        // information.
        if (option == "--payload") return (content.payload_file = value, true);
        if (option == "--payload-size") return number(option, value, content.payload_size, error);
        if (option == "--ccert-type") {
            request.ccert_options.push_back(option);
            // number() fills an optional, but this field is assigned a plain value, so a local one
            // stands between. The && stops before the dereference when parsing failed and the
            // optional is empty.
            std::optional<uint32_t> type;
            return number(option, value, type, error) && (request.ccert.type = *type, true);
        }
        if (option == "--section-offset" || option == "--size") {
            request.boot_info_options.push_back(option);
            if (option == "--size") return number(option, value, request.boot_info.size, error);
            std::optional<uint32_t> offset;
            return number(option, value, offset, error) && (request.boot_info.section_offset = *offset, true);
        }
        // From here on the options belong to images and raw bitstreams, so one line records them
        // all. --device-number is recorded too, and fits_kind takes it out again for boot
        // information.
        request.image_options.push_back(option);
        if (option == "--device") return (content.device_name = value, true);
        if (option == "--device-number") return number(option, value, content.device_number, error);
        if (option == "--family") return number(option, value, content.family, error);
        if (option == "--prog-mode") return number(option, value, content.prog_mode, error);
        if (option == "--boot-info") return (content.boot_info_file = value, true);
        if (option == "--periphery-size") return number(option, value, content.periphery_size, error);
        // Created by the first --flash-option only, so later ones add to the same record instead
        // of resetting it. Its presence also tells that such an option was given.
        if (!content.internal_flash_options) content.internal_flash_options.emplace();
        return set_flash_option(value, *content.internal_flash_options, error);  // --flash-option
    }

    // Checks the name before looking for a value, so a mistyped last option is reported as unknown
    // rather than as lacking a value.
    bool next_value(const std::string& option, std::string& value, std::string& error) {
        // A name added here also needs its own comparison in parse_one; otherwise it ends up in
        // the last line there and its value is read as an internal-flash assignment.
        static const char* const WITH_VALUE[] = {
            "-o",           "--kind",         "--device",       "--device-number", "--family", "--prog-mode",
            "--boot-info",  "--payload",      "--payload-size", "--flash-option",  "--ccert-type",
            "--section-offset", "--size", "--periphery-size"};
        bool takes_value = false;
        for (const char* name : WITH_VALUE) takes_value = takes_value || option == name;
        if (!takes_value) {
            error = "unknown option '" + option + "'";
            return false;
        }
        if (m_index + 1 >= m_argc) {
            error = "option '" + option + "' needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like, so "-o --hps" names an output file
        // "--hps" and sets no flag.
        value = m_argv[++m_index];
        return true;
    }

    // Names must match exactly, and kind is left as it was when none does.
    static bool kind(const std::string& value, KIND& kind, std::string& error) {
        for (const auto& known : KINDS)
            if (value == known.name) return (kind = known.kind, true);
        error = "unknown kind '" + value + "'";
        return false;
    }

    // Options of another kind are refused rather than silently dropped.
    static bool fits_kind(REQUEST& request, std::string& error) {
        const bool image_like = request.kind == KIND::IMAGE || request.kind == KIND::RAW;
        if (request.kind == KIND::BOOT_INFO) {
            // Boot information names the device it is for as images do.
            auto& options = request.image_options;
            // Removes every occurrence, so a repeated --device-number is accepted too. This has to
            // happen before the list is tested for foreign options below.
            options.erase(std::remove(options.begin(), options.end(), "--device-number"), options.end());
            // Zero stands for no device when the option was omitted.
            request.boot_info.device_number = request.image.device_number.value_or(0);
        }
        // Later tests override earlier ones, so one message is given even if several lists are
        // foreign. With "--kind ccert --hps --size 4096" both the image and the boot-information
        // lists are, and '--size' is the option named.
        const std::vector<std::string>* foreign = nullptr;
        if (!image_like && !request.image_options.empty()) foreign = &request.image_options;
        if (request.kind != KIND::CCERT && !request.ccert_options.empty()) foreign = &request.ccert_options;
        if (request.kind != KIND::BOOT_INFO && !request.boot_info_options.empty()) foreign = &request.boot_info_options;
        const DEVDB_IMAGE_CONTENT& image = request.image;
        if (request.kind == KIND::BOOT_INFO && (!image.payload_file.empty() || image.payload_size)) {
            error = "boot information takes no payload";
            return false;
        }
        if (foreign != nullptr) {
            error = "option '" + foreign->front() + "' does not apply to this kind";
            return false;
        }
        // write() sends images and raw bitstreams to the same function, so this field is what
        // tells them apart there.
        if (request.kind == KIND::RAW) request.image.kind = DEVDB_IMAGE_KIND_RAW_BITSTREAM;
        if (request.kind == KIND::CCERT) {
            if (!image.payload_file.empty() && image.payload_size) {
                error = "give a payload file or a payload size, not both";
                return false;
            }
            // The payload options were parsed into the image record and are moved to the
            // certificate here, once the kind is known. With neither given, the file name is empty
            // and the size 0.
            request.ccert.body_file = image.payload_file;
            request.ccert.body_size = image.payload_size.value_or(0);
        }
        return true;
    }

    // Sets field only on success, so an optional that holds a value means the option was given,
    // even when the number is 0. T follows from the field and with it the largest number accepted.
    template <typename T>
    static bool number(const std::string& option, const std::string& value, std::optional<T>& field,
                       std::string& error) {
        T parsed{};
        if (!parse_number(value, parsed)) {
            error = "option '" + option + "' needs a number, not '" + value + "'";
            return false;
        }
        field = parsed;
        return true;
    }

    int m_argc;
    char** m_argv;
    int m_index = 0;
};

// Expects a request that parse accepted, because fits_kind fills in the certificate body, the
// boot-information device number and the raw image kind.
bool write(const REQUEST& request, std::string& error) {
    switch (request.kind) {
    case KIND::CCERT: return DEVDB_FORMS::write_compact_cert(request.output, request.ccert, error);
    case KIND::BOOT_INFO: return DEVDB_FORMS::write_boot_info(request.output, request.boot_info, error);
    // Covers both IMAGE and RAW.
    default: return DEVDB_IMAGE::write(request.output, request.image, error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the sole argument; beside others it is parsed like any option and
    // refused as unknown.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    std::string error;
    REQUEST request;
    if (!ARGUMENTS(argc, argv).parse(request, error)) {
        std::fprintf(stderr, "zyd_mkimage: %s\n%s", error.c_str(), USAGE);
        // Exit status 2 marks a command line that was refused, before anything is written; 1 marks
        // a failure while writing. The usage text follows only the former.
        return 2;
    }
    if (!write(request, error)) {
        std::fprintf(stderr, "zyd_mkimage: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
