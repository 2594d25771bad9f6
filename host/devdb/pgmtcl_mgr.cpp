/*
 * Chooses a parser for a programming file by its extension and lets that parser describe the file
 * as labelled lines of text. Choosing does not open the file, so a parser can be returned for a
 * file that is missing or unreadable; that shows only when describe reads it and returns false.
 */
#include "pgmtcl_mgr.h"

#include "devdb_image.h"
#include "fio_extension.h"
#include "pgmio_config_scheme.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Names of the option flags, by bit.
constexpr const char* OPTION_NAMES[] = {"encryption", "compression", "HPS", "CvP"};

std::string line(const char* label, const std::string& value) { return std::string(label) + ": " + value + "\n"; }

std::string number(uint64_t value) {
    // The largest 64-bit value has 20 digits, so 24 characters hold it with its terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%" PRIu64, value);
    return text;
}

// Flags 0x5 give "0x00000005 (encryption, HPS)". Bits beyond the named ones show only in the
// hexadecimal part, so 0x10 alone reads "0x00000010 (none)".
std::string option_flags(uint32_t flags) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", flags);
    std::string names;
    for (unsigned bit = 0; bit < sizeof OPTION_NAMES / sizeof OPTION_NAMES[0]; ++bit)
        if (flags & (1u << bit)) names += std::string(names.empty() ? "" : ", ") + OPTION_NAMES[bit];
    return std::string(hex) + " (" + (names.empty() ? "none" : names) + ")";
}

// Describes a file of the stand-in image container.
class IMAGE_PARSER : public PGMTCL_FILE_PARSER {
public:
    IMAGE_PARSER(std::string path, const char* kind) : m_path(std::move(path)), m_kind(kind) {}

    // The lines are gathered in a local string and assigned at the end, so the caller's text is
    // unchanged when the result is false.
    bool describe(std::string& text) override {
        DEVDB_IMAGE_INFO info;
        std::string reason;
        // An image without a family is refused like an unreadable one, and the reason is not
        // passed on.
        if (!DEVDB_IMAGE::read_info(m_path, info, reason) || !info.family) return false;
        std::string lines = line("File type", m_kind);
        if (info.device_name) lines += line("Device", *info.device_name);
        if (info.device_number) lines += line("Device number", number(*info.device_number));
        lines += line("Family", number(*info.family));
        if (info.prog_mode) lines += line("Configuration scheme", PGMIO_CONFIG_SCHEME_STR[*info.prog_mode]);
        lines += line("Option flags", option_flags(info.option_flags));
        lines += line("Payload", info.payload ? number(info.payload->size) + " bytes" : std::string("none"));
        lines.pop_back();  // the last line end is the printer's
        text = lines;
        return true;
    }

private:
    std::string m_path;
    // Only the pointer is kept, so the text must outlive the parser; the string literals given by
    // get_file_parser do.
    const char* m_kind;
};

}  // namespace

PGMTCL_FILE_PARSER::~PGMTCL_FILE_PARSER() = default;

PGMTCL_MGR& PGMTCL_MGR::get_manager() {
    static PGMTCL_MGR manager;
    return manager;
}

// The path is made absolute here, so a later change of the current directory does not redirect the
// parser. Extensions other than these two give null, which the caller must test for.
std::unique_ptr<PGMTCL_FILE_PARSER> PGMTCL_MGR::get_file_parser(const FIO_PATH& path, PGMTCL_INTERPRETER*) const {
    switch (fio_get_extension_type(path.extension())) {
    case FIO_EXT_SOF:
        return std::make_unique<IMAGE_PARSER>(path.fullpath(), "SRAM Object File");
    case FIO_EXT_PMSF:
        return std::make_unique<IMAGE_PARSER>(path.fullpath(), "Partial-Masked SRAM Object File");
    default:
        return nullptr;
    }
}
