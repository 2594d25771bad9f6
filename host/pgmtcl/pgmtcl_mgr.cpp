/*
 * Chooses a parser by file extension and lets it describe the file as labelled lines.
 * get_file_parser only stores the path and the expected kind in a new parser; the file is read
 * when describe runs. Both parsers start with describe_device, which refuses content that is not
 * of the expected form, and then add their own lines. They collect these in a local string and
 * assign the caller's text last, so a failed describe leaves it as it was.
 */
#include "pgmtcl_mgr.h"

#include "devdb_image.h"
#include "fio_extension.h"
#include "pgm_device.h"
#include "pgmio_config_scheme.h"
#include "pgmio_container.h"

#include <cinttypes>
#include <cstdio>
#include <optional>

namespace {

// Names of the option flags, by bit.
constexpr const char* OPTION_NAMES[] = {"encryption", "compression", "HPS", "CvP", "provisioning"};

std::string line(const char* label, const std::string& value) { return std::string(label) + ": " + value + "\n"; }

std::string number(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%" PRIu64, value);
    return text;
}

// The names are matched by bit position, so the order of OPTION_NAMES is part of the format. Flags
// 5 give "0x00000005 (encryption, HPS)"; a bit past the table shows only in the number, so 0x20
// gives "0x00000020 (none)".
std::string option_flags(uint32_t flags) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", flags);
    std::string names;
    for (unsigned bit = 0; bit < sizeof OPTION_NAMES / sizeof OPTION_NAMES[0]; ++bit)
        if (flags & (1u << bit)) names += std::string(names.empty() ? "" : ", ") + OPTION_NAMES[bit];
    return std::string(hex) + " (" + (names.empty() ? "none" : names) + ")";
}

// The family the image names, else that of the device it names in the device table.
std::optional<uint32_t> family_of(const DEVDB_IMAGE_INFO& info) {
    // The order is family, device number, device name. The name is tried also when a number is
    // present but the device table does not know it.
    if (info.family) return info.family;
    const PGM_DEVICE* device = nullptr;
    if (info.device_number) device = PGM_DEVICE_INDEX::lookup_device(static_cast<DEV_DEVICE_ENUM>(*info.device_number));
    if (device == nullptr && info.device_name) device = PGM_DEVICE_INDEX::lookup_device(*info.device_name);
    return device != nullptr ? std::optional<uint32_t>(device->get_family()) : std::nullopt;
}

// The kind and device lines of an image or container: false when it cannot be read, is not of
// the form, or names no family.
bool describe_device(const std::string& path, const char* kind, DEVDB_IMAGE_KIND form, DEVDB_IMAGE_INFO& info,
                     std::string& lines) {
    std::string reason;
    // All checks come before the first assignment to lines. The form check catches a file whose
    // extension and content disagree, such as a raw bitstream named .sof.
    if (!DEVDB_IMAGE::read_info(path, info, reason) || info.kind != form) return false;
    const std::optional<uint32_t> family = family_of(info);
    if (!family) return false;
    lines = line("File type", kind);
    if (info.device_name) lines += line("Device", *info.device_name);
    if (info.device_number) lines += line("Device number", number(*info.device_number));
    lines += line("Family", number(*family));
    if (info.prog_mode) lines += line("Configuration scheme", PGMIO_CONFIG_SCHEME_STR[*info.prog_mode]);
    lines += line("Option flags", option_flags(info.option_flags));
    return true;
}

// Describes a stand-in image of the expected form: the container or the raw bitstream.
class IMAGE_PARSER : public PGMTCL_FILE_PARSER {
public:
    // The kind is kept as a pointer, so its text must outlive the parser; get_file_parser passes
    // string literals.
    IMAGE_PARSER(std::string path, const char* kind, DEVDB_IMAGE_KIND form)
        : m_path(std::move(path)), m_kind(kind), m_form(form) {}

    bool describe(std::string& text) override {
        DEVDB_IMAGE_INFO info;
        std::string lines;
        if (!describe_device(m_path, m_kind, m_form, info, lines)) return false;
        lines += line("Payload", info.payload ? number(info.payload->size) + " bytes" : std::string("none"));
        // There is a last character to remove, because the Payload line has just been added.
        lines.pop_back();  // the last line end is the printer's
        text = lines;
        return true;
    }

private:
    std::string m_path;
    const char* m_kind;
    DEVDB_IMAGE_KIND m_form;
};

// Always eight digits, so region bounds line up: 256 gives "0x00000100".
std::string address(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Describes a flash container of the writer library: the device, the container's metadata and
// its flash regions. The container reader verifies the closing digest.
class CONTAINER_PARSER : public PGMTCL_FILE_PARSER {
public:
    CONTAINER_PARSER(std::string path, const char* kind) : m_path(std::move(path)), m_kind(kind) {}

    bool describe(std::string& text) override {
        DEVDB_IMAGE_INFO info;
        std::string lines;
        PGMIO_CONTAINER_READER container(m_path);
        // The file is read twice, first for the device lines and then by the container reader,
        // which runs only if the first step succeeded. Metadata and regions are available after
        // read.
        if (!describe_device(m_path, m_kind, DEVDB_IMAGE_KIND_CONTAINER, info, lines) || !container.read()) return false;
        // The names stored in the container become the labels, in the order the reader gives them.
        for (const auto& [name, value] : container.metadata()) lines += line(name.c_str(), value);
        // The byte count is the region's data_size, not computed from the address range.
        for (const PGMIO_CONTAINER_REGION& region : container.regions())
            lines += line("Region", region.name + ", kind " + number(region.kind) + ", " + address(region.start) + " to " +
                                        address(region.end) + ", " + number(region.data_size) + " bytes");
        lines.pop_back();
        text = lines;
        return true;
    }

private:
    std::string m_path;
    const char* m_kind;
};

}  // namespace

// Defined here, outside the class, which gives the interface's virtual table one home in this
// file.
PGMTCL_FILE_PARSER::~PGMTCL_FILE_PARSER() = default;

// The manager is created at the first call and shared by all callers; C++ makes this
// initialization thread-safe.
PGMTCL_MGR& PGMTCL_MGR::get_manager() {
    static PGMTCL_MGR manager;
    return manager;
}

// The extension decides both the parser class and the form the content must have. The interpreter
// is ignored, and callers must test the result for null before calling describe.
std::unique_ptr<PGMTCL_FILE_PARSER> PGMTCL_MGR::get_file_parser(const FIO_PATH& path, PGMTCL_INTERPRETER*) const {
    switch (fio_get_extension_type(path.extension())) {
    case FIO_EXT_SOF:
        return std::make_unique<IMAGE_PARSER>(path.fullpath(), "SRAM Object File", DEVDB_IMAGE_KIND_CONTAINER);
    case FIO_EXT_PMSF:
        return std::make_unique<IMAGE_PARSER>(path.fullpath(), "Partial-Masked SRAM Object File",
                                              DEVDB_IMAGE_KIND_CONTAINER);
    case FIO_EXT_POF:
        return std::make_unique<CONTAINER_PARSER>(path.fullpath(), "Programmer Object File");
    case FIO_EXT_JIC:
        return std::make_unique<CONTAINER_PARSER>(path.fullpath(), "JTAG Indirect Configuration File");
    case FIO_EXT_RBF:
        return std::make_unique<IMAGE_PARSER>(path.fullpath(), "Raw Binary File", DEVDB_IMAGE_KIND_RAW_BITSTREAM);
    case FIO_EXT_RPD:
        return std::make_unique<IMAGE_PARSER>(path.fullpath(), "Raw Programming Data File",
                                              DEVDB_IMAGE_KIND_RAW_BITSTREAM);
    default:
        return nullptr;
    }
}
